/*
 * Checks which answer the questionnaire's small modal dialogs give for their buttons, keys and the
 * system close. The Show functions block until the dialog closes, so a test first schedules a step
 * with WhenShown and only then makes the call. The step runs inside the dialog's own event loop,
 * where it looks at the initial state and operates the controls. The returned answer is compared
 * after the dialog is gone, so a step has to leave the dialog closed or the test would not go on.
 */
#include "questionnaire/ui/uZeznawikItemDialogs.h"

#include "questionnaire/ui/uZeznawik.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace uZeznawikItemDialogs_test {

using namespace uZeznawik;

// Runs Step on the modal dialog once it is shown (the Show functions block
// in exec() until it closes).
template <class D>
void WhenShown(std::function<void(D*)> Step) {
  // A zero timer fires only when an event loop runs, here the one in exec(), by which time the
  // dialog is active. Step is captured by copy because this function has returned long before.
  QTimer::singleShot(0, [Step] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no dialog of the expected class is shown";
      // Closing the unexpected window lets its exec() return, so the test reports a failure
      // instead of hanging.
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    Step(d);
  });
}

// keyClick delivers to exactly the widget it is given, so the key goes to the focused one, as with
// a real keyboard; the dialog itself is the fallback when nothing has focus.
void Key(QDialog* d, int key) {
  QWidget* target = d->focusWidget() ? d->focusWidget() : d;
  QTest::keyClick(target, Qt::Key(key));
}

// --- accept, cancel or back -----------------------------------------------------------------------

struct TAcceptCase {
  const char* Button;  // "" closes the window by its system close
  TZeznawikItemAcceptCancelDialogResult Expected;
};

class AcceptCancelDialog : public ::testing::TestWithParam<TAcceptCase> {};

