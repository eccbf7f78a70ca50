// The controller's undo and redo over whole-settlement snapshots, and the
// resolution of edits not yet accepted.

#include "questionnaire/ui/uZeznawik.h"

#include "questionnaire/ui/uZeznawikFrames.h"

#include "formview/uFormulSettings.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace uZeznawik {

namespace {

// The wait cursor for the scope (only with a graphical application).
class TWaitCursor {
 public:
  // Qt stacks override cursors, so nested scopes, as when Undo calls SaveUndoRedo, stay balanced
  // as long as each one restores only what it set. FOn records whether this scope set one; without
  // a QGuiApplication it stays false.
  TWaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      FOn = true;
    }
  }
  ~TWaitCursor() {
    if (FOn) QGuiApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool FOn = false;
};

// Raises the snapshot save lock for the scope.
class TSaveLock {
 public:
  explicit TSaveLock(int& Counter) : FCounter(Counter) { ++FCounter; }
  ~TSaveLock() { --FCounter; }
  TSaveLock(const TSaveLock&) = delete;
  TSaveLock& operator=(const TSaveLock&) = delete;

 private:
  int& FCounter;
};

}  // namespace

// Without program settings, one static default object serves every call. A value changed through
// the returned reference is therefore seen by later calls, which AcceptAllModifiedItems relies on
// when it turns snapshots off for SaveUndoRedo.
TFormulSettings& TZeznawik::Settings() {
  if (FormulSettings) return *FormulSettings;
  static TFormulSettings defaults;
  return defaults;
}

void TZeznawik::RegisterFrame(TZeznawikBaseFrame* Frame) {
  // A null frame is ignored, and so is one already listed, so a frame is visited once per pass
  // over the list.
  if (Frame && !FZeznawikFrameList.contains(Frame)) FZeznawikFrameList.append(Frame);
}

void TZeznawik::UnregisterFrame(TZeznawikBaseFrame* Frame) { FZeznawikFrameList.removeAll(Frame); }

void TZeznawik::UpdateUndoRedoMenu() {
  if (Host) Host->UpdateUndoRedoActions();
}

void TZeznawik::SaveUndoRedo() {
  TWaitCursor wait;
  // The lock counter is above zero while a snapshot is being restored; a save triggered from there
  // would record the restore itself as a new step.
  if (!FZeznawikIntf || !Settings().ZeznawikSaveUndoRedo || SaveRedoUndoLockCounter != 0) return;
  TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw();
  if (!set) return;
  // Arms the next Undo to store the current state before it steps back.
  FFirstUndo = true;
  QString xml;
  {
    // Taking a snapshot changes nothing in the settlement: the temporary
    // document's default organisation is given back.
    const QString krs = set->GetOPP_DefaultKRS();
    const QString name = set->GetOPP_DefaultName();
    // Declared before doc, so its destructor runs after doc is gone, and also when building the
    // document or its XML throws. The references stay valid because krs and name are copies
    // declared earlier still.
    struct TGiveBack {
      const TIntf<IDataTransferSet>& Set;
      const QString &Krs, &Name;
      ~TGiveBack() {
        Set->SetOPP_DefaultKRS(Krs);
        Set->SetOPP_DefaultName(Name);
      }
    } giveBack{set, krs, name};
    std::unique_ptr<TRozliczenie> doc = TRozliczenie::Recreate(set, DocumentServices);
    xml = doc->GetXML();
  }
  // Appended wherever the index stands: the entries after it stay.
  FRedoUndoXMLList.append(xml);
  const int appended = static_cast<int>(FRedoUndoXMLList.size()) - 1;
  // The first snapshot of a conversion notes where its cancel goes back to:
  // the state shown before the edit, else the conversion's own snapshot.
  if (!RodzajRozliczeniaChanged) FConversionTarget = -1;
  else if (FConversionTarget < 0) FConversionTarget = FShownSnapshot >= 0 ? FShownSnapshot : appended;
  FShownSnapshot = appended;
  // A configured limit of zero or less still keeps one snapshot. Each removal at the front shifts
  // the stored positions by one: with a limit of 3, a fourth snapshot first stands at 3 and ends
  // at 2. A conversion target already at 0 stays there and then means the oldest entry left, while
  // -1 keeps meaning none.
  const int limit = std::max(1, Settings().UndoRedoHistoryCount());
  while (FRedoUndoXMLList.size() > limit) {
    FRedoUndoXMLList.removeFirst();
    --FShownSnapshot;
    if (FConversionTarget >= 0) FConversionTarget = std::max(0, FConversionTarget - 1);
  }
  FRedoUndoIndex = static_cast<int>(FRedoUndoXMLList.size()) - 1;
  UpdateUndoRedoMenu();
}

