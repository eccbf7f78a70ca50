// The comparison of settlement kinds as the summary runs it: a joint
// settlement (the taxpayer's PIT-37 with a PIT/O, the spouse's PIT-28)
// taken as text, then for each of the four kinds a settlement of its own
// made from the text, converted by the program's converter, recalculated
// and reported, on the worker thread (goal: under 100 ms together).

#include "bench/BenchWidgets.h"
#include "conversion/TKonwerterZestawu.h"
#include "document/DocumentServices.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "summary/uPodsumowanieFrame_2017.h"
#include "summary/uPodsumowanieRaport2017.h"
#include "transfer/TDataTransferSet.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

class TServices : public TDefaultDocumentServices {
 public:
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) override {
    return GetPodsumowanieRaportXML(pSet);
  }
};

void Put(TFormulCollection* c, const char* analytic, int zl) {
  if (TIntf<IDataTransferItem> item =
          c->GetFormul(c->Count() - 1)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic)))
    item->SetAsCurr(Currency::FromUnits(zl));
}

void BM_FourKindsOfAJointSettlement(benchmark::State& state) {
  RejestrujKonwerterZestawu();
  auto services = std::make_shared<TServices>();
  TRozliczenie r(rrMalzonkowRazem, services);
  r.PIT37Collection()->AddExternal(kogo_podatnika);
  Put(r.PIT37Collection(), "PIT37.PIT36PIT37_PrzychSP.Podatnik.PIT36PIT37_ppPrzychSPKraj.Kwota", 64000);
  r.PIT28Collection()->AddExternal(kogo_malzonka);
  Put(r.PIT28Collection(), "PIT28.PIT28_SkladkiZUS.Kwota", 900);
  r.ToCalculate();
  const QString xml = r.GetXML();
  const std::vector<TDataTransfer_RodzajRozliczenia> kinds = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko,
                                                               rrMalzonkowRazem, rrMalzonkowOsobno};
  int results = 0, failures = 0;
  for (auto _ : state) {
    TPodsumowanieConverterThread t(kinds, rrMalzonkowRazem, xml, services);
    QObject::connect(&t, &TPodsumowanieConverterThread::ResultReady, &t, [&](int) { ++results; },
                     Qt::DirectConnection);
    QObject::connect(&t, &TPodsumowanieConverterThread::Failed, &t, [&](int) { ++failures; },
                     Qt::DirectConnection);
    t.start();
    t.wait();
  }
  state.counters["kinds"] = benchmark::Counter(double(results), benchmark::Counter::kAvgIterations);
  state.counters["failed"] = benchmark::Counter(double(failures), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FourKindsOfAJointSettlement)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
