/*
 * Implements the address fields, the type keys that identify them, the address sections that own
 * them and the set's list of address fields. A field is matched by its type key together with the
 * key of its person, and the class of its form decides whether it is synchronised. While data is
 * loading, setting a field also carries the value into that person's identification data. A
 * section creates its fields, registers them in the set's list and takes them off again in its
 * destructor. Its checks add a message to a field only when the message gates are open and the
 * same-address exception does not apply.
 */
#include "taxyear/Tq2017_Adres.h"

#include "engine/CheckCRC.h"
#include "engine/IKogoDane.h"
#include "engine/TFormulKogoData.h"
#include "engine/TFormularz.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <algorithm>

namespace Klasa = Tq2017::Klasa;

namespace {



// The node must not be null; the result may be, so callers test it before use.
TZestawFormularzy* Zestaw(const TFormNode* pNode) { return pNode->GetContextClass<TZestawFormularzy>(); }


// The first text field below pNode (depth first) with the type key.
TPFTekst* PoleOKluczu(TFormNode* pNode, const QString& pKey) {
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TFormNode* child = pNode->GetChilds(i);
    // A child is tested before its own descendants, and its whole subtree before the next sibling,
    // so of two fields with one key the earlier in tree order is returned.
    if (auto* t = dynamic_cast<TPFTekst*>(child); t && t->SynchroTypes() == pKey) return t;
    if (TPFTekst* found = PoleOKluczu(child, pKey)) return found;
  }
  return nullptr;
}

}  // namespace

// --- the set's address list --------------------------------------------------------

IListaDanychAdresowych* ListaDanychAdresowychZKontekstu(const TFormNode* pNode) {
  return pNode ? pNode->GetContextInterface<IListaDanychAdresowych>() : nullptr;
}

void DodajDoListyDanychAdresowych(TPoleFormularza* pPole) {
  if (!pPole) return;
  if (IListaDanychAdresowych* lista = ListaDanychAdresowychZKontekstu(pPole)) {
    auto& v = lista->ListaDanychAdresowych();
    // Registering a field twice leaves one entry, so a section may repeat the call without harm.
    if (std::find(v.begin(), v.end(), pPole) == v.end()) v.push_back(pPole);
  }
}

void UsunZListyDanychAdresowych(TPoleFormularza* pPole) {
  if (!pPole) return;
  // The list is reached through the field itself, so the field must still be alive here. A field
  // that is not on the list changes nothing.
  if (IListaDanychAdresowych* lista = ListaDanychAdresowychZKontekstu(pPole)) {
    auto& v = lista->ListaDanychAdresowych();
    v.erase(std::remove(v.begin(), v.end(), pPole), v.end());
  }
}

// These keys are compared as exact text, braces and letter case included. Changing one breaks the
// match between a form's field and its counterpart in the person's data, unless both take it from
// here.
QString TypKluczaKraj() { return QStringLiteral("{98E123B5-BBBB-4812-B230-A115CDC4965A}"); }
QString TypKluczaWojewodztwo() { return QStringLiteral("{51334286-E585-4BAC-9BD0-759E8D10861F}"); }
QString TypKluczaPowiat() { return QStringLiteral("{CFD2E41A-0D9E-46C6-BD63-502BDB428FBA}"); }
QString TypKluczaGmina() { return QStringLiteral("{D9BE93AD-C1F0-4C73-81A6-7760B1F73E1E}"); }
QString TypKluczaUlica() { return QStringLiteral("{0894A53D-1F0F-40A1-8550-6E510061BFD7}"); }
QString TypKluczaNrDomu() { return QStringLiteral("{5A026AF0-9F8D-4A5E-8CD6-19B98A47EA6A}"); }
QString TypKluczaNrLokalu() { return QStringLiteral("{561288F0-79E2-4672-AC68-3120C0CEDDF5}"); }
QString TypKluczaMiejscowosc() { return QStringLiteral("{B26A2B27-BE7F-4E78-9A0C-B2F554968A9C}"); }
QString TypKluczaKodPocztowy() { return QStringLiteral("{A8B2112B-40CC-49BA-8CAC-25D271CBF24D}"); }
QString TypKluczaPoczta() { return QStringLiteral("{B8BA2493-BF8F-498C-833E-E67A8108AECC}"); }
QString TypKluczaAdresMalzonkaTakiSam() { return QStringLiteral("{5ED71028-EAC7-4B12-9989-9366DB2DA956}"); }

