/*
 * Keeps emptiness alive through a calculation: boxes are read into optional amounts, combined as
 * such, and written back, so a box with no data behind it ends up empty and not 0.
 */
#include "forms/pit36/TPITSkala_Kwoty.h"

#include "engine/TPFKwotowe.h"
#include "engine/uMRVarithmetic.h"

namespace PITSkala {

AmountBox Kwota(TPFKwotowe* pPole) {
  if (!pPole || pPole->Empty()) return std::nullopt;
  return pPole->Value();
}

void UstawKwote(TPFKwotowe* pPole, const AmountBox& pKwota) {
  if (!pPole) return;
  if (pKwota) {
    pPole->SetValue(*pKwota);
  } else {
    pPole->SetEmpty(true);
  }
}

AmountBox Suma(const AmountBox& a, const AmountBox& b) {
  if (!a) return b;
  if (!b) return a;
  return *a + *b;
}

AmountBox Suma(std::initializer_list<AmountBox> pSkladniki) {
  AmountBox wynik;
  // Starts from no amount, so {empty, 5, empty, 3} gives 8 and an empty list gives empty.
  for (const AmountBox& s : pSkladniki) wynik = Suma(wynik, s);
  return wynik;
}

AmountBox Roznica(const AmountBox& a, const AmountBox& b) {
  if (!b) return a;
  // Can go negative: empty minus 5 is -5, where Nadwyzka gives 0.
  return Wartosc(a) - *b;
}

AmountBox Nadwyzka(const AmountBox& a, const AmountBox& b) {
  if (!a && !b) return std::nullopt;
  const Currency r = Wartosc(a) - Wartosc(b);
  return r > Currency() ? r : Currency();
}

Currency Zaokraglij(long double x) { return ExtendedToCurrency(x); }

}  // namespace PITSkala
