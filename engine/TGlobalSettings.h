#pragma once

#include "engine/TCalcLinks.h"
#include "engine/TCustomObjectList.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class TFormNode;

// The driver of one node tree, owned by its root: identifiers, the
// calculation stack, the update queue of the whole tree, the short-lock list,
// the synchronisation registry, the tree-wide flags and the ordering logs.
// Everything the passes keep lives here, so two trees share nothing and a
// second tree may be computed on another thread.
class TGlobalSettings {
 public:
  explicit TGlobalSettings(TFormNode* Parent);
  TGlobalSettings(const TGlobalSettings&) = delete;
  TGlobalSettings& operator=(const TGlobalSettings&) = delete;
  virtual ~TGlobalSettings();

  // --- virtual operations -------------------------------------------------
  // Tax limit pLimit (the one-byte limit identifier) for year pRok; the base
  // has no table and answers the largest extended value (no limit).
  virtual long double LimitPodatkowy(std::uint8_t pLimit, int pRok);
  virtual QString LimitPodatkowyAsText(std::uint8_t pLimit, int pRok);
  // The tree-wide update queue: appends unless present / takes out.
  virtual void AddUpdatedObject(TFormNode* pObject);
  virtual void RemoveUpdatedObject(TFormNode* pObject);
  // The value pass until nothing is pending, then the check pass over the
  // queued nodes; Calculation is true again afterwards (also after a fault).
  virtual void PerformCalculations();

  TFormNode* Parent() const { return FParent; }
  int GenerateId() { return ++FObjID; }

  // --- calculation stack --------------------------------------------------
  void RegisterCalculating(TFormNode* pObject);
  // Pops the top entry, whatever node it is.
  void UnregisterCalculating(TFormNode* pObject);
  // Whether the node stands anywhere on the stack.
  bool Calculating(const TFormNode* pObject) const;
  TFormNode* TopCalculating() const { return FCalculationStack.empty() ? nullptr : FCalculationStack.back(); }
  int CalculationStackDepth() const { return static_cast<int>(FCalculationStack.size()); }
  QString CallStackAsString() const;

  // --- tree-wide flags ----------------------------------------------------
  // Asking which pass runs is noted: a computation that never asks (and
  // attaches no message) does in the check pass only what it did in the
  // value pass, so the check pass may leave it out (see
  // TFormNode::CalculateStep).
  bool Calculation() const {
    FPassAsked = true;
    return FCalculation;
  }
  // The same without the note: for the setters and the passes themselves,
  // whose check-pass behaviour (ignoring writes) needs no rerun.
  bool CalculationQuiet() const { return FCalculation; }
  bool CheckAllErrors() const { return FCheckAllErrors; }
  // Always marks every node of the tree for recomputation.
  void SetCheckAllErrors(bool Value);
  bool AutoClearShortLock() const { return FAutoClearShortLock; }
  void SetAutoClearShortLock(bool Value) { FAutoClearShortLock = Value; }
  bool CalcEnabled() const { return FCalcEnabled; }
  // Invalidates the whole tree when the value changes.
  void SetCalcEnabled(bool Value);
  bool Loading() const { return FLoading; }
  void SetLoading(bool Value) { FLoading = Value; }
  bool LoadingData() const { return FLoadingData; }
  void SetLoadingData(bool Value) { FLoadingData = Value; }
  bool Synchronized() const { return FSynchronized; }
  void SetSynchronized(bool Value) { FSynchronized = Value; }
  bool SynchronizationEnabled() const { return FSynchronizationEnabled; }
  // Switching it on releases every short lock.
  void SetSynchronizationEnabled(bool Value);
  bool ZeznawikControl() const { return FZeznawikControl; }
  void SetZeznawikControl(bool Value) { FZeznawikControl = Value; }
  bool ZeznawikAktywny() const { return FZeznawikAktywny; }
  void SetZeznawikAktywny(bool Value) { FZeznawikAktywny = Value; }
  bool LockUpdateLastMofifiedBy() const { return FLockUpdateLastMofifiedBy; }
  void SetLockUpdateLastMofifiedBy(bool Value) { FLockUpdateLastMofifiedBy = Value; }
  // The tree's date settings (date fields show and read dates with them): a
  // copy of the engine's record (EngineDateSettings.h) when the tree is made.
  const TFormatSettings& DateFormatSettings() const { return FDateFormatSettings; }
  void SetDateFormatSettings(const TFormatSettings& Value) { FDateFormatSettings = Value; }

