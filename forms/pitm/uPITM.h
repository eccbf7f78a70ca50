#pragma once

// PIT/M: the income of a minor child that a parent adds to his or her own
// income on the scale return as PIT-36. Block 1 holds a child under the
// parent's sole rights (added whole), block 2 a child under both parents'
// rights (the annex halves it). The return reads the two results,
// PITM_RazemDochod and PITM_RazemZal, by their member paths.
//
// The annex reads its return only through the return's class name and its
// member paths, never through the return's units.

#include "engine/TFormNode.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_RoleKwot.h"
#include "taxyear/Tq2017_Rok.h"

#include <array>
#include <cstdint>

class TPITM;
class TZestawFormularzy;

namespace pitm {

// The boxes of a row by their role. Each finds its row on the annex and
// computes or checks itself from the row's other boxes.
class TPrzychod : public TPrzychody {
 public:
  using TPrzychody::TPrzychody;

 protected:
  void DoCheck() override;
};
class TKoszt : public TKoszty {
 public:
  using TKoszty::TKoszty;

 protected:
  void DoCheck() override;
};
class TZaliczka : public TZaliczkaNalezna {
 public:
  using TZaliczkaNalezna::TZaliczkaNalezna;

 protected:
  void DoCheck() override;
};

// A box the annex computes (income, loss, totals, halves and results).
template <class Base>
class TWynik : public Base {
 public:
  using Base::Base;

 protected:
  void DoCalculate() override;
};

}  // namespace pitm

// The kinds of the boxes by their place on the annex.
using TPITM_Przychod = pitm::TPrzychod;
using TPITM_Koszty = pitm::TKoszt;
using TPITM_Zaliczka = pitm::TZaliczka;
using TPITM_Dochod = pitm::TWynik<TDochod>;
using TPITM_Strata = pitm::TWynik<TStrata>;
using TPITM_Suma = pitm::TWynik<TKwota2Nieujemna>;
using TPITM_SumaC = pitm::TWynik<TKwotaCNieujemna>;

// The year: its lowest accepted value is 0.
class TPITM_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

#define TPITM_WIERSZ(Przych, Koszty, Dochod, Strata, Zal) \
  TQ2017_POLE(Przych, TPITM_Przychod)                     \
  TQ2017_POLE(Koszty, TPITM_Koszty)                        \
  TQ2017_POLE(Dochod, TPITM_Dochod)               \
  TQ2017_POLE(Strata, TPITM_Strata)               \
  TQ2017_POLE(Zal, TPITM_Zaliczka)

// Block 1.
TQ2017_POLE(TPITM_PrzychRenty, TPITM_Przychod)
TQ2017_POLE(TPITM_DochodRenty, TPITM_Dochod)
TQ2017_POLE(TPITM_ZalRenty, TPITM_Zaliczka)
TPITM_WIERSZ(TPITM_PrzychNajem, TPITM_KosztyNajem, TPITM_DochodNajem, TPITM_StrataNajem, TPITM_ZalNajem)
TPITM_WIERSZ(TPITM_PrzychPrawa, TPITM_KosztyPrawa, TPITM_DochodPrawa, TPITM_StrataPrawa, TPITM_ZalPrawa)
TPITM_WIERSZ(TPITM_PrzychInneZrodla, TPITM_KosztyInneZrodla, TPITM_DochodInneZrodla, TPITM_StrataInneZrodla,
             TPITM_ZalInneZrodla)
TQ2017_POLE(TPITM_RazemKwotaPrzych, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaKoszty, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaDochod, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaZal, TPITM_SumaC)

// Block 2.
TQ2017_POLE(TPITM_PrzychRentyPrawObojRodz, TPITM_Przychod)
TQ2017_POLE(TPITM_DochodRentyPrawObojRodz, TPITM_Dochod)
TQ2017_POLE(TPITM_ZalRentyPrawObojRodz, TPITM_Zaliczka)
TPITM_WIERSZ(TPITM_PrzychNajemPrawObojRodz, TPITM_KosztyNajemPrawObojRodz, TPITM_DochodNajemPrawObojRodz,
             TPITM_StrataNajemPrawObojRodz, TPITM_ZalNajemPrawObojRodz)
