// PIT-11: its scope, the simple sections, the contributions, the PIT-R link
// (box 76 and the payer description), the automatic-split switches of the
// person and the tree copy of a settlement with PIT-R forms on PIT-11.

#include "forms/pit11/tests/PIT11Fixture.h"
#include "testing/NodeTesting.h"

#include "engine/TEnumItem.h"
#include "engine/XmlElementTree.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace PIT11_test {

using namespace pit11_test;

namespace {

TEST(PIT11, TheFormInTheDomesticScopeWithTheMemberPathsItsReadersUse) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(pit->ClassName(), QStringLiteral("TPIT11"));
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-11"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("23"));
  EXPECT_TRUE(Zaznaczone(pit, QStringLiteral("Zakres.Uproszczony")));
  // The path lookup has to return the very object the member points to, not another node of the
  // same name.
  EXPECT_EQ(pit->FindMember(QStringLiteral("PityR")), pit->PityR);
  // Other code reaches these boxes by text, so renaming a member compiles without trouble and
  // breaks its readers at run time. This list is what notices it.
  for (const char* path : {"SPKraj.PrzychodSP", "SPKraj.KosztUstawaSP", "SPKraj.KosztBiletySP",
                           "SPKraj.KosztDodatekRozlakaSP.ZDodatkiem", "SPKraj.IloscStosPracaSP.WiecejNizJeden",
                           "SP.RodzajStosKosztSP.Procentowe", "DzialOs.RodzajDzialWykOs.Art13Pkt8",
                           "CzynSpol.PrzychodCzynnSpolKraj", "PrAutor.WierszPrzychodKosztyZKosztamiFaktPrAutor.GornePoz",
                           "InformODolaczeniuPITR.Tak", "InneZrodla.PrzychodInneZrodlaKraj"}) {
    EXPECT_NE(pit->FindMember(QLatin1String(path)), nullptr) << path;
  }
  // Any number per person; PIT-R is registered with it.
  EXPECT_NE(f.Nowy(), nullptr);
  // Only RejestrujPIT11 was called by the fixture, so finding the PIT-R class shows that the one
  // call registers both.
  EXPECT_FALSE(f.set->FormularzClassByName(QStringLiteral("TPITR")).IsNull());
}

// --- the automatic-split switches -------------------------------------------------------

std::array<TPFLogiczne*, 3> Przelaczniki(TZestawFormularzy* set, TKogoDane kto) {
  // Returns the person's three switches: deductions from income or revenue, social insurance
  // contributions and health contributions. They are expected to change together, so the tests
  // loop over all of them.
  TCalcPodatnik* p = set->Podatnicy->GetPodatnik(kto);
  return {p->PodzialOdliczOdDochPrzychRazemPITWejsc->PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto,
          p->PodzialSkladekZUSRazemPITWejsc->PodzialKwSkladekZUSPITWejscObliczAuto,
          p->PodzialSkladekZdrowotnychRazemPITWejsc->PodzialKwSkladekZdrowotnychPITWejscObliczAuto};
}

void Wylacz(TZestawFormularzy* set) {
  // Creating the first PIT-11 turns the switches on. A test that wants to see whether a later step
  // does so has to turn them off first.
  for (TPFLogiczne* p : Przelaczniki(set, kdPod)) p->SetValue(false);
}

struct Podzial {
  // For the reader of the table. The generated test names use the index, because these texts
  // contain spaces and slashes that a test name cannot hold.
  const char* opis;
  // Runs before the switches are turned off, so whatever it does to them is erased and the result
  // depends on the step after it.
  std::function<void(PIT11Fixture&)> przed;  // what the set holds before
  std::function<void(PIT11Fixture&)> dodaj;  // the form added
  // The state expected of all three switches after the form has been added.
  bool wlaczone;
};

class PIT11Podzial : public ::testing::TestWithParam<Podzial> {};

TEST_P(PIT11Podzial, SwitchesOnlyForTheFirstPayersFormCreatedInTheSet) {
  PIT11Fixture f;
  // The fixture registers PIT-11 and PIT-R, so the third form has to be made known to the set
  // here.
  f.set->RegisterFormularzClass(FormularzClass<TPIT40A11A>());
  GetParam().przed(f);
  Wylacz(f.set.get());
  // A new settlement has the spouse's switches on; turned off they stay off.
  for (TPFLogiczne* p : Przelaczniki(f.set.get(), kdMal)) p->SetValue(false);
  GetParam().dodaj(f);
  // The switches are read straight after the form is added, with no recalculation, so they have to
  // be set by the creation itself. They must also stay ordinary values and not become result
  // fields.
  for (TPFLogiczne* p : Przelaczniki(f.set.get(), kdPod)) {
    EXPECT_EQ(p->Value(), GetParam().wlaczone) << p->MemberName().toStdString();
    EXPECT_FALSE(p->IsResultField());
  }
  // The spouse's switches are not touched.
  for (TPFLogiczne* p : Przelaczniki(f.set.get(), kdMal)) EXPECT_FALSE(p->Value());
}

