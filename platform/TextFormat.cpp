/*
 * Writes numbers, amounts and dates as text under given format settings and reads them back; it
 * also handles delimited lists, letter case and line splitting. Most numeric output goes through
 * one decimal form: DecimalFromFloat or DecimalFromCurrency builds it, RoundKeep rounds it and a
 * layout function prints it, while CurrToStr and CurrToChars work on the raw integer directly.
 * Inside the format engine a bad pattern or argument throws TFormatFailure, which Format turns
 * into EFormatError and TryFormat into false. The reading functions set their result only on
 * success, so a caller's default survives a failure.
 */
#include "platform/TextFormat.h"

#include "platform/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

// Numbers are rendered the way the class library does it: the value is first
// turned into a decimal digit string (18 significant digits for a floating
// value, exact for an amount), then rounded half away from zero on the
// digits that are shown, and only then laid out. The layout never asks the C
// library or the machine's locale for anything.

namespace {

const QChar kNbsp(0x00A0);

// A decimal value: 0.d1d2d3... × 10^exponent. `digits` holds no leading and
// no trailing zeros; an empty digit string is zero.
struct TDecimal {
  // May be set on a zero, either from -0.0 or after rounding, so a layout that prints a sign has
  // to ask IsZero as well.
  bool negative = false;
  std::string digits;
  // 12.5 is held as digits "125" with exponent 2, and 0.05 as digits "5" with exponent -1.
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

void StripTrailingZeros(TDecimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Dropping zeros at the end leaves the value and the exponent alone, because the digits stand
  // after the point. A value with no digits left gets exponent 0, so that zero has one form.
  if (d.digits.empty()) d.exponent = 0;
}

TDecimal DecimalFromFloat(long double v) {
  TDecimal d;
  d.negative = std::signbit(v);
  if (v == 0) return d;
  char buf[64];
  // One digit before the point and 17 after it make the 18 significant ones. to_chars ignores the
  // locale, so the separator removed below is certain to be ".".
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
  const std::string s(buf, res.ptr);
  // "-d.ddddddddddddddddde+XX"
  std::size_t i = 0;
  if (s[i] == '-') ++i;
  const std::size_t e = s.find('e');
  for (std::size_t k = i; k < e; ++k)
    if (s[k] != '.') d.digits.push_back(s[k]);
  // The scientific form has one digit before the point while this form has none, hence the + 1:
  // 12.5 prints as 1.25...e+01 and gets exponent 2.
  d.exponent = std::stoi(s.substr(e + 1)) + 1;
  while (!d.digits.empty() && d.digits.front() == '0') {  // cannot happen for non-zero, kept for safety
    d.digits.erase(d.digits.begin());
    --d.exponent;
  }
  StripTrailingZeros(d);
  return d;
}

TDecimal DecimalFromCurrency(Currency c) {
  TDecimal d;
  const std::int64_t raw = c.Raw();
  d.negative = raw < 0;
  // The magnitude is formed in unsigned arithmetic, because negating the smallest 64-bit value as
  // a signed number would overflow.
  std::uint64_t mag = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  if (mag == 0) return d;
  d.digits = std::to_string(mag);
  // The raw number counts ten-thousandths, so four digits lie after the point: 12.5 has raw
  // 125000, six digits, exponent 2. Raw 5 gives exponent -3, which is 0.0005.
  d.exponent = int(d.digits.size()) - 4;
  StripTrailingZeros(d);
  return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the next one.
void RoundKeep(TDecimal& d, int keep) {
  // With nothing to drop the value is left alone. This also guarantees that the digit at position
  // keep exists when it is read below.
  if (d.IsZero() || keep >= int(d.digits.size())) return;
  // A negative count means that even the first digit lies beyond the first dropped place, so the
  // value rounds to zero.
  if (keep < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  const bool up = d.digits[std::size_t(keep)] >= '5';
  d.digits.resize(std::size_t(keep));
  if (up) {
    // Carries through the nines: "996" kept to two digits becomes "00", gets a leading 1 and a
    // higher exponent, and is stripped to "1". With keep 0 the loop does not run and the insertion
    // alone makes the result, as when 0.6 rounds to 1.
    int i = keep - 1;
    while (i >= 0 && d.digits[std::size_t(i)] == '9') {
      d.digits[std::size_t(i)] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.exponent += 1;
    } else {
      d.digits[std::size_t(i)] += 1;
    }
  }
  StripTrailingZeros(d);
}

// The digits to keep are the integer ones plus the decimals. For 0.05 with one decimal that is -1
// + 1 = 0, and the 5 rounds up to 0.1.
void RoundDecimals(TDecimal& d, int decimals) { RoundKeep(d, d.exponent + decimals); }
void RoundSignificant(TDecimal& d, int precision) { RoundKeep(d, precision); }

// Digits of the integer part ("" when below one).
std::string IntegerDigits(const TDecimal& d) {
  if (d.IsZero() || d.exponent <= 0) return {};
  // The digit string may be shorter than the integer part, since trailing zeros are not stored:
  // 1500 is "15" with exponent 4 and gets two zeros back.
  std::string s = d.digits.substr(0, std::size_t(std::min<int>(d.exponent, int(d.digits.size()))));
  s.append(std::size_t(std::max(0, d.exponent - int(d.digits.size()))), '0');
  return s;
}

// Exactly `count` digits of the fraction (after rounding to `count` decimals).
std::string FractionDigits(const TDecimal& d, int count) {
  std::string s;
  s.reserve(std::size_t(count));
  for (int k = 0; k < count; ++k) {
    // The index is negative for zeros right after the point: 0.05 has exponent -1, so the first
    // place gives "0" and the second the digit 5.
    const int idx = d.exponent + k;  // index into digits
    s.push_back(idx >= 0 && idx < int(d.digits.size()) ? d.digits[std::size_t(idx)] : '0');
  }
  return s;
}

QString Grouped(const std::string& intDigits, bool thousands, const TFormatSettings& fs) {
  QString out;
  const std::string digits = intDigits.empty() ? std::string("0") : intDigits;
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    out += QLatin1Char(digits[std::size_t(i)]);
    // pos is the number of digits still to come, so groups are counted from the right: 1234567
    // gets a separator after the 1 (pos 6) and after the 4 (pos 3).
    const int pos = n - 1 - i;
    if (thousands && pos > 0 && pos % 3 == 0 && !fs.ThousandSeparator.isNull()) out += fs.ThousandSeparator;
  }
  return out;
}

// Fixed layout of an already rounded value, without sign.
QString FixedBody(const TDecimal& d, int decimals, bool thousands, const TFormatSettings& fs) {
  QString out = Grouped(IntegerDigits(d), thousands, fs);
  if (decimals > 0) {
    out += fs.DecimalSeparator;
    out += QString::fromLatin1(FractionDigits(d, decimals).c_str());
  }
  return out;
}

QString ExponentPart(int exp, int minDigits, bool alwaysSign, QChar e = QLatin1Char('E')) {
  QString out(e);
  if (exp < 0)
    out += QLatin1Char('-');
  else if (alwaysSign)
    out += QLatin1Char('+');
  QString num = QString::number(std::abs(exp));
  // The minimum pads but never cuts: 7 with three digits gives "007", while 1234 stays whole.
  if (num.size() < minDigits) num = QString(minDigits - num.size(), QLatin1Char('0')) + num;
  return out + num;
}

QString SpecialText(long double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ffGeneral: shortest form with `precision` significant digits; fixed
// notation while the integer digits fit the precision and the value is at
// least 0.00001, otherwise "1,5E-7" (no "+", no leading zeros in the exponent).
QString GeneralText(TDecimal d, int precision, const TFormatSettings& fs) {
  // Rounding comes before the choice of notation, because a carry can raise the exponent and move
  // the value across the limit.
  RoundSignificant(d, precision);
  if (d.IsZero()) return QStringLiteral("0");
  QString out;
  if (d.negative) out += QLatin1Char('-');
  // With precision 15, 1E15 has exponent 16 and goes to scientific form. 0.00001 has exponent -4
  // and is still written out.
  if (d.exponent > precision || d.exponent < -4) {
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) {
      out += fs.DecimalSeparator;
      out += QString::fromLatin1(d.digits.c_str() + 1);
    }
    out += ExponentPart(d.exponent - 1, 0, false);
    return out;
  }
  // Below one the exponent is zero or negative and its size is the number of zeros after the
  // separator: exponent -1 with digit 5 gives "0,05" under a comma.
  if (d.exponent <= 0) {
    out += QLatin1Char('0');
    out += fs.DecimalSeparator;
    out += QString(-d.exponent, QLatin1Char('0'));
    out += QString::fromLatin1(d.digits.c_str());
    return out;
  }
  out += QString::fromLatin1(IntegerDigits(d).c_str());
  if (int(d.digits.size()) > d.exponent) {
    out += fs.DecimalSeparator;
    out += QString::fromLatin1(d.digits.c_str() + d.exponent);
  }
  return out;
}

// ffExponent: "-d.dddE+ddd" with `precision` significant digits.
QString ExponentText(TDecimal d, int precision, int minExpDigits, const TFormatSettings& fs) {
  RoundSignificant(d, precision);
  QString out;
  if (d.negative && !d.IsZero()) out += QLatin1Char('-');
  std::string m = d.digits;
  // Restores the trailing zeros that the decimal form does not hold and gives a zero its digits.
  // The precision must be at least 1, since m[0] is read next.
  m.resize(std::size_t(precision), '0');
  out += QLatin1Char(m[0]);
  if (precision > 1) {
    out += fs.DecimalSeparator;
    out += QString::fromLatin1(m.c_str() + 1);
  }
  out += ExponentPart(d.IsZero() ? 0 : d.exponent - 1, minExpDigits, true);
  return out;
}

// The class library's currency layouts; the blank is U+00A0.
QString CurrencyLayout(const QString& amount, bool negative, const TFormatSettings& fs) {
  // The amount arrives without a sign; the format number alone decides where the minus or the
  // parentheses go. Numbers outside the listed cases fall to the default layouts.
  const QString& c = fs.CurrencyString;
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 0: return c + amount;
      case 1: return amount + c;
      case 2: return c + kNbsp + amount;
      default: return amount + kNbsp + c;
    }
  }
  const QChar m = QLatin1Char('-');
  switch (fs.NegCurrFormat) {
    case 0: return QLatin1Char('(') + c + amount + QLatin1Char(')');
    case 1: return m + c + amount;
    case 2: return c + m + amount;
    case 3: return c + amount + m;
    case 4: return QLatin1Char('(') + amount + c + QLatin1Char(')');
    case 5: return m + amount + c;
    case 6: return amount + m + c;
    case 7: return amount + c + m;
    case 9: return m + c + kNbsp + amount;
    case 10: return amount + kNbsp + c + m;
    case 11: return c + kNbsp + amount + m;
    case 12: return c + kNbsp + m + amount;
    case 13: return amount + m + kNbsp + c;
    case 14: return QLatin1Char('(') + c + kNbsp + amount + QLatin1Char(')');
    case 15: return QLatin1Char('(') + amount + kNbsp + c + QLatin1Char(')');
    default: return m + amount + kNbsp + c;  // 8
  }
}

enum class TFloatFormat { Fixed, Number, Currency };

// Fixed, number and currency layouts with `decimals` digits after the
// separator. A value with more than 18 integer digits falls back to the
// general layout, as the class library does.
QString FixedLikeText(TDecimal d, int decimals, TFloatFormat kind, const TFormatSettings& fs) {
  // Rounding comes first, since it can add an integer digit and can turn a small negative value
  // into zero: -0.001 with two decimals prints as 0.00, without a minus.
  RoundDecimals(d, decimals);
  if (d.exponent > 18) return GeneralText(d, 18, fs);
  const bool negative = d.negative && !d.IsZero();
  const QString body = FixedBody(d, decimals, kind != TFloatFormat::Fixed, fs);
  if (kind == TFloatFormat::Currency) return CurrencyLayout(body, negative, fs);
  return negative ? QLatin1Char('-') + body : body;
}

// ---------------------------------------------------------------- Format

struct TFormatFailure {};

// Reads placeholders of the form %[index:][-][width][.precision]type and copies the rest. Whatever
// does not fit the form, or an argument of the wrong kind, ends the run with TFormatFailure
// instead of partial text.
QString FormatImpl(const QString& format, std::initializer_list<TFormatArg> args, const TFormatSettings& fs) {
  // An initializer list has no indexing, so pointers to its elements are collected. The elements
  // live as long as the call, and so the pointers stay good.
  const std::vector<const TFormatArg*> list = [&] {
    std::vector<const TFormatArg*> v;
    for (const TFormatArg& a : args) v.push_back(&a);
    return v;
  }();
  const qsizetype n = format.size();
  // The position of the next argument. An explicit index moves it, and later placeholders continue
  // from there: "%1:s %s" takes arguments 1 and 2, counted from zero.
  std::size_t next = 0;
  QString out;
  out.reserve(n + 16);

  auto takeArg = [&]() -> const TFormatArg& {
    if (next >= list.size()) throw TFormatFailure{};
    return *list[next++];
  };
  constexpr int kMaxNumber = 1 << 20;  // widths beyond this are not a sensible format
  qsizetype i = 0;
  // Reads a number or "*" at i; false when neither is there.
  auto readNumber = [&](int& value) -> bool {
    if (i < n && format[i] == QLatin1Char('*')) {
      // A "*" consumes an argument of its own, before the one that is to be printed.
      const TFormatArg& a = takeArg();
      if (a.kind() != TFormatArg::Kind::Integer) throw TFormatFailure{};
      const std::int64_t v = a.integer();
      if (v > kMaxNumber || v < -kMaxNumber) throw TFormatFailure{};
      value = int(v);
      ++i;
      return true;
    }
    if (i < n && format[i].isDigit() && format[i].unicode() < 128) {
      std::int64_t v = 0;
      while (i < n && format[i].unicode() >= '0' && format[i].unicode() <= '9') {
        v = v * 10 + (format[i].unicode() - '0');
        // Tested after each digit, so a long run of digits is refused before v can overflow.
        if (v > kMaxNumber) throw TFormatFailure{};
        ++i;
      }
      value = int(v);
      return true;
    }
    return false;
  };

  while (i < n) {
    const QChar ch = format[i];
    if (ch != QLatin1Char('%')) {
      out += ch;
      ++i;
      continue;
    }
    ++i;
    if (i >= n) throw TFormatFailure{};
    if (format[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      ++i;
      continue;
    }
    int width = -1;
    int prec = -1;
    bool left = false;
    int number = 0;
    bool haveWidth = false;
    if (readNumber(number)) {
      // The first number is an index or a width, and only the colon after it tells which: "%1:d"
      // picks an argument, "%5d" sets a width.
      if (i < n && format[i] == QLatin1Char(':')) {
        if (number < 0 || std::size_t(number) >= list.size()) throw TFormatFailure{};
        next = std::size_t(number);
        ++i;
      } else {
        width = number;
        haveWidth = true;
      }
    }
    // Runs when no width has been read yet, as in "%-8s" or after the index in "%0:-8s".
    if (!haveWidth) {
      if (i < n && format[i] == QLatin1Char('-')) {
        left = true;
        ++i;
      }
      if (readNumber(number)) width = number;
    }
    if (i < n && format[i] == QLatin1Char('.')) {
      ++i;
      // A point with no number after it means precision 0, which differs from no precision at all
      // (-1).
      if (!readNumber(number)) number = 0;
      prec = number;
    }
    if (i >= n) throw TFormatFailure{};
    const char16_t type = format[i].toLower().unicode();
    ++i;

    QString item;
    switch (type) {
      case u'd':
      case u'u':
      case u'x': {
        const TFormatArg& a = takeArg();
        if (a.kind() != TFormatArg::Kind::Integer) throw TFormatFailure{};
        const std::int64_t v = a.integer();
        bool negative = false;
        std::uint64_t mag;
        if (type == u'd') {
          negative = v < 0;
          // So -1 prints as FFFFFFFF under %x and as 4294967295 under %u.
          mag = negative ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
        } else if (v < 0 && v >= std::numeric_limits<std::int32_t>::min()) {
          // A negative 32-bit value prints as its unsigned 32-bit pattern.
          mag = std::uint64_t(std::uint32_t(std::int32_t(v)));
        } else {
          // Negative values too low for 32 bits show their 64-bit pattern: -2147483649 under %x is
          // FFFFFFFF7FFFFFFF.
          mag = std::uint64_t(v);
        }
        QString digits = type == u'x' ? QString::number(mag, 16).toUpper() : QString::number(mag);
        // For whole numbers the precision is a least count of digits, and the sign is not counted:
        // "%.4d" of -7 gives "-0007".
        if (prec > digits.size()) digits = QString(prec - digits.size(), QLatin1Char('0')) + digits;
        item = negative ? QLatin1Char('-') + digits : digits;
        break;
      }
      case u'e':
      case u'f':
      case u'g':
      case u'n':
      case u'm': {
        const TFormatArg& a = takeArg();
        TDecimal d;
        long double raw = 0;
        if (a.kind() == TFormatArg::Kind::Float) {
          raw = a.floating();
          if (!std::isfinite(raw)) {
            item = SpecialText(raw);
            // Leaves the outer switch, so infinity and NaN skip the number layouts but are still
            // padded to the width.
            break;
          }
          d = DecimalFromFloat(raw);
        } else if (a.kind() == TFormatArg::Kind::Money) {
          d = DecimalFromCurrency(a.money());
        } else {
          // Whole-number arguments are refused here; they are not converted to a floating value.
          throw TFormatFailure{};
        }
        switch (type) {
          case u'e':
            // A precision outside 1 to 18 falls back to 15. The lower bound matters, because
            // ExponentText reads a first digit.
            item = ExponentText(d, prec < 1 || prec > 18 ? 15 : prec, 3, fs);
            break;
          case u'g':
            item = GeneralText(d, prec < 1 || prec > 18 ? 15 : prec, fs);
            break;
          case u'f':
            item = FixedLikeText(d, prec < 0 ? 2 : std::min(prec, 18), TFloatFormat::Fixed, fs);
            break;
          case u'n':
            item = FixedLikeText(d, prec < 0 ? 2 : std::min(prec, 18), TFloatFormat::Number, fs);
            break;
          default:
            // Without a precision the money layout takes its decimals from the settings, clamped
            // to 0 to 18, where the layouts above use 2.
            item = FixedLikeText(d, prec < 0 ? std::clamp(fs.CurrencyDecimals, 0, 18) : std::min(prec, 18),
                                 TFloatFormat::Currency, fs);
            break;
        }
        break;
      }
      case u's': {
        const TFormatArg& a = takeArg();
        if (a.kind() != TFormatArg::Kind::Text) throw TFormatFailure{};
        item = a.text();
        // For text the precision is a greatest length.
        if (prec >= 0 && prec < item.size()) item.truncate(prec);
        break;
      }
      default:
        throw TFormatFailure{};
    }
    // The width pads but does not cut, and a negative one, possible through "*", does nothing.
    if (width > item.size()) {
      const QString pad(width - item.size(), QLatin1Char(' '));
      item = left ? item + pad : pad + item;
    }
    out += item;
  }
  return out;
}

// ---------------------------------------------------------------- FormatFloat

// The sections of a picture, split at ";" outside quotes.
std::vector<QString> SplitSections(const QString& pattern) {
  // Starts with one section, so the result is never empty and an empty picture gives one empty
  // section. Quotes are kept in the text, since ScanPicture and ApplyPicture read them again.
  std::vector<QString> sections(1);
  QChar quote;
  for (QChar ch : pattern) {
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
    } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      quote = ch;
    } else if (ch == QLatin1Char(';')) {
      // A third separator ends the reading, and the rest of the picture is ignored.
      if (sections.size() == 3) break;
      sections.emplace_back();
      continue;
    }
    sections.back() += ch;
  }
  return sections;
}

