/*
 * Runs the PIT-OP statement form against fake services and a fake sending library. A test fills
 * the form's edits, calls the leave handlers that derive further fields, then saves, prints, sends
 * or asks for the status. Validation comes before printing and sending, and sending also needs the
 * statement saved. The library reports back through OnSaveData, which updates reference number,
 * status and receipt and saves the form again. Data text, messages and recorded library calls are
 * what the tests compare.
 */
#include "opwz/UOP_Form.h"

#include "ekspedonlib/engine/UFormulData.h"
#include "opwz/tests/FakeOPWZServices.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"
#include "sending/USendToEDeklaracje.h"
#include "sending/tests/SendingLibrary.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace UOP_Form_test {

using opwz_test::TFakeServices;
using sending_test::TFakeLibrary;
using sending_test::TNoLibrary;

namespace {

// A register of two organisations.
TBazaKRS Register() {
  // Two lines precede the column headings, and the data rows follow them. The text is converted to
  // code page 1250 because the register is built from those bytes. Name and place together give
  // the shown "Fundacja Przykładowa, Łęków"; the KRS numbers are stored with all ten digits.
  const QString csv = QStringLiteral(
      "\"Wykaz OPP\"\r\n\"\",\"\"\r\n"
      "\"Lp\",\"NR KRS\",\"NUMER_NIP\",\"NAZWA\",\"WOJEWODZTWO\",\"POWIAT\",\"GMINA\",\"MIEJSCOWOSC\"\r\n"
      "\"1\",\"0000012345\",\"\",\"Fundacja Przykładowa\",\"\",\"\",\"\",\"Łęków\"\r\n"
      "\"2\",\"0000270809\",\"\",\"Stowarzyszenie Pomocy\",\"\",\"\",\"\",\"Przykładowo\"\r\n");
  return TBazaKRS(UnicodeToCp1250(csv));
}

// The weighted sum of the first ten digits is 101, so the check digit is 9. The same number ending
// in 8 serves below as the invalid one.
const QString kPESEL = QStringLiteral("44051401359");  // born 14-05-1944

// Common ground for the form tests. services must stay declared before f, because f receives its
// address while being constructed. The saved names and data are used only when a save happens, by
// which time they exist.
class OPFormTest : public ::testing::Test {
 protected:
  OPFormTest() {
    // The handler records each save and answers with saveResult, so a test can make saving fail by
    // setting that to false. It captures the fixture, which outlives the form it holds.
    f.SetOnSave([this](TOP_Form& form, QString& fileName) {
      savedNames << fileName;
      savedData << form.GetData();
      return saveResult;
    });
  }

  // A statement that passes validation.
  void Fill() {
    f.eNumerIdent.SetText(kPESEL);
    // Setting the text alone derives nothing. This call recognises the PESEL and fills the birth
    // date 14-05-1944, without which validation would fail.
    f.IdentLeave();
    f.eNazwisko.SetText(QStringLiteral("Kowalska"));
    f.eImie.SetText(QStringLiteral("Anna"));
    f.eKRS.SetText(QStringLiteral("0000012345"));
    f.KRSLeave();
    // Choice 0 is the office with code 9901, "Urząd Skarbowy w Przykładowie". Choosing sets both
    // the text and the code.
    services.officeChoice = 0;
    f.ChooseOffice();
  }

