/*
 * Runs small Pascal-style form scripts through the script handlers and checks the value, the
 * presence flag, the logged errors and the form left current. A fake context supplies the
 * interpreter with a handful of functions and records what scripts do to it, while two helpers
 * wrap the handler calls for values and for conditions. Tests build their own context, so library
 * text, errors and the current form don't leak from one to another. Within a test the calls share
 * that context, and several expectations depend on what an earlier call left behind.
 */
#include "ekspedonlib/engine/UMRVScriptHandlers.h"

#include "ekspedonlib/engine/UFormulData.h"
#include "ekspedonlib/engine/UMRVPasInterpreter.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDVariant.h"

#include <gtest/gtest.h>

namespace UMRVScriptHandlers_test {

namespace {

// The form-data object as the handlers see it: fields by symbol, the flags
// of PustyWynik and UkryjWynik, the current form and a few form functions.
class FakeContext : public TMRVScriptContext, public TMRVScriptMainObject {
 public:
  // Binding takes two steps joined by name: a published getter or setter such as GetKWOTA, then a
  // script function such as Kwota registered with that same string. A mismatch between the two
  // strings isn't caught by the C++ compiler. The lambdas capture this, and the interpreter is
  // given this as its main object, so a context has to stay at its address while scripts run.
  FakeContext() {
    PublishGetMethod(QStringLiteral("GetKWOTA"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      // An amount that was not set reads as a default Currency, so Kwota(46) gives 0 in the tables
      // below without any setup.
      v = VarFromCurrency(amounts.value(a.Values[0].toInt()));
    });
    // The returned True is secondary; the effect is the flag, which the handler reads back through
    // NULLResult() once the script has run.
    PublishGetMethod(QStringLiteral("GetNULLResult"), [this](QVariant& v, TMRVPasInterpreterArgs&) {
      nullResult = true;
      v = true;
    });
    PublishGetMethod(QStringLiteral("GetHIDEResult"), [this](QVariant& v, TMRVPasInterpreterArgs&) {
      hideResult = true;
      v = true;
    });
    PublishGetMethod(QStringLiteral("GetIndex"), [this](QVariant& v, TMRVPasInterpreterArgs&) { v = index; });
    PublishGetMethod(QStringLiteral("GetSetMaxCount"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      // The answer tells whether an element is set, and the count is recorded only in that case,
      // so a call without a target shows up both as False and as an unchanged maxCounts.
      v = element != nullptr;
      if (element) maxCounts << a.Values[0].toInt();
    });
    // The form moves to the annex for either answer. Answer 2 also raises the reset flag, which
    // makes the condition handler leave the annex current instead of restoring the earlier form.
    PublishGetMethod(QStringLiteral("GetNextForm"), [this](QVariant& v, TMRVPasInterpreterArgs&) {
      current = &annex;
      if (nextFormAnswer == 2) reset = true;
      v = true;
    });
    PublishGetMethod(QStringLiteral("GetCzyAneks"), [this](QVariant& v, TMRVPasInterpreterArgs&) { v = current == &annex; });
    PublishSetMethod(QStringLiteral("SetEKSPORT"), [this](const QVariant& v, TMRVPasInterpreterArgs& a) {
      exported[VarToStr(a.Values[0])] = v;
    });
    interpreter.SetMainObject(this);
    interpreter.RegisterFunctionNames(QStringLiteral("Kwota"), varCurrency, QString(), QStringLiteral("GetKWOTA"), {varInteger});
    interpreter.RegisterFunctionNames(QStringLiteral("PustyWynik"), varBoolean, QString(), QStringLiteral("GetNULLResult"), {});
    interpreter.RegisterFunctionNames(QStringLiteral("UkryjWynik"), varBoolean, QString(), QStringLiteral("GetHIDEResult"), {});
    interpreter.RegisterFunctionNames(QStringLiteral("Index"), varInteger, QString(), QStringLiteral("GetIndex"), {});
    interpreter.RegisterFunctionNames(QStringLiteral("SetMaxCount"), varBoolean, QString(), QStringLiteral("GetSetMaxCount"),
                                      {varInteger});
    interpreter.RegisterFunctionNames(QStringLiteral("NextForm"), varBoolean, QString(), QStringLiteral("GetNextForm"), {});
    interpreter.RegisterFunctionNames(QStringLiteral("CzyAneks"), varBoolean, QString(), QStringLiteral("GetCzyAneks"), {});
    // Registered with a setter and no getter, so scripts use it as an assignment target:
    // Eksport('START') := N stores N under the key START.
    interpreter.RegisterFunctionNames(QStringLiteral("Eksport"), varVariant, QStringLiteral("SetEKSPORT"), QString(),
                                      {varString});
    // Starts on a form that is neither main nor annex, so a handler that forgets to restore the
    // form can be told apart from one that does.
    current = &other;
  }

