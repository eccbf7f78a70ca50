// The additions to tax of one return merged into another's: a plain amount
// or a list of components, some the user's, some the program's. The user's
// components survive (the target's first), the program's are left to the
// target's calculation, plain amounts are summed.

#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "engine/FieldVariant.h"
#include "engine/TPoleFormularza.h"
#include "engine/TSumator.h"
#include "platform/TextFormat.h"

#include <QStringList>

using namespace Konwersja;

namespace {

bool BezSkladnikow(TPoleFormularza* pPole) { return pPole->Sumator()->Count() == 0; }

bool MaSkladnikiUzytkownika(TPoleFormularza* pPole) { return pPole->Sumator()->NotCalculatedExist(); }

}  // namespace

void TKonwerterZestawu::PolaczDoliczeniaDoPodatku(TPoleFormularza* pZrodlo, TPoleFormularza* pCel) {
  if (!pZrodlo || !pCel) return;
  if (pZrodlo->GetEmpty()) return;
  // Only computed components: the target's calculation adds its own.
  if (!pZrodlo->Sumator()->Value().isEmpty() && !MaSkladnikiUzytkownika(pZrodlo)) return;
  if (MaSkladnikiUzytkownika(pCel) || MaSkladnikiUzytkownika(pZrodlo)) {
    TSkladnikiDoliczen lista;
    DodajSkladnikiDoliczen(lista, pCel);
    DodajSkladnikiDoliczen(lista, pZrodlo);
    pCel->Sumator()->SetValue(SkladnikiJakoTekst(lista));
    return;
  }
  if ((!pCel->GetEmpty() && BezSkladnikow(pCel)) || (!pZrodlo->GetEmpty() && BezSkladnikow(pZrodlo))) {
    pCel->SetAsVariant(SumaWariantow(WartoscBezSkladnikow(pCel), WartoscBezSkladnikow(pZrodlo)));
  }
}

void TKonwerterZestawu::DodajSkladnikiDoliczen(TSkladnikiDoliczen& pLista, TPoleFormularza* pPole) {
  if (!pPole) return;
  if (!pPole->GetEmpty() && BezSkladnikow(pPole)) {
    pLista.emplace_back(VariantToText(pPole->GetAsVariant()), QString(), false, 0);
    return;
  }
  TSumator* s = pPole->Sumator();
  for (int i = 0; i < s->Count(); ++i) {
    const TSumatorItem* e = s->GetItem(i);
    if (e && !e->Calculated()) pLista.emplace_back(e->Value(), e->Description(), false, 0);
  }
}

QString TKonwerterZestawu::SkladnikiJakoTekst(const TSkladnikiDoliczen& pLista) {
  QStringList wpisy;
  for (const TSumatorItem& e : pLista) {
    wpisy << ToCommaText({e.Description(), e.Value(), e.Calculated() ? QStringLiteral("-1") : QStringLiteral("0")});
  }
  return ToCommaText(wpisy);
}

QVariant TKonwerterZestawu::WartoscBezSkladnikow(TPoleFormularza* pPole) {
  if (!pPole || pPole->GetEmpty() || !BezSkladnikow(pPole)) return QVariant();
  return pPole->GetAsVariant();
}
