/*
 * Follows a value through a box of a PIT-37 page: typed into a TFormulEdit, committed by leaving
 * the box or pressing Enter, stored in the bound IDataTransferItem, then followed by undo state,
 * recalculation and refresh. EditRoadTest builds one page with four boxes and records the steps by
 * name, together with what the amount holds at that moment, so tests can compare order as well as
 * results. Further tests cover displayed against typed text, cells, squeezing, pasting, locking
 * and the mouse. Tree hooks and the active document are global, so TearDown detaches them before
 * the settlement is freed.
 */
#include "formview/uFormulControl.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace uFormulControl_test {

using namespace formview_test;

namespace {

// Records the steps of an edit after the value is stored, in order.
class TTreeRecorder : public IFormulTreeHook {
 public:
  std::function<void()> OnRecolour;
  void RecolourByErrors() override {
    if (OnRecolour) OnRecolour();
  }
};

// A PIT-37 page at scale 1 with an amount box, a text box, a text box of
// ten cells and a narrow text box, each bound to an item of the return.
class EditRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    IDataTransferForm* form = pit37->DataTransferForm().get();
    amount = FirstEditableAmount(pit37);
    std::vector<TIntf<IDataTransferItem>> texts;
    for (int i = 0; i < form->ItemCount() && texts.size() < 3; ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      // An item qualifies if the user can edit it and nothing alters what is typed: no maximum
      // length, and the field filter must return a capital, a small letter, a digit and a space
      // unchanged. Otherwise the names typed below would not be stored as typed.
      if (item && item->DataType() == dtt_Text && !item->GetSymbol().isEmpty() && item->SubfieldCount() == 0 &&
          !item->IsResultField() && item->GetEnabled() && pit37->FieldIsVisible(item->GetAnalytic()) &&
          pit37->GetIsFieldEnabled(item->GetAnalytic()) &&
          pit37->GetFieldMaxLength(item->GetAnalytic()).Empty && pit37->FilterFieldText(item->GetAnalytic(), "Ab1 ") == "Ab1 ")
        texts.push_back(item);
    }
    ASSERT_TRUE(amount);
    // The three are indexed next, so fewer would read past the end; a failed assertion here also
    // keeps the test body from running.
    ASSERT_EQ(texts.size(), 3u);
    text = texts[0];
    cells = texts[1];
    narrow = texts[2];
    // The last number divides the box into ten cells, which the control reports as CIFMaxLength.
    TBox cellBox{0, cells->GetSymbol(), 100, 300, 400, 40, 10};
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // The order of the boxes fixes the indexes the tests use: 0 amount, 1 text, 2 cells, 3 narrow.
    services->Layouts[pit37->FormulName().Symbol] =
        Layout({TBox{0, amount->GetSymbol(), 100, 100, 400, 40}, TBox{0, text->GetSymbol(), 100, 200, 400, 40}, cellBox,
                TBox{0, narrow->GetSymbol(), 100, 400, 60, 40}});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    // At this size the page is shown at scale 1, so the 60 units of the narrow box are also 60
    // pixels.
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    view->activateWindow();
    // Qt gives a widget the keyboard focus only in an active window, and nearly every test here
    // depends on focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->RefreshAllComponents(false);
    SetActivePITFormul(pit37, false);
    // The hooks are attached once the page is built and refreshed, so that work leaves no events
    // behind.
    view->OnFieldChange = [this](TFormulControl*) { Record(QStringLiteral("DoFieldChange")); };
    services->OnEvent = [this](const QString& e) { Snapshot(e); };
    tree.OnRecolour = [this] { Record(QStringLiteral("RefreshFormulControls")); };
    FormulTrees().push_back(&tree);
    for (TFormulControl* c : Page()->ControlList())
      c->OnChange().push_back([this](TFormulControl*) { Record(QStringLiteral("OnChange")); });
  }
  // The tree list holds a plain pointer to tree and is emptied first. The view goes next, while
  // the document its controls are bound to still exists; r is freed after that, with the other
  // members.
  void TearDown() override {
    FormulTrees().clear();
    view.reset();
    SetActivePITFormul(nullptr, false);
  }

  TStronaFormularza* Page() { return view->Formularze()[0]->StronyFormularza()[0]; }
  TFormulControl* Control(int i) { return Page()->ControlList()[i]; }
  // Gives null when the control is not shown by a TFormulEdit.
  TFormulEdit* Edit(int i) { return dynamic_cast<TFormulEdit*>(Control(i)->ControlInterface()); }
  void Record(const QString& e) {
    events.push_back(e);
    Snapshot(e);
  }
  // What the amount item holds when the step runs.
  void Snapshot(const QString& e) {
    // The undo step is checked against the input text, the field change against the stored amount.
    // A later event of the same name overwrites the entry.
    if (e == QLatin1String("SaveUndoRedoState")) inputAt[e] = amount->GetInputValue();
    if (e == QLatin1String("DoFieldChange")) inputAt[e] = CurrToStr(amount->GetAsCurr());
    // Snapshot also handles the events of the services directly and must list those itself. The
    // three names excluded here come through Record, which has already listed them and would
    // otherwise have them twice.
    if (e != QLatin1String("DoFieldChange") && e != QLatin1String("OnChange") && e != QLatin1String("RefreshFormulControls"))
      events.push_back(e);
  }
  // Replaces the whole content, since the old text is selected first. A failed assertion ends just
  // this helper, not the calling test.
  void Type(TFormulEdit* edit, const QString& typed) {
    edit->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    bool ascii = true;
    for (QChar c : typed) ascii = ascii && c.unicode() < 128;
    if (ascii) {
      QTest::keyClicks(edit, typed);
    } else {
      edit->insert(typed);  // the key simulation knows ASCII only
    }
  }
  // Losing the focus is what commits the text.
  void Leave(TFormulEdit* edit) {
    edit->clearFocus();
    ASSERT_FALSE(edit->hasFocus());
  }

  TServicesScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  TIntf<IDataTransferItem> amount, text, cells, narrow;
  std::unique_ptr<TWidokStronFormularzy> view;
  TTreeRecorder tree;
  std::vector<QString> events;
  std::map<QString, QString> inputAt;
};

