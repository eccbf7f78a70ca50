/*
 * Shows the pages of PDF forms in a scroll area with field controls laid over them, and keeps page
 * sizes, positions, images and controls in step with width, zoom, mode and scrolling. AddFormul
 * creates the pages and their controls, and EndUpdateInternal then allows refreshing. Changes of
 * size, zoom, mode and activation meet in RefreshAllComponents, which computes one page width,
 * lays the pages out and then refreshes controls and images by the render mode and settings.
 * Scrolling takes a lighter path through timers that update controls without a new layout. Page
 * positions are kept as exact numbers and may be negative; UpdateContentSize shifts them into
 * widget coordinates.
 */
#include "formview/uWidokStronFormularzy.h"

#include "document/UFormul.h"
#include "document/UPIT11A40A_W1State.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uCIFText.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uFormulSettings.h"
#include "formview/uRenderThread.h"
#include "formview/uSubFieldPanel.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

bool SameAt(double a, double b, double unit) { return std::llround(a / unit) == std::llround(b / unit); }

TFormulSettings& Settings() { return FormViewServices().Settings(); }

// Pages side by side in a row by the mode (wsmLine: given by the caller).
int PagesPerRow(TWidokStronyMode mode) { return mode == wsmLine ? 1 : static_cast<int>(mode) + 1; }

}  // namespace

// The constructor adds a view and the destructor removes it, so the list holds living views.
// SetActive walks it to drop the images of inactive ones.
std::vector<TWidokStronFormularzy*>& WidokiStronFormularzy() {
  static std::vector<TWidokStronFormularzy*> views;
  return views;
}

namespace formview {

// --- TFormularz -----------------------------------------------------------------------------------

TFormularz::~TFormularz() {
  for (TStronaFormularza* page : FStronyFormularza) delete page;
  FStronyFormularza.clear();
  SetFormularzPDF(nullptr);
}

// The new reference is taken before the old one is released, so setting the same object again
// can't drop its count to zero in between. A null value just gives the reference back, as the
// destructor does.
void TFormularz::SetFormularzPDF(TFormularzPDF* value) {
  if (value) value->AddRef();
  if (FFormularzPDF) FFormularzPDF->ReleaseRef();
  FFormularzPDF = value;
}

void TFormularz::SelectOnTree() { FormViewServices().SelectOnTree(FPITFormul); }

namespace {
// Milliseconds of a monotonic clock since its first reading, from 1.
quint64 TickCount() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return static_cast<quint64>(clock.elapsed()) + 1;
}
}  // namespace

// Loads the order of the form's fields from its parts. FGuidListMD5 holds the digest of a
// completely loaded list, while FReportedMD5 and FMissingPart describe one that lacked a part. A
// call with an unchanged, complete list returns without touching anything.
void TFormularz::LoadFieldOrder() {
  if (!FPITFormul) return;
  QStringList parts;
  const QString digest = FPITFormul->FieldsOrder(parts);
  if (digest == FGuidListMD5 && !FGuidListMD5.isEmpty()) return;
  // A list whose missing part is still missing: nothing to load again.
  if (digest == FReportedMD5 && !FMissingPart.isEmpty() && !FormViewServices().FieldOrderExists(FMissingPart)) return;
  // A new stamp, always a different one, even within one millisecond.
  const quint64 now = TickCount();
  // If the last stamp is 500 and the clock still reads 500, the new one is 501, and the next in
  // the same millisecond is 502.
  FGuidArrayLastModifiedTime = now > FGuidArrayLastModifiedTime ? now : FGuidArrayLastModifiedTime + 1;
  FFieldsOrderArray.clear();
  FFieldsOrderSet.clear();
  QString missing;
  for (QString part : parts) {
    // The part is a copy because remove changes it; "A1-B2" becomes "FOA1B2".
    const QString name = QStringLiteral("FO") + part.remove(QLatin1Char('-'));
    QString text;
    try {
      text = FormViewServices().FieldOrderText(name);
    } catch (const EResourceNotFound&) {
      // The first missing name is remembered, and the parts after it are still loaded.
      if (missing.isEmpty()) missing = name;
      continue;
    }
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends with a line break: no entry after the last one.
    const qsizetype n = !lines.isEmpty() && lines.back().isEmpty() ? lines.size() - 1 : lines.size();
    // "A\r\nB\r\n" splits into three items and gives n = 2. An empty line in the middle stays as
    // an empty entry.
    for (qsizetype i = 0; i < n; ++i) {
      QString entry = lines[i];
      entry.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
      entry = entry.toUpper().trimmed();
      FFieldsOrderArray.append(entry);
      FFieldsOrderSet.insert(entry);
    }
  }
  // Only the set is filled here. The array stays empty, which still shows that no order was found.
  if (FFieldsOrderArray.isEmpty()) {
    // Without an order every box of the document takes part.
    for (const QString& a : FPITFormul->GetAllFieldAnalytics()) FFieldsOrderSet.insert(a.toUpper().trimmed());
  }
  if (missing.isEmpty()) {
    FGuidListMD5 = digest;
    FReportedMD5.clear();
    FMissingPart.clear();
    return;
  }
  // The order stays incomplete: the list is tried again at the next call,
  // and its missing part is reported once.
  FGuidListMD5.clear();
  FMissingPart = missing;
  // The exception comes once for a digest. Later calls with the same list return quietly, even if
  // they find a different part missing.
  if (FReportedMD5 == digest) return;
  FReportedMD5 = digest;
  throw EResourceNotFound(missing);
}

}  // namespace formview

