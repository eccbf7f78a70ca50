// Tax due, advances and the amount payable or overpaid.

#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_NalezneZalArt44Ust1Malzonkow.h"
#include "forms/pit36/TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow.h"
#include "forms/pit36/tests/Due_Fixture.h"

namespace Due_Zobowiazanie_test {

using namespace due_test;

// With tax 1500 and advances 1800 the overpayment is 300 and the amount payable is 0. The two
// boxes are a pair: one takes the difference, and the other shows 0 and is not left empty.
TEST(DueZobowiazanie, PIT37AdvancesAboveTheTaxGiveAnOverpayment) {
  DueFixture f;
  f.UstawRodzaj(true);
  f.Podatek(Zl(1500));
  f.Zaliczki(1, Zl(1800));

  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(1500));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), Zl(1800));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_KwotaDoZaplaty), Zl(0));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_Nadplata), Zl(300));

  // The new amount replaces the first one. With 1000 in place of 1800 the tax exceeds the advances
  // by 500, and the difference moves to the other box.
  f.Zaliczki(1, Zl(1000));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_KwotaDoZaplaty), Zl(500));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_Nadplata), Zl(0));
}

// The tax after deductions keeps its grosze, and rounding happens on the step to the tax due. Half
// a złoty goes up, so 1000.50 gives 1001, while 1000.49 gives 1000.
TEST(DueZobowiazanie, TaxDueIsInWholeZloty) {
  DueFixture f;
  f.UstawRodzaj(false);
  f.Podatek(Zl(1000, 50));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(1000, 50));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(1001));
  f.Podatek(Zl(1000, 49));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(1000));
}

// On a PIT-36 the sum takes both amounts of both columns: 100 + 10.25 + 200 + 5 = 315.25, shown
// with grosze.
TEST(DueZobowiazanie, AdvancesDueCaptionFormatAndMinorsAdvances) {
  DueFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.Zaliczki(1, Zl(100), Zl(10, 25));
  f.Zaliczki(2, Zl(200), Zl(5));
  TPIT36PIT37_SumaNaleznychZaliczek* a = f.Zob()->PIT36PIT37_SumaNaleznychZaliczek;
  EXPECT_EQ(Wartosc(a), Zl(315, 25));
  EXPECT_EQ(a->Caption(),
            QString::fromUtf8("Suma należnych zaliczek za rok podatkowy, w tym zaliczek pobranych przez płatników"));
  EXPECT_EQ(a->OutputFormat(), QStringLiteral("0.00"));

  // On a PIT-37 the second amount of each column drops out, which leaves 100 + 200 = 300. Caption
  // and output format belong to the same box and must change along with the kind of return.
  f.UstawRodzaj(true);
  EXPECT_EQ(Wartosc(a), Zl(300));
  EXPECT_EQ(a->Caption(), QString::fromUtf8("Suma zaliczek pobranych przez płatników"));
  EXPECT_EQ(a->OutputFormat(), QStringLiteral("0"));
}

// The spouse's 200 is entered from the start but left out under individual taxation. After the
// change to joint taxation it counts without being typed again, so the sum goes from 100 to 300.
TEST(DueZobowiazanie, SpouseAdvancesCountOnlyUnderJointTaxation) {
  DueFixture f(rroUndefined);
  f.Indywidualnie();
  f.UstawRodzaj(true);
  f.Zaliczki(1, Zl(100));
  f.Zaliczki(2, Zl(200));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), Zl(100));
  f.Wspolnie();
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), Zl(300));
}

TEST(DueZobowiazanie, PIT36DifferencesAgainstTheAdvancesDue) {
  DueFixture f;
  f.UstawRodzaj(false);
  // Before any tax or advance is given, both differences are empty, not 0.
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomPodatkiemASumaZalNal), std::nullopt);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomSumaZalNalAPodatkiem), std::nullopt);
  f.Podatek(Zl(1000));
  f.Zaliczki(1, Zl(700), Zl(0, 50));
  // 1000 - (700 + 0.50) = 299.50. These boxes work to the grosz, and the opposite difference is 0.
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomPodatkiemASumaZalNal), Zl(299, 50));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomSumaZalNalAPodatkiem), Zl(0));
  // Leaving out the second amount clears the earlier 0.50. Otherwise the difference below would be
  // 200.50 and not 200.
  f.Zaliczki(1, Zl(1200));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomPodatkiemASumaZalNal), Zl(0));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomSumaZalNalAPodatkiem), Zl(200));
}

