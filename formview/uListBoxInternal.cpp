/*
 * Lays out a tree as one scrolled column of rows. The list keeps all rows in display order and its
 * top-level rows apart, while each row keeps its own children, so moving or deleting a row must
 * update these lists and the column together. A row registers itself on construction, AddObject
 * gives it its place, and its destructor takes it out again. Changes of height or visibility only
 * restart a realign timer. A click runs the row's handler at once and a delayed click from a
 * timer, which by default selects the row and starts a delayed scroll to it.
 */
#include "formview/uListBoxInternal.h"

#include "formview/uComponents.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

QTimer* OneShot(QObject* owner, int ms) {
  auto* t = new QTimer(owner);
  t->setSingleShot(true);
  t->setInterval(ms);
  return t;
}

}  // namespace

// --- TListBoxInternal ---------------------------------------------------------------------------------

TListBoxInternal::TListBoxInternal(QWidget* AOwner)
    : QScrollArea(AOwner),
      FRealignTimer(OneShot(this, 1)),
      FClickTimer(OneShot(this, 1)),
      FScrollToItemTimer(OneShot(this, 100)),
      FDragItemTimer(OneShot(this, 1)) {
  setObjectName(QStringLiteral("ListBox1Style1"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  FContent = new QWidget;
  FContent->setAutoFillBackground(true);
  QPalette pal = FContent->palette();
  pal.setColor(QPalette::Window, Qt::white);
  FContent->setPalette(pal);
  FColumn = new QVBoxLayout(FContent);
  FColumn->setContentsMargins(1, 1, 1, 1);
  FColumn->setSpacing(0);
  // The stretch stays last and takes the spare height, so a few rows keep to the top; rows are
  // inserted before it.
  FColumn->addStretch(1);
  setWidget(FContent);
  connect(FRealignTimer, &QTimer::timeout, this, &TListBoxInternal::Realign);
  connect(FClickTimer, &QTimer::timeout, this, [this] {
    FClickTimer->stop();
    TListBoxItemInternal* item = FClickedItem;
    // Cleared before the call, so that a click or a deletion caused by DoDelayedClick finds no
    // stale item here.
    FClickedItem = nullptr;
    if (item) item->DoDelayedClick();
  });
  connect(FScrollToItemTimer, &QTimer::timeout, this, &TListBoxInternal::ScrollToItem);
}

// Deletes the rows while the list's members still exist, because each row's destructor calls back
// into the list; the base class would delete its child widgets only after those members are gone.
TListBoxInternal::~TListBoxInternal() {
  Clear();
  OnChange = nullptr;
}

bool TListBoxInternal::IsTimersEnabled() const {
  return FRealignTimer->isActive() || FClickTimer->isActive() || FScrollToItemTimer->isActive() ||
         FDragItemTimer->isActive();
}

// Restarting the timer merges a burst of requests into one pass.
void TListBoxInternal::ResetRealignTimer() {
  FRealignTimer->stop();
  FRealignTimer->start();
}

// GlobalIndex counts positions without Item, which is removed first: in A, B, C, placing A at 2
// gives B, C, A. The column gets the same index, so widgets and FGlobalItems must keep the same
// order.
void TListBoxInternal::Place(TListBoxItemInternal* Item, int GlobalIndex) {
  FGlobalItems.removeOne(Item);
  GlobalIndex = std::clamp(GlobalIndex, 0, int(FGlobalItems.size()));
  FGlobalItems.insert(GlobalIndex, Item);
  FColumn->removeWidget(Item);
  FColumn->insertWidget(GlobalIndex, Item);
}

// The constructor has already entered Item in FGlobalItems, so this moves it rather than adding it
// a second time; a former parent loses it.
void TListBoxInternal::AddObject(TListBoxItemInternal* Item) {
  Item->LeaveParent();
  FItems.removeOne(Item);
  Item->SetLevel(0);
  Place(Item, int(FGlobalItems.size()));
  FItems.append(Item);
  Item->SetVisible(true);
  ResetRealignTimer();
}

void TListBoxInternal::InsertObject(int Index, TListBoxItemInternal* Item) {
  Item->LeaveParent();
  FItems.removeOne(Item);
  Item->SetLevel(0);
  Place(Item, Index);
  FItems.insert(std::clamp(Index, 0, int(FItems.size())), Item);
  Item->SetVisible(true);
  ResetRealignTimer();
}

// The loop ends because each deleted row removes itself from FItems through ItemGone. Rows go with
// their whole branch, and OnChange is not called for the lost selection.
void TListBoxInternal::Clear() {
  FClearing = true;
  while (!FItems.isEmpty()) delete FItems.last();
  FClearing = false;
  FSelected = nullptr;
}

TListBoxItemInternal* TListBoxInternal::ItemByText(const QString& Value) const {
  for (TListBoxItemInternal* item : FGlobalItems) {
    if (item->Text().compare(Value, Qt::CaseInsensitive) == 0) return item;
  }
  return nullptr;
}

int TListBoxInternal::ItemIndex() const { return FSelected ? int(FGlobalItems.indexOf(FSelected)) : -1; }

// OnChange is called even when nothing was selected before.
void TListBoxInternal::Unselect() {
  FSelected = nullptr;
  for (TListBoxItemInternal* item : FGlobalItems) {
    item->DoUnselect();
    item->update();
  }
  if (OnChange) OnChange();
}

void TListBoxInternal::SetSelected(TListBoxItemInternal* Value) {
  if (!Value) {
    Unselect();
    return;
  }
  // A line out of sight brings its whole branch back first.
  for (TListBoxItemInternal* p = Value->ParentItem(); p; p = p->ParentItem()) {
    // Tested again for each ancestor, so expanding stops as soon as the line is visible, and
    // branches further up that are already open are left alone.
    if (!Value->isVisibleTo(FContent) || !Value->IsShown()) p->SetIsExpanded(true);
  }
  TListBoxItemInternal* old = FSelected;
  FSelected = Value;
  // FSelected already holds the new line here, so DoUnselect and DoSelect overrides see the new
  // state. All lines are unselected first, then the one is selected.
  for (TListBoxItemInternal* item : FGlobalItems) item->DoUnselect();
  Value->DoSelect();
  if (old) old->update();
  Value->update();
  // Scrolling waits 100 ms, since expanding a branch above has only asked for a realignment and
  // the line's final position is not known yet.
  FScrollToItem = Value;
  FScrollToItemTimer->stop();
  FScrollToItemTimer->start();
  if (OnChange) OnChange();
}

// A row whose height changes in FitHeight restarts the realign timer, so passes repeat until the
// heights settle. A pending scroll is stopped meanwhile and counts its 100 ms again from the
// latest pass.
void TListBoxInternal::Realign() {
  FRealignTimer->stop();
  FScrollToItemTimer->stop();
  for (TListBoxItemInternal* item : FGlobalItems) {
    if (item->isVisibleTo(FContent)) item->FitHeight();
  }
  // The scroll area sizes the column to its viewport's width. Shrinking it
  // to its own size hint here narrowed every row for a moment: a one-line
  // caption wrapped, its row grew and shrank again, and the column, laid
  // out meanwhile, kept the taller row's room below it (and asked for the
  // next realignment, again and again).
  FColumn->activate();
  if (FScrollToItem) FScrollToItemTimer->start();
}

void TListBoxInternal::ScrollToItem() {
  FScrollToItemTimer->stop();
  if (FScrollToItem) ensureWidgetVisible(FScrollToItem, 0, 0);
  // Forgotten after one use; otherwise each later realignment would scroll back to this line.
  FScrollToItem = nullptr;
}

void TListBoxInternal::ItemClicked(TListBoxItemInternal* Item) {
  FClickedItem = Item;
  FClickTimer->stop();
  FClickTimer->start();
}

// Called first from a row's destructor, so that no timer or pointer reaches the dying row. A
// delayed click still waiting is dropped even if it was meant for another row, and a lost
// selection does not call OnChange.
void TListBoxInternal::ItemGone(TListBoxItemInternal* Item) {
  FGlobalItems.removeOne(Item);
  FRealignTimer->stop();
  FClickTimer->stop();
  FScrollToItemTimer->stop();
  FClickedItem = nullptr;
  if (FScrollToItem == Item) FScrollToItem = nullptr;
  if (FSelected == Item) FSelected = nullptr;
  FItems.removeOne(Item);
}

void TListBoxInternal::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    const int step = event->key() == Qt::Key_Down ? 1 : -1;
    int i = ItemIndex();
    // With nothing selected the index is -1: Down starts at 0, while Up goes to -2 and selects
    // nothing. Lines out of sight are stepped over, and at either end the selection stays. The key
    // is consumed in every case, so it does not scroll the area.
    for (i += step; i >= 0 && i < FGlobalItems.size(); i += step) {
      if (FGlobalItems[i]->isVisibleTo(FContent)) {
        SetSelected(FGlobalItems[i]);
        break;
      }
    }
    return;
  }
  QScrollArea::keyPressEvent(event);
}

