/*
 * Drives the child relief topic through its real frames and checks the model after each step. One
 * topic item serves the whole settlement and owns a list of child items, each with its own frame,
 * plus a window for the additional refund. The tests add children, move the accept/cancel bar
 * between the topic and its children, then accept, cancel or undo and look at what is left.
 * Accepting or cancelling from a child acts on the whole topic. Frames are released through
 * deferred deletion, so a test lets those events run before it reopens the topic.
 */
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDodatkowyZwrotFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace uZeznawikUlgaNaDzieciFrame_test {

using namespace uZeznawik;

// A settlement under a controller that makes the child-relief collection.
struct TFixture : zwktopic_test::TTopicFixture {
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(Kind, [] { RegisterZeznawikUlgaNaDzieci(); }, [] { UnregisterZeznawikUlgaNaDzieci(); }) {}
  // The collection is looked up with kdUndef because the relief belongs to the settlement and not
  // to one of the spouses.
  TUlgaNaDzieciZeznawikCollection* Collection() const {
    return zwktopic_test::PersonsCollection<TUlgaNaDzieciZeznawikCollection>(Z->Odliczenia, kdUndef);
  }
  TUlgaNaDzieciZeznawikItem* Item() const {
    return zwktopic_test::FirstItem<TUlgaNaDzieciZeznawikItem>(Collection());
  }
  TZeznawikUlgaNaDzieciFrame* Frame() const { return zwktopic_test::FrameOf<TZeznawikUlgaNaDzieciFrame>(Item()); }
  // Counts in the model, independently of the child items on the screen, so tests can compare the
  // two. The result -1 means there is no topic item, as distinct from 0 for a topic without
  // children.
  int ModelChildren() const {
    TIntf<IUlgaNaDzieci> u = Item() ? Item()->UlgaNaDzieci() : nullptr;
    return u ? u->GetDzieci()->GetItemCount() : -1;
  }
  // Indexes are zero-based and the topic item must exist, as nothing here tests for null.
  TUlgaNaDzieciDzieckoZeznawikItem* Child(int i) const { return Item()->Dzieci()->Dziecko(i); }
  // Gives null when the child has no frame at the moment, for example after the topic was
  // accepted.
  TZeznawikUlgaNaDzieciDzieckoFrame* ChildFrame(int i) const {
    return dynamic_cast<TZeznawikUlgaNaDzieciDzieckoFrame*>(Child(i)->ZeznawikFrame());
  }
  // Accepts and lets the released frames go.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST(UlgaNaDzieci, OneItemForTheSettlementThatTheMenuAndTheGUIDOpen) {
  TFixture fx;
  TUlgaNaDzieciZeznawikCollection* c = fx.Collection();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Caption(), QStringLiteral("Ulgi na dzieci"));
  EXPECT_EQ(c->ItemCaption(), QStringLiteral("Ulga na dzieci"));
  EXPECT_EQ(c->MenuID(), 36);
  EXPECT_EQ(c->MaxCount(), 1);
  EXPECT_EQ(c->MenuKogo(), kdUndef);
  ASSERT_TRUE(fx.Z->CreateFrameByGUID(QStringLiteral("9506dd7eee2f4d66841bdac797bbddcf")));
  ASSERT_EQ(c->Count(), 1);
  auto* item = dynamic_cast<TUlgaNaDzieciZeznawikItem*>(c->Item(0));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsNew());
  EXPECT_EQ(item->Caption(), QStringLiteral("Ulga na dzieci"));
  EXPECT_NE(dynamic_cast<TZeznawikUlgaNaDzieciFrame*>(item->ZeznawikFrame()), nullptr);
  // The fields in their order; the spouse's six carry the spouse.
  ASSERT_EQ(item->ZeznawikFields().size(), 13u);
  EXPECT_EQ(item->ZeznawikFields()[0], item->FKwotaDzielonaMiedzyMalzonkow);
  EXPECT_EQ(item->ZeznawikFields()[4], item->FMalzonek.SposobObliczaniaSamodzielnie);
  EXPECT_EQ(item->ZeznawikFields()[7], item->FPodatnik.DochodMalzonkowWZwiazkuPrzezCalyRok);
  // Fields 4 to 6 and 10 to 12 are the spouse's, six in all; the others from 1 on carry kdUndef.
  // Field 0, the amount divided between the spouses, is left out of the check.
  for (int i = 1; i < 13; ++i)
    EXPECT_EQ(item->ZeznawikFields()[i]->Kogo(), (i >= 4 && i <= 6) || i >= 10 ? kdMal : kdUndef) << i;
  ASSERT_NE(item->UlgaNaDzieciZeznawikDodatkowyZwrotItem(), nullptr);
  EXPECT_TRUE(item->UlgaNaDzieciZeznawikDodatkowyZwrotItem()->ShowModalForm());
}

