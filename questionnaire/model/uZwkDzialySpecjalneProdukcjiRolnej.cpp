// The special agricultural production topics.
//
// With books: the taxpayer's items, then the spouse's, are placed in
// collection order; each person counts its rows apart for the scale and
// the linear rate, run alone and jointly, so row n of a kind lands in row
// n mod 3 of PIT/DS number n div 3 under the return (a scale item of the
// spouse in joint filing on the taxpayer's PIT-36, a linear item always on
// the person's own PIT-36L). Without books: the revenue box of the person's
// agricultural row of the PIT-36.

#include "questionnaire/model/uZwkDzialySpecjalneProdukcjiRolnej.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include <span>

namespace uZwkDzialySpecjalneProdukcjiRolnej_impl {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;
using D = TDzialySpecjalneProdukcjiRolnej;

// One answer of a PIT/DS row: its box, and whether it is only bound.
struct TWiazanie {
  // A captureless lambda that picks a field out of whatever item it is handed, so one constant
  // table serves every item. It yields the pointer set by CreateChilds, so the item must have its
  // children before a table is walked.
  TZezField* (*Pole)(D*);
  const char* Sciezka;
  // Matters only when writing: UpdateForms calls BindCalcField for a true entry and Zapisz for a
  // false one. ReadPITDS ignores it and reads both sorts.
  bool Lacz = false;
};

// Paths are relative to one row of kRzedyIndywid. ReadPITDS and UpdateForms both walk this table,
// so an entry added or renamed here changes reading and writing together. Liczy spells out its own
// paths and has to be changed separately.
const TWiazanie kIndywid[] = {
    {[](D* d) -> TZezField* { return d->MiejsceProwadzenia; }, "PITDS_MiejsceProwadzeniaDSPRIndywid"},
    {[](D* d) -> TZezField* { return d->Rodzaj; }, "PITDS_RodzajDSPRIndywid"},
    {[](D* d) -> TZezField* { return d->Numer; }, "PITDS_NrDSPRIndywid"},
    {[](D* d) -> TZezField* { return d->Rozmiar; }, "PITDS_RozmiarDSPRIndywid"},
    {[](D* d) -> TZezField* { return d->Przychod; }, "PITDS_PrzychDSPRIndywid"},
    {[](D* d) -> TZezField* { return d->Koszty; }, "PITDS_KosztyDSPRIndywid"},
    {[](D* d) -> TZezField* { return d->DochodStrata; }, "PITDS_DochodStrataDSPRIndywid", true},
};

// Here Przychod and Koszty are the person's own part and are only bound, while the partnership's
// totals and the share are written. In kIndywid the same two fields are written, so the role of a
// field depends on the kind of row.
const TWiazanie kWspol[] = {
    {[](D* d) -> TZezField* { return d->MiejsceProwadzenia; }, "PITDS_MiejsceProwadzeniaDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->Rodzaj; }, "PITDS_RodzajDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->Numer; }, "PITDS_NrDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->Rozmiar; }, "PITDS_RozmiarDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->Udzial; }, "PITDS_UdzialDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->PrzychodSpolki; }, "PITDS_PrzychDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->Przychod; }, "PITDS_PrzychDSPRPodatnika", true},
    {[](D* d) -> TZezField* { return d->KosztySpolki; }, "PITDS_KosztyDSPRWspolLubSp"},
    {[](D* d) -> TZezField* { return d->Koszty; }, "PITDS_KosztyDSPRPodatnika", true},
    {[](D* d) -> TZezField* { return d->DochodStrataSpolki; }, "PITDS_DochodStrataDSPRWspolLubSp", true},
    {[](D* d) -> TZezField* { return d->DochodStrata; }, "PITDS_DochodStrataDSPRPodatnika", true},
};

// The position in the array is the row index: UpdateForms picks an element with n % 3 and the
// annex with n / 3. Both arrays therefore need exactly three names, in row order, and another row
// count means changing those divisors too.
const char* const kRzedyIndywid[] = {"PITDS_DaneDotyczaceDSPRIndywid_1", "PITDS_DaneDotyczaceDSPRIndywid_2",
                                     "PITDS_DaneDotyczaceDSPRIndywid_3"};
const char* const kRzedyWspol[] = {"PITDS_DaneDotyczaceDSPRWspolLubSp_1", "PITDS_DaneDotyczaceDSPRWspolLubSp_2",
                                   "PITDS_DaneDotyczaceDSPRWspolLubSp_3"};