struct TPicture {
  int intPlaces = 0;       // digit placeholders before the decimal point
  int firstIntZero = -1;   // index of the first '0' among them
  bool hasPoint = false;
  int fracPlaces = 0;      // digit placeholders after the decimal point
  int fracZeros = 0;       // placeholders up to and including the last '0' after the point
  bool thousands = false;
  bool scientific = false;
};

// The sign is required, so a lone "e" in a picture is printed as an ordinary letter.
bool IsExponentMarker(const QString& s, qsizetype i) {
  return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size() &&
         (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

TPicture ScanPicture(const QString& s) {
  TPicture p;
  QChar quote;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s[i];
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
      // Digits, points and commas inside quotes are literals and must not count as layout.
      continue;
    }
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      quote = ch;
    } else if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
      if (p.hasPoint) {
        ++p.fracPlaces;
        // Records the place of the last "0" so far: ".0#0#" has 4 places and 3 forced ones.
        if (ch == QLatin1Char('0')) p.fracZeros = p.fracPlaces;
      } else {
        // For "#,##0" the first "0" is placeholder 3 of 4, counted from zero, so ApplyPicture
        // forces 4 - 3 = 1 integer digit.
        if (ch == QLatin1Char('0') && p.firstIntZero < 0) p.firstIntZero = p.intPlaces;
        ++p.intPlaces;
      }
    } else if (ch == QLatin1Char('.')) {
      p.hasPoint = true;
    } else if (ch == QLatin1Char(',')) {
      p.thousands = true;
    } else if (IsExponentMarker(s, i)) {
      p.scientific = true;
      break;  // what follows are exponent digits and literals
    }
  }
  return p;
}

