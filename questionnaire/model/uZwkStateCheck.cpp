/*
 * Answers whether a person has income sources in the questionnaire or contribution amounts on the
 * forms, per form of taxation. TStateCheck joins a model side, which asks the root's topic
 * collections, with a form side, which finds the person's return and then the contribution box on
 * it. The path helpers in zwk translate a form of taxation and a kind of contribution into that
 * box. Missing roots, holders, returns and boxes count as no data. The form side keeps the holder
 * the root had when TStateCheck was constructed, so the root needs its holder by then.
 */
#include "questionnaire/model/uZwkStateCheck.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkEmerytura.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkTopics.h"

namespace zwk {

namespace {

// [form of taxation][contribution]: the auxiliary box's path; the printed
// box is its first segment.
const char* const kSciezki[3][4] = {
    {"PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS", "PIT36PIT37_ZagranicznaSkladkaZUS.PIT36PIT37_ppZagranicznaSkladkaZUS",
     "PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna",
     "PIT36PIT37_ZagraniczneSkladkaZdrowotna.PIT36PIT37_ppZagraniczneSkladkaZdrowotna"},
    {"PIT36L_SkladkiZUS.PIT36L_pp1SkladkiZUS", "PIT36L_ZagraniczneSkladkiZUS.PIT36L_ppZagraniczneSkladkiZUS",
     "PIT36L_SkladkaZdrowotna.PIT36L_ppSkladkaZdrowotna",
     "PIT36L_ZagranicznaSkladkaZdrowotna.PIT36L_ppZagranicznaSkladkaZdrowotna"},
    {"PIT28_SkladkiZUS.PIT28_ppSkladkiZUS", "PIT28_WtymSkladki.PIT28_ppWtymSkladki",
     "PIT28_SkladkaZdrowotna.PIT28_ppSkladkaZdrowotna",
     "PIT28_WtymSkladkaZdrowotnaZagraniczna.PIT28_ppWtymSkladkaZdrowotnaZagraniczna"},
};

}  // namespace

// The full path is tried directly first. If that fails, PIT36L_SkladkiZUS.PIT36L_pp1SkladkiZUS is
// split at the first dot: PIT36L_SkladkiZUS is searched at any depth, then PIT36L_pp1SkladkiZUS is
// looked up inside it.
TPoleFormularza* PoleFormy(TFormularz* pForm, const QString& pPath) {
  if (!pForm) return nullptr;
  if (auto* p = dynamic_cast<TPoleFormularza*>(pForm->FindMember(pPath))) return p;
  // A box kept in a section of the form: its first segment found below.
  const int kropka = pPath.indexOf(u'.');
  TFormNode* pierwszy = pForm->FindDescendantMember(kropka < 0 ? pPath : pPath.left(kropka));
  if (!pierwszy) return nullptr;
  // A path without a dot names the box itself, so the member just found is the answer, provided it
  // is a box.
  if (kropka < 0) return dynamic_cast<TPoleFormularza*>(pierwszy);
  return dynamic_cast<TPoleFormularza*>(pierwszy->FindMember(pPath.mid(kropka + 1)));
}

// Both enums serve as indexes into kSciezki, so their order must match its rows and columns. For
// foLiniowka and rsZdrowotne the entry is [1][2],
// PIT36L_SkladkaZdrowotna.PIT36L_ppSkladkaZdrowotna; without pPomocnicze it is cut at the dot to
// PIT36L_SkladkaZdrowotna.
QString SciezkaSkladki(TFormaOpodatkowania pForma, TRodzajSkladki pRodzaj, bool pPomocnicze) {
  const QString s = QLatin1String(kSciezki[pForma][pRodzaj]);
  return pPomocnicze ? s : s.left(s.indexOf(u'.'));
}

// Domestic and foreign contributions of the same sort share a row pair; only social versus health
// decides which one.
QString ParaSkladki(TRodzajSkladki pRodzaj) {
  return pRodzaj == rsSpoleczne || pRodzaj == rsSpoleczneZagranica ? QStringLiteral("OdliczeniaOdDochoduStratMalzonkow")
                                                                    : QStringLiteral("OdliczeniaOdPodatkuMalzonkow");
}

TPoleFormularza* PoleSkladki(TFormularz* pZeznanie, TKogoDane k, TFormaOpodatkowania pForma, TRodzajSkladki pRodzaj,
                             bool pPomocnicze) {
  if (!pZeznanie) return nullptr;
  const QString sciezka = SciezkaSkladki(pForma, pRodzaj, pPomocnicze);
  // Only the scale return has a row for each spouse, so k matters only here; the other two returns
  // are searched without it.
  if (pForma == foSkala) {
    auto* pit = dynamic_cast<TPITSkala*>(pZeznanie);
    return Pole(Wiersz(pit, ParaSkladki(pRodzaj), k), sciezka);
  }
  return PoleFormy(pZeznanie, sciezka);
}

}  // namespace zwk

