// The rent topics.
//
// Scale: domestic items of the taxpayer, of the spouse, then the foreign
// items of each. A domestic item writes the person's rent row of the return
// that carries the person's scale income; a foreign item writes the rent
// section of a PIT/ZG of its country (part A for progression, part B with
// the tax paid abroad for the proportional method), reusing an annex only
// while that part is free.
//
// Lump sum: every item writes the rent boxes of its column (domestic or
// foreign) of a PIT/28A of the person's PIT-28 whose kind of activity is the
// item's and whose boxes of that column are free.

#include "questionnaire/model/uZwkNajem.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;

// Below a person's rent row of PIT-36.
const QString kWiersz = QStringLiteral("DochodyNajem");
// These three paths are relative to one person's rent row, so the same constants serve the
// taxpayer's row and the spouse's; the row is chosen first and the path is resolved below it.
const QString kPrzychod = QStringLiteral("PIT36_PrzychNajem.PIT36_ppPrzychNajem");
const QString kKoszty = QStringLiteral("PIT36_KosztyNajem.PIT36_ppKosztyNajem");
const QString kZaliczka = QStringLiteral("PIT36_ZalNajem");

// Below a PIT/ZG.
const QString kPanstwo = QStringLiteral("Panstwo");
const QString kSekcjaZG = QStringLiteral("PIT36.Najem");
// The longer paths are joined from the shorter ones while the constants are initialised from top
// to bottom, so each prefix has to stay above its users. kAPrzychod, for instance, becomes
// "PIT36.Najem.PITZG_ADochodNajem.PITZG_ppAPrzychNajem".
const QString kA = kSekcjaZG + QStringLiteral(".PITZG_ADochodNajem");
const QString kAPrzychod = kA + QStringLiteral(".PITZG_ppAPrzychNajem");
const QString kAKoszty = kA + QStringLiteral(".PITZG_ppAKosztyNajem");
const QString kB = kSekcjaZG + QStringLiteral(".PITZG_BDochodNajem");
const QString kBPrzychod = kB + QStringLiteral(".PITZG_ppBPrzychNajem");
const QString kBKoszty = kB + QStringLiteral(".PITZG_ppBKosztyNajem");
const QString kBPodatek = kSekcjaZG + QStringLiteral(".PITZG_BPodatekNajem");

// Below a PIT/28A.
const QString kRodzaj = QStringLiteral("PIT28A_Rodzaj");
const QString kNajem85 = QStringLiteral("PIT28A_PrzychNajem85");
const QString kNajemPl = kNajem85 + QStringLiteral(".PIT28A_ppPrzychNajem85Polska");
const QString kNajemZg = kNajem85 + QStringLiteral(".PIT28A_ppPrzychNajem85Zagranica");
const QString kArt17Pl = QStringLiteral("PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemPolska");
const QString kArt17Zg = QStringLiteral("PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemZagranica");
// Filled by position, so the order of the paths matters: swapping a Polska and a Zagranica entry
// would still compile. Rebuilding, writing and clearing share this one set and therefore address
// the same boxes.
const zwk::TSciezkiPIT28A kPIT28A{kRodzaj, kNajem85, kNajemPl, kNajemZg, kArt17Pl, kArt17Zg};

// A named function rather than a repeated negation, because the lump-sum rebuild also passes it on
// as its test for a filled box.
bool MaDane(TPoleFormularza* pBox) { return !zwk::BezDanychUzytkownika(pBox); }

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TNajem::CreateChilds() {
  TSubNode::CreateChilds();
  // The inherited children come first, and the derived items add theirs after this one. Until
  // CreateChilds has run the answer pointers are null, while Update and CheckErrors use them
  // unchecked.
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
}

void TNajem::Update() {
  TSubNode::Update();
  // Pola() is virtual, so this one loop also covers the answers of the derived items. An answer
  // added to a derived class has to be listed in its Pola(), or it is not refreshed here.
  for (TZezField* f : Pola()) f->Update(nullptr, true);
}