TEST(DueZobowiazanie, PIT36FlatRateTaxAndPaidAdvances) {
  DueFixture f;
  f.UstawRodzaj(false);
  f.Podatek(Zl(1000));
  f.Wpisz(f.KwOs(1)->PIT36_ZryczPodDochArt29_30_30a->PIT36_pp1ZryczPodDochArt29_30_30a, Zl(123, 45));
  // Under "Nie" the sum of advances paid is the user's own entry. Without an answer the
  // calculation would carry over the advances due instead.
  f.Kw()->PIT36_SumaWplaconychZaliczek->PIT36_SumaWplaconychZaliczek_DodatkDzialan->Nie->SetValue(true);
  f.Wpisz(f.Kw()->PIT36_SumaWplaconychZaliczek, Zl(900));
  EXPECT_EQ(Wartosc(f.KwOs(1)->PIT36_ZryczPodDochArt29_30_30a), Zl(123, 45));
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_KwotaDoZaplaty), Zl(223, 45));
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_Nadplata), Zl(0));

  // Now the advances exceed tax and flat-rate tax together: 1200 - 1123.45 = 76.55 overpaid.
  f.Wpisz(f.Kw()->PIT36_SumaWplaconychZaliczek, Zl(1200));
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_KwotaDoZaplaty), Zl(0));
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_Nadplata), Zl(76, 55));
}

TEST(DueZobowiazanie, FlatRateBoxFromItsParts) {
  DueFixture f;
  f.UstawRodzaj(false);
  TPIT36_ZryczPodDochArt29_30_30a* z = f.KwOs(1)->PIT36_ZryczPodDochArt29_30_30a;
  // With both parts empty the box is empty. One filled part is enough to give it a value, as the
  // 10 below shows.
  EXPECT_EQ(Wartosc(z), std::nullopt);
  f.Wpisz(z->PIT36_pp2ZryczPodDochArt29_30_30a, Zl(10));
  EXPECT_EQ(Wartosc(z), Zl(10));
  // Part 1 rounds up to the grosz, part 2 to the złoty.
  f.Wpisz(z->PIT36_pp1ZryczPodDochArt29_30_30a, Currency::FromUnits(5, 1));
  EXPECT_EQ(Wartosc(z->PIT36_pp1ZryczPodDochArt29_30_30a), Zl(5, 1));
  f.Wpisz(z->PIT36_pp2ZryczPodDochArt29_30_30a, Zl(10, 50));
  EXPECT_EQ(Wartosc(z->PIT36_pp2ZryczPodDochArt29_30_30a), Zl(11));
  // The sum is made of the rounded parts, 5.01 + 11 = 16.01. Adding the typed amounts and rounding
  // afterwards would give another result.
  EXPECT_EQ(Wartosc(z), Zl(16, 1));

  TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* zg = f.KwOs(1)->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
  // This box also takes its value from a single part, and a fraction above 1.00 comes out as 1.01.
  f.Wpisz(zg->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, Currency::FromUnits(1, 1));
  EXPECT_EQ(Wartosc(zg), Zl(1, 1));
}

