/*
 * Drives real form views over fixture settlements and checks how pages are sized, placed,
 * rendered, filled with controls and emptied again. A test serves a template and a layout under a
 * form's symbol, adds the form to a view, then reads the resulting pages. Rendering usually runs
 * on the view's own thread, so tests wait on its count of handed over passes; with
 * FormulThreadRender off the images are there when the call returns. Two fixtures carry the tests:
 * one for views in general, and one whose services record requests for the title frame of a
 * PIT-40A/11A.
 */
#include "formview/uWidokStronFormularzy.h"

#include "document/UPIT11A40A_W1State.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uRenderThread.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace uWidokStronFormularzy_test {

using namespace formview_test;

namespace {

// A settlement with a PIT-37 and its PIT/O, each with its own fixture
// template of the given page counts, shown in views of the test.
class PagesViewTest : public ::testing::Test {
 protected:
  // The one-page template is only a default. A test that needs more pages or boxes calls Serve
  // again before it adds the form.
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    Serve(pit37, 1);
  }
  // Views were given the address of sleeper and forms owned by r, so they are destroyed while both
  // still exist.
  void TearDown() override { views.clear(); }

  // Entries are keyed by the form's symbol, so a second call for the same form replaces the
  // template and layout of the first.
  void Serve(TPITFormul* f, int pages, const std::vector<TBox>& boxes = {}) {
    services->Templates[f->FormulName().Symbol] = DrawFixturePdf(pages);
    services->Layouts[f->FormulName().Symbol] = Layout(boxes);
  }
  // The annex is added on the first call and remembered, so Serve(Annex(), 5) and a later
  // AddFormul(Annex()) mean the same form. It needs the PIT-37 to have at least one sub-form
  // collection, since front() of an empty list is undefined.
  TPITFormul* Annex() {
    if (!pito) {
      TFormulCollection* c = pit37->SubFormulCollectionList().front();
      pito = c->AddFormul(kogo_podatnika);
    }
    return pito;
  }
  // The fixture owns the view. The returned pointer stays good when more views are added, because
  // the vector holds unique_ptrs, and dangles once its entry is erased or the list is cleared.
  TWidokStronFormularzy* NewView(int w = 700, int h = 500) {
    views.push_back(std::make_unique<TWidokStronFormularzy>(nullptr, wsrmPDF, &sleeper));
    TWidokStronFormularzy* v = views.back().get();
    v->resize(w, h);
    v->show();
    return v;
  }
  // Both indexes count from zero and are not checked: the form must have been added and must have
  // that page.
  static TStronaFormularza* Page(TWidokStronFormularzy* v, int doc, int page) {
    return v->Formularze()[doc]->StronyFormularza()[page];
  }
  // Waits until the view's thread has handed over `passes` passes.
  static void WaitForPasses(TWidokStronFormularzy* v, int passes) {
    // Gives up silently after 1000 waits of 5 ms, about five seconds, and leaves it to the
    // caller's next check to fail. The count runs from the thread's start, so successive waits in
    // a test ask for 1, 2, 3. qWait keeps events running meanwhile, which a plain sleep would not.
    for (int i = 0; i < 1000 && v->RenderThread()->HandOverCount() < passes; ++i) QTest::qWait(5);
  }

  TServicesScope services;
  TFakeSleeper sleeper;
  // Owns the settlement; pit37 and the settlement pointer in the services are borrowed from it.
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  // Null until a test first calls Annex().
  TPITFormul* pito = nullptr;
  std::vector<std::unique_ptr<TWidokStronFormularzy>> views;
};

// A page mode and the width one page should get in a view 700 wide.
struct WidthCase {
  TWidokStronyMode mode;
  double width;
};

class PagesViewWidthTest : public PagesViewTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(PagesViewWidthTest, PagesShareTheViewsWidthLessTheScrollBarByMode) {
  TWidokStronFormularzy* v = NewView(700);
  v->AddFormul(pit37);
  v->SetWidokStronyMode(GetParam().mode);
  v->RefreshAllComponents(false);
  TStronaFormularza* p = Page(v, 0, 0);
  EXPECT_NEAR(p->PageWidth(), GetParam().width, 1e-9);
  // The height follows from the width by the proportions of the template's page, so a page is not
  // distorted.
  EXPECT_NEAR(p->PageHeight(), p->PageWidth() * p->PDFHeight() / p->PDFWidth(), 1e-6);
}

