/*
 * Shows a list of suggested values right below a field's box and keeps one of them highlighted.
 * The field control passes the values to Update, which places the panel, builds one item per value
 * and stacks them. Hovering or SetItemIndex moves the selection, and a left click hands the choice
 * back through AcceptAutoComplete. Items and panel point at each other, so each side unhooks
 * itself from the other when destroyed. Height changes of items are gathered by a short timer
 * before the stack is laid out again.
 */
#include "formview/uAutoCompletePanel.h"

#include "formview/uColorUtils.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"

#include <QLabel>
#include <QPainter>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
constexpr int kCaptionMargin = 5;
constexpr float kItemFontSize = 13;
}  // namespace

// --- an item -----------------------------------------------------------------------------------

TAutoCompletePanelItem::TAutoCompletePanelItem(TAutoCompletePanel* panel)
    : QFrame(panel), FComboBoxList(panel), FCaption(new QLabel(this)) {
  setAutoFillBackground(false);
  FCaption->setWordWrap(true);
  // The label covers most of the item, so without this it would take the mouse events that the
  // item's own handlers rely on.
  FCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCaption->move(kCaptionMargin, kCaptionMargin);
  QFont f = FCaption->font();
  f.setPointSizeF(kItemFontSize * panel->Scale() * 0.75);
  FCaption->setFont(f);
  setFocusPolicy(Qt::NoFocus);
}

TAutoCompletePanelItem::~TAutoCompletePanelItem() {
  // The pointer is null when the panel itself is deleting the item, and there is then no list to
  // leave.
  if (FComboBoxList) FComboBoxList->Forget(this);
}

QString TAutoCompletePanelItem::Text() const { return FCaption->text(); }

void TAutoCompletePanelItem::SetText(const QString& text) {
  FCaption->setText(text);
  FitHeight();
}

// Wraps the text to the item's width and sets the height from the result. The resize can come back
// here through resizeEvent; the second pass finds the height already right and stops, so the
// height test is what ends the recursion.
void TAutoCompletePanelItem::FitHeight() {
  const int w = std::max(1, width() - 2 * kCaptionMargin);
  FCaption->setFixedWidth(w);
  const int h = FCaption->heightForWidth(w) > 0 ? FCaption->heightForWidth(w) : FCaption->sizeHint().height();
  FCaption->resize(w, h);
  const int total = h + 2 * kCaptionMargin;
  if (height() != total) {
    resize(width(), total);
    if (FComboBoxList) FComboBoxList->ItemResized();
  }
}

// Selecting an item first deselects the others; those nested calls pass false and go no deeper.
// The sides depend on the place in the list: the first item gets only a bottom line, the last only
// a top line, those between get both. A single item counts as the first.
void TAutoCompletePanelItem::SetSelected(bool value) {
  if (value == FSelected) return;
  FSelected = value;
  FTop = FBottom = false;
  if (value && FComboBoxList) {
    for (TAutoCompletePanelItem* other : FComboBoxList->FItemList)
      if (other != this) other->SetSelected(false);
    const auto& list = FComboBoxList->FItemList;
    const auto it = std::find(list.begin(), list.end(), this);
    const bool first = it == list.begin();
    const bool last = it != list.end() && it + 1 == list.end();
    if (first) FBottom = true;
    else if (last) FTop = true;
    else FTop = FBottom = true;
  }
  update();
}

void TAutoCompletePanelItem::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  SetSelected(true);
}

void TAutoCompletePanelItem::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  SetSelected(false);
}

void TAutoCompletePanelItem::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !FComboBoxList) return;
  // The item is selected before the control is told to accept, because the click may arrive after
  // the selection was moved elsewhere by SetItemIndex.
  SetSelected(true);
  if (TFormulControl* c = FComboBoxList->FormulControl()) c->AcceptAutoComplete(false);
}

void TAutoCompletePanelItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (FSelected) {
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor::fromRgba(0xFFFFFFFF));
    g.setColorAt(1, QColor::fromRgba(0xFFDDE8F5));
    p.fillRect(rect(), g);
  } else {
    p.fillRect(rect(), Qt::white);
  }
  p.setPen(QColor::fromRgba(0xFF808080));
  if (FTop) p.drawLine(0, 0, width(), 0);
  if (FBottom) p.drawLine(0, height() - 1, width(), height() - 1);
}

void TAutoCompletePanelItem::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FitHeight();
}

// --- the panel -----------------------------------------------------------------------------------

