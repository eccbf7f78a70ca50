// The tax-paid-abroad topic.
//
// Form pass: for the taxpayer's entries, then the spouse's, each entry of a
// country other than Poland is written into the PIT/ZG of its country
// below the PIT-36 when a scale business item of the person has that
// country, and below the PIT-36L when a flat-rate one has; the annex taken
// is the first of the country whose tax box is still empty.

#include "questionnaire/model/uZwkPodatekZaplaconyZaGranica.h"

#include "engine/FieldVariant.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkSystem.h"

namespace uZwkPodatekZaplaconyZaGranica_impl {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;

const QString kPanstwo = QStringLiteral("Panstwo");
// Both tax boxes sit on the same kind of annex, PIT/ZG; which one is used depends on whether the
// annex hangs below a PIT-36 or a PIT-36L.
const QString kSkala = QStringLiteral("PIT36.DG.PITZG_BPodatekDG");
const QString kLiniowka = QStringLiteral("PIT36L.PITZG_PodatekDGLin");

// An empty or unconvertible value yields a default Currency, so a sum can start from a field that
// holds nothing yet.
Currency Kwota(TZezField* f) {
  Currency c;
  if (!f->AsVariant().isValid() || !VariantToCurrency(f->AsVariant(), c)) return Currency();
  return c;
}

// Serves as the test for a free annex in UpdateForms; a null box counts as empty.
bool PustePole(TPoleFormularza* b) { return !b || b->Empty(); }

}  // namespace uZwkPodatekZaplaconyZaGranica_impl

using namespace uZwkPodatekZaplaconyZaGranica_impl;

// --- an entry ----------------------------------------------------------------------------------------

TPodatekZaplaconyZaGranicaItem::TPodatekZaplaconyZaGranicaItem(TSysNode* pParent, const QString& pTextId)
    : TSubNode(pParent, pTextId) {}

void TPodatekZaplaconyZaGranicaItem::Construct() {
  TSubNode::Construct();
  SetInitialized(true);
}

void TPodatekZaplaconyZaGranicaItem::CreateChilds() {
  TSubNode::CreateChilds();
  Kraj = Make<TPodatekKraj>(this, QString());
  PodatekSkala = Make<TZezCurrency>(this, QString());
  PodatekLiniowka = Make<TZezCurrency>(this, QString());
}

// The form in which countries are compared throughout this topic: " Niemcy " and "niemcy" give the
// same key. The forms and new entries get the text as entered, not the key.
QString TPodatekZaplaconyZaGranicaItem::KrajKey() { return Tekst(Kraj->AsVariant()).trimmed().toLower(); }

void TPodatekZaplaconyZaGranicaItem::Update() {
  TSubNode::Update();
  for (TZezField* f : std::initializer_list<TZezField*>{Kraj, PodatekSkala, PodatekLiniowka}) f->Update(nullptr, true);
}

// --- the node of a person ----------------------------------------------------------------------------

TPodatekZaplaconyZaGranicaItem* TPodatekZaplaconyZaGranica::Item(int pIndex) const {
  return dynamic_cast<TPodatekZaplaconyZaGranicaItem*>(GetItemObject(pIndex));
}

TPodatekZaplaconyZaGranicaItem* TPodatekZaplaconyZaGranica::GetItemKraj(const QString& pKraj) const {
  // The argument is normalised here too, so callers may pass either the raw text or a key. An
  // empty text matches an entry that has no country yet.
  const QString kraj = pKraj.trimmed().toLower();
  for (int i = 0; i < ItemCount(); ++i) {
    if (Item(i)->KrajKey() == kraj) return Item(i);
  }
  return nullptr;
}

bool TPodatekZaplaconyZaGranica::HasData(bool pSkala) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (!(pSkala ? Item(i)->PodatekSkala : Item(i)->PodatekLiniowka)->Empty()) return true;
  }
  return false;
}

