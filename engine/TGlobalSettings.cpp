#include "engine/TGlobalSettings.h"

#include "engine/TWholeTreeFreeing.h"

#include "engine/EngineDateSettings.h"
#include "engine/TFormNode.h"
#include "platform/SameCharacters.h"

#include <QHash>

#include <functional>
#include <limits>

TGlobalSettings::TGlobalSettings(TFormNode* Parent)
    : FParent(Parent), FDateFormatSettings(EngineDateFormatSettings()) {}

TGlobalSettings::~TGlobalSettings() { TWholeTreeFreeing::Forget(this); }

long double TGlobalSettings::LimitPodatkowy(std::uint8_t, int) { return std::numeric_limits<long double>::max(); }

QString TGlobalSettings::LimitPodatkowyAsText(std::uint8_t, int) { return QStringLiteral("<BRAK KWOTY LIMITU>"); }

void TGlobalSettings::AddUpdatedObject(TFormNode* pObject) {
  if (!pObject || pObject->FInUpdatedSet) return;
  FUpdatedObjectSet.AddAbsent(pObject);
  pObject->FInUpdatedSet = true;
  ++FMarks;
}

void TGlobalSettings::RemoveUpdatedObject(TFormNode* pObject) {
  if (!pObject || !pObject->FInUpdatedSet) return;
  FUpdatedObjectSet.Remove(pObject);
  pObject->FInUpdatedSet = false;
}

namespace {

// The lines of a node the passes read beyond those TCalcLinks::PrefetchNode
// asks for: the last link sets, and the first lines of the node kind's own
// members (a field's value), which follow the node's members.
void PrefetchRest(const TFormNode* node) {
  if (!node) return;
  const char* p = reinterpret_cast<const char*>(node);
  __builtin_prefetch(p + 192);
  __builtin_prefetch(p + sizeof(TFormNode));
  __builtin_prefetch(p + sizeof(TFormNode) + 64);
  __builtin_prefetch(p + sizeof(TFormNode) + 128);
}

}  // namespace

void TGlobalSettings::PerformCalculations() {
  // Nothing queued: neither pass has anything to walk (the user interface
  // asks after every node it is handed).
  if (FUpdatedObjectSet.IsEmpty()) {
    FCalculation = true;
    return;
  }
  // The tree returns to the idle state (Calculation true) also when a node's
  // computation raises, so that the next edit is not taken for the check pass.
  struct Idle {
    ~Idle() { settings->FCalculation = true; }
    TGlobalSettings* settings;
  } idle{this};

  // Value pass: sweeps over the queue until a sweep finds nothing marked. A
  // sweep during which no node was marked or queued leaves nothing marked
  // behind it, so the sweep that would find nothing is spared.
  FCalculation = true;
  bool didSomething = false;
  std::uint64_t marksBefore = 0;
  do {
    didSomething = false;
    marksBefore = FMarks;
    std::uint32_t visited = 0;
    FUpdatedObjectSet.ForEachAhead([this, &didSomething, &visited](TFormNode* node) {
      PrefetchRest(FUpdatedObjectSet.Peek(++visited + TCalcLinks::kAhead));
      if (node->ToCalculate()) {
        node->Calculate(false);
        didSomething = true;
      }
    });
  } while (didSomething && FMarks != marksBefore);

  // Check pass: every queued node, first in first out, including those
  // queued meanwhile. A node marked for recomputation now stays marked and is
  // computed by its next read.
  FCalculation = false;
  while (TFormNode* node = FUpdatedObjectSet.First()) {
    TCalcLinks::PrefetchNode(FUpdatedObjectSet.Peek(TCalcLinks::kAhead));
    PrefetchRest(FUpdatedObjectSet.Peek(TCalcLinks::kAhead));
    while (node->ToCheckErrors()) node->Calculate(false);
    if (FUpdatedObjectSet.First() == node) {
      FUpdatedObjectSet.TakeFirst();
    } else {
      FUpdatedObjectSet.Remove(node);
    }
    node->FInUpdatedSet = false;
  }
  FCalculation = true;
}

void TGlobalSettings::RegisterCalculating(TFormNode* pObject) {
  FCalculationStack.push_back(pObject);
  if (pObject) ++pObject->FStackCount;
}

