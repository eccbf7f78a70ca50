/*
 * Runs the life of counted model objects and keeps the tree they form. FState moves from
 * construction through active to destruction, and the notifying and freeing code tests it, so a
 * node being torn down raises nothing and is not freed twice. The child list holds plain pointers
 * without references: a child lives by its own count and AutoFree. A dying child leaves through
 * its parent's RemoveChild, which changes the list under the loop that caused the death.
 */
#include "questionnaire/model/TSysNode.h"

#include "questionnaire/model/TZezNode.h"

#include <algorithm>

// --- TSysInterfaced --------------------------------------------------------------------------------

TSysInterfaced::TSysInterfaced(bool pAutoFree) {
  TMainInterfacedObject::SetAutoFree(pAutoFree);
  // The object's own reference while it is built.
  _AddRef();
}

void TSysInterfaced::RunConstruction() {
  try {
    Construct();
  } catch (...) {
    // Make has not returned yet, so no caller could free the half-built object.
    Free();
    throw;
  }
  FState = osActive;
  // The reference of the construction goes without freeing the object: one
  // with AutoFree on that nobody holds waits for its first reference.
  const bool autoFree = AutoFree();
  TMainInterfacedObject::SetAutoFree(false);
  _Release();
  // The base setter, not this class's own: that one could find an active object with a count of 0
  // and free it before Make returned it.
  TMainInterfacedObject::SetAutoFree(autoFree);
}

void TSysInterfaced::SetAutoFree(bool Value) {
  TMainInterfacedObject::SetAutoFree(Value);
  if (Value && FState == osActive && !IsDestroyed() && _RefCount() == 0) Free();
}

IInterface* TSysInterfaced::FindInterface(const QUuid& iid) { return FindZeznawikInterface(this, iid); }

void TSysInterfaced::BeforeDestruction() {
  FState = osDestruction;
  TMainInterfacedObject::BeforeDestruction();
}

// --- TSysNode ----------------------------------------------------------------------------------------

TSysNode::TSysNode(TSysNode* pParent, bool pAutoFree) : TSysInterfaced(pAutoFree), FParent(pParent) {}

void TSysNode::Construct() {
  TSysInterfaced::Construct();
  FChangeNotificationProcessing = false;
  if (FParent) FParent->AddChild(this);
  CreateChilds();
}

void TSysNode::BeforeDestruction() {
  TSysInterfaced::BeforeDestruction();
  FChangeNotificationProcessing = true;
  try {
    for (std::size_t i = FChilds.size(); i-- > 0;) {
      // A dying child may take siblings with it: with three children, if the death at i = 2
      // removes two, the size is 1, i = 1 is skipped and i = 0 still runs.
      if (i >= FChilds.size()) continue;
      TSysNode* child = FChilds[i];
      // A child that nothing holds dies here and leaves the list itself.
      child->SetAutoFree(true);
      // One still held lives on without this node: it must not reach back
      // to it when it goes.
      if (i < FChilds.size() && FChilds[i] == child) DetachChild(i);
    }
  } catch (...) {
    FChangeNotificationProcessing = false;
    throw;
  }
  FChangeNotificationProcessing = false;
  FChilds.clear();
  if (TSysNode* parent = FParent) {
    // Cleared first, so nothing the removal sets off can climb from this node to the parent again.
    FParent = nullptr;
    parent->RemoveChild(this);
  }
}

void TSysNode::DetachChild(std::size_t pIndex) {
  if (pIndex >= FChilds.size()) return;
  TSysNode* child = FChilds[pIndex];
  FChilds.erase(FChilds.begin() + static_cast<std::ptrdiff_t>(pIndex));
  if (child->FParent == this) child->FParent = nullptr;
}

void TSysNode::AddChild(TSysNode* Item) {
  if (!Item) return;
  if (std::find(FChilds.begin(), FChilds.end(), Item) == FChilds.end()) FChilds.push_back(Item);
}

void TSysNode::RemoveChild(TSysNode* Child) {
  auto it = std::find(FChilds.begin(), FChilds.end(), Child);
  if (it != FChilds.end()) FChilds.erase(it);
  ChildRemoved();
}

void TSysNode::ChildRemoved() {
  if (State() != osActive) return;
  bool accept = true;
  // The answer is dropped: the child is already out, and a refusal does not bring it back.
  ChangeNotification(this, this, accept);
}

void TSysNode::ChangeNotification(TSysNode* /*Sender*/, TSysNode* Node, bool& Accept) {
  // Each step up names the current node as sender, while Node stays the one that changed. Where
  // the climb stops, Accept keeps the value it came with.
  if (FParent && !FChangeNotificationProcessing && State() == osActive) FParent->ChangeNotification(this, Node, Accept);
}

TIntf<ISysNode> TSysNode::GetChild(int pIndex) {
  if (pIndex < 0 || pIndex >= ChildCount()) return nullptr;
  return TIntf<ISysNode>(FChilds[static_cast<std::size_t>(pIndex)]);
}

namespace {

template <class Test>
bool AllSubNodes(const std::vector<TSysNode*>& pChilds, Test&& pTest) {
  // Indexed with the size read each round, so a test that alters the list leaves no dangling
  // iterator.
  for (std::size_t i = 0; i < pChilds.size(); ++i) {
    auto* sub = dynamic_cast<TSubNode*>(pChilds[i]);
    if (sub && !pTest(sub)) return false;
  }
  return true;
}

}  // namespace

bool TSysNode::DeepEmpty() {
  return AllSubNodes(FChilds, [](TSubNode* n) { return n->DeepEmpty(); });
}

bool TSysNode::DeepNull() {
  return AllSubNodes(FChilds, [](TSubNode* n) { return n->DeepNull(); });
}

bool TSysNode::DeepNullNotResultFields() {
  return AllSubNodes(FChilds, [](TSubNode* n) { return n->DeepNullNotResultFields(); });
}

void TSysNode::DeepClear() {
  for (std::size_t i = 0; i < FChilds.size(); ++i) FChilds[i]->DeepClear();
}

TRootNode* TSysNode::GetZeznawik() const { return FindParentOfClass<TRootNode>(); }
