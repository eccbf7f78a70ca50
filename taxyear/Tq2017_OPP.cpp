/*
 * Fills, limits and checks the request to transfer 1% of the tax due. In the value pass the number
 * field puts in the settlement's default organisation or looks up a typed number, and the amount
 * field takes the limit or the lower entry. Both start from MaxKwotaOPP, which reads the tax due
 * of the surrounding return; a limit of 0 or less switches the section to its "no 1%" branch. The
 * fields find each other through the section node that holds them, so the section must have
 * created its children before they calculate. The PIT-OP variant shares the number steps but has
 * no amount and no limit.
 */
#include "taxyear/Tq2017_OPP.h"

#include "taxyear/Tq2017_KlasyFormularzy.h"

#include "platform/DayNumber.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TZalacznik.h"
#include "engine/uBazaKRSOPP.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <functional>

namespace {

// Shared by the number, the entered amount, the purpose and the consent. Each of them first tests
// that the ones before it in this order are blank, so the message lands on one field instead of
// being repeated on all four.
const QString kBrak1Procent = QStringLiteral(
    "Podano dane dotycz\u0105ce wniosku o przekazanie 1% podatku nale\u017cnego na rzecz OPP pomimo "
    "niewyst\u0105pienia 1% podatku nale\u017cnego.");
const QString kNieOdnaleziono = QStringLiteral(
    "Wpisany numer KRS nie zosta\u0142 odnaleziony w aktualnym wykazie prowadzonym na podstawie "
    "odr\u0119bnych przepis\u00f3w.");
// Added with an argument list, so the literal percent sign is doubled and %m takes the limit.
// kBrak1Procent is added without arguments and writes a single one.
const QString kPrzypomnienie = QStringLiteral(
    "Wykorzystaj prawo do wskazania organizacji po\u017cytku publicznego, kt\u00f3rej Urz\u0105d Skarbowy "
    "przeka\u017ce 1%% podatku! Dla OPP mo\u017cesz przeznaczy\u0107 %m!");
const QString kWiekszaNizWnioskowana = QStringLiteral(
    "Mo\u017cesz przekaza\u0107 dla organizacji po\u017cytku publicznego kwot\u0119 %m, czyli wi\u0119ksz\u0105 "
    "ni\u017c wnioskowana!");
const QString kKwotaBezNumeru = QStringLiteral(
    "Wype\u0142niono poz. %s, a nie wpisano numeru KRS organizacji po\u017cytku publicznego.");
const QString kCelBezNumeru = QStringLiteral(
    "Wpisano cel szczeg\u00f3\u0142owy, a nie wpisano numeru KRS organizacji po\u017cytku publicznego w poz. "
    "%s.");
const QString kZgodaBezKwoty = QStringLiteral(
    "Zaznaczono \"Wyra\u017cam zgod\u0119\" (na przekazanie OPP danych), a nie wpisano wnioskowanej kwoty dla "
    "OPP.");
const QString kBrakNumeru = QStringLiteral("Nie podano numeru KRS.");

const QString kCaptionNumerKRS = QStringLiteral("Numer KRS");
const QString kCaptionNazwaOPP = QStringLiteral("Nazwa organizacji po\u017cytku publicznego");
const QString kCaptionCel = QStringLiteral("Cel szczeg\u00f3\u0142owy 1%");
const QString kCaptionZgoda = QStringLiteral("Wyra\u017cam zgod\u0119");

// Compares code units, so a no-break space (U+00A0) counts as text, while tabs and line ends count
// as blanks.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

// The settlement's default organisation (empty texts outside a set).
struct DomyslnaOPP {
  QString KRS;
  QString Nazwa;
};
// An empty KRS in the result ends the callers' value pass: without a default organisation nothing
// is filled in, withdrawn or looked up.
DomyslnaOPP DomyslnaOrganizacja(const TFormNode* pNode) {
  DomyslnaOPP d;
  if (auto* set = pNode->GetContextClass<TZestawFormularzy>()) {
    if (set->OPP_DefaultKRS) d.KRS = set->OPP_DefaultKRS->GetValue();
    if (set->OPP_DefaultName) d.Nazwa = set->OPP_DefaultName->GetValue();
  }
  return d;
}

// Look-up of the number the user has just typed: padded to ten characters;
// a listed number is stored padded (still the user's, locked entry) and the
// name becomes the organisation's name and locality; an unlisted one empties
// the name.
void WyszukajOrganizacje(TPFTekst* pNumer, TPFTekst* pNazwa) {
  const QString numer = pNumer->GetValue();
  const QString k = OPP::UzupelnijNumerKRS(numer);
  const std::optional<TOrganizacjaOPP> org = OPP::Wykaz(pNumer).Find(k);
  if (!org) {
    // The number itself stays as typed, so that the check can report it as not listed.
    pNazwa->SetValue(QString());
    return;
  }
  // A typed 12345 is found as 0000012345 and written back in that form; a number that already has
  // ten characters needs no write.
  if (k != numer) {
    // The lock is lifted for this one write and set again. ObliczNumerINazwe recognises a typed
    // number by its lock together with lubExternal, so both must hold afterwards, or later passes
    // would no longer treat the number as the user's.
    pNumer->SetShortLock(false);
    pNumer->SetValue(k);
    pNumer->SetShortLock(true);
    // The padded number is still what the user typed.
    pNumer->SetLastUpdateBy(lubExternal);
  }
  pNazwa->SetValue(org->Nazwa + QLatin1Char(' ') + org->Miejscowosc);
}

// The value pass of a number field shared by both sections. pBrak1Procent:
// the section of a return has no 1% to transfer; pCelWypelniony: the
// section's specific purpose is filled.
void ObliczNumerINazwe(TPFTekst* pNumer, TPFTekst* pNazwa, bool pBrak1Procent, bool pCelWypelniony) {
  const DomyslnaOPP d = DomyslnaOrganizacja(pNumer);
  if (d.KRS.isEmpty()) return;
  auto* numer = static_cast<TPoleFormularza*>(pNumer);
  // A locked name keeps the look-up off, so a name held by its own lock is not overwritten with
  // the one from the register.
  const bool uzytkownikWpisal = numer->LastUpdateBy() == lubExternal && pNumer->ShortLock() && !pNazwa->ShortLock();
  if (pBrak1Procent) {
    // Both texts must still equal the default and the number must have been written last by the
    // calculation. A number that the user typed stays, even when it is the same as the default
    // one.
    if (numer->LastUpdateBy() == lubCalculations && pNumer->GetValue() == d.KRS && pNazwa->GetValue() == d.Nazwa) {
      // The default organisation the program filled in is withdrawn.
      pNumer->SetEmpty(true);
      pNazwa->SetEmpty(true);
      pNumer->SetIsResultField(false);
      pNazwa->SetIsResultField(false);
      return;
    }
    // A typed number still gets its name when there is no 1%; TKRSOPP::DoCheck then reports the
    // number.
    if (uzytkownikWpisal) WyszukajOrganizacje(pNumer, pNazwa);
  } else if (!pCelWypelniony) {
    // Reached only while the purpose is empty. The default goes in when both fields are empty and
    // unlocked.
    if (pNumer->GetValue().isEmpty() && pNazwa->GetValue().isEmpty() && !pNumer->ShortLock() && !pNazwa->ShortLock()) {
      // An empty number last written from outside stays empty, so the default does not return
      // after it was cleared there. After the filing period no default is offered.
      if (OPP::PrzedKoncemOkresuRozliczen(pNumer) && numer->LastUpdateBy() != lubExternal) {
        pNumer->SetValue(d.KRS);
        pNazwa->SetValue(d.Nazwa);
      }
    } else if (uzytkownikWpisal) {
      // Blanks are caught before the look-up, which would pad an empty text to 0000000000 and
      // search for that.
      if (OPP::BrakNumeruKRS(pNumer))
        pNazwa->SetValue(QString());
      else
        WyszukajOrganizacje(pNumer, pNazwa);
    }
  }
  pNumer->SetIsResultField(false);
  pNazwa->SetIsResultField(false);
}

// Outside a TOPP the limit is 0, which Brak1Procent reads as nothing to transfer.
Currency MaxKwotaSekcji(const TFormNode* pNode) {
  auto* opp = pNode->GetContextClass<TOPP>();
  return opp ? opp->MaxKwotaOPP() : Currency();
}

// A small tax due also ends here: 9.00 gives 0.09, which is rounded down to 0.00.
bool Brak1Procent(Currency pMax) { return pMax <= Currency(); }

// The tax-due box of each return, by the return's class name.
struct PodatekNaleznyFormy {
  QLatin1StringView Klasa;
  const char16_t* Sciezka;
};
// PolePodatkuNaleznego searches this table by the exact class name. A return without a row has a
// tax due of 0 and so no 1% to transfer.
constexpr PodatekNaleznyFormy kPodatekNalezny[] = {
    {Tq2017::Klasa::PITSkala, u"ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny"},
    {Tq2017::Klasa::PIT28, u"PIT28_KwotaNaleznegoRyczaltu"},
    {Tq2017::Klasa::PIT36L, u"PIT36L_PodatekNalezny"},
    {Tq2017::Klasa::PIT38, u"PIT38_PodatekNalezny"},
    {Tq2017::Klasa::PIT39, u"PIT39_PodatekNalezny"},
    {Tq2017::Klasa::PITCFC, u"PITCFC_PodatekNaleznyPoOdliczZaRokPodatk"},
};

}  // namespace

