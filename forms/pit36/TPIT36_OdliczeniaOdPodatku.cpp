/*
 * Works out the return-wide deductions from tax: what the tax still amounts to after contributions
 * and PIT/O deductions, and how the housing relief is split between this year and later ones. The
 * amounts are read as possibly empty values through the shared PIT36_ helpers, so the calculation
 * here never looks into a person's column itself. Each housing box builds on the one before it:
 * the relief taken over, the part used this year, then the rest. The results are therefore right
 * only once the earlier boxes hold their final values.
 */
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"

#include "engine/TFormulDataList.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuObliczenia.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <algorithm>

namespace Klasa = Tq2017::Klasa;

using namespace PITSkala;
using namespace Tq2017;

namespace {

// The literals contain Polish letters, so they are decoded explicitly as UTF-8; the second part of
// the message stays empty.
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

TPIT36_OdliczeniaOdPodatku* Sekcja(TPITSkala* pPIT) { return pPIT ? pPIT->OdliczeniaOdPodatku : nullptr; }

// T - H1 - H2 - D1 - D2 of the return (the spouse's column only while it
// may be filled).
KwotaPola PodatekPoOdliczeniachZPITO(TPITSkala* pPIT) {
  return Roznica(PIT36_Podatek(pPIT), Suma({PIT36_SkladkaZdrowotna(pPIT, 1), PIT36_SkladkaZdrowotna(pPIT, 2),
                                            PIT36_OdliczeniaOdPodatkuPITO(pPIT, 1), PIT36_OdliczeniaOdPodatkuPITO(pPIT, 2)}));
}

}  // namespace

TPFKwotowe* PIT36_PolePodatku(TPITSkala* pPIT) {
  return pPIT && pPIT->ObliczeniePodatku ? pPIT->ObliczeniePodatku->PIT36PIT37_Podatek : nullptr;
}

KwotaPola PIT36_Podatek(TPITSkala* pPIT) { return Kwota(PIT36_PolePodatku(pPIT)); }

void TPIT37_PodatekPoOdliczeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // Box 122 belongs to a PIT-37 alone. On a PIT-36 the box stays as the base calculation left it,
  // and the housing relief below works out the same balance for itself.
  if (!pit || !pit->JestPIT37()) return;
  UstawKwote(this, PodatekPoOdliczeniachZPITO(pit));
}

void TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku::DoCheck() {
  TPITSkala_GeneratorCalcs::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // The check concerns only a filled box whose last update came from outside; an amount that got
  // here in another way raises nothing.
  if (!pit || LastUpdateBy() != lubExternal || !Wypelniono()) return;
  TFormulDataList* pityD = pit->AnnexList(Klasa::PITD);
  // One attached PIT/D is enough to drop the message, and so is a non-empty choice field below.
  // The error needs both to be missing.
  if (pityD && pityD->Count() > 0) return;
  TPIT36PIT37_ZalacznikPITDDolacza* wybor = pit->PIT36PIT37_ZalacznikPITDDolacza;
  if (wybor && !wybor->Empty()) return;
  AddErr(errMid,
         Msg("Kwotę %s wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego "
             "podatnik lub małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć kwadrat w poz. %s."),
         {QStringLiteral("odliczeń mieszkaniowych od podatku"), wybor ? wybor->NumerPola() : QString()});
}

void TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPIT36_OdliczeniaOdPodatku* sekcja = Sekcja(pit);
  if (!sekcja) return;
  const KwotaPola m = Kwota(sekcja->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku);
  // No relief gives an empty box rather than a zero, and the box for later years follows the same
  // rule.
  if (!m) {
    SetEmpty(true);
    return;
  }
  // A PIT-37 takes the relief after box 122; a PIT-36 before box 205, from
  // what the contributions and deductions leave of the tax.
  const Currency pozostalo = pit->JestPIT37() ? Wartosc(Kwota(sekcja->PIT37_PodatekPoOdliczeniach))
                                              : std::max(Wartosc(PodatekPoOdliczeniachZPITO(pit)), Currency());
  // The smaller of the two amounts wins. With a relief of 500 and 300 left of the tax, 300 is used
  // now; with 800 left, the whole 500 is used. On a PIT-36 the balance is first raised to at least
  // zero, so deductions larger than the tax cannot make the used part negative.
  SetValue(*m < pozostalo ? *m : pozostalo);
}

void TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  TPIT36_OdliczeniaOdPodatku* sekcja = Sekcja(PITSkalaZKontekstu(this));
  if (!sekcja) return;
  const KwotaPola m = Kwota(sekcja->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku);
  if (!m) {
    SetEmpty(true);
    return;
  }
  // Takes the year's part from its box instead of computing it again, so the two parts always add
  // up to the relief: 500 less 300 used leaves 200. A relief used up in full leaves 0, not an
  // empty box.
  SetValue(*m - Wartosc(Kwota(sekcja->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat)));
}

void TPIT36_OdliczeniaOdPodatku::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT37_PodatekPoOdliczeniach, TPIT37_PodatekPoOdliczeniach, this,
                QStringLiteral("Podatek po odliczeniach"), true);
  KOLTAR_MEMBER(PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku, this,
                QStringLiteral("Odliczenia od podatku wydatków mieszkaniowych - wykazane w części: kwota "
                               "przypadająca do odliczenia od podatku w roku podatkowym załącznika PIT/D"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat, TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat,
                this, QStringLiteral("Ulgi mieszkaniowe do odliczenia w roku podatkowym"), true);
  KOLTAR_MEMBER(PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych,
                TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych, this,
                QStringLiteral("Ulgi mieszkaniowe do odliczenia w latach następnych"), true);
}
