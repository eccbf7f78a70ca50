// A person's forms other than the scale return in the new settlement: the
// counted kinds by position, the one-per-person kinds, the receipts of the
// filed forms, the annexes in order, and only the persons who stay.

#include "conversion/tests/ConversionTesting.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <gtest/gtest.h>

namespace Przenies_test {

using namespace konwersja_test;

namespace {

const QString kPlatnik = QStringLiteral("NazwaOpisPlatnika");
// A PIT-R tells its payer by its PIT-11: it is told apart by an amount.
const QString kWyplata = QStringLiteral("InforKwWyplMiesiacami3.KwWyplaconaKraj");
Currency Wyplata(int pI, int pR) { return Currency::FromUnits(100 * pI + pR + 1); }

// Three PIT-11 forms of the taxpayer, told apart by their payers, with
// two, none and one PIT-R annexes.
void TrzyPIT11(IDataTransferSet& s, TKogoDanePIT pKogo) {
  const int pitR[] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    auto pit11 = Trzymaj(s.GetPIT11(pKogo, i, true));
    ASSERT_TRUE(pit11);
    Tekst(FormularzZ(pit11.get()), kPlatnik, QStringLiteral("Płatnik %1").arg(i));
    for (int r = 0; r < pitR[i]; ++r) {
      TFormNode* pitr = Formularz(pit11->GetDataTransferPITR(r, true));
      ASSERT_NE(pitr, nullptr);
      Kwota(pitr, kWyplata, Wyplata(i, r));
    }
  }
}

void ExpectTrzyPIT11(IDataTransferSet& s, TKogoDanePIT pKogo) {
  const int pitR[] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto pit11 = Trzymaj(s.GetPIT11(pKogo, i, false));
    ASSERT_TRUE(pit11);
    EXPECT_EQ(TekstPola(FormularzZ(pit11.get()), kPlatnik), QStringLiteral("Płatnik %1").arg(i));
    ASSERT_EQ(pit11->PITRCount(), pitR[i]);
    for (int r = 0; r < pitR[i]; ++r) {
      EXPECT_EQ(KwotaW(Formularz(pit11->GetDataTransferPITR(r, false)), kWyplata), Wyplata(i, r));
    }
  }
  EXPECT_FALSE(Trzymaj(s.GetPIT11(pKogo, 3, false)));
}

}  // namespace

TEST(PrzeniesTest, CountedFormsArriveAtTheirPositionsWithTheirAnnexesInOrder) {
  for (TDataTransfer_RodzajRozliczenia cel : {rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno}) {
    SCOPED_TRACE(int(cel));
    auto set = Zestaw(rrPodatnika);
    TrzyPIT11(*set, kogo_podatnika);
    auto nowy = Konwertuj(set, cel);
    ASSERT_TRUE(nowy);
    ExpectTrzyPIT11(*nowy, kogo_podatnika);
    ExpectTrzyPIT11(*set, kogo_podatnika);  // the source keeps its forms
  }
}