// The scroll bar takes 16 of the 700, which leaves 684 to share: two a row give 342, five give
// 136.8. Line mode divides by the page count of the longest document, here a single page, hence
// the full 684.
INSTANTIATE_TEST_SUITE_P(Modes, PagesViewWidthTest,
                         ::testing::Values(WidthCase{wsm1Page, 684}, WidthCase{wsm2Page, 342}, WidthCase{wsm3Page, 228},
                                           WidthCase{wsm4Page, 171}, WidthCase{wsm5Page, 136.8},
                                           WidthCase{wsm6Page, 114}, WidthCase{wsmLine, 684}));

TEST_F(PagesViewTest, ZoomAddsTenPercentAndAModeChangeResetsIt) {
  TWidokStronFormularzy* v = NewView(700);
  v->AddFormul(pit37);
  v->SetWidokStronyMode(wsm2Page);
  v->ZoomIn();
  // Half of 684 is 342, and one step of ten percent makes it 376.2.
  EXPECT_NEAR(Page(v, 0, 0)->PageWidth(), 376.2, 1e-4);
  v->SetWidokStronyMode(wsm1Page);
  EXPECT_EQ(v->Zoom(), 0);
  EXPECT_NEAR(Page(v, 0, 0)->PageWidth(), 684, 1e-9);
}

// Steps add up instead of multiplying: 30 steps down without a bound would end at 1 - 3.0 = -2
// times the width. The lower bound stops at 0.2, and from there 48 of the 80 steps up reach the
// upper bound of 5.
TEST_F(PagesViewTest, ZoomStaysWithinItsBoundsSoPagesNeverLoseTheirWidth) {
  TWidokStronFormularzy* v = NewView(700);
  v->AddFormul(pit37);
  for (int i = 0; i < 30; ++i) v->ZoomOut();
  EXPECT_EQ(v->Zoom(), kMinZoom);
  EXPECT_NEAR(Page(v, 0, 0)->PageWidth(), 684 * 0.2, 1e-4);
  for (int i = 0; i < 80; ++i) v->ZoomIn();
  EXPECT_EQ(v->Zoom(), kMaxZoom);
  EXPECT_NEAR(Page(v, 0, 0)->PageWidth(), 684 * 5, 1e-3);
}

TEST_F(PagesViewTest, LineModeSizesByTheLongestDocumentAndRowsHoldEachDocumentsOwnPages) {
  Serve(pit37, 3);
  Serve(Annex(), 5);
  TWidokStronFormularzy* v = NewView(700);
  v->AddFormul(pit37);
  v->AddFormul(Annex());
  v->SetWidokStronyMode(wsmLine);
  // The five-page document decides for both: 684 / 5 = 136.8. The three pages then fill 410.4,
  // which leaves a margin of 136.8 on each side, and the third page starts at 410.4.
  const double w = 684.0 / 5;
  for (int doc = 0; doc < 2; ++doc)
    for (TStronaFormularza* p : v->Formularze()[doc]->StronyFormularza()) EXPECT_NEAR(p->PageWidth(), w, 1e-9);
  // Three pages centred in one row, five filling the other; both at the top.
  EXPECT_NEAR(Page(v, 0, 0)->PageX(), (684 - 3 * w) / 2, 1e-9);
  EXPECT_NEAR(Page(v, 0, 2)->PageX(), (684 - 3 * w) / 2 + 2 * w, 1e-9);
  EXPECT_NEAR(Page(v, 1, 0)->PageX(), 0, 1e-9);
  // PageY counts within the page's own document: the second document also begins at 0, though it
  // is a row of its own.
  EXPECT_EQ(Page(v, 0, 2)->PageY(), 0);
  EXPECT_EQ(Page(v, 1, 4)->PageY(), 0);
}

TEST_F(PagesViewTest, RowsStackAndARowWiderThanTheViewStartsLeftOfZero) {
  Serve(pit37, 3);
  TWidokStronFormularzy* v = NewView(700);
  v->AddFormul(pit37);
  v->SetWidokStronyMode(wsm2Page);
  // With two pages a row the third page opens the second row, one page height down. It starts at
  // the left edge: a short last row is not centred here, unlike in line mode.
  EXPECT_EQ(Page(v, 0, 2)->PageY(), Page(v, 0, 0)->PageHeight());
  EXPECT_EQ(Page(v, 0, 2)->PageX(), 0);
  v->SetWidokStronyMode(wsm1Page);
  for (int i = 0; i < 5; ++i) v->ZoomIn();
  // Five steps make 150 percent, a page 1026 wide in 684, so centring puts its left edge at -171.
  EXPECT_NEAR(Page(v, 0, 0)->PageX(), (684 - 684 * 1.5) / 2, 1e-6);
  EXPECT_LT(Page(v, 0, 0)->PageX(), 0);
}

