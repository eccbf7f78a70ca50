#include "engine/TCalcLinks.h"

std::size_t TCalcLinks::Find(const TFormNode* node) const {
  if (index_) {
    const auto it = index_->find(node);
    return it == index_->end() ? kNone : it->second;
  }
  for (std::size_t i = head_; i < slots_.size(); ++i) {
    if (slots_[i] == node) return i;
  }
  return kNone;
}

bool TCalcLinks::Add(TFormNode* node) {
  if (!node || Find(node) != kNone) return false;
  slots_.push_back(node);
  ++live_;
  if (index_) {
    index_->emplace(node, slots_.size() - 1);
  } else if (live_ > kIndexThreshold) {
    BuildIndex();
  }
  return true;
}

bool TCalcLinks::Remove(const TFormNode* node) {
  if (!node) return false;
  const std::size_t pos = Find(node);
  if (pos == kNone) return false;
  slots_[pos] = nullptr;
  if (index_) index_->erase(node);
  --live_;
  if (pos == head_) SkipHead();
  MaybeCompact();
  return true;
}

void TCalcLinks::Clear() {
  if (iterating_ > 0) {
    for (auto& slot : slots_) slot = nullptr;
    head_ = slots_.size();
    if (index_) index_->clear();
  } else {
    slots_.clear();
    head_ = 0;
    index_.reset();
  }
  live_ = 0;
}

TFormNode* TCalcLinks::First() const {
  return live_ == 0 ? nullptr : slots_[head_];
}

TFormNode* TCalcLinks::TakeFirst() {
  TFormNode* node = First();
  if (node) Remove(node);
  return node;
}

std::vector<TFormNode*> TCalcLinks::Items() const {
  std::vector<TFormNode*> items;
  items.reserve(live_);
  for (std::size_t i = head_; i < slots_.size(); ++i) {
    if (slots_[i]) items.push_back(slots_[i]);
  }
  return items;
}

void TCalcLinks::BuildIndex() {
  index_ = std::make_unique<std::unordered_map<const TFormNode*, std::size_t>>();
  index_->reserve(live_ * 2);
  for (std::size_t i = head_; i < slots_.size(); ++i) {
    if (slots_[i]) index_->emplace(slots_[i], i);
  }
}

void TCalcLinks::SkipHead() {
  while (head_ < slots_.size() && !slots_[head_]) ++head_;
}

void TCalcLinks::MaybeCompact() {
  if (iterating_ > 0) return;
  if (live_ == 0) {
    slots_.clear();
    head_ = 0;
    if (index_) index_->clear();
    return;
  }
  const std::size_t holes = slots_.size() - live_;
  if (holes <= 32 || holes <= live_) return;
  std::vector<TFormNode*> packed;
  packed.reserve(live_);
  for (std::size_t i = head_; i < slots_.size(); ++i) {
    if (slots_[i]) packed.push_back(slots_[i]);
  }
  slots_.swap(packed);
  head_ = 0;
  if (index_) BuildIndex();
}
