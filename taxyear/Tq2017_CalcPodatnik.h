#pragma once

// The per-person calculation node of a settlement: one for the taxpayer and
// one for the spouse, under the set's TPodatnicy. It answers questions about
// the person's forms across the set, gathers what several payers' forms make
// together, splits the payers' totals between the person's returns and
// reports the person-level checks on the set. Its children are created in
// their fixed order.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TEnumItem.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_MaxKwOdliczenia.h"

#include <QStringList>

#include <vector>

class TZestawFormularzy;
class TFormularzKogoData;
class TCalcPodatnik;
class TPFKwotowe;

// --- totals and cost limits from the payers' forms ------------------------------------
// Amounts of the person that several payers' forms make together; the
// collectors of the tax-scale return read them under the same conditions.

// The sum over the person's PIT-11 forms of PrAutor.Koszty50ProcPrAutorKraj
// (empty when none is filled).
class TLaczneKoszty50ProcPrAutorKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// The same over SPKraj.Koszty50ProcSPKraj.
class TLaczne50ProcSPKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// The scholarships of the person's PIT-8C forms above the annual exempt
// limit (0 when within it; empty without a PIT-8C).
class TLacznaKwWyplStypendiumArt21Ust1Pkt40b : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// While the limit condition holds (TCalcPodatnik::Limit50ProcPrzekroczony):
// both totals together, the employment share of the annual limit in
// proportion and the author's-rights share as the rest, so that the shares
// add up to the limit. When the condition fails the three are emptied, so
// that no reader (a saved file, a summary) sees a stale share.
class TLaczneKosztySPIPrAutorFormWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
class TKoszty50ProcSPKrajLimitowane : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
class TKoszty50ProcPrAutorKrajLimitowane : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

class TJedenPlatnik : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TKilkuPlatnikow : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
// One payer or several.
class TIloscPlatnikow : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TJedenPlatnik* JedenPlatnik = nullptr;
  TKilkuPlatnikow* KilkuPlatnikow = nullptr;

 protected:
  void InitializeChilds() override;
};
// Chosen by the number of the person's PIT-8C forms with scholarship data
// (section E), with an information message on the set naming the choice.
class TIloscPlatnikowStypendiumArt21Ust1Pkt40b : public TIloscPlatnikow {
 public:
  using TIloscPlatnikow::TIloscPlatnikow;

 protected:
  void DoCalculate() override;
};

// The taxable part of the diets and allowances for social or civic duties
// over two or more PIT-R of the person: the exempt parts of one month are
// capped together at the monthly limit.
class TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void AfterConstruction() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  TZestawFormularzy* Zestaw();
  TCalcPodatnik* Podatnik();
  TZestawFormularzy* FZestaw = nullptr;
  TCalcPodatnik* FPodatnik = nullptr;
};

// --- splits of the payers' totals between the returns ------------------------------
// A split node gathers one total over the person's payers' forms, divides it
// into a part for the tax-scale return and a part for PIT-28 and hands each
// part to its return's entry box as a calculated component. Automatic by
// default; with the switch off the user types the parts.

// An of-which part of a split: shown as computed while its split is
// automatic; without a domestic PIT-11 or a PIT-40A/11A of the person and
// with the split off it is emptied.
class TCzescPodzialuPITWejsc : public TKwota2 {
 public:
  using TKwota2::TKwota2;

 protected:
  void DoCalculate() override;
  void AfterCalculate() override;

 private:
  TPFLogiczne* Automatycznie() const;
};

#define KOLTAR_CZESC_PODZIALU(Name)              \
  class Name : public TCzescPodzialuPITWejsc {  \
   public:                                      \
    using TCzescPodzialuPITWejsc::TCzescPodzialuPITWejsc; \
  };
#define KOLTAR_POLE_PODZIALU(Name, Base) \
  class Name : public Base {             \
   public:                               \
    using Base::Base;                    \
  };

