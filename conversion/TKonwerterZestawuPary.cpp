// The pair operations: for each ordered pair of settlement kinds, whose
// forms travel and what becomes of the tax-scale return. Eight pairs keep
// one return for the taxpayer and carry it over section by section; the
// four to or from spouses jointly hand it to the merge or the split.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/TTrzymanyObiekt.h"
#include "engine/TFormulDataList.h"
#include "engine/TPoleFormularza.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <initializer_list>
#include <span>
#include <vector>

using namespace Konwersja;
using L = QLatin1StringView;

namespace {

TDataTransferPITForm* FormaPIT(IDataTransferForm* pForm) { return dynamic_cast<TDataTransferPITForm*>(pForm); }
TDataTransferForm* Forma(IDataTransferForm* pForm) { return dynamic_cast<TDataTransferForm*>(pForm); }

// Used together with TrzymajDoKonca: both must hold before an annex's transfer object is kept past
// its own loop step.
bool TrzymanyDoKonca(TPITy pRodzaj) { return pRodzaj == PITB || pRodzaj == PITZ || pRodzaj == PITBR || pRodzaj == PITDS; }

}  // namespace

// The switches by which one pair differs from another in PrzeniesPITSkalaPodatnika. All are off by
// default, so a pair names only what it needs. The designated initialisers below must follow the
// order of these fields, so moving a field breaks them.
struct TKonwerterZestawu::TOpisPary {
  // The return's receipt data and receipts.
  bool Pokwitowania = false;
  // From spouses separately: each PIT/O loses the spouse's identification.
  bool BezDanychMalzonkaPITO = false;
  // Into spouses jointly.
  bool DoRazem = false;
  // Individual to jointly: the paid advances come along.
  bool Zaliczki = false;
  // Individual to separately: PIT/B, PIT/Z, PIT/BR and PIT/DS held to the end.
  bool TrzymajDoKonca = false;
  // Only a view: the descriptions built from it are static, so the arrays behind it must last as
  // long as the program.
  std::span<const TAneksPITSkala> Aneksy = {};
};

// --- the forms -------------------------------------------------------------------------------------

void TKonwerterZestawu::PrzeniesFormy(TKogoDane pKogoDane, std::initializer_list<TPrzenies> pPominiete) {
  // The forms are carried over in this order, for one person per call. A method missing from this
  // table is not run, and naming it in pPominiete has no effect.
  static const TPrzenies kKolejnosc[] = {
      &TKonwerterZestawu::PrzeniesPIT28,     &TKonwerterZestawu::PrzeniesPIT36L, &TKonwerterZestawu::PrzeniesPIT38,
      &TKonwerterZestawu::PrzeniesPIT39,     &TKonwerterZestawu::PrzeniesPITCFC, &TKonwerterZestawu::PrzeniesPIT16A,
      &TKonwerterZestawu::PrzeniesPIT19A,    &TKonwerterZestawu::PrzeniesPITOP,  &TKonwerterZestawu::PrzeniesZAP3,
      &TKonwerterZestawu::PrzeniesPIT11,     &TKonwerterZestawu::PrzeniesPITR,   &TKonwerterZestawu::PrzeniesPIT40A11A,
      &TKonwerterZestawu::PrzeniesPIT8C};
  for (TPrzenies przenies : kKolejnosc) {
    bool pominiety = false;
    // Skipping works by comparing member pointers, so a caller names the very method it wants left
    // out.
    for (TPrzenies p : pPominiete) pominiety = pominiety || p == przenies;
    if (!pominiety) (this->*przenies)(pKogoDane);
  }
}

// --- the taxpayer's return carried over ----------------------------------------------------------