void TNajemSkalaPolska::CreateChilds() {
  TNajem::CreateChilds();
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Koszty"));
  Zaliczka = Make<TZezCurrency>(this, QStringLiteral("Zaliczka"));
}

void TNajemSkalaZagranica::CreateChilds() {
  TNajem::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Proporcja = Make<TZezBoolean>(this, QStringLiteral("Proporcja"));
  Progresja = Make<TZezBoolean>(this, QStringLiteral("Progresja"));
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Koszty"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
}

void TNajemSkalaZagranica::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // Switching off the other method changes an answer and can notify this item again; that nested
  // call ends here instead of starting another round.
  if (ChangeNotificationProcessing()) return;
  {
    // The inner block ends the guard before the parent is notified, so the flag covers just the
    // adjustment of the method pair.
    zwk::TProcessingGuard guard(this);
    zwk::MetodaWylaczna(Node, Proporcja, Progresja);
  }
  TNajem::ChangeNotification(Sender, Node, Accept);
}

void TNajemSkalaZagranica::CheckErrors() {
  TNajem::CheckErrors();
  zwk::SprawdzZagraniczny(this, Kraj, Proporcja, Progresja);
}

void TNajemRyczalt::CreateChilds() {
  TNajem::CreateChilds();
  RodzajDzialalnosci = Make<TZezText>(this, QStringLiteral("RodzajDzialalnosci"));
  PrzychodArt17 = Make<TZezCurrency>(this, QStringLiteral("PrzychodArt17"));
}

void TNajemRyczalt::CheckErrors() {
  TNajem::CheckErrors();
  THZestaw* holder = GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  // The message needs a kind of activity and no amount at all. With the kind chosen, Przychod
  // empty and PrzychodArt17 at 500 nothing is reported; with both amounts empty the message goes
  // to Przychod.
  if (set && set->GetCheckAllErrors() && !RodzajDzialalnosci->Empty() && Przychod->Empty() && PrzychodArt17->Empty()) {
    Przychod->UserMessageCls()->Add(
        QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu."), err_Mid);
  }
  // Outside the condition above, so this check runs even when there is no set or not all errors
  // are being checked.
  zwk::SprawdzMalzonkaZmarlego(this, Kogo());
}

// --- the collections ---------------------------------------------------------------------------------

TKogoDane TNajemCol::KogoOfItem(TZezNode* pItem) const {
  auto* item = dynamic_cast<TNajem*>(pItem);
  // An item that is not a rent item belongs to nobody, so it is not counted for the taxpayer or
  // the spouse.
  return item ? item->Kogo() : kdUndef;
}

TNajem* TNajemCol::Item(int pIndex) const { return dynamic_cast<TNajem*>(GetItemObject(pIndex)); }

// --- rent on the scale -------------------------------------------------------------------------------

TNajem* TNajemSkalaCol::Make(TKogoDane pKogo, bool pPolska) {
  // The result can be null when no item was added, so callers test it or cast it before use.
  return dynamic_cast<TNajem*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    // The two branches create different classes; the cast gives the conditional expression the
    // common type TNajem.
    TNajem* item = pPolska ? static_cast<TNajem*>(
                                 TSysInterfaced::Make<TNajemSkalaPolska>(this, QStringLiteral("TNajemSkalaPolska")))
                           : TSysInterfaced::Make<TNajemSkalaZagranica>(this, QStringLiteral("TNajemSkalaZagranica"));
    // The person is set inside the factory, before the collection gets the item, so the item never
    // arrives there with the initial kdUndef.
    item->SetKogo(pKogo);
    return item;
  }));
}

TIntf<INajemSkalaPolska> TNajemSkalaCol::AddPolska(TKogoDane pKogo) {
  // The search compares the person as well as the type, so a foreign item or the other person's
  // domestic item does not stop a new one from being made.
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TNajemSkalaPolska*>(Item(i));
    if (item && item->Kogo() == pKogo) return TIntf<INajemSkalaPolska>(item);
  }
  return TIntf<INajemSkalaPolska>(dynamic_cast<TNajemSkalaPolska*>(Make(pKogo, true)));
}

