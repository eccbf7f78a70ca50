// The employee's year typed in the form view: the payers' forms through the
// questionnaire, the return's own boxes in the pages of the forms by the
// keyboard alone (Tab, typing, the box-number field and the menu shortcuts).

#include "shell/tests/journeys/JourneyTesting.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulMenu.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "transfer/DataTransferInterfaces.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace Journey_FormView_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyTest;

const QString kNumerID = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst");

const QString kUrzad = QStringLiteral("PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst");

// The analytic of the box that has the keyboard.
QString ActiveAnalytic() {
  TFormulControl* c = GetActiveFormulControl();
  return c && c->DataTransferItem() ? c->DataTransferItem()->GetAnalytic() : QString();
}

class JourneyFormViewTest : public TJourneyTest {
 protected:
  // Presses Tab on the focused widget (the window when none) until `done`.
  bool TabUntil(const std::function<bool()>& done, int presses = 40) {
    for (int i = 0; i < presses && !done(); ++i) {
      QWidget* f = QApplication::focusWidget();
      QTest::keyClick(f ? f : Window(), Qt::Key_Tab);
    }
    return done();
  }
  // Escape leaves the box, Tab goes on to the box-number field of the
  // toolbar; the number typed there and Enter put the keyboard in the box.
  bool JumpToBox(const QString& number) {
    if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Escape);
    if (!TabUntil([] {
          QWidget* f = QApplication::focusWidget();
          return f && f->objectName() == QStringLiteral("ComboFieldNumber");
        }))
      return false;
    QTest::keyClicks(QApplication::focusWidget(), number);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return GetActiveFormulControl() != nullptr;
  }
  // A return added by the forms tree's menu, as a click on its entry adds it.
  bool AddByFormsMenu(const QString& caption) {
    TFormulTree* tree = Window()->FormulTree();
    TFormulMenuItem* entry = nullptr;
    // The tree fills its menu once the settlement is shown in it.
    QTest::qWaitFor([&] {
      tree->OpenAddMenu();
      for (TFormulMenuItem* i : tree->FormulMenu()->Items())
        if (i->Text() == caption) entry = i;
      if (!entry) tree->ClosePopupMenu();
      return entry != nullptr;
    }, 5000);
    if (entry) entry->ItemClick();
    return entry != nullptr;
  }
};

TEST_F(JourneyFormViewTest, TheTaxpayersNumberIsTypedInBoxOneReachedByTheKeyboard) {
  TMainForm* w = Window();
  w->NoweRozliczeniePodatnika();
  ASSERT_NE(w->Rozliczenie(), nullptr);
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_TRUE(AddByFormsMenu(QStringLiteral("PIT-37")));
  ASSERT_EQ(w->Rozliczenie()->PIT37Collection()->Count(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() != nullptr; }, 5000));
  ASSERT_TRUE(JumpToBox(QStringLiteral("1")));
  EXPECT_EQ(ActiveAnalytic(), kNumerID);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("44051401359"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  TIntf<IDataTransferForm> form = w->Rozliczenie()->PIT37Collection()->GetFormul(0)->DataTransferForm();
  EXPECT_EQ(form->FindItemByAnalytic(kNumerID)->GetAsString(), QStringLiteral("44051401359"));
  // Tab from box 1 passes box 3 and enters the office's box; typing there
  // and Tab go on to the next box.
  ASSERT_TRUE(TabUntil([] { return ActiveAnalytic() == kUrzad; }, 3));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Urzad Skarbowy"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(ActiveAnalytic(), kUrzad);
  SaveJourneyScreenshot(w, QStringLiteral("01_box1_typed"));
}

}  // namespace Journey_FormView_test
