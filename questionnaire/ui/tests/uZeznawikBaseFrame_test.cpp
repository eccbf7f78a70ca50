#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/ui/uZeznawikBaseForm.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace uZeznawikBaseFrame_test {

using namespace zwkui_test;

// A topic frame with two edits bound to the item's answers, design Tags
// 3 (description) and 7 (amount).
class TTagFrame : public TZeznawikBaseFrame {
 public:
  explicit TTagFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
    resize(400, 120);
    Opis = new QLineEdit(this);
    Opis->setGeometry(10, 30, 150, 22);
    Kwota = new QLineEdit(this);
    Kwota->setGeometry(10, 60, 150, 22);
  }
  void SetFirstFocusTag(int Tag) { FFirstControlFocusTag = Tag; }
  QLineEdit* Opis;
  QLineEdit* Kwota;

 protected:
  // Puts the design Tags back to 3 and 7 and binds the edits before the base handler runs. With no
  // item the cast gives null, so nothing is bound, but the base handler still runs.
  void ZeznawikItemChanged() override {
    if (auto* item = dynamic_cast<TStandInItem*>(ZeznawikItem())) {
      Opis->setProperty("Tag", 3);
      Kwota->setProperty("Tag", 7);
      item->Opis->SetZeznawikControl(Opis);
      item->Kwota->SetZeznawikControl(Kwota);
    }
    TZeznawikBaseFrame::ZeznawikItemChanged();
  }
};

// A controller (with a counting host) and a top-level window in which
// frames are embedded.
struct TFramesFixture {
  TFramesFixture() {
    H.Z->Host = &Host;
    Window.resize(600, 800);
    Window.show();
  }
  // Frames go first, while their items, the window and the controller still exist. Members are
  // destroyed after this body in reverse order of declaration, so Host outlives the controller
  // holder.
  ~TFramesFixture() {
    // A QPointer turns null once its frame has been destroyed by a test or by the frame's own
    // closing, and deleting null does nothing.
    for (TTagFrame* f : Frames) delete f;
    // The controller frees only its collections.
    for (TZeznawikItem* i : LoneItems) i->Free();
    H.Z->Host = nullptr;
  }
  // Builds a fake model with the given number of nodes and wraps it under Owner. The model stays
  // in Models in the order of the calls, so a test can read its counters there: Models[0] belongs
  // to the first collection made.
  TStandInCollection* Collection(TZeznawikBaseClass* Owner, int Items) {
    auto* col = new TFakeCollection;
    Models.emplace_back(col);
    for (int i = 0; i < Items; ++i) col->Add();
    return TZeznawikBaseClass::Make<TStandInCollection>(Owner, TIntf<IZezCollection>(col));
  }
  TTagFrame* Frame(TZeznawikItem* Item) {
    auto* f = new TTagFrame(&Window);
    f->SetZeznawikItem(Item);
    f->show();
    Frames.push_back(f);
    return f;
  }
  TCountingHost Host;
  TControllerHolder H;
  QWidget Window;
  std::vector<TIntf<TFakeCollection>> Models;
  std::vector<QPointer<TTagFrame>> Frames;
  std::vector<TZeznawikItem*> LoneItems;
};

// A widget without the property gives 0, because an invalid QVariant converts to 0.
int TagOf(QWidget* w) { return w->property("Tag").toInt(); }

// --- focus Tags ----------------------------------------------------------------------------

enum class TOwnerKind { Lone, TopLevel, SubCollection };

// One item position and the four Tags expected there. The accept and cancel buttons follow the
// highest edit Tag: 7 gives 8 and 9, 507 gives 508 and 509.
struct TTagCase {
  const char* Name;
  TOwnerKind Owner;
  int Index;  // the item's index in its collection
  int Opis, Kwota, Accept, Cancel;
};

class ZeznawikFrameTags : public ::testing::TestWithParam<TTagCase> {};