void TListBoxInternal::paintEvent(QPaintEvent* event) {
  QScrollArea::paintEvent(event);
  // The paint events of a scroll area belong to its viewport, so the painter must open on that and
  // not on the area itself.
  QPainter p(viewport());
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void TListBoxInternal::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  ResetRealignTimer();
}

// --- TListBoxItemInternal -----------------------------------------------------------------------------

TListBoxItemInternal::TListBoxItemInternal(TListBoxInternal* InternalListBox)
    : QFrame(InternalListBox->FContent), FTreeViewInternal(InternalListBox) {
  FRow = new QHBoxLayout(this);
  FRow->setSpacing(0);
  FLayout = new QWidget(this);
  auto* inner = new QVBoxLayout(FLayout);
  inner->setContentsMargins(2, 0, 0, 0);
  inner->setSpacing(0);
  FLabel = new QLabel(FLayout);
  FLabel->setWordWrap(true);
  FLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Presses on the text go through the label and bubble up to the row, which turns them into
  // clicks.
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  inner->addWidget(FLabel);
  inner->addStretch(1);
  FRow->addWidget(FLayout, 1);
  ApplyMargin();
  // The row enters at the end of the display order, just before the stretch. It belongs to no
  // parent and is not a top-level item until one of the AddObject methods or InsertObject takes
  // it.
  FTreeViewInternal->FGlobalItems.append(this);
  FTreeViewInternal->FColumn->insertWidget(int(FTreeViewInternal->FGlobalItems.size()) - 1, this);
  FitHeight();
}

