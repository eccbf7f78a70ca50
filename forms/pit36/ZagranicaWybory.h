#pragma once

// What the progression and the proportional method of foreign income share:
// the person's PIT/ZG choices read across the annexes, the employment
// choices derived from them with their checks, and an art. 13 point capped
// at the limit its count selects.

#include "engine/TErrorWeight.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Kwoty.h"

class TFormNode;
class TPFEnum;
class TPoleFormularza;

namespace zagranica {

class TPIT36_IloscStosunkowPracy;
class TPIT36_InfoDojazd;
class TPIT36_DodatekZaRozlake;
class TPIT36_IloscStosunkowPrawnych;

// The choice pWybor (a member path below an annex's PIT-36 part) of the
// pKtory-th (1, 2 ...) of the person's PIT/ZG annexes on which its option
// pOpcja is selected; nullptr when there are fewer.
TPoleFormularza* ZalacznikZOpcja(const TFormNode* pPole, const char* pWybor, const char* pOpcja, int pKtory = 1);

// The employment choices as the limit routines take them.
EmployeeCostChoices WyborySP(TPFEnum* pIlosc, TPFEnum* pDojazd);

// The employment choices derived from the annexes' choice pWyborZG (value
// pass, open column, not a PIT-37): emptied while the declared costs are
// empty; several / commuting when an annex says so, else one / none. The
// separation allowance: not paid while commuting is chosen, else unchanged.
void LiczIloscSP(TPIT36_IloscStosunkowPracy* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG);
void LiczDojazd(TPIT36_InfoDojazd* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG);
void LiczDodatek(TPIT36_DodatekZaRozlake* pWybor, TPIT36_InfoDojazd* pDojazd, const KwotaPola& pDeklarowane);
// Their checks (check pass, not a PIT-37): a choice contradicting an annex,
// and in the full check a choice missing beside declared costs.
void SprawdzIloscSP(TPIT36_IloscStosunkowPracy* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG);
void SprawdzDojazd(TPIT36_InfoDojazd* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG);
void SprawdzDodatek(TPIT36_DodatekZaRozlake* pWybor, TPIT36_InfoDojazd* pDojazd, const KwotaPola& pDeklarowane,
                    const char* pWyborZG);

// The count of legal relations of an art. 13 point derived from the
// annexes' choice pWyborZG (open column, not a PIT-37): emptied while the
// point's costs are empty; several when an annex says several, else one.
void LiczIloscPrawnych(TPIT36_IloscStosunkowPrawnych* pWybor, const KwotaPola& pKoszty, const char* pWyborZG);
// One relation chosen while an annex says several (errMid on the count);
// in the full check a missing count beside costs (pWagaBraku on pNaBraku).
void SprawdzIloscPrawnych(TPIT36_IloscStosunkowPrawnych* pWybor, const KwotaPola& pKoszty, const char* pWyborZG,
                          int pPunkt, TFormNode* pNaBraku, TErrorWeight pWagaBraku);

// The costs of an art. 13 point up to the limit its count selects; when
// capped in the check pass, the capping information goes to pNaInfo (none
// for nullptr).
KwotaPola PunktPoLimicie(const TFormNode* pPole, const KwotaPola& pKoszty, TPFEnum* pIlosc, int pPunkt,
                         TPoleFormularza* pNaInfo);

// The reminders of annexes that each say one employment (pPraca) or one
// legal relation: the second such annex's choice pDrugi and the computing
// choice pNa.
void KomunikatJedenNaWielu(TPoleFormularza* pNa, TPoleFormularza* pDrugi, bool pPraca);

}  // namespace zagranica
