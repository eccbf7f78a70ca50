#pragma once

// The binding between one control of a topic frame and one answer field of
// the questionnaire controller. Every bound control (edit, memo, check box,
// choice list, slider) makes one TZeznawikControl and talks to it through
// the control's IControlInterface: the binder shows the field's value
// (formatted while the control is not focused, the raw input while it is),
// writes the control's text back after the spouse and missing-return
// confirmations, shows the field's messages and action buttons in callouts
// beside the control, runs the dictionary pickers and offers earlier values
// while the user types.
//
// The window side the binder needs (the main window, the questionnaire's
// scroll box, the field buttons, help look-ups, the questions) goes through
// IZeznawikControlsHost; the program installs its own, tests install fakes.

#include "questionnaire/ui/uZeznawikClasses.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
struct TFieldSymbol;

namespace uZeznawik {
class TZeznawik;
}

namespace uZeznawikControls {

enum TControlState : unsigned char { csDefault, csMouseOver, csFocused };

// A small set of TControlState.
struct TControlStates {
  unsigned char Bits = 0;
  bool Has(TControlState s) const { return (Bits & (1u << s)) != 0; }
  void Include(TControlState s) { Bits = static_cast<unsigned char>(Bits | (1u << s)); }
  void Exclude(TControlState s) { Bits = static_cast<unsigned char>(Bits & ~(1u << s)); }
  bool Empty() const { return Bits == 0; }
  void Clear() { Bits = 0; }
  bool operator==(const TControlStates&) const = default;
};

// The return that must exist before a value typed into the control is taken.
enum TZeznawikFormulRequire : unsigned char {
  afrNone,
  afrSkalaPodatnik,
  afrSkalaMalzonek,
  afrLiniowkaPodatnik,
  afrLiniowkaMalzonek,
  afrRyczaltPodatnik,
  afrRyczaltMalzonek,
};

// The side of the control the button callout stands on.
enum TZeznawikControlTooltipPosition : unsigned char { actpLeft, actpRight };

// What kind of control a binder serves (the rules that differ by kind).
enum class TZeznawikControlKind : unsigned char { Other, Edit, Memo, CheckBox, ComboBox, TrackBar };

// What the binder knows of its control.
class IControlInterface {
 public:
  // Shows a value that comes from the field.
  virtual void SetText(const QString& Value) = 0;
  // The value to write into the field.
  virtual QString GetText() = 0;
  virtual QWidget* GetControl() = 0;
  // Choice items (a choice list; no effect elsewhere).
  virtual void ClearItems() = 0;
  virtual int GetItemCount() = 0;
  virtual void AddItem(const QString& Text) = 0;
  virtual TControlStates GetControlStates() = 0;
  // An edit: caret and selection start at Pos, nothing selected.
  virtual void SetCaretPosition(int Pos) = 0;
  virtual void UpdateColor() = 0;
  // The key under which the field history keeps the typed values.
  virtual void SetDictionarySymbol(const QString& Value) = 0;
  virtual QString GetDictionarySymbol() = 0;

 protected:
  virtual ~IControlInterface() = default;
};

// The collection frame's expander of a topic frame answers to this, so that
// focusing a control inside it opens it.
class IZeznawikExpander {
 public:
  virtual void ExpandForControl() = 0;

 protected:
  virtual ~IZeznawikExpander() = default;
};

// A foldable section of a topic frame answers to this.
class IZeznawikSectionRectangle {
 public:
  virtual void SetExpanded(bool Value) = 0;

