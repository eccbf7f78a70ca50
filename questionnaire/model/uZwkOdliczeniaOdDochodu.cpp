/*
 * Carries each person's deductions from income between the questionnaire's items and the tax
 * forms, in both directions. UpdateForms asks Cel for the destination and hands it to the topic's
 * Zapisz; during a reconstruction Update walks the returns' PIT/O annexes and rebuilds items
 * through MaDane and Czytaj; ClearForms empties the same boxes through Wyczysc and WyczyscPITO.
 * The base collection holds these walks, while a topic supplies its box paths, its return kinds
 * and its vote on the filing mode. That filing mode, kept by the holder set, decides which return
 * and column the spouse's scale amounts use, so Cel and Update must read it alike.
 */
#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pito/TPITO_Pola.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkStateCheck.h"
#include "questionnaire/model/uZwkSystem.h"

namespace {

const QString kZwrot = QStringLiteral("PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen");
// Parent of the two period boxes below; testing or clearing it covers both at once.
const QString kOkres = QStringLiteral("PITO_OkresKorzystZUlgiInternet");
const QString kOkres1 = QStringLiteral("PITO_OkresKorzystZUlgiInternet.OkresKorzystZUlgiInternetZaRokUbiegly");
const QString kOkres2 = QStringLiteral("PITO_OkresKorzystZUlgiInternet.OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly");
const QString kInternet = QStringLiteral("PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa");
const QString kTechnologie = QStringLiteral("PITO_Technologie.PITO_pp1Technologie");
const QString kIKZE = QStringLiteral("PITO_WplatyNaIKZE.PITO_ppWplatyNaIKZE");
// Looked up on the PIT-36L form itself, not below a PIT/O column.
const QString kIKZE36L = QStringLiteral("PIT36L_WplatyNaKontoIKZE.PIT36L_ppWplatyNaKontoIKZE");
const QString kInne = QStringLiteral("PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu");
// Sits on the PIT/O itself, so the two columns share one description.
const QString kInneOpis = QStringLiteral("PITO_InneUlgiOdDochodu_opis");

// The collections have a member of the same name that hides this one, so their code must write
// ::Dany to reach it.
bool Dany(TZezField* f) { return f && !f->DeepEmpty(); }
// A box that is filled but holds false counts as not ticked.
bool Zaznaczony(TPoleFormularza* p) { return p && !p->Empty() && p->GetAsVariant().toBool(); }
// Accepts nullptr, so the result of Wezel can be passed in untested.
void WyczyscGleboko(TFormNode* n) {
  if (n) n->SetDeepEmpty(true);
}
TFormNode* Wezel(TFormNode* pKolumna, const QString& pPath) { return pKolumna ? pKolumna->FindMember(pPath) : nullptr; }

// The column of person k of a PIT/O (by the person, not by position).
TFormNode* KolumnaOsoby(TFormularz* pPITO, TKogoDane k) {
  auto* para = pPITO ? dynamic_cast<UPITO::TOdliczeniaOdDochoduMalzonkow*>(
                           pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow")))
                     : nullptr;
  return para ? para->OdliczeniaOdDochoduOsoby(k) : nullptr;
}

}  // namespace

namespace zwk {

TFormNode* KolumnaOdliczenOdDochodu(TFormularz* pPITO, int c) {
  auto* para = pPITO ? dynamic_cast<UPITO::TOdliczeniaOdDochoduMalzonkow*>(
                           pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow")))
                     : nullptr;
  // Another column number gives nullptr here and never reaches GetOdliczeniaOdDochodu.
  return para && (c == 1 || c == 2) ? para->GetOdliczeniaOdDochodu(c) : nullptr;
}

}  // namespace zwk

// --- the shared shape --------------------------------------------------------------------------------

void TOdliczenieOsoby::Update() {
  TSubNode::Update();
  for (TZezField* f : FOdpowiedzi) f->Update(nullptr, true);
}

void TOdliczenieOsoby::SprawdzZmarlego(TZezField* pField, bool pKwota) {
  if (FKogo != kdMal || !pField || pField->Empty() || !zwk::MalzonekZmarl(GetHolder())) return;
  // pKwota chooses between the message about an amount and the one about other data, such as a
  // description.
  pField->UserMessageCls()->Add(pKwota ? zwk::KomunikatKwotaMalzonkaZmarlego() : zwk::KomunikatDaneMalzonkaZmarlego(),
                                err_Mid);
}

// An item that is not a TOdliczenieOsoby belongs to nobody and yields kdUndef.
TKogoDane TOdliczeniaOsobCol::KogoOfItem(TZezNode* pItem) const {
  auto* o = dynamic_cast<TOdliczenieOsoby*>(pItem);
  return o ? o->Kogo() : kdUndef;
}

// Keeps the rule of one item per person: the duplicate test comes first, and the person is set
// inside the factory, so the item already carries its person when AddItemVetoable receives it.
TZezNode* TOdliczeniaOsobCol::AddKogo(TKogoDane pKogo) {
  if (GetItemByKogo(pKogo)) return nullptr;
  return AddItemVetoable([this, pKogo]() -> TZezNode* {
    TOdliczenieOsoby* item = NowyElement();
    if (item) item->SetKogo(pKogo);
    return item;
  });
}

TEnumRodzajRozliczenia TOdliczeniaOsobCol::Rodzaj() const {
  THZestaw* holder = GetHolder();
  return holder ? holder->RodzajRozliczenia() : rroUndefined;
}

// Both outputs are cleared first, so a failed lookup leaves no stale pointer. For coLiniowka
// success means a form with a null column; for the other kinds it means a column was found.
bool TOdliczeniaOsobCol::Cel(TKogoDane k, TCelOdliczenia pCel, bool pUtworz, TFormularz** pPITO,
                             TFormNode** pKolumna) {
  *pPITO = nullptr;
  *pKolumna = nullptr;
  THZestaw* holder = GetHolder();
  auto* root = ZeznawikOf(this);
  if (!holder || !root) return false;
  THolder* zeznanie = nullptr;
  TKogoDane t = k;
  int kolumna = 1;
  switch (pCel) {
    case coLiniowka: {
      THolder* h = holder->FHolder<THPIT36L>(k, pUtworz, 0, rp_Default);
      *pPITO = h ? h->Form() : nullptr;
      return *pPITO != nullptr;
    }
    case coRyczalt:
      zeznanie = holder->FHolder<THPIT28>(k, pUtworz, 0, rp_Default);
      break;
    case coSkala: {
      const TEnumRodzajRozliczenia r = Rodzaj();
      // The spouse's scale amounts depend on the filing mode. With rroMalzonkowOsobno they go to
      // the spouse's own return, column 1; with rroMalzonkowRazem to the taxpayer's return, column
      // 2; in another mode to the taxpayer's column 1, the very box the taxpayer's answer uses.
      t = k == kdPod ? kdPod : (r == rroMalzonkowOsobno ? kdMal : kdPod);
      // When a return may be created, its kind is voted by the root, starting from PIT-37; a mere
      // lookup passes rp_Default.
      zeznanie = holder->FHolder<THPITSkala>(t, pUtworz, 0, pUtworz ? root->RequiredSkalaType(t, rp_PIT37) : rp_Default);
      kolumna = k == kdMal && r == rroMalzonkowRazem ? 2 : 1;
      break;
    }
  }
  // The annex is sought for t, the return's owner, not for k: in joint filing the spouse's column
  // lies in the annex held for kdPod.
  THolder* pito = zeznanie ? zeznanie->FHolder<THPITO>(t, pUtworz, 0, rp_Default) : nullptr;
  *pPITO = pito ? pito->Form() : nullptr;
  *pKolumna = Kolumna(*pPITO, kolumna);
  return *pKolumna != nullptr;
}

void TOdliczeniaOsobCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  // The taxpayer's item before the spouse's: a box the two share takes
  // the spouse's answer.
  for (TKogoDane k : {kdPod, kdMal}) {
    auto* item = ItemOf(k);
    if (!item) continue;
    for (TCelOdliczenia cel : Cele()) {
      // Tested before Cel, because Cel may create the return and its annex; a kind without an
      // answer must not leave an empty form behind.
      if (!Dany(item, cel)) continue;
      TFormularz* pito = nullptr;
      TFormNode* kolumna = nullptr;
      // When Tworz refuses, Cel still looks for an existing form, and the amount is written there.
      // For coLiniowka the topic receives the PIT-36L as pito and no column.
      if (Cel(k, cel, Tworz(item, cel), &pito, &kolumna) || (cel == coLiniowka && pito)) {
        Zapisz(item, cel, pito, kolumna);
      }
    }
  }
}

// Works in two modes. Normally each item refreshes itself; while the root is reconstructing, the
// items are instead found or made from what the annexes hold.
void TOdliczeniaOsobCol::Update() {
  TZwkKogoCollection::Update();
  TRootNode* root = GetZeznawik();
  THZestaw* holder = GetHolder();
  if (!root || !root->Reconstruction()) {
    for (int i = 0; i < ItemCount(); ++i) GetItemObject(i)->Update();
    return;
  }
  if (!holder) return;
  // Reuses the person's item so that a PIT-28 and a scale return fill the same one. It gives
  // nullptr when AddKogo refuses, hence the test at each use.
  auto element = [this](TKogoDane k) -> TOdliczenieOsoby* {
    if (TOdliczenieOsoby* o = ItemOf(k)) return o;
    return dynamic_cast<TOdliczenieOsoby*>(AddKogo(k));
  };
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  for (int i = 0; i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    const bool pit28 = dynamic_cast<THPIT28*>(h) != nullptr;
    if (pit28 && !CzytajPIT28()) continue;
    // A topic that does not read PIT-28 accepts scale holders alone; for the other topics a
    // non-PIT-28 holder with a PIT/O is read as a scale return.
    if (!pit28 && !CzytajPIT28() && !dynamic_cast<THPITSkala*>(h)) continue;
    THolder* o = h->FHolder<THPITO>(kdUndef, false, 0, rp_Default);
    TFormularz* pito = o ? o->Form() : nullptr;
    if (!pito) continue;
    TFormNode* k1 = Kolumna(pito, 1);
    TFormNode* k2 = Kolumna(pito, 2);
    // An owner other than kdPod is treated as the spouse.
    const TKogoDane wlasciciel = h->Kogo() == kdPod ? kdPod : kdMal;
    if (pit28) {
      // A PIT-28 belongs to one person, so column 1 is read whoever owns it, matching the column
      // Cel chooses for coRyczalt.
      if (MaDane(pito, k1)) {
        if (TOdliczenieOsoby* e = element(wlasciciel)) Czytaj(e, coRyczalt, pito, k1);
      }
      continue;
    }
    if (wlasciciel == kdPod) {
      if (MaDane(pito, k1)) {
        if (TOdliczenieOsoby* e = element(kdPod)) Czytaj(e, coSkala, pito, k1);
      }
      // Column 2 counts in joint filing only, the one mode in which Cel writes to it.
      if (razem && MaDane(pito, k2)) {
        if (TOdliczenieOsoby* e = element(kdMal)) Czytaj(e, coSkala, pito, k2);
      }
    } else if (MaDane(pito, k1)) {
      if (TOdliczenieOsoby* e = element(kdMal)) Czytaj(e, coSkala, pito, k1);
    }
  }
  // Runs after the annexes, with the same find-or-make function, so a topic can add boxes kept
  // outside the PIT/O.
  PoRekonstrukcji(element);
}

void TOdliczeniaOsobCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  // Without an item the topic writes nothing back: what the forms hold of
  // their own stays.
  if (ItemCount() == 0) return;
  THZestaw* holder = GetHolder();
  for (int i = 0; holder && i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    // Goes through every annex of the return, not just the first: j rises until the lookup finds
    // none, and a holder without a form is passed over.
    for (int j = 0;; ++j) {
      THolder* o = h->FHolder<THPITO>(kdUndef, false, j, rp_Default);
      if (!o) break;
      TFormularz* pito = o->Form();
      if (!pito) continue;
      Wyczysc(pito, Kolumna(pito, 1));
      Wyczysc(pito, Kolumna(pito, 2));
      // Clears boxes that belong to the annex as a whole and that the two column calls do not
      // reach.
      WyczyscPITO(pito);
    }
  }
}

