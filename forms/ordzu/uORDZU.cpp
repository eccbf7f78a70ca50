/*
 * Builds the ORD-ZU annex, which holds two person blocks and a justification, and computes and
 * checks its fields. Fields have a value pass, DoCalculate, and a message pass, DoCheck. In the
 * value pass the identifier sets the two crossing boxes beside it and a valid PESEL fills an empty
 * birth date. Whether a block is active decides nearly everything: an inactive one takes no part
 * in synchronisation and its filled fields draw just the message about needless filling. The first
 * block is always active, the second only under joint taxation with a spouse.
 */
#include "forms/ordzu/uORDZU.h"

#include "engine/CheckCRC.h"
#include "engine/TEnumItem.h"
#include "engine/TFormularz.h"
#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QStringList>

#include <cmath>

namespace {

// The texts hold Polish letters in UTF-8, so they go through fromUtf8. A %s in them is filled from
// the list given to AddErr.
TUserMsg Msg(const char* pDef, const char* pZez = "") {
  return TUserMsg{QString::fromUtf8(pDef), QString::fromUtf8(pZez)};
}

// The result may be null when the field has no such block above it; PodmiotORDZUAktywny treats
// that as inactive.
TORDZU_Podmiot* PodmiotPola(const TFormNode* pField) { return pField->GetContextClass<TORDZU_Podmiot>(); }

// The return that owns the annex is one of the eight returns with an ORD-ZU
// list.
bool ZnanyWlasciciel(const TFormNode* pField) {
  using namespace Tq2017::Klasa;
  // The list is built on the first call and then kept. Owners are compared by class name, so a
  // return derived under another name counts as unknown and gets the broader messages.
  static const QStringList wlasciciele = {PIT28, PIT36L, PITSkala, PIT38, PIT39, PITCFC, PIT16A, PIT19A};
  const TFormularz* form = pField->GetContextMainForm();
  return form && wlasciciele.contains(form->ClassName());
}

// A crossing box is set.
bool Skreslone(TPFLogiczne* pBox) { return !pBox->Empty() && pBox->Value(); }

// The message on a filled field of a block that is not active.
void ZbednieWypelniono(TPoleFormularza* pField) {
  pField->AddErr(errLow,
                 Msg("Zbędnie wypełniono poz. %s - formularza nie załączono do wspólnego zeznania małżonków."),
                 {pField->NumerPola()});
}

// The all-errors check every field of a block starts with: a filled field
// of an inactive block. Answers whether the block is active.
bool SprawdzAktywnosc(TPoleFormularza* pField, bool pWypelnione) {
  // The answer does not depend on CheckAllErrors, only the message does. Callers therefore leave
  // an inactive block alone even when nothing was reported.
  const bool aktywny = PodmiotORDZUAktywny(pField);
  if (!aktywny && pWypelnione && pField->CheckAllErrors()) ZbednieWypelniono(pField);
  return aktywny;
}

// Value pass of the synchronised fields: they take part while the block is
// active.
void UstawSynchronizacje(TFormNode* pField) {
  // Outside a calculation the flag keeps its last value.
  if (!pField->GlobalSettings()->Calculation()) return;
  pField->SetSynchronization(PodmiotORDZUAktywny(pField));
}

}  // namespace

bool PodmiotORDZUAktywny(const TFormNode* pField) {
  const TORDZU_Podmiot* podmiot = PodmiotPola(pField);
  return podmiot && podmiot->Aktywny();
}

// --- blocks ---------------------------------------------------------------------------------

bool TORDZU_Podmiot::Aktywny() const {
  // The person of the form needs no joint method, so the options are not looked at for the first
  // block.
  if (PodatnikOnForm()) return true;
  auto* form = dynamic_cast<TFormularzKogoData*>(GetContextMainForm());
  if (!form) return false;
  const TSposOpodatkowaniaOptions opcje = form->SposOpodatkowania();
  // A return without the field for the method of taxation cannot be a joint one, so its second
  // block stays inactive. The lambda below also accepts a missing option and counts it as not
  // chosen.
  if (!opcje.Field) return false;
  auto wybrana = [](TEnumItem* pItem) { return pItem && pItem->GetValue(); };
  return wybrana(opcje.OpodatkowWspolnieZMalzonkiemZyjacym) || wybrana(opcje.OpodatkowWspolnieZMalzonkiemZmarlym);
}

