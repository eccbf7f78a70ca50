/*
 * Shows one form page at a time with shaded or labelled rectangles, links to legal texts and
 * ordinary boxes, and checks them through widget state, grabbed pixels and sent mouse events. The
 * fixture keeps one settlement with five documents; a test picks a document and a list of boxes,
 * and Show stores the layout in the shared services, builds a view and returns its first page. The
 * page's controls are then read by index in the order of the boxes. Clicks on links end in a
 * service that records title and text instead of displaying them.
 */
#include "formview/uFormulRectangle.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulControl.h"
#include "formview/uWidokStronFormularzy.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace uFormulRectangle_test {

using namespace formview_test;
using namespace dokumenty;

namespace {

class TLegalTextServices : public TFixtureServices {
 public:
  std::vector<std::pair<QString, QString>> Shown;  // title, text
  void ShowLegalText(const QString& title, const QString& text) override { Shown.emplace_back(title, text); }
};

enum class TKind { PIT37, PITO, PIT11, PIT40A11A, PIT8C };

// A settlement holding one document of every kind the page areas tell
// apart, each served with one page of the layout the test gives.
class PageAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFormViewServices(services);
    services->FormulSettings.FormulThreadRender = false;
    r = Pit37Settlement();
    services->Settlement = r.get();
    auto* pit37 = dynamic_cast<TPIT37*>(r->PIT37Collection()->GetFormul(0));
    ASSERT_TRUE(pit37);
    pit37->PITOCollection->AddExternal(kogo_podatnika);
    r->PIT11Collection()->AddExternal(kogo_podatnika);
    r->PIT40A11ACollection()->AddExternal(kogo_podatnika);
    r->PIT8CACollection()->AddExternal(kogo_podatnika);
    docs[TKind::PIT37] = pit37;
    docs[TKind::PITO] = pit37->PITOCollection->GetFormul(0);
    docs[TKind::PIT11] = r->PIT11Collection()->GetFormul(0);
    docs[TKind::PIT40A11A] = r->PIT40A11ACollection()->GetFormul(0);
    docs[TKind::PIT8C] = r->PIT8CACollection()->GetFormul(0);
  }
  void TearDown() override {
    // The view goes while its services are still installed; they are taken away next, and the
    // cache is cleared so that no symbol reaches the next test.
    view.reset();
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }

  // The page of `kind` with `boxes`, in a view whose pages are 1500 wide
  // (scale 1).
  TStronaFormularza* Show(TKind kind, const std::vector<TBox>& boxes) {
    // Each call replaces the view, so pages and controls from an earlier call are gone afterwards.
    // Legal texts have to be set before the call, because a link without its text gets no control.
    TPITFormul* f = docs.at(kind);
    services->Templates[f->FormulName().Symbol] = DrawFixturePdf(1);
    services->Layouts[f->FormulName().Symbol] = Layout(boxes);
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(f);
    view->show();
    view->RefreshAllComponents(false);
    return view->Formularze()[0]->StronyFormularza()[0];
  }
  static TBox Rect(const QString& symbol, float x, float y, float w, float h) {
    TBox b{0, symbol, x, y, w, h};
    b.Extra = QStringLiteral(",Rectangle=-1");
    return b;
  }
  // The id becomes Link, the key under which the legal text is found, and the group becomes
  // LinkID, shared by the links that light up together.
  static TBox Link(const QString& id, const QString& group, float x, float y = 250, float w = 250) {
    TBox b{0, QString(), x, y, w, 30};
    b.Extra = QStringLiteral(",Rectangle=0,ShowInPrintMode=-1,Link=%1,LinkID=%2").arg(id, group);
    return b;
  }

  std::shared_ptr<TLegalTextServices> services = std::make_shared<TLegalTextServices>();
  std::unique_ptr<TRozliczenie> r;
  std::map<TKind, TPITFormul*> docs;
  std::unique_ptr<TWidokStronFormularzy> view;
};

// --- rectangles -------------------------------------------------------------------------------

struct TRectangleCase {
  const char* Name;
  TKind Kind;
  const char* Symbol;
  const char* Label;  // "" for none
  quint32 Fill;
  float Opacity;
  int LabelTop;       // layout units
  float LabelFont;    // layout units
};

