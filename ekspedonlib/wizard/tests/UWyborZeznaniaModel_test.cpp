// The sending wizard's rules without a window: the save queue, the package
// list, the start-check questions, "sent before", the row check, the status
// interpretation of both gateways and the HTML forms of outside texts.

#include "ekspedonlib/wizard/UWyborZeznaniaModel.h"

#include "ekspedonlib/engine/UFormulData.h"

#include <gtest/gtest.h>

namespace UWyborZeznaniaModel_test {

using namespace ekspedon;

namespace {

// Fills XML with a stub, so a row made here fails the missing-XML check only when a test clears
// it. The shared default id is enough because these tests tell rows apart by status and test flag.
TSendEntry Row(int status, bool test = false, const QString& id = QStringLiteral("R")) {
  TSendEntry e;
  e.statusNo = status;
  e.test = test;
  e.idRef = id;
  e.XML = QStringLiteral("<a/>");
  return e;
}

// A repeated id must keep its first place: "1" is added again after "2", yet comes out first,
// carrying the later data "c". A remove-and-append version would give "2=b" first and fail.
TEST(ToSave, ReplacesAPairOfTheSameIdInPlaceAndHandsThemOutInOrder) {
  TToSave q;
  q.Add(QStringLiteral("1"), QStringLiteral("a"));
  q.Add(QStringLiteral("2"), QStringLiteral("b"));
  q.Add(QStringLiteral("1"), QStringLiteral("c"));
  q.Add(QStringLiteral("x"), QStringLiteral("d"));
  q.Add(QStringLiteral("X"), QStringLiteral("e"));  // letter case counts
  TRToSave r;
  QStringList got;
  while (q.GetR(r)) got << r.ID + u'=' + r.Data;
  EXPECT_EQ(got, (QStringList{"1=c", "2=b", "x=d", "X=e"}));
  // A drained queue goes on answering false, which is what ends the loop above.
  EXPECT_FALSE(q.GetR(r));
}

// AddFirst opens a package and AddNext puts a form into the package opened last, so the calls
// build two packages: a with b and c behind it, and d alone. PackOf, FirstPack and NextPack choose
// the package; First and Next move inside it.
TEST(FormulInPackList, ChainsPackagesAndWalksThem) {
  TFormulData a, b, c, d;
  TFormulInPackList l;
  EXPECT_EQ(l.CurrentIndex, -1);
  TFormulData* fd = nullptr;
  // On an empty list First must report failure, in line with the CurrentIndex of -1 checked before
  // it.
  EXPECT_FALSE(l.First(fd));
  l.AddFirst(&a);
  l.AddFirst(&a);  // no repeat of the last form
  l.AddNext(&b);
  l.AddNext(&b);
  l.AddNext(&c);
  l.AddFirst(&d);
  // Six adds leave four entries, because the repeated a and the repeated b are dropped.
  ASSERT_EQ(l.Count(), 4);
  ASSERT_TRUE(l.PackOf(&a));
  // PackOf leaves the position on the package's first form, so Next starts with b, and a is
  // missing from the walk. The walk must also stop at the package border: d follows c in the list
  // but belongs to the next package.
  QList<TFormulData*> walk;
  while (l.Next(fd)) walk << fd;
  EXPECT_EQ(walk, (QList<TFormulData*>{&b, &c}));
  ASSERT_TRUE(l.PackOf(&d));
  EXPECT_FALSE(l.Next(fd));
  EXPECT_TRUE(l.FirstPack());
  ASSERT_TRUE(l.First(fd));
  EXPECT_EQ(fd, &a);
  ASSERT_TRUE(l.NextPack());
  ASSERT_TRUE(l.First(fd));
  EXPECT_EQ(fd, &d);
  // d heads the last package, so there is nothing to move on to; a null form belongs to no
  // package.
  EXPECT_FALSE(l.NextPack());
  EXPECT_FALSE(l.PackOf(nullptr));
}

// One set of earlier rows with the two switches of the check. `questions` is read bit by bit in
// the test body, so 3 expects both texts.
struct StartCase {
  const char* name;
  std::vector<TSendEntry> rows;
  bool korekta;
  bool testMode;
  int questions;  // 1 accepted, 2 awaiting, 3 both
};

class StartCheck : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartCheck, AsksWhatTheRowsCallFor) {
  const StartCase& c = GetParam();
  // The lists are compared with their order, so the accepted question has to come before the
  // awaiting one.
  QStringList expected;
  if (c.questions & 1) expected << QString::fromUtf16(kPytanieWyslanyPrzyjety);
  if (c.questions & 2) expected << QString::fromUtf16(kPytanieOczekuje);
  EXPECT_EQ(StartCheckQuestions(c.rows, c.korekta, c.testMode), expected);
}

// The awaiting cases pin both ends of the range, 300 and 399, plus 102. Awaiting300 runs as a
// correction and still asks, so a correction silences only the accepted question, while test mode
// silences both. The names become part of the gtest names and must stay unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Wizard, StartCheck,
    ::testing::Values(StartCase{"None", {Row(400), Row(0)}, false, false, 0},
                      StartCase{"Accepted", {Row(200)}, false, false, 1},
                      StartCase{"AcceptedCorrectionNeverAsks", {Row(200)}, true, false, 0},
                      StartCase{"AcceptedTestRowDoesNotCount", {Row(200, true)}, false, false, 0},
                      StartCase{"Awaiting102", {Row(102)}, false, false, 2},
                      StartCase{"Awaiting300", {Row(300)}, true, false, 2},
                      StartCase{"Awaiting399", {Row(399)}, false, false, 2},
                      StartCase{"Both", {Row(200), Row(301)}, false, false, 3},
                      StartCase{"TestModeSkipsAll", {Row(200), Row(301)}, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the start check, a test row counts here. The first matching row in list order wins: 400
// is passed over and 200 is returned although 102 follows. 201 gives no value, so this rule is
// narrower than the row check, which passes 250.
TEST(SentBefore, CountsTestRowsAndGivesTheFirstStatus) {
  EXPECT_EQ(SentBeforeStatus({Row(400), Row(200, true), Row(102)}), 200);
  EXPECT_EQ(SentBeforeStatus({Row(301)}), 301);
  EXPECT_EQ(SentBeforeStatus({Row(400), Row(0), Row(201)}), std::nullopt);
  EXPECT_EQ(SentBeforeStatus({}), std::nullopt);
}

// The test flag outranks the status, as 200 shows "TEST" when it is set. The leading spaces before
// the question mark are part of the expected text.
TEST(Stan, TextsOfTheFirstColumn) {
  EXPECT_EQ(StanText(Row(200, true)), QStringLiteral("TEST"));
  EXPECT_EQ(StanText(Row(200)), QStringLiteral("WYSŁANE"));
  EXPECT_EQ(StanText(Row(400)), QStringLiteral("   ?"));
  EXPECT_EQ(StanText(Row(0)), QString());
}

// `message` is compared whole, not as a prefix, and is empty exactly for the rows that pass.
struct RowCheckCase {
  int status;
  bool xml;
  const char16_t* message;
  bool passes;
};

class RowCheck : public ::testing::TestWithParam<RowCheckCase> {};

TEST_P(RowCheck, OnlyAnAcceptedRowPasses) {
  TSendEntry r = Row(GetParam().status);
  if (!GetParam().xml) r.XML.clear();
  // Starts as the opposite of the expected result, so a RowCheckMessage that forgets to set the
  // flag fails in both directions.
  bool passes = !GetParam().passes;
  EXPECT_EQ(RowCheckMessage(r, passes), QString::fromUtf16(GetParam().message));
  EXPECT_EQ(passes, GetParam().passes);
}

// Missing XML is reported even for 200, which would otherwise pass. Without a name function gtest
// numbers these cases, so a case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Wizard, RowCheck,
                         ::testing::Values(RowCheckCase{200, false, u"Brak danych XML.", false},
                                           RowCheckCase{200, true, u"", true},
                                           RowCheckCase{0, true, u"Te dane prawdopodobnie oczekują na wysyłkę.", false},
                                           RowCheckCase{350, true, u"Te dane oczekują na weryfikację w systemie e-Deklaracje.", false},
                                           RowCheckCase{400, true, u"Te dane nie zostały przyjęte przez e-Deklaracje.", false},
                                           RowCheckCase{150, true, u"Te dane nie zostały skutecznie wysłane.", false},
                                           // By the gateway's classes: 100 and 101 were not sent, 102 is
                                           // asked again, every 2xx is accepted with its receipt.
                                           RowCheckCase{100, true, u"Te dane nie zostały skutecznie wysłane.", false},
                                           RowCheckCase{101, true, u"Te dane nie zostały skutecznie wysłane.", false},
                                           RowCheckCase{102, true, u"Te dane oczekują na weryfikację w systemie e-Deklaracje.", false},
                                           RowCheckCase{399, true, u"Te dane oczekują na weryfikację w systemie e-Deklaracje.", false},
                                           RowCheckCase{250, true, u"", true}));

// The interpretation table row by row.
struct StatusCase {
  // `reportStart` and `message` hold only the beginnings of the expected texts; the wording after
  // them is not checked.
  const char* name;
  bool test;
  int status;
  const char* id;
  bool serial;
  const char16_t* reportStart;  // empty: no line
  const char16_t* message;
  bool error;
  bool window;
  bool printed;
};

class Interpretation : public ::testing::TestWithParam<StatusCase> {};

// The description passed in holds markup characters on purpose. The report line is HTML and must
// carry them escaped, while the message is expected to keep them as they are.
TEST_P(Interpretation, ReportLineBoxAndWindow) {
  const StatusCase& c = GetParam();
  const TStatusInterpretation r = InterpretStatus(c.test, c.status, QStringLiteral("Opis <b>&"),
                                                  QStringLiteral("PIT-37"), QStringLiteral("PIT-37 Jan"),
                                                  QString::fromLatin1(c.id), c.serial);
  // An empty prefix would also match a filled line, so the "no line" cases need their own check.
  const QString start = QString::fromUtf16(c.reportStart);
  if (start.isEmpty())
    EXPECT_TRUE(r.ReportLine.isEmpty()) << r.ReportLine.toStdString();
  else
    EXPECT_TRUE(r.ReportLine.startsWith(start)) << r.ReportLine.toStdString();
  EXPECT_TRUE(r.Message.startsWith(QString::fromUtf16(c.message))) << r.Message.toStdString();
  EXPECT_EQ(r.ErrorIcon, c.error);
  EXPECT_EQ(r.Window, c.window);
  EXPECT_EQ(r.MarkPrinted, c.printed);
  // The gateway's text never reaches the report as markup.
  EXPECT_FALSE(r.ReportLine.contains(QStringLiteral("<b>&"))) << r.ReportLine.toStdString();
}

// The same status can mean different things by gateway: 300 is an error on the test one and still
// processing in production. With `serial` set, a 200 leaves no report line, and in production it
// also drops the printed mark that a single 200 sets. The row with status 0 and id "?12" stands
// for a document that is saved but not yet sent.
INSTANTIATE_TEST_SUITE_P(
    Wizard, Interpretation,
    ::testing::Values(
        StatusCase{"Test102", true, 102, "R", false,
                   u"<b><font color=\"Blue\">Status 102 (\"Opis &lt;b&gt;&amp;\") informuje że w <font color=\"Red\">TESTOWYM",
                   u"Status 102 (\"Opis <b>&\") informuje że w TESTOWYM", false, true, false},
        StatusCase{"Test301", true, 301, "R", false, u"<b><font color=\"Blue\">", u"Status 301", false, true, false},
        StatusCase{"Test300IsAnError", true, 300, "R", false, u"<b><font color=\"Red\">Status 300",
                   u"Status 300 (\"Opis <b>&\") informuje że wystąpiły błędy! Dane nie zostały przyjęte przez TESTOWY",
                   true, true, false},
        StatusCase{"Test200", true, 200, "R", false, u"<b><font color=\"Green\">Status informuje",
                   u"Status informuje że dokument został poprawnie przetworzony przez TESTOWY", false, false, false},
        StatusCase{"Test200Serial", true, 200, "R", true, u"", u"Status informuje", false, false, false},
        StatusCase{"Production300IsProcessing", false, 300, "R", false,
                   u"<b><font color=\"Blue\">Status 300 (\"Opis &lt;b&gt;&amp;\") informuje że w systemie",
                   u"Status 300 (\"Opis <b>&\") informuje że w systemie e-Deklaracje trwa", false, true, false},
        StatusCase{"Production200", false, 200, "R", false,
                   u"<b><font color=\"Green\">Status 200 informuje że dokument został przetworzony poprawnie.",
                   u"Status informuje że dokument został przetworzony poprawnie.\nMożesz", false, false, true},
        StatusCase{"Production200Serial", false, 200, "R", true, u"", u"Status informuje", false, false, false},
        StatusCase{"Production400", false, 400, "R", false, u"<b><font color=\"Red\">Status 400",
                   u"Status informuje że wystąpiły błędy!", true, true, false},
        StatusCase{"ProductionWaitingInTheMailbox", false, 0, "?12", false,
                   u"<b><font color=\"Red\">Dokument \"PIT-37 Jan\" został zapisany w bazie danych",
                   u"Dane zostały zapisane w bazie danych", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeating and processing are separate rules: 300 is not a repeat status, yet counts as
// processing in production. The first argument of IsProcessingStatus is the test flag, in
// agreement with the 300 rows of the table above.
TEST(StatusRules, RepeatedReadsAndProcessingRanges) {
  for (int s : {102, 301, 302}) EXPECT_TRUE(IsRepeatStatus(s)) << s;
  for (int s : {200, 300, 303, 400}) EXPECT_FALSE(IsRepeatStatus(s)) << s;
  EXPECT_FALSE(IsProcessingStatus(true, 300));
  EXPECT_TRUE(IsProcessingStatus(false, 300));
}

TEST(Texts, EscapingAndDecoding) {
  // A carriage return and line feed together make one <br>, and the space becomes non-breaking.
  EXPECT_EQ(HtmlPreText(QStringLiteral("<a b>&\r\nx")), QStringLiteral("&lt;a&nbsp;b&gt;&amp;<br>x"));
  // Decoding is a single pass: "&amp;amp;" ends as "&amp;" and is not decoded again. Decimal and
  // hexadecimal references both work, while an unknown name and a lone ampersand stay untouched.
  EXPECT_EQ(DecodeCharRefs(QStringLiteral("&lt;x&gt; &#261;&#x17C; &amp;amp; &bogus; &")),
            QStringLiteral("<x> ąż &amp; &bogus; &"));
  // Here a doubly escaped sign is fully resolved, "&amp;lt;" to "<", in contrast to
  // DecodeCharRefs.
  EXPECT_EQ(DecodeUserEntities(QStringLiteral("&amp;lt;&quot;&apos;&gt;")), QStringLiteral("<\"'>"));
  // One character over the limit. The notice is added after the million characters kept, so the
  // result is longer than the limit itself.
  const QString big(1000001, u'x');
  EXPECT_EQ(CutPreviewHtml(big), QString(1000000, u'x') + QStringLiteral("... Zbyt dużo danych do wyświetlenia!"));
  EXPECT_EQ(CutPreviewHtml(QStringLiteral("abc")), QStringLiteral("abc"));
}

// Both modes trim the values and take the dashes out of NIP; only the flat mode also removes the
// tab inside a name.
TEST(Texts, AuthorizationItemsAreCleaned) {
  QStringList flat = {QStringLiteral("NIP= 123-456-32-18 "), QStringLiteral("NAZWISKO= Nowak\t Kowalska "),
                      QStringLiteral("IMIE1=Jan")};
  // Copied before the first call, because cleaning changes the list in place.
  QStringList plain = flat;
  CleanAuthorizationItems(flat, true);
  CleanAuthorizationItems(plain, false);
  EXPECT_EQ(flat, (QStringList{"NIP=1234563218", "NAZWISKO=Nowak Kowalska", "IMIE1=Jan"}));
  EXPECT_EQ(plain, (QStringList{"NIP=1234563218", "NAZWISKO=Nowak\t Kowalska", "IMIE1=Jan"}));
  // Adds a name the list lacks, then finds it in other letter case, so names are matched without
  // regard to case.
  SetListValue(plain, QStringLiteral("kwotapop"), QStringLiteral("1.00"));
  EXPECT_TRUE(HasListName(plain, QStringLiteral("KWOTAPOP")));
}

}  // namespace

}  // namespace UWyborZeznaniaModel_test
