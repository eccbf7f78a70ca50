/*
 * Turns amounts into Polish words and gives the payment order its tree of boxes, their
 * calculations and their checks. TUSPW::InitializeChilds() creates the boxes, and a box gets back
 * to the order through Polecenie() to read its neighbours. The office name in box 01 leads to the
 * account in box 03; the payment form and words form held under the amount decide what box 06b
 * computes, and box 06 copies 06a or 06b. The calculations here write nothing while the
 * Calculation() setting is off. Missing entries are reported only when all errors are asked for,
 * malformed account numbers and identifiers in either case.
 */
#include "forms/uspw/uUSPW.h"

#include "engine/CheckCRC.h"
#include "engine/TFormularz.h"
#include "engine/uDictionaryModuleCalc.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <array>
#include <cstdlib>

namespace {

// The texts hold Polish letters, so they are read as UTF-8; the second part of the message stays
// empty.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// The order that the node belongs to. Callers test the result for null before they use it.
TUSPW* Polecenie(const TFormNode* pNode) { return pNode->GetContextClass<TUSPW>(); }

// --- words -----------------------------------------------------------------------------------

const std::array<const char*, 10> kJednosci = {"",     "jeden",  "dwa",    "trzy",  "cztery",
                                                "pięć", "sześć", "siedem", "osiem", "dziewięć"};
// Indexed by the units digit when the tens digit is 1, so entry 5 is the word for 15.
const std::array<const char*, 10> kNascie = {"dziesięć",    "jedenaście",   "dwanaście",    "trzynaście",
                                              "czternaście", "piętnaście",   "szesnaście",   "siedemnaście",
                                              "osiemnaście", "dziewiętnaście"};
// Entries 0 and 1 are blank: a zero has no word, and GrupaSlownie() takes 10 to 19 from kNascie
// before it gets here.
const std::array<const char*, 10> kDziesiatki = {"",
                                                  "",
                                                  "dwadzieścia",
                                                  "trzydzieści",
                                                  "czterdzieści",
                                                  "pięćdziesiąt",
                                                  "sześćdziesiąt",
                                                  "siedemdziesiąt",
                                                  "osiemdziesiąt",
                                                  "dziewięćdziesiąt"};
// Hundreds have irregular words, so each has its own entry; entry 0 is blank and adds nothing.
const std::array<const char*, 10> kSetki = {"",        "sto",      "dwieście", "trzysta",   "czterysta",
                                             "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};
// The words of the levels of thousands: one, two to four, five and more.
const std::array<std::array<const char*, 3>, 7> kRzedy = {{{"", "", ""},
                                                            {"tysiąc", "tysiące", "tysięcy"},
                                                            {"milion", "miliony", "milionów"},
                                                            {"miliard", "miliardy", "miliardów"},
                                                            {"bilion", "biliony", "bilionów"},
                                                            {"biliard", "biliardy", "biliardów"},
                                                            {"trylion", "tryliony", "trylionów"}}};

// " word" for a present word.
QString Slowo(const char* pSlowo) {
  // A blank entry adds no space either, so words joined one after another never have two spaces
  // between them.
  return *pSlowo ? QLatin1Char(' ') + QString::fromUtf8(pSlowo) : QString();
}

// A group of three digits in words, each word after one blank.
QString GrupaSlownie(int a, int b, int c) {
  QString s = Slowo(kSetki[a]);
  // Ten to nineteen are one word for both digits, so the units must not be added again: 1, 1, 5
  // gives " sto piętnaście".
  if (b == 1) return s + Slowo(kNascie[c]);
  return s + Slowo(kDziesiatki[b]) + Slowo(kJednosci[c]);
}

}  // namespace

// Splits the digits into groups of three and names each group with the word of its level. The
// lowest qint64 has no positive counterpart, so 1 is added before the negation and given back
// after the change to unsigned. Its 19 digits are padded to 21, which makes seven groups, just as
// many as kRzedy has rows.
QString LiczbaSlownie(qint64 pLiczba) {
  // The digits of the absolute value (the lowest 64-bit number included).
  const quint64 modul = pLiczba < 0 ? static_cast<quint64>(-(pLiczba + 1)) + 1 : static_cast<quint64>(pLiczba);
  QString cyfry = QString::number(modul);
  while (cyfry.size() % 3 != 0) cyfry.prepend(QLatin1Char('0'));
  QString wynik;
  const int grup = static_cast<int>(cyfry.size() / 3);
  for (int poziom = 0; poziom < grup; ++poziom) {
    // Level 0 is the last group of the text. For "012345" it starts at index 3, and level 1 starts
    // at index 0.
    const qsizetype poz = cyfry.size() - 3 * (poziom + 1);
    const int a = cyfry.at(poz).digitValue();
    const int b = cyfry.at(poz + 1).digitValue();
    const int c = cyfry.at(poz + 2).digitValue();
    // An empty group gets no level word either: 1000000 is "jeden milion", with no mention of
    // thousands.
    if (a == 0 && b == 0 && c == 0) continue;
    const auto& slowa = kRzedy.at(static_cast<std::size_t>(poziom));
    const char* rzad = nullptr;
    // The singular is for a group of exactly 1; 21 or 101 thousand does not qualify and goes on to
    // the tests below.
    if (a == 0 && b == 0 && c == 1) {
      rzad = slowa[0];
    } else if (c >= 2 && c <= 4 && b != 1) {
      // Groups ending in 2 to 4 take the second form, except 12 to 14: 22000 uses "tysiące", but
      // 12000 uses "tysięcy".
      rzad = slowa[1];
    } else {
      // Everything else takes the third form, among it 21000, "dwadzieścia jeden tysięcy".
      rzad = slowa[2];
    }
    // The loop runs from the lowest group up, so each higher group goes in front. The level 0
    // words are blank, so units get no level word.
    wynik.prepend(GrupaSlownie(a, b, c) + Slowo(rzad));
  }
  // The first word brings a leading space, which goes here. Zero skips its only group and leaves
  // no text, hence the separate word.
  wynik = wynik.trimmed();
  return wynik.isEmpty() ? QStringLiteral("zero") : wynik;
}

namespace {

// The whole złoty and the grosze of an amount, without its sign.
struct ZlGr {
  qint64 Zl;
  qint64 Gr;
};

// Both ways of writing an amount split it here, so they round alike.
ZlGr Rozloz(Currency pKwota) {
  const qint64 raw = pKwota.Raw();
  // The same step as in LiczbaSlownie(): adding 1 before the negation keeps the lowest raw value
  // from overflowing.
  const quint64 modul = raw < 0 ? static_cast<quint64>(-(raw + 1)) + 1 : static_cast<quint64>(raw);
  const auto skala = static_cast<quint64>(Currency::kScale);
  // The fraction to the nearest whole grosz (a box holds whole grosze).
  const quint64 grosze = (modul % skala + 50) / 100;
  // Rounding can give 100 grosze, which must carry into the złoty: a remainder of 9950 gives (9950
  // + 50) / 100 = 100, so one złoty more and 0 grosze, while 9949 gives 99.
  return {static_cast<qint64>(modul / skala + grosze / 100), static_cast<qint64>(grosze % 100)};
}

}  // namespace

QString KwotaSlownie(Currency pKwota) {
  const ZlGr k = Rozloz(pKwota);
  // The grosze are padded to two digits, so 1.05 reads "jeden 05/100".
  return LiczbaSlownie(k.Zl) + QLatin1Char(' ') + QStringLiteral("%1").arg(k.Gr, 2, 10, QLatin1Char('0')) +
         QStringLiteral("/100");
}

// Works on the decimal text of the amount, character by character: 105.07 becomes
// "jed*zer*pie*zł*zer*sie*gr".
QString KwotaTrzyliterowo(Currency pKwota) {
  static const std::array<const char*, 10> kTokeny = {"zer", "jed", "dwa", "trz", "czt",
                                                       "pie", "sze", "sie", "osi", "dzi"};
  const ZlGr k = Rozloz(pKwota);
  // The point and two decimals are written for whole amounts too, so the result has both a "zł"
  // and a closing "gr".
  const QString tekst = QString::number(k.Zl) + QLatin1Char('.') + QStringLiteral("%1").arg(k.Gr, 2, 10, QLatin1Char('0'));
  QString wynik;
  for (const QChar znak : tekst) {
    // The star goes before each token but the first, so the text does not begin with one.
    if (!wynik.isEmpty()) wynik += QLatin1Char('*');
    if (znak.isDigit()) {
      wynik += QString::fromUtf8(kTokeny.at(static_cast<std::size_t>(znak.digitValue())));
    } else if (znak == QLatin1Char('.') || znak == QLatin1Char(',')) {
      wynik += QStringLiteral("zł");
    }
  }
  wynik += wynik.contains(QStringLiteral("zł")) ? QStringLiteral("*gr") : QStringLiteral("*zł");
  return wynik.left(120);
}

// --- the text boxes -----------------------------------------------------------------------------

bool TUSPW_Pole::Pusty() { return Empty() || GetValue().isEmpty(); }

std::unique_ptr<TError> TUSPW_Pole::ValueNotEqualMessage() {
  // A box that does not take its value from the return keeps the general message of the base
  // class.
  if (!ZZeznania()) return TPFTekst::ValueNotEqualMessage();
  const TFormularz* zeznanie = FindContextMainForm();
  // Names the box number and the return. Without a main form in context the return's caption is
  // left blank.
  return std::make_unique<TError>(errHigh, Msg("Wpis w poz. %s jest niezgodny z danymi pochodzącymi z zeznania %s."),
                                  std::initializer_list<TFormatArg>{NumerPola(), zeznanie ? zeznanie->Caption() : QString()});
}

void TUSPW_Pole::SprawdzWypelnienie(const char* pBrak) {
  // An unfilled box counts only when all errors are wanted, and then with the lowest severity used
  // here.
  if (CheckAllErrors() && Pusty()) AddErr(errLow, Msg(pBrak));
}

// The text is stripped before the base class gets it, so "12 3456-78" is held as "12345678". An
// account found by the calculation takes this path as well.
void TUSPW_PoleRachunku::SetValue(const QString& v) { TUSPW_Pole::SetValue(RemoveSpaces(RemoveDashes(v))); }

// --- box 01 -------------------------------------------------------------------------------------

void TUSPW_US1::SetEmpty(bool Value) {
  TUSPW_Pole::SetEmpty(Value);
  // Only emptying passes on to box 02; SetEmpty(false) leaves it alone.
  if (!Value) return;
  // Box 01 is created before box 02, so the pointer can still be null while the order is being
  // built.
  if (TUSPW* uspw = Polecenie(this); uspw && uspw->USPW_US2) uspw->USPW_US2->SetEmpty(true);
}

void TUSPW_US1::DoCheck() {
  TUSPW_Pole::DoCheck();
  SprawdzWypelnienie("Nie podano nazwy organu podatkowego.");
}

// --- box 03 -------------------------------------------------------------------------------------

namespace {

// The PIT account of the first office of the table either of whose names is
// the name, ignoring letter case; empty when none matches or the office has
// neither a base account nor a stored PIT account.
QString RachunekPITUrzedu(const IDictUrzadySkarbowe& pTabela, const QString& pNazwa) {
  const int ile = pTabela.GetCount();
  for (int i = 0; i < ile; ++i) {
    const std::shared_ptr<const IUrzadSkarbowy> us = pTabela.Get_Item(i);
    if (!us) continue;
    // An office is passed over only if both of its names differ from the one sought.
    if (us->GetNazwaPelnaMRV().compare(pNazwa, Qt::CaseInsensitive) != 0 &&
        us->GetNazwaMF().compare(pNazwa, Qt::CaseInsensitive) != 0) {
      continue;
    }
    // The first match ends the search, even if it yields no account. A base account takes
    // precedence and has the PIT account derived from it; the stored account serves only when
    // there is none.
    const QString baza = us->GetRachDoch().trimmed();
    return baza.isEmpty() ? us->GetRachPit() : MikrorachunekPodatkowy(baza, QStringLiteral("PIT"), true);
  }
  return QString();
}

// A value the calculation wrote is emptied and loses its result mark; a
// value of the user stays.
void WyczyscWyliczone(TPFTekst* pPole) {
  // Both conditions are needed: the result mark alone would not show that the user has since
  // written over the value.
  if (!pPole->GetIsResultField() || pPole->LastUpdateBy() != lubCalculations) return;
  pPole->SetEmpty(true);
  pPole->SetIsResultField(false);
}

}  // namespace

// Looks up the account by the office name of box 01 and writes it over the present value. With no
// account found, only a value computed earlier is withdrawn.
void TUSPW_NrRachunku::DoCalculate() {
  TUSPW_PoleRachunku::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TUSPW* uspw = Polecenie(this);
  // The office name is read first, so a table that arrives later is used on
  // the next change of the name.
  const QString urzad = uspw && !uspw->USPW_US1->Pusty() ? uspw->USPW_US1->GetValue() : QString();
  // A copy of the reference: the table stays valid while it is read.
  const std::shared_ptr<const IDictUrzadySkarbowe> tabela = UrzedySkarboweKalkulacji();
  // Having no table is not the same as finding no office: the account already in the box stays as
  // it is.
  if (!tabela) return;
  if (!urzad.isEmpty()) {
    const QString rachunek = RachunekPITUrzedu(*tabela, urzad);
    if (!rachunek.isEmpty()) {
      SetValue(rachunek);
      return;
    }
  }
  // Reached when the name is blank, the office is not in the table or it has no account. An
  // account computed for an earlier name must not stay.
  WyczyscWyliczone(this);
}

void TUSPW_NrRachunku::DoCheck() {
  TUSPW_PoleRachunku::DoCheck();
  // Runs whether or not all errors are asked for; a blank box is left to the test below.
  if (!Pusty() && !CheckNrRachunku(GetValue())) AddErr(errMid, Msg("Błędny numer rachunku."));
  SprawdzWypelnienie("Nie podano numeru rachunku bankowego organu podatkowego.");
}

// --- box 05 -------------------------------------------------------------------------------------

using Tq2017::Opcja;

// Przelew() and Wplata() use these pointers without a null test, so both must be set before anyone
// asks for the payment form.
void TUSPW_ppFormaPlatnosci::InitializeChilds() {
  TPFEnum::InitializeChilds();
  PrzelewKwotyDoOrganuPodatk = Opcja<TPrzelewKwotyDoOrganuPodatk>(this, "PrzelewKwotyDoOrganuPodatk", "przelew");
  WplataKwotyDoOrganuPodatk = Opcja<TWplataKwotyDoOrganuPodatk>(this, "WplataKwotyDoOrganuPodatk", "wpłata");
}

void TUSPW_ppFormaPlatnosci::DoCheck() {
  TPFEnum::DoCheck();
  if (!CheckAllErrors() || Przelew() || Wplata()) return;
  auto* kwota = dynamic_cast<TUSPW_Kwota*>(Parent());
  // A payment form is demanded only for an amount above zero. The amount box itself reports a
  // missing amount.
  if (kwota && kwota->GetValue() > Currency()) AddErr(errLow, Msg("Nie określono formy płatności."));
}

void TUSPW_ppZapisKwotySlownie::InitializeChilds() {
  TPFEnum::InitializeChilds();
  TrzyliterowaKwotaSlownie =
      Opcja<TTrzyliterowaKwotaSlownie>(this, "TrzyliterowaKwotaSlownie", "trzyliterowe skróty");
  PelnaKwotaSlownie = Opcja<TPelnaKwotaSlownie>(this, "PelnaKwotaSlownie", "pełna kwota słownie");
}

// Checks the words form against the payment form: a transfer must have none, cash must have one.
// With neither payment form chosen nothing is reported here, as that belongs to box 05a.
void TUSPW_ppZapisKwotySlownie::DoCheck() {
  TPFEnum::DoCheck();
  TUSPW* uspw = Polecenie(this);
  if (!CheckAllErrors() || !uspw) return;
  TUSPW_ppFormaPlatnosci* forma = uspw->FormaPlatnosci();
  const bool slownie = Trzyliterowo() || Pelna();
  if (forma->Przelew() && slownie) {
    AddErr(errLow, Msg("Określono formę zapisu kwoty słownie a jednocześnie określono, że będzie przelew kwoty do "
                       "organu podatkowego."));
  } else if (forma->Wplata() && !slownie) {
    AddErr(errLow, Msg("Nie określono formy zapisu kwoty słownie."));
  }
}

void TUSPW_Kwota::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // Both choices hang under the amount, not directly under the order. Box 05a relies on this when
  // it casts its Parent(), and so do TUSPW::FormaPlatnosci() and TUSPW::ZapisKwotySlownie().
  KOLTAR_MEMBER(USPW_ppFormaPlatnosci, TUSPW_ppFormaPlatnosci, this, QStringLiteral("forma płatności"), true);
  KOLTAR_MEMBER(USPW_ppZapisKwotySlownie, TUSPW_ppZapisKwotySlownie, this, QStringLiteral("zapis kwoty słownie"),
                true);
}