// Expects the value already rounded to the picture's places. It first prepares the integer and
// fraction digits, then walks the picture once and replaces placeholders with them.
QString ApplyPicture(const QString& s, const TPicture& p, const TDecimal& d, bool minus, int exponent,
                     const TFormatSettings& fs) {
  std::string intDigits;
  std::string frac;
  if (p.scientific) {
    const int places = std::max(p.intPlaces, 1);
    std::string all = d.digits;
    // The value was rounded to this many digits at most, so the resize only adds zeros. With
    // "0.00E+00", 1234.5 is rounded to "123" and splits into "1" and "23".
    all.resize(std::size_t(places + p.fracPlaces), '0');
    intDigits = d.IsZero() ? std::string() : all.substr(0, std::size_t(places));
    frac = all.substr(std::size_t(places));
  } else {
    intDigits = IntegerDigits(d);
    frac = FractionDigits(d, p.fracPlaces);
  }
  // Zeros are added up to the leftmost "0" of the picture. Without a "0" the integer part of a
  // value below one stays empty, so "#" prints nothing for zero.
  const int minInt = p.firstIntZero >= 0 ? p.intPlaces - p.firstIntZero : 0;
  if (int(intDigits.size()) < minInt) intDigits.insert(0, std::size_t(minInt) - intDigits.size(), '0');
  const int len = int(intDigits.size());
  int fracLen = p.fracZeros;
  // Optional places are kept up to the last digit that is not zero: with ".0##", 1.5 shows one
  // decimal and 1.25 shows two.
  for (int k = int(frac.size()) - 1; k >= fracLen; --k)
    if (frac[std::size_t(k)] != '0') {
      fracLen = k + 1;
      break;
    }
  const bool thousands = p.thousands && !p.scientific && !fs.ThousandSeparator.isNull();

  QString out;
  if (minus) out += QLatin1Char('-');
  auto putDigit = [&](int pos) {
    // Positions count from the units digit, which is 0, so the grouping does not depend on where
    // the picture has its commas.
    out += QLatin1Char(intDigits[std::size_t(len - 1 - pos)]);
    if (thousands && pos > 0 && pos % 3 == 0) out += fs.ThousandSeparator;
  };
  auto putAllIntDigits = [&]() {
    for (int pos = len - 1; pos >= 0; --pos) putDigit(pos);
  };
  int intIdx = 0;
  int fracIdx = 0;
  bool afterPoint = false;
  bool exponentDone = false;
  QChar quote;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s[i];
    if (!quote.isNull()) {
      if (ch == quote)
        quote = QChar();
      else
        out += ch;
      continue;
    }
    if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
      quote = ch;
    } else if ((ch == QLatin1Char('0') || ch == QLatin1Char('#')) && !exponentDone) {
      if (afterPoint) {
        if (fracIdx < fracLen) out += QLatin1Char(frac[std::size_t(fracIdx)]);
        ++fracIdx;
      } else {
        const int pos = p.intPlaces - 1 - intIdx;
        if (intIdx == 0) {
          // The first placeholder also prints the digits that have no placeholder of their own:
          // "00" with 1234 puts out 123 here and 4 at the second one. Without this, large numbers
          // would lose their front.
          for (int q = len - 1; q >= pos && q >= 0; --q) putDigit(q);
        } else if (pos < len) {
          putDigit(pos);
        }
        ++intIdx;
      }
    } else if (ch == QLatin1Char('.') && !exponentDone) {
      if (!afterPoint) {
        // A picture such as ".00" has no integer placeholder, so the integer digits are printed at
        // the point: 12.5 gives "12,50" under a comma, and 0.5 gives ",50".
        if (p.intPlaces == 0) putAllIntDigits();
        afterPoint = true;
        // No separator is written when no decimal digit follows, so "0.##" prints 5 as "5".
        if (fracLen > 0) out += fs.DecimalSeparator;
      }
    } else if (ch == QLatin1Char(',') && !exponentDone) {
      // grouping is applied to the digits, the comma itself is not printed
    } else if (!exponentDone && p.scientific && IsExponentMarker(s, i)) {
      int expDigits = 0;
      qsizetype j = i + 2;
      // The zeros after the sign set the least number of exponent digits, four at most; further
      // zeros are printed as literals because exponentDone is then set.
      while (j < s.size() && s[j] == QLatin1Char('0') && expDigits < 4) {
        ++expDigits;
        ++j;
      }
      out += ExponentPart(exponent, expDigits, s[i + 1] == QLatin1Char('+'), ch);
      // Steps back by one, since the loop advances the index itself.
      i = j - 1;
      exponentDone = true;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

QString Format(const QString& format, std::initializer_list<TFormatArg> args, const TFormatSettings& fs) {
  try {
    return FormatImpl(format, args, fs);
  } catch (const TFormatFailure&) {
    throw EFormatError("Format '" + format.toStdString() + "' invalid or incompatible with argument");
  }
}

bool TryFormat(const QString& format, std::initializer_list<TFormatArg> args, QString& out,
               const TFormatSettings& fs) {
  try {
    // The assignment happens after the whole text is built, so a failure leaves out as it was.
    out = FormatImpl(format, args, fs);
    return true;
  } catch (const TFormatFailure&) {
    return false;
  }
}

QString FloatToStr(long double value, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return SpecialText(value);
  // Rounding to 15 of the 18 digits hides binary noise: the double 0.1 yields
  // "100000000000000006", which becomes 0.1.
  return GeneralText(DecimalFromFloat(value), 15, fs);
}

QString FormatFloat(const QString& pattern, long double value, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return SpecialText(value);
  const std::vector<QString> sections = SplitSections(pattern);
  const TDecimal exact = DecimalFromFloat(value);
  // The section is chosen by the sign; a value that rounds to zero takes the
  // zero section when there is one. A zero is never printed with a sign.
  std::size_t index = 0;
  // An absent or empty negative section leaves the index at 0, and the first section then prints
  // the minus itself.
  if (exact.negative && !exact.IsZero() && sections.size() > 1 && !sections[1].isEmpty()) index = 1;
  if (exact.IsZero() && sections.size() > 2 && !sections[2].isEmpty()) index = 2;

  auto render = [&](std::size_t idx, bool& roundedToZero) -> QString {
    const QString& s = sections[idx];
    roundedToZero = false;
    if (s.isEmpty()) {
      TDecimal d = exact;
      RoundSignificant(d, 15);
      roundedToZero = d.IsZero();
      // An empty picture section means the general layout with 15 digits. The zero flag is worked
      // out separately, so the caller can still switch to the zero section.
      return GeneralText(exact, 15, fs);
    }
    const TPicture p = ScanPicture(s);
    TDecimal d = exact;
    int exponent = 0;
    if (p.scientific) {
      const int places = std::max(p.intPlaces, 1);
      RoundSignificant(d, places + p.fracPlaces);
      // The exponent drops by the integer places shown: 1234.5 under "0.00E+00" has exponent 4 - 1
      // = 3 and prints as "1,23E+03" under a comma.
      if (!d.IsZero()) exponent = d.exponent - places;
    } else {
      RoundDecimals(d, p.fracPlaces);
      // Values this large leave the picture aside, literals included, and use the general layout.
      if (d.exponent >= 18) return GeneralText(exact, 15, fs);
    }
    roundedToZero = d.IsZero();
    // The minus is added for the first section only. A negative section carries its own mark:
    // "0.00;(0.00)" prints -5 as "(5,00)" under a comma.
    return ApplyPicture(s, p, d, idx == 0 && d.negative && !d.IsZero(), exponent, fs);
  };

  bool zero = false;
  QString out = render(index, zero);
  // A value that rounded to zero is laid out again: with "0.00;(0.00);-", -0.001 ends as "-". With
  // no third section the negative one is replaced by the first, giving "0,00" instead of "(0,00)".
  if (zero && index != 2 && sections.size() > 2 && !sections[2].isEmpty()) out = render(2, zero);
  else if (zero && index == 1) out = render(0, zero);
  return out;
}

namespace {

// An amount's text in two parts: "-" and the integer digits ("0" below
// one), then the decimals without trailing zeros (none for a whole amount).
struct TCurrText {
  // Neither array is closed with a NUL, so both are read by their lengths. The longest integer
  // part is a minus and 15 digits.
  char Integer[24];
  int IntegerLength = 0;
  char Fraction[4];
  int FractionLength = 0;
};

TCurrText CurrText(Currency value) {
  TCurrText t;
  const std::int64_t raw = value.Raw();
  const std::uint64_t mag = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  char* at = t.Integer;
  if (raw < 0) *at++ = '-';
  at = std::to_chars(at, t.Integer + sizeof t.Integer, mag / 10000).ptr;
  t.IntegerLength = int(at - t.Integer);
  std::uint64_t fraction = mag % 10000;
  if (fraction != 0) {
    // n counts decimal places, not digits, so zeros after the point survive: raw 500 leaves 5 with
    // n = 2 and is written as "05", that is 0.05.
    int n = 4;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --n;
    }
    t.FractionLength = n;
    for (int k = n - 1; k >= 0; --k, fraction /= 10) t.Fraction[k] = char('0' + fraction % 10);
  }
  return t;
}

}  // namespace

