// The dictionary pick list over a commune list of the country's size
// (2,500 communes in 16 voivodeships and 380 counties): the first build
// with its preselection, and a rebuild filtered by a typed text, each with
// the tree filled.

#include "BenchWidgets.h"

#include "formview/tooltip/uFormulTooltipList.h"

#include <QLineEdit>

namespace {

// Only the commune table is filled, by the constructor; every other getter returns a reference to
// an empty member vector. The references point into this object, so it must outlive whoever reads
// them.
class TCommunes : public IDictionaryModule {
 public:
  TCommunes() {
    for (int i = 0; i < 2500; ++i) {
      // The two remainders run independently, so one county number turns up under several
      // voivodeships: i = 0 gives powiat 0 in WOJEWÓDZTWO 0, i = 380 gives powiat 0 in WOJEWÓDZTWO
      // 12.
      const int woj = i % 16, pow = i % 380;
      FGminy.push_back({QString::number(100000 + i), QStringLiteral("Gmina Przykładowa %1").arg(i),
                        QStringLiteral("powiat %1").arg(pow), QStringLiteral("WOJEWÓDZTWO %1").arg(woj)});
    }
  }
  // True for the empty tables too, so a caller cannot tell from it which of them hold records.
  bool IsLoaded(TDictionaryTable) const override { return true; }
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override { return FUS; }
  const std::vector<TKrajRecord>& Kraje() const override { return FKraje; }
  const std::vector<TKrajRecord>& KrajePITTP() const override { return FKraje; }
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override { return FWoj; }
  const std::vector<TPowiatRecord>& Powiaty() const override { return FPow; }
  const std::vector<TGminaRecord>& Gminy() const override { return FGminy; }
  const std::vector<TSSERecord>& SSEY() const override { return FSSE; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override { return FKoszt; }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override { return FTyp; }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return FDSPR; }

 private:
  std::vector<TGminaRecord> FGminy;
  std::vector<TUrzadSkarbowyRecord> FUS;
  std::vector<TKrajRecord> FKraje;
  std::vector<TWojewodztwoRecord> FWoj;
  std::vector<TPowiatRecord> FPow;
  std::vector<TSSERecord> FSSE;
  std::vector<TSSERodzajKosztuRecord> FKoszt;
  std::vector<TTypIdentyfikatoraOsobyRecord> FTyp;
  std::vector<TNumerWyboruDSPR> FDSPR;
};

class TServices : public ITooltipServices {
 public:
  // Points at a member, so the pointer is good only while this TServices lives.
  IDictionaryModule* Dictionaries() override { return &Communes; }
  TCommunes Communes;
};

void BM_CommuneListFirstBuild(benchmark::State& state) {
  // Done before the timed loop, so generating the 2,500 records is not measured.
  SetTooltipServices(std::make_shared<TServices>());
  for (auto _ : state) {
    // The name belongs to the record made for i = 2400, so the preselected line exists and lies
    // near the end of the table. The form is also destroyed in each pass, which the time includes.
    TFormulTooltipListForm form(nullptr, QStringLiteral("11"), QStringLiteral("Gmina Przykładowa 2400"), ltGmina);
    state.counters["lines"] = form.ListTreeView()->GlobalCount();
  }
  SetTooltipServices(nullptr);
}
BENCHMARK(BM_CommuneListFirstBuild)->Unit(benchmark::kMillisecond);

void BM_CommuneListFilteredRebuild(benchmark::State& state) {
  SetTooltipServices(std::make_shared<TServices>());
  TFormulTooltipListForm form(nullptr, QStringLiteral("11"), QString(), ltGmina);
  // Set once before the loop. Of the generated names 111 contain this text: numbers 12, 120 to 129
  // and 1200 to 1299.
  form.ListSearchEdit()->setText(QStringLiteral("wa 12"));
  for (auto _ : state) {
    form.BuildList();
    state.counters["lines"] = form.ListTreeView()->GlobalCount();
  }
  SetTooltipServices(nullptr);
}
BENCHMARK(BM_CommuneListFilteredRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