const QStringList& TypyKluczyAdresu() {
  // Built once on first use, so the returned reference stays valid. It holds the ten text fields'
  // keys; the spouse check box's key is not among them.
  static const QStringList keys = {TypKluczaKraj(),     TypKluczaWojewodztwo(), TypKluczaPowiat(),
                                   TypKluczaGmina(),    TypKluczaUlica(),       TypKluczaNrDomu(),
                                   TypKluczaNrLokalu(), TypKluczaMiejscowosc(), TypKluczaKodPocztowy(),
                                   TypKluczaPoczta()};
  return keys;
}

// --- fields ----------------------------------------------------------------------

void TAdresPole::DoCalculate() {
  TPFTekst240::DoCalculate();
  // Comes after the base calculation so that the flag ends up cleared whatever that step left in
  // it.
  SetSynchronization(false);
}

// The type key alone is equal for both spouses' fields; the person's key tells them apart.
QString TAdresPole::GetContextData() { return KluczOsobyZKontekstu(this); }

QString TAdresPole::SynchroTypes() { return TypeKey(); }

bool TAdresPole::Synchronizowane() {
  TFormularz* form = GetContextForm();
  const QString name = form ? form->ClassName() : QString();
  if (name == Klasa::PIT19A) return false;
  if (name == Klasa::PITSkala) {
    // A joint settlement synchronises the field whoever it belongs to. Otherwise the surrounding
    // person section decides through PodatnikOnForm, and a field outside such a section is not
    // synchronised.
    if (TZestawFormularzy* set = Zestaw(this); set && set->_RodzajRozliczenia() == rroMalzonkowRazem) return true;
    auto* osoba = GetContextClass<TFormulKogoData>();
    return osoba && osoba->PodatnikOnForm();
  }
  // On ZAP-3 only the residence address follows the person; on PIT/CFC the
  // company's address does not either, except for the parts it lacks.
  if (name == Klasa::ZAP3) return !InContextOfClassName(Klasa::ZAP3_AdresDoKorespondencji);
  if (name == Klasa::PITCFC) return CzescAdministracyjna() || !InContextOfClassName(Klasa::PITCFC_ZagrSpolkaKontrolowana);
  return true;
}

void TAdresPole::SetValue(const QString& v) {
  TPFTekst240::SetValue(v);
  // Only loading passes values on, and an empty one never does. If one form loads "Kraków" and a
  // later form has the same field empty, the person's data keeps "Kraków"; a later non-empty value
  // replaces it.
  if (!GlobalSettings()->LoadingData() || v.isEmpty()) return;
  // These sections hold an address other than the person's own, so loading them must not overwrite
  // the person's data.
  if (InContextOfClassName(Klasa::ZAP3_AdresDoKorespondencji) || InContextOfClassName(Klasa::PITCFC_ZagrSpolkaKontrolowana) ||
      InContextOfClassName(Klasa::PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim)) {
    return;
  }
  TZestawFormularzy* set = Zestaw(this);
  if (!set || !set->Podatnicy) return;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(KogoDane());
  if (!osoba || !osoba->DaneIdentyfikacyjne) return;
  // The buffer field of the same datum answers the same type key.
  if (TPFTekst* bufor = PoleOKluczu(osoba->DaneIdentyfikacyjne, TypeKey()); bufor && bufor != this) {
    bufor->SetValue(v);
  }
}

QString TKraj::TypeKey() const { return TypKluczaKraj(); }
QString TWojewodztwo::TypeKey() const { return TypKluczaWojewodztwo(); }
QString TPowiat::TypeKey() const { return TypKluczaPowiat(); }
QString TGmina::TypeKey() const { return TypKluczaGmina(); }
QString TUlica::TypeKey() const { return TypKluczaUlica(); }
QString TNrDomu::TypeKey() const { return TypKluczaNrDomu(); }
QString TNrLokalu::TypeKey() const { return TypKluczaNrLokalu(); }
QString TMiejscowosc::TypeKey() const { return TypKluczaMiejscowosc(); }
QString TKodPocztowy::TypeKey() const { return TypKluczaKodPocztowy(); }
QString TPoczta::TypeKey() const { return TypKluczaPoczta(); }

// --- the spouse-address check box ----------------------------------------------------

QString TAdresZamieszMalzonkTakiSamJakPodatn::GetContextData() { return KluczOsobyZKontekstu(this); }

QString TAdresZamieszMalzonkTakiSamJakPodatn::SynchroTypes() { return TypKluczaAdresMalzonkaTakiSam(); }

