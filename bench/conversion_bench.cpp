// The settlement-kind conversion through the layer's export, the new
// settlement computed to the end and released:
//   BM_IndividualToSeparately: an individual PIT-36 with a PIT/O and a
//     PIT/D, a PIT-28 and two PIT-11 into spouses separately (goal: under
//     60 ms).
//   BM_JointSplit: a joint PIT-36 with two PIT/O, a PIT/D and ten PIT-11
//     split into the spouses' separate returns (goal: under 100 ms).
//   BM_JointToTheSummarysKinds: the same settlement into the three other
//     kinds one after another, as the summary compares them (goal: under
//     300 ms together).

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

// Gives null when the handle is null or holds something other than a TDataTransferForm. The node
// comes back as a plain pointer, so it does not keep the form alive.
TFormNode* Forma(IDataTransferForm* pForm) {
  auto* f = dynamic_cast<TDataTransferForm*>(pForm);
  return f ? f->Formularz() : nullptr;
}

// Looks the field up from pNode, the dots in pPath separating nested names. A path that ends at no
// amount field changes nothing and gives no message, so a renamed field just leaves its amount out
// of the settlement.
void Kwota(TFormNode* pNode, const char* pPath, Currency pValue) {
  if (auto* k = dynamic_cast<TPFKwotowe*>(Konwersja::Wezel(pNode, QLatin1StringView(pPath)))) k->SetValue(pValue);
}

// Builds the source settlement once, before the timed loop. The inner blocks let go of the form
// handles before the set is drained.
TIntf<IDataTransferSet> Rozliczenie() {
  TIntf<IDataTransferSet> set = CreateDataTransferSet(rrPodatnika);
  {
    auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
    TFormNode* pit = Forma(skala.get());
    Kwota(Konwersja::Kolumna(Konwersja::Wezel(pit, QLatin1StringView("DochodyStosunekPracy")), 1),
          "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Zl(84000));
    Kwota(Forma(Trzymaj(skala->GetDataTransferPITO(0, true)).get()),
          "PITO_OdliczeniaOdDochoduMalzonkow.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu", Zl(300));
    // The handle is dropped at once: the call is made only so that the set has the annex.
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
  // The passes are run to the end here, so the first timed conversion does not start from a set
  // still waiting for recalculation.
  bench_support::Drain(dynamic_cast<TDataTransferSet*>(set.get())->Zestaw());
  return set;
}

// The converter is registered in each benchmark because the command line may select any one of
// them alone.
void BM_IndividualToSeparately(benchmark::State& state) {
  RejestrujKonwerterZestawu();
  TIntf<IDataTransferSet> set = Rozliczenie();
  for (auto _ : state) {
    TIntf<IDataTransferSet> nowy = TransformZestawToRodzajRozliczenia(set, rrMalzonkowOsobno);
    if (!nowy || nowy->FormCount() < 4) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      state.SkipWithError("the conversion lost forms");
      break;
    }
    // Stays inside the timing, as does the release of nowy at the end of the round.
    benchmark::DoNotOptimize(bench_support::Drain(dynamic_cast<TDataTransferSet*>(nowy.get())->Zestaw()));
  }
}
BENCHMARK(BM_IndividualToSeparately)->Unit(benchmark::kMillisecond);

TIntf<IDataTransferSet> Wspolne() {
  TIntf<IDataTransferSet> set = CreateDataTransferSet(rrMalzonkowRazem);
  {
    auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
    TFormNode* pit = Forma(skala.get());
    TFormNode* sp = Konwersja::Wezel(pit, QLatin1StringView("DochodyStosunekPracy"));
    // Both columns are filled, 84,000 and 52,000 zł, so the split has amounts to divide.
    Kwota(Konwersja::Kolumna(sp, 1), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Zl(84000));
    Kwota(Konwersja::Kolumna(sp, 2), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Zl(52000));
    Kwota(Forma(Trzymaj(skala->GetDataTransferPITB(kogo_podatnika, 0, true)).get()),
          "PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_PrzychDG.PITB_ppKrajPrzychDG", Zl(9000));
    for (int i = 0; i < 2; ++i) {
      TFormNode* pito = Forma(Trzymaj(skala->GetDataTransferPITO(i, true)).get());
      for (int k = 1; k <= 2; ++k) {
        // The first annex (i = 0) gets 100 and 200 zł in its two columns, the second 200 and 300.
        Kwota(Konwersja::Kolumna(Konwersja::Wezel(pito, QLatin1StringView("PITO_OdliczeniaOdDochoduMalzonkow")), k),
              "PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu", Zl(100 * (i + k)));
      }
      auto* imie = dynamic_cast<TPFTekst*>(
          Konwersja::Wezel(pito, QLatin1StringView("PITO_DaneIdentyfikacyjneDziecka1.PITO_ImieDziecka")));
      if (imie) imie->SetValue(QStringLiteral("Dziecko %1").arg(i));
    }
    Trzymaj(skala->GetDataTransferPITD(0, true));
  }
  for (int i = 0; i < 10; ++i) {
    // Even i go to the taxpayer and odd i to the spouse, with i / 2 as the index within the
    // person: i = 7 is the spouse's form 3. Each gets five forms, indexed 0 to 4.
    auto pit11 = Trzymaj(set->GetPIT11(i % 2 ? kogo_malzonka : kogo_podatnika, i / 2, true));
    if (auto* t = dynamic_cast<TPFTekst*>(Konwersja::Wezel(Forma(pit11.get()), QLatin1StringView("NazwaOpisPlatnika")))) {
      t->SetValue(QStringLiteral("Płatnik %1").arg(i));
    }
  }
  bench_support::Drain(dynamic_cast<TDataTransferSet*>(set.get())->Zestaw());
  return set;
}

void BM_JointSplit(benchmark::State& state) {
  RejestrujKonwerterZestawu();
  TIntf<IDataTransferSet> set = Wspolne();
  for (auto _ : state) {
    TIntf<IDataTransferSet> nowy = TransformZestawToRodzajRozliczenia(set, rrMalzonkowOsobno);
    // Asks with false, where the builders pass true to have a form made, and takes a null handle
    // as a failed split.
    if (!nowy || !Trzymaj(nowy->GetPITSkala(kogo_malzonka, false, rp_Default))) {
      state.SkipWithError("the split gave the spouse no return");
      break;
    }
    benchmark::DoNotOptimize(bench_support::Drain(dynamic_cast<TDataTransferSet*>(nowy.get())->Zestaw()));
  }
}
BENCHMARK(BM_JointSplit)->Unit(benchmark::kMillisecond);

// One round covers all three conversions, so the reported time is their sum. Each starts from the
// same joint set, not from the previous result, and each new set is released before the next is
// made.
void BM_JointToTheSummarysKinds(benchmark::State& state) {
  RejestrujKonwerterZestawu();
  TIntf<IDataTransferSet> set = Wspolne();
  for (auto _ : state) {
    for (auto rodzaj : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowOsobno}) {
      TIntf<IDataTransferSet> nowy = TransformZestawToRodzajRozliczenia(set, rodzaj);
      if (!nowy) {
        state.SkipWithError("a conversion gave no set");
        // A break would leave only the inner loop and let the timed one go on.
        return;
      }
      benchmark::DoNotOptimize(bench_support::Drain(dynamic_cast<TDataTransferSet*>(nowy.get())->Zestaw()));
    }
  }
}
BENCHMARK(BM_JointToTheSummarysKinds)->Unit(benchmark::kMillisecond);

}  // namespace

// An argument the benchmark library does not recognise ends the program with 1 before anything is
// measured.
int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
