/*
 * Checks how form texts are read into a set of forms and how the values in them are then read,
 * written and linked. Text goes in as lines through LoadFromStrings, which builds forms from the
 * [Form_...] sections and fields from their p-items; the tests then reach them by position, symbol
 * or ID. Forms refer to each other by plain pointers while the set owns them, so several tests
 * destroy or clear forms and look at what remains of the links. Loading leaves the change flags
 * set, so tests of those flags clear them first. Tables of cases cover value splitting and typed
 * reads, and mutated texts at the end run the same path with damaged input.
 */
#include "ekspedonlib/engine/UFormulData.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <QFile>

#include <cmath>
#include <random>

namespace UFormulData_test {

using namespace ekspedon;

namespace {

// A text ending in LF gives one more, empty line, which the reader has to ignore. A CR before the
// LF stays in the line.
QStringList Lines(const char* utf8) { return QString::fromUtf8(utf8).split(QLatin1Char('\n')); }

QStringList FixtureLines(const QString& name) {
  QFile f(koltar::testing::TestDataPath(QStringLiteral("formdata/") + name));
  // If the fixture can't be opened the result is an empty list, and the callers' checks on the
  // number of forms or lines then fail.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// A set read from one form section holding the given item lines.
std::unique_ptr<TZestawFormularzy> ReadItems(const QString& itemLines) {
  // The section, symbol and ID are supplied here so that a case only needs its item lines; several
  // items are separated by LF. The caller keeps the returned set alive for as long as it uses
  // forms or fields from it.
  auto set = std::make_unique<TZestawFormularzy>();
  QStringList lines{QStringLiteral("[Form_1]"), QStringLiteral("symbol=X"), QStringLiteral("ID=1")};
  lines << itemLines.split(QLatin1Char('\n'));
  set->LoadFromStrings(lines);
  return set;
}

// Gives a date as the number of days since 30 December 1899, the scale AsDate returns. 15 March
// 2017 is 42809, a number the date cases also use directly.
double Day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

}  // namespace

// ---- Item values: parts, display texts, typing ------------------------------------------

struct ItemCase {
  const char* line;
  // Tells an absent value from an empty one: "p5=" leaves the value invalid, while "p1=,VV=opis"
  // gives a valid empty text. AsString is empty in both cases, so it can't show the difference.
  bool hasValue;
  const char* value;
  bool hasDisplay;
  const char* display;
  TDataType type;
};

// googletest finds this overload by the type's namespace and uses it to name the case in its
// output, where it would otherwise print the raw bytes of the struct.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.line; }

class ItemValueTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemValueTest, ReadsValueDisplayAndType) {
  const ItemCase& c = GetParam();
  auto set = ReadItems(QString::fromUtf8(c.line));
  ASSERT_EQ(set->Count(), 1);
  TFormulData* form = set->Items(0);
  ASSERT_EQ(form->FieldCount(), 1);
  TFormulField* f = form->Fields(0);
  EXPECT_EQ(f->Value().isValid(), c.hasValue);
  EXPECT_EQ(f->AsString(), QString::fromUtf8(c.value));
  EXPECT_EQ(f->existValueVisible, c.hasDisplay);
  // Without a display text of its own a field shows its value, so the case's display member counts
  // only when hasDisplay is true.
  EXPECT_EQ(f->ValueVisible(), QString::fromUtf8(c.hasDisplay ? c.display : c.value));
  EXPECT_EQ(f->DataType(), c.type);
}

// The type follows from the value alone, not from the display text. "0" and "01" become bits but
// "1" a float, "12.50" is a float, and "-1" or "1,5" stay text. A display part is known by VV= in
// either case. Where it is unquoted, "12.50,VV=12,50" shows just "12", but after a value with
// commas of its own, "a,b,vv=x,y" shows "x,y".
INSTANTIATE_TEST_SUITE_P(
    FormDataText, ItemValueTest,
    ::testing::Values(
        // An item that ends at "=" has no value at all.
        ItemCase{"p5=", false, "", false, "", dt_Text},
        ItemCase{"p1=0", true, "0", false, "", dt_Bits},
        ItemCase{"p1=1", true, "1", false, "", dt_Float},
        ItemCase{"p1=-1", true, "-1", false, "", dt_Text},
        ItemCase{"p1=12.50", true, "12.50", false, "", dt_Float},
        ItemCase{"p1=15-03-2017", true, "15-03-2017", false, "", dt_Text},
        ItemCase{"p1=01", true, "01", false, "", dt_Bits},
        ItemCase{"p1=1,5", true, "1,5", false, "", dt_Text},
        ItemCase{"p1=abc", true, "abc", false, "", dt_Text},
        // Value and display text.
        ItemCase{"p1=12.50,\"VV=12,50\"", true, "12.50", true, "12,50", dt_Float},
        ItemCase{"p1=12.50,\"vv=12,50\"", true, "12.50", true, "12,50", dt_Float},
        // An unquoted comma in the display part ends it.
        ItemCase{"p1=12.50,VV=12,50", true, "12.50", true, "12", dt_Float},
        // A comma right after "=": an empty value and the display text.
        ItemCase{"p1=,VV=opis", true, "", true, "opis", dt_Text},
        // A display part standing first: no value.
        ItemCase{"p1=VV=opis", false, "", true, "opis", dt_Text},
        // An empty display text on a new field changes nothing.
        ItemCase{"p1=12,VV=", true, "12", false, "", dt_Float},
        // Unquoted commas: the value is read whole, up to a display part.
        ItemCase{"p1=Jan, Kowalski", true, "Jan, Kowalski", false, "", dt_Text},
        ItemCase{"p1=a,b,VV=x", true, "a,b", true, "x", dt_Text},
        ItemCase{"p1=a,b,vv=x,y", true, "a,b", true, "x,y", dt_Text},
        // Quoted parts, inner quotes doubled.
        ItemCase{"p1=\"a,b\",VV=x", true, "a,b", true, "x", dt_Text},
        ItemCase{"p1=\"say \"\"hi\"\"\"", true, "say \"hi\"", false, "", dt_Text},
        ItemCase{"p1=\"a,b\",\"VV=c,d\"", true, "a,b", true, "c,d", dt_Text},
        // An unclosed quote takes the rest.
        ItemCase{"p1=\"abc", true, "abc", false, "", dt_Text},
        // A comma at the very end: one more, empty part; the split is kept only
        // when the second part is a display part.
        ItemCase{"p1=abc,", true, "abc,", false, "", dt_Text},
        // Line breaks and protected blanks come back in the value only.
        ItemCase{"p1=a\u0163b", true, "a\r\nb", false, "", dt_Text},
        ItemCase{"p1=\u02D9x\u02D9", true, " x ", false, "", dt_Text},
        ItemCase{"p1=a\u0163b,VV=c\u0163d", true, "a\r\nb", true, "c\u0163d", dt_Text},
        // Blanks around the value are trimmed with the line.
        ItemCase{"p1=   7   ", true, "7", false, "", dt_Float}));

TEST(FormDataTextTest, ItemNamesNeedPAndADigit) {
  // Of these lines three become fields. The p may be of either case and must be followed at once
  // by a digit; the symbol is what remains after the p. Lines with another letter, no digit, no
  // "=" or no name are passed over without an error.
  auto set = ReadItems(QStringLiteral("p1=a\nP2=b\npx=c\np=d\nq3=e\n9=f\np1x=g\nxyz\n=h"));
  TFormulData* form = set->Items(0);
  QStringList symbols;
  for (int i = 0; i < form->FieldCount(); ++i) symbols << form->Fields(i)->Symbol();
  EXPECT_EQ(symbols, (QStringList{"1", "2", "1x"}));
  // Symbols are found without regard to case; the first of a repeated symbol wins.
  EXPECT_EQ(form->GetField(QStringLiteral("1X"))->AsString(), QStringLiteral("g"));
  EXPECT_EQ(form->GetField(QStringLiteral("1"))->AsString(), QStringLiteral("a"));
}

TEST(FormDataTextTest, SyntaxTrimmingCommentsAndSections) {
  TZestawFormularzy set;
  // Each line tests one rule: keys before the first section are dropped, section and key names
  // allow blanks and any case, a semicolon starts a comment, and only the first "=" splits a line.
  // [Other] and [Formularze] must not create forms, so their keys must not leak into form 7
  // either.
  set.LoadFromStrings(Lines(
      "symbol=ignored before any section\n"
      "  [ form_7 ]  \t\n"
      "; p1=comment\n"
      "\n"
      "  SYMBOL = PIT37_24 \r\n"
      "id=7\n"
      "p1 = value with = inside \n"
      "[Other]\n"
      "symbol=not a form\n"
      "[Formularze]\n"
      "Count=1\n"));
  ASSERT_EQ(set.Count(), 1);
  TFormulData* f = set.Items(0);
  EXPECT_EQ(f->ProjectSymbol(), QStringLiteral("PIT37_24"));
  EXPECT_EQ(f->ID(), QStringLiteral("7"));
  ASSERT_EQ(f->FieldCount(), 1);
  EXPECT_EQ(f->Fields(0)->AsString(), QStringLiteral("value with = inside"));
}

TEST(FormDataTextTest, FormKeys) {
  TZestawFormularzy set;
  set.LoadFromStrings(FixtureLines(QStringLiteral("settlement.txt")));
  ASSERT_EQ(set.Count(), 2);
  TFormulData* main = set.Items(0);
  EXPECT_EQ(main->ProjectSymbol(), QStringLiteral("PIT37_24"));
  EXPECT_EQ(main->ID(), QStringLiteral("1"));
  EXPECT_EQ(main->AliasSymbol(), QStringLiteral("PIT37"));
  EXPECT_EQ(main->DigXName(), QStringLiteral("PIT37_24_DIGX"));
  EXPECT_EQ(main->UserShortCaption(), QStringLiteral("PIT-37 za 2017"));
  EXPECT_EQ(main->ShortCaption(), QStringLiteral("PIT-37 za 2017"));
  EXPECT_EQ(main->TypeID(), QStringLiteral("01"));
  EXPECT_TRUE(main->MDID().isEmpty());
  EXPECT_TRUE(main->Korekta());
  EXPECT_EQ(main->FieldCount(), 10);
  // The blank before the line break survives, because trimming works on the ends of the item line
  // and not on the parts of a value.
  EXPECT_EQ(main->GetField(QStringLiteral("21"))->AsString(), QStringLiteral("Ulica \r\ndruga linia"));
  TFormulData* child = set.Items(1);
  EXPECT_EQ(child->ID(), QStringLiteral("1_1"));
  EXPECT_EQ(child->MDID(), QStringLiteral("1"));
  EXPECT_FALSE(child->Korekta());
  // No definition name: the symbol stands for it.
  EXPECT_EQ(child->DigXName(), QStringLiteral("PITO_19"));
  // The link is present in both directions after loading, and the alias is compared without regard
  // to case.
  EXPECT_EQ(main->SubDataByAlias(QStringLiteral("pito")), child);
  EXPECT_EQ(child->MainDatabyAlias(QStringLiteral("PIT37")), main);
  // The reader leaves the flags set; its caller clears them.
  EXPECT_TRUE(set.Modified());
}

TEST(FormDataTextTest, CaptionDefaultsToSymbolAndBatchKeys) {
  TZestawFormularzy set;
  set.LoadFromStrings(Lines("[Form_1]\nsymbol=PIT36_25\nID=1\nDIGXNAMEZ=Z_DEF\npackid=P1\n"));
  TFormulData* f = set.Items(0);
  // The text has no caption key, so the project symbol stands in for it.
  EXPECT_EQ(f->UserShortCaption(), QStringLiteral("PIT36_25"));
  EXPECT_EQ(f->DigXNameZ(), QStringLiteral("Z_DEF"));
  EXPECT_EQ(f->PackID(), QStringLiteral("P1"));
  // The switch hides the two batch values on reading but keeps what is stored. Switching it off
  // has to bring back Z_DEF and P1 without a new load.
  f->SetBezPakietowZbiorczych(true);
  EXPECT_TRUE(f->DigXNameZ().isEmpty());
  EXPECT_TRUE(f->PackID().isEmpty());
  f->SetBezPakietowZbiorczych(false);
  EXPECT_EQ(f->DigXNameZ(), QStringLiteral("Z_DEF"));
  EXPECT_EQ(f->PackID(), QStringLiteral("P1"));
}

struct KorektaCase {
  const char* value;
  bool korekta;
};

void PrintTo(const KorektaCase& c, std::ostream* os) { *os << "Korekta=" << c.value; }

class KorektaTest : public ::testing::TestWithParam<KorektaCase> {};

// The text is read as an integer and compared with 1. So "01" counts as set, while "2", the word
// "tak" and an empty text don't.
TEST_P(KorektaTest, ReadsAsTheIntegerOne) {
  TZestawFormularzy set;
  set.LoadFromStrings(QStringList{"[Form_1]", "ID=1", QStringLiteral("Korekta=") + QString::fromUtf8(GetParam().value)});
  EXPECT_EQ(set.Items(0)->Korekta(), GetParam().korekta);
}

INSTANTIATE_TEST_SUITE_P(FormDataText, KorektaTest,
                         ::testing::Values(KorektaCase{"1", true}, KorektaCase{"01", true}, KorektaCase{"0", false},
                                           KorektaCase{"2", false}, KorektaCase{"tak", false},
                                           KorektaCase{"", false}));

TEST(FormDataTextTest, ChildrenAreLinkedInTwoPasses) {
  // A child is a form with an MDID. Both the child 1_1 and the orphan 9_1 stand before form 1 in
  // the text, so linking in one pass over the text would find no main form for 1_1.
  TZestawFormularzy set;
  set.LoadFromStrings(Lines(
      "[Form_1_1]\nsymbol=PITO\nID=1_1\nAlias=PITO\nMDID=1\n"
      "[Form_9_1]\nsymbol=PITO\nID=9_1\nAlias=PITO\nMDID=9\n"
      "[Form_1]\nsymbol=PIT37\nID=1\nAlias=PIT37\n"
      "[Form_1_2]\nsymbol=PITD\nID=1_2\nAlias=PITD\nMDID=1\n"));
  ASSERT_EQ(set.Count(), 4);
  // Main forms first, then children in text order.
  EXPECT_EQ(set.Items(0)->ID(), QStringLiteral("1"));
  EXPECT_EQ(set.Items(1)->ID(), QStringLiteral("1_1"));
  EXPECT_EQ(set.Items(2)->ID(), QStringLiteral("9_1"));
  EXPECT_EQ(set.Items(3)->ID(), QStringLiteral("1_2"));
  TFormulData* main = set.Items(0);
  ASSERT_EQ(main->SubDataCount(), 2);
  EXPECT_EQ(main->SubDataByID(QStringLiteral("1_1")), set.Items(1));
  EXPECT_EQ(main->SubDataByID(QStringLiteral("1_2")), set.Items(3));
  EXPECT_EQ(main->SubDataByID(QStringLiteral("1_3")), nullptr);
  EXPECT_EQ(main->SubDataAlias(1), QStringLiteral("PITD"));
  EXPECT_EQ(set.Items(1)->MainData(0), main);
  // A child whose main form is not in the set stays unlinked.
  EXPECT_EQ(set.Items(2)->MainDataCount(), 0);
  EXPECT_EQ(set.GetFormulDataByID(QStringLiteral("9_1")), set.Items(2));
  EXPECT_EQ(set.GetFormulDataByID(QStringLiteral("9")), nullptr);
}

TEST(FormDataTextTest, LoadingAppendsAndRepeatedSectionsMerge) {
  TZestawFormularzy set;
  // The section name of the second part differs only in case, so it adds to the same form. Its new
  // field is taken, but the symbol set first is kept.
  set.LoadFromStrings(Lines("[Form_1]\nID=1\nsymbol=A\np1=x\n[FORM_1]\np2=y\nsymbol=ignored\n"));
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Items(0)->ProjectSymbol(), QStringLiteral("A"));
  EXPECT_EQ(set.Items(0)->FieldCount(), 2);
  // A second text appends; a child of the second text finds a main form of the first.
  set.LoadFromStrings(Lines("[Form_1_1]\nID=1_1\nMDID=1\n"));
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Items(0)->SubDataCount(), 1);
}

