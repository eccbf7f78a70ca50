#include "sending/UFormDataWriter.h"

#include "platform/CodePage.h"
#include "sending/tests/FormDataFakes.h"

#include <gtest/gtest.h>

namespace UFormDataWriter_test {

using namespace sending_test;
using T = TFormDataItemType;

namespace {

struct LineCase {
  const char* name;
  T type;
  const char* text;
  const char* formatted;
  double date;
  const char* line;  // nullptr: no line
};

class ItemLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ItemLineTest, WritesTheItemLine) {
  const LineCase& c = GetParam();
  FakeItem item(QStringLiteral("7"), c.type, QString::fromUtf8(c.text), QString::fromUtf8(c.formatted), c.date);
  TFormDataWriter writer;
  const auto line = writer.ItemLine(item);
  if (!c.line) {
    EXPECT_FALSE(line.has_value());
  } else {
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, QString::fromUtf8(c.line));
  }
}

INSTANTIATE_TEST_SUITE_P(
    FormDataWriter, ItemLineTest,
    ::testing::Values(
        LineCase{"BoolGivesNoLine", T::Bool, "1", "TAK", 0, nullptr},
        LineCase{"BothEmpty", T::Text, "", "", 0, "p7="},
        LineCase{"EqualWithoutCaseDisplayStandsAlone", T::Text, "abc", "ABC", 0, "p7=ABC"},
        LineCase{"SameText", T::Text, "abc", "abc", 0, "p7=abc"},
        LineCase{"ValueWithoutDisplay", T::Integer, "12", "", 0, "p7=12,VV="},
        LineCase{"TextDisplayOnly", T::Text, "", "opis", 0, "p7=opis,VV=opis"},
        LineCase{"OtherDisplayOnly", T::Integer, "", "opis", 0, "p7=VV=opis"},
        LineCase{"DifferentDisplay", T::Integer, "5", "pięć", 0, "p7=5,VV=pięć"},
        LineCase{"Bits", T::Bits, "01", "", 0, "p7=01,VV="},
        LineCase{"FloatDecimalComma", T::Float, "12,5", "12,5", 0, "p7=12.5,\"VV=12,5\""},
        LineCase{"CurrencyFirstCommaOnly", T::Currency, "1234,56,7", "1 234,56 zł", 0, "p7=\"1234.56,7\",\"VV=1 234,56 zł\""},
        LineCase{"CurrencyWithoutSeparator", T::Currency, "100", "100", 0, "p7=100"},
        LineCase{"DateZeroIsEmpty", T::DateTime, "", "", 0, "p7="},
        LineCase{"Date", T::DateTime, "", "15.03.2017", DayNumber(2017, 3, 15), "p7=15-03-2017,VV=15.03.2017"},
        LineCase{"DateTimeOfDayDropped", T::DateTime, "", "15-03-2017", DayNumber(2017, 3, 15) + 0.75,
                 "p7=15-03-2017"},
        LineCase{"CommaIsQuoted", T::Text, "Jan, Kowalski", "Jan, Kowalski", 0, "p7=\"Jan, Kowalski\""},
        LineCase{"QuoteIsDoubled", T::Text, "say \"hi\"", "", 0, "p7=\"say \"\"hi\"\"\",VV="},
        LineCase{"LineBreakMarked", T::Text, "a\r\nb", "a\r\nb", 0, "p7=a\u0163b"},
        LineCase{"LoneLineFeedMarked", T::Text, "a\nb\rc", "", 0, "p7=a\u0163b\u0163c,VV="},
        LineCase{"DisplayLineBreakMarked", T::Text, "x", "y\r\nz", 0, "p7=x,VV=y\u0163z"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

QStringList Split(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n')); }

}  // namespace

TEST(FormDataWriterTest, WritesFormsChildrenRecordAndCount) {
  FakeForm main;
  main.korekta = true;
  main.Add(QStringLiteral("1"), T::Text, QStringLiteral("1234567890"), QStringLiteral("1234567890"));
  main.Add(QStringLiteral("2"), T::Bool, QStringLiteral("1"), QStringLiteral("TAK"));
  FakeForm annex1;
  annex1.Add(QStringLiteral("30"), T::Currency, QStringLiteral("100,5"), QStringLiteral("100,50"));
  FakeForm annex2;
  FakeForm second;

  TFormDataWriterForm f1{QStringLiteral("1"), QStringLiteral("PIT37_24"), QStringLiteral("PIT37"),
                         QStringLiteral("PIT-37"), QStringLiteral("Type=01\r\nStates=200\r\n"), &main, {}};
  f1.Children.push_back({QStringLiteral("1_1"), QStringLiteral("PITO_19"), QStringLiteral("PITO"),
                         QStringLiteral("PIT/O"), QString(), &annex1, {}});
  f1.Children.push_back({QStringLiteral("1_2"), QStringLiteral("PITD_19"), QStringLiteral("PITD"),
                         QStringLiteral("PIT/D"), QString(), &annex2, {}});
  TFormDataWriterForm f2{QStringLiteral("2"), QStringLiteral("PIT36_25"), QStringLiteral("PIT36_M"),
                         QStringLiteral("PIT-36"), QString(), &second, {}};

  int lookups = 0;
  TFormDataWriter writer([&](const QString& symbol) -> std::optional<QString> {
    ++lookups;
    if (symbol == QLatin1String("PIT37_24")) return QStringLiteral("PIT37_24_DIGX");
    return std::nullopt;
  });
  writer.WriteFormSection(f1);
  writer.WriteFormSection(f2);
  writer.Finish();

  EXPECT_EQ(lookups, 2) << "only top-level forms name their definition";
  EXPECT_EQ(writer.SectionCount(), 4);
  EXPECT_EQ(writer.Lines(), Split("[Form_1]\nsymbol=PIT37_24\nID=1\nAlias=PIT37\nDigXName=PIT37_24_DIGX\n"
                                  "name=PIT-37\nType=01\nKorekta=1\np1=1234567890\n"
                                  "[Form_1_1]\nsymbol=PITO_19\nID=1_1\nAlias=PITO\nname=PIT/O\nType=01\nMDID=1\n"
                                  "p30=100.5,\"VV=100,50\"\n"
                                  "[Form_1_2]\nsymbol=PITD_19\nID=1_2\nAlias=PITD\nname=PIT/D\nType=01\nMDID=1\n"
                                  "[1]\nType=01\nStates=200\n"
                                  "[Form_2]\nsymbol=PIT36_25\nID=2\nAlias=PIT36_M\nname=PIT-36\nType=01\n"
                                  "[Formularze]\nCount=4"));
  EXPECT_TRUE(writer.Text().startsWith(QStringLiteral("[Form_1]\r\nsymbol=PIT37_24\r\n")));
}

TEST(FormDataWriterTest, ReceiptFormsAreSkippedWithTheirChildren) {
  FakeForm receipt;
  receipt.className = QStringLiteral("TDataTransferUPOA");
  FakeForm annex;
  FakeForm child;
  child.className = QStringLiteral("tdatatransferupo_x");
  TFormDataWriterForm r{QStringLiteral("1"), QStringLiteral("UPOA"), QString(), QString(), QString(), &receipt, {}};
  r.Children.push_back({QStringLiteral("1_1"), QStringLiteral("X"), QString(), QString(), QString(), &annex, {}});
  TFormDataWriterForm m{QStringLiteral("2"), QStringLiteral("PIT37_24"), QString(), QString(), QString(), &annex, {}};
  m.Children.push_back({QStringLiteral("2_1"), QStringLiteral("UPO"), QString(), QString(), QString(), &child, {}});

  TFormDataWriter writer;
  writer.WriteFormSection(r);
  writer.WriteFormSection(m);
  writer.Finish();
  EXPECT_EQ(writer.SectionCount(), 1);
  EXPECT_EQ(writer.Lines().filter(QStringLiteral("[Form_")), QStringList{QStringLiteral("[Form_2]")});
  EXPECT_EQ(writer.Lines().last(), QStringLiteral("Count=1"));
}

TEST(FormDataWriterTest, EmptySetGivesOnlyTheCount) {
  TFormDataWriter writer;
  writer.Finish();
  EXPECT_EQ(writer.Lines(), (QStringList{"[Formularze]", "Count=0"}));
}

TEST(FormDataWriterTest, ReceiptClassNames) {
  EXPECT_TRUE(IsReceiptFormClass(QStringLiteral("TDataTransferUPOA")));
  EXPECT_TRUE(IsReceiptFormClass(QStringLiteral("TDATATRANSFERUPO")));
  EXPECT_FALSE(IsReceiptFormClass(QStringLiteral("TDataTransferUP")));
  EXPECT_FALSE(IsReceiptFormClass(QStringLiteral("XTDataTransferUPOA")));
}

struct RecordCase {
  const char* name;
  QString upoData;
  QStringList lines;
};

class StoredRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StoredRecordTest, DecodesTheStoredRecord) {
  EXPECT_EQ(StoredSendRecordLines(GetParam().upoData), GetParam().lines);
}

QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

INSTANTIATE_TEST_SUITE_P(
    FormDataWriter, StoredRecordTest,
    ::testing::Values(
        RecordCase{"PlainKeptAsItIs", QStringLiteral("Type=01\r\nStates=\"200\"\r\nzip=1"),
                   {"Type=01", "States=\"200\"", "zip=1"}},
        RecordCase{"HexDecoded", Hex("Type=01\r\nIdRefs=abc\r\n"), {"Type=01", "IdRefs=abc"}},
        RecordCase{"HexLowerCase", QString::fromLatin1(QByteArray("Type=01").toHex()), {"Type=01"}},
        RecordCase{"HexStopsAtZeroByte", Hex(QByteArray("Type=01\r\nX=1\0garbage", 20)), {"Type=01", "X=1"}},
        RecordCase{"HexWindows1250", Hex(UnicodeToCp1250(QStringLiteral("Type=01\r\nstatusTx=Przyjęto"))),
                   {"Type=01", QStringLiteral("statusTx=Przyjęto")}},
        RecordCase{"HexStopsAtBadPair", Hex("Type=01") + QStringLiteral("ZZ41"), {"Type=01"}},
        RecordCase{"LowerCaseTypeIsHex", QStringLiteral("type=01"), {}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

}  // namespace UFormDataWriter_test
