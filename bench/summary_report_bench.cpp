// The summary report of a joint settlement (PIT-36, PIT-28 and PIT-38 of
// both spouses, calculated once) and the report window opened over it:
// built, shown and drawn once, then closed.

#include "bench/BenchWidgets.h"
#include "summary/uPodsumowanieRaport2017.h"
#include "summary/uPodsumowanieRaportForm.h"
#include "transfer/TDataTransferSet.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <vector>

namespace {

struct TJointSettlement {
  TIntf<IDataTransferSet> Set{new TDataTransferSet(rrMalzonkowRazem)};
  std::vector<TIntf<IDataTransferForm>> Held;

  TJointSettlement() {
    Put(TIntf<IDataTransferForm>(Set->GetPITSkala(kogo_podatnika, true, rp_PIT36)),
        "PIT36.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota", 2100);
    for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka}) {
      Put(TIntf<IDataTransferForm>(Set->GetPIT28(k, true)), "PIT28.PIT28_SkladkiZUS.Kwota", 900);
      Put(TIntf<IDataTransferForm>(Set->GetPIT38(k, true)), "PIT38.PIT38_KwotaDoZaplaty.Kwota", 120);
    }
    Set->Calculate();
  }
  void Put(const TIntf<IDataTransferForm>& f, const char* analytic, int zl) {
    if (!f) return;
    Held.push_back(f);
    if (TIntf<IDataTransferItem> item = f->FindItemByAnalytic(QString::fromUtf8(analytic)))
      item->SetAsCurr(Currency::FromUnits(zl));
  }
};

void BM_JointSettlementRaport(benchmark::State& state) {
  TJointSettlement s;
  for (auto _ : state) benchmark::DoNotOptimize(GetPodsumowanieRaportXML(s.Set));
  // PIT-36 joint, PIT-28 and PIT-38 of each spouse.
  state.counters["parts"] = double(GetPodsumowanieRaportXML(s.Set).count(QStringLiteral("<FORMUL ")));
}
BENCHMARK(BM_JointSettlementRaport)->Unit(benchmark::kMicrosecond);

void BM_RaportWindowOpened(benchmark::State& state) {
  TJointSettlement s;
  const QString xml = GetPodsumowanieRaportXML(s.Set);
  for (auto _ : state) {
    TPodsumowanieRaportForm form(xml);
    form.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form.grab());
  }
}
BENCHMARK(BM_RaportWindowOpened)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
