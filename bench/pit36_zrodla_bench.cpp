// A joint PIT-36 whose business comes from the annexes: per person 3 PIT/B,
// a PIT/Z (the taxpayer in the exemption year), a PIT/DS and 2 PIT/ZG, and
// 10 PIT-11 (5 a person) feeding the other sources.
//   BM_EditOnePITBBox: the domestic business revenue of the taxpayer's
//     first PIT/B typed anew and the user interface's drain of
//     GetNextModifedObject, until nothing is pending (goal: under 150 µs).

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pitb/uPITB.h"
#include "forms/pitds/uPITDS.h"
#include "forms/pitz/uPITZ.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/pitzg/UPITZG.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"


#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>

namespace {

using bench_support::Zl;

using bench_support::Drain;

struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit = nullptr;
  TPITB* pitb = nullptr;  // the taxpayer's first PIT/B
};

Rozliczenie Zbuduj() {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowRazem);
  RejestrujPITSkala(r.set.get());
  RejestrujPITB(r.set.get());
  RejestrujPITZ(r.set.get());
  RejestrujPITZG(r.set.get());
  RejestrujPITDS(r.set.get());
  RejestrujPIT11(r.set.get());
  r.pit = static_cast<TPITSkala*>(r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
  r.pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
  r.pit->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
  Drain(r.set.get());
  const TFormularzClass klasa11 = r.set->FormularzClassByName(QStringLiteral("TPIT11"));
  for (int k : {1, 2}) {
    for (int i = 0; i < 3; ++i) {
      auto* b = static_cast<TPITB*>(r.pit->PITyB->GetPITyB(k)->AddPITB());
      b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(40000 + 1000 * i));
      b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(15000));
      b->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(1000));
      b->DG(1)->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(i == 0 ? QStringLiteral("Niemcy") : QStringLiteral("Czechy"));
      if (k == 1 && i == 0) r.pitb = b;
    }
    auto* z = static_cast<TPITZ*>(r.pit->PITyZ->GetPITyZ(k)->AddPITZ());
    z->B()->B3()->PITZ_PrzychodyZwolnione->SetValue(Zl(5000));
    z->B()->B3()->PITZ_KosztyZwolnione->SetValue(Zl(1000));
    auto* ds = static_cast<TPITDS*>(r.pit->PITyDS->GetPITyDS(k)->AddPITDS());
    ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_PrzychDSPRIndywid->SetValue(Zl(20000));
    ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_KosztyDSPRIndywid->SetValue(Zl(12000));
    for (int i = 0; i < 2; ++i) {
      auto* zg = static_cast<TPITZG*>(r.pit->PITyZG->GetPITyZG(k)->AddPITZG());
      // 12a comes from the PIT/B sections of the country.
      zg->Panstwo->SetValue(i == 0 ? QStringLiteral("Niemcy") : QStringLiteral("Czechy"));
      zg->PIT36->Najem->PITZG_BDochodNajem->Przychod->SetValue(Zl(800));
    }
    for (int i = 0; i < 5; ++i) {
      auto* p = static_cast<TPIT11*>(r.set->AddForm(klasa11, k == 1 ? kdPod : kdMal));
      p->SPKraj->PrzychodSP->SetValue(Zl(30000 + 1000 * i));
      p->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
      p->DzialOs->PrzychodDzialOsKraj->SetValue(Zl(2000));
      p->DzialOs->KosztyDzialOsKraj->SetValue(Zl(400));
      p->InneZrodla->PrzychodInneZrodlaKraj->SetValue(Zl(500));
    }
  }
  r.pit->DodatkoweInformacje->GetDodatkoweInformacje(1)->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
  Drain(r.set.get());
  return r;
}

Currency DochodDG(const Rozliczenie& r, int k) { return r.pit->DochodyDG->GetDochody(k)->PIT36_DochodDG->GetValue(); }

void BM_EditOnePITBBox(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  TPFKwotowe* przychod = r.pitb->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG;
  std::int64_t zl = 50000;
  for (auto _ : state) {
    przychod->SetValue(Zl(++zl));
    benchmark::DoNotOptimize(Drain(r.set.get()));
  }
  // The spouse's business (no exemption) follows the first PIT/B; the
  // taxpayer's revenue comes through the PIT/Z.
  const Currency przed = r.pit->DochodyDG->GetDochody(1)->PIT36_PrzychDG->PIT36_pp1PrzychDG->GetValue();
  przychod->SetValue(Zl(zl + 1000));
  Drain(r.set.get());
  if (r.pit->DochodyDG->GetDochody(1)->PIT36_PrzychDG->PIT36_pp1PrzychDG->GetValue() != przed + Zl(1000) ||
      DochodDG(r, 2) == Currency()) {
    state.SkipWithError("the business section did not follow the edit");
  }
}

BENCHMARK(BM_EditOnePITBBox)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
