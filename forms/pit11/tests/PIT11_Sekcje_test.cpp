// The four PIT-11 sections with cost choices: the copies of the domestic
// scope, the incomes, the synchronised choices with the row rule, box 53 from
// the first PIT-R and the checks of each section.

#include "forms/pit11/tests/PIT11Fixture.h"

#include <gtest/gtest.h>

namespace PIT11_Sekcje_test {

using namespace pit11_test;

namespace {

// Shared by the sections that require an advance once they have revenue. Its wording is why a
// typed 0 satisfies the check and an empty box does not.
const char* const kZaliczka =
    "Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie pobrał zaliczki, wpisz 0.";

// The number of employments and the advance are filled in so that the section has nothing left to
// report; without them the empty-message expectations below would fail.
TEST(PIT11Sekcje, EmploymentTotalsFromTheDomesticBoxes) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  pit->SPKraj->PrzychodSP->SetValue(Zl(50000));
  pit->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
  pit->SPKraj->IloscStosPracaSP->Jeden->SetValue(true);
  pit->SP->ZaliczkaSP->SetValue(Zl(3000));
  // Edits reach the totals when the set's pending work is drained, so each group of expectations
  // is preceded by this call.
  f.Przelicz();
  EXPECT_EQ(Wartosc(pit->SP->PrzychodSP), Zl(50000));
  EXPECT_EQ(Wartosc(pit->SP->KosztySP), Zl(1335));
  // 50000 - 1335 = 48665.
  EXPECT_EQ(Wartosc(pit->SP->DochodSP), Zl(48665));
  // The domestic 50% revenue was not given, so its total has to be empty, which is not the same as
  // holding 0.
  EXPECT_TRUE(pit->SP->Przychod50ProcKosztySP->Empty());
  EXPECT_TRUE(MessagesOf(pit->SP).isEmpty());
  EXPECT_TRUE(MessagesOf(pit->SPKraj->PrzychodSP).isEmpty());
  // Costs above the revenue give 0.
  pit->SPKraj->Przychod50ProcKosztySPKraj->SetValue(Zl(100));
  pit->SPKraj->Koszty50ProcSPKraj->SetValue(Zl(50));
  // The sum is now 50000 + 100 - 60000 - 50 = -9950, which the income must show as 0.
  pit->SPKraj->KosztUstawaSP->SetValue(Zl(60000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pit->SP->DochodSP), Zl(0));
  // The extended scope keeps what the user types.
  pit->Zakres->Rozszerzony->SetValue(true);
  // The change of scope is worked through before a total is typed, so that the typed amount meets
  // the extended rules and is not replaced by the domestic copy.
  f.Przelicz();
  pit->SP->PrzychodSP->SetValue(Zl(70000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pit->SP->PrzychodSP), Zl(70000));
  // The other three totals keep what was copied before the scope changed, so the income is 70000 +
  // 100 - 60000 - 50 = 10050.
  EXPECT_EQ(Wartosc(pit->SP->DochodSP), Zl(70000 + 100 - 60000 - 50));
}

// One pair of revenue and costs, with whether the pair should be reported. The same pair is put
// into both sections, which have to agree.
struct Ponad50 {
  Currency przychod, koszty;
  bool komunikat;
};

class PIT11Ponad50 : public ::testing::TestWithParam<Ponad50> {};

TEST_P(PIT11Ponad50, CostsAboveHalfTheRevenueInBothSections) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  pit->SPKraj->Przychod50ProcKosztySPKraj->SetValue(GetParam().przychod);
  pit->SPKraj->Koszty50ProcSPKraj->SetValue(GetParam().koszty);
  pit->PrAutor->PrzychodZKoszt50ProcPrAutorKraj->SetValue(GetParam().przychod);
  pit->PrAutor->Koszty50ProcPrAutorKraj->SetValue(GetParam().koszty);
  f.Przelicz();
  // The cast is unchecked, so the argument has to be a form field. The box number is read from the
  // field, so the expected text stays right if the boxes are renumbered.
  auto tekst = [](TFormNode* przychod) {
    return QString::fromUtf8("Kwota kosztów uzyskania przychodów przekracza 50% kwoty przychodów z poz. %1.")
        .arg(static_cast<TPoleFormularza*>(przychod)->NumerPola());
  };
  const QStringList sp =
      GetParam().komunikat ? QStringList{tekst(pit->SPKraj->Przychod50ProcKosztySPKraj)} : QStringList();
  const QStringList pa =
      GetParam().komunikat ? QStringList{tekst(pit->PrAutor->PrzychodZKoszt50ProcPrAutorKraj)} : QStringList();
  // Filtered to errMid, because these forms are otherwise incomplete and messages of other levels
  // are not the subject here.
  EXPECT_EQ(MessagesOf(pit->SPKraj->Koszty50ProcSPKraj, errMid), sp);
  EXPECT_EQ(MessagesOf(pit->PrAutor->Koszty50ProcPrAutorKraj, errMid), pa);
}

