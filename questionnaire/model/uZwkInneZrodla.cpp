// The other sources topic and the shape it shares with the paid disposal of
// things.
//
// Form pass: domestic items of the taxpayer, then of the spouse, then the
// foreign items of each (uZwkZrodlaSkala.h). A person has one domestic
// item: the row of a person is one block, so a second item would only
// overwrite the first one's answers. A foreign item reuses the first PIT/ZG
// of its person and country whose boxes for its method hold no user data,
// else it appends one; one with no method always gets a new annex.

#include "questionnaire/model/uZwkInneZrodla.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"

namespace zwk {

namespace {

// The country box has the same path whatever the topic, so it stays out of TInneZrodlaPola. Both
// methods share this one box, which is why a single annex can hold a progression item and a
// proportional item of the same country.
const QString kPanstwo = QStringLiteral("Panstwo");

// A null box is skipped, so Wyczysc can pass on whatever Pole finds without testing each path
// first.
void Oproznij(TPoleFormularza* pBox) {
  if (pBox) pBox->SetEmpty(true);
}

}  // namespace

void TInneZrodlaKsztalt::ZapiszKraj(THolder* pReturn, TKogoDane k, const TInneZrodlaKraj& a) const {
  TFormNode* blok = Wiersz(PITSkalaOf(pReturn), F.Wiersz, k);
  if (!blok) return;
  Zapisz(a.Przychod, Pole(blok, F.Przychod));
  Zapisz(a.Koszty, Pole(blok, F.Koszty));
  // Both tests are needed: the item may have no advance node, and a topic without advances has an
  // empty path, which must not reach the lookup.
  if (a.Zaliczka && !F.Zaliczka.isEmpty()) Zapisz(a.Zaliczka, Pole(blok, F.Zaliczka));
}

// The method is read once and steers both the choice of the annex and the boxes written. The
// predicate looks at the boxes of that method alone: once a proportional item's amounts are in the
// annex of a country, a second proportional item of that country goes to another annex, while a
// progression item can still use the A boxes of the first.
void TInneZrodlaKsztalt::ZapiszZagr(THolder* pReturn, TKogoDane k, const TInneZrodlaZagr& a) const {
  if (!pReturn) return;
  const bool progresja = a.Progresja->Value();
  const bool proporcja = a.Proporcja->Value();
  THolder* zg = ZalacznikZG(pReturn, k, Tekst(a.Kraj->AsVariant()), [this, progresja, proporcja](TFormularz* f) {
    if (progresja) return BezDanychUzytkownika(Pole(f, F.APrzychod)) && BezDanychUzytkownika(Pole(f, F.AKoszty));
    return proporcja && BezDanychUzytkownika(Pole(f, F.BPrzychod)) && BezDanychUzytkownika(Pole(f, F.BKoszty)) && BezDanychUzytkownika(Pole(f, F.Podatek));
  });
  if (!zg) return;
  TFormularz* f = zg->Form();
  // Progression wins if both answers are true, in the same order as in the predicate above. If the
  // two orders differed, one group of boxes would be tested and the other overwritten.
  if (progresja) {
    Zapisz(a.Przychod, Pole(f, F.APrzychod));
    Zapisz(a.Koszty, Pole(f, F.AKoszty));
  } else if (proporcja) {
    Zapisz(a.Przychod, Pole(f, F.BPrzychod));
    Zapisz(a.Koszty, Pole(f, F.BKoszty));
    Zapisz(a.Podatek, Pole(f, F.Podatek));
  }
  // This also runs for an item without a method, whose annex then carries the country and no
  // amounts.
  Zapisz(a.Kraj, Pole(f, kPanstwo));
}

bool TInneZrodlaKsztalt::BlokMaDane(THolder* pReturn, int pNr) const {
  TFormNode* blok = WierszNr(PITSkalaOf(pReturn), F.Wiersz, pNr);
  // Advances do not count here, so a block that holds nothing but an advance gives no item in
  // Rebuild. A missing block counts as no data.
  return blok && (!zwk::PustyDlaZeznawika(Pole(blok, F.Przychod)) || !zwk::PustyDlaZeznawika(Pole(blok, F.Koszty)));
}

void TInneZrodlaKsztalt::CzytajKraj(THolder* pReturn, int pNr, const TInneZrodlaKraj& a) const {
  TFormNode* blok = WierszNr(PITSkalaOf(pReturn), F.Wiersz, pNr);
  if (!blok) return;
  Czytaj(a.Przychod, Pole(blok, F.Przychod));
  Czytaj(a.Koszty, Pole(blok, F.Koszty));
  if (a.Zaliczka && !F.Zaliczka.isEmpty()) Czytaj(a.Zaliczka, Pole(blok, F.Zaliczka));
}

bool TInneZrodlaKsztalt::ZalacznikMaDane(TFormularz* pZG, bool pProgresja) const {
  auto dane = [this](TPoleFormularza* b) { return F.TestDanychUzytkownika ? !BezDanychUzytkownika(b) : !zwk::PustyDlaZeznawika(b); };
  if (pProgresja) return dane(Pole(pZG, F.APrzychod)) || dane(Pole(pZG, F.AKoszty));
  // The tax box counts when it is not empty as the questionnaire sees it.
  return dane(Pole(pZG, F.BPrzychod)) || dane(Pole(pZG, F.BKoszty)) || !zwk::PustyDlaZeznawika(Pole(pZG, F.Podatek));
}

void TInneZrodlaKsztalt::CzytajZagr(TFormularz* pZG, bool pProgresja, const TInneZrodlaZagr& a) const {
  if (pProgresja) {
    Czytaj(a.Przychod, Pole(pZG, F.APrzychod));
    Czytaj(a.Koszty, Pole(pZG, F.AKoszty));
    Czytaj(a.Kraj, Pole(pZG, kPanstwo));
    return;
  }
  Czytaj(a.Kraj, Pole(pZG, kPanstwo));
  Czytaj(a.Przychod, Pole(pZG, F.BPrzychod));
  Czytaj(a.Koszty, Pole(pZG, F.BKoszty));
  Czytaj(a.Podatek, Pole(pZG, F.Podatek));
}

void TInneZrodlaKsztalt::Wyczysc(const THZestaw* pHolder, bool pCalyWiersz) const {
  for (THolder* h : ZeznaniaSkala(pHolder)) {
    TPITSkala* pit = PITSkalaOf(h);
    if (pCalyWiersz) {
      if (TFormNode* para = pit->FindMember(F.Wiersz)) para->SetDeepEmpty(true);
    } else {
      // Positions 0 and 1 are the two persons' blocks of the row pair, visited whether or not the
      // spouse has an item.
      for (int nr : {0, 1}) {
        TFormNode* blok = WierszNr(pit, F.Wiersz, nr);
        Oproznij(Pole(blok, F.Przychod));
        Oproznij(Pole(blok, F.Koszty));
      }
    }
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      // The annex and its country box stay, so a later ZapiszZagr can find the same annex by
      // person and country and fill it again.
      for (const QString& p : {F.APrzychod, F.AKoszty, F.BPrzychod, F.BKoszty, F.Podatek}) Oproznij(Pole(zg->Form(), p));
    }
  }
}

