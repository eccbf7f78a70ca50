/*
 * Holds the rules of the PIT-CFC return: it builds the tree of boxes, computes the derived amounts
 * and reports faulty entries. A box built on TPole passes itself to the return in both passes, and
 * Oblicz or Sprawdz picks the rule by comparing that pointer with the return's members. The rules
 * pass results on only through the boxes: the company's income and the taxpayer's share give his
 * part, deductions lower it to the base, the base gives the tax, and the capped foreign tax lowers
 * that. Each computed box thus needs its input boxes computed first.
 */
#include "forms/pitcfc/uPITCFC.h"

#include <charconv>
#include <cmath>

#include "engine/CheckCRC.h"
#include "engine/TError.h"
#include "engine/uMRVarithmetic.h"
#include "platform/FormatSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

// The literals hold Polish letters in UTF-8, so they have to be decoded as such; the second part
// of the message stays empty.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// A text box counts as unfilled in two cases: it is marked empty, or it is filled with a text of
// no characters.
bool Pusty(TPFTekst* pPole) { return pPole->Empty() || pPole->GetValue().isEmpty(); }

// For rules that need a plain amount to reckon with. Where an empty box must be told from 0,00,
// the rules call Kwota itself and test the optional result.
Currency Z(TPFKwotowe* pPole) { return Wartosc(Kwota(pPole)); }

// Products and quotients are worked out in extended precision and rounded once, here, to the
// nearest 0,01: 333.3333 gives 333,33. Rounding the partial results too could shift the last
// digit.
Currency Grosze(long double x) { return RoundByTypeCurr(rtNearest, x, 0.01); }

// A share as typed, 0 for an empty one.
long double Udzial(TPFProcent* pPole) { return pPole->Empty() ? 0 : pPole->GetValue(); }

// Ignores letter case, so "POLSKA" matches too; an empty country does not match.
bool JestPolska(const QString& pKraj) { return pKraj.compare(QStringLiteral("Polska"), Qt::CaseInsensitive) == 0; }

}  // namespace

// --- the boxes ----------------------------------------------------------------------------

namespace pitcfc {

// The base's own pass runs first, then the return's rule, so the rule has the last word on the
// value. A box that finds no TPITCFC as its context keeps just the base's behaviour.
template <class Base>
void TPole<Base>::DoCalculate() {
  Base::DoCalculate();
  if (auto* f = this->template GetContextClass<TPITCFC>()) f->Oblicz(this);
}

// Same order as in DoCalculate: the base's checks come first and the return's are added to them.
template <class Base>
void TPole<Base>::DoCheck() {
  Base::DoCheck();
  if (auto* f = this->template GetContextClass<TPITCFC>()) f->Sprawdz(this);
}

// The bodies of TPole stand in this source and not in the header, so each base that the header
// wraps in TPole needs its line here. A box on a new base without one would fail to link.
template class TPole<TPFData>;
template class TPole<TUrzadSkarbowy>;
template class TPole<TCelZlozeniaFormularza>;
template class TPole<TPFTekst3500>;
template class TPole<TPFTekst240>;
template class TPole<TKraj>;
template class TPole<TMiejscowosc>;
template class TPole<TKodPocztowy>;
template class TPole<TUlica>;
template class TPole<TNrDomu>;
template class TPole<TNrLokalu>;
template class TPole<TPFProcent>;
template class TPole<TKwota2Nieujemna>;
template class TPole<TKwotaCNieujemna>;

// Writes the value with all its digits in place of a rounded text; SaveWithValue gets the text
// from the function passed to it.
void TProcentNiezaokraglony::SaveValue(TXmlElement pNode) {
  SaveWithValue(pNode, [this] {
    // The shortest text that reads back to the same extended value, with
    // the decimal separator the reader expects.
    char buf[64];
    // Called without a format or precision, to_chars picks the shortest form that reads back
    // unchanged: 12.5 gives "12.5", not a long row of zeros.
    const auto res = std::to_chars(buf, buf + sizeof buf, FValue);
    // to_chars writes no closing zero, so the length must come from the end pointer it returns.
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    // to_chars ignores the locale and writes a point, which is why the separator is swapped
    // afterwards.
    text.replace(QLatin1Char('.'), PolishFormatSettings().DecimalSeparator);
    return text;
  });
}

}  // namespace pitcfc

