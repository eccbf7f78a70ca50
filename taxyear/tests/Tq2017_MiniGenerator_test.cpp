// The set's first generator on the stand-in returns: it runs again when an
// annex list it reads changes, and not after an edit of a box it never read.

#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_MiniGenerator_test {

using namespace taxyear_test;

namespace {

TEST(MiniGenerator, RerunsOnlyAfterAnEditOfWhatItRead) {
  auto set = CheckedSet(rroPodatnika);
  auto* pit = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  ASSERT_NE(pit, nullptr);
  Drain(set.get());
  ASSERT_FALSE(set->MiniGenerator()->ToCalculate());
  // The return's amount box: the generator never reads it.
  pit->Kwota->SetValue(koltar::testing::Zl(100));
  EXPECT_FALSE(set->MiniGenerator()->ToCalculate());
  Drain(set.get());
  // The PIT/D list: read for the count and the take-over.
  pit->PITyD->Add();
  EXPECT_TRUE(set->MiniGenerator()->ToCalculate());
  Drain(set.get());
  EXPECT_FALSE(set->MiniGenerator()->ToCalculate());
}

}  // namespace

}  // namespace Tq2017_MiniGenerator_test
