// The sending wizard driven offscreen through the dialog seam, against the
// stand-in gateway: one document sent without the menu, the start-check
// questions, rows and records reaching the host only after a send, the
// serial path with a collective package and separately, skipped forms and
// their re-read, the authorization dialog once per person, a cancelling
// progress callback, and the status reads.

#include "ekspedonlib/wizard/UWyborZeznaniaDoWysylki_Form.h"

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/tests/XmlGenTestSupport.h"
#include "ekspedonlib/mailbox/tests/MailboxTesting.h"
#include "ekspedonlib/ui/HTMLRaport_Form.h"
#include "ekspedonlib/ui/UEditPodpis_Form.h"
#include "ekspedonlib/wizard/UEkspedonLib.h"
#include "platform/ProgramResources.h"
#include "testing/TestEnvironment.h"
#include "tools/edekl/EDeklGen.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace UWyborZeznaniaDoWysylki_Form_test {

using namespace ekspedon;
using namespace mailbox_test;

namespace {

// A fixed clock, installed as the wizard's Now, so the time in a new row can be compared for
// equality.
const QDateTime kNow(QDate(2018, 4, 30), QTime(10, 0, 0));
// The amount 7777.77 is a marker that can be searched for in requests, rows, the report and saved
// records. Passing this string to SetExtAuthenticationData lets a send reach the mailbox without
// the authorization dialog.
const QString kKwota = QStringLiteral("NIP=1234563218,NAZWISKO=Nowak,IMIE1=Jan,DATAUR=1980-05-17,KWOTAPOP=7777.77");

// The definition offers authorization data and names the person.
const QString kStart = QStringLiteral(
    "procedure Start;\nbegin\n  Eksport('JESTBEZPODPISU') := 1;\n  Eksport('OPISBEZPODPISU') := 'Opis';\n"
    "  Eksport('NIP') := '1234563218';\n  Eksport('NAZWISKO') := 'Nowak';\n  Eksport('IMIE1') := 'Jan';\n"
    "  Eksport('DATAUR') := '1980-05-17';\nend;");

// With packages false the list of changed lines stays empty and a form has no NextForm loop. The
// tests that combine forms pass true.
QString Definition(bool packages) {
  // In a package every form adds one child block, until NextForm says no.
  const QStringList changed =
      packages ? QStringList{QStringLiteral("?Deklaracja.PozycjeSzczegolowe.tns:Dziecko=NextForm"),
                             QStringLiteral("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:PESEL=Tekst(20)"),
                             QStringLiteral("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:Imie=Tekst(30)")}
               : QStringList{};
  return DigXBytesToText(FixtureDefinition(kStart, 1, changed));
}

QStringList FormText(const QString& id, const QString& extra = QString()) {
  // The fixture text is written for form 1, so the section name and the ID line are renumbered
  // afterwards. extra adds header lines such as "PackID=P1" or "Korekta=1".
  QStringList lines = FixtureFormText(QStringLiteral("PITX"), QStringLiteral("Type=01\nname=PIT-X %1\n").arg(id) + extra);
  lines.replaceInStrings(QStringLiteral("[Form_1]"), QStringLiteral("[Form_%1]").arg(id));
  // Anchored at both ends so that only the exact line "ID=1" changes, not a longer line containing
  // it.
  lines.replaceInStrings(QRegularExpression(QStringLiteral("^ID=1$")), QStringLiteral("ID=") + id);
  // Every form its own child numbers: a package must not repeat them.
  lines.replaceInStrings(QStringLiteral("p20=12345678901"), QStringLiteral("p20=%1").arg(12345678900LL + id.toLongLong()));
  return lines;
}

// Stands in for the host. Each call is kept as "ID|Data" in order of arrival, so tests can check
// the number of calls, the newest record and, with "1|", an emptied one.
struct TSaver : IEkspedonLibOnSaveData {
  QStringList calls;
  void OnSaveData(const QString& ID, const QString& Data) override { calls << ID + u'|' + Data; }
};

// Keeps the reported positions in order. With cancelAt0 it sets the by-reference Cancel flag at
// position 0, before any form has been counted as done.
struct TProgress : IProgressbarEvent {
  QList<int> positions;
  bool cancelAt0 = false;
  void OnProgress(int, int, int Position, bool& Cancel, int) override {
    positions << Position;
    if (cancelAt0 && Position == 0) Cancel = true;
  }
};

// The time lies one day before kNow, which tells loaded rows from those a test creates. The XML is
// a non-empty dummy because RowCheckMessage refuses a row without it.
TSendEntry Entry(const QString& id, int status, bool test = false) {
  TSendEntry e;
  e.idRef = id;
  e.czas = kNow.addDays(-1);
  e.statusNo = status;
  e.test = test;
  e.XML = QStringLiteral("<a/>");
  return e;
}

// Shares one setup between all wizard tests: data owns the forms and the stored records, wizard is
// filled from it, and saver plays the host. A test calls Load before it uses data or wizard; tests
// of the library's own calls can leave both null.
class Wizard : public MailboxTest {
 protected:
  // The pause and clock hooks are static. Replacing them makes status polling instant and
  // recorded, and makes the time predictable.
  void SetUp() override {
    MailboxTest::SetUp();
    TSelectFormulToSend_Form::StatusPause = [this](int ms) { pauses << ms; };
    TSelectFormulToSend_Form::Now = [] { return kNow; };
    // The report is global too, so lines left by an earlier test would satisfy or spoil the text
    // checks.
    raport::ClearRaport();
    saver = std::make_shared<TSaver>();
  }
  void TearDown() override {
    // The wizard goes first because it holds pointers to forms that data owns; SelectedFormul
    // returns the same pointer as Form.
    wizard.reset();
    data.reset();
    raport::ClearRaport();
    // The hook from SetUp captures this fixture and must not outlive it, so one without a capture
    // takes its place.
    TSelectFormulToSend_Form::StatusPause = [](int) {};
    MailboxTest::TearDown();
  }

