/*
 * Keeps the annexes of each tax return in lists by kind and pairs them with the annexes of the
 * calculation engine. The form constructors register the lists; Zalacznik then creates annexes on
 * demand, passing through PrzedNowym, the engine's AddItem, UtworzZalacznik and PoUtworzeniu.
 * Removal runs from RemoveChildForm through Znajdz to UsunZListy, which also takes the engine's
 * annex when the set allows it. A PIT/Z holds a counted link to its PIT/B and a PIT-2K to its
 * PIT/D, and much of the ordering here serves those links. The rest tells a form's kind, switches
 * form variants and fills the receipt printout.
 */
#include "transfer/UDataTransferPITImpl.h"

#include "engine/TEnumItem.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFEnum.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/uspw/uUSPW.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "transfer/TDataTransferSet.h"

#include <algorithm>

namespace {

// A plain function for each interface, so that its address can stand in the table below and IPIT
// can probe a form by dynamic_cast.
template <class I>
bool Oferuje(TDataTransferForm_* f) {
  return dynamic_cast<I*>(f) != nullptr;
}

// One row of the kind table. KrotkaNazwa uses the enumerator's number as the row index, so a new
// kind must take the row that matches its place in TPITy.
struct TRodzajFormy {
  TPITy Rodzaj;
  bool (*Oferuje)(TDataTransferForm_*);
  const char16_t* Nazwa;
};

// The kinds in TPITy order, the interface that tells each and its caption.
const TRodzajFormy kRodzaje[kTPITyCount] = {
    {PIT16A, &Oferuje<IDataTransferPIT16A>, u"PIT-16A"},
    {PIT19A, &Oferuje<IDataTransferPIT19A>, u"PIT-19A"},
    {PIT28, &Oferuje<IDataTransferPIT28>, u"PIT-28"},
    {PIT36, &Oferuje<IDataTransferPITSkala>, u"PIT-36"},
    {PIT36L, &Oferuje<IDataTransferPIT36L>, u"PIT-36L"},
    {PIT37, &Oferuje<IDataTransferPITSkala>, u"PIT-37"},
    {PIT38, &Oferuje<IDataTransferPIT38>, u"PIT-38"},
    {PIT39, &Oferuje<IDataTransferPIT39>, u"PIT-39"},
    {PITCFC, &Oferuje<IDataTransferPITCFC>, u"PIT-CFC"},
    {PIT28A, &Oferuje<IDataTransferPIT28A>, u"PIT-28/A"},
    {PIT28B, &Oferuje<IDataTransferPIT28B>, u"PIT-28/B"},
    {PIT2K, &Oferuje<IDataTransferPIT2K>, u"PIT-2/K"},
    {PITB, &Oferuje<IDataTransferPITB>, u"PIT/B"},
    {PITBR, &Oferuje<IDataTransferPITBR>, u"PIT/BR"},
    {PITD, &Oferuje<IDataTransferPITD>, u"PIT/D"},
    {PITDS, &Oferuje<IDataTransferPITDS>, u"PIT/DS"},
    {PITM, &Oferuje<IDataTransferPITM>, u"PIT/M"},
    {PITO, &Oferuje<IDataTransferPITO>, u"PIT/O"},
    {PITZ, &Oferuje<IDataTransferPITZ>, u"PIT/Z"},
    {PITZG, &Oferuje<IDataTransferPITZG>, u"PIT/ZG"},
    {ORDZU, &Oferuje<IDataTransferORDZU>, u"ORD/ZU"},
    {SPRMT, &Oferuje<IDataTransferSPRMT>, u"SPR/MT"},
    {SSER, &Oferuje<IDataTransferSSER>, u"SSE-R"},
    {SSERA, &Oferuje<IDataTransferSSERA>, u"SSE-R/A"},
    {SSEA, &Oferuje<IDataTransferSSEA>, u"SSE/A"},
    {PIT11, &Oferuje<IDataTransferPIT11>, u"PIT-11"},
    {PITR, &Oferuje<IDataTransferPITR>, u"PIT-R"},
    {PIT40A11A, &Oferuje<IDataTransferPIT40A11A>, u"PIT-40A/11A"},
    {PIT8C, &Oferuje<IDataTransferPIT8C>, u"PIT-8C"},
    {UPOA, &Oferuje<IDataTransferUPOA>, u"UPOA"},
    {USPW, &Oferuje<IDataTransferUSPW>, u"USPW"},
    {PITTP, &Oferuje<IDataTransferPITTP>, u"PIT-TP"},
    {PITOP, &Oferuje<IDataTransferPITOP>, u"PIT-OP"},
};

// Picks which of a list's two entry vectors serves the person. A list shared by both spouses
// answers 0 whoever is asked for; a per-person list answers 1 for kogo_malzonka and 0 otherwise.
int Slot(bool pNaOsobe, TKogoDanePIT pKogo) { return pNaOsobe && pKogo == kogo_malzonka ? 1 : 0; }

// A new data-transfer annex of the kind under pParent.
TDataTransferForm* UtworzZalacznik(TPITy pKind, TDataTransferForm* pParent, TFormularz* pCalc, int pIndex) {
  // Has a case for each kind the constructors below register as a list; a newly registered kind
  // needs one here too, since the default answers nullptr.
  switch (pKind) {
    case PITB:
      return new TDataTransferPITB(pParent, pCalc, pIndex);
    case PITD:
      return new TDataTransferPITD(pParent, pCalc, 0);
    case PIT2K:
      return new TDataTransferPIT2K(pParent, pCalc, 0);
    case PITO:
      return new TDataTransferPITO(pParent, pCalc, pIndex);
    case PITZ:
      return new TDataTransferPITZ(pParent, pCalc, 0);
    case PITZG:
      return new TDataTransferPITZG(pParent, pCalc, pIndex);
    case PITDS:
      return new TDataTransferPITDS(pParent, pCalc, pIndex);
    case PITBR:
      return new TDataTransferPITBR(pParent, pCalc, pIndex);
    case PITM:
      return new TDataTransferPITM(pParent, pCalc, 0);
    case PITTP:
      return new TDataTransferPITTP(pParent, pCalc, 0);
    case SPRMT:
      return new TDataTransferSPRMT(pParent, pCalc, pIndex);
    case ORDZU:
      return new TDataTransferORDZU(pParent, pCalc, 0);
    case USPW:
      return new TDataTransferUSPW(pParent, pCalc, 0);
    case SSER:
      return new TDataTransferSSER(pParent, pCalc, 0);
    case SSERA:
      return new TDataTransferSSERA(pParent, pCalc, pIndex);
    case SSEA:
      return new TDataTransferSSEA(pParent, pCalc, pIndex);
    case PIT28A:
      return new TDataTransferPIT28A(pParent, pCalc, pIndex);
    case PIT28B:
      return new TDataTransferPIT28B(pParent, pCalc, pIndex);
    case PITR:
      return new TDataTransferPITR(pParent, pCalc, pIndex);
    case UPOA:
      // The receipt printout has no counterpart in the engine, so it gets no calculation form
      // whatever pCalc holds.
      return new TDataTransferUPOA(pParent, nullptr, 0);
    default:
      return nullptr;
  }
}

// Finds the item by pointer identity. It answers -1 for a null list or item as well as for an item
// not in the list, so callers may use the list once the answer is 0 or more.
int PozycjaWLiscie(TFormulDataList* pList, const TFormNode* pItem) {
  if (!pList || !pItem) return -1;
  for (int i = 0; i < pList->GetCountWithoutCalcInvok(); ++i) {
    if (pList->GetItem(i) == pItem) return i;
  }
  return -1;
}

// Releases a temporary reference without letting it free the form.
void ZwolnijBezUsuwania(TIntf<IDataTransferForm>& pRef) {
  // The annex lists hold plain pointers, so this temporary reference may be the last counted one,
  // and dropping it normally would free a form still in a list. AutoFree is switched off for the
  // release and then set back to its earlier value, which need not have been true.
  auto* obj = dynamic_cast<DataTransfer::TMainInterfacedObject*>(pRef.get());
  if (!obj) return;
  const bool autoFree = obj->AutoFree();
  obj->SetAutoFree(false);
  pRef.reset();
  obj->SetAutoFree(autoFree);
}

}  // namespace

