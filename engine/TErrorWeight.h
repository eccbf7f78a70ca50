#pragma once

#include <cstdint>

// Weight of a message. A message is stored with one of the first six
// weights or errSys; the "...ForNullChild" and "...ForNotNullChild" weights
// are folded when the message is attached (FoldErrorWeight).
enum TErrorWeight : std::uint8_t {
  errUndef,
  errInfo,
  errLow,
  errMid,
  errHigh,
  errHigh2,
  errInfoForNullChild,
  errLowForNullChild,
  errMidForNullChild,
  errHighForNullChild,
  errInfoForNotNullChild,
  errLowForNotNullChild,
  errMidForNotNullChild,
  errHighForNotNullChild,
  errSys,
};

// The weight a message is stored with: errUndef and anything past errSys
// become errHigh, the child weights their plain level.
constexpr TErrorWeight FoldErrorWeight(TErrorWeight w) {
  switch (w) {
    case errInfo:
    case errLow:
    case errMid:
    case errHigh:
    case errHigh2:
    case errSys:
      return w;
    case errInfoForNullChild:
    case errInfoForNotNullChild:
      return errInfo;
    case errLowForNullChild:
    case errLowForNotNullChild:
      return errLow;
    case errMidForNullChild:
    case errMidForNotNullChild:
      return errMid;
    case errHighForNullChild:
    case errHighForNotNullChild:
      return errHigh;
    case errUndef:
    default:
      return errHigh;
  }
}