  TMRVPasInterpreter& PasInterpreter() override { return interpreter; }
  bool ReadBindingField(const QString& symbol, int typeVar, QVariant& value) override {
    // Logged before the lookup, so reads of unknown symbols are recorded as well.
    reads << QStringLiteral("%1:%2").arg(symbol).arg(typeVar);
    if (!fields.contains(symbol)) return false;
    value = fields.value(symbol);
    return true;
  }
  void SetCurrentIndex(int i) override { index = i; }
  void SetCurrentXSDClass(TXSDClass* e) override { element = e; }
  void ClearResultFlags() override { nullResult = hideResult = false; }
  bool NULLResult() const override { return nullResult; }
  bool HideResult() const override { return hideResult; }
  QStringList& ListaBledowXML() override { return errors; }
  ekspedon::TFormulData* CurrentFormulData() const override { return current; }
  void SetCurrentFormulData(ekspedon::TFormulData* form) override { current = form; }
  // Returns the address of the member itself, since forms are compared by pointer; the cast is
  // needed because the method is const while the result is not.
  ekspedon::TFormulData* MainFormulDataToXML() const override { return const_cast<ekspedon::TFormulData*>(&main); }
  bool ResetCurrentFormulData() const override { return reset; }
  void SetResetCurrentFormulData(bool value) override { reset = value; }

