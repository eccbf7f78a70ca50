/*
 * Implements the script engine's values: how one kind turns into another, what the operators
 * yield, how types with their starting values are built, and how values cross to and from
 * QVariant. The private readers (ToInt64, ToFloat, ToCurrency, ToBool, ToText) report failure by
 * returning false. The Pas functions above them either pass that on, as PasConvertToCode does, or
 * throw a script error with a message, as PasToInt64 does. Binary arithmetic first settles Null
 * and text joining, then brings both operands to numbers with Numeric, and only then picks
 * integer, date, currency or float rules. Types are built together with a prototype value, and
 * arrays and records share their storage until MutableArray or MutableRecord is asked for a
 * writable copy.
 */
#include "ekspedonlib/engine/PasScriptValue.h"

#include "ekspedonlib/engine/XSDVariant.h"

#include <QHash>
#include <QLocale>

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// A type code with this bit set means an array, and the low twelve bits (mask 0xFFF) then hold the
// code of its elements. Only one level fits, so nested arrays show up as arrays of Variant.
constexpr int kArrayFlag = 0x2000;
// One more than the largest int64, so a range test has to treat it as an exclusive upper bound and
// its negative as an inclusive lower one.
constexpr long double kInt64Limit = 9223372036854775808.0L;  // 2^63

// Errors raised here carry no line or column, because a value does not know where in the script it
// was used.
[[noreturn]] void Fail(const QString& message) { throw EPasScriptError(message); }

// Script integers are all held as int64, so the declared width is enforced only by this test. For
// varUInt64 only the sign needs checking, and varInt64 falls to the default.
bool IntegerFits(int code, std::int64_t v) {
  switch (code) {
    case varSmallint: return v >= -32768 && v <= 32767;
    case varInteger: return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    case varShortInt: return v >= -128 && v <= 127;
    case varByte: return v >= 0 && v <= 255;
    case varWord: return v >= 0 && v <= 65535;
    case varLongWord: return v >= 0 && v <= 4294967295LL;
    case varUInt64: return v >= 0;
    default: return true;
  }
}

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
bool RoundToInt64(long double x, std::int64_t& out) {
  if (!std::isfinite(x)) return false;
  const long double r = std::nearbyintl(x);  // half to even
  // The test must come before the cast, since casting a float outside the int64 range is undefined
  // in C++. It runs on the rounded value, which is the one that gets cast.
  if (!(r >= -kInt64Limit && r < kInt64Limit)) return false;
  out = static_cast<std::int64_t>(r);
  return true;
}

// A raw amount counts ten-thousandths, so 0.3 becomes 3000, and digits past the fourth decimal are
// rounded half to even. False means the amount does not fit, and `out` is then left as it was.
bool CurrencyFromFloat(long double x, Currency& out) {
  std::int64_t raw = 0;
  if (!RoundToInt64(x * 10000.0L, raw)) return false;
  out = Currency::FromRaw(raw);
  return true;
}

// The multiplication is checked because whole numbers beyond about 922 trillion fit in int64 but
// not once scaled to ten-thousandths.
bool CurrencyFromInt(std::int64_t v, Currency& out) {
  std::int64_t raw = 0;
  if (__builtin_mul_overflow(v, Currency::kScale, &raw)) return false;
  out = Currency::FromRaw(raw);
  return true;
}

// Rounds half to even in pure integer arithmetic, matching RoundToInt64. For 2.5 the raw value
// 25000 splits into q = 2 and r = 5000, and the even q stays 2; for 3.5 the odd q = 3 goes up to
// 4.
std::int64_t CurrencyToIntRounded(Currency c) {
  const std::int64_t raw = c.Raw();
  std::int64_t q = raw / 10000;
  const std::int64_t r = raw % 10000;
  const std::int64_t ar = r < 0 ? -r : r;
  // The direction comes from the sign of raw and not of q, because q may be 0: -0.6 is raw -6000,
  // which gives q = 0 and must end as -1.
  if (ar > 5000 || (ar == 5000 && (q % 2) != 0)) q += raw < 0 ? -1 : 1;
  return q;
}

