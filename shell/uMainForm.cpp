/*
 * Builds the main window and switches it between a start page and a tabbed settlement area, both
 * kept in one central widget with one hidden while the other shows. The constructor creates menus,
 * toolbar and pages in a fixed order, because later steps use widgets and menu entries made
 * earlier; the first show event then applies the saved placement and opens a file given as
 * argument. FRozliczenieVisible and the current tab decide which commands are enabled and where a
 * key press goes. Closing runs the other way: the settlement goes first and may stop it, then the
 * placement is saved and the remaining windows are closed.
 */
#include "shell/uMainForm.h"

#include "formview/tree/uFormulTree.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "shell/uMainFormItems.h"
#include "help/uHelpFileModule.h"
#include "help/ui/uHelpSearchForm.h"
#include "shell/uHelpCore.h"
#include "shell/uUpdateModule.h"
#include "shell/uUpdateOffer.h"

#include "document/URozliczenie.h"
#include "formview/uColorUtils.h"
#include "summary/uPrintForm.h"
#include "taxyear/Tq2017_Limity.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Static, so one open message box switches off the key handling in event() for every main window.
bool TMainForm::MessageBoxActive = false;
std::function<QRect()> TMainForm::ScreenOverride;

// Centring uses the uncut size, so an oversized window gives a negative offset, which is then
// raised to 0 before or after the size is cut. On a 1920x1080 screen a 950x780 window saved at
// (1200, 100) would end at 2150, so left becomes (1920 - 950) / 2 = 485 while top stays 100. A
// 2000 wide window gives -40, then 0, and is cut to 1920.
QRect PlaceMainWindow(int savedX, int savedY, QSize size, QRect screen) {
  int w = size.width(), h = size.height();
  int left = savedX, top = savedY;
  if (left + w > screen.width()) left = static_cast<int>(std::lround((screen.width() - w) / 2.0));
  if (left < 0) left = 0;
  if (w > screen.width()) w = screen.width();
  if (top + h > screen.height()) top = static_cast<int>(std::lround((screen.height() - h) / 2.0));
  if (h > screen.height()) h = screen.height();
  if (top < 0) top = 0;
  return QRect(screen.left() + left, screen.top() + top, w, h);
}

namespace {

// The settlement-kind button of the menu bar: its caption is a label in its
// layout, so it asks for the room of that layout (a push button's own size
// hint knows only its own empty text, and the menu bar sizes its corner by
// the hint).
class TRodzajRozliczeniaButton : public QPushButton {
 public:
  explicit TRodzajRozliczeniaButton(QWidget* parent) : QPushButton(parent) {}
  // The width comes from the layout or the minimum size, whichever is larger; the button's own
  // hint adds just its height, as a lower limit. Without a layout the ordinary hint is used.
  QSize sizeHint() const override {
    const QSize own = QPushButton::sizeHint();
    return layout() ? layout()->sizeHint().expandedTo(minimumSize()).expandedTo(QSize(0, own.height())) : own;
  }
  // Equal to the size hint, so a layout that respects minimum hints does not squeeze the caption.
  QSize minimumSizeHint() const override { return sizeHint(); }
};

// Takes a member function pointer so that the tables below can name a picture before it is
// fetched. Without a core or an icons module the result is a null pixmap, and the button simply
// has no picture.
QPixmap Icon(const QImage& (TIconsModule::*getter)() const) {
  if (!Core || !Core->IconsModule()) return {};
  return QPixmap::fromImage((Core->IconsModule()->*getter)());
}

// The layout made here is required: ToolButton and BuildToolBar add their widgets through
// group->layout().
QWidget* Group(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QLatin1String(name));
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(4, 0, 4, 0);
  return w;
}

QToolButton* ToolButton(QWidget* group, const QString& hint, const QPixmap& icon) {
  auto* b = new QToolButton(group);
  b->setToolTip(hint);
  b->setIcon(icon);
  b->setAutoRaise(true);
  group->layout()->addWidget(b);
  return b;
}

}  // namespace

// The settlement-kind button of the menu bar (the command part places it).
QPushButton* MakeRodzajRozliczeniaButton(QWidget* parent) { return new TRodzajRozliczeniaButton(parent); }