  TMRVPasInterpreter interpreter;
  QHash<int, Currency> amounts;
  QHash<QString, QVariant> fields;
  QHash<QString, QVariant> exported;
  QStringList reads;
  QStringList errors;
  QList<int> maxCounts;
  int index = -1;
  // Not owned: it points at the caller's element while a condition script runs and is expected to
  // be null again afterwards.
  TXSDClass* element = nullptr;
  bool nullResult = false;
  bool hideResult = false;
  bool reset = false;
  int nextFormAnswer = 1;
  ekspedon::TFormulData main, annex, other;
  ekspedon::TFormulData* current = nullptr;
};

struct Outcome {
  bool use = false;
  QVariant value;
};

Outcome Value(FakeContext& c, const QString& script, int typeVar, const QString& element = QStringLiteral("Kwota"),
              int index = 0) {
  Outcome o;
  // Starting from Null lets a test see whether the handler wrote a value at all, as with the blank
  // script on Naglowek.
  o.value = VarNull();
  MRVScriptGetValue(c, nullptr, element, script, typeVar, index, o.use, o.value);
  return o;
}

bool Condition(FakeContext& c, const QString& script, TXSDClass* sender = nullptr, int index = 0) {
  // Starts as false, so a true answer must have come from the handler.
  bool use = false;
  MRVScriptGetCondition(c, sender, script, index, use);
  return use;
}

// ---------------------------------------------------------------- values

struct ValueCase {
  const char* name;
  const char* script;
  int typeVar;
  bool use;
  const char* value;  // VarToStr; "<null>" for Null
  // Checked apart from typeVar because the two can differ: the literal 123 asked for as varInteger
  // comes back as varInt64.
  int valueType;
};

// Amount 45 is 12.34, 17 is 5 and 46 is unset, hence zero. A plain number literal keeps its own
// numeric type and is present even when it is 0, as the varDate row with script 0 shows. A
// computed zero is dropped for Currency and Date but kept for Smallint. Quoted text loses only its
// outer quotes, and a lone dash stands for text that is empty yet present, unlike '' which is left
// out.
const ValueCase kValueCases[] = {
    {"amount", "Kwota(45)", varCurrency, true, "12.34", varCurrency},
    {"zero_amount_is_left_out", "Kwota(46)", varCurrency, false, "0", varCurrency},
    {"pusty_wynik_writes_it_empty", "if Kwota(46)=0 then PustyWynik else Result:=Kwota(46)", varCurrency, true, "<null>",
     varNull},
    {"pusty_wynik_not_reached", "if Kwota(45)=0 then PustyWynik else Result:=Kwota(45)", varCurrency, true, "12.34",
     varCurrency},
    {"ukryj_wynik_hides", "UkryjWynik", varCurrency, false, "<null>", varNull},
    {"own_var_section", "var x: Currency; begin x:=Kwota(17); Result:=x; end;", varCurrency, true, "5", varCurrency},
    {"own_var_section_on_next_line", "VAR\n  x: Currency;\nbegin\n  x := Kwota(17) * 2;\n  Result := x;\nend;",
     varCurrency, true, "10", varCurrency},
    {"result_assigned_with_blank", "Result := 3; Result :=Result+1", varInteger, true, "4", varInteger},
    {"dash_is_the_empty_text", "-", varUString, true, "", varUString},
    {"quoted_text", "\"Zeznanie \"roczne\"", varUString, true, "Zeznanie \"roczne", varUString},
    {"whole_number", " 123 ", varInteger, true, "123", varInt64},
    {"real_number", "12.5", varDouble, true, "12.5", varDouble},
    {"number_that_is_a_script", "1+2", varInteger, true, "3", varInteger},
    {"empty_text_is_left_out", "''", varUString, false, "", varUString},
    {"false_is_written", "False", varBoolean, true, "False", varBoolean},
    {"zero_date_is_left_out", "0", varDate, true, "0", varInt64},
    {"script_zero_date_is_left_out", "Kwota(46)", varDate, false, "1899-12-30", varDate},
    {"failed_script_gives_the_types_zero", "Brak(1)", varInteger, false, "0", varInteger},
    {"index_of_the_element", "Index * 10", varInteger, true, "70", varInteger},
    {"smallint_zero_stays", "0 + 0", varSmallint, true, "0", varSmallint},
};

class ScriptValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ScriptValueTest, GivesValueAndPresence) {
  FakeContext c;
  // The second argument counts ten-thousandths: 12 + 3400/10000 = 12.34.
  c.amounts[45] = Currency::FromUnits(12, 3400);
  c.amounts[17] = Currency::FromUnits(5);
  const ValueCase& p = GetParam();
  const Outcome o = Value(c, QString::fromUtf8(p.script), p.typeVar, QStringLiteral("Kwota"), 7);
  EXPECT_EQ(o.use, p.use);
  // Null is mapped to a marker because its text could otherwise be confused with the empty string
  // that the dash row expects.
  EXPECT_EQ(VarIsNull(o.value) ? QStringLiteral("<null>") : VarToStr(o.value), QString::fromUtf8(p.value));
  EXPECT_EQ(VarType(o.value), p.valueType);
  // The index stays set after the script; the Index * 10 row uses the same 7 to give 70.
  EXPECT_EQ(c.index, 7);
}

// The case name becomes part of the test name, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptValue, FieldBindingsReadTheCurrentForm) {
  FakeContext c;
  c.fields[QStringLiteral("12")] = QStringLiteral("JAN");
  Outcome o = Value(c, QStringLiteral("p12"), varUString);
  EXPECT_TRUE(o.use);
  EXPECT_EQ(VarToStr(o.value), QStringLiteral("JAN"));
  // An empty script on an element named P_<symbol> reads that field.
  o = Value(c, QString(), varUString, QStringLiteral("P_12"));
  EXPECT_TRUE(o.use);
  EXPECT_EQ(VarToStr(o.value), QStringLiteral("JAN"));
  // Symbol 13 has no field, so ReadBindingField returns false and the element is left out.
  o = Value(c, QStringLiteral("P13"), varCurrency);
  EXPECT_FALSE(o.use);
  // Both the p and P prefixes reach the same lookup, and the requested type is passed through
  // unchanged: 258 is varUString, 6 is varCurrency. The failed read of 13 is listed too.
  EXPECT_EQ(c.reads, (QStringList{QStringLiteral("12:258"), QStringLiteral("12:258"), QStringLiteral("13:6")}));
  // An empty script on another element leaves the model's value.
  o = Value(c, QStringLiteral("  "), varUString, QStringLiteral("Naglowek"));
  EXPECT_TRUE(o.use);
  EXPECT_TRUE(VarIsNull(o.value));
  EXPECT_TRUE(c.interpreter.Pas().isEmpty());
}

