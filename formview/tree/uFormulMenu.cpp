/*
 * Implements a pop-up menu as a panel of stacked rows, where a row can own a further panel that
 * opens beside it. Rows put themselves on their menu's list when constructed and take themselves
 * off when destroyed, and the layout is always derived from that list. A click goes through the
 * row's ItemClick, which either toggles the sub-menu or closes the whole chain and then switches
 * or adds a document through the callbacks and the host. Only the top menu watches the application
 * for outside presses; sub-menus are opened by timer and closed along with the menu above them.
 */
#include "formview/tree/uFormulMenu.h"

#include "document/UFormul.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uColorUtils.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>

#include <cmath>
#include <set>

using namespace dokumenty;

// Stands in when a caller passes no host, so FHost is never null and the menu can call it
// unchecked. The single static instance is shared by all such callers.
IFormulTreeHost& DefaultFormulTreeHost() {
  class TNoHost : public IFormulTreeHost {
   public:
    void ShowHelpMenuPodstawaPrawna(const QString&, const QString&) override {}
    void ShowZeznawikLastFormul(TZeznawikFormulType, TKogoDanePIT) override {}
  };
  static TNoHost host;
  return host;
}

namespace {

constexpr int kCheckImageWidth = 20;
constexpr int kCheckImageMargin = 4;

QPixmap IconPixmap(const QString& name) {
  const QImage i = FormViewIcon(name);
  return i.isNull() ? QPixmap() : QPixmap::fromImage(i);
}

}  // namespace

// --- TFormulMenu --------------------------------------------------------------------------------------

TFormulMenu::TFormulMenu(QWidget* AOwner, IFormulTreeHost* Host)
    : QFrame(AOwner ? AOwner->window() : nullptr,
             AOwner ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FHost(Host ? Host : &DefaultFormulTreeHost()) {
  setObjectName(QStringLiteral("FormulMenu"));
  // A child created before its window is shown would appear together with that window unless it is
  // hidden explicitly.
  hide();
  FContainer = new QFrame(this);
  FContainer->setObjectName(QStringLiteral("FormulMenuContainer"));
  FShadowEffect = new TShadowEffect(this);
  FShadowEffect->SetEnabled(true);
  setGraphicsEffect(FShadowEffect);
  // Height 2 is what Relayout gives an empty menu: one pixel of outline above and one below.
  resize(kInitialWidth, 2);
}

// The rows must go here, while FFormulMenuItemList still exists: their destructors remove
// themselves from it, which would be too late once QWidget deletes the children.
TFormulMenu::~TFormulMenu() {
  if (FOpen) qApp->removeEventFilter(this);
  FOpen = false;
  Clear();
}

TFormulMenuItem* TFormulMenu::Add(const QString& Text) {
  auto* item = new TFormulMenuItem(this);
  item->resize(width(), kItemHeight);
  item->SetText(Text);
  const QSize label = item->Label()->sizeHint();
  if (label.height() > item->height()) item->resize(width(), label.height() + 2);
  // The width covers the check image, the label, a margin and a square as wide as the row is high,
  // kept for the expand image. A label 100 wide in a 25 high row needs 20 + 100 + 4 + 25 = 149, so
  // a menu of width 50 grows to 149. Add never narrows the menu.
  const int needed = kCheckImageWidth + label.width() + kCheckImageMargin + item->height();
  if (width() < needed) SetMenuWidth(needed);
  Relayout();
  return item;
}

// The loop ends because each row's destructor takes the row off the list. The width stays as it
// was, so a caller that refills the menu resets it with SetMenuWidth.
void TFormulMenu::Clear() {
  while (!FFormulMenuItemList.isEmpty()) delete FFormulMenuItemList.last();
  Relayout();
}

void TFormulMenu::SetMenuWidth(int Value) {
  resize(Value, height());
  Relayout();
}

void TFormulMenu::Relayout() {
  // Starts at 1 to leave the outline free. Two rows of 25 land at y = 1 and y = 26, y ends at 51
  // and the menu becomes 52 high.
  int y = 1;
  for (TFormulMenuItem* item : FFormulMenuItemList) {
    item->setGeometry(1, y, width() - 2, item->height());
    y += item->height();
  }
  resize(width(), y + 1);
  // Qt holds back the resize event of a hidden widget until it is shown, so the container is
  // fitted here as well as in resizeEvent.
  FContainer->setGeometry(rect());
}

void TFormulMenu::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FContainer->setGeometry(rect());
  for (TFormulMenuItem* item : FFormulMenuItemList) item->resize(width() - 2, item->height());
}