void TGlobalSettings::UnregisterCalculating(TFormNode*) {
  if (FCalculationStack.empty()) return;
  TFormNode* top = FCalculationStack.back();
  FCalculationStack.pop_back();
  if (top) --top->FStackCount;
}

bool TGlobalSettings::Calculating(const TFormNode* pObject) const { return pObject && pObject->FStackCount > 0; }

QString TGlobalSettings::CallStackAsString() const {
  QString text;
  for (const TFormNode* node : FCalculationStack) {
    text += QStringLiteral("\r\n") + node->ClassName() + QLatin1Char('(') + QString::number(node->ID()) +
            QLatin1Char(')');
  }
  return text;
}

void TGlobalSettings::SetCheckAllErrors(bool Value) {
  FCheckAllErrors = Value;
  if (FParent) FParent->SetBranchToCalculate();
}

void TGlobalSettings::SetCalcEnabled(bool Value) {
  if (Value == FCalcEnabled) return;
  FCalcEnabled = Value;
  if (FParent) FParent->InvalidateBranch();
}

void TGlobalSettings::SetSynchronizationEnabled(bool Value) {
  FSynchronizationEnabled = Value;
  if (Value) SetShortLockField(nullptr);
}

void TGlobalSettings::SetShortLockField(TFormNode* Value) {
  if (Value) FObiektyZKrotkimiBlokadami.Add(Value);
  if (!FAutoClearShortLock) return;
  auto release = [this](TFormNode* node) {
    node->FShortLock = false;
    node->NotifyProviderInvalidation(nullptr, true);
    node->FAddErrorValueNotEqual = false;
    FObiektyZKrotkimiBlokadami.Remove(node);
  };
  if (Value) {
    while (FObiektyZKrotkimiBlokadami.Count() > 1) {
      TFormNode* other =
          FObiektyZKrotkimiBlokadami.FindFirst([Value](TFormNode* node) { return node != Value; });
      if (!other) break;
      release(other);
    }
  } else {
    while (TFormNode* node = FObiektyZKrotkimiBlokadami.First()) release(node);
  }
}

namespace {

// pTypes contains pType. Type keys are mostly one key each, written by the
// same function (so sharing their characters): a text of the same length
// contains the key exactly when it is the key, which is decided without a
// search.
bool TypesContain(const QString& pTypes, const QString& pType) {
  if (pTypes.size() < pType.size()) return false;
  if (pTypes.size() == pType.size()) {
    return pTypes.constData() == pType.constData() || SameCharacters(pTypes, pType);
  }
  return pTypes.contains(pType);
}

}  // namespace

void TGlobalSettings::GetSychroObjects(const QString& pSychType, std::vector<TFormNode*>& vObjects) {
  FSychroRegistry.ForEach([&](TFormNode* node) {
    if (TypesContain(node->SynchroTypes(), pSychType)) vObjects.push_back(node);
  });
}

void TGlobalSettings::PerformChange(TFormNode* pObject) {
  // Nothing is pushed while a set is read, from its own tree or from a
  // settlement's data (every like field gets its own saved value), and the
  // registry is not walked: the forms being built write their initial
  // choices, and a walk per write would make reading quadratic in the forms.
  if (FLoading || FLoadingData || !pObject) return;
  const QString type = pObject->SynchroTypes();
  FSychroRegistry.ForEach([&](TFormNode* node) {
    if (node != pObject && node->Synchronization() && TypesContain(node->SynchroTypes(), type)) {
      node->PerformSynchro(pObject);
    }
  });
}

void TGlobalSettings::ClearLogs() {
  FCircularReferenceLog.clear();
  FWriteAfterReadLog.clear();
  FWriteAfterCheckLog.clear();
  FMultipleWriteLog.clear();
}

namespace {
QString LogEntry(const QString& text) { return text + QStringLiteral("\r\n") + QString(30, QLatin1Char('-')); }
}  // namespace

void TGlobalSettings::AddWriteAfterReadLog(const QString& entry) { FWriteAfterReadLog.prepend(LogEntry(entry)); }

void TGlobalSettings::AddWriteAfterCheckLog(const QString& entry) { FWriteAfterCheckLog.prepend(LogEntry(entry)); }

std::size_t TGlobalSettings::LookupHash(const void* pKind, const TFormNode* pRoot, const QString& pKey) {
  const std::size_t h = std::hash<const void*>()(pKind) * 31u + std::hash<const void*>()(pRoot);
  return static_cast<std::size_t>(qHash(pKey, h)) * 0x9E3779B97F4A7C15ull;
}

