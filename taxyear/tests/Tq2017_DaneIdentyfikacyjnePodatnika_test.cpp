/*
 * Exercises the per-person buffer of identification data that a set of forms keeps for the
 * taxpayer and the spouse. The tests write to a form or to the buffer, let Drain run the pending
 * recalculation, then read values, synchronisation flags and messages. Data pass between forms and
 * buffer in two ways: by synchronisation of like fields while the buffer is switched on, and by a
 * direct copy while the set is loading. The later tests cover which forms and switches make data
 * required, how the identifier and birth date are checked, and when the set reports equal
 * identifiers for both persons.
 */
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"

#include "platform/DayNumber.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_PersonTestForms.h"

#include <gtest/gtest.h>

#include <QDate>

namespace Tq2017_DaneIdentyfikacyjnePodatnika_test {

using namespace persondata_test;
using taxyear_test::Drain;

namespace {

const QString kPesel = QStringLiteral("44051401458");  // born 14 May 1944
// The last digit is a check digit. With weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the first nine digits
// give 118, and 118 mod 11 is 8, so a number ending in 9 must fail.
const QString kNip = QStringLiteral("1234563218");
// Expected GetContextData of the taxpayer's fields, with the spouse's below. The context keeps
// like fields of two persons apart although their SynchroTypes are equal.
const QString kPod = QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}");
const QString kMal = QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}");

// CheckAllErrors is switched on because the required-data messages do not appear without it. Tests
// that need it off call TZestawFormularzy::Create directly.
std::unique_ptr<TZestawFormularzy> NowyZestaw(TEnumRodzajRozliczenia k = rroPodatnika) {
  auto set = TZestawFormularzy::Create(k);
  set->SetCheckAllErrors(true);
  return set;
}