class RectangleLookTest : public PageAreaTest, public ::testing::WithParamInterface<TRectangleCase> {};

TEST_P(RectangleLookTest, TheFormAndSymbolChooseFillAndLabelAndTheLabelFollowsTheScale) {
  const TRectangleCase& c = GetParam();
  TStronaFormularza* page = Show(c.Kind, {Rect(QString::fromLatin1(c.Symbol), 100, 300, 700, 44)});
  ASSERT_EQ(page->ControlList().size(), 1u);
  TFormulControl* control = page->ControlList()[0];
  auto* rect = dynamic_cast<TFormulRectangle*>(control->ControlInterface());
  ASSERT_TRUE(rect);
  EXPECT_FALSE(control->IsFormulField());
  EXPECT_FALSE(control->DataTransferItem());
  EXPECT_TRUE(rect->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(rect->parentWidget(), page);
  EXPECT_TRUE(rect->isVisibleTo(page));
  EXPECT_EQ(rect->FillColor(), c.Fill);
  EXPECT_FLOAT_EQ(rect->FillOpacity(), c.Opacity);
  EXPECT_EQ(rect->geometry(), QRect(100, 300, 700, 44));
  if (std::string(c.Label).empty()) {
    EXPECT_EQ(rect->PIT11Label(), nullptr);
    // Painted over the page at its opacity.
    rect->hide();
    // With the rectangle hidden the grab shows the page alone, and with it shown the mix of both;
    // (350, 22) is the middle of the 700 by 44 area. Grey 211 at opacity 0.5 over white 255 should
    // give 211 * 0.5 + 255 * 0.5 = 233.
    const QColor under = page->grab(rect->geometry()).toImage().pixelColor(350, 22);
    rect->show();
    const QColor painted = page->grab(rect->geometry()).toImage().pixelColor(350, 22);
    const QColor fill = QColor::fromRgba(c.Fill);
    const auto blend = [&](int v, int u) { return int(std::lround(v * c.Opacity + u * (1 - c.Opacity))); };
    EXPECT_NEAR(painted.red(), blend(fill.red(), under.red()), 2);
    EXPECT_NEAR(painted.green(), blend(fill.green(), under.green()), 2);
    EXPECT_NEAR(painted.blue(), blend(fill.blue(), under.blue()), 2);
    return;
  }
  ASSERT_TRUE(rect->PIT11Label());
  QLabel* label = rect->PIT11Label();
  EXPECT_EQ(label->text(), QString::fromUtf8(c.Label));
  EXPECT_TRUE(label->font().bold());
  EXPECT_FLOAT_EQ(rect->LabelFontSize(), c.LabelFont);
  // 5 units are kept free on the left, so 695 of 700 remain, and the top offset is taken from the
  // height: 44 - 1 = 43, or 44 - 3 = 41.
  EXPECT_EQ(label->geometry(), QRect(5, c.LabelTop, 695, 44 - c.LabelTop));
  EXPECT_TRUE(label->alignment() & Qt::AlignVCenter);

  // 16 pixels of the width do not go to the page: 766 - 16 = 750, half of 1500. The area 100, 300,
  // 700, 44 then lies at 50, 150, 350, 22, and a label font of 41 should come near 20.5 pixels.
  view->resize(1516 - 750, 900);  // scale 0.5
  EXPECT_EQ(rect->geometry(), QRect(50, 150, 350, 22));
  EXPECT_FLOAT_EQ(rect->GetWidth(), 350);
  EXPECT_FLOAT_EQ(rect->GetHeight(), 22);
  EXPECT_FLOAT_EQ(rect->GetControlScale(), 0.5f);
  EXPECT_NEAR(QFontInfo(label->font()).pixelSize(), c.LabelFont * 0.5, 1.0);
  EXPECT_EQ(label->geometry().left(), 3);  // round(5 * 0.5)
}

// The form and the symbol decide together: -1 is a label on PITO, pale grey on PIT-11 and a
// half-transparent shade on PIT-37, and -2 is a label on three forms but a shade on PITO. The two
// zeros that end the unlabelled cases are not read, as the test returns before the label checks.
INSTANTIATE_TEST_SUITE_P(
    Forms, RectangleLookTest,
    ::testing::Values(
        TRectangleCase{"SpouseNotFilledOnPITO", TKind::PITO, "-1", "Nie wypełniam danych małżonka", 0xFFFFFFFF, 1, 1, 41},
        TRectangleCase{"PayerOnPIT11", TKind::PIT11, "-2", "7-9. Opis płatnika", 0xFFFFFFFF, 1, 1, 41},
        TRectangleCase{"PayerOnPIT40A11A", TKind::PIT40A11A, "-2", "7-9. Opis płatnika", 0xFFFFFFFF, 1, 3, 34},
        TRectangleCase{"FilerOnPIT8C", TKind::PIT8C, "-2", "7-9. Opis składającego", 0xFFFFFFFF, 1, 1, 41},
        TRectangleCase{"PIT11MinusOneIsPaleGrey", TKind::PIT11, "-1", "", 0xFFF0F0F0, 1, 0, 0},
        TRectangleCase{"MinusTwoOnPITOIsShaded", TKind::PITO, "-2", "", 0xFFD3D3D3, 0.5f, 0, 0},
        TRectangleCase{"MinusOneOnPIT37IsShaded", TKind::PIT37, "-1", "", 0xFFD3D3D3, 0.5f, 0, 0},
        TRectangleCase{"AnyOtherSymbolIsShaded", TKind::PIT8C, "12", "", 0xFFD3D3D3, 0.5f, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// On PITO the label starts 1 unit down, so a height of 3 leaves 2 units for it. The label object
// still exists; it is hidden and its font size reads 0.
TEST_F(PageAreaTest, ALabelledRectangleTooLowForItsFontHidesItsLabel) {
  TStronaFormularza* page = Show(TKind::PITO, {Rect(QStringLiteral("-1"), 100, 300, 700, 3)});
  auto* rect = dynamic_cast<TFormulRectangle*>(page->ControlList()[0]->ControlInterface());
  ASSERT_TRUE(rect && rect->PIT11Label());
  EXPECT_FALSE(rect->PIT11Label()->isVisibleTo(rect));
  EXPECT_FLOAT_EQ(rect->LabelFontSize(), 0);
}

TEST_F(PageAreaTest, AnAreaIsAnEditorThatEditsNothingAndGoesWithItsFieldControl) {
  services->LegalTexts = {{"A", "a"}};
  TStronaFormularza* page = Show(TKind::PIT37, {Rect(QStringLiteral("-1"), 100, 300, 700, 44),
                                                Link(QStringLiteral("A"), QStringLiteral("G"), 100)});
  ASSERT_EQ(page->ControlList().size(), 2u);
  for (TFormulControl* c : page->ControlList()) {
    IControlInterface* area = c->ControlInterface();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetFormulControl(), c);
    area->SetText(QStringLiteral("x"));
    EXPECT_EQ(area->GetText(), QString());
    area->SetChecked(true);
    EXPECT_FALSE(area->GetChecked());
    EXPECT_FALSE(area->GetReadOnly());
    EXPECT_EQ(area->GetItems(), nullptr);
    EXPECT_FALSE(area->GetIsFocused());
    c->PostValue();  // nothing bound: nothing happens
  }
  EXPECT_TRUE(services->Events.empty());
  // QPointer turns null when its widget is destroyed. Deleting the field control therefore has to
  // delete the editor and also take the control out of the page's list, which moves later controls
  // down by one.
  QPointer<QWidget> shade = page->ControlList()[0]->ControlInterface()->GetControl();
  delete page->ControlList()[0];
  EXPECT_TRUE(shade.isNull());
  EXPECT_EQ(page->ControlList().size(), 1u);
}

// --- links ----------------------------------------------------------------------------------------

TEST_F(PageAreaTest, HoveringALinkHighlightsTheLinksOfItsGroupOnly) {
  services->LegalTexts = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
  TStronaFormularza* page = Show(TKind::PIT37, {Link("A", "G1", 100), Link("B", "G1", 400), Link("C", "G2", 700)});
  ASSERT_EQ(page->ControlList().size(), 3u);
  auto link = [&](int i) { return dynamic_cast<TFormulLink*>(page->ControlList()[i]->ControlInterface()); };
  ASSERT_TRUE(link(0) && link(1) && link(2));
  // Left out of the pages drawn for print, shown with every field.
  EXPECT_FALSE(page->ControlList()[0]->CIFShowInPrintMode());
  EXPECT_FALSE(link(0)->isVisibleTo(page));
  // The layout asks for ShowInPrintMode=-1, yet the link reads it as off and starts hidden; this
  // setting together with the refresh brings it into view.
  services->FormulSettings.ShowPrintField = true;
  view->RefreshAllComponents(false);
  ASSERT_TRUE(link(0)->isVisibleTo(page));
  EXPECT_EQ(link(0)->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(link(0)->LineColor(), TFormulLink::kDefaultColor);
  EXPECT_TRUE(link(0)->LineDotted());

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(link(0), &enter);
  for (int i : {0, 1}) {
    EXPECT_TRUE(link(i)->Hovered()) << i;
    EXPECT_EQ(link(i)->LineColor(), TFormulLink::kHoverColor) << i;
    EXPECT_FALSE(link(i)->LineDotted()) << i;
  }
  EXPECT_FALSE(link(2)->Hovered());
  // The box is 30 high, so a background of 28 leaves the bottom two rows free; the line is looked
  // for in row 29.
  EXPECT_EQ(link(0)->Background()->geometry(), QRect(0, 0, 250, 28));
  // The hovered line is solid blue under a pale blue background; the other
  // group's line stays dotted grey with gaps, and no background.
  const QImage plain = page->grab(link(2)->geometry()).toImage();
  const QColor under = plain.pixelColor(125, 10);  // the page itself
  // A dotted line shows both its own grey and the bare page in row 29; a solid one would leave no
  // gaps and a missing one no grey.
  int grey = 0, gaps = 0;
  for (int x = 0; x < 250; ++x) {
    grey += plain.pixel(x, 29) == TFormulLink::kDefaultColor;
    gaps += plain.pixel(x, 29) == under.rgba();
  }
  EXPECT_GT(grey, 50);
  EXPECT_GT(gaps, 50);
  const QImage hovered = page->grab(link(1)->geometry()).toImage();
  for (int x = 0; x < 250; x += 7) EXPECT_EQ(hovered.pixel(x, 29), TFormulLink::kHoverColor) << x;
  // The background is blue at 0.2 over the page at 0.8: a channel of 0 over white 255 gives 204.
  const QColor tint = hovered.pixelColor(125, 10), blue = QColor::fromRgba(TFormulLink::kHoverColor);
  EXPECT_NEAR(tint.red(), 0.2 * blue.red() + 0.8 * under.red(), 3);
  EXPECT_NEAR(tint.blue(), 0.2 * blue.blue() + 0.8 * under.blue(), 3);

  QEvent leave(QEvent::Leave);
  // Sent to link 1 though the pointer entered link 0, so leaving through one member clears the
  // whole group.
  QCoreApplication::sendEvent(link(1), &leave);
  for (int i : {0, 1, 2}) EXPECT_FALSE(link(i)->Hovered()) << i;
}

TEST_F(PageAreaTest, AClickShowsTheLegalTextTitledWithTheFormOrPIT11) {
  services->LegalTexts = {{"A", "Art. 27 ustawy"}};
  for (TKind kind : {TKind::PIT37, TKind::PIT11}) {
    services->Shown.clear();
    TStronaFormularza* page = Show(kind, {Link("A", "G1", 100)});
    auto* link = dynamic_cast<TFormulLink*>(page->ControlList()[0]->ControlInterface());
    ASSERT_TRUE(link);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(services->Shown.size(), 1u);
    const QString title = kind == TKind::PIT11 ? QStringLiteral("PIT-11") : docs[kind]->FormulName().Name;
    EXPECT_EQ(services->Shown[0], std::make_pair(title, QStringLiteral("Art. 27 ustawy")));
    EXPECT_TRUE(page->ControlList()[0]->MouseLeftClick());
  }
  // Shows that the PIT-11 title is a fixed text and not the form's own name; if the two were
  // equal, the loop above could not tell them apart.
  EXPECT_NE(docs[TKind::PIT11]->FormulName().Name, QStringLiteral("PIT-11"));
}

TEST_F(PageAreaTest, APressDragScrollsThePageAndOnlyASmallMoveCountsAsALeftClick) {
  services->LegalTexts = {{"A", "a"}};
  TStronaFormularza* page = Show(TKind::PIT37, {Link("A", "G1", 100)});
  TFormulControl* control = page->ControlList()[0];
  auto* link = dynamic_cast<TFormulLink*>(control->ControlInterface());
  ASSERT_TRUE(link);
  // Each release is measured from the press at (20, 10), axis by axis. 5 across or 6 down is a
  // drag, while 4 on both axes is still a click although the straight distance, about 5.7, is
  // longer than the 5 of the first case.
  struct {
    QPoint To;
    bool Click;
  } cases[] = {{QPoint(25, 10), false}, {QPoint(20, 16), false}, {QPoint(24, 14), true}};
  for (const auto& c : cases) {
    // Set to the opposite of the expected end value, so a flag left untouched cannot pass; in the
    // drag cases the press has to clear it.
    control->SetMouseLeftClick(!c.Click);
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(view->MoveScrollBarTimer().isActive());
    EXPECT_FALSE(control->MouseLeftClick());
    QTest::mouseRelease(link, Qt::LeftButton, {}, c.To);
    EXPECT_FALSE(view->MoveScrollBarTimer().isActive());
    EXPECT_EQ(control->MouseLeftClick(), c.Click) << c.To.x() << "," << c.To.y();
  }
}

// --- the mouse-over delay of a box -----------------------------------------------------------------

TEST_F(PageAreaTest, EnteringAndLeavingABoxLeavesOnlyTheHideStepPendingAndFreeingTheBoxStopsIt) {
  TIntf<IDataTransferItem> text = FirstItemOfType(docs[TKind::PIT37]->DataTransferForm().get(), dtt_Text);
  ASSERT_TRUE(text);
  TStronaFormularza* page = Show(TKind::PIT37, {TBox{0, text->GetSymbol()}, Link("A", "G1", 100)});
  ASSERT_EQ(page->ControlList().size(), 1u);  // no legal text: no link
  TFormulControl* box = page->ControlList()[0];
  QWidget* edit = box->ControlInterface()->GetControl();
  int shown = 0;
  box->MouseOverDelay()->OnShow = [&] { ++shown; };
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(edit, &enter);
  EXPECT_TRUE(box->MouseInControl());
  EXPECT_TRUE(box->MouseOverDelay()->PendingShow());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(edit, &leave);
  EXPECT_FALSE(box->MouseInControl());
  EXPECT_TRUE(box->MouseOverDelay()->Pending());
  EXPECT_FALSE(box->MouseOverDelay()->PendingShow());
  // Runs the pending step at once instead of waiting for the timer. Leaving has replaced the show
  // step by the hide step, so the show counter stays 0.
  box->MouseOverDelay()->Fire();
  EXPECT_EQ(shown, 0);

  // A box freed while its step is pending takes the step with it.
  QCoreApplication::sendEvent(edit, &enter);
  // At 1 ms a timer that outlived the box would fire well within the 10 ms wait and run the show
  // step.
  box->MouseOverDelay()->Timer()->setInterval(1);
  box->MouseOverDelay()->Enter();
  view.reset();
  QTest::qWait(10);
  EXPECT_EQ(shown, 0);
}

TEST_F(PageAreaTest, AFocusedBoxIgnoresThePointer) {
  TIntf<IDataTransferItem> text = FirstItemOfType(docs[TKind::PIT37]->DataTransferForm().get(), dtt_Text);
  TStronaFormularza* page = Show(TKind::PIT37, {TBox{0, text->GetSymbol()}});
  TFormulControl* box = page->ControlList()[0];
  QWidget* edit = box->ControlInterface()->GetControl();
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(edit, &enter);
  // The pointer is still tracked while the box has the focus; what is left out is the delayed
  // step.
  EXPECT_TRUE(box->MouseInControl());
  EXPECT_FALSE(box->MouseOverDelay()->Pending());
}

}  // namespace

}  // namespace uFormulRectangle_test
