#pragma once

// The state the form view keeps for the whole process (every field control,
// the active one, the shown form document, the registered messages panels
// and forms trees) and the unit routines that work on it: the refresh of
// every box after a recalculation, the collection of the settlement's
// messages for the panels, field numbers, help-text tags and the shared PDF
// templates. Main thread only.

#include "formview/uColorUtils.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TFormulControl;
class TFormularzPDF;
class TPITFormul;
class TRozliczenie;
class IDataTransferForm;
class IDataTransferItem;
class QWidget;
class QPoint;
class QKeyEvent;
class QEvent;
class QFocusEvent;
class TFormulSettings;
class QImage;
struct TFieldSymbol;
class IFormulFieldControl;

// What the form view asks of the rest of the program. The program installs
// its own services once; tests install fakes. The defaults work without a
// main window: no settlement open, the tax year 2017, box numbers through
// the settlement document's services, the settlement's own undo and
// recalculation.
class IFormViewServices {
 public:
  virtual ~IFormViewServices() = default;
  // The form-view settings (the core's in the program).
  virtual TFormulSettings& Settings();
  // The open settlement, or nullptr.
  virtual TRozliczenie* OpenSettlement() { return nullptr; }
  virtual int TaxYear() { return 2017; }
  // The text of the tax limit named by `limit` for `year`.
  virtual QString LimitText(const QString& limit, int year);
  // The calculation module's box number of an analytic identifier.
  virtual QString FieldNumberOfAnalytic(const QString& analytic);
  // The main window shows its summary page or its page of next steps.
  virtual bool ShowsSummaryOrNextSteps() { return false; }
  // The legal text of a link identifier; empty when there is none.
  virtual QString LegalText(const QString&) { return {}; }
  // The help and legal-text window shows `text` under `title`.
  virtual void ShowLegalText(const QString& /*title*/, const QString& /*text*/) {}
  // The topics module knows the identifier.
  virtual bool TopicExists(const QString&) { return false; }
  // The users' questions window opens on the topic `topicId`.
  virtual void ShowUserQuestions(const QString& /*topicId*/) {}
  // The title-choice frame of a PIT-40A/11A's first page with background
  // rendering on, made on `page` over the page's field controls and handed
  // to `addOtherControl` with its place in page coordinates; nothing by
  // default.
  virtual void AddPIT11A40AFrame(QWidget* /*page*/, TPITFormul* /*formul*/, int /*pageNumber*/,
                                 bool /*formulThreadRender*/, const std::vector<IFormulFieldControl*>& /*controls*/,
                                 const std::function<void(QWidget*, int, int)>& /*addOtherControl*/) {}
  // The form document is selected on the forms tree or in the questionnaire.
  virtual void SelectOnTree(TPITFormul*) {}
  // Forms tree caption of a document after a box of its description changed.
  virtual void UpdateTreeCaption(TPITFormul*) {}
  // The user's font size setting (1: normal).
  virtual double UserFontSize() { return 1; }
  // A form's PDF template and layout text by resource name (the program's
  // resources; a missing one raises the resource error).
  virtual QByteArray FormTemplate(const QString& resourceName);
  virtual QString FormLayout(const QString& resourceName);
  // The program carries a resource of that name.
  virtual bool FormResourceExists(const QString& resourceName);
  // A field-order part's text (the program's resources; a missing one
  // raises the resource error).
  virtual QString FieldOrderText(const QString& resourceName);
  virtual bool FieldOrderExists(const QString& resourceName);
  // The program setting: a box's messages show in a callout beside it.
  virtual bool ShowCalloutMessagesWithFormulControl() { return true; }
  // Undo snapshot and recalculation of a settlement.
  virtual void SaveUndoRedoState(TRozliczenie* settlement);
  virtual void ToCalculate(TRozliczenie* settlement);
  // Navigation stops at computed boxes too (off by default).
  virtual bool TabStopOnResultFields() { return false; }
  // The field history: offering values while typing, storing only values
  // longer than the length when asked, the entry of a history key (none
  // without a history).
  virtual bool AutoComplete() { return true; }
  virtual bool AutoCompleteMoreThan() { return true; }
  virtual int AutoCompleteLength() { return 4; }
  virtual std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& key);
  // A shared image of the program by name ("Sumator", "Notatka", ...);
  // a null image when there is none.
  virtual QImage Icon(const QString& name);
  // The undo and redo keys (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Shift+C) pressed in
  // this box undo and redo the settlement, not the box's own text: they
  // pass to the window (the forms tab's boxes in the program; none by
  // default).
  virtual bool SettlementUndoKeys(const QWidget* /*box*/) { return false; }
};

// A box's focus-in that only brings the keyboard back to the box that still
// is the active one (the window activated again, a popup closed): nothing
// of the box changes then. A box that gave up the focus before (for a
// modal window) enters again whatever the reason.
bool FocusReturnsToActiveBox(const QFocusEvent* event, const TFormulControl* control);

// Ctrl+Z, Ctrl+Shift+Z or Ctrl+Shift+C: the settlement's undo and redo keys.
bool IsSettlementUndoKey(const QKeyEvent* event);
// A form box's shortcut override: the settlement's undo keys go on to the
// window (the event ignored), the keys of the box's context menu stay the
// box's own (accepted). True when the event was settled here.
bool SettleFormBoxShortcut(QEvent* event, const QWidget* box, TFormulControl* control);
// A key of the box's context menu pressed in the box: its command carried
// out when the menu offers it enabled. True when the key was one of them
// (nothing else is to be done with it then).
bool RunFormBoxShortcut(TFormulControl* control, const QKeyEvent* event);

