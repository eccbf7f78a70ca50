/*
 * Feeds small Pascal scripts to TMRVPasInterpreter and checks the returned value, the lines left
 * in Errors() and the state kept between runs. The fixture binds a fake main object, registers
 * script names against its published methods, and then sends script text through SetPas and Run,
 * so a call in a script travels from the name register to a handler that logs or stores it. Two
 * parameter tables cover plain results and error messages, and they also seed the fuzz test at the
 * end. Separate tests cover run limits, overload order, host hooks, library units, listings and
 * include expansion. The main object has to be set before names are registered, because
 * registration looks the methods up in it.
 */
#include "ekspedonlib/engine/UMRVPasInterpreter.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "testing/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <random>
#include <stdexcept>
#include <thread>

namespace UMRVPasInterpreter_test {

namespace {

// Cuts at line feeds and drops one trailing carriage return per line, so LF and CRLF texts give
// the same list. A text that ends in a line feed yields a last empty line.
QStringList Lines(const QString& text) {
  QStringList lines = text.split(u'\n');
  for (QString& l : lines)
    if (l.endsWith(u'\r')) l.chop(1);
  return lines;
}

// Stands in for the form-data object: published methods that record their
// calls.
class FakeForms : public TMRVScriptMainObject {
 public:
  // The handlers capture this, so they work on this very object: it must stay where it is and
  // exist for as long as scripts may call them.
  FakeForms() {
    // Logs the argument as the interpreter delivers it, after conversion to the registered type.
    // An amount that was not set up comes back as a default Currency, because QHash::value does
    // not fail on a missing key.
    PublishGetMethod(QStringLiteral("GetKWOTA"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      log << QStringLiteral("Kwota(%1)").arg(VarToStr(a.Values[0]));
      v = VarFromCurrency(amounts.value(a.Values[0].toInt()));
    });
    // The number is the second argument here; the first one is only logged. Two-argument calls of
    // both Kwota and KwotaEx end up in this reader.
    PublishGetMethod(QStringLiteral("GetKWOTAEx"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      log << QStringLiteral("KwotaEx(%1,%2)").arg(VarToStr(a.Values[0]), VarToStr(a.Values[1]));
      v = VarFromCurrency(amounts.value(a.Values[1].toInt()));
    });
    // The log carries the type code of the first argument next to its value, which lets a test see
    // which overload was chosen. An unknown key reads as "?", so a failed lookup cannot be
    // mistaken for an empty text.
    PublishGetMethod(QStringLiteral("GetTEKST"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      log << QStringLiteral("Tekst[%1](%2)").arg(a.Types[0]).arg(VarToStr(a.Values[0]));
      v = texts.value(VarToStr(a.Values[0]), QStringLiteral("?"));
    });
    // The key is the last argument, whatever the count. That lets one setter serve both forms:
    // Tekst(7) writes under "7" and Tekst('PIT37', 'P13') writes under "P13".
    PublishSetMethod(QStringLiteral("SetTEKST"), [this](const QVariant& v, TMRVPasInterpreterArgs& a) {
      texts[VarToStr(a.Values[a.Count - 1])] = VarToStr(v);
    });
    // Keeps the variant as it came, without turning it into text, so that GetIMPORT can hand the
    // same value back.
    PublishSetMethod(QStringLiteral("SetEKSPORT"), [this](const QVariant& v, TMRVPasInterpreterArgs& a) {
      exported[VarToStr(a.Values[0])] = v;
    });
    PublishGetMethod(QStringLiteral("GetIMPORT"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      v = exported.value(VarToStr(a.Values[0]));
    });
    // The exception has to be caught inside Run and turned into an error line that carries this
    // message; the case message_of_a_failing_function checks that with field 99.
    PublishGetMethod(QStringLiteral("GetBLAD"), [](QVariant&, TMRVPasInterpreterArgs& a) {
      throw std::runtime_error(
          QStringLiteral("W formularzu PIT37 nienane pole %1 .").arg(VarToStr(a.Values[0])).toStdString());
    });
    // The element types and values of an array argument.
    PublishGetMethod(QStringLiteral("GetLISTA"), [](QVariant& v, TMRVPasInterpreterArgs& a) {
      // Walks the elements one at a time because each may have a type of its own: [1, '2', 'z']
      // gives two Word elements and one UnicodeString.
      QStringList parts;
      for (const QVariant& e : a.Values[1].toList()) parts << VarTypeName(VarType(e)) + u':' + VarToStr(e);
      // Starts with the type code of the whole argument. With varWord (18) registered as an array
      // that is 8192 + 18 = 8210, followed by the type:value pairs.
      v = QStringLiteral("%1 %2").arg(a.Types[1]).arg(parts.join(u','));
    });
  }

  QHash<int, Currency> amounts;
  QHash<QString, QString> texts;
  QHash<QString, QVariant> exported;
  QStringList log;
};

// A free function without state, so it can be registered with interpreters on several threads. The
// listing test registers it under other names merely to have a handler and does not call it.
void UpperCaseProc(QVariant& v, TMRVPasInterpreterArgs& a) { v = a.Values[0].toString().toUpper(); }
void IntToStrProc(QVariant& v, TMRVPasInterpreterArgs& a) { v = QString::number(a.Values[0].toLongLong()); }

// Call this after SetMainObject. With a main object set, the method names given here are resolved
// at once and a missing one raises; without a main object the names are registered with no
// handlers, and scripts would quietly get empty values.
void RegisterFakes(TMRVPasInterpreter& in) {
  in.RegisterGlobalFunction(QStringLiteral("UpperCase"), varString, nullptr, &UpperCaseProc, {varString});
  in.RegisterGlobalFunction(QStringLiteral("IntToStr"), varString, nullptr, &IntToStrProc, {varInteger});
  // Kwota gets two entries, one taking a number and one taking a text and a number. Having several
  // entries also changes the error text: a bad call is then reported without naming the argument
  // at fault.
  in.RegisterFunctionNames(QStringLiteral("Kwota"), varCurrency, QString(), QStringLiteral("GetKWOTA"), {varInteger});
  in.RegisterFunctionNames(QStringLiteral("Kwota,KwotaEx"), varCurrency, QString(), QStringLiteral("GetKWOTAEx"),
                           {varString, varInteger});
  // The order of the three Tekst registrations matters, since the latest is tried first. A
  // one-argument call meets the varString entry before this varInteger one, so Tekst(5) arrives as
  // text.
  in.RegisterFunctionNames(QStringLiteral("Tekst"), varString, QStringLiteral("SetTEKST"), QStringLiteral("GetTEKST"),
                           {varInteger});
  in.RegisterFunctionNames(QStringLiteral("Tekst"), varString, QStringLiteral("SetTEKST"), QStringLiteral("GetTEKST"),
                           {varString});
  in.RegisterFunctionNames(QStringLiteral("Tekst,TekstEx"), varString, QStringLiteral("SetTEKST"),
                           QStringLiteral("GetTEKST"), {varString, varString});
  // Has a setter but no getter, while Import below has the reverse. Together they cover names that
  // can be used on just one side of an assignment.
  in.RegisterFunctionNames(QStringLiteral("Eksport"), varVariant, QStringLiteral("SetEKSPORT"), QString(), {varString});
  in.RegisterFunctionNames(QStringLiteral("Import"), varVariant, QString(), QStringLiteral("GetIMPORT"), {varString});
  in.RegisterFunctionNames(QStringLiteral("Blad"), varBoolean, QString(), QStringLiteral("GetBLAD"), {varInteger});
  // Adding 8192 to an element type registers an array of that type, so the second argument is an
  // array of Word. Its elements are converted one by one, and a typed array holding 70000 is
  // refused because a Word ends at 65535.
  in.RegisterFunctionNames(QStringLiteral("Lista"), varString, QString(), QStringLiteral("GetLISTA"),
                           {varString, 8192 + varWord});
}

// A body without a routine of its own is an expression for Main.
QString UnitBody(const char* body) {
  // Returns either the text unchanged or the text wrapped as the third line of a Main function.
  // The prefix "  Result := " is 12 characters long, so a wrapped expression starts in column 13,
  // and the columns expected in kErrorCases depend on that.
  const QString b = QString::fromUtf8(body);
  // Trimming and lower-casing serve the test below only; the original text is returned, so its own
  // line and column positions stay intact.
  const QString lower = b.trimmed().toLower();
  // This compares prefixes, not whole words: an expression that starts with a name such as
  // Variable would be taken for a complete unit and would not be wrapped. A leading brace counts
  // as a unit because it may open a comment or an include.
  if (lower.startsWith(QLatin1String("function")) || lower.startsWith(QLatin1String("procedure")) ||
      lower.startsWith(QLatin1String("const")) || lower.startsWith(QLatin1String("type")) ||
      lower.startsWith(QLatin1String("var")) || lower.startsWith(QLatin1String("uses")) ||
      lower.startsWith(QLatin1String("{")))
    return b;
  // Joined with + rather than arg(), so a %1 inside the body survives. The thread test relies on
  // that and replaces the mark afterwards.
  return QStringLiteral("function Main: Variant;\nbegin\n  Result := ") + b + QStringLiteral(";\nend;");
}

// Gives each test a new pair of main object and interpreter, so registered names, library globals
// and error lines do not leak from one test to the next.
class PasInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must precede RegisterFakes, which resolves getter and setter names against this object.
    in.SetMainObject(&forms);
    RegisterFakes(in);
  }