void TPITCFC_ZagrSpolkaKontrolowana::InitializeChilds() {
  TFormNode::InitializeChilds();
  auto u = [](const char* p) { return QString::fromUtf8(p); };
  KOLTAR_MEMBER(PITCFC_NazwaZagrSpKontrolow, TPITCFC_NazwaZagrSpKontrolow, this, u("Nazwa pełna"), true);
  KOLTAR_MEMBER(PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow, TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow, this,
                u("Kod kraju wydania numeru identyfikacyjnego"), true);
  KOLTAR_MEMBER(PITCFC_NrIdentZagrSpKontrolow, TPITCFC_NrIdentZagrSpKontrolow, this, u("Numer identyfikacyjny"), true);
  KOLTAR_MEMBER(Kraj, TPITCFC_Kraj, this, u("Kraj"), true);
  KOLTAR_MEMBER(Miejscowosc, TPITCFC_Miejscowosc, this, u("Miejscowość"), true);
  KOLTAR_MEMBER(KodPocztowy, TPITCFC_KodPocztowy, this, u("Kod pocztowy"), true);
  KOLTAR_MEMBER(Ulica, TPITCFC_Ulica, this, u("Ulica"), true);
  KOLTAR_MEMBER(NrDomu, TPITCFC_NrDomu, this, u("Nr domu"), true);
  KOLTAR_MEMBER(NrLokalu, TPITCFC_NrLokalu, this, u("Nr lokalu"), true);
  // The company's address never follows the person's own.
  for (TPoleFormularza* p :
       std::initializer_list<TPoleFormularza*>{Kraj, Miejscowosc, KodPocztowy, Ulica, NrDomu, NrLokalu}) {
    // The six pointers are null until the lines above have made the boxes, so this loop must stay
    // below them.
    p->SetSynchronization(false);
  }
  KOLTAR_MEMBER(PITCFC_UdzialPodatnikWZagrSpKontrolow, TPITCFC_UdzialPodatnikWZagrSpKontrolow, this,
                u("Udział podatnika w zagranicznej spółce kontrolowanej"), true);
  // This is the share Oblicz multiplies the company's income by; the one above serves only as its
  // upper bound in Sprawdz.
  KOLTAR_MEMBER(PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow, TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow,
                this, u("Udział podatnika po pomniejszeniu (art. 30f ust. 12 ustawy)"), true);
}

// Box 43 is an amount and a parent at once: two entries and one hidden result hang under it, and
// its own value is derived from that result.
void TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow::InitializeChilds() {
  pitcfc::TPole<TKwota2Nieujemna>::InitializeChilds();
  KOLTAR_MEMBER(PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow, TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow,
                this, QStringLiteral("Całkowity podatek dochodowy zapłacony przez zagraniczną spółkę kontrolowaną"),
                true);
  KOLTAR_MEMBER(PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy, this,
                QStringLiteral("Dochód ustalony zgodnie z art. 30f ust. 5 ustawy"), true);
  // Keeps the deduction as it was before the cap. Box 43 reads it from here, so it must be
  // computed before its parent.
  KOLTAR_MEMBER(PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit,
                TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit, this, QString(), true);
}

// --- the return ---------------------------------------------------------------------------

