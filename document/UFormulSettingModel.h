#pragma once

// The logic of the amount-split dialog of one person: the totals of the
// deductions, social contributions and health contributions that the
// payers' information forms report, the parts of each that go to the
// returns, and the three switches that let the calculation split a total
// itself. The dialog edits the person's items live; leaving it any way but
// "Akceptuj" (or "Tak" to the closing question) writes back the values it
// found on opening.
//
// The window (shell/settlement) shows the controls; this class binds them,
// decides whether the dialog may open, what it focuses, when it asks and
// what it restores. Its partners (the questionnaire, the main window, the
// message box, the summary's data-bound controls) come through the small
// interfaces below.

#include "document/DocumentServices.h"
#include "engine/TKogoDane.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class TRozliczenie;

enum TFormulSettingFormResult : std::uint8_t { fsfrPost, fsfrCancel };

// The field a dialog opened from a message focuses: the ten fields of the
// taxpayer (1 to 10), then those of the spouse (11 to 20), in the order of
// TFormulSettingEdit.
enum TOthersErrors : std::uint8_t {
  oeUndef,
  oePodRazemKwOdliczenOdDochPrzychPITWejsc,
  oePodKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37,
  oePodKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28,
  oePodRazemKwSkladekZUSPITWejsc,
  oePodKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37,
  oePodKwSkladekZUSPITWejscZTegoOdliczNaPIT28,
  oePodRazemKwSkladekZdrowotnychPITWejsc,
  oePodKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37,
  oePodKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L,
  oePodKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28,
  oeMalRazemKwOdliczenOdDochPrzychPITWejsc,
  oeMalKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37,
  oeMalKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28,
  oeMalRazemKwSkladekZUSPITWejsc,
  oeMalKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37,
  oeMalKwSkladekZUSPITWejscZTegoOdliczNaPIT28,
  oeMalRazemKwSkladekZdrowotnychPITWejsc,
  oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37,
  oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L,
  oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28,
};

// The person of a message's field: false for oeUndef (nothing to open).
bool OthersErrorsKogo(TOthersErrors Field, TKogoDanePIT& Kogo);

// The ten edits of the dialog, named like the person's items.
enum TFormulSettingEdit : std::uint8_t {
  fseRazemKwOdliczenOdDochPrzychPITWejsc,
  fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37,
  fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28,
  fseRazemKwSkladekZUSPITWejsc,
  fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37,
  fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28,
  fseRazemKwSkladekZdrowotnychPITWejsc,
  fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37,
  fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L,
  fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28,
  fseCount
};
// The three switches.
enum TFormulSettingSwitch : std::uint8_t {
  fssPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto,
  fssPodzialKwSkladekZUSPITWejscObliczAuto,
  fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto,
  fssCount
};

// The person's item of an edit or a switch (nil without a view).
TIntf<IDataTransferItem> FormulSettingEditItem(IPodatnik* Osoba, TFormulSettingEdit Edit);
TIntf<IDataTransferItem> FormulSettingSwitchItem(IPodatnik* Osoba, TFormulSettingSwitch Switch);
// The control name of an edit or a switch (the person's item of that name).
QString FormulSettingEditName(TFormulSettingEdit Edit);
QString FormulSettingSwitchName(TFormulSettingSwitch Switch);

// The summary's data-bound edit: shows and writes its item itself.
class ISummaryBoundEdit {
 public:
  virtual ~ISummaryBoundEdit() = default;
  // Stores the item and reloads the text.
  virtual void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) = 0;
  virtual TIntf<IDataTransferItem> DataTransferItem() const = 0;
  virtual QString GetText() const = 0;
  virtual void SetText(const QString& Value) = 0;
  // Marks the last written value as assigned.
  virtual void AssignLastValue() = 0;
  // Writes the typed value to the item when it differs from the last
  // written value (or none is assigned, on the first post, or forced);
  // with UpdateControls recalculates and refreshes.
  virtual void Post(bool UpdateControls, bool Force) = 0;
  virtual void SetFocus() = 0;
};

// The summary's data-bound check box: a change of its state writes the
// item and then calls the change handler.
class ISummaryBoundCheckBox {
 public:
  virtual ~ISummaryBoundCheckBox() = default;
  virtual void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) = 0;
  virtual TIntf<IDataTransferItem> DataTransferItem() const = 0;
  virtual bool IsChecked() const = 0;
  virtual void SetIsChecked(bool Value) = 0;
  virtual void SetOnChange(std::function<void()> Handler) = 0;
  // Whether controls are refreshed after the box's own write.
  virtual void SetPostUpdate(bool Value) = 0;
};

// One button of the message box.
struct TMessageBoxButtonRec {
  QString Text;
  bool BoldText = false;
  bool IsFocused = false;
  bool Enabled = true;
};
// Whose child the message box is.
enum class TMessageOwner { MainWindow, Dialog };