// Three shapes are covered. A bare expression is trimmed and gets a Result:= prefix, text that
// already assigns Result in any letter case gets only begin and end, and text opening with a var
// section follows the header as it stands because it brings its own begin and end.
TEST(ScriptValue, ScriptsAreWrappedIntoMain) {
  EXPECT_EQ(MRVWrapScript(QStringLiteral("function Main:Currency;"), QStringLiteral(" Kwota(45) ")),
            (QStringList{QStringLiteral("function Main:Currency;"), QStringLiteral("begin"), QStringLiteral("Result:=Kwota(45)"),
                         QStringLiteral("end;")}));
  EXPECT_EQ(MRVWrapScript(QStringLiteral("function Main:boolean;"), QStringLiteral("if x then result:=1")),
            (QStringList{QStringLiteral("function Main:boolean;"), QStringLiteral("begin"),
                         QStringLiteral("if x then result:=1"), QStringLiteral("end;")}));
  EXPECT_EQ(MRVWrapScript(QStringLiteral("function Main:Integer;"), QStringLiteral("var x: Integer; begin end;")),
            (QStringList{QStringLiteral("function Main:Integer;"), QStringLiteral("var x: Integer; begin end;")}));
  // "VARIANT" is no var section.
  EXPECT_EQ(MRVWrapScript(QStringLiteral("function Main:Integer;"), QStringLiteral("Variant1")).value(2),
            QStringLiteral("Result:=Variant1"));
  EXPECT_EQ(MRVScriptTypeName(varCurrency), QStringLiteral("Currency"));
  EXPECT_EQ(MRVScriptTypeName(varUString), QStringLiteral("String"));
  EXPECT_EQ(MRVScriptTypeName(varString), QStringLiteral("String"));
  EXPECT_EQ(MRVScriptTypeName(varDate), QStringLiteral("Date"));
  // A type with no script name of its own falls back to Variant, which is why varDecimal below
  // passes the script and fails only in the later conversion.
  EXPECT_EQ(MRVScriptTypeName(varNull), QStringLiteral("Variant"));
}

TEST(ScriptValue, ResultOfTheWrongType) {
  FakeContext c;
  // Main's typed Result refuses the value: an error of the script, the element is left out.
  Outcome o = Value(c, QStringLiteral("'abc'"), varInteger);
  EXPECT_FALSE(o.use);
  // Five lines: opening marker, error, body label, body, closing marker. An unknown identifier
  // adds a sixth, the "Nieznany symbol" line. The assertion stops the test before an index could
  // run past a shorter list.
  ASSERT_EQ(c.errors.size(), 5);
  EXPECT_TRUE(c.errors[1].startsWith(
      QStringLiteral("Wystąpił błąd: Nie można przypisać wartości String 'abc' do zmiennej typu Integer (wiersz 4)")))
      << c.errors[1].toStdString();
  // A type without a script type of its own is converted here and raised to the model.
  bool use = true;
  // The handler is called directly rather than through Value, since an exception would lose the
  // Outcome. The flag starts as true, so the false checked at the end shows it was cleared before
  // the throw.
  QVariant value = VarNull();
  try {
    MRVScriptGetValue(c, nullptr, QStringLiteral("X"), QStringLiteral("'abc'"), varDecimal, 0, use, value);
    FAIL() << "no exception";
  } catch (const EXSDError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nie można przekształcić wyniku skryptu \"abc\" (UnicodeString) na typ Variant"));
  }
  EXPECT_FALSE(use);
}