 protected:
  virtual ~IZeznawikSectionRectangle() = default;
};

// When the control is a foldable section of a topic frame: opens it and
// answers true; otherwise false and nothing changes.
bool ExpandSectionRectangle(QWidget* Control);

// How the summary line of the questionnaire's messages looks.
struct TZeznawikMessagesSummary {
  QString Text;
  bool Filled = false;         // background and border shown
  quint32 Background = 0;      // ARGB
  quint32 Border = 0;          // ARGB
  quint32 TextColor = 0xFF000000;
  float FontSize = 12;
  bool Bold = false;
  bool Italic = false;
};

// The window side of the questionnaire's controls.
class IZeznawikControlsHost {
 public:
  virtual ~IZeznawikControlsHost() = default;
  // The window the messages callouts and questions belong to; none: the
  // control's own window.
  virtual QWidget* MainWindow();
  // The scroll box whose visible part the callouts stay inside; none: the
  // main window's client area.
  virtual QWidget* ScrollBox() { return nullptr; }
  // The main window's sumator and note buttons.
  virtual void SetFieldButtons(bool SumatorEnabled, bool NoteEnabled);
  // The program setting: a field's messages show in a callout beside it.
  virtual bool ShowCalloutMessagesWithFormulControl();
  virtual void SetWaitCursor(bool Value);
  // The questions asked before a spouse's field is written: the deceased
  // spouse's switch question (with the module's name) and the no-spouse
  // question. True lets the write go on.
  virtual bool ShowDialogMantis0005927b(uZeznawik::TZeznawik* Zeznawik, const QString& NazwaModulu);
  virtual bool ShowDialogMantis0005674(uZeznawik::TZeznawik* Zeznawik);
  // The pending edits of the open frames are resolved; Back tells that the
  // user went back to them. True when the caller may go on.
  virtual bool CheckDialog(uZeznawik::TZeznawik* Zeznawik, bool& Back);
  // The help texts: additional help of an element, legal basis, the help
  // archive's menu window.
  virtual QString GetPlikiPomocy(const QString& pElemId, const QString& pPodstawaId);
  virtual QString GetPodstawaPrawna(const QString& pElemId, const QString& pPodstawaId);
  virtual void ShowHelpMenuHtml(const QString& WindowTitle, const QString& ResourceName,
                                const QString& HTMLIndexFileName);
  // The main window's line of message counts.
  virtual void SetMessagesSummary(const TZeznawikMessagesSummary& Summary);
  // The user keeps the questionnaire's messages list shown; the main frame
  // shows or hides it.
  virtual bool MessagesVisibleByUser() { return true; }
  virtual void SetMessagesVisible(bool) {}
  // A message click focused this field (the main frame remembers it).
  virtual void SetFocusedFieldClicked(TZeznawikField*) {}
};

IZeznawikControlsHost& ZeznawikControlsHost();
// Installs `Host` (nullptr: the defaults again).
void SetZeznawikControlsHost(std::shared_ptr<IZeznawikControlsHost> Host);

class TMessagesCalloutPanel;
class TTooltipCalloutPanel;
class TAutoCompletePanel;
class TZeznawikControl;

using TZeznawikControlNotify = std::function<void(TZeznawikControl* Sender)>;

class TZeznawikControl {
 public:
  static constexpr int kAdditionalControlMs = 500;
  inline static const QString kFormulWillBeDeletedMessage = QStringLiteral(
      "Wybrano \"Nie\". Dane zostały utracone – załącznik nie może istnieć bez zeznania głównego.");

  explicit TZeznawikControl(IControlInterface* Control,
                            TZeznawikControlKind Kind = TZeznawikControlKind::Other);
  ~TZeznawikControl();
  TZeznawikControl(const TZeznawikControl&) = delete;
  TZeznawikControl& operator=(const TZeznawikControl&) = delete;

  IControlInterface* ControlInterface() const { return FControlInterface; }
  QWidget* Control() const;
  TZeznawikControlKind Kind() const { return FKind; }
  bool Enabled() const;
  bool Visible() const;
  bool InDestroy() const { return FInDestroy; }

  TZeznawikField* ZeznawikField() const { return FZeznawikField; }
  // Rebinding removes the old field's update handler first; then the field
  // shows at once.
  void SetZeznawikField(TZeznawikField* Value);

  // Shows the field (the field's update handler).
  void RefreshFromField();
  // Writes the control's text into the field, selects the item on the
  // tree and remembers the text in the field history.
  void PostControlText();

  // The confirmations before a write, in the order ConfirmAll runs them;
  // each answers false when the write is refused.
  bool ConfirmSwitchField();
  bool ConfirmSpouseField();
  bool CheckFormulRequire();
  // All three, stopping at the first refusal; a refusal shows the field's
  // value again.
  bool ConfirmAll();
  // ConfirmAll, then PostControlText; true when written.
  bool ConfirmAndPost();

  // Events of the control.
  void MouseEntered();
  void MouseLeft();
  void FocusEntered();
  void FocusLeft();

  // The callouts: shown after the hover delay (Delayed) or at once.
  void ShowAdditionalControls(bool Delayed);
  void HideAdditionalControls(bool Delayed);
  // Frees both callouts and, while the control is hovered or focused,
  // makes them anew.
  void RebuildAdditionalControls();
  void FreeCallouts();
  TMessagesCalloutPanel* MessagesCalloutPanel() const { return FMessagesCalloutPanel; }
  TTooltipCalloutPanel* TooltipCalloutPanel() const { return FTooltipCalloutPanel; }
  QTimer* AdditionalControlTimer() { return &FAdditionalControlTimer; }
  // The buttons the tooltip callout offers now.
  bool CalendarButtonWanted() const;
  bool ListButtonWanted() const;
  bool SumatorButtonWanted() const;
  bool NoteButtonWanted() const;

  // Focus: the tab, the expander and the section around the control open
  // first.
  void SetFocus();
  void ResetFocus();
  bool IsFocused() const;
  void ShowOwnerItem();

  // The pickers, the sumator and the note (the tooltip buttons' actions).
  // A picker opens 1 ms after it is asked for.
  void StartPicker();
  void RunPicker();
  // Runs the action 1 ms from now (the calendar, sumator and note buttons).
  void Defer(std::function<void()> Action);
  QTimer* ActionTimer() { return &FActionTimer; }
  void ClickCalendar();
  void ClickSumator();
  void ClickNote();
  QTimer* CountryListTimer() { return &FCountryListTimer; }

