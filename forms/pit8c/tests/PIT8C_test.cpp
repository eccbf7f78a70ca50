// PIT-8C: the art. 20 rows and their total, the scholarship, the capital
// totals with income and loss, the art. 19 box 49b by the choice of 49a, and
// the checks of each part.

#include "forms/pit8c/RejestracjaPIT8C.h"
#include "forms/pit8c/TPIT8C.h"
#include "taxyear/Tq2017_Limity.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace PIT8C_test {

using namespace koltar::testing;

namespace {

// Drives one PIT-8C inside a form set: each test types amounts into the leaf boxes, recalculates
// the set, then reads the computed boxes and the messages hung on them. The form object, found by
// its registered name in SetUp, is shared by the plain tests and by the two parameterised suites
// derived from this class. An untyped box and a typed zero are different states here, so expected
// amounts are optional values and "empty" is checked apart from 0. A recalculation has to come
// between typing and reading.
class PIT8CTest : public ::testing::Test {
 protected:
  // Registration comes first because the next step looks the class up by name. A fatal assertion
  // in SetUp keeps gtest from running the test body, so the tests use pit without checking it
  // again.
  void SetUp() override {
    RejestrujPIT8C(set.get());
    pit = static_cast<TPIT8C*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT8C")), kdPod));
    ASSERT_NE(pit, nullptr);
  }
  // The tests call this after a batch of SetValue calls and before they read totals or messages.
  void Przelicz() { Drain(set.get()); }

  // gtest builds a new fixture object for each test, so amounts and settings changed on this set
  // do not reach another test.
  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPIT8C* pit = nullptr;
};

// Paths are plain strings, so renaming a member would still compile for a reader that looks it up
// by path; comparing the found pointer with the real member catches that here. The last line adds
// a second PIT-8C for the same person, which the set has to accept.
TEST_F(PIT8CTest, TheFormAndTheMemberPathsItsReadersUse) {
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-8C"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("8"));
  EXPECT_EQ(pit->FindMember(QStringLiteral("PIT8C_Stypendium.PIT8C_StypendiumZalPobranaPrzezPlatnika")),
            pit->PIT8C_Stypendium->PIT8C_StypendiumZalPobranaPrzezPlatnika);
  EXPECT_EQ(pit->FindMember(QStringLiteral("PIT8C_RazemPrzychodArt20Ust1")), pit->PIT8C_RazemPrzychodArt20Ust1);
  EXPECT_NE(pit->FindMember(QStringLiteral("PIT8C_InformPrzychodPapierWartoscAOpodatk.PodlegaOpodatkCzesc")), nullptr);
  EXPECT_NE(set->AddForm(FormularzClass<TPIT8C>(), kdPod), nullptr);
}

// Row 1 gets a kind without an amount, rows 2 and 3 amounts without a kind. The total is 100 +
// 20.50 = 120.50, so a row counts even when its kind is blank.
TEST_F(PIT8CTest, Art20RowsSumAndAKindWithoutAmountIsReported) {
  auto& w = pit->PIT8C_InforPrzychodArt20Ust1;
  Przelicz();
  // With no amounts in the rows the total is empty, not 0.
  EXPECT_TRUE(pit->PIT8C_RazemPrzychodArt20Ust1->Empty());
  w[0]->PIT8C_RodzajPrzychod->SetValue(QStringLiteral("nagroda"));
  w[1]->PIT8C_KwPrzychodArt20Ust1->SetValue(Zl(100));
  w[2]->PIT8C_KwPrzychodArt20Ust1->SetValue(Zl(20, 50));
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT8C_RazemPrzychodArt20Ust1), Zl(120, 50));
  // The message hangs on the blank amount box, while its text carries the number of the kind box
  // that was filled.
  EXPECT_EQ(MessagesOf(w[0]->PIT8C_KwPrzychodArt20Ust1, errLow),
            QStringList{QString::fromUtf8("Nie podano kwoty przychodu pomimo podania rodzaju przychodu w poz. %1.")
                            .arg(w[0]->PIT8C_RodzajPrzychod->NumerPola())});
  // The check runs without CheckAllErrors too.
  set->SetCheckAllErrors(false);
  Przelicz();
  EXPECT_EQ(MessagesOf(w[0]->PIT8C_KwPrzychodArt20Ust1, errLow).size(), 1);
}