QString CurrToStr(Currency value, const TFormatSettings& fs) {
  if (value.Raw() == 0) return QStringLiteral("0");
  const TCurrText t = CurrText(value);
  QString out = QString::fromLatin1(t.Integer, t.IntegerLength);
  if (t.FractionLength > 0) {
    out += fs.DecimalSeparator;
    out += QLatin1String(t.Fraction, t.FractionLength);
  }
  return out;
}

int CurrToChars(Currency value, char* pOut, const TFormatSettings& fs) {
  // A separator outside ASCII does not fit one char. The caller gets -1 with the buffer untouched
  // and can use CurrToStr instead.
  if (fs.DecimalSeparator.unicode() >= 0x80) return -1;
  const TCurrText t = CurrText(value);
  char* at = std::copy(t.Integer, t.Integer + t.IntegerLength, pOut);
  if (t.FractionLength > 0) {
    *at++ = char(fs.DecimalSeparator.unicode());
    at = std::copy(t.Fraction, t.Fraction + t.FractionLength, at);
  }
  *at = '\0';
  // The length excludes the closing NUL. The longest text, "-922337203685477.5808", has 21
  // characters, so the buffer needs 22.
  return int(at - pOut);
}

QString FormatMoney(long double value, int decimals, const TFormatSettings& fs) {
  if (!std::isfinite(value)) return SpecialText(value);
  return FixedLikeText(DecimalFromFloat(value), std::clamp(decimals, 0, 18), TFloatFormat::Currency, fs);
}