TEST(FormDataTextTest, PitOpOneFormText) {
  TZestawFormularzy set;
  set.LoadFromStrings(FixtureLines(QStringLiteral("pitop.txt")));
  ASSERT_EQ(set.Count(), 1);
  TFormulData* f = set.Items(0);
  EXPECT_EQ(f->ID(), QStringLiteral("PITOP_1"));
  EXPECT_EQ(f->ProjectSymbol(), QStringLiteral("PITOP_1"));
  EXPECT_TRUE(f->AliasSymbol().isEmpty());
  TFormulField* bits = f->GetField(QStringLiteral("11"));
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(bits->DataType(), dt_Bits);
  TBits expected;
  // Bit numbers are positions in the text counted from zero, so bit 1 belongs to the second
  // character.
  expected.set(1);
  EXPECT_EQ(bits->AsBits(), expected);
  EXPECT_EQ(f->GetField(QStringLiteral("12"))->AsString(), QStringLiteral("Jan, Kowalski"));
}

// ---- Typed reads ------------------------------------------------------------------

TEST(FormulFieldTest, AsBits) {
  TFormulField f(QStringLiteral("1"));
  f.SetAsString(QStringLiteral("1"));
  // A lone "1" sets nothing: no bit comes from its first character, position 0. The next text has
  // ones at positions 1 and 3 and gives exactly those bits.
  EXPECT_TRUE(f.AsBits().none());
  f.SetAsString(QStringLiteral("0101"));
  TBits b;
  b.set(1);
  b.set(3);
  EXPECT_EQ(f.AsBits(), b);
  // Positions beyond 256 are ignored.
  f.SetAsString(QString(1, u'0') + QString(300, u'1'));
  EXPECT_EQ(f.AsBits().count(), 255u);
  EXPECT_FALSE(f.AsBits().test(0));
}

