/*
 * Pins down how ValidateElementValue turns a QVariant into XML text, and which Polish messages it
 * reports, for one schema element described by a TXSDClass. Each table row carries a setup
 * function, a value, the expected text and the expected messages; one parameterized test body
 * builds a fresh model, runs the setup on a new element and compares both outputs exactly. The
 * setup functions nest, so a row can start from a base type and add facets to it. Further tests
 * cover the helpers beneath the check: whitespace flattening, rounding and the bounds of the
 * integer types. A closing test puts formatted values into one document and has libxml2 validate
 * it against a schema.
 */
#include "EngineTestSupport.h"

#include "ekspedonlib/engine/XSDValueCheck.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include <libxml/xmlschemas.h>

#include <gtest/gtest.h>

#include <functional>

namespace XSDValueCheck_test {

namespace {

using ElementSetup = std::function<void(TMRVXSDXML&, TXSDClass&)>;

// Captures the type by value, because the returned function runs later, inside the test body, when
// this call's parameters are gone.
ElementSetup Base(TXSDType type) {
  return [type](TMRVXSDXML&, TXSDClass& e) { e.FBaseType = type; };
}

// A digit count of -1 means the facet is absent. With no fraction digits given, the check writes
// ten decimals, as the 1.5 row shows with 1.5000000000.
ElementSetup Decimal(int fractionDigits, int totalDigits = -1) {
  return [=](TMRVXSDXML&, TXSDClass& e) {
    e.FBaseType = txsdDecimal;
    e.FFractionDigits = fractionDigits;
    e.FTotalDigits = totalDigits;
  };
}

// Runs first and then more on the same element, so more can add facets to what first set or
// overwrite it. Calls can be nested, since the result is again an ElementSetup.
ElementSetup With(ElementSetup first, std::function<void(TXSDClass&)> more) {
  return [=](TMRVXSDXML& m, TXSDClass& e) {
    first(m, e);
    more(e);
  };
}

// The restriction object is created even for an empty pattern list. Rows that pass {} rely on
// that: they test an element that has a restriction but no pattern.
ElementSetup Patterns(TXSDType type, QStringList patterns, TWhiteSpaces ws = ws_preserve) {
  return [=](TMRVXSDXML& m, TXSDClass& e) {
    e.FBaseType = type;
    // The object is requested from the model m and not deleted here, so the model has to outlive
    // the check that reads it.
    e.FRestriction = m.NewObject<TXSDRestriction>();
    e.FRestriction->Pattern = patterns;
    e.FRestriction->FWhiteSpaces = ws;
  };
}

// Values are added in list order, and the message for a value outside the list repeats that order,
// as in "PL, DE".
ElementSetup Enumerations(TXSDType type, QStringList values) {
  return [=](TMRVXSDXML& m, TXSDClass& e) {
    e.FBaseType = type;
    for (const QString& v : values) {
      auto* en = m.NewObject<TXSDEnumeration>();
      en->Value = QVariant(v);
      e.AddEnumerateElement(en);
    }
  };
}

// A code list of `count` four-digit codes from 0202, of the named type.
ElementSetup CodeList(int count, const char* type) {
  // The type name is stored with the list because it selects the wording once the list is too long
  // to spell out. Only the pointer is captured, so callers must pass text that lives until the
  // setup runs, such as a string literal.
  QStringList codes;
  // Pads to four digits with zeros: i = 0 gives 0202, and a count of 400 ends at 0601. The value
  // 9901 used in the rows is therefore outside each list built here.
  for (int i = 0; i < count; ++i) codes << QStringLiteral("%1").arg(202 + i, 4, 10, QLatin1Char('0'));
  return With(Enumerations(txsdString, codes), [type](TXSDClass& e) { e.FXSDType = QString::fromLatin1(type); });
}

// Yields a QString variant. The check treats that differently from a QByteArray: for a decimal,
// QString text is reported as "UnicodeString", while the same digits as bytes pass without a
// message.
QVariant Text(const char* s) { return QVariant(QString::fromUtf8(s)); }
// Spells out the codes of CodeList(20, ...) as the message shows them, 0202 to 0221. Start,
// padding and separator must stay in step with CodeList and with the message text.
QString CodeList20() {
  QStringList codes;
  for (int i = 0; i < 20; ++i) codes << QStringLiteral("%1").arg(202 + i, 4, 10, QLatin1Char('0'));
  return codes.join(QStringLiteral(", "));
}

QVariant Date(int y, int mo, int d) { return VarFromDate(QDate(y, mo, d)); }
// The raw number counts ten-thousandths, so Money(125000) is 12.50 and Money(-10) is -0.0010.
QVariant Money(std::int64_t raw) { return VarFromCurrency(Currency::FromRaw(raw)); }

// The name becomes part of the GoogleTest test name, so it must be unique within its suite and
// consist of letters, digits or underscores. The text is UTF-8 and is what the check must write
// even when it also reports a message.
struct ValueCase {
  const char* name;
  ElementSetup setup;
  QVariant value;
  const char* text;
  // Compared as a whole list: an empty list demands that nothing is reported, and with several
  // messages their order counts too.
  QStringList messages;
};

class ValueCheckTest : public ::testing::TestWithParam<ValueCase> {};

// Both outputs start empty, and each row gets its own model, so facets set or changed during one
// row can't reach the next.
TEST_P(ValueCheckTest, FormatsAndReports) {
  const auto& c = GetParam();
  TMRVXSDXML m;
  auto* e = m.NewObject<TXSDClass>();
  // Name and title are filled in before the setup runs. None of the expected messages contains
  // either of them, so the check reports the problem without saying which element it concerns.
  e->FName1 = QStringLiteral("element");
  e->SetTitle(QStringLiteral("P_1"));
  c.setup(m, *e);
  QString text;
  QStringList messages;
  ValidateElementValue(e, c.value, text, messages);
  EXPECT_EQ(text, QString::fromUtf8(c.text));
  EXPECT_EQ(messages, c.messages);
}

std::string CaseName(const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; }

// %1 takes the checked text and %2 the pattern, both through a single arg call, so a percent sign
// in the value is not taken for a placeholder. The blank at the end belongs to the message.
const QString kPattern =
    QStringLiteral("Tekst %1 zawiera nieprawidłowe znaki lub jest zapisany w nieprawidłowym formacie. Wymagany format to:%2 ");

INSTANTIATE_TEST_SUITE_P(
    Decimals, ValueCheckTest,
    ::testing::Values(
        ValueCase{"TwoDecimals", Decimal(2, 16), 12.5, "12.50", {}},
        ValueCase{"TooManyDecimalsRoundAway", Decimal(2, 16), 12.341, "12.35",
                  {"Ilość cyfr po przecinku przekracza 2"}},
        ValueCase{"NegativeRoundsAwayFromZero", Decimal(2), -12.341, "-12.35",
                  {"Ilość cyfr po przecinku przekracza 2"}},
        ValueCase{"NoDecimalsWanted", Decimal(0), 7, "7", {}},
        ValueCase{"NoDecimalsGiven", Decimal(0), 7.5, "8", {"Oczekiwana liczba bez cyfr po przecinku"}},
        ValueCase{"FractionDigitsNotGiven", Decimal(-1), 1.5, "1.5000000000", {}},
        ValueCase{"NegativeZero", Decimal(2), -0.0, "0.00", {}},
        ValueCase{"AmountExact", Decimal(2), Money(125000), "12.50", {}},
        ValueCase{"AmountRoundedAway", Decimal(2), Money(123449), "12.35", {"Ilość cyfr po przecinku przekracza 2"}},
        ValueCase{"AmountThirdDecimalZero", Decimal(2), Money(123401), "12.34",
                  {"Ilość cyfr po przecinku przekracza 2"}},
        ValueCase{"AmountNegative", Decimal(2), Money(-10), "-0.01", {"Ilość cyfr po przecinku przekracza 2"}},
        ValueCase{"AmountSixDecimals", Decimal(6), Money(15), "0.001500", {}},
        ValueCase{"ByteText", Decimal(2), QVariant(QByteArray("12.5")), "12.50", {}},
        ValueCase{"UnicodeText", Decimal(2), Text("12.5"), "12.50",
                  {"Nieprawidłowy typ \"UnicodeString\". Oczekiwana wartość liczbowa"}},
        ValueCase{"NotANumber", Decimal(2), QVariant(QByteArray("abc")), "abc", {"Nieprawidłowa wartość"}},
        ValueCase{"BooleanIsNoNumber", Decimal(2), true, "-1.00",
                  {"Nieprawidłowy typ \"Boolean\". Oczekiwana wartość liczbowa"}},
        ValueCase{"TotalDigits", Decimal(1, 3), 1234.5, "1234.5", {"Ilość cyfr przekracza 3"}},
        ValueCase{"TotalDigitsTrailingZerosOfDecimals", Decimal(2, 3), 12.5, "12.50", {}},
        ValueCase{"TotalDigitsWholeNumber", Decimal(0, 3), 1000, "1000", {"Ilość cyfr przekracza 3"}},
        ValueCase{"MaxInclusive", With(Decimal(2), [](TXSDClass& e) { e.FMaxInclusive = Text("100"); }), 100.5,
                  "100.50", {"Wartość jest większa od 100"}},
        ValueCase{"MaxExclusive", With(Decimal(2), [](TXSDClass& e) { e.FMaxExclusive = Text("100"); }), 100,
                  "100.00", {"Wartość jest większa lub równa 100"}},
        ValueCase{"MinInclusive", With(Decimal(2), [](TXSDClass& e) { e.FMinInclusive = Text("0"); }), -1,
                  "-1.00", {"Wartość jest mniejsza od 0"}},
        ValueCase{"MinExclusive", With(Decimal(2), [](TXSDClass& e) { e.FMinExclusive = Text("0.00"); }), 0,
                  "0.00", {"Wartość jest mniejsza lub równa 0.00"}},
        ValueCase{"FacetNotANumber", With(Decimal(2), [](TXSDClass& e) { e.FMaxInclusive = Text("dużo"); }), 1,
                  "1.00", {"Nieprawidłowa wartość"}},
        ValueCase{"NullDecimal", Decimal(2), VarNull(), "", {"Wartość musi być podana"}}),
    CaseName);

// A value of the wrong type is reported but still formatted where it can be read: as a boolean, 5
// gives 1 and -3 gives 0. Unreadable text is returned unchanged. For years, inclusive bounds are
// worded as exclusive ones: a maximum of 2017 reads "earlier than 2018", a minimum of 2017 "later
// than 2016", and a month maximum of --06 likewise names 7. With a minimum of 1900-01-01, the date
// 1899-12-30, day zero of OLE dates, is reported as empty instead of too early.
INSTANTIATE_TEST_SUITE_P(
    BooleansAndDates, ValueCheckTest,
    ::testing::Values(
        ValueCase{"True", Base(txsdBoolean), true, "1", {}}, ValueCase{"False", Base(txsdBoolean), false, "0", {}},
        ValueCase{"ByteOne", Base(txsdBoolean), QVariant::fromValue<uchar>(1), "1", {}},
        ValueCase{"IntegerIsNoBoolean", Base(txsdBoolean), 5, "1", {"Nieprawidłowy typ"}},
        ValueCase{"ZeroIsFalse", Base(txsdBoolean), -3, "0", {"Nieprawidłowy typ"}},
        ValueCase{"TextNotABooleanEndsTheCheck", Base(txsdBoolean), Text("tak"), "tak", {"Nieprawidłowy typ"}},
        ValueCase{"NullBoolean", Base(txsdBoolean), VarNull(), "", {"Pole wyboru nie może być puste"}},
        ValueCase{"Date", Base(txsdDate), Date(2017, 12, 31), "2017-12-31", {}},
        ValueCase{"DateAsText", Base(txsdDate), Text("2017-05-04"), "2017-05-04",
                  {"Nieprawidłowy typ \"UnicodeString\". Oczekiwany typ \"DataCzas\""}},
        ValueCase{"DateNotReadable", Base(txsdDate), Text("jutro"), "jutro",
                  {"Nieprawidłowy typ \"UnicodeString\". Oczekiwany typ \"DataCzas\"", "Nieprawidłowa wartość"}},
        ValueCase{"DateAfterMaximum", With(Base(txsdDate), [](TXSDClass& e) { e.FMaxInclusive = Text("2017-12-31"); }),
                  Date(2018, 1, 1), "2018-01-01", {"Data nie może być późniejsza od 2017-12-31"}},
        ValueCase{"DateOnExclusiveMaximum",
                  With(Base(txsdDate), [](TXSDClass& e) { e.FMaxExclusive = Text("2017-12-31"); }),
                  Date(2017, 12, 31), "2017-12-31", {"Data nie może być późniejsza od 2017-12-31"}},
        ValueCase{"DateBeforeMinimum",
                  With(Base(txsdDate), [](TXSDClass& e) { e.FMinInclusive = Text("2017-01-01"); }),
                  Date(2016, 12, 31), "2016-12-31", {"Data nie może być wcześniejsza od 2017-01-01"}},
        ValueCase{"NoDateUnder1900Minimum",
                  With(Base(txsdDate), [](TXSDClass& e) { e.FMinInclusive = Text("1900-01-01"); }),
                  Date(1899, 12, 30), "1899-12-30", {"Data nie może być pusta"}},
        ValueCase{"DateFacetsEachOnTheirOwn",
                  With(Base(txsdDate),
                       [](TXSDClass& e) {
                         // 2017-01-01 lies after both maxima, and each facet adds its own message.
                         // The exclusive one is expected first, so swapping the two checks would
                         // fail this row.
                         e.FMaxInclusive = Text("2016-01-01");
                         e.FMaxExclusive = Text("2016-06-01");
                       }),
                  Date(2017, 1, 1), "2017-01-01",
                  {"Data nie może być późniejsza od 2016-06-01", "Data nie może być późniejsza od 2016-01-01"}},
        ValueCase{"NullDate", Base(txsdDate), VarNull(), "", {"Data musi być podana"}},
        ValueCase{"DateTime", Base(txsdDateTime), VarFromDateTime(QDateTime(QDate(2017, 12, 31), QTime(13, 45, 10))),
                  "2017-12-31T13:45:10", {}},
        ValueCase{"Time", Base(txsdTime), VarFromDateTime(QDateTime(QDate(2017, 12, 31), QTime(8, 5, 0))),
                  "08:05:00", {}},
        ValueCase{"NullDateTime", Base(txsdDateTime), VarNull(), "", {"Data i czas musza być podane"}},
        ValueCase{"NullTime", Base(txsdTime), VarNull(), "", {"Czas musi być podany"}},
        ValueCase{"Year", Base(txsdGYear), 2017, "2017", {}},
        ValueCase{"YearOfADate", Base(txsdGYear), Date(2017, 3, 1), "2017", {}},
        ValueCase{"YearAsDouble", Base(txsdGYear), 2017.0, "2017",
                  {"Nieprawidłowy typ \"Double\". Oczekiwany typ \"DataCzas\", \"Word\", \"Integer\" lub tekstowy"}},
        ValueCase{"YearAfterMaximum", With(Base(txsdGYear), [](TXSDClass& e) { e.FMaxInclusive = Text("2017"); }),
                  2018, "2018", {"Rok musi być wcześniejszy od 2018 r"}},
        ValueCase{"YearOnExclusiveMaximum",
                  With(Base(txsdGYear), [](TXSDClass& e) { e.FMaxExclusive = Text("2017"); }), 2017, "2017",
                  {"Rok musi być wcześniejszy od 2017 r"}},
        ValueCase{"YearBeforeMinimum", With(Base(txsdGYear), [](TXSDClass& e) { e.FMinInclusive = Text("2017"); }),
                  Text("2016"), "2016", {"Rok musi być późniejszy od 2016 r"}},
        ValueCase{"YearNotReadable", Base(txsdGYear), Text("rok"), "rok", {"Nieprawidłowa wartość"}},
        ValueCase{"NullYear", Base(txsdGYear), VarNull(), "", {"Rok musi być podany"}},
        ValueCase{"Month", Base(txsdGMonth), 5, "--05", {}},
        ValueCase{"MonthOfADate", Base(txsdGMonth), Date(2017, 12, 1), "--12", {}},
        ValueCase{"MonthText", Base(txsdGMonth), Text("--07"), "--07", {}},
        ValueCase{"MonthAfterMaximum", With(Base(txsdGMonth), [](TXSDClass& e) { e.FMaxInclusive = Text("--06"); }),
                  7, "--07", {"Miesiąc musi być wcześniejszy od 7"}},
        ValueCase{"MonthAsDouble", Base(txsdGMonth), 5.0, "--05",
                  {"Nieprawidłowy typ \"Double\". Oczekiwany typ \"DataCzas\", \"Integer\", \"Word\" lub tekstowy"}},
        ValueCase{"NullMonth", Base(txsdGMonth), VarNull(), "", {"Miesiąc musi być podany"}}),
    CaseName);

// A string keeps its breaks as line feeds, a normalized string loses breaks and tabs, and a token
// turns them and the two marker characters into single blanks. Byte text is read as Windows-1250,
// where 0xB9 is ą. Patterns are alternatives and must match the whole text, so twelve digits fail
// \d{11}; if none matches, the message names the last non-empty one. A broken pattern is reported
// when it comes last and nothing matched before it. Text that is too long gets the length message
// alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueCheckTest,
    ::testing::Values(
        ValueCase{"Trimmed", Base(txsdString), Text("  Jan Kowalski \t"), "Jan Kowalski", {}},
        ValueCase{"Escaped", Base(txsdString), Text("A & B <\"x\"> 'y'"),
                  "A &amp; B &lt;&quot;x&quot;&gt; &apos;y&apos;", {}},
        ValueCase{"StringKeepsLineFeeds", Base(txsdString), Text("a\r\nb\nc"), "a\nb\nc", {}},
        ValueCase{"NormalizedStringDropsBreaks", Base(txsdNormalizedString), Text("a\r\nb\tc"), "abc", {}},
        ValueCase{"TokenFlattensMarkersAndBlanks", Base(txsdToken), Text("a\u02D9\u0163b  c\n d\u02D9e\u0163f"),
                  "a b c d e f", {}},
        ValueCase{"NotText", Base(txsdString), 5, "5", {"Nieprawidłowy typ \"Integer\". Oczekiwany typ tekstowy"}},
        ValueCase{"ByteTextIsText", Base(txsdString), QVariant(QByteArray("\xB9")), "ą", {}},
        ValueCase{"TooLongSkipsPatterns",
                  With(Patterns(txsdString, {"x"}), [](TXSDClass& e) { e.FMaxLength = 5; }), Text("abcdef"), "abcdef",
                  {"Długość tekstu wynosi 6 znaków. Ilość znaków tekstu nie może przekraczać 5 znaków"}},
        ValueCase{"EmptyWhenOneRequired", With(Base(txsdString), [](TXSDClass& e) { e.FMinLength = 1; }), Text(" "),
                  " ", {"Tekst nie może być pusty"}},
        ValueCase{"TooShort", With(Base(txsdString), [](TXSDClass& e) { e.FMinLength = 3; }), Text("ab"), "ab",
                  {"Ilość znaków tekstu nie może być mniejsza niż 3 znak/ów"}},
        ValueCase{"PatternMatches", Patterns(txsdString, {"\\d{11}"}), Text("12345678901"), "12345678901", {}},
        ValueCase{"PatternMustMatchWholeText", Patterns(txsdString, {"\\d{11}"}), Text("123456789012"),
                  "123456789012", {kPattern.arg("123456789012", "\\d{11}")}},
        ValueCase{"SecondPatternMatches", Patterns(txsdString, {"[A-Z]+", "\\d+"}), Text("123"), "123", {}},
        ValueCase{"NoPatternMatchesNamesTheLast", Patterns(txsdString, {"[A-Z]+", "\\d+"}), Text("ab!"), "ab!",
                  {kPattern.arg("ab!", "\\d+")}},
        ValueCase{"BadLastPattern", Patterns(txsdString, {"\\d+", "[a"}), Text("x"), "x",
                  {"Nieprawidłowy \"xs:pattern\" [a"}},
        ValueCase{"BadPatternThenMatch", Patterns(txsdString, {"[a", "x"}), Text("x"), "x", {}},
        ValueCase{"EmptyPatternsSkipped", Patterns(txsdString, {"\\d+", ""}), Text("x"), "x",
                  {kPattern.arg("x", "\\d+")}},
        ValueCase{"EmptyTextMissesPattern", Patterns(txsdString, {"\\d+"}), Text(""), "", {"Brak wartości"}},
        ValueCase{"PolishLettersInPattern", Patterns(txsdString, {"[A-ZĄĆĘŁŃÓŚŹŻ]+"}), Text("ŁÓDŹ"), "ŁÓDŹ", {}},
        ValueCase{"CollapseTrims", Patterns(txsdToken, {}, ws_collapse), Text("\u02D9x\u0163"), "x", {}},
        ValueCase{"EmptyWithoutRestrictionKeepsTheValue", Base(txsdString), Text("  "), "  ", {}},
        ValueCase{"NullString", Base(txsdString), VarNull(), "", {}},
        ValueCase{"NotImplementedType", Base(txsdDuration), Text("P1D"), "P1D", {"Niezaimplementowany typ danej"}},
        ValueCase{"NotImplementedTypeWithRestriction", Patterns(txsdAnyUri, {}), Text("urn:x"), "",
                  {"Niezaimplementowany typ danej"}}),
    CaseName);

// A list with a single enumeration acts like a fixed value with its own message, and null fails it
// too. Longer lists compare text case-sensitively but numbers by value, so 1.5 matches "1.50". Up
// to 20 values are spelled out in the message; from 21 on it names the list instead, choosing its
// words by the element's type name: tax office, country, or a general text with the number of
// entries. An empty office code gets a message of its own.
INSTANTIATE_TEST_SUITE_P(
    FixedAndEnumerations, ValueCheckTest,
    ::testing::Values(
        ValueCase{"FixedDiffers", With(Base(txsdString), [](TXSDClass& e) { e.FFixed = Text("PL"); }), Text("DE"),
                  "DE", {"Wartość elementu jest różna od wartości fixed PL"}},
        ValueCase{"FixedEqual", With(Base(txsdString), [](TXSDClass& e) { e.FFixed = Text("PL"); }), Text("PL"), "PL",
                  {}},
        ValueCase{"FixedIsTheWholeCheck",
                  With(Base(txsdString),
                       [](TXSDClass& e) {
                         // The fixed value is compared in its plain form, while the returned text
                         // is escaped to A&amp;B.
                         e.FFixed = Text("A&B");
                         // Three characters exceed this limit, yet no message is expected: once a
                         // fixed value is present, the length is not checked.
                         e.FMaxLength = 1;
                       }),
                  Text("A&B"), "A&amp;B", {}},
        ValueCase{"FixedNumber", With(Base(txsdUnsignedByte), [](TXSDClass& e) { e.FFixed = Text("1"); }), 1, "1", {}},
        ValueCase{"SingleEnumerationDiffers",
                  With(Enumerations(txsdString, {"PIT-37"}), [](TXSDClass& e) { e.FMaxLength = 2; }), Text("PIT-36"),
                  "PIT-36", {"Wartość elementu jest różna od wartości pojedyńczego elementu enumeration PIT-37"}},
        ValueCase{"SingleEnumerationNull", Enumerations(txsdString, {"PIT-37"}), VarNull(), "",
                  {"Wartość elementu jest różna od wartości pojedyńczego elementu enumeration PIT-37"}},
        ValueCase{"NotAnEnumeratedValue", Enumerations(txsdString, {"PL", "DE"}), Text("CZ"), "CZ",
                  {"Element musi przyjąć jedną z wartości: PL, DE"}},
        ValueCase{"EnumeratedValue", Enumerations(txsdString, {"PL", "DE"}), Text("DE"), "DE", {}},
        ValueCase{"EnumerationsCompareAsCase", Enumerations(txsdString, {"PL", "DE"}), Text("de"), "de",
                  {"Element musi przyjąć jedną z wartości: PL, DE"}},
        ValueCase{"NumericEnumeration", With(Enumerations(txsdDecimal, {"1.50", "2"}),
                                              [](TXSDClass& e) { e.FFractionDigits = 2; }),
                  1.5, "1.50", {}},
        ValueCase{"IntegerEnumeration", Enumerations(txsdInt, {"1", "2"}), 3, "3",
                  {"Element musi przyjąć jedną z wartości: 1, 2"}},
        ValueCase{"UncomparableEnumerationEndsTheCheck", Enumerations(txsdInt, {"1", "x&y"}), 3, "3", {}},
        // A long code list is named, not spelled out; a short one still is.
        ValueCase{"ShortCodeListIsSpelledOut", CodeList(20, "tns:TKod"), Text("9901"), "9901",
                  {"Element musi przyjąć jedną z wartości: " + CodeList20()}},
        ValueCase{"OfficeOutsideTheMinistrysList", CodeList(400, "etd:TKodUS"), Text("9901"), "9901",
                  {"Kod urzędu skarbowego \"9901\" nie występuje w wykazie urzędów skarbowych Ministerstwa Finansów"}},
        ValueCase{"NoOffice", CodeList(400, "etd:TKodUS"), Text(""), "",
                  {"Kod urzędu skarbowego nie został podany (wymagany kod z wykazu urzędów skarbowych Ministerstwa "
                   "Finansów)"}},
        ValueCase{"CountryOutsideTheList", CodeList(249, "etd:TKodKraju"), Text("XX"), "XX",
                  {"Kod kraju \"XX\" nie występuje w wykazie kodów krajów Ministerstwa Finansów"}},
        ValueCase{"OtherLongList", CodeList(21, "tns:TKod"), Text("9901"), "9901",
                  {"Wartość \"9901\" nie występuje w wykazie dopuszczalnych wartości (21 pozycji)"}},
        ValueCase{"OnTheLongList", CodeList(400, "etd:TKodUS"), Text("0202"), "0202", {}}),
    CaseName);

// Bounds are worded as exclusive limits: an int above 2147483647 must be "less than 2147483648",
// and an inclusive maximum of 12 reads "less than 13". A facet that is already exclusive is quoted
// as it stands. The largest 64-bit value must pass at its own bound, where adding one would
// overflow. A double is reported but still written, rounded away from zero, so 12.3 becomes 13.
// Patterns are matched against the formatted digits, so 123 fails \d{4}.
INSTANTIATE_TEST_SUITE_P(
    Integers, ValueCheckTest,
    ::testing::Values(
        ValueCase{"Int", Base(txsdInt), 42, "42", {}},
        ValueCase{"IntAboveItsType", Base(txsdInt), QVariant(qlonglong(3000000000LL)), "3000000000",
                  {"Liczba musi być mniejsza od 2147483648"}},
        ValueCase{"IntBelowItsType", Base(txsdInt), QVariant(qlonglong(-3000000000LL)), "-3000000000",
                  {"Liczba musi być większa od -2147483649"}},
        ValueCase{"LongAtItsBounds", Base(txsdLong), QVariant(qlonglong(INT64_MAX)), "9223372036854775807", {}},
        ValueCase{"UnsignedByte", Base(txsdUnsignedByte), 256, "256", {"Liczba musi być mniejsza od 256"}},
        ValueCase{"PositiveInteger", Base(txsdPositiveInteger), 0, "0", {"Liczba musi być większa od 0"}},
        ValueCase{"ExclusiveMaximum", With(Base(txsdInt), [](TXSDClass& e) { e.FMaxExclusive = Text("10"); }), 10,
                  "10", {"Liczba musi być mniejsza od 10"}},
        ValueCase{"ExclusiveMinimum", With(Base(txsdInt), [](TXSDClass& e) { e.FMinExclusive = Text("-1"); }), -1,
                  "-1", {"Liczba musi być większa od -1"}},
        ValueCase{"ZeroPaddedMinimumKeepsTheText",
                  With(Base(txsdInt), [](TXSDClass& e) { e.FMinInclusive = Text("01"); }), Text("05"), "05", {}},
        ValueCase{"ZeroMinimumStillChecksRange",
                  With(Base(txsdInt),
                       [](TXSDClass& e) {
                         // The row before this one shows that a minimum of "01" lets "05" keep its
                         // leading zero. A minimum of plain "0" must not switch off the range
                         // check, so 13 is still measured against 12.
                         e.FMinInclusive = Text("0");
                         e.FMaxInclusive = Text("12");
                       }),
                  Text("13"), "13", {"Liczba musi być mniejsza od 13"}},
        ValueCase{"DoubleIsNoInteger", Base(txsdInt), 5.0, "5",
                  {"Nieprawidłowy typ \"Double\". Oczekiwany typ całkowity"}},
        ValueCase{"TextNotAnInteger", Base(txsdInt), Text("abc"), "abc",
                  {"Nieprawidłowy typ \"UnicodeString\". Oczekiwany typ całkowity", "Nieprawidłowa wartość"}},
        ValueCase{"TotalDigitsCountsWholeNumbers", With(Base(txsdInteger), [](TXSDClass& e) { e.FTotalDigits = 2; }),
                  1000, "1000", {"Ilość cyfr przekracza 2"}},
        ValueCase{"TotalDigitsRoundsDecimalsAway",
                  With(Base(txsdInteger), [](TXSDClass& e) { e.FTotalDigits = 3; }), 12.3, "13",
                  {"Nieprawidłowy typ \"Double\". Oczekiwany typ całkowity"}},
        ValueCase{"IntegerPattern", Patterns(txsdInt, {"\\d{4}"}), 123, "123", {kPattern.arg("123", "\\d{4}")}},
        ValueCase{"NullInteger", Base(txsdInteger), VarNull(), "", {"Wartość musi być podana"}}),
    CaseName);

}  // namespace

