#pragma once

#include "engine/TFormNode.h"

#include <vector>

// A list of repeatable items (annexes of a return, employers, children, rows
// of a table). The items are children of the list (the child list owns
// them); FList orders them.
class TFormulDataList : public TFormNode {
 public:
  explicit TFormulDataList(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  ~TFormulDataList() override;

  // Appends an item created with the list as its parent: releases every short
  // lock, marks the list for recomputation and answers the item.
  TFormNode* AddItem(TFormNode* AItem);
  // Each concrete list calls its typed add operation (AddPITO and the like).
  virtual TFormNode* AddItem() = 0;
  // False for a negative index; otherwise releases every short lock, removes
  // and frees the item when the index is in range, marks the list and
  // answers true.
  virtual bool RemoveItem(int index);

  // With the read bookkeeping.
  int Count();
  int ItemIndex(const TFormNode* pItem);
  int CountEnabled();
  // Without any bookkeeping.
  int GetCountWithoutCalcInvok() const { return static_cast<int>(FList.size()); }
  TFormNode* GetItem(int index) const;

 protected:
  // The shape of a typed add operation: a new item of kind T with the list as
  // parent, appended and invalidated.
  template <class T>
  T* AddItemOf(const QString& ACaption) {
    T* item = TFormNode::CreateObj<T>(this, ACaption, true);
    AddItem(item);
    item->InvalidateBranch();
    return item;
  }

  std::vector<TFormNode*> FList;
};
