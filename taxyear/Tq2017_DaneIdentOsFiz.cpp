/*
 * Holds a natural person's identification data on a form: the NIP or PESEL, names and date of
 * birth. The identifier box classifies its text by format while calculating. The parent node then
 * uses that kind to strike out the label that does not apply and to derive the date of birth from
 * a PESEL. The checks run on the result and report missing data, wrong check digits and
 * strike-outs that contradict the number. Which messages appear depends on the form and on a
 * switch in the form set.
 */
#include "taxyear/Tq2017_DaneIdentOsFiz.h"

#include "engine/CheckCRC.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormularz.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

namespace {

QString FormaPola(const TFormNode* pNode) {
  const TFormularz* form = pNode->GetContextForm();
  return form ? form->ClassName() : QString();
}

bool KomunikatyDanychIdentyfikacyjnych(const TFormNode* pNode) {
  auto* set = pNode->GetContextClass<TCustomZestawFormularzy>();
  return set && set->KomunikatyDanychIdentyfikacyjnychAktywne();
}

TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

}  // namespace

// --- TIdPESELLubNIP ------------------------------------------------------------------

TRodzajIdentyfikatora TIdPESELLubNIP::Rodzaj() {
  // The kind is a plain field filled by DoCalculate, not a node's value, so the read has to be
  // registered explicitly.
  RegisterRead();
  return RodzajIdentyfikatora;
}

bool TIdPESELLubNIP::JestNIP() { return JestFormatemNIP(GetValue()); }

bool TIdPESELLubNIP::JestPESEL() { return JestFormatemPESEL(GetValue()); }

void TIdPESELLubNIP::AfterConstruction() {
  TPFTekst::AfterConstruction();
  SetSynchronization(true);
}

void TIdPESELLubNIP::DoCalculate() {
  TPFTekst::DoCalculate();
  // Only the format decides the kind, with NIP tried first. A number with a wrong check digit
  // still gets its kind here, which lets CheckIdPESELLubNIP name the exact fault.
  RodzajIdentyfikatora = JestNIP() ? riNip : JestPESEL() ? riPesel : riUndefined;
}

void TIdPESELLubNIP::DoCheck() {
  TPFTekst::DoCheck();
  if (!CheckAllErrors() || !Empty()) return;
  // Payers' information forms never report a missing identifier. PIT-OP does so only when the
  // set's identification messages are switched on; other forms do so whenever all errors are
  // checked.
  if (TDaneIdentOsFiz::NaInformacjiPlatnika(this)) return;
  if (TDaneIdentOsFiz::NaPITOP(this) && !KomunikatyDanychIdentyfikacyjnych(this)) return;
  AddErr(errLow, Msg("Nie podano identyfikatora podatkowego NIP / numer PESEL."));
}

void TIdPESELLubNIP::SetValue(const QString& v) {
  TPFTekst::SetValue(v);
  // While data is being loaded, a non-empty identifier is also copied to the person's own NrIdent.
  // Ordinary editing stops here, and an empty value never overwrites the person's number.
  if (!GlobalSettings()->LoadingData() || v.isEmpty()) return;
  auto* set = GetContextClass<TZestawFormularzy>();
  if (!set || !set->Podatnicy) return;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(KogoDane());
  if (osoba && osoba->DaneIdentyfikacyjne && osoba->DaneIdentyfikacyjne->NrIdent)
    osoba->DaneIdentyfikacyjne->NrIdent->SetValue(v);
}

// --- TDaneIdentOsFiz -------------------------------------------------------------------

bool TDaneIdentOsFiz::NaInformacjiPlatnika(const TFormNode* pNode) {
  return Klasa::Informacje().contains(FormaPola(pNode));
}

bool TDaneIdentOsFiz::NaPITOP(const TFormNode* pNode) { return FormaPola(pNode) == Klasa::PITOP; }

void TDaneIdentOsFiz::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(SkreslenieNIP, UPITClassesNew::TSkreslenieNIP, this, QStringLiteral("Skreśl: \"NIP\""), true);
  KOLTAR_MEMBER(SkresleniePESEL, UPITClassesNew::TSkresleniePESEL, this, QStringLiteral("Skreśl: \"numer PESEL\""),
                true);
  KOLTAR_MEMBER(IdPESELLubNIP, TIdPESELLubNIP, this, QStringLiteral("Identyfikator podatkowy NIP / numer PESEL"),
                true);
  KOLTAR_MEMBER(Nazwisko, UPITClassesNew::TNazwisko, this, QStringLiteral("Nazwisko"), true);
  KOLTAR_MEMBER(Imie, TImie, this, QStringLiteral("Pierwsze imię"), true);
  KOLTAR_MEMBER(DataUrodzenia, UPITClassesNew::TDataUrodzenia, this, QStringLiteral("Data urodzenia"), true);
  Nazwisko->SetSynchronization(true);
  Imie->SetSynchronization(true);
  DataUrodzenia->SetSynchronization(true);
}