// --- TStronaFormularza --------------------------------------------------------------------------------

TStronaFormularza::TStronaFormularza(TWidokStronFormularzy* view, QWidget* parent)
    : QWidget(parent), FWidokStronFormularzy(view) {
  // Single-shot and restarted by PrepareDelayedRefresh, so a run of calls ends in one tick after
  // the last of them. The view changes the interval to 100 for scrolling and back to 300 for
  // resizing.
  FRefreshControlTimer.setSingleShot(true);
  FRefreshControlTimer.setInterval(300);
  QObject::connect(&FRefreshControlTimer, &QTimer::timeout, this, [this] { DelayedRefreshTick(); });
}

TStronaFormularza::~TStronaFormularza() {
  FRefreshControlTimer.stop();
  for (auto& o : FOtherControlArray) delete o.Control;
  FOtherControlArray.clear();
  // Each field control takes itself out of the list when freed.
  while (!FControlList.empty()) delete FControlList.back();
}

// Must come before LoadControls, which picks its boxes by the page number and reads the form. The
// width and height are the PDF's own, and the view scales from them.
void TStronaFormularza::InitPage(formview::TFormularz* formularz, TPITFormul* formul, int nrStrony, double pdfWidth,
                                 double pdfHeight) {
  FFormularz = formularz;
  FPITFormul = formul;
  FNRStrony = nrStrony;
  FPDFWidth = pdfWidth;
  FPDFHeight = pdfHeight;
}

// FWidth keeps the exact value and only the widget is rounded, so rounding doesn't build up in the
// layout. A change that SameAt can't see at 0.01 is ignored.
void TStronaFormularza::SetPageWidth(double w) {
  if (SameAt(w, FWidth, 0.01)) return;
  FWidth = w;
  resize(static_cast<int>(std::lround(FWidth)), height());
}

void TStronaFormularza::SetPageHeight(double h) {
  if (SameAt(h, FHeight, 0.01)) return;
  FHeight = h;
  resize(width(), static_cast<int>(std::lround(FHeight)));
}

// Stores the layout position only; the widget itself is moved by UpdateContentSize.
void TStronaFormularza::SetPagePos(double x, double y) {
  FX = x;
  FY = y;
}

// Looks at the vertical range only, and touching an edge counts. With the view scrolled to 1000, a
// page from 0 to 1000 is still visible. A page without a view counts as visible.
bool TStronaFormularza::IsVisible() const {
  if (!FWidokStronFormularzy) return true;
  const double top = FWidokStronFormularzy->ViewportY();
  const double bottom = top + FWidokStronFormularzy->height();
  return FY <= bottom && FY + FHeight >= top;
}

