/*
 * Checks how the pension advance of a PIT-36/PIT-37 return is gathered from the PIT-40A/PIT-11A
 * forms in the same set, and which hints appear when revenue or advance is given alone. Dodaj()
 * puts a form in the set and strikes out one of its two titles, which decides the component its
 * advance joins. The tests then invalidate the pension branch, recalculate, and read the advance
 * box both as a total and, through Skladniki(), as separate components.
 */
#include "forms/pit36/tests/Income_Fixture.h"

#include "engine/FieldVariant.h"
#include "engine/TKwota2.h"
#include "engine/TSumator.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "taxyear/Tq2017_FormularzKogoData.h"

#include <gtest/gtest.h>

namespace Income_Emerytura_test {

using namespace income_test;


namespace {

// A form used as PIT-40A (PIT-11A struck out) or as PIT-11A. As PIT-40A the
// tax due equals the advances, so that box 50 is the advance.
TPIT40A11A* Dodaj(IncomeFixture& f, TKogoDane kto, bool jakoPIT40A, std::optional<Currency> zaliczka) {
  auto* form = static_cast<TPIT40A11A*>(f.set->AddForm(FormularzClass<TPIT40A11A>(), kto));
  (jakoPIT40A ? static_cast<TPFLogiczne*>(form->SkresleniePIT11A) : form->SkresleniePIT40A)->SetValue(true);
  // With no amount the form still joins the set with its title struck out, which gives the tests a
  // valid but empty form.
  if (zaliczka) {
    form->ZaliczkaEmerytKraj->SetValue(*zaliczka);
    if (jakoPIT40A) form->PodatekNalezny->SetValue(*zaliczka);
  }
  return form;
}

// The flag obliczony separates components gathered from forms from an amount typed by the user.
// The defaulted comparison lets whole vectors be compared in one check.
struct Skladnik {
  QString opis;
  Currency kwota;
  bool obliczony;
  bool operator==(const Skladnik&) const = default;
};

// Keeps the order of the box's own list, so the expected vectors fix the order of the components
// as well as their amounts.
std::vector<Skladnik> Skladniki(TPoleFormularza* pole) {
  std::vector<Skladnik> s;
  for (int i = 0; i < pole->Sumator()->Count(); ++i) {
    TSumatorItem* it = pole->Sumator()->GetItem(i);
    Currency c;
    VariantToCurrency(QVariant(it->Value()), c);
    s.push_back({it->Description(), c, it->Calculated()});
  }
  return s;
}

class EmeryturaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A throwaway fixture looks for the field that holds the kind of return; a skip in SetUp()
    // also keeps the test body from running.
    if (!IncomeFixture().Ma("PITSkala_CzymJestem")) GTEST_SKIP() << "the return has no kind yet";
  }
};

// Advances are summed per kind, not per form: 100 + 50 = 150 for PIT-11A and 30 for PIT-40A, 180
// together. PIT-40A comes first although its forms were added last.
TEST_F(EmeryturaTest, AdvanceGathersThePIT40AAndPIT11AForms) {
  IncomeFixture f;
  Dodaj(f, kdPod, false, Zl(100));
  Dodaj(f, kdPod, false, Zl(50));
  Dodaj(f, kdPod, true, Zl(30));
  Dodaj(f, kdPod, true, std::nullopt);  // empty: adds nothing
  // Comes after the last form is added and before Przelicz(), as in the other gathering tests.
  f.skala->DochodyEmerytura->InvalidateBranch();
  f.Przelicz();
  TPIT36PIT37_ZalEmer* zal = f.skala->DochodyEmerytura->GetDochody(1)->PIT36PIT37_ZalEmer;
  const std::vector<Skladnik> expected{{QStringLiteral("Dane z PIT-40A"), Zl(30), true},
                                       {QStringLiteral("Dane z PIT-11A"), Zl(150), true}};
  EXPECT_EQ(Skladniki(zal), expected);
  EXPECT_EQ(Wartosc(zal), Zl(180));
  EXPECT_EQ(zal->Caption(), DochodyEmeryturaCaption() +
                                QString::fromUtf8("\r\nNależna zaliczka, w tym zaliczka pobrana przez płatnika"));
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemZal), Zl(180));
}

