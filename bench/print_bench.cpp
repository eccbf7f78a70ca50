// Printing a joint PIT-37 of the program's generated pages (three pages)
// to a PDF file through the print dialog's job on a 1200 dpi printer: each
// page's boxes recorded on the main thread, its template rendered at the
// printer's resolution (at most 300 dpi) and written with the boxes over
// it on the job's thread. Goal: under 1 s a job, and no turn of the main
// loop longer than 50 ms while it runs (the counter "longest_turn_ms").

#include "bench/BenchWidgets.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "summary/uPrintForm.h"

#include <QElapsedTimer>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace formview_test;

namespace {

void BM_PrintJointPit37ToPdf(benchmark::State& state) {
  TServicesScope services;
  services->FormulSettings.FormulThreadRender = false;
  services->FormulSettings.ShowPrintField = false;
  auto r = Pit37Settlement(rrMalzonkowRazem);
  services->Settlement = r.get();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
  ResetPrintSeams();
  PrintSeams().Dialog = [&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
  };
  TPrintForm form(r.get(), std::make_unique<QPrinter>(QPrinter::HighResolution));
  form.Tabs().front()->PreparePagesView(false);
  const int pages = form.Tabs().front()->PageCount();
  // A precise 1 ms timer measures the longest gap between turns (a timer
  // of every turn would keep the main thread spinning beside the job).
  QElapsedTimer turn;
  qint64 longest = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, turn.restart());
  });
  for (auto _ : state) {
    turn.start();
    ticker.start();
    const bool ok = form.PrintPages(nullptr);
    longest = std::max(longest, turn.elapsed());
    ticker.stop();
    if (!ok) state.SkipWithError("the print job failed");
  }
  ResetPrintSeams();
  state.counters["pages"] = pages;
  state.counters["longest_turn_ms"] = double(longest);
}
BENCHMARK(BM_PrintJointPit37ToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
