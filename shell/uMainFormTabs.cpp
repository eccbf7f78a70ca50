// The forms tab of the main window: a tab with a pages view for every form
// document of the forms tree, the page layout, zoom and page list of the
// selected tab, the field toolbar and the field's menu, and the collapsible
// panel of the forms tree on the left.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "help/ui/uHelpSearchForm.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/core/uPodstawaPrawnaModule.h"
#include "shell/uFieldHistoryModule.h"
#include "shell/uHelpCore.h"
#include "shell/uSettingsModule.h"
#include "platform/FieldSymbol.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/settlement/uPIT11A40A_W1Frame.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <typeinfo>

namespace {

constexpr int kLeftPanelMinWidth = 220;
constexpr int kLeftPanelMaxWidth = 500;
constexpr int kLeftPanelHeader = 20;
constexpr int kLeftPanelCollapsedWidth = 22;

TRozliczenie* CoreRozliczenie() { return Core ? static_cast<TRozliczenie*>(Core->Rozliczenie) : nullptr; }

QImage IconByName(const QString& name) {
  if (!Core || !Core->IconsModule()) return {};
  return Core->IconsModule()->ImageByName(name);
}

// The busy cursor for the length of a scope.
struct TBusy {
  TBusy() { ekspedon::BeginWaitCursor(); }
  ~TBusy() { ekspedon::EndWaitCursor(); }
};

// A caption that can stand rotated by -90 degrees, running upwards.
class TPanelCaption : public QLabel {
 public:
  using QLabel::QLabel;
  bool Rotated = false;
  void SetRotated(bool value) {
    Rotated = value;
    updateGeometry();
    update();
  }
  QSize sizeHint() const override {
    const QSize s = QLabel::sizeHint();
    return Rotated ? s.transposed() : s;
  }
  QSize minimumSizeHint() const override {
    const QSize s = QLabel::minimumSizeHint();
    return Rotated ? s.transposed() : s;
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!Rotated) return QLabel::paintEvent(e);
    QPainter p(this);
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
  }
};

// Runs a handler on the watched object's events of one type.
class TEventHook : public QObject {
 public:
  TEventHook(QObject* watched, QEvent::Type type, std::function<void()> handler)
      : QObject(watched), FType(type), FHandler(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == FType) FHandler();
    return false;
  }

 private:
  QEvent::Type FType;
  std::function<void()> FHandler;
};

// The forms tab control, whose bar tells each tab's natural width.
class TFormulTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;
  int NaturalWidth(int index) const { return tabSizeHint(index).width(); }
};

class TFormulTabControl : public QTabWidget {
 public:
  explicit TFormulTabControl(QWidget* parent) : QTabWidget(parent) { setTabBar(new TFormulTabBar(this)); }
};

// What the forms tree asks of the main window.
class TMainFormTreeHost : public IFormulTreeHost {
 public:
  explicit TMainFormTreeHost(TMainForm* form) : F(form) {}
  TRozliczenie* Rozliczenie() override { return CoreRozliczenie(); }
  QString ApplicationName() override {
    return Core && Core->SettingsModule() ? Core->SettingsModule()->ApplicationName
                                          : IFormulTreeHost::ApplicationName();
  }
  void LockInterface() override { F->SetLockInterface(true); }
  void UnlockInterface() override { F->SetLockInterface(false); }
  void BeginWaitCursor() override { ekspedon::BeginWaitCursor(); }
  void EndWaitCursor() override { ekspedon::EndWaitCursor(); }
  void ActiveControlDropFocus() override { PostActiveFormulControl(); }
  void ActiveControlRestoreFocus() override {
    if (TFormulControl* c = GetActiveFormulControl())
      if (c->ControlInterface() && c->ControlInterface()->GetControl())
        c->ControlInterface()->GetControl()->setFocus(Qt::OtherFocusReason);
  }
  void ClearMessagesPanels() override { ClearAllMessagesPanels(); }
  void RefreshFieldControls() override { RefreshFormulControls(); }
  TPITFormul* ActiveFormul() override {
    TPITTabItem* tab = F->SelectedFormulTab();
    return tab ? tab->FPITFormul : nullptr;
  }
  TMessageTypeEnum FormHighestMessageType(TPITFormul* formul) override {
    return formul ? GetFormHighestMessageType(formul->DataTransferForm().get()) : TMessageTypeEnum::mteNull;
  }
  void SetDeletingFormul(bool value) override { F->SetDeletingFormul(value); }
  int FormulTabIndex() override { return F->FormulTabControl()->currentIndex(); }
  int FormulTabCount() override { return F->FormulTabControl()->count(); }
  void SetFormulTabIndex(int index) override { F->FormulTabControl()->setCurrentIndex(index); }
  void DeleteAllFormulTabs() override { F->ClearFormulTabs(); }
  // The link above the tree: the help menu's own window.
  void ShowHelpMenuPodstawaPrawna(const QString& Title, const QString& Ids) override {
    F->ShowHelpMenuPodstawaPrawna(Title, Ids);
  }
  // A payer's form added from the forms menu is filled in the questionnaire.
  void ShowZeznawikLastFormul(TZeznawikFormulType Type, TKogoDanePIT Kogo) override {
    F->ShowZeznawikLastFormul(Type, Kogo);
  }
  // A PIT-40A/11A added from the forms menu: which of the two it is.
  int ShowPIT40A11ADialog() override {
    switch (TPIT40A10ADialog::ShowDialog(false, ApplicationName())) {
      case uPIT40A10ADialog_PIT40A:
        return 1;
      case uPIT40A10ADialog_PIT11A:
        return 2;
      default:
        return 0;
    }
  }

 private:
  TMainForm* F;
};

// The settings as saved (the defaults without the core).
const TSettingsRecord& SavedSettings() {
  static const TSettingsRecord defaults;
  return Core && Core->SettingsModule() ? Core->SettingsModule()->Saved() : defaults;
}