namespace {
// The users' questions link of a form's first page: a left click released
// over it opens the users' questions on the form's topic.
class TUserQuestionsLabel : public QLabel {
 public:
  TUserQuestionsLabel(const QString& topicId, QWidget* parent)
      : QLabel(QStringLiteral("Pytania użytkowników"), parent), FTopicId(topicId) {
    setObjectName(QStringLiteral("UserQuestionsLabel"));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      FormViewServices().ShowUserQuestions(FTopicId);
  }

 private:
  QString FTopicId;
};
}  // namespace

// The first layout line is stored as it is, and each further line describes one box. Page numbers
// count from 0. An unreadable number throws even if the line would belong to another page, because
// it is parsed before the comparison.
void TStronaFormularza::LoadControls() {
  const QString name = FormulLayoutResourceName(FormulResourceSymbol(FPITFormul));
  const QStringList lines = CIFLayoutLines(FormViewServices().FormLayout(name));
  setUpdatesEnabled(false);
  // Turns painting back on when the method is left, also when a bad line throws.
  struct TUpdates {
    QWidget* w;
    ~TUpdates() { w->setUpdatesEnabled(true); }
  } updates{this};
  for (int i = 0; i < lines.size(); ++i) {
    if (i == 0) {
      FCIFFirstLine = lines[0];
      continue;
    }
    const QString& line = lines[i];
    const QString pageText = GetCIFValue(line, QStringLiteral("PageNr="));
    int pageNr = 0;
    if (!TryStrToInt(pageText.trimmed(), pageNr))
      throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(pageText).toStdString());
    if (pageNr != FNRStrony) continue;
    const QString link = GetCIFValue(line, QStringLiteral("Link=")).trimmed();
    // A box whose link has no legal text isn't created.
    if (!link.isEmpty() && FormViewServices().LegalText(link).isEmpty()) continue;
    TFormulControl::Make(this, line);
  }
  // The title-choice frame of a PIT-40A/11A, over the page's boxes.
  const bool threadRender = Settings().FormulThreadRender;
  if (PIT11A40AFrameWanted(FPITFormul, FNRStrony, threadRender)) {
    // Collected after the loop above, since the frame is given the controls that the page holds by
    // then.
    std::vector<IFormulFieldControl*> controls;
    controls.reserve(FControlList.size());
    for (TFormulControl* c : FControlList) controls.push_back(c->FieldControl());
    FormViewServices().AddPIT11A40AFrame(this, FPITFormul, FNRStrony, threadRender, controls,
                                         [this](QWidget* control, int x, int y) { AddOtherControl(control, x, y); });
  }
  // The users' questions link on the first page.
  if (FNRStrony == 0) {
    const QString guid = FPITFormul->UserHelpGUID();
    const QString topicId = QStringLiteral("OpenFormul") + guid;
    if (!guid.isEmpty() && FormViewServices().TopicExists(topicId)) {
      // In the page's own font, at the height its text needs.
      auto* label = new TUserQuestionsLabel(topicId, this);
      label->setStyleSheet(QStringLiteral("color: #0000FF;"));
      label->setCursor(Qt::PointingHandCursor);
      label->adjustSize();
      AddOtherControl(label, 0, 0);
    }
  }
}

// The page takes ownership and deletes the control in its destructor. The position is for scale 1;
// nothing moves here, but SetScaleControl multiplies it when the scale changes.
void TStronaFormularza::AddOtherControl(QWidget* control, float x, float y) {
  FOtherControlArray.push_back({x, y, control});
}

// The scale is the page's width over FStronaWidth: 900 over 600 gives 1.5, and a control added at
// 10 moves to 15. With either width 0 it is 1. Scales equal to a thousandth, such as 1.2001 and
// 1.2004, leave the controls where they are.
void TStronaFormularza::SetScaleControl() {
  const float s = (FWidth != 0 && FStronaWidth != 0) ? static_cast<float>(FWidth / FStronaWidth) : 1.0f;
  if (std::lround(s * 1000.0f) != std::lround(FScale * 1000.0f)) {
    for (TFormulControl* c : FControlList)
      if (c->ControlInterface()) c->ControlInterface()->SetControlScale(s);
    for (auto& o : FOtherControlArray) o.Control->move(static_cast<int>(std::lround(o.X * s)), static_cast<int>(std::lround(o.Y * s)));
    // A shown sub-field panel stays under its box at the box's new scale.
    for (TFormulControl* c : FControlList)
      if (TSubFieldPanel* panel = c->SubFieldPanel(); panel && panel->isVisible()) panel->UpdatePanel();
  }
  FScale = s;
}

