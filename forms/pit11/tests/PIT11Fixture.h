#pragma once

// A checked set of forms with PIT-11 (and PIT-R) registered, for the tests of
// the PIT-11 form and its sections.

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <memory>

namespace pit11_test {

using namespace koltar::testing;

class PIT11Fixture {
 public:
  explicit PIT11Fixture(TEnumRodzajRozliczenia pKind = rroPodatnika) : set(CheckedSet(pKind)) {
    RejestrujPIT11(set.get());
  }
  // A new PIT-11 of the person, created by the set by its class name.
  TPIT11* Nowy(TKogoDane pKto = kdPod) {
    return static_cast<TPIT11*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT11")), pKto));
  }
  void Przelicz() { Drain(set.get()); }

  std::unique_ptr<TZestawFormularzy> set;
};

}  // namespace pit11_test
