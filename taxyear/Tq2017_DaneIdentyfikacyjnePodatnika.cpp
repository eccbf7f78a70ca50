/*
 * Holds one person's identification data and tax office at person level and posts the messages
 * about required data that is missing. In the check pass an empty required field asks one of three
 * rules, which climb from the field to the person and the set to see whether the forms there call
 * for it. A filled identifier, birth date or Polish postal code is checked for validity instead.
 * In the calculation pass an empty birth date is derived from the PESEL. Address fields enter a
 * shared address list after construction and leave it in their destructors.
 */
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"

#include "engine/CheckCRC.h"
#include "engine/TEnumItem.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_Adres.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <cmath>

namespace Klasa = Tq2017::Klasa;

namespace {

// Used only in the captions of the two statements about the spouse, built in InitializeChilds().
constexpr int kRokPodatkowy = 2017;

// pZez is the second text of the message: the birth-date check passes a wording without %s there,
// the other callers leave it empty.
TUserMsg Msg(const char* pDef, const char* pZez = "") {
  return TUserMsg{QString::fromUtf8(pDef), QString::fromUtf8(pZez)};
}

// The synchronisation pairs the tax office with like fields through this key, so it has to stay
// equal to the one those fields return.
QString TypKluczaUrzedu() { return QStringLiteral("{6163B8DE-9B33-4EB4-A01A-8DB7D4F1961A}"); }


// The joint item of the set's settlement kind is chosen.
bool Wspolnie(TZestawFormularzy* pSet) {
  // A set without a settlement kind, or a kind without the joint item, counts as not joint.
  TCustomRodzajRozliczenia* rodzaj = pSet->RodzajRozliczenia;
  return rodzaj && rodzaj->RozliczenieMalzonkowRazem && rodzaj->RozliczenieMalzonkowRazem->GetValue();
}

// The first form of the person in the set's order that passes pAccept, or
// nullptr. A form of the person is one that belongs to the person, or, for the
// spouse in a joint settlement, any tax-scale return.
template <class F>
TFormularzKogoData* FormularzOsoby(TZestawFormularzy* pSet, TKogoDane pKogo, F pAccept) {
  // Example: the set holds one tax-scale return whose KogoDane() is not kdMal. A query for kdMal
  // finds it in a joint settlement and gets nullptr in any other.
  const bool malzonekWspolnie = pKogo == kdMal && Wspolnie(pSet);
  for (int i = 0; i < pSet->GetCountWithoutCalcInvok(); ++i) {
    auto* f = dynamic_cast<TFormularzKogoData*>(pSet->GetItem(i));
    if (!f) continue;
    if ((f->KogoDane() == pKogo || (malzonekWspolnie && TZestawFormularzy::IsPITSkala(f))) && pAccept(f)) return f;
  }
  return nullptr;
}

// The set's messages about identification data are active.
bool KomunikatyAktywne(TZestawFormularzy* pSet) { return pSet->KomunikatyDanychIdentyfikacyjnychAktywne(); }

// The second person's identification section of an annex's pair of sections.
TCustomDaneIdentyfikacyjneOsobyFizycznej* DrugaSekcja(TFormNode* pPara) {
  if (!pPara) return nullptr;
  int found = 0;
  for (int i = 0; i < pPara->ChildCount(); ++i) {
    // Only children of the section type are counted, so other nodes between them do not shift the
    // result. With fewer than two such sections the loop runs out and the answer is nullptr.
    if (auto* s = dynamic_cast<TCustomDaneIdentyfikacyjneOsobyFizycznej*>(pPara->GetChilds(i)); s && ++found == 2) {
      return s;
    }
  }
  return nullptr;
}

// Any identification datum of the section is given.
bool SekcjaZawieraDane(TCustomDaneIdentyfikacyjneOsobyFizycznej* pSekcja) {
  if (!pSekcja) return false;
  if (TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = pSekcja->NrIdent) {
    // A ticked strike-out counts as data even while the number itself is empty.
    if (Zaznaczone(nr->SkreslenieNIP) || Zaznaczone(nr->SkresleniePESEL)) return true;
    if (nr->NumerIdentyfikacyjnyOsobyFizycznej && !nr->NumerIdentyfikacyjnyOsobyFizycznej->Empty()) return true;
  }
  for (TFormNode* pole : std::initializer_list<TFormNode*>{pSekcja->Nazwisko, pSekcja->PierwszeImie,
                                                           pSekcja->DataUrodzenia}) {
    if (pole && !pole->Empty()) return true;
  }
  return false;
}

TFormNode* PierwszyZalacznik(TFormularzKogoData* pForm, const QString& pAnnexClass) {
  TFormulDataList* lista = pForm->AnnexList(pAnnexClass);
  // A missing list and an empty one both give nullptr, so callers need a single test.
  return lista && lista->GetCountWithoutCalcInvok() > 0 ? lista->GetItem(0) : nullptr;
}

// A missing value of a buffer field under its rule.
void Brak(TPoleFormularza* pPole, bool (*pRegula)(const TFormNode*), const char* pTekst) {
  // The rule is asked last because it may walk through the forms of the set; a filled field is
  // dismissed by the first test.
  if (pPole->Empty() && pPole->CheckAllErrors() && pRegula(pPole)) pPole->AddErr(errLow, Msg(pTekst));
}

}  // namespace

