// Evaluating the binding scripts of one e-declaration: about 250 small value
// and condition scripts, as a PIT-37 with a few annexes has them, each
// compiled as its own main unit against a prepared library unit.

#include "ekspedonlib/engine/UFormulData.h"
#include "ekspedonlib/engine/UMRVPasInterpreter.h"
#include "ekspedonlib/engine/UMRVScriptHandlers.h"
#include "ekspedonlib/engine/XSDVariant.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A form-data object reduced to what the scripts read.
class BenchContext : public TMRVScriptContext, public TMRVScriptMainObject {
 public:
  // Each script function takes two steps: a handler is published on this object under a Get or Set
  // name, then the script name is registered with that handler name and its parameter types. The
  // two strings must match exactly. The handlers capture this, so a context must stay where it was
  // built and not be copied or moved.
  BenchContext() {
    // Multiples of 7 get zero as their first part: i = 7 gives FromUnits(0, 259), while i = 8
    // gives FromUnits(104, 296). The remainder by 10000 changes nothing in this range, since 200 *
    // 37 is 7400.
    for (int i = 1; i <= 200; ++i) amounts[i] = Currency::FromUnits(i % 7 == 0 ? 0 : i * 13, (i * 37) % 10000);
    PublishGetMethod(QStringLiteral("GetKWOTA"), [this](QVariant& v, TMRVPasInterpreterArgs& a) {
      // QHash::value returns a default-made Currency for a number outside 1 to 200 and does not
      // add an entry.
      v = VarFromCurrency(amounts.value(a.Values[0].toInt()));
    });
    PublishGetMethod(QStringLiteral("GetTEKST"), [](QVariant& v, TMRVPasInterpreterArgs& a) {
      v = QString(QStringLiteral("Pole ") + VarToStr(a.Values[0]));
    });
    PublishGetMethod(QStringLiteral("GetNULLResult"), [this](QVariant& v, TMRVPasInterpreterArgs&) {
      // The empty result travels beside the value: the flag is raised here, read through
      // NULLResult and lowered by ClearResultFlags. The function still has to return something,
      // hence the plain true.
      nullResult = true;
      v = true;
    });
    PublishGetMethod(QStringLiteral("GetTAK"), [](QVariant& v, TMRVPasInterpreterArgs& a) {
      // The answer depends on the parity of the first argument alone; the list in the second one
      // is not looked at.
      v = a.Values[0].toInt() % 2 == 0;
    });
    PublishSetMethod(QStringLiteral("SetEKSPORT"), [this](const QVariant& v, TMRVPasInterpreterArgs& a) {
      exported[VarToStr(a.Values[0])] = v;
    });
    interpreter.SetMainObject(this);
    interpreter.RegisterFunctionNames(QStringLiteral("Kwota"), varCurrency, QString(), QStringLiteral("GetKWOTA"), {varInteger});
    // Tekst is registered twice under one handler, once for a number and once for a string. The
    // handler copes with both because it turns its argument into text with VarToStr.
    interpreter.RegisterFunctionNames(QStringLiteral("Tekst"), varString, QString(), QStringLiteral("GetTEKST"), {varInteger});
    interpreter.RegisterFunctionNames(QStringLiteral("Tekst"), varString, QString(), QStringLiteral("GetTEKST"), {varString});
    interpreter.RegisterFunctionNames(QStringLiteral("PustyWynik"), varBoolean, QString(), QStringLiteral("GetNULLResult"), {});
    // The last parameter type is the one that receives a bracketed list, as in Tak(7, [1, 2]).
    interpreter.RegisterFunctionNames(QStringLiteral("Tak"), varBoolean, QString(), QStringLiteral("GetTAK"),
                                      {varInteger, 8192 + varByte});
    // Only a set handler is given and the get name is empty, because the scripts use Eksport
    // solely as the target of an assignment.
    interpreter.RegisterFunctionNames(QStringLiteral("Eksport"), varVariant, QStringLiteral("SetEKSPORT"), QString(),
                                      {varString});
  }

  TMRVPasInterpreter& PasInterpreter() override { return interpreter; }
  // Succeeds for whatever symbol is asked and builds the text from it, so a field lookup through
  // this object cannot fail.
  bool ReadBindingField(const QString& symbol, int, QVariant& value) override {
    value = QString(QStringLiteral("Wartość ") + symbol);
    return true;
  }
  void SetCurrentIndex(int) override {}
  void SetCurrentXSDClass(TXSDClass*) override {}
  void ClearResultFlags() override { nullResult = false; }
  bool NULLResult() const override { return nullResult; }
  bool HideResult() const override { return false; }
  QStringList& ListaBledowXML() override { return errors; }
  ekspedon::TFormulData* CurrentFormulData() const override { return current; }
  void SetCurrentFormulData(ekspedon::TFormulData* form) override { current = form; }
  // The method is const, so main is seen as const here, while the interface asks for a plain
  // pointer; the cast bridges the two.
  ekspedon::TFormulData* MainFormulDataToXML() const override { return const_cast<ekspedon::TFormulData*>(&main); }
  bool ResetCurrentFormulData() const override { return false; }
  void SetResetCurrentFormulData(bool) override {}

  TMRVPasInterpreter interpreter;
  QHash<int, Currency> amounts;
  QHash<QString, QVariant> exported;
  QStringList errors;
  bool nullResult = false;
  ekspedon::TFormulData main;
  // Points into the same object, so a copied context would still refer to the main of the one it
  // was copied from.
  ekspedon::TFormulData* current = &main;
};

