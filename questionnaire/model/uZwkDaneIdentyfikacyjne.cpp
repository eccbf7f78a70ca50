// The identification data topic.
//
// The answers are bound to the person records of the settlement's tax-year
// model (the identity and the tax office of TCalcPodatnik), not to the boxes
// of one return; only the separation answer (the first PIT/D of the
// settlement) and the spouse-data switch (the person's PIT/O) sit on forms.

#include "questionnaire/model/uZwkDaneIdentyfikacyjne.h"

#include "engine/TFormularz.h"
#include "engine/TFormulKogoData.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Zapisz;

// The answers and the identity boxes they are bound to, in the order of
// reading.
struct TPara {
  // Both pointers are borrowed, the answer from the item and the box from the person's record. The
  // pairs are built anew for each pass and not stored.
  TZezField* Answer;
  TPoleFormularza* Box;
};

// Reading and writing both walk this one table, so a new identity answer added here takes part in
// both directions. Without a record the list is empty and the loops over it do nothing. The tax
// office is handled apart, because it sits on TCalcPodatnik and not on the identity record.
std::vector<TPara> Tozsamosc(TZezDaneIdentyfikacyjne* i, TDaneIdentyfikacyjnePodatnika* d) {
  if (!d) return {};
  return {{i->NrIdent, d->NrIdent},         {i->Imie, d->PierwszeImie},
          {i->Nazwisko, d->Nazwisko},       {i->DataUrodzenia, d->DataUrodzenia},
          {i->Kraj, d->Kraj},               {i->Wojewodztwo, d->Wojewodztwo},
          {i->Powiat, d->Powiat},           {i->Gmina, d->Gmina},
          {i->Ulica, d->Ulica},             {i->NrDomu, d->NrDomu},
          {i->NrLokalu, d->NrLokalu},       {i->Miescowosc, d->Miejscowosc},
          {i->KodPocztowy, d->KodPocztowy}, {i->Poczta, d->Poczta}};
}

// A missing node counts as empty, so callers can pass a lookup result straight in.
bool Niepusty(TFormNode* pNode) { return pNode && !pNode->DeepNull(); }

QString TekstOdpowiedzi(TZezField* f) { return zwk::Tekst(f->AsVariant()); }

}  // namespace

// --- the text answer ---------------------------------------------------------------------------------

namespace {

// A box's text as the answer compares it (no text for an empty box).
QString TekstPola(TPoleFormularza* pBox) { return pBox->Empty() ? QString() : pBox->GetAsVariant().toString(); }

}  // namespace

// Takes the box's text into the answer in two cases: the box changed since the last exchange, or
// the answer is locked and the user holds no calculation lock on the box. Otherwise the answer
// keeps its own text. For example, if "Kielce" was seen last and a form now holds "Radom", the
// answer becomes "Radom" even when it is not locked.
void uZwkDaneIdentyfikacyjne::TZezText::Update(TPoleFormularza* pCalcField, bool pLoadMessages) {
  TPoleFormularza* box = pCalcField ? pCalcField : FCalcField;
  // A record edited since the last exchange (on a form, or by an undo) is
  // newer than the answer: keeping the answer would write the old text
  // back over the edit at the next pass.
  const bool boxChanged = box && FTekstPola && *FTekstPola != TekstPola(box);
  // Until the first exchange FTekstPola is unset, so no box counts as changed and the locks alone
  // decide.
  if (box && (boxChanged || ((LockedUnasigned() || Locked()) && !box->CalcLockByUser()))) {
    ::TZezText::Update(pCalcField, pLoadMessages);
    // Taken after the inherited read, so that the next pass sees the box as unchanged.
    FTekstPola = TekstPola(box);
    return;
  }
  // The answer was kept, so its binding to the box is dropped; the box is remembered only in
  // FCalcFieldForTest.
  if (box) FCalcFieldForTest = box;
  FCalcField = nullptr;
}