QStringList TInneZrodlaKsztalt::SciezkiPITSkala() const {
  QStringList out{F.Przychod, F.Koszty};
  if (!F.Zaliczka.isEmpty()) out << F.Zaliczka;
  return out;
}

QStringList TInneZrodlaKsztalt::SciezkiPITZG() const {
  return {kPanstwo, F.APrzychod, F.AKoszty, F.BPrzychod, F.BKoszty, F.Podatek};
}

}  // namespace zwk

namespace uZwkInneZrodla {

// --- the items ---------------------------------------------------------------------------------------

void TInneZrodla::CreateChilds() {
  TZwkZrodloItem::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QString());
  Koszty = Make<TZezCurrency>(this, QString());
  Zaliczka = Make<TZezCurrency>(this, QString());
}

void TInneZrodla::Update() {
  TZwkZrodloItem::Update();
  Przychod->Update(nullptr, true);
  Koszty->Update(nullptr, true);
  // CreateChilds gives a foreign item this node as well, but its advance is not reread, and
  // OdpowiedziZagr does not pass it to the form passes.
  if (Polska()) Zaliczka->Update(nullptr, true);
}

// --- the collection ----------------------------------------------------------------------------------

namespace {

// The bundle holds the item's own nodes, not copies of their values: CzytajKraj fills the item
// through these pointers, and CzytajZagr does so through the bundle below.
zwk::TInneZrodlaKraj OdpowiedziKraj(TInneZrodla* p) { return {p->Przychod, p->Koszty, p->Zaliczka}; }
zwk::TInneZrodlaZagr OdpowiedziZagr(TInneZrodlaZagranica* p) {
  return {p->Przychod, p->Koszty, p->Kraj, p->Proporcja, p->Progresja, p->Podatek};
}

}  // namespace

