#pragma once

#include <cstdint>

// The person a node belongs to.
enum TKogoDane : std::uint8_t {
  kdUndef = 0,  // no person
  kdPod = 1,    // the taxpayer
  kdMal = 2,    // the spouse
};