// A missing element is a mistake of the caller, not of the data, so it is thrown as EXSDError
// instead of being added to the messages.
TEST(ValueCheck, AbsentElementIsAProgramError) {
  QString text;
  QStringList messages;
  try {
    ValidateElementValue(nullptr, 1, text, messages);
    // Reached only if the call returns normally. FAIL ends the test at once, so a missing
    // exception can't pass unnoticed.
    FAIL() << "no exception";
  } catch (const EXSDError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Wystąpił błąd w kodzie programu: W ValidateElementValue parametr AElement=nil"));
  }
}

// The check is not read-only: it writes the bounds of the integer type into the element's
// inclusive facets, which held nothing before. Code that uses the same element afterwards sees
// those bounds as if the schema had given them.
TEST(ValueCheck, IntegerBoundsStayInTheModel) {
  TMRVXSDXML m;
  auto* e = m.NewObject<TXSDClass>();
  e->FBaseType = txsdInt;
  QString text;
  QStringList messages;
  // One more than the largest int, the smallest value that breaks the upper bound.
  ValidateElementValue(e, QVariant(qlonglong(2147483648LL)), text, messages);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Liczba musi być mniejsza od 2147483648")});
  EXPECT_EQ(VarToStr(e->FMaxInclusive), QStringLiteral("2147483647"));
  EXPECT_EQ(VarToStr(e->FMinInclusive), QStringLiteral("-2147483648"));
}