TEST_F(EditRoadTest, LeavingABoxStoresTheValueThenUndoRecalculationAndRefreshInThatOrder) {
  // An amount box accepts a sum: 100+23,5 is stored as 123,5.
  Type(Edit(0), QStringLiteral("100+23,5"));
  // Drops what focusing and typing recorded, so the list below holds the commit alone.
  events.clear();
  Leave(Edit(0));
  EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("DoFieldChange"), QStringLiteral("OnChange"),
                                          QStringLiteral("SaveUndoRedoState"), QStringLiteral("ToCalculate"),
                                          QStringLiteral("RefreshFormulControls")}));
  EXPECT_EQ(inputAt[QStringLiteral("DoFieldChange")], QStringLiteral("123,5"));  // stored before the handlers
  EXPECT_EQ(inputAt[QStringLiteral("SaveUndoRedoState")], QStringLiteral("123,5"));  // evaluated before the snapshot
  // The second argument counts ten-thousandths: 5000 is 0.5.
  EXPECT_EQ(amount->GetAsCurr(), Currency::FromUnits(123, 5000));
  EXPECT_EQ(Edit(0)->text(), QStringLiteral("123,50"));  // unfocused: the display text
  EXPECT_EQ(GetActiveFormulControl(), nullptr);
}

struct AmountCase {
  const char* typed;
  Currency stored;
  const char* shown;
};

class AmountTextTest : public EditRoadTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AmountTextTest, TypedAmountsAreStoredAndShownWithGroupsAndGrosze) {
  Type(Edit(0), QString::fromUtf8(GetParam().typed));
  Leave(Edit(0));
  EXPECT_EQ(amount->GetAsCurr(), GetParam().stored);
  EXPECT_EQ(Edit(0)->text(), QString::fromUtf8(GetParam().shown));
  Edit(0)->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(Edit(0)->text(), amount->GetInputValue());  // focused: the text last typed
}

// A space or a no-break space may separate groups, and a point or a comma may start the decimals.
// 12,346 is rounded to 12,35, in the stored amount and not just on display. The shown text
// separates groups with a no-break space.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountTextTest,
                         ::testing::Values(AmountCase{"1 234.5", Currency::FromUnits(1234, 5000), "1\u00A0234,50"},
                                           AmountCase{"1\u00A0234,5", Currency::FromUnits(1234, 5000), "1\u00A0234,50"},
                                           AmountCase{"12,346", Currency::FromUnits(12, 3500), "12,35"},
                                           AmountCase{"7", Currency::FromUnits(7), "7,00"}));