// Text forms of numbers: an optional sign, digits with one optional "." or
// "," and an optional exponent; blanks and control characters around.
bool ParseWhole(const QString& s, std::int64_t& out) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  // Refuses a text with no characters left after the sign, so a lone "-" is not read as 0.
  if (i == n) return false;
  std::uint64_t acc = 0;
  for (; i < n; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return false;
    // Keeps acc * 10 + 9 within 64 bits. Whatever is refused here would already exceed 2^63, so no
    // valid number is lost.
    if (acc > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return false;
    acc = acc * 10 + (c - u'0');
  }
  if (negative) {
    // A negative number may have a magnitude of exactly 2^63, one more than a positive one. That
    // case is answered with the constant, since 2^63 does not fit in int64 and could not be
    // negated there.
    if (acc > std::uint64_t(1) << 63) return false;
    out = acc == (std::uint64_t(1) << 63) ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(acc);
  } else {
    if (acc > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
    out = std::int64_t(acc);
  }
  return true;
}

// Checks the shape by hand and leaves only the arithmetic to Qt. At least one digit is required
// before any exponent, which keeps out words such as "inf" and "nan". Whole numbers too long for
// ParseWhole also end up here and become floats.
bool ParseDecimal(const QString& text, long double& out) {
  QString s = text;
  // Both separators become a point, so "1,5" and "1.5" read alike, while "1,000.5" has two points
  // and fails the test that the whole text was used.
  s.replace(u',', u'.');
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  int digits = 0;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++digits; }
  if (i < n && s[i] == u'.') {
    ++i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++digits; }
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    int expDigits = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { ++i; ++expDigits; }
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  bool ok = false;
  // The C locale expects a decimal point whatever the user's settings are, which matches the
  // replacement made above.
  const double v = QLocale::c().toDouble(s, &ok);
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// A text as a number: an integer when it is a whole number in range, else a
// float.
bool TextToNumber(const QString& text, TPasValue& out) {
  const QString s = TrimControl(text);
  std::int64_t i = 0;
  if (ParseWhole(s, i)) {
    out = TPasValue::Int(i);
    return true;
  }
  long double f = 0;
  if (ParseDecimal(s, f)) {
    out = TPasValue::Float(f);
    return true;
  }
  return false;
}

// Exact amounts from texts with up to four decimals; others through floats.
bool TextToCurrency(const QString& text, Currency& out) {
  const QString s = TrimControl(text);
  // A missing separator gives -1, so the maximum picks the one that is there. If both occur, the
  // later one is taken and the earlier stays in `whole`, where ParseWhole refuses it.
  const qsizetype sep = std::max(s.indexOf(u'.'), s.indexOf(u','));
  const QString whole = sep < 0 ? s : s.left(sep);
  const QString frac = sep < 0 ? QString() : s.mid(sep + 1);
  std::int64_t w = 0;
  bool fracDigits = frac.size() <= 4;
  for (QChar c : frac) fracDigits = fracDigits && c.unicode() >= u'0' && c.unicode() <= u'9';
  // Texts like ",5" or "-,5" have no whole digits to parse and go on to the float route below.
  if (fracDigits && !whole.isEmpty() && whole != u"-" && whole != u"+" && ParseWhole(whole, w)) {
    Currency c;
    if (!CurrencyFromInt(w, c)) return false;
    // Pads the decimals to four digits so that they count ten-thousandths: "12,5" gives w = 12 and
    // "5000", hence raw 120000 + 5000 = 125000.
    std::int64_t f = frac.isEmpty() ? 0 : QString(frac + QString(4 - frac.size(), u'0')).toLongLong();
    // The sign is taken from the text because w loses it for amounts between -1 and 0: "-0,50"
    // parses to w = 0 and still has to give raw -5000.
    if (whole.startsWith(u'-')) f = -f;
    std::int64_t raw = 0;
    if (__builtin_add_overflow(c.Raw(), f, &raw)) return false;
    out = Currency::FromRaw(raw);
    return true;
  }
  // Reached by more than four decimals or an exponent: "1,23456" goes through a float and is
  // rounded to raw 12346.
  TPasValue n;
  if (!TextToNumber(s, n)) return false;
  if (n.kind() == TPasValue::Kind::Integer) return CurrencyFromInt(n.IntValue(), out);
  return CurrencyFromFloat(n.FloatValue(), out);
}

bool TextToDate(const QString& text, long double& day) {
  QDateTime dt;
  if (!VarToDateTime(QVariant(text), dt)) return false;
  day = DateTimeToDayNumber(dt);
  return true;
}

// The value is narrowed to double first, so the text never shows digits beyond that precision.
QString FloatText(long double v) { return XSDFloatToStr(double(v)); }

QString DateText(long double day) {
  return VarToStr(VarFromDateTime(DayNumberToDateTime(double(day))));
}

// Null, arrays and records fall to the default and fail. Fractions round half to even, and True
// counts as -1, the same value Numeric gives it. A text such as "2,5" is read as a float first and
// then rounded to 2.
bool ToInt64(const TPasValue& v, std::int64_t& out) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: out = 0; return true;
    case K::Integer: out = v.IntValue(); return true;
    case K::Float: return RoundToInt64(v.FloatValue(), out);
    case K::Date: return RoundToInt64(v.DateValue(), out);
    case K::Currency: out = CurrencyToIntRounded(v.CurrValue()); return true;
    case K::Boolean: out = v.BoolValue() ? -1 : 0; return true;
    case K::String: {
      TPasValue n;
      if (!TextToNumber(v.StrValue(), n)) return false;
      if (n.kind() == K::Integer) { out = n.IntValue(); return true; }
      return RoundToInt64(n.FloatValue(), out);
    }
    default: return false;
  }
}

// Follows the same rules as ToInt64 without the rounding, so callers meet the same failures: Null,
// arrays, records and texts that are not numbers.
bool ToFloat(const TPasValue& v, long double& out) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: out = 0; return true;
    case K::Integer: out = static_cast<long double>(v.IntValue()); return true;
    case K::Float: out = v.FloatValue(); return true;
    case K::Date: out = v.DateValue(); return true;
    case K::Currency: out = v.CurrValue().ToExtended(); return true;
    case K::Boolean: out = v.BoolValue() ? -1 : 0; return true;
    case K::String: {
      TPasValue n;
      if (!TextToNumber(v.StrValue(), n)) return false;
      out = n.kind() == K::Integer ? static_cast<long double>(n.IntValue()) : n.FloatValue();
      return true;
    }
    default: return false;
  }
}

// Whole numbers and texts are scaled without passing through a float where possible, which keeps
// amounts exact. Only floats, dates and texts with an unusual form are rounded.
bool ToCurrency(const TPasValue& v, Currency& out) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: out = Currency(); return true;
    case K::Integer: return CurrencyFromInt(v.IntValue(), out);
    case K::Float: return CurrencyFromFloat(v.FloatValue(), out);
    case K::Date: return CurrencyFromFloat(v.DateValue(), out);
    case K::Currency: out = v.CurrValue(); return true;
    case K::Boolean: out = Currency::FromUnits(v.BoolValue() ? -1 : 0); return true;
    case K::String: return TextToCurrency(v.StrValue(), out);
    default: return false;
  }
}

bool ToBool(const TPasValue& v, bool& out) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: out = false; return true;
    case K::Boolean: out = v.BoolValue(); return true;
    case K::Integer: out = v.IntValue() != 0; return true;
    case K::Float: out = v.FloatValue() != 0; return true;
    case K::Date: out = v.DateValue() != 0; return true;
    case K::Currency: out = !v.CurrValue().IsZero(); return true;
    case K::String: {
      const QString s = TrimControl(v.StrValue());
      // The two words are tried before numbers and in any case of letters. Other texts count by
      // their number, so "0" is False and "-1" is True, and a text that is neither fails.
      if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) { out = true; return true; }
      if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) { out = false; return true; }
      long double f = 0;
      if (!ToFloat(v, f)) return false;
      out = f != 0;
      return true;
    }
    default: return false;
  }
}

// Unlike the other readers this one accepts Null, as an empty text. Only arrays and records fail.
bool ToText(const TPasValue& v, QString& out) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty:
    case K::Null: out.clear(); return true;
    case K::Integer: out = QString::number(v.IntValue()); return true;
    case K::Float: out = FloatText(v.FloatValue()); return true;
    case K::Date: out = DateText(v.DateValue()); return true;
    case K::Currency: out = XSDCurrToStr(v.CurrValue()); return true;
    case K::Boolean: out = v.BoolValue() ? QStringLiteral("True") : QStringLiteral("False"); return true;
    case K::String: out = v.StrValue(); return true;
    default: return false;
  }
}

