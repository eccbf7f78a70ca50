#pragma once

#include <cstdint>

// The settlement kind of a set of forms.
enum TEnumRodzajRozliczenia : std::uint8_t {
  rroPodatnika = 0,                         // the taxpayer alone
  rroOsobySamotnieWychowujacejDziecko = 1,  // a single parent
  rroMalzonkowRazem = 2,                    // spouses jointly
  rroMalzonkowOsobno = 3,                   // spouses separately
  rroUndefined = 4,
};