// --- the person's node and the rules ------------------------------------------------

namespace PolaPodatnika {

// A null node gives nullptr, and the rules below turn a missing person or set into "not required".
TCalcPodatnik* Podatnik(const TFormNode* pNode) { return pNode ? pNode->GetContextClass<TCalcPodatnik>() : nullptr; }

TDaneIdentyfikacyjnePodatnika* Bufor(const TFormNode* pNode) {
  return pNode ? pNode->GetContextClass<TDaneIdentyfikacyjnePodatnika>() : nullptr;
}

bool RegulaDanychOsobowych(const TFormNode* pNode) {
  TCalcPodatnik* osoba = Podatnik(pNode);
  TZestawFormularzy* set = osoba ? osoba->Zestaw() : nullptr;
  if (!set) return false;
  const TKogoDane kogo = osoba->KogoDane();
  // The message switch governs only the search for a form. The spouse's data on an annex make the
  // buffer fields required even while the messages are off or the spouse has no form.
  if (KomunikatyAktywne(set) && FormularzOsoby(set, kogo, [](TFormularzKogoData*) { return true; })) return true;
  return kogo == kdMal && DaneMalzonkaNaZalacznikach(set);
}

bool RegulaAdresu(const TFormNode* pNode) {
  TCalcPodatnik* osoba = Podatnik(pNode);
  TZestawFormularzy* set = osoba ? osoba->Zestaw() : nullptr;
  if (!set || !KomunikatyAktywne(set) || osoba->NoneFormsOr16_19_36L_OP_Only()) return false;
  // PIT36L does not count here, so a person whose forms are all of that class is not asked for an
  // address; one further form of another class is enough to require it.
  return FormularzOsoby(set, osoba->KogoDane(),
                        [](TFormularzKogoData* f) { return f->ClassName() != Klasa::PIT36L; }) != nullptr;
}

bool RegulaUrzedu(const TFormNode* pNode) {
  TCalcPodatnik* osoba = Podatnik(pNode);
  TZestawFormularzy* set = osoba ? osoba->Zestaw() : nullptr;
  // Unlike the two rules above, this one does not search the forms itself but relies on the test
  // of the person node. The order matters: osoba may be null, and a non-null set proves that it is
  // not.
  return set && KomunikatyAktywne(set) && !osoba->NoneFormsOr16_19_ZAP3_Only();
}

}  // namespace PolaPodatnika

bool DaneMalzonkaNaPITO(TFormNode* pPITO) {
  // The ticked box settles the answer at once, whatever the second section still contains.
  if (!pPITO || Zaznaczone(pPITO->FindMember(QStringLiteral("PITO_NieWypelniamDanychMalzonkaNaPITO")))) return false;
  return SekcjaZawieraDane(DrugaSekcja(pPITO->FindMember(QStringLiteral("DaneIdentyfikacyjne"))));
}

bool DaneMalzonkaNaPITD(TFormNode* pPITD) {
  if (!pPITD || Zaznaczone(pPITD->FindMember(QStringLiteral("PITD_OrzeczenieSeparacji")))) return false;
  TFormNode* para = pPITD->FindMember(QStringLiteral("PITD_DaneIdentyfikacyjne"));
  // The pair of sections may be a member under either name; the prefixed one is tried first.
  if (!para) para = pPITD->FindMember(QStringLiteral("DaneIdentyfikacyjne"));
  return SekcjaZawieraDane(DrugaSekcja(para));
}