// The prototype is the value that array items and record fields of this type start with. A code
// with no branch here, such as varVariant, keeps the default prototype.
TPasTypePtr MakeSimple(const char* name, int code) {
  auto t = std::make_shared<TPasType>();
  t->kind = TPasType::Kind::Simple;
  t->code = code;
  t->name = QString::fromLatin1(name);
  if (VarIsInteger(code)) t->prototype = TPasValue::Int(0);
  else if (code == varSingle || code == varDouble) t->prototype = TPasValue::Float(0);
  else if (code == varCurrency) t->prototype = TPasValue::Curr(Currency());
  else if (code == varDate) t->prototype = TPasValue::Date(0);
  else if (code == varBoolean) t->prototype = TPasValue::Bool(false);
  else if (code == varString) t->prototype = TPasValue::Str(QString());
  return t;
}

struct TBuiltin {
  const char* key;
  TPasTypePtr type;
};

// Order matters: PasTypeForCode returns the first entry with a given code, so "integer" must stay
// ahead of "longint", and "double" ahead of "extended" and "real". Names that share a code convert
// alike, which means Extended is kept as Double and Char follows the rules of String.
const std::vector<TBuiltin>& Builtins() {
  static const std::vector<TBuiltin> kTable = [] {
    std::vector<TBuiltin> v;
    auto add = [&v](const char* key, const char* name, int code) { v.push_back({key, MakeSimple(name, code)}); };
    add("integer", "Integer", varInteger);
    add("longint", "LongInt", varInteger);
    add("cardinal", "Cardinal", varLongWord);
    add("longword", "LongWord", varLongWord);
    add("smallint", "Smallint", varSmallint);
    add("shortint", "ShortInt", varShortInt);
    add("byte", "Byte", varByte);
    add("word", "Word", varWord);
    add("int64", "Int64", varInt64);
    add("uint64", "UInt64", varUInt64);
    add("single", "Single", varSingle);
    add("double", "Double", varDouble);
    add("extended", "Extended", varDouble);
    add("real", "Real", varDouble);
    add("currency", "Currency", varCurrency);
    add("date", "Date", varDate);
    add("tdatetime", "TDateTime", varDate);
    add("tdate", "TDate", varDate);
    add("boolean", "Boolean", varBoolean);
    add("string", "String", varString);
    add("unicodestring", "UnicodeString", varString);
    add("ansistring", "AnsiString", varString);
    add("widestring", "WideString", varString);
    add("char", "Char", varString);
    add("variant", "Variant", varVariant);
    add("olevariant", "OleVariant", varVariant);
    return v;
  }();
  return kTable;
}

// Integers keep the smaller variant types of their codes.
QVariant IntegerVariant(std::int64_t v, int code) {
  // The casts do not check the range, so the value should already have been converted to this
  // code: 300 with varByte would come out as 44.
  switch (code) {
    case varSmallint: return QVariant::fromValue(static_cast<short>(v));
    case varInteger: return QVariant::fromValue(static_cast<int>(v));
    case varShortInt: return QVariant::fromValue(static_cast<signed char>(v));
    case varByte: return QVariant::fromValue(static_cast<unsigned char>(v));
    case varWord: return QVariant::fromValue(static_cast<ushort>(v));
    case varLongWord: return QVariant::fromValue(static_cast<uint>(v));
    case varInt64: return QVariant::fromValue(static_cast<qlonglong>(v));
    case varUInt64: return QVariant::fromValue(static_cast<qulonglong>(v));
    default:
      // A code that names no integer type, such as varVariant, gets the narrower int when the
      // value fits and 64 bits otherwise.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant::fromValue(static_cast<int>(v));
      return QVariant::fromValue(static_cast<qlonglong>(v));
  }
}

// Arrays without a declared element type, such as those built by PasFromQVariant, count as arrays
// of Variant, and so do arrays whose elements are arrays or records.
int ElementCode(const TPasArray& a) {
  if (!a.elemType || a.elemType->kind != TPasType::Kind::Simple) return varVariant;
  return a.elemType->code;
}

// Numbers for arithmetic: empty is 0, booleans -1 and 0, texts are read.
TPasValue Numeric(const TPasValue& v) {
  using K = TPasValue::Kind;
  // The result is an integer, float, currency or date, or Null passed through unchanged. Null
  // therefore has to be dealt with by the caller, as PasBinary and PasUnary do first.
  switch (v.kind()) {
    case K::Empty: return TPasValue::Int(0);
    case K::Boolean: return TPasValue::Int(v.BoolValue() ? -1 : 0);
    case K::String: {
      TPasValue n;
      if (!TextToNumber(v.StrValue(), n))
        Fail(QStringLiteral("Nie można przekształcić tekstu '%1' na liczbę").arg(v.StrValue().left(100)));
      return n;
    }
    case K::Array:
    case K::Record: Fail(QStringLiteral("Niezgodne typy w wyrażeniu: %1").arg(PasDescribe(v)));
    default: return v;
  }
}

[[noreturn]] void Overflow() { Fail(QStringLiteral("Przepełnienie w działaniu arytmetycznym")); }

// Catches infinity and not-a-number at the operation that produced them, so the script stops there
// with an overflow message.
TPasValue CheckedFloat(long double v) {
  if (!std::isfinite(v)) Overflow();
  return TPasValue::Float(v);
}

TPasValue CheckedCurrency(long double v) {
  Currency c;
  if (!CurrencyFromFloat(v, c)) Overflow();
  return TPasValue::Curr(c);
}

// Ignores the result of ToFloat, so it must be given a non-Null value that came from Numeric;
// anything unreadable would count as 0.
long double AsFloatNum(const TPasValue& n) {
  long double f = 0;
  ToFloat(n, f);
  return f;
}

// Integers are included so that an amount combined with a whole number is calculated exactly in
// ten-thousandths.
bool IsCurrencyLike(const TPasValue& n) {
  return n.kind() == TPasValue::Kind::Currency || n.kind() == TPasValue::Kind::Integer;
}

Currency AsCurrencyNum(const TPasValue& n) {
  Currency c;
  if (!ToCurrency(n, c)) Overflow();
  return c;
}