namespace {

// Equal texts; a key that shares the remembered key's characters (the same
// literal, a copy of the same string) is equal without a comparison.
bool SameKey(const QString& a, const QString& b) {
  return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

}  // namespace

const std::vector<TFormNode*>* TGlobalSettings::FindLookup(const void* pKind, const TFormNode* pRoot,
                                                           const QString& pKey) const {
  if (FLookupCount == 0 || !LookupCacheActive()) return nullptr;
  const std::size_t hash = LookupHash(pKind, pRoot, pKey);
  const std::size_t mask = FLookups.size() - 1;
  for (std::size_t p = (hash >> 7) & mask;; p = (p + 1) & mask) {
    const TLookupSlot& slot = FLookups[p];
    if (slot.Version != FStructureVersion) return nullptr;
    const TLookupEntry& e = *slot.Entry;
    if (e.Hash == hash && e.Kind == pKind && e.Root == pRoot && SameKey(e.Key, pKey)) return &e.Result;
  }
}

void TGlobalSettings::StoreLookup(const void* pKind, const TFormNode* pRoot, const QString& pKey,
                                  std::vector<TFormNode*> pResult) {
  if (!LookupCacheActive()) return;
  if ((FLookupCount + 1) * 2 > FLookups.size()) GrowLookups();
  const std::size_t hash = LookupHash(pKind, pRoot, pKey);
  const std::size_t mask = FLookups.size() - 1;
  for (std::size_t p = (hash >> 7) & mask;; p = (p + 1) & mask) {
    TLookupSlot& slot = FLookups[p];
    if (slot.Version != FStructureVersion) {
      // A free slot (or one of an older shape): the entry goes here.
      if (!slot.Entry) slot.Entry = std::make_unique<TLookupEntry>();
      TLookupEntry& e = *slot.Entry;
      e.Kind = pKind;
      e.Root = pRoot;
      e.Key = pKey;
      e.Hash = hash;
      e.Result = std::move(pResult);
      slot.Version = FStructureVersion;
      ++FLookupCount;
      return;
    }
    TLookupEntry& e = *slot.Entry;
    if (e.Hash == hash && e.Kind == pKind && e.Root == pRoot && SameKey(e.Key, pKey)) {
      e.Result = std::move(pResult);
      return;
    }
  }
}

void TGlobalSettings::GrowLookups() {
  std::vector<TLookupSlot> old = std::move(FLookups);
  FLookups = std::vector<TLookupSlot>(old.empty() ? 64 : old.size() * 2);
  const std::size_t mask = FLookups.size() - 1;
  for (TLookupSlot& slot : old) {
    if (slot.Version != FStructureVersion) continue;
    std::size_t p = (slot.Entry->Hash >> 7) & mask;
    while (FLookups[p].Version == FStructureVersion) p = (p + 1) & mask;
    FLookups[p] = std::move(slot);
  }
}

void TGlobalSettings::StoreContext(const TFormNode* pNode, const std::type_info& pClass, void* pFound) {
  if (!LookupCacheActive()) return;
  if ((FContextCount + 1) * 2 > FContexts.size()) GrowContexts();
  const std::size_t mask = FContexts.size() - 1;
  for (std::size_t p = ContextHash(pNode, &pClass) & mask;; p = (p + 1) & mask) {
    TContextSlot& slot = FContexts[p];
    if (slot.Version != FContextVersion) {
      slot = TContextSlot{FContextVersion, pNode, &pClass, pFound};
      ++FContextCount;
      return;
    }
    if (slot.Node == pNode && slot.Class == &pClass) return;  // the first answer stays
  }
}

void TGlobalSettings::GrowContexts() {
  std::vector<TContextSlot> old = std::move(FContexts);
  FContexts = std::vector<TContextSlot>(old.empty() ? 64 : old.size() * 2);
  const std::size_t mask = FContexts.size() - 1;
  for (const TContextSlot& slot : old) {
    if (slot.Version != FContextVersion) continue;
    std::size_t p = ContextHash(slot.Node, slot.Class) & mask;
    while (FContexts[p].Version == FContextVersion) p = (p + 1) & mask;
    FContexts[p] = slot;
  }
}
