#pragma once

// The program's main window: the start page while no settlement is open,
// the settlement area with its tabs otherwise. This unit builds the window's
// regions, places it at its first activation, saves its placement when it
// closes, locks the interface during long work and dispatches the keys.
// What later parts add (commands, tabs, summary, files) comes through hooks.

#include "formview/uAnimatedFloat.h"
#include "formview/uFormInternal.h"
#include "formview/uWidokStronFormularzy.h"
#include "questionnaire/ui/uZeznawikHost.h"
#include "shell/uCore.h"
#include "summary/uPodsumowanieHost.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QMainWindow>
#include <QRect>

#include <QDate>

#include <functional>
#include <memory>
#include <type_traits>

class QAction;
class QAbstractButton;
struct TFormulMessage;
class QComboBox;
class QLabel;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QWidget;
class QFrame;
class QMenu;
class QSplitter;
class QTabWidget;
class TFormulControl;
class TFormulTree;
class TFormulTreeViewItem;
class TPITFormul;
class TPITTabItem;
class TShortCutButton;
class TSpeedButton;
class TTabMenuItem;
class TZeznawikControls;
class IFormulTreeHost;
class IFormViewServices;
class QCheckBox;
class QTimer;
class IDocumentServices;
class TRozliczenie;
enum class TZeznawikFormulType;
struct TOPPResultRecord;

// The placement rules of the first activation: a saved position (both not
// -1) is kept unless the window would cross the screen's right or bottom
// edge, where it is centred instead; never left of or above the screen; a
// window larger than the screen is cut to it.
QRect PlaceMainWindow(int savedX, int savedY, QSize size, QRect screen);

struct TMainFormHooks {
  std::function<void()> NoweRozliczenie;
  std::function<void()> NowyWniosek;
  std::function<void()> Otworz;
  // Opens a settlement file without a dialog (the command line).
  std::function<void(const QString&)> OpenFile;
  // Closes the shown settlement, asking to save it; false: the user kept it.
  std::function<bool()> CloseSettlement;
  std::function<void()> Undo;
  std::function<void()> Redo;
};