namespace {
// A box without a data item or form has nothing to ask, so it counts as shown.
bool FieldShown(TFormulControl* c) {
  TPITFormul* f = c->PITFormul();
  if (!c->DataTransferItem() || !f) return true;
  return f->FieldIsVisible(c->DataTransferItem()->GetAnalytic());
}
}  // namespace

// Without thread rendering, controls are rescaled and their visibility set anew at each call. With
// it, the visibility is touched only when the page comes into view or leaves it, which keeps
// scrolling cheap.
void TStronaFormularza::RefreshControls(bool delayed) {
  TWidokStronFormularzy* view = FWidokStronFormularzy;
  if (!Settings().FormulThreadRender) {
    SetScaleControl();
    for (TFormulControl* c : FControlList) {
      if (!c->ControlInterface()) continue;
      // A page without a view shows no controls. With ShowPrintField off, only the boxes marked
      // for print mode stay.
      const bool shown = view && view->VisibleControlsInNoThreadMode &&
                         (Settings().ShowPrintField || c->CIFShowInPrintMode());
      c->ControlInterface()->GetControl()->setVisible(shown && FieldShown(c));
    }
    return;
  }
  // AddFormul creates pages with this switched off, so thread mode leaves their controls alone
  // until it is switched on.
  if (!FEnabledRefreshControls) return;
  const bool v = IsVisible();
  // A delayed call for a page already in view skips the scaling, because scrolling alone doesn't
  // change the width.
  if (v && (!delayed || !FIsVisibleTemp)) SetScaleControl();
  if (v != FIsVisibleTemp) {
    for (TFormulControl* c : FControlList) {
      if (!c->ControlInterface()) continue;
      c->ControlInterface()->GetControl()->setVisible(v && FieldShown(c));
    }
  }
  FIsVisibleTemp = v;
}

// The first call of a burst does the work: it hides the controls and may swap the image. Later
// calls find the timer running and just restart it.
void TStronaFormularza::PrepareDelayedRefresh() {
  if (!FRefreshControlTimer.isActive()) {
    double ratio = 1;
    if (!FBitmap.isNull() && width() != 0) {
      // The larger width over the smaller, so growing and shrinking count alike. An image 700 wide
      // on a page of 1600 gives about 2.29, which is over the limit of 2.
      const double a = FBitmap.width(), b = width();
      ratio = std::max(a, b) / std::min(a, b);
    }
    FTempScaleBitmapAssigned = false;
    if (!FBitmap.isNull() && ratio > 2) {
      FTempScaleBitmap = FBitmap;
      // Taken before the controls are hidden, so the ones showing are in the picture. It stands in
      // at about the page's present size while the original waits in FTempScaleBitmap.
      FBitmap = grab().toImage();
      FTempScaleBitmapAssigned = true;
    }
    for (TFormulControl* c : FControlList)
      if (c->ControlInterface()) c->ControlInterface()->GetControl()->setVisible(false);
  }
  FRefreshControlTimer.stop();
  FRefreshControlTimer.start();
}

void TStronaFormularza::DelayedRefreshTick() {
  FRefreshControlTimer.stop();
  // Makes a page in view look newly visible. Without it RefreshControls would see no change and
  // leave the controls hidden by PrepareDelayedRefresh.
  FIsVisibleTemp = false;
  if (FTempScaleBitmapAssigned) {
    FBitmap = FTempScaleBitmap;
    FTempScaleBitmap = QImage();
    FTempScaleBitmapAssigned = false;
  }
  RefreshControls(false);
}

void TStronaFormularza::SetScrollToPage() {
  if (FWidokStronFormularzy) FWidokStronFormularzy->SetScrollToPage(this);
}