bool TAdresZamieszMalzonkTakiSamJakPodatn::Synchronizowane() {
  TFormularz* form = GetContextForm();
  if (!form || form->ClassName() != Klasa::PITSkala) return false;
  auto* set = Zestaw(this);
  // Each link is tested before the value is read; a missing one counts as no joint settlement, and
  // the person section below decides.
  if (set && set->RodzajRozliczenia && set->RodzajRozliczenia->RozliczenieMalzonkowRazem &&
      set->RodzajRozliczenia->RozliczenieMalzonkowRazem->GetValue()) {
    return true;
  }
  auto* osoba = GetContextClass<TFormulKogoData>();
  return osoba && osoba->PodatnikOnForm();
}

void TAdresZamieszMalzonkTakiSamJakPodatn::SetValue(bool v) {
  TPFLogiczne::SetValue(v);
  // Unlike the text fields, this copies false too, so a form loaded later with the box unticked
  // clears a tick carried over from an earlier one.
  if (!GlobalSettings()->LoadingData()) return;
  TZestawFormularzy* set = Zestaw(this);
  if (!set || !set->Podatnicy) return;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(KogoDane());
  if (!osoba || !osoba->DaneIdentyfikacyjne) return;
  if (TPFLogiczne* bufor = osoba->DaneIdentyfikacyjne->AdresZamieszMalzonkTakiSamJakPodatn; bufor && bufor != this) {
    bufor->SetValue(v);
  }
}

void TKraj::InitializeChilds() {
  TAdresPole::InitializeChilds();
  // Fills in only a missing caption, so one already given by the owning section stays.
  if (FCaption.isEmpty()) SetCaption(QStringLiteral("Kraj"));
}

void TMiejscowosc::InitializeChilds() {
  TAdresPole::InitializeChilds();
  if (FCaption.isEmpty()) SetCaption(QStringLiteral("Miejscowość"));
}

// --- address without a country ------------------------------------------------------

TAdres::~TAdres() {
  // The list keeps bare pointers, so the fields are taken off while they still exist; an entry
  // left behind would dangle. Fields that were not created are null and are skipped.
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{Wojewodztwo, Powiat, Gmina, Ulica, NrDomu,
                                                                    NrLokalu, Miejscowosc, KodPocztowy, Poczta,
                                                                    AdresZamieszMalzonkTakiSamJakPodatn}) {
    UsunZListy(p);
  }
}

void TAdres::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(Wojewodztwo, TWojewodztwo, this, QStringLiteral("Województwo"), true);
  KOLTAR_MEMBER(Powiat, TPowiat, this, QStringLiteral("Powiat"), true);
  KOLTAR_MEMBER(Gmina, TGmina, this, QStringLiteral("Gmina"), true);
  KOLTAR_MEMBER(Ulica, TUlica, this, QStringLiteral("Ulica"), true);
  KOLTAR_MEMBER(NrDomu, TNrDomu, this, QStringLiteral("Nr domu"), true);
  KOLTAR_MEMBER(NrLokalu, TNrLokalu, this, QStringLiteral("Nr lokalu"), true);
  KOLTAR_MEMBER(Miejscowosc, TMiejscowosc, this, QStringLiteral("Miejscowość"), true);
  KOLTAR_MEMBER(KodPocztowy, TKodPocztowy, this, QStringLiteral("Kod pocztowy"), true);
  KOLTAR_MEMBER(Poczta, TPoczta, this, QStringLiteral("Poczta"), true);
  KOLTAR_MEMBER(AdresZamieszMalzonkTakiSamJakPodatn, TAdresZamieszMalzonkTakiSamJakPodatn, 
      this,
      QStringLiteral("Aktualny adres zamieszkania małżonka jest taki sam jak podatnika, więc nie chcę wykazywać "
                     "go jeszcze raz."),
      true);
  // Runs after all the members are created, because a null member would be passed over silently.
  // The check box goes on the list along with the nine text fields.
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{Wojewodztwo, Powiat, Gmina, Ulica, NrDomu,
                                                                    NrLokalu, Miejscowosc, KodPocztowy, Poczta,
                                                                    AdresZamieszMalzonkTakiSamJakPodatn}) {
    DodajDoListy(p);
  }
}

// The correspondence address of ZAP-3 stays off the set's list.
bool TAdres::NaLiscieAdresow() const { return !InContextOfClassName(Klasa::ZAP3_AdresDoKorespondencji); }