TEST(DaneIdentyfikacyjnePodatnika, ChildrenInOrderWithKeysAndCaptions) {
  auto set = NowyZestaw();
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(kdPod);
  EXPECT_EQ(osoba->GetChilds(0), osoba->DaneIdentyfikacyjne);
  EXPECT_EQ(osoba->GetChilds(1), osoba->UrzadSkarbowy);
  TDaneIdentyfikacyjnePodatnika* b = osoba->DaneIdentyfikacyjne;
  // A fatal check, because the loop below reads children 0 to 17 by index.
  ASSERT_EQ(b->ChildCount(), 18);
  const char* names[] = {"NrIdent",     "DataUrodzenia", "Nazwisko",    "PierwszeImie",        "Kraj",
                         "Wojewodztwo", "Powiat",        "Gmina",       "Ulica",               "NrDomu",
                         "NrLokalu",    "Miejscowosc",   "KodPocztowy", "Poczta",              "PodatnikBezMalzonek",
                         "MalzonekZmarl", "BrakWspolnMajatkow", "AdresZamieszMalzonkTakiSamJakPodatn"};
  // Parallel to names: entry i of both arrays describes child i. Class names do not follow from
  // member names, as the last pair shows, so a new child needs an entry in both arrays at its
  // creation position.
  const char* classes[] = {"TNumerIdentyfikacyjnyPodatnika", "TDataUrodzeniaPodatnika", "TNazwiskoPodatnika",
                           "TPierwszeImiePodatnika",         "TKrajPodatnika",          "TWojewodztwoPodatnika",
                           "TPowiatPodatnika",               "TGminaPodatnika",         "TUlicaPodatnika",
                           "TNrDomuPodatnika",               "TNrLokaluPodatnika",      "TMiejscowoscPodatnika",
                           "TKodPocztowyPodatnika",          "TPocztaPodatnika",        "TPodatnBezMalzonk",
                           "TMalzonekZmarl",                 "TBrakWspolnMajatkow",
                           "TAdrZamieszMalzonkTakiSamJakPodatn"};
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(b->GetChilds(i)->MemberName(), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(b->GetChilds(i)->ClassName(), QString::fromLatin1(classes[i])) << i;
    // Lookup by name must give the same object as access by position, not merely one of the same
    // class.
    EXPECT_EQ(b->FindMember(QString::fromLatin1(names[i])), b->GetChilds(i)) << i;
    EXPECT_TRUE(b->GetChilds(i)->Enabled()) << i;
  }
  EXPECT_EQ(b->MalzonekZmarl->Caption(),
            QString::fromUtf8("Zmarł(-a) w trakcie 2017 r. lub po upływie 2017 r. przed złożeniem zeznania podatkowego"));
  EXPECT_EQ(b->BrakWspolnMajatkow->Caption(),
            QString::fromUtf8("Między małżonkami NIE było wspólności majątkowej przez cały 2017 r."));
  EXPECT_TRUE(b->NrIdent->Caption().isEmpty());

  // The same keys as the like fields of the forms.
  EXPECT_EQ(b->NrIdent->SynchroTypes(), TypKluczaNumerIdentyfikacyjny());
  EXPECT_EQ(b->DataUrodzenia->SynchroTypes(), TypKluczaDataUrodzenia());
  EXPECT_EQ(b->Nazwisko->SynchroTypes(), TypKluczaNazwisko());
  EXPECT_EQ(b->PierwszeImie->SynchroTypes(), TypKluczaPierwszeImie());
  // The loop takes indexes 0 to 9 without a size check, so both lists need at least ten entries,
  // with the key of an address part at the same index as the part itself.
  const std::vector<TPFTekst*> czesci = b->CzesciAdresu();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(czesci[i]->SynchroTypes(), TypyKluczyAdresu()[i]) << i;
  EXPECT_EQ(b->PodatnikBezMalzonek->SynchroTypes(), QStringLiteral("{B5765077-1B57-4E82-B603-C6FB15ED43D7}"));
  EXPECT_EQ(b->AdresZamieszMalzonkTakiSamJakPodatn->SynchroTypes(),
            QStringLiteral("{5ED71028-EAC7-4B12-9989-9366DB2DA956}"));
  // No key for these two boxes, so there is no like field they could be matched with. They are
  // marked as form variables instead.
  EXPECT_TRUE(b->MalzonekZmarl->SynchroTypes().isEmpty());
  EXPECT_TRUE(b->BrakWspolnMajatkow->SynchroTypes().isEmpty());
  EXPECT_TRUE(b->MalzonekZmarl->ZmiennaFormularza());
  EXPECT_TRUE(b->BrakWspolnMajatkow->ZmiennaFormularza());
  EXPECT_EQ(osoba->UrzadSkarbowy->SynchroTypes(), QStringLiteral("{6163B8DE-9B33-4EB4-A01A-8DB7D4F1961A}"));
  EXPECT_EQ(b->Ulica->GetContextData(), kPod);
  EXPECT_EQ(osoba->UrzadSkarbowy->GetContextData(), kPod);
  EXPECT_EQ(Bufor(set.get(), kdMal)->NrIdent->GetContextData(), kMal);
  // Having a key is not enough for this flag: the identifier has one too, yet it answers false
  // while the buffer is not active.
  EXPECT_TRUE(b->Ulica->Synchronizowane());
  EXPECT_FALSE(b->NrIdent->Synchronizowane());

  // Both buffers' address parts and check boxes are members of the set's
  // address list, in their creation order.
  ASSERT_EQ(set->FListaDanychAdresowych.size(), 22u);
  // Two persons with 11 entries each make 22: ten address parts and the same-address box. Index 10
  // is therefore the taxpayer's box and index 11 opens the spouse's block.
  EXPECT_EQ(set->FListaDanychAdresowych[0], b->Kraj);
  EXPECT_EQ(set->FListaDanychAdresowych[10], b->AdresZamieszMalzonkTakiSamJakPodatn);
  EXPECT_EQ(set->FListaDanychAdresowych[11], Bufor(set.get(), kdMal)->Kraj);
}

TEST(DaneIdentyfikacyjnePodatnika, DestroyingTheSetFreesItsFieldsBeforeTheList) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  Dodaj<TPITSkala>(set.get(), kdPod);
  Dodaj<TZAP3>(set.get(), kdMal);
  Drain(set.get());
  // The two buffers account for 22 entries and the two forms add another 33, so 55 fields have to
  // leave the list during the reset below.
  EXPECT_EQ(set->FListaDanychAdresowych.size(), 22u + 22u + 11u);
  set.reset();  // each field takes itself out of the list while the list exists
}

// --- synchronisation of like fields while the buffer is active ------------------------------

