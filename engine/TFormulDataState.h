#pragma once

#include <cstdint>

// State flags of a node (kept as a 16-bit set).
enum TFormulDataState : std::uint8_t {
  s_Enabled,            // the node takes part; a disabled node reads as empty
  s_ToCalculate,        // the value must be recomputed
  s_Calculating,        // on the calculation stack in the value pass
  s_ToCheckErrors,      // the messages must be rebuilt
  s_Checking,           // on the calculation stack in the check pass
  s_CalcLockByUser,     // the user locked the value against the calculation
  s_CalcLock,           // the program locked it
  s_Required,           // it must be filled
  s_IsEmpty,            // it holds no value
  s_IsVisibleValue,     // a display text is shown instead of the value
  s_LockSetToCalculate, // declared, unused
  s_LockErrorsClear,    // declared, unused
  s_LockFreeChilds,     // the children are being freed
  s_Initialization,     // the form or set is being initialised
};

using TFormulDataStates = std::uint16_t;

constexpr TFormulDataStates StateBit(TFormulDataState s) {
  return static_cast<TFormulDataStates>(1u << s);
}
