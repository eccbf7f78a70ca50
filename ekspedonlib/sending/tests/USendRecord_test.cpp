/*
 * Pins down the text forms in which send entries are stored, and checks that they read back. The
 * forms nest: an entry is a comma list of name=value items, an entry list is a comma list of such
 * entries, and packing turns that list into compressed hex for the Data value of a record. The
 * tests follow this order from the inside out, so a fault in the comma lists tends to show first
 * in the simplest test. Exact strings guard the written form, round trips guard the readers, and a
 * closing run feeds mutated records through the whole reading path.
 */
#include "ekspedonlib/sending/USendRecord.h"

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "platform/CodePage.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <QFile>

#include <random>

using namespace ekspedon;

namespace {

// Handed to the readers as the reference year, so that a two-digit year such as 18 gives 2018 in
// whatever year the tests run.
constexpr int kYear = 2018;

// UTC has no daylight saving gaps, so every valid date and time here exists and compares the same
// in any local time zone.
QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Returns a null string when the file can't be opened; the tests then fail on the values they
// expect.
QString Fixture(const QString& name) {
  QFile f(koltar::testing::TestDataPath(QStringLiteral("records/") + name));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// The values are picked to strain the encoding: the XML holds commas, quotes and CR LF pairs, the
// UPO holds CR LF pairs and the status text has a comma and Polish letters.
TSendEntry SampleEntry() {
  TSendEntry e;
  e.idRef = QStringLiteral("3f6c1b2a9d");
  e.czas = At(2018, 4, 30, 9, 5, 7);
  e.statusNo = 200;
  e.statusTx = QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO");
  e.test = false;
  e.XML = QStringLiteral("<?xml version=\"1.0\"?>\r\n<Deklaracja a=\"1\">\r\n  <P_1>x, y</P_1>\r\n</Deklaracja>");
  e.CzyKorekta = 0;
  e.Uzasadnienie = QString();
  e.UPO = QStringLiteral("<UPO>\r\n<NIP>1234567890</NIP>\r\n</UPO>");
  return e;
}

}  // namespace

namespace ekspedon {
// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TSendEntry; otherwise a failure would print raw bytes.
void PrintTo(const TSendEntry& e, std::ostream* os) {
  *os << EncodeSendEntry(e).toStdString();
}
}  // namespace ekspedon

// ---- Comma lists -----------------------------------------------------------------------

struct ListCase {
  QStringList items;
  const char* plain;   // States, IdRefs
  const char* strict;  // entry list, entries
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << '[' << c.strict << ']'; }

class CommaListTest : public ::testing::TestWithParam<ListCase> {};

// Both written forms go through the same reader, so it must accept an item with a space whether or
// not it is quoted.
TEST_P(CommaListTest, EncodesAndReadsBack) {
  const ListCase& c = GetParam();
  EXPECT_EQ(EncodeCommaList(c.items), QString::fromUtf8(c.plain));
  EXPECT_EQ(EncodeStrictCommaList(c.items), QString::fromUtf8(c.strict));
  EXPECT_EQ(DecodeCommaList(QString::fromUtf8(c.plain)), c.items);
  EXPECT_EQ(DecodeCommaList(QString::fromUtf8(c.strict)), c.items);
}

// An empty list is empty text, while a list of one empty item is a pair of quotes, so the two stay
// distinct. Beside other items an empty one needs no quotes, because the comma already shows it:
// "?tmp" and "" give ?tmp, with a trailing comma. A space forces quotes only in the plain form; a
// comma or a quote does so in both, with inner quotes doubled.
INSTANTIATE_TEST_SUITE_P(
    SendRecord, CommaListTest,
    ::testing::Values(ListCase{{}, "", ""}, ListCase{{""}, "\"\"", "\"\""},
                      ListCase{{"200", "test", "101"}, "200,test,101", "200,test,101"},
                      ListCase{{"a b", "c"}, "\"a b\",c", "a b,c"},
                      ListCase{{"x,y", "say \"hi\""}, "\"x,y\",\"say \"\"hi\"\"\"", "\"x,y\",\"say \"\"hi\"\"\""},
                      ListCase{{"?tmp", ""}, "?tmp,", "?tmp,"}));

// ---- Send time -------------------------------------------------------------------------------

struct TimeCase {
  const char* text;
  bool ok;
  QDateTime time;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SendTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SendTimeTest, Parses) {
  // Starts out invalid, so the failing cases also prove that the parser sets the result to day
  // zero and doesn't leave it untouched.
  QDateTime t;
  EXPECT_EQ(ParseSendTime(QString::fromUtf8(GetParam().text), t, kYear), GetParam().ok);
  EXPECT_EQ(t, GetParam().time);
}

// Day 0 of the day count. It also stands for an empty or unreadable time, so only the returned
// flag tells those two apart.
const QDateTime kDayZero = At(1899, 12, 30);

// A plain number counts days from day zero, with comma or dot as the decimal sign: 43220 days
// after 30-12-1899 is 30-04-2018, and ,5 of a day is 12:00. Impossible dates are refused, not
// rolled over into the next month, and a bad hour spoils the whole text instead of leaving the
// date.
INSTANTIATE_TEST_SUITE_P(SendRecord, SendTimeTest,
                         ::testing::Values(TimeCase{"30-04-18 09:05:07", true, At(2018, 4, 30, 9, 5, 7)},
                                           TimeCase{"30-04-18", true, At(2018, 4, 30)},
                                           TimeCase{"1-5-17 7:08", true, At(2017, 5, 1, 7, 8)},
                                           TimeCase{"30-04-2018 10:00:00", true, At(2018, 4, 30, 10)},
                                           TimeCase{"", true, kDayZero},
                                           // A day count of the platform's date-time type.
                                           TimeCase{"43220,5", true, At(2018, 4, 30, 12)},
                                           TimeCase{"43220.25", true, At(2018, 4, 30, 6)},
                                           TimeCase{"31-02-18", false, kDayZero},
                                           TimeCase{"30-04-18 25:00", false, kDayZero},
                                           TimeCase{"wczoraj", false, kDayZero},
                                           TimeCase{"1e300", false, kDayZero}));

// The time is left out only when it is exactly midnight; 23:00:00 keeps its zeros. The parser
// reads a bare date as midnight, so nothing is lost. An invalid time becomes empty text.
TEST(SendRecordTest, FormatSendTime) {
  EXPECT_EQ(FormatSendTime(At(2018, 4, 30, 9, 5, 7)), QStringLiteral("30-04-18 09:05:07"));
  EXPECT_EQ(FormatSendTime(At(2018, 4, 30)), QStringLiteral("30-04-18"));
  EXPECT_EQ(FormatSendTime(At(2018, 4, 30, 23, 0, 0)), QStringLiteral("30-04-18 23:00:00"));
  EXPECT_EQ(FormatSendTime(QDateTime()), QString());
}

// ---- Send entries ---------------------------------------------------------------------------

TEST(SendEntryTest, ExactEncoding) {
  TSendEntry e;
  e.idRef = QStringLiteral("abc");
  e.czas = At(2018, 4, 30, 9, 5, 7);
  e.statusNo = 301;
  e.statusTx = QStringLiteral("Dokument w trakcie przetwarzania");
  e.test = true;
  e.XML = QStringLiteral("<a>\r\n<b c=\"d\"/>\r\n</a>");
  e.CzyKorekta = 0;
  e.UPO = QString();
  // Item order and names are fixed here. Quotes go around the whole item, name included, so the
  // quotes in the XML turn into "XML=..." with d written as ""d"". Spaces in the status text need
  // none in the strict form, the flag is written as 1, and empty fields keep their name and equals
  // sign.
  EXPECT_EQ(EncodeSendEntry(e),
            QStringLiteral("idRef=abc,czas=30-04-18 09:05:07,statusNo=301,statusTx=Dokument w trakcie przetwarzania,"
                           "test=1,\"XML=<a><b c=\"\"d\"\"/></a>\",CzyKorekta=0,Uzasadnienie=,UPO="));
}

TEST(SendEntryTest, RoundTripRemovesOnlyCrLfPairs) {
  std::vector<TSendEntry> entries{SampleEntry(), SampleEntry()};
  entries[1].idRef = QStringLiteral("?temp-1");
  entries[1].test = true;
  entries[1].statusNo = 101;
  entries[1].CzyKorekta = 1;
  // This gets quoted at two levels: each quote is doubled inside the entry and doubled again in
  // the list, so one quote ends up as four and has to come back as one.
  entries[1].Uzasadnienie = QStringLiteral("Korekta, bo \"błąd\"");
  entries[1].XML = QStringLiteral("line1\nline2\rline3");
  const QString list = EncodeSendEntryList(entries);
  EXPECT_FALSE(list.contains(QLatin1String("\r\n")));

  const std::vector<TSendEntry> back = DecodeSendEntryList(list, kYear);
  ASSERT_EQ(back.size(), 2u);
  TSendEntry expected0 = entries[0];
  // CR LF pairs are dropped on writing and the reader can't restore them, so the expected entry
  // has to lose them too.
  expected0.XML.remove(QLatin1String("\r\n"));
  expected0.UPO.remove(QLatin1String("\r\n"));
  EXPECT_EQ(back[0], expected0);
  TSendEntry expected1 = entries[1];
  expected1.UPO.remove(QLatin1String("\r\n"));
  EXPECT_EQ(back[1], expected1) << "a lone CR or LF stays";
}

// The first entry has a status but an empty idRef, and is dropped. In the second, "abc" reads as
// 0, "tak" as -1 and "yes" as false, and the missing time becomes day zero. An unreadable
// CzyKorekta thus stays apart from a stored 0.
TEST(SendEntryTest, ReaderDefaultsAndSkippedEntries) {
  // Missing and unreadable numbers; an entry without identifier is skipped.
  const QString list = EncodeStrictCommaList(
      {QStringLiteral("idRef=,czas=,statusNo=200"), QStringLiteral("idRef=x,statusNo=abc,CzyKorekta=tak,test=yes"),
       QStringLiteral("IDREF=y,STATUSNO=7")});
  const auto entries = DecodeSendEntryList(list, kYear);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].idRef, QStringLiteral("x"));
  EXPECT_EQ(entries[0].statusNo, 0);
  EXPECT_EQ(entries[0].CzyKorekta, -1);
  EXPECT_FALSE(entries[0].test);
  EXPECT_EQ(entries[0].czas, kDayZero);
  EXPECT_EQ(entries[1].idRef, QStringLiteral("y")) << "names without regard to case";
  EXPECT_EQ(entries[1].statusNo, 7);
  EXPECT_TRUE(DecodeSendEntryList(QString(), kYear).empty());
}

