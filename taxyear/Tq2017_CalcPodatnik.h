#pragma once

// The per-person calculation node of a settlement: one for the taxpayer and
// one for the spouse, under the set's TPodatnicy. Its children are created in
// their fixed order; the aggregates, splits and person data that later units
// compute are rule-less nodes here until their rules are added.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_MaxKwOdliczenia.h"

#include <QStringList>

#include <vector>

class TZestawFormularzy;
class TFormularzKogoData;

// A node of the person whose rules are given elsewhere; it computes nothing.
class TCalcPodatnikPart : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

class TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLaczneKoszty50ProcPrAutorKraj : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLaczne50ProcSPKraj : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLacznaKwWyplStypendiumArt21Ust1Pkt40b : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLaczneKosztySPIPrAutorFormWejsc : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TKoszty50ProcSPKrajLimitowane : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TKoszty50ProcPrAutorKrajLimitowane : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TIloscPlatnikowStypendiumArt21Ust1Pkt40b : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };

// The three splits of the payers' forms' totals between the returns; each
// carries its switch "compute automatically" (ticked by the first PIT-11 or
// PIT-40A/11A of the person, see TCalcPodatnik::NowyFormularzPlatnika).
class TPodzialOdliczOdDochPrzychRazemPITWejsc : public TCalcPodatnikPart {
 public:
  using TCalcPodatnikPart::TCalcPodatnikPart;
  TPFLogiczne* PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto = nullptr;
  // The total of the forms and its parts for the returns (the split itself
  // is computed by the returns' units).
  TKwota2* RazemKwOdliczenOdDochPrzychPITWejsc = nullptr;
  TKwota2* KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
  TKwota2* KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPodzialSkladekZUSRazemPITWejsc : public TCalcPodatnikPart {
 public:
  using TCalcPodatnikPart::TCalcPodatnikPart;
  TPFLogiczne* PodzialKwSkladekZUSPITWejscObliczAuto = nullptr;
  TKwota2* RazemKwSkladekZUSPITWejsc = nullptr;
  TKwota2* KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
  TKwota2* KwSkladekZUSPITWejscZTegoOdliczNaPIT28 = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPodzialSkladekZdrowotnychRazemPITWejsc : public TCalcPodatnikPart {
 public:
  using TCalcPodatnikPart::TCalcPodatnikPart;
  TPFLogiczne* PodzialKwSkladekZdrowotnychPITWejscObliczAuto = nullptr;
  TKwota2* RazemKwSkladekZdrowotnychPITWejsc = nullptr;
  TKwota2* KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
  TKwota2* KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L = nullptr;
  TKwota2* KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28 = nullptr;

 protected:
  void InitializeChilds() override;
};

// Whether every PIT-11 of the person holds the same item in one of its cost
// choices (the choice at Sciezka()), or none holds one; computed once here
// for all the person's PIT-11 forms, which read it.
class TPIT11JednolityWyborKosztow : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  bool ZmiennaFormularza() override { return true; }

 protected:
  virtual QString Sciezka() const = 0;
  void DoCalculate() override;
};
class TPIT11JednolityRodzajStosKosztSP : public TPIT11JednolityWyborKosztow {
 public:
  using TPIT11JednolityWyborKosztow::TPIT11JednolityWyborKosztow;

 protected:
  QString Sciezka() const override { return QStringLiteral("SP.RodzajStosKosztSP"); }
};
class TPIT11JednolityRodzajStosKosztPrAutor : public TPIT11JednolityWyborKosztow {
 public:
  using TPIT11JednolityWyborKosztow::TPIT11JednolityWyborKosztow;

 protected:
  QString Sciezka() const override { return QStringLiteral("PrAutor.RodzajStosKosztPrAutor"); }
};

class TCalcPodatnik : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TDaneIdentyfikacyjnePodatnika* DaneIdentyfikacyjne = nullptr;
  TUrzadSkarbowyPodatnika* UrzadSkarbowy = nullptr;
  TPFLogiczne* Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków = nullptr;
  TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj* LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj = nullptr;
  TLaczneKoszty50ProcPrAutorKraj* LaczneKoszty50ProcPrAutorKraj = nullptr;
  TLaczne50ProcSPKraj* Laczne50ProcSPKraj = nullptr;
  TLacznaKwWyplStypendiumArt21Ust1Pkt40b* LacznaKwWyplStypendiumArt21Ust1Pkt40b = nullptr;
  TIloscPlatnikowStypendiumArt21Ust1Pkt40b* IloscPlatnikowStypendiumArt21Ust1Pkt40b = nullptr;
  TLaczneKosztySPIPrAutorFormWejsc* LaczneKosztySPIPrAutorFormWejsc = nullptr;
  TKoszty50ProcSPKrajLimitowane* Koszty50ProcSPKrajLimitowane = nullptr;
  TKoszty50ProcPrAutorKrajLimitowane* Koszty50ProcPrAutorKrajLimitowane = nullptr;
  TPodzialOdliczOdDochPrzychRazemPITWejsc* PodzialOdliczOdDochPrzychRazemPITWejsc = nullptr;
  TPodzialSkladekZUSRazemPITWejsc* PodzialSkladekZUSRazemPITWejsc = nullptr;
  TPodzialSkladekZdrowotnychRazemPITWejsc* PodzialSkladekZdrowotnychRazemPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZUSPITWejsc* MaxKwOdliczeniaSkladkaZUSPITWejsc = nullptr;
  TMaxKwOdliczeniaZUSFormWejscAPIT28* MaxKwOdliczeniaZUSFormWejscAPIT28 = nullptr;
  TMaxKwOdliczeniaDochPrzychPITWejsc* MaxKwOdliczeniaDochPrzychPITWejsc = nullptr;
  TMaxKwOdliczeniaPrzychPITWejsc* MaxKwOdliczeniaPrzychPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc* MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc* MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc* MaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc = nullptr;
  TWspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc* WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc = nullptr;
  TWstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik* WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik = nullptr;
  TRoznicaMaxKwPozostalaDoOdliczeniaSkala* RoznicaMaxKwPozostalaDoOdliczeniaSkala = nullptr;
  TPIT11JednolityRodzajStosKosztSP* PIT11JednolityRodzajStosKosztSP = nullptr;
  TPIT11JednolityRodzajStosKosztPrAutor* PIT11JednolityRodzajStosKosztPrAutor = nullptr;