// --- shared steps -------------------------------------------------------------------

namespace OPP {

// Two indexes close in from both ends; for a text of blanks they meet and the result is empty.
// QString::trimmed would differ: it also strips other Unicode spaces and keeps control characters
// such as U+0001.
QString TrimBlanks(const QString& pText) {
  qsizetype from = 0;
  qsizetype to = pText.size();
  while (from < to && IsBlank(pText.at(from))) ++from;
  while (to > from && IsBlank(pText.at(to - 1))) --to;
  return pText.mid(from, to - from);
}

// A null field counts as no number, so a section can pass its member without testing it first.
bool BrakNumeruKRS(TPFTekst* pNumer) {
  if (!pNumer || pNumer->Empty()) return true;
  return TrimBlanks(pNumer->GetValue()).isEmpty();
}

// For example 123 becomes 0000000123. A text of ten or more characters is returned unchanged, and
// an empty one becomes ten zeros.
QString UzupelnijNumerKRS(const QString& pNumer) {
  QString k = pNumer;
  while (k.size() < 10) k.prepend(QLatin1Char('0'));
  return k;
}

const TBazaKRS& Wykaz(const TFormNode* pNode) {
  const TPITGlobalSettings* settings = PITGlobalSettings(pNode);
  return settings ? settings->BazaKRS() : GetBazaKRS();
}

// No padding here: the number has to be in the ten-character form already, which
// WyszukajOrganizacje stores after a successful look-up.
bool JestWWykazie(const TFormNode* pNode, const QString& pNumer) { return Wykaz(pNode).Find(pNumer).has_value(); }

bool PrzedKoncemOkresuRozliczen(const TFormNode* pNode) {
  return DateToDayNumber(DzisiejszaData(pNode)) <= Tq2017::OkresRozliczenDo();
}

}  // namespace OPP

