/*
 * Builds the questionnaire window: a tree panel on the left, a splitter, and a content area with
 * messages, scrolled frames and an accept/cancel bar. Resizes, splitter drags and mouse moves
 * enter through the event filter; they refit the content or start an animation of the left panel,
 * during which pictures stand in for the live widgets. FResizeLock, FSnapshotsShown and
 * FLeftSnapshotShown hold back layout work that would otherwise run at the wrong moment, and
 * FLocksHeld counts the interface locks still to be given back. The tree calls back through its
 * Services to show the section overview, a form's messages or the guide popup. Accepting a form
 * rebuilds the model over the same set, while cancelling reverts the form and undoes.
 */
#include "questionnaire/ui/uZeznawikMainFrame.h"

#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikFrameLayout.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uComponents.h"
#include "formview/uListBoxInternal.h"
#include "formview/uMessagesPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/Deferred.h"
#include "platform/ProgramResources.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using namespace uZeznawikLayout;

// Edit boxes and memos of the topic frames tell their unsaved edits.
bool EditorIsModified(QWidget* Control, bool& Modified) {
  if (auto* e = dynamic_cast<uZeznawikControls::TEdit*>(Control)) {
    Modified = e->IsModified();
    // The result repeats Modified, so false means either an unchanged editor or a control of
    // another kind; in the second case Modified is not written at all.
    return Modified;
  }
  if (auto* m = dynamic_cast<uZeznawikControls::TMemo*>(Control)) {
    Modified = m->IsModified();
    return Modified;
  }
  return false;
}

// The expander of the questionnaire tree as a collection frame drives it.
class TTreeExpander : public TZeznawikBaseCollectionFrame::IExpander {
 public:
  explicit TTreeExpander(QWidget* Parent) : FExpander(new TZeznawikExpander(Parent)) {}
  ~TTreeExpander() override = default;  // the frame owns the widget
  QWidget* Widget() override { return FExpander; }
  QWidget* Container() override { return FExpander->Container(); }
  void SetCollection(TZeznawikCollection* Collection, const QString& Caption) override {
    FExpander->SetZeznawikCollection(Collection);
    // With a null collection the expander keeps the text it had.
    if (Collection) FExpander->SetText(Caption);
  }
  void UpdateSize(bool CanExpand) override { FExpander->UpdateSize(CanExpand); }
  void Expand() override { FExpander->SetIsExpanded(true); }

 private:
  TZeznawikExpander* FExpander;
};

// An icon that cannot be loaded leaves a button with text only, at the same fixed size.
QToolButton* BarButton(QWidget* Parent, const QString& Text, const char* Icon, bool Bold) {
  auto* b = new QToolButton(Parent);
  b->setText(Text);
  b->setProperty("class", QStringLiteral("formulspeedbuttonstyle"));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setFixedSize(129, 28);
  QFont f = b->font();
  f.setBold(Bold);
  b->setFont(f);
  const QImage img = FormViewIcon(QLatin1String(Icon));
  if (!img.isNull()) b->setIcon(QPixmap::fromImage(img));
  return b;
}

// Copies the item and, by recursion, its whole subtree into plain entries. Ref still points at the
// live tree item, so an entry must not be followed after the tree has dropped that item.
TOverviewEntry EntryOf(const TListBoxItemInternal* Item) {
  TOverviewEntry e;
  e.Text = Item->Text();
  e.Ref = Item;
  if (auto* z = dynamic_cast<const TZeznawikListViewItemInternal*>(Item)) e.FormulItem = z->FormulItem();
  for (const TListBoxItemInternal* c : Item->Items()) e.Children.push_back(EntryOf(c));
  return e;
}

}  // namespace

void ApplyZeznawikStyleSheet(QWidget* Widget) {
  // The sheet is looked up once, on the first call, and kept for the life of the program. If the
  // resource is not found then, the empty result is kept too and later calls leave widgets
  // unstyled.
  static const QString sheet = [] {
    QByteArray data;
    return FindProgramResource(QStringLiteral("ZEZNAWIK_QSS"), data) ? QString::fromUtf8(data) : QString();
  }();
  if (Widget && !sheet.isEmpty()) Widget->setStyleSheet(sheet);
}

// Members are initialised in the order of their declaration, not of this list. FLeftAnimation
// copies Clock and FPrzewodnikTextAnimatedFloat moves it away, so FLeftAnimation has to be
// declared first or it would receive an emptied function.
TZeznawikMainFrame::TZeznawikMainFrame(QWidget* Parent, uZeznawik::TZeznawik* Zeznawik,
                                       std::function<std::uint64_t()> Clock)
    : QFrame(Parent),
      FZeznawik(Zeznawik),
      FLeftAnimation(std::make_unique<TAnimatedFloat>(Clock)),
      FPrzewodnikTextAnimatedFloat(std::make_unique<TAnimatedFloat>(std::move(Clock))) {
  setObjectName(QStringLiteral("ZeznawikMainFrame"));
  resize(816, 564);
  ZeznawikFrameServices().ControlIsModified = EditorIsModified;
  ZeznawikFrameServices().UnselectTreeItem = [](uZeznawik::TZeznawik* Z, TZeznawikItem* Item) {
    auto* tree = dynamic_cast<TZeznawikTree*>(Z->ZeznawikTree);
    if (!tree) return;
    // The list is unselected only if its selected row is the one that stands for Item, so a
    // selection elsewhere survives.
    if (auto* list = tree->ListBoxInternal(); list && list->Selected() && list->Selected() == tree->FindTreeItem(Item))
      list->Unselect();
    if (tree->IsSelected(Item)) tree->Unselect();
  };
  // The maker is registered on the class rather than on one frame. It captures nothing, so it does
  // not depend on this window staying alive.
  TZeznawikBaseCollectionFrame::SetExpanderMaker(
      [](TZeznawikBaseCollectionFrame* Frame) -> TZeznawikBaseCollectionFrame::IExpander* {
        return new TTreeExpander(Frame);
      });
  // The scroll box gets its event filter before FRootLayout exists. The lock keeps a resize
  // arriving in between from running UpdateContentSize on controls not yet made.
  FResizeLock = true;
  CreateControls();
  FResizeLock = false;
  SetMessagesVisible(false);
  FLeftAnimation->Time = kAnimationMs;
  FLeftAnimation->AnimatedFloatType = TAnimatedFloatType::aftLinear;
  FLeftAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double Progress, double, double Value) {
    // A sinusoidal ease over the linear progress.
    const double p = std::clamp(Progress / 100.0, 0.0, 1.0);
    // For a progress of 25, p is 0.25 and eased is 0.5 - 0.5 * 0.707, about 0.146. Going from 1.0
    // to 0.4 this passes on about 0.912, where a linear step would give 0.85.
    const double eased = 0.5 - 0.5 * std::cos(p * 3.14159265358979);
    const double from = FLeftAnimation->StartValue;
    const double to = FLeftAnimation->StopValue;
    (void)Value;
    LeftAnimationProcess(from + (to - from) * eased);
    // Finishing hangs on the progress and not on the value, so it works the same for growing and
    // shrinking.
    if (p >= 1.0) LeftAnimationFinish();
  };
  // The tree leads the content: sections, forms shown inside the
  // questionnaire, the guide.
  TZeznawikTreeServices& ts = FZeznawikTree->Services;
  ts.SetRootLayoutListBoxItem = [this](TListBoxItemInternal* Row) { SetRootLayoutListBoxItem(Row); };
  ts.ShowAllRootLayoutInternal = [this] { ShowAllRootLayoutInternal(); };
  ts.RootLayoutUpdateFromTree = [this] { RootLayoutUpdateFromTree(); };
  ts.ShowSamePrzewodnik = [this] { ShowSamePrzewodnik(); };
  ts.SetAcceptCancelVisible = [this](bool Visible) { SetFormAcceptCancelVisible(Visible); };
  ts.ShowFormulMessagePanel = [this] { ShowFormulMessagePanel(true); };
  ts.HideFormulMessagePanel = [this] { HideFormulMessagePanel(); };
  ts.ShowFrame = [](QWidget* Frame) {
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(Frame)) {
      f->SetScreenToControl();
      f->SetFocusFirstControl();
    }
  };
  // The frame can be built without a controller; the methods that need one test the pointer
  // themselves.
  if (FZeznawik) {
    FZeznawik->MainFrame = this;
    FZeznawik->SetOwnerComponent(FScrollContent);
  }
  // Filtering the whole application is what lets eventFilter see Enter events of widgets deep
  // inside the window, on which it has no filter of their own.
  qApp->installEventFilter(this);
}