// Answers nullptr for a null form and for a set of another class, so callers have to test the
// result before using it.
TDataTransferSet* ZestawPIT(const TDataTransferForm* pForm) {
  return pForm ? dynamic_cast<TDataTransferSet*>(pForm->Zestaw()) : nullptr;
}

QString KrotkaNazwa(TPITy pKind) {
  const int i = static_cast<int>(pKind);
  if (i < 0 || i >= kTPITyCount) return QString();
  return QString::fromUtf16(kRodzaje[i].Nazwa);
}

// --- kind and caption -----------------------------------------------------------------------------

bool TDataTransferForm_::IPIT(TPITy& PIT) {
  // The answer is kept after the first successful probe, and later calls return it without looking
  // at the interfaces again until ZapomnijRodzaj drops it.
  if (FIsPIT) {
    PIT = FPIT;
    return true;
  }
  for (const TRodzajFormy& r : kRodzaje) {
    if (!r.Oferuje(this)) continue;
    TPITy kind = r.Rodzaj;
    // PIT-36 and PIT-37 offer the same interface, so the PIT36 row matches first for both and the
    // variant chosen on the form decides. A form with neither variant ticked counts as PIT37.
    if (kind == PIT36) {
      auto* skala = dynamic_cast<IDataTransferPITSkala*>(this);
      kind = skala->GetCzyJestem() == jestem_PIT36 ? PIT36 : PIT37;
    }
    FIsPIT = true;
    FPIT = kind;
    PIT = kind;
    return true;
  }
  return false;
}

QString TDataTransferForm_::GetShortCaption() {
  TPITy kind;
  if (IPIT(kind)) return KrotkaNazwa(kind);
  return TDataTransferFormV2::GetShortCaption();
}

// --- annex lists ------------------------------------------------------------------------------------

TListaZalacznikowDT& TDataTransferPITForm::DodajListe(TPITy pKind, const QString& pMemberPath, bool pWGetPIT) {
  // Registers a list shared by both spouses whose engine list is a member of the calculation form.
  // Callers finish with the returned reference before they add the next list.
  TListaZalacznikowDT lista;
  lista.Rodzaj = pKind;
  lista.WGetPIT = pWGetPIT;
  // The engine's list is looked up by path at each use and not kept, so the answer follows the
  // form bound at that moment. A form that is not bound, or a path leading to no TFormulDataList,
  // gives nullptr, and Zalacznik then creates nothing.
  lista.Obliczeniowa = [this, pMemberPath](TKogoDane) -> TFormulDataList* {
    TFormularz* form = Form();
    return form ? dynamic_cast<TFormulDataList*>(form->FindMember(pMemberPath)) : nullptr;
  };
  FListy.push_back(std::move(lista));
  return FListy.back();
}

// Registers the receipt printout. With BezObliczeniowego set, Zalacznik skips the engine's AddItem
// and UsunZListy skips the engine's removal. With pWGetPIT false GetPIT answers nil for it, while
// Zalacznik and Wpisy still reach it.
TListaZalacznikowDT& TDataTransferPITForm::DodajListeUPOA(bool pWGetPIT) {
  TListaZalacznikowDT lista;
  lista.Rodzaj = UPOA;
  lista.WGetPIT = pWGetPIT;
  lista.BezObliczeniowego = true;
  FListy.push_back(std::move(lista));
  return FListy.back();
}

// Answers nullptr when the form does not take annexes of that kind; callers use this as the test
// for it.
TListaZalacznikowDT* TDataTransferPITForm::Lista(TPITy pKind) {
  for (TListaZalacznikowDT& l : FListy) {
    if (l.Rodzaj == pKind) return &l;
  }
  return nullptr;
}

const TListaZalacznikowDT* TDataTransferPITForm::Lista(TPITy pKind) const {
  return const_cast<TDataTransferPITForm*>(this)->Lista(pKind);
}

// nullptr means the form has no list of the kind, which differs from an existing list that is
// empty. For a shared list the person makes no difference.
const std::vector<TDataTransferForm*>* TDataTransferPITForm::Wpisy(TPITy pKind, TKogoDanePIT pKogo) const {
  const TListaZalacznikowDT* l = Lista(pKind);
  return l ? &l->Wpisy[static_cast<size_t>(Slot(l->NaOsobe, pKogo))] : nullptr;
}