// What the dialog needs of the program around it.
class IFormulSettingHost {
 public:
  virtual ~IFormulSettingHost() = default;
  // The main window shows the questionnaire tab.
  virtual bool ZeznawikVisible() = 0;
  // The open settlement; nullptr when none.
  virtual TRozliczenie* Rozliczenie() = 0;
  // The questionnaire model: its update pass and its set.
  virtual void ZeznawikUpdate() = 0;
  virtual TIntf<IDataTransferSet> ZeznawikZestaw() = 0;
  // The questionnaire shows a form inside it; its count of open topic
  // frames; its tree's flag read after the next update.
  virtual bool ZeznawikIsFormulVisible() = 0;
  virtual int ZeznawikOpenFrameCount() = 0;
  virtual void SetShowAllRootLayoutAfterUpdate(bool Value) = 0;
  // " (" + first name + " " + surname + ")", the one known, or "".
  virtual QString ImieNazwisko0005710(TKogoDane Kogo, int MaxLength) = 0;
  // The questionnaire controller refreshes its controls.
  virtual void ZeznawikUpdateControls() = 0;
  // The field controls of the open form pages refresh.
  virtual void RefreshFormulControls() = 0;
  // Every registered summary control gives up the focus (committing what
  // is being typed) and rebuilds its message callout.
  virtual void ResetPodsumowanieControls() = 0;
  // The program's name, the title of questions.
  virtual QString ApplicationName() = 0;
  // The modal message box; the text of the pressed button, '' when it was
  // closed otherwise.
  virtual QString ShowMessage(TMessageOwner Owner, const QString& Title, const QString& Text, TMessageIcon Picture,
                              const std::vector<TMessageBoxButtonRec>& Buttons) = 0;
};

inline constexpr char16_t kFormulSettingNoSourcesMessage[] = u"Edycja tego modułu wymaga utworzenia źródeł przychodów.";
inline constexpr char16_t kFormulSettingSaveQuestion[] = u"Czy zapisać wprowadzone zmiany?";

class TFormulSettingModel {
 public:
  struct TControls {
    std::array<ISummaryBoundEdit*, fseCount> Edits{};
    std::array<ISummaryBoundCheckBox*, fssCount> Switches{};
  };

  TFormulSettingModel(IFormulSettingHost& Host, TKogoDanePIT Kogo, TOthersErrors OthersErrors);

  // Picks the set (the questionnaire's while its tab is shown, else the
  // open settlement's) and the person's view, sets the questionnaire
  // tree's flag, makes the caption, binds the thirteen controls and keeps
  // the values they show as the initial state.
  void Bind(const TControls& Controls);
  const QString& Caption() const { return FCaption; }

  // Whether the dialog may be shown; a refusal shows its message (owner
  // the main window). Without a person's view nothing can be edited and
  // the dialog is not shown either.
  bool CheckPrecondition();

  // The edit to focus on the first activation (nullptr on later ones or
  // without a field to focus).
  ISummaryBoundEdit* FirstActivation();

  // Before a button acts, and on a click on the background: a value
  // being typed is written.
  void BeforeButton() { FHost.ResetPodsumowanieControls(); }
  // "Akceptuj": keep the values (the dialog then closes).
  void Accept();
  // "Anuluj": the dialog closes without asking.
  void Cancel() { FCanceled = true; }
  // Whether the dialog may close now; may ask whether to save the changes.
  bool CloseQuery();
  // The dialog closes: restores the initial state unless kept, and
  // refreshes the questionnaire while its tab is shown.
  void Close();

  // Any edit's text or any switch's state differs from the initial state.
  bool Changed() const;
  void RestoreInitialState();

  // Whether Tab may stop on a control bound to the item (never on a
  // result field).
  static bool TabStopAllowed(const TIntf<IDataTransferItem>& Item) { return !Item || !Item->IsResultField(); }

  TFormulSettingFormResult Result() const { return FFormulSettingFormResult; }
  TKogoDanePIT Kogo() const { return FKogo; }
  TOthersErrors OthersErrors() const { return FOthersErrors; }
  const TIntf<IDataTransferSet>& DataTransferSet() const { return FDataTransferSet; }
  const TIntf<IPodatnik>& OsobaFizyczna() const { return FOsobaFizyczna; }

 private:
  bool HasPIT37(TKogoDanePIT Kogo) const;
  bool HasPIT36(TKogoDanePIT Kogo) const;
  bool HasPIT36L(TKogoDanePIT Kogo) const;
  bool HasPIT28(TKogoDanePIT Kogo) const;

  IFormulSettingHost& FHost;
  bool FFirstActive = true;
  TFormulSettingFormResult FFormulSettingFormResult = fsfrCancel;
  TKogoDanePIT FKogo;
  TOthersErrors FOthersErrors;
  TIntf<IPodatnik> FOsobaFizyczna;
  bool FCanceled = false;
  TIntf<IDataTransferSet> FDataTransferSet;
  TControls FControls;
  std::array<QString, fseCount> FInitialTexts;
  std::array<bool, fssCount> FInitialStates{};
  QString FCaption;
};