void TUSPW_Kwota::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (CheckAllErrors() && Empty()) AddErr(errLow, Msg("Nie podano kwoty."));
}

// --- box 06 -------------------------------------------------------------------------------------

void TUSPW_ppNrRachunkuZobowiazanego::DoCheck() {
  TUSPW_PoleRachunku::DoCheck();
  TUSPW* uspw = Polecenie(this);
  // The payer's account is required only for a transfer, but one that is entered is verified for
  // any payment form.
  if (CheckAllErrors() && uspw && uspw->FormaPlatnosci()->Przelew() && Pusty()) {
    AddErr(errLow, Msg("Nie podano numeru rachunku bankowego zobowiązanego."));
  }
  if (!Pusty() && !CheckNrRachunku(GetValue())) AddErr(errMid, Msg("Błędny numer rachunku."));
}

// Writes the words only for a cash payment with a words form chosen: 7.30 gives
// "sie*zł*trz*zer*gr" or "siedem 30/100".
void TUSPW_ppKwotaSlownie::DoCalculate() {
  TUSPW_Pole::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TUSPW* uspw = Polecenie(this);
  if (!uspw) return;
  if (uspw->FormaPlatnosci()->Wplata()) {
    TUSPW_ppZapisKwotySlownie* zapis = uspw->ZapisKwotySlownie();
    const Currency kwota = Tq2017::Wartosc(Tq2017::Kwota(uspw->USPW_Kwota));
    if (zapis->Trzyliterowo()) {
      SetValue(KwotaTrzyliterowo(kwota));
      return;
    }
    if (zapis->Pelna()) {
      SetValue(KwotaSlownie(kwota));
      return;
    }
  }
  // Reached for a transfer, or when the payment form or words form is not chosen. Words computed
  // before are removed, while words typed by the user stay.
  WyczyscWyliczone(this);
}