// What the form view asks of the program.
class TMainFormViewServices : public IFormViewServices {
 public:
  explicit TMainFormViewServices(TMainForm* form) : F(form) {}
  TFormulSettings& Settings() override {
    if (Core && Core->FormulSettings()) return *Core->FormulSettings();
    return IFormViewServices::Settings();
  }
  TRozliczenie* OpenSettlement() override { return CoreRozliczenie(); }
  bool ShowsSummaryOrNextSteps() override {
    return F->RozliczenieVisible() && (F->ShownTab() == TMainForm::TShownTab::Podsumowanie ||
                                       F->ShownTab() == TMainForm::TShownTab::CoDalej);
  }
  void SelectOnTree(TPITFormul* formul) override {
    if (F->FormulTree()) F->FormulTree()->SelectFormul(formul);
    // A payer's form shown in the questionnaire: its row in the questionnaire tree.
    if (auto* z = Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr)
      if (auto* tree = dynamic_cast<TZeznawikTree*>(z->ZeznawikTree)) tree->SelectPITFormul(formul);
  }
  void UpdateTreeCaption(TPITFormul* formul) override {
    if (F->FormulTree()) F->FormulTree()->UpdateCaption(formul);
  }
  double UserFontSize() override { return Core ? Core->UserFontSize() : 1.0; }
  // The help and legal-text viewer, for the page areas' links.
  void ShowLegalText(const QString& title, const QString& text) override { ShowWebBrowserTooltip(title, text); }
  // Whether the users' questions name a form's or an item's link id.
  bool TopicExists(const QString& linkId) override { return CoreTopicExists(linkId); }
  // The form page's users' questions link opens the questions on the form's topic.
  void ShowUserQuestions(const QString& topicId) override { ShowHelpSearchForm(topicId); }
  // The PIT-40A/11A's first page asks which of the two titles the form is.
  void AddPIT11A40AFrame(QWidget* page, TPITFormul* formul, int pageNumber, bool formulThreadRender,
                         const std::vector<IFormulFieldControl*>& controls,
                         const std::function<void(QWidget*, int, int)>& addOtherControl) override {
    CreatePIT11A40AFrame(page, formul, pageNumber, formulThreadRender, controls, addOtherControl);
  }
  // The legal basis of a link on a form page.
  QString LegalText(const QString& id) override {
    TPodstawaPrawnaModule* module = CorePodstawaPrawnaModule();
    return module ? module->GetPodstawaPrawna(id, QString(), nullptr) : QString();
  }
  // The user's settings of navigation and of the field history.
  bool TabStopOnResultFields() override { return SavedSettings().TabStopOnResultFields; }
  bool ShowCalloutMessagesWithFormulControl() override { return SavedSettings().ShowCalloutMessagesWithFormulControl; }
  bool AutoComplete() override { return SavedSettings().AutoComplete; }
  bool AutoCompleteMoreThan() override { return SavedSettings().AutoCompleteMoreThan; }
  int AutoCompleteLength() override { return SavedSettings().AutoCompleteLength; }
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& key) override {
    TFieldHistoryModule* history = FieldHistory();
    return history ? history->GetFieldSymbol(key) : nullptr;
  }
  QImage Icon(const QString& name) override { return IconByName(name); }
  // The forms tab's boxes undo and redo the settlement by their keys.
  bool SettlementUndoKeys(const QWidget* box) override {
    return box && F->FormulTabControl() && F->FormulTabControl()->isAncestorOf(box);
  }

 private:
  TMainForm* F;
};

const struct {
  TWidokStronyMode Mode;
  const char* Caption;
  const char* Icon;
} kLayouts[] = {
    {wsmLine, "W linii", "ResizeLine"},   {wsm1Page, "1 strona", "Resize1Page"}, {wsm2Page, "2 strony", "Resize2Page"},
    {wsm3Page, "3 strony", "Resize3Page"}, {wsm4Page, "4 strony", "Resize4Page"}, {wsm5Page, "5 stron", "Resize5Page"},
    {wsm6Page, "6 stron", "Resize6Page"},
};

QIcon LayoutIcon(TWidokStronyMode mode) {
  for (const auto& l : kLayouts)
    if (l.Mode == mode) return QIcon(QPixmap::fromImage(IconByName(QLatin1String(l.Icon))));
  return {};
}

QMenu* FindMenu(QMenuBar* bar, const QString& title) {
  for (QAction* a : bar->actions())
    if (a->menu() && a->text() == title) return a->menu();
  return bar->addMenu(title);
}

QFrame* MakePopup(QWidget* owner, const char* name) {
  auto* popup = new QFrame(owner, Qt::Popup);
  popup->setObjectName(QLatin1String(name));
  popup->setFrameShape(QFrame::StyledPanel);
  return popup;
}

void TogglePopup(QFrame* popup, QWidget* below) {
  if (popup->isVisible()) {
    popup->hide();
    return;
  }
  popup->adjustSize();
  popup->move(below->mapToGlobal(QPoint(0, below->height())));
  popup->show();
}

}  // namespace

// --- construction ------------------------------------------------------------------------------

void TMainForm::BuildFormsToolBar() {
  const auto button = [](QWidget* group, const char* name, const QString& hint, const QString& icon) {
    auto* b = new QToolButton(group);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setIcon(QPixmap::fromImage(IconByName(icon)));
    b->setAutoRaise(true);
    group->layout()->addWidget(b);
    return b;
  };
  rButtonZoomOut = button(rPagesSettings, "rButtonZoomOut", QStringLiteral("Pomniejsz"), QStringLiteral("ZoomOut"));
  rButtonZoomIn = button(rPagesSettings, "rButtonZoomIn", QStringLiteral("Powi\u0119ksz"), QStringLiteral("ZoomIn"));
  rWidokStronMode = button(rPagesSettings, "rWidokStronMode", QStringLiteral("Dopasuj szeroko\u015b\u0107"),
                           QStringLiteral("Resize1Page"));
  FWidokStronModeButton = button(rPagesSettings, "WidokStronModeButton", QStringLiteral("Uk\u0142ad stron"), {});
  FWidokStronModeButton->setArrowType(Qt::DownArrow);
  FWidokStronModeButton->setFixedWidth(14);
  rJumpToPage = button(rPagesSettings, "rJumpToPage", QStringLiteral("Lista stron"), QStringLiteral("PaperList"));
  connect(rButtonZoomOut, &QToolButton::clicked, this, Command(&TMainForm::rButtonZoomOutClick));
  connect(rButtonZoomIn, &QToolButton::clicked, this, Command(&TMainForm::rButtonZoomInClick));
  connect(rWidokStronMode, &QToolButton::clicked, this, Command(&TMainForm::rWidokStronModeClick));
  connect(FWidokStronModeButton, &QToolButton::clicked, this, Command(&TMainForm::WidokStronModeButtonClick));
  connect(rJumpToPage, &QToolButton::clicked, this, Command(&TMainForm::rJumpToPageClick));

  FPopupSWM = MakePopup(this, "popupSWM");
  auto* rWSM = new QVBoxLayout(FPopupSWM);
  rWSM->setContentsMargins(2, 2, 2, 2);
  rWSM->setSpacing(0);
  for (const auto& l : kLayouts) {
    auto* entry = new TSpeedButton(FPopupSWM);
    entry->setObjectName(QStringLiteral("sbWSM_%1").arg(QLatin1String(l.Icon)));
    entry->setText(QString::fromUtf8(l.Caption));
    entry->setIcon(LayoutIcon(l.Mode));
    entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    entry->setAutoRaise(true);
    entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const TWidokStronyMode mode = l.Mode;
    connect(entry, &QToolButton::clicked, this, Command([this, mode] { SetWidokStronyModeClick(mode); }));
    rWSM->addWidget(entry);
  }

  FPopupPagesList = MakePopup(this, "PopupPagesList");
  rPagesList = new QWidget(FPopupPagesList);
  rPagesList->setObjectName(QStringLiteral("rPagesList"));

  // The field toolbar: the box of field numbers follows the label "Pole:".
  rSumatorButton = button(rFieldMenuPanel, "rSumatorButton", QStringLiteral("Otwórz sumator"), QStringLiteral("Sum"));
  rNoteButton = button(rFieldMenuPanel, "rNoteButton", QStringLiteral("Otwórz notatkę"), QStringLiteral("Notes"));
  rLockButton = button(rFieldMenuPanel, "rLockButton", QStringLiteral("Odblokuj/zablokuj obliczenia w polu"),
                       QStringLiteral("Lock"));
  connect(rSumatorButton, &QToolButton::clicked, this, Command(&TMainForm::rSumatorButtonClick));
  connect(rNoteButton, &QToolButton::clicked, this, Command(&TMainForm::rNoteButtonClick));
  connect(rLockButton, &QToolButton::clicked, this, Command(&TMainForm::rLockButtonClick));
  ComboFieldNumber->setInsertPolicy(QComboBox::NoInsert);
  connect(ComboFieldNumber, &QComboBox::activated, this, Command(&TMainForm::ComboFieldNumberChange));
  ComboFieldNumber->setEnabled(false);
  for (QToolButton* b : {rSumatorButton, rNoteButton, rLockButton}) b->setEnabled(false);
}