  // Compiles and runs one main unit. It leaves Errors() untouched, so a test that runs several
  // failing scripts clears the list itself between them.
  QVariant RunBody(const QString& body) {
    in.SetPas(Lines(body));
    // SetPas with the text already held does not mark the unit as modified. Setting the flag by
    // hand makes Run compile again even when a test repeats the same script.
    in.SetModified(true);
    return in.Run(QStringLiteral("Main"));
  }

  // Declared before the interpreter, so it is destroyed after it; the interpreter is given a
  // pointer to this object.
  FakeForms forms;
  TMRVPasInterpreter in;
};

// ---------------------------------------------------------------- results

struct ResultCase {
  // Becomes part of the test name, so it must be unique within the table and made of letters,
  // digits and underscores.
  const char* name;
  // Passed through UnitBody, so it may be a bare expression or a whole unit.
  const char* body;
  const char* expected;  // VarToStr of the result
};

class PasResultTest : public PasInterpreterTest, public ::testing::WithParamInterface<ResultCase> {};

// Adding a row is enough to add a test, but the rows are also fuzz seeds, so a new one changes the
// mutated scripts too. Some results show a rule by their digits: 7 div 2 * 10 + 7 mod 2 is 3 * 10
// + 1 = 31; 5 / 2 and 7 / 2 round half to even, to 2 and 4, giving 20 + 4 = 24; an array copy
// changed to 5 leaves the source at 1, giving 1 * 10 + 5 = 15. The cases with 1 div 0 pass only if
// the right operand is skipped.
const ResultCase kResultCases[] = {
    {"precedence", "1 + 2 * 3", "7"},
    {"parentheses", "(1 + 2) * 3", "9"},
    {"div_and_mod", "7 div 2 * 10 + 7 mod 2", "31"},
    {"div_truncates_to_zero", "-7 div 2", "-3"},
    {"slash_gives_a_float", "7 / 2", "3.5"},
    {"real_literal_with_point", "1.25 + 1", "2.25"},
    {"hex_literal", "$FF + 1", "256"},
    {"unary_minus", "-(2 + 3) * -2", "10"},
    {"texts_quotes_and_codes", "'a' + 'b' + #65 + 'it''s'", "abAit's"},
    {"codes_inside_a_literal", "'x'#160'y'#$41", "x\u00A0yA"},
    {"text_plus_number_joins", "'Rok ' + 2017", "Rok 2017"},
    {"comparisons", "(2 > 1) and (2 >= 2) and (1 <> 2) and (1 <= 1) and not (1 < 1)", "True"},
    {"texts_compare_by_code", "('abc' < 'abd') and ('a' = 'a') and ('a' <> 'A')", "True"},
    {"text_against_number", "'12' = 12", "True"},
    {"or_skips_its_right_side", "(1 = 1) or (1 div 0 = 1)", "True"},
    {"and_skips_its_right_side", "(1 = 2) and (1 div 0 = 1)", "False"},
    {"and_or_on_integers_are_bitwise", "(6 and 3) + (4 or 1)", "7"},
    {"true_and_false", "True and not False", "True"},
    {"register_functions", "UpperCase('abc') + IntToStr(12)", "ABC12"},
    {"names_ignore_case", "uppercase('x') + INTTOSTR(1)", "X1"},
    {"comments",
     "function Main: Integer; { block } (* other *)\nbegin\n  // line\n  Result := 4 { inside } + 1;\nend;", "5"},
    {"for_loop",
     "function Main: Integer;\nvar i, s: Integer;\nbegin\n  s := 0;\n  for i := 1 to 10 do s := s + i;\n  Result := s;\nend;",
     "55"},
    {"for_downto",
     "function Main: String;\nvar i: Integer;\nbegin\n  for i := 3 downto 1 do Result := Result + i;\nend;", "321"},
    {"for_with_empty_range_runs_nothing",
     "function Main: Integer;\nvar i: Integer;\nbegin\n  Result := 7;\n  for i := 2 to 1 do Result := 0;\nend;", "7"},
    {"while_and_break",
     "function Main: Integer;\nbegin\n  while True do\n  begin\n    Result := Result + 1;\n    if Result = 5 then break;\n  "
     "end;\nend;",
     "5"},
    {"break_leaves_the_inner_loop",
     "function Main: Integer;\nvar i, j: Integer;\nbegin\n  for i := 1 to 3 do\n    for j := 1 to 10 do\n    begin\n  "
     "    if j > 2 then break;\n      Result := Result + 1;\n    end;\nend;",
     "6"},
    {"repeat_until",
     "function Main: Integer;\nbegin\n  repeat Result := Result + 2 until Result > 7;\nend;", "8"},
    {"case_values_ranges_lists_else",
     "function Pick(x: Integer): String;\nbegin\n  case x of\n    1: Result := 'a';\n    2..4: Result := 'b';\n    5, 6: "
     "Result := 'c';\n  else\n    Result := 'd';\n  end;\nend;\nfunction Main: String;\nbegin\n  Result := Pick(1) + Pick(3) + "
     "Pick(6) + Pick(9);\nend;",
     "abcd"},
    {"case_on_texts",
     "function Main: String;\nbegin\n  case 'PL' of\n    'DE': Result := 'x';\n    'PL': Result := 'y';\n  end;\nend;", "y"},
    {"records_in_a_static_array",
     "type\n  TPoz = record\n    Kod: String;\n    Kwota: Currency;\n  end;\nvar T: array[1..100] of TPoz;\nfunction Main: "
     "Currency;\nvar i: Integer;\nbegin\n  for i := 1 to 3 do\n  begin\n    T[i].Kod := 'K' + i;\n    T[i].Kwota := i * 1.5;\n  "
     "end;\n  Result := T[1].Kwota + T[2].Kwota + T[3].Kwota;\nend;",
     "9"},
    {"two_dimensions",
     "var M: array[1..2, 1..3] of Integer;\nfunction Main: Integer;\nbegin\n  M[2, 3] := 7;\n  M[1][1] := 1;\n  Result := "
     "M[2][3] * 10 + M[1, 1];\nend;",
     "71"},
    {"arrays_are_copied_on_assignment",
     "function Main: Integer;\nvar a, b: array[1..3] of Integer;\nbegin\n  b[1] := 1;\n  a := b;\n  a[1] := 5;\n  Result := "
     "b[1] * 10 + a[1];\nend;",
     "15"},
    {"var_parameters",
     "var T: array[1..3] of Integer;\nprocedure Dodaj2(var x: Integer);\nbegin\n  x := x + 2;\nend;\nfunction Main: "
     "Integer;\nvar i: Integer;\nbegin\n  i := 1;\n  Dodaj2(i);\n  Dodaj2(T[2]);\n  Result := i * 10 + T[2];\nend;",
     "32"},
    {"recursion",
     "function Silnia(n: Integer): Int64;\nbegin\n  if n <= 1 then Result := 1 else Result := n * Silnia(n - 1);\nend;\nfunction "
     "Main: Int64;\nbegin\n  Result := Silnia(20);\nend;",
     "2432902008176640000"},
    {"assignment_to_the_function_name",
     "function Dwa: Integer;\nbegin\n  Dwa := 2;\nend;\nfunction Main: Integer;\nbegin\n  Result := Dwa + Dwa();\nend;", "4"},
    {"constants_and_typed_constants",
     "const\n  N = 3;\n  S = 'ab';\n  K: Currency = 1.25;\nvar T: array[1..N] of Integer;\nfunction Main: String;\nbegin\n  "
     "T[N] := N;\n  Result := S + T[3] + K;\nend;",
     "ab31.25"},
    {"forward_declaration",
     "function B(x: Integer): Integer; forward;\nfunction A: Integer;\nbegin\n  Result := B(1);\nend;\nfunction B(x: "
     "Integer): Integer;\nbegin\n  Result := x + 1;\nend;\nfunction Main: Integer;\nbegin\n  Result := A;\nend;",
     "2"},
    {"globals_declared_after_use",
     "function Main: Integer;\nbegin\n  G := 4;\n  Result := G;\nend;\nvar G: Integer;", "4"},
    {"locals_shadow_globals",
     "var X: Integer;\nfunction Main: Integer;\nvar X: String;\nbegin\n  X := 'a';\n  Result := 3;\nend;", "3"},
    {"amounts_are_exact",
     "function Main: Boolean;\nvar c: Currency;\nbegin\n  c := 0.1;\n  c := c + 0.2;\n  Result := c = 0.3;\nend;", "True"},
    {"integers_round_half_to_even",
     "function Main: Integer;\nvar i: Integer;\nbegin\n  i := 5 / 2;\n  Result := i * 10;\n  i := 7 / 2;\n  Result := Result + "
     "i;\nend;",
     "24"},
    {"result_converts_to_the_declared_type", "function Main: Currency;\nbegin\n  Result := '12,50';\nend;", "12.5"},
    {"unassigned_result_is_the_types_zero", "function Main: Integer;\nbegin\nend;", "0"},
    {"open_array_parameter",
     "function Suma(a: array of Integer): Integer;\nbegin\n  Result := a[0] + a[2];\nend;\nfunction Main: Integer;\nbegin\n  "
     "Result := Suma([1, 2, 3]);\nend;",
     "4"},
    {"text_after_the_unit_end_is_ignored", "function Main: Integer;\nbegin\n  Result := 1;\nend;\nend.\ngarbage (", "1"},
};