struct CurrencyCase {
  const char* value;
  bool ok;
  // The amount in units of 1/10000, so 1234.5 is 12345000. It isn't looked at when ok is false.
  std::int64_t raw;
};

void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class AsCurrencyTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(AsCurrencyTest, ReadsAmount) {
  const CurrencyCase& c = GetParam();
  TFormulField f(QStringLiteral("12"));
  f.SetAsString(QString::fromUtf8(c.value));
  if (c.ok) {
    EXPECT_EQ(f.AsCurrency().Raw(), c.raw);
  } else {
    try {
      // This call must throw. If it returns, the line after it records the failure; any other
      // exception type escapes the handler and fails the test as well.
      f.AsCurrency();
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const EFormulFieldError& e) {
      // The message carries the field's symbol and the text exactly as entered, so a user can find
      // the wrong entry.
      EXPECT_EQ(e.Message(), QStringLiteral("W polu 12 kwota \"%1\" ma nieprawidłowy format").arg(QString::fromUtf8(c.value)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    FormulField, AsCurrencyTest,
    ::testing::Values(CurrencyCase{"", true, 0}, CurrencyCase{"1234,5", true, 12345000},
                      CurrencyCase{"1234.5", true, 12345000}, CurrencyCase{"-0,01", true, -100},
                      CurrencyCase{" 7 ", true, 70000}, CurrencyCase{".5", true, 5000},
                      // Beyond four decimals: nearest, ties to even.
                      CurrencyCase{"0.00005", true, 0}, CurrencyCase{"0.00015", true, 2},
                      CurrencyCase{"0.000051", true, 1}, CurrencyCase{"-0.00015", true, -2},
                      CurrencyCase{"1E3", true, 10000000},
                      CurrencyCase{"922337203685477.5807", true, std::numeric_limits<std::int64_t>::max()},
                      CurrencyCase{"-922337203685477.5808", true, std::numeric_limits<std::int64_t>::min()},
                      CurrencyCase{"922337203685477.5808", false, 0},
                      // A thousands point and a decimal comma.
                      CurrencyCase{"1.234,5", false, 0}, CurrencyCase{"1 234,5", false, 0},
                      CurrencyCase{"abc", false, 0}, CurrencyCase{"-", false, 0}, CurrencyCase{"1,2,3", false, 0}));

TEST(FormulFieldTest, AsFloatAndAsNumber) {
  TFormulField empty(QStringLiteral("5"));
  // A field that was never assigned reads as the number 0, but AsFloat on the same field throws.
  EXPECT_EQ(empty.AsNumber(), 0) << "unassigned";
  try {
    empty.AsFloat();
    ADD_FAILURE();
  } catch (const EFormulFieldError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("W polu 5 liczba \"\" ma nieprawidłowy format"));
  }
  TFormulField f(QStringLiteral("6"));
  // Assigning an empty text is not the same as leaving the field unassigned: AsNumber now throws
  // where it gave 0 before.
  f.SetAsString(QString());
  try {
    f.AsNumber();
    ADD_FAILURE() << "an empty text is no number";
  } catch (const EFormulFieldError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("W polu 6 numer \"\" ma nieprawidłowy format"));
  }
  f.SetAsString(QStringLiteral("-42"));
  EXPECT_EQ(f.AsNumber(), -42);
  f.SetAsString(QStringLiteral("12.50"));
  EXPECT_DOUBLE_EQ(f.AsFloat(), 12.5);
  // AsNumber takes whole numbers only, although AsFloat has just accepted the same text.
  EXPECT_THROW(f.AsNumber(), EFormulFieldError);
  f.SetAsString(QStringLiteral("12,50"));
  // AsFloat refuses the decimal comma that AsCurrency accepts.
  EXPECT_THROW(f.AsFloat(), EFormulFieldError);
  // One more than the largest 64-bit integer must be refused and not wrap to a negative number.
  f.SetAsString(QStringLiteral("9223372036854775808"));
  EXPECT_THROW(f.AsNumber(), EFormulFieldError);
}

struct DateCase {
  const char* value;
  // The type decides how the same text is understood: "42809" is an error in a text field but a
  // day number in a float field.
  TDataType type;
  bool ok;
  double day;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.value << "\" type " << int(c.type); }

class AsDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(AsDateTest, ReadsDate) {
  const DateCase& c = GetParam();
  TFormulField f(QStringLiteral("13"));
  f.SetAsString(QString::fromUtf8(c.value));
  // The type is set explicitly because AsDate chooses its reading by it.
  f.SetDataType(c.type);
  if (c.ok) {
    EXPECT_DOUBLE_EQ(f.AsDate(), c.day);
  } else {
    try {
      f.AsDate();
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const EFormulFieldError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("W polu 13 data \"%1\" ma nieprawidłowy format").arg(QString::fromUtf8(c.value)));
    }
  }
}

// Text and date fields need day-month-year, with or without leading zeros, and the day must exist
// in the month. In numeric fields four digits mean 1 January of that year, 1 to 12 the first of
// that month in 2000, and 42809 the day itself, which is 15 March 2017; the fraction .5 is noon.
// 13, 123 and -5 fit none of these. An empty text is no error here and gives 0.
INSTANTIATE_TEST_SUITE_P(
    FormulField, AsDateTest,
    ::testing::Values(DateCase{"15-03-2017", dt_Text, true, Day(2017, 3, 15)},
                      DateCase{"5-3-2017", dt_Text, true, Day(2017, 3, 5)},
                      DateCase{"", dt_Text, true, 0},
                      DateCase{"abc", dt_Text, false, 0},
                      DateCase{"2017-03-15", dt_Text, false, 0},
                      DateCase{"31-02-2017", dt_Text, false, 0},
                      DateCase{"42809", dt_Text, false, 0},
                      // Other types: a year, a month of 2000, a serial day number.
                      DateCase{"2017", dt_Float, true, Day(2017, 1, 1)},
                      DateCase{"3", dt_Float, true, Day(2000, 3, 1)},
                      DateCase{"12", dt_Number, true, Day(2000, 12, 1)},
                      DateCase{"13", dt_Number, false, 0},
                      DateCase{"42809", dt_Float, true, 42809},
                      DateCase{"42809.5", dt_Float, true, 42809.5},
                      DateCase{"123", dt_Float, false, 0},
                      DateCase{"15-03-2017", dt_Date, true, Day(2017, 3, 15)},
                      DateCase{"-5", dt_Float, false, 0},
                      DateCase{"12345x", dt_Float, false, 0}));

// ---- Typed writes and flags -----------------------------------------------------------

TEST(FormulFieldTest, TypedWritesReadBackAndMarkOnlyChanges) {
  TFormulField f(QStringLiteral("1"));
  EXPECT_EQ(f.DateFormatVisible(), QStringLiteral("yyyy-MM-dd"));
  EXPECT_FALSE(f.Modified());

  f.SetAsCurrency(Currency::FromRaw(12345000));
  EXPECT_TRUE(f.Modified());
  // The stored text uses a point whatever the input looked like, and has no padding zeros, so it
  // can be read back by both AsCurrency and AsFloat.
  EXPECT_EQ(f.AsString(), QStringLiteral("1234.5"));
  EXPECT_EQ(f.AsCurrency().Raw(), 12345000);
  // The flag has to be cleared before each check, since a set flag would hide whether the next
  // write marked the field.
  f.SetModified(false);
  f.SetAsCurrency(Currency::FromRaw(12345000));
  EXPECT_FALSE(f.Modified()) << "the same value is not a change";

  f.SetAsFloat(0.1);
  EXPECT_TRUE(f.Modified());
  EXPECT_DOUBLE_EQ(f.AsFloat(), 0.1);

  f.SetAsNumber(-7);
  EXPECT_EQ(f.AsNumber(), -7);
  EXPECT_EQ(f.AsString(), QStringLiteral("-7"));

  // AsDate goes by the type, so it is set to text before the date is written and read back as
  // day-month-year.
  f.SetDataType(dt_Text);
  f.SetAsDate(Day(2017, 3, 15));
  EXPECT_EQ(f.AsString(), QStringLiteral("15-03-2017"));
  EXPECT_DOUBLE_EQ(f.AsDate(), Day(2017, 3, 15));
  // Half a day adds the time 12:00:00 to the text. For a whole day the time is left out, as shown
  // above.
  f.SetAsDate(Day(2017, 3, 15) + 0.5);
  EXPECT_EQ(f.AsString(), QStringLiteral("15-03-2017 12:00:00"));
  EXPECT_DOUBLE_EQ(f.AsDate(), Day(2017, 3, 15) + 0.5);

  f.SetAsBoolean(true);
  EXPECT_EQ(f.AsString(), QStringLiteral("1"));
  EXPECT_TRUE(f.AsBoolean());
  f.SetAsBoolean(false);
  // False is stored as an empty text and not as "0".
  EXPECT_EQ(f.AsString(), QString());
  EXPECT_FALSE(f.AsBoolean());

  f.SetModified(false);
  // An empty display text on a field that has none changes nothing, just like an empty VV= in an
  // item line.
  f.SetValueVisible(QString());
  EXPECT_FALSE(f.Modified());
  EXPECT_FALSE(f.existValueVisible);
  f.SetValueVisible(QStringLiteral("widok"));
  EXPECT_TRUE(f.Modified());
  EXPECT_EQ(f.ValueVisible(), QStringLiteral("widok"));

  // The plus sign turns each lambda into a plain function pointer. Lambdas have distinct types,
  // and the list in the loop needs one common type. Each setter runs twice with the same value:
  // the first call must mark the field, the second must not.
  for (auto change : {+[](TFormulField& x) { x.SetSymbol(QStringLiteral("2")); },
                      +[](TFormulField& x) { x.SetDataType(dt_Float); },
                      +[](TFormulField& x) { x.SetDateFormatVisible(QStringLiteral("dd")); },
                      +[](TFormulField& x) { x.SetLinkSymbols(QStringLiteral("3,4")); },
                      +[](TFormulField& x) { x.SetBitsField(&x); }}) {
    f.SetModified(false);
    change(f);
    EXPECT_TRUE(f.Modified());
    f.SetModified(false);
    change(f);
    EXPECT_FALSE(f.Modified()) << "the same value again";
  }
}

TEST(FormulDataTest, ModifiedFlagsOfSetFormsAndFields) {
  TZestawFormularzy set;
  set.LoadFromStrings(Lines("[Form_1]\nID=1\nsymbol=A\np1=x\n[Form_2]\nID=2\nsymbol=B\n"));
  set.SetModified(false);
  EXPECT_FALSE(set.Modified());

  // A change to a field shows at the form and at the set without either being told. Clearing goes
  // the other way: SetModified(false) on the set reaches down to the fields.
  set.Items(0)->Fields(0)->SetAsString(QStringLiteral("y"));
  EXPECT_TRUE(set.Items(0)->Modified());
  EXPECT_TRUE(set.Modified());
  set.SetModified(false);
  EXPECT_FALSE(set.Items(0)->Fields(0)->Modified());

  // Keys that mark the form, and keys stored without marking.
  TFormulData* f = set.Items(1);
  // None of these nine setters marks the form, even though the values differ from those loaded. A
  // caller that has to notice such a change can't rely on Modified.
  f->SetID(QStringLiteral("9"));
  f->SetMDID(QStringLiteral("8"));
  f->SetPackID(QStringLiteral("P"));
  f->SetDigXName(QStringLiteral("D"));
  f->SetDigXNameZ(QStringLiteral("Z"));
  f->SetPrinted(true);
  f->SetKorekta(true);
  f->SetBezPakietowZbiorczych(true);
  f->SetTypeID(QStringLiteral("02"));
  EXPECT_FALSE(set.Modified());
  f->SetProjectSymbol(QStringLiteral("B"));
  EXPECT_FALSE(set.Modified()) << "unchanged";
  f->SetUpperCaseDoc(true);
  EXPECT_TRUE(f->Modified());

  // The two directions aren't alike: false clears the whole tree, while true touches the set
  // alone. Clearing first makes sure a flag left from the steps above can't be mistaken for one
  // set here.
  set.SetModified(false);
  set.SetModified(true);
  EXPECT_TRUE(set.Modified());
  EXPECT_FALSE(set.Items(0)->Modified()) << "true sets only the set's own flag";
}

TEST(FormulDataTest, GetFieldCreatesOnlyWhenAsked) {
  TFormulData f;
  // Without the last argument set to true a lookup neither creates the field nor marks the form,
  // so a plain query leaves the form unchanged.
  EXPECT_EQ(f.GetField(QStringLiteral("10"), QStringLiteral("sub"), false), nullptr);
  EXPECT_FALSE(f.Modified());
  TFormulField* created = f.GetField(QStringLiteral("10"), QStringLiteral("sub"), true);
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(f.Modified());
  EXPECT_EQ(created->Symbol(), QStringLiteral("10"));
  // The second argument plays no part in the search: "other" finds the field that was created with
  // "sub".
  EXPECT_EQ(f.GetField(QStringLiteral("10"), QStringLiteral("other"), false), created);
  EXPECT_EQ(f.FieldValue(QStringLiteral("11")).toString(), QString());
  // Writing to a symbol that isn't there yet creates the field, which is why the count is 2
  // afterwards.
  f.SetFieldValue(QStringLiteral("11"), QString(), QStringLiteral("v"));
  EXPECT_EQ(f.FieldValue(QStringLiteral("11")).toString(), QStringLiteral("v"));
  EXPECT_EQ(f.FieldCount(), 2);
}

TEST(FormulDataTest, FreedFormLeavesTheListsOfItsLinks) {
  // The links hold plain pointers and own nothing. A form being destroyed must therefore remove
  // itself from the lists that point to it, or the lists would keep dangling entries.
  auto main = std::make_unique<TFormulData>();
  auto child = std::make_unique<TFormulData>();
  auto other = std::make_unique<TFormulData>();
  child->SetAliasSymbol(QStringLiteral("PITO"));
  main->SetAliasSymbol(QStringLiteral("PIT37"));
  EXPECT_EQ(main->AddSubData(child.get()), 0);
  EXPECT_EQ(child->AddMainData(main.get()), 0);
  EXPECT_EQ(main->AddSubData(nullptr), -1);

  // Replacing a reference moves the notification.
  main->SetSubData(0, other.get());
  // By now main refers to the other form in this slot. Destroying the replaced child must leave
  // the slot alone.
  child.reset();
  EXPECT_EQ(main->SubDataCount(), 1);
  EXPECT_EQ(main->SubData(0), other.get());
  // The alias was stored with the link when the child was added. It stays PITO after the
  // replacement, although the other form was never given an alias.
  EXPECT_EQ(main->SubDataAlias(0), QStringLiteral("PITO"));

  other.reset();
  EXPECT_EQ(main->SubDataCount(), 0);

  auto a = std::make_unique<TFormulData>();
  auto b = std::make_unique<TFormulData>();
  b->AddMainData(a.get());
  a.reset();
  EXPECT_EQ(b->MainDataCount(), 0);
  EXPECT_EQ(b->MainDatabyAlias(QString()), nullptr);
}

TEST(FormulDataTest, AddFormulDataLinksEarlierFormsOfTheMainID) {
  TZestawFormularzy set;
  EXPECT_EQ(set.AddFormulData(nullptr), -1);
  auto m = std::make_unique<TFormulData>();
  m->SetID(QStringLiteral("1"));
  // The plain pointer is taken before the unique_ptr is moved into the set, since the variable is
  // empty afterwards.
  TFormulData* mp = m.get();
  EXPECT_EQ(set.AddFormulData(std::move(m)), 0);
  auto c = std::make_unique<TFormulData>();
  c->SetID(QStringLiteral("1_1"));
  c->SetMDID(QStringLiteral("1"));
  TFormulData* cp = c.get();
  EXPECT_EQ(set.AddFormulData(std::move(c)), 1);
  EXPECT_EQ(mp->SubData(0), cp);
  EXPECT_EQ(cp->MainData(0), mp);
  // After this the set has destroyed both forms, so mp and cp must not be used any more. The two
  // forms point to each other, so the one destroyed first must not leave the other with a dangling
  // link.
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
}

// Forms are found by ID through an index: a set of ten thousand main forms,
// each with a child, loads in well under a second (a scan of the earlier forms
// per child took seconds at this size).
TEST(FormulDataTest, ManyLinkedFormsAreLinkedByIndex) {
  constexpr int kPairs = 10000;
  QStringList lines;
  // Six lines per pair, three for the child's section and three for the main form's.
  lines.reserve(kPairs * 6);
  for (int i = 0; i < kPairs; ++i) {
    const QString id = QString::number(i);
    // Each child stands before its main form, so linking can't rely on the main form having been
    // read already.
    lines << QStringLiteral("[Form_%1_1]").arg(id) << QStringLiteral("ID=%1_1").arg(id)
          << QStringLiteral("MDID=%1").arg(id);
    lines << QStringLiteral("[Form_%1]").arg(id) << QStringLiteral("ID=%1").arg(id) << QStringLiteral("symbol=PIT37");
  }
  TZestawFormularzy set;
  set.LoadFromStrings(lines);
  ASSERT_EQ(set.Count(), 2 * kPairs);
  // The step of 997 samples 11 pairs, from 0 to 9970, spread over the whole set.
  for (int i = 0; i < kPairs; i += 997) {
    TFormulData* main = set.GetFormulDataByID(QString::number(i));
    TFormulData* child = set.GetFormulDataByID(QString::number(i) + QStringLiteral("_1"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(main->SubDataCount(), 1);
    EXPECT_EQ(main->SubData(0), child);
    ASSERT_EQ(child->MainDataCount(), 1);
    EXPECT_EQ(child->MainData(0), main);
  }
}

TEST(FormulDataTest, EveryEarlierFormOfTheIdIsLinkedAndARenamedFormIsFound) {
  TZestawFormularzy set;
  std::vector<TFormulData*> forms;
  for (const char* id : {"1", "1", "2"}) {
    auto f = std::make_unique<TFormulData>();
    f->SetID(QString::fromUtf8(id));
    forms.push_back(f.get());
    set.AddFormulData(std::move(f));
  }
  auto c = std::make_unique<TFormulData>();
  c->SetID(QStringLiteral("1_1"));
  c->SetMDID(QStringLiteral("1"));
  TFormulData* cp = c.get();
  set.AddFormulData(std::move(c));
  // Two forms share the ID 1, and the child is linked to both in the order they were added. The
  // lookup by ID gives the first of them.
  ASSERT_EQ(cp->MainDataCount(), 2);
  EXPECT_EQ(cp->MainData(0), forms[0]);
  EXPECT_EQ(cp->MainData(1), forms[1]);
  EXPECT_EQ(forms[2]->SubDataCount(), 0);
  EXPECT_EQ(set.GetFormulDataByID(QStringLiteral("1")), forms[0]);
  // Renaming happens after the form was added, so the lookup has to follow the change. The ID 1
  // then leads to the second form, which the first had covered.
  forms[0]->SetID(QStringLiteral("7"));
  EXPECT_EQ(set.GetFormulDataByID(QStringLiteral("1")), forms[1]);
  EXPECT_EQ(set.GetFormulDataByID(QStringLiteral("7")), forms[0]);
  set.Clear();
  // Clear has to empty the lookup too; otherwise it would return a pointer to a destroyed form.
  EXPECT_EQ(set.GetFormulDataByID(QStringLiteral("2")), nullptr);
}

TEST(FormatLongDateTest, PolishLongDate) {
  // The day has no leading zero and the month is a Polish word in the form used after a day
  // number. An invalid date gives an empty text instead of an error.
  EXPECT_EQ(FormatLongDate(QDate(2017, 3, 15)), QStringLiteral("15 marca 2017"));
  EXPECT_EQ(FormatLongDate(QDate(2018, 10, 1)), QStringLiteral("1 października 2018"));
  EXPECT_EQ(FormatLongDate(QDate()), QString());
}

// ---- Fuzz driver: mutated texts never crash; typed reads fail only with their error ------

TEST(FormDataTextFuzzTest, MutatedTextsLoadAndReadSafely) {
  std::vector<QString> seeds;
  for (const char* name : {"settlement.txt", "pitop.txt"}) {
    const QStringList lines = FixtureLines(QString::fromUtf8(name));
    // An empty fixture would leave the mutator with nothing useful to start from, so the test
    // stops here.
    ASSERT_FALSE(lines.isEmpty()) << name;
    seeds.push_back(lines.join(QLatin1Char('\n')));
  }
  // The characters that steer the reader, such as brackets, quotes, the display marker's letters
  // and the signs for line breaks and protected blanks, so that mutations often hit its special
  // cases.
  const QString alphabet = QString::fromUtf8("[]=,\";_\n\r pPvV01-.9Form_MDIDKorekta\u0163\u02D9\t\"\"");
  // The fixed seed makes each run produce the same texts, so a failure can be repeated.
  koltar::testing::SeededMutator mutator(20170515u, koltar::testing::CharTokens(alphabet), koltar::testing::Utf8(seeds));

  for (int run = 0; run < 3000; ++run) {
    QString text = mutator.NextText();

    TZestawFormularzy set;
    set.LoadFromStrings(text.split(QLatin1Char('\n')));
    // Loading the same text again makes it meet forms that already exist, which exercises repeated
    // IDs and links from new children to earlier main forms.
    set.LoadFromStrings(text.split(QLatin1Char('\n')));
    set.SetModified(false);
    for (int i = 0; i < set.Count(); ++i) {
      TFormulData* form = set.Items(i);
      // A link list must not hold null entries, whatever the text was.
      for (int k = 0; k < form->SubDataCount(); ++k) ASSERT_NE(form->SubData(k), nullptr);
      for (int k = 0; k < form->FieldCount(); ++k) {
        TFormulField* field = form->Fields(k);
        (void)field->ValueVisible();
        (void)field->AsBits();
        (void)field->AsBoolean();
        // Only EFormulFieldError is an accepted outcome of these reads. Any other exception passes
        // the handler and fails the test. The three reads above stand outside the try because they
        // must not throw at all, not even that error.
        for (auto read : {+[](TFormulField* f) { (void)f->AsCurrency(); }, +[](TFormulField* f) { (void)f->AsDate(); },
                          +[](TFormulField* f) { (void)f->AsFloat(); }, +[](TFormulField* f) { (void)f->AsNumber(); }}) {
          try {
            read(field);
          } catch (const EFormulFieldError&) {
          }
        }
      }
    }
    // Destroys the linked forms in each run, so faulty links would show here with the odd link
    // structures that mutated texts produce.
    set.Clear();
  }
}

}  // namespace UFormulData_test