int TDataTransferPITForm::Liczba(TPITy pKind, TKogoDanePIT pKogo) const {
  const std::vector<TDataTransferForm*>* w = Wpisy(pKind, pKogo);
  return w ? static_cast<int>(w->size()) : 0;
}

// Searches both vectors of every list for the pointer. The outputs are written just when it is
// found, so the caller's values stay as they were on false.
bool TDataTransferPITForm::Znajdz(const TDataTransferForm* pChild, TListaZalacznikowDT*& pLista, int& pOsoba,
                                  int& pPozycja) {
  for (TListaZalacznikowDT& l : FListy) {
    for (int o = 0; o < 2; ++o) {
      auto& w = l.Wpisy[static_cast<size_t>(o)];
      auto it = std::find(w.begin(), w.end(), pChild);
      if (it == w.end()) continue;
      pLista = &l;
      pOsoba = o;
      pPozycja = static_cast<int>(it - w.begin());
      return true;
    }
  }
  return false;
}

// Tells whether removing a data-transfer annex may also remove the engine's one. A form outside a
// TDataTransferSet answers false, which leaves the engine's lists alone.
bool TDataTransferPITForm::UsuwajObliczeniowe() const {
  TDataTransferSet* set = ZestawPIT(this);
  return set && set->UsuwajObliczeniowe();
}

// Answers the annex at pIndex and, when pCreateNew is set and the form is bound, first fills the
// list up to that position. With one entry and pIndex 2 the loop runs twice and leaves three
// entries. It answers nullptr when the form has no such list, or when the list is still too short
// afterwards.
TDataTransferForm* TDataTransferPITForm::Zalacznik(TPITy pKind, TKogoDanePIT pKogo, int pIndex, bool pCreateNew,
                                                   TUSPRodzajPowiazan pRodzaj) {
  TListaZalacznikowDT* l = Lista(pKind);
  if (!l) return nullptr;
  auto& wpisy = l->Wpisy[static_cast<size_t>(Slot(l->NaOsobe, pKogo))];
  const TKogoDane kogo = l->NaOsobe ? KogoDaneZPIT(pKogo) : kdPod;
  const bool mozna = pCreateNew && Form();
  bool utworzony = false;
  // The size is cast to int before 1 is subtracted: an empty list gives -1, which is below index
  // 0, so the first annex is made. In unsigned arithmetic the difference would wrap to a huge
  // number and the loop would not start.
  while (mozna && static_cast<int>(wpisy.size()) - 1 < pIndex) {
    // Runs before the engine is asked for an annex, because it may first have to empty the same
    // kind on another return or create the PIT/B or PIT/D that the new annex links to.
    TIntf<IDataTransferForm> powiazany = PrzedNowym(pKind, pKogo);
    TFormNode* calc = nullptr;
    if (!l->BezObliczeniowego) {
      TFormulDataList* lista = l->Obliczeniowa ? l->Obliczeniowa(kogo) : nullptr;
      calc = lista ? lista->AddItem() : nullptr;
      // A refused calculation annex (a PIT/28B for spouses filing jointly,
      // a second ORD-ZU, ...) ends the creation: nothing is stored.
      if (!calc) {
        // A PIT/B or PIT/D made for the refused annex stays in its own list; just the temporary
        // reference goes.
        ZwolnijBezUsuwania(powiazany);
        break;
      }
    }
    TDataTransferForm* nowy = UtworzZalacznik(pKind, this, dynamic_cast<TFormularz*>(calc), pIndex);
    // Entered in the list before the linking and binding steps, so that a lookup made during them
    // already finds the annex.
    wpisy.push_back(nowy);
    PoUtworzeniu(nowy, pKind, powiazany, pRodzaj);
    if (TDataTransferSet* set = ZestawPIT(this)) {
      set->Powiaz(nowy, dynamic_cast<TFormularz*>(calc));
    } else {
      nowy->SetToInitValues(true);
    }
    // By now PoUtworzeniu has taken a counted link where the kind needs one, so the temporary
    // reference can go.
    ZwolnijBezUsuwania(powiazany);
    utworzony = true;
  }
  // Covers a negative index, a read past the end without creation and a creation that the engine
  // refused part of the way.
  if (pIndex < 0 || pIndex >= static_cast<int>(wpisy.size())) return nullptr;
  TDataTransferForm* wynik = wpisy[static_cast<size_t>(pIndex)];
  // With pCreateNew the payment order, new or already there, is switched to the variant asked for,
  // and anything but urpUsp2 gives USPW1. Without it the variant acts as a filter: asking for
  // urpUsp1 when the entry is USPW2 answers nullptr, while urpUspDefault accepts either.
  if (pKind == USPW) {
    auto* uspw = dynamic_cast<TDataTransferUSPW*>(wynik);
    if (!uspw) return nullptr;
    if (pCreateNew) {
      uspw->SetCzyJestem(pRodzaj == urpUsp2 ? jestem_USPW2 : jestem_USPW1);
    } else if (pRodzaj == urpUsp1 && uspw->GetCzyJestem() != jestem_USPW1) {
      return nullptr;
    } else if (pRodzaj == urpUsp2 && uspw->GetCzyJestem() != jestem_USPW2) {
      return nullptr;
    }
  }
  (void)utworzony;
  return wynik;
}

// Turns the form that PrzedNowym answered into a counted link on the new annex. The link keeps the
// PIT/B or PIT/D alive after the temporary reference is gone, which is why removing a PIT/B has to
// undo it.
void TDataTransferPITForm::PoUtworzeniu(TDataTransferForm* pNew, TPITy pKind,
                                        const TIntf<IDataTransferForm>& pPowiazany, TUSPRodzajPowiazan pRodzaj) {
  switch (pKind) {
    case PITZ:
      if (auto* z = dynamic_cast<TDataTransferPITZ*>(pNew)) {
        z->FPITB_DoTegoPITZ = TIntf<IDataTransferPITB>(dynamic_cast<IDataTransferPITB*>(pPowiazany.get()));
      }
      break;
    case PIT2K:
      if (auto* k = dynamic_cast<TDataTransferPIT2K*>(pNew)) {
        k->FPITD_DoTegoPIT2K = TIntf<IDataTransferPITD>(dynamic_cast<IDataTransferPITD*>(pPowiazany.get()));
      }
      break;
    case USPW:
      if (pRodzaj == urpUsp2) {
        if (auto* u = dynamic_cast<TDataTransferUSPW*>(pNew)) u->SetCzyJestem(jestem_USPW2);
      }
      break;
    default:
      break;
  }
}

