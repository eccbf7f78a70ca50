#pragma once

// The keyed indexes of the data-transfer layer: keys compared without
// regard to letter case, duplicates refused (EStringListError) unless a
// caller tests first or switches to ignoring them.

#include "transfer/DataTransferErrors.h"

#include <QHash>
#include <QString>

template <class T>
class TKeyIndex {
 public:
  static QString Fold(const QString& key) { return key.toCaseFolded(); }

  bool Contains(const QString& key) const { return FMap.contains(Fold(key)); }
  // The value under key, or T{} when none.
  T Find(const QString& key) const { return FMap.value(Fold(key), T{}); }
  bool Find(const QString& key, T& out) const {
    auto it = FMap.constFind(Fold(key));
    if (it == FMap.constEnd()) return false;
    out = *it;
    return true;
  }
  // Adds key; a key already present raises unless duplicates are ignored
  // (then the first entry stays). Answers whether the key was added.
  bool Add(const QString& key, T value) {
    const QString folded = Fold(key);
    auto it = FMap.find(folded);
    if (it != FMap.end()) {
      if (FIgnoreDuplicates) return false;
      throw EStringListError();
    }
    FMap.insert(folded, value);
    return true;
  }
  // Adds key when it is absent; answers whether it was added.
  bool AddIfAbsent(const QString& key, T value) {
    const QString folded = Fold(key);
    if (FMap.contains(folded)) return false;
    FMap.insert(folded, value);
    return true;
  }
  void Replace(const QString& key, T value) { FMap.insert(Fold(key), value); }
  void Remove(const QString& key) { FMap.remove(Fold(key)); }
  void Clear() { FMap.clear(); }
  int Count() const { return static_cast<int>(FMap.size()); }
  void Reserve(int n) { FMap.reserve(n); }
  void SetIgnoreDuplicates(bool Value) { FIgnoreDuplicates = Value; }

  // Removes every entry whose value is v.
  void RemoveValue(T v) {
    for (auto it = FMap.begin(); it != FMap.end();) {
      if (*it == v) {
        it = FMap.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  QHash<QString, T> FMap;
  bool FIgnoreDuplicates = false;
};