TEST_F(EditRoadTest, CommittingTheRefreshedTextChangesNothing) {
  Type(Edit(1), QStringLiteral("Kowalski"));
  Leave(Edit(1));
  events.clear();
  Edit(1)->setFocus(Qt::OtherFocusReason);
  // Entering a box selects its whole text, so typing would replace it.
  EXPECT_EQ(Edit(1)->selectedText(), QStringLiteral("Kowalski"));
  Leave(Edit(1));
  QTest::keyClick(Edit(2), Qt::Key_Return);  // Enter in an untouched box
  // Neither leaving an unchanged box nor Enter in an untouched one may store, save an undo state
  // or recalculate. The message reads events.front() only if the check fails, when the list is not
  // empty.
  EXPECT_TRUE(events.empty()) << events.front().toStdString();
  EXPECT_EQ(text->GetAsString(), QStringLiteral("Kowalski"));
}

TEST_F(EditRoadTest, EnterCommitsAndKeepsTheFocus) {
  Type(Edit(1), QStringLiteral("Nowak"));
  events.clear();
  // Enter takes the same road as leaving, except that the box keeps the focus and remains the
  // active control.
  QTest::keyClick(Edit(1), Qt::Key_Return);
  EXPECT_EQ(text->GetAsString(), QStringLiteral("Nowak"));
  EXPECT_TRUE(Edit(1)->hasFocus());
  EXPECT_EQ(GetActiveFormulControl(), Control(1));
  EXPECT_FALSE(events.empty());
}

TEST_F(EditRoadTest, ASumatorBoxShowsTheMarkerAndIgnoresCommits) {
  // With an entry in its sumator the amount comes from the sum, so the box can no longer be typed
  // over. The refresh after it brings the marker into the edit.
  amount->GetDataTransferSumator()->Add(QStringLiteral("premia"), QStringLiteral("5"), false);
  RefreshFormulControls();
  Edit(0)->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(Edit(0)->text().startsWith(QStringLiteral("Suma=")));
  // The marker belongs to the display: text() has it, GetText() does not.
  EXPECT_FALSE(Edit(0)->GetText().contains(QStringLiteral("Suma=")));
  const Currency before = amount->GetAsCurr();
  QTest::keyClicks(Edit(0), QStringLiteral("999"));
  events.clear();
  Leave(Edit(0));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(amount->GetAsCurr(), before);
}

TEST_F(EditRoadTest, ACellBoxPaintsItsValueInCellsWhenLeftAndShowsItSelectedWhenEntered) {
  TFormulEdit* edit = Edit(2);
  ASSERT_EQ(Control(2)->CIFMaxLength(), 10);
  Type(edit, QStringLiteral("1234567890"));
  Leave(edit);
  // Once left, the edit's own text is empty and the value moves to DrawText, which is painted cell
  // by cell. GetText returns the value all the same, so callers should use it and not text().
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(edit->DrawText(), QStringLiteral("1234567890"));
  EXPECT_EQ(edit->GetText(), QStringLiteral("1234567890"));
  // Grabbing the widget forces a paint and so runs the drawing of the cells.
  const QImage shot = edit->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  edit->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(edit->text(), QStringLiteral("1234567890"));
  EXPECT_EQ(edit->selectedText(), QStringLiteral("1234567890"));
  EXPECT_EQ(edit->DrawText(), QString());
}

TEST_F(EditRoadTest, ALongTextInACellBoxStaysPlainText) {
  TFormulEdit* edit = Edit(2);
  const QString longText = QStringLiteral("Bardzo długa nazwa urzędu");  // 25 characters, 2.5 times the cells
  Type(edit, longText);
  Leave(edit);
  // Too long for the cells, the value stays in text() and DrawText remains empty. It is stored
  // whole, not cut to ten characters.
  EXPECT_EQ(edit->DrawText(), QString());
  EXPECT_EQ(edit->text(), longText);
  EXPECT_EQ(edit->GetText(), longText);
  EXPECT_EQ(cells->GetAsString(), longText);
}

TEST_F(EditRoadTest, ADragOfFiveUnitsNeverFocusesAClickDoes) {
  TFormulEdit* edit = Edit(1);
  QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(10, 10));
  // Five pixels along one axis, across here and down below, already make a drag.
  QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(15, 10));
  EXPECT_FALSE(edit->hasFocus());
  QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(10, 15));
  EXPECT_FALSE(edit->hasFocus());
  QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(10, 10));
  // Four pixels on both axes still count as a click, although the diagonal is about 5.7 long: the
  // limit applies to each axis, not to the distance.
  QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(14, 14));
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_TRUE(Control(1)->MouseLeftClick());
  EXPECT_EQ(GetActiveFormulControl(), Control(1));
}