// The switches go on when the set holds no domestic PIT-11 and no PIT-40A/11A yet and no data is
// being loaded. Either form can be that first one, and either one blocks the other. An extended
// PIT-11 does not count as present.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PIT11Podzial,
    ::testing::Values(
        Podzial{"first PIT-11", [](PIT11Fixture&) {}, [](PIT11Fixture& f) { f.Nowy(); }, true},
        Podzial{"second PIT-11 while a domestic one exists", [](PIT11Fixture& f) { f.Nowy(); },
                [](PIT11Fixture& f) { f.Nowy(); }, false},
        Podzial{"only an extended PIT-11 present",
                [](PIT11Fixture& f) {
                  // A new form is in the domestic scope, so it has to be switched over, and the
                  // change worked through, before it stops counting.
                  f.Nowy()->Zakres->Rozszerzony->SetValue(true);
                  f.Przelicz();
                },
                [](PIT11Fixture& f) { f.Nowy(); }, true},
        Podzial{"during a load", [](PIT11Fixture& f) { f.set->GlobalSettings()->SetLoadingData(true); },
                [](PIT11Fixture& f) {
                  // The loading flag was raised in the step before and is still on here. It is
                  // lowered after the form is created, since the form has to be built during the
                  // load.
                  f.Nowy();
                  f.set->GlobalSettings()->SetLoadingData(false);
                },
                false},
        Podzial{"a PIT-40A/11A first",
                [](PIT11Fixture& f) { f.set->AddForm(FormularzClass<TPIT40A11A>(), kdPod); },
                [](PIT11Fixture& f) { f.Nowy(); }, false},
        Podzial{"PIT-40A/11A first of all", [](PIT11Fixture&) {},
                [](PIT11Fixture& f) { f.set->AddForm(FormularzClass<TPIT40A11A>(), kdPod); }, true},
        Podzial{"PIT-40A/11A after a domestic PIT-11", [](PIT11Fixture& f) { f.Nowy(); },
                [](PIT11Fixture& f) { f.set->AddForm(FormularzClass<TPIT40A11A>(), kdPod); }, false}),
    [](const ::testing::TestParamInfo<Podzial>& i) { return "p" + std::to_string(i.index); });

TEST(PIT11, APITRListItemDoesNotTouchTheSwitches) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  // Creating the PIT-11 has just turned the switches on, so they are reset to make a change caused
  // by the PIT-R visible.
  Wylacz(f.set.get());
  pit->PityR->AddItem();
  for (TPFLogiczne* p : Przelaczniki(f.set.get(), kdPod)) EXPECT_FALSE(p->Value());
}

// --- simple sections and contributions --------------------------------------------------------

TEST(PIT11, OtherSourcesCopyTheDomesticRevenueInTheDomesticScope) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TInneZrodla* s = pit->InneZrodla;
  s->PrzychodInneZrodlaKraj->SetValue(Zl(1200));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->Przychod), Zl(1200));
  EXPECT_EQ(Wartosc(s->Dochod), Zl(1200));
  s->PrzychodInneZrodlaKraj->SetEmpty(true);
  f.Przelicz();
  // Clearing the domestic box has to clear what was derived from it; a 0 left behind would read as
  // revenue that was declared.
  EXPECT_TRUE(s->Przychod->Empty());
  EXPECT_TRUE(s->Dochod->Empty());
  // An advance without revenue.
  s->ZaliczkaPobranaPrzezPlatnika->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(s->PrzychodInneZrodlaKraj, errLow), QStringList{QStringLiteral("Nie podano kwoty przychodu.")});
  // In the extended scope the total is the user's.
  pit->Zakres->Rozszerzony->SetValue(true);
  f.Przelicz();
  s->Przychod->SetValue(Zl(700));
  f.Przelicz();
  // The domestic box is still empty, but the income now follows the typed total and the domestic
  // box is no longer asked for.
  EXPECT_EQ(Wartosc(s->Dochod), Zl(700));
  EXPECT_TRUE(MessagesOf(s->PrzychodInneZrodlaKraj).isEmpty());
}

