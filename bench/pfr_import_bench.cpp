// The pre-filled return import: BM_JointPit37 reads the conversion tests'
// full joint PIT-37 (both persons, a PIT/O with seven donations and eight
// children, a PIT/D and a PIT-2K) into a new set, recalculation included,
// and releases it (goal: under 50 ms). BM_EveryBox fills every box of a
// PIT-37 (the whole import) or a PIT-36 (the import's box writer and its
// closing recalculation; the import reads no PIT-36) with P_n = n - 1 under
// individual taxation, the spouse's boxes included (goal: under 1 s; it
// took minutes while two checks gave the spouse's boxes their messages);
// BM_BoxesGrowth does the PIT-37 with the first 3, 30 and 300 boxes. The country and office lists have
// the official lists' sizes (about 250 countries, 400 offices), the matches
// at their ends.

#include "bench/BenchSupport.h"

#include "conversion/TTrzymanyObiekt.h"
#include "conversion/uGenerateSetFromXML.h"
#include "dictionaries/DictionaryRecords.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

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

constexpr int kEveryBox = 400;  // beyond the last box of either return

QString Boxes(int pCount) {
  QString boxes;
  for (int n = 1; n <= pCount; ++n) boxes += QStringLiteral("<P_%1>%2</P_%1>").arg(n).arg(n == 6 ? 5 : n - 1);
  return boxes;
}

QString Pit37(int pCount) {
  return QStringLiteral("<Deklaracja><Naglowek><KodFormularza>PIT-37</KodFormularza><CelZlozenia>1</CelZlozenia>"
                        "<KodUrzedu>9901</KodUrzedu></Naglowek><Podmiot1 rola=\"Podatnik\"><OsobaFizyczna>"
                        "<PESEL>80011512345</PESEL><Nazwisko>NOWAK</Nazwisko></OsobaFizyczna></Podmiot1>"
                        "<PozycjeSzczegolowe>") +
         Boxes(pCount) + QStringLiteral("</PozycjeSzczegolowe></Deklaracja>");
}

void ImportPit37(benchmark::State& state, int pCount) {
  const QString xml = Pit37(pCount);
  const TBenchDictionary dictionary;
  TXMLRozliczenie::TServices services;
  services.Context.Dictionary = &dictionary;
  for (auto _ : state) {
    TIntf<IDataTransferSet> set = GenerateSetFromXML(xml, services);
    if (!set || set->FormCount() == 0) {
      state.SkipWithError("the import gave no return");
      break;
    }
  }
}

// The PIT-36 as the import would write it: the return held, every box
// written while the set initialises its values, then the recalculation.
void WritePit36(benchmark::State& state) {
  const TBenchDictionary dictionary;
  TPfrImportContext context;
  context.Dictionary = &dictionary;
  for (auto _ : state) {
    TIntf<IDataTransferSet> set = CreateDataTransferSet(rrPodatnika);
    {
      const TTrzymanyObiekt<IDataTransferPITSkala> pit = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
      if (!pit) {
        state.SkipWithError("no PIT-36");
        break;
      }
      set->Calculate();
      set->SetinitializingValues(true);
      for (int n = 1; n <= kEveryBox; ++n)
        WriteBoxByNumber(set, pit.get(), n, QString::number(n == 6 ? 5 : n - 1), context);
      set->SetinitializingValues(false);
      set->Calculate();
    }
  }
}

void BM_EveryBox(benchmark::State& state) {
  if (state.range(0) == 37) {
    ImportPit37(state, kEveryBox);
  } else {
    WritePit36(state);
  }
}
BENCHMARK(BM_EveryBox)->ArgName("PIT")->Arg(37)->Arg(36)->Unit(benchmark::kMillisecond);

void BM_BoxesGrowth(benchmark::State& state) {
  ImportPit37(state, static_cast<int>(state.range(0)));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BoxesGrowth)->Arg(3)->Arg(30)->Arg(300)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
