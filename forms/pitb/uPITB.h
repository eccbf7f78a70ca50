#pragma once

// PIT/B: one person's non-agricultural business activities (two blocks) and
// partnership shares (three blocks), each split into the part earned in
// Poland and abroad, and on the person's first PIT/B (item 0 of the list)
// the totals over every PIT/B of the list. The returns, PIT/Z and PIT/BR
// read the totals of the first annex; PIT/ZG reads the foreign parts and
// countries of every block.
//
// The annex reads its owner only by class name (the tax-scale return or
// PIT-36L), never through the owner's units.

#include "taxyear/Tq2017_LacznaLiczbaZalacznikow.h"
#include <array>
#include <memory>
#include <vector>

#include "engine/TABSLiczba.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFDouble.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_StanCywilny.h"

class TPITB;
class TZestawFormularzy;

namespace PITB {
// The annex hangs under a tax-scale return (the art. 27 captions); any other
// owner, or none, takes the art. 30c captions.
bool WlascicielSkala(const TFormNode* pNode);
}  // namespace PITB

// A box that totals its amount sub-boxes (empty when all are).
class TPITB_Suma : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// A difference box (12, 28, 29): FOd - FMinus, empty when both are.
class TPITB_Roznica : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  TPFKwotowe* FOd = nullptr;
  TPFKwotowe* FMinus = nullptr;

 protected:
  void DoCalculate() override;
};

// --- business-activity block ---------------------------------------------------------

class TPITB_DaneDotyczaceDzialalnosciGospodarczej;

// A box of a business block whose checks the block makes.
class TPITB_TekstDG : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
// A Polish or foreign part of box 10 or 11, checked against its pair.
class TPITB_CzescDG : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FPara = nullptr;
  bool FPrzychod = false;

 protected:
  void DoCheck() override;
};
// The country of a block's foreign parts (10c, or the fourth part of 25).
class TPITB_Kraj : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  TPFKwotowe* FPrzychod = nullptr;
  TPFKwotowe* FKoszty = nullptr;
  bool FSpolka = false;

 protected:
  void DoCheck() override;
};

TQ2017_POLE(TPITB_RodzajDG, TPITB_TekstDG)
TQ2017_POLE(TPITB_REGONDG, TPITB_TekstDG)
TQ2017_POLE(TPITB_MiejsceProwadzeniaDG, TPITB_TekstDG)
TQ2017_POLE(TPITB_ppKrajPrzychDG, TPITB_CzescDG)
TQ2017_POLE(TPITB_ppZagrPrzychDG, TPITB_CzescDG)
TQ2017_POLE(TPITB_ppZagrKraj, TPITB_Kraj)
TQ2017_POLE(TPITB_ppKrajKosztyDG, TPITB_CzescDG)
TQ2017_POLE(TPITB_ppZagrKosztyDG, TPITB_CzescDG)
TQ2017_POLE(TPITB_DochodDG, TPITB_Roznica)

class TPITB_PrzychDG : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  TPITB_ppKrajPrzychDG* PITB_ppKrajPrzychDG = nullptr;
  TPITB_ppZagrPrzychDG* PITB_ppZagrPrzychDG = nullptr;
  TPITB_ppZagrKraj* PITB_ppZagrKraj = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITB_KosztyDG : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  TPITB_ppKrajKosztyDG* PITB_ppKrajKosztyDG = nullptr;
  TPITB_ppZagrKosztyDG* PITB_ppZagrKosztyDG = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITB_DaneDotyczaceDzialalnosciGospodarczej : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITB_RodzajDG* PITB_RodzajDG = nullptr;
  TPITB_REGONDG* PITB_REGONDG = nullptr;
  TPITB_MiejsceProwadzeniaDG* PITB_MiejsceProwadzeniaDG = nullptr;
  TPITB_PrzychDG* PITB_PrzychDG = nullptr;
  TPITB_KosztyDG* PITB_KosztyDG = nullptr;
  TPITB_DochodDG* PITB_DochodDG = nullptr;

  // The block's checks of the box (7, 8, 9 and 10a).
  void Sprawdz(TFormNode* pPole);
  // The foreign revenue or cost part is filled.
  bool Zagraniczne();

 protected:
  void InitializeChilds() override;
};

// --- partnership block -----------------------------------------------------------------

class TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce;

class TPITB_TekstSP : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};
// Box 20: the share in per cent, kept to 1e-9.
class TPITB_Udzial : public TPFDouble {
 public:
  using TPFDouble::TPFDouble;
  double Digit() override { return 0.000000001; }

