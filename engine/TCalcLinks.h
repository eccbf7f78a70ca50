#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TFormNode;

// An ordered set of nodes that does not own them: the dependency links of a
// node, the update queues, the short-lock list and the synchronisation
// registry. Each node stands in it at most once, in the order it was added.
//
// Storage. Most link sets hold one or two nodes: those live inside the set
// itself; larger sets move to one heap array that grows by doubling and is
// kept when the set empties, so a set that is filled and emptied again and
// again (a queue, the links a recalculation records anew) allocates nothing
// in the steady state.
//
// Membership tests and removals: a short set is scanned; past a few slots an
// open-addressing index (one flat array of slot numbers, built lazily, also
// kept when the set empties) maps each node to its slot, so they cost O(1).
// A removal leaves an empty slot so that the positions of the other entries
// stay put, which keeps an iteration valid while the set changes under it
// (the passes mark, link and free nodes while they walk these sets). Empty
// slots are squeezed out once no iteration is running and they outnumber the
// entries.
class TCalcLinks {
 public:
  TCalcLinks() = default;
  TCalcLinks(const TCalcLinks&) = delete;
  TCalcLinks& operator=(const TCalcLinks&) = delete;
  ~TCalcLinks();

  bool Contains(const TFormNode* node) const { return node && Find(node) != kNone; }
  // Appends the node unless present; true when it was appended.
  bool Add(TFormNode* node);
  // Takes the node out; true when it was present.
  bool Remove(const TFormNode* node);
  void Clear();

  int Count() const { return static_cast<int>(live_); }
  bool IsEmpty() const { return live_ == 0; }
  TFormNode* First() const { return live_ == 0 ? nullptr : data_[head_]; }
  // Removes and answers the first node (nullptr when empty).
  TFormNode* TakeFirst();
  // The entries in order (a copy).
  std::vector<TFormNode*> Items() const;

  // Calls f(node) for every entry present when the walk starts, in order;
  // an entry removed meanwhile is skipped, entries added meanwhile are not
  // visited.
  template <class F>
  void ForEach(F&& f) {
    if (live_ == 0) return;
    IterationGuard guard(this);
    const std::uint32_t end = size_;
    for (std::uint32_t i = head_; i < end; ++i) {
      if (TFormNode* node = data_[i]) f(node);  // data_ may move while f runs
    }
  }

  // The first entry for which pred(node) holds, or nullptr.
  template <class P>
  TFormNode* FindFirst(P&& pred) const {
    for (std::uint32_t i = head_; i < size_; ++i) {
      if (TFormNode* node = data_[i]; node && pred(node)) return node;
    }
    return nullptr;
  }

 private:
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
  static constexpr std::uint32_t kInline = 2;
  // Sets with more slots in use than this are looked up through the index.
  static constexpr std::uint32_t kScanLimit = 12;

  struct IterationGuard {
    explicit IterationGuard(TCalcLinks* l) : links(l) { ++links->iterating_; }
    ~IterationGuard() {
      if (--links->iterating_ == 0) links->MaybeCompact();
    }
    TCalcLinks* links;
  };

  // The index: a power-of-two table of slot numbers + 1 (0 free, kTombstone
  // a removed entry), with its bookkeeping in front of the table.
  struct Index {
    std::uint32_t capacity;  // entries allocated
    std::uint32_t mask;      // entries in use - 1 (0: the index is off)
    std::uint32_t used;      // entries not free (tombstones included)
    std::uint32_t table[1];
  };
  static constexpr std::uint32_t kTombstone = static_cast<std::uint32_t>(-1);

  std::uint32_t Find(const TFormNode* node) const;
  bool Indexed() const { return index_ && index_->mask != 0; }
  static std::uint32_t Hash(const TFormNode* node, std::uint32_t mask);
  void Grow();
  void BuildIndex();
  void IndexInsert(const TFormNode* node, std::uint32_t slot);
  void IndexErase(const TFormNode* node);
  void SkipHead();
  void MaybeCompact();
  void Compact();

  TFormNode** data_ = inline_;
  std::uint32_t size_ = 0;  // slots in use (with holes)
  std::uint32_t capacity_ = kInline;
  std::uint32_t head_ = 0;  // the first slot that may hold an entry
  std::uint32_t live_ = 0;
  std::uint32_t iterating_ = 0;
  Index* index_ = nullptr;
  TFormNode* inline_[kInline] = {};
};