void TKonwerterZestawu::PrzeniesPITSkalaPodatnika(const TOpisPary& pPara) {
  TTrzymanyObiekt<IDataTransferPITSkala> zrodlo = Trzymaj(FSourceZestaw->GetPITSkala(kogo_podatnika, false, rp_PIT36));
  // PIT-37 is asked for only when PIT-36 gave nothing, so at most one return is carried over.
  if (!zrodlo) zrodlo = Trzymaj(FSourceZestaw->GetPITSkala(kogo_podatnika, false, rp_PIT37));
  auto* formaZrodla = dynamic_cast<TDataTransferPITSkala*>(zrodlo.get());
  TPITSkala* skala = formaZrodla ? formaZrodla->PITSkala() : nullptr;
  // Leaving before the target is requested means that a set without a scale return doesn't gain
  // one.
  if (!skala) return;
  TXmlDocument dokument;
  TTrzymanyObiekt<IDataTransferPITSkala> cel =
      Trzymaj(FTargetZestaw->GetPITSkala(kogo_podatnika, true, JestemPIT36(skala) ? rp_PIT36 : rp_PIT37));
  auto* formaCelu = dynamic_cast<TDataTransferPITSkala*>(cel.get());
  TPITSkala* skalaCelu = formaCelu ? formaCelu->PITSkala() : nullptr;
  if (!skalaCelu) return;

  if (pPara.Pokwitowania) {
    formaCelu->SetUPOData(formaZrodla->GetUPOData());
    for (int i = 0, n = formaZrodla->UPOACount(); i < n; ++i) Trzymaj(formaCelu->GetDataTransferUPOA(i, true));
  }

  // Objects moved in here live until the method ends, past the copying of the sections. Being
  // declared after cel, the vector is destroyed before it.
  std::vector<TTrzymanyObiekt<IDataTransferForm>> doKonca;
  for (const TAneksPITSkala& a : pPara.Aneksy) {
    // Some annexes have a separate list in each person's column, and then only the taxpayer's list
    // is read. Others share one list in the return.
    TFormulDataList* lista = a.Miejsce == TMiejsceAneksu::NaOsobe
                                 ? dynamic_cast<TFormulDataList*>(KolumnaOsoby(Wezel(skala, a.Lista), kdPod))
                                 : Lista(skala, a.Lista);
    const std::vector<TFormNode*> aneksy = Elementy(lista);
    for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
      TFormNode* aneks = aneksy[static_cast<std::size_t>(i)];
      // A shared list may mix both persons' annexes, each marked with its owner. Skipped ones
      // still advance i, so the index passed on is the position in the source list.
      if (a.Miejsce == TMiejsceAneksu::Oznaczone && KogoDane(aneks) != kdPod) continue;
      TTrzymanyObiekt<IDataTransferForm> nowy = KopiujAneks(aneks, formaCelu, a.Rodzaj, kogo_podatnika, i, dokument);
      TDataTransferForm* forma = Forma(nowy.get());
      if (!forma) continue;
      // Must come after KopiujAneks, which fills the annex from the source. Clearing the spouse's
      // boxes earlier would let the copy bring them back.
      if (a.Rodzaj == PITO && pPara.BezDanychMalzonkaPITO) {
        TFormNode* dane = KolumnaOsoby(Wezel(forma->Formularz(), L("DaneIdentyfikacyjne")), kdMal);
        for (QLatin1StringView pole : DaneMalzonkaPITO()) {
          if (TFormNode* p = Wezel(dane, pole)) p->SetEmpty(true);
        }
      }
      // The move empties the local holder, so nothing after this point may rely on nowy. Annexes
      // not kept are let go at the end of their own step.
      if (pPara.TrzymajDoKonca && TrzymanyDoKonca(a.Rodzaj)) {
        doKonca.push_back(std::move(nowy));
      }
    }
  }

  // The table gives each section's path and the way to carry it, so a new section needs an entry
  // there and not code here. Annexes are already in place when this starts.
  for (const TKrok& k : SekcjePITSkala()) {
    TFormNode* z = Wezel(skala, k.Sciezka);
    TFormNode* c = Wezel(skalaCelu, k.Sciezka);
    switch (k.Sposob) {
      case TSposob::Kopia:
        KopiujWezel(z, c, dokument);
        break;
      case TSposob::KopiaKolumny:
        // The taxpayer's column is found by person in the source, but is always column 1 in the
        // target.
        KopiujWezel(KolumnaOsoby(z, kdPod), Kolumna(c, 1), dokument);
        break;
      case TSposob::Wartosc:
        KopiujWartosc(z, c);
        break;
      case TSposob::WartoscKolumny:
        KopiujWartosc(Wezel(KolumnaOsoby(z, kdPod), k.Pole), Wezel(Kolumna(c, 1), k.Pole));
        break;
      case TSposob::Rok:
        // A year the program computes itself is not copied. It passes only if the field is not a
        // result field, or is one with CalcLockByUser() set, so a value entered by hand survives.
        if (auto* rok = dynamic_cast<TPoleFormularza*>(z); rok && (!rok->GetIsResultField() || rok->CalcLockByUser())) {
          KopiujWartosc(z, c);
        }
        break;
      case TSposob::DoRazem:
        // The source value is ignored here: for pairs into a joint return the box is emptied in
        // the target, and for the others it is left alone.
        if (pPara.DoRazem && c) c->SetEmpty(true);
        break;
      case TSposob::Zaliczki:
        // Only KonwertujPodatnikNaRazem sets this switch, so in the other pairs these sections
        // stay as the target has them.
        if (pPara.Zaliczki) KopiujWezel(z, c, dokument);
        break;
    }
  }
}