// ---------------------------------------------------------------- reading numbers

bool TryStrToFloat(const QString& text, long double& value, const TFormatSettings& fs) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text[b] == QLatin1Char(' ')) ++b;
  while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
  // The number is copied into plain ASCII with "." as its point, because from_chars knows no other
  // separator.
  std::string ascii;
  qsizetype i = b;
  if (i < e && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    // Only the minus is passed on, as from_chars does not accept a leading plus.
    if (text[i] == QLatin1Char('-')) ascii.push_back('-');
    ++i;
  }
  auto isDigit = [&](qsizetype k) { return text[k].unicode() >= '0' && text[k].unicode() <= '9'; };
  int mantissaDigits = 0;
  // This count and leadingFracZeros do not affect the value; they serve to tell overflow from
  // underflow further down.
  int intDigits = 0;  // significant digits before the separator
  bool leading = true;
  while (i < e && isDigit(i)) {
    if (text[i] != QLatin1Char('0')) leading = false;
    if (!leading) ++intDigits;
    ascii.push_back(char(text[i].unicode()));
    ++mantissaDigits;
    ++i;
  }
  int leadingFracZeros = 0;
  if (i < e && text[i] == fs.DecimalSeparator) {
    ascii.push_back('.');
    ++i;
    while (i < e && isDigit(i)) {
      if (leading && text[i] == QLatin1Char('0')) ++leadingFracZeros;
      else leading = false;
      ascii.push_back(char(text[i].unicode()));
      ++mantissaDigits;
      ++i;
    }
  }
  // One digit on either side of the separator is enough: "5," and ",5" pass, while a lone sign or
  // separator fails.
  if (mantissaDigits == 0) return false;
  long long exp10 = 0;
  if (i < e && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    ascii.push_back('e');
    ++i;
    bool neg = false;
    if (i < e && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
      neg = text[i] == QLatin1Char('-');
      ascii.push_back(char(text[i].unicode()));
      ++i;
    }
    int expDigits = 0;
    while (i < e && isDigit(i)) {
      ascii.push_back(char(text[i].unicode()));
      // The count stops growing once it reaches six digits, so an absurdly long exponent cannot
      // overflow it; the text itself still goes to from_chars in full.
      if (exp10 < 100000) exp10 = exp10 * 10 + (text[i].unicode() - '0');
      ++expDigits;
      ++i;
    }
    if (expDigits == 0) return false;
    if (neg) exp10 = -exp10;
  }
  // Whatever is left over, such as a unit or a thousands separator, refuses the whole text.
  if (i != e) return false;
  long double v = 0;
  const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v, std::chars_format::general);
  if (res.ptr != ascii.data() + ascii.size()) return false;
  // from_chars reports both directions with the same code, so the decimal magnitude decides:
  // "1e-6000" gives 1 - 6000 and reads as zero, while "1e6000" gives 6001 and fails.
  if (res.ec == std::errc::result_out_of_range) {
    // Too large fails; too small to represent reads as zero.
    const long long magnitude = intDigits > 0 ? intDigits + exp10 : exp10 - leadingFracZeros;
    if (magnitude > 0) return false;
    v = 0;
  } else if (res.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

bool TryStrToInt64(const QString& text, std::int64_t& value) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < n && text[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
             (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  // A sign or a prefix with no digit after it is refused here.
  if (i >= n) return false;
  // Magnitude limit: 2^63 for a negative value, 2^63 - 1 otherwise.
  const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  std::uint64_t mag = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    // Tested before multiplying, so mag never passes the limit. Trailing blanks are not skipped
    // and fail as non-digits.
    if (mag > (limit - std::uint64_t(digit)) / std::uint64_t(base)) return false;
    mag = mag * std::uint64_t(base) + std::uint64_t(digit);
  }
  // The negation is done unsigned, which lets -2^63 through without signed overflow.
  value = negative ? std::int64_t(std::uint64_t(0) - mag) : std::int64_t(mag);
  return true;
}

bool TryStrToInt(const QString& text, int& value) {
  std::int64_t v = 0;
  if (!TryStrToInt64(text, v)) return false;
  // A hexadecimal text may spell the full 32-bit pattern ("$FFFFFFFF" is -1),
  // as the class library reads it.
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  // The prefix is looked for again, because TryStrToInt64 returns the value alone and not the base
  // it was read in.
  const bool hex = i < text.size() && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') ||
                                       text[i] == QLatin1Char('X') ||
                                       (text[i] == QLatin1Char('0') && i + 1 < text.size() &&
                                        (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))));
  if (hex && v >= -std::int64_t(0xFFFFFFFF) && v <= std::int64_t(0xFFFFFFFF)) {
    const auto bits = static_cast<std::uint32_t>(v < 0 ? -v : v);
    // The 32 bits are reinterpreted: "$FFFFFFFF" arrives as 4294967295 and becomes -1. Longer
    // patterns fall through to the range test and fail there.
    value = static_cast<int>(v < 0 ? 0u - bits : bits);
    return true;
  }
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  value = int(v);
  return true;
}

