#pragma once

// Test helpers over a node tree: the messages a node holds at a weight, and
// the passes drained the way the program's window drains them.

#include "engine/TErrorWeight.h"

#include <QString>
#include <QStringList>

#include <gmock/gmock.h>

class TFormNode;

namespace koltar::testing {

// The texts of the node's messages of the weight, in order; every weight for
// errUndef.
QStringList MessagesOf(const TFormNode* pNode, TErrorWeight pWeight = errUndef);

// How a drain ended: finished is false when the bound was reached while the
// tree still handed back nodes (a pass that never settles).
struct DrainResult {
  bool finished = true;
  int answers = 0;  // nodes the root handed back
};

// Asks the root for its next modified node until it answers nothing, and
// each answered node other than the root for its own, as the window does
// after an edit; stops after pBound answers in all.
DrainResult DrainPasses(TFormNode* pRoot, int pBound = 100000);

// DrainPasses that fails the running test when the passes do not settle.
void Drain(TFormNode* pRoot, int pBound = 100000);

// Fails the running test unless both trees have the same shape and every
// field holds the same value (a check box or an option is ticked or not: an
// unticked one may read as empty or as false, as a saved tree keeps only the
// ticked ones); answers the number of fields holding a value.
int PorownajPola(TFormNode* a, TFormNode* b);

// The node holds a message of the weight with exactly the text.
MATCHER_P2(HasMessageAt, weight, text,
           std::string(negation ? "has no" : "has a") + " message at weight " + ::testing::PrintToString(int(weight)) +
               " reading " + ::testing::PrintToString(QString(text))) {
  const QStringList texts = ::koltar::testing::MessagesOf(arg, weight);
  if (!texts.isEmpty()) *result_listener << "its messages at that weight: " << ::testing::PrintToString(texts);
  return texts.contains(QString(text));
}

// The node holds no message of the weight (none at all for errUndef).
MATCHER_P(HasNoMessagesAt, weight,
          std::string(negation ? "has" : "has no") + " messages at weight " + ::testing::PrintToString(int(weight))) {
  const QStringList texts = ::koltar::testing::MessagesOf(arg, weight);
  if (!texts.isEmpty()) *result_listener << "its messages: " << ::testing::PrintToString(texts);
  return texts.isEmpty();
}

// The node's messages of the weight, as a list, match the inner matcher.
template <typename M>
auto MessagesAt(TErrorWeight pWeight, M pMatcher) {
  return ::testing::ResultOf(
      "messages at weight", [pWeight](const TFormNode* n) { return MessagesOf(n, pWeight); }, pMatcher);
}

}  // namespace koltar::testing