// One row of the table: three typed inputs, the expected box 33, then the expected messages. A
// nullopt input leaves its box untouched, and a nullopt result means an empty box. The rows are
// filled by position and the flags default to false, so a new field in the middle would shift the
// existing rows.
struct Stypendium {
  std::optional<Currency> wyplacona, wolna, zaliczka;
  std::optional<Currency> poOdliczeniu;
  bool przekracza = false;  // the free amount exceeds the paid one
  bool brakWyplaconej = false;
  bool brakWolnej = false;
  bool brakZaliczki = false;
  bool ponadLimit = false;  // the free amount exceeds the annual limit of the table
};

class PIT8CStypendium : public PIT8CTest, public ::testing::WithParamInterface<Stypendium> {};

// Message counts are compared exactly, so a message that appears where its flag is false fails the
// test as well.
TEST_P(PIT8CStypendium, AfterTheFreeAmountAndTheChecks) {
  const Stypendium& p = GetParam();
  TPIT8C_Stypendium* s = pit->PIT8C_Stypendium;
  if (p.wyplacona) s->PIT8C_WyplaconaKwStypendium->SetValue(*p.wyplacona);
  if (p.wolna) s->PIT8C_KwWolnaStypendium->SetValue(*p.wolna);
  if (p.zaliczka) s->PIT8C_StypendiumZalPobranaPrzezPlatnika->SetValue(*p.zaliczka);
  Przelicz();
  EXPECT_EQ(Wartosc(s->PIT8C_KwStypendiumPoOdliczKwWolnej), p.poOdliczeniu);
  // The list is compared as a whole, so the order matters: the message about exceeding the paid
  // amount comes before the one about the annual limit. With neither flag set, an empty list is
  // expected.
  QStringList wysokie;
  if (p.przekracza) {
    wysokie << QString::fromUtf8("Kwot wolna na podstawie art. 21 ust. 1 pkt 40b ustawy nie może przekroczyć wypłaconej "
                                 "kwoty stypendium z poz. %1.")
                   .arg(s->PIT8C_WyplaconaKwStypendium->NumerPola());
  }
  if (p.ponadLimit) {
    wysokie << QString::fromUtf8("Kwota wolna na podstawie art. 21 ust. 1 pkt 40b ustawy przekracza roczny limit "
                                 "zwolnienia w wysokości %1 zł.")
                   .arg(LimitPodatkowyJakoTekst(lpLimitRocznyStypendDlaUczniowIStudent, 2017));
  }
  EXPECT_EQ(MessagesOf(s->PIT8C_KwWolnaStypendium, errHigh), wysokie);
  EXPECT_EQ(MessagesOf(s->PIT8C_WyplaconaKwStypendium, errLow).size(), p.brakWyplaconej ? 1 : 0);
  EXPECT_EQ(MessagesOf(s->PIT8C_KwWolnaStypendium, errLow).size(), p.brakWolnej ? 1 : 0);
  EXPECT_EQ(MessagesOf(s->PIT8C_StypendiumZalPobranaPrzezPlatnika, errLow).size(), p.brakZaliczki ? 1 : 0);
}

// 5000 - 3000 gives 2000, while 3000 - 3500 gives 0 and a message instead of a negative amount. A
// free amount of 100 with nothing paid also gives 0; 5000 paid with no free amount stays 5000,
// each with its own message. The typed zero advance in the first rows counts as given, whereas the
// last row leaves it blank and expects a message. The all-blank row expects neither a result nor
// messages.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PIT8CStypendium,
    ::testing::Values(Stypendium{Zl(5000), Zl(3000), Zl(0), Zl(2000)},
                      Stypendium{Zl(3000), Zl(3500), Zl(0), Zl(0), true},
                      Stypendium{Zl(3000), Zl(3000), Zl(0), Zl(0)},
                      // The limit as the tax year's table gives it for 2017.
                      Stypendium{Zl(9000), Zl(8000), Zl(0), Zl(1000), false, false, false, false,
                                 LimitPodatkowyAsCurrency(lpLimitRocznyStypendDlaUczniowIStudent, 2017) < Zl(8000)},
                      Stypendium{std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      Stypendium{std::nullopt, Zl(100), Zl(10), Zl(0), false, true},
                      Stypendium{Zl(5000), std::nullopt, Zl(10), Zl(5000), false, false, true},
                      Stypendium{Zl(5000), Zl(1000), std::nullopt, Zl(4000), false, false, false, true}));

