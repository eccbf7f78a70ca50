/*
 * Builds the ZAP-3 form and supplies the checks of its boxes. InitializeChilds creates the boxes
 * as children of the form; a box that depends on others finds the form again through ZAP3Z and
 * reads its neighbours from there. Two crossings decide who signs, and the checks of the signature
 * and the representative all read them through PodpisujeReprezentant and PodpisujeSkladajacy. The
 * bank boxes are likewise tied together by WypelnionoRachunek. Messages about missing or needless
 * entries wait for CheckAllErrors(), while wrong e-mails and numbers are reported without it. The
 * only calculated values are the crossings beside the representative's identifier.
 */
#include "forms/zap3/uZAP3.h"

#include "engine/CheckCRC.h"
#include "engine/TError.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

// The literals in this file are UTF-8 and hold Polish letters, so they are decoded explicitly.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// A null pointer and an empty box both give an empty string, so callers can compare texts without
// testing either case first.
QString Tekst(TPFTekst* p) { return p && !p->Empty() ? p->GetValue() : QString(); }
bool Wypelnione(TPFTekst* p) { return !Tekst(p).isEmpty(); }
// A logical box can be empty, false or true. Only true counts as crossed out; a null pointer, an
// empty box and false do not.
bool Skreslone(TPFLogiczne* p) { return p && !p->Empty() && p->GetValue(); }
bool RowneBezWielkosciLiter(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
// Compares the whole text in any letter case: "polska" matches, but any additional character makes
// it another country.
bool Polska(const QString& pKraj) { return pKraj.toUpper() == QStringLiteral("POLSKA"); }
// Limited to A-Z and a-z on purpose of the country code: a letter such as Ł does not pass.
bool LiteraLacinska(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Gives null when the node is null or no such form is found, so callers test the result before
// using it.
TZAP3* ZAP3Z(const TFormNode* pNode) { return pNode ? pNode->GetContextClass<TZAP3>() : nullptr; }

}  // namespace

// --- contact data ----------------------------------------------------------------------------

void TZAP3_Email::DoCheck() {
  TPFTekst::DoCheck();
  // An empty box is accepted, because the e-mail is optional.
  if (Wypelnione(this) && !CheckEmail(GetValue())) AddErr(errMid, Msg("Wpisany e-mail wydaje się niepoprawny."));
}

// --- the correspondence address --------------------------------------------------------------

void TZAP3_AdresDoKorespondencji::DoCheck() {
  TAdresZKrajem::DoCheck();
  // The order must match the residence array below, since the two are compared index by index.
  // Adding a part means extending both arrays and the loop bound of 10.
  TAdresPole* pola[] = {Kraj, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miejscowosc, KodPocztowy, Poczta};
  bool puste = true;
  for (TAdresPole* p : pola) puste = puste && !Wypelnione(p);
  // The block is optional. Leaving here when all ten parts are empty keeps the checks below from
  // running on an unused address; a single filled part makes them all run.
  if (puste) return;
  CheckNrDomu();
  CheckMiejscowosc();
  CheckKodPocztowy();
  CheckWojewodztwo();
  CheckPowiat();
  CheckGmina();
  CheckPoczta();
  CheckKraj();
  // The comparison with the residence address belongs to the full check only.
  if (!CheckAllErrors()) return;
  TZAP3* form = ZAP3Z(this);
  TAdresZKrajem* zam = form && form->DaneIdentyfikacyjneIAdres ? form->DaneIdentyfikacyjneIAdres->AdresZamieszkania : nullptr;
  if (!zam) return;
  TAdresPole* zamieszkania[] = {zam->Kraj,   zam->Wojewodztwo, zam->Powiat,      zam->Gmina,       zam->Ulica,
                                zam->NrDomu, zam->NrLokalu,    zam->Miejscowosc, zam->KodPocztowy, zam->Poczta};
  for (int i = 0; i < 10; ++i) {
    // Empty parts compare as equal, so a flat number missing from both addresses does not hide a
    // match. "Prosta" and "PROSTA" are equal too; the first real difference ends the check.
    if (!RowneBezWielkosciLiter(Tekst(pola[i]), Tekst(zamieszkania[i]))) return;
  }
  // Reached only when all ten parts agree. The message goes to one box, the last of the block, so
  // it appears once and not ten times.
  Poczta->AddErr(errMid, Msg("Adres do korespondencji jest taki sam jak adres miejsca zamieszkania - w takim przypadku "
                             "nie wypełnia się części na adres do korespondencji."));
}

// --- the bank account ------------------------------------------------------------------------

template <class Base>
TZAP3* TZAP3_PoleRachunku<Base>::Formularz() const {
  // The header only declares this template member, so calls to it from another source file would
  // not link unless the body moved to the header or was instantiated explicitly.
  return ZAP3Z(this);
}

// An empty country is not foreign: the account is then treated as Polish.
bool TZAP3_KrajSiedzibyBanku::Zagraniczny() { return Wypelnione(this) && !Polska(GetValue()); }

void TZAP3_KrajSiedzibyBanku::DoCheck() {
  TPFTekst::DoCheck();
  // The box is meant for accounts held abroad, so naming Poland is reported while leaving it empty
  // is not.
  if (CheckAllErrors() && Wypelnione(this) && Polska(GetValue())) {
    AddErr(errLow, Msg("Kraj siedziby banku (oddziału) podać, gdy rachunek jest prowadzony za granicą - popraw "
                       "wprowadzone dane."));
  }
}

void TZAP3_NazwaBanku::DoCheck() {
  TPFTekst::DoCheck();
  TZAP3* f = Formularz();
  // The name is required once another bank box is filled. A wholly empty group raises nothing, as
  // giving an account is optional.
  if (f && CheckAllErrors() && !Wypelnione(this) && f->WypelnionoRachunek(this)) {
    AddErr(errLow, Msg("Nie podano pełnej nazwy banku (oddziału) / SKOK."));
  }
}

void TZAP3_PosiadaczRachunku::DoCheck() {
  TPFTekst::DoCheck();
  TZAP3* f = Formularz();
  if (f && CheckAllErrors() && !Wypelnione(this) && f->WypelnionoRachunek(this)) {
    AddErr(errLow, Msg("Nie podano posiadacza rachunku."));
  }
}

// Separators are removed from a copy, and the copy is stored only if CheckIBAN returns 0, its
// result for a valid number. "PL61 1090-1014 0000 0712 1981 2874" is stored as
// PL61109010140000071219812874; with a final 5 it fails, and the text stays as typed so the user
// can find the mistake.
void TZAP3_NumerIBAN::SetValue(const QString& v) {
  QString bez = v;
  bez.remove(QLatin1Char('-'));
  bez.remove(QLatin1Char(' '));
  TPFTekst::SetValue(CheckIBAN(bez) == 0 ? bez : v);
}

void TZAP3_NumerIBAN::DoCheck() {
  TPFTekst::DoCheck();
  TZAP3* f = Formularz();
  if (!f) return;
  const QString numer = Tekst(this);
  const QString kraj = Tekst(f->ZAP3_KrajSiedzibyBanku);
  // The full number is verified only for a Polish account, meaning the country is empty or Poland.
  // A number under another country skips this test. It does not wait for CheckAllErrors().
  if (!numer.isEmpty() && (kraj.isEmpty() || Polska(kraj)) && CheckIBAN(numer) != 0) {
    AddErr(errMid, Msg("Pełny numer rachunku wydaje się niepoprawny."));
  }
  // Passing this asks about the other four boxes, so a missing number is reported only if the
  // account was started elsewhere.
  if (!CheckAllErrors() || !f->WypelnionoRachunek(this)) return;
  if (numer.isEmpty()) {
    AddErr(errLow, Msg("Nie podano numeru IBAN."));
  } else if (!(numer.size() >= 2 && LiteraLacinska(numer[0]) && LiteraLacinska(numer[1])) && !kraj.isEmpty() &&
             !Polska(kraj)) {
    // Only a foreign account gets here: 12345678 under Niemcy starts with digits and is reported.
    // The length is tested before the first two characters are read, so a one-character number is
    // reported without an index past its end.
    AddErr(errLow, Msg("Numer rachunku w poz. %s powinien zaczynać się od dwuliterowego kodu kraju."), {NumerPola()});
  }
}

void TZAP3_KodSWIFT::DoCheck() {
  TPFTekst::DoCheck();
  TZAP3* f = Formularz();
  // Depends on the country alone and not on the other bank boxes; a Polish account or an empty
  // country needs no SWIFT code. The country box is used without a null test, so InitializeChilds
  // must have created it.
  if (f && CheckAllErrors() && !Wypelnione(this) && f->ZAP3_KrajSiedzibyBanku->Zagraniczny()) {
    AddErr(errLow, Msg("W przypadku rachunku zagranicznego numer rachunku powinien zawierać kod SWIFT."));
  }
}

// --- the signature ---------------------------------------------------------------------------

void TZAP3_Podpis::DoCheck() {
  TPFTekst240::DoCheck();
  TZAP3* f = ZAP3Z(this);
  // Any text brings exactly one reminder, because the signature is to be made by hand on paper. An
  // empty box is the expected state.
  if (!f || !Wypelnione(this)) return;
  const bool reprezentant = f->PodpisujeReprezentant();
  const bool skladajacy = f->PodpisujeSkladajacy();
  // Equal answers mean that both labels are crossed out or neither is, so the text must name both
  // possible signers.
  if (reprezentant == skladajacy) {
    AddErr(errMid, Msg("Na formularzu papierowym składający / osoba reprezentująca składającego powinna złożyć "
                       "własnoręczny podpis."));
  } else if (reprezentant) {
    AddErr(errMid, Msg("Na formularzu papierowym osoba reprezentująca składającego powinna złożyć własnoręczny "
                       "podpis."));
  } else {
    AddErr(errMid, Msg("Na formularzu papierowym składający powinien złożyć własnoręczny podpis."));
  }
}

// Checks the pair of crossings from one side only. The other crossing has no check of its own, so
// a contradiction is reported once.
void TZAP3_SkresleniePodpisSkladajacego::DoCheck() {
  TPFLogiczne::DoCheck();
  TZAP3* f = ZAP3Z(this);
  if (!f || !CheckAllErrors()) return;
  const bool reprezentant = f->PodpisujeReprezentant();
  const bool skladajacy = f->PodpisujeSkladajacy();
  if (reprezentant && skladajacy) {
    AddErr(errLow, Msg("Skreślono jednocześnie podpis \"składającego\" i \"osoby reprezentującej składającego\"."));
  } else if (!reprezentant && !skladajacy) {
    AddErr(errLow, Msg("Nie skreślono żadnej możliwości: podpis \"składającego\" lub \"osoby reprezentującej "
                       "składającego\"."));
  }
}

// --- the representative ----------------------------------------------------------------------

void TZAP3_DaneOsReprezentujacej::DoCheck() {
  // Shared rule for the representative's first name, address and surname; the derived classes
  // supply just the two texts. With neither label crossed out nothing is reported here.
  TPFTekst::DoCheck();
  TZAP3* f = ZAP3Z(this);
  if (!f || !CheckAllErrors()) return;
  const bool wypelnione = Wypelnione(this);
  // If both labels are crossed out, both conditions apply: a filled box is then called needless
  // and an empty one missing.
  if (f->PodpisujeSkladajacy() && wypelnione) {
    AddErr(errLow, Msg(Niepotrzebnie()));
  } else if (f->PodpisujeReprezentant() && !wypelnione) {
    AddErr(errLow, Msg(Brak()));
  }
}

// The texts are string literals, so the returned pointers stay valid for the whole run and Msg can
// decode them later.
const char* TZAP3_ImieOsReprezentujacej::Niepotrzebnie() const {
  return "Niepotrzebnie podano imię osoby reprezentującej składającego (skreślono \"osoby reprezentującej "
         "składającego\").";
}
const char* TZAP3_ImieOsReprezentujacej::Brak() const { return "Nie podano imienia osoby reprezentującej składającego."; }
const char* TZAP3_AdresOsReprezentujacej::Niepotrzebnie() const {
  return "Niepotrzebnie podano adres do korespondencji osoby reprezentującej składającego (skreślono \"osoby "
         "reprezentującej składającego\").";
}
const char* TZAP3_AdresOsReprezentujacej::Brak() const {
  return "Nie podano adresu do korespondencji osoby reprezentującej składającego.";
}
const char* TZAP3_NazwiskoOsReprezentujacej::Niepotrzebnie() const {
  return "Niepotrzebnie podano nazwisko osoby reprezentującej składającego (skreślono \"osoby reprezentującej "
         "składającego\").";
}
const char* TZAP3_NazwiskoOsReprezentujacej::Brak() const {
  return "Nie podano nazwiska osoby reprezentującej składającego.";
}

void TZAP3_DataWypZgloszenia::DoCheck() {
  TPFData::DoCheck();
  // The date is required whoever signs, so the crossings are not consulted.
  if (CheckAllErrors() && Empty()) AddErr(errLow, Msg("Nie podano daty wypełnienia zgłoszenia."));
}

void TZAP3_NumerIDOsReprezentujacej::DoCalculate() {
  TPFTekst240::DoCalculate();
  TZAP3* f = ZAP3Z(this);
  // With calculation switched off the crossings stay as they were entered.
  if (!f || !GlobalSettings()->Calculation()) return;
  TPFLogiczne* nip = f->ZAP3_SkreslenieNIPOsReprezentujacej;
  TPFLogiczne* pesel = f->ZAP3_SkresleniePESELOsReprezentujacej;
  const QString numer = Tekst(this);
  // The label of the other kind is crossed out automatically, unless the
  // filer signs himself.
  if (!f->PodpisujeSkladajacy() && !numer.isEmpty()) {
    // A valid NIP crosses out the PESEL label, and a valid PESEL the NIP label. The remaining
    // label is emptied, so replacing one kind by the other cannot leave both crossed out. A number
    // that passes neither test changes nothing, and an earlier crossing stays.
    if (CheckNIP(numer)) {
      pesel->SetValue(true);
      nip->SetEmpty(true);
    } else if (CheckPESEL(numer)) {
      nip->SetValue(true);
      pesel->SetEmpty(true);
    }
  }
  // An emptied identifier releases its crossing.
  if (Skreslone(pesel) && numer.isEmpty()) {
    // This runs whoever signs, and it cannot tell a calculated crossing from one made by hand:
    // with an empty identifier either is released. The value becomes false, not empty.
    pesel->SetValue(false);
  } else if (Skreslone(nip) && numer.isEmpty()) {
    nip->SetValue(false);
  }
}

void TZAP3_NumerIDOsReprezentujacej::DoCheck() {
  TPFTekst240::DoCheck();
  TZAP3* f = ZAP3Z(this);
  if (!f) return;
  const QString numer = Tekst(this);
  if (f->PodpisujeSkladajacy()) {
    if (CheckAllErrors() && !numer.isEmpty()) {
      AddErr(errLow, Msg("Niepotrzebnie podano identyfikator podatkowy NIP / numer PESEL osoby reprezentującej "
                         "składającego (skreślono \"osoby reprezentującej składającego\")."));
    }
    // When the filer signs, the identifier is at most needless; its format and the crossings
    // beside it are not examined.
    return;
  }
  // With neither signature label crossed out it is unknown whether a representative exists, so
  // nothing is reported here.
  if (!f->PodpisujeReprezentant()) return;
  if (numer.isEmpty()) {
    // A missing identifier waits for the full check, whereas the errors in a typed one below are
    // reported at once.
    if (CheckAllErrors()) {
      AddErr(errLow, Msg("Nie podano identyfikatora podatkowego NIP / numer PESEL osoby reprezentującej "
                         "składającego."));
    }
    return;
  }
  TPFLogiczne* nip = f->ZAP3_SkreslenieNIPOsReprezentujacej;
  TPFLogiczne* pesel = f->ZAP3_SkresleniePESELOsReprezentujacej;
  // The format decides which kind was meant, and only then is the number verified. A text shaped
  // like a NIP that fails CheckNIP is thus called a wrong NIP and not an unrecognised identifier.
  // A crossing that contradicts the kind is reported first and hides the verification result.
  if (JestFormatemNIP(numer)) {
    if (Skreslone(nip)) {
      AddErr(errMid, Msg("Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."), {NumerPola()});
    } else if (!CheckNIP(numer)) {
      AddErr(errMid, Msg("Wpisano błędny NIP."));
    }
  } else if (JestFormatemPESEL(numer)) {
    if (Skreslone(pesel)) {
      AddErr(errMid, Msg("Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL."), {NumerPola()});
    } else if (!CheckPESEL(numer)) {
      AddErr(errMid, Msg("Wpisano błędny numer PESEL."));
    }
  } else if (nip->Empty() && pesel->Empty()) {
    // From here on the text has neither format, so the crossings are the only hint of the intended
    // kind. Empty is required of both, which is stricter than not crossed out: a released crossing
    // holds false and does not qualify.
    AddErr(errMid, Msg("Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."));
  } else if (Skreslone(nip) && Skreslone(pesel)) {
    AddErr(errMid, Msg("Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."));
  } else if (Skreslone(nip)) {
    // With only the NIP label crossed out a PESEL was announced, so the text is judged as a wrong
    // PESEL.
    AddErr(errMid, Msg("Wpisano błędny numer PESEL."));
  } else {
    AddErr(errMid, Msg("Wpisano błędny NIP."));
  }
}

// --- the form --------------------------------------------------------------------------------

TZAP3::TZAP3(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// The meaning is inverted: crossing out one person's label leaves the other as the signer. The two
// answers are independent, so both or neither can be true and callers must handle those cases.
bool TZAP3::PodpisujeReprezentant() { return Skreslone(ZAP3_SkresleniePodpisSkladajacego); }
bool TZAP3::PodpisujeSkladajacy() { return Skreslone(ZAP3_SkresleniePodpisOsReprezentujSklad); }

// The asking box passes itself as pPomin, so its own content never counts. With only the country
// filled, the name box gets true and the country box would get false. The casts give the list a
// single element type.
bool TZAP3::WypelnionoRachunek(const TFormNode* pPomin) {
  for (TPFTekst* p : {static_cast<TPFTekst*>(ZAP3_KrajSiedzibyBanku), static_cast<TPFTekst*>(ZAP3_NazwaBanku),
                      static_cast<TPFTekst*>(ZAP3_PosiadaczRachunku), static_cast<TPFTekst*>(ZAP3_NumerIBAN),
                      static_cast<TPFTekst*>(ZAP3_KodSWIFT)}) {
    if (p != pPomin && Wypelnione(p)) return true;
  }
  return false;
}

// Must run before any check or calculation, because the boxes reach each other through the
// pointers set here. The base class is initialised first.
void TZAP3::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("ZAP-3"));
  SetVersion(QStringLiteral("4"));
  KOLTAR_MEMBER(DaneIdentyfikacyjneIAdres, TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania, this, QString(), true);
  // The identification block has to exist already, as its children are adjusted here: only PESEL
  // is accepted as the filer's identifier, and the date of birth is disabled.
  TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = DaneIdentyfikacyjneIAdres->NrIdent;
  nr->SetPESELEnabled(true);
  nr->SetNIPEnabled(false);
  nr->NumerIdentyfikacyjnyOsobyFizycznej->SetCaption(QStringLiteral("Identyfikator podatkowy numer PESEL"));
  DaneIdentyfikacyjneIAdres->DataUrodzenia->SetEnabled(false);
  KOLTAR_MEMBER(NrDokumentu, TZAP3_NrDokumentu, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(NaczelnikAdresowaniaZgloszenia, TZAP3_NaczelnikAdresowaniaZgloszenia, this,
                QStringLiteral("Naczelnik urzędu skarbowego, do którego jest adresowane zgłoszenie"), true);
  KOLTAR_MEMBER(ZAP3_Telefon, TZAP3_Telefon, this, QStringLiteral("Telefon"), true);
  KOLTAR_MEMBER(ZAP3_Fax, TZAP3_Fax, this, QStringLiteral("Fax"), true);
  KOLTAR_MEMBER(ZAP3_Email, TZAP3_Email, this, QStringLiteral("E-mail"), true);
  KOLTAR_MEMBER(ZAP3_AdresElektroniczny, TZAP3_AdresElektroniczny, this, QStringLiteral("Adres elektroniczny"), true);
  KOLTAR_MEMBER(ZAP3_RezygnacjaZAdresElektroniczny, TZAP3_RezygnacjaZAdresElektroniczny, this,
                QStringLiteral("Rezygnacja z adresu elektronicznego"), true);
  // The test looks this block up as "ZAP3_AdresDoKorespondencji.Kraj", so the member name matters
  // beyond this code.
  KOLTAR_MEMBER(ZAP3_AdresDoKorespondencji, TZAP3_AdresDoKorespondencji, this, QString(), true);
  KOLTAR_MEMBER(ZAP3_KrajSiedzibyBanku, TZAP3_KrajSiedzibyBanku, this,
                QStringLiteral("Kraj siedziby banku (oddziału)"), true);
  KOLTAR_MEMBER(ZAP3_NazwaBanku, TZAP3_NazwaBanku, this, QStringLiteral("Pełna nazwa banku (oddziału) / SKOK"),
                true);
  KOLTAR_MEMBER(ZAP3_PosiadaczRachunku, TZAP3_PosiadaczRachunku, this, QStringLiteral("Posiadacz rachunku"), true);
  KOLTAR_MEMBER(ZAP3_NumerIBAN, TZAP3_NumerIBAN, this,
                QStringLiteral("Numer IBAN: Pełny numer rachunku (w przypadku rachunku zagranicznego numer "
                               "rachunku powinien zawierać kod SWIFT)"),
                true);
  KOLTAR_MEMBER(ZAP3_KodSWIFT, TZAP3_KodSWIFT, this,
                QStringLiteral("Kod SWIFT: Pełny numer rachunku (w przypadku rachunku zagranicznego numer "
                               "rachunku powinien zawierać kod SWIFT)"),
                true);
  KOLTAR_MEMBER(ZAP3_RezygnacjaZwrotNadplatyPodatku, TZAP3_RezygnacjaZwrotNadplatyPodatku, this,
                QStringLiteral("Rezygnacja"), true);
  KOLTAR_MEMBER(ZAP3_Podpis, TZAP3_Podpis, this,
                QStringLiteral("Podpis składającego / osoby reprezentującej składającego"), true);
  KOLTAR_MEMBER(ZAP3_SkresleniePodpisSkladajacego, TZAP3_SkresleniePodpisSkladajacego, this,
                QStringLiteral("Skreśl: \"składającego\""), true);
  KOLTAR_MEMBER(ZAP3_SkresleniePodpisOsReprezentujSklad, TZAP3_SkresleniePodpisOsReprezentujSklad, this,
                QStringLiteral("Skreśl: \"osoby reprezentującej składającego\""), true);
  KOLTAR_MEMBER(ZAP3_ImieOsReprezentujacej, TZAP3_ImieOsReprezentujacej, this, QStringLiteral("Imię"), true);
  KOLTAR_MEMBER(ZAP3_AdresOsReprezentujacej, TZAP3_AdresOsReprezentujacej, this,
                QStringLiteral("Adres do korespondencji"), true);
  KOLTAR_MEMBER(ZAP3_NazwiskoOsReprezentujacej, TZAP3_NazwiskoOsReprezentujacej, this, QStringLiteral("Nazwisko"),
                true);
  KOLTAR_MEMBER(ZAP3_DataWypZgloszenia, TZAP3_DataWypZgloszenia, this,
                QStringLiteral("Data wypełnienia zgłoszenia"), true);
  KOLTAR_MEMBER(ZAP3_NumerIDOsReprezentujacej, TZAP3_NumerIDOsReprezentujacej, this,
                QStringLiteral("Identyfikator podatkowy NIP / numer PESEL"), true);
  // These two crossings are written by the calculation of the identifier box above, which uses
  // both pointers without a null test.
  KOLTAR_MEMBER(ZAP3_SkreslenieNIPOsReprezentujacej, TZAP3_SkreslenieNIPOsReprezentujacej, this,
                QStringLiteral("Skreśl: \"NIP\""), true);
  KOLTAR_MEMBER(ZAP3_SkresleniePESELOsReprezentujacej, TZAP3_SkresleniePESELOsReprezentujacej, this,
                QStringLiteral("Skreśl: \"numer PESEL\""), true);
}

void TZAP3Old::InitializeChilds() {
  // The inherited call creates all the boxes, so a box added to TZAP3 appears in this variant as
  // well.
  TZAP3::InitializeChilds();
  SetVersion(QStringLiteral("4"));
}

void RejestrujZAP3(TZestawFormularzy* pZestaw) {
  // A null set is ignored. For a real one this must run before a form is requested by class name,
  // as the test fixture does.
  if (!pZestaw) return;
  pZestaw->RegisterFormularzClass(FormularzClass<TZAP3>());
  pZestaw->RegisterFormularzClass(FormularzClass<TZAP3Old>());
}