TEST(PrzeniesTest, EachPersonsFormsGoToThatPersonOnlyWhereThePersonStays) {
  auto osobno = Zestaw(rrMalzonkowOsobno);
  TrzyPIT11(*osobno, kogo_podatnika);
  ASSERT_NE(Formularz(osobno->GetPIT11(kogo_malzonka, 0, true)), nullptr);
  ASSERT_NE(Formularz(osobno->GetPIT8C(kogo_malzonka, 0, true)), nullptr);

  // The spouse's forms stay out of the taxpayer's run.
  auto podatnik = Konwertuj(osobno, rrPodatnika);
  ASSERT_TRUE(podatnik);
  ExpectTrzyPIT11(*podatnik, kogo_podatnika);
  EXPECT_EQ(FormyZestawu(podatnik).filter(QStringLiteral("kdMal")), QStringList());

  // Into spouses jointly both persons' forms travel, each to its person.
  auto razem = Konwertuj(osobno, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  ExpectTrzyPIT11(*razem, kogo_podatnika);
  EXPECT_EQ(FormyZestawu(razem).filter(QStringLiteral("kdMal")),
            QStringList({QStringLiteral("TPIT11:kdMal"), QStringLiteral("TPIT8C:kdMal")}));

  // And back to separately.
  auto znowu = Konwertuj(razem, rrMalzonkowOsobno);
  ASSERT_TRUE(znowu);
  ExpectTrzyPIT11(*znowu, kogo_podatnika);
  EXPECT_EQ(FormyZestawu(znowu).filter(QStringLiteral("kdMal")),
            QStringList({QStringLiteral("TPIT11:kdMal"), QStringLiteral("TPIT8C:kdMal")}));
}

TEST(PrzeniesTest, AFiledFormArrivesWithItsReceiptDataAndAsManyNewReceipts) {
  auto set = Zestaw(rrPodatnika);
  auto pit16a = Trzymaj(set->GetPIT16A(kogo_podatnika, true));
  ASSERT_TRUE(pit16a);
  pit16a->SetUPOData(QStringLiteral("Status=200"));
  ASSERT_TRUE(Trzymaj(pit16a->GetDataTransferUPOA(1, true)));
  ASSERT_EQ(pit16a->UPOACount(), 2);
  TFormNode* ordzu = Formularz(pit16a->GetDataTransferORDZU(0, true));
  Tekst(ordzu, "ORDZU_UzasadnPrzyczynZlozeniaKorekty", QStringLiteral("Korekta"));
  // A payer's information form is not filed: no receipt data travel.
  ASSERT_NE(Formularz(set->GetPIT8C(kogo_podatnika, 0, true)), nullptr);

  auto nowy = Konwertuj(set, rrMalzonkowOsobno);
  ASSERT_TRUE(nowy);
  auto cel = Trzymaj(nowy->GetPIT16A(kogo_podatnika, false));
  ASSERT_TRUE(cel);
  EXPECT_EQ(cel->GetUPOData(), QStringLiteral("Status=200"));
  EXPECT_EQ(cel->UPOACount(), 2);
  ASSERT_EQ(cel->ORDZUCount(), 1);
  EXPECT_EQ(TekstPola(Formularz(cel->GetDataTransferORDZU(0, false)), "ORDZU_UzasadnPrzyczynZlozeniaKorekty"),
            QStringLiteral("Korekta"));
}

// The conversion itself refuses nothing: what the target cannot hold is
// left out (the check keeps such settlements from being converted).
TEST(PrzeniesTest, WhatTheTargetCannotHoldIsLeftOut) {
  auto set = Zestaw(rrPodatnika);
  auto pit28 = Trzymaj(set->GetPIT28(kogo_podatnika, true));
  ASSERT_TRUE(pit28);
  Kwota(Formularz(pit28->GetDataTransferPIT28A(0, true)), "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska",
        Currency::FromUnits(12000));
  ASSERT_NE(Formularz(pit28->GetDataTransferPIT28B(0, true)), nullptr);
  ASSERT_NE(Formularz(pit28->GetDataTransferPITO(0, true)), nullptr);
  ASSERT_NE(Formularz(set->GetPIT36L(kogo_podatnika, true)), nullptr);
  ASSERT_NE(Formularz(set->GetPIT16A(kogo_podatnika, true)), nullptr);
  EXPECT_FALSE(Sprawdz(set, rrMalzonkowRazem).isEmpty());

  auto nowy = Konwertuj(set, rrMalzonkowRazem);
  ASSERT_TRUE(nowy);
  EXPECT_EQ(FormyZestawu(nowy), QStringList{QStringLiteral("TPIT28:kdPod")});
  auto cel = Trzymaj(nowy->GetPIT28(kogo_podatnika, false));
  ASSERT_TRUE(cel);
  EXPECT_EQ(cel->PIT28ACount(), 1);
  EXPECT_EQ(cel->PIT28BCount(), 0);  // a joint settlement's PIT-28 refuses it
  EXPECT_EQ(cel->PITOCount(), 1);
  EXPECT_EQ(KwotaW(Formularz(cel->GetDataTransferPIT28A(0, false)),
                      "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska"),
            Currency::FromUnits(12000));

  // Individual to separately takes everything.
  auto osobno = Konwertuj(set, rrMalzonkowOsobno);
  EXPECT_EQ(FormyZestawu(osobno), FormyZestawu(set));
  EXPECT_EQ(Trzymaj(osobno->GetPIT28(kogo_podatnika, false))->PIT28BCount(), 1);
}

}  // namespace Przenies_test
