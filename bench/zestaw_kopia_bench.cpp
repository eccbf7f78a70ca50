// The whole-settlement copy and the abolition relief computed on it, on a
// joint PIT-36 with a PIT/B, two PIT/ZG (business income on the side of the
// proportional deduction), a PIT/O and 10 PIT-11 of the taxpayer:
//   BM_KopiaZestawu: the complete copy, computed anew to the end (goal:
//     under 2 ms); its full recalculation sweeps by the order carried
//     over from the settlement. BM_KopiaZestawuPrzezLinki the same copy
//     with no order carried (the settlement's one-sweep marking off), as
//     every copy walked the links before. BM_KopiaZestawuZeStanu the same
//     copy taking over the computed state of the settlement instead of
//     recalculating it.
//   BM_EdycjaUlgaPrzezProgram: one PIT-11 revenue typed anew with the relief
//     computed by the program: the copy, its changes, its recalculation and
//     the difference, in the drain of GetNextModifedObject (goal: under
//     5 ms).
//   BM_EdycjaUlgaSamodzielnie: the same edit with the relief the user's
//     (goal: under 100 µs).

#include "forms/pit11/TPIT11.h"
#include "forms/pitb/uPITB.h"
#include "forms/pitds/uPITDS.h"
#include "forms/pitz/uPITZ.h"
#include "engine/IKogoDane.h"
#include "engine/TEnumItem.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_KopiaZestawu.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/RejestracjaFormularzy.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_support::Drain;
using bench_support::Zl;
namespace Klasa = Tq2017::Klasa;

TFormNode* Wezel(TFormNode* n, const char* path) { return n ? n->FindMember(QLatin1String(path)) : nullptr; }
void Zaznacz(TFormNode* n, const char* path) {
  if (auto* o = dynamic_cast<TEnumItem*>(Wezel(n, path))) o->SetValue(true);
}
void Kwota(TFormNode* n, const char* path, Currency v) {
  if (auto* k = dynamic_cast<TPFKwotowe*>(Wezel(n, path))) k->SetValue(v);
}
TFormNode* Kolumna(TFormNode* n, const char* para, int k) {
  TFormNode* p = Wezel(n, para);
  int i = 0;
  for (int c = 0; p && c < p->ChildCount(); ++c) {
    if (dynamic_cast<IKogoDane*>(p->GetChilds(c)) && ++i == k) return p->GetChilds(c);
  }
  return nullptr;
}

struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TFormularzKogoData* pit = nullptr;
  TFormNode* pito = nullptr;
  std::vector<TPIT11*> pit11;
};

Rozliczenie Zbuduj(bool przezProgram) {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowRazem);
  RejestrujFormularzePIT(r.set.get());
  RejestrujPITB(r.set.get());
  RejestrujPITZ(r.set.get());
  RejestrujPITDS(r.set.get());
  r.pit = r.set->AddForm(r.set->FormularzClassByName(QLatin1String(Klasa::PITSkala)), kdPod);
  Zaznacz(r.pit, "PITSkala_CzymJestem.JestemPIT36");
  Kwota(Kolumna(r.pit, "DochodyStosunekPracy", 2), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", Zl(45000));
  TFormNode* b = r.pit->AnnexListOfPerson(QLatin1String(Klasa::PITB), kdPod)->AddItem();
  for (int i = 0; i < 2; ++i) {
    const QString kraj = i == 0 ? QStringLiteral("Niemcy") : QStringLiteral("Francja");
    TFormNode* zg = r.pit->AnnexListOfPerson(QLatin1String(Klasa::PITZG), kdPod)->AddItem();
    if (auto* t = dynamic_cast<TPFTekst*>(Wezel(zg, "Panstwo"))) t->SetValue(kraj);
    // 12a and 12b come from the PIT/B business section of the country.
    TFormNode* dg = Wezel(b, i == 0 ? "PITB_DaneDotyczaceDzialalnosciGospodarczej1" : "PITB_DaneDotyczaceDzialalnosciGospodarczej2");
    if (auto* t = dynamic_cast<TPFTekst*>(Wezel(dg, "PITB_PrzychDG.PITB_ppZagrKraj"))) t->SetValue(kraj);
    Kwota(dg, "PITB_PrzychDG.PITB_ppZagrPrzychDG", Zl(40000 + 5000 * i));
    Kwota(dg, "PITB_KosztyDG.PITB_ppZagrKosztyDG", Zl(10000));
    Kwota(zg, "PIT36.DG.PITZG_BPodatekDG", Zl(3000));
  }
  Zaznacz(Kolumna(r.pit, "ObliczeniePodatkuMalzonkow", 1),
          "PIT36_PodatekZaplaconyZaGranica.PIT36_pp1aPodatekZaplaconyZaGranica.DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram");
  r.pito = r.pit->AnnexList(QLatin1String(Klasa::PITO))->AddItem();
  if (TFormNode* nr = Wezel(r.pito, "PITO_NrZalacznika")) nr->SetAsText(QStringLiteral("1"));
  // In a joint settlement each column chooses the method.
  for (const char* kopia : {"PITO_ppSposobObliczeniaUlgaArt27g_pod", "PITO_ppSposobObliczeniaUlgaArt27g_mal"}) {
    const QString sciezka = QStringLiteral("PITO_ppSposobObliczeniaUlgaArt27g.") + QLatin1String(kopia) +
                            (przezProgram ? QStringLiteral(".UlgaArt27gObliczanaPrzezProgram")
                                          : QStringLiteral(".UlgaArt27gObliczanaSamodzielnie"));
    if (auto* o = dynamic_cast<TEnumItem*>(r.pito->FindMember(sciezka))) o->SetValue(true);
  }
  const TFormularzClass klasa11 = r.set->FormularzClassByName(QLatin1String(Klasa::PIT11));
  for (int i = 0; i < 10; ++i) {
    auto* p = static_cast<TPIT11*>(r.set->AddForm(klasa11, kdPod));
    p->SPKraj->PrzychodSP->SetValue(Zl(30000 + 1000 * i, 50));
    p->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
    p->SP->ZaliczkaSP->SetValue(Zl(3000 + i));
    p->SkladkaZUS->SetValue(Zl(4100, 12));
    r.pit11.push_back(p);
  }
  Drain(r.set.get());
  return r;
}

