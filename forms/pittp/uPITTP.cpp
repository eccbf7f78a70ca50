/*
 * Builds the field tree of the PIT/TP annex and checks it for missing and needless answers.
 * InitializeChilds of the annex creates the fields, the function profiles and the transaction
 * kinds; each kind's row then creates its own two or four fields. The checks run per field in
 * DoCheck: a field that depends on others reaches them through the enclosing annex, or through its
 * parent row, and reads their present values. Requests for missing data are raised only in the
 * all-errors mode, while a needless answer on compensation is reported in either mode. A set must
 * have the annex registered before it can offer it.
 */
#include "forms/pittp/uPITTP.h"

#include "taxyear/Tq2017_ZestawFormularzy.h"

using Tq2017::Opcja;

namespace {

// The texts are UTF-8 literals with Polish letters, so they are decoded explicitly instead of
// through a conversion that might assume another encoding.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// Finds the annex around a field, so that one question can read another. The result may be null,
// and the checks below return quietly in that case.
TPITTP* Zalacznik(const TFormNode* pNode) { return pNode->GetContextClass<TPITTP>(); }

}  // namespace

// True when at least one option of the choice is ticked. For a yes/no field "nie" is an option
// like "tak", so a negative answer counts as answered; a choice without options is unanswered.
bool Odpowiedziano(TPFEnum* pPole) {
  for (int i = 0; i < pPole->EnumCount(); ++i) {
    if (pPole->GetItems(i)->GetValue()) return true;
  }
  return false;
}

// --- questions ----------------------------------------------------------------------------------

void TPITTP_Pytanie::DoCheck() {
  // The inherited check runs first, here and in the other DoCheck methods, so the rules of this
  // annex are added to the general ones and do not replace them.
  TPoleLogiczneTakNie::DoCheck();
  // The text of the message comes from the concrete question. A null text switches the request off
  // for that question, so it must be tested before it is decoded.
  const char* brak = Brak();
  if (brak && CheckAllErrors() && !Odpowiedziano(this)) AddErr(errLow, Msg(brak));
}

// A compensation question is required after "tak" in box 24 and needless otherwise. "Otherwise"
// takes in an unanswered box 24 as well as "nie", because only the state of Tak is read.
void TPITTP_PytanieRekompensaty::DoCheck() {
  // Not the plain question's check: the rule depends on box 24.
  TPoleLogiczneTakNie::DoCheck();
  // Leaves the question unchecked when there is no annex around it, since box 24 could not be
  // read.
  TPITTP* tp = Zalacznik(this);
  if (!tp) return;
  TPITTP_ZmianWFunkcjachRyzykachAktywach* zmiany = tp->PITTP_ZmianWFunkcjachRyzykachAktywach;
  // The nested condition must stay inside this branch. Joined to the outer one, an answered
  // question after "tak" would fall through to the else branch and be reported as needless.
  if (zmiany->Tak->GetValue()) {
    if (CheckAllErrors() && !Odpowiedziano(this)) AddErr(errLow, Msg(Brak()));
  } else if (Odpowiedziano(this)) {
    // Not tied to the all-errors mode, unlike the requests: this is about data that was entered,
    // not data still to come. The two box numbers fill the %s places in order, first this
    // question's box and then that of box 24.
    AddErr(errMid, Msg("Niepotrzebnie określono odpowiedź na pytanie w poz. %s, ponieważ w poz. %s nie zaznaczono "
                       "\"tak\"."),
           {NumerPola(), zmiany->NumerPola()});
  }
}

// The four questions on unpaid services and goods may all be left empty, but an answer to one
// makes the other three required. The check sits on each of them and reports only its own absence.
// Answering PITTP_PodatDokPrzekTow alone thus gives three messages, one on each of the others.
void TPITTP_PytanieBezWynagrodzenia::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TPITTP* tp = Zalacznik(this);
  // After this line the question itself is known to be unanswered, so the loop needs to look only
  // for an answer elsewhere in the group.
  if (!tp || !CheckAllErrors() || Odpowiedziano(this)) return;
  // The group is spelled out here. A further question of this kind has to be added to the list, or
  // its answer would not make the others required.
  for (TPFEnum* inne : std::initializer_list<TPFEnum*>{tp->PITTP_PodatWykUslug, tp->PITTP_PodmPowWykUslug,
                                                       tp->PITTP_PodatDokPrzekTow, tp->PITTP_PodmPowDokPrzekTow}) {
    if (inne != this && Odpowiedziano(inne)) {
      AddErr(errLow, Msg(Brak()));
      // Stops at the first answered question; without it, two or three answered neighbours would
      // put the same message on this field two or three times.
      return;
    }
  }
}

