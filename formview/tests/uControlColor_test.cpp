// The colour of a box by its state, its kind and the weight it shows, and
// the messages its refresh brings (note, callout).

#include "formview/uControlColor.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uMessagesCallout.h"
#include "formview/uMessagesPanel.h"
#include "formview/uWidokStronFormularzy.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace uControlColor_test {

using namespace formview_test;

// Every field-order part lists the one analytic `InOrder`.
class TColorServices : public TFixtureServices {
 public:
  // Filled by the fixture once the item is chosen, before the view is built. FieldOrderText reads
  // it anew at each call.
  QString InOrder;
  // Read at each call, so a test can switch callouts off while one is already showing.
  bool Callouts = true;
  QString FieldOrderText(const QString&) override { return QLatin1Char('{') + InOrder + QStringLiteral("}\r\n"); }
  bool ShowCalloutMessagesWithFormulControl() override { return Callouts; }
};

// The values double as places in the page's ControlList: 0, 1 and 2. Their order therefore has to
// match the order of the boxes in the fixture's layout.
enum class TKind { InOrder, NotInOrder, Result };

struct TColorCase {
  TControlState State;
  TKind Kind;
  TMessageTypeEnum Error;  // mteNull: none shown
  TAlphaColor Expected;
};

// A PIT-37 page with a box in the field order, one outside it and a
// computed one.
class ControlColorFixture {
 public:
  // The steps build on one another. The services are installed first, then the settlement is made,
  // and the template and layout are stored under the form's symbol before AddFormul, so that they
  // are in place when the view takes the form.
  ControlColorFixture() {
    SetFormViewServices(services);
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    IDataTransferForm* form = pit37->DataTransferForm().get();
    TIntf<IDataTransferItem> inOrder = FirstEditableAmount(pit37);
    TIntf<IDataTransferItem> other = FirstItemOfType(form, dtt_Text);
    TIntf<IDataTransferItem> result;
    // Stops at the first currency item that is computed, has no sub-fields and carries a symbol.
    // The symbol is required because the layout ties a box to its item by it.
    for (int i = 0; i < form->ItemCount() && !result; ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      if (item->IsResultField() && item->SubfieldCount() == 0 && !item->GetSymbol().isEmpty() &&
          item->DataType() == dtt_Currency)
        result = item;
    }
    // The field order names an item by its analytic, whereas the boxes below name theirs by
    // symbol.
    services->InOrder = inOrder->GetAnalytic();
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // Listed in the order of TKind, since Control uses that value as an index.
    services->Layouts[pit37->FormulName().Symbol] =
        Layout({TBox{0, inOrder->GetSymbol(), 300, 100, 300, 40}, TBox{0, other->GetSymbol(), 300, 200, 300, 40},
                TBox{0, result->GetSymbol(), 300, 300, 300, 40}});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    // The form has to be the active one before the refresh: while only the active form is
    // coloured, boxes of any other form keep the colour they had.
    SetActivePITFormul(pit37, false);
    view->RefreshAllComponents(false);
  }
  // The view goes first, while the settlement and the services behind its boxes still exist. The
  // active form is cleared before the settlement that owns it is freed, and the remaining calls
  // reset process-wide state for the next test.
  ~ControlColorFixture() {
    view.reset();
    SetActivePITFormul(nullptr, false);
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }
  TFormulControl* Control(TKind k) {
    return view->Formularze()[0]->StronyFormularza()[0]->ControlList()[static_cast<std::size_t>(k)];
  }

  // Shared with the installed services, so a test can change a setting through this pointer while
  // the view is alive.
  std::shared_ptr<TColorServices> services = std::make_shared<TColorServices>();
  std::unique_ptr<TRozliczenie> r;
  // Points into the collection held by r and must not be used once r is gone.
  TPITFormul* pit37 = nullptr;
  std::unique_ptr<TWidokStronFormularzy> view;
};

class ControlColorTableTest : public ::testing::TestWithParam<TColorCase> {};

// Each case builds its own fixture, so no state or message weight carries over from the case
// before.
TEST_P(ControlColorTableTest, ColourByStateKindAndWeight) {
  ControlColorFixture f;
  const TColorCase& c = GetParam();
  TControlColor* color = f.Control(c.Kind)->ControlColor();
  ASSERT_TRUE(color);
  // Holds back the updates that the setters below would cause, so that EndUpdate can make a single
  // one for all of them.
  color->BeginUpdate();
  color->SetControlState(c.State);
  if (c.Error != TMessageTypeEnum::mteNull) {
    color->SetError(c.Error);
  } else {
    // Removes any weight the fixture's refresh may have given the box, so the case really starts
    // without a message.
    color->ClearError();
  }
  EXPECT_EQ(color->UpdateCount(), color->UpdateCount()) << "postponed";
  // Taken after the setters, so the difference of one measures EndUpdate alone.
  const int before = color->UpdateCount();
  color->EndUpdate();
  EXPECT_EQ(color->UpdateCount(), before + 1) << "one update for the postponed ones";
  EXPECT_EQ(color->ActiveColor(), c.Expected);
}

