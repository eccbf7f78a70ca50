// The questionnaire tree of a joint settlement with 40 rows: the group of
// domestic income, three form-kind groups and 36 payers' forms (twelve
// PIT-11 of each person with their payers' names, six PIT-8C of the
// taxpayer, six PIT-40A/11A of the spouse).
//   BM_UpdateTree: one rebuild of every row from the settlement's forms;
//     goal: under 10 ms.

#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchWidgets.h"

namespace {

void BM_UpdateTree(benchmark::State& state) {
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->Refresh(true, r->DataTransferSet());
  IZeznawikRoot* root = z->ZeznawikIntf().get();
  IDataTransferSet* set = r->DataTransferSet().get();
  for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka})
    for (int i = 0; i < 12; ++i) {
      root->DodajPIT11(kogo);
      TIntf<IDataTransferPIT11> f = set->GetPIT11(kogo, i, false);
      if (f)
        if (TIntf<IDataTransferItem> name =
                FindItemByAnalyticText(f.get(), QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst")))
          SetItemValueText(name.get(), QStringLiteral("Zakład Pracy nr %1 Spółka z o.o.").arg(i + 1));
    }
  for (int i = 0; i < 6; ++i) {
    root->DodajPIT8C(kogo_podatnika);
    root->DodajPIT40A11A(kogo_malzonka);
  }
  auto* tree = new TZeznawikTree(nullptr, z);
  tree->resize(300, 900);
  tree->UpdateTree();
  for (auto _ : state) {
    tree->UpdateTree();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = double(tree->Rows().size());
  delete tree;
  z->FreeZeznawik(r);
  z->Free();
}
BENCHMARK(BM_UpdateTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