void TStronaFormularza::DoFieldChange(TFormulControl* control) {
  if (FWidokStronFormularzy) FWidokStronFormularzy->DoFieldChange(control);
}

void TStronaFormularza::SetBitmap(const QImage& image) {
  FBitmap = image;
  update();
}

// The flag goes with the image, since TakeRenderSnapshot passes it on to the rendering and it
// belongs to the image just dropped.
void TStronaFormularza::DiscardImage() {
  FBitmap = QImage();
  FControlRefreshedByThread = false;
  update();
}

void TStronaFormularza::paintEvent(QPaintEvent*) {
  if (FBitmap.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Stretched to the whole page, so an image made for another width fills the page until a new one
  // is set.
  p.drawImage(rect(), FBitmap);
}

void TStronaFormularza::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (FWidokStronFormularzy) FWidokStronFormularzy->StartDragScroll();
}

void TStronaFormularza::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (TFormulControl* c = GetActiveFormulControl())
    if (c->ControlInterface()) c->ControlInterface()->ResetFocus();
}

// --- TWidokStronFormularzy ---------------------------------------------------------------------------

TWidokStronFormularzy::TWidokStronFormularzy(QWidget* owner, TWidokStronyRenderMode renderMode,
                                             IRenderSleeper* sleeper)
    : QScrollArea(owner), FContent(new QWidget), FWidokStronyRenderMode(renderMode) {
  setWidget(FContent);
  // The content's size is set by UpdateContentSize, not by the scroll area.
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // In wsrmSVG2 mode there is no render thread, so uses of FRenderThread must allow for null.
  if (renderMode != wsrmSVG2) FRenderThread = std::make_unique<TRenderThread>(this, sleeper);
  FRefreshControlTimer.setSingleShot(true);
  FRefreshControlTimer.setInterval(1);
  QObject::connect(&FRefreshControlTimer, &QTimer::timeout, this, [this] { RefreshControlTick(); });
  // Repeats while the mouse button is held; MoveScrollBarTick stops it.
  FMoveScrollBarTimer.setInterval(1);
  QObject::connect(&FMoveScrollBarTimer, &QTimer::timeout, this, [this] { MoveScrollBarTick(); });
  WidokiStronFormularzy().push_back(this);
}

TWidokStronFormularzy::~TWidokStronFormularzy() {
  auto& views = WidokiStronFormularzy();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
  FRefreshControlTimer.stop();
  FMoveScrollBarTimer.stop();
  // Goes before the pages, because its snapshots carry pointers to them.
  FRenderThread.reset();
  // The pages are also children of FContent. Deleted here, they take themselves off it; if the
  // scroll area freed FContent first, the forms would delete them a second time.
  FFormularze.clear();
}

// Adds one form with a widget for each PDF page, and throws if its PDF can't be loaded or has no
// pages. It lays nothing out; the pages get their sizes from the next refresh.
void TWidokStronFormularzy::AddFormul(TPITFormul* formul) {
  FFormularze.push_back(std::make_unique<formview::TFormularz>());
  formview::TFormularz* formularz = FFormularze.back().get();
  formularz->SetPITFormul(formul);
  TFormularzPDF* pdf = GetFormularzPDF(FormulResourceSymbol(formul));
  formularz->SetFormularzPDF(pdf);
  QByteArray bytes = pdf->FPDFData;
  // The document reads through buffer, and buffer through bytes. Declared in this order they are
  // destroyed in reverse, so the source outlives its reader.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  if (doc.status() != QPdfDocument::Status::Ready || doc.pageCount() < 1)
    throw std::runtime_error("Nie można wczytać wzoru formularza " + formul->FormulName().Symbol.toStdString());
  // The first page's size is used for all pages of the form.
  const QSizeF size = doc.pagePointSize(0);
  for (int n = 0; n < doc.pageCount(); ++n) {
    auto* page = new TStronaFormularza(this, FContent);
    page->InitPage(formularz, formul, n, size.width(), size.height());
    page->FEnabledRefreshControls = false;
    formularz->StronyFormularza().push_back(page);
    page->LoadControls();
    page->show();
  }
}

