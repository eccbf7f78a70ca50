/*
 * These tests drive a messages panel through a real controller and fake hosts, and check its
 * order, lazily made labels, literal text, summary line and click handling. A test puts messages
 * in the Preset lists of mirrors, calls Refresh so that the controller gathers them, then reads
 * the panel's labels or what the fake host recorded. A click on a label takes a lock at once and
 * does its work later from a timer, so the click tests run the event loop until the lock count is
 * back at zero before they look at the outcome.
 */
#include "questionnaire/ui/tests/ZeznawikControlsTesting.h"

#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace uZeznawikMessagesPanel_test {

using namespace zwkui_test;
using namespace zwkcontrols_test;

// Label(i) is dereferenced unchecked, so this relies on it giving a label for any index below
// Count(), in view or not. MessageLabels() differs: its slots can be null.
QStringList Texts(TMessagesPanel& p) {
  QStringList out;
  for (int i = 0; i < p.Count(); ++i) out << p.Label(i)->text();
  return out;
}

// A controller with one collection of two items, each with two fields;
// every mirror's messages are the test's.
struct TPanelFixture {
  TPanelFixture() {
    Host.Host->Window = &Window;
    Z = Holder.Z;
    // Z now points at a member of this fixture, so the destructor has to detach it again.
    Z->Host = &Lock;
    Z->SetOwnerComponent(&Window);
    Col = new TFakeCollection;
    Collection = TZeznawikBaseClass::Make<TMessagesCollection>(Z, TIntf<IZezCollection>(Col.get()), kdPod);
    First = static_cast<TMessagesItem*>(Collection->AddItem());
    Second = static_cast<TMessagesItem*>(Collection->AddItem());
    Panel = new TMessagesPanel(&Window, true, Z);
    Panel->resize(400, 300);
    Z->MessagesPanel = Panel;
  }
  // Members die in reverse order: Lock before Holder, Window after it. So the panel is deleted
  // here, while the controller still lives, and not later by its parent Window; and Z lets go of
  // Lock before Lock ends. A test that deleted the panel itself must leave Panel null, which makes
  // this delete a no-op.
  ~TPanelFixture() {
    delete Panel;
    Z->Host = nullptr;
  }
  void Refresh() { Z->UpdateControls(); }

  THostScope Host;
  QWidget Window;
  TControllerHolder Holder;
  uZeznawik::TZeznawik* Z;
  TLockHost Lock;
  TIntf<TFakeCollection> Col;
  TMessagesCollection* Collection;
  TMessagesItem* First;
  TMessagesItem* Second;
  TMessagesPanel* Panel;
};

TZeznawikMessage Msg(const char* Text, TZezErrorWeight Weight) {
  return ZMsg(QString::fromUtf8(Text), Weight);
}

// Messages of two mirrors are merged into one list: severity decides first, text second. The High
// pair gives "a" (from Second) and "b" (from First), then comes the Mid "c", and the Info "a" is
// last although its text sorts early.
TEST(ZeznawikMessagesPanel, OrderIsByTypeThenText) {
  TPanelFixture fx;
  fx.First->OpisField()->Preset = {Msg("b", err_High), Msg("a", err_Info)};
  fx.Second->Preset = {Msg("a", err_High), Msg("c", err_Mid)};
  fx.Refresh();
  EXPECT_EQ(Texts(*fx.Panel), (QStringList{"a", "b", "c", "a"}));
  EXPECT_EQ(fx.Panel->Label(0)->MessageType(), TMessageTypeEnum::mteHigh);
  EXPECT_EQ(fx.Panel->Label(3)->MessageType(), TMessageTypeEnum::mteInfo);
  EXPECT_EQ(fx.Panel->HighestMessageType(), TMessageTypeEnum::mteHigh);
  // The separator runs under every line but the last.
  EXPECT_FALSE(fx.Panel->Label(0)->UnderLine()->isHidden());
  EXPECT_TRUE(fx.Panel->Label(3)->UnderLine()->isHidden());
}

