#pragma once

// Stand-ins of PIT-28 and PIT-36L for the tests of the person node and its
// splits: their class names and the boxes the person node reads of them by
// member name (the revenue totals, losses, social and health contributions
// deducted with their entry boxes). They compute nothing: a test types the
// deducted amounts; the entry boxes take the splits' components.

#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace osoba_test {

// A deducted box with its entry box as its child.
#define OSOBA_TEST_ODLICZENIE(Name, Entry)                                                          \
  class Name : public TKwota2Nieujemna {                                                            \
   public:                                                                                          \
    using TKwota2Nieujemna::TKwota2Nieujemna;                                                       \
    TKwota2Nieujemna* Entry = nullptr;                                                              \
                                                                                                    \
   protected:                                                                                       \
    void InitializeChilds() override {                                                              \
      TKwota2Nieujemna::InitializeChilds();                                                         \
      KOLTAR_MEMBER(Entry, TKwota2Nieujemna, this, QString(), true);                                \
    }                                                                                               \
  };
OSOBA_TEST_ODLICZENIE(TPIT28_SkladkiZUS, PIT28_ppSkladkiZUS)
OSOBA_TEST_ODLICZENIE(TPIT28_SkladkaZdrowotna, PIT28_ppSkladkaZdrowotna)
OSOBA_TEST_ODLICZENIE(TPIT36L_SkladkaZdrowotna, PIT36L_ppSkladkaZdrowotna)
#undef OSOBA_TEST_ODLICZENIE

class TPIT28 : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TKwota2Nieujemna* PIT28_RazemOgolemPrzychody = nullptr;
  TKwota2Nieujemna* PIT28_Art17PrzychodyOgolem = nullptr;
  TKwota2Nieujemna* PIT28_StratyZLatUbieglych = nullptr;
  TPIT28_SkladkiZUS* PIT28_SkladkiZUS = nullptr;
  TPIT28_SkladkaZdrowotna* PIT28_SkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT28_RazemOgolemPrzychody, TKwota2Nieujemna, this, QString(), true);
    KOLTAR_MEMBER(PIT28_Art17PrzychodyOgolem, TKwota2Nieujemna, this, QString(), true);
    KOLTAR_MEMBER(PIT28_StratyZLatUbieglych, TKwota2Nieujemna, this, QString(), true);
    KOLTAR_MEMBER(PIT28_SkladkiZUS, TPIT28_SkladkiZUS, this, QString(), true);
    KOLTAR_MEMBER(PIT28_SkladkaZdrowotna, TPIT28_SkladkaZdrowotna, this, QString(), true);
  }
};

class TPIT36L : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TPIT36L_SkladkaZdrowotna* PIT36L_SkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT36L_SkladkaZdrowotna, TPIT36L_SkladkaZdrowotna, this, QString(), true);
  }
};

inline void RejestrujPIT28IPIT36L(TZestawFormularzy* pSet) {
  pSet->RegisterFormularzClass(FormularzClass<TPIT28>());
  pSet->RegisterFormularzClass(FormularzClass<TPIT36L>());
}

}  // namespace osoba_test
