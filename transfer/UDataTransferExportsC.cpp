/*
 * Puts C-callable wrappers over the data-transfer layer's C++ functions. The wrappers turn raw
 * arguments into counted interfaces, QStrings or a checked settlement kind inside a lambda, which
 * Wywolaj runs, turning an exception into the call's failure answer. Results then leave through
 * Przypisz for interfaces, AssignExportedText for texts and WordBool for truth values. The calls
 * share one error text per thread, cleared as each guarded call starts, so DataTransferLastError
 * has to be asked on the same thread before the next one.
 */
#include "transfer/UDataTransferExportsC.h"

#include "platform/ExportedText.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/TVarFieldTree.h"
#include "transfer/UDataTransferExports.h"

#include <exception>

namespace {

thread_local QString tOstatniBlad;

// Runs a call with the last error cleared; an exception becomes the last
// error and the call's failure answer.
template <typename Fn, typename R>
R Wywolaj(Fn&& call, R failed) {
  // Cleared before the call, so that a success leaves an empty text and not the failure of an
  // earlier call.
  tOstatniBlad.clear();
  try {
    return call();
  } catch (const EDataTransferException& e) {
    tOstatniBlad = e.Message();
  } catch (const std::exception& e) {
    tOstatniBlad = QString::fromLocal8Bit(e.what());
  } catch (...) {
    tOstatniBlad = QStringLiteral("Nieznany błąd warstwy wymiany danych");
  }
  return failed;
}

// Releases the reference *Result holds and stores a counted one to pValue.
template <class I>
void Przypisz(I** Result, const TIntf<I>& pValue) {
  if (!Result) return;
  // The variable must hold nullptr or a counted reference on entry; an uninitialised pointer would
  // be called through here.
  if (I* old = *Result) old->_Release();
  *Result = pValue.get();
  // The variable needs its own count, because pValue gives up its reference when the caller's
  // statement ends.
  if (*Result) (*Result)->_AddRef();
}

// Checks the number before the cast: 4 passes, 5 throws. It is called inside the lambdas given to
// Wywolaj, which catches that exception.
TDataTransfer_RodzajRozliczenia Rodzaj(std::uint8_t pValue) {
  if (pValue > rrMalzonkowOsobno) {
    throw EDataTransferException(QStringLiteral("Nieznany rodzaj rozliczenia: %1").arg(pValue));
  }
  return static_cast<TDataTransfer_RodzajRozliczenia>(pValue);
}

constexpr std::int16_t WordBool(bool b) { return b ? -1 : 0; }

}  // namespace

extern "C" {

void CreateDataTransferSet(IDataTransferSet** Result, std::uint8_t ARodzajRozliczenia) {
  // The inner call has one argument of the enumeration type, so it resolves to the C++ function of
  // the same name and not back to this wrapper.
  Przypisz(Result, Wywolaj([&] { return CreateDataTransferSet(Rodzaj(ARodzajRozliczenia)); },
                           TIntf<IDataTransferSet>()));
}

std::int16_t CheckConvertRodzajRozliczenia(IDataTransferSet* pDataTransferSet, std::uint8_t pRodzajRozliczenia,
                                           char16_t** OutputMessage) {
  // Declared outside the lambda, so the reasons outlive the call; the output text is assigned on a
  // failure too.
  QString message;
  const bool ok = Wywolaj(
      [&] {
        return CheckConvertRodzajRozliczenia(TIntf<IDataTransferSet>(pDataTransferSet), Rodzaj(pRodzajRozliczenia),
                                             message);
      },
      false);
  AssignExportedText(OutputMessage, message);
  return WordBool(ok);
}

void TransformZestawToRodzajRozliczenia(IDataTransferSet** Result, IDataTransferSet* pDataTransferSet,
                                        std::uint8_t pRodzajRozliczenia) {
  Przypisz(Result, Wywolaj(
                       [&] {
                         return TransformZestawToRodzajRozliczenia(TIntf<IDataTransferSet>(pDataTransferSet),
                                                                   Rodzaj(pRodzajRozliczenia));
                       },
                       TIntf<IDataTransferSet>()));
}

void CreateVarFieldsTree(IVarFieldTree** Result, IDataTransferSet* pDataTransferSet) {
  Przypisz(Result, Wywolaj([&] { return CreateVarFieldsTree(TIntf<IDataTransferSet>(pDataTransferSet)); },
                           TIntf<IVarFieldTree>()));
}

void ConvertAnalyticToFieldNumber(char16_t** Result, const char16_t* Analytic) {
  AssignExportedText(Result, Wywolaj([&] { return ConvertAnalyticToFieldNumber(FromExportedText(Analytic)); },
                                     QString()));
}

std::int16_t FindIntegerValue(const char16_t* Symbol, std::int32_t* Value) {
  // Starts from the caller's number, because a lookup may leave the value untouched; writing it
  // back then changes nothing.
  std::int32_t value = Value ? *Value : 0;
  const bool found = Wywolaj([&] { return FindIntegerValue(FromExportedText(Symbol), value); }, false);
  if (Value) *Value = value;
  return WordBool(found);
}

void ConvertErrorText(char16_t** Result, ICustomDataTransferSet* zestaw, const char16_t* ErrorText,
                      std::int16_t AppendFormCaption) {
  AssignExportedText(Result, Wywolaj(
                                 [&] {
                                   return ConvertErrorText(TIntf<ICustomDataTransferSet>(zestaw),
                                                           FromExportedText(ErrorText), AppendFormCaption != 0);
                                 },
                                 QString()));
}

void SetDateFormatSettings(char16_t DateSeparator, const char16_t* ShortDateFormat) {
  // The lambda returns true just because Wywolaj needs a result; a failure here shows in
  // DataTransferLastError alone.
  Wywolaj(
      [&] {
        SetDateFormatSettings(QChar(DateSeparator), FromExportedText(ShortDateFormat));
        return true;
      },
      false);
}

void ExtractCurrentUPO(char16_t** Result, const char16_t* UPOData) {
  AssignExportedText(Result, Wywolaj([&] { return ExtractCurrentUPO(FromExportedText(UPOData)); }, QString()));
}

void GetSendToEDeklaracje(ISendToEDeklaracje** Result, IDataTransferSet* DataTransferSet) {
  Przypisz(Result, Wywolaj([&] { return GetSendToEDeklaracje(TIntf<IDataTransferSet>(DataTransferSet)); },
                           TIntf<ISendToEDeklaracje>()));
}

void GetSendToEDeklaracjeInt(ISendToEDeklaracje** Result) {
  Przypisz(Result, Wywolaj([] { return GetSendToEDeklaracjeInt(); }, TIntf<ISendToEDeklaracje>()));
}

// Reads the text without Wywolaj, which would clear it first.
void DataTransferLastError(char16_t** Result) { AssignExportedText(Result, tOstatniBlad); }

}  // extern "C"