void TFormulMenu::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // White under the default gradient, outlined in light grey.
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.fillRect(rect(), SetDefaultGradient());
  p.setPen(QColor::fromRgba(0xFFD3D3D3));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Only records the anchor; the position is worked out when the menu opens. FTarget is a QPointer,
// so if the control is destroyed first the menu opens where it last stood.
void TFormulMenu::PlaceAt(QWidget* Target, bool ToTheRight) {
  FTarget = Target;
  FToTheRight = ToTheRight;
}

void TFormulMenu::SetIsOpen(bool Value) {
  // Keeps installing and removing the event filter strictly paired.
  if (Value == FOpen) return;
  FOpen = Value;
  if (Value) {
    if (FTarget) {
      // Shown in the window of the control it opens from.
      QWidget* w = FTarget->window();
      if (!isWindow() && parentWidget() != w && w != this) setParent(w);
      const QPoint local = FToTheRight ? FTarget->rect().topRight() + QPoint(1, 0) : FTarget->rect().bottomLeft();
      QPoint at = FTarget->mapToGlobal(local);
      // A child widget is moved in its parent's coordinates, a top-level menu in global ones.
      if (parentWidget()) at = parentWidget()->mapFromGlobal(at);
      move(at);
    }
    show();
    raise();
    if (!FOwnerItem) qApp->installEventFilter(this);
  } else {
    // Sub-menus share this menu's parent instead of being its children, so hiding this menu would
    // leave them on screen.
    for (TFormulMenuItem* item : FFormulMenuItemList) {
      if (item->SubMenu()) item->SubMenu()->SetIsOpen(false);
    }
    hide();
    if (!FOwnerItem) qApp->removeEventFilter(this);
  }
}

void TFormulMenu::CloseAll() {
  TFormulMenu* top = this;
  while (top->FOwnerItem) top = top->FOwnerItem->OwnerFormulMenu();
  top->SetIsOpen(false);
}

// Covers the whole cascade, since a press in an open sub-menu must not count as outside the top
// menu. A closed menu keeps its geometry, hence the FOpen test.
bool TFormulMenu::ContainsGlobal(const QPoint& p) const {
  if (FOpen && rect().contains(mapFromGlobal(p))) return true;
  for (TFormulMenuItem* item : FFormulMenuItemList) {
    if (item->SubMenu() && item->SubMenu()->ContainsGlobal(p)) return true;
  }
  return false;
}

bool TFormulMenu::eventFilter(QObject* watched, QEvent* event) {
  // A press anywhere outside the menus closes them; a press on the control
  // that opened the menu is left to that control (it toggles the menu).
  if (event->type() == QEvent::MouseButtonPress && FOpen) {
    const QPoint p = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    const bool onTarget = FTarget && FTarget->rect().contains(FTarget->mapFromGlobal(p));
    if (!ContainsGlobal(p) && !onTarget) SetIsOpen(false);
  }
  // The press is not consumed, so a click outside closes the menu and still acts on whatever lies
  // under it.
  return QFrame::eventFilter(watched, event);
}

// --- TFormulMenuItem ----------------------------------------------------------------------------------

TFormulMenuItem::TFormulMenuItem(TFormulMenu* FormulMenu)
    : TSpeedButton(FormulMenu->FContainer), FOwnerFormulMenu(FormulMenu) {
  FormulMenu->FFormulMenuItemList.append(this);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setFocusPolicy(Qt::NoFocus);
  FCheckedImage = new QLabel(this);
  FCheckedImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCheckedImage->setAlignment(Qt::AlignCenter);
  FLabel = new QLabel(this);
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabel->setWordWrap(false);
  QFont f = FLabel->font();
  f.setPixelSize(12);
  FLabel->setFont(f);
  // Default action; the owner of a row may replace OnClick, and then none of ItemClick's work,
  // such as closing the menu, happens by itself.
  OnClick = [this] { ItemClick(); };
  show();
}

TFormulMenuItem::~TFormulMenuItem() {
  FOwnerFormulMenu->FFormulMenuItemList.removeOne(this);
  // The sub-menu is not a Qt child of this row, so it has to be deleted explicitly.
  delete FFormulMenu;
  FFormulMenu = nullptr;
}

QString TFormulMenuItem::Text() const { return FLabel->text(); }

