/*
 * Builds the box tree of the annex and gives its boxes their checks. InitializeChilds creates the
 * boxes, and a check that depends on another box reaches it through the annex, found as the
 * context form. The overriding checks run the base class check first and then add their own
 * messages to the box itself. Messages about the investment and the loan wait for the full check;
 * the identity checks and the signature reminder do not. Apart from the defaults of the identity
 * block, no value is written here.
 */
#include "forms/pit2k/TPIT2K.h"

#include "engine/TError.h"
#include "engine/TUserMsg.h"

namespace {

TUserMsg Msg(const QString& pText) { return TUserMsg{pText, {}}; }

// Gives null when the context form is not this annex, so the checks that use it test the result
// before reading another box. pNode itself must not be null.
TPIT2K* PIT2K(const TFormNode* pNode) { return dynamic_cast<TPIT2K*>(pNode->GetContextForm()); }

// The messages of the declaration's data come with the full check only.
bool PelneSprawdzenie(TFormNode* pNode) { return pNode->CheckAllErrors(); }

}  // namespace

// --- persons -------------------------------------------------------------------------

void TPIT2K_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
  // With calculation switched off in the settings no defaults are written, and the block stays as
  // the base calculation left it.
  if (!GlobalSettings()->Calculation()) return;
  // The form owner's column gets the defaults even while blank. The other column gets them only
  // once something in it is filled, so an unused column is not filled by this step. DoCheck skips
  // under the exact opposite of this condition, so the two must change together.
  if (PodatnikOnForm() || !CalkowiciePuste()) {
    NrIdent->SetDefaultSkreslenia();
    SetDefaultDataUrodzenia();
  }
}

void TPIT2K_DaneIdentyfikacyjneOsobyFizycznej::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCheck();
  // A blank column of the other person counts as not used and is not asked for a number, names or
  // a birth date. Without this exit a declaration of one person would be checked for two.
  if (!PodatnikOnForm() && CalkowiciePuste()) return;
  NrIdent->CheckNumerIdentyfikacyjny();
  CheckNazwisko();
  CheckPierwszeImie();
  CheckDataUrodzenia();
}

// --- the investment ----------------------------------------------------------------------

void TPIT2K_RodzajInwestycji::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // Only a fallback: a caption given at creation is kept.
  if (Caption().isEmpty()) SetCaption(QStringLiteral("Rodzaj inwestycji"));
  // The options are added in the order in which the note on Budowa counts them, 1 to 4, so a new
  // one placed between them would make that note wrong.
  BudowaBudynkuMieszkaln = AddEnum<TBudowaBudynkuMieszkaln>();
  BudowaBudynkuMieszkaln->SetCaption(QStringLiteral("Budowa budynku mieszkalnego"));
  WniesienieWkladuBudowlanegoLubMieszkaniow = AddEnum<TWniesienieWkladuBudowlanegoLubMieszkaniow>();
  WniesienieWkladuBudowlanegoLubMieszkaniow->SetCaption(
      QStringLiteral("Wniesienie wk\u0142adu budowlanego lub mieszkaniowego do sp\u00f3\u0142dzielni mieszkaniowej na "
                     "nabycie prawa do nowo budowanego budynku mieszkalnego albo lokalu mieszkalnego w takim budynku"));
  ZakupNowoWybudowBudynMieszkLubLokMieszk = AddEnum<TZakupNowoWybudowBudynMieszkLubLokMieszk>();
  ZakupNowoWybudowBudynMieszkLubLokMieszk->SetCaption(
      QStringLiteral("Zakup nowo wybudowanego budynku mieszkalnego lub lokalu mieszkalnego w takim budynku od gminy "
                     "albo od osoby, kt\u00f3ra wybudowa\u0142a ten budynek w wykonywaniu dzia\u0142alno\u015bci "
                     "gospodarczej"));
  NadbudLubRozbudBudynNaCeleMieszkLubPrzebud = AddEnum<TNadbudLubRozbudBudynNaCeleMieszkLubPrzebud>();
  NadbudLubRozbudBudynNaCeleMieszkLubPrzebud->SetCaption(
      QStringLiteral("Nadbudowa lub rozbudowa budynku na cele mieszkalne, lub przebudowa (przystosowanie) budynku "
                     "niemieszkalnego, jego cz\u0119\u015bci lub pomieszczenia niemieszkalnego na cele mieszkalne, w "
                     "wyniku kt\u00f3rych powstanie samodzielne mieszkanie spe\u0142niaj\u0105ce wymagania okre\u015blone "
                     "w przepisach prawa budowlanego"));
}