// Defines the Brak() of one question class, which must declare it. The commas inside the texts do
// no harm, as they stand within string literals, and adjacent literals join into a single
// argument. Returning the bare pointer is fine because a literal lives as long as the program.
#define PITTP_BRAK(Name, Tekst) \
  const char* Name::Brak() const { return Tekst; }

// The texts are kept apart from the captions set in TPITTP::InitializeChilds, though they repeat
// the same questions. When the wording of a question changes, both places have to be changed, and
// the tests compare these texts in full.
PITTP_BRAK(TPITTP_UdzialWKapitInnePodmNieMniejNiz25Proc,
           "Nie określono czy podatnik posiada bezpośredni lub pośredni udział w kapitale innego podmiotu nie "
           "mniejszy niż 25%.")
PITTP_BRAK(TPITTP_UdzialWKapitInnePodmNieMniejNiz50Proc,
           "Nie określono czy podatnik posiada bezpośredni lub pośredni udział w kapitale innego podmiotu nie "
           "mniejszy niż 50%.")
PITTP_BRAK(TPITTP_UdzialWZarzadzaniuLubKontrolPodmiot,
           "Nie określono czy podatnik bierze udział bezpośrednio lub pośrednio w zarządzaniu lub w kontroli "
           "podmiotów krajowych lub przedsiębiorstw położonych za granicą.")
PITTP_BRAK(TPITTP_WystepPowiazOCharakterRodzin,
           "Nie określono czy występują powiązania o charakterze rodzinnym pomiędzy podmiotami krajowymi lub osobami "
           "pełniącymi w tych podmiotach funkcje zarządzające lub kontrolne albo nadzorcze.")
PITTP_BRAK(TPITTP_PosiadaZagranicznyZaklad, "Nie określono czy podatnik posiada zagraniczny zakład.")
PITTP_BRAK(TPITTP_JestZakladZagranicznPodmiot,
           "Nie określono czy podatnik składający sprawozdanie jest zakładem zagranicznego podmiotu.")
PITTP_BRAK(TPITTP_ZmienilStruktureLubFormePrawna,
           "Nie określono czy podatnik (lub podmiot, w którym podatnik ma udziały) w trakcie roku podatkowego zmienił "
           "strukturę lub formę prawną, w tym dokonując połączenia z innym podmiotem, podziału lub przejęcia innego "
           "podmiotu lub zorganizowanej części przedsiębiorstwa lub był przedmiotem takiego przejęcia.")
PITTP_BRAK(TPITTP_ZmianWFunkcjachRyzykachAktywach,
           "Nie określono czy zaistniały u podatnika w trakcie roku podatkowego zmiany w pełnionych funkcjach, "
           "ponoszonych ryzykach lub posiadanych aktywach.")
PITTP_BRAK(TPITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz,
           "Nie określono czy podatnik otrzymał rekompensatę pieniężną za przeniesione na rzecz podmiotu "
           "powiązanego, w trakcie roku podatkowego funkcje, aktywa, ryzyka lub prawa.")
PITTP_BRAK(TPITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz,
           "Nie określono czy podatnik otrzymał rekompensatę w jakiejkolwiek formie innej niż pieniężna za "
           "przeniesione na rzecz podmiotu powiązanego, w trakcie roku podatkowego funkcje, aktywa, ryzyka lub prawa.")
PITTP_BRAK(TPITTP_RekompPieniezZaPrzejeteOdPodmPowiaz,
           "Nie określono czy podatnik wypłacił rekompensatę pieniężną za przejęte od podmiotu powiązanego w trakcie "
           "roku podatkowego funkcje, aktywa, ryzyka lub prawa.")
PITTP_BRAK(TPITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz,
           "Nie określono czy podatnik wypłacił rekompensatę w jakiejkolwiek formie innej niż pieniężna za przejęte "
           "od podmiotu powiązanego w trakcie roku podatkowego funkcje, aktywa, ryzyka lub prawa.")