TEST(DaneIdentyfikacyjnePodatnika, BufferFollowsTheFormsWhileActive) {
  auto set = NowyZestaw(rroMalzonkowOsobno);
  TDaneIdentyfikacyjnePodatnika* pb = Bufor(set.get(), kdPod);
  TDaneIdentyfikacyjnePodatnika* mb = Bufor(set.get(), kdMal);
  auto* pit38 = Dodaj<TPIT38>(set.get(), kdPod);
  auto* pit38m = Dodaj<TPIT38>(set.get(), kdMal);
  // Lets the new forms settle before the edits, so that their first pass cannot interfere with the
  // values typed next.
  Drain(set.get());
  pit38->DaneIdentyfikacyjne->Nazwisko->SetValue(QStringLiteral("Nowak"));
  pit38->UrzadSkarbowy->SetValue(QStringLiteral("US Kraków"));
  Drain(set.get());
  // The buffer is inactive in a new set, so the surname and the tax office typed above have
  // reached the form but not the buffer.
  EXPECT_FALSE(set->BuforDanychIdentyfikacyjnychAktywny());
  EXPECT_TRUE(pb->Nazwisko->Empty());  // off: the buffer does not follow

  // The values are checked after this call without a Drain in between: switching on must itself
  // register the fields and fetch existing values. An edit made later needs a Drain to travel.
  set->SetBuforDanychIdentyfikacyjnychAktywny(true);
  for (TDaneIdentyfikacyjnePodatnika* b : {pb, mb}) {
    for (TFormNode* f : b->PolaSynchronizowane()) EXPECT_TRUE(f->Synchronization()) << f->ClassName().toStdString();
    // These two boxes stay out of synchronisation even while the buffer is active, so the switch
    // must not simply cover every child.
    EXPECT_FALSE(b->MalzonekZmarl->Synchronization());
    EXPECT_FALSE(b->AdresZamieszMalzonkTakiSamJakPodatn->Synchronization());
  }
  EXPECT_TRUE(set->Podatnicy->GetPodatnik(kdMal)->UrzadSkarbowy->Synchronization());
  // Registering takes the value of the person's like field.
  EXPECT_EQ(pb->Nazwisko->Value(), QStringLiteral("Nowak"));
  EXPECT_EQ(set->Podatnicy->GetPodatnik(kdPod)->UrzadSkarbowy->Value(), QString::fromUtf8("US Kraków"));
  // The taxpayer's "Nowak" has the same key but another person's context, and the spouse's own
  // form has no surname, so there is nothing to take over.
  EXPECT_TRUE(mb->Nazwisko->Empty());

  // An edit of either side reaches the other, within the person.
  pb->PierwszeImie->SetValue(QStringLiteral("Anna"));
  Drain(set.get());
  EXPECT_EQ(pit38->DaneIdentyfikacyjne->PierwszeImie->Value(), QStringLiteral("Anna"));
  EXPECT_TRUE(pit38m->DaneIdentyfikacyjne->PierwszeImie->Empty());
  pit38->DaneIdentyfikacyjne->Nazwisko->SetValue(QStringLiteral("Kowalska"));
  Drain(set.get());
  EXPECT_EQ(pb->Nazwisko->Value(), QStringLiteral("Kowalska"));

  // Off again: the values stay, the buffer no longer follows.
  set->SetBuforDanychIdentyfikacyjnychAktywny(false);
  // Leaving synchronisation does not clear the field. It keeps "Kowalska", the last value
  // received, while the form moves on to another surname.
  EXPECT_FALSE(pb->Nazwisko->Synchronization());
  pit38->DaneIdentyfikacyjne->Nazwisko->SetValue(QStringLiteral("Wi\u015bniewska"));
  Drain(set.get());
  EXPECT_EQ(pb->Nazwisko->Value(), QStringLiteral("Kowalska"));
}

