/*
 * Passes the calculation module's calls on to functions linked into the program. Data-transfer,
 * questionnaire, receipt and error-text calls go through an ICalcProgramFunctions object, which a
 * caller may replace; tax limits and sending bridges go straight to their functions. Creation
 * hands over the tax-office table and the date format, and destruction drops the table again. The
 * sending modules are made only when the first bridge is requested through GetSendToEDeklaracje.
 */
#include "shell/core/uCalcModule.h"

#include "engine/uDictionaryModuleCalcExports.h"
#include "platform/CodePage.h"
#include "questionnaire/model/uZwkSystem.h"
#include "transfer/UDataTransferExports.h"

namespace {

// The methods share their names with the free functions they call. The leading :: is what reaches
// the free function; without it the name would resolve to the method itself.
class TProgramFunctions : public ICalcProgramFunctions {
 public:
  TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia k) override {
    return ::CreateDataTransferSet(k);
  }
  bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia k,
                                     QString& OutputMessage) override {
    return ::CheckConvertRodzajRozliczenia(pSet, k, OutputMessage);
  }
  TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet,
                                                             TDataTransfer_RodzajRozliczenia k) override {
    return ::TransformZestawToRodzajRozliczenia(pSet, k);
  }
  void SetDateFormatSettings(QChar DateSeparator, const QString& ShortDateFormat) override {
    ::SetDateFormatSettings(DateSeparator, ShortDateFormat);
  }
  QString AnalyticFieldNumber(const QString& Analytic) override { return ::ConvertAnalyticToFieldNumber(Analytic); }
  QString ExtractCurrentUPO(const QString& UPOData) override { return ::ExtractCurrentUPO(UPOData); }
  QString ConvertErrorText(const TIntf<ICustomDataTransferSet>& zestaw, const QString& ErrorText,
                           bool AppendFormCaption) override {
    return ::ConvertErrorText(zestaw, ErrorText, AppendFormCaption);
  }
  TIntf<IZeznawikRoot> CreateZeznawik() override { return ::CreateZeznawik(); }
};

}  // namespace

// A function-local static is built on the first call and lives until the program ends, so modules
// may keep its address without owning it. It has no data members, so sharing it mixes no state.
ICalcProgramFunctions& ProgramFunctions() {
  static TProgramFunctions functions;
  return functions;
}

// The pointers are borrowed and must outlive the module's use of them; the sending factories are
// moved in. The parameter ProgramFunctions hides the function of that name, hence
// &::ProgramFunctions() for the fallback when null is passed.
TCalcModule::TCalcModule(const ICalcFormulSettings* FormulSettings, const ICalcMapukModule* MapukModule,
                         ICalcProgramFunctions* ProgramFunctions, TCalcSendingModules SendingModules)
    : FFormulSettings(FormulSettings),
      FMapukModule(MapukModule),
      FProgramFunctions(ProgramFunctions ? ProgramFunctions : &::ProgramFunctions()),
      FSendingModules(std::move(SendingModules)) {
  // Both the dictionary module and its interface may be null. The table is then left as it was,
  // because ExternalTables(nullptr) would drop it.
  if (FMapukModule) {
    if (IAdrDictIntf* dict = FMapukModule->AdrDictIntf()) ExternalTables(dict);
  }
  // Goes through the method below, which uses FProgramFunctions, so that member has to be set by
  // now.
  if (FFormulSettings) SetDateFormatSettings(FFormulSettings->DateSeparator(), FFormulSettings->ShortDateFormat());
}

// Releases the sending modules explicitly, in the reverse order of their creation, instead of
// leaving it to the members' declaration order.
TCalcModule::~TCalcModule() {
  FeFormLIBModule.reset();
  FWENDOKModule.reset();
  // Drops the kept tax-office table.
  ExternalTables(nullptr);
}

// Keeps the part before the first underscore: "138_2" gives "138", "138" stays whole and "_1"
// gives an empty text.
QString TCalcModule::ConvertAnalyticToFieldNumber(const QString& Analytic) {
  const QString number = FProgramFunctions ? FProgramFunctions->AnalyticFieldNumber(Analytic) : QString();
  const qsizetype cut = number.indexOf(QLatin1Char('_'));
  return cut < 0 ? number : number.left(cut);
}