void TUSPW_ppKwotaSlownie::DoCheck() {
  TUSPW_Pole::DoCheck();
  TUSPW* uspw = Polecenie(this);
  if (CheckAllErrors() && uspw && uspw->FormaPlatnosci()->Wplata() && Pusty()) {
    AddErr(errLow, Msg("Nie podano kwoty słownie."));
  }
}

void TUSPW_NrRachunkuLubKwotaSlownie::InitializeChilds() {
  TUSPW_Pole::InitializeChilds();
  KOLTAR_MEMBER(USPW_ppNrRachunkuZobowiazanego, TUSPW_ppNrRachunkuZobowiazanego, this,
                QStringLiteral("nr rachunku bankowego zobowiązanego (przelew)"), true);
  KOLTAR_MEMBER(USPW_ppKwotaSlownie, TUSPW_ppKwotaSlownie, this, QStringLiteral("kwota słownie (wpłata)"), true);
}

void TUSPW_NrRachunkuLubKwotaSlownie::DoCalculate() {
  TUSPW_Pole::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TUSPW* uspw = Polecenie(this);
  if (!uspw) return;
  // With no payment form chosen the words box is the source too. The cast gives both branches of
  // the conditional one common type.
  TPFTekst* zrodlo = uspw->FormaPlatnosci()->Przelew() ? static_cast<TPFTekst*>(USPW_ppNrRachunkuZobowiazanego)
                                                       : USPW_ppKwotaSlownie;
  // Box 06 mirrors its source, so an empty source empties it and text written directly into it
  // does not outlast a calculation.
  if (zrodlo->Empty()) {
    SetEmpty(true);
  } else {
    SetValue(zrodlo->GetValue());
  }
}