  // Auto-completion from the field history.
  void ShowAutoComplete();
  void CloseAutoComplete();
  void AutoCompleteNext();
  void AutoCompletePrior();
  // The selected suggestion, "" without one.
  QString AutoCompleteValue() const;
  void AcceptAutoComplete(bool Close);
  void AddTextToHistory();
  TAutoCompletePanel* AutoCompletePanel() const { return FAutoCompletePanel; }

  void AddOnDestroyEvent(const void* Key, TZeznawikControlNotify Handler);
  void RemoveOnDestroyEvent(const void* Key);
  TZeznawikControlNotify OnFree;

  // Settings the topic frames give the control.
  TZeznawikFormulRequire FormulRequire = afrNone;
  QString FormulWillBeDeletedMessage = kFormulWillBeDeletedMessage;
  TZeznawikControlTooltipPosition TooltipPosition = actpLeft;
  bool CountryListEnabled = false;
  bool CountryWidthoutPolskaListEnabled = false;
  bool WojewodztwoListEnabled = false;
  bool PowiatListEnabled = false;
  bool NrDzialuListEnabled = false;
  bool GminaListEnabled = false;
  bool UrzadSkarbowyListEnabled = false;
  int MessagesCalloutWidth = 0;
  // The edit's width before scaling (0: none remembered).
  float OrgWidth = 0;
  // The address edits the area pickers fill too.
  TZeznawikControl* Kraj = nullptr;
  TZeznawikControl* Wojewodztwo = nullptr;
  TZeznawikControl* Powiat = nullptr;
  bool SumatorNotEmpty() const { return FSumatorNotEmpty; }

 private:
  friend class TMessagesCalloutPanel;
  friend class TTooltipCalloutPanel;
  void FieldFreed();
  void UnhookField();
  void FillEnumItems();
  void BringControlToFront();
  void UpdateMessagesCallout();
  void UpdateTooltipCallout();
  void CalloutGone(QWidget* Callout);
  void AdditionalControlTimerFired();
  // The field history's entry of the control's key (looked up once).
  TFieldSymbol* FieldSymbol(bool LookUp);
  void WriteLinked(TZeznawikControl* Linked, const QString& Text);

  IControlInterface* FControlInterface;
  QPointer<QWidget> FControl;
  TZeznawikControlKind FKind;
  TZeznawikField* FZeznawikField = nullptr;
  bool FInDestroy = false;
  QTimer FAdditionalControlTimer;
  QTimer FCountryListTimer;
  QTimer FRebuildTimer;
  QTimer FActionTimer;
  std::function<void()> FDeferredAction;
  // Expires when the binder goes (work that may free it checks this).
  std::shared_ptr<char> FAlive = std::make_shared<char>();
  bool FIsFront = false;
  bool FFieldSymbolLookedUp = false;
  std::shared_ptr<TFieldSymbol> FFieldSymbol;
  TMessagesCalloutPanel* FMessagesCalloutPanel = nullptr;
  TTooltipCalloutPanel* FTooltipCalloutPanel = nullptr;
  TAutoCompletePanel* FAutoCompletePanel = nullptr;
  bool FSumatorNotEmpty = false;
  std::vector<std::pair<const void*, TZeznawikControlNotify>> FOnDestroyList;
};

// The binder whose control has the focus (none: nullptr).
TZeznawikControl* FocusedZeznawikControl();
// The binder of a bound control (none: nullptr).
TZeznawikControl* BinderOfControl(const QWidget* Control);
// Every messages and tooltip callout that exists.
std::vector<QWidget*>& CalloutList();
// A callout goes: out of the list at once, freed later (a click on one of
// its buttons may be the event that takes the focus away and so frees it).
void ReleaseCallout(QWidget* Callout);

// True when an edit or memo of the list holds text that is not blank, or a
// check box is ticked.
bool IsAnyControlFilled(const std::vector<QWidget*>& Controls);
// The focused control's sumator button, note editor, focus; nothing
// without a focused control, and an error forgets the focused control.
void ClickFocusedSumator();
void OpenFocusedNote();
void ResetFocusedControl();
// Lays every messages callout out again.
void RelayoutMessagesCallouts();
// Position and size of the control and of all its children multiplied by
// the user's font size, rounded.
void ScaleControlToUserFont(QWidget* Control);
// Scrolls the questionnaire's scroll box so that the control is in view
// with 50 pixels to spare.
void ScrollControlIntoView(QWidget* Control);
// Dates as the form settings write them.
bool TryTextToDate(const QString& Text, QDate& Date);
QString DateToText(const QDate& Date);

// The remembered values of the entry and its linked entries that begin
// with `Text` in any letter case, sorted without regard to letter case, at
// most MaxCount.
QStringList ZeznawikHistoryMatches(const TFieldSymbol* Symbol, const QString& Text, int MaxCount);

}  // namespace uZeznawikControls