// Strikes out the label that does not apply: a PESEL strikes "NIP" and a NIP strikes "numer
// PESEL". An unrecognised or empty identifier clears both marks, so none is left from an earlier
// number.
void TDaneIdentOsFiz::SetDefaultSkreslenia() {
  switch (IdPESELLubNIP->Rodzaj()) {
    case riPesel:
      SkreslenieNIP->SetValue(true);
      SkresleniePESEL->SetValue(false);
      break;
    case riNip:
      SkreslenieNIP->SetValue(false);
      SkresleniePESEL->SetValue(true);
      break;
    default:
      SkreslenieNIP->SetValue(false);
      SkresleniePESEL->SetValue(false);
      break;
  }
}

void TDaneIdentOsFiz::SetDefaultDataUrodzenia() {
  if (IdPESELLubNIP->Rodzaj() != riPesel) return;
  const QString pesel = IdPESELLubNIP->GetValue();
  // A PESEL that fails its check is not used, since a date derived from it would be as unreliable
  // as the number.
  if (!CheckPESEL(pesel)) return;
  // Fills only an empty, unlocked box, so a date the user typed is not replaced. Clearing the
  // result mark afterwards keeps the derived date an ordinary box.
  if (DataUrodzenia->Empty() && !DataUrodzenia->ShortLock()) {
    DataUrodzenia->SetValue(DataUrodzeniaZPESEL(pesel));
    DataUrodzenia->SetIsResultField(false);
  }
  // Compares whatever date is now in the box, so in practice this catches a typed date that
  // disagrees with the PESEL.
  if (!DataUrodzenia->Empty() && !CheckPESELZDataUrodzenia(pesel, DataUrodzenia->GetValue())) {
    DataUrodzenia->AddErr(errMid, Msg("Data urodzenia i numer PESEL podany w poz. %s są niezgodne."),
                          {IdPESELLubNIP->NumerPola()});
  }
}

void TDaneIdentOsFiz::DoCalculate() {
  TFormNode::DoCalculate();
  // The strike-outs and the date both rest on the identifier's kind, which Rodzaj() supplies.
  SetDefaultSkreslenia();
  SetDefaultDataUrodzenia();
}

// The common condition for reporting a missing surname, date of birth or first name. The
// identifier does not use it; it has its own rule in TIdPESELLubNIP::DoCheck.
bool TDaneIdentOsFiz::KomunikatyBrakow() const {
  return CheckAllErrors() && !NaInformacjiPlatnika(this) && KomunikatyDanychIdentyfikacyjnych(this);
}

void TDaneIdentOsFiz::CheckNazwisko() {
  if (KomunikatyBrakow() && Nazwisko->Empty()) Nazwisko->AddErr(errLow, Msg("Nie podano nazwiska."));
}

void TDaneIdentOsFiz::CheckDataUrodzenia() {
  if (KomunikatyBrakow() && DataUrodzenia->Empty()) DataUrodzenia->AddErr(errLow, Msg("Nie podano daty urodzenia."));
}

void TDaneIdentOsFiz::CheckImie() {
  if (KomunikatyBrakow() && Imie->Empty()) Imie->AddErr(errLow, Msg("Nie podano pierwszego imienia."));
}

void TDaneIdentOsFiz::CheckIdPESELLubNIP() {
  TIdPESELLubNIP* id = IdPESELLubNIP;
  // A missing identifier is reported by the box itself, so only a filled one is judged here.
  if (id->Empty()) return;
  const bool nip = SkreslenieNIP->GetValue();
  const bool pesel = SkresleniePESEL->GetValue();
  const QString tekst = id->GetValue();
  const char* msg = nullptr;
  bool zPozycja = false;
  switch (id->Rodzaj()) {
    case riUndefined:
      // For unrecognised text the strike-outs show what the user meant: with "NIP" struck out a
      // PESEL was intended, so the message speaks of a wrong PESEL, and the other way round.
      if (!nip && !pesel)
        msg = "Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL.";
      else if (nip && pesel)
        msg = "Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\".";
      else if (nip)
        msg = "Wpisano błędny numer PESEL.";
      else
        msg = "Wpisano błędny NIP.";
      break;
    case riPesel:
      // A strike-out that contradicts the recognised number is reported ahead of a wrong check
      // digit, so one identifier gets one message at a time.
      if (pesel) {
        msg = "Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL.";
        zPozycja = true;
      } else if (!CheckPESEL(tekst)) {
        msg = "Wpisano błędny numer PESEL.";
      }
      break;
    case riNip:
      if (nip) {
        msg = "Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP.";
        zPozycja = true;
      } else if (!CheckNIP(tekst)) {
        msg = "Wpisano błędny NIP.";
      }
      break;
  }
  if (!msg) return;
  // Only the strike-out messages contain %s, so only they are given the box number.
  if (zPozycja)
    id->AddErr(errMid, Msg(msg), {id->NumerPola()});
  else
    id->AddErr(errMid, Msg(msg));
}

void TDaneIdentOsFiz::DoCheck() {
  TFormNode::DoCheck();
  CheckNazwisko();
  CheckDataUrodzenia();
  CheckImie();
  CheckIdPESELLubNIP();
}