void TAdres::DodajDoListy(TPoleFormularza* pPole) {
  if (pPole && NaLiscieAdresow()) DodajDoListyDanychAdresowych(pPole);
}

// Does not ask NaLiscieAdresow: removing a field that was never listed has no effect.
void TAdres::UsunZListy(TPoleFormularza* pPole) { UsunZListyDanychAdresowych(pPole); }

bool TAdres::BramkaIdentyfikacji() const { return CheckAllErrors() && GetKomunikatyDanychIdentyfikacyjnychAktywne(); }

// Applies on the PITSkala form only, and asks the set rather than this section's own check box.
// Without a form or a set there is no exception, so the checks stay active.
bool TAdres::WyjatekTakiSamAdres() {
  TFormularz* form = GetContextForm();
  if (!form || form->ClassName() != Klasa::PITSkala) return false;
  TZestawFormularzy* set = Zestaw(this);
  return set && set->AdresZamieszMalzonkTakiSamJakPodatn();
}

void TAdres::BrakPola(TAdresPole* pPole, const QString& pTekst) {
  // All the conditions must hold: an empty NrDomu gets the message on an ordinary form, but none
  // on PITSkala when the set reports the spouse's address as the same.
  if (pPole->Empty() && BramkaIdentyfikacji() && !WyjatekTakiSamAdres()) pPole->AddErr(errLow, TUserMsg{pTekst, QString()});
}

// These three checks do not look at the country, so an address abroad is also asked for them.
void TAdres::CheckKodPocztowy() { BrakPola(KodPocztowy, QStringLiteral("Nie podano kodu pocztowego.")); }
void TAdres::CheckNrDomu() { BrakPola(NrDomu, QStringLiteral("Nie podano numeru domu.")); }
void TAdres::CheckMiejscowosc() { BrakPola(Miejscowosc, QStringLiteral("Nie podano miejscowości.")); }

// --- address with a country ---------------------------------------------------------

TAdresZKrajem::~TAdresZKrajem() { UsunZListy(Kraj); }

void TAdresZKrajem::InitializeChilds() {
  // Kraj is created ahead of the base section's fields but registered after them, since the base
  // call adds its own fields to the list first.
  KOLTAR_MEMBER(Kraj, TKraj, this, QStringLiteral("Kraj"), true);
  TAdres::InitializeChilds();
  DodajDoListy(Kraj);
}

// An empty Kraj does not count as Poland: the checks limited to Poland stay silent and CheckKraj
// reports the missing country.
bool TAdresZKrajem::Polska() { return SameTextPL(Kraj->Value(), QStringLiteral("Polska")); }

void TAdresZKrajem::BrakPolaWPolsce(TAdresPole* pPole, const QString& pTekst) {
  // The conditions of BrakPola plus the country. With Kraj "Niemcy" an empty Powiat gives no
  // message, while an empty Miejscowosc still does.
  if (CheckAllErrors() && Polska() && pPole->Empty() && GetKomunikatyDanychIdentyfikacyjnychAktywne() &&
      !WyjatekTakiSamAdres()) {
    pPole->AddErr(errLow, TUserMsg{pTekst, QString()});
  }
}

void TAdresZKrajem::CheckKraj() { BrakPola(Kraj, QStringLiteral("Nie podano kraju.")); }
void TAdresZKrajem::CheckWojewodztwo() { BrakPolaWPolsce(Wojewodztwo, QStringLiteral("Nie podano województwa.")); }
void TAdresZKrajem::CheckPowiat() { BrakPolaWPolsce(Powiat, QStringLiteral("Nie podano powiatu.")); }
void TAdresZKrajem::CheckGmina() { BrakPolaWPolsce(Gmina, QStringLiteral("Nie podano gminy.")); }
void TAdresZKrajem::CheckPoczta() { BrakPolaWPolsce(Poczta, QStringLiteral("Nie podano poczty.")); }

void TAdresZKrajem::CheckKodPocztowy() {
  // The base check reports a missing code for any country. The format is tested only for a
  // non-empty code in Poland, so one pass adds at most one of the two messages, the wrong format
  // at the errMid level instead of errLow.
  TAdres::CheckKodPocztowy();
  if (CheckAllErrors() && Polska() && !KodPocztowy->Empty() && !CheckKodPocztowyFormat(KodPocztowy->Value()) &&
      !WyjatekTakiSamAdres()) {
    KodPocztowy->AddErr(errMid, TUserMsg{QStringLiteral("Wpisano niepoprawny kod pocztowy."), QString()});
  }
}
