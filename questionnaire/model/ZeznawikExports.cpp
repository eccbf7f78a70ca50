/*
 * Wraps the model factory in a C function that turns exceptions into a null result and hands out a
 * counted reference.
 */
#include "questionnaire/model/ZeznawikExports.h"

#include "questionnaire/model/uZwkSystem.h"

extern "C" {

void CreateZeznawik(IZeznawikRoot** Result) {
  if (!Result) return;
  TIntf<IZeznawikRoot> root;
  try {
    root = ::CreateZeznawik();
  } catch (...) {
    root.reset();
  }
  if (IZeznawikRoot* old = *Result) old->_Release();
  *Result = root.get();
  // The local root releases its own reference on return, so the caller's variable needs one of its
  // own.
  if (*Result) (*Result)->_AddRef();
}

}  // extern "C"
