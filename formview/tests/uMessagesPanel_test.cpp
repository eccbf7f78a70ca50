/*
 * Checks the message panel and its labels: order, styling, stacking, registration, clearing and
 * clicks. The constructor's flag selects between two kinds of panel. A field panel sorts its
 * messages and creates and styles all labels in UpdatePanel, while an all-messages panel keeps the
 * order of adding, enters itself in MessagesPanels() and creates labels as they come into view.
 * Clicks reach the handler only after the mouse event has returned.
 */
#include "formview/uMessagesPanel.h"

#include "formview/tests/FormViewTesting.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace uMessagesPanel_test {

using namespace formview_test;

// The document is a plain pointer that the message does not own; null means the message belongs to
// no document.
TFormulMessagePtr MessageOf(TMessageTypeEnum type, const QString& text, TPITFormul* formul = nullptr) {
  auto m = std::make_unique<TFormulMessage>();
  m->MessageType = type;
  m->Text = text;
  m->PITFormul = formul;
  return m;
}

// Reads through every label pointer, so it suits only a panel whose labels all exist; an
// all-messages panel holds null for labels not yet in view.
std::vector<QString> LabelTexts(const TMessagesPanel& panel) {
  std::vector<QString> texts;
  for (TMessageLabel* l : panel.MessageLabels()) texts.push_back(l->text());
  return texts;
}

TEST(MessagesPanelTest, AFieldPanelSortsBySeverityThenTextAndStylesEveryLabel) {
  TMessagesPanel panel(nullptr, false);
  panel.resize(300, 200);
  // Added as b, z, a. Severity puts z first although its text comes last, and the two low messages
  // then sort as a, b.
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteLow, QStringLiteral("b")));
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteHigh, QStringLiteral("z")));
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteLow, QStringLiteral("a")));
  int updates = 0;
  panel.OnUpdatePanel = [&] { ++updates; };
  panel.UpdatePanel();
  EXPECT_EQ(LabelTexts(panel), (std::vector<QString>{"z", "a", "b"}));
  EXPECT_EQ(updates, 1);
  for (TMessageLabel* l : panel.MessageLabels()) EXPECT_TRUE(l->Styled());
  TMessageTypeRec high;
  ASSERT_TRUE(GetMessageTypeRec(TMessageTypeEnum::mteHigh, high));
  EXPECT_EQ(panel.MessageLabels()[0]->BackgroundColor(), high.BackGroundColor);
  // Separators under every label but the last; labels stacked without gaps.
  EXPECT_TRUE(panel.MessageLabels()[0]->UnderLine());
  EXPECT_TRUE(panel.MessageLabels()[1]->UnderLine());
  EXPECT_FALSE(panel.MessageLabels()[2]->UnderLine());
  // The first label starts at 0, so the second starts at the first one's height.
  EXPECT_EQ(panel.MessageLabels()[1]->y(), panel.MessageLabels()[0]->height());
  EXPECT_EQ(panel.HighestMessageType(), TMessageTypeEnum::mteHigh);
}

TEST(MessagesPanelTest, AnAllMessagesPanelKeepsItsOrderRegistersAndStylesLazily) {
  {
    TMessagesPanel panel(nullptr, true);
    // The constructor has entered the panel in the list. A size of 1 also means that no earlier
    // panel was left behind in it.
    ASSERT_EQ(MessagesPanels().size(), 1u);
    EXPECT_EQ(MessagesPanels()[0], static_cast<IFormulMessagesPanel*>(&panel));
    panel.resize(300, 100);
    panel.show();
    // Severities alternate, high for even numbers. Sorting by severity would put 2 directly after
    // 0, so finding 1 there shows that the order of adding is kept.
    for (int i = 0; i < 60; ++i)
      panel.AddMessage(MessageOf(i % 2 ? TMessageTypeEnum::mteLow : TMessageTypeEnum::mteHigh, QString::number(i)));
    panel.LayoutMessages();
    ASSERT_EQ(panel.MessageLabels().size(), 60u);
    ASSERT_TRUE(panel.MessageLabels()[0] && panel.MessageLabels()[1]);
    EXPECT_EQ(panel.MessageLabels()[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(panel.MessageLabels()[1]->text(), QStringLiteral("1"));
    EXPECT_TRUE(panel.MessageLabels().front()->Styled());
    // The list has a place for each message, but the pointer stays null until its label is needed,
    // so callers must check it.
    EXPECT_EQ(panel.MessageLabels().back(), nullptr) << "out of view";
    EXPECT_EQ(panel.widget()->height(), panel.LabelsHeight());
    // Positions and heights are known for labels that do not exist yet, which gives the scroll bar
    // its full range from the start.
    EXPECT_EQ(panel.LabelY(59) + panel.LabelHeight(59), panel.LabelsHeight());
    // Scrolling creates the labels that come into view within this call; no event loop runs before
    // the checks.
    panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum());
    ASSERT_TRUE(panel.MessageLabels().back());
    EXPECT_TRUE(panel.MessageLabels().back()->Styled());
    EXPECT_EQ(panel.MessageLabels().back()->y(), panel.LabelY(59));
    panel.ClearMessages(true);
    EXPECT_EQ(panel.MessageCount(), 0);
    EXPECT_TRUE(panel.MessageLabels().empty());
  }
  // The destructor has to take the panel out of the list, or a dangling pointer would stay there.
  EXPECT_TRUE(MessagesPanels().empty());
}

TEST(MessagesPanelTest, EmptyAndInfoOnlyPanels) {
  TMessagesPanel panel(nullptr, false);
  EXPECT_EQ(panel.HighestMessageType(), TMessageTypeEnum::mteNull);
  // An empty panel answers null for index 0, whereas the call further down, with two messages and
  // index 2, throws.
  EXPECT_EQ(panel.GetMessage(0), nullptr);
  EXPECT_FALSE(panel.IsMessagesWidthoutInfoExists(nullptr));
  int updates = 0;
  panel.OnUpdatePanel = [&] { ++updates; };
  panel.UpdatePanel();
  EXPECT_EQ(updates, 0) << "nothing happens without messages";

  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteInfo, QStringLiteral("i")));
  // Info messages do not count here, and a null document asks about the messages of all documents.
  EXPECT_FALSE(panel.IsMessagesWidthoutInfoExists(nullptr));
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteMid, QStringLiteral("m"), nullptr));
  EXPECT_TRUE(panel.IsMessagesWidthoutInfoExists(nullptr));
  EXPECT_FALSE(panel.IsMessagesWidthoutInfoExists(pit37)) << "the serious message belongs to no document";
  EXPECT_THROW(panel.GetMessage(2), std::out_of_range);
  // The first call, with false, reports through OnUpdatePanel and raises the count from 0 to 1;
  // the second, with true, adds no report.
  panel.Clear(false);
  EXPECT_EQ(updates, 1);
  panel.Clear(true);
  EXPECT_EQ(updates, 1);
}

