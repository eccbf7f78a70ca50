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
const QString kWiersz = QStringLiteral("PIT28A_PrzychSprzedProdRosliZwierz20");
const QString kPrzychodPl = kWiersz + QStringLiteral(".PIT28A_ppPrzychSprzedProdRosliZwierz20Polska");
const QString kPrzychodZg = kWiersz + QStringLiteral(".PIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica");
const QString kArt17Pl = QStringLiteral("PIT28A_Przych20art17.PIT28A_ppPrzych20art17Polska");
const QString kArt17Zg = QStringLiteral("PIT28A_Przych20art17.PIT28A_ppPrzych20art17Zagranica");

bool Pusty(TPoleFormularza* pBox) { return !pBox || pBox->Empty(); }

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
  if (set && set->GetCheckAllErrors() && !RodzajDzialalnosci->Empty() && Przychod->Empty() && PrzychodArt17->Empty()) {
    Przychod->UserMessageCls()->Add(
        QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu."), err_Mid);
  }
  zwk::SprawdzMalzonkaZmarlego(this, FKogo);
}

TKogoDane TSprzPrzetProdRosZwierzRyczaltCol::KogoOfItem(TZezNode* pItem) const {
  auto* item = dynamic_cast<TSprzPrzetProdRosZwierzRyczalt*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TSprzPrzetProdRosZwierzRyczalt* TSprzPrzetProdRosZwierzRyczaltCol::Item(int pIndex) const {
  return dynamic_cast<TSprzPrzetProdRosZwierzRyczalt*>(GetItemObject(pIndex));
}

TSprzPrzetProdRosZwierzRyczalt* TSprzPrzetProdRosZwierzRyczaltCol::Make(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TSprzPrzetProdRosZwierzRyczalt*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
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

void TSprzPrzetProdRosZwierzRyczaltCol::Reconstruct(TKogoDane k) {
  THZestaw* holder = GetHolder();
  THolder* pit28 = holder ? holder->FHolder<THPIT28>(k, false, 0) : nullptr;
  if (!pit28) return;
  for (bool polska : {true, false}) {
    const QString& przychod = polska ? kPrzychodPl : kPrzychodZg;
    const QString& art17 = polska ? kArt17Pl : kArt17Zg;
    for (int n = 0;; ++n) {
      THolder* a = pit28->FHolder<THPIT28A>(kdUndef, false, n);
      if (!a) break;
      TFormularz* f = a->Form();
      if (zwk::PustyDlaZeznawika(Pole(f, przychod)) && zwk::PustyDlaZeznawika(Pole(f, art17))) continue;
      TSprzPrzetProdRosZwierzRyczalt* item = Make(k, polska);
      if (!item) continue;
      Czytaj(item->RodzajDzialalnosci, Pole(f, kRodzaj));
      Czytaj(item->Przychod, Pole(f, przychod));
      Czytaj(item->PrzychodArt17, Pole(f, art17));
    }
  }
}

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
  const QString& przychod = pPolska ? kPrzychodPl : kPrzychodZg;
  const QString& art17 = pPolska ? kArt17Pl : kArt17Zg;
  for (int i = 0; i < ItemCount(); ++i) {
    TSprzPrzetProdRosZwierzRyczalt* item = Item(i);
    if (!item || item->Kogo() != k || item->Polska() != pPolska || item->DeepNull()) continue;
    THolder* pit28 = holder->FHolder<THPIT28>(k, true, 0);
    if (!pit28) continue;
    const QString rodzaj = Tekst(item->RodzajDzialalnosci->AsVariant());
    THolder* a = zwk::Zalacznik(pit28, THolderClass::Of<THPIT28A>(), 0, [&](TFormularz* f) {
      TPoleFormularza* r = Pole(f, kRodzaj);
      return r && Tekst(r->GetAsVariant()) == rodzaj && Pusty(Pole(f, przychod)) && Pusty(Pole(f, art17));
    });
    TFormularz* f = a ? a->Form() : nullptr;
    if (!f) continue;
    Zapisz(item->RodzajDzialalnosci, Pole(f, kRodzaj));
    Zapisz(item->Przychod, Pole(f, przychod));
    Zapisz(item->PrzychodArt17, Pole(f, art17));
  }
}

void TSprzPrzetProdRosZwierzRyczaltCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT28>())) {
    for (int n = 0;; ++n) {
      THolder* a = h->FHolder<THPIT28A>(kdUndef, false, n);
      if (!a) break;
      TFormularz* f = a->Form();
      if (!f) continue;
      if (TFormNode* w = f->FindMember(kWiersz)) w->SetDeepEmpty(true);
      for (const QString& p : {kArt17Pl, kArt17Zg}) {
        if (TPoleFormularza* b = Pole(f, p)) b->SetEmpty(true);
      }
    }
  }
}

TEnumRodzajRozliczenia TSprzPrzetProdRosZwierzRyczaltCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  return zwk::GlosOsobno(pValue, HasItem(kdMal), HasItem(kdPod));
}

QStringList TSprzPrzetProdRosZwierzRyczaltCol::SciezkiPIT28A() {
  return {kRodzaj, kPrzychodPl, kPrzychodZg, kArt17Pl, kArt17Zg};
}
