// The PIT-WZ request window's model: validation, "Dalej", saving and
// loading, the children, the e-mail check and the sending through a fake
// library.

#include "opwz/UWZ_Form.h"

#include "ekspedonlib/engine/UFormulData.h"
#include "opwz/tests/FakeOPWZServices.h"
#include "platform/TextFormat.h"
#include "sending/USendToEDeklaracje.h"
#include "sending/tests/SendingLibrary.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include <functional>

namespace UWZ_Form_test {

namespace {

// The first six digits of a PESEL are the birth date as YYMMDD, with 20 added to the month for
// births from 2000 to 2099, so 271 in 152712 is not a slip: 27 stands for July. The weighted digit
// sums are 60 and 140, both multiples of ten, so the final 0 is the right check digit. A
// replacement number needs a matching date, because tests compare the date derived from it.
const QString kPeselPodatnika = QStringLiteral("80010112340");  // born 1 January 1980
const QString kPeselDziecka = QStringLiteral("15271212340");    // born 12 July 2015

// The library's main interface, recording the calls and the texts.
class TFakeLibrary : public IEkspedonLibMainExIntf {
 public:
  QStringList Calls;
  QString Data;
  // The tests change these two to steer a send: SendResult is what the sending call returns, and a
  // non-empty Record is passed to the registered OnSave during that call. They are independent, so
  // a send can fail with or without a record.
  bool SendResult = true;
  QString Record;
  std::shared_ptr<IEkspedonLibOnSaveData> OnSave;

  void Clear() override { Calls << "Clear"; }
  bool AddData(const QString& d) override {
    Calls << "AddData";
    // Keeps the last text only, while Calls keeps the whole sequence. Tests compare Calls as an
    // exact list, so an extra or reordered call by the form fails them.
    Data = d;
    return true;
  }
  bool AddDigX(const QString& name, const QString&) override {
    Calls << "AddDigX " + name;
    return true;
  }
  bool CreateXML(const QString&, QString&, QString&, bool) override { return false; }
  bool CreateXMLAndSend(const QString& ID, QString&, QString&, bool ShowRaport, bool UseAuth, const QString& AuthData,
                        bool TestMode, const std::shared_ptr<IProgressbarEvent>& Progress) override {
    // The flags are logged as 0 or 1 after the ID, in the order report, authentication, empty
    // authentication data, test mode, no progress object. "PITWZ_1A 0 1 1 0 1" thus means no
    // report, authentication used but with empty data, not test mode, and a null progress pointer.
    Calls << QStringLiteral("CreateXMLAndSend %1 %2 %3 %4 %5 %6")
                 .arg(ID)
                 .arg(ShowRaport)
                 .arg(UseAuth)
                 .arg(AuthData.isEmpty())
                 .arg(TestMode)
                 .arg(Progress == nullptr);
    // The record is delivered before the send returns, so a form under test has to have registered
    // its receiver beforehand. With no receiver or an empty Record, nothing is delivered and just
    // the result comes back.
    if (OnSave && !Record.isEmpty()) OnSave->OnSaveData(ID, Record);
    return SendResult;
  }
  bool ShowWizard(TEkspedonWindowHandle, bool, const QString&, bool) override { return false; }
  bool ShowWizardEx(TEkspedonWindowHandle, bool&, bool, const QString&, bool) override { return false; }
  bool GetData(const QString&, QString&, bool) override { return false; }
  int IsAutenticationData(const QString&, QString&) override { return 0; }
  bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>&) override { return true; }
  bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>&) override { return true; }
  bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& s) override {
    // A null receiver is logged under its own name, which lets a test demand that the form
    // unregisters itself after sending instead of leaving the library with a pointer to it.
    Calls << (s ? "SetOnSaveData" : "SetOnSaveData nil");
    OnSave = s;
    return true;
  }
};

class TFakeBridge : public DataTransfer::TMainInterfacedObject, public virtual ISendToEDeklaracje {
 public:
  std::shared_ptr<TFakeLibrary> Library;
  // Null by default, so a form that asks this bridge for the status procedure finds none.
  // TheStatusIsReadOnlyWithAReferenceAndAProcedure relies on that to reach the system error
  // message.
  void* ReadStatus = nullptr;
  bool AddForm(const TIntf<IDataTransferForm>&, const QString&, const QString&, const QString&,
               const QString&) override {
    return false;
  }
  bool AddChildForm(const TIntf<IDataTransferForm>&, const TIntf<IDataTransferForm>&, const QString&,
                    const QString&, const QString&) override {
    return false;
  }
  bool SendToEDeklaracje(TEkspedonWindowHandle) override { return false; }
  QString eDekStatus(const TIntf<IDataTransferForm>&) override { return {}; }
  QString eDekNrRef(const TIntf<IDataTransferForm>&) override { return {}; }
  QString eDekUPOData(const TIntf<IDataTransferForm>&) override { return {}; }
  bool GetLastError(int&, QString&) override { return false; }
  void Clear() override {}
  void SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>&) override {}
  void SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>&) override {}
  void SetOnSaveData(const TIntf<ISendToEdeklaracje_OnSaveData>&) override {}
  // The form drives the library through this object directly, while the bridge's own sending
  // methods return false or empty results. A test that expects a real status read has to go
  // through WZFormLibraryTest instead.
  std::shared_ptr<IEkspedonLibMainExIntf> Intf() override { return Library; }
  QString GetDIGX(void*, const QString& symbol) override { return "definicja " + symbol; }
  void* GetReadStatusProc() override { return ReadStatus; }
};

// A complete joint request with one child: ValidateData finds nothing.
class WZFormTest : public ::testing::Test {
 protected:
  // The hooks are filled before the form is constructed with them. A test that needs another hook
  // therefore sets it in Hooks and builds its own TWZ_Form, instead of using Form.
  WZFormTest() {
    Hooks.OnSave = [this](QString& name, bool saveAs) {
      // The name is recorded before the result is returned, so Saved counts attempts: a save
      // refused through SaveResult still adds an entry. The suffix tells a "save as" from a plain
      // save.
      Saved << name + (saveAs ? " (jako)" : "");
      return SaveResult;
    };
    Hooks.SendInterface = [this] {
      TIntf<ISendToEDeklaracje> b(Bridge);
      return b;
    };
    Hooks.ShellOpen = [this](const QString& url, QString& error) {
      Opened << url;
      // The error text is set on success too, so a test sees it in a message only when the form
      // acts on the false result.
      error = QStringLiteral("brak programu");
      return OpenResult;
    };
    Bridge = new TFakeBridge;
    Bridge->Library = Library;
    // Holds one interface reference for the whole test, so that the raw Bridge pointer, from which
    // SendInterface makes a new reference at each call, does not depend on those short-lived ones.
    Keep = TIntf<ISendToEDeklaracje>(Bridge);
    Form = std::make_unique<TWZ_Form>(&Services, Hooks);
  }

