/*
 * Carries social and health contributions, with the taxable income and tax due, between the
 * questionnaire and the returns of the taxpayer and the spouse. Each person has one section per
 * form of taxation: scale, flat rate and lump sum. Update reads the returns into the sections and
 * then opens or closes them by what TStateCheck finds; UpdateForms goes the other way and asks for
 * a return only when its section has something to write. In a joint settlement the spouse's scale
 * section works on the taxpayer's return, which is why reading, writing and clearing all ask
 * OsobaZeznaniaSkala first. The collection keeps a single item, adds it by itself when it is
 * needed, and the item refuses deletion for as long as that holds.
 */
#include "questionnaire/model/uZwkSkladkiZus.h"

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"

namespace {

using zwk::TRodzajSkladki;

// Reading, writing, clearing and the check on a deceased spouse all loop over this table. A kind
// left out of it would be skipped by all four, and one added needs its case in
// TSkladkiZus::Skladka.
constexpr TRodzajSkladki kSkladki[] = {zwk::rsSpoleczne, zwk::rsSpoleczneZagranica, zwk::rsZdrowotne,
                                       zwk::rsZdrowotneZagranica};
// The forms whose sections are opened and closed; each needs its case in Sekcja.
constexpr TFormaOpodatkowania kFormy[] = {foSkala, foLiniowka, foRyczalt};

// The taxable income and the tax due of each return.
const QString kDochodPIT36 = QStringLiteral("ObliczeniePodatku.PIT36_DochodDoOpodatkowania");
const QString kDochodPIT37 = QStringLiteral("OdliczeniaOdDochodu.PIT37_DochodPoOdliczeniach");
const QString kPodatekSkala = QStringLiteral("ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny");
const QString kDochodPIT36L = QStringLiteral("PIT36L_DochodDoOpodatkowania");
const QString kPodatekPIT36L = QStringLiteral("PIT36L_PodatekNalezny");
const QString kDochodPIT28 = QStringLiteral("PIT28_PrzychodPoOdliczeniachLacznie");
const QString kPodatekPIT28 = QStringLiteral("PIT28_KwotaNaleznegoRyczaltu");

TPoleFormularza* PoleDochodu(TFormularz* pZeznanie, TFormaOpodatkowania pForma) {
  switch (pForma) {
    case foSkala: {
      // Two returns share the scale form, and their income boxes have different paths, so the
      // return's kind is asked first. A return that is no TPITSkala gives null.
      auto* pit = dynamic_cast<TPITSkala*>(pZeznanie);
      if (!pit) return nullptr;
      return zwk::PoleFormy(pit, zwk::JestPIT36(pit) ? kDochodPIT36 : kDochodPIT37);
    }
    case foLiniowka:
      return zwk::PoleFormy(pZeznanie, kDochodPIT36L);
    case foRyczalt:
      return zwk::PoleFormy(pZeznanie, kDochodPIT28);
  }
  return nullptr;
}

TPoleFormularza* PolePodatku(TFormularz* pZeznanie, TFormaOpodatkowania pForma) {
  switch (pForma) {
    case foSkala:
      // Unlike the income, the tax has one path for both scale returns, so no kind has to be
      // asked.
      return zwk::PoleFormy(pZeznanie, kPodatekSkala);
    case foLiniowka:
      return zwk::PoleFormy(pZeznanie, kPodatekPIT36L);
    case foRyczalt:
      return zwk::PoleFormy(pZeznanie, kPodatekPIT28);
  }
  return nullptr;
}

// Empty, or a sum of terms every one of which is calculated.
bool PustaLubWyliczana(TZezField* f) {
  // An empty answer passes whatever its sum holds; only a filled one has its terms looked at.
  if (f->Empty()) return true;
  return !f->Sumator().isEmpty() && !f->SumatorHasNoCalculated();
}

// A contribution into its box: a sum of calculated terms, or no answer,
// only follows the box; anything else is written.
void ZapiszSkladke(TZezField* f, TPoleFormularza* pBox) {
  // Without a box the answer is neither bound nor written.
  if (!pBox) return;
  if (!f->SumatorHasNoCalculated() && (!f->Sumator().isEmpty() || f->Empty())) {
    // Binding makes the answer follow the box, so a figure the form works out is not written back
    // into it as if it had been entered.
    f->BindCalcField(pBox);
  } else {
    zwk::Zapisz(f, pBox);
  }
}

TEnumRodzajRozliczenia RodzajOf(const TSubNode* pNode) {
  // Without a holder the result is rroUndefined, so every test for a joint settlement fails and
  // each person is taken as filing alone.
  THZestaw* holder = pNode->GetHolder();
  return holder ? holder->RodzajRozliczenia() : rroUndefined;
}

}  // namespace