// The order of the tests decides the kind of the result: two integers stay an integer, a date on
// either side brings in the date rules, amounts and whole numbers give an amount, and everything
// else, such as an amount plus a float, gives a float.
TPasValue AddSub(bool add, const TPasValue& x, const TPasValue& y) {
  using K = TPasValue::Kind;
  if (x.kind() == K::Integer && y.kind() == K::Integer) {
    std::int64_t r = 0;
    const bool over = add ? __builtin_add_overflow(x.IntValue(), y.IntValue(), &r)
                          : __builtin_sub_overflow(x.IntValue(), y.IntValue(), &r);
    if (over) Overflow();
    return TPasValue::Int(r);
  }
  if (x.kind() == K::Date || y.kind() == K::Date) {
    // A date moved by a number stays a date; the difference of two dates,
    // or a number minus a date, is a number of days.
    const long double r = add ? AsFloatNum(x) + AsFloatNum(y) : AsFloatNum(x) - AsFloatNum(y);
    if (!std::isfinite(r)) Overflow();
    // Adding always gives a date here, whichever side the date is on. Subtracting gives one only
    // for a date minus a plain number.
    const bool staysDate = add || (x.kind() == K::Date && y.kind() != K::Date);
    return staysDate ? TPasValue::Date(r) : TPasValue::Float(r);
  }
  if (IsCurrencyLike(x) && IsCurrencyLike(y)) {
    // At least one side is an amount at this point. Adding raw values avoids binary fractions:
    // 0.10 + 0.20 is 1000 + 2000 = 3000, exactly 0.30.
    std::int64_t r = 0;
    const Currency a = AsCurrencyNum(x), b = AsCurrencyNum(y);
    const bool over = add ? __builtin_add_overflow(a.Raw(), b.Raw(), &r) : __builtin_sub_overflow(a.Raw(), b.Raw(), &r);
    if (over) Overflow();
    return TPasValue::Curr(Currency::FromRaw(r));
  }
  return CheckedFloat(add ? AsFloatNum(x) + AsFloatNum(y) : AsFloatNum(x) - AsFloatNum(y));
}

TPasValue Multiply(const TPasValue& x, const TPasValue& y) {
  using K = TPasValue::Kind;
  if (x.kind() == K::Integer && y.kind() == K::Integer) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(x.IntValue(), y.IntValue(), &r)) Overflow();
    return TPasValue::Int(r);
  }
  // Only one factor is scaled, so the raw product keeps the right scale: 1.25 times 3 is 12500 * 3
  // = 37500, which is 3.75.
  if (x.kind() == K::Currency && y.kind() == K::Integer) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(x.CurrValue().Raw(), y.IntValue(), &r)) Overflow();
    return TPasValue::Curr(Currency::FromRaw(r));
  }
  // Swapping the operands leads straight to the branch above, so the recursion is one level deep.
  if (x.kind() == K::Integer && y.kind() == K::Currency) return Multiply(y, x);
  // Two raw values multiplied would be scaled twice, so this goes through long double and rounds
  // back to four decimals.
  if (x.kind() == K::Currency && y.kind() == K::Currency)
    return CheckedCurrency(x.CurrValue().ToExtended() * y.CurrValue().ToExtended());
  return CheckedFloat(AsFloatNum(x) * AsFloatNum(y));
}

// -1, 0 or 1; `ordered` false when the two do not compare (Null, arrays).
int Compare(const TPasValue& a, const TPasValue& b, bool& ordered) {
  using K = TPasValue::Kind;
  ordered = true;
  const K ka = a.kind(), kb = b.kind();
  // Null matches only Null and Empty. Against anything else `ordered` is false and the returned 0
  // means nothing, so a caller must test `ordered` before using the result.
  if (ka == K::Null || kb == K::Null) {
    ordered = (ka == K::Null || ka == K::Empty) && (kb == K::Null || kb == K::Empty);
    return 0;
  }
  if (ka == K::Array || ka == K::Record || kb == K::Array || kb == K::Record)
    Fail(QStringLiteral("Niezgodne typy w porównaniu: %1 i %2").arg(PasDescribe(a), PasDescribe(b)));
  const bool ta = ka == K::String, tb = kb == K::String;
  if (ta || tb) {
    // Two texts compare by their characters even when both look like numbers, so '10' comes before
    // '9'.
    if (ta && tb) {
      const int c = a.StrValue().compare(b.StrValue(), Qt::CaseSensitive);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const TPasValue& text = ta ? a : b;
    const TPasValue& other = ta ? b : a;
    TPasValue n;
    // A text that is not a number is compared with the other value's text form. Empty also goes
    // this way, so it acts as an empty text here and not as 0.
    if (other.kind() == K::Empty || !TextToNumber(text.StrValue(), n)) {
      QString sa, sb;
      ToText(a, sa);
      ToText(b, sb);
      const int c = sa.compare(sb, Qt::CaseSensitive);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // A numeric text compares as a number, so '10' is greater than 9. Each side keeps its place,
    // which keeps the sign of the result right, and n is no longer a text, so the second call
    // cannot come back here.
    return ta ? Compare(n, b, ordered) : Compare(a, n, ordered);
  }
  // Between two Booleans, False is less than True. Against a number True counts as -1 through
  // Numeric, so there it is less than 0.
  if (ka == K::Boolean && kb == K::Boolean) return int(a.BoolValue()) - int(b.BoolValue());
  const TPasValue x = Numeric(a), y = Numeric(b);
  if (x.kind() == K::Integer && y.kind() == K::Integer)
    return x.IntValue() < y.IntValue() ? -1 : (x.IntValue() > y.IntValue() ? 1 : 0);
  if (IsCurrencyLike(x) && IsCurrencyLike(y)) {
    // Scaling a large int64 by 10000 can pass 64 bits, so both sides are widened. The comparison
    // then stays exact and cannot overflow.
    const __int128 ra = x.kind() == K::Currency ? __int128(x.CurrValue().Raw()) : __int128(x.IntValue()) * 10000;
    const __int128 rb = y.kind() == K::Currency ? __int128(y.CurrValue().Raw()) : __int128(y.IntValue()) * 10000;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
  }
  long double fa = AsFloatNum(x), fb = AsFloatNum(y);
  if (x.kind() == K::Currency || y.kind() == K::Currency) {
    // An amount against a float compares at double precision, so that
    // Kwota(1) = 0.3 holds for the amount 0,30.
    fa = static_cast<double>(fa);
    fb = static_cast<double>(fb);
  }
  // Not-a-number has no order with anything, itself included, so it is reported the same way as an
  // unmatched Null.
  if (std::isnan(fa) || std::isnan(fb)) {
    ordered = false;
    return 0;
  }
  return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

// Works on truth values when either side is Boolean, or when both are Boolean, Null or Empty; Null
// then counts as False and the result is never Null. Otherwise both sides must come down to
// integers and the operation is bitwise: 6 and 3 is 2, 6 or 3 is 7. Floats, amounts and dates are
// refused unless the other side is Boolean.
TPasValue Logical(TPasOp op, const TPasValue& a, const TPasValue& b) {
  using K = TPasValue::Kind;
  auto boolish = [](const TPasValue& v) {
    return v.kind() == K::Boolean || v.kind() == K::Null || v.kind() == K::Empty;
  };
  if (a.kind() == K::Boolean || b.kind() == K::Boolean || (boolish(a) && boolish(b))) {
    const bool x = PasToBoolean(a), y = PasToBoolean(b);
    return TPasValue::Bool(op == TPasOp::And ? (x && y) : (x || y));
  }
  const TPasValue x = Numeric(a), y = Numeric(b);
  if (x.kind() == K::Integer && y.kind() == K::Integer)
    return TPasValue::Int(op == TPasOp::And ? (x.IntValue() & y.IntValue()) : (x.IntValue() | y.IntValue()));
  Fail(QStringLiteral("Niezgodne typy w wyrażeniu logicznym: %1 i %2").arg(PasDescribe(a), PasDescribe(b)));
}

}  // namespace

// Copies the storage only when another value shares it, which is what keeps assignments and
// prototypes independent. The copy is one level deep: nested arrays stay shared until they are
// written through their own call. The value must already hold an array. Do not keep the reference
// across a copy of the value, since a write through it would then change both.
TPasArray& TPasValue::MutableArray() {
  auto& p = std::get<std::shared_ptr<TPasArray>>(v_);
  if (p.use_count() > 1) p = std::make_shared<TPasArray>(*p);
  return *p;
}

// Same copy-on-write rule as for arrays. The copy keeps the same layout pointer, which
// PasConvertToType relies on to recognise the record's type.
TPasRecord& TPasValue::MutableRecord() {
  auto& p = std::get<std::shared_ptr<TPasRecord>>(v_);
  if (p.use_count() > 1) p = std::make_shared<TPasRecord>(*p);
  return *p;
}

// The match is exact, so the caller has to bring the key to the stored letter case first. Returns
// -1 when there is no such field.
int TPasRecordLayout::FieldIndex(const QString& key) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].key == key) return int(i);
  return -1;
}