  // Loads the forms and their records (ID -> entries) and fills a wizard.
  void Load(const QStringList& text, const QHash<QString, std::vector<TSendEntry>>& records = {},
            bool packages = false) {
    // The order matters: the forms are read first, their records are stored next, and only then is
    // the wizard filled, so that its rows come from those records.
    data = std::make_unique<TEkspedon3_Form>();
    data->WczytajDane(text);
    // A fresh in-memory store keeps the records of one test from reaching another.
    data->dataFile = std::make_unique<TFastMemIniFile>();
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
      QStringList states, ids;
      for (const TSendEntry& e : it.value()) {
        // A test entry is stored in States as "test" and not by its number: a test 200 followed by
        // a real 200 gives the states "test" and "200".
        states << (e.test ? QStringLiteral("test") : QString::number(e.statusNo));
        ids << e.idRef;
      }
      data->SaveData(nullptr, QStringLiteral("01"), it.key(), EncodeSendEntryList(it.value()), EncodeCommaList(states),
                     EncodeCommaList(ids));
    }
    wizard = std::make_unique<TSelectFormulToSend_Form>();
    // A failed ASSERT leaves Load only. The test body would go on with a wizard that was not
    // filled.
    ASSERT_TRUE(wizard->AddDigX(QStringLiteral("pitx"), Definition(packages)));
    data->WypelnijOknoWysylki(*wizard);
    wizard->SetOnSaveData(saver);
  }
  // Gives the form itself, not a copy, so its pointer can be compared with the wizard's selection
  // and its Printed state read after a send.
  TFormulData* Form(const QString& id) const { return data->zestaw->GetFormulDataByID(id); }
  // A missing key reads as an empty string, so an absent record and an emptied one look the same
  // here.
  QString Record(const QString& id, const QString& key) const { return data->dataFile->ReadString(id, key, QString()); }
  // Decodes what is stored for the form, independently of the rows the wizard displays. Tests use
  // it to show that a result was written down and not merely shown.
  std::vector<TSendEntry> Entries(const QString& id) const {
    QString list;
    data->LoadData(nullptr, id, list);
    return DecodeSendEntryList(list, 2018, true);
  }
  static QString Report() { return raport::Raport().Lines.join(u'\n'); }

  std::unique_ptr<TEkspedon3_Form> data;
  std::unique_ptr<TSelectFormulToSend_Form> wizard;
  std::shared_ptr<TSaver> saver;
  QList<int> pauses;
};

