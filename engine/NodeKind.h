#pragma once

// Whether a node is of a class (or derives from it), for searches that ask
// this of many nodes: a failing dynamic_cast walks the node's whole class
// hierarchy, comparing type names. The answer depends only on the node's
// class as it stands (typeid of the object), so it is asked once per class:
// then it is taken from a small per-thread table of the classes seen last,
// or, when that slot holds another class (nearly every field is a class of
// its own, so a walk over a whole tree meets thousands), from a per-thread
// table of every class met.

#include "engine/TFormNode.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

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
  thread_local std::unordered_map<const std::type_info*, bool> tKnown;
  auto it = tKnown.find(type);
  if (it == tKnown.end()) it = tKnown.emplace(type, dynamic_cast<const T*>(pNode) != nullptr).first;
  slot = TSlot{type, it->second};
  return it->second;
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

// The node as a T, as dynamic_cast<T*> answers it, for any class or
// interface T (also one the node's class takes in beside TFormNode), with
// the cast made once per class (TFormNode::CastOncePerClass).
template <class T>
T* NodeCast(TFormNode* pNode) {
  return static_cast<T*>(
      TFormNode::CastOncePerClass(pNode, typeid(T), [](TFormNode* n) -> void* { return dynamic_cast<T*>(n); }));
}
template <class T>
const T* NodeCast(const TFormNode* pNode) {
  return NodeCast<T>(const_cast<TFormNode*>(pNode));
}