 protected:
  void DoCheck() override;
};
// A part of the partnership's revenue or costs (24a, 24b, 26a, 26b).
class TPITB_CzescSpolki : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FPara = nullptr;          // 26a for 24a, 24a for 26a
  TPFLogiczne* FIgnoruj = nullptr;      // 25a for 24a, 27a for 26a
  TPFKwotowe* FPodatnika = nullptr;     // 25b for 24a, 27b for 26a
  bool FPrzychod = false;
  bool FPierwsza = false;               // 24a also carries the block's message

 protected:
  void DoCheck() override;
};
// The taxpayer's part (25b, 25c, 27b, 27c): the share of the partnership's
// part, or typed while the ignore-share square is ticked.
class TPITB_CzescPodatnika : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FZrodlo = nullptr;
  TPFLogiczne* FIgnoruj = nullptr;
  bool FPrzychod = false;

 protected:
  void DoCalculate() override;
  void AfterCalculate() override;
  void DoCheck() override;
};

TQ2017_POLE(TPITB_NazwaSpolki, TPITB_TekstSP)
TQ2017_POLE(TPITB_NIPSP, TPITB_TekstSP)
TQ2017_POLE(TPITB_REGONSP, TPITB_TekstSP)
TQ2017_POLE(TPITB_MiejsceProwadzeniaSP, TPITB_TekstSP)
TQ2017_POLE(TPITB_ppKrajPrzychSP, TPITB_CzescSpolki)
TQ2017_POLE(TPITB_ppZagrPrzychSP, TPITB_CzescSpolki)
TQ2017_POLE(TPITB_ppIgnorujUdzialProcentPrzych, TPFLogiczne)
TQ2017_POLE(TPITB_ppKrajPrzychPodatnika, TPITB_CzescPodatnika)
TQ2017_POLE(TPITB_ppZagrPrzychPodatnika, TPITB_CzescPodatnika)
TQ2017_POLE(TPITB_ppZagrPrzychIKosztPodatnikaKraj, TPITB_Kraj)
TQ2017_POLE(TPITB_ppKrajKosztySP, TPITB_CzescSpolki)
TQ2017_POLE(TPITB_ppZagrKosztySP, TPITB_CzescSpolki)
TQ2017_POLE(TPITB_ppIgnorujUdzialProcentKoszty, TPFLogiczne)
TQ2017_POLE(TPITB_ppKrajKosztyPodatnika, TPITB_CzescPodatnika)
TQ2017_POLE(TPITB_ppZagrKosztyPodatnika, TPITB_CzescPodatnika)
TQ2017_POLE(TPITB_DochodSP, TPITB_Roznica)
TQ2017_POLE(TPITB_DochodPodatnika, TPITB_Roznica)

class TPITB_PrzychSP : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  TPITB_ppKrajPrzychSP* PITB_ppKrajPrzychSP = nullptr;
  TPITB_ppZagrPrzychSP* PITB_ppZagrPrzychSP = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITB_PrzychPodatnika : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  TPITB_ppIgnorujUdzialProcentPrzych* PITB_ppIgnorujUdzialProcentPrzych = nullptr;
  TPITB_ppKrajPrzychPodatnika* PITB_ppKrajPrzychPodatnika = nullptr;
  TPITB_ppZagrPrzychPodatnika* PITB_ppZagrPrzychPodatnika = nullptr;
  TPITB_ppZagrPrzychIKosztPodatnikaKraj* PITB_ppZagrPrzychIKosztPodatnikaKraj = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITB_KosztySP : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  TPITB_ppKrajKosztySP* PITB_ppKrajKosztySP = nullptr;
  TPITB_ppZagrKosztySP* PITB_ppZagrKosztySP = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITB_KosztyPodatnika : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  TPITB_ppIgnorujUdzialProcentKoszty* PITB_ppIgnorujUdzialProcentKoszty = nullptr;
  TPITB_ppKrajKosztyPodatnika* PITB_ppKrajKosztyPodatnika = nullptr;
  TPITB_ppZagrKosztyPodatnika* PITB_ppZagrKosztyPodatnika = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITB_NazwaSpolki* PITB_NazwaSpolki = nullptr;
  TPITB_Udzial* PITB_Udzial = nullptr;
  TPITB_NIPSP* PITB_NIPSP = nullptr;
  TPITB_REGONSP* PITB_REGONSP = nullptr;
  TPITB_MiejsceProwadzeniaSP* PITB_MiejsceProwadzeniaSP = nullptr;
  TPITB_PrzychSP* PITB_PrzychSP = nullptr;
  TPITB_PrzychPodatnika* PITB_PrzychPodatnika = nullptr;
  TPITB_KosztySP* PITB_KosztySP = nullptr;
  TPITB_KosztyPodatnika* PITB_KosztyPodatnika = nullptr;
  TPITB_DochodSP* PITB_DochodSP = nullptr;
  TPITB_DochodPodatnika* PITB_DochodPodatnika = nullptr;

  // The block's checks of the box (19-23 and 24a).
  void Sprawdz(TFormNode* pPole);
  bool Zagraniczne();

 protected:
  void InitializeChilds() override;
};

// --- totals ------------------------------------------------------------------------------