TEST_P(PasResultTest, Evaluates) {
  const QVariant v = RunBody(UnitBody(GetParam().body));
  // Compared with an empty list instead of testing isEmpty, so that a failure prints the messages
  // themselves.
  EXPECT_EQ(in.Errors(), QStringList());
  // The comparison is on text, so one table can hold integers, amounts, Booleans and strings. It
  // does not check the variant type of the result.
  EXPECT_EQ(VarToStr(v), QString::fromUtf8(GetParam().expected));
}

// The generator names each test after its case, so a failure report shows the case name instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Scripts, PasResultTest, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- errors

struct ErrorCase {
  const char* name;
  const char* body;
  // Must hold the complete list in order, because the number of lines is compared as well.
  std::vector<const char*> errors;  // each line starts with its text; "$" at the end: the line ends there
};

class PasErrorTest : public PasInterpreterTest, public ::testing::WithParamInterface<ErrorCase> {};

// Reported lines are one higher than the position in the script: a unit's first line is "Wiersz
// 2", and a wrapped expression, on the third line, is "wiersz 4". A bad call of a registered or
// unknown name gives two lines, first the detail and then the run failure; compile errors and
// other run errors give one. A name with a single entry gets an exact reason, such as the number
// of the wrong argument, while Kwota with its two entries gets the general one.
const ErrorCase kErrorCases[] = {
    {"unknown_call", "Foo(1)", {"Nieznany symbol Foo.$", "Wystąpił błąd: Niezadeklarowany identyfikator: Foo (wiersz 4) $"}},
    {"unknown_bare_name", "Foo", {"Nieznany symbol Foo.$", "Wystąpił błąd: Niezadeklarowany identyfikator: Foo"}},
    {"argument_count_of_the_only_entry",
     "UpperCase('a', 'b')",
     {"W UpperCase nieprawidłowa ilość atrybutów$", "Wystąpił błąd: Nieprawidłowe wywołanie UpperCase (wiersz 4) $"}},
    {"argument_type_of_the_only_entry",
     "IntToStr('abc')",
     {"W IntToStr nieprawidłowy typ argumentu nr.1.$", "Wystąpił błąd: Nieprawidłowe wywołanie IntToStr"}},
    {"several_entries_wrong_count",
     "Kwota('a', 1, 2)",
     {"W Kwota nieprawidłowe argumenty.$", "Wystąpił błąd: Nieprawidłowe wywołanie Kwota"}},
    {"several_entries_wrong_type",
     "Kwota('x')",
     {"W Kwota nieprawidłowe argumenty.$", "Wystąpił błąd: Nieprawidłowe wywołanie Kwota"}},
    {"typed_array_element_out_of_range",
     "function Main: String;\nvar a: array[1..2] of Integer;\nbegin\n  a[2] := 70000;\n  Result := Lista('x', a);\nend;",
     {"W Lista nieprawidłowy typ argumentu nr.2.$", "Wystąpił błąd: Nieprawidłowe wywołanie Lista"}},
    {"compile_error", "", {"Wystąpił błąd kompilacji: Wiersz 4, kolumna 13: oczekiwano wyrażenia, a jest ';' $"}},
    {"division_by_zero", "1 div 0", {"Wystąpił błąd: Dzielenie przez zero (wiersz 4) $"}},
    {"float_division_by_zero", "1 / 0", {"Wystąpił błąd: Dzielenie przez zero"}},
    {"message_of_a_failing_function", "Blad(99)", {"Wystąpił błąd: W formularzu PIT37 nienane pole 99 . $"}},
    {"integer_overflow", "9223372036854775807 + 1", {"Wystąpił błąd: Przepełnienie w działaniu arytmetycznym"}},
    {"number_text_that_is_no_number", "'abc' * 2", {"Wystąpił błąd: Nie można przekształcić tekstu 'abc' na liczbę"}},
    {"index_out_of_range",
     "function Main: Integer;\nvar a: array[1..3] of Integer;\nbegin\n  Result := a[4];\nend;",
     {"Wystąpił błąd: Indeks 4 poza zakresem tablicy (1..3) (wiersz 5) $"}},
    {"assignment_of_a_wrong_type",
     "function Main: Integer;\nvar i: Integer;\nbegin\n  i := 'abc';\nend;",
     {"Wystąpił błąd: Nie można przypisać wartości String 'abc' do zmiennej typu Integer"}},
    {"unknown_type", "function Main: TNic;\nbegin\nend;", {"Wystąpił błąd kompilacji: Wiersz 2, kolumna 16: nieznany typ TNic"}},
    {"unsupported_construction",
     "function Main: Integer;\nbegin\n  try\n  Result := 1;\nend;",
     {"Wystąpił błąd kompilacji: Wiersz 4, kolumna 3: konstrukcja 'try' nie jest obsługiwana"}},
    {"uses_clause", "uses Inny;", {"Wystąpił błąd kompilacji: Wiersz 2, kolumna 6: nie odnaleziono modułu Inny"}},
    {"break_outside_a_loop",
     "function Main: Integer;\nbegin\n  break;\nend;",
     {"Wystąpił błąd kompilacji: Wiersz 4, kolumna 3: instrukcja break poza pętlą"}},
    {"array_too_large",
     "var a: array[1..100000000] of Integer;",
     {"Wystąpił błąd kompilacji: Wiersz 2, kolumna 8: tablica zbyt duża"}},
    {"duplicate_declaration", "var a: Integer;\nvar A: String;", {"Wystąpił błąd kompilacji: Wiersz 3, kolumna 5: powtórzona deklaracja A"}},
    {"wrong_argument_count_of_an_own_function",
     "function F(x: Integer): Integer;\nbegin\nend;\nfunction Main: Integer;\nbegin\n  Result := F(1, 2);\nend;",
     {"Wystąpił błąd kompilacji: Wiersz 7, kolumna 13: nieprawidłowa liczba argumentów wywołania F (oczekiwano 1)"}},
    {"assignment_to_a_constant",
     "const C = 1;\nfunction Main: Integer;\nbegin\n  C := 2;\nend;",
     {"Wystąpił błąd kompilacji: Wiersz 5, kolumna 3: nie można przypisać wartości stałej C"}},
    {"chained_comparisons",
     "1 = 1 = 1",
     {"Wystąpił błąd kompilacji: Wiersz 4, kolumna 19: porównania należy ująć w nawiasy"}},
    {"unterminated_text", "'abc", {"Wystąpił błąd kompilacji: Wiersz 4, kolumna 13: niezakończony tekst w apostrofach"}},
    {"unterminated_comment", "1 { never closed", {"Wystąpił błąd kompilacji: Wiersz 4, kolumna 15: niezakończony komentarz"}},
};