TEST_P(ZeznawikFrameTags, NumberedByTheItemsPlace) {
  const TTagCase& c = GetParam();
  TFramesFixture fx;
  TZeznawikItem* item = nullptr;
  if (c.Owner == TOwnerKind::Lone) {
    auto* model = new TFakeItem;
    // The extra fake collection just keeps the model alive. The item itself is made directly under
    // the controller, so it has no collection to take a place in, and c.Index plays no part.
    fx.Models.emplace_back(new TFakeCollection);
    fx.Models.back()->Items.emplace_back(model);
    item = TZeznawikBaseClass::Make<TStandInItem>(fx.H.Z, TIntf<IZezNode>(model));
    fx.LoneItems.push_back(item);
  } else {
    TZeznawikBaseClass* owner = fx.H.Z;
    // For a sub-collection the owner is the item of a separate one-item collection, which puts the
    // tested item one level deeper.
    if (c.Owner == TOwnerKind::SubCollection) owner = fx.Collection(fx.H.Z, 1)->Item(0);
    item = fx.Collection(owner, 2)->Item(c.Index);
  }
  TTagFrame* f = fx.Frame(item);
  EXPECT_EQ(TagOf(f->Opis), c.Opis);
  EXPECT_EQ(TagOf(f->Kwota), c.Kwota);
  EXPECT_EQ(TagOf(f->AcceptButton()), c.Accept);
  EXPECT_EQ(TagOf(f->CancelButton()), c.Cancel);
  // The embedded frame registers its edit once in the main list and leaves the modal list empty.
  EXPECT_EQ(fx.H.Z->MainControlList.count(f->Opis), 1);
  EXPECT_TRUE(fx.H.Z->ModalControlList.isEmpty());
}

// The shift added to the design Tags depends on place: a top-level item at index 1 gets 1000, so 3
// becomes 1003, while sub-collection items get 500 at index 0 and 1000 at index 1. A lone item and
// the first top-level one get no shift.
INSTANTIATE_TEST_SUITE_P(
    Owners, ZeznawikFrameTags,
    ::testing::Values(TTagCase{"LoneItemKeepsDesignTags", TOwnerKind::Lone, 0, 3, 7, 8, 9},
                      TTagCase{"FirstOfTopLevel", TOwnerKind::TopLevel, 0, 3, 7, 8, 9},
                      TTagCase{"SecondOfTopLevel", TOwnerKind::TopLevel, 1, 1003, 1007, 1008, 1009},
                      TTagCase{"FirstOfSubCollection", TOwnerKind::SubCollection, 0, 503, 507, 508, 509},
                      TTagCase{"SecondOfSubCollection", TOwnerKind::SubCollection, 1, 1003, 1007, 1008, 1009}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZeznawikBaseFrame, ResetControlListTwiceGivesTheSameTagsWithoutDuplicates) {
  TFramesFixture fx;
  TTagFrame* f = fx.Frame(fx.Collection(fx.H.Z, 2)->Item(1));
  const QList<int> first = {TagOf(f->Opis), TagOf(f->Kwota), TagOf(f->AcceptButton()), TagOf(f->CancelButton())};
  // The item at index 1 has a shift of 1000, so a reset that added it to the current Tag would
  // turn 1003 into 2003.
  f->ResetControlList();
  f->ResetControlList();
  EXPECT_EQ((QList<int>{TagOf(f->Opis), TagOf(f->Kwota), TagOf(f->AcceptButton()), TagOf(f->CancelButton())}), first);
  // Two edits plus the accept and cancel buttons.
  EXPECT_EQ(f->ControlList().size(), 4);
  for (QWidget* c : f->ControlList()) EXPECT_EQ(fx.H.Z->MainControlList.count(c), 1);
  // This was the single frame of the controller, so its destruction has to empty the main list.
  // The fixture's QPointer turns null and is not deleted again.
  delete f;
  EXPECT_TRUE(fx.H.Z->MainControlList.isEmpty());
}

TEST(ZeznawikBaseFrame, FirstFocusPastEveryControlFallsBackToTheSmallestTag) {
  TFramesFixture fx;
  TTagFrame* f = fx.Frame(fx.Collection(fx.H.Z, 1)->Item(0));
  fx.Window.activateWindow();
  // QApplication::focusWidget reports a widget of the active window, so the focus checks mean
  // nothing before activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fx.Window));
  // The Tags here are 3, 7, 8 and 9. A start of 400 lies past them all, so the search falls back
  // to 3, the description.
  f->SetFirstFocusTag(400);
  f->SetFocusFirstControl();
  EXPECT_EQ(QApplication::focusWidget(), f->Opis);
  // A start Tag between the two picks the later one.
  f->SetFirstFocusTag(5);
  f->SetFocusFirstControl();
  EXPECT_EQ(QApplication::focusWidget(), f->Kwota);
}

TEST(ZeznawikBaseFrame, WithoutAnItemNothingIsPaintedOrRegistered) {
  TFramesFixture fx;
  // The frame lives on the stack and is not in fx.Frames. Declared after fx, it is destroyed
  // before the window, which therefore does not delete it as a child.
  TTagFrame f(&fx.Window);
  f.SetZeznawikItem(nullptr);
  EXPECT_TRUE(f.ItemCaption()->text().isEmpty());
  EXPECT_TRUE(f.ControlList().isEmpty());
  EXPECT_FALSE(f.IsControlModified());
}

// --- the accept and cancel bar -------------------------------------------------------------

TEST(ZeznawikBaseFrame, BarShowsAQuarterSecondAfterTypingAndHidesWhenTheTextIsBack) {
  TFramesFixture fx;
  // An edit is modified while its text differs from what it showed first.
  ZeznawikFrameServices().ControlIsModified = [](QWidget* c, bool& modified) {
    auto* e = qobject_cast<QLineEdit*>(c);
    // An edit without the "start" property is compared with an empty text, and a control that is
    // not a line edit counts as unmodified.
    modified = e && e->text() != e->property("start").toString();
    return modified;
  };
  TStandInItem* item = static_cast<TStandInItem*>(fx.Collection(fx.H.Z, 1)->Item(0));
  TTagFrame* f = fx.Frame(item);
  f->Opis->setProperty("start", f->Opis->text());
  const int h = f->height();
  // What the item does on every keystroke.
  f->Opis->setText(QStringLiteral("pensja"));
  f->CheckModifiedPanel();
  // At 100 ms the delay must still be running. The wait after it allows up to a second, so a slow
  // machine does not fail the test.
  QTest::qWait(100);
  EXPECT_FALSE(f->AcceptCancelContentVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->AcceptCancelContentVisible(); }, 1000));
  // The frame grows by exactly the height of the bar, and below it returns to h once the text is
  // back.
  EXPECT_EQ(f->height(), h + TZeznawikBaseFrame::kAcceptCancelHeight);
  EXPECT_TRUE(f->AcceptCancelContent()->isVisible());
  f->Opis->setText(f->Opis->property("start").toString());
  f->CheckModifiedPanel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f->AcceptCancelContentVisible(); }, 1000));
  EXPECT_EQ(f->height(), h);
  ZeznawikFrameServices().ControlIsModified = nullptr;
}