TEST_F(PagesViewTest, RenderRequestsDuringTheDelayCollapseIntoOnePass) {
  TWidokStronFormularzy* v = NewView();
  v->AddFormul(pit37);
  // Taken here, on the test's thread, so that the callback below can ask for a render without
  // touching the view.
  const TRenderSnapshot snapshot = v->TakeRenderSnapshot();
  TRenderThread* t = v->RenderThread();
  // Two more requests arrive while the thread waits out the delay.
  sleeper.During = [t, snapshot](int waits) {
    // Only the first two waits bring a new request; the third passes undisturbed and lets the pass
    // begin.
    if (waits <= 2) t->Render(200, snapshot);
  };
  t->Render(200, snapshot);
  WaitForPasses(v, 1);
  // Leaves time for a surplus second pass to show up in the count.
  QTest::qWait(20);
  EXPECT_EQ(t->PassCount(), 1);
  // Each request that arrives during a wait starts the delay over: one wait for the first request
  // and one for each of the two later ones.
  EXPECT_EQ(sleeper.SleepsSoFar(), (std::vector<int>{200, 200, 200}));
  EXPECT_FALSE(Page(v, 0, 0)->Bitmap().isNull());
}

TEST_F(PagesViewTest, FirstRenderShowsTheVisiblePagesThenASecondPassTheRest) {
  Serve(pit37, 4);
  TWidokStronFormularzy* v = NewView(700, 400);
  v->AddFormul(pit37);
  // The view is inactive while the mode changes, so its first render already meets the layout of
  // two pages a row.
  v->SetActive(false);
  v->SetWidokStronyMode(wsm2Page);  // two pages a row: one row of the two visible
  v->SetActive(true);
  WaitForPasses(v, 2);
  TRenderThread* t = v->RenderThread();
  ASSERT_EQ(t->PassCount(), 2);
  // Four pages in two passes: the last one drew the two that were out of sight.
  EXPECT_EQ(t->LastPassPages(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Page(v, 0, i)->Bitmap().isNull()) << i;
  EXPECT_FALSE(t->FirstRender());
  EXPECT_TRUE(Page(v, 0, 0)->EnabledRefreshControls());
}

TEST_F(PagesViewTest, GrowingBeyondTheLargestScaleRendersAgainShrinkingDoesNot) {
  Serve(pit37, 2);
  // At a height of 3000 both pages are in sight, so a single pass covers them.
  TWidokStronFormularzy* v = NewView(700, 3000);
  v->AddFormul(pit37);
  v->RefreshAllComponents(false);
  WaitForPasses(v, 1);
  TRenderThread* t = v->RenderThread();
  ASSERT_EQ(t->LastPassPages(), 2);
  const int width = Page(v, 0, 0)->Bitmap().width();
  // Page width goes from 684 to 884, beyond the largest scale rendered so far, so the old images
  // would be too coarse.
  v->resize(900, 3000);
  WaitForPasses(v, 2);
  EXPECT_EQ(t->LastPassPages(), 2);
  EXPECT_GT(Page(v, 0, 0)->Bitmap().width(), width);
  // A smaller page can use the larger image. The pass still runs and is counted, which is why the
  // wait for a third one ends, but it draws no page.
  v->resize(600, 3000);
  WaitForPasses(v, 3);
  EXPECT_EQ(t->PassCount(), 3);
  EXPECT_EQ(t->LastPassPages(), 0);
}

TEST_F(PagesViewTest, AFailedPassLeavesTheThreadRendering) {
  TWidokStronFormularzy* v = NewView();
  v->AddFormul(pit37);
  TRenderThread* t = v->RenderThread();
  auto real = t->PageRenderer;
  // Stands for a template that cannot be drawn. The exception is raised inside the pass, and the
  // same thread has to serve the next request.
  t->PageRenderer = [](const QByteArray&, int, int, int) -> QImage { throw std::runtime_error("uszkodzony wzór"); };
  t->Render(0);
  WaitForPasses(v, 1);
  EXPECT_TRUE(Page(v, 0, 0)->Bitmap().isNull());
  t->PageRenderer = real;
  t->Render(0);
  WaitForPasses(v, 2);
  EXPECT_FALSE(Page(v, 0, 0)->Bitmap().isNull());
}

TEST_F(PagesViewTest, HandOverSkipsPagesNoLongerInTheView) {
  TWidokStronFormularzy* a = NewView();
  TWidokStronFormularzy* b = NewView();
  a->AddFormul(pit37);
  b->AddFormul(pit37);
  a->SetActive(false);  // both views' images discarded; nothing renders meanwhile
  const TRenderSnapshot snapshot = a->TakeRenderSnapshot();
  TStronaFormularza* pageOfA = Page(a, 0, 0);
  std::vector<TRenderDocumentResult> results;
  {
    // The snapshot was taken from an inactive view, so a copy is marked active to have its page
    // rendered. RenderAll is called directly and returns the results, which lets the test choose
    // when and to whom they are handed over.
    TRenderSnapshot active = snapshot;
    active.Active = true;
    results = b->RenderThread()->RenderAll(active);
  }
  ASSERT_EQ(results.size(), 1u);
  // Handed to the other view: its pages are not this view's.
  b->RenderThread()->HandOver(results, true);
  EXPECT_TRUE(pageOfA->Bitmap().isNull());
  // The view gone: the records point at nothing.
  views.erase(views.begin());
  // View a is destroyed, so pageOfA must not be read from here on; the check turns to the page of
  // b. The first hand-over took a copy of the results, so this one can move them.
  b->RenderThread()->HandOver(std::move(results), true);
  EXPECT_TRUE(Page(b, 0, 0)->Bitmap().isNull());
}

TEST_F(PagesViewTest, ViewsOfOneFormShareItsTemplateFreedWithTheLast) {
  TWidokStronFormularzy* a = NewView();
  TWidokStronFormularzy* b = NewView();
  a->AddFormul(pit37);
  b->AddFormul(pit37);
  ASSERT_NE(FormularzPDFList(), nullptr);
  // Two views, one entry: the second AddFormul finds the loaded template and raises its count
  // instead of loading another.
  ASSERT_EQ(FormularzPDFList()->size(), 1u);
  EXPECT_EQ(FormularzPDFList()->front()->RefCount, 2);
  EXPECT_EQ(a->Formularze()[0]->FormularzPDF(), b->Formularze()[0]->FormularzPDF());
  views.erase(views.begin());
  ASSERT_NE(FormularzPDFList(), nullptr);
  EXPECT_EQ(FormularzPDFList()->front()->RefCount, 1);
  views.clear();
  // With the last user gone the list itself is freed, not just emptied, so callers must expect a
  // null pointer.
  EXPECT_EQ(FormularzPDFList(), nullptr);
}

// Deactivating a view empties its pages and those of every other view not
// shown; a view still active keeps its images (a new tab's view made
// inactive beside the shown one must not leave that one blank).
TEST_F(PagesViewTest, DeactivatingAViewEmptiesThePagesOfEveryViewNotShown) {
  TWidokStronFormularzy* a = NewView();
  TWidokStronFormularzy* b = NewView();
  TWidokStronFormularzy* c = NewView();
  for (TWidokStronFormularzy* v : {a, b, c}) {
    v->AddFormul(pit37);
    v->RefreshAllComponents(false);
    // Each view has its image before the next one starts, so a page found blank later was emptied
    // and not merely late.
    WaitForPasses(v, 1);
    ASSERT_FALSE(Page(v, 0, 0)->Bitmap().isNull());
  }
  c->SetActive(false);
  EXPECT_TRUE(Page(c, 0, 0)->Bitmap().isNull());
  EXPECT_FALSE(Page(c, 0, 0)->ControlRefreshedByThread());
  EXPECT_FALSE(Page(a, 0, 0)->Bitmap().isNull());
  // Now two views are inactive: c stays empty, b joins it, and a, still active, is untouched.
  b->SetActive(false);
  EXPECT_TRUE(Page(b, 0, 0)->Bitmap().isNull());
  EXPECT_TRUE(Page(c, 0, 0)->Bitmap().isNull());
  EXPECT_FALSE(Page(a, 0, 0)->Bitmap().isNull());
  EXPECT_TRUE(Page(a, 0, 0)->ControlRefreshedByThread());
  // With the images gone the largest rendered scale returns to 0, so whatever scale comes next
  // counts as growth and is rendered again.
  EXPECT_EQ(b->RenderThread()->MaxScale(), 0);
}

TEST_F(PagesViewTest, WithoutBackgroundsPagesAreWhiteOfTheRenderedSize) {
  services->FormulSettings.FormulThreadRender = false;
  TWidokStronFormularzy* v = NewView(700);
  v->VisibleFormulBackgroundInNoThreadMode = false;
  v->AddFormul(pit37);
  v->RefreshAllComponents(false);  // renders on this thread
  const QImage& image = Page(v, 0, 0)->Bitmap();
  ASSERT_FALSE(image.isNull());
  // The image is as wide as the page, 684 pixels, rounded to a whole number.
  EXPECT_EQ(image.width(), std::lround(Page(v, 0, 0)->PageWidth()));
  for (QPoint pt : {QPoint(1, 1), QPoint(image.width() / 2, image.height() / 2), QPoint(40, 20)})
    EXPECT_EQ(image.pixelColor(pt), QColor(Qt::white)) << pt.x() << "," << pt.y();
  v->VisibleFormulBackgroundInNoThreadMode = true;
  // The larger scale calls for a new image, this time with the background.
  v->ZoomIn();
  // The point (20, 30) of a page 595 wide is carried over to the image: at 752 pixels it becomes
  // (25, 37), where the template has ink.
  EXPECT_NE(Page(v, 0, 0)->Bitmap().pixelColor(20 * Page(v, 0, 0)->Bitmap().width() / 595, 30 * Page(v, 0, 0)->Bitmap().width() / 595), QColor(Qt::white));
}

TEST_F(PagesViewTest, LayoutLinesOfThePageBecomeControlsAndUnknownLinksAreSkipped) {
  IDataTransferForm* form = pit37->DataTransferForm().get();
  TIntf<IDataTransferItem> text = FirstItemOfType(form, dtt_Text);
  TIntf<IDataTransferItem> amount = FirstItemOfType(form, dtt_Currency);
  ASSERT_TRUE(text && amount);
  // Only ART_27 gets a text, which is what makes its link known and NIEZNANY unknown.
  services->LegalTexts[QStringLiteral("ART_27")] = QStringLiteral("Art. 27 ustawy");
  TBox known{0, text->GetSymbol()};
  known.Extra = QStringLiteral(",Link=ART_27,LinkID=1");
  TBox unknown{0, amount->GetSymbol()};
  unknown.Extra = QStringLiteral(",Link=NIEZNANY,LinkID=2");
  // The first number of a box is its page, from zero: three lines go to the first page and one to
  // the second.
  Serve(pit37, 2, {TBox{0, text->GetSymbol()}, TBox{1, amount->GetSymbol()}, known, unknown});
  TWidokStronFormularzy* v = NewView();
  v->AddFormul(pit37);
  ASSERT_EQ(Page(v, 0, 0)->ControlList().size(), 2u);  // the box and the known link
  ASSERT_EQ(Page(v, 0, 1)->ControlList().size(), 1u);
  EXPECT_EQ(Page(v, 0, 1)->ControlList()[0]->DataTransferItem().get(), amount.get());
  // The layout's first line is kept as it stands. Its 1500 is the page width at which the scale is
  // 1.
  EXPECT_EQ(Page(v, 0, 0)->CIFFirstLine(), QStringLiteral("1500,2120"));
}

TEST_F(PagesViewTest, ControlsFollowThePageScaleOnlyWhenItChangesAtThreeDecimals) {
  IDataTransferForm* form = pit37->DataTransferForm().get();
  TIntf<IDataTransferItem> text = FirstItemOfType(form, dtt_Text);
  Serve(pit37, 1, {TBox{0, text->GetSymbol(), 300, 600, 500, 40}});
  services->FormulSettings.FormulThreadRender = false;
  TWidokStronFormularzy* v = NewView(1516);  // pages 1500 wide: scale 1
  v->AddFormul(pit37);
  v->RefreshAllComponents(false);
  TStronaFormularza* p = Page(v, 0, 0);
  QWidget* edit = p->ControlList()[0]->ControlInterface()->GetControl();
  EXPECT_FLOAT_EQ(p->InternalScale(), 1.0f);
  EXPECT_EQ(edit->geometry(), QRect(300, 600, 500, 40));
  EXPECT_TRUE(edit->isVisibleTo(p));
  // The view is 766 wide, less 16 for the scroll bar makes 750, half of 1500, so position and size
  // of the box are halved.
  v->resize(1516 - 750, 500);  // scale 0.5
  EXPECT_FLOAT_EQ(p->InternalScale(), 0.5f);
  EXPECT_EQ(edit->geometry(), QRect(150, 300, 250, 20));
  v->resize(1516 - 750 + 1, 500);  // 0.50067: the same at three decimals
  EXPECT_EQ(edit->geometry(), QRect(150, 300, 250, 20));
}

TEST_F(PagesViewTest, WithoutBackgroundRenderingOnlyPrintModeBoxesShow) {
  IDataTransferForm* form = pit37->DataTransferForm().get();
  TIntf<IDataTransferItem> text = FirstItemOfType(form, dtt_Text);
  TIntf<IDataTransferItem> amount = FirstItemOfType(form, dtt_Currency);
  TBox hidden{0, amount->GetSymbol()};
  hidden.Extra = QStringLiteral(",ShowInPrintMode=0");
  Serve(pit37, 1, {TBox{0, text->GetSymbol()}, hidden});
  services->FormulSettings.FormulThreadRender = false;
  TWidokStronFormularzy* v = NewView();
  v->AddFormul(pit37);
  v->RefreshAllComponents(false);
  TStronaFormularza* p = Page(v, 0, 0);
  // Visibility is asked relative to the page, so the answer does not depend on whether the page
  // itself is on the screen.
  auto shown = [p](int i) { return p->ControlList()[i]->ControlInterface()->GetControl()->isVisibleTo(p); };
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  // This switch hides the remaining boxes too, and takes effect at the refresh that follows.
  v->VisibleControlsInNoThreadMode = false;
  v->RefreshAllComponents(false);
  EXPECT_FALSE(shown(0));
}

TEST_F(PagesViewTest, AMissingTemplateRaisesTheResourceError) {
  // Drops what SetUp served, so the lookup of the PDF has nothing to find.
  services->Templates.clear();
  TWidokStronFormularzy* v = NewView();
  try {
    v->AddFormul(pit37);
    // Reached only when AddFormul returns normally; without it the test would pass with no error
    // raised.
    FAIL() << "no error";
  } catch (const EResourceNotFound& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono zasobów: ") + pit37->FormulName().Symbol + "_PDF");
  }
}

// A document outside a joint settlement is shown from its form's individual
// rendition when the program carries one; a joint one, or a form without
// one, from the form's own pages.
TEST_F(PagesViewTest, TheSettlementKindChoosesTheRendition) {
  const QString symbol = pit37->FormulName().Symbol;
  EXPECT_EQ(FormulResourceSymbol(pit37), symbol);  // no individual rendition served
  // Two pages here against one in the form's own template, so the page count below tells which
  // rendition was opened.
  services->Templates[symbol + "_IND"] = DrawFixturePdf(2);
  services->Layouts[symbol + "_IND"] = Layout({TBox(1, QStringLiteral("11"))});
  EXPECT_EQ(FormulResourceSymbol(pit37), symbol + "_IND");
  TWidokStronFormularzy* v = NewView();
  v->AddFormul(pit37);
  EXPECT_EQ(v->Formularze()[0]->FormularzPDF()->FormulSymbol, symbol + "_IND");
  ASSERT_EQ(v->Formularze()[0]->StronyFormularza().size(), 2u);
  EXPECT_EQ(Page(v, 0, 1)->ControlList().size(), 1u);

  // The individual rendition is still served, yet a joint settlement gets the form's own symbol:
  // the kind of settlement decides, not availability alone.
  auto joint = Pit37Settlement(rrMalzonkowRazem);
  EXPECT_EQ(FormulResourceSymbol(joint->PIT37Collection()->GetFormul(0)), symbol);
}

// Services that lend a PIT-40A/11A's page to a stand-in of the program's
// title-choice frame and keep what the page handed over.
class TTitleFrameServices : public TFixtureServices {
 public:
  // One request as it arrived, with the frame made for it. The pointers are borrowed and dangle
  // once the view is destroyed.
  struct TCall {
    QWidget* Page;
    TPITFormul* Formul;
    int PageNumber;
    bool ThreadRender;
    std::vector<IFormulFieldControl*> Controls;
    QWidget* Frame;
  };
  std::vector<TCall> Calls;
  void AddPIT11A40AFrame(QWidget* page, TPITFormul* formul, int pageNumber, bool threadRender,
                         const std::vector<IFormulFieldControl*>& controls,
                         const std::function<void(QWidget*, int, int)>& addOtherControl) override {
    // Being a child of the page, the frame is deleted with it by Qt.
    auto* frame = new QWidget(page);
    frame->setObjectName(QStringLiteral("TitleFrame"));
    // The position is given at scale 1; the page multiplies it by its own scale.
    addOtherControl(frame, 340, 150);
    Calls.push_back({page, formul, pageNumber, threadRender, controls, frame});
  }
};

// A settlement with a PIT-37 and a PIT-40A/11A whose two pages carry the
// two strike-out boxes (page 0) and a text box (both pages).
class TitleFramePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFormViewServices(services);
    r = Pit37Settlement();
    services->Settlement = r.get();
    pit37 = r->PIT37Collection()->GetFormul(0);
    doc = r->PIT40A11ACollection()->Add(kogo_podatnika);
    ASSERT_NE(doc, nullptr);
    IDataTransferForm* form = doc->DataTransferForm().get();
    pit40a = form->FindItemByAnalytic(QString::fromUtf16(kSkresleniePIT40A));
    pit11a = form->FindItemByAnalytic(QString::fromUtf16(kSkresleniePIT11A));
    text = FirstItemOfType(form, dtt_Text);
    ASSERT_TRUE(pit40a && pit11a && text);
    TBox box40a{0, pit40a->GetSymbol(), 100, 100, 40, 40};
    TBox box11a{0, pit11a->GetSymbol(), 200, 100, 40, 40};
    box40a.Extra = box11a.Extra = QStringLiteral(",cCIFControlType=3");
    // The PIT-37 gets the same pages and boxes, so when it does not ask for the frame, the kind of
    // form is the reason. The cast gives both list elements one pointer type.
    for (TPITFormul* f : {static_cast<TPITFormul*>(doc), pit37}) {
      services->Templates[f->FormulName().Symbol] = DrawFixturePdf(2);
      services->Layouts[f->FormulName().Symbol] = Layout({box40a, box11a, TBox{0, text->GetSymbol(), 100, 300},
                                                          TBox{1, text->GetSymbol(), 100, 300}});
    }
  }
  // The view goes while its services are still set. The symbol cache outlives a test, so it is
  // cleared for the next one.
  void TearDown() override {
    view.reset();
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }
  TWidokStronFormularzy* Show(TPITFormul* f) {
    view = std::make_unique<TWidokStronFormularzy>(nullptr, wsrmPDF, &sleeper);
    // 1516 less the scroll bar gives a page 1500 wide, the layout's own width, so boxes appear at
    // scale 1.
    view->resize(1516, 900);
    view->show();
    view->AddFormul(f);
    return view.get();
  }
  // Finds the lent control of an item by its analytic, or null when the page lent none.
  // Calls.at(0) throws if no frame was requested, so tests check the number of calls first.
  IFormulFieldControl* Lent(const TIntf<IDataTransferItem>& item) {
    for (IFormulFieldControl* c : services->Calls.at(0).Controls)
      if (c->AnalyticClassName() == item->GetAnalytic()) return c;
    return nullptr;
  }

  std::shared_ptr<TTitleFrameServices> services = std::make_shared<TTitleFrameServices>();
  TFakeSleeper sleeper;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  dokumenty::TPIT40A11A* doc = nullptr;
  TIntf<IDataTransferItem> pit40a, pit11a, text;
  std::unique_ptr<TWidokStronFormularzy> view;
};

