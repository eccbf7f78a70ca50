#pragma once

// Test helpers over the tax-year model: a set of forms that gives every
// message, amounts in złoty and an amount box read as an optional amount.

#include "engine/TEnumRodzajRozliczenia.h"
#include "engine/TPFKwotowe.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <cstdint>
#include <memory>

namespace koltar::testing {

// A set of the settlement kind with the check of all errors on.
std::unique_ptr<TZestawFormularzy> CheckedSet(TEnumRodzajRozliczenia pKind = rroPodatnika);

// An amount in złoty and grosze (Zl(12, 34) is 12,34 zł).
inline Currency Zl(std::int64_t pZl, std::int64_t pGr = 0) { return Currency::FromUnits(pZl, pGr * 100); }

// The box as read: empty or its amount.
inline KwotaPola Wartosc(TPFKwotowe* pPole) { return pPole->Empty() ? KwotaPola() : KwotaPola(pPole->Value()); }

}  // namespace koltar::testing
