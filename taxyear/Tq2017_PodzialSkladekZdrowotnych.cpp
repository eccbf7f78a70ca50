// The split of the health contributions that payers show on PIT-11 and
// PIT-40A/11A between the person's tax-scale return, PIT-28 and PIT-36L:
// the tax-scale return is filled first up to its room, then PIT-28, then
// PIT-36L; what exceeds all rooms stays with the tax-scale return. In a joint
// settlement the set's node divides for the taxpayer and then for the spouse,
// so the spouse's room sees the taxpayer's deduction on the joint return.

#include "engine/FieldVariant.h"
#include "engine/TFormulDataList.h"
#include "engine/TSumator.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_FormyZestawu.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;
using FormyZestawu::KolumnaOsoby;
using FormyZestawu::Kolumna;
using FormyZestawu::KwotaW;

namespace {

// Finds the box at whatever depth it lies in the form. A missing form, a missing box or a box of
// another type all give nullptr.
TPFKwotowe* KwotaGdziekolwiek(const TFormNode* pForm, const char* pNazwa) {
  return pForm ? dynamic_cast<TPFKwotowe*>(pForm->FindDescendantMember(QLatin1String(pNazwa))) : nullptr;
}
Currency W(TPFKwotowe* p) { return Wartosc(Kwota(p)); }
// The components the user entered (the box's value when it has none).
Currency Wpisane(TPFKwotowe* pPole) {
  if (!pPole) return Currency();
  Currency c;
  // Calculated components are left out: the shares handed over by this split would otherwise use
  // up the very room they are measured against.
  return VariantToCurrency(pPole->Sumator()->SumNotCalculated(), c) ? c : Currency();
}
// Rounded to 0.01 and never below 0: a tax of 100.00 with 130.00 already entered leaves a room of
// 0, not -30.00, which would push too much to the next return.
Currency Miejsce(Currency c) {
  const Currency r = RoundByTypeCurr(rtNearest, c.ToExtended(), 0.01);
  return r < Currency() ? Currency() : r;
}
TUserMsg Tekst(const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; }

const QString& Opis() {
  static const QString k = QStringLiteral("Dane z PIT-11 lub/i PIT-40A/11A");
  return k;
}

// Judged by who wrote the part last, not by its amount.
bool Wpisana(TCzescPodzialuPITWejsc* c) { return c->LastUpdateBy() == lubExternal; }

// The entry box of the health contributions of a person part of the
// tax-scale return (by position, 1 the filer's).
TPFKwotowe* PoleSkaliNr(TFormularzKogoData* pSkala, int pNr) {
  TFormNode* para = pSkala ? pSkala->FindMember(QStringLiteral("OdliczeniaOdPodatkuMalzonkow")) : nullptr;
  return KwotaW(Kolumna(para, pNr), "PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna");
}
// Picks the column by person, where PoleSkaliNr picks it by position. The shares are handed over
// by person, the rooms are measured by position.
TPFKwotowe* PoleSkaliOsoby(TFormularzKogoData* pSkala, TKogoDane k) {
  TFormNode* para = pSkala ? pSkala->FindMember(QStringLiteral("OdliczeniaOdPodatkuMalzonkow")) : nullptr;
  return KwotaW(KolumnaOsoby(para, k), "PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna");
}
Currency PodatekSkali(TFormularzKogoData* pSkala) {
  // The search starts under ObliczeniePodatku rather than at the form, so a box of that name
  // elsewhere is not taken.
  return W(pSkala ? KwotaGdziekolwiek(pSkala->FindMember(QStringLiteral("ObliczeniePodatku")), "PIT36PIT37_Podatek")
                  : nullptr);
}

// Removes what the author added to the boxes it feeds. Dodaj adds components instead of replacing
// the value, so without this step the shares would pile up from pass to pass.
void UsunPrzekazane(TFormNode* pAutor) {
  for (TFormNode* n : pAutor->ValueClients().Items()) {
    if (auto* pole = dynamic_cast<TPoleFormularza*>(n)) pole->Sumator()->ClearCalculated(pAutor, pAutor->ID());
  }
}

void Dodaj(TPFKwotowe* pPole, TCzescPodzialuPITWejsc* pCzesc) {
  if (!pPole) return;
  // A part without an amount adds no component.
  if (const KwotaPola k = Kwota(pCzesc)) pPole->SumatorAdd(CurrencyVariant(*k), Opis(), true);
}

}  // namespace