// --- boxes 07 to 12 -----------------------------------------------------------------------------

void TUSPW_Nazwa1::DoCheck() {
  TUSPW_Pole::DoCheck();
  SprawdzWypelnienie("Nie podano nazwy i adresu zobowiązanego.");
}

bool TUSPW_PoleWypelniane::GetIsResultField() {
  // The stored mark is not changed here. A user's entry makes the answer false, and it can be true
  // again once a calculation has written the box.
  return TUSPW_Pole::GetIsResultField() && !Empty() && LastUpdateBy() == lubCalculations;
}

void TUSPW_Identyfikator::DoCheck() {
  TUSPW_PoleWypelniane::DoCheck();
  TUSPW* uspw = Polecenie(this);
  if (!Pusty() && uspw) {
    // A blank type becomes an empty text, which matches none of the letters below, so the
    // identifier is then not verified.
    const QString typ = uspw->USPW_TypIdentyfikatora->Pusty() ? QString() : uspw->USPW_TypIdentyfikatora->GetValue();
    const QString id = GetValue();
    // One check runs at most, picked by the exact capital letter: with "P" only CheckPESEL() is
    // applied.
    if (typ == QLatin1String("N") && !CheckNIP(id)) {
      AddErr(errMid, Msg("Wpisano błędny NIP."));
    } else if (typ == QLatin1String("R") && !CheckREGON(id)) {
      AddErr(errMid, Msg("Wpisano błędny REGON."));
    } else if (typ == QLatin1String("P") && !CheckPESEL(id)) {
      AddErr(errMid, Msg("Wpisano błędny numer PESEL."));
    }
  }
  SprawdzWypelnienie("Nie podano NIP lub identyfikatora uzupełniającego zobowiązanego.");
}

