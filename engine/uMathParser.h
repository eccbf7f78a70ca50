#pragma once

// Evaluator of the small arithmetic expressions that amount boxes accept in
// place of a number ("1200+345,50", "(1500-200)*12", "2sqrt(9)").
//
// Every parser owns all of its state: its decimal and thousands separators,
// its registry of named functions and the function instances it has made.
// Nothing is shared between parsers, so a parser may be used on any thread
// (one thread at a time per parser).

#include "platform/FormatSettings.h"

#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <variant>

enum TVosk2LIBFormulaParseError : std::uint8_t {
  fpe_none,
  fpe_divideByZero,
  fpe_WrongType,
  fpe_WrongTypes,
  fpe_WrongPlaceMark,
  fpe_UnexpectedChar,
  fpe_FloatError,
  fpe_SubtractText,
  fpe_MathFunctionErr,
  fpe_bracketInExpectedEndOff,
  fpe_TooManyDecimalSeparators,
  fpe_ThousandSeparatorInWrongPlace,
  fpe_WrongNamberOfParameters,  // reserved: neither the parser nor sqrt/sqr raise it
  fpe_WrongTypeOfParameters,
  fpe_unknownSymbol,
  fpe_ResultWrongType,
};

// One value of a formula: a 64-bit integer, an extended number, a text or a
// Boolean.
using TFormulaValue = std::variant<std::int64_t, long double, QString, bool>;
using TFormulaValues = QList<TFormulaValue>;

enum TTypSkladnikaWzoru : std::uint8_t {
  sw_nil,                       // removed
  sw_ZnakMatematyczny,          // an operator character
  sw_LiczbaZmiennoprzecinkowa,  // a number with a decimal separator
  sw_LiczbaCalkowita,           // a whole number
  sw_Boolean,
  sw_Tekst,                     // a quoted text
  sw_Funkcja,                   // a symbol
  sw_Nawias,                    // a bracket group or a computed part
  sw_Czesc,
  sw_Komentarz,
};

// One token of a formula.
struct TSkladnikWzoru {
  QString Tekst;
  TTypSkladnikaWzoru typ = sw_nil;
  TFormulaValues Values;
  int txPos = 0;       // index of the token's last character
  int txStart = 0;     // index of the token's first character
  QChar znakMat;       // sign folded into the operand ('+' or '-'), else 0
};

// Base of the named functions a formula may call.
class TVosk2LIBMathFunction {
 public:
  virtual ~TVosk2LIBMathFunction() = default;

  virtual QString Name() const = 0;
  // 0 in the base.
  virtual long double ResultValue();
  // The base clears the function's error and returns ResultValue as one value.
  virtual TFormulaValues ResultArray();

  void SetParams(const TFormulaValues& params) { FParams = params; }
  TVosk2LIBFormulaParseError ErrorCode() const { return FErrorCode; }
  const QString& ErrorText() const { return FErrorText; }

 protected:
  const TFormulaValues& Params() const { return FParams; }
  void SetError(TVosk2LIBFormulaParseError code, const QString& text);
  void ClearError();

 private:
  TFormulaValues FParams;
  TVosk2LIBFormulaParseError FErrorCode = fpe_none;
  QString FErrorText;
};

// Square root of each argument; a negative argument raises std::domain_error.
class TVosk2LIB_sqrt final : public TVosk2LIBMathFunction {
 public:
  QString Name() const override { return QStringLiteral("sqrt"); }
  TFormulaValues ResultArray() override;
};

// Square of each argument; a result too large raises std::overflow_error.
class TVosk2LIB_sqr final : public TVosk2LIBMathFunction {
 public:
  QString Name() const override { return QStringLiteral("sqr"); }
  TFormulaValues ResultArray() override;
};

// A registered function class: makes a new instance.
using TVosk2LIBMathFunctionClass = std::function<std::unique_ptr<TVosk2LIBMathFunction>()>;

template <class T>
TVosk2LIBMathFunctionClass MathFunctionClass() {
  return [] { return std::unique_ptr<TVosk2LIBMathFunction>(new T()); };
}

class TVosk2LIBFormulaParse;

using TVosk2LIBGetValueEvent =
    std::function<void(TVosk2LIBFormulaParse& Sender, const QString& phrase,
                       const TFormulaValues& aParams, TFormulaValue& Value, bool& handled)>;
