// Tax paid abroad on flat-taxed foreign income (220 / 221), cut part by part
// to the flat tax it relates to, and the flat tax less that foreign tax
// (222 / 223).

#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"

#include "engine/uMRVarithmetic.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;

namespace {

// Works out, per person, how much foreign tax counts against the flat tax and what flat tax is
// left. A box finds the other boxes it needs through the person's column that holds it, so the two
// persons stay apart. The credited total and the remaining tax both start from the two entered
// parts, and the second does not read the first. The checks on the parts report a cut but leave
// the entered amount as it is.
TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

TPIT36_KwotaDoZaplatyOsoby* Kolumna(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36_KwotaDoZaplatyOsoby>(); }

// One part of box 220: the foreign tax cut to the flat tax.
Currency CzescZaplacona(TPFKwotowe* pZaplacony, TPFKwotowe* pZryczaltowany) {
  // An empty foreign tax counts as zero here, and the caller handles the case of both parts being
  // empty. With a flat tax of 100, a foreign tax of 120 gives 100 and one of 80 gives 80.
  const KwotaPola z = Kwota(pZaplacony);
  if (!z) return Currency();
  const Currency f = Wartosc(Kwota(pZryczaltowany));
  return *z > f ? f : *z;
}

// The information on a part that was cut (full check, PIT-36).
void SprawdzCzesc(TPFKwotowe* pZaplacony, bool pPierwsza) {
  TPITSkala* pit = PITSkalaZKontekstu(pZaplacony);
  TPIT36_KwotaDoZaplatyOsoby* kolumna = Kolumna(pZaplacony);
  // The column is needed because the flat tax hangs under a different total than the foreign tax,
  // so it cannot be reached from the box's own parent.
  if (!pit || !kolumna || !pit->JestPIT36() || !pZaplacony->CheckAllErrors()) return;
  const KwotaPola z = Kwota(pZaplacony);
  TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* zrycz = kolumna->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
  // The casts give both branches a common pointer type; the two part classes are unrelated, so the
  // conditional would not compile without them.
  TPFKwotowe* f = pPierwsza ? static_cast<TPFKwotowe*>(zrycz->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5)
                            : static_cast<TPFKwotowe*>(zrycz->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5);
  const Currency limit = Wartosc(Kwota(f));
  // A foreign tax equal to the limit was not cut, so it gives no message.
  if (!z || !(*z > limit)) return;
  // The arguments fill the placeholders in order: number of the total, number and amount of this
  // part, then number and amount of the limit. A change of word order in the text needs the same
  // change in the list.
  pZaplacony->AddErr(errInfo,
                     Tekst("Przy obliczaniu wartości w poz. %s skorygowano kwotę z poz. %s (tj. kwotę %m) do "
                           "wysokości kwoty z poz. %s (tj. kwoty %m)."),
                     {kolumna->PIT36_PodZaplaconyZaGranicaArt30aUst9->NumerPola(), pZaplacony->NumerPola(), *z,
                      f->NumerPola(), limit});
}

// One part of box 222: the flat tax less the foreign tax, rounded to the
// precision, 0 when the foreign tax is the larger.
Currency CzescRoznicy(TPFKwotowe* pZryczaltowany, TPFKwotowe* pZaplacony, double pDokladnosc) {
  const KwotaPola f = Kwota(pZryczaltowany);
  const KwotaPola z = Kwota(pZaplacony);
  // Each part stops at zero on its own, so a surplus of foreign tax in one part never lowers the
  // other. With 100 less 120 and 50 less 10, the box gets 0 + 40 = 40, not 20.
  if ((!f && !z) || Wartosc(f) < Wartosc(z)) return Currency();
  return RoundByTypeCurr(rtNearest, (Wartosc(f) - Wartosc(z)).ToExtended(), pDokladnosc);
}

}  // namespace

void TPIT36_PodZaplaconyZaGranicaArt30aUst9::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPIT36_KwotaDoZaplatyOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna || !pit->JestPIT36()) return;
  // With both parts empty the total is emptied too, not set to 0. One filled part, even with 0, is
  // enough to give a number.
  if (!Kwota(PIT36_pp1PodZaplaconyZaGranicaArt30aUst9) && !Kwota(PIT36_pp2PodZaplaconyZaGranicaArt30aUst9)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* zrycz = kolumna->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
  const Currency a = CzescZaplacona(PIT36_pp1PodZaplaconyZaGranicaArt30aUst9,
                                    zrycz->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5);
  const Currency b = CzescZaplacona(PIT36_pp2PodZaplaconyZaGranicaArt30aUst9,
                                    zrycz->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5);
  UstawKwote(this, a + b);
}

void TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  SprawdzCzesc(this, true);
}

void TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  SprawdzCzesc(this, false);
}

void TPIT36_RoznicaPomZryczPodAPodZaplZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPIT36_KwotaDoZaplatyOsoby* kolumna = Kolumna(this);
  if (!pit || !kolumna) return;
  // Tested before the kind of return, so a closed column loses its amount on either kind.
  if (!PITSkala::KolumnaOtwarta(kolumna)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  if (!pit->JestPIT36()) return;
  TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* zrycz = kolumna->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
  TPIT36_PodZaplaconyZaGranicaArt30aUst9* zapl = kolumna->PIT36_PodZaplaconyZaGranicaArt30aUst9;
  // The parts differ in precision, so each is rounded before the sum. For example 100.55 - 30.20
  // stays 70.35, while 250.80 - 100.20 = 150.60 becomes 151, which gives 221.35 together.
  const Currency a = CzescRoznicy(zrycz->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5,
                                  zapl->PIT36_pp1PodZaplaconyZaGranicaArt30aUst9, 0.01);
  const Currency b = CzescRoznicy(zrycz->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5,
                                  zapl->PIT36_pp2PodZaplaconyZaGranicaArt30aUst9, 1);
  UstawKwote(this, a + b);
}

void TPIT36_RoznicaPomZryczPodAPodZaplZaGranica::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !pit->JestPIT36() || !CheckAllErrors()) return;
  const Currency v = Wartosc(Kwota(this));
  if (v.Raw() > 0 && v.Raw() % 10000 != 0) {
    AddErr(errInfo, Tekst("Kwota została obliczona z uwzględnieniem przypisu 8) - szczegóły w tekście pomocy "
                          "dołączonym do pola."));
  }
}