// Follows a single send from start to end: no hand-over before it, then the dialogs, the row, the
// stored record, and at last the host's copy. The checks on the marker amount run through all of
// these places.
TEST_F(Wizard, OneFormIsSelectedAndSentWithoutTheMenuAndItsRecordReachesTheHostAfterTheSend) {
  Load(FormText(QStringLiteral("1")));
  ASSERT_EQ(wizard->SelectedFormul(), Form(QStringLiteral("1")));
  EXPECT_TRUE(wizard->Rows().empty());
  // A record written before any send stays with the library.
  wizard->ZapiszDaneDoPolaEDeklaracje(Form(QStringLiteral("1")));
  QCoreApplication::processEvents();
  // The condition never holds, so the event loop runs for the whole time allowed. A deferred
  // hand-over would arrive within it, which gives the empty list below its meaning.
  PumpUntil([] { return false; }, 30);
  EXPECT_TRUE(saver->calls.isEmpty());

  wizard->SetExtAuthenticationData(kKwota);
  // The gateway's answer has to be scripted before Wyslij starts the send.
  Server->ScriptSends({Sent(200, QStringLiteral("R1"))});
  TDialogScript script;
  // The dialogs are answered in the order they appear: the mailbox first, then the box with the
  // interpreted status.
  script.Then(SignAndSend()).Answer(IDOK);
  wizard->Wyslij(TSendItem::Button);

  // Exactly two dialogs. A question from the start check or an authorization dialog would raise
  // the count.
  ASSERT_EQ(script.Requests().size(), 2) << Report().toStdString();
  EXPECT_EQ(script.Requests()[0].Kind, TDialogKind::Modal);
  EXPECT_EQ(script.Requests()[1].Caption, QStringLiteral("Wysyłanie deklaracji do US..."));
  // This is the message InterpretStatus builds for status 200 on the production client.
  EXPECT_EQ(script.Requests()[1].Text,
            QStringLiteral("Status informuje że dokument został przetworzony poprawnie.\nMożesz wydrukować \"Urzędowe "
                           "Potwierdzenie Odbioru\""));
  EXPECT_FALSE(wizard->SendMenu->isVisible());
  ASSERT_EQ(wizard->Rows().size(), 1u);
  const TSendEntry& row = wizard->Rows()[0];
  EXPECT_EQ(row.idRef, QStringLiteral("R1"));
  EXPECT_EQ(row.statusNo, 200);
  EXPECT_EQ(wizard->StanCell(0), QStringLiteral("WYSŁANE"));
  // Follows from MarkPrinted, which InterpretStatus sets for an accepted production document
  // outside a serial run.
  EXPECT_TRUE(Form(QStringLiteral("1"))->Printed());
  EXPECT_TRUE(wizard->BylaTransmisja());
  EXPECT_TRUE(wizard->KoniecznyZapisDanych());
  EXPECT_EQ(Record(QStringLiteral("1"), QStringLiteral("States")), QStringLiteral("200"));
  EXPECT_EQ(Record(QStringLiteral("1"), QStringLiteral("IdRefs")), QStringLiteral("R1"));

  // The gateway got the authorization block; nothing the library keeps has it.
  bool sentBlock = false;
  // One request with the block is enough, since later ones such as status reads need not carry it.
  for (const TGatewayRequest& r : NewRequests()) sentBlock |= r.Document.contains("7777.77");
  EXPECT_TRUE(sentBlock);
  EXPECT_FALSE(row.XML.contains(QStringLiteral("7777")));
  EXPECT_FALSE(Report().contains(QStringLiteral("7777")));

  // The hand-over is deferred a moment; a slow machine may hand the record
  // over once after the send and again after the status poll, the newest last.
  ASSERT_TRUE(PumpUntil([&] { return !saver->calls.isEmpty(); }, 5000));
  // Only the last call is decoded because the record may be handed over more than once. The two
  // characters cut off below are the form's ID and the separator.
  const QString& last = saver->calls.last();
  ASSERT_TRUE(last.startsWith(QStringLiteral("1|")));
  const auto handed = DecodeSendEntryList(last.mid(2), 2018);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].idRef, QStringLiteral("R1"));
  EXPECT_EQ(handed[0].czas, kNow);
  EXPECT_EQ(handed[0].statusNo, 200);
  // Every hand-over is searched, not just the last, since an earlier one could also have carried
  // the amount.
  for (const QString& call : saver->calls) EXPECT_FALSE(call.contains(QStringLiteral("7777")));
  EXPECT_TRUE(Report().contains(QStringLiteral("Zainicjowano tworzenie danych zeznania: PIT-X 1 do systemu "
                                               "e-Deklaracje.")));
}

// ---- The program's own definitions ----------------------------------------------------------

// The program's binding definition of a form: its resource, a zlib stream of
// UTF-16LE text after "zipdeflate:".
QString ProgramDefinition(const QString& symbol) {
  QByteArray packed;
  return FindProgramResource(symbol + QStringLiteral("_DIGX"), packed) ? DigXResourceText(packed) : QString();
}

// A PIT-37 addressed to an office the Ministry's list lacks (typed with a
// code of its own) is refused by its own validation before anything goes
// to the gateway: the report names box KodUrzedu and says in Polish that the
// code is not on the list, without spelling out the list's 400 offices.
TEST_F(Wizard, AnOfficeOutsideTheMinistrysListIsRefusedBeforeSendingNamingKodUrzedu) {
  const QList<edekl::TFormularz> forms =
      edekl::Formularze(QStringLiteral(EDEKL_SOURCE_DIR), QStringLiteral(EDEKL_TABLES_DIR));
  const auto f = std::find_if(forms.begin(), forms.end(), [](const edekl::TFormularz& x) { return x.Symbol == u"PIT37_24"; });
  // Stops before the iterator is dereferenced if the form is not in the generated list.
  ASSERT_NE(f, forms.end());
  QStringList text;
  // Copies the sample form and swaps a single line, the box the form description names as Urzad.
  // Everything else stays as in the sample, which ties the refusal to the office code.
  for (const QString& line : edekl::TekstPrzykladowy(*f, false))
    text << (line.startsWith(QStringLiteral("p%1=").arg(f->Urzad))
                 ? QStringLiteral("p%1=9901 Urząd Skarbowy w Przykładowie").arg(f->Urzad)
                 : line);
  // Repeats the steps of Load by hand, because Load binds the fixture's own small definition and
  // this test needs the program's.
  data = std::make_unique<TEkspedon3_Form>();
  data->WczytajDane(text);
  data->dataFile = std::make_unique<TFastMemIniFile>();
  wizard = std::make_unique<TSelectFormulToSend_Form>();
  ASSERT_TRUE(wizard->AddDigX(f->Symbol, ProgramDefinition(f->Symbol)));
  data->WypelnijOknoWysylki(*wizard);
  wizard->SetOnSaveData(saver);
  wizard->SetExtAuthenticationData(kKwota);
  // The gateway stands ready to accept and the mailbox is ready to send, so the missing request
  // can only come from the wizard's own refusal.
  Server->ScriptSends({Sent(200, QStringLiteral("R1"))});
  TDialogScript script;
  script.Then(SignAndSend()).Answer(IDOK);
  wizard->Wyslij(TSendItem::Button);

  // Neither a request nor a row may exist: the refusal comes before the gateway is contacted and
  // leaves no trace in the form's history.
  EXPECT_TRUE(NewRequests().isEmpty()) << Report().toStdString();
  EXPECT_TRUE(wizard->Rows().empty());
  const QString report = Report();
  QString line;
  // Keeps the last report line that mentions the box, so the message is looked for next to the
  // box's name and not just anywhere in the report.
  for (const QString& l : report.split(u'\n'))
    if (l.contains(QStringLiteral("KodUrzedu"))) line = l;
  EXPECT_TRUE(line.contains(QStringLiteral("Kod urzędu skarbowego \"9901\" nie występuje w wykazie urzędów skarbowych "
                                           "Ministerstwa Finansów")))
      << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Wysyłanie danych nie może być kontynuowane"))) << report.toStdString();
  // Samples of office names and codes from the list; finding one would mean the list was spelled
  // out.
  for (const char* listed : {"BOLESŁAWCU", "0203", "3271"})
    EXPECT_FALSE(report.contains(QString::fromUtf8(listed))) << listed << "\n" << report.toStdString();
}