// ---- Packed Data -------------------------------------------------------------------------------

TEST(RecordDataTest, PackedFormIsHexOfZlibOfBomAndUtf8) {
  const QString list = EncodeSendEntryList({SampleEntry()});
  const QString hex = PackRecordData(list);
  EXPECT_EQ(hex, hex.toUpper());
  const QByteArray packed = QByteArray::fromHex(hex.toLatin1());
  // QByteArray::fromHex skips characters that aren't hex digits, so only encoding back to the same
  // text proves that the string held nothing else.
  EXPECT_EQ(packed.toHex().toUpper(), hex.toLatin1());
  // The two bytes of a zlib header: 0x78 is deflate with a 32 KB window, and 0xDA marks the
  // highest compression level.
  EXPECT_EQ(uchar(packed[0]), 0x78u);
  EXPECT_EQ(uchar(packed[1]), 0xDAu) << "best compression";
  const QByteArray plain = ZLibInflateOrThrow(packed);
  EXPECT_TRUE(plain.startsWith("\xEF\xBB\xBF"));
  // Skips the three bytes of the UTF-8 byte order mark.
  EXPECT_EQ(QString::fromUtf8(plain.mid(3)), list);
  EXPECT_EQ(UnpackRecordData(hex), list);
}

// Packing nothing still gives hex, since the mark is always written. Empty text is accepted by the
// reader as well, though it is no zlib stream, and both come back as an empty list.
TEST(RecordDataTest, EmptyListPacksTheBomAlone) {
  const QString hex = PackRecordData(QString());
  EXPECT_FALSE(hex.isEmpty());
  EXPECT_EQ(ZLibInflateOrThrow(QByteArray::fromHex(hex.toLatin1())), QByteArray("\xEF\xBB\xBF"));
  EXPECT_EQ(UnpackRecordData(hex), QString());
  EXPECT_EQ(UnpackRecordData(QString()), QString());
}

