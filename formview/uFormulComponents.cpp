/*
 * Builds a multi-purpose form rectangle, a pointer-rest timer and the drop-down list of a choice
 * control out of Qt widgets. Setting a rectangle's kind creates the child widgets it needs;
 * resizing then places them, and clicks on a covering speed button are forwarded to the
 * rectangle's own handlers. Checking a tab unchecks its sibling tabs and reports to the parent
 * strip. The drop-down list asks its owner for entries, scale and position, builds one item per
 * entry, and a clicked item hands its index back to the owner. List items register themselves in
 * the list's shared item array on construction and leave it on destruction, so creation order
 * gives the index.
 */
#include "formview/uFormulComponents.h"

#include "formview/uComponents.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "formview/uColorUtils.h"

#include <cmath>

TRectangle::TRectangle(QWidget* AOwner) : QFrame(AOwner) {
  setFrameShape(QFrame::NoFrame);
  // Without tracking, move events would arrive only while a button is held, and the right-edge
  // cursor in mouseMoveEvent would not follow a plain hover.
  setMouseTracking(true);
}

TRectangle::~TRectangle() = default;

// One function object serves all rectangles. It is returned by reference so that a caller can
// install it by assignment; while it is empty, Click() skips it.
std::function<void()>& TRectangle::CommitActiveValue() {
  static std::function<void()> commit;
  return commit;
}

void TRectangle::SetComponentType(TComponentType Value) {
  // No fill and no stroke whatever the kind.
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(false);
  FFill = QBrush();
  FStroke = 0;
  update();
  // The fill and stroke are already reset by now, even for an unchanged kind. Returning here keeps
  // a repeated call from creating a second set of children.
  if (Value == FComponentType) return;
  FComponentType = Value;
  switch (Value) {
    case TComponentType::ctTabItem: {
      FTabItemLabel = new QLabel(this);
      FTabItemLabel->setAlignment(Qt::AlignCenter);
      FTabItemLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
      QFont f = FTabItemLabel->font();
      f.setPixelSize(15);
      FTabItemLabel->setFont(f);
      FTabItemRectangle = new QFrame(this);
      FTabItemRectangle->setAttribute(Qt::WA_TransparentForMouseEvents);
      FTabItemRectangle->setAutoFillBackground(true);
      FTabSpeedButton = new TSpeedButton(this);
      FTabSpeedButton->OnClick = [this] { Click(); };
      RecolourBar();
      // Places the new children at once instead of waiting for the next real resize. The null
      // event is why resizeEvent tests its argument before using it.
      resizeEvent(nullptr);
      break;
    }
    case TComponentType::ctCheckBox: {
      FCheckBox = new QCheckBox(this);
      // The label carries the text because a QCheckBox does not wrap its own. It lets the mouse
      // through, so a click on the text still toggles the box beneath.
      FCheckBoxLabel = new QLabel(FCheckBox);
      FCheckBoxLabel->setWordWrap(true);
      FCheckBoxLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
      FitCheckBox();
      break;
    }
    case TComponentType::ctButton: {
      FButton = new TSpeedButton(this);
      FButton->OnClick = [this] {
        if (OnClick) OnClick(this);
      };
      // The button covers the contents area, so the pointer entering and leaving is observed on
      // the button and passed on by eventFilter.
      FButton->installEventFilter(this);
      FButtonImage = new TImage(FButton);
      FButtonImage->setAttribute(Qt::WA_TransparentForMouseEvents);
      FButtonImage->setScaledContents(true);
      resizeEvent(nullptr);
      break;
    }
    case TComponentType::ctTabControl:
    case TComponentType::ctDefault:
      break;
  }
}

QString TRectangle::TabItemText() const { return FTabItemLabel ? FTabItemLabel->text() : QString(); }

void TRectangle::SetTabItemText(const QString& Value) {
  if (FTabItemLabel) FTabItemLabel->setText(Value);
}