TEST(ZeznawikBaseFrame, CancelAfterAConversionRestoresTheItemAndUndoesTheConversion) {
  TFramesFixture fx;
  TStandInItem* item = static_cast<TStandInItem*>(fx.Collection(fx.H.Z, 1)->Item(0));
  // This text is set before the frame exists and is the state Cancel has to bring back. The second
  // text, set with the frame in place, is the change to be dropped.
  item->Opis->SetAsText(QStringLiteral("przed"));
  QPointer<TTagFrame> f = fx.Frame(item);
  item->Opis->SetAsText(QStringLiteral("po"));
  f->SetAcceptCancelContentVisible(item->IsModified());
  EXPECT_TRUE(f->AcceptCancelContentVisible());
  // Stands for a conversion made during the edit. Cancel must clear the flag and leave the
  // controller's update lock released.
  fx.H.Z->RodzajRozliczeniaChanged = true;
  f->Cancel();
  EXPECT_FALSE(fx.H.Z->RodzajRozliczeniaChanged);
  EXPECT_FALSE(fx.H.Z->LockZeznawikControlUpdate);
  EXPECT_EQ(item->Opis->AsText(), QStringLiteral("przed"));
  // Writes to the bar while cancelling are ignored; the frame goes later.
  f->SetAcceptCancelContentVisible(false);
  EXPECT_TRUE(f->AcceptCancelContentVisible());
  // The frame leaves the controller's list at once, although the object itself is still alive at
  // this point.
  EXPECT_FALSE(fx.H.Z->ZeznawikFrameList().contains(f.data()));
  QTest::qWait(5);
  // Deferred deletes are sent explicitly, as a test body has no outer event loop to return to.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

// --- delete and close ----------------------------------------------------------------------

// Clicks the button of that text on the question once it is shown.
void AnswerQuestion(const QString& Button, std::function<void()> Inside = {}) {
  // The zero timer fires inside the nested event loop of the question, so AnswerQuestion must be
  // called before the action that opens it. Inside runs while the question is still open, ahead of
  // the click.
  QTimer::singleShot(0, [Button, Inside] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d) {
      ADD_FAILURE() << "no question shown";
      return;
    }
    if (Inside) Inside();
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == Button) {
        b->click();
        return;
      }
    ADD_FAILURE() << "no button " << Button.toStdString();
    // Closing the dialog ends its nested loop; without this a missing button would leave the test
    // waiting forever.
    d->close();
  });
}

