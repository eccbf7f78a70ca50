/*
 * Settles the year's tax: deductions give the tax due, the advances of both persons are added up,
 * and the larger side decides what is left to pay or to get back. The two kinds of return share
 * the tax due and the sum of advances but have separate result boxes. Each rule first runs its
 * base calculation and then looks up the return from its own position in the form. The result
 * boxes read the tax due and the advances, so those two have to be calculated before them.
 */
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"

#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuObliczenia.h"
#include "forms/pit36/TPITSkala.h"

using namespace PITSkala;
using namespace Tq2017;

namespace {

// Passes a missing return on as a missing section, so callers that test the section may then use
// the return without a test of its own.
TPIT36_ObliczenieZobowiazaniaPodatkowego* Sekcja(TPITSkala* pPIT) {
  return pPIT ? pPIT->ObliczenieZobowiazaniaPodatkowego : nullptr;
}

// The advances of column k: the spouse's column counts only while spouse
// data may be entered.
KwotaPola ZaliczkiKolumny(TPITSkala* pPIT, int k, bool pZMaloletnimi) {
  // Returns an unset amount, not 0, so a barred spouse column adds nothing even if old amounts
  // still stand in it.
  if (k == 2 && !pPIT->WypelnianiePolMalzonkaDozwolone()) return {};
  KwotaPola z;
  if (pPIT->RazemDochodyMalzonkow) z = Kwota(pPIT->RazemDochodyMalzonkow->GetDochody(k)->PIT36PIT37_RazemZal);
  // The children's advances are added on top of the person's own, and the caller asks for them on
  // a PIT-36 alone.
  if (pZMaloletnimi && pPIT->DochodMaloletnichDzieciMalzonkow) {
    z = Suma(z, Kwota(pPIT->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_ZalMaloletnichDzieci));
  }
  return z;
}

}  // namespace

void TPIT36_PodatekPoOdliczeniach::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || pit->JestPIT37() || !pit->OdliczeniaOdPodatku) return;
  // The five deductions are added first and taken off once. A tax of 5000 with 1200, 800, 300, 0
  // and 500 leaves 2200.
  UstawKwote(this, Roznica(PIT36_Podatek(pit),
                           Suma({PIT36_SkladkaZdrowotna(pit, 1), PIT36_SkladkaZdrowotna(pit, 2),
                                 PIT36_OdliczeniaOdPodatkuPITO(pit, 1), PIT36_OdliczeniaOdPodatkuPITO(pit, 2),
                                 Kwota(pit->OdliczeniaOdPodatku->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat)})));
}

void TPIT36PIT37_PodatekNalezny::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  if (!InValuePass()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPIT36_ObliczenieZobowiazaniaPodatkowego* sekcja = Sekcja(pit);
  // The section test also covers a missing return, so pit can be used from here on.
  if (!sekcja || !pit->OdliczeniaOdPodatku) return;
  // The last deduction is taken off here for a PIT-37 alone. On a PIT-36 it is already inside
  // PIT36_PodatekPoOdliczeniach, and a second subtraction would count it twice.
  if (pit->JestPIT37()) {
    TPIT36_OdliczeniaOdPodatku* o = pit->OdliczeniaOdPodatku;
    UstawKwote(this, Roznica(Kwota(o->PIT37_PodatekPoOdliczeniach), Kwota(o->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat)));
  } else {
    UstawKwote(this, Kwota(sekcja->PIT36_PodatekPoOdliczeniach));
  }
}

// The kind of return is read at each call, so the format follows it; without a return the base
// format applies.
QString TPIT36PIT37_SumaNaleznychZaliczek::OutputFormat() {
  TPITSkala* pit = PITSkalaZKontekstu(this);
  return pit && pit->JestPIT37() ? QStringLiteral("0") : TKwota2Nieujemna::OutputFormat();
}