TEST(DaneIdentyfikacyjnePodatnika, LoadedFormValuesGoIntoTheBuffer) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  Drain(set.get());
  // Between these two calls a write to a form field is copied to the buffer of that field's
  // person. The buffer has not been activated here, so synchronisation cannot be what carries the
  // values.
  set->GlobalSettings()->SetLoadingData(true);
  skala->Dane(kdMal)->Nazwisko->SetValue(QStringLiteral("Nowak"));
  skala->Adres(kdMal)->Ulica->SetValue(QStringLiteral("Prosta"));
  skala->Adres(kdMal)->AdresZamieszMalzonkTakiSamJakPodatn->SetValue(true);
  skala->UrzadSkarbowy->SetValue(QStringLiteral("US A"));
  set->GlobalSettings()->SetLoadingData(false);
  // Read without a Drain, so the copy has to happen within SetValue itself and not in a later
  // recalculation.
  EXPECT_EQ(Bufor(set.get(), kdMal)->Nazwisko->Value(), QStringLiteral("Nowak"));
  EXPECT_EQ(Bufor(set.get(), kdMal)->Ulica->Value(), QStringLiteral("Prosta"));
  EXPECT_TRUE(Bufor(set.get(), kdMal)->AdresZamieszMalzonkTakiSamJakPodatn->Value());
  // The box was ticked in the spouse's address only. A copy that ignored the person would tick the
  // taxpayer's box as well.
  EXPECT_FALSE(Bufor(set.get(), kdPod)->AdresZamieszMalzonkTakiSamJakPodatn->Value());
  EXPECT_EQ(set->Podatnicy->GetPodatnik(kdPod)->UrzadSkarbowy->Value(), QStringLiteral("US A"));
}

// --- required-data messages -------------------------------------------------------------------

struct WymaganeCase {
  const char* name;
  TEnumRodzajRozliczenia rodzaj;
  std::vector<std::pair<QString, TKogoDane>> forms;
  // The person whose buffer is examined, who need not own any of the forms. That is how the spouse
  // cases are expressed.
  TKogoDane kogo;
  bool komunikaty;  // KomunikatyDanychIdentyfikacyjnychAktywne
  // Expected groups: tozsamosc covers identifier, birth date, surname and first name; adres covers
  // the seven required address parts; urzad covers the tax office.
  bool tozsamosc, adres, urzad;
};

// Returns void because the fatal GoogleTest macros need it. A failure in here leaves only this
// function and the calling test goes on. A form class used in the table below must also be listed
// in classes, or the case ends in FAIL.
void DodajWgNazwy(TZestawFormularzy* set, const QString& name, TKogoDane k) {
  static const std::vector<TFormularzClass> classes = {
      FormularzClass<TPITSkala>(), FormularzClass<TPIT38>(), FormularzClass<TPIT36L>(), FormularzClass<TPIT16A>(),
      FormularzClass<TPIT19A>(),   FormularzClass<TPITOP>(), FormularzClass<TZAP3>(),   FormularzClass<TPIT28>()};
  for (const TFormularzClass& c : classes) {
    if (c.Name == name) {
      ASSERT_NE(set->AddForm(c, k), nullptr) << name.toStdString() << " " << set->LastErrorMessage().toStdString();
      return;
    }
  }
  FAIL() << name.toStdString();
}

class WymaganeTest : public ::testing::TestWithParam<WymaganeCase> {};

TEST_P(WymaganeTest, MessagesOfTheBuffer) {
  const WymaganeCase& c = GetParam();
  auto set = NowyZestaw(c.rodzaj);
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(c.komunikaty);
  for (const auto& [name, k] : c.forms) DodajWgNazwy(set.get(), name, k);
  Drain(set.get());
  TDaneIdentyfikacyjnePodatnika* b = Bufor(set.get(), c.kogo);
  // Province, district, commune and post office are demanded only for an address in Poland. With
  // an empty country those four messages would be missing even where adres is true.
  b->Kraj->SetValue(QStringLiteral("Polska"));
  Drain(set.get());
  const QStringList none;
  // Compares the whole list, so an additional message on a field fails the case just as a missing
  // one does.
  auto expect = [&](TFormNode* f, bool on, const char* text) {
    EXPECT_EQ(Komunikaty(f), on ? QStringList{QString::fromUtf8(text)} : none) << f->ClassName().toStdString();
  };
  expect(b->NrIdent, c.tozsamosc, "Nie podano identyfikatora podatkowego NIP / numer PESEL.");
  expect(b->DataUrodzenia, c.tozsamosc, "Nie podano daty urodzenia.");
  expect(b->Nazwisko, c.tozsamosc, "Nie podano nazwiska.");
  expect(b->PierwszeImie, c.tozsamosc, "Nie podano pierwszego imienia.");
  expect(b->Wojewodztwo, c.adres, "Nie podano województwa.");
  expect(b->Powiat, c.adres, "Nie podano powiatu.");
  expect(b->Gmina, c.adres, "Nie podano gminy.");
  expect(b->NrDomu, c.adres, "Nie podano numeru domu.");
  expect(b->Miejscowosc, c.adres, "Nie podano miejscowości.");
  expect(b->KodPocztowy, c.adres, "Nie podano kodu pocztowego.");
  expect(b->Poczta, c.adres, "Nie podano poczty.");
  // Street and flat number are optional in every case of the table, since an address can lack
  // either.
  expect(b->Ulica, false, "");
  expect(b->NrLokalu, false, "");
  expect(set->Podatnicy->GetPodatnik(c.kogo)->UrzadSkarbowy, c.urzad,
         "Nie podano urzędu, do którego jest adresowane zeznanie.");
  // The guard is needed because a field without messages may have no error list to take a weight
  // from.
  if (c.tozsamosc) {
    EXPECT_EQ(b->NrIdent->ExistingErrors()->GetError(0)->Weight(), errLow);
  }
}