void TPodzialSkladekZdrowotnychRazemPITWejsc::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(RazemKwSkladekZdrowotnychPITWejsc, TRazemKwSkladekZdrowotnychPITWejsc, this,
                QStringLiteral("Łączna kwota składek na ubezpieczenie zdrowotne (wykazanych na form. wejściowych "
                               "np. PIT-11)"),
                true);
  KOLTAR_MEMBER(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37,
                this,
                QStringLiteral("z tego kwota składki na ubezpieczenie zdrowotne odliczana: od podatku na PIT-36 / "
                               "PIT-37"),
                true);
  KOLTAR_MEMBER(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, this,
                QStringLiteral("z tego kwota składki na ubezpieczenie zdrowotne odliczana: od podatku na PIT-36L"),
                true);
  KOLTAR_MEMBER(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, TKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, this,
                QStringLiteral("z tego kwota składki na ubezpieczenie zdrowotne odliczana: od ryczałtu na PIT-28"),
                true);
  KOLTAR_MEMBER(PodzialKwSkladekZdrowotnychPITWejscObliczAuto, TPodzialKwSkladekZdrowotnychPITWejscObliczAuto, this,
                QStringLiteral("Łączną kwotę składek podziel na kwoty \"z tego\" automatycznie"), true);
}

TCalcPodatnik* TPodzialSkladekZdrowotnychRazemPITWejsc::Osoba() const { return GetContextClass<TCalcPodatnik>(); }

// The result stays unset when the person has no source form, and Rozstrzygnij treats that
// differently from a total of 0.
KwotaPola TPodzialSkladekZdrowotnychRazemPITWejsc::ObliczRazem() const {
  TCalcPodatnik* osoba = Osoba();
  if (!osoba) return std::nullopt;
  KwotaPola suma;
  std::vector<TFormNode*> formy;
  osoba->PIT11Exists(&formy);
  for (TFormNode* f : formy) suma = Suma(suma, Kwota(KwotaW(f, "SkladkaZdrowotna")));
  formy.clear();
  osoba->PIT40A11AExists(&formy);
  for (TFormNode* f : formy) {
    // A PIT-40A/11A counts only when exactly one of the two marks is set; with both or neither it
    // is left out of the total.
    if (Zaznaczone(f, QStringLiteral("SkresleniePIT40A")) == Zaznaczone(f, QStringLiteral("SkresleniePIT11A"))) continue;
    suma = Suma(suma, Kwota(KwotaW(f, "SkladkaZdrowotna")));
  }
  return suma;
}

// Each part the calculation wrote is emptied; its result flag follows the
// automatic split.
void TPodzialSkladekZdrowotnychRazemPITWejsc::WyczyscObliczone() {
  const bool automatycznie = PodzialKwSkladekZdrowotnychPITWejscObliczAuto->GetValue();
  for (TCzescPodzialuPITWejsc* c : std::initializer_list<TCzescPodzialuPITWejsc*>{
           KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L,
           KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28}) {
    if (c->LastUpdateBy() != lubCalculations) continue;
    c->SetEmpty(true);
    c->SetIsResultField(automatycznie);
  }
}