// Makes the annex in the target, fills it and hands back its holder, so the caller decides how
// long it lives. The holder is empty when pCel is null, and callers check the form before using
// it.
TTrzymanyObiekt<IDataTransferForm> TKonwerterZestawu::KopiujAneks(TFormNode* pAneks, TDataTransferPITForm* pCel,
                                                                  TPITy pRodzaj, TKogoDanePIT pKogo, int pIndex,
                                                                  TXmlDocument& pDokument) {
  if (!pCel) return {};
  TTrzymanyObiekt<IDataTransferForm> nowy = Trzymaj(pCel->GetPIT(pRodzaj, pKogo, pIndex, true));
  TDataTransferForm* forma = Forma(nowy.get());
  if (!forma) return nowy;
  KopiujDoFormularza(pAneks, forma, pDokument);
  if (pRodzaj == SSER) {
    // An SSER has annexes of its own. They are created through the new SSER and not through the
    // return, so this step needs the outer form to exist first.
    TDataTransferPITForm* sser = FormaPIT(nowy.get());
    for (const TAneksFormy& w : AneksySSER()) {
      const std::vector<TFormNode*> wewnetrzne = Elementy(Lista(pAneks, w.Lista));
      for (int j = 0; sser && j < static_cast<int>(wewnetrzne.size()); ++j) {
        TTrzymanyObiekt<IDataTransferForm> nowyW = Trzymaj(sser->GetPIT(w.Rodzaj, j, true, urpUspDefault));
        KopiujDoFormularza(wewnetrzne[static_cast<std::size_t>(j)], Forma(nowyW.get()), pDokument);
      }
    }
  }
  return nowy;
}

// --- the eight pairs that keep the taxpayer's return ---------------------------------------------

void TKonwerterZestawu::KonwertujPodatnikNaSamotny() {
  // All forms of the table travel except PIT-36L.
  PrzeniesFormy(kdPod, {&TKonwerterZestawu::PrzeniesPIT36L});
  static const TOpisPary k{.Aneksy = AneksyPodatnikNaSamotny()};
  PrzeniesPITSkalaPodatnika(k);
}

// The one pair that brings the paid advances along. PIT-36L, PIT/16A and PIT/19A stay behind, as
// they do in KonwertujSamotnyNaRazem.
void TKonwerterZestawu::KonwertujPodatnikNaRazem() {
  PrzeniesFormy(kdPod, {&TKonwerterZestawu::PrzeniesPIT36L, &TKonwerterZestawu::PrzeniesPIT16A,
                        &TKonwerterZestawu::PrzeniesPIT19A});
  static const TOpisPary k{.DoRazem = true, .Zaliczki = true, .Aneksy = AneksyPodatnikNaRazem()};
  PrzeniesPITSkalaPodatnika(k);
}

// The only pair that sets TrzymajDoKonca. No form is skipped, and the receipts go along.
void TKonwerterZestawu::KonwertujPodatnikNaOsobno() {
  PrzeniesFormy(kdPod, {});
  static const TOpisPary k{.Pokwitowania = true, .TrzymajDoKonca = true, .Aneksy = AneksyZwykle()};
  PrzeniesPITSkalaPodatnika(k);
}

void TKonwerterZestawu::KonwertujSamotnyNaPodatnik() {
  PrzeniesFormy(kdPod, {});
  static const TOpisPary k{.Aneksy = AneksyZwykle()};
  PrzeniesPITSkalaPodatnika(k);
}

// Differs from KonwertujPodatnikNaRazem in two ways: the advances are not copied, and the annexes
// come from the ordinary list.
void TKonwerterZestawu::KonwertujSamotnyNaRazem() {
  PrzeniesFormy(kdPod, {&TKonwerterZestawu::PrzeniesPIT36L, &TKonwerterZestawu::PrzeniesPIT16A,
                        &TKonwerterZestawu::PrzeniesPIT19A});
  static const TOpisPary k{.DoRazem = true, .Aneksy = AneksyZwykle()};
  PrzeniesPITSkalaPodatnika(k);
}

void TKonwerterZestawu::KonwertujSamotnyNaOsobno() {
  PrzeniesFormy(kdPod, {});
  static const TOpisPary k{.Pokwitowania = true, .Aneksy = AneksyZwykle()};
  PrzeniesPITSkalaPodatnika(k);
}