QString N(const char* s) { return QString::fromLatin1(s); }

// The cases separate the three groups: PIT-16A asks for identity alone, PIT-36L adds the tax
// office and ZAP-3 the address. Adding PIT-38 after PIT-36L brings the address back, so the
// demands of several forms are combined. A spouse without forms is asked for data in a joint
// settlement, but not in a separate one.
INSTANTIATE_TEST_SUITE_P(
    Buffer, WymaganeTest,
    ::testing::Values(
        WymaganeCase{"NoForms", rroPodatnika, {}, kdPod, true, false, false, false},
        WymaganeCase{"PIT38", rroPodatnika, {{N("TPIT38"), kdPod}}, kdPod, true, true, true, true},
        WymaganeCase{"MessagesOff", rroPodatnika, {{N("TPIT38"), kdPod}}, kdPod, false, false, false, false},
        WymaganeCase{"OnlyPIT16A", rroPodatnika, {{N("TPIT16A"), kdPod}}, kdPod, true, true, false, false},
        WymaganeCase{"OnlyPIT19A", rroPodatnika, {{N("TPIT19A"), kdPod}}, kdPod, true, true, false, false},
        WymaganeCase{"OnlyPIT36L", rroPodatnika, {{N("TPIT36L"), kdPod}}, kdPod, true, true, false, true},
        WymaganeCase{"OnlyPITOP", rroPodatnika, {{N("TPITOP"), kdPod}}, kdPod, true, true, false, true},
        WymaganeCase{"OnlyZAP3", rroPodatnika, {{N("TZAP3"), kdPod}}, kdPod, true, true, true, false},
        WymaganeCase{"PIT36LBeforePIT38", rroPodatnika, {{N("TPIT36L"), kdPod}, {N("TPIT38"), kdPod}}, kdPod, true,
                     true, true, true},
        WymaganeCase{"OtherPersonsForm", rroMalzonkowOsobno, {{N("TPIT38"), kdMal}}, kdPod, true, false, false,
                     false},
        WymaganeCase{"JointSpouseWithoutForms", rroMalzonkowRazem, {{N("TPITSkala"), kdPod}}, kdMal, true, true, true,
                     true},
        WymaganeCase{"SeparateSpouseWithoutForms", rroMalzonkowOsobno, {{N("TPITSkala"), kdPod}}, kdMal, true, false,
                     false, false}),
    [](const auto& info) { return info.param.name; });

TEST(DaneIdentyfikacyjnePodatnika, NoRequiredMessagesWithoutCheckAllErrors) {
  // Created without NowyZestaw to keep CheckAllErrors off. The PIT-38 would otherwise bring all
  // three groups of messages, as the table above shows.
  auto set = TZestawFormularzy::Create(rroPodatnika);
  Dodaj<TPIT38>(set.get(), kdPod);
  Drain(set.get());
  TDaneIdentyfikacyjnePodatnika* b = Bufor(set.get(), kdPod);
  for (int i = 0; i < b->ChildCount(); ++i) EXPECT_TRUE(Komunikaty(b->GetChilds(i)).isEmpty()) << i;
  EXPECT_TRUE(Komunikaty(set->Podatnicy->GetPodatnik(kdPod)->UrzadSkarbowy).isEmpty());
}

struct KrajCase {
  const char* kraj;
  bool polska;
};
class KrajTest : public ::testing::TestWithParam<KrajCase> {};