void Kopia(benchmark::State& state, Tq2017::TSposobKopii pSposob, bool pPorzadek = true) {
  Rozliczenie r = Zbuduj(false);
  // Off: the user's set keeps no order of its full recalculation, so every
  // copy's full recalculation walks the links.
  r.set->GlobalSettings()->SetFullSweepEnabled(pPorzadek);
  std::uint64_t przeglady = 0;
  for (auto _ : state) {
    auto kopia = Tq2017::KopiaZestawu(r.set.get(), pSposob);
    benchmark::DoNotOptimize(kopia.get());
    przeglady += kopia->GlobalSettings()->FullSweeps();
  }
  // The share of copies whose full recalculation swept by the carried order.
  state.counters["swept"] = static_cast<double>(przeglady) / static_cast<double>(state.iterations());
  // Both copies are measured on the outline: they must not have fallen back
  // to the whole element tree.
  if (Tq2017::LiczbaKopiiZZarysuOdrzuconego() != 0) {
    state.SkipWithError("the copy was made from the whole element tree");
  }
}

void BM_KopiaZestawu(benchmark::State& state) { Kopia(state, Tq2017::TSposobKopii::Przeliczenie); }
void BM_KopiaZestawuPrzezLinki(benchmark::State& state) { Kopia(state, Tq2017::TSposobKopii::Przeliczenie, false); }
void BM_KopiaZestawuZeStanu(benchmark::State& state) { Kopia(state, Tq2017::TSposobKopii::Stan); }

void Edycja(benchmark::State& state, bool przezProgram) {
  Rozliczenie r = Zbuduj(przezProgram);
  TPFKwotowe* przychod = r.pit11[3]->SPKraj->PrzychodSP;
  std::int64_t zl = 50000;
  const std::uint64_t przed = Tq2017::LiczbaKopiiZestawu();
  std::int64_t edycje = 0;
  for (auto _ : state) {
    przychod->SetValue(Zl(++zl));
    Drain(r.set.get());
    ++edycje;
  }
  const std::uint64_t kopie = Tq2017::LiczbaKopiiZestawu() - przed;
  if (przezProgram ? kopie != static_cast<std::uint64_t>(edycje) : kopie != 0) {
    state.SkipWithError(("not one copy per edit with the program's method, or a copy with the user's: " +
                         std::to_string(kopie) + " copies, " + std::to_string(edycje) + " edits")
                            .c_str());
  }
}

void BM_EdycjaUlgaPrzezProgram(benchmark::State& state) { Edycja(state, true); }
void BM_EdycjaUlgaSamodzielnie(benchmark::State& state) { Edycja(state, false); }

BENCHMARK(BM_KopiaZestawu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KopiaZestawuPrzezLinki)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KopiaZestawuZeStanu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdycjaUlgaPrzezProgram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdycjaUlgaSamodzielnie)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
