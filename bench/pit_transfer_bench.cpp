// The recalculation hand-off of the tax year's data-transfer set on a joint
// PIT-37 with ten payers' forms (stand-ins of fifty chained amount boxes
// each, bound as boxes 1 to 50).
//   BM_CalculateAfterOneWrite: one box of the first payer's form written and
//     the set's Calculate run, which recalculates the fifty boxes that
//     depend on it and hands them to the form's changed-box list (goal: the
//     hand-off for 50 changed fields under 50 µs).

#include "engine/TKwota2.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPola = 50;
constexpr int kFormularze = 10;

// One more than its source.
class TKwotaNastepna : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  TKwota2* Zrodlo = nullptr;

 protected:
  void DoCalculate() override {
    TKwota2::DoCalculate();
    if (!GlobalSettings()->Calculation() || !Zrodlo) return;
    if (Zrodlo->Empty()) {
      SetEmpty(true);
    } else {
      SetValue(Zrodlo->Value() + Currency::FromUnits(1));
    }
  }
};

// A payer's form: a written box and the fifty boxes that follow from it.
class TPIT11Zastepczy : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TKwota2* Wpis = nullptr;
  std::vector<TKwota2*> Pola;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    Wpis = TFormNode::CreateObj<TKwota2>(this, QString(), true);
    TKwota2* poprzednie = Wpis;
    for (int i = 0; i < kPola; ++i) {
      auto* pole = TFormNode::CreateObj<TKwotaNastepna>(this, QString(), true);
      pole->Zrodlo = poprzednie;
      Pola.push_back(pole);
      poprzednie = pole;
    }
  }
};

void BM_CalculateAfterOneWrite(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrMalzonkowRazem));
  TFormularzClass cls = FormularzClass<TPIT11Zastepczy>();
  cls.Name = QStringLiteral("TPIT11");
  set->Zestaw()->RegisterFormularzClass(cls);
  set->Powiazania().Rejestruj(QStringLiteral("TDataTransferPIT11"), [](TFormularz* f, TDataTransferForm* form) {
    auto* pit = static_cast<TPIT11Zastepczy*>(f);
    form->Add(100, pit->Wpis, QStringLiteral("PIT11.Wpis.Kwota"));
    for (int i = 0; i < kPola; ++i) {
      form->Add(static_cast<std::uint16_t>(i + 1), pit->Pola[static_cast<size_t>(i)],
                QStringLiteral("PIT11.Pole%1.Kwota").arg(i + 1));
    }
  });
  TIntf<IDataTransferPITSkala> pit37 = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  std::vector<TIntf<IDataTransferPIT11>> pit11;
  for (int i = 0; i < kFormularze; ++i) pit11.push_back(set->GetPIT11(kogo_podatnika, i, true));
  set->Calculate();
  for (auto& f : pit11) f->GetCalcNrPolList();
  TIntf<IDataTransferItem> wpis = pit11.front()->FindItem(100);
  long long n = 0;
  for (auto _ : state) {
    wpis->SetAsCurr(Currency::FromUnits(++n));
    set->Calculate();
  }
  // The list keeps each box once, however many rounds added it.
  if (pit11.front()->GetCalcNrPolList().size() != kPola + 1) state.SkipWithError("not every box changed");
}
BENCHMARK(BM_CalculateAfterOneWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