// The limit itself is allowed: for 10000 of revenue, 5000,00 passes and 5000,01 is reported. The
// smallest amounts show that the half is rounded before it is compared: 0,015 becomes 0,02, so
// costs of 0,02 pass although they are more than the exact half.
INSTANTIATE_TEST_SUITE_P(Przypadki, PIT11Ponad50,
                         ::testing::Values(Ponad50{Zl(10000), Zl(5000, 1), true}, Ponad50{Zl(10000), Zl(5000), false},
                                           Ponad50{Zl(20000), Zl(10000), false},
                                           Ponad50{Zl(20000), Zl(10000, 1), true},
                                           // Half of 0,03 is 0,02 rounded to the grosz.
                                           Ponad50{Zl(0, 3), Zl(0, 2), false}, Ponad50{Zl(0, 3), Zl(0, 3), true}));

TEST(PIT11Sekcje, AuthorsRightsIncome) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TPrAutor* s = pit->PrAutor;
  s->PrzychodZKoszt50ProcPrAutorKraj->SetValue(Zl(20000));
  s->Koszty50ProcPrAutorKraj->SetValue(Zl(10000));
  s->ZaliczkaPrAutor->SetValue(Zl(1800));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->Koszty50ProcPrAutor), Zl(10000));
  EXPECT_EQ(Wartosc(s->DochodPrAutor), Zl(10000));
  // Only the 50% revenue was entered, so the other revenue total stays empty and the income is
  // 20000 - 10000.
  EXPECT_TRUE(s->PrzychodPrAutor->Empty());
  // Nothing in this test sets the choice; this is the default of a new form.
  EXPECT_TRUE(s->RodzajStosKosztPrAutor->Procentowe->GetValue());
  // 10000 is exactly half of 20000, which is still within the limit.
  EXPECT_TRUE(MessagesOf(s->Koszty50ProcPrAutorKraj).isEmpty());
  s->PrzychodPrAutorKraj->SetValue(Zl(500));
  s->Koszty50ProcPrAutorKraj->SetValue(Zl(30000));
  f.Przelicz();
  // 500 + 20000 - 30000 is negative and is shown as 0.
  EXPECT_EQ(Wartosc(s->DochodPrAutor), Zl(0));
}

TEST(PIT11Sekcje, CostChoiceMissingIsReportedInAnyMode) {
  PIT11Fixture f;
  // Switched off so that the test proves the message does not depend on the check-all mode.
  f.set->SetCheckAllErrors(false);
  TPIT11* pit = f.Nowy();
  // A new form brings a default choice, so the missing one has to be made by clearing it.
  pit->SP->RodzajStosKosztSP->SetEmpty(true);
  pit->SPKraj->Przychod50ProcKosztySPKraj->SetValue(Zl(10000));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(pit->SP->RodzajStosKosztSP, errLow),
            QStringList{QString::fromUtf8("Nie określono jakie koszty w ramach uzyskanych przychodów będą uwzględnione w "
                                          "rozliczeniu rocznym (tj. 50% czy faktyczne).")});
}