// --- answers and sections ----------------------------------------------------------------------------

bool TSkladkaZdrowotnaZagraniczna::AcceptCalcError(TError* pError) {
  // Refuses two kinds of error, known only by a piece of their text: one saying that an amount is
  // exceeded, one that contributions exceed something. The match is exact and minds letter case,
  // so a change in the wording of those messages would let them through. No error at all is
  // accepted.
  if (!pError) return true;
  const QString& t = pError->Text();
  return !t.contains(QStringLiteral("przekracza kwotę")) && !t.contains(QStringLiteral("przekraczają składki"));
}

void TSkladkiZus::CreateChilds() {
  TSubNode::CreateChilds();
  Spoleczne = Make<TZezCurrency>(this, QString());
  // Both foreign contributions, social as well as health, use the class that filters calculation
  // errors; the domestic ones use the plain currency field.
  SpoleczneZagranica = Make<TSkladkaZdrowotnaZagraniczna>(this, QString());
  Zdrowotne = Make<TZezCurrency>(this, QString());
  ZdrowotneZagranica = Make<TSkladkaZdrowotnaZagraniczna>(this, QString());
  DochodDoOpodatkowania = Make<TZezCurrency>(this, QString());
  // The income and the tax are marked as results, so that figures merely read from a return can be
  // told from the person's own answers. UpdateForms relies on this when it decides whether a
  // section asks for a return.
  DochodDoOpodatkowania->SetIsResult(true);
  PodatekNalezny = Make<TZezCurrency>(this, QString());
  PodatekNalezny->SetIsResult(true);
}

TZezCurrency* TSkladkiZus::Skladka(TRodzajSkladki pRodzaj) const {
  switch (pRodzaj) {
    case zwk::rsSpoleczne:
      return Spoleczne;
    case zwk::rsSpoleczneZagranica:
      return SpoleczneZagranica;
    case zwk::rsZdrowotne:
      return Zdrowotne;
    case zwk::rsZdrowotneZagranica:
      return ZdrowotneZagranica;
  }
  // Reached only for a value outside the four kinds. The loops here take their values from
  // kSkladki and use the result without a null test.
  return nullptr;
}

void TSkladkiZus::AktywujPola(bool pEnabled) {
  // The casts give the list one element type, which the loop needs since the fields are of two
  // classes.
  for (TZezField* f : {static_cast<TZezField*>(Spoleczne), static_cast<TZezField*>(SpoleczneZagranica),
                       static_cast<TZezField*>(Zdrowotne), static_cast<TZezField*>(ZdrowotneZagranica),
                       static_cast<TZezField*>(DochodDoOpodatkowania), static_cast<TZezField*>(PodatekNalezny)}) {
    f->SetEnabled(pEnabled);
  }
  // Closing a section drops the default values of the two results; the contributions' values are
  // not touched here.
  if (!pEnabled) {
    DochodDoOpodatkowania->SetDefaultValue(QVariant());
    PodatekNalezny->SetDefaultValue(QVariant());
  }
}

// --- a person ----------------------------------------------------------------------------------------

void TSkladkiZusPodatnika::CreateChilds() {
  TKogoNode::CreateChilds();
  Skala = Make<TSkladkiZus>(this, QString());
  Liniowka = Make<TSkladkiZus>(this, QString());
  Ryczalt = Make<TSkladkiZus>(this, QString());
}

TSkladkiZus* TSkladkiZusPodatnika::Sekcja(TFormaOpodatkowania pForma) const {
  switch (pForma) {
    case foSkala:
      return Skala;
    case foLiniowka:
      return Liniowka;
    case foRyczalt:
      return Ryczalt;
  }
  return nullptr;
}

TKogoDane TSkladkiZusPodatnika::OsobaZeznaniaSkala() const {
  // In a joint settlement kdMal gives kdPod, otherwise kdMal stays kdMal; kdPod is always itself.
  // This holds for the scale only: the flat-rate and lump-sum returns are looked up under the
  // person's own code.
  return Kogo() == kdMal && RodzajOf(this) == rroMalzonkowRazem ? kdPod : Kogo();
}

