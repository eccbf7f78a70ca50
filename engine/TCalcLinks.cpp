#include "engine/TCalcLinks.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::uint32_t NextPowerOfTwo(std::uint32_t n) {
  std::uint32_t p = 16;
  while (p < n) p <<= 1;
  return p;
}

}  // namespace

TCalcLinks::~TCalcLinks() {
  if (data_ != inline_) std::free(data_);
  std::free(index_);
}

std::uint32_t TCalcLinks::Hash(const TFormNode* node, std::uint32_t mask) {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(node);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h) & mask;
}

std::uint32_t TCalcLinks::Find(const TFormNode* node) const {
  if (Indexed()) {
    const std::uint32_t mask = index_->mask;
    for (std::uint32_t h = Hash(node, mask);; h = (h + 1) & mask) {
      const std::uint32_t e = index_->table[h];
      if (e == 0) return kNone;
      if (e != kTombstone && data_[e - 1] == node) return e - 1;
    }
  }
  for (std::uint32_t i = head_; i < size_; ++i) {
    if (data_[i] == node) return i;
  }
  return kNone;
}

bool TCalcLinks::Add(TFormNode* node) {
  if (!node || Find(node) != kNone) return false;
  if (size_ == capacity_) {
    // Squeeze the holes out when they are many, else make room.
    if (iterating_ == 0 && (size_ - live_) * 2 >= size_) Compact();
    if (size_ == capacity_) Grow();
  }
  const std::uint32_t slot = size_++;
  data_[slot] = node;
  ++live_;
  if (Indexed()) {
    IndexInsert(node, slot);
  } else if (size_ - head_ > kScanLimit) {
    BuildIndex();
  }
  return true;
}

bool TCalcLinks::Remove(const TFormNode* node) {
  if (!node) return false;
  const std::uint32_t pos = Find(node);
  if (pos == kNone) return false;
  if (Indexed()) IndexErase(node);
  data_[pos] = nullptr;
  --live_;
  if (pos == head_) SkipHead();
  MaybeCompact();
  return true;
}

TFormNode* TCalcLinks::TakeFirst() {
  if (live_ == 0) return nullptr;
  TFormNode* node = data_[head_];
  if (Indexed()) IndexErase(node);
  data_[head_] = nullptr;
  --live_;
  SkipHead();
  MaybeCompact();
  return node;
}

void TCalcLinks::Clear() {
  if (iterating_ > 0) {
    // The walk goes on over the same slots: empty them where they are.
    for (std::uint32_t i = head_; i < size_; ++i) data_[i] = nullptr;
    head_ = size_;
  } else {
    size_ = 0;
    head_ = 0;
  }
  live_ = 0;
  if (index_) index_->mask = 0;
}

std::vector<TFormNode*> TCalcLinks::Items() const {
  std::vector<TFormNode*> items;
  items.reserve(live_);
  for (std::uint32_t i = head_; i < size_; ++i) {
    if (data_[i]) items.push_back(data_[i]);
  }
  return items;
}

void TCalcLinks::Grow() {
  // Slots keep their positions (a walk or the index may refer to them).
  const std::uint32_t capacity = capacity_ < 8 ? 8 : capacity_ * 2;
  auto* grown = static_cast<TFormNode**>(std::malloc(sizeof(TFormNode*) * capacity));
  if (!grown) throw std::bad_alloc();
  std::memcpy(grown, data_, sizeof(TFormNode*) * size_);
  if (data_ != inline_) std::free(data_);
  data_ = grown;
  capacity_ = capacity;
}

void TCalcLinks::BuildIndex() {
  const std::uint32_t entries = NextPowerOfTwo(live_ * 2 + 2);
  if (!index_ || index_->capacity < entries) {
    std::free(index_);
    index_ = static_cast<Index*>(std::malloc(sizeof(Index) + sizeof(std::uint32_t) * (entries - 1)));
    if (!index_) throw std::bad_alloc();
    index_->capacity = entries;
  }
  index_->mask = entries - 1;
  index_->used = 0;
  std::memset(index_->table, 0, sizeof(std::uint32_t) * entries);
  for (std::uint32_t i = head_; i < size_; ++i) {
    if (data_[i]) IndexInsert(data_[i], i);
  }
}

void TCalcLinks::IndexInsert(const TFormNode* node, std::uint32_t slot) {
  if ((index_->used + 1) * 2 > index_->mask + 1) {
    BuildIndex();  // the slot is filled already: the rebuild takes it in
    return;
  }
  const std::uint32_t mask = index_->mask;
  std::uint32_t h = Hash(node, mask);
  while (index_->table[h] != 0) h = (h + 1) & mask;
  index_->table[h] = slot + 1;
  ++index_->used;
}

void TCalcLinks::IndexErase(const TFormNode* node) {
  const std::uint32_t mask = index_->mask;
  for (std::uint32_t h = Hash(node, mask);; h = (h + 1) & mask) {
    const std::uint32_t e = index_->table[h];
    if (e == 0) return;
    if (e != kTombstone && data_[e - 1] == node) {
      index_->table[h] = kTombstone;
      return;
    }
  }
}

void TCalcLinks::SkipHead() {
  while (head_ < size_ && !data_[head_]) ++head_;
}

void TCalcLinks::MaybeCompact() {
  if (iterating_ > 0) return;
  if (live_ == 0) {
    size_ = 0;
    head_ = 0;
    if (index_) index_->mask = 0;
    return;
  }
  const std::uint32_t holes = size_ - live_;
  if (holes > 32 && holes > live_) Compact();
}

void TCalcLinks::Compact() {
  std::uint32_t out = 0;
  for (std::uint32_t i = head_; i < size_; ++i) {
    if (data_[i]) data_[out++] = data_[i];
  }
  size_ = out;
  head_ = 0;
  if (live_ > kScanLimit) {
    BuildIndex();
  } else if (index_) {
    index_->mask = 0;
  }
}