// One start situation: the rows already stored, extra header lines for the form, the wizard's mode
// and the question expected. An empty question means that the check asks nothing.
struct StartCase {
  const char* name;
  std::vector<TSendEntry> rows;
  const char* extra;
  bool test;
  const char16_t* question;  // empty: none, the mailbox is next
};

class StartQuestions : public Wizard, public ::testing::WithParamInterface<StartCase> {};

// Answers No to whatever the start check asks. Where a question is expected it must be the single
// dialog, and where none is, the first dialog must already be a modal form.
TEST_P(StartQuestions, ARefusalSendsNothing) {
  const StartCase& c = GetParam();
  Load(FormText(QStringLiteral("1"), QString::fromLatin1(c.extra)), {{QStringLiteral("1"), c.rows}});
  wizard->SetTestMode(c.test);
  wizard->SetExtAuthenticationData(kKwota);
  TDialogScript script;
  script.Answer(IDNO);
  wizard->Wyslij(TSendItem::Single);
  ASSERT_FALSE(script.Requests().isEmpty());
  const QString q = QString::fromUtf16(c.question);
  if (q.isEmpty()) {
    EXPECT_EQ(script.Requests()[0].Kind, TDialogKind::Modal) << "straight to the mailbox";
  } else {
    EXPECT_EQ(script.Requests()[0].Text, q);
    EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("UWAGA !"));
    // With MB_DEFBUTTON2 the preselected button of a Yes/No box is No, so pressing Enter does not
    // send the document twice.
    EXPECT_EQ(script.Requests()[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(script.Requests().size(), 1);
    // A refusal adds no row and removes none.
    EXPECT_EQ(wizard->Rows().size(), c.rows.size());
  }
  // Holds for both outcomes: without a completed send the host receives nothing.
  EXPECT_TRUE(saver->calls.isEmpty());
}

// The cases follow StartCheckQuestions. A real 200 asks unless the form is a correction, a 200
// from the test gateway is skipped, 302 counts as awaiting, and test mode returns before looking
// at any row.
INSTANTIATE_TEST_SUITE_P(
    Wizard, StartQuestions,
    ::testing::Values(StartCase{"Accepted", {Entry("A", 200)}, "", false, kPytanieWyslanyPrzyjety},
                      StartCase{"AcceptedCorrection", {Entry("A", 200)}, "Korekta=1\n", false, u""},
                      StartCase{"AcceptedTestRow", {Entry("A", 200, true)}, "", false, u""},
                      StartCase{"Awaiting", {Entry("A", 302)}, "", false, kPytanieOczekuje},
                      StartCase{"TestModeAsksNothing", {Entry("A", 200)}, "", true, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The second entry has status 0 and no identifier, so the stored IdRefs list ends in an empty
// element. Loading must still yield two rows, with the text of the second intact.
TEST_F(Wizard, ARowWithoutAnIdentifierSurvivesTheNextLoad) {
  TSendEntry warning = Entry(QString(), 0);
  warning.statusTx = QStringLiteral("Brak");
  Load(FormText(QStringLiteral("1")), {{QStringLiteral("1"), {Entry("A", 400), warning}}});
  ASSERT_EQ(wizard->Rows().size(), 2u);
  EXPECT_TRUE(wizard->Rows()[1].idRef.isEmpty());
  EXPECT_EQ(wizard->Rows()[1].statusTx, QStringLiteral("Brak"));
}

// With two forms and none selected, the button cannot know what to send and opens the menu; no
// dialog may appear.
TEST_F(Wizard, TwoFormsWithoutASelectionOpenTheSendMenu) {
  Load(FormText(QStringLiteral("1")) + FormText(QStringLiteral("2")));
  EXPECT_EQ(wizard->MainFormCount(), 2);
  EXPECT_EQ(wizard->SelectedFormul(), nullptr);
  TDialogScript script;
  wizard->show();
  wizard->Wyslij(TSendItem::Button);
  EXPECT_TRUE(wizard->SendMenu->isVisible());
  EXPECT_TRUE(script.Requests().isEmpty());
  wizard->SendMenu->hide();
  wizard->UpdateMenu();
  // Neither form has a PackID line here, so sending separately is offered and already checked
  // while merging is disabled.
  EXPECT_TRUE(wizard->mi_WyslijOsobno->isEnabled());
  EXPECT_TRUE(wizard->mi_WyslijOsobno->isChecked());
  EXPECT_FALSE(wizard->mi_WyslijScalaj->isEnabled());
  wizard->hide();
}

// Both forms share PackID P1 and the definition loops with NextForm, so one document must hold a
// child block from each form. The single answer R P is then recorded under both.
TEST_F(Wizard, TwoFormsOfOnePackageGoAsOneDocumentAndBothGetTheEntry) {
  const QString pack = QStringLiteral("PackID=P1\n");
  Load(FormText(QStringLiteral("1"), pack) + FormText(QStringLiteral("2"), pack), {}, true);
  ASSERT_TRUE(wizard->CzySaPakietyZbiorcze());
  wizard->SetExtAuthenticationData(kKwota);
  Server->ScriptSends({Sent(200, QStringLiteral("RP"))});
  TDialogScript script;
  script.Then(SignAndSend());
  wizard->Wyslij(TSendItem::AllMerged);
  // The mailbox is the sole dialog; unlike the single send, no status box follows.
  ASSERT_EQ(script.Requests().size(), 1) << Report().toStdString();
  int sends = 0;
  for (const TGatewayRequest& r : NewRequests())
    if (!r.Document.isEmpty()) {
      ++sends;
      EXPECT_EQ(r.Document.count("<tns:Dziecko>"), 2) << r.Document.toStdString();
    }
  EXPECT_EQ(sends, 1);
  const auto first = Entries(QStringLiteral("1"));
  const auto second = Entries(QStringLiteral("2"));
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].idRef, QStringLiteral("RP"));
  EXPECT_EQ(second[0].idRef, QStringLiteral("RP"));
  EXPECT_EQ(first[0].statusNo, 200);
  EXPECT_EQ(second[0].statusNo, 200);
  EXPECT_TRUE(first[0].XML.contains(QStringLiteral("Dziecko")));
  // The full XML is kept with form 1 alone. Form 2 stores a sentence pointing there, and its
  // receipt is handled the same way, so whoever reads form 2's data must expect a reference
  // instead of XML.
  EXPECT_TRUE(second[0].XML.startsWith(QStringLiteral("Dane XML są zapamiętane w formularzu: 1 - Paczka formularzy.")))
      << second[0].XML.toStdString();
  EXPECT_TRUE(second[0].UPO.startsWith(QStringLiteral("Dane UPO są zapamiętane w formularzu: 1 - ")));
  EXPECT_TRUE(Report().contains(QStringLiteral("Dodanie do \"paczki\" kolejnego formularza: PIT-X 2.")));
}

// The same package as in the merged test, but sent one by one: two documents with two references,
// and the forms remain members of P1 afterwards.
TEST_F(Wizard, SendAllSeparatelyBuildsTwoDocumentsAndSwitchesPackagesOnAgain) {
  const QString pack = QStringLiteral("PackID=P1\n");
  Load(FormText(QStringLiteral("1"), pack) + FormText(QStringLiteral("2"), pack), {}, true);
  wizard->SetExtAuthenticationData(kKwota);
  Server->ScriptSends({Sent(200, QStringLiteral("RA")), Sent(200, QStringLiteral("RB"))});
  TDialogScript script;
  script.Then(SignAndSend());
  wizard->Wyslij(TSendItem::AllSeparately);
  QStringList refs = {Entries(QStringLiteral("1")).at(0).idRef, Entries(QStringLiteral("2")).at(0).idRef};
  // Sorted because the test does not fix which form is given which reference, only that both are
  // used once.
  refs.sort();
  EXPECT_EQ(refs, (QStringList{"RA", "RB"}));
  EXPECT_EQ(Form(QStringLiteral("2"))->PackID(), QStringLiteral("P1"));
}

// SentBeforeStatus gives 102 for form 1 and 200 for form 2, since it counts test entries as well.
// Both are skipped and only form 3 is sent, which is why one send is scripted. Afterwards the
// waiting form 1 is asked about again.
TEST_F(Wizard, SkippedFormsAreReadAgainUnlessAccepted) {
  // Form 1 waits (102), form 2 was accepted on the test gateway, form 3 is new.
  Load(FormText(QStringLiteral("1")) + FormText(QStringLiteral("2")) + FormText(QStringLiteral("3")),
       {{QStringLiteral("1"), {Entry("OLD", 102)}}, {QStringLiteral("2"), {Entry("T", 200, true)}}});
  wizard->SetExtAuthenticationData(kKwota);
  Server->ScriptSends({Sent(200, QStringLiteral("R3"))});
  // The waiting document has been accepted in the meantime, so reading it again must raise the
  // stored 102 to 200.
  Server->ScriptStatus(QStringLiteral("OLD"), {TGatewayStep::Accepted()});
  TDialogScript script;
  script.Then(SignAndSend());
  wizard->Wyslij(TSendItem::AllSeparately);
  const QString report = Report();
  EXPECT_TRUE(report.contains(QStringLiteral("Pominięcie wcześniej wysłanego (status:102) formularza: PIT-X 1.")));
  EXPECT_TRUE(report.contains(QStringLiteral("Pominięcie wcześniej wysłanego (status:200) formularza: PIT-X 2.")));
  EXPECT_EQ(Entries(QStringLiteral("1")).at(0).statusNo, 200) << "read again";
  // Still one entry: skipping neither sends the form nor adds a row to it.
  EXPECT_EQ(Entries(QStringLiteral("2")).size(), 1u);
  EXPECT_EQ(Entries(QStringLiteral("3")).at(0).idRef, QStringLiteral("R3"));
  int oldReads = 0, testReads = 0;
  for (const TGatewayRequest& r : NewRequests()) {
    // A comparison counts as 0 or 1, so the sums give the number of status reads: one for the
    // waiting document, none for the accepted test one.
    oldReads += r.NrRef == QLatin1String("OLD");
    testReads += r.NrRef == QLatin1String("T");
  }
  EXPECT_EQ(oldReads, 1);
  EXPECT_EQ(testReads, 0);
}

// No authorization data is set beforehand, so the wizard has to ask. Both forms are bound to the
// same definition and therefore name the same person, and the answer given once must serve both
// documents.
TEST_F(Wizard, TheAuthorizationDialogIsShownOncePerPerson) {
  Load(FormText(QStringLiteral("1")) + FormText(QStringLiteral("2")));
  Server->ScriptSends({Sent(200, QStringLiteral("RA")), Sent(200, QStringLiteral("RB"))});
  TDialogScript script;
  script.Then([](const TDialogRequest& r) {
    auto* f = qobject_cast<TEditPodpis_Form*>(r.Dialog);
    // Any other dialog arriving first is rejected, so a wrong order shows up in the counts below.
    if (!f) return TDialogAnswer{QDialog::Rejected, {}};
    f->e_Kwota->setText(QStringLiteral("123,45"));
    f->b_BezPodpisu->click();
    return TDialogAnswer{};
  });
  script.Then(SignAndSend());
  wizard->Wyslij(TSendItem::AllSeparately);
  int dialogs = 0;
  // Counted by caption, because the mailbox is among the requests too.
  for (const TDialogRequest& r : script.Requests()) dialogs += r.Caption == QStringLiteral("Wysyłanie zeznania");
  EXPECT_EQ(dialogs, 1) << Report().toStdString();
  int withAmount = 0;
  // The amount typed with a comma must arrive with a point, and in both documents, which shows
  // that the second form reused the first answer.
  for (const TGatewayRequest& r : NewRequests()) withAmount += r.Document.contains("<podp:Kwota>123.45</podp:Kwota>");
  EXPECT_EQ(withAmount, 2);
}

// Calls TworzXMLe directly with the cancelling callback. Positions holding a single 0 prove that
// no step was reported after the cancel, and the empty lists that no document, dialog or request
// came out of the run.
TEST_F(Wizard, ACancellingProgressCallbackBuildsAndSendsNothing) {
  Load(FormText(QStringLiteral("1")) + FormText(QStringLiteral("2")));
  TProgress progress;
  progress.cancelAt0 = true;
  TDialogScript script;
  QList<QByteArray> xmls;
  wizard->TworzXMLe(true, {Form(QStringLiteral("1")), Form(QStringLiteral("2"))}, xmls, &progress, true);
  EXPECT_TRUE(xmls.isEmpty());
  EXPECT_EQ(progress.positions, QList<int>{0});
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_TRUE(NewRequests().isEmpty());
  EXPECT_TRUE(Report().contains(QStringLiteral("Tworzenie danych zostało przerwane przez użytkownika.")));
}

// The statuses the gateway gives in turn and the number of reads expected. A list shorter than the
// reads has its last status repeated, as the case with 102 and five reads relies on.
struct PollCase {
  const char* name;
  QList<int> statuses;
  int reads;
};

class StatusPolling : public Wizard, public ::testing::WithParamInterface<PollCase> {};

// Checks the number of reads through the recorded pauses: three reads leave two pauses, five leave
// four, and a single read leaves none.
TEST_P(StatusPolling, ReadsAgainWhileTheGatewayIsWorkingAtMostFiveTimes) {
  // The row starts with status 0, so any other number found later must come from a read.
  Load(FormText(QStringLiteral("1")), {{QStringLiteral("1"), {Entry("S1", 0)}}});
  QList<TGatewayStep> steps;
  for (int s : GetParam().statuses) {
    // An accepted status comes with its receipt.
    TGatewayStep step = s == 200 ? TGatewayStep::Accepted() : TGatewayStep::Status(s);
    // The description contains a tag on purpose, to show that it reaches the report as escaped
    // text.
    step.StatusOpis = QStringLiteral("Opis <i>");
    steps << step;
  }
  Server->ScriptStatus(QStringLiteral("S1"), steps);
  TDialogScript script;
  script.Answer(IDOK);
  wizard->SprawdzStatus();
  // One pause of 250 ms between two reads.
  EXPECT_EQ(pauses, QList<int>(GetParam().reads - 1, 250));
  // Picks the status of the last read: for 301, 302, 200 and three reads it is index 2, so 200;
  // for the lone 102 and five reads it is min(5, 1) - 1 = 0, so 102.
  EXPECT_EQ(wizard->Rows().at(0).statusNo,
            GetParam().statuses.at(std::min(GetParam().reads, int(GetParam().statuses.size())) - 1));
  // The gateway's text is shown, never taken as markup.
  EXPECT_TRUE(Report().contains(QStringLiteral("Opis statusu: <b>Opis &lt;i&gt;</b>"))) << Report().toStdString();
  ASSERT_TRUE(PumpUntil([&] { return !saver->calls.isEmpty(); }, 5000)) << "a status read hands the record over";
}

// 300 is a processing status for production but not one that IsRepeatStatus accepts, so it is read
// once and kept.
INSTANTIATE_TEST_SUITE_P(Wizard, StatusPolling,
                         ::testing::Values(PollCase{"StopsAtTheFirstOther", {301, 302, 200}, 3},
                                           PollCase{"FiveAtMost", {102}, 5},
                                           PollCase{"300IsNotRepeated", {300}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A status read answered by an error page, a fault or an empty body is no
// news: an accepted row keeps its status and receipt, a waiting row its
// status; no record reaches the host, and the user is told why.
class WizardNoNews : public Wizard,
                     public ::testing::WithParamInterface<std::tuple<TGatewayStep::TKind, int>> {};

// Runs six times: an HTML page, a fault and an empty body, for a row with 200 and for one with
// 301. The row is compared in the wizard as well as in the store.
TEST_P(WizardNoNews, TheRowKeepsItsStatusAndReceiptAndNoRecordReachesTheHost) {
  const auto [kind, before] = GetParam();
  TSendEntry row = Entry(QStringLiteral("NN%1").arg(before), before);
  // Only the accepted row has a receipt to lose; the waiting one must keep its empty field.
  if (before == 200) row.UPO = QString::fromUtf8(TStandInGateway::Receipt(row.idRef));
  Load(FormText(QStringLiteral("1")), {{QStringLiteral("1"), {row}}});
  Server->ScriptStatus(row.idRef, {TGatewayStep::Of(kind)});
  TDialogScript script;
  script.Answer(IDOK);
  wizard->SprawdzStatus();
  ASSERT_EQ(wizard->Rows().size(), 1u);
  EXPECT_EQ(wizard->Rows()[0].statusNo, before);
  EXPECT_EQ(wizard->Rows()[0].UPO, row.UPO);
  ASSERT_EQ(script.Requests().size(), 1);
  const QString text = script.Requests()[0].Text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Wystąpił błąd \""))) << text.toStdString();
  // Two quotes side by side would mean that the reason between them is empty.
  EXPECT_FALSE(text.contains(QStringLiteral("\"\""))) << "the reason is given";
  // Gives a pending save the chance to reach the host now, so the empty list below is not just a
  // matter of having looked too early.
  wizard->SaveTimerWork();
  QCoreApplication::processEvents();
  EXPECT_TRUE(saver->calls.isEmpty());
  const std::vector<TSendEntry> stored = Entries(QStringLiteral("1"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].statusNo, before);
  EXPECT_EQ(stored[0].UPO, row.UPO);
}

// Combine pairs each kind of answer with both starting statuses.
INSTANTIATE_TEST_SUITE_P(PageFaultEmpty, WizardNoNews,
                         ::testing::Combine(::testing::Values(TGatewayStep::TKind::Html, TGatewayStep::TKind::Fault,
                                                              TGatewayStep::TKind::Empty),
                                            ::testing::Values(200, 301)));

TEST_F(Wizard, TheReceiptButtonRefusesATestRowAndCallsTheHostsPrintoutForAnAcceptedOne) {
  // Records the status and the XML the wizard passes on. The last argument is ignored.
  struct TPrint : IEkspedonLibUPOPrint {
    QStringList calls;
    void UPOPrint(TEkspedonWindowHandle, const QString& s, const QString& x, const QString&) override {
      calls << s + u'|' + x;
    }
  };
  auto print = std::make_shared<TPrint>();
  Load(FormText(QStringLiteral("1")), {{QStringLiteral("1"), {Entry("T", 200, true), Entry("P", 200)}}});
  wizard->SetUPOPrint(print);
  TDialogScript script;
  // Row 0 has status 200 but comes from the test gateway. It must end in a message box, and the
  // host's printout must not be called.
  wizard->SetCurrentRow(0);
  wizard->DrukujUPO();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Drukowanie \"UPO\""));
  EXPECT_TRUE(print->calls.isEmpty());
  wizard->SetCurrentRow(1);
  wizard->DrukujUPO();
  // One call in all, with the number of the production row and the dummy XML from Entry.
  EXPECT_EQ(print->calls, QStringList{QStringLiteral("200|<a/>")});
}

