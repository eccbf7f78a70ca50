/*
 * Each synchroniser looks for one cost choice to copy from and spreads it over the other PIT-11
 * forms of the same person in the set. TCustomSynchro holds the whole algorithm: DoCalculate calls
 * FindSource and then CopyToOthers, which walk the same places, and CopySelection does the write.
 * A subclass supplies just Places, which says which activity option guards which cost choice. The
 * set of forms is looked up once and kept in FZF.
 */
#include "taxyear/Tq2017_USynchronizacja.h"
#include "engine/NodeKind.h"

#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

namespace {

bool AnyShortLock(TPFEnum* pChoice) {
  if (pChoice->ShortLock()) return true;
  for (int i = 0; i < pChoice->EnumCount(); ++i) {
    if (pChoice->GetItems(i)->ShortLock()) return true;
  }
  return false;
}

bool OptionShortLocked(TPFEnum* pChoice) {
  for (int i = 0; i < pChoice->EnumCount(); ++i) {
    if (pChoice->GetItems(i)->ShortLock()) return true;
  }
  return false;
}

}  // namespace

void TSynchroContainer::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(Art2, TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2, this, QString(), true);
  KOLTAR_MEMBER(Art4, TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4, this, QString(), true);
  KOLTAR_MEMBER(Art6, TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6, this, QString(), true);
  KOLTAR_MEMBER(Art8, TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8, this, QString(), true);
}

void TCustomSynchro::AfterConstruction() {
  TFormNode::AfterConstruction();
  FZF = nullptr;
}

TZestawFormularzy* TCustomSynchro::Zestaw() {
  // A failed lookup is not kept: while FZF is null the next call searches again.
  if (!FZF) FZF = GetContextClass<TZestawFormularzy>();
  return FZF;
}

void TCustomSynchro::CopySelection(TPFEnum* pSource, TPFEnum* pDestination) {
  if (!pSource || !pDestination || pDestination->DeepUserLock()) return;
  // Stops before any write when both sides already agree, so repeated calculations leave the
  // destination alone.
  if (pSource->Empty() == pDestination->Empty() && pSource->GetValue() == pDestination->GetValue()) return;
  // Remembered because the marks are put back on the choice and its options after the values are
  // set.
  const bool result = pDestination->IsResultField();
  bool any = false;
  for (int i = 0; i < pSource->EnumCount(); ++i) {
    if (pSource->GetItems(i)->GetValue()) {
      any = true;
      if (TEnumItem* d = pDestination->GetItems(i)) d->SetValue(true);
    }
  }
  if (!any) {
    for (int i = 0; i < pDestination->EnumCount(); ++i) pDestination->GetItems(i)->SetValue(false);
  }
  pDestination->SetIsResultField(result);
  for (int i = 0; i < pDestination->EnumCount(); ++i) pDestination->GetItems(i)->SetIsResultField(result);
}

TPFEnum* TCustomSynchro::FindSourceInPlaces(TKogoDane pKogoDane) {
  TZestawFormularzy* set = Zestaw();
  if (!set) return nullptr;
  for (int i = 0; i < set->Count(); ++i) {
    auto* form = NodeCast<TFormularzKogoData>(set->GetItem(i));
    auto* pit11 = NodeCast<IPIT11RodzajKosztow>(form);
    if (!form || !pit11 || form->ClassName() != Klasa::PIT11) continue;
    if (pKogoDane != kdUndef && form->KogoDane() != pKogoDane) continue;
    for (const TPlace& p : Places(pit11)) {
      if (!p.Activity || !p.Option || !p.Cost) continue;
      if (pKogoDane == kdUndef) {
        // Read both so that a change of either brings the synchroniser back.
        (void)p.Activity->Empty();
        (void)p.Cost->Empty();
      }
      // A ticked option makes the place count, but not while the activity choice itself holds a
      // ShortLock.
      if (!p.Option->GetValue() || AnyShortLock(p.Activity)) continue;
      // For kdUndef the cost choice must hold a ShortLock; for a named person a lock on one of its
      // options or a filled choice is enough.
      const bool canBeSource =
          pKogoDane == kdUndef ? AnyShortLock(p.Cost) : (OptionShortLocked(p.Cost) || !p.Cost->Empty());
      if (canBeSource) return p.Cost;
    }
  }
  return nullptr;
}

void TCustomSynchro::CopyToOthersInPlaces(TPFEnum* pSource) {
  TZestawFormularzy* set = Zestaw();
  if (!pSource || !set) return;
  const TKogoDane person = pSource->KogoDane();
  for (int i = 0; i < set->Count(); ++i) {
    auto* form = NodeCast<TFormularzKogoData>(set->GetItem(i));
    auto* pit11 = NodeCast<IPIT11RodzajKosztow>(form);
    if (!form || !pit11 || form->ClassName() != Klasa::PIT11 || form->KogoDane() != person) continue;
    for (const TPlace& p : Places(pit11)) {
      if (!p.Option || !p.Cost || p.Cost == pSource) continue;
      if (p.Option->GetValue()) CopySelection(pSource, p.Cost);
    }
  }
}

void TCustomSynchro::DoCalculate() {
  TFormNode::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  // The kdUndef search goes first and ends the run when it finds something; the search per person
  // could otherwise pick an earlier form and copy its old choice over the new one. A null source
  // does nothing, as CopyToOthers returns at once.
  TPFEnum* s = FindSource(kdUndef);
  CopyToOthers(s);
  if (s) return;
  CopyToOthers(FindSource(kdPod));
  CopyToOthers(FindSource(kdMal));
}

std::vector<TCustomSynchro::TPlace> TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2::Places(IPIT11RodzajKosztow* f) {
  TRodzajDzialWykOs* a = f->DzialOs_RodzajDzialWykOs();
  // Without an activity choice the option is null as well, and both walks skip the place.
  return {{a, a ? a->Art13Pkt2 : nullptr, f->DzialOs_RodzajStosKosztDzialOsKraj()}};
}

std::vector<TCustomSynchro::TPlace> TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4::Places(IPIT11RodzajKosztow* f) {
  TRodzajDzialWykOs* a = f->DzialOs_RodzajDzialWykOs();
  return {{a, a ? a->Art13Pkt4 : nullptr, f->DzialOs_RodzajStosKosztDzialOsKraj()}};
}

std::vector<TCustomSynchro::TPlace> TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6::Places(
    IPIT11RodzajKosztow* f) {
  TRodzajDzialWykOs* a = f->DzialOs_RodzajDzialWykOs();
  TRodzajCzynnSpol* c = f->CzynSpol_RodzajCzynnSpol();
  // Two places per form, DzialOs first. If both options are ticked and the DzialOs choice is the
  // source, the CzynSpol choice of the same form is filled from it.
  return {{a, a ? a->Art13Pkt6 : nullptr, f->DzialOs_RodzajStosKosztDzialOsKraj()},
          {c, c ? c->Art13Pkt6 : nullptr, f->CzynSpol_RodzajStosKosztCzynnSpolKraj()}};
}

std::vector<TCustomSynchro::TPlace> TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8::Places(IPIT11RodzajKosztow* f) {
  TRodzajDzialWykOs* a = f->DzialOs_RodzajDzialWykOs();
  return {{a, a ? a->Art13Pkt8 : nullptr, f->DzialOs_RodzajStosKosztDzialOsKraj()}};
}