// A count button adds that many children in one step, each with its frame,
// and the frame takes its full look; the controller's locks are given back.
class AddChilds : public testing::TestWithParam<int> {};

TEST_P(AddChilds, TheCountButtonAddsThatManyChildrenWithTheirFrames) {
  const int n = GetParam();
  TFixture fx;
  TZeznawikUlgaNaDzieciFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  // Before there are children the frame shows just the count chooser. isHidden() reads each
  // widget's own state, so it works although the window was never shown, when isVisible() would be
  // false for every part.
  EXPECT_FALSE(f->UlgaIloscDzieciLayout->isHidden());
  for (QWidget* w : {f->UlgaTopLayout, f->UlgaMiddleLayout, f->UlgaButtonLayout}) EXPECT_TRUE(w->isHidden());
  EXPECT_EQ(f->Label10->text(), QStringLiteral("Ilość dzieci do odliczenia ulgi:"));
  // Button 11 has a text in place of a number, but it still adds exactly eleven children.
  EXPECT_EQ(f->SpeedButton(n)->text(), n == 11 ? QStringLiteral("więcej dzieci >") : QString::number(n));
  const int lowHeight = f->height();

  f->SpeedButton(n)->OnClick();
  EXPECT_EQ(fx.ModelChildren(), n);
  ASSERT_EQ(fx.Item()->Dzieci()->Count(), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_NE(fx.ChildFrame(i), nullptr) << i;
    // Children added by a button do not count as new, unlike those made one at a time through
    // AddItem().
    EXPECT_FALSE(fx.Child(i)->IsNew()) << i;
  }
  EXPECT_NE(fx.Item()->Dzieci()->ZeznawikBaseCollectionFrame(), nullptr);
  EXPECT_TRUE(f->UlgaIloscDzieciLayout->isHidden());
  for (QWidget* w : {f->UlgaTopLayout, f->UlgaMiddleLayout, f->UlgaButtonLayout}) EXPECT_FALSE(w->isHidden());
  EXPECT_GT(f->height(), lowHeight);
  EXPECT_TRUE(fx.Item()->IsChildsModified());
  // Adding several children takes locks on the controller. Were one left set, later focus moves or
  // control updates would stay switched off.
  EXPECT_FALSE(fx.Z->LockSetFocusFirstControl);
  EXPECT_FALSE(fx.Z->LockUpdateControls());
}

INSTANTIATE_TEST_SUITE_P(UlgaNaDzieci, AddChilds, testing::Values(1, 3, 10, 11));

TEST(UlgaNaDzieci, TheSelfTestAddsOneToFiveChildrenAndAFrameWithoutItemAddsNone) {
  TFixture fx;
  // This frame was never given an item, so both calls have to return without touching the model.
  TZeznawikUlgaNaDzieciFrame unbound;
  unbound.AddChilds(3);
  unbound.AcceptCancel(true);
  // Expects 0 and not -1: the topic item is there, it just has no children.
  EXPECT_EQ(fx.ModelChildren(), 0);
  fx.Frame();
  fx.Item()->Test();
  // The self-test may choose any number from one to five, so the range is checked, and then that
  // items and model agree.
  EXPECT_GE(fx.ModelChildren(), 1);
  EXPECT_LE(fx.ModelChildren(), 5);
  EXPECT_EQ(fx.Item()->Dzieci()->Count(), fx.ModelChildren());
}