TEST(ScriptValue, ErrorsAreAppendedOnceAsABlock) {
  FakeContext c;
  c.errors << QStringLiteral("earlier line");
  Value(c, QStringLiteral("Brak(1)"), varInteger);
  const QStringList block{QStringLiteral("[Błędy interpretera skryptu w GetValue]"),
                          QStringLiteral("Nieznany symbol Brak."),
                          QStringLiteral("Wystąpił błąd: Niezadeklarowany identyfikator: Brak (wiersz 4) "),
                          QStringLiteral("Ciało funkcji:"),
                          QStringLiteral("Brak(1)"),
                          QStringLiteral("[Koniec - błędy interpretera skryptu]")};
  EXPECT_EQ(c.errors, QStringList{QStringLiteral("earlier line")} + block);
  // The interpreter's own list is emptied once copied, so one script's errors aren't reported
  // again with the next.
  EXPECT_TRUE(c.interpreter.Errors().isEmpty());
  // The same block again is not repeated; another script adds its own.
  Value(c, QStringLiteral("Brak(1)"), varInteger);
  // One earlier line plus a block of six gives 7, and the repeated block adds nothing. The second
  // script brings 7 + 6 = 13, with its body at index 7 + 4 = 11.
  EXPECT_EQ(c.errors.size(), 7);
  Value(c, QStringLiteral("Brak(2)"), varInteger);
  EXPECT_EQ(c.errors.size(), 13);
  EXPECT_EQ(c.errors.value(11), QStringLiteral("Brak(2)"));
}

// ---------------------------------------------------------------- conditions

struct ConditionCase {
  const char* script;
  bool use;
};

class ScriptConditionTest : public ::testing::TestWithParam<ConditionCase> {};

// With amount 45 at 12 and 46 unset, the comparisons with 10 fall on either side. A later
// assignment to Result overrides the comparison before it, a failing script means absent, and a
// nonzero amount counts as True.
const ConditionCase kConditionCases[] = {
    {"", true},
    {"   ", true},
    // Only the first character of these is looked at.
    {"1 = 2", true},
    {"0 or True", false},
    {"1", true},
    {"0", false},
    {"Kwota(45) > 10", true},
    {"Kwota(46) > 10", false},
    {"Kwota(45) > 10; Result := False", false},
    {"Brak", false},
    {"Kwota(45)", true},
};

TEST_P(ScriptConditionTest, GivesPresence) {
  FakeContext c;
  c.amounts[45] = Currency::FromUnits(12);
  EXPECT_EQ(Condition(c, QString::fromUtf8(GetParam().script)), GetParam().use);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptConditionTest, ::testing::ValuesIn(kConditionCases));

TEST(ScriptCondition, RunsOnTheMainFormWithTheElementAsMaxCountTarget) {
  FakeContext c;
  // Lives on the stack of the test; the context holds just a pointer to it, so the null check
  // after the call also guards against a dangling target.
  TXSDClass element(nullptr);
  // True needs both halves: SetMaxCount answers True because an element is set, and CzyAneks is
  // False because the script runs on the main form.
  EXPECT_TRUE(Condition(c, QStringLiteral("SetMaxCount(3) and not CzyAneks"), &element, 4));
  EXPECT_EQ(c.maxCounts, QList<int>{3});
  EXPECT_EQ(c.index, 4);
  EXPECT_EQ(c.element, nullptr);
  EXPECT_EQ(c.current, &c.other);  // restored
  // Outside condition scripts SetMaxCount has no target.
  EXPECT_FALSE(Value(c, QStringLiteral("SetMaxCount(5)"), varBoolean).value.toBool());
  EXPECT_EQ(c.maxCounts, QList<int>{3});

  // NextForm answering 1 moves the current form for the script only, answer 2 keeps it.
  EXPECT_TRUE(Condition(c, QStringLiteral("NextForm and CzyAneks"), &element));
  EXPECT_EQ(c.current, &c.other);
  c.nextFormAnswer = 2;
  EXPECT_TRUE(Condition(c, QStringLiteral("NextForm"), &element));
  EXPECT_EQ(c.current, &c.annex);
  // The handler consumes the reset request; left raised, it would also affect the form handling of
  // the next condition.
  EXPECT_FALSE(c.reset);
  // The next condition starts on the main form again and restores the annex.
  EXPECT_TRUE(Condition(c, QStringLiteral("not CzyAneks"), &element));
  EXPECT_EQ(c.current, &c.annex);
}