void TWidokStronFormularzy::SetLayout() {
  const double c = ClientWidthInternal();
  for (auto& f : FFormularze) {
    auto& pages = f->StronyFormularza();
    // In line mode all pages share one row. The minimum of 1 keeps the divisor below from being 0.
    const int n = FWidokStronyMode == wsmLine ? std::max<int>(1, pages.size()) : PagesPerRow(FWidokStronyMode);
    double x = 0, y = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      TStronaFormularza* page = pages[i];
      if (i % n == 0) {
        // A new row starts below the first page of the previous row, so the pages in a row are
        // taken to be equally high.
        if (i != 0) y += pages[i - n]->PageHeight();
        // Centres the row. For a width of 1000 and two pages of 400 it starts at 100; with pages
        // of 600 it starts at -100, which UpdateContentSize corrects.
        x = (c - n * page->PageWidth()) / 2;
      }
      page->SetPagePos(x, y);
      x += page->PageWidth();
    }
  }
  UpdateContentSize();
}

// A scroll area can't reach content left of 0, so everything is shifted by the smallest x. Pages
// at -100 and 500, each 600 wide, move to 0 and 600 in a content 1200 wide. As minX starts at 0, a
// positive centring margin is kept.
void TWidokStronFormularzy::UpdateContentSize() {
  double minX = 0, maxX = 0, maxY = 0;
  for (auto& f : FFormularze)
    for (TStronaFormularza* page : f->StronyFormularza()) {
      minX = std::min(minX, page->PageX());
      maxX = std::max(maxX, page->PageX() + page->PageWidth());
      maxY = std::max(maxY, page->PageY() + page->PageHeight());
    }
  FOriginX = minX;
  FContent->resize(static_cast<int>(std::ceil(maxX - minX)), static_cast<int>(std::ceil(maxY)));
  for (auto& f : FFormularze)
    for (TStronaFormularza* page : f->StronyFormularza())
      page->move(static_cast<int>(std::lround(page->PageX() - minX)), static_cast<int>(std::lround(page->PageY())));
}

// Refreshes asked for while FRefreshEnable was off were dropped, not queued, so one full refresh
// makes up for them.
void TWidokStronFormularzy::EndUpdateInternal() {
  FRefreshEnable = true;
  RefreshAllComponents(false);
}

// The zoom is a percentage added to the width that fits the view, so 0 means an exact fit and
// negative values shrink the pages.
void TWidokStronFormularzy::SetZoom(float zoom) {
  FZoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  RefreshAllComponents(false);
}

void TWidokStronFormularzy::ZoomIn() { SetZoom(FZoom + 10); }
void TWidokStronFormularzy::ZoomOut() { SetZoom(FZoom - 10); }
void TWidokStronFormularzy::ZoomReset() { SetZoom(0); }

void TWidokStronFormularzy::ScrollPageUp() { verticalScrollBar()->setValue(verticalScrollBar()->value() - height()); }
void TWidokStronFormularzy::ScrollPageDown() { verticalScrollBar()->setValue(verticalScrollBar()->value() + height()); }
void TWidokStronFormularzy::ScrollHome() { verticalScrollBar()->setValue(0); }
void TWidokStronFormularzy::ScrollEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void TWidokStronFormularzy::SetScrollToPage(TStronaFormularza* page) {
  // Page positions are unshifted, so the origin is taken off: a page at -100 with origin -100
  // scrolls to 0.
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(page->PageX() - FOriginX)));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(page->PageY())));
}

double TWidokStronFormularzy::ViewportY() const { return verticalScrollBar()->value(); }

