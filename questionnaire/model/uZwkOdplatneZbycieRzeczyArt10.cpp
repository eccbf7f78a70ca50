// The paid disposal of things topic.
//
// A domestic item's return is found or made as PIT-36, whatever the votes
// say (the row is printed on PIT-36 only); the rest is the other sources
// topic's shape on the paid-disposal boxes.

#include "questionnaire/model/uZwkOdplatneZbycieRzeczyArt10.h"

#include "engine/TFormularz.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"

namespace {

// The values are positional and must follow the member order of the struct. The domestic item has
// no third answer, hence the nullptr.
zwk::TInneZrodlaKraj OdpowiedziKraj(TOdplatneZbycieRzeczyArt10* p) { return {p->Przychod, p->Koszty, nullptr}; }
zwk::TInneZrodlaZagr OdpowiedziZagr(TOdplatneZbycieRzeczyArt10Zagranica* p) {
  return {p->Przychod, p->Koszty, p->Kraj, p->Proporcja, p->Progresja, p->Podatek};
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TOdplatneZbycieRzeczyArt10::CreateChilds() {
  TZwkZrodloItem::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QString());
  Koszty = Make<TZezCurrency>(this, QString());
}

void TOdplatneZbycieRzeczyArt10::Update() {
  TZwkZrodloItem::Update();
  // The base is updated first, then income before costs.
  Przychod->Update(nullptr, true);
  Koszty->Update(nullptr, true);
}

void TOdplatneZbycieRzeczyArt10::CheckErrors() {
  TZwkZrodloItem::CheckErrors();
  zwk::SprawdzMalzonkaZmarlego(this, Kogo());
}

// --- the collection ----------------------------------------------------------------------------------

const zwk::TInneZrodlaKsztalt& TOdplatneZbycieRzeczyArt10Col::Ksztalt() {
  // Built once on first use and shared by every collection. The entries are positional, so
  // inserting or swapping one would silently redirect boxes.
  static const zwk::TInneZrodlaKsztalt k(zwk::TInneZrodlaPola{
      QStringLiteral("DochodyOdplatZbycInnychRzeczy"),
      QStringLiteral("PIT36_PrzychOdplatZbycInnychRzeczy.PIT36_ppKrajPrzychOdplatZbycInnychRzeczy"),
      QStringLiteral("PIT36_KosztyOdplatZbycInnychRzeczy.PIT36_ppKrajKosztyOdplatZbycInnychRzeczy"),
      QString(),
      QStringLiteral("PIT36.InneZrodla.PITZG_ADochodInneZrodlaIEmer.PITZG_pp4AInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_ADochodInneZrodlaIEmer.PITZG_pp5AInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp5BInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp6BInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_PodatekInneZrodlaIEmer.PITZG_pp2PodatekOdplatneZbycie"),
      true});
  return k;
}

TIntf<IOdplatneZbycieRzeczyArt10> TOdplatneZbycieRzeczyArt10Col::AddPolska(TKogoDane pKogo) {
  // Repeated calls for one person return the same domestic item.
  if (TOdplatneZbycieRzeczyArt10Polska* existing = PolskaOf(pKogo)) return TIntf<IOdplatneZbycieRzeczyArt10>(existing);
  return TIntf<IOdplatneZbycieRzeczyArt10>(MakePolska(pKogo));
}

TIntf<IOdplatneZbycieRzeczyArt10Zagranica> TOdplatneZbycieRzeczyArt10Col::AddZagranica(TKogoDane pKogo) {
  // No search for an existing item here: each call asks for a new one, so a person may have
  // several foreign items.
  return TIntf<IOdplatneZbycieRzeczyArt10Zagranica>(MakeZagranica(pKogo));
}

TPITSkalaRodzajPowiazan TOdplatneZbycieRzeczyArt10Col::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  // An item of this person overrides the kind passed in; without one the earlier vote stands.
  return HasItem(pKD) ? rp_PIT36 : pValue;
}

void TOdplatneZbycieRzeczyArt10Col::Rebuild(TKogoDane k, THolder* pReturn, int pNr) {
  if (Ksztalt().BlokMaDane(pReturn, pNr)) {
    // Reuses the person's item if there is one, so the block does not produce a second domestic
    // item.
    TOdplatneZbycieRzeczyArt10* item = PolskaOf(k);
    if (!item) item = MakePolska(k);
    if (item) Ksztalt().CzytajKraj(pReturn, pNr, OdpowiedziKraj(item));
  }
  // Walks the person's attachments by index and stops at the first one missing, so they are
  // expected to be numbered without gaps.
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(k, false, i, rp_Default);
    if (!zg) break;
    // One attachment can yield two items, one per method. With both parts filled on attachment 0
    // and only the proportional part on attachment 1, three items result.
    for (bool progresja : {true, false}) {
      if (!Ksztalt().ZalacznikMaDane(zg->Form(), progresja)) continue;
      TOdplatneZbycieRzeczyArt10Zagranica* item = MakeZagranica(k);
      if (!item) continue;
      (progresja ? item->Progresja : item->Proporcja)->SetValue(true);
      Ksztalt().CzytajZagr(zg->Form(), progresja, OdpowiedziZagr(item));
    }
  }
}

void TOdplatneZbycieRzeczyArt10Col::WritePolska(TOdplatneZbycieRzeczyArt10Polska* pItem) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const TKogoDane k = pItem->Kogo();
  // The spouse owns the return only when settling separately. In joint settlement a kdMal item
  // goes to the kdPod return, and k, passed separately below, still tells whose amounts they are.
  const TKogoDane wlasciciel = holder->RodzajRozliczenia() == rroMalzonkowOsobno && k == kdMal ? kdMal : kdPod;
  Ksztalt().ZapiszKraj(holder->FHolder<THPITSkala>(wlasciciel, true, 0, rp_PIT36), k, OdpowiedziKraj(pItem));
}

void TOdplatneZbycieRzeczyArt10Col::WriteZagranica(TOdplatneZbycieRzeczyArt10Zagranica* pItem) {
  // The return is chosen by the shared helper and not forced to PIT-36 here, unlike in
  // WritePolska.
  THolder* ret = zwk::ZeznanieZagraniczne(GetHolder(), GetZeznawik(), pItem->Kogo());
  Ksztalt().ZapiszZagr(ret, pItem->Kogo(), OdpowiedziZagr(pItem));
}

void TOdplatneZbycieRzeczyArt10Col::ClearForms() {
  TZwkKogoCollection::ClearForms();
  // Uses the same shape as writing and reading, after the base clearing.
  Ksztalt().Wyczysc(GetHolder(), true);
}
