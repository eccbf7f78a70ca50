/*
 * Builds the surroundings of a topic's controls: a caption bar with a close menu, an accept and
 * cancel bar, scaling, and a height that follows the content. Giving a frame its item registers it
 * with the controller and numbers its controls for focus order; destruction undoes these ties.
 * Closing, measuring and the second layout pass run from single-shot timers, after the event that
 * asked for them. A size change travels outward, to the collection frame and the content in the
 * main window or to the dialog in a modal one. The collection frame stacks its children and takes
 * its height from an expander when it has one.
 */
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikFrames.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"

#include "formview/uComponents.h"
#include "platform/Deferred.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sizes at scale 1 are stored on the widgets themselves, so a rescale starts from them and
// rounding errors do not add up over several changes.
constexpr const char* kOrgGeometry = "zeznawikOrgGeometry";
constexpr const char* kOrgFont = "zeznawikOrgFont";
constexpr const char* kOrgMargins = "zeznawikOrgMargins";
constexpr const char* kScale = "zeznawikScale";
constexpr const char* kOrgHeight = "zeznawikOrgHeight";

// A widget without the property reads as tag 0.
int Tag(const QWidget* w) { return w ? w->property("Tag").toInt() : 0; }
void SetTag(QWidget* w, int tag) { w->setProperty("Tag", tag); }

int Scaled(int v, double k) { return static_cast<int>(std::lround(v * k)); }

// Old is the scale the widget was drawn at before this call (its parent's
// while it was never scaled itself).
void ScaleChild(QWidget* w, double k, double old) {
  if (!w->property(kOrgGeometry).isValid()) {
    // First seen at another scale: its sizes at scale 1 follow from it.
    const QRect g = w->geometry();
    // A control 150 wide first met at scale 1.5 is stored as 100, and scale 2 then makes it 200.
    const double inv = old > 0 ? 1.0 / old : 1.0;
    w->setProperty(kOrgGeometry, QRect(Scaled(g.x(), inv), Scaled(g.y(), inv), Scaled(g.width(), inv),
                                      Scaled(g.height(), inv)));
    w->setProperty(kOrgFont, w->font().pointSizeF() * inv);
    const QMargins m = w->contentsMargins();
    // The QRect is just a holder for four numbers: x, y, width and height stand for the left, top,
    // right and bottom margins.
    w->setProperty(kOrgMargins, QRect(Scaled(m.left(), inv), Scaled(m.top(), inv), Scaled(m.right(), inv),
                                     Scaled(m.bottom(), inv)));
  }
  const QRect g = w->property(kOrgGeometry).toRect();
  const QRect m = w->property(kOrgMargins).toRect();
  const double pt = w->property(kOrgFont).toDouble();
  w->setContentsMargins(Scaled(m.x(), k), Scaled(m.y(), k), Scaled(m.width(), k), Scaled(m.height(), k));
  // A font set in pixels reports a point size of -1 and is left as it is.
  if (pt > 0) {
    QFont f = w->font();
    f.setPointSizeF(std::max(1.0, pt * k));
    w->setFont(f);
  }
  w->setGeometry(Scaled(g.x(), k), Scaled(g.y(), k), std::max(0, Scaled(g.width(), k)),
                 std::max(0, Scaled(g.height(), k)));
}

double OldScale(const QWidget* w, double ParentOld) {
  const QVariant v = w->property(kScale);
  return v.isValid() ? v.toDouble() : ParentOld;
}

void ScaleTree(QWidget* w, double k, double old) {
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    // Menus and dialogs owned by the widget are windows of their own and keep their size.
    if (!c || c->isWindow()) continue;
    // Frames that scale themselves take the factor whole.
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(c)) {
      f->SetScale(k);
      continue;
    }
    const double cold = OldScale(c, old);
    ScaleChild(c, k, cold);
    ScaleTree(c, k, cold);
    c->setProperty(kScale, k);
  }
}