void TFormulMenuItem::SetText(const QString& Value) {
  FLabel->setText(Value);
  FLabel->adjustSize();
  // Places the child labels again although the row's own size has not changed; the null event
  // skips the base class handler.
  resizeEvent(nullptr);
}

TFormulMenuItem* TFormulMenuItem::Add(const QString& Text) {
  if (!FFormulMenu) {
    FFormulMenu = new TFormulMenu(FOwnerFormulMenu->parentWidget() ? FOwnerFormulMenu->parentWidget() : nullptr,
                                  FOwnerFormulMenu->Host());
    if (FOwnerFormulMenu->parentWidget()) FFormulMenu->setParent(FOwnerFormulMenu->parentWidget());
    // Marks the menu as a sub-menu: it then installs no event filter, and CloseAll can climb
    // through it to the top.
    FFormulMenu->FOwnerItem = this;
    FFormulMenu->PlaceAt(this, true);
    FExpandTimer = new QTimer(this);
    FExpandTimer->setSingleShot(true);
    FExpandTimer->setInterval(kExpandDelayMs);
    connect(FExpandTimer, &QTimer::timeout, this,
            [this] { ExpandTimerFired(rect().contains(mapFromGlobal(QCursor::pos()))); });
    FExpandImage = new QLabel(this);
    FExpandImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    FExpandImage->setAlignment(Qt::AlignCenter);
    FExpandImage->setPixmap(IconPixmap(QStringLiteral("ListRight")));
    FExpandImage->show();
    resizeEvent(nullptr);
  }
  return FFormulMenu->Add(Text);
}

void TFormulMenuItem::resizeEvent(QResizeEvent* event) {
  if (event) TSpeedButton::resizeEvent(event);
  const int h = height();
  FCheckedImage->setGeometry(kCheckImageMargin, kCheckImageMargin, kCheckImageWidth, std::max(0, h - 2 * kCheckImageMargin));
  const int labelLeft = kCheckImageMargin + kCheckImageWidth;
  const QSize label = FLabel->sizeHint();
  FLabel->setGeometry(labelLeft, (h - label.height()) / 2, label.width(), label.height());
  if (FExpandImage) FExpandImage->setGeometry(width() - h, 0, h, h);
  if (FSeparator) {
    // For a 25 high row sep is lround(12.5) + 5 = 18. With a caption the frame starts at (25 - 18)
    // / 2 = 3, without one at 0; the visible line is the frame's bottom border.
    const int sep = h > 0 ? int(std::lround(h / 2.0)) + 5 : 0;
    const bool centred = !Text().trimmed().isEmpty();
    FSeparator->setGeometry(20, centred ? (h - sep) / 2 : 0, std::max(0, width() - 40), sep);
    // The caption fills the line's rectangle, so it stays centred when the
    // menu widens for a later item.
    if (FSeparatorCaption) FSeparatorCaption->setGeometry(FSeparator->rect());
  }
}

void TFormulMenuItem::ShowCheckIcon() {
  // A tick wins over the switch arrows when both flags are set.
  FCheckedIcon = FChecked ? QStringLiteral("Checked") : FChangeFormulEnabled ? QStringLiteral("LeftAndRight") : QString();
  FCheckedImage->setPixmap(FCheckedIcon.isEmpty() ? QPixmap() : IconPixmap(FCheckedIcon));
}

void TFormulMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  ShowCheckIcon();
}

void TFormulMenuItem::SetChangeFormulEnabled(bool Value) {
  if (Value == FChangeFormulEnabled) return;
  FChangeFormulEnabled = Value;
  ShowCheckIcon();
}