// Serves shared lists; a per-person list answers nil here, because the call does not say whose
// annex is meant.
TIntf<IDataTransferForm> TDataTransferPITForm::GetPIT(TPITy PIT, int Index, bool CreateNew,
                                                      TUSPRodzajPowiazan RodzajPowiazan) {
  const TListaZalacznikowDT* l = Lista(PIT);
  if (!l || !l->WGetPIT || l->NaOsobe) return nullptr;
  return TIntf<IDataTransferForm>(Zalacznik(PIT, kogo_podatnika, Index, CreateNew, RodzajPowiazan));
}

TIntf<IDataTransferForm> TDataTransferPITForm::GetPIT(TPITy PIT, TKogoDanePIT kogo, int Index, bool CreateNew) {
  // Only the tax-scale return keeps annexes per person.
  if (!dynamic_cast<TDataTransferPITSkala*>(this)) return nullptr;
  // A shared kind falls through to the overload without a person, so the spouse's PIT/O is the
  // same annex as the taxpayer's. That path passes urpUspDefault, so a USPW requested here with
  // CreateNew becomes USPW1.
  const TListaZalacznikowDT* l = Lista(PIT);
  if (l && l->NaOsobe) return TIntf<IDataTransferForm>(Zalacznik(PIT, kogo, Index, CreateNew));
  return GetPIT(PIT, Index, CreateNew, urpUspDefault);
}

// The base class lets go of the child first, then the list entry goes. A child that is in none of
// the lists ends the work after the base call.
void TDataTransferPITForm::RemoveChildForm(TDataTransferForm* AChild) {
  TDataTransferFormV2::RemoveChildForm(AChild);
  TListaZalacznikowDT* l = nullptr;
  int osoba = 0;
  int pozycja = 0;
  if (!Znajdz(AChild, l, osoba, pozycja)) return;
  UsunZListy(*l, osoba, pozycja);
}

// Takes one entry out of its list. The engine's annex goes with it when the set allows that and
// the annex is really in the engine's list; otherwise just the entry goes. Forms override this to
// keep the links between annexes in order.
void TDataTransferPITForm::UsunZListy(TListaZalacznikowDT& pLista, int pOsoba, int pPozycja) {
  auto& wpisy = pLista.Wpisy[static_cast<size_t>(pOsoba)];
  TDataTransferForm* child = wpisy[static_cast<size_t>(pPozycja)];
  if (!pLista.BezObliczeniowego && pLista.Obliczeniowa && child->Form()) {
    TFormulDataList* lista = pLista.Obliczeniowa(pOsoba == 1 ? kdMal : kdPod);
    const int pos = PozycjaWLiscie(lista, child->Form());
    if (pos >= 0 && UsuwajObliczeniowe()) {
      // Detached before the engine's item is removed, so that the child does not keep a pointer to
      // an item that is gone.
      child->DetachFormularz();
      lista->RemoveItem(pos);
    }
  }
  RemoveFromFormArray(wpisy, pPozycja);
}

// Removes every annex of the kind, last one first, so the positions of the others do not shift.
void TDataTransferPITForm::Oproznij(TPITy pKind, TKogoDanePIT pKogo) {
  TListaZalacznikowDT* l = Lista(pKind);
  if (!l) return;
  const int osoba = Slot(l->NaOsobe, pKogo);
  auto& wpisy = l->Wpisy[static_cast<size_t>(osoba)];
  while (!wpisy.empty()) {
    TDataTransferForm* child = wpisy.back();
    // Calls the base version directly: the override would look the child up and remove its entry
    // itself, and the next line would then remove a second one. UsunZListy is still the form's
    // own, so its link handling runs for each entry.
    TDataTransferFormV2::RemoveChildForm(child);
    UsunZListy(*l, osoba, static_cast<int>(wpisy.size()) - 1);
  }
  // Calculation annexes no data-transfer annex stands for go too.
  if (!l->Obliczeniowa || !UsuwajObliczeniowe()) return;
  if (TFormulDataList* lista = l->Obliczeniowa(osoba == 1 ? kdMal : kdPod)) {
    // Stops at the first item the engine refuses to remove, because the count would then no longer
    // fall and the loop would not end.
    while (lista->GetCountWithoutCalcInvok() > 0) {
      if (!lista->RemoveItem(lista->GetCountWithoutCalcInvok() - 1)) break;
    }
  }
}

// --- links --------------------------------------------------------------------------------------------

void PrzepnijPITZ(const std::vector<TDataTransferForm*>& pPITZ, const std::vector<TDataTransferForm*>& pPITB,
                  const TDataTransferForm* pUsuwany) {
  // Used in two steps around the removal of a PIT/B. The first call names the one going and passes
  // an empty list, which clears the links to it; the second passes the remaining PIT/B entries and
  // links each PIT/Z without a link to the first. With entries B1 and B2 and a PIT/Z on B1,
  // removing B1 moves the link to B2. With B1 alone the link stays empty.
  auto* usuwany = dynamic_cast<const TDataTransferPITB*>(pUsuwany);
  for (TDataTransferForm* f : pPITZ) {
    auto* z = dynamic_cast<TDataTransferPITZ*>(f);
    if (!z) continue;
    if (usuwany && z->FPITB_DoTegoPITZ) {
      auto* b = dynamic_cast<TDataTransferPITB*>(z->FPITB_DoTegoPITZ.get());
      if (b && b->IDObj() == const_cast<TDataTransferPITB*>(usuwany)->IDObj()) z->FPITB_DoTegoPITZ.reset();
    }
    if (!z->FPITB_DoTegoPITZ && !pPITB.empty()) {
      z->FPITB_DoTegoPITZ = TIntf<IDataTransferPITB>(dynamic_cast<IDataTransferPITB*>(pPITB.front()));
    }
  }
}