TEST_F(EditRoadTest, ATextTooWideIsSqueezedAndTheBoxKeepsItsWidth) {
  TFormulEdit* edit = Edit(3);
  Type(edit, QStringLiteral("Szczebrzeszyn nad Wieprzem"));
  Leave(edit);
  // The text is narrowed to fit, and the box must not grow to hold it.
  EXPECT_LT(edit->HorzScale(), 1.0f);
  EXPECT_FLOAT_EQ(edit->GetWidth(), 60.0f);
  EXPECT_EQ(edit->width(), 60);
  // A short text must bring the scale back to 1 instead of inheriting the earlier squeeze.
  Type(edit, QStringLiteral("A"));
  Leave(edit);
  EXPECT_FLOAT_EQ(edit->HorzScale(), 1.0f);
}

TEST_F(EditRoadTest, ARefreshWithTheSameTextFitsAgainOnlyWhenTheBoxChanged) {
  TFormulEdit* edit = Edit(3);
  Type(edit, QStringLiteral("Szczebrzeszyn nad Wieprzem"));
  Leave(edit);
  const float squeezed = edit->HorzScale();
  ASSERT_LT(squeezed, 1.0f);
  const QString shown = edit->text();
  // Setting the same text again must not squeeze what is already squeezed, so scale and text stay
  // as they were.
  edit->SetText(edit->GetText());
  EXPECT_EQ(edit->text(), shown);
  EXPECT_FLOAT_EQ(edit->HorzScale(), squeezed);
  edit->SetOrgWidth(2000);  // the box widened: the same text needs no squeeze
  edit->SetText(edit->GetText());
  EXPECT_FLOAT_EQ(edit->HorzScale(), 1.0f);
}

TEST_F(EditRoadTest, FittingATextIntoATinyBoxStopsAtTheSmallestFont) {
  Page()->SetPageWidth(3);  // scale 0.002: every box two units high at most
  Page()->SetScaleControl();
  TFormulEdit* edit = Edit(1);
  // At this scale the text cannot fit at a readable size, so the search for a font has to stop at
  // the minimum, and the squeeze must stay above zero.
  edit->SetText(QStringLiteral("Kowalski"));
  EXPECT_GE(edit->FontSize(), kFormulEditMinFontSize);
  EXPECT_LE(edit->HorzScale(), 1.0f);
  EXPECT_GT(edit->HorzScale(), 0.0f);
}

struct PasteCase {
  const char* clip;
  const char* text;
};

class PasteAmountTest : public EditRoadTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteAmountTest, PastedPointsBecomeTheDecimalCommaOrVanish) {
  Edit(0)->setFocus(Qt::OtherFocusReason);
  Edit(0)->selectAll();
  // Starts from an empty box, so the result shows the pasted text alone.
  Edit(0)->DeleteSelection();
  QApplication::clipboard()->setText(QString::fromUtf8(GetParam().clip));
  Edit(0)->PasteFromClipboard();
  EXPECT_EQ(Edit(0)->text(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Pastes, PasteAmountTest,
                         ::testing::Values(PasteCase{"1.234.567.89", "1234567,89"}, PasteCase{"1.234", "1234"},
                                           PasteCase{"12.50", "12,50"}));

TEST_F(EditRoadTest, LockingABoxRecalculatesAndRefreshes) {
  events.clear();
  Control(0)->SetLock(true);
  EXPECT_TRUE(amount->GetCalcLockByUser());
  EXPECT_TRUE(Control(0)->Lock());
  // Locking changes no value, so there is no field change and no undo state, just the
  // recalculation and the refresh.
  EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("ToCalculate"), QStringLiteral("RefreshFormulControls")}));
}

TEST_F(EditRoadTest, TheBoxesAreBoundByTheirSymbolsAndFreedWithTheirPage) {
  EXPECT_EQ(Control(0)->DataTransferItem().get(), amount.get());
  EXPECT_EQ(Control(0)->TextAlignment(), Qt::AlignRight);
  EXPECT_EQ(Control(1)->TextAlignment(), Qt::AlignLeft);
  EXPECT_EQ(FormulControls().size(), 4u);
  // Makes the active control one that is about to be freed; the global pointer must then be null
  // and not left pointing at it.
  Edit(1)->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(GetActiveFormulControl(), Control(1));
  view.reset();
  EXPECT_TRUE(FormulControls().empty());
  EXPECT_EQ(GetActiveFormulControl(), nullptr);
}

}  // namespace

}  // namespace uFormulControl_test
