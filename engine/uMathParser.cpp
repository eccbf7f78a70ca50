/*
 * Evaluates formula text and yields a list of numbers, texts or booleans, or an error with code,
 * position and message. Evaluation is lazy: setting the formula or a separator clears the stored
 * outcome, and the next query of a result or error runs it. A recursive reader splits one bracket
 * level into tokens, evaluating inner brackets as it meets them. The level's tokens are then
 * reduced in a fixed order: numbers, symbols, products, sums, comparisons. A formula error is
 * stored in the parser and thrown as Abort, which unwinds the recursion up to Evaluate.
 */
#include "engine/uMathParser.h"

#include "platform/TextFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Msg fills the placeholders by position, so the number and order of "%s" in a pattern must match
// the arguments its callers pass.
const char16_t kMsgDivideByZero[] = u"Wystąpiło dzielenie przez zero.";
const char16_t kMsgWrongType[] = u"Składnik \"%s\" jest niewłaściwego typu - oczekiwano liczby.";
const char16_t kMsgWrongTypes[] = u"Wystąpiły różne typy składników.";
const char16_t kMsgWrongPlaceMark[] = u"Znak \"%s\" jest na niewłaściwym miejscu";
const char16_t kMsgUnexpectedChar[] = u"Wystąpił nieoczekiwany znak \"%s\".";
const char16_t kMsgFloatError[] = u"Zbyt duża liczba \"%s\".";
const char16_t kMsgSubtractText[] = u"Tekstów nie można odejmować.";
const char16_t kMsgMathFunctionErr[] = u"Błąd obliczeń w \"%s\".";
const char16_t kMsgExpectedEnd[] = u"Nie wystąpił oczekiwany znak \"%s\".";
const char16_t kMsgTooManyDecimalSeparators[] = u"W liczbie %s wpisano zbyt dużo znaków dziesiętnych.";
const char16_t kMsgThousandSeparator[] =
    u"W tekście %s znak separatora tysięcy jest na niewłaściwym miejscu.";
const char16_t kMsgWrongTypeOfParameters[] = u"Parametr %s funkcji \"%s\" jest niewłaściwego typu.";
const char16_t kMsgUnknownSymbol[] = u"Wystąpił nieznany symbol \"%s\".";
const char16_t kMsgResultWrongType[] = u"Niewłaściwy typ wyniku.";

// Fills the "%s" placeholders of a message in order.
QString Msg(const char16_t* pattern, std::initializer_list<QString> args = {}) {
  const QString p = QString::fromUtf16(pattern);
  QString out;
  auto arg = args.begin();
  for (qsizetype i = 0; i < p.size(); ++i) {
    // With no argument left, "%s" stays in the output as it is. Inserted text is not scanned
    // again, so a "%s" typed in a formula does not use up the next argument.
    if (p[i] == u'%' && i + 1 < p.size() && p[i + 1] == u's' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += p[i];
    }
  }
  return out;
}

// Trims characters up to the blank from both ends, as typed numbers and
// symbols are trimmed.
QString TrimBlanks(const QString& s) {
  // Control characters such as tabs and line breaks count as blanks too. In a text of blanks only,
  // b runs up to e and the result is empty.
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.mid(b, e - b);
}

bool IsOperator(const TSkladnikWzoru& t) { return t.typ == sw_ZnakMatematyczny; }
// sw_nil marks a token that an earlier step has used up, so it is neither operator nor operand.
bool IsOperand(const TSkladnikWzoru& t) { return t.typ != sw_ZnakMatematyczny && t.typ != sw_nil; }
bool IsOp(const TSkladnikWzoru& t, char16_t c) { return IsOperator(t) && t.Tekst.size() == 1 && t.Tekst[0] == c; }
bool IsProductOp(const TSkladnikWzoru& t) { return IsOp(t, u'*') || IsOp(t, u'/') || IsOp(t, u':'); }
bool IsSignOp(const TSkladnikWzoru& t) { return IsOp(t, u'+') || IsOp(t, u'-'); }
bool IsComparisonOp(const TSkladnikWzoru& t) { return IsOp(t, u'<') || IsOp(t, u'=') || IsOp(t, u'>'); }

// Whole numbers and floating values are separate alternatives, so integer sums and products stay
// exact until a floating operand joins in.
bool IsInteger(const TFormulaValue& v) { return std::holds_alternative<std::int64_t>(v); }
bool IsFloat(const TFormulaValue& v) { return std::holds_alternative<long double>(v); }
bool IsNumeric(const TFormulaValue& v) { return IsInteger(v) || IsFloat(v); }
bool IsText(const TFormulaValue& v) { return std::holds_alternative<QString>(v); }
bool IsBoolean(const TFormulaValue& v) { return std::holds_alternative<bool>(v); }

// The value must be numeric: std::get throws for a text or a boolean, so callers test with
// IsNumeric first. A 64-bit mantissa holds every std::int64_t exactly, so the conversion loses
// nothing.
long double AsExtended(const TFormulaValue& v) {
  if (IsInteger(v)) return static_cast<long double>(std::get<std::int64_t>(v));
  return std::get<long double>(v);
}

