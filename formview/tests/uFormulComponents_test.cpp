/*
 * Tests the small controls of the form view without a form around them: TRectangle as tab strip,
 * tab, check box and button, the delayed show and hide of TMouseOverDelay, and the drop-down
 * TComboBoxList2. A tab joins its strip by being created as its child, and the strip reports
 * changes through callbacks, which the tests record. The list reaches its box through
 * IComboBoxList2Owner, played here by TFakeChoice. Delays are mostly fired by hand instead of
 * waited for.
 */
#include "formview/uComponents.h"
#include "formview/uFormulComponents.h"

#include <QTest>

#include <gtest/gtest.h>

namespace uFormulComponents_test {

namespace {

// A maxWidth of 0 means no maximum. The starting width of 100 lets a test see whether the strip
// has resized the tab.
TRectangle* Tab(TRectangle* strip, const QString& text, int maxWidth = 0) {
  auto* t = new TRectangle(strip);
  t->SetComponentType(TComponentType::ctTabItem);
  t->SetTabItemText(text);
  t->TabItemMaxWidth = maxWidth;
  t->resize(100, 30);
  return t;
}

TEST(FormulRectangle, AStripSharesItsWidthAmongTabsWithoutAMaximum) {
  TRectangle strip;
  strip.SetComponentType(TComponentType::ctTabControl);
  TRectangle* limited = Tab(&strip, u"Ograniczona"_qs, 150);
  QList<TRectangle*> tabs{Tab(&strip, u"A"_qs), Tab(&strip, u"B"_qs), Tab(&strip, u"C"_qs)};
  TRectangle* hidden = Tab(&strip, u"Ukryta"_qs);
  hidden->hide();
  strip.resize(900, 30);
  strip.TabControlResize();
  // The limited tab's 150 comes off the strip's 900 and the three tabs without a maximum share the
  // rest: 750 / 3 = 250. The hidden tab takes no share and keeps its 100.
  for (TRectangle* t : tabs) EXPECT_EQ(t->width(), 250);
  EXPECT_EQ(limited->width(), 250);
  EXPECT_EQ(hidden->width(), 100);
  // Laid out side by side.
  EXPECT_EQ(tabs[0]->x(), 250);
  EXPECT_EQ(tabs[2]->x(), 750);
}

TEST(FormulRectangle, CheckingATabUnchecksItsSiblingsUnlessTheStripRefuses) {
  TRectangle strip;
  strip.SetComponentType(TComponentType::ctTabControl);
  TRectangle* a = Tab(&strip, u"A"_qs);
  TRectangle* b = Tab(&strip, u"B"_qs);
  strip.resize(200, 30);
  strip.show();
  QList<TRectangle*> changed;
  strip.TabControlOnChange = [&](TRectangle* t) { changed.append(t); };
  a->Click();
  EXPECT_TRUE(a->TabItemChecked());
  EXPECT_EQ(a->TabItemBarColor(), TRectangle::kBarChecked);
  b->SetTabItemHighLight(true);
  EXPECT_EQ(b->TabItemBarColor(), TRectangle::kBarHighlighted);
  bool refuse = true;
  // Asked before a tab changes, with the new value; clearing allow stops the change. It refuses
  // just the checking of b, and a must then stay checked, so the siblings may not be unchecked
  // before the answer is known.
  strip.TabControlOnBeforeChange = [&](TRectangle* t, bool value, bool& allow) {
    if (t == b && value && refuse) allow = false;
  };
  QTest::mouseClick(b->TabSpeedButton(), Qt::LeftButton);
  EXPECT_TRUE(a->TabItemChecked());
  EXPECT_FALSE(b->TabItemChecked());
  refuse = false;
  b->Click();
  EXPECT_FALSE(a->TabItemChecked());
  EXPECT_TRUE(b->TabItemChecked());
  EXPECT_EQ(a->TabItemBarColor(), TRectangle::kBarDefault);
  // The refused click is not reported, nor is the unchecking of a when b takes over.
  EXPECT_EQ(changed, (QList<TRectangle*>{a, b}));
}

TEST(FormulRectangle, ACheckBoxGrowsWithItsWrappedCaptionAndAButtonClicks) {
  TRectangle box;
  box.SetComponentType(TComponentType::ctCheckBox);
  box.resize(120, 10);
  box.SetCheckBoxText(u"Krótko"_qs);
  const int one = box.height();
  // Five repeats cannot fit one line at a width of 120, so the caption wraps and the height has to
  // follow.
  box.SetCheckBoxText(QString(u"bardzo długi podpis pola wyboru "_qs).repeated(5));
  EXPECT_GT(box.height(), one);
  box.SetCheckBoxValue(true);
  EXPECT_TRUE(box.CheckBoxValue());

  TRectangle button;
  button.SetComponentType(TComponentType::ctButton);
  button.resize(20, 20);
  int clicks = 0;
  button.OnClick = [&](TRectangle*) { ++clicks; };
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  button.SetButtonBitmap(image);
  // The bitmap comes back pixel for pixel as it was set.
  EXPECT_EQ(button.ButtonBitmap(), image);
  button.show();
  QTest::mouseClick(button.Button(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

// Entering and leaving within the delay shows nothing: the leave replaces
// the pending show; the delay dies with its field control.
TEST(MouseOverDelay, OnlyTheLastRequestRunsAndNothingAfterTheOwnerGoes) {
  int shown = 0, hidden = 0;
  auto* owner = new QObject;
  auto* delay = new TMouseOverDelay(owner);
  delay->OnShow = [&] { ++shown; };
  delay->OnHide = [&] { ++hidden; };
  EXPECT_EQ(delay->Timer()->interval(), 500);
  delay->Enter();
  EXPECT_TRUE(delay->Pending());
  delay->Leave();
  // Fire runs the pending request at once instead of after the 500 ms. Enter followed by Leave has
  // left just the hide, so shown stays 0.
  delay->Fire();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(hidden, 1);
  delay->Enter();
  delay->Fire();
  EXPECT_EQ(shown, 1);
  // Nothing is pending any more, so a second Fire does not show again.
  delay->Fire();
  EXPECT_EQ(shown, 1);
  delay->OnShow = [] { throw std::runtime_error("x"); };
  delay->Enter();
  // An exception from a callback must stop inside Fire, because a timer calls it from Qt's event
  // loop, which exceptions must not cross.
  EXPECT_NO_THROW(delay->Fire());
  delay->Timer()->setInterval(1);
  delay->Enter();
  // delay goes with its owner while a request is pending and must not be touched afterwards; the
  // wait lets the event loop run well past the 1 ms interval.
  delete owner;
  QTest::qWait(10);
  EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

class TFakeChoice : public IComboBoxList2Owner {
 public:
  QWidget page;
  QWidget* control = new QWidget(&page);
  QStringList entries;
  // -2 stands for no call yet, distinct from the -1 that means no item.
  int chosen = -2;
  QWidget* ComboBoxControl() override { return control; }
  QStringList ComboBoxEntries() override { return entries; }
  double ComboBoxScale() override { return 1.0; }
  double ComboBoxShownHeight() override { return 20.0; }
  void SetComboBoxItemIndex(int Index) override { chosen = Index; }
};

TEST(ComboBoxList2, OneItemPerEntryWithTheSidesOfItsPlace) {
  TFakeChoice choice;
  choice.control->setGeometry(10, 30, 200, 20);
  choice.entries = {u"pierwsza"_qs, u"środkowa"_qs, u"ostatnia"_qs};
  TComboBoxList2 list(&choice);
  list.Update();
  ASSERT_EQ(list.Items().size(), 3);
  EXPECT_EQ(list.Items()[1]->Text(), u"środkowa");
  EXPECT_EQ(list.x(), 10);
  // The list hangs directly below its box, 30 + 20 = 50, with the same left edge and width.
  EXPECT_EQ(list.y(), 50);
  EXPECT_EQ(list.width(), 200);
  EXPECT_EQ(list.ItemIndex(), -1);
  list.SetItemIndex(0);
  // The sides are those that face a neighbour: the first item has one below, the last one above,
  // the middle one both.
  EXPECT_EQ(list.Items()[0]->Sides(), TRectangleListBoxItem::sdBottom);
  list.SetItemIndex(2);
  EXPECT_EQ(list.Items()[2]->Sides(), TRectangleListBoxItem::sdTop);
  EXPECT_FALSE(list.Items()[0]->Selected());
  list.SetItemIndex(1);
  EXPECT_EQ(list.Items()[1]->Sides(), TRectangleListBoxItem::sdTop | TRectangleListBoxItem::sdBottom);
  // -1 and 3 lie outside the three items and are ignored, so index 1 remains.
  list.SetItemIndex(-1);
  list.SetItemIndex(3);
  EXPECT_EQ(list.ItemIndex(), 1);
  list.show();
  // A click hands the index to the owner and closes the list.
  list.Items()[2]->Click();
  EXPECT_EQ(choice.chosen, 2);
  EXPECT_FALSE(list.isVisible());
  choice.entries.clear();
  list.Update();
  EXPECT_TRUE(list.Items().isEmpty());
}

}  // namespace

}  // namespace uFormulComponents_test