void TMainForm::BuildFormsMenus() {
  QMenu* edycja = FindMenu(MenuBar_, QStringLiteral("Edycja"));
  edycja->addSeparator()->setObjectName(QStringLiteral("miLine5"));
  FFieldMenu = edycja->addMenu(QStringLiteral("Menu edytowanego pola"));
  FFieldMenu->setObjectName(QStringLiteral("miMenuEdytowanegoPola"));
  FFieldMenuAction = FFieldMenu->menuAction();
  FFieldMenuAction->setEnabled(false);
  connect(edycja, &QMenu::aboutToShow, this, Command(&TMainForm::UpdateFieldMenu));

  QMenu* widok = FindMenu(MenuBar_, QStringLiteral("Widok"));
  connect(widok->addAction(QStringLiteral("Pomniejsz")), &QAction::triggered, this,
          Command(&TMainForm::rButtonZoomOutClick));
  connect(widok->addAction(QStringLiteral("Dopasuj")), &QAction::triggered, this,
          Command(&TMainForm::rWidokStronModeClick));
  connect(widok->addAction(QStringLiteral("Powi\u0119ksz")), &QAction::triggered, this,
          Command(&TMainForm::rButtonZoomInClick));
  FLayoutMenu = widok->addMenu(QStringLiteral("Uk\u0142ad"));
  for (const auto& l : kLayouts) {
    QAction* a = FLayoutMenu->addAction(LayoutIcon(l.Mode), QString::fromUtf8(l.Caption));
    a->setCheckable(true);
    a->setData(static_cast<int>(l.Mode));
    const TWidokStronyMode mode = l.Mode;
    connect(a, &QAction::triggered, this, Command([this, mode] { SetWidokStronyModeClick(mode); }));
  }
  FTabsMenu = widok->addMenu(QStringLiteral("Zak\u0142adki"));
  FTabsMenu->menuAction()->setEnabled(false);
  FPagesMenu = widok->addMenu(QStringLiteral("Strony"));
  FPagesMenu->menuAction()->setEnabled(false);
}

