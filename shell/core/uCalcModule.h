#pragma once

// TCalcModule: the one object through which the program reaches the
// calculation's services: the data-transfer set and its conversions, the
// box numbers of analytic identifiers, the tax year and its limits, the
// sending objects, the receipt extraction, the message-text conversion and
// the questionnaire model. It binds nothing: its load step is empty and
// every method calls the program's own function of the same role.
//
// This library is Core only (the shell's windows live in shell/). The
// partners sit behind small interfaces: the form-view settings' date
// format, the address-dictionary module's dictionary interface, the
// program's data-transfer and questionnaire functions (by default the
// data-transfer layer's own exports and the questionnaire model) and the
// two sending-side modules (created on first need). The core object hands
// in the real ones, the tests fakes.

#include "engine/uDictionaryModuleCalc.h"
#include "questionnaire/model/uZwkInterfaces.h"
#include "shell/core/uDLLBaseModule.h"
#include "taxyear/Tq2017_Limity.h"
#include "transfer/ISendToEDeklaracje.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <functional>
#include <memory>

// The date format of the form-view settings.
class ICalcFormulSettings {
 public:
  virtual ~ICalcFormulSettings() = default;
  virtual QChar DateSeparator() const = 0;
  virtual QString ShortDateFormat() const = 0;
};

// The address-dictionary module: the dictionaries' interface it holds, or
// nullptr.
class ICalcMapukModule {
 public:
  virtual ~ICalcMapukModule() = default;
  virtual IAdrDictIntf* AdrDictIntf() const = 0;
};

// The program's own functions of the data-transfer layer and of the
// questionnaire that the module hands its callers on to.
// ProgramFunctions() is the program's: the data-transfer exports
// (UDataTransferExports.h) and the questionnaire model's CreateZeznawik
// (questionnaire/model/uZwkSystem.h).
class ICalcProgramFunctions {
 public:
  virtual ~ICalcProgramFunctions() = default;
  virtual TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia) = 0;
  virtual bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                             TDataTransfer_RodzajRozliczenia pRodzajRozliczenia,
                                             QString& OutputMessage) = 0;
  virtual TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(
      const TIntf<IDataTransferSet>& pDataTransferSet, TDataTransfer_RodzajRozliczenia pRodzajRozliczenia) = 0;
  virtual void SetDateFormatSettings(QChar DateSeparator, const QString& ShortDateFormat) = 0;
  // The box number text of the analytic identifier ("138_2").
  virtual QString AnalyticFieldNumber(const QString& Analytic) = 0;
  virtual QString ExtractCurrentUPO(const QString& UPOData) = 0;
  virtual QString ConvertErrorText(const TIntf<ICustomDataTransferSet>& zestaw, const QString& ErrorText,
                                   bool AppendFormCaption) = 0;
  virtual TIntf<IZeznawikRoot> CreateZeznawik() = 0;
};

ICalcProgramFunctions& ProgramFunctions();

// How the module makes its two sending-side modules: the sending library's
// module and the tax-office address library's module.
struct TCalcSendingModules {
  std::function<std::unique_ptr<TDLLBaseModule>()> EFormLib;
  std::function<std::unique_ptr<TDLLBaseModule>()> WENDOK;
};

class TCalcModule : public TDLLBaseModule {
 public:
  ~TCalcModule() override;

  // The empty load step: nothing is looked up, loaded or extracted.
  void LoadDLL() override {}
  QString GetDLLFileName() override { return QString(); }

  // The box number of the identifier cut before its first "_"; a number
  // without "_" whole.
  QString ConvertAnalyticToFieldNumber(const QString& Analytic);
  TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia);
  int GetRokPodatkowy();
  // As the program's exports; an unrecognised limit raises
  // ELimitPodatkowyError ("Nierozpoznany rodzaj limitu").
  long double LimitPodatkowy(const QString& pLimit, int pRok);
  long double LimitPodatkowyEx(TLimitPodatkowy pLimit, int pRok);
  QString LimitPodatkowyAsText(const QString& pLimit, int pRok);
  QString LimitPodatkowyAsTextEx(TLimitPodatkowy pLimit, int pRok);
  bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                     TDataTransfer_RodzajRozliczenia pRodzajRozliczenia, QString& OutputMessage);
  TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                                             TDataTransfer_RodzajRozliczenia pRodzajRozliczenia);
  void SetDateFormatSettings(QChar DateSeparator, const QString& ShortDateFormat);
  TIntf<IZeznawikRoot> CreateZeznawik();
  // Creates the tax-office address library's module and then the sending
  // library's module when they do not exist yet, then answers the set's
  // sending object.
  TIntf<ISendToEDeklaracje> GetSendToEDeklaracje(const TIntf<IDataTransferSet>& DataTransferSet);
  // A sending object not tied to a set.
  TIntf<ISendToEDeklaracje> GetSendToEDeklaracjeInt();
  // The receipt data of the current send record; the 8-bit texts (Windows
  // code page 1250) are converted to and from wide text around the call.
  QByteArray ExtractCurrentUPO(const QByteArray& UPOData);
  QString ConvertErrorText(const TIntf<ICustomDataTransferSet>& zestaw, const QString& ErrorText,
                           bool AppendFormCaption);

  TDLLBaseModule* eFormLIBModule() const { return FeFormLIBModule.get(); }
  TDLLBaseModule* WENDOKModule() const { return FWENDOKModule.get(); }

 protected:
  friend class TDLLBaseModule;
  // Not owned: the form-view settings, the address-dictionary module and the
  // program's functions outlive the module; null functions: the program's.
  TCalcModule(const ICalcFormulSettings* FormulSettings, const ICalcMapukModule* MapukModule,
              ICalcProgramFunctions* ProgramFunctions = nullptr, TCalcSendingModules SendingModules = {});

 private:
  const ICalcFormulSettings* FFormulSettings = nullptr;
  const ICalcMapukModule* FMapukModule = nullptr;
  ICalcProgramFunctions* FProgramFunctions = nullptr;
  TCalcSendingModules FSendingModules;
  std::unique_ptr<TDLLBaseModule> FeFormLIBModule;
  std::unique_ptr<TDLLBaseModule> FWENDOKModule;
};