void TSkladkiZusPodatnika::AktualizujAktywnoscSekcji(const TStateCheck& pStateCheck) {
  for (TFormaOpodatkowania f : kFormy) {
    Sekcja(f)->AktywujPola(pStateCheck.IstniejaObiektyZrodelPrzychodowLubKwotySkladek(Kogo(), f));
  }
}

void TSkladkiZusPodatnika::Czytaj() {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const TKogoDane k = Kogo();
  const bool wierszeMalzonka = k == kdMal && RodzajOf(this) == rroMalzonkowRazem;
  auto czytajSekcje = [&](TSkladkiZus* s, TFormularz* f, TFormaOpodatkowania forma) {
    // Without a return the section keeps what it had; nothing is emptied.
    if (!f) return;
    // The person given is k and not the return's owner, so that on a joint return the spouse's
    // section gets the spouse's boxes.
    for (TRodzajSkladki r : kSkladki) zwk::Czytaj(s->Skladka(r), zwk::PoleSkladki(f, k, forma, r, true));
    if (forma == foSkala && wierszeMalzonka) {
      // The joint return's income and tax are the taxpayer's section's.
      s->DochodDoOpodatkowania->Clear();
      s->PodatekNalezny->Clear();
      return;
    }
    zwk::Czytaj(s->DochodDoOpodatkowania, PoleDochodu(f, forma));
    zwk::Czytaj(s->PodatekNalezny, PolePodatku(f, forma));
  };
  // The returns are looked up without creation, so reading never adds one to the set.
  THolder* skala = holder->FHolder<THPITSkala>(OsobaZeznaniaSkala(), false, 0, rp_Default);
  czytajSekcje(Skala, skala ? skala->Form() : nullptr, foSkala);
  THolder* liniowy = holder->FHolder<THPIT36L>(k, false, 0);
  czytajSekcje(Liniowka, liniowy ? liniowy->Form() : nullptr, foLiniowka);
  THolder* ryczalt = holder->FHolder<THPIT28>(k, false, 0);
  czytajSekcje(Ryczalt, ryczalt ? ryczalt->Form() : nullptr, foRyczalt);
}

void TSkladkiZusPodatnika::UpdateForms() {
  // The sections are written here, not by the inherited pass.
  THZestaw* holder = GetHolder();
  auto* root = ZeznawikOf(this);
  // The root is needed to settle which scale return is created, so without it nothing is written,
  // not even the other two forms.
  if (!holder || !root) return;
  const TKogoDane k = Kogo();
  auto zapiszSekcje = [&](TSkladkiZus* s, THolder* h, TFormaOpodatkowania forma, bool pWynik) {
    TFormularz* f = h ? h->Form() : nullptr;
    if (!f) return;
    for (TRodzajSkladki r : kSkladki) ZapiszSkladke(s->Skladka(r), zwk::PoleSkladki(f, k, forma, r, true));
    // Leaves out income and tax when the return belongs to the other person.
    if (!pWynik) return;
    zwk::Zapisz(s->DochodDoOpodatkowania, PoleDochodu(f, forma));
    zwk::Zapisz(s->PodatekNalezny, PolePodatku(f, forma));
  };
  // The test leaves the result fields aside; otherwise an income read back from a return would be
  // enough to ask for that return again.
  if (!Skala->DeepNullNotResultFields()) {
    const TKogoDane osoba = OsobaZeznaniaSkala();
    THolder* h = holder->FHolder<THPITSkala>(osoba, true, 0, root->RequiredSkalaType(osoba, rp_PIT37));
    // In a joint settlement the spouse has osoba kdPod and k kdMal, so only the four contributions
    // are written and the taxpayer's income and tax on the shared return stay as they are.
    zapiszSekcje(Skala, h, foSkala, osoba == k);
  }
  if (!Liniowka->DeepNullNotResultFields()) {
    zapiszSekcje(Liniowka, holder->FHolder<THPIT36L>(k, true, 0), foLiniowka, true);
  }
  // The lump-sum section has a finer test: answers that only repeat calculated figures count as
  // empty, so they do not bring a PIT-28 into being. One contribution entered by hand is enough to
  // do so.
  const bool ryczaltPusty = PustaLubWyliczana(Ryczalt->Spoleczne) && PustaLubWyliczana(Ryczalt->SpoleczneZagranica) &&
                            PustaLubWyliczana(Ryczalt->Zdrowotne) && PustaLubWyliczana(Ryczalt->ZdrowotneZagranica) &&
                            PustaLubWyliczana(Ryczalt->DochodDoOpodatkowania);
  if (!ryczaltPusty) zapiszSekcje(Ryczalt, holder->FHolder<THPIT28>(k, true, 0), foRyczalt, true);
}