// useSpace decides what becomes of a line break: a blank when true, nothing when false.
struct FlattenCase {
  const char* text;
  bool useSpace;
  const char* flat;
};

class FlattenWhitespaceTest : public ::testing::TestWithParam<FlattenCase> {};

TEST_P(FlattenWhitespaceTest, Flattens) {
  EXPECT_EQ(ekspedon::FlattenWhitespace(QString::fromUtf8(GetParam().text), GetParam().useSpace),
            QString::fromUtf8(GetParam().flat));
}

// Tabs become blanks under either setting, and a run of blanks shrinks to one. In "a \r\n \t b"
// the breaks and the tab turn into blanks, and the whole run collapses to "a b".
INSTANTIATE_TEST_SUITE_P(Table, FlattenWhitespaceTest,
                         ::testing::Values(FlattenCase{"Jan\r\nKowalski", true, "Jan Kowalski"},
                                           FlattenCase{"Jan\r\nKowalski", false, "JanKowalski"},
                                           FlattenCase{"a\nb\rc", true, "a b c"}, FlattenCase{"a\nb\rc", false, "abc"},
                                           FlattenCase{"a\tb", false, "a b"}, FlattenCase{"a     b", false, "a b"},
                                           FlattenCase{"a \r\n \t b", true, "a b"}, FlattenCase{"", true, ""}));