// The library unit that the small scripts call into. Dochod cuts a loss to zero: Dochod(5, 6)
// takes the larger sixth amount from the fifth and so returns 0. Licznik is a unit variable that
// Nastepny raises on each call. Start writes the text "Pole 1" under the key NIP through
// SetEKSPORT.
const char* const kInitialScript = R"(
const ROK = 2017;
type TPozycja = record Kod: String; Kwota: Currency; end;
var Pozycje: array[1..50] of TPozycja;
    Licznik: Integer;
function Dochod(Przychod, Koszty: Integer): Currency;
begin
  Result := Kwota(Przychod) - Kwota(Koszty);
  if Result < 0 then Result := 0;
end;
function Grosze(x: Currency): Currency;
begin
  Result := x;
end;
function Nastepny: Integer;
begin
  Licznik := Licznik + 1;
  Result := Licznik;
end;
procedure Start;
begin
  Eksport('NIP') := Tekst(1);
end;
)";

// The condition flag decides which evaluation function RunAll calls; typeVar is passed on for
// value scripts only.
struct Script {
  bool condition;
  QString text;
  int typeVar;
};

// Gives 25 scripts of each of ten kinds. The numbers wrap at different points, n after 150 and m
// after 141, so i = 4 gives Dochod(5,6) and i = 154 gives Dochod(5,16). Kinds that use n alone do
// repeat their text: i = 0 and i = 150 both give Kwota(1).
std::vector<Script> DeclarationScripts() {
  std::vector<Script> s;
  for (int i = 0; i < 250; ++i) {
    const QString n = QString::number(1 + i % 150);
    const QString m = QString::number(2 + i % 140);
    switch (i % 10) {
      case 0: s.push_back({false, QStringLiteral("Kwota(") + n + u')', varCurrency}); break;
      case 1: s.push_back({false, QStringLiteral("P") + n, varUString}); break;
      case 2:
        s.push_back({false, QStringLiteral("if Kwota(") + n + QStringLiteral(")=0 then PustyWynik else Result:=Kwota(") + n + u')',
                     varCurrency});
        break;
      case 3: s.push_back({false, QStringLiteral("Tekst(") + n + u')', varUString}); break;
      case 4: s.push_back({false, QStringLiteral("Dochod(") + n + u',' + m + u')', varCurrency}); break;
      case 5: s.push_back({true, QStringLiteral("Kwota(") + n + QStringLiteral(") > 0"), varBoolean}); break;
      // Here i ends in 6 and 150 is a multiple of 10, so n always ends in 7. It is odd, and GetTAK
      // answers false for all of these.
      case 6: s.push_back({true, QStringLiteral("Tak(") + n + QStringLiteral(", [1, 2])"), varBoolean}); break;
      case 7:
        s.push_back({false, QStringLiteral("Kwota(") + n + QStringLiteral(") + Kwota(") + m + QStringLiteral(") - Kwota(3)"),
                     varCurrency});
        break;
      case 8: s.push_back({true, QStringLiteral("1"), varBoolean}); break;
      // The one kind with its own declarations and a begin block, where the others are a bare
      // expression or statement.
      default:
        s.push_back({false, QStringLiteral("var x: Currency;\nbegin\n  x := Grosze(Kwota(") + n +
                                QStringLiteral(") * 2);\n  Result := x;\nend;"),
                     varCurrency});
        break;
    }
  }
  return s;
}

void RunAll(BenchContext& c, const std::vector<Script>& scripts) {
  for (const Script& s : scripts) {
    // Both use and value start afresh for each script, so a result cannot carry over from the
    // script before.
    bool use = true;
    if (s.condition) {
      MRVScriptGetCondition(c, nullptr, s.text, 0, use);
    } else {
      QVariant value = VarNull();
      MRVScriptGetValue(c, nullptr, QStringLiteral("Pole"), s.text, s.typeVar, 0, use, value);
      benchmark::DoNotOptimize(value);
    }
    benchmark::DoNotOptimize(use);
  }
}

// The scripts of one declaration against a library prepared once.
void BM_DeclarationScripts(benchmark::State& state) {
  BenchContext c;
  MRVPrepareInitialScript(c.interpreter, QString::fromUtf8(kInitialScript));
  const std::vector<Script> scripts = DeclarationScripts();
  for (auto _ : state) RunAll(c, scripts);
  // The context outlives the loop, so its error list is looked at once, after the timing.
  if (!c.errors.isEmpty()) state.SkipWithError("scripts reported errors");
  state.SetItemsProcessed(state.iterations() * std::int64_t(scripts.size()));
}
BENCHMARK(BM_DeclarationScripts)->Unit(benchmark::kMillisecond);

// One declaration from the start: interpreter, registration, library and Start.
void BM_DeclarationWithPreparation(benchmark::State& state) {
  const std::vector<Script> scripts = DeclarationScripts();
  for (auto _ : state) {
    // Built inside the loop, so making and destroying the context are part of the measured time.
    BenchContext c;
    MRVPrepareInitialScript(c.interpreter, QString::fromUtf8(kInitialScript));
    RunAll(c, scripts);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(scripts.size()));
}
BENCHMARK(BM_DeclarationWithPreparation)->Unit(benchmark::kMillisecond);

// A single small value script.
void BM_OneValueScript(benchmark::State& state) {
  BenchContext c;
  MRVPrepareInitialScript(c.interpreter, QString::fromUtf8(kInitialScript));
  // 45 is not a multiple of 7, so its amount is not zero and the else branch runs, calling Kwota a
  // second time.
  const QString script = QStringLiteral("if Kwota(45)=0 then PustyWynik else Result:=Kwota(45)");
  for (auto _ : state) {
    bool use = true;
    QVariant value = VarNull();
    MRVScriptGetValue(c, nullptr, QStringLiteral("P_45"), script, varCurrency, 0, use, value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_OneValueScript);

}  // namespace

BENCHMARK_MAIN();