void TUSPW_TypIdentyfikatora::DoCheck() {
  TUSPW_PoleWypelniane::DoCheck();
  SprawdzWypelnienie("Nie podano typu identyfikatora.");
}

void TUSPW_Okres::DoCalculate() {
  TUSPW_Pole::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  // Two digits of the tax year, zero-padded, then "R": 2017 gives "17R" and 2008 would give "08R".
  // Each calculation writes it anew over whatever the box holds.
  SetValue(QStringLiteral("%1R").arg(RokPodatkowy % 100, 2, 10, QLatin1Char('0')));
}

void TUSPW_Okres::DoCheck() {
  TUSPW_Pole::DoCheck();
  SprawdzWypelnienie("Nie podano okresu.");
}

void TUSPW_SymbolFormularza::DoCheck() {
  TUSPW_Pole::DoCheck();
  SprawdzWypelnienie("Nie podano symbolu formularza lub płatności.");
}

// --- sections ------------------------------------------------------------------------------------

void TUSPW_PieczecDataPodpisZobowiazanego::InitializeChilds() {
  TFormNode::InitializeChilds();
  // Date and signature are nodes of their own; the stamp has none.
  KOLTAR_MEMBER(USPW_ppData, TUSPW_ppData, this, QStringLiteral("data"), true);
  KOLTAR_MEMBER(USPW_ppPodpis, TUSPW_ppPodpis, this, QStringLiteral("podpis zobowiązanego"), true);
}