TPITM_WIERSZ(TPITM_PrzychPrawaPrawObojRodz, TPITM_KosztyPrawaPrawObojRodz, TPITM_DochodPrawaPrawObojRodz,
             TPITM_StrataPrawaPrawObojRodz, TPITM_ZalPrawaPrawObojRodz)
TPITM_WIERSZ(TPITM_PrzychInneZrodlaPrawObojRodz, TPITM_KosztyInneZrodlaPrawObojRodz,
             TPITM_DochodInneZrodlaPrawObojRodz, TPITM_StrataInneZrodlaPrawObojRodz, TPITM_ZalInneZrodlaPrawObojRodz)
TQ2017_POLE(TPITM_RazemKwotaPrzychPrawObojRodz, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaKosztyPrawObojRodz, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaDochodCalyPrawObojRodz, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaDochodPolPrawObojRodz, TPITM_Suma)
TQ2017_POLE(TPITM_RazemKwotaZalCalyPrawObojRodz, TPITM_SumaC)
TQ2017_POLE(TPITM_RazemKwotaZalPolPrawObojRodz, TPITM_Suma)

// Results.
TQ2017_POLE(TPITM_RazemDochod, TPITM_Suma)
TQ2017_POLE(TPITM_RazemZal, TPITM_Suma)

#undef TPITM_WIERSZ

