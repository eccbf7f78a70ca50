#pragma once

// The questionnaire controller: the root of the mirror tree. It keeps the
// list of every live mirror, builds one topic collection per topic, person
// and variant in a fixed order, groups them into menu sections, and keeps
// one refresh per user action through its locks.

#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikHost.h"

#include "platform/CoreModules.h"
#include "questionnaire/model/uZwkInterfaces.h"
#include "transfer/UDataTransferPITIntf.h"

#include "document/URozliczenie.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class TFormulSettings;

namespace uZeznawik {

class TZeznawik;

// The questionnaire tree: its update lock is the controller's
// TreeLockUpdate.
class IZeznawikTree {
 public:
  virtual void UpdateTree() = 0;
  virtual void UpdateMenuToRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) = 0;
  // The form page view shown inside the questionnaire: hidden (with a model
  // update when Update is set), whether it may be hidden, its form's XML
  // put back as it was when it was shown.
  virtual void HideFormularz(bool Update) { (void)Update; }
  virtual bool CanHideFormularz() { return true; }
  virtual void RevertFormulXML() {}
  // The controller goes first: the tree no longer reaches it.
  virtual void ForgetZeznawik() {}

 protected:
  virtual ~IZeznawikTree() = default;
};

class IZeznawikMessagesPanel {
 public:
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void UpdateMessages() = 0;
  // The controller goes first: the panel no longer reaches it.
  virtual void ForgetZeznawik() {}

 protected:
  virtual ~IZeznawikMessagesPanel() = default;
};

// The questionnaire's main frame: the accept and cancel bar of a form page
// view shown inside the questionnaire.
class IZeznawikMainFrame {
 public:
  virtual bool AcceptCancelContentVisible() = 0;
  virtual bool IsFormulVisible() = 0;
  // The controller goes first: the frame no longer reaches it.
  virtual void ForgetZeznawik() {}
  // A topic frame is about to open: the section overview gives it the area.
  virtual void HideSectionOverview() {}

 protected:
  virtual ~IZeznawikMainFrame() = default;
};

// What a questionnaire control offers the controller when it was the last
// to have focus: its sum editor and its note.
class IZeznawikControlActions {
 public:
  // The control has a sum button that may be used now.
  virtual bool SumatorAvailable() = 0;
  virtual void OpenSumator() = 0;
  virtual void OpenNote() = 0;

 protected:
  virtual ~IZeznawikControlActions() = default;
};

// An item that is new until it is accepted the first time (the child
// relief's items); accepting all pending edits ends that.
class IZeznawikNewItem {
 public:
  virtual void ClearIsNew() = 0;

 protected:
  virtual ~IZeznawikNewItem() = default;
};

enum class TSkladkiZUSFocusType : unsigned char { Skala, Liniowka, Ryczalt };

// Makes the temporary item that shows a shared collection's item in a modal
// form for the item of another topic (the contributions and the tax paid
// abroad); registered by the topic units, by the item's class name.
struct TZeznawikTemporaryItemArgs {
  TZeznawikItem* OwnerItem = nullptr;
  TIntf<IZezNode> Node;
  TSkladkiZUSFocusType FocusType = TSkladkiZUSFocusType::Skala;
  QString Kraj;
  bool Liniowy = false;
};
using TZeznawikTemporaryItemMaker = std::function<TZeznawikItem*(const TZeznawikTemporaryItemArgs& Args)>;
void RegisterZeznawikTemporaryItemClass(const QString& ClassName, TZeznawikTemporaryItemMaker Maker);
void UnregisterZeznawikTemporaryItemClass(const QString& ClassName);

enum TFormularzWejsciowyType : unsigned char { fwtNull, fwtPIT11, fwtPITR, fwtPIT40, fwtPIT8C };

// The answer to the PIT-40A or PIT-11A question.
enum class TPIT40A11AChoice : unsigned char { Cancel, PIT40A, PIT11A };

