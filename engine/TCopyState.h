#pragma once

// TCopyState: carries the computed state of one node tree onto another tree
// of the same shape, so that the second needs no recalculation of its own.
//
// The two trees must have been built alike (the same node kinds in the same
// child order, as loading one tree's saved elements into a new root gives);
// nodes are paired by their position. For each pair the target takes over:
//   - the value of the field kinds the engine defines (amount, text, yes/no
//     and choice option, choice, date, number, whole number), the field's
//     component list (its components' writers mapped to the target's
//     nodes) and the field base's flags (last writer, result field, initial
//     value, display text, note);
//   - the node's states (enabled, empty, required, locks, display text), its
//     short lock, its format and not-equal flags, its typed text, caption and
//     last error;
//   - the eight link sets, every entry mapped to the target's node;
//   - the node's synchronisation flags, and the tree's registry of like
//     fields in the source's order (the order decides which like field a
//     field takes its value from).
// The target's update queues are emptied. A node that is marked or being
// computed in the source (a copy made from inside a pass), and a field of a
// kind whose value this file does not know, is marked in the target, which
// marks everything that depends on it through the copied links: the
// target's next passes recompute that much and no more. Messages are not
// carried as texts (they name boxes by the source's identifiers): a node
// with messages, or marked for its checks, in the source is marked for its
// checks in the target, whose check pass makes them anew.
//
// The source is only read. Nothing else of the trees' settings objects (their
// flags, the short-lock list) nor the nodes' short locks are copied: a short
// lock belongs to the user's last edit of the source, and the caller sets the
// rest as a load would leave it.

#include <cstdint>

class TFormNode;

class TCopyState {
 public:
  // Copies as above; false, with the target untouched, when the shapes of
  // the two trees differ. With pMarkPending false nothing is marked in the
  // target, which is left idle with no messages: for a caller that marks
  // and computes the whole target next (its passes then compute all that
  // would have been marked, and make every message anew).
  static bool Copy(TFormNode* pSource, TFormNode* pTarget, bool pMarkPending = true);

  // Whether two trees have the same shape: the same node kinds, child
  // counts and child order.
  static bool SameShape(const TFormNode* pSource, const TFormNode* pTarget);

  // The order a whole-tree marking keeps (its walk through the links) goes
  // with the copy: when the source's is current, the target's first
  // whole-tree marking sweeps by it instead of walking. CarryOrderBack gives
  // the source the order its copy kept, which holds for the source while
  // both trees still have the links the copy was made with: pCopyLinks is
  // the copy's LinkVersion() right after Copy, pSourceLinks the source's at
  // Copy. Only the source's kept order changes (its nodes and values stay as
  // they are), and only when it has no current one. False when nothing was
  // carried.
  static bool CarryOrderBack(TFormNode* pCopy, std::uint64_t pCopyLinks, TFormNode* pSource,
                             std::uint64_t pSourceLinks);
};