// Keys are in lower case, and an unknown name gives a null pointer. Each call hands out the same
// shared type object, which lets PasConvertToType compare element types by pointer.
TPasTypePtr PasBuiltinType(const QString& key) {
  // Built once, read only afterwards.
  static const QHash<QString, TPasTypePtr> kByKey = [] {
    QHash<QString, TPasTypePtr> h;
    for (const TBuiltin& b : Builtins()) h.insert(QString::fromLatin1(b.key), b.type);
    return h;
  }();
  return kByKey.value(key);
}

TPasTypePtr PasTypeForCode(int code) {
  // The mask also removes the array bit, so the inner call cannot recurse again.
  if (code & kArrayFlag) return PasMakeOpenArrayType(PasTypeForCode(code & 0xFFF));
  for (const TBuiltin& b : Builtins())
    if (b.type->code == code) return b.type;
  if (code == varUString || code == varOleStr) return PasBuiltinType(QStringLiteral("string"));
  // A code without a type of its own is treated as Variant, so the result is never null.
  return PasBuiltinType(QStringLiteral("variant"));
}

QString PasTypeNameForCode(int code) {
  if (code & kArrayFlag) return QStringLiteral("array of ") + PasTypeNameForCode(code & 0xFFF);
  if (code == varUString || code == varOleStr) return QStringLiteral("String");
  return VarTypeName(code);
}

// Returns null for a missing element type, reversed bounds or too many values, and the caller has
// to turn that into a message.
TPasTypePtr PasMakeArrayType(std::int64_t low, std::int64_t high, TPasTypePtr elem) {
  if (!elem || high < low) return nullptr;
  // The full int64 range holds more elements than int64 can count, hence the wider type. The limit
  // is tested before anything is allocated and includes nested values: bounds 1..10 with elements
  // of 5 values each count as 50.
  const __int128 count = __int128(high) - __int128(low) + 1;
  if (count * elem->valueCount > kPasMaxValueCount) return nullptr;
  auto t = std::make_shared<TPasType>();
  t->kind = TPasType::Kind::Array;
  t->low = low;
  t->high = high;
  t->elem = elem;
  t->code = kArrayFlag | (elem->kind == TPasType::Kind::Simple ? elem->code : varVariant);
  t->name = QStringLiteral("array[%1..%2] of %3").arg(low).arg(high).arg(elem->name);
  t->valueCount = std::int64_t(count) * elem->valueCount;
  auto a = std::make_shared<TPasArray>();
  a->low = low;
  a->elemType = elem;
  // The items are copies of one prototype, so array or record elements all share its storage until
  // the first write to each.
  a->items.assign(std::size_t(count), elem->prototype);
  t->prototype = TPasValue::Array(std::move(a));
  return t;
}

// The length is not part of this type. Its prototype has no items, and PasConvertToType keeps the
// source's size and lower bound.
TPasTypePtr PasMakeOpenArrayType(TPasTypePtr elem) {
  if (!elem) return nullptr;
  auto t = std::make_shared<TPasType>();
  t->kind = TPasType::Kind::OpenArray;
  t->elem = elem;
  t->code = kArrayFlag | (elem->kind == TPasType::Kind::Simple ? elem->code : varVariant);
  t->name = QStringLiteral("array of ") + elem->name;
  auto a = std::make_shared<TPasArray>();
  a->elemType = elem;
  t->prototype = TPasValue::Array(std::move(a));
  return t;
}