// The link held by a PIT/Z is a counted reference, so a PIT/B its last user has let go of would
// stay alive through it. At a count of 2, the caller's reference and the link may be the last two.
// If this is the first of at least two PIT/B entries and a PIT/Z links to it, the link is dropped
// here, and the final release below can free the form. A sole PIT/B is kept by its link.
int TDataTransferPITB::_Release() {
  if (!IsDestroyed() && AutoFree() && _RefCount() == 2 && !FLockMainRelease) {
    auto* parent = dynamic_cast<TDataTransferPITForm*>(ParentForm());
    // Just the tax-scale return keeps annexes per person. On other forms both persons lead to the
    // same vectors, so one pass is enough.
    const bool perPerson = dynamic_cast<TDataTransferPITSkala*>(parent) != nullptr;
    for (int o = 0; parent && o < (perPerson ? 2 : 1); ++o) {
      const auto k = static_cast<TKogoDanePIT>(o);
      const std::vector<TDataTransferForm*>* b = parent->Wpisy(PITB, k);
      const std::vector<TDataTransferForm*>* z = parent->Wpisy(PITZ, k);
      if (!b || !z || b->size() < 2 || b->front() != this) continue;
      auto it = std::find_if(z->begin(), z->end(), [this](TDataTransferForm* f) {
        auto* pz = dynamic_cast<TDataTransferPITZ*>(f);
        auto* pb = pz ? dynamic_cast<TDataTransferPITB*>(pz->FPITB_DoTegoPITZ.get()) : nullptr;
        return pb && pb->IDObj() == IDObj();
      });
      if (it == z->end()) continue;
      // The link gives up its reference; the release at hand frees the PIT/B
      // and its removal links the PIT/Z to the next PIT/B.
      FLockMainRelease = true;
      // The reset enters _Release again while the count is still 2; FLockMainRelease sends that
      // inner call straight to the base class, and the count falls to 1.
      static_cast<TDataTransferPITZ*>(*it)->FPITB_DoTegoPITZ.reset();
      FLockMainRelease = false;
      break;
    }
  }
  return TDataTransferForm_::_Release();
}

// --- USPW -----------------------------------------------------------------------------------------------

namespace {

// The variant choice of the payment order bound to the form, or nullptr.
TCzymJestemUSPW* WyborUSPW(TFormularz* pForm) {
  auto* uspw = dynamic_cast<TUSPW*>(pForm);
  return uspw ? uspw->CzymJestemUSPW : nullptr;
}

}  // namespace

// Answers jestem_niewim when no payment order is bound or neither option is ticked. Zalacznik then
// finds no match for a request that names a variant without creating.
TDataTransfer_CzyJestem TDataTransferUSPW::GetCzyJestem() {
  TCzymJestemUSPW* wybor = WyborUSPW(Form());
  if (!wybor) return jestem_niewim;
  if (wybor->USP1Item && wybor->USP1Item->GetValue()) return jestem_USPW1;
  if (wybor->USP2Item && wybor->USP2Item->GetValue()) return jestem_USPW2;
  return jestem_niewim;
}

// Any value but jestem_USPW2, including jestem_niewim, ticks the first variant. Without a bound
// payment order nothing happens.
void TDataTransferUSPW::SetCzyJestem(TDataTransfer_CzyJestem Value) {
  TCzymJestemUSPW* wybor = WyborUSPW(Form());
  if (!wybor) return;
  TEnumItem* opcja = Value == jestem_USPW2 ? static_cast<TEnumItem*>(wybor->USP2Item)
                                           : static_cast<TEnumItem*>(wybor->USP1Item);
  if (opcja) opcja->Check();
}

// --- receipt printout --------------------------------------------------------------------------------------

void TDataTransferUPOA::RequestCalculation() {
  TDataTransferForm_::RequestCalculation();
  QString dane;
  if (TDataTransferItem* item = FindItemByAnalyticObj(QStringLiteral("UPOA.UPOData"))) {
    // An item that cannot be read counts as empty, so the parent return is asked instead.
    try {
      dane = item->GetAsString();
    } catch (...) {
      dane.clear();
    }
  }
  if (dane.isEmpty()) {
    if (TDataTransferForm* parent = ParentForm()) dane = parent->GetUPOData();
  }
  // FUPOData is the record the boxes were last filled from; an equal one, two empty ones included,
  // means there is nothing to redo.
  if (dane == FUPOData) return;
  try {
    IUslugiUPO* uslugi = ZestawPIT(this) ? ZestawPIT(this)->UslugiUPO() : nullptr;
    QStringList wynik;
    // Without the receipt service or a record this stays empty and so does wynik; the loop below
    // then writes an empty text to each box, which clears a receipt shown earlier.
    const QString upo = uslugi && !dane.isEmpty() ? uslugi->ExtractCurrentUPO(dane) : QString();
    if (!upo.isEmpty()) {
      QString xml;
      QString tekst;
      // The send entry is a comma text whose values are quoted where they
      // hold commas or quotes (the document and the receipt always do).
      for (const QString& para : FromDelimitedText(upo, QLatin1Char(','), QLatin1Char('"'), true)) {
        // Split at the first equals sign only, since the document itself may contain more: XML=<a
        // b="c"> gives the name XML and the value <a b="c">.
        const qsizetype eq = para.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString name = para.left(eq);
        if (name == QLatin1String("XML")) xml = para.mid(eq + 1);
        if (name == QLatin1String("UPO")) tekst = para.mid(eq + 1);
      }
      uslugi->WypelnijUPO(wynik, xml, tekst, 0, QString(), uslugi->KodyUrzedow());
    }
    bool odmowa = false;
    for (int i = 0; i < ItemCount(); ++i) {
      auto* item = dynamic_cast<TDataTransferItemWithoutPF*>(Item(i));
      if (!item || item->nrPola() == 0) continue;
      QString value;
      // The equals sign belongs to the prefix, so the symbol P1 matches the line P1=x, giving x,
      // but not P10=y. A box without a line gets an empty text.
      const QString prefix = item->Symbol() + QLatin1Char('=');
      for (const QString& line : wynik) {
        if (line.startsWith(prefix)) {
          value = line.mid(prefix.size());
          break;
        }
      }
      if (!item->SetResult(value)) odmowa = true;
    }
    // Kept just when every box took its value. After a refusal the old FUPOData stays, so the next
    // calculation finds a difference and fills all the boxes again.
    if (!odmowa) FUPOData = dane;
  } catch (...) {
    // Dropped: the items and the kept data stay, the next calculation tries again.
  }
}

// --- forms with annexes ----------------------------------------------------------------------------------