TEST(UlgaNaDzieci, TickingAChildsMonthMovesTheBarThereAndItsAcceptSavesTheWholeTopic) {
  TFixture fx;
  TZeznawikUlgaNaDzieciFrame* f = fx.Frame();
  f->AddChilds(3);
  // Puts the bar on the topic's own frame first, so that the click below has something to move.
  f->UpdateChildsAcceptCancel();
  EXPECT_TRUE(f->AcceptCancelContentVisible());
  // Month boxes are indexed from zero, so Miesiac[2] is the third month, March. The tick changes
  // child 1, and the bar must then show there and on no other frame.
  fx.ChildFrame(1)->Podatnik.Miesiac[2]->click();
  EXPECT_TRUE(fx.Child(1)->IsModified());
  EXPECT_TRUE(fx.ChildFrame(1)->AcceptCancelContentVisible());
  EXPECT_FALSE(f->AcceptCancelContentVisible());
  EXPECT_FALSE(fx.ChildFrame(0)->AcceptCancelContentVisible());
  EXPECT_FALSE(fx.ChildFrame(2)->AcceptCancelContentVisible());
  // Entering a box of the topic takes the bar back.
  f->UpdateChildsAcceptCancel();
  EXPECT_TRUE(f->AcceptCancelContentVisible());
  EXPECT_FALSE(fx.ChildFrame(1)->AcceptCancelContentVisible());
  // Moves the bar to the child without changing any data, the counterpart of
  // UpdateChildsAcceptCancel().
  fx.ChildFrame(1)->TakeOverAcceptCancel();
  EXPECT_TRUE(fx.ChildFrame(1)->AcceptCancelContentVisible());

  // Accepting one child accepts the topic with all three children. The topic's frame is asked
  // right after this, because Settle() below may destroy it.
  fx.ChildFrame(1)->Accept();
  EXPECT_TRUE(f->Accepted());
  EXPECT_FALSE(fx.Item()->IsNew());
  EXPECT_EQ(fx.Item()->Dzieci()->ZeznawikBaseCollectionFrame(), nullptr);
  // This is the number of children that a later Cancel has to keep.
  EXPECT_EQ(fx.Item()->SavedChildsCount(), 3);
  fx.Settle();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(fx.Child(i)->IsModified()) << i;
  EXPECT_EQ(fx.Child(1)->Podatnik.Miesiac[2]->AsVariant().toBool(), true);
  EXPECT_EQ(fx.ModelChildren(), 3);
}

// Accept and Cancel after one child was saved and two were added, by the
// count buttons (not new) or one by one like the tree's add (new).
struct TAcceptCancelCase {
  const char* Name;
  bool OneByOne;
  bool Accept;
  // Children expected at the end. One is saved and two are added, so Accept leaves 1 + 2 = 3 and
  // Cancel goes back to 1, whichever way they were added.
  int Left;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const TAcceptCancelCase& c, std::ostream* os) { *os << c.Name; }

class AcceptCancel : public testing::TestWithParam<TAcceptCancelCase> {};