QToolButton* MakeSpeedButton(QWidget* parent, const QString& text, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setProperty("class", QStringLiteral("formulspeedbuttonstyle"));
  b->setFocusPolicy(Qt::StrongFocus);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

TZeznawikFrameServices& ZeznawikFrameServices() {
  // The callbacks start out empty and are filled in by other code, so callers test one before they
  // use it.
  static TZeznawikFrameServices services;
  return services;
}

double ZeznawikWidgetScale(const QWidget* Widget) {
  if (!Widget) return 1.0;
  if (auto* f = dynamic_cast<const TZeznawikBaseFrame*>(Widget)) return f->Scale();
  const QVariant v = Widget->property(kScale);
  return v.isValid() ? v.toDouble() : 1.0;
}

int ZeznawikUnscaledHeight(const QWidget* Widget) {
  if (!Widget) return 0;
  // At scale 1 the widget's own height (it follows its content: a
  // collection frame grows with every item frame).
  if (std::abs(ZeznawikWidgetScale(Widget) - 1.0) < 1e-9) return Widget->height();
  const QVariant v = Widget->property(kOrgHeight);
  return v.isValid() ? v.toInt() : Widget->height();
}

void ScaleZeznawikWidget(QWidget* Widget, double K) {
  if (!Widget || K <= 0) return;
  const double old = ZeznawikWidgetScale(Widget);
  // At scale 1 the height is taken afresh on each call, because the content may have grown since
  // the last one. At another scale the stored height is used.
  if (std::abs(old - 1.0) < 1e-9) Widget->setProperty(kOrgHeight, Widget->height());
  if (std::abs(old - K) < 1e-9 && Widget->property(kOrgHeight).isValid()) return;
  if (!Widget->property(kOrgHeight).isValid()) Widget->setProperty(kOrgHeight, Scaled(Widget->height(), 1.0 / old));
  const int orgHeight = Widget->property(kOrgHeight).toInt();
  Widget->setProperty(kScale, K);
  ScaleTree(Widget, K, old);
  // Just the height is scaled here and the width stays with whoever lays the widget out: 115 at
  // scale 0.8 becomes 92.
  Widget->resize(Widget->width(), Scaled(orgHeight, K));
}

// --- TZeznawikBaseFrame ----------------------------------------------------------------------------

TZeznawikBaseFrame::TZeznawikBaseFrame(QWidget* Parent) : QFrame(Parent) {
  setProperty("class", QStringLiteral("zeznawikframe"));
  // The delay of 1 ms serves to let the current event handler return first. Starting a timer that
  // is already running merges the requests into one call.
  for (QTimer* t : {&FCloseTimer, &FResizeTimer, &FFaqClickTimer, &FMeasureTimer}) {
    t->setSingleShot(true);
    t->setInterval(1);
  }
  connect(&FMeasureTimer, &QTimer::timeout, this, [this] { MeasureTimerFired(); });
  FControlModifiedTimer.setSingleShot(true);
  FControlModifiedTimer.setInterval(kModifiedCheckMs);
  connect(&FCloseTimer, &QTimer::timeout, this, [this] { CloseTimerFired(); });
  connect(&FResizeTimer, &QTimer::timeout, this, [this] { ResizeTimerFired(); });
  connect(&FControlModifiedTimer, &QTimer::timeout, this, [this] { ControlModifiedTimerFired(); });
  connect(&FFaqClickTimer, &QTimer::timeout, this, [this] {
    TZeznawikCollection* c = FZeznawikItem ? FZeznawikItem->Collection() : nullptr;
    const QString guid = c ? c->GUID() : QString();
    if (!guid.isEmpty() && ZeznawikFrameServices().ShowHelpSearch)
      ZeznawikFrameServices().ShowHelpSearch(QStringLiteral("OpenZeznawik") + guid);
  });

  FTopBar = new QFrame(this);
  FTopBar->setObjectName(QStringLiteral("TopBar"));
  FTopBar->setProperty("class", QStringLiteral("zeznawiktopbar"));
  auto* bar = new QHBoxLayout(FTopBar);
  bar->setContentsMargins(2, 1, 3, 1);
  bar->setSpacing(0);
  FItemCaption = new QLabel(FTopBar);
  FItemCaption->setObjectName(QStringLiteral("ItemCaption"));
  FItemCaption->setTextFormat(Qt::PlainText);
  FItemCaption->setWordWrap(false);
  QFont cf = FItemCaption->font();
  cf.setBold(true);
  cf.setPixelSize(13);
  FItemCaption->setFont(cf);
  bar->addWidget(FItemCaption, 1);
  FFaqButton2 = MakeSpeedButton(FTopBar, QStringLiteral("Pytania użytkowników"), "FaqButton2");
  FFaqButton2->setFixedSize(161, 17);
  FFaqButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FFaqButton2->hide();
  connect(FFaqButton2, &QToolButton::clicked, this, [this] { FaqButtonClick(); });
  bar->addWidget(FFaqButton2);
  FDeleteButton = MakeSpeedButton(FTopBar, QString(), "DeleteButton");
  FDeleteButton->setFixedSize(18, 18);
  FDeleteButton->setFocusPolicy(Qt::NoFocus);
  FDeleteButton->setToolTip(QStringLiteral("Usuń lub zamknij"));
  const QImage del = FormViewIcon(QStringLiteral("Delete"));
  if (!del.isNull()) FDeleteButton->setIcon(QPixmap::fromImage(del));
  else FDeleteButton->setText(QStringLiteral("×"));
  bar->addWidget(FDeleteButton);
  FPopup = new QMenu(this);
  FPopup->setObjectName(QStringLiteral("Popup"));
  FDeleteAction = FPopup->addAction(QStringLiteral("Usuń"));
  FCloseAction = FPopup->addAction(QStringLiteral("Zamknij"));
  connect(FDeleteAction, &QAction::triggered, this, [this] { sbDeleteClick(); });
  connect(FCloseAction, &QAction::triggered, this, [this] { sbCloseClick(); });
  connect(FDeleteButton, &QToolButton::clicked, this, [this] {
    // The menu's left edge lies 110 pixels left of the button's right edge: for a button 18 wide
    // that is x = -92, so the menu opens to the left, inside the frame's side.
    FPopup->popup(FDeleteButton->mapToGlobal(QPoint(FDeleteButton->width() - 110, FDeleteButton->height())));
  });

  FAcceptCancelContent = new QFrame(this);
  FAcceptCancelContent->setObjectName(QStringLiteral("AcceptCancelContent"));
  FAcceptCancelContent->setProperty("class", QStringLiteral("zeznawikacceptcancel"));
  auto* ac = new QHBoxLayout(FAcceptCancelContent);
  ac->setContentsMargins(3, 4, 3, 3);
  FAcceptButton = MakeSpeedButton(FAcceptCancelContent, QStringLiteral("Akceptuj"), "AcceptButton");
  FCancelButton = MakeSpeedButton(FAcceptCancelContent, QStringLiteral("Anuluj"), "CancelButton");
  for (auto [b, icon] : {std::pair{FAcceptButton, "Checked"}, std::pair{FCancelButton, "No"}}) {
    b->setFixedSize(129, 28);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont bf = b->font();
    bf.setBold(b == FAcceptButton);
    b->setFont(bf);
    const QImage img = FormViewIcon(QLatin1String(icon));
    if (!img.isNull()) b->setIcon(QPixmap::fromImage(img));
    b->installEventFilter(this);
  }
  ac->addWidget(FAcceptButton);
  ac->addStretch(1);
  ac->addWidget(FCancelButton);
  FAcceptCancelContent->hide();
  // Through the virtual slots, so the topic frames' overrides run.
  connect(FAcceptButton, &QToolButton::clicked, this, [this] { AcceptButtonClick(); });
  connect(FCancelButton, &QToolButton::clicked, this, [this] { CancelButtonClick(); });
  LayoutBars();
}

TZeznawikBaseFrame::~TZeznawikBaseFrame() {
  // Set before the other steps, so that events they raise start no measuring.
  FInDestroy = true;
  FControlModifiedTimer.stop();
  // ResizeTimerFired would have released the interface lock taken in resizeEvent. With the timer
  // stopped, the loop below gives back what is still held.
  FResizeTimer.stop();
  FCloseTimer.stop();
  while (FLocksHeld > 0) SetInterfaceLock(false);
  if (FUnselectOnFree && FZeznawikItem && ParentForm() && !InModalHost()) {
    if (const auto& unselect = ZeznawikFrameServices().UnselectTreeItem; unselect && Controller())
      unselect(Controller(), FZeznawikItem);
  }
  // Needs FControlList, so it runs before the list is cleared. The two buttons die with this
  // frame, and their pointers would otherwise dangle in the controller's list.
  UnregisterControls();
  FControlList.clear();
  if (FRegisteredWith) FRegisteredWith->UnregisterFrame(this);
  // The update callback captures this frame and must be withdrawn before the frame is gone.
  if (FZeznawikItem) FZeznawikItem->RemoveOnUpdate(this);
  // The content lays itself out again once the frame has gone.
  if (!InModalHost()) {
    if (IZeznawikFrameContent* content = Content()) {
      if (auto* obj = dynamic_cast<QObject*>(content)) {
        // The guard becomes null if the content is destroyed before the deferred call runs. The
        // raw content pointer names the same object and is used after that test alone. Nothing in
        // the lambda refers to this frame, which no longer exists by then.
        QPointer<QObject> guard(obj);
        CallLater(obj, [guard, content] {
          if (!guard) return;
          // Once no frames are left, a left layout narrowed below 1 returns with its animation.
          // Otherwise the scale is worked out again for the frames that remain.
          if (content->ContentEmpty()) {
            if (!content->TabVisible()) return;
            if (content->LeftLayoutScaleX() < 1) content->ShowLeftAnimation();
            else content->UpdateContentSize();
          } else {
            content->UpdateLeftLayoutScale(true);
            content->UpdateContentSize();
            content->RefreshLeftLayout();
          }
        });
      }
    }
  }
}

uZeznawik::TZeznawik* TZeznawikBaseFrame::Controller() const {
  return FZeznawikItem ? FZeznawikItem->Zeznawik() : FRegisteredWith;
}

IZeznawikFrameContent* TZeznawikBaseFrame::Content() const {
  uZeznawik::TZeznawik* z = Controller();
  // Null without a controller or a main frame, or when the main frame does not offer this
  // interface. Callers have to test the result.
  return z ? dynamic_cast<IZeznawikFrameContent*>(z->MainFrame) : nullptr;
}

// window() returns the widget itself when it has no parent, so the test keeps a frame not yet
// placed from passing as its own form.
QWidget* TZeznawikBaseFrame::ParentForm() const { return parentWidget() ? window() : nullptr; }

bool TZeznawikBaseFrame::InModalHost() const { return qobject_cast<QDialog*>(ParentForm()) != nullptr; }

void TZeznawikBaseFrame::SetInterfaceLock(bool Value) {
  if (Value) {
    uZeznawik::TZeznawik* z = Controller();
    if (!z || !z->Host) return;
    // Locks are counted and belong to the controller that gave the first one. A release therefore
    // reaches the same host even if the item has changed meanwhile, and a lock from a different
    // controller is refused while any are held.
    if (FLocksHeld == 0) FLockController = z;
    if (FLockController != z) return;
    z->Host->SetLockInterface(true);
    ++FLocksHeld;
  } else if (FLocksHeld > 0) {
    --FLocksHeld;
    if (FLockController && FLockController->Host) FLockController->Host->SetLockInterface(false);
  }
}

void TZeznawikBaseFrame::SetZeznawikItem(TZeznawikItem* Item) {
  // Remembered before the members change. A frame that passes straight from one item to another
  // has already grown with the font and must not grow again.
  const bool first = Item && !FZeznawikItem && !FRegisteredWith;
  if (FZeznawikItem) FZeznawikItem->RemoveOnUpdate(this);
  FZeznawikItem = Item;
  uZeznawik::TZeznawik* z = Item ? Item->Zeznawik() : nullptr;
  // An item of the same controller keeps the registration; another controller, or no item at all,
  // ends it.
  if (FRegisteredWith && FRegisteredWith != z) {
    FRegisteredWith->UnregisterFrame(this);
    FRegisteredWith = nullptr;
  }
  if (z && !FRegisteredWith) {
    z->RegisterFrame(this);
    FRegisteredWith = z;
  }
  if (Item) Item->AddOnUpdate(this, [this](TZeznawikBaseClass*) { ItemUpdated(); });
  if (FMinWidth <= 0) FMinWidth = width();
  ZeznawikItemChanged();
  // Stores the state that the cancel button and the dialog's close question return to through
  // LoadAsText.
  if (Item) Item->SaveAsText();
  // A frame made at another font size than the normal one grows with it.
  if (first && z && std::abs(z->UserFontSize - 1.0f) >= 0.00001f) {
    ScaleByFontSize(this, z->UserFontSize);
    move(x(), -1);
  }
  if (!Item) return;
  UnregisterControls();
  FillControlList();
  NumberControls();
  if (HasFaq()) {
    const QImage info = FormViewIcon(QStringLiteral("Info"));
    if (!info.isNull()) FFaqButton2->setIcon(QPixmap::fromImage(info));
    // Its design width, or more when its caption needs it (the caption
    // was elided in the middle).
    FFaqButton2->setFixedWidth(std::max(161, FFaqButton2->sizeHint().width()));
    FFaqButton2->show();
  }
}

void TZeznawikBaseFrame::ItemUpdated() { ZeznawikItemChanged(); }

void TZeznawikBaseFrame::ZeznawikItemChanged() {
  FItemCaption->setText(FZeznawikItem ? FZeznawikItem->Caption() : QString());
  update();
}

bool TZeznawikBaseFrame::HasFaq() const {
  TZeznawikCollection* c = FZeznawikItem ? dynamic_cast<TZeznawikCollection*>(FZeznawikItem->Owner()) : nullptr;
  if (!c) return false;
  const QString guid = c->GUID();
  const auto& exists = ZeznawikFrameServices().IsGUIDExists;
  // The key must match the one the FFaqClickTimer handler passes to ShowHelpSearch, or the button
  // would be shown for a topic that the search does not open.
  return !guid.isEmpty() && exists && exists(QStringLiteral("OpenZeznawik") + guid);
}

void TZeznawikBaseFrame::FaqButtonClick() { FFaqClickTimer.start(); }

void TZeznawikBaseFrame::FillControlList() {
  if (FZeznawikItem) {
    for (TZeznawikField* f : FZeznawikItem->ZeznawikFields())
      if (f && f->ZeznawikControl()) FControlList.append(f->ZeznawikControl());
  }
  FControlList.append(FAcceptButton);
  FControlList.append(FCancelButton);
}

QList<QWidget*>* TZeznawikBaseFrame::TargetList() const {
  uZeznawik::TZeznawik* z = Controller();
  if (!z) return nullptr;
  // The list depends on where the frame sits at the time of the call, so controls have to be taken
  // out before the frame moves to another host.
  return InModalHost() ? &z->ModalControlList : &z->MainControlList;
}

void TZeznawikBaseFrame::NumberControls() {
  // The buttons follow the highest field tag: fields tagged 0 to 4 give Accept 5 and Cancel 6.
  // Starting at -1 gives them 0 and 1 in a frame without fields.
  int m = -1;
  for (QWidget* c : FControlList)
    if (c != FAcceptButton && c != FCancelButton) m = std::max(m, Tag(c));
  SetTag(FAcceptButton, m + 1);
  SetTag(FCancelButton, m + 2);
  int base = 0;
  if (TZeznawikCollection* coll = FZeznawikItem ? dynamic_cast<TZeznawikCollection*>(FZeznawikItem->Owner()) : nullptr) {
    const auto& items = coll->ZeznawikItems();
    const int i = static_cast<int>(std::find(items.begin(), items.end(), FZeznawikItem) - items.begin());
    // Separate ranges put the controls of several frames in item order. The third item (i = 2)
    // starts at 2000, or at 1500 when its collection itself belongs to an item.
    base = dynamic_cast<TZeznawikItem*>(coll->Owner()) ? 500 * i + 500 : 1000 * i;
  }
  QList<QWidget*>* target = TargetList();
  for (QWidget* c : FControlList) {
    const int tag = Tag(c);
    // The remainder takes off the base of an earlier numbering, so numbering again is harmless:
    // with base 2000, tag 3 becomes 2003, and 2003 becomes 2003 again. This works as long as the
    // tags within one frame stay below 500.
    SetTag(c, base != 0 && tag != 0 ? base + tag % 500 : base + tag);
    if (target) target->append(c);
  }
}

void TZeznawikBaseFrame::UnregisterControls() {
  QList<QWidget*>* target = TargetList();
  if (!target) return;
  for (QWidget* c : FControlList) target->removeAll(c);
}

void TZeznawikBaseFrame::ResetControlList() {
  // The old entries must leave the controller's list while FControlList still names them.
  UnregisterControls();
  FControlList.clear();
  FillControlList();
  NumberControls();
}

bool TZeznawikBaseFrame::FocusFirstFreeControl() {
  uZeznawik::TZeznawik* z = Controller();
  if (z && z->LockSetFocusFirstControl) return false;
  QWidget* best = nullptr;
  // The search finds the lowest tag that is not below FFirstControlFocusTag, among controls that
  // are visible, enabled and open to input. With equal tags the earlier one in the list wins.
  int bestTag = 9999999;
  for (QWidget* c : FControlList) {
    if (!c) continue;
    const bool visible = z ? z->IsControlVisible(c) : c->isVisibleTo(this);
    const bool enabled = z ? z->IsControlEnabled(c) : c->isEnabled();
    const bool result = z ? z->IsResultFieldOrReadOnly(c) : false;
    if (!visible || !enabled || result) continue;
    const int tag = Tag(c);
    if (tag < FFirstControlFocusTag) continue;
    if (tag < bestTag) {
      best = c;
      bestTag = tag;
    }
  }
  if (!best) return false;
  best->setFocus(Qt::OtherFocusReason);
  return true;
}

void TZeznawikBaseFrame::SetFocusFirstControl() {
  // A start tag above 0 can leave nothing to focus. The second try then covers the frame from tag
  // 0, and the start tag is put back for the next call. With a start tag of 0 the first try has
  // already covered that range.
  if (FocusFirstFreeControl() || FFirstControlFocusTag == 0) return;
  const int old = FFirstControlFocusTag;
  FFirstControlFocusTag = 0;
  FocusFirstFreeControl();
  FFirstControlFocusTag = old;
}

bool TZeznawikBaseFrame::IsControlModified() const {
  if (!FZeznawikItem) return false;
  const auto& test = ZeznawikFrameServices().ControlIsModified;
  if (!test) return false;
  // The callback answers twice: its return value says that it has a verdict on this control, and
  // the verdict is in modified. The first verdict ends the search, even when it is false.
  for (TZeznawikField* f : FZeznawikItem->ZeznawikFields()) {
    bool modified = false;
    if (f && f->ZeznawikControl() && test(f->ZeznawikControl(), modified)) return modified;
  }
  return false;
}

void TZeznawikBaseFrame::CheckIsModifiedPanel() {
  // Each call restarts the delay, so a burst of edits leads to one check, kModifiedCheckMs after
  // the last of them.
  FControlModifiedTimer.stop();
  FControlModifiedTimer.start();
}

void TZeznawikBaseFrame::ControlModifiedTimerFired() {
  FControlModifiedTimer.stop();
  SetAcceptCancelContentVisible((FZeznawikItem && FZeznawikItem->IsModified()) || IsControlModified());
}

void TZeznawikBaseFrame::SetAcceptCancelContentVisible(bool Value) {
  // While cancelling, the bar keeps its state, so that restoring the old values does not resize a
  // frame about to go.
  if (FCanceling || FAcceptCancelContentVisible == Value) return;
  FAcceptCancelContentVisible = Value;
  // Two heights move together: the stored one at scale 1 by the full constant, the real one by the
  // scaled bar, which is half of it at scale 0.5. Without the first, the next SetScale would lose
  // or keep the bar's space wrongly.
  const int bar = Scaled(kAcceptCancelHeight, FScale);
  if (property(kOrgHeight).isValid())
    setProperty(kOrgHeight, property(kOrgHeight).toInt() + (Value ? kAcceptCancelHeight : -kAcceptCancelHeight));
  FAcceptCancelContent->setVisible(Value);
  resize(width(), std::max(0, height() + (Value ? bar : -bar)));
  LayoutBars();
}

void TZeznawikBaseFrame::Release() {
  // A frame that has been released leaves the controller's list at once, so
  // the pending-edits check no longer finds it.
  if (FRegisteredWith) {
    FRegisteredWith->UnregisterFrame(this);
    FRegisteredWith = nullptr;
  }
  // Deletion waits for the event loop, because the button handlers call Release and go on using
  // the frame's members.
  deleteLater();
}

namespace {
void CloseModalHost(QWidget* frame) {
  // Does nothing for a frame in the main window. Cancel ends the dialog with Accepted as well,
  // since closeEvent lets such a dialog close without asking.
  if (auto* host = qobject_cast<QDialog*>(frame->window()); host && host != frame && host->isModal())
    host->done(QDialog::Accepted);
}
}  // namespace

void TZeznawikBaseFrame::AcceptButtonClick() {
  // Set first, so that FormCloseQuery and CloseTimerFired treat the frame as settled whatever the
  // calls below set off.
  FAccepted = true;
  uZeznawik::TZeznawik* z = Controller();
  if (z) z->KillFocusControl();
  // Until the deferred deletion, the measuring and the main window's layout passes skip this
  // frame.
  FLockReleaseResize = true;
  if (z) z->ReloadZaliczkiInternal();
  Release();
  if (z) {
    z->ForgetConversionSnapshot();
    z->SaveUndoRedo();
  }
  // The accepted state becomes the one a later cancel goes back to.
  if (FZeznawikItem) FZeznawikItem->SaveAsText();
  CloseModalHost(this);
}

void TZeznawikBaseFrame::CancelButtonClick() {
  FCanceling = true;
  uZeznawik::TZeznawik* z = Controller();
  if (z) z->KillFocusControl();
  FLockReleaseResize = true;
  if (FZeznawikItem) {
    const bool old = z ? z->LockZeznawikControlUpdate : false;
    if (z) z->LockZeznawikControlUpdate = true;
    // Puts back the former value instead of false, so a lock set by a caller survives. The
    // enclosing block ends right after LoadAsText, which limits the lock to the restoring of the
    // item.
    struct TRestore {
      uZeznawik::TZeznawik* Z;
      bool Old;
      ~TRestore() {
        if (Z) Z->LockZeznawikControlUpdate = Old;
      }
    } restore{z, old};
    FZeznawikItem->LoadAsText();
  }
  Release();
  // The conversion is undone after the item has its old text back, and the flag is cleared so that
  // it is not undone a second time.
  if (z && z->RodzajRozliczeniaChanged) {
    z->UndoConversion();
    z->RodzajRozliczeniaChanged = false;
  }
  CloseModalHost(this);
}

void TZeznawikBaseFrame::sbCloseClick() {
  // The menu that raised this click belongs to the frame, and closing can remove the frame, so the
  // work is left to CloseTimerFired.
  FCloseTimer.stop();
  FCloseActionKind = caClose;
  FCloseTimer.start();
}

void TZeznawikBaseFrame::sbDeleteClick() {
  FCloseTimer.stop();
  FCloseActionKind = caDelete;
  uZeznawik::TZeznawik* z = Controller();
  const auto kill = [z] {
    if (z) z->KillFocusControl();
  };
  if (ShowItemDeleteDialog(kill) == aiddAccept) FCloseTimer.start();
}

void TZeznawikBaseFrame::CloseTimerFired() {
  FCloseTimer.stop();
  if (FCloseActionKind == caClose) {
    uZeznawik::TZeznawik* z = Controller();
    // Going through click() reaches CancelButtonClick with any override of it. It works while the
    // bar is hidden, as long as the button is enabled.
    if ((!z || z->CheckDialog()) && !FAccepted) FCancelButton->click();
    return;
  }
  // The local copy outlives the member, which SetZeznawikItem(nullptr) clears. The frame lets go
  // of the item before Free, so its callback and pointer do not refer to a freed object.
  TZeznawikItem* item = FZeznawikItem;
  if (!item) return;
  item->Delete();
  SetZeznawikItem(nullptr);
  item->Free();
}

void TZeznawikBaseFrame::SetScreenToControl() {
  // The expander is opened before scrolling, so that the frame has a place on screen to scroll to.
  if (TZeznawikCollection* c = FZeznawikItem ? FZeznawikItem->Collection() : nullptr) {
    if (TZeznawikBaseCollectionFrame* cf = c->ZeznawikBaseCollectionFrame(); cf && cf->ZeznawikExpander())
      cf->ZeznawikExpander()->Expand();
  }
  uZeznawikControls::ScrollControlIntoView(this);
}

void TZeznawikBaseFrame::SetScale(double K) {
  if (K <= 0 || FScaling) return;
  // At scale 1 the current height is the design height. It is read again here because the frame
  // may have grown with its content.
  if (std::abs(FScale - 1.0) < 1e-9) setProperty(kOrgHeight, height());
  if (std::abs(K - FScale) < 1e-9 && property(kOrgHeight).isValid()) return;
  // The resizes below come back through resizeEvent, which does not pass them on to the content
  // while this is set.
  FScaling = true;
  if (!property(kOrgHeight).isValid()) setProperty(kOrgHeight, Scaled(height(), 1.0 / FScale));
  const int orgHeight = property(kOrgHeight).toInt();
  const double old = FScale;
  FScale = K;
  setProperty(kScale, K);
  // The bars are laid out by the frame itself, the topic's own controls
  // from their sizes at scale 1.
  for (QObject* o : children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (!c || c->isWindow() || c == FTopBar || c == FAcceptCancelContent) continue;
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(c)) {
      f->SetScale(K);
      continue;
    }
    const double cold = OldScale(c, old);
    ScaleChild(c, K, cold);
    ScaleTree(c, K, cold);
    c->setProperty(kScale, K);
  }
  // LayoutBars sets the geometry of the bars themselves, so just their children are scaled here.
  for (QWidget* bar : {FTopBar, FAcceptCancelContent}) {
    ScaleTree(bar, K, OldScale(bar, old));
    bar->setProperty(kScale, K);
  }
  // Counting from the design height brings the frame back exactly: 400 becomes 300 at scale 0.75
  // and 400 again at scale 1.
  resize(width(), Scaled(orgHeight, K));
  LayoutBars();
  FScaling = false;
}