TAutoCompletePanel::TAutoCompletePanel(TFormulControl* formulControl)
    : QFrame(formulControl ? static_cast<QWidget*>(formulControl->StronaFormularza()) : nullptr),
      FFormulControl(formulControl) {
  setObjectName(QStringLiteral("AutoCompletePanel"));
  QWidget::setVisible(false);
  setFocusPolicy(Qt::NoFocus);
  setContentsMargins(1, 1, 1, 1);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setStyleSheet(QStringLiteral("TAutoCompletePanel, QFrame#AutoCompletePanel { border: 1px solid #808080; }"));
  FResizeTimer.setSingleShot(true);
  FResizeTimer.setInterval(10);
  QObject::connect(&FResizeTimer, &QTimer::timeout, this, [this] { ResizeTick(); });
}

TAutoCompletePanel::~TAutoCompletePanel() {
  FResizeTimer.stop();
  // Works on a copy with the back pointers cleared, so the item destructors do not call Forget.
  // Deleting the items here also keeps QWidget from destroying them as children later, when
  // FItemList no longer exists.
  const std::vector<TAutoCompletePanelItem*> items = FItemList;
  FItemList.clear();
  for (TAutoCompletePanelItem* item : items) {
    item->FComboBoxList = nullptr;
    delete item;
  }
}

void TAutoCompletePanel::Forget(TAutoCompletePanelItem* item) {
  FItemList.erase(std::remove(FItemList.begin(), FItemList.end(), item), FItemList.end());
}

// Each deleted item removes itself from FItemList through Forget, which is what lets the clearing
// loop end.
void TAutoCompletePanel::Update(const QStringList& values) {
  while (!FItemList.empty()) delete FItemList.back();
  raise();
  // Must come before the items are made: it sets the panel's width, which wraps their text, and
  // FScale, from which their constructor takes the font size.
  UpdatePosition();
  // Made from the last value to the first, then the list reversed: its
  // order is the values' and the display order.
  for (qsizetype i = values.size() - 1; i >= 0; --i) {
    auto* item = new TAutoCompletePanelItem(this);
    // The width has to be set before the text, since the height follows from the wrapping. The 10
    // is only a starting height that SetText corrects.
    item->resize(std::max(1, width() - 2), 10);
    item->SetText(values[i]);
    item->show();
    FItemList.push_back(item);
  }
  std::reverse(FItemList.begin(), FItemList.end());
  // Lays the items out at once and cancels the delayed pass that SetText may have started.
  ResizeTick();
}

// Stacks the items inside a one-pixel frame: two items of height 25 lie at y 1 and 26, and the
// panel becomes 52 high. The height is read after setGeometry because a new width can rewrap the
// text.
void TAutoCompletePanel::ResizeTick() {
  FResizeTimer.stop();
  int y = 1;
  for (TAutoCompletePanelItem* item : FItemList) {
    item->setGeometry(1, y, std::max(1, width() - 2), item->height());
    y += item->height();
  }
  resize(width(), y + 1);
  update();
}

void TAutoCompletePanel::UpdatePosition() {
  if (!FFormulControl || !FFormulControl->ControlInterface()) return;
  IControlInterface* ci = FFormulControl->ControlInterface();
  QWidget* box = ci->GetControl();
  // At a control scale of 1 the item font is 13 * 1.6 * 0.75 = 15.6 points, or 9.75 in a
  // sub-field.
  const float f = FFormulControl->SubField() ? 1.0f : kAutoCompletePanelScale;
  // The panel lies on the box's page: the box's place there.
  QPoint at = box->pos();
  // mapTo needs the panel's parent to be an ancestor of the box.
  if (box->parentWidget() != parentWidget() && parentWidget()) at = box->mapTo(parentWidget(), QPoint(0, 0));
  move(at.x(), at.y() + box->height());
  FScale = f * ci->GetControlScale();
  // The enlarged list is exactly as wide as the box.
  const int w = ci->GetWidth() > 0 ? static_cast<int>(std::lround(ci->GetWidth())) : box->width();
  resize(std::max(1, w), height());
  for (TAutoCompletePanelItem* item : FItemList) {
    QFont font = item->Caption()->font();
    font.setPointSizeF(std::max(1.0f, kItemFontSize * FScale * 0.75f));
    item->Caption()->setFont(font);
  }
  ResizeTick();
}

QString TAutoCompletePanel::GetValue(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("Indeks listy poza zakresem");
  return FItemList[static_cast<std::size_t>(index)]->Text();
}

// Gives -1 when nothing is selected, for instance after the mouse has left the list. GetValue
// throws on that index, so test it first.
int TAutoCompletePanel::ItemIndex() const {
  for (std::size_t i = 0; i < FItemList.size(); ++i)
    if (FItemList[i]->Selected()) return static_cast<int>(i);
  return -1;
}

// An index outside the list is ignored and the current selection stays, unlike in GetValue.
void TAutoCompletePanel::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) return;
  FItemList[static_cast<std::size_t>(index)]->SetSelected(true);
}
