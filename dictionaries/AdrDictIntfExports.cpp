/*
 * Hands out the shared instance; a failure empties the caller's pointer instead of throwing.
 */
#include "dictionaries/AdrDictIntfExports.h"

#include "dictionaries/AdrDictIntf.h"

extern "C" {

void GetDictionaryIntf(std::shared_ptr<IAdrDictIntf>* Intf) {
  if (!Intf) return;
  try {
    *Intf = DictionaryInstance();
  } catch (...) {
    Intf->reset();
  }
}

}  // extern "C"