PITTP_BRAK(TPITTP_PodatWykUslug,
           "Nie określono czy podatnik wykonał usługę bez wynagrodzenia na rzecz podmiotu powiązanego.")
PITTP_BRAK(TPITTP_PodmPowWykUslug,
           "Nie określono czy podmiot powiązany wykonał na rzecz podatnika usługę bez wynagrodzenia.")
PITTP_BRAK(TPITTP_PodatDokPrzekTow,
           "Nie określono czy podatnik dokonał przekazania towaru / wyrobów gotowych / surowców / półproduktów na "
           "rzecz podmiotu powiązanego bez wynagrodzenia.")
PITTP_BRAK(TPITTP_PodmPowDokPrzekTow,
           "Nie określono czy podmiot powiązany dokonał przekazania towaru / wyrobów gotowych / surowców / "
           "półproduktów na rzecz podatnika bez wynagrodzenia.")
PITTP_BRAK(TPITTP_PodatOtrzymNieodpl,
           "Nie określono czy podatnik otrzymał nieodpłatnie rzeczowe aktywa trwałe lub aktywa niematerialne.")
PITTP_BRAK(TPITTP_PodatDokNieodplatPrzekaz,
           "Nie określono czy podatnik dokonał nieodpłatnego przekazania rzeczowych aktywów trwałych lub aktywów "
           "niematerialnych.")

#undef PITTP_BRAK

// --- numbers and codes --------------------------------------------------------------------------------

void TPITTP_MajacSiedzibeNaTerytoriumRP::DoCheck() {
  // One message covers two counts: it appears when both are empty and disappears as soon as either
  // is filled. A count of 0 is a value, so entering 0 is a valid way to say there were none.
  TPFNumeryczne::DoCheck();
  TPITTP* tp = Zalacznik(this);
  if (!tp || !CheckAllErrors() || !Empty() || !tp->PITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt->Empty()) return;
  // The message is raised on this field alone and names both boxes, so the pair is not reported
  // twice. The first number is this box, the second the one for other countries.
  AddErr(errLow,
         Msg("Nie podano liczby podmiotów powiązanych, z którymi podatnik dokonywał transakcji / innych zdarzeń, "
             "mających siedzibę na terytorium Rzeczypospolitej Polskiej (poz. %s) i w innym państwie lub na innym "
             "terytorium (poz. %s)."),
         {NumerPola(), tp->PITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt->NumerPola()});
}

// Only the first code is required; the second has no such check.
void TPITTP_KodPodstawDzialalnWgPKD1::DoCheck() {
  TPFTekst::DoCheck();
  // A field can hold a text of no characters without being Empty(), so both states are treated as
  // a missing code.
  if (CheckAllErrors() && (Empty() || GetValue().isEmpty())) {
    AddErr(errLow, Msg("Nie podano kodu podstawowej działalności wg klasyfikacji PKD."));
  }
}

// --- function profiles --------------------------------------------------------------------------------

void TPITTP_Produkcja::InitializeChilds() {
  // The base class sets up its part before any option is added. The options then follow in the
  // order of the calls, so moving a line changes the order of the choices.
  TPFEnum::InitializeChilds();
  // The first string is the member name, by which an option is found in a path; the second is the
  // caption the user sees. Changing the first breaks lookups such as "PITTP_Dystrybucja.Komisant",
  // while the second may be reworded freely as far as paths go.
  Opcja<TRozbudowaneFunkcjeIRyzyka>(this, "RozbudowaneFunkcjeIRyzyka", "rozbudowane funkcje i ryzyka");
  Opcja<TOgraniczoneRyzyka>(this, "OgraniczoneRyzyka", "ograniczone ryzyka");
  Opcja<TProstaUslugaProdukcyjna>(this, "ProstaUslugaProdukcyjna", "prosta (usługa produkcyjna)");
}

// Shares its first two options with the production profile and differs in the last. Each option
// hangs below its own profile, so equal member names do not clash.
void TPITTP_Dystrybucja::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Opcja<TRozbudowaneFunkcjeIRyzyka>(this, "RozbudowaneFunkcjeIRyzyka", "rozbudowane funkcje i ryzyka");
  Opcja<TOgraniczoneRyzyka>(this, "OgraniczoneRyzyka", "ograniczone ryzyka");
  Opcja<TKomisant>(this, "Komisant", "komisant");
}

