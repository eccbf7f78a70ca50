/*
 * Links three yes/no answers of a person to the three options of one choice on that person's
 * PIT-28. Items are looked up by person before one is made, so the user path and the reading path
 * share AddKogo. During a reconstruction Update fills the items from the forms; afterwards
 * UpdateForms carries the answers the other way and ClearForms empties the whole choice. The
 * item's own Delete asks the other lump-sum topics of the model root first and may refuse.
 */
#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczkiInne.h"

namespace {

// Has to stay above the three option paths: they are built from it during static initialisation,
// which follows the order of definition within the file.
const QString kWybor = QStringLiteral("PIT28_CzyZwolnienie");
const QString kCalosc = kWybor + QStringLiteral(".TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal");
const QString kCzesc = kWybor + QStringLiteral(".TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal");
const QString kNie = kWybor + QStringLiteral(".NieKorzystZwolnieniePrzychPrzyRyczal");

}  // namespace

void TOsobaKorzystaZeZwolnieniaArt21Ryczalt::CreateChilds() {
  TSubNode::CreateChilds();
  TakOdCalosciPrzychodow = Make<TZezBoolean>(this, QStringLiteral("TakOdCalosciPrzychodow"));
  TakOdCzesciPrzychodow = Make<TZezBoolean>(this, QStringLiteral("TakOdCzesciPrzychodow"));
  Nie = Make<TZezBoolean>(this, QStringLiteral("Nie"));
}

void TOsobaKorzystaZeZwolnieniaArt21Ryczalt::Update() {
  TSubNode::Update();
  for (TZezField* f : {TakOdCalosciPrzychodow, TakOdCzesciPrzychodow, Nie}) f->Update(nullptr, true);
}

// Without a model root there is no topic to ask, so the item is deleted unconditionally. The
// topics are not asked the same way: lease and advances go through HasNotNullItem, the other two
// through HasItem.
void TOsobaKorzystaZeZwolnieniaArt21Ryczalt::Delete() {
  auto* root = ZeznawikOf(this);
  bool potrzebny = false;
  if (root) {
    const TKogoDane k = FKogo;
    if (root->DGRyczalt() && root->DGRyczalt()->HasItem(k)) potrzebny = true;
    if (root->NajemRyczalt() && root->NajemRyczalt()->HasNotNullItem(k)) potrzebny = true;
    if (root->SprzPrzetProdRosZwierzRyczal() && root->SprzPrzetProdRosZwierzRyczal()->HasItem(k)) potrzebny = true;
    if (root->ZaliczkiPIT28() && root->ZaliczkiPIT28()->HasNotNullItem(k)) potrzebny = true;
  }
  if (!potrzebny) {
    TSubNode::Delete();
    return;
  }
  // The flag can only be set inside the root branch, so root is not null here. Without dialogs the
  // refusal is silent.
  if (root->ZeznawikDialogs()) {
    root->ZeznawikDialogs()->ShowInfoMessage(
        QStringLiteral("Nie można usunąć modułu \"Dodatkowe informacje ryczałt ") + zwk::SlowoOsoby(FKogo) +
        QStringLiteral("\" - podanie tych danych jest wymagane jak istnieją inne moduły ryczałtowe."));
  }
}

TKogoDane TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::KogoOfItem(TZezNode* pItem) const {
  auto* item = dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21Ryczalt*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TOsobaKorzystaZeZwolnieniaArt21Ryczalt* TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::ItemOfKogo(TKogoDane pKogo) const {
  return dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21Ryczalt*>(GetItemByKogo(pKogo));
}

TZezNode* TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::AddKogo(TKogoDane pKogo) {
  if (TZezNode* item = GetItemByKogo(pKogo)) return item;
  // The person is set inside the factory, before the item is handed over, because the collection
  // tells its items apart by person alone.
  return AddItemVetoable([this, pKogo]() -> TZezNode* {
    auto* item = TSysInterfaced::Make<TOsobaKorzystaZeZwolnieniaArt21Ryczalt>(this, QString());
    item->SetKogo(pKogo);
    return item;
  });
}

TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::Add(TKogoDane pKogo) {
  return TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt>(
      dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21Ryczalt*>(AddKogo(pKogo)));
}

void TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::Update() {
  TRootNode* root = GetZeznawik();
  if (!root || !root->Reconstruction()) {
    for (int i = 0; i < ItemCount(); ++i) GetItemObject(i)->Update();
    return;
  }
  // Items are made from the returns found, one per person: a further PIT-28 of the same person
  // would be read into the item already there.
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT28>())) {
    auto* item = dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21Ryczalt*>(AddKogo(h->Kogo()));
    if (!item) continue;
    zwk::Czytaj(item->TakOdCalosciPrzychodow, zwk::Pole(h->Form(), kCalosc));
    zwk::Czytaj(item->TakOdCzesciPrzychodow, zwk::Pole(h->Form(), kCzesc));
    zwk::Czytaj(item->Nie, zwk::Pole(h->Form(), kNie));
  }
}

void TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  THZestaw* holder = GetHolder();
  auto* root = ZeznawikOf(this);
  if (!holder) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21Ryczalt*>(GetItemObject(i));
    if (!item) continue;
    const TKogoDane k = item->Kogo();
    // Decides whether the item may bring a PIT-28 into being. With all three answers false, no
    // PIT-28 yet and no lease data, the item is skipped and no form is made; a single true answer
    // is enough to make one.
    const bool odpowiedz =
        item->TakOdCalosciPrzychodow->Value() || item->TakOdCzesciPrzychodow->Value() || item->Nie->Value();
    if (!odpowiedz && !holder->FHolder<THPIT28>(k, false, 0) &&
        !(root && root->NajemRyczalt() && root->NajemRyczalt()->HasData(k))) {
      continue;
    }
    THolder* pit28 = holder->FHolder<THPIT28>(k, true, 0);
    TFormularz* f = pit28 ? pit28->Form() : nullptr;
    if (!f) continue;
    const std::pair<TZezBoolean*, const QString*> pary[] = {
        {item->TakOdCalosciPrzychodow, &kCalosc}, {item->TakOdCzesciPrzychodow, &kCzesc}, {item->Nie, &kNie}};
    // Only a true answer is written; a false one is just attached to its option with
    // BindCalcField. With part = true and the others false, kCzesc is written and kCalosc and kNie
    // are bound.
    for (const auto& [odp, sciezka] : pary) {
      if (odp->Value()) {
        zwk::Zapisz(odp, zwk::Pole(f, *sciezka));
      } else {
        odp->BindCalcField(zwk::Pole(f, *sciezka));
      }
    }
  }
}

void TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT28>())) {
    // Emptying the parent member covers the three options below it, so they need no separate pass.
    if (TFormNode* w = h->Form()->FindMember(kWybor)) w->SetEmpty(true);
  }
}

TEnumRodzajRozliczenia TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::RequiredRodzajRozliczenia(
    TEnumRodzajRozliczenia pValue) {
  // Only the spouse's item counts: the taxpayer's own answer leaves the settlement as it came in.
  if (HasNotNullItem(kdMal) && pValue != rroMalzonkowOsobno) return rroMalzonkowRazem;
  return pValue;
}

QStringList TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::Sciezki() { return {kCalosc, kCzesc, kNie}; }
