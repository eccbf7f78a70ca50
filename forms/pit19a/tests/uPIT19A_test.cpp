// PIT-19A: the quarterly totals, box 30 against the deducted total in the
// check pass, the pastoral address and its checks by the country in any
// letter case, and the rebuilt ORD-ZU.

#include "forms/pit19a/uPIT19A.h"

#include <gtest/gtest.h>

#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

namespace uPIT19A_test {

using namespace koltar::testing;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Holds one PIT-19A in a set where ORD-ZU is registered too, because the last test attaches that
// annex and rebuilds it.
class PIT19ATest : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujPIT19A(set.get());
    RejestrujORDZU(set.get());
    pit = static_cast<TPIT19A*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT19A")), kdPod));
    ASSERT_NE(pit, nullptr);
    Drain(set.get());
  }
  // Reads pit at each call, so it may be used only after SetUp has created the form.
  TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim* Adres() const {
    return pit->PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim;
  }
  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPIT19A* pit = nullptr;
};

}  // namespace

TEST_F(PIT19ATest, TheQuarterlyTotals) {
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-19A"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("8"));
  EXPECT_EQ(Adres()->ClassName(), QStringLiteral("TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim"));
  EXPECT_EQ(pit->PIT19A_ZaplaconaKwotaSkladki[1]->Caption(), U("Zapłacona kwota składki\r\nII kwartał"));
  // With no quarter filled in, the total must stay blank and not show a zero.
  EXPECT_TRUE(pit->PIT19A_ZaplaconaKwotaSkladkiRazem->Empty());
  // Quarters are left out on purpose: 100 and 50.05 must give 150.05 with the second and third
  // blank, and the single deducted 30 must reach its own total without mixing with the paid one.
  pit->PIT19A_ZaplaconaKwotaSkladki[0]->SetValue(Zl(100));
  pit->PIT19A_ZaplaconaKwotaSkladki[3]->SetValue(Zl(50, 5));
  pit->PIT19A_OdliczonaKwotaSkladki[2]->SetValue(Zl(30));
  Drain(set.get());
  EXPECT_EQ(Wartosc(pit->PIT19A_ZaplaconaKwotaSkladkiRazem), Zl(150, 5));
  EXPECT_EQ(Wartosc(pit->PIT19A_OdliczonaKwotaSkladkiRazem), Zl(30));
}

struct TBox30Case {
  const char* Nazwa;
  Currency Box30;
  bool Komunikat;
};

// Combines the fixture with the parameter, so each row gets a fresh set and form.
class PIT19ABox30 : public PIT19ATest, public ::testing::WithParamInterface<TBox30Case> {};

TEST_P(PIT19ABox30, BoxThirtyWithNoQuarters) {
  pit->PIT19A_SkladkaArt27bUst1Pkt2->SetValue(GetParam().Box30);
  Drain(set.get());
  // Makes sure the box is compared with a blank total, not with a stored zero.
  EXPECT_TRUE(pit->PIT19A_OdliczonaKwotaSkladkiRazem->Empty());
  const QStringList expected{
      U("Kwota z poz. %1 jest większa od sumy odliczonych kwot składek z całego roku podatkowego.")
          .arg(pit->PIT19A_SkladkaArt27bUst1Pkt2->NumerPola())};
  EXPECT_EQ(MessagesOf(pit->PIT19A_SkladkaArt27bUst1Pkt2, errLow), GetParam().Komunikat ? expected : QStringList{});
}

// A blank total counts as zero in the comparison: 0.01 exceeds it and is reported, while 0 merely
// equals it and passes.
INSTANTIATE_TEST_SUITE_P(Cases, PIT19ABox30,
                         ::testing::Values(TBox30Case{"Above", Zl(0, 1), true}, TBox30Case{"Zero", Zl(0), false}),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST_F(PIT19ATest, TheCountryInCapitalsIsPoland) {
  // Only the letter case differs from the name the form compares with, so the messages on the
  // province and the post office show that capitals are accepted.
  Adres()->Kraj->SetValue(QStringLiteral("POLSKA"));
  // Four digits without a dash fail the format check, but this matters only while the country is
  // Poland.
  Adres()->KodPocztowy->SetValue(QStringLiteral("1234"));
  Drain(set.get());
  EXPECT_EQ(MessagesOf(Adres()->Wojewodztwo, errLow), QStringList{U("Nie podano województwa.")});
  EXPECT_EQ(MessagesOf(Adres()->Poczta, errLow), QStringList{U("Nie podano poczty.")});
  EXPECT_EQ(MessagesOf(Adres()->KodPocztowy, errMid), QStringList{U("Wpisano niepoprawny kod pocztowy.")});
  // Changing the country must also withdraw messages already raised: after the next Drain those on
  // the province and the code format are gone.
  Adres()->Kraj->SetValue(QStringLiteral("Niemcy"));
  Drain(set.get());
  EXPECT_TRUE(MessagesOf(Adres()->Wojewodztwo).isEmpty());
  EXPECT_TRUE(MessagesOf(Adres()->KodPocztowy, errMid).isEmpty());
  // House number and town are required in every country, so they are reported here too. The street
  // has no such rule and stays silent.
  EXPECT_EQ(MessagesOf(Adres()->NrDomu, errLow), QStringList{U("Nie podano numeru domu.")});
  EXPECT_EQ(MessagesOf(Adres()->Miejscowosc, errLow), QStringList{U("Nie podano miejscowości.")});
  EXPECT_TRUE(MessagesOf(Adres()->Ulica).isEmpty());
}

TEST_F(PIT19ATest, TheOfficeTheSignatureAndTheRebuiltOrdZu) {
  EXPECT_EQ(MessagesOf(pit->UrzadSkarbowy, errLow),
            QStringList{U("Nie podano urzędu, do którego adresowana jest deklaracja.")});
  // The office is checked above while all errors are on. The signature reminder must survive
  // turning them off.
  set->SetCheckAllErrors(false);
  pit->PodpisPodatnika->SetValue(QStringLiteral("J. K."));
  ASSERT_NE(pit->ORDZUy->AddORDZU(), nullptr);
  Drain(set.get());
  // Only the count is compared; the wording comes from the shared deklaracja::TPodpis.
  EXPECT_EQ(MessagesOf(pit->PodpisPodatnika, errMid).size(), 1);
  TXmlDocument doc;
  TXmlElement root = set->SaveToNode(&doc, TXmlElement(), true);
  auto target = CheckedSet();
  RejestrujPIT19A(target.get());
  RejestrujORDZU(target.get());
  target->LoadFromNode(root, 0);
  Drain(target.get());
  // Null here would mean that the first form rebuilt isn't a PIT-19A.
  auto* wczytany = dynamic_cast<TPIT19A*>(target->GetItem(0));
  ASSERT_NE(wczytany, nullptr);
  EXPECT_EQ(wczytany->ORDZUy->GetCountWithoutCalcInvok(), 1);
}

}  // namespace uPIT19A_test