TMainForm::TMainForm(QWidget* parent, QStringList arguments) : TMainFormInternal(parent), FArguments(std::move(arguments)) {
  setObjectName(QStringLiteral("MainForm"));
  // Clears FCreating when the constructor's scope ends, by whichever way it is left, so no exit
  // needs its own reset.
  struct TCreatingDone {
    bool& flag;
    ~TCreatingDone() { flag = false; }
  } creatingDone{FCreating};
  // Evaluated at each call, so a screen change or a later ScreenOverride is followed. With no
  // screen at all, 1024x768 is assumed to keep the placement arithmetic meaningful.
  ScreenGeometry = [this] {
    if (ScreenOverride) return ScreenOverride();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
  };
  TSettingsModule* settings = Core ? Core->SettingsModule() : nullptr;
  setWindowTitle(settings ? settings->ApplicationName : QStringLiteral("Zeznawik PIT 2017"));
  if (Core) Core->Rozliczenie = nullptr;
  if (Core) Core->MainWindow = this;
  SetPodsumowanieHost(this);

  // Menus come before the toolbar, since BindCommandButton ties the toolbar's buttons to menu
  // entries. The toolbar in turn must exist before the update offer, which receives rUpdatePanel.
  BuildMenus();
  BuildFormsMenus();
  BuildToolBar();
  // The offer of a newer version, on the toolbar's update group.
  new TUpdateOffer(this, ToolBar, rUpdatePanel, CoreUpdateModule());
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("Content"));
  // Must be set before the two build calls, which add their pages through host->layout().
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  BuildStartPage(central);
  BuildSettlementArea(central);
  setCentralWidget(central);
  InitSettlementPart();
  BuildStartPageContent();
  // Both bars stay hidden until FirstActivation has placed the window and opened any file from the
  // command line.
  MenuBar_->hide();
  ToolBar->hide();

  SetRozliczenieVisible(false);
  SetLeftPanelVisible(true);
  FZeznawikControls = std::make_unique<TZeznawikControls>(this, true);
  FDontDeleteFormulControls = false;
  setMinimumSize(800, 600);
  const int w = settings ? settings->Saved().Width : 950;
  const int h = settings ? settings->Saved().Height : 780;
  resize(w, h);
  const QRect screenRect = ScreenGeometry();
  // Centres the window as a starting position: 950x780 on 1920x1080 goes to (485, 150).
  // FirstActivation replaces it when a position was saved.
  move(screenRect.left() + (screenRect.width() - w) / 2, screenRect.top() + (screenRect.height() - h) / 2);

  FMainTextAnimation = std::make_unique<TAnimatedFloat>();
  FMenuLayoutAnimation = std::make_unique<TAnimatedFloat>();
  FCloseRodzajComboBoxAnimation = std::make_unique<TAnimatedFloat>();
  for (auto* a : {FMainTextAnimation.get(), FMenuLayoutAnimation.get()}) {
    a->AnimatedFloatType = TAnimatedFloatType::aftTangensH;
    a->Time = 500;
  }
  FCloseRodzajComboBoxAnimation->AnimatedFloatType = TAnimatedFloatType::aftTangensHRev;
  FCloseRodzajComboBoxAnimation->Time = 500;

  // Only the returned number is kept, as a double; rodzaj and format are needed for the call and
  // then dropped.
  RodzajLimitu rodzaj{};
  QString format;
  FDataMant0005656 = static_cast<double>(
      DaneLimituPodatkowego(lpDataZlozeniaZeznSkalaMax, rodzaj, format, Tq2017::GetRokPodatkowy()));

  // Needs the update module, the settings and the startup option together. The second option
  // chooses between check with download and check alone.
  if (TUpdateModule* update = CoreUpdateModule(); update && settings && settings->Saved().CheckNewVersionOnStartup) {
    if (settings->Saved().AutoDownloadNewVersion) update->CheckAndDownloadNewVersion();
    else update->CheckNewVersion();
  }
}