void TMainForm::BuildFormsArea(QWidget* host) {
  FFormulTreeHost = std::make_unique<TMainFormTreeHost>(this);

  sLeftContentSplitter = new QSplitter(Qt::Horizontal, host);
  sLeftContentSplitter->setObjectName(QStringLiteral("sLeftContentSplitter"));
  sLeftContentSplitter->setChildrenCollapsible(false);

  rLeftContent = new QFrame(sLeftContentSplitter);
  rLeftContent->setObjectName(QStringLiteral("rLeftContent"));
  auto* leftLayout = new QBoxLayout(QBoxLayout::TopToBottom, rLeftContent);
  leftLayout->setContentsMargins(5, 0, 0, 0);
  leftLayout->setSpacing(0);

  rLeftPanelHeader = new QWidget(rLeftContent);
  rLeftPanelHeader->setObjectName(QStringLiteral("rLeftPanelHeader"));
  auto* headerGrid = new QGridLayout(rLeftPanelHeader);
  headerGrid->setContentsMargins(0, 0, 0, 0);
  auto* headerRow = new QBoxLayout(QBoxLayout::LeftToRight);
  headerRow->setContentsMargins(4, 0, 4, 0);
  lLeftPanelCaption = new TPanelCaption(QStringLiteral("Formularze"), rLeftPanelHeader);
  lLeftPanelCaption->setObjectName(QStringLiteral("lLeftPanelCaption"));
  iExpander = new QLabel(rLeftPanelHeader);
  iExpander->setObjectName(QStringLiteral("iExpander"));
  headerRow->addWidget(lLeftPanelCaption, 1);
  headerRow->addWidget(iExpander);
  headerGrid->addLayout(headerRow, 0, 0);
  ExpanderButton = new TSpeedButton(rLeftPanelHeader);
  ExpanderButton->setObjectName(QStringLiteral("ExpanderButton"));
  ExpanderButton->setAutoRaise(true);
  ExpanderButton->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
  ExpanderButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ExpanderButton->SetHintPosition(TPlacement::Right);
  headerGrid->addWidget(ExpanderButton, 0, 0);
  connect(ExpanderButton, &QToolButton::clicked, this, Command(&TMainForm::ExpanderButtonClick));
  new TEventHook(ExpanderButton, QEvent::Enter, [this] { UpdateLeftPanelHeader(true); });
  new TEventHook(ExpanderButton, QEvent::Leave, [this] { UpdateLeftPanelHeader(false); });
  leftLayout->addWidget(rLeftPanelHeader);

  lLeftContentLayout = new QWidget(rLeftContent);
  lLeftContentLayout->setObjectName(QStringLiteral("lLeftContentLayout"));
  auto* treeLayout = new QVBoxLayout(lLeftContentLayout);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  FFormulTree = new TFormulTree(lLeftContentLayout, FFormulTreeHost.get());
  FFormulTree->setObjectName(QStringLiteral("FormulTree"));
  treeLayout->addWidget(FFormulTree);
  leftLayout->addWidget(lLeftContentLayout, 1);
  FFormulTree->OnFormulTreeUpdate = [this](TFormulTree* tree) { FormulTreeUpdate(tree); };
  FFormulTree->OnItemClick = [this](TFormulTreeViewItem* item) { FormulTreeItemClick(item); };
  FFormulTree->OnFormulSkalaChange = [this](QObject* sender, TPITFormul* formul, bool& allow) {
    FormulTreeSkalaChange(sender, formul, allow);
  };

  lContentLayout = new QWidget(sLeftContentSplitter);
  lContentLayout->setObjectName(QStringLiteral("lContentLayout"));
  auto* contentLayout = new QVBoxLayout(lContentLayout);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  FFormulTabControl = new TFormulTabControl(lContentLayout);
  FFormulTabControl->setObjectName(QStringLiteral("FormulTabControl"));
  FFormulTabControl->setFocusPolicy(Qt::NoFocus);
  FFormulTabControl->tabBar()->setFocusPolicy(Qt::NoFocus);
  FFormulTabControl->setDocumentMode(true);
  FFormulTabControl->tabBar()->setElideMode(Qt::ElideRight);
  FFormulTabControl->setVisible(false);
  contentLayout->addWidget(FFormulTabControl, 1);
  connect(FFormulTabControl, &QTabWidget::currentChanged, this, Command([this] { FormulTabControlChange(); }));
  new TEventHook(FFormulTabControl, QEvent::Resize, [this] { UpdateTabsFullSize(); });

  sLeftContentSplitter->addWidget(rLeftContent);
  sLeftContentSplitter->addWidget(lContentLayout);
  sLeftContentSplitter->setStretchFactor(0, 0);
  sLeftContentSplitter->setStretchFactor(1, 1);
  connect(sLeftContentSplitter, &QSplitter::splitterMoved, this, Command([this] { rLeftContentResize(); }));
  host->layout()->addWidget(sLeftContentSplitter);
  static_cast<QBoxLayout*>(host->layout())->setStretchFactor(sLeftContentSplitter, 1);

  // The questionnaire's area, shown by its host while its tab is selected.
  rZeznawik = new QWidget(host);
  rZeznawik->setObjectName(QStringLiteral("rZeznawik"));
  rZeznawik->hide();

  connect(rTabControl, &QTabBar::currentChanged, this, Command([this] {
    if (FZeznawikControls) FZeznawikControls->TabChange();
    // The undo entries follow the questionnaire's history in its tab.
    UpdateUndoRedoActions();
  }));

  // The shared controls and the form view read the core's settings and icons.
  SetComponentsFormulSettings(Core ? Core->FormulSettings() : nullptr);
  SetFormViewIconSource([](const QString& name) { return IconByName(name); });
  FFormViewServices = std::make_shared<TMainFormViewServices>(this);
  SetFormViewServices(FFormViewServices);
  SetOnActiveFormulControlChange(
      [](QWidget* window, TFormulControl* control) {
        if (auto* main = qobject_cast<TMainForm*>(window)) main->OnActiveFormulControlChange(control);
      },
      this);
}

void TMainForm::ShowZeznawikLastFormul(TZeznawikFormulType type, TKogoDanePIT kogo) {
  uZeznawik::TFormularzWejsciowyType kind = uZeznawik::fwtNull;
  switch (type) {
    case TZeznawikFormulType::fwtPIT11: kind = uZeznawik::fwtPIT11; break;
    case TZeznawikFormulType::fwtPITR: kind = uZeznawik::fwtPITR; break;
    case TZeznawikFormulType::fwtPIT8C: kind = uZeznawik::fwtPIT8C; break;
    case TZeznawikFormulType::fwtPIT40: kind = uZeznawik::fwtPIT40; break;
  }
  // Entering the questionnaire's tab hands it the settlement with the new form.
  SetZeznawikVisible(true);
  TZeznawikMainFrame* frame = FZeznawikControls ? FZeznawikControls->ZeznawikMainFrame() : nullptr;
  if (!ZeznawikVisible() || !frame) return;
  frame->DisableTimers();
  if (TZeznawikTree* tree = frame->ZeznawikTree()) tree->ShowLastFormularz(kind, kogo);
}

void TMainForm::SetZeznawikTabVisible(bool visible) {
  rTabControl->setTabVisible(static_cast<int>(TShownTab::Zeznawik), visible);
  if (!visible && rTabControl->currentIndex() == static_cast<int>(TShownTab::Zeznawik))
    rTabControl->setCurrentIndex(static_cast<int>(TShownTab::Rozliczenie));
}

// --- tabs ------------------------------------------------------------------------------------

void TMainForm::UpdateFormulTree() {
  if (CoreRozliczenie()) {
    FFormulTree->UpdateTree();
  } else {
    ClearFormulTabs();
    FFormulTree->Clear();
    FFormulTabControl->setVisible(false);
    UpdatePagesList();
  }
}

TPITTabItem* TMainForm::SelectedFormulTab() const {
  return qobject_cast<TPITTabItem*>(FFormulTabControl->currentWidget());
}

TPITTabItem* TMainForm::FindFormulTab(TPITFormul* formul) const {
  for (int i = 0; i < FFormulTabControl->count(); ++i)
    if (auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(i)); tab && tab->FPITFormul == formul)
      return tab;
  return nullptr;
}

void TMainForm::SelectFormulTab(TPITFormul* formul) {
  if (TPITTabItem* tab = FindFormulTab(formul)) FFormulTabControl->setCurrentWidget(tab);
}

void TMainForm::DeleteFormulTab(TPITFormul* formul) {
  for (int i = FFormulTabControl->count() - 1; i >= 0; --i)
    if (auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(i)); tab && tab->FPITFormul == formul) {
      FFormulTabControl->removeTab(i);
      delete tab;
      return;
    }
}