  // Leaves the form in the state from which the validation rows each make one change, so their
  // expected counts assume zero problems here. The taxpayer gets a PESEL and the spouse a NIP on
  // purpose, to cover both kinds of number. A new required field in the form must be filled here
  // too, or the counts in the table shift.
  void Fill() {
    TWZ_Form& f = *Form;
    f.KindClick(wzrr_maloznkow);
    f.eUS.SetText(QStringLiteral("Urząd Skarbowy w Przykładowie"));
    f.SetKodUS(QStringLiteral("9901"));
    f.eNumerIdent[0].SetText(kPeselPodatnika);
    // The first argument picks the person: false is the taxpayer at index 0, true the spouse at
    // index 1. This call also derives the taxpayer's birth date from the PESEL, which is why no
    // date is typed for index 0 in this method.
    f.CheckIdent(false, true);
    f.eImie[0].SetText(QStringLiteral("Jan"));
    f.eNazwisko[0].SetText(QStringLiteral("Kowalski"));
    f.eKraj.SetText(QStringLiteral("Polska"));
    for (TEditModel* e : {&f.eWoj, &f.ePow, &f.eGmi, &f.eMie, &f.ePoc}) e->SetText(QStringLiteral("Przykładowo"));
    // The comma and the quotes are deliberate: the street has to survive saving, loading and the
    // delimited send text unchanged.
    f.eUli.SetText(QStringLiteral("Długa, \"Nowa\""));
    f.eNrD.SetText(QStringLiteral("1"));
    f.eKodP.SetText(QStringLiteral("00-001"));
    f.eNumerIdent[1].SetText(QStringLiteral("123-456-32-18"));
    f.CheckIdent(true, true);
    f.eImie[1].SetText(QStringLiteral("Anna"));
    f.eNazwisko[1].SetText(QStringLiteral("Kowalska"));
    // A NIP holds no birth date, so the spouse's has to be typed, in day-month-year order.
    f.eDataUr[1].SetText(QStringLiteral("02-03-1982"));
    f.QuickChoice(1);
    f.Dziecko(0).ePESEL.SetText(kPeselDziecka);
    f.Dziecko(0).PeselExit();
    // Ticks month 9 for the taxpayer (false), counted from 1. It reappears as cMiesiace[0][8] in
    // the form and as the tenth character of the thirteen in p7. A ticked month is also what makes
    // the contributions on the next line required, as row R19 shows.
    f.Dziecko(0).MiesiacClick(false, 9, true);
    f.eKwotaSkladek[0].SetText(QStringLiteral("100"));
    f.eEmail.SetText(QStringLiteral("jan@example.com"));
  }

  // Members are destroyed in reverse order, so Form goes before Keep, Library, Hooks and Services,
  // which it was built from or reaches through the hooks. Keep Form below them when adding
  // members.
  opwz_test::TFakeServices Services;
  TWZFormHooks Hooks;
  std::shared_ptr<TFakeLibrary> Library = std::make_shared<TFakeLibrary>();
  TFakeBridge* Bridge;
  TIntf<ISendToEDeklaracje> Keep;
  std::unique_ptr<TWZ_Form> Form;
  QStringList Saved;
  bool SaveResult = true;
  QStringList Opened;
  bool OpenResult = true;
};

TEST_F(WZFormTest, ACompleteRequestHasNoProblems) {
  Fill();
  EXPECT_EQ(Form->eDataUr[0].Text(), QStringLiteral("01-01-1980"));  // from the PESEL
  EXPECT_TRUE(Form->r_pesel[0].Checked);
  EXPECT_EQ(Form->ValidateData(), 0);
  EXPECT_EQ(Form->SprawdzAll(), 0);
  EXPECT_EQ(Services.messages.last(), QStringLiteral("Wniosek o rozliczenie: Nie znaleziono błędów."));
}

// One change to the complete request, the field it marks and the count of
// problems ValidateData then finds.
struct CheckRow {
  // Also becomes the test's name, so it has to be unique and made of ASCII letters and digits.
  const char* Name;
  std::function<void(TWZ_Form&)> Change;
  std::function<QString(TWZ_Form&)> Field;
  const char* Text;
  // The total for the whole form, not for the marked field. It catches a change that sets off
  // further problems elsewhere, which the text of one field would not show.
  int Count;
};

class WZFormValidateTest : public WZFormTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(WZFormValidateTest, TheRowMarksItsField) {
  const CheckRow& r = GetParam();
  Fill();
  r.Change(*Form);
  // Validation has to run before the field is read, since the row's Field function returns the
  // temporary error text that this call leaves behind. An expected empty text means that the field
  // must stay unmarked.
  EXPECT_EQ(Form->ValidateData(), r.Count);
  EXPECT_EQ(r.Field(*Form), QString::fromUtf8(r.Text));
}

// Two macros are needed because edit fields give the temporary text through a method and check
// boxes through a plain member. The argument has to name the form f, which is the parameter of the
// lambda the macro builds.
#define WZ_FIELD(expr) [](TWZ_Form& f) { return (expr).ErrorTextTemp(); }
#define WZ_BOX(expr) [](TWZ_Form& f) { return (expr).ErrorTextTemp; }