// Teardown runs from users to the used: timers stop first, the active-control callback is removed
// before the tabs go, and tabs and tree go before the settlement they display. The closing loop
// gives back each outstanding interface lock, so no wait cursor is left behind.
TMainForm::~TMainForm() {
  DisableTimers();
  FreePodsumowaniePage();
  FZeznawikControls.reset();
  SetOnActiveFormulControlChange(nullptr, nullptr);
  ClearFormulTabs();
  delete FFormulTree;  // before the host it calls
  FFormulTree = nullptr;
  SetRozliczenie(nullptr);
  // Unregisters the services only if they are still this window's own; a registration made by
  // someone else stays in force.
  if (&FormViewServices() == FFormViewServices.get()) SetFormViewServices(nullptr);
  SetFormViewIconSource(nullptr);
  SetComponentsFormulSettings(nullptr);
  if (Core && Core->MainWindow == this) Core->MainWindow = nullptr;
  // The summary's controls die with the window's children: none may reach
  // this window's lists then.
  if (PodsumowanieHost() == this) SetPodsumowanieHost(nullptr);
  while (FLockInterfaceRef > 0) SetLockInterface(false);
}

// Creating a group does not show it on the toolbar; the last loop adds the groups, and its order
// is the order on screen. BuildFormsToolBar runs once the page and field groups exist.
void TMainForm::BuildToolBar() {
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setMovable(false);
  addToolBar(ToolBar);
  rPagesSettings = Group(ToolBar, "rPagesSettings");
  rFieldMenuPanel = Group(ToolBar, "rFieldMenuPanel");
  rFieldMenuPanel->layout()->addWidget(new QLabel(QStringLiteral("Pole:"), rFieldMenuPanel));
  ComboFieldNumber = new QComboBox(rFieldMenuPanel);
  ComboFieldNumber->setObjectName(QStringLiteral("ComboFieldNumber"));
  ComboFieldNumber->setEditable(true);
  ComboFieldNumber->setMinimumWidth(70);
  rFieldMenuPanel->layout()->addWidget(ComboFieldNumber);
  BuildFormsToolBar();
  rMessageErrorsPanel = Group(ToolBar, "rMessageErrorsPanel");
  rPrintSendPanel = Group(ToolBar, "rPrintSendPanel");
  const struct {
    const char* Name;
    const char* Hint;
    const QImage& (TIconsModule::*Picture)() const;
    const char* Command;
  } printSend[] = {
      {"rButtonPrint", "Wydruk rozliczenia", &TIconsModule::Print, "miDrukuj"},
      {"rButtonSend", "Wy\u015blij rozliczenie do urz\u0119du", &TIconsModule::Letter, "miWyslij"},
      {"rButtonSave", "Zapisz rozliczenie", &TIconsModule::Save, "miZapisz"},
  };
  for (const auto& b : printSend) {
    // The hints hold Polish letters and are read as UTF-8, while the object names are plain ASCII.
    QToolButton* button = ToolButton(rPrintSendPanel, QString::fromUtf8(b.Hint), Icon(b.Picture));
    button->setObjectName(QLatin1String(b.Name));
    BindCommandButton(button, QLatin1String(b.Command));
  }
  rUpdatePanel = Group(ToolBar, "rUpdatePanel");
  ToolButton(rUpdatePanel, QStringLiteral("Aktualizacja"), Icon(&TIconsModule::Download));
  for (QWidget* g : {rPagesSettings, rFieldMenuPanel, rMessageErrorsPanel, rPrintSendPanel, rUpdatePanel})
    ToolBar->addWidget(g);
}