class TMainForm : public TMainFormInternal,
                  public ICoreMainWindow,
                  public uZeznawik::IZeznawikHost,
                  public IPodsumowanieHost {
  Q_OBJECT
 public:
  enum class TShownTab { Zeznawik, Rozliczenie, Podsumowanie, CoDalej };

  // The questionnaire's focus order by tag (the same rule as the forms'
  // controls) and the focused control.
  QWidget* NextControlByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                            const QList<std::function<bool(QWidget*)>>& Checks, QWidget* Root) override;
  QWidget* FocusedControl() override;
  // A click on a questionnaire message about a shared amount.
  void ShowFormulSettingForm(TKogoDanePIT Kogo, int OthersErrors) override {
    if (ShowFormulSettingFormService) ShowFormulSettingFormService(Kogo, OthersErrors);
  }
  // The questionnaire's message boxes: title, pictures; edits are accepted
  // without a question while a save runs.
  QString ApplicationName() override;
  QImage WarningImage() override;
  QImage QuestionImage() override;
  bool SavingRozliczenie() override { return SaveInProgress; }

  explicit TMainForm(QWidget* parent = nullptr, QStringList arguments = {});
  ~TMainForm() override;

  TMainFormHooks Hooks;
  // The screen the window is placed on; tests set ScreenOverride before
  // they make a window.
  std::function<QRect()> ScreenGeometry;
  static std::function<QRect()> ScreenOverride;
  // A message box is open: keys get only the ordinary handling.
  static bool MessageBoxActive;

  bool RozliczenieVisible() const { return FRozliczenieVisible; }
  void SetRozliczenieVisible(bool value);
  bool LockInterface() const { return FLockInterface != nullptr; }
  void SetLockInterface(bool value);
  int LockInterfaceCount() const { return FLockInterfaceRef; }
  void BringToFrontLockInterface();
  void UpdateEnabledButtons();
  void DisableTimers();
  bool ZeznawikVisible() const;
  void SetZeznawikVisible(bool value) override;
  TShownTab ShownTab() const;
  void SetShownTab(TShownTab tab);
  double DataMant0005656() const { return FDataMant0005656; }
  bool WindowCreated() const { return FWindowCreated; }

  // ICoreMainWindow
  bool RozliczenieShown() const override { return FRozliczenieVisible; }
  void NoweRozliczeniePodatnika() override;

  QAction* MenuAction(const QString& caption) const;

  // Runs one of the window's commands. An exception from the model does not
  // end the program: its message is shown in the message box (image Error,
  // "Zamknij") and the command ends there. False when it failed so.
  bool RunCommand(const std::function<void()>& command);
  // A handler (a member function of the window or any callable without
  // arguments) as a guarded slot.
  template <class F>
  std::function<void()> Command(F handler) {
    return [this, handler] {
      RunCommand([this, &handler] {
        if constexpr (std::is_member_function_pointer_v<F>)
          (void)std::invoke(handler, this);
        else
          (void)std::invoke(handler);
      });
    };
  }

 protected:
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStartPage(QWidget* host);
  void BuildSettlementArea(QWidget* host);
  void FirstActivation();
  bool HandleKey(QKeyEvent* k);

  QMenuBar* MenuBar_ = nullptr;
  QToolBar* ToolBar = nullptr;
  QWidget* rRodzajRozliczeniaPanel = nullptr;
  QWidget* rPagesSettings = nullptr;
  QWidget* rFieldMenuPanel = nullptr;
  QComboBox* ComboFieldNumber = nullptr;
  QWidget* rMessageErrorsPanel = nullptr;
  QWidget* rPrintSendPanel = nullptr;
  QWidget* rUpdatePanel = nullptr;
  QWidget* lStartLayout = nullptr;
  QWidget* MenuLayout2 = nullptr;
  QLabel* LayoutOPP = nullptr;
  QWidget* Footer = nullptr;
  QWidget* rRozliczenie = nullptr;
  QTabBar* rTabControl = nullptr;

  bool FCreating = true;
  bool FRozliczenieVisible = false;
  bool FWindowCreated = false;
  bool FLockOpenAddFormulList = false;
  bool FLockSetNewRozliczenieSettings = true;
  int FLockInterfaceRef = 0;
  QWidget* FLockInterface = nullptr;
  double FDataMant0005656 = 0;
  QString FHistoryFileOpen;
  QStringList FArguments;
  QList<QWidget*> FStartLayoutTabControlList;
  std::unique_ptr<TAnimatedFloat> FMainTextAnimation;
  std::unique_ptr<TAnimatedFloat> FMenuLayoutAnimation;
  std::unique_ptr<TAnimatedFloat> FCloseRodzajComboBoxAnimation;
  // --- form tabs, page view, field toolbar and the forms tree panel ------------------------
  // (uMainFormTabs.cpp; the item classes in uMainFormItems.*)
 public:
  // Brings the forms tree, and through it the form tabs, in step with the
  // core's open settlement; with none, both are emptied. Call after a
  // settlement was shown or replaced, and before one is freed.
  void UpdateFormulTree();
  TFormulTree* FormulTree() const { return FFormulTree; }
  QTabWidget* FormulTabControl() const { return FFormulTabControl; }
  bool LeftPanelVisible() const { return FLeftPanelVisible; }
  void SetLeftPanelVisible(bool value);
  bool DeletingFormul() const { return FDeletingFormul; }
  void SetDeletingFormul(bool value) { FDeletingFormul = value; }
  // A settlement file is being loaded: the tree rebuild recalculates nothing.
  bool FLoadingFile = false;
  // The form whose tab is selected after the next rebuild (undo and redo).
  TPITFormul* FRedoUndoOpenFormul = nullptr;
  TZeznawikControls* ZeznawikControls() const { return FZeznawikControls.get(); }
  void SetZeznawikTabVisible(bool visible);
  // The questionnaire shown on the person's last payer's form of a kind (a
  // form just added by the forms menu).
  void ShowZeznawikLastFormul(TZeznawikFormulType type, TKogoDanePIT kogo);

  void ClearFormulTabs();
  TPITTabItem* AddFormulTab(TPITFormul* formul);
  void DeleteFormulTab(TPITFormul* formul);
  TPITTabItem* FindFormulTab(TPITFormul* formul) const;
  void SelectFormulTab(TPITFormul* formul);
  TPITTabItem* SelectedFormulTab() const;
  void DeactiveAllFormulResize();
  void OpenAddFormulMenu();
  void FormulTreeUpdate(TFormulTree* tree);
  void FormulTreeItemClick(TFormulTreeViewItem* item);
  void FormulTreeSkalaChange(QObject* sender, TPITFormul* formul, bool& allow);
  void FormulTabControlChange();
  void UpdateTabsFullSize();
  void rButtonZoomInClick();
  void rButtonZoomOutClick();
  void rWidokStronModeClick();
  void SetWidokStronyModeClick(TWidokStronyMode mode);
  void WidokStronModeButtonClick();
  void rJumpToPageClick();
  void ShortCutButtonClick(TShortCutButton* button);
  void UpdateWidokStronModeButton();
  void UpdatePagesList();
  void UpdateFieldNumberList();
  void ComboFieldNumberChange();
  void OnActiveFormulControlChange(TFormulControl* control);
  void rSumatorButtonClick();
  void rNoteButtonClick();
  void rLockButtonClick();
  void UpdateFieldMenu();
  void ExpanderButtonClick();
  void rLeftContentResize();
  // The sum and note windows of a field, and the questionnaire's (their
  // windows come with their own parts of the program; none: nothing opens).
  std::function<void(TFormulControl*)> ShowSumatorForm, ShowNoteForm;
  std::function<void()> OpenSumatorOnFocusedControl, OpenNoteOnFocusedControl;
  // The field's context menu, rebuilt for the field (none: the field has
  // no menu yet); its entries move into "Menu edytowanego pola".
  std::function<QMenu*(TFormulControl*)> FieldPopupMenu;

  QList<TShortCutButton*> ShortCutButtonList() const { return FShortCutButtonList; }
  QList<TTabMenuItem*> TabMenuItemList() const { return FTabMenuItemList; }
  QWidget* LeftContent() const { return rLeftContent; }
  QFrame* PopupPagesList() const { return FPopupPagesList; }
  QFrame* PopupSWM() const { return FPopupSWM; }
  QMenu* FieldMenu() const { return FFieldMenu; }
  QToolButton* WidokStronModeButton() const { return rWidokStronMode; }

 private:
  friend class TZeznawikControls;
  void BuildFormsArea(QWidget* host);
  void BuildFormsMenus();
  void BuildFormsToolBar();
  void AddFormulTabs(TFormulTree* tree, TFormulTreeViewItem* parent);
  void ActivateFirstTab();
  void ActivateTab(int index);
  bool HandleFormsTabKey(QKeyEvent* k);
  void ClearFieldNumberList();
  void UpdateLeftPanelHeader(bool mouseOver);

  TFormulTree* FFormulTree = nullptr;
  std::unique_ptr<IFormulTreeHost> FFormulTreeHost;
  std::shared_ptr<IFormViewServices> FFormViewServices;
  std::unique_ptr<TZeznawikControls> FZeznawikControls;
  QTabWidget* FFormulTabControl = nullptr;
  QSplitter* sLeftContentSplitter = nullptr;
  QWidget* lContentLayout = nullptr;
  QWidget* rLeftContent = nullptr;
  QWidget* rLeftPanelHeader = nullptr;
  QLabel* lLeftPanelCaption = nullptr;
  QLabel* iExpander = nullptr;
  TSpeedButton* ExpanderButton = nullptr;
  QWidget* lLeftContentLayout = nullptr;
  QWidget* rZeznawik = nullptr;
  QToolButton* rButtonZoomIn = nullptr;
  QToolButton* rButtonZoomOut = nullptr;
  QToolButton* rWidokStronMode = nullptr;
  QToolButton* FWidokStronModeButton = nullptr;
  QToolButton* rJumpToPage = nullptr;
  QToolButton* rSumatorButton = nullptr;
  QToolButton* rNoteButton = nullptr;
  QToolButton* rLockButton = nullptr;
  QFrame* FPopupSWM = nullptr;
  QFrame* FPopupPagesList = nullptr;
  QWidget* rPagesList = nullptr;
  QMenu* FTabsMenu = nullptr;
  QMenu* FPagesMenu = nullptr;
  QMenu* FLayoutMenu = nullptr;
  QMenu* FFieldMenu = nullptr;
  QAction* FFieldMenuAction = nullptr;
  TPITTabItem* FFirstAddedTab = nullptr;
  bool FDeletingFormul = false;
  bool FLeftPanelVisible = false;
  float FLeftPanelWidth = 250;
  bool FDontDeleteFormulControls = false;
  QList<TShortCutButton*> FShortCutButtonList;
  QList<TTabMenuItem*> FTabMenuItemList;
  // --- end of form tabs ------------------------------------------------------------------

  // ==== The open settlement: files, recent files, new settlements, ====
  // ==== the settlement kind and undo (uMainFormFiles/New/Kind.cpp)  ====
 public:
  // What the open and save dialogs are asked; the answer is the chosen
  // file's name, "" for a cancelled dialog.
  struct TFileDialogRequest {
    bool Save = false;
    QString Title;
    QString Filter;  // "caption|*.ext|caption|*.ext"
    QString FileName;
    QString DefaultSuffix;
  };
  // Answers the dialogs in place of QFileDialog (tests).
  static std::function<QString(const TFileDialogRequest&)> FileDialogOverride;
  // Today's date for the filing-deadline questions; the real clock when empty.
  static std::function<QDate()> TodayOverride;

  // The stand-alone statements' windows, given a file's name (may be empty),
  // the statement's data text and the save callback the window calls with
  // its file name (changed by the callback), its data and the save-as flag;
  // the callback answers whether it wrote the file.
  using TSaveStandaloneFile = std::function<bool(QString& FileName, const QString& Data, bool SaveAs)>;
  struct TStandaloneWindows {
    std::function<void(const QString& FileName, const QString& Data, TSaveStandaloneFile OnSave)> ShowPITOP;
    std::function<void(const QString& FileName, const QString& Data, TSaveStandaloneFile OnSave)> ShowPITWZ;
  };
  TStandaloneWindows StandaloneWindows;

  // The pre-filled return: the web page's declaration XML (false: none), and
  // its conversion into a settlement of its own kind (nullptr: not readable).
  struct TPFRServices {
    std::function<bool(QString& Xml)> OpenFormAndReadXML;
    std::function<std::unique_ptr<TRozliczenie>(const QString& Xml)> Convert;
  };
  TPFRServices PFRServices;

  // How the tabs and the forms tree follow the settlement. The tabs part of
  // the window fills these; each may stay empty.
  struct TFormsViewSeam {
    // Deletes every form tab and empties the forms tree.
    std::function<void()> Clear;
    // Rebuilds the forms tree (of the kind the settlement's kind calls for,
    // undefined without one), its tabs and the messages panels; the tab of
    // RedoUndoOpenFormul(), when set, is selected again.
    std::function<void()> Rebuild;
    // The document of the selected form tab, nullptr without one.
    std::function<TPITFormul*()> SelectedFormul;
    // Deletes the tab of one document.
    std::function<void(TPITFormul*)> DeleteFormulTab;
    // Hands the text of the focused field control to its item.
    std::function<void()> CommitActiveControl;
  };
  TFormsViewSeam FormsView;

  // The open settlement (the core's), nullptr without one.
  TRozliczenie* Rozliczenie() const;
  // Makes a settlement the open one without showing it (the old one freed).
  void SetRozliczenie(std::unique_ptr<TRozliczenie> value);
  std::shared_ptr<IDocumentServices> DocumentServices() const { return FDocumentServices; }
  // The services of the settlements made from now on (tests).
  void SetDocumentServices(std::shared_ptr<IDocumentServices> value) { FDocumentServices = std::move(value); }
  TPITFormul* RedoUndoOpenFormul() const { return FRedoUndoOpenFormul; }
  const QString& CurrentFileName() const { return FCurrentFileName; }
  bool Saved() const { return FSaved; }
  TDataTransfer_RodzajRozliczenia NewRodzajRozliczenia() const { return FNewRodzajRozliczenia; }

  // Files.
  void OpenRozliczenie();
  void OpenFile(const QString& FileName);
  void ImportRozliczenie();
  void SaveCurrentRozliczenie();
  void SaveRozliczenieAs();
  bool ReadyToSave();
  void CloseRozliczenie();
  void CloseProgram();
  void SaveRozliczenie(TRozliczenie* value, const QString& FileName);
  QString GetSuggestName(TRozliczenie* value) const;
  QString AddExtToFileName(const QString& Value) const;
  void UpdateHistoryFiles();
  void ClearHistoryFiles();
  void HistoryFileClick(const QString& Path);
  void ShowHistoryFilesMenu(QWidget* Button);
  bool IsCurrentYearFile(const QString& FileName, const QString& Xml) const;
  int GetFileYear(const QString& FileName, const QString& Xml) const;
  // Read through the packed variant when the file is packed; false after
  // its notice.
  bool ReadRozliczenieFile(const QString& FileName, QString& Xml);
  QMenu* HistoryFilesMenu() const { return FHistoryFilesMenu; }
  QMenu* HistoryFilesMainMenu() const { return FHistoryFilesMainMenu; }

  // New settlements.
  void NewRozliczenie();
  void NoweRozliczenieSamotnie();
  void NoweRozliczenieRazem();
  void NoweRozliczenieOsobno();
  void CornerButton1Click();
  void CornerButton2Click();
  void CornerButton3Click();
  void CornerButton4Click();
  void NewRozliczenieCheckBoxChange(QCheckBox* Sender);
  void SpeedButton16Click();
  void SpeedButton17Click();
  bool SavePITOPFile(QString& FileName, const QString& Data);
  bool SavePITWZFile(QString& FileName, const QString& Data, bool SaveAs);
  void LoadFromPFR();
  bool CheckDeadline(TDataTransfer_RodzajRozliczenia Kind);
  QString ReplaceRok(const QString& Text) const;
  void ApplyNewRozliczenieSettings();
  void MarkPodatnikBezMalzonka();
  QFrame* NewRozliczenieSettingPopup() const { return FNewRozliczenieSettingPopup; }
  QFrame* NewRozliczenieCornerButtonPopup() const { return FNewRozliczenieCornerButtonPopup; }
  QFrame* NewWniosekPopup() const { return FNewWniosekPopup; }
  // The questions' boxes 1..8 (6 does not exist).
  QCheckBox* NewRozliczenieCheckBox(int Number) const;

  // The settlement kind and undo.
  void SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Kind);
  void UpdateTabItems(TDataTransfer_RodzajRozliczenia Kind);
  bool ChangeRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Kind);
  void lRodzajRozliczeniaPanelButtonClick();
  void ShowRodzajRozliczeniaPopup(QWidget* Control);
  void RodzajRozliczeniaPopupMouseEnter();
  void UndoRozliczenie();
  void RedoRozliczenie();
  void StepUndoRedo(bool redo, const std::function<void()>& afterDone);
  void OnUndoRedoSave();
  void AssignRozliczenie(const QString& Xml);
  QFrame* PopupRodzajRozliczenia() const { return FPopupRodzajRozliczenia; }
  QString RodzajRozliczeniaLabel() const;
  QString FormsTabCaption() const;
  // The kind whose row carries the tick, rrUndefined when none does.
  TDataTransfer_RodzajRozliczenia CheckedRodzajRozliczenia() const;
  static QString RodzajRozliczeniaName(TDataTransfer_RodzajRozliczenia Kind);

  // True while a save command runs.
  static bool SaveInProgress;

 private:
  void InitSettlementPart();
  void BuildNewRozliczeniePopups();
  void BuildRodzajRozliczeniaPopup();
  void SetCurrentFileName(const QString& Name);
  void InitRozliczenie();
  void FreeRozliczenie();
  void UpdateFileDialogFilters();
  void UpdateUndoRedoActions();
  QString RunFileDialog(bool Save, const QString& FileName);
  QString Ask(const QString& Text, const QImage& Image, const QStringList& Buttons, int Bold = -1, int Focused = -1);
  void Notice(const QString& Text, const QImage& Image, const QString& Button = QStringLiteral("Zamknij"));
  QDate Today() const;
  void NoweRozliczenieKind(TDataTransfer_RodzajRozliczenia Kind);
  void ResetRodzajPopup();
  void StartCloseRodzajAnimationEvent();
  void TogglePopupUnder(QFrame* Popup, QWidget* Anchor, bool Centred);
  void ReopenNewRozliczenieSettings();
  bool SaveStandalone(QString& FileName, const QString& Data, bool PITWZ, bool SaveAs);

  std::unique_ptr<TRozliczenie> FRozliczenie;
  std::shared_ptr<IDocumentServices> FDocumentServices;
  QString FCurrentFileName;
  bool FSaved = false;
  bool FImportOldFile = false;
  bool FZeznawikUpdateOnVisibleChange = false;
  bool FArrowsVisibleFirst = false;
  TDataTransfer_RodzajRozliczenia FNewRodzajRozliczenia = rrPodatnika;
  QString FOpenDialogTitle;
  QString FOpenDialogFilter;
  QString FSaveDialogFilter;
  QMenu* FHistoryFilesMenu = nullptr;
  QMenu* FHistoryFilesMainMenu = nullptr;
  QTimer* FUpdateHistoryFilesTimer = nullptr;
  QFrame* FNewRozliczenieSettingPopup = nullptr;
  QFrame* FNewRozliczenieCornerButtonPopup = nullptr;
  QFrame* FNewWniosekPopup = nullptr;
  QWidget* FLayout32 = nullptr;
  QCheckBox* FNewCheckBoxes[9] = {};
  QFrame* FPopupRodzajRozliczenia = nullptr;
  QWidget* FRodzajRows[4] = {};
  QLabel* FRodzajTicks[4] = {};
  QLabel* lRodzajRozliczeniaPanelLabel = nullptr;
  int FPopupRodzajRozliczeniaHeight = 0;
  QTimer* FStartCloseRodzajComboBoxTimer = nullptr;
  // ==== end of the open settlement's block ====

  // ==== Commands, messages, summary, closing page, check, print and send ====
  // ==== (uMainFormCommands.cpp, uMainFormCheckSend.cpp)                  ====
 public:
  // One command of the window: its menu entry carries the caption, the
  // shortcut, the picture and the enabled state; the toolbar, the closing
  // page and the start page's tiles trigger that entry and follow its state.
  struct TMainCommand {
    const char* Name;     // the menu entry's object name ("miOtworz")
    QString Caption;
    QString Shortcut;     // "" without one
    QString Picture;      // a picture of the icons module, "" without one
    std::function<void(TMainForm&)> Run;
  };
  // The command table, in menu order (the submenus' own entries excluded).
  static const std::vector<TMainCommand>& CommandTable();
  // The menu entry of a command by its object name (nullptr: none).
  QAction* CommandAction(const QString& name) const;
  // Connects a button to a command: a click triggers the entry, the button
  // is enabled exactly while the entry is.
  void BindCommandButton(QAbstractButton* button, const QString& name);

  // The help module's window of legal texts and help pages of the
  // identifiers (one a line) under the title.
  void ShowHelpMenuPodstawaPrawna(const QString& title, const QString& ids);
  // The help menu.
  void miJakiFormularzWybracClick();
  void miORozliczeniuWspolnieZMalzonkiemClick();
  void miORozliczeniuJakoOsobaSamotnieWychowujacaDzieckoClick();
  void miORozliczeniuDochodowUzyskanychZaGranicaClick();
  void miOPodatkuOdOsobFizycznychClick();
  void miOZryczaltowanymPodatkuDochodowymClick();
  void miOUnikaniuPodwojnegoOpodatkowaniaClick();
  void miOWymianieInformacjiWSprawachPodatkowychClick();
  void miPytaniaUzytkownikowClick();
  void miForumProgramuClick();
  // The commands whose windows come with other parts of the program (empty:
  // the entry does nothing).
  std::function<void()> ShowSettingsForm, ShowAboutForm;
  // The forum page's address (the default browser opens it).
  QString ForumAddress = QStringLiteral("https://forum.koltar.pl/pit2017");

  // Tabs, messages, summary and closing page.
  void TabControlChange();
  bool PodsumowanieVisible() const { return FPodsumowanieVisible; }
  void SetPodsumowanieVisible(bool value);
  bool CoDalejVisible() const { return FCoDalejVisible; }
  void SetCoDalejVisible(bool value);
  bool MessagesVisible() const { return FMessagessVisible; }
  void SetMessagesVisible(bool value);
  void btnMessagesPanelClick();
  void cbAllErrorsChange();
  void OnUpdateMessagePanel(QObject* panel);
  void MessageClick(QObject* label, TFormulMessage* message);
  void MessageClickTimerTimer();
  void RefreshMessagesFromAllForm();
  void UpdatePrintSendEnabled();
  // The summary page (uMainFormPodsumowaniePage.cpp): made and filled when
  // the summary panel shows, freed (its comparison stopped) when it hides.
  class TPodsumowanieFrame* PodsumowanieFrame() const { return FPodsumowanieFrame; }
  void ShowPodsumowaniePage(bool Visible);
  void UpdatePodsumowaniePodzialKwotFrame();
  // The open settlement is about to be replaced: a running comparison
  // stops and the sections are rebuilt over the next one.
  void PodsumowanieSettlementChanging();
  void FreePodsumowaniePage();

 private:
  class TPodsumowanieFrame* FPodsumowanieFrame = nullptr;
  class IPodsumowaniePageHost* FPodsumowaniePageHost = nullptr;

 public:
  class TMessagesPanel* MessagesPanel() const { return FMessagesPanel; }
  QLabel* MessageLabel() const { return lMessageLabel; }
  QCheckBox* AllErrorsCheckBox() const { return cbAllErrors; }
  QTimer* MessageClickTimer() const { return FMessageClickTimer; }
  QWidget* CoDalejPage() const { return rCoDalej; }
  class TZakonczenieTable* ZakonczenieTable() const { return FZakonczenieTable; }

  // The whole-settlement commands.
  bool CheckRozliczenieErrors(bool Silent, TPITFormul* Formul = nullptr);
  void CheckErrorsClick();
  void PrintRozliczenie();
  void SendRozliczenie();
  bool AskSaveBeforeSend();
  bool AskAbortSend(const QString& Text);
  void SaveOnSend();
  // The settlement's sending with the window's save and problem questions
  // (SendService when set, else the sending library).
  bool RunSendToEdek(TRozliczenie& Rozliczenie);
  // The application name, the title of the window's message boxes.
  QString MessageBoxTitle() const;
  // The print window and the settlement's sending (tests replace them).
  std::function<bool(TRozliczenie*)> PrintService;
  std::function<bool(TRozliczenie&, const std::function<void()>& Save, const std::function<bool(const QString&)>& AskAbort)>
      SendService;
  // The settlement settings window of a person at a division message's code.
  std::function<void(TKogoDanePIT, int)> ShowFormulSettingFormService;

  // The summary's sections and bound controls (uMainFormPodsumowanie.cpp).
  QWidget* PodsumowanieOwnerForm() override { return this; }
  QList<QWidget*>& PodsumowanieTabControlList() override { return FPodsumowanieTabControlList; }
  int PodsumowanieTabFrameIndex() const override { return FPodsumowanieTabFrameIndex; }
  void SetPodsumowanieTabFrameIndex(int Value) override { FPodsumowanieTabFrameIndex = Value; }
  bool PodsumowanieZeznawikVisible() override { return ZeznawikVisible(); }
  void PodsumowanieZeznawikRecalculate() override;
  TRozliczenie* PodsumowanieRozliczenie() override { return Rozliczenie(); }
  void UpdatePodsumowanieTablesKwotyNewDilay() override;
  void UpdatePodsumowanieTablesKwotyNewDilayFrame() override;
  void PodsumowanieBeginWaitCursor() override;
  void PodsumowanieEndWaitCursor() override;
  // The delayed refreshes of the comparison tables (of the summary panel
  // and of the summary page) that the two calls above ask for; empty:
  // nothing to refresh.
  std::function<void()> OnUpdatePodsumowanieTablesKwotyNewDilay;
  std::function<void()> OnUpdatePodsumowanieTablesKwotyNewDilayFrame;

 private:
  void BuildCommandsPart();
  void BuildMessagesPanel();
  void BuildPodsumowanieAndCoDalej();
  void PlaceMessagesPanel(QWidget* host, int top);
  bool FPodsumowanieVisible = false;
  bool FCoDalejVisible = false;
  bool FMessagessVisible = false;
  bool FMessagessVisibleByUser = true;
  class TMessagesPanel* FMessagesPanel = nullptr;
  QWidget* rMessagesPanel = nullptr;
  QLabel* lMessageLabel = nullptr;
  QWidget* rMessageBackground = nullptr;
  QToolButton* btnMessagesPanel = nullptr;
  // The questionnaire tab's line of its own messages, shown there in place
  // of the forms' line; its button shows or hides the messages area.
  QWidget* rZeznawikMessageBackground = nullptr;
  QLabel* lZeznawikMessageLabel = nullptr;
  QToolButton* btnZeznawikMessagesPanel = nullptr;
  bool FZeznawikMessagesVisibleByUser = true;
  QCheckBox* cbAllErrors = nullptr;
  QTimer* FMessageClickTimer = nullptr;
  TFormulControl* FMessageClickFormulControl = nullptr;
  TPITFormul* FMessageClickPITFormul = nullptr;
  int FMessageClickOthersErrors = 0;
  QWidget* rPodsumowanie = nullptr;
  QList<QWidget*> FPodsumowanieTabControlList;
  int FPodsumowanieTabFrameIndex = 0;
  QWidget* rCoDalej = nullptr;
  QWidget* ZakonczenieTableLayout = nullptr;
  class TZakonczenieTable* FZakonczenieTable = nullptr;

  // ==== Start page, hint arrows, links, donations and help buttons ====
  // ==== (uStartPage.cpp)                                            ====
 public:
  // The suggested organisation (a random one made the chosen one when none is).
  void UpdateOPPLabel();
  void Label82Click();
  void Label83Click();
  // The footer's, the forum's, the sponsor's and the ordinary transfer's pages.
  void Label18Click();
  void Label21Click();
  void Label22Click();
  void Label26Click();
  void Image6Click();
  void SpeedButton7Click();
  // The album window's link codes (TLinkSymbol); any other code is ignored.
  void OnAlbumLink(QObject* Sender, int LinkSymbol);
  void Image13Click();
  // The online payment of an amount ("" for any amount).
  void DonationClick(const QString& Kwota);
  void HelpButtonSamotnieClick();
  void HelpButtonRazemClick();
  void ZakonczenieHelpButton1Click();
  void ZakonczenieHelpButton2Click();
  // The album's zoom, settled 100 ms after the mouse entered or left.
  void RunAlbumAnimation();
  void StopAlbumAnimation();
  void AlbumTimerTick();
  void AlbumZoomStep(double x);
  // The hint arrows over the settlement's tabs.
  bool ArrowsVisible() const { return FArrowsVisible; }
  void SetArrowsVisible(bool value);
  void ArrowsTimerTick();
  void UpdateArrowsPosition();
  void ApplyUserFontSize();

  // How a web page and a help text are shown (tests replace them).
  std::function<void(const QString&)> OpenWebLink;
  std::function<void(const QString& Title, const QString& Text)> ShowHelpText;
  std::function<void(const QString& Title, const QString& Ids)> ShowLegalHelp;
  // The album window (tests replace it).
  std::function<void()> ShowAlbum;
  // The organisation list window, single-item or search mode (tests replace it).
  std::function<TOPPResultRecord(bool OnlyOneItem)> ShowOPPList;

  class TSplashScreen* SplashScreen() const { return FSplashScreen; }
  QLabel* OPPLabel() const { return Label82; }
  // The arrows 0-3 (questionnaire, forms, summary, closing) and texts 4-5.
  QWidget* HintArrow(int index) const;
  QTimer* ArrowsTimer() const { return FUpdateArrowsPositionTimer; }
  int ArrowsPlacedCount() const { return FArrowsPlacedCount; }
  QTimer* AlbumTimer() const { return FAlbumAnimationTimer; }
  double AlbumGifCurrentScale() const { return FAlbumGifCurrentScale; }
  class TImage* AlbumImage() const { return Image13; }
  TAnimatedFloat* AlbumResizeAnimatedFloat() const { return FAlbumResizeAnimatedFloat.get(); }

 private:
  void BuildStartPageContent();
  void BuildHintArrows();
  void BuildCoDalejContent();
  void BuildKindHelpButtons();
  void ZoomAlbumIn();
  void ZoomAlbumOut();
  void RestartArrowsTimer();
  void OpenLink(const QString& address);

  bool FArrowsVisible = false;
  int FArrowsPlacedCount = 0;
  QTimer* FUpdateArrowsPositionTimer = nullptr;
  QWidget* FArrows[6] = {};
  bool FRunAlbumAnimation = false;
  bool FStopAlbumAnimation = false;
  QTimer* FAlbumAnimationTimer = nullptr;
  double FAlbumGifCurrentScale = 1.0;
  float FAlbumGifWidth = 0, FAlbumGifHeight = 0, FAlbumGifPosX = 0, FAlbumGifPosY = 0;
  std::unique_ptr<TAnimatedFloat> FAlbumResizeAnimatedFloat;
  class TSplashScreen* FSplashScreen = nullptr;
  QLabel* Label82 = nullptr;
  QLabel* Label83 = nullptr;
  QLabel* LabelBuyAlbum = nullptr;
  class TImage* Image13 = nullptr;
  QWidget* Layout10 = nullptr;
  QWidget* Layout19 = nullptr;
  class TShadowEffect* ShadowEffect4 = nullptr;
  QAbstractButton* FPrzelewZwyklyButton = nullptr;
  bool FUserFontSizeApplied = false;
};
