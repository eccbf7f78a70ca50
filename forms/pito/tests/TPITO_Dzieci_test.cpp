// The child blocks and the child relief of PIT/O: numbering month by month
// over every annex of the return, the monthly and yearly maxima, the whole
// year against the months, the birth-date checks, the one-child income
// condition and the relief within the room the tax leaves.

#include "forms/pito/tests/PITOFixture.h"

#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "platform/DayNumber.h"

#include <functional>

namespace TPITO_Dzieci_test {

using namespace pito_test;
using namespace UPITO;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;

namespace {

// Drives the child blocks of PIT/O from the ticked periods to the final relief. The fixture Dzieci
// holds the tax high and the health contribution at zero, so the relief is not cut unless a test
// lowers the tax. Each test fills blocks through the short helpers, runs a pass, and reads the
// month numbers, the amounts per child, and then the annex maximum and relief through Max41d and
// Ulga41. The parameterised classes derive from Dzieci and start from the same state. V returns
// nullopt for an empty box, so an expected zero is not satisfied by a missing amount.
std::optional<Currency> V(TPFKwotowe* p) { return p->Empty() ? std::nullopt : std::optional(p->GetValue()); }

// A PESEL of 10 May 2017 with a valid check digit.
const QString kPESEL = QStringLiteral("17251012348");

// Shared by the whole-year box and the month boxes: the text is the same, and only the node that
// carries it differs.
const QString kD10 = QStringLiteral("Zaznaczono miesi\u0105c(-e) wcze\u015bniejsze od dnia urodzenia dziecka.");

// The test framework makes a new object for each test, so every test starts with its own set and
// one empty annex.
class Dzieci : public ::testing::Test {
 protected:
  // No pass is run after the annex is added; each test fills its blocks first and then calls
  // Przelicz itself.
  void SetUp() override {
    f = std::make_unique<PITOFixture>(Zeznanie::PIT37);
    a1 = f->Dodaj();
    // Held so that a pass does not recalculate it. 20000 is well above the largest computed relief
    // in these tests, 6924.12.
    PITOFixture::Trzymaj(f->skala->ObliczeniePodatku->PIT36PIT37_Podatek, Zl(20000));
    PITOFixture::Trzymaj(f->skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)->PIT36PIT37_SkladkaZdrowotna,
                         Zl(0));
  }
  // Takes the block number counted from 1, while the underlying getter counts from 0.
  static TPITO_DaneIdentyfikacyjneDziecka* B(TPITO* p, int k) { return p->GetPITO_DaneIdentyfikacyjneDziecka(k - 1); }
  // Always the taxpayer's column; the spouse's would be number 2.
  static TPITO_OdliczeniePITOsoby* C(TPITO* p, int k) { return B(p, k)->GetOdliczeniePIT(1); }
  // Both ends are included, so 3 and 12 tick ten months. A start later than the end ticks nothing.
  static void Miesiace(TPITO* p, int k, int od, int doM) {
    for (int m = od; m <= doM; ++m) C(p, k)->PITO_OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true);
  }
  static void CalyRok(TPITO* p, int k) { C(p, k)->PITO_OdliczenieCalyRok->SetValue(true); }
  // Reports an empty number as 0. The numbers given to children start at 1, so the two can't be
  // confused.
  static int Nr(TPITO* p, int k, int m) {
    TPITO_NrDziecka* n = C(p, k)->PITO_NrDzieckaMiesiacami->GetMiesiac(m);
    return n->Empty() ? 0 : n->Value();
  }
  // The maximum before it is fitted to the tax. It is reached through the relief box below, but
  // holds a separate amount: in the test with a tax of 2500 it keeps 3000 while the relief drops.
  TPITO_ppUlgaNaDzieci* Max41d() { return Podatek(a1, 1)->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci; }
  TPITO_UlgaNaDzieci* Ulga41() { return Podatek(a1, 1)->PITO_UlgaNaDzieci; }
  // Switches the annex to manual mode, in which the entitled amount of a child is typed instead of
  // computed. The choice and its inner field are both set.
  void Reczny() {
    a1->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci->SetValue(0);
    a1->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci->PITO_pp1UlgaNaDzieci_pod->SetValue(0);
  }

