/*
 * Carries lump-sum revenue items between the questionnaire and the PIT/28A boxes named by the
 * paths below. Each item belongs to one person and is either domestic or foreign. While the root
 * is reconstructing, Update builds the items from the forms; otherwise it updates the existing
 * ones. UpdateForms goes the other way and ClearForms empties the boxes. All three form operations
 * share one path set, kPIT28A, so reading, writing and clearing address the same boxes.
 */
#include "questionnaire/model/uZwkSprzPrzetProdRosZwierz.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;

const QString kRodzaj = QStringLiteral("PIT28A_Rodzaj");
// Initialisation follows the order of definition, so the row must stand before the two paths built
// from it, and kPIT28A after every path it takes.
const QString kWiersz = QStringLiteral("PIT28A_PrzychSprzedProdRosliZwierz20");
const QString kPrzychodPl = kWiersz + QStringLiteral(".PIT28A_ppPrzychSprzedProdRosliZwierz20Polska");
const QString kPrzychodZg = kWiersz + QStringLiteral(".PIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica");
const QString kArt17Pl = QStringLiteral("PIT28A_Przych20art17.PIT28A_ppPrzych20art17Polska");
const QString kArt17Zg = QStringLiteral("PIT28A_Przych20art17.PIT28A_ppPrzych20art17Zagranica");
const zwk::TSciezkiPIT28A kPIT28A{kRodzaj, kWiersz, kPrzychodPl, kPrzychodZg, kArt17Pl, kArt17Zg};

}  // namespace

void TSprzPrzetProdRosZwierzRyczalt::CreateChilds() {
  TSubNode::CreateChilds();
  RodzajDzialalnosci = Make<TZezText>(this, QStringLiteral("RodzajDzialalnosci"));
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  PrzychodArt17 = Make<TZezCurrency>(this, QStringLiteral("PrzychodArt17"));
}

void TSprzPrzetProdRosZwierzRyczalt::Update() {
  TSubNode::Update();
  for (TZezField* f : std::initializer_list<TZezField*>{RodzajDzialalnosci, Przychod, PrzychodArt17}) {
    f->Update(nullptr, true);
  }
}

void TSprzPrzetProdRosZwierzRyczalt::CheckErrors() {
  TSubNode::CheckErrors();
  THZestaw* holder = GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  // The message needs a stated activity with both revenue fields empty; an amount in either one is
  // enough to suppress it.
  if (set && set->GetCheckAllErrors() && !RodzajDzialalnosci->Empty() && Przychod->Empty() && PrzychodArt17->Empty()) {
    Przychod->UserMessageCls()->Add(
        QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu."), err_Mid);
  }
  // Outside the condition above, so it runs on partial checks and without a holder too.
  zwk::SprawdzMalzonkaZmarlego(this, FKogo);
}

TKogoDane TSprzPrzetProdRosZwierzRyczaltCol::KogoOfItem(TZezNode* pItem) const {
  auto* item = dynamic_cast<TSprzPrzetProdRosZwierzRyczalt*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TSprzPrzetProdRosZwierzRyczalt* TSprzPrzetProdRosZwierzRyczaltCol::Item(int pIndex) const {
  return dynamic_cast<TSprzPrzetProdRosZwierzRyczalt*>(GetItemObject(pIndex));
}

// The lambda sets the person before AddItemVetoable receives the item; domestic or foreign is
// fixed by the constructor and has no setter. The result can be null, and Reconstruct allows for
// that.
TSprzPrzetProdRosZwierzRyczalt* TSprzPrzetProdRosZwierzRyczaltCol::Make(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TSprzPrzetProdRosZwierzRyczalt*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    // Qualified because this class's own Make hides the inherited template.
    auto* item = TSysInterfaced::Make<TSprzPrzetProdRosZwierzRyczalt>(
        this, QStringLiteral("TSprzPrzetProdRosZwierzRyczalt"), pPolska);
    item->SetKogo(pKogo);
    return item;
  }));
}

TIntf<ISprzPrzetProdRosZwierzRyczalt> TSprzPrzetProdRosZwierzRyczaltCol::AddPolska(TKogoDane pKogo) {
  return TIntf<ISprzPrzetProdRosZwierzRyczalt>(Make(pKogo, true));
}

TIntf<ISprzPrzetProdRosZwierzRyczalt> TSprzPrzetProdRosZwierzRyczaltCol::AddZagranica(TKogoDane pKogo) {
  return TIntf<ISprzPrzetProdRosZwierzRyczalt>(Make(pKogo, false));
}

void TSprzPrzetProdRosZwierzRyczaltCol::Update() {
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) {
    Reconstruct(kdPod);
    Reconstruct(kdMal);
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

// The callback creates an item for k and hands out its three fields as targets; when no item was
// made it hands out an empty set instead.
void TSprzPrzetProdRosZwierzRyczaltCol::Reconstruct(TKogoDane k) {
  const auto maDane = [](TPoleFormularza* pBox) { return !zwk::PustyDlaZeznawika(pBox); };
  zwk::OdbudujPIT28A(GetHolder(), k, kPIT28A, maDane, [this, k](bool pPolska) {
    TSprzPrzetProdRosZwierzRyczalt* item = Make(k, pPolska);
    return item ? zwk::TPolaPIT28A{item->RodzajDzialalnosci, item->Przychod, item->PrzychodArt17} : zwk::TPolaPIT28A{};
  });
}

// Four passes put a person's domestic items on the forms before the foreign ones, whatever their
// order in the collection: with a foreign item at index 0 and a domestic one at index 1, index 1
// is written first.
void TSprzPrzetProdRosZwierzRyczaltCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  Write(kdPod, true);
  Write(kdMal, true);
  Write(kdPod, false);
  Write(kdMal, false);
}

void TSprzPrzetProdRosZwierzRyczaltCol::Write(TKogoDane k, bool pPolska) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  for (int i = 0; i < ItemCount(); ++i) {
    TSprzPrzetProdRosZwierzRyczalt* item = Item(i);
    // An item without any answers is skipped, so it leaves no trace on the forms.
    if (!item || item->Kogo() != k || item->Polska() != pPolska || item->DeepNull()) continue;
    zwk::ZapiszPIT28A(holder, k, pPolska, kPIT28A, {item->RodzajDzialalnosci, item->Przychod, item->PrzychodArt17});
  }
}

void TSprzPrzetProdRosZwierzRyczaltCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  zwk::WyczyscPIT28A(GetHolder(), kPIT28A);
}

TEnumRodzajRozliczenia TSprzPrzetProdRosZwierzRyczaltCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // The spouse's flag goes before the taxpayer's; a swap would still compile.
  return zwk::GlosOsobno(pValue, HasItem(kdMal), HasItem(kdPod));
}

QStringList TSprzPrzetProdRosZwierzRyczaltCol::SciezkiPIT28A() {
  // The row path kWiersz is not listed, though kPIT28A contains it; it appears here only as the
  // prefix of the two revenue paths.
  return {kRodzaj, kPrzychodPl, kPrzychodZg, kArt17Pl, kArt17Zg};
}