bool DaneMalzonkaNaZalacznikach(TFormNode* pSet) {
  auto* set = dynamic_cast<TZestawFormularzy*>(pSet);
  // A null node or one that is not a set means no spouse's data.
  if (!set) return false;
  for (int i = 0; i < set->GetCountWithoutCalcInvok(); ++i) {
    auto* f = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
    // Only tax-scale returns and PIT28 are searched for these annexes; other items are passed
    // over.
    if (!f || (!TZestawFormularzy::IsPITSkala(f) && f->ClassName() != Klasa::PIT28)) continue;
    if (TFormNode* pito = PierwszyZalacznik(f, Klasa::PITO); pito && DaneMalzonkaNaPITO(pito)) return true;
    // The PITD is tried also when a PITO exists but holds no spouse's data, so one annex does not
    // hide the other.
    if (TFormNode* pitd = PierwszyZalacznik(f, Klasa::PITD); pitd && DaneMalzonkaNaPITD(pitd)) return true;
  }
  return false;
}

// --- identity -------------------------------------------------------------------------

QString TNumerIdentyfikacyjnyPodatnika::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TNumerIdentyfikacyjnyPodatnika::SynchroTypes() { return TypKluczaNumerIdentyfikacyjny(); }

void TNumerIdentyfikacyjnyPodatnika::DoCheck() {
  TPFTekst::DoCheck();
  // Missing and unrecognised are separate cases: the return keeps the format message off an empty
  // field.
  if (Empty()) {
    Brak(this, PolaPodatnika::RegulaDanychOsobowych, "Nie podano identyfikatora podatkowego NIP / numer PESEL.");
    return;
  }
  const QString tekst = Value();
  // One passing test is enough, since the field accepts either kind of number. The error is
  // errMid, while a missing number is only errLow.
  if (!CheckNIP(tekst) && !CheckPESEL(tekst)) {
    AddErr(errMid, Msg("Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."));
  }
}

QString TDataUrodzeniaPodatnika::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TDataUrodzeniaPodatnika::SynchroTypes() { return TypKluczaDataUrodzenia(); }

void TDataUrodzeniaPodatnika::DoCalculate() {
  TPFData::DoCalculate();
  // A date already present is kept even if it disagrees with the PESEL; DoCheck() reports the
  // difference instead of overwriting.
  if (!GlobalSettings()->Calculation() || !Empty() || ShortLock()) return;
  TDaneIdentyfikacyjnePodatnika* bufor = PolaPodatnika::Bufor(this);
  if (!bufor || !bufor->NrIdent) return;
  const QString pesel = bufor->NrIdent->Value();
  // The identifier may just as well be a NIP, which gives no birth date; the date then stays
  // empty.
  if (!CheckPESEL(pesel)) return;
  // Once filled, the date is no longer empty, so later passes do not follow a change of the PESEL.
  // A new, different PESEL shows up as a mismatch in DoCheck().
  SetValue(DataUrodzeniaZPESEL(pesel));
  SetIsResultField(false);
}

void TDataUrodzeniaPodatnika::DoCheck() {
  TPFData::DoCheck();
  if (Empty()) {
    Brak(this, PolaPodatnika::RegulaDanychOsobowych, "Nie podano daty urodzenia.");
    return;
  }
  TDaneIdentyfikacyjnePodatnika* bufor = PolaPodatnika::Bufor(this);
  // A date flagged for its format is not compared, so it does not get a second, misleading
  // message.
  if (FAddErrorBadFormat || !bufor || !bufor->NrIdent) return;
  const QString pesel = bufor->NrIdent->Value();
  // Only whole days are compared: 32874.0 and 32874.5 both floor to 32874 and agree, while 32875.0
  // does not. CheckPESEL() comes first so that no date is derived from an invalid number or a NIP.
  if (CheckPESEL(pesel) && std::floor(DataUrodzeniaZPESEL(pesel)) != std::floor(Value())) {
    // The first text names the identifier's field number through %s; the second is the wording
    // without a number.
    AddErr(errLow,
           Msg("Data urodzenia i numer PESEL podany w poz. %s są niezgodne.",
               "Data urodzenia i numer PESEL są niezgodne."),
           {bufor->NrIdent->NumerPola()});
  }
}

QString TNazwiskoPodatnika::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TNazwiskoPodatnika::SynchroTypes() { return TypKluczaNazwisko(); }

void TNazwiskoPodatnika::DoCheck() {
  TPFTekst::DoCheck();
  // Apart from the base check only absence is reported; the content of the name is not judged.
  Brak(this, PolaPodatnika::RegulaDanychOsobowych, "Nie podano nazwiska.");
}