void TORDZU_Podmiot::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(ORDZU_NumerID, TORDZU_NumerID, this,
                QStringLiteral("Identyfikator podatkowy NIP / numer PESEL podmiotu"), true);
  KOLTAR_MEMBER(ORDZU_SkreslenieNIP, TORDZU_SkreslenieNIP, this, QStringLiteral("NIP"), true);
  KOLTAR_MEMBER(ORDZU_SkresleniePESEL, TORDZU_SkresleniePESEL, this, QStringLiteral("numer PESEL"), true);
  KOLTAR_MEMBER(ORDZU_NazwaPelnaNazwisko, TORDZU_NazwaPelnaNazwisko, this,
                QStringLiteral("Nazwa pe\u0142na * / Nazwisko **"), true);
  KOLTAR_MEMBER(ORDZU_NazwaSkrocPierwszeImie, TORDZU_NazwaSkrocPierwszeImie, this,
                QStringLiteral("Nazwa skr\u00f3cona * / Pierwsze imi\u0119 **"), true);
  KOLTAR_MEMBER(ORDZU_DataUrodzenia, TORDZU_DataUrodzenia, this, QStringLiteral("Data urodzenia **"), true);
  KOLTAR_MEMBER(ORDZU_REGON, TORDZU_REGON, this, QStringLiteral("REGON *"), true);
}

void TORDZU_Podmioty::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  // The person of the annex goes first. On a spouse's annex this gives FPodmiot[kdPod] the person
  // kdMal and FPodmiot[kdMal] the person kdPod: the index is a position, and the captions go with
  // the position too.
  const TKogoDane wlasny = KogoDane() == kdPod ? kdPod : kdMal;
  const TKogoDane drugi = wlasny == kdPod ? kdMal : kdPod;
  FPodmiot[kdPod] = TFormNode::CreateObj<TORDZU_Podmiot>(this, wlasny, true, QStringLiteral("Dane podatnika"), true);
  FPodmiot[kdMal] =
      TFormNode::CreateObj<TORDZU_Podmiot>(this, drugi, false, QStringLiteral("Dane ma\u0142\u017conka"), true);
}

TORDZU_Podmiot* TORDZU_Podmioty::GetPodmiotByIndex(TKogoDane pKogoDane) const {
  // The bound keeps a value such as kdUndef from reading past the two blocks.
  return pKogoDane <= kdMal ? FPodmiot[pKogoDane] : nullptr;
}

TORDZU_Podmiot* TORDZU_Podmioty::PodmiotByKogoData(TKogoDane pKogoDane) const {
  TORDZU_Podmiot* pierwszy = FPodmiot[kdPod];
  // Anything that is not the first block's person gives the second block, without a check that the
  // person matches.
  return pierwszy && pierwszy->KogoDane() == pKogoDane ? pierwszy : FPodmiot[kdMal];
}

// --- identifier -----------------------------------------------------------------------------

QString TORDZU_NumerID::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TORDZU_NumerID::SynchroTypes() { return TypKluczaNumerIdentyfikacyjny(); }

void TORDZU_NumerID::DoCalculate() {
  TPFTekst::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  const bool aktywny = PodmiotORDZUAktywny(this);
  // Set before the early return, so that a block that has just become inactive also loses its
  // synchronisation.
  SetSynchronization(aktywny);
  TORDZU_Podmiot* podmiot = PodmiotPola(this);
  if (!aktywny || !podmiot) return;
  TPFLogiczne* nip = podmiot->ORDZU_SkreslenieNIP;
  TPFLogiczne* pesel = podmiot->ORDZU_SkresleniePESEL;
  const QString tekst = Value();
  if (Empty()) {
    // One crossing a pass: "numer PESEL" first.
    if (Skreslone(pesel)) {
      // The else means that with both boxes set one pass clears "numer PESEL" and leaves "NIP" for
      // the next pass.
      pesel->SetValue(false);
    } else if (Skreslone(nip)) {
      nip->SetValue(false);
    }
    return;
  }
  if (JestFormatemNIP(tekst)) {
    // The label that does not apply is crossed out and the other one released, so a retyped number
    // of the other kind swaps them. Text of neither format, like "12AB", changes nothing.
    pesel->SetValue(true);
    nip->SetValue(false);
  } else if (JestFormatemPESEL(tekst)) {
    nip->SetValue(true);
    pesel->SetValue(false);
  }
}