TEST(PIT11Sekcje, EmploymentRevenueChecks) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TSPKraj* k = pit->SPKraj;
  // An advance alone does not tell which kind of revenue is missing, so a single message names
  // both boxes.
  pit->SP->ZaliczkaSP->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(k->PrzychodSP, errLow),
            QStringList{QStringLiteral("Nie podano kwoty przychodu w poz. %1 lub/i w poz. %2.")
                            .arg(k->PrzychodSP->NumerPola(), k->Przychod50ProcKosztySPKraj->NumerPola())});
  // Each cost belongs to one revenue: ticket costs to PrzychodSP, actual costs to the 50% revenue.
  // With both given, each revenue box gets its own message naming itself, in place of the joint
  // one.
  k->KosztBiletySP->SetValue(Zl(100));
  k->KosztyFaktSPKraj->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(k->PrzychodSP, errLow),
            QStringList{QStringLiteral("Nie podano kwoty przychodu w poz. %1.").arg(k->PrzychodSP->NumerPola())});
  EXPECT_EQ(MessagesOf(k->Przychod50ProcKosztySPKraj, errLow),
            QStringList{QStringLiteral("Nie podano kwoty przychodu w poz. %1.").arg(k->Przychod50ProcKosztySPKraj->NumerPola())});
  // Box 28 is missing for the revenue or costs.
  EXPECT_EQ(MessagesOf(k->IloscStosPracaSP, errLow),
            QStringList{QString::fromUtf8("Nie określono informacji o kosztach uzyskania przychodów ze stosunku pracy.")});
  // The advance is cleared and revenue added, which turns the check round: now the revenue is
  // there and the advance is missing.
  pit->SP->ZaliczkaSP->SetEmpty(true);
  k->PrzychodSP->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(pit->SP->ZaliczkaSP, errLow), QStringList{QString::fromUtf8(kZaliczka)});
}

// --- synchronised choices and the row rule --------------------------------------------------

TEST(PIT11Sekcje, ActualCostsChooseTheUpperRowsOnEveryPIT11OfThePerson) {
  PIT11Fixture f;
  TPIT11* a = f.Nowy();
  TPIT11* b = f.Nowy();
  TPIT11* malzonka = f.Nowy(kdMal);
  // The set refuses the spouse's form and returns null, so the loops below go over the first two
  // forms and must not include this one.
  EXPECT_EQ(malzonka, nullptr);  // not in a taxpayer's own settlement
  f.Przelicz();
  a->SP->RodzajStosKosztSP->Faktyczne->SetValue(true);
  f.Przelicz();
  // The edit was made on the first form alone. The second one gets the choice by synchronisation
  // and its upper rows from the row rule. The row is not marked as a result field even though the
  // rule picked it.
  for (TPIT11* p : {a, b}) {
    EXPECT_TRUE(p->SP->RodzajStosKosztSP->Faktyczne->GetValue());
    EXPECT_TRUE(p->SP->WierszPrzychodKosztyZKosztamiFaktSP->GornePoz->GetValue());
    EXPECT_FALSE(p->SP->WierszPrzychodKosztyZKosztamiFaktSP->IsResultField());
  }
  // The user's lower rows on one are not changed.
  b->SP->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(b->SP->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->GetValue());
  // An unrelated edit on the other form starts another calculation, which must not bring the upper
  // rows back.
  a->SPKraj->PrzychodSP->SetValue(Zl(1));
  f.Przelicz();
  EXPECT_TRUE(b->SP->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->GetValue());

  // Back to 50%: the row goes on both, and a row typed again is reported.
  a->SP->RodzajStosKosztSP->Procentowe->SetValue(true);
  f.Przelicz();
  for (TPIT11* p : {a, b}) {
    EXPECT_TRUE(p->SP->RodzajStosKosztSP->Procentowe->GetValue());
    EXPECT_TRUE(p->SP->WierszPrzychodKosztyZKosztamiFaktSP->Empty());
  }
  TWierszPrzychodKosztyZKosztamiFaktSP* wiersz = a->SP->WierszPrzychodKosztyZKosztamiFaktSP;
  // The row rule does not empty a row that is filled again after the return to 50%; the clash is
  // left in place and reported to the user.
  wiersz->GornePoz->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(MessagesOf(wiersz, errMid),
            QStringList{QStringLiteral("Nie należy wypełniać poz. %1 jeśli w poz. %2 zaznaczono kwadrat \"50%\".")
                            .arg(wiersz->NumerPola(), a->SP->RodzajStosKosztSP->NumerPola())});
}