void TMainForm::BuildStartPage(QWidget* host) {
  lStartLayout = new QWidget(host);
  lStartLayout->setObjectName(QStringLiteral("lStartLayout"));
  // Without this the page would not paint the gradient set as its Window brush.
  lStartLayout->setAutoFillBackground(true);
  QPalette pal = lStartLayout->palette();
  pal.setBrush(QPalette::Window, SetDefaultGradient());
  lStartLayout->setPalette(pal);
  auto* v = new QVBoxLayout(lStartLayout);
  // The stretches of 2 above and 3 below put the content a little above the middle: of 500 spare
  // pixels, 200 go above and 300 below.
  v->addStretch(2);
  MenuLayout2 = new QWidget(lStartLayout);
  MenuLayout2->setObjectName(QStringLiteral("MenuLayout2"));
  auto* tiles = new QHBoxLayout(MenuLayout2);
  tiles->setSpacing(24);
  tiles->addStretch(1);
  const struct {
    const char* name;
    QString caption;
    const QImage& (TIconsModule::*icon)() const;
    // A pointer to the hook, not a copy, so a hook assigned after the window is built still works.
    std::function<void()>* hook;
  } rows[] = {
      {"NoweRozliczenieTile", QStringLiteral("Nowe rozliczenie"), &TIconsModule::NewFile, &Hooks.NoweRozliczenie},
      {"NowyWniosekTile", QStringLiteral("Nowe o\u015bwiadczenie / nowy wniosek"), &TIconsModule::Formul,
       &Hooks.NowyWniosek},
      {"OtworzTile", QStringLiteral("Otw\u00f3rz"), &TIconsModule::OpenFile, &Hooks.Otworz},
  };
  for (const auto& r : rows) {
    auto* tile = new QToolButton(MenuLayout2);
    tile->setObjectName(QLatin1String(r.name));
    tile->setText(r.caption);
    tile->setIcon(Icon(r.icon));
    tile->setIconSize(QSize(32, 32));
    tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tile->setFixedSize(260, 150);
    tile->setStyleSheet(QStringLiteral(
        "QToolButton { background: #FFFFFF; border: 1px solid #A9A9A9; border-radius: 6px; font-size: 14px; }"
        "QToolButton:hover { background: #FAFAD2; }"));
    // Copied out because rows ends with this method. The pointer stays valid, as it refers to
    // Hooks, a member of the window.
    auto* hook = r.hook;
    // Command() turns an exception from the hook into a message box; an empty hook makes the click
    // do nothing.
    connect(tile, &QToolButton::clicked, this, Command([hook] {
      if (*hook) (*hook)();
    }));
    tiles->addWidget(tile);
  }
  tiles->addStretch(1);
  v->addWidget(MenuLayout2);
  LayoutOPP = new QLabel(lStartLayout);
  LayoutOPP->setObjectName(QStringLiteral("LayoutOPP"));
  LayoutOPP->setAlignment(Qt::AlignCenter);
  v->addWidget(LayoutOPP);
  v->addStretch(3);
  Footer = new QWidget(lStartLayout);  // its content: uStartPage.cpp
  Footer->setObjectName(QStringLiteral("Footer"));
  v->addWidget(Footer);
  host->layout()->addWidget(lStartLayout);
}

void TMainForm::BuildSettlementArea(QWidget* host) {
  rRozliczenie = new QWidget(host);
  rRozliczenie->setObjectName(QStringLiteral("rRozliczenie"));
  auto* v = new QVBoxLayout(rRozliczenie);
  rTabControl = new QTabBar(rRozliczenie);
  rTabControl->setObjectName(QStringLiteral("rTabControl"));
  rTabControl->addTab(QStringLiteral("Kreator"));  // the questionnaire host names it
  rTabControl->addTab(QStringLiteral("Rozliczenie indywidualne"));
  rTabControl->addTab(QStringLiteral("Podsumowanie"));
  rTabControl->addTab(QStringLiteral("Zako\u0144czenie"));
  // Index 1 is TShownTab::Rozliczenie. The tabs above must be added in the order of that enum,
  // because ShownTab and SetShownTab convert by plain cast.
  rTabControl->setCurrentIndex(1);
  v->addWidget(rTabControl);
  BuildFormsArea(rRozliczenie);
  BuildPodsumowanieAndCoDalej();
  host->layout()->addWidget(rRozliczenie);
}

// Entries are looked up by caption and a caption not found is skipped, so renaming a menu entry
// means changing it here too. rUpdatePanel is left out of the group loop and stays usable without
// a settlement. UpdatePrintSendEnabled comes last, so what it sets is not overwritten by the
// loops.
void TMainForm::UpdateEnabledButtons() {
  const bool v = FRozliczenieVisible;
  for (const char* c : {"Nowe rozliczenie", "Otw\u00f3rz", "Import z poprzednich lat", "Otwierane pliki"})
    if (QAction* a = MenuAction(QString::fromUtf8(c))) a->setEnabled(true);
  for (const char* c : {"Zapisz", "Zapisz jako...", "Drukuj", "Wy\u015blij", "Zamknij rozliczenie"})
    if (QAction* a = MenuAction(QString::fromUtf8(c))) a->setEnabled(v);
  for (QWidget* g : {rFieldMenuPanel, rMessageErrorsPanel, rPagesSettings, rPrintSendPanel}) g->setEnabled(v);
  rRodzajRozliczeniaPanel->setVisible(v);
  rRozliczenie->setVisible(v);
  lStartLayout->setVisible(!v);
  UpdatePrintSendEnabled();
}

void TMainForm::DisableTimers() {
  if (FZeznawikControls) FZeznawikControls->DisableTimers();
}

