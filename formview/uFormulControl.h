#pragma once

// One box of a form as the user sees it: a visual control laid over its
// page at the place the layout line gives, bound to one data-transfer item
// of the page's form document. It turns the item's value into the text
// shown and typed text back into the value, commits edits, has the
// settlement recalculated and every box refreshed afterwards.

#include "formview/uCIFLayout.h"
#include "transfer/DataTransferInterfaces.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IControlInterface;
class TMouseOverDelay;
class TControlColor;
class TTooltipPopup;
class TMessagesCalloutPanel;
class TSubFieldPanel;
class TAutoCompletePanel;
class QTimer;
class QMenu;
class QWidget;
struct TFieldSymbol;
class TStronaFormularza;
class TPITFormul;
class TRozliczenie;
class IFormulFieldControl;

// The display text of an unfocused box (the value formatted with the item's
// output format; amounts with thousands separators).
QString GetItemDisplayText(IDataTransferItem* item);
// The output format cut to its first 15 characters.
QString CutOutputFormat(const QString& format);

class TFormulControl {
 public:
  using TChangeHandler = std::function<void(TFormulControl* sender)>;

  // Reads the layout line; the visual control comes with AfterConstruction.
  TFormulControl(TStronaFormularza* page, const QString& cifLine, TIntf<IDataTransferItem> item = nullptr);
  ~TFormulControl();
  TFormulControl(const TFormulControl&) = delete;
  TFormulControl& operator=(const TFormulControl&) = delete;

  // Creates and binds the visual control and shows the item.
  void AfterConstruction();
  // Create followed by AfterConstruction.
  static TFormulControl* Make(TStronaFormularza* page, const QString& cifLine,
                              TIntf<IDataTransferItem> item = nullptr);

  void ReadCIFSettings(const QString& line);
  void CreateEditControl();
  void ApplyFieldRules();
  void UpdateFromItem();
  void PostValue();
  void ControlEnter();
  void ControlExit();
  // The pointer enters or leaves the control: an unfocused box with an item
  // reacts to it after the mouse-over delay.
  void ControlMouseEnter();
  void ControlMouseLeave();
  // The box's mouse-over delay (made on first use; it stops with the box).
  TMouseOverDelay* MouseOverDelay();
  void ControlApplyStyleLookup();

  bool Lock();
  void SetLock(bool value);

  // --- properties ------------------------------------------------------------------------------
  QString AnalyticClassName();
  const TCIFSettings& CIF() const { return FCIF; }
  const QString& CIFSymbol() const { return FCIF.Symbol; }
  float CIFPosX() const { return FCIF.PosX; }
  float CIFPosY() const { return FCIF.PosY; }
  float CIFWidth() const { return FCIF.Width; }
  float CIFHeight() const { return FCIF.Height; }
  int CIFMaxLength() const { return FCIF.MaxLength; }
  int CIFMarginRight() const { return FCIF.RightMargin; }
  bool CIFShowInPrintMode() const { return FCIF.ShowInPrintMode; }
  const QString& CIFSymbol1() const { return FCIF.Symbol1; }
  TStronaFormularza* StronaFormularza() const { return FStronaFormularza; }
  IControlInterface* ControlInterface() const { return FControlInterface; }
  const TIntf<IDataTransferItem>& DataTransferItem() const { return FDataTransferItem; }
  bool SubField() const { return FSubField; }
  QString UserSymbol();
  QString Description();
  bool SumatorEnabled();
  bool IsFormulField() const { return IsCIFFormulField(FCIF); }
  const QString& LastValue() const { return FLastValue; }
  std::vector<TChangeHandler>& OnChange() { return FChangeEventList; }
  bool MouseLeftClick() const { return FMouseLeftClick; }
  void SetMouseLeftClick(bool value) { FMouseLeftClick = value; }
  bool MouseInControl() const { return FMouseInControl; }
  const QStringList& SubFieldAnalytics() const { return FSubFieldAnalytics; }
  bool SumatorExists() const { return FSumatorExists; }
  Qt::Alignment TextAlignment() const { return FAlignment; }

  // The box as the page's frames see it (made on first use, lives with
  // the box): its analytic, its tick, a tick set as the user's click sets
  // it, and handlers called after the box wrote a new value.
  IFormulFieldControl* FieldControl();

  // The form document of the page and its settlement.
  TPITFormul* PITFormul() const;
  TRozliczenie* Rozliczenie() const;

  // --- colours and messages (uFormulControlMessages.cpp) ----------------------------------------
  // The colouring object, the button strip and the messages callout (while
  // one is shown) of the box.
  TControlColor* ControlColor() const { return FControlColor.get(); }
  TTooltipPopup* TooltipPopup() const { return FTooltipPopup.get(); }
  TMessagesCalloutPanel* MessagesCallout() const;
  // Chooses the weight to show and rebuilds the messages callout.
  void UpdateMessages();
  // A box computed from its sumator lines is read-only and shows their sum.
  void UpdateSumatorState();
  void FreeMessagesCallout();
  // The mouse-over delay's two steps.
  void MouseOverShow();
  void MouseOverHide();