  // Owns the set; a1 below points into its annex list.
  std::unique_ptr<PITOFixture> f;
  TPITO* a1 = nullptr;
};

// The two children never share a month, so each is number 1 in its own half of the year, although
// the second sits in block 3. The unused block between them gets no number and is not counted.
TEST_F(Dzieci, AChildIsNumberedAmongTheSiblingsOfTheSameMonthsOnly) {
  Miesiace(a1, 1, 1, 6);   // the elder: January-June
  Miesiace(a1, 3, 7, 12);  // the younger: July-December; block 2 stays unused
  f->Przelicz();
  EXPECT_FALSE(B(a1, 2)->PITO_WymaganeDaneDziecka->Value());
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(Nr(a1, 1, m), m <= 6 ? 1 : 0) << m;
    EXPECT_EQ(Nr(a1, 3, m), m >= 7 ? 1 : 0) << m;
    EXPECT_EQ(Nr(a1, 2, m), 0) << m;
  }
  // Six months at 92.67, the monthly part of 1112.04, make 556.02.
  EXPECT_EQ(V(C(a1, 3)->PITO_MaxKwUlgiNaDzieckoZSekcji), Zl(556, 2));
  EXPECT_EQ(a1->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci->Value(), 2);
}

// Numbering runs on from one annex to the next: the three blocks of a1 take 1 to 3, so the first
// block of a2 is child 4.
TEST_F(Dzieci, ChildrenAcrossAnnexesCountInListOrderWithTheirMonthlyLimits) {
  TPITO* a2 = f->Dodaj();
  for (int k = 1; k <= 3; ++k) CalyRok(a1, k);
  CalyRok(a2, 1);
  f->Przelicz();
  // Together with the grosze below these are the yearly limits by child number: 1112.04 twice,
  // 2000.04 and 2700.00. They are twelve times 92.67, 166.67 and 225.00.
  const std::int64_t zl[] = {1112, 1112, 2000, 2700};
  const std::int64_t gr[] = {4, 4, 4, 0};
  for (int k = 0; k < 4; ++k) {
    // Indices 0 to 2 are blocks 1 to 3 of the first annex, and index 3 is block 1 of the second.
    TPITO_OdliczeniePITOsoby* c = k < 3 ? C(a1, k + 1) : C(a2, 1);
    EXPECT_EQ(c->PITO_NrDzieckaMiesiacami->GetMiesiac(7)->Value(), k + 1);
    EXPECT_EQ(V(c->PITO_MaxKwUlgiNaDzieckoZSekcji), Zl(zl[k], gr[k])) << k;
    EXPECT_EQ(V(c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci), Zl(zl[k], gr[k])) << k;
  }
  // The first annex carries the sum over both annexes: 1112.04 + 1112.04 + 2000.04 + 2700.00 =
  // 6924.12.
  EXPECT_EQ(V(Max41d()), Zl(6924, 12));
  EXPECT_EQ(V(Ulga41()), Zl(6924, 12));
  EXPECT_EQ(a1->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci->Value(), 4);
}

// A pass runs after each edit, so the calculation sees one new tick at a time and clears the older
// side. Ticking both sides before a single pass is not covered here.
TEST_F(Dzieci, TheBoxTheUserTouchedLastWinsBetweenTheWholeYearAndTheMonths) {
  CalyRok(a1, 1);
  f->Przelicz();
  C(a1, 1)->PITO_OdliczenieMiesiacami->GetMiesiac(5)->SetValue(true);
  f->Przelicz();
  EXPECT_FALSE(C(a1, 1)->PITO_OdliczenieCalyRok->Value());
  EXPECT_TRUE(C(a1, 1)->PITO_OdliczenieMiesiacami->GetMiesiac(5)->Value());
  CalyRok(a1, 1);
  f->Przelicz();
  EXPECT_TRUE(C(a1, 1)->PITO_OdliczenieCalyRok->Value());
  EXPECT_FALSE(C(a1, 1)->PITO_OdliczenieMiesiacami->GetMiesiac(5)->Value());
}

