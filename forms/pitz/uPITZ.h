#pragma once

// PIT/Z: the business income of one person covered by the art. 44 ust. 7a
// exemption (part B, filled in the exemption year under PIT-36) and the
// amounts added back under art. 44 ust. 7f in the five years after it
// (part C, under PIT-36 or PIT-36L). Most totals are copied from the
// person's first PIT/B; the exemption year is kept equal with the owner's
// box in both directions.
//
// The annex reads its owner by class name and member path only (the
// tax-scale return "TPITSkala", PIT-36L "TPIT36L").

#include <memory>

#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFNumeryczne.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"

class TPITB;
class TPITZ;
class TPoleFormularza;
class TZestawFormularzy;

namespace PITZ {

// The owner of an annex, by the class of its return.
enum class Wlasciciel { Brak, PIT36, PIT37, PIT36L, Inny };
Wlasciciel WlascicielZalacznika(const TFormNode* pNode);

// The owner's PIT/B list of the annex's person (nullptr without one).
TFormulDataList* ListaPITB(const TFormNode* pNode);
// The person's block of the scale return's additional information.
TFormNode* InformacjeOsoby(const TFormNode* pNode);
// Part B (C) applies for the annex's owner and person.
bool CzescB(const TFormNode* pNode);
bool CzescC(const TFormNode* pNode);

}  // namespace PITZ

// An amount box of PIT/Z. Its value rule (Oblicz), then the fill rule of
// its part runs in the value pass.
class TPITZ_Kwota : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  virtual void Oblicz() {}
};

// A box of its domestic and foreign parts.
class TPITZ_Suma : public TPITZ_Kwota {
 public:
  using TPITZ_Kwota::TPITZ_Kwota;

 protected:
  void Oblicz() override;
};

// A box copied from the first PIT/B (FSciezka below the annex): a part of a
// total (FCzesc) or the income or loss, in part B or part C.
class TPITZ_ZPITB : public TPITZ_Kwota {
 public:
  using TPITZ_Kwota::TPITZ_Kwota;
  const char* FSciezka = nullptr;
  bool FCzescC = false;
  bool FCzesc = false;
  bool FPrzychod = false;  // parts: revenue (else costs); income/loss: income
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void Oblicz() override;
};

// A copy of another box of the annex (FZrodlo), or the sum of two (FZrodlo2).
class TPITZ_Kopia : public TPITZ_Kwota {
 public:
  using TPITZ_Kwota::TPITZ_Kwota;
  TPFKwotowe* FZrodlo = nullptr;
  TPFKwotowe* FZrodlo2 = nullptr;

 protected:
  void Oblicz() override;
};

// B.2, B.3: the income (FDochod) or the loss of the section's revenue and
// costs, empty when both are empty.
class TPITZ_WynikSekcji : public TPITZ_Kwota {
 public:
  using TPITZ_Kwota::TPITZ_Kwota;
  TPFKwotowe* FPrzychod = nullptr;
  TPFKwotowe* FKoszty = nullptr;
  bool FDochod = false;

 protected:
  void Oblicz() override;
};

// B.2, B.3 revenue and costs: typed, checked against each other; the
// revenue and costs not exempt also against B.1.
class TPITZ_WpisSekcji : public TPITZ_Kwota {
 public:
  using TPITZ_Kwota::TPITZ_Kwota;
  TPFKwotowe* FPara = nullptr;
  bool FPrzychod = false;
  // B.2 only: the box of B.1 and the exempt box the two must add up to.
  TPFKwotowe* FWszystkie = nullptr;
  TPFKwotowe* FZwolnione = nullptr;

 protected:
  void DoCheck() override;
};

// C.2: the loss after the add-back, the income to add, the income after.
class TPITZ_Doliczenie : public TPITZ_Kwota {
 public:
  using TPITZ_Kwota::TPITZ_Kwota;
  enum Rodzaj { Strata, DoDoliczenia, PoDoliczeniu } FRodzaj = Strata;

 protected:
  void Oblicz() override;
};

// C.2: the exemption year, kept equal with the owner's box.
class TPITZ_RokObjetyZwolnieniem : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  void DoCalculate() override;
  void AfterCalculate() override;
  void DoCheck() override;
};

// --- part B ------------------------------------------------------------------------------