// The question has three states: unanswered, "Tak" and "Nie". Each decides where the sum of
// advances paid comes from, whether the box is a result field and which message appears.
TEST(DueZaliczkiWplacone, QuestionCarriesOverTheAdvancesDue) {
  DueFixture f;
  f.set->SetCheckAllErrors(true);
  f.UstawRodzaj(false);
  f.Zaliczki(1, Zl(2000), Zl(345, 60));
  TPIT36_SumaWplaconychZaliczek* w = f.Kw()->PIT36_SumaWplaconychZaliczek;
  TPIT36_SumaWplaconychZaliczek_DodatkDzialan* pytanie = w->PIT36_SumaWplaconychZaliczek_DodatkDzialan;
  TPFKwotowe* a = f.Zob()->PIT36PIT37_SumaNaleznychZaliczek;

  // Unanswered: the amount is carried over and the question is reminded.
  EXPECT_EQ(Wartosc(w), Zl(2346));
  // The amount has been carried over, yet the box does not count as a result field until "Tak" is
  // chosen.
  EXPECT_FALSE(w->IsResultField());
  EXPECT_EQ(Komunikaty(pytanie, errLow),
            QStringList{QString::fromUtf8("Nie dokonano wyboru w poz. %1. Kwotę z poz. %2 przeniesiono do poz. %3. Aby "
                                          "usunąć komunikat ustaw w poz. %1 \"Tak\" lub \"Nie\" i wpisz kwotę zaliczek "
                                          "wpłaconych.")
                            .arg(pytanie->NumerPola(), a->NumerPola(), w->NumerPola())});

  pytanie->Tak->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Wartosc(w), Zl(2346));
  EXPECT_TRUE(w->IsResultField());
  // The notice about the carried amount sits on the target box, while the reminder above sits on
  // the question.
  EXPECT_EQ(Komunikaty(w, errInfo), QStringList{QString::fromUtf8("Przeniesiono kwotę z poz. %1 do poz. %2.")
                                                    .arg(a->NumerPola(), w->NumerPola())});
  EXPECT_TRUE(Komunikaty(pytanie, errLow).isEmpty());

  // "Nie": what the calculation carried over goes, with a reminder...
  pytanie->Nie->SetValue(true);
  // "Tak" was not cleared by hand, so choosing "Nie" has to take over from it.
  f.Przelicz();
  // The carried 2346 must not stay behind as if the user had typed it. The box becomes empty
  // rather than 0, because 0 is a statement that nothing was paid, which the reminder asks the
  // user to type.
  EXPECT_EQ(Wartosc(w), std::nullopt);
  EXPECT_FALSE(w->IsResultField());
  EXPECT_EQ(Komunikaty(w, errLow),
            QStringList{QString::fromUtf8("Nie podano sumy wpłaconych zaliczek oraz pobranych przez płatników. Jeśli "
                                          "zaliczki nie były wpłacane oraz pobrane przez płatników, wpisz 0.")});
  // ...and what the user types stays.
  w->SetValue(Zl(1000));
  f.Przelicz();
  // A recalculation under "Nie" keeps the typed amount, so clearing applies to the carried value
  // and not to the user's entry.
  EXPECT_EQ(Wartosc(w), Zl(1000));
  EXPECT_TRUE(Komunikaty(w, errLow).isEmpty());
}

TEST(DueZobowiazanie, PIT36ResultWithBothColumnsFlatRateAndForeignCredit) {
  DueFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.Podatek(Zl(1000));
  f.Wpisz(f.KwOs(2)->PIT36_ZryczPodDochArt29_30_30a->PIT36_pp2ZryczPodDochArt29_30_30a, Zl(100));
  f.Wpisz(f.KwOs(1)->PIT36_RoznicaPomZryczPodAPodZaplZaGranica, Zl(50, 50));
  f.Kw()->PIT36_SumaWplaconychZaliczek->PIT36_SumaWplaconychZaliczek_DodatkDzialan->Nie->SetValue(true);
  f.Wpisz(f.Kw()->PIT36_SumaWplaconychZaliczek, Zl(1000));
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_KwotaDoZaplaty), Zl(150, 50));
}

