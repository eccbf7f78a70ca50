// The spouses' request of PIT/D: complementary shares, their checks and the
// spouse's data under a separation ruling.

#include "forms/pitd/tests/PITDFixture.h"

namespace TPITD_Wniosek_test {

using namespace pitd_test;

namespace {

// Box 12 (the PIT-36/PIT-37 part of the interest) made 4 000.00 through 10f.
void Pole12(PITDFixture& f, Currency pKwota) {
  // 10f replaces the calculation of box 10, and with box 11 empty the whole amount passes to box
  // 12, so one typed value sets the total of pair 1.
  f.pitd->PITD_OdliczOdDoch_Odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie->SetValue(pKwota);
  f.Przelicz();
}

// Follows one pair through a change of either share, a change of the total and a clearing.
TEST(PITDWniosek, TheShareTypedLastStaysAndTheOtherIsTheRest) {
  PITDFixture f;
  Pole12(f, Zl(4000));
  // Column 1, pair 1: the taxpayer's share of box 12; the next line takes the spouse's.
  TPFKwotowe* s15 = f.Udzial(1, 1);
  TPFKwotowe* s16 = f.Udzial(2, 1);
  // The rest is 4 000.00 - 1 500.00 = 2 500.00.
  s15->SetValue(Zl(1500));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s16), Zl(2500));
  // Now the spouse's share leads, and the earlier 1 500.00 gives way to 4 000.00 - 3 000.00 = 1
  // 000.00.
  s16->SetValue(Zl(3000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s15), Zl(1000));
  // A new total keeps the taxpayer's share, even though the spouse's was typed last: 5 000.00 - 1
  // 000.00 = 4 000.00 goes to the second column.
  Pole12(f, Zl(5000));
  EXPECT_EQ(Wartosc(s15), Zl(1000));
  EXPECT_EQ(Wartosc(s16), Zl(4000));
  // Neither share becomes a result field, because the user must be able to type in either of them.
  EXPECT_FALSE(s15->IsResultField());
  EXPECT_FALSE(s16->IsResultField());
  // Clearing one share empties the other.
  s15->SetEmpty(true);
  f.Przelicz();
  EXPECT_TRUE(s16->Empty());
}

TEST(PITDWniosek, AShareAboveTheTotalLeavesZeroAndTheExcessIsReported) {
  PITDFixture f;
  Pole12(f, Zl(3000));
  TPFKwotowe* s15 = f.Udzial(1, 1);
  TPFKwotowe* s16 = f.Udzial(2, 1);
  // The rest would be -500.00, so the other share stops at 0.00. The sum 3 500.00 + 0.00 then
  // exceeds box 12 by the 500.00 named in the message.
  s15->SetValue(Zl(3500));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s16), Zl(0));
  // The message goes on the spouse's share.
  EXPECT_EQ(MessagesOf(s16, errMid),
            QStringList{QStringLiteral("Suma kwot z poz. %1 i %2 jest wi\u0119ksza od kwoty z poz. %3 o 500,00\u00a0z\u0142. "
                                       "Kwoty nale\u017cy skorygowa\u0107.")
                            .arg(s15->NumerPola(), s16->NumerPola(),
                                 f.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37->NumerPola())});
}

TEST(PITDWniosek, SharesSummingToTheTotalGiveNoMessage) {
  PITDFixture f;
  f.pitd->PITD_OdliczOdDoch_Odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie->SetValue(Zl(900));
  // Moves the whole 900.00 to box 11, so pair 0 is the one with something to divide.
  f.pitd->PITD_OdliczOdDoch_Odsetki_PIT28->SetValue(Zl(900));
  f.Przelicz();
  f.Udzial(1, 0)->SetValue(Zl(400));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Udzial(2, 0)), Zl(500));
  // 400.00 + 500.00 equals the total exactly, and equality is not an excess.
  EXPECT_TRUE(MessagesOf(f.Udzial(2, 0)).isEmpty());
}