struct RoundCase {
  double value;
  int decimals;
  double rounded;
};

class RoundToDecimalsTest : public ::testing::TestWithParam<RoundCase> {};

// The comparison allows a few units in the last place, because decimals such as 12.35 have no
// exact binary form.
TEST_P(RoundToDecimalsTest, RoundsAwayFromZero) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(GetParam().value, GetParam().decimals), GetParam().rounded);
}

// Any real remainder moves the result away from zero, so 4.2 gives 5 and -4.2 gives -5, where
// ordinary rounding would give 4 and -4. Binary noise must not count as a remainder: 0.29 times
// 100 is slightly off 29 in a double but has to stay 0.29, and 7.0000000000001 has to stay 7.
INSTANTIATE_TEST_SUITE_P(Table, RoundToDecimalsTest,
                         ::testing::Values(RoundCase{12.341, 2, 12.35}, RoundCase{-12.341, 2, -12.35},
                                           RoundCase{12.34, 2, 12.34}, RoundCase{0.29, 2, 0.29},
                                           RoundCase{1.005, 2, 1.01}, RoundCase{5.0, 0, 5.0},
                                           RoundCase{4.2, 0, 5.0}, RoundCase{-4.2, 0, -5.0},
                                           RoundCase{7.0000000000001, 0, 7.0}));

