/*
 * Drives the questionnaire's edit, memo, check box and choice list with simulated focus, keys,
 * clicks and clipboard, then checks both what the widget shows and what reaches the model. Each
 * editor is bound to a TZeznawikField over a fake answer that keeps its value, raw input and
 * number of writes; TEditorsFixture builds that chain and installs the host that answers the
 * spouse's question. Edits are committed on Enter or on leaving, so many tests focus an editor,
 * type, and move the focus to a neutral line edit. The last tests go through the controller, which
 * opens note and sum windows only after the call has returned.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikEditors.h"

#include "formview/uComponents.h"
#include "formview/tooltip/uTooltipServicesIntf.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace uZeznawikEditors_test {

using namespace zwkui_test;
using namespace uZeznawikControls;

// A model item with one answer of every kind the editors show.
class TAllItem : public TFakeNode {
 public:
  // The children are the same five objects as the named members, so a test can change an answer by
  // name and the bound field sees it.
  TAllItem() {
    for (TFakeField* f : {static_cast<TFakeField*>(Text.get()), static_cast<TFakeField*>(Kwota.get()),
                          static_cast<TFakeField*>(Data.get()), static_cast<TFakeField*>(Liczba.get()),
                          static_cast<TFakeField*>(Znacznik.get())})
      Children.push_back(TIntf<ISysNode>(static_cast<IZezNode*>(f)));
  }
  TIntf<TFakeText> Text{new TFakeText};
  TIntf<TFakeCurrency> Kwota{new TFakeCurrency};
  TIntf<TFakeDate> Data{new TFakeDate};
  TIntf<TFakeInteger> Liczba{new TFakeInteger};
  TIntf<TFakeBoolean> Znacznik{new TFakeBoolean};
};

class TAllUiItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  // Wraps each fake answer in a field. A node of another kind leaves all five pointers null, so
  // the item must be made over a TAllItem.
  void CreateFields() override {
    auto* m = dynamic_cast<TAllItem*>(ZezNode().get());
    if (!m) return;
    Text = Make<TZeznawikField>(this, TIntf<IZezField>(m->Text.get()));
    Kwota = Make<TZeznawikField>(this, TIntf<IZezField>(m->Kwota.get()));
    Data = Make<TZeznawikField>(this, TIntf<IZezField>(m->Data.get()));
    Liczba = Make<TZeznawikField>(this, TIntf<IZezField>(m->Liczba.get()));
    Znacznik = Make<TZeznawikField>(this, TIntf<IZezField>(m->Znacznik.get()));
  }
  TZeznawikFrameClass GetFrameClass() override {
    return [](QWidget* p) -> TZeznawikBaseFrame* { return new TStandInFrame(p); };
  }
  TZeznawikField *Text = nullptr, *Kwota = nullptr, *Data = nullptr, *Liczba = nullptr, *Znacznik = nullptr;
};

// The questions a bound control asks, answered by the test; no callouts.
class THost : public IZeznawikControlsHost {
 public:
  bool ShowCalloutMessagesWithFormulControl() override { return false; }
  // Counts before answering, so a refused question shows in SpouseAsked as well.
  bool ShowDialogMantis0005674(uZeznawik::TZeznawik*) override {
    ++SpouseAsked;
    return SpouseOk;
  }
  bool SpouseOk = true;
  int SpouseAsked = 0;
};

// Joins controller, model, item and window for one test. Members are destroyed in reverse order,
// so Window and the editors it owns go before Host, Model and H; Item is freed earlier still, in
// the destructor body.
struct TEditorsFixture {
  TEditorsFixture() : Model(new TAllItem), Host(std::make_shared<THost>()) {
    SetZeznawikControlsHost(Host);
    Item = TZeznawikBaseClass::Make<TAllUiItem>(H.Z, TIntf<IZezNode>(Model.get()));
    Window.resize(400, 300);
    Window.show();
    // Qt gives keyboard focus only to widgets of the active window; without this the focus and
    // leave steps of the tests would not happen.
    QApplication::setActiveWindow(&Window);
  }
  // The controller frees only its collections: the item made here is the
  // fixture's to free.
  ~TEditorsFixture() {
    Item->Free();
    SetZeznawikControlsHost(nullptr);
  }
  // Makes an editor owned by Window. Rows are 40 pixels apart and repeat after six: the first
  // editor is at y = 10, the sixth at 210 and the seventh at 10 again. The width of 200 matters to
  // tests that compute cell widths.
  template <class T>
  T* Make() {
    auto* c = new T(&Window);
    c->setGeometry(10, 10 + 40 * (Made++ % 6), 200, 32);
    // Window is already visible, and a child added to a visible parent stays hidden until it is
    // shown itself.
    c->show();
    return c;
  }
  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
  }
  // Leaves the current editor by focusing a plain QLineEdit, which has no field and so commits
  // nothing of its own.
  void Unfocus() {
    Other->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
  }
  TControllerHolder H;
  TIntf<TAllItem> Model;
  std::shared_ptr<THost> Host;
  TAllUiItem* Item;
  QWidget Window;
  // Must be declared after Window, its parent and owner, because members are initialised in order
  // of declaration.
  QLineEdit* Other = new QLineEdit(&Window);
  int Made = 0;
};

TEST(ZeznawikEdit, AlignmentAndCellsFollowTheFieldType) {
  TEditorsFixture fx;
  struct TCase {
    TZeznawikField* Field;
    Qt::Alignment Align;
    // Number of character cells the edit paints; 0 means an ordinary edit without cells.
    int Cells;
  } cases[] = {{fx.Item->Text, Qt::AlignLeft, 0}, {fx.Item->Kwota, Qt::AlignRight, 0},
               {fx.Item->Data, Qt::AlignHCenter, 10}};
  for (const TCase& c : cases) {
    auto* e = fx.Make<TEdit>();
    e->SetZeznawikField(c.Field);
    EXPECT_TRUE(e->alignment() & c.Align);
    EXPECT_EQ(e->DrawMaxLength(), c.Cells);
    EXPECT_EQ(e->font().pixelSize(), 18);
    EXPECT_EQ(e->objectName(), QStringLiteral("formuledit"));
  }
}

TEST(ZeznawikEdit, PeselIsPostedWithoutHyphens) {
  TEditorsFixture fx;
  auto* e = fx.Make<TEdit>();
  e->Pesel = true;
  e->SetZeznawikField(fx.Item->Text);
  fx.Focus(e);
  // Twelve characters are typed and eleven digits are stored; the edit itself also loses the
  // hyphen once Enter has posted.
  QTest::keyClicks(e, QStringLiteral("850101-12345"));
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(fx.Model->Text->Value.toString(), QStringLiteral("8501011234" "5"));
  EXPECT_EQ(e->GetText(), QStringLiteral("85010112345"));
}

TEST(ZeznawikEdit, LeavingWritesOnlyAChangeOrTheZeroCase) {
  // The zero rows differ only in the raw input. With Value 0 and Input "5", typing "0" matches the
  // committed value but not the input, so it is written; with Input "0" nothing differs and
  // nothing is written.
  struct TCase {
    const char* Name;
    QVariant Value;
    QString Input;
    QString Typed;  // typed over the selected text; empty: nothing typed
    int Writes;
  } cases[] = {
      {"unchanged", qlonglong(7), QStringLiteral("7"), QString(), 0},
      {"changed", qlonglong(7), QStringLiteral("7"), QStringLiteral("8"), 1},
      {"zero over another input", qlonglong(0), QStringLiteral("5"), QStringLiteral("0"), 1},
      {"zero over zero", qlonglong(0), QStringLiteral("0"), QStringLiteral("0"), 0},
  };
  // An amount of the spouse left as it was asks nothing and writes nothing,
  // though its raw input differs from the formatted text in form.
  {
    TEditorsFixture fx;
    // The fraction 5000 is in ten-thousandths, so the value is 1234.5, the same amount as the raw
    // input below.
    fx.Model->Kwota->Value = QVariant::fromValue(Currency::FromUnits(1234, 5000));
    fx.Model->Kwota->Input = QStringLiteral("1234,5");
    fx.Item->Kwota->SetKogo(kdMal);
    auto* e = fx.Make<TEdit>();
    e->SetZeznawikField(fx.Item->Kwota);
    fx.Focus(e);
    // Focus swaps the formatted text for the raw input, and leaving puts the formatted text back.
    // That swap alone must not pass for a change.
    EXPECT_EQ(e->text(), QStringLiteral("1234,5"));
    fx.Unfocus();
    EXPECT_EQ(fx.Host->SpouseAsked, 0);
    EXPECT_EQ(fx.Model->Kwota->Writes, 0);
    EXPECT_EQ(e->text(), fx.Item->Kwota->AsFormatText());
  }
  for (const TCase& c : cases) {
    TEditorsFixture fx;
    fx.Model->Liczba->Value = c.Value;
    fx.Model->Liczba->Input = c.Input;
    auto* e = fx.Make<TEdit>();
    e->SetZeznawikField(fx.Item->Liczba);
    // Taken after binding, so only writes caused by typing and leaving are compared.
    const int before = fx.Model->Liczba->Writes;
    fx.Focus(e);
    // QLineEdit selects its text by itself on Tab or shortcut focus but not for OtherFocusReason,
    // so typing over the old text relies on the editor selecting it.
    if (!c.Typed.isEmpty()) QTest::keyClicks(e, c.Typed);
    fx.Unfocus();
    EXPECT_EQ(fx.Model->Liczba->Writes - before, c.Writes) << c.Name;
    EXPECT_EQ(e->text(), fx.Item->Liczba->AsFormatText()) << c.Name;
  }
}

TEST(ZeznawikEdit, ARefusedExitShowsTheCommittedValueAgain) {
  TEditorsFixture fx;
  fx.Model->Text->Value = QStringLiteral("Kowalska");
  fx.Model->Text->Input = QStringLiteral("Kowalska");
  fx.Item->Text->SetKogo(kdMal);
  // Only a field marked kdMal brings up the spouse's question here, and the host now answers no.
  fx.Host->SpouseOk = false;
  auto* e = fx.Make<TEdit>();
  e->SetZeznawikField(fx.Item->Text);
  const int before = fx.Model->Text->Writes;
  fx.Focus(e);
  QTest::keyClicks(e, QStringLiteral("Nowak"));
  fx.Unfocus();
  EXPECT_EQ(fx.Host->SpouseAsked, 1);
  // The refusal comes before the write, so the model never sees "Nowak" and the edit goes back to
  // the committed text.
  EXPECT_EQ(fx.Model->Text->Writes, before);
  EXPECT_EQ(e->text(), QStringLiteral("Kowalska"));
  // The raw input held "Kowalska" before; a refused exit empties it as well.
  EXPECT_TRUE(fx.Model->Text->Input.isEmpty());
}

TEST(ZeznawikEdit, AFocusedAmountKeepsWhatIsTypedUnlessTheFieldHasASum) {
  for (bool sum : {false, true}) {
    TEditorsFixture fx;
    fx.Model->Kwota->Value = QVariant::fromValue(Currency::FromUnits(10));
    auto* e = fx.Make<TEdit>();
    e->SetZeznawikField(fx.Item->Kwota);
    fx.Focus(e);
    QTest::keyClicks(e, QStringLiteral("12,5"));
    // The model changes behind the focused edit, as a recalculation would do. The refresh must
    // leave the typed "12,5" alone, but a field with a sum takes its text from the field again
    // even while focused.
    fx.Model->Kwota->Value = QVariant::fromValue(Currency::FromUnits(99));
    if (sum) fx.Model->Kwota->Sum = QStringLiteral("90+9");
    e->ZeznawikControl()->RefreshFromField();
    if (sum)
      EXPECT_TRUE(e->text().startsWith(QStringLiteral("Suma="))) << e->text().toStdString();
    else
      EXPECT_EQ(e->text(), QStringLiteral("12,5"));
  }
}

TEST(ZeznawikEdit, ADateShowsTenCellsAndALongerTextNarrowsThem) {
  TEditorsFixture fx;
  fx.Model->Data->Value = QDate(2017, 3, 15);
  auto* e = fx.Make<TEdit>();
  e->resize(200, 32);
  e->SetZeznawikField(fx.Item->Data);
  // With ten cells over a width of 200, each cell is 20 pixels wide.
  EXPECT_EQ(e->DrawMaxLength(), 10);
  EXPECT_EQ(e->DrawText(), QStringLiteral("15-03-2017"));
  EXPECT_TRUE(e->text().isEmpty());  // the cells paint the value
  // Focusing moves the value into the edit, leaving moves it back.
  fx.Focus(e);
  // The focused edit prefers the field's raw input and falls back to the formatted date when there
  // is none.
  EXPECT_EQ(e->text(), fx.Item->Data->InputValue().isEmpty() ? QStringLiteral("15-03-2017")
                                                              : fx.Item->Data->InputValue());
  fx.Unfocus();
  EXPECT_TRUE(e->text().isEmpty());
  EXPECT_EQ(e->DrawText(), QStringLiteral("15-03-2017"));
  EXPECT_DOUBLE_EQ(e->CellWidth(), 20.0);
  // A value longer than the cells narrows them to fit.
  e->SetText(QStringLiteral("15-03-2017 r."));
  // The text has 13 characters, three more than the cells, so the width is shared by 13: about
  // 15.4 pixels each.
  EXPECT_DOUBLE_EQ(e->CellWidth(), 200.0 / 13);
}

TEST(ZeznawikEdit, ALongTextIsSqueezedIntoTheEdit) {
  TEditorsFixture fx;
  auto* e = fx.Make<TEdit>();
  e->SetZeznawikField(fx.Item->Text);
  e->setFixedWidth(120);
  e->SetText(QStringLiteral("Krótki"));
  // A scale of 1.0 means the text fits and is not squeezed; below that the font's stretch drops
  // under 100 per cent.
  EXPECT_DOUBLE_EQ(e->HorzScale(), 1.0);
  e->SetText(QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Spółka Jawna"));
  EXPECT_LT(e->HorzScale(), 1.0);
  EXPECT_LT(e->font().stretch(), 100);
  // Returning to the short text shows that the scale is worked out afresh for each text and not
  // carried over from the last one.
  e->SetText(QStringLiteral("Krótki"));
  EXPECT_DOUBLE_EQ(e->HorzScale(), 1.0);
}

TEST(ZeznawikEdit, ATextSqueezedWhileTheEditWasNarrowGrowsBackWithTheEdit) {
  TEditorsFixture fx;
  auto* e = fx.Make<TEdit>();
  e->SetZeznawikField(fx.Item->Text);
  e->setFixedWidth(60);
  e->SetText(QStringLiteral("Usługi informatyczne"));
  EXPECT_LT(e->HorzScale(), 1.0);
  // Laid out wider later (a frame's layout sizes its edits after binding).
  e->setFixedWidth(400);
  // No SetText follows the widening, so the resize alone must make the edit measure its text
  // again.
  EXPECT_DOUBLE_EQ(e->HorzScale(), 1.0);
  EXPECT_EQ(e->font().stretch(), 100);
}

TEST(ZeznawikEdit, PastedAmountsTakeTheDecimalSeparator) {
  // In these rows a dot before two final digits becomes the comma and an earlier dot is dropped,
  // so "1.234.56" gives "1234,56". "12.5", with a single digit after the dot, and a text that
  // already has a comma stay as they are.
  struct TCase {
    QString Clipboard;
    QString Shown;
  } cases[] = {
      {QStringLiteral("1234.56"), QStringLiteral("1234,56")},
      {QStringLiteral("1.234.56"), QStringLiteral("1234,56")},
      {QStringLiteral("12.5"), QStringLiteral("12.5")},
      {QStringLiteral("1 234,56"), QStringLiteral("1 234,56")},
  };
  for (const TCase& c : cases) {
    TEditorsFixture fx;
    auto* e = fx.Make<TEdit>();
    e->SetZeznawikField(fx.Item->Kwota);
    fx.Focus(e);
    // Emptied first, so the text compared afterwards is the pasted amount alone.
    e->clear();
    QApplication::clipboard()->setText(c.Clipboard);
    e->PasteAmount();
    EXPECT_EQ(e->text(), c.Shown) << c.Clipboard.toStdString();
  }
  // A text field pastes as it is.
  TEditorsFixture fx;
  auto* e = fx.Make<TEdit>();
  e->SetZeznawikField(fx.Item->Text);
  fx.Focus(e);
  e->clear();
  QApplication::clipboard()->setText(QStringLiteral("1234.56"));
  e->PasteAmount();
  // The same clipboard text as in the first row keeps its dot here, because the field is not an
  // amount.
  EXPECT_EQ(e->text(), QStringLiteral("1234.56"));
}

TEST(ZeznawikEdit, TheGlowFadesInAndOutAndLoopsOnlyWhileAsked) {
  std::uint64_t now = 1000;
  // The glow takes its time from this clock, so the test moves it by setting now and calling Tick,
  // without waiting.
  TZeznawikGlow::SetClock([&] { return now; });
  TEditorsFixture fx;
  auto* e = fx.Make<TEdit>();
  e->SetLoopGlowAnimation(true);
  e->StartGlowAnimation();
  TZeznawikGlow* g = e->Glow();
  ASSERT_TRUE(g);
  // The mask leaves out the alpha byte; only red, green and blue are compared.
  EXPECT_EQ(g->Effect()->color().rgb() & 0xFFFFFF, TZeznawikGlow::kColor & 0xFFFFFF);
  // One fade lasts 500 ms. From 1000, the time 1250 is half way up (0.5), 1500 is full and turns
  // the direction, 2000 is dark and turns it again, and 2250 is half way up in the second loop.
  struct TStep {
    std::uint64_t At;
    double Opacity;
    bool In;
  } steps[] = {{1250, 0.5, true}, {1500, 1.0, false}, {1750, 0.5, false}, {2000, 0.0, true}, {2250, 0.5, true}};
  for (const TStep& s : steps) {
    now = s.At;
    g->Tick();
    EXPECT_NEAR(g->Opacity(), s.Opacity, 1e-6) << s.At;
    EXPECT_EQ(g->FadingIn(), s.In) << s.At;
  }
  // Stopping only ends the looping: the cycle runs out and stays dark.
  e->StopGlowAnimation();
  // The glow was half lit and rising at 2250, so 2500 brings it to full and 3000 to dark, where it
  // stops running instead of turning again.
  now = 2500;
  g->Tick();
  now = 3000;
  g->Tick();
  EXPECT_NEAR(g->Opacity(), 0.0, 1e-6);
  EXPECT_FALSE(g->Running());
  // The clock refers to the local variable now, so it is taken out before that variable goes away.
  TZeznawikGlow::SetClock({});
}

TEST(ZeznawikEdit, ColourFollowsStateAndTheWorstMessage) {
  TEditorsFixture fx;
  auto* e = fx.Make<TEdit>();
  e->SetZeznawikField(fx.Item->Text);
  EXPECT_EQ(e->ActiveColor(), TFieldColors::EditWhite);
  // Two messages of different weight are set, the lighter one first, so the colour must come from
  // the heavier and not from the first.
  fx.Item->Text->UserMessages() = {
      {.Text = QStringLiteral("a"), .Weight = err_Low, .ZeznawikMessagesOtherFormul = {}, .OnFreeEventList = {}},
      {.Text = QStringLiteral("b"), .Weight = err_High, .ZeznawikMessagesOtherFormul = {}, .OnFreeEventList = {}}};
  // Changing the message list or the answer directly does not recolour the edit, hence the
  // explicit call; gaining focus does so by itself.
  e->UpdateColor();
  EXPECT_EQ(e->ActiveColor(), GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteHigh));
  fx.Focus(e);
  // Focus takes precedence over the message colour.
  EXPECT_EQ(e->ActiveColor(), TFieldColors::FocusYellow);
  fx.Unfocus();
  fx.Model->Text->IsResult = true;
  fx.Item->Text->UserMessages().clear();
  e->UpdateColor();
  EXPECT_EQ(e->ActiveColor(), TFieldColors::LightGrey);
}

TEST(ZeznawikCheckBox, AChangeRefusedByAConfirmationShowsTheFieldAgain) {
  for (bool accept : {false, true}) {
    TEditorsFixture fx;
    fx.Item->Znacznik->SetKogo(kdMal);
    fx.Host->SpouseOk = accept;
    auto* c = fx.Make<TCheckBox>();
    c->SetZeznawikField(fx.Item->Znacznik);
    int changes = 0;
    c->OnChange = [&](TCheckBox*) { ++changes; };
    EXPECT_FALSE(c->isChecked());
    // Clicks 8 pixels from the left edge, on the box itself and not in the middle of the 200 pixel
    // wide widget.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
    EXPECT_EQ(fx.Host->SpouseAsked, 1);
    // OnChange runs once whether the change is accepted or refused; setting the box back after a
    // refusal does not run it again.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c->isChecked(), accept);
    EXPECT_EQ(fx.Model->Znacznik->Writes, accept ? 1 : 0);
    // A checked box reads as "-1" and an unchecked one as "0".
    EXPECT_EQ(c->GetText(), accept ? QStringLiteral("-1") : QStringLiteral("0"));
  }
}

TEST(ZeznawikCheckBox, SettingFromTheFieldRunsNoChange) {
  TEditorsFixture fx;
  auto* c = fx.Make<TCheckBox>();
  c->SetZeznawikField(fx.Item->Znacznik);
  int changes = 0;
  c->OnChange = [&](TCheckBox*) { ++changes; };
  // The rows turn the box on, off, leave it off, and turn it on again, so there are real changes
  // of state that must not reach OnChange or the model. Empty text counts as off.
  for (const auto& [text, on] : {std::pair{QStringLiteral("-1"), true}, std::pair{QString(), false},
                                 std::pair{QStringLiteral("0"), false}, std::pair{QStringLiteral("True"), true}}) {
    c->SetText(text);
    EXPECT_EQ(c->isChecked(), on) << text.toStdString();
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(fx.Model->Znacznik->Writes, 0);
}

TEST(ZeznawikComboBox, IgnoresTheWheelAndOpensOnlyItsOwnList) {
  TEditorsFixture fx;
  auto* c = fx.Make<TComboBox>();
  c->AddItem(QStringLiteral("brak"));
  c->AddItem(QStringLiteral("pierwszy"));
  c->AddItem(QStringLiteral("drugi"));
  // The text of a choice list is the index of the row: "1" selects "pierwszy", the second item.
  c->SetText(QStringLiteral("1"));
  EXPECT_EQ(c->currentIndex(), 1);
  EXPECT_EQ(c->Caption()->text(), QStringLiteral("pierwszy  "));
  // A delta of -120 is one notch downwards, which would move an ordinary QComboBox from index 1 to
  // 2.
  QWheelEvent wheel(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(c, &wheel);
  EXPECT_EQ(c->currentIndex(), 1);
  // Qt's own popup must stay closed even when asked for directly; a mouse click opens the separate
  // list instead.
  c->showPopup();
  EXPECT_FALSE(c->view()->isVisible());
  QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
  ASSERT_TRUE(c->ComboBoxList());
  EXPECT_TRUE(c->ComboBoxList()->isVisible());
  EXPECT_FALSE(c->view()->isVisible());
  // Must hold before the row at index 2 is taken below, so a shorter list ends the test here.
  ASSERT_EQ(c->ComboBoxList()->Items().size(), 3u);
  EXPECT_EQ(c->ComboBoxList()->ItemIndex(), 1);
  // A row click picks the row, writes it and closes the list.
  c->ComboBoxList()->RowClicked(c->ComboBoxList()->Items()[2]);
  EXPECT_EQ(c->currentIndex(), 2);
  EXPECT_FALSE(c->ComboBoxList()->isVisible());
  // Reading the text gives the index of the picked row, not its caption "drugi".
  EXPECT_EQ(c->GetText(), QStringLiteral("2"));
}

TEST(ZeznawikMemo, EnterPostsAndAFocusedMemoKeepsItsText) {
  TEditorsFixture fx;
  auto* m = fx.Make<TMemo>();
  m->SetZeznawikField(fx.Item->Text);
  fx.Focus(m);
  QTest::keyClicks(m, QStringLiteral("uwagi"));
  QTest::keyClick(m, Qt::Key_Return);
  // Only the beginning is compared, so a line break left by Enter would not matter.
  EXPECT_TRUE(fx.Model->Text->Value.toString().startsWith(QStringLiteral("uwagi")));
  // The memo still has the focus after Enter, so text coming from the field is ignored and the
  // modified mark stays.
  m->SetText(QStringLiteral("z pola"));
  EXPECT_TRUE(m->toPlainText().startsWith(QStringLiteral("uwagi")));
  EXPECT_TRUE(m->IsModified());
}

// --- the main window's sum and note buttons ------------------------------------------------------------

// Each editor bound to a field of its kind, with that field's model answer.
struct TBoundEditor {
  const char* Name;
  std::function<QWidget*(TEditorsFixture&)> Make;
  std::function<TFakeField*(TEditorsFixture&)> Node;
};

// The static list holds functions only, no widgets. Each takes the fixture it works in, so one
// list serves a new fixture for every row; Node must name the answer behind the field that Make
// binds.
const std::vector<TBoundEditor>& BoundEditors() {
  static const std::vector<TBoundEditor> editors = {
      {"edit",
       [](TEditorsFixture& fx) -> QWidget* {
         auto* e = fx.Make<TEdit>();
         e->SetZeznawikField(fx.Item->Text);
         return e;
       },
       [](TEditorsFixture& fx) -> TFakeField* { return fx.Model->Text.get(); }},
      {"memo",
       [](TEditorsFixture& fx) -> QWidget* {
         auto* m = fx.Make<TMemo>();
         m->SetZeznawikField(fx.Item->Text);
         return m;
       },
       [](TEditorsFixture& fx) -> TFakeField* { return fx.Model->Text.get(); }},
      {"check box",
       [](TEditorsFixture& fx) -> QWidget* {
         auto* c = fx.Make<TCheckBox>();
         c->SetZeznawikField(fx.Item->Znacznik);
         return c;
       },
       [](TEditorsFixture& fx) -> TFakeField* { return fx.Model->Znacznik.get(); }},
      {"choice list",
       [](TEditorsFixture& fx) -> QWidget* {
         auto* c = fx.Make<TComboBox>();
         c->SetZeznawikField(fx.Item->Liczba);
         return c;
       },
       [](TEditorsFixture& fx) -> TFakeField* { return fx.Model->Liczba.get(); }},
  };
  return editors;
}

TEST(ZeznawikEditorActions, TheNoteButtonOpensTheNoteOfTheEditorThatLastHadFocus) {
  for (const TBoundEditor& ed : BoundEditors()) {
    SCOPED_TRACE(ed.Name);
    TEditorsFixture fx;
    ed.Node(fx)->NoteText = QStringLiteral("stara");
    QWidget* w = ed.Make(fx);
    fx.Focus(w);
    // The controller remembers this editor, and the later move to a plain line edit does not
    // replace it; the note button depends on that.
    ASSERT_EQ(fx.H.Z->LastFocusedControl, w);
    TTooltipScript script;
    // The answer is queued before the window is asked for. It plays the user: it changes the text
    // and accepts by returning true.
    script.Then([](TTooltipRequest& r) {
      r.Text = QStringLiteral("nowa");
      return true;
    });
    // The main window's button takes the focus before its click.
    fx.Unfocus();
    fx.H.Z->OpenNoteOnFocusedControl();
    EXPECT_TRUE(script.Requests().isEmpty());  // not inside the click
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.Requests().size() == 1; }, 2000));
    EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::Note);
    // The recorded request keeps the text the window opened with, while the answer's new text goes
    // to the model.
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("stara"));
    EXPECT_EQ(ed.Node(fx)->NoteText, QStringLiteral("nowa"));
    // Only an edit offers a sum window.
    EXPECT_EQ(dynamic_cast<uZeznawik::IZeznawikControlActions*>(w)->SumatorAvailable(), dynamic_cast<TEdit*>(w) != nullptr);
  }
}

TEST(ZeznawikEditorActions, TheSumButtonOpensTheSumOnlyWhileTheEditOffersIt) {
  struct TRow {
    bool IsResult;
    bool Opens;
  };
  for (const TRow row : {TRow{false, true}, TRow{true, false}}) {
    SCOPED_TRACE(row.IsResult);
    TEditorsFixture fx;
    fx.Model->Kwota->IsResult = row.IsResult;  // an empty result has no sum button
    auto* e = fx.Make<TEdit>();
    e->SetZeznawikField(fx.Item->Kwota);
    fx.Focus(e);
    TTooltipScript script;
    script.Then([](TTooltipRequest& r) {
      r.Text = QStringLiteral("10+5");
      return true;
    });
    fx.H.Z->OpenSumatorOnFocusedControl();
    EXPECT_TRUE(script.Requests().isEmpty());  // not inside the click
    // The window opens from the binder's timer: without a sum button none runs.
    ASSERT_EQ(e->ZeznawikControl()->ActionTimer()->isActive(), row.Opens);
    // The timer state already tells whether a window can come, so the refused row needs one pass
    // over pending events and no waiting.
    if (!row.Opens) {
      QCoreApplication::processEvents();
      EXPECT_TRUE(script.Requests().isEmpty());
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script.Requests().isEmpty(); }, 2000));
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::Sumator);
    // The accepted text is stored as the sum of the answer itself.
    EXPECT_EQ(fx.Model->Kwota->Sum, QStringLiteral("10+5"));
  }
}

TEST(ZeznawikEditorActions, AnEditorFreedBeforeItsWindowOpensOpensNothing) {
  TEditorsFixture fx;
  fx.Model->Text->NoteText = QStringLiteral("stara");
  auto* e = fx.Make<TEdit>();
  e->SetZeznawikField(fx.Item->Text);
  fx.Focus(e);
  TTooltipScript script;
  fx.H.Z->OpenNoteOnFocusedControl();
  // The request is pending at this point; deleting the editor must cancel it, since the window
  // would otherwise open for a widget that no longer exists.
  delete e;
  // Runs the event loop for 30 ms, giving a timer left behind the chance to fire and be noticed.
  QTest::qWait(30);
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_EQ(script.Unanswered(), 0);
}

}  // namespace uZeznawikEditors_test