TIntf<INajemSkalaZagranica> TNajemSkalaCol::AddZagranica(TKogoDane pKogo) {
  // There is no search here: a person may have several foreign items, for example one for each
  // country or method, and each call asks for a new one.
  return TIntf<INajemSkalaZagranica>(dynamic_cast<TNajemSkalaZagranica*>(Make(pKogo, false)));
}

void TNajemSkalaCol::Update() {
  TRootNode* root = GetZeznawik();
  // Outside reconstruction the items exist and read their boxes back. During reconstruction the
  // direction is reversed: the items are made from the filled forms, and Update is not called on
  // them in this pass.
  if (!root || !root->Reconstruction()) {
    for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
    return;
  }
  zwk::ZeznaniaDoOdbudowy(GetHolder(), [this](TKogoDane k, THolder* pRet, int pNr) { Reconstruct(k, pRet, pNr); });
}

void TNajemSkalaCol::Reconstruct(TKogoDane k, THolder* pReturn, int pNr) {
  TFormNode* wiersz = zwk::WierszNr(zwk::PITSkalaOf(pReturn), kWiersz, pNr);
  // Revenue or costs are needed to make an item; the advance is read along with them but does not
  // create one by itself.
  if (wiersz && (MaDane(Pole(wiersz, kPrzychod)) || MaDane(Pole(wiersz, kKoszty)))) {
    if (auto* item = dynamic_cast<TNajemSkalaPolska*>(Make(k, true))) {
      Czytaj(item->Przychod, Pole(wiersz, kPrzychod));
      Czytaj(item->Koszty, Pole(wiersz, kKoszty));
      Czytaj(item->Zaliczka, Pole(wiersz, kZaliczka));
    }
  }
  // The annexes are walked by index up to the first gap. The false argument asks only for existing
  // ones; creating them on demand would leave this loop without an end.
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(k, false, i, rp_Default);
    if (!zg) break;
    TFormularz* f = zg->Form();
    // Parts A and B are tested independently, since one annex may hold both. Revenue of 1000 in
    // part A and 2000 in part B gives two items of the same country, the first with Progresja and
    // the second with Proporcja.
    if (MaDane(Pole(f, kAPrzychod)) || MaDane(Pole(f, kAKoszty))) {
      if (auto* item = dynamic_cast<TNajemSkalaZagranica*>(Make(k, false))) {
        item->Progresja->SetValue(true);
        Czytaj(item->Przychod, Pole(f, kAPrzychod));
        Czytaj(item->Koszty, Pole(f, kAKoszty));
        Czytaj(item->Kraj, Pole(f, kPanstwo));
      }
    }
    // Part B has one more box than part A, and tax paid abroad is enough to make an item even
    // without revenue or costs.
    if (MaDane(Pole(f, kBPrzychod)) || MaDane(Pole(f, kBKoszty)) || !zwk::PustyDlaZeznawika(Pole(f, kBPodatek))) {
      if (auto* item = dynamic_cast<TNajemSkalaZagranica*>(Make(k, false))) {
        item->Proporcja->SetValue(true);
        Czytaj(item->Kraj, Pole(f, kPanstwo));
        Czytaj(item->Przychod, Pole(f, kBPrzychod));
        Czytaj(item->Koszty, Pole(f, kBKoszty));
        Czytaj(item->Podatek, Pole(f, kBPodatek));
      }
    }
  }
}

void TNajemSkalaCol::UpdateForms() {
  TNajemCol::UpdateForms();
  WritePolska(kdPod);
  WritePolska(kdMal);
  WriteZagranica(kdPod);
  WriteZagranica(kdMal);
}