TPITTabItem* TMainForm::AddFormulTab(TPITFormul* formul) {
  if (!formul || FindFormulTab(formul)) return nullptr;
  QString caption = formul->FormulName().Name;
  if (dynamic_cast<dokumenty::TPITRZal*>(formul))
    caption.replace(QStringLiteral("PIT-R"), QStringLiteral("PIT-R do PIT-11"));
  auto* tab = new TPITTabItem(FFormulTabControl);
  tab->Text = caption;
  tab->FPITFormul = formul;
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(1, 1, 1, 1);
  auto* view = new TWidokStronFormularzy(tab, wsrmPDF);
  view->SetActive(false);
  view->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(view);
  tab->FWidokStronFormularzy = view;
  {
    const QSignalBlocker block(FFormulTabControl);
    FFormulTabControl->addTab(tab, caption);
  }
  view->BeginUpdateInternal();
  try {
    view->AddFormul(formul);
  } catch (...) {
    view->EndUpdateInternal();
    throw;
  }
  view->EndUpdateInternal();
  return tab;
}

void TMainForm::AddFormulTabs(TFormulTree* tree, TFormulTreeViewItem* parent) {
  if (!parent) FFirstAddedTab = nullptr;
  for (int i = 0; i < tree->GetCount(parent); ++i) {
    TFormulTreeViewItem* item = tree->GetItem(parent, i);
    if (!item) continue;
    if (item->PITFormul()) {
      TPITTabItem* added = nullptr;
      try {
        added = AddFormulTab(item->PITFormul());
      } catch (const std::exception& e) {
        // The tab stays with the pages made before the failure.
        added = FindFormulTab(item->PITFormul());
        TMessageBoxForm::Show(this, windowTitle(), QString::fromUtf8(e.what()), {},
                              {TMessageBoxButton::Create(QStringLiteral("OK"), false, true, true)});
      }
      if (added && !FFirstAddedTab) FFirstAddedTab = added;
    }
    AddFormulTabs(tree, item);
  }
  if (!parent && !FDontDeleteFormulControls) {
    for (int i = FFormulTabControl->count() - 1; i >= 0; --i) {
      auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(i));
      if (tab && !tree->ItemOf(tab->FPITFormul)) {
        if (tab == FFirstAddedTab) FFirstAddedTab = nullptr;
        FFormulTabControl->removeTab(i);
        delete tab;
      }
    }
  }
}

void TMainForm::FormulTreeUpdate(TFormulTree* tree) {
  TBusy busy;
  QWidget* selected = FFormulTabControl->currentWidget();
  // A document that left the settlement (undo, a new kind) is no longer
  // the active one: the messages' refresh reads the active document.
  if (TPITFormul* active = GetActivePITFormul()) {
    TRozliczenie* r = CoreRozliczenie();
    if (!r || std::find(r->ALLPITFormulList().begin(), r->ALLPITFormulList().end(), active) ==
                  r->ALLPITFormulList().end())
      SetActivePITFormul(nullptr, false);
  }
  {
    const QSignalBlocker block(FFormulTabControl);
    AddFormulTabs(tree, nullptr);
    if (TRozliczenie* r = CoreRozliczenie(); r && !FLoadingFile) {
      r->ToCalculate();
      RefreshFormulControls();
    }
  }
  if (FFormulTabControl->currentWidget() != selected && !FDeletingFormul) FormulTabControlChange();
  if (ShownTab() != TShownTab::Podsumowanie) {
    SetLeftPanelVisible(!FLeftPanelVisible);
    SetLeftPanelVisible(!FLeftPanelVisible);
  }

  // The menu of tabs.
  qDeleteAll(FTabMenuItemList);
  FTabMenuItemList.clear();
  FTabsMenu->clear();
  for (int i = 0; i < FFormulTabControl->count(); ++i) {
    auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(i));
    auto* entry = new TTabMenuItem(FTabsMenu);
    entry->setText(FFormulTabControl->tabText(i));
    entry->SetTabControl(FFormulTabControl);
    entry->SetPITTabItem(tab);
    FTabsMenu->addAction(entry);
    FTabMenuItemList.append(entry);
  }
  FTabsMenu->menuAction()->setEnabled(FFormulTabControl->count() > 0);

  const bool haveTabs = FFormulTabControl->count() > 0;
  if (!FCreating && haveTabs) {
    // The hint arrows go for good once the settlement has forms.
    FArrowsVisibleFirst = false;
    SetArrowsVisible(false);
  }
  FFormulTabControl->setVisible(haveTabs);
  rLeftContent->setStyleSheet(haveTabs ? QString()
                                       : QStringLiteral("#rLeftContent { border-right: 1px solid #A9A9A9; }"));

  // The tabs in the tree's order: depth first, parents before children.
  {
    const QSignalBlocker block(FFormulTabControl);
    int next = 0;
    std::function<void(TFormulTreeViewItem*)> order = [&](TFormulTreeViewItem* parent) {
      for (int i = 0; i < tree->GetCount(parent); ++i) {
        TFormulTreeViewItem* item = tree->GetItem(parent, i);
        if (!item) continue;
        if (TPITTabItem* tab = item->PITFormul() ? FindFormulTab(item->PITFormul()) : nullptr) {
          const int at = FFormulTabControl->indexOf(tab);
          if (at != next) FFormulTabControl->tabBar()->moveTab(at, next);
          ++next;
        }
        order(item);
      }
    };
    order(nullptr);
    FFormulTabControl->setCurrentIndex(-1);
  }
  FDeletingFormul = false;

  // The tab bar keeps a current tab while it has tabs, so the selection is
  // made with the change event off and the change runs once.
  TPITTabItem* select = FRedoUndoOpenFormul ? FindFormulTab(FRedoUndoOpenFormul) : nullptr;
  if (!select) select = FFirstAddedTab;
  if (select) {
    {
      const QSignalBlocker block(FFormulTabControl);
      FFormulTabControl->setCurrentWidget(select);
    }
    FormulTabControlChange();
  } else {
    ActivateFirstTab();
  }
}

void TMainForm::ActivateFirstTab() {
  if (FFormulTabControl->count() == 0) {
    SetActivePITFormul(nullptr, true);
    FormulTabControlChange();
    return;
  }
  {
    const QSignalBlocker block(FFormulTabControl);
    FFormulTabControl->setCurrentIndex(0);
  }
  FormulTabControlChange();
}

void TMainForm::ActivateTab(int index) {
  TBusy busy;
  const bool summaryShown = ShownTab() == TShownTab::Podsumowanie;
  for (int i = 0; i < FFormulTabControl->count(); ++i) {
    auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(i));
    if (!tab || !tab->FWidokStronFormularzy) continue;
    if (i != index) tab->FWidokStronFormularzy->SetActive(false);
  }
  if (auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(index)); tab && tab->FWidokStronFormularzy) {
    TWidokStronFormularzy* view = tab->FWidokStronFormularzy;
    if (!summaryShown) view->SetActive(true);
    if (!view->Formularze().empty()) {
      SetActivePITFormul(view->Formularze().front()->PITFormul(), true);
      view->Formularze().front()->SelectOnTree();
    }
  }
  UpdatePagesList();
}