TPITCFC::TPITCFC(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// CelZlozenia is null until InitializeChilds has made it; asked earlier, the return answers that
// it is no correction.
bool TPITCFC::IsKorekta() { return CelZlozenia && CelZlozenia->KorektaZeznania->GetValue(); }

// Hands out the return's own list nodes, not copies, so what is added to the result lands in this
// return.
TFormulDataList* TPITCFC::AnnexList(const QString& pAnnexClass) {
  if (pAnnexClass == Klasa::ORDZU) return ORDZUy;
  if (pAnnexClass == Klasa::USPW) return USPWy;
  return nullptr;
}

// The boxes are made in the order of the form, which also puts a computed box after those its rule
// reads: 40 after 37 to 39, 41 after 36 and 40, 44 after 42 and 43. Box 43 is the exception, as it
// reads a child of its own.
void TPITCFC::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-CFC"));
  SetVersion(QStringLiteral("2"));
  auto u = [](const char* p) { return QString::fromUtf8(p); };
  KOLTAR_MEMBER(NrDokumentu, TNrDokumentu, this, u("Nr dokumentu"), true);
  KOLTAR_MEMBER(PITCFC_DataOd, TPITCFC_DataOd, this, u("Od"), true);
  KOLTAR_MEMBER(PITCFC_DataDo, TPITCFC_DataDo, this, u("Do"), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TPITCFC_US, this,
                u("Urząd ...\r\n(ustalony według miejsca zamieszkania w ostatnim dniu roku podatkowego, a gdy "
                  "zamieszkanie na terytorium Rzeczypospolitej Polskiej ustało przed tym dniem - według ostatniego "
                  "miejsca zamieszkania na jej terytorium; urząd skarbowy właściwy w sprawach opodatkowania osób "
                  "zagranicznych)"),
                true);
  KOLTAR_MEMBER(CelZlozenia, TPITCFC_CelZlozeniaFormularza, this, u("Cel złożenia formularza"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania, this,
                u("Dane identyfikacyjne"), true);
  // The person may be identified by a tax number (NIP) or a personal number (PESEL), so both are
  // switched on. NrIdent belongs to the block made just above and cannot be reached before it.
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(PITCFC_ZagrSpolkaKontrolowana, TPITCFC_ZagrSpolkaKontrolowana, this, QString(), true);
  KOLTAR_MEMBER(PITCFC_LacznePrzychZagrSpKontrolow, TPITCFC_LacznePrzychZagrSpKontrolow, this,
                u("Łączne przychody zagranicznej spółki kontrolowanej"), true);
  KOLTAR_MEMBER(PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb, TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb, this,
                u("Przychody zagranicznej spółki kontrolowanej, o których mowa w art. 30f ust. 3 pkt 3 lit. b ustawy"),
                true);
  // The caption names box 33 by its member name inside a plain text. The compiler does not check
  // it, so a renamed member must be renamed here as well.
  KOLTAR_MEMBER(PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow, TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow, this,
                u("Udział przychodów z poz. PITCFC.PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb w łącznych "
                  "przychodach zagranicznej spółki kontrolowanej"),
                true);
  KOLTAR_MEMBER(PITCFC_DochodZagrSpKontrolowArt30fUst7, TPITCFC_DochodZagrSpKontrolowArt30fUst7, this,
                u("Dochód zagranicznej spółki kontrolowanej ustalony zgodnie z art. 30f ust. 7 ustawy"), true);
  KOLTAR_MEMBER(PITCFC_DochodPrzypadajNaPodatnika, TPITCFC_DochodPrzypadajNaPodatnika, this,
                u("Dochód przypadający na podatnika"), true);
  KOLTAR_MEMBER(PITCFC_DywidOtrzymOdZagrSpKontrolow, TPITCFC_DywidOtrzymOdZagrSpKontrolow, this,
                u("Dywidendy otrzymane od zagranicznej spółki kontrolowanej"), true);
  KOLTAR_MEMBER(PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow, TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow, this,
                u("Kwota z odpłatnego zbycia udziału w zagranicznej spółce kontrolowanej"), true);
  KOLTAR_MEMBER(PITCFC_KwNieodliczWLatachPoprzedArt30fUst6, TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6, this,
                u("Kwoty nieodliczone w latach poprzednich, o których mowa w art. 30f ust. 6 ustawy"), true);
  KOLTAR_MEMBER(PITCFC_RazemOdliczenia, TPITCFC_RazemOdliczenia, this, u("Razem odliczenia"), true);
  KOLTAR_MEMBER(PITCFC_PodstawaOpodatkowania, TPITCFC_PodstawaOpodatkowania, this, u("Podstawa opodatkowania"), true);
  KOLTAR_MEMBER(PITCFC_ObliczonyPodatekArt30fUst1St19Proc, TPITCFC_ObliczonyPodatekArt30fUst1St19Proc, this,
                u("Obliczony podatek – zgodnie art. 30f ust. 1 ustawy przy zastosowaniu stawki 19%"), true);
  KOLTAR_MEMBER(PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow, TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow, this,
                u("Odliczenie podatku zapłaconego przez zagraniczną spółke kontrolowaną (art. 30f ust. 13 ustawy)"),
                true);
  KOLTAR_MEMBER(PITCFC_PodatekNaleznyPoOdliczZaRokPodatk, TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk, this,
                u("Podatek należny po odliczeniach za rok podatkowy"), true);
  KOLTAR_MEMBER(PITCFC_OPP, TOPP, this, QString(), true);
  KOLTAR_MEMBER(PITCFC_InneInformacje, TPITCFC_InneInformacje, this,
                u("... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem (telefon, e-mail)"), true);
  KOLTAR_MEMBER(PITCFC_PodpisPodatnika, TPITCFC_PodpisPodatnika, this, u("Podpis podatnika"), true);
  KOLTAR_MEMBER(PITCFC_ImieINazwiskoPelnomocnika, TPITCFC_ImieINazwiskoPelnomocnika, this,
                u("Imię i nazwisko oraz podpis pełnomocnika"), true);
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QString(), true);
  KOLTAR_MEMBER(USPWy, TUSPWy, this, QStringLiteral("USPWy"), true);
}

