#pragma once

// The program's export of the dictionaries' interface, found by name
// (dlsym) in the running program: every call hands out the same single
// instance, created under a lock on the first call.

#include "engine/uDictionaryModuleCalc.h"

#include <memory>

#define KOLTAR_DICT_EXPORT __attribute__((visibility("default")))

extern "C" {

KOLTAR_DICT_EXPORT void GetDictionaryIntf(std::shared_ptr<IAdrDictIntf>* Intf);

}  // extern "C"

using TGetDictionaryIntf = void (*)(std::shared_ptr<IAdrDictIntf>*);
