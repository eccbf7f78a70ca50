#pragma once

// The fakes of the summary page's tests: a report whose total depends on the
// settlement kind, a converter that refuses, delays or fails kinds, and a
// main window that records what the page asks of it.

#include "document/DocumentServices.h"
#include "document/URozliczenie.h"
#include "platform/FormatSettings.h"
#include "summary/uPodsumowanieFrame.h"
#include "summary/uPodsumowanieRaport2017.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace podsumowanie_page_testing {

// The report of a set: its total by the set's kind (none: no SUMA), or
// with RealReport the program's own summary report.
class TReportServices : public TDefaultDocumentServices {
 public:
  bool RealReport = false;
  std::map<int, QString> Suma = {{rrPodatnika, QStringLiteral("-100")},
                                 {rrOsobySamotnieWychowujacejDziecko, QStringLiteral("50")},
                                 {rrMalzonkowRazem, QStringLiteral("250,5")},
                                 {rrMalzonkowOsobno, QStringLiteral("10")}};
  // Calls that read the program's state, counted when made off the main
  // thread.
  std::atomic<int> OffMainThread{0};
  void Count() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++OffMainThread;
  }
  TFormulViewSettings FormulSettings() override {
    Count();
    return {};
  }
  TOPPResultRecord OPPRecord() override {
    Count();
    return {};
  }
  QString ApplicationName() override {
    Count();
    return QStringLiteral("Koltar2017");
  }
  QString ShowMessage(const QString&, const QString&, TMessageIcon, const QStringList&) override {
    Count();
    return {};
  }
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) override {
    if (RealReport) return GetPodsumowanieRaportXML(pSet);
    const auto it = Suma.find(pSet->GetRodzajRozliczenia());
    if (it == Suma.end()) return QStringLiteral("<RAPORT/>");
    return QStringLiteral("<RAPORT SUMA=\"%1\" RODZAJ=\"%2\"/>").arg(it->second).arg(int(pSet->GetRodzajRozliczenia()));
  }
};

// A converter that refuses, delays or fails the kinds it is told to, and
// counts the conversions made off the main thread. WhileConverting, when
// set, is called in each conversion on the converting thread (a test holds
// the worker there); set it before the worker starts.
struct TFakeConverter {
  std::set<int> Refused;
  std::set<int> Failing;
  int DelayMs = 0;
  std::function<void(TDataTransfer_RodzajRozliczenia)> WhileConverting;
  std::atomic<int> Made{0};
  std::atomic<int> OnMainThread{0};

  TFakeConverter() {
    RegisterSettlementConverterFactory([this](TDataTransferSet&) -> std::unique_ptr<ISettlementConverter> {
      return std::make_unique<TConverter>(this);
    });
  }
  ~TFakeConverter() { RegisterSettlementConverterFactory({}); }

 private:
  class TConverter : public ISettlementConverter {
   public:
    explicit TConverter(TFakeConverter* o) : F(o) {}
    QString CheckConversionTo(TDataTransfer_RodzajRozliczenia k, bool) override {
      return F->Refused.count(k) ? QStringLiteral("nie") : QString();
    }
    TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia k) override {
      if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++F->OnMainThread;
      if (F->WhileConverting) F->WhileConverting(k);
      if (F->DelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(F->DelayMs));
      if (F->Failing.count(k)) throw std::runtime_error("konwersja nie powiodła się");
      ++F->Made;
      return TIntf<IDataTransferSet>(new TDataTransferSet(k));
    }

   private:
    TFakeConverter* F;
  };
};

class THost : public IPodsumowaniePageHost {
 public:
  std::unique_ptr<TRozliczenie> R;
  std::shared_ptr<TReportServices> Services = std::make_shared<TReportServices>();
  bool PanelVisible = true;
  int InterfaceLocks = 0;
  int ControlsLocked = 0;
  int Calls = 0;
  QStringList Assigned;
  QStringList Shown;
  QDate Deadline = QDate(2018, 4, 30);
  QDate Today = QDate(2018, 3, 1);

  TRozliczenie* PodsumowanieRozliczenie() override { return R.get(); }
  std::shared_ptr<IDocumentServices> PodsumowanieDocumentServices() override { return Services; }
  bool PodsumowaniePanelVisible() override { return PanelVisible; }
  void PodsumowanieLockInterface(bool v) override {
    ++Calls;
    InterfaceLocks += v ? 1 : -1;
  }
  void DeactiveAllFormulResize() override {}
  void AssignRozliczenie(const QString& Xml) override {
    ++Calls;
    Assigned << Xml;
    R = TRozliczenie::Recreate(Xml, false, nullptr, Services);
  }
  void UpdatePodsumowaniePodzialKwotFrame() override {}
  void RefreshMessagesFromAllForm() override {}
  void LockPodsumowanieControls() override {
    ++Calls;
    ControlsLocked = 1;
  }
  void UnlockPodsumowanieControls() override {
    ++Calls;
    ControlsLocked = 0;
  }
  void FreePodsumowanieFrames() override {}
  QDate DataZlozeniaZeznSkalaMax() override { return Deadline; }
  QDate PodsumowanieToday() override { return Today; }
  const TFormatSettings& PodsumowanieFormatSettings() override { return PolishFormatSettings(); }
  void ShowPodsumowanieRaport(const QString& x) override { Shown << x; }
  void TrimWorkingSet() override {}

  void New(TDataTransfer_RodzajRozliczenia k) { R = std::make_unique<TRozliczenie>(k, Services); }
};

}  // namespace podsumowanie_page_testing
