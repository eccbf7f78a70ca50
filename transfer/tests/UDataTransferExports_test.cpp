/*
 * Checks the functions the data-transfer library exports, called directly at first and at the end
 * found by name through the dynamic loader. The groups cover box labels and numbers looked up by
 * analytic identifier, error texts, the change of settlement kind, and send records read for their
 * receipt or last state. Two things are shared by the whole process: the global lookups, built
 * once and then kept, and the converter factory, which ConversionTest installs and takes out
 * again. The send-record tests read texts put together by the builders Record and SendRecord.
 */
#include "transfer/UDataTransferExports.h"
#include "transfer/UDataTransferExportsC.h"

#include "engine/EngineDateSettings.h"
#include "engine/TPoleFormularza.h"
#include "platform/CodePage.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/FuzzMutator.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferForm.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <thread>
#include <vector>

namespace UDataTransferExports_test {

namespace {

// --- box labels and numbers -----------------------------------------------------------------------

struct LabelCase {
  const char* Analytic;
  // Empty when the identifier has no label.
  const char* Label;
  int Number;  // -1: no box number
};

class BoxLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BoxLabelTest, LabelAndNumberOfTheReferenceBox) {
  const LabelCase& c = GetParam();
  const QString id = QString::fromUtf8(c.Analytic);
  EXPECT_EQ(ConvertAnalyticToFieldNumber(id), QString::fromUtf8(c.Label));
  // A marker that no case expects: a failed search must overwrite it with 0, not leave the
  // caller's old value.
  std::int32_t value = 77;
  EXPECT_EQ(FindIntegerValue(id, value), c.Number >= 0);
  EXPECT_EQ(value, c.Number >= 0 ? c.Number : 0);
}

// Label and number are separate answers. PITO_PESELDziecka has the label E.1.1 and the number 151,
// and KorektaZeznania shows the label 10 while FindIntegerValue finds nothing for it, which the
// table writes as -1.
INSTANTIATE_TEST_SUITE_P(
    AcrossForms, BoxLabelTest,
    ::testing::Values(
        // A plain box number; the identifier in other letter cases.
        LabelCase{"PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota", "29", 29},
        LabelCase{"pit11.pit11_spkraj.pit11_przychodspkraj.KWOTA", "29", 29},
        LabelCase{"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", "37", 37},
        LabelCase{"PITR.PITR_InforKwWyplMiesiacami[2].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota", "18", 18},
        LabelCase{"PIT8C.PIT8C_InforPrzychodArt20Ust1[2].PIT8C_KwPrzychodArt20Ust1.Kwota", "27", 27},
        LabelCase{"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[2].SSERA_ZdyskontowanaWartoscPomocy.Kwota", "12",
                  12},
        LabelCase{"ZAP3.ZAP3_Telefon.Tekst", "17", 17},
        // Labels that are not the number.
        LabelCase{"pit37.pit36pit37.NrDokumentu.Tekst", "3. Nr dok", 600},
        LabelCase{"PIT16A.NrDokumentu.Tekst", "2. Nr dok", 600},
        LabelCase{"PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_PESELDziecka.Tekst", "E.1.1", 151},
        LabelCase{"PIT28.PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppImieNazwiskoMalzonka.Tekst", "146b", 440},
        LabelCase{"USPW.USPW_NrRachunku.Tekst", "03", 3},
        // Check boxes: a strike-out label is its own; a choice of a group
        // ("6_1", "10_2") shows the group's label.
        LabelCase{"PIT11.DaneIdentOsFiz.SkreslenieNIP.Logiczny", "skr.11/1", -1},
        LabelCase{"ORDZU.Podatnik.ORDZU_SkreslenieNIP.Logiczny", "skr.1/1", -1},
        LabelCase{"PITOP.DaneIdentOsFiz.SkreslenieNIP.Logiczny", "skr.1/1", -1},
        LabelCase{"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny", "6", -1},
        LabelCase{"PIT36.PIT36PIT37.CelZlozenia.KorektaZeznania.Logiczny", "10", -1},
        LabelCase{"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJeden.Logiczny", "28", -1},
        // A box of a form the reference settlement cannot make keeps the
        // analytic table's label; unknown identifiers have none.
        LabelCase{"PITBR.PITBR_KwDoZwrotu.Kwota", "22", -1},
        LabelCase{"PIT37.PIT36PIT37.Nic.Kwota", "", -1},
        LabelCase{"", "", -1}));

TEST(BoxLabelLookupsTest, ASectionCountWinsOverTheBoxNumber) {
  const QString id = QStringLiteral("PITR.RokPodatkowy.Rok");
  std::int32_t value = 0;
  ASSERT_TRUE(FindIntegerValue(id, value));
  // 4 is the box number, the answer as long as no count has been entered under this identifier.
  ASSERT_EQ(value, 4);
  // Entered as written and asked for in capitals below, so the search must ignore letter case. The
  // list outlives this test: a test that needs the plain box number of this identifier must not
  // run after it in the same process.
  IntegerValuesList().Add(id, 12);
  EXPECT_TRUE(FindIntegerValue(id.toUpper(), value));
  EXPECT_EQ(value, 12);
}

TEST(BoxLabelLookupsTest, TheProgramsLookupsAreBuiltOnceForAllQueriesAndThreads) {
  const QString id = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
  // The threads use id and good by reference, which holds because all of them are joined before
  // the test ends.
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (ConvertAnalyticToFieldNumber(id) == QLatin1String("29")) good.fetch_add(1);
      }
    });
  }
  for (auto& t : threads) t.join();
  // 4 threads with 200 queries each make 800, so a query that arrives while another thread is
  // building must wait for the label instead of answering empty.
  EXPECT_EQ(good.load(), 800);
  // Counts builds over the whole process, so it stays 1 whether this test or an earlier one caused
  // the build.
  EXPECT_EQ(GlobalBoxLabelLookups().BuildCount(), 1);
  // A lower bound, enough to catch a build that stopped early or left forms out.
  EXPECT_GT(GlobalBoxLabelLookups().LabelCount(), 3000);
}

