/*
 * Builds a form set and switches on its check of all errors before handing it over.
 */
#include "testing/taxyear/TaxyearTesting.h"

namespace koltar::testing {

std::unique_ptr<TZestawFormularzy> CheckedSet(TEnumRodzajRozliczenia pKind) {
  auto set = TZestawFormularzy::Create(pKind);
  set->SetCheckAllErrors(true);
  return set;
}

}  // namespace koltar::testing
