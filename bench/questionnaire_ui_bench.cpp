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

namespace {

// Mirrors every employment item of its person with one field per answer.
class TBenchItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  void CreateFields() override {
    for (int i = 0; i < ZezNode()->GetChildCount(); ++i)
      if (TIntf<IZezField> f = Supports<IZezField>(ZezNode()->GetChild(i))) Make<TZeznawikField>(this, f);
  }
  TZeznawikFrameClass GetFrameClass() override { return {}; }
};

class TBenchCollection : public TZeznawikCollection {
 public:
  TBenchCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo, bool Domestic)
      : TZeznawikCollection(Owner, Col), FKogo(Kogo), FDomestic(Domestic) {}
  TZeznawikItem* CreateNewItem() override { return nullptr; }
  TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) override {
    if (TIntf<IStosunekPracy> p = Supports<IStosunekPracy>(Item)) {
      if (p->GetKogo() != FKogo || p->GetPolska() != FDomestic) return nullptr;
    } else if (FKogo != kdPod || !FDomestic) {
      return nullptr;
    }
    return Make<TBenchItem>(this, Item);
  }
  QString GetCaption() override { return QStringLiteral("Stosunek pracy"); }
  QString GetItemCaption() override { return QStringLiteral("Stosunek pracy"); }
  int GetMaxCount() override { return -1; }
  TZeznawikCollectionType GetCollectionType() override { return actPrzychodyPolska; }
  TKogoDane GetMenuKogo() override { return FKogo; }

 private:
  TKogoDane FKogo;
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

// A free-standing amount answer the parse writes into.
class TBenchAmount : public DataTransfer::TMainInterfacedObject, public virtual IZezCurrency {
 public:
  int GetChildCount() override { return 0; }
  TIntf<ISysNode> GetChild(int) override { return {}; }
  bool DeepEmpty() override { return false; }
  bool DeepNull() override { return false; }
  void DeepClear() override {}
  TIntf<IUserMessagesCol> GetUserMessages() override { return {}; }
  void Delete() override {}
  TEnumFieldType GetFieldType() override { return TEnumFieldType::ftCurrency; }
  void SetLocked(bool) override {}
  bool GetLocked() override { return false; }
  QVariant GetAsVariant() override { return FValue; }
  void SetAsVariant(const QVariant& v) override { FValue = v; }
  QString GetInputValue() override { return FInput; }
  void SetInputValue(const QString& v) override { FInput = v; }
  bool GetEmpty() override { return !FValue.isValid(); }
  bool GetIsNull() override { return !FValue.isValid(); }
  bool GetEnabled() override { return true; }
  bool GetReadOnly() override { return false; }
  bool GetIsResult() override { return false; }
  bool GetSumatorEnabled() override { return false; }
  QString GetSumator() override { return {}; }
  void SetSumator(const QString&) override {}
  QString GetNote() override { return {}; }
  void SetNote(const QString&) override {}
  void Clear() override { FValue = QVariant(); }
  QString OutputFormat() override { return QStringLiteral("#,##0.00"); }

 private:
  QVariant FValue;
  QString FInput;
};

void BM_AsTextExpression(benchmark::State& state) {
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>();
  TIntf<TBenchAmount> node(new TBenchAmount);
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
