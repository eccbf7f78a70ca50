/*
 * Offers the address lists to a host as C functions. Each entry point hands its list builder to
 * Answer, which converts the parameter text, runs the builder and assigns the text to the caller's
 * pointer.
 */
#include "dictionaries/AddressListExports.h"

#include "dictionaries/AddressLists.h"
#include "platform/ExportedText.h"

namespace {

void Answer(char16_t** Result, const char16_t* Params, QString (*list)(const QString&)) {
  // With no place for the answer the builder isn't run at all.
  if (!Result) return;
  // Assigned before the work starts, so the result is already an empty text while the builder
  // runs.
  AssignExportedText(Result, QString());
  try {
    AssignExportedText(Result, list(FromExportedText(Params)));
  } catch (...) {
    // Covers a throw from the conversion, the builder or the assignment itself.
    AssignExportedText(Result, QString());
  }
}

}  // namespace

extern "C" {

void GetTabWoj(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabWoj); }
void GetTabPow(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabPow); }
void GetTabGmi(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabGmi); }
void GetTabMie(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabMie); }
void GetTabUli(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabUli); }
void GetTabKodWoj(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabWoj); }
void GetTabKodPow(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabPow); }
void GetTabKodGmi(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabGmi); }
void GetTabKodMie(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabMie); }
void GetTabKodUli(char16_t** Result, const char16_t* Params) { Answer(Result, Params, TabUli); }

}  // extern "C"