// --- the model side ----------------------------------------------------------------------------------

bool TZeznawikStateCheck_SkladkiZus::IstniejaObiektyZrodelPrzychodow(TKogoDane pKogo,
                                                                     TFormaOpodatkowania pFormaOpodatkowania) const {
  uZwkSystem::TZeznawik* root = Zeznawik();
  if (!root) return false;
  // A topic collection that does not exist counts as having no data.
  auto ma = [pKogo](TZwkKogoCollection* c) { return c && c->HasData(pKogo); };
  // Business and special agricultural production serve two forms of taxation. The flag splits
  // them: false asks for the scale items, true for the flat-rate ones, so each item should count
  // under one form only if HasData keeps them apart.
  auto maLiniowy = [pKogo](TZwkKogoCollection* c, bool pLiniowy) { return c && c->HasData(pKogo, pLiniowy); };
  switch (pFormaOpodatkowania) {
    case foSkala:
      return ma(root->StosunekPracy()) || ma(root->Emerytura()) || maLiniowy(root->DGZasadyOgolne(), false) ||
             maLiniowy(root->DzialySpecjalneProdukcjiRolnej(), false) ||
             ma(root->DzialySpecjalneProdukcjiRolnejBezKsiag()) || ma(root->NajemSkala()) ||
             ma(root->DzialalnoscOsobista()) || ma(root->PrawaAutorskie()) || ma(root->OdplatneZbycieRzeczyArt10()) ||
             ma(root->InneZrodla());
    case foLiniowka:
      return maLiniowy(root->DGZasadyOgolne(), true) || maLiniowy(root->DzialySpecjalneProdukcjiRolnej(), true);
    case foRyczalt:
      return ma(root->DGRyczalt()) || ma(root->SprzPrzetProdRosZwierzRyczal());
  }
  // Reached only by a value outside the three enumerators.
  return false;
}

// --- the form side -----------------------------------------------------------------------------------

namespace {

// The return of the person under the form of taxation, not created: for
// the spouse of a joint settlement the taxpayer's scale return.
TFormularz* ZeznanieOsoby(THZestaw* pHolder, TKogoDane k, TFormaOpodatkowania pForma) {
  if (!pHolder) return nullptr;
  THolder* h = nullptr;
  switch (pForma) {
    case foSkala: {
      // In a joint settlement the spouse has no scale return of their own: kdMal becomes kdPod
      // under rroMalzonkowRazem and stays kdMal under any other kind of settlement. The flat-rate
      // and lump-sum returns below are looked up for k itself.
      const TKogoDane wlasciciel = k == kdMal && pHolder->RodzajRozliczenia() == rroMalzonkowRazem ? kdPod : k;
      // The false asks for an existing return only, so a query never adds a form to the set.
      h = pHolder->FHolder<THPITSkala>(wlasciciel, false, 0, rp_Default);
      break;
    }
    case foLiniowka:
      h = pHolder->FHolder<THPIT36L>(k, false, 0);
      break;
    case foRyczalt:
      h = pHolder->FHolder<THPIT28>(k, false, 0);
      break;
  }
  return h ? h->Form() : nullptr;
}

// A missing form or member counts as not filled, so callers may pass the result of Form()
// unchecked.
bool Wypelnione(TFormularz* pForm, const char* pNazwa) {
  TFormNode* n = pForm ? pForm->FindDescendantMember(QLatin1String(pNazwa)) : nullptr;
  return n && n->Wypelniono();
}

}  // namespace

// True as soon as the domestic or the foreign amount is present. The two are read at different
// levels: for social contributions on PIT-28 the domestic one comes from
// PIT28_SkladkiZUS.PIT28_ppSkladkiZUS, the foreign one from the printed box PIT28_WtymSkladki.
bool TFormsStateCheck::Niepuste(TKogoDane pOsoba, TFormaOpodatkowania pForma, bool pZdrowotne) const {
  TFormularz* f = ZeznanieOsoby(FZestawHolder, pOsoba, pForma);
  if (!f) return false;
  const zwk::TRodzajSkladki krajowa = pZdrowotne ? zwk::rsZdrowotne : zwk::rsSpoleczne;
  const zwk::TRodzajSkladki zagraniczna = pZdrowotne ? zwk::rsZdrowotneZagranica : zwk::rsSpoleczneZagranica;
  // The person asked about is passed on, not the owner of the return: for the spouse in a joint
  // settlement f is the taxpayer's form, and pOsoba picks the spouse's row on it.
  TPoleFormularza* a = zwk::PoleSkladki(f, pOsoba, pForma, krajowa, true);
  if (a && !a->Empty()) return true;
  TPoleFormularza* b = zwk::PoleSkladki(f, pOsoba, pForma, zagraniczna, false);
  return b && !b->Empty();
}