TEST_P(AcceptCancel, CancelDeletesTheChildrenAddedSinceTheLastAccept) {
  const TAcceptCancelCase& c = GetParam();
  TFixture fx;
  // Sets the starting point: one child, "Ala", accepted and therefore saved. The assertion below
  // makes sure the first frame is gone, so the next Frame() really reopens the topic.
  fx.Frame()->AddChilds(1);
  fx.Child(0)->Imie->SetAsText(QStringLiteral("Ala"));
  fx.Frame()->Accept();
  fx.Settle();
  ASSERT_EQ(fx.Item()->ZeznawikFrame(), nullptr);

  TZeznawikUlgaNaDzieciFrame* f = fx.Frame();
  ASSERT_NE(f, nullptr);
  // With a saved child the count chooser stays away on reopening. isVisibleTo(f) answers as if f
  // were shown, which it is not.
  EXPECT_FALSE(f->UlgaIloscDzieciLayout->isVisibleTo(f));
  EXPECT_EQ(fx.Item()->SavedChildsCount(), 1);
  if (c.OneByOne) {
    for (int i = 0; i < 2; ++i) {
      // Makes the child and its frame in separate steps, so that the child is still new when the
      // topic is accepted or cancelled.
      TZeznawikItem* child = fx.Item()->Dzieci()->AddItem();
      ASSERT_NE(child, nullptr);
      child->CreateFrame(nullptr);
      child->ZeznawikFrame()->SetAcceptCancelContentVisible(true);
      EXPECT_TRUE(child->ZeznawikFrame()->AcceptCancelContentVisible());  // a new child takes the bar
    }
  } else {
    f->AddChilds(2);
  }
  ASSERT_EQ(fx.ModelChildren(), 3);
  // Names the last child so that the captions can later tell which children survived.
  fx.Child(2)->Imie->SetAsText(QStringLiteral("Ola"));
  TZeznawikBaseFrame* last = fx.Child(2)->ZeznawikFrame();
  ASSERT_NE(last, nullptr);
  // The button is pressed on the last child's frame and not on the topic's, so this also checks
  // that a child passes the decision on to the whole topic.
  if (c.Accept) last->Accept();
  else last->Cancel();
  fx.Settle();
  EXPECT_EQ(fx.ModelChildren(), c.Left);
  ASSERT_EQ(fx.Item()->Dzieci()->Count(), c.Left);
  EXPECT_EQ(fx.Child(0)->Caption(), QStringLiteral("Ala"));
  EXPECT_EQ(fx.Item()->Dzieci()->ZeznawikBaseCollectionFrame(), nullptr);
  // Cancel takes away the added children but not the topic item, which was accepted earlier.
  EXPECT_NE(fx.Collection()->Count(), 0);
  // Reopened and cancelled without a change, every saved child stays (one
  // added one by one and saved with the topic too).
  fx.Frame()->Cancel();
  fx.Settle();
  EXPECT_EQ(fx.ModelChildren(), c.Left);
  // With three left, index 2 is "Ola"; with one left, index 0 is "Ala".
  EXPECT_EQ(fx.Child(c.Left - 1)->Caption(), QString::fromLatin1(c.Left == 3 ? "Ola" : "Ala"));
}

INSTANTIATE_TEST_SUITE_P(
    UlgaNaDzieci, AcceptCancel,
    testing::Values(TAcceptCancelCase{"BatchAccepted", false, true, 3}, TAcceptCancelCase{"BatchCancelled", false, false, 1},
                    TAcceptCancelCase{"NewAccepted", true, true, 3}, TAcceptCancelCase{"NewCancelled", true, false, 1}),
    [](const testing::TestParamInfo<TAcceptCancelCase>& i) { return std::string(i.param.Name); });

TEST(UlgaNaDzieci, CancelOfATopicItemJustMadeFromTheMenuRemovesItFromTheModel) {
  TFixture fx;
  // A topic item that was never accepted is new, and that is why Cancel removes the item itself
  // and not just its children.
  ASSERT_TRUE(fx.Item()->IsNew());
  fx.Frame()->AddChilds(2);
  fx.Frame()->Cancel();
  fx.Settle();
  // Asks the collection and the model directly, since the item is expected to be gone.
  EXPECT_EQ(fx.Collection()->Count(), 0);
  EXPECT_EQ(fx.Z->ZeznawikIntf()->GetUlgaNaDzieci()->GetItemCount(), 0);
}

