// The modal view of the scale advances that the employment topic's
// "Zaliczki" button opens, for the taxpayer of a joint settlement with
// employment, a scale business and rent of both persons.
//   BM_OpenModalScaleAdvances: the temporary item over the person's
//     advances node made, its frame built and bound (sources read, sections
//     chosen), then both freed; goal: under 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "bench/BenchWidgets.h"
#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"

namespace {

void BM_OpenModalScaleAdvances(benchmark::State& state) {
  RegisterZeznawikZaliczkiSkala();
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  QWidget owner;
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&owner);
  z->Refresh(true, r->DataTransferSet());
  IZeznawikRoot* root = z->ZeznawikIntf().get();
  for (TKogoDane k : {kdPod, kdMal}) {
    root->GetStosunekPracy()->AddPolska(k);
    root->GetDGZasadyOgolne()->Add(k, true)->GetFormaOpodatSkala()->SetValue(true);
    root->GetNajemSkala()->AddPolska(k);
  }
  TZeznawikItem* item = nullptr;
  for (TZeznawikCollection* c : z->Zaliczki)
    if (auto* s = dynamic_cast<TZeznawikZaliczkiSkalaCollection*>(c); s && s->Kogo() == kdPod)
      item = s->Count() ? s->Item(0) : s->AddItem();
  if (!item) {
    state.SkipWithError("no advances item");
    return;
  }
  QWidget host;
  host.resize(700, 900);
  for (auto _ : state) {
    auto* modal = TZeznawikBaseClass::Make<TZeznawikZaliczkiSkalaItem>(item, item->ZezNode());
    modal->SetShowModalForm(true);
    modal->SetZaliczkiShowModalTypes(
        {TZaliczkiSkalaShowModalType::StosunekPracy, TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1a});
    auto* frame = new TZeznawikZaliczkiSkalaFrame(&host);
    frame->resize(700, frame->height());
    frame->SetZeznawikItem(modal);
    benchmark::DoNotOptimize(frame->height());
    frame->SetZeznawikItem(nullptr);
    delete frame;
    modal->Free();
    QCoreApplication::processEvents();
  }
  z->FreeZeznawik(r);
  z->Free();
  uZeznawik::UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiSkalaCollection"));
}
BENCHMARK(BM_OpenModalScaleAdvances)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
