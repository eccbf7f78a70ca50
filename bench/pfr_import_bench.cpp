// The pre-filled return import: BM_JointPit37 reads the conversion tests'
// full joint PIT-37 (both persons, a PIT/O with seven donations and eight
// children, a PIT/D and a PIT-2K) into a new set, recalculation included,
// and releases it (goal: under 50 ms). The country and office lists have
// the official lists' sizes (about 250 countries, 400 offices), the matches
// at their ends.

#include "bench/BenchSupport.h"

#include "conversion/uGenerateSetFromXML.h"
#include "dictionaries/DictionaryRecords.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

#include <QFile>

namespace {

class TBenchDictionary : public IDictionaryModule {
 public:
  TBenchDictionary() {
    for (int i = 0; i < 250; ++i)
      FKraje.push_back({QStringLiteral("K%1").arg(i), QStringLiteral("KRAJ %1").arg(i)});
    FKraje.push_back({QStringLiteral("PL"), QStringLiteral("POLSKA")});
    FKraje.push_back({QStringLiteral("DE"), QStringLiteral("NIEMCY")});
    for (int i = 0; i < 400; ++i) {
      TUrzadSkarbowyRecord r;
      r.KodUS = QStringLiteral("%1").arg(9000 + i);
      r.Adres = QStringLiteral("Urząd Skarbowy %1").arg(i);
      FUrzedy.push_back(r);
    }
    TUrzadSkarbowyRecord r;
    r.KodUS = QStringLiteral("9901");
    r.Adres = QStringLiteral("Urząd Skarbowy w Przykładowie");
    FUrzedy.push_back(r);
  }
  bool IsLoaded(TDictionaryTable) const override { return true; }
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override { return FUrzedy; }
  const std::vector<TKrajRecord>& Kraje() const override { return FKraje; }
  const std::vector<TKrajRecord>& KrajePITTP() const override { return FKraje; }
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override { return FWoj; }
  const std::vector<TPowiatRecord>& Powiaty() const override { return FPow; }
  const std::vector<TGminaRecord>& Gminy() const override { return FGmi; }
  const std::vector<TSSERecord>& SSEY() const override { return FSSE; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override { return FSSEK; }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override { return FTyp; }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return FDSPR; }

 private:
  std::vector<TUrzadSkarbowyRecord> FUrzedy;
  std::vector<TKrajRecord> FKraje;
  std::vector<TWojewodztwoRecord> FWoj;
  std::vector<TPowiatRecord> FPow;
  std::vector<TGminaRecord> FGmi;
  std::vector<TSSERecord> FSSE;
  std::vector<TSSERodzajKosztuRecord> FSSEK;
  std::vector<TTypIdentyfikatoraOsobyRecord> FTyp;
  std::vector<TNumerWyboruDSPR> FDSPR;
};

void BM_JointPit37(benchmark::State& state) {
  QFile f(QStringLiteral(KOLTAR_PFR_FIXTURES "/pit37_joint.xml"));
  if (!f.open(QIODevice::ReadOnly)) {
    state.SkipWithError("no fixture pit37_joint.xml");
    return;
  }
  const QString xml = QString::fromUtf8(f.readAll());
  const TBenchDictionary dictionary;
  TXMLRozliczenie::TServices services;
  services.Context.Dictionary = &dictionary;
  for (auto _ : state) {
    TIntf<IDataTransferSet> set = GenerateSetFromXML(xml, services);
    if (!set || set->FormCount() == 0) {
      state.SkipWithError("the import gave no return");
      break;
    }
    benchmark::DoNotOptimize(bench_support::Drain(dynamic_cast<TDataTransferSet*>(set.get())->Zestaw()));
  }
}
BENCHMARK(BM_JointPit37)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