// The strip's hook is asked before any state changes, so a refusal leaves this tab, its siblings
// and its bar as they were. An unchanged value returns early and raises no events.
void TRectangle::SetTabItemChecked(bool Value) {
  if (Value == FTabItemChecked) return;
  auto* strip = qobject_cast<TRectangle*>(parentWidget());
  // A parent of another kind gets no strip callbacks, but sibling tabs under it are still
  // unchecked below.
  if (strip && strip->FComponentType != TComponentType::ctTabControl) strip = nullptr;
  if (strip && strip->TabControlOnBeforeChange) {
    bool allow = true;
    strip->TabControlOnBeforeChange(this, Value, allow);
    if (!allow) return;
  }
  // Set before the callbacks that follow, so that handlers already read the new state. Siblings
  // report their change first, then the strip, then this tab.
  FTabItemChecked = Value;
  if (Value) {
    if (parentWidget()) {
      for (QObject* o : parentWidget()->children()) {
        auto* sibling = qobject_cast<TRectangle*>(o);
        if (sibling && sibling != this && sibling->FComponentType == TComponentType::ctTabItem) {
          // The recursion stops after one level, because a call with false never enters this loop.
          // The strip's before-change hook is asked for the sibling too.
          sibling->SetTabItemChecked(false);
        }
      }
    }
    if (strip && strip->TabControlOnChange) strip->TabControlOnChange(this);
  }
  RecolourBar();
  if (TabItemOnChange) TabItemOnChange(this);
}

void TRectangle::SetTabItemHighLight(bool Value) {
  FTabItemHighLight = Value;
  RecolourBar();
}

void TRectangle::RecolourBar() {
  // Checked wins over highlighted, so a highlighted tab shows its highlight only once it is
  // unchecked.
  FBarColor = FTabItemChecked ? kBarChecked : FTabItemHighLight ? kBarHighlighted : kBarDefault;
  if (!FTabItemRectangle) return;
  QPalette pal = FTabItemRectangle->palette();
  pal.setColor(QPalette::Window, QColor::fromRgba(FBarColor));
  FTabItemRectangle->setPalette(pal);
  FTabItemRectangle->update();
}

void TRectangle::TabControlResize() {
  QList<TRectangle*> tabs;
  for (QObject* o : children()) {
    auto* tab = qobject_cast<TRectangle*>(o);
    // isHidden() rather than !isVisible(): tabs in a strip that has not been shown yet still
    // count, so the layout works beforehand.
    if (tab && !tab->isHidden() && tab->FComponentType == TComponentType::ctTabItem) tabs.append(tab);
  }
  int n = 0;
  int m = 0;
  for (TRectangle* tab : tabs) {
    if (tab->TabItemMaxWidth < 1) {
      ++n;
    } else {
      m = tab->TabItemMaxWidth;
    }
  }
  const int w = width();
  if (n > 0 && w != m) {
    // Integer division can leave a few pixels free at the right: with no width limits, three tabs
    // in 400 pixels get 133 each and stand at 0, 133 and 266.
    const int each = (w - m) / n;
    for (TRectangle* tab : tabs) tab->resize(each, tab->height() > 0 ? tab->height() : height());
  }
  int x = 0;
  for (TRectangle* tab : tabs) {
    tab->move(x, 0);
    x += tab->width();
  }
}

QString TRectangle::CheckBoxText() const { return FCheckBoxLabel ? FCheckBoxLabel->text() : QString(); }

void TRectangle::SetCheckBoxText(const QString& Value) {
  if (!FCheckBoxLabel) return;
  FCheckBoxLabel->setText(Value);
  FitCheckBox();
}

void TRectangle::SetCheckBoxValue(bool Value) {
  if (FCheckBox) FCheckBox->setChecked(Value);
}

// The left 18 pixels are kept for the check mark, so with no margins a width of 200 leaves 182 for
// the text. The wrapped text's height then decides the rectangle's height.
void TRectangle::FitCheckBox() {
  if (!FCheckBox) return;
  const QMargins pad = contentsMargins();
  const int labelWidth = std::max(1, width() - pad.left() - pad.right() - 18);
  int h = FCheckBoxLabel->heightForWidth(labelWidth);
  // heightForWidth() gives a negative value when the height does not depend on the width.
  if (h < 0) h = FCheckBoxLabel->sizeHint().height();
  FCheckBoxLabel->setGeometry(18, 0, labelWidth, h);
  const int total = pad.top() + h + pad.bottom();
  FCheckBox->setGeometry(pad.left(), pad.top(), width() - pad.left() - pad.right(), std::max(h, 1));
  // This changes the height alone, and resizeEvent refits a check box only on a new width, so the
  // two do not call each other endlessly.
  if (height() != total) resize(width(), total);
}