TEST(PIT11, IncomeOfTheSimpleSections) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  // The three sections are each left incomplete in a different way: revenue without an advance, an
  // advance without revenue, and costs above the revenue.
  pit->NalSpoldzielnia->Przychod->SetValue(Zl(300));
  pit->SwZFunduszow->ZaliczkaPobranaPrzezPlatnika->SetValue(Zl(5));
  pit->UmowaAktywiz->Przychod->SetValue(Zl(1000));
  pit->UmowaAktywiz->KosztyUzyskaniaPrzychodu->SetValue(Zl(1500));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pit->NalSpoldzielnia->Dochod), Zl(300));
  // A section without data has an empty income, in contrast to the 0 below, which is the result of
  // a calculation.
  EXPECT_TRUE(pit->NalAreszt->Dochod->Empty());
  // 1000 - 1500 is negative, so the income is 0.
  EXPECT_EQ(Wartosc(pit->UmowaAktywiz->Dochod), Zl(0));
  const QString zaliczka = QString::fromUtf8(
      "Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie pobrał zaliczki, wpisz 0.");
  EXPECT_EQ(MessagesOf(pit->NalSpoldzielnia->ZaliczkaPobranaPrzezPlatnika, errLow), QStringList{zaliczka});
  EXPECT_EQ(MessagesOf(pit->SwZFunduszow->Przychod, errLow), QStringList{QStringLiteral("Nie podano kwoty przychodu.")});
  EXPECT_EQ(MessagesOf(pit->UmowaAktywiz->ZaliczkaPobranaPrzezPlatnika, errLow), QStringList{zaliczka});
  pit->UmowaAktywiz->KosztyUzyskaniaPrzychodu->SetValue(Zl(400));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pit->UmowaAktywiz->Dochod), Zl(600));
}

TEST(PIT11, ForeignContributionsAboveTheTotal) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  // In the domestic scope foreign contributions are reported for being there at all, so the
  // comparison with the total is tested in the extended one.
  pit->Zakres->Rozszerzony->SetValue(true);
  pit->SkladkaZUS->SetValue(Zl(400));
  pit->ZagrSkladkaZUS->SetValue(Zl(500));
  pit->SkladkaZdrowotna->SetValue(Zl(100));
  // Equal to its total, which is allowed; only the 500 against 400 above is too much.
  pit->ZagrSkladkaZdrowotna->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(pit->ZagrSkladkaZUS, errMid),
            QStringList{QString::fromUtf8("Zagraniczne składki na ubezpieczenia społeczne przekraczają składki na "
                                          "ubezpieczenia społeczne z poz. %1.")
                            .arg(pit->SkladkaZUS->NumerPola())});
  EXPECT_TRUE(MessagesOf(pit->ZagrSkladkaZdrowotna).isEmpty());
}

TEST(PIT11, ForeignDataInTheDomesticScope) {
  PIT11Fixture f;
  // These messages warn about data the settlement will not carry over, so they have to show up
  // outside the check-all mode too.
  f.set->SetCheckAllErrors(false);
  TPIT11* pit = f.Nowy();
  pit->EmeryturaRentaZagr->DochodZwolnionyOdPodatku->SetValue(Zl(1));
  pit->EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika->SetValue(Zl(2));
  pit->ZagrSkladkaZdrowotna->SetValue(Zl(3));
  // Equal to the foreign part, so that the message about exceeding the total stays out of the way.
  pit->SkladkaZdrowotna->SetValue(Zl(3));
  f.Przelicz();
  // The exempt income has its own message, separate from the one shared by revenue, income and
  // advance.
  EXPECT_EQ(MessagesOf(pit->EmeryturaRentaZagr->DochodZwolnionyOdPodatku, errHigh).size(), 1);
  EXPECT_TRUE(MessagesOf(pit->EmeryturaRentaZagr->Przychod, errHigh).isEmpty());
  // Revenue and income are empty at this point, so the advance is the first filled box and carries
  // the shared message.
  EXPECT_EQ(MessagesOf(pit->EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika, errHigh),
            QStringList{QString::fromUtf8("Utworzona wersja formularza PIT-11 nie obsługuje przychodów z tytułu emerytur - "
                                          "rent zagranicznych. Dane dotyczące tych przychodów należy wykazać samodzielnie "
                                          "bezpośrednio w składanym rozliczeniu rocznym.")});
  EXPECT_EQ(MessagesOf(pit->ZagrSkladkaZdrowotna, errHigh).size(), 1);
  // The first filled of revenue, income and advance gets it.
  pit->EmeryturaRentaZagr->Przychod->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(pit->EmeryturaRentaZagr->Przychod, errHigh).size(), 1);
  EXPECT_TRUE(MessagesOf(pit->EmeryturaRentaZagr->ZaliczkaPobranaPrzezPlatnika, errHigh).isEmpty());

  // The amounts stay as they are; the change of scope alone has to remove the messages.
  pit->Zakres->Rozszerzony->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(pit->EmeryturaRentaZagr->DochodZwolnionyOdPodatku, errHigh).isEmpty());
  EXPECT_TRUE(MessagesOf(pit->EmeryturaRentaZagr->Przychod, errHigh).isEmpty());
  EXPECT_TRUE(MessagesOf(pit->ZagrSkladkaZdrowotna, errHigh).isEmpty());
}