// --- returned undue benefits -------------------------------------------------------------------------

void TZwrotNienalezniePobranychSwiadczen::CreateChilds() {
  // The inherited children come first. Odpowiedz also registers each answer in FOdpowiedzi, which
  // is how TOdliczenieOsoby::Update reaches it; the other topics build their answers the same way.
  TOdliczenieOsoby::CreateChilds();
  Skala = Odpowiedz<TZezCurrency>();
  Ryczalt = Odpowiedz<TZezCurrency>();
}

// Unlike the other topics' items, this one also rereads the forms outside a reconstruction, since
// the collection then calls each item's Update.
void TZwrotNienalezniePobranychSwiadczen::Update() {
  TOdliczenieOsoby::Update();
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const TKogoDane k = Kogo();
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  for (int i = 0; i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    THolder* o = h->FHolder<THPITO>(kdUndef, false, 0, rp_Default);
    TFormularz* pito = o ? o->Form() : nullptr;
    if (!pito) continue;
    const bool wlasny = h->Kogo() == k;
    // Finds the column by person, while czytaj below addresses it by position; the test makes sure
    // the person's own section holds data before a position is read.
    auto pelny = [&](TKogoDane kto) {
      TFormNode* n = Wezel(KolumnaOsoby(pito, kto), kZwrot);
      return n && !n->DeepEmpty();
    };
    auto czytaj = [&](TZezField* f, int c) {
      zwk::Czytaj(f, zwk::Pole(zwk::KolumnaOdliczenOdDochodu(pito, c), kZwrot));
    };
    if (dynamic_cast<THPIT28*>(h)) {
      if (wlasny && pelny(k)) czytaj(Ryczalt, 1);
      continue;
    }
    // Own return first, column 1. Otherwise a spouse filing jointly is read from column 2 of the
    // other's return: with k = kdMal and a PIT-37 owned by kdPod, wlasny is false and
    // czytaj(Skala, 2) runs.
    if (wlasny && pelny(k)) {
      czytaj(Skala, 1);
    } else if (razem && k == kdMal && pelny(kdMal)) {
      czytaj(Skala, 2);
    }
  }
}