QString TPierwszeImiePodatnika::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TPierwszeImiePodatnika::SynchroTypes() { return TypKluczaPierwszeImie(); }

void TPierwszeImiePodatnika::DoCheck() {
  TPFTekst::DoCheck();
  Brak(this, PolaPodatnika::RegulaDanychOsobowych, "Nie podano pierwszego imienia.");
}

// --- address --------------------------------------------------------------------------

TAdresPodatnikaPole::~TAdresPodatnikaPole() { UsunZListyDanychAdresowych(this); }

void TAdresPodatnikaPole::AfterConstruction() {
  TPFTekst::AfterConstruction();
  // Paired with the removal in the destructor, which keeps the list from holding a pointer to a
  // deleted field.
  DodajDoListyDanychAdresowych(this);
}

QString TAdresPodatnikaPole::GetContextData() { return KluczOsobyZKontekstu(this); }

void TAdresPodatnikaPole::DoCheck() {
  TPFTekst::DoCheck();
  const TWymagane wymagane = Wymagane();
  // Parts that are not required, filled parts and passes without full error checking leave here,
  // before the forms are searched.
  if (wymagane == TWymagane::Nie || !Empty() || !CheckAllErrors()) return;
  // Voivodeship, district, commune and post office are asked for only when the buffer's country is
  // Poland. With the country still empty they stay silent, while country, house number, locality
  // and postal code are reported.
  if (wymagane == TWymagane::WPolsce) {
    TDaneIdentyfikacyjnePodatnika* bufor = PolaPodatnika::Bufor(this);
    if (!bufor || !bufor->Polska()) return;
  }
  if (PolaPodatnika::RegulaAdresu(this)) AddErr(errLow, TUserMsg{KomunikatBraku(), QString()});
}

// TypeKey() is what the base class returns from SynchroTypes(), so it decides which form fields a
// part is paired with. KomunikatBraku() is the text that the shared DoCheck() posts.
QString TKrajPodatnika::TypeKey() const { return TypKluczaKraj(); }
QString TKrajPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano kraju."); }
QString TWojewodztwoPodatnika::TypeKey() const { return TypKluczaWojewodztwo(); }
QString TWojewodztwoPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano województwa."); }
QString TPowiatPodatnika::TypeKey() const { return TypKluczaPowiat(); }
QString TPowiatPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano powiatu."); }
QString TGminaPodatnika::TypeKey() const { return TypKluczaGmina(); }
QString TGminaPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano gminy."); }
// Street and flat number define no message: they keep the base Wymagane() of Nie, so DoCheck()
// returns before it would ask for one.
QString TUlicaPodatnika::TypeKey() const { return TypKluczaUlica(); }
QString TNrDomuPodatnika::TypeKey() const { return TypKluczaNrDomu(); }
QString TNrDomuPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano numeru domu."); }
QString TNrLokaluPodatnika::TypeKey() const { return TypKluczaNrLokalu(); }
QString TMiejscowoscPodatnika::TypeKey() const { return TypKluczaMiejscowosc(); }
QString TMiejscowoscPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano miejscowości."); }
QString TKodPocztowyPodatnika::TypeKey() const { return TypKluczaKodPocztowy(); }
QString TKodPocztowyPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano kodu pocztowego."); }
QString TPocztaPodatnika::TypeKey() const { return TypKluczaPoczta(); }
QString TPocztaPodatnika::KomunikatBraku() const { return QStringLiteral("Nie podano poczty."); }

// The check box does not derive from TAdresPodatnikaPole, so it has to repeat the registration and
// removal itself.
TAdrZamieszMalzonkTakiSamJakPodatn::~TAdrZamieszMalzonkTakiSamJakPodatn() { UsunZListyDanychAdresowych(this); }

void TAdrZamieszMalzonkTakiSamJakPodatn::AfterConstruction() {
  TPFLogiczne::AfterConstruction();
  DodajDoListyDanychAdresowych(this);
}

QString TAdrZamieszMalzonkTakiSamJakPodatn::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TAdrZamieszMalzonkTakiSamJakPodatn::SynchroTypes() { return TypKluczaAdresMalzonkaTakiSam(); }

// --- the buffer -------------------------------------------------------------------------