TEST(UlgaNaDzieci, CancelOfASavedTopicKeepsItAndPutsBackItsBoxes) {
  TFixture fx;
  fx.Frame()->AddChilds(1);
  fx.Frame()->Accept();
  fx.Settle();
  TZeznawikUlgaNaDzieciFrame* f = fx.Frame();
  // A click on the box's wrapped caption ticks the box.
  auto* caption = f->findChild<QLabel*>(QStringLiteral("PodatnikSposobObliczaniaSamodzielnieCaption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("samodzielnie"));
  // A left-button release sent straight to the label is enough to tick the box; no press comes
  // first and no window has to be shown.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(caption, &release);
  ASSERT_TRUE(fx.Item()->IsModified());
  // Reads the field and not the box, so the click must have travelled from caption to box to
  // answer.
  EXPECT_TRUE(fx.Item()->FPodatnik.SposobObliczaniaSamodzielnie->AsVariant().toBool());
  EXPECT_TRUE(f->AcceptCancelContentVisible());
  f->Cancel();
  fx.Settle();
  ASSERT_EQ(fx.Collection()->Count(), 1);
  // After Cancel the item is unmodified and the answer is false again, while the saved topic and
  // its one child remain.
  EXPECT_FALSE(fx.Item()->IsModified());
  EXPECT_FALSE(fx.Item()->FPodatnik.SposobObliczaniaSamodzielnie->AsVariant().toBool());
  EXPECT_EQ(fx.ModelChildren(), 1);
}

TEST(UlgaNaDzieci, AWrappedCaptionGreysWithItsBoxAndLetsItGoWithTheFocusOnIt) {
  {
    TFixture fx;
    TZeznawikUlgaNaDzieciFrame* f = fx.Frame();
    ASSERT_NE(f, nullptr);
    auto* caption = f->findChild<QLabel*>(QStringLiteral("PodatnikSposobObliczaniaSamodzielnieCaption"));
    ASSERT_NE(caption, nullptr);
    // The label's buddy is the link between caption and box, so the test finds the box without
    // knowing its name.
    auto* box = qobject_cast<QCheckBox*>(caption->buddy());
    ASSERT_NE(box, nullptr);
    box->setEnabled(false);
    EXPECT_FALSE(caption->isEnabled());
    box->setEnabled(true);
    EXPECT_TRUE(caption->isEnabled());
    // The box is destroyed with the frame while it has the keyboard: its
    // last events reach the caption while it is no longer a check box.
    f->window()->show();
    // The box can take the keyboard focus just when its window is active, so the window is shown
    // and activated before setFocus().
    QApplication::setActiveWindow(f->window());
    box->setFocus();
  }
  // Runs after the fixture has been destroyed, to finish deletions still pending. Nothing is
  // expected in words: the test passes if the teardown gets through.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(UlgaNaDzieci, AStepBackRebindsTheRefundAndTheChildrenToTheNewNode) {
  TFixture fx;
  // Records a state before the first change. After that come two accepted changes, the children
  // and then the ticked box, and the single step back must undo just the second.
  fx.Z->SaveUndoRedo();
  fx.Frame()->AddChilds(2);
  fx.Frame()->Accept();
  fx.Settle();
  fx.Frame()->Podatnik.SposobObliczaniaSamodzielnie->click();
  fx.Frame()->Accept();
  fx.Settle();
  ASSERT_TRUE(fx.Z->CanUndo());
  const TIntf<IUlgaNaDzieci> old = fx.Item()->UlgaNaDzieci();
  fx.Z->UndoInternal();
  // Everything is fetched again from here on, because the step back gives the topic another model
  // node.
  TUlgaNaDzieciZeznawikItem* item = fx.Item();
  ASSERT_NE(item, nullptr);
  TIntf<IZezNode> node = fx.Z->ZeznawikIntf()->GetUlgaNaDzieci()->GetItem(0);
  ASSERT_TRUE(node);
  // The node must really differ from the old one, or the checks below would pass without any
  // rebinding.
  EXPECT_NE(node, TIntf<IZezNode>(old));
  EXPECT_EQ(TIntf<IZezNode>(item->UlgaNaDzieci()), node);
  // The refund item and the child list hold their own links to the model. Each must follow to the
  // new node, otherwise edits would go to the one that was replaced.
  EXPECT_EQ(TIntf<IZezNode>(item->UlgaNaDzieciZeznawikDodatkowyZwrotItem()->UlgaNaDzieci()), node);
  EXPECT_EQ(item->Dzieci()->ZezCollection(), TIntf<IZezCollection>(item->UlgaNaDzieci()->GetDzieci()));
  // Both children were accepted before the box was ticked, so they survive the step back while the
  // tick does not.
  ASSERT_EQ(item->Dzieci()->Count(), 2);
  EXPECT_FALSE(item->FPodatnik.SposobObliczaniaSamodzielnie->AsVariant().toBool());
  EXPECT_EQ(item->FPodatnik.SposobObliczaniaSamodzielnie->ZezField(),
            TIntf<IZezField>(item->UlgaNaDzieci()->GetPodatnik()->GetSposobObliczaniaSamodzielnie()));
}

// A child's caption: its PESEL, else its first name (with the surname),
// else "Dziecko nr" and its position.
struct TCaptionCase {
  const char* Name;
  const char* Pesel;
  const char* Nazwisko;
  const char* Imie;
  const char* Caption;
};

void PrintTo(const TCaptionCase& c, std::ostream* os) { *os << c.Name; }

class ChildCaption : public testing::TestWithParam<TCaptionCase> {};

TEST_P(ChildCaption, ByPeselElseNameElseNumber) {
  const TCaptionCase& c = GetParam();
  TFixture fx;
  fx.Frame()->AddChilds(2);
  // The second of two children is used, so a caption built from the position must say 2 and cannot
  // be confused with the zero-based index 1.
  TUlgaNaDzieciDzieckoZeznawikItem* child = fx.Child(1);
  // A column whose first character is the terminator is skipped. That field is never written,
  // which is not the same as writing an empty text to it.
  if (*c.Pesel) child->Pesel->SetAsText(QString::fromUtf8(c.Pesel));
  if (*c.Nazwisko) child->Nazwisko->SetAsText(QString::fromUtf8(c.Nazwisko));
  if (*c.Imie) child->Imie->SetAsText(QString::fromUtf8(c.Imie));
  EXPECT_EQ(child->Caption(), QString::fromUtf8(c.Caption));
  EXPECT_EQ(child->TreeItemCaption(), QString::fromUtf8(c.Caption));
}

// The spaces around the number and around " Ala " must be trimmed. A surname alone does not make a
// name, so that row falls back to "Dziecko nr 2", while a child with no field written shows
// "dziecko 2".
INSTANTIATE_TEST_SUITE_P(
    UlgaNaDzieci, ChildCaption,
    testing::Values(TCaptionCase{"Pesel", " 12271401234 ", "", "Ala", "12271401234"},
                    TCaptionCase{"FirstNameOnly", "", "", " Ala ", "Ala"},
                    TCaptionCase{"FirstNameAndSurname", "", "Nowak", "Ala", "Ala Nowak"},
                    TCaptionCase{"SurnameOnly", "", "Nowak", "", "Dziecko nr 2"},
                    TCaptionCase{"NothingTheModelsName", "", "", "", "dziecko 2"}),
    [](const testing::TestParamInfo<TCaptionCase>& i) { return std::string(i.param.Name); });

TEST(UlgaNaDzieci, TheChildsFrameBindsItsControlsAndTheSpousesColumnCarriesTheSpouse) {
  TFixture fx;
  fx.Frame()->AddChilds(1);
  TUlgaNaDzieciDzieckoZeznawikItem* child = fx.Child(0);
  TZeznawikUlgaNaDzieciDzieckoFrame* f = fx.ChildFrame(0);
  TIntf<IUlgaNaDzieciDziecko> d = child->UlgaNaDzieciDziecko();
  ASSERT_TRUE(d);
  ASSERT_EQ(child->ZeznawikFields().size(), 34u);
  EXPECT_EQ(f->Pesel->ZeznawikField()->ZezField(), TIntf<IZezField>(d->GetPesel()));
  EXPECT_EQ(f->DataUrodzenia->ZeznawikField()->ZezField(), TIntf<IZezField>(d->GetDataUrodzenia()));
  EXPECT_EQ(f->Pesel->maxLength(), 11);
  EXPECT_TRUE(f->Pesel->Pesel);
  EXPECT_EQ(f->Pesel->GetDictionarySymbol(), QStringLiteral("nip,pesel,nip_pesel"));
  // Runs the same checks on both columns. The taxpayer's fields carry kdUndef and not kdPod; the
  // spouse's carry kdMal.
  for (auto [controls, info, kogo] :
       {std::tuple{&f->Podatnik, d->GetPodatnik(), kdUndef}, std::tuple{&f->Malzonek, d->GetMalzonek(), kdMal}}) {
    EXPECT_EQ(controls->OdliczenieCalyRok->ZeznawikControl()->ZeznawikField()->ZezField(),
              TIntf<IZezField>(info->GetOdliczenieCalyRok()));
    for (int m = 0; m < kUlgaNaDzieciMiesiace; ++m) {
      TZeznawikField* field = controls->Miesiac[m]->ZeznawikControl()->ZeznawikField();
      // Boxes count from 0 and the model's months from 1: box 0 is month 1, and box 11, labelled
      // XII, is month 12.
      EXPECT_EQ(field->ZezField(), TIntf<IZezField>(info->GetOdliczenieMiesiac(m + 1))) << m;
      EXPECT_EQ(field->Kogo(), kogo);
    }
    EXPECT_EQ(controls->ppPrzyslugujacaKwota->ZeznawikField()->ZezField(),
              TIntf<IZezField>(info->GetppPrzyslugujacaKwota()));
    EXPECT_EQ(controls->Miesiac[11]->text(), QStringLiteral("XII"));
  }
  EXPECT_EQ(f->Podatnik.Header->text(), QStringLiteral("Podatnik"));
  EXPECT_EQ(f->Malzonek.InfoLabel->AdditionalInfoLink().left(20), QStringLiteral("Kwota z tytułu ulgi "));
}

// The refund window's controls, both columns, and their model answers.
struct TZwrotRow {
  const char* Suffix;
  // One getter type serves both columns, because the taxpayer's and the spouse's nodes share this
  // interface.
  TIntf<IZezField> (*Get)(IUlgaNaDzieciPodatnik&);
};
// Builds the control's suffix and the getter from one word: ZWROT_ROW(PrzyslugKwRoznicy) gives
// that text and a call to GetPIT36PIT37_PrzyslugKwRoznicy(). The two therefore cannot drift apart.
#define ZWROT_ROW(name) \
  TZwrotRow { #name, [](IUlgaNaDzieciPodatnik& p) { return TIntf<IZezField>(p.GetPIT36PIT37_##name()); } }
const TZwrotRow kZwrotRows[] = {
    ZWROT_ROW(SkladNaUbezpSpoleczIZdrow),       ZWROT_ROW(ppSkladNaUbezpSpoleczIZdrowTak),
    ZWROT_ROW(ppSkladNaUbezpSpoleczIZdrowNie),  ZWROT_ROW(ppSkladNaUbezpSpoleczPIT36PIT37),
    ZWROT_ROW(ppSkladNaUbezpSpoleczPIT36L),     ZWROT_ROW(ppSkladNaUbezpSpoleczPIT28),
    ZWROT_ROW(ppSkladNaUbezpZdrowPIT36PIT37),   ZWROT_ROW(ppSkladNaUbezpZdrowPIT36L),
    ZWROT_ROW(ppSkladNaUbezpZdrowPIT28),        ZWROT_ROW(ppSkladNaUbezpZdrowPIT16A),
    ZWROT_ROW(ppSkladNaUbezpZdrowPIT19A),       ZWROT_ROW(RoznicaKwPrzyslOdliczAKwOdliczWZeznPod),
    ZWROT_ROW(ppPrzyslugKwRoznicy),             ZWROT_ROW(PrzyslugKwRoznicy),
};
#undef ZWROT_ROW

// Null stands for a control of another kind and also for a null widget, since dynamic_cast passes
// null through. The caller can report a missing control without crashing.
TZeznawikField* BoundField(QWidget* w) {
  if (auto* e = dynamic_cast<uZeznawikControls::TEdit*>(w)) return e->ZeznawikField();
  if (auto* b = dynamic_cast<uZeznawikControls::TCheckBox*>(w)) return b->ZeznawikControl()->ZeznawikField();
  return nullptr;
}

TEST(UlgaNaDzieci, TheRefundButtonOpensTheModalWindowWithBothColumnsBoundWithoutASpouse) {
  // A settlement of the taxpayer alone; the spouse's column must be bound all the same.
  TFixture fx(rrPodatnika);
  TZeznawikUlgaNaDzieciFrame* f = fx.Frame();
  f->AddChilds(1);
  TIntf<IUlgaNaDzieci> u = fx.Item()->UlgaNaDzieci();
  // Counts the rows that were really compared. Should the window fail to appear, the expectations
  // inside the callback would never run, and the count would expose it.
  int checked = 0;
  QString title, program;
  bool oneMethodPair = false;
  // Must be scheduled before the click: the modal window keeps OnClick() from returning, and its
  // own event loop runs this callback.
  QTimer::singleShot(30, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    title = w->windowTitle();
    TZeznawikUlgaNaDzieciDodatkowyZwrotFrame* zf = nullptr;
    for (QWidget* c : w->findChildren<QWidget*>())
      if ((zf = dynamic_cast<TZeznawikUlgaNaDzieciDodatkowyZwrotFrame*>(c))) break;
    if (zf) {
      for (auto [osoba, kogo, node] : {std::tuple{"Podatnik", kdUndef, u->GetPodatnik()},
                                       std::tuple{"Malzonek", kdMal, u->GetMalzonek()}})
        for (const TZwrotRow& r : kZwrotRows) {
          // The name is put together from person, prefix and suffix, for example
          // PodatnikPIT36PIT37_PrzyslugKwRoznicy.
          TZeznawikField* field = BoundField(zf->Control(QLatin1String(osoba) + QStringLiteral("PIT36PIT37_") +
                                                         QLatin1String(r.Suffix)));
          // An ASSERT would leave the callback early and skip w->close(), so the window would stay
          // open and the test would hang. Hence EXPECT followed by continue.
          EXPECT_NE(field, nullptr) << osoba << r.Suffix;
          if (!field) continue;
          EXPECT_EQ(field->ZezField(), r.Get(*node)) << osoba << r.Suffix;
          EXPECT_EQ(field->Kogo(), kogo) << osoba << r.Suffix;
          ++checked;
        }
      // Who calculates the refund is one choice for both spouses, so these two boxes are bound to
      // the relief node itself and not to a person's node.
      TZeznawikField* p = BoundField(zf->Control(QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzezProgr")));
      TZeznawikField* s = BoundField(zf->Control(QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzieln")));
      oneMethodPair = p && s && p->ZezField() == TIntf<IZezField>(u->GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram()) &&
                      s->ZezField() == TIntf<IZezField>(u->GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie());
      program = zf->findChild<QCheckBox*>(QStringLiteral("FPodatnikPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzezProgr"))->text();
      // The two columns of 14 make 28, and the pair of method boxes brings the total to 30.
      EXPECT_EQ(zf->ZeznawikItem()->ZeznawikFields().size(), 30u);
      EXPECT_TRUE(zf->TopBar()->isHidden());
    }
    // Ends the modal loop, which lets OnClick() return to the test.
    w->close();
  });
  f->DodatkowyZwrotButton->OnClick();
  EXPECT_EQ(title, QStringLiteral("Zeznawik - Dodatkowy zwrot z tytułu ulgi na dzieci"));
  // 14 rows in each of two columns.
  EXPECT_EQ(checked, 28);
  EXPECT_TRUE(oneMethodPair);
  EXPECT_EQ(program, QStringLiteral("przez program"));
  EXPECT_TRUE(TZeznawikUlgaNaDzieciDodatkowyZwrotFrame::HelpText().contains(QStringLiteral(
      "<a href=\"art. 27b ust. 1 i 2 ustawy\">{A1920FF4-5FCF-4A79-A3BA-50BB602405DE}</a>")));
}

}  // namespace uZeznawikUlgaNaDzieciFrame_test
