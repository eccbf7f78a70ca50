/*
 * Checks that a form enters the global list on construction and leaves it on deletion, and that
 * FreeAll() empties the list; until then counts are compared with a starting value.
 */
#include "formview/uFormInternal.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace uFormInternal_test {

namespace {

TEST(FormInternal, WindowsAreListedForTheirLifetimeAndFreedLastFirst) {
  const auto before = ProgramFormList().Count();
  auto* a = new TFormInternal;
  auto* b = new TFormInternalOf<QDialog>;
  ASSERT_EQ(ProgramFormList().Count(), before + 2);
  EXPECT_EQ(ProgramFormList().Forms()[before], a);
  delete a;
  EXPECT_EQ(ProgramFormList().Count(), before + 1);
  EXPECT_EQ(ProgramFormList().Forms().last(), b);
  ProgramFormList().FreeAll();
  EXPECT_EQ(ProgramFormList().Count(), 0);
}

}  // namespace

}  // namespace uFormInternal_test
