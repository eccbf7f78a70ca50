#include "forms/pit36/TPIT36_ZmiennaFormularza.h"

#include "engine/TPFKwotowe.h"
#include "engine/uMRVarithmetic.h"
#include "forms/pit36/TPITSkala.h"

bool JestWybranyPIT36WKontekscie(const TFormNode* pNode) {
  TPITSkala* pit = PITSkalaZKontekstu(pNode);
  return pit && pit->JestWybranyPIT36();
}

namespace podstawa {

KwotaPola Kwota(TPFKwotowe* pPole) {
  if (!pPole || pPole->Empty()) return std::nullopt;
  return pPole->GetValue();
}

KwotaPola Suma(KwotaPola a, KwotaPola b) {
  if (!a) return b;
  if (!b) return a;
  return *a + *b;
}

KwotaPola Roznica(KwotaPola a, KwotaPola b) {
  if (!b) return a;
  return Wartosc(a) - *b;
}

Currency Zaokraglij(long double x) { return ExtendedToCurrency(x); }

void UstawKwote(TPFKwotowe* pPole, KwotaPola pKwota) {
  if (pKwota) {
    pPole->SetValue(*pKwota);
  } else {
    pPole->SetEmpty(true);
  }
}

}  // namespace podstawa