// Amounts are whole numbers of ten-thousandths, so no tolerance is needed and the smallest
// remainder counts: 12.3410 becomes 12.3500.
TEST(RoundToDecimals, AmountsOnTheirExactValue) {
  EXPECT_EQ(RoundToDecimals(Currency::FromRaw(123410), 2).Raw(), 123500);
  EXPECT_EQ(RoundToDecimals(Currency::FromRaw(-123410), 2).Raw(), -123500);
  EXPECT_EQ(RoundToDecimals(Currency::FromRaw(123400), 2).Raw(), 123400);
  // 0.0001 rounded to no decimals becomes 1.0000, which is 10000 raw.
  EXPECT_EQ(RoundToDecimals(Currency::FromRaw(1), 0).Raw(), 10000);
  EXPECT_EQ(RoundToDecimals(Currency::FromRaw(12345), 4).Raw(), 12345);
  // There is no room to round the largest amount up to a whole one, so it comes back unchanged.
  EXPECT_EQ(RoundToDecimals(Currency::Max(), 0).Raw(), Currency::Max().Raw());  // no overflow
}

// Types that the schema leaves open at one end are cut off at the limits of a signed 64-bit
// integer. That holds for unsignedLong too: its maximum here is INT64_MAX, although the schema
// type reaches 18446744073709551615.
TEST(XSDIntegerBounds, BoundsOfTheIntegerTypes) {
  const struct {
    TXSDType type;
    std::int64_t min;
    std::int64_t max;
  } cases[] = {{txsdInteger, INT64_MIN, INT64_MAX},      {txsdNonPositiveInteger, INT64_MIN, 0},
               {txsdNegativeInteger, INT64_MIN, -1},     {txsdLong, INT64_MIN, INT64_MAX},
               {txsdInt, -2147483648LL, 2147483647},     {txsdShort, -32768, 32767},
               {txsdByte, -128, 127},                    {txsdNonNegativeInteger, 0, INT64_MAX},
               {txsdUnsignedLong, 0, INT64_MAX},         {txsdUnsignedInt, 0, 4294967295LL},
               {txsdUnsignedShort, 0, 65535},            {txsdUnsignedByte, 0, 255},
               {txsdPositiveInteger, 1, INT64_MAX}};
  for (const auto& c : cases) {
    // The type name is added to the failure text because the loop would otherwise not show which
    // row failed.
    EXPECT_EQ(GetXSDMinInt(c.type), c.min) << XSDTypeName(c.type).toStdString();
    EXPECT_EQ(GetXSDMaxInt(c.type), c.max) << XSDTypeName(c.type).toStdString();
  }
  // Types that are not integers have no such bounds and raise an exception instead of returning a
  // default.
  EXPECT_THROW(GetXSDMaxInt(txsdString), EXSDError);
  try {
    GetXSDMinInt(txsdDecimal);
  } catch (const EXSDError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Niewłaściwy typ XSD w GetXSDMinInt"));
  }
}