void TZwrotNienalezniePobranychSwiadczen::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  SprawdzZmarlego(Ryczalt, true);
}

TOdliczenieOsoby* TZwrotNienalezniePobranychSwiadczenCol::NowyElement() {
  return TSysInterfaced::Make<TZwrotNienalezniePobranychSwiadczen>(this, QStringLiteral("TZwrotNienalezniePobranychSwiadczen"));
}

// Kinds other than coRyczalt map to Skala; the inherited Cele sends just coRyczalt and coSkala
// here.
bool TZwrotNienalezniePobranychSwiadczenCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* z = static_cast<TZwrotNienalezniePobranychSwiadczen*>(pItem);
  return ::Dany(pCel == coRyczalt ? z->Ryczalt : z->Skala);
}

// False does not block writing: UpdateForms then merely looks the form up instead of creating it.
bool TZwrotNienalezniePobranychSwiadczenCol::Tworz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* z = static_cast<TZwrotNienalezniePobranychSwiadczen*>(pItem);
  TZezField* f = pCel == coRyczalt ? z->Ryczalt : z->Skala;
  // A sum of calculated terms only makes no form.
  return f->Sumator().isEmpty() || f->SumatorHasNoCalculated();
}

void TZwrotNienalezniePobranychSwiadczenCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*,
                                                    TFormNode* pKolumna) {
  auto* z = static_cast<TZwrotNienalezniePobranychSwiadczen*>(pItem);
  zwk::Zapisz(pCel == coRyczalt ? z->Ryczalt : z->Skala, zwk::Pole(pKolumna, kZwrot));
}