  // --- update queue -------------------------------------------------------
  const TCalcLinks& UpdatedObjectSet() const { return FUpdatedObjectSet; }

  // --- full recalculation ---------------------------------------------------
  // Marking a whole idle tree from its root follows the links from every
  // node; the order it queues the nodes in depends only on the shape of the
  // tree and on the links. That order is kept after a walk, and the next
  // marking of the whole tree with the same shape and links sets the marks
  // and fills the queues in one sweep instead. Any link added or cut, and
  // any change of the shape, makes the kept order stale.
  void LinksChanged() { ++FLinkVersion; }
  std::uint64_t LinkVersion() const { return FLinkVersion; }
  // Off: every whole-tree marking walks the links (the kept order is not
  // used) and the check pass runs every computation again; on by default.
  bool FullSweepEnabled() const { return FFullSweepEnabled; }
  void SetFullSweepEnabled(bool Value) { FFullSweepEnabled = Value; }
  // How many whole-tree markings were done in one sweep.
  std::uint64_t FullSweeps() const { return FFullSweeps; }
  // How many check-pass computations were left out because the value pass
  // had just run them (see TFormNode::CalculateStep).
  std::uint64_t CheckStepsSpared() const { return FCheckStepsSpared; }

  // --- short locks ----------------------------------------------------------
  // The first node of the short-lock list, or nullptr.
  TFormNode* ShortLockField() const { return FObiektyZKrotkimiBlokadami.First(); }
  // Registers Value (unless present); then, with automatic release on,
  // releases every other node (Value given) or every node (nullptr).
  void SetShortLockField(TFormNode* Value);
  bool HasShortLockField(const TFormNode* pValue) const { return FObiektyZKrotkimiBlokadami.Contains(pValue); }
  // Takes the node out of the list without clearing its lock.
  void RemoveShortLockField(TFormNode* pValue) { FObiektyZKrotkimiBlokadami.Remove(pValue); }
  int ShortLockFieldCount() const { return FObiektyZKrotkimiBlokadami.Count(); }
  // The node whose outside edit is being registered right now.
  TFormNode* SynchroShortLockField() const { return FSynchroShortLockField; }
  void SetSynchroShortLockField(TFormNode* Value) { FSynchroShortLockField = Value; }

  // --- synchronisation registry -------------------------------------------
  void RegisterSynchro(TFormNode* pObject) { FSychroRegistry.Add(pObject); }
  void UngegisterSynchro(TFormNode* pObject) { FSychroRegistry.Remove(pObject); }
  // Appends every registered node whose SynchroTypes contains pSychType.
  void GetSychroObjects(const QString& pSychType, std::vector<TFormNode*>& vObjects);
  // Pushes pObject's value to its registered twins (not while Loading).
  void PerformChange(TFormNode* pObject);
  const TCalcLinks& SychroRegistry() const { return FSychroRegistry; }

  // --- logs (newest first; nothing writes the circular-reference and
  // multiple-write logs) ------------------------------------------------------
  const QStringList& CircularReferenceLog() const { return FCircularReferenceLog; }
  const QStringList& WriteAfterReadLog() const { return FWriteAfterReadLog; }
  const QStringList& WriteAfterCheckLog() const { return FWriteAfterCheckLog; }
  const QStringList& MultipleWriteLog() const { return FMultipleWriteLog; }
  void ClearLogs();
  void AddWriteAfterReadLog(const QString& entry);
  void AddWriteAfterCheckLog(const QString& entry);