// The text of a value for messages about arguments.
QString ValueText(const TFormulaValue& v) {
  if (IsText(v)) return std::get<QString>(v);
  if (IsBoolean(v)) return std::get<bool>(v) ? QStringLiteral("True") : QStringLiteral("False");
  if (IsInteger(v)) return QString::number(std::get<std::int64_t>(v));
  return QString::number(static_cast<double>(std::get<long double>(v)), 'g', 15);
}

QChar ClosingFor(QChar open) {
  switch (open.unicode()) {
    case u'(': return QLatin1Char(')');
    case u'[': return QLatin1Char(']');
    default: return QLatin1Char('}');
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Functions

long double TVosk2LIBMathFunction::ResultValue() { return 0; }

// The default for functions with a single value: it wraps ResultValue in a list of one. The error
// is cleared first because the parser reuses function objects, and a failure of an earlier call
// would otherwise be read as one of this call.
TFormulaValues TVosk2LIBMathFunction::ResultArray() {
  ClearError();
  return {TFormulaValue(ResultValue())};
}

void TVosk2LIBMathFunction::SetError(TVosk2LIBFormulaParseError code, const QString& text) {
  FErrorCode = code;
  FErrorText = text;
}

void TVosk2LIBMathFunction::ClearError() {
  FErrorCode = fpe_none;
  FErrorText.clear();
}

namespace {

// Applies `op` to the value of each argument; a non-numeric argument sets the
// function's parameter error.
template <class Op>
bool EachNumericArgument(const TFormulaValues& params, const QString& name, TFormulaValues& out,
                         Op op, const std::function<void(const QString&)>& fail) {
  // One value goes out for each argument, so sqrt(4;9) gives 2 and 3. Arguments are converted to
  // long double, so results are floating even for whole numbers. The loop stops at the first
  // non-numeric argument; values already in `out` are dropped later, when EvaluateSymbol sees the
  // error code.
  for (const TFormulaValue& p : params) {
    if (!IsNumeric(p)) {
      fail(Msg(kMsgWrongTypeOfParameters, {u'"' + ValueText(p) + u'"', name}));
      return false;
    }
    out.append(TFormulaValue(op(AsExtended(p))));
  }
  return true;
}

}  // namespace

TFormulaValues TVosk2LIB_sqrt::ResultArray() {
  ClearError();
  TFormulaValues out;
  EachNumericArgument(
      Params(), Name(), out,
      [](long double x) {
        // EvaluateSymbol catches this and reports fpe_MathFunctionErr with the text of the whole
        // call.
        if (x < 0) throw std::domain_error("sqrt of a negative number");
        return std::sqrt(x);
      },
      [this](const QString& text) { SetError(fpe_WrongTypeOfParameters, text); });
  return out;
}

TFormulaValues TVosk2LIB_sqr::ResultArray() {
  ClearError();
  TFormulaValues out;
  EachNumericArgument(
      Params(), Name(), out,
      [](long double x) {
        const long double r = x * x;
        if (!std::isfinite(r)) throw std::overflow_error("sqr overflow");
        return r;
      },
      [this](const QString& text) { SetError(fpe_WrongTypeOfParameters, text); });
  return out;
}

// ---------------------------------------------------------------------------
// Parser

TVosk2LIBFormulaParse::TVosk2LIBFormulaParse(const TFormatSettings& fs)
    : FDecimalSeparator(fs.DecimalSeparator), FThousandSeparator(QChar(0)) {
  // Only the decimal separator comes from the format settings. The null thousand separator turns
  // digit grouping off until SetInternalThousandSeparator sets one.
  RegisterStandardMathFunctions();
}

TVosk2LIBFormulaParse::~TVosk2LIBFormulaParse() = default;

// A class here is a factory. One temporary object is built just to learn the function's name,
// which is stored case-folded so that lookup ignores case. Empty factories and those returning
// null are skipped.
void TVosk2LIBFormulaParse::RegisterMathFunctions(
    std::initializer_list<TVosk2LIBMathFunctionClass> classes) {
  for (const TVosk2LIBMathFunctionClass& cls : classes) {
    if (!cls) continue;
    const std::unique_ptr<TVosk2LIBMathFunction> probe = cls();
    if (!probe) continue;
    FRegistry.emplace(probe->Name().toCaseFolded(), cls);  // keeps a present name
  }
}

void TVosk2LIBFormulaParse::RegisterStandardMathFunctions() {
  RegisterMathFunctions({MathFunctionClass<TVosk2LIB_sqrt>(), MathFunctionClass<TVosk2LIB_sqr>()});
}

// Creates the function object on first use and keeps it in the cache, which owns it; callers get a
// plain pointer. One object serves all calls of that name. In sqrt(sqrt(16)) the inner call is
// finished before the outer one sets its parameters, so they do not mix. An unknown name gives
// nullptr.
TVosk2LIBMathFunction* TVosk2LIBFormulaParse::FindFunction(const QString& name) {
  const QString key = name.toCaseFolded();
  if (auto it = FFunctionCache.find(key); it != FFunctionCache.end()) return it->second.get();
  auto reg = FRegistry.find(key);
  if (reg == FRegistry.end()) return nullptr;
  std::unique_ptr<TVosk2LIBMathFunction> fn = reg->second();
  if (!fn) return nullptr;
  TVosk2LIBMathFunction* raw = fn.get();
  FFunctionCache.emplace(key, std::move(fn));
  return raw;
}

void TVosk2LIBFormulaParse::ResetEvaluation() {
  FCalculated = false;
  FErrorCode = fpe_none;
  FErrorPos = 0;
  FErrorText.clear();
  FResults.clear();
}

// Resets even when the text is the same, so setting a formula again asks the value handlers anew.
// The separator setters, in contrast, keep the outcome when nothing changes.
void TVosk2LIBFormulaParse::SetFormula(const QString& formula) {
  FFormula = formula;
  ResetEvaluation();
}

void TVosk2LIBFormulaParse::SetInternalDecimalSeparator(QChar c) {
  if (c == FDecimalSeparator) return;
  FDecimalSeparator = c;
  ResetEvaluation();
}

void TVosk2LIBFormulaParse::SetInternalThousandSeparator(QChar c) {
  if (c == FThousandSeparator) return;
  FThousandSeparator = c;
  ResetEvaluation();
}

void TVosk2LIBFormulaParse::EnsureEvaluated() {
  if (!FCalculated) Evaluate();
}

TVosk2LIBFormulaParseError TVosk2LIBFormulaParse::ErrorCode() {
  EnsureEvaluated();
  return FErrorCode;
}

int TVosk2LIBFormulaParse::ErrorPos() {
  EnsureEvaluated();
  return FErrorPos;
}

QString TVosk2LIBFormulaParse::ErrorText() {
  EnsureEvaluated();
  return FErrorText;
}

const TFormulaValues& TVosk2LIBFormulaParse::Results() {
  EnsureEvaluated();
  return FResults;
}

// Takes the first result only. An empty list gives 0, and a failed evaluation leaves the list
// empty, so a caller must look at ErrorCode to tell a real 0 from a failure.
long double TVosk2LIBFormulaParse::ResultValue() {
  EnsureEvaluated();
  if (FResults.isEmpty()) return 0;
  const TFormulaValue& first = FResults.first();
  if (IsNumeric(first)) return AsExtended(first);
  // This error arises after evaluation and stays until the next reset. ErrorCode can therefore be
  // fpe_none before this call and fpe_ResultWrongType after it, for instance for a formula that
  // gives a text.
  FErrorCode = fpe_ResultWrongType;
  FErrorPos = FEndPos;
  FErrorText = Msg(kMsgResultWrongType);
  return 0;
}

// Does not return. Code after a call relies on that, for example where a pointer was just found to
// be null or a function would otherwise end without a value.
void TVosk2LIBFormulaParse::Fail(TVosk2LIBFormulaParseError code, int pos, const QString& text) {
  FErrorCode = code;
  FErrorPos = pos;
  FErrorText = text;
  throw Abort{};
}

void TVosk2LIBFormulaParse::Evaluate() {
  // Set before the work starts, so a failed formula is not evaluated again by every query, and a
  // value handler that queries this parser during evaluation does not start a second run.
  FCalculated = true;
  FErrorCode = fpe_none;
  FErrorPos = 0;
  FErrorText.clear();
  FResults.clear();
  int pos = 0;
  bool moreArgs = false;
  try {
    // The outermost level has no closing bracket and its moreArgs is not used: a semicolon outside
    // brackets ends the formula, so "2;3" gives 2.
    TFormulaValues result = EvaluateLevel(pos, QChar(0), 0, moreArgs);
    FEndPos = pos;
    FResults = std::move(result);
  } catch (const Abort&) {
    FResults.clear();
  }
}

// ---------------------------------------------------------------------------
// Reading

TSkladnikWzoru TVosk2LIBFormulaParse::ReadQuoted(int& pos) {
  // `pos` stands after the opening quote. A doubled quote stands for one; ";"
  // ends the text as it ends any level.
  const int open = pos - 1;
  const int n = int(FFormula.size());
  QString text;
  while (pos < n) {
    const QChar c = FFormula[pos];
    if (c == u'"') {
      // Typing "a""b" gives the text a"b.
      if (pos + 1 < n && FFormula[pos + 1] == u'"') {
        text += c;
        pos += 2;
        continue;
      }
      ++pos;
      return TSkladnikWzoru{text, sw_Tekst, {TFormulaValue(text)}, pos - 1, open, QChar(0)};
    }
    if (c == u';') {
      ++pos;
      return TSkladnikWzoru{text, sw_Tekst, {TFormulaValue(text)}, pos - 1, open, QChar(0)};
    }
    text += c;
    ++pos;
  }
  Fail(fpe_bracketInExpectedEndOff, pos, Msg(kMsgExpectedEnd, {QStringLiteral("\"")}));
}

// Reads one argument or bracket content from `pos` up to `closing`, a semicolon or the end of the
// text, and returns its reduced values. On return `pos` stands after the terminator, and
// `moreArgs` is true when a semicolon ended the level, so the caller reads the next argument of
// the same bracket.
TFormulaValues TVosk2LIBFormulaParse::EvaluateLevel(int& pos, QChar closing, int depth,
                                                    bool& moreArgs) {
  QList<TSkladnikWzoru> tokens;
  ReadState state = ReadState::None;
  QString text;
  int start = -1;  // first non-blank character of the token being read
  int end = -1;    // last non-blank character of the token being read

  // Must run before `pos` moves on, since it records the position of the current character. Blanks
  // go into the text but leave `start` and `end` alone, so trailing blanks do not shift error
  // positions.
  auto addChar = [&](QChar c) {
    text += c;
    if (c.unicode() > u' ') {
      if (start < 0) start = pos;
      end = pos;
    }
  };
  // Turns the collected text into a token, typed by the reading state, and starts afresh. With
  // nothing collected it adds no token, so it can be called before any bracket, quote or operator.
  auto flush = [&] {
    if (state != ReadState::None) {
      const QString t = TrimBlanks(text);
      if (!t.isEmpty()) {
        TTypSkladnikaWzoru typ = sw_Funkcja;
        if (state == ReadState::Whole) typ = sw_LiczbaCalkowita;
        else if (state == ReadState::Decimal) typ = sw_LiczbaZmiennoprzecinkowa;
        tokens.append(TSkladnikWzoru{t, typ, {}, end, start, QChar(0)});
      }
    }
    state = ReadState::None;
    text.clear();
    start = end = -1;
  };

  const int n = int(FFormula.size());
  moreArgs = false;
  bool ended = false;
  while (pos < n) {
    const QChar c = FFormula[pos];
    const char16_t u = c.unicode();
    // The order of these tests matters. Terminators come before the separators, so a semicolon
    // ends the argument even if it is also set as a separator, and the decimal separator wins over
    // an equal thousand separator.
    if (!closing.isNull() && c == closing) {
      flush();
      ++pos;
      ended = true;
      break;
    }
    if (u == u';') {
      flush();
      ++pos;
      moreArgs = true;
      ended = true;
      break;
    }
    if (!FDecimalSeparator.isNull() && c == FDecimalSeparator) {
      // A separator inside a symbol stays part of the symbol. A second one in a number is accepted
      // here and reported by ConvertNumber, which can then show the whole number in the message.
      if (state == ReadState::None || state == ReadState::Whole) state = ReadState::Decimal;
      addChar(c);
      ++pos;
      continue;
    }
    if (!FThousandSeparator.isNull() && c == FThousandSeparator) {
      if (state == ReadState::None)
        Fail(fpe_ThousandSeparatorInWrongPlace, pos,
             Msg(kMsgThousandSeparator, {u'"' + FFormula + u'"'}));
      addChar(c);
      ++pos;
      continue;
    }
    if (u == u' ' || u == 0x201E) {
      // Blanks between tokens are skipped, but inside a token they are kept: "net sum" is one
      // symbol, and "2 3" is one number token, which ConvertNumber rejects unless the space is the
      // thousand separator.
      if (state != ReadState::None) addChar(c);
      ++pos;
      continue;
    }
    if (u == u'"') {
      flush();
      ++pos;
      tokens.append(ReadQuoted(pos));
      continue;
    }
    if (u == u'(' || u == u'[' || u == u'{') {
      flush();
      // Each bracket costs one recursive call, so the depth limit keeps a long run of opening
      // brackets from exhausting the stack.
      if (depth >= kMaxNestingDepth) Fail(fpe_UnexpectedChar, pos, Msg(kMsgUnexpectedChar, {QString(c)}));
      const int open = pos;
      const QChar close = ClosingFor(c);
      ++pos;
      TFormulaValues values;
      bool more = false;
      // Values of all arguments go into one flat list: "(1;2)" gives two values. An empty argument
      // adds nothing, so "(1;;2)" gives two values as well. A missing closing bracket makes the
      // inner call fail, which ends the loop.
      do {
        values += EvaluateLevel(pos, close, depth + 1, more);
      } while (more);
      tokens.append(TSkladnikWzoru{FFormula.mid(open, pos - open), sw_Nawias, values, pos - 1, open,
                                   QChar(0)});
      continue;
    }
    // The expected closing bracket was handled above, so this one has no partner or is of the
    // wrong kind, as in "(1]".
    if (u == u')' || u == u']' || u == u'}') Fail(fpe_UnexpectedChar, pos, Msg(kMsgUnexpectedChar, {QString(c)}));
    if (u == u'*' || u == u'+' || u == u'-' || u == u'/' || u == u':' || u == u'<' || u == u'=' ||
        u == u'>') {
      flush();
      tokens.append(TSkladnikWzoru{QString(c), sw_ZnakMatematyczny, {}, pos, pos, QChar(0)});
      ++pos;
      continue;
    }
    if (u >= u'0' && u <= u'9') {
      if (state == ReadState::None) state = ReadState::Whole;
      addChar(c);
      ++pos;
      continue;
    }
    // Any other character makes a symbol; a whole number ends before it.
    if (state == ReadState::Whole) flush();
    // In "2x" the number 2 has just become a token of its own and x starts a symbol; ReduceLevel
    // multiplies the two. Digits that follow stay in the symbol, as in "x1".
    state = ReadState::Symbol;
    addChar(c);
    ++pos;
  }
  if (!ended) {
    if (!closing.isNull()) Fail(fpe_bracketInExpectedEndOff, pos, Msg(kMsgExpectedEnd, {QString(closing)}));
    flush();
  }

  TFormulaValues result;
  ReduceLevel(tokens, result);
  return result;
}

// ---------------------------------------------------------------------------
// Reduction

int TVosk2LIBFormulaParse::FoldSign(QList<TSkladnikWzoru>& tokens, int index, bool& folded) {
  // The operators directly in front of an operand, from the operand backwards.
  auto prevLive = [&](int i) {
    --i;
    while (i >= 0 && tokens[i].typ == sw_nil) --i;
    return i;
  };
  // Returns the sign to apply to the operand and marks the used operators sw_nil. In "5--3" the
  // minus next to 3 stays for the sums pass and the one before it folds, giving 5-(-3) = 8. A
  // single leading minus, as in "-3", is not folded at all; the sums pass applies it.
  int sign = 1;
  folded = false;
  const int op1 = prevLive(index);
  if (op1 < 0 || !IsOperator(tokens[op1])) return sign;
  const int op2 = prevLive(op1);
  if (IsSignOp(tokens[op1]) && op2 >= 0 && IsProductOp(tokens[op2])) {
    // "2*-3": the sign belongs to the number.
    if (IsOp(tokens[op1], u'-')) sign = -sign;
    tokens[op1].typ = sw_nil;
    folded = true;
    return sign;
  }
  // The operator in front stays; earlier signs of the run fold into the operand.
  for (int m = op2; m >= 0 && IsSignOp(tokens[m]); m = prevLive(m)) {
    if (IsOp(tokens[m], u'-')) sign = -sign;
    tokens[m].typ = sw_nil;
    folded = true;
  }
  return sign;
}

void TVosk2LIBFormulaParse::ConvertNumber(TSkladnikWzoru& token, int sign) {
  QString digits = token.Tekst;
  if (!FThousandSeparator.isNull()) digits.remove(FThousandSeparator);

  // The magnitude is built before the sign is applied. It is at most 9223372036854775807 for
  // either sign, so negating it cannot overflow; a larger number fails with fpe_FloatError.
  if (token.typ == sw_LiczbaCalkowita) {
    std::int64_t value = 0;
    bool ok = !digits.isEmpty();
    for (QChar c : digits) {
      const char16_t u = c.unicode();
      if (u < u'0' || u > u'9' || __builtin_mul_overflow(value, 10, &value) ||
          __builtin_add_overflow(value, std::int64_t(u - u'0'), &value)) {
        ok = false;
        break;
      }
    }
    if (!ok) Fail(fpe_FloatError, token.txPos, Msg(kMsgFloatError, {token.Tekst}));
    token.Values = {TFormulaValue(sign < 0 ? -value : value)};
    return;
  }

  // A decimal number: digits with one decimal separator.
  std::string ascii;
  ascii.reserve(std::size_t(digits.size()));
  int separators = 0;
  int digitCount = 0;
  bool ok = true;
  for (QChar c : digits) {
    const char16_t u = c.unicode();
    if (!FDecimalSeparator.isNull() && c == FDecimalSeparator) {
      ++separators;
      // std::from_chars accepts only a point, whatever the locale, so "3,14" with a comma
      // separator is passed on as "3.14".
      ascii += '.';
    } else if (u >= u'0' && u <= u'9') {
      ++digitCount;
      ascii += char(u);
    } else {
      ok = false;
    }
  }
  long double value = 0;
  if (ok && separators == 1 && digitCount > 0) {
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The whole text must be consumed and the value must fit a long double; an out-of-range number
    // comes back through r.ec.
    ok = r.ec == std::errc() && r.ptr == ascii.data() + ascii.size() && std::isfinite(value);
  } else {
    ok = false;
  }
  if (!ok) {
    if (separators >= 2)
      Fail(fpe_TooManyDecimalSeparators, token.txPos, Msg(kMsgTooManyDecimalSeparators, {token.Tekst}));
    Fail(fpe_FloatError, token.txPos, Msg(kMsgFloatError, {token.Tekst}));
  }
  token.Values = {TFormulaValue(sign < 0 ? -value : value)};
}

// Resolves a symbol, taking a bracket right after it as its arguments. OnGetValueExt is asked
// first, then OnGetValue, then the registered functions, so a handler can replace a built-in name
// such as sqrt. The values end up in the symbol's token, with the folded sign applied.
void TVosk2LIBFormulaParse::EvaluateSymbol(QList<TSkladnikWzoru>& tokens, int index, int sign) {
  TSkladnikWzoru& sym = tokens[index];
  int group = index + 1;
  while (group < tokens.size() && tokens[group].typ == sw_nil) ++group;
  const bool hasGroup = group < tokens.size() && tokens[group].typ == sw_Nawias;
  const TFormulaValues params = hasGroup ? tokens[group].Values : TFormulaValues{};
  const QString fullText = hasGroup ? sym.Tekst + tokens[group].Tekst : sym.Tekst;
  const int endPos = hasGroup ? tokens[group].txPos : sym.txPos;

  TFormulaValues values;
  bool handled = false;
  bool failed = false;
  try {
    if (OnGetValueExt) OnGetValueExt(*this, sym.Tekst, params, values, handled);
    if (!handled && OnGetValue) {
      TFormulaValue v;
      OnGetValue(*this, sym.Tekst, params, v, handled);
      if (handled) values = {v};
    }
  } catch (...) {
    failed = true;
  }
  // Raised outside the try block on purpose: catch (...) would also swallow the Abort that Fail
  // throws.
  if (failed) Fail(fpe_MathFunctionErr, endPos, Msg(kMsgMathFunctionErr, {fullText}));

  if (!handled) {
    TVosk2LIBMathFunction* fn = FindFunction(sym.Tekst);
    if (!fn) Fail(fpe_unknownSymbol, sym.txStart, Msg(kMsgUnknownSymbol, {sym.Tekst}));
    try {
      // The cached object still holds the parameters of its previous call, so they are replaced
      // before ResultArray runs; ErrorCode is meaningful only afterwards.
      fn->SetParams(params);
      values = fn->ResultArray();
    } catch (...) {
      failed = true;
    }
    if (failed) Fail(fpe_MathFunctionErr, endPos, Msg(kMsgMathFunctionErr, {fullText}));
    if (fn->ErrorCode() != fpe_none) Fail(fn->ErrorCode(), endPos, fn->ErrorText());
  }

  // Values from handlers and from functions pass the same checks. Infinity and NaN become errors
  // here, and a folded minus is applied to every value of the list.
  for (TFormulaValue& v : values) {
    if (IsFloat(v)) {
      long double x = std::get<long double>(v);
      if (!std::isfinite(x)) Fail(fpe_MathFunctionErr, endPos, Msg(kMsgMathFunctionErr, {fullText}));
      if (sign < 0) v = -x;
    } else if (IsInteger(v)) {
      std::int64_t x = std::get<std::int64_t>(v);
      if (sign < 0) {
        // The smallest 64-bit integer has no positive counterpart, so negating it would overflow.
        if (x == std::numeric_limits<std::int64_t>::min())
          Fail(fpe_FloatError, endPos, Msg(kMsgFloatError, {fullText}));
        v = -x;
      }
    } else if (sign < 0) {
      Fail(fpe_WrongType, endPos, Msg(kMsgWrongType, {fullText}));
    }
  }

  sym.Values = std::move(values);
  sym.Tekst = fullText;
  sym.txPos = endPos;
  // The bracket now belongs to the call. Left in the list, the group in "sqrt(4)" would be added
  // as an operand of its own and give 6 instead of 2.
  if (hasGroup) tokens[group].typ = sw_nil;
}

namespace {

void DropRemoved(QList<TSkladnikWzoru>& tokens) {
  tokens.removeIf([](const TSkladnikWzoru& t) { return t.typ == sw_nil; });
}

// Tells whether two operands side by side mean a product: "2(3)", "(2)3" and "2x" do. A symbol on
// the left does not, since a bracket after it holds its arguments, nor does an operand that
// carries a folded sign.
bool Juxtaposable(const TSkladnikWzoru& left, const TSkladnikWzoru& right) {
  if (right.znakMat.unicode() != 0) return false;
  const bool rightIsNumber = right.typ == sw_LiczbaCalkowita || right.typ == sw_LiczbaZmiennoprzecinkowa;
  const bool rightIsSymbolOrGroup = right.typ == sw_Funkcja || right.typ == sw_Nawias;
  if (left.typ == sw_Nawias) return rightIsNumber || rightIsSymbolOrGroup;
  if (left.typ == sw_LiczbaCalkowita || left.typ == sw_LiczbaZmiennoprzecinkowa) return rightIsSymbolOrGroup;
  return false;
}

}  // namespace

// Each pass works on what the former one left: in "2+3*4" the products leave 2, + and 12, and the
// sums give 14. An empty level gives an empty result.
void TVosk2LIBFormulaParse::ReduceLevel(QList<TSkladnikWzoru>& tokens, TFormulaValues& result) {
  // Signs and numbers.
  for (int i = 0; i < tokens.size(); ++i) {
    TSkladnikWzoru& t = tokens[i];
    if (t.typ != sw_LiczbaCalkowita && t.typ != sw_LiczbaZmiennoprzecinkowa) continue;
    bool folded = false;
    const int sign = FoldSign(tokens, i, folded);
    if (folded) tokens[i].znakMat = sign < 0 ? QLatin1Char('-') : QLatin1Char('+');
    ConvertNumber(tokens[i], sign);
    if (sign < 0) tokens[i].Tekst.prepend(u'-');  // texts of later messages show the sign
  }
  // Symbols.
  for (int i = 0; i < tokens.size(); ++i) {
    if (tokens[i].typ != sw_Funkcja) continue;
    bool folded = false;
    const int sign = FoldSign(tokens, i, folded);
    if (folded) tokens[i].znakMat = sign < 0 ? QLatin1Char('-') : QLatin1Char('+');
    EvaluateSymbol(tokens, i, sign);
    if (sign < 0) tokens[i].Tekst.prepend(u'-');
  }
  // The passes below look at neighbours by index, so used-up tokens must be gone first.
  DropRemoved(tokens);

  // Products, left to right.
  auto requireNumber = [this](const TSkladnikWzoru& t) {
    // A list is no factor: "(1;2)*3" fails because the group has two values.
    if (t.Values.size() != 1 || !IsNumeric(t.Values.first()))
      Fail(fpe_WrongType, t.txPos, Msg(kMsgWrongType, {t.Tekst}));
  };
  auto checkedFloat = [this](long double v, const TSkladnikWzoru& at, const QString& text) {
    if (!std::isfinite(v)) Fail(fpe_FloatError, at.txPos, Msg(kMsgFloatError, {text}));
    return TFormulaValue(v);
  };
  auto multiply = [&](const TSkladnikWzoru& l, const TSkladnikWzoru& r, const QString& text) {
    const TFormulaValue& a = l.Values.first();
    const TFormulaValue& b = r.Values.first();
    // Two integers give an integer, and overflow is an error rather than a switch to floating
    // point.
    if (IsInteger(a) && IsInteger(b)) {
      std::int64_t p = 0;
      if (__builtin_mul_overflow(std::get<std::int64_t>(a), std::get<std::int64_t>(b), &p))
        Fail(fpe_FloatError, r.txPos, Msg(kMsgFloatError, {text}));
      return TFormulaValue(p);
    }
    return checkedFloat(AsExtended(a) * AsExtended(b), r, text);
  };

  QList<TSkladnikWzoru> out;
  out.reserve(tokens.size());
  for (int i = 0; i < tokens.size(); ++i) {
    const TSkladnikWzoru& cur = tokens[i];
    if (IsProductOp(cur)) {
      if (out.isEmpty() || !IsOperand(out.last()) || i + 1 >= tokens.size() || !IsOperand(tokens[i + 1]))
        Fail(fpe_WrongPlaceMark, cur.txPos, Msg(kMsgWrongPlaceMark, {cur.Tekst}));
      TSkladnikWzoru& l = out.last();
      const TSkladnikWzoru& r = tokens[++i];
      requireNumber(l);
      requireNumber(r);
      const QString text = l.Tekst + cur.Tekst + r.Tekst;
      TFormulaValue v;
      if (IsOp(cur, u'*')) {
        v = multiply(l, r, text);
      } else {
        // Division is floating even for whole numbers: "6/3" gives the floating value 2.
        const long double divisor = AsExtended(r.Values.first());
        if (divisor == 0) Fail(fpe_divideByZero, r.txPos, Msg(kMsgDivideByZero));
        v = checkedFloat(AsExtended(l.Values.first()) / divisor, r, text);
      }
      // The product replaces its left operand and takes the right operand's type, so a following
      // bracket can still multiply it: "6/2(3)" is worked left to right as 3*3 = 9.
      l = TSkladnikWzoru{text, r.typ, {v}, r.txPos, l.txStart, QChar(0)};
      continue;
    }
    if (IsOperand(cur) && !out.isEmpty() && IsOperand(out.last()) && Juxtaposable(out.last(), cur)) {
      TSkladnikWzoru& l = out.last();
      requireNumber(l);
      requireNumber(cur);
      const QString text = l.Tekst + cur.Tekst;
      const TFormulaValue v = multiply(l, cur, text);
      l = TSkladnikWzoru{text, sw_Nawias, {v}, cur.txPos, l.txStart, QChar(0)};
      continue;
    }
    out.append(cur);
  }
  tokens = std::move(out);

  // Sums, left to right. A comparison operator starts a new sum: the level's
  // result is then the comparison's, and only like operands are added.
  result.clear();
  bool started = false;
  bool several = false;
  int sign = 1;
  bool anyComparison = false;
  for (int i = 0; i < tokens.size(); ++i) {
    const TSkladnikWzoru& t = tokens[i];
    // Only signs and comparisons are left by now. A plus changes nothing and each minus flips the
    // sign, so "--(3)" gives 3.
    if (IsOperator(t)) {
      if (IsOp(t, u'-')) {
        sign = -sign;
      } else if (IsComparisonOp(t)) {
        anyComparison = true;
        result.clear();
        started = several = false;
        sign = 1;
      }
      continue;
    }
    // An operand without values adds nothing: "5+()" gives 5.
    if (t.Values.isEmpty()) {
      sign = 1;
      continue;
    }
    // A list passes through only when it is the first token, and nothing may be added to it. Even
    // "+(1;2)" fails, because the group is then the second token.
    if (t.Values.size() > 1) {
      if (i != 0) Fail(fpe_WrongTypes, t.txPos, Msg(kMsgWrongTypes));
      result = t.Values;
      started = several = true;
      sign = 1;
      continue;
    }
    if (several) Fail(fpe_WrongTypes, t.txPos, Msg(kMsgWrongTypes));
    const TFormulaValue& v = t.Values.first();
    if (IsText(v) && sign < 0) Fail(fpe_SubtractText, t.txPos, Msg(kMsgSubtractText));
    if (!started) {
      if (IsBoolean(v) && sign < 0) Fail(fpe_WrongTypes, t.txPos, Msg(kMsgWrongTypes));
      TFormulaValue first = v;
      if (sign < 0) {
        if (IsInteger(v)) {
          const std::int64_t x = std::get<std::int64_t>(v);
          if (x == std::numeric_limits<std::int64_t>::min())
            Fail(fpe_FloatError, t.txPos, Msg(kMsgFloatError, {t.Tekst}));
          first = -x;
        } else {
          // Text and booleans with a minus were refused above, so the value can only be floating
          // here.
          first = -std::get<long double>(v);
        }
      }
      result = {first};
      started = true;
    } else {
      // The first operand fixes the kind of the sum: texts are joined, so "a"+"b" gives ab,
      // numbers are added, and booleans or mixed kinds fail. An integer sum turns floating once a
      // floating operand arrives.
      TFormulaValue& acc = result.first();
      if (IsText(acc) && IsText(v)) {
        acc = std::get<QString>(acc) + std::get<QString>(v);
      } else if (IsNumeric(acc) && IsNumeric(v)) {
        if (IsInteger(acc) && IsInteger(v)) {
          std::int64_t s = 0;
          const bool overflow =
              sign < 0 ? __builtin_sub_overflow(std::get<std::int64_t>(acc), std::get<std::int64_t>(v), &s)
                       : __builtin_add_overflow(std::get<std::int64_t>(acc), std::get<std::int64_t>(v), &s);
          if (overflow) Fail(fpe_FloatError, t.txPos, Msg(kMsgFloatError, {t.Tekst}));
          acc = s;
        } else {
          const long double s = sign < 0 ? AsExtended(acc) - AsExtended(v) : AsExtended(acc) + AsExtended(v);
          if (!std::isfinite(s)) Fail(fpe_FloatError, t.txPos, Msg(kMsgFloatError, {t.Tekst}));
          acc = s;
        }
      } else {
        Fail(fpe_WrongTypes, t.txPos, Msg(kMsgWrongTypes));
      }
    }
    sign = 1;
  }
  if (!anyComparison) return;

  // Comparisons of neighbouring tokens, left to right.
  auto requireValue = [this](const TSkladnikWzoru& t) {
    if (!IsOperand(t) || t.Values.size() != 1) Fail(fpe_WrongTypes, t.txPos, Msg(kMsgWrongTypes));
  };
  // The list was moved away after the products pass; clearing it brings it back to a known empty
  // state.
  out.clear();
  bool last = false;
  for (int i = 0; i < tokens.size(); ++i) {
    const TSkladnikWzoru& cur = tokens[i];
    if (!IsComparisonOp(cur)) {
      out.append(cur);
      continue;
    }
    // A comparison needs a token on both sides, so "<3" and "3<" fail at the operator.
    if (out.isEmpty() || i + 1 >= tokens.size())
      Fail(fpe_WrongPlaceMark, cur.txPos, Msg(kMsgWrongPlaceMark, {cur.Tekst}));
    TSkladnikWzoru& l = out.last();
    const TSkladnikWzoru& r = tokens[++i];
    requireValue(l);
    requireValue(r);
    const TFormulaValue& a = l.Values.first();
    const TFormulaValue& b = r.Values.first();
    int cmp = 0;
    if (IsInteger(a) && IsInteger(b)) {
      const std::int64_t x = std::get<std::int64_t>(a);
      const std::int64_t y = std::get<std::int64_t>(b);
      cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else if (IsNumeric(a) && IsNumeric(b)) {
      const long double x = AsExtended(a);
      const long double y = AsExtended(b);
      cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else if (IsText(a) && IsText(b)) {
      // Texts compare by character code with case significant, so "B" is less than "a".
      cmp = std::get<QString>(a).compare(std::get<QString>(b), Qt::CaseSensitive);
    } else if (IsBoolean(a) && IsBoolean(b)) {
      cmp = int(std::get<bool>(a)) - int(std::get<bool>(b));
    } else {
      Fail(fpe_WrongTypes, r.txPos, Msg(kMsgWrongTypes));
    }
    last = IsOp(cur, u'<') ? cmp < 0 : (IsOp(cur, u'=') ? cmp == 0 : cmp > 0);
    // The outcome replaces the left operand. In "3>2>1" the second comparison therefore meets a
    // boolean and a number and fails with fpe_WrongTypes.
    l = TSkladnikWzoru{l.Tekst + cur.Tekst + r.Tekst, sw_Boolean, {TFormulaValue(last)}, r.txPos, l.txStart,
                       QChar(0)};
  }
  result = {TFormulaValue(last)};
}

// ---------------------------------------------------------------------------

long double EvaluateFormula(TVosk2LIBFormulaParse& parser, const QString& text) {
  parser.SetFormula(text);
  return parser.ResultValue();
}

// One operator, bracket, semicolon or quote is enough: "-5" counts as a formula, while "12,5" and
// a bare symbol such as "abc" do not. The comparison signs are not in the list.
bool IsFormulaText(const QString& text) {
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'*': case u'/': case u':': case u'+': case u'-': case u'(': case u')':
      case u'[': case u']': case u'{': case u'}': case u';': case u'"':
        return true;
      default:
        break;
    }
  }
  return false;
}

// Reformats only text that contains the decimal separator and reads as a number. With a comma
// separator "12,5" is formatted, while "12" or text that does not parse comes back unchanged.
QString FormatNumberText(const QString& text, const QString& format, const TFormatSettings& fs) {
  if (fs.DecimalSeparator.isNull() || !text.contains(fs.DecimalSeparator)) return text;
  long double value = 0;
  if (!TryStrToFloat(text, value, fs)) return text;
  return FormatFloat(format, value, fs);
}
