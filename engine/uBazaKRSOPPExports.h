#pragma once

// The program's exported look-up of the public-benefit organisation register,
// found by name (dlsym) in the running program. Texts are NUL-terminated
// UTF-16; text results follow the rule of the program's other exports (see
// taxyear/Tq2017_LimityExports.h): the caller passes the address of its
// string variable, the callee releases what it holds with free() and stores
// a new malloc()'ed string, or nullptr for an empty text. Booleans are 16-bit:
// 0 false, -1 true. No exception leaves the function.

#include <cstdint>

#define KOLTAR_ENGINE_EXPORT __attribute__((visibility("default")))

extern "C" {

// Whether the organisation with this ten-digit KRS number is on the shared
// register. Both out texts are emptied first; when it is found they receive
// its name and locality. A null out pointer is skipped.
KOLTAR_ENGINE_EXPORT std::int16_t FindOPP(const char16_t* KRS, char16_t** Nazwa, char16_t** Miejscowosc);

}  // extern "C"
