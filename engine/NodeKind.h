#pragma once

// Whether a node is of a class (or derives from it), for searches that ask
// this of many nodes: a failing dynamic_cast walks the node's whole class
// hierarchy, comparing type names. The answer depends only on the node's
// class as it stands (typeid of the object), so it is asked once per class
// and then taken from a small per-thread table of the classes seen last.

#include "engine/TFormNode.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

template <class T>
bool IsNodeOfKind(const TFormNode* pNode) {
  if (!pNode) return false;
  struct TSlot {
    const std::type_info* Type;
    bool Is;
  };
  constexpr std::size_t kSlots = 256;
  thread_local TSlot tSlots[kSlots] = {};
  const std::type_info* type = &typeid(*pNode);
  TSlot& slot = tSlots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1)];
  if (slot.Type == type) return slot.Is;
  const bool is = dynamic_cast<const T*>(pNode) != nullptr;
  slot = TSlot{type, is};
  return is;
}

// The node as a T when it is one, else nullptr (IsNodeOfKind, then a static
// cast).
template <class T>
T* NodeAsKind(TFormNode* pNode) {
  static_assert(std::is_base_of_v<TFormNode, T>, "NodeAsKind casts to node classes");
  return IsNodeOfKind<T>(pNode) ? static_cast<T*>(pNode) : nullptr;
}
template <class T>
const T* NodeAsKind(const TFormNode* pNode) {
  static_assert(std::is_base_of_v<TFormNode, T>, "NodeAsKind casts to node classes");
  return IsNodeOfKind<T>(pNode) ? static_cast<const T*>(pNode) : nullptr;
}