// --- the PIT-R link --------------------------------------------------------------------------

TEST(PIT11, Box76FollowsThePITRList) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TInformODolaczeniuPITR* p76 = pit->InformODolaczeniuPITR;
  f.Przelicz();
  // With an empty PIT-R list the box answers "Nie" without the user's help.
  EXPECT_TRUE(p76->Nie->GetValue());
  pit->PityR->AddItem();
  f.Przelicz();
  EXPECT_TRUE(p76->Tak->GetValue());
  // The flag in CzynSpol is read from the same list, so it has to change together with box 76.
  EXPECT_TRUE(pit->CzynSpol->CzynSpolPITRIstnieje->Value());
  ASSERT_TRUE(pit->PityR->RemoveItem(0));
  f.Przelicz();
  EXPECT_TRUE(p76->Nie->GetValue());
  EXPECT_FALSE(pit->CzynSpol->CzynSpolPITRIstnieje->Value());

  // The user's "Tak" without a PIT-R.
  p76->Tak->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(p76->Tak->GetValue());
  EXPECT_EQ(MessagesOf(p76, errMid),
            QStringList{QString::fromUtf8("Zaznaczono \"tak\" w poz. %1 a faktycznie nie dołączono załącznika PIT-R.")
                            .arg(p76->NumerPola())});
}

TEST(PIT11, PayerDescriptionStaysEqualWithTheFirstPITR) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  pit->NazwaOpisPlatnika->SetValue(QStringLiteral("Fundacja A"));
  auto* pitr = dynamic_cast<TPITR*>(pit->PityR->AddItem());
  auto* drugi = dynamic_cast<TPITR*>(pit->PityR->AddItem());
  f.Przelicz();
  EXPECT_EQ(pitr->NazwaOpisPlatnika->Value(), QStringLiteral("Fundacja A"));
  // The copied text is not marked as a result field: the description can be edited on either form,
  // as the next steps do.
  EXPECT_FALSE(pitr->NazwaOpisPlatnika->IsResultField());
  // The link joins the PIT-11 with its first PIT-R; further ones are left alone.
  EXPECT_TRUE(drugi->NazwaOpisPlatnika->Empty());

  // The link works in both directions and the last edit wins. If the PIT-11 had priority,
  // "Fundacja A" would come back here.
  pitr->NazwaOpisPlatnika->SetValue(QStringLiteral("Fundacja B"));
  f.Przelicz();
  EXPECT_EQ(pit->NazwaOpisPlatnika->Value(), QStringLiteral("Fundacja B"));

  pit->NazwaOpisPlatnika->SetValue(QStringLiteral("Fundacja C"));
  f.Przelicz();
  // Editing the PIT-11 again after the PIT-R shows that the direction is not fixed by the previous
  // edit.
  EXPECT_EQ(pitr->NazwaOpisPlatnika->Value(), QStringLiteral("Fundacja C"));
}

// --- tree copy -------------------------------------------------------------------------------

using koltar::testing::PorownajPola;