TEST_P(PasErrorTest, ReportsInErrors) {
  const QVariant v = RunBody(UnitBody(GetParam().body));
  // A failed compile or run yields an invalid QVariant, which is how a caller tells it from an
  // empty text or a zero.
  EXPECT_FALSE(v.isValid()) << VarToStr(v).toStdString();
  const QStringList& errors = in.Errors();
  // This is an ASSERT because the loop below indexes errors by the expected positions; with a
  // shorter list it would read past the end.
  ASSERT_EQ(errors.size(), qsizetype(GetParam().errors.size())) << errors.join(u'\n').toStdString();
  for (std::size_t i = 0; i < GetParam().errors.size(); ++i) {
    QString expected = QString::fromUtf8(GetParam().errors[i]);
    if (expected.endsWith(u'$')) {
      // Removes the marker only. The blank before it in entries such as "(wiersz 4) $" belongs to
      // the message and is compared too.
      expected.chop(1);
      EXPECT_EQ(errors[qsizetype(i)], expected);
    } else {
      EXPECT_TRUE(errors[qsizetype(i)].startsWith(expected)) << errors[qsizetype(i)].toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PasErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- limits

// A loop that stays under the iteration limit while every pass costs more
// (a text growing without end) stops at the run's time budget; the budget
// starts anew with every run, and time the user spends in a dialog of a
// script function does not count.
TEST_F(PasInterpreterTest, ARunStopsAtItsTimeBudget) {
  using namespace std::chrono_literals;
  // About 10^12 passes, far more than fit into 50 ms, so the time budget is what ends the loop and
  // not the iteration count.
  in.SetMaxLoopIterations(std::int64_t(1) << 40);
  in.SetMaxRunTime(50ms);
  const QString slow = QStringLiteral(
      "function Main: Integer;\nvar s: String;\nbegin\n  s := '';\n  while True do s := s + 'x';\nend;");
  RunBody(slow);
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].startsWith(
      QStringLiteral("Wystąpił błąd: Przekroczono dopuszczalny czas wykonania skryptu (50 ms)")))
      << in.Errors()[0].toStdString();
  // Emptied so that the check after the next run sees that run's messages alone.
  in.Errors().clear();

  // Would fail if the first run's deadline were still in force, since that moment has already
  // passed.
  EXPECT_EQ(RunBody(QStringLiteral("function Main: Integer;\nbegin\n  Result := 7;\nend;")).toInt(), 7);
  EXPECT_TRUE(in.Errors().isEmpty()) << in.Errors().join(u'\n').toStdString();

  // The remaining steps test the pause directly on the run state, without running a script.
  TPasRunState& state = in.RunState();
  const auto start = std::chrono::steady_clock::now();
  // A deadline set to a known moment makes the shift measurable.
  state.deadline = start;
  {
    // The inner braces matter: the deadline is read after the pause object has been destroyed,
    // when the paused time must have been added.
    const TPasRunClockPause pause(state);
    std::this_thread::sleep_for(20ms);
  }
  // A lower bound, not an equality, because sleep_for may take longer than the 20 ms asked for.
  EXPECT_GE(state.deadline, start + 20ms);
}

TEST_F(PasInterpreterTest, EndlessLoopsAndRecursionStopWithAClearError) {
  // One counter covers loop passes and calls together, so this limit also stops recursion that
  // stays shallow but branches widely.
  in.SetMaxLoopIterations(20000);
  RunBody(QStringLiteral("function Main: Integer;\nbegin\n  while True do ;\nend;"));
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].startsWith(
      QStringLiteral("Wystąpił błąd: Przekroczono dopuszczalną liczbę powtórzeń pętli i wywołań (20000)")))
      << in.Errors()[0].toStdString();
  in.Errors().clear();

  // A repeat loop with nothing in its body must be counted as well, otherwise it would hang the
  // test.
  RunBody(QStringLiteral("function Main: Integer;\nbegin\n  repeat until False;\nend;"));
  ASSERT_EQ(in.Errors().size(), 1);
  in.Errors().clear();

  // Main and the chain of F calls reach the depth limit of 100 long before 20000 calls are
  // counted, so the message is the one about depth.
  RunBody(QStringLiteral("function F(n: Integer): Integer;\nbegin\n  Result := F(n + 1);\nend;\n"
                         "function Main: Integer;\nbegin\n  Result := F(0);\nend;"));
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].contains(QStringLiteral("Przekroczono dopuszczalną głębokość wywołań (100)")))
      << in.Errors()[0].toStdString();
  in.Errors().clear();

  // Exponential recursion within the depth limit still ends.
  RunBody(QStringLiteral("function F(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 1 else Result := F(n - 1) + F(n - 1);\nend;\n"
                         "function Main: Integer;\nbegin\n  Result := F(60);\nend;"));
  // F(60) nests 61 calls deep, which is within 100, but would need 2^61 - 1 calls in total. The
  // shared counter ends it at 20000.
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].contains(QStringLiteral("powtórzeń pętli i wywołań")));
  in.Errors().clear();

  // The counters start again with every run.
  EXPECT_EQ(VarToStr(RunBody(QStringLiteral("function Main: Integer;\nvar i: Integer;\nbegin\n  for i := 1 to 15000 do Result := i;\nend;"))),
            QStringLiteral("15000"));
  // The two runs make 30000 passes together. If the count were carried over, this second one would
  // stop at 20000.
  EXPECT_EQ(VarToStr(RunBody(QStringLiteral("function Main: Integer;\nvar i: Integer;\nbegin\n  for i := 1 to 15000 do Result := i;\nend;"))),
            QStringLiteral("15000"));
  EXPECT_EQ(in.Errors(), QStringList());
}

TEST_F(PasInterpreterTest, DeepNestingIsRefusedAtCompileTime) {
  // 300 parentheses exceed the limit of 200 levels. The temporary byte array lives until the end
  // of the full expression, and UnitBody copies the text before that.
  RunBody(UnitBody((QString(300, u'(') + u'1' + QString(300, u')')).toUtf8().constData()));
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].contains(QStringLiteral("zbyt głębokie zagnieżdżenie (najwięcej 200 poziomów)")));
  in.Errors().clear();

  // A long sum has no parentheses, yet it is limited too: 1500 additions exceed the 1000 levels
  // allowed for one expression, and the message differs from the one for nesting.
  QString chain = QStringLiteral("1");
  for (int i = 0; i < 1500; ++i) chain += QStringLiteral("+1");
  RunBody(UnitBody(chain.toUtf8().constData()));
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].contains(QStringLiteral("wyrażenie zbyt złożone (najwięcej 1000 poziomów)")));
  in.Errors().clear();

  // A long sum within the limit is fine.
  chain = QStringLiteral("1");
  // 900 additions stay below 1000 levels, so the sum is evaluated: 1 + 900 = 901.
  for (int i = 0; i < 900; ++i) chain += QStringLiteral("+1");
  EXPECT_EQ(VarToStr(RunBody(UnitBody(chain.toUtf8().constData()))), QStringLiteral("901"));

  // Nested begin blocks run into the nesting limit just as parentheses do; 250 is above the 200
  // levels.
  QString blocks = QStringLiteral("function Main: Integer;\n");
  for (int i = 0; i < 250; ++i) blocks += QStringLiteral("begin ");
  for (int i = 0; i < 250; ++i) blocks += QStringLiteral("end ");
  blocks += u';';
  RunBody(blocks);
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].contains(QStringLiteral("zbyt głębokie zagnieżdżenie")));
}

TEST_F(PasInterpreterTest, TextsCannotGrowWithoutBound) {
  // The text doubles in each pass: after 24 passes it has 2^24 = 16777216 characters, which is
  // still allowed, and pass 25 would exceed that. Without the limit, 40 passes would ask for 2^40
  // characters.
  RunBody(QStringLiteral("function Main: String;\nvar i: Integer;\nbegin\n  Result := 'x';\n  for i := 1 to 40 do Result := Result + Result;\nend;"));
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].contains(QStringLiteral("Tekst dłuższy niż 16777216 znaków")));
}

// ---------------------------------------------------------------- register