TEST(RecordDataTest, UnpackWithoutBomReadsWindows1250) {
  const QString text = QStringLiteral("statusTx=Przyjęto zgłoszenie");
  // Compresses the text without a byte order mark. The Polish letters have different bytes in the
  // two encodings, so reading this as UTF-8 would not give the text back.
  const QString hex = QString::fromLatin1(ZLibCompress(UnicodeToCp1250(text), 9).toHex().toUpper());
  EXPECT_EQ(UnpackRecordData(hex), text);
}

// Each kind of damage must surface as the same exception type, which is the one the mutation test
// catches. Cutting 8 digits removes 4 bytes, the length of the checksum that ends a zlib stream,
// so data that is complete but can't be verified is refused too. The last text is valid hex, but
// its first byte is no zlib header.
TEST(RecordDataTest, DamagedDataRaises) {
  const QString good = PackRecordData(QStringLiteral("idRef=a"));
  EXPECT_THROW(UnpackRecordData(QStringLiteral("not hex")), EZLibError);
  EXPECT_THROW(UnpackRecordData(good.left(good.size() - 1)), EZLibError) << "odd digit count";
  EXPECT_THROW(UnpackRecordData(good.left(good.size() - 8)), EZLibError) << "cut stream";
  EXPECT_THROW(UnpackRecordData(QStringLiteral("0102030405")), EZLibError);
}