TIntf<IPodatekZaplaconyZaGranicaItem> TPodatekZaplaconyZaGranica::AddPodatek() {
  // An entry without a country would go again as superfluous at once: the
  // topic does not look at it until the next change.
  auto* col = dynamic_cast<TSysNode*>(Parent());
  // The earlier state is kept and put back, rather than set to false, so that a call made while
  // the topic is already processing does not switch notifications on too early.
  const bool byl = col && col->ChangeNotificationProcessing();
  if (col) col->SetChangeNotificationProcessing(true);
  TIntf<IPodatekZaplaconyZaGranicaItem> entry(DodajKraj(QString()));
  if (col) col->SetChangeNotificationProcessing(byl);
  return entry;
}

// Does not look for an entry of the same country. Callers that pass a country ask GetItemKraj
// first, and a new caller must do the same or the country appears twice.
TPodatekZaplaconyZaGranicaItem* TPodatekZaplaconyZaGranica::DodajKraj(const QString& pKraj) {
  // The country is there before the entry raises its notification.
  return dynamic_cast<TPodatekZaplaconyZaGranicaItem*>(AddItemVetoable([this, pKraj]() -> TZezNode* {
    auto* entry = TSysInterfaced::Make<TPodatekZaplaconyZaGranicaItem>(this, GetItemClass()->Name);
    entry->Kraj->SetDefaultValue(pKraj);
    return entry;
  }));
}

// Brings the entries in line with the person's foreign business items, in two passes under one
// guard. With entries niemcy and francja and foreign items in francja and czechy, niemcy is
// deleted together with its amounts, francja keeps its amounts and czechy is appended.
void TPodatekZaplaconyZaGranica::UpdateOnDGChange() {
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  TDzialGospZasadyOgolneCol* dg = root ? root->DGZasadyOgolneCol() : nullptr;
  if (!dg) return;
  zwk::TProcessingGuard guard(this);
  auto uzywany = [this, dg](const QString& pKey) {
    for (int i = 0; i < dg->ItemCount(); ++i) {
      TDzialGospZasadyOgolne* item = dg->Item(i);
      if (item->Kogo() == FKogo && !item->Polska() && item->KrajKey() == pKey) return true;
    }
    return false;
  };
  // Runs backwards because DeleteAt shifts the entries behind the deleted one.
  for (int i = ItemCount(); i-- > 0;) {
    if (!uzywany(Item(i)->KrajKey())) DeleteAt(i);
  }
  for (int i = 0; i < dg->ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = dg->Item(i);
    // The lookup sees entries added earlier in this loop, so two business items in one country
    // lead to a single entry.
    if (item->Kogo() != FKogo || item->Polska() || GetItemKraj(item->KrajKey())) continue;
    DodajKraj(Tekst(item->Kraj->AsVariant()));
  }
}

void TPodatekZaplaconyZaGranica::Delete() {
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  TDzialGospZasadyOgolneCol* dg = root ? root->DGZasadyOgolneCol() : nullptr;
  for (int i = 0; dg && i < dg->ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = dg->Item(i);
    // One proportional item of this person is enough to refuse; the spouse's items do not matter.
    // The root is not null inside the loop, since dg was obtained from it.
    if (item->Kogo() != FKogo || !item->Proporcja->Value()) continue;
    if (root->ZeznawikDialogs()) {
      root->ZeznawikDialogs()->ShowInfoMessage(
          QStringLiteral("Nie można usunąć modułu \"Podatek zapłacony za granicą - ") + zwk::SlowoOsoby(FKogo) +
          QStringLiteral("\" - podanie tych danych jest wymagane jak istnieją moduły zagraniczne działalności "
                         "gospodarczej z metodą odliczenia proporcjonalnego."));
    }
    return;
  }
  TZezCollection::Delete();
}