// Settles one person once the total is written: clears, divides or keeps the parts, then hands
// them over. pWspolnie selects the division for a joint settlement. The total must be current
// before the call, since it is read here only once.
void TPodzialSkladekZdrowotnychRazemPITWejsc::Rozstrzygnij(bool pWspolnie) {
  TCalcPodatnik* osoba = Osoba();
  if (!osoba) return;
  TCzescPodzialuPITWejsc* p36 = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37;
  TCzescPodzialuPITWejsc* p36l = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L;
  TCzescPodzialuPITWejsc* p28 = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28;
  const bool automatycznie = PodzialKwSkladekZdrowotnychPITWejscObliczAuto->GetValue();
  const bool wpisana = Wpisana(p36) || Wpisana(p36l) || Wpisana(p28);
  const KwotaPola t = Kwota(RazemKwSkladekZdrowotnychPITWejsc);
  // The steps sit in a lambda so that their early returns end only the division; the step after it
  // runs in every case.
  [&] {
    if (!t) {
      // No total, but a part was entered: the automatic split empties all three, while with the
      // split off they are left as they are.
      if (wpisana) {
        if (automatycznie) {
          for (TCzescPodzialuPITWejsc* c : {p36, p36l, p28}) c->SetEmpty(true);
        }
        return;
      }
      WyczyscObliczone();
      return;
    }
    // DzielIndywidualnie may finish before it reaches PIT-28, so the room from an earlier pass is
    // removed first.
    if (!pWspolnie) UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc, std::nullopt);
    // With no return to deduct on, calculated parts are withdrawn and nothing is handed over.
    if (!osoba->PITSkala() && !osoba->PIT28() && !osoba->PIT36L()) {
      WyczyscObliczone();
      return;
    }
    if (automatycznie) {
      pWspolnie ? DzielWspolnie(*t) : DzielIndywidualnie(*t);
    } else {
      // With the split off, parts left by an earlier automatic division are removed. The rest is
      // handed over only if the user entered at least one part.
      WyczyscObliczone();
      if (!wpisana) return;
    }
    Przekaz();
  }();
  // With no source form and the automatic split off, the tax-scale part is emptied whoever wrote
  // it; the other two are not touched here.
  if (!osoba->PIT11Istnieje() && !osoba->PIT40A11AIstnieje() && !automatycznie) {
    p36->SetEmpty(true);
    p36->SetIsResultField(false);
  }
}

void TPodzialSkladekZdrowotnychRazemPITWejsc::DoCalculate() {
  TFormNode::DoCalculate();
  TCalcPodatnik* osoba = Osoba();
  TZestawFormularzy* zestaw = osoba ? osoba->Zestaw() : nullptr;
  // A joint settlement is left to TPodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow, which needs
  // both persons' totals before it divides. The two conditions exclude each other, so no share is
  // handed over twice.
  if (!zestaw || !InValuePass() || zestaw->_RodzajRozliczenia() == rroMalzonkowRazem) return;
  // The old shares go first, so that the rooms measured below are not reduced by the previous
  // pass.
  UsunPrzekazane(this);
  UstawKwote(RazemKwSkladekZdrowotnychPITWejsc, ObliczRazem());
  Rozstrzygnij(false);
}

// Example with all three returns, a total of 1000 and rooms of 300 (tax scale), 400 (PIT-28) and
// 200 (PIT-36L): PIT-28 takes 400, PIT-36L 200, and the tax-scale return its 300 plus the 100 that
// fits nowhere. With a total of 600 the parts are 300, 300 and 0.
void TPodzialSkladekZdrowotnychRazemPITWejsc::DzielIndywidualnie(Currency t) {
  TCalcPodatnik* osoba = Osoba();
  TFormularzKogoData* skala = osoba->PITSkala();
  TFormularzKogoData* pit28 = osoba->PIT28();
  TFormularzKogoData* pit36l = osoba->PIT36L();
  KwotaPola p36, p36l, p28;
  auto zapisz = [&] {
    UstawKwote(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, p36);
    UstawKwote(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, p36l);
    UstawKwote(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, p28);
  };
  // Without a tax-scale return its room counts as 0, never a value an
  // earlier state of the settlement left.
  Currency r36;
  if (skala) {
    // As the only return it takes the whole total, and no room is worked out because an excess
    // could go nowhere else.
    if (!pit28 && !pit36l) {
      p36 = t;
      zapisz();
      return;
    }
    r36 = Miejsce(PodatekSkali(skala) - Wpisane(PoleSkaliNr(skala, 1)));
    UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, r36);
    if (t <= r36) {
      p36 = t;
      // Existing returns that get nothing receive 0; the part of a return that does not exist
      // stays unset.
      if (pit36l) p36l = Currency();
      if (pit28) p28 = Currency();
      zapisz();
      return;
    }
  } else {
    UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, std::nullopt);
  }
  Currency r28;
  if (pit28) {
    r28 = Miejsce(W(KwotaGdziekolwiek(pit28, "PIT28_RyczaltOdPrzychodowEwidencjonowanych")) -
                  Wpisane(KwotaGdziekolwiek(pit28, "PIT28_ppSkladkaZdrowotna")));
    UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc, r28);
    if (pit36l) {
      p28 = r28 < t - r36 ? r28 : t - r36;
    } else {
      // For a total of 1000 and rooms of 300 and 400, PIT-28 is filled with 400 and the tax scale
      // keeps 600. For a total of 600 the tax scale takes 300 and PIT-28 the other 300. Without a
      // tax-scale return PIT-28 takes everything, even above its room.
      if (skala) p36 = r28 < t - r36 ? t - r28 : r36;
      p28 = t - Wartosc(p36);
      zapisz();
      return;
    }
  }
  if (pit36l) {
    // The first two rooms are enough, so the room of PIT-36L is not needed and its part comes out
    // as 0 when there is a tax-scale return.
    if (t <= r28 + r36) {
      if (skala) p36 = t - Wartosc(p28);
    } else {
      const Currency r36l = Miejsce(W(KwotaGdziekolwiek(pit36l, "PIT36L_Podatek")) -
                                    Wpisane(KwotaGdziekolwiek(pit36l, "PIT36L_ppSkladkaZdrowotna")));
      UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc, r36l);
      if (skala) p36 = r36l < t - r36 - r28 ? t - r28 - r36l : r36;
    }
    // Taken as the remainder, so the parts add up to the total exactly. Without a tax-scale return
    // an excess over the rooms therefore stays here.
    p36l = t - Wartosc(p36) - Wartosc(p28);
  } else if (skala) {
    p36 = t - Wartosc(p28);
  }
  zapisz();
}

