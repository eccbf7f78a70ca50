#pragma once

// The pre-filled return reader, exported by name from the program:
// `ParentHandle` the window id of the owner window (0: none), `URL` the
// service's page; `HTMLXML` is emptied first and, when the window was
// closed with OK, set to the declaration XML (the shared wide string rule
// of platform/ExportedText.h). Answers -1 (true) when closed with OK, 0
// otherwise; never raises.

#include <cstdint>

#define KOLTAR_PFR_EXPORT __attribute__((visibility("default")))

extern "C" {

KOLTAR_PFR_EXPORT int16_t OpenFormAndReadXML(std::uintptr_t ParentHandle, const char16_t* URL, char16_t** HTMLXML);

}  // extern "C"