// The list and the parent let go of the row before its children are deleted. The children call
// LeaveParent on this row while they die, so its layout and item list must still be alive, as they
// are inside this body.
TListBoxItemInternal::~TListBoxItemInternal() {
  TListBoxInternal* list = FTreeViewInternal;
  list->ItemGone(this);
  LeaveParent();
  Clear();
  list->FColumn->removeWidget(this);
}

void TListBoxItemInternal::LeaveParent() {
  if (!FParentItem) return;
  TListBoxItemInternal* parent = FParentItem;
  parent->FItems.removeOne(this);
  FParentItem = nullptr;
  // With the last child gone the expand image goes too, and the margin grows to fill its place.
  if (parent->FItems.isEmpty() && parent->FExpandImage) {
    delete parent->FExpandImage;
    parent->FExpandImage = nullptr;
    parent->ApplyMargin();
  }
}

bool TListBoxItemInternal::DescendsFrom(const TListBoxItemInternal* Ancestor) const {
  for (const TListBoxItemInternal* p = FParentItem; p; p = p->FParentItem) {
    if (p == Ancestor) return true;
  }
  return false;
}

void TListBoxItemInternal::AddObject(TListBoxItemInternal* Item) {
  // An ancestor is refused because it would close a ring of parents, and the walks up through
  // FParentItem would never end.
  if (!Item || Item == this || DescendsFrom(Item)) return;
  Item->LeaveParent();
  FTreeViewInternal->FItems.removeOne(Item);
  Item->FParentItem = this;
  // After the last item that descends from this one, or right after it.
  const QList<TListBoxItemInternal*>& global = FTreeViewInternal->FGlobalItems;
  int after = int(global.indexOf(this));
  for (int i = 0; i < global.size(); ++i) {
    if (global[i] != Item && global[i]->DescendsFrom(this)) after = std::max(after, i);
  }
  const int itemAt = int(global.indexOf(Item));
  // Place counts without Item, so an item that now stands above the target shifts it by one. In A,
  // A1, B, X the last descendant of A is at 1 and X goes to 2; in X, A, A1 it is at 2, and X,
  // taken out first, also goes to 2, right after A1.
  FTreeViewInternal->Place(Item, itemAt >= 0 && itemAt <= after ? after : after + 1);
  FItems.append(Item);
  Item->SetLevel(FLevel + 1);
  if (!FExpandImage) {
    FExpandImage = new QLabel(this);
    FExpandImage->setObjectName(QStringLiteral("ExpandImage"));
    FExpandImage->setFixedWidth(20);
    FExpandImage->setAlignment(Qt::AlignCenter);
    const QImage icon = FormViewIcon(QStringLiteral("Expand"));
    if (!icon.isNull()) FExpandImage->setPixmap(QPixmap::fromImage(icon));
    FExpandImage->installEventFilter(this);
    FRow->insertWidget(0, FExpandImage, 0, Qt::AlignTop);
    ApplyMargin();
  }
  // A child of a collapsed or hidden line stays out of sight with it.
  Item->SetVisible(Item->IsShown());
  FTreeViewInternal->ResetRealignTimer();
}