KOLTAR_POLE_PODZIALU(TRazemKwOdliczenOdDochPrzychPITWejsc, TKwota2)
KOLTAR_CZESC_PODZIALU(TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37)
KOLTAR_CZESC_PODZIALU(TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28)
KOLTAR_POLE_PODZIALU(TPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto, TPFLogiczne)
KOLTAR_POLE_PODZIALU(TRazemKwSkladekZUSPITWejsc, TKwota2)
KOLTAR_CZESC_PODZIALU(TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37)
KOLTAR_CZESC_PODZIALU(TKwSkladekZUSPITWejscZTegoOdliczNaPIT28)
KOLTAR_POLE_PODZIALU(TPodzialKwSkladekZUSPITWejscObliczAuto, TPFLogiczne)
KOLTAR_CZESC_PODZIALU(TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37)
KOLTAR_CZESC_PODZIALU(TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L)
KOLTAR_CZESC_PODZIALU(TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28)
#undef KOLTAR_CZESC_PODZIALU
#undef KOLTAR_POLE_PODZIALU

// The common shape of the two splits between the tax-scale return and PIT-28.
class TPodzialPITWejsc : public TFormNode {
 public:
  using TFormNode::TFormNode;
  virtual TPFKwotowe* Razem() const = 0;
  virtual TCzescPodzialuPITWejsc* CzescPIT36PIT37() const = 0;
  virtual TCzescPodzialuPITWejsc* CzescPIT28() const = 0;
  virtual TPFLogiczne* ObliczAuto() const = 0;

 protected:
  void DoCalculate() override;
  void DoCheck() override;

  struct TKomunikaty {
    const char* BrakRazem;
    const char* BrakPodzialu;
    const char* SumaPrzekracza;
  };
  virtual TKomunikaty Komunikaty() const = 0;
  // The total over the person's forms; empty when no form contributed.
  virtual KwotaPola ObliczRazem(TCalcPodatnik* pOsoba) const = 0;
  // Whether the split goes on for the person (after the total is stored).
  virtual bool DzielicDlaOsoby(TCalcPodatnik*) const { return true; }
  // The person has a return that can take the total.
  virtual bool JestZeznanie(TCalcPodatnik* pOsoba) const = 0;
  // Fills the parts by the automatic rule.
  virtual void DzielAutomatycznie(TCalcPodatnik* pOsoba, Currency pRazem) = 0;
  // Hands the parts to the returns' entry boxes as calculated components.
  virtual void Przekaz(TCalcPodatnik* pOsoba) = 0;

  TCalcPodatnik* Osoba() const;
  // Empties each part that a calculation wrote; typed parts stay.
  void WyczyscObliczone();
};

// Deductions from income or revenue of the person's PIT-40A/11A (the refund
// of benefits), for the PIT/O of the tax-scale return and of PIT-28.
class TPodzialOdliczOdDochPrzychRazemPITWejsc : public TPodzialPITWejsc {
 public:
  using TPodzialPITWejsc::TPodzialPITWejsc;
  TRazemKwOdliczenOdDochPrzychPITWejsc* RazemKwOdliczenOdDochPrzychPITWejsc = nullptr;
  TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37* KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37 =
      nullptr;
  TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28* KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28 = nullptr;
  TPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto* PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto = nullptr;

  TPFKwotowe* Razem() const override { return RazemKwOdliczenOdDochPrzychPITWejsc; }
  TCzescPodzialuPITWejsc* CzescPIT36PIT37() const override {
    return KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37;
  }
  TCzescPodzialuPITWejsc* CzescPIT28() const override { return KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28; }
  TPFLogiczne* ObliczAuto() const override { return PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto; }

 protected:
  void InitializeChilds() override;
  TKomunikaty Komunikaty() const override;
  KwotaPola ObliczRazem(TCalcPodatnik* pOsoba) const override;
  bool JestZeznanie(TCalcPodatnik* pOsoba) const override;
  void DzielAutomatycznie(TCalcPodatnik* pOsoba, Currency pRazem) override;
  void Przekaz(TCalcPodatnik* pOsoba) override;
};