// The order matters: page sizes first, then the layout, then controls and images, since IsVisible
// depends on the new positions and heights. With delayRender set, thread rendering is asked for
// later and controls may stay hidden until the resizing pauses.
void TWidokStronFormularzy::RefreshAllComponents(bool delayRender) {
  if (!FRefreshEnable) return;
  // An inactive view skips the work in thread mode and catches up when SetActive calls this again.
  if (!FActive && Settings().FormulThreadRender) return;
  const double c = ClientWidthInternal();
  double w = 1;
  if (c > 0) {
    int n = PagesPerRow(FWidokStronyMode);
    if (FWidokStronyMode == wsmLine) {
      // Line mode fits the form with the most pages into the width.
      n = 0;
      for (auto& f : FFormularze) n = std::max<int>(n, f->StronyFormularza().size());
    }
    w = n > 0 ? c / n : 1;
  }
  // Two pages in a width of 1000 get 500 each; zoom 10 makes that 550.
  if (w * FZoom != 0) w = w + w * FZoom / 100;
  double k = 1;
  for (auto& f : FFormularze)
    for (TStronaFormularza* page : f->StronyFormularza()) {
      // Keeps the PDF's proportions: a page 600 by 850 shown 900 wide has k = 1.5 and a height of
      // 1275.
      if (w != 0 && page->PDFWidth() != 0) k = w / page->PDFWidth();
      page->SetPageWidth(w);
      page->SetPageHeight(k * page->PDFHeight());
    }
  SetLayout();
  auto allPages = [this](auto&& fn) {
    for (auto& f : FFormularze)
      for (TStronaFormularza* page : f->StronyFormularza()) fn(page);
  };
  if (FWidokStronyRenderMode == wsrmSVG2) {
    allPages([](TStronaFormularza* p) {
      p->FEnabledRefreshControls = true;
      p->RefreshControls(false);
    });
    return;
  }
  if (Settings().FormulThreadRender) {
    if (FRenderThread) FRenderThread->Render(delayRender ? 200 : 0);
    if (delayRender && Settings().RefreshStronaFormularzaControlsOnTimerEnabled) {
      allPages([](TStronaFormularza* p) {
        p->RefreshControlTimer().setInterval(300);
        p->PrepareDelayedRefresh();
      });
    } else {
      allPages([](TStronaFormularza* p) { p->RefreshControls(false); });
    }
  } else if (Settings().RenderCoreEnabled && FRenderThread) {
    TRenderSnapshot snapshot = TakeRenderSnapshot();
    std::vector<TRenderDocumentResult> results;
    {
      // Held for RenderAll alone; the inner block releases it before the results are handed over.
      QMutexLocker lock(&RenderLock());
      results = FRenderThread->RenderAll(snapshot);
    }
    FRenderThread->HandOver(std::move(results), false);
  }
}

// Copies the sizes, numbers and flags the rendering needs, so it can work from them instead of
// reading the widgets. The page pointers tell where a result belongs.
TRenderSnapshot TWidokStronFormularzy::TakeRenderSnapshot() const {
  TRenderSnapshot s;
  s.Active = FActive;
  s.ThreadRender = Settings().FormulThreadRender;
  s.PDFMode = FWidokStronyRenderMode == wsrmPDF;
  for (auto& f : FFormularze) {
    TRenderDocumentSnapshot d;
    if (f->FormularzPDF()) d.PDFData = f->FormularzPDF()->FPDFData;
    for (TStronaFormularza* page : f->StronyFormularza())
      d.Pages.push_back({page, page->NrStrony(), page->PageWidth(), page->PDFWidth(), page->PDFHeight(),
                         page->ControlRefreshedByThread(), page->IsVisible()});
    s.Documents.push_back(std::move(d));
  }
  return s;
}

// Compares addresses without following the pointer, so it can be asked about a page that may
// already be deleted.
bool TWidokStronFormularzy::HoldsPage(const TStronaFormularza* page) const {
  for (auto& f : FFormularze)
    for (TStronaFormularza* p : f->StronyFormularza())
      if (p == page) return true;
  return false;
}

void TWidokStronFormularzy::DoFieldChange(TFormulControl* control) {
  if (OnFieldChange) OnFieldChange(control);
}