#define PITZ_DWUCZESCIOWE(Box, Kraj, Zagr, Baza)  \
  TQ2017_POLE(T##Kraj, Baza)                      \
  TQ2017_POLE(T##Zagr, Baza)                      \
  class T##Box : public TPITZ_Suma {              \
   public:                                        \
    using TPITZ_Suma::TPITZ_Suma;                 \
    T##Kraj* Kraj = nullptr;                      \
    T##Zagr* Zagr = nullptr;                      \
  };

PITZ_DWUCZESCIOWE(PITZ_WszystkiePrzychody, PITZ_ppKrajWszystkiePrzychody, PITZ_ppZagrWszystkiePrzychody, TPITZ_ZPITB)
PITZ_DWUCZESCIOWE(PITZ_WszystkieKoszty, PITZ_ppKrajWszystkieKoszty, PITZ_ppZagrWszystkieKoszty, TPITZ_ZPITB)
PITZ_DWUCZESCIOWE(PITZ_LacznyPrzych, PITZ_ppKrajLacznyPrzych, PITZ_ppZagrLacznyPrzych, TPITZ_Kopia)
PITZ_DWUCZESCIOWE(PITZ_LaczneKoszty, PITZ_ppKrajLaczneKoszty, PITZ_ppZagrLaczneKoszty, TPITZ_Kopia)
PITZ_DWUCZESCIOWE(PITZ_PrzychodZPITB, PITZ_ppKrajPrzychodZPITB, PITZ_ppZagrPrzychodZPITB, TPITZ_ZPITB)
PITZ_DWUCZESCIOWE(PITZ_KosztyZPITB, PITZ_ppKrajKosztyZPITB, PITZ_ppZagrKosztyZPITB, TPITZ_ZPITB)
PITZ_DWUCZESCIOWE(PITZ_LacznyPrzychArt44Ust7f, PITZ_ppKrajLacznyPrzychArt44Ust7f, PITZ_ppZagrLacznyPrzychArt44Ust7f,
                  TPITZ_Kopia)
PITZ_DWUCZESCIOWE(PITZ_LaczneKosztyArt44Ust7f, PITZ_ppKrajLaczneKosztyArt44Ust7f, PITZ_ppZagrLaczneKosztyArt44Ust7f,
                  TPITZ_Kopia)
#undef PITZ_DWUCZESCIOWE

TQ2017_POLE(TPITZ_WszystkieDochody, TPITZ_ZPITB)
TQ2017_POLE(TPITZ_WszystkieStraty, TPITZ_ZPITB)
TQ2017_POLE(TPITZ_PrzychodyNiezwolnione, TPITZ_WpisSekcji)
TQ2017_POLE(TPITZ_KosztyNiezwolnione, TPITZ_WpisSekcji)
TQ2017_POLE(TPITZ_DochodyNiezwolnione, TPITZ_WynikSekcji)
TQ2017_POLE(TPITZ_StratyNiezwolnione, TPITZ_WynikSekcji)
TQ2017_POLE(TPITZ_PrzychodyZwolnione, TPITZ_WpisSekcji)
TQ2017_POLE(TPITZ_KosztyZwolnione, TPITZ_WpisSekcji)
TQ2017_POLE(TPITZ_DochodyZwolnione, TPITZ_WynikSekcji)
TQ2017_POLE(TPITZ_StratyZwolnione, TPITZ_WynikSekcji)
TQ2017_POLE(TPITZ_LacznyDochod, TPITZ_Kopia)
TQ2017_POLE(TPITZ_LacznyDochodObjetyZwolnieniem, TPITZ_Kopia)
TQ2017_POLE(TPITZ_LacznaStrata, TPITZ_Kopia)
TQ2017_POLE(TPITZ_DochodZPITB, TPITZ_ZPITB)
TQ2017_POLE(TPITZ_StrataZPITB, TPITZ_ZPITB)
TQ2017_POLE(TPITZ_KwotaSplatyKredytuPodatkowego, TPITZ_Kwota)
TQ2017_POLE(TPITZ_StrataDGArt44Ust7f, TPITZ_Doliczenie)
TQ2017_POLE(TPITZ_DochPodlegajacyDolDoDGArt44ust7f, TPITZ_Doliczenie)
TQ2017_POLE(TPITZ_DochDGPoDoliczeniuArt44Ust7f, TPITZ_Doliczenie)
TQ2017_POLE(TPITZ_LacznyDochodArt44Ust7f, TPITZ_Kopia)
TQ2017_POLE(TPITZ_LacznaStrataArt44Ust7f, TPITZ_Kopia)

// B.1
class TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy
    : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_WszystkiePrzychody* PITZ_WszystkiePrzychody = nullptr;
  TPITZ_WszystkieKoszty* PITZ_WszystkieKoszty = nullptr;
  TPITZ_WszystkieDochody* PITZ_WszystkieDochody = nullptr;
  TPITZ_WszystkieStraty* PITZ_WszystkieStraty = nullptr;

 protected:
  void InitializeChilds() override;
};
// B.2
class TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy
    : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_PrzychodyNiezwolnione* PITZ_PrzychodyNiezwolnione = nullptr;
  TPITZ_KosztyNiezwolnione* PITZ_KosztyNiezwolnione = nullptr;
  TPITZ_DochodyNiezwolnione* PITZ_DochodyNiezwolnione = nullptr;
  TPITZ_StratyNiezwolnione* PITZ_StratyNiezwolnione = nullptr;

 protected:
  void InitializeChilds() override;
};
// B.3
class TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy
    : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_PrzychodyZwolnione* PITZ_PrzychodyZwolnione = nullptr;
  TPITZ_KosztyZwolnione* PITZ_KosztyZwolnione = nullptr;
  TPITZ_DochodyZwolnione* PITZ_DochodyZwolnione = nullptr;
  TPITZ_StratyZwolnione* PITZ_StratyZwolnione = nullptr;

 protected:
  void InitializeChilds() override;
};
// B.4
class TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy
    : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_LacznyPrzych* PITZ_LacznyPrzych = nullptr;
  TPITZ_LaczneKoszty* PITZ_LaczneKoszty = nullptr;
  TPITZ_LacznyDochod* PITZ_LacznyDochod = nullptr;
  TPITZ_LacznyDochodObjetyZwolnieniem* PITZ_LacznyDochodObjetyZwolnieniem = nullptr;
  TPITZ_LacznaStrata* PITZ_LacznaStrata = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy*
      PITZ_LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy =
          nullptr;
  TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy*
      PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy =
          nullptr;
  TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy*
      PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy =
          nullptr;
  TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy*
      LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy =
          nullptr;

  // Short names of the four sections.
  auto* B1() const {
    return PITZ_LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejWTymObjetejZwolnieniemNaPodstawieArt44Ust7aUstawy;
  }
  auto* B2() const {
    return PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNieobjetejZwolnieniemNaPodstawieArt44Ust7aUstawy;
  }
  auto* B3() const {
    return PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7austawy;
  }
  auto* B4() const {
    return LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejZWyodrebnieniemDochoduZDzialalnosciGospodarczejObjetejZwolnieniemNaPodstawieArt44Ust7AUstawy;
  }

 protected:
  void InitializeChilds() override;
};