TPasTypePtr PasMakeRecordType(const QString& name, std::vector<TPasField> fields) {
  std::int64_t count = 0;
  for (const TPasField& f : fields) {
    // A field whose type could not be built makes the whole record fail, so null passes up through
    // nested types.
    if (!f.type) return nullptr;
    count += f.type->valueCount;
    if (count > kPasMaxValueCount) return nullptr;
  }
  // Each call makes a new layout, and records match by layout pointer, so two declarations with
  // identical fields are still different types.
  auto layout = std::make_shared<TPasRecordLayout>();
  layout->name = name;
  layout->fields = std::move(fields);
  auto r = std::make_shared<TPasRecord>();
  r->layout = layout;
  // Has to read the fields from the layout, because the parameter was moved from above.
  for (const TPasField& f : layout->fields) r->fields.push_back(f.type->prototype);
  auto t = std::make_shared<TPasType>();
  t->kind = TPasType::Kind::Record;
  // The code says nothing about the fields, so a conversion to a record must go through
  // PasConvertToType; PasConvertToCode would accept any value for varVariant.
  t->code = varVariant;
  t->name = name.isEmpty() ? QStringLiteral("record") : name;
  t->layout = layout;
  // A record without fields still counts as one value. With 0, an array of such records would pass
  // the size limit at any length.
  t->valueCount = std::max<std::int64_t>(count, 1);
  t->prototype = TPasValue::Record(std::move(r));
  return t;
}

TPasTypePtr PasMakeAlias(const QString& name, TPasTypePtr target) {
  if (!target) return nullptr;
  // Simple aliases keep the target's name (conversions go by code); arrays
  // and records are named after the alias in listings.
  if (target->kind == TPasType::Kind::Simple) return target;
  // The copy keeps the element type, layout and prototype of the target, so values of the alias
  // and of the target remain interchangeable.
  auto t = std::make_shared<TPasType>(*target);
  t->name = name;
  return t;
}

// A value does not remember its declared integer width, so the code follows the size: 5 gives
// varInteger and 3000000000 gives varInt64.
int PasValueCode(const TPasValue& v) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: return varEmpty;
    case K::Null: return varNull;
    case K::Integer: {
      const std::int64_t i = v.IntValue();
      return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max() ? varInteger
                                                                                                           : varInt64;
    }
    case K::Float: return varDouble;
    case K::Currency: return varCurrency;
    case K::Date: return varDate;
    case K::String: return varString;
    case K::Boolean: return varBoolean;
    case K::Array: return kArrayFlag | ElementCode(v.ArrayValue());
    case K::Record: return varVariant;
  }
  return varVariant;
}

// Returns false when the value cannot take the type, and `out` is written only on success. Null is
// accepted only for Variant, the text codes, varEmpty and varNull.
bool PasConvertToCode(const TPasValue& in, int code, TPasValue& out) {
  using K = TPasValue::Kind;
  if (code == varVariant) {
    out = in;
    return true;
  }
  if (code & kArrayFlag) {
    if (!in.IsArray()) return false;
    const int elemCode = code & 0xFFF;
    const TPasArray& src = in.ArrayValue();
    // With equal element codes the storage can be shared as it is. Arrays of Variant are rebuilt
    // instead, because that code also stands for elements that are arrays or records.
    if (ElementCode(src) == elemCode && elemCode != varVariant) {
      out = in;
      return true;
    }
    auto a = std::make_shared<TPasArray>();
    // The lower bound moves along, so indexes keep their meaning after the conversion.
    a->low = src.low;
    a->elemType = PasTypeForCode(elemCode);
    a->items.resize(src.items.size());
    for (std::size_t i = 0; i < src.items.size(); ++i)
      if (!PasConvertToCode(src.items[i], elemCode, a->items[i])) return false;
    out = TPasValue::Array(std::move(a));
    return true;
  }
  if (in.IsArray() || in.IsRecord()) return false;
  if (VarIsInteger(code)) {
    std::int64_t i = 0;
    // The range is tested after rounding: 255.5 rounds to 256 and is refused for Byte.
    if (in.IsNull() || !ToInt64(in, i) || !IntegerFits(code, i)) return false;
    out = TPasValue::Int(i);
    return true;
  }
  switch (code) {
    case varSingle:
    case varDouble: {
      long double f = 0;
      if (in.IsNull() || !ToFloat(in, f)) return false;
      if (code == varSingle) {
        // Tested before narrowing, so a number too large for Single fails here and does not turn
        // into infinity. Smaller numbers take the nearest Single value, and later arithmetic sees
        // that rounded value.
        if (std::isfinite(f) && std::fabs(f) > FLT_MAX) return false;
        f = static_cast<float>(f);
      }
      out = TPasValue::Float(f);
      return true;
    }
    case varCurrency: {
      Currency c;
      if (in.IsNull() || !ToCurrency(in, c)) return false;
      out = TPasValue::Curr(c);
      return true;
    }
    case varDate: {
      if (in.kind() == K::Date) {
        out = in;
        return true;
      }
      long double day = 0;
      // A text is read as a written date only; it does not fall back to a plain day number the way
      // other kinds do.
      if (in.IsText()) {
        if (!TextToDate(in.StrValue(), day)) return false;
      } else if (in.IsNull() || !ToFloat(in, day)) {
        return false;
      }
      // Keeps the day number within about 8,200 years either side of day 0, before anything tries
      // to make a calendar date of it.
      if (!std::isfinite(day) || std::fabs(day) > 3000000.0L) return false;
      out = TPasValue::Date(day);
      return true;
    }
    case varBoolean: {
      bool b = false;
      if (in.IsNull() || !ToBool(in, b)) return false;
      out = TPasValue::Bool(b);
      return true;
    }
    case varString:
    case varUString:
    case varOleStr: {
      QString s;
      if (!ToText(in, s)) return false;
      out = TPasValue::Str(s);
      return true;
    }
    // These two ignore the input and give the plain Empty or Null value for anything but an array
    // or record.
    case varEmpty:
      out = TPasValue();
      return true;
    case varNull:
      out = TPasValue::Null();
      return true;
    default:
      return false;
  }
}