TEST_F(PasInterpreterTest, LaterRegistrationIsTriedFirst) {
  TMRVExternalFunctionRegister& reg = in.ExternalFunctionRegister();
  // The lookup ignores case and returns the entry registered last; NextItem then leads to older
  // entries of the same name.
  TRExternalFunction* head = reg.ItemByFunctionName(QStringLiteral("TEKST"));
  ASSERT_NE(head, nullptr);
  // The two-text entry was the last of the three registered in RegisterFakes, so it heads the
  // chain. The varInteger entry, registered first, comes last.
  ASSERT_EQ(head->ArgsTypes, (std::vector<std::uint16_t>{varString, varString}));
  TRExternalFunction* first = reg.NextItem(head);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->ArgsTypes, std::vector<std::uint16_t>{varString});
  TRExternalFunction* second = reg.NextItem(first);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ArgsTypes, std::vector<std::uint16_t>{varInteger});
  EXPECT_EQ(reg.NextItem(second), nullptr);
  // PrevItem is the reverse of NextItem and gives null at the head, as NextItem does at the tail.
  EXPECT_EQ(reg.PrevItem(second), first);
  EXPECT_EQ(reg.PrevItem(first), head);
  EXPECT_EQ(reg.PrevItem(head), nullptr);
  EXPECT_TRUE(first->IsOverloaded);
  EXPECT_TRUE(second->IsOverloaded);
  // KwotaEx shares its registration with Kwota, but overloading is judged by name, and this name
  // has one entry.
  EXPECT_FALSE(reg.ItemByFunctionName(QStringLiteral("KwotaEx"))->IsOverloaded);
  EXPECT_FALSE(reg.ItemByFunctionName(QStringLiteral("UpperCase"))->IsOverloaded);
  EXPECT_EQ(reg.ItemByFunctionName(QStringLiteral("Brak")), nullptr);
  // "Kwota,KwotaEx" and "Tekst,TekstEx" give two entries each.
  EXPECT_EQ(reg.Count(), 13);

  // A number reaches the text overload as its decimal text; both calls read the same field.
  forms.texts[QStringLiteral("5")] = QStringLiteral("JAN");
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Tekst(5) + Tekst('5')"))), QStringLiteral("JANJAN"));
  // Both calls log the type code of the text entry, although Tekst(5) was written with a number.
  // The varInteger entry is therefore not reached, as the text entry comes earlier and accepts a
  // number.
  EXPECT_EQ(forms.log, (QStringList{QStringLiteral("Tekst[256](5)"), QStringLiteral("Tekst[256](5)")}));
  EXPECT_EQ(in.Errors(), QStringList());
}

// Methods and plain procedures register through one routine; they differ
// only in where an overload is sought: a method among the registered names
// of methods, a procedure among all names.
TEST(ExternalFunctionRegisterTest, OverloadMarksOfMethodsAndProcedures) {
  TMRVExternalFunctionRegister reg;
  // The blank after the comma is not part of the second name; G is found below without it.
  reg.Add(QStringLiteral("F, G"), varString, nullptr, nullptr, {varString});
  reg.AddGlobal(QStringLiteral("F,H"), varString, nullptr, nullptr, {});
  // H now exists as a procedure and as a method, registered in that order. F was registered the
  // other way round, as a method first, and this difference in order is what the marks show.
  reg.Add(QStringLiteral("H"), varInteger, nullptr, nullptr, {varInteger});
  // Names are counted, not registrations: F and G, then F and H, then H again make 5.
  ASSERT_EQ(reg.Count(), 5);
  // Collects the overload marks of one name along its chain, newest entry first. An unknown name
  // gives an empty list, because the first lookup is already null.
  const auto marks = [&](const char* name) {
    std::vector<bool> out;
    for (TRExternalFunction* r = reg.ItemByFunctionName(QString::fromUtf8(name)); r; r = reg.NextItem(r))
      out.push_back(r->IsOverloaded);
    return out;
  };
  // Adding the procedure F finds the earlier method F, and both entries are marked, not just the
  // new one.
  EXPECT_EQ(marks("f"), (std::vector<bool>{true, true})) << "a procedure finds the method of its name";
  EXPECT_EQ(marks("G"), (std::vector<bool>{false}));
  EXPECT_EQ(marks("H"), (std::vector<bool>{false, false})) << "a method does not look among procedures";
  EXPECT_EQ(reg.ItemByFunctionName(QStringLiteral("G"))->ArgsTypes, std::vector<std::uint16_t>{varString});
}

TEST_F(PasInterpreterTest, FittingOverloadReportsNothing) {
  // The second argument counts ten-thousandths, so 12 and 3400 make 12.34.
  forms.amounts[45] = Currency::FromUnits(12, 3400);
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Kwota(45)"))), QStringLiteral("12.34"));
  // In the second call the text '45' is converted to the registered varInteger, so both calls read
  // amount 45 and add up to 24.68.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("KwotaEx('PIT37', 45) + Kwota('PIT37', '45')"))), QStringLiteral("24.68"));
  // For Kwota(45) the two-argument entry is tried first and does not fit. Such a rejected attempt
  // must leave no line once another entry accepts the call.
  EXPECT_EQ(in.Errors(), QStringList());
  EXPECT_EQ(forms.log, (QStringList{QStringLiteral("Kwota(45)"), QStringLiteral("KwotaEx(PIT37,45)"),
                                    QStringLiteral("KwotaEx(PIT37,45)")}));
}

TEST_F(PasInterpreterTest, RefreshFindsRenamedEntries) {
  TMRVExternalFunctionRegister& reg = in.ExternalFunctionRegister();
  // The name is changed directly in the entry; the Refresh() that follows brings lookup by name
  // into line with it.
  reg.ItemByFunctionName(QStringLiteral("UpperCase"))->FunctionName = QStringLiteral("Duze");
  reg.Refresh();
  EXPECT_EQ(reg.ItemByFunctionName(QStringLiteral("UpperCase")), nullptr);
  ASSERT_NE(reg.ItemByFunctionName(QStringLiteral("duze")), nullptr);
  // The renamed entry keeps its handler, so the script call still converts to upper case.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Duze('a')"))), QStringLiteral("A"));
}

TEST_F(PasInterpreterTest, ArrayArgumentsAreConvertedElementByElement) {
  // A set-style literal is an array of Variant: elements that do not convert pass as they are.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Lista('x', [1, '2', 'z'])"))),
            QStringLiteral("8210 Word:1,Word:2,UnicodeString:z"));
  EXPECT_EQ(in.Errors(), QStringList());
  // A declared array of Integer also arrives with Word elements. a[2] was not assigned and is
  // passed as the zero of its type instead of being left out.
  EXPECT_EQ(VarToStr(RunBody(QStringLiteral("function Main: String;\nvar a: array[1..2] of Integer;\nbegin\n  a[1] := 3;\n  "
                                            "Result := Lista('x', a);\nend;"))),
            QStringLiteral("8210 Word:3,Word:0"));
  EXPECT_EQ(in.Errors(), QStringList());
}

TEST_F(PasInterpreterTest, CallShapedAssignmentsGoToTheSetters) {
  // Covers a setter with one argument, one with two, and one where the number 5 is stored as text.
  RunBody(QStringLiteral("procedure Main;\nbegin\n  Eksport('NIP') := '1234563218';\n  Tekst('PIT37', 'P13') := 'x';\n  "
                         "Tekst(7) := 5;\nend;"));
  EXPECT_EQ(in.Errors(), QStringList());
  EXPECT_EQ(VarToStr(forms.exported.value(QStringLiteral("NIP"))), QStringLiteral("1234563218"));
  EXPECT_EQ(forms.texts.value(QStringLiteral("P13")), QStringLiteral("x"));
  EXPECT_EQ(forms.texts.value(QStringLiteral("7")), QStringLiteral("5"));
  // Read back; Eksport used as a call has no reader and yields 0.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Import('NIP') + '/' + Eksport('NIP')"))), QStringLiteral("1234563218/0"));
  // An entry without a setter still takes the assignment.
  RunBody(QStringLiteral("procedure Main;\nbegin\n  Kwota(1) := 5;\nend;"));
  EXPECT_EQ(in.Errors(), QStringList());
  // The next checks look at positions 0 and 1 of the list, so it has to start empty.
  in.Errors().clear();
  RunBody(QStringLiteral("procedure Main;\nbegin\n  Nieznane(1) := 5;\nend;"));
  // value(0) returns an empty string when there is no such line, so a missing message fails the
  // comparison instead of indexing outside the list.
  EXPECT_EQ(in.Errors().value(0), QStringLiteral("Nieznany symbol Nieznane."));
  EXPECT_TRUE(in.Errors().value(1).startsWith(QStringLiteral("Wystąpił błąd: Niezadeklarowany identyfikator: Nieznane")));
}

TEST(PasInterpreterRegister, EntriesWithoutHandlersYieldTheirTypesEmptyValue) {
  TMRVPasInterpreter in;  // no main object: names are registered without handlers
  in.RegisterFunctionNames(QStringLiteral("Czy"), varBoolean, QString(), QStringLiteral("GetCzy"), {});
  in.RegisterFunctionNames(QStringLiteral("Napis"), varString, QString(), QStringLiteral("GetNapis"), {});
  in.RegisterFunctionNames(QStringLiteral("Liczba"), varCurrency, QString(), QStringLiteral("GetLiczba"), {});
  // The brackets and bars make the empty text visible between its neighbours. SetModified is not
  // needed here, since the text is new to this interpreter.
  in.SetPas(Lines(UnitBody("'[' + Czy + '|' + Napis + '|' + Liczba + ']'")));
  EXPECT_EQ(VarToStr(in.Run(QStringLiteral("Main"))), QStringLiteral("[False||0]"));
  EXPECT_EQ(in.Errors(), QStringList());
}