bool TZwrotNienalezniePobranychSwiadczenCol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* n = Wezel(pKolumna, kZwrot);
  return n && !n->DeepEmpty();
}

void TZwrotNienalezniePobranychSwiadczenCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*,
                                                    TFormNode* pKolumna) {
  auto* z = static_cast<TZwrotNienalezniePobranychSwiadczen*>(pItem);
  zwk::Czytaj(pCel == coRyczalt ? z->Ryczalt : z->Skala, zwk::Pole(pKolumna, kZwrot));
}

void TZwrotNienalezniePobranychSwiadczenCol::Wyczysc(TFormularz*, TFormNode* pKolumna) {
  WyczyscGleboko(Wezel(pKolumna, kZwrot));
}

// An amount of the spouse asks for joint filing even when pValue is rroMalzonkowOsobno;
// TInternetCol, in contrast, leaves separate filing alone.
TEnumRodzajRozliczenia TZwrotNienalezniePobranychSwiadczenCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  auto* m = Item(kdMal);
  return m && (!m->Skala->DeepNull() || !m->Ryczalt->DeepNull()) ? rroMalzonkowRazem : pValue;
}

// --- internet ----------------------------------------------------------------------------------------

void TInternet::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  KorzystalRokPoprzedni1 = Odpowiedz<TZezBoolean>();
  KorzystalRokPoprzedni2 = Odpowiedz<TZezBoolean>();
  Skala = Odpowiedz<TZezCurrency>();
  Ryczalt = Odpowiedz<TZezCurrency>();
}

