// The multi-line box, the check box and the choice list of the boxes.

#include "formview/uFormulEditors.h"

#include "document/ItemValueText.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uWidokStronFormularzy.h"

#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace uFormulEditors_test {

using namespace formview_test;

// Drives the memo, the check box and the choice list with Qt key, mouse and wheel events and
// checks text, size, focus and recorded service events. The page tests share one page built from
// the layout lines made here: its first control is bound to a text item and its second to an
// enabled boolean item. The remaining tests build an editor alone, with a null field control.
// Extra keys are appended as they are, so they have to begin with a comma.
QString LineWith(const QString& symbol, float x, float y, float w, float h, int maxLines, const QString& extra = {}) {
  return QStringLiteral(
             "PageNr=0,Symbol=%1,PosX=%2,PosY=%3,Width=%4,Height=%5,UnderLine=-1,Enabled=-1,LowOpacity=0,"
             "MaxLines=%6,MaxLength=0,Zaznaczenie=0,symbol1=,nrTx=,RightMargin=0")
             .arg(symbol)
             .arg(x)
             .arg(y)
             .arg(w)
             .arg(h)
             .arg(maxLines) +
         extra;
}

// A PIT-37 page with a three-line text box and a strike-out check box.
class EditorsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    IDataTransferForm* form = pit37->DataTransferForm().get();
    text = FirstItemOfType(form, dtt_Text);
    tick = FirstItemOfType(form, dtt_Bool, [](IDataTransferItem* i) { return i->GetEnabled(); });
    ASSERT_TRUE(text && tick);
    // Template and layout are stored under the form's symbol ahead of AddFormul. The layout's
    // first line is the page size; the control lines follow in the order in which Control(i)
    // counts them.
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // The tick's line is forced a check box; the memo's by its lines.
    services->Layouts[pit37->FormulName().Symbol] =
        QStringLiteral("1500,2120\r\n") + LineWith(text->GetSymbol(), 100, 100, 600, 90, 3) + QStringLiteral("\r\n") +
        LineWith(tick->GetSymbol(), 100, 300, 30, 30, 0, QStringLiteral(",cCIFControlType=3")) + QStringLiteral("\r\n");
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->RefreshAllComponents(false);
    SetActivePITFormul(pit37, false);
  }
  void TearDown() override {
    // The controls work on the settlement's items, so the view goes while the settlement is alive;
    // then the active form, a plain pointer into the same settlement, is cleared.
    view.reset();
    SetActivePITFormul(nullptr, false);
  }
  TFormulControl* Control(int i) { return view->Formularze()[0]->StronyFormularza()[0]->ControlList()[i]; }

  TServicesScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  TIntf<IDataTransferItem> text, tick;
  std::unique_ptr<TWidokStronFormularzy> view;
};

TEST_F(EditorsPageTest, TheFieldControlMakesAMemoAndACheckBoxForTheirLines) {
  EXPECT_NE(dynamic_cast<TFormulMemo*>(Control(0)->ControlInterface()), nullptr);
  EXPECT_NE(dynamic_cast<TFormulCheckBox*>(Control(1)->ControlInterface()), nullptr);
}

TEST_F(EditorsPageTest, FiveLinesInAThreeLineBoxKeepItsPrintedHeight) {
  auto* memo = dynamic_cast<TFormulMemo*>(Control(0)->ControlInterface());
  ASSERT_TRUE(memo);
  const int printed = memo->height();
  ASSERT_GT(printed, 0);
  // Five lines against MaxLines 3 give a scale of 3 / 5 = 0.6. With a printed height of 90 the
  // text is laid out 150 high and squeezed back to 90. The font stays at 90 / 3 * 0.7 = 21,
  // because it depends on MaxLines and not on the lines in the text.
  memo->SetText(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"));
  EXPECT_EQ(memo->height(), printed);
  EXPECT_FLOAT_EQ(memo->VertScale(), 3.0f / 5.0f);
  EXPECT_NEAR(memo->LogicalHeight(), printed * 5.0 / 3.0, 1.0);
  // The font follows the printed lines: height / MaxLines * 0.7.
  EXPECT_NEAR(memo->FontSize(), memo->OrgHeight() / 3 * 0.7, 0.01);
  // Two lines fit into three, so the scale stops at 1 instead of growing to 1.5: short text is not
  // stretched.
  memo->SetText(QStringLiteral("a\r\nb"));
  EXPECT_FLOAT_EQ(memo->VertScale(), 1.0f);
  EXPECT_EQ(memo->height(), printed);
}

TEST_F(EditorsPageTest, SetTextTicksWithoutCommittingAndAClickOnTheFocusedBoxCommitsZero) {
  auto* box = dynamic_cast<TFormulCheckBox*>(Control(1)->ControlInterface());
  ASSERT_TRUE(box);
  services->Events.clear();
  box->SetText(QStringLiteral("-1"));
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->GetText(), QStringLiteral("-1"));
  EXPECT_TRUE(services->Events.empty()) << "a change by the program commits nothing";
  // The item holds the tick, as a refresh would bring it.
  ASSERT_TRUE(SetItemValueText(tick.get(), QStringLiteral("-1"), PolishFormatSettings()));
  // SetText committed nothing, so the item is ticked separately; otherwise it could be unticked
  // from the start and the last check of this test would prove nothing.
  Control(1)->UpdateFromItem();
  box->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(box->hasFocus());
  services->Events.clear();
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(box->GetText(), QStringLiteral("0"));
  EXPECT_NE(std::find(services->Events.begin(), services->Events.end(), QStringLiteral("SaveUndoRedoState")),
            services->Events.end());
  EXPECT_FALSE(tick->GetAsText() == QStringLiteral("-1") || tick->GetAsText() == QStringLiteral("1"));
}

