/*
 * Checks the message box in two ways: boxes built on the stack and driven with synthetic keys and
 * clicks, and the static Show call, once answered by a script and once through its real modal
 * loop. Key handling and sizing run as tables, where a row holds the input and the expected
 * outcome. MessageBoxActive and the registered main window are global to the process, so a test
 * that touches them has to leave them false and null for the next one.
 */
#include "shell/messagebox/uMessageBoxForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace uMessageBoxForm_test {

namespace {

// The flags passed to Create are bold, focused and enabled, in that order. A focused of -1 matches
// no index, so no button asks for the focus.
TMessageBoxButtons Captions(const QStringList& captions, int focused) {
  TMessageBoxButtons r;
  for (int i = 0; i < captions.size(); ++i) r.push_back(TMessageBoxButton::Create(captions[i], false, i == focused, true));
  return r;
}

// Reads the row as the user sees it, by x position, because Buttons() is in creation order. The
// positions exist only once the row's layout has run, so show the box and process events first.
QStringList RowTexts(const TMessageBoxForm& box) {
  QList<QPushButton*> row = box.Buttons();
  std::sort(row.begin(), row.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
  QStringList r;
  for (QPushButton* b : row) r.append(b->text());
  return r;
}

TEST(MessageBoxForm, ButtonsStandInArrayOrderAndTheFlagFollowsTheBox) {
  EXPECT_FALSE(MessageBoxActive);
  {
    TMessageBoxForm box(u"Tytuł"_qs, u"Tekst"_qs, QImage(), Captions({u"Tak"_qs, u"Nie"_qs, u"Anuluj"_qs}, 0));
    EXPECT_TRUE(MessageBoxActive);
    box.ApplySize(-1, -1);
    box.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(RowTexts(box), (QStringList{u"Tak"_qs, u"Nie"_qs, u"Anuluj"_qs}));
    // Created last to first.
    EXPECT_EQ(box.Buttons().first()->text(), u"Anuluj");
    EXPECT_EQ(box.windowTitle(), u"Tytuł");
    EXPECT_TRUE(box.Result().isEmpty());
  }
  EXPECT_FALSE(MessageBoxActive);
}

struct KeyCase {
  const char* what;
  QStringList buttons;
  int focused;  // index in the given order, -1 none
  std::vector<int> keys;
  QString result;
  bool closed;
};

class MessageBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MessageBoxKeys, AnswerTheCaptionOrNothing) {
  const KeyCase& c = GetParam();
  TMessageBoxForm box(u"T"_qs, u"Pytanie?"_qs, QImage(), Captions(c.buttons, c.focused));
  box.ApplySize(-1, -1);
  box.show();
  box.activateWindow();
  QCoreApplication::processEvents();
  // Showing a dialog can hand the focus to one of its buttons; taking it to the box itself makes
  // the case of no focused button true.
  if (c.focused < 0) box.setFocus();
  for (int key : c.keys) {
    // Looked up again for each key, since an arrow moves the focus and the next key has to go to
    // the new button.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
    if (!box.isVisible()) break;
    QTest::keyClick(target, Qt::Key(key));
  }
  EXPECT_EQ(box.Result(), c.result) << c.what;
  // An empty result alone is ambiguous: Escape closes the box with it, while an ignored Enter
  // leaves the box open with it.
  EXPECT_EQ(!box.isVisible(), c.closed) << c.what;
}

const QStringList kYesNo{u"Tak"_qs, u"Nie"_qs};
const QStringList kThree{u"Tak"_qs, u"Nie"_qs, u"Anuluj"_qs};

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxKeys,
    ::testing::Values(
        KeyCase{"Enter presses the focused button", kYesNo, 1, {Qt::Key_Return}, u"Nie"_qs, true},
        KeyCase{"Escape answers nothing", kYesNo, 0, {Qt::Key_Escape}, u""_qs, true},
        KeyCase{"Enter on a single Ok answers nothing", {u"Ok"_qs}, 0, {Qt::Key_Return}, u""_qs, true},
        KeyCase{"Enter without buttons closes", {}, -1, {Qt::Key_Enter}, u""_qs, true},
        KeyCase{"Left moves to the left button", kThree, 2, {Qt::Key_Left, Qt::Key_Return}, u"Nie"_qs, true},
        KeyCase{"Left on the leftmost stays", kThree, 0, {Qt::Key_Left, Qt::Key_Return}, u"Tak"_qs, true},
        KeyCase{"Right on the rightmost stays", kThree, 2, {Qt::Key_Right, Qt::Key_Return}, u"Anuluj"_qs, true},
        KeyCase{"Right moves to the right button", kThree, 0, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
                u"Anuluj"_qs, true},
        KeyCase{"an arrow with no focused button takes the rightmost", kYesNo, -1, {Qt::Key_Left, Qt::Key_Return},
                u"Nie"_qs, true},
        KeyCase{"Enter with no focused button among several does nothing", kYesNo, -1, {Qt::Key_Return}, u""_qs,
                false}));