void TZeznawikBaseFrame::LayoutBars() {
  const int top = Scaled(kTopBarHeight, FScale);
  FTopBar->setGeometry(0, 0, width(), top);
  FTopBar->raise();
  const int bar = Scaled(kAcceptCancelHeight, FScale);
  // The bar stays one pixel inside the frame, so the border drawn in paintEvent remains visible.
  // With a height of 300 and a bar of 35 it starts at 264.
  FAcceptCancelContent->setGeometry(1, height() - bar - 1, std::max(0, width() - 2), bar);
  FAcceptCancelContent->raise();
}

// isHidden() rather than isVisible(): the bar has to count even while the frame itself is not on
// screen yet.
int TZeznawikBaseFrame::ShownTopBarHeight() const { return FTopBar->isHidden() ? 0 : FTopBar->height(); }

int TZeznawikBaseFrame::MeasureBody(QWidget* Body, TBodyHeight Measure) const {
  QLayout* l = Body->layout();
  if (Measure == TBodyHeight::SizeHint || !l) return Body->sizeHint().height();
  // Applies pending layout changes before the sizes are read. A layout with wrapped text has to be
  // asked for its height at the frame's width, as its plain hint assumes another width.
  l->activate();
  return l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
}

void TZeznawikBaseFrame::PlaceBody(QWidget* Body, int Height) {
  Body->setGeometry(0, ShownTopBarHeight(), width(), Height);
}

