#pragma once

// The program's export that hands the dictionaries' interface to the
// calculation side, found by name (dlsym) in the running program. With an
// interface it asks for the whole tax-office table of the Ministry's
// register and keeps it, replacing an earlier one; with none (nullptr) it
// releases the kept table. No exception leaves the function; a failed
// request keeps no table.

#include "engine/uDictionaryModuleCalc.h"

#ifndef KOLTAR_ENGINE_EXPORT
#define KOLTAR_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

KOLTAR_ENGINE_EXPORT void ExternalTables(IAdrDictIntf* DictIntf);

}  // extern "C"
