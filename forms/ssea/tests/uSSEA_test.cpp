// SSE/A: the filer line in the Polish date format, the number format, the
// company blocks' checks and the limit of 99 annexes on one SSE-R.

#include <gtest/gtest.h>

#include "engine/TGlobalSettings.h"
#include "forms/sser/tests/SSEFixture.h"

namespace uSSEA_test {

using namespace sse_test;

namespace {

// Decodes the literal as UTF-8 so that expected texts with Polish letters compare equal to the
// form's messages.
QString U(const char* p) { return QString::fromUtf8(p); }

// Each test starts from an SSE-R that already holds one recalculated SSE/A, so counts begin at 1
// and the annex number is already filled in.
class SSEATest : public SSEFixture {
 protected:
  void SetUp() override {
    SSEFixture::SetUp();
    // AddSSEA returns a plain TFormNode pointer, hence the cast; a refused add stays null through
    // it and is stopped by the assertion below.
    ssea = static_cast<TSSEA*>(sser->SSEAy->AddSSEA());
    ASSERT_NE(ssea, nullptr);
    f.Przelicz();
  }
  TSSEA* ssea = nullptr;
};

}  // namespace

TEST_F(SSEATest, TheFilerLineUsesThePolishShortDateWhateverTheTreesFormat) {
  EXPECT_EQ(ssea->Caption(), QStringLiteral("SSE/A"));
  EXPECT_EQ(ssea->Version(), QStringLiteral("2"));
  auto* dane = ssea->SSEA_DaneSkladajacego->DaneIdentyfikacyjneOsobyFizycznej;
  EXPECT_TRUE(dane->NrIdent->NIPEnabled());
  EXPECT_FALSE(dane->NrIdent->PESELEnabled());
  EXPECT_TRUE(ssea->SSEA_DaneSkladajacego->Empty());

  TFormatSettings inny = PolishFormatSettings();
  inny.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
  inny.DateSeparator = QLatin1Char('-');
  // From here the tree reads dates as yyyy-MM-dd, so 1980-05-03 is 3 May 1980. The filer line must
  // still print 03.05.1980, because LiniaSkladajacego formats with PolishFormatSettings and not
  // with the tree's settings.
  ssea->GlobalSettings()->SetDateFormatSettings(inny);
  dane->DataUrodzenia->SetAsText(QStringLiteral("1980-05-03"));
  f.Przelicz();
  EXPECT_EQ(ssea->SSEA_DaneSkladajacego->GetValue(), QStringLiteral("03.05.1980"));
  dane->Nazwisko->SetValue(QStringLiteral("Kowalski"));
  f.Przelicz();
  EXPECT_EQ(ssea->SSEA_DaneSkladajacego->GetValue(), QStringLiteral("Kowalski, 03.05.1980"));
  dane->PierwszeImie->SetValue(QStringLiteral("Jan"));
  // With the date gone the line also loses its comma, which is added only in front of a date.
  dane->DataUrodzenia->SetEmpty(true);
  f.Przelicz();
  EXPECT_EQ(ssea->SSEA_DaneSkladajacego->GetValue(), QStringLiteral("Kowalski Jan"));
}

TEST_F(SSEATest, TheNumberIsComputedAndATypedOneMustReadXXSlashYY) {
  EXPECT_EQ(ssea->SSEA_NrZalacznika->GetValue(), QStringLiteral("01/01"));
  EXPECT_TRUE(Komunikaty(ssea->SSEA_NrZalacznika).isEmpty());
  // This text fails both checks of the box: it has 3 characters instead of 5, and it differs from
  // the computed 01/01. The messages come in that order.
  ssea->SSEA_NrZalacznika->SetValue(QStringLiteral("1/1"));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(ssea->SSEA_NrZalacznika, errMid),
            (QStringList{U("Nieprawidłowy format danych - należy podać kolejny numer załącznika w ogólnej liczbie "
                           "składanych załączników SSE/A, tj. XX/YY."),
                         U("Podano liczbę składanych załączników SSE/A niezgodną z ilością faktycznie załączonych.")}));
}

struct TBlokCase {
  const char* Nazwa;
  bool CheckAll;
  double Udzial;
  QStringList Udzialu;  // messages on the share
  int Brakow;           // missing-data messages on the other four boxes
};