  // --- sub-field panel, focus and navigation (uFormulControlNav.cpp) ------------------------------
  // Builds the box's panel once from its layout resource (and refreshes the
  // panel's show flag).
  void CreateSubFieldPanel();
  void ShowSubFieldPanel();
  void HideOtherSubFieldPanel();
  void StartJumpSubFieldTimer();
  void JumpToSubField();
  void JumpToNextField();
  void JumpToPreviousField();
  // Focuses the box, opening its owner's panel first when needed; never
  // raises.
  void SetFocus();
  void ScrollIntoView();
  TSubFieldPanel* SubFieldPanel() const;
  // The box whose panel holds this sub-field (nullptr for ordinary boxes).
  TFormulControl* GetParentFormulControl() const;
  bool IsCalculatedField();
  // The box shows the sum of its shown sub-fields (only an amount or number
  // made of parts of its own kind; see IsMadeOfItsParts).
  bool ShowsTheSumOfItsParts();
  bool IsInFieldOrder();
  // The analytic is one of this box's sub-fields (or lies under one).
  bool IsSubFieldAnalytic(const QString& analytic) const;
  // The focus came to the box with its panel hidden.
  bool JumpSubField() const { return FJumpSubField; }

  // --- history and auto-completion (uFormulControlHistory.cpp) ----------------------------------
  void BindFieldSymbol();
  void AddValueToHistory();
  void UpdateAutoComplete();
  void AutoCompleteNext();
  void AutoCompletePrior();
  QString GetAutoCompleteValue();
  void AcceptAutoComplete(bool close);
  void HideAutoCompletePanel();
  void UpdateAutoCompletePosition();
  TAutoCompletePanel* AutoCompletePanel() const;
  const std::shared_ptr<TFieldSymbol>& FieldSymbol() const { return FFieldSymbol; }

 private:
  IControlInterface* FControlInterface = nullptr;
  TIntf<IDataTransferItem> FDataTransferItem;
  TStronaFormularza* FStronaFormularza;
  QString FLastValue;
  TCIFSettings FCIF;
  bool FJumpSubField = false;
  bool FMouseInControl = false;
  bool FMouseLeftClick = false;
  bool FVisibleChangeLock = true;
  bool FSubField = false;
  QStringList FSubFieldAnalytics;
  std::vector<TChangeHandler> FChangeEventList;
  bool FSumatorExists = false;
  Qt::Alignment FAlignment = Qt::AlignLeft;
  std::unique_ptr<TMouseOverDelay> FMouseOverDelay;
  std::unique_ptr<TControlColor> FControlColor;
  std::unique_ptr<TTooltipPopup> FTooltipPopup;
  QPointer<TMessagesCalloutPanel> FMessagesCallout;  // its page may free it first
  bool FSumatorSeen = false;
  QPointer<TSubFieldPanel> FSubFieldPanel;
  QPointer<QTimer> FJumpSubFieldTimer;
  bool FIsInFieldOrderTemp = false;
  quint64 FIsInFieldOrderCheckTime = 0;
  bool FIsInFieldOrderChecked = false;
  std::shared_ptr<TFieldSymbol> FFieldSymbol;
  QPointer<TAutoCompletePanel> FAutoCompletePanel;
  std::unique_ptr<IFormulFieldControl> FFieldControl;
};

// What the boxes' tools (the pickers and help of formview/tooltip) lend the
// field control; the program sets them, unset ones do nothing.
struct TFormulControlTools {
  // The box's context menu rebuilt for it.
  std::function<QMenu*(TFormulControl*)> PopupMenu;
  std::function<bool(TFormulControl*)> HasHelpFiles;
  // `button`: the pressed info button (nullptr: from the keyboard).
  std::function<void(TFormulControl*, QWidget* button)> ShowHelpFiles;
  std::function<void(TFormulControl*)> ShowWorkCostGuide;
  std::function<void(TFormulControl*)> AskAttachPITR;
  std::function<void(const QString& resourceName, const QString& pageName)> ShowHelpHTML;
  // Chooses the strip's buttons for the box and shows or hides it.
  std::function<void(TFormulControl*)> UpdateTooltipPopup;
  // The box's keys are the shortcuts its context menu shows: true when
  // `key` is one of them that the box handles itself (`run`: its command
  // is carried out too, when the menu would offer it enabled).
  std::function<bool(TFormulControl*, QKeyCombination key, bool run)> Shortcut;
};
TFormulControlTools& FormulControlTools();

// The values of `symbol` and its linked entries that begin with `text` in
// any letter case, sorted, at most `maxCount`; `list` is left as it was for
// an empty text.
void FindHistoryItems(const TFieldSymbol* symbol, QStringList& list, const QString& text, int maxCount);

// The box of the active form document with that analytic that may take
// the focus (the last such one), building on the way the panels that hold
// it; nullptr when there is none.
TFormulControl* FindFormulControlByAnalytic(const QString& analytic);
// The next (previous) box after `control` by the field order, wrapping
// around; `allAnalytics`: by all the document's boxes instead.
TFormulControl* FindNextFormulControl(TFormulControl* control, bool backward, bool allAnalytics);
// Tab and Shift+Tab of the visual control of the active box.
void FocusNextFormulControl(QWidget* control, bool backward);
// Whether a box with sub-boxes holds their sum: an amount or a number
// with a sub-box of its own kind (a text, a date, or an amount whose parts
// are ticks and choices is typed in the box itself).
bool IsMadeOfItsParts(IDataTransferItem* item);
// The analytic identifier (any case) is in its form's field order.
bool IsAnalyticInFieldOrder(TFormulControl* control, const QString& analytic);