void TPodatekZaplaconyZaGranica::Update() {
  TZezCollection::Update();
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TPodatekZaplaconyZaGranicaCol::KogoOfItem(TZezNode* pItem) const {
  auto* node = dynamic_cast<TPodatekZaplaconyZaGranica*>(pItem);
  return node ? node->Kogo() : kdUndef;
}

TPodatekZaplaconyZaGranica* TPodatekZaplaconyZaGranicaCol::Item(int pIndex) const {
  return dynamic_cast<TPodatekZaplaconyZaGranica*>(GetItemObject(pIndex));
}

TDzialGospZasadyOgolneCol* TPodatekZaplaconyZaGranicaCol::DG() const {
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  return root ? root->DGZasadyOgolneCol() : nullptr;
}

// When a person has several nodes the last one wins. Wpis and ReadPITZG go through the nodes from
// the front instead, so they can settle on a different one.
TPodatekZaplaconyZaGranica* TPodatekZaplaconyZaGranicaCol::Wezel(TKogoDane k) const {
  TPodatekZaplaconyZaGranica* out = nullptr;
  for (int i = 0; i < ItemCount(); ++i) {
    if (Item(i)->Kogo() == k) out = Item(i);
  }
  return out;
}

TPodatekZaplaconyZaGranicaItem* TPodatekZaplaconyZaGranicaCol::Wpis(TKogoDane k, const QString& pKraj) const {
  for (int i = 0; i < ItemCount(); ++i) {
    if (Item(i)->Kogo() != k) continue;
    if (TPodatekZaplaconyZaGranicaItem* e = Item(i)->GetItemKraj(pKraj)) return e;
  }
  return nullptr;
}

TIntf<IPodatekZaplaconyZaGranica> TPodatekZaplaconyZaGranicaCol::Add(TKogoDane pKogo) {
  // A node without entries goes again in the change notification after the
  // add (no foreign business of the person has a country): held here until
  // that is known, and nil then.
  TIntf<IZezNode> keep;
  TZezNode* added = AddItemVetoable([this, pKogo, &keep]() -> TZezNode* {
    auto* node = TSysInterfaced::Make<TPodatekZaplaconyZaGranica>(this, QString());
    node->SetKogo(pKogo);
    keep = TIntf<IZezNode>(node);
    return node;
  });
  // The node is searched for among the items still present, since the notification may have
  // removed it meanwhile. The pointer from the add is only compared here, never dereferenced.
  for (int i = 0; added && i < ItemCount(); ++i)
    if (static_cast<TZezNode*>(Item(i)) == added) return TIntf<IPodatekZaplaconyZaGranica>(Item(i));
  return {};
}

// The country is looked up after the node is made, not before: the notification raised by Add can
// already have filled the new node through UtworzBrakujacePodatki, and a blind append would then
// double the entry.
TPodatekZaplaconyZaGranicaItem* TPodatekZaplaconyZaGranicaCol::ZnajdzLubDodaj(TKogoDane k, const QString& pKraj) {
  TPodatekZaplaconyZaGranica* node = Wezel(k);
  if (!node) node = dynamic_cast<TPodatekZaplaconyZaGranica*>(Add(k).get());
  if (!node) return nullptr;
  if (TPodatekZaplaconyZaGranicaItem* e = node->GetItemKraj(pKraj)) return e;
  return node->DodajKraj(pKraj);
}

bool TPodatekZaplaconyZaGranicaCol::HasData(TKogoDane pKogo, bool pSkala) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (Item(i)->Kogo() == pKogo && Item(i)->HasData(pSkala)) return true;
  }
  return false;
}

// Guarantees an entry for the country of each proportional business item, adding the person's node
// first where needed. The node is looked up again for each item because an Add may be refused or
// its node removed at once. Several items in one country share one entry.
void TPodatekZaplaconyZaGranicaCol::UtworzBrakujacePodatki() {
  TDzialGospZasadyOgolneCol* dg = DG();
  if (!dg) return;
  for (TKogoDane k : {kdPod, kdMal}) {
    for (int i = 0; i < dg->ItemCount(); ++i) {
      TDzialGospZasadyOgolne* item = dg->Item(i);
      if (item->Kogo() != k || !item->Proporcja->Value()) continue;
      TPodatekZaplaconyZaGranica* node = Wezel(k);
      if (!node) node = dynamic_cast<TPodatekZaplaconyZaGranica*>(Add(k).get());
      if (node && !node->GetItemKraj(item->KrajKey())) node->DodajKraj(Tekst(item->Kraj->AsVariant()));
    }
  }
}