// Name becomes the suffix of the test's name, where gtest accepts only letters, digits and
// underscores; Asked is the expected outcome.
struct TitleFrameCase {
  const char* Name;
  bool Pit40A11A;
  bool ThreadRender;
  bool Asked;
};

class TitleFramePageWhenTest : public TitleFramePageTest, public ::testing::WithParamInterface<TitleFrameCase> {};

TEST_P(TitleFramePageWhenTest, OnlyTheFirstPageOfAPit40A11AWithBackgroundRenderingAsksForTheFrame) {
  const TitleFrameCase& c = GetParam();
  // Has to be set before Show, because the request is made while the form is being added.
  services->FormulSettings.FormulThreadRender = c.ThreadRender;
  TWidokStronFormularzy* v = Show(c.Pit40A11A ? static_cast<TPITFormul*>(doc) : pit37);
  if (!c.Asked) {
    EXPECT_TRUE(services->Calls.empty());
    return;
  }
  // The document has two pages and one request came: the second page does not ask.
  ASSERT_EQ(services->Calls.size(), 1u);
  const auto& call = services->Calls[0];
  TStronaFormularza* first = v->Formularze()[0]->StronyFormularza()[0];
  EXPECT_EQ(call.Page, first);
  EXPECT_EQ(call.Formul, doc);
  EXPECT_EQ(call.PageNumber, 0);
  EXPECT_TRUE(call.ThreadRender);
  // Every box of the page, in the page's order.
  ASSERT_EQ(call.Controls.size(), first->ControlList().size());
  for (size_t i = 0; i < call.Controls.size(); ++i) EXPECT_EQ(call.Controls[i], first->ControlList()[i]->FieldControl());
  // The frame is an extra control of the page: placed and moved with its scale, freed with it.
  first->SetStronaWidth(3000);
  first->SetScaleControl();
  EXPECT_EQ(call.Frame->pos(), QPoint(static_cast<int>(std::lround(340 * first->InternalScale())),
                                      static_cast<int>(std::lround(150 * first->InternalScale()))));
  // QPointer turns null by itself when the widget is deleted; the raw pointer in the call would
  // just dangle.
  QPointer<QWidget> frame = call.Frame;
  view.reset();
  EXPECT_TRUE(frame.isNull());
}