// The payers' forms as the questionnaire tree lists them.
class IZeznawikFormulTree {
 public:
  // The tree shows a form of that type and person.
  virtual bool ShowsFormul(TFormularzWejsciowyType Type, TKogoDanePIT Kogo) = 0;
  // Clicks the top-level entry of a form of that type and person; false
  // when there is none.
  virtual bool ClickTopLevelFormul(TFormularzWejsciowyType Type, TKogoDanePIT Kogo) = 0;
  virtual void ShowLastFormularz(TFormularzWejsciowyType Type, TKogoDanePIT Kogo) = 0;
  // Shows that form (a PIT-R under a PIT-11 names the PIT-11 as its
  // parent), with the pending-edits question first when CheckDialog is set.
  virtual void ShowFormularz(TFormularzWejsciowyType ParentType, TKogoDanePIT ParentKogo, int ParentIndex,
                             TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index, bool CheckDialog) {
    (void)ParentType, (void)ParentKogo, (void)ParentIndex, (void)Type, (void)Kogo, (void)Index, (void)CheckDialog;
  }

 protected:
  virtual ~IZeznawikFormulTree() = default;
};

// The answer of the pending-edits question "Co zrobić ze zmienionymi
// danymi?".
enum TZeznawikItemAcceptCancelDialogResult : unsigned char { aiacdAccept, aiacdCancel, aiacdBack };

// The questions the payers'-form adders ask and the undo snapshot they take.
// An empty entry falls back to the controller's own answer (CheckDialog,
// SaveUndoRedo).
struct TZeznawikAdderQuestions {
  // The spouse's form may be added (the confirmation about the spouse).
  std::function<bool()> ShowDialogMantis0005674;
  // Pending edits are resolved.
  std::function<bool()> CheckDialog;
  std::function<TPIT40A11AChoice()> PIT40A11ADialog;
  std::function<void()> SaveUndoRedo;
};

// Makes the UI collection of one creation row for one person (kdUndef for
// a row without persons); Domestic tells the domestic variant from the
// foreign one.
using TZeznawikCollectionMaker = std::function<TZeznawikCollection*(
    TZeznawik* Owner, const TIntf<IZezCollection>& Collection, TKogoDane Kogo, bool Domestic)>;

// Topic units register their collection classes by class name; a row whose
// class is not registered gets a placeholder collection that mirrors no
// items.
void RegisterZeznawikCollectionClass(const QString& ClassName, TZeznawikCollectionMaker Maker);
void UnregisterZeznawikCollectionClass(const QString& ClassName);

// The class names of the creation rows, in creation order, with the
// section each goes to (the four find-or-create groups included).
struct TZeznawikRowInfo {
  QString ClassName;
  QString Section;
};
const std::vector<TZeznawikRowInfo>& ZeznawikRowClasses();

// " (" + name + ")" of a person's first name and surname, shortened to
// MaxLength characters and "..." (-1: whole); empty without a name.
QString FormatImieNazwisko0005710(const QString& Imie, const QString& Nazwisko, int MaxLength);

class TZeznawik : public TZeznawikBaseItem, public IZeznawik {
 public:
  // MakeRoot makes a new model root (the calculation module's CreateZeznawik).
  explicit TZeznawik(std::function<TIntf<IZeznawikRoot>()> MakeRoot = {});
  ~TZeznawik() override;

  // The refresh of the whole tree; nothing while LockUpdateControls is set.
  void UpdateControls() override;
  // The model root's messages and those about the payers' forms and the
  // amounts they share (uZeznawikMessages.cpp).
  void LoadUserMessages() override;
  void CreateCollections() override;
  void DestroyCollections() override;
  void AssignIntf(const TIntf<IZezNode>& Node) override;
  void RemoveIntf() override;

  // Attaches a model root (made when there is none) to the settlement's
  // set; with Update the model rebuilds itself from the forms and the
  // collections are made.
  void Refresh(bool Update, const TIntf<IDataTransferSet>& Zestaw);
  void CreateCollections2() { CreateCollections(); }
  void DestroyCollections2() { DestroyCollections(); }
  // Hands the questionnaire's set back to a new settlement document made
  // from it, carrying the old document's modified baseline and undo list.
  void UpdateRozliczenie(std::unique_ptr<TRozliczenie>& Rozliczenie);
  // Closing the questionnaire: the set goes back to a new settlement
  // document, then FreeZeznawikRoot.
  void FreeZeznawik(std::unique_ptr<TRozliczenie>& Rozliczenie);
  // Called with every new settlement document's undo-save notification.
  std::function<void(TRozliczenie*)> OnUndoRedoSave;
  // Closes the questionnaire's side: the collections and the model root go,
  // the set is no longer edited by the questionnaire.
  void FreeZeznawikRoot();