void TWidokStronFormularzy::SetActive(bool value) {
  if (value == FActive) return;
  // Set before the refresh, which would return at once in thread mode while the view is inactive.
  FActive = value;
  if (value) {
    if (FWidokStronyRenderMode != wsrmSVG2 && FRenderThread) FRenderThread->SetFirstRender();
    RefreshAllComponents(false);
  } else {
    // The images of the inactive views go; a view still shown keeps its own
    // (a view made inactive while another stays on screen, as a new tab's
    // view is, would otherwise leave that one's pages blank until it is
    // activated again).
    for (TWidokStronFormularzy* view : WidokiStronFormularzy()) {
      // This view is already marked inactive here, so it loses its images along with the other
      // inactive ones.
      if (view != this && view->FActive) continue;
      for (auto& f : view->FFormularze)
        for (TStronaFormularza* page : f->StronyFormularza()) page->DiscardImage();
    }
    if (FRenderThread) FRenderThread->ResetMaxScale();
  }
}

void TWidokStronFormularzy::SetWidokStronyMode(TWidokStronyMode value) {
  if (value == FWidokStronyMode) return;
  // Set directly, not through SetZoom, so that the change of mode causes one refresh instead of
  // two.
  FZoom = 0;
  FWidokStronyMode = value;
  RefreshAllComponents(false);
}

// Runs shortly after the last scroll step. Passing true leaves pages already in view unscaled, so
// just those entering or leaving change.
void TWidokStronFormularzy::RefreshControlTick() {
  FRefreshControlTimer.stop();
  if (!FActive) return;
  try {
    for (auto& f : FFormularze) {
      auto& pages = f->StronyFormularza();
      for (auto it = pages.rbegin(); it != pages.rend(); ++it) (*it)->RefreshControls(true);
    }
  } catch (...) {
  }
}

void TWidokStronFormularzy::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // Page sizes depend on the width alone, so a change of height needs no new layout.
  if (width() == FLastWidth) return;
  FLastWidth = width();
  if (FFormularze.empty()) return;
  // The first form's type decides for the whole view: the types listed below are rendered without
  // delay, the others once resizing settles.
  bool delay = true;
  if (TPITFormul* first = FFormularze.front()->PITFormul()) {
    using namespace dokumenty;
    if (dynamic_cast<TPIT11*>(first) || dynamic_cast<TPITR*>(first) || dynamic_cast<TPITRZal*>(first) ||
        dynamic_cast<TPIT40A11A*>(first) || dynamic_cast<TPIT8C*>(first))
      delay = false;
  }
  RefreshAllComponents(delay);
}

// Qt calls this when a scroll bar's value changes, whether by mouse, keyboard or code, so all
// scrolling leads to AfterScroll.
void TWidokStronFormularzy::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  AfterScroll();
}

void TWidokStronFormularzy::AfterScroll() {
  if (!Settings().FormulThreadRender) return;
  int visible = 0;
  if (FActive)
    for (auto& f : FFormularze)
      for (TStronaFormularza* page : f->StronyFormularza()) visible += page->IsVisible() ? 1 : 0;
  // Up to three visible pages are refreshed almost at once. From four on, the controls are hidden
  // and come back 100 ms after the last scroll step. An inactive view counts 0, and its tick then
  // does nothing.
  if (visible < 4) {
    FRefreshControlTimer.start();
    return;
  }
  try {
    for (auto& f : FFormularze) {
      auto& pages = f->StronyFormularza();
      for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        (*it)->RefreshControlTimer().setInterval(100);
        (*it)->PrepareDelayedRefresh();
      }
    }
  } catch (...) {
  }
}

void TWidokStronFormularzy::StartDragScroll() {
  FLastClick = QCursor::pos();
  FMoveScrollBarTimer.start();
}

void TWidokStronFormularzy::MoveScrollBarTick() {
  // The button's state is polled, so the drag ends wherever the pointer is released, even outside
  // the page.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    FMoveScrollBarTimer.stop();
    unsetCursor();
    return;
  }
  const QPoint now = QCursor::pos();
  // The cursor changes only after a real movement, so a plain click doesn't show the drag cursor.
  if (now == FLastClick) return;
  setCursor(Qt::SizeAllCursor);
  // The content follows the pointer.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (now.x() - FLastClick.x()));
  // A pointer moved down by 20 lowers the value by 20.
  verticalScrollBar()->setValue(verticalScrollBar()->value() - (now.y() - FLastClick.y()));
  // The next step is measured from here; without this the same distance would be added again at
  // each tick.
  FLastClick = now;
}
