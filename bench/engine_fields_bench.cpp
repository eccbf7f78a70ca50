// Amount fields through the one write protocol, and the node tree in the
// engine's XML element tree, on a return of N amount boxes (sections of
// 100 boxes).
//   BM_UserWriteAndRead: N writes from outside a calculation (each takes
//     the short lock and marks the box), then N reads (each brings its box
//     up to date and rounds it).
//   BM_CalculatedWrite: one computing node per section writes its 100 boxes
//     in the value pass; the drain of the passes included.
//   BM_SaveToXml: the return saved into a new document and written as bytes.
//   BM_LoadFromXml: the bytes parsed and a new return built from them (the
//     identifier offset path of a form created later in another tree).

#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TKwota2.h"
#include "engine/XmlElementTree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kFieldsPerSection = 100;

class TBenchSection : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

class TBenchForm : public TCustomFormularzKogoData {
 public:
  TBenchForm(TFormNode* parent, int fields, TXmlElement saved)
      : TCustomFormularzKogoData(parent, kdPod, QStringLiteral("bench"), true, saved), fields_(fields) {}
  std::vector<TKwota2*> boxes;

 protected:
  void InitializeChilds() override {
    boxes.reserve(static_cast<std::size_t>(fields_));
    TFormNode* section = nullptr;
    for (int i = 0; i < fields_; ++i) {
      if (i % kFieldsPerSection == 0) section = TFormNode::CreateObj<TBenchSection>(this, QString(), true);
      boxes.push_back(TFormNode::CreateObj<TKwota2>(section, QString::number(i + 1), true));
    }
  }

 private:
  int fields_;
};

class TBenchSet : public TCustomZestawFormularzy {
 public:
  TBenchSet() : TCustomZestawFormularzy(nullptr, QString(), true) { SetHasRegisterChanges(true); }
  TEnumRodzajRozliczenia _RodzajRozliczenia() override { return rroPodatnika; }
  TFormNode* AddItem() override { return nullptr; }
  using TFormulDataList::AddItem;
  TBenchForm* AddBenchForm(int fields, TXmlElement saved = TXmlElement()) {
    auto* form = TFormNode::CreateObj<TBenchForm>(static_cast<TFormNode*>(this), fields, saved);
    AddItem(form);
    return form;
  }
};

// A node that writes the boxes [first, first + count) of a return in its
// value step.
class TBenchWriter : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TBenchForm* form = nullptr;
  std::size_t first = 0;
  std::size_t count = 0;
  std::int64_t base = 0;

 protected:
  void DoCalculate() override {
    if (!GlobalSettings()->Calculation() || !form) return;
    std::int64_t raw = base;
    for (std::size_t i = first; i < first + count; ++i) form->boxes[i]->SetValue(Currency::FromRaw(raw += 12345));
  }
};

void Drain(TFormNode* set) {
  while (TFormNode* n = set->GetNextModifedObject()) {
    if (n != set) {
      while (n->GetNextModifedObject()) {
      }
    }
  }
}

struct Tree {
  explicit Tree(int fields) : set(TFormNode::CreateRoot<TBenchSet>()) {
    form = set->AddBenchForm(fields);
    Drain(set.get());
  }
  std::unique_ptr<TBenchSet> set;
  TBenchForm* form = nullptr;
};

void BM_UserWriteAndRead(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  std::int64_t round = 0;
  for (auto _ : state) {
    ++round;
    std::int64_t raw = round;
    for (TKwota2* box : tree.form->boxes) box->SetValue(Currency::FromRaw(raw += 12345));
    std::int64_t sum = 0;
    for (TKwota2* box : tree.form->boxes) sum += box->Value().Raw();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UserWriteAndRead)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CalculatedWrite(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  std::vector<TBenchWriter*> writers;
  for (std::size_t first = 0; first < tree.form->boxes.size(); first += kFieldsPerSection) {
    auto* writer = TFormNode::CreateObj<TBenchWriter>(static_cast<TFormNode*>(tree.form), QString(), true);
    writer->form = tree.form;
    writer->first = first;
    writer->count = std::min<std::size_t>(kFieldsPerSection, tree.form->boxes.size() - first);
    writers.push_back(writer);
  }
  Drain(tree.set.get());
  for (auto _ : state) {
    for (TBenchWriter* writer : writers) {
      ++writer->base;
      writer->SetToCalculate(true);
    }
    Drain(tree.set.get());
  }
  benchmark::DoNotOptimize(tree.form->boxes.back()->Value());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculatedWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

void Fill(Tree& tree) {
  std::int64_t raw = 0;
  for (TKwota2* box : tree.form->boxes) box->SetValue(Currency::FromRaw(raw += 12345));
  tree.set->GlobalSettings()->SetShortLockField(nullptr);
  Drain(tree.set.get());
}

void BM_SaveToXml(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  Fill(tree);
  std::size_t bytes = 0;
  for (auto _ : state) {
    TXmlDocument doc;
    tree.form->SaveToNode(&doc, TXmlElement(), true);
    const QByteArray text = doc.ToBytes();
    bytes = static_cast<std::size_t>(text.size());
    benchmark::DoNotOptimize(text.constData());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveToXml)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadFromXml(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  Tree source(fields);
  Fill(source);
  TXmlDocument saved;
  source.form->SaveToNode(&saved, TXmlElement(), true);
  const QByteArray text = saved.ToBytes();
  for (auto _ : state) {
    TXmlDocument doc = TXmlDocument::Parse(text);
    auto set = TFormNode::CreateRoot<TBenchSet>();
    set->AddBenchForm(1);  // the loaded return comes later: its identifiers differ
    TBenchForm* form = set->AddBenchForm(fields, doc.DocumentElement());
    benchmark::DoNotOptimize(form->boxes.back()->InputValue());
    state.PauseTiming();
    set.reset();  // freeing the tree is not loading
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * fields);
}
BENCHMARK(BM_LoadFromXml)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