// Below a person's block of the agricultural row of the PIT-36.
const QString kWierszDSPR = QStringLiteral("DochodyDSPR");
const QString kPrzychodBezKsiag = QStringLiteral("PIT36_PrzychDSPR.PIT36_pp1PrzychDSPR");

QString Q(const char* p) { return QString::fromLatin1(p); }

// A box that does not exist counts as empty, and so does one holding only spaces, so neither makes
// a row count in Liczy.
bool PustyTekst(TPoleFormularza* b) { return !b || b->Empty() || b->GetAsVariant().toString().trimmed().isEmpty(); }

// A row counts when it is not deep-null and it names the activity or holds
// an amount other than 0.
bool Liczy(TFormNode* pRow, bool pWspol) {
  // The null test comes first because ReadPITDS passes the result of FindMember straight in.
  if (!pRow || pRow->DeepNull()) return false;
  // The two kinds of row name their boxes differently, so each path is chosen by pWspol. One
  // non-blank text is enough, for example a row with only the place filled in.
  const char* teksty[] = {pWspol ? "PITDS_MiejsceProwadzeniaDSPRWspolLubSp" : "PITDS_MiejsceProwadzeniaDSPRIndywid",
                          pWspol ? "PITDS_RodzajDSPRWspolLubSp" : "PITDS_RodzajDSPRIndywid",
                          pWspol ? "PITDS_NrDSPRWspolLubSp" : "PITDS_NrDSPRIndywid"};
  for (const char* p : teksty) {
    if (!PustyTekst(Pole(pRow, Q(p)))) return true;
  }
  // The size is tested with Empty and not with GetNull, unlike the amounts below.
  TPoleFormularza* rozmiar = Pole(pRow, Q(pWspol ? "PITDS_RozmiarDSPRWspolLubSp" : "PITDS_RozmiarDSPRIndywid"));
  if (rozmiar && !rozmiar->Empty()) return true;
  // The joint list takes in the partnership's totals and the share as well as the person's own
  // amounts. The income or loss boxes are in neither list, so a row with nothing but a result does
  // not count.
  const QStringList kwoty =
      pWspol ? QStringList{"PITDS_PrzychDSPRPodatnika", "PITDS_KosztyDSPRPodatnika", "PITDS_UdzialDSPRWspolLubSp",
                           "PITDS_PrzychDSPRWspolLubSp", "PITDS_KosztyDSPRWspolLubSp"}
             : QStringList{"PITDS_PrzychDSPRIndywid", "PITDS_KosztyDSPRIndywid"};
  for (const QString& p : kwoty) {
    TPoleFormularza* b = Pole(pRow, p);
    if (b && !b->GetNull()) return true;
  }
  return false;
}

// The person an annex of the return is asked with: the PIT-36L carries one
// person's annexes only.
TKogoDane KogoZalacznika(THolder* pReturn, TKogoDane k) { return dynamic_cast<THPIT36L*>(pReturn) ? kdUndef : k; }

}  // namespace uZwkDzialySpecjalneProdukcjiRolnej_impl

using namespace uZwkDzialySpecjalneProdukcjiRolnej_impl;

// --- the item with books -----------------------------------------------------------------------------

TDzialySpecjalneProdukcjiRolnej::TDzialySpecjalneProdukcjiRolnej(TSysNode* pParent, const QString& pTextId)
    : TSubNode(pParent, pTextId) {}

// The field pointers are null until this has run, and Skala, Liniowka and MaFormeDzialalnosci
// dereference them without a test. None of them may be called on an item before its children
// exist.
void TDzialySpecjalneProdukcjiRolnej::CreateChilds() {
  TSubNode::CreateChilds();
  FormaOpodatSkala = Make<TZezBoolean>(this, QString());
  FormaOpodatLiniowka = Make<TZezBoolean>(this, QString());
  DzialalnoscJednoosobowa = Make<TZezBoolean>(this, QString());
  DzialalnoscSpolka = Make<TZezBoolean>(this, QString());
  MiejsceProwadzenia = Make<TZezText>(this, QString());
  Rodzaj = Make<TZezText>(this, QString());
  Numer = Make<TZezText>(this, QString());
  Rozmiar = Make<TZezInteger>(this, QString());
  Przychod = Make<TZezCurrency>(this, QString());
  Koszty = Make<TZezCurrency>(this, QString());
  DochodStrata = Make<TZezCurrency>(this, QString());
  Udzial = Make<TZezFloat>(this, QString());
  PrzychodSpolki = Make<TZezCurrency>(this, QString());
  KosztySpolki = Make<TZezCurrency>(this, QString());
  DochodStrataSpolki = Make<TZezCurrency>(this, QString());
}

