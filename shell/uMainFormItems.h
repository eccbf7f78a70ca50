#pragma once

// The small classes of the main window's form tabs, its "Zakładki" and
// "Strony" menus and its field list; the questionnaire host that switches
// the window between the forms and the questionnaire; and the keyboard
// order that moves the focus among a list of controls by their tags.

#include "formview/uComponents.h"

#include <QAction>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QTabWidget;
class TMainForm;
class TPITFormul;
class TStronaFormularza;
class TWidokStronFormularzy;
class TZeznawikMainFrame;
namespace uZeznawik {
class TZeznawik;
}

// One tab of the forms tab control: the form document it shows and the
// pages view that shows it (both none after construction). The tab control
// shows the caption.
class TPITTabItem : public QWidget {
  Q_OBJECT
 public:
  explicit TPITTabItem(QWidget* parent = nullptr);

  TPITFormul* FPITFormul = nullptr;
  TWidokStronFormularzy* FWidokStronFormularzy = nullptr;
  QString Text;
};

// An entry of the "Zakładki" menu: selecting it makes its tab the active
// one of its tab control; a deleted tab leaves the entry doing nothing.
class TTabMenuItem : public QAction {
  Q_OBJECT
 public:
  explicit TTabMenuItem(QObject* parent = nullptr);
  QTabWidget* TabControl() const { return FTabControl; }
  void SetTabControl(QTabWidget* value) { FTabControl = value; }
  TPITTabItem* PITTabItem() const { return FPITTabItem; }
  void SetPITTabItem(TPITTabItem* value) { FPITTabItem = value; }
  void Click();

 private:
  QPointer<QTabWidget> FTabControl;
  QPointer<TPITTabItem> FPITTabItem;
};

class TShortCutButton;

// An entry of the "Strony" menu: selecting it clicks its page button.
class TPagesMenuItem : public QAction {
  Q_OBJECT
 public:
  explicit TPagesMenuItem(QObject* parent = nullptr);
  TShortCutButton* ShortCutButton() const { return FShortCutButton; }
  void SetShortCutButton(TShortCutButton* value) { FShortCutButton = value; }
  void Click();

 private:
  QPointer<TShortCutButton> FShortCutButton;
};

// The text of a key with its modifiers: "Ctrl+" before "Alt+" before
// "Shift+" before the key's character.
QString ShortCutText(QChar key, Qt::KeyboardModifiers shift);

// A page button of the pages list: the page it leads to, its key and its
// modifiers, fixed at construction. Its text is the caption, eight spaces
// and the shortcut text; read back without the shortcut.
class TShortCutButton : public TSpeedButton {
  Q_OBJECT
 public:
  TShortCutButton(QWidget* owner, TStronaFormularza* strona, QChar key, Qt::KeyboardModifiers shift);

  TStronaFormularza* StronaFormularza() const { return FStronaFormularza; }
  QChar ShortCutKey() const { return FShortCutKey; }
  Qt::KeyboardModifiers ShortCutShiftState() const { return FShortCutShiftState; }
  QString ShortCutText() const { return ::ShortCutText(FShortCutKey, FShortCutShiftState); }
  QString Text() const;
  void SetText(const QString& value);

 private:
  TStronaFormularza* FStronaFormularza;
  QChar FShortCutKey;
  Qt::KeyboardModifiers FShortCutShiftState;
};

// An entry of the field-number list: the analytic identifier of its field.
struct TFielsListItem {
  QString Analytic;
};
Q_DECLARE_METATYPE(TFielsListItem)

// The questionnaire's host inside the main window. While the questionnaire
// is not offered (Enabled false) its tab stays hidden and the host does
// nothing on tab changes. Offered, it keeps the questionnaire's main frame
// in the window's questionnaire area for the controller of the open
// settlement and switches the window between the forms and the
// questionnaire.
class TZeznawikControls {
 public:
  TZeznawikControls(TMainForm* mainForm, bool enabled);
  ~TZeznawikControls();
  TZeznawikControls(const TZeznawikControls&) = delete;
  TZeznawikControls& operator=(const TZeznawikControls&) = delete;
  TMainForm* MainForm() const { return FMainForm; }
  bool Enabled() const { return FEnabled; }
  TZeznawikMainFrame* ZeznawikMainFrame() const { return FZeznawikMainFrame; }
  // The questionnaire tab was selected or left.
  void TabChange();
  // The controller of the settlement goes: its main frame goes first.
  void FreeMainFrame();
  void DisableTimers();
  // The questionnaire's messages button: the user shows or hides its
  // messages area.
  void MessagesButtonClick();

 private:
  void EnterTab();
  // The window's document rereads the questionnaire's set, then the
  // questionnaire's model is released (a form accepted in the tab).
  void RenewDocument(uZeznawik::TZeznawik* Z);
  // False when the questionnaire keeps the tab (edits not resolved).
  bool LeaveTab();
  TZeznawikMainFrame* MakeMainFrame();
  // The forms' own controls of the window (pages, field menu, the forms'
  // messages line, the settlement kind, the view menu) work only outside
  // the questionnaire, which has a messages line of its own.
  void SetFormControlsOn(bool On);
  TMainForm* FMainForm;
  bool FEnabled;
  TZeznawikMainFrame* FZeznawikMainFrame = nullptr;
  bool FZeznawikTabLock = false;
  bool FShown = false;
  // The document's state and the questionnaire's history when the tab was
  // entered.
  bool FWasModified = false;
  qsizetype FEnterSnapshots = 0;
  int FEnterSnapshotIndex = 0;
};

// A test a candidate control must pass.
using TCheckControl = std::function<bool(QWidget*)>;

// The tag a control carries for the keyboard order (the dynamic property
// "Tag"; 0 without one).
int ControlTag(const QWidget* control);
void SetControlTag(QWidget* control, int tag);

// Moves the focus from Current to the next (Forward) or previous control of
// Controls by tag, among the controls that take the focus, are enabled and
// shown up to Root, and pass every check; wraps around at either end.
void MoveFocusByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                    const QList<TCheckControl>& Checks, QWidget* Root);
// The control MoveFocusByTag would focus, none when it would move nothing.
QWidget* NextControlByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                          const QList<TCheckControl>& Checks, QWidget* Root);