// Writes the answer into its box unless the box holds a newer edit. With "Kielce" seen last,
// "Radom" now in the box and an answer still saying "Kielce", "Radom" stays. An answer the user
// has just changed is written even over such an edit.
void uZwkDaneIdentyfikacyjne::TZezText::UpdateField(TPoleFormularza* pCalcField, bool pForce, bool pLeaveShortLock) {
  TPoleFormularza* box = pCalcField ? pCalcField : FCalcField;
  TRootNode* root = GetZeznawik();
  // The root names the field being modified right now; this is how a fresh answer is told from an
  // old one.
  const bool justAnswered = root && root->GetModifiedField() == this;
  if (box && Initialized() && !justAnswered && FTekstPola && *FTekstPola != TekstPola(box)) {
    // The box was edited after the answer last saw it: the edit stays and
    // the reread after the pass brings it into the answer.
    FCalcField = box;
    // This early return bypasses the inherited write, so the short lock is released here unless
    // the caller wants it left on.
    if (!pLeaveShortLock) box->SetShortLock(false);
    return;
  }
  ::TZezText::UpdateField(pCalcField, pForce, pLeaveShortLock);
  // Only a box that now holds the answer is in step with it; a box the
  // write left alone keeps counting as changed.
  if (box && TekstPola(box) == zwk::Tekst(AsVariant())) FTekstPola = TekstPola(box);
}

// --- the item ----------------------------------------------------------------------------------------

void TZezDaneIdentyfikacyjne::CreateChilds() {
  TSubNode::CreateChilds();
  // The answers are created unbound. The collection pairs each one with its box at every read and
  // write, because the boxes belong to the settlement's person records.
  auto text = [this]() { return Make<TText>(this, QString()); };
  auto yesNo = [this]() { return Make<TZezBoolean>(this, QString()); };
  NrIdent = text();
  Nazwisko = text();
  Imie = text();
  DataUrodzenia = Make<TZezDate>(this, QString());
  Kraj = text();
  Wojewodztwo = text();
  Powiat = text();
  Gmina = text();
  Ulica = text();
  NrDomu = text();
  NrLokalu = text();
  Miescowosc = text();
  KodPocztowy = text();
  Poczta = text();
  UrzadSkarbowy = text();
  Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków = yesNo();
  PITD_OrzeczenieSeparacji = yesNo();
  PITO_NieWypelniamDanychMalzonkaNaPITO = yesNo();
  // The only yes/no answer of this unit's own boolean class; ClearLocks() resets it together with
  // the texts.
  PodatnikBezMalzonek = Make<uZwkDaneIdentyfikacyjne::TZezBoolean>(this, QString());
  MalzonekZmarl = yesNo();
  BrakWspolnMajatkow = yesNo();
  AdresZamieszMalzonkTakiSamJakPodatn = yesNo();
}

// Resets the text answers and PodatnikBezMalzonek; the date and the other yes/no answers are left
// as they are. A new text answer has to be added to this list by hand to be reset with the others.
void TZezDaneIdentyfikacyjne::ClearLocks() {
  for (TText* t : {NrIdent, Nazwisko, Imie, Kraj, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miescowosc,
                   KodPocztowy, Poczta, UrzadSkarbowy}) {
    t->ResetLock();
  }
  PodatnikBezMalzonek->ResetLock();
}