TEST_P(AcceptCancelDialog, ButtonOrCloseGivesItsAnswer) {
  const TAcceptCase c = GetParam();
  // Counts the calls of the function handed to the dialog; it must run once whichever way the
  // dialog is left.
  int killed = 0;
  WhenShown<TZeznawikItemAcceptCancelDialog>([c](TZeznawikItemAcceptCancelDialog* d) {
    EXPECT_EQ(d->size(), QSize(331, 110));
    EXPECT_EQ(d->Label()->text(), QStringLiteral("Co zrobić ze zmienionymi danymi?"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Zeznawik PIT 2017"));
    if (QString(c.Button).isEmpty()) {
      d->close();
      return;
    }
    // The button is looked up by its caption, so a table row checks the wording along with the
    // answer.
    for (QPushButton* b : {d->BtnAccept, d->BtnCancel, d->BtnBackToEdit})
      if (b->text() == QString::fromUtf8(c.Button)) b->click();
  });
  EXPECT_EQ(ShowItemAcceptCancelDialog([&] { ++killed; }), c.Expected);
  EXPECT_EQ(killed, 1);
}

// Closing the window means going back to editing, the same as "Wróć do edycji", and not
// cancelling. There is no name generator here, since captions with spaces or no text at all can't
// be test names; the cases are numbered 0 to 3.
INSTANTIATE_TEST_SUITE_P(Table, AcceptCancelDialog,
                         ::testing::Values(TAcceptCase{"Akceptuj", aiacdAccept}, TAcceptCase{"Anuluj", aiacdCancel},
                                           TAcceptCase{"Wróć do edycji", aiacdBack}, TAcceptCase{"", aiacdBack}));

// --- delete ---------------------------------------------------------------------------------------------

struct TDeleteCase {
  const char* Name;
  // Pressed in this order, stopping as soon as one of them closes the dialog.
  std::vector<int> Keys;
  TZeznawikItemDeleteDialogResult Expected;
};

class ItemDeleteDialog : public ::testing::TestWithParam<TDeleteCase> {};

TEST_P(ItemDeleteDialog, KeysGiveTheirAnswer) {
  const TDeleteCase c = GetParam();
  WhenShown<TZeznawikItemDeleteDialog>([c](TZeznawikItemDeleteDialog* d) {
    EXPECT_EQ(d->size(), QSize(350, 106));
    EXPECT_EQ(d->Label()->text(), QStringLiteral("Czy na pewno usunąć wybrany element?"));
    // A fresh dialog has its focus on "Anuluj".
    EXPECT_EQ(d->focusWidget(), d->BtnCancel);
    EXPECT_FALSE(d->FirstActive());
    for (int k : c.Keys)
      if (d->isVisible()) Key(d, k);
    // Covers the row without keys, which thereby tests the system close, and ends the dialog if
    // the keys did not.
    if (d->isVisible()) d->close();
  });
  EXPECT_EQ(ShowItemDeleteDialog(), c.Expected);
}

// Focus starts on "Anuluj", so Enter alone cancels and nothing is deleted by a hasty key press.
// Left moves to the accepting button, where Enter confirms; Left and then Right is back on
// "Anuluj". Escape cancels even with the accepting button in focus.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemDeleteDialog,
    ::testing::Values(TDeleteCase{"Escape", {Qt::Key_Escape}, aiddCancel},
                      TDeleteCase{"EnterAtOnce", {Qt::Key_Return}, aiddCancel},
                      TDeleteCase{"LeftEnter", {Qt::Key_Left, Qt::Key_Return}, aiddAccept},
                      TDeleteCase{"LeftRightEnter", {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return}, aiddCancel},
                      TDeleteCase{"LeftEscape", {Qt::Key_Left, Qt::Key_Escape}, aiddCancel},
                      TDeleteCase{"Closed", {}, aiddCancel}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ItemDeleteDialog, SecondQuestionWhileOneIsOpenAnswersCancelWithoutAWindow) {
  // Starts with the opposite of the expected answer, so aiddCancel at the end can only come from
  // the nested call.
  TZeznawikItemDeleteDialogResult inner = aiddAccept;
  int windows = 0;
  WhenShown<TZeznawikItemDeleteDialog>([&](TZeznawikItemDeleteDialog* d) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TZeznawikItemDeleteDialog*>(w) && w->isVisible()) ++windows;
    // Made from within the first dialog's event loop. It has to return by itself, because no step
    // is scheduled that would answer a second window.
    inner = ShowItemDeleteDialog();
    // The outer dialog must still work after the refused question and give its own answer,
    // aiddAccept.
    d->BtnAccept->click();
  });
  EXPECT_EQ(ShowItemDeleteDialog(), aiddAccept);
  EXPECT_EQ(inner, aiddCancel);
  EXPECT_EQ(windows, 1);
  // The guard is down again afterwards.
  WhenShown<TZeznawikItemDeleteDialog>([](TZeznawikItemDeleteDialog* d) { d->BtnAccept->click(); });
  EXPECT_EQ(ShowItemDeleteDialog(), aiddAccept);
}

// --- PIT-40A or PIT-11A --------------------------------------------------------------------------------

struct TPitCase {
  const char* Name;
  // Operates the dialog from inside its event loop; should it leave the dialog open, the test
  // closes it afterwards.
  std::function<void(TPIT40A10ADialog*)> Act;
  TPIT40A10ADialogResult Expected;
};

class PIT40A10ADialog : public ::testing::TestWithParam<TPitCase> {};

TEST_P(PIT40A10ADialog, ButtonsAndEscapeGiveTheirAnswer) {
  const TPitCase c = GetParam();
  WhenShown<TPIT40A10ADialog>([c](TPIT40A10ADialog* d) {
    EXPECT_EQ(d->size(), QSize(469, 121));
    EXPECT_TRUE(d->btn40A->font().bold());
    EXPECT_TRUE(d->btn10A->font().bold());
    c.Act(d);
    if (d->isVisible()) d->close();
  });
  EXPECT_EQ(TPIT40A10ADialog::ShowDialog(false), c.Expected);
}