void TNajemSkalaCol::WritePolska(TKogoDane k) {
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TNajemSkalaPolska*>(Item(i));
    if (!item || item->Kogo() != k) continue;
    THolder* ret = nullptr;
    // Only a spouse who settles separately gets a return of their own; in the other cases the row
    // is on the taxpayer's return.
    if (holder->RodzajRozliczenia() == rroMalzonkowOsobno && k == kdMal) {
      ret = holder->FHolder<THPITSkala>(kdMal, true, 0, root->RequiredSkalaType(kdMal, rp_PIT37));
    } else {
      // One person's need is enough: if the taxpayer could stay on PIT-37 but the spouse requires
      // PIT-36, the return is asked for as PIT-36.
      const bool pit36 = root->RequiredSkalaType(kdPod, rp_PIT37) == rp_PIT36 ||
                         root->RequiredSkalaType(kdMal, rp_PIT37) == rp_PIT36;
      ret = holder->FHolder<THPITSkala>(kdPod, true, 0, pit36 ? rp_PIT36 : rp_PIT37);
    }
    // The row is picked by the item's person, not by the owner of the return, which keeps the two
    // spouses' amounts apart on a joint return.
    TFormNode* wiersz = zwk::Wiersz(zwk::PITSkalaOf(ret), kWiersz, k);
    if (!wiersz) continue;
    Zapisz(item->Przychod, Pole(wiersz, kPrzychod));
    Zapisz(item->Koszty, Pole(wiersz, kKoszty));
    Zapisz(item->Zaliczka, Pole(wiersz, kZaliczka));
  }
}

void TNajemSkalaCol::WriteZagranica(TKogoDane k) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TNajemSkalaZagranica*>(Item(i));
    if (!item || item->Kogo() != k) continue;
    // In a joint settlement the return is the taxpayer's, yet the annex requested below still
    // belongs to k. The type is fixed as PIT-36 without asking the root.
    const TKogoDane wlasciciel = holder->RodzajRozliczenia() == rroMalzonkowRazem ? kdPod : k;
    THolder* ret = holder->FHolder<THPITSkala>(wlasciciel, true, 0, rp_PIT36);
    if (!ret) continue;
    const bool progresja = item->Progresja->Value();
    const bool proporcja = item->Proporcja->Value();
    // The test decides whether an annex already there can take this item. Two Progresja items of
    // one country need two annexes, because the first fills part A; a Progresja and a Proporcja
    // item can share one. With neither method chosen the test is false for every annex.
    THolder* zg = zwk::ZalacznikZG(ret, k, Tekst(item->Kraj->AsVariant()), [progresja, proporcja](TFormularz* f) {
      if (progresja) return f->FindMember(kA) && f->FindMember(kA)->BrakDanychUzytkownika();
      return proporcja && f->FindMember(kB) && f->FindMember(kB)->BrakDanychUzytkownika() &&
             zwk::BezDanychUzytkownika(Pole(f, kBPodatek));
    });
    if (!zg || !zg->Form()) continue;
    TFormularz* f = zg->Form();
    if (progresja) {
      Zapisz(item->Przychod, Pole(f, kAPrzychod));
      Zapisz(item->Koszty, Pole(f, kAKoszty));
    } else if (proporcja) {
      Zapisz(item->Przychod, Pole(f, kBPrzychod));
      Zapisz(item->Koszty, Pole(f, kBKoszty));
      Zapisz(item->Podatek, Pole(f, kBPodatek));
    }
    // Written whichever method is chosen, and also when none is, so the annex shows its country
    // before the amounts have a part to go to.
    Zapisz(item->Kraj, Pole(f, kPanstwo));
  }
}

void TNajemSkalaCol::ClearForms() {
  TNajemCol::ClearForms();
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    TPITSkala* pit = zwk::PITSkalaOf(h);
    // kWiersz is looked up without a person, so the rent rows are emptied together from the node
    // above them.
    if (TFormNode* para = pit ? pit->FindMember(kWiersz) : nullptr) para->SetDeepEmpty(true);
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      // Only the rent section is emptied. The country box lies outside it and keeps its value, as
      // do the annex and its other sections.
      if (TFormNode* s = zg->Form()->FindMember(kSekcjaZG)) s->SetDeepEmpty(true);
    }
  }
}

TEnumRodzajRozliczenia TNajemSkalaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  return zwk::GlosRodzaj(pValue, HasItem(kdMal));
}