void TMainForm::FormulTabControlChange() {
  ActivateTab(FFormulTabControl->currentIndex());
  UpdateTabsFullSize();
  const bool selected = FFormulTabControl->currentIndex() >= 0;
  rFieldMenuPanel->setEnabled(selected);
  rPagesSettings->setEnabled(selected);
  UpdateWidokStronModeButton();
  UpdatePrintSendEnabled();
}

void TMainForm::UpdateTabsFullSize() {
  auto* bar = static_cast<TFormulTabBar*>(FFormulTabControl->tabBar());
  bar->setExpanding(false);
  bar->setUsesScrollButtons(false);
  int sum = 0;
  for (int i = 0; i < bar->count(); ++i) sum += bar->NaturalWidth(i);
  // Too narrow for every tab at its natural width: the tabs share it.
  const bool full = FFormulTabControl->width() < sum;
  bar->setExpanding(full);
  bar->setProperty("FullSize", full);
}

void TMainForm::FormulTreeItemClick(TFormulTreeViewItem* item) {
  if (!item) return;
  if (FindFormulTab(item->PITFormul())) {
    SelectFormulTab(item->PITFormul());
  } else if (item->PITFormul()) {
    TPITFormul* formul = item->PITFormul();
    FFormulTree->UpdateTree();
    SelectFormulTab(formul);
  }
}

void TMainForm::FormulTreeSkalaChange(QObject*, TPITFormul* formul, bool& allow) {
  if (auto* pit36 = dynamic_cast<dokumenty::TPIT36*>(formul)) {
    // Every annex the switch to PIT-37 deletes counts, PIT/BR and PIT/TP
    // among them.
    const TFormulCollection* removed[] = {pit36->PITBCollection,  pit36->PITZCollection,  pit36->PITZGCollection,
                                          pit36->PITDSCollection, pit36->PITMCollection,  pit36->SPRMTCollection,
                                          pit36->SSERCollection,  pit36->PITBRCollection, pit36->PITTPCollection};
    bool any = false;
    for (const TFormulCollection* c : removed) any = any || (c && c->Count() > 0);
    if (any) {
      const QString answer = TMessageBoxForm::Show(
          this, windowTitle(),
          QStringLiteral("Zamiana formularza spowoduje usuni\u0119cie cz\u0119\u015bci za\u0142\u0105cznik\u00f3w, "
                         "kt\u00f3rych nie mo\u017ce by\u0107 na PIT-37.\r\n\r\nCzy kontynuowa\u0107?"),
          IconByName(QStringLiteral("Warning")),
          {TMessageBoxButton::Create(QStringLiteral("Tak"), false, false, true),
           TMessageBoxButton::Create(QStringLiteral("Anuluj"), false, true, true)});
      allow = answer == QStringLiteral("Tak");
    }
  }
  if (allow) ClearFormulTabs();
}

void TMainForm::ClearFormulTabs() {
  PostActiveFormulControl();
  ClearAllMessagesPanels();
  {
    const QSignalBlocker block(FFormulTabControl);
    FFormulTabControl->setCurrentIndex(-1);
    for (int i = FFormulTabControl->count() - 1; i >= 0; --i) {
      QWidget* tab = FFormulTabControl->widget(i);
      FFormulTabControl->removeTab(i);
      delete tab;
    }
  }
  FFirstAddedTab = nullptr;
  for (TTabMenuItem* entry : FTabMenuItemList) entry->SetPITTabItem(nullptr);
  SetActivePITFormul(nullptr, true);
  UpdatePagesList();
  UpdatePrintSendEnabled();
}

void TMainForm::DeactiveAllFormulResize() {
  for (int i = 0; i < FFormulTabControl->count(); ++i)
    if (auto* tab = qobject_cast<TPITTabItem*>(FFormulTabControl->widget(i)); tab && tab->FWidokStronFormularzy)
      tab->FWidokStronFormularzy->SetActive(false);
}

void TMainForm::OpenAddFormulMenu() {
  FFormulTree->ClosePopupMenu();
  TRozliczenie* r = CoreRozliczenie();
  if (FLockOpenAddFormulList || !FRozliczenieVisible || ZeznawikVisible() || !r) return;
  if (r->ALLPITFormulList().empty()) FFormulTree->OpenAddMenu();
}

// --- zoom, layout and pages -------------------------------------------------------------------

namespace {
TWidokStronFormularzy* ViewOf(TPITTabItem* tab) { return tab ? tab->FWidokStronFormularzy : nullptr; }
}  // namespace

void TMainForm::rButtonZoomInClick() {
  if (TWidokStronFormularzy* view = ViewOf(SelectedFormulTab())) view->ZoomIn();
}

void TMainForm::rButtonZoomOutClick() {
  if (TWidokStronFormularzy* view = ViewOf(SelectedFormulTab())) view->ZoomOut();
}

void TMainForm::rWidokStronModeClick() {
  if (TWidokStronFormularzy* view = ViewOf(SelectedFormulTab())) view->ZoomReset();
  FPopupSWM->hide();
}

void TMainForm::SetWidokStronyModeClick(TWidokStronyMode mode) {
  if (TWidokStronFormularzy* view = ViewOf(SelectedFormulTab())) {
    view->SetWidokStronyMode(mode);
    rWidokStronMode->setIcon(LayoutIcon(mode));
  }
  UpdateWidokStronModeButton();
  FPopupSWM->hide();
}

void TMainForm::WidokStronModeButtonClick() { TogglePopup(FPopupSWM, rWidokStronMode); }

void TMainForm::rJumpToPageClick() { TogglePopup(FPopupPagesList, rJumpToPage); }

void TMainForm::UpdateWidokStronModeButton() {
  TWidokStronFormularzy* view = ViewOf(SelectedFormulTab());
  if (!view) {
    rWidokStronMode->setIcon(LayoutIcon(wsm1Page));
    return;
  }
  rWidokStronMode->setIcon(LayoutIcon(view->WidokStronyMode()));
  for (QAction* a : FLayoutMenu->actions()) a->setChecked(a->data().toInt() == static_cast<int>(view->WidokStronyMode()));
}