// --- TNrKRS --------------------------------------------------------------------------

void TNrKRS::SetValue(const QString& v) {
  // Because blanks alone are kept, Empty() is not enough to tell that there is no number;
  // BrakNumeruKRS trims again for this reason.
  const QString trimmed = OPP::TrimBlanks(v);
  TPFTekst240::SetValue(trimmed.isEmpty() ? v : trimmed);
}

void TNrKRS::InitializeChilds() {
  TPFTekst240::InitializeChilds();
  // Only a default: a caption given by the creator of the field is kept.
  if (FCaption.isEmpty()) FCaption = kCaptionNumerKRS;
}

// --- TKRSOPP ----------------------------------------------------------------------------

void TKRSOPP::InitializeChilds() {
  TNrKRS::InitializeChilds();
  KOLTAR_MEMBER(NazwaOPP, TNazwaOPP, this, kCaptionNazwaOPP, true);
}

void TKRSOPP::DoCalculate() {
  TNrKRS::DoCalculate();
  if (!InValuePass()) return;
  if (DomyslnaOrganizacja(this).KRS.isEmpty()) return;
  auto* opp = GetContextClass<TOPP>();
  const Currency max = opp ? opp->MaxKwotaOPP() : Currency();
  // A purpose that is filled in stops both the default and the look-up in ObliczNumerINazwe while
  // there is a 1% to transfer.
  const bool celWypelniony = opp && opp->CelSzczegolowyOPP && !opp->CelSzczegolowyOPP->Empty();
  ObliczNumerINazwe(this, NazwaOPP, Brak1Procent(max), celWypelniony);
}