QImage TRectangle::ButtonBitmap() const { return FButtonImage ? FButtonImage->Bitmap() : QImage(); }

void TRectangle::SetButtonBitmap(const QImage& Value) {
  if (FButtonImage) FButtonImage->SetBitmap(Value);
}

void TRectangle::Click() {
  if (FComponentType == TComponentType::ctTabItem) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      // The pending field value is committed before the tab switches. If that throws, the tab
      // stays unchecked and OnClick is not run.
      if (CommitActiveValue()) CommitActiveValue()();
      SetTabItemChecked(true);
    } catch (...) {
      // Override cursors are stacked, so the one set above has to be popped on the failing path as
      // well.
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
  }
  if (OnClick) OnClick(this);
}

void TRectangle::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // A release outside the rectangle cancels the click. Buttons and tab items are left out because
  // their speed button already raises the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      FComponentType != TComponentType::ctButton && FComponentType != TComponentType::ctTabItem) {
    Click();
  }
}

void TRectangle::mouseMoveEvent(QMouseEvent* event) {
  QFrame::mouseMoveEvent(event);
  if (!ResizeRightSide) return;
  // The last two pixels count as the edge: at width 100 that is x from 98.
  if (event->position().x() >= width() - 2) {
    setCursor(Qt::SizeHorCursor);
  } else {
    unsetCursor();
  }
}

void TRectangle::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  // For ctButton the event filter reports this instead, which avoids a second call for the same
  // entry.
  if (OnMouseEnter && FComponentType != TComponentType::ctButton) OnMouseEnter(this);
}

void TRectangle::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  // The pointer may leave straight from the right edge with the sizing cursor still set.
  unsetCursor();
  if (OnMouseLeave && FComponentType != TComponentType::ctButton) OnMouseLeave(this);
}

bool TRectangle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FButton) {
    if (event->type() == QEvent::Enter && OnMouseEnter) OnMouseEnter(this);
    if (event->type() == QEvent::Leave && OnMouseLeave) OnMouseLeave(this);
  }
  // The base result is false, so the button still receives the events watched here.
  return QFrame::eventFilter(watched, event);
}

void TRectangle::resizeEvent(QResizeEvent* event) {
  if (event) QFrame::resizeEvent(event);
  const QRect r = contentsRect();
  switch (FComponentType) {
    case TComponentType::ctTabItem:
      FTabItemLabel->setGeometry(r.left(), r.top(), r.width(), std::max(0, r.height() - 4));
      // bottom() is the last row inside, so a height of 30 without margins gives the label rows 0
      // to 25 and the bar rows 26 to 29.
      FTabItemRectangle->setGeometry(r.left(), r.bottom() - 3, r.width(), 4);
      FTabSpeedButton->setGeometry(rect());
      // The speed button has to stay above the label and the bar to receive clicks over the whole
      // tab.
      FTabSpeedButton->raise();
      break;
    case TComponentType::ctButton: {
      FButton->setGeometry(r);
      const QRect inner = FButton->rect().adjusted(2, 2, -2, -2);
      const int side = std::min({16, inner.width(), inner.height()});
      // The added 1 makes up for center() rounding down. In a 24 by 20 button the inner area is 20
      // by 16 at (2, 2), its centre is (11, 9), and the 16-pixel image lands at (4, 2), evenly
      // spaced.
      FButtonImage->setGeometry(inner.center().x() - side / 2 + 1, inner.center().y() - side / 2 + 1, side, side);
      break;
    }
    case TComponentType::ctCheckBox:
      if (event && event->oldSize().width() != width()) FitCheckBox();
      break;
    case TComponentType::ctTabControl:
      TabControlResize();
      break;
    case TComponentType::ctDefault:
      break;
  }
}

void TRectangle::SetFill(const QBrush& Value) {
  FFill = Value;
  update();
}

void TRectangle::SetStroke(quint32 Value) {
  FStroke = Value;
  update();
}

