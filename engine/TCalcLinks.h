#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TFormNode;

// An ordered set of nodes that does not own them: the dependency links of a
// node, the update queues, the short-lock list and the synchronisation
// registry. Each node stands in it at most once, in the order it was added.
//
// Membership tests and removals cost O(1): past a few entries a hash index
// maps each node to its slot. A removal leaves an empty slot so that the
// positions of the other entries stay put, which keeps an iteration valid
// while the set changes under it (the passes mark, link and free nodes while
// they walk these sets). Empty slots are squeezed out once no iteration is
// running and they outnumber the entries.
class TCalcLinks {
 public:
  TCalcLinks() = default;
  TCalcLinks(const TCalcLinks&) = delete;
  TCalcLinks& operator=(const TCalcLinks&) = delete;

  bool Contains(const TFormNode* node) const { return node && Find(node) != kNone; }
  // Appends the node unless present; true when it was appended.
  bool Add(TFormNode* node);
  // Takes the node out; true when it was present.
  bool Remove(const TFormNode* node);
  void Clear();

  int Count() const { return static_cast<int>(live_); }
  bool IsEmpty() const { return live_ == 0; }
  TFormNode* First() const;
  // Removes and answers the first node (nullptr when empty).
  TFormNode* TakeFirst();
  // The entries in order (a copy).
  std::vector<TFormNode*> Items() const;

  // Calls f(node) for every entry present when the walk starts, in order;
  // an entry removed meanwhile is skipped, entries added meanwhile are not
  // visited.
  template <class F>
  void ForEach(F&& f) {
    IterationGuard guard(this);
    const std::size_t end = slots_.size();
    for (std::size_t i = head_; i < end; ++i) {
      if (TFormNode* node = slots_[i]) f(node);
    }
  }

  // The first entry for which pred(node) holds, or nullptr.
  template <class P>
  TFormNode* FindFirst(P&& pred) const {
    for (std::size_t i = head_; i < slots_.size(); ++i) {
      if (TFormNode* node = slots_[i]; node && pred(node)) return node;
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::uint32_t kIndexThreshold = 8;

  struct IterationGuard {
    explicit IterationGuard(TCalcLinks* l) : links(l) { ++links->iterating_; }
    ~IterationGuard() {
      if (--links->iterating_ == 0) links->MaybeCompact();
    }
    TCalcLinks* links;
  };

  std::size_t Find(const TFormNode* node) const;
  void BuildIndex();
  void SkipHead();
  void MaybeCompact();

  std::vector<TFormNode*> slots_;
  std::size_t head_ = 0;
  std::uint32_t live_ = 0;
  std::uint32_t iterating_ = 0;
  std::unique_ptr<std::unordered_map<const TFormNode*, std::size_t>> index_;
};