class TPITM : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  // A row of a block; the pension rows have no costs and no loss.
  struct Wiersz {
    TPFKwotowe* Przychod = nullptr;
    TPFKwotowe* Koszty = nullptr;
    TPFKwotowe* Dochod = nullptr;
    TPFKwotowe* Strata = nullptr;
    TPFKwotowe* Zaliczka = nullptr;
  };

  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPITM_Rok* Rok = nullptr;

  TPITM_PrzychRenty* PITM_PrzychRenty = nullptr;
  TPITM_DochodRenty* PITM_DochodRenty = nullptr;
  TPITM_ZalRenty* PITM_ZalRenty = nullptr;
  TPITM_PrzychNajem* PITM_PrzychNajem = nullptr;
  TPITM_KosztyNajem* PITM_KosztyNajem = nullptr;
  TPITM_DochodNajem* PITM_DochodNajem = nullptr;
  TPITM_StrataNajem* PITM_StrataNajem = nullptr;
  TPITM_ZalNajem* PITM_ZalNajem = nullptr;
  TPITM_PrzychPrawa* PITM_PrzychPrawa = nullptr;
  TPITM_KosztyPrawa* PITM_KosztyPrawa = nullptr;
  TPITM_DochodPrawa* PITM_DochodPrawa = nullptr;
  TPITM_StrataPrawa* PITM_StrataPrawa = nullptr;
  TPITM_ZalPrawa* PITM_ZalPrawa = nullptr;
  TPITM_PrzychInneZrodla* PITM_PrzychInneZrodla = nullptr;
  TPITM_KosztyInneZrodla* PITM_KosztyInneZrodla = nullptr;
  TPITM_DochodInneZrodla* PITM_DochodInneZrodla = nullptr;
  TPITM_StrataInneZrodla* PITM_StrataInneZrodla = nullptr;
  TPITM_ZalInneZrodla* PITM_ZalInneZrodla = nullptr;
  TPITM_RazemKwotaPrzych* PITM_RazemKwotaPrzych = nullptr;
  TPITM_RazemKwotaKoszty* PITM_RazemKwotaKoszty = nullptr;
  TPITM_RazemKwotaDochod* PITM_RazemKwotaDochod = nullptr;
  TPITM_RazemKwotaZal* PITM_RazemKwotaZal = nullptr;

  TPITM_PrzychRentyPrawObojRodz* PITM_PrzychRentyPrawObojRodz = nullptr;
  TPITM_DochodRentyPrawObojRodz* PITM_DochodRentyPrawObojRodz = nullptr;
  TPITM_ZalRentyPrawObojRodz* PITM_ZalRentyPrawObojRodz = nullptr;
  TPITM_PrzychNajemPrawObojRodz* PITM_PrzychNajemPrawObojRodz = nullptr;
  TPITM_KosztyNajemPrawObojRodz* PITM_KosztyNajemPrawObojRodz = nullptr;
  TPITM_DochodNajemPrawObojRodz* PITM_DochodNajemPrawObojRodz = nullptr;
  TPITM_StrataNajemPrawObojRodz* PITM_StrataNajemPrawObojRodz = nullptr;
  TPITM_ZalNajemPrawObojRodz* PITM_ZalNajemPrawObojRodz = nullptr;
  TPITM_PrzychPrawaPrawObojRodz* PITM_PrzychPrawaPrawObojRodz = nullptr;
  TPITM_KosztyPrawaPrawObojRodz* PITM_KosztyPrawaPrawObojRodz = nullptr;
  TPITM_DochodPrawaPrawObojRodz* PITM_DochodPrawaPrawObojRodz = nullptr;
  TPITM_StrataPrawaPrawObojRodz* PITM_StrataPrawaPrawObojRodz = nullptr;
  TPITM_ZalPrawaPrawObojRodz* PITM_ZalPrawaPrawObojRodz = nullptr;
  TPITM_PrzychInneZrodlaPrawObojRodz* PITM_PrzychInneZrodlaPrawObojRodz = nullptr;
  TPITM_KosztyInneZrodlaPrawObojRodz* PITM_KosztyInneZrodlaPrawObojRodz = nullptr;
  TPITM_DochodInneZrodlaPrawObojRodz* PITM_DochodInneZrodlaPrawObojRodz = nullptr;
  TPITM_StrataInneZrodlaPrawObojRodz* PITM_StrataInneZrodlaPrawObojRodz = nullptr;
  TPITM_ZalInneZrodlaPrawObojRodz* PITM_ZalInneZrodlaPrawObojRodz = nullptr;
  TPITM_RazemKwotaPrzychPrawObojRodz* PITM_RazemKwotaPrzychPrawObojRodz = nullptr;
  TPITM_RazemKwotaKosztyPrawObojRodz* PITM_RazemKwotaKosztyPrawObojRodz = nullptr;
  TPITM_RazemKwotaDochodCalyPrawObojRodz* PITM_RazemKwotaDochodCalyPrawObojRodz = nullptr;
  TPITM_RazemKwotaDochodPolPrawObojRodz* PITM_RazemKwotaDochodPolPrawObojRodz = nullptr;
  TPITM_RazemKwotaZalCalyPrawObojRodz* PITM_RazemKwotaZalCalyPrawObojRodz = nullptr;
  TPITM_RazemKwotaZalPolPrawObojRodz* PITM_RazemKwotaZalPolPrawObojRodz = nullptr;

  TPITM_RazemDochod* PITM_RazemDochod = nullptr;
  TPITM_RazemZal* PITM_RazemZal = nullptr;

  // The rows of block 1 (k = 1) or block 2 (k = 2), pensions first.
  std::array<Wiersz, 4> Wiersze(int k) const;
  // The row that holds the box; nullptr for a box outside the rows.
  const Wiersz* WierszPola(const TFormNode* pPole, Wiersz& pBufor) const;
  // The value of a computed box.
  KwotaPola Wynik(const TFormNode* pPole) const;
  // The advance word of the messages: "zaliczki pobranej przez płatnika"
  // under a scale return acting as PIT-37, else "należnej zaliczki".
  bool WlascicielPIT37() const;

 protected:
  void InitializeChilds() override;
};

// Registers TPITM with the set, so the scale return's PIT/M lists create it.
void RejestrujPITM(TZestawFormularzy* pZestaw);