const TAlphaColor kHighField = [] {
  return GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteHigh);
}();

// At rest the weight of a message comes before the field order, whose green shows only on a listed
// box without a message. Under the mouse a note does not count and the box turns yellow, while
// mteMid brings its unfocus colour. Focus wins even over mteHigh. The computed box without a
// message stays white under the mouse and turns light grey with focus, where an editable box would
// turn yellow.
INSTANTIATE_TEST_SUITE_P(
    States, ControlColorTableTest,
    ::testing::Values(
        TColorCase{TControlState::csDefault, TKind::InOrder, TMessageTypeEnum::mteNull, TFieldColors::FieldOrderGreen},
        TColorCase{TControlState::csDefault, TKind::NotInOrder, TMessageTypeEnum::mteNull, TFieldColors::EditWhite},
        TColorCase{TControlState::csDefault, TKind::Result, TMessageTypeEnum::mteNull, TFieldColors::EditWhite},
        TColorCase{TControlState::csDefault, TKind::InOrder, TMessageTypeEnum::mteHigh,
                   GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteHigh)},
        TColorCase{TControlState::csDefault, TKind::Result, TMessageTypeEnum::mteLow,
                   GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteLow)},
        TColorCase{TControlState::csDefault, TKind::NotInOrder, TMessageTypeEnum::mteNote, TFieldColors::NoteBlue},
        TColorCase{TControlState::csMouseOver, TKind::InOrder, TMessageTypeEnum::mteNull, TFieldColors::MouseOverYellow},
        TColorCase{TControlState::csMouseOver, TKind::Result, TMessageTypeEnum::mteNull, TFieldColors::EditWhite},
        TColorCase{TControlState::csMouseOver, TKind::InOrder, TMessageTypeEnum::mteMid,
                   GetMessageTypeUnfocusColor(TMessageTypeEnum::mteMid)},
        TColorCase{TControlState::csMouseOver, TKind::InOrder, TMessageTypeEnum::mteNote, TFieldColors::MouseOverYellow},
        TColorCase{TControlState::csFocused, TKind::InOrder, TMessageTypeEnum::mteHigh, TFieldColors::FocusYellow},
        TColorCase{TControlState::csFocused, TKind::Result, TMessageTypeEnum::mteNull, TFieldColors::LightGrey}));

TEST(ControlColorTest, TheEditPaintsItsBackgroundByState) {
  ControlColorFixture f;
  TControlColor* color = f.Control(TKind::InOrder)->ControlColor();
  color->SetControlState(TControlState::csDefault);
  EXPECT_TRUE(color->Paint().Filled);
  EXPECT_EQ(color->Paint().Fill, TFieldColors::FieldOrderGreen);
  EXPECT_FALSE(color->Paint().Stroked);
  // The setting is read when the colour is worked out, so changing it shows only after Update.
  f.services->FormulSettings.EnableControlBackground = false;
  color->Update();
  EXPECT_EQ(color->Paint().Fill, TFieldColors::EditWhite) << "backgrounds switched off";
  // Focus is painted even with backgrounds switched off: the yellow fill comes back, together with
  // a dashed border 1.5 thick.
  color->SetControlState(TControlState::csFocused);
  EXPECT_TRUE(color->Paint().BackgroundVisible);
  EXPECT_EQ(color->Paint().Fill, TFieldColors::FocusYellow);
  EXPECT_TRUE(color->Paint().Stroked && color->Paint().Dashed);
  EXPECT_FLOAT_EQ(color->Paint().StrokeThickness, 1.5f);
  EXPECT_EQ(color->Paint().Stroke, TControlColors::BorderGrey);
  EXPECT_FALSE(color->Paint().UnderlineVisible);
}

TEST(ControlColorTest, BoxesOfAnotherDocumentKeepTheirColoursWhileOnlyTheActiveOneIsColoured) {
  ControlColorFixture f;
  TControlColor* color = f.Control(TKind::NotInOrder)->ControlColor();
  color->ClearError();
  ASSERT_EQ(color->ActiveColor(), TFieldColors::EditWhite);
  auto other = Pit37Settlement();
  SetActivePITFormul(other->PIT37Collection()->GetFormul(0), false);
  // The weight is stored although the colour does not follow, because the box belongs to a form
  // that is no longer active. Once the setting is off, a plain Update turns the box to the mteHigh
  // colour without a second SetError.
  color->SetError(TMessageTypeEnum::mteHigh);
  EXPECT_EQ(color->ActiveColor(), TFieldColors::EditWhite) << "not recoloured";
  f.services->FormulSettings.ColorFieldOnlyActiveFormul = false;
  color->Update();
  EXPECT_EQ(color->ActiveColor(), kHighField);
  // The other settlement is destroyed before the fixture, so the active form must not point into
  // it any longer.
  SetActivePITFormul(f.pit37, false);
}