void TZeznawikBaseFrame::FitBody(QWidget* Body, int Height) {
  PlaceBody(Body, Height);
  // A top bar of 20, a body of 200 and a shown accept bar of 35 give a frame 255 high.
  int h = ShownTopBarHeight() + Height;
  if (AcceptCancelContentVisible()) h += AcceptCancelContent()->height();
  if (height() != h) resize(width(), h);
}

void TZeznawikBaseFrame::FitBody(QWidget* Body, TBodyHeight Measure) {
  if (QLayout* l = Body->layout()) l->activate();
  FitBody(Body, MeasureBody(Body, Measure));
}

bool TZeznawikBaseFrame::event(QEvent* Event) {
  const QEvent::Type t = Event->type();
  // The body's height is settled after the layout request has been handled, so measuring waits for
  // the timer, and several requests in a row lead to one measurement.
  if ((t == QEvent::LayoutRequest || t == QEvent::Show) && !FInDestroy) FMeasureTimer.start();
  return QFrame::event(Event);
}

void TZeznawikBaseFrame::MeasureTimerFired() {
  // Tested when the timer fires and not when it is started, because the frame may have begun to
  // close or scale in between.
  if (FInDestroy || FScaling || FLockReleaseResize || FCanceling || !FZeznawikItem || !isVisible()) return;
  UpdateHeight();
}