void TDzialySpecjalneProdukcjiRolnej::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // While a change is being processed, a nested notification ends here and is not passed to the
  // parent. Without this, a tick box altered by ParaWylaczna would start the pair handling again.
  if (ChangeNotificationProcessing()) return;
  {
    // The guard lives only inside this block, so it is gone by the time the parent is notified
    // below. Moving the parent call into the block would run it under the guard.
    zwk::TProcessingGuard guard(this);
    zwk::ParaWylaczna(Node, FormaOpodatSkala, FormaOpodatLiniowka);
    zwk::ParaWylaczna(Node, DzialalnoscJednoosobowa, DzialalnoscSpolka);
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
}

void TDzialySpecjalneProdukcjiRolnej::Update() {
  TSubNode::Update();
  // The four tick boxes are not in the list. The list type is spelled out because the fields have
  // different classes, and a bare braced list would not deduce a common element type.
  for (TZezField* f : std::initializer_list<TZezField*>{MiejsceProwadzenia, Rodzaj, Numer, Rozmiar, Przychod, Koszty,
                                                        DochodStrata, Udzial, PrzychodSpolki, KosztySpolki,
                                                        DochodStrataSpolki}) {
    f->Update(nullptr, true);
  }
}

void TDzialySpecjalneProdukcjiRolnej::CheckErrors() {
  TSubNode::CheckErrors();
  THZestaw* holder = GetHolder();
  // Without a holder the set stays null and wszystkie becomes false, so the two messages about
  // missing choices are not raised.
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  const bool wszystkie = set && set->GetCheckAllErrors();
  // A missing choice is reported only when all errors are asked for, so a half-filled item stays
  // quiet until then. The check on the spouse's linear rate below does not depend on that setting.
  if (wszystkie && !Skala() && !Liniowka()) {
    FormaOpodatSkala->UserMessageCls()->Add(QStringLiteral("Nie wybrano formy opodatkowania."), err_Mid);
  }
  if (wszystkie && !MaFormeDzialalnosci()) {
    DzialalnoscJednoosobowa->UserMessageCls()->Add(QStringLiteral("Nie wybrano formy działalności gospodarczej."),
                                                   err_Mid);
  }
  if (FKogo == kdMal && Liniowka() && zwk::MalzonekZmarl(holder)) {
    FormaOpodatLiniowka->UserMessageCls()->Add(zwk::KomunikatLiniowkaMalzonekZmarl(), err_Mid);
  }
}

// --- the collection with books -----------------------------------------------------------------------

TIntf<IDzialySpecjalneProdukcjiRolnej> TDzialySpecjalneProdukcjiRolnejCol::Add(TKogoDane pKogo) {
  return TIntf<IDzialySpecjalneProdukcjiRolnej>(Make(pKogo));
}

// Both choices are needed: an item with the linear rate ticked but no activity form does not
// count. UpdateForms passes over such an item as well, so a positive answer here speaks of items
// it tries to write.
bool TDzialySpecjalneProdukcjiRolnejCol::HasData(TKogoDane pKogo, bool pLiniowka) {
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialySpecjalneProdukcjiRolnej* item = Item(i);
    if (pKogo != kdUndef && item->Kogo() != pKogo) continue;
    if ((pLiniowka ? item->Liniowka() : item->Skala()) && item->MaFormeDzialalnosci()) return true;
  }
  return false;
}

void TDzialySpecjalneProdukcjiRolnejCol::Update() {
  TRootNode* root = GetZeznawik();
  THZestaw* holder = GetHolder();
  // Outside reconstruction the items already exist and only refresh their fields. During
  // reconstruction the items are made from the forms instead, which needs the holder.
  if (!(root && root->Reconstruction())) {
    for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
    return;
  }
  if (!holder) return;
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  for (int i = 0; i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    if (!h || !h->Form()) continue;
    // The PIT-36L is tested first because its annexes give linear items, while the branches below
    // read everything as scale items.
    if (dynamic_cast<THPIT36L*>(h)) {
      ReadPITDS(h, h->Kogo(), true);
    } else if (h->Kogo() == kdPod && razem) {
      // The joint return carries annexes of both persons, so it is read twice, once for each. The
      // taxpayer goes first, which is also the order UpdateForms writes in.
      ReadPITDS(h, kdPod, false);
      ReadPITDS(h, kdMal, false);
    } else {
      ReadPITDS(h, h->Kogo(), false);
    }
  }
}