// Works through the library's own functions, which use a wizard of their own, so Load is not
// called. The static clock still applies, which is why the appended row carries kNow.
TEST_F(Wizard, ReadStatusOfAnUnknownIdentifierAppendsARowAndTheRunEnds) {
  ASSERT_TRUE(lib::AddDigX(QStringLiteral("pitx"), Definition(false)));
  ASSERT_TRUE(lib::AddData(FormText(QStringLiteral("1")).join(QStringLiteral("\r\n"))));
  Server->ScriptStatus(QStringLiteral("NEW"), {TGatewayStep::Status(400, QStringLiteral("Błąd"))});
  TDialogScript script;
  QString raport, tx;
  int no = 0;
  // The form has no row for this identifier, so the status read must create one. The results come
  // back through the by-reference arguments.
  EXPECT_TRUE(lib::ReadStatus(0, QStringLiteral("NEW"), raport, no, tx, false, true));
  EXPECT_EQ(no, 400);
  EXPECT_EQ(tx, QStringLiteral("Błąd"));
  EXPECT_TRUE(script.Requests().isEmpty()) << "silent: no box";
  EXPECT_TRUE(raport::IsRaportShown()) << "the report window instead";
  EXPECT_TRUE(raport.contains(QStringLiteral("Numer statusu: <b>400</b>")));
  ASSERT_NE(lib::Wizard(), nullptr);
  ASSERT_EQ(lib::Wizard()->Rows().size(), 1u);
  EXPECT_EQ(lib::Wizard()->Rows()[0].czas, kNow);
  // Marks the run as ended. The rows stay readable until the next AddDigX clears them, as the
  // following lines check.
  EXPECT_TRUE(lib::Wizard()->FCzyszczenie);
  // The next call starts a fresh run.
  ASSERT_TRUE(lib::AddDigX(QStringLiteral("pitx"), Definition(false)));
  EXPECT_TRUE(lib::Wizard()->Rows().empty());
  // The library's wizard is shared state and would otherwise carry this run into later tests.
  lib::Clear();
}