// Advances due under art. 44 ust. 1 against the advances of business
// activity and rent.
TEST(DueNalezneZaliczki, MonthlyAdvancesAgainstTheBusinessAdvances) {
  DueFixture f;
  f.set->SetCheckAllErrors(true);
  f.UstawRodzaj(false);
  TPIT36_NalezneZalArt44Ust1Osoby* n = f.skala->NalezneZalArt44Ust1Malzonkow->GetNalezneZaliczki(1);
  TPIT36_ZalDG* zalDG = f.skala->DochodyDG->GetDochody(1)->PIT36_ZalDG;
  TPFKwotowe* rn = f.skala->DochodyNajem->GetDochody(1)->PIT36_ZalNajem;
  // The messages quote the table as a range, from the first month's box to the last. The checks
  // below read them from the first month, whichever month causes them.
  const QString n1 = n->GetKwotyWMiesiacach(1)->NumerPola();
  const QString n12 = n->GetKwotyWMiesiacach(12)->NumerPola();

  // Business advance and no month: reminder.
  f.Wpisz(zalDG->PIT36_pp1ZalDG, Zl(1200));
  EXPECT_EQ(Komunikaty(n->GetKwotyWMiesiacach(1), errLow),
            QStringList{QString::fromUtf8("Nie wypełniono części zawierającej poz. %1-%2 - należnych zaliczek "
                                          "miesięcznych/kwartalnych z pozarolniczej działalności gospodarczej i/lub "
                                          "najmu.")
                            .arg(n1, n12)});

  // Months summing to 1100: the sum differs.
  for (int m = 1; m <= 11; ++m) f.Wpisz(n->GetKwotyWMiesiacach(m), Zl(100));
  const QString rozni = QString::fromUtf8("Suma należnych zaliczek podatnika z części zawierającej poz. %1-%2 różni się "
                                          "od kwoty wykazanej w poz. %3 lub poz. %4.")
                            .arg(n1, n12, zalDG->PIT36_pp1ZalDG->NumerPola(), rn->NumerPola());
  // Eleven months of 100 give 1100 against the business advance of 1200.
  EXPECT_EQ(Komunikaty(n->GetKwotyWMiesiacach(1), errMid), QStringList{rozni});
  // The twelfth month brings the sum to 1200, which equals the business advance, and messages of
  // all levels disappear.
  f.Wpisz(n->GetKwotyWMiesiacach(12), Zl(100));
  EXPECT_TRUE(Komunikaty(n->GetKwotyWMiesiacach(1)).isEmpty());
  // Emptying the month restores the difference, so that the exemptions below have a message to
  // suppress.
  f.Wpisz(n->GetKwotyWMiesiacach(12), std::nullopt);

  // With the exemption of art. 44 ust. 7a ticked, or the advances of the
  // simplified method given: no message.
  TPFLogiczne* z = f.skala->DodatkoweInformacje->GetDodatkoweInformacje(1)->PIT36_InfDodat_RokZwolnienieArt44Ust7a;
  z->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(n->GetKwotyWMiesiacach(1), errMid).isEmpty());
  // The tick is taken off first, so the next check rests on the simplified-method advance alone.
  z->SetValue(false);
  // A typed 0 counts as given and silences the message. Emptying the box brings it back.
  f.Wpisz(zalDG->PIT36_pp2ZalDG, Zl(0));
  EXPECT_TRUE(Komunikaty(n->GetKwotyWMiesiacach(1), errMid).isEmpty());
  f.Wpisz(zalDG->PIT36_pp2ZalDG, std::nullopt);
  EXPECT_EQ(Komunikaty(n->GetKwotyWMiesiacach(1), errMid), QStringList{rozni});

  // Months without any business or rent advance.
  f.Wpisz(zalDG->PIT36_pp1ZalDG, std::nullopt);
  // The months still hold 1100, but there is nothing to compare them with. This message replaces
  // the one about differing sums and does not join it.
  EXPECT_EQ(Komunikaty(n->GetKwotyWMiesiacach(1), errMid),
            QStringList{QString::fromUtf8("Wykazano należne zaliczki podatnika w części zawierającej poz. %1-%2 a nie "
                                          "podano kwoty w poz. %3 lub poz. %4.")
                            .arg(n1, n12, zalDG->PIT36_pp1ZalDG->NumerPola(), rn->NumerPola())});
  // Not on a PIT-37.
  f.UstawRodzaj(true);
  EXPECT_TRUE(Komunikaty(n->GetKwotyWMiesiacach(1)).isEmpty());
}

TEST(DueTabeleMiesieczne, SpouseMonthsGetTheSpouseDataMessageOutsideJointTaxation) {
  DueFixture f(rroUndefined);
  f.Indywidualnie();
  f.UstawRodzaj(false);
  // With tax 0 and no advances, the amount payable can come from the flat-rate tax alone.
  f.Podatek(Zl(0));
  TPFKwotowe* m = f.skala->OdsetkiArt22eUst1Pkt4IUst2Malzonkow->GetOdsetki(2)->GetKwotyWMiesiacach(3);
  TPFKwotowe* z = f.KwOs(2)->PIT36_ZryczPodDochArt29_30_30a->PIT36_pp2ZryczPodDochArt29_30_30a;
  f.Wpisz(m, Zl(10));
  f.Wpisz(z, Zl(20));
  EXPECT_EQ(Komunikaty(m, errMid).size(), 1);
  EXPECT_EQ(Komunikaty(z, errMid).size(), 1);
  // Nor does the spouse's flat-rate tax raise the amount payable.
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_KwotaDoZaplaty), Zl(0));
  // The typed amounts stay in place. Joint taxation removes the messages, and the spouse's 20 now
  // enters the amount payable.
  f.Wspolnie();
  EXPECT_TRUE(Komunikaty(m, errMid).isEmpty());
  EXPECT_TRUE(Komunikaty(z, errMid).isEmpty());
  EXPECT_EQ(Wartosc(f.Kw()->PIT36_KwotaDoZaplaty), Zl(20));
}

}  // namespace Due_Zobowiazanie_test
