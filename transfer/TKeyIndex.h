#pragma once

// The keyed indexes of the data-transfer layer: keys compared without
// regard to letter case, duplicates refused (EStringListError) unless a
// caller tests first or switches to ignoring them.

#include "platform/SameCharacters.h"
#include "transfer/DataTransferErrors.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// Hash and equality of keys without regard to letter case, without making a
// folded copy of the key (lookups allocate nothing).
struct TCaseInsensitiveHash {
  std::size_t operator()(const QString& s) const {
    // Sixteen characters at a time where SSE2 is there, then four; a run of
    // plain ASCII is folded to lower case in one step, any other character
    // by its Unicode case folding. Keys equal without regard to case have
    // the same length, so they are cut into the same blocks and each block
    // folds to the same words.
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    std::uint64_t h = 14695981039346656037ull ^ static_cast<std::uint64_t>(n);
    qsizetype i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
      const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(static_cast<short>(0xFF80)));
      std::uint64_t w[4];
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) {
        for (int k = 0; k < 4; ++k) {
          w[k] = 0;
          for (int j = 0; j < 4; ++j) w[k] |= static_cast<std::uint64_t>(Fold(p[i + 4 * k + j])) << (16 * j);
        }
      } else {
        // 'A'..'Z' in a lane: moved by 0x8000 - 'A' it lands on 0x8000 to
        // 0x8019, the lowest signed numbers (every other lane, under 0x80,
        // lands above).
        const __m128i shift = _mm_set1_epi16(static_cast<short>(0x8000 - 'A'));
        const __m128i limit = _mm_set1_epi16(static_cast<short>(0x8000 + 26));
        const __m128i bit = _mm_set1_epi16(0x20);
        a = _mm_or_si128(a, _mm_and_si128(_mm_cmplt_epi16(_mm_add_epi16(a, shift), limit), bit));
        b = _mm_or_si128(b, _mm_and_si128(_mm_cmplt_epi16(_mm_add_epi16(b, shift), limit), bit));
        w[0] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(a));
        w[1] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(a, a)));
        w[2] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(b));
        w[3] = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(b, b)));
      }
      h = Mix(w[0] ^ h, w[1] ^ 0xA0761D6478BD642Full);
      h = Mix(w[2] ^ h, w[3] ^ 0xE7037ED1A0B428DBull);
    }
#endif
    for (; i + 4 <= n; i += 4) {
      std::uint64_t x;
      std::memcpy(&x, p + i, sizeof x);
      if (x & 0xFF80FF80FF80FF80ull) {
        x = 0;
        for (int k = 0; k < 4; ++k) x |= static_cast<std::uint64_t>(Fold(p[i + k])) << (16 * k);
      } else {
        // 'A'..'Z' in a lane: adding 0x3F reaches 0x80, adding 0x25 does not.
        const std::uint64_t upper =
            (x + 0x003F003F003F003Full) & ~(x + 0x0025002500250025ull) & 0x0080008000800080ull;
        x |= upper >> 2;
      }
      h = (h ^ x) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ Fold(p[i])) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }

 private:
  static char16_t Fold(char16_t u) {
    if (u < 0x80) return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + 32) : u;
    return QChar::toCaseFolded(u);
  }
  // Both halves of the full product, folded together.
  static std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 m = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(m) ^ static_cast<std::uint64_t>(m >> 64);
  }
};
struct TCaseInsensitiveEqual {
  bool operator()(const QString& a, const QString& b) const noexcept {
    // Keys are nearly always looked up as they were spelt when added: the
    // exact comparison settles those without folding every character.
    if (a.size() != b.size()) return false;
    if (SameCharacters(a, b)) return true;
    return a.compare(b, Qt::CaseInsensitive) == 0;
  }
};

// A key with its hash made once, for a key looked up or added in several
// indexes in a row (the caller keeps the text alive while the key is used).
class TIndexKey {
 public:
  explicit TIndexKey(const QString& Text) : FText(&Text), FHash(TCaseInsensitiveHash{}(Text)) {}
  const QString& Text() const { return *FText; }
  std::size_t Hash() const { return FHash; }

 private:
  const QString* FText;
  std::size_t FHash;
};