TEST_F(EditorsPageTest, F1InTheMemoAndTheCheckBoxOpensTheBoxsHelp) {
  std::vector<TFormulControl*> asked;
  auto saved = FormulControlTools().ShowHelpFiles;
  FormulControlTools().ShowHelpFiles = [&](TFormulControl* c, QWidget*) { asked.push_back(c); };
  auto* memo = dynamic_cast<TFormulMemo*>(Control(0)->ControlInterface());
  auto* box = dynamic_cast<TFormulCheckBox*>(Control(1)->ControlInterface());
  ASSERT_TRUE(memo && box);
  const bool ticked = box->isChecked();
  QTest::keyClick(memo, Qt::Key_F1);
  QTest::keyClick(box, Qt::Key_F1);
  // The function refers to a local vector, so the saved one goes back before the ASSERT below,
  // which leaves the test at once when it fails.
  FormulControlTools().ShowHelpFiles = saved;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], Control(0));
  EXPECT_EQ(asked[1], Control(1));
  EXPECT_TRUE(memo->toPlainText().isEmpty()) << "F1 types nothing";
  EXPECT_EQ(box->isChecked(), ticked);
}

// Tab in the focused memo goes on to the next box and Shift+Tab back to it;
// neither types a tab into the text.
TEST_F(EditorsPageTest, TabAndShiftTabLeaveTheMemoWithoutTypingATab) {
  auto* memo = dynamic_cast<TFormulMemo*>(Control(0)->ControlInterface());
  auto* box = dynamic_cast<TFormulCheckBox*>(Control(1)->ControlInterface());
  ASSERT_TRUE(memo && box);
  Control(0)->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, 2000));
  QTest::keyClicks(memo, QStringLiteral("Urzad"));
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_FALSE(memo->hasFocus());
  EXPECT_EQ(memo->GetText(), QStringLiteral("Urzad"));
  Control(0)->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return memo->hasFocus(); }, 2000));
  // Qt reports Shift+Tab as the key Backtab with the Shift modifier, not as Tab, so the memo has
  // to handle two keys.
  QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(memo->hasFocus());
  EXPECT_FALSE(memo->GetText().contains(QLatin1Char('\t')));
}

// Tab from the focused check box goes to the form's next box, the memo
// here (the only other box), and makes it the active box.
TEST_F(EditorsPageTest, TabFromTheCheckBoxGoesToTheFormsNextBox) {
  auto* memo = dynamic_cast<TFormulMemo*>(Control(0)->ControlInterface());
  auto* box = dynamic_cast<TFormulCheckBox*>(Control(1)->ControlInterface());
  ASSERT_TRUE(memo && box);
  Control(1)->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
  ASSERT_EQ(GetActiveFormulControl(), Control(1));
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_TRUE(memo->hasFocus());
  EXPECT_EQ(GetActiveFormulControl(), Control(0));
}

// --- the multi-line box on its own ---------------------------------------------------------------

TEST(FormulMemoTest, AWordWithoutSpacesIsNeverBrokenButSqueezed) {
  // The parent is declared first so that the memo is destroyed first and takes itself out of it.
  // The other way round the page would delete a child that lives on the stack.
  QWidget page;
  TFormulMemo memo(nullptr, &page);
  memo.resize(120, 30);
  // Sixty characters in 120 pixels leave 2 pixels each, too few for the font. With no space to
  // break at, the text comes back unbroken and the horizontal scale drops below 1.
  const QString word(60, QLatin1Char('x'));
  memo.SetText(word);
  EXPECT_EQ(memo.GetText(), word);
  EXPECT_LT(memo.HorzScale(), 1.0f);
  EXPECT_GT(memo.HorzScale(), 0.0f);
}

