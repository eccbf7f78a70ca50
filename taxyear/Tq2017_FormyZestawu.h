#pragma once

// Walks over the forms of a set that the set's per-person rules share: the
// forms in the set's order, a return's PIT/O annexes, the column of a
// per-person pair that belongs to a person and boxes by member path. Forms
// are told apart by class name (Tq2017_KlasyFormularzy.h), so the rules need
// no form headers. Every walk reads with the engine's bookkeeping: adding or
// removing a form or an annex makes the readers recalculate.

#include "engine/TFormNode.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TPFKwotowe.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QString>

#include <vector>

namespace Tq2017::FormyZestawu {

// The set's forms in order.
inline std::vector<TFormularzKogoData*> Formy(TZestawFormularzy* pZestaw) {
  std::vector<TFormularzKogoData*> result;
  if (!pZestaw) return result;
  const int n = pZestaw->Count();
  result.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (auto* f = dynamic_cast<TFormularzKogoData*>(pZestaw->GetItem(i))) result.push_back(f);
  }
  return result;
}

inline bool Klasy(const TFormNode* pForm, QLatin1StringView pKlasa) { return pForm && pForm->ClassName() == pKlasa; }

// The PIT/O annexes of a return in list order.
inline std::vector<TFormNode*> PITyO(TFormularzKogoData* pForm) {
  std::vector<TFormNode*> result;
  TFormulDataList* lista = pForm ? pForm->AnnexList(Klasa::PITO) : nullptr;
  if (!lista) return result;
  const int n = lista->Count();
  for (int i = 0; i < n; ++i) {
    if (TFormNode* a = lista->GetItem(i)) result.push_back(a);
  }
  return result;
}
inline bool MaPITO(TFormularzKogoData* pForm) {
  TFormulDataList* lista = pForm ? pForm->AnnexList(Klasa::PITO) : nullptr;
  return lista && lista->Count() > 0;
}

// The columns of a per-person pair, in position order.
inline std::vector<TFormulKogoData*> Kolumny(const TFormNode* pPara) {
  std::vector<TFormulKogoData*> k;
  if (!pPara) return k;
  for (int i = 0; i < pPara->ChildCount() && k.size() < 2; ++i) {
    if (auto* c = dynamic_cast<TFormulKogoData*>(pPara->GetChilds(i))) k.push_back(c);
  }
  return k;
}
// The column of the pair whose person is pKogo (the second when the first
// is not), or nullptr.
inline TFormulKogoData* KolumnaOsoby(const TFormNode* pPara, TKogoDane pKogo) {
  const std::vector<TFormulKogoData*> k = Kolumny(pPara);
  if (k.empty()) return nullptr;
  if (k[0]->GetKogoDane() == pKogo || k.size() < 2) return k[0];
  return k[1];
}
// Column 1 or 2 by position, or nullptr.
inline TFormulKogoData* Kolumna(const TFormNode* pPara, int pNr) {
  const std::vector<TFormulKogoData*> k = Kolumny(pPara);
  return pNr >= 1 && pNr <= static_cast<int>(k.size()) ? k[static_cast<std::size_t>(pNr - 1)] : nullptr;
}
inline TFormulKogoData* KolumnaOsoby(const TFormNode* pNode, const char* pPara, TKogoDane pKogo) {
  return pNode ? KolumnaOsoby(pNode->FindMember(QLatin1String(pPara)), pKogo) : nullptr;
}

inline TFormNode* Wezel(const TFormNode* pNode, const char* pSciezka) {
  return pNode ? pNode->FindMember(QLatin1String(pSciezka)) : nullptr;
}
inline TPFKwotowe* KwotaW(const TFormNode* pNode, const char* pSciezka) {
  return dynamic_cast<TPFKwotowe*>(Wezel(pNode, pSciezka));
}

}  // namespace Tq2017::FormyZestawu