void TZeznawikBaseFrame::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  // Word-wrapped texts take other heights at another width.
  if (Event->oldSize().width() != width() && !FInDestroy) FMeasureTimer.start();
  LayoutBars();
  // The content's layout can resize this frame again from within this call. FLockResize stops that
  // recursion, and the guard below clears it at the end of the block.
  if (parentWidget() && !InModalHost() && !FLockResize && !FLockReleaseResize && !FScaling) {
    FLockResize = true;
    struct TUnlock {
      bool& Flag;
      ~TUnlock() { Flag = false; }
    } unlock{FLockResize};
    IZeznawikFrameContent* content = Content();
    if (content) {
      if (FFirstResize) content->UpdateLeftLayoutScale(false);
      content->UpdateContentSize();
    }
    // ResizeTimerFired sets this flag during its own pass, so a resize caused by that pass does
    // not start the timer once more.
    if (!FLockResizeTimer) {
      // One lock covers one run of the timer. Further resizes while it is pending extend the wait
      // without taking another lock, which matches the single release in ResizeTimerFired.
      if (!FResizeTimer.isActive()) SetInterfaceLock(true);
      FResizeTimer.start();
      if (FFirstResize) {
        FFirstResize = false;
        if (content) content->HideLeftAnimation();
      }
      TZeznawikCollection* c = FZeznawikItem ? FZeznawikItem->Collection() : nullptr;
      if (TZeznawikBaseCollectionFrame* cf = c ? c->ZeznawikBaseCollectionFrame() : nullptr) {
        // The collection frame takes its new height from the item frames, so the content has to be
        // measured a second time after it.
        cf->UpdateSize();
        if (content) content->UpdateContentSize();
      }
    }
  }
  if (parentWidget() && InModalHost() && ZeznawikFrameServices().ModalFrameResized) {
    const bool shrunk = ZeznawikFrameServices().ModalFrameResized(qobject_cast<QDialog*>(ParentForm()), this);
    QLayout* bar = FAcceptCancelContent->layout();
    QMargins m = bar->contentsMargins();
    // In a window that keeps its shrunk size, the wider margin moves the cancel button away from
    // the right edge.
    m.setRight(shrunk ? 20 : 3);
    bar->setContentsMargins(m);
  }
  uZeznawikControls::RelayoutMessagesCallouts();
}