// The caption is copied from the current text, so SetText has to come first. The normal label is
// only hidden and remains the source of Text().
void TFormulMenuItem::SetIsSeparator(bool Value) {
  FIsSeparator = Value;
  setEnabled(!Value);
  FCheckedImage->setVisible(!Value);
  FLabel->setVisible(!Value);
  // The caption label is a child of the frame and goes with it, so its pointer only needs
  // clearing.
  delete FSeparator;
  FSeparator = nullptr;
  FSeparatorCaption = nullptr;
  if (!Value) return;
  FSeparator = new QFrame(this);
  FSeparator->setObjectName(QStringLiteral("Separator"));
  FSeparator->setAttribute(Qt::WA_TransparentForMouseEvents);
  FSeparator->setStyleSheet(
      QStringLiteral("#Separator { background: transparent; border: none; border-bottom: 1px solid #808080; }"));
  if (!Text().trimmed().isEmpty()) {
    auto* caption = FSeparatorCaption = new QLabel(Text(), FSeparator);
    caption->setObjectName(QStringLiteral("SeparatorCaption"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #808080; background: transparent;"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = caption->font();
    f.setPixelSize(12);
    caption->setFont(f);
    caption->show();
  }
  FSeparator->show();
  resizeEvent(nullptr);
}

void TFormulMenuItem::enterEvent(QEnterEvent* event) {
  TSpeedButton::enterEvent(event);
  if (FExpandTimer) FExpandTimer->start();
  // Tells the parent row that the pointer is inside its sub-menu, which keeps ExpandTimerFired
  // from closing it.
  if (TFormulMenuItem* owner = FOwnerFormulMenu->OwnerItem()) owner->FDontCloseSubMenu = true;
}

void TFormulMenuItem::leaveEvent(QEvent* event) {
  TSpeedButton::leaveEvent(event);
  if (FExpandTimer) FExpandTimer->start();
  if (TFormulMenuItem* owner = FOwnerFormulMenu->OwnerItem()) {
    owner->FDontCloseSubMenu = false;
    // Moving to a neighbouring row sets the flag again before these 500 ms run out, so the
    // sub-menu closes only if the pointer really left it.
    if (owner->FExpandTimer) owner->FExpandTimer->start();
  }
}

void TFormulMenuItem::ExpandTimerFired(bool PointerOverItem) {
  if (FExpandTimer) FExpandTimer->stop();
  if (!FFormulMenu || FDontCloseSubMenu) return;
  FFormulMenu->SetIsOpen(PointerOverItem);
}

void TFormulMenuItem::ItemClick() {
  if (FIsSeparator || !isEnabled()) return;
  IFormulTreeHost* host = FOwnerFormulMenu->Host();
  host->LockInterface();
  // Unlocks on every way out, including an exception from a callback.
  auto unlock = qScopeGuard([host] { host->UnlockInterface(); });
  if (FFormulMenu) {
    FFormulMenu->SetIsOpen(!FFormulMenu->IsOpen());
    return;
  }
  // The whole chain closes before any document is touched. A row with neither a switch nor a
  // collection does nothing beyond this.
  FOwnerFormulMenu->CloseAll();
  if (FChangeFormulEnabled) {
    if (OnFormulSkalaChange) OnFormulSkalaChange(this);
    return;
  }
  if (PITFormulCollection) AddDocument();
}

void TFormulMenuItem::AddDocument() {
  IFormulTreeHost* host = FOwnerFormulMenu->Host();
  TFormulCollection* collection = PITFormulCollection;
  const bool pit40a11a = dynamic_cast<TPIT40A11ACollection*>(collection) != nullptr;
  int choice = 0;
  if (pit40a11a) {
    choice = host->ShowPIT40A11ADialog();
    if (choice == 0) return;
  }
  // The new document is found by comparing pointers before and after the call, so its position
  // does not matter: {A, B} turning into {A, C, B} yields C.
  std::set<TPITFormul*> before;
  for (int i = 0; i < collection->Count(); ++i) before.insert(collection->GetFormul(i));
  collection->AddExternal(Kogo);
  TPITFormul* added = nullptr;
  for (int i = 0; i < collection->Count() && !added; ++i) {
    if (!before.count(collection->GetFormul(i))) added = collection->GetFormul(i);
  }
  if (dynamic_cast<TPIT11Collection*>(collection)) {
    host->ShowZeznawikLastFormul(TZeznawikFormulType::fwtPIT11, Kogo);
  } else if (dynamic_cast<TPITRCollection*>(collection)) {
    host->ShowZeznawikLastFormul(TZeznawikFormulType::fwtPITR, Kogo);
  } else if (dynamic_cast<TPIT8CCollection*>(collection)) {
    host->ShowZeznawikLastFormul(TZeznawikFormulType::fwtPIT8C, Kogo);
  } else if (pit40a11a) {
    if (added && added->DataTransferForm()) {
      // Choice 2 ticks the PIT40A box and any other non-zero choice the PIT11A box; 0 has already
      // returned without adding a document.
      const QString box = choice == 2 ? QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny")
                                      : QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny");
      if (TIntf<IDataTransferItem> item = FindItemByAnalyticText(added->DataTransferForm().get(), box)) {
        item->SetAsBool(true);
      }
    }
    host->ShowZeznawikLastFormul(TZeznawikFormulType::fwtPIT40, Kogo);
  } else if (OnFormulChange) {
    OnFormulChange(this);
  }
}
