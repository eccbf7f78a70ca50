/*
 * Keeps a vector and a hash in step, so that a node's position is found by its identifier without
 * a scan; positions stay right because entries leave only when Clear empties both.
 */
#include "engine/TCustomObjectList.h"

#include "engine/TFormNode.h"

#include <stdexcept>

int TCustomObjectList::Add(TFormNode* obj) {
  const QString sid = QString::number(obj->ID());
  if (FSortList.contains(sid)) return -1;
  FList.push_back(obj);
  const int pos = static_cast<int>(FList.size()) - 1;
  FSortList.insert(sid, pos);
  return pos;
}

bool TCustomObjectList::Find(const QString& SID, int& i) const {
  const auto it = FSortList.constFind(SID);
  if (it == FSortList.constEnd()) return false;
  i = it.value();
  return true;
}

TFormNode* TCustomObjectList::GetItems(int i) const {
  // Tested before the cast below, which would turn a negative index into a huge unsigned one.
  if (i < 0 || i >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
  }
  return FList[static_cast<std::size_t>(i)];
}

void TCustomObjectList::Clear() {
  FSortList.clear();
  FList.clear();
}
