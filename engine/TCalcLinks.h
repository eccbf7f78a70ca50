#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TFormNode;

// An ordered set of nodes that does not own them: the dependency links of a
// node, the update queues, the short-lock list and the synchronisation
// registry. Each node stands in it at most once, in the order it was added.
//
// Storage. A node keeps eight of these sets, so a set takes 24 bytes. Most
// link sets hold one or two nodes: those live inside the set itself; larger
// sets move to one heap block (bookkeeping and slots) that grows by doubling
// and is kept when the set empties, so a set that is filled and emptied again
// and again (a queue, the links a recalculation records anew) allocates
// nothing in the steady state.
//
// Membership tests and removals: a short set is scanned; past a few slots an
// open-addressing index (one flat array of slot numbers, built by the first
// look-up that needs it, also kept when the set empties) maps each node to its
// slot, so they cost O(1). A set that is only appended to and taken from its
// head (the tree-wide queue) never builds one.
// A removal leaves an empty slot so that the positions of the other entries
// stay put, which keeps an iteration valid while the set changes under it
// (the passes mark, link and free nodes while they walk these sets). Empty
// slots are squeezed out once no iteration is running and they outnumber the
// entries; the empty slots in front of the first entry (a queue taken from
// its head) cost nothing and wait until the set needs room or empties. The
// index entry of a removed node stays behind: it names an emptied slot, so a
// look-up passes over it, and slots are never reused before the index is
// rebuilt or switched off.
class TCalcLinks {
 public:
  TCalcLinks() = default;
  TCalcLinks(const TCalcLinks&) = delete;
  TCalcLinks& operator=(const TCalcLinks&) = delete;
  ~TCalcLinks() {
    if (onHeap_) FreeHeap();
  }

  bool Contains(const TFormNode* node) const { return live_ != 0 && node && Find(node) != kNone; }
  // Appends the node unless present; true when it was appended.
  bool Add(TFormNode* node);
  // Appends a node the caller knows is not in the set (a queue that marks its
  // members on the node, a link just looked up): no look-up.
  void AddAbsent(TFormNode* node) {
    if (node && !onHeap_ && inlineSize_ < kInline) {
      inline_[inlineSize_++] = node;
      ++live_;
      return;
    }
    AddAbsentBeyondInline(node);
  }
  // Appends pCount nodes (none null, none in the set, no two alike) in their
  // order, as as many AddAbsent calls would, with room made once.
  void AddAbsent(TFormNode* const* pNodes, std::uint32_t pCount) {
    if (!onHeap_ && inlineSize_ + pCount <= kInline) {
      for (std::uint32_t i = 0; i < pCount; ++i) inline_[inlineSize_++] = pNodes[i];
      live_ += pCount;
      return;
    }
    AddAbsentRun(pNodes, pCount);
  }
  // Takes the node out; true when it was present.
  bool Remove(const TFormNode* node);
  void Clear();