TMainForm::TShownTab TMainForm::ShownTab() const { return static_cast<TShownTab>(rTabControl->currentIndex()); }
void TMainForm::SetShownTab(TShownTab tab) { rTabControl->setCurrentIndex(static_cast<int>(tab)); }
// The tab index alone is not enough, since the tab bar keeps its index while the start page is
// shown.
bool TMainForm::ZeznawikVisible() const { return FRozliczenieVisible && ShownTab() == TShownTab::Zeznawik; }

// Hiding moves to the forms tab only if the questionnaire is the current tab; another tab stays
// selected.
void TMainForm::SetZeznawikVisible(bool value) {
  if (value) SetShownTab(TShownTab::Zeznawik);
  else if (ShownTab() == TShownTab::Zeznawik) SetShownTab(TShownTab::Rozliczenie);
  if (Core) Core->TrimWorkingSet();
}

// Locks nest by count: the first one lays a child widget over the window, and the last release
// deletes it. After two locks and one release the count is 1 and the overlay remains. A release
// without an overlay does nothing, which keeps the wait cursor calls paired.
void TMainForm::SetLockInterface(bool value) {
  if (value) {
    if (!FLockInterface) {
      FLockInterface = new QWidget(this);
      FLockInterface->setObjectName(QStringLiteral("LockInterface"));
      // Mouse events the overlay does not handle would otherwise travel up to the window.
      FLockInterface->setAttribute(Qt::WA_NoMousePropagation);
      FLockInterface->setCursor(Qt::WaitCursor);
      FLockInterface->setGeometry(rect());
      FLockInterface->show();
      FLockInterface->raise();
    }
    ++FLockInterfaceRef;
    ekspedon::BeginWaitCursor();
  } else if (FLockInterface) {
    --FLockInterfaceRef;
    ekspedon::EndWaitCursor();
    if (FLockInterfaceRef <= 0) {
      FLockInterfaceRef = 0;
      FLockInterface->unsetCursor();
      delete FLockInterface;
      FLockInterface = nullptr;
    }
  }
}

void TMainForm::BringToFrontLockInterface() {
  if (FLockInterface) FLockInterface->raise();
}

void TMainForm::showEvent(QShowEvent* e) {
  TMainFormInternal::showEvent(e);
  if (!FWindowCreated) {
    // Set before the call, so a show event raised during FirstActivation does not start it again.
    FWindowCreated = true;
    FirstActivation();
  }
}