void TMainForm::UpdatePagesList() {
  FShortCutButtonList.clear();
  FPagesMenu->clear();
  qDeleteAll(rPagesList->findChildren<TShortCutButton*>(Qt::FindDirectChildrenOnly));
  int top = 0, width = 160;
  if (TWidokStronFormularzy* view = ViewOf(SelectedFormulTab())) {
    for (const auto& formularz : view->Formularze()) {
      const int c = static_cast<int>(formularz->StronyFormularza().size());
      for (int n = 1; n <= c; ++n) {
        auto* button =
            new TShortCutButton(rPagesList, formularz->StronyFormularza()[static_cast<std::size_t>(n - 1)],
                                QChar(u'1' + (n - 1)), Qt::ControlModifier);
        const QString caption = QStringLiteral("Strona %1/%2").arg(n).arg(c);
        button->SetText(caption);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->adjustSize();
        width = std::max(width, button->sizeHint().width());
        button->move(0, top);
        button->show();
        top += button->sizeHint().height();
        connect(button, &QToolButton::clicked, this, Command([this, button] { ShortCutButtonClick(button); }));
        FShortCutButtonList.append(button);
        auto* entry = new TPagesMenuItem(FPagesMenu);
        entry->setText(caption);
        entry->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(n)));
        entry->setShortcutContext(Qt::WidgetShortcut);  // the window's key handling clicks the buttons
        entry->SetShortCutButton(button);
        FPagesMenu->addAction(entry);
      }
    }
  }
  for (TShortCutButton* b : FShortCutButtonList) b->setFixedWidth(width);
  rPagesList->setFixedSize(width, top);
  FPopupPagesList->setFixedSize(width + 4, top + 4);
  rPagesList->move(2, 2);
  const bool pages = !FShortCutButtonList.isEmpty();
  for (QToolButton* b : {rJumpToPage, rButtonZoomIn, rButtonZoomOut, rWidokStronMode}) b->setEnabled(pages);
  FPagesMenu->menuAction()->setEnabled(pages);
  UpdateFieldNumberList();
}

void TMainForm::ShortCutButtonClick(TShortCutButton* button) {
  if (button && button->StronaFormularza()) button->StronaFormularza()->SetScrollToPage();
  FPopupPagesList->hide();
}

// --- field toolbar ----------------------------------------------------------------------------

void TMainForm::ClearFieldNumberList() {
  try {
    ComboFieldNumber->clear();
  } catch (const std::exception& e) {
    QMessageBox::information(this, windowTitle(),
                             QStringLiteral("Exception class name = %1\r\nException message = %2")
                                 .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what())));
  }
}

void TMainForm::UpdateFieldNumberList() {
  {
    const QSignalBlocker block(ComboFieldNumber);
    ComboFieldNumber->setUpdatesEnabled(false);
    ClearFieldNumberList();
    if (TWidokStronFormularzy* view = ViewOf(SelectedFormulTab())) {
      for (const auto& formularz : view->Formularze()) {
        TPITFormul* formul = formularz->PITFormul();
        IDataTransferForm* form = formul ? formul->DataTransferForm().get() : nullptr;
        if (!form) continue;
        for (int i = 0; i < form->ItemCount(); ++i) {
          TIntf<IDataTransferItem> item = form->GetItem(i);
          if (!item) continue;
          bool hidden = false;
          for (TIntf<IDataTransferItem> p = item->GetParentItem(); p && !hidden; p = p->GetParentItem())
            hidden = !p->GetAnalytic().isEmpty() && !formul->SubFieldsIsVisible(p->GetAnalytic());
          if (hidden) continue;
          if (item->GetAnalytic().toUpper().contains(QStringLiteral("_PARENT"))) continue;
          // The child relief computed by the program: by its user symbol, or
          // by its node in the analytic identifier where the symbol is the
          // box number.
          static const QString kUlga = QStringLiteral("UlgaNaDzieciObliczanaPrzezProgram");
          if (item->GetUserSymbol().compare(kUlga, Qt::CaseInsensitive) == 0 ||
              item->GetAnalytic().split(QLatin1Char('.')).contains(kUlga, Qt::CaseInsensitive))
            continue;
          ComboFieldNumber->addItem(GetItemUserSymbol(form, item.get()),
                                    QVariant::fromValue(TFielsListItem{item->GetAnalytic()}));
        }
      }
    }
    ComboFieldNumber->setCurrentIndex(-1);
    ComboFieldNumber->setUpdatesEnabled(true);
  }
  ComboFieldNumber->setEnabled(ComboFieldNumber->count() > 0);
}

void TMainForm::ComboFieldNumberChange() {
  const int index = ComboFieldNumber->currentIndex();
  if (index < 0) return;
  const QString analytic = ComboFieldNumber->itemData(index).value<TFielsListItem>().Analytic;
  TPITFormul* active = GetActivePITFormul();
  struct TAllow {
    bool old = AllowResultFieldFocus();
    TAllow() { AllowResultFieldFocus() = true; }
    ~TAllow() { AllowResultFieldFocus() = old; }
  } allow;
  if (!active) return;
  // The box, or a sub-field whose panel is built on the way.
  TFormulControl* c = FindFormulControlByAnalytic(analytic);
  QWidget* control = c && c->ControlInterface() ? c->ControlInterface()->GetControl() : nullptr;
  if (!control) return;
  TFormulControl* owner = c->GetParentFormulControl();
  if (TStronaFormularza* page = (owner ? owner : c)->StronaFormularza()) {
    if (TWidokStronFormularzy* view = page->WidokStronFormularzy()) {
      page->SetScrollToPage();
      QWidget* shown = owner && owner->ControlInterface() ? owner->ControlInterface()->GetControl() : control;
      view->ensureWidgetVisible(shown);
    }
  }
  c->SetFocus();
}

void TMainForm::OnActiveFormulControlChange(TFormulControl* control) {
  {
    const QSignalBlocker block(ComboFieldNumber);
    if (control) {
      ComboFieldNumber->setEditText(control->PITFormul() && control->DataTransferItem()
                                        ? GetItemUserSymbol(control->PITFormul()->DataTransferForm().get(),
                                                            control->DataTransferItem().get())
                                        : QString());
      rSumatorButton->setEnabled(control->SumatorEnabled());
      rNoteButton->setEnabled(true);
      rLockButton->setEnabled(true);
    } else {
      ComboFieldNumber->setEditText(QString());
      for (QToolButton* b : {rSumatorButton, rNoteButton, rLockButton}) b->setEnabled(false);
    }
  }
  UpdateFieldMenu();
}

void TMainForm::rSumatorButtonClick() {
  if (ZeznawikVisible()) {
    if (OpenSumatorOnFocusedControl) OpenSumatorOnFocusedControl();
  } else if (TFormulControl* c = GetActiveFormulControl(); c && ShowSumatorForm) {
    ShowSumatorForm(c);
  }
}