  int Count() const { return static_cast<int>(live_); }
  bool IsEmpty() const { return live_ == 0; }
  TFormNode* First() const {
    if (live_ == 0) return nullptr;
    return onHeap_ ? heap_->slots[heap_->head] : (inline_[0] ? inline_[0] : inline_[1]);
  }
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
    const std::uint32_t end = Size();
    for (std::uint32_t i = Head(); i < end; ++i) {
      if (TFormNode* node = Slots()[i]) f(node);  // the slots may move while f runs
    }
  }

  // ForEach that, before each entry, asks the memory for the entry kAhead
  // slots further on: the passes walk long queues of nodes that are spread
  // over the heap, and the node is in the cache when its turn comes.
  template <class F>
  void ForEachAhead(F&& f) {
    if (live_ == 0) return;
    IterationGuard guard(this);
    const std::uint32_t end = Size();
    for (std::uint32_t i = Head(); i < end; ++i) {
      if (i + kAhead < end) PrefetchNode(Slots()[i + kAhead]);
      if (TFormNode* node = Slots()[i]) f(node);
    }
  }
  // The entry pAhead slots after the first (nullptr when that slot is empty
  // or beyond the end): a walk that takes entries from the head looks ahead.
  TFormNode* Peek(std::uint32_t pAhead) const {
    const std::uint32_t i = Head() + pAhead;
    return i < Size() ? Slots()[i] : nullptr;
  }
  // Asks for the first lines of a node (its flags and link sets); nothing
  // for nullptr.
  static void PrefetchNode(const TFormNode* node) {
    if (!node) return;
    const char* p = reinterpret_cast<const char*>(node);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
  }
  static constexpr std::uint32_t kAhead = 6;
  // Asks for the first line of the set's heap block (its bookkeeping and
  // first entries); nothing for a set that keeps its entries inline.
  void PrefetchEntries() const {
    if (onHeap_) __builtin_prefetch(heap_);
  }

  // The first entry for which pred(node) holds, or nullptr.
  template <class P>
  TFormNode* FindFirst(P&& pred) const {
    if (live_ == 0) return nullptr;
    TFormNode* const* slots = Slots();
    const std::uint32_t end = Size();
    for (std::uint32_t i = Head(); i < end; ++i) {
      if (TFormNode* node = slots[i]; node && pred(node)) return node;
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

  // The index: a power-of-two table of slot numbers + 1 (0 free), with its
  // bookkeeping in front of the table.
  struct Index {
    std::uint32_t capacity;  // entries allocated
    std::uint32_t mask;      // entries in use - 1 (0: the index is off)
    std::uint32_t used;      // entries not free (those of removed nodes included)
    std::uint32_t table[1];
  };

  // The heap block of a set that outgrew its inline slots.
  struct Heap {
    std::uint32_t capacity;  // slots allocated
    std::uint32_t size;      // slots in use (with holes)
    std::uint32_t head;      // the first slot that may hold an entry
    Index* index;
    TFormNode* slots[1];
  };

  TFormNode** Slots() { return onHeap_ ? heap_->slots : inline_; }
  TFormNode* const* Slots() const { return onHeap_ ? heap_->slots : inline_; }
  std::uint32_t Size() const { return onHeap_ ? heap_->size : inlineSize_; }
  std::uint32_t Head() const {
    if (onHeap_) return heap_->head;
    return inlineSize_ != 0 && !inline_[0] ? 1 : 0;
  }

  std::uint32_t Find(const TFormNode* node) const {
    if (!onHeap_) {
      for (std::uint32_t i = 0; i < inlineSize_; ++i) {
        if (inline_[i] == node) return i;
      }
      return kNone;
    }
    return FindOnHeap(node);
  }
  std::uint32_t FindOnHeap(const TFormNode* node) const;
  bool Indexed() const { return onHeap_ && heap_->index && heap_->index->mask != 0; }
  static std::uint32_t Hash(const TFormNode* node, std::uint32_t mask);
  // Moves the slots to a larger block: 8 slots, then twice as many, doubled
  // again until there are at least pAtLeast.
  void Grow(std::uint32_t pAtLeast = 0);
  void AddAbsentBeyondInline(TFormNode* node);
  void AddAbsentRun(TFormNode* const* pNodes, std::uint32_t pCount);
  void FreeHeap();
  // Appends a node that is not in the set, making room when the slots are
  // full.
  void Append(TFormNode* node);
  // The index is a look-up aid: Find builds it on a const set too.
  void BuildIndex() const;
  void IndexInsert(const TFormNode* node, std::uint32_t slot) const;
  void SkipHead() {
    Heap* h = heap_;
    while (h->head < h->size && !h->slots[h->head]) ++h->head;
  }
  void MaybeCompact() {
    if (iterating_ == 0 && (live_ == 0 || onHeap_)) CompactIfSparse();
  }
  void CompactIfSparse();
  void Compact();

  union {
    TFormNode* inline_[kInline] = {};
    Heap* heap_;
  };
  std::uint32_t live_ = 0;
  // Walks of this set in progress (nested walks of one set are bounded by the
  // stack long before this counter).
  std::uint16_t iterating_ = 0;
  std::uint8_t inlineSize_ = 0;  // slots in use while inline
  bool onHeap_ = false;
};

static_assert(sizeof(TCalcLinks) == 24, "a node keeps eight link sets: keep them small");