// With a birth on 10 May, the months January to April come too early. The whole year is reported
// on its own box. With single months only the earliest offending one is marked: March gets the
// message, while April, just as wrong, stays without it.
TEST_F(Dzieci, MonthsBeforeTheBirthAreReportedOnTheFirstOfThem) {
  TPITO_DaneIdentyfikacyjneDziecka* b = B(a1, 1);
  b->PITO_ImieDziecka->SetValue(QStringLiteral("Anna"));
  b->PITO_NazwiskoDziecka->SetValue(QStringLiteral("Nowak"));
  b->PITO_DataUrDziecka->SetValue(DateToDayNumber(QDate(2017, 5, 10)));
  CalyRok(a1, 1);
  f->CheckPass();
  f->Przelicz();
  EXPECT_THAT(C(a1, 1)->PITO_OdliczenieCalyRok, HasMessageAt(errMid, kD10));
  // Cleared by hand before the months are ticked, so the second half looks at months alone.
  C(a1, 1)->PITO_OdliczenieCalyRok->SetValue(false);
  Miesiace(a1, 1, 3, 12);
  f->Przelicz();
  EXPECT_THAT(C(a1, 1)->PITO_OdliczenieCalyRok, HasNoMessagesAt(errMid));
  EXPECT_THAT(C(a1, 1)->PITO_OdliczenieMiesiacami->GetMiesiac(3), HasMessageAt(errMid, kD10));
  EXPECT_THAT(C(a1, 1)->PITO_OdliczenieMiesiacami->GetMiesiac(4), HasNoMessagesAt(errMid));
}

// The effective date comes from the PESEL while that is the only source. Once a different date is
// typed, neither is preferred and the effective date becomes empty.
TEST_F(Dzieci, APESELAgainstAnotherBirthDateLeavesNoEffectiveDate) {
  TPITO_DaneIdentyfikacyjneDziecka* b = B(a1, 1);
  b->PITO_PESELDziecka->SetValue(kPESEL);
  f->Przelicz();
  // The number begins 17 25 10. A PESEL adds 20 to the month for births from 2000 to 2099, so 25
  // means May 2017.
  EXPECT_EQ(b->PITO_DefDataUrodzeniaDziecka->Value(), DateToDayNumber(QDate(2017, 5, 10)));
  b->PITO_DataUrDziecka->SetValue(DateToDayNumber(QDate(2017, 6, 1)));
  CalyRok(a1, 1);
  f->CheckPass();
  f->Przelicz();
  EXPECT_TRUE(b->PITO_DefDataUrodzeniaDziecka->Empty());
  // The message is placed on the date box and names the PESEL box by its number.
  EXPECT_THAT(b->PITO_DataUrDziecka,
              HasMessageAt(errLow, TError::FormatDefensively(
                                       QStringLiteral("Data urodzenia dziecka i numer PESEL podany w poz. %s s\u0105 "
                                                      "niezgodne."),
                                       {b->PITO_PESELDziecka->NumerPola()})));
  // No effective date: the months before the birth are not judged.
  EXPECT_THAT(C(a1, 1)->PITO_OdliczenieCalyRok, HasNoMessagesAt(errMid));
}

// One child and the unmarried option: an income equal to the limit keeps the
// relief, a grosz more takes it away with the reason on box 41.
struct TDochod {
  // Used as the test name, so it must be unique and free of spaces.
  const char* Nazwa;
  // Whole zlotys and grosze of the income, passed on to the helper of the same name outside this
  // struct.
  std::int64_t Zl, Gr;
  bool Przysluguje;
};
// Dzieci already derives from the framework's test class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class Warunek : public Dzieci, public ::testing::WithParamInterface<TDochod> {};