// The limit is tested first: without a 1% a number is reported whether or not it is listed, and a
// missing one is correct. The register is asked only when there is both a 1% and a number.
void TKRSOPP::DoCheck() {
  TNrKRS::DoCheck();
  if (!CheckAllErrors()) return;
  const Currency max = MaxKwotaSekcji(this);
  const bool brakNumeru = OPP::BrakNumeruKRS(this);
  if (Brak1Procent(max)) {
    if (!brakNumeru) AddErr(errLow, TUserMsg{kBrak1Procent, QString()});
  } else if (brakNumeru) {
    // The reminder is no error in the data, so it appears only while the filing period lasts and
    // the message is switched on.
    if (OPP::PrzedKoncemOkresuRozliczen(this) && Tq2017::CzyKomunikatPrzekazanieDlaOPP())
      AddErr(errMid, TUserMsg{kPrzypomnienie, QString()}, {max});
  } else if (!OPP::JestWWykazie(this, GetValue())) {
    AddErr(errLow, TUserMsg{kNieOdnaleziono, QString()});
  }
}

// --- TppWnioskowanaKwotaOPPmax -------------------------------------------------------

void TppWnioskowanaKwotaOPPmax::DoCheck() {
  TKwota1Nieujemna::DoCheck();
  if (!CheckAllErrors()) return;
  auto* opp = GetContextClass<TOPP>();
  if (!opp) return;
  // Only the case with a 1% is handled here. Without one, TWnioskowanaKwotaOPP::DoCalculate puts
  // its own message on this box.
  if (!Brak1Procent(opp->MaxKwotaOPP()) && Wypelniono() && OPP::BrakNumeruKRS(opp->KRSOPP))
    AddErr(errLow, TUserMsg{kKwotaBezNumeru, QString()}, {NumerPola()});
}

// --- TWnioskowanaKwotaOPP -------------------------------------------------------------

void TWnioskowanaKwotaOPP::InitializeChilds() {
  TKwota1Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(ppWnioskowanaKwotaOPPmax, TppWnioskowanaKwotaOPPmax, this,
                QStringLiteral("Maksymalna kwota jak\u0105 podatnik chce przekaza\u0107 dla OPP (wype\u0142ni\u0107 w "
                               "przypadku wnioskowania ni\u017cszej kwoty ni\u017c limit 1% podatku)"),
                true);
}