// The filter is removed and the timers and animation are stopped first, so nothing calls back into
// a half-destroyed frame. Locks still held, for example from an animation cut off midway, are then
// given back one by one while the controller is still known. The controller's pointers are cleared
// only if they still name this frame, since another one may have taken the controller over.
TZeznawikMainFrame::~TZeznawikMainFrame() {
  qApp->removeEventFilter(this);
  FScrollResizeTimer.stop();
  FRootLayoutClickTimer.stop();
  FLeftAnimation->Stop();
  while (FLocksHeld > 0) SetLock(false);
  if (FZeznawik && FZeznawik->MainFrame == this) FZeznawik->MainFrame = nullptr;
  if (FZeznawik && FZeznawik->OwnerComponent() == FScrollContent) FZeznawik->SetOwnerComponent(nullptr);
}

// The frame's own tree and messages panel let the controller go with it.
void TZeznawikMainFrame::ForgetZeznawik() {
  // From here on SetLock(true) does nothing, while SetLock(false) still lowers the count, so the
  // destructor's loop comes to an end without a controller.
  FZeznawik = nullptr;
  if (FZeznawikTree) FZeznawikTree->ForgetZeznawik();
  if (FMessagesPanel) FMessagesPanel->ForgetZeznawik();
}

// Both panes follow one pattern: a live widget and a QLabel share a layout with the same stretch,
// and the label starts hidden. Swapping which of the two is visible puts a picture exactly where
// the live widget stood, without moving the neighbours.
void TZeznawikMainFrame::CreateControls() {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  FLeftLayout = new QWidget(this);
  FLeftLayout->setObjectName(QStringLiteral("LeftLayout"));
  auto* left = new QVBoxLayout(FLeftLayout);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  FLeftLayoutInternal = new QWidget(FLeftLayout);
  FLeftLayoutInternal->setObjectName(QStringLiteral("LeftLayoutInternal"));
  auto* inner = new QVBoxLayout(FLeftLayoutInternal);
  inner->setContentsMargins(0, 0, 0, 0);
  FZeznawikTree = new TZeznawikTree(FLeftLayoutInternal, FZeznawik);
  // The person menus stand at the top of the tree.
  FZeznawikTree->SetMenu(new TZeznawikMenuContainerFrame(FZeznawikTree, FZeznawik));
  inner->addWidget(FZeznawikTree);
  FScalingLeftLayout = new QLabel(FLeftLayout);
  FScalingLeftLayout->setObjectName(QStringLiteral("ScalingLeftLayout"));
  FScalingLeftLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FScalingLeftLayout->hide();
  left->addWidget(FLeftLayoutInternal, 1);
  left->addWidget(FScalingLeftLayout, 1);
  FLeftLayout->setFixedWidth(FLeftWidth);
  row->addWidget(FLeftLayout);

  FLeftSplitter = new QWidget(this);
  FLeftSplitter->setObjectName(QStringLiteral("LeftSplitter"));
  FLeftSplitter->setFixedWidth(kSplitterWidth);
  FLeftSplitter->setCursor(Qt::SplitHCursor);
  FLeftSplitter->setProperty("class", QStringLiteral("zeznawiksplitter"));
  FLeftSplitter->installEventFilter(this);
  row->addWidget(FLeftSplitter);

  FMainContentLayout = new QWidget(this);
  FMainContentLayout->setObjectName(QStringLiteral("MainContentLayout"));
  auto* content = new QVBoxLayout(FMainContentLayout);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  FMessagesContainer2 = new QFrame(FMainContentLayout);
  FMessagesContainer2->setObjectName(QStringLiteral("MessagesContainer2"));
  FMessagesContainer2->setProperty("class", QStringLiteral("zeznawikmessages"));
  FMessagesContainer2->setFixedHeight(50);
  auto* mc = new QVBoxLayout(FMessagesContainer2);
  mc->setContentsMargins(1, 1, 1, 1);
  FMessagesContainer = new QWidget(FMessagesContainer2);
  FMessagesContainer->setObjectName(QStringLiteral("MessagesContainer"));
  auto* mcl = new QVBoxLayout(FMessagesContainer);
  mcl->setContentsMargins(0, 0, 0, 0);
  mc->addWidget(FMessagesContainer);
  FMessagesPanel = new uZeznawikControls::TMessagesPanel(FMessagesContainer, true, FZeznawik);
  mcl->addWidget(FMessagesPanel);
  content->addWidget(FMessagesContainer2);
  FMessagesSplitter = new QFrame(FMainContentLayout);
  FMessagesSplitter->setObjectName(QStringLiteral("MessagesSplitter"));
  FMessagesSplitter->setFixedHeight(3);
  content->addWidget(FMessagesSplitter);

  FScrollBox = new TZeznawikScrollBox(FMainContentLayout);
  FScrollBox->setObjectName(QStringLiteral("ZeznawikScrollBox"));
  // The content is not sized by the scroll area; UpdateContentSize sets its size. It makes the
  // content as wide as the viewport, which is why no horizontal bar is needed.
  FScrollBox->setWidgetResizable(false);
  FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScrollContent = new QWidget;
  FScrollContent->setObjectName(QStringLiteral("ZeznawikScrollContent"));
  FScrollBox->setWidget(FScrollContent);
  FScrollBox->viewport()->installEventFilter(this);
  content->addWidget(FScrollBox, 1);
  FScalingImage = new QLabel(FMainContentLayout);
  FScalingImage->setObjectName(QStringLiteral("ScalingImage"));
  FScalingImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FScalingImage->hide();
  content->addWidget(FScalingImage, 1);

  FAcceptCancelContent = new QFrame(FMainContentLayout);
  FAcceptCancelContent->setObjectName(QStringLiteral("FormAcceptCancelContent"));
  FAcceptCancelContent->setProperty("class", QStringLiteral("zeznawikacceptcancel"));
  FAcceptCancelContent->setFixedHeight(34);
  auto* ac = new QHBoxLayout(FAcceptCancelContent);
  ac->setContentsMargins(3, 3, 3, 3);
  FAcceptButton = BarButton(FAcceptCancelContent, QStringLiteral("Akceptuj"), "Checked", true);
  FCancelButton = BarButton(FAcceptCancelContent, QStringLiteral("Anuluj"), "No", false);
  ac->addWidget(FAcceptButton);
  ac->addStretch(1);
  ac->addWidget(FCancelButton);
  connect(FAcceptButton, &QToolButton::clicked, this, [this] { FormAcceptClick(); });
  connect(FCancelButton, &QToolButton::clicked, this, [this] { FormCancelClick(); });
  FAcceptCancelContent->hide();
  content->addWidget(FAcceptCancelContent);
  row->addWidget(FMainContentLayout, 1);

  // The overview starts as a hidden child of the frame itself. It is moved into FScrollContent
  // only while shown, so it takes no part in stacking the content at other times.
  FRootLayout = new QWidget(this);
  FRootLayout->setObjectName(QStringLiteral("RootLayout"));
  FRootLayoutGrid = new QGridLayout(FRootLayout);
  FRootLayoutGrid->setContentsMargins(0, 10, 0, 0);
  FRootLayoutGrid->setSpacing(0);
  FRootLayout->setFixedWidth(400);
  FRootLayout->hide();

  // A pending timer stands for one interface lock taken in ScrollBoxResize. Its timeout lays the
  // content out once more and gives that lock back, so whoever stops the timer early must release
  // the lock as well.
  FScrollResizeTimer.setSingleShot(true);
  FScrollResizeTimer.setInterval(1);
  connect(&FScrollResizeTimer, &QTimer::timeout, this, [this] {
    FScrollResizeTimer.stop();
    UpdateContentSize();
    SetLock(false);
  });
  // The click is carried out after the button's own signal has returned. DoClick may lead back to
  // BuildRootLayout, which deletes the overview buttons, and deleting a button inside its own
  // clicked signal would crash.
  FRootLayoutClickTimer.setSingleShot(true);
  FRootLayoutClickTimer.setInterval(1);
  connect(&FRootLayoutClickTimer, &QTimer::timeout, this, [this] {
    FRootLayoutClickTimer.stop();
    if (!FRootLayoutClickedButton) return;
    auto* item = static_cast<TListBoxItemInternal*>(FRootLayoutClickedButton->property("entry").value<void*>());
    // The stored pointer is only compared with the tree's present items before it is used. If the
    // tree was rebuilt since the overview was made, the old address is not found and the click is
    // dropped.
    if (item && FZeznawikTree && FZeznawikTree->ListBoxInternal() &&
        FZeznawikTree->ListBoxInternal()->GlobalItems().contains(item))
      item->DoClick();
  });

  // The guide's placeholder.
  FPopupPrzewodnik = new QFrame(this, Qt::Popup);
  FPopupPrzewodnik->setObjectName(QStringLiteral("PopupPrzewodnik"));
  FPrzewodnikAnimationLayout = new QWidget(FPopupPrzewodnik);
  FPrzewodnikAnimationLayout->setObjectName(QStringLiteral("PrzewodnikAnimationLayout"));
  // Mouse events pass through the text to the popup, so a release anywhere on it reaches the
  // filter that hides the popup.
  FPrzewodnikAnimationLayout->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* pp = new QVBoxLayout(FPrzewodnikAnimationLayout);
  for (const QString& t : {QStringLiteral("Przepraszam, ale jeszcze oczekujemy na przybycie przewodnika!"),
                           QStringLiteral("Do tego czasu polecam wyłącznie moje usługi. "),
                           QStringLiteral("Zeznawik.")}) {
    auto* l = new QLabel(t, FPrzewodnikAnimationLayout);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(15);
    l->setFont(f);
    pp->addWidget(l);
  }
  FPopupPrzewodnik->installEventFilter(this);
  FPrzewodnikTextAnimatedFloat->AnimatedFloatType = TAnimatedFloatType::aftTangensH;
  FPrzewodnikTextAnimatedFloat->Time = 500;
  FPrzewodnikTextAnimatedFloat->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double X) {
    PrzewodnikTextAnimate(X);
  };
}