TEST(PITDWniosek, JointTaxationWithAPIT36PIT37ShareIsReportedOnIt) {
  // The joint settlement is set both as the kind of the set and as the way of taxation on the
  // PIT-37.
  PITDFixture f(rroMalzonkowRazem, "OpodatkowWspolnieZMalzonkiemZyjacym");
  // 30% of 1 000.00 puts 300.00 in box 31, which gives pair 5 a total before its share is typed.
  f.pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa->PITD_ppKwotaDalszychWydatkow_KasaMieszk->SetValue(Zl(1000));
  f.Przelicz();
  TPFKwotowe* s34 = f.Udzial(1, 5);
  s34->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(s34, errHigh)
                  .contains(QStringLiteral("W cz\u0119\u015bci \"Wniosek ma\u0142\u017conk\u00f3w\" wype\u0142niono pola, z "
                                           "kt\u00f3rych dane trafiaj\u0105 na odr\u0119bne zeznania PIT-36/PIT-37 a na "
                                           "zeznaniu wybrano rozliczenie wsp\u00f3lnie z ma\u0142\u017conkiem (zaznaczony "
                                           "kwadrat 2 lub 3 w poz. %1).")
                                .arg(f.skala->PIT36PIT37_SposOpodatkowania->NumerPola())));
}

TEST(PITDWniosek, SeparationEmptiesTheSpousesDataExceptALockedField) {
  PITDFixture f;
  TPITD_DaneIdentyfikacyjneOsobyFizycznej* mal = f.pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2);
  mal->Nazwisko->SetValue(QStringLiteral("Nowak"));
  mal->PierwszeImie->SetValue(QStringLiteral("Anna"));
  // The lock has to be on before the ruling is set, or the recalculation would empty this field
  // too.
  mal->PierwszeImie->SetCalcLockByUser(true);
  f.Przelicz();
  f.pitd->PITD_OrzeczenieSeparacji->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(mal->Nazwisko->Empty());
  EXPECT_EQ(mal->PierwszeImie->Value(), QStringLiteral("Anna"));
  // The locked name is still the spouse's data under a separation.
  EXPECT_EQ(MessagesOf(f.pitd->PITD_OrzeczenieSeparacji, errHigh).size(), 1);
}

TEST(PITDWniosek, NoSpouseBoxWithSpouseData) {
  PITDFixture f;
  TPITD_DaneIdentyfikacyjneOsobyFizycznej* pod = f.pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(1);
  pod->PodatnBezMalzonk->SetValue(true);
  f.pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2)->Nazwisko->SetValue(QStringLiteral("Nowak"));
  f.Przelicz();
  // The message goes on the ticked statement, not on the surname that contradicts it.
  EXPECT_EQ(MessagesOf(pod->PodatnBezMalzonk, errHigh),
            QStringList{QStringLiteral("Je\u015bli zaznaczono \"przez ca\u0142y 2017 rok podatnik nie mia\u0142 "
                                       "ma\u0142\u017conka\" to nie nale\u017cy podawa\u0107 na PIT/D danych i kwot "
                                       "ma\u0142\u017conka.")});
}

}  // namespace

namespace {

TEST(PITDWniosek, SpouseDataWithoutSharesUnderTheFullCheck) {
  PITDFixture f;
  // The full check is switched on before the passes run, as this message is expected under it.
  f.set->SetCheckAllErrors(true);
  // Box 12 now has 2 000.00 to divide while both shares stay empty.
  Pole12(f, Zl(2000));
  f.pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2)->Nazwisko->SetValue(QStringLiteral("Nowak"));
  f.Przelicz();
  TPFKwotowe* s16 = f.Udzial(2, 1);
  // The message sits on the spouse's share but names box 12 and both shares; contains() leaves
  // room for other messages there.
  EXPECT_TRUE(MessagesOf(s16, errMid)
                  .contains(QStringLiteral("Podano dane ma\u0142\u017conka i wype\u0142niono poz. %1 a nie "
                                           "wype\u0142niono poz. %2 i/lub %3.")
                                .arg(f.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37->NumerPola(),
                                     f.Udzial(1, 1)->NumerPola(), s16->NumerPola())));
}

TEST(PITDWniosek, SharesWithoutTheSpousesData) {
  PITDFixture f;
  f.set->SetCheckAllErrors(true);
  Pole12(f, Zl(2000));
  // Typing one share fills the other with 1 500.00, so the pair is complete and what is missing is
  // the identification.
  f.Udzial(1, 1)->SetValue(Zl(500));
  f.Przelicz();
  TPITD_DaneIdentyfikacyjneOsobyFizycznej* mal = f.pitd->PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2);
  // With the whole second column empty, the message is placed on the date of birth.
  EXPECT_EQ(MessagesOf(mal->DataUrodzenia, errLow),
            QStringList{QStringLiteral("Wype\u0142niono cz\u0119\u015b\u0107 \"Wniosek ma\u0142\u017conk\u00f3w\" a nie "
                                       "podano danych ma\u0142\u017conka.")});
}

}  // namespace

}  // namespace TPITD_Wniosek_test