TPITSkalaRodzajPowiazan TNajemSkalaCol::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  THZestaw* holder = GetHolder();
  const bool razem = holder && holder->RodzajRozliczenia() == rroMalzonkowRazem;
  // An item of the person settles it as PIT-36. In a joint settlement the second lookup, with
  // kdUndef, can do so too, even if pKD has no item; otherwise the proposed type passes through
  // unchanged.
  if (HasItem(pKD) || (razem && HasItem(kdUndef))) return rp_PIT36;
  return pValue;
}

QStringList TNajemSkalaCol::SciezkiWiersza() { return {kPrzychod, kKoszty, kZaliczka}; }
QStringList TNajemSkalaCol::SciezkiPITZG() {
  return {kPanstwo, kAPrzychod, kAKoszty, kBPrzychod, kBKoszty, kBPodatek};
}

// --- rent as a lump sum ------------------------------------------------------------------------------

TNajemRyczalt* TNajemRyczaltCol::Make(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TNajemRyczalt*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    // One class serves both columns, so the column goes to the constructor; it has no setter and
    // stays fixed for the item's life.
    auto* item = TSysInterfaced::Make<TNajemRyczalt>(this, QStringLiteral("TNajemRyczalt"), pPolska);
    item->SetKogo(pKogo);
    return item;
  }));
}

// Unlike the domestic item on the scale, no existing item is looked up: a person can have several,
// such as one for each kind of activity.
TIntf<INajemRyczalt> TNajemRyczaltCol::AddPolska(TKogoDane pKogo) { return TIntf<INajemRyczalt>(Make(pKogo, true)); }
TIntf<INajemRyczalt> TNajemRyczaltCol::AddZagranica(TKogoDane pKogo) { return TIntf<INajemRyczalt>(Make(pKogo, false)); }

void TNajemRyczaltCol::Update() {
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) {
    Reconstruct(kdPod);
    Reconstruct(kdMal);
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

void TNajemRyczaltCol::Reconstruct(TKogoDane k) {
  // The callback makes an item for the column it is told and hands back the answers to be filled.
  // If no item could be made, it returns an empty set of answers instead of dereferencing null.
  zwk::OdbudujPIT28A(GetHolder(), k, kPIT28A, MaDane, [this, k](bool pPolska) {
    TNajemRyczalt* item = Make(k, pPolska);
    return item ? zwk::TPolaPIT28A{item->RodzajDzialalnosci, item->Przychod, item->PrzychodArt17} : zwk::TPolaPIT28A{};
  });
}

void TNajemRyczaltCol::UpdateForms() {
  TNajemCol::UpdateForms();
  // Both persons' domestic items are written before the foreign ones, so the foreign items look
  // for free boxes on annexes the domestic ones may already have made.
  Write(kdPod, true);
  Write(kdMal, true);
  Write(kdPod, false);
  Write(kdMal, false);
}

void TNajemRyczaltCol::Write(TKogoDane k, bool pPolska) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TNajemRyczalt*>(Item(i));
    if (!item || item->Kogo() != k || item->Polska() != pPolska) continue;
    // An empty domestic item makes nothing; a foreign one still has its
    // annex.
    if (pPolska && item->DeepNull()) continue;
    // The answers go in the same order as in Reconstruct, kind first and then the two amounts; a
    // change in one place has to be made in the other.
    zwk::ZapiszPIT28A(holder, k, pPolska, kPIT28A, {item->RodzajDzialalnosci, item->Przychod, item->PrzychodArt17});
  }
}

void TNajemRyczaltCol::ClearForms() {
  TNajemCol::ClearForms();
  zwk::WyczyscPIT28A(GetHolder(), kPIT28A);
}

TEnumRodzajRozliczenia TNajemRyczaltCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  if (HasItem(kdMal) && pValue != rroMalzonkowOsobno) return rroMalzonkowRazem;
  return pValue;
}

// kNajem85 is left out because it is the node above two of the listed boxes, not a box of its own.
QStringList TNajemRyczaltCol::SciezkiPIT28A() { return {kRodzaj, kNajemPl, kNajemZg, kArt17Pl, kArt17Zg}; }
