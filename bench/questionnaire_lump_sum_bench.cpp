// The lump-sum business frame of a taxpayer whose item holds amounts in
// every rate for both the partnership and the taxpayer.
//   BM_BindLumpSumFrame: the frame built and bound to the item (thirty-six
//     rate cells and the seven answers above them, every section opening
//     for its amounts), then freed; goal: under 15 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "bench/BenchWidgets.h"
#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawik.h"

namespace {

void BM_BindLumpSumFrame(benchmark::State& state) {
  RegisterZeznawikDGRyczalt();
  auto r = std::make_unique<TRozliczenie>(rrPodatnika);
  QWidget owner;
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&owner);
  z->Refresh(true, r->DataTransferSet());
  TDGRyczaltZeznawikItem* item = nullptr;
  for (TZeznawikCollection* c : z->Collections())
    if (auto* d = dynamic_cast<TDGRyczaltZeznawikCollection*>(c); d && d->Kogo() == kdPod && d->Polska())
      item = dynamic_cast<TDGRyczaltZeznawikItem*>(d->AddItem());
  if (!item) {
    state.SkipWithError("no lump-sum business item");
    return;
  }
  item->DzialalnoscSpolka->SetAsText(QStringLiteral("-1"));
  item->NazwaSpolki->SetAsText(QStringLiteral("Spółka cywilna Kowalscy"));
  double amount = 100;
  for (TDGRyczaltStawkaZeznawikItem* s : item->Stawki())
    for (TZeznawikField* f : s->Fields()) {
      f->SetAsText(QString::number(amount, 'f', 2).replace(u'.', u','));
      amount += 10;
    }
  QWidget host;
  host.resize(960, 900);
  for (auto _ : state) {
    auto* frame = new TZeznawikDGRyczaltFrame(&host);
    frame->SetZeznawikItem(item);
    benchmark::DoNotOptimize(frame->height());
    frame->SetZeznawikItem(nullptr);
    delete frame;
    QCoreApplication::processEvents();
  }
  z->FreeZeznawik(r);
  z->Free();
  for (const char* c : {"TDGRyczaltZeznawikCollection", "TZeznawikZaliczkiPIT28Collection",
                        "TZeznawikDzialySpecjalneProdukcjiRolnejCollection",
                        "TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection"})
    UnregisterZeznawikTopic(QLatin1String(c));
}
BENCHMARK(BM_BindLumpSumFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