TEST_P(KrajTest, AdministrativePartsOnlyInPoland) {
  auto set = NowyZestaw();
  Dodaj<TPIT38>(set.get(), kdPod);
  Drain(set.get());
  TDaneIdentyfikacyjnePodatnika* b = Bufor(set.get(), kdPod);
  // An empty string skips the write, so the country stays untouched and its own missing-data
  // message is expected at the end.
  if (*GetParam().kraj) b->Kraj->SetValue(QString::fromUtf8(GetParam().kraj));
  // Two digits and two digits do not form a Polish code, but the format is judged only when the
  // country is Poland. The same text must pass for "Niemcy" and for no country.
  b->KodPocztowy->SetValue(QStringLiteral("00-01"));
  Drain(set.get());
  for (TFormNode* f : {static_cast<TFormNode*>(b->Wojewodztwo), static_cast<TFormNode*>(b->Powiat),
                       static_cast<TFormNode*>(b->Gmina), static_cast<TFormNode*>(b->Poczta)}) {
    // "pOLSKA" expects one message like "Polska" does, so the country has to be compared without
    // regard to case.
    EXPECT_EQ(Komunikaty(f).size(), GetParam().polska ? 1 : 0) << f->ClassName().toStdString();
  }
  // The format of a Polish postal code, errMid.
  if (GetParam().polska) {
    ASSERT_EQ(Komunikaty(b->KodPocztowy), QStringList{QStringLiteral("Wpisano niepoprawny kod pocztowy.")});
    EXPECT_EQ(b->KodPocztowy->ExistingErrors()->GetError(0)->Weight(), errMid);
  } else {
    EXPECT_TRUE(Komunikaty(b->KodPocztowy).isEmpty());
  }
  EXPECT_EQ(Komunikaty(b->Kraj).size(), *GetParam().kraj ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Buffer, KrajTest,
                         ::testing::Values(KrajCase{"Polska", true}, KrajCase{"pOLSKA", true},
                                           KrajCase{"Niemcy", false}, KrajCase{"", false}));

TEST(DaneIdentyfikacyjnePodatnika, SpouseDataOnTheFirstAnnexRequireTheSpousesIdentity) {
  auto set = NowyZestaw(rroPodatnika);
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);  // the annex rule does not need them
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  // The order of the two Add calls matters: pito becomes the first PIT/O of the return, and it is
  // the one the rule looks at.
  TPITO* pito = skala->PITyO->Add();
  TPITO* drugi = skala->PITyO->Add();
  Drain(set.get());
  TDaneIdentyfikacyjnePodatnika* mb = Bufor(set.get(), kdMal);
  EXPECT_TRUE(Komunikaty(mb->Nazwisko).isEmpty());

  // Data on the second PIT/O do not count, on the first they do.
  drugi->DaneIdentyfikacyjne->Sekcja(kdMal)->Nazwisko->SetValue(QStringLiteral("Nowak"));
  Drain(set.get());
  EXPECT_TRUE(Komunikaty(mb->Nazwisko).isEmpty());
  // One filled field is enough. A number typed for the spouse on the first PIT/O makes the surname
  // and birth date required in the spouse's buffer.
  pito->DaneIdentyfikacyjne->Sekcja(kdMal)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetValue(kNip);
  Drain(set.get());
  EXPECT_EQ(Komunikaty(mb->Nazwisko), QStringList{QStringLiteral("Nie podano nazwiska.")});
  EXPECT_EQ(Komunikaty(mb->DataUrodzenia), QStringList{QStringLiteral("Nie podano daty urodzenia.")});
  EXPECT_TRUE(Komunikaty(mb->Gmina).isEmpty());  // no form of the spouse: no address messages
  EXPECT_TRUE(Komunikaty(Bufor(set.get(), kdPod)->Nazwisko).isEmpty());  // messages off for the taxpayer

  // The statement that no spouse data are given on this PIT/O cancels the demand, although the
  // number typed above is still there.
  pito->PITO_NieWypelniamDanychMalzonkaNaPITO->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(Komunikaty(mb->Nazwisko).isEmpty());

  // Or else the first PIT/D, unless it has a separation ruling.
  TPITD* pitd = skala->PITyD->Add();
  Drain(set.get());
  // The buffer is inactive, so "Jan" stays on the annex and the buffer's first name is still
  // empty. That is why the message is about the very field just filled on the PIT/D.
  pitd->PITD_DaneIdentyfikacyjne->Sekcja(kdMal)->PierwszeImie->SetValue(QStringLiteral("Jan"));
  Drain(set.get());
  EXPECT_EQ(Komunikaty(mb->PierwszeImie), QStringList{QStringLiteral("Nie podano pierwszego imienia.")});
  pitd->PITD_OrzeczenieSeparacji->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(Komunikaty(mb->PierwszeImie).isEmpty());
}