// ---------------------------------------------------------------- dates

namespace {

// Order of day, month and year in a short date format ("dd.MM.yyyy" is
// d, m, y) and the literal separator it uses.
struct TDateOrder {
  char order[3] = {'d', 'm', 'y'};
  QChar separator;
};

TDateOrder DateOrderOf(const QString& format) {
  TDateOrder r;
  int k = 0;
  QChar last;
  for (qsizetype i = 0; i < format.size() && k < 3; ++i) {
    const QChar c = format[i].toLower();
    if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) {
      // Repeated letters count once, so "dd.MM.yyyy" yields three entries. The separator is the
      // first other character after a part has begun.
      if (c != last) {
        r.order[k++] = char(c.unicode());
        last = c;
      }
    } else if (r.separator.isNull() && k > 0) {
      r.separator = format[i];
    }
  }
  // A format that does not name three parts is dropped whole, and the default order of day, month,
  // year applies with no separator.
  if (k < 3) r = TDateOrder{};
  return r;
}

// Reads up to `maxDigits` digits; false when there is none.
bool ReadDigits(const QString& s, qsizetype& i, int minDigits, int maxDigits, int& value) {
  int count = 0;
  value = 0;
  while (i < s.size() && count < maxDigits && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
    value = value * 10 + (s[i].unicode() - '0');
    ++i;
    ++count;
  }
  return count >= minDigits;
}

// A year of one or two digits is placed by the process's two-digit-year
// window (currentYear > 0), and refused while none is set or when the
// caller asks for a four-digit year (currentYear < 0).
bool ParseDateParts(const QString& s, const char order[3], const QChar seps[2], int currentYear, QDate& date) {
  qsizetype i = 0;
  int parts[3] = {0, 0, 0};  // d, m, y
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      // Each gap may use either separator, so the one from the settings and the one spelled out in
      // the date format are both accepted.
      if (i >= s.size() || (s[i] != seps[0] && s[i] != seps[1])) return false;
      ++i;
    }
    const bool year = order[k] == 'y';
    int v = 0;
    const qsizetype start = i;
    if (!ReadDigits(s, i, year && currentYear < 0 ? 4 : 1, year ? 4 : 2, v)) return false;
    // Judged by the digits written, not by the value: "0018" is the year 18, while "18" goes
    // through the window.
    if (year && i - start <= 2) {
      const int window = TwoDigitYearCenturyWindow();
      if (window <= 0) return false;
      v = ExpandTwoDigitYear(v, currentYear, window);
    }
    parts[order[k] == 'd' ? 0 : order[k] == 'm' ? 1 : 2] = v;
  }
  if (i != s.size()) return false;
  // Rejects year 0 and days that the month lacks, such as 31.02, before the caller's date is
  // touched.
  if (parts[2] < 1 || !QDate::isValid(parts[2], parts[1], parts[0])) return false;
  date = QDate(parts[2], parts[1], parts[0]);
  return true;
}

}  // namespace