TIntf<IDataTransferSet> TCalcModule::CreateDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia) {
  return FProgramFunctions ? FProgramFunctions->CreateDataTransferSet(ARodzajRozliczenia) : nullptr;
}

int TCalcModule::GetRokPodatkowy() { return Tq2017::GetRokPodatkowy(); }

// This and the next three calls bypass FProgramFunctions, so replacing that object does not change
// the limits. Exceptions, such as the one for an unknown limit name, pass through to the caller.
long double TCalcModule::LimitPodatkowy(const QString& pLimit, int pRok) { return Tq2017::LimitPodatkowy(pLimit, pRok); }

long double TCalcModule::LimitPodatkowyEx(TLimitPodatkowy pLimit, int pRok) {
  return Tq2017::LimitPodatkowyEx(pLimit, pRok);
}

QString TCalcModule::LimitPodatkowyAsText(const QString& pLimit, int pRok) {
  return Tq2017::LimitPodatkowyAsText(pLimit, pRok);
}

QString TCalcModule::LimitPodatkowyAsTextEx(TLimitPodatkowy pLimit, int pRok) {
  return Tq2017::LimitPodatkowyAsTextEx(pLimit, pRok);
}

// On a false answer OutputMessage can carry the explanation written by the program's function;
// this method adds none of its own.
bool TCalcModule::CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                                TDataTransfer_RodzajRozliczenia pRodzajRozliczenia,
                                                QString& OutputMessage) {
  if (!FProgramFunctions) return false;
  return FProgramFunctions->CheckConvertRodzajRozliczenia(pDataTransferSet, pRodzajRozliczenia, OutputMessage);
}

TIntf<IDataTransferSet> TCalcModule::TransformZestawToRodzajRozliczenia(
    const TIntf<IDataTransferSet>& pDataTransferSet, TDataTransfer_RodzajRozliczenia pRodzajRozliczenia) {
  if (!FProgramFunctions) return nullptr;
  return FProgramFunctions->TransformZestawToRodzajRozliczenia(pDataTransferSet, pRodzajRozliczenia);
}

void TCalcModule::SetDateFormatSettings(QChar DateSeparator, const QString& ShortDateFormat) {
  if (FProgramFunctions) FProgramFunctions->SetDateFormatSettings(DateSeparator, ShortDateFormat);
}

TIntf<IZeznawikRoot> TCalcModule::CreateZeznawik() {
  return FProgramFunctions ? FProgramFunctions->CreateZeznawik() : nullptr;
}

// Each module is created when its pointer is empty and its factory is set, WENDOK first. Later
// calls reuse both, and without a factory the pointer stays null and the bridge is requested all
// the same.
TIntf<ISendToEDeklaracje> TCalcModule::GetSendToEDeklaracje(const TIntf<IDataTransferSet>& DataTransferSet) {
  if (!FWENDOKModule && FSendingModules.WENDOK) FWENDOKModule = FSendingModules.WENDOK();
  if (!FeFormLIBModule && FSendingModules.EFormLib) FeFormLIBModule = FSendingModules.EFormLib();
  return ::GetSendToEDeklaracje(DataTransferSet);
}

// Creates no sending modules, unlike the call above.
TIntf<ISendToEDeklaracje> TCalcModule::GetSendToEDeklaracjeInt() { return ::GetSendToEDeklaracjeInt(); }

// Callers hold the receipt as Windows-1250 bytes while the program's function works on QString, so
// the text is converted both ways. "Łódź" is four bytes here but seven in UTF-8, so the bytes must
// not be read as UTF-8.
QByteArray TCalcModule::ExtractCurrentUPO(const QByteArray& UPOData) {
  if (!FProgramFunctions) return QByteArray();
  return UnicodeToCp1250(FProgramFunctions->ExtractCurrentUPO(Cp1250ToUnicode(UPOData)));
}

QString TCalcModule::ConvertErrorText(const TIntf<ICustomDataTransferSet>& zestaw, const QString& ErrorText,
                                      bool AppendFormCaption) {
  return FProgramFunctions ? FProgramFunctions->ConvertErrorText(zestaw, ErrorText, AppendFormCaption) : QString();
}
