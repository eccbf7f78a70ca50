/*
 * Tests the questionnaire tab: scaling of topic frames, the sliding left panel, the message areas,
 * the guide popup and the section overview. The fixture joins a controller, a host that counts
 * update locks and a main frame whose clock stands still until a test moves it. Animations
 * therefore need two steps, moving Now and then calling Tick, while lock releases and deferred
 * clicks need the real event loop. A step that takes a lock must give it back, so many tests end
 * by waiting for the host's count to reach zero. Topic frames are added through AddFrame, which
 * binds each to an item of its own and lays out the content again.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uListBoxInternal.h"
#include "formview/uMessagesPanel.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace uZeznawikMainFrame_test {

using namespace zwkui_test;

// A stand-in topic frame with one edit.
class TWideFrame : public TZeznawikBaseFrame {
 public:
  explicit TWideFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
    resize(400, 200);
    Edit = new QLineEdit(this);
    // These sizes stay whole numbers at a scale of 0.8, so the scaling test can compare rectangles
    // exactly.
    Edit->setGeometry(20, 40, 150, 20);
  }
  QLineEdit* Edit;
};

// The tab on its own: a controller with a counting host, the main frame
// shown at its design size with a clock the test moves.
struct TTabFixture {
  TTabFixture() {
    H.Z->Host = &Host;
    // The clock reads Now through the fixture, so a test moves time by changing that field.
    Frame = std::make_unique<TZeznawikMainFrame>(nullptr, H.Z, [this] { return Now; });
    Frame->Services.TabVisible = [] { return true; };
    // (-1, -1) stands for an unknown position. It keeps the real pointer of the machine from
    // opening or closing the left panel during a test.
    Frame->Services.MousePosition = [] { return QPoint(-1, -1); };
    Frame->resize(816, 564);
    Frame->show();
    QCoreApplication::processEvents();
  }
  // Topic frames go first, then the main frame, and only then is the host taken away, because the
  // main frame may still hold locks on it. A frame the test has already deleted is null in its
  // QPointer, and deleting null does nothing.
  ~TTabFixture() {
    for (auto& f : Frames) delete f;
    Frame.reset();
    H.Z->Host = nullptr;
  }
  // Each frame gets a model collection with one item and a mirror of it. MinWidth is the width the
  // frame asks for: more than the view offers makes it shrink or pushes the left panel aside.
  TWideFrame* AddFrame(double MinWidth) {
    auto* col = new TFakeCollection;
    Models.emplace_back(col);
    col->Add();
    auto* c = TZeznawikBaseClass::Make<TStandInCollection>(H.Z, TIntf<IZezCollection>(col));
    auto* f = new TWideFrame(Frame->ZeznawikScrollContent());
    f->SetMinWidth(MinWidth);
    f->SetZeznawikItem(c->Item(0));
    f->move(0, 10000);  // below every frame there is
    f->show();
    Frames.emplace_back(f);
    Frame->UpdateContentSize();
    return f;
  }
  // Runs the running animation to its end.
  void FinishAnimation() {
    // Moves the clock by the full length in one go, so a single Tick lands on the end value.
    Now += TZeznawikMainFrame::kAnimationMs;
    Frame->LeftAnimation()->Tick();
  }
  bool WaitUnlocked() {
    // Runs the event loop for up to a second of real time, since the locks are given back by
    // events. The result is false if a lock is still held then.
    return QTest::qWaitFor([&] { return Host.Locks == 0; }, 1000);
  }
  TCountingHost Host;
  TControllerHolder H;
  std::uint64_t Now = 1000;
  std::unique_ptr<TZeznawikMainFrame> Frame;
  std::vector<TIntf<TFakeCollection>> Models;
  std::vector<QPointer<TWideFrame>> Frames;
};

TEST(ZeznawikMainFrame, NarrowContentDrawsTheFrameSmallerOnBothAxes) {
  TTabFixture fx;
  TWideFrame* f = fx.AddFrame(100);
  const int w = fx.Frame->ZeznawikScrollBox()->viewport()->width();
  ASSERT_GT(w, 0);
  EXPECT_DOUBLE_EQ(f->Scale(), 1.0);
  EXPECT_EQ(f->TopBar()->width(), w);
  // Height at scale 1, the base for the scaled heights below.
  const int h = f->height();
  // Asking for w / 0.8 in a view w wide gives a scale of w / (w / 0.8) = 0.8.
  f->SetMinWidth(w / 0.8);
  fx.Frame->UpdateContentSize();
  EXPECT_NEAR(f->Scale(), 0.8, 1e-9);
  EXPECT_EQ(f->width(), w);
  EXPECT_EQ(f->TopBar()->width(), w);
  EXPECT_EQ(f->height(), qRound(h * 0.8));
  // The edit's 20, 40, 150, 20 times 0.8 gives 16, 32, 120, 16: position and size both shrink.
  EXPECT_EQ(f->Edit->geometry(), QRect(16, 32, 120, 16));
  EXPECT_EQ(fx.Frame->ZeznawikScrollContent()->height(), qRound(h * 0.8));
  // Room again: back to the design sizes.
  f->SetMinWidth(w);
  fx.Frame->UpdateContentSize();
  EXPECT_DOUBLE_EQ(f->Scale(), 1.0);
  // Exact equality matters: growing back must start from the design sizes, as scaling the shrunken
  // ones up again could gather rounding errors.
  EXPECT_EQ(f->Edit->geometry(), QRect(20, 40, 150, 20));
  EXPECT_EQ(f->height(), h);
  EXPECT_TRUE(fx.WaitUnlocked());
}

TEST(ZeznawikMainFrame, SplitterKeepsTheLeftPanelBetween250And500) {
  TTabFixture fx;
  // A width below 250 is raised to 250 and one above 500 is cut to 500; 320 lies between them and
  // is taken as it is.
  fx.Frame->SetLeftLayoutWidth(100);
  EXPECT_EQ(fx.Frame->LeftLayoutWidth(), 250);
  EXPECT_EQ(fx.Frame->LeftLayout()->width(), 250);
  fx.Frame->SetLeftLayoutWidth(900);
  EXPECT_EQ(fx.Frame->LeftLayoutWidth(), 500);
  fx.Frame->SetLeftLayoutWidth(320);
  EXPECT_EQ(fx.Frame->LeftLayoutWidth(), 320);
  EXPECT_TRUE(fx.Frame->SplitterEnabled());
  // The splitter's other events (the mouse coming in, a move without the
  // button) leave the panel as it is; a drag with the left button moves it.
  QCoreApplication::processEvents();
  QWidget* s = fx.Frame->LeftSplitter();
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(s, &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(s, &leave);
  // The point lies 30 pixels left of the splitter's own edge, so a drag to it asks for a narrower
  // panel.
  const QPoint at(-30, 5);
  QMouseEvent hover(QEvent::MouseMove, at, s->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(s, &hover);
  EXPECT_EQ(fx.Frame->LeftLayoutWidth(), 320);
  // The expected width is the pointer's distance from the panel's left edge. The two assertions
  // below keep it strictly between 250 and 320, so neither the lower limit nor an ignored drag
  // could pass for a right result.
  const int dragged = s->mapTo(fx.Frame.get(), at).x() - fx.Frame->LeftLayout()->x();
  ASSERT_GT(dragged, 250);
  ASSERT_LT(dragged, 320);
  QMouseEvent drag(QEvent::MouseMove, at, s->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(s, &drag);
  EXPECT_EQ(fx.Frame->LeftLayoutWidth(), dragged);
}

TEST(ZeznawikMainFrame, WideFrameShrinksThePanelWhichGrowsBackUnderTheMouse) {
  TTabFixture fx;
  fx.AddFrame(700);
  // The frame's first layout hides the panel, animated.
  ASSERT_TRUE(fx.Frame->IsAnimating());
  EXPECT_FALSE(fx.Frame->ZeznawikScrollBox()->isVisible());
  fx.FinishAnimation();
  EXPECT_TRUE(fx.WaitUnlocked());
  // Asks for the scale again after the animation; it must agree with the value the hide stopped
  // at.
  fx.Frame->UpdateLeftLayoutScale(true);
  // 250 + 700 + 3 in 816: the panel keeps 113 of its 250.
  const double f = (250.0 - (953.0 - 816.0)) / 250.0;
  // The need is 953 in 816, so 137 are missing and 113 / 250 = 0.452 of the panel stays.
  EXPECT_NEAR(fx.Frame->HideStopValue(), f, 1e-9);
  EXPECT_NEAR(fx.Frame->LeftLayoutScaleX(), f, 1e-9);
  EXPECT_FALSE(fx.Frame->SplitterEnabled());

  // Unknown mouse position: nothing.
  fx.Frame->SetMousePosition(QPoint(-1, -1));
  EXPECT_FALSE(fx.Frame->IsAnimating());

  // x = 10 is inside even the shrunken panel, which is 113 wide.
  fx.Frame->SetMousePosition(QPoint(10, 100));
  EXPECT_TRUE(fx.Frame->IsMouseInLeftLayout());
  ASSERT_TRUE(fx.Frame->IsAnimating());
  // One lock is held for as long as the animation runs.
  EXPECT_EQ(fx.Host.Locks, 1);
  fx.FinishAnimation();
  EXPECT_FALSE(fx.Frame->IsAnimating());
  EXPECT_DOUBLE_EQ(fx.Frame->LeftLayoutScaleX(), 1.0);
  EXPECT_TRUE(fx.Frame->SplitterEnabled());
  EXPECT_TRUE(fx.Frame->ZeznawikScrollBox()->isVisible());
  // Under the mouse the frame's need does not shrink it.
  fx.Frame->UpdateLeftLayoutScale(true);
  EXPECT_DOUBLE_EQ(fx.Frame->LeftLayoutScaleX(), 1.0);
  EXPECT_TRUE(fx.WaitUnlocked());

  // Leaving the panel hides it again.
  fx.Frame->SetMousePosition(QPoint(700, 100));
  // x = 700 is outside the panel at its full width too, so the hide starts again and ends at the
  // same fraction as before.
  ASSERT_TRUE(fx.Frame->IsAnimating());
  fx.FinishAnimation();
  EXPECT_NEAR(fx.Frame->LeftLayoutScaleX(), f, 1e-9);
  EXPECT_TRUE(fx.WaitUnlocked());
}

TEST(ZeznawikMainFrame, TimersStoppedGiveTheirLockBack) {
  TTabFixture fx;
  EXPECT_TRUE(fx.WaitUnlocked());
  fx.Frame->resize(700, 500);
  // Delivers the resize at once, without running timers, so the timer can be seen active and
  // holding its lock.
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(fx.Frame->ScrollResizeTimer()->isActive());
  EXPECT_EQ(fx.Host.Locks, 1);
  fx.Frame->DisableTimers();
  EXPECT_FALSE(fx.Frame->ScrollResizeTimer()->isActive());
  // Stopping the timer must release its lock immediately; no event loop runs in between.
  EXPECT_EQ(fx.Host.Locks, 0);
  // A hide interrupted by a show and a show finished: every lock once.
  fx.AddFrame(700);
  fx.FinishAnimation();
  EXPECT_TRUE(fx.WaitUnlocked());
  // Show, hide and show again with no Tick between them, so each move interrupts the one before.
  // If an interrupted animation kept its lock, the wait at the end would time out.
  fx.Frame->SetMousePosition(QPoint(10, 100));
  fx.Frame->SetMousePosition(QPoint(600, 100));
  fx.Frame->SetMousePosition(QPoint(10, 100));
  fx.FinishAnimation();
  EXPECT_TRUE(fx.WaitUnlocked());
}

// The program's end frees the controller before the window that shows its
// frame: the frame, its tree and its messages panel no longer reach it.
TEST(ZeznawikMainFrame, AControllerFreedFirstLeavesItsViewsWithoutIt) {
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>();
  // The clock is fixed, as this test runs no animation.
  auto frame = std::make_unique<TZeznawikMainFrame>(nullptr, z, [] { return std::uint64_t(1000); });
  ASSERT_EQ(frame->Zeznawik(), z);
  ASSERT_NE(frame->ZeznawikTree(), nullptr);
  ASSERT_NE(frame->MessagesPanel(), nullptr);
  ASSERT_EQ(frame->ZeznawikTree()->Zeznawik(), z);
  // Freed while the views still exist, so each of them has to clear its own pointer to the
  // controller.
  z->Free();
  EXPECT_EQ(frame->Zeznawik(), nullptr);
  EXPECT_EQ(frame->ZeznawikTree()->Zeznawik(), nullptr);
  EXPECT_EQ(frame->MessagesPanel()->Zeznawik(), nullptr);
  // Destroying the frame now also shows that its destructor manages without a controller.
  frame.reset();
}

TEST(ZeznawikMainFrame, AFrameGoingClearsItsItemsTreeSelectionUnlessToldNotTo) {
  for (bool unselect : {true, false}) {
    TTabFixture fx;
    TWideFrame* f = fx.AddFrame(100);
    // Taken before the frame is deleted; the item outlives its frame and is needed for the last
    // check.
    TZeznawikItem* item = f->ZeznawikItem();
    TZeznawikTree* tree = fx.Frame->ZeznawikTree();
    // The tree needs a row for the new item before it can be selected.
    tree->UpdateTree();
    tree->Select(item, false);
    ASSERT_TRUE(tree->IsSelected(item));
    f->SetUnselectOnFree(unselect);
    // The fixture's QPointer turns null here, so its destructor does not delete the frame a second
    // time.
    delete f;
    EXPECT_EQ(tree->IsSelected(item), !unselect) << unselect;
  }
}

TEST(ZeznawikMainFrame, FormMessagesAreaHiddenWhenTheFormHasNoMessages) {
  TTabFixture fx;
  bool byUser = true;
  fx.Frame->Services.MessagesVisibleByUser = [&] { return byUser; };
  fx.Frame->ShowFormulMessagePanel(true);
  EXPECT_TRUE(fx.Frame->IsFormulVisible());
  // The mode is on, but with no messages the area stays hidden even though the user allows it.
  EXPECT_FALSE(fx.Frame->MessagesVisible());
  // The form view's panel list fills it; then the area shows.
  auto* panel = dynamic_cast<IFormulMessagesPanel*>(fx.Frame->FormulMessagesPanel());
  ASSERT_NE(panel, nullptr);
  // The panel enters itself in a shared list when it is made and must leave it when it goes, or
  // the list would keep a dead pointer.
  EXPECT_NE(std::find(MessagesPanels().begin(), MessagesPanels().end(), panel), MessagesPanels().end());
  auto m = std::make_unique<TFormulMessage>();
  m->MessageType = TMessageTypeEnum::mteHigh;
  m->Text = QStringLiteral("Błąd");
  panel->AddMessage(std::move(m));
  panel->LayoutMessages();
  fx.Frame->ShowFormulMessagePanel(false);
  EXPECT_TRUE(fx.Frame->MessagesVisible());
  EXPECT_FALSE(fx.Frame->MessagesPanel()->isVisible());
  byUser = false;
  fx.Frame->ShowFormulMessagePanel(false);
  // The user's choice wins: the message is still there, yet the area is hidden.
  EXPECT_FALSE(fx.Frame->MessagesVisible());
  fx.Frame->HideFormulMessagePanel();
  EXPECT_FALSE(fx.Frame->IsFormulVisible());
  EXPECT_EQ(fx.Frame->FormulMessagesPanel(), nullptr);
  // The panel is gone by now; its old address is only looked up in the list.
  EXPECT_EQ(std::find(MessagesPanels().begin(), MessagesPanels().end(), panel), MessagesPanels().end());
}

// A message without a box that names an amount of the information forms'
// split opens that person's split; others open nothing.
struct TSplitMessageCase {
  // 1 to 10 belong to person 0 and 11 to 20 to person 1; 0 and 21 are just outside and open
  // nothing.
  int OthersErrors;
  int Kogo;  // -1: nothing opens
};
class FormMessageClick : public ::testing::TestWithParam<TSplitMessageCase> {};

TEST_P(FormMessageClick, OpensTheSplitOfThePersonTheAmountBelongsTo) {
  TTabFixture fx;
  // Both stay at -1 unless the handler is called, which is how "nothing opens" is recognised.
  int kogo = -1, code = -1;
  fx.Frame->Services.ShowFormulSettingForm = [&](int K, int C) {
    kogo = K;
    code = C;
  };
  TFormulMessage m;
  m.OthersErrors = GetParam().OthersErrors;
  fx.Frame->FormulMessageClick(&m);
  EXPECT_EQ(kogo, GetParam().Kogo);
  if (GetParam().Kogo >= 0) {
    EXPECT_EQ(code, GetParam().OthersErrors);
  }
}

INSTANTIATE_TEST_SUITE_P(Amounts, FormMessageClick,
                         ::testing::Values(TSplitMessageCase{0, -1}, TSplitMessageCase{1, 0}, TSplitMessageCase{10, 0},
                                           TSplitMessageCase{11, 1}, TSplitMessageCase{20, 1},
                                           TSplitMessageCase{21, -1}));

TEST(ZeznawikMainFrame, TheGuidePlaceholderSlidesInFromTheRight) {
  TTabFixture fx;
  fx.Frame->ShowSamePrzewodnik();
  QWidget* popup = fx.Frame->PopupPrzewodnik();
  QWidget* text = fx.Frame->PrzewodnikAnimationLayout();
  ASSERT_TRUE(popup->isVisible());
  // The text starts exactly one popup width to the right, so none of it is inside the popup yet.
  EXPECT_EQ(text->x(), popup->width());
  TAnimatedFloat* slide = fx.Frame->PrzewodnikTextAnimatedFloat();
  fx.Now += 250;
  slide->Tick();
  EXPECT_GT(text->x(), 0);
  EXPECT_LT(text->x(), popup->width());
  // The second 250 ms complete the slide of 500 ms; the text must then fill the popup exactly and
  // the animation must stop by itself.
  fx.Now += 250;
  slide->Tick();
  EXPECT_EQ(text->geometry(), popup->rect());
  EXPECT_FALSE(slide->IsRunning());
  fx.Frame->HideSamePrzewodnik();
  EXPECT_FALSE(popup->isVisible());
}

TEST(ZeznawikMainFrame, FormAcceptCommitsTheEditAndLeavesTheControlsUnlocked) {
  TTabFixture fx;
  // The tree's question about leaving the form is closed unanswered.
  TMessageBoxScript script;
  int commits = 0;
  fx.Frame->Services.CommitFormulEdit = [&] { ++commits; };
  fx.H.Z->UpdateAfterAddPIT = true;
  fx.Frame->FormAcceptClick();
  EXPECT_EQ(commits, 1);
  EXPECT_FALSE(fx.H.Z->LockZeznawikControlUpdate);
  fx.Frame->FormCancelClick();
  // Cancelling commits the edit too, so the count goes from 1 to 2. It also clears the flag set
  // before the accept.
  EXPECT_EQ(commits, 2);
  EXPECT_FALSE(fx.H.Z->UpdateAfterAddPIT);
}

// --- section overview ----------------------------------------------------------------------

TListBoxItemInternal* Row(TListBoxInternal* List, TListBoxItemInternal* Parent, const QString& Text) {
  // Adds a row at the end of Parent, or at the top level of the list when Parent is null.
  auto* r = new TListBoxItemInternal(List);
  r->SetText(Text);
  if (Parent) Parent->AddObject(r);
  else List->AddObject(r);
  return r;
}

QStringList Texts(const TZeznawikMainFrame& F) {
  QStringList t;
  // Keeps the order of the buttons, so comparing the lists checks their order as well.
  for (QToolButton* b : F.RootLayoutButtons()) t << b->text();
  return t;
}

TEST(ZeznawikMainFrame, OverviewOfOneSectionAndOfAllAndAfterARebuild) {
  TTabFixture fx;
  TListBoxInternal* list = fx.Frame->ZeznawikTree()->ListBoxInternal();
  // Drops the rows the tree made itself, so the overview is built only from the rows added below.
  list->Clear();
  TListBoxItemInternal* zus = Row(list, nullptr, QStringLiteral("Składki ZUS / KRUS"));
  Row(list, zus, QStringLiteral("Podatnik"));
  TListBoxItemInternal* przychody = Row(list, nullptr, QStringLiteral("Przychody"));
  TListBoxItemInternal* praca = Row(list, przychody, QStringLiteral("Umowa\r\no pracę"));
  Row(list, przychody, QStringLiteral("Emerytura"));
  int clicked = 0;
  praca->OnClick = [&](TListBoxItemInternal*) { ++clicked; };

  fx.Frame->SetRootLayoutListBoxItem(zus);
  EXPECT_TRUE(fx.Frame->RootLayout()->isVisible());
  EXPECT_EQ(fx.Frame->RootLayout()->parentWidget(), fx.Frame->ZeznawikScrollContent());
  // This section is shown as one button with its own caption; its child "Podatnik" gets none.
  // "Przychody" below gets a button for each child instead.
  EXPECT_EQ(Texts(*fx.Frame), QStringList{QStringLiteral("Składki ZUS / KRUS")});

  fx.Frame->ShowAllRootLayoutInternal();
  // Sections keep the tree's order, and the line break in "Umowa\r\no pracę" becomes a single
  // space.
  EXPECT_EQ(Texts(*fx.Frame), (QStringList{QStringLiteral("Składki ZUS / KRUS"), QStringLiteral("Umowa o pracę"),
                                           QStringLiteral("Emerytura")}));
  // The overview's height: its margin and the rows (two headers, three
  // buttons).
  EXPECT_EQ(fx.Frame->RootLayout()->height(), 10 + 2 * 44 + 3 * 24);
  // A button clicks its entry once the click is over.
  fx.Frame->RootLayoutButtons()[1]->click();
  // Still zero: the entry's click is put off to the event loop, which the next line runs.
  EXPECT_EQ(clicked, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clicked == 1; }, 1000));

  fx.Frame->SetRootLayoutListBoxItem(przychody);
  EXPECT_EQ(Texts(*fx.Frame).size(), 2);
  // The tree rebuilt without that section: nothing is selected.
  list->Clear();
  Row(list, nullptr, QStringLiteral("Odliczenia"));
  fx.Frame->RootLayoutUpdateFromTree();
  EXPECT_EQ(fx.Frame->RootLayoutListBoxItem(), nullptr);
  EXPECT_TRUE(Texts(*fx.Frame).isEmpty());
  // Only the margin of 10 is left. An overview without a section is empty but not hidden; choosing
  // null explicitly is what hides it.
  EXPECT_EQ(fx.Frame->RootLayout()->height(), 10);

  fx.Frame->SetRootLayoutListBoxItem(nullptr);
  EXPECT_FALSE(fx.Frame->RootLayout()->isVisible());
}

}  // namespace uZeznawikMainFrame_test
