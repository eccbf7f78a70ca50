// The data-transfer layer on a form of 700 boxes bound against an
// 879-record slice of the analytic table, the size of the larger returns.
//   BM_Register700Items: the slice handed over and 700 items registered
//     (goal: under 1 ms for the whole binding).
//   BM_FindByAnalytic / BM_FindByItemID: one lookup of a bound box by its
//     analytic identifier and by its item identifier (goal: under 1 µs).
//   BM_BindPITSkala/36 and /37: the tax-scale return bound by the binder
//     from its table into a fresh data-transfer form, as PIT-36 (about 700
//     calls) and as PIT-37 (goal: a PIT-36 under 1 ms; the summary rebuilds
//     settlements four times per refresh).

#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TKwota2.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/binding/TBinder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Fewer items than slice records: the last 179 records are handed over but no box is registered
// for them.
constexpr int kItems = 700;
constexpr int kSliceRecords = 879;

class TBenchSection : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

class TBenchCalcForm : public TCustomFormularzKogoData {
 public:
  using TCustomFormularzKogoData::TCustomFormularzKogoData;
  // Non-owning pointers in creation order. Index i here pairs with analytics[i] and slice[i] of
  // the fixture, so the order must not change.
  std::vector<TKwota2*> fields;

 protected:
  void InitializeChilds() override {
    // The base class makes its own children first; the boxes are added after them.
    TCustomFormularzKogoData::InitializeChilds();
    // Sections of 20 boxes, as a return's parts hold them.
    TBenchSection* section = nullptr;
    for (int i = 0; i < kItems; ++i) {
      // True at i = 0, so section is set before its first use. With 700 boxes it is true 35 times,
      // the last at i = 680.
      if (i % 20 == 0) section = TFormNode::CreateObj<TBenchSection>(this, QString(), true);
      fields.push_back(TFormNode::CreateObj<TKwota2>(section, QStringLiteral("Poz. %SYM%"), true));
    }
  }
};

class TBenchCalcSet : public TCustomZestawFormularzy {
 public:
  TBenchCalcSet() : TCustomZestawFormularzy(nullptr, QString(), true) { SetHasRegisterChanges(true); }
  TEnumRodzajRozliczenia _RodzajRozliczenia() override { return rroPodatnika; }
  TFormNode* AddItem() override {
    auto* f = TFormNode::CreateObj<TBenchCalcForm>(this, kdPod, QStringLiteral("PIT"), true);
    // Enrols the node in the list by naming the base version outright; an unqualified call would
    // pick this override's scope instead.
    TFormulDataList::AddItem(f);
    return f;
  }
};

// A set whose calculation, error and removal methods do nothing, so the lookups and registration
// are timed without a settlement being recalculated.
class TBenchSet : public TCustomDataTransferSet {
 public:
  bool GetCalcEnabled() override { return true; }
  void SetCalcEnabled(bool) override {}
  void Calculate() override {}
  int ErrorCount() override { return 0; }
  TIntf<IDataTransferError> GetError(int) override { return nullptr; }
  bool GetLoadingData() override { return false; }
  TFormulDataList* GetFormulDataList() override { return nullptr; }
  void RemoveForm(TDataTransferForm*, bool) override {}
  void RemoveFormWithoutDataTransfer() override {}
};

class TBenchForm : public TDataTransferForm {
 public:
  using TDataTransferForm::TDataTransferForm;
  TFormularz* Formularz() override { return Form(); }
};

QString Analytic(int i) { return QStringLiteral("PIT36.PIT36PIT37.Podatnik.Sekcja.Pole%1.Kwota").arg(i); }