// True for building a house and for extending or converting one, false for the cooperative
// contribution and the purchase. With no kind chosen it is false too, so the year boxes stay
// silent and the missing kind is reported once, by DoCheck below.
bool TPIT2K_RodzajInwestycji::Budowa() {
  return Zaznaczone(BudowaBudynkuMieszkaln) || Zaznaczone(NadbudLubRozbudBudynNaCeleMieszkLubPrzebud);
}

void TPIT2K_RodzajInwestycji::DoCheck() {
  TPFEnum::DoCheck();
  if (PelneSprawdzenie(this) && Empty()) {
    AddErr(errLow, Msg(QStringLiteral("Nie okre\u015blono rodzaju inwestycji s\u0142u\u017c\u0105cej zaspokojeniu "
                                      "w\u0142asnych potrzeb mieszkaniowych.")));
  }
}

void TPIT2K_PoniesioneWydatki::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (PelneSprawdzenie(this) && Empty()) AddErr(errLow, Msg(QStringLiteral("Nie podano kwoty \u0142\u0105cznych wydatk\u00f3w.")));
}

void TPIT2K_PoniesioneWydatkiVAT::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT2K* pit = PIT2K(this);
  // The comparison needs both amounts. A blank total is passed over here because the box of the
  // total reports that itself.
  if (!PelneSprawdzenie(this) || !pit || Empty() || pit->PIT2K_PoniesioneWydatki->Empty()) return;
  // Equal amounts pass: invoices of 100 against a total of 100 give no message, 150 against 100
  // give one.
  if (pit->PIT2K_PoniesioneWydatki->Value() < Value()) {
    AddErr(errLow, Msg(QStringLiteral("Podano wy\u017csz\u0105 kwot\u0119 wydatk\u00f3w udokumentowanych fakturami "
                                      "wystawionymi przez podatnik\u00f3w podatku od towar\u00f3w i us\u0142ug od kwoty "
                                      "\u0142\u0105cznych wydatk\u00f3w.")));
  }
}

void TPIT2K_RokRozpoczeciaBudowy::DoCheck() {
  TABSRok::DoCheck();
  TPIT2K* pit = PIT2K(this);
  // The start year is demanded only for the kinds accepted by Budowa. A year entered for another
  // kind is not objected to here.
  if (PelneSprawdzenie(this) && pit && Empty() && pit->PIT2K_RodzajInwestycji->Budowa()) {
    AddErr(errLow, Msg(QStringLiteral("Nie podano roku rozpocz\u0119cia budowy.")));
  }
}

void TPIT2K_RokZakonczeniaBudowy::DoCheck() {
  TABSRok::DoCheck();
  TPIT2K* pit = PIT2K(this);
  if (!PelneSprawdzenie(this) || !pit) return;
  // A filled end year is compared whatever the kind of investment is; only a missing one depends
  // on the kind.
  if (!Empty()) {
    TPIT2K_RokRozpoczeciaBudowy* start = pit->PIT2K_RokRozpoczeciaBudowy;
    // Needs a start year to compare with. A start in 2004 with an end in 2003 is reported, while
    // 2004 with 2004 passes.
    if (!start->Empty() && GetValue() < start->GetValue()) {
      AddErr(errLow, Msg(QStringLiteral("Podany rok zako\u0144czenia budowy jest wcze\u015bniejszy od podanego roku "
                                        "rozpocz\u0119cia budowy.")));
    }
  } else if (pit->PIT2K_RodzajInwestycji->Budowa()) {
    AddErr(errLow, Msg(QStringLiteral("Nie podano roku zako\u0144czenia budowy.")));
  }
}

void TPIT2K_RokKredytu::DoCheck() {
  TABSRok::DoCheck();
  if (!PelneSprawdzenie(this)) return;
  // The loan year is demanded for every kind of investment. The range is tested only for a filled
  // box, so a blank one gets one message and not two.
  if (Empty()) {
    AddErr(errLow, Msg(QStringLiteral("Nie podano roku udzielenia kredytu mieszkaniowego na realizacj\u0119 "
                                      "inwestycji.")));
  } else if (GetValue() < 2002 || GetValue() > 2006) {
    // Both ends belong to the range: 2002 and 2006 pass, 2001 and 2007 are reported.
    AddErr(errLow, Msg(QStringLiteral("Rok udzielenia kredytu mieszkaniowego na realizacj\u0119 inwestycji nie zawiera "
                                      "si\u0119 w przedziale 2002-2006.")));
  }
}