void TSkladkiZusPodatnika::ClearForms() {
  TKogoNode::ClearForms();
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const TKogoDane k = Kogo();
  auto wyczysc = [&](THolder* h, TFormaOpodatkowania forma) {
    TFormularz* f = h ? h->Form() : nullptr;
    if (!f) return;
    // Only the contribution boxes are emptied; the income and tax boxes are left alone. On a joint
    // return each person clears their own boxes, since k is passed here too.
    for (TRodzajSkladki r : kSkladki) {
      if (TPoleFormularza* p = zwk::PoleSkladki(f, k, forma, r, true)) p->SetEmpty(true);
    }
  };
  wyczysc(holder->FHolder<THPITSkala>(OsobaZeznaniaSkala(), false, 0, rp_Default), foSkala);
  wyczysc(holder->FHolder<THPIT36L>(k, false, 0), foLiniowka);
  wyczysc(holder->FHolder<THPIT28>(k, false, 0), foRyczalt);
}

// --- the item ----------------------------------------------------------------------------------------

TSkladkiZusItem::~TSkladkiZusItem() = default;

void TSkladkiZusItem::Construct() {
  TSubNode::Construct();
  // Made after the inherited Construct. The pointer is null until then, which is why Update and
  // Delete test it.
  FStateCheck = std::make_unique<TStateCheck>(ZeznawikOf(this));
}

void TSkladkiZusItem::CreateChilds() {
  TSubNode::CreateChilds();
  Podatnik = Make<TSkladkiZusPodatnika>(this, QString(), kdPod);
  Malzonek = Make<TSkladkiZusPodatnika>(this, QString(), kdMal);
}

TIntf<ISkladkiZusPodatnika> TSkladkiZusItem::SkladkiPodatnika(TKogoDane pKogo) {
  if (pKogo == kdPod) return TIntf<ISkladkiZusPodatnika>(Podatnik);
  if (pKogo == kdMal) return TIntf<ISkladkiZusPodatnika>(Malzonek);
  // A person other than the taxpayer and the spouse has no section, so the result is null.
  return nullptr;
}

void TSkladkiZusItem::Update() {
  TSubNode::Update();
  // Reading back is no change of the user's: outside the root's passes
  // (WygenerujSkladkiZUS) it must start no cycle, which would rebuild the
  // forms under the boxes being read.
  zwk::TProcessingGuard guard(this);
  // Reading comes before the opening and closing of sections, so the defaults dropped for a closed
  // section are not brought back by a later read. It also runs without a state check, which only
  // the second step needs.
  Podatnik->Czytaj();
  Malzonek->Czytaj();
  if (!FStateCheck) return;
  Podatnik->AktualizujAktywnoscSekcji(*FStateCheck);
  Malzonek->AktualizujAktywnoscSekcji(*FStateCheck);
}

void TSkladkiZusItem::UpdateForms() {
  // The persons write their own sections; the inherited pass would hand
  // the sections' answers nothing more.
  Podatnik->UpdateForms();
  Malzonek->UpdateForms();
}

QString TSkladkiZusItem::KomunikatMalzonekZmarl() { return zwk::KomunikatKwotaMalzonkaZmarlego(); }

QString TSkladkiZusItem::KomunikatUsuwania() {
  return QStringLiteral(
      "Nie można usunąć modułu \"Składki ZUS / KRUS\" - podanie tych danych jest wymagane jak istnieją inne moduły "
      "źródeł przychodów.");
}

void TSkladkiZusItem::CheckErrors() {
  TSubNode::CheckErrors();
  if (!zwk::MalzonekZmarl(GetHolder())) return;
  // Each filled flat-rate or lump-sum contribution of a deceased spouse gets its own message, up
  // to eight. The scale section is not looked at here.
  for (TSkladkiZus* s : {Malzonek->Liniowka, Malzonek->Ryczalt}) {
    for (TRodzajSkladki r : kSkladki) {
      TZezCurrency* f = s->Skladka(r);
      if (!f->Empty()) f->UserMessageCls()->Add(KomunikatMalzonekZmarl(), err_Mid);
    }
  }
}

