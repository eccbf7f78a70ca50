// The set's first generator in a settlement of spouses filed separately: the
// wife's PIT-36 holds the PIT/D, the husband's PIT-28 says the PIT/D is his
// spouse's and attached to her PIT-36.
//   BM_EditPITDAmount: one interest amount of the PIT/D typed anew and the
//     user interface's drain of GetNextModifedObject until nothing is pending.

#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "engine/TEnumItem.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFKwotowe.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "bench/BenchSupport.h"

#include <cstdio>
#include <memory>

namespace {

using bench_support::Zl;

using bench_support::Drain;

void Zaznacz(TFormNode* f, const char* sciezka) {
  if (auto* e = dynamic_cast<TEnumItem*>(f->FindMember(QLatin1String(sciezka)))) e->SetValue(true);
}

struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit36 = nullptr;
  TFormularzKogoData* pit28 = nullptr;
  TPFKwotowe* odsetki = nullptr;
};

Rozliczenie Zbuduj() {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  RejestrujPITSkala(r.set.get());
  RejestrujPITD(r.set.get());
  RejestrujPIT28(r.set.get());
  r.pit36 = static_cast<TPITSkala*>(r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdMal));
  r.pit36->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
  Zaznacz(r.pit36, "PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne");
  r.pit28 = r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPIT28")), kdPod);
  if (r.pit28) {
    Zaznacz(r.pit28, "PIT28_ZalacznikPITDDolacza.Malzonek");
    Zaznacz(r.pit28, "PIT28_KodFormularzaDlaPITD.PIT36");
  }
  TFormNode* d = r.pit36->AnnexList(QStringLiteral("TPITD"))->AddItem();
  if (d) r.odsetki = dynamic_cast<TPFKwotowe*>(d->FindMember(QStringLiteral("PITD_OdliczOdDoch_Odsetki_PIT36PIT37")));
  Drain(r.set.get());
  return r;
}

void BM_EditPITDAmount(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  if (!r.pit28 || !r.odsetki) {
    state.SkipWithError("the settlement could not be built");
    return;
  }
  std::int64_t zl = 3000;
  for (auto _ : state) {
    r.odsetki->SetValue(Zl(++zl));
    benchmark::DoNotOptimize(Drain(r.set.get()));
  }
}

}  // namespace

BENCHMARK(BM_EditPITDAmount)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
