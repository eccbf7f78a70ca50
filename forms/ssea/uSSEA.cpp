/*
 * Builds, calculates and checks the SSE/A annex. On creation the InitializeChilds methods hang the
 * filer line, the annex number and seven company blocks under the form, and each block hands its
 * five boxes to TBlokSpolki through UstawPola. In calculation the filer line is composed from its
 * own identification child, and the number from the annex's position in the list holding it. In a
 * check a company box looks up its parent block and asks whether any box there is filled, so an
 * untouched block reports nothing missing. TSSEAy::Dodaj adds annexes and enforces their limit.
 */
#include "forms/ssea/uSSEA.h"

#include "engine/CheckCRC.h"
#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

// The messages are UTF-8 literals with Polish letters, so they must be decoded as UTF-8; the
// second part of the message stays empty.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// A text box counts as blank also when it holds an empty string, not only when it is marked empty.
bool Pusty(TPFTekst* pPole) { return pPole->Empty() || pPole->GetValue().isEmpty(); }

// Pads with zeros to at least two digits: 3 gives 03. It does not cut longer numbers, so XX/YY
// keeps its five characters only while a list holds at most 99 annexes.
QString DwieCyfry(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

namespace sse {

// --- the filer line -------------------------------------------------------------------------

std::optional<QString> LiniaSkladajacego(TCustomDaneIdentyfikacyjneOsobyFizycznej* pDane) {
  if (!pDane) return std::nullopt;
  const bool brakNazwiska = pDane->Nazwisko->Empty();
  const bool brakImienia = pDane->PierwszeImie->Empty();
  // A date of day 0 is no date.
  const bool brakDaty = pDane->DataUrodzenia->Empty() || pDane->DataUrodzenia->Null();
  // No value at all, unlike an empty string, tells TDaneSkladajacego::DoCalculate to mark the box
  // empty.
  if (brakNazwiska && brakImienia && brakDaty) return std::nullopt;
  // The trim removes the joining space when one of the names is missing: an absent surname with
  // Jan gives Jan, not a leading space and Jan.
  QString tekst = QString(pDane->Nazwisko->GetValue() + QLatin1Char(' ') + pDane->PierwszeImie->GetValue()).trimmed();
  if (!brakDaty) {
    if (!tekst.isEmpty()) tekst += QStringLiteral(", ");
    // The Polish short date, whatever the machine's locale.
    tekst += DateToStr(DayNumberToDate(pDane->DataUrodzenia->GetValue()), PolishFormatSettings());
  }
  return tekst;
}

void TDaneSkladajacego::InitializeChilds() {
  TPFTekst3500::InitializeChilds();
  KOLTAR_MEMBER(DaneIdentyfikacyjneOsobyFizycznej, TDaneIdentyfikacyjneOsobyFizycznej, this,
                QStringLiteral("Dane identyfikacyjne"), true);
  // NrIdent belongs to the identification block, so it can be reached only after the member above
  // has been created.
  TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = DaneIdentyfikacyjneOsobyFizycznej->NrIdent;
  nr->SetNIPEnabled(true);
  nr->SetPESELEnabled(false);
  nr->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(QStringLiteral("Identyfikator podatkowy NIP składającego"));
  DaneIdentyfikacyjneOsobyFizycznej->Nazwisko->SetCaption(QStringLiteral("Nazwa pełna / Nazwisko"));
}

void TDaneSkladajacego::DoCalculate() {
  TPFTekst3500::DoCalculate();
  if (const std::optional<QString> linia = LiniaSkladajacego(DaneIdentyfikacyjneOsobyFizycznej)) {
    SetValue(*linia);
  } else {
    // Clears a line left from an earlier pass once surname, first name and date have all been
    // removed.
    SetEmpty(true);
  }
}

// --- the annex number -----------------------------------------------------------------------

QString TNrZalacznika::Obliczony() {
  auto* lista = GetContextClass<TFormulDataList>();
  const TFormNode* zalacznik = GetContextForm();
  // An empty result means the annex has no place in a list; DoCalculate then empties the box and
  // DoCheck skips the comparison.
  if (!lista || !zalacznik) return QString();
  const int pozycja = lista->ItemIndex(zalacznik);
  if (pozycja < 0) return QString();
  // ItemIndex counts from 0 and the printed position from 1: index 1 in a list of 4 gives 02/04.
  // Adding or removing an annex therefore changes the number of the others as well.
  return DwieCyfry(pozycja + 1) + QLatin1Char('/') + DwieCyfry(lista->Count());
}

void TNrZalacznika::DoCalculate() {
  TPFTekst::DoCalculate();
  const QString nr = Obliczony();
  if (nr.isEmpty()) {
    SetEmpty(true);
  } else {
    SetValue(nr);
  }
}

void TNrZalacznika::DoCheck() {
  TPFTekst::DoCheck();
  const QString nr = GetValue();
  if (CheckAllErrors()) {
    if (Pusty(this)) {
      AddErr(errLow, Msg("Nie podano numeru załącznika."));
    } else if (nr.size() != 5 || nr[2] != QLatin1Char('/')) {
      AddErr(errMid, TUserMsg{QStringLiteral("Nieprawidłowy format danych - należy podać kolejny numer "
                                             "załącznika w ogólnej liczbie składanych załączników ") +
                                  Symbol() + QStringLiteral(", tj. XX/YY."),
                              QString()});
    }
  }
  // The SSE-R's own comparison, in every check pass.
  if (!Pusty(this)) {
    const QString obliczony = Obliczony();
    if (!obliczony.isEmpty() && obliczony != nr) {
      AddErr(errMid, TUserMsg{QStringLiteral("Podano liczbę składanych załączników ") + Symbol() +
                                  QStringLiteral(" niezgodną z ilością faktycznie załączonych."),
                              QString()});
    }
  }
}

// --- the company block ----------------------------------------------------------------------

bool TBlokSpolki::Uzywany() const {
  // The null test covers a block whose boxes have not been handed over by UstawPola yet; such a
  // block counts as unused.
  for (TPoleFormularza* p : Pola()) {
    if (p && !p->Empty()) return true;
  }
  return false;
}

void TBlokSpolki::UstawPola(TPoleFormularza* pNIP, TPoleFormularza* pUdzial, TPoleFormularza* pNazwa,
                            TPoleFormularza* pKod, TPoleFormularza* pAdres) {
  FNIP = pNIP;
  FUdzial = pUdzial;
  FNazwa = pNazwa;
  FKod = pKod;
  FAdres = pAdres;
}

// The cast gives null when the parent is another kind of node, and SprawdzBrakWBloku then stays
// silent.
TBlokSpolki* BlokPola(const TFormNode* pPole) { return dynamic_cast<TBlokSpolki*>(pPole->Parent()); }

namespace {

// The all-errors message on an empty box of a used block.
void SprawdzBrakWBloku(TPoleFormularza* pPole, bool pPusty, const char* pBrak) {
  if (!pPole->CheckAllErrors() || !pPusty) return;
  const TBlokSpolki* blok = BlokPola(pPole);
  if (blok && blok->Uzywany()) pPole->AddErr(errLow, Msg(pBrak));
}

}  // namespace

void TNIPSpolki::DoCheck() {
  TPFTekst::DoCheck();
  // The number is verified in every check pass, while a missing one is reported only in the
  // all-errors mode and only in a used block.
  if (!Pusty(this) && !CheckNIP(GetValue())) AddErr(errMid, Msg("Wpisano błędny NIP."));
  SprawdzBrakWBloku(this, Pusty(this), "Nie podano identyfikatora podatkowego NIP spółki.");
}

void TUdzialSpolki::DoCheck() {
  TPFDouble::DoCheck();
  if (!Empty()) {
    const long double udzial = GetValue();
    // Both limits are themselves allowed: 0 and 100 give no message, -1 and 100.01 do.
    if (udzial < 0) AddErr(errMid, Msg("Wpisany procent udziału nie może być ujemny."));
    if (udzial > 100) AddErr(errMid, Msg("Wpisany procent udziału przekracza 100."));
  }
  SprawdzBrakWBloku(this, Empty(), "Nie podano udziału (w %).");
}

void TTekstSpolki::DoCheck() {
  TPFTekst::DoCheck();
  // The derived class supplies the wording through Brak(), so a new text box of a block needs only
  // its own message.
  SprawdzBrakWBloku(this, Pusty(this), Brak());
}

const char* TNazwaPelnaSpolki::Brak() const { return "Nie podano nazwy pełnej."; }
const char* TKodStrefyDGSpolki::Brak() const {
  return "Nie podano kodu strefy, na której terenie spółka prowadzi działalność gospodarczą na podstawie zezwolenia "
         "wydanego przed dniem 01.01.2001 r.";
}
const char* TAdresSiedzibySpolki::Brak() const { return "Nie podano adresu siedziby spółki."; }

}  // namespace sse

// --- SSE/A ----------------------------------------------------------------------------------

void TSSEA_DaneSpolkiIAdresSiedziby::InitializeChilds() {
  sse::TBlokSpolki::InitializeChilds();
  KOLTAR_MEMBER(SSEA_NIPSpolki, TSSEA_NIPSpolki, this, QStringLiteral("Identyfikator podatkowy NIP spółki"), true);
  KOLTAR_MEMBER(SSEA_Udzial, TSSEA_Udzial, this, QStringLiteral("Udział w %"), true);
  KOLTAR_MEMBER(SSEA_NazwaPelnaSpolki, TSSEA_NazwaPelnaSpolki, this, QStringLiteral("Nazwa pełna"), true);
  KOLTAR_MEMBER(SSEA_KodStrefyDGSpolki, TSSEA_KodStrefyDGSpolki, this,
                QStringLiteral("Kod strefy, na której terenie spółka prowadzi działalność gospodarczą na "
                               "podstawie zezwolenia wydanego przed dniem 01.01.2001 r."),
                true);
  KOLTAR_MEMBER(SSEA_AdresSiedzibySpolki, TSSEA_AdresSiedzibySpolki, this, QStringLiteral("Adres siedziby spółki"),
                true);
  // UstawPola copies the pointers, so it must come after all five members are set; earlier it
  // would record nulls and the block would never count as used. The parameters share one type, so
  // the compiler would not notice swapped boxes.
  UstawPola(SSEA_NIPSpolki, SSEA_Udzial, SSEA_NazwaPelnaSpolki, SSEA_KodStrefyDGSpolki, SSEA_AdresSiedzibySpolki);
}

TSSEA_DaneSpolkiIAdresSiedziby* TSSEA::Blok(int n) const {
  const std::array<TSSEA_DaneSpolkiIAdresSiedziby*, kBlokow> bloki{
      SSEA_DaneSpolkiIAdresSiedziby1, SSEA_DaneSpolkiIAdresSiedziby2, SSEA_DaneSpolkiIAdresSiedziby3,
      SSEA_DaneSpolkiIAdresSiedziby4, SSEA_DaneSpolkiIAdresSiedziby5, SSEA_DaneSpolkiIAdresSiedziby6,
      SSEA_DaneSpolkiIAdresSiedziby7};
  // Blocks are numbered from 1, so Blok(4) reads index 3; 0 and 8 give null instead of reading
  // past the array.
  return n >= 1 && n <= kBlokow ? bloki[static_cast<std::size_t>(n - 1)] : nullptr;
}

void TSSEA::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("SSE/A"));
  SetVersion(QStringLiteral("2"));
  KOLTAR_MEMBER(SSEA_DaneSkladajacego, TSSEA_DaneSkladajacego, this,
                QStringLiteral("Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia"), true);
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(SSEA_NrZalacznika, TSSEA_NrZalacznika, this, QStringLiteral("Nr załącznika"), true);
  // arg() returns a new string and leaves the pattern untouched, so one pattern serves all seven
  // captions.
  const QString blok = QStringLiteral("Dane spółki i adres siedziby (%1)");
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby1, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(1), true);
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby2, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(2), true);
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby3, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(3), true);
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby4, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(4), true);
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby5, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(5), true);
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby6, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(6), true);
  KOLTAR_MEMBER(SSEA_DaneSpolkiIAdresSiedziby7, TSSEA_DaneSpolkiIAdresSiedziby, this, blok.arg(7), true);
}

TFormNode* TSSEAy::Dodaj() {
  // Resetting first keeps a refusal from an earlier call from showing after a successful add.
  SetLastError(0, QString());
  // The test comes before the add: with 98 annexes the 99th is still created, with 99 the call is
  // refused with code 2. The message spells out 99 itself, so it has to change together with the
  // constant.
  if (GetCountWithoutCalcInvok() >= kMaxZalacznikowSSE) {
    return Odmowa(2, QStringLiteral("Możliwe jest dodanie maksymalnie 99 załączników SSE/A."));
  }
  return DodajZalacznik();
}

void RejestrujSSEA(TZestawFormularzy* pZestaw) {
  // A null set is ignored.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TSSEA>());
}