// Undo and Redo: a new model root over the snapshot's set and new mirrors.
void TZeznawik::RestoreSnapshot(int Index, bool HideFormul) {
  {
    TZeznawikLockScope lock(this);
    // The document is rebuilt before anything is torn down, so an exception here leaves the
    // current model in place. Index must lie within the list; Undo and Redo check that first.
    std::unique_ptr<TRozliczenie> doc = TRozliczenie::Recreate(FRedoUndoXMLList.at(Index), false, nullptr, DocumentServices);
    if (HideFormul && ZeznawikTree) ZeznawikTree->HideFormularz(false);
    // The mirrors and the node are let go before the root they came from, and the root gives up
    // its dialogs and set before its own reference is dropped.
    DestroyCollections();
    ReleaseNode();
    if (FZeznawikIntf) {
      FZeznawikIntf->SetZeznawikDialogs(nullptr);
      FZeznawikIntf->SetZestaw(nullptr);
    }
    FZeznawikIntf.reset();
    FConversionTarget = -1;
    FShownSnapshot = Index;
    if (FMakeRoot) FZeznawikIntf = FMakeRoot();
    if (FZeznawikIntf) {
      if (ZeznawikDialogs) FZeznawikIntf->SetZeznawikDialogs(ZeznawikDialogs);
      const TIntf<IDataTransferSet> set = doc->DataTransferSet();
      FZeznawikIntf->SetZestaw(set);
      if (set) set->SetZeznawikAktywny(true);
    }
    // The set outlives the temporary document through the references held here and by the new
    // root.
    doc.reset();
    if (FZeznawikIntf) {
      FZeznawikIntf->Update();
      SetZezNode(TIntf<IZezNode>(FZeznawikIntf));
      CreateCollections();
    }
  }
  // Runs after the scope above has ended, so the controls are refreshed with the lock released.
  UpdateControls();
}

// A restored snapshot can hold another settlement kind than the one shown before, so the host's
// tabs and check box are set again from the set.
void TZeznawik::TellKindToHost() {
  if (!Host || !FZeznawikIntf) return;
  if (TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw()) {
    Host->UpdateTabItems(set->GetRodzajRozliczenia());
    Host->SetCheckBoxRodzajRozliczenia(set->GetRodzajRozliczenia());
  }
}

void TZeznawik::Undo(bool OpenFrame) {
  (void)OpenFrame;
  if (LockUndo) return;
  TWaitCursor wait;
  // With snapshots 0 and 1, the index at 1 and room in the history, the save appends number 2 and
  // moves the index there. The two decrements then lead to 0, the state before the current one.
  // Later undos in a row skip this block and step back by one.
  if (FFirstUndo) {
    // The current state once more, so that Redo can come back to it.
    SaveUndoRedo();
    FFirstUndo = false;
    --FRedoUndoIndex;
  }
  --FRedoUndoIndex;
  // Raised only now, because the save above would otherwise return without storing anything.
  TSaveLock lock(SaveRedoUndoLockCounter);
  if (FRedoUndoIndex >= 0 && FRedoUndoIndex < FRedoUndoXMLList.size()) RestoreSnapshot(FRedoUndoIndex, true);
  UpdateUndoRedoMenu();
  TellKindToHost();
}