void TZezDaneIdentyfikacyjne::CheckErrors() {
  TSubNode::CheckErrors();
  THZestaw* holder = GetHolder();
  // Both messages below concern switches that make sense only on a joint return, so in a joint
  // settlement there is nothing to report.
  if (!holder || holder->RodzajRozliczenia() == rroMalzonkowRazem) return;
  if (Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->Value()) {
    Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->UserMessageCls()->Add(
        QStringLiteral("Wybrano inny rodzaj rozliczenia niż \"Rozliczenie małżonków razem\" i jednocześnie zaznaczono "
                       "\"Ten urząd wykaż na wspólnym rozliczeniu małżonków\" - popraw wprowadzone dane."),
        err_Mid);
  }
  // Only the spouse's item is checked for this switch; the same tick in the taxpayer's item raises
  // no message.
  if (FKogo == kdMal && AdresZamieszMalzonkTakiSamJakPodatn->Value()) {
    AdresZamieszMalzonkTakiSamJakPodatn->UserMessageCls()->Add(
        QStringLiteral("Zaznaczono przełącznik dotyczący wspólnego PIT-36/PIT-37, a wybrano inny rodzaj rozliczenia niż "
                       "małżonków razem."),
        err_Mid);
  }
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TZezDaneIdentyfikacyjneCol::KogoOfItem(TZezNode* pItem) const {
  // A null or foreign node fails the cast and is reported as kdUndef, so it matches neither
  // person.
  auto* item = dynamic_cast<TZezDaneIdentyfikacyjne*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TZezDaneIdentyfikacyjne* TZezDaneIdentyfikacyjneCol::Item(int pIndex) const {
  return dynamic_cast<TZezDaneIdentyfikacyjne*>(GetItemObject(pIndex));
}

TZezDaneIdentyfikacyjne* TZezDaneIdentyfikacyjneCol::ItemOf(TKogoDane pKogo) const {
  return dynamic_cast<TZezDaneIdentyfikacyjne*>(GetItemByKogo(pKogo));
}

TIntf<IDaneIdentyfikacyjne> TZezDaneIdentyfikacyjneCol::Add(TKogoDane pKogo) {
  // A person has at most one item, so a repeated call returns the existing one and creates
  // nothing.
  if (TZezDaneIdentyfikacyjne* existing = ItemOf(pKogo)) return TIntf<IDaneIdentyfikacyjne>(existing);
  TRootNode* root = GetZeznawik();
  // While the items are being rebuilt from the forms the answers are read from there, so no
  // default is carried over from the other person.
  const bool reconstruction = root && root->Reconstruction();
  // The person is set inside the factory, before the item is handed to the collection. If no item
  // comes back, the returned interface is empty, and callers have to allow for that.
  auto* item = dynamic_cast<TZezDaneIdentyfikacyjne*>(AddItemVetoable([this, pKogo, reconstruction]() -> TZezNode* {
    auto* n = TSysInterfaced::Make<TZezDaneIdentyfikacyjne>(this, ClassNameOf(typeid(TZezDaneIdentyfikacyjne)));
    n->SetKogo(pKogo);
    if (!reconstruction) {
      // The separation is one answer of the couple.
      if (TZezDaneIdentyfikacyjne* other = ItemOf(zwk::Drugi(pKogo))) {
        n->PITD_OrzeczenieSeparacji->SetDefaultValue(other->PITD_OrzeczenieSeparacji->AsVariant());
      }
    }
    return n;
  }));
  return TIntf<IDaneIdentyfikacyjne>(item);
}

TZezNode* TZezDaneIdentyfikacyjneCol::AddKogo(TKogoDane pKogo) {
  return dynamic_cast<TZezDaneIdentyfikacyjne*>(Add(pKogo).get());
}

// Walks from the holder through the transfer set and its tree to the person's record. Any missing
// link gives null, upon which reading and writing skip the record's answers.
TCalcPodatnik* TZezDaneIdentyfikacyjneCol::Podatnik(TKogoDane pKogo) const {
  THZestaw* holder = GetHolder();
  auto* set = holder ? dynamic_cast<TDataTransferSet*>(holder->Zestaw().get()) : nullptr;
  TZestawFormularzy* tree = set ? set->Zestaw() : nullptr;
  return tree && tree->Podatnicy ? tree->Podatnicy->GetPodatnik(pKogo) : nullptr;
}

// Searches the returns in the holder's order, whoever they belong to, since the separation is
// answered once for the settlement. Nothing is created: without a PIT/D form the result is null.
TFormularz* TZezDaneIdentyfikacyjneCol::PierwszyPITD() const {
  THZestaw* holder = GetHolder();
  for (int i = 0; holder && i < holder->Count(); ++i) {
    if (THolder* d = holder->GetItem(i)->FHolder<THPITD>(kdUndef, false, 0, rp_Default)) {
      if (d->Form()) return d->Form();
    }
  }
  return nullptr;
}

// Looks at the first PIT/O of each return and accepts it only if it belongs to the given person,
// so the other spouse's switch is not read or overwritten by mistake.
TFormularz* TZezDaneIdentyfikacyjneCol::PITOOsoby(TKogoDane pKogo) const {
  THZestaw* holder = GetHolder();
  for (int i = 0; holder && i < holder->Count(); ++i) {
    THolder* o = holder->GetItem(i)->FHolder<THPITO>(kdUndef, false, 0, rp_Default);
    if (o && o->Form() && o->Kogo() == pKogo) return o->Form();
  }
  return nullptr;
}

// Decides whether Update() has to create an item for a person who has none. The sources are tried
// in turn: the person's record, the same-address tick on a joint return, then the paired identity
// data on PIT/O and PIT/D annexes. One filled source is enough.
bool TZezDaneIdentyfikacyjneCol::OsobaMaDane(TKogoDane pKogo) const {
  if (TCalcPodatnik* p = Podatnik(pKogo)) {
    if (Niepusty(p->DaneIdentyfikacyjne) || Niepusty(p->UrzadSkarbowy)) return true;
  }
  THZestaw* holder = GetHolder();
  if (!holder) return false;
  // On a joint return the spouse may have no data of her own but a tick saying that she lives at
  // the taxpayer's address. That tick alone counts as data.
  if (pKogo == kdMal && holder->RodzajRozliczenia() == rroMalzonkowRazem) {
    if (THolder* ret = holder->FHolder<THPITSkala>(kdPod, false, 0, rp_Default)) {
      TFormNode* para = zwk::PITSkalaOf(ret)->FindMember(QStringLiteral("DaneIdentyfikacyjneOsobyFizycznej"));
      // The spouse is the second entry of the pair, so there must be more than one child before
      // index 1 is read.
      TFormNode* mal = para && para->ChildCount() > 1 ? para->GetChilds(1) : nullptr;
      TPoleFormularza* taki = Pole(mal, QStringLiteral("AdresZamieszkania.AdresZamieszMalzonkTakiSamJakPodatn"));
      if (taki && !taki->Empty() && taki->GetAsVariant().toBool()) return true;
    }
  }
  for (int i = 0; i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    for (int j = 0; j < h->Count(); ++j) {
      THolder* a = h->GetItem(j);
      // Only PIT/O and PIT/D are searched for a pair, each under its own member name. Other
      // annexes leave the name empty and are skipped.
      const QString para = dynamic_cast<THPITO*>(a)   ? QStringLiteral("DaneIdentyfikacyjne")
                           : dynamic_cast<THPITD*>(a) ? QStringLiteral("PITD_DaneIdentyfikacyjne")
                                                      : QString();
      if (para.isEmpty() || !a->Form()) continue;
      // Only this person's half of the pair counts: data of the taxpayer alone brings no item for
      // the spouse.
      if (Niepusty(zwk::OsobaWParze(a->Form()->FindMember(para), pKogo))) return true;
    }
  }
  return false;
}

void TZezDaneIdentyfikacyjneCol::Update() {
  // The order is fixed, so when both items are created in one pass the taxpayer's comes first.
  for (TKogoDane k : {kdPod, kdMal}) {
    TZezDaneIdentyfikacyjne* item = ItemOf(k);
    // Data can bring an item into being, but blank data does not remove one: an existing item is
    // simply read again.
    if (!item && OsobaMaDane(k)) item = dynamic_cast<TZezDaneIdentyfikacyjne*>(Add(k).get());
    if (!item) continue;
    if (TCalcPodatnik* p = Podatnik(k)) {
      TDaneIdentyfikacyjnePodatnika* d = p->DaneIdentyfikacyjne;
      for (const TPara& a : Tozsamosc(item, d)) Czytaj(a.Answer, a.Box);
      Czytaj(item->UrzadSkarbowy, p->UrzadSkarbowy);
      Czytaj(item->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków, p->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków);
      if (d) {
        Czytaj(item->PodatnikBezMalzonek, d->PodatnikBezMalzonek);
        Czytaj(item->MalzonekZmarl, d->MalzonekZmarl);
        // These two calls have to follow the read. They keep the death answer open to the user and
        // not shown as a result, whatever state the read left it in.
        item->MalzonekZmarl->SetEnabled(true);
        item->MalzonekZmarl->SetIsResult(false);
        Czytaj(item->BrakWspolnMajatkow, d->BrakWspolnMajatkow);
        Czytaj(item->AdresZamieszMalzonkTakiSamJakPodatn, d->AdresZamieszMalzonkTakiSamJakPodatn);
      }
    }
    // Both persons' items read the same box, so after a pass they agree on the separation.
    if (TFormularz* pitd = PierwszyPITD()) {
      Czytaj(item->PITD_OrzeczenieSeparacji, Pole(pitd, QStringLiteral("PITD_OrzeczenieSeparacji")));
    }
    if (TFormularz* pito = PITOOsoby(k)) {
      Czytaj(item->PITO_NieWypelniamDanychMalzonkaNaPITO, Pole(pito, QStringLiteral("PITO_NieWypelniamDanychMalzonkaNaPITO")));
    }
    // Set after the reads above, so an item does not pass for initialized while its answers are
    // still waiting for their boxes.
    item->SetInitialized(true);
  }
  // The inherited update runs last, when the items found in the data are already in the
  // collection.
  TZwkKogoCollection::Update();
}

// The reverse of Update(): each item's answers go into the person's record, and the form answers
// into whichever PIT/D and PIT/O exist. No item or form is created here, so answers without a
// place to go stay in the item.
void TZezDaneIdentyfikacyjneCol::UpdateForms_Direct() {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezDaneIdentyfikacyjne* item = Item(i);
    if (!item) continue;
    if (TCalcPodatnik* p = Podatnik(item->Kogo())) {
      TDaneIdentyfikacyjnePodatnika* d = p->DaneIdentyfikacyjne;
      for (const TPara& a : Tozsamosc(item, d)) Zapisz(a.Answer, a.Box);
      if (d) {
        Zapisz(item->PodatnikBezMalzonek, d->PodatnikBezMalzonek);
        Zapisz(item->MalzonekZmarl, d->MalzonekZmarl);
        Zapisz(item->BrakWspolnMajatkow, d->BrakWspolnMajatkow);
        Zapisz(item->AdresZamieszMalzonkTakiSamJakPodatn, d->AdresZamieszMalzonkTakiSamJakPodatn);
      }
      Zapisz(item->UrzadSkarbowy, p->UrzadSkarbowy);
      Zapisz(item->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków, p->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków);
    }
    // The separation has one box for the couple, so one item writes it. ChangeNotification() keeps
    // both items' answers equal, which is why the first one is enough.
    if (i == 0) {
      if (TFormularz* pitd = PierwszyPITD()) {
        Zapisz(item->PITD_OrzeczenieSeparacji, Pole(pitd, QStringLiteral("PITD_OrzeczenieSeparacji")));
      }
    }
    // Unlike the separation, this switch is written for each item, into the form of its own
    // person.
    if (TFormularz* pito = PITOOsoby(item->Kogo())) {
      Zapisz(item->PITO_NieWypelniamDanychMalzonkaNaPITO, Pole(pito, QStringLiteral("PITO_NieWypelniamDanychMalzonkaNaPITO")));
    }
  }
}

void TZezDaneIdentyfikacyjneCol::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // Copying an answer to the other item raises a notification of its own. Without this exit the
  // two items would keep answering each other.
  if (ChangeNotificationProcessing()) return;
  if (ItemCount() > 1) {
    TZezDaneIdentyfikacyjne* t = nullptr;
    TZezDaneIdentyfikacyjne* s = nullptr;
    for (int i = 0; i < ItemCount(); ++i) {
      TZezDaneIdentyfikacyjne* item = Item(i);
      if (!item) continue;
      (item->Kogo() == kdPod ? t : s) = item;
    }
    if (t && s) {
      // Marks the collection as processing while the other item is changed. The mark ends with
      // this block, before the inherited handler is called.
      zwk::TProcessingGuard guard(this);
      if (Node == t->PITD_OrzeczenieSeparacji) {
        // The separation is copied in both directions, whether it was ticked, unticked or emptied.
        s->PITD_OrzeczenieSeparacji->SetAsVariant(t->PITD_OrzeczenieSeparacji->AsVariant());
      } else if (Node == s->PITD_OrzeczenieSeparacji) {
        t->PITD_OrzeczenieSeparacji->SetAsVariant(s->PITD_OrzeczenieSeparacji->AsVariant());
      } else if (Node == t->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków) {
        // At most one of the two offices can be shown on the joint settlement. Ticking it for the
        // taxpayer clears the spouse's tick, while unticking leaves the spouse's answer alone, so
        // both may be off.
        if (t->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->Value()) {
          s->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->SetValue(false);
        }
      } else if (Node == s->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków) {
        if (s->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->Value()) {
          t->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->SetValue(false);
        }
      }
    }
  }
  TZwkKogoCollection::ChangeNotification(Sender, Node, Accept);
}