void TORDZU_NumerID::DoCheck() {
  TPFTekst::DoCheck();
  // An active answer implies that the block exists, so podmiot is used below without a null check.
  if (!SprawdzAktywnosc(this, !Empty())) return;
  TORDZU_Podmiot* podmiot = PodmiotPola(this);
  if (Empty()) {
    if (CheckAllErrors() && GetKomunikatyDanychIdentyfikacyjnychAktywne()) {
      AddErr(errLow, Msg("Nie podano identyfikatora podatkowego NIP / numer PESEL."));
    }
    return;
  }
  // Runs for a filled identifier whether or not all errors are asked for; only the message about
  // an empty one needs CheckAllErrors.
  SprawdzWypelnionyNIPLubPESEL(this, Value(), Skreslone(podmiot->ORDZU_SkreslenieNIP),
                               Skreslone(podmiot->ORDZU_SkresleniePESEL));
}

// --- crossings ------------------------------------------------------------------------------

void TORDZU_SkreslenieNIP::DoCheck() {
  TPFLogiczne::DoCheck();
  // A box counts as filled only when it is crossed; one holding false draws no message in an
  // inactive block.
  SprawdzAktywnosc(this, Skreslone(this));
}

void TORDZU_SkresleniePESEL::DoCheck() {
  TPFLogiczne::DoCheck();
  SprawdzAktywnosc(this, Skreslone(this));
}

// --- names ----------------------------------------------------------------------------------

QString TORDZU_NazwaPelnaNazwisko::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TORDZU_NazwaPelnaNazwisko::SynchroTypes() { return TypKluczaNazwisko(); }

void TORDZU_NazwaPelnaNazwisko::DoCalculate() {
  TPFTekst3500::DoCalculate();
  UstawSynchronizacje(this);
}

void TORDZU_NazwaPelnaNazwisko::DoCheck() {
  TPFTekst3500::DoCheck();
  // Past this line the block is active, the field is empty and all errors are wanted.
  if (!SprawdzAktywnosc(this, !Empty()) || !Empty() || !CheckAllErrors()) return;
  // The narrow text needs both a known owner and active messages on identification data; otherwise
  // the broader one is used.
  if (ZnanyWlasciciel(this) && GetKomunikatyDanychIdentyfikacyjnychAktywne()) {
    AddErr(errLow, Msg("Nie podano nazwiska."));
  } else {
    AddErr(errLow, Msg("Nie podano nazwy pełnej lub nazwiska."));
  }
}

QString TORDZU_NazwaSkrocPierwszeImie::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TORDZU_NazwaSkrocPierwszeImie::SynchroTypes() { return TypKluczaPierwszeImie(); }

void TORDZU_NazwaSkrocPierwszeImie::DoCalculate() {
  TPFTekst3500::DoCalculate();
  UstawSynchronizacje(this);
}

void TORDZU_NazwaSkrocPierwszeImie::DoCheck() {
  TPFTekst3500::DoCheck();
  if (!SprawdzAktywnosc(this, !Empty()) || !Empty() || !CheckAllErrors()) return;
  if (ZnanyWlasciciel(this) && GetKomunikatyDanychIdentyfikacyjnychAktywne()) {
    AddErr(errLow, Msg("Nie podano pierwszego imienia."));
  } else {
    AddErr(errLow, Msg("Nie podano nazwy skróconej lub pierwszego imienia."));
  }
}

