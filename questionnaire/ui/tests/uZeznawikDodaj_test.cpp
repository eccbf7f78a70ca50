/*
 * Adds PIT forms to a joint settlement, or shows existing ones, and checks the result with the
 * adder's questions answered by the test. A test sets the answers in TAdderFixture, calls an add
 * function or CreateFormulByGUID, then reads the forms back from the settlement's data set. The
 * counters raised by the hooks and the fake tree show which steps ran.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/model/uZwkSystem.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"

#include <gtest/gtest.h>

namespace uZeznawikDodaj_test {

using uZeznawik::TZeznawik;
using uZeznawik::TPIT40A11AChoice;

struct TFakeFormulTree : uZeznawik::IZeznawikFormulTree {
  bool ShowsFormul(uZeznawik::TFormularzWejsciowyType, TKogoDanePIT) override { return Shown; }
  // The result tells CreateFormulByGUID whether a form was there to click; a miss returns false,
  // is not counted and leads to adding the form.
  bool ClickTopLevelFormul(uZeznawik::TFormularzWejsciowyType, TKogoDanePIT) override {
    if (HasEntry) ++Clicks;
    return HasEntry;
  }
  void ShowLastFormularz(uZeznawik::TFormularzWejsciowyType, TKogoDanePIT) override { ++LastShown; }
  bool Shown = false;
  bool HasEntry = false;
  int Clicks = 0;
  int LastShown = 0;
};

// A joint settlement attached to a controller whose questions answer as
// the test says.
struct TAdderFixture {
  TAdderFixture() : Rozliczenie(std::make_unique<TRozliczenie>(rrMalzonkowRazem)) {
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    Z->Refresh(true, Rozliczenie->DataTransferSet());
    Z->FormulTree = &Tree;
    // The hooks capture this and read the fields when asked, so a test may change an answer
    // between two calls on the same fixture.
    Z->AdderQuestions.ShowDialogMantis0005674 = [this] { ++Asked; return SpouseOk; };
    Z->AdderQuestions.CheckDialog = [this] { return PendingOk; };
    Z->AdderQuestions.PIT40A11ADialog = [this] { return Choice; };
    Z->AdderQuestions.SaveUndoRedo = [this] { ++Snapshots; };
  }
  ~TAdderFixture() {
    // This body runs before the members are destroyed, so the controller lets go of the settlement
    // while Rozliczenie and Tree still exist.
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
  }
  int PIT11Count(TKogoDanePIT k) const {
    // Asks for index 0, 1, 2 and so on until null; with one form, index 0 answers, index 1 does
    // not, and n is 1.
    int n = 0;
    while (Rozliczenie->DataTransferSet()->GetPIT11(k, n, false)) ++n;
    return n;
  }
  TIntf<IDataTransferPIT40A11A> LastPIT40(TKogoDanePIT k) const {
    // Stays null when index 0 already has no form, which is how a refused add is recognised.
    TIntf<IDataTransferPIT40A11A> last;
    for (int i = 0;; ++i) {
      TIntf<IDataTransferPIT40A11A> f = Rozliczenie->DataTransferSet()->GetPIT40A11A(k, i, false);
      if (!f) return last;
      last = f;
    }
  }
  std::unique_ptr<TRozliczenie> Rozliczenie;
  TZeznawik* Z;
  TFakeFormulTree Tree;
  bool SpouseOk = true;
  bool PendingOk = true;
  TPIT40A11AChoice Choice = TPIT40A11AChoice::PIT40A;
  int Asked = 0;
  int Snapshots = 0;
};

TEST(ZeznawikDodaj, PayersFormIsAddedAfterTheQuestionsAndShown) {
  TAdderFixture fx;
  // The fixture has already refreshed the controller once, so only growth from here counts.
  const int refreshes = fx.Z->UpdateCount;
  ASSERT_TRUE(uZeznawik::ZeznawikDodajPIT11(fx.Z, kogo_podatnika, false));
  EXPECT_EQ(fx.PIT11Count(kogo_podatnika), 1);
  EXPECT_EQ(fx.Asked, 0);  // the spouse's question is for the spouse only
  EXPECT_EQ(fx.Snapshots, 1);
  EXPECT_EQ(fx.Tree.LastShown, 1);
  EXPECT_GT(fx.Z->UpdateCount, refreshes);
}

TEST(ZeznawikDodaj, RefusedQuestionsAddNothing) {
  TAdderFixture fx;
  fx.SpouseOk = false;
  EXPECT_FALSE(uZeznawik::ZeznawikDodajPIT11(fx.Z, kogo_malzonka, false));
  EXPECT_EQ(fx.Asked, 1);
  EXPECT_EQ(fx.PIT11Count(kogo_malzonka), 0);
  // The spouse's question now passes, so this refusal can come only from CheckDialog.
  fx.SpouseOk = true;
  fx.PendingOk = false;
  EXPECT_FALSE(uZeznawik::ZeznawikDodajPIT11(fx.Z, kogo_malzonka, false));
  EXPECT_EQ(fx.PIT11Count(kogo_malzonka), 0);
  fx.PendingOk = true;
  fx.Choice = TPIT40A11AChoice::Cancel;
  EXPECT_FALSE(uZeznawik::ZeznawikDodajPIT40A11A(fx.Z, kogo_podatnika, false));
  EXPECT_FALSE(fx.LastPIT40(kogo_podatnika));
  // Holds after all three refusals: the undo snapshot is not taken until the questions have been
  // accepted.
  EXPECT_EQ(fx.Snapshots, 0);
  EXPECT_EQ(fx.Tree.LastShown, 0);
}

TEST(ZeznawikDodaj, ChoosingPIT11ACrossesOutThePIT40APart) {
  TAdderFixture fx;
  fx.Choice = TPIT40A11AChoice::PIT11A;
  ASSERT_TRUE(uZeznawik::ZeznawikDodajPIT40A11A(fx.Z, kogo_podatnika, false));
  TIntf<IDataTransferPIT40A11A> f = fx.LastPIT40(kogo_podatnika);
  ASSERT_TRUE(f);
  TIntf<IDataTransferItem> pit40 = f->FindItemByAnalytic(QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny"));
  TIntf<IDataTransferItem> pit11 = f->FindItemByAnalytic(QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny"));
  ASSERT_TRUE(pit40);
  ASSERT_TRUE(pit11);
  // A set flag reads as the text "-1"; choosing PIT11A sets it on the PIT40A part and not on its
  // own.
  EXPECT_EQ(GetItemValueText(pit40.get()), QStringLiteral("-1"));
  EXPECT_NE(GetItemValueText(pit11.get()), QStringLiteral("-1"));
}

TEST(ZeznawikDodaj, ExistingFormIsShownThroughItsIdentifier) {
  TAdderFixture fx;
  fx.Tree.HasEntry = true;
  // The identifier is passed in lower case to show that letter case does not matter in the lookup.
  EXPECT_TRUE(fx.Z->CreateFormulByGUID(dokumenty::UserHelpGUID_PIT8C(kogo_malzonka).toLower()));
  EXPECT_EQ(fx.Tree.Clicks, 1);
  EXPECT_EQ(fx.Snapshots, 0);
  EXPECT_FALSE(fx.Z->CreateFormulByGUID(QStringLiteral("{00000000-0000-0000-0000-000000000000}")));
  // Without an entry, the identifier adds the form.
  fx.Tree.HasEntry = false;
  EXPECT_TRUE(fx.Z->CreateFormulByGUID(dokumenty::UserHelpGUID_PIT11(kogo_podatnika)));
  EXPECT_EQ(fx.PIT11Count(kogo_podatnika), 1);
}

}  // namespace uZeznawikDodaj_test