// Objects to joint filing only. If either person has ticked BrakWspolnMajatkow, a proposed
// rroMalzonkowRazem becomes rroMalzonkowOsobno; any other proposal is returned unchanged.
TEnumRodzajRozliczenia TZezDaneIdentyfikacyjneCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  if (pValue != rroMalzonkowRazem) return pValue;
  for (int i = 0; i < ItemCount(); ++i) {
    if (Item(i) && Item(i)->BrakWspolnMajatkow->Value()) return rroMalzonkowOsobno;
  }
  return pValue;
}

void TZezDaneIdentyfikacyjneCol::CheckErrors() {
  TZwkKogoCollection::CheckErrors();
  TZezDaneIdentyfikacyjne* pod = ItemOf(kdPod);
  TZezDaneIdentyfikacyjne* mal = ItemOf(kdMal);
  // Both identifiers must be filled before they are compared, otherwise two blank ones would be
  // reported as equal.
  if (!pod || !mal || pod->NrIdent->Empty() || mal->NrIdent->Empty()) return;
  if (TekstOdpowiedzi(pod->NrIdent) != TekstOdpowiedzi(mal->NrIdent)) return;
  // The message is put on the spouse's identifier alone, so one clash is reported once.
  mal->NrIdent->UserMessageCls()->Add(
      QStringLiteral("Identyfikator podatkowy NIP / numer PESEL podatnika i małżonka są takie same."), err_Mid);
}