TEST(FormulMemoTest, TypingPastTheEdgeMovesTheLastWordToANewLineAndTheCaretToTheEnd) {
  QWidget page;
  TFormulMemo memo(nullptr, &page);
  memo.resize(90, 60);
  QTest::keyClicks(&memo, QStringLiteral("ala ma kota i psa burka"));
  // The space before a break stays on the upper line, for example "ala ma kota ", "i psa ",
  // "burka", so joining the lines with nothing between them restores the typed text. Where the
  // breaks fall depends on the font, so the test asks just for more than one line.
  const QStringList lines = memo.GetText().split(QStringLiteral("\r\n"));
  ASSERT_GT(lines.size(), 1);
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << lines[i].toStdString();
  EXPECT_EQ(lines.join(QString()), QStringLiteral("ala ma kota i psa burka"));
  EXPECT_TRUE(memo.textCursor().atEnd());
  // Deleting never joins lines again.
  const qsizetype count = lines.size();
  // The caret stands at the end, so this takes one letter off the last word; the line count stays
  // even if the shorter word would fit above.
  QTest::keyClick(&memo, Qt::Key_Backspace);
  EXPECT_EQ(memo.GetText().split(QStringLiteral("\r\n")).size(), count);
}

TEST(FormulMemoTest, ATrailingLineBreakStaysOneAndCtrlDownDoesNothing) {
  QWidget page;
  TFormulMemo memo(nullptr, &page);
  memo.resize(300, 60);
  memo.SetText(QStringLiteral("abc\r\n"));
  EXPECT_EQ(memo.GetText(), QStringLiteral("abc\r\n"));
  memo.SetCaretOnStart(false);
  const int before = memo.textCursor().position();
  QTest::keyClick(&memo, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(memo.textCursor().position(), before);
  EXPECT_EQ(memo.GetText(), QStringLiteral("abc\r\n"));
}

// --- the choice list on its own --------------------------------------------------------------------

struct TChoiceCase {
  int Choices;
  const char* Value;
  // Index counted from 0, which also stands for a value that picks nothing.
  int Chosen;
};

class FormulComboBoxChoiceTest : public ::testing::TestWithParam<TChoiceCase> {};

TEST_P(FormulComboBoxChoiceTest, TheFirstOneWithinTheChoicesChooses) {
  QWidget page;
  TFormulComboBox combo(nullptr, &page);
  QStringList items;
  for (int i = 0; i < GetParam().Choices; ++i) items << QStringLiteral("wybór %1").arg(i + 1);
  combo.SetItems(items);
  combo.SetText(QString::fromLatin1(GetParam().Value));
  EXPECT_EQ(combo.currentIndex(), GetParam().Chosen);
}

// With three choices the valid places are 0 to 2: "001" picks 2, while the 1 of "0001" lies at
// place 3, is passed over and leaves the first choice. Empty text and all zeros end there too.
INSTANTIATE_TEST_SUITE_P(Values, FormulComboBoxChoiceTest,
                         ::testing::Values(TChoiceCase{3, "001", 2}, TChoiceCase{3, "000", 0}, TChoiceCase{3, "", 0},
                                           TChoiceCase{3, "0001", 0}, TChoiceCase{3, "010", 1},
                                           TChoiceCase{4, "0100", 1}));

TEST(FormulComboBoxTest, TextIsOneCharacterPerChoiceAndTheWheelLeavesTheChoice) {
  QWidget page;
  TFormulComboBox combo(nullptr, &page);
  EXPECT_EQ(combo.GetText(), QString());
  combo.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
  combo.SetText(QStringLiteral("0100"));
  EXPECT_EQ(combo.GetText(), QStringLiteral("0100"));
  // One notch down; from index 1 a combo box that took the wheel would move to 2. Qt offers an
  // ignored wheel event to the parent as well, and a plain QWidget ignores it too, so the flag
  // still reads unaccepted.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(0, -120), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&combo, &wheel);
  EXPECT_FALSE(wheel.isAccepted()) << "left to the page";
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(FormulComboBoxTest, AWideChoiceGetsASmallerCaptionInHalfSteps) {
  QWidget page;
  TFormulComboBox combo(nullptr, &page);
  combo.resize(80, 20);
  combo.SetItems({QStringLiteral("krótki"), QStringLiteral("bardzo długi tekst wyboru, który się nie mieści")});
  combo.SetText(QStringLiteral("01"));
  const double size = combo.CaptionLabel()->font().pointSizeF();
  EXPECT_LT(size, 12.0);
  EXPECT_GE(size, 1.0);
  // The caption starts at 12 points and shrinks in steps of 0.5: a size of 9.5 would leave 2.5, a
  // multiple of 0.5. Halves are exact in binary, so the remainder can be compared with zero.
  EXPECT_DOUBLE_EQ(std::fmod(12.0 - size, 0.5), 0.0);
  EXPECT_TRUE(combo.CaptionLabel()->text().endsWith(QStringLiteral("  ")));
  // Back at the short choice the size is 12 again, so it is worked out afresh for each choice and
  // does not only shrink.
  combo.SetText(QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(combo.CaptionLabel()->font().pointSizeF(), 12.0);
}

}  // namespace uFormulEditors_test