// A total part (52a, 52b, 53a, 53b): on the first annex of the list the sum
// over every annex of the list; elsewhere typed, and reported when filled.
class TPITB_Laczna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // The parts of one annex this total adds.
  std::vector<TPFKwotowe*> (*FCzesci)(TPITB*) = nullptr;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
// Boxes 52 and 53: a typed value on a later annex is reported as typed
// totals are.
class TPITB_SumaLaczna : public TPITB_Suma {
 public:
  using TPITB_Suma::TPITB_Suma;
  std::unique_ptr<TError> ValueNotEqualMessage() override;
};
// Boxes 54 and 55: FOd - FMinus when FOd is not less, else empty.
class TPITB_Nadwyzka : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPFKwotowe* FOd = nullptr;
  TPFKwotowe* FMinus = nullptr;

 protected:
  void DoCalculate() override;
};

TQ2017_POLE(TPITB_ppKrajLacznyPrzych, TPITB_Laczna)
TQ2017_POLE(TPITB_ppZagrLacznyPrzych, TPITB_Laczna)
TQ2017_POLE(TPITB_ppKrajLaczneKoszty, TPITB_Laczna)
TQ2017_POLE(TPITB_ppZagrLaczneKoszty, TPITB_Laczna)
TQ2017_POLE(TPITB_LacznyDochod, TPITB_Nadwyzka)
TQ2017_POLE(TPITB_LacznaStrata, TPITB_Nadwyzka)

class TPITB_LacznyPrzych : public TPITB_SumaLaczna {
 public:
  using TPITB_SumaLaczna::TPITB_SumaLaczna;
  TPITB_ppKrajLacznyPrzych* PITB_ppKrajLacznyPrzych = nullptr;
  TPITB_ppZagrLacznyPrzych* PITB_ppZagrLacznyPrzych = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITB_LaczneKoszty : public TPITB_SumaLaczna {
 public:
  using TPITB_SumaLaczna::TPITB_SumaLaczna;
  TPITB_ppKrajLaczneKoszty* PITB_ppKrajLaczneKoszty = nullptr;
  TPITB_ppZagrLaczneKoszty* PITB_ppZagrLaczneKoszty = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITB_LaczneKwoty : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITB_LacznyPrzych* PITB_LacznyPrzych = nullptr;
  TPITB_LaczneKoszty* PITB_LaczneKoszty = nullptr;
  TPITB_LacznyDochod* PITB_LacznyDochod = nullptr;
  TPITB_LacznaStrata* PITB_LacznaStrata = nullptr;

 protected:
  void InitializeChilds() override;
};

// --- the annex ---------------------------------------------------------------------------

class TPITB_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// Box 3: the number of PIT/B of the owner's list of the person.
class TPITB_LacznaLiczbaPITB : public TLacznaLiczbaZalacznikow {
 public:
  using TLacznaLiczbaZalacznikow::TLacznaLiczbaZalacznikow;

 protected:
  QString SymbolZalacznika() const override { return QStringLiteral("PIT/B"); }
};

class TPITB : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPITB_Rok* Rok = nullptr;
  TPITB_LacznaLiczbaPITB* PITB_LacznaLiczbaPITB = nullptr;
  TPITB_DaneDotyczaceDzialalnosciGospodarczej* PITB_DaneDotyczaceDzialalnosciGospodarczej1 = nullptr;
  TPITB_DaneDotyczaceDzialalnosciGospodarczej* PITB_DaneDotyczaceDzialalnosciGospodarczej2 = nullptr;
  TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1 =
      nullptr;
  TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2 =
      nullptr;
  TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3 =
      nullptr;
  TPITB_LaczneKwoty* PITB_LaczneKwoty = nullptr;
  TOswiadDokumPodatkArt25aUst7* OswiadDokumPodatkArt25aUst7 = nullptr;
  TObowSporzElemDokumPodatkArt25aUst2d* ObowSporzElemDokumPodatkArt25aUst2d = nullptr;
  TObowSporzElemDokumPodatkArt25aUst2bPkt2* ObowSporzElemDokumPodatkArt25aUst2bPkt2 = nullptr;

  // Business block 1 or 2, partnership block 1 to 3.
  TPITB_DaneDotyczaceDzialalnosciGospodarczej* DG(int k) const;
  TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* Spolka(int k) const;
  // The annex is item 0 of its list.
  bool Pierwszy() const;

  bool BrakDanychUzytkownika() override;
  // Enabling or disabling the annex marks its list, so the counts follow.
  void SetEnabled(bool Value) override;

 protected:
  void InitializeChilds() override;
};

// The PIT/B annexes of one person.
class TPITyB : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITB; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/B"); }
  TFormNode* AddPITB() { return Dodaj(); }
};

// Registers PIT/B (TPITB) with the set.
void RejestrujPITB(TZestawFormularzy* pZestaw);
