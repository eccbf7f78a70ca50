// The questionnaire model root over a separate settlement of spouses
// answered through the separate returns' topics: for each person a
// lump-sum business (a sole proprietorship with revenue at two rates and a
// partnership share), lump-sum rent, the art. 21 answer and the monthly lump
// sums on PIT-28; capital gains on PIT-38 (domestic and foreign) with its
// monthly tax; a property sale on PIT-39 (domestic and foreign) with its
// monthly tax.
//   BM_AcceptedChange: one accepted change of an answer, the whole cycle
//     (forms released and rewritten, recalculated, every answer reread);
//     goal: under 50 ms.

#include "questionnaire/model/uZwkNajem.h"
#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"
#include "questionnaire/model/uZwkRyczalt.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczkiInne.h"
#include "questionnaire/model/uZwkZrodlaPIT38.h"
#include "questionnaire/model/uZwkZrodlaPIT39.h"
#include "engine/FieldVariant.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

template <class T>
T* Col(const TIntf<IZezCollection>& c) {
  return dynamic_cast<T*>(c.get());
}

struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  TIntf<IDzialGospRyczalt> dg;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowOsobno));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    auto* dgCol = Col<TDzialGospRyczaltCol>(root->GetDGRyczalt());
    auto* najem = Col<TNajemRyczaltCol>(root->GetNajemRyczalt());
    auto* art21 = Col<TOsobaKorzystaZeZwolnieniaArt21RyczaltCol>(root->GetZwolnienieRyczalt());
    auto* z28 = Col<TZaliczkiPIT28Col>(root->GetZaliczkiPIT28());
    auto* pit38 = Col<TZrodloPIT38Col>(root->GetZrodlaPIT38());
    auto* z38 = Col<TZaliczkiPIT38Col>(root->GetZaliczkiPIT38());
    auto* pit39 = Col<TZrodloPIT39Col>(root->GetZrodlaPIT39());
    auto* z39 = Col<TZaliczkiPIT39Col>(root->GetZaliczkiPIT39());
    for (TKogoDane k : {kdPod, kdMal}) {
      TIntf<IDzialGospRyczalt> j = dgCol->Add(k, true);
      j->GetDzialalnoscJednoosobowa()->SetAsVariant(QVariant(true));
      j->GetRodzajDzialal()->SetAsVariant(QStringLiteral("Handel"));
      j->GetMiejsceDzialal()->SetAsVariant(QStringLiteral("Poznań"));
      j->GetStawka3Podatnik()->GetBezZwolnienia()->SetAsVariant(Zl(120000));
      j->GetStawka8Podatnik()->GetArt17()->SetAsVariant(Zl(5000));
      if (k == kdPod) dg = j;
      TIntf<IDzialGospRyczalt> s = dgCol->Add(k, true);
      s->GetDzialalnoscSpolka()->SetAsVariant(QVariant(true));
      s->GetNazwaSpolki()->SetAsVariant(QStringLiteral("Spółka jawna"));
      s->GetUdzialPodatnika()->SetAsVariant(QVariant(50.0));
      s->GetStawka17Spolka()->GetBezZwolnienia()->SetAsVariant(Zl(80000));
      s->GetStawka17Podatnik()->GetBezZwolnienia()->SetAsVariant(Zl(40000));
      TIntf<INajemRyczalt> n = najem->AddPolska(k);
      n->GetRodzajDzialalnosci()->SetAsVariant(QStringLiteral("Najem"));
      n->GetPrzychod()->SetAsVariant(Zl(24000));
      art21->Add(k)->GetNie()->SetAsVariant(QVariant(true));
      TIntf<IZaliczkiPIT28> r = z28->Add(k);
      for (int m = 1; m <= 12; ++m) r->GetRyczalt(m)->SetAsVariant(Zl(400));
      TIntf<IZrodloPIT38_WierszPIT8C> c = pit38->AddPolska(k);
      c->GetPrzychodPIT8C()->SetAsVariant(Zl(30000));
      c->GetKosztyPIT8C()->SetAsVariant(Zl(20000));
      TIntf<IZrodloPIT38Zagranica> cz = pit38->AddZagranica(k);
      cz->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
      cz->GetPrzychod()->SetAsVariant(Zl(5000));
      cz->GetPodatek()->SetAsVariant(Zl(300));
      z38->Add(k)->GetPodatekArt44ust1b(3)->SetAsVariant(Zl(50));
      TIntf<IZrodloPIT39> p = pit39->AddPolska(k);
      p->GetPrzychod()->SetAsVariant(Zl(300000));
      p->GetKoszty()->SetAsVariant(Zl(250000));
      TIntf<IZrodloPIT39Zagranica> pz = pit39->AddZagranica(k);
      pz->GetKraj()->SetAsVariant(QStringLiteral("Hiszpania"));
      pz->GetPrzychod()->SetAsVariant(Zl(100000));
      pz->GetPodatek()->SetAsVariant(Zl(2000));
      z39->Add(k)->GetPodatekArt44ust1b(7)->SetAsVariant(Zl(60));
    }
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 120000;
  for (auto _ : state) a.dg->GetStawka3Podatnik()->GetBezZwolnienia()->SetAsVariant(Zl(++n));
  state.counters["forms"] = a.set->FormCount();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