// --- content size ---------------------------------------------------------------------------

QList<QWidget*> TZeznawikMainFrame::ContentChildren() const {
  QList<QWidget*> list;
  for (QObject* o : FScrollContent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // isHidden tells whether the child itself was hidden, not whether it can be seen. Children
    // therefore still count while the whole scroll box is hidden behind its picture.
    if (w && !w->isWindow() && !w->isHidden()) list.append(w);
  }
  // The present vertical position decides the stacking order. The sort is stable, so children at
  // the same height, such as several new ones at 0, keep the order in which they were added.
  std::stable_sort(list.begin(), list.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  return list;
}

// Unlike ContentChildren, this also counts hidden children, and it leaves out the overview.
// Content that is merely hidden still makes the area not empty.
bool TZeznawikMainFrame::ContentEmpty() const {
  for (QObject* o : FScrollContent->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w != FRootLayout) return false;
  return true;
}

bool TZeznawikMainFrame::TabVisible() const { return Services.TabVisible ? Services.TabVisible() : isVisible(); }

// Measures the visible children, lets ContentLayout work out their scales, then stacks them from
// the top at the full viewport width. The lock stops the resizes made here from starting another
// pass. While the scroll box is hidden behind its picture nothing is laid out; LeftAnimationFinish
// calls this again once the live content is back.
void TZeznawikMainFrame::UpdateContentSize() {
  if (FResizeLock || FSnapshotsShown) return;
  FResizeLock = true;
  const int width = FScrollBox->viewport()->width();
  const QList<QWidget*> children = ContentChildren();
  std::vector<TContentChild> in;
  for (QWidget* w : children) {
    TContentChild c;
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(w)) {
      c.Kind = TChildKind::TopicFrame;
      c.MinWidth = f->MinWidth();
    } else if (dynamic_cast<TZeznawikBaseCollectionFrame*>(w)) {
      c.Kind = TChildKind::CollectionFrame;
    } else if (dynamic_cast<TWidokStronFormularzy*>(w)) {
      // A form shown in the questionnaire fills the area; its pages scroll
      // in it.
      w->resize(width, std::max(1, FScrollBox->viewport()->height()));
    }
    // Heights go in unscaled, because the scale is worked out anew each time. Feeding in already
    // scaled heights would shrink the frames further with every pass.
    c.Height = ZeznawikUnscaledHeight(w);
    // One entry is added for each child, the overview included, so that an index into children
    // also fits in and layout.Scales.
    in.push_back(c);
  }
  const TContentLayout layout = ContentLayout(width, in);
  int top = 0;
  for (int i = 0; i < children.size(); ++i) {
    QWidget* w = children[i];
    // The overview is not stacked; CenterRootLayout places it at the end of the pass.
    if (w == FRootLayout) continue;
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(w)) f->SetScale(layout.Scales[static_cast<std::size_t>(i)]);
    else if (in[static_cast<std::size_t>(i)].Kind == TChildKind::CollectionFrame)
      ScaleZeznawikWidget(w, layout.Scales[static_cast<std::size_t>(i)]);
    // The height is read after the scale has been set, so the next frame starts where the scaled
    // one ends. Scaled heights of 200 and 150 put the tops at 0, 200 and 350.
    w->setGeometry(0, top, width, w->height());
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(w)) f->LayoutBars();
    top += w->height();
  }
  // A visible overview sets the scrolled height alone; otherwise the computed height of the
  // stacked frames does.
  FScrollContent->resize(width, FRootLayout->isVisible() ? FRootLayout->height() : layout.Height);
  FResizeLock = false;
  CenterRootLayout();
}