void TSkladkiZusItem::Delete() {
  // The item is needed if either person has income sources under one of the three forms or
  // contributions on the input forms. Once one question is answered yes, the rest are not asked.
  // Without a state check the deletion goes through.
  bool potrzebny = false;
  if (FStateCheck) {
    for (TKogoDane k : {kdPod, kdMal}) {
      potrzebny = potrzebny || FStateCheck->IstniejaObiektyZrodelPrzychodowNaFormSkalaLiniaRyczalt(k) ||
                  FStateCheck->IstniejaSkladkiNaFormularzachWejsciowych(k);
    }
  }
  if (!potrzebny) {
    TSubNode::Delete();
    return;
  }
  auto* root = ZeznawikOf(this);
  // The message depends on there being dialogs, the refusal does not: without them the item stays
  // all the same.
  if (root && root->ZeznawikDialogs()) root->ZeznawikDialogs()->ShowInfoMessage(KomunikatUsuwania());
}

TPITSkalaRodzajPowiazan TSkladkiZusItem::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  // Jointly there is one scale return, so an answer of either person asks for PIT-37 whichever
  // person pKD names. Filing apart, only that person's section counts: with the taxpayer's section
  // filled and pKD = kdMal, pValue comes back unchanged.
  if (RodzajOf(this) == rroMalzonkowRazem) {
    return !Podatnik->Skala->DeepNullNotResultFields() || !Malzonek->Skala->DeepNullNotResultFields() ? rp_PIT37
                                                                                                       : pValue;
  }
  TSkladkiZusPodatnika* osoba = pKD == kdMal ? Malzonek : pKD == kdPod ? Podatnik : nullptr;
  return osoba && !osoba->Skala->DeepNullNotResultFields() ? rp_PIT37 : pValue;
}

// --- the collection ----------------------------------------------------------------------------------

TSkladkiZusCol::~TSkladkiZusCol() = default;

void TSkladkiZusCol::Construct() {
  TZwkKogoCollection::Construct();
  FStateCheck = std::make_unique<TStateCheck>(ZeznawikOf(this));
}

TSkladkiZusItem* TSkladkiZusCol::Item() const {
  // The collection holds at most the one item that matters, at index 0; an empty collection gives
  // null.
  return ItemCount() > 0 ? dynamic_cast<TSkladkiZusItem*>(GetItemObject(0)) : nullptr;
}

TIntf<IZezNode> TSkladkiZusCol::Add() {
  // A second call returns the existing item, so adding twice does not make two.
  if (TSkladkiZusItem* item = Item()) return TIntf<IZezNode>(item);
  return TZwkKogoCollection::Add();
}

void TSkladkiZusCol::Update() {
  TZwkKogoCollection::Update();
  if (TSkladkiZusItem* item = Item()) {
    item->Update();
    return;
  }
  if (!FStateCheck) return;
  // With no item yet, one is added as soon as either person has income sources, social
  // contribution amounts or contributions on the input forms.
  bool potrzebny = false;
  for (TKogoDane k : {kdPod, kdMal}) {
    potrzebny = potrzebny || FStateCheck->IstniejaObiektyZrodelPrzychodowLubKwotySkladekSpolNaFormSkalaLiniaRyczalt(k) ||
                FStateCheck->IstniejaSkladkiNaFormularzachWejsciowych(k);
  }
  if (!potrzebny) return;
  // The inherited Add is called directly, since Item() has just returned null. The item is then
  // fetched again and tested, as the addition may not have gone through.
  TZwkKogoCollection::Add();
  if (TSkladkiZusItem* item = Item()) item->Update();
}

TEnumRodzajRozliczenia TSkladkiZusCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  TSkladkiZusItem* item = Item();
  // A settlement already separate is never changed back.
  if (pValue == rroMalzonkowOsobno || !item) return pValue;
  // Flat-rate data of either person turns a joint settlement into a separate one. This is tested
  // before the spouse's sections below, so it wins when both apply.
  if (pValue == rroMalzonkowRazem &&
      (!item->Podatnik->Liniowka->DeepEmpty() || !item->Malzonek->Liniowka->DeepEmpty())) {
    return rroMalzonkowOsobno;
  }
  // Scale or lump-sum data of the spouse asks for a joint settlement, even when pValue was neither
  // joint nor separate.
  if (!item->Malzonek->Skala->DeepEmpty() || !item->Malzonek->Ryczalt->DeepEmpty()) return rroMalzonkowRazem;
  return pValue;
}