// --- birth date -----------------------------------------------------------------------------

QString TORDZU_DataUrodzenia::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TORDZU_DataUrodzenia::SynchroTypes() { return TypKluczaDataUrodzenia(); }

void TORDZU_DataUrodzenia::DoCalculate() {
  TPFData::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  const bool aktywny = PodmiotORDZUAktywny(this);
  SetSynchronization(aktywny);
  TORDZU_Podmiot* podmiot = PodmiotPola(this);
  if (!aktywny || !podmiot) return;
  const QString id = podmiot->ORDZU_NumerID->Value();
  // An existing date is never replaced, so when the PESEL is changed later the old date stays and
  // DoCheck reports the difference. The number is validated before a date is taken from it.
  if (!CheckPESEL(id) || !Empty()) return;
  SetValue(DataUrodzeniaZPESEL(id));
  // The filled date is to count as the user's entry and not as a computed result.
  SetIsResultField(false);
}

void TORDZU_DataUrodzenia::DoCheck() {
  TPFData::DoCheck();
  // Here CheckAllErrors governs every message, the mismatch with the PESEL included.
  if (!SprawdzAktywnosc(this, !Empty()) || !CheckAllErrors()) return;
  TORDZU_Podmiot* podmiot = PodmiotPola(this);
  const bool regon = !podmiot->ORDZU_REGON->Empty();
  if (Empty()) {
    const bool znany = ZnanyWlasciciel(this);
    if (znany && GetKomunikatyDanychIdentyfikacyjnychAktywne()) {
      AddErr(errLow, Msg("Nie podano daty urodzenia."));
    } else if (!znany && !regon) {
      AddErr(errLow, Msg("Nie podano daty urodzenia lub REGON."));
    }
    return;
  }
  if (regon) AddErr(errLow, Msg("Podano jednocześnie datę urodzenia i REGON."));
  TORDZU_NumerID* nr = podmiot->ORDZU_NumerID;
  const QString id = nr->Value();
  // floor drops any time of day, so only whole days are compared. An invalid PESEL is left to the
  // check of the identifier and is not compared here.
  if (CheckPESEL(id) && std::floor(DataUrodzeniaZPESEL(id)) != std::floor(Value())) {
    AddErr(errLow,
           Msg("Data urodzenia i numer PESEL podany w poz. %s są niezgodne.",
               "Data urodzenia i numer PESEL są niezgodne."),
           {nr->NumerPola()});
  }
}

// --- REGON and the justification --------------------------------------------------------------

void TORDZU_REGON::DoCheck() {
  TPFTekst3500::DoCheck();
  if (!SprawdzAktywnosc(this, !Empty())) return;
  // A wrong REGON is reported without CheckAllErrors too, and with the heavier errMid.
  if (!Empty() && !CheckREGON(Value())) AddErr(errMid, Msg("Wpisano błędny REGON."));
}

void TORDZU_UzasadnPrzyczynZlozeniaKorekty::DoCheck() {
  TPFTekst3500::DoCheck();
  // There is no test of an active block, because this field hangs directly under the annex.
  if (CheckAllErrors() && Empty()) {
    AddErr(errLow, Msg("Nie podano treści uzasadnienia przyczyn złożenia korekty."));
  }
}

// --- the annex ---------------------------------------------------------------------------------

void TORDZU::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("ORD-ZU"));
  SetVersion(QStringLiteral("2"));
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  // The blocks take their order from the person of the annex, which their container reads when it
  // creates them.
  KOLTAR_MEMBER(ORDZU_Podmioty, TORDZU_Podmioty, this, QString(), true);
  KOLTAR_MEMBER(ORDZU_UzasadnPrzyczynZlozeniaKorekty, TORDZU_UzasadnPrzyczynZlozeniaKorekty, this,
                QStringLiteral("Tre\u015b\u0107 uzasadnienia"), true);
}

void RejestrujORDZU(TZestawFormularzy* pZestaw) {
  // A null set is ignored. The class is registered before annexes are added or loaded, as the
  // tests do.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TORDZU>());
}