  const TIntf<IZeznawikRoot>& ZeznawikIntf() const { return FZeznawikIntf; }

  // Every live mirror of the tree, in creation order.
  const std::vector<TZeznawikBaseClass*>& ObjectList() const { return FObjectList; }
  void RegisterObject(TZeznawikBaseClass* Mirror);
  void UnregisterObject(TZeznawikBaseClass* Mirror);

  // The top-level topic collections, in creation order (owned: a
  // collection made with the controller as owner joins the list).
  const std::vector<TZeznawikCollection*>& Collections() const { return ZeznawikCollections(); }

  // Closes the frames of every top-level collection other than the one
  // holding Mirror (all of them for nil).
  void ShowSubTree(TZeznawikBaseClass* Mirror);
  // Has no effect: the advance and contribution collections are never
  // rebuilt from scratch.
  void ReloadZaliczkiInternal() {}

  // Opens the first item of the collection with that identifier (any
  // letter case), adding one to an empty collection.
  bool CreateFrameByGUID(const QString& GUID) override;
  // The payers' forms are not added from here yet: answers false.
  bool CreateFormulByGUID(const QString& GUID) override;

  // Focus moves by Tag over the candidate controls, skipping result and
  // read-only fields; -1: from the focused control.
  void FocusNextControl(int Tag = -1);
  void FocusPrevControl();
  bool IsControlVisible(QWidget* Control) const;
  bool IsControlEnabled(QWidget* Control) const;
  bool IsResultFieldOrReadOnly(QWidget* Control) const;
  // The field whose bound control has focus.
  TZeznawikField* FocusedField() const;

  QString ImieNazwisko0005710(TKogoDane Kogo, int MaxLength);

  // The questionnaire control that last had focus (the bound controls set
  // it): its focus dropped (ending its edit), its sum editor or its note
  // opened. A control that fails there is forgotten.
  QPointer<QWidget> LastFocusedControl;
  void KillFocusControl();
  void OpenSumatorOnFocusedControl();
  void OpenNoteOnFocusedControl();
  // Bound controls do not refresh while it is set.
  bool LockZeznawikControlUpdate = false;
  // First-control focusing of new frames is suspended while it is set.
  bool LockSetFocusFirstControl = false;

  // The contributions item (the first of the contributions collection,
  // added when there is none) or the owner person's tax-paid-abroad item,
  // shown in a modal form for OwnerItem; returns when the form closes.
  void ShowSkladkiZUS(TZeznawikItem* OwnerItem, TSkladkiZUSFocusType FocusType);
  void ShowPodatekZaplaconyZagranica(TZeznawikItem* OwnerItem, const QString& Kraj, bool Liniowy);

  // The questionnaire tab closes: the model is told its bookmark changed.
  void CloseTab();
  // Switches the set's check of all errors, rebuilds the model over the set
  // and refreshes.
  void SetAllErrors(bool Value);
  // The user's font-size factor new frames are scaled by (1: normal).
  float UserFontSize = 1.0f;

  // A form page view is shown inside the questionnaire.
  bool FormulVisible = false;
  IZeznawikFormulTree* FormulTree = nullptr;
  TZeznawikAdderQuestions AdderQuestions;
  // The questions the model asks; every model root the controller binds
  // gets them (none: the model answers without asking).
  TIntf<IZeznawikDialogs> ZeznawikDialogs;