// Has just the two common options, with no third one of its own.
void TPITTP_BadaniaIRozwoj::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Opcja<TRozbudowaneFunkcjeIRyzyka>(this, "RozbudowaneFunkcjeIRyzyka", "rozbudowane funkcje i ryzyka");
  Opcja<TOgraniczoneRyzyka>(this, "OgraniczoneRyzyka", "ograniczone ryzyka");
}

// Shares no option with the other profiles: its four choices name kinds of financial business, not
// the extent of functions and risks.
void TPITTP_Finanse::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Opcja<TBank>(this, "Bank", "bank");
  Opcja<TPozabankowaDzialalnFinans>(this, "PozabankowaDzialalnFinans", "pozabankowa działalność finansowa");
  Opcja<TUbezpieczenia>(this, "Ubezpieczenia", "ubezpieczenia");
  Opcja<TPosrednictwoFinansowe>(this, "PosrednictwoFinansowe", "pośrednictwo finansowe");
}

// The two common options and a third for services of low added value.
void TPITTP_Uslugi::InitializeChilds() {
  TPFEnum::InitializeChilds();
  Opcja<TRozbudowaneFunkcjeIRyzyka>(this, "RozbudowaneFunkcjeIRyzyka", "rozbudowane funkcje i ryzyka");
  Opcja<TOgraniczoneRyzyka>(this, "OgraniczoneRyzyka", "ograniczone ryzyka");
  Opcja<TUslugiONiskiejWartosciDodanej>(this, "UslugiONiskiejWartosciDodanej", "usługi o niskiej wartości dodanej");
}

// --- transaction rows ----------------------------------------------------------------------------------

void TPITTP_WartTransak::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // The captions are ranges in millions of zloty that meet without overlapping: exactly 10 belongs
  // to the first, and 10,01 to the second, which runs up to and including 50. The comma is the
  // Polish decimal sign, so the lowest value is half a million.
  Opcja<TOdPolDo10>(this, "OdPolDo10", "0,5-10");
  Opcja<TPowyz10Do50>(this, "Powyz10Do50", "> 10-50");
  Opcja<TPowyz50>(this, "Powyz50", "> 50");
}

// Asks whether the transactions were with related parties only, but just when the row holds some
// other data. An empty row is taken to mean that there was no such transaction.
void TPITTP_TransWylZPodmPowiaz::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  // The sibling fields are reached through the parent. If the parent is not a row, the cast gives
  // null and the rule is skipped.
  auto* w = dynamic_cast<TPITTP_Wiersz*>(Parent());
  if (!w || !CheckAllErrors() || Odpowiedziano(this)) return;
  // Tests the three other fields and not this one, which is known to be empty here. With the
  // country codes "DE, FR" alone the condition holds through OdpowiedzianoKody, and the question
  // is asked for.
  if (w->OdpowiedzianoWartosc() || w->OdpowiedzianoUdzial() || w->OdpowiedzianoKody()) {
    AddErr(errLow, Msg("Nie określono czy transakcje / inne zdarzenia zachodziły wyłącznie z podmiotami "
                       "powiązanymi, pomimo podania innych danych dotyczących tego samego rodzaju transakcji."));
  }
}

// The mirror of the check above, with the related-parties question taking the place of the share
// among the fields looked at. A row with a value range alone therefore gets two messages, one from
// each check; filling in the share leaves only the other one.
void TPITTP_ProcUdzial::DoCheck() {
  TPFProcent::DoCheck();
  auto* w = dynamic_cast<TPITTP_Wiersz*>(Parent());
  // An entered 0 is expected to pass as a value, because the test is for emptiness and not for the
  // amount.
  if (!w || !CheckAllErrors() || !Empty()) return;
  if (w->OdpowiedzianoWartosc() || w->OdpowiedzianoWylacznie() || w->OdpowiedzianoKody()) {
    AddErr(errLow, Msg("Nie podano procentowego udziału w przychodach, pomimo podania innych danych dotyczących tego "
                       "samego rodzaju transakcji."));
  }
}

