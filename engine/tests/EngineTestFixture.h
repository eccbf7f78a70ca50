#pragma once

#include "engine/tests/EngineTestNodes.h"

#include <gtest/gtest.h>

#include <vector>

// A set of forms with one form, and helpers to add value nodes and to drain
// the update queues the way the user interface does.
class EngineTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = TFormNode::CreateRoot<TTestSet>();
    form = set->AddTTestForm(QStringLiteral("F"));
  }

  TTestValue* Val(const QString& caption = QString(), TFormNode* parent = nullptr) {
    return TFormNode::CreateObj<TTestValue>(parent ? parent : static_cast<TFormNode*>(form), caption, true);
  }

  // Asks the set for its changed nodes until it answers nothing, and each
  // answered form for its own; answers what the set handed back.
  std::vector<TFormNode*> Drain() {
    std::vector<TFormNode*> out;
    while (TFormNode* n = set->GetNextModifedObject()) {
      out.push_back(n);
      if (n != set.get()) {
        while (n->GetNextModifedObject()) {
        }
      }
    }
    return out;
  }

  static std::vector<TFormNode*> DrainNode(TFormNode* node) {
    std::vector<TFormNode*> out;
    while (TFormNode* n = node->GetNextModifedObject()) out.push_back(n);
    return out;
  }

  TGlobalSettings* gs() { return set->GlobalSettings(); }

  std::unique_ptr<TTestSet> set;
  TTestForm* form = nullptr;
};