void TZeznawikBaseFrame::ResizeTimerFired() {
  FLockResizeTimer = true;
  FResizeTimer.stop();
  // The second layout pass, once the event that resized the frame is over.
  if (!FLockReleaseResize) {
    if (IZeznawikFrameContent* content = Content()) content->UpdateContentSize();
  }
  FLockResizeTimer = false;
  // Comes last, so the interface stays locked until the second pass has finished.
  SetInterfaceLock(false);
}

void TZeznawikBaseFrame::paintEvent(QPaintEvent* Event) {
  QFrame::paintEvent(Event);
  QPainter p(this);
  const QRect r = rect();
  if (FZeznawikItem) {
    // White from half height up, light blue at the bottom edge.
    QLinearGradient g(r.center().x(), r.bottom(), r.center().x(), r.top());
    g.setColorAt(0, QColor(0xE6, 0xF2, 0xFF));
    g.setColorAt(0.5, Qt::white);
    g.setColorAt(1, Qt::white);
    p.fillRect(r, g);
    const QRect t = FTopBar->geometry();
    QLinearGradient tg(t.center().x(), t.bottom(), t.center().x(), t.top());
    tg.setColorAt(0, QColor(0x1A, 0x5F, 0x2D));
    tg.setColorAt(1, QColor(0x51, 0x96, 0x64));
    p.fillRect(t, tg);
  }
  p.setPen(QColor(0xD3, 0xD3, 0xD3));
  // A one pixel pen draws the right and bottom lines just outside the given rectangle, hence the
  // smaller size.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void TZeznawikBaseFrame::mousePressEvent(QMouseEvent* Event) {
  QFrame::mousePressEvent(Event);
  // A click on an empty part of the frame ends editing.
  uZeznawik::TZeznawik* z = Controller();
  if (FZeznawikItem && z && z->FocusedField()) uZeznawikControls::ResetFocusedControl();
}