QString TInternet::KomunikatBrakKwoty() {
  return QStringLiteral("Nie podano kwoty do odliczenia od podatku wg skali lub/i od ryczałtu.");
}

void TInternet::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  // A yes to either earlier-period question needs an amount in at least one box. With
  // KorzystalRokPoprzedni1 true and both amounts empty the message is put on Skala; a filled
  // Ryczalt alone is enough to prevent it.
  if ((KorzystalRokPoprzedni1->Value() || KorzystalRokPoprzedni2->Value()) && Skala->Empty() && Ryczalt->Empty()) {
    Skala->UserMessageCls()->Add(KomunikatBrakKwoty(), err_Mid);
  }
  SprawdzZmarlego(Ryczalt, true);
}

TOdliczenieOsoby* TInternetCol::NowyElement() { return TSysInterfaced::Make<TInternet>(this, QString()); }

// Looks at the amount alone: the two period answers by themselves neither create a form nor get
// written.
bool TInternetCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* i = static_cast<TInternet*>(pItem);
  return ::Dany(pCel == coRyczalt ? i->Ryczalt : i->Skala);
}

void TInternetCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) {
  auto* i = static_cast<TInternet*>(pItem);
  zwk::Zapisz(pCel == coRyczalt ? i->Ryczalt : i->Skala, zwk::Pole(pKolumna, kInternet));
  // The period answers have no kind of their own, so they accompany each amount; with both amounts
  // given they go into both annexes.
  zwk::Zapisz(i->KorzystalRokPoprzedni1, zwk::Pole(pKolumna, kOkres1));
  zwk::Zapisz(i->KorzystalRokPoprzedni2, zwk::Pole(pKolumna, kOkres2));
}

// Wider than Dany: a filled period section without an amount is enough to rebuild the item.
bool TInternetCol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* a = Wezel(pKolumna, kInternet);
  TFormNode* b = Wezel(pKolumna, kOkres);
  return (a && !a->DeepEmpty()) || (b && !b->DeepEmpty());
}

void TInternetCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) {
  auto* i = static_cast<TInternet*>(pItem);
  zwk::Czytaj(pCel == coRyczalt ? i->Ryczalt : i->Skala, zwk::Pole(pKolumna, kInternet));
  // Only ticked boxes are read, because one item may be filled from two annexes: a yes taken from
  // the PIT-28 annex must survive an unticked box in the scale return's annex.
  if (Zaznaczony(zwk::Pole(pKolumna, kOkres1))) zwk::Czytaj(i->KorzystalRokPoprzedni1, zwk::Pole(pKolumna, kOkres1));
  if (Zaznaczony(zwk::Pole(pKolumna, kOkres2))) zwk::Czytaj(i->KorzystalRokPoprzedni2, zwk::Pole(pKolumna, kOkres2));
}

void TInternetCol::Wyczysc(TFormularz*, TFormNode* pKolumna) {
  if (TPoleFormularza* p = zwk::Pole(pKolumna, kInternet)) p->SetEmpty(true);
  WyczyscGleboko(Wezel(pKolumna, kOkres));
}

TEnumRodzajRozliczenia TInternetCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  auto* m = Item(kdMal);
  // Separate filing already chosen is kept, since Cel then sends the spouse's scale amount to the
  // spouse's own return.
  if (m && (!m->Skala->DeepNull() || !m->Ryczalt->DeepNull()) && pValue != rroMalzonkowOsobno) return rroMalzonkowRazem;
  return pValue;
}

// --- new technologies --------------------------------------------------------------------------------

void TNoweTechnologie::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  Kwota = Odpowiedz<TZezCurrency>();
}

TOdliczenieOsoby* TNoweTechnologieCol::NowyElement() {
  return TSysInterfaced::Make<TNoweTechnologie>(this, QStringLiteral("TNoweTechnologie"));
}

// The kind is ignored because Cele of this topic names coSkala alone.
bool TNoweTechnologieCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia) {
  return ::Dany(static_cast<TNoweTechnologie*>(pItem)->Kwota);
}

void TNoweTechnologieCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia, TFormularz*, TFormNode* pKolumna) {
  zwk::Zapisz(static_cast<TNoweTechnologie*>(pItem)->Kwota, zwk::Pole(pKolumna, kTechnologie));
}

bool TNoweTechnologieCol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* n = Wezel(pKolumna, kTechnologie);
  return n && !n->Empty();
}

void TNoweTechnologieCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia, TFormularz*, TFormNode* pKolumna) {
  zwk::Czytaj(static_cast<TNoweTechnologie*>(pItem)->Kwota, zwk::Pole(pKolumna, kTechnologie));
}

void TNoweTechnologieCol::Wyczysc(TFormularz*, TFormNode* pKolumna) { WyczyscGleboko(Wezel(pKolumna, kTechnologie)); }

TEnumRodzajRozliczenia TNoweTechnologieCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  auto* m = Item(kdMal);
  // Replaces the proposed mode whatever it was, separate filing included.
  return m && !m->Kwota->DeepNull() ? rroMalzonkowRazem : pValue;
}

// --- IKZE --------------------------------------------------------------------------------------------

void TIKZE::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  Skala = Odpowiedz<TZezCurrency>();
  Liniowka = Odpowiedz<TZezCurrency>();
  Ryczalt = Odpowiedz<TZezCurrency>();
}

void TIKZE::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  SprawdzZmarlego(Ryczalt, true);
  SprawdzZmarlego(Liniowka, true);
}

QString TIKZECol::SciezkaPIT36L() { return kIKZE36L; }

TZezNode* TIKZECol::AddKogo(TKogoDane pKogo) {
  // No item is made while a change notification is being processed. The caller sees nullptr, just
  // as for a duplicate or a refusal by the root.
  if (ChangeNotificationProcessing()) return nullptr;
  return TOdliczeniaOsobColIntf::AddKogo(pKogo);
}

TOdliczenieOsoby* TIKZECol::NowyElement() { return TSysInterfaced::Make<TIKZE>(this, QString()); }

