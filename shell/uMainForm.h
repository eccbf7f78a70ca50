#pragma once

// The program's main window: the start page while no settlement is open,
// the settlement area with its tabs otherwise. This unit builds the window's
// regions, places it at its first activation, saves its placement when it
// closes, locks the interface during long work and dispatches the keys.
// What later parts add (commands, tabs, summary, files) comes through hooks.

#include "formview/uAnimatedFloat.h"
#include "formview/uFormInternal.h"
#include "shell/uCore.h"

#include <QMainWindow>
#include <QRect>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QWidget;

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

class TMainForm : public TMainFormInternal, public ICoreMainWindow {
  Q_OBJECT
 public:
  enum class TShownTab { Zeznawik, Rozliczenie, Podsumowanie, CoDalej };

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

 protected:
  bool event(QEvent* e) override;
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
};