// The button member btn10A stands for the PIT-11A answer, whatever its name suggests. The cancel
// button, Escape and the system close all lead to the same cancel answer.
INSTANTIATE_TEST_SUITE_P(
    Table, PIT40A10ADialog,
    ::testing::Values(TPitCase{"PIT40A", [](TPIT40A10ADialog* d) { d->btn40A->click(); }, uPIT40A10ADialog_PIT40A},
                      TPitCase{"PIT11A", [](TPIT40A10ADialog* d) { d->btn10A->click(); }, uPIT40A10ADialog_PIT11A},
                      TPitCase{"Anuluj", [](TPIT40A10ADialog* d) { d->btnCancel->click(); }, uPIT40A10ADialog_Cancel},
                      TPitCase{"Escape", [](TPIT40A10ADialog* d) { QTest::keyClick(d, Qt::Key_Escape); },
                               uPIT40A10ADialog_Cancel},
                      TPitCase{"Closed", [](TPIT40A10ADialog* d) { d->close(); }, uPIT40A10ADialog_Cancel}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- tax scale or lump sum ----------------------------------------------------------------------------

struct TSkalaCase {
  const char* Name;
  std::function<void(TCreateSkalaRyczaltDialog*)> Act;
  TCreateSkalaRyczaltDialogResult Expected;
};

class CreateSkalaRyczaltDialog : public ::testing::TestWithParam<TSkalaCase> {};

// The dialog opens with neither option chosen and the create button disabled, so it can't be
// confirmed without a decision.
TEST_P(CreateSkalaRyczaltDialog, TheLastChoiceOrCancelIsTheAnswer) {
  const TSkalaCase c = GetParam();
  WhenShown<TCreateSkalaRyczaltDialog>([c](TCreateSkalaRyczaltDialog* d) {
    EXPECT_FALSE(d->SkalaRadioButton->isChecked());
    EXPECT_FALSE(d->RyczaltRadioButton->isChecked());
    EXPECT_FALSE(d->BtnCreate->isEnabled());
    c.Act(d);
    if (d->isVisible()) d->close();
  });
  EXPECT_EQ(ShowCreateSkalaRyczaltDialog(), c.Expected);
}

// A choice counts only when confirmed by the create button: cancelling or closing after a click on
// an option still answers csrdrCancel. When both options are clicked in turn the later one wins,
// so Skala followed by Ryczalt gives csrdrRyczalt.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateSkalaRyczaltDialog,
    ::testing::Values(
        TSkalaCase{"Skala",
                   [](TCreateSkalaRyczaltDialog* d) {
                     d->SkalaRadioButton->click();
                     // EXPECT records a failure and carries on, so the click that closes the
                     // dialog is still reached.
                     EXPECT_TRUE(d->BtnCreate->isEnabled());
                     d->BtnCreate->click();
                   },
                   csrdrSkala},
        TSkalaCase{"RyczaltAfterSkala",
                   [](TCreateSkalaRyczaltDialog* d) {
                     d->SkalaRadioButton->click();
                     d->RyczaltRadioButton->click();
                     d->BtnCreate->click();
                   },
                   csrdrRyczalt},
        TSkalaCase{"CancelAfterAChoice",
                   [](TCreateSkalaRyczaltDialog* d) {
                     d->RyczaltRadioButton->click();
                     d->BtnCancel->click();
                   },
                   csrdrCancel},
        TSkalaCase{"SystemCloseAfterAChoice",
                   [](TCreateSkalaRyczaltDialog* d) {
                     d->SkalaRadioButton->click();
                     d->close();
                   },
                   csrdrCancel},
        TSkalaCase{"Escape", [](TCreateSkalaRyczaltDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, csrdrCancel}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace uZeznawikItemDialogs_test