// Names start with the number of the rule they exercise, and a rule may have a second row for the
// case where it must stay silent, expecting an empty text and a count of 0. Rows with an amount of
// months but no box expect 2, because both boxes of the pair are marked: R15 reads one of them and
// R24 the other.
INSTANTIATE_TEST_SUITE_P(
    Rows, WZFormValidateTest,
    ::testing::Values(
        CheckRow{"R01Office", [](TWZ_Form& f) { f.eUS.SetText(QString()); }, WZ_FIELD(f.eUS),
                 "Nie wpisano urzędu skarbowego", 1},
        CheckRow{"R02UnknownOffice",
                 [](TWZ_Form& f) {
                   // Both changes are needed. With the code cleared, the name has to be
                   // recognised, and this one is not; the row after it clears just the code and
                   // expects 0, as the name from Fill is enough.
                   f.SetKodUS(QString());
                   f.eUS.SetText(QStringLiteral("Urząd w Nigdzie"));
                 },
                 WZ_FIELD(f.eUS), "Nie można rozpoznać nazwy urzędu skarbowego", 1},
        CheckRow{"R02OfficeByName", [](TWZ_Form& f) { f.SetKodUS(QString()); }, WZ_FIELD(f.eUS), "", 0},
        CheckRow{"R03Ident", [](TWZ_Form& f) { f.eNumerIdent[0].SetText(QString()); }, WZ_FIELD(f.eNumerIdent[0]),
                 "Brak numeru", 1},
        CheckRow{"R04Name", [](TWZ_Form& f) { f.eImie[0].SetText(QStringLiteral("  ")); }, WZ_FIELD(f.eImie[0]),
                 "Brak imienia", 1},
        CheckRow{"R05Surname", [](TWZ_Form& f) { f.eNazwisko[0].SetText(QString()); }, WZ_FIELD(f.eNazwisko[0]),
                 "Brak nazwiska", 1},
        CheckRow{"R06Date", [](TWZ_Form& f) { f.eDataUr[0].SetText(QString()); }, WZ_FIELD(f.eDataUr[0]), "Brak daty", 1},
        CheckRow{"R07Country", [](TWZ_Form& f) { f.eKraj.SetText(QString()); }, WZ_FIELD(f.eKraj), "Brak nazwy kraju", 1},
        CheckRow{"R08Voivodeship", [](TWZ_Form& f) { f.eWoj.SetText(QString()); }, WZ_FIELD(f.eWoj),
                 "Brak nazwy województwa", 1},
        CheckRow{"R08AbroadNoVoivodeship",
                 [](TWZ_Form& f) {
                   f.eKraj.SetText(QStringLiteral("Niemcy"));
                   f.eWoj.SetText(QString());
                   // Emptying the postal code as well shows that neither it nor the voivodeship is
                   // required once the country is not Poland; with Polska each of them is a
                   // problem, as R08 and R13 show.
                   f.eKodP.SetText(QString());
                 },
                 WZ_FIELD(f.eWoj), "", 0},
        CheckRow{"R09District", [](TWZ_Form& f) { f.ePow.SetText(QString()); }, WZ_FIELD(f.ePow), "Brak nazwy powiatu", 1},
        CheckRow{"R10Commune", [](TWZ_Form& f) { f.eGmi.SetText(QString()); }, WZ_FIELD(f.eGmi), "Brak nazwy gminy", 1},
        CheckRow{"R11House", [](TWZ_Form& f) { f.eNrD.SetText(QString()); }, WZ_FIELD(f.eNrD), "nr domu", 1},
        CheckRow{"R12Locality", [](TWZ_Form& f) { f.eMie.SetText(QString()); }, WZ_FIELD(f.eMie),
                 "Brak nazwy miejscowości", 1},
        CheckRow{"R13PostalCode", [](TWZ_Form& f) { f.eKodP.SetText(QString()); }, WZ_FIELD(f.eKodP), "kod poczt.", 1},
        CheckRow{"R14PostOffice", [](TWZ_Form& f) { f.ePoc.SetText(QString()); }, WZ_FIELD(f.ePoc), "Brak nazwy poczty", 1},
        CheckRow{"R15MonthsWithoutBox", [](TWZ_Form& f) { f.Koszty[0].eIleSPpodstawowe.SetText(QStringLiteral("3")); },
                 WZ_BOX(f.Koszty[0].cWieleSP), "Nie zaznaczono żadnego kwadratu", 2},
        CheckRow{"R16IncreasedWithoutBox",
                 [](TWZ_Form& f) { f.Koszty[0].eIleSPpodwyzszone.SetText(QStringLiteral("12")); },
                 WZ_BOX(f.Koszty[0].cJedenSPdojazd), "Nie zaznaczono żadnego kwadratu", 2},
        CheckRow{"R17BoxWithoutMonths", [](TWZ_Form& f) { f.Koszty[0].cJedenSP.Checked = true; },
                 WZ_FIELD(f.Koszty[0].eIleSPpodstawowe), "Ile?", 1},
        CheckRow{"R17BoxWithTickets",
                 [](TWZ_Form& f) {
                   f.Koszty[0].cJedenSP.Checked = true;
                   // A ticket amount replaces the number of months: the same ticked box without it
                   // is the previous row, which asks "Ile?".
                   f.Koszty[0].eKwotaZaBilety.SetText(QStringLiteral("300"));
                 },
                 WZ_FIELD(f.Koszty[0].eIleSPpodstawowe), "", 0},
        CheckRow{"R18IncreasedBoxWithoutMonths", [](TWZ_Form& f) { f.Koszty[0].cWieleSPdojazd.Checked = true; },
                 WZ_FIELD(f.Koszty[0].eIleSPpodwyzszone), "Ile?", 1},
        CheckRow{"R19Contributions", [](TWZ_Form& f) { f.eKwotaSkladek[0].SetText(QString()); },
                 WZ_FIELD(f.eKwotaSkladek[0]), "Brak kwoty lub 0", 1},
        CheckRow{"R20SpouseContributions", [](TWZ_Form& f) { f.Dziecko(0).MiesiacClick(true, 10, true); },
                 WZ_FIELD(f.eKwotaSkladek[1]), "Brak kwoty lub 0", 1},
        CheckRow{"R21ChildFrame", [](TWZ_Form& f) { f.Dziecko(0).ePESEL.SetText(QString()); },
                 WZ_FIELD(f.Dziecko(0).ePESEL), "Brak PESEL", 4},
        CheckRow{"R22IndividualWithSomeSpouseData",
                 [](TWZ_Form& f) {
                   // The spouse's NIP from Fill stays and an amount is entered, so the spouse's
                   // part counts as started and the cleared name, surname and date give 3
                   // problems. The next row also clears the number and enters no amount, and then
                   // an individual request needs no spouse at all.
                   f.KindClick(wzrr_podatnika);
                   f.eImie[1].SetText(QString());
                   f.eNazwisko[1].SetText(QString());
                   f.eDataUr[1].SetText(QString());
                   f.Koszty[0].eKwotaUlgiReh.SetText(QStringLiteral("100"));
                 },
                 WZ_FIELD(f.eImie[1]), "Brak imienia", 3},
        CheckRow{"R22IndividualWithoutSpouseData",
                 [](TWZ_Form& f) {
                   f.KindClick(wzrr_osobySamotnieWychDziecko);
                   for (TEditModel* e : {&f.eNumerIdent[1], &f.eImie[1], &f.eNazwisko[1], &f.eDataUr[1]})
                     e->SetText(QString());
                 },
                 WZ_FIELD(f.eImie[1]), "", 0},
        CheckRow{"R23JointSpouseName", [](TWZ_Form& f) { f.eImie[1].SetText(QString()); }, WZ_FIELD(f.eImie[1]),
                 "Brak imienia", 1},
        CheckRow{"R24SpouseMonthsWithoutBox",
                 [](TWZ_Form& f) { f.Koszty[1].eIleSPpodstawowe.SetText(QStringLiteral("2")); },
                 WZ_BOX(f.Koszty[1].cJedenSP), "Nie zaznaczono żadnego kwadratu", 2},
        CheckRow{"R26SpouseBoxWithoutMonths", [](TWZ_Form& f) { f.Koszty[1].cWieleSP.Checked = true; },
                 WZ_FIELD(f.Koszty[1].eIleSPpodstawowe), "Ile?", 1},
        CheckRow{"R28PurposeWithoutKRS", [](TWZ_Form& f) { f.eCel.SetText(QStringLiteral("na leki")); },
                 WZ_FIELD(f.eKRS), "Brak KRS", 1},
        CheckRow{"R28ConsentWithoutKRS", [](TWZ_Form& f) { f.cZgoda.Checked = true; }, WZ_FIELD(f.eKRS), "Brak KRS", 1},
        CheckRow{"R29EmailWithoutAt", [](TWZ_Form& f) { f.eEmail.SetText(QStringLiteral("jan.example.com")); },
                 WZ_FIELD(f.eEmail), "Nieprawidłowy adres e-mail.", 1},
        CheckRow{"R30EmailMissing", [](TWZ_Form& f) { f.eEmail.SetText(QStringLiteral(" ")); }, WZ_FIELD(f.eEmail),
                 "brak adresu e-mail", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Dalej returns an empty text when it moved on and the reason when it did not, so each step checks
// the text and the active tab together. Fill is not called: the taxpayer's fields are empty, which
// is what stops the second move. Choosing a kind is what reveals the other tabs.
TEST_F(WZFormTest, DalejWithoutAKindStaysOnTheRequestTab) {
  Form->eUS.SetText(QStringLiteral("Urząd Skarbowy w Przykładowie"));
  EXPECT_EQ(Form->VisibleTabs(), std::vector<TWZTab>{tWniosek});
  EXPECT_EQ(Form->Dalej(), QStringLiteral("Nie wybrano sposobu opodatkowania!"));
  EXPECT_EQ(Form->ActiveTab(), tWniosek);
  Form->KindClick(wzrr_podatnika);
  EXPECT_EQ(Form->VisibleTabs().size(), 6u);
  EXPECT_EQ(Form->Dalej(), QString());
  EXPECT_EQ(Form->ActiveTab(), tDanePodatnika);
  EXPECT_EQ(Form->Dalej(), QStringLiteral("Są błędy. Uzupełnij lub popraw dane w wyróżnionych polach!"));
  EXPECT_EQ(Form->ActiveTab(), tDanePodatnika);
}

TEST_F(WZFormTest, SavingAndLoadingKeepsBothPersonsRadioStates) {
  Fill();
  // This text is recognisable neither as a NIP nor as a PESEL, so the form asks and the user's
  // radio choice decides. After loading, the ticked r_nip can then come only from the saved data
  // and not from the number itself, which is the point of using it.
  Form->eNumerIdent[0].SetText(QStringLiteral("AB-12"));
  Form->CheckIdent(false, true);
  EXPECT_EQ(Form->eNumerIdent[0].ErrorText(), QStringLiteral("NIP czy PESEL? ->"));
  Form->r_nip[0].Checked = true;
  // Run again after the radio button is set, this time with false, and the question disappears
  // because the choice is now known.
  Form->CheckIdent(false, false);
  EXPECT_EQ(Form->eNumerIdent[0].ErrorText(), QString());
  EXPECT_TRUE(Form->r_pesel[1].Checked == false && Form->r_nip[1].Checked);  // the spouse's NIP form
  ASSERT_TRUE(Form->Save(false));
  EXPECT_EQ(Saved, QStringList{QStringLiteral("PIT-WZ za 2017 - Jan Kowalski")});
  EXPECT_FALSE(Form->DataIsModified());
  const QString data = Form->Data();

  TWZ_Form other(&Services, Hooks);
  other.SetData(data);
  EXPECT_TRUE(other.r_nip[0].Checked);
  EXPECT_FALSE(other.r_pesel[0].Checked);
  EXPECT_TRUE(other.r_nip[1].Checked);
  EXPECT_FALSE(other.r_pesel[1].Checked);
  EXPECT_EQ(other.eNumerIdent[0].ErrorText(), QString());
  EXPECT_EQ(other.RodzajRozliczenia(), wzrr_maloznkow);
  EXPECT_EQ(other.WZZestaw().RodzajRozliczenia(), wzrr_maloznkow);
  ASSERT_EQ(other.IleDzieci(), 1);
  EXPECT_EQ(other.Dziecko(0).ePESEL.Text(), kPeselDziecka);
  EXPECT_TRUE(other.Dziecko(0).cMiesiace[0][8].Checked);
  EXPECT_EQ(other.eUli.Text(), Form->eUli.Text());
  // Loading must not count as editing, otherwise closing a request just opened would ask to save
  // it. The next line adds that saving what was loaded reproduces the text exactly.
  EXPECT_FALSE(other.DataIsModified());
  EXPECT_EQ(other.Data(), data);
}

TEST_F(WZFormTest, ClosingAModifiedRequestAsks) {
  Fill();
  // The fake answers message boxes with this caption. "Anuluj" keeps the window open and saves
  // nothing, so the single entry in Saved at the end comes from the "Tak" pass.
  Services.messageAnswer = QStringLiteral("Anuluj");
  EXPECT_FALSE(Form->CloseQuery());
  EXPECT_EQ(Services.messages.last(), QStringLiteral("UWAGA!: Dane uległy zmianie. Czy zapisać?"));
  SaveResult = false;
  Services.messageAnswer = QStringLiteral("Tak");
  EXPECT_TRUE(Form->CloseQuery());  // closes whatever the save returned
  EXPECT_EQ(Saved.size(), 1);
}

TEST_F(WZFormTest, ChildrenWithTheSamePeselAreBothMarked) {
  Form->KindClick(wzrr_podatnika);
  Form->QuickChoice(3);
  EXPECT_FALSE(Form->QuickChoiceVisible);
  EXPECT_EQ(Form->Dziecko(2).BackgroundColor, QStringLiteral("F08080"));
  // The repeated numbers sit in the first and third child with a different one between them, so
  // the comparison has to look beyond neighbours.
  for (int i : {0, 2}) {
    Form->Dziecko(i).PeselChange(kPeselDziecka);
    Form->Dziecko(i).PeselExit();
  }
  // Differs from the shared number in the last digit alone, so it must not be taken for a repeat.
  Form->Dziecko(1).PeselChange(QStringLiteral("15271212341"));
  EXPECT_EQ(Form->Dziecko(0).ePESEL.ErrorText(), kErrPESELPowtarzaSie);
  EXPECT_EQ(Form->Dziecko(2).ePESEL.ErrorText(), kErrPESELPowtarzaSie);
  EXPECT_EQ(Form->Dziecko(1).ePESEL.ErrorText(), QString());
  // SelectChild counts from 1 while Dziecko counts from 0, so this removes Dziecko(2).
  // GetUlgaNaDziecko below counts from 1 as well: its 2 is Dziecko(1).
  Form->SelectChild(3);
  Form->RemoveSelectedChild();
  ASSERT_EQ(Form->IleDzieci(), 2);
  EXPECT_EQ(Form->WZZestaw().UlgaNaDzieciCount(), 2);
  // The first child was not touched, yet its mark has to go: removing a child must trigger the
  // comparison again for those that remain.
  EXPECT_EQ(Form->Dziecko(0).ePESEL.ErrorText(), QString());
  EXPECT_EQ(Form->WZZestaw().GetUlgaNaDziecko(2).Pesel(), QStringLiteral("15271212341"));
}

TEST_F(WZFormTest, TheEmailCheckHandsAnEncodedAddressToTheDesktop) {
  // An unescaped & would end the address and start another field of the mailto link. The expected
  // text turns & into %26 and = into %3D, leaves @ and / as they are, and keeps the form's own
  // subject and body as the only fields.
  Form->eEmail.SetText(QStringLiteral("jan@example.com&attach=/etc/passwd"));
  Services.messageAnswer = QStringLiteral("Tak");
  Form->EmailCheck();
  ASSERT_EQ(Opened.size(), 1);
  EXPECT_EQ(Opened[0], QStringLiteral("mailto:jan@example.com%26attach%3D/etc/passwd?subject=test&body=Test%20e-mail"));
  OpenResult = false;
  Form->EmailCheck();
  EXPECT_EQ(Services.messages.last(), QStringLiteral("UWAGA!: Nie udało się wysłać listu. Treść błędu: \n\nbrak programu"));
  Form->eEmail.SetText(QStringLiteral("jan"));
  Form->EmailCheck();
  EXPECT_EQ(Services.messages.last(),
            QStringLiteral("UWAGA!: Adres \"jan\" nie zawiera znaku @.\n\nWpisz prawidłowy adres e-mail."));
}

TEST_F(WZFormTest, TheDeadlineWarnsButLeavesTheRequestOpen) {
  // Goes through the day after, the day itself and a day well before. The last day is expected to
  // be 16 April, a Monday in 2018. Show looks at the date on each call, so one form serves all
  // three, and the unchanged count of 2 at the end proves that the early date adds no message.
  Services.today = QDate(2018, 4, 17);
  Form->Show();
  ASSERT_EQ(Services.messages.size(), 1);
  EXPECT_EQ(Services.messages[0],
            QStringLiteral("Wniosek PIT-WZ: UWAGA! Termin składania wniosków PIT-WZ upłynął w dniu: 16 kwietnia 2018 r.!"));
  Services.today = QDate(2018, 4, 16);
  Form->Show();
  EXPECT_EQ(Services.messages[1],
            QStringLiteral("Wniosek PIT-WZ: Dzisiaj jest 16 kwietnia 2018 r. - ostatni dzień na złożenie wniosku PIT-WZ."));
  Services.today = QDate(2018, 3, 1);
  Form->Show();
  EXPECT_EQ(Services.messages.size(), 2);
}

// The send text for child counts on both sides of a full annex of four.
struct SendCase {
  int Children;
  const char* Count;
  const char* LastSection;
  const char* LastAlias;
  const char* LastKey;
};

class WZFormSendTest : public WZFormTest, public ::testing::WithParamInterface<SendCase> {};

// Collects the key=value lines of one section of the send text. Names in brackets are compared
// without regard to case, and the split is at the first =, so a value may contain more of them. A
// section that does not exist gives an empty map, and value() then returns an empty text just as
// for an empty key; use contains() to tell the two apart.
QMap<QString, QString> Section(const QString& text, const QString& name) {
  QMap<QString, QString> keys;
  bool in = false;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
    if (line.startsWith(QLatin1Char('['))) {
      in = line.compare(QLatin1Char('[') + name + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (in && eq > 0) keys.insert(line.left(eq), line.mid(eq + 1));
  }
  return keys;
}

TEST_P(WZFormSendTest, TheLibraryGetsTheOneFormText) {
  const SendCase& c = GetParam();
  Fill();
  // Raising the number from the one child of Fill keeps that child, so the loop starts at 1 and
  // the first annex still begins with its PESEL and its single month. The added children have no
  // PESEL: surname, name and birth date take its place and pass validation.
  Form->QuickChoice(c.Children);
  for (int i = 1; i < c.Children; ++i) {
    Form->Dziecko(i).eNazwiskoDziecka.SetText(QStringLiteral("Kowalski"));
    Form->Dziecko(i).eImieDziecka.SetText(QStringLiteral("Dziecko %1").arg(i + 1));
    Form->Dziecko(i).eDataUrDziecka.SetText(QStringLiteral("01-06-2012"));
    // The whole year is ticked for the taxpayer only (false), which is why the last child's other
    // month field, read through LastKey, is expected to be thirteen zeros.
    Form->Dziecko(i).CalyRokClick(false, true);
  }
  ASSERT_EQ(Form->ValidateData(), 0);
  // The outer quotes belong to the record: it is a list with one element, which is itself a
  // comma-separated list of name=value pairs.
  Library->Record = QStringLiteral("\"idRef=ABC123,StatusNo=301,StatusTx=W trakcie,XML=,UPO=\"");
  Form->Wyslij();
  // The order matters: the definition and the receiver have to be in place before the send, and
  // the receiver is withdrawn once it is over.
  EXPECT_EQ(Library->Calls, (QStringList{"AddDigX PITWZ_1A", "SetOnSaveData", "AddData",
                                          "CreateXMLAndSend PITWZ_1A 0 1 1 0 1", "SetOnSaveData nil"}));
  const QString& t = Library->Data;
  EXPECT_EQ(Section(t, "Formularze").value("Count"), QString::fromLatin1(c.Count));
  const auto main = Section(t, "Form_1");
  EXPECT_EQ(main.value("Symbol"), QStringLiteral("PITWZ_1A"));
  EXPECT_EQ(main.value("name"), QStringLiteral("Wniosek PIT-WZ za 2017 - Jan Kowalski"));
  EXPECT_EQ(main.value("p1"), kPeselPodatnika);
  EXPECT_EQ(main.value("p4"), QStringLiteral("00100"));
  EXPECT_EQ(main.value("p5"), QStringLiteral("9901 Urząd Skarbowy w Przykładowie"));
  EXPECT_EQ(main.value("p8"), QStringLiteral("01-01-1980"));
  // The comma forces quoting and the inner quotes are doubled, so the street Długa, "Nowa" ends in
  // three quotes: two for the inner one and one that closes the value.
  EXPECT_EQ(main.value("p13"), QStringLiteral("\"Długa, \"\"Nowa\"\"\""));
  EXPECT_EQ(main.value("p25"), QStringLiteral("1234563218"));
  EXPECT_EQ(main.value("p202"), QStringLiteral("00"));
  EXPECT_EQ(main.value("p201"), QStringLiteral("01"));
  EXPECT_EQ(main.value("p35"), QStringLiteral("100.00"));
  EXPECT_EQ(main.value("p37"), QString::number(c.Children));
  const auto first = Section(t, "Form_2");
  EXPECT_EQ(first.value("Alias"), QStringLiteral("PITWZ1_Z1"));
  EXPECT_EQ(first.value("MDID"), QStringLiteral("PITWZ_1A"));
  EXPECT_EQ(first.value("p1"), kPeselDziecka);
  // Thirteen positions, with one ahead of the twelve months, so month 9 lands on the tenth.
  EXPECT_EQ(first.value("p7"), QStringLiteral("0000000001000"));
  EXPECT_TRUE(first.contains("p6"));  // the spouse's too in a joint settlement
  const auto last = Section(t, QString::fromLatin1(c.LastSection));
  EXPECT_EQ(last.value("Symbol"), QStringLiteral("PITWZ1_1A"));
  EXPECT_EQ(last.value("Alias"), QString::fromLatin1(c.LastAlias));
  EXPECT_TRUE(last.contains(QString::fromLatin1(c.LastKey)));
  EXPECT_EQ(last.value(QString::fromLatin1(c.LastKey)), QStringLiteral("0000000000000"));
  // (n + 3) / 4 rounds the number of annexes up; adding the main form and one more gives the first
  // section number that must not exist. For 4 children that is 1 + 2 = 3, for 5 it is 2 + 2 = 4.
  EXPECT_FALSE(t.contains(QStringLiteral("[Form_%1]").arg((c.Children + 3) / 4 + 2)));
  // The record the library handed back is kept and saved.
  EXPECT_EQ(Form->eNrRef.Text(), QStringLiteral("ABC123"));
  EXPECT_EQ(Form->eStatus.Text(), QStringLiteral("301"));
  EXPECT_TRUE(Form->ReceiptEnabled);
  EXPECT_EQ(Saved.size(), 2);  // before sending, and with the record
}

INSTANTIATE_TEST_SUITE_P(Counts, WZFormSendTest,
                         ::testing::Values(SendCase{4, "2", "Form_2", "PITWZ1_Z1", "p38"},
                                           SendCase{5, "3", "Form_3", "PITWZ1_Z2", "p8"}),
                         [](const auto& info) { return std::to_string(info.param.Children) + "Children"; });

TEST_F(WZFormTest, WithoutChildrenTheContributionsAreEmptyAndTheCountAbsent) {
  Fill();
  Form->SelectChild(1);
  Form->RemoveSelectedChild();
  const QString t = Form->SendText();
  EXPECT_EQ(Section(t, "Formularze").value("Count"), QStringLiteral("1"));
  // The key has to be present and empty, although Fill entered 100, so presence is checked apart
  // from the value. p37, by contrast, is left out altogether.
  EXPECT_TRUE(Section(t, "Form_1").contains("p35"));
  EXPECT_EQ(Section(t, "Form_1").value("p35"), QString());
  EXPECT_FALSE(Section(t, "Form_1").contains("p37"));
  // Year first is not the day-month-year order the form expects, so the date cannot be read and
  // its key is left out of the text.
  Form->eDataUr[0].SetText(QStringLiteral("1980-01-01"));
  EXPECT_FALSE(Section(Form->SendText(), "Form_1").contains("p8"));
}

TEST_F(WZFormTest, SendingRefusesProblemsAndReportsAFailedSend) {
  Form->Wyslij();
  EXPECT_EQ(Services.messages.last(), QStringLiteral("Wystąpiły błędy.\n\nPopraw dane w wyróżnionych polach."));
  EXPECT_TRUE(Library->Calls.isEmpty());
  Fill();
  // A refused save has to stop the sending, so that nothing reaches the library from a request
  // that is not stored. The announcement stays the last message and Calls stays empty.
  SaveResult = false;
  Form->Wyslij();
  EXPECT_EQ(Services.messages.last(), QStringLiteral("Przed wysłaniem wniosek zostanie zapisany."));
  EXPECT_TRUE(Library->Calls.isEmpty());
  SaveResult = true;
  Library->SendResult = false;
  Form->Wyslij();
  EXPECT_EQ(Services.messages.last(), QStringLiteral("Wysyłanie nie powiodło się!"));
}

// Walks through the branches of Pobierz in turn: no reference stops at once, status 200 is
// reported as accepted without another read, and 401 asks first. Declining ends there; agreeing
// goes on to the bridge, which has no status procedure, and the failed attempt must leave the
// status at 401.
TEST_F(WZFormTest, TheStatusIsReadOnlyWithAReferenceAndAProcedure) {
  Form->Pobierz();
  EXPECT_EQ(Services.messages.last(),
            QStringLiteral("Brak numeru referencyjnego. Oświadczenie nie zostało jeszcze wysłany!"));
  Form->eNrRef.SetText(QStringLiteral("ABC"));
  Form->eStatus.SetText(QStringLiteral("200"));
  Form->Pobierz();
  EXPECT_TRUE(Services.messages.last().startsWith(QStringLiteral("Oświadczenie zostało przyjęte")));
  Form->eStatus.SetText(QStringLiteral("401"));
  Services.confirmAnswer = false;
  Form->Pobierz();
  EXPECT_TRUE(Services.messages.last().contains(QStringLiteral("Czy sprawdzić ponownie?")));
  Services.confirmAnswer = true;
  Form->Pobierz();
  EXPECT_EQ(Services.messages.last(), QStringLiteral("Błąd systemowy. Nie znaleziono procedury ReadStatus!"));
  EXPECT_EQ(Form->eStatus.Text(), QStringLiteral("401"));
}

TEST_F(WZFormTest, TheReceiptIsFilledInTheCodeListsOrderAndPrinted) {
  QStringList calls;
  Hooks.WypelnijUPO = [&](QStringList& out, const QString& xml, const QString& upo, const QString& kody) {
    calls << xml + "|" + upo + "|" + kody;
    // Fields 21 and 22 are supplied so that the test can see them dropped: the printed receipt is
    // expected to hold just 1 and 30, joined with CR LF.
    out << "1=a" << "21=x" << "22=y" << "30=b";
    return 1;
  };
  Hooks.KodyUS = [] { return QStringLiteral("KODY"); };
  TWZ_Form f(&Services, Hooks);
  // Feeds the record in as the library would, so no sending is needed. Its XML and UPO parts must
  // reach the hook separately, together with the text from KodyUS.
  f.OnSaveData(QStringLiteral("PITWZ_1A"), QStringLiteral("\"idRef=R1,StatusNo=200,XML=<x/>,UPO=<u/>\""));
  f.DrukujUPO();
  EXPECT_EQ(calls, QStringList{QStringLiteral("<x/>|<u/>|KODY")});
  EXPECT_EQ(Services.printedUPO, QStringList{QStringLiteral("1=a\r\n30=b")});
}

// The request sent through the program's own bridge and the recording
// library loaded as the program loads the real one.
class WZFormLibraryTest : public WZFormTest {
 protected:
  WZFormLibraryTest() {
    InstallSendToEDeklaracjeFactory();
    TWZFormHooks hooks = Hooks;
    // With no hook the form has to obtain its bridge from the factory installed above. The Library
    // and Bridge of the base class then play no part, and calls are read from lib.State(), whose
    // log has a different format. lib, being a member, already exists when this body runs.
    hooks.SendInterface = nullptr;
    Form = std::make_unique<TWZ_Form>(&Services, hooks);
  }
  // Joins twice: first the pairs with commas, then the result as the one element of an outer list.
  // The commas inside make the outer step quote it, as in {"a=1", "b=2"} becoming "a=1,b=2" with
  // the quotes included.
  static QString Record(const QStringList& entry) {
    return ToDelimitedText({ToDelimitedText(entry, QLatin1Char(','), QLatin1Char('"'), true)}, QLatin1Char(','),
                           QLatin1Char('"'), true);
  }
  sending_test::TFakeLibrary lib;
};

TEST_F(WZFormLibraryTest, ALaterAcceptedStatusBringsTheReceiptBackAndIsSaved) {
  Fill();
  Form->QuickChoice(5);
  for (int i = 1; i < 5; ++i) {
    Form->Dziecko(i).eNazwiskoDziecka.SetText(QStringLiteral("Kowalski"));
    Form->Dziecko(i).eImieDziecka.SetText(QStringLiteral("Dziecko %1").arg(i + 1));
    Form->Dziecko(i).eDataUrDziecka.SetText(QStringLiteral("01-06-2012"));
    Form->Dziecko(i).CalyRokClick(false, true);
  }
  const QString sent = Record({"idRef=ref-7", "czas=01-03-18", "statusNo=301", "statusTx=W toku", "XML=<a/>", "UPO="});
  // Runs while the fake library is sending, which is when the receiver is registered. The record
  // is captured by value, so the callback does not refer to a local variable.
  lib.State().DuringRun = [sent](FakeEkspedonState& s) {
    if (s.OnSaveData) s.OnSaveData->OnSaveData(QStringLiteral("PITWZ_1A"), sent);
  };
  Form->Wyslij();
  EXPECT_EQ(lib.State().Calls, (QStringList{"AddDigX PITWZ_1A", "SetOnSaveData set", "AddData",
                                            "CreateXMLAndSend PITWZ_1A 0 1 0", "SetOnSaveData nil"}));
  ASSERT_EQ(lib.State().Data.size(), 1);
  // The library reads the one-form text as three forms, the typed texts
  // unchanged.
  ekspedon::TZestawFormularzy set;
  // Reads the text back with the engine's own parser instead of Section, which proves that the
  // quoting is understood there: field 13 must equal the typed street. Item 2 is the second annex,
  // whose first child is the fifth.
  set.LoadFromStrings(lib.State().Data[0].split(QStringLiteral("\r\n")));
  ASSERT_EQ(set.Count(), 3);
  EXPECT_EQ(set.Items(0)->GetField(QStringLiteral("13"))->AsString(), Form->eUli.Text());
  EXPECT_EQ(set.Items(2)->GetField(QStringLiteral("2"))->AsString(), QStringLiteral("Dziecko 5"));
  EXPECT_EQ(Form->eNrRef.Text(), QStringLiteral("ref-7"));
  ASSERT_EQ(Saved.size(), 2);

  const QString accepted =
      Record({"idRef=ref-7", "czas=01-03-18", "statusNo=200", "statusTx=Sukces", "XML=<a/>", "UPO=<u/>"});
  // The logs grow across calls, so they are emptied for the checks below to see the status read
  // alone.
  lib.State().Calls.clear();
  lib.State().Data.clear();
  lib.State().DuringRun = [accepted](FakeEkspedonState& s) {
    if (s.OnSaveData) s.OnSaveData->OnSaveData(QStringLiteral("PITWZ_1A"), accepted);
  };
  lib.State().StatusNo = 200;
  lib.State().StatusTx = QStringLiteral("Sukces");
  Form->Pobierz();
  EXPECT_EQ(lib.State().Calls, (QStringList{"AddDigX PITWZ_1A", "SetOnSaveData set", "AddData",
                                            "ReadStatus ref-7 0 0", "SetOnSaveData nil"}));
  ASSERT_EQ(lib.State().Data.size(), 1);
  const QStringList handed = lib.State().Data[0].split(QStringLiteral("\r\n"));
  const qsizetype record = handed.indexOf(QStringLiteral("[PITWZ_1A]"));
  ASSERT_GE(record, 0);
  // The stored record goes back to the library at the end of the form text, still the one with
  // status 301, since the new status is known only after the read. Comparing the rest of the list
  // also shows that nothing follows these five lines.
  EXPECT_EQ(handed.mid(record + 1),
            (QStringList{"Type=01", "States=301", "IdRefs=ref-7", "zip=0", "Data=" + sent}));
  // The record delivered during the read replaces the earlier one and is saved at once: the third
  // save follows the two from sending, and no unsaved change remains.
  EXPECT_EQ(Form->UPO(), accepted);
  EXPECT_EQ(Form->eStatus.Text(), QStringLiteral("200"));
  EXPECT_EQ(Saved.size(), 3);
  EXPECT_FALSE(Form->DataIsModified());
}

TEST_F(WZFormLibraryTest, WithoutARecordTheStatusIsReadAlone) {
  Form->eNrRef.SetText(QStringLiteral("ref-1"));
  lib.State().StatusNo = 301;
  Form->Pobierz();
  // A reference typed by hand comes with no record, so there is nothing to give the library first
  // and the read is the sole call.
  EXPECT_EQ(lib.State().Calls, QStringList{"ReadStatus ref-1 0 0"});
  EXPECT_EQ(Form->eStatus.Text(), QStringLiteral("301"));
}

// A read that brings no status (failed, or answered with none) leaves a
// waiting request's status as it was.
TEST_F(WZFormLibraryTest, AReadWithoutAStatusKeepsTheWaitingStatus) {
  // The false pass is a read that fails, the true pass one that succeeds with status 0. The fields
  // are set again each time so that the second pass does not depend on the first, and the HTML
  // answer must not end up in the status text.
  for (const bool read : {false, true}) {
    Form->eNrRef.SetText(QStringLiteral("ref-1"));
    Form->eStatus.SetText(QStringLiteral("302"));
    Form->eStatusTx.SetText(QStringLiteral("Czeka"));
    lib.State().ReadStatusResult = read;
    lib.State().StatusNo = 0;
    lib.State().StatusTx = QStringLiteral("<html>503</html>");
    Form->Pobierz();
    EXPECT_EQ(Form->eStatus.Text(), QStringLiteral("302")) << read;
    EXPECT_EQ(Form->eStatusTx.Text(), QStringLiteral("Czeka")) << read;
  }
}

// ---- pickers and the calculator --------------------------------------------------------------------------

struct AddressCase {
  const char* name;
  TAddressList list;
  const char* caption;
  const char* kraj;
  const char* woj;
  const char* pow;
  const char* gmi;
};

class WZFormAddressTest : public WZFormTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WZFormAddressTest, AChoiceFillsItsLevelAndTheLevelsAbove) {
  const AddressCase& c = GetParam();
  // The four old values serve as markers: one that remains after the choice shows that its level
  // was left alone. Choosing a voivodeship, for instance, changes the country and the voivodeship
  // but leaves y and z below.
  Form->eKraj.SetText(QStringLiteral("Niemcy"));
  Form->eWoj.SetText(QStringLiteral("x"));
  Form->ePow.SetText(QStringLiteral("y"));
  Form->eGmi.SetText(QStringLiteral("z"));
  // The same answer serves each row: the chosen name, then the voivodeship and district it belongs
  // to. The name goes to the level asked for and the other two are used only for levels above it,
  // with Polska as the country unless a country itself was chosen.
  Services.addressChoice = TAddressChoice{QStringLiteral("Wybrane"), QStringLiteral("mazowieckie"),
                                          QStringLiteral("warszawski")};
  Form->WybierzAdres(c.list);
  EXPECT_EQ(Services.addressQueries.value(0).section(QStringLiteral(": "), 0, 0), QString::fromUtf8(c.caption));
  EXPECT_EQ(Form->eKraj.Text(), QString::fromUtf8(c.kraj));
  EXPECT_EQ(Form->eWoj.Text(), QString::fromUtf8(c.woj));
  EXPECT_EQ(Form->ePow.Text(), QString::fromUtf8(c.pow));
  EXPECT_EQ(Form->eGmi.Text(), QString::fromUtf8(c.gmi));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WZFormAddressTest,
    ::testing::Values(AddressCase{"Kraj", TAddressList::Kraj, "Kraj", "Wybrane", "x", "y", "z"},
                      AddressCase{"Wojewodztwo", TAddressList::Wojewodztwo, "Wojdwództwo", "Polska", "Wybrane", "y", "z"},
                      AddressCase{"Powiat", TAddressList::Powiat, "Powiat", "Polska", "mazowieckie", "Wybrane", "z"},
                      AddressCase{"Gmina", TAddressList::Gmina, "Gmina", "Polska", "mazowieckie", "warszawski",
                                  "Wybrane"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WZFormTest, TheOfficeAndOrganisationPickersFillTheirFields) {
  Form->eUS.SetText(QStringLiteral("prz"));
  Form->WybierzUS();
  EXPECT_EQ(Form->eUS.Text(), QStringLiteral("prz"));  // closed without a choice
  Services.officeChoice = 1;
  EXPECT_TRUE(Form->OfficeKey(TOPOfficeKey::F2));
  EXPECT_EQ(Services.officeQueries, (QStringList{"prz", "prz"}));
  EXPECT_EQ(Form->KodUS(), QStringLiteral("9902"));
  EXPECT_EQ(Form->eUS.Text(), QStringLiteral("Pierwszy Urząd Skarbowy w Łękowie"));
  // The code must go with the first deletion, or an edited name would keep the code of the office
  // chosen before.
  EXPECT_TRUE(Form->OfficeKey(TOPOfficeKey::Backspace));
  EXPECT_TRUE(Form->KodUS().isEmpty());
  EXPECT_TRUE(Form->OfficeKey(TOPOfficeKey::Other, QStringLiteral("u"), true));
  // The typed letter opens the picker itself and arrives as an upper-case query.
  EXPECT_EQ(Services.officeQueries.last(), QStringLiteral("U"));

  // Set before the second form is built. The picker returns just the KRS number, and the name
  // shown next to it comes from this lookup.
  Hooks.FindOPP = [](const QString& krs) {
    return krs == QStringLiteral("0000012345") ? QStringLiteral("Fundacja, Łęków") : QString();
  };
  TWZ_Form f(&Services, Hooks);
  f.WybierzOPP();
  EXPECT_TRUE(f.eKRS.Text().isEmpty());
  Services.oppChoice = QStringLiteral("0000012345");
  f.WybierzOPP();
  EXPECT_EQ(f.eKRS.Text(), QStringLiteral("0000012345"));
  EXPECT_EQ(f.lNazwaOPP, QStringLiteral("Fundacja, Łęków"));
}

// The calculator window as the tests answer it.
class TFakeKalkulator : public IObliczenieKosztowPracySP_Form {
 public:
  // Kept outside the window because the form receives the window as a unique_ptr and may destroy
  // it before the test looks at the calls. The state has to outlive the form that uses it.
  struct TState {
    QStringList Calls;
    int Result = 1;
    TObliczeniaKosztow O;
    TObliczeniaKosztow2 O2;
  };
  explicit TFakeKalkulator(TState& s) : S(s) {}
  void SetKogoPrzewodnik(TKogoPrzewodnik kogo) override { S.Calls << QStringLiteral("Kogo %1").arg(int(kogo)); }
  void SetZrodlo(TObliczenieKosztowPracySP_Zrodlo z) override { S.Calls << QStringLiteral("Zrodlo %1").arg(int(z)); }
  void CreateFirstFrame() override { S.Calls << QStringLiteral("CreateFirstFrame"); }
  void SetKwotaBiletow_Def(Currency value) override {
    S.Calls << QStringLiteral("Bilety %1").arg(double(value.ToExtended()));
  }
  int ShowModal() override { return S.Result; }
  TObliczeniaKosztow GetObliczenia() override { return S.O; }
  void GetObliczenia2(TObliczeniaKosztow2& counts) override { counts = S.O2; }
  TState& S;
};

struct KalkulatorCase {
  const char* name;
  int result;
  bool computed;
  int due;
  const char* bilety;
  const char* ilePodst;
  bool jedenSP, wieleSP;
  const char* ilePodw;
  bool jedenDojazd;
};

class WZFormKalkulatorTest : public WZFormTest, public ::testing::WithParamInterface<KalkulatorCase> {};

TEST_P(WZFormKalkulatorTest, TheCalculatorsResultReplacesThePersonsCosts) {
  const KalkulatorCase& c = GetParam();
  TFakeKalkulator::TState state;
  state.Result = c.result;
  // Fractions are counted in ten-thousandths, so this is 1234.50, shown in the field as 1234,50.
  // The cases compare it with the amount due.
  state.O.KwotaKosztowBiletow = Currency::FromUnits(1234, 5000);
  state.O.obliczonokoszty = c.computed;
  state.O.PrzyslugujacaKwotaKosztow = Currency::FromUnits(c.due);
  state.O2.PodstawoweIleMie = 12;
  state.O2.PodstawoweWieleEtatow = true;
  state.O2.PodwyzszoneIleMies = 0;
  Hooks.Kalkulator = [&state] { return std::make_unique<TFakeKalkulator>(state); };
  TWZ_Form f(&Services, Hooks);
  TWZKoszty& k = f.Koszty[1];
  // Each old value can be told from the new one, so the checks show which fields were replaced,
  // cleared or kept. The ticket amount typed here also has to reach the calculator as its default,
  // 10.5.
  k.eKwotaZaBilety.SetText(QStringLiteral("10,50"));
  k.cJedenSP.Checked = true;
  k.eIleSPpodwyzszone.SetText(QStringLiteral("3"));
  f.KalkulatorClick(true);
  EXPECT_EQ(state.Calls, (QStringList{"Kogo 1", "CreateFirstFrame", "Bilety 10.5"}));
  EXPECT_EQ(k.eKwotaZaBilety.Text(), QString::fromUtf8(c.bilety));
  EXPECT_EQ(k.eIleSPpodstawowe.Text(), QString::fromUtf8(c.ilePodst));
  EXPECT_EQ(k.cJedenSP.Checked, c.jedenSP);
  EXPECT_EQ(k.cWieleSP.Checked, c.wieleSP);
  EXPECT_EQ(k.eIleSPpodwyzszone.Text(), QString::fromUtf8(c.ilePodw));
  EXPECT_EQ(k.cJedenSPdojazd.Checked, c.jedenDojazd);
  EXPECT_FALSE(k.cWieleSPdojazd.Checked);
}

// Result 2 leaves the old values. With 5000 due, the tickets at 1234.50 are covered, so their
// field is cleared and the months and boxes are filled, 0 increased months being shown as empty.
// With 100 due, the tickets are higher, so the amount is entered and the basic boxes are cleared,
// while the old 3 stays. Without a computed result the ticket branch applies even with 5000 due.
INSTANTIATE_TEST_SUITE_P(
    Results, WZFormKalkulatorTest,
    ::testing::Values(KalkulatorCase{"Cancelled", 2, true, 5000, "10,50", "", true, false, "3", false},
                      KalkulatorCase{"CostsDueCoverTheTickets", 1, true, 5000, "", "12", false, true, "", false},
                      KalkulatorCase{"TicketsAboveTheCostsDue", 1, true, 100, "1234,50", "", false, false, "3", false},
                      KalkulatorCase{"NotComputed", 1, false, 5000, "1234,50", "", false, false, "3", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace UWZ_Form_test