// The target is for one person alone, so the spouse's identification is cleared from each PIT/O
// after copying.
void TKonwerterZestawu::KonwertujOsobnoNaPodatnik() {
  PrzeniesFormy(kdPod, {});
  static const TOpisPary k{.Pokwitowania = true, .BezDanychMalzonkaPITO = true, .Aneksy = AneksyZwykle()};
  PrzeniesPITSkalaPodatnika(k);
}

// As KonwertujOsobnoNaPodatnik, but without PIT-36L.
void TKonwerterZestawu::KonwertujOsobnoNaSamotny() {
  PrzeniesFormy(kdPod, {&TKonwerterZestawu::PrzeniesPIT36L});
  static const TOpisPary k{.Pokwitowania = true, .BezDanychMalzonkaPITO = true, .Aneksy = AneksyZwykle()};
  PrzeniesPITSkalaPodatnika(k);
}

// --- the four pairs to or from spouses jointly -----------------------------------------------------

TKonwerterZestawu::TZwrotPodatnika TKonwerterZestawu::ZwrotZeWspolnego(bool pJestemPIT36, TPopForm pPopFormPod) {
  // With pfUndef the person's return keeps the joint return's kind. A joint PIT-36 may also give a
  // PIT-37 when pfPIT37 is set, but a joint PIT-37 with pfPIT36 gives Brak, as does any other
  // value.
  if (pPopFormPod == pfUndef) return pJestemPIT36 ? TZwrotPodatnika::PIT36 : TZwrotPodatnika::PIT37;
  if (pJestemPIT36 && pPopFormPod == pfPIT36) return TZwrotPodatnika::PIT36;
  if (pPopFormPod == pfPIT37) return TZwrotPodatnika::PIT37;
  return TZwrotPodatnika::Brak;
}

void TKonwerterZestawu::PITSkalaPodatnikaZeWspolnego() {
  TTrzymanyObiekt<IDataTransferPITSkala> zrodlo = Trzymaj(FSourceZestaw->GetPITSkala(kogo_podatnika, false, rp_PIT36));
  if (!zrodlo) zrodlo = Trzymaj(FSourceZestaw->GetPITSkala(kogo_podatnika, false, rp_PIT37));
  auto* forma = dynamic_cast<TDataTransferPITSkala*>(zrodlo.get());
  TPITSkala* skala = forma ? forma->PITSkala() : nullptr;
  if (!skala) return;
  // The choice uses both the kind of the joint return and the PopFormPod stored in it. For Brak no
  // return is made here.
  switch (ZwrotZeWspolnego(JestemPIT36(skala), skala->PopFormPod)) {
    case TZwrotPodatnika::PIT36:
      UtworzPIT36Osoby(skala, kdPod);
      break;
    case TZwrotPodatnika::PIT37:
      UtworzPIT37Osoby(skala, kdPod);
      break;
    case TZwrotPodatnika::Brak:
      break;
  }
}

void TKonwerterZestawu::KonwertujRazemNaPodatnik() {
  PrzeniesFormy(kdPod, {});
  PITSkalaPodatnikaZeWspolnego();
}

void TKonwerterZestawu::KonwertujRazemNaSamotny() {
  PrzeniesFormy(kdPod, {});
  PITSkalaPodatnikaZeWspolnego();
}

void TKonwerterZestawu::KonwertujRazemNaOsobno() {
  PrzeniesFormy(kdPod, {});
  // Both persons keep a set of their own, so the table is run once for each before the joint
  // return is split.
  PrzeniesFormy(kdMal, {});
  RozdzielPITSkala();
}

// Does not use PrzeniesFormy: PIT/16A and PIT/19A are left out for both persons, PIT-36L is
// carried for the spouse only, and PIT-OP comes last. The taxpayer's forms all go before the
// spouse's.
void TKonwerterZestawu::KonwertujOsobnoNaRazem() {
  for (TKogoDane kto : {kdPod, kdMal}) {
    PrzeniesPIT28(kto);
    if (kto == kdMal) PrzeniesPIT36L(kto);
    PrzeniesPIT38(kto);
    PrzeniesPIT39(kto);
    PrzeniesPITCFC(kto);
    PrzeniesZAP3(kto);
    PrzeniesPIT11(kto);
    PrzeniesPITR(kto);
    PrzeniesPIT40A11A(kto);
    PrzeniesPIT8C(kto);
    PrzeniesPITOP(kto);
  }
  // Runs once, after both persons' forms, because the merge concerns the two returns together and
  // not one person.
  PolaczPITSkala();
}