// Divides between the joint tax-scale return and the person's PIT-28 only. Example: a joint tax of
// 700, nothing entered, totals of 500 and 400. The excess is 200; with a PIT-28 room of 150 the
// taxpayer moves 150 there and keeps 350. If those 350 are deducted, the spouse has 350 of room
// left and moves 50 to PIT-28.
void TPodzialSkladekZdrowotnychRazemPITWejsc::DzielWspolnie(Currency t) {
  TCalcPodatnik* osoba = Osoba();
  TFormularzKogoData* skala = osoba->PITSkala();
  TFormularzKogoData* pit28 = osoba->PIT28();
  KwotaPola p36, p28;
  if (!skala) {
    if (pit28) p28 = t;
  } else if (!pit28) {
    p36 = t;
  } else if (osoba->GetKogoDane() == kdPod) {
    // The room of the whole joint return, so the entries of both columns are taken off.
    const Currency w = Miejsce(PodatekSkali(skala) - Wpisane(PoleSkaliNr(skala, 1)) - Wpisane(PoleSkaliNr(skala, 2)));
    UstawKwote(osoba->WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, w);
    TCalcPodatnik* mal = osoba->MalzonekPodatnika();
    // Reads the spouse's total, which must already have been written in this pass.
    const Currency obu =
        t + (mal ? Wartosc(Kwota(mal->PodzialSkladekZdrowotnychRazemPITWejsc->RazemKwSkladekZdrowotnychPITWejsc))
                 : Currency());
    if (obu > w) {
      const Currency d = obu - w;
      // The taxpayer cannot move more than their own total, even when the joint excess is larger.
      const Currency v = t < d ? t : d;
      UstawKwote(osoba->RoznicaMaxKwPozostalaDoOdliczeniaSkala, d);
      UstawKwote(osoba->WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik, v);
      const Currency r28 = Miejsce(W(KwotaGdziekolwiek(pit28, "PIT28_RyczaltOdPrzychodowEwidencjonowanych")) -
                                   Wpisane(KwotaGdziekolwiek(pit28, "PIT28_ppSkladkaZdrowotna")));
      UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc, r28);
      p28 = r28 < v ? r28 : v;
      p36 = t - *p28;
    } else {
      p36 = t;
      p28 = Currency();
    }
  } else {
    // The spouse: the joint return's tax less what the taxpayer's part
    // actually deducts (read current: the taxpayer's part was handed over
    // first).
    TPFKwotowe* pierwsze = PoleSkaliNr(skala, 1);
    // The entry box is a child of the deduction box, so its parent holds the amount actually
    // deducted.
    auto* odliczona = pierwsze ? dynamic_cast<TPFKwotowe*>(pierwsze->Parent()) : nullptr;
    const Currency r36 = Miejsce(PodatekSkali(skala) - W(odliczona) - Wpisane(PoleSkaliNr(skala, 2)));
    UstawKwote(osoba->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, r36);
    p36 = r36 < t ? r36 : t;
    // The rest goes to the spouse's PIT-28 without comparing it with a room there.
    p28 = t - *p36;
  }
  UstawKwote(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, p36);
  UstawKwote(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, std::nullopt);
  UstawKwote(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, p28);
}

