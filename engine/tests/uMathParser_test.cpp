/*
 * Runs formulas through the parser and checks values, value types, error codes, positions and
 * messages. Two tables drive the parameterised tests for results and errors, and their formulas
 * serve again as seeds for the fuzz run at the end. The tests between them cover what a table
 * can't show: the nesting limit, evaluation on first read, separators, registered functions and
 * host lookups. SetFormula only stores the text; the first read of an error or result evaluates
 * it. ResultValue can then set an error of its own, so the order of reads matters in the
 * assertions.
 */
#include "engine/uMathParser.h"

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace uMathParser_test {

namespace {

using Int = std::int64_t;

// Names the type before the value, so a failure tells an integer 2 from a float 2. The last line
// relies on QString being the only alternative left, as std::get would throw otherwise.
std::string Show(const TFormulaValue& v) {
  if (std::holds_alternative<Int>(v)) return "int " + std::to_string(std::get<Int>(v));
  if (std::holds_alternative<long double>(v)) return "float " + std::to_string(double(std::get<long double>(v)));
  if (std::holds_alternative<bool>(v)) return std::get<bool>(v) ? "bool true" : "bool false";
  return "text \"" + std::get<QString>(v).toStdString() + "\"";
}

std::string Show(const TFormulaValues& values) {
  std::string s = "[";
  // The string holds just the bracket before the first value, so a size above 1 means that a
  // separator is due.
  for (const TFormulaValue& v : values) s += (s.size() > 1 ? ", " : "") + Show(v);
  return s + "]";
}

// ---------------------------------------------------------------------------
// Results, with the Polish decimal comma and no thousands separator.

struct ResultCase {
  const char* formula;
  TFormulaValues expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the formula instead of the bytes
// of the struct. It must stay in the namespace of ResultCase.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.formula; }

class FormulaResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(FormulaResultTest, Evaluates) {
  const ResultCase& c = GetParam();
  TVosk2LIBFormulaParse parser;
  parser.SetFormula(QString::fromUtf8(c.formula));
  // This first read evaluates the formula. It is an ASSERT because after an error the results are
  // empty and the checks below would only blur the cause.
  ASSERT_EQ(parser.ErrorCode(), fpe_none) << parser.ErrorText().toStdString();
  const TFormulaValues& results = parser.Results();
  // The loop indexes both lists with one counter, so the sizes must agree before it starts.
  ASSERT_EQ(results.size(), c.expected.size()) << Show(results);
  for (qsizetype i = 0; i < results.size(); ++i) {
    const TFormulaValue& got = results[i];
    const TFormulaValue& want = c.expected[i];
    // The type is part of the result: "6/3" must give the float 2 and "2*3" the integer 6, so an
    // equal number of the other type fails here. The check also keeps std::get below from
    // throwing.
    ASSERT_EQ(got.index(), want.index()) << Show(results) << " expected " << Show(c.expected);
    if (std::holds_alternative<long double>(want)) {
      // Floats are compared with a tolerance because decimal fractions have no exact binary form;
      // the other types must match exactly.
      EXPECT_NEAR(double(std::get<long double>(got)), double(std::get<long double>(want)), 1e-12);
    } else {
      EXPECT_EQ(got, want) << Show(results);
    }
  }
}

// These four helpers fix the variant's alternative through their parameter type: F(2) holds a long
// double although 2 is written as an int. T builds the QString first, so a char pointer can't turn
// into the bool alternative.
TFormulaValue F(long double v) { return TFormulaValue(v); }
TFormulaValue I(Int v) { return TFormulaValue(v); }
TFormulaValue B(bool v) { return TFormulaValue(v); }
TFormulaValue T(const char* v) { return TFormulaValue(QString::fromUtf8(v)); }

// Each row gives a formula and all its values. Division yields a float even when it is exact, so
// "8/2(2)" runs as 8/2 = 4 and then 4*2 = 8, a float. A bracketed group keeps every value, as
// "(1;2)" does, while the top level keeps what stands before the ";", so "2+3;4" gives 5 alone.
// The product 3037000499*3037000499 is the largest square that fits in 64 bits.
const ResultCase kResultCases[] = {
        // What users type into amount boxes.
        ResultCase{"1200+345,50", {F(1545.5L)}}, ResultCase{"(1500-200)*12", {I(15600)}},
        ResultCase{"7:2", {F(3.5L)}}, ResultCase{"6/3", {F(2)}}, ResultCase{"2*3", {I(6)}},
        ResultCase{" 1 + 2 ", {I(3)}}, ResultCase{"1,5*2", {F(3)}}, ResultCase{",5+1", {F(1.5L)}},
        ResultCase{"1,", {F(1)}}, ResultCase{"[1+2]*{3}", {I(9)}}, ResultCase{"-2*3", {I(-6)}},
        // Signs.
        ResultCase{"2*-3", {I(-6)}}, ResultCase{"5--3", {I(8)}}, ResultCase{"-3+1", {I(-2)}},
        ResultCase{"2-+3", {I(-1)}}, ResultCase{"2+-3", {I(-1)}}, ResultCase{"2---3", {I(-1)}},
        ResultCase{"6:-4", {F(-1.5L)}},
        // Functions, names in any case.
        ResultCase{"3+sqrt(4)", {F(5)}}, ResultCase{"2sqrt(9)", {F(6)}}, ResultCase{"SQRT(16)", {F(4)}},
        ResultCase{"sqr(1,5)", {F(2.25L)}}, ResultCase{"2*-sqrt(4)", {F(-4)}},
        ResultCase{"sqrt(4;9)", {F(2), F(3)}},
        // Operands written next to each other multiply, left to right with "*" and "/".
        ResultCase{"2(3+4)", {I(14)}}, ResultCase{"(1+2)(3)", {I(9)}}, ResultCase{"(2)(3)(4)", {I(24)}},
        ResultCase{"2(-3)", {I(-6)}}, ResultCase{"8/2(2)", {F(8)}},
        // Arguments and the top level's ";".
        ResultCase{"2+3;4", {I(5)}}, ResultCase{"(1;2)", {I(1), I(2)}}, ResultCase{"()", {}},
        ResultCase{"", {}},
        // Comparisons compare neighbouring tokens.
        ResultCase{"(2+3)=5", {B(true)}}, ResultCase{"2+3=5", {B(false)}}, ResultCase{"1<2", {B(true)}},
        ResultCase{"2>1", {B(true)}}, ResultCase{"1=1,0", {B(true)}}, ResultCase{"\"a\"=\"a\"", {B(true)}},
        ResultCase{"\"a\"<\"b\"", {B(true)}}, ResultCase{"\"a\"=\"A\"", {B(false)}},
        ResultCase{"(1<2)=(2<3)", {B(true)}}, ResultCase{"(2<1)<(1<2)", {B(true)}},
        // Texts.
        ResultCase{"\"ab\"+\"cd\"", {T("abcd")}}, ResultCase{"\"a\"\"b\"", {T("a\"b")}},
        ResultCase{"\"\"", {T("")}}, ResultCase{"\"x y\" \"z\"", {T("x yz")}},
        // The ends of the 64-bit range.
        ResultCase{"9223372036854775807", {I(std::numeric_limits<Int>::max())}},
        ResultCase{"-9223372036854775807-1", {I(std::numeric_limits<Int>::min())}},
        ResultCase{"3037000499*3037000499", {I(Int(3037000499) * Int(3037000499))}},
};

INSTANTIATE_TEST_SUITE_P(Table, FormulaResultTest, ::testing::ValuesIn(kResultCases),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                           // Names come from the index because GoogleTest allows only letters,
                           // digits and underscores in them, which formulas break. A row inserted
                           // in the middle renames the cases after it.
                           return "Case" + std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------
// Errors: code, 0-based position and text.

struct ErrorCase {
  const char* formula;
  TVosk2LIBFormulaParseError code;
  // What the position points at depends on the error. A misplaced mark or unknown symbol gives its
  // first character: 2 for "2+ab c". A bad operand gives its last one: 6, the closing bracket, for
  // "5:(2-2)". A missing closing bracket gives the length of the text, one past its end: 4 for
  // "(1+2".
  int pos;
  const char* text;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.formula; }

class FormulaErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Runs for both error tables below, so a new row needs all four fields, including the exact
// message in UTF-8.
TEST_P(FormulaErrorTest, Fails) {
  const ErrorCase& c = GetParam();
  TVosk2LIBFormulaParse parser;
  parser.SetFormula(QString::fromUtf8(c.formula));
  EXPECT_EQ(parser.ErrorCode(), c.code);
  EXPECT_EQ(parser.ErrorPos(), c.pos);
  EXPECT_EQ(parser.ErrorText().toStdString(), c.text);
  // Empty results alone don't mean an error, since "" and "()" also give none; the code has to be
  // checked as well.
  EXPECT_TRUE(parser.Results().isEmpty());
  EXPECT_EQ(parser.ResultValue(), 0.0L);
  EXPECT_EQ(parser.ErrorCode(), c.code);  // ResultValue keeps the evaluation's error
}

// Messages quote the source as typed: the whole token in "1,5x", the whole group in "(1;2)*3". Of
// two adjacent marks the first is blamed, so "2:*3" names ":" at 1. In "1<2<3" the left comparison
// has already become a boolean when it meets 3, hence the differing types.
const ErrorCase kErrorCases[] = {
        ErrorCase{"1/0", fpe_divideByZero, 2, "Wystąpiło dzielenie przez zero."},
        ErrorCase{"5:(2-2)", fpe_divideByZero, 6, "Wystąpiło dzielenie przez zero."},
        ErrorCase{"1,2,3", fpe_TooManyDecimalSeparators, 4,
                  "W liczbie 1,2,3 wpisano zbyt dużo znaków dziesiętnych."},
        ErrorCase{"(1+2", fpe_bracketInExpectedEndOff, 4, "Nie wystąpił oczekiwany znak \")\"."},
        ErrorCase{"sqrt([4", fpe_bracketInExpectedEndOff, 7, "Nie wystąpił oczekiwany znak \"]\"."},
        ErrorCase{"\"abc", fpe_bracketInExpectedEndOff, 4, "Nie wystąpił oczekiwany znak \"\"\"."},
        ErrorCase{"1+2)", fpe_UnexpectedChar, 3, "Wystąpił nieoczekiwany znak \")\"."},
        ErrorCase{"(1]", fpe_UnexpectedChar, 2, "Wystąpił nieoczekiwany znak \"]\"."},
        ErrorCase{"*3", fpe_WrongPlaceMark, 0, "Znak \"*\" jest na niewłaściwym miejscu"},
        ErrorCase{"3/", fpe_WrongPlaceMark, 1, "Znak \"/\" jest na niewłaściwym miejscu"},
        ErrorCase{"2**3", fpe_WrongPlaceMark, 1, "Znak \"*\" jest na niewłaściwym miejscu"},
        ErrorCase{"2:*3", fpe_WrongPlaceMark, 1, "Znak \":\" jest na niewłaściwym miejscu"},
        ErrorCase{"<2", fpe_WrongPlaceMark, 0, "Znak \"<\" jest na niewłaściwym miejscu"},
        ErrorCase{"2>", fpe_WrongPlaceMark, 1, "Znak \">\" jest na niewłaściwym miejscu"},
        ErrorCase{"abc", fpe_unknownSymbol, 0, "Wystąpił nieznany symbol \"abc\"."},
        ErrorCase{"2+ab c", fpe_unknownSymbol, 2, "Wystąpił nieznany symbol \"ab c\"."},
        ErrorCase{"1,5x", fpe_unknownSymbol, 0, "Wystąpił nieznany symbol \"1,5x\"."},
        ErrorCase{"sqrt(-1)", fpe_MathFunctionErr, 7, "Błąd obliczeń w \"sqrt(-1)\"."},
        ErrorCase{"sqrt(\"a\")", fpe_WrongTypeOfParameters, 8,
                  "Parametr \"a\" funkcji \"sqrt\" jest niewłaściwego typu."},
        ErrorCase{"sqr(1<2)", fpe_WrongTypeOfParameters, 7,
                  "Parametr \"True\" funkcji \"sqr\" jest niewłaściwego typu."},
        ErrorCase{"1<2<3", fpe_WrongTypes, 4, "Wystąpiły różne typy składników."},
        ErrorCase{"1<=2", fpe_WrongTypes, 2, "Wystąpiły różne typy składników."},
        ErrorCase{"1=\"1\"", fpe_WrongTypes, 4, "Wystąpiły różne typy składników."},
        ErrorCase{"1+\"a\"", fpe_WrongTypes, 4, "Wystąpiły różne typy składników."},
        ErrorCase{"(1<2)+1", fpe_WrongTypes, 6, "Wystąpiły różne typy składników."},
        ErrorCase{"3+(1;2)", fpe_WrongTypes, 6, "Wystąpiły różne typy składników."},
        ErrorCase{"(1;2)+3", fpe_WrongTypes, 6, "Wystąpiły różne typy składników."},
        ErrorCase{"\"a\"-\"b\"", fpe_SubtractText, 6, "Tekstów nie można odejmować."},
        ErrorCase{"-\"a\"", fpe_SubtractText, 3, "Tekstów nie można odejmować."},
        ErrorCase{"2*\"a\"", fpe_WrongType, 4,
                  "Składnik \"a\" jest niewłaściwego typu - oczekiwano liczby."},
        ErrorCase{"(1;2)*3", fpe_WrongType, 4,
                  "Składnik \"(1;2)\" jest niewłaściwego typu - oczekiwano liczby."},
        ErrorCase{"12 34", fpe_FloatError, 4, "Zbyt duża liczba \"12 34\"."},
        ErrorCase{",", fpe_FloatError, 0, "Zbyt duża liczba \",\"."},
        ErrorCase{"9223372036854775808", fpe_FloatError, 18, "Zbyt duża liczba \"9223372036854775808\"."},
};

// 64-bit arithmetic that does not fit is reported instead of wrapping.
const ErrorCase kOverflowCases[] = {
        ErrorCase{"9223372036854775807+1", fpe_FloatError, 20, "Zbyt duża liczba \"1\"."},
        ErrorCase{"-9223372036854775807-2", fpe_FloatError, 21, "Zbyt duża liczba \"2\"."},
        ErrorCase{"9223372036854775807*2", fpe_FloatError, 20,
                  "Zbyt duża liczba \"9223372036854775807*2\"."},
        ErrorCase{"3037000500*3037000500", fpe_FloatError, 20,
                  "Zbyt duża liczba \"3037000500*3037000500\"."},
        ErrorCase{"(-9223372036854775807-1)*-1", fpe_FloatError, 26,
                  "Zbyt duża liczba \"(-9223372036854775807-1)*-1\"."},
        ErrorCase{"2(9223372036854775807)", fpe_FloatError, 21,
                  "Zbyt duża liczba \"2(9223372036854775807)\"."},
};

// Both tables share this naming. Their equal indexes don't clash, because the instantiation
// prefix, Table or IntegerOverflow, is part of the full test name.
std::string ErrorCaseName(const ::testing::TestParamInfo<ErrorCase>& info) {
  return "Case" + std::to_string(info.index);
}
INSTANTIATE_TEST_SUITE_P(Table, FormulaErrorTest, ::testing::ValuesIn(kErrorCases), ErrorCaseName);
// These rows sit just past the limits that the result table still accepts: -9223372036854775807-1
// is the smallest integer while -2 goes one below it, and 3037000500 squared is the first square
// too large.
INSTANTIATE_TEST_SUITE_P(IntegerOverflow, FormulaErrorTest, ::testing::ValuesIn(kOverflowCases),
                         ErrorCaseName);

// ---------------------------------------------------------------------------

TEST(FormulaParserTest, NestingIsBounded) {
  // Taken from the parser, so the test follows a change of the limit.
  const int limit = TVosk2LIBFormulaParse::kMaxNestingDepth;
  TVosk2LIBFormulaParse parser;
  // Exactly the permitted depth, which must still evaluate.
  parser.SetFormula(QString(limit, u'(') + u'7' + QString(limit, u')'));
  EXPECT_EQ(parser.ErrorCode(), fpe_none);
  EXPECT_EQ(parser.ResultValue(), 7.0L);

  parser.SetFormula(QString(limit + 1, u'[') + u'7' + QString(limit + 1, u']'));
  EXPECT_EQ(parser.ErrorCode(), fpe_UnexpectedChar);
  // The first bracket beyond the limit has the limit as its 0-based index. With a limit of 3,
  // "[[[[7" would fail at 3.
  EXPECT_EQ(parser.ErrorPos(), limit);
  EXPECT_EQ(parser.ErrorText(), QString::fromUtf8("Wystąpił nieoczekiwany znak \"[\"."));

  // A long run of brackets stops at the limit instead of exhausting the stack.
  parser.SetFormula(QString(200000, u'('));
  // None of these brackets is closed, yet the error is the unexpected character and not a missing
  // bracket, because the depth check stops the parser before it reaches the end of the text.
  EXPECT_EQ(parser.ErrorCode(), fpe_UnexpectedChar);
  EXPECT_EQ(parser.ErrorPos(), limit);
}

TEST(FormulaParserTest, ResultValueOfTextOrBooleanIsAnError) {
  TVosk2LIBFormulaParse parser;
  for (const char* formula : {"\"a\"", "1<2"}) {
    parser.SetFormula(QString::fromUtf8(formula));
    // Evaluation itself succeeds and Results holds the text or boolean. Only the request for a
    // number, two lines below, turns that into an error, so this check has to come before it.
    EXPECT_EQ(parser.ErrorCode(), fpe_none) << formula;
    EXPECT_EQ(parser.Results().size(), 1);
    EXPECT_EQ(parser.ResultValue(), 0.0L);
    EXPECT_EQ(parser.ErrorCode(), fpe_ResultWrongType) << formula;
    EXPECT_EQ(parser.ErrorText(), QString::fromUtf8("Niewłaściwy typ wyniku."));
  }
}

TEST(FormulaParserTest, EvaluatesOnceUntilFormulaOrSeparatorChanges) {
  TVosk2LIBFormulaParse parser;
  int lookups = 0;
  // Counts every phrase that the parser can't resolve itself. The value is set even for phrases
  // left unhandled, and those must still end as unknown symbols.
  parser.OnGetValue = [&](TVosk2LIBFormulaParse&, const QString& phrase, const TFormulaValues&,
                          TFormulaValue& value, bool& handled) {
    ++lookups;
    handled = phrase == QLatin1String("x");
    value = Int(10);
  };
  parser.SetFormula(QStringLiteral("x+0,5"));
  EXPECT_EQ(lookups, 0);  // nothing happens before the first read
  EXPECT_EQ(parser.ErrorCode(), fpe_none);
  EXPECT_EQ(parser.ResultValue(), 10.5L);
  EXPECT_EQ(parser.Results().size(), 1);
  // Error code, number and result list were all read, yet "x" was looked up once: the first read
  // evaluates and the others use the kept outcome.
  EXPECT_EQ(lookups, 1);

  parser.SetInternalDecimalSeparator(QLatin1Char('.'));
  // Changing the separator drops the kept outcome without evaluating again; the next read does
  // that.
  EXPECT_FALSE(parser.Calculated());
  EXPECT_EQ(parser.ErrorCode(), fpe_unknownSymbol);  // ",5" is now a symbol
  EXPECT_EQ(parser.ErrorPos(), 3);
  // The second evaluation asks for "x" again and then for ",5", so the count goes from 1 to 3.
  EXPECT_EQ(lookups, 3);

  parser.SetFormula(QStringLiteral("2x"));
  EXPECT_EQ(parser.ResultValue(), 20.0L);
  // One more lookup: the 2 is read as a number and only "x" goes to the handler. ResultValue
  // starts the evaluation here without an earlier read of the error code.
  EXPECT_EQ(lookups, 4);
}

TEST(FormulaParserTest, SeparatorsComeFromFormatSettings) {
  TFormatSettings dot = PolishFormatSettings();
  dot.DecimalSeparator = QLatin1Char('.');
  TVosk2LIBFormulaParse parser(dot);
  EXPECT_EQ(parser.InternalDecimalSeparator(), QLatin1Char('.'));
  // No thousands separator applies until one is set, so a comma in a number isn't skipped by
  // default.
  EXPECT_TRUE(parser.InternalThousandSeparator().isNull());
  EXPECT_EQ(EvaluateFormula(parser, QStringLiteral("1.5+1")), 2.5L);
  EXPECT_EQ(parser.ErrorCode(), fpe_none);

  parser.SetInternalThousandSeparator(QLatin1Char(','));
  // The comma is dropped as a group mark, leaving 1234.5 + 1.
  EXPECT_EQ(EvaluateFormula(parser, QStringLiteral("1,234.5+1")), 1235.5L);
  EXPECT_EQ(EvaluateFormula(parser, QStringLiteral("1,000*2")), 2000.0L);
  // Without a digit before it the comma can't separate thousands. The 0 returned looks like a
  // valid result, so a caller has to read the parser's error code to tell the two apart.
  EXPECT_EQ(EvaluateFormula(parser, QStringLiteral("2+,5")), 0.0L);
  EXPECT_EQ(parser.ErrorCode(), fpe_ThousandSeparatorInWrongPlace);
  EXPECT_EQ(parser.ErrorPos(), 2);
  EXPECT_EQ(parser.ErrorText(),
            QString::fromUtf8("W tekście \"2+,5\" znak separatora tysięcy jest na niewłaściwym miejscu."));

  // Without settings the parser takes the Polish comma, so "1,25" is a fraction here, not a
  // grouped number.
  TVosk2LIBFormulaParse polish;
  EXPECT_EQ(polish.InternalDecimalSeparator(), QLatin1Char(','));
  EXPECT_EQ(EvaluateFormula(polish, QStringLiteral("1,25*4")), 5.0L);
}

namespace {

// Shared by the whole process, so a test that uses it has to reset it first.
int gCountingInstances = 0;

class CountingFunction final : public TVosk2LIBMathFunction {
 public:
  // Counts constructions, not living objects: no destructor lowers the number.
  CountingFunction() { ++gCountingInstances; }
  QString Name() const override { return QStringLiteral("Podwoj"); }
  TFormulaValues ResultArray() override {
    // The instance is reused between formulas, so an error left from an earlier call has to be
    // cleared before a new one is computed.
    ClearError();
    TFormulaValues out;
    for (const TFormulaValue& p : Params()) {
      // Takes integers only. In "podwoj(1,5)" the comma is the decimal separator, so the function
      // gets the single float 1,5 and not two arguments.
      if (!std::holds_alternative<Int>(p)) {
        SetError(fpe_WrongTypeOfParameters, QStringLiteral("tylko liczby całkowite"));
        return {};
      }
      // One value out for each parameter, in order: (3;4) gives 6 and 8.
      out.append(TFormulaValue(std::get<Int>(p) * 2));
    }
    return out;
  }
};

class FakeSqrt final : public TVosk2LIBMathFunction {
 public:
  // Differs from the built-in sqrt only in case, so the two names collide when registered.
  QString Name() const override { return QStringLiteral("SQRT"); }
  // A value no real root in the test gives: if this class replaced the built-in one, sqrt(9) would
  // return 42 instead of 3.
  long double ResultValue() override { return 42; }
};

class Throwing final : public TVosk2LIBMathFunction {
 public:
  QString Name() const override { return QStringLiteral("boom"); }
  // Lets the test check that an exception thrown by a function becomes a parser error and doesn't
  // reach the caller.
  long double ResultValue() override { throw std::runtime_error("boom"); }
};

}  // namespace

TEST(FormulaParserTest, RegistryIsPerParserAndInstancesAreReused) {
  gCountingInstances = 0;
  TVosk2LIBFormulaParse parser;
  TVosk2LIBFormulaParse other;
  parser.RegisterMathFunctions(
      {MathFunctionClass<CountingFunction>(), MathFunctionClass<FakeSqrt>(), MathFunctionClass<Throwing>()});
  // Registration may create instances of its own, so the check below counts from here and not from
  // zero.
  const int afterRegistration = gCountingInstances;

  parser.SetFormula(QStringLiteral("podwoj(3;4)"));
  EXPECT_EQ(parser.ErrorCode(), fpe_none);
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
  EXPECT_EQ(parser.Results(), (TFormulaValues{I(6), I(8)}));
  parser.SetFormula(QStringLiteral("PODWOJ(5)+podwoj(1)"));
  EXPECT_EQ(parser.Results(), TFormulaValues{I(12)});
  // Three calls in two formulas, written in different case, add a single construction.
  EXPECT_EQ(gCountingInstances, afterRegistration + 1);  // one instance, kept and reused

  // A present name is not replaced.
  EXPECT_EQ(EvaluateFormula(parser, QStringLiteral("sqrt(9)")), 3.0L);

  // The function's own error and its exceptions.
  parser.SetFormula(QStringLiteral("podwoj(1,5)"));
  EXPECT_EQ(parser.ErrorCode(), fpe_WrongTypeOfParameters);
  // Index 10 is the closing bracket, the last character of the call. The message is the function's
  // own text, passed on unchanged.
  EXPECT_EQ(parser.ErrorPos(), 10);
  EXPECT_EQ(parser.ErrorText(), QString::fromUtf8("tylko liczby całkowite"));
  parser.SetFormula(QStringLiteral("1+boom"));
  EXPECT_EQ(parser.ErrorCode(), fpe_MathFunctionErr);
  EXPECT_EQ(parser.ErrorText(), QString::fromUtf8("Błąd obliczeń w \"boom\"."));

  // Another parser knows only its own functions.
  other.SetFormula(QStringLiteral("podwoj(3)"));
  // The function was registered with the first parser only, so here its name is an unknown symbol.
  EXPECT_EQ(other.ErrorCode(), fpe_unknownSymbol);
}

TEST(FormulaParserTest, HostLookupGetsGroupValuesAsParameters) {
  TVosk2LIBFormulaParse parser;
  TFormulaValues seen;
  parser.OnGetValueExt = [&](TVosk2LIBFormulaParse&, const QString& phrase, const TFormulaValues& params,
                             TFormulaValues& value, bool& handled) {
    // Leaves handled untouched for other phrases, and the second handler does so for all of them,
    // so neither claims what it doesn't know. "zle" therefore reaches the handler that throws.
    if (phrase != QLatin1String("suma")) return;
    seen = params;
    Int s = 0;
    // std::get throws for anything but an integer, so the formulas here pass only integers to
    // "suma".
    for (const TFormulaValue& p : params) s += std::get<Int>(p);
    value = {TFormulaValue(s)};
    handled = true;
  };
  parser.OnGetValue = [](TVosk2LIBFormulaParse&, const QString& phrase, const TFormulaValues&,
                         TFormulaValue&, bool&) {
    if (phrase == QLatin1String("zle")) throw std::runtime_error("lookup failed");
  };
  parser.SetFormula(QStringLiteral("10*-suma(1;2;3)"));
  // The handler gets the group's values already evaluated and returns 1+2+3 = 6. The sign before
  // the name applies to that result: 10*-6.
  EXPECT_EQ(parser.Results(), TFormulaValues{I(-60)});
  EXPECT_EQ(seen, (TFormulaValues{I(1), I(2), I(3)}));

  parser.SetFormula(QStringLiteral("zle(2)"));
  EXPECT_EQ(parser.ErrorCode(), fpe_MathFunctionErr);
  EXPECT_EQ(parser.ErrorPos(), 5);
  // The phrase given to the handler is the bare name, but the message quotes the call together
  // with its group.
  EXPECT_EQ(parser.ErrorText(), QString::fromUtf8("Błąd obliczeń w \"zle(2)\"."));
}

TEST(FormulaParserTest, OnlyTextsWithFormulaCharactersGoToTheParser) {
  // Digits, separators, spaces and letters don't make a formula; an operator, bracket, ";" or
  // quote does. A leading minus is enough, so "-5" goes to the parser too.
  EXPECT_FALSE(IsFormulaText(QStringLiteral("12,50")));
  EXPECT_FALSE(IsFormulaText(QStringLiteral("abc 1.000")));
  for (const char* t : {"1+2", "3*4", "7:2", "6/3", "-5", "(1)", "[1]", "{1}", "1;2", "\"a\""})
    EXPECT_TRUE(IsFormulaText(QString::fromUtf8(t))) << t;
}

TEST(FormulaParserTest, FormatNumberTextReformatsOnlyNumbersWithTheDecimalSeparator) {
  // The point in the format is a placeholder, not the output character: the result uses the
  // separator of the settings, as in "1234,50".
  const QString f = QStringLiteral("0.00");
  EXPECT_EQ(FormatNumberText(QStringLiteral("1234,5"), f), QStringLiteral("1234,50"));
  EXPECT_EQ(FormatNumberText(QStringLiteral("0,125"), QStringLiteral("0.##")), QStringLiteral("0,13"));
  // No separator, so the text comes back as it is and gets no ",00". Texts that contain one but
  // aren't numbers also stay unchanged.
  EXPECT_EQ(FormatNumberText(QStringLiteral("1234"), f), QStringLiteral("1234"));
  EXPECT_EQ(FormatNumberText(QStringLiteral("1,2,3"), f), QStringLiteral("1,2,3"));
  EXPECT_EQ(FormatNumberText(QStringLiteral("ab,c"), f), QStringLiteral("ab,c"));

  TFormatSettings dot = PolishFormatSettings();
  dot.DecimalSeparator = QLatin1Char('.');
  EXPECT_EQ(FormatNumberText(QStringLiteral("7.5"), f, dot), QStringLiteral("7.50"));
  // With a point as separator, "7,5" doesn't count as a number with decimals and is left alone.
  EXPECT_EQ(FormatNumberText(QStringLiteral("7,5"), f, dot), QStringLiteral("7,5"));
}

// ---------------------------------------------------------------------------
// Fuzz driver: mutated formulas from a fixed seed never crash and always end
// in a consistent result or error.

TEST(FormulaParserFuzzTest, MutatedFormulasGiveResultOrError) {
  std::vector<QString> seeds;
  for (const ResultCase& c : kResultCases) seeds.push_back(QString::fromUtf8(c.formula));
  for (const ErrorCase& c : kErrorCases) seeds.push_back(QString::fromUtf8(c.formula));
  for (const ErrorCase& c : kOverflowCases) seeds.push_back(QString::fromUtf8(c.formula));
  // Adds deep nesting, which the tables lack, as a starting point for mutations.
  seeds.push_back(QString(70, u'(') + u'1' + QString(70, u')'));

  // Holds the characters with a meaning in formulas, the letters of sqrt, and some awkward extras:
  // a no-break space, a low quotation mark and a tab.
  const QString alphabet = QString::fromUtf8("0123456789,.;:+-*/<=>()[]{}\"  xsqrt\u00A0\u201E\t");
  // The fixed seed gives the same formulas on each run, and the assertions print the failing one,
  // so a failure can be repeated.
  koltar::testing::SeededMutator mutator(20170430u, koltar::testing::CharTokens(alphabet), koltar::testing::Utf8(seeds));

  for (int run = 0; run < 4000; ++run) {
    QString f = mutator.NextText();

    // A new parser for each formula, so a failure depends on that text alone and not on the ones
    // before it.
    TVosk2LIBFormulaParse parser;
    parser.SetFormula(f);
    const TVosk2LIBFormulaParseError code = parser.ErrorCode();
    // Relies on fpe_ResultWrongType being the highest code; one added after it would need this
    // bound moved.
    ASSERT_LE(int(code), int(fpe_ResultWrongType)) << f.toStdString();
    if (code == fpe_none) {
      ASSERT_TRUE(parser.ErrorText().isEmpty()) << f.toStdString();
      for (const TFormulaValue& v : parser.Results()) {
        if (std::holds_alternative<long double>(v)) {
          // Checked after conversion to double, so a long double beyond the range of double also
          // fails.
          ASSERT_TRUE(std::isfinite(double(std::get<long double>(v)))) << f.toStdString();
        }
      }
      const long double value = parser.ResultValue();
      ASSERT_TRUE(std::isfinite(double(value))) << f.toStdString();
      // The formula evaluated without error, so the only one ResultValue may add is for a result
      // that isn't a number.
      if (parser.ErrorCode() != fpe_none) {
        ASSERT_EQ(parser.ErrorCode(), fpe_ResultWrongType);
      }
    } else {
      ASSERT_TRUE(parser.Results().isEmpty()) << f.toStdString();
      ASSERT_FALSE(parser.ErrorText().isEmpty()) << f.toStdString();
      ASSERT_GE(parser.ErrorPos(), 0) << f.toStdString();
      // The length itself is allowed, since a missing closing bracket is reported one past the
      // last character.
      ASSERT_LE(parser.ErrorPos(), f.size()) << f.toStdString();
      ASSERT_EQ(parser.ResultValue(), 0.0L);
    }
  }
}

}  // namespace

}  // namespace uMathParser_test