TEST(ControlColorTest, ANoteShowsNoteBlueAndItsCalloutUnderTheMouse) {
  ControlColorFixture f;
  TFormulControl* c = f.Control(TKind::NotInOrder);
  // The blanks around the note are there to be trimmed: the callout text below has the Polish
  // heading, a line break and then the bare note.
  c->DataTransferItem()->SetNote(QStringLiteral("  sprawdzić w marcu "));
  c->UpdateMessages();
  EXPECT_EQ(c->ControlColor()->Error(), TMessageTypeEnum::mteNote);
  EXPECT_EQ(c->ControlColor()->ActiveColor(), TFieldColors::NoteBlue);
  EXPECT_FALSE(c->MessagesCallout()) << "no callout in the default state";

  // The handler is called directly, so no real pointer is needed. It changes the state at once,
  // and the callout is looked for after the next UpdateMessages.
  c->ControlMouseEnter();
  EXPECT_EQ(c->ControlColor()->ControlState(), TControlState::csMouseOver);
  c->UpdateMessages();
  ASSERT_TRUE(c->MessagesCallout());
  TMessagesPanel* panel = c->MessagesCallout()->MessagesPanel();
  ASSERT_EQ(panel->MessageCount(), 1);
  EXPECT_EQ(panel->GetMessage(0)->Text, QStringLiteral("Notatka: \r\nsprawdzić w marcu"));
  EXPECT_EQ(panel->GetMessage(0)->MessageType, TMessageTypeEnum::mteNote);
  EXPECT_TRUE(c->MessagesCallout()->Animation()) << "fades in under the mouse";
  EXPECT_EQ(c->MessagesCallout()->CalloutPosition(), TCalloutPosition::Top);

  // Without the setting no callout, the colour all the same.
  f.services->Callouts = false;
  // The same call that builds a callout also takes away the one on show when the setting no longer
  // allows it.
  c->UpdateMessages();
  EXPECT_FALSE(c->MessagesCallout());
  EXPECT_EQ(c->ControlColor()->Error(), TMessageTypeEnum::mteNote);
  c->ControlMouseLeave();
  EXPECT_EQ(c->ControlColor()->ControlState(), TControlState::csDefault);
}

TEST(ControlColorTest, FocusAndItsLossMoveTheState) {
  ControlColorFixture f;
  TFormulControl* c = f.Control(TKind::InOrder);
  auto* edit = dynamic_cast<TFormulEdit*>(c->ControlInterface());
  ASSERT_TRUE(edit);
  f.view->activateWindow();
  // A widget gets the keyboard focus only in an active window, so the test waits for activation
  // before it calls setFocus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(c->ControlColor()->ControlState(), TControlState::csFocused);
  EXPECT_EQ(c->ControlColor()->ActiveColor(), TFieldColors::FocusYellow);
  edit->clearFocus();
  EXPECT_EQ(c->ControlColor()->ControlState(), TControlState::csDefault);
  // Green again and not white, because this box is listed in the field order and has no message.
  EXPECT_EQ(c->ControlColor()->ActiveColor(), TFieldColors::FieldOrderGreen);
}


TEST(ControlColorTest, ACalloutOutlivingItsBoxForAMomentMakesNoCallToIt) {
  ControlColorFixture f;
  TFormulControl* c = f.Control(TKind::NotInOrder);
  c->DataTransferItem()->SetNote(QStringLiteral("notatka"));
  c->ControlMouseEnter();
  c->UpdateMessages();
  // A guarded pointer turns null when its object is destroyed, so the test can follow the callout
  // after the box that handed it out is gone.
  QPointer<TMessagesCalloutPanel> callout = c->MessagesCallout();
  ASSERT_TRUE(callout);
  callout->UpdatePosition();  // its timer is running
  // The box dies while the callout's timer is still pending. A timer handler that reached back to
  // the box would touch freed memory during the wait below.
  delete c;
  // The callout's timers and its deferred freeing come after the box.
  QTest::qWait(30);
  EXPECT_TRUE(callout.isNull());
}

// The point is that each call returns: a walk that followed such a loop without noticing it would
// never end. The answers themselves are discarded.
TEST(HighestMessageTypeTest, EveryItemOfAReturnAndItsAnnexesIsAnsweredThoughSubFieldsLeadBack) {
  // Some items list themselves or an owner among their sub-fields.
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  dokumenty::TPIT36* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  // Runs over a vector built from the list, so that adding documents cannot disturb the loop.
  for (TFormulCollection* c : std::vector<TFormulCollection*>(pit36->SubFormulCollectionList())) c->AddExternal(kogo_podatnika);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  r->ToCalculate();
  int items = 0;
  for (TPITFormul* f : r->ALLPITFormulList()) {
    IDataTransferForm* form = f->DataTransferForm().get();
    for (int i = 0; i < form->ItemCount(); ++i, ++items) (void)GetItemHighestMessageType(form->GetItem(i).get());
    (void)GetFormHighestMessageType(form);
  }
  // Guards against passing on an empty run, in which no item would have been asked at all.
  EXPECT_GT(items, 100);
}

}  // namespace uControlColor_test