  // --- undo and redo over whole-settlement snapshots, pending edits ---
  // Appends a snapshot of the whole settlement (only with a model root,
  // while ZeznawikSaveUndoRedo is on and no save lock is raised), keeping
  // at most UndoRedoHistoryCount of them.
  void SaveUndoRedo();
  // One snapshot back (forward), with a new model root and new mirrors.
  void Undo(bool OpenFrame = true);
  void Redo();
  // One snapshot back, keeping the mirrors and their frames and rebinding
  // them to a new model root.
  void UndoInternal();
  bool CanUndo() const { return FRedoUndoIndex > 0; }
  bool CanRedo() const { return FRedoUndoIndex < FRedoUndoXMLList.size() - 1; }
  // Tells the main window to refresh its undo and redo entries.
  void UpdateUndoRedoMenu();
  const QStringList& RedoUndoXMLList() const { return FRedoUndoXMLList; }
  int RedoUndoIndex() const { return FRedoUndoIndex; }
  bool FirstUndo() const { return FFirstUndo; }
  // While set, Undo and UndoInternal do nothing.
  bool LockUndo = false;
  // Resolves the edits not yet accepted (asking the user); true: the caller
  // may go on.
  bool CheckDialog();
  // Accepts every modified item (Accept) or only stops marking them; one
  // snapshot for all accepted items. False when an item refused.
  bool AcceptAllModifiedItems(bool Accept);
  TZeznawikItemAcceptCancelDialogResult LastCheckErrorDialogResult = aiacdAccept;
  // Cancelling the edits during which the settlement kind was converted,
  // keeping the mirrors: back to the state shown before those edits (the
  // snapshot last taken or restored before the conversion question's), or,
  // when there was none, to the conversion question's own snapshot; one
  // snapshot back when no conversion snapshot was noted.
  void UndoConversion();
  // The edits of the conversion were accepted (or a new edit begins): no
  // conversion to go back from.
  void ForgetConversionSnapshot() { FConversionTarget = -1; }
  bool UpdateAfterAddPIT = false;
  // The pending-edits question; empty: the edits are accepted.
  std::function<TZeznawikItemAcceptCancelDialogResult()> ItemAcceptCancelDialog;
  // Where ZeznawikSaveUndoRedo and UndoRedoHistoryCount are read (the
  // core's form-view settings; none: defaults of its own).
  TFormulSettings* FormulSettings = nullptr;
  // The program's services of every settlement document the controller
  // makes (the snapshots, their restores, the document handed back); none:
  // the documents' defaults.
  std::shared_ptr<IDocumentServices> DocumentServices;
  IZeznawikMainFrame* MainFrame = nullptr;
  // The item frames alive, in the order they were bound to their items.
  const QList<TZeznawikBaseFrame*>& ZeznawikFrameList() const { return FZeznawikFrameList; }
  void RegisterFrame(TZeznawikBaseFrame* Frame);
  void UnregisterFrame(TZeznawikBaseFrame* Frame);

  // The tax-paid-abroad item of that person opened on the next loop turn.
  void OpenPodatekZaplaconyZaGranicaDeferred(TKogoDane Kogo);
  // UndoInternal on the next loop turn.
  void UndoTimer();
  // Stops the reload, undo and save timers (only while idle).
  void DisableTimers();
  void StopOpenPodatekZaplaconyZaGranicaTimer();
  // The deferred opening is pending, and for whom.
  bool OpenPodatekZaplaconyZaGranicaPending() const { return static_cast<bool>(FOpenPodatekTimer); }
  TKogoDane OpenPodatekZaplaconyZaGranicaKogo() const { return FOpenPodatekTimerKogo; }
  bool IsTimersEnabled() const { return FIsTimersEnabled; }

  // Where frames are made when no collection frame holds them.
  QWidget* OwnerComponent() const { return FOwnerComponent; }
  void SetOwnerComponent(QWidget* Value) { FOwnerComponent = Value; }
  IZeznawikHost* Host = nullptr;
  IZeznawikTree* ZeznawikTree = nullptr;
  IZeznawikMessagesPanel* MessagesPanel = nullptr;

  // Focus-order candidates of the main window and of the modal form.
  QList<QWidget*> MainControlList;
  QList<QWidget*> ModalControlList;
  QPointer<QWidget> ModalForm;
  bool FocusingControl = false;

