/*
 * Keeps the order of repeatable items as raw pointers in FList, while the inherited child list
 * owns them. Adding and removing release short locks before touching FList and mark the list for
 * recomputation afterwards.
 */
#include "engine/TFormulDataList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

TFormulDataList::TFormulDataList(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormNode(AParent, ACaption, AEnabled) {}

// The child list frees the items; the order list goes first.
TFormulDataList::~TFormulDataList() { FList.clear(); }

TFormNode* TFormulDataList::AddItem(TFormNode* AItem) {
  // Ownership must already lie with this list, because RemoveItem later extracts the item from its
  // children to free it.
  if (!AItem || AItem->Parent() != this) {
    throw std::invalid_argument("TFormulDataList::AddItem: the item must be created with the list as its parent");
  }
  GlobalSettings()->SetShortLockField(nullptr);
  FList.push_back(AItem);
  SetToCalculate(true);
  return AItem;
}

bool TFormulDataList::RemoveItem(int index) {
  if (index < 0) return false;
  GlobalSettings()->SetShortLockField(nullptr);
  // With three items, index 5 removes nothing, yet the list is still marked and the answer is
  // true.
  if (index < static_cast<int>(FList.size())) {
    TFormNode* item = FList[static_cast<std::size_t>(index)];
    // The pointer leaves FList before the item is freed, so no dangling entry remains.
    FList.erase(FList.begin() + index);
    std::unique_ptr<TFormNode> owned = ExtractChild(item);
    owned.reset();
  }
  SetToCalculate(true);
  return true;
}

int TFormulDataList::Count() {
  RegisterRead();
  return static_cast<int>(FList.size());
}

int TFormulDataList::ItemIndex(const TFormNode* pItem) {
  RegisterRead();
  const auto it = std::find(FList.begin(), FList.end(), pItem);
  return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

int TFormulDataList::CountEnabled() {
  RegisterRead();
  int n = 0;
  for (TFormNode* item : FList) {
    if (item->Enabled()) ++n;
  }
  return n;
}

TFormNode* TFormulDataList::GetItem(int index) const {
  // An empty list throws for every index.
  if (index < 0 || index >= static_cast<int>(FList.size())) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return FList[static_cast<std::size_t>(index)];
}