bool TZeznawikBaseFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // Watches the focus of the two buttons to light them up, and passes the event on in either case.
  // Losing focus during destruction is left out, as restyling would serve no purpose then.
  if (Watched == FAcceptButton || Watched == FCancelButton) {
    auto* b = static_cast<QToolButton*>(Watched);
    if (Event->type() == QEvent::FocusIn) SetHighlight(b, true);
    else if (Event->type() == QEvent::FocusOut && !FInDestroy) SetHighlight(b, false);
  }
  return QFrame::eventFilter(Watched, Event);
}

void TZeznawikBaseFrame::SetHighlight(QToolButton* Button, bool On) {
  Button->setProperty("glow", On);
  // Style sheet rules that depend on a property are not applied again when it changes; taking the
  // style off and putting it on makes the new glow value count.
  Button->style()->unpolish(Button);
  Button->style()->polish(Button);
}

// --- TZeznawikBaseCollectionFrame -------------------------------------------------------------------

namespace {

TZeznawikBaseCollectionFrame::TExpanderMaker& ExpanderMaker() {
  static TZeznawikBaseCollectionFrame::TExpanderMaker maker;
  return maker;
}

}  // namespace

void TZeznawikBaseCollectionFrame::SetExpanderMaker(TExpanderMaker Maker) { ExpanderMaker() = std::move(Maker); }

