#include "engine/TGlobalSettings.h"

#include "engine/EngineDateSettings.h"
#include "engine/TFormNode.h"

#include <QHash>

#include <functional>
#include <limits>

TGlobalSettings::TGlobalSettings(TFormNode* Parent)
    : FParent(Parent), FDateFormatSettings(EngineDateFormatSettings()) {}

TGlobalSettings::~TGlobalSettings() = default;

long double TGlobalSettings::LimitPodatkowy(std::uint8_t, int) { return std::numeric_limits<long double>::max(); }

QString TGlobalSettings::LimitPodatkowyAsText(std::uint8_t, int) { return QStringLiteral("<BRAK KWOTY LIMITU>"); }

void TGlobalSettings::AddUpdatedObject(TFormNode* pObject) {
  if (!pObject || pObject->FInUpdatedSet) return;
  FUpdatedObjectSet.AddAbsent(pObject);
  pObject->FInUpdatedSet = true;
}

void TGlobalSettings::RemoveUpdatedObject(TFormNode* pObject) {
  if (!pObject || !pObject->FInUpdatedSet) return;
  FUpdatedObjectSet.Remove(pObject);
  pObject->FInUpdatedSet = false;
}

void TGlobalSettings::PerformCalculations() {
  // The tree returns to the idle state (Calculation true) also when a node's
  // computation raises, so that the next edit is not taken for the check pass.
  struct Idle {
    ~Idle() { settings->FCalculation = true; }
    TGlobalSettings* settings;
  } idle{this};

  // Value pass: sweeps over the queue until a sweep finds nothing marked.
  FCalculation = true;
  bool didSomething = false;
  do {
    didSomething = false;
    FUpdatedObjectSet.ForEach([&didSomething](TFormNode* node) {
      if (node->ToCalculate()) {
        node->Calculate(false);
        didSomething = true;
      }
    });
  } while (didSomething);

  // Check pass: every queued node, first in first out, including those
  // queued meanwhile. A node marked for recomputation now stays marked and is
  // computed by its next read.
  FCalculation = false;
  while (TFormNode* node = FUpdatedObjectSet.First()) {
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

void TGlobalSettings::GetSychroObjects(const QString& pSychType, std::vector<TFormNode*>& vObjects) {
  FSychroRegistry.ForEach([&](TFormNode* node) {
    if (node->SynchroTypes().contains(pSychType)) vObjects.push_back(node);
  });
}

void TGlobalSettings::PerformChange(TFormNode* pObject) {
  if (FLoading || !pObject) return;
  const QString type = pObject->SynchroTypes();
  FSychroRegistry.ForEach([&](TFormNode* node) {
    if (node != pObject && node->Synchronization() && node->SynchroTypes().contains(type)) {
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

std::size_t TGlobalSettings::TLookupKeyHash::operator()(const TLookupKey& k) const noexcept {
  const std::size_t h = std::hash<const void*>()(k.Kind) * 31u + std::hash<const void*>()(k.Root);
  return qHash(k.Key, h);
}

const std::vector<TFormNode*>* TGlobalSettings::FindLookup(const void* pKind, const TFormNode* pRoot,
                                                           const QString& pKey) const {
  if (!LookupCacheActive() || FLookups.empty()) return nullptr;
  const auto it = FLookups.find(TLookupKey{pKind, pRoot, pKey});
  return it == FLookups.end() ? nullptr : &it->second;
}

void TGlobalSettings::StoreLookup(const void* pKind, const TFormNode* pRoot, const QString& pKey,
                                  std::vector<TFormNode*> pResult) {
  if (!LookupCacheActive()) return;
  FLookups.insert_or_assign(TLookupKey{pKind, pRoot, pKey}, std::move(pResult));
}

std::size_t TGlobalSettings::TContextKeyHash::operator()(const TContextKey& k) const noexcept {
  // By the addresses: a class with two type objects (one per loaded
  // library) is only remembered twice.
  const auto node = reinterpret_cast<std::uintptr_t>(k.Node);
  const auto cls = reinterpret_cast<std::uintptr_t>(k.Class);
  return static_cast<std::size_t>(((node >> 4) ^ (cls << 16) ^ (cls >> 4)) * 0x9E3779B97F4A7C15ull);
}

bool TGlobalSettings::FindContext(const TFormNode* pNode, const std::type_info& pClass, void*& pFound) const {
  if (FContexts.empty() || !LookupCacheActive()) return false;
  const auto it = FContexts.find(TContextKey{pNode, &pClass});
  if (it == FContexts.end()) return false;
  pFound = it->second;
  return true;
}

void TGlobalSettings::StoreContext(const TFormNode* pNode, const std::type_info& pClass, void* pFound) {
  if (!LookupCacheActive()) return;
  FContexts.emplace(TContextKey{pNode, &pClass}, pFound);
}