// An entry is dropped only if both amounts are empty and no proportional item of the person in
// that country is reported. An entry for niemcy with a PIT-36 amount therefore stays even after
// its business item is gone, while an empty one goes.
void TPodatekZaplaconyZaGranicaCol::UsunZbednePodatki() {
  TDzialGospZasadyOgolneCol* dg = DG();
  for (TKogoDane k : {kdPod, kdMal}) {
    TPodatekZaplaconyZaGranica* node = Wezel(k);
    if (!node) continue;
    {
      // The guard covers only the deletion of entries; it ends with this block, before the node
      // itself may be removed.
      zwk::TProcessingGuard guard(node);
      for (int i = node->ItemCount(); i-- > 0;) {
        TPodatekZaplaconyZaGranicaItem* e = node->Item(i);
        if (!e->PodatekSkala->Empty() || !e->PodatekLiniowka->Empty()) continue;
        if (dg && dg->InnaProporcjonalna(nullptr, k, e->KrajKey(), 3)) continue;
        node->DeleteAt(i);
      }
    }
    if (node->ItemCount() > 0) continue;
    // The forms were written already: the node goes without emptying them.
    FBezCzyszczenia = true;
    // ClearForms returns at once while the flag is set, so the flag must enclose this call and
    // nothing more; left on, it would stop later passes from emptying the tax boxes.
    DeleteItem(TIntf<IZezNode>(node));
    FBezCzyszczenia = false;
  }
}

// Looks at any foreign business item, not only the proportional ones that UtworzBrakujacePodatki
// goes by. One such item is enough to call for a node, hence the break after the first.
void TPodatekZaplaconyZaGranicaCol::UpdateOnDGChange() {
  TDzialGospZasadyOgolneCol* dg = DG();
  if (!dg) return;
  for (TKogoDane k : {kdPod, kdMal}) {
    if (Wezel(k)) continue;
    for (int i = 0; i < dg->ItemCount(); ++i) {
      if (dg->Item(i)->Kogo() == k && !dg->Item(i)->Polska()) {
        Add(k);
        break;
      }
    }
  }
  // Comes after the adds so that new nodes are matched with the business items as well.
  for (int i = 0; i < ItemCount(); ++i) Item(i)->UpdateOnDGChange();
}

void TPodatekZaplaconyZaGranicaCol::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  TRootNode* root = GetZeznawik();
  // The adds and deletions below raise notifications of their own; this test, together with the
  // guard, keeps them from starting the same work again.
  if (ChangeNotificationProcessing() || (root && root->InNodeUpdating())) return;
  {
    zwk::TProcessingGuard guard(this);
    // Missing entries are made before superfluous ones are removed, so a node that is about to
    // receive an entry is not thrown away as empty.
    UtworzBrakujacePodatki();
    // Not during a reconstruction: ReadPITZG adds an entry first and sets its amount afterwards,
    // so an entry just added would still look superfluous here.
    if (!root || !root->Reconstruction()) UsunZbednePodatki();
  }
  TZwkKogoCollection::ChangeNotification(Sender, Node, Accept);
}

void TPodatekZaplaconyZaGranicaCol::ItemDeleted() {
  TZwkKogoCollection::ItemDeleted();
  // Matching runs after a deletion too, so a person who still has foreign business items is given
  // a node again through Add.
  UpdateOnDGChange();
}

// --- reading the forms -------------------------------------------------------------------------------