// --- part C ------------------------------------------------------------------------------

// C.1
class TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_PrzychodZPITB* PITZ_PrzychodZPITB = nullptr;
  TPITZ_KosztyZPITB* PITZ_KosztyZPITB = nullptr;
  TPITZ_DochodZPITB* PITZ_DochodZPITB = nullptr;
  TPITZ_StrataZPITB* PITZ_StrataZPITB = nullptr;

 protected:
  void InitializeChilds() override;
};
// C.2
class TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy
    : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_RokObjetyZwolnieniem* PITZ_RokObjetyZwolnieniem = nullptr;
  TPITZ_KwotaSplatyKredytuPodatkowego* PITZ_KwotaSplatyKredytuPodatkowego = nullptr;
  TPITZ_StrataDGArt44Ust7f* PITZ_StrataDGArt44Ust7f = nullptr;
  TPITZ_DochPodlegajacyDolDoDGArt44ust7f* PITZ_DochPodlegajacyDolDoDGArt44ust7f = nullptr;
  TPITZ_DochDGPoDoliczeniuArt44Ust7f* PITZ_DochDGPoDoliczeniuArt44Ust7f = nullptr;

 protected:
  void InitializeChilds() override;
};
// C.3
class TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy
    : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZ_LacznyPrzychArt44Ust7f* PITZ_LacznyPrzychArt44Ust7f = nullptr;
  TPITZ_LaczneKosztyArt44Ust7f* PITZ_LaczneKosztyArt44Ust7f = nullptr;
  TPITZ_LacznyDochodArt44Ust7f* PITZ_LacznyDochodArt44Ust7f = nullptr;
  TPITZ_LacznaStrataArt44Ust7f* PITZ_LacznaStrataArt44Ust7f = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej*
      PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej = nullptr;
  TKwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy*
      KwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy = nullptr;
  TLacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy*
      LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy = nullptr;

  auto* C1() const { return PrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczej; }
  auto* C2() const {
    return KwotyZwiekszajaceDochodZmniejszajaceStrateZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy;
  }
  auto* C3() const {
    return LacznyPrzychodKosztyDochodLubStrataPodatnikaZDzialalnosciGospodarczejNaPodstawieArt44Ust7FUstawy;
  }

 protected:
  void InitializeChilds() override;
};

// --- the annex -------------------------------------------------------------------------------

class TPITZ_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

class TPITZ : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TPITZ_Rok* Rok = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneOsobyFizycznej = nullptr;
  TPITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej* PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej =
      nullptr;
  TPITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy* PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy =
      nullptr;

  auto* B() const { return PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej; }
  auto* C() const { return PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy; }

  // The owning return when it is the tax-scale return, else nothing.
  TFormularz* GetPITSkala() const;
  // The person's first PIT/B in the owner (see the owners' rules), or nothing.
  TPITB* GetPITB() const;

  void SetEnabled(bool Value) override;

 protected:
  void InitializeChilds() override;
};

// The PIT/Z annexes of one person; the owners' lists add their rules.
class TPITyZ : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITZ; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/Z"); }
  TFormNode* AddPITZ() { return Dodaj(); }
};

// Registers PIT/Z (TPITZ) with the set.
void RejestrujPITZ(TZestawFormularzy* pZestaw);