TDataTransferPIT36L::TDataTransferPIT36L(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  // The texts are member paths in the calculation form, resolved at each use by DodajListe's
  // lambda. All lists here are shared ones, so GetPIT without a person reaches them.
  DodajListe(PITB, QStringLiteral("PIT36L_PITyB"));
  DodajListe(PITZ, QStringLiteral("PIT36L_PITyZ"));
  DodajListe(PITZG, QStringLiteral("PIT36L_PITyZG"));
  DodajListe(PITDS, QStringLiteral("PIT36L_PITyDS"));
  DodajListe(PITBR, QStringLiteral("PIT36L_PITyBR"));
  DodajListe(SPRMT, QStringLiteral("PIT36L_SPRMTy"));
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
  DodajListe(USPW, QStringLiteral("USPWy"));
  DodajListe(PITTP, QStringLiteral("PIT36L_PITyTP"));
}

// A PIT/Z needs a PIT/B to link to, so the first PIT/B is answered here and created when there is
// none yet. PoUtworzeniu stores it in the new PIT/Z.
TIntf<IDataTransferForm> TDataTransferPIT36L::PrzedNowym(TPITy pKind, TKogoDanePIT) {
  if (pKind != PITZ) return nullptr;
  return TIntf<IDataTransferForm>(Zalacznik(PITB, kogo_podatnika, 0, true));
}

void TDataTransferPIT36L::UsunZListy(TListaZalacznikowDT& pLista, int pOsoba, int pPozycja) {
  if (pLista.Rodzaj != PITB) {
    TDataTransferPITForm::UsunZListy(pLista, pOsoba, pPozycja);
    return;
  }
  TDataTransferForm* b = pLista.Wpisy[0][static_cast<size_t>(pPozycja)];
  // Clearing the links may drop the last counted reference to the PIT/B, which would free it while
  // it is still in the list. This reference holds it until the entry is gone and the PIT/Z annexes
  // are linked again.
  TIntf<IDataTransferForm> trzymaj(b);
  if (const auto* z = Wpisy(PITZ)) PrzepnijPITZ(*z, {}, b);
  TDataTransferPITForm::UsunZListy(pLista, pOsoba, pPozycja);
  if (const auto* z = Wpisy(PITZ)) PrzepnijPITZ(*z, *Wpisy(PITB), nullptr);
}

TDataTransferPIT28::TDataTransferPIT28(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListe(PIT28A, QStringLiteral("PIT28_PITy28A"));
  DodajListe(PIT28B, QStringLiteral("PIT28_PITy28B"));
  DodajListe(PITD, QStringLiteral("PIT28_PITyD"));
  DodajListe(PIT2K, QStringLiteral("PIT28_PITy2K"));
  DodajListe(PITO, QStringLiteral("PIT28_PITyO"));
  DodajListe(SPRMT, QStringLiteral("PIT28_SPRMTy"));
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
  DodajListe(USPW, QStringLiteral("USPWy"));
}

// Before a new PIT/D or PIT-2K is made here, the first other return found to hold that kind is
// emptied of it: the taxpayer's tax-scale return, then the spouse's, then the other person's
// PIT-28. At most one return is emptied in a call.
TIntf<IDataTransferForm> TDataTransferPIT28::PrzedNowym(TPITy pKind, TKogoDanePIT) {
  if (pKind != PITD && pKind != PIT2K) return nullptr;
  TDataTransferSet* set = ZestawPIT(this);
  if (set) {
    auto ma = [pKind](TDataTransferPITForm* f) { return f && f->Liczba(pKind) > 0; };
    auto oproznij = [pKind](TDataTransferPITForm* f) {
      // The PIT-2K annexes go first because they depend on a PIT/D. A new PIT/D clears both kinds,
      // a new PIT-2K just its own.
      f->Oproznij(PIT2K);
      if (pKind == PITD) f->Oproznij(PITD);
    };
    TDataTransferPITForm* skalaPod = set->PITSkalaOsoby(kogo_podatnika);
    TDataTransferPITForm* skalaMal = set->PITSkalaOsoby(kogo_malzonka);
    TDataTransferPITForm* pit28Pod = set->PIT28Osoby(kogo_podatnika);
    TDataTransferPITForm* pit28Mal = set->PIT28Osoby(kogo_malzonka);
    if (ma(skalaPod)) {
      oproznij(skalaPod);
    } else if (ma(skalaMal)) {
      oproznij(skalaMal);
    } else if (KogoForm() == kdtMal && pit28Pod != this && ma(pit28Pod)) {
      oproznij(pit28Pod);
    } else if (KogoForm() == kdtPod && pit28Mal != this && ma(pit28Mal)) {
      oproznij(pit28Mal);
    }
  }
  // The PIT-2K links to the first PIT/D. If there is none, this nested creation runs PrzedNowym
  // again for PITD, which also clears the PIT/D annexes of another return.
  if (pKind == PIT2K) return TIntf<IDataTransferForm>(Zalacznik(PITD, kogo_podatnika, 0, true));
  return nullptr;
}

TDataTransferPIT38::TDataTransferPIT38(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  // A dotted path: the PIT/ZG list belongs to the member InnePrzychody and not to the form itself.
  DodajListe(PITZG, QStringLiteral("InnePrzychody.PITyZG"));
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
  DodajListe(USPW, QStringLiteral("USPWy"));
}

TDataTransferPIT39::TDataTransferPIT39(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListe(PITZG, QStringLiteral("PIT39_PITyZG"));
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
  DodajListe(USPW, QStringLiteral("USPWy"));
}

TDataTransferPIT16A::TDataTransferPIT16A(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  // No USPW list is registered for this return, so GetPIT answers nil for a payment order.
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
}

TDataTransferPIT19A::TDataTransferPIT19A(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
}

TDataTransferPITCFC::TDataTransferPITCFC(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListe(ORDZU, QStringLiteral("ORDZUy"));
  DodajListeUPOA();
  DodajListe(USPW, QStringLiteral("USPWy"));
}

TDataTransferZAP3::TDataTransferZAP3(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  // The receipt printout is the one annex here, so no list of the engine is involved.
  DodajListeUPOA();
}

TDataTransferZAP3Old::TDataTransferZAP3Old(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListeUPOA();
}