TEST_P(Warunek, OneChildsReliefDependsOnTheIncomeUpToTheLimitIncluded) {
  CalyRok(a1, 1);
  // Total income and income after deductions are held at the same amount, so the result doesn't
  // depend on which of them the condition reads.
  f->Dochody(1, Zl(GetParam().Zl, GetParam().Gr), Zl(GetParam().Zl, GetParam().Gr));
  TPITO_pp3UlgaNaDzieci* w = a1->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci;
  w->DochodOsNiePozostajacejWZwiazku->SetValue(true);
  f->CheckPass();
  f->Przelicz();
  // Stops if the pass has dropped the option, because the amounts below would then say nothing
  // about this income condition.
  ASSERT_TRUE(w->DochodOsNiePozostajacejWZwiazku->Value());
  // A refused relief is expected as an explicit zero, which V keeps apart from an empty box.
  const Currency oczekiwane = GetParam().Przysluguje ? Zl(1112, 4) : Zl(0);
  EXPECT_EQ(V(C(a1, 1)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci), oczekiwane);
  EXPECT_EQ(V(Max41d()), oczekiwane);
  EXPECT_EQ(V(Ulga41()), oczekiwane);
  const QString k7 = QStringLiteral(
      "Poniewa\u017c kwota dochod\u00f3w wykazana na PIT i pomniejszona o sk\u0142adki ZUS przekracza limit 56000,00 z\u0142 "
      "odliczenie ulgi na dziecko nie przys\u0142uguje.");
  if (GetParam().Przysluguje) {
    EXPECT_THAT(Ulga41(), HasNoMessagesAt(errInfo));
  } else {
    EXPECT_THAT(Ulga41(), HasMessageAt(errInfo, k7));
  }
}