// --- the value pass -----------------------------------------------------------------------

KwotaPola TPITCFC::OdliczeniePrzedLimitem() {
  // Takes the part of the foreign tax that falls on the income in 43b, measured against the income
  // in box 35. The hidden box stores the result and Sprawdz calls the method again for its note on
  // the cap, so both work from one formula.
  TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow* b43 = PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow;
  const KwotaPola podatek = Kwota(b43->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow);
  const KwotaPola dochod5 = Kwota(b43->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy);
  // The optional amounts keep an empty box apart from 0,00. An empty 43a or 43b gives no deduction
  // at all, while 0,00 typed in either one gives a deduction of 0,00, provided box 35 is filled
  // and not zero.
  const KwotaPola dochod7 = Kwota(PITCFC_DochodZagrSpKontrolowArt30fUst7);
  // A company income of 0,00 leaves nothing to share the tax by.
  if (!podatek || !dochod5 || !dochod7 || *dochod7 == Currency()) return std::nullopt;
  // With 30 000,00 in 43b, 40 000,00 in box 35 and a tax of 10 000,00 in 43a, this gives 0.75 * 10
  // 000,00 = 7 500,00.
  return Grosze(dochod5->ToExtended() / dochod7->ToExtended() * podatek->ToExtended());
}