  TFakeServices services;
  TOP_Form f{&services, Register()};
  QStringList savedNames;
  QStringList savedData;
  bool saveResult = true;
};

// ---- data text -------------------------------------------------------------------------

TEST_F(OPFormTest, ANewStatementHasEveryKeyInOrderAndNoReceipt) {
  // The order of keys is part of the format: one key=value line each, joined by CRLF with no break
  // at the end. The tax year is preset to 2017, and ticks are written as 0 or -1.
  EXPECT_EQ(f.GetData(), QStringLiteral("1=\r\n4=2017\r\nkodUS=\r\n5=\r\n6=\r\n7=\r\n8=\r\n9=\r\n10=\r\n11_1=0\r\n12=\r\n"
                                        "101_1=0\r\n102_1=0\r\nNrRef=\r\nStatus=\r\nStatusTx=\r\nUPO="));
  EXPECT_FALSE(f.IsChanged());
  EXPECT_FALSE(f.eDekLayoutEnabled());
}

TEST_F(OPFormTest, DataTextSurvivesALoadIntoANewForm) {
  Fill();
  // Comma, quotes and an equals sign inside the value show that a line is split at its first "="
  // only and that the value is kept as typed.
  f.eCel.SetText(QStringLiteral("na leki, \"rehabilitację\"=x"));
  f.cZgoda.SetIsChecked(true);
  f.eKontakt.SetText(QStringLiteral("tel. 600 000 000"));
  // The record is one quoted item holding comma-separated fields. It supplies reference number and
  // status, and it is kept as the receipt data compared through UPO below.
  f.OnSaveData(QStringLiteral("PITOP_1"), QStringLiteral("\"idRef=abc,statusNo=300,statusTx=W toku\""));
  const QString data = f.GetData();

  TOP_Form g(&services, Register());
  g.SetData(data);
  EXPECT_EQ(g.GetData(), data);
  // Loading sets many fields but must not count as a change, or closing would ask to save an
  // untouched statement.
  EXPECT_FALSE(g.IsChanged());
  EXPECT_EQ(g.UPO(), f.UPO());
  EXPECT_EQ(g.KodUS(), QStringLiteral("9901"));
  EXPECT_TRUE(g.eDekLayoutEnabled());
  // The data text has no key for the organisation's name, so loading has to look it up again from
  // the KRS.
  EXPECT_EQ(g.lNazwaOPP(), QStringLiteral("Fundacja Przykładowa, Łęków"));
  g.eCel.SetText(QStringLiteral("inny"));
  EXPECT_TRUE(g.IsChanged());
}

// One stored key and the line that GetData must contain after loading it.
struct LoadCase {
  const char* name;
  const char* key;
  const char* stored;
  const char* dataLine;  // what the statement then holds
};

class OPFormLoadTest : public OPFormTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(OPFormLoadTest, StoredValuesAreReadByTheirRules) {
  const LoadCase& c = GetParam();
  // The text holds a single key, so loading has to cope with the absence of the others.
  f.SetData(QString::fromUtf8(c.key) + QLatin1Char('=') + QString::fromUtf8(c.stored));
  // Whole lines are compared, so a value that merely begins with the expected text would not pass.
  EXPECT_TRUE(f.GetData().split(QStringLiteral("\r\n")).contains(QString::fromUtf8(c.dataLine))) << f.GetData().toStdString();
}

// A stored 2016 does not replace the preset 2017, while 2018 does. For ticks any number other than
// zero counts as set and is written back as -1, so 5 comes out as -1; text that is no number
// counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Keys, OPFormLoadTest,
    ::testing::Values(LoadCase{"Year2016KeepsTheTaxYear", "4", "2016", "4=2017"},
                      LoadCase{"UnreadableYearKeepsTheTaxYear", "4", "rok", "4=2017"},
                      LoadCase{"Year2018Replaces", "4", "2018", "4=2018"},
                      LoadCase{"MinusOneTicks", "11_1", "-1", "11_1=-1"},
                      LoadCase{"AnyOtherNumberTicks", "101_1", "5", "101_1=-1"},
                      LoadCase{"ZeroLeavesUnticked", "102_1", "0", "102_1=0"},
                      LoadCase{"UnreadableLeavesUnticked", "11_1", "tak", "11_1=0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- showing -------------------------------------------------------------------------------

struct DeadlineCase {
  // An empty message means that showing the form must say nothing.
  const char* name;
  QDate today;
  const char* message;
};

class OPFormDeadlineTest : public OPFormTest, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(OPFormDeadlineTest, ShowingWarnsOnAndAfterTheDeadline) {
  // The form takes the date from the services, so the result does not depend on the day the tests
  // run.
  services.today = GetParam().today;
  f.Shown();
  const QString expected = QString::fromUtf8(GetParam().message);
  EXPECT_EQ(services.messages, expected.isEmpty() ? QStringList() : QStringList{expected});
}

// The cases sit on both sides of the boundary: silence on 29 April, the last-day warning on the
// 30th itself, and the expired notice from 1 May.
INSTANTIATE_TEST_SUITE_P(
    Days, OPFormDeadlineTest,
    ::testing::Values(
        DeadlineCase{"DayBefore", QDate(2018, 4, 29), ""},
        DeadlineCase{"DeadlineDay", QDate(2018, 4, 30),
                     "Oświadczenie PIT-OP: UWAGA! Dzisiaj jest 30 kwietnia 2018 r. - ostatni dzień na złożenie "
                     "oświadczenia PIT-OP."},
        DeadlineCase{"DayAfter", QDate(2018, 5, 1),
                     "Oświadczenie PIT-OP: UWAGA! Termin składania oświadczenia PIT-OP upłynął w dniu: 30 kwietnia "
                     "2018 r.!"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- identifier ----------------------------------------------------------------------------

struct IdentCase {
  // error is the text on the edit itself, label the separate checksum warning beside the radio
  // buttons. visible and enabled describe the pair of radio buttons.
  const char* name;
  const char* typed;
  bool nip, pesel, visible, enabled;
  const char* error;
  const char* label;
  const char* birthDate;
};

class OPFormIdentTest : public OPFormTest, public ::testing::WithParamInterface<IdentCase> {};

TEST_P(OPFormIdentTest, LeavingTheIdentifierSaysWhichItIs) {
  const IdentCase& c = GetParam();
  // Each case starts from another identifier with NIP ticked, so a tick that survived from the old
  // text would show up.
  f.eNumerIdent.SetText(QStringLiteral("999"));
  f.r_nip = true;  // a changed text first unticks both
  f.eNumerIdent.Enter();
  f.eNumerIdent.SetText(QString::fromUtf8(c.typed));
  // The edit handles its own leaving first, then the form handler judges the normalised text.
  f.eNumerIdent.Leave(&services);
  f.IdentLeave();
  EXPECT_EQ(f.r_nip, c.nip);
  EXPECT_EQ(f.r_pesel, c.pesel);
  EXPECT_EQ(f.NIPPESELVisible(), c.visible);
  EXPECT_EQ(f.NIPPESELEnabled(), c.enabled);
  EXPECT_EQ(f.eNumerIdent.ErrorText(), QString::fromUtf8(c.error));
  EXPECT_EQ(f.lNipPeselError(), QString::fromUtf8(c.label));
  EXPECT_EQ(f.eDataUr.Text(), QString::fromUtf8(c.birthDate));
}

// The number of digits decides the kind, 11 for PESEL and 10 for NIP, and hyphens are ignored. For
// 526-000-12-46 the weighted sum is 127, and 127 mod 11 is 6, the last digit; ending in 7 it
// fails. A wrong checksum still selects the kind and only fills the label, but a bad PESEL gives
// no birth date. With five digits the radios are enabled and the user is asked.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OPFormIdentTest,
    ::testing::Values(
        IdentCase{"Empty", "", false, false, false, false, "", "", ""},
        IdentCase{"ValidPESELFillsTheBirthDate", "44051401359", false, true, true, false, "", "", "14-05-1944"},
        IdentCase{"BadPESEL", "44051401358", false, true, true, false, "",
                  "Wpisany numer PESEL ma nieprawidłową sumę kontrolną.", ""},
        IdentCase{"ValidNIP", "526-000-12-46", true, false, true, false, "", "", ""},
        IdentCase{"BadNIPDoesNotBlock", "5260001247", true, false, true, false, "",
                  "Wpisany numer NIP ma nieprawidłową sumę kontrolną.", ""},
        IdentCase{"NeitherAsksTheUser", "12345", false, false, true, true, "NIP czy PESEL? ->", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OPFormTest, ARadioChosenForAnIdentifierOfNeitherShapeClearsTheQuestion) {
  f.eNumerIdent.SetText(QStringLiteral("12-34"));
  f.IdentLeave();
  // r_pesel is a plain field, so setting it notifies nobody; RadioChanged has to be called after
  // it.
  f.r_pesel = true;
  f.RadioChanged();
  EXPECT_EQ(f.eNumerIdent.ErrorText(), QString());
}

// ---- KRS ----------------------------------------------------------------------------------

struct KRSCase {
  // shown is the text after leaving, which differs from typed only when the number was padded or
  // shortened.
  const char* name;
  const char* typed;
  const char* shown;
  const char* error;
  const char* opp;
};

class OPFormKRSTest : public OPFormTest, public ::testing::WithParamInterface<KRSCase> {};

TEST_P(OPFormKRSTest, LeavingTheKRSPadsOnlyKnownNumbers) {
  const KRSCase& c = GetParam();
  f.eKRS.Enter();
  f.eKRS.SetText(QString::fromUtf8(c.typed));
  f.eKRS.Leave(&services);
  f.KRSLeave();
  EXPECT_EQ(f.eKRS.Text(), QString::fromUtf8(c.shown));
  EXPECT_EQ(f.eKRS.ErrorText(), QString::fromUtf8(c.error));
  EXPECT_EQ(f.lNazwaOPP(), QString::fromUtf8(c.opp));
}

// Text is altered only when the result is in the register. "012345" is padded to 0000012345, which
// is known; 0999 would become 0000000999, which is not, so it stays. The 13 digits of
// 0000000270809 lose three zeros. A short number without a leading zero is not padded. Ten digits
// missing from the register also change the organisation label.
INSTANTIATE_TEST_SUITE_P(
    Numbers, OPFormKRSTest,
    ::testing::Values(
        KRSCase{"KnownShortWithZeroIsPadded", "012345", "0000012345", "", "Fundacja Przykładowa, Łęków"},
        KRSCase{"UnknownShortWithZeroStays", "0999", "0999", "KRS jest za krótki", ""},
        KRSCase{"ShortWithoutZeroStays", "1234", "1234", "KRS jest za krótki", ""},
        KRSCase{"KnownLongLosesZeros", "0000000270809", "0000270809", "", "Stowarzyszenie Pomocy, Przykładowo"},
        KRSCase{"UnknownLongStays", "0000009999999", "0000009999999", "KRS jest za długi", ""},
        KRSCase{"UnknownTenDigits", "0000099999", "0000099999", "??????????", "Nie rozpoznane OPP"},
        KRSCase{"Empty", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OPFormTest, AChosenOrganisationBecomesTheKRS) {
  // The chooser hands back just the number; the form finds the name in its register, as it does
  // when the KRS is typed.
  services.oppChoice = QStringLiteral("0000270809");
  f.ChooseOPP();
  EXPECT_EQ(f.eKRS.Text(), QStringLiteral("0000270809"));
  EXPECT_EQ(f.lNazwaOPP(), QStringLiteral("Stowarzyszenie Pomocy, Przykładowo"));
  EXPECT_FALSE(f.KRSSearchPictureVisible());
}

// ---- tax office ------------------------------------------------------------------------------

TEST_F(OPFormTest, TheOfficeChooserGivesTheNameOrTheAddressText) {
  services.officeChoice = 1;
  // For the same office this flag selects which text is written: the full name when it is set, the
  // address text when it is not.
  services.officeGroupItem = true;
  f.ChooseOffice();
  EXPECT_EQ(f.eUS.Text(), QStringLiteral("Pierwszy Urząd Skarbowy w Łękowie"));
  EXPECT_EQ(f.KodUS(), QStringLiteral("9902"));
  services.officeGroupItem = false;
  f.ChooseOffice();
  EXPECT_EQ(f.eUS.Text(), QStringLiteral("PUS ŁĘKÓW"));

  // Text and code must go together, since a code left behind would still name the old office.
  EXPECT_TRUE(f.OfficeKey(TOPOfficeKey::Delete));
  EXPECT_EQ(f.eUS.Text(), QString());
  EXPECT_EQ(f.KodUS(), QString());
  // With no choice set, the chooser acts as cancelled. The typed letter has already opened it as
  // an upper-case query, and it stays in the edit afterwards.
  services.officeChoice.reset();
  EXPECT_TRUE(f.OfficeKey(TOPOfficeKey::Other, QStringLiteral("p"), true));
  EXPECT_EQ(services.officeQueries.last(), QStringLiteral("P"));
  EXPECT_EQ(f.eUS.Text(), QStringLiteral("P"));
  EXPECT_FALSE(f.OfficeKey(TOPOfficeKey::Other, QStringLiteral("u")));  // the edit is not empty
}

// ---- validation ------------------------------------------------------------------------------

struct ValidationCase {
  // spoil damages one thing in a valid form, and field points to the edit that must then carry the
  // error.
  const char* name;
  std::function<void(TOP_Form&)> spoil;
  TEditModel TOP_Form::*field;
  const char* error;
};

class OPFormValidationTest : public OPFormTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(OPFormValidationTest, AFailingFieldShowsItsErrorAndOneMessage) {
  // Starting from a statement that passes, the error found can only come from the change made by
  // spoil.
  Fill();
  GetParam().spoil(f);
  EXPECT_FALSE(f.ValidateData(true));
  // The error is the temporary kind, which goes away as soon as the user enters a new text.
  EXPECT_EQ((f.*GetParam().field).ErrorTextTemp(), QString::fromUtf8(GetParam().error));
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Wystąpiły błędy.\n\nPopraw dane w wyróżnionych polach.")});
}

// An identifier of blanks counts as missing. The emptied birth date stays empty because
// IdentLeave, which would fill it from the PESEL, is not called again.
INSTANTIATE_TEST_SUITE_P(
    Rows, OPFormValidationTest,
    ::testing::Values(
        ValidationCase{"NoOffice", [](TOP_Form& f) { f.OfficeKey(TOPOfficeKey::Backspace); }, &TOP_Form::eUS,
                       "Nie wpisano urzędu skarbowego"},
        ValidationCase{"UnknownOffice",
                       [](TOP_Form& f) {
                         // Fill left code 9901 in the form; clearing it leaves only the unknown
                         // name to go by.
                         f.SetKodUS(QString());
                         f.eUS.SetText(QStringLiteral("Urząd w Nigdzie"));
                       },
                       &TOP_Form::eUS, "Nie można rozpoznać nazwy urzędu skarbowego"},
        ValidationCase{"NoIdentifier", [](TOP_Form& f) { f.eNumerIdent.SetText(QStringLiteral(" ")); },
                       &TOP_Form::eNumerIdent, "Brak PESEL lub NIP"},
        ValidationCase{"NoFirstName", [](TOP_Form& f) { f.eImie.SetText(QString()); }, &TOP_Form::eImie,
                       "Brak imienia"},
        ValidationCase{"NoSurname", [](TOP_Form& f) { f.eNazwisko.SetText(QString()); }, &TOP_Form::eNazwisko,
                       "Brak nazwiska"},
        ValidationCase{"NoBirthDate", [](TOP_Form& f) { f.eDataUr.SetText(QString()); }, &TOP_Form::eDataUr,
                       "Brak daty"},
        ValidationCase{"NoKRS", [](TOP_Form& f) { f.eKRS.SetText(QString()); }, &TOP_Form::eKRS, "Brak KRS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OPFormTest, ChecksumsAndAnUnknownKRSDoNotFailValidation) {
  Fill();
  // A NIP with a wrong check digit: the sum asks for 6. IdentLeave reports it on the label, which
  // validation does not count as an error.
  f.eNumerIdent.SetText(QStringLiteral("5260001247"));
  f.IdentLeave();
  f.eKRS.SetText(QStringLiteral("0000099999"));
  f.KRSLeave();
  f.SetKodUS(QString());
  f.eUS.SetText(QStringLiteral("us przykładowo"));  // the address text names the office
  EXPECT_TRUE(f.ValidateData(true));
  EXPECT_TRUE(services.messages.isEmpty());
}

// ---- saving, closing, printing ------------------------------------------------------------

TEST_F(OPFormTest, SavingNamesANewFileAfterThePerson) {
  Fill();
  EXPECT_TRUE(f.Save());
  // The proposed name is built from the tax year, first name and surname and passed to the save
  // handler.
  EXPECT_EQ(savedNames, QStringList{QStringLiteral("PIT-OP za 2017 - Anna Kowalska")});
  EXPECT_FALSE(f.IsChanged());
  // A form without a save handler cannot save and reports false.
  TOP_Form noEvent(&services, Register());
  EXPECT_FALSE(noEvent.Save());
}

// answer is the caption of the button the user presses, saves the number of times the save handler
// must run.
struct CloseCase {
  const char* answer;
  bool saveResult;
  bool closes;
  int saves;
};

class OPFormCloseTest : public OPFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OPFormCloseTest, ChangedDataAsksBeforeClosing) {
  services.messageAnswer = QString::fromUtf8(GetParam().answer);
  saveResult = GetParam().saveResult;
  // This single edit marks the form as changed and so causes the question.
  f.eImie.SetText(QStringLiteral("Jan"));
  EXPECT_EQ(f.CloseQuery(), GetParam().closes);
  EXPECT_EQ(savedNames.size(), GetParam().saves);
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("UWAGA!: Dane uległy zmianie. Czy zapisać?")});
}

// Only "Tak" runs the save handler. "Nie" closes without it, while "Anuluj" and an empty answer
// keep the form open.
INSTANTIATE_TEST_SUITE_P(Answers, OPFormCloseTest,
                         ::testing::Values(CloseCase{"Tak", true, true, 1}, CloseCase{"Tak", false, true, 1},
                                           CloseCase{"Nie", true, true, 0}, CloseCase{"Anuluj", true, false, 0},
                                           CloseCase{"", true, false, 0}));

TEST_F(OPFormTest, UnchangedDataClosesWithoutAsking) {
  EXPECT_TRUE(f.CloseQuery());
  EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(OPFormTest, PrintingSendsTheDigitsOfTheIdentifierAndRemindsToSign) {
  Fill();
  // The edit keeps the hyphens; the printed text must hold the digits alone.
  f.eNumerIdent.SetText(QStringLiteral("526-000-12-46"));
  f.IdentLeave();
  f.Print();
  ASSERT_EQ(services.printedPITOP.size(), 1);
  // The birth date was derived from the PESEL in Fill and is kept although the identifier is now a
  // NIP. Unlike the saved data, the printed text has no office code, reference number or status.
  EXPECT_EQ(services.printedPITOP[0],
            QStringLiteral("1=5260001246\r\n4=2017\r\n5=Urząd Skarbowy w Przykładowie\r\n6=Kowalska\r\n7=Anna\r\n"
                           "8=14-05-1944\r\n9=0000012345\r\n10=\r\n11_1=0\r\n12=\r\n101_1=-1\r\n102_1=0"));
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Nie zapomnij podpisać wydrukowanego oświadczenia!")});

  services.messages.clear();
  // A missing first name fails validation, so the count of printed statements stays at one.
  f.eImie.SetText(QString());
  f.Print();
  EXPECT_EQ(services.printedPITOP.size(), 1);
}

// ---- sending -------------------------------------------------------------------------------

class OPFormSendTest : public OPFormTest {
 protected:
  // The form reaches the sending code through a factory that has to be installed first; the fake
  // library then records what it is asked to do.
  OPFormSendTest() { InstallSendToEDeklaracjeFactory(); }
  TFakeLibrary lib;
};

TEST_F(OPFormSendTest, TheSendTextReachesTheLibraryInTheCallOrder) {
  Fill();
  // Quotes, a comma and an equals sign in one value try the quoting of the send text.
  f.eCel.SetText(QStringLiteral("\"Dom\" dla kotów,VV=psów"));
  f.eKontakt.SetText(QStringLiteral("tel. 600, wieczorem"));
  f.cZgoda.SetIsChecked(true);
  f.Send();

  // The filled form has unsaved changes, so the user is told of the save that comes before
  // sending.
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Przed wysłaniem oświadczenie zostanie zapisane.")});
  EXPECT_EQ(savedNames.size(), 1);
  // The receiver is set before the data goes over, so a record arriving during the send finds it.
  // It is withdrawn at the end, so the library keeps no pointer to it after the call.
  EXPECT_EQ(lib.State().Calls, (QStringList{"AddDigX PITOP_1", "SetOnSaveData set", "AddData",
                                            "CreateXMLAndSend PITOP_1 0 1 0", "SetOnSaveData nil"}));
  EXPECT_FALSE(lib.State().DigX.value(QStringLiteral("PITOP_1")).isEmpty());
  ASSERT_EQ(lib.State().Data.size(), 1);
  // Values with a comma are put in quotes and their inner quotes doubled, so "Dom" becomes ""Dom""
  // inside the quoted item. Office code and name share p5, ticks are sent as 01, and p102 is left
  // out because the identifier is a PESEL.
  EXPECT_EQ(lib.State().Data[0].split(QStringLiteral("\r\n")),
            (QStringList{"[Formularze]", "Count=1", "[Form_1]", "Symbol=PITOP_1", "ID=PITOP_1", "DigXName=PITOP_1",
                         "name=Oświadczenie PIT-OP za 2017 - Anna Kowalska", "Type=01", "p1=44051401359", "p4=2017",
                         "p5=9901 Urząd Skarbowy w Przykładowie", "p6=Kowalska", "p7=Anna", "p8=14-05-1944",
                         "p9=0000012345", "p10=\"\"\"Dom\"\" dla kotów,VV=psów\"", "p11=01",
                         "p12=\"tel. 600, wieczorem\"", "p101=01"}));

  // The library reads the typed texts back unchanged.
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(lib.State().Data[0].split(QStringLiteral("\r\n")));
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Items(0)->GetField(QStringLiteral("10"))->AsString(), f.eCel.Text());
  EXPECT_EQ(set.Items(0)->GetField(QStringLiteral("12"))->AsString(), f.eKontakt.Text());
}

TEST_F(OPFormSendTest, ANIPIsSentAsItem102AndAnOfficeWithoutCodeAsItsText) {
  Fill();
  f.eNumerIdent.SetText(QStringLiteral("526-000-12-46"));
  f.IdentLeave();
  f.SetKodUS(QString());
  f.eUS.SetText(QStringLiteral("US PRZYKŁADOWO"));
  // SendText builds the text without contacting the library, so no call is recorded.
  const QStringList lines = f.SendText().split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("p1=5260001246")));
  EXPECT_TRUE(lines.contains(QStringLiteral("p102=01")));
  EXPECT_FALSE(lines.contains(QStringLiteral("p101=01")));
  // With the code cleared, p5 holds the office text alone, without a number in front.
  EXPECT_TRUE(lines.contains(QStringLiteral("p5=US PRZYKŁADOWO")));
  EXPECT_TRUE(lines.contains(QStringLiteral("p11=00")));
}

TEST_F(OPFormSendTest, TheRecordArrivingDuringTheSendIsShownAndSavedAtOnce) {
  Fill();
  // Saving beforehand leaves nothing unsaved, so Send shows no notice, and the second save counted
  // below must come from the arriving record.
  ASSERT_TRUE(f.Save());
  // DuringRun plays the library calling back in the middle of a send. The field names differ in
  // letter case from other records here, and they must still be recognised.
  lib.State().DuringRun = [](FakeEkspedonState& s) {
    s.OnSaveData->OnSaveData(QStringLiteral("PITOP_1"),
                             QStringLiteral("\"idRef=ref-1,czas=01-03-18 10:00:00,StatusNo=301,STATUSTX=Przetwarzanie\""));
  };
  f.Send();
  EXPECT_TRUE(services.messages.isEmpty());
  EXPECT_EQ(f.eNrRef.Text(), QStringLiteral("ref-1"));
  EXPECT_EQ(f.eStatus.Text(), QStringLiteral("301"));
  EXPECT_EQ(f.eStatusTx.Text(), QStringLiteral("Przetwarzanie"));
  EXPECT_EQ(savedNames.size(), 2);
  // The record changes the data, but it is saved at once, so the form counts as unchanged.
  EXPECT_FALSE(f.IsChanged());
  EXPECT_TRUE(f.eDekLayoutEnabled());
}

TEST_F(OPFormSendTest, AFailedSendSaysSo) {
  Fill();
  lib.State().SendResult = false;
  f.Send();
  EXPECT_EQ(services.messages.last(), QStringLiteral("Wysyłanie nie powiodło się!"));
  // The receiver must be withdrawn after a failure as well.
  EXPECT_EQ(lib.State().Calls.last(), QStringLiteral("SetOnSaveData nil"));
}

TEST_F(OPFormTest, NoLibraryMakesTheSendFail) {
  InstallSendToEDeklaracjeFactory();
  TNoLibrary none;
  Fill();
  // The early save avoids the notice about saving, so the failure is the sole message.
  f.Save();
  f.Send();
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Wysyłanie nie powiodło się!")});
}

TEST_F(OPFormTest, NothingIsSentWhenValidationOrSavingFails) {
  InstallSendToEDeklaracjeFactory();
  TFakeLibrary lib;
  // The form is still empty, so validation stops this attempt; the next passes validation and
  // stops at the failing save. Neither may reach the library.
  f.Send();
  Fill();
  saveResult = false;
  f.Send();
  EXPECT_TRUE(lib.State().Calls.isEmpty());
}

// ---- status and receipt ------------------------------------------------------------------

struct StatusCase {
  // confirm is the answer to a possible question, reads tells whether the library must be asked.
  // An empty message means none is checked.
  const char* name;
  const char* nrRef;
  const char* status;
  bool confirm;
  bool reads;
  const char* message;
};

class OPFormStatusTest : public OPFormSendTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(OPFormStatusTest, TheStatusIsReadOnlyWhenThereIsSomethingToLearn) {
  const StatusCase& c = GetParam();
  f.eNrRef.SetText(QString::fromUtf8(c.nrRef));
  f.eStatus.SetText(QString::fromUtf8(c.status));
  services.confirmAnswer = c.confirm;
  // This is the library's answer; it reaches the form only in the cases that really read.
  lib.State().StatusNo = 200;
  lib.State().StatusTx = QStringLiteral("Sukces");
  f.GetStatus();
  EXPECT_EQ(lib.State().Calls.filter(QStringLiteral("ReadStatus")).size(), c.reads ? 1 : 0);
  if (*c.message) {
    EXPECT_EQ(services.messages.value(0), QString::fromUtf8(c.message));
  }
  if (c.reads) {
    // The call carries the reference number from the form, so the right statement is asked about.
    EXPECT_EQ(lib.State().Calls.filter(QStringLiteral("ReadStatus")).first(), QStringLiteral("ReadStatus ref-1 0 0"));
    EXPECT_EQ(f.eStatus.Text(), QStringLiteral("200"));
    EXPECT_EQ(f.eStatusTx.Text(), QStringLiteral("Sukces"));
  }
}

// A blank reference number means nothing was sent. Status 200 is final and is not read again, 413
// is read again only after the user agrees, and 301 is read without asking.
INSTANTIATE_TEST_SUITE_P(
    Cases, OPFormStatusTest,
    ::testing::Values(
        StatusCase{"NotSent", " ", "", true, false,
                   "Brak numeru referencyjnego. Oświadczenie nie zostało jeszcze wysłany!"},
        StatusCase{"Accepted", "ref-1", "200", true, false,
                   "Oświadczenie zostało przyjęte przez urząd. Nie ma potrzeby ponownego pobierania statusu."},
        StatusCase{"RejectedNo", "ref-1", "413", false, false,
                   "Oświadczenie zostało odrzucone przez e-Deklaracje. Czy sprawdzić ponownie?"},
        StatusCase{"RejectedYes", "ref-1", "413", true, true,
                   "Oświadczenie zostało odrzucone przez e-Deklaracje. Czy sprawdzić ponownie?"},
        StatusCase{"Pending", "ref-1", "301", true, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A read that brings no status (failed, or answered with none) leaves a
// waiting statement's status as it was.
TEST_F(OPFormSendTest, AReadWithoutAStatusKeepsTheWaitingStatus) {
  // The first pass lets the read fail; the second lets it succeed with status 0. In both, the
  // library's text, here an error page, must not replace the waiting status.
  for (const bool read : {false, true}) {
    f.eNrRef.SetText(QStringLiteral("ref-1"));
    f.eStatus.SetText(QStringLiteral("301"));
    f.eStatusTx.SetText(QStringLiteral("Czeka"));
    lib.State().ReadStatusResult = read;
    lib.State().StatusNo = 0;
    lib.State().StatusTx = QStringLiteral("<html>503</html>");
    f.GetStatus();
    EXPECT_EQ(f.eStatus.Text(), QStringLiteral("301")) << read;
    EXPECT_EQ(f.eStatusTx.Text(), QStringLiteral("Czeka")) << read;
  }
}

TEST_F(OPFormTest, NoLibraryMeansNoStatusProcedure) {
  InstallSendToEDeklaracjeFactory();
  TNoLibrary none;
  f.eNrRef.SetText(QStringLiteral("ref-1"));
  f.GetStatus();
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Błąd systemowy. Nie znaleziono procedury ReadStatus!")});
}

TEST_F(OPFormSendTest, ALaterAcceptedStatusBringsThePrintableReceiptAndIsSaved) {
  Fill();
  f.Save();
  // The whole record is one quoted item, and the quote after "UPO=" closes it, so the receipt in
  // it is still empty.
  const QString sent = QStringLiteral("\"idRef=ref-1,czas=01-03-18,statusNo=301,statusTx=W toku,test=0,XML=<a/>,"
                                      "CzyKorekta=0,Uzasadnienie=,UPO=\"");
  // Called directly, as the library would after a send. It saves the form itself, hence two saves
  // with the one above.
  f.OnSaveData(QStringLiteral("PITOP_1"), sent);
  ASSERT_EQ(savedNames.size(), 2);
  // The list compared below should hold only the calls made by GetStatus.
  lib.State().Calls.clear();

  const QString upo = QStringLiteral(
      "<ns:Potwierdzenie><NazwaPodmiotuPrzyjmujacego>Ministerstwo</NazwaPodmiotuPrzyjmujacego>"
      "<NumerReferencyjny>ref-1</NumerReferencyjny><KodUrzedu>0202</KodUrzedu><ns:upo>tekst</ns:upo>"
      "</ns:Potwierdzenie>");
  // The library, knowing the statement's record, writes the updated entry.
  lib.State().DuringRun = [upo](FakeEkspedonState& s) {
    // Without a receiver there is nobody to hand the entry to.
    if (!s.OnSaveData) return;
    QStringList entry{"idRef=ref-1", "czas=01-03-18", "statusNo=200", "statusTx=Sukces", "test=0", "XML=<a/>",
                      "CzyKorekta=0", "Uzasadnienie=", "UPO=" + upo};
    // Joined twice: the inner call makes one comma-separated line of the fields, and the outer
    // call quotes that line as a single item, giving the shape of the record stored earlier.
    s.OnSaveData->OnSaveData(QStringLiteral("PITOP_1"), ToDelimitedText({ToDelimitedText(entry, QLatin1Char(','), QLatin1Char('"'), true)},
                                                             QLatin1Char(','), QLatin1Char('"'), true));
  };
  lib.State().StatusNo = 200;
  lib.State().StatusTx = QStringLiteral("Sukces");
  f.GetStatus();

  // The same frame as for a send, with ReadStatus in place of the send call. AddData comes first
  // so that the library knows the statement before it is asked.
  EXPECT_EQ(lib.State().Calls, (QStringList{"AddDigX PITOP_1", "SetOnSaveData set", "AddData", "ReadStatus ref-1 0 0",
                                            "SetOnSaveData nil"}));
  ASSERT_EQ(lib.State().Data.size(), 1);
  const QStringList handed = lib.State().Data[0].split(QStringLiteral("\r\n"));
  // The earlier record travels in a section named after the form. States and IdRefs repeat its
  // status 301 and reference ref-1, and Data holds it unchanged.
  const qsizetype record = handed.indexOf(QStringLiteral("[PITOP_1]"));
  ASSERT_GE(record, 0);
  EXPECT_EQ(handed.mid(record + 1, 4),
            (QStringList{"Type=01", "States=301", "IdRefs=ref-1", "zip=0"}));
  EXPECT_EQ(handed.value(record + 5), QStringLiteral("Data=") + sent);

  EXPECT_EQ(f.eStatus.Text(), QStringLiteral("200"));
  EXPECT_FALSE(f.IsChanged());
  // The saved text itself has to carry the new status, not just the edit on the form.
  EXPECT_TRUE(savedData.last().contains(QStringLiteral("Status=200")));

  f.PrintUPO();
  ASSERT_EQ(services.printedUPO.size(), 1);
  // The receipt's XML is turned into numbered lines: the receiving body becomes item 1, the
  // reference number item 2. This receipt yields no items 21 or 22.
  const QStringList printed = services.printedUPO[0].split(QStringLiteral("\r\n"));
  EXPECT_TRUE(printed.contains(QStringLiteral("2=ref-1")));
  EXPECT_TRUE(printed.contains(QStringLiteral("1=Ministerstwo")));
  EXPECT_TRUE(printed.filter(QRegularExpression(QStringLiteral("^2[12]="))).isEmpty());
}

TEST_F(OPFormTest, NoReceiptBeforeASending) {
  f.PrintUPO();
  EXPECT_TRUE(services.printedUPO.isEmpty());
}

// ---- check boxes --------------------------------------------------------------------------

TEST(CheckBoxModelTest, ClearingOneBoxOfAGroupClearsTheSharedMessageOnAll) {
  TCheckBoxModel a, b, c, other;
  const std::vector<TCheckBoxModel*> group{&a, &b, &c, &other};
  // Siblings holds every box of the group, the box itself included.
  for (TCheckBoxModel* box : group) box->Siblings = group;
  for (TCheckBoxModel* box : {&a, &b, &c}) box->SetErrorTextTemp(QStringLiteral("Zaznacz jedno pole"));
  other.SetErrorTextTemp(QStringLiteral("Inny błąd"));
  EXPECT_TRUE(b.ShowsErrorFrame());
  // Entering b clears its message on each sibling with the same text. The fourth box belongs to
  // the group too, but its different message stays.
  b.Enter();
  for (TCheckBoxModel* box : {&a, &b, &c}) EXPECT_EQ(box->ErrorText(), QString());
  EXPECT_EQ(other.ErrorText(), QStringLiteral("Inny błąd"));
  // Ticking the box takes its error frame away.
  other.SetIsChecked(true);
  EXPECT_FALSE(other.ShowsErrorFrame());
}

}  // namespace

}  // namespace UOP_Form_test