// Messages are added in whichever pass checks errors, but the amount is written in the value pass
// only, so the InValuePass test has to come after the branches. With a limit of 12.30, an empty
// entry or one of 15.00 gives 12.30; an entry of 5.00 gives 5.00 and a note that 12.30 is
// possible.
void TWnioskowanaKwotaOPP::DoCalculate() {
  TKwota1Nieujemna::DoCalculate();
  auto* opp = GetContextClass<TOPP>();
  if (!opp) return;
  TppWnioskowanaKwotaOPPmax* r = ppWnioskowanaKwotaOPPmax;
  const Currency max = opp->MaxKwotaOPP();
  const bool brakNumeru = OPP::BrakNumeruKRS(opp->KRSOPP);
  // Stays unset without a 1% or without a number, and the box is then emptied rather than set to
  // 0.
  std::optional<Currency> kwota;
  if (Brak1Procent(max)) {
    // With a number present, TKRSOPP::DoCheck already gives this message.
    if (brakNumeru && r->Wypelniono() && CheckAllErrors()) r->AddErr(errLow, TUserMsg{kBrak1Procent, QString()});
  } else if (!brakNumeru) {
    // An entry equal to the limit counts as the limit, so no note about a larger amount is added.
    if (r->Empty() || r->GetValue() >= max) {
      kwota = max;
    } else {
      kwota = r->GetValue();
      if (CheckAllErrors()) r->AddInfo(TUserMsg{kWiekszaNizWnioskowana, QString()}, {max});
    }
  }
  if (!InValuePass()) return;
  // Written only when it changes, so the amount does not flip between empty
  // and the same value in every pass.
  if (!kwota) {
    if (!Empty()) SetEmpty(true);
  } else if (Empty() || GetValue() != *kwota) {
    SetValue(*kwota);
  }
}

// --- TCelSzczegolowyOPP, TPrzekazanieOPPDanych ---------------------------------------

void TCelSzczegolowyOPP::DoCheck() {
  TPFTekst240::DoCheck();
  if (!CheckAllErrors()) return;
  auto* opp = GetContextClass<TOPP>();
  if (!opp || Empty()) return;
  const bool brakNumeru = OPP::BrakNumeruKRS(opp->KRSOPP);
  if (Brak1Procent(opp->MaxKwotaOPP())) {
    TPFKwotowe* r = opp->WnioskowanaKwotaOPP ? opp->WnioskowanaKwotaOPP->ppWnioskowanaKwotaOPPmax : nullptr;
    // Silent when a number or an amount is filled in, because the message is then on that field.
    if (brakNumeru && (!r || r->Empty())) AddErr(errLow, TUserMsg{kBrak1Procent, QString()});
  } else if (brakNumeru) {
    AddErr(errLow, TUserMsg{kCelBezNumeru, QString()}, {opp->KRSOPP->NumerPola()});
  }
}

void TPrzekazanieOPPDanych::DoCheck() {
  TPFLogiczne::DoCheck();
  if (!CheckAllErrors()) return;
  auto* opp = GetContextClass<TOPP>();
  // An unticked consent needs no check, as it asks for nothing.
  if (!opp || Empty() || !GetValue()) return;
  if (Brak1Procent(opp->MaxKwotaOPP())) {
    TPFKwotowe* r = opp->WnioskowanaKwotaOPP ? opp->WnioskowanaKwotaOPP->ppWnioskowanaKwotaOPPmax : nullptr;
    const bool celPusty = !opp->CelSzczegolowyOPP || opp->CelSzczegolowyOPP->Empty();
    if (OPP::BrakNumeruKRS(opp->KRSOPP) && (!r || r->Empty()) && celPusty)
      AddErr(errLow, TUserMsg{kBrak1Procent, QString()});
  } else if (!opp->WnioskowanaKwotaOPP || opp->WnioskowanaKwotaOPP->Empty()) {
    AddErr(errLow, TUserMsg{kZgodaBezKwoty, QString()});
  }
}

// --- TOPP ---------------------------------------------------------------------------------

void TOPP::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(KRSOPP, TKRSOPP, this, kCaptionNumerKRS, true);
  KOLTAR_MEMBER(WnioskowanaKwotaOPP, TWnioskowanaKwotaOPP, this, QStringLiteral("Wnioskowana kwota"), true);
  KOLTAR_MEMBER(CelSzczegolowyOPP, TCelSzczegolowyOPP, this, kCaptionCel, true);
  KOLTAR_MEMBER(PrzekazanieOPPDanych, TPrzekazanieOPPDanych, this, kCaptionZgoda, true);
}

