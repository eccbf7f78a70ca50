/*
 * Applies the monthly medicines rules to live form boxes. One function walks the set's returns and
 * their PIT/O annexes and collects plain expense and deductible pairs; the pass handler reads its
 * own two boxes, hands plain values to the rule functions and carries their answers back as writes
 * or messages. The value pass looks only at this annex, while the check pass needs the whole set.
 */
#include "taxyear/Tq2017_LekiMiesiaca.h"

#include "engine/TFormulKogoData.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using Tq2017::Kwota;
using Tq2017::UstawKwote;

namespace {

// The person's column of a PIT/O's deductions from income: the column of
// pKogo, else the second column.
TFormNode* KolumnaOsoby(TFormNode* pPara, TKogoDane pKogo) {
  if (!pPara) return nullptr;
  std::vector<TFormulKogoData*> kolumny;
  for (int i = 0; i < pPara->ChildCount(); ++i) {
    if (auto* k = dynamic_cast<TFormulKogoData*>(pPara->GetChilds(i))) kolumny.push_back(k);
  }
  for (TFormulKogoData* k : kolumny) {
    if (k->GetKogoDane() == pKogo) return k;
  }
  // With two or more columns and no match the second one stands in; a single column of another
  // person gives nothing, and its month then reads as empty.
  return kolumny.size() >= 2 ? kolumny[1] : nullptr;
}

KwotaPola KwotaPolaMiesiaca(TFormNode* pRehab, int pMiesiac, bool pDoOdliczenia) {
  auto* pole =
      pRehab ? dynamic_cast<TPFKwotowe*>(pRehab->FindMember(Tq2017::NazwaPolaLekow(pMiesiac, pDoOdliczenia))) : nullptr;
  return pole ? Kwota(pole) : KwotaPola();
}

}  // namespace

std::vector<MedicinesMonthBoxes> LekiMiesiacaWZestawie(TZestawFormularzy* pZestaw, TKogoDane pKogo, int pMiesiac) {
  std::vector<MedicinesMonthBoxes> out;
  if (!pZestaw) return out;
  for (int i = 0; i < pZestaw->Count(); ++i) {
    auto* zeznanie = dynamic_cast<TFormularzKogoData*>(pZestaw->GetItem(i));
    if (!zeznanie) continue;
    if (!TZestawFormularzy::IsPITSkala(zeznanie) && zeznanie->ClassName() != Tq2017::Klasa::PIT28) continue;
    TFormulDataList* lista = zeznanie->AnnexList(Tq2017::Klasa::PITO);
    if (!lista) continue;
    for (int j = 0; j < lista->Count(); ++j) {
      TFormNode* pito = lista->GetItem(j);
      TFormNode* kolumna =
          KolumnaOsoby(pito ? pito->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow")) : nullptr, pKogo);
      TFormNode* rehab =
          kolumna ? kolumna->FindMember(QStringLiteral("PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne")) : nullptr;
      // An annex lacking the column or the boxes still adds a pair of empty amounts, so the result
      // has one entry for each PIT/O visited.
      out.push_back({KwotaPolaMiesiaca(rehab, pMiesiac, false), KwotaPolaMiesiaca(rehab, pMiesiac, true)});
    }
  }
  return out;
}

int LiczbaWypelnionychLekowMiesiaca(TZestawFormularzy* pZestaw, TKogoDane pKogo, int pMiesiac) {
  // The single vector argument selects the overload on plain values, so this is no recursion.
  return LiczbaWypelnionychLekowMiesiaca(LekiMiesiacaWZestawie(pZestaw, pKogo, pMiesiac));
}

void ObliczLekiMiesiacaDoOdliczenia(TPFKwotowe* pWydatek, TPFKwotowe* pDoOdliczenia, TFormNode* pNieObliczajAutomatem,
                                    Currency pLimit, TKogoDane pKogo, TZestawFormularzy* pZestaw, bool pCheckAllErrors,
                                    int pMiesiac, TFormNode* pZeznanie) {
  if (!pWydatek || !pDoOdliczenia) return;
  if (pDoOdliczenia->InValuePass()) {
    const MedicinesDeductibleWrite w = ObliczLekiMiesiacaDoOdliczenia(
        Kwota(pWydatek), Zaznaczone(pNieObliczajAutomatem), pDoOdliczenia->LastUpdateBy() == lubCalculations, pLimit);
    // Write is separate from Value because an empty Value is itself a write: UstawKwote then
    // empties the box.
    if (w.Write) UstawKwote(pDoOdliczenia, w.Value);
    if (w.Editable) pDoOdliczenia->SetIsResultField(false);
    // The value pass ends here, so messages come only from the check pass below.
    return;
  }
  if (!pDoOdliczenia->InCheckPass() || !pCheckAllErrors || !pZestaw) return;
  // This annex's own pair goes in separately; the walk over the set does not leave the calling
  // annex out.
  const MedicinesMonthBoxes ten{Kwota(pWydatek), Kwota(pDoOdliczenia)};
  const bool doPIT3637 = TZestawFormularzy::IsPITSkala(pZeznanie);
  for (const MedicinesMessage& m :
       CheckMedicinesMonth(pCheckAllErrors, ten, LekiMiesiacaWZestawie(pZestaw, pKogo, pMiesiac), pLimit, doPIT3637)) {
    // A message for a box other than Deductible lands on the expense box.
    TFormNode* cel = m.Box == MedicinesBox::Deductible ? static_cast<TFormNode*>(pDoOdliczenia) : pWydatek;
    cel->AddErr(m.Message.Weight, TUserMsg{m.Message.Text, QString()});
  }
}