// The pair fixes the boundary: 56000.00 keeps the relief of 1112.04, and 56000.01 brings it to
// zero.
INSTANTIATE_TEST_SUITE_P(Dochody, Warunek,
                         ::testing::Values(TDochod{"AtTheLimit", 56000, 0, true}, TDochod{"AGroszAbove", 56000, 1, false}),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

TEST_F(Dzieci, TheReliefIsCutToTheRoomTheTaxAndTheOtherDeductionsLeave) {
  // Replaces the 20000 held in SetUp, so that the tax becomes the tighter limit.
  PITOFixture::Trzymaj(f->skala->ObliczeniePodatku->PIT36PIT37_Podatek, Zl(2500));
  Reczny();
  CalyRok(a1, 1);
  // Manual mode is what lets 3000 stand here; the computed amount for a first child would be
  // 1112.04.
  C(a1, 1)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci->SetValue(Zl(3000));
  f->CheckPass();
  f->Przelicz();
  EXPECT_EQ(V(Max41d()), Zl(3000));
  // The maximum stays at 3000, but the tax less a zero health contribution leaves room for 2500
  // only.
  EXPECT_EQ(V(Ulga41()), Zl(2500));
  const QString k5 = TError::FormatDefensively(
      QStringLiteral("Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi na dzieci (tj. kwot\u0119 %m) do "
                     "wysoko\u015bci podatku po odj\u0119ciu sk\u0142adek na ubezpieczenie zdrowotne wykazanych w zeznaniu "
                     "%s."),
      {QStringLiteral("podatnika"), Zl(3000), QStringLiteral("PIT-37")});
  // The correction is explained on the maximum box, unlike the income refusal, which is reported
  // on the relief itself.
  EXPECT_THAT(Max41d(), HasMessageAt(errInfo, k5));

  Podatek(a1, 1)->PITO_UlgaZaWyszkolenieUczniow->PITO_pp1UlgaZaWyszkolenieUczniow->SetValue(Zl(400));
  f->Przelicz();
  // The other deduction of 400 takes its part of the tax first: 2500 - 400 = 2100. The total of
  // deductions is then 2100 + 400, exactly the tax.
  EXPECT_EQ(V(Ulga41()), Zl(2100));
  EXPECT_EQ(V(Podatek(a1, 1)->PITO_RazemOdliczeniaOdPodatku), Zl(2500));
  // Exactly one message: the new explanation replaces that of the previous pass instead of joining
  // it.
  EXPECT_EQ(koltar::testing::MessagesOf(Max41d(), errInfo).size(), 1);
  EXPECT_TRUE(koltar::testing::MessagesOf(Max41d(), errInfo).value(0).contains(QStringLiteral("pomniejszonego o odliczenia z poz.")));
}

// The identification of a block against its periods (individual taxation,
// the full check): each gap is reported on the box it concerns.
struct TDaneDziecka {
  const char* Nazwa;
  // Fills the first block and its period, leaving out or spoiling the one thing the row is about.
  std::function<void(TPITO_DaneIdentyfikacyjneDziecka*, TPITO_OdliczeniePITOsoby*)> Wpisz;
  // Picks the box that must carry the message; called after the pass.
  std::function<TFormNode*(TPITO_DaneIdentyfikacyjneDziecka*, TPITO_OdliczeniePITOsoby*)> Gdzie;
  TErrorWeight Waga;
  QString Tekst;  // "%s" stands for the argument Argument gives
  // May be null when the text has no placeholder. It is called after the pass because some rows
  // read a box number from the form.
  std::function<QString(TPITO_DaneIdentyfikacyjneDziecka*, TPITO_OdliczeniePITOsoby*)> Argument;
};

class DaneDziecka : public Dzieci, public ::testing::WithParamInterface<TDaneDziecka> {};

// Only the expected message is looked for, at its weight and on its box.
TEST_P(DaneDziecka, AGapInTheChildsDataIsReportedWhereItIs) {
  TPITO_DaneIdentyfikacyjneDziecka* b = B(a1, 1);
  TPITO_OdliczeniePITOsoby* c = C(a1, 1);
  GetParam().Wpisz(b, c);
  f->CheckPass();
  f->Przelicz();
  const QString arg = GetParam().Argument ? GetParam().Argument(b, c) : QString();
  // A text without an argument is compared as it stands and does not go through the formatter.
  const QString tekst = GetParam().Argument ? TError::FormatDefensively(GetParam().Tekst, {arg}) : GetParam().Tekst;
  EXPECT_THAT(GetParam().Gdzie(b, c), HasMessageAt(GetParam().Waga, tekst));
}

void Imie(TPITO_DaneIdentyfikacyjneDziecka* b) { b->PITO_ImieDziecka->SetValue(QStringLiteral("Anna")); }
void Nazwisko(TPITO_DaneIdentyfikacyjneDziecka* b) { b->PITO_NazwiskoDziecka->SetValue(QStringLiteral("Nowak")); }
// The default year lies before the tax year, so the date raises no objection unless a row asks for
// a later one.
void Data(TPITO_DaneIdentyfikacyjneDziecka* b, int rok = 2015) {
  b->PITO_DataUrDziecka->SetValue(DateToDayNumber(QDate(rok, 3, 1)));
}
void Rok(TPITO_OdliczeniePITOsoby* c) { c->PITO_OdliczenieCalyRok->SetValue(true); }

// Each row has one defect. NoPeriod gives complete data but no tick, and NoDataForTheMonths ticks
// March to December without data, so March, the first ticked month, carries the message.
// PESELWithNames adds a surname that the number makes redundant. WrongPESEL differs from the valid
// number only in its last digit, 0 instead of 8, and so fails on the check digit alone.
INSTANTIATE_TEST_SUITE_P(
    Braki, DaneDziecka,
    ::testing::Values(
        TDaneDziecka{"Surname",
                     [](auto* b, auto* c) { Imie(b), Data(b), Rok(c); },
                     [](auto* b, auto*) { return static_cast<TFormNode*>(b->PITO_NazwiskoDziecka); }, errLow,
                     QStringLiteral("Nie podano nazwiska dziecka."), nullptr},
        TDaneDziecka{"FirstName",
                     [](auto* b, auto* c) { Nazwisko(b), Data(b), Rok(c); },
                     [](auto* b, auto*) { return static_cast<TFormNode*>(b->PITO_ImieDziecka); }, errLow,
                     QStringLiteral("Nie podano imienia dziecka."), nullptr},
        TDaneDziecka{"BirthDate",
                     [](auto* b, auto* c) { Imie(b), Nazwisko(b), Rok(c); },
                     [](auto* b, auto*) { return static_cast<TFormNode*>(b->PITO_DataUrDziecka); }, errLow,
                     QStringLiteral("Nie podano daty urodzenia dziecka."), nullptr},
        TDaneDziecka{"NoDataForTheMonths",
                     [](auto*, auto* c) { for (int m = 3; m <= 12; ++m) c->PITO_OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true); },
                     [](auto*, auto* c) { return static_cast<TFormNode*>(c->PITO_OdliczenieMiesiacami->GetMiesiac(3)); },
                     errLow,
                     QStringLiteral("W poz. %s zaznaczono miesi\u0105c(-e), za kt\u00f3re przys\u0142uguje odliczenie a nie "
                                    "wpisano danych dziecka. Wpisz numer PESEL, a w przypadku braku tego numeru imi\u0119, "
                                    "nazwisko oraz dat\u0119 urodzenia albo usu\u0144 zaznaczenie(-a)."),
                     [](auto*, auto* c) { return c->PITO_OdliczenieMiesiacami->GetMiesiac(3)->NumerPola(); }},
        TDaneDziecka{"NoPeriod",
                     [](auto* b, auto*) { Imie(b), Nazwisko(b), Data(b); },
                     [](auto*, auto* c) { return static_cast<TFormNode*>(c->PITO_OdliczenieCalyRok); }, errMid,
                     QStringLiteral("Nie zaznaczono kwadratu(-\u00f3w) w cz\u0119\u015bci %s."),
                     [](auto*, auto*) { return QStringLiteral("E.1"); }},
        TDaneDziecka{"PESELWithNames",
                     [](auto* b, auto* c) { b->PITO_PESELDziecka->SetValue(kPESEL), Nazwisko(b), Rok(c); },
                     [](auto* b, auto*) { return static_cast<TFormNode*>(b->PITO_PESELDziecka); }, errLow,
                     QStringLiteral("W cz\u0119\u015bci E wystarczy wpisa\u0107 numer PESEL dziecka albo imi\u0119, nazwisko i "
                                    "dat\u0119 urodzenia."),
                     nullptr},
        TDaneDziecka{"WrongPESEL",
                     [](auto* b, auto* c) { b->PITO_PESELDziecka->SetValue(QStringLiteral("17251012340")), Rok(c); },
                     [](auto* b, auto*) { return static_cast<TFormNode*>(b->PITO_PESELDziecka); }, errMid,
                     QStringLiteral("Wpisano b\u0142\u0119dny numer PESEL dziecka."), nullptr},
        TDaneDziecka{"BornAfterTheYear",
                     [](auto* b, auto* c) { Imie(b), Nazwisko(b), Data(b, 2018), Rok(c); },
                     [](auto* b, auto*) { return static_cast<TFormNode*>(b->PITO_DataUrDziecka); }, errMid,
                     QStringLiteral("Rok urodzenia dziecka jest p\u00f3\u017aniejszy od roku podatkowego, za kt\u00f3ry "
                                    "dokonywane jest rozliczenie; odliczenie przys\u0142uguje na dzieci urodzone \"przed "
                                    "rokiem podatkowym\" lub \"w trakcie roku podatkowego\"."),
                     nullptr}),
    [](const auto& i) { return std::string(i.param.Nazwa); });