TEST(PasInterpreterRegister, MissingPublishedMethodRaises) {
  FakeForms forms;
  TMRVPasInterpreter in;
  in.SetMainObject(&forms);
  // Finds GetKWOTA although it is written in lower case, so published names are looked up without
  // regard to case.
  EXPECT_FALSE(in.FindFunctions(QStringLiteral("getkwota")).IsEmpty());
  EXPECT_TRUE(in.FindFunctions(QStringLiteral("GetBrak")).IsEmpty());
  // Written as try and catch because the message is checked as well as the type of the exception.
  try {
    in.RegisterFunctionNames(QStringLiteral("Brak"), varBoolean, QString(), QStringLiteral("GetBrak"), {});
    FAIL() << "no exception";
  } catch (const EMRVPasInterpreterError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("RegisterFunctionNames: Nie odnaleziono metody GetBrak."));
  }
  // A reader named as a setter is no setter.
  EXPECT_THROW(in.RegisterFunctionNames(QStringLiteral("X"), varBoolean, QStringLiteral("GetKWOTA"), QString(), {}),
               EMRVPasInterpreterError);
  // Without a main object there is nothing to search, so even a name that FakeForms publishes is
  // not found.
  TMRVPasInterpreter bare;
  EXPECT_TRUE(bare.FindFunctions(QStringLiteral("GetKWOTA")).IsEmpty());
}

TEST_F(PasInterpreterTest, HostHooksComeBeforeAndAfterTheRegister) {
  QStringList seen;
  // Asked before the register: UpperCase turns up in seen although it is registered. Leaving done
  // false passes the call on to the register.
  in.SetOnGetValue([&](TMRVPasInterpreter*, const QString& id, QVariant& v, TMRVPasInterpreterArgs& a, bool& done) {
    seen << id + u'/' + QString::number(a.Count);
    // Hak is not registered anywhere; setting done makes the value written here the result, and no
    // error line appears for it.
    if (id == u"Hak") {
      v = QStringLiteral("z haka");
      done = true;
    }
  });
  // Asked after the register has failed to find the name. Setting done prevents the run failure
  // that an assignment to an unknown name otherwise causes.
  in.SetOnSetValue([&](TMRVPasInterpreter*, const QString& id, const QVariant& v, TMRVPasInterpreterArgs&, bool& done) {
    seen << id + u'=' + VarToStr(v);
    done = true;
  });
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Hak(1, 2) + UpperCase('a')"))), QStringLiteral("z hakaA"));
  RunBody(QStringLiteral("procedure Main;\nbegin\n  Nowe := 3;\nend;"));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("Hak/2"), QStringLiteral("UpperCase/1"), QStringLiteral("Nowe=3")}));
  // The register's "Nieznany symbol" line stays, the assignment is handled.
  EXPECT_EQ(in.Errors(), QStringList{QStringLiteral("Nieznany symbol Nowe.")});
}

// ---------------------------------------------------------------- units

TEST_F(PasInterpreterTest, LibraryGlobalsPersistUntilTheLibraryIsCompiledAgain) {
  // Each RunBody compiles the main unit anew but leaves a compiled library as it is, which is why
  // Licznik goes on counting from run to run.
  in.SetPasLIB(Lines(QStringLiteral("var Licznik: Integer;\nfunction Nastepny: Integer;\nbegin\n  Licznik := Licznik + 1;\n  "
                                    "Result := Licznik;\nend;\nfunction Podwoj(x: Integer): Integer;\nbegin\n  Result := 2 * x;\nend;")));
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Nastepny"))), QStringLiteral("1"));
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Nastepny()"))), QStringLiteral("2"));
  // The third call gives 3, and the text '4' is converted to 4 and doubled to 8, so the sum is 11.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Nastepny + Podwoj('4')"))), QStringLiteral("11"));
  EXPECT_FALSE(in.ModifiedLib());
  EXPECT_EQ(in.Errors(), QStringList());

  // The text is edited through the reference that PasLIB() returns, with no setter involved, and
  // still counts as a change.
  in.PasLIB().append(QStringLiteral("// changed"));
  EXPECT_TRUE(in.ModifiedLib());
  // The changed library is compiled again and its globals start from zero, so the count is back at
  // 1.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Nastepny"))), QStringLiteral("1"));

  // Argument checks of library functions.
  RunBody(UnitBody("Nastepny(5)"));
  // A wrong argument count for a library function is found during the run and gives two lines, as
  // with registered functions. For a function of the main unit the same mistake is a compile
  // error.
  EXPECT_EQ(in.Errors().value(0), QStringLiteral("W Nastepny nieprawidłowa ilość atrybutów"));
  EXPECT_TRUE(in.Errors().value(1).startsWith(QStringLiteral("Wystąpił błąd: Nieprawidłowe wywołanie Nastepny")));
  in.Errors().clear();
  RunBody(UnitBody("Podwoj('abc')"));
  EXPECT_EQ(in.Errors().value(0), QStringLiteral("W Podwoj nieprawidłowy typ argumentu nr.1."));
  EXPECT_EQ(in.Errors().size(), 2);
}

TEST_F(PasInterpreterTest, MainUnitFunctionsComeBeforeTheLibrarys) {
  // The library function calls a registered function itself, so library code reaches the register
  // just as main code does.
  in.SetPasLIB(Lines(QStringLiteral("function Opis: String;\nbegin\n  Result := 'lib' + UpperCase('x');\nend;")));
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Opis"))), QStringLiteral("libX"));
  EXPECT_EQ(VarToStr(RunBody(QStringLiteral("function Opis: String;\nbegin\n  Result := 'main';\nend;\n") + UnitBody("Opis"))),
            QStringLiteral("main"));
}

TEST_F(PasInterpreterTest, FailedLibraryCompileRunsNoStaleMainUnit) {
  // Leaves a compiled main unit behind that returns 5, which the failing step below must not run.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("5"))), QStringLiteral("5"));
  in.SetPasLIB(Lines(QStringLiteral("function Zla: Integer;\nbegin\n  Result := ;\nend;")));
  const QVariant v = RunBody(UnitBody("6"));
  // Valid only if some main unit had run, either the earlier one returning 5 or the new one
  // returning 6.
  EXPECT_FALSE(v.isValid());
  ASSERT_EQ(in.Errors().size(), 1);
  EXPECT_TRUE(in.Errors()[0].startsWith(QStringLiteral("Wystąpił błąd kompilacji: Wiersz 4, kolumna 13: ")));
  // A library that did not compile stays marked as changed.
  EXPECT_TRUE(in.ModifiedLib());
}

TEST_F(PasInterpreterTest, ModifiedFollowsTheTexts) {
  EXPECT_FALSE(in.Modified());
  in.SetPas(QStringList{QStringLiteral("procedure Main; begin end;")});
  EXPECT_TRUE(in.Modified());
  EXPECT_TRUE(in.Compile());
  EXPECT_FALSE(in.Modified());
  in.SetPas(QStringList{QStringLiteral("procedure Main; begin end;")});  // the same text
  EXPECT_FALSE(in.Modified());
  in.SetModified(true);
  EXPECT_TRUE(in.Modified());
  // Clears the mark without compiling, so what follows starts from an unmodified state.
  in.SetModified(false);
  // An edit through the reference is noticed by itself; SetPas need not be called.
  in.Pas().append(QStringLiteral("// edited in place"));
  EXPECT_TRUE(in.Modified());
  in.SetModified(false);
  in.SetPasLIB(QStringList{QStringLiteral("var X: Integer;")});
  EXPECT_TRUE(in.ModifiedLib());
  // A changed library marks the whole program as modified, although the main text was left alone.
  EXPECT_TRUE(in.Modified());
  EXPECT_TRUE(in.Compile());
  EXPECT_FALSE(in.Modified());
  EXPECT_EQ(in.Errors(), QStringList());
  // A procedure's value is empty; a missing function is a run failure.
  EXPECT_FALSE(in.Run(QStringLiteral("Main")).isValid());
  EXPECT_EQ(in.Errors(), QStringList());
  EXPECT_FALSE(in.Run(QStringLiteral("Brak")).isValid());
  // A missing entry function has no script line to name, so the message ends with a blank and
  // without "(wiersz ...)".
  EXPECT_EQ(in.Errors(), QStringList{QStringLiteral("Wystąpił błąd: Nie odnaleziono funkcji Brak ")});
}

