#pragma once

// The keyed indexes of the data-transfer layer: keys compared without
// regard to letter case, duplicates refused (EStringListError) unless a
// caller tests first or switches to ignoring them.

#include "transfer/DataTransferErrors.h"

#include <QString>

#include <cstddef>
#include <memory_resource>
#include <unordered_map>

// Hash and equality of keys without regard to letter case, without making a
// folded copy of the key (lookups allocate nothing).
// (Not noexcept: the tables then keep each key's hash and never hash a
// key again when they grow.)
struct TCaseInsensitiveHash {
  std::size_t operator()(const QString& s) const {
    std::size_t h = 14695981039346656037ull;
    for (QChar c : s) {
      char16_t u = c.unicode();
      if (u < 0x80) {
        if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u + 32);
      } else {
        u = QChar::toCaseFolded(u);
      }
      h = (h ^ u) * 1099511628211ull;
    }
    return h;
  }
};
struct TCaseInsensitiveEqual {
  bool operator()(const QString& a, const QString& b) const noexcept {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
  }
};

template <class T>
class TKeyIndex {
 public:
  bool Contains(const QString& key) const { return FMap.find(key) != FMap.end(); }
  // The value under key, or T{} when none.
  T Find(const QString& key) const {
    auto it = FMap.find(key);
    return it == FMap.end() ? T{} : it->second;
  }
  bool Find(const QString& key, T& out) const {
    auto it = FMap.find(key);
    if (it == FMap.end()) return false;
    out = it->second;
    return true;
  }
  // Adds key; a key already present raises unless duplicates are ignored
  // (then the first entry stays). Answers whether the key was added.
  bool Add(const QString& key, T value) {
    if (FMap.try_emplace(key, value).second) return true;
    if (FIgnoreDuplicates) return false;
    throw EStringListError();
  }
  // Adds key when it is absent; answers whether it was added.
  bool AddIfAbsent(const QString& key, T value) { return FMap.try_emplace(key, value).second; }
  void Replace(const QString& key, T value) { FMap.insert_or_assign(key, value); }
  void Remove(const QString& key) { FMap.erase(key); }
  void Clear() { FMap.clear(); }
  int Count() const { return static_cast<int>(FMap.size()); }
  void Reserve(int n) { FMap.reserve(n); }
  void SetIgnoreDuplicates(bool Value) { FIgnoreDuplicates = Value; }

  // Removes every entry whose value is v.
  void RemoveValue(T v) {
    for (auto it = FMap.begin(); it != FMap.end();) {
      if (it->second == v) {
        it = FMap.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  // The entries come from a pool of their own: a binding adds thousands of
  // small nodes at once and frees them together.
  std::pmr::unsynchronized_pool_resource FPool;
  std::pmr::unordered_map<QString, T, TCaseInsensitiveHash, TCaseInsensitiveEqual> FMap{&FPool};
  bool FIgnoreDuplicates = false;
};
