// The questionnaire's export, found by name as outside callers find it.

#include "questionnaire/model/ZeznawikExports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace ZeznawikExports_test {

namespace {

TEST(ZeznawikExports, CreateZeznawikIsFoundByNameAndHandsOutARootItsCallerFrees) {
  using Fn = void (*)(IZeznawikRoot**);
  auto create = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "CreateZeznawik"));
  ASSERT_NE(create, nullptr);
  IZeznawikRoot* root = nullptr;
  create(&root);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetStosunekPracy(), nullptr);
  EXPECT_EQ(root->GetZestaw(), nullptr);
  // A second call releases the first root and stores a new one.
  IZeznawikRoot* first = root;
  root->_AddRef();
  create(&root);
  EXPECT_NE(root, first);
  EXPECT_EQ(first->_Release(), 0);
  EXPECT_EQ(root->_Release(), 0);
  create(nullptr);
}

}  // namespace

}  // namespace ZeznawikExports_test