// --- the left panel -------------------------------------------------------------------------

void TZeznawikMainFrame::SetLeftLayoutWidth(int Width) {
  // FLeftWidth is the width at full scale. The width on screen is derived from it in
  // ApplyLeftScale, so shrinking the panel never loses the width the user chose.
  FLeftWidth = ClampLeftLayoutWidth(Width);
  ApplyLeftScale(FLeftScale);
}

bool TZeznawikMainFrame::SplitterEnabled() const { return FLeftSplitter->isEnabled(); }

bool TZeznawikMainFrame::IsAnimating() const { return FLeftAnimation->IsRunning(); }

void TZeznawikMainFrame::ApplyLeftScale(double Scale) {
  FLeftScale = Scale;
  // Rounded to the nearest pixel and kept at 1 or more: a width of 300 at scale 0.5 gives 150, and
  // a scale of 0 still leaves a panel 1 pixel wide.
  FLeftLayout->setFixedWidth(std::max(1, static_cast<int>(std::lround(FLeftWidth * Scale))));
  // While the pictures are up, TakeSnapshots has already chosen what is visible, and this must not
  // bring the live tree back.
  if (!FSnapshotsShown) {
    // A shrunk panel shows its picture; under the mouse it grows back to
    // full size before it is used.
    const bool live = Scale >= 1.0;
    if (!live && FScalingLeftLayout->pixmap().isNull()) {
      // The live panel is brought to its full width before the grab, so the picture shows the tree
      // as it looks unshrunk.
      FLeftLayoutInternal->resize(FLeftWidth, std::max(1, FLeftLayout->height()));
      FScalingLeftLayout->setPixmap(FLeftLayoutInternal->grab());
    }
    FLeftLayoutInternal->setVisible(live);
    FScalingLeftLayout->setVisible(!live);
    if (live) FScalingLeftLayout->setPixmap(QPixmap());
  }
  if (FScalingLeftLayout->isVisible() && !FScalingLeftLayout->pixmap().isNull()) {
    // The property holds the picture at full size. Scaling starts from it and not from the label's
    // present pixmap, because shrinking an already shrunk picture again and again would blur it.
    QPixmap p = FScalingLeftLayout->property("source").value<QPixmap>();
    if (p.isNull()) p = FScalingLeftLayout->pixmap();
    FScalingLeftLayout->setProperty("source", p);
    FScalingLeftLayout->setPixmap(p.scaledToWidth(FLeftLayout->width(), Qt::SmoothTransformation));
  }
  // The splitter works only at full scale, where the panel's width on screen equals FLeftWidth and
  // a drag can be taken over directly.
  FLeftSplitter->setEnabled(Scale == 1.0);
}

void TZeznawikMainFrame::UpdateLeftLayoutScale(bool Scale) {
  // The scale stays as it is under the resize lock or while the left snapshot is shown, yet the
  // splitter's state is refreshed in either case.
  if (!FResizeLock && !FLeftSnapshotShown) {
    TLeftScaleInput in;
    in.LeftWidth = FLeftWidth;
    in.MainWidth = width();
    in.SplitterWidth = kSplitterWidth;
    in.FixedScale = FScale;
    in.CurrentScale = FLeftScale;
    in.HideStopValue = FHideStopValue;
    in.MouseOverLeft = FIsMouseInLeftLayout;
    in.Scale = Scale;
    in.ContentEmpty = ContentEmpty();
    // Only topic frames report a minimum width; collection frames and forms in the area have no
    // say in the scale.
    for (QWidget* w : ContentChildren())
      if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(w)) in.FrameMinWidths.push_back(f->MinWidth());
    const TLeftScaleResult r = LeftLayoutScale(in);
    // The stop value is kept even if the scale stays the same, since HideLeftAnimation later takes
    // it as its target.
    FHideStopValue = r.HideStopValue;
    if (r.Scale != FLeftScale) ApplyLeftScale(r.Scale);
  }
  FLeftSplitter->setEnabled(FLeftScale == 1.0);
}