void TPIT2K_KwotaKredytu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // Independent of the loan year, so a declaration with neither gets a message on each of the two
  // boxes.
  if (PelneSprawdzenie(this) && Empty()) {
    AddErr(errLow, Msg(QStringLiteral("Nie podano kwoty kredytu mieszkaniowego udzielonego na realizacj\u0119 "
                                      "inwestycji.")));
  }
}

// --- signatures --------------------------------------------------------------------------

void TPIT2K_Podpis::DoCheck() {
  TPFTekst::DoCheck();
  // The reverse of the other checks: a filled box gets the message and a blank one none. It
  // reminds the person that the paper form needs a handwritten signature, and it comes without the
  // full check.
  if (Empty()) return;
  // Only kdMal selects the spouse's wording; any other value gets the taxpayer's.
  AddErr(errMid, Msg(KogoDane() == kdMal
                         ? QStringLiteral("Na formularzu papierowym ma\u0142\u017conek powinien z\u0142o\u017cy\u0107 "
                                          "w\u0142asnor\u0119czny podpis.")
                         : QStringLiteral("Na formularzu papierowym podatnik powinien z\u0142o\u017cy\u0107 "
                                          "w\u0142asnor\u0119czny podpis.")));
}

void TPIT2K_PodpisOsobyFizycznej::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT2K_Podpis, TPIT2K_Podpis, this, QStringLiteral("Podpis"), true);
}

// --- the annex ----------------------------------------------------------------------------

TPIT2K::TPIT2K(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable)
    : TZalacznikKogoData(AParent, AKogoDane, ACaption, AEnable) {
  SetVersion(QStringLiteral("8b"));
}

void TPIT2K::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  // Set unconditionally, so a caption passed to the constructor does not last, unlike in the kind
  // box above.
  SetCaption(QStringLiteral("PIT-2K"));
  const TKogoDane k = KogoDane();
  // Identity data and signatures receive the same person k, which keeps the two pairs in step.
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TPIT2K_DaneIdentyfikacyjneMalzonkow, this, k, true, QString(), true);
  // The checks read the kind, the total expenses and the start year through the annex without a
  // null test, so these boxes have to be created here before any check runs.
  KOLTAR_MEMBER(PIT2K_RodzajInwestycji, TPIT2K_RodzajInwestycji, this, QStringLiteral("Rodzaj inwestycji"), true);
  KOLTAR_MEMBER(PIT2K_PoniesioneWydatki, TPIT2K_PoniesioneWydatki, this, QStringLiteral("\u0141\u0105czne wydatki"),
                true);
  KOLTAR_MEMBER(PIT2K_PoniesioneWydatkiVAT, TPIT2K_PoniesioneWydatkiVAT, this,
                QStringLiteral("Wydatki udokumentowane fakturami wystawionymi przez podatnik\u00f3w podatku od "
                               "towar\u00f3w i us\u0142ug, niekorzystaj\u0105cych ze zwolnienia od tego podatku"),
                true);
  KOLTAR_MEMBER(PIT2K_RokRozpoczeciaBudowy, TPIT2K_RokRozpoczeciaBudowy, this,
                QStringLiteral("Rok rozpocz\u0119cia budowy"), true);
  KOLTAR_MEMBER(PIT2K_RokZakonczeniaBudowy, TPIT2K_RokZakonczeniaBudowy, this,
                QStringLiteral("Rok zako\u0144czenia budowy"), true);
  KOLTAR_MEMBER(PIT2K_RokKredytu, TPIT2K_RokKredytu, this,
                QStringLiteral("Rok udzielenia kredytu mieszkaniowego na realizacj\u0119 inwestycji"), true);
  KOLTAR_MEMBER(PIT2K_KwotaKredytu, TPIT2K_KwotaKredytu, this,
                QStringLiteral("Kwota kredytu mieszkaniowego udzielonego na realizacj\u0119 inwestycji"), true);
  KOLTAR_MEMBER(PIT2K_PodpisyMalzonkow, TPIT2K_PodpisyMalzonkow, this, k, true, QString(), true);
  KOLTAR_MEMBER(PIT2K_ImieNazwiskoPelnomocnika, TPIT2K_ImieNazwiskoPelnomocnika, this,
                QStringLiteral("Imi\u0119 i nazwisko oraz podpis pe\u0142nomocnika"), true);
}