class SSEABlock : public SSEATest, public ::testing::WithParamInterface<TBlokCase> {};

TEST_P(SSEABlock, ABlockWithOnlyAShare) {
  const TBlokCase& c = GetParam();
  // Missing-data messages need the all-errors mode while the range checks on the share do not, so
  // the cases with the mode off expect 0 in Brakow but still their share message.
  f.set->SetCheckAllErrors(c.CheckAll);
  TSSEA_DaneSpolkiIAdresSiedziby* b = ssea->Blok(4);
  // The share alone makes block 4 a used one, which is what lets its four other boxes ask for
  // their data.
  b->SSEA_Udzial->SetValue(c.Udzial);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(b->SSEA_Udzial), c.Udzialu);
  int brakow = 0;
  for (TPoleFormularza* p :
       {static_cast<TPoleFormularza*>(b->SSEA_NIPSpolki), static_cast<TPoleFormularza*>(b->SSEA_NazwaPelnaSpolki),
        static_cast<TPoleFormularza*>(b->SSEA_KodStrefyDGSpolki),
        static_cast<TPoleFormularza*>(b->SSEA_AdresSiedzibySpolki)}) {
    brakow += Komunikaty(p, errLow).size();
  }
  EXPECT_EQ(brakow, c.Brakow);
  // An untouched block says nothing.
  for (TPoleFormularza* p : ssea->Blok(3)->Pola()) EXPECT_TRUE(Komunikaty(p).isEmpty());
}

// A share of exactly 100 is accepted, since only values above 100 are reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SSEABlock,
    ::testing::Values(
        TBlokCase{"FullShare", true, 100.0, {}, 4},
        TBlokCase{"AboveHundredWithoutAllErrors",
                  false,
                  100.01,
                  {QString::fromUtf8("Wpisany procent udziału przekracza 100.")},
                  0},
        TBlokCase{"Negative", false, -1.0, {QString::fromUtf8("Wpisany procent udziału nie może być ujemny.")}, 0}),
    [](const auto& info) { return std::string(info.param.Nazwa); });

TEST_F(SSEATest, TheMissingMessagesNameTheirBoxes) {
  TSSEA_DaneSpolkiIAdresSiedziby* b = ssea->Blok(1);
  // Filling the address makes the block used; the four boxes left empty then each report their own
  // text.
  b->SSEA_AdresSiedzibySpolki->SetValue(QStringLiteral("Lodz"));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(b->SSEA_NIPSpolki), QStringList{U("Nie podano identyfikatora podatkowego NIP spółki.")});
  EXPECT_EQ(Komunikaty(b->SSEA_Udzial), QStringList{U("Nie podano udziału (w %).")});
  EXPECT_EQ(Komunikaty(b->SSEA_NazwaPelnaSpolki), QStringList{U("Nie podano nazwy pełnej.")});
  EXPECT_EQ(Komunikaty(b->SSEA_KodStrefyDGSpolki),
            QStringList{U("Nie podano kodu strefy, na której terenie spółka prowadzi działalność gospodarczą na "
                          "podstawie zezwolenia wydanego przed dniem 01.01.2001 r.")});
  EXPECT_TRUE(Komunikaty(b->SSEA_AdresSiedzibySpolki).isEmpty());
}

TEST_F(SSEATest, TheHundredthSSEAIsRefused) {
  // SetUp has already added one annex, so the loop starts at 1 and adds 98 more to reach 99.
  for (int i = 1; i < kMaxZalacznikowSSE; ++i) ASSERT_NE(sser->SSEAy->AddSSEA(), nullptr);
  EXPECT_EQ(sser->SSEAy->GetCountWithoutCalcInvok(), 99);
  EXPECT_EQ(sser->SSEAy->AddSSEA(), nullptr);
  EXPECT_EQ(sser->SSEAy->LastError(), 2);
  EXPECT_EQ(sser->SSEAy->LastErrorMessage(), U("Możliwe jest dodanie maksymalnie 99 załączników SSE/A."));
  EXPECT_EQ(sser->SSEAy->GetCountWithoutCalcInvok(), 99);
}

}  // namespace uSSEA_test
