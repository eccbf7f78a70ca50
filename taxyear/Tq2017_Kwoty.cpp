/*
 * Keeps an empty form box distinct from a typed 0 by passing amounts as optionals from Kwota
 * through the arithmetic to UstawKwote, which empties the box again for no amount.
 */
#include "taxyear/Tq2017_Kwoty.h"

#include "engine/TPFKwotowe.h"
#include "engine/uMRVarithmetic.h"

namespace Tq2017 {

KwotaPola Kwota(TPFKwotowe* pPole) {
  if (!pPole || pPole->Empty()) return std::nullopt;
  return pPole->Value();
}

void UstawKwote(TPFKwotowe* pPole, const KwotaPola& pKwota) {
  if (!pPole) return;
  if (pKwota) {
    pPole->SetValue(*pKwota);
  } else {
    pPole->SetEmpty(true);
  }
}

KwotaPola Suma(const KwotaPola& a, const KwotaPola& b) {
  if (!a) return b;
  if (!b) return a;
  return *a + *b;
}

KwotaPola Suma(std::initializer_list<KwotaPola> pSkladniki) {
  KwotaPola wynik;
  // wynik starts empty and stays so until a filled operand comes: {empty, 5, empty} gives 5.
  for (const KwotaPola& s : pSkladniki) wynik = Suma(wynik, s);
  return wynik;
}

KwotaPola Roznica(const KwotaPola& a, const KwotaPola& b) {
  if (!b) return a;
  // An empty a gives a negated b: empty minus 5 is -5.
  return Wartosc(a) - *b;
}

KwotaPola Nadwyzka(const KwotaPola& a, const KwotaPola& b) {
  if (!a && !b) return std::nullopt;
  const Currency r = Wartosc(a) - Wartosc(b);
  return r > Currency() ? r : Currency();
}

Currency Zaokraglij(long double x) { return ExtendedToCurrency(x); }

}  // namespace Tq2017