bool TryStrToDate(const QString& text, QDate& date, const TFormatSettings& fs, int currentYear) {
  const QString s = text.trimmed();
  const TDateOrder order = DateOrderOf(fs.ShortDateFormat);
  const QChar seps[2] = {fs.DateSeparator, order.separator.isNull() ? fs.DateSeparator : order.separator};
  // A caller that gives no year gets today's. It must be positive by now, since a negative one
  // tells ParseDateParts to demand four digits.
  if (currentYear <= 0) currentYear = QDate::currentDate().year();
  if (ParseDateParts(s, order.order, seps, currentYear, date)) return true;
  if (!fs.AcceptIsoDates) return false;
  // ISO dates always carry the whole year.
  static constexpr char kIso[3] = {'y', 'm', 'd'};
  const QChar isoSeps[2] = {QLatin1Char('-'), QLatin1Char('-')};
  // The ISO reading is tried second, so a text that fits the configured order is never read the
  // other way. The -1 demands a four-digit year.
  return ParseDateParts(s, kIso, isoSeps, -1, date);
}

bool TryStrToTime(const QString& text, QTime& time, const TFormatSettings& fs) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  const QStringList parts = t.split(fs.TimeSeparator);
  // Hours and minutes are required; the seconds may be missing and stay 0.
  if (parts.size() < 2 || parts.size() > 3) return false;
  int values[3] = {0, 0, 0};
  int msec = 0;
  for (int k = 0; k < parts.size(); ++k) {
    QString p = parts[k];
    if (k == 2) {
      const qsizetype dot = p.indexOf(QLatin1Char('.'));
      if (dot >= 0) {
        const QString ms = p.mid(dot + 1);
        p = p.left(dot);
        bool ok = false;
        // The digits are a count of milliseconds and not a decimal fraction: "12:30:15.5" means 5
        // milliseconds.
        msec = ms.toInt(&ok);
        if (!ok || ms.isEmpty() || ms.size() > 3 || msec < 0) return false;
      }
    }
    if (p.isEmpty() || p.size() > 2) return false;
    // Digits are checked one by one because toInt would also accept a sign, as in "+5".
    for (QChar c : p)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    values[k] = p.toInt();
  }
  // QTime makes the range check, so 24:00 and 12:60 are refused.
  const QTime result(values[0], values[1], values[2], msec);
  if (!result.isValid()) return false;
  time = result;
  return true;
}

bool TryStrToDateTime(const QString& text, QDateTime& value, const TFormatSettings& fs, int currentYear) {
  const QString t = text.trimmed();
  const qsizetype blank = t.indexOf(QLatin1Char(' '));
  QDate date;
  // A text without a blank has no time part and stands for midnight.
  QTime time(0, 0);
  if (!TryStrToDate(blank < 0 ? t : t.left(blank), date, fs, currentYear)) return false;
  if (blank >= 0 && !TryStrToTime(t.mid(blank + 1), time, fs)) return false;
  // The value is built as UTC, so a local clock change can neither shift it nor make it invalid.
  value = QDateTime(date, time, Qt::UTC);
  return true;
}

namespace {
// Polish months after the day are written in the genitive ("30 kwietnia
// 2018"); the record's long names are the nominative ones.
const QStringList& PolishGenitiveMonthNames() {
  static const QStringList names = {
      QStringLiteral("stycznia"), QStringLiteral("lutego"),   QStringLiteral("marca"),
      QStringLiteral("kwietnia"), QStringLiteral("maja"),     QStringLiteral("czerwca"),
      QStringLiteral("lipca"),    QStringLiteral("sierpnia"), QStringLiteral("wrze\u015bnia"),
      QStringLiteral("pa\u017adziernika"), QStringLiteral("listopada"), QStringLiteral("grudnia")};
  return names;
}
}  // namespace

QString DateToStr(const QDate& date, const TFormatSettings& fs) {
  if (!date.isValid()) return QString();
  // The class library's date tokens: d/dd/ddd/dddd, m/mm/mmm/mmmm (either
  // case), yy/yyyy, "/" for the date separator, quoted literals.
  const QString& f = fs.ShortDateFormat;
  QString out;
  // A name list that is too short gives an empty text instead of a read outside the list.
  auto name = [](const QStringList& list, int idx) { return idx >= 0 && idx < list.size() ? list[idx] : QString(); };
  bool dayWritten = false;  // a day number stands before: the month's name in the genitive
  for (qsizetype i = 0; i < f.size();) {
    const QChar c = f[i];
    const QChar lc = c.toLower();
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      // The closing quote is skipped together with the text; an unclosed one copies the rest of
      // the format.
      qsizetype j = i + 1;
      while (j < f.size() && f[j] != c) out += f[j++];
      i = j + 1;
      continue;
    }
    if (c == QLatin1Char('/')) {
      out += fs.DateSeparator;
      ++i;
      continue;
    }
    if (lc != QLatin1Char('d') && lc != QLatin1Char('m') && lc != QLatin1Char('y')) {
      out += c;
      ++i;
      continue;
    }
    qsizetype j = i;
    while (j < f.size() && f[j].toLower() == lc) ++j;
    // The length of the run of one letter, in either case, selects the form: "d" gives 5, "dd"
    // gives 05, and longer runs give names.
    const int run = int(j - i);
    i = j;
    // Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0, so the lists of day
    // names must start with Sunday.
    if (lc == QLatin1Char('d')) {
      if (run <= 2) dayWritten = true;
      if (run == 1) out += QString::number(date.day());
      else if (run == 2) out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
      else if (run == 3) out += name(fs.ShortDayNames, date.dayOfWeek() % 7);
      else out += name(fs.LongDayNames, date.dayOfWeek() % 7);
    } else if (lc == QLatin1Char('m')) {
      // The genitive is used when a day number came earlier and the long names are the Polish
      // ones: "d MMMM yyyy" gives "30 kwietnia 2018", while "MMMM yyyy" keeps the name from the
      // settings.
      if (run == 1) out += QString::number(date.month());
      else if (run == 2) out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
      else if (run == 3) out += name(fs.ShortMonthNames, date.month() - 1);
      else if (dayWritten && fs.LongMonthNames == PolishFormatSettings().LongMonthNames)
        out += name(PolishGenitiveMonthNames(), date.month() - 1);
      else out += name(fs.LongMonthNames, date.month() - 1);
    } else {
      if (run <= 2) out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
      else out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    }
  }
  return out;
}