TEST(ZeznawikMessagesPanel, LabelsAreMadeAsTheyComeIntoView) {
  TPanelFixture fx;
  // The number is padded to two digits, so text order equals numeric order ("02" before "10") and
  // message 59 is sure to be the last line. All have one weight, which leaves the text to decide.
  for (int i = 0; i < 60; ++i)
    fx.First->Preset.push_back(ZMsg(QStringLiteral("Komunikat numer %1 o kwocie przychodu").arg(i, 2, 10, QLatin1Char('0')), err_Mid));
  fx.Window.show();
  fx.Refresh();
  ASSERT_EQ(fx.Panel->Count(), 60);
  EXPECT_TRUE(fx.Panel->MessageLabels().front());
  // There is a slot for each message from the start, but a line below the view holds null until it
  // is scrolled to. The total height already counts those lines, otherwise the scroll bar could
  // not reach them.
  EXPECT_EQ(fx.Panel->MessageLabels().back(), nullptr);
  EXPECT_GT(fx.Panel->LabelsHeight(), fx.Panel->viewport()->height());
  fx.Panel->verticalScrollBar()->setValue(fx.Panel->verticalScrollBar()->maximum());
  ASSERT_TRUE(fx.Panel->MessageLabels().back());
  EXPECT_EQ(fx.Panel->MessageLabels().back()->text(), QStringLiteral("Komunikat numer 59 o kwocie przychodu"));
  // The late label must land exactly where the layout reserved its place.
  EXPECT_EQ(fx.Panel->MessageLabels().back()->geometry().top(), fx.Panel->LabelY(59));
}

TEST(ZeznawikMessagesPanel, HiddenFromTheMainListStaysInItsFieldsCallout) {
  TPanelFixture fx;
  fx.First->OpisField()->Preset = {Msg("tylko w dymku", err_Mid)};
  fx.First->OpisField()->SetIsMessageVisibleInMainList(false);
  fx.First->KwotaField()->Preset = {Msg("wszędzie", err_Low)};
  fx.Refresh();
  EXPECT_EQ(Texts(*fx.Panel), QStringList{QStringLiteral("wszędzie")});
  // The fixture's panel is built with true and lists the whole controller; this one is built with
  // false and fed a single field through Update. The flag that keeps a message out of the first
  // has no effect on the second.
  TMessagesPanel field(&fx.Window, false, fx.Z);
  field.Update(fx.First->OpisField());
  EXPECT_EQ(Texts(field), QStringList{QStringLiteral("tylko w dymku")});
}

// With Qt's automatic format the tags would turn the caption into rich text, with a bold name and
// "&amp;" shown as "&". Plain text keeps each character as it was given.
TEST(ZeznawikMessagesPanel, CaptionWithMarkupIsShownLiterally) {
  TPanelFixture fx;
  fx.First->Preset = {Msg("Przychód <b>Kowalski</b> &amp; syn", err_High)};
  fx.Refresh();
  ASSERT_EQ(fx.Panel->Count(), 1);
  const TMessageLabel* l = fx.Panel->Label(0);
  EXPECT_EQ(l->textFormat(), Qt::PlainText);
  EXPECT_EQ(l->text(), QStringLiteral("Przychód <b>Kowalski</b> &amp; syn"));
}

