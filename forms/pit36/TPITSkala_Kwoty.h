#pragma once

// Amount boxes of the tax-scale return read and written as optional amounts:
// an empty box is no amount, not 0. Sums and differences skip an empty
// operand and are empty only when every operand is; writing no amount
// empties the box.

#include "platform/Currency.h"
#include "taxyear/Tq2017_Funkcje.h"

#include <initializer_list>

class TPFKwotowe;

namespace PITSkala {

// The box's amount (read with the engine's bookkeeping); nothing when there
// is no box or the box is empty (a disabled box answers empty).
AmountBox Kwota(TPFKwotowe* pPole);
// Writes the amount into the box, or empties the box for no amount (the
// engine's write rules apply: a value the user holds stays). Nothing without
// a box.
void UstawKwote(TPFKwotowe* pPole, const AmountBox& pKwota);

// a + b, and the sum of the given amounts; an empty operand adds nothing.
AmountBox Suma(const AmountBox& a, const AmountBox& b);
AmountBox Suma(std::initializer_list<AmountBox> pSkladniki);
// a - b; an empty b subtracts nothing, an empty a counts as 0 against b.
AmountBox Roznica(const AmountBox& a, const AmountBox& b);
// What a exceeds b by, 0 when it does not (an empty operand counts as 0);
// empty when both are empty.
AmountBox Nadwyzka(const AmountBox& a, const AmountBox& b);

// The amount, 0 for an empty one.
inline Currency Wartosc(const AmountBox& a) { return a.value_or(Currency()); }
inline long double Rzeczywista(const AmountBox& a) { return Wartosc(a).ToExtended(); }
// A real amount rounded to 0.0001 zł, ties to even.
Currency Zaokraglij(long double x);

}  // namespace PITSkala