// Covers the row rule when synchronisation cannot bring the person's forms into line. PrAutor is
// used here, while the test above goes through SP.
TEST(PIT11Sekcje, TheRowRuleWaitsWhileThePersonsCostChoicesDiffer) {
  PIT11Fixture f;
  TPIT11* a = f.Nowy();
  TPIT11* b = f.Nowy();
  f.Przelicz();
  a->PrAutor->RodzajStosKosztPrAutor->Faktyczne->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(b->PrAutor->RodzajStosKosztPrAutor->Faktyczne->GetValue());
  EXPECT_TRUE(b->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor->GornePoz->GetValue());
  // One form's choice held apart by the user's lock: no row rule on either.
  b->PrAutor->RodzajStosKosztPrAutor->SetCalcLockByUser(true);
  a->PrAutor->RodzajStosKosztPrAutor->Procentowe->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(b->PrAutor->RodzajStosKosztPrAutor->Faktyczne->GetValue());
  TWierszPrzychodKosztyZKosztamiFaktPrAutor* wiersz = a->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor;
  // The first form's own choice is already 50%, yet its row is kept because the other form still
  // says actual costs. The form therefore ends up with the message about a filled row.
  EXPECT_TRUE(wiersz->GornePoz->GetValue());
  EXPECT_EQ(MessagesOf(wiersz, errMid),
            QStringList{QStringLiteral("Nie należy wypełniać poz. %1 jeśli w poz. %2 zaznaczono kwadrat \"50%\".")
                            .arg(wiersz->NumerPola(), a->PrAutor->RodzajStosKosztPrAutor->NumerPola())});
}

// A row held empty by the user's lock while actual costs are chosen is
// reported on the row itself; back to 50% costs the report goes.
struct BrakWiersza {
  const char* sekcja;
  // Plain function pointers need an exact return type, so the lambdas below state the base pointer
  // explicitly; a lambda returning the derived type would not convert.
  TRodzajKosztowFakt50Procent* (*wybor)(TPIT11*);
  TWierszNaFormKosztFakt* (*wiersz)(TPIT11*);
  // Fills one amount in the section. Without any data there would be nothing to place in the rows,
  // and so no reason to report an empty one.
  void (*dane)(TPIT11*);
  const char* tekst;
};

class PIT11BrakWiersza : public ::testing::TestWithParam<BrakWiersza> {};

TEST_P(PIT11BrakWiersza, MissingRowWithActualCostsFollowsTheChoiceAlone) {
  const BrakWiersza& c = GetParam();
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  c.dane(pit);
  f.Przelicz();
  TWierszNaFormKosztFakt* wiersz = c.wiersz(pit);
  ASSERT_TRUE(wiersz->Empty());
  // The lock has to come before the choice of actual costs. In the other order the row rule would
  // pick the upper rows and the missing row could not be produced.
  wiersz->SetCalcLockByUser(true);
  c.wybor(pit)->Faktyczne->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(wiersz->Empty());
  EXPECT_EQ(MessagesOf(wiersz, errLow), QStringList{QString::fromUtf8(c.tekst)});
  // The choice is the single edit here, so the message can go away only if the row is checked
  // again when the choice changes.
  c.wybor(pit)->Procentowe->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(wiersz).isEmpty());
}

