#pragma once

// The legal-basis and help-page look-ups, exported by name from the program
// (found with dlsym by the legal-text module). The result is the shared wide
// string rule of platform/ExportedText.h: set to empty first, then to the
// page; an empty page when the store is not loaded, nothing is found or the
// look-up fails. The context is borrowed and may be null.

#include <cstdint>

namespace DataTransfer {
class IInterface;
}

#define KOLTAR_HELP_EXPORT __attribute__((visibility("default")))

extern "C" {

KOLTAR_HELP_EXPORT void GetPodstawaPrawna(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId,
                                          DataTransfer::IInterface* pObject);
KOLTAR_HELP_EXPORT void GetPlikiPomocy(char16_t** Result, const char16_t* pElemId, const char16_t* pPodstawaId,
                                       DataTransfer::IInterface* pObject);

}  // extern "C"
