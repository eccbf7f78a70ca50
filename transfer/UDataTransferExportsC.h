#pragma once

// The data-transfer layer's functions exported by name from the program
// (found with dlsym), over the functions of UDataTransferExports.h.
//
// Texts are NUL-terminated UTF-16 and text results follow the shared wide
// string rule of platform/ExportedText.h. An interface result takes the
// place for the result as its first argument: the callee releases the
// reference the variable holds and stores a new counted reference (nullptr
// for nil); the caller releases the last one with _Release(). Interface
// arguments are borrowed. Booleans are 16-bit (0 false, -1 true); settlement
// kinds are their numbers (0 rrUndefined .. 4 rrMalzonkowOsobno).
//
// No exception leaves these functions: a failure answers nil, false or an
// empty text, and DataTransferLastError then gives its text (on the calling
// thread; empty after a call that succeeded). ExtractCurrentUPO never fails:
// it answers an empty text.

#include "transfer/ISendToEDeklaracje.h"
#include "transfer/UDataTransferPITIntf.h"

#include <cstdint>

#define KOLTAR_TRANSFER_EXPORT __attribute__((visibility("default")))

extern "C" {

KOLTAR_TRANSFER_EXPORT void CreateDataTransferSet(IDataTransferSet** Result, std::uint8_t ARodzajRozliczenia);
KOLTAR_TRANSFER_EXPORT std::int16_t CheckConvertRodzajRozliczenia(IDataTransferSet* pDataTransferSet,
                                                                  std::uint8_t pRodzajRozliczenia,
                                                                  char16_t** OutputMessage);
KOLTAR_TRANSFER_EXPORT void TransformZestawToRodzajRozliczenia(IDataTransferSet** Result,
                                                               IDataTransferSet* pDataTransferSet,
                                                               std::uint8_t pRodzajRozliczenia);
KOLTAR_TRANSFER_EXPORT void CreateVarFieldsTree(IVarFieldTree** Result, IDataTransferSet* pDataTransferSet);
KOLTAR_TRANSFER_EXPORT void ConvertAnalyticToFieldNumber(char16_t** Result, const char16_t* Analytic);
KOLTAR_TRANSFER_EXPORT std::int16_t FindIntegerValue(const char16_t* Symbol, std::int32_t* Value);
KOLTAR_TRANSFER_EXPORT void ConvertErrorText(char16_t** Result, ICustomDataTransferSet* zestaw,
                                             const char16_t* ErrorText, std::int16_t AppendFormCaption);
KOLTAR_TRANSFER_EXPORT void SetDateFormatSettings(char16_t DateSeparator, const char16_t* ShortDateFormat);
KOLTAR_TRANSFER_EXPORT void ExtractCurrentUPO(char16_t** Result, const char16_t* UPOData);
KOLTAR_TRANSFER_EXPORT void GetSendToEDeklaracje(ISendToEDeklaracje** Result, IDataTransferSet* DataTransferSet);
KOLTAR_TRANSFER_EXPORT void GetSendToEDeklaracjeInt(ISendToEDeklaracje** Result);
// The text of the failure of the calling thread's last call above.
KOLTAR_TRANSFER_EXPORT void DataTransferLastError(char16_t** Result);

}  // extern "C"
