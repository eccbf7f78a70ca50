#include "engine/TFormNode.h"

#include "engine/EConversionError.h"
#include "engine/NodeKind.h"
#include "engine/TCustomObjectList.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TErrDataRequired.h"
#include "engine/TErrValueNotEqual.h"
#include "engine/TErrValueNotEqual2.h"
#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "engine/TWholeTreeFreeing.h"
#include "engine/TZalacznik.h"
#include "engine/XmlElementUtf8.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <stdexcept>
#include <string>

namespace {

const QString& TextSkippedMainCalculate() {
  static const QString text = QStringLiteral("prawdopodobnie, kto\u015b pomin\u0105\u0142 wykonanie g\u0142\u00f3wnej Calculate");
  return text;
}

const QString& TextStateNotRestored() {
  static const QString text =
      QStringLiteral("prawdopodobnie, na obiekcie nie zosta\u0142 przywr\u00f3cony stan Calculated, lub ToCalculate");
  return text;
}

// Restores a flag when a scope ends, also when an exception passes.
struct FlagScope {
  FlagScope(bool& flag, bool value) : flag_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = false; }
  bool& flag_;
};

// The trees being destroyed as a whole on this thread (innermost last).
// Plain values, so that trees destroyed while the program ends (static
// ones, after the thread's own objects are gone) find them intact; a tree
// beyond the last slot is freed node by node.
constexpr int kMaxWholeTrees = 8;
thread_local const TGlobalSettings* tWholeTrees[kMaxWholeTrees];
thread_local int tWholeTreeCount = 0;

// TWholeTreeFreeing::Going, inlined into the destructor every node runs.
[[gnu::always_inline]] inline bool WholeTreeGoing(const TGlobalSettings* pSettings) {
  for (int i = tWholeTreeCount - 1; i >= 0; --i) {
    if (tWholeTrees[i] == pSettings) return true;
  }
  return false;
}

// The trees that ever had a link to another tree (by their settings). Never
// destroyed, for the same reason.
std::mutex& LinkedTreesMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::unordered_set<const TGlobalSettings*>& LinkedTrees() {
  static auto* trees = new std::unordered_set<const TGlobalSettings*>;
  return *trees;
}

bool LinkedToAnotherTree(const TGlobalSettings* pSettings) {
  std::lock_guard<std::mutex> lock(LinkedTreesMutex());
  return LinkedTrees().count(pSettings) != 0;
}