// The texts the check writes are accepted by XML Schema validation of their
// types.
TEST(ValueCheck, FormattedValuesAreValidForTheirSchemaTypes) {
  // Some values deserve a message, such as 12.341 with two decimals, because the corrected text
  // must be valid as well. The value 1e-7 makes sure that small numbers are written out in full,
  // since xs:decimal allows no exponent. The tags must be elements that the schema declares.
  const struct {
    const char* tag;
    ElementSetup setup;
    QVariant value;
  } cases[] = {
      {"Kwota", Decimal(2, 16), 12.5},
      {"Kwota", Decimal(2, 16), Money(-1234567)},
      {"Kwota", Decimal(2, 16), 12.341},
      {"Liczba", Decimal(-1), 1e-7},
      {"Flaga", Base(txsdBoolean), true},
      {"Data", Base(txsdDate), Date(2017, 12, 31)},
      {"DataCzas", Base(txsdDateTime), VarFromDateTime(QDateTime(QDate(2017, 1, 2), QTime(3, 4, 5)))},
      {"Czas", Base(txsdTime), VarFromDateTime(QDateTime(QDate(2017, 1, 2), QTime(23, 59, 59)))},
      {"Rok", Base(txsdGYear), 2017},
      {"Miesiac", Base(txsdGMonth), 3},
      {"Calkowita", Base(txsdInteger), QVariant(qlonglong(-42))},
      {"Tekst", Base(txsdString), Text("A & B <C>")},
      {"Znacznik", Base(txsdToken), Text(" a \r\n b ")},
  };
  // The prefix is bound to the namespace here, and it has to be the one the schema file targets,
  // or validation finds no declaration for the root.
  QByteArray xml = "<etd:Wartosci xmlns:etd=\"urn:koltar:test:etd\">";
  for (const auto& c : cases) {
    TMRVXSDXML m;
    auto* e = m.NewObject<TXSDClass>();
    c.setup(m, *e);
    QString text;
    QStringList messages;
    // The messages are left unread, since this test is about the text alone.
    ValidateElementValue(e, c.value, text, messages);
    // The text goes in as it is, because the check has already escaped it: "A & B <C>" arrives as
    // "A &amp; B &lt;C&gt;". Escaping it again here would change the content.
    xml += "<etd:" + QByteArray(c.tag) + ">" + text.toUtf8() + "</etd:" + QByteArray(c.tag) + ">";
  }
  xml += "</etd:Wartosci>";

  const QByteArray xsd = ReadTestData(QStringLiteral("etd_test_types.xsd"));
  // The context reads straight from the buffer of xsd, so that array must stay alive and unchanged
  // until xmlSchemaParse has returned.
  xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewMemParserCtxt(xsd.constData(), int(xsd.size()));
  ASSERT_NE(pctxt, nullptr);
  xmlSchemaPtr schema = xmlSchemaParse(pctxt);
  // Freed before the result is tested, so the context is released even when the schema doesn't
  // parse. The parsed schema doesn't depend on it.
  xmlSchemaFreeParserCtxt(pctxt);
  ASSERT_NE(schema, nullptr);
  QString error;
  XmlDoc doc = XmlDoc::Parse(xml, &error);
  ASSERT_TRUE(bool(doc)) << error.toStdString() << "\n" << xml.toStdString();
  xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema);
  QStringList problems;
  // libxml2 expects a plain C callback, so the lambda captures nothing and gets the list through
  // the user data pointer. It has to be registered before validation starts, or the reasons for a
  // failure would be missing from the output below.
  xmlSchemaSetValidStructuredErrors(
      vctxt, [](void* list, xmlErrorPtr e) { static_cast<QStringList*>(list)->append(QString::fromUtf8(e->message)); },
      &problems);
  // Zero means valid, a positive number is an error code and -1 an internal failure, so the test
  // compares with 0 instead of checking the sign.
  const int rc = xmlSchemaValidateDoc(vctxt, doc.get());
  // The validation context refers to the schema, so it is released first.
  xmlSchemaFreeValidCtxt(vctxt);
  xmlSchemaFree(schema);
  EXPECT_EQ(rc, 0) << problems.join(QStringLiteral("; ")).toStdString() << "\n" << xml.toStdString();
}

}  // namespace XSDValueCheck_test
