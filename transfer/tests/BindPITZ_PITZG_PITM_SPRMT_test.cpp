#include "engine/TFormularz.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

namespace BindPITZ_PITZG_PITM_SPRMT_test {

using namespace bind_test;

namespace {

enum TWlasciciel { wPIT36, wPIT37, wPIT36L, wPIT38, wPIT39 };

// A PIT/ZG of the taxpayer under a return of the kind, both held.
struct TPITZG {
  TIntf<IDataTransferForm> Glowny;
  TIntf<IDataTransferForm> Aneks;
  TIntf<IDataTransferForm> Pierwszy;  // the annex's first form, which holds its calculation annex
  TDataTransferForm* Forma() const { return bind_test::Forma(Aneks); }
};

TPITZG NowyPITZG(const TIntf<TDataTransferSet>& set, TWlasciciel w) {
  TPITZG out;
  switch (w) {
    case wPIT36: {
      TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
      out.Glowny = TIntf<IDataTransferForm>(pit);
      out.Aneks = TIntf<IDataTransferForm>(pit->GetDataTransferPITZG(kogo_podatnika, 0, true));
      break;
    }
    case wPIT37: {
      // A PIT-37 takes no new PIT/ZG: one made under a PIT-36 before the
      // return became a PIT-37, bound afresh.
      const bool inicjuj = set->GetinitializingValues();
      set->SetinitializingValues(false);
      TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
      TIntf<IDataTransferPITZG> stary = pit->GetDataTransferPITZG(kogo_podatnika, 0, true);
      TDataTransferForm* f = bind_test::Forma(stary);
      pit->SetCzyJestem(jestem_PIT37);
      set->SetinitializingValues(inicjuj);
      out.Glowny = TIntf<IDataTransferForm>(pit);
      out.Pierwszy = TIntf<IDataTransferForm>(stary);
      if (!f || !f->Form()) break;
      auto* nowy = new TDataTransferPITZG(f->ParentForm(), f->Form(), 1);
      out.Aneks = TIntf<IDataTransferForm>(nowy);
      nowy->SetToInitValues(true);
      BindPITZGTransfer(f->Form(), nowy);
      break;
    }
    case wPIT36L: {
      TIntf<IDataTransferPIT36L> pit = set->GetPIT36L(kogo_podatnika, true);
      out.Glowny = TIntf<IDataTransferForm>(pit);
      out.Aneks = TIntf<IDataTransferForm>(pit->GetDataTransferPITZG(0, true));
      break;
    }
    case wPIT38: {
      TIntf<IDataTransferPIT38> pit = set->GetPIT38(kogo_podatnika, true);
      out.Glowny = TIntf<IDataTransferForm>(pit);
      out.Aneks = TIntf<IDataTransferForm>(pit->GetDataTransferPITZG(0, true));
      break;
    }
    case wPIT39: {
      TIntf<IDataTransferPIT39> pit = set->GetPIT39(kogo_podatnika, true);
      out.Glowny = TIntf<IDataTransferForm>(pit);
      out.Aneks = TIntf<IDataTransferForm>(pit->GetDataTransferPITZG(0, true));
      break;
    }
  }
  return out;
}

// The first check box of the twelve employment and personal-activity
// choices and the two check boxes of the rights block.
const char* const kPresetPITZG[] = {"3008_1", "4008_1", "5008_1", "3009_1", "4009_1", "5009_1", "3014_1",
                                    "5014_1", "7014_1", "3015_1", "5015_1", "7015_1", "5021",   "1022"};

struct InitPITZGCase {
  TWlasciciel Wlasciciel;
  bool Inicjuj;
  bool Ustawione;
};

class BindPITZGInitTest : public ::testing::TestWithParam<InitPITZGCase> {};

// The fourteen usual answers start set only under a PIT-36 while the set
// initialises values; the annex binds the blocks of every return whatever
// its owner, and leaves its initializing state when it is bound.
TEST_P(BindPITZGInitTest, FourteenUsualAnswersOnlyUnderAPIT36) {
  const InitPITZGCase& p = GetParam();
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika, p.Inicjuj);
  TPITZG zg = NowyPITZG(set, p.Wlasciciel);
  TDataTransferForm* f = zg.Forma();
  ASSERT_TRUE(f && f->Form());
  EXPECT_FALSE(f->Form()->GetInitializing());
  for (const char* s : kPresetPITZG) {
    TDataTransferItem* i = Item(f, s);
    ASSERT_TRUE(i) << s;
    EXPECT_EQ(i->GetAsBool(), p.Ustawione) << s;
  }
  EXPECT_FALSE(Item(f, "3008_2")->GetAsBool());
  // The PIT-36 blocks, the PIT-38 and the PIT-39 blocks on every annex.
  EXPECT_EQ(Item(f, "8")->Analytic(), QStringLiteral("PITZG.PITZG_ADochodSP.Kwota"));
  EXPECT_EQ(Item(f, "31")->Analytic(), QStringLiteral("PITZG.PITZG_DochodPapiery.Kwota"));
  EXPECT_EQ(Item(f, "34")->Analytic(), QStringLiteral("PITZG.PITZG_PodatekNieruchomosci.Kwota"));
}

INSTANTIATE_TEST_SUITE_P(Owners, BindPITZGInitTest,
                         ::testing::Values(InitPITZGCase{wPIT36, true, true}, InitPITZGCase{wPIT37, true, false},
                                           InitPITZGCase{wPIT36L, true, false}, InitPITZGCase{wPIT38, true, false},
                                           InitPITZGCase{wPIT39, true, false}, InitPITZGCase{wPIT36, false, false}));

// Bound again into a second form, the calculation annex leaves its
// initializing state again and keeps the values it holds.
TEST(BindPITZGTest, TheAnnexIsInitializingOnlyWhileItIsBound) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika, true);
  TPITZG zg = NowyPITZG(set, wPIT36);
  TFormularz* calc = zg.Forma()->Form();
  ASSERT_TRUE(calc);
  auto* drugi = new TDataTransferPITZG(zg.Forma()->ParentForm(), calc, 1);
  TIntf<IDataTransferForm> trzymaj(drugi);
  BindPITZGTransfer(calc, drugi);
  EXPECT_FALSE(calc->GetInitializing());
  EXPECT_EQ(drugi->ItemCount(), zg.Forma()->ItemCount());
  // An annex already holding its values keeps them when bound again.
  EXPECT_TRUE(Item(drugi, "3008_1")->GetAsBool());
}