// Social contributions of the person's PIT-11 forms, for the tax-scale
// return and PIT-28.
class TPodzialSkladekZUSRazemPITWejsc : public TPodzialPITWejsc {
 public:
  using TPodzialPITWejsc::TPodzialPITWejsc;
  TRazemKwSkladekZUSPITWejsc* RazemKwSkladekZUSPITWejsc = nullptr;
  TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37* KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
  TKwSkladekZUSPITWejscZTegoOdliczNaPIT28* KwSkladekZUSPITWejscZTegoOdliczNaPIT28 = nullptr;
  TPodzialKwSkladekZUSPITWejscObliczAuto* PodzialKwSkladekZUSPITWejscObliczAuto = nullptr;

  TPFKwotowe* Razem() const override { return RazemKwSkladekZUSPITWejsc; }
  TCzescPodzialuPITWejsc* CzescPIT36PIT37() const override { return KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37; }
  TCzescPodzialuPITWejsc* CzescPIT28() const override { return KwSkladekZUSPITWejscZTegoOdliczNaPIT28; }
  TPFLogiczne* ObliczAuto() const override { return PodzialKwSkladekZUSPITWejscObliczAuto; }

 protected:
  void InitializeChilds() override;
  TKomunikaty Komunikaty() const override;
  KwotaPola ObliczRazem(TCalcPodatnik* pOsoba) const override;
  bool DzielicDlaOsoby(TCalcPodatnik* pOsoba) const override;
  bool JestZeznanie(TCalcPodatnik* pOsoba) const override;
  void DzielAutomatycznie(TCalcPodatnik* pOsoba, Currency pRazem) override;
  void Przekaz(TCalcPodatnik* pOsoba) override;
};

// The health-contribution split: the person's total of the payers' forms
// divided between the tax-scale return, PIT-36L and PIT-28 (in a joint
// settlement the set's node divides for both persons instead).
class TRazemKwSkladekZdrowotnychPITWejsc : public TKwota2 {
 public:
  using TKwota2::TKwota2;
};
class TPodzialKwSkladekZdrowotnychPITWejscObliczAuto : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};
class TPodzialSkladekZdrowotnychRazemPITWejsc : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TRazemKwSkladekZdrowotnychPITWejsc* RazemKwSkladekZdrowotnychPITWejsc = nullptr;
  TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37* KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37 = nullptr;
  TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L* KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L = nullptr;
  TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28* KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28 = nullptr;
  TPodzialKwSkladekZdrowotnychPITWejscObliczAuto* PodzialKwSkladekZdrowotnychPITWejscObliczAuto = nullptr;

  // The person's total over the payers' forms; empty when none shows one.
  KwotaPola ObliczRazem() const;
  // Decides the person's parts from the stored total and hands them to the
  // returns; in a joint settlement (pWspolnie) with the joint division.
  void Rozstrzygnij(bool pWspolnie);

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  TCalcPodatnik* Osoba() const;
  void WyczyscObliczone();
  void DzielIndywidualnie(Currency t);
  void DzielWspolnie(Currency t);
  void Przekaz();
};

// The set's node that divides both persons' health contributions in a
// joint settlement, the taxpayer first.
class TPodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow : public TFormNode {
 public:
  using TFormNode::TFormNode;