bool PasConvertToType(const TPasValue& in, const TPasType& type, TPasValue& out) {
  switch (type.kind) {
    case TPasType::Kind::Simple:
      return PasConvertToCode(in, type.code, out);
    case TPasType::Kind::Array:
    case TPasType::Kind::OpenArray: {
      if (!in.IsArray()) return false;
      const TPasArray& src = in.ArrayValue();
      const bool fixed = type.kind == TPasType::Kind::Array;
      // The length must match, but the lower bound may differ: a value indexed 0..2 fits a type
      // declared 1..3 and is renumbered to start at 1.
      if (fixed && std::int64_t(src.items.size()) != type.high - type.low + 1) return false;
      const std::int64_t low = fixed ? type.low : src.low;
      // Comparing pointers is enough for a quick answer. Types that are equal but separately built
      // only cost a rebuild, which converts each element and fails if one of them does not fit.
      if (src.elemType == type.elem && src.low == low) {
        out = in;
        return true;
      }
      auto a = std::make_shared<TPasArray>();
      a->low = low;
      a->elemType = type.elem;
      a->items.resize(src.items.size());
      for (std::size_t i = 0; i < src.items.size(); ++i)
        if (!PasConvertToType(src.items[i], *type.elem, a->items[i])) return false;
      out = TPasValue::Array(std::move(a));
      return true;
    }
    case TPasType::Kind::Record:
      // Records are never converted field by field; they must come from the same declaration or an
      // alias of it.
      if (!in.IsRecord() || in.RecordValue().layout != type.layout) return false;
      out = in;
      return true;
  }
  return false;
}

std::int64_t PasToInt64(const TPasValue& v) {
  std::int64_t i = 0;
  if (v.IsNull() || !ToInt64(v, i))
    Fail(QStringLiteral("Nie można przekształcić wartości %1 na liczbę całkowitą").arg(PasDescribe(v)));
  return i;
}

long double PasToFloat(const TPasValue& v) {
  long double f = 0;
  if (v.IsNull() || !ToFloat(v, f)) Fail(QStringLiteral("Nie można przekształcić wartości %1 na liczbę").arg(PasDescribe(v)));
  return f;
}

// Null counts as False and raises no error, unlike in PasToInt64 and PasToFloat, so a condition
// that comes out as Null simply does not hold.
bool PasToBoolean(const TPasValue& v) {
  if (v.IsNull()) return false;
  bool b = false;
  if (!ToBool(v, b)) Fail(QStringLiteral("Oczekiwano wartości logicznej, a jest %1").arg(PasDescribe(v)));
  return b;
}

// Null gives an empty text here, so only arrays and records throw.
QString PasToText(const TPasValue& v) {
  QString s;
  if (!ToText(v, s)) Fail(QStringLiteral("Nie można przekształcić wartości %1 na tekst").arg(PasDescribe(v)));
  return s;
}

QString PasDescribe(const TPasValue& v) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: return QStringLiteral("(pusta)");
    case K::Null: return QStringLiteral("Null");
    case K::Array: return PasTypeNameForCode(PasValueCode(v));
    case K::Record: return QStringLiteral("record ") + v.RecordValue().layout->name;
    case K::String: return QStringLiteral("String '%1'").arg(v.StrValue().left(60));
    // Uses ToText directly, since PasToText calls this function for its message and the two could
    // otherwise call each other. The kinds left for this branch all have a text form.
    default: {
      QString s;
      ToText(v, s);
      return PasTypeNameForCode(PasValueCode(v)) + u' ' + s;
    }
  }
}

// The order is part of the rules. Comparisons and logic come first because they treat Null in
// their own way; then arrays and records are refused, Null on either side makes the result Null,
// and a text turns Add into joining. Only what remains is arithmetic.
TPasValue PasBinary(TPasOp op, const TPasValue& a, const TPasValue& b) {
  switch (op) {
    case TPasOp::Eq:
    case TPasOp::Ne:
    case TPasOp::Lt:
    case TPasOp::Gt:
    case TPasOp::Le:
    case TPasOp::Ge: {
      bool ordered = true;
      const int c = Compare(a, b, ordered);
      switch (op) {
        case TPasOp::Eq: return TPasValue::Bool(ordered && c == 0);
        // Ne is the exact opposite of Eq, unordered pairs included. So Null <> 5 is True, while =,
        // <, >, <= and >= between the two are all False.
        case TPasOp::Ne: return TPasValue::Bool(!(ordered && c == 0));
        case TPasOp::Lt: return TPasValue::Bool(ordered && c < 0);
        case TPasOp::Gt: return TPasValue::Bool(ordered && c > 0);
        case TPasOp::Le: return TPasValue::Bool(ordered && c <= 0);
        default: return TPasValue::Bool(ordered && c >= 0);
      }
    }
    case TPasOp::And:
    case TPasOp::Or:
      return Logical(op, a, b);
    default:
      break;
  }
  if (a.IsArray() || a.IsRecord() || b.IsArray() || b.IsRecord())
    Fail(QStringLiteral("Niezgodne typy w wyrażeniu: %1 i %2").arg(PasDescribe(a), PasDescribe(b)));
  if (a.IsNull() || b.IsNull()) return TPasValue::Null();
  // One text is enough to join: '2' + 3 gives '23', while '2' * 3 goes on to Numeric and gives 6.
  if (op == TPasOp::Add && (a.IsText() || b.IsText())) {
    const QString sa = PasToText(a), sb = PasToText(b);
    // The length is tested before the joined text is built, so a script that keeps doubling a text
    // stops before the memory is taken.
    if (sa.size() + sb.size() > kPasMaxTextLength)
      Fail(QStringLiteral("Tekst dłuższy niż %1 znaków").arg(kPasMaxTextLength));
    return TPasValue::Str(sa + sb);
  }
  const TPasValue x = Numeric(a), y = Numeric(b);
  switch (op) {
    case TPasOp::Add: return AddSub(true, x, y);
    case TPasOp::Sub: return AddSub(false, x, y);
    case TPasOp::Mul: return Multiply(x, y);
    // The result is always a float, even for 6 / 2 or for amounts, and may need converting back
    // when it is assigned.
    case TPasOp::Divide: {
      const long double d = AsFloatNum(y);
      if (d == 0) Fail(QStringLiteral("Dzielenie przez zero"));
      return CheckedFloat(AsFloatNum(x) / d);
    }
    case TPasOp::IntDiv:
    case TPasOp::Mod: {
      // Operands are rounded before the division: 7.5 div 2 becomes 8 div 2 = 4. The quotient is
      // cut towards zero and the remainder takes the sign of the left operand, so -7 mod 2 is -1.
      const std::int64_t i = PasToInt64(x), j = PasToInt64(y);
      if (j == 0) Fail(QStringLiteral("Dzielenie przez zero"));
      // The smallest int64 divided by -1 does not fit, and in C++ the remainder is undefined as
      // well. Mod is therefore answered without dividing, and IntDiv refuses just that one value.
      if (j == -1) {
        if (op == TPasOp::Mod) return TPasValue::Int(0);
        if (i == std::numeric_limits<std::int64_t>::min()) Overflow();
      }
      return TPasValue::Int(op == TPasOp::IntDiv ? i / j : i % j);
    }
    default:
      break;
  }
  Fail(QStringLiteral("Nieobsługiwane działanie"));
}