  // --- remembered look-ups ------------------------------------------------
  // Searches that depend only on the shape of the tree (which children a
  // node has, their member names and kinds) are remembered: the
  // computations ask the same searches in every pass. Every change of the
  // shape forgets them all: a child added or taken out, children freed, a
  // node finishing its construction or starting its destruction, a member
  // name set. Nothing is remembered while children are being freed.
  void StructureChanged() {
    ChildrenChanged();
    ++FContextVersion;
    FContextCount = 0;
  }
  // A change of the shape that leaves every node's ancestors, kind and
  // registering flag as they were (a child appended, a member name set, a
  // node finishing its construction): the member and class-name searches are
  // forgotten, the context answers stay (a walk that passed a node still
  // under construction was not remembered).
  void ChildrenChanged() {
    ++FStructureVersion;
    FLookupCount = 0;
  }
  std::uint64_t StructureVersion() const { return FStructureVersion; }
  bool LookupCacheActive() const { return FFreeingDepth == 0; }
  // The remembered result of the search pKind (any address that names the
  // search) from pRoot for pKey; nullptr when it is not remembered.
  const std::vector<TFormNode*>* FindLookup(const void* pKind, const TFormNode* pRoot, const QString& pKey) const;
  // Remembers a result (nothing while children are being freed).
  void StoreLookup(const void* pKind, const TFormNode* pRoot, const QString& pKey, std::vector<TFormNode*> pResult);
  // pNode itself or its nearest ancestor of a class (by the class's type),
  // as the class's own pointer; false when it is not remembered.
  bool FindContext(const TFormNode* pNode, const std::type_info& pClass, void*& pFound) const {
    if (FContextCount == 0 || FFreeingDepth != 0) return false;
    const std::size_t mask = FContexts.size() - 1;
    for (std::size_t p = ContextHash(pNode, &pClass) & mask;; p = (p + 1) & mask) {
      const TContextSlot& slot = FContexts[p];
      if (slot.Version != FContextVersion) return false;
      if (slot.Node == pNode && slot.Class == &pClass) {
        pFound = slot.Found;
        return true;
      }
    }
  }
  void StoreContext(const TFormNode* pNode, const std::type_info& pClass, void* pFound);

 private:
  friend class TFormNode;

  // Both tables are flat, open-addressed and stamped with the version they
  // were filled in (the context table with its own): a change of shape forgets every entry at once (an
  // entry of an older version reads as a free slot), so the many changes
  // while a tree is built cost nothing, and a look-up is one hash and a short
  // probe. The table holds at most half its slots in the current version.
  struct TLookupEntry {
    const void* Kind = nullptr;
    const TFormNode* Root = nullptr;
    QString Key;
    std::size_t Hash = 0;
    std::vector<TFormNode*> Result;
  };
  struct TLookupSlot {
    std::uint64_t Version = kNoVersion;
    // Kept apart so that a slot is replaced without moving a result a caller
    // may still be reading.
    std::unique_ptr<TLookupEntry> Entry;
  };
  struct TContextSlot {
    std::uint64_t Version = kNoVersion;
    const TFormNode* Node = nullptr;
    const std::type_info* Class = nullptr;
    void* Found = nullptr;
  };
  static constexpr std::uint64_t kNoVersion = ~std::uint64_t(0);
  static std::size_t LookupHash(const void* pKind, const TFormNode* pRoot, const QString& pKey);
  static std::size_t ContextHash(const TFormNode* pNode, const std::type_info* pClass) {
    // By the addresses: a class with two type objects (one per loaded
    // library) is only remembered twice.
    const auto node = reinterpret_cast<std::uintptr_t>(pNode);
    const auto cls = reinterpret_cast<std::uintptr_t>(pClass);
    const std::uint64_t h = ((node >> 4) ^ (cls << 16) ^ (cls >> 4)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32);
  }
  void GrowLookups();
  void GrowContexts();
  std::vector<TLookupSlot> FLookups;
  std::size_t FLookupCount = 0;
  std::vector<TContextSlot> FContexts;
  std::size_t FContextCount = 0;
  std::uint64_t FStructureVersion = 0;
  // The version the context answers are stamped with (changed by
  // StructureChanged only).
  std::uint64_t FContextVersion = 0;
  // Counts the nodes marked for recomputation and the nodes queued (the
  // value pass's sweeps end once a sweep changed neither).
  std::uint64_t FMarks = 0;
  // Invalidating a branch again changes nothing while no node of the tree
  // has lost a mark (ToCalculate or ToCheckErrors cleared) and every node
  // added has been invalidated by its own construction: FMarkClears counts
  // the former, FUninvalidatedNodes the nodes added and not yet through
  // their AfterConstruction. FInvalidatedBranch is the node under
  // construction whose whole branch was invalidated last, with both counts
  // as they stood then.
  std::uint64_t FMarkClears = 0;
  std::int64_t FUninvalidatedNodes = 0;
  struct TInvalidatedBranch {
    const TFormNode* Node = nullptr;
    std::uint64_t MarkClears = 0;
    std::int64_t Uninvalidated = 0;
  } FInvalidatedBranch;