bool TIKZECol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* i = static_cast<TIKZE*>(pItem);
  return ::Dany(pCel == coRyczalt ? i->Ryczalt : pCel == coLiniowka ? i->Liniowka : i->Skala);
}

void TIKZECol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) {
  auto* i = static_cast<TIKZE*>(pItem);
  // Here pPITO is the PIT-36L and pKolumna is null, so this kind must be handled before the column
  // is used.
  if (pCel == coLiniowka) {
    zwk::Zapisz(i->Liniowka, zwk::PoleFormy(pPITO, kIKZE36L));
    return;
  }
  zwk::Zapisz(pCel == coRyczalt ? i->Ryczalt : i->Skala, zwk::Pole(pKolumna, kIKZE));
}

bool TIKZECol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* n = Wezel(pKolumna, kIKZE);
  return n && !n->DeepEmpty();
}

// Receives coRyczalt and coSkala only; the PIT-36L amount is read in PoRekonstrukcji.
void TIKZECol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) {
  auto* i = static_cast<TIKZE*>(pItem);
  zwk::Czytaj(pCel == coRyczalt ? i->Ryczalt : i->Skala, zwk::Pole(pKolumna, kIKZE));
}

void TIKZECol::Wyczysc(TFormularz*, TFormNode* pKolumna) { WyczyscGleboko(Wezel(pKolumna, kIKZE)); }

void TIKZECol::PoRekonstrukcji(const std::function<TOdliczenieOsoby*(TKogoDane)>& pItem) {
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT36L>())) {
    TPoleFormularza* p = zwk::PoleFormy(h->Form(), kIKZE36L);
    // Checked before pItem is called, because that call may create an item; an empty box must not
    // produce one.
    if (!p || p->Empty()) continue;
    if (auto* i = dynamic_cast<TIKZE*>(pItem(h->Kogo() == kdPod ? kdPod : kdMal))) zwk::Czytaj(i->Liniowka, p);
  }
}

void TIKZECol::ClearForms() {
  TOdliczeniaOsobColIntf::ClearForms();
  // The base class has its own guard, but its early return does not stop this method, so the test
  // is repeated to keep PIT-36L amounts when no item would write them back.
  if (ItemCount() == 0) return;
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT36L>())) {
    if (TPoleFormularza* p = zwk::PoleFormy(h->Form(), kIKZE36L)) p->SetEmpty(true);
  }
}

// A flat-rate amount rules out a joint return, so it is weighed against the spouse's answers. Here
// a and s mark a flat-rate amount of the taxpayer and of the spouse, and b marks anything in the
// spouse's item.
TEnumRodzajRozliczenia TIKZECol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia v) {
  TIKZE* pod = Item(kdPod);
  TIKZE* mal = Item(kdMal);
  const bool a = pod && ::Dany(pod->Liniowka);
  const bool b = mal && !mal->DeepEmpty();
  const bool s = mal && ::Dany(mal->Liniowka);
  const bool malzonkowie = v == rroMalzonkowRazem || v == rroMalzonkowOsobno;
  // Must precede the rules for couples: a taxpayer's flat-rate amount with no spouse's answers and
  // no couple's mode gives rroPodatnika, where the last rule would give separate filing.
  if (!malzonkowie && !b && a) return rroPodatnika;
  if (v != rroMalzonkowOsobno && b && !a && !s) return rroMalzonkowRazem;
  // Reached with joint filing proposed and a flat-rate amount present, for example: v =
  // rroMalzonkowRazem and a true fail both tests above and end as rroMalzonkowOsobno.
  if (v != rroMalzonkowOsobno && (a || s)) return rroMalzonkowOsobno;
  return v;
}

// --- other deductions from income --------------------------------------------------------------------

void TInneOdliczeniaOdDochodu::CreateChilds() {
  TOdliczenieOsoby::CreateChilds();
  KwotaSkala = Odpowiedz<TZezCurrency>();
  OpisSkala = Odpowiedz<TZezText>();
  KwotaRyczalt = Odpowiedz<TZezCurrency>();
  OpisRyczalt = Odpowiedz<TZezText>();
}