void TZeznawikMainFrame::ScaleLeftLayout(double Scale) {
  FScale = Scale;
  UpdateLeftLayoutScale(true);
  RefreshLeftLayout();
}

void TZeznawikMainFrame::RefreshLeftLayout() {
  if (FResizeLock) return;
  ApplyLeftScale(FLeftScale);
}

// Mouse is in window coordinates. The point (-1, -1) counts as no position, and an open tree menu
// freezes the state so that moving into the menu does not shrink the panel.
void TZeznawikMainFrame::SetMousePosition(const QPoint& Mouse) {
  if (Mouse == QPoint(-1, -1) || (FZeznawikTree && FZeznawikTree->IsMenuOpen())) return;
  const QPoint top = FLeftLayout->mapTo(window(), QPoint(0, 0));
  // The area follows the width now on screen plus the splitter. With a full width of 300 at scale
  // 0.5, the left edge at 0 and a splitter of s pixels, it reaches to 150 + s.
  const int w = FLeftLayout->x() + static_cast<int>(FLeftWidth * FLeftScale) + kSplitterWidth;
  const QRect area(0, top.y(), w, height());
  FIsMouseInLeftLayout = area.contains(Mouse);
  if (FIsMouseInLeftLayout) ShowLeftAnimation();
  else HideLeftAnimation();
}

// Calls come in pairs. A lock is counted only if a host took it, so when there was none the
// matching release finds a count of 0 and does nothing. The frame thus never releases a lock that
// it did not take.
void TZeznawikMainFrame::SetLock(bool Value) {
  if (Value) {
    if (!FZeznawik || !FZeznawik->Host) return;
    FZeznawik->Host->SetLockInterface(true);
    ++FLocksHeld;
  } else if (FLocksHeld > 0) {
    --FLocksHeld;
    if (FZeznawik && FZeznawik->Host) FZeznawik->Host->SetLockInterface(false);
  }
}

// Must run before TakeSnapshots: hiding the live widgets takes the keyboard focus away, and
// LeftAnimationFinish needs to know where to put it back.
void TZeznawikMainFrame::RememberFocusedField() {
  try {
    TZeznawikField* f = FZeznawik ? FZeznawik->FocusedField() : nullptr;
    FFocusedControl = f ? f->ZeznawikControl() : nullptr;
  } catch (...) {
    FFocusedControl = nullptr;
    FFocusedControlClicked = nullptr;
  }
}

void TZeznawikMainFrame::SetFocusedFieldClicked(TZeznawikField* Field) {
  // A clicked field wins over the remembered one when the animation ends, so the user lands where
  // they clicked.
  FFocusedControlClicked = Field ? Field->ZeznawikControl() : nullptr;
}

// Callers take the interface lock and remember the focus first. The pictures are taken before the
// start, so no step runs over live widgets, and To is stored for LeftAnimationFinish to apply
// exactly.
void TZeznawikMainFrame::StartAnimation(double From, double To) {
  FLeftAnimation->Stop();
  FLeftAnimation->StartValue = From;
  FLeftAnimation->StopValue = To;
  FAnimationTarget = To;
  TakeSnapshots();
  FLeftAnimation->Start();
}

// A running hide is cut off and its lock released before a new one is taken, which keeps the count
// at one lock per animation. A running show is left alone, and a panel already at full scale needs
// nothing.
void TZeznawikMainFrame::ShowLeftAnimation() {
  if (FLeftAnimation->IsRunning() && !FAnimatingShow) {
    // The hide animation stops where it is.
    FLeftAnimation->Stop();
    ShowLiveContent();
    FScale = -1;
    SetLock(false);
  }
  if (FLeftAnimation->IsRunning() || FLeftScale == 1.0) return;
  SetLock(true);
  RememberFocusedField();
  FAnimatingShow = true;
  StartAnimation(FLeftScale, 1.0);
}

void TZeznawikMainFrame::HideLeftAnimation() {
  if (FHideLeftAnimationLock) return;
  FHideLeftAnimationLock = true;
  // Clears the guard on every way out, including the early returns and an exception.
  struct TUnlock {
    bool& F;
    ~TUnlock() { F = false; }
  } unlock{FHideLeftAnimationLock};
  bool shrunk = false;
  const QList<QWidget*> children = ContentChildren();
  // Looks at the topmost child only. It counts as shrunk when it is a topic or collection frame
  // drawn below full scale.
  if (!children.isEmpty()) shrunk = ZeznawikWidgetScale(children.first()) < 1.0 &&
                                    (dynamic_cast<TZeznawikBaseFrame*>(children.first()) ||
                                     dynamic_cast<TZeznawikBaseCollectionFrame*>(children.first()));
  // Also hides the panel when the content is not shrunk but the last scale calculation gave a stop
  // value below 1.
  const bool needsRoom = !children.isEmpty() && FHideStopValue < 1.0;
  // Nothing to do when a hide is already running, the mouse is over the panel, or the content has
  // room. The clicked field is forgotten then, so that it does not grab the focus after some later
  // animation.
  if ((FLeftAnimation->IsRunning() && !FAnimatingShow) || FIsMouseInLeftLayout || !(shrunk || needsRoom)) {
    FFocusedControlClicked = nullptr;
    return;
  }
  // Only a show can still be running at this point, because a running hide has returned above.
  if (FLeftAnimation->IsRunning()) {
    FLeftAnimation->Stop();
    ShowLiveContent();
    FScale = -1;
    SetLock(false);
  }
  if (FLeftScale == FHideStopValue) return;
  SetLock(true);
  if (FZeznawikTree && FZeznawikTree->ListBoxInternal()) {
    // The tree goes back to its top left corner before StartAnimation takes the picture, so the
    // shrunk panel shows the start of the tree.
    FZeznawikTree->ListBoxInternal()->horizontalScrollBar()->setValue(0);
    FZeznawikTree->ListBoxInternal()->verticalScrollBar()->setValue(0);
  }
  RememberFocusedField();
  FAnimatingShow = false;
  StartAnimation(FLeftScale, FHideStopValue);
}

void TZeznawikMainFrame::LeftAnimationProcess(double Value) { ScaleLeftLayout(Value); }