template <class T>
class TKeyIndex {
 public:
  bool Contains(const QString& key) const { return Contains(TIndexKey(key)); }
  bool Contains(const TIndexKey& key) const { return FMap->find(key) != FMap->end(); }
  // The value under key, or T{} when none.
  T Find(const QString& key) const { return Find(TIndexKey(key)); }
  T Find(const TIndexKey& key) const {
    auto it = FMap->find(key);
    return it == FMap->end() ? T{} : it->second;
  }
  bool Find(const QString& key, T& out) const { return Find(TIndexKey(key), out); }
  bool Find(const TIndexKey& key, T& out) const {
    auto it = FMap->find(key);
    if (it == FMap->end()) return false;
    out = it->second;
    return true;
  }
  // Adds key; a key already present raises unless duplicates are ignored
  // (then the first entry stays). Answers whether the key was added.
  bool Add(const QString& key, T value) { return Add(TIndexKey(key), value); }
  bool Add(const TIndexKey& key, T value) {
    if (Emplace(key, value).second) return true;
    if (FIgnoreDuplicates) return false;
    throw EStringListError();
  }
  // Adds key when it is absent; answers whether it was added.
  bool AddIfAbsent(const QString& key, T value) { return Emplace(TIndexKey(key), value).second; }
  bool AddIfAbsent(const TIndexKey& key, T value) { return Emplace(key, value).second; }
  // Adds key when it is absent; answers the value under key (the new one
  // or the one already there) and whether it was added.
  std::pair<T*, bool> TryAdd(const QString& key, T value) {
    auto [it, added] = Emplace(TIndexKey(key), value);
    return {&it->second, added};
  }
  void Replace(const QString& key, T value) {
    const TIndexKey k(key);
    FMap->insert_or_assign(TEntryKey{key, k.Hash()}, value);
  }
  void Remove(const QString& key) {
    auto it = FMap->find(TIndexKey(key));
    if (it != FMap->end()) FMap->erase(it);
  }
  void Clear() {
    // The keys go one by one, their nodes with the buffer at once.
    FMap.reset();
    FPool.release();
    FMap.emplace(&FPool);
  }
  int Count() const { return static_cast<int>(FMap->size()); }
  // Calls f(key, value) for every entry, in no particular order.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [key, value] : *FMap) f(key.Text, value);
  }
  void Reserve(int n) { FMap->reserve(n); }
  void SetIgnoreDuplicates(bool Value) { FIgnoreDuplicates = Value; }

  // Removes every entry whose value is v.
  void RemoveValue(T v) {
    for (auto it = FMap->begin(); it != FMap->end();) {
      if (it->second == v) {
        it = FMap->erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  // A stored key keeps its hash: the table never hashes a text again, when
  // it grows or when a key made once (TIndexKey) is looked up.
  struct TEntryKey {
    QString Text;
    std::size_t Hash;
  };
  struct THashOf {
    using is_transparent = void;
    std::size_t operator()(const TEntryKey& k) const noexcept { return k.Hash; }
    std::size_t operator()(const TIndexKey& k) const noexcept { return k.Hash(); }
  };
  struct TSameKey {
    using is_transparent = void;
    bool operator()(const TEntryKey& a, const TEntryKey& b) const noexcept {
      return a.Hash == b.Hash && TCaseInsensitiveEqual{}(a.Text, b.Text);
    }
    bool operator()(const TIndexKey& a, const TEntryKey& b) const noexcept {
      return a.Hash() == b.Hash && TCaseInsensitiveEqual{}(a.Text(), b.Text);
    }
    bool operator()(const TEntryKey& a, const TIndexKey& b) const noexcept { return (*this)(b, a); }
  };
  using TMap = std::pmr::unordered_map<TEntryKey, T, THashOf, TSameKey>;
  // The entry under key, added with value when absent (the text is copied
  // only then).
  std::pair<typename TMap::iterator, bool> Emplace(const TIndexKey& key, T value) {
    auto it = FMap->find(key);
    if (it != FMap->end()) return {it, false};
    return FMap->try_emplace(TEntryKey{key.Text(), key.Hash()}, value);
  }
  // The entries come from a buffer of their own that only grows: a binding
  // adds thousands of small nodes at once, and they are given back together
  // when the index is cleared or freed, not node by node. (An entry is only
  // ever removed by Remove and RemoveValue, which no binding calls; its room
  // then waits for the next Clear.)
  std::pmr::monotonic_buffer_resource FPool;
  std::optional<TMap> FMap{std::in_place, &FPool};
  bool FIgnoreDuplicates = false;
};

// An index of items whose keys come from two places: a read-only table of
// key -> item position shared by every form bound from the same plan (the
// position is one in the owner's item list; a key counts only once its
// item is there), and the owner's own entries for every key added apart
// from that table. A key is in at most one of the two: adding a key the
// table holds is a duplicate.
template <class T>
class TSharedKeyIndex {
 public:
  explicit TSharedKeyIndex(const std::vector<T*>* pItems) : FItems(pItems) {}
  TSharedKeyIndex(const TSharedKeyIndex&) = delete;
  TSharedKeyIndex& operator=(const TSharedKeyIndex&) = delete;

  // Takes the shared table (nullptr: none; kept, not copied).
  void Share(const TKeyIndex<int>* pShared) { FShared = pShared; }
  bool Shares() const { return FShared != nullptr; }

  bool Contains(const QString& key) const { return Contains(TIndexKey(key)); }
  bool Contains(const TIndexKey& key) const { return InShared(key) || FOwn.Contains(key); }
  // The item under key, or nullptr.
  T* Find(const QString& key) const { return Find(TIndexKey(key)); }
  T* Find(const TIndexKey& key) const {
    if (FShared) {
      int pos = -1;
      if (FShared->Find(key, pos) && static_cast<std::size_t>(pos) < FItems->size()) {
        return (*FItems)[static_cast<std::size_t>(pos)];
      }
      if (FOwn.Count() == 0) return nullptr;
    }
    return FOwn.Find(key);
  }
  // Adds key; a key already present (in either place) raises.
  bool Add(const QString& key, T* value) { return Add(TIndexKey(key), value); }
  bool Add(const TIndexKey& key, T* value) {
    if (InShared(key)) throw EStringListError();
    return FOwn.Add(key, value);
  }
  // Adds key when it is absent; answers whether it was added.
  bool AddIfAbsent(const QString& key, T* value) { return AddIfAbsent(TIndexKey(key), value); }
  bool AddIfAbsent(const TIndexKey& key, T* value) {
    if (InShared(key)) return false;
    return FOwn.AddIfAbsent(key, value);
  }
  // Empties both (the shared table is let go).
  void Clear() {
    FShared = nullptr;
    FOwn.Clear();
  }
  int Count() const {
    int n = FOwn.Count();
    if (FShared) {
      FShared->ForEach([&](const QString&, int pos) {
        if (static_cast<std::size_t>(pos) < FItems->size()) ++n;
      });
    }
    return n;
  }
  // Calls f(key, item) for every entry, in no particular order.
  template <class F>
  void ForEach(F&& f) const {
    if (FShared) {
      FShared->ForEach([&](const QString& key, int pos) {
        if (static_cast<std::size_t>(pos) < FItems->size()) f(key, (*FItems)[static_cast<std::size_t>(pos)]);
      });
    }
    FOwn.ForEach(f);
  }
  // Room in the own entries.
  void Reserve(int n) { FOwn.Reserve(n); }

 private:
  bool InShared(const TIndexKey& key) const {
    int pos = -1;
    return FShared && FShared->Find(key, pos) && static_cast<std::size_t>(pos) < FItems->size();
  }

  const std::vector<T*>* FItems;
  const TKeyIndex<int>* FShared = nullptr;
  TKeyIndex<T*> FOwn;
};

// Pointers by whole-number key (first entry of a key stays), in one open
// table: no allocation per entry, as a form registers thousands of boxes
// by node number at once.
template <class T>
class TIntKeyIndex {
 public:
  // Adds key with value (not nullptr) when absent; answers whether it was added.
  bool TryAdd(int key, T* value) {
    if ((FCount + 1) * 4 > FSlots.size() * 3) Grow(FSlots.empty() ? 64 : FSlots.size() * 2);
    const std::size_t mask = FSlots.size() - 1;
    std::size_t i = Slot(key);
    for (; FSlots[i].Value; i = (i + 1) & mask) {
      if (FSlots[i].Key == key) return false;
    }
    FSlots[i] = {key, value};
    ++FCount;
    return true;
  }
  // The value under key, or nullptr.
  T* Find(int key) const {
    if (FSlots.empty()) return nullptr;
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t i = Slot(key); FSlots[i].Value; i = (i + 1) & mask) {
      if (FSlots[i].Key == key) return FSlots[i].Value;
    }
    return nullptr;
  }
  void Clear() {
    FSlots.clear();
    FCount = 0;
  }
  // Room for n entries without growing.
  void Reserve(int n) {
    std::size_t size = 64;
    while (size * 3 < static_cast<std::size_t>(n) * 4) size *= 2;
    if (size > FSlots.size()) Grow(size);
  }
  int Count() const { return static_cast<int>(FCount); }

 private:
  struct TSlot {
    int Key = 0;
    T* Value = nullptr;
  };
  std::size_t Slot(int key) const {
    // Fibonacci hashing: node numbers come in runs, spread over the table.
    const std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (FSlots.size() - 1);
  }
  void Grow(std::size_t size) {
    std::vector<TSlot> old;
    old.swap(FSlots);
    FSlots.assign(size, TSlot{});
    const std::size_t mask = size - 1;
    for (const TSlot& s : old) {
      if (!s.Value) continue;
      std::size_t i = Slot(s.Key);
      while (FSlots[i].Value) i = (i + 1) & mask;
      FSlots[i] = s;
    }
  }
  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};