// Lookups over one PIT-11 that query themselves while they are built and
// have other threads ask at the same moment.
class TLookupsUnderTest : public TBoxLabelLookups {
 public:
  static inline const QString kId = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
  std::atomic<int> Builds{0};
  // Starts with a text no lookup gives, and NestedNumber starts as true, so the later checks also
  // prove that the nested queries really ran.
  QString Nested = QStringLiteral("<not asked>");
  bool NestedNumber = true;
  // Joined by the test after the build. Joining them inside AddReferenceForms would deadlock,
  // because their queries wait for that same build to end.
  std::vector<std::thread> Others;
  // One slot for each thread, allocated in advance, so the threads write to different elements and
  // need no lock.
  std::vector<QString> Answers = std::vector<QString>(3);

 protected:
  // Runs on the building thread in the middle of the build. A query made from here has to answer
  // at once with nothing, since waiting for its own build would never end; queries from other
  // threads wait and then get the finished label.
  void AddReferenceForms(TDataTransferSet& pSet, const TAddForm& pAdd) override {
    Builds.fetch_add(1);
    Nested = Label(kId);
    std::int32_t v = 5;
    // Turns true if the query claims success or touches its output: during the build it must
    // return false and leave v at 5.
    NestedNumber = Number(kId, v) || v != 5;
    // Holds the build until all three threads are running and about to ask, so their queries meet
    // a build in progress.
    std::latch asking(3);
    for (int t = 0; t < 3; ++t) {
      Others.emplace_back([this, t, &asking] {
        asking.count_down();
        Answers[static_cast<size_t>(t)] = Label(kId);
      });
    }
    asking.wait();
    // This PIT-11 is the one form entered, and it is enough to give kId its label.
    pAdd(pSet.GetPIT11(kogo_podatnika, 0, true));
  }
};