TEST(PasInterpreterState, InterpretersShareNothing) {
  TMRVPasInterpreter a, b;
  const QStringList lib = Lines(QStringLiteral("var N: Integer;\nfunction Inc: Integer;\nbegin\n  N := N + 1;\n  Result := N;\nend;"));
  a.SetPasLIB(lib);
  b.SetPasLIB(lib);
  // The list runs the first interpreter three times and the second once. With one more run each
  // below, the expected counts are 4 and 2; a shared N would give higher ones.
  for (TMRVPasInterpreter* in : {&a, &b, &a, &a}) {
    in->SetPas(Lines(UnitBody("Inc")));
    in->SetModified(true);
    in->Run(QStringLiteral("Main"));
  }
  // Requests a new compile of the main unit only, so N in the library keeps its value.
  a.SetModified(true);
  b.SetModified(true);
  EXPECT_EQ(VarToStr(a.Run(QStringLiteral("Main"))), QStringLiteral("4"));
  EXPECT_EQ(VarToStr(b.Run(QStringLiteral("Main"))), QStringLiteral("2"));
}

// Interpreters on separate threads do not disturb each other.
TEST(PasInterpreterState, InterpretersRunOnSeparateThreads) {
  // Each thread builds its own interpreter and writes to its own list. The main thread reads the
  // lists after both joins.
  auto work = [](int start, QStringList* results) {
    TMRVPasInterpreter in;
    in.RegisterGlobalFunction(QStringLiteral("UpperCase"), varString, nullptr, &UpperCaseProc, {varString});
    in.SetPasLIB(Lines(QStringLiteral("var N: Integer;\nfunction Inc: Integer;\nbegin\n  N := N + 1;\n  Result := N;\nend;")));
    for (int i = 0; i < 300; ++i) {
      // The parentheses make Inc + start a sum of numbers before it is joined to the text; without
      // them the digits would be strung together. The last results are X300 and, with a start of
      // 1000, X1300.
      in.SetPas(Lines(UnitBody("UpperCase('x') + (Inc + %1)")).replaceInStrings(QStringLiteral("%1"), QString::number(start)));
      in.SetModified(true);
      *results << VarToStr(in.Run(QStringLiteral("Main")));
    }
    *results << in.Errors();
  };
  QStringList a, b;
  std::thread ta(work, 0, &a), tb(work, 1000, &b);
  ta.join();
  tb.join();
  // Error lines are appended to the same list, so exactly 300 entries also means that no run
  // reported an error.
  ASSERT_EQ(a.size(), 300);
  ASSERT_EQ(b.size(), 300);
  EXPECT_EQ(a.last(), QStringLiteral("X300"));
  EXPECT_EQ(b.last(), QStringLiteral("X1300"));
}

// ---------------------------------------------------------------- listings

TEST_F(PasInterpreterTest, LibFunctionsInfoListsEveryRegisteredName) {
  // Hides the fixture's interpreter, so the names from RegisterFakes do not show up in the
  // listing.
  TMRVPasInterpreter in;
  in.RegisterGlobalFunction(QStringLiteral("UsunZnaki"), varString, nullptr, &UpperCaseProc, {varString, varString});
  in.RegisterGlobalFunction(QStringLiteral("PustyWynik"), varBoolean, nullptr, &UpperCaseProc, {});
  // A result type of varNull makes the entry a procedure in the listing.
  in.RegisterGlobalFunction(QStringLiteral("Zapisz"), varNull, nullptr, &UpperCaseProc, {varInteger, 8192 + varByte});
  in.RegisterFunction(QStringLiteral("Tekst"), varString, nullptr, nullptr, {varInteger});
  in.RegisterFunction(QStringLiteral("Tekst"), varString, nullptr, nullptr, {varString});
  QStringList list;
  // Counts names, not entries: the two Tekst registrations share one line, so five registrations
  // give 4.
  EXPECT_EQ(in.LibFunctionsInfo(list), 4);
  // Lines are sorted by name and parameters are called a, b and so on. Quoting is nested: each
  // declaration stands in quotes, and the quotes around its parameters are therefore doubled.
  // Overloads follow the search order, newest first, so the String form precedes the Integer form.
  EXPECT_EQ(list, (QStringList{
                      QStringLiteral("PustyWynik=\"function PustyWynik (): Boolean;\""),
                      QStringLiteral("Tekst=\"function Tekst (\"\"a: String\"\"): String; overload;\",\"function Tekst "
                                     "(\"\"a: Integer\"\"): String; overload;\""),
                      QStringLiteral("UsunZnaki=\"function UsunZnaki (\"\"a: String\"\",\"\"b: String\"\"): String;\""),
                      QStringLiteral("Zapisz=\"procedure Zapisz (\"\"a: Integer\"\",\"\"b: array of Byte\"\");\""),
                  }));
}

TEST_F(PasInterpreterTest, PasFunctionsInfoListsTheScriptsFunctions) {
  in.SetPasLIB(QStringList{QStringLiteral("var X: Integer;")});
  QStringList list;
  QString err;
  // Works on the text passed in, not on the unit held by the interpreter.
  EXPECT_EQ(in.PasFunctionsInfo(QStringLiteral("function Dodaj(x, y: Integer): Currency;\nbegin\n  Result := x + y;\nend;\n"
                                               "procedure Nic;\nbegin\nend;\nfunction Napis(const s: string; var n: Word): String;\n"
                                               "begin\nend;"),
                                list, err),
            3);
  EXPECT_EQ(err, QString());
  // Here the order is that of the script, not alphabetical. The pair x, y is split into two
  // parameters, and const and var do not appear.
  EXPECT_EQ(list, (QStringList{
                      QStringLiteral("Dodaj=\"function Dodaj (\"\"a: Integer\"\",\"\"b: Integer\"\"): Currency;\""),
                      QStringLiteral("Nic=\"procedure Nic ();\""),
                      QStringLiteral("Napis=\"function Napis (\"\"a: String\"\",\"\"b: Word\"\"): String;\""),
                  }));
  // The call empties the library text set above, so a host that still needs its library has to set
  // it again.
  EXPECT_TRUE(in.PasLIB().isEmpty());
  EXPECT_FALSE(in.Modified());

  EXPECT_EQ(in.PasFunctionsInfo(QStringLiteral("function Zla(: Integer;"), list, err), 0);
  // The same list still held three lines from the call before; a failed compile clears it instead
  // of leaving old entries.
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(err.startsWith(QStringLiteral("Wystąpił błąd kompilacji: Wiersz 2, kolumna 14: "))) << err.toStdString();
  EXPECT_TRUE(err.endsWith(u' '));
  EXPECT_FALSE(in.Modified());
}

// ---------------------------------------------------------------- includes

class PasIncludeTest : public PasInterpreterTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the includes are tried in scripts that run on its
    // prepared interpreter.
    PasInterpreterTest::SetUp();
    root = koltar::testing::MakeTempDir(QStringLiteral("pasinc"));
    QDir(root).mkpath(QStringLiteral("defs/sub"));
    // The empty line and the line of blanks are there on purpose: expansion drops both, as the
    // expected list of lines shows.
    Write(QStringLiteral("defs/stale.inc"), "const ROK = 2017;\n\n   \nfunction DajRok: Integer;\nbegin\n  Result := ROK;\nend;\n");
    // Has CRLF line ends and a capital letter in its name, while the script asks for it in lower
    // case and with a backslash.
    Write(QStringLiteral("defs/sub/Opis.inc"), "function Opis: String;\r\nbegin\r\n  Result := 'zeznanie';\r\nend;\r\n");
    Write(QStringLiteral("defs/zagniezdzony.inc"), "{$I stale.inc}\nfunction Dwa: Integer; begin Result := 2; end;\n");
    // Includes itself, so expansion can end only through the limit on the number of includes.
    Write(QStringLiteral("defs/petla.inc"), "{$I petla.inc}\n");
    // Lies one level above the include folder. It really exists, so refusing ../tajne.inc shows
    // that the path rule works and not merely that a file is absent.
    Write(QStringLiteral("tajne.inc"), "function Tajne: Integer; begin Result := 1; end;\n");
    in.SetIncludeFolder(root + QStringLiteral("/defs"));
  }

  // Takes a name relative to root and needs its folder to exist already. A failed ASSERT leaves
  // this helper only, not the SetUp that called it.
  void Write(const QString& name, const char* text) {
    QFile f(root + u'/' + name);
    // Opened without text mode, so the CRLF endings reach the disk exactly as written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  QString root;
};