  // The kept order of a whole-tree marking, for the shape and links it was
  // made with: the tree-wide queue as the walk left it, where each of its
  // nodes stood queued before and after the walk, and the queue of every
  // changes-registering node after it (with how many it held before).
  struct TSweepRecord {
    std::uint64_t Structure = 0;
    std::uint64_t Links = 0;
    std::vector<TFormNode*> Order;
    std::vector<TFormNode*> QueuedByBefore;
    std::vector<TFormNode*> QueuedByAfter;
    std::vector<std::uint8_t> ManyBefore;
    std::vector<std::uint8_t> ManyAfter;
    std::vector<TFormNode*> Owners;
    std::vector<std::uint32_t> OwnerBefore;
    // Owners[i]'s queue is Entries[OwnerEnd[i - 1] .. OwnerEnd[i]).
    std::vector<std::uint32_t> OwnerEnd;
    std::vector<TFormNode*> Entries;
  };
  std::unique_ptr<TSweepRecord> FSweep;
  std::uint64_t FLinkVersion = 0;
  std::uint64_t FFullSweeps = 0;
  std::uint64_t FCheckStepsSpared = 0;
  // Set by Calculation() and by a message attached in the value pass; the
  // passes read it around a computation.
  mutable bool FPassAsked = false;
  bool FFullSweepEnabled = true;
  // The marking runs as one sweep: SetToCalculate sets the node's own marks
  // only (the queues are filled by the sweep).
  bool FSweeping = false;

  TFormNode* FParent;
  int FObjID = 0;
  int FFreeingDepth = 0;
  // The switches kept together, without padding between them: a larger
  // settings object made the allocator hand a freed 10,000-node tree's
  // memory back to the system and fault it in again for the next tree.
  bool FCheckAllErrors = false;
  bool FAutoClearShortLock = true;
  bool FSynchronized = true;
  bool FSynchronizationEnabled = true;
  bool FCalculation = true;
  bool FLoading = false;
  bool FLoadingData = false;
  bool FCalcEnabled = true;
  bool FZeznawikControl = false;
  bool FZeznawikAktywny = false;
  bool FLockUpdateLastMofifiedBy = false;
  std::vector<TFormNode*> FCalculationStack;
  QStringList FCircularReferenceLog;
  QStringList FWriteAfterReadLog;
  QStringList FWriteAfterCheckLog;
  QStringList FMultipleWriteLog;
  TCalcLinks FSychroRegistry;
  TCalcLinks FUpdatedObjectSet;
  TCalcLinks FObiektyZKrotkimiBlokadami;
  TFormNode* FSynchroShortLockField = nullptr;
  TFormatSettings FDateFormatSettings;
  // The visit list of the outermost AsText call under way.
  std::unique_ptr<TCustomObjectList> FAsTextVisits;
};