void TPodatekZaplaconyZaGranicaCol::Update() {
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) {
    Reconstruct();
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

void TPodatekZaplaconyZaGranicaCol::Reconstruct() {
  // The returns come with their person and a flag for the flat-rate kind; that flag selects the
  // tax box to read and the amount to fill.
  zwk::ZeznaniaDzialalnosci(GetHolder(),
                            [this](THolder* h, TKogoDane k, bool pLiniowy) { ReadPITZG(h, k, pLiniowy); });
}

void TPodatekZaplaconyZaGranicaCol::ReadPITZG(THolder* pReturn, TKogoDane k, bool pLiniowka) {
  // Below a PIT-36 the annexes are asked for by person. Below a PIT-36L they are asked for with
  // kdUndef, while k still decides whose entry receives the amount.
  const TKogoDane kk = pLiniowka ? kdUndef : k;
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(kk, false, i);
    if (!zg) break;
    TFormularz* f = zg->Form();
    auto* box = dynamic_cast<TPFKwotowe*>(Pole(f, pLiniowka ? kLiniowka : kSkala));
    // An annex without tax in this box creates no entry, even if its country is filled in.
    if (!box || box->Empty()) continue;
    const QString kraj = Tekst(Pole(f, kPanstwo) ? Pole(f, kPanstwo)->GetAsVariant() : QVariant());
    // The first entry of the country in any node of the person, else a
    // new one in the person's first node (or a new node).
    TPodatekZaplaconyZaGranicaItem* e = nullptr;
    TPodatekZaplaconyZaGranica* first = nullptr;
    for (int n = 0; n < ItemCount() && !e; ++n) {
      if (Item(n)->Kogo() != k) continue;
      if (!first) first = Item(n);
      e = Item(n)->GetItemKraj(kraj);
    }
    if (!e) {
      if (!first) first = dynamic_cast<TPodatekZaplaconyZaGranica*>(Add(k).get());
      e = first ? first->DodajKraj(kraj) : nullptr;
    }
    if (!e) continue;
    TZezCurrency* a = pLiniowka ? e->PodatekLiniowka : e->PodatekSkala;
    // Amounts are added up, not replaced: two annexes of one country with 100 and 50 leave 150 in
    // one entry. The total is right only if the entries start without amounts.
    a->SetAsVariant(CurrencyVariant(Kwota(a) + box->GetValue()));
  }
}

// --- writing the forms -------------------------------------------------------------------------------

void TPodatekZaplaconyZaGranicaCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  THZestaw* holder = GetHolder();
  TDzialGospZasadyOgolneCol* dg = DG();
  if (!holder || !dg) return;
  // An amount alone does not bring up a return: the person must have a business item in that
  // country taxed the matching way. The country is compared by key, so case and outer spaces do
  // not matter.
  auto maForme = [dg](TKogoDane k, const QString& pKey, bool pSkala) {
    for (int i = 0; i < dg->ItemCount(); ++i) {
      TDzialGospZasadyOgolne* item = dg->Item(i);
      if (item->Kogo() == k && item->KrajKey() == pKey && (pSkala ? item->Skala() : item->Liniowka())) return true;
    }
    return false;
  };
  for (TKogoDane k : {kdPod, kdMal}) {
    for (int n = 0; n < ItemCount(); ++n) {
      if (Item(n)->Kogo() != k) continue;
      TPodatekZaplaconyZaGranica* node = Item(n);
      for (int i = 0; i < node->ItemCount(); ++i) {
        TPodatekZaplaconyZaGranicaItem* e = node->Item(i);
        const QString key = e->KrajKey();
        // The key is lower-cased, so the literal has to be lower-case too.
        if (key == QStringLiteral("polska")) continue;
        const QString kraj = Tekst(e->Kraj->AsVariant());
        if (maForme(k, key, true)) {
          THolder* ret = zwk::ZeznanieSkalaOsoby(this, k);
          // The test for an empty box keeps a second entry of the country from overwriting the
          // first. It relies on ClearForms having emptied the boxes beforehand, otherwise an annex
          // filled in an earlier pass would count as taken.
          THolder* zg = zwk::ZalacznikZGKraju(ret, k, kraj, [](TFormularz* f) { return PustePole(Pole(f, kSkala)); });
          if (zg) Zapisz(e->PodatekSkala, Pole(zg->Form(), kSkala));
        }
        // Not an alternative to the branch above: a person with a scale item and a flat-rate item
        // in one country gets an annex below each return.
        if (maForme(k, key, false)) {
          THolder* ret = holder->FHolder<THPIT36L>(k, true, 0);
          THolder* zg =
              zwk::ZalacznikZGKraju(ret, k, kraj, [](TFormularz* f) { return PustePole(Pole(f, kLiniowka)); });
          if (zg) Zapisz(e->PodatekLiniowka, Pole(zg->Form(), kLiniowka));
        }
      }
    }
  }
}