TPasValue PasUnary(TPasOp op, const TPasValue& a) {
  using K = TPasValue::Kind;
  if (a.IsNull()) return a;
  if (op == TPasOp::Not) {
    // On an integer this flips the bits, so not 5 is -6. Empty, Boolean and text operands give a
    // truth value, and not of Empty is True.
    if (a.kind() == K::Integer) return TPasValue::Int(~a.IntValue());
    if (a.kind() == K::Boolean || a.kind() == K::Empty || a.IsText()) return TPasValue::Bool(!PasToBoolean(a));
    Fail(QStringLiteral("Niezgodny typ w zaprzeczeniu: %1").arg(PasDescribe(a)));
  }
  const TPasValue x = Numeric(a);
  // Plus is not without effect: it reads a text as a number and turns True into -1.
  if (op == TPasOp::Pos) return x;
  switch (x.kind()) {
    case K::Integer:
      // The smallest int64 has no positive counterpart, so its negation is reported as overflow;
      // raw amounts below follow the same rule.
      if (x.IntValue() == std::numeric_limits<std::int64_t>::min()) Overflow();
      return TPasValue::Int(-x.IntValue());
    case K::Currency:
      if (x.CurrValue().Raw() == std::numeric_limits<std::int64_t>::min()) Overflow();
      return TPasValue::Curr(-x.CurrValue());
    // A negated date has no meaning as a date and becomes a plain number of days.
    case K::Date: return TPasValue::Float(-x.DateValue());
    default: return TPasValue::Float(-x.FloatValue());
  }
}

// Follows the rules of the = operator, except that an array or record gives false where the
// operator would throw. Null equals Null and Empty.
bool PasEquals(const TPasValue& a, const TPasValue& b) {
  if (a.IsArray() || a.IsRecord() || b.IsArray() || b.IsRecord()) return false;
  bool ordered = true;
  const int c = Compare(a, b, ordered);
  return ordered && c == 0;
}

// The code only affects integers, Single floats and array elements; other kinds have one form
// each. Without a matching code an integer goes out as int or 64 bits by size.
QVariant PasToQVariant(const TPasValue& v, int code) {
  using K = TPasValue::Kind;
  switch (v.kind()) {
    case K::Empty: return QVariant();
    case K::Null: return VarNull();
    case K::Integer: return IntegerVariant(v.IntValue(), code);
    case K::Float:
      if (code == varSingle) return QVariant::fromValue(static_cast<float>(v.FloatValue()));
      return QVariant::fromValue(static_cast<double>(v.FloatValue()));
    case K::Currency: return VarFromCurrency(v.CurrValue());
    case K::Date: return VarFromDateTime(DayNumberToDateTime(double(v.DateValue())));
    case K::String: return QVariant(v.StrValue());
    case K::Boolean: return QVariant(v.BoolValue());
    case K::Array: {
      const TPasArray& a = v.ArrayValue();
      // A code without the array bit, which is what an inner array receives, makes the array fall
      // back on its own element type.
      const int elemCode = (code & kArrayFlag) ? (code & 0xFFF) : ElementCode(a);
      QVariantList list;
      list.reserve(qsizetype(a.items.size()));
      for (const TPasValue& e : a.items) list.push_back(PasToQVariant(e, elemCode));
      return list;
    }
    case K::Record: {
      // Only the field values go out, in declared order and without names. Reading such a list
      // back with PasFromQVariant gives an array, not a record.
      QVariantList list;
      for (const TPasValue& e : v.RecordValue().fields) list.push_back(PasToQVariant(e));
      return list;
    }
  }
  return QVariant();
}

TPasValue PasFromQVariant(const QVariant& q) {
  const int id = q.metaType().id();
  if (id == QMetaType::QVariantList || id == QMetaType::QStringList) {
    const QVariantList list = q.toList();
    // The new array has no element type, so it counts as an array of Variant until
    // PasConvertToCode or PasConvertToType gives it one.
    auto a = std::make_shared<TPasArray>();
    a->items.reserve(std::size_t(list.size()));
    for (const QVariant& e : list) a->items.push_back(PasFromQVariant(e));
    return TPasValue::Array(std::move(a));
  }
  const int t = VarType(q);
  switch (t) {
    case varEmpty: return TPasValue();
    case varNull: return TPasValue::Null();
    case varSingle:
    case varDouble: return TPasValue::Float(q.toDouble());
    case varCurrency: return TPasValue::Curr(q.value<Currency>());
    case varDate: {
      QDateTime dt;
      // A date that cannot be read becomes Empty and raises no error.
      if (!VarToDateTime(q, dt)) return TPasValue();
      return TPasValue::Date(DateTimeToDayNumber(dt));
    }
    case varBoolean: return TPasValue::Bool(q.toBool());
    case varUInt64: {
      const qulonglong u = q.toULongLong();
      // Script integers are signed 64-bit, so larger unsigned numbers continue as floats.
      if (u > qulonglong(std::numeric_limits<std::int64_t>::max())) return TPasValue::Float(static_cast<long double>(u));
      return TPasValue::Int(std::int64_t(u));
    }
    case varString:
    case varUString: return TPasValue::Str(VarToStr(q));
    default:
      // All integer widths merge into one kind here. Passing the original code to PasToQVariant is
      // what brings the width back on the way out.
      if (VarIsInteger(t)) return TPasValue::Int(q.toLongLong());
      // Types the script has no kind for arrive as whatever text QVariant makes of them.
      return TPasValue::Str(q.toString());
  }
}