// Usun is called twice, answered No and then Yes, so the same row is first kept and then removed.
TEST_F(Wizard, DeletingTheOnlyRowHandsTheHostAnEmptyRecord) {
  Load(FormText(QStringLiteral("1")), {{QStringLiteral("1"), {Entry(QStringLiteral("A"), 400)}}});
  TDialogScript script;
  script.Answer(IDNO).Answer(IDYES);
  wizard->Usun();
  EXPECT_EQ(wizard->Rows().size(), 1u) << "No keeps the row";
  wizard->Usun();
  EXPECT_TRUE(wizard->Rows().empty());
  ASSERT_EQ(script.Requests().size(), 2);
  EXPECT_EQ(script.Requests()[0].Text,
            QStringLiteral("Czy usunąć wybrany status ?\n\nUwaga! Usunięcie jest nieodwracalne."));
  EXPECT_EQ(script.Requests()[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  // The stored record must be emptied as well, or the deleted row would return at the next load.
  EXPECT_TRUE(Record(QStringLiteral("1"), QStringLiteral("States")).isEmpty());
  EXPECT_TRUE(Record(QStringLiteral("1"), QStringLiteral("IdRefs")).isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return !saver->calls.isEmpty(); }, 5000));
  // The host gets exactly one call, the form's ID with empty data, so it can clear its own copy;
  // silence would leave the old record in place.
  EXPECT_EQ(saver->calls, QStringList{QStringLiteral("1|")});
}