void TMainForm::rNoteButtonClick() {
  if (ZeznawikVisible()) {
    if (OpenNoteOnFocusedControl) OpenNoteOnFocusedControl();
  } else if (TFormulControl* c = GetActiveFormulControl(); c && ShowNoteForm) {
    ShowNoteForm(c);
  }
}

void TMainForm::rLockButtonClick() {
  if (TFormulControl* c = GetActiveFormulControl()) c->SetLock(!c->Lock());
}

void TMainForm::UpdateFieldMenu() {
  FFieldMenu->clear();
  FFieldMenuAction->setEnabled(false);
  TFormulControl* control = GetActiveFormulControl();
  if (!control || !FieldPopupMenu) return;
  // The field's own context menu, rebuilt for it, lends its entries.
  QMenu* context = FieldPopupMenu(control);
  if (!context) return;
  QList<QAction*> entries = context->actions();
  for (qsizetype i = entries.size() - 1; i >= 0; --i) {
    QAction* first = FFieldMenu->actions().isEmpty() ? nullptr : FFieldMenu->actions().first();
    context->removeAction(entries[i]);
    FFieldMenu->insertAction(first, entries[i]);
  }
  FFieldMenuAction->setEnabled(!FFieldMenu->actions().isEmpty());
  if (QMenu* edycja = qobject_cast<QMenu*>(FFieldMenu->parent())) edycja->update();
}

// --- the forms tree panel -------------------------------------------------------------------

void TMainForm::UpdateLeftPanelHeader(bool mouseOver) {
  const QString name = FLeftPanelVisible ? QStringLiteral("ExpanderLeft") : QStringLiteral("ExpanderRight");
  iExpander->setPixmap(QPixmap::fromImage(IconByName(mouseOver ? name + QStringLiteral("MouseOver") : name)));
}

void TMainForm::SetLeftPanelVisible(bool value) {
  if (value == FLeftPanelVisible && !FCreating) return;
  FLeftPanelVisible = value;
  FFormulTree->SelectFormul(nullptr);
  auto* leftLayout = static_cast<QBoxLayout*>(rLeftContent->layout());
  auto* caption = static_cast<TPanelCaption*>(lLeftPanelCaption);
  auto* headerRow = static_cast<QBoxLayout*>(static_cast<QGridLayout*>(rLeftPanelHeader->layout())->itemAt(0)->layout());
  if (value) {
    lLeftContentLayout->show();
    leftLayout->setDirection(QBoxLayout::TopToBottom);
    headerRow->setDirection(QBoxLayout::LeftToRight);
    rLeftPanelHeader->setMinimumSize(0, kLeftPanelHeader);
    rLeftPanelHeader->setMaximumSize(QWIDGETSIZE_MAX, kLeftPanelHeader);
    caption->SetRotated(false);
    leftLayout->setContentsMargins(5, 0, 0, 0);
    rLeftContent->setMinimumWidth(kLeftPanelMinWidth);
    rLeftContent->setMaximumWidth(kLeftPanelMaxWidth);
    const int w = std::clamp(static_cast<int>(FLeftPanelWidth), kLeftPanelMinWidth, kLeftPanelMaxWidth);
    sLeftContentSplitter->setSizes({w, std::max(1, sLeftContentSplitter->width() - w)});
    rLeftContent->resize(w, rLeftContent->height());
    if (sLeftContentSplitter->handle(1)) sLeftContentSplitter->handle(1)->setEnabled(true);
    ExpanderButton->SetHint(QStringLiteral("Ukryj drzewko formularzy"));
  } else {
    lLeftContentLayout->hide();
    leftLayout->setDirection(QBoxLayout::RightToLeft);
    headerRow->setDirection(QBoxLayout::BottomToTop);
    rLeftPanelHeader->setMinimumSize(kLeftPanelHeader, 0);
    rLeftPanelHeader->setMaximumSize(kLeftPanelHeader, QWIDGETSIZE_MAX);
    caption->SetRotated(true);
    if (!FCreating) FLeftPanelWidth = static_cast<float>(rLeftContent->width());
    leftLayout->setContentsMargins(0, 0, 0, 0);
    rLeftContent->setMinimumWidth(kLeftPanelCollapsedWidth);
    rLeftContent->setMaximumWidth(kLeftPanelCollapsedWidth);
    if (sLeftContentSplitter->handle(1)) sLeftContentSplitter->handle(1)->setEnabled(false);
    ExpanderButton->SetHint(QStringLiteral("Poka\u017c drzewko formularzy"));
  }
  UpdateLeftPanelHeader(ExpanderButton->underMouse());
}

void TMainForm::ExpanderButtonClick() { SetLeftPanelVisible(!FLeftPanelVisible); }

void TMainForm::rLeftContentResize() {
  if (!FLeftPanelVisible) return;
  const int w = rLeftContent->width();
  const int clamped = std::clamp(w, kLeftPanelMinWidth, kLeftPanelMaxWidth);
  if (clamped != w) rLeftContent->resize(clamped, rLeftContent->height());
  FLeftPanelWidth = static_cast<float>(clamped);
}

// --- keys of the forms tab --------------------------------------------------------------------

bool TMainForm::HandleFormsTabKey(QKeyEvent* k) {
  const int key = k->key();
  const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
  TWidokStronFormularzy* view = ViewOf(SelectedFormulTab());
  switch (key) {
    case Qt::Key_PageUp:
      if (view) view->ScrollPageUp();
      return view != nullptr;
    case Qt::Key_PageDown:
      if (view) view->ScrollPageDown();
      return view != nullptr;
    case Qt::Key_Home:
    case Qt::Key_End: {
      if (TFormulControl* c = GetActiveFormulControl()) {
        if (auto* edit = dynamic_cast<TFormulEdit*>(c->ControlInterface())) {
          const bool all = mods & Qt::ShiftModifier;
          if (key == Qt::Key_Home) edit->SetCaretOnStart(all);
          else edit->SetCaredOnEnd(all);
          return true;
        }
        return false;
      }
      if (!view) return false;
      if (key == Qt::Key_Home) view->ScrollHome();
      else view->ScrollEnd();
      return true;
    }
    default:
      break;
  }
  const QString text = QKeySequence(key).toString();
  if (text.size() != 1) return false;
  for (TShortCutButton* b : FShortCutButtonList)
    if (b->ShortCutKey() == text.at(0) && b->ShortCutShiftState() == mods) {
      b->click();
      return true;
    }
  return false;
}