TDataTransferSSER::TDataTransferSSER(TDataTransferForm* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  // An annex that has annexes of its own. TDataTransferPITSkala::RemoveChildForm empties these two
  // lists before it removes the SSE-R.
  DodajListe(SSERA, QStringLiteral("SSERAy"));
  DodajListe(SSEA, QStringLiteral("SSEAy"));
}

TDataTransferPIT11::TDataTransferPIT11(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListe(PITR, QStringLiteral("PityR"));
  // Passing false hides the receipt printout from GetPIT, which then answers nil for it.
  DodajListeUPOA(false);
}

TDataTransferPITOP::TDataTransferPITOP(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  DodajListeUPOA();
}

// --- PIT-36 / PIT-37 -------------------------------------------------------------------------------------

namespace {

// A per-person list of the return: the holder's list of the person.
template <class THolder, class TList>
std::function<TFormulDataList*(TKogoDane)> ListaOsoby(TDataTransferPITSkala* pForm, THolder* TPITSkala::*pHolder,
                                                      TList* (THolder::*pOsoby)(TKogoDane) const) {
  // The return and its holder are read at each call and not when the list is registered, as the
  // bound form may differ by then. A missing return or holder gives nullptr, which Zalacznik takes
  // as a refusal.
  return [pForm, pHolder, pOsoby](TKogoDane k) -> TFormulDataList* {
    TPITSkala* pit = pForm->PITSkala();
    THolder* holder = pit ? pit->*pHolder : nullptr;
    return holder ? (holder->*pOsoby)(k) : nullptr;
  };
}

// The counterpart for a list shared by both spouses: the person is accepted to fit the common
// signature and ignored.
template <class TList>
std::function<TFormulDataList*(TKogoDane)> ListaFormy(TDataTransferPITSkala* pForm, TList* TPITSkala::*pList) {
  return [pForm, pList](TKogoDane) -> TFormulDataList* {
    TPITSkala* pit = pForm->PITSkala();
    return pit ? pit->*pList : nullptr;
  };
}

}  // namespace

