// A joint PIT-36 settlement with every annex of both spouses (the annexes
// of the SSE forms included) and 20 payers' forms: 14 PIT-11 of both
// spouses, 3 PIT-40A/11A of the taxpayer and 3 PIT-8C of the spouse,
// recalculated. Shared by the benchmarks that time a large settlement and
// the tests that check one.
#pragma once

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"

#include <memory>
#include <vector>

namespace koltar::testing {

// Fills an empty joint settlement.
inline void FillJointPIT36(TRozliczenie& r) {
  using namespace dokumenty;
  TPIT36* pit36 = r.PIT36Collection()->Add(kogo_podatnika);
  for (TFormulCollection* c : std::vector<TFormulCollection*>(pit36->SubFormulCollectionList())) {
    c->AddExternal(kogo_podatnika);
    c->AddExternal(kogo_malzonka);
  }
  for (int i = 0; i < pit36->SSERCollection->Count(); ++i) {
    TSSER* s = pit36->SSERCollection->Get(i);
    s->SSEACollection->AddExternal(s->Kogo());
    s->SSERACollection->AddExternal(s->Kogo());
  }
  for (int i = 0; i < 14; ++i) r.PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  for (int i = 0; i < 3; ++i) r.PIT40A11ACollection()->AddExternal(kogo_podatnika);
  for (int i = 0; i < 3; ++i) r.PIT8CACollection()->AddExternal(kogo_malzonka);
  r.ToCalculate();
}

inline std::unique_ptr<TRozliczenie> JointPIT36(std::shared_ptr<IDocumentServices> Services = nullptr) {
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem, std::move(Services));
  FillJointPIT36(*r);
  return r;
}

}  // namespace koltar::testing
