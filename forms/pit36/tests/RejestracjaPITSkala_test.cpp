// The production registration of the tax-scale return: a set that knows the
// return only through RejestrujPITSkala creates it by name and reads a saved
// settlement with a filled PIT-37 back box for box.

#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/tests/Road_Fixture.h"
#include "testing/NodeTesting.h"

#include "engine/TPoleFormularza.h"

#include <gtest/gtest.h>

#include <functional>

namespace RejestracjaPITSkala_test {

using namespace road_test;

namespace {

using koltar::testing::PorownajPola;

// Looks the class up by name before and after registration: the null result first shows that a
// fresh set does not know the return, so the later hit comes from RejestrujPITSkala.
TEST(RejestracjaPITSkala, TheSetCreatesTheReturnByName) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  EXPECT_TRUE(set->FormularzClassByName(QStringLiteral("TPITSkala")).IsNull());
  RejestrujPITSkala(set.get());
  const TFormularzClass klasa = set->FormularzClassByName(QStringLiteral("TPITSkala"));
  ASSERT_FALSE(klasa.IsNull());
  EXPECT_NE(dynamic_cast<TPITSkala*>(set->AddForm(klasa, kdPod)), nullptr);
}

// Runs once for a single taxpayer and once for a joint settlement, where the second column is
// filled too.
TEST(RejestracjaPITSkala, ASavedPIT37ReloadsBoxForBox) {
  for (TEnumRodzajRozliczenia rodzaj : {rroPodatnika, rroMalzonkowRazem}) {
    SCOPED_TRACE(static_cast<int>(rodzaj));
    RoadFixture zrodlo(rodzaj);
    zrodlo.Rodzaj(true);
    Osoba o;
    o.przychod = Zl(60000);
    o.koszty = Zl(3000);
    o.zaliczka = Zl(8000);
    o.skladkaZUS = Zl(8665);
    o.zdrowotna = Zl(1000, 50);
    zrodlo.Wypelnij(1, o);
    // The same Osoba is reused, so the advance of 8000 and the health contribution of 1000,50
    // carry over to column 2; clearing skladkaZUS makes Wypelnij leave that box alone.
    if (rodzaj == rroMalzonkowRazem) {
      o.przychod = Zl(31335, 75);
      o.koszty = Zl(1000);
      o.wieleSP = true;
      o.dojazd = true;
      o.skladkaZUS = std::nullopt;
      zrodlo.Wypelnij(2, o);
    }
    zrodlo.Przelicz();
    // Without a positive tax the comparisons below could pass on empty or zero results.
    ASSERT_TRUE(zrodlo.Podatek()->PIT36PIT37_Podatek->Value() > Currency());

    TXmlDocument doc;
    TXmlElement root = zrodlo.set->SaveToNode(&doc, TXmlElement(), true);
    ASSERT_TRUE(root);
    // Going through bytes makes the load read serialized text, not the tree still in memory.
    TXmlDocument zapisany = TXmlDocument::Parse(doc.ToBytes());
    ASSERT_TRUE(zapisany.IsValid());

    auto cel = TZestawFormularzy::Create(rodzaj);
    RejestrujPITSkala(cel.get());
    cel->LoadFromNode(zapisany.DocumentElement(), 0);
    ASSERT_EQ(cel->GetCountWithoutCalcInvok(), 1);
    auto* wczytany = dynamic_cast<TPITSkala*>(cel->GetItem(0));
    ASSERT_NE(wczytany, nullptr);
    // The same two-level loop as RoadFixture::Przelicz, written out because this set has no
    // fixture: the outer loop drains the set, the inner one each form it returns.
    while (TFormNode* n = cel->GetNextModifedObject()) {
      if (n != cel.get()) {
        while (n->GetNextModifedObject()) {
        }
      }
    }
    EXPECT_TRUE(wczytany->JestPIT37());
    // The lower bound keeps a comparison of almost no boxes from passing.
    EXPECT_GT(PorownajPola(zrodlo.skala, wczytany), 30);

    // The loaded return keeps computing: a new revenue moves the tax.
    TDochodyStosunekPracy* sp = wczytany->DochodyStosunekPracy->GetDochody(1);
    sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(61000));
    // The source gets the same change from 60000 to 61000, so its recomputed results serve as the
    // expected values.
    zrodlo.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(61000));
    while (TFormNode* n = cel->GetNextModifedObject()) {
      if (n != cel.get()) {
        while (n->GetNextModifedObject()) {
        }
      }
    }
    zrodlo.Przelicz();
    EXPECT_EQ(Wartosc(wczytany->ObliczeniePodatku->PIT36PIT37_Podatek), Wartosc(zrodlo.Podatek()->PIT36PIT37_Podatek));
    EXPECT_EQ(Wartosc(wczytany->ObliczenieZobowiazaniaPodatkowego->PIT37_KwotaDoZaplaty),
              Wartosc(zrodlo.Zob()->PIT37_KwotaDoZaplaty));
    PorownajPola(zrodlo.skala, wczytany);
  }
}

}  // namespace

}  // namespace RejestracjaPITSkala_test
