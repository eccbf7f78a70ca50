#include "engine/TCalcLinks.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

std::uint32_t NextPowerOfTwo(std::uint32_t n) {
  std::uint32_t p = 16;
  while (p < n) p <<= 1;
  return p;
}

}  // namespace

void TCalcLinks::FreeHeap() {
  std::free(heap_->index);
  std::free(heap_);
}

// Used only here: inlined into the look-ups.
[[gnu::always_inline]] inline std::uint32_t TCalcLinks::Hash(const TFormNode* node, std::uint32_t mask) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(node);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h) & mask;
}

std::uint32_t TCalcLinks::FindOnHeap(const TFormNode* node) const {
  const Heap* h = heap_;
  if (h->size != 0 && h->slots[h->size - 1] == node) return h->size - 1;  // the entry just added
  if (const Index* index = h->index; index && index->mask != 0) {
    const std::uint32_t mask = index->mask;
    for (std::uint32_t p = Hash(node, mask);; p = (p + 1) & mask) {
      const std::uint32_t e = index->table[p];
      if (e == 0) return kNone;
      if (h->slots[e - 1] == node) return e - 1;  // an emptied slot holds nullptr
    }
  }
  if (h->size - h->head > kScanLimit) {
    BuildIndex();
    return FindOnHeap(node);
  }
  for (std::uint32_t i = h->head; i < h->size; ++i) {
    if (h->slots[i] == node) return i;
  }
  return kNone;
}

bool TCalcLinks::Add(TFormNode* node) {
  if (!node || (live_ != 0 && Find(node) != kNone)) return false;
  Append(node);
  return true;
}

void TCalcLinks::Append(TFormNode* node) {
  if (!onHeap_) {
    if (inlineSize_ == kInline) {
      // Squeeze a hole out when no walk runs, else move to the heap.
      if (iterating_ == 0 && live_ < kInline) Compact();
      if (inlineSize_ == kInline) Grow();
    }
    if (!onHeap_) {
      inline_[inlineSize_++] = node;
      ++live_;
      return;
    }
  }
  if (heap_->size == heap_->capacity) {
    // Squeeze the holes out when they are many, else make room.
    if (iterating_ == 0 && (heap_->size - live_) * 2 >= heap_->size) Compact();
    if (heap_->size == heap_->capacity) Grow();
  }
  Heap* h = heap_;
  const std::uint32_t slot = h->size++;
  h->slots[slot] = node;
  ++live_;
  if (Indexed()) IndexInsert(node, slot);
}

void TCalcLinks::AddAbsentBeyondInline(TFormNode* node) {
  if (!node) return;
  if (onHeap_ && heap_->size != heap_->capacity) {
    Heap* h = heap_;
    const std::uint32_t slot = h->size++;
    h->slots[slot] = node;
    ++live_;
    if (Indexed()) IndexInsert(node, slot);
    return;
  }
  // A full set makes room; the node is known to be absent, so it is not
  // looked up (a look-up in a long set would build the index).
  Append(node);
}

void TCalcLinks::AddAbsentRun(TFormNode* const* pNodes, std::uint32_t pCount) {
  if (pCount == 0) return;
  if (!onHeap_) {
    // The run did not fit the inline slots as they stand (AddAbsent tried):
    // a hole among them is squeezed out first, as Append does.
    if (iterating_ == 0 && live_ < inlineSize_) Compact();
    if (inlineSize_ + pCount <= kInline) {
      for (std::uint32_t i = 0; i < pCount; ++i) inline_[inlineSize_++] = pNodes[i];
      live_ += pCount;
      return;
    }
  } else if (heap_->size + pCount > heap_->capacity && iterating_ == 0 &&
             (heap_->size - live_) * 2 >= heap_->size) {
    Compact();
  }
  const std::uint32_t size = Size();
  if (size > UINT32_MAX - pCount) throw std::length_error("TCalcLinks: too many entries");
  if (!onHeap_ || size + pCount > heap_->capacity) Grow(size + pCount);
  Heap* h = heap_;
  live_ += pCount;
  if (!Indexed()) {
    std::memcpy(h->slots + h->size, pNodes, sizeof(TFormNode*) * pCount);
    h->size += pCount;
    return;
  }
  for (std::uint32_t i = 0; i < pCount; ++i) {
    // One at a time: a rebuild of the index takes in the slots filled so far.
    const std::uint32_t slot = h->size++;
    h->slots[slot] = pNodes[i];
    IndexInsert(pNodes[i], slot);
  }
}

bool TCalcLinks::Remove(const TFormNode* node) {
  if (!node || live_ == 0) return false;
  const std::uint32_t pos = Find(node);
  if (pos == kNone) return false;
  Slots()[pos] = nullptr;
  --live_;
  if (onHeap_ && pos == heap_->head) SkipHead();
  MaybeCompact();
  return true;
}

TFormNode* TCalcLinks::TakeFirst() {
  if (live_ == 0) return nullptr;
  if (onHeap_) {
    // The head slot holds the first entry whenever the set is not empty.
    Heap* h = heap_;
    TFormNode* node = h->slots[h->head];
    h->slots[h->head++] = nullptr;
    if (--live_ == 0) {
      if (iterating_ == 0) {
        h->size = 0;
        h->head = 0;
        if (h->index) h->index->mask = 0;
      }
      return node;
    }
    while (!h->slots[h->head]) ++h->head;  // an entry follows: live_ counts it
    if (iterating_ == 0) {
      const std::uint32_t holes = h->size - h->head - live_;
      if (holes > 32 && holes > live_) Compact();
    }
    return node;
  }
  const std::uint32_t head = Head();
  TFormNode* node = inline_[head];
  inline_[head] = nullptr;
  --live_;
  MaybeCompact();
  return node;
}

