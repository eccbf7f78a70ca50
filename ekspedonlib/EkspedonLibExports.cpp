// The exported functions of libekspedonlib.so. Only the names in
// ekspedonlib.map leave the library; everything else it holds (its copies of
// the platform and utility code included) is bound inside it, so a host that
// exports functions of the same names never replaces them.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/sending/UEkspedonLib.h"
#include "ekspedonlib/sending/ui/USigningWindows.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#define EKSPEDONLIB_EXPORT extern "C" __attribute__((visibility("default")))

// Loading the library sets its start-up settings and installs what its model
// code shows through (busy cursor, registry reports, refused certificates,
// certificate passwords, the gateway root's question).
// Nothing is shown before the host runs its loop.
[[maybe_unused]] static const bool kLibraryStarted = [] {
  ekspedon::InitLibraryWindows();
  ekspedon::InitSigningWindows();
  return true;
}();

// No exception leaves an export: a failure leaves `Intf` empty.
EKSPEDONLIB_EXPORT void GetEkspedonLibMainIntf(std::shared_ptr<IEkspedonLibMainIntf>* Intf) noexcept {
  if (!Intf) return;
  try {
    *Intf = ekspedon::lib::MainInterface();
  } catch (...) {
    Intf->reset();
  }
}

EKSPEDONLIB_EXPORT void GetEkspedonLibMainExIntf(std::shared_ptr<IEkspedonLibMainExIntf>* Intf) noexcept {
  if (!Intf) return;
  try {
    *Intf = ekspedon::lib::MainInterface();
  } catch (...) {
    Intf->reset();
  }
}

// Both getters keep the host's binding type.
[[maybe_unused]] static constexpr TGetEkspedonLibMainIntf kMainIntfType = &GetEkspedonLibMainIntf;
[[maybe_unused]] static constexpr TGetEkspedonLibMainExIntf kMainExIntfType = &GetEkspedonLibMainExIntf;