TEST(ScriptCondition, ErrorsCarryTheUpperCasedCondition) {
  FakeContext c;
  EXPECT_FALSE(Condition(c, QStringLiteral(" brak(1) > 2 ")));
  ASSERT_EQ(c.errors.size(), 6);
  EXPECT_EQ(c.errors[0], QStringLiteral("[Błędy interpretera skryptu w GetCondition]"));
  EXPECT_EQ(c.errors[1], QStringLiteral("Nieznany symbol brak."));
  // The body is trimmed and upper-cased in the block, while the symbol line above keeps the
  // spelling brak from the script.
  EXPECT_EQ(c.errors[4], QStringLiteral("BRAK(1) > 2"));
  EXPECT_EQ(c.errors[5], QStringLiteral("[Koniec - błędy interpretera skryptu]"));

  // A result that is no boolean fails inside the script.
  c.errors.clear();
  EXPECT_FALSE(Condition(c, QStringLiteral("'tak'")));
  EXPECT_TRUE(c.errors.value(1).startsWith(QStringLiteral("Wystąpił błąd: Nie można przypisać wartości String 'tak'")));
  // The current form is restored even when the script fails.
  EXPECT_EQ(c.current, &c.other);
}

// ---------------------------------------------------------------- initial script

TEST(InitialScript, StartRunsOnceInTheMainUnitsCopy) {
  // The script has leading blanks and no final semicolon; the stored library is expected to end in
  // "end;" all the same.
  FakeContext c;
  MRVPrepareInitialScript(c.interpreter,
                          QStringLiteral("  var N: Integer;\nProcedure Start;\nbegin\n  N := 5;\n  Eksport('START') := N;\nend;\n"
                                         "function DajN: Integer;\nbegin\n  N := N + 1;\n  Result := N;\nend  "));
  EXPECT_EQ(VarToStr(c.exported.value(QStringLiteral("START"))), QStringLiteral("5"));
  EXPECT_TRUE(c.interpreter.Pas().isEmpty());
  EXPECT_TRUE(c.interpreter.Errors().isEmpty());
  EXPECT_EQ(c.interpreter.PasLIB().last(), QStringLiteral("end;"));
  // The library's own N was not touched by Start and keeps its value between scripts.
  EXPECT_EQ(VarToStr(Value(c, QStringLiteral("DajN"), varInteger).value), QStringLiteral("1"));
  EXPECT_EQ(VarToStr(Value(c, QStringLiteral("DajN"), varInteger).value), QStringLiteral("2"));
  EXPECT_EQ(c.exported.size(), 1);
  EXPECT_TRUE(c.errors.isEmpty());
}

TEST(InitialScript, WithoutStartNothingRunsAndFailuresAreIgnored) {
  FakeContext c;
  // Inna is declared but not called, so its export must not appear.
  MRVPrepareInitialScript(c.interpreter, QStringLiteral("procedure Inna; begin Eksport('X') := 1; end"));
  EXPECT_TRUE(c.exported.isEmpty());
  EXPECT_TRUE(c.interpreter.Pas().isEmpty());
  EXPECT_EQ(VarToStr(Value(c, QStringLiteral("7 * 6"), varInteger).value), QStringLiteral("42"));

  // Covers a Start that fails on an unknown identifier, then one whose text breaks off after
  // begin. Neither may leave errors or script text in the interpreter, or the next value script
  // would start with them.
  MRVPrepareInitialScript(c.interpreter, QStringLiteral("procedure Start; begin Brak; end;"));
  EXPECT_TRUE(c.interpreter.Errors().isEmpty());
  EXPECT_TRUE(c.interpreter.Pas().isEmpty());
  MRVPrepareInitialScript(c.interpreter, QStringLiteral("procedure Start; begin"));
  EXPECT_TRUE(c.interpreter.Errors().isEmpty());
  EXPECT_TRUE(c.errors.isEmpty());
  // An empty initial script is a valid library.
  MRVPrepareInitialScript(c.interpreter, QString());
  // The closing semicolon is added even to empty text, so the library is a single line holding
  // just that.
  EXPECT_EQ(c.interpreter.PasLIB(), QStringList{QStringLiteral(";")});
  // Amount 1 is unset, so 0 + 1 = 1; this also shows the interpreter still runs scripts after the
  // two failed libraries.
  EXPECT_EQ(VarToStr(Value(c, QStringLiteral("Kwota(1) + 1"), varInteger).value), QStringLiteral("1"));
  EXPECT_TRUE(c.errors.isEmpty());
}

}  // namespace

}  // namespace UMRVScriptHandlers_test