struct TSummaryCase {
  const char* Name;
  std::vector<TZezErrorWeight> Weights;
  QString Text;
  bool Filled;
  TMessageTypeEnum Colours;  // the type whose colours the line takes
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of the
// raw bytes of the struct.
void PrintTo(const TSummaryCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikMessagesSummaryTest : public ::testing::TestWithParam<TSummaryCase> {};

// Messages go in through one item, and the result is read from the summary the host last received.
// A case with no messages also has to leave the host's message area not visible.
TEST_P(ZeznawikMessagesSummaryTest, CountsInTheColoursOfTheMostSevere) {
  const TSummaryCase& c = GetParam();
  TPanelFixture fx;
  for (std::size_t i = 0; i < c.Weights.size(); ++i)
    fx.First->Preset.push_back(ZMsg(QStringLiteral("m%1").arg(i), c.Weights[i]));
  fx.Refresh();
  const TZeznawikMessagesSummary& s = fx.Host.Host->LastSummary;
  EXPECT_EQ(s.Text, c.Text);
  EXPECT_EQ(s.Filled, c.Filled);
  EXPECT_EQ(fx.Host.Host->MessagesVisible, !c.Weights.empty());
  TMessageTypeRec rec;
  if (c.Filled) {
    // Looked up only for a filled line, so the mteNull of the empty case is never passed in.
    ASSERT_TRUE(GetMessageTypeRec(c.Colours, rec));
    EXPECT_EQ(s.Background, rec.BackGroundColor);
    EXPECT_EQ(s.TextColor, rec.TextColor);
    EXPECT_EQ(s.Border, 0xFFD3D3D3u);
  } else {
    EXPECT_EQ(s.TextColor, 0xFF000000u);
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_FALSE(s.Bold);
  }
}

// Information is counted apart and the other weights count as errors: Low, Info and Mid give 2 and
// 1. Mid outranks Low, so it lends its colours.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikMessagesSummaryTest,
    ::testing::Values(
        TSummaryCase{"TwoErrorsOneInformation", {err_Low, err_Info, err_Mid}, QStringLiteral("Błędy: 2, informacje: 1"),
                     true, TMessageTypeEnum::mteMid},
        TSummaryCase{"OnlyInformation", {err_Info}, QStringLiteral("Błędy: 0, informacje: 1"), true,
                     TMessageTypeEnum::mteInfo},
        TSummaryCase{"NoMessagesPlainBlack", {}, QStringLiteral("Błędy: 0, informacje: 0"), false,
                     TMessageTypeEnum::mteNull}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- clicks ------------------------------------------------------------------------------------------

void ClickLabel(TMessagesPanel& Panel, int Index) { Panel.MessageClicked(Panel.Label(Index)); }

TEST(ZeznawikMessagesClick, FieldMessageOpensItsItemAndFocusesTheField) {
  TPanelFixture fx;
  fx.Second->OpisField()->Preset = {Msg("Brak opisu", err_High)};
  fx.Refresh();
  ClickLabel(*fx.Panel, 0);
  EXPECT_EQ(fx.Lock.Lock, 1);
  EXPECT_EQ(fx.Second->ZeznawikFrame(), nullptr) << "the click's work waits 10 ms";
  // Waiting spins the event loop, which lets the timer fire; the lock falling to zero marks the
  // end of the work.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fx.Lock.Lock == 0; }, 2000));
  EXPECT_TRUE(fx.Second->ZeznawikFrame());
  EXPECT_EQ(fx.Host.Host->FocusedFieldClicked, fx.Second->OpisField());
  EXPECT_EQ(fx.Host.Host->Asked, QStringList{QStringLiteral("CheckDialog")});
  EXPECT_EQ(fx.Host.Host->WaitCursor, 0);
}

TEST(ZeznawikMessagesClick, RefusedPendingEditsQuestionOpensNothing) {
  TPanelFixture fx;
  fx.Host.Host->PendingOk = false;
  fx.First->Preset = {Msg("Uzupełnij", err_Mid)};
  fx.Refresh();
  ClickLabel(*fx.Panel, 0);
  // The lock must be released on refusal too, or this wait would run out.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fx.Lock.Lock == 0; }, 2000));
  EXPECT_EQ(fx.First->ZeznawikFrame(), nullptr);
}

TEST(ZeznawikMessagesClick, OwnerGoneBeforeTheClickFiresOpensNothingAndReleasesTheLock) {
  TPanelFixture fx;
  fx.Second->Preset = {Msg("Uzupełnij", err_Mid)};
  fx.Refresh();
  ClickLabel(*fx.Panel, 0);
  ClickLabel(*fx.Panel, 0);  // a second click before the first one's work
  // Both clicks together leave the lock at 1, not 2.
  EXPECT_EQ(fx.Lock.Lock, 1);
  fx.Second->Free();
  fx.Refresh();
  // The click's work runs from a timer: waited for, not given a fixed time.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fx.Lock.Lock == 0; }, 2000));
  // One more turn of the event loop, so that a leftover callback releasing the lock again would
  // show in the count below.
  QCoreApplication::processEvents();
  EXPECT_EQ(fx.Lock.Lock, 0);
  EXPECT_EQ(fx.Lock.LockCalls, 2);
  EXPECT_TRUE(fx.Host.Host->Asked.isEmpty());
  EXPECT_EQ(fx.Host.Host->WaitCursor, 0);
}

TEST(ZeznawikMessagesClick, PanelGoneWithAClickPendingReleasesTheLock) {
  TPanelFixture fx;
  fx.First->Preset = {Msg("x", err_Mid)};
  fx.Refresh();
  ClickLabel(*fx.Panel, 0);
  delete fx.Panel;
  // Keeps the fixture's destructor from deleting the panel twice. No event loop ran since the
  // click, so the lock checked below was released by the panel's destruction and not by the timer.
  fx.Panel = nullptr;
  EXPECT_EQ(fx.Z->MessagesPanel, nullptr);
  EXPECT_EQ(fx.Lock.Lock, 0);
}

TEST(ZeznawikMessagesClick, FocusedFieldsMessageDoesNothing) {
  TPanelFixture fx;
  fx.Second->OpisField()->Preset = {Msg("Brak opisu", err_High)};
  fx.Second->CreateFrame(nullptr);
  ASSERT_TRUE(fx.Second->ZeznawikFrame());
  // Lives on the stack but is a child of the frame: declared after fx, it is destroyed first and
  // removes itself from its parent.
  TStubEdit edit(fx.Second->ZeznawikFrame());
  edit.Binder->SetZeznawikField(fx.Second->OpisField());
  fx.Window.show();
  fx.Window.activateWindow();
  // A widget reports focus only in an active window, so this must come before setFocus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fx.Window));
  edit.setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return edit.hasFocus(); }, 2000));
  fx.Refresh();
  fx.Host.Host->Asked.clear();
  // Taken after the set-up's own refresh, so an unchanged count means the click caused none.
  const int refreshes = fx.Z->UpdateCount;
  ClickLabel(*fx.Panel, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fx.Lock.Lock == 0; }, 2000));
  EXPECT_EQ(fx.Host.Host->FocusedFieldClicked, nullptr);
  EXPECT_EQ(fx.Z->UpdateCount, refreshes);
}