// Every slice of the four annexes is bound whole, PIT/ZG's PIT-36L block
// included.
TEST(BindIncomeAnnexesTest, TheSlicesAreBoundWhole) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITZ> z = pit->GetDataTransferPITZ(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITZG> zg = pit->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITM> m = pit->GetDataTransferPITM(kogo_podatnika, 0, true);
  TIntf<IDataTransferSPRMT> s = pit->GetDataTransferSPRMT(kogo_podatnika, 0, true);
  SprawdzWycinek(Forma(z), "TPITZ");
  SprawdzWycinek(Forma(zg), "TPITZG");
  SprawdzWycinek(Forma(m), "TPITM");
  SprawdzWycinek(Forma(s), "TSPRMT");
  for (auto* f : {Forma(z), Forma(zg), Forma(m), Forma(s)}) SprawdzCzlony(f->Form(), f->Form()->ClassName());
}

// Spot rows: PIT/Z's identifiers name only the outer section of a box whose
// field lies deeper; SPR/MT's given name and date of birth under 106 and 107.
TEST(BindIncomeAnnexesTest, SpotRows) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITZ> z = pit->GetDataTransferPITZ(kogo_podatnika, 0, true);
  TIntf<IDataTransferSPRMT> s = pit->GetDataTransferSPRMT(kogo_podatnika, 0, true);
  TDataTransferItem* b6 = Item(Forma(z), "6");
  ASSERT_TRUE(b6 && b6->PF());
  EXPECT_EQ(b6->Analytic(),
            QStringLiteral("PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkiePrzychody.Kwota"));
  EXPECT_NE(b6->PF()->Parent(), Forma(z)->Form());
  struct {
    const char* Symbol;
    const char* Etykieta;
    const char* Id;
  } const spr[] = {
      {"106", "6a", "SPRMT.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst"},
      {"107", "6b", "SPRMT.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data"},
  };
  for (const auto& p : spr) {
    TDataTransferItem* i = Item(Forma(s), p.Symbol);
    ASSERT_TRUE(i) << p.Symbol;
    EXPECT_EQ(i->GetUserSymbol(), QString::fromUtf8(p.Etykieta));
    EXPECT_EQ(i->Analytic(), QString::fromUtf8(p.Id));
  }
}

}  // namespace

}  // namespace BindPITZ_PITZG_PITM_SPRMT_test