// These four helpers say whether a field of the row holds data, so that the two checks need not
// know how each kind of field shows that it is empty. The value range exists in both layouts and
// needs no null test.
bool TPITTP_Wiersz::OdpowiedzianoWartosc() { return Odpowiedziano(PITTP_WartTransak); }
// In a two-field row this pointer stays null. Testing it first makes the missing field count as
// unanswered and keeps Odpowiedziano from reading through null.
bool TPITTP_Wiersz::OdpowiedzianoWylacznie() {
  return PITTP_TransWylZPodmPowiaz && Odpowiedziano(PITTP_TransWylZPodmPowiaz);
}
// Guarded like the related-parties question, as the share too is missing from the short rows.
bool TPITTP_Wiersz::OdpowiedzianoUdzial() { return PITTP_ProcUdzial && !PITTP_ProcUdzial->Empty(); }
// Codes count as given when the field is not empty and its text has at least one character. The
// field is created in both layouts, hence no null test.
bool TPITTP_Wiersz::OdpowiedzianoKody() { return !PITTP_KodyPanstw->Empty() && !PITTP_KodyPanstw->GetValue().isEmpty(); }

// Creates the fields in their order within the row: value range, then in a long row the
// related-parties question and the share, and the country codes last. That makes four children or
// two.
void TPITTP_Wiersz::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITTP_WartTransak, TPITTP_WartTransak, this, QStringLiteral("Warto\u015b\u0107 transakcji (w mln z\u0142)"),
                true);
  // The concrete row class decides on the layout. When it answers no, the two pointers are left
  // unset, and code that reads them has to allow for null.
  if (CzteryPola()) {
    KOLTAR_MEMBER(PITTP_TransWylZPodmPowiaz, TPITTP_TransWylZPodmPowiaz, this,
                  QStringLiteral("Czy transakcje / inne zdarzenia zachodziły wyłącznie z podmiotami powiązanymi?"),
                  true);
    KOLTAR_MEMBER(PITTP_ProcUdzial, TPITTP_ProcUdzial, this, QStringLiteral("Procentowy udział w przychodach"),
                  true);
  }
  // Stays after the condition so that the country codes close the row in both layouts.
  KOLTAR_MEMBER(PITTP_KodyPanstw, TPITTP_KodyPanstw, this, QStringLiteral("Kody państw siedziby stron transakcji"),
                true);
}

// --- the annex ----------------------------------------------------------------------------------------