// Walks the annexes from number 0 and stops at the first that is missing or has no form. Each row
// that counts becomes one item, the individual rows of an annex before its joint ones.
void TDzialySpecjalneProdukcjiRolnejCol::ReadPITDS(THolder* pReturn, TKogoDane k, bool pLiniowka) {
  // Only the annex lookup uses kk. The items are made with k, so those read from a PIT-36L still
  // get their person and not kdUndef.
  const TKogoDane kk = KogoZalacznika(pReturn, k);
  for (int n = 0;; ++n) {
    THolder* ds = pReturn->FHolder<THPITDS>(kk, false, n);
    if (!ds || !ds->Form()) break;
    for (bool wspol : {false, true}) {
      for (const char* name : wspol ? kRzedyWspol : kRzedyIndywid) {
        TFormNode* row = ds->Form()->FindMember(Q(name));
        // A skipped row leaves no gap in the collection. With rows 1 and 3 filled, two items are
        // made, and UpdateForms, counting items and not rows, later puts them in rows 1 and 2.
        if (!Liczy(row, wspol)) continue;
        TDzialySpecjalneProdukcjiRolnej* item = Make(k);
        if (!item) continue;
        // The four ticks are not read from boxes of the row: the taxation form follows from the
        // return the annex hangs under, the activity form from the kind of row.
        item->FormaOpodatLiniowka->SetValue(pLiniowka);
        item->FormaOpodatSkala->SetValue(!pLiniowka);
        item->DzialalnoscJednoosobowa->SetValue(!wspol);
        item->DzialalnoscSpolka->SetValue(wspol);
        // The two tables differ in length, so a plain conditional would decay to a pointer and
        // lose the size. The spans give both branches one type that can still be iterated.
        for (const TWiazanie& w : wspol ? std::span<const TWiazanie>(kWspol) : std::span<const TWiazanie>(kIndywid)) {
          Czytaj(w.Pole(item), Pole(row, Q(w.Sciezka)));
        }
      }
    }
  }
}

void TDzialySpecjalneProdukcjiRolnejCol::UpdateForms() {
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  // The counters are declared inside this loop, so the spouse starts again from row 0. In joint
  // filing this does not collide with the taxpayer's rows, since on the PIT-36 the annexes are
  // looked up by person.
  for (TKogoDane k : {kdPod, kdMal}) {
    // Scale alone, scale jointly, linear alone, linear jointly.
    int licznik[4] = {-1, -1, -1, -1};
    for (int i = 0; i < ItemCount(); ++i) {
      TDzialySpecjalneProdukcjiRolnej* item = Item(i);
      // Without an activity form there is no telling which kind of row to use, so the item is
      // passed over and uses up no row.
      if (item->Kogo() != k || !item->MaFormeDzialalnosci()) continue;
      const bool wspol = item->DzialalnoscSpolka->Value();
      THolder* ret = nullptr;
      int* n = nullptr;
      if (item->Skala()) {
        // A joint return is held under the taxpayer, so the spouse's scale item looks for it
        // there. The annex below is still asked for with k, the spouse.
        const TKogoDane g = k == kdMal && razem ? kdPod : k;
        ret = holder->FHolder<THPITSkala>(g, true, 0, root->RequiredSkalaType(g, rp_PIT36));
        n = &licznik[wspol ? 1 : 0];
      } else if (item->Liniowka()) {
        ret = holder->FHolder<THPIT36L>(k, true, 0);
        n = &licznik[wspol ? 3 : 2];
      }
      // This has to stay ahead of the increment: n is still null when neither taxation form is
      // ticked, and an item without a return must not use up a row.
      if (!ret) continue;
      // Counters start at -1, so the first item gets 0. The fifth individual scale item gets 4: 4
      // / 3 = 1 is the second annex and 4 % 3 = 1 is its row PITDS_DaneDotyczaceDSPRIndywid_2. A
      // joint item counts apart and may still land in the first annex.
      ++*n;
      // An existing annex is looked for first, with kdUndef under a PIT-36L. Only when that finds
      // nothing does the second call ask with true, and it names the person even on the PIT-36L.
      THolder* ds = ret->FHolder<THPITDS>(KogoZalacznika(ret, k), false, *n / 3);
      if (!ds) ds = ret->FHolder<THPITDS>(k, true, *n / 3);
      // The row list is chosen before it is indexed: GCC 12 with the
      // undefined-behaviour checks gives (c ? a : b)[i % 3] of two arrays
      // the first element whatever i is.
      const char* const* rzedy = wspol ? kRzedyWspol : kRzedyIndywid;
      TFormNode* row = ds && ds->Form() ? ds->Form()->FindMember(Q(rzedy[*n % 3])) : nullptr;
      if (!row) continue;
      for (const TWiazanie& w : wspol ? std::span<const TWiazanie>(kWspol) : std::span<const TWiazanie>(kIndywid)) {
        TPoleFormularza* box = Pole(row, Q(w.Sciezka));
        if (!box) continue;
        // A bound field is tied to its box and nothing is written into the box. The other answers
        // go from the item to the form.
        if (w.Lacz) {
          w.Pole(item)->BindCalcField(box);
        } else {
          Zapisz(w.Pole(item), box);
        }
      }
    }
  }
}

