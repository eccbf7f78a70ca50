#pragma once

// The address choice lists exported by name for a form-filling host
// (AddressLists.h). The result follows the program's rule for exported
// texts (platform/ExportedText.h); the parameter text may be null. No
// exception leaves a function: a failure gives an empty list.

#include "dictionaries/AdrDictIntfExports.h"

extern "C" {

KOLTAR_DICT_EXPORT void GetTabWoj(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabPow(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabGmi(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabMie(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabUli(char16_t** Result, const char16_t* Params);
// The same lists under their second names.
KOLTAR_DICT_EXPORT void GetTabKodWoj(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabKodPow(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabKodGmi(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabKodMie(char16_t** Result, const char16_t* Params);
KOLTAR_DICT_EXPORT void GetTabKodUli(char16_t** Result, const char16_t* Params);

}  // extern "C"

using TGetTabList = void (*)(char16_t**, const char16_t*);
