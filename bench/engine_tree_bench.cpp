// The calculation engine on a synthetic settlement: N fields in N/100 forms,
// each form a chain in which every field reads its predecessor.
//   BM_FullRecalculation: every node marked, then the user interface's
//     drain of GetNextModifedObject (value pass, check pass, hand-back).
//   BM_FullRecalculationByLinks: the same with the marking walked through
//     the links and every computation run again by the check pass (the
//     tree's one-sweep recalculation switched off), for comparison in the
//     same run.
//   BM_EditWith50Dependants: one outside edit of a field with 50 dependants
//     and the drain; its cost should follow the dependants, not N.
//   BM_ReadAfterEdit: the same edit and a lazy read of the chain's end.

#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/tests/EngineTestNodes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kFieldsPerForm = 100;

// A field holding an integer through the node-level bookkeeping (the test
// suite's value node), computing itself from its predecessor.
class TBenchField : public TTestValue {
 public:
  using TTestValue::TTestValue;
  TBenchField* prev = nullptr;

 protected:
  void DoCalculate() override {
    if (prev) SetValue(prev->Value() + 1);
  }
};

class TBenchForm : public TFormularz {
 public:
  using TFormularz::TFormularz;
};

class TBenchSet : public TCustomZestawFormularzy {
 public:
  TBenchSet() : TCustomZestawFormularzy(nullptr, QString(), true) { SetHasRegisterChanges(true); }
  TEnumRodzajRozliczenia _RodzajRozliczenia() override { return rroPodatnika; }
  TFormNode* AddItem() override { return AddItemOf<TBenchForm>(QStringLiteral("Form")); }
  using TFormulDataList::AddItem;
};

struct Tree {
  std::unique_ptr<TBenchSet> set;
  std::vector<TBenchField*> fields;
};

int Drain(TBenchSet* set) {
  int handedBack = 0;
  while (TFormNode* n = set->GetNextModifedObject()) {
    ++handedBack;
    if (n == set) continue;
    while (n->GetNextModifedObject()) ++handedBack;
  }
  return handedBack;
}

Tree Build(int fields) {
  Tree t;
  t.set = TFormNode::CreateRoot<TBenchSet>();
  for (int f = 0; f < fields / kFieldsPerForm; ++f) {
    TFormNode* form = t.set->AddItem();
    TBenchField* prev = nullptr;
    for (int i = 0; i < kFieldsPerForm; ++i) {
      auto* field = TFormNode::CreateObj<TBenchField>(form, QString::number(i + 1), true);
      field->prev = prev;
      prev = field;
      t.fields.push_back(field);
    }
  }
  Drain(t.set.get());
  return t;
}

void BM_FullRecalculation(benchmark::State& state) {
  Tree t = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    t.set->SetBranchToCalculate();
    benchmark::DoNotOptimize(Drain(t.set.get()));
  }
  state.counters["fields"] = static_cast<double>(t.fields.size());
}

void BM_FullRecalculationByLinks(benchmark::State& state) {
  Tree t = Build(static_cast<int>(state.range(0)));
  t.set->GlobalSettings()->SetFullSweepEnabled(false);
  for (auto _ : state) {
    t.set->SetBranchToCalculate();
    benchmark::DoNotOptimize(Drain(t.set.get()));
  }
  state.counters["fields"] = static_cast<double>(t.fields.size());
}

void BM_EditWith50Dependants(benchmark::State& state) {
  Tree t = Build(static_cast<int>(state.range(0)));
  // Field 50 of the middle form: fields 51..100 of that form depend on it.
  const std::size_t form = t.fields.size() / kFieldsPerForm / 2;
  TBenchField* edited = t.fields[form * kFieldsPerForm + 49];
  TBenchField* last = t.fields[form * kFieldsPerForm + kFieldsPerForm - 1];
  int v = 1000;
  for (auto _ : state) {
    edited->SetValue(++v);
    benchmark::DoNotOptimize(Drain(t.set.get()));
  }
  if (last->Value() != v + 50) state.SkipWithError("the chain did not follow the edit");
  state.counters["fields"] = static_cast<double>(t.fields.size());
}

void BM_ReadAfterEdit(benchmark::State& state) {
  Tree t = Build(static_cast<int>(state.range(0)));
  const std::size_t form = t.fields.size() / kFieldsPerForm / 2;
  TBenchField* edited = t.fields[form * kFieldsPerForm + 49];
  TBenchField* last = t.fields[form * kFieldsPerForm + kFieldsPerForm - 1];
  int v = 1000;
  for (auto _ : state) {
    edited->SetValue(++v);
    benchmark::DoNotOptimize(last->Value());
  }
  Drain(t.set.get());
}

void BM_BuildTree(benchmark::State& state) {
  for (auto _ : state) {
    Tree t = Build(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(t.fields.back());
  }
}

BENCHMARK(BM_FullRecalculation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalculationByLinks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWith50Dependants)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAfterEdit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