void TDaneIdentyfikacyjnePodatnika::InitializeChilds() {
  TFormNode::InitializeChilds();
  const QString rok = QString::number(kRokPodatkowy);
  // The member pointers are nullptr until this method has run; Polska() and the birth-date code
  // test for that before use.
  KOLTAR_MEMBER(NrIdent, TNumerIdentyfikacyjnyPodatnika, this, QString(), true);
  KOLTAR_MEMBER(DataUrodzenia, TDataUrodzeniaPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Nazwisko, TNazwiskoPodatnika, this, QString(), true);
  KOLTAR_MEMBER(PierwszeImie, TPierwszeImiePodatnika, this, QString(), true);
  KOLTAR_MEMBER(Kraj, TKrajPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Wojewodztwo, TWojewodztwoPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Powiat, TPowiatPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Gmina, TGminaPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Ulica, TUlicaPodatnika, this, QString(), true);
  KOLTAR_MEMBER(NrDomu, TNrDomuPodatnika, this, QString(), true);
  KOLTAR_MEMBER(NrLokalu, TNrLokaluPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Miejscowosc, TMiejscowoscPodatnika, this, QString(), true);
  KOLTAR_MEMBER(KodPocztowy, TKodPocztowyPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Poczta, TPocztaPodatnika, this, QString(), true);
  KOLTAR_MEMBER(PodatnikBezMalzonek, TPodatnBezMalzonk, this, QString(), true);
  // With the year 2017 the caption reads "Zmarł(-a) w trakcie 2017 r. lub po upływie 2017 r. przed
  // złożeniem zeznania podatkowego".
  KOLTAR_MEMBER(MalzonekZmarl, TMalzonekZmarl, this,
                QStringLiteral("Zmarł(-a) w trakcie ") + rok + QStringLiteral(" r. lub po upływie ") + rok +
                    QStringLiteral(" r. przed złożeniem zeznania podatkowego"),
                true);
  KOLTAR_MEMBER(BrakWspolnMajatkow, TBrakWspolnMajatkow, this,
                QStringLiteral("Między małżonkami NIE było wspólności majątkowej przez cały ") + rok +
                    QStringLiteral(" r."),
                true);
  KOLTAR_MEMBER(AdresZamieszMalzonkTakiSamJakPodatn, TAdrZamieszMalzonkTakiSamJakPodatn, this, QString(), true);
}

std::vector<TFormNode*> TDaneIdentyfikacyjnePodatnika::PolaSynchronizowane() const {
  // The last ten entries repeat CzesciAdresu() in the same order, so a new address part belongs in
  // both lists. The statements about the spouse and the check box are left out, and code that
  // walks this list does not touch them.
  return {NrIdent, DataUrodzenia, Nazwisko, PierwszeImie, Kraj,     Wojewodztwo, Powiat,
          Gmina,   Ulica,         NrDomu,   NrLokalu,     Miejscowosc, KodPocztowy, Poczta};
}

std::vector<TPFTekst*> TDaneIdentyfikacyjnePodatnika::CzesciAdresu() const {
  return {Kraj, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miejscowosc, KodPocztowy, Poczta};
}

// An empty country counts as not Poland, which switches off the postal code format check and the
// messages limited to Polish addresses.
bool TDaneIdentyfikacyjnePodatnika::Polska() { return Kraj && SameTextPL(Kraj->Value(), QStringLiteral("polska")); }

void TDaneIdentyfikacyjnePodatnika::DoCheck() {
  TFormNode::DoCheck();
  // The check sits on the buffer because it needs two fields, country and code. Foreign codes are
  // accepted in any format, and an empty code is left to the field's own required-data check.
  if (CheckAllErrors() && Polska() && !KodPocztowy->Empty() && !CheckKodPocztowyFormat(KodPocztowy->Value())) {
    KodPocztowy->AddErr(errMid, Msg("Wpisano niepoprawny kod pocztowy."));
  }
}

// --- the tax office ---------------------------------------------------------------------

QString TUrzadSkarbowyPodatnika::GetContextData() { return KluczOsobyZKontekstu(this); }
QString TUrzadSkarbowyPodatnika::SynchroTypes() { return TypKluczaUrzedu(); }

void TUrzadSkarbowyPodatnika::DoCheck() {
  TPFTekst::DoCheck();
  // The office is not one of the buffer's children, so its rule looks for the person node directly
  // and never for the buffer.
  Brak(this, PolaPodatnika::RegulaUrzedu,
       "Nie podano urzędu, do którego jest adresowane zeznanie.");
}
