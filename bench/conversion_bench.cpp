// The settlement-kind conversion: an individual PIT-36 with a PIT/O and a
// PIT/D, a PIT-28 and two PIT-11 converted to spouses separately through the
// layer's export, the new settlement computed to the end and released
// (goal: under 60 ms).

#include "bench/BenchSupport.h"

#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/TTrzymanyObiekt.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

namespace {

using bench_support::Zl;

TFormNode* Forma(IDataTransferForm* pForm) {
  auto* f = dynamic_cast<TDataTransferForm*>(pForm);
  return f ? f->Formularz() : nullptr;
}

void Kwota(TFormNode* pNode, const char* pPath, Currency pValue) {
  if (auto* k = dynamic_cast<TPFKwotowe*>(Konwersja::Wezel(pNode, QLatin1StringView(pPath)))) k->SetValue(pValue);
}

TIntf<IDataTransferSet> Rozliczenie() {
  TIntf<IDataTransferSet> set = CreateDataTransferSet(rrPodatnika);
  {
    auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
    TFormNode* pit = Forma(skala.get());
    Kwota(Konwersja::Kolumna(Konwersja::Wezel(pit, QLatin1StringView("DochodyStosunekPracy")), 1),
          "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Zl(84000));
    Kwota(Forma(Trzymaj(skala->GetDataTransferPITO(0, true)).get()),
          "PITO_OdliczeniaOdDochoduMalzonkow.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu", Zl(300));
    Trzymaj(skala->GetDataTransferPITD(0, true));
  }
  {
    auto pit28 = Trzymaj(set->GetPIT28(kogo_podatnika, true));
    Kwota(Forma(Trzymaj(pit28->GetDataTransferPIT28A(0, true)).get()),
          "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska", Zl(24000));
  }
  for (int i = 0; i < 2; ++i) {
    auto pit11 = Trzymaj(set->GetPIT11(kogo_podatnika, i, true));
    if (auto* t = dynamic_cast<TPFTekst*>(Konwersja::Wezel(Forma(pit11.get()), QLatin1StringView("NazwaOpisPlatnika")))) {
      t->SetValue(QStringLiteral("Płatnik %1").arg(i));
    }
  }
  bench_support::Drain(dynamic_cast<TDataTransferSet*>(set.get())->Zestaw());
  return set;
}

void BM_IndividualToSeparately(benchmark::State& state) {
  RejestrujKonwerterZestawu();
  TIntf<IDataTransferSet> set = Rozliczenie();
  for (auto _ : state) {
    TIntf<IDataTransferSet> nowy = TransformZestawToRodzajRozliczenia(set, rrMalzonkowOsobno);
    if (!nowy || nowy->FormCount() < 4) {
      state.SkipWithError("the conversion lost forms");
      break;
    }
    benchmark::DoNotOptimize(bench_support::Drain(dynamic_cast<TDataTransferSet*>(nowy.get())->Zestaw()));
  }
}
BENCHMARK(BM_IndividualToSeparately)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