// ---------------------------------------------------------------- comma text

namespace {

// Counts control characters as blanks too, line breaks and tabs among them.
bool IsBlank(QChar c) { return c.unicode() <= 32; }

}  // namespace

QString ToDelimitedText(const QStringList& items, QChar delimiter, QChar quote, bool strictDelimiter) {
  // A list of one empty item is written as two quotes; as an empty text it would be read back as
  // an empty list.
  if (items.size() == 1 && items[0].isEmpty()) return QString(2, quote);
  QString out;
  for (qsizetype k = 0; k < items.size(); ++k) {
    const QString& s = items[k];
    bool needsQuotes = false;
    for (QChar c : s) {
      // Without strict delimiters a blank also separates items when the text is read back, so an
      // item that contains one has to be quoted.
      if (c == quote || c == delimiter || c.unicode() == 0 || (!strictDelimiter && IsBlank(c))) {
        needsQuotes = true;
        break;
      }
    }
    if (k > 0) out += delimiter;
    if (needsQuotes) {
      out += quote;
      for (QChar c : s) {
        // A quote inside is doubled, as FromDelimitedText expects: a"b is written as "a""b".
        if (c == quote) out += quote;
        out += c;
      }
      out += quote;
    } else {
      out += s;
    }
  }
  return out;
}

QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote, bool strictDelimiter) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto skipBlanks = [&]() {
    if (!strictDelimiter)
      while (i < n && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    QString item;
    if (text[i] == quote) {
      // Runs to the next lone quote; two quotes stand for one. An unclosed
      // quote takes the rest of the text.
      ++i;
      while (i < n) {
        if (text[i] == quote) {
          if (i + 1 < n && text[i + 1] == quote) {
            item += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && text[i] != delimiter && (strictDelimiter || !IsBlank(text[i]))) ++i;
      // Unless the delimiter is strict, an unquoted item also ends at a blank, so "a b,c" reads as
      // three items.
      item = text.mid(start, i - start);
    }
    items.append(item);
    skipBlanks();
    if (i < n && text[i] == delimiter) {
      // A delimiter at the very end announces one more, empty item: "a," gives "a" and "". The
      // loop would stop before adding it.
      if (i + 1 == n) items.append(QString());
      ++i;
      skipBlanks();
    }
  }
  return items;
}

QString ToCommaText(const QStringList& items) {
  return ToDelimitedText(items, QLatin1Char(','), QLatin1Char('"'));
}

QStringList FromCommaText(const QString& text) {
  return FromDelimitedText(text, QLatin1Char(','), QLatin1Char('"'));
}

// ---------------------------------------------------------------- Polish case folding

namespace {

// Simple (one-to-one) case mapping per code point, so the text keeps its
// length and "ß" stays "ß".
template <char32_t (*Map)(char32_t), bool kUpper>
QString MapCase(const QString& s) {
  const qsizetype n = s.size();
  // The length of the input is enough: ToUpper and ToLower keep a one-unit character at one unit,
  // and a pair yields two units at most.
  QString out(n, Qt::Uninitialized);
  const QChar* in = s.constData();
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  qsizetype j = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i].unicode();
    if (c < 0x80) {  // ASCII without the tables
      const bool other = kUpper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z');
      // ASCII capitals and small letters differ in the bit 0x20 alone, so one flip serves both
      // directions.
      o[j++] = other ? char16_t(c ^ 0x20) : c;
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate()) {
      const char32_t cp = Map(QChar::surrogateToUcs4(c, in[i + 1].unicode()));
      if (QChar::requiresSurrogates(cp)) {
        o[j++] = QChar::highSurrogate(cp);
        o[j++] = QChar::lowSurrogate(cp);
      } else {
        o[j++] = char16_t(cp);
      }
      ++i;
    } else {
      // An unpaired surrogate also comes this way and is mapped like a single code point.
      o[j++] = char16_t(Map(c));
    }
  }
  // The output is shorter than the input when a pair was mapped to a single unit.
  out.truncate(j);
  return out;
}

char32_t ToUpper(char32_t c) {
  const char32_t u = QChar::toUpper(c);
  // A mapping that would leave the basic plane is ignored, because MapCase has room for one unit
  // only and casts to it.
  return c <= 0xFFFF && u > 0xFFFF ? c : u;
}
char32_t ToLower(char32_t c) {
  const char32_t l = QChar::toLower(c);
  return c <= 0xFFFF && l > 0xFFFF ? c : l;
}

// UTF-16 code units reordered so that comparing them compares code points.
inline char32_t CodePointOrder(char16_t u) {
  // Surrogates move to 0xF800 and above, and the units from 0xE000 on move below them. So 0xFF5E
  // becomes 0xF75E and sorts before 0xD83D, which becomes 0xF83D.
  if (u >= 0xD800) return u >= 0xE000 ? char32_t(u) - 0x800 : char32_t(u) + 0x2000;
  return u;
}

}  // namespace

QString UpperCasePL(const QString& s) { return MapCase<ToUpper, true>(s); }
QString LowerCasePL(const QString& s) { return MapCase<ToLower, false>(s); }

// Compares the upper-case forms by code point, not by the Polish alphabet: "Ł" (U+0141) comes
// after "Z". The result is -1, 0 or 1, and a text that is the beginning of another comes first.
int CompareTextPL(const QString& a, const QString& b) {
  const QString ua = UpperCasePL(a);
  const QString ub = UpperCasePL(b);
  const qsizetype n = std::min(ua.size(), ub.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = ua[i].unicode();
    const char16_t y = ub[i].unicode();
    if (x != y) return CodePointOrder(x) < CodePointOrder(y) ? -1 : 1;
  }
  if (ua.size() == ub.size()) return 0;
  return ua.size() < ub.size() ? -1 : 1;
}

QString DateToLongStr(const QDate& date, const TFormatSettings& fs) {
  // DateToStr reads the short format, so the long one is put in its place on a copy and the
  // caller's settings stay as they were.
  TFormatSettings longFormat = fs;
  longFormat.ShortDateFormat = fs.LongDateFormat;
  return DateToStr(date, longFormat);
}

QStringList TextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    // Takes CR LF as one break; otherwise each pair would add an empty line.
    if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // A break at the end opens no further line: "a" followed by one line feed gives one line, by two
  // gives two, and an empty text gives none.
  if (start < n) lines.append(text.mid(start));
  return lines;
}