// Holds the calculation tree, the transfer set and the slice that the benchmarks bind. calc owns
// the tree and pit only points into it, so forms returned by Bind must be released before the
// fixture; the benchmarks declare them after it for that reason.
struct Fixture {
  Fixture() {
    calc = TFormNode::CreateRoot<TBenchCalcSet>();
    // The downcast holds because TBenchCalcSet::AddItem creates no other class.
    pit = static_cast<TBenchCalcForm*>(calc->AddItem());
    set = TIntf<TBenchSet>(new TBenchSet());
    set->SetNoRemoveForms(true);
    for (int i = 0; i < kSliceRecords; ++i) {
      analytics.push_back(Analytic(i));
      // Record numbers start at 1 while the identifiers count from 0: i = 0 gives number 1, the
      // texts "1" and "1.", and the identifier with Pole0. The largest number, 879, fits the
      // 16-bit field.
      slice.push_back({static_cast<std::uint16_t>(i + 1), QString::number(i + 1),
                       QStringLiteral("%1.").arg(i + 1), analytics.back()});
    }
  }
  ~Fixture() {
    // The set is emptied and released while the calculation tree still stands, since its forms
    // refer to nodes of that tree.
    set->Clear();
    set.reset();
  }
  // Makes a new transfer form over the same calculation form on each call. The slice goes over
  // first, then box i is added under number i + 1, the number slice[i] carries, with the same
  // identifier.
  TIntf<TBenchForm> Bind() {
    TIntf<TBenchForm> form(new TBenchForm(set.get(), pit, 0));
    form->AddTransferArray(slice);
    for (int i = 0; i < kItems; ++i) form->Add(static_cast<std::uint16_t>(i + 1), pit->fields[i], analytics[i]);
    return form;
  }

  std::unique_ptr<TBenchCalcSet> calc;
  TBenchCalcForm* pit = nullptr;
  TIntf<TBenchSet> set;
  std::vector<QString> analytics;
  std::vector<TNrPola_Analytic_Record> slice;
};

void BM_Register700Items(benchmark::State& state) {
  Fixture fx;
  for (auto _ : state) {
    TIntf<TBenchForm> form = fx.Bind();
    benchmark::DoNotOptimize(form->ItemCount());
    // Releasing the 700 items is kept out of the time; creating the form inside Bind is counted.
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Register700Items)->Unit(benchmark::kMicrosecond);

void BM_FindByAnalytic(benchmark::State& state) {
  Fixture fx;
  TIntf<TBenchForm> form = fx.Bind();
  std::vector<QString> keys;
  // Every seventh box gives 100 keys spread over the whole form, so the loop does not measure one
  // repeated lookup.
  for (int i = 0; i < kItems; i += 7) keys.push_back(fx.analytics[static_cast<size_t>(i)]);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(form->FindItemByAnalyticObj(keys[k]));
    if (++k == keys.size()) k = 0;
  }
}
BENCHMARK(BM_FindByAnalytic);

void BM_FindByItemID(benchmark::State& state) {
  Fixture fx;
  TIntf<TBenchForm> form = fx.Bind();
  std::vector<QString> keys;
  for (int i = 0; i < kItems; i += 7) {
    // The key is the text TKwota2_id followed by the node's number. Building it here keeps string
    // formatting out of the timed loop.
    keys.push_back(QStringLiteral("TKwota2_id") + QString::number(fx.pit->fields[i]->ID()));
  }
  size_t k = 0;
  for (auto _ : state) {
    // Asks the set, not the form. The local form still matters: it holds the items being looked
    // for.
    benchmark::DoNotOptimize(fx.set->FindItemByItemIDObj(keys[k]));
    if (++k == keys.size()) k = 0;
  }
}
BENCHMARK(BM_FindByItemID);

void BM_BindPITSkala(benchmark::State& state) {
  const bool pit37 = state.range(0) == 37;
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrMalzonkowRazem));
  // The real set is used once, to get a calculation form of the wanted kind; each pass then binds
  // that same form anew.
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, pit37 ? rp_PIT37 : rp_PIT36);
  auto* calc = static_cast<TFormularz*>(dynamic_cast<TDataTransferForm*>(pit.get())->Form());
  const TBindingFormData* tabela = ZnajdzTabelePowiazan(QStringLiteral("TPITSkala"));
  int items = 0;
  for (auto _ : state) {
    // Made with no owning set, so binding is timed without enrolment in one. Creating and
    // releasing the form are part of each pass.
    TIntf<IDataTransferForm> form(new TDataTransferPITSkala(nullptr, calc, 0));
    PowiazZTabeli(*tabela, calc, dynamic_cast<TDataTransferForm*>(form.get()));
    items = form->ItemCount();
  }
  // Reports the item count of the last pass, which shows how many boxes the time covers.
  state.counters["items"] = items;
}
BENCHMARK(BM_BindPITSkala)->Arg(36)->Arg(37)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