void TCalcLinks::Clear() {
  TFormNode** slots = Slots();
  if (iterating_ > 0) {
    // The walk goes on over the same slots: empty them where they are.
    for (std::uint32_t i = Head(), end = Size(); i < end; ++i) slots[i] = nullptr;
    if (onHeap_) heap_->head = heap_->size;
  } else if (onHeap_) {
    heap_->size = 0;
    heap_->head = 0;
  } else {
    inline_[0] = inline_[1] = nullptr;
    inlineSize_ = 0;
  }
  live_ = 0;
  if (onHeap_ && heap_->index) heap_->index->mask = 0;
}

std::vector<TFormNode*> TCalcLinks::Items() const {
  std::vector<TFormNode*> items;
  items.reserve(live_);
  TFormNode* const* slots = Slots();
  for (std::uint32_t i = Head(), end = Size(); i < end; ++i) {
    if (slots[i]) items.push_back(slots[i]);
  }
  return items;
}

void TCalcLinks::Grow(std::uint32_t pAtLeast) {
  // Slots keep their positions (a walk or the index may refer to them).
  const std::uint32_t oldCapacity = onHeap_ ? heap_->capacity : kInline;
  if (oldCapacity > (UINT32_MAX >> 2) || pAtLeast > (UINT32_MAX >> 2)) {
    throw std::length_error("TCalcLinks: too many entries");
  }
  std::uint32_t capacity = oldCapacity < 8 ? 8 : oldCapacity * 2;
  while (capacity < pAtLeast) capacity *= 2;
  auto* grown = static_cast<Heap*>(std::malloc(offsetof(Heap, slots) + sizeof(TFormNode*) * capacity));
  if (!grown) throw std::bad_alloc();
  grown->capacity = capacity;
  if (onHeap_) {
    grown->size = heap_->size;
    grown->head = heap_->head;
    grown->index = heap_->index;
    std::memcpy(grown->slots, heap_->slots, sizeof(TFormNode*) * heap_->size);
    std::free(heap_);
  } else {
    // The head is the first slot holding an entry (the size when none does).
    std::uint32_t head = 0;
    while (head < inlineSize_ && !inline_[head]) ++head;
    grown->size = inlineSize_;
    grown->head = head;
    grown->index = nullptr;
    std::memcpy(grown->slots, inline_, sizeof(TFormNode*) * inlineSize_);
    inlineSize_ = 0;
    onHeap_ = true;
  }
  heap_ = grown;
}

void TCalcLinks::BuildIndex() const {
  Heap* h = heap_;
  const std::uint32_t entries = NextPowerOfTwo(live_ * 2 + 2);
  if (!h->index || h->index->capacity < entries) {
    std::free(h->index);
    h->index = nullptr;
    auto* index = static_cast<Index*>(std::malloc(sizeof(Index) + sizeof(std::uint32_t) * (entries - 1)));
    if (!index) throw std::bad_alloc();
    index->capacity = entries;
    h->index = index;
  }
  Index* index = h->index;
  index->mask = entries - 1;
  index->used = 0;
  std::memset(index->table, 0, sizeof(std::uint32_t) * entries);
  for (std::uint32_t i = h->head; i < h->size; ++i) {
    if (h->slots[i]) IndexInsert(h->slots[i], i);
  }
}

void TCalcLinks::IndexInsert(const TFormNode* node, std::uint32_t slot) const {
  Index* index = heap_->index;
  if ((index->used + 1) * 2 > index->mask + 1) {
    BuildIndex();  // the slot is filled already: the rebuild takes it in
    return;
  }
  const std::uint32_t mask = index->mask;
  std::uint32_t p = Hash(node, mask);
  while (index->table[p] != 0) p = (p + 1) & mask;
  index->table[p] = slot + 1;
  ++index->used;
}

void TCalcLinks::CompactIfSparse() {
  if (live_ == 0) {
    if (onHeap_) {
      heap_->size = 0;
      heap_->head = 0;
      if (heap_->index) heap_->index->mask = 0;
    } else {
      inline_[0] = inline_[1] = nullptr;
      inlineSize_ = 0;
    }
    return;
  }
  if (!onHeap_) return;  // a hole among the inline slots goes with the next Add
  // The holes in front of the first entry are passed over by head.
  const std::uint32_t holes = heap_->size - heap_->head - live_;
  if (holes > 32 && holes > live_) Compact();
}

void TCalcLinks::Compact() {
  if (!onHeap_) {
    if (!inline_[0]) {
      inline_[0] = inline_[1];
      inline_[1] = nullptr;
    }
    inlineSize_ = static_cast<std::uint8_t>(live_);
    return;
  }
  Heap* h = heap_;
  std::uint32_t out = 0;
  for (std::uint32_t i = h->head; i < h->size; ++i) {
    if (h->slots[i]) h->slots[out++] = h->slots[i];
  }
  h->size = out;
  h->head = 0;
  if (h->index) h->index->mask = 0;  // the next look-up builds it again
}