void TPITTP::InitializeChilds() {
  // The children are created in the order in which they stand in the annex. Code that walks them
  // by index sees that order, so a new field belongs at its place in the sequence and not at the
  // end.
  TZalacznikKogoData::InitializeChilds();
  // No caption and no version of its own: the list captions the annex.
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // The annex identifies the taxpayer by NIP alone. Both switches act on a child of
  // DaneIdentyfikacyjne, so they can come only after that member has been created.
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(Rok, TRok, this, QStringLiteral("Rok"), true);
  // The field names given to the macro double as member names for lookups by path, so renaming one
  // touches more than this class.
  KOLTAR_MEMBER(PITTP_UdzialWKapitInnePodmNieMniejNiz25Proc, TPITTP_UdzialWKapitInnePodmNieMniejNiz25Proc, this,
                QStringLiteral("Czy podatnik posiada bezpośredni lub pośredni udział w kapitale innego podmiotu nie "
                               "mniejszy niż 25%?"),
                true);
  KOLTAR_MEMBER(PITTP_UdzialWKapitInnePodmNieMniejNiz50Proc, TPITTP_UdzialWKapitInnePodmNieMniejNiz50Proc, this,
                QStringLiteral("Czy podatnik posiada bezpośredni lub pośredni udział w kapitale innego podmiotu nie "
                               "mniejszy niż 50%?"),
                true);
  KOLTAR_MEMBER(PITTP_UdzialWZarzadzaniuLubKontrolPodmiot, TPITTP_UdzialWZarzadzaniuLubKontrolPodmiot, this,
                QStringLiteral("Czy podatnik bierze udział bezpośrednio lub pośrednio w zarządzaniu lub w kontroli "
                               "podmiotów krajowych lub przedsiębiorstw położonych za granicą?"),
                true);
  KOLTAR_MEMBER(PITTP_WystepPowiazOCharakterRodzin, TPITTP_WystepPowiazOCharakterRodzin, this,
                QStringLiteral("Czy występują powiązania o charakterze rodzinnym pomiędzy podmiotami krajowymi lub "
                               "osobami pełniącymi w tych podmiotach funkcje zarządzające lub kontrolne albo "
                               "nadzorcze?"),
                true);
  KOLTAR_MEMBER(PITTP_PosiadaZagranicznyZaklad, TPITTP_PosiadaZagranicznyZaklad, this,
                QStringLiteral("Czy podatnik posiada zagraniczny zakład?"), true);
  KOLTAR_MEMBER(PITTP_JestZakladZagranicznPodmiot, TPITTP_JestZakladZagranicznPodmiot, this,
                QStringLiteral("Czy podatnik składający sprawozdanie jest zakładem zagranicznego podmiotu?"), true);
  // The common start of two captions; each call below adds the ending that tells domestic parties
  // from foreign ones. It closes with a colon and a space, so the endings start directly with
  // their first word.
  const QString liczba = QStringLiteral("Liczba podmiotów powiązanych, z którymi podatnik dokonywał transakcji / "
                                        "innych zdarzeń, mających siedzibę: ");
  // The check for both counts sits on this field and reads the next one through the annex. It runs
  // when the tree is complete, so it does not matter that the other field is created later.
  KOLTAR_MEMBER(PITTP_MajacSiedzibeNaTerytoriumRP, TPITTP_MajacSiedzibeNaTerytoriumRP, this,
                liczba + QStringLiteral("na terytorium Rzeczypospolitej Polskiej"), true);
  KOLTAR_MEMBER(PITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt, TPITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt, this,
                liczba + QStringLiteral("w innym państwie lub na innym terytorium"), true);
  KOLTAR_MEMBER(PITTP_KodPodstawDzialalnWgPKD1, TPITTP_KodPodstawDzialalnWgPKD1, this,
                QStringLiteral("Kod podstawowej działalności wg klasyfikacji PKD 1"), true);
  KOLTAR_MEMBER(PITTP_KodPodstawDzialalnWgPKD2, TPITTP_KodPodstawDzialalnWgPKD2, this,
                QStringLiteral("Kod podstawowej działalności wg klasyfikacji PKD 2"), true);
  // The five function profiles are optional choices: no rule in the annex asks for them when they
  // are left empty.
  KOLTAR_MEMBER(PITTP_Produkcja, TPITTP_Produkcja, this, QStringLiteral("Produkcja"), true);
  KOLTAR_MEMBER(PITTP_Dystrybucja, TPITTP_Dystrybucja, this, QStringLiteral("Dystrybucja"), true);
  KOLTAR_MEMBER(PITTP_BadaniaIRozwoj, TPITTP_BadaniaIRozwoj, this, QStringLiteral("Badania i rozwój"), true);
  KOLTAR_MEMBER(PITTP_Finanse, TPITTP_Finanse, this, QStringLiteral("Finanse"), true);
  KOLTAR_MEMBER(PITTP_Uslugi, TPITTP_Uslugi, this, QStringLiteral("Usługi"), true);
  KOLTAR_MEMBER(PITTP_ZmienilStruktureLubFormePrawna, TPITTP_ZmienilStruktureLubFormePrawna, this,
                QStringLiteral("Czy podatnik (lub podmiot, w którym podatnik ma udziały) w trakcie roku podatkowego "
                               "zmienił strukturę lub formę prawną, w tym dokonując połączenia z innym podmiotem, "
                               "podziału lub przejęcia innego podmiotu lub zorganizowanej części przedsiębiorstwa "
                               "lub był przedmiotem takiego przejęcia?"),
                true);
  // This is the question that steers the four compensation questions created after it. They read
  // its "tak" through the annex at check time, so the member has to exist whenever they are
  // checked.
  KOLTAR_MEMBER(PITTP_ZmianWFunkcjachRyzykachAktywach, TPITTP_ZmianWFunkcjachRyzykachAktywach, this,
                QStringLiteral("Czy zaistniały u podatnika w trakcie roku podatkowego zmiany w pełnionych "
                               "funkcjach, ponoszonych ryzykach lub posiadanych aktywach?"),
                true);
  KOLTAR_MEMBER(PITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz, TPITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz, this,
                QStringLiteral("Czy podatnik otrzymał rekompensatę pieniężną za przeniesione na rzecz podmiotu "
                               "powiązanego, w trakcie roku podatkowego funkcje, aktywa, ryzyka lub prawa?"),
                true);
  KOLTAR_MEMBER(PITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz, TPITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz, this,
                QStringLiteral("Czy podatnik otrzymał rekompensatę w jakiejkolwiek formie innej niż pieniężna za "
                               "przeniesione na rzecz podmiotu powiązanego, w trakcie roku podatkowego funkcje, "
                               "aktywa, ryzyka lub prawa?"),
                true);
  KOLTAR_MEMBER(PITTP_RekompPieniezZaPrzejeteOdPodmPowiaz, TPITTP_RekompPieniezZaPrzejeteOdPodmPowiaz, this,
                QStringLiteral("Czy podatnik wypłacił rekompensatę pieniężną za przejęte od podmiotu powiązanego w "
                               "trakcie roku podatkowego funkcje, aktywa, ryzyka lub prawa?"),
                true);
  KOLTAR_MEMBER(PITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz, TPITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz, this,
                QStringLiteral("Czy podatnik wypłacił rekompensatę w jakiejkolwiek formie innej niż pieniężna za "
                               "przejęte od podmiotu powiązanego, w trakcie roku podatkowego funkcje, aktywa, "
                               "ryzyka lub prawa?"),
                true);
// Turns one entry of the PITTP_TRANSAKCJE list into one member. T##Name forms the class name from
// the member name, so the two must differ by the leading T alone. Row is not used here but has to
// be accepted, since the list passes three arguments for each entry.
#define PITTP_UTWORZ_TRANSAKCJE(Name, Row, Caption) \
  KOLTAR_MEMBER(Name, T##Name, this, QString::fromUtf8(Caption), true);
  // Expands to one KOLTAR_MEMBER call for each transaction kind, in the order of the list, which
  // puts all the kinds between the compensation questions and those on unpaid services. A kind is
  // added or moved in the list, not here.
  PITTP_TRANSAKCJE(PITTP_UTWORZ_TRANSAKCJE)
#undef PITTP_UTWORZ_TRANSAKCJE
  KOLTAR_MEMBER(PITTP_PodatWykUslug, TPITTP_PodatWykUslug, this,
                QStringLiteral("Czy podatnik wykonał usługę bez wynagrodzenia na rzecz podmiotu powiązanego?"), true);
  // The order of these four matters only for display; the rule that ties them together names them
  // one by one and not by position.
  KOLTAR_MEMBER(PITTP_PodmPowWykUslug, TPITTP_PodmPowWykUslug, this,
                QStringLiteral("Czy podmiot powiązany wykonał na rzecz podatnika usługę bez wynagrodzenia?"), true);
  KOLTAR_MEMBER(PITTP_PodatDokPrzekTow, TPITTP_PodatDokPrzekTow, this,
                QStringLiteral("Czy podatnik dokonał przekazania towaru / wyrobów gotowych / surowców / "
                               "półproduktów na rzecz podmiotu powiązanego bez wynagrodzenia?"),
                true);
  KOLTAR_MEMBER(PITTP_PodmPowDokPrzekTow, TPITTP_PodmPowDokPrzekTow, this,
                QStringLiteral("Czy podmiot powiązany dokonał przekazania towaru / wyrobów gotowych / surowców / "
                               "półproduktów na rzecz podatnika bez wynagrodzenia?"),
                true);
  // This question and the next are also about free transfers but stand outside the group of four:
  // they are asked for from the start, whatever the others say.
  KOLTAR_MEMBER(PITTP_PodatOtrzymNieodpl, TPITTP_PodatOtrzymNieodpl, this,
                QStringLiteral("Czy podatnik otrzymał nieodpłatnie rzeczowe aktywa trwałe lub aktywa "
                               "niematerialne?"),
                true);
  KOLTAR_MEMBER(PITTP_PodatDokNieodplatPrzekaz, TPITTP_PodatDokNieodplatPrzekaz, this,
                QStringLiteral("Czy podatnik dokonał nieodpłatnego przekazania rzeczowych aktywów trwałych lub "
                               "aktywów niematerialnych?"),
                true);
}

// Makes the annex class known to a set; a null set is ignored, so a caller need not test for it.
// This registers the class and creates no annex: that happens later, through the list of a return.
void RejestrujPITTP(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITTP>());
}