TDataTransferPITSkala::TDataTransferPITSkala(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : TDataTransferPITForm(AParent, AFormularz, AIndex) {
  // Registers a per-person list: NaOsobe makes Slot tell the spouses apart and passes the person
  // on to the engine lookup. The empty member path has no effect, because the lookup built from it
  // is replaced at once.
  auto osobna = [this](TPITy kind, std::function<TFormulDataList*(TKogoDane)> f) {
    TListaZalacznikowDT& l = DodajListe(kind, QString());
    l.NaOsobe = true;
    l.Obliczeniowa = std::move(f);
  };
  auto wspolna = [this](TPITy kind, std::function<TFormulDataList*(TKogoDane)> f) {
    DodajListe(kind, QString()).Obliczeniowa = std::move(f);
  };
  // Which helper is used decides whose annexes these are. The spouse's PIT/B has its own vector
  // and engine list, while a PIT/D asked for the spouse comes from the one shared list.
  osobna(PITB, ListaOsoby(this, &TPITSkala::PITyB, &TPIT36_PITyBMalzonkow::PITyBOsoby));
  wspolna(PITD, ListaFormy(this, &TPITSkala::PITyD));
  wspolna(PIT2K, ListaFormy(this, &TPITSkala::PITy2K));
  wspolna(PITO, ListaFormy(this, &TPITSkala::PITyO));
  osobna(PITZ, ListaOsoby(this, &TPITSkala::PITyZ, &TPIT36_PITyZMalzonkow::PITyZOsoby));
  osobna(PITZG, ListaOsoby(this, &TPITSkala::PITyZG, &TPIT36_PITyZGMalzonkow::PITyZGOsoby));
  osobna(PITDS, ListaOsoby(this, &TPITSkala::PITyDS, &TPIT36_PITyDSMalzonkow::PITyDSOsoby));
  osobna(PITBR, ListaOsoby(this, &TPITSkala::PITyBR, &TPIT36_PITyBRMalzonkow::PITyBROsoby));
  osobna(PITM, ListaOsoby(this, &TPITSkala::PITyM, &TPIT36_PITyMMalzonkow::PITyMOsoby));
  osobna(SPRMT, ListaOsoby(this, &TPITSkala::SPRMTy, &TPIT36_SPRMTyMalzonkow::SPRMTyOsoby));
  osobna(SSER, ListaOsoby(this, &TPITSkala::SSERy, &TSSERyMalzonkow::SSERyOsoby));
  wspolna(ORDZU, ListaFormy(this, &TPITSkala::ORDZUy));
  DodajListeUPOA();
  wspolna(USPW, ListaFormy(this, &TPITSkala::USPWy));
  osobna(PITTP, ListaOsoby(this, &TPITSkala::PITyTP, &TPIT36_PITyTPMalzonkow::PITyTPOsoby));
}

TPITSkala* TDataTransferPITSkala::PITSkala() const { return dynamic_cast<TPITSkala*>(Form()); }

// PIT-36 is tested first. An unbound form or one with no variant ticked answers jestem_niewiem,
// which IPIT then reads as PIT37.
TDataTransfer_CzymJestem TDataTransferPITSkala::GetCzyJestem() {
  TPITSkala* pit = PITSkala();
  TPITSkala_CzymJestem* choice = pit ? pit->PITSkala_CzymJestem : nullptr;
  if (!choice) return jestem_niewiem;
  if (choice->JestemPIT36 && choice->JestemPIT36->GetValue()) return jestem_PIT36;
  if (choice->JestemPIT37 && choice->JestemPIT37->GetValue()) return jestem_PIT37;
  return jestem_niewiem;
}

// Any value but jestem_PIT37 ticks PIT-36, jestem_niewiem included.
void TDataTransferPITSkala::SetCzyJestem(TDataTransfer_CzymJestem Value) {
  TPITSkala* pit = PITSkala();
  TPITSkala_CzymJestem* choice = pit ? pit->PITSkala_CzymJestem : nullptr;
  if (choice) {
    TEnumItem* opcja = Value == jestem_PIT37 ? static_cast<TEnumItem*>(choice->JestemPIT37)
                                             : static_cast<TEnumItem*>(choice->JestemPIT36);
    if (opcja) opcja->Check();
  }
  // The kind IPIT answers (and so " w PIT-36" in messages) follows.
  ZapomnijRodzaj();
}

// A new PIT/Z gets the first PIT/B of the same person, created when missing. For a PIT/D or
// PIT-2K, other returns of the set are cleared of that kind first, both PIT-28 and the other
// person's tax-scale return.
TIntf<IDataTransferForm> TDataTransferPITSkala::PrzedNowym(TPITy pKind, TKogoDanePIT pKogo) {
  if (pKind == PITZ) return TIntf<IDataTransferForm>(Zalacznik(PITB, pKogo, 0, true));
  if (pKind != PITD && pKind != PIT2K) return nullptr;
  TDataTransferSet* set = ZestawPIT(this);
  if (set) {
    auto ma = [](TDataTransferPITForm* f, TPITy k) { return f && f->Liczba(k) > 0; };
    TDataTransferPITForm* pit28Pod = set->PIT28Osoby(kogo_podatnika);
    TDataTransferPITForm* pit28Mal = set->PIT28Osoby(kogo_malzonka);
    TDataTransferPITForm* inny = set->PITSkalaOsoby(KogoForm() == kdtPod ? kogo_malzonka : kogo_podatnika);
    // The set may answer this very form for the other person too; without this check the return
    // would empty its own annexes.
    if (inny == this) inny = nullptr;
    // A PIT-2K leaves the PIT-28 whichever of the two kinds is being made, ahead of the PIT/D it
    // depends on. The spouse's PIT-28 is looked at just when the taxpayer's holds none.
    if (ma(pit28Pod, PIT2K)) {
      pit28Pod->Oproznij(PIT2K);
    } else if (ma(pit28Mal, PIT2K)) {
      pit28Mal->Oproznij(PIT2K);
    }
    if (pKind == PITD) {
      if (ma(pit28Pod, PITD)) {
        pit28Pod->Oproznij(PITD);
      } else if (ma(pit28Mal, PITD)) {
        pit28Mal->Oproznij(PITD);
      }
      if (ma(inny, PITD)) {
        // Emptied before the PIT/D for the same reason: the engine refuses to remove the last
        // PIT/D while a PIT-2K exists.
        inny->Oproznij(PIT2K);
        inny->Oproznij(PITD);
      }
    } else if (ma(inny, PIT2K)) {
      inny->Oproznij(PIT2K);
    }
  }
  if (pKind == PIT2K) return TIntf<IDataTransferForm>(Zalacznik(PITD, kogo_podatnika, 0, true));
  return nullptr;
}

void TDataTransferPITSkala::RemoveChildForm(TDataTransferForm* AChild) {
  // An SSE-R takes its own annexes first, while it still reaches the set.
  TListaZalacznikowDT* l = nullptr;
  int osoba = 0;
  int pozycja = 0;
  auto* sser = dynamic_cast<TDataTransferSSER*>(AChild);
  if (sser && UsuwajObliczeniowe() && Znajdz(AChild, l, osoba, pozycja) && l->Rodzaj == SSER) {
    TPITSkala* pit = PITSkala();
    TFormulDataList* lista = pit && pit->SSERy ? pit->SSERy->SSERyOsoby(osoba == 1 ? kdMal : kdPod) : nullptr;
    // The nested annexes are taken out just when the engine's list still holds this SSE-R.
    if (PozycjaWLiscie(lista, AChild->Form()) >= 0) {
      for (TPITy rodzaj : {SSERA, SSEA}) {
        // Each pass reads the vector again and removes its last entry, so it shrinks until the
        // inner test ends the loop. The null test covers an SSE-R without such a list.
        while (const auto* w = sser->Wpisy(rodzaj)) {
          if (w->empty()) break;
          sser->RemoveChildForm(w->back());
        }
      }
    }
  }
  TDataTransferPITForm::RemoveChildForm(AChild);
}

void TDataTransferPITSkala::UsunZListy(TListaZalacznikowDT& pLista, int pOsoba, int pPozycja) {
  auto& wpisy = pLista.Wpisy[static_cast<size_t>(pOsoba)];
  TDataTransferForm* child = wpisy[static_cast<size_t>(pPozycja)];
  // Keeps the child alive to the end of the method, although the links to it are cleared and its
  // entry is removed on the way.
  TIntf<IDataTransferForm> trzymaj(child);
  const auto kogo = static_cast<TKogoDanePIT>(pOsoba);
  switch (pLista.Rodzaj) {
    case PITB: {
      // The PIT/Z annexes of the person move to the next PIT/B.
      const std::vector<TDataTransferForm*>* z = Wpisy(PITZ, kogo);
      // Clears the links to the PIT/B that is going, for this person's PIT/Z annexes alone; the
      // call after the removal gives them the first remaining PIT/B.
      if (z) PrzepnijPITZ(*z, {}, child);
      TDataTransferPITForm::UsunZListy(pLista, pOsoba, pPozycja);
      if (z) PrzepnijPITZ(*z, *Wpisy(PITB, kogo), nullptr);
      return;
    }
    case PITD: {
      // With two PIT/D and two PIT-2K entries the test 2 <= 2 holds and the last PIT-2K goes too;
      // with two PIT/D and one PIT-2K it fails and the PIT-2K stays.
      TPITSkala* pit = PITSkala();
      // A PIT-2K cannot stay without a PIT/D (the calculation list refuses
      // to remove the last PIT/D while one exists): with no more PIT/D
      // entries (the one going still counted) than PIT-2K entries, the
      // last PIT-2K goes first.
      if (pit && pit->PITyD && PozycjaWLiscie(pit->PITyD, child->Form()) >= 0 && Liczba(PIT2K) > 0 &&
          Liczba(PITD) <= Liczba(PIT2K)) {
        TListaZalacznikowDT* k2 = Lista(PIT2K);
        TDataTransferForm* ostatni = k2->Wpisy[0].back();
        // The same pair of calls as in Oproznij: the base class lets the child go, then its entry
        // is removed by position. The inner UsunZListy gets a PIT-2K list, which takes the default
        // branch, so this goes one level deep.
        TDataTransferFormV2::RemoveChildForm(ostatni);
        UsunZListy(*k2, 0, static_cast<int>(k2->Wpisy[0].size()) - 1);
      }
      break;
    }
    default:
      break;
  }
  TDataTransferPITForm::UsunZListy(pLista, pOsoba, pPozycja);
}