// The order matters. The live widgets come back first, because the snapshot flags block both the
// scaling and UpdateContentSize, and a hidden control cannot take the focus. The interface lock
// goes last, when the layout has settled.
void TZeznawikMainFrame::LeftAnimationFinish() {
  FLeftAnimation->Stop();
  ShowLiveContent();
  FScale = FAnimationTarget;
  ScaleLeftLayout(FAnimationTarget);
  // FScale holds the target just for the call above. It then returns to -1, the value it also gets
  // when an animation is cut short.
  FScale = -1;
  try {
    QWidget* c = FFocusedControlClicked ? FFocusedControlClicked.data() : FFocusedControl.data();
    FFocusedControlClicked = nullptr;
    if (c) {
      // A control with a binder is focused through it; other widgets take the plain Qt focus.
      if (auto* b = uZeznawikControls::BinderOfControl(c)) b->SetFocus();
      else c->setFocus();
    }
  } catch (...) {
    FFocusedControl = nullptr;
    FFocusedControlClicked = nullptr;
  }
  UpdateContentSize();
  SetLock(false);
}

// Each pane has its own flag, so a second call neither grabs a hidden widget nor replaces a
// picture already shown. Every grab is made before its live widget is hidden.
void TZeznawikMainFrame::TakeSnapshots() {
  if (!FSnapshotsShown) {
    FScalingImage->setPixmap(FScrollBox->grab());
    FScrollBox->hide();
    FScalingImage->show();
    FSnapshotsShown = true;
  }
  if (!FLeftSnapshotShown) {
    FLeftLayoutInternal->resize(FLeftWidth, std::max(1, FLeftLayout->height()));
    // A panel that is already shrunk has its live part hidden, so its earlier full-size picture is
    // used again and a new one is made only if none is stored.
    if (FLeftLayoutInternal->isVisible() || FScalingLeftLayout->property("source").value<QPixmap>().isNull()) {
      FScalingLeftLayout->setProperty("source", FLeftLayoutInternal->grab());
      FScalingLeftLayout->setPixmap(FScalingLeftLayout->property("source").value<QPixmap>());
    }
    FLeftLayoutInternal->hide();
    FScalingLeftLayout->show();
    FLeftSnapshotShown = true;
  }
}

// Only the content pane is swapped back here. For the left pane just the flag is cleared;
// ApplyLeftScale then picks the tree or its picture by the scale.
void TZeznawikMainFrame::ShowLiveContent() {
  if (FSnapshotsShown) {
    FScalingImage->hide();
    FScalingImage->setPixmap(QPixmap());
    FScrollBox->show();
  }
  FSnapshotsShown = false;
  FLeftSnapshotShown = false;
}

// --- resizing -------------------------------------------------------------------------------

void TZeznawikMainFrame::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  UpdateLeftLayoutScale(true);
  CenterRootLayout();
}

void TZeznawikMainFrame::ScrollBoxResize() {
  if (FResizeLock) return;
  const bool visible = TabVisible();
  // Several resizes in a row share one lock: it is taken only when no timer is pending, and the
  // restart below pushes the release behind the last of them.
  if (visible && !FScrollResizeTimer.isActive()) SetLock(true);
  FScrollResizeTimer.stop();
  UpdateContentSize();
  if (visible) FScrollResizeTimer.start();
}

void TZeznawikMainFrame::DisableTimers() {
  if (FScrollResizeTimer.isActive()) {
    FScrollResizeTimer.stop();
    // Its timeout will not come any more, so the lock it would have released is given back here.
    SetLock(false);
  }
  FRootLayoutClickTimer.stop();
  if (FMessagesPanel) FMessagesPanel->StopAllTimers();
  if (auto* p = dynamic_cast<TMessagesPanel*>(FFormulMessagesPanel)) p->StopTimers();
}

// Receives the events of the whole application, hence the tests on Watched before anything is
// done. The base class returns false, so nothing is swallowed and each widget still handles its
// own event.
bool TZeznawikMainFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FScrollBox->viewport()) {
    if (Event->type() == QEvent::Resize) ScrollBoxResize();
    else if (Event->type() == QEvent::MouseButtonPress && FZeznawik) FZeznawik->KillFocusControl();
  } else if (Watched == FLeftSplitter && FLeftSplitter->isEnabled()) {
    if (Event->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(Event);
      // In a move event the held buttons are told by buttons(); button() is empty there.
      if (me->buttons() & Qt::LeftButton) {
        // The pointer is mapped into the frame and the panel's left edge taken off. With the edge
        // at 0 and the pointer at x = 260 the wanted width is 260, which SetLeftLayoutWidth then
        // clamps.
        SetLeftLayoutWidth(FLeftSplitter->mapTo(this, me->position().toPoint()).x() - FLeftLayout->x());
        UpdateContentSize();
      }
    }
  } else if (Watched == FPopupPrzewodnik && Event->type() == QEvent::MouseButtonRelease) {
    HideSamePrzewodnik();
  } else if (Event->type() == QEvent::Enter && isVisible()) {
    // The mouse moved onto another widget of this window.
    if (auto* w = qobject_cast<QWidget*>(Watched); w && w->window() == window() && !IsAnimating())
      SetMousePosition(Services.MousePosition ? Services.MousePosition() : window()->mapFromGlobal(QCursor::pos()));
  }
  return QFrame::eventFilter(Watched, Event);
}

// --- messages and shown forms ---------------------------------------------------------------

void TZeznawikMainFrame::SetMessagesVisible(bool Value) {
  // Read before the containers change, because isVisible also depends on the parents: once they
  // are switched, the former state of the panel can no longer be told.
  const bool wasHidden = !FMessagesPanel->isVisible();
  FMessagesVisible = Value;
  FMessagesContainer2->setVisible(Value);
  FMessagesContainer->setVisible(Value);
  FMessagesSplitter->setVisible(Value);
  // The questionnaire's own panel gives way while a form's panel exists, though both use the same
  // container.
  const bool panel = Value && !FFormulMessagesPanel;
  FMessagesPanel->setVisible(panel);
  // The resize timer is reset only when the panel goes from hidden to shown, not on repeated
  // calls.
  if (panel && wasHidden) FMessagesPanel->ResetResizeTimer(true);
  if (Value && FZeznawik && FZeznawik->FormulVisible) FMessagesPanel->setVisible(false);
}