TEST(BoxLabelLookupsTest, QueriesDuringTheBuildWaitOnOtherThreadsAndAnswerEmptyOnTheBuildingOne) {
  TLookupsUnderTest lookups;
  // The first query starts the build on this thread, which fills Nested, NestedNumber and Others.
  EXPECT_EQ(lookups.Label(TLookupsUnderTest::kId), QStringLiteral("29"));
  // Answers may be read only after the joins, which put the threads' writes before the checks
  // below.
  for (auto& t : lookups.Others) t.join();
  EXPECT_EQ(lookups.Nested, QString());
  EXPECT_FALSE(lookups.NestedNumber);
  for (const QString& a : lookups.Answers) EXPECT_EQ(a, QStringLiteral("29"));
  EXPECT_EQ(lookups.Label(QStringLiteral("pit11.pit11_spkraj.pit11_przychodspkraj.kwota")), QStringLiteral("29"));
  EXPECT_EQ(lookups.Builds.load(), 1);
  EXPECT_EQ(lookups.BuildCount(), 1);
}

// Every set answers the forms' box citations from the lookups.
TEST(BoxLabelLookupsTest, ATaxScaleCaptionCitingAnotherFormsBoxShowsItsLabel) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit36 = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  ASSERT_TRUE(pit36);
  // The expected label is asked from the lookups instead of written out, so the test compares two
  // paths to the same box and not a number.
  const QString a = ConvertAnalyticToFieldNumber(
      QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota"));
  ASSERT_FALSE(a.isEmpty());
  // Goes from the interface to the transfer form and on to its calculation form; if either cast
  // fails, pit is null and the assertion below stops the test.
  auto* form = dynamic_cast<TDataTransferForm*>(pit36.get());
  auto* pit = form ? dynamic_cast<TPITSkala*>(form->Form()) : nullptr;
  ASSERT_TRUE(pit);
  TFormNode* pytanie =
      PITSkala::ZnajdzPole(PITSkala::KolumnaPary(pit->OdliczeniaOdDochoduMalzonkow, 1),
                           QStringLiteral("PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan"));
  ASSERT_TRUE(pytanie);
  const QString caption = pytanie->Caption();
  ASSERT_FALSE(caption.isEmpty());
  // The words around the label are part of the check, as a bare number could also match inside a
  // longer one.
  EXPECT_TRUE(caption.contains(QStringLiteral("w poz. ") + a + QStringLiteral(" wg"))) << caption.toStdString();
  // The same caption also cites a box of PIT/BR, a form this test has not opened in the set.
  EXPECT_TRUE(caption.contains(QStringLiteral("poz. 22 na PIT/BR"))) << caption.toStdString();
}

TEST(ConvertErrorTextTest, ReferencesBecomeLabelsWithTheFormCaption) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit37 = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  ASSERT_TRUE(pit37);
  // Gives the reference as the field itself writes it, taken from the live set. An unknown
  // identifier is reported by the EXPECT and yields an empty text instead of a null dereference.
  auto ref = [&](const char* id) {
    TDataTransferItem* item = set->FindItemByAnalyticObj(QString::fromUtf8(id));
    EXPECT_TRUE(item) << id;
    return item && item->PF() ? item->PF()->NumerPola() : QString();
  };
  // Two references the set can resolve and one it cannot. The unknown one comes back in the
  // readable form <poz: TBrak_id1> and does not vanish from the text.
  const QString text = QStringLiteral("Poz. ") +
                       ref("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota") +
                       QStringLiteral(", ") + ref("PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny") +
                       QStringLiteral(" i <poz_TBrak_id1>.");
  // Both values of the flag expect the same text here, with the form's caption after each resolved
  // box.
  for (bool caption : {true, false}) {
    EXPECT_EQ(ConvertErrorText(TIntf<ICustomDataTransferSet>(set.get()), text, caption),
              QStringLiteral("Poz. 37 w PIT-37, 6 w PIT-37 i <poz: TBrak_id1>."));
  }
  // Without a set nothing is looked up, and a text free of references comes back unchanged.
  EXPECT_EQ(ConvertErrorText(nullptr, QStringLiteral("Bez zestawu"), true), QStringLiteral("Bez zestawu"));
}

TEST(SetDateFormatSettingsTest, SetsTheEngineFormat) {
  // The format is global to the engine, so it is saved here and put back at the end; otherwise
  // later tests would read and write dates in the changed format.
  const TFormatSettings before = EngineDateFormatSettings();
  SetDateFormatSettings(QLatin1Char('-'), QStringLiteral("dd-MM-yyyy"));
  EXPECT_EQ(EngineDateFormatSettings().DateSeparator, QLatin1Char('-'));
  EXPECT_EQ(EngineDateFormatSettings().ShortDateFormat, QStringLiteral("dd-MM-yyyy"));
  SetEngineDateFormatSettings(before.DateSeparator, before.ShortDateFormat);
}

