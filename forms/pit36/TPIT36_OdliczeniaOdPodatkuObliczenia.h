#pragma once

// Arithmetic of the deductions from tax and of the tax liability on amounts
// that may be empty: an empty box is not 0, sums skip empty boxes and a
// result made only of empty boxes is empty. For the units of these sections
// only.

#include "engine/TPFKwotowe.h"
#include "platform/Currency.h"

#include <initializer_list>

// An amount that may be empty.
struct TKwotaOpcjonalna {
  bool Pusta = true;
  Currency Wartosc;

  static TKwotaOpcjonalna Z(Currency v) { return {false, v}; }
  // 0 when empty.
  Currency Lub0() const { return Pusta ? Currency() : Wartosc; }
};

// The box's value, empty when the box is empty (read with the bookkeeping).
inline TKwotaOpcjonalna KwotaPola(TPFKwotowe* pPole) {
  if (!pPole || pPole->Empty()) return {};
  return TKwotaOpcjonalna::Z(pPole->Value());
}

// a + b, empty only when both are empty.
inline TKwotaOpcjonalna operator+(TKwotaOpcjonalna a, TKwotaOpcjonalna b) {
  if (a.Pusta) return b;
  if (b.Pusta) return a;
  return TKwotaOpcjonalna::Z(a.Wartosc + b.Wartosc);
}
// a - b, empty only when both are empty.
inline TKwotaOpcjonalna operator-(TKwotaOpcjonalna a, TKwotaOpcjonalna b) {
  if (b.Pusta) return a;
  return TKwotaOpcjonalna::Z(a.Lub0() - b.Wartosc);
}

// The sum of the amounts, empty when all are empty.
inline TKwotaOpcjonalna SumaKwot(std::initializer_list<TKwotaOpcjonalna> pKwoty) {
  TKwotaOpcjonalna s;
  for (const TKwotaOpcjonalna& k : pKwoty) s = s + k;
  return s;
}

// Writes the amount into the box: empties it or sets the value.
inline void UstawKwote(TPFKwotowe* pPole, TKwotaOpcjonalna pKwota) {
  if (pKwota.Pusta) {
    pPole->SetEmpty(true);
  } else {
    pPole->SetValue(pKwota.Wartosc);
  }
}

class TPITSkala;
class TPIT36_OdliczeniaOdPodatkuOsoby;

// The tax of the whole return (box 195 / 115), or nullptr outside a return.
TPFKwotowe* PIT36_PolePodatku(TPITSkala* pPIT);
// The tax T of the return, empty when its box is empty.
TKwotaOpcjonalna PIT36_Podatek(TPITSkala* pPIT);
// Column k (1 or 2) of the return's deductions from tax.
TPIT36_OdliczeniaOdPodatkuOsoby* PIT36_OdliczeniaOdPodatkuKolumny(TPITSkala* pPIT, int k);
// The health contributions H and the deductions from PIT/O D of column k
// as they lower the tax: the second column counts only while spouse data
// may be entered (otherwise it is empty here, whatever the boxes hold).
TKwotaOpcjonalna PIT36_SkladkaZdrowotna(TPITSkala* pPIT, int k);
TKwotaOpcjonalna PIT36_OdliczeniaOdPodatkuPITO(TPITSkala* pPIT, int k);
// The first PIT/O of the return numbered 1, or nullptr.
class TFormNode;
TFormNode* PIT36_PierwszyPITONr1(TPITSkala* pPIT);