void TPodatekZaplaconyZaGranicaCol::ClearForms() {
  if (FBezCzyszczenia) return;
  TZwkKogoCollection::ClearForms();
  THZestaw* holder = GetHolder();
  for (int i = 0; holder && i < holder->Count(); ++i) {
    THolder* ret = holder->GetItem(i);
    if (!dynamic_cast<THPITSkala*>(ret) && !dynamic_cast<THPIT36L*>(ret)) continue;
    for (int j = 0;; ++j) {
      // Asked with kdUndef rather than a person, as one return may be walked here without knowing
      // whose annexes it holds; the first missing index ends the walk.
      THolder* zg = ret->FHolder<THPITZG>(kdUndef, false, j);
      if (!zg) break;
      // Both boxes are emptied under either kind of return, so an amount is not left behind in the
      // box the return does not use.
      for (const QString& p : {kSkala, kLiniowka}) {
        if (TPoleFormularza* b = Pole(zg->Form(), p)) b->SetEmpty(true);
      }
    }
  }
}

// --- votes -------------------------------------------------------------------------------------------

TEnumRodzajRozliczenia TPodatekZaplaconyZaGranicaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // S means the spouse has an entry that is not null throughout, L that either person has a
  // flat-rate amount.
  bool S = false;
  bool L = false;
  for (int n = 0; n < ItemCount(); ++n) {
    TPodatekZaplaconyZaGranica* node = Item(n);
    for (int i = 0; i < node->ItemCount(); ++i) {
      TPodatekZaplaconyZaGranicaItem* e = node->Item(i);
      if (node->Kogo() == kdMal && !e->DeepNull()) S = true;
      if (!e->PodatekLiniowka->Empty()) L = true;
    }
  }
  // A spouse's entry asks for joint filing, but a flat-rate amount of either person rules that
  // out: S without L turns rroPodatnika into rroMalzonkowRazem, S with L gives rroMalzonkowOsobno.
  // A settlement that is already separate stays so.
  if (S) return !L && pValue != rroMalzonkowOsobno ? rroMalzonkowRazem : rroMalzonkowOsobno;
  // Without a spouse's entry only the two preferential settlements have to give way to a flat-rate
  // amount: joint becomes separate, and single parent becomes rroPodatnika. Other values pass
  // unchanged.
  if (pValue == rroMalzonkowRazem && L) return rroMalzonkowOsobno;
  if (pValue == rroOsobySamotnieWychowujacejDziecko && L) return rroPodatnika;
  return pValue;
}

TPITSkalaRodzajPowiazan TPodatekZaplaconyZaGranicaCol::RequiredSkalaType(TKogoDane pKD,
                                                                          TPITSkalaRodzajPowiazan pValue) {
  // Only a scale amount votes for the PIT-36; a person with flat-rate amounts alone leaves the
  // value as it came in.
  return HasData(pKD, true) ? rp_PIT36 : pValue;
}

QStringList TPodatekZaplaconyZaGranicaCol::SciezkiPITZG() { return {kPanstwo, kSkala, kLiniowka}; }