// Each deleted child takes itself out of FItems in LeaveParent, which ends the loop.
void TListBoxItemInternal::Clear() {
  while (!FItems.isEmpty()) delete FItems.last();
}

void TListBoxItemInternal::SetLevel(int Value) {
  if (Value == FLevel) return;
  FLevel = Value;
  ApplyMargin();
}

// The expand image is as wide as one indent, so texts of one level line up with or without it: at
// level 1 a row with the image has margin 20 plus 20 for the image, a row without it has margin
// 40.
void TListBoxItemInternal::ApplyMargin() {
  FLeftMargin = TListBoxInternal::kIndent * (FExpandImage ? FLevel : FLevel + 1);
  FRow->setContentsMargins(FLeftMargin, 0, 0, 0);
}

QString TListBoxItemInternal::Text() const { return FText; }

void TListBoxItemInternal::SetText(const QString& Value) {
  FText = Value;
  // Only the label gets plain line feeds; Text and ItemByText work with the text as it was given.
  FLabel->setText(QString(Value).replace(u"\r\n"_qs, u"\n"_qs));
  FitHeight();
}

// The state is not stored but read from the first child's own flag; a row without children counts
// as expanded.
bool TListBoxItemInternal::IsExpanded() const { return FItems.isEmpty() || FItems.first()->IsShown(); }

void TListBoxItemInternal::SetIsExpanded(bool Value) {
  if (Value == IsExpanded()) return;
  for (TListBoxItemInternal* child : FItems) child->SetVisible(Value);
  // Opening a row opens the rows above it as well; closing one leaves them as they are.
  if (Value && FParentItem) FParentItem->SetIsExpanded(true);
  if (FExpandImage) {
    const QImage icon = FormViewIcon(Value ? QStringLiteral("Expand") : QStringLiteral("Expand2"));
    FExpandImage->setPixmap(icon.isNull() ? QPixmap() : QPixmap::fromImage(icon));
  }
}