// The second and third case each differ from the first in one condition, so each condition is
// shown to be needed.
INSTANTIATE_TEST_SUITE_P(Cases, TitleFramePageWhenTest,
                         ::testing::Values(TitleFrameCase{"Pit40A11A", true, true, true},
                                           TitleFrameCase{"NoBackgroundRendering", true, false, false},
                                           TitleFrameCase{"Pit37", false, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TitleFramePageTest, ALentBoxTellsItsTickAndATickSetThroughItIsCommittedAsAClick) {
  Show(doc);
  ASSERT_EQ(services->Calls.size(), 1u);
  IFormulFieldControl* c40a = Lent(pit40a);
  IFormulFieldControl* c11a = Lent(pit11a);
  IFormulFieldControl* ctext = Lent(text);
  ASSERT_TRUE(c40a && c11a && ctext);
  EXPECT_FALSE(c40a->IsChecked());

  std::vector<bool> seen;  // the item's value when each handler ran
  int other = 0;
  // The address of seen serves as the key under which this handler is removed later.
  c40a->AddChangeHandler(&seen, [&](IFormulFieldControl* sender) {
    EXPECT_EQ(sender, c40a);
    seen.push_back(pit40a->GetAsBool());
  });
  c40a->AddChangeHandler(&other, [&](IFormulFieldControl*) { ++other; });
  // Forgets what opening the view recorded, so the events below come from the tick alone.
  services->Events.clear();
  c40a->SetIsChecked(true);
  EXPECT_TRUE(pit40a->GetAsBool());
  EXPECT_FALSE(pit11a->GetAsBool());
  EXPECT_TRUE(c40a->IsChecked());
  // The handler saw true, so the item is written before handlers run.
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_EQ(other, 1);
  // Committed as a click commits: an undo step and a recalculation.
  EXPECT_EQ(services->Events, (std::vector<QString>{QStringLiteral("SaveUndoRedoState"), QStringLiteral("ToCalculate")}));

  c40a->SetIsChecked(true);  // no change, nothing written
  EXPECT_EQ(seen.size(), 1u);
  c40a->RemoveChangeHandler(&seen);
  // The removed handler keeps its count of 1 while the other rises to 2: removal goes by key and
  // leaves other handlers in place.
  c40a->SetIsChecked(false);
  EXPECT_FALSE(pit40a->GetAsBool());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(other, 2);

  // A box that is no check box has no tick to tell or take.
  const QString before = text->GetAsString();
  ctext->SetIsChecked(true);
  EXPECT_FALSE(ctext->IsChecked());
  EXPECT_EQ(text->GetAsString(), before);
}

TEST(FormulLayoutName, PopBisTakesTheLayoutOfPop) {
  // Only the name before the underscore changes; the number after it is kept, and _CIF is
  // appended.
  EXPECT_EQ(FormulLayoutResourceName(QStringLiteral("POPBIS_1")), QStringLiteral("POP_1_CIF"));
  EXPECT_EQ(FormulLayoutResourceName(QStringLiteral("PIT37_24")), QStringLiteral("PIT37_24_CIF"));
}

}  // namespace

TEST_F(PagesViewTest, TheUsersQuestionsLinkShowsOnlyForAKnownTopicAndOpensItOnALeftClick) {
  // A PIT-11 carries a users' questions topic of its own.
  TPITFormul* pit11 = r->PIT11Collection()->AddFormul(kogo_podatnika);
  ASSERT_NE(pit11, nullptr);
  const QString topic = QStringLiteral("OpenFormul") + pit11->UserHelpGUID();
  ASSERT_EQ(topic, QStringLiteral("OpenFormul16e053dacd194f64a7b41e1f232d12b9"));
  Serve(pit11, 2);
  {
    TWidokStronFormularzy* v = NewView();
    v->AddFormul(pit11);
    // The topic is not among the known ones yet, so no label is made.
    EXPECT_EQ(Page(v, 0, 0)->findChild<QLabel*>(QStringLiteral("UserQuestionsLabel")), nullptr);
  }
  services->Topics.push_back(topic);
  // A new view is opened after the topic is added, so that its pages are built with the topic
  // known.
  TWidokStronFormularzy* v = NewView();
  v->AddFormul(pit11);
  // Of the two pages only the first carries the label.
  EXPECT_EQ(Page(v, 0, 1)->findChild<QLabel*>(QStringLiteral("UserQuestionsLabel")), nullptr);
  auto* label = Page(v, 0, 0)->findChild<QLabel*>(QStringLiteral("UserQuestionsLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Pytania użytkowników"));
  // The right button is tried first, while the list is empty, so a topic opened by it could not be
  // mistaken for the left click's.
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_TRUE(services->ShownQuestions.empty());
  QTest::mouseClick(label, Qt::LeftButton);
  ASSERT_EQ(services->ShownQuestions.size(), 1u);
  EXPECT_EQ(services->ShownQuestions[0], topic);
}

}  // namespace uWidokStronFormularzy_test
