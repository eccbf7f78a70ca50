// The art. 27g relief of PIT-36L on a settlement of spouses taxed separately
// of about 5 000 fields: the taxpayer's PIT-36L with 3 PIT/B, 2 PIT/ZG (one
// country off the list of havens, one on it), a PIT/DS and a PIT/BR; the
// spouse's PIT-37 with 10 PIT-11.
//   BM_KopiaZestawu: the complete whole-settlement copy alone (goal: under
//     2 ms); BM_KopiaZestawuZeStanu the same copy taking over the computed
//     state instead of recalculating.
//   BM_EdycjaProgram: one edit of 23a with the relief computed by the
//     program (the copy, its changes, its recalculation and the return's own
//     recalculation; goal: under 5 ms).
//   BM_EdycjaUzytkownik: the same edit with the relief typed by the user
//     (goal: under 100 µs).
// The counter "pola" is the number of fields of the settlement.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <functional>
#include <memory>

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36l/uPIT36L.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "taxyear/Tq2017_KopiaZestawu.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

using bench_support::Drain;
using bench_support::Zl;

struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TPIT36L* pit = nullptr;
};

int LiczbaPol(TFormNode* n) {
  int k = dynamic_cast<TPoleFormularza*>(n) ? 1 : 0;
  for (int i = 0; i < n->ChildCount(); ++i) k += LiczbaPol(n->GetChilds(i));
  return k;
}

Rozliczenie Zbuduj(bool pProgram) {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  RejestrujPITSkala(r.set.get());
  RejestrujPIT11(r.set.get());
  RejestrujPIT36L(r.set.get());
  RejestrujPITZG(r.set.get());
  r.pit = dynamic_cast<TPIT36L*>(r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPIT36L")), kdPod));
  for (int i = 0; i < 3; ++i) {
    auto* b = dynamic_cast<TPITB*>(r.pit->PIT36L_PITyB->AddPITB());
    b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(60000 + i));
    b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(20000));
    b->DG(2)->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(i == 0 ? QStringLiteral("Niemcy") : QStringLiteral("Andora"));
    b->DG(2)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(15000));
    b->DG(2)->PITB_KosztyDG->PITB_ppZagrKosztyDG->SetValue(Zl(5000));
  }
  for (const char* kraj : {"Niemcy", "Andora"}) {
    auto* zg = dynamic_cast<TPITZG*>(r.pit->PIT36L_PITyZG->AddPITZG());
    zg->Panstwo->SetValue(QString::fromLatin1(kraj));
    zg->PIT36L->PITZG_PodatekDGLin->SetValue(Zl(500));
  }
  auto* ds = dynamic_cast<TPITDS*>(r.pit->PIT36L_PITyDS->AddPITDS());
  ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_PrzychDSPRIndywid->SetValue(Zl(20000));
  ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_KosztyDSPRIndywid->SetValue(Zl(5000));
  auto* br = dynamic_cast<TPITBR*>(r.pit->PIT36L_PITyBR->AddPITBR());
  br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(8000));
  br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->Tak->SetValue(true);
  r.pit->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Tak->SetValue(true);
  r.pit->PIT36L_ppSkladkaZdrowotna->SetValue(Zl(3000));
  if (pProgram) {
    r.pit->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
  } else {
    r.pit->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaSamodzielnie->SetValue(true);
    r.pit->PIT36L_ppUlgaArt27g->SetValue(Zl(1000));
  }
  auto* pit37 = dynamic_cast<TPITSkala*>(r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdMal));
  if (pit37) pit37->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  const TFormularzClass klasa11 = r.set->FormularzClassByName(QStringLiteral("TPIT11"));
  for (int i = 0; i < 10; ++i) {
    auto* p = static_cast<TPIT11*>(r.set->AddForm(klasa11, kdMal));
    if (!p) continue;
    p->SPKraj->PrzychodSP->SetValue(Zl(30000 + i));
    p->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
    p->SP->ZaliczkaSP->SetValue(Zl(3000));
  }
  Drain(r.set.get());
  return r;
}

void Kopia(benchmark::State& state, Tq2017::TSposobKopii pSposob) {
  Rozliczenie r = Zbuduj(false);
  for (auto _ : state) {
    std::unique_ptr<TZestawFormularzy> kopia = Tq2017::KopiaZestawu(r.set.get(), pSposob);
    benchmark::DoNotOptimize(kopia.get());
  }
  // The state copy is measured on the outline: it must not have fallen back
  // to the whole element tree.
  if (pSposob == Tq2017::TSposobKopii::Stan && Tq2017::LiczbaKopiiZZarysuOdrzuconego() != 0) {
    state.SkipWithError("the copy was made from the whole element tree");
  }
  state.counters["pola"] = LiczbaPol(r.set.get());
}

void BM_KopiaZestawu(benchmark::State& state) { Kopia(state, Tq2017::TSposobKopii::Przeliczenie); }
void BM_KopiaZestawuZeStanu(benchmark::State& state) { Kopia(state, Tq2017::TSposobKopii::Stan); }

void Edycja(benchmark::State& state, bool pProgram) {
  Rozliczenie r = Zbuduj(pProgram);
  TPFKwotowe* pole = r.pit->PIT36L_ppStratyZLatUbieglychDG;
  std::int64_t zl = 100;
  const std::uint64_t kopie = Tq2017::LiczbaKopiiZestawu();
  for (auto _ : state) {
    pole->SetValue(Zl(++zl));
    Drain(r.set.get());
  }
  state.counters["pola"] = LiczbaPol(r.set.get());
  state.counters["kopie"] =
      benchmark::Counter(static_cast<double>(Tq2017::LiczbaKopiiZestawu() - kopie), benchmark::Counter::kAvgIterations);
  if (pProgram && r.pit->PIT36L_ppUlgaArt27g->GetValue() <= Currency()) state.SkipWithError("no relief computed");
}

void BM_EdycjaProgram(benchmark::State& state) { Edycja(state, true); }
void BM_EdycjaUzytkownik(benchmark::State& state) { Edycja(state, false); }

BENCHMARK(BM_KopiaZestawu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KopiaZestawuZeStanu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdycjaProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EdycjaUzytkownik)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