// The three inputs go into one capital section; the other five fields are the expected form
// totals, nullopt standing for an empty box.
struct Kapital {
  std::optional<Currency> przychod, kosztPlatnika, kosztWlasny;
  std::optional<Currency> razemPrzychod, razemKoszt, razemWlasny, dochod, strata;
};

class PIT8CKapital : public PIT8CTest, public ::testing::WithParamInterface<Kapital> {};

// Only the first section is filled, so the form totals equal its amounts.
TEST_P(PIT8CKapital, TotalsIncomeAndLossWithoutTheOwnCosts) {
  const Kapital& p = GetParam();
  TPIT8C_ZbyciePapierWartosc* s = pit->PIT8C_ZbyciePapierWartosc;
  if (p.przychod) s->PIT8C_PrzychodZbyciePapierWartosc->SetValue(*p.przychod);
  if (p.kosztPlatnika) s->PIT8C_KosztUzyskPrzychZbyciePapierWartosc->SetValue(*p.kosztPlatnika);
  if (p.kosztWlasny) s->PIT8C_InnyKosztUzyskPrzychZbyciePapierWartosc->SetValue(*p.kosztWlasny);
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT8C_PrzychodRazemArt30bUst2), p.razemPrzychod);
  EXPECT_EQ(Wartosc(pit->PIT8C_KosztUzyskPrzychRazemArt30bUst2), p.razemKoszt);
  EXPECT_EQ(Wartosc(pit->PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2), p.razemWlasny);
  EXPECT_EQ(Wartosc(pit->PIT8C_DochodRazemArt30bUst2), p.dochod);
  EXPECT_EQ(Wartosc(pit->PIT8C_StrataRazemArt30bUst2), p.strata);
  // Either kind of cost without revenue calls for the message; an untouched section must stay
  // silent.
  const bool brakPrzychodu = !p.przychod && (p.kosztPlatnika || p.kosztWlasny);
  EXPECT_EQ(MessagesOf(s->PIT8C_PrzychodZbyciePapierWartosc, errLow),
            brakPrzychodu ? QStringList{QStringLiteral("Nie podano kwoty przychodu.")} : QStringList());
}

const std::optional<Currency> kBrak;

// The first row shows that own costs are only totalled: 10000 - 8000 = 2000, not 1500. Equal
// revenue and costs give 0 in both income and loss, whereas 3000 against 4500 leaves income empty
// and puts 1500 in loss. Own costs alone produce neither, but payer's costs of 100 alone are a
// loss of 100.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PIT8CKapital,
    ::testing::Values(Kapital{Zl(10000), Zl(8000), Zl(500), Zl(10000), Zl(8000), Zl(500), Zl(2000), kBrak},
                      Kapital{kBrak, kBrak, kBrak, kBrak, kBrak, kBrak, kBrak, kBrak},
                      Kapital{Zl(3000), Zl(3000), kBrak, Zl(3000), Zl(3000), kBrak, Zl(0), Zl(0)},
                      Kapital{Zl(3000), Zl(4500), kBrak, Zl(3000), Zl(4500), kBrak, kBrak, Zl(1500)},
                      Kapital{kBrak, kBrak, Zl(200), kBrak, kBrak, Zl(200), kBrak, kBrak},
                      Kapital{kBrak, Zl(100), kBrak, kBrak, Zl(100), kBrak, kBrak, Zl(100)}));

// The amounts differ by powers of ten, so a box added to the wrong total would show: 5 x 1000 =
// 5000, 5 x 100 = 500, 5 x 10 = 50. Income is 5000 - 500 = 4500, again without the 50.
TEST_F(PIT8CTest, CapitalTotalsSumAllFiveSections) {
  Currency przychod;
  for (TPIT8C_SekcjaKapitalowa* s : pit->SekcjeKapitalowe()) {
    przychod += Zl(1000);
    s->Przychod()->SetValue(Zl(1000));
    s->KosztPlatnika()->SetValue(Zl(100));
    s->KosztWlasny()->SetValue(Zl(10));
  }
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT8C_PrzychodRazemArt30bUst2), Zl(5000));
  EXPECT_EQ(Wartosc(pit->PIT8C_KosztUzyskPrzychRazemArt30bUst2), Zl(500));
  EXPECT_EQ(Wartosc(pit->PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2), Zl(50));
  EXPECT_EQ(Wartosc(pit->PIT8C_DochodRazemArt30bUst2), Zl(4500));
}