// --- identifier and birth date -----------------------------------------------------------------

struct IdentCase {
  const char* text;
  bool recognised;
};
class IdentTest : public ::testing::TestWithParam<IdentCase> {};

// Recognition is tested apart from required data: without forms and with CheckAllErrors off, an
// unrecognised text must still be reported.
TEST_P(IdentTest, RecognitionWhateverTheSwitches) {
  auto set = TZestawFormularzy::Create(rroPodatnika);  // CheckAllErrors off, no forms
  TDaneIdentyfikacyjnePodatnika* b = Bufor(set.get(), kdPod);
  b->NrIdent->SetValue(QString::fromLatin1(GetParam().text));
  Drain(set.get());
  if (GetParam().recognised) {
    EXPECT_TRUE(Komunikaty(b->NrIdent).isEmpty());
  } else {
    ASSERT_EQ(Komunikaty(b->NrIdent),
              QStringList{QString::fromUtf8("Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer "
                                            "PESEL.")});
    EXPECT_EQ(b->NrIdent->ExistingErrors()->GetError(0)->Weight(), errMid);
  }
}

// Both rejected numbers differ from an accepted one in the check digit alone. For the PESEL the
// weights 1, 3, 7, 9 repeated over ten digits give 102, and the step up to 110 is 8, so an ending
// of 9 fails.
INSTANTIATE_TEST_SUITE_P(Buffer, IdentTest,
                         ::testing::Values(IdentCase{"44051401458", true}, IdentCase{"1234563218", true},
                                           IdentCase{"44051401459", false}, IdentCase{"1234563219", false},
                                           IdentCase{"abc", false}));

TEST(DaneIdentyfikacyjnePodatnika, BirthDateFromThePESEL) {
  auto set = NowyZestaw();
  Dodaj<TPIT38>(set.get(), kdPod);
  Drain(set.get());
  TDaneIdentyfikacyjnePodatnika* b = Bufor(set.get(), kdPod);

  b->NrIdent->SetValue(kPesel);
  Drain(set.get());
  // The first six digits, 440514, hold year, month and day, and the month 05 without an offset
  // places the birth in the 1900s.
  EXPECT_EQ(b->DataUrodzenia->Value(), DateToDayNumber(QDate(1944, 5, 14)));
  // Filling the date from the number must not turn it into a calculated field, since the user can
  // still overwrite it.
  EXPECT_FALSE(b->DataUrodzenia->IsResultField());
  EXPECT_TRUE(Komunikaty(b->DataUrodzenia).isEmpty());

  // While the user is editing the emptied date it is not filled again; after
  // the next edit elsewhere it is.
  b->DataUrodzenia->SetEmpty(true);
  Drain(set.get());
  EXPECT_TRUE(b->DataUrodzenia->Empty());
  // Any other field would do: the edit moves the user away from the date, and the next pass may
  // fill it from the number again.
  b->Nazwisko->SetValue(QStringLiteral("Nowak"));
  Drain(set.get());
  EXPECT_EQ(b->DataUrodzenia->Value(), DateToDayNumber(QDate(1944, 5, 14)));

  // One day off the date in the number. A date that is not empty is never replaced, so the
  // disagreement shows up as a low-weight message.
  b->DataUrodzenia->SetValue(DateToDayNumber(QDate(1944, 5, 15)));
  Drain(set.get());
  EXPECT_EQ(b->DataUrodzenia->Value(), DateToDayNumber(QDate(1944, 5, 15)));  // the typed date stays
  // The message names the box of the identifier, so the expected text is built from NumerPola and
  // not from a fixed number.
  const QString msg = QString::fromUtf8("Data urodzenia i numer PESEL podany w poz. %1 są niezgodne.")
                          .arg(b->NrIdent->NumerPola());
  ASSERT_EQ(Komunikaty(b->DataUrodzenia), QStringList{msg});
  EXPECT_EQ(b->DataUrodzenia->ExistingErrors()->GetError(0)->Weight(), errLow);

  // A NIP says nothing about the date.
  b->NrIdent->SetValue(kNip);
  Drain(set.get());
  EXPECT_TRUE(Komunikaty(b->DataUrodzenia).isEmpty());
}