// ---- The send record -------------------------------------------------------------------------------

TEST(SendRecordTest, LinesAndValues) {
  TSendRecord r = TSendRecord::FromText(Fixture(QStringLiteral("plain.txt")));
  EXPECT_EQ(r.Value(QStringLiteral("type")), QStringLiteral("01"));
  EXPECT_EQ(r.Value(ekspedon_keys::States), QStringLiteral("test,200"));
  EXPECT_EQ(DecodeCommaList(r.Value(ekspedon_keys::IdRefs)), (QStringList{"?tmp-1", "ab12"}));
  EXPECT_FALSE(r.HasKey(QStringLiteral("savezip")));
  const auto entries = DecodeSendEntryList(r.EntryList(), kYear);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].test);
  EXPECT_EQ(entries[1].statusNo, 200);
  EXPECT_EQ(entries[1].UPO, QStringLiteral("<UPO/>"));

  r.SetValue(QStringLiteral("ZIP"), QStringLiteral("1"));
  // Stores the same entries in packed form; reading them again below must give equal entries.
  r.SetValue(ekspedon_keys::Data, PackRecordData(EncodeSendEntryList(entries)));
  r.SetValue(QStringLiteral("Extra"), QStringLiteral("x"));
  // ZIP keeps its place at index 4, while the new key Extra is appended as the seventh line.
  // Replacing a value must not move or duplicate its line.
  EXPECT_EQ(r.Lines().size(), 7);
  EXPECT_EQ(r.Lines()[4], QStringLiteral("ZIP=1")) << "replaced in place";
  EXPECT_EQ(r.Lines().last(), QStringLiteral("Extra=x"));
  const TSendRecord again = TSendRecord::FromText(r.Text());
  EXPECT_EQ(DecodeSendEntryList(again.EntryList(), kYear), entries);
}

TEST(SendRecordTest, PackedFixture) {
  const TSendRecord r = TSendRecord::FromText(Fixture(QStringLiteral("packed.txt")));
  const auto entries = DecodeSendEntryList(r.EntryList(), kYear);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].idRef, QStringLiteral("ab12"));
  EXPECT_EQ(entries[0].czas, At(2018, 4, 30, 9, 5, 7));
  EXPECT_EQ(entries[0].statusTx, QStringLiteral("Przetwarzanie zakończone"));
}

// ---- Other texts ----------------------------------------------------------------------------------

TEST(BoundaryTextsTest, TrimCRLF) {
  // Several pairs in a row are removed from both ends, but the pair inside the text stays.
  EXPECT_EQ(TrimCRLF(QStringLiteral("\r\n\r\n<a>\r\n</a>\r\n")), QStringLiteral("<a>\r\n</a>"));
  EXPECT_EQ(TrimCRLF(QStringLiteral("\n<a>\r")), QStringLiteral("\n<a>\r")) << "only CR LF pairs";
  EXPECT_EQ(TrimCRLF(QStringLiteral("\r\n")), QString());
}

// A single document is kept raw, line breaks included. With several, each is trimmed and its inner
// CR becomes U+02D9 and its LF U+0163, so the remaining CR LF pairs can only be ends of documents.
// The pair after <a> thus gives two characters, and the lone LF after <b/> gives one.
TEST(BoundaryTextsTest, MultiDocumentXML) {
  const QString doc1 = QStringLiteral("\r\n<a>\r\n<b/>\n</a>\r\n");
  const QString doc2 = QStringLiteral("<c/>");
  EXPECT_EQ(EncodeMultiDocumentXML({}), QString());
  EXPECT_EQ(EncodeMultiDocumentXML({{QStringLiteral("1"), doc1}}), QStringLiteral("1=") + doc1);
  EXPECT_EQ(EncodeMultiDocumentXML({{QStringLiteral("1"), doc1}, {QStringLiteral("2"), doc2}}),
            QStringLiteral("1=<a>\u02D9\u0163<b/>\u0163</a>\r\n2=<c/>\r\n"));
}

