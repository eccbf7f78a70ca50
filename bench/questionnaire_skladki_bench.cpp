// The questionnaire's contributions and deductions from income over a
// joint settlement answered through the questionnaire: employment of both
// persons, contributions of both persons on the joint return and on each
// person's PIT-28, and every deduction topic (from income, rehabilitation,
// from tax) of both persons on the scale and the lump sum.
//   BM_AcceptedChange: one accepted change of a contribution, the whole
//     cycle (forms released and rewritten, recalculated, every answer and
//     the state checks reread; a joint PIT-37, two PIT-28 and a PIT/O of
//     each); goal: under 50 ms.

#include "engine/FieldVariant.h"
#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"
#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"
#include "questionnaire/model/uZwkRehabilitacja.h"
#include "questionnaire/model/uZwkSkladkiZus.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

namespace {

// Takes whole units, so a step of one in the argument changes the answer by one unit of currency.
QVariant Zl(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

// Fills a settlement through the questionnaire in its constructor, so a benchmark only has to
// declare one before its timed loop. Members are destroyed in reverse order: the kept answer is
// released first, then the root, and the settlement last.
struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  // The one answer that the timed loop rewrites; the constructor sets it as its last step.
  TIntf<IZezCurrency> zmieniana;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    TIntf<IStosunekPracyCol> col = root->GetStosunekPracy();
    col->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(60000));
    col->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(45000));
    root->WygenerujSkladkiZUS();
    auto* item = dynamic_cast<TSkladkiZusItem*>(root->GetSkladkiZus()->Add().get());
    // Both persons get the same amounts on the scale and on the lump sum, so either person's scale
    // health contribution starts at 3000.
    for (TSkladkiZusPodatnika* o : {item->Podatnik, item->Malzonek}) {
      o->Skala->Spoleczne->SetAsVariant(Zl(8000));
      o->Skala->SpoleczneZagranica->SetAsVariant(Zl(300));
      o->Skala->Zdrowotne->SetAsVariant(Zl(3000));
      o->Ryczalt->Spoleczne->SetAsVariant(Zl(1200));
      o->Ryczalt->Zdrowotne->SetAsVariant(Zl(900));
    }
    // The getters' results are cast to the concrete collection classes, and the loop below calls
    // Add with a person on those.
    auto* zwrot = dynamic_cast<TZwrotNienalezniePobranychSwiadczenCol*>(root->GetZwrotNienalezniePobranychSwiadczen().get());
    auto* internet = dynamic_cast<TInternetCol*>(root->GetInternet().get());
    auto* technologie = dynamic_cast<TNoweTechnologieCol*>(root->GetNoweTechnologie().get());
    auto* ikze = dynamic_cast<TIKZECol*>(root->GetIKZE().get());
    auto* inne = dynamic_cast<TInneOdliczeniaOdDochoduCol*>(root->GetInneOdliczeniaOdDochodu().get());
    // One item per person in each of the five topics, ten in all. Four topics take separate scale
    // and lump-sum amounts; the new technologies topic takes a single amount.
    for (TKogoDane k : {kdPod, kdMal}) {
      TIntf<IZwrotNienalezniePobranychSwiadczen> z = zwrot->Add(k);
      z->GetSkala()->SetAsVariant(Zl(100));
      z->GetRyczalt()->SetAsVariant(Zl(50));
      TIntf<IInternet> n = internet->Add(k);
      n->GetKorzystalRokPoprzedni1()->SetAsVariant(QVariant(true));
      n->GetSkala()->SetAsVariant(Zl(300));
      n->GetRyczalt()->SetAsVariant(Zl(200));
      technologie->Add(k)->GetKwota()->SetAsVariant(Zl(700));
      TIntf<IIKZE> i = ikze->Add(k);
      i->GetSkala()->SetAsVariant(Zl(2000));
      i->GetRyczalt()->SetAsVariant(Zl(1000));
      TIntf<IInneOdliczeniaOdDochodu> o = inne->Add(k);
      o->GetKwotaSkala()->SetAsVariant(Zl(400));
      o->GetOpisSkala()->SetAsVariant(QStringLiteral("ulga"));
      o->GetKwotaRyczalt()->SetAsVariant(Zl(150));
    }
    auto* rehab = dynamic_cast<TRehabilitacjaCol*>(root->GetRehabilitacja().get());
    auto* uczniowie = dynamic_cast<TWyszkolUczniowCol*>(root->GetWyszkolUczniow().get());
    auto* aktywiz = dynamic_cast<TSkladkiSpolGospCol*>(root->GetSkladkiSpolGosp().get());
    auto* ulga = dynamic_cast<TUlgaAbolicyjnaCol*>(root->GetUlgaAbolicyjna().get());
    auto* innePod = dynamic_cast<TInneOdliczeniaOdPodatkuCol*>(root->GetInneOdliczeniaOdPodatku().get());
    for (TKogoDane k : {kdPod, kdMal}) {
      TIntf<IRehabilitacjaForma> r = rehab->Add(k);
      // Months are numbered from 1, and twelve entries of 120 give 1440 for each person.
      for (int m = 1; m <= 12; ++m) r->GetSkala()->GetLeki(m)->SetAsVariant(Zl(120));
      r->GetSkala()->GetSamochod()->SetAsVariant(Zl(2280));
      r->GetRyczalt()->GetPies()->SetAsVariant(Zl(500));
      TIntf<IWyszkolUczniow> w = uczniowie->Add(k);
      w->GetSkala()->SetAsVariant(Zl(612));
      w->GetRyczalt()->SetAsVariant(Zl(100));
      // Only the scale amount is filled here, as in the last topic of this loop.
      aktywiz->Add(k)->GetSkala()->SetAsVariant(Zl(80));
      TIntf<IUlgaAbolicyjna> u = ulga->Add(k);
      u->GetSposobSkalaPrzezProgram()->SetAsVariant(QVariant(true));
      u->GetKwotaSkala()->SetAsVariant(Zl(1000));
      u->GetKwotaRyczalt()->SetAsVariant(Zl(300));
      TIntf<IInneOdliczeniaOdPodatku> i = innePod->Add(k);
      i->GetKwotaSkala()->SetAsVariant(Zl(60));
      i->GetOpisSkala()->SetAsVariant(QStringLiteral("inne"));
    }
    // Kept here because item is local to the constructor; the timed loop then writes straight to
    // the answer without walking the collections again.
    zmieniana = TIntf<IZezCurrency>(item->Malzonek->Skala->Zdrowotne);
  }
};

// The fixture is built before the loop, so filling in the answers is not timed. The library may
// call this function several times while it settles on an iteration count, and each call starts
// from a new settlement.
void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 3000;
  // The increment comes before the write: the answer holds 3000, the first pass writes 3001, the
  // second 3002. No pass repeats the stored value, so each one is a real change.
  for (auto _ : state) a.zmieniana->SetAsVariant(Zl(++n));
  // Read after the loop, so counting the forms adds nothing to the measured time.
  state.counters["forms"] = a.set->FormCount();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmark drives the model without widgets, so a QCoreApplication is enough.
int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