TEST_F(EmeryturaTest, FormsWithBothOrNeitherStrikeOutAreIgnoredAndAUsersValueStays) {
  IncomeFixture f;
  TPIT36PIT37_ZalEmer* zal = f.skala->DochodyEmerytura->GetDochody(1)->PIT36PIT37_ZalEmer;
  // Typed before any form exists, this amount must survive the gathering as a component with no
  // description, not marked as calculated: 20 + 5 = 25.
  zal->SetValue(Zl(20));
  f.Przelicz();
  TPIT40A11A* oba = Dodaj(f, kdPod, true, Zl(30));
  oba->SkresleniePIT11A->SetCalcLockByUser(true);  // both stay struck
  oba->SkresleniePIT40A->SetValue(true);
  // Neither title is struck out here, so the 40 belongs to no kind and must not show up, just like
  // the 30 of the form with both struck.
  TPIT40A11A* zaden = static_cast<TPIT40A11A*>(f.set->AddForm(FormularzClass<TPIT40A11A>(), kdPod));
  zaden->ZaliczkaEmerytKraj->SetValue(Zl(40));
  Dodaj(f, kdPod, false, Zl(5));
  f.skala->DochodyEmerytura->InvalidateBranch();
  f.Przelicz();
  const std::vector<Skladnik> expected{{QString(), Zl(20), false}, {QStringLiteral("Dane z PIT-11A"), Zl(5), true}};
  EXPECT_EQ(Skladniki(zal), expected);
  EXPECT_EQ(Wartosc(zal), Zl(25));
}

// The same spouse's form is tried under both settlements: 70 reaches column 2 only when the
// spouses settle jointly, and column 1 stays empty either way.
TEST_F(EmeryturaTest, SpouseColumnGathersOnlyInAJointSettlement) {
  for (TEnumRodzajRozliczenia rodzaj : {rroMalzonkowOsobno, rroMalzonkowRazem}) {
    IncomeFixture f(rodzaj);
    Dodaj(f, kdMal, false, Zl(70));
    f.skala->DochodyEmerytura->InvalidateBranch();
    f.Przelicz();
    TPIT36PIT37_ZalEmer* zal = f.skala->DochodyEmerytura->GetDochody(2)->PIT36PIT37_ZalEmer;
    if (rodzaj == rroMalzonkowRazem) {
      EXPECT_EQ(Wartosc(zal), Zl(70));
    } else {
      EXPECT_TRUE(zal->Empty());
    }
    EXPECT_TRUE(f.skala->DochodyEmerytura->GetDochody(1)->PIT36PIT37_ZalEmer->Empty());
  }
}

TEST(Emerytura, RevenueWithoutAdvanceAndAdvanceWithoutRevenue) {
  IncomeFixture f;
  f.set->SetCheckAllErrors(true);
  TPIT36PIT37_Emer* e = f.skala->DochodyEmerytura->GetDochody(1);
  e->PIT36PIT37_PrzychEmer->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(e->PIT36PIT37_ZalEmer, errLow),
            QStringList{QString::fromUtf8("Podano przychód, a nie podano kwoty należnej zaliczki. Jeśli należnej "
                                          "zaliczki nie było, wpisz 0.")});
  // Clearing the revenue before entering the advance turns the case round, so that only the
  // opposite hint can apply.
  e->PIT36PIT37_PrzychEmer->SetEmpty(true);
  e->PIT36PIT37_ZalEmer->SetValue(Zl(10));
  f.Przelicz();
  // An advance alone must not produce an income, not even 0.
  EXPECT_TRUE(e->PIT36PIT37_DochodEmer->Empty());
  EXPECT_EQ(Komunikaty(e->PIT36PIT37_PrzychEmer, errLow),
            QStringList{QString::fromUtf8("Podano kwotę należnej zaliczki, a nie podano kwoty przychodu. Jeśli "
                                          "przychodu nie było, wpisz 0,00.")});
}

}  // namespace

}  // namespace Income_Emerytura_test