void TCzymJestemUSPW::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // Neither variant is chosen here; the order picks the first one when it builds itself.
  USP1Item = Opcja<TUSP1Item>(this, "USP1Item", "1 odc.");
  USP2Item = Opcja<TUSP2Item>(this, "USP2Item", "2 odc.");
}

// --- the order ------------------------------------------------------------------------------------

void TUSPW::InitializeChilds() {
  // Afterwards the boxes are created one by one. Calculations and checks follow the pointers to
  // other boxes mostly without a null test, so a box read by another one has to be created here.
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("Wpłata gotówkowa / Polecenie przelewu na rachunek organu podatkowego"));
  KOLTAR_MEMBER(USPW_US1, TUSPW_US1, this, QStringLiteral("nazwa organu podatkowego"), true);
  KOLTAR_MEMBER(USPW_US2, TUSPW_US2, this, QStringLiteral("nazwa organu podatkowego cd."), true);
  KOLTAR_MEMBER(USPW_NrRachunku, TUSPW_NrRachunku, this, QStringLiteral("nr rachunku bankowego organu podatkowego"),
                true);
  // Brings the payment form and the words form with it; box 06 and its parts read both through
  // this pointer.
  KOLTAR_MEMBER(USPW_Kwota, TUSPW_Kwota, this, QStringLiteral("kwota"), true);
  KOLTAR_MEMBER(USPW_NrRachunkuLubKwotaSlownie, TUSPW_NrRachunkuLubKwotaSlownie, this,
                QStringLiteral("nr rachunku bankowego zobowiązanego (przelew) / kwota słownie (wpłata)"), true);
  KOLTAR_MEMBER(USPW_Nazwa1, TUSPW_Nazwa1, this, QStringLiteral("nazwa i adres zobowiązanego"), true);
  KOLTAR_MEMBER(USPW_Nazwa2, TUSPW_Nazwa2, this, QStringLiteral("nazwa i adres zobowiązanego cd."), true);
  KOLTAR_MEMBER(USPW_Identyfikator, TUSPW_Identyfikator, this,
                QStringLiteral("NIP lub identyfikator uzupełniający zobowiązanego"), true);
  KOLTAR_MEMBER(USPW_TypIdentyfikatora, TUSPW_TypIdentyfikatora, this, QStringLiteral("typ identyfikatora"), true);
  KOLTAR_MEMBER(USPW_Okres, TUSPW_Okres, this, QStringLiteral("okres (rok, typ okresu, nr okresu)"), true);
  KOLTAR_MEMBER(USPW_SymbolFormularza, TUSPW_SymbolFormularza, this,
                QStringLiteral("symbol formularza lub płatności"), true);
  KOLTAR_MEMBER(USPW_IdentyfikacjaZobowiazania, TUSPW_IdentyfikacjaZobowiazania, this,
                QStringLiteral("identyfikacja zobowiązania (rodzaj dokumentu np. decyzja, tytuł wykonawczy, "
                               "postanowienie)"),
                true);
  KOLTAR_MEMBER(USPW_PieczecDataPodpisZobowiazanego, TUSPW_PieczecDataPodpisZobowiazanego, this,
                QStringLiteral("pieczęć, data i podpis zobowiązanego"), true);
  KOLTAR_MEMBER(CzymJestemUSPW, TCzymJestemUSPW, this, QString(), true);
  // Must come after the member above is created, since USP1Item is null until
  // TCzymJestemUSPW::InitializeChilds() has run.
  CzymJestemUSPW->USP1Item->SetValue(true);
}

void RejestrujUSPW(TZestawFormularzy* pZestaw) {
  // Hands over the class, not a finished order; a null set is ignored.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TUSPW>());
}
