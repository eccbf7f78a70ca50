// The questionnaire's child relief and donations topics over a joint
// settlement answered through the questionnaire: employment of both
// persons, six children with both parents' claims and six donees with both
// persons' amounts (the donees over two PIT/O annexes).
//   BM_AcceptedChange: one accepted change of a donee's amount, the whole
//     cycle (forms released and rewritten, recalculated, every answer
//     reread); goal: under 50 ms.
//   BM_AcceptedChildMonth: the same for one month of a child's claim.

#include "engine/FieldVariant.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkDarowizny.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkUlgaNaDzieci.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  TZezCurrency* kwota = nullptr;
  TZezBoolean* miesiac = nullptr;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    TIntf<IStosunekPracyCol> praca = root->GetStosunekPracy();
    praca->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(60000));
    praca->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(45000));
    auto* ulgi = dynamic_cast<TUlgaNaDzieciCol*>(root->GetUlgaNaDzieci().get());
    auto* ulga = dynamic_cast<TUlgaNaDzieci*>(ulgi->AddUlga().get());
    ulga->Dzieci->AddDzieci(6);
    for (int i = 0; i < 6; ++i) {
      TUlgaNaDzieciDziecko* d = ulga->Dzieci->Item(i);
      d->Imie->SetAsVariant(QStringLiteral("Dziecko%1").arg(i + 1));
      d->Nazwisko->SetAsVariant(QStringLiteral("Nowak"));
      d->Podatnik->OdliczenieCalyRok->SetValue(true);
      d->Malzonek->OdliczenieMiesiac[static_cast<std::size_t>(i)]->SetValue(true);
    }
    miesiac = ulga->Dzieci->Item(5)->Podatnik->OdliczenieMiesiac[11];
    auto* darowizny = dynamic_cast<TDarowiznaCol*>(root->GetDarowizny().get());
    for (int i = 0; i < 6; ++i) {
      auto* d = dynamic_cast<TDarowizna*>(darowizny->AddDarowizna().get());
      d->NazwaObdarowanego->SetAsVariant(QStringLiteral("Fundacja %1").arg(i + 1));
      d->MiejscObdarowanego->SetAsVariant(QStringLiteral("Kraków"));
      d->PodatnikSkala->DarowiznaLimitowanaPozytekPublicznyKw->SetAsVariant(Zl(100 + i));
      d->MalzonekSkala->DarowiznaLimitowanaKultReligijnyKw->SetAsVariant(Zl(200 + i));
    }
    kwota = darowizny->Item(5)->PodatnikSkala->DarowiznaOdrebneUstawyKw;
  }
  // The PIT/O annexes of the joint return.
  int PITO() const {
    auto* r = dynamic_cast<uZwkSystem::TZeznawik*>(root.get());
    THolder* ret = r ? r->Holder()->FHolder<THPITSkala>(kdPod, false, 0) : nullptr;
    int n = 0;
    while (ret && ret->FHolder<THPITO>(kdUndef, false, n)) ++n;
    return n;
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 50;
  for (auto _ : state) a.kwota->SetAsVariant(Zl(++n));
  state.counters["forms"] = a.set->FormCount();
  state.counters["pito"] = a.PITO();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

void BM_AcceptedChildMonth(benchmark::State& state) {
  TAnswered a;
  bool v = false;
  for (auto _ : state) {
    v = !v;
    a.miesiac->SetValue(v);
  }
  state.counters["forms"] = a.set->FormCount();
  state.counters["pito"] = a.PITO();
}
BENCHMARK(BM_AcceptedChildMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