const zwk::TInneZrodlaKsztalt& TInneZrodlaCol::Ksztalt() {
  // Built on the first call and shared from then on. The initialisers are positional and must
  // follow the field order of TInneZrodlaPola: row, revenue, costs, advances, A revenue and costs,
  // B revenue and costs, tax, flag. Two swapped paths would still compile and would send amounts
  // to the wrong boxes.
  static const zwk::TInneZrodlaKsztalt k(zwk::TInneZrodlaPola{
      QStringLiteral("DochodyInneZrodla"),
      QStringLiteral("PIT36PIT37_PrzychInneZrodla.PIT36PIT37_ppKrajPrzychInneZrodla"),
      QStringLiteral("PIT36PIT37_KosztyInneZrodla.PIT36PIT37_ppKrajKosztyInneZrodla"),
      QStringLiteral("PIT36PIT37_ZalInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_ADochodInneZrodlaIEmer.PITZG_pp6AInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_ADochodInneZrodlaIEmer.PITZG_pp7AInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp7BInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp8BInneZrodla"),
      QStringLiteral("PIT36.InneZrodla.PITZG_PodatekInneZrodlaIEmer.PITZG_pp3PodatekInneZrodla"),
      false});
  return k;
}

TIntf<IInneZrodla> TInneZrodlaCol::AddPolska(TKogoDane pKogo) {
  if (TInneZrodlaPolska* existing = PolskaOf(pKogo)) return TIntf<IInneZrodla>(existing);
  return TIntf<IInneZrodla>(MakePolska(pKogo));
}

TIntf<IInneZrodlaZagranica> TInneZrodlaCol::AddZagranica(TKogoDane pKogo) {
  return TIntf<IInneZrodlaZagranica>(MakeZagranica(pKogo));
}

void TInneZrodlaCol::Rebuild(TKogoDane k, THolder* pReturn, int pNr) {
  if (Ksztalt().BlokMaDane(pReturn, pNr)) {
    // An existing domestic item is refilled, which keeps to one domestic item per person.
    TInneZrodla* item = PolskaOf(k);
    if (!item) item = MakePolska(k);
    if (item) Ksztalt().CzytajKraj(pReturn, pNr, OdpowiedziKraj(item));
  }
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(k, false, i, rp_Default);
    if (!zg) break;
    // Each method is tested separately, so an annex with amounts in both its A and B boxes becomes
    // two items with the same country, one ticked for progression and one for proportional
    // deduction.
    for (bool progresja : {true, false}) {
      if (!Ksztalt().ZalacznikMaDane(zg->Form(), progresja)) continue;
      TInneZrodlaZagranica* item = MakeZagranica(k);
      if (!item) continue;
      (progresja ? item->Progresja : item->Proporcja)->SetValue(true);
      Ksztalt().CzytajZagr(zg->Form(), progresja, OdpowiedziZagr(item));
    }
  }
}

void TInneZrodlaCol::WritePolska(TInneZrodlaPolska* pItem) {
  THolder* ret = zwk::ZeznanieKrajowe(GetHolder(), GetZeznawik(), pItem->Kogo(), rp_PIT37);
  Ksztalt().ZapiszKraj(ret, pItem->Kogo(), OdpowiedziKraj(pItem));
}

void TInneZrodlaCol::WriteZagranica(TInneZrodlaZagranica* pItem) {
  THolder* ret = zwk::ZeznanieZagraniczne(GetHolder(), GetZeznawik(), pItem->Kogo());
  Ksztalt().ZapiszZagr(ret, pItem->Kogo(), OdpowiedziZagr(pItem));
}

void TInneZrodlaCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  Ksztalt().Wyczysc(GetHolder(), false);
}

}  // namespace uZwkInneZrodla