// The two sections differ in which amount makes the row necessary: actual costs of 100 in
// employment, revenue of 8000 in author's rights. The section name becomes part of the test name,
// so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sekcje, PIT11BrakWiersza,
    ::testing::Values(
        BrakWiersza{"SP", [](TPIT11* p) -> TRodzajKosztowFakt50Procent* { return p->SP->RodzajStosKosztSP; },
                    [](TPIT11* p) -> TWierszNaFormKosztFakt* { return p->SP->WierszPrzychodKosztyZKosztamiFaktSP; },
                    [](TPIT11* p) { p->SPKraj->KosztyFaktSPKraj->SetValue(Zl(100)); },
                    "Nie określono gdzie wpisać na zeznaniu kwotę przychodów i kosztów z praw pokrewnych w ramach "
                    "stosunku pracy."},
        BrakWiersza{"PrAutor",
                    [](TPIT11* p) -> TRodzajKosztowFakt50Procent* { return p->PrAutor->RodzajStosKosztPrAutor; },
                    [](TPIT11* p) -> TWierszNaFormKosztFakt* {
                      return p->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor;
                    },
                    [](TPIT11* p) { p->PrAutor->PrzychodZKoszt50ProcPrAutorKraj->SetValue(Zl(8000)); },
                    "Nie określono gdzie wpisać na zeznaniu kwotę przychodów i kosztów z praw autorskich."}),
    [](const ::testing::TestParamInfo<BrakWiersza>& i) { return std::string(i.param.sekcja); });

// --- DzialOs and CzynSpol ------------------------------------------------------------------------

TEST(PIT11Sekcje, PersonalActivityChecksByKind) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TDzialOs* s = pit->DzialOs;
  // The kind is not set by the test: a new form starts with Art13Pkt8, and the first group of
  // checks relies on that.
  EXPECT_TRUE(s->RodzajDzialWykOs->Art13Pkt8->GetValue());
  s->PrzychodDzialOsKraj->SetValue(Zl(2000));
  s->KosztyDzialOsKraj->SetValue(Zl(400));
  s->ZaliczkaPobranaPrzezPlatnika->SetValue(Zl(288));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->Przychod), Zl(2000));
  EXPECT_EQ(Wartosc(s->KosztyUzyskaniaPrzychodu), Zl(400));
  // 2000 - 400 = 1600.
  EXPECT_EQ(Wartosc(s->Dochod), Zl(1600));
  EXPECT_EQ(MessagesOf(s->RodzajStosKosztDzialOsKraj, errLow),
            QStringList{QString::fromUtf8("Nie określono jakie koszty w ramach uzyskanych przychodów będą uwzględnione w "
                                          "rozliczeniu rocznym (tj. 20% czy faktyczne).")});
  // The change of kind swaps the rules: actual costs are now refused, the number of legal
  // relations becomes required, and the choice between 20% and actual costs is no longer asked
  // for.
  s->RodzajDzialWykOs->Art13Pkt7->SetValue(true);
  s->KosztyFaktyczneDzialOsKraj->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(s->KosztyFaktyczneDzialOsKraj, errMid),
            QStringList{QString::fromUtf8("Faktycznie poniesione koszty uzyskania przychodów dotyczą tylko przychodów z "
                                          "dział. wykonywanej osobiście, o której mowa w art. 13 pkt 2, 4, 6 i 8 ustawy. "
                                          "Usuń wprowadzone dane.")});
  EXPECT_EQ(MessagesOf(s->IloscStosPrawDzialOsKraj, errLow),
            QStringList{QString::fromUtf8("Nie określono ilości stosunków prawnych.")});
  EXPECT_TRUE(MessagesOf(s->RodzajStosKosztDzialOsKraj).isEmpty());
}

