// The questionnaire over a joint settlement with business income on the
// general rules: the taxpayer's domestic business and a business in Germany
// with the proportional deduction (and its tax paid abroad), the spouse's
// partnership share and a business in the Czech Republic with exemption
// with progression, special agricultural production with books of the
// taxpayer and without books of the spouse (a PIT-36 with PIT/B, two
// PIT/ZG and a PIT/DS).
//   BM_AcceptedChange: one accepted change of the domestic business's
//     revenue, the whole cycle (forms released and rewritten, recalculated,
//     every answer reread); goal: under 50 ms.

#include "engine/FieldVariant.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkDzialySpecjalneProdukcjiRolnej.h"
#include "questionnaire/model/uZwkPodatekZaplaconyZaGranica.h"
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
  TIntf<IDzialGospZasadyOgolne> firma;

  static void Tick(const TIntf<IZezBoolean>& b) { b->SetValue(true); }

  TIntf<IDzialGospZasadyOgolne> Dzial(TKogoDane k, bool pPolska, bool pSpolka) {
    TIntf<IDzialGospZasadyOgolne> d = root->GetDGZasadyOgolne()->Add(k, pPolska);
    Tick(d->GetFormaOpodatSkala());
    Tick(pSpolka ? d->GetDzialalnoscSpolka() : d->GetDzialalnoscJednoosobowa());
    return d;
  }

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    firma = Dzial(kdPod, true, false);
    firma->GetRodzajDzialalnosci()->SetAsVariant(QStringLiteral("handel"));
    firma->GetPrzychod()->SetAsVariant(Zl(120000));
    firma->GetKoszty()->SetAsVariant(Zl(40000));
    TIntf<IDzialGospZasadyOgolne> niemcy = Dzial(kdPod, false, false);
    niemcy->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
    Tick(niemcy->GetProporcja());
    niemcy->GetPrzychod()->SetAsVariant(Zl(30000));
    auto* zeznawik = dynamic_cast<uZwkSystem::TZeznawik*>(root.get());
    zeznawik->PodatekZaGranicaCol()->Wpis(kdPod, QStringLiteral("niemcy"))->PodatekSkala->SetAsVariant(Zl(4000));
    TIntf<IDzialGospZasadyOgolne> spolka = Dzial(kdMal, true, true);
    spolka->GetNazwaSpolki()->SetAsVariant(QStringLiteral("Spółka jawna"));
    spolka->GetUdzial()->SetAsVariant(QVariant(50.0));
    spolka->GetPrzychodSpolki()->SetAsVariant(Zl(200000));
    spolka->GetKosztySpolki()->SetAsVariant(Zl(150000));
    TIntf<IDzialGospZasadyOgolne> czechy = Dzial(kdMal, false, false);
    czechy->GetKraj()->SetAsVariant(QStringLiteral("Czechy"));
    Tick(czechy->GetProgresja());
    czechy->GetPrzychod()->SetAsVariant(Zl(25000));
    TIntf<IDzialySpecjalneProdukcjiRolnej> dspr = root->GetDzialySpecjalneProdukcjiRolnej()->Add(kdPod);
    Tick(dspr->GetFormaOpodatSkala());
    Tick(dspr->GetDzialalnoscJednoosobowa());
    dspr->GetRodzaj()->SetAsVariant(QStringLiteral("drób"));
    dspr->GetPrzychod()->SetAsVariant(Zl(50000));
    dspr->GetKoszty()->SetAsVariant(Zl(20000));
    root->GetDzialySpecjalneProdukcjiRolnejBezKsiag()->Add(kdMal)->GetPrzychod()->SetAsVariant(Zl(8000));
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 120000;
  for (auto _ : state) a.firma->GetPrzychod()->SetAsVariant(Zl(++n));
  state.counters["forms"] = a.set->FormCount();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