void TListBoxItemInternal::SetVisible(bool Value) {
  FShown = Value;
  // A hidden line cannot stay selected; the same holds for the descendants below.
  if (!Value && IsSelected()) FTreeViewInternal->Unselect();
  // Shown on screen only while every line above it is shown: a collapsed
  // line hides its whole branch, and its descendants keep their own state.
  bool onScreen = Value;
  for (TListBoxItemInternal* p = FParentItem; p && onScreen; p = p->FParentItem) onScreen = p->FShown;
  QFrame::setVisible(onScreen);
  if (onScreen) {
    FitHeight();
  } else {
    setFixedHeight(0);
  }
  std::function<void(TListBoxItemInternal*, bool)> apply = [&](TListBoxItemInternal* item, bool parentOnScreen) {
    for (TListBoxItemInternal* c : item->FItems) {
      const bool show = parentOnScreen && c->FShown;
      if (!show && c->IsSelected()) FTreeViewInternal->Unselect();
      // The base class method is called on purpose: the child's SetVisible would overwrite its
      // FShown, and reopening the branch could not bring back the earlier state.
      c->QFrame::setVisible(show);
      if (show) {
        c->FitHeight();
      } else {
        c->setFixedHeight(0);
      }
      apply(c, show);
    }
  };
  apply(this, onScreen);
  FTreeViewInternal->ResetRealignTimer();
}

bool TListBoxItemInternal::IsSelected() const { return FTreeViewInternal->FSelected == this; }

bool TListBoxItemInternal::IsMouseOver() const { return rect().contains(mapFromGlobal(QCursor::pos())); }

void TListBoxItemInternal::Select() { FTreeViewInternal->SetSelected(this); }

// The row is used again after OnClick returns, so a handler must not delete it directly.
void TListBoxItemInternal::DoClick() {
  if (OnClick) OnClick(this);
  FTreeViewInternal->ItemClicked(this);
}

// Measures the wrapped text in the width left over: a row 200 wide with margin 20 and the expand
// image has 200 - 20 - 20 - 2 = 158. A row with no usable width yet takes its estimate from the
// viewport. A text 14 high gets 3 above it and a row of 20; one 34 high gets a row of 34.
void TListBoxItemInternal::FitHeight() {
  if (!FShown) return;
  int avail = width() - FLeftMargin - (FExpandImage ? 20 : 0) - 2;
  if (avail <= 0) avail = std::max(40, FTreeViewInternal->viewport()->width() - FLeftMargin - 24);
  // The row's buttons (a questionnaire row's add and delete) take their
  // width from the text, which may then wrap to another line.
  for (int i = 0; i < FRow->count(); ++i)
    if (QWidget* w = FRow->itemAt(i)->widget(); w && w != FLayout && w != FExpandImage && !w->isHidden())
      avail -= w->sizeHint().width() + FRow->spacing();
  avail = std::max(avail, 20);
  int h = FLabel->heightForWidth(avail);
  if (h < 0) h = FLabel->sizeHint().height();
  auto* inner = static_cast<QVBoxLayout*>(FLayout->layout());
  const int top = h < kMinHeight ? (kMinHeight - h) / 2 : 0;
  inner->setContentsMargins(2, top, 0, 0);
  const int target = h < kMinHeight ? kMinHeight : h;
  // Setting the height sends a resize event that comes back here, and also restarts realignment;
  // without this test both would go on for ever.
  if (std::abs(height() - target) > 0 || minimumHeight() != target || maximumHeight() != target) {
    setFixedHeight(target);
    FTreeViewInternal->ResetRealignTimer();
  }
}

void TListBoxItemInternal::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton;
  QFrame::mousePressEvent(event);
}

void TListBoxItemInternal::mouseReleaseEvent(QMouseEvent* event) {
  // The button must go down and come up inside the same row, so dragging off the row cancels the
  // click.
  const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  FPressed = false;
  QFrame::mouseReleaseEvent(event);
  if (click) DoClick();
}

void TListBoxItemInternal::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (FShown) FitHeight();
}

bool TListBoxItemInternal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FExpandImage && event->type() == QEvent::MouseButtonPress) {
    SetIsExpanded(!IsExpanded());
    // Consuming the press keeps it from the row, so opening or closing a branch does not select
    // the line.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void TListBoxItemInternal::paintEvent(QPaintEvent* event) {
  if (IsSelected()) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(0xFFCCE8FF));
  }
  QFrame::paintEvent(event);
}
