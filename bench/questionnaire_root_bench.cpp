// The questionnaire model root over a joint settlement answered through the
// questionnaire: employment of both persons (domestic), a foreign
// employment of the taxpayer in part B of a PIT/ZG, and an advances item of
// each person with a month answer (so the joint return is a PIT-36).
//   BM_AcceptedChange: one accepted change of an answer, the whole cycle
//     (forms released and rewritten, recalculated, every answer reread);
//     goal: under 50 ms.
//   BM_Attach: a new root attached to the settlement the first root wrote,
//     the answers rebuilt from the forms and the cycle after it; goal: under
//     100 ms.

#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczki.h"
#include "engine/FieldVariant.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  TIntf<IStosunekPracy> praca;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    TIntf<IStosunekPracyCol> col = root->GetStosunekPracy();
    praca = col->AddPolska(kdPod);
    praca->GetPrzychod()->SetAsVariant(Zl(60000));
    praca->GetKoszty()->SetAsVariant(Zl(1335));
    TIntf<IStosunekPracy> mal = col->AddPolska(kdMal);
    mal->GetPrzychod()->SetAsVariant(Zl(45000));
    TIntf<IStosunekPracyZagranica> z = col->AddZagranica(kdPod);
    z->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
    z->GetProporcja()->SetAsVariant(QVariant(true));
    z->GetPrzychod()->SetAsVariant(Zl(30000));
    z->GetPodatek()->SetAsVariant(Zl(4000));
    TIntf<IZaliczkiSkalaCol> zal = root->GetZaliczkiSkala();
    for (TKogoDane k : {kdPod, kdMal}) {
      TIntf<IZaliczkiSkala> item = zal->Add(k);
      item->GetStosunekPracy()->GetZaliczka()->SetAsVariant(Zl(5000));
      item->GetZaliczkiArt44ust1(6)->SetAsVariant(Zl(100));
    }
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 60000;
  for (auto _ : state) a.praca->GetPrzychod()->SetAsVariant(Zl(++n));
  state.counters["forms"] = a.set->FormCount();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

void BM_Attach(benchmark::State& state) {
  TAnswered a;
  int items = 0;
  for (auto _ : state) {
    TIntf<IZeznawikRoot> root = CreateZeznawik();
    root->SetZestaw(a.set);
    root->Update();
    state.PauseTiming();
    items = root->GetStosunekPracy()->GetItemCount();
    root.reset();
    state.ResumeTiming();
  }
  state.counters["employment items"] = items;
}
BENCHMARK(BM_Attach)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
