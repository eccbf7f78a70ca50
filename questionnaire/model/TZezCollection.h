#pragma once

// A collection of topic items.

#include "questionnaire/model/TZezNode.h"

#include "platform/ClassName.h"

#include <vector>

// A class of topic items: its name (the items' text identifier) and how an
// item is made below a collection.
struct TZezNodeClass {
  QString Name;
  TZezNode* (*Create)(TSysNode* pParent, const QString& pTextId) = nullptr;

  // The class T, made with Make<T>(pParent, pTextId).
  template <class T>
  static const TZezNodeClass* Of() {
    static const TZezNodeClass kClass{ClassNameOf(typeid(T)), [](TSysNode* pParent, const QString& pTextId) -> TZezNode* {
                                        return TSysInterfaced::Make<T>(pParent, pTextId);
                                      }};
    return &kClass;
  }
};

class TZezCollection : public TSubNode, public virtual IZezCollection {
 public:
  TZezCollection(TSysNode* pParent, const QString& pTextId);

  int ItemCount() const { return static_cast<int>(FItems.size()); }
  int ItemMax() { return GetItemMax(); }

  // The largest number of items; -1 for no limit.
  virtual int GetItemMax() { return -1; }
  // The class of the items Add makes; none in the base.
  virtual const TZezNodeClass* GetItemClass() { return nullptr; }
  // After a deletion (also one that matched nothing).
  virtual void ItemDeleted() {}

  // ClearForms of the collection, then the first item that is pItem leaves
  // the list and is handed to its own counting; then ItemDeleted.
  void DeleteItem(const TIntf<IZezNode>& pItem) override;
  // The same for the item at pIndex; an index outside the list raises
  // EListError (after the ClearForms).
  void DeleteAt(int pIndex) override;
  // A new item of GetItemClass at the end (nil without a class). Its own
  // construction raises no notification through the collection; afterwards,
  // unless the root reconstructs, the collection raises one (also when
  // making the item failed).
  TIntf<IZezNode> Add() override;
  // DeleteAt(0) while there are items.
  void Clear() override;
  // Raises EListError outside the list.
  TIntf<IZezNode> GetItem(int pIndex) override { return TIntf<IZezNode>(GetItemObject(pIndex)); }
  int GetItemCount() override { return ItemCount(); }
  TZezNode* GetItemObject(int Index) const;

  // Out of the item list as well.
  void RemoveChild(TSysNode* Child) override;

 protected:
  // Appends an item made by a subclass (its own Add with more arguments)
  // the way Add does: notification processing on while it is made, one
  // change notification after it unless the root reconstructs.
  template <class Maker>
  TZezNode* AddItem(Maker&& pMake);
  // The same; when the root refuses the new item it is deleted again and
  // the answer is nil.
  template <class Maker>
  TZezNode* AddItemVetoable(Maker&& pMake);

 private:
  // Notes whether the root accepted the new item.
  void AfterAdd(bool pSwitched, TZezNode* pItem);
  std::vector<TZezNode*> FItems;
  bool FLastAddAccepted = true;
};

template <class Maker>
TZezNode* TZezCollection::AddItem(Maker&& pMake) {
  const bool switched = !ChangeNotificationProcessing();
  if (switched) SetChangeNotificationProcessing(true);
  TZezNode* item = nullptr;
  try {
    item = pMake();
    if (item) FItems.push_back(item);
  } catch (...) {
    AfterAdd(switched, nullptr);
    throw;
  }
  AfterAdd(switched, item);
  return item;
}

template <class Maker>
TZezNode* TZezCollection::AddItemVetoable(Maker&& pMake) {
  TZezNode* item = AddItem(std::forward<Maker>(pMake));
  if (item && !FLastAddAccepted) {
    DeleteItem(TIntf<IZezNode>(item));
    return nullptr;
  }
  return item;
}
