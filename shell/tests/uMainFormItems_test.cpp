/*
 * Checks the main form's buttons, menu entries, keyboard order, check box and payment link on
 * their own, without building the main form. The table-driven tests pass one struct per case
 * through a parameterised fixture; the others build their widgets locally and drive them by calls
 * such as trigger() or setChecked(). No widget is ever shown, so results are read from return
 * values, texts, hidden flags and counters instead of from the screen. A QApplication has to exist
 * before any of them runs, because they create widgets. The URL handler is the one piece of
 * process-wide state, and the test that sets it also unsets it.
 */
#include "shell/uMainFormItems.h"
#include "shell/uMainTextFrame.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include <memory>
#include <vector>

namespace uMainFormItems_test {

namespace {

// The field shift carries the whole modifier set, not Shift alone, and text is the expected
// Latin-1 string.
struct ShortCutCase {
  char16_t key;
  Qt::KeyboardModifiers shift;
  const char* text;
};

class ShortCutTextTest : public ::testing::TestWithParam<ShortCutCase> {};

TEST_P(ShortCutTextTest, PutsCtrlBeforeAltBeforeShift) {
  EXPECT_EQ(ShortCutText(QChar(GetParam().key), GetParam().shift), QString::fromLatin1(GetParam().text));
}

// Modifiers combined in any order come out as Ctrl, Alt, Shift. The key keeps its case, so u'x'
// gives "Alt+Shift+x", and with no modifier the key stands alone without a plus sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortCutTextTest,
    ::testing::Values(ShortCutCase{u'2', Qt::ControlModifier, "Ctrl+2"},
                      ShortCutCase{u'A', Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+A"},
                      ShortCutCase{u'x', Qt::AltModifier | Qt::ShiftModifier, "Alt+Shift+x"},
                      ShortCutCase{u'9', Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
                                   "Ctrl+Alt+Shift+9"},
                      ShortCutCase{u'5', Qt::NoModifier, "5"}));

// SetText() appends the shortcut to the caption and Text() takes it off again, while Qt's own
// setText() bypasses that. The suffix has to be the button's own shortcut: this one has Ctrl+2, so
// a text ending in Ctrl+3 is returned unchanged.
TEST(ShortCutButton, ShowsTheShortcutAfterItsCaptionAndReadsBackTheCaption) {
  TShortCutButton button(nullptr, nullptr, u'2', Qt::ControlModifier);
  button.SetText(QStringLiteral("Strona 2/4"));
  EXPECT_EQ(button.text(), QStringLiteral("Strona 2/4        Ctrl+2"));
  EXPECT_EQ(button.Text(), QStringLiteral("Strona 2/4"));
  // A text that does not end with the shortcut reads back whole.
  button.setText(QStringLiteral("Strona 3/4 Ctrl+3"));
  EXPECT_EQ(button.Text(), QStringLiteral("Strona 3/4 Ctrl+3"));
  EXPECT_EQ(button.ShortCutKey(), QChar(u'2'));
  EXPECT_EQ(button.ShortCutShiftState(), Qt::ControlModifier);
}

TEST(MenuItems, TabEntrySelectsItsTabAndDoesNothingOnceTheTabIsGone) {
  QTabWidget tabs;
  auto* first = new TPITTabItem;
  auto* second = new TPITTabItem;
  tabs.addTab(first, QStringLiteral("PIT-37"));
  tabs.addTab(second, QStringLiteral("PIT/O"));
  TTabMenuItem entry;
  entry.SetTabControl(&tabs);
  entry.SetPITTabItem(second);
  entry.trigger();
  EXPECT_EQ(tabs.currentWidget(), second);

  tabs.setCurrentIndex(0);
  // Deleting the page also takes it out of the tab widget. The entry then reads back null instead
  // of a dangling pointer, so a later trigger leaves the current tab alone.
  delete second;
  EXPECT_EQ(entry.PITTabItem(), nullptr);
  entry.trigger();
  EXPECT_EQ(tabs.currentWidget(), first);

  TTabMenuItem unbound;
  unbound.SetPITTabItem(first);
  unbound.trigger();  // no tab control: nothing
  EXPECT_EQ(tabs.currentWidget(), first);
}

// The entry neither owns its button nor keeps it alive: a trigger before the button is set or
// after it is destroyed does nothing, so the count stays at the single real click.
TEST(MenuItems, PagesEntryClicksItsButton) {
  auto button = std::make_unique<TShortCutButton>(nullptr, nullptr, u'1', Qt::ControlModifier);
  int clicks = 0;
  QObject::connect(button.get(), &QToolButton::clicked, [&] { ++clicks; });
  TPagesMenuItem entry;
  entry.trigger();  // no button yet
  entry.SetShortCutButton(button.get());
  entry.trigger();
  EXPECT_EQ(clicks, 1);
  button.reset();
  entry.trigger();
  EXPECT_EQ(clicks, 1);
}

// --- keyboard order -------------------------------------------------------------------------

struct FocusCase {
  const char* name;
  std::vector<int> tags;  // one button per tag, in list order
  int current;            // index in the list
  bool forward;
  int expected;           // index of the focused button; -1: the focus stays
  std::vector<int> disabled = {};
  std::vector<int> hidden = {};
  // Puts the last button under an inner widget which is then disabled; the button's own
  // setEnabled() is not called.
  bool disableParentOfLast = false;
};

class MoveFocusByTagTest : public ::testing::TestWithParam<FocusCase> {};

// The root is never shown, so isVisible() is false for every button here; only an explicit hide()
// sets the hidden ones apart.
TEST_P(MoveFocusByTagTest, ChoosesTheNearestTagAndWraps) {
  const FocusCase& c = GetParam();
  QWidget root;
  auto* inner = new QWidget(&root);
  QList<QWidget*> controls;
  for (std::size_t i = 0; i < c.tags.size(); ++i) {
    const bool last = i + 1 == c.tags.size();
    auto* b = new QPushButton(QString::number(c.tags[i]), last && c.disableParentOfLast ? inner : &root);
    b->setFocusPolicy(Qt::StrongFocus);
    SetControlTag(b, c.tags[i]);
    controls.append(b);
  }
  for (int i : c.disabled) controls[i]->setEnabled(false);
  for (int i : c.hidden) controls[i]->hide();
  if (c.disableParentOfLast) inner->setEnabled(false);
  EXPECT_EQ(NextControlByTag(c.forward, controls, controls[c.current], {}, &root),
            c.expected < 0 ? nullptr : controls[c.expected]);
}

// Going forward from tag 1 in {3, 1, 2} gives tag 2, at index 2. Going backward from the lowest
// tag wraps to the highest: in {4, 1, 4} the last button wins the tie, but in {4, 4, 1, 2} the
// last has tag 2, so the first 4, at index 0, is taken. A disabled current control yields null
// even though others are enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveFocusByTagTest,
    ::testing::Values(FocusCase{"ForwardNearest", {3, 1, 2}, 1, true, 2},
                      FocusCase{"BackwardNearest", {3, 1, 2}, 0, false, 2},
                      FocusCase{"ForwardWrapsToLowest", {2, 5, 1}, 1, true, 2},
                      FocusCase{"BackwardWrapsToHighest", {2, 5, 1}, 2, false, 1},
                      FocusCase{"TieForwardTakesFirst", {1, 4, 4}, 0, true, 1},
                      FocusCase{"TieBackwardWrapTakesLast", {4, 1, 4}, 1, false, 2},
                      FocusCase{"TieBackwardWrapLastNotHighest", {4, 4, 1, 2}, 2, false, 0},
                      FocusCase{"DisabledSkipped", {1, 2, 3}, 0, true, 2, {1}},
                      FocusCase{"HiddenSkipped", {1, 2, 3}, 0, true, 2, {}, {1}},
                      FocusCase{"DisabledParentSkipped", {1, 3, 2}, 0, true, 1, {}, {}, true},
                      FocusCase{"CurrentNoCandidate", {1, 2, 3}, 0, true, -1, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Null means there was no valid starting point, as with c, which is missing from the list. When
// the current control is the only candidate left, it is returned itself.
TEST(MoveFocusByTag, NeedsTheCurrentControlInTheListAndHonoursTheChecksAndTheRoot) {
  QWidget root, outside;
  auto* a = new QPushButton(&root);
  auto* b = new QPushButton(&root);
  auto* c = new QPushButton(&outside);
  int tag = 1;
  for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c)})
    SetControlTag(w, tag++);
  EXPECT_EQ(NextControlByTag(true, {a, b}, c, {}, &root), nullptr);
  // A control outside the root is no candidate.
  EXPECT_EQ(NextControlByTag(true, {a, b, c}, b, {}, &root), a);
  // A check that refuses b leaves a alone: it wraps to itself.
  const TCheckControl notB = [b](QWidget* w) { return w != b; };
  EXPECT_EQ(NextControlByTag(true, {a, b}, a, {notB}, &root), a);
}

// --- check box and payment link -------------------------------------------------------------

TEST(MainTextCheckBox, TheMarkFollowsTheStateBeforeTheOwnHandlerRuns) {
  TCheckBox box(QStringLiteral("Poka\u017c wszystkie"));
  std::vector<bool> seen;
  int styles = 0;
  box.OnChange = [&](QObject* sender) {
    EXPECT_EQ(sender, &box);
    auto* mark = qobject_cast<QLabel*>(box.FindStyleResource(QStringLiteral("CheckedImage")));
    seen.push_back(mark && !mark->isHidden());
  };
  box.OnApplyStyleLookup = [&](QObject*) { ++styles; };
  // Checked before its style exists: the mark arrives with the style.
  box.setChecked(true);
  EXPECT_EQ(box.FindStyleResource(QStringLiteral("CheckedImage")), nullptr);
  box.ensurePolished();
  ASSERT_TRUE(box.StyleApplied());
  EXPECT_EQ(styles, 1);
  auto* mark = qobject_cast<QLabel*>(box.FindStyleResource(QStringLiteral("CheckedImage")));
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->isHidden());
  box.setChecked(false);
  box.setChecked(true);
  // The first false comes from the change made before the mark existed. The other two match the
  // new states, false then true; a handler running ahead of the mark's update would have seen them
  // reversed.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

// Qt calls the handler by its method name through the meta-object, so open needs Q_INVOKABLE and
// the class needs Q_OBJECT, with the .moc include at the end.
class UrlSink : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
  Q_INVOKABLE void open(const QUrl& url) { urls.append(url); }
};

TEST(MainTextFrame, OpenPayUAddsTheAmountOnlyWhenThereIsOne) {
  UrlSink sink;
  // While set, https addresses go to the sink instead of the system browser. The registration is
  // global and the sink is local, so it is removed before the checks, where a failed ASSERT would
  // leave the test early.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "open");
  TMainTextFrame frame;
  frame.OpenPayU(QStringLiteral("100"));
  frame.OpenPayU(QString());
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(sink.urls.size(), 2);
  EXPECT_EQ(sink.urls[0].toString(), QString::fromLatin1(TMainTextFrame::kPayUAddress) + QStringLiteral("?kwota=100"));
  EXPECT_EQ(sink.urls[1].toString(), QString::fromLatin1(TMainTextFrame::kPayUAddress));
  EXPECT_FALSE(sink.urls[1].toString().contains(QLatin1Char('?')));
}

}  // namespace

}  // namespace uMainFormItems_test

#include "uMainFormItems_test.moc"