// Feeds the page a status text with markup and a receipt that is already escaped.
TEST_F(Wizard, TheInformationPageEscapesWhatTheGatewaySent) {
  TSendEntry e = Entry(QStringLiteral("A1"), 200);
  e.statusTx = QStringLiteral("<script>x</script>");
  e.UPO = QStringLiteral("&lt;Potwierdzenie&gt;ok&lt;/Potwierdzenie&gt;");
  // The value for a correction flag that was not recorded; the page must say so instead of
  // answering yes or no.
  e.CzyKorekta = -1;
  Load(FormText(QStringLiteral("1")), {{QStringLiteral("1"), {e}}});
  wizard->WiecejInformacji();
  const QString page = raport::Raport().Lines.last();
  EXPECT_TRUE(page.startsWith(QStringLiteral("<h2>Informacje o wysłanym zeznaniu:</h2><ul>"))) << page.toStdString();
  EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
  // The raw tags come out escaped once.
  EXPECT_TRUE(page.contains(QStringLiteral("<li><b>Opis statusu: </b>&lt;script&gt;x&lt;/script&gt;</li>")));
  EXPECT_TRUE(page.contains(QStringLiteral(
      "<li><b>Korekta zeznania: </b>Cel złożenia nie został zapamiętany w starszej wersji programu.</li>")));
  // The receipt's entities must appear as they were, not with their ampersands escaped a second
  // time.
  EXPECT_TRUE(page.contains(QStringLiteral("<b>Odebrane dane: </b></li><br><p>&lt;Potwierdzenie&gt;ok")));
  EXPECT_TRUE(page.endsWith(QStringLiteral("</ul><h2>KONIEC</h2>")));
  EXPECT_TRUE(raport::IsRaportShown());
}