void TInneOdliczeniaOdDochodu::CheckErrors() {
  TOdliczenieOsoby::CheckErrors();
  SprawdzZmarlego(KwotaRyczalt, true);
  // The description gets the message about data rather than the one about an amount.
  SprawdzZmarlego(OpisRyczalt, false);
}

TZezNode* TInneOdliczeniaOdDochoduCol::AddKogo(TKogoDane pKogo) {
  // Same refusal during a change notification as in TIKZECol.
  if (ChangeNotificationProcessing()) return nullptr;
  return TOdliczeniaOsobColIntf::AddKogo(pKogo);
}

TOdliczenieOsoby* TInneOdliczeniaOdDochoduCol::NowyElement() {
  return TSysInterfaced::Make<TInneOdliczeniaOdDochodu>(this, QString());
}

// A description without an amount also counts as an answer, so it can create the form.
bool TInneOdliczeniaOdDochoduCol::Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) {
  auto* i = static_cast<TInneOdliczeniaOdDochodu*>(pItem);
  return pCel == coRyczalt ? ::Dany(i->KwotaRyczalt) || ::Dany(i->OpisRyczalt)
                           : ::Dany(i->KwotaSkala) || ::Dany(i->OpisSkala);
}

void TInneOdliczeniaOdDochoduCol::Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO,
                                         TFormNode* pKolumna) {
  auto* i = static_cast<TInneOdliczeniaOdDochodu*>(pItem);
  const bool r = pCel == coRyczalt;
  zwk::Zapisz(r ? i->KwotaRyczalt : i->KwotaSkala, zwk::Pole(pKolumna, kInne));
  TZezText* opis = r ? i->OpisRyczalt : i->OpisSkala;
  // In joint filing both people write to this one box. The taxpayer goes first, so skipping an
  // empty description keeps his text when the spouse gives just an amount.
  if (::Dany(opis)) zwk::Zapisz(opis, zwk::PoleFormy(pPITO, kInneOpis));
}

// Tests the column's amount section; a description alone, held outside the columns, does not
// rebuild an item.
bool TInneOdliczeniaOdDochoduCol::MaDane(TFormularz*, TFormNode* pKolumna) {
  TFormNode* n = Wezel(pKolumna, kInne);
  return n && !n->DeepNull();
}

void TInneOdliczeniaOdDochoduCol::Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO,
                                         TFormNode* pKolumna) {
  auto* i = static_cast<TInneOdliczeniaOdDochodu*>(pItem);
  const bool r = pCel == coRyczalt;
  zwk::Czytaj(r ? i->KwotaRyczalt : i->KwotaSkala, zwk::Pole(pKolumna, kInne));
  // Read from the annex and not from the column, so two items rebuilt from one joint annex get the
  // same text.
  zwk::Czytaj(r ? i->OpisRyczalt : i->OpisSkala, zwk::PoleFormy(pPITO, kInneOpis));
}

void TInneOdliczeniaOdDochoduCol::Wyczysc(TFormularz*, TFormNode* pKolumna) { WyczyscGleboko(Wezel(pKolumna, kInne)); }

// Separate from Wyczysc because the description lies outside both columns.
void TInneOdliczeniaOdDochoduCol::WyczyscPITO(TFormularz* pPITO) { WyczyscGleboko(zwk::PoleFormy(pPITO, kInneOpis)); }

TEnumRodzajRozliczenia TInneOdliczeniaOdDochoduCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  auto* m = Item(kdMal);
  // Tests the whole item, so a description of the spouse is enough to ask for joint filing.
  return m && !m->DeepNull() ? rroMalzonkowRazem : pValue;
}

// Lists paths relative to a column, with the two period boxes in place of their parent section.
// The PIT-36L box comes from TIKZECol::SciezkaPIT36L instead.
QStringList SciezkiOdliczenOdDochodu() {
  return {kZwrot, kOkres1, kOkres2, kInternet, kTechnologie, kIKZE, kInne};
}