void TZeznawikMainFrame::ShowFormulMessagePanel(bool RefreshGlobalMessages) {
  // Set before anything else, because ShowAllRootLayoutInternal checks it and keeps the overview
  // away while a form is shown.
  FIsFormulVisible = true;
  HideSectionOverview();
  FMessagesPanel->setVisible(false);
  // The panel is made on the first call and used again until HideFormulMessagePanel deletes it.
  // The cast holds because the pointer is set to a TMessagesPanel below.
  auto* p = static_cast<TMessagesPanel*>(FFormulMessagesPanel);
  if (!p) {
    // An all-messages panel: it joins the form view's panels, which every
    // recalculation fills.
    p = new TMessagesPanel(FMessagesContainer, true);
    p->setObjectName(QStringLiteral("FormulMessagesPanel"));
    FMessagesContainer->layout()->addWidget(p);
    FFormulMessagesPanel = p;
    p->OnClickFormulMessage = [this](QObject*, TFormulMessage* Message) { FormulMessageClick(Message); };
    p->OnUpdatePanel = [this] {
      if (Services.UpdateMessagePanel) Services.UpdateMessagePanel();
    };
  }
  // A refresh tells the program through the panel's own update event.
  if (RefreshGlobalMessages) RefreshFormulMessages();
  // Asked after the refresh, since Count depends on it. Without the service the user is taken to
  // want the messages, so only an empty panel hides the area.
  const bool byUser = Services.MessagesVisibleByUser ? Services.MessagesVisibleByUser() : true;
  SetMessagesVisible(byUser && p->Count() > 0);
  // The form's pages take the area at once.
  UpdateContentSize();
}

void TZeznawikMainFrame::FormulMessageClick(TFormulMessage* Message) {
  if (!Message) return;
  if (TFormulControl* control = Message->FormulControl) {
    // Only a box of the form still shown.
    const auto& shown = FormulControls();
    if (std::find(shown.begin(), shown.end(), control) != shown.end()) SetActiveFormulControl(control);
    return;
  }
  const int code = Message->OthersErrors;
  // Messages without a control carry a code, and only 1 to 20 open the settings form. Codes up to
  // 10 pass 0 as the first argument and the rest pass 1: code 7 gives (0, 7), code 14 gives (1,
  // 14), and 0 or 21 does nothing.
  if (code >= 1 && code <= 20 && Services.ShowFormulSettingForm) Services.ShowFormulSettingForm(code <= 10 ? 0 : 1, code);
}

// Calling this with no form panel is harmless, as deleting a null pointer does nothing. The
// questionnaire's panel returns to the visibility last asked for through SetMessagesVisible, and
// its main form update runs only if a form was shown.
void TZeznawikMainFrame::HideFormulMessagePanel() {
  const bool was = FIsFormulVisible;
  delete FFormulMessagesPanel;
  FFormulMessagesPanel = nullptr;
  FMessagesPanel->setVisible(FMessagesVisible);
  if (was) FMessagesPanel->UpdateMessagePanelOnMainForm();
  FIsFormulVisible = false;
}

bool TZeznawikMainFrame::AcceptCancelContentVisible() { return FAcceptCancelContent->isVisible(); }

void TZeznawikMainFrame::SetFormAcceptCancelVisible(bool Value) { FAcceptCancelContent->setVisible(Value); }

void TZeznawikMainFrame::FormAcceptClick() {
  // An edit still open is written into the form first, or the last typed value would be missing
  // from the rebuilt model.
  if (Services.CommitFormulEdit) Services.CommitFormulEdit();
  if (!FZeznawikTree || !FZeznawikTree->CanHideFormularz() || !FZeznawik) return;
  // Set for the whole rebuild and cleared after the catch block, so an exception in any step
  // cannot leave it on.
  FZeznawik->LockZeznawikControlUpdate = true;
  try {
    FZeznawikTree->HideFormularz(true);
    // A new model over the same set, rebuilt from the forms as the form
    // left them.
    const TIntf<IDataTransferSet> set = FZeznawik->ZeznawikIntf() ? FZeznawik->ZeznawikIntf()->GetZestaw() : nullptr;
    // The set has been fetched from the old model by now, because that model is freed next and
    // Refresh needs the set to build the new one. The collections go before the model and are
    // created again only after it has been refreshed and updated.
    FZeznawik->DestroyCollections2();
    // The settlement's document first takes every form of the set: the
    // model's references are the only ones the forms made since the tab
    // was entered have, and a form nobody holds leaves the set.
    if (Services.FreeZeznawik) Services.FreeZeznawik(FZeznawik);
    else FZeznawik->FreeZeznawikRoot();
    FZeznawik->Refresh(false, set);
    if (Services.FreeCoreRozliczenie) Services.FreeCoreRozliczenie();
    // Asked for again, as the model has been replaced since the first look and may be null.
    if (FZeznawik->ZeznawikIntf()) FZeznawik->ZeznawikIntf()->Update();
    FZeznawik->CreateCollections2();
  } catch (...) {
    // The controls are brought up to date below in any case.
  }
  FZeznawik->LockZeznawikControlUpdate = false;
  FZeznawik->UpdateControls();
}

void TZeznawikMainFrame::FormCancelClick() {
  if (Services.CommitFormulEdit) Services.CommitFormulEdit();
  if (!FZeznawikTree || !FZeznawik) return;
  FZeznawikTree->RevertFormulXML();
  // The flag is read and cleared before the form is hidden and the changes undone. The controls
  // are then updated once, after the undo, so that they show the restored state.
  const bool update = FZeznawik->UpdateAfterAddPIT;
  FZeznawik->UpdateAfterAddPIT = false;
  FZeznawikTree->HideFormularz(true);
  FZeznawik->UndoInternal();
  if (update) FZeznawik->UpdateControls();
}

// --- section overview -----------------------------------------------------------------------

void TZeznawikMainFrame::SetRootLayoutListBoxItem(TListBoxItemInternal* Value) {
  // A null item hides the overview and takes it back out of the scrolled content. BuildRootLayout
  // runs in both cases, so the rows of the former item are removed as well.
  FRootLayoutListBoxItem = Value;
  if (Value) {
    FRootLayout->setParent(FScrollContent);
    // Needed on each call, because setParent hides a widget even if its parent stays the same.
    FRootLayout->show();
  } else {
    FRootLayout->hide();
    FRootLayout->setParent(this);
  }
  BuildRootLayout();
}

void TZeznawikMainFrame::ShowAllRootLayoutInternal() {
  const bool any = FZeznawikTree && FZeznawikTree->ListBoxInternal() && FZeznawikTree->ListBoxInternal()->Count() > 0;
  // A form shown in the area keeps it: the overview would lie over its
  // pages and leave them the overview's height.
  if (!any || FIsFormulVisible) {
    FRootLayout->hide();
    return;
  }
  // The flag holds only for this one build. Later rebuilds show the single item in
  // FRootLayoutListBoxItem, or nothing when there is none.
  FRootLayoutShowAll = true;
  FRootLayout->setParent(FScrollContent);
  FRootLayout->show();
  BuildRootLayout();
  FRootLayoutShowAll = false;
}