TEST_F(Wizard, TheDefinitionListNamesTheFilesOfTheProgramFolders) {
  Load(FormText(QStringLiteral("1")));
  const QString program = koltar::testing::MakeTempDir(QStringLiteral("program"));
  // Opening a file for writing does not create its folder, so the subfolder must exist first.
  QDir(program).mkpath(QStringLiteral("DigX"));
  // Covers one rule per name: a.digx is found in the program folder, B.DIGX in the subfolder
  // despite its capital extension, c.txt is left out, and the second a.digx must not be listed
  // again. The files stay empty because only their names matter.
  for (const QString& name : {QStringLiteral("a.digx"), QStringLiteral("DigX/B.DIGX"), QStringLiteral("c.txt"),
                              QStringLiteral("DigX/a.digx")}) {
    QFile f(QDir(program).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  wizard->DataXSDXML().SetProgramFolder(program);
  wizard->SpisDefinicji();
  const QStringList lines = raport::Raport().Lines;
  // Other lines may come before the list, so its heading is searched for and the names are read
  // from the line after it.
  const qsizetype start = lines.indexOf(QStringLiteral("<b>Lista dostępnych definicji formularzy:</b>"));
  ASSERT_GE(start, 0);
  EXPECT_EQ(lines.mid(start + 1, 2), (QStringList{"a", "B"}));
  EXPECT_EQ(lines.last(), QStringLiteral("<b>Koniec listy</b>"));
}

}  // namespace

}  // namespace UWyborZeznaniaDoWysylki_Form_test