void TDzialySpecjalneProdukcjiRolnejCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  THZestaw* holder = GetHolder();
  for (int i = 0; holder && i < holder->Count(); ++i) {
    THolder* ret = holder->GetItem(i);
    for (int n = 0; ret; ++n) {
      // Asking with kdUndef leaves the person open, so one pass over a return does not have to
      // tell the taxpayer's annexes from the spouse's.
      THolder* ds = ret->FHolder<THPITDS>(kdUndef, false, n);
      if (!ds) break;
      // An annex without a form is stepped over and the search goes on to the next number. Only a
      // missing annex ends it.
      if (!ds->Form()) continue;
      for (const char* name : kRzedyIndywid) {
        if (TFormNode* row = ds->Form()->FindMember(Q(name))) row->SetDeepEmpty(true);
      }
      for (const char* name : kRzedyWspol) {
        if (TFormNode* row = ds->Form()->FindMember(Q(name))) row->SetDeepEmpty(true);
      }
    }
  }
}

// A is set by a linear item of anyone but the spouse, B by a linear item of the spouse, C by any
// item of the spouse whatever is ticked. B therefore implies C.
TEnumRodzajRozliczenia TDzialySpecjalneProdukcjiRolnejCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  bool A = false;
  bool B = false;
  const bool C = HasItem(kdMal);
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialySpecjalneProdukcjiRolnej* item = Item(i);
    if (!item->Liniowka()) continue;
    (item->Kogo() == kdMal ? B : A) = true;
  }
  const bool malzonkowie = pValue == rroMalzonkowRazem || pValue == rroMalzonkowOsobno;
  // With no spouse in the incoming value and no item of the spouse, a linear item of the taxpayer
  // settles on filing alone.
  if (!malzonkowie && !C && A) return rroPodatnika;
  // Items of the spouse with no linear item on either side ask for joint filing. An incoming
  // rroMalzonkowOsobno is left as it is.
  if (pValue != rroMalzonkowOsobno && C && !A && !B) return rroMalzonkowRazem;
  // The linear rate rules out joint filing: rroMalzonkowRazem with a linear item of the taxpayer
  // becomes rroMalzonkowOsobno, and a linear item of the spouse gives the same from any incoming
  // value.
  if ((pValue == rroMalzonkowRazem && A) || B) return rroMalzonkowOsobno;
  return pValue;
}

TPITSkalaRodzajPowiazan TDzialySpecjalneProdukcjiRolnejCol::RequiredSkalaType(TKogoDane pKD,
                                                                               TPITSkalaRodzajPowiazan pValue) {
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  // The filing mode being moved to takes precedence over the current one when it is set. Without a
  // root the mode is undefined and only the data of pKD decides.
  const TEnumRodzajRozliczenia rodzaj =
      root ? (root->TargetRR() != rroUndefined ? root->TargetRR() : root->RodzajRozliczenia()) : rroUndefined;
  // One return serves both persons here, so scale data of either is enough. Linear items have no
  // say, as HasData is asked with false.
  if (rodzaj == rroMalzonkowRazem) return HasData(kdPod, false) || HasData(kdMal, false) ? rp_PIT36 : pValue;
  return HasData(pKD, false) ? rp_PIT36 : pValue;
}