// The other guardian's share lowers the child's entitled amount; with every
// return of the guardians in the settlement (option 3) nobody else deducts.
struct TUdzial {
  const char* Nazwa;
  // True selects the third way of computing, in which the other guardian's share is set to zero.
  bool Opcja3;
  // Without a value the share box is not touched at all, which is different from typing zero.
  std::optional<std::int64_t> Udzial;
  std::int64_t Zl, Gr;
};
class Udzial : public Dzieci, public ::testing::WithParamInterface<TUdzial> {};

TEST_P(Udzial, TheOtherGuardiansShareComesOffTheYearlyMaximum) {
  // Two children are used, so the income condition that concerns a single child doesn't enter into
  // the result.
  CalyRok(a1, 1);
  CalyRok(a1, 2);
  // The stored choices count from 0, so 2 is option 3.
  if (GetParam().Opcja3) a1->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci->SetValue(2);
  TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* p = C(a1, 1)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
  if (GetParam().Udzial) p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci->SetValue(Zl(*GetParam().Udzial));
  f->Przelicz();
  // The share is subtracted from the child's yearly maximum of 1112.04, and the result does not go
  // below zero.
  EXPECT_EQ(V(p), Zl(GetParam().Zl, GetParam().Gr));
  if (GetParam().Opcja3) {
    EXPECT_EQ(V(p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci), Zl(0));
  }
}