// Records a link between two nodes when they belong to different trees.
void NoteLink(const TFormNode* pA, const TFormNode* pB) {
  if (pA->GlobalSettings() != pB->GlobalSettings()) {
    pB->GlobalSettings()->LinksChanged();
    TWholeTreeFreeing::NoteLinkBetweenTrees(pA->GlobalSettings(), pB->GlobalSettings());
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// destroying a whole tree

TWholeTreeFreeing::TWholeTreeFreeing(const TFormNode* pRoot) {
  if (!pRoot || pRoot->Parent()) return;
  const TGlobalSettings* settings = pRoot->GlobalSettings();
  if (tWholeTreeCount == kMaxWholeTrees || Going(settings) || LinkedToAnotherTree(settings)) return;
  FSettings = settings;
  tWholeTrees[tWholeTreeCount++] = settings;
}

TWholeTreeFreeing::~TWholeTreeFreeing() {
  if (!FSettings) return;
  // Normally the innermost; taken out wherever it stands.
  for (int i = tWholeTreeCount - 1; i >= 0; --i) {
    if (tWholeTrees[i] != FSettings) continue;
    for (int j = i + 1; j < tWholeTreeCount; ++j) tWholeTrees[j - 1] = tWholeTrees[j];
    --tWholeTreeCount;
    return;
  }
}

bool TWholeTreeFreeing::Going(const TGlobalSettings* pSettings) { return WholeTreeGoing(pSettings); }

void TWholeTreeFreeing::NoteLinkBetweenTrees(const TGlobalSettings* pA, const TGlobalSettings* pB) {
  std::lock_guard<std::mutex> lock(LinkedTreesMutex());
  LinkedTrees().insert(pA);
  LinkedTrees().insert(pB);
}

void TWholeTreeFreeing::Forget(const TGlobalSettings* pSettings) {
  std::lock_guard<std::mutex> lock(LinkedTreesMutex());
  LinkedTrees().erase(pSettings);
}

// ---------------------------------------------------------------------------
// construction and destruction

TFormNode::TFormNode(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : FParent(AParent), FCaption(ACaption) {
  if (AParent) {
    FGlobalSettings = AParent->FGlobalSettings;
    FRegisteringAncestor = AParent->FHasRegisterChanges ? AParent : AParent->FRegisteringAncestor;
  } else {
    FOwnedSettings = std::make_unique<TGlobalSettings>(this);
    FGlobalSettings = FOwnedSettings.get();
  }
  FID = FGlobalSettings->GenerateId();
  SetState(s_Enabled, AEnabled);
  FShortLock = false;
}

TFormNode::~TFormNode() {
  TGlobalSettings* gs = FGlobalSettings;
  // A root that owns its settings takes its whole tree with it.
  std::optional<TWholeTreeFreeing> whole;
  if (FOwnedSettings) whole.emplace(this);
  gs->StructureChanged();
  if (WholeTreeGoing(gs)) {
    // The links, queues and registries between the tree's nodes go with
    // the tree: nothing is taken out of them.
    FreeChilds();
    FErrors.reset();
    FUpdatedObjectSet.reset();
    whole.reset();
    FOwnedSettings.reset();
    return;
  }
  // Before destruction: the short-lock list and the synchro slot.
  gs->RemoveShortLockField(this);
  if (gs->SynchroShortLockField() == this) gs->SetSynchroShortLockField(nullptr);
  gs->UngegisterSynchro(this);
  CutAllLinks();
  FreeChilds();
  FErrors.reset();
  if (TFormNode* r = GetChangesRegisteringObject(this)) {
    r->UnregisterModifiedObject(this);
  } else {
    gs->RemoveUpdatedObject(this);
  }
  if (FQueuedInMany) {
    // A node queued by more than one queue leaves every queue above it, so
    // that none is left naming it.
    for (TFormNode* n = FParent; n; n = n->FParent) {
      if (n->FUpdatedObjectSet) n->FUpdatedObjectSet->Remove(this);
    }
  }
  if (FUpdatedObjectSet) {
    // The nodes still queued here (the node itself, nodes outside the branch)
    // forget this queue.
    FUpdatedObjectSet->ForEach([this](TFormNode* n) {
      if (n->FQueuedBy == this) n->FQueuedBy = nullptr;
    });
  }
  FUpdatedObjectSet.reset();
  FOwnedSettings.reset();
}

void TFormNode::Adopt(TFormNode* parent, std::unique_ptr<TFormNode> node) {
  if (!parent) throw std::logic_error("TFormNode::CreateObj: the node has no parent (use CreateRoot)");
  parent->AddChild(std::move(node));
}

void TFormNode::RequireRoot(const TFormNode* node) {
  if (node->FParent) throw std::logic_error("TFormNode::CreateRoot: the node has a parent (use CreateObj)");
}

void TFormNode::Finish(TFormNode* node) {
  // A node answers searches by its full kind only from here on.
  node->FConstructed = true;
  node->FGlobalSettings->ChildrenChanged();
  // The branch a construction invalidated is known as such only until the
  // construction ends: the state copy of a finished tree rewrites marks
  // without counting them.
  auto forget = [node] {
    TGlobalSettings::TInvalidatedBranch& last = node->FGlobalSettings->FInvalidatedBranch;
    if (last.Node == node) last.Node = nullptr;
  };
  try {
    node->AfterConstruction();
    node->FGlobalSettings->ChildrenChanged();
  } catch (...) {
    forget();
    // The half-built node leaves its parent again and is freed.
    if (node->FParent) node->FParent->ExtractChild(node);
    throw;
  }
  forget();
}

void TFormNode::AfterConstruction() {
  FObjGuid = QUuid();  // a new identity, made when first read
  FAddErrorValueNotEqual = false;
  FAddErrorBadFormat = false;
  FAddErrorOutOfRange = false;
  FAddErrorSumatorBadFormat = false;
  FAddErrorSumatorItemOutOfRange = false;
  FAddErrorSumatorSumOutOfRange = false;
  // (A mark the reset takes from the node itself comes back with the
  // node's own invalidation below.)
  FStates = static_cast<TFormulDataStates>(StateBit(s_Enabled) | StateBit(s_ToCalculate) | StateBit(s_IsEmpty));
  FSynchronized = true;
  const bool childless = !FChilds;
  const std::uint64_t clearsBefore = FGlobalSettings->FMarkClears;
  const std::int64_t uninvalidatedBefore = FGlobalSettings->FUninvalidatedNodes;
  InitializeChilds();
  TGlobalSettings* gs = FGlobalSettings;  // a root may have installed its own settings
  if (!FChilds) {
    NotifyProviderInvalidation(nullptr, true);  // the whole branch of a node without children
    if (FParent) --gs->FUninvalidatedNodes;
    return;
  }
  const std::uint64_t clears = gs->FMarkClears;
  if (childless && clears == clearsBefore && gs->FUninvalidatedNodes == uninvalidatedBefore) {
    // Every node below was made just now and invalidated its branch at the
    // end of its own construction, and no node has lost a mark since:
    // invalidating them again would change nothing. Only when marking this
    // node computed one are they invalidated again.
    NotifyProviderInvalidation(nullptr, true);
    if (gs->FMarkClears != clears) {
      for (std::size_t i = 0; FChilds && i < FChilds->size(); ++i) (*FChilds)[i]->InvalidateBranch();
    }
  } else {
    InvalidateBranch();
  }
  if (FParent) --gs->FUninvalidatedNodes;
  if (gs->FMarkClears == clears) gs->FInvalidatedBranch = {this, clears, gs->FUninvalidatedNodes};
}

TFormNode* TFormNode::AddChild(std::unique_ptr<TFormNode> Item) {
  if (!FChilds) {
    FChilds = std::make_unique<std::vector<std::unique_ptr<TFormNode>>>();
    FChilds->reserve(4);  // a node that has children mostly has several
  }
  TFormNode* raw = Item.get();
  FChilds->push_back(std::move(Item));
  FGlobalSettings->ChildrenChanged();
  ++FGlobalSettings->FUninvalidatedNodes;  // until its AfterConstruction has invalidated it
  return raw;
}

std::unique_ptr<TFormNode> TFormNode::ExtractChild(TFormNode* Item) {
  if (!FChilds || !Item) return nullptr;
  for (auto it = FChilds->end(); it != FChilds->begin();) {
    --it;
    if (it->get() == Item) {
      std::unique_ptr<TFormNode> owned = std::move(*it);
      FChilds->erase(it);
      FGlobalSettings->StructureChanged();
      return owned;
    }
  }
  return nullptr;
}

void TFormNode::FreeChilds() {
  if (HasState(s_LockFreeChilds)) return;
  IncludeState(s_LockFreeChilds);
  if (FChilds) {
    FGlobalSettings->StructureChanged();
    struct Freeing {
      explicit Freeing(TGlobalSettings* s) : settings(s) { ++settings->FFreeingDepth; }
      ~Freeing() {
        --settings->FFreeingDepth;
        settings->StructureChanged();
      }
      TGlobalSettings* settings;
    } freeing(FGlobalSettings);
    // Last first; each child frees its own children in its destructor.
    while (!FChilds->empty()) {
      std::unique_ptr<TFormNode> child = std::move(FChilds->back());
      FChilds->pop_back();
      child.reset();
    }
    FChilds.reset();
  }
  ExcludeState(s_LockFreeChilds);
}

void TFormNode::ReplaceGlobalSettings(std::unique_ptr<TGlobalSettings> pSettings) {
  if (FParent || ChildCount() > 0 || !pSettings) {
    throw std::logic_error("TFormNode::ReplaceGlobalSettings: only a root without children may replace its settings");
  }
  // The counts go on: a construction under way compares them with the
  // ones it saw (the marks count as lost).
  pSettings->FMarkClears = FGlobalSettings->FMarkClears + 1;
  pSettings->FUninvalidatedNodes = FGlobalSettings->FUninvalidatedNodes;
  FOwnedSettings = std::move(pSettings);
  FGlobalSettings = FOwnedSettings.get();
  FInUpdatedSet = false;  // the new settings' queue is empty
}

// ---------------------------------------------------------------------------
// tree and identity

TFormNode* TFormNode::GetChilds(int index) const {
  if (!FChilds) return nullptr;
  if (index < 0 || index >= static_cast<int>(FChilds->size())) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return (*FChilds)[static_cast<std::size_t>(index)].get();
}

void TFormNode::SetMemberName(const QString& Value) {
  FMemberName = Value;
  FGlobalSettings->ChildrenChanged();
}

namespace {
const char kFindMemberLookup = 0;

// Two names of the same length are equal without regard to case, as
// QStringView::compare with Qt::CaseInsensitive answers. Member names are
// ASCII: they are compared here, and a pair that differs in another
// character goes to Qt's comparison.
template <class View>
bool SameNameIgnoringCase(QStringView pA, View pB) {
  for (qsizetype i = 0, n = pA.size(); i < n; ++i) {
    const char16_t x = pA[i].unicode();
    const char16_t y = pB[i].unicode();
    if (x == y) continue;
    if ((x | y) >= 0x80) return pA.compare(pB, Qt::CaseInsensitive) == 0;
    const char16_t lower = x | 0x20;
    if (lower != (y | 0x20) || lower < u'a' || lower > u'z') return false;
  }
  return true;
}
}  // namespace

TFormNode* TFormNode::FindMember(const QString& pPath) const {
  // A long list of children is searched once per shape of the tree.
  if (!FChilds || FChilds->size() <= 8 || !FGlobalSettings->LookupCacheActive()) {
    return FindMemberUncached(QStringView(pPath));
  }
  if (const std::vector<TFormNode*>* known = FGlobalSettings->FindLookup(&kFindMemberLookup, this, pPath)) {
    return known->empty() ? nullptr : known->front();
  }
  TFormNode* found = FindMemberUncached(QStringView(pPath));
  std::vector<TFormNode*> result;
  if (found) result.push_back(found);
  FGlobalSettings->StoreLookup(&kFindMemberLookup, this, pPath, std::move(result));
  return found;
}

TFormNode* TFormNode::FindMember(QLatin1StringView pPath) const {
  // The remembered answers are kept under texts: a path to be looked up
  // there is made one.
  if (FChilds && FChilds->size() > 8 && FGlobalSettings->LookupCacheActive()) return FindMember(QString(pPath));
  return FindMemberUncached(pPath);
}

template <class View>
TFormNode* TFormNode::FindMemberUncached(View pPath) const {
  const TFormNode* node = this;
  // The segments are taken in place, without a list of them made.
  const qsizetype size = pPath.size();
  for (qsizetype from = 0;;) {
    qsizetype dot = from;
    while (dot < size && pPath[dot].unicode() != u'.') ++dot;
    if (dot == size) dot = -1;
    const View segment = dot < 0 ? pPath.mid(from) : pPath.mid(from, dot - from);
    if (segment.isEmpty() || !node->FChilds) return nullptr;
    const TFormNode* found = nullptr;
    // Names equal without regard to ASCII case have the same length: the
    // length is compared first.
    for (const auto& child : *node->FChilds) {
      if (child->FMemberName.size() == segment.size() && SameNameIgnoringCase(child->FMemberName, segment)) {
        found = child.get();
        break;
      }
    }
    if (!found) {
      for (const auto& child : *node->FChilds) {
        if (!child->FMemberName.isEmpty()) continue;  // the class name is asked of unnamed children only
        const QString cls = child->ClassName();
        if (cls.size() == segment.size() + 1 && cls.startsWith(u'T') &&
            SameNameIgnoringCase(QStringView(cls).mid(1), segment)) {
          found = child.get();
          break;
        }
      }
    }
    if (!found) return nullptr;
    node = found;
    if (dot < 0) break;
    from = dot + 1;
  }
  return const_cast<TFormNode*>(node);
}

TFormNode* TFormNode::FindDescendantMember(const QString& pName) const {
  if (!FChilds || pName.isEmpty()) return nullptr;
  for (const auto& child : *FChilds) {
    if (child->FMemberName.compare(pName, Qt::CaseInsensitive) == 0) return child.get();
    if (TFormNode* found = child->FindDescendantMember(pName)) return found;
  }
  return nullptr;
}

QString TFormNode::ClassPath() const {
  QString path = ClassName();
  for (const TFormNode* n = FParent; n; n = n->FParent) path = n->ClassName() + QLatin1Char('.') + path;
  return path;
}

bool TFormNode::IsMyChild(const TFormNode* pFormNode, bool FindInChilds) const {
  if (!pFormNode) return false;
  if (!FindInChilds) return pFormNode->FParent == this;
  return pFormNode->IsInContextOf(this);
}

bool TFormNode::ZawieraObiekt(const TFormNode* pObject) const {
  return pObject && (pObject == this || pObject->IsInContextOf(this));
}

bool TFormNode::IsInContextOf(const TFormNode* pObject) const {
  if (!pObject) return false;
  for (const TFormNode* n = FParent; n; n = n->FParent) {
    if (n == pObject) return true;
  }
  return false;
}

QString TFormNode::GetDescription(int pId) const {
  if (FID == pId) {
    const QString caption = GetCaption();
    if (!caption.isEmpty()) return caption;
  }
  for (int i = 0; i < ChildCount(); ++i) {
    const QString found = (*FChilds)[static_cast<std::size_t>(i)]->GetDescription(pId);
    if (!found.isEmpty()) return found;
  }
  return QString();
}

namespace {
const char kInContextOfClassName = 0;

// A context walk from pStart up: the first node pMatch answers for (nullptr
// at the root). The answer holds for pStart and for every node the walk
// passed, so it is remembered by the tree under pKey for all of them; a walk
// that reaches a node with a remembered answer takes it. Nodes at or below a
// node still under construction (pConstructed false) get nothing
// remembered: the node is not yet of its final kind.
template <class T, class Match, class Constructed>
T* RememberedWalk(TFormNode* pStart, const std::type_info& pKey, Match&& pMatch, Constructed&& pConstructed) {
  TGlobalSettings* gs = pStart->GlobalSettings();
  constexpr int kPath = 32;
  TFormNode* path[kPath];
  int count = 0;
  int keepFrom = 0;  // path[keepFrom..count) are remembered
  T* found = nullptr;
  for (TFormNode* n = pStart; n; n = n->Parent()) {
    void* known = nullptr;
    if (gs->FindContext(n, pKey, known)) {
      found = static_cast<T*>(known);
      break;
    }
    if (count < kPath) path[count++] = n;
    if (!pConstructed(n)) keepFrom = count;  // past the end of the path: nothing is kept
    if ((found = pMatch(n))) break;
  }
  for (int i = keepFrom; i < count; ++i) gs->StoreContext(path[i], pKey, found);
  return found;
}

}  // namespace

// Where the class cast to lies in an object depends only on the object's
// class: the distance is kept per thread (in a small table of the pairs met
// last, then in a table of every pair met) and added to the node's address.
thread_local TFormNode::TCastSlot TFormNode::tCastSlots[TFormNode::kCastSlots];

void* TFormNode::CastOncePerClassMissed(TFormNode* pNode, const std::type_info* pType, const std::type_info& pClass,
                                        void* (*pCast)(TFormNode*)) {
  struct TPairHash {
    std::size_t operator()(const std::pair<const std::type_info*, const std::type_info*>& p) const {
      return std::hash<const void*>()(p.first) * 31u + std::hash<const void*>()(p.second);
    }
  };
  thread_local std::unordered_map<std::pair<const std::type_info*, const std::type_info*>, std::ptrdiff_t, TPairHash>
      tKnown;
  auto it = tKnown.find({pType, &pClass});
  if (it == tKnown.end()) {
    void* cast = pCast(pNode);
    const std::ptrdiff_t offset = cast ? static_cast<const char*>(cast) - reinterpret_cast<const char*>(pNode) : kNoCast;
    it = tKnown.emplace(std::make_pair(pType, &pClass), offset).first;
  }
  CastSlot(pType, &pClass) = TCastSlot{pType, &pClass, it->second};
  return it->second == kNoCast ? nullptr : reinterpret_cast<char*>(pNode) + it->second;
}

void* TFormNode::SelfOrContext(const std::type_info& pClass, void* (*pCast)(TFormNode*)) const {
  return RememberedWalk<void>(
      const_cast<TFormNode*>(this), pClass, [&](TFormNode* n) { return CastOncePerClass(n, pClass, pCast); },
      [](const TFormNode* n) { return n->FConstructed; });
}

void TFormNode::DeriveRegisteringAncestors() {
  for (const auto& child : *FChilds) {
    child->FRegisteringAncestor = FHasRegisterChanges ? this : FRegisteringAncestor;
    if (child->FChilds) child->DeriveRegisteringAncestors();
  }
}

// Every form keeps an update queue (its constructor says so and nothing
// takes it back): the walks up to a form follow the registering ancestors.
TFormularz* TFormNode::GetContextForm() const {
  for (TFormNode* n = FRegisteringAncestor; n; n = n->FRegisteringAncestor) {
    if (TFormularz* f = NodeAsKind<TFormularz>(n)) return f;
  }
  return nullptr;
}

TFormularz* TFormNode::FindContextMainForm() const {
  for (TFormNode* n = FRegisteringAncestor; n; n = n->FRegisteringAncestor) {
    if (IsNodeOfKind<TZalacznik>(n)) continue;
    if (TFormularz* f = NodeAsKind<TFormularz>(n)) return f;
  }
  return nullptr;
}

bool TFormNode::InContextOfClassName(const QString& pClassName) const {
  const bool remember = FGlobalSettings->LookupCacheActive();
  if (remember) {
    if (const std::vector<TFormNode*>* known = FGlobalSettings->FindLookup(&kInContextOfClassName, this, pClassName)) {
      return !known->empty();
    }
  }
  TFormNode* found = nullptr;
  for (const TFormNode* n = this; n; n = n->FParent) {
    if (n->ClassName() == pClassName) {
      found = const_cast<TFormNode*>(n);
      break;
    }
  }
  if (remember) {
    std::vector<TFormNode*> result;
    if (found) result.push_back(found);
    FGlobalSettings->StoreLookup(&kInContextOfClassName, this, pClassName, std::move(result));
  }
  return found != nullptr;
}

TFormularz* TFormNode::GetContextMainForm() const {
  if (TFormularz* f = FindContextMainForm()) return f;
  throw ECalcEngineError(QStringLiteral(
      "Nie odnaleziono g\u0142\u00f3wnego formularza, prawdopodobnie nie okre\u015blono FNodeKind dla formularza"));
}

bool TFormNode::GetKomunikatyDanychIdentyfikacyjnychAktywne() const {
  if (auto* set = GetContextClass<TCustomZestawFormularzy>()) return set->GetKomunikatyDanychIdentyfikacyjnychAktywne();
  return false;
}

// ---------------------------------------------------------------------------
// state

bool TFormNode::Enabled() {
  RegisterRead();
  return HasState(s_Enabled);
}

void TFormNode::SetEnabled(bool Value) {
  if (InCheckPassQuiet()) return;
  if (Value == HasState(s_Enabled)) return;
  SetState(s_Enabled, Value);
  // Whether a node takes part is read like a value (Enabled and every getter
  // record the read), so a change marks those readers as a value write does.
  // The node that is computing now is left out: it made the change itself.
  TFormNode* writer = FGlobalSettings->TopCalculating();
  auto notify = [this, writer](TFormNode* n) {
    if (n != writer) n->NotifyProviderInvalidation(this, true);
  };
  FParamForCalcClients.ForEach(notify);
  FParamForCheckClients.ForEach(notify);
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->SetEnabled(Value);
}

bool TFormNode::GetEmpty() {
  RegisterRead();
  return !HasState(s_Enabled) || HasState(s_IsEmpty);
}

bool TFormNode::Required() {
  RegisterRead();
  return HasState(s_Required);
}

void TFormNode::SetRequired(bool Value) {
  if (InCheckPassQuiet()) return;
  const bool changed = Value != HasState(s_Required);
  RegisterWrite(changed, 3);
  if (!changed) return;
  SetState(s_Required, Value);
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->SetRequired(Value);
}

bool TFormNode::GetNull() {
  RegisterRead();
  return true;
}

void TFormNode::SetNull(bool) {}

bool TFormNode::DeepEmpty() {
  if (!Empty()) return false;
  for (int i = 0; i < ChildCount(); ++i) {
    if (!GetChilds(i)->DeepEmpty()) return false;
  }
  return true;
}

void TFormNode::SetDeepEmpty(bool pValue) {
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->SetDeepEmpty(pValue);
  SetEmpty(pValue);
}

bool TFormNode::DeepNull() {
  if (!Null()) return false;
  for (int i = 0; i < ChildCount(); ++i) {
    if (!GetChilds(i)->DeepNull()) return false;
  }
  return true;
}

void TFormNode::SetDeepNull(bool Value) {
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->SetDeepNull(Value);
  SetNull(Value);
}

bool TFormNode::BrakDanychUzytkownika() {
  // Fields answer for themselves; any other node holds no data of its own.
  for (int i = 0; i < ChildCount(); ++i) {
    if (!GetChilds(i)->BrakDanychUzytkownika()) return false;
  }
  return true;
}

bool TFormNode::DeepShortLock() const {
  if (FShortLock) return true;
  for (int i = 0; i < ChildCount(); ++i) {
    if (GetChilds(i)->DeepShortLock()) return true;
  }
  return false;
}

bool TFormNode::DeepUserLock() const {
  if (CalcLockByUser()) return true;
  for (int i = 0; i < ChildCount(); ++i) {
    if (GetChilds(i)->DeepUserLock()) return true;
  }
  return false;
}

bool TFormNode::GetInitializing() {
  if (TFormularz* form = GetContextForm(); form && form->Initializing()) return true;
  auto* set = GetContextClass<TCustomZestawFormularzy>();
  return set && set->Initializing();
}

void TFormNode::SetInitializing(bool Value) { SetState(s_Initialization, Value); }

// ---------------------------------------------------------------------------
// locks

void TFormNode::SetCalcLock(bool Value) { SetState(s_CalcLock, Value); }

void TFormNode::SetCalcLockByUser(bool Value) {
  if (InCheckPassQuiet()) return;
  const bool changed = Value != HasState(s_CalcLockByUser);
  RegisterWrite(changed, 1);
  SetState(s_CalcLockByUser, Value);
  if (!IsCalculatingNow() && !SynchroTypes().isEmpty()) PerformSynchro(nullptr);
}

void TFormNode::SetShortLock(bool Value) {
  if (FInSetToCalculateCall && !IsCalculatingNow()) return;
  FShortLock = Value;
}

// ---------------------------------------------------------------------------
// the model value setter

void TFormNode::SetEmpty(bool Value) {
  TGlobalSettings* gs = FGlobalSettings;
  const bool calculating = gs->TopCalculating() != nullptr;
  if (calculating && !gs->CalculationQuiet()) return;  // the check pass writes nothing
  const bool changed = Value != HasState(s_IsEmpty);
  if (changed) {
    bool store = true;
    if (calculating) {
      FAddErrorValueNotEqual =
          !IsSumatorUpdating() && (FShortLock || CalcLock() || !gs->CalcEnabled() || HasUserSumatorItems());
      store = !FAddErrorValueNotEqual;
    }
    if (store) {
      if (Value) {
        IncludeState(s_IsEmpty);
        ClearValue();
        FImputValue.clear();
      } else {
        ExcludeState(s_IsEmpty);
      }
      FAddErrorBadFormat = false;
    }
    if (Value && FOnChange) FOnChange(true, QVariant(0));
  } else if (calculating) {
    FAddErrorValueNotEqual = false;
  }
  if (!calculating && !gs->SynchroShortLockField() && !FInSetToCalculateCall) {
    gs->SetSynchroShortLockField(this);
    SetShortLock(true);
    gs->SetShortLockField(this);
  }
  RegisterWrite(changed, 0);
}

// ---------------------------------------------------------------------------
// marking

void TFormNode::SetToCalculate(bool Value) {
  if (!Value) {
    if (HasState(s_ToCalculate)) ++FGlobalSettings->FMarkClears;
    ExcludeState(s_ToCalculate);
    return;
  }
  if (HasState(s_ToCalculate)) return;
  FlagScope inCall(FInSetToCalculateCall, true);
  IncludeState(s_ToCalculate);
  ++FGlobalSettings->FMarks;
  FCheckStepSpareable = false;
  if (FGlobalSettings->FSweeping) {
    // The sweep over the whole tree has queued the node and marks every
    // node itself: the node's own marks only.
    FAddErrorValueNotEqual = false;
    return;
  }
  // The first reader is marked next: its memory is asked for while the node
  // is queued.
  if (TFormNode* next = FParamForCalcClients.First()) {
    TCalcLinks::PrefetchNode(next);
    __builtin_prefetch(reinterpret_cast<const char*>(next) + 192);  // its check sets
  }
  TFormNode* r = GetChangesRegisteringObject(this);
  if (r) r->AppUpdatedObject(this);
  NotifyValueInvalidation();
  // SetToCheckErrors(true) without queueing the node again: it was queued
  // above, and marking only ever adds to the queues.
  if (!HasState(s_ToCheckErrors)) {
    IncludeState(s_ToCheckErrors);
    NotifyCheckInvalidation();
  }
  FAddErrorValueNotEqual = false;
}

void TFormNode::SetToCheckErrors(bool Value) {
  if (!Value) {
    if (HasState(s_ToCheckErrors)) ++FGlobalSettings->FMarkClears;
    ExcludeState(s_ToCheckErrors);
    return;
  }
  if (HasState(s_ToCheckErrors)) return;
  IncludeState(s_ToCheckErrors);
  if (TFormNode* r = GetChangesRegisteringObject(this)) r->AppUpdatedObject(this);
  NotifyCheckInvalidation();
}

void TFormNode::NotifyProviderInvalidation(TFormNode*, bool pCalculation) {
  if (pCalculation && !HasState(s_ToCalculate)) SetToCalculate(true);
  if (!HasState(s_ToCheckErrors)) SetToCheckErrors(true);
}

void TFormNode::NotifyValueInvalidation() {
  auto notify = [this](TFormNode* n) { n->NotifyProviderInvalidation(this, true); };
  FParamForCalcClients.ForEach(notify);
  FParamForCheckClients.ForEach(notify);
  FValueProviders.ForEach(notify);
  FValueClients.ForEach(notify);
}

void TFormNode::NotifyCheckInvalidation() {
  auto notify = [this](TFormNode* n) { n->NotifyProviderInvalidation(this, false); };
  FCheckProviders.ForEach(notify);
  FCheckClients.ForEach(notify);
}

void TFormNode::InvalidateBranch() {
  // The branch whose construction has just invalidated it, unchanged since.
  const TGlobalSettings::TInvalidatedBranch& last = FGlobalSettings->FInvalidatedBranch;
  if (last.Node == this && last.MarkClears == FGlobalSettings->FMarkClears &&
      last.Uninvalidated == FGlobalSettings->FUninvalidatedNodes) {
    return;
  }
  // On an idle tree the whole tree invalidated from its root is the whole
  // tree marked: every node is marked for recomputation, in the same order.
  // On a tree that is not idle they differ (a node left marked for
  // recomputation but not for checking is queued for checking again here).
  if (WholeTreeMarkable()) {
    if (SweepMarkTree()) return;
    std::vector<TFormNode*> nodes;
    bool idle = FGlobalSettings->FUpdatedObjectSet.IsEmpty();
    IdleBranch(nodes, idle);
    if (idle) {
      WalkMarkTree(nodes, true);
      return;
    }
  }
  NotifyProviderInvalidation(nullptr, true);
  // The list is read anew for every child: marking may compute nodes.
  for (std::size_t i = 0; FChilds && i < FChilds->size(); ++i) (*FChilds)[i]->InvalidateBranch();
}

void TFormNode::SetBranchToCalculate() {
  if (WholeTreeMarkable()) {
    if (SweepMarkTree()) return;
    WalkMarkTree();
    return;
  }
  MarkBranchByLinks();
}

void TFormNode::MarkBranchByLinks() {
  SetToCalculate(true);
  for (std::size_t i = 0; FChilds && i < FChilds->size(); ++i) (*FChilds)[i]->MarkBranchByLinks();
}

bool TFormNode::WholeTreeMarkable() const {
  const TGlobalSettings* gs = FGlobalSettings;
  // A tree linked to another one may mark that tree's nodes too: it is
  // always marked by its links.
  return !FParent && FHasRegisterChanges && gs->FFullSweepEnabled && !gs->TopCalculating() && !gs->FSweeping &&
         gs->LookupCacheActive() && !LinkedToAnotherTree(gs);
}

namespace {

constexpr TFormulDataStates kPassStates = static_cast<TFormulDataStates>(
    StateBit(s_ToCalculate) | StateBit(s_ToCheckErrors) | StateBit(s_Calculating) | StateBit(s_Checking));

}  // namespace

void TFormNode::IdleBranch(std::vector<TFormNode*>& pNodes, bool& pIdle) {
  if ((FStates & kPassStates) != 0 || FInUpdatedSet || FStackCount != 0) pIdle = false;
  if (!pIdle) return;
  pNodes.push_back(this);
  if (FChilds) {
    for (const auto& child : *FChilds) child->IdleBranch(pNodes, pIdle);
  }
}

bool TFormNode::SweepMarkTree() {
  TGlobalSettings* gs = FGlobalSettings;
  TGlobalSettings::TSweepRecord* rec = gs->FSweep.get();
  if (!rec || rec->Structure != gs->FStructureVersion || rec->Links != gs->FLinkVersion ||
      !gs->FUpdatedObjectSet.IsEmpty()) {
    return false;
  }
  // Only a tree in the state the kept walk started from is marked as that
  // walk marked it: nothing marked or computing, every node standing in the
  // queue it stood in then (a queue nobody emptied keeps what it held, and
  // the walk queues a node again only where it does not stand).
  const auto count = static_cast<std::uint32_t>(rec->Order.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const TFormNode* n = rec->Order[i];
    if ((n->FStates & kPassStates) != 0 || n->FInUpdatedSet || n->FStackCount != 0 ||
        n->FQueuedBy != rec->QueuedByBefore[i] || n->FQueuedInMany != static_cast<bool>(rec->ManyBefore[i])) {
      return false;
    }
  }
  std::uint32_t from = 0;
  for (std::size_t i = 0; i < rec->Owners.size(); ++i) {
    const TFormNode* owner = rec->Owners[i];
    const std::uint32_t held = rec->OwnerBefore[i];
    if ((owner->FUpdatedObjectSet ? static_cast<std::uint32_t>(owner->FUpdatedObjectSet->Count()) : 0u) != held) {
      return false;
    }
    if (held != 0) {
      std::uint32_t k = from;
      bool same = true;
      owner->FUpdatedObjectSet->ForEach([&](TFormNode* n) { same = same && rec->Entries[k++] == n; });
      if (!same) return false;
    }
    from = rec->OwnerEnd[i];
  }

  gs->FUpdatedObjectSet.AddAbsent(rec->Order.data(), count);
  gs->FMarks += count;
  from = 0;
  for (std::size_t i = 0; i < rec->Owners.size(); ++i) {
    TFormNode* owner = rec->Owners[i];
    if (!owner->FUpdatedObjectSet) owner->FUpdatedObjectSet = std::make_unique<TCalcLinks>();
    const std::uint32_t first = from + rec->OwnerBefore[i];
    if (rec->OwnerEnd[i] > first) owner->FUpdatedObjectSet->AddAbsent(rec->Entries.data() + first, rec->OwnerEnd[i] - first);
    from = rec->OwnerEnd[i];
  }
  FlagScope sweeping(gs->FSweeping, true);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i + TCalcLinks::kAhead < count) TCalcLinks::PrefetchNode(rec->Order[i + TCalcLinks::kAhead]);
    TFormNode* n = rec->Order[i];
    n->FInUpdatedSet = true;
    n->FQueuedBy = rec->QueuedByAfter[i];
    n->FQueuedInMany = rec->ManyAfter[i] != 0;
    // Every queued node is marked for checking; the mark for recomputation
    // is set by the node kind's own step (which a kind may refuse, as it
    // does in the walk).
    n->IncludeState(s_ToCheckErrors);
    n->SetToCalculate(true);
  }
  ++gs->FFullSweeps;
  return true;
}

void TFormNode::WalkMarkTree() {
  std::vector<TFormNode*> nodes;
  bool idle = FGlobalSettings->FUpdatedObjectSet.IsEmpty();
  IdleBranch(nodes, idle);
  WalkMarkTree(nodes, idle);
}

void TFormNode::WalkMarkTree(const std::vector<TFormNode*>& nodes, bool idle) {
  TGlobalSettings* gs = FGlobalSettings;
  const std::uint64_t structure = gs->FStructureVersion;
  const std::uint64_t links = gs->FLinkVersion;
  gs->FSweep.reset();
  // What the walk starts from, kept for an idle tree: where each node
  // stands queued and how many nodes each queue holds.
  struct TBefore {
    TFormNode* QueuedBy;
    bool Many;
    std::uint32_t Held;
  };
  std::unordered_map<const TFormNode*, TBefore> before;
  if (idle) {
    before.reserve(nodes.size());
    for (TFormNode* n : nodes) {
      before.emplace(n, TBefore{n->FQueuedBy, n->FQueuedInMany,
                                n->FUpdatedObjectSet ? static_cast<std::uint32_t>(n->FUpdatedObjectSet->Count()) : 0u});
    }
  }
  MarkBranchByLinks();
  // The order is kept only when the walk started on an idle tree, changed
  // neither its shape nor its links, and queued every node.
  if (!idle || structure != gs->FStructureVersion || links != gs->FLinkVersion ||
      static_cast<std::size_t>(gs->FUpdatedObjectSet.Count()) != nodes.size()) {
    return;
  }
  auto rec = std::make_unique<TGlobalSettings::TSweepRecord>();
  rec->Structure = structure;
  rec->Links = links;
  rec->Order = gs->FUpdatedObjectSet.Items();
  if (rec->Order.size() != nodes.size()) return;
  rec->QueuedByBefore.reserve(nodes.size());
  rec->QueuedByAfter.reserve(nodes.size());
  for (TFormNode* n : rec->Order) {
    const auto it = before.find(n);
    if (it == before.end()) return;  // a node from outside the tree
    rec->QueuedByBefore.push_back(it->second.QueuedBy);
    rec->ManyBefore.push_back(it->second.Many);
    rec->QueuedByAfter.push_back(n->FQueuedBy);
    rec->ManyAfter.push_back(n->FQueuedInMany);
    if (n->FUpdatedObjectSet && !n->FUpdatedObjectSet->IsEmpty()) {
      const std::vector<TFormNode*> items = n->FUpdatedObjectSet->Items();
      rec->Owners.push_back(n);
      rec->OwnerBefore.push_back(it->second.Held);
      rec->Entries.insert(rec->Entries.end(), items.begin(), items.end());
      rec->OwnerEnd.push_back(static_cast<std::uint32_t>(rec->Entries.size()));
    }
  }
  gs->FSweep = std::move(rec);
}

void TFormNode::CalculateBranch() {
  Calculate(false);
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->CalculateBranch();
}

// ---------------------------------------------------------------------------
// the passes

void TFormNode::Calculate(bool pForce) {
  TGlobalSettings* gs = FGlobalSettings;
  const bool valuePass = gs->CalculationQuiet();
  const TFormulDataState busy = valuePass ? s_Calculating : s_Checking;
  if (!pForce && HasState(busy)) return;  // read again while computing: current value
  IncludeState(busy);
  // TGlobalSettings::RegisterCalculating / UnregisterCalculating, without
  // the calls.
  gs->FCalculationStack.push_back(this);
  ++FStackCount;
  struct Pop {
    ~Pop() {
      std::vector<TFormNode*>& stack = gs->FCalculationStack;
      if (!stack.empty()) {
        TFormNode* top = stack.back();
        stack.pop_back();
        if (top) --top->FStackCount;
      }
      if (node->FStackCount <= 0) node->ExcludeState(busy);
    }
    TGlobalSettings* gs;
    TFormNode* node;
    TFormulDataState busy;
  } pop{gs, this, busy};

  bool skipOwnStep = false;
  do {
    ++gs->FMarkClears;
    if (valuePass) {
      ExcludeState(s_ToCalculate);
      FAddErrorValueNotEqual = false;
      // A node that writes others is computed through them: they force it.
      if (TFormNode* client =
              FValueClients.FindFirst([](TFormNode* n) { return !n->HasState(s_Calculating); })) {
        client->Calculate(false);
        skipOwnStep = true;
      }
    } else {
      ExcludeState(s_ToCheckErrors);
      if (FErrors) FErrors->Clear();
      if (TFormNode* client = FCheckClients.FindFirst([](TFormNode* n) { return !n->HasState(s_Checking); })) {
        client->Calculate(false);
        skipOwnStep = true;
      }
    }
    if (!skipOwnStep) CalculateStep();
  } while (HasState(valuePass ? s_ToCalculate : s_ToCheckErrors));
}

void TFormNode::CalculateStep() {
  auto force = [](TFormNode* n) { n->Calculate(true); };
  TGlobalSettings* gs = FGlobalSettings;
  if (gs->FCalculation) {
    // Whether the computation asks which pass runs or tries to attach a
    // message is noted for this node alone: a nested computation keeps its
    // own note, and the outer one gets its own back (also when one raises).
    struct Note {
      ~Note() { gs->FPassAsked = outer; }
      TGlobalSettings* gs;
      bool outer;
    } note{gs, gs->FPassAsked};
    FCheckStepSpareable = false;
    gs->FPassAsked = false;
    DoCalculate();
    FCheckStepSpareable = !gs->FPassAsked;
    gs->FPassAsked = note.outer;
    FValueProviders.ForEach(force);
    AfterCalculate();
  } else {
    // A computation that neither asked which pass runs nor tried to attach
    // a message, run by the value pass on the same inputs (the node is not
    // marked again since, and the check pass writes nothing), would only
    // read the same nodes again: it is not run a second time.
    if (FCheckStepSpareable && gs->FFullSweepEnabled && !HasState(s_ToCalculate)) {
      ++gs->FCheckStepsSpared;
    } else {
      DoCalculate();
    }
    FValueProviders.ForEach(force);
    DoCheck();
    FCheckProviders.ForEach(force);
  }
}

// ---------------------------------------------------------------------------
// bookkeeping

void TFormNode::RegisterRead() {
  TGlobalSettings* gs = FGlobalSettings;
  if (gs->LoadingData()) return;
  TFormNode* T = gs->TopCalculating();
  if (T && T != this) {
    const bool valuePass = gs->CalculationQuiet();
    const std::int32_t reader =
        T->FParent && T->FGlobalSettings == gs ? static_cast<std::int32_t>((T->FID << 1) | (valuePass ? 0 : 1)) : 0;
    if (reader == 0 || reader != FLastReader) {
      if (valuePass) {
        if (!FParamForCalcClients.Contains(T)) ParamForCalcClientAdd(T);
      } else if (!FParamForCheckClients.Contains(T)) {
        ParamForCheckClientAdd(T);
      }
      FLastReader = reader;
    }
  }
  bool update = HasState(s_ToCalculate);
  if (!update && FShortLock && !T && !gs->HasShortLockField(this) && gs->AutoClearShortLock()) {
    // A short lock set without registration ends with the next outside read.
    FShortLock = false;
    FAddErrorBadFormat = false;
    FAddErrorOutOfRange = false;
    if (TFormNode* r = GetChangesRegisteringObject(this)) r->AppUpdatedObject(this);
    update = true;
  }
  if (update) Calculate(false);
}

void TFormNode::RegisterWrite(bool AChanged, int AKind) {
  TGlobalSettings* gs = FGlobalSettings;
  TFormNode* T = gs->TopCalculating();
  const bool marked = HasState(s_ToCalculate);
  const bool onStack = HasState(s_Calculating);

  if (!marked && !onStack) {
    if (T == this) throw ECalcEngineError(TextSkippedMainCalculate());
    if (T) {
      if (FParamForCalcClients.Contains(T)) {
        LogWriteAfterRead(T);
        RemoveParamForCalcLink(T);
        AddValueProviderLink(T);
      } else if (FCheckProviders.Contains(T)) {
        LogWriteAfterCheck(T);
        AddValueProviderLink(T);
      } else if (!FValueProviders.Contains(T)) {
        AddValueProviderLink(T);
      }
    }
    if (AChanged) SetToCalculate(true);
  } else if (onStack) {
    if (T == this) {
      // a node writing itself while it computes
    } else if (!T) {
      throw ECalcEngineError(TextStateNotRestored());
    } else if (FParamForCalcClients.Contains(T)) {
      LogWriteAfterRead(T);
      RemoveParamForCalcLink(T);
      AddValueProviderLink(T);
      if (AChanged) SetToCalculate(true);
    } else if (!FValueProviders.Contains(T)) {
      AddValueProviderLink(T);
      if (AChanged) SetToCalculate(true);
    }
  } else {
    if (T == this) throw ECalcEngineError(TextSkippedMainCalculate());
    if (T) {
      if (FParamForCalcClients.Contains(T)) {
        LogWriteAfterRead(T);
        RemoveParamForCalcLink(T);
        AddValueProviderLink(T);
        if (AChanged) NotifyValueInvalidation();
      } else if (FCheckProviders.Contains(T)) {
        LogWriteAfterCheck(T);
        AddValueProviderLink(T);
        if (AChanged) NotifyValueInvalidation();
      } else if (!FValueProviders.Contains(T)) {
        AddValueProviderLink(T);
        if (AChanged) NotifyValueInvalidation();
      }
    }
  }

  if (gs->SynchroShortLockField() == this) {
    if (AKind == 0 && AChanged && SynchroTypes().size() == 38 && FSynchronization) {
      FSynchronized = true;
      gs->PerformChange(this);
    }
    gs->SetSynchroShortLockField(nullptr);
  } else if (AKind == 1 && AChanged && CalcLock()) {
    gs->SetShortLockField(nullptr);
  }
}

void TFormNode::RegisterCheck() {
  TFormNode* T = FGlobalSettings->TopCalculating();
  if (T == this) return;
  if (TFormNode* r = GetChangesRegisteringObject(this)) r->AppUpdatedObject(this);
  if (T) CheckProviderAdd(T);
}

void TFormNode::LogWriteAfterRead(TFormNode* T) {
  FGlobalSettings->AddWriteAfterReadLog(QStringLiteral("Obiekt ") + T->ClassName() +
                                        QStringLiteral(" najpierw odczytuje a p\u00f3\u017aniej zmienia obiekt ") +
                                        ClassName());
}

void TFormNode::LogWriteAfterCheck(TFormNode* T) {
  FGlobalSettings->AddWriteAfterCheckLog(QStringLiteral("Obiekt ") + T->ClassName() +
                                         QStringLiteral(" najpierw dodaje komunikaty na obiekcie ") + ClassName() +
                                         QStringLiteral(" a p\u00f3\u017aniej zmienia jego warto\u015b\u0107"));
}

// ---------------------------------------------------------------------------
// links

void TFormNode::ParamForCalcClientAdd(TFormNode* pClient) {
  TFormNode* T = pClient;
  if (!T || T == this) return;
  // A recalculation reads what it read before: the read link is asked first.
  if (FParamForCalcClients.Contains(T) || FCheckProviders.Contains(T) || FValueProviders.Contains(T)) return;
  NoteLink(this, T);
  FGlobalSettings->LinksChanged();
  FParamForCalcClients.AddAbsent(T);
  if (!T->FParamForCalcProviders.Contains(this) && !T->FValueProviders.Contains(this) &&
      !T->FCheckProviders.Contains(this)) {
    T->FParamForCalcProviders.AddAbsent(this);
  }
}

void TFormNode::ParamForCheckClientAdd(TFormNode* pClient) {
  TFormNode* T = pClient;
  if (!T || T == this) return;
  if (FParamForCheckClients.Contains(T) || FCheckProviders.Contains(T) || FValueProviders.Contains(T)) return;
  NoteLink(this, T);
  FGlobalSettings->LinksChanged();
  FParamForCheckClients.AddAbsent(T);
  T->FParamForCheckProviders.Add(this);
}

void TFormNode::ValueProviderAdd(TFormNode* pProvider) { AddValueProviderLink(pProvider); }

void TFormNode::AddValueProviderLink(TFormNode* T) {
  if (!T || T == this || FInSetToCalculateCall) return;
  if (FCheckProviders.Contains(T) || FValueProviders.Contains(T) || FParamForCalcClients.Contains(T)) return;
  NoteLink(this, T);
  FGlobalSettings->LinksChanged();
  FValueProviders.AddAbsent(T);
  T->FValueClients.Add(this);
}

void TFormNode::CheckProviderAdd(TFormNode* pProvider) {
  TFormNode* T = pProvider;
  if (!T || T == this || FCheckProviders.Contains(T)) return;
  NoteLink(this, T);
  FGlobalSettings->LinksChanged();
  FCheckProviders.Add(T);
  T->FCheckClients.Add(this);
}

void TFormNode::RemoveParamForCalcLink(TFormNode* pClient) {
  if (!pClient) return;
  FLastReader = 0;
  FGlobalSettings->LinksChanged();
  FParamForCalcClients.Remove(pClient);
  pClient->FParamForCalcProviders.Remove(this);
}

void TFormNode::RemoveCheckProviderLink(TFormNode* pProvider) {
  if (!pProvider) return;
  FLastReader = 0;
  FGlobalSettings->LinksChanged();
  FCheckProviders.Remove(pProvider);
  pProvider->FCheckClients.Remove(this);
}

void TFormNode::ReleaseAllReferencesTo(const TFormNode* pObject) {
  FLastReader = 0;
  FGlobalSettings->LinksChanged();
  FParamForCalcProviders.Remove(pObject);
  FParamForCheckProviders.Remove(pObject);
  FValueProviders.Remove(pObject);
  FCheckProviders.Remove(pObject);
  FParamForCalcClients.Remove(pObject);
  FParamForCheckClients.Remove(pObject);
  FValueClients.Remove(pObject);
  FCheckClients.Remove(pObject);
}

void TFormNode::CutAllLinks() {
  FLastReader = 0;
  FGlobalSettings->LinksChanged();
  auto release = [this](TFormNode* n) { n->ReleaseAllReferencesTo(this); };
  for (TCalcLinks* links : {&FParamForCalcProviders, &FParamForCheckProviders, &FValueProviders, &FCheckProviders,
                            &FParamForCalcClients, &FParamForCheckClients, &FValueClients, &FCheckClients}) {
    links->ForEach(release);
  }
  for (TCalcLinks* links : {&FParamForCalcProviders, &FParamForCheckProviders, &FValueProviders, &FCheckProviders,
                            &FParamForCalcClients, &FParamForCheckClients, &FValueClients, &FCheckClients}) {
    links->Clear();
  }
}

bool TFormNode::ShouldRegisterAsValueProvider(TFormNode*) { return true; }

// ---------------------------------------------------------------------------
// update queues

TFormNode* TFormNode::GetChangesRegisteringObject(const TFormNode* pSender) {
  if (this != pSender && FHasRegisterChanges) return this;
  if (!FParent) return FHasRegisterChanges ? this : nullptr;
  // The root answers itself even when it is the sender (the set of forms
  // registers with itself).
  for (TFormNode* n = FRegisteringAncestor; n; n = n->FRegisteringAncestor) {
    if (n != pSender || !n->FParent) return n;
  }
  return nullptr;
}

void TFormNode::AppUpdatedObject(TFormNode* pObject) {
  if (FParent && pObject == this) {
    throw ECalcEngineError(QStringLiteral("Proba rejestracji zmiany obiektu na samym sobie"));
  }
  if (!pObject->FSysObject) {
    if (!FUpdatedObjectSet) FUpdatedObjectSet = std::make_unique<TCalcLinks>();
    // Queueing a node here queues this node upwards again, level by level
    // (a form in the set of forms). That is a no-op when every level already
    // stands in the queue of its nearest registering ancestor and in the
    // tree-wide queue: the level names that queue in FQueuedBy, and the walk
    // from its parent reaches it without passing another registering node.
    auto standsQueuedUpwards = [](const TFormNode* n) {
      for (;;) {
        const TFormNode* q = n->FQueuedBy;
        if (!q || !n->FInUpdatedSet || n->FSysObject || !q->FHasRegisterChanges) return false;
        for (const TFormNode* a = n->FParent; a != q; a = a->FParent) {
          if (!a || a->FHasRegisterChanges) return false;
        }
        if (!q->FParent) return true;
        n = q;
      }
    };
    if (FHasRegisterChanges && FParent && !standsQueuedUpwards(this)) {
      if (TFormNode* up = FParent->GetChangesRegisteringObject(this)) up->AppUpdatedObject(this);
    }
    if (pObject->FQueuedBy != this) {
      // A node that only ever stood in one queue is in it exactly when
      // FQueuedBy names it: it is appended without a look-up.
      if (pObject->FQueuedBy) pObject->FQueuedInMany = true;
      if (pObject->FQueuedInMany) {
        FUpdatedObjectSet->Add(pObject);
      } else {
        FUpdatedObjectSet->AddAbsent(pObject);
      }
      pObject->FQueuedBy = this;
    }
  }
  FGlobalSettings->AddUpdatedObject(pObject);
}

void TFormNode::UnregisterModifiedObject(TFormNode* pObject) {
  if (FUpdatedObjectSet) FUpdatedObjectSet->Remove(pObject);
  if (pObject && pObject->FQueuedBy == this) pObject->FQueuedBy = nullptr;
  FGlobalSettings->RemoveUpdatedObject(pObject);
}

TFormNode* TFormNode::GetNextModifedObject() {
  FGlobalSettings->PerformCalculations();
  if (!FUpdatedObjectSet || FUpdatedObjectSet->IsEmpty()) return nullptr;
  // The emptied queue is kept: the next edit fills it again.
  TFormNode* node = FUpdatedObjectSet->TakeFirst();
  if (TFormNode* ahead = FUpdatedObjectSet->Peek(TCalcLinks::kAhead)) __builtin_prefetch(ahead);
  if (node->FQueuedBy == this) node->FQueuedBy = nullptr;
  return node;
}

std::vector<TFormNode*> TFormNode::UpdatedObjects() const {
  return FUpdatedObjectSet ? FUpdatedObjectSet->Items() : std::vector<TFormNode*>();
}

// ---------------------------------------------------------------------------
// synchronisation

void TFormNode::SetSynchronization(bool Value) {
  if (Value == FSynchronization) return;
  FSynchronization = Value;
  if (Value) {
    FGlobalSettings->RegisterSynchro(this);
    PerformSynchro(nullptr);
  } else {
    FGlobalSettings->UngegisterSynchro(this);
  }
}

void TFormNode::PerformSynchro(TFormNode*) {}

void TFormNode::Propagate(TFormNode* pSource, TKogoDane pKogo, const TCalcLinks* pExcept) {
  if (!pSource) return;
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->Propagate(pSource, pKogo, pExcept);
}

// ---------------------------------------------------------------------------
// messages

void TFormNode::AddErr(std::unique_ptr<TError> Err) {
  if (FGlobalSettings->Calculation()) return;  // messages exist only as results of the check pass
  RegisterCheck();
  TErrors* errors = Errors();
  if (Err) {
    Err->SetWeight(FoldErrorWeight(Err->Weight()));
    errors->Add(std::move(Err));
  }
}

void TFormNode::AddErr(TErrorWeight AWeight, const TUserMsg& pUserMessage) {
  AddErr(std::make_unique<TError>(AWeight, pUserMessage));
}

void TFormNode::AddErr(TErrorWeight AWeight, const TUserMsg& pUserMessage, std::initializer_list<TFormatArg> Args) {
  if (pUserMessage.Def.isEmpty()) return;
  if (FGlobalSettings->Calculation()) return;  // it would be dropped: spare the formatting
  AddErr(std::make_unique<TError>(AWeight, pUserMessage, Args));
}

TErrors* TFormNode::Errors() {
  if (!FErrors) FErrors = std::make_unique<TErrors>();
  return FErrors.get();
}

void TFormNode::ClearErrors() {
  if (FErrors) FErrors->Clear();
}

std::unique_ptr<TError> TFormNode::ValueNotEqualMessage() {
  if (HasUserSumatorItems()) return std::make_unique<TErrValueNotEqual2>(this, Caption());
  return std::make_unique<TErrValueNotEqual>(Caption());
}

void TFormNode::DoCheck() {
  if (CheckAllErrors() && Required() && Empty()) {
    std::unique_ptr<TError> e = GetRequiredError();
    if (!e) e = std::make_unique<TErrDataRequired>(Caption());
    AddErr(std::move(e));
  } else if (FAddErrorBadFormat) {
    AddErr(errHigh, TUserMsg{QStringLiteral("Niepoprawny format danych."), QString()});
  } else if (FAddErrorOutOfRange) {
    AddErr(errHigh, TUserMsg{QStringLiteral("Przekroczenie zakresu ilo\u015bci znak\u00f3w."), QString()});
  }
  if (FAddErrorSumatorBadFormat || FAddErrorSumatorItemOutOfRange || FAddErrorSumatorSumOutOfRange) {
    AddErr(errHigh, TUserMsg{QStringLiteral("Wyst\u0105pi\u0142 b\u0142\u0105d w sk\u0142adniku sumatora. Aby "
                                            "poprawi\u0107 otw\u00f3rz sumator."),
                             QString()});
  }
  if (!FSynchronized) {
    AddErr(errLow, TUserMsg{QStringLiteral("Warto\u015b\u0107 niezgodna z pozosta\u0142ymi."), QString()});
  }
}

// ---------------------------------------------------------------------------
// text of a subtree

QString TFormNode::AsText() {
  TGlobalSettings* gs = FGlobalSettings;
  const bool outermost = !gs->FAsTextVisits;
  if (outermost) gs->FAsTextVisits = std::make_unique<TCustomObjectList>();
  struct Drop {
    ~Drop() {
      if (outermost) gs->FAsTextVisits.reset();
    }
    TGlobalSettings* gs;
    bool outermost;
  } drop{gs, outermost};
  if (gs->FAsTextVisits->Add(this) < 0) return QString();
  return GetAsText();
}

QString TFormNode::GetAsText() {
  if (ChildCount() == 0) return QString();
  if (HasState(s_ToCalculate) && !FGlobalSettings->LoadingData()) RegisterRead();
  QStringList parts;
  for (int i = 0; i < ChildCount(); ++i) {
    const QString text = GetChilds(i)->AsText();
    if (!text.isEmpty()) parts << text;
  }
  return parts.join(QStringLiteral("\r\n"));
}

void TFormNode::CollectBranch(TCustomObjectList& list) {
  list.Add(this);
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->CollectBranch(list);
}

void TFormNode::SetAsText(const QString& Value) {
  if (!IsCalculatingNow()) {
    FLoadedTextVarAssigned = true;
    FLoadedTextValue = Value;
  }
  RegisterWrite(true, 0);
  // Only "identifier=value" lines set anything: a text without "=" (a
  // field's own value) needs no list of the branch.
  if (!Value.contains(QLatin1Char('='))) return;
  TCustomObjectList nodes;
  CollectBranch(nodes);
  QString text = Value;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    int i = 0;
    if (nodes.Find(line.left(eq), i)) nodes.GetItems(i)->SetAsText(line.mid(eq + 1));
  }
}