  // The set of forms above the node, or nullptr.
  TZestawFormularzy* Zestaw() const;
  // The other person's node.
  TCalcPodatnik* MalzonekPodatnika() const;
  // The first tax-scale return of the person; in a joint settlement the
  // first tax-scale return of the set whoever it belongs to.
  TFormularzKogoData* PITSkala() const;
  // The person's first PIT-28 / PIT-36L, or nullptr.
  TFormularzKogoData* PIT28() const;
  TFormularzKogoData* PIT36L() const;

  // --- the person's forms ----------------------------------------------------------
  // Forms are recognised by their class names ("TPIT11", "TPIT40A11A", ...)
  // and their boxes are read by member name (FindMember), so the forms may
  // live in other folders. Every walk reads the set's list with its read
  // bookkeeping: adding or removing a form makes the readers recalculate.
  //
  // Collecting queries: with pCollection nullptr the answer is true at the
  // first match; otherwise every match is appended in the set's order (the
  // list does not own them) and the answer is whether any was.
  bool PIT11Exists(std::vector<TFormNode*>* pCollection = nullptr) const;
  bool PIT40A11AExists(std::vector<TFormNode*>* pCollection = nullptr) const;
  bool PIT8CExists(std::vector<TFormNode*>* pCollection = nullptr) const;
  bool PIT38Exists(std::vector<TFormNode*>* pCollection = nullptr) const;
  // Top-level PIT-R forms of the person (forms of the set).
  bool PITRGlownyExists(std::vector<TFormNode*>* pCollection = nullptr) const;
  // The PIT-R annexes (list PityR) of the person's PIT-11 forms.
  bool PITRZalacznikExists(std::vector<TFormNode*>* pCollection = nullptr) const;
  // Both, in the set's order (a PIT-11's annexes where that PIT-11 stands).
  bool PITRGlownyZalacznikExists(std::vector<TFormNode*>* pCollection = nullptr) const;

  // Variants. PIT36Istnieje / PIT37Istnieje: a tax-scale return of the
  // person (any in a joint settlement) whose PITSkala_CzymJestem has
  // JestemPIT36 / JestemPIT37 chosen.
  bool PIT36Istnieje() const;
  bool PIT37Istnieje() const;
  // A PIT-11 / top-level PIT-R / PIT-R annex of a PIT-11 of the domestic
  // scope (Zakres: Uproszczony).
  bool PIT11Istnieje() const;
  bool PITRGlownyIstnieje() const;
  bool PITRZalaczIstnieje() const;
  // A PIT-40A/11A used as PIT-40A (SkresleniePIT11A ticked, SkresleniePIT40A
  // not) / as PIT-11A (the other way round) / any PIT-40A/11A.
  bool PIT40AIstnieje() const;
  bool PIT11AIstnieje() const;
  bool PIT40A11AIstnieje() const;

  // No person-bound form of the set belongs to the person apart from the
  // ignored kinds (a tax-scale return counts as the person's in a joint
  // settlement whoever it belongs to).
  bool NoneFormsOr16_19_Only() const;             // ignores PIT-16A, PIT-19A
  bool NoneFormsOr16_19_ZAP3_Only() const;        // also ZAP-3
  bool NoneFormsOr16_19_36L_OP_Only() const;      // also PIT-36L and PIT-OP

  // The person has payers' forms from which a return is computed: a PIT-40A,
  // a PIT-11A, a domestic PIT-11 or a domestic top-level PIT-R; failing
  // those, a PIT-8C while LacznaKwWyplStypendiumArt21Ust1Pkt40b is not empty
  // or some PIT-8C of the person has PIT8C_Stypendium.
  // PIT8C_StypendiumZalPobranaPrzezPlatnika or PIT8C_RazemPrzychodArt20Ust1
  // not empty.
  bool Check1() const;

  // A PIT-11 or PIT-40A/11A of the person is about to be built under
  // pParent. When pParent is the set of forms itself, no saved settlement is
  // being read and the person has neither a domestic PIT-11 nor a
  // PIT-40A/11A yet, the three automatic-split switches are ticked and
  // become the user's (not result fields).
  static void NowyFormularzPlatnika(TFormNode* pParent, TKogoDane pKogoDane);

 protected:
  void InitializeChilds() override;

 private:
  // The set's forms in order (with the list's read bookkeeping).
  std::vector<TFormularzKogoData*> Formy() const;
  bool NalezyDoOsoby(const TFormularzKogoData* pForm) const;
  bool RozliczenieWspolneWgPola() const;
  bool RozliczenieWspolne() const;
  bool Zbierz(const QString& pKlasa, std::vector<TFormNode*>* pCollection) const;
  bool CzymJestem(const QString& pOpcja) const;
  bool NoneFormsOnly(const QStringList& pIgnorowane) const;
};
