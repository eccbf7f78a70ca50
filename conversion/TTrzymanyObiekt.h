#pragma once

// A counted reference to a data-transfer object whose parent lists it
// without counting it (a form of a set, an annex of a form). Such an object
// destroys itself, and takes its calculation form out of the tree, when its
// last counted reference goes while its AutoFree flag is set. A hold
// switches AutoFree off for as long as it lasts and, at its end, drops the
// reference before it gives the flag back, so an object that only its
// parent lists survives the end of the hold.
//
// Every temporary reference the conversion takes goes through a hold: short
// ones for one copy, long ones (the source return of a whole pair run, the
// PIT-36L's PIT/B, PIT/Z, PIT/DS and PIT/BR) for a whole run.

#include "transfer/TMainInterfacedObject.h"

#include <utility>

template <class I>
class TTrzymanyObiekt {
 public:
  TTrzymanyObiekt() = default;
  explicit TTrzymanyObiekt(DataTransfer::TIntf<I> pRef) : FRef(std::move(pRef)) {
    FObj = dynamic_cast<DataTransfer::TMainInterfacedObject*>(FRef.get());
    if (FObj) {
      FAutoFree = FObj->AutoFree();
      FObj->SetAutoFree(false);
    }
  }
  TTrzymanyObiekt(const TTrzymanyObiekt&) = delete;
  TTrzymanyObiekt& operator=(const TTrzymanyObiekt&) = delete;
  TTrzymanyObiekt(TTrzymanyObiekt&& o) noexcept
      : FRef(std::move(o.FRef)), FObj(std::exchange(o.FObj, nullptr)), FAutoFree(o.FAutoFree) {}
  TTrzymanyObiekt& operator=(TTrzymanyObiekt&& o) noexcept {
    if (this != &o) {
      Zwolnij();
      FRef = std::move(o.FRef);
      FObj = std::exchange(o.FObj, nullptr);
      FAutoFree = o.FAutoFree;
    }
    return *this;
  }
  ~TTrzymanyObiekt() { Zwolnij(); }

  I* get() const { return FRef.get(); }
  I* operator->() const { return FRef.get(); }
  explicit operator bool() const { return static_cast<bool>(FRef); }

  // Ends the hold now: the reference goes, then the flag comes back.
  void Zwolnij() {
    DataTransfer::TMainInterfacedObject* obj = std::exchange(FObj, nullptr);
    FRef.reset();
    if (obj) obj->SetAutoFree(FAutoFree);
  }

 private:
  DataTransfer::TIntf<I> FRef;
  DataTransfer::TMainInterfacedObject* FObj = nullptr;
  bool FAutoFree = true;
};

template <class I>
TTrzymanyObiekt<I> Trzymaj(DataTransfer::TIntf<I> pRef) {
  return TTrzymanyObiekt<I>(std::move(pRef));
}
