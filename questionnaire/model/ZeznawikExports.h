#pragma once

// The questionnaire model's function exported by name from the program
// (found with dlsym), over CreateZeznawik of uZwkSystem.h.
//
// The result takes the place for the result as the first argument: the
// callee releases the reference the variable holds and stores a new counted
// reference to a new model root (nullptr when making it failed); the caller
// releases the last one with _Release(), which frees the root. No exception
// leaves the function.

#include "questionnaire/model/uZwkInterfaces.h"

#define KOLTAR_ZEZNAWIK_EXPORT __attribute__((visibility("default")))

extern "C" {

KOLTAR_ZEZNAWIK_EXPORT void CreateZeznawik(IZeznawikRoot** Result);

}  // extern "C"
