// The questionnaire's interface over a joint settlement answered through
// the questionnaire: 20 topic items (each person's employment and nine
// foreign other-source items of each person) mirrored with every answer,
// the rows without a topic class as placeholders.
//   BM_UpdateControls: one refresh of the whole mirror tree (95 collections,
//     20 items with every answer); goal: under 10 ms.
//   BM_AsTextExpression: an amount typed as an expression ("1200,50+3*100")
//     parsed into an answer that is not bound to a form; goal: under 20 µs.

#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/uZeznawik.h"

#include "engine/FieldVariant.h"
#include "transfer/TDataTransferSet.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

namespace {

// The rows of one person and place: their employment items, and for the
// taxpayer's domestic rows the items of the other sources too, each mirrored
// with every answer.
class TBenchCollection : public zwkui_test::TPracaCollection {
 public:
  TBenchCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo, bool Domestic)
      : TPracaCollection(Owner, Col, Kogo), FDomestic(Domestic) {}
  TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) override {
    if (TIntf<IStosunekPracy> p = Supports<IStosunekPracy>(Item)) {
      if (p->GetKogo() != MenuKogo() || p->GetPolska() != FDomestic) return nullptr;
    } else if (MenuKogo() != kdPod || !FDomestic) {
      return nullptr;
    }
    return Make<zwkui_test::TAllAnswersItem>(this, Item);
  }

 private:
  bool FDomestic;
};

QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

const QString kBenchRows[] = {QStringLiteral("TZeznawikStosunekPracyCollection"),
                              QStringLiteral("TZeznawikInneZrodlaCollection"),
                              QStringLiteral("TZeznawikNajemSkalaCollection"),
                              QStringLiteral("TZeznawikPrawaAutorskieCollection"),
                              QStringLiteral("TZeznawikEmeryturaCollection")};

struct TJoint {
  TIntf<IDataTransferSet> set;
  uZeznawik::TZeznawik* z = nullptr;

  TJoint() {
    for (const QString& name : kBenchRows)
      uZeznawik::RegisterZeznawikCollectionClass(
          name, [](uZeznawik::TZeznawik* owner, const TIntf<IZezCollection>& col, TKogoDane kogo, bool domestic) {
            return TZeznawikBaseClass::Make<TBenchCollection>(owner, col, kogo, domestic);
          });
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
    z->Refresh(true, set);
    TIntf<IStosunekPracyCol> col = z->ZeznawikIntf()->GetStosunekPracy();
    for (TKogoDane k : {kdPod, kdMal}) col->AddPolska(k)->GetPrzychod()->SetAsVariant(Zl(40000));
    IZeznawikRoot* root = z->ZeznawikIntf().get();
    const TIntf<IZezCollection> others[] = {root->GetInneZrodla(), root->GetNajemSkala(), root->GetPrawaAutorskie(),
                                            root->GetEmerytura()};
    (void)others;
    const QString countries[] = {QStringLiteral("Niemcy"), QStringLiteral("Francja"), QStringLiteral("Czechy"),
                                 QStringLiteral("Austria"), QStringLiteral("Włochy"), QStringLiteral("Hiszpania"),
                                 QStringLiteral("Szwecja"), QStringLiteral("Norwegia"), QStringLiteral("Dania")};
    for (int i = 0; i < 18 && ItemCount() < 20; ++i) {
      TIntf<IInneZrodlaZagranica> f = root->GetInneZrodla()->AddZagranica(i % 2 ? kdMal : kdPod);
      if (!f) continue;
      f->GetKraj()->SetAsVariant(countries[i / 2]);
      f->GetPrzychod()->SetAsVariant(Zl(1000 + i));
    }
    z->DestroyCollections2();
    z->CreateCollections2();
  }
  int ItemCount() const {
    IZeznawikRoot* root = z->ZeznawikIntf().get();
    int n = 0;
    for (const TIntf<IZezCollection>& c : {TIntf<IZezCollection>(root->GetStosunekPracy()),
                                          TIntf<IZezCollection>(root->GetInneZrodla()),
                                          TIntf<IZezCollection>(root->GetNajemSkala()),
                                          TIntf<IZezCollection>(root->GetPrawaAutorskie()),
                                          TIntf<IZezCollection>(root->GetEmerytura())})
      if (c) n += c->GetItemCount();
    return n;
  }
  ~TJoint() {
    z->Free();
    for (const QString& name : kBenchRows) uZeznawik::UnregisterZeznawikCollectionClass(name);
  }
};

void BM_UpdateControls(benchmark::State& state) {
  TJoint j;
  int items = 0;
  for (auto* c : j.z->Collections()) items += c->Count();
  for (auto _ : state) j.z->UpdateControls();
  state.counters["collections"] = static_cast<double>(j.z->Collections().size());
  state.counters["items"] = items;
  state.counters["mirrors"] = static_cast<double>(j.z->ObjectList().size());
}
BENCHMARK(BM_UpdateControls)->Unit(benchmark::kMillisecond);

void BM_AsTextExpression(benchmark::State& state) {
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>();
  // A free-standing amount answer the parse writes into.
  TIntf<zwkui_test::TFakeCurrency> node(new zwkui_test::TFakeCurrency);
  auto* f = TZeznawikBaseClass::Make<TZeznawikField>(z, TIntf<IZezField>(node.get()));
  const QString texts[2] = {QStringLiteral("1200,50+3*100"), QStringLiteral("1200,50+3*101")};
  int i = 0;
  for (auto _ : state) f->SetAsText(texts[++i & 1]);
  benchmark::DoNotOptimize(node->GetAsVariant());
  f->Free();
  z->Free();
}
BENCHMARK(BM_AsTextExpression)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return bench_support::RunWithApplicationOf<QApplication>(argc, argv);
}