// --- conversion of the settlement kind -------------------------------------------------------------

class TConverterFake : public ISettlementConverter {
 public:
  // Static because the converter is made by the factory inside the call under test, where the test
  // has no hold on the object.
  static inline QString Reasons;
  static inline int Conversions = 0;
  static inline bool Absolute = false;
  explicit TConverterFake(TDataTransferSet&) {}
  QString CheckConversionTo(TDataTransfer_RodzajRozliczenia, bool pAbsolute) override {
    Absolute = pAbsolute;
    return Reasons;
  }
  // Converts no data: it counts the call and returns a fresh set of the kind asked for, which is
  // enough to tell the result from the source.
  TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia r) override {
    ++Conversions;
    return TIntf<IDataTransferSet>(new TDataTransferSet(r));
  }
};

struct ConversionTest : ::testing::Test {
  void SetUp() override {
    // Only the counter starts afresh for each test; Reasons and Absolute keep what the test before
    // left in them.
    TConverterFake::Conversions = 0;
    RegisterSettlementConverterFactory([](TDataTransferSet& s) { return std::make_unique<TConverterFake>(s); });
  }
  // An empty factory takes the fake out again. The by-name test at the end of the file counts on
  // having no converter.
  void TearDown() override { RegisterSettlementConverterFactory({}); }
  // Made in the fixture's constructor, before SetUp registers the factory. That order works
  // because the converter is asked for at the time of a conversion, not when the set is created.
  TIntf<IDataTransferSet> set = CreateDataTransferSet(rrPodatnika);
};

TEST_F(ConversionTest, TheCheckAsksTheStrictConversionAndTrimsTheAnswer) {
  struct {
    const char* Reasons;
    bool Ok;
  } const cases[] = {{"", true}, {" \r\n\t", true}, {"W rozliczeniu występują dane uniemożliwiające.", false}};
  for (const auto& c : cases) {
    TConverterFake::Reasons = QString::fromUtf8(c.Reasons);
    // An old text that the call has to replace even when there is no reason to report.
    QString message = QStringLiteral("stare");
    EXPECT_EQ(CheckConvertRodzajRozliczenia(set, rrMalzonkowRazem, message), c.Ok) << c.Reasons;
    // Trimming serves the decision alone: for " \r\n\t" the check answers true, yet the caller
    // receives those blanks as they came.
    EXPECT_EQ(message, TConverterFake::Reasons);
    EXPECT_TRUE(TConverterFake::Absolute);
  }
}

TEST_F(ConversionTest, TransformGivesNilForAnUndefinedOrTheSameKind) {
  TIntf<IDataTransferSet> undefined = CreateDataTransferSet(rrUndefined);
  EXPECT_FALSE(TransformZestawToRodzajRozliczenia(set, rrUndefined));
  EXPECT_FALSE(TransformZestawToRodzajRozliczenia(set, rrPodatnika));
  EXPECT_FALSE(TransformZestawToRodzajRozliczenia(undefined, rrPodatnika));
  // The three refusals above must be decided before the converter is asked.
  EXPECT_EQ(TConverterFake::Conversions, 0);
  TIntf<IDataTransferSet> converted = TransformZestawToRodzajRozliczenia(set, rrMalzonkowRazem);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->GetRodzajRozliczenia(), rrMalzonkowRazem);
  // A conversion returns a new set and leaves the kind of the source as it was.
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
}

TEST_F(ConversionTest, WithoutAConverterOrASetTheFailureReachesTheCaller) {
  // Takes out the factory SetUp has just installed; clearing it once more in TearDown is harmless.
  RegisterSettlementConverterFactory({});
  QString message;
  EXPECT_THROW(CheckConvertRodzajRozliczenia(set, rrMalzonkowRazem, message), EDataTransferException);
  EXPECT_THROW(TransformZestawToRodzajRozliczenia(set, rrMalzonkowRazem), EDataTransferException);
  // A missing set raises like a missing converter does, so false is left to mean that the
  // converter gave reasons against the change.
  EXPECT_THROW(CheckConvertRodzajRozliczenia(nullptr, rrMalzonkowRazem, message), EDataTransferException);
}

