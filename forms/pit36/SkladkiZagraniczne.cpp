/*
 * Computes and checks the foreign social and health contributions of a person. Both kinds run
 * through the same two functions and differ in their texts and in the boxes passed in. The
 * calculation caps the typed sub-box by the whole domestic box, while the check compares it with
 * the typed domestic sub-box, so the two limits can differ.
 */
#include "forms/pit36/SkladkiZagraniczne.h"

#include "engine/TFormulKogoData.h"
#include "engine/TPFKwotowe.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;

namespace skladki_zagr {

namespace {

bool Otwarta(const TFormNode* pPole) { return PITSkala::KolumnaOtwarta(pPole->GetContextClass<TFormulKogoData>()); }

}  // namespace

void Licz(TPFKwotowe* pPole, TPFKwotowe* pWpis, TPFKwotowe* pLimit, const TTeksty& pTeksty) {
  if (!Otwarta(pPole)) return;
  const KwotaPola wpis = Kwota(pWpis);
  // Empty is kept apart from zero: an empty entry empties the box, while a typed 0 goes on to the
  // comparison.
  if (!wpis) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  const Currency limit = Wartosc(Kwota(pLimit));
  // An amount equal to the limit is taken unchanged and without a message.
  if (*wpis <= limit) {
    UstawKwote(pPole, wpis);
    return;
  }
  UstawKwote(pPole, limit);
  // With 500 typed and a limit of 300, the box gets 300 and the sub-box keeps its 500, which the
  // message quotes.
  pWpis->AddInfo(TUserMsg{QString::fromUtf8(pTeksty.Korekta), QString()},
                 {PITSkala::OsobaKolumny(pPole), *wpis, pLimit->NumerPola()});
}

void Sprawdz(TPFKwotowe* pPole, TPFKwotowe* pWpis, TPFKwotowe* pLimitWpis, const TTeksty& pTeksty) {
  if (!pPole->CheckAllErrors() || !Otwarta(pPole)) return;
  const KwotaPola wpis = Kwota(pWpis);
  const Currency limit = Wartosc(Kwota(pLimitWpis));
  // With 500 typed against 300 the error names an excess of 200; equal amounts and an empty entry
  // pass.
  if (!wpis || !(*wpis > limit)) return;
  pWpis->AddErr(errHigh, TUserMsg{QString::fromUtf8(pTeksty.Nadwyzka), QString()},
                {PITSkala::OsobaKolumny(pPole), pLimitWpis->NumerPola(), *wpis - limit});
}

}  // namespace skladki_zagr

namespace {

// The placeholders must keep the order of the arguments in Licz (person, amount, box) and in
// Sprawdz (person, box, excess).
constexpr skladki_zagr::TTeksty kSpoleczne{
    "Kwotę zagranicznych składek na ubezpieczenia społeczne %s (tj. kwotę %m) skorygowano do wysokości kwoty z poz. "
    "%s.",
    "Kwota zagranicznych składek na ubezpieczenia społeczne %s przekracza kwotę składek na ubezpieczenia społeczne z "
    "poz. %s o %m."};
constexpr skladki_zagr::TTeksty kZdrowotne{
    "Kwotę zagranicznych składek na ubezpieczenie zdrowotne %s (tj. kwotę %m) skorygowano do wysokości kwoty z poz. "
    "%s.",
    "Kwota zagranicznych składek na ubezpieczenie zdrowotne %s przekracza kwotę składek na ubezpieczenie zdrowotne z "
    "poz. %s o %m."};

}  // namespace

// Outside a person column there is no limit to read, so nothing is done beyond the base step.
void TPIT36PIT37_ZagranicznaSkladkaZUS::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* kolumna = GetContextClass<TOdliczeniaOdDochoduStratOsoby>();
  if (!kolumna) return;
  skladki_zagr::Licz(this, PIT36PIT37_ppZagranicznaSkladkaZUS, kolumna->PIT36PIT37_SkladkaZUS, kSpoleczne);
}

void TPIT36PIT37_ZagranicznaSkladkaZUS::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* kolumna = GetContextClass<TOdliczeniaOdDochoduStratOsoby>();
  if (!kolumna) return;
  skladki_zagr::Sprawdz(this, PIT36PIT37_ppZagranicznaSkladkaZUS,
                        kolumna->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, kSpoleczne);
}

// Works like the social contributions above, but takes its limit from the column of the tax
// deductions, not of the income deductions.
void TPIT36PIT37_ZagraniczneSkladkaZdrowotna::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* kolumna = GetContextClass<TPIT36_OdliczeniaOdPodatkuOsoby>();
  if (!kolumna) return;
  skladki_zagr::Licz(this, PIT36PIT37_ppZagraniczneSkladkaZdrowotna, kolumna->PIT36PIT37_SkladkaZdrowotna, kZdrowotne);
}

void TPIT36PIT37_ZagraniczneSkladkaZdrowotna::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* kolumna = GetContextClass<TPIT36_OdliczeniaOdPodatkuOsoby>();
  if (!kolumna) return;
  skladki_zagr::Sprawdz(this, PIT36PIT37_ppZagraniczneSkladkaZdrowotna,
                        kolumna->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna, kZdrowotne);
}
