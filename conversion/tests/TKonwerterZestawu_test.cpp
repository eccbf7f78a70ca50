/*
 * Converts an individual settlement with a PIT-37 into spouses settling separately and checks that
 * one income amount arrives in the same column and box. The form lists of source and target are
 * printed for reading, not compared.
 */
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/tests/ConversionTesting.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

using namespace konwersja_test;

TEST(Smoke, IndividualPit37ToSeparately) {
  auto set = Zestaw(rrPodatnika);
  TFormNode* pit = Formularz(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  ASSERT_NE(pit, nullptr);
  Kwota(Kol(pit, "DochodyStosunekPracy", 1), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Currency::FromUnits(50000));
  auto pit11 = Trzymaj(set->GetPIT11(kogo_podatnika, 0, true));
  ASSERT_TRUE(pit11);
  Przelicz(set);
  printf("%s\n", qPrintable(FormyZestawu(set).join(u' ')));
  auto cel = Konwertuj(set, rrMalzonkowOsobno);
  ASSERT_TRUE(cel);
  EXPECT_EQ(cel->GetRodzajRozliczenia(), rrMalzonkowOsobno);
  printf("%s\n", qPrintable(FormyZestawu(cel).join(u' ')));
  printf("source after: %s\n", qPrintable(FormyZestawu(set).join(u' ')));
  // Asked for with false, so a return that did not arrive gives null here instead of a new empty
  // form.
  TFormNode* nowy = Formularz(cel->GetPITSkala(kogo_podatnika, false, rp_PIT37));
  ASSERT_NE(nowy, nullptr);
  EXPECT_EQ(KwotaPola(Kol(nowy, "DochodyStosunekPracy", 1), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj"),
            Currency::FromUnits(50000));
}