  // Rebinding after a model rebuild adds a model item for every UI item
  // left without one, instead of freeing it.
  bool AssignIntfAddMode = false;
  // Opening an item's frame opens the frames of the items after it too.
  bool CreateAllFrames = false;
  // Undo snapshots are not taken while it is above 0.
  int SaveRedoUndoLockCounter = 0;
  // The questionnaire tree does not rebuild while it is set.
  bool TreeLockUpdate = false;
  bool RodzajRozliczeniaChanged = false;
  TDataTransfer_RodzajRozliczenia RodzajRozliczenia = rrUndefined;
  // Set by every UpdateControls call.
  bool Updated = false;
  // Number of refreshes that walked the tree.
  int UpdateCount = 0;

  // The questionnaire tree's entry of an item: select it, rewrite its text.
  std::function<void(TZeznawikItem*)> SelectTreeItem;
  std::function<void(TZeznawikItem*)> UpdateTreeItem;

  TZeznawikCollections Odliczenia;
  TZeznawikCollections PrzychodyPolska;
  TZeznawikCollections PrzychodyZagranica;
  TZeznawikCollections Zaliczki;
  TZeznawikCollections SkladkiZUS;
  TZeznawikCollections PodatkiZaplaconeZagranica;
  TZeznawikCollections DaneIdentyfikacyjne;
  TZeznawikCollections ZwolnieniaRyczalt;

  // The creation row's class name of a collection the controller made.
  QString RowClassOf(const TZeznawikCollection* Collection) const;

 protected:
  void AfterConstruction() override;

 private:
  TZeznawikCollections* SectionByName(const QString& Name);
  TZeznawikCollection* MakeRow(const QString& ClassName, const TIntf<IZezCollection>& Col, TKogoDane Kogo,
                               bool Domestic, TZeznawikCollections& Section);
  TZeznawikCollection* FindInSection(const TZeznawikCollections& Section, const QString& ClassName,
                                     TKogoDane Kogo) const;
  // The find-or-create of the advances, contributions, tax paid abroad and
  // the lump-sum exemption; run on every refresh.
  void EnsureRow41();
  void EnsureCollection(TZeznawikCollections& Section, const QString& ClassName,
                        const TIntf<IZezCollection>& Col, TKogoDane Kogo);
  QList<QWidget*> FocusCandidates() const;
  void MoveFocus(bool Forward, int Tag);

  std::function<TIntf<IZeznawikRoot>()> FMakeRoot;
  TIntf<IZeznawikRoot> FZeznawikIntf;
  std::vector<TZeznawikBaseClass*> FObjectList;
  std::map<const TZeznawikCollection*, QString> FRowClass;
  QPointer<QWidget> FOwnerComponent;
  bool FIsTimersEnabled = true;
  // Each timer is a context object of its own; dropping it stops the timer.
  std::unique_ptr<QObject> FUndoTimer;
  std::unique_ptr<QObject> FOpenPodatekTimer;
  TKogoDane FOpenPodatekTimerKogo = kdUndef;
  QList<TZeznawikBaseFrame*> FZeznawikFrameList;
  QStringList FRedoUndoXMLList;
  int FRedoUndoIndex = 0;
  bool FFirstUndo = false;
  // The snapshot equal to the state shown (-1: none); the one a cancelled
  // conversion goes back to (-1: none noted).
  int FShownSnapshot = -1;
  int FConversionTarget = -1;
  void RestoreSnapshot(int Index, bool HideFormul);
  void RebindToSnapshot(int Index);
  void TellKindToHost();
  TFormulSettings& Settings();
};

// The payers'-form adders: with ShowExisting an existing form of the
// person is shown; else (or when there is none) the form is added after the
// questions, an undo snapshot is taken and the tree shows it. False and
// nothing added when a question is refused or cancelled or the model
// refuses the form.
bool ZeznawikDodajPIT11(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting);
bool ZeznawikDodajPITR(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting);
bool ZeznawikDodajPIT40A11A(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting);
bool ZeznawikDodajPIT8C(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting);

}  // namespace uZeznawik