TEST(MessageBoxForm, ADisabledButtonIsNotPressedByEnter) {
  TMessageBoxButtons b{TMessageBoxButton::Create(u"Tak"_qs, true, true, false),
                       TMessageBoxButton::Create(u"Nie"_qs, false, false, true)};
  TMessageBoxForm box(u"T"_qs, u"x"_qs, QImage(), b);
  box.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(box.Buttons().last()->font().bold());
  EXPECT_FALSE(box.Buttons().last()->isEnabled());
  box.Buttons().last()->click();
  EXPECT_TRUE(box.Result().isEmpty());
  QTest::keyClick(&box, Qt::Key_Return);
  // The focus may have landed on Nie, which Return would press, so only Tak is ruled out.
  EXPECT_NE(box.Result(), u"Tak");
}

// width and height are the caller's, -1 for automatic; wide and taller are looked at only for a
// side left at -1.
struct SizeCase {
  const char* what;
  QString text;
  int width, height;
  bool centred;
  bool wide;
  bool taller;
};

class MessageBoxSizing : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MessageBoxSizing, FollowsTheTextAndTheCaller) {
  const SizeCase& c = GetParam();
  QImage image(50, 46, QImage::Format_ARGB32);
  image.fill(Qt::red);
  TMessageBoxForm box(u"T"_qs, c.text, image, Captions({u"Ok"_qs}, 0));
  box.ApplySize(c.width, c.height);
  EXPECT_EQ(box.TextCentred(), c.centred) << c.what;
  if (c.width != -1) {
    EXPECT_EQ(box.width(), c.width);
  } else {
    EXPECT_EQ(box.width(), c.wide ? TMessageBoxForm::kWideWidth : TMessageBoxForm::kDesignWidth) << c.what;
  }
  if (c.height != -1) {
    EXPECT_EQ(box.height(), c.height);
  } else {
    EXPECT_EQ(box.height() > TMessageBoxForm::kDesignHeight, c.taller) << c.what;
  }
}

const QString kLong = QString(u"Bardzo długi tekst komunikatu, który na pewno nie zmieści się w jednej linii okna. "_qs).repeated(4);

// The centring is judged at the design width, so the long text stays uncentred in a box 500 wide
// too.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxSizing,
    ::testing::Values(SizeCase{"one line is centred", u"Krótko."_qs, -1, -1, true, false, false},
                      SizeCase{"a long text widens and grows", kLong, -1, -1, false, true, true},
                      SizeCase{"the caller's size holds", kLong, 500, 300, false, false, false}));

TEST(MessageBoxForm, CentresOverTheMainWindowAndHasNoOwnerBeforeIt) {
  {
    TMessageBoxForm box(u"T"_qs, u"x"_qs, QImage(), Captions({u"Ok"_qs}, 0));
    EXPECT_EQ(box.parentWidget(), nullptr);
  }
  QMainWindow main;
  main.setGeometry(100, 100, 800, 600);
  SetMessageBoxMainWindow(&main);
  // Declared after main and so destroyed before it; main would otherwise delete its child box,
  // which lives on the stack.
  TMessageBoxForm box(u"T"_qs, u"x"_qs, QImage(), Captions({u"Ok"_qs}, 0));
  EXPECT_EQ(box.parentWidget(), &main);
  box.ApplySize(-1, -1);
  box.Centre();
  const QRect r = main.frameGeometry();
  // Main's centre is 100 + 400 = 500. The 319 wide box gets left = 100 + 241 = 341 and its centre
  // at 500.5, hence the tolerance of one pixel.
  EXPECT_NEAR(box.x() + box.width() / 2.0, r.left() + r.width() / 2.0, 1.0);
  EXPECT_NEAR(box.y() + box.height() / 2.0, r.top() + r.height() / 2.0, 1.0);
  SetMessageBoxMainWindow(nullptr);
}

TEST(MessageBoxScript, AnswersInOrderAndRecordsTheRequests) {
  TMessageBoxScript script;
  script.Answer(u"Tak"_qs).Then([](const TMessageBoxRequest& r) {
    EXPECT_TRUE(MessageBoxActive);
    return r.Buttons.last();
  });
  EXPECT_EQ(TMessageBoxForm::Show(nullptr, u"A"_qs, u"1"_qs, QImage(), Captions(kYesNo, 0)), u"Tak");
  EXPECT_EQ(TMessageBoxForm::Show(nullptr, u"B"_qs, u"2"_qs, QImage(), Captions(kThree, 0)), u"Anuluj");
  // Both steps are used up, so this box counts as unanswered and gives "", yet its request is
  // still recorded.
  EXPECT_EQ(TMessageBoxForm::Show(nullptr, u"C"_qs, u"3"_qs, QImage(), Captions({u"Zamknij"_qs}, 0)), u"");
  EXPECT_FALSE(MessageBoxActive);
  ASSERT_EQ(script.Requests().size(), 3);
  EXPECT_EQ(script.Requests()[1].Title, u"B");
  EXPECT_EQ(script.Requests()[1].Buttons, kThree);
  EXPECT_EQ(script.Unanswered(), 1);
}

TEST(MessageBoxForm, ShowRunsTheRealWindowModally) {
  // Queued before Show, since Show blocks in its own event loop and this click is what ends it.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<TMessageBoxForm*>(w); box && box->isVisible()) {
        box->Buttons().first()->click();  // the last given: "Nie"
      }
    }
  });
  EXPECT_EQ(TMessageBoxForm::Show(nullptr, u"T"_qs, u"x"_qs, QImage(), Captions(kYesNo, 0)), u"Nie");
}

}  // namespace

}  // namespace uMessageBoxForm_test
