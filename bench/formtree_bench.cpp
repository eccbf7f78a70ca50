// Rebuilding the forms tree of a joint settlement of 40 documents (a PIT-36
// with its annexes for both spouses and the payers' forms): goal under 20 ms
// per rebuild.

#include "bench/BenchWidgets.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"

#include <benchmark/benchmark.h>


using namespace dokumenty;

namespace {

// Owns the settlement shown by the tree; BM_UpdateTree declares the host before the tree, so both
// outlive it.
class TBenchHost : public IFormulTreeHost {
 public:
  std::unique_ptr<TRozliczenie> Settlement;
  TRozliczenie* Rozliczenie() override { return Settlement.get(); }
  void ShowHelpMenuPodstawaPrawna(const QString&, const QString&) override {}
  void ShowZeznawikLastFormul(TZeznawikFormulType, TKogoDanePIT) override {}
};

std::unique_ptr<TRozliczenie> Joint40() {
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  TPIT36* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  // Walks a copy of the list, so the loop stays valid even if adding annexes alters the original.
  for (TFormulCollection* c : std::vector<TFormulCollection*>(pit36->SubFormulCollectionList())) {
    c->AddExternal(kogo_podatnika);
    c->AddExternal(kogo_malzonka);
  }
  int i = 0;
  // Tops the settlement up to 40 documents, the taxpayer first (i = 0), then the spouse (i = 1),
  // in turn. The cap of 60 ends the loop should the list not grow enough.
  while (r->ALLPITFormulList().size() < 40 && i < 60) {
    r->PIT11Collection()->AddExternal(i++ % 2 ? kogo_malzonka : kogo_podatnika);
  }
  return r;
}

void BM_UpdateTree(benchmark::State& state) {
  TBenchHost host;
  host.Settlement = Joint40();
  TFormulTree tree(nullptr, &host);
  tree.resize(300, 700);
  // The first build stays outside the timed loop, which then measures rebuilds only.
  tree.UpdateTree();
  for (auto _ : state) {
    tree.UpdateTree();
    benchmark::DoNotOptimize(tree.TreeView()->GlobalCount());
  }
  // Reports the real count, since the setup can end above or below 40.
  state.counters["documents"] = double(host.Settlement->ALLPITFormulList().size());
  state.counters["lines"] = double(tree.TreeView()->GlobalCount());
}
BENCHMARK(BM_UpdateTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