void TMainForm::FirstActivation() {
  TSettingsModule* settings = Core ? Core->SettingsModule() : nullptr;
  if (settings) {
    const TSettingsRecord& s = settings->Saved();
    // If either coordinate is -1, the constructor's centred position is kept.
    if (s.WindowPosX != -1 && s.WindowPosY != -1) {
      const QRect placed = PlaceMainWindow(s.WindowPosX, s.WindowPosY, size(), ScreenGeometry());
      resize(placed.size());
      move(placed.topLeft());
    }
    // Comes after the placement, so the window has its normal size and position to return to when
    // it is restored.
    if (s.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  }
  // A single parameter that is no switch opens as a settlement file. Switches
  // begin with "/"; on this platform so does an absolute path, which counts
  // as a file when it names an existing one.
  if (FArguments.size() == 1 &&
      (!FArguments.first().startsWith(QLatin1Char('/')) || QFileInfo(FArguments.first()).isFile())) {
    // Holds the name just while the hook runs and is cleared afterwards.
    FHistoryFileOpen = FArguments.first();
    if (Hooks.OpenFile) Hooks.OpenFile(FHistoryFileOpen);
    FHistoryFileOpen.clear();
  }
  MenuBar_->show();
  ToolBar->show();
  if (Core) Core->UserFontSize();
  ApplyUserFontSize();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // This call can leave the settlement open, for instance when the user keeps it. The flag is
  // therefore read again, and if still set the close is refused before anything is saved or
  // stopped.
  SetRozliczenieVisible(false);
  if (FRozliczenieVisible) {
    e->ignore();
    return;
  }
  DisableTimers();
  if (TSettingsModule* settings = Core ? Core->SettingsModule() : nullptr) {
    TSettingsRecord& p = settings->Pending();
    // For a maximized window only the flag is written, so the last normal position and size
    // survive for the next start.
    if (isMaximized()) {
      p.Maximized = true;
    } else {
      p.Maximized = false;
      p.WindowPosX = x();
      p.WindowPosY = y();
      p.Width = width();
      p.Height = height();
    }
    settings->Save();
  }
  e->accept();
  // The windows still open (a report shown modally over this one) close
  // with it: their own event loops end and the program with them.
  QList<QPointer<QWidget>> others;
  // The list is collected first and held in QPointer, because closing one window may delete
  // another, whose entry then turns null and is skipped. A dialog is rejected, which ends its
  // exec() loop.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) others.append(w);
  for (const QPointer<QWidget>& w : others) {
    if (!w) continue;
    if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
    else w->close();
  }
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  TMainFormInternal::resizeEvent(e);
  // The overlay is in no layout, so it has to be resized by hand to keep covering the window.
  if (FLockInterface) FLockInterface->setGeometry(rect());
  if (FArrowsVisible) RestartArrowsTimer();
}

bool TMainForm::event(QEvent* e) {
  // Keys are taken before the base class, which would otherwise use Tab for its own focus
  // movement. What HandleKey does not consume goes on to it.
  if (e->type() == QEvent::KeyPress && !MessageBoxActive) {
    // A key whose command failed counts as handled.
    bool handled = false;
    if (!RunCommand([&] { handled = HandleKey(static_cast<QKeyEvent*>(e)); }) || handled) return true;
  }
  return TMainFormInternal::event(e);
}

// The keys of the window's states; true: consumed.
bool TMainForm::HandleKey(QKeyEvent* k) {
  const int key = k->key();
  // Arrows on the numeric keypad carry an extra modifier; removing it lets the exact comparisons
  // below match.
  const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
  if (!FRozliczenieVisible) {
    const bool next = (key == Qt::Key_Tab && !(mods & Qt::ShiftModifier)) || key == Qt::Key_Down;
    // Qt usually reports Shift+Tab as Key_Backtab, but Tab with the Shift modifier is accepted
    // too.
    const bool prev = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) || key == Qt::Key_Up;
    if (!next && !prev) return false;
    // The start page's Tab list (empty: no focus moves).
    const qsizetype n = FStartLayoutTabControlList.size();
    if (n > 0) {
      // Gives -1 when the focus is outside the list; forward then starts at 0 and backward at the
      // last entry. With three entries, forward from 2 gives (2 + 1) % 3 = 0, and backward from 0
      // gives 2.
      qsizetype at = FStartLayoutTabControlList.indexOf(focusWidget());
      at = next ? (at + 1) % n : (at <= 0 ? n - 1 : at - 1);
      FStartLayoutTabControlList[at]->setFocus();
    }
    // Consumed even with an empty list, so these keys do not fall through to the default focus
    // movement.
    return true;
  }
  if (ShownTab() == TShownTab::Rozliczenie && key == Qt::Key_Z) {
    // Modifiers are compared exactly, so Ctrl+Alt+Z is neither undo nor redo and goes on to
    // HandleFormsTabKey. A match is consumed even when its hook is empty.
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
      if (Hooks.Redo) Hooks.Redo();
      return true;
    }
    if (mods == Qt::ControlModifier) {
      if (Hooks.Undo) Hooks.Undo();
      return true;
    }
  }
  if (ShownTab() == TShownTab::Rozliczenie) return HandleFormsTabKey(k);
  return false;
}

// On the summary tab Tab moves among the summary's controls by Tag.
bool TMainForm::focusNextPrevChild(bool next) {
  // Reached because HandleKey leaves Tab alone on this tab. If the focus is outside the summary's
  // list, Qt's ordinary order applies.
  if (FRozliczenieVisible && ShownTab() == TShownTab::Podsumowanie &&
      FPodsumowanieTabControlList.contains(focusWidget())) {
    ::MoveFocusByTag(next, FPodsumowanieTabControlList, focusWidget(), {}, this);
    return true;
  }
  return TMainFormInternal::focusNextPrevChild(next);
}

QWidget* TMainForm::NextControlByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                                     const QList<std::function<bool(QWidget*)>>& Checks, QWidget* Root) {
  // The leading :: selects the free function; without it the method would call itself.
  return ::NextControlByTag(Forward, Controls, Current, Checks, Root);
}

QWidget* TMainForm::FocusedControl() {
  // While a modal window is open its focus counts, not this window's. The result is null when
  // nothing there has the focus.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal->focusWidget();
  return focusWidget();
}