void TRectangle::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (FFill.style() == Qt::NoBrush && FStroke == 0) return;
  QPainter p(this);
  if (FFill.style() != Qt::NoBrush) p.fillRect(rect(), FFill);
  if (FStroke != 0) {
    p.setPen(QColor::fromRgba(FStroke));
    // drawRect() with a one-pixel pen reaches one pixel past the given size, so the right and
    // bottom lines would otherwise be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// --- TMouseOverDelay ----------------------------------------------------------------------------------

TMouseOverDelay::TMouseOverDelay(QObject* Owner) : QObject(Owner), FTimer(new QTimer(this)) {
  FTimer->setSingleShot(true);
  FTimer->setInterval(kDelayMs);
  connect(FTimer, &QTimer::timeout, this, &TMouseOverDelay::Run);
}

void TMouseOverDelay::Enter() {
  FTimer->stop();
  FShow = true;
  FTimer->start();
}

// Leaving before the show step has run replaces it, so OnShow is skipped and OnHide still runs
// after the delay.
void TMouseOverDelay::Leave() {
  FTimer->stop();
  FShow = false;
  FTimer->start();
}

void TMouseOverDelay::Fire() {
  if (!FTimer->isActive()) return;
  // Stopped first, so that the step is not run again by the timer.
  FTimer->stop();
  Run();
}

void TMouseOverDelay::Run() {
  try {
    if (FShow) {
      if (OnShow) OnShow();
    } else if (OnHide) {
      OnHide();
    }
  } catch (...) {
    // A failing refresh of the callout leaves the control as it is.
  }
}

// --- TComboBoxList2 -----------------------------------------------------------------------------------

TComboBoxList2::TComboBoxList2(IComboBoxList2Owner* ComboBox)
    : QFrame(ComboBox->ComboBoxControl() ? ComboBox->ComboBoxControl()->parentWidget() : nullptr),
      FComboBox(ComboBox),
      FResizeTimer(new QTimer(this)) {
  // ComboBox must not be null, as the base class initialiser already calls it.
  hide();
  // Opening or clicking the list does not take keyboard focus from the field.
  setFocusPolicy(Qt::NoFocus);
  setContentsMargins(1, 1, 1, 1);
  setObjectName(QStringLiteral("ComboBoxList2"));
  // The object name in the selector keeps the border off the items, which are QFrames too.
  setStyleSheet(QStringLiteral("#ComboBoxList2 { background-color: #FFFFFF; border: 1px solid #808080; }"));
  FResizeTimer->setSingleShot(true);
  FResizeTimer->setInterval(10);
  // Several items changing height restart the same timer, so the list is laid out once, 10 ms
  // after the last change.
  connect(FResizeTimer, &QTimer::timeout, this, &TComboBoxList2::FitHeight);
}

TComboBoxList2::~TComboBoxList2() {
  // The items are deleted here, while FItemList still exists, because their destructors remove
  // themselves from it. Leaving them to the base class would come too late. That removal also ends
  // the loop.
  FResizeTimer->stop();
  while (!FItemList.isEmpty()) delete FItemList.last();
}

// Rebuilds the list from scratch, which drops the selection. It does not show the list.
void TComboBoxList2::Update() {
  while (!FItemList.isEmpty()) delete FItemList.last();
  raise();
  if (QWidget* c = FComboBox->ComboBoxControl()) {
    move(c->x(), c->y() + int(std::lround(FComboBox->ComboBoxShownHeight())));
    resize(c->width(), height());
  }
  const double scale = FComboBox->ComboBoxScale();
  for (const QString& entry : FComboBox->ComboBoxEntries()) {
    // The constructor appends the item to FItemList, so nothing is added here.
    auto* item = new TRectangleListBoxItem(this);
    QFont f = item->Caption()->font();
    // A scale of zero or less counts as 1; a scale of 1.5 gives 19.5, rounded to 20 pixels. The
    // font is set before the text because SetText measures the caption with it.
    f.setPixelSize(std::max(1, int(std::lround(13 * (scale > 0 ? scale : 1.0)))));
    item->Caption()->setFont(f);
    item->SetText(entry);
    item->show();
  }
  FitHeight();
}

// Stacks the items inside the border: two items of height 30 stand at 1 and 31, and the list
// becomes 62 high. While the list is hidden, Qt defers the items' resize events until showing; a
// height that changes then restarts the timer and brings control back here.
void TComboBoxList2::FitHeight() {
  FResizeTimer->stop();
  int y = contentsMargins().top();
  for (TRectangleListBoxItem* item : FItemList) {
    item->setGeometry(contentsMargins().left(), y, width() - contentsMargins().left() - contentsMargins().right(),
                      item->height());
    y += item->height();
  }
  resize(width(), y + contentsMargins().bottom());
  update();
}

int TComboBoxList2::ItemIndex() const {
  for (int i = 0; i < FItemList.size(); ++i) {
    if (FItemList[i]->Selected()) return i;
  }
  return -1;
}

void TComboBoxList2::SetItemIndex(int Value) {
  if (Value < 0 || Value >= FItemList.size()) return;
  FItemList[Value]->SetSelected(true);
}

// --- TRectangleListBoxItem ----------------------------------------------------------------------------

TRectangleListBoxItem::TRectangleListBoxItem(TComboBoxList2* ComboBoxList)
    : QFrame(ComboBoxList), FComboBoxList(ComboBoxList) {
  FCaption = new QLabel(this);
  FCaption->setWordWrap(true);
  FCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCaption->setContentsMargins(0, 0, 0, 0);
  FComboBoxList->FItemList.append(this);
  // The width must be set before SetText, which wraps the caption to it. The height is
  // provisional.
  resize(ComboBoxList->width(), 20);
}

TRectangleListBoxItem::~TRectangleListBoxItem() { FComboBoxList->FItemList.removeOne(this); }

QString TRectangleListBoxItem::Text() const { return FCaption->text(); }

void TRectangleListBoxItem::SetText(const QString& Value) {
  FCaption->setText(Value);
  FitCaption();
}

void TRectangleListBoxItem::FitCaption() {
  constexpr int kMargin = 5;
  const int w = std::max(1, width() - 2 * kMargin);
  int h = FCaption->heightForWidth(w);
  if (h < 0) h = FCaption->sizeHint().height();
  FCaption->setGeometry(kMargin, kMargin, w, h);
  // A caption 16 pixels high gives an item of 26. The list is told only when the height really
  // changes.
  const int total = kMargin + h + kMargin;
  if (height() != total) {
    resize(width(), total);
    FComboBoxList->FResizeTimer->start();
  }
}

void TRectangleListBoxItem::SetSelected(bool Value) {
  if (Value == FSelected) return;
  FSelected = Value;
  if (Value) {
    for (TRectangleListBoxItem* other : FComboBoxList->FItemList) {
      // Keeps at most one item selected. The nested call passes false and so does not loop again.
      if (other != this) other->SetSelected(false);
    }
    const QList<TRectangleListBoxItem*>& items = FComboBoxList->FItemList;
    if (items.size() == 1) {
      FSides = sdNone;
    } else if (items.first() == this) {
      // The list's own border already closes the outer edges, so the first item draws only its
      // lower line, the last only its upper one, and a single item neither.
      FSides = sdBottom;
    } else if (items.last() == this) {
      FSides = sdTop;
    } else {
      FSides = sdTop | sdBottom;
    }
  } else {
    FSides = sdNone;
  }
  update();
}

void TRectangleListBoxItem::Click() {
  // The position in the list equals the entry's index, since Update creates the items in entry
  // order.
  const int index = int(FComboBoxList->FItemList.indexOf(this));
  FComboBoxList->ComboBox()->SetComboBoxItemIndex(index);
  FComboBoxList->hide();
}

void TRectangleListBoxItem::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  SetSelected(true);
}

void TRectangleListBoxItem::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  // Selection follows the pointer, so after it leaves, ItemIndex() gives -1 until another item is
  // selected.
  SetSelected(false);
  unsetCursor();
}

void TRectangleListBoxItem::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void TRectangleListBoxItem::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // FitCaption changes only the height, so testing the width keeps it from being entered again.
  if (event->oldSize().width() != width()) FitCaption();
}

void TRectangleListBoxItem::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.fillRect(rect(), FSelected ? SetDefaultGradient() : QBrush(Qt::white));
  p.setPen(QColor::fromRgba(0xFF808080));
  if (FSides & sdTop) p.drawLine(0, 0, width() - 1, 0);
  if (FSides & sdBottom) p.drawLine(0, height() - 1, width() - 1, height() - 1);
}