// Adds each part to the entry box of its return. UsunPrzekazane must have run earlier in the pass,
// since this only adds.
void TPodzialSkladekZdrowotnychRazemPITWejsc::Przekaz() {
  TCalcPodatnik* osoba = Osoba();
  if (osoba->PIT36Istnieje() || osoba->PIT37Istnieje())
    Dodaj(PoleSkaliOsoby(osoba->PITSkala(), osoba->GetKogoDane()), KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37);
  if (TFormularzKogoData* pit28 = osoba->PIT28())
    Dodaj(KwotaGdziekolwiek(pit28, "PIT28_ppSkladkaZdrowotna"), KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28);
  if (TFormularzKogoData* pit36l = osoba->PIT36L())
    Dodaj(KwotaGdziekolwiek(pit36l, "PIT36L_ppSkladkaZdrowotna"), KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L);
}

void TPodzialSkladekZdrowotnychRazemPITWejsc::DoCheck() {
  TFormNode::DoCheck();
  TCzescPodzialuPITWejsc* p36 = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37;
  TCzescPodzialuPITWejsc* p36l = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L;
  TCzescPodzialuPITWejsc* p28 = KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28;
  // Messages about the parts go on the first filled one, in the order tax scale, PIT-36L, PIT-28.
  TCzescPodzialuPITWejsc* pierwsza = !p36->Empty() ? p36 : !p36l->Empty() ? p36l : p28;
  const bool czesci = !p36->Empty() || !p36l->Empty() || !p28->Empty();
  const KwotaPola razem = Kwota(RazemKwSkladekZdrowotnychPITWejsc);
  if (!razem) {
    if (czesci) {
      pierwsza->AddErr(errHigh, Tekst("Podano kwotę składek na ubezpieczenie zdrowotne odliczaną od podatku na "
                                      "PIT-36/PIT-37 lub/i od ryczałtu na PIT-28 lub/i od podatku na PIT-36L a nie "
                                      "wykazano kwoty składek na formularzu(-ach) PIT-11 lub/i PIT-40A/11A."));
    }
    return;
  }
  // Only a hint, since a missing division is no contradiction; with the automatic split on it is
  // not given.
  if (!czesci && !PodzialKwSkladekZdrowotnychPITWejscObliczAuto->GetValue() && CheckAllErrors()) {
    RazemKwSkladekZdrowotnychPITWejsc->AddErr(errLow,
                                              Tekst("Nie podano podziału łącznej kwoty składek na ubezpieczenie "
                                                    "zdrowotne."));
  }
  // Only parts above the total are an error. A smaller sum passes, so a contribution may be left
  // partly undeducted.
  if (*razem < W(p36) + W(p36l) + W(p28)) {
    pierwsza->AddErr(errHigh, Tekst("Suma kwot \"z tego\" składek na ubezpieczenie zdrowotne odliczanych od podatku na "
                                    "PIT-36/PIT-37 lub/i od ryczałtu na PIT-28 lub/i od podatku na PIT-36L przekracza "
                                    "łączną kwotę składek zdrowotnych."));
  }
}

void TPodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow::DoCalculate() {
  TFormNode::DoCalculate();
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  if (!zestaw || !zestaw->Podatnicy || !InValuePass() || zestaw->_RodzajRozliczenia() != rroMalzonkowRazem) return;
  UsunPrzekazane(this);
  TPodzialSkladekZdrowotnychRazemPITWejsc* w[2] = {
      zestaw->Podatnicy->GetPodatnik(kdPod)->PodzialSkladekZdrowotnychRazemPITWejsc,
      zestaw->Podatnicy->GetPodatnik(kdMal)->PodzialSkladekZdrowotnychRazemPITWejsc};
  // Both totals are written before either person is settled, because the taxpayer's division
  // already needs the spouse's total.
  for (auto* p : w) UstawKwote(p->RazemKwSkladekZdrowotnychPITWejsc, p->ObliczRazem());
  // The taxpayer has to come first: the spouse's room is measured against the deduction that the
  // taxpayer's handed-over part produces.
  for (auto* p : w) p->Rozstrzygnij(true);
}