TZeznawikBaseCollectionFrame::TZeznawikBaseCollectionFrame(QWidget* Parent) : QFrame(Parent) {
  resize(621, 115);
  // Frames built before SetExpanderMaker was given a maker have no expander, and the other methods
  // allow for that. With one, the frame keeps its width of 621 and takes the expander's height in
  // place of 115.
  if (ExpanderMaker()) FExpander = ExpanderMaker()(this);
  if (FExpander) {
    FExpander->Widget()->setParent(this);
    FExpander->Widget()->move(0, 0);
    FExpander->Widget()->resize(width(), FExpander->Widget()->height());
    resize(width(), FExpander->Widget()->height());
    FExpander->Widget()->show();
    Update();
  }
}

TZeznawikBaseCollectionFrame::~TZeznawikBaseCollectionFrame() {
  // Listeners are told while the expander and its container still exist; the frame owns the
  // expander and deletes it afterwards.
  if (OnDestroy) OnDestroy(this);
  delete FExpander;
}

QWidget* TZeznawikBaseCollectionFrame::Container() { return FExpander ? FExpander->Container() : this; }

void TZeznawikBaseCollectionFrame::SetZeznawikCollection(TZeznawikCollection* Value) {
  FZeznawikCollection = Value;
  if (FExpander) FExpander->SetCollection(Value, Value ? Value->Caption() : QString());
}

void TZeznawikBaseCollectionFrame::Update() {
  if (!FExpander) return;
  FExpander->UpdateSize(true);
  resize(width(), FExpander->Widget()->height());
}

void TZeznawikBaseCollectionFrame::UpdateSize() {
  if (!FExpander) return;
  FExpander->UpdateSize(false);
  resize(width(), FExpander->Widget()->height());
}

void TZeznawikBaseCollectionFrame::UpdateFrame() {
  QWidget* host = Container();
  int top = 0;
  int width = 0;
  // Children are stacked in the order of children(), which raise() on one of them would change.
  // Two frames 120 and 80 high land at 0 and 120 and make a total of 200.
  for (QObject* o : host->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || (FExpander && w == FExpander->Widget())) continue;
    w->move(0, top);
    top += w->height();
    width = std::max(width, w->width());
  }
  // With an expander the height comes from its own measurement; without one it is the sum of the
  // stacked children.
  if (FExpander) {
    FExpander->UpdateSize(true);
    FExpander->Widget()->resize(this->width(), FExpander->Widget()->height());
    resize(this->width(), FExpander->Widget()->height());
  } else {
    resize(std::max(width, this->width()), top);
  }
}

void TZeznawikBaseCollectionFrame::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  // Width is handed down to the expander here, while height goes the other way in Update and
  // UpdateSize. Testing both widths avoids needless resizes.
  if (FExpander && Event->oldSize().width() != width() && FExpander->Widget()->width() != width())
    FExpander->Widget()->resize(width(), FExpander->Widget()->height());
}

void TZeznawikBaseCollectionFrame::SetScreenToControl() { uZeznawikControls::ScrollControlIntoView(this); }

// --- messages of the topic frames' acceptance ---------------------------------------------------

void ShowZeznawikWarning(const QString& Text) {
  TMessageBoxForm::Show(MessageBoxMainWindow(), QStringLiteral("Zeznawik"), Text,
                        QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage(),
                        {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
}

bool ShowKrajEmptyMessage(const QString& Kraj) {
  // True means the value can be accepted; a text of nothing but spaces counts as empty.
  if (!Kraj.trimmed().isEmpty()) return true;
  ShowZeznawikWarning(QStringLiteral("Pole \"Kraj\" nie może być puste."));
  return false;
}

void ShowNoPrzychodMessage() {
  ShowZeznawikWarning(
      QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu."));
}