// --- the current receipt of a send record ----------------------------------------------------------

QString Hex(const QByteArray& b) { return QString::fromLatin1(b.toHex().toUpper()); }

// A send record with the Data list as given (packed when zip).
QString Record(const char* states, const QByteArray& data, bool zip) {
  // Data is hex in both variants; zip=1 says that the bytes under the hex are compressed. IdRefs
  // and TimeState keep four entries whatever the states are, as the receipt cases vary States and
  // Data.
  return QStringLiteral("Type=PIT37\r\nStates=") + QString::fromUtf8(states) + QStringLiteral("\r\nIdRefs=a,b,c,d\r\n") +
         QStringLiteral("TimeState=1,2,3,4\r\nData=") + Hex(zip ? ZLibCompress(data) : data) +
         QStringLiteral("\r\nzip=") + (zip ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("\r\n");
}

// The record as Windows-1250 bytes with a closing zero, written out in hex. The 00FF after it
// plays the part of leftovers behind the terminator, which the reader must ignore.
QString AsHexDump(const QString& record) { return Hex(UnicodeToCp1250(record) + QByteArray(1, '\0')) + "00FF"; }

struct UPOCase {
  // Becomes part of the test's name, so it may hold only characters googletest accepts there,
  // without blanks or hyphens.
  const char* Name;
  QString Data;
  QString Expected;
};

QByteArray Cp1250(const char* utf8) { return UnicodeToCp1250(QString::fromUtf8(utf8)); }

std::vector<UPOCase> UPOCases() {
  // Four entries to go with four states; the third is quoted because it holds a comma. With the
  // states 100,200,200,400 the last 200 is at index 2, so the receipt is that third entry without
  // its quotes.
  const QByteArray four = Cp1250("pierwszy,drugi,\"XML=<a/>,UPO=<b/>\",czwarty");
  // The byte order mark is what tells the reader to decode as UTF-8; the Windows-1250 case has the
  // same text without a mark.
  const QByteArray bomUtf8 = QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("x,UPO=zażółć").toUtf8();
  // A state of " 200" with its leading blank does not count as accepted. With 100,300,400,200,200
  // the last accepted state is at index 4, past the four entries, and the earlier one at index 3
  // is not taken instead. CorruptStream claims zip=1 over bytes that were never packed, which
  // gives an empty answer and no exception.
  std::vector<UPOCase> c{
      {"LastAcceptedState", Record("100,200,200,400", four, false), QStringLiteral("XML=<a/>,UPO=<b/>")},
      {"HexDumpOfTheSame", AsHexDump(Record("100,200,200,400", four, false)), QStringLiteral("XML=<a/>,UPO=<b/>")},
      {"Packed", Record("100,200,200,400", four, true), QStringLiteral("XML=<a/>,UPO=<b/>")},
      {"PackedWindows1250", Record("300,200", Cp1250("x,UPO=zażółć"), true), QString::fromUtf8("UPO=zażółć")},
      {"PackedUtf8WithMark", Record("300,200", bomUtf8, true), QString::fromUtf8("UPO=zażółć")},
      {"NoAcceptedState", Record("100,300,400", four, false), QString()},
      {"AcceptedOnlyWithBlanks", Record("100, 200", four, false), QString()},
      {"DataShorterThanTheStates", Record("100,300,400,200,200", four, false), QString()},
      {"CorruptStream", Record("200", four, false).replace(QLatin1String("zip=0"), QLatin1String("zip=1")), QString()},
      {"NoRecord", QStringLiteral("zzzz"), QString()},
      {"Empty", QString(), QString()},
  };
  return c;
}

class ExtractCurrentUPOTest : public ::testing::TestWithParam<UPOCase> {};

TEST_P(ExtractCurrentUPOTest, ReceiptOfTheLastAcceptedState) {
  const QString got = ExtractCurrentUPO(GetParam().Data);
  EXPECT_EQ(got.size(), GetParam().Expected.size());
  // Compared inside EXPECT_TRUE so that a failure prints at most 200 characters of what may be a
  // very long receipt.
  EXPECT_TRUE(got == GetParam().Expected) << got.left(200).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Records, ExtractCurrentUPOTest, ::testing::ValuesIn(UPOCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A packed receipt is unpacked up to the ceiling and not beyond (its stream
// is a few kilobytes).
TEST(ExtractCurrentUPOCeiling, AReceiptBeyondTheCeilingGivesNothing) {
  // Two bytes under the ceiling come back whole; one byte over it, below, gives an empty text and
  // not a receipt cut to size.
  const QByteArray fits(kMaxInflatedReceiptSize - 2, 'a');
  const QString got = ExtractCurrentUPO(Record("200", fits, true));
  EXPECT_EQ(got.size(), fits.size());
  EXPECT_TRUE(got == QString::fromLatin1(fits));
  const QByteArray big(kMaxInflatedReceiptSize + 1, 'a');
  EXPECT_TRUE(ExtractCurrentUPO(Record("200", big, true)).isEmpty());
}

// Truncated and garbled records (plain, hex dumps, packed) never raise and
// never give more than the ceiling; a record cut inside its packed Data
// gives nothing.
TEST(ExtractCurrentUPOFuzz, TruncatedAndGarbledRecordsAnswerSafely) {
  const QByteArray four = Cp1250("pierwszy,drugi,\"XML=<a/>,UPO=<b/>\",czwarty");
  const QString packed = Record("100,200,200,400", four, true);
  const QString dataLine = QStringLiteral("Data=");
  const qsizetype dataStart = packed.indexOf(dataLine) + dataLine.size();
  // Hex digits contain no carriage return, so the first one after dataStart ends the Data line.
  const qsizetype dataEnd = packed.indexOf(QLatin1Char('\r'), dataStart);
  // Cuts after whole bytes, two hex digits at a time, from an empty Data up to one byte short of
  // the full stream. The zip line behind it is kept, so the reader still tries to unpack what is
  // left.
  for (qsizetype cut = dataStart; cut < dataEnd - 1; cut += 2) {
    const QString truncated = packed.left(cut) + packed.mid(dataEnd);
    EXPECT_EQ(ExtractCurrentUPO(truncated), QString()) << cut;
  }
  const std::vector<QString> seeds{Record("100,200,200,400", four, false), packed,
                                   AsHexDump(Record("100,200,200,400", four, false)), AsHexDump(packed)};
  // Pieces of the record's own syntax, so that garbled inputs reach the deeper steps of the reader
  // and are not all turned away at the start.
  std::vector<QByteArray> tokens =
      koltar::testing::Utf8(std::vector<QString>{QStringLiteral("200"), QStringLiteral(","), QStringLiteral("\""),
                                                 QStringLiteral("\r\n"), QStringLiteral("zip=1"), QStringLiteral("Type="),
                                                 QStringLiteral("States="), QStringLiteral("Data="), QStringLiteral("00"),
                                                 QStringLiteral("789C"), QStringLiteral("EFBBBF")});
  // The constant seed repeats the same inputs on each run, so the round number printed with a
  // failure is enough to find the input again.
  koltar::testing::SeededMutator mutator(20180430u, tokens, koltar::testing::Utf8(seeds));
  for (int round = 0; round < 3000; ++round) {
    const QString input = mutator.NextText();
    QString out;
    ASSERT_NO_THROW(out = ExtractCurrentUPO(input)) << round;
    ASSERT_LE(out.size(), kMaxInflatedReceiptSize) << round;
  }
}

// --- the last state of a send record -----------------------------------------------------------

// A record of the states and identifiers as given, its Data the entries.
QString SendRecord(const char* states, const char* refs, const QByteArray& entries, bool zip) {
  // States, IdRefs and Data are parallel lists: position i in each belongs to the same sending.
  // Here the case supplies the identifiers too, so the lists can be made to disagree.
  return QStringLiteral("Type=01\r\nStates=") + QString::fromUtf8(states) + QStringLiteral("\r\nIdRefs=") +
         QString::fromUtf8(refs) + QStringLiteral("\r\nTimeState=1\r\nData=") +
         Hex(zip ? ZLibCompress(entries) : entries) + QStringLiteral("\r\nzip=") +
         (zip ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("\r\n");
}

struct LastStateCase {
  const char* Name;
  QString Data;
  QString Expected;
};

std::vector<LastStateCase> LastStateCases() {
  // Quoted on two levels. Each entry is quoted because it holds commas, and inside the second
  // entry the statusTx part is quoted again, with doubled marks, because its text has a comma of
  // its own.
  const QByteArray two = Cp1250(
      "\"idRef=R1,statusNo=400,statusTx=Odrzucony\",\"idRef=R2,statusNo=301,\"\"statusTx=W trakcie, czekaj\"\"\"");
  // One level of quotes is gone, but the inner pair stays, as the comma in the text would
  // otherwise split it into two parts.
  const QString r2 = QStringLiteral("idRef=R2,statusNo=301,\"statusTx=W trakcie, czekaj\"");
  // In Accepted the entry says 301 while States says 200, so the answer carries 200 with the
  // entry's text. NoEntryForTheState has three states and two entries, hence the empty statusTx.
  // An identifier that starts with a question mark, an empty one, or two states against one
  // identifier give no answer at all.
  return {
      {"WaitingAfterARejection", SendRecord("400,301", "R1,R2", two, false), r2},
      {"Packed", SendRecord("400,301", "R1,R2", two, true), r2},
      {"HexDump", AsHexDump(SendRecord("400,301", "R1,R2", two, false)), r2},
      // The lists say the reference and the state; the entry only the text.
      {"EntryUnreadable",
       SendRecord("400,301", "R1,R2", two, false).replace(QLatin1String("zip=0"), QLatin1String("zip=1")),
       QStringLiteral("idRef=R2,statusNo=301,statusTx=")},
      {"NoEntryForTheState", SendRecord("400,301,300", "R1,R2,R3", two, false),
       QStringLiteral("idRef=R3,statusNo=300,statusTx=")},
      {"Accepted", SendRecord("301,200", "R1,R2", two, false),
       QStringLiteral("idRef=R2,statusNo=200,\"statusTx=W trakcie, czekaj\"")},
      {"TemporaryIdentifier", SendRecord("400,0", "R1,?171231 090507 1", two, false), QString()},
      {"NoIdentifier", SendRecord("0", "\"\"", two, false), QString()},
      {"ListsNotParallel", SendRecord("400,301", "R1", two, false), QString()},
      {"NoState", SendRecord("", "", QByteArray(), false), QString()},
      {"NoRecord", QStringLiteral("zzzz"), QString()},
  };
}

class ExtractLastSendStateTest : public ::testing::TestWithParam<LastStateCase> {};

TEST_P(ExtractLastSendStateTest, ReferenceAndStatusOfTheLastState) {
  EXPECT_EQ(ExtractLastSendState(GetParam().Data), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Records, ExtractLastSendStateTest, ::testing::ValuesIn(LastStateCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The receipt reading stays on accepted states only: a record whose last
// state waits gives its state here and no receipt there.
TEST(ExtractLastSendState, AWaitingStateHasNoReceipt) {
  const QString record = SendRecord("300", "REF-CZEKA", Cp1250("\"idRef=REF-CZEKA,statusNo=300,statusTx=Brak\""), false);
  EXPECT_TRUE(ExtractCurrentUPO(record).isEmpty());
  // The text Brak has no comma, so statusTx comes back without the quotes seen in the cases above.
  EXPECT_EQ(ExtractLastSendState(record), QStringLiteral("idRef=REF-CZEKA,statusNo=300,statusTx=Brak"));
}

// --- the exports found by name ------------------------------------------------------------------

template <typename Fn>
Fn Find(const char* name) {
  // RTLD_DEFAULT searches what the process has already loaded, so no library handle is needed, and
  // an unknown name gives null. The cast cannot be checked: Fn has to match the exported
  // function's real signature.
  return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// Copies a text returned by an export, frees its buffer with std::free and clears the caller's
// pointer, so the same variable can go into the next call. The caller owns such texts; null is
// read as an empty text.
QString Take(char16_t*& s) {
  const QString r = s ? QString::fromUtf16(s) : QString();
  std::free(s);
  s = nullptr;
  return r;
}

TEST(DataTransferExportsByName, EveryExportIsFound) {
  for (const char* name :
       {"CreateDataTransferSet", "CheckConvertRodzajRozliczenia", "TransformZestawToRodzajRozliczenia",
        "CreateVarFieldsTree", "ConvertAnalyticToFieldNumber", "FindIntegerValue", "ConvertErrorText",
        "SetDateFormatSettings", "ExtractCurrentUPO", "GetSendToEDeklaracje", "GetSendToEDeklaracjeInt",
        "DataTransferLastError"}) {
    // EXPECT instead of ASSERT, so a single run names each export that is missing.
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
  }
}

TEST(DataTransferExportsByName, TextsInterfacesAndErrorsCrossAsSpecified) {
  // Returned texts and interfaces come back through a pointer to a pointer. Truth values are
  // 16-bit integers, -1 for true and 0 for false, so callers should test against 0 and not compare
  // with 1.
  auto create = Find<void (*)(IDataTransferSet**, std::uint8_t)>("CreateDataTransferSet");
  auto label = Find<void (*)(char16_t**, const char16_t*)>("ConvertAnalyticToFieldNumber");
  auto number = Find<std::int16_t (*)(const char16_t*, std::int32_t*)>("FindIntegerValue");
  auto upo = Find<void (*)(char16_t**, const char16_t*)>("ExtractCurrentUPO");
  auto check = Find<std::int16_t (*)(IDataTransferSet*, std::uint8_t, char16_t**)>("CheckConvertRodzajRozliczenia");
  auto tree = Find<void (*)(IVarFieldTree**, IDataTransferSet*)>("CreateVarFieldsTree");
  auto lastError = Find<void (*)(char16_t**)>("DataTransferLastError");
  ASSERT_TRUE(create && label && number && upo && check && tree && lastError);

  char16_t* text = nullptr;
  label(&text, u"pit16a.nrdokumentu.tekst");
  EXPECT_EQ(Take(text), QStringLiteral("2. Nr dok"));
  label(&text, u"Brak.Takiego");
  // An unknown identifier leaves a null pointer and not an empty buffer, so there is nothing to
  // free.
  EXPECT_EQ(text, nullptr);
  std::int32_t value = 0;
  EXPECT_EQ(number(u"PIT16A.NrDokumentu.Tekst", &value), -1);
  EXPECT_EQ(value, 600);
  // Kept in a variable because utf16() points into the string's own storage, which must live
  // through the call.
  const QString record = Record("200", Cp1250("UPO=1"), false);
  upo(&text, reinterpret_cast<const char16_t*>(record.utf16()));
  EXPECT_EQ(Take(text), QStringLiteral("UPO=1"));

  IDataTransferSet* set = nullptr;
  // 9 is no known settlement kind. The failure does not cross the boundary as an exception: the
  // set pointer stays null and the reason waits in DataTransferLastError.
  create(&set, 9);
  EXPECT_EQ(set, nullptr);
  lastError(&text);
  EXPECT_EQ(Take(text), QStringLiteral("Nieznany rodzaj rozliczenia: 9"));
  create(&set, rrPodatnika);
  ASSERT_NE(set, nullptr);
  // The successful call in between has cleared the earlier error, so this time the pointer comes
  // back null.
  lastError(&text);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);

  // Without a converter the check fails with its reason as the last error.
  text = nullptr;
  // The result 0 carries no reason by itself, which is why the last error is fetched next.
  EXPECT_EQ(check(set, rrMalzonkowRazem, &text), 0);
  char16_t* error = nullptr;
  lastError(&error);
  EXPECT_FALSE(Take(error).isEmpty());

  IVarFieldTree* t = nullptr;
  tree(&t, set);
  ASSERT_NE(t, nullptr);
  EXPECT_GT(t->GetID(), 0);
  tree(&t, nullptr);  // releases the first tree
  ASSERT_NE(t, nullptr);
  // A null set is accepted and gives a tree with no node behind it, with the same class name "nil"
  // as a freshly made TVarFieldTree.
  EXPECT_EQ(t->GetNazwaKlasy(), QStringLiteral("nil"));
  // Raw interface pointers from the exports each carry one reference that the caller gives back by
  // hand.
  t->_Release();
  set->_Release();
}

}  // namespace

}  // namespace UDataTransferExports_test