// Built from the table that reading and writing use, so the list follows any change made there,
// bound boxes included.
QStringList TDzialySpecjalneProdukcjiRolnejCol::SciezkiIndywid() {
  QStringList out;
  for (const TWiazanie& w : kIndywid) out << Q(w.Sciezka);
  return out;
}

QStringList TDzialySpecjalneProdukcjiRolnejCol::SciezkiWspol() {
  QStringList out;
  for (const TWiazanie& w : kWspol) out << Q(w.Sciezka);
  return out;
}

// The individual rows come first, then the joint ones, each in row order.
QStringList TDzialySpecjalneProdukcjiRolnejCol::Wiersze() {
  QStringList out;
  for (const char* p : kRzedyIndywid) out << Q(p);
  for (const char* p : kRzedyWspol) out << Q(p);
  return out;
}

// --- without books -----------------------------------------------------------------------------------

TDzialySpecjalneProdukcjiRolnej_BezKsiag::TDzialySpecjalneProdukcjiRolnej_BezKsiag(TSysNode* pParent,
                                                                                   const QString& pTextId)
    : TSubNode(pParent, pTextId) {}

void TDzialySpecjalneProdukcjiRolnej_BezKsiag::CreateChilds() {
  TSubNode::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QString());
}

void TDzialySpecjalneProdukcjiRolnej_BezKsiag::Update() {
  TSubNode::Update();
  Przychod->Update(nullptr, true);
}

TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag> TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::Add(TKogoDane pKogo) {
  return TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag>(Make(pKogo));
}

void TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::Update() {
  TRootNode* root = GetZeznawik();
  THZestaw* holder = GetHolder();
  if (!(root && root->Reconstruction())) {
    for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
    return;
  }
  // The helper calls back with a person, a return and the number of that person's block in the
  // agricultural row.
  zwk::ZeznaniaDoOdbudowy(holder, [this](TKogoDane k, THolder* ret, int pNr) {
    TPoleFormularza* box = Pole(zwk::WierszNr(zwk::PITSkalaOf(ret), kWierszDSPR, pNr), kPrzychodBezKsiag);
    // A blank or missing box makes no item, so reconstruction does not fill the collection with
    // empty entries.
    if (!box || box->EmptyForZeznawik()) return;
    if (TDzialySpecjalneProdukcjiRolnej_BezKsiag* item = Make(k)) Czytaj(item->Przychod, box);
  });
}

void TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (TKogoDane k : {kdPod, kdMal}) {
    for (int i = 0; i < ItemCount(); ++i) {
      TDzialySpecjalneProdukcjiRolnej_BezKsiag* item = Item(i);
      // An item with nothing in it is dropped before BlokKrajowy is called, so it does not take
      // part in choosing a return.
      if (item->Kogo() != k || item->DeepEmpty()) continue;
      Zapisz(item->Przychod, Pole(zwk::BlokKrajowy(holder, root, k, kWierszDSPR, rp_PIT36), kPrzychodBezKsiag));
    }
  }
}

void TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    TFormNode* para = zwk::PITSkalaOf(h)->FindMember(kWierszDSPR);
    // Goes through the blocks of the row by position and not by person. Only the revenue box is
    // emptied, so the other boxes of a block keep their values.
    for (int nr = 0; para && nr < para->ChildCount(); ++nr) {
      if (TPoleFormularza* box = Pole(para->GetChilds(nr), kPrzychodBezKsiag)) box->SetEmpty(true);
    }
  }
}

TEnumRodzajRozliczenia TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::RequiredRodzajRozliczenia(
    TEnumRodzajRozliczenia pValue) {
  // HasItem is asked and not HasData, so an item of the spouse counts here by being in the
  // collection.
  return zwk::GlosRodzaj(pValue, HasItem(kdMal));
}

TPITSkalaRodzajPowiazan TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::RequiredSkalaType(TKogoDane pKD,
                                                                                        TPITSkalaRodzajPowiazan pValue) {
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  const TEnumRodzajRozliczenia rodzaj =
      root ? (root->TargetRR() != rroUndefined ? root->TargetRR() : root->RodzajRozliczenia()) : rroUndefined;
  if (HasData(pKD) || (rodzaj == rroMalzonkowRazem && HasData(kdPod)) || HasData(kdMal)) return rp_PIT36;
  return pValue;
}

QString TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::Sciezka() { return kPrzychodBezKsiag; }
