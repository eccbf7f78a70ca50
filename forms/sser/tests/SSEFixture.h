#pragma once

// What the tests of the zone annexes share: a PIT-36 of the taxpayer with one
// SSE-R, all errors on, and the entry of a box as the user types it.

#include <gtest/gtest.h>

#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "forms/sser/uSSER.h"

namespace sse_test {

using namespace pit36_test;

class SSEFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujSSER(f.set.get());
    f.set->SetCheckAllErrors(true);
    f.UstawRodzaj(false);
    sser = dynamic_cast<TSSER*>(f.skala->SSERy->GetSSERy(1)->AddSSER());
    ASSERT_NE(sser, nullptr);
    f.Przelicz();
  }
  static void Wpisz(TPFKwotowe* pole, const KwotaPola& k) {
    if (k)
      pole->SetValue(*k);
    else
      pole->SetNull(true);
  }

  PIT36Fixture f;
  TSSER* sser = nullptr;
};

}  // namespace sse_test
