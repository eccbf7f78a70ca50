// The questionnaire model root over a joint settlement answered with every
// scale-return source of the identification, information-form, pension,
// personal activity, author's rights, paid disposal and other sources
// topics: both persons identified, a PIT-11 of the taxpayer with an
// employment revenue (its return and advances item follow), for each of
// the five income topics a domestic item of the taxpayer and of the spouse
// and a foreign item of the taxpayer in part B of a PIT/ZG of one country.
//   BM_AcceptedChange: one accepted change of an answer (a personal
//     activity revenue), the whole cycle; goal: under 50 ms.

#include "engine/FieldVariant.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "questionnaire/model/uZwkSystem.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

template <class TZagr>
void Zagranica(const TIntf<TZagr>& z, std::int64_t pPrzychod) {
  z->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
  z->GetProporcja()->SetAsVariant(QVariant(true));
  z->GetPrzychod()->SetAsVariant(Zl(pPrzychod));
  z->GetPodatek()->SetAsVariant(Zl(pPrzychod / 10));
}

struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  TIntf<IDzialalnoscOsobistaPolska> dzialOsob;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    for (TKogoDane k : {kdPod, kdMal}) {
      TIntf<IDaneIdentyfikacyjne> d = root->GetDaneIdentyfikacyjne()->Add(k);
      d->GetNazwisko()->SetAsVariant(QStringLiteral("Nowak"));
      d->GetImie()->SetAsVariant(k == kdPod ? QStringLiteral("Jan") : QStringLiteral("Anna"));
      d->GetMiescowosc()->SetAsVariant(QStringLiteral("Poznań"));
      d->GetUrzadSkarbowy()->SetAsVariant(QStringLiteral("Urząd Skarbowy Poznań-Grunwald"));
    }
    root->DodajPIT11(kogo_podatnika);
    TIntf<IDataTransferPIT11> pit11 = root->GetZestaw()->GetPIT11(kogo_podatnika, 0, false);
    if (auto* f = dynamic_cast<TDataTransferForm*>(pit11.get())) {
      if (auto* p = dynamic_cast<TPFKwotowe*>(f->Formularz()->FindMember(QStringLiteral("SP.PrzychodSP")))) {
        p->SetValue(Currency::FromUnits(52000));
      }
    }
    root->Update();
    for (TKogoDane k : {kdPod, kdMal}) {
      root->GetEmerytura()->AddPolska(k)->GetPrzychod()->SetAsVariant(Zl(20000));
      TIntf<IDzialalnoscOsobistaPolska> d = root->GetDzialalnoscOsobista()->AddPolska(k);
      d->GetPrzychod()->SetAsVariant(Zl(15000));
      d->GetKosztyArt2()->SetAsVariant(Zl(1000));
      if (k == kdPod) dzialOsob = d;
      root->GetPrawaAutorskie()->AddPolska(k)->GetPrzychod()->SetAsVariant(Zl(9000));
      root->GetOdplatneZbycieRzeczyArt10()->AddPolska(k)->GetPrzychod()->SetAsVariant(Zl(3000));
      root->GetInneZrodla()->AddPolska(k)->GetPrzychod()->SetAsVariant(Zl(2000));
    }
    TIntf<IEmeryturaZagranica> e = root->GetEmerytura()->AddZagranica(kdPod);
    e->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
    e->GetProporcja()->SetAsVariant(QVariant(true));
    e->GetNieubruttowiona()->SetAsVariant(Zl(8000));
    Zagranica(root->GetDzialalnoscOsobista()->AddZagranica(kdPod), 7000);
    Zagranica(root->GetPrawaAutorskie()->AddZagranica(kdPod), 6000);
    Zagranica(root->GetOdplatneZbycieRzeczyArt10()->AddZagranica(kdPod), 5000);
    Zagranica(root->GetInneZrodla()->AddZagranica(kdPod), 4000);
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 15000;
  for (auto _ : state) a.dzialOsob->GetPrzychod()->SetAsVariant(Zl(++n));
  state.counters["forms"] = a.root->GetZestaw()->FormCount();
  state.counters["items"] = a.root->GetDaneIdentyfikacyjne()->GetItemCount() + a.root->GetEmerytura()->GetItemCount() +
                            a.root->GetDzialalnoscOsobista()->GetItemCount() +
                            a.root->GetPrawaAutorskie()->GetItemCount() +
                            a.root->GetOdplatneZbycieRzeczyArt10()->GetItemCount() +
                            a.root->GetInneZrodla()->GetItemCount() + a.root->GetZaliczkiSkala()->GetItemCount();
  TIntf<IDataTransferPITSkala> pit = a.root->GetZestaw()->GetPITSkala(kogo_podatnika, false, rp_Default);
  state.counters["PIT/ZG"] = pit ? pit->PITZGCount(kogo_podatnika) : 0;
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