IFormViewServices& FormViewServices();
// Installs `services` (nullptr: the defaults again).
void SetFormViewServices(std::shared_ptr<IFormViewServices> services);

// One message shown by a messages panel.
struct TFormulMessage {
  TMessageTypeEnum MessageType = TMessageTypeEnum::mteInfo;
  QString Text;
  TPITFormul* PITFormul = nullptr;           // nullptr: a message of the whole settlement
  TFormulControl* FormulControl = nullptr;   // nullptr: a message without box
  int OthersErrors = 0;                      // 1..20: an amount of the information-form division
  bool DisplayTextApplied = false;
};
using TFormulMessagePtr = std::unique_ptr<TFormulMessage>;
using TFormulMessageList = std::vector<TFormulMessagePtr>;

// A panel that shows the messages of the whole settlement. A panel owns the
// messages it receives.
class IFormulMessagesPanel {
 public:
  virtual ~IFormulMessagesPanel() = default;
  virtual void ClearMessages(bool withUpdateEvent) = 0;
  virtual void AddMessage(TFormulMessagePtr message) = 0;
  virtual void LayoutMessages() = 0;
  virtual int MessageCount() const = 0;
  virtual void StopTimers() {}
};

// A forms tree as the form view reaches it.
class IFormulTreeHook {
 public:
  virtual ~IFormulTreeHook() = default;
  virtual void RecolourByErrors() = 0;
};

// --- unit state -------------------------------------------------------------------------------
std::vector<TFormulControl*>& FormulControls();
std::vector<IFormulMessagesPanel*>& MessagesPanels();
std::vector<IFormulTreeHook*>& FormulTrees();

using TActiveFormulControlChange = std::function<void(QWidget* mainWindow, TFormulControl* control)>;
TFormulControl* GetActiveFormulControl();
void SetActiveFormulControl(TFormulControl* control);
void SetOnActiveFormulControlChange(TActiveFormulControlChange handler, QWidget* mainWindow);
// The active field's edit control gives up the focus (which commits it).
void PostActiveFormulControl();
TPITFormul* GetActivePITFormul();
void SetActivePITFormul(TPITFormul* formul, bool refresh);
bool& AllowResultFieldFocus();

// UpdateFromItem on every field control, then RefreshFormulMessages.
void RefreshFormulControls();
// Counts the passes of RefreshFormulControls (work done once per pass
// compares it with its copy).
quint64 FormulRefreshSerial();
void RefreshFormulMessages();
void ClearAllMessagesPanels();
void StopAllMessagesPanelsTimers();

// --- messages -----------------------------------------------------------------------------
// The message type of an engine weight (0 info .. 3 high); false for others.
bool MessageTypeOfWeight(int weight, TMessageTypeEnum& type);
void AddFormulMessage(TFormulMessageList& list, TFormulMessagePtr message);
QString GetMessageSortKey(const TFormulMessage& message);
QString GetMessageDisplayText(const TFormulMessage& message);
void SortFormulMessages(TFormulMessageList& list);
// An annex's owner followed up to a main document.
TPITFormul* GetMainPITFormul(TPITFormul* formul);
TMessageTypeEnum GetItemHighestMessageType(IDataTransferItem* item);
TMessageTypeEnum GetFormHighestMessageType(IDataTransferForm* form);

// --- field numbers and texts --------------------------------------------------------------
QString GetItemUserSymbol(IDataTransferForm* form, IDataTransferItem* item);
void ClearUserSymbolCache();
QString ExpandHelpTextTags(const QString& text);
QString PadFieldNumber(const QString& number, int width = 6);
QString GetUnderscoreSuffix(const QString& text);
QString RemoveLastAnalyticPart(const QString& text);
QString TruncateWithEllipsis(const QString& text, int n);

// --- layout -------------------------------------------------------------------------------------
// The control and all its children: labels, check boxes and tool buttons get
// their font size divided by the user's font size.
void ApplyUserFontSizeToFonts(QWidget* control);
// The same for labels, and for check boxes when asked.
void ApplyUserFontSizeToLabels(QWidget* control, bool withCheckBoxes);
// The control and all its child widgets: position and size multiplied by the
// user's font size, rounded. Child windows and their contents stay as they
// are; a factor of 1 (or none above 0) changes nothing.
void ApplyUserFontSizeToBounds(QWidget* control);
// The same with a factor of the caller's.
void ApplyUserFontSizeToBounds(QWidget* control, double factor);
// The first parent that is a window.
QWidget* GetParentForm(QWidget* control);
// The control's top-left corner on the screen.
QPoint GetControlScreenPosition(QWidget* control);

// The shared PDF template of a form symbol ("POPBIS_1" reads "POP_1_PDF").
// The caller takes its reference (TFormularz does). Raises the resource
// error when the symbol has no template.
TFormularzPDF* GetFormularzPDF(const QString& formSymbol);
// The layout resource of a form symbol ("POPBIS_1" uses "POP_1_CIF").
QString FormulLayoutResourceName(const QString& formSymbol);

// The suffix of a form's individual rendition: its pages and layout for a
// settlement without a joint return ("P37_24_IND_PDF", "P37_24_IND_CIF"),
// with no spouse's boxes.
inline constexpr char kIndividualRenditionSuffix[] = "_IND";
// The symbol a document's pages and layout are read under: the form
// symbol, or its individual rendition for a document outside a joint
// settlement when the program carries that rendition's layout.
QString FormulResourceSymbol(TPITFormul* formul);
