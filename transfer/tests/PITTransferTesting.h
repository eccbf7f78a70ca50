#pragma once

// Helpers of the tests of the tax year's data-transfer set: a set of a
// settlement kind over the program's own registered forms, the change of
// kind and the data-transfer form behind an interface.

#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

namespace pit_transfer_test {

// A set of the kind; its calculation set holds every registered form class.
inline TIntf<TDataTransferSet> NowyZestaw(TDataTransfer_RodzajRozliczenia pRodzaj = rrPodatnika) {
  return TIntf<TDataTransferSet>(new TDataTransferSet(pRodzaj));
}

// The set changes its kind (a new calculation set, registered again).
inline void ZmienRodzaj(TDataTransferSet* pSet, TDataTransfer_RodzajRozliczenia pRodzaj) {
  pSet->SetRodzajRozliczenia(pRodzaj);
}

// The data-transfer form behind an interface.
template <class I>
TDataTransferForm* Forma(const TIntf<I>& p) {
  return dynamic_cast<TDataTransferForm*>(p.get());
}

}  // namespace pit_transfer_test