TEST(ZeznawikBaseFrame, DeleteAnsweredCancelChangesNothing) {
  TFramesFixture fx;
  TStandInCollection* c = fx.Collection(fx.H.Z, 1);
  QPointer<TTagFrame> f = fx.Frame(c->Item(0));
  AnswerQuestion(QStringLiteral("Anuluj"));
  f->sbDeleteClick();
  // Leaves time for a delayed close, so that one started by mistake would show in the checks
  // below.
  QTest::qWait(20);
  ASSERT_FALSE(f.isNull());
  EXPECT_EQ(c->Count(), 1);
  EXPECT_EQ(f->ZeznawikItem(), c->Item(0));
  EXPECT_EQ(fx.Models[0]->Items[0]->Deleted, 0);
}

TEST(ZeznawikBaseFrame, DeleteRunsOnceEvenWhenAskedAgainWhileTheQuestionIsOpen) {
  TFramesFixture fx;
  TStandInCollection* c = fx.Collection(fx.H.Z, 1);
  // A reference of its own keeps the model readable after the item has been deleted.
  TIntf<TFakeItem> model = fx.Models[0]->Items[0];
  QPointer<TTagFrame> f = fx.Frame(c->Item(0));
  // The second request arrives while the first question is open. It must neither ask again nor
  // delete again, so the model counts one deletion.
  AnswerQuestion(QStringLiteral("Usuń"), [&] { f->sbDeleteClick(); });
  f->sbDeleteClick();
  // The click merely starts the timer. The deletion is finished when the timer has stopped, and
  // the frame then still exists but holds no item.
  EXPECT_TRUE(f->CloseTimer()->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f->CloseTimer()->isActive(); }, 1000));
  EXPECT_EQ(model->Deleted, 1);
  EXPECT_EQ(f->ZeznawikItem(), nullptr);
}

// --- the modal host ------------------------------------------------------------------------

TEST(ZeznawikBaseForm, EscapeOnAModifiedItemAsksAndBackKeepsTheWindowOpen) {
  TFramesFixture fx;
  TStandInItem* item = static_cast<TStandInItem*>(fx.Collection(fx.H.Z, 1)->Item(0));
  // With this flag CreateFrame shows the item in the modal host and returns when that window
  // closes, so the steps of the test are queued beforehand.
  item->SetShowModalForm(true);
  InstallZeznawikBaseForm();
  bool stayedOpen = false;
  bool asked = false;
  QString title;
  // Runs inside the modal loop of CreateFrame. Results go to locals that are checked after the
  // loop has ended.
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TZeznawikBaseForm*>(QApplication::activeModalWidget());
    if (!form) {
      ADD_FAILURE() << "the modal host is not shown";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    title = form->windowTitle();
    EXPECT_EQ(fx.H.Z->ModalForm.data(), form);
    item->Opis->SetAsText(QStringLiteral("zmiana"));
    // The answer is queued before Escape, because the key click does not return until the question
    // has been closed.
    AnswerQuestion(QStringLiteral("Wróć do edycji"), [&] { asked = true; });
    QTest::keyClick(form, Qt::Key_Escape);
    stayedOpen = form->isVisible();
    // Cancelling the changes lets it close.
    AnswerQuestion(QStringLiteral("Anuluj"));
    QTest::keyClick(form, Qt::Key_Escape);
  });
  item->CreateFrame(nullptr);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(title, QStringLiteral("Zeznawik - ") + item->Caption());
  EXPECT_FALSE(item->IsModified());
  // The controller points at the form while it is shown and has to forget it afterwards.
  EXPECT_EQ(fx.H.Z->ModalForm.data(), nullptr);
  ZeznawikFrameServices().MakeModalForm = nullptr;
}