// 1112.04 - 500 leaves 612.04. A share of 1200 exceeds the maximum and gives 0, not a negative
// amount.
INSTANTIATE_TEST_SUITE_P(Opiekunowie, Udzial,
                         ::testing::Values(TUdzial{"AllReturnsKnown", true, std::nullopt, 1112, 4},
                                           TUdzial{"PartShare", false, 500, 612, 4},
                                           TUdzial{"ShareAboveTheMaximum", false, 1200, 0, 0}),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

// Leaves both choices open with one child entered. The missing method and the missing income
// condition are reported on different boxes, yet the relief is still granted.
TEST_F(Dzieci, ChoicesMissingForTheChildDataAreReported) {
  CalyRok(a1, 1);
  f->CheckPass();
  f->Przelicz();
  TPITO_pp1UlgaNaDzieci* sposob = a1->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci;
  EXPECT_THAT(sposob->PITO_pp1UlgaNaDzieci_pod,
              HasMessageAt(errLow, QStringLiteral("Nie okre\u015blono sposobu obliczenia przys\u0142uguj\u0105cych kwot "
                                                  "odlicze\u0144 w cz\u0119\u015bci E pomimo podania danych w "
                                                  "cz\u0119\u015bci(-ach) E na do\u0142\u0105czonym(-ych) PIT/O.")));
  // One child and no income condition chosen: the condition counts as met.
  TPITO_pp3UlgaNaDzieci* warunek = a1->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci;
  EXPECT_THAT(warunek, HasMessageAt(errLow, TError::FormatDefensively(
                                                QStringLiteral("Nie zaznaczono kwadratu w poz. %s, program przyj\u0105\u0142, "
                                                               "\u017ce spe\u0142nione jest kryterium dochodowe "
                                                               "warunkuj\u0105ce prawo do ulgi w przypadku wychowywania "
                                                               "jednego dziecka."),
                                                {warunek->NumerPola()})));
  // The message at low weight does not stop the calculation: the full yearly amount for one child
  // is there.
  EXPECT_EQ(V(Max41d()), Zl(1112, 4));
  // Manual mode: a block in use without its amount.
  Reczny();
  // The amount computed in the first pass does not stand in for a typed one. After the switch to
  // manual mode the used block is reported as lacking its amount.
  f->Przelicz();
  EXPECT_THAT(C(a1, 1)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci,
              HasMessageAt(errLow, QStringLiteral("Nie podano kwoty przys\u0142uguj\u0105cego odliczenia z tytu\u0142u "
                                                  "ulgi na dzieci.")));
}

// Option 3 with one child fills in the income condition for a person without a spouse, and the
// field is still not marked as a result. The preset depends on there being one child, so it has to
// be withdrawn when another appears.
TEST_F(Dzieci, WithEveryReturnKnownTheIncomeConditionOfOnePersonIsPreset) {
  CalyRok(a1, 1);
  a1->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci->SetValue(2);
  f->Przelicz();
  TPITO_pp3UlgaNaDzieci* w = a1->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci;
  EXPECT_TRUE(w->PITO_pp3UlgaNaDzieci_pod->DochodOsNiePozostajacejWZwiazku->Value());
  EXPECT_FALSE(w->PITO_pp3UlgaNaDzieci_pod->IsResultField());
  // A second child: the choice is no longer available and is emptied.
  CalyRok(a1, 2);
  f->Przelicz();
  // Emptying the choice and disabling its option go together, so a condition for one child does
  // not linger when there are two.
  EXPECT_TRUE(w->PITO_pp3UlgaNaDzieci_pod->Empty());
  EXPECT_FALSE(w->DochodOsNiePozostajacejWZwiazku->Enabled());
}

}  // namespace

}  // namespace TPITO_Dzieci_test