TEST(BoundaryTextsTest, ReportText) {
  EXPECT_EQ(ReportText({}), QString());
  // Parts are joined with <br> and their own markup is passed through unescaped.
  EXPECT_EQ(ReportText({QStringLiteral("<b>a</b>"), QStringLiteral("b")}), QStringLiteral("<b>a</b><br>b"));
}

TEST(BoundaryTextsTest, AuthenticationData) {
  const QString direct =
      QStringLiteral("NIP= 123-456-78-90 ,PESEL=80010112345,NAZWISKO=Kowalski,IMIE1=Jan,DATAUR=1980-01-01,KWOTAPOP=1234.56");
  // Here the items are the data themselves, so the same list serves whatever form ID is asked for.
  const QStringList items = AuthenticationDataFor(direct, QStringLiteral("1"));
  EXPECT_EQ(ListValue(items, ekspedon_keys::KWOTAPOP), QStringLiteral("1234.56"));
  // The value is stored as typed, with spaces and dashes; cleaning is a separate step that the
  // caller has to take.
  EXPECT_EQ(CleanIdentNumber(ListValue(items, ekspedon_keys::NIP)), QStringLiteral("1234567890"));
  EXPECT_EQ(ListValue(items, QStringLiteral("imie1")), QStringLiteral("Jan"));

  // A list per form ID.
  const QString perForm = EncodeStrictCommaList(
      {QStringLiteral("1=") + EncodeStrictCommaList({"NIP=111", "KWOTAPOP=0"}),
       QStringLiteral("2=") + EncodeStrictCommaList({"NIP=222", "KWOTAPOP=10.5", "NAZWISKO=Nowak, Anna"})});
  EXPECT_EQ(ListValue(AuthenticationDataFor(perForm, QStringLiteral("2")), ekspedon_keys::NIP), QStringLiteral("222"));
  // The comma in the name is protected by quotes in the inner list, which are doubled in the outer
  // one, so two rounds of decoding must leave it whole.
  EXPECT_EQ(ListValue(AuthenticationDataFor(perForm, QStringLiteral("2")), ekspedon_keys::NAZWISKO),
            QStringLiteral("Nowak, Anna"));
  EXPECT_EQ(ListValue(AuthenticationDataFor(perForm, QStringLiteral("1")), ekspedon_keys::KWOTAPOP), QStringLiteral("0"));
  // An unknown form ID gives no data at all, not the data of some other form.
  EXPECT_TRUE(AuthenticationDataFor(perForm, QStringLiteral("3")).isEmpty());
  EXPECT_TRUE(AuthenticationDataFor(QString(), QStringLiteral("1")).isEmpty());
}

// ---- Fuzz driver: mutated records never crash; damage is reported as EZLibError ----------

TEST(SendRecordFuzzTest, MutatedRecordsReadSafely) {
  std::vector<QString> seeds{Fixture(QStringLiteral("plain.txt")), Fixture(QStringLiteral("packed.txt"))};
  // A fixture that failed to load would be empty, and the run would then mutate next to nothing
  // and still pass.
  for (const QString& s : seeds) ASSERT_FALSE(s.isEmpty());
  // Made up of characters that mean something to the readers, such as separators, quotes, line
  // breaks and hex digits, so that many mutations get past the first check.
  const QString alphabet = QString::fromUtf8("=,\"\r\n 0123456789ABCDEFabcdef?-:.zipData1;\u0163\u02D9");
  // The fixed seed makes each run produce the same texts, so a failure can be repeated.
  koltar::testing::SeededMutator mutator(20180430u, koltar::testing::CharTokens(alphabet), koltar::testing::Utf8(seeds));

  for (int run = 0; run < 3000; ++run) {
    QString text = mutator.NextText();
    const TSendRecord r = TSendRecord::FromText(text);
    (void)DecodeCommaList(r.Value(ekspedon_keys::States));
    (void)DecodeCommaList(r.Value(ekspedon_keys::IdRefs));
    QString list;
    // Only EZLibError counts as a proper report of damage. Any other exception leaves the loop and
    // fails the test.
    try {
      list = r.EntryList();
    } catch (const EZLibError&) {
      continue;
    }
    // Encodes what was read from damaged text as well, since the writer has to cope with whatever
    // values the reader lets through.
    for (const TSendEntry& e : DecodeSendEntryList(list, kYear)) (void)EncodeSendEntry(e);
  }
}