TEST(PIT11, TreeCopyKeepsThePITRFormsOfAPIT11) {
  PIT11Fixture zrodlo;
  TPIT11* a = zrodlo.Nowy();
  TPIT11* b = zrodlo.Nowy();
  // The first form has no PIT-R and the second has one, so the copy is tested with both shapes in
  // one set.
  a->SPKraj->PrzychodSP->SetValue(Zl(50000));
  a->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
  b->NazwaOpisPlatnika->SetValue(QStringLiteral("Gmina"));
  auto* pitr = dynamic_cast<TPITR*>(b->PityR->AddItem());
  pitr->Miesiac(4)->KwWyplaconaKraj->SetValue(Zl(3000));
  // The exempt part is taken off the paid amount: 3000 - 500 = 2500, the revenue expected in box
  // 53.
  pitr->Miesiac(4)->KwWolnaArt21Ust1Pkt17Kraj->SetValue(Zl(500));
  b->CzynSpol->RodzajCzynnSpol->Art13Pkt5->SetValue(true);
  b->CzynSpol->KosztyCzynnSpolKraj->SetValue(Zl(100));
  zrodlo.Przelicz();
  ASSERT_EQ(Wartosc(b->CzynSpol->PrzychodCzynnSpolKraj), Zl(2500));

  TXmlDocument doc;
  TXmlElement root = zrodlo.set->SaveToNode(&doc, TXmlElement(), true);
  ASSERT_TRUE(root);
  // The document goes through its text form and is parsed again, so what cannot be written to
  // bytes and read back would show up here.
  TXmlDocument zapisany = TXmlDocument::Parse(doc.ToBytes());
  ASSERT_TRUE(zapisany.IsValid());

  PIT11Fixture cel;
  cel.set->LoadFromNode(zapisany.DocumentElement(), 0);
  ASSERT_EQ(cel.set->GetCountWithoutCalcInvok(), 2);
  // The forms come back in the order they were added, so index 1 is the one with the PIT-R.
  auto* kopia = dynamic_cast<TPIT11*>(cel.set->GetItem(1));
  ASSERT_NE(kopia, nullptr);
  cel.Przelicz();
  // Tested after the recalculation and before the amounts: without the restored PIT-R the
  // calculation would have emptied box 53.
  ASSERT_EQ(kopia->PityR->Count(), 1);
  EXPECT_EQ(Wartosc(kopia->CzynSpol->PrzychodCzynnSpolKraj), Zl(2500));
  // 2500 of revenue less the 100 of costs typed on the source form.
  EXPECT_EQ(Wartosc(kopia->CzynSpol->Dochod), Zl(2400));
  for (int i = 0; i < 2; ++i) {
    // Forms are compared pairwise by position; the index is printed to tell which of them differs.
    EXPECT_GT(PorownajPola(zrodlo.set->GetItem(i), cel.set->GetItem(i)), 5) << i;
  }
}

}  // namespace

// A second PIT-11 is given the row chosen on the first through
// synchronisation while it is being built, before its cost choice exists
// (this used to stop the program).
TEST(PIT11, ANewFormTakesTheSynchronisedRowWhileItIsBuilt) {
  PIT11Fixture f;
  TPIT11* pierwszy = f.Nowy();
  pierwszy->SP->RodzajStosKosztSP->Faktyczne->SetValue(true);
  // The lower rows are chosen because the row rule by itself would pick the upper ones, so the
  // value on the second form can only have come from the first.
  pierwszy->SP->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->SetValue(true);
  f.Przelicz();
  // The row reaches the new form inside this call, before its cost choice exists, so the call has
  // to return at all for the test to go on.
  TPIT11* drugi = f.Nowy();
  ASSERT_NE(drugi, nullptr);
  f.Przelicz();
  // Recalculating must not let the row rule of the new form replace the row it was given.
  EXPECT_EQ(drugi->SP->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->GetValue(),
            pierwszy->SP->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->GetValue());
}

// The person's cost choice made on a PIT-11 survives the user's adding
// another PIT-11: the new form's own default does not overwrite it, and the
// new form takes the person's choice.
TEST(PIT11, AddingAPIT11KeepsThePersonsCostChoice) {
  PIT11Fixture f;
  TPIT11* pierwszy = f.Nowy();
  // Actual costs are chosen because they differ from the default of a new form; with 50% an
  // overwritten choice would go unnoticed.
  pierwszy->SP->RodzajStosKosztSP->Faktyczne->SetValue(true);
  pierwszy->PrAutor->RodzajStosKosztPrAutor->Faktyczne->SetValue(true);
  f.Przelicz();
  TPIT11* drugi = f.Nowy();
  ASSERT_NE(drugi, nullptr);
  // The choices are synchronised in both directions, so a default set on the new form could reach
  // the first one during this step.
  f.Przelicz();
  // Both forms are tested: the first must keep its choice and the second must have taken it over,
  // in each of the two sections.
  for (TPIT11* p : {pierwszy, drugi}) {
    EXPECT_TRUE(p->SP->RodzajStosKosztSP->Faktyczne->GetValue()) << (p == pierwszy ? "first" : "second");
    EXPECT_TRUE(p->PrAutor->RodzajStosKosztPrAutor->Faktyczne->GetValue()) << (p == pierwszy ? "first" : "second");
  }
}

}  // namespace PIT11_test
