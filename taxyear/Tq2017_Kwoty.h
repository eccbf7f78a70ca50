#pragma once

// Amount boxes of the tax-year forms read and written as optional amounts:
// an empty box is no amount, not 0. Sums and differences skip an empty
// operand and are empty only when every operand is; writing no amount
// empties the box.

#include "platform/Currency.h"

#include <initializer_list>
#include <optional>

class TPFKwotowe;

// An amount box as read: empty or an amount. An empty amount reads as 0
// where it is compared.
using KwotaPola = std::optional<Currency>;

namespace Tq2017 {

// The box's amount (read with the engine's bookkeeping); nothing when there
// is no box or the box is empty (a disabled box answers empty).
KwotaPola Kwota(TPFKwotowe* pPole);
// Writes the amount into the box, or empties the box for no amount (the
// engine's write rules apply: a value the user holds stays). Nothing without
// a box.
void UstawKwote(TPFKwotowe* pPole, const KwotaPola& pKwota);

// a + b, and the sum of the given amounts; an empty operand adds nothing.
KwotaPola Suma(const KwotaPola& a, const KwotaPola& b);
KwotaPola Suma(std::initializer_list<KwotaPola> pSkladniki);
// a - b; an empty b subtracts nothing, an empty a counts as 0 against b.
KwotaPola Roznica(const KwotaPola& a, const KwotaPola& b);
// What a exceeds b by, 0 when it does not (an empty operand counts as 0);
// empty when both are empty.
KwotaPola Nadwyzka(const KwotaPola& a, const KwotaPola& b);

// The amount, 0 for an empty one.
inline Currency Wartosc(const KwotaPola& a) { return a.value_or(Currency()); }
inline long double Rzeczywista(const KwotaPola& a) { return Wartosc(a).ToExtended(); }
// A real amount rounded to 0.0001 zł, ties to even.
Currency Zaokraglij(long double x);

}  // namespace Tq2017
