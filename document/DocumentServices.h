#pragma once

// What the settlement document needs of its neighbours: the calculation
// module (sets, the tax year, the conversion of a set to another kind), the
// form view's settings, the chosen public-benefit organisation, the summary
// report, the box numbers of analytic identifiers and the message box. The
// program hands the real services over; tests give fakes.
//
// One services object may serve settlements on several threads (the
// summary compares the kinds in the background): its answers must not
// depend on mutable shared state.

#include "platform/FormatSettings.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>
#include <QStringList>

#include <memory>

class ICalcModuleServices {
 public:
  virtual ~ICalcModuleServices() = default;
  // A new, empty set of the kind, with the program's bindings.
  virtual TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia pRodzaj) = 0;
  virtual int GetRokPodatkowy() = 0;
  // Whether the set may be converted to the kind; `pMessage` the reasons
  // when not.
  virtual bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet,
                                             TDataTransfer_RodzajRozliczenia pRodzaj, QString& pMessage) = 0;
  // A new set of the kind holding the set converted form by form (the
  // source is left unchanged). Raises when the conversion fails.
  virtual TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet,
                                                                     TDataTransfer_RodzajRozliczenia pRodzaj) = 0;
};

// The form view's settings the settlement reads.
struct TFormulViewSettings {
  int UndoRedoHistoryCount = 20;
  bool KomunikatyDanychIdentyfikacyjnychAktywne = false;
  bool KomunikatyNaZakladcePodsumowaniaAktywne = false;
  bool CheckAllErrors = false;
};

// The public-benefit organisation chosen in the organisation module.
struct TOPPResultRecord {
  QString KRS;
  QString Nazwa;
  bool Empty = true;
};

enum class TMessageIcon { Info, Warning, Error, Question };

class IDocumentServices {
 public:
  virtual ~IDocumentServices() = default;
  virtual ICalcModuleServices& CalcModule() = 0;
  virtual TFormulViewSettings FormulSettings() = 0;
  virtual TOPPResultRecord OPPRecord() = 0;
  // The summary report (root RAPORT) of the set.
  virtual QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) = 0;
  // The printed box number of an analytic identifier, empty when unknown.
  virtual QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) = 0;
  // Shows a modal message box; the text of the pressed button, '' when it
  // was closed otherwise.
  virtual QString ShowMessage(const QString& pTitle, const QString& pText, TMessageIcon pIcon,
                              const QStringList& pButtons) = 0;
  // The program's title for message boxes.
  virtual QString ApplicationName() = 0;
};

// The program's services: the data-transfer exports (sets of the tax year,
// the conversion through the installed converter, the box numbers), 2017,
// the default form-view settings, no organisation, no summary report and
// no message box (every box answers ''). A conversion that gives no set
// raises.
class TDefaultDocumentServices : public IDocumentServices, public ICalcModuleServices {
 public:
  ICalcModuleServices& CalcModule() override { return *this; }
  TFormulViewSettings FormulSettings() override { return {}; }
  TOPPResultRecord OPPRecord() override { return {}; }
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>&) override { return {}; }
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) override;
  QString ShowMessage(const QString&, const QString&, TMessageIcon, const QStringList&) override { return {}; }
  QString ApplicationName() override { return QStringLiteral("Koltar2017"); }

  TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia pRodzaj) override;
  int GetRokPodatkowy() override { return 2017; }
  bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia pRodzaj,
                                     QString& pMessage) override;
  TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet,
                                                             TDataTransfer_RodzajRozliczenia pRodzaj) override;
};

// The services settlements use when none is given: set once at start-up
// (before any settlement exists); the default services until then.
std::shared_ptr<IDocumentServices> DefaultDocumentServices();
void SetDefaultDocumentServices(std::shared_ptr<IDocumentServices> pServices);