void TFormNode::SetImputValue(const QString& Value) {
  FImputValue = Value;
  if (FGlobalSettings->LoadingData() && !IsCalculatingNow()) {
    FLoadedImputAssigned = true;
    FLoadedImputValue = Value;
  }
}

// ---------------------------------------------------------------------------

Currency TruncToCurrency(long double x) {
  const long double scaled = std::trunc(x * 10000.0L);
  if (std::isnan(scaled)) return Currency();
  if (scaled >= 9223372036854775807.0L) return Currency::Max();
  if (scaled <= -9223372036854775808.0L) return Currency::Min();
  return Currency::FromRaw(static_cast<std::int64_t>(scaled));
}

// ---------------------------------------------------------------------------
// persistence in the engine's XML element tree

TXmlElement TFormNode::CreateNamedNode(TXmlDocument* pDocument, TXmlElement pNode, const QString& pName) {
  if (pNode) return pNode.AddChild(pName);
  if (pDocument) return pDocument->CreateRootElement(pName);
  return TXmlElement();
}

TXmlElement TFormNode::CreateNode(TXmlDocument* pDocument, TXmlElement pNode) {
  // "node" + the identifier, made on the stack.
  char name[32] = "node";
  *std::to_chars(name + 4, name + sizeof name - 1, FID).ptr = '\0';
  if (pNode) return AddChildElementUtf8(pNode, name);
  if (pDocument) return pDocument->CreateRootElement(QString::fromLatin1(name));
  return TXmlElement();
}