void TPIT36PIT37_SumaNaleznychZaliczek::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const bool pit37 = pit->JestPIT37();
  // The box is built with the PIT-36 wording, so the caption is set again at each calculation to
  // match the kind of return.
  SetCaption(pit37 ? QStringLiteral("Suma zaliczek pobranych przez płatników")
                   : QStringLiteral("Suma należnych zaliczek za rok podatkowy, w tym zaliczek pobranych przez płatników"));
  // Person 1 with 3000 and 100 for children, and person 2 with 2000, give 5100 on a PIT-36 but
  // 5000 on a PIT-37, where the children's advances are left out.
  UstawKwote(this, Suma(ZaliczkiKolumny(pit, 1, !pit37), ZaliczkiKolumny(pit, 2, !pit37)));
}

namespace {

// The four result boxes of tax due against advances: on the return kind
// pPIT37 the box takes the excess of the tax over the advances (pDoZaplaty)
// or of the advances over the tax. Value pass only.
void UstawWynik(TPFKwotowe* pPole, bool pPIT37, bool pDoZaplaty) {
  if (!pPole->InValuePass()) return;
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  TPIT36_ObliczenieZobowiazaniaPodatkowego* sekcja = Sekcja(pit);
  // A box of the other kind of return is left as its base calculation made it, which lets all four
  // boxes call this without a test of their own.
  if (!sekcja || pit->JestPIT37() != pPIT37) return;
  const KwotaPola podatek = Kwota(sekcja->PIT36PIT37_PodatekNalezny);
  const KwotaPola zaliczki = Kwota(sekcja->PIT36PIT37_SumaNaleznychZaliczek);
  // Swapping the arguments turns the direction round. A tax of 2200 against advances of 2500 gives
  // 300 in the box for advances over tax.
  UstawKwote(pPole, pDoZaplaty ? Nadwyzka(podatek, zaliczki) : Nadwyzka(zaliczki, podatek));
}

}  // namespace

// The first flag names the kind of return the box belongs to (false for PIT-36), the second the
// direction (true for tax over advances); the three rules below differ in these flags and their
// base class.
void TPIT36_RoznicaPomPodatkiemASumaZalNal::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawWynik(this, false, true);
}

void TPIT36_RoznicaPomSumaZalNalAPodatkiem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawWynik(this, false, false);
}

void TPIT37_KwotaDoZaplaty::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  UstawWynik(this, true, true);
}

void TPIT37_Nadplata::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  UstawWynik(this, true, false);
}

// Builds the result boxes of both kinds whatever the return is, since the kind is tested later, in
// the calculations.
void TPIT36_ObliczenieZobowiazaniaPodatkowego::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PodatekPoOdliczeniach, TPIT36_PodatekPoOdliczeniach, this,
                QStringLiteral("Podatek po odliczeniach"), true);
  KOLTAR_MEMBER(PIT36PIT37_PodatekNalezny, TPIT36PIT37_PodatekNalezny, this, QStringLiteral("Podatek należny"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_SumaNaleznychZaliczek, TPIT36PIT37_SumaNaleznychZaliczek, this,
                QStringLiteral("Suma należnych zaliczek za rok podatkowy, w tym zaliczek pobranych przez płatników"),
                true);
  KOLTAR_MEMBER(PIT36_RoznicaPomPodatkiemASumaZalNal, TPIT36_RoznicaPomPodatkiemASumaZalNal, this,
                QStringLiteral("Różnica pomiędzy podatkiem należnym a sumą należnych zaliczek za rok podatkowy, w "
                               "tym zaliczek pobranych przez płatników"),
                true);
  KOLTAR_MEMBER(PIT36_RoznicaPomSumaZalNalAPodatkiem, TPIT36_RoznicaPomSumaZalNalAPodatkiem, this,
                QStringLiteral("Różnica pomiędzy sumą należnych zaliczek za rok podatkowy, w tym zaliczek "
                               "pobranych przez płatników, a podatkiem należnym"),
                true);
  KOLTAR_MEMBER(PIT37_KwotaDoZaplaty, TPIT37_KwotaDoZaplaty, this,
                QStringLiteral("Różnica pomiędzy podatkiem należnym a sumą zaliczek pobranych przez "
                               "płatników\r\nDO ZAPŁATY"),
                true);
  KOLTAR_MEMBER(PIT37_Nadplata, TPIT37_Nadplata, this,
                QStringLiteral("Różnica pomiędzy sumą zaliczek pobranych przez płatników a podatkiem "
                               "należnym\r\nNADPŁATA"),
                true);
}