TEST(MessagesPanelTest, AMessageTypeWithoutColoursStopsTheStyling) {
  TFormulMessage m;
  m.MessageType = TMessageTypeEnum::mteNull;
  m.Text = QStringLiteral("x");
  TMessageLabel label(&m, nullptr);
  try {
    label.RepaintLabel();
    FAIL() << "no colours for mteNull";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Nie zdefiniowany typ bledu");
  }
  // The exception comes before the label is marked as styled, so a failed attempt is not taken for
  // a finished one.
  EXPECT_FALSE(label.Styled());
}

TEST(MessagesPanelTest, OnlyNavigableMessagesOfferTheHandAndTheHoverUnderline) {
  TFormulMessage plain;
  plain.MessageType = TMessageTypeEnum::mteLow;
  plain.Text = QStringLiteral("plain");
  TFormulMessage division = plain;
  // This count is all that sets the two messages apart. Both labels get a handler, so a handler
  // alone does not make a label look clickable.
  division.OthersErrors = 3;
  // The labels take the messages by pointer; declared after them, they are destroyed first.
  TMessageLabel a(&plain, nullptr), b(&division, nullptr);
  a.SetOnClickFormulMessage([](QObject*, TFormulMessage*) {});
  b.SetOnClickFormulMessage([](QObject*, TFormulMessage*) {});
  EXPECT_EQ(a.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
  // Hovering is simulated by sending the event straight to the labels.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&a, &enter);
  QApplication::sendEvent(&b, &enter);
  EXPECT_FALSE(a.font().underline());
  EXPECT_TRUE(b.font().underline());
}

TEST(MessagesPanelTest, AClickCallsTheHandlerOnceAfterTheClickEventReturned) {
  TMessagesPanel panel(nullptr, true);
  panel.resize(300, 200);
  panel.show();
  std::vector<TFormulMessage*> clicked;
  std::vector<QObject*> senders;
  panel.OnClickFormulMessage = [&](QObject* s, TFormulMessage* m) {
    senders.push_back(s);
    clicked.push_back(m);
  };
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteHigh, QStringLiteral("pierwszy")));
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteHigh, QStringLiteral("drugi")));
  panel.LayoutMessages();
  TMessageLabel* second = panel.MessageLabels()[1];
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
  // Nothing may run inside the mouse event, since the handler is allowed to delete the label that
  // is still handling it.
  EXPECT_TRUE(clicked.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !clicked.empty(); }, 1000));
  // Gives a wrongly repeated call time to arrive before the calls are counted.
  QTest::qWait(10);
  ASSERT_EQ(clicked.size(), 1u);
  // The handler gets the panel's own message, not a copy, so the pointer is valid only until the
  // panel is cleared.
  EXPECT_EQ(clicked[0], panel.GetMessage(1));
  EXPECT_EQ(senders[0], second);
  // A handler that clears the panel frees the label it came from.
  panel.OnClickFormulMessage = nullptr;
  panel.ClearMessages(false);
  // Runs the case that the delay is for: the sender is gone by the time this handler returns.
  panel.OnClickFormulMessage = [&](QObject*, TFormulMessage*) { panel.ClearMessages(false); };
  panel.AddMessage(MessageOf(TMessageTypeEnum::mteHigh, QStringLiteral("trzeci")));
  panel.LayoutMessages();
  QTest::mouseClick(panel.MessageLabels()[0], Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.MessageCount() == 0; }, 1000));
}

}  // namespace uMessagesPanel_test