void TFormNode::SaveValue(TXmlElement) {}

TXmlElement TFormNode::SaveToNode(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments) {
  TXmlElement element = CreateNode(pDocument, pNode);
  if (!element) return element;
  if (CalcLockByUser()) SetAttributeUtf8(element, "locked", "true");
  if (HasState(s_Enabled) && !HasState(s_IsEmpty)) SaveValue(element);
  SaveChilds(pDocument, element, pSaveAttachments);
  return element;
}

void TFormNode::SaveChilds(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments) {
  for (int i = 0; i < ChildCount(); ++i) {
    TFormNode* child = GetChilds(i);
    if (!pSaveAttachments && dynamic_cast<TFormularz*>(child)) continue;
    child->SaveToNode(pDocument, pNode, pSaveAttachments);
  }
}

TXmlElement TFormNode::SaveToNodeConvert(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments) {
  TXmlElement element = CreateNode(pDocument, pNode);
  if (!element) return element;
  if (CalcLockByUser()) element.SetAttribute(QStringLiteral("locked"), QStringLiteral("true"));
  if (auto* field = dynamic_cast<TPoleFormularza*>(this)) {
    if (field->LastUpdateBy() == lubCalculations) {
      element.SetAttribute(QStringLiteral("calculated"), QStringLiteral("true"));
    }
    // Calculated results are not copied: the new tree computes its own.
    if (!field->IsResultField() || CalcLockByUser()) SaveValue(element);
  } else if (HasState(s_Enabled) && !HasState(s_IsEmpty)) {
    SaveValue(element);
  }
  SaveChildsConvert(pDocument, element, pSaveAttachments);
  return element;
}

