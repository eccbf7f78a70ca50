// PIT-16A: box 34 against the deducted total in its calculation, signed
// monthly amounts reported when negative in any mode, the office kept out of
// the synchronisation, the purpose against ORD-ZU and the rebuilt ORD-ZU.

#include "forms/pit16a/uPIT16A.h"

#include <gtest/gtest.h>

#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

namespace uPIT16A_test {

using namespace koltar::testing;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class PIT16ATest : public ::testing::Test {
 protected:
  // Both classes are registered before AddForm, because the form is looked up in the set by its
  // class name. A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with
  // a null pit.
  void SetUp() override {
    RejestrujPIT16A(set.get());
    RejestrujORDZU(set.get());
    pit = static_cast<TPIT16A*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT16A")), kdPod));
    ASSERT_NE(pit, nullptr);
    Drain(set.get());
  }
  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPIT16A* pit = nullptr;
};

}  // namespace

// One row of the box 34 test: the all-errors mode, the amount typed in the box and whether the
// message is due.
struct TBox34Case {
  const char* Nazwa;
  bool CheckAll;
  Currency Box34;
  bool Komunikat;
};

class PIT16ABox34 : public PIT16ATest, public ::testing::WithParamInterface<TBox34Case> {};

TEST_P(PIT16ABox34, BoxThirtyFourAgainstTheDeductedTotal) {
  const TBox34Case& c = GetParam();
  set->SetCheckAllErrors(c.CheckAll);
  // Three months of 20 give a deducted total of 60. The nine months left blank must add nothing,
  // which the 60 and 60.01 cases pin down from both sides.
  for (int m : {0, 4, 11}) pit->PIT16A_OdliczonaKwotaSkladki[m]->SetValue(Zl(20));
  pit->PIT16A_SkladkaArt27bUst1Pkt2->SetValue(c.Box34);
  Drain(set.get());
  const QStringList expected{U("Kwota z poz. %1 jest większa od sumy odliczonych kwot składek z całego roku "
                               "podatkowego.")
                                 .arg(pit->PIT16A_SkladkaArt27bUst1Pkt2->NumerPola())};
  // The whole list is compared, so a second copy of the message would fail the case as well.
  EXPECT_EQ(MessagesOf(pit->PIT16A_SkladkaArt27bUst1Pkt2, errLow), c.Komunikat ? expected : QStringList{});
}

// The comparison is strict: 60.00 against 60 passes, 60.01 is reported, and the same 60.01 stays
// silent once all errors are off.
INSTANTIATE_TEST_SUITE_P(Cases, PIT16ABox34,
                         ::testing::Values(TBox34Case{"AtTheTotal", true, Zl(60), false},
                                           TBox34Case{"OneGroszAbove", true, Zl(60, 1), true},
                                           TBox34Case{"AboveWithoutAllErrors", false, Zl(60, 1), false}),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST_F(PIT16ATest, TheFormAndANegativeMonthInAnyMode) {
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-16A"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("9"));
  EXPECT_FALSE(pit->UrzadSkarbowy->Synchronization());
  EXPECT_EQ(pit->CelZlozenia->KorektaZeznania->Caption(), U("Korekta deklaracji"));
  EXPECT_FALSE(pit->DaneIdentyfikacyjneIAdres->NrIdent->PESELEnabled());
  EXPECT_EQ(pit->PIT16A_ZaplaconaKwotaSkladki[2]->Caption(), U("Zapłacona kwota składki III"));
  EXPECT_EQ(MessagesOf(pit->UrzadSkarbowy, errLow),
            QStringList{U("Nie podano urzędu, do którego adresowana jest deklaracja.")});
  // With all errors off, the two messages that follow can only come from checks that ignore the
  // mode.
  set->SetCheckAllErrors(false);
  pit->PIT16A_ZaplaconaKwotaSkladki[2]->SetValue(-Zl(1));
  pit->PodpisPodatnika->SetValue(QStringLiteral("J. K."));
  Drain(set.get());
  EXPECT_EQ(MessagesOf(pit->PIT16A_ZaplaconaKwotaSkladki[2], errMid), QStringList{U("Kwota nie może być ujemna.")});
  EXPECT_EQ(MessagesOf(pit->PodpisPodatnika, errMid),
            QStringList{U("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis.")});
}

TEST_F(PIT16ATest, AFilingWithAnOrdZuAndItsRebuild) {
  ASSERT_NE(pit->ORDZUy->AddORDZU(), nullptr);
  // The annex is disabled, yet the message on the purpose is still expected, so a disabled ORD-ZU
  // counts as attached.
  pit->ORDZUy->GetItem(0)->SetEnabled(false);
  pit->CelZlozenia->ZlozenieZeznania->SetValue(true);
  Drain(set.get());
  EXPECT_EQ(MessagesOf(pit->CelZlozenia, errLow),
            QStringList{U("Załączono ORD-ZU a nie określono korekty jako celu złożenia formularza.")});
  TXmlDocument doc;
  TXmlElement root = set->SaveToNode(&doc, TXmlElement(), true);
  // The second set starts without the first one's registrations, so both classes are registered
  // again before LoadFromNode has to create them.
  auto target = CheckedSet();
  RejestrujPIT16A(target.get());
  RejestrujORDZU(target.get());
  target->LoadFromNode(root, 0);
  Drain(target.get());
  // The cast yields null if the first form rebuilt is of another class, which the next line
  // catches.
  auto* wczytany = dynamic_cast<TPIT16A*>(target->GetItem(0));
  ASSERT_NE(wczytany, nullptr);
  // Exactly one annex shows that the rebuild neither loses the ORD-ZU nor doubles it.
  EXPECT_EQ(wczytany->ORDZUy->GetCountWithoutCalcInvok(), 1);
}

}  // namespace uPIT16A_test