TEST(PIT11Sekcje, CivicRevenueComesFromTheFirstPITR) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TCzynSpol* s = pit->CzynSpol;
  // AddItem returns a more general type, hence the cast before the monthly boxes can be reached.
  auto* pitr = dynamic_cast<TPITR*>(pit->PityR->AddItem());
  auto* drugi = dynamic_cast<TPITR*>(pit->PityR->AddItem());
  pitr->Miesiac(5)->KwWyplaconaKraj->SetValue(Zl(3000));
  // A different amount on the second PIT-R tells apart the possible sources: 3000 means the first
  // one, 3999 would mean a sum.
  drugi->Miesiac(5)->KwWyplaconaKraj->SetValue(Zl(999));
  s->RodzajCzynnSpol->Art13Pkt5->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->PrzychodCzynnSpolKraj), Zl(3000));
  EXPECT_EQ(Wartosc(s->Przychod), Zl(3000));
  // No costs were entered, so the income equals the revenue.
  EXPECT_EQ(Wartosc(s->Dochod), Zl(3000));
  EXPECT_EQ(MessagesOf(s->ZaliczkaPobranaPrzezPlatnika, errLow), QStringList{QString::fromUtf8(kZaliczka)});

  // The user's amount differs from the PIT-R's.
  s->PrzychodCzynnSpolKraj->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(s->PrzychodCzynnSpolKraj, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota przychodu z załącznika PIT-R. Proszę "
                                          "wypełnić odpowiednie pozycje w załączniku PIT-R.")
                            .arg(s->PrzychodCzynnSpolKraj->NumerPola())});

  // Without a PIT-R the box is emptied, the typed amount too.
  ASSERT_TRUE(pit->PityR->RemoveItem(1));
  // The items are removed from the end, so the index of the remaining one does not shift.
  ASSERT_TRUE(pit->PityR->RemoveItem(0));
  f.Przelicz();
  EXPECT_TRUE(s->PrzychodCzynnSpolKraj->Empty());
  EXPECT_TRUE(s->Przychod->Empty());
  // Costs without revenue make the missing amount matter. With no PIT-R attached, the message asks
  // for one and does not tell the user to type the revenue.
  s->KosztyCzynnSpolKraj->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(s->PrzychodCzynnSpolKraj, errLow),
            QStringList{QString::fromUtf8("Nie podano kwoty przychodu. Do poz. %1 zostanie przeniesiona kwota z "
                                          "załącznika PIT-R - proszę załączyć PIT-R i wypełnić na nim odpowiednie pozycje "
                                          "zanim na PIT-11 podasz kwoty kosztów uzyskania przychodów i zaliczki pobranej "
                                          "przez płatnika.")
                            .arg(s->PrzychodCzynnSpolKraj->NumerPola())});
  EXPECT_EQ(MessagesOf(s->IloscStosPrawCzynnSpolKraj, errLow),
            QStringList{QString::fromUtf8("Nie określono ilości stosunków prawnych.")});
}

TEST(PIT11Sekcje, CivicActivityOfArt13Pkt6) {
  PIT11Fixture f;
  TPIT11* pit = f.Nowy();
  TCzynSpol* s = pit->CzynSpol;
  // The extended scope lets the revenue be typed without a PIT-R; in the domestic scope it would
  // be emptied.
  pit->Zakres->Rozszerzony->SetValue(true);
  s->RodzajCzynnSpol->Art13Pkt6->SetValue(true);
  s->PrzychodCzynnSpolKraj->SetValue(Zl(800));
  // Filled on purpose, because this kind does not accept the number of legal relations.
  s->IloscStosPrawCzynnSpolKraj->Jeden->SetValue(true);
  f.Przelicz();
  // The extended scope keeps the typed revenue.
  EXPECT_EQ(Wartosc(s->PrzychodCzynnSpolKraj), Zl(800));
  // Only the number of messages is tested: this kind requires the choice of costs, which was left
  // out.
  EXPECT_EQ(MessagesOf(s->RodzajStosKosztCzynnSpolKraj, errLow).size(), 1);
  EXPECT_EQ(MessagesOf(s->IloscStosPrawCzynnSpolKraj, errMid),
            QStringList{QString::fromUtf8("Nie należy wypełniać poz. %1 jeśli w poz. %2 zaznaczono kwadrat dotyczący "
                                          "źródła przychodów, o którym mowa w art. 13 pkt 6 ustawy.")
                            .arg(s->IloscStosPrawCzynnSpolKraj->NumerPola(), s->RodzajCzynnSpol->NumerPola())});
}

}  // namespace

}  // namespace PIT11_Sekcje_test