// --- the set: identical identifiers ---------------------------------------------------------------

struct TakieSameCase {
  const char* name;
  TEnumRodzajRozliczenia rodzaj;
  bool malzonekMaFormularz;
  bool zeznawik;
  bool podsumowanie;
  bool komunikat;
};
class TakieSameTest : public ::testing::TestWithParam<TakieSameCase> {};

TEST_P(TakieSameTest, IdenticalIdentifiers) {
  const TakieSameCase& c = GetParam();
  auto set = NowyZestaw(c.rodzaj);
  if (c.malzonekMaFormularz) Dodaj<TPIT38>(set.get(), kdMal);
  set->SetZeznawikAktywny(c.zeznawik);
  set->SetKomunikatyNaZakladcePodsumowaniaAktywne(c.podsumowanie);
  Bufor(set.get(), kdPod)->NrIdent->SetValue(kPesel);
  Drain(set.get());
  Bufor(set.get(), kdMal)->NrIdent->SetValue(kPesel);
  Drain(set.get());
  const QString text = QString::fromUtf8("Identyfikator podatkowy NIP / numer PESEL podatnika i małżonka są takie same.");
  // Looks for the one text, because the set's own error list may hold other messages that do not
  // concern this test.
  EXPECT_EQ(Komunikaty(set.get()).contains(text), c.komunikat);
  if (c.komunikat) {
    // Changing one of the two numbers must withdraw the message on the next pass, so it cannot be
    // left over from the earlier comparison.
    Bufor(set.get(), kdMal)->NrIdent->SetValue(kNip);
    Drain(set.get());
    EXPECT_FALSE(Komunikaty(set.get()).contains(text));
  }
}

// The summary tab counts for separate spouses but not for an individual settlement, while the
// questionnaire counts even for the latter. Where no circumstance holds, equal numbers are
// accepted silently.
INSTANTIATE_TEST_SUITE_P(
    Set, TakieSameTest,
    ::testing::Values(TakieSameCase{"Nothing", rroPodatnika, false, false, false, false},
                      TakieSameCase{"SeparateSummaryTab", rroMalzonkowOsobno, false, false, true, true},
                      TakieSameCase{"IndividualSummaryTab", rroPodatnika, false, false, true, false},
                      TakieSameCase{"SpouseForm", rroMalzonkowOsobno, true, false, false, true},
                      TakieSameCase{"Questionnaire", rroPodatnika, false, true, false, true}),
    [](const auto& info) { return info.param.name; });

TEST(DaneIdentyfikacyjnePodatnika, IdenticalIdentifiersWithAReturnOfSpouses) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  Dodaj<TPITSkala>(set.get(), kdPod);
  Bufor(set.get(), kdPod)->NrIdent->SetValue(kNip);
  Drain(set.get());
  Bufor(set.get(), kdMal)->NrIdent->SetValue(kNip);
  Drain(set.get());
  // The null test reads a missing error list as a count of 0. The check is fatal because
  // GetError(0) follows.
  ASSERT_EQ(set->ExistingErrors() ? set->ExistingErrors()->Count() : 0, 1);
  EXPECT_EQ(set->ExistingErrors()->GetError(0)->Weight(), errMid);

  // An individual settlement whose return has a PIT/D.
  auto ind = NowyZestaw(rroPodatnika);
  auto* skala = Dodaj<TPITSkala>(ind.get(), kdPod);
  Bufor(ind.get(), kdPod)->NrIdent->SetValue(kNip);
  Drain(ind.get());
  Bufor(ind.get(), kdMal)->NrIdent->SetValue(kNip);
  Drain(ind.get());
  EXPECT_TRUE(Komunikaty(ind.get()).isEmpty());
  // The annex alone brings the spouse into the settlement. Neither identifier is written again, so
  // adding the PIT/D must cause the set to be checked once more.
  skala->PITyD->Add();
  Drain(ind.get());
  EXPECT_EQ(Komunikaty(ind.get()).size(), 1);
}

}  // namespace

}  // namespace Tq2017_DaneIdentyfikacyjnePodatnika_test
