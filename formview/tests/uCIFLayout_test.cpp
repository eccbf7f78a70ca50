/*
 * Checks the path from a layout line, a comma-separated list of key and value items, to the
 * settings read from it. The first tables read and write one item with GetCIFValue and
 * SetCIFValue, then BuildCIFLine writes whole lines. BaseLine, With and Without derive from one
 * such line the inputs that ReadCIFSettings gets in the later tests. Those tests pin down the
 * rules for numbers, logical values, control kinds and conversion errors. The last ones cover the
 * history symbol taken from an owner and the split of a layout text into lines.
 */
#include "formview/uCIFLayout.h"
#include "formview/uCIFText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace uCIFLayout_test {

namespace {

// ---- Single keys -------------------------------------------------------------

struct GetCase {
  // Becomes the last part of the test's name, so it has to be unique within its table and made of
  // letters, digits and underscores.
  const char* name;
  QString line;
  // Carries its equals sign, so that "Link=" and "LinkID=" stay apart although one name begins
  // with the other.
  QString key;
  QString expected;
};

class GetCIFValueTest : public ::testing::TestWithParam<GetCase> {};

// An absent key and an empty value both expect "", so the result alone does not tell the two
// apart.
TEST_P(GetCIFValueTest, ReadsTheFirstMatchingItem) {
  const GetCase& c = GetParam();
  EXPECT_EQ(GetCIFValue(c.line, c.key), c.expected) << c.line.toStdString();
}

// Quotes enclose the whole item, key included: "PosX=703,5" in quotes keeps its comma, and a
// doubled quote inside stands for a single one. Outside quotes a blank ends an item just as a
// comma does, so nrTx=a b yields only a. Keys are compared with case, which is why pagenr=3 is
// passed over and PageNr=4 answers.
INSTANTIATE_TEST_SUITE_P(
    Lines, GetCIFValueTest,
    ::testing::Values(
        GetCase{"Absent", "PageNr=0,Symbol=12", "Width=", ""},
        GetCase{"Twice", "Symbol=12,Symbol=13", "Symbol=", "12"},
        GetCase{"LinkIsNotLinkID", "PageNr=0,LinkID=ABC", "Link=", ""},
        GetCase{"LinkIDFound", "Link=,LinkID=ABC", "LinkID=", "ABC"},
        GetCase{"QuotedCommas", R"(PageNr=0,"symbol1=nip,pesel,nip_pesel",nrTx=)", "symbol1=", "nip,pesel,nip_pesel"},
        GetCase{"QuotedSpaces", R"("nrTx=2. Nr dokumentu",RightMargin=0)", "nrTx=", "2. Nr dokumentu"},
        GetCase{"DoubledQuote", R"("nrTx=a ""b""")", "nrTx=", "a \"b\""},
        GetCase{"UnquotedSpaceEndsTheItem", "nrTx=a b,PageNr=1", "nrTx=", "a"},
        GetCase{"CaseSensitiveKey", "pagenr=3,PageNr=4", "PageNr=", "4"},
        GetCase{"DecimalComma", R"(PageNr=0,"PosX=703,5")", "PosX=", "703,5"},
        GetCase{"EmptyValue", "Symbol=,PageNr=0", "Symbol=", ""},
        GetCase{"BlanksAroundItems", "  PageNr=2 ,\t Symbol=7 ", "Symbol=", "7"},
        GetCase{"ItemWithoutEqualsIgnored", "PageNr,PageNr=5", "PageNr=", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SetCase {
  const char* name;
  QString line;
  QString key;
  QString value;
  QString expected;
};

class SetCIFValueTest : public ::testing::TestWithParam<SetCase> {};

// The second check reads the value back through GetCIFValue, so quoting on writing and unquoting
// on reading have to agree: a"b is stored as "nrTx=a""b" and must come back as a"b.
TEST_P(SetCIFValueTest, WritesTheListBack) {
  const SetCase& c = GetParam();
  const QString written = SetCIFValue(c.line, c.key, c.value);
  EXPECT_EQ(written, c.expected);
  EXPECT_EQ(GetCIFValue(written, c.key), c.value);
}

// Writing rebuilds the whole list, so items that were not addressed are put into standard form as
// well. In OthersRequoted the blanks around the items go and "Symbol=1" loses its quotes, while
// "nrTx=a b" keeps them for its blank. A key that is found is replaced where it stands, at its
// first occurrence only, and one that is not found is appended.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetCIFValueTest,
    ::testing::Values(
        SetCase{"AppendToEmpty", "", "PageNr=", "0", "PageNr=0"},
        SetCase{"ReplaceInPlace", "PageNr=0,Symbol=1,PosX=2", "Symbol=", "99", "PageNr=0,Symbol=99,PosX=2"},
        SetCase{"OnlyTheFirst", "Symbol=1,Symbol=2", "Symbol=", "3", "Symbol=3,Symbol=2"},
        SetCase{"Append", "PageNr=0", "Width=", "5", "PageNr=0,Width=5"},
        SetCase{"SpaceQuoted", "PageNr=0", "nrTx=", "2. Nr", R"(PageNr=0,"nrTx=2. Nr")"},
        SetCase{"CommaQuoted", "", "PosX=", "703,5", R"("PosX=703,5")"},
        SetCase{"QuoteDoubled", "", "nrTx=", "a\"b", R"("nrTx=a""b")"},
        SetCase{"OthersRequoted", R"(  "nrTx=a b" , "Symbol=1")", "PageNr=", "1", R"("nrTx=a b",Symbol=1,PageNr=1)"},
        SetCase{"LinkBesideLinkID", "LinkID=X", "Link=", "{G}", "LinkID=X,Link={G}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments are positional and follow the stored key order. The third, 703,5, holds a comma,
// so its item has to be quoted; without the quotes the line would split into 20 items instead of
// 19.
TEST(BuildCIFLineTest, EmptyLineGetsTheNineteenKeysInStoredOrder) {
  QString line;
  BuildCIFLine("0", "", "703,5", "10", "100", "20", "0", "-1", "0", "1", "0", "-1", "", "", "0", "0", "-1", "", "",
               line);
  EXPECT_EQ(line,
            "PageNr=0,Symbol=,\"PosX=703,5\",PosY=10,Width=100,Height=20,UnderLine=0,Enabled=-1,LowOpacity=0,"
            "MaxLines=1,MaxLength=0,Zaznaczenie=-1,symbol1=,nrTx=,RightMargin=0,Rectangle=0,ShowInPrintMode=-1,"
            "Link=,LinkID=");
  const QStringList items = FromCommaText(line);
  // An assertion that ends the test, because the loop below indexes up to 18 and would run past
  // the end of a shorter list.
  ASSERT_EQ(items.size(), 19);
  for (int k = 0; k < 19; ++k) EXPECT_TRUE(items[k].startsWith(QLatin1String(kCIFLineKeys[k]))) << k;
}

// Keys found in the line are filled where they stand and the missing ones follow in stored order.
// The control type key is not one of the nineteen, so it survives untouched and brings the count
// to 20. Width and Symbol keep places 1 and 2, and PageNr, the first missing key, lands at 3.
TEST(BuildCIFLineTest, KeysAlreadyPresentKeepTheirPlace) {
  QString line = QStringLiteral("cCIFControlType=3,Width=1,Symbol=x");
  // Indexed in stored key order. Entries left unset are written as empty values, as the item
  // "PosX=" at place 4 shows.
  TCIFLineValues v;
  v[0] = "2";   // PageNr
  v[1] = "7";   // Symbol
  v[4] = "50";  // Width
  BuildCIFLine(v, line);
  const QStringList items = FromCommaText(line);
  ASSERT_EQ(items.size(), 20);
  EXPECT_EQ(items[0], "cCIFControlType=3");
  EXPECT_EQ(items[1], "Width=50");
  EXPECT_EQ(items[2], "Symbol=7");
  EXPECT_EQ(items[3], "PageNr=2");
  EXPECT_EQ(items[4], "PosX=");
  EXPECT_EQ(items.last(), "LinkID=");
}

// ---- Reading a line -----------------------------------------------------------

// A stored-style line of a plain box; each case changes a few keys.
QString BaseLine() {
  // The later tests rely on these values: position 100 and 200, size 300 by 40, one line of text,
  // right margin 0, no rectangle and no link. The control type key is not among them, so the type
  // reads as ctUndef unless a test adds that key.
  QString line;
  BuildCIFLine("1", "12", "100", "200", "300", "40", "0", "-1", "0", "1", "11", "-1", "nip", "12.", "0", "0", "-1",
               "", "", line);
  return line;
}

// Applies the changes from left to right, each on the line left by the one before; a key the line
// lacks is appended by SetCIFValue. The line is taken by value, so the caller's own stays as it
// was.
QString With(QString line, std::initializer_list<std::pair<const char*, const char*>> changes) {
  for (const auto& [key, value] : changes) line = SetCIFValue(line, QString::fromLatin1(key), QString::fromUtf8(value));
  return line;
}

// The line without the items of `keys`.
QString Without(const QString& line, std::initializer_list<const char*> keys) {
  // Splitting first and joining afterwards lets an item with a quoted comma be dropped or kept as
  // a whole.
  QStringList items = FromCommaText(line);
  // Drops every item that starts with the key, duplicates too. The equals sign in the key keeps
  // "Link=" from taking the LinkID item along.
  for (const char* key : keys) items.removeIf([key](const QString& i) { return i.startsWith(QLatin1String(key)); });
  return ToCommaText(items);
}

// Most logical values are turned round from those in BaseLine, so a reader that ignored the line
// could not pass. Link and LinkID lose their outer blanks, and LinkID keeps its leading zero
// because it is text. The commas in symbol1 must survive both the writing and the reading.
TEST(ReadCIFSettingsTest, ReadsEveryKeyOfAStoredLine) {
  const TCIFSettings s =
      ReadCIFSettings(With(BaseLine(), {{"UnderLine=", "-1"}, {"Enabled=", "0"}, {"LowOpacity=", "1"},
                                        {"MaxLines=", "3"}, {"Zaznaczenie=", "0"}, {"Link=", "  {A-B}  "},
                                        {"LinkID=", " 0123 "}, {"symbol1=", "nip,pesel,nip_pesel"}}));
  EXPECT_EQ(s.PageNr, 1);
  EXPECT_EQ(s.Symbol, "12");
  EXPECT_FLOAT_EQ(s.PosX, 100);
  EXPECT_FLOAT_EQ(s.PosY, 200);
  EXPECT_FLOAT_EQ(s.Width, 300);
  EXPECT_FLOAT_EQ(s.Height, 40);
  EXPECT_TRUE(s.UnderLine);
  EXPECT_FALSE(s.Enabled);
  EXPECT_TRUE(s.LowOpacity);
  EXPECT_EQ(s.MaxLines, 3);
  EXPECT_EQ(s.MaxLength, 11);
  EXPECT_FALSE(s.Zaznaczenie);
  EXPECT_EQ(s.Symbol1, "nip,pesel,nip_pesel");
  EXPECT_EQ(s.TextNrp, "12.");
  EXPECT_EQ(s.RightMargin, 0);
  EXPECT_FALSE(s.Rectangle);
  EXPECT_TRUE(s.ShowInPrintMode);
  EXPECT_EQ(s.Link, "{A-B}");
  EXPECT_EQ(s.LinkID, "0123");
  EXPECT_EQ(s.ControlType, TControlType::ctUndef);
}

// A key that is missing and a key with an empty value must give the same defaults: no rectangle,
// and shown in print.
TEST(ReadCIFSettingsTest, LineWithoutTheTrailingKeysIsAFieldShownInPrint) {
  const TCIFSettings s =
      ReadCIFSettings(Without(BaseLine(), {"Rectangle=", "ShowInPrintMode=", "Link=", "LinkID="}));
  EXPECT_FALSE(s.Rectangle);
  EXPECT_TRUE(s.ShowInPrintMode);
  EXPECT_TRUE(IsCIFFormulField(s));
  const TCIFSettings empty = ReadCIFSettings(With(BaseLine(), {{"Rectangle=", ""}, {"ShowInPrintMode=", ""}}));
  EXPECT_FALSE(empty.Rectangle);
  EXPECT_TRUE(empty.ShowInPrintMode);
}

struct NumberCase {
  const char* name;
  const char* key;
  const char* value;
  // Both are checked in each case, so a case about one of them also shows that the other keeps its
  // value.
  float posX, width;
};

class ReadCIFNumbersTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadCIFNumbersTest, DecimalsAndRightMargin) {
  const NumberCase& c = GetParam();
  // Width is set to 100 each time, so a right margin of 10 leaves 100 - 10 = 90, while a margin of
  // -10 leaves 100 and does not widen the box.
  const TCIFSettings s = ReadCIFSettings(With(BaseLine(), {{c.key, c.value}, {"Width=", "100"}}));
  EXPECT_FLOAT_EQ(s.PosX, c.posX);
  EXPECT_FLOAT_EQ(s.Width, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadCIFNumbersTest,
    ::testing::Values(NumberCase{"DecimalComma", "PosX=", "703,5", 703.5f, 100},
                      NumberCase{"LongDecimalComma", "PosX=", "469,310791015625", 469.310791015625f, 100},
                      NumberCase{"DecimalPoint", "PosX=", "703.5", 703.5f, 100},
                      NumberCase{"Negative", "PosX=", "-2,25", -2.25f, 100},
                      NumberCase{"RightMarginNarrows", "RightMargin=", "10", 100, 90},
                      NumberCase{"NegativeRightMarginIgnored", "RightMargin=", "-10", 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's number format may use "."; the layouts keep their comma.
TEST(ReadCIFSettingsTest, DecimalCommaReadsWhateverTheLocale) {
  // Qt's default locale and the C library's numeric locale are separate and both hold for the
  // whole process. The test sets each to one with a decimal point, so that neither could account
  // for "703,5" being read.
  const QLocale saved;
  // Copied into a string at once, because a later setlocale call may overwrite the buffer this one
  // returns.
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  std::setlocale(LC_NUMERIC, "C");
  const TCIFSettings s = ReadCIFSettings(With(BaseLine(), {{"PosX=", "703,5"}, {"Height=", "12.25"}}));
  // Both locales go back before the results are checked, since the tests that follow run in the
  // same process.
  QLocale::setDefault(saved);
  std::setlocale(LC_NUMERIC, numeric.c_str());
  EXPECT_FLOAT_EQ(s.PosX, 703.5f);
  EXPECT_FLOAT_EQ(s.Height, 12.25f);
}

struct KindCase {
  const char* name;
  // Applied in order to BaseLine. An empty list leaves the plain one-line box with symbol 12 and
  // no link.
  std::vector<std::pair<const char*, const char*>> changes;
  TControlType type;
  TCIFControlKind kind;
};

class CIFControlKindTest : public ::testing::TestWithParam<KindCase> {};

// The type is what the line asks for by itself and the kind is what comes out of all its keys, so
// a case can expect ctUndef together with a definite kind.
TEST_P(CIFControlKindTest, KindInOrder) {
  const KindCase& c = GetParam();
  QString line = BaseLine();
  for (const auto& [key, value] : c.changes) line = SetCIFValue(line, key, value);
  const TCIFSettings s = ReadCIFSettings(line);
  EXPECT_EQ(s.ControlType, c.type);
  EXPECT_EQ(CIFControlKind(s), c.kind);
}

// The cases fix the precedence: a rectangle wins over a link, a link over a check box, a check box
// over a memo. Symbols such as 101_1 make a check box even with three lines. A type from 1 to 4
// overrides the line count, so type 1 with four lines stays an edit. A type that is no integer or
// lies out of range counts as ctUndef and leaves the choice to the other keys: 9 with two lines
// gives a memo.
INSTANTIATE_TEST_SUITE_P(
    Lines, CIFControlKindTest,
    ::testing::Values(
        KindCase{"Edit", {}, TControlType::ctUndef, TCIFControlKind::Edit},
        KindCase{"MaxLinesZeroIsEdit", {{"MaxLines=", "0"}}, TControlType::ctUndef, TCIFControlKind::Edit},
        KindCase{"Memo", {{"MaxLines=", "2"}}, TControlType::ctUndef, TCIFControlKind::Memo},
        KindCase{"CheckBox", {{"Symbol=", "101_1"}, {"MaxLines=", "3"}}, TControlType::ctUndef,
                 TCIFControlKind::CheckBox},
        KindCase{"LinkBeforeCheckBox", {{"Symbol=", "1_1"}, {"Link=", "{X}"}}, TControlType::ctUndef,
                 TCIFControlKind::Link},
        KindCase{"BlankLinkIsNone", {{"Link=", "   "}}, TControlType::ctUndef, TCIFControlKind::Edit},
        KindCase{"RectangleFirst", {{"Rectangle=", "-1"}, {"Link=", "{X}"}}, TControlType::ctUndef,
                 TCIFControlKind::Rectangle},
        KindCase{"ForcedEdit", {{"cCIFControlType=", "1"}, {"MaxLines=", "4"}}, TControlType::ctFormulEdit,
                 TCIFControlKind::Edit},
        KindCase{"ForcedMemo", {{"cCIFControlType=", "2"}}, TControlType::ctFormulMemo, TCIFControlKind::Memo},
        KindCase{"ForcedCheckBox", {{"cCIFControlType=", "3"}}, TControlType::ctFormulCheckBox,
                 TCIFControlKind::CheckBox},
        KindCase{"ForcedComboBox", {{"cCIFControlType=", "4"}}, TControlType::ctFormulComboBox,
                 TCIFControlKind::ComboBox},
        KindCase{"TypeNotAnInteger", {{"cCIFControlType=", "x"}}, TControlType::ctUndef, TCIFControlKind::Edit},
        KindCase{"TypeOutOfRange", {{"cCIFControlType=", "9"}, {"MaxLines=", "2"}}, TControlType::ctUndef,
                 TCIFControlKind::Memo}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoolCase {
  const char* value;
  bool expected;
};

class ReadCIFBoolTest : public ::testing::TestWithParam<BoolCase> {};

// Also shows that, for these lines, a box is a form field exactly when it is not a rectangle.
TEST_P(ReadCIFBoolTest, LogicalValues) {
  const TCIFSettings s = ReadCIFSettings(With(BaseLine(), {{"Rectangle=", GetParam().value}}));
  EXPECT_EQ(s.Rectangle, GetParam().expected);
  EXPECT_EQ(IsCIFFormulField(s), !GetParam().expected);
}

// A number other than zero counts as true, -1 as well as 2. The words are accepted too, here one
// with a capital letter and one without.
INSTANTIATE_TEST_SUITE_P(Values, ReadCIFBoolTest,
                         ::testing::Values(BoolCase{"0", false}, BoolCase{"-1", true}, BoolCase{"2", true},
                                           BoolCase{"True", true}, BoolCase{"false", false}));

struct ErrorCase {
  const char* name;
  QString line;
  QString named;  // the text the message names
};

class ReadCIFErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// FAIL is reached only if nothing was thrown. An exception of another type is not caught here, so
// it fails the test as well.
TEST_P(ReadCIFErrorTest, RequiredKeyFailsWithAConversionError) {
  const ErrorCase& c = GetParam();
  try {
    ReadCIFSettings(c.line);
    FAIL() << "no error for " << c.line.toStdString();
  } catch (const EConvertError& e) {
    // Only the beginning of the message is compared: the offending text in single quotes and the
    // first Polish words after it, so for 12a it must start with '12a'.
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("'" + c.named + "' nie jest poprawną")) << e.what();
  }
}

// A missing required key reads as an empty value, which does not convert, so the message names ''.
// The line "1500,2120" holds no key at all and fails in the same way as an empty one. The value
// 1,5.2 is refused for its two separators, and 2,5 because MaxLength takes whole numbers only.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCIFErrorTest,
    ::testing::Values(ErrorCase{"PageNrMissing", Without(BaseLine(), {"PageNr="}), ""},
                      ErrorCase{"HeightMissing", Without(BaseLine(), {"Height="}), ""},
                      ErrorCase{"PosXNotANumber", With(BaseLine(), {{"PosX=", "12a"}}), "12a"},
                      ErrorCase{"PosXTwoSeparators", With(BaseLine(), {{"PosX=", "1,5.2"}}), "1,5.2"},
                      ErrorCase{"IntegerWithFraction", With(BaseLine(), {{"MaxLength=", "2,5"}}), "2,5"},
                      ErrorCase{"EnabledWord", With(BaseLine(), {{"Enabled=", "tak"}}), "tak"},
                      ErrorCase{"RectangleInvalid", With(BaseLine(), {{"Rectangle=", "x"}}), "x"},
                      ErrorCase{"EmptyLine", "", ""},
                      ErrorCase{"SizeLine", "1500,2120", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnerCase {
  const char* name;
  QString own, analytic, ownerAnalytic, expected;
};

class TakeOwnerHistorySymbolTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(TakeOwnerHistorySymbolTest, OnlyAnEmptySymbolOfTheSameItem) {
  const OwnerCase& c = GetParam();
  TCIFSettings s;
  s.Symbol1 = c.own;
  // "nazwisko" is the symbol on offer. It is taken only if the settings have none of their own and
  // both analytics are the same.
  TakeOwnerHistorySymbol(s, c.analytic, "nazwisko", c.ownerAnalytic);
  EXPECT_EQ(s.Symbol1, c.expected);
}

// In NoItem the two analytics are equal but empty, and that must not count as the same item.
INSTANTIATE_TEST_SUITE_P(Cases, TakeOwnerHistorySymbolTest,
                         ::testing::Values(OwnerCase{"SameItem", "", "A1", "A1", "nazwisko"},
                                           OwnerCase{"OwnSymbolKept", "imie", "A1", "A1", "imie"},
                                           OwnerCase{"OtherItem", "", "A1", "A2", ""},
                                           OwnerCase{"NoItem", "", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A final line break adds no empty line, and a text without one keeps its last line. An empty text
// gives an empty list, not a list with one empty string.
TEST(CIFLayoutLinesTest, SplitsCrLfAndLfWithoutAFinalEmptyLine) {
  EXPECT_EQ(CIFLayoutLines("1500,2120\r\nPageNr=0\r\nPageNr=1\r\n"),
            QStringList({"1500,2120", "PageNr=0", "PageNr=1"}));
  EXPECT_EQ(CIFLayoutLines("1500,2122\nPageNr=0"), QStringList({"1500,2122", "PageNr=0"}));
  EXPECT_TRUE(CIFLayoutLines("").isEmpty());
}

}  // namespace

}  // namespace uCIFLayout_test