using TVosk2LIBGetValueExtEvent =
    std::function<void(TVosk2LIBFormulaParse& Sender, const QString& phrase,
                       const TFormulaValues& aParams, TFormulaValues& Value, bool& handled)>;

class TVosk2LIBFormulaParse {
 public:
  // Bracket groups nest at most this deep; an opening bracket beyond it is
  // reported as an unexpected character.
  static constexpr int kMaxNestingDepth = 64;

  // Reads numbers with the decimal separator of `fs` and no thousands
  // separator, as the form view and the questionnaire hand texts over. The
  // registry starts with sqrt and sqr.
  explicit TVosk2LIBFormulaParse(const TFormatSettings& fs = PolishFormatSettings());
  ~TVosk2LIBFormulaParse();
  TVosk2LIBFormulaParse(const TVosk2LIBFormulaParse&) = delete;
  TVosk2LIBFormulaParse& operator=(const TVosk2LIBFormulaParse&) = delete;

  const QString& Formula() const { return FFormula; }
  // Stores the text and resets the evaluation (error and results cleared).
  void SetFormula(const QString& formula);
  bool Calculated() const { return FCalculated; }

  // These evaluate first when the formula has not been evaluated yet.
  TVosk2LIBFormulaParseError ErrorCode();
  // 0-based index into Formula where the error was found.
  int ErrorPos();
  QString ErrorText();
  const TFormulaValues& Results();
  // The first result as a number: 0 without results; a result that is not a
  // number sets fpe_ResultWrongType and gives 0.
  long double ResultValue();

  // Separators used when reading numbers; QChar(0) means none. Changing one
  // resets the evaluation.
  QChar InternalDecimalSeparator() const { return FDecimalSeparator; }
  void SetInternalDecimalSeparator(QChar c);
  QChar InternalThousandSeparator() const { return FThousandSeparator; }
  void SetInternalThousandSeparator(QChar c);

  // Optional host lookups of symbols, asked before the registered functions.
  TVosk2LIBGetValueEvent OnGetValue;
  TVosk2LIBGetValueExtEvent OnGetValueExt;

  // Adds function classes under their Name (compared without regard to
  // letter case), skipping names already present.
  void RegisterMathFunctions(std::initializer_list<TVosk2LIBMathFunctionClass> classes);
  void RegisterStandardMathFunctions();

 private:
  struct Abort {};
  enum class ReadState { None, Whole, Symbol, Decimal };

  void Evaluate();
  void EnsureEvaluated();
  void ResetEvaluation();
  [[noreturn]] void Fail(TVosk2LIBFormulaParseError code, int pos, const QString& text);

  TFormulaValues EvaluateLevel(int& pos, QChar closing, int depth, bool& moreArgs);
  TSkladnikWzoru ReadQuoted(int& pos);
  void ReduceLevel(QList<TSkladnikWzoru>& tokens, TFormulaValues& result);
  int FoldSign(QList<TSkladnikWzoru>& tokens, int index, bool& folded);
  void ConvertNumber(TSkladnikWzoru& token, int sign);
  void EvaluateSymbol(QList<TSkladnikWzoru>& tokens, int index, int sign);
  TVosk2LIBMathFunction* FindFunction(const QString& name);

  QString FFormula;
  bool FCalculated = false;
  TVosk2LIBFormulaParseError FErrorCode = fpe_none;
  int FErrorPos = 0;
  QString FErrorText;
  TFormulaValues FResults;
  int FEndPos = 0;  // where the top level stopped reading
  QChar FDecimalSeparator;
  QChar FThousandSeparator;

  // Keys are case-folded names.
  std::map<QString, TVosk2LIBMathFunctionClass> FRegistry;
  std::map<QString, std::unique_ptr<TVosk2LIBMathFunction>> FFunctionCache;
};

// Sets the parser's formula and returns its ResultValue; the caller then reads
// ErrorCode and keeps the typed text when it is not fpe_none.
long double EvaluateFormula(TVosk2LIBFormulaParse& parser, const QString& text);

// Reformats a number text for display: a text that holds the decimal
// separator of `fs` and reads as a number with `fs` comes back formatted with
// the display format `format` (FormatFloat pictures, "0.00"); any other text
// comes back unchanged.
QString FormatNumberText(const QString& text, const QString& format,
                         const TFormatSettings& fs = PolishFormatSettings());

// Whether a typed text goes to the parser at all: it holds one of
// * / : + - ( ) [ ] { } ; or a double quote.
bool IsFormulaText(const QString& text);