void TZeznawik::Redo() {
  TWaitCursor wait;
  TSaveLock lock(SaveRedoUndoLockCounter);
  ++FRedoUndoIndex;
  if (FRedoUndoIndex >= 0 && FRedoUndoIndex < FRedoUndoXMLList.size()) RestoreSnapshot(FRedoUndoIndex, false);
  ++FRedoUndoIndex;
  UpdateUndoRedoMenu();
  TellKindToHost();
}

// Unlike RestoreSnapshot, this keeps the mirror collections: RemoveIntf detaches them from the old
// nodes and AssignIntf ties them to the new root. Index must be valid, which both callers check.
void TZeznawik::RebindToSnapshot(int Index) {
  FShownSnapshot = Index;
  {
    TZeznawikLockScope lock(this);
    std::unique_ptr<TRozliczenie> doc = TRozliczenie::Recreate(FRedoUndoXMLList.at(Index), false, nullptr, DocumentServices);
    if (ZeznawikTree) ZeznawikTree->HideFormularz(false);
    // Every mirror lets go of its node (the fields go); the model root
    // releases its set.
    RemoveIntf();
    TIntf<IZeznawikRoot> root = FMakeRoot ? FMakeRoot() : nullptr;
    // The set is edited by the questionnaire, as after every other opening.
    const TIntf<IDataTransferSet> set = doc->DataTransferSet();
    if (root) {
      root->SetZestaw(set);
      if (set) set->SetZeznawikAktywny(true);
    }
    doc.reset();
    if (root) {
      root->Update();
      // The add mode holds only while the new nodes are assigned; the previous value returns at
      // the end of the scope.
      const QScopedValueRollback<bool> addMode(AssignIntfAddMode, true);
      AssignIntf(TIntf<IZezNode>(root));
    }
  }
  UpdateControls();
}

// Steps back one snapshot without first storing the current state, so the abandoned edit gets no
// entry of its own. An index outside the list restores nothing.
void TZeznawik::UndoInternal() {
  if (LockUndo) return;
  TWaitCursor wait;
  --FRedoUndoIndex;
  if (FRedoUndoIndex >= 0 && FRedoUndoIndex < FRedoUndoXMLList.size()) {
    TSaveLock lock(SaveRedoUndoLockCounter);
    RebindToSnapshot(FRedoUndoIndex);
  }
  UpdateUndoRedoMenu();
  TellKindToHost();
}

void TZeznawik::UndoConversion() {
  // If snapshot 2 was shown when the conversion stored number 3, the target is 2 and stays 2
  // through further snapshots, so cancelling returns there in one step. The target is cleared
  // before use; without a valid one, the cancel falls back to a single step back.
  const int at = FConversionTarget;
  FConversionTarget = -1;
  if (at < 0 || at >= FRedoUndoXMLList.size()) {
    UndoInternal();
    return;
  }
  if (LockUndo) return;
  TWaitCursor wait;
  // The list stays, the index on the snapshot restored.
  FRedoUndoIndex = at;
  {
    TSaveLock lock(SaveRedoUndoLockCounter);
    RebindToSnapshot(at);
  }
  UpdateUndoRedoMenu();
  TellKindToHost();
}