// Only a box that was found is remembered. A failed search is repeated at the next call, so a box
// created later is still picked up.
TPFKwotowe* TOPP::PolePodatkuNaleznego() {
  if (FPodatekNaleznyPole) return FPodatekNaleznyPole;
  TFormularz* form = FindContextMainForm();
  if (!form) return nullptr;
  const QString klasa = form->ClassName();
  for (const PodatekNaleznyFormy& p : kPodatekNalezny) {
    if (klasa != p.Klasa) continue;
    const QString sciezka = QString::fromUtf16(p.Sciezka);
    TFormNode* box = form->FindMember(sciezka);
    // The last segment of ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny is
    // PIT36PIT37_PodatekNalezny; a path without a dot is searched for whole.
    if (!box) box = form->FindDescendantMember(sciezka.section(QLatin1Char('.'), -1));
    FPodatekNaleznyPole = dynamic_cast<TPFKwotowe*>(box);
    return FPodatekNaleznyPole;
  }
  return nullptr;
}

Currency TOPP::PodatekNalezny() {
  TPFKwotowe* box = PolePodatkuNaleznego();
  return box ? box->GetValue() : Currency();
}

// A tax due of 1234.56 gives 12.3456 and so 12.30. A negative tax due gives a limit of 0 or less,
// which Brak1Procent treats as none.
Currency TOPP::MaxKwotaOPP() {
  return RoundByTypeCurr(rtDown, PodatekNalezny().ToExtended() / 100.0L, 0.1);
}

// --- the section of PIT-OP -------------------------------------------------------------

void TKRSOPPBezKwoty::InitializeChilds() {
  TPFTekst::InitializeChilds();
  KOLTAR_MEMBER(NazwaOPP, TNazwaOPP, this, kCaptionNazwaOPP, true);
}

void TKRSOPPBezKwoty::DoCalculate() {
  TPFTekst::DoCalculate();
  if (!InValuePass()) return;
  if (DomyslnaOrganizacja(this).KRS.isEmpty()) return;
  auto* dane = GetContextClass<TDaneOPP>();
  // Without the section around it the field only drops its result flags; nothing is filled in or
  // looked up.
  if (!dane) {
    SetIsResultField(false);
    NazwaOPP->SetIsResultField(false);
    return;
  }
  const bool celWypelniony = dane->CelSzczegolowyOPP && !dane->CelSzczegolowyOPP->Empty();
  // PIT-OP knows no tax due, so the "no 1%" case is passed as false and a default once filled in
  // is not withdrawn here.
  ObliczNumerINazwe(this, NazwaOPP, false, celWypelniony);
}

// The statement has no purpose without an organisation, so a missing number is reported whatever
// the date or the limit.
void TKRSOPPBezKwoty::DoCheck() {
  TPFTekst::DoCheck();
  if (!CheckAllErrors()) return;
  if (OPP::BrakNumeruKRS(this))
    AddErr(errLow, TUserMsg{kBrakNumeru, QString()});
  else if (!OPP::JestWWykazie(this, GetValue()))
    AddErr(errLow, TUserMsg{kNieOdnaleziono, QString()});
}

void TDaneOPP::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(KRSOPP, TKRSOPPBezKwoty, this, kCaptionNumerKRS, true);
  // The variants from UPITClassesNew are used because the checks of the classes with the same
  // names above depend on a TOPP and its limit.
  KOLTAR_MEMBER(CelSzczegolowyOPP, UPITClassesNew::TCelSzczegolowyOPP, this, kCaptionCel, true);
  KOLTAR_MEMBER(PrzekazanieOPPDanych, UPITClassesNew::TPrzekazanieOPPDanych, this, kCaptionZgoda, true);
}
