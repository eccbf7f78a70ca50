/*
 * Checks the totals that the set keeps for each person over all forms: payments to IKZE and the
 * Internet relief. The cases fill boxes of the small forms from the osoby namespace, run Drain and
 * read the total through IKZE or Internet and the messages from the set. Two tables try the limits
 * around their edges, one test adds up both spouses' columns over two returns, and the last looks
 * at the per-person nodes without any form in the set.
 */
#include "taxyear/Tq2017_SumyOsob.h"

#include "platform/DayNumber.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_SumyOsob_test {

namespace {

using namespace taxyear_test::osoby;
using koltar::testing::CheckedSet;
using koltar::testing::Drain;
using koltar::testing::MessagesOf;
using koltar::testing::Zl;

// Day and month are fixed at 1 June, so the tables vary only the year of birth.
void Urodzony(TDaneOsoby* pDane, int pRok) { pDane->DataUrodzenia->SetValue(DateToDayNumber(QDate(pRok, 6, 1))); }

// The per-person node and the amount inside it share one name, hence the two steps. The node is
// used unchecked, so k has to be kdPod or kdMal; kdUndef yields nullptr, as the last test shows.
TWplatyNaIKZEOgolem* IKZE(TZestawFormularzy* s, TKogoDane k) {
  return s->WplatyNaIKZEOgolem->GetWplatyNaIKZEOgolem(k)->WplatyNaIKZEOgolem;
}
TUlgaInternetowaDoOdliczeniaOgolem* Internet(TZestawFormularzy* s, TKogoDane k) {
  return s->UlgaInternetowaDoOdliczeniaOgolemMalzonkow->GetUlgaInternetowaDoOdliczeniaOgolem(k)
      ->UlgaInternetowaDoOdliczeniaOgolem;
}

// The person's name and the limit are part of the text, and lists are searched for the whole
// string, so the cases must enter exactly Jan and Nowak.
const QString kIKZEPonadLimit = QString::fromUtf8(
    "Suma wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) danej osoby fizycznej (Jan Nowak) "
    "wykazanych w PIT-36L i/lub PIT/O przekracza limit 5115,60 zł. Popraw wprowadzone dane.");
const QString kIKZEPonadDochod = QString::fromUtf8(
    "Wpłaty dokonywane przez małoletniego na IKZE nie mogą przekroczyć dochodów uzyskanych przez niego w danym roku "
    "z pracy wykonywanej na podstawie umowy o pracę. Popraw wprowadzone dane. Suma wpłat na IKZE danej osoby "
    "fizycznej (Jan Nowak) wykazanych w PIT-36L i/lub PIT/O przekracza ten limit. Popraw wprowadzone dane.");
const QString kIKZEBezPITSkala = QString::fromUtf8(
    "Wpłaty dokonywane przez małoletniego (Jan Nowak) na IKZE nie mogą przekroczyć dochodów uzyskanych przez niego w "
    "danym roku z pracy wykonywanej na podstawie umowy o pracę. Nie załączono PIT-36 / PIT-37 dla małoletniego, więc "
    "program nie jest w stanie pilnować tego limitu.");

// One person's IKZE payments on the PIT/O of a PIT-37 (or, without one, on
// a PIT-36L), with a date of birth and employment income.
struct IKZECase {
  const char* name;
  int rokUrodzenia;  // 0: no date of birth
  // True puts the payment on a PIT/O of the tax-scale return, false on a PIT-36L, where the
  // employment income below is not entered.
  bool pitSkala;
  // Their difference is the income that caps a minor's payments, for example 3000 - 0 = 3000.
  std::int64_t przychodSP, kosztySP;  // złoty
  Currency wplaty;
  QString komunikat;  // empty: none
};
// GoogleTest finds this by the argument's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const IKZECase& c, std::ostream* os) { *os << c.name; }

class IKZETable : public ::testing::TestWithParam<IKZECase> {};

// Enters one person's payment and expects the total to equal it, then looks for the one message of
// the row.
TEST_P(IKZETable, TotalAgainstTheLimitAndTheMinorsIncome) {
  const IKZECase& c = GetParam();
  auto set = CheckedSet();
  if (c.pitSkala) {
    auto* pit = Dodaj<TPITSkala>(set.get(), kdPod);
    TDaneOsoby* dane = pit->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(1);
    dane->PierwszeImie->SetValue(QStringLiteral("Jan"));
    dane->Nazwisko->SetValue(QStringLiteral("Nowak"));
    TDochodyStosunekPracy* sp = pit->DochodyStosunekPracy->Kolumna(1);
    sp->PIT36PIT37_PrzychSP->SetValue(Zl(c.przychodSP));
    sp->PIT36PIT37_KosztySP->SetValue(Zl(c.kosztySP));
    TPITO* pito = pit->PITyO->Add();
    // The date of birth is entered on the annex although the names are on the return. For year 0
    // the box stays untouched, which has to count as an adult.
    if (c.rokUrodzenia) Urodzony(pito->DaneIdentyfikacyjne->Kolumna(1), c.rokUrodzenia);
    pito->PITO_OdliczeniaOdDochoduMalzonkow->Kolumna(1)->PITO_WplatyNaIKZE->SetValue(c.wplaty);
  } else {
    auto* pit = Dodaj<TPIT36L>(set.get(), kdPod);
    pit->DaneIdentyfikacyjne->PierwszeImie->SetValue(QStringLiteral("Jan"));
    pit->DaneIdentyfikacyjne->Nazwisko->SetValue(QStringLiteral("Nowak"));
    if (c.rokUrodzenia) Urodzony(pit->DaneIdentyfikacyjne, c.rokUrodzenia);
    pit->PIT36L_WplatyNaKontoIKZE->SetValue(c.wplaty);
  }
  Drain(set.get());
  // The total is the plain sum and is not cut to the limit: the row with 5115,61 expects 5115,61
  // and a message.
  EXPECT_EQ(koltar::testing::Wartosc(IKZE(set.get(), kdPod)), KwotaPola(c.wplaty));
  const QStringList m = MessagesOf(set.get());
  if (c.komunikat.isEmpty()) {
    // Rules out the three IKZE texts and leaves other messages of the set alone.
    EXPECT_FALSE(m.contains(kIKZEPonadLimit) || m.contains(kIKZEPonadDochod) || m.contains(kIKZEBezPITSkala)) << m.join('\n').toStdString();
  } else {
    EXPECT_TRUE(m.contains(c.komunikat)) << m.join('\n').toStdString();
  }
}

// Each limit is tried at its edge. 5115,60 passes and 5115,61 does not; a minor with income 3000
// may pay 3000 but not 3000,01. Costs of 200 against revenue of 100 leave no income, so even 1 is
// too much. With income 9000 the general limit is the one exceeded. The birth years 2002 and 2003
// mark the border between the two rules.
INSTANTIATE_TEST_SUITE_P(
    Sumy, IKZETable,
    ::testing::Values(IKZECase{"adult_at_limit", 1980, true, 0, 0, Zl(5115, 60), QString()},
                      IKZECase{"adult_one_grosz_over", 1980, true, 0, 0, Zl(5115, 61), kIKZEPonadLimit},
                      IKZECase{"born_2002_general_limit_only", 2002, true, 3000, 0, Zl(3000, 1), QString()},
                      IKZECase{"no_birth_date_is_adult", 0, true, 3000, 0, Zl(3000, 1), QString()},
                      IKZECase{"minor_over_income", 2003, true, 3000, 0, Zl(3000, 1), kIKZEPonadDochod},
                      IKZECase{"minor_at_income", 2003, true, 3000, 0, Zl(3000), QString()},
                      IKZECase{"minor_costs_above_revenue", 2003, true, 100, 200, Zl(1), kIKZEPonadDochod},
                      IKZECase{"minor_income_above_limit", 2003, true, 9000, 0, Zl(5115, 61), kIKZEPonadLimit},
                      IKZECase{"minor_without_tax_scale_return", 2004, false, 0, 0, Zl(100), kIKZEBezPITSkala},
                      IKZECase{"adult_on_pit36l_over", 1970, false, 0, 0, Zl(6000), kIKZEPonadLimit}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(SumyOsob, EachPersonsTotalReadsItsOwnColumnOverAllForms) {
  // Joint filing: the joint return's PIT/O in each person's column, plus
  // the person's own PIT-28 annex.
  auto set = CheckedSet(rroMalzonkowRazem);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  TPITO* pito = skala->PITyO->Add();
  // Expected IKZE totals are 100 for the taxpayer and 200 + 5 = 205 for the spouse; for the
  // Internet relief 10 and 20 + 7 = 27.
  pito->PITO_OdliczeniaOdDochoduMalzonkow->KolumnaOsoby(kdPod)->PITO_WplatyNaIKZE->SetValue(Zl(100));
  pito->PITO_OdliczeniaOdDochoduMalzonkow->KolumnaOsoby(kdMal)->PITO_WplatyNaIKZE->SetValue(Zl(200));
  pito->PITO_OdliczeniaOdDochoduMalzonkow->KolumnaOsoby(kdPod)->PITO_UlgaInternetowa->SetValue(Zl(10));
  pito->PITO_OdliczeniaOdDochoduMalzonkow->KolumnaOsoby(kdMal)->PITO_UlgaInternetowa->SetValue(Zl(20));
  auto* pit28 = Dodaj<TPIT28>(set.get(), kdMal);
  // Dodaj passes on a null form as null, so the test stops here before using it.
  ASSERT_NE(pit28, nullptr);
  TPITO* pito28 = pit28->PIT28_PITyO->Add();
  pito28->PITO_OdliczeniaOdDochoduMalzonkow->KolumnaOsoby(kdMal)->PITO_WplatyNaIKZE->SetValue(Zl(5));
  pito28->PITO_OdliczeniaOdDochoduMalzonkow->KolumnaOsoby(kdMal)->PITO_UlgaInternetowa->SetValue(Zl(7));
  Drain(set.get());
  EXPECT_EQ(koltar::testing::Wartosc(IKZE(set.get(), kdPod)), KwotaPola(Zl(100)));
  EXPECT_EQ(koltar::testing::Wartosc(IKZE(set.get(), kdMal)), KwotaPola(Zl(205)));
  EXPECT_EQ(koltar::testing::Wartosc(Internet(set.get(), kdPod)), KwotaPola(Zl(10)));
  EXPECT_EQ(koltar::testing::Wartosc(Internet(set.get(), kdMal)), KwotaPola(Zl(27)));

  // Without any PIT/O the totals no longer apply.
  skala->PITyO->RemoveItem(0);
  // Each list held one annex, at index 0; pito and pito28 are not used after the removal.
  pit28->PIT28_PITyO->RemoveItem(0);
  Drain(set.get());
  // The boxes must become empty, which is not the same as holding zero.
  EXPECT_TRUE(IKZE(set.get(), kdPod)->Empty());
  EXPECT_TRUE(IKZE(set.get(), kdMal)->Empty());
  EXPECT_TRUE(Internet(set.get(), kdMal)->Empty());
}

struct InternetCase {
  const char* name;
  bool pit36l;
  // An empty string leaves both the first name and the surname unset.
  const char* imie;
  // Not entered when pit36l is true, so that row expects an empty total in spite of its 800.
  Currency kwota;
  const char* nazwa;  // nullptr: no message
};
void PrintTo(const InternetCase& c, std::ostream* os) { *os << c.name; }

class InternetTable : public ::testing::TestWithParam<InternetCase> {};

// The relief is read from PIT/O alone: a PIT-36L adds nothing to the total.
TEST_P(InternetTable, TotalAgainstTheLimitNamingThePerson) {
  const InternetCase& c = GetParam();
  auto set = CheckedSet();
  if (c.pit36l) {
    Dodaj<TPIT36L>(set.get(), kdPod);
  } else {
    auto* pit = Dodaj<TPITSkala>(set.get(), kdPod);
    TDaneOsoby* dane = pit->DaneIdentyfikacyjneOsobyFizycznej->Kolumna(1);
    if (*c.imie) {
      dane->PierwszeImie->SetValue(QString::fromUtf8(c.imie));
      dane->Nazwisko->SetValue(QStringLiteral("Nowak"));
    }
    pit->PITyO->Add()->PITO_OdliczeniaOdDochoduMalzonkow->Kolumna(1)->PITO_UlgaInternetowa->SetValue(c.kwota);
  }
  Drain(set.get());
  TUlgaInternetowaDoOdliczeniaOgolem* suma = Internet(set.get(), kdPod);
  EXPECT_EQ(suma->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));
  EXPECT_EQ(koltar::testing::Wartosc(suma), c.pit36l ? KwotaPola() : KwotaPola(c.kwota));
  const QString tekst = QString::fromUtf8(
                            "Suma kwot do odliczenia wydatków z tytułu użytkowania sieci Internet danej osoby "
                            "fizycznej (%1) wykazanych w PIT/O przekracza limit 760 zł. Popraw wprowadzone dane.")
                            .arg(c.nazwa ? QString::fromUtf8(c.nazwa) : QString());
  EXPECT_EQ(MessagesOf(set.get()).contains(tekst), c.nazwa != nullptr) << MessagesOf(set.get()).join('\n').toStdString();
}

// The limit of 760 itself passes and 760,01 does not. With both names empty only the blank between
// them remains, so the expected name is a single blank.
INSTANTIATE_TEST_SUITE_P(Sumy, InternetTable,
                         ::testing::Values(InternetCase{"at_limit", false, "Jan", Zl(760), nullptr},
                                           InternetCase{"one_grosz_over", false, "Łucja", Zl(760, 1), "Łucja Nowak"},
                                           InternetCase{"names_empty", false, "", Zl(800), " "},
                                           InternetCase{"pit36l_not_read", true, "", Zl(800), nullptr}),
                         [](const auto& i) { return std::string(i.param.name); });

// Both nodes exist from the start, without a form or a Drain. Only the taxpayer's reports
// PodatnikOnForm, and a person who is neither of the two has no node.
TEST(SumyOsob, NodesOfBothPersons) {
  auto set = CheckedSet();
  for (TKogoDane k : {kdPod, kdMal}) {
    TWplatyNaIKZEOgolemOsoby* o = set->WplatyNaIKZEOgolem->GetWplatyNaIKZEOgolem(k);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetKogoDane(), k);
    EXPECT_EQ(o->PodatnikOnForm(), k == kdPod);
    EXPECT_TRUE(o->WplatyNaIKZEOgolem->ZmiennaFormularza());
    EXPECT_EQ(set->UlgaInternetowaDoOdliczeniaOgolemMalzonkow->GetUlgaInternetowaDoOdliczeniaOgolem(k)->Caption(),
              k == kdPod ? QStringLiteral("Dane podatnika") : QString::fromUtf8("Dane małżonka"));
  }
  EXPECT_EQ(set->WplatyNaIKZEOgolem->GetWplatyNaIKZEOgolem(kdUndef), nullptr);
}

}  // namespace

}  // namespace Tq2017_SumyOsob_test