bool TFormsStateCheck::IstniejaKwotySkladekSpolecznych(TKogoDane pOsoba, TFormaOpodatkowania pForma) const {
  return Niepuste(pOsoba, pForma, false);
}

bool TFormsStateCheck::IstniejaKwotySkladekZdrowotnych(TKogoDane pOsoba, TFormaOpodatkowania pForma) const {
  return Niepuste(pOsoba, pForma, true);
}

// --- both together -----------------------------------------------------------------------------------

TStateCheck::TStateCheck(uZwkSystem::TZeznawik* pZeznawik)
    : FZeznawik(pZeznawik),
      FFormsStateCheck(std::make_unique<TFormsStateCheck>(pZeznawik ? pZeznawik->Holder() : nullptr)),
      FZeznawikStateCheck(std::make_unique<TZeznawikStateCheck_SkladkiZus>(pZeznawik)) {}

TStateCheck::~TStateCheck() = default;

bool TStateCheck::IstniejaObiektyZrodelPrzychodow(TKogoDane pKogo, TFormaOpodatkowania pForma) const {
  return FZeznawikStateCheck->IstniejaObiektyZrodelPrzychodow(pKogo, pForma);
}

// The model is asked first; the forms are searched only when it has no income source.
bool TStateCheck::IstniejaObiektyZrodelPrzychodowLubKwotySkladek(TKogoDane pKogo, TFormaOpodatkowania pForma) const {
  return IstniejaObiektyZrodelPrzychodow(pKogo, pForma) ||
         FFormsStateCheck->IstniejaKwotySkladekSpolecznych(pKogo, pForma) ||
         FFormsStateCheck->IstniejaKwotySkladekZdrowotnych(pKogo, pForma);
}

// Health contributions count as well as social ones, despite the name, because each of the three
// calls checks both.
bool TStateCheck::IstniejaObiektyZrodelPrzychodowLubKwotySkladekSpolNaFormSkalaLiniaRyczalt(TKogoDane pKogo) const {
  return IstniejaObiektyZrodelPrzychodowLubKwotySkladek(pKogo, foSkala) ||
         IstniejaObiektyZrodelPrzychodowLubKwotySkladek(pKogo, foLiniowka) ||
         IstniejaObiektyZrodelPrzychodowLubKwotySkladek(pKogo, foRyczalt);
}

// Looks at the model alone, so amounts on the returns have no influence here.
bool TStateCheck::IstniejaObiektyZrodelPrzychodowNaFormSkalaLiniaRyczalt(TKogoDane pKogo) const {
  return IstniejaObiektyZrodelPrzychodow(pKogo, foSkala) || IstniejaObiektyZrodelPrzychodow(pKogo, foLiniowka) ||
         IstniejaObiektyZrodelPrzychodow(pKogo, foRyczalt);
}

// Covers the information forms the person received, not the returns. One filled contribution on
// any of them ends the search.
bool TStateCheck::IstniejaSkladkiNaFormularzachWejsciowych(TKogoDane pKogo) const {
  THZestaw* holder = FZeznawik ? FZeznawik->Holder() : nullptr;
  if (!holder) return false;
  // Forms are numbered from 0 and the first missing index ends the loop: with two PIT-11 forms,
  // indexes 0 and 1 are examined and the lookup of 2 stops it. Passing false keeps that last
  // lookup from creating a form.
  for (int i = 0;; ++i) {
    THolder* h = holder->FHolder<THPIT11>(pKogo, false, i);
    if (!h) break;
    if (Wypelnione(h->Form(), "SkladkaZUS") || Wypelnione(h->Form(), "SkladkaZdrowotna")) return true;
  }
  // The same walk with its own numbering; only the health contribution is looked for on these
  // forms.
  for (int i = 0;; ++i) {
    THolder* h = holder->FHolder<THPIT40A11A>(pKogo, false, i);
    if (!h) break;
    if (Wypelnione(h->Form(), "SkladkaZdrowotna")) return true;
  }
  return false;
}