// Each branch sets the one box it was called for and leaves. A box without a rule, such as a typed
// entry, matches no branch and keeps its value.
void TPITCFC::Oblicz(TFormNode* pPole) {
  // The cast is not checked at run time, so ustaw may be called only in branches where pPole is an
  // amount box. Box 34, a percentage, is set directly for that reason.
  auto ustaw = [pPole](const KwotaPola& k) { UstawKwote(static_cast<TPFKwotowe*>(pPole), k); };
  if (pPole == PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow) {
    const KwotaPola laczne = Kwota(PITCFC_LacznePrzychZagrSpKontrolow);
    const KwotaPola przych = Kwota(PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb);
    // Total revenue of 0,00: no share (the box stays empty, never a division by zero).
    if (!laczne || !przych || *laczne == Currency()) {
      PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->SetEmpty(true);
    } else {
      // Not rounded: 1,00 out of 3,00 gives 33.333..., which the box shows with two decimals but
      // saves in full.
      PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow->SetValue(przych->ToExtended() / laczne->ToExtended() * 100);
    }
    return;
  }
  if (pPole == PITCFC_DochodPrzypadajNaPodatnika) {
    TPFProcent* udzial = PITCFC_ZagrSpolkaKontrolowana->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow;
    // The share is a percentage, hence the division by 100: 1 000,00 at 33.3333 gives 333,33. An
    // empty share counts as 0 and makes the taxpayer's part 0,00.
    return ustaw(Grosze(Z(PITCFC_DochodZagrSpKontrolowArt30fUst7).ToExtended() * Udzial(udzial) / 100));
  }
  if (pPole == PITCFC_RazemOdliczenia) {
    // Suma gets the optional amounts and not plain ones, so it still sees which of the three boxes
    // are empty.
    return ustaw(Suma({Kwota(PITCFC_DywidOtrzymOdZagrSpKontrolow), Kwota(PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow),
                       Kwota(PITCFC_KwNieodliczWLatachPoprzedArt30fUst6)}));
  }
  if (pPole == PITCFC_PodstawaOpodatkowania) {
    const Currency dochod = Z(PITCFC_DochodPrzypadajNaPodatnika), odliczenia = Z(PITCFC_RazemOdliczenia);
    // The base never falls below zero: 900,00 less 700,00 leaves 200,00, but 500,00 less 700,00
    // gives 0,00.
    return ustaw(odliczenia <= dochod ? dochod - odliczenia : Currency());
  }
  if (pPole == PITCFC_ObliczonyPodatekArt30fUst1St19Proc) {
    // The base is taken from its box, not reckoned anew; 200,00 gives a tax of 38,00.
    return ustaw(Grosze(Z(PITCFC_PodstawaOpodatkowania).ToExtended() * 0.19L));
  }
  TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow* b43 = PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow;
  if (pPole == b43->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit)
    return ustaw(OdliczeniePrzedLimitem());
  if (pPole == b43) {
    const KwotaPola przed = Kwota(b43->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit);
    // Without a deduction before the cap, box 43 gets no amount, rather than 0,00.
    if (!przed) return ustaw(std::nullopt);
    // The cap: 7 500,00 before it and a computed tax of 38,00 leave 38,00.
    return ustaw(std::min(*przed, Z(PITCFC_ObliczonyPodatekArt30fUst1St19Proc)));
  }
  if (pPole == PITCFC_PodatekNaleznyPoOdliczZaRokPodatk) {
    // Relies on the cap above: box 43 as set there does not exceed box 42, so the difference does
    // not go below zero.
    return ustaw(Z(PITCFC_ObliczonyPodatekArt30fUst1St19Proc) - Z(b43));
  }
}

// --- the check pass -----------------------------------------------------------------------