TEST(ZeznawikBaseForm, TheWindowGrowsAndShrinksWithTheAcceptBar) {
  TFramesFixture fx;
  TStandInItem* item = static_cast<TStandInItem*>(fx.Collection(fx.H.Z, 1)->Item(0));
  item->SetShowModalForm(true);
  InstallZeznawikBaseForm();
  // If the host is not shown the values stay at -1 and their difference is 0, so the height check
  // fails too.
  int before = -1, shown = -1, hidden = -1;
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TZeznawikBaseForm*>(QApplication::activeModalWidget());
    if (!form) {
      ADD_FAILURE() << "the modal host is not shown";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
      return;
    }
    TZeznawikBaseFrame* frame = item->ZeznawikFrame();
    frame->resize(300, 150);
    // Lets the pending resize reach the form before its size is compared with that of the frame.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), frame->size());
    before = form->height();
    frame->SetAcceptCancelContentVisible(true);
    QCoreApplication::processEvents();
    shown = form->height();
    frame->SetAcceptCancelContentVisible(false);
    QCoreApplication::processEvents();
    hidden = form->height();
    form->accept();
  });
  item->CreateFrame(nullptr);
  EXPECT_EQ(shown - before, TZeznawikBaseFrame::kAcceptCancelHeight);
  EXPECT_EQ(hidden, before);
  ZeznawikFrameServices().MakeModalForm = nullptr;
  ZeznawikFrameServices().ModalFrameResized = nullptr;
}

// --- interface lock ------------------------------------------------------------------------

TEST(ZeznawikBaseFrame, EveryLockOfTheResizeIsGivenBackOnce) {
  TFramesFixture fx;
  TStandInCollection* c = fx.Collection(fx.H.Z, 2);
  QPointer<TTagFrame> a = fx.Frame(c->Item(0));
  QPointer<TTagFrame> b = fx.Frame(c->Item(1));
  // Several widths in quick succession hit each frame while its timer may still run. The locks
  // taken must balance to 0, however many there were.
  for (int w : {300, 310, 320}) {
    a->resize(w, a->height());
    b->resize(w, b->height());
  }
  EXPECT_GT(fx.Host.Locks, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.Host.Locks == 0; }, 1000));
  // A frame freed while its timer runs gives its lock back.
  a->resize(350, a->height());
  EXPECT_EQ(fx.Host.Locks, 1);
  delete a;
  EXPECT_EQ(fx.Host.Locks, 0);
}

// --- the acceptance messages ---------------------------------------------------------------

TEST(ZeznawikBaseFrame, KrajEmptyMessageOnlyForABlankCountry) {
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  EXPECT_FALSE(ShowKrajEmptyMessage(QStringLiteral("   ")));
  // Spaces alone count as blank and give one message. The later call with a real country must
  // return true without adding a second request.
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Pole \"Kraj\" nie może być puste."));
  EXPECT_TRUE(ShowKrajEmptyMessage(QStringLiteral("Niemcy")));
  EXPECT_EQ(script.Requests().size(), 1);
}

TEST(ZeznawikBaseFrame, QuestionsButtonOnlyWhenTheHelpKnowsTheCollection) {
  TFramesFixture fx;
  QStringList opened;
  // The help is asked for the collection's id with "OpenZeznawik" in front, so {A1} is looked up
  // as OpenZeznawik{A1}.
  ZeznawikFrameServices().IsGUIDExists = [](const QString& id) { return id == QStringLiteral("OpenZeznawik{A1}"); };
  ZeznawikFrameServices().ShowHelpSearch = [&](const QString& text) { opened << text; };
  auto* col = new TFakeCollection;
  fx.Models.emplace_back(col);
  col->Add();
  auto* known = TZeznawikBaseClass::Make<TStandInCollection>(fx.H.Z, TIntf<IZezCollection>(col), kdPod, -1,
                                                             QStringLiteral("{A1}"));
  TTagFrame* f = fx.Frame(known->Item(0));
  EXPECT_TRUE(f->HasFaq());
  // isHidden tells whether the button itself was hidden, whatever the state of its parents.
  EXPECT_FALSE(f->FaqButton2()->isHidden());
  f->FaqButton2()->click();
  EXPECT_TRUE(opened.isEmpty());  // after the click has finished
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 1000));
  EXPECT_EQ(opened, QStringList{QStringLiteral("OpenZeznawik{A1}")});
  // This collection is made without an id, so the look-up finds nothing and the button stays
  // hidden.
  TTagFrame* g = fx.Frame(fx.Collection(fx.H.Z, 1)->Item(0));
  EXPECT_FALSE(g->HasFaq());
  EXPECT_TRUE(g->FaqButton2()->isHidden());
  ZeznawikFrameServices().IsGUIDExists = nullptr;
  // The hook refers to the local list opened and must not stay installed after the test returns.
  ZeznawikFrameServices().ShowHelpSearch = nullptr;
}

}  // namespace uZeznawikBaseFrame_test