void TZeznawikMainFrame::RootLayoutUpdateFromTree() {
  if (FRootLayoutListBoxItem) {
    // The tree may have replaced its items, so the old pointer is dropped without being read and
    // the item is looked up again by its text. The first match wins if two items share a text;
    // with no match the overview becomes empty.
    FRootLayoutListBoxItem = nullptr;
    if (FZeznawikTree && FZeznawikTree->ListBoxInternal())
      for (TListBoxItemInternal* i : FZeznawikTree->ListBoxInternal()->GlobalItems())
        if (i->Text() == FRootLayoutTreeViewItemText) {
          FRootLayoutListBoxItem = i;
          break;
        }
  }
  BuildRootLayout();
}

void TZeznawikMainFrame::BuildRootLayout() {
  // Rows are taken from the end until the grid is empty. Then takeAt(-1) returns null and ends the
  // loop. A layout item does not own its widget, so both are deleted.
  while (QLayoutItem* item = FRootLayoutGrid->takeAt(FRootLayoutGrid->count() - 1)) {
    delete item->widget();
    delete item;
  }
  std::vector<TOverviewEntry> sections;
  if (FRootLayoutShowAll) {
    if (FZeznawikTree && FZeznawikTree->ListBoxInternal())
      for (TListBoxItemInternal* i : FZeznawikTree->ListBoxInternal()->Items()) sections.push_back(EntryOf(i));
  } else if (FRootLayoutListBoxItem) {
    sections.push_back(EntryOf(FRootLayoutListBoxItem));
  }
  if (sections.empty()) FRootLayoutTreeViewItemText.clear();
  int row = 0;
  // The rows have fixed heights and no spacing, so the sum is exact: the top margin of 10 and rows
  // of 30, 24 and 24 give 88.
  int height = FRootLayoutGrid->contentsMargins().top();
  for (const TOverviewEntry& s : sections) {
    // RootLayoutUpdateFromTree searches for this text later. For a single item it is that item's
    // own text; in a build of all sections the last one remains.
    FRootLayoutTreeViewItemText = s.Text;
    for (const TOverviewRow& r : OverviewRows(&s)) {
      QWidget* w = nullptr;
      if (r.Kind == TOverviewRowKind::Button) {
        auto* box = new QFrame(FRootLayout);
        box->setProperty("class", QStringLiteral("zeznawikoverviewbutton"));
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(r.Indent, 1, 0, 1);
        auto* b = new QToolButton(box);
        b->setText(r.Text);
        b->setProperty("class", QStringLiteral("formulspeedbuttonstyle"));
        // The property keeps the tree item's address as a plain void pointer, and QVariant needs
        // it without const. The click timer reads it back and checks it against the tree before
        // use.
        b->setProperty("entry", QVariant::fromValue(const_cast<void*>(r.Ref)));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, [this, b] {
          // A second click before the timer fires only restarts it, so the entry is opened once.
          FRootLayoutClickedButton = b;
          FRootLayoutClickTimer.stop();
          FRootLayoutClickTimer.start();
        });
        l->addWidget(b);
        w = box;
      } else {
        auto* label = new QLabel(r.Text, FRootLayout);
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        if (r.Kind == TOverviewRowKind::Header) {
          f.setBold(true);
          f.setPixelSize(14);
          label->setAlignment(Qt::AlignCenter);
          label->setProperty("class", QStringLiteral("zeznawikoverviewheader"));
        } else {
          f.setPixelSize(13);
          f.setUnderline(true);
        }
        label->setFont(f);
        w = label;
      }
      w->setFixedHeight(r.Height);
      FRootLayoutGrid->addWidget(w, row++, 0);
      height += r.Height;
    }
  }
  FRootLayout->setFixedHeight(height);
  // A hidden overview must not change the height of the scrolled content, which then belongs to
  // the stacked frames.
  if (FRootLayout->isVisible()) FScrollContent->resize(FScrollContent->width(), height);
  CenterRootLayout();
}

// The search goes through all levels, because each button sits in a box of its own; the labels
// below are direct children of the overview.
QList<QToolButton*> TZeznawikMainFrame::RootLayoutButtons() const { return FRootLayout->findChildren<QToolButton*>(); }
QList<QLabel*> TZeznawikMainFrame::RootLayoutLabels() const {
  return FRootLayout->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

void TZeznawikMainFrame::CenterRootLayout() {
  if (!FRootLayout->isVisible()) return;
  QWidget* parent = FScrollBox->viewport();
  // The content is widened to the viewport if it is narrower, but not narrowed here. At a width of
  // 900 the overview, 400 wide, lands at x = 250.
  if (parent->width() > FScrollContent->width()) FScrollContent->resize(parent->width(), FScrollContent->height());
  FRootLayout->move((FScrollContent->width() - FRootLayout->width()) / 2, 0);
}

// --- guide ----------------------------------------------------------------------------------

void TZeznawikMainFrame::ShowSamePrzewodnik() {
  if (FPopupPrzewodnik->isVisible()) return;
  FPrzewodnikTextAnimatedFloat->Stop();
  FPopupPrzewodnik->resize(FMainContentLayout->size());
  // The popup is a window of its own, so its position is given in screen coordinates, over the
  // content area.
  FPopupPrzewodnik->move(FMainContentLayout->mapToGlobal(QPoint(0, 0)));
  FPopupPrzewodnik->show();
  // The text starts just outside on the right and slides to its place.
  FPrzewodnikSliding = true;
  // The slide runs from the popup's width down to 0, so the text starts fully outside whatever the
  // size of the window.
  const int from = FPopupPrzewodnik->width();
  FPrzewodnikAnimationLayout->setGeometry(from, 0, FPopupPrzewodnik->width(), FPopupPrzewodnik->height());
  FPrzewodnikTextAnimatedFloat->StartValue = from;
  FPrzewodnikTextAnimatedFloat->StopValue = 0;
  FPrzewodnikTextAnimatedFloat->Start();
}

void TZeznawikMainFrame::PrzewodnikTextAnimate(double X) {
  if (!FPrzewodnikSliding) return;
  // The last value need not be exactly 0, so anything under one pixel ends the slide and sets the
  // final place. Clearing the flag makes later steps return at once.
  if (X < 1) {
    FPrzewodnikSliding = false;
    FPrzewodnikAnimationLayout->setGeometry(FPopupPrzewodnik->rect());
    return;
  }
  FPrzewodnikAnimationLayout->move(static_cast<int>(X), 0);
}

void TZeznawikMainFrame::HideSamePrzewodnik() {
  // Stopping the animation and clearing the flag before hiding keeps a late step from moving the
  // text of a closed popup.
  FPrzewodnikTextAnimatedFloat->Stop();
  FPrzewodnikSliding = false;
  FPopupPrzewodnik->hide();
}
