/*
 * Finds nodes, person columns, annex lists and fields in the form tree for the conversion, and
 * reads, ticks, copies or adds field values. Path look-ups go through Wezel, and a dynamic_cast
 * then checks the kind of node found, so a missing node and one of another kind give the same
 * empty result. The functions keep no state, and the pointers they return are to nodes the tree
 * still holds.
 */
#include "conversion/KonwersjaWezly.h"

#include "engine/FieldVariant.h"
#include "engine/IKogoDane.h"
#include "engine/TFormNode.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace Konwersja {

TFormNode* Wezel(TFormNode* pNode, QLatin1StringView pPath) {
  if (!pNode) return nullptr;
  // An empty path names the node itself, so Lista or Zaznaczone can also test a node already in
  // hand.
  if (pPath.isEmpty()) return pNode;
  return pNode->FindMember(pPath);
}

std::vector<TFormNode*> Kolumny(TFormNode* pPara) {
  std::vector<TFormNode*> wynik;
  if (!pPara) return wynik;
  for (int i = 0; i < pPara->ChildCount(); ++i) {
    TFormNode* c = pPara->GetChilds(i);
    if (dynamic_cast<IKogoDane*>(c)) wynik.push_back(c);
  }
  return wynik;
}

TFormNode* Kolumna(TFormNode* pPara, int pK) {
  const std::vector<TFormNode*> k = Kolumny(pPara);
  // Positions count person columns only, so other children do not shift them: with two columns, 2
  // gives k[1], while 0 and 3 give nullptr.
  return pK >= 1 && pK <= static_cast<int>(k.size()) ? k[static_cast<std::size_t>(pK - 1)] : nullptr;
}

TFormNode* KolumnaOsoby(TFormNode* pPara, TKogoDane pKogo) {
  const std::vector<TFormNode*> k = Kolumny(pPara);
  if (k.empty()) return nullptr;
  if (KogoDane(k[0]) == pKogo) return k[0];
  // The second column is returned without comparing its person, so a pKogo matching neither column
  // also gets it.
  return k.size() > 1 ? k[1] : nullptr;
}

TFormulDataList* Lista(TFormNode* pNode, QLatin1StringView pPath) {
  return dynamic_cast<TFormulDataList*>(Wezel(pNode, pPath));
}

std::vector<TFormNode*> Elementy(TFormulDataList* pLista) {
  std::vector<TFormNode*> wynik;
  if (!pLista) return wynik;
  const int n = pLista->GetCountWithoutCalcInvok();
  wynik.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (TFormNode* e = pLista->GetItem(i)) wynik.push_back(e);
  }
  return wynik;
}

TKogoDane KogoDane(TFormNode* pNode) {
  auto* k = dynamic_cast<IKogoDane*>(pNode);
  return k ? k->GetKogoDane() : kdUndef;
}

std::vector<TFormularzKogoData*> Formularze(TZestawFormularzy* pZestaw) {
  std::vector<TFormularzKogoData*> wynik;
  if (!pZestaw) return wynik;
  for (TFormNode* e : Elementy(pZestaw)) {
    if (auto* f = dynamic_cast<TFormularzKogoData*>(e)) wynik.push_back(f);
  }
  return wynik;
}

bool Zaznaczone(TFormNode* pNode, QLatin1StringView pPath) {
  auto* p = dynamic_cast<TPFLogiczne*>(Wezel(pNode, pPath));
  return p && p->GetValue();
}

void Zaznacz(TFormNode* pNode, QLatin1StringView pPath) {
  if (auto* p = dynamic_cast<TPFLogiczne*>(Wezel(pNode, pPath))) p->SetValue(true);
}

void KopiujWartosc(TFormNode* pZrodlo, TFormNode* pCel) {
  auto* z = dynamic_cast<TPoleFormularza*>(pZrodlo);
  auto* c = dynamic_cast<TPoleFormularza*>(pCel);
  if (z && c) c->SetAsVariant(z->GetAsVariant());
}

QVariant SumaWariantow(const QVariant& pA, const QVariant& pB) {
  if (!pA.isValid()) return pB;
  if (!pB.isValid()) return pA;
  // Two check boxes must be caught before the currency conversion: true and false give true, not
  // an amount.
  if (pA.metaType() == QMetaType::fromType<bool>() && pB.metaType() == QMetaType::fromType<bool>()) {
    return pA.toBool() || pB.toBool();
  }
  Currency a;
  Currency b;
  if (!VariantToCurrency(pA, a)) return pB;
  if (!VariantToCurrency(pB, b)) return pA;
  return CurrencyVariant(a + b);
}

bool JestemPIT36(TFormNode* pSkala) { return Zaznaczone(pSkala, QLatin1StringView("PITSkala_CzymJestem.JestemPIT36")); }

}  // namespace Konwersja
