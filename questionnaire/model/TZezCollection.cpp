/*
 * Keeps a collection's items in an ordered list beside the inherited child list. Deleting takes an
 * item off the item list and switches its AutoFree on; if it dies, it comes back through
 * RemoveChild. An item still held stays among the children.
 */
#include "questionnaire/model/TZezCollection.h"

#include "transfer/DataTransferErrors.h"

#include <algorithm>

TZezCollection::TZezCollection(TSysNode* pParent, const QString& pTextId) : TSubNode(pParent, pTextId) {}

TZezNode* TZezCollection::GetItemObject(int Index) const {
  if (Index < 0 || Index >= ItemCount()) throw EListError(Index);
  return FItems[static_cast<std::size_t>(Index)];
}

TIntf<IZezNode> TZezCollection::Add() {
  const TZezNodeClass* cls = GetItemClass();
  return TIntf<IZezNode>(AddItem([this, cls]() -> TZezNode* { return cls ? cls->Create(this, cls->Name) : nullptr; }));
}

void TZezCollection::AfterAdd(bool pSwitched, TZezNode* pItem) {
  FLastAddAccepted = true;
  // Off before notifying, since TSysNode passes nothing up while the flag is on; a nested add
  // leaves the outer one's flag alone.
  if (pSwitched) SetChangeNotificationProcessing(false);
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) return;
  bool accept = true;
  ChangeNotification(this, pItem, accept);
  FLastAddAccepted = accept;
}

void TZezCollection::DeleteAt(int pIndex) {
  ClearForms();
  TZezNode* item = GetItemObject(pIndex);
  FItems.erase(FItems.begin() + pIndex);
  item->SetAutoFree(true);
  ItemDeleted();
}

void TZezCollection::DeleteItem(const TIntf<IZezNode>& pItem) {
  ClearForms();
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    TZezNode* item = FItems[i];
    if (static_cast<IZezNode*>(item) != pItem.get()) continue;
    // AutoFree first: an item that nothing holds dies now and takes itself
    // out of the list; the list is cleared of it in either case.
    item->SetAutoFree(true);
    // Searched for again because i may be stale; only pointers are compared, so a dead item is not
    // touched.
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it != FItems.end()) FItems.erase(it);
    break;
  }
  ItemDeleted();
}

void TZezCollection::Clear() {
  while (ItemCount() > 0) DeleteAt(0);
}

void TZezCollection::RemoveChild(TSysNode* Child) {
  auto it = std::find(FItems.begin(), FItems.end(), Child);
  // The item list is cleared before the inherited call, which may raise a notification.
  if (it != FItems.end()) FItems.erase(it);
  TSubNode::RemoveChild(Child);
}
