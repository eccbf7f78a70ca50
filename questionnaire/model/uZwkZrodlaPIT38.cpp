/*
 * Holds one person's capital-gains answers and links them to the PIT-38 and PIT/ZG forms. The
 * inherited collection moves the answers that Pola lists through SciezkiKraj or SciezkiZG, matched
 * by position, so the two orders must change together. The tax rate stands outside these lists:
 * the items of a person share one box for it, which the collection writes in UpdateForms and
 * rereads in Update during a reconstruction, each after the inherited pass.
 */
#include "questionnaire/model/uZwkZrodlaPIT38.h"

#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"

namespace {

const QString kStawka = QStringLiteral("PIT38_StawkaPodatku");
const QString kPodstawa = QStringLiteral("PIT38_PodstawaObliczeniaPodatku");

}  // namespace

void TZrodloPIT38::CreateChilds() {
  TZwkPozycjaOsobna::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Koszty"));
  StawkaPodatku = Make<TZezFloat>(this, QStringLiteral("StawkaPodatku"));
}

QString TZrodloPIT38::KomunikatBrakStawki() { return QStringLiteral("Nie podano stawki podatku."); }

// The lookup runs with its create flag off, so reading or checking the rate does not make a
// return.
TFormularz* TZrodloPIT38::Zeznanie() const {
  THZestaw* holder = GetHolder();
  THolder* ret = holder ? holder->FHolder<THPIT38>(Kogo(), false, 0) : nullptr;
  return ret ? ret->Form() : nullptr;
}

TPoleFormularza* TZrodloPIT38::PoleStawki() const { return zwk::Pole(Zeznanie(), kStawka); }

void TZrodloPIT38::Update() {
  TZwkPozycjaOsobna::Update();
  // The rate is not in Pola, so the inherited pass leaves it out; it must be reread before the
  // check, which tests whether it is empty.
  StawkaPodatku->Update(nullptr, true);
  SprawdzStawke();
}

void TZrodloPIT38::SprawdzStawke() {
  if (!StawkaPodatku->Empty()) return;
  auto* podstawa = dynamic_cast<TPFKwotowe*>(zwk::Pole(Zeznanie(), kPodstawa));
  // A base of 100.00 with no rate goes on to the message; a missing return, an empty base or one
  // of 0 or less stops here.
  if (!podstawa || podstawa->Empty() || podstawa->GetValue() <= Currency()) return;
  // Both the item's and the collection's Update run this check, so the text test keeps a second
  // run from adding the message again.
  if (!StawkaPodatku->UserMessageCls()->HasText(KomunikatBrakStawki()))
    StawkaPodatku->UserMessageCls()->Add(KomunikatBrakStawki(), err_Mid);
}

void TZrodloPIT38_WierszPIT8C::CreateChilds() {
  TZrodloPIT38::CreateChilds();
  PrzychodPIT8C = Make<TZezCurrency>(this, QStringLiteral("PrzychodPIT8C"));
  KosztyPIT8C = Make<TZezCurrency>(this, QStringLiteral("KosztyPIT8C"));
}

void TZrodloPIT38Zagranica::CreateChilds() {
  TZrodloPIT38::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
}

TIntf<IZrodloPIT38_WierszPIT8C> TZrodloPIT38Col::AddPolska(TKogoDane pKogo) {
  return TIntf<IZrodloPIT38_WierszPIT8C>(dynamic_cast<TZrodloPIT38_WierszPIT8C*>(DodajPolska(pKogo)));
}

TIntf<IZrodloPIT38Zagranica> TZrodloPIT38Col::AddZagranica(TKogoDane pKogo) {
  return TIntf<IZrodloPIT38Zagranica>(dynamic_cast<TZrodloPIT38Zagranica*>(DodajZagranica(pKogo)));
}

TZrodloPIT38* TZrodloPIT38Col::Pozycja(int pIndex) const { return dynamic_cast<TZrodloPIT38*>(GetItemObject(pIndex)); }

void TZrodloPIT38Col::Update() {
  TZwkZeznanieOsobneCol::Update();
  TRootNode* root = GetZeznawik();
  if (!root || !root->Reconstruction()) return;
  for (int i = 0; i < ItemCount(); ++i) {
    TZrodloPIT38* item = Pozycja(i);
    if (!item) continue;
    // The reading comes before the check, which would otherwise judge the rate held before the
    // rebuild.
    zwk::Czytaj(item->StawkaPodatku, item->PoleStawki());
    item->SprawdzStawke();
  }
}

void TZrodloPIT38Col::UpdateForms() {
  TZwkZeznanieOsobneCol::UpdateForms();
  for (int i = 0; i < ItemCount(); ++i) {
    if (TZrodloPIT38* item = Pozycja(i)) zwk::Zapisz(item->StawkaPodatku, item->PoleStawki());
  }
}

const THolderClass* TZrodloPIT38Col::KlasaZeznania() const { return THolderClass::Of<THPIT38>(); }

QStringList TZrodloPIT38Col::SciezkiKraj() const {
  return {QStringLiteral("InnePrzychody.PIT38_InnePrzychody_Przych.PIT38_ppInnePrzychody_Przych"),
          QStringLiteral("InnePrzychody.PIT38_InnePrzychody_Koszty.PIT38_ppInnePrzychody_Koszty"),
          QStringLiteral("PrzychodyPIT8C.PIT38_PrzychPIT8C"), QStringLiteral("PrzychodyPIT8C.PIT38_KosztyPIT8C")};
}

QStringList TZrodloPIT38Col::SciezkiZG() const {
  return {QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBPrzychPapiery"),
          QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBKosztyPapiery"),
          QStringLiteral("PIT38.PITZG_PodatekPapiery")};
}

// Each class fixes its domestic flag in its constructor, and the casts in AddPolska and
// AddZagranica rely on this choice. The person is still kdUndef here, until SetKogo is called.
TZwkPozycjaOsobna* TZrodloPIT38Col::NowaPozycja(bool pPolska) {
  if (pPolska) return TSysInterfaced::Make<TZrodloPIT38_WierszPIT8C>(this, QStringLiteral("TZrodloPIT38_WierszPIT8C"));
  return TSysInterfaced::Make<TZrodloPIT38Zagranica>(this, QStringLiteral("TZrodloPIT38Zagranica"));
}