TEST_F(PasIncludeTest, IncludesExpandFromTheDefinitionsFolder) {
  // The second include is expanded too, after the first grew the text.
  in.SetPasLIB(Lines(QStringLiteral("{$I stale.inc}\n{$i sub\\opis.inc}")));
  // A text joined with a number: DajRok returns 2017 from the constant in stale.inc, and Opis
  // comes from the file in the subfolder.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Opis + DajRok"))), QStringLiteral("zeznanie2017"));
  EXPECT_EQ(in.Errors(), QStringList());
  // Lines inserted by an include are scanned in turn.
  EXPECT_EQ(VarToStr(RunBody(QStringLiteral("{$I zagniezdzony.inc}\n") + UnitBody("DajRok + Dwa"))), QStringLiteral("2019"));
  EXPECT_EQ(in.Errors(), QStringList());

  QStringList lines = Lines(QStringLiteral("  {$I STALE.INC}  \nvar X: Integer;"));
  // Rewrites the list in place: the include line is replaced by the lines of the file, and var X
  // moves down behind them.
  in.ExpandIncludes(lines);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("const ROK = 2017;"), QStringLiteral("function DajRok: Integer;"),
                                QStringLiteral("begin"), QStringLiteral("  Result := ROK;"), QStringLiteral("end;"),
                                QStringLiteral("var X: Integer;")}));
}

TEST_F(PasIncludeTest, IncludeProblemsAreReported) {
  struct Case {
    const char* line;
    const char* error;
  };
  // Messages quote names in upper case, because the line is upper-cased before it is taken apart.
  // A path leaving the folder gets the same message as a missing file, so the text does not tell
  // the two apart.
  const Case cases[] = {
      {"{$I}", "Wystąpił błąd interpretacji instrukcji: {$I}"},
      {" {$i x  ", "Wystąpił błąd interpretacji instrukcji: {$I X"},
      {"{$I brak.inc}", "Nie odnalazłem pliku: BRAK.INC"},
      {"{$I ../tajne.inc}", "Nie odnalazłem pliku: ../TAJNE.INC"},
      {"{$I sub/../../tajne.inc}", "Nie odnalazłem pliku: SUB/../../TAJNE.INC"},
      {"{$I /etc/passwd}", "Nie odnalazłem pliku: /ETC/PASSWD"},
      {"{$I c:\\windows\\win.ini}", "Nie odnalazłem pliku: C:\\WINDOWS\\WIN.INI"},
      {"{$I petla.inc}", "Zbyt wiele dołączanych plików (najwięcej 100 dołączeń, 4194304 znaków): PETLA.INC"},
  };
  for (const Case& c : cases) {
    // The second line would expand without trouble, which makes it a marker for whether the scan
    // went on after the error.
    QStringList lines{QString::fromUtf8(c.line), QStringLiteral("{$I stale.inc}")};
    in.Errors().clear();
    in.ExpandIncludes(lines);
    EXPECT_EQ(in.Errors(), QStringList{QString::fromUtf8(c.error)}) << c.line;
    // The scan stops: the second include stays as it was.
    EXPECT_EQ(lines.last(), QStringLiteral("{$I stale.inc}")) << c.line;
  }
}

TEST_F(PasIncludeTest, TheIncludeEventComesFirst) {
  QStringList asked;
  // Returning false hands the name on to the include folder, as happens for STALE.INC; returning
  // true means that text holds the source.
  in.SetOnIncludeSource([&](const QString& name, QString& text) {
    asked << name;
    if (name != u"ZASOB.INC") return false;
    text = QStringLiteral("function Zasob: Integer; begin Result := 9; end;");
    return true;
  });
  in.SetPasLIB(Lines(QStringLiteral("{$I zasob.inc}\n{$I stale.inc}")));
  // The 9 comes from the event and 2017 from the folder, so the sum proves that both sources were
  // used.
  EXPECT_EQ(VarToStr(RunBody(UnitBody("Zasob + DajRok"))), QStringLiteral("2026"));
  EXPECT_EQ(asked, (QStringList{QStringLiteral("ZASOB.INC"), QStringLiteral("STALE.INC")}));
  // A name leaving the folder never reaches the event.
  QStringList lines{QStringLiteral("{$I ../x.inc}")};
  in.ExpandIncludes(lines);
  // Still two names, both from the earlier run, so the path was turned down before the event was
  // asked.
  EXPECT_EQ(asked.size(), 2);
}

// ---------------------------------------------------------------- fuzz

// Mutated scripts from a fixed seed never crash and never escape Run.
TEST(PasInterpreterFuzzTest, MutatedScriptsEndInAResultOrErrors) {
  std::vector<QString> seeds;
  for (const ResultCase& c : kResultCases) seeds.push_back(UnitBody(c.body));
  for (const ErrorCase& c : kErrorCases) seeds.push_back(UnitBody(c.body));
  // 150 levels stay below the limit of 200, so mutations start from deep nesting that still
  // compiles.
  seeds.push_back(UnitBody((QString(150, u'(') + u'1' + QString(150, u')')).toUtf8().constData()));
  // Combines an array of records with an inner array, registered functions and a setter call, so
  // mutations also reach nested storage and argument conversion.
  seeds.push_back(QStringLiteral("var T: array[1..10] of record a: Integer; b: array[1..3] of String; end;\n"
                                 "function Main: Variant;\nvar i: Integer;\nbegin\n  for i := 1 to 10 do T[i].b[2] := T[i].a;\n"
                                 "  Result := Lista('a', [T[1].a, 2]) + Kwota(1) + Tekst(1);\n  Eksport('X') := Result;\nend;"));

  // Fragments to work into the seeds: keywords, unpaired brackets and quotes, an include line, a
  // non-ASCII letter and a number too large for 64 bits.
  const QStringList tokens = {
      QStringLiteral("begin "), QStringLiteral(" end;"), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["),
      QStringLiteral("]"), QStringLiteral("'"), QStringLiteral("#"), QStringLiteral("{"), QStringLiteral("}"),
      QStringLiteral("(*"), QStringLiteral(":="), QStringLiteral(";"), QStringLiteral(","), QStringLiteral("."),
      QStringLiteral(".."), QStringLiteral(" if "), QStringLiteral(" then "), QStringLiteral(" else "),
      QStringLiteral(" for "), QStringLiteral(" to "), QStringLiteral(" do "), QStringLiteral(" while "),
      QStringLiteral(" repeat "), QStringLiteral(" until "), QStringLiteral(" case "), QStringLiteral(" of "),
      QStringLiteral("var "), QStringLiteral("function "), QStringLiteral("procedure "), QStringLiteral("record "),
      QStringLiteral("array"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("$"), QStringLiteral("x"),
      QStringLiteral("Result"), QStringLiteral("Kwota("), QStringLiteral("{$I x}"), QStringLiteral("\n"),
      QStringLiteral("99999999999999999999"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
      QStringLiteral(" div "), QStringLiteral(" mod "), QStringLiteral(" and "), QStringLiteral(" not "),
      QStringLiteral(" break"), QStringLiteral("Main"), QStringLiteral("\u0105"), QStringLiteral("\"")};

  // The fixed number makes the sequence repeatable. Changing the tokens, the seeds or either table
  // changes the scripts that follow from it.
  koltar::testing::SeededMutator mutator(20170521u, koltar::testing::Utf8(tokens), koltar::testing::Utf8(seeds));
  // One interpreter serves all 3000 runs, so whatever a failed script leaves behind is carried
  // into the next one.
  TMRVPasInterpreter in;
  FakeForms forms;
  in.SetMainObject(&forms);
  RegisterFakes(in);
  // Low limits on passes and depth keep a mutated endless loop or recursion short.
  in.SetMaxLoopIterations(2000);
  in.SetMaxCallDepth(30);

  for (int run = 0; run < 3000; ++run) {
    QString s = mutator.NextText();
    // Runs 0, 7, 14 and so on place the mutated text in the library and use an unchanged seed as
    // the main unit. That library then stays in place for the six runs that follow.
    if (run % 7 == 0) {
      in.SetPasLIB(Lines(s));
      s = seeds[std::size_t(mutator.Pick(int(seeds.size())))];
    }
    in.SetPas(Lines(s));
    in.SetModified(true);
    QVariant v;
    // The assignment sits inside the macro, so v stays invalid if Run throws, and the conversion
    // below still has a value to work on.
    EXPECT_NO_THROW(v = in.Run(QStringLiteral("Main")));
    // The text is discarded; the call is there to put whatever value a mutated script returned
    // through the conversion.
    VarToStr(v);
    // Without this the error lines of thousands of runs could pile up in the shared interpreter.
    in.Errors().clear();
  }
}

}  // namespace

}  // namespace UMRVPasInterpreter_test
