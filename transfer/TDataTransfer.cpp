/*
 * Numbers data-transfer objects from one shared atomic counter and converts message weights
 * between the engine's finer scale and the layer's four levels, where the variants for null and
 * non-null children fall together.
 */
#include "transfer/TDataTransfer.h"

#include <atomic>

namespace {
// Shared by every settlement object, also those the summary builds on its
// background thread.
std::atomic<int> gIDObjCounter{0};
}  // namespace

std::int32_t TDataTransfer::QueryInterfaceStr(const QString& iid, TIntf<IInterface>& obj) {
  return QueryInterface(InterfaceIdFromText(iid), obj);
}

TIntf<IDataTransferError> TDataTransfer::GetError(int) { return nullptr; }

int TDataTransfer::IDObj() {
  // Zero means not numbered yet, so the added 1 keeps the first number from looking unset. FID
  // itself is not atomic: the first request for one object must not come from two threads at once.
  if (FID == 0) FID = gIDObjCounter.fetch_add(1) + 1;
  return FID;
}

bool MapEngineErrorWeight(::TErrorWeight engine, DataTransfer::TErrorWeight& out) {
  switch (engine) {
    case errInfo:
    case errInfoForNullChild:
    case errInfoForNotNullChild:
      out = DataTransfer::err_Info;
      return true;
    case errLow:
    case errLowForNullChild:
    case errLowForNotNullChild:
      out = DataTransfer::err_Low;
      return true;
    case errMid:
    case errMidForNullChild:
    case errMidForNotNullChild:
      out = DataTransfer::err_Mid;
      return true;
    case errHigh:
    case errHigh2:
    case errHighForNullChild:
    case errHighForNotNullChild:
      out = DataTransfer::err_High;
      return true;
    case errUndef:
    case errSys:
      // out keeps the caller's value.
      break;
  }
  return false;
}

::TErrorWeight EngineErrorWeight(DataTransfer::TErrorWeight w) {
  // Gives the plain weight of each level, so errHigh2 mapped to the layer and back becomes
  // errHigh.
  switch (w) {
    case DataTransfer::err_Info:
      return errInfo;
    case DataTransfer::err_Low:
      return errLow;
    case DataTransfer::err_Mid:
      return errMid;
    case DataTransfer::err_High:
      return errHigh;
  }
  return errInfo;
}