void TFormNode::SaveChildsConvert(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments) {
  for (int i = 0; i < ChildCount(); ++i) {
    TFormNode* child = GetChilds(i);
    if (!pSaveAttachments && dynamic_cast<TFormularz*>(child)) continue;
    child->SaveToNodeConvert(pDocument, pNode, pSaveAttachments);
  }
}

bool TFormNode::SaveToFile(const QString& pFileName) {
  TXmlDocument document;
  SaveToNode(&document, TXmlElement(), true);
  return document.SaveToFile(pFileName, true);
}

void TFormNode::LoadFromNode(TXmlElement pNode, int pOfset) {
  if (!pNode) return;
  // Most elements carry neither attribute: they are looked at without a copy.
  if (!AttributeIsEmptyUtf8(pNode, "locked")) SetCalcLockByUser(TextToBool(pNode.Attribute(QStringLiteral("locked"))));
  if (!AttributeIsEmptyUtf8(pNode, "calculated") && TextToBool(pNode.Attribute(QStringLiteral("calculated")))) {
    if (auto* field = dynamic_cast<TPoleFormularza*>(this)) field->SetLastUpdateBy(lubCalculations);
  }
  LoadChilds(pNode, pOfset);
}

void TFormNode::LoadChilds(TXmlElement pNode, int pOfset) {
  if (!pNode || ChildCount() == 0 || !pNode.HasChildElements()) return;
  // Children and their elements normally come in the same order: the
  // elements are taken in turn, and only after the first miss are they
  // looked up by name (the first element of a name counts).
  TXmlElement cursor = pNode.FirstChildElement();
  std::unique_ptr<QHash<QByteArray, TXmlElement>> byName;
  char name[32] = "node";
  for (int i = 0; i < ChildCount(); ++i) {
    TFormNode* child = GetChilds(i);
    *std::to_chars(name + 4, name + sizeof name - 1, static_cast<long long>(pOfset) + child->ID()).ptr = '\0';
    TXmlElement found;
    if (!byName) {
      if (cursor && cursor.NameIs(name)) {
        found = cursor;
        cursor = cursor.NextSiblingElement();
      } else {
        byName = std::make_unique<QHash<QByteArray, TXmlElement>>();
        for (TXmlElement e = pNode.FirstChildElement(); e; e = e.NextSiblingElement()) {
          const QByteArray key = e.NodeName().toUtf8();
          if (!byName->contains(key)) byName->insert(key, e);
        }
      }
    }
    if (byName) found = byName->value(QByteArray(name));
    if (found) child->LoadFromNode(found, pOfset);
  }
}

int TFormNode::SavedIdOfset(TXmlElement pSaved, const TFormNode* pTarget) {
  const TXmlElement first = pSaved.FirstChildElement();
  if (!first || !pTarget || pTarget->ChildCount() == 0) return 0;
  const QString number = first.NodeName().mid(4);
  int saved = 0;
  if (!TryStrToInt(number, saved)) throw EConversionError::NotAnInteger(number);
  return saved - pTarget->GetChilds(0)->ID();
}

bool TFormNode::SetLoadedValue() {
  if (FLoadedTextVarAssigned) SetAsText(FLoadedTextValue);
  if (FLoadedEmptyAssigned && FLoadedEmpty && !Empty()) SetEmpty(true);
  return true;
}

void TFormNode::SetLoadedValueBranch() {
  SetLoadedValue();
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->SetLoadedValueBranch();
}

void TFormNode::ClearLoadedValue() {
  FLoadedTextVarAssigned = false;
  FLoadedVarAssigned = false;
  FLoadedImputAssigned = false;
  FLoadedEmptyAssigned = false;
}

void TFormNode::ClearLoadedValueBranch() {
  ClearLoadedValue();
  for (int i = 0; i < ChildCount(); ++i) GetChilds(i)->ClearLoadedValueBranch();
}
