// The questionnaire's contributions topic over a joint settlement answered
// through the questionnaire: employment of both persons, and contributions
// of both persons on the joint return and on each person's PIT-28.
//   BM_AcceptedChange: one accepted change of a contribution, the whole
//     cycle (forms released and rewritten, recalculated, every answer and
//     the state checks reread); goal: under 50 ms.

#include "engine/FieldVariant.h"
#include "questionnaire/model/uZwkSkladkiZus.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  TIntf<IZezCurrency> zmieniana;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    TIntf<IStosunekPracyCol> col = root->GetStosunekPracy();
    col->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(60000));
    col->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(45000));
    root->WygenerujSkladkiZUS();
    auto* item = dynamic_cast<TSkladkiZusItem*>(root->GetSkladkiZus()->Add().get());
    for (TSkladkiZusPodatnika* o : {item->Podatnik, item->Malzonek}) {
      o->Skala->Spoleczne->SetAsVariant(Zl(8000));
      o->Skala->SpoleczneZagranica->SetAsVariant(Zl(300));
      o->Skala->Zdrowotne->SetAsVariant(Zl(3000));
      o->Ryczalt->Spoleczne->SetAsVariant(Zl(1200));
      o->Ryczalt->Zdrowotne->SetAsVariant(Zl(900));
    }
    zmieniana = TIntf<IZezCurrency>(item->Malzonek->Skala->Zdrowotne);
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 3000;
  for (auto _ : state) a.zmieniana->SetAsVariant(Zl(++n));
  state.counters["forms"] = a.set->FormCount();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