TEST(ZeznawikMessagesClick, MessageAboutAnotherFormOpensThatForm) {
  TPanelFixture fx;
  int shown = 0;
  bool lockedDuringTheCall = true;
  // Navigate is called directly, without the click's timer, so the results can be checked right
  // after it. The entry has no owner, only a callback, and that must run with control updates
  // unlocked so the form it opens can refresh.
  fx.Panel->Navigate(TZeznawikMessageEntry{nullptr, QStringLiteral("Wystąpiły błędy na formularzu PIT-11"),
                                           TMessageTypeEnum::mteHigh, [&] {
                                             ++shown;
                                             lockedDuringTheCall = fx.Z->LockUpdateControls();
                                           }});
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(lockedDuringTheCall);
  EXPECT_TRUE(fx.Host.Host->Asked.isEmpty());
  EXPECT_FALSE(fx.Z->LockSetFocusFirstControl);
  EXPECT_EQ(fx.Host.Host->WaitCursor, 0);
}

TEST(ZeznawikMessagesClick, ItemMessageOpensItsFrame) {
  TPanelFixture fx;
  fx.First->Preset = {Msg("Uzupełnij dane", err_Low)};
  fx.Refresh();
  // Unlike a click on the focused field's message, opening an item's frame costs exactly one
  // refresh.
  const int refreshes = fx.Z->UpdateCount;
  ClickLabel(*fx.Panel, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fx.Lock.Lock == 0; }, 2000));
  EXPECT_TRUE(fx.First->ZeznawikFrame());
  EXPECT_EQ(fx.Z->UpdateCount, refreshes + 1);
}

}  // namespace uZeznawikMessagesPanel_test