bool TZeznawik::AcceptAllModifiedItems(bool Accept) {
  TFormulSettings& settings = Settings();
  const bool oldSave = settings.ZeznawikSaveUndoRedo;
  bool accepted = false;
  bool failed = false;
  {
    // Accepting an item may itself ask for a snapshot. With the setting off those requests do
    // nothing, and the enclosing block ends before the joint snapshot below, which needs the old
    // value back.
    const QScopedValueRollback<bool> noSnapshots(settings.ZeznawikSaveUndoRedo, false);
    // Accepting can unregister frames, so the loops walk a copy and check each pointer against the
    // live list before using it.
    const QList<TZeznawikBaseFrame*> frames = FZeznawikFrameList;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
      if (!FZeznawikFrameList.contains(*it)) continue;
      if (auto* item = dynamic_cast<IZeznawikNewItem*>((*it)->ZeznawikItem())) item->ClearIsNew();
    }
    for (TZeznawikBaseFrame* frame : frames) {
      if (!FZeznawikFrameList.contains(frame)) continue;
      TZeznawikItem* item = frame->ZeznawikItem();
      if (!item || !item->IsModified() || !item->ZeznawikFrame()) continue;
      TZeznawikBaseFrame* own = item->ZeznawikFrame();
      own->SetLoopAcceptedAnimation(Accept);
      if (Accept) {
        own->Accept();
        accepted = true;
      }
      // The frame is asked for again because Accept may have detached it from the item. With
      // Accept false nothing is accepted, and the result only tells whether a modified item is
      // still unaccepted.
      if (item->ZeznawikFrame() && !item->ZeznawikFrame()->Accepted()) failed = true;
    }
  }
  if (accepted) ForgetConversionSnapshot();
  // One snapshot for every item accepted together, only while snapshots
  // were on before.
  if (Accept && !failed && accepted && oldSave) SaveUndoRedo();
  return !failed;
}

// Returns true when the caller may go on. The answer starts as accept, so nothing is asked when
// nothing is pending, while the host is saving, or when no dialog is installed.
bool TZeznawik::CheckDialog() {
  TZeznawikBaseFrame* pendingFrame = nullptr;
  for (TZeznawikBaseFrame* frame : FZeznawikFrameList) {
    TZeznawikItem* item = frame->ZeznawikItem();
    if ((item && item->IsModified()) || frame->AcceptCancelContentVisible()) {
      pendingFrame = frame;
      break;
    }
  }
  const bool mainBar = MainFrame && MainFrame->AcceptCancelContentVisible();
  const bool pending = pendingFrame || mainBar;
  TZeznawikItemAcceptCancelDialogResult answer = aiacdAccept;
  if (pending && !(Host && Host->SavingRozliczenie()) && ItemAcceptCancelDialog) answer = ItemAcceptCancelDialog();
  LastCheckErrorDialogResult = answer;
  if (answer == aiacdBack) return false;
  // With the main bar open, the tree alone decides whether the form can be hidden, and the item
  // pass below is not reached.
  if (mainBar && answer == aiacdAccept) return !ZeznawikTree || ZeznawikTree->CanHideFormularz();
  bool refused = false;
  if (answer == aiacdAccept) {
    refused = !AcceptAllModifiedItems(true);
  } else if (RodzajRozliczeniaChanged) {
    UndoConversion();
    RodzajRozliczeniaChanged = false;
  } else {
    UpdateAfterAddPIT = false;
    TZeznawikLockScope lock(this);
    if (pendingFrame) pendingFrame->Cancel();
    // Cancelling can change the frame list, hence the copy and the membership check; items still
    // modified reload their text from the model.
    for (TZeznawikBaseFrame* frame : QList<TZeznawikBaseFrame*>(FZeznawikFrameList)) {
      if (!FZeznawikFrameList.contains(frame)) continue;
      if (TZeznawikItem* item = frame->ZeznawikItem(); item && item->IsModified()) item->LoadAsText();
    }
    if (MainFrame && MainFrame->IsFormulVisible() && ZeznawikTree) ZeznawikTree->RevertFormulXML();
  }
  if (refused) {
    TMessageBoxForm::Show(MessageBoxMainWindow(), Host ? Host->ApplicationName() : QStringLiteral("Zeznawik PIT 2017"),
                          QStringLiteral("Nie jest możliwe zaakceptowanie modułu - uzupełnij brakujące dane."),
                          Host ? Host->WarningImage() : QImage(), {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
    // Accepts nothing; it passes false to SetLoopAcceptedAnimation on frames whose items are still
    // modified.
    AcceptAllModifiedItems(false);
    return false;
  }
  return true;
}

}  // namespace uZeznawik
