/*
 * Places and paints the areas of a form page that edit nothing: filled rectangles, some with a
 * bold label, and links that show a legal text when clicked. Both take their layout numbers from
 * the field control and multiply them by the scale in SetControlScale; the rectangle's label then
 * follows through ScaleChanged, the link's background through the resize event. A link passes its
 * hover state on to links with the same LinkID, and its mouse presses on to the page. Code that
 * needs the field control checks it first, since detaching sets it to null.
 */
#include "formview/uFormulRectangle.h"

#include "document/forms/UPITFormuls.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uWidokStronFormularzy.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace dokumenty;

namespace {

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int Round(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// --- TFormulPageArea -----------------------------------------------------------------------------

TFormulPageArea::TFormulPageArea(TFormulControl* formulControl, QWidget* page)
    : QFrame(page), FFormulControl(formulControl) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  hide();
  // Virtual calls made during this constructor stay in this class, so a derived ScaleChanged is
  // not reached from here; a derived class must do its own first layout.
  SetControlScale(1);
}

void TFormulPageArea::SetControlScale(float scale) {
  // Stored before setGeometry, because a resize event it causes may already read the new scale.
  FControlScale = scale;
  if (!FFormulControl) return;
  setGeometry(Round(FFormulControl->CIFPosX() * scale), Round(FFormulControl->CIFPosY() * scale),
              std::max(1, Round(FFormulControl->CIFWidth() * scale)),
              std::max(1, Round(FFormulControl->CIFHeight() * scale)));
  // Must follow setGeometry: the rectangle's label is laid out from the new width() and height().
  ScaleChanged();
}

// Unrounded, unlike the widget's width(): a layout width of 10.3 at scale 1.5 gives 15.45 here,
// while the widget is 15 pixels wide.
float TFormulPageArea::GetWidth() { return FFormulControl ? FControlScale * FFormulControl->CIFWidth() : 0; }

float TFormulPageArea::GetHeight() { return FFormulControl ? FControlScale * FFormulControl->CIFHeight() : 0; }

// --- TFormulRectangle ----------------------------------------------------------------------------

QString FormulRectangleLabel(TPITFormul* formul, const QString& symbol) {
  if (!formul) return {};
  if (symbol == QLatin1String("-1") && dynamic_cast<TPITO*>(formul))
    return QStringLiteral("Nie wypełniam danych małżonka");
  if (symbol == QLatin1String("-2")) {
    if (dynamic_cast<TPIT8C*>(formul)) return QStringLiteral("7-9. Opis składającego");
    if (dynamic_cast<TPIT11*>(formul) || dynamic_cast<TPIT40A11A*>(formul))
      return QStringLiteral("7-9. Opis płatnika");
  }
  return {};
}

TFormulRectangle::TFormulRectangle(TFormulControl* formulControl, QWidget* page)
    : TFormulPageArea(formulControl, page) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  TPITFormul* formul = formulControl ? formulControl->PITFormul() : nullptr;
  const QString symbol = formulControl ? formulControl->CIFSymbol() : QString();
  FPIT40A11APage = dynamic_cast<TPIT40A11A*>(formul) != nullptr;
  const QString label = FormulRectangleLabel(formul, symbol);
  if (!label.isEmpty()) {
    FFillColor = kLabelledColor;
    FFillOpacity = 1;
    FPIT11Label = new QLabel(label, this);
    FPIT11Label->setAttribute(Qt::WA_TransparentForMouseEvents);
    FPIT11Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FPIT11Label->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));
    FLabelTopMargin = FPIT40A11APage ? 3 : 1;
  } else if (symbol == QLatin1String("-1") && dynamic_cast<TPIT11*>(formul)) {
    FFillColor = kPIT11PayerColor;
    FFillOpacity = 1;
  }
  // Repeats the layout now that the label and its top margin exist; the base constructor's call
  // could not reach this class.
  ScaleChanged();
}

void TFormulRectangle::ScaleChanged() {
  if (!FPIT11Label || !FFormulControl) return;
  const float h = FFormulControl->CIFHeight();
  // A line of height 3 or less has no room for text, so the label is hidden and its size reported
  // as 0.
  if (h - 3 <= 0) {
    FLabelFontSize = 0;
    FPIT11Label->hide();
    return;
  }
  FLabelFontSize = FPIT40A11APage ? h - 10 : h - 3;
  const float s = FControlScale;
  QFont f = FPIT11Label->font();
  f.setBold(true);
  const double dpi = FPIT11Label->logicalDpiY() > 0 ? FPIT11Label->logicalDpiY() : 96.0;
  // Turns scaled layout units, taken as pixels, into points: height 16 gives size 13, which at
  // scale 1.5 and 96 dpi is 13 * 1.5 * 72 / 96 = 14.625 points. The lower bound is there because
  // Qt accepts only point sizes above zero.
  f.setPointSizeF(std::max(0.1, FLabelFontSize * s * 72.0 / dpi));
  FPIT11Label->setFont(f);
  // Client-aligned with a left margin of 5 and its top margin.
  const int left = Round(5 * s), top = Round(FLabelTopMargin * s);
  FPIT11Label->setGeometry(left, top, std::max(0, width() - left), std::max(0, height() - top));
  FPIT11Label->show();
}

void TFormulRectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setOpacity(FFillOpacity);
  p.fillRect(rect(), QColor::fromRgba(FFillColor));
}

// --- TFormulLink ---------------------------------------------------------------------------------

TFormulLink::TFormulLink(TFormulControl* formulControl, QWidget* page)
    : TFormulPageArea(formulControl, page), FBackground(new QFrame(this)) {
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  FBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
  FBackground->setAutoFillBackground(true);
  QPalette pal = FBackground->palette();
  pal.setColor(QPalette::Window, QColor::fromRgba(kHoverColor));
  FBackground->setPalette(pal);
  // The hover colour itself is opaque; the effect thins only the background, so the line drawn by
  // paintEvent keeps its full colour. The background frame takes ownership of the effect.
  auto* opacity = new QGraphicsOpacityEffect(FBackground);
  opacity->setOpacity(kBackgroundOpacity);
  FBackground->setGraphicsEffect(opacity);
  FBackground->hide();
  PlaceBackground();
}

// The background's own show or hide flag is the hover state. isVisibleTo reads it relative to the
// link, so the answer holds even while the page is hidden.
bool TFormulLink::Hovered() const { return FBackground->isVisibleTo(const_cast<TFormulLink*>(this)); }

quint32 TFormulLink::LineColor() const { return Hovered() ? kHoverColor : FDefaultColor; }

void TFormulLink::SetHover(bool Value) {
  // Also ends the recursion within a group. With links A and B, A shows its background and calls
  // B, B shows its own and calls A, and A returns here. The background must therefore change
  // before the loop below.
  if (Hovered() == Value) return;
  FBackground->setVisible(Value);
  update();
  // Without a LinkID the link stands alone; comparing empty ids would light up all ungrouped links
  // together.
  if (!FFormulControl || FFormulControl->CIF().LinkID.isEmpty()) return;
  TStronaFormularza* page = FFormulControl->StronaFormularza();
  if (!page) return;
  const QString group = FFormulControl->CIF().LinkID;
  // The list may not change meanwhile: hovering frees nothing.
  for (TFormulControl* c : page->ControlList()) {
    if (c == FFormulControl || c->CIF().LinkID != group) continue;
    if (auto* other = dynamic_cast<TFormulLink*>(c->ControlInterface())) other->SetHover(Value);
  }
}

void TFormulLink::PlaceBackground() {
  // Client-aligned above a bottom margin as thick as the line.
  const int margin = std::max(1, Round(kLineWidth * FControlScale));
  FBackground->setGeometry(0, 0, width(), std::max(0, height() - margin));
}

void TFormulLink::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceBackground();
}

void TFormulLink::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int thickness = std::max(1, Round(kLineWidth * FControlScale));
  QPen pen(QColor::fromRgba(LineColor()));
  pen.setWidth(thickness);
  pen.setStyle(LineDotted() ? Qt::DotLine : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  // A pen is centred on its path, so the line lies half its thickness above the bottom edge:
  // height 20 and thickness 3 give y = 18.5, covering 17 to 20.
  const double y = height() - thickness / 2.0;
  p.drawLine(QPointF(0, y), QPointF(width(), y));
}

void TFormulLink::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  SetHover(true);
}

void TFormulLink::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  SetHover(false);
}

void TFormulLink::mousePressEvent(QMouseEvent* event) {
  QFrame::mousePressEvent(event);
  if (FFormulControl) FFormulControl->SetMouseLeftClick(false);
  // Kept in global coordinates, which stay comparable when scrolling moves the link under the
  // pointer.
  FMouseDownPoint = event->globalPosition().toPoint();
  // The page takes the same press, which starts its drag-scrolling.
  if (QWidget* page = parentWidget()) {
    QMouseEvent press(QEvent::MouseButtonPress, mapTo(page, event->position()), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(page, &press);
  }
  // Stops Qt from propagating the press to the parent, which would give the page a second one.
  event->accept();
}

void TFormulLink::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // The widget that took the press also receives the release, so the page's scroll timer is
  // stopped from here.
  if (FFormulControl && FFormulControl->StronaFormularza())
    if (TWidokStronFormularzy* view = FFormulControl->StronaFormularza()->WidokStronFormularzy())
      view->MoveScrollBarTimer().stop();
  const QPoint d = event->globalPosition().toPoint() - FMouseDownPoint;
  // Less than 5 pixels on both axes: a move of (4, -4) still counts, (5, 0) does not.
  const bool click = std::abs(d.x()) < 5 && std::abs(d.y()) < 5;
  if (click && FFormulControl) FFormulControl->SetMouseLeftClick(true);
  event->accept();
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void TFormulLink::Click() {
  if (!FFormulControl) return;
  TPITFormul* formul = FFormulControl->PITFormul();
  const QString text = FormViewServices().LegalText(FFormulControl->CIF().Link);
  // Stays empty when the field control has no form.
  QString title;
  if (dynamic_cast<TPIT11*>(formul)) {
    title = QStringLiteral("PIT-11");
  } else if (formul) {
    title = formul->FormulName().Name;
  }
  FormViewServices().ShowLegalText(title, text);
}