void TPITCFC::Sprawdz(TFormNode* pPole) {
  // Messages are put on the box being checked. Those for missing entries, the order of the dates
  // and the postal code appear only when CheckAllErrors says so; the remarks on shares, the cap
  // and the signature do not depend on it.
  const bool all = CheckAllErrors();
  auto brak = [pPole, all](bool pWarunek, const char* pTekst) {
    if (all && pWarunek) pPole->AddErr(errLow, Msg(pTekst));
  };
  // Reports on a pair of boxes. The text must hold two %s marks, filled with the numbers of a and
  // b in that order; pZawsze lets the message through even when all is false.
  auto pozycje = [pPole, all](bool pWarunek, const char* pTekst, TPoleFormularza* a, TPoleFormularza* b,
                              TErrorWeight pWaga = errLow, bool pZawsze = false) {
    if ((all || pZawsze) && pWarunek) pPole->AddErr(pWaga, Msg(pTekst), {a->NumerPola(), b->NumerPola()});
  };
  TPITCFC_ZagrSpolkaKontrolowana* s = PITCFC_ZagrSpolkaKontrolowana;
  if (pPole == PITCFC_DataOd) return brak(PITCFC_DataOd->Empty(), "Nie podano daty \"Od\".");
  if (pPole == PITCFC_DataDo) {
    brak(PITCFC_DataDo->Empty(), "Nie podano daty \"Do\".");
    // Only the whole parts of the two dates are compared, so a fraction cannot make equal days
    // look reversed: 100.75 against 100.25 is no error. With either date empty there is nothing to
    // compare.
    if (all && !PITCFC_DataOd->Empty() && !PITCFC_DataDo->Empty() &&
        std::floor(PITCFC_DataOd->GetValue()) > std::floor(PITCFC_DataDo->GetValue())) {
      pPole->AddErr(errMid, Msg("Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane."));
    }
    return;
  }
  if (pPole == s->PITCFC_NazwaZagrSpKontrolow)
    return brak(Pusty(s->PITCFC_NazwaZagrSpKontrolow), "Nie podano nazwy pełnej.");
  if (pPole == s->PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow) {
    return brak(Pusty(s->PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow),
                "Nie podano kodu kraju wydania numeru identyfikacyjnego.");
  }
  if (pPole == s->PITCFC_NrIdentZagrSpKontrolow) {
    return brak(Pusty(s->PITCFC_NrIdentZagrSpKontrolow), "Nie podano numeru identyfikacyjnego.");
  }
  // Country, house number, town and postal code are asked for. Street and flat number have no rule
  // here and may stay empty.
  if (pPole == s->Kraj) return brak(Pusty(s->Kraj), "Nie podano kraju.");
  if (pPole == s->NrDomu) return brak(Pusty(s->NrDomu), "Nie podano numeru domu.");
  if (pPole == s->Miejscowosc) return brak(Pusty(s->Miejscowosc), "Nie podano miejscowości.");
  if (pPole == s->KodPocztowy) {
    brak(Pusty(s->KodPocztowy), "Nie podano kodu pocztowego.");
    // The format is tested only for an address in Poland; a foreign code, or one typed while the
    // country is still empty, passes as it is.
    if (all && !Pusty(s->KodPocztowy) && JestPolska(s->Kraj->GetValue()) &&
        !CheckKodPocztowyFormat(s->KodPocztowy->GetValue())) {
      pPole->AddErr(errMid, Msg("Wpisano niepoprawny kod pocztowy."));
    }
    return;
  }
  if (pPole == s->PITCFC_UdzialPodatnikWZagrSpKontrolow ||
      pPole == s->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow) {
    // Both share boxes take this branch, so the remark on decimals is common to them; the rules
    // below it differ.
    auto* udzial = static_cast<TPFProcent*>(pPole);
    if (!udzial->Empty()) {
      const long double u = udzial->GetValue();
      // A share of 33.333 brings the remark and 33.33 does not. Values outside 0 to 100 get no
      // remark on decimals.
      if (u >= 0 && u <= 100 && DecimalPlaces(u) > 2) {
        pPole->AddErr(errInfo,
                      Msg("W poz. %s dopuszczono wprowadzenie udziału podatnika z dowolną ilością miejsc po przecinku "
                          "(w celu wykonania dokładnych obliczeń), a wysyłka do systemu e-Deklaracje zaokrągla tę "
                          "wartość do dwóch miejsc po przecinku."),
                      {udzial->NumerPola()});
      }
    }
    // The full share is done here; what follows concerns only the reduced one.
    if (pPole == s->PITCFC_UdzialPodatnikWZagrSpKontrolow) {
      return brak(udzial->Empty(), "Nie podano udziału podatnika w zagranicznej spółce kontrolowanej.");
    }
    brak(udzial->Empty(), "Nie podano udziału podatnika po pomniejszeniu (art. 30f ust. 12 ustawy).");
    // An empty share counts as 0 on either side. A reduced share of 10 with the full one left
    // empty is therefore reported, while an empty reduced share is not.
    if (Udzial(udzial) > Udzial(s->PITCFC_UdzialPodatnikWZagrSpKontrolow)) {
      pPole->AddErr(errMid, Msg("Udział podatnika w poz. %s nie może być większy od udziału z poz. %s."),
                    {udzial->NumerPola(), s->PITCFC_UdzialPodatnikWZagrSpKontrolow->NumerPola()});
    }
    return;
  }
  // Boxes 32 and 33 go together: whichever is empty while the other is filled gets the message,
  // and two empty boxes are in order.
  if (pPole == PITCFC_LacznePrzychZagrSpKontrolow) {
    return pozycje(
        PITCFC_LacznePrzychZagrSpKontrolow->Empty() && !PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->Empty(),
        "Nie wypełniono poz. %s pomimo wypełnienia poz. %s.", PITCFC_LacznePrzychZagrSpKontrolow,
        PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb);
  }
  if (pPole == PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb) {
    return pozycje(
        PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->Empty() && !PITCFC_LacznePrzychZagrSpKontrolow->Empty(),
        "Nie wypełniono poz. %s pomimo wypełnienia poz. %s.", PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb,
        PITCFC_LacznePrzychZagrSpKontrolow);
  }
  TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow* b43 = PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow;
  TPFKwotowe* b43a = b43->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow;
  TPFKwotowe* b43b = b43->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy;
  if (pPole == PITCFC_DochodZagrSpKontrolowArt30fUst7) {
    // Box 35 is the divisor of the deduction, so it is needed once a foreign tax is given. Typing
    // 0,00 satisfies this check, yet OdliczeniePrzedLimitem then yields no deduction.
    return brak(PITCFC_DochodZagrSpKontrolowArt30fUst7->Empty() && !b43a->Empty(),
                "Nie podano dochodu zagranicznej spółki kontrolowanej ustalonego zgodnie z art. 30f ust. 7 ustawy "
                "pomimo podania całkowitego podatku dochodowego zapłaconego przez zagraniczną spółkę kontrolowaną. "
                "Jeśli dochodu nie było, wpisz 0,00.");
  }
  if (pPole == b43b) {
    // With the check of 43a below, this asks for both entries or neither, as the deduction needs
    // the two together.
    return brak(!b43a->Empty() && b43b->Empty(),
                "Nie podano dochodu ustalonego zgodnie z art. 30f ust. 5 ustawy pomimo podania całkowitego podatku "
                "dochodowego zapłaconego przez zagraniczną spółkę kontrolowaną.");
  }
  if (pPole == b43a) {
    brak(b43a->Empty() && !b43b->Empty(),
         "Nie podano całkowitego podatku dochodowego zapłaconego przez zagraniczną spółkę kontrolowaną pomimo "
         "podania dochodu ustalonego zgodnie z art. 30f ust. 5 ustawy.");
    // The cap of box 43, noted on the entry.
    const KwotaPola przed = OdliczeniePrzedLimitem();
    // Compares the amount before the cap, since box 43 itself already holds the lowered one and
    // would not show a difference. Equal amounts bring no note, because nothing was cut.
    if (przed && Z(PITCFC_ObliczonyPodatekArt30fUst1St19Proc) < *przed) {
      pPole->AddErr(errInfo, Msg("Skorygowano kwotę w poz. %s do wysokości kwoty z poz. %s."),
                    {b43->NumerPola(), PITCFC_ObliczonyPodatekArt30fUst1St19Proc->NumerPola()});
    }
    return;
  }
  // Here the filled box is what brings the message: a typed name does not replace a signature by
  // hand on paper.
  if (pPole == PITCFC_PodpisPodatnika && !Pusty(PITCFC_PodpisPodatnika)) {
    pPole->AddErr(errMid, Msg("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."));
  }
}

void RejestrujPITCFC(TZestawFormularzy* pZestaw) {
  // Without a set there is nothing to register with, and the call does nothing.
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPITCFC>());
}