 protected:
  void DoCalculate() override;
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

// Facts about the person's payers' forms that many boxes of the returns ask
// in one pass, computed once here; the engine recomputes them when the forms
// they read change.
// The payers' forms feed the tax-scale return: Check1, and the person has a
// PIT-36 or a PIT-37.
class TZasilaZeznanie : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;
};
// PIT11Istnieje.
class TPIT11KrajowyIstnieje : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;
};
// The cost-kind predicates as bits (TCalcPodatnik::TRodzajeKosztow).
class TRodzajeKosztowPIT11 : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;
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
  TZasilaZeznanie* ZasilaZeznanie = nullptr;
  TPIT11KrajowyIstnieje* PIT11KrajowyIstnieje = nullptr;
  TRodzajeKosztowPIT11* RodzajeKosztowPIT11 = nullptr;

  // The cost-kind predicates read at once (through RodzajeKosztowPIT11).
  struct TRodzajeKosztow {
    bool Procentowe = false;      // F_2E8EBB10
    bool Faktyczne = false;       // F_530A1B11
    bool PonadLimit = false;      // F_A1113B92
    bool DolnePozPrAutor = false; // F_61675A6B
    bool GornePozPrAutor = false; // F_F11877FC
    bool DolnePozSP = false;      // F_B007243C
    bool GornePozSP = false;      // F_9B58AFE3
  };
  TRodzajeKosztow RodzajeKosztow() const;
  std::int32_t RodzajeKosztowBity() const;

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

  // --- cost kinds of the person's PIT-11 forms --------------------------------------
  // Only sections carrying data (one of their three amount boxes filled)
  // count; without a PIT-11 every predicate is false.
  // All author's-rights and employment sections carrying data have the
  // percentage kind (and there is one) / the actual kind.
  bool F_2E8EBB10() const;
  bool F_530A1B11() const;
  // Of the author's-rights sections carrying data with actual costs, all show
  // them in the lower boxes (and there is one) / in the upper boxes.
  bool F_61675A6B() const;
  bool F_F11877FC() const;
  // The same for the employment sections.
  bool F_B007243C() const;
  bool F_9B58AFE3() const;
  // The 50% costs of employment and author's rights over the person's PIT-11
  // forms exceed the annual limit.
  bool F_A1113B92() const;
  // The condition of the limited 50% shares: the person is the taxpayer or
  // the spouses settle together or separately, the payers' forms feed a
  // PIT-36 or PIT-37, the person has a PIT-11, all 50% costs are of the
  // percentage kind and they exceed the annual limit.
  bool Limit50ProcPrzekroczony() const;

  // The word for the person in a grammatical case: the taxpayer's words for
  // kdPod, the spouse's otherwise.
  QString Opis(TDeklinacja pDeklinacja) const;

  // The person's column of a per-person pair of a form (the column whose
  // person is the person, else the second), or nullptr.
  TFormNode* KolumnaOsoby(const TFormNode* pPara) const;

  // A PIT-11 or PIT-40A/11A of the person is about to be built under
  // pParent. When pParent is the set of forms itself, no saved settlement is
  // being read and the person has neither a domestic PIT-11 nor a
  // PIT-40A/11A yet, the three automatic-split switches are ticked and
  // become the user's (not result fields).
  static void NowyFormularzPlatnika(TFormNode* pParent, TKogoDane pKogoDane);

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  void SprawdzRodzajeKosztow();
  void SprawdzSkladkiZUS();
  void SprawdzSkladkiZdrowotne();
  void SprawdzOdliczeniaBezPITO();
  void SprawdzLimit50Proc();
  // The last tax-scale return / PIT-28 / PIT-36L of the person in the set's
  // order (any tax-scale return in a joint settlement).
  TFormularzKogoData* OstatniPITSkala() const;
  TFormularzKogoData* OstatniaForma(const QString& pKlasa) const;
  // The set's forms in order (with the list's read bookkeeping).
  std::vector<TFormularzKogoData*> Formy() const;
  bool NalezyDoOsoby(const TFormularzKogoData* pForm) const;
  bool RozliczenieWspolneWgPola() const;
  bool RozliczenieWspolne() const;
  bool Zbierz(const QString& pKlasa, std::vector<TFormNode*>* pCollection) const;
  bool CzymJestem(const QString& pOpcja) const;
  bool NoneFormsOnly(const QStringList& pIgnorowane) const;
};