// Walks one form through the states of box 49a in turn, so each step also checks the move from the
// state before it.
TEST_F(PIT8CTest, Art19TaxableRevenueFollowsTheChoice) {
  TPIT8C_PrzychodZbyciePapierWartoscArt19* p49 = pit->PIT8C_PrzychodZbyciePapierWartoscArt19;
  TPIT8C_InformPrzychodPapierWartoscAOpodatk* p49a = pit->PIT8C_InformPrzychodPapierWartoscAOpodatk;
  TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19* p49b = pit->PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19;
  p49->SetValue(Zl(1000));
  Przelicz();
  const QString bezWyboru = QString::fromUtf8("Nie określono informacji czy przychód z odpłatnego zbycia papierów "
                                              "wartościowych wykazany na PIT-8C podlega opodatkowaniu.");
  // With an amount in box 49 and no square chosen, the message appears on all the squares, not on
  // one of them.
  for (int i = 0; i < p49a->EnumCount(); ++i) {
    EXPECT_EQ(MessagesOf(p49a->GetItems(i), errLow), QStringList{bezWyboru});
  }

  p49a->PodlegaOpodatkCalosc->SetValue(true);
  Przelicz();
  EXPECT_EQ(Wartosc(p49b), Zl(1000));
  EXPECT_TRUE(p49b->IsResultField());
  EXPECT_TRUE(MessagesOf(p49a->PodlegaOpodatkCalosc).isEmpty());

  // In part: the computed amount goes and the box is the user's.
  p49a->PodlegaOpodatkCzesc->SetValue(true);
  Przelicz();
  EXPECT_TRUE(p49b->Empty());
  EXPECT_FALSE(p49b->IsResultField());
  const QString czesc = p49a->PodlegaOpodatkCzesc->NumerPola();
  EXPECT_EQ(MessagesOf(p49b, errLow),
            QStringList{QString::fromUtf8("W poz. %1 zaznaczono kwadrat \"podlega opodatkowaniu w części\" a nie podano "
                                          "kwoty przychodu podlegającej opodatkowaniu w poz. %2.")
                            .arg(czesc, p49b->NumerPola())});
  // An amount equal to box 49 contradicts "in part", so it is kept but reported.
  p49b->SetValue(Zl(1000));
  Przelicz();
  EXPECT_EQ(Wartosc(p49b), Zl(1000));
  EXPECT_EQ(MessagesOf(p49b, errMid),
            QStringList{QString::fromUtf8("W poz. %1 zaznaczono kwadrat \"podlega opodatkowaniu w części\" a kwota z poz. "
                                          "%2 jest równa kwocie z poz. %3.")
                            .arg(czesc, p49b->NumerPola(), p49->NumerPola())});
  p49b->SetValue(Zl(1200));
  Przelicz();
  EXPECT_EQ(MessagesOf(p49b, errMid),
            QStringList{QString::fromUtf8("W poz. %1 zaznaczono kwadrat \"podlega opodatkowaniu w części\" a kwota z poz. "
                                          "%2 przekracza kwotę z poz. %3.")
                            .arg(czesc, p49b->NumerPola(), p49->NumerPola())});
  // 400 lies below the 1000 of box 49, the one range that raises no message for a part.
  p49b->SetValue(Zl(400));
  Przelicz();
  EXPECT_TRUE(MessagesOf(p49b).isEmpty());
  // A typed amount stays when box 49 changes.
  p49->SetValue(Zl(900));
  Przelicz();
  EXPECT_EQ(Wartosc(p49b), Zl(400));

  // The typed 400 must go here too, and the box becomes a computed one again.
  p49a->NIEPodlegaOpodatk->SetValue(true);
  Przelicz();
  EXPECT_TRUE(p49b->Empty());
  EXPECT_TRUE(p49b->IsResultField());
}

// A cost alone is enough to make the section count as used, and the message lands on box 49 rather
// than on the cost box that was typed.
TEST_F(PIT8CTest, Art19DataWithoutRevenue) {
  pit->PIT8C_KosztZbyciePapierWartoscArt19->SetValue(Zl(10));
  Przelicz();
  TPIT8C_PrzychodZbyciePapierWartoscArt19* p49 = pit->PIT8C_PrzychodZbyciePapierWartoscArt19;
  EXPECT_EQ(MessagesOf(p49, errLow),
            QStringList{QString::fromUtf8("Podano dane dot. odpłatnego zbycia papierów wartościowych w części G a nie "
                                          "podano kwoty przychodu w poz. %1.")
                            .arg(p49->NumerPola())});
}

}  // namespace

}  // namespace PIT8C_test
