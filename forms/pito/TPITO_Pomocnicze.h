#pragma once

// What the rules of the deductions from tax and of the child relief share:
// the annex of a node, the return behind it, the person word, box tokens,
// messages of the check pass and the walks over the child blocks of the
// return's PIT/O list.

#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "engine/TUserMsg.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pito/TPITO.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QString>

#include <initializer_list>

namespace UPITO::Pomocnicze {

inline TPITO* Aneks(const TFormNode* pNode) { return dynamic_cast<TPITO*>(pNode->GetContextForm()); }

inline QString Poz(TFormNode* pNode) {
  auto* pole = dynamic_cast<TPoleFormularza*>(pNode);
  return pole ? pole->NumerPola() : QString();
}

// "podatnika" in the column of the annex's owner, "małżonka" in the other.
inline QString SlowoOsoby(const TFormulKogoData* pKolumna) {
  return pKolumna && !pKolumna->PodatnikOnForm() ? QStringLiteral("ma\u0142\u017conka") : QStringLiteral("podatnika");
}

// A message kept by the check pass only.
inline void Komunikat(TFormNode* pNa, TErrorWeight pWaga, const QString& pText,
                      std::initializer_list<TFormatArg> pArgs = {}) {
  if (!pNa || pNa->GlobalSettings()->Calculation()) return;
  pNa->AddErr(pWaga, TUserMsg{pText, QString()}, pArgs);
}

inline TZestawFormularzy* Zestaw(const TFormNode* pNode) {
  if (TPITO* pito = Aneks(pNode)) return pito->ZestawAneksu();
  return pNode->GetContextClass<TZestawFormularzy>();
}

inline TEnumRodzajRozliczenia Rodzaj(const TFormNode* pNode) {
  TZestawFormularzy* z = Zestaw(pNode);
  return z ? z->_RodzajRozliczenia() : rroUndefined;
}

// The option of a choice is ticked (false for no choice).
inline bool Wybrano(TEnumItem* pOpcja) { return pOpcja && pOpcja->Value(); }

// The choice or one of its options carries the short lock of a fresh edit,
// or a calculation lock.
inline bool Edytowany(TPFEnum* pPole) {
  if (!pPole) return false;
  if (pPole->ShortLock()) return true;
  for (int i = 0; i < pPole->EnumCount(); ++i) {
    if (pPole->GetItems(i)->ShortLock()) return true;
  }
  return false;
}
inline bool Zablokowany(TPFEnum* pPole) {
  if (!pPole) return false;
  if (pPole->CalcLock()) return true;
  for (int i = 0; i < pPole->EnumCount(); ++i) {
    if (pPole->GetItems(i)->CalcLock()) return true;
  }
  return false;
}

// Every child block of every annex of the list of pPITO, in list order.
template <class F>
void KazdyBlok(TPITO* pPITO, F&& pF) {
  TFormulDataList* lista = pPITO ? pPITO->Lista() : nullptr;
  if (!lista) {
    if (pPITO) {
      for (TPITO_DaneIdentyfikacyjneDziecka* b : pPITO->PITO_DaneIdentyfikacyjneDziecka) pF(b);
    }
    return;
  }
  for (int i = 0; i < lista->Count(); ++i) {
    auto* aneks = dynamic_cast<TPITO*>(lista->GetItem(i));
    if (!aneks) continue;
    for (TPITO_DaneIdentyfikacyjneDziecka* b : aneks->PITO_DaneIdentyfikacyjneDziecka) pF(b);
  }
}

}  // namespace UPITO::Pomocnicze
