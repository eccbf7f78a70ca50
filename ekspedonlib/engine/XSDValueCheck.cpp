/*
 * Checks a variant value against the facets of an XSD element and produces the escaped text to
 * write for it. ValidateElementValue settles fixed values, single enumerations and nulls first,
 * then hands the value to one type-specific check, which normalises the text and appends Polish
 * messages. The enumeration check follows, and escaping comes last, so the checks work on
 * unescaped text. BadNumber is handled inside the range checks, while AbortCheck travels up to
 * ValidateElementValue, which falls back to the value's own text. Most messages do not stop the
 * check, so a reported value can still yield normalised text.
 */
#include "ekspedonlib/engine/XSDValueCheck.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include <libxml/xmlregexp.h>

#include <QDate>

#include <cmath>
#include <limits>

namespace {

// Ends the check silently: the text becomes the value's own text.
struct AbortCheck {};
// A facet or value that cannot be read as a number.
struct BadNumber {};

using Int128 = __int128;

QString Int128ToString(Int128 v) {
  if (v == 0) return QStringLiteral("0");
  const bool negative = v < 0;
  // The smallest Int128 has no positive counterpart, so v + 1 is negated and the missing 1 is
  // added back in unsigned arithmetic.
  unsigned __int128 a = negative ? (unsigned __int128)(-(v + 1)) + 1 : (unsigned __int128)v;
  QString digits;
  while (a > 0) {
    digits.prepend(QChar(u'0' + int(a % 10)));
    a /= 10;
  }
  return negative ? u'-' + digits : digits;
}

// Accepts an optional sign and 1 to 30 digits after trimming. Thirty digits stay far below the
// 128-bit limit of about 1.7 x 10^38, so the loop cannot overflow. On failure `out` is not
// touched.
bool ParseInt128(const QString& text, Int128& out) {
  const QString s = TrimControl(text);
  qsizetype i = 0;
  bool negative = false;
  if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) negative = s.at(i++) == u'-';
  if (i >= s.size() || s.size() - i > 30) return false;
  Int128 v = 0;
  for (; i < s.size(); ++i) {
    // isDigit also accepts digits of other scripts, which the comparison with '9' rules out.
    if (!s.at(i).isDigit() || s.at(i).unicode() > u'9') return false;
    v = v * 10 + (s.at(i).unicode() - u'0');
  }
  out = negative ? -v : v;
  return true;
}

bool ParseNumber(const QString& text, long double& out) {
  Int128 i = 0;
  // Whole numbers are tried first because a double holds integers exactly only up to 2^53; the
  // detour through double is left for decimals.
  if (ParseInt128(text, i)) {
    out = (long double)i;
    return true;
  }
  double d = 0;
  if (!VarToDouble(QVariant(text), d)) return false;
  out = d;
  return true;
}

// A facet's text ("?" when it has none) and its numeric value.
QString FacetText(const QVariant& facet) {
  const QString s = VarToStr(facet);
  return s.isEmpty() ? QStringLiteral("?") : s;
}

long double FacetNumber(const QVariant& facet) {
  long double v = 0;
  if (!ParseNumber(VarToStr(facet), v)) throw BadNumber();
  return v;
}

// The facet's number moved by `delta`, as text.
QString FacetShifted(const QVariant& facet, int delta) {
  Int128 i = 0;
  // 128 bits leave room for a step past the 64-bit limits: 9223372036854775807 moved by 1 gives
  // 9223372036854775808.
  if (ParseInt128(VarToStr(facet), i)) return Int128ToString(i + delta);
  return XSDFloatToStr(double(FacetNumber(facet) + delta));
}

// Digits of a decimal text that count towards totalDigits: leading zeros and
// the zeros after the last significant decimal do not count.
int SignificantDigits(const QString& text) {
  QString s = text;
  if (s.startsWith(u'-') || s.startsWith(u'+')) s.remove(0, 1);
  const qsizetype dot = s.indexOf(u'.');
  QString intPart = dot < 0 ? s : s.left(dot);
  QString fracPart = dot < 0 ? QString() : s.mid(dot + 1);
  while (fracPart.endsWith(u'0')) fracPart.chop(1);
  // For "0.050" the fraction has shrunk to "05", the joined digits are "005", and dropping two
  // leading zeros leaves 1. Zeros ending the integer part do count, so "100" gives 3, while "0.00"
  // gives 0.
  QString digits = intPart + fracPart;
  qsizetype lead = 0;
  while (lead < digits.size() && digits.at(lead) == u'0') ++lead;
  return int(digits.size() - lead);
}

// Number of decimals of a shortest number text ("12.5", "1.5E-7").
int DecimalsOf(const QString& shortest) {
  const qsizetype e = shortest.indexOf(u'E');
  const QString mantissa = e < 0 ? shortest : shortest.left(e);
  const int exp = e < 0 ? 0 : shortest.mid(e + 1).toInt();
  const qsizetype dot = mantissa.indexOf(u'.');
  const int mantDecimals = dot < 0 ? 0 : int(mantissa.size() - dot - 1);
  // A negative exponent adds decimals: "1.5E-7" has 1 - (-7) = 8. A positive one uses them up, so
  // "1.5E3" would give -2 and is held at 0.
  return std::max(0, mantDecimals - exp);
}

QString FixedText(double value, int decimals) {
  if (value == 0) value = 0;  // no "-0.00"
  QString s = QString::number(value, 'f', decimals);
  // A small negative value can round to nothing but zeros, as -0.001 does with two decimals, and
  // must then lose its minus sign as well.
  bool allZero = true;
  for (QChar c : s)
    if (c.isDigit() && c != u'0') allZero = false;
  if (allZero && s.startsWith(u'-')) s.remove(0, 1);
  return s;
}

Int128 Pow10(int n) {
  Int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// An amount's raw value rounded half away from zero to `decimals` (0..4)
// decimals, as a count of 10^-decimals.
Int128 RawRounded(std::int64_t raw, int decimals) {
  const Int128 unit = Pow10(4 - decimals);
  const Int128 r = raw;
  Int128 q = r / unit;
  const Int128 rem = r % unit;
  const Int128 arem = rem < 0 ? -rem : rem;
  // Doubling the remainder compares it with half a unit without fractions. Raw 12345 (1.2345) to 3
  // decimals has unit 10 and remainder 5, and 10 >= 10 lifts 1234 to 1235; to 2 decimals the
  // remainder 45 gives 90 < 100, so 123 stays.
  if (arem * 2 >= unit) q += r < 0 ? -1 : 1;
  return q;
}

// Writes a raw amount, counted in ten-thousandths, with exactly `decimals` decimals using integers
// only, so no binary fraction error can enter.
QString RawFixedText(std::int64_t raw, int decimals) {
  Int128 scaled = 0;
  if (decimals >= 4) {
    scaled = Int128(raw) * Pow10(decimals - 4);
  } else {
    scaled = RawRounded(raw, decimals);
  }
  const bool negative = scaled < 0;
  const Int128 a = negative ? -scaled : scaled;
  const Int128 unit = Pow10(decimals);
  QString out = Int128ToString(a / unit);
  if (decimals > 0) {
    QString frac = Int128ToString(a % unit);
    // The remainder loses its leading zeros as a number, so they are put back. Raw 10500 with 2
    // decimals is scaled to 105, split into 1 and 5, and written as "1.05".
    out += u'.' + QString(decimals - frac.size(), u'0') + frac;
  }
  return negative && a != 0 ? u'-' + out : out;
}

bool IsStringType(TXSDType t) {
  switch (t) {
    case txsdString: case txsdNormalizedString: case txsdToken: case txsdLanguage: case txsdNMTOKEN:
    case txsdName: case txsdNCName: case txsdID: case txsdIDREF: case txsdENTITY: case txsdanyType:
    case txsd1type:
      return true;
    default:
      return false;
  }
}

// Patterns are alternatives: the first one that matches ends the check without a message. If none
// does, only the message of the last non-empty pattern is added, and a pattern that does not
// compile counts as not matched.
void CheckPatterns(const TXSDRestriction* restriction, const QString& text, QStringList& messages) {
  if (!restriction) return;
  QString last;
  XmlErrorSilencer silence;
  const QByteArray value = text.toUtf8();
  for (const QString& pattern : restriction->Pattern) {
    if (pattern.isEmpty()) continue;
    const QByteArray p = pattern.toUtf8();
    xmlRegexpPtr re = xmlRegexpCompile(XmlStr(p));
    if (!re) {
      last = QStringLiteral("Nieprawidłowy \"xs:pattern\" %1").arg(pattern);
      continue;
    }
    const int rc = xmlRegexpExec(re, XmlStr(value));
    xmlRegFreeRegexp(re);
    // xmlRegexpExec returns 1 for a match of the whole value, 0 for no match and a negative number
    // on error; the last two are treated alike.
    if (rc == 1) return;
    last = text.isEmpty()
               ? QStringLiteral("Brak wartości")
               : QStringLiteral("Tekst %1 zawiera nieprawidłowe znaki lub jest zapisany w nieprawidłowym formacie. "
                                "Wymagany format to:%2 ")
                     .arg(text, pattern);
  }
  if (!last.isEmpty()) messages.append(last);
}

QString TypeMessage(const QString& pattern, const QVariant& v) { return pattern.arg(VarTypeName(VarType(v))); }

void CheckStringType(TXSDClass* e, TXSDType bt, const QVariant& v, QString& t, QStringList& messages) {
  if (!VarIsText(VarType(v)))
    messages.append(TypeMessage(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ tekstowy"), v));
  t = TrimControl(VarToStr(v));
  if (bt == txsdString) {
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  } else if (bt == txsdToken) {
    // The pair is replaced before its single characters, so it turns into one space and not two.
    t.replace(QStringLiteral("\u02D9\u0163"), QStringLiteral(" "));
    t.replace(QChar(0x02D9), QChar(u' '));
    t.replace(QChar(0x0163), QChar(u' '));
    t = ekspedon::FlattenWhitespace(t, true);
  } else {
    t.remove(u'\n');
    t.remove(u'\r');
    t.remove(u'\t');
  }
  // Length is measured after the clean-up, on the text that will be written. The chain below
  // reports at most one kind of problem: patterns are tried only when the length fits, and a limit
  // of 0 or less means no limit.
  const int length = int(t.size());
  if (e->FMinLength > 0 && length < e->FMinLength) {
    messages.append(e->FMinLength == 1
                        ? QStringLiteral("Tekst nie może być pusty")
                        : QStringLiteral("Ilość znaków tekstu nie może być mniejsza niż %1 znak/ów").arg(e->FMinLength));
  } else if (e->FMaxLength > 0 && length > e->FMaxLength) {
    messages.append(QStringLiteral("Długość tekstu wynosi %1 znaków. Ilość znaków tekstu nie może przekraczać %2 znaków")
                        .arg(length)
                        .arg(e->FMaxLength));
  } else {
    CheckPatterns(e->FRestriction, t, messages);
  }
}

void CheckBoolean(const QVariant& v, QString& t, QStringList& messages) {
  const int type = VarType(v);
  if (type != varBoolean && type != varByte) messages.append(QStringLiteral("Nieprawidłowy typ"));
  bool b = false;
  double d = 0;
  // A value of the wrong type has been reported but is still converted if possible. A number
  // counts as true only above zero, and the boolean conversion is tried only when the numeric one
  // fails. When neither works, the abort leaves the value's own text in place.
  if (type == varBoolean) {
    b = v.toBool();
  } else if (VarToDouble(v, d)) {
    b = d > 0;
  } else if (!VarToBool(v, b)) {
    throw AbortCheck();
  }
  t = b ? QStringLiteral("1") : QStringLiteral("0");
}

// On each side an exclusive limit takes precedence and the inclusive one is then ignored, so there
// is at most one message per side. An unreadable limit ends the check with a single message,
// though one already added for the upper side remains.
void CheckRange(TXSDClass* e, long double value, QStringList& messages) {
  try {
    if (!VarIsClear(e->FMaxExclusive)) {
      if (value >= FacetNumber(e->FMaxExclusive))
        messages.append(QStringLiteral("Wartość jest większa lub równa %1").arg(FacetText(e->FMaxExclusive)));
    } else if (!VarIsClear(e->FMaxInclusive)) {
      if (value > FacetNumber(e->FMaxInclusive))
        messages.append(QStringLiteral("Wartość jest większa od %1").arg(FacetText(e->FMaxInclusive)));
    }
    if (!VarIsClear(e->FMinExclusive)) {
      if (value <= FacetNumber(e->FMinExclusive))
        messages.append(QStringLiteral("Wartość jest mniejsza lub równa %1").arg(FacetText(e->FMinExclusive)));
    } else if (!VarIsClear(e->FMinInclusive)) {
      if (value < FacetNumber(e->FMinInclusive))
        messages.append(QStringLiteral("Wartość jest mniejsza od %1").arg(FacetText(e->FMinInclusive)));
    }
  } catch (const BadNumber&) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
  }
}

void CheckDecimal(TXSDClass* e, const QVariant& v, QString& t, QStringList& messages) {
  const int type = VarType(v);
  switch (type) {
    case varDouble: case varSingle: case varCurrency: case varString: case varByte: case varInteger:
    case varInt64: case varSmallint: case varShortInt:
      break;
    default:
      messages.append(TypeMessage(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwana wartość liczbowa"), v));
  }
  const int fractionDigits = e->FFractionDigits;
  // A negative facet means it is not set. The text then gets 10 decimals, and up to 30 significant
  // digits are accepted.
  const int d = fractionDigits >= 0 ? std::min(fractionDigits, 60) : 10;
  const int totalDigits = e->FTotalDigits >= 0 ? e->FTotalDigits : 30;
  const auto fractionMessage = [&](int decimals) {
    if (fractionDigits >= 0 && decimals > fractionDigits)
      messages.append(fractionDigits == 0
                          ? QStringLiteral("Oczekiwana liczba bez cyfr po przecinku")
                          : QStringLiteral("Ilość cyfr po przecinku przekracza %1").arg(fractionDigits));
  };
  long double number = 0;
  if (type == varCurrency) {
    std::int64_t raw = v.value<Currency>().Raw();
    // Decimals are counted on the original amount, because the rounding below would hide the
    // excess ones.
    fractionMessage(DecimalsOf(XSDCurrToStr(Currency::FromRaw(raw))));
    if (d < 4) {
      // Looks one decimal further than will be written, and rounds away from zero only if that
      // digit is not 0. With d = 2, raw 12345 gives 1235, whose last digit is 5, so raw becomes
      // 12400 and the text "1.24". Raw 12004 gives 1200, stays as it is and is written as "1.20".
      const Int128 next = RawRounded(raw, d + 1);
      if (next % 10 != 0) raw = RoundToDecimals(Currency::FromRaw(raw), d).Raw();
    }
    t = RawFixedText(raw, d);
    number = (long double)raw / 10000.0L;
  } else {
    double x = 0;
    if (!VarToDouble(v, x)) {
      messages.append(QStringLiteral("Nieprawidłowa wartość"));
      return;
    }
    fractionMessage(DecimalsOf(XSDFloatToStr(x)));
    // The same rule for floating values: with d = 2, 1.204 prints as "1.204" and is raised to
    // 1.21, while 1.2004 prints as "1.200" and is written as "1.20". The range check below sees
    // the number after this step.
    const QString longer = FixedText(x, d + 1);
    if (!longer.endsWith(u'0')) x = RoundToDecimals(x, d);
    t = FixedText(x, d);
    number = x;
  }
  // Padding zeros do not count here: 12.5 written as "12.5000000000" has 3 digits.
  if (SignificantDigits(t) > totalDigits) messages.append(QStringLiteral("Ilość cyfr przekracza %1").arg(totalDigits));
  CheckRange(e, number, messages);
}

void CheckDateTime(TXSDType bt, const QVariant& v, QString& t, QStringList& messages) {
  if (VarType(v) != varDate)
    messages.append(TypeMessage(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\""), v));
  QDateTime dt;
  // A value of another type that still converts is written in the XSD form despite the message
  // above. If the conversion fails, `t` keeps the text the caller put in it.
  if (!VarToDateTime(v, dt)) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
    return;
  }
  t = bt == txsdTime ? dt.toString(QStringLiteral("HH:mm:ss")) : dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDate FacetDate(const QVariant& facet) {
  QDateTime dt;
  // The facet is read through its text, and an unreadable date uses the same exception as an
  // unreadable number, so CheckDate needs only one handler.
  if (!VarToDateTime(QVariant(VarToStr(facet)), dt)) throw BadNumber();
  return dt.date();
}

void CheckDate(TXSDClass* e, const QVariant& v, QString& t, QStringList& messages) {
  if (VarType(v) != varDate)
    messages.append(TypeMessage(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\""), v));
  QDateTime dt;
  if (!VarToDateTime(v, dt)) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
    return;
  }
  const QDate date = dt.date();
  // Day number 0 marks a date left empty. Against a minimum of 1900-01-01 the user is then told
  // that the date is missing, not that it is too early.
  const bool noDate = DateTimeToDayNumber(dt) == 0;
  try {
    const QString later = QStringLiteral("Data nie może być późniejsza od %1");
    const QString earlier = QStringLiteral("Data nie może być wcześniejsza od %1");
    // Unlike in CheckRange, all four limits are tested independently, so an exclusive and an
    // inclusive limit on the same side can both report.
    if (!VarIsClear(e->FMaxExclusive) && date >= FacetDate(e->FMaxExclusive))
      messages.append(later.arg(FacetText(e->FMaxExclusive)));
    if (!VarIsClear(e->FMaxInclusive) && date > FacetDate(e->FMaxInclusive))
      messages.append(later.arg(FacetText(e->FMaxInclusive)));
    if (!VarIsClear(e->FMinExclusive) && date <= FacetDate(e->FMinExclusive))
      messages.append(earlier.arg(FacetText(e->FMinExclusive)));
    if (!VarIsClear(e->FMinInclusive) && date < FacetDate(e->FMinInclusive)) {
      if (noDate && TrimControl(VarToStr(e->FMinInclusive)) == QLatin1String("1900-01-01"))
        messages.append(QStringLiteral("Data nie może być pusta"));
      else
        messages.append(earlier.arg(FacetText(e->FMinInclusive)));
    }
  } catch (const BadNumber&) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
  }
  t = date.toString(QStringLiteral("yyyy-MM-dd"));
}

// gYear and gMonth. Month texts and facets may carry the XSD "--" form.
void CheckYearOrMonth(TXSDClass* e, TXSDType bt, QVariant& v, QString& t, QStringList& messages) {
  const bool year = bt == txsdGYear;
  const int type = VarType(v);
  if (type != varDate && type != varWord && type != varInteger && !VarIsText(type)) {
    messages.append(TypeMessage(
        year ? QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\", \"Word\", \"Integer\" lub tekstowy")
             : QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ \"DataCzas\", \"Integer\", \"Word\" lub tekstowy"),
        v));
  }
  // Reads the value and the facets by the same rule, so "--05", "05" and 5 are all month 5. The
  // dashes are removed only for months; in a year text they would be part of the number.
  const auto readInt = [&](const QVariant& value, std::int64_t& out) {
    if (VarIsText(VarType(value))) {
      QString s = TrimControl(VarToStr(value));
      if (!year && s.startsWith(QLatin1String("--"))) s.remove(0, 2);
      return VarToInt64(QVariant(s), out);
    }
    return VarToInt64(value, out);
  };
  std::int64_t n = 0;
  if (type == varDate) {
    QDateTime dt;
    if (!VarToDateTime(v, dt)) {
      messages.append(QStringLiteral("Nieprawidłowa wartość"));
      return;
    }
    n = year ? dt.date().year() : dt.date().month();
    // The caller's copy is replaced by the bare number, because CheckEnumerations runs afterwards
    // and has to compare a year or month, not a whole date.
    v = QVariant(int(n));
  } else if (!readInt(v, n)) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
    return;
  }
  const QString before = year ? QStringLiteral("Rok musi być wcześniejszy od %1 r")
                              : QStringLiteral("Miesiąc musi być wcześniejszy od %1");
  const QString after = year ? QStringLiteral("Rok musi być późniejszy od %1 r")
                             : QStringLiteral("Miesiąc musi być późniejszy od %1");
  const auto facet = [&](const QVariant& f) {
    std::int64_t out = 0;
    if (!readInt(QVariant(VarToStr(f)), out)) throw BadNumber();
    return out;
  };
  try {
    if (!VarIsClear(e->FMaxExclusive)) {
      const std::int64_t f = facet(e->FMaxExclusive);
      if (n >= f) messages.append(before.arg(f));
    } else if (!VarIsClear(e->FMaxInclusive)) {
      const std::int64_t f = facet(e->FMaxInclusive);
      // The wording is "earlier than", so an inclusive limit is shown one higher: with a maximum
      // of 2020, the year 2021 is told to be earlier than 2021. The inclusive minimum below is
      // shown one lower for the same reason.
      if (n > f) messages.append(before.arg(f + 1));
    }
    if (!VarIsClear(e->FMinExclusive)) {
      const std::int64_t f = facet(e->FMinExclusive);
      if (n <= f) messages.append(after.arg(f));
    } else if (!VarIsClear(e->FMinInclusive)) {
      const std::int64_t f = facet(e->FMinInclusive);
      if (n < f) messages.append(after.arg(f - 1));
    }
  } catch (const BadNumber&) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
  }
  // A month is padded to two digits after the dashes, so 5 becomes "--05".
  t = year ? QString::number(n) : QStringLiteral("--%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool StartsWithZero(const QVariant& facet) { return !VarIsClear(facet) && VarToStr(facet).startsWith(u'0'); }

void CheckInteger(TXSDClass* e, TXSDType bt, const QVariant& v, QString& t, QStringList& messages) {
  // A minimum such as "01" marks a number whose leading zeros matter. The value's text is then
  // kept, so "05" stays "05" where the other branch would write "5"; the type message and the
  // totalDigits check are skipped too.
  const bool keepAsWritten = StartsWithZero(e->FMinInclusive) || StartsWithZero(e->FMinExclusive);
  long double value = 0;
  if (keepAsWritten) {
    t = VarToStr(v);
    double d = 0;
    if (!VarToDouble(v, d)) {
      messages.append(QStringLiteral("Nieprawidłowa wartość"));
      return;
    }
    value = d;
  } else {
    switch (VarType(v)) {
      case varInteger: case varInt64: case varSmallint: case varShortInt: case varByte: case varLongWord:
        break;
      default:
        messages.append(TypeMessage(QStringLiteral("Nieprawidłowy typ \"%1\". Oczekiwany typ całkowity"), v));
    }
    std::int64_t i = 0;
    if (!VarToInt64(v, i)) {
      messages.append(QStringLiteral("Nieprawidłowa wartość"));
      return;
    }
    t = QString::number(i);
    value = (long double)i;
  }
  try {
    // A side with no limit at all gets the limit of its base type, stored in the element itself,
    // where it stays after this call. The else branches below depend on this: without an exclusive
    // limit, the inclusive one is present.
    if (VarIsClear(e->FMaxInclusive) && VarIsClear(e->FMaxExclusive))
      e->FMaxInclusive = QVariant(QString::number(GetXSDMaxInt(bt)));
    if (VarIsClear(e->FMinInclusive) && VarIsClear(e->FMinExclusive))
      e->FMinInclusive = QVariant(QString::number(GetXSDMinInt(bt)));
    const QString smaller = QStringLiteral("Liczba musi być mniejsza od %1");
    const QString greater = QStringLiteral("Liczba musi być większa od %1");
    if (!VarIsClear(e->FMaxExclusive)) {
      if (value >= FacetNumber(e->FMaxExclusive)) messages.append(smaller.arg(FacetText(e->FMaxExclusive)));
    } else if (value > FacetNumber(e->FMaxInclusive)) {
      // The sentence says "smaller than", so an inclusive maximum of 100 is shown as 101. The
      // minimum is moved down by 1 in the same way.
      messages.append(smaller.arg(FacetShifted(e->FMaxInclusive, 1)));
    }
    if (!VarIsClear(e->FMinExclusive)) {
      if (value <= FacetNumber(e->FMinExclusive)) messages.append(greater.arg(FacetText(e->FMinExclusive)));
    } else if (value < FacetNumber(e->FMinInclusive)) {
      messages.append(greater.arg(FacetShifted(e->FMinInclusive, -1)));
    }
  } catch (const BadNumber&) {
    messages.append(QStringLiteral("Nieprawidłowa wartość"));
    return;
  }
  if (!keepAsWritten && e->FTotalDigits >= 0) {
    const int type = VarType(v);
    if (type == varDouble || type == varSingle || type == varCurrency) {
      double x = 0;
      VarToDouble(v, x);
      if (x != std::trunc(x)) t = FixedText(RoundToDecimals(x, 0), 0);
    }
    if (SignificantDigits(t) > e->FTotalDigits)
      messages.append(QStringLiteral("Ilość cyfr przekracza %1").arg(e->FTotalDigits));
  }
  // Patterns see the final text, including any leading zeros that were kept. The early returns
  // above mean they are not tried on an unreadable value or limit.
  CheckPatterns(e->FRestriction, t, messages);
}

// A code list longer than this (the Ministry's 400 tax offices, its 249
// countries) is not spelled out in a message: the message names the list.
constexpr int kSpelledOutEnumerations = 20;

// The message of a value missing from a long code list.
QString NotOnTheList(const TXSDClass* e, const QVariant& v, int count) {
  static const struct {
    const char* type;
    const char* what;
    const char* list;
  } kLists[] = {
      {"TKodUS", "Kod urzędu skarbowego", "wykazie urzędów skarbowych Ministerstwa Finansów"},
      {"TKodKraju", "Kod kraju", "wykazie kodów krajów Ministerstwa Finansów"},
  };
  const QString value = VarToStr(v).trimmed();
  for (const auto& l : kLists)
    for (const QString* type : {&e->FXSDType, &e->OldFType, &e->FType})
      if (type->endsWith(QLatin1String(l.type))) {
        const QString what = QString::fromUtf8(l.what);
        const QString list = QString::fromUtf8(l.list);
        // The list names are stored in the form that follows "w"; after "z" Polish needs another
        // case ending, so the first word is exchanged in a copy.
        if (value.isEmpty())
          return QStringLiteral("%1 nie został podany (wymagany kod z %2)")
              .arg(what, QString(list).replace(QStringLiteral("wykazie"), QStringLiteral("wykazu")));
        // The three texts are filled in by one arg call, so a percent sign inside the value is not
        // taken for a placeholder.
        return QStringLiteral("%1 \"%2\" nie występuje w %3").arg(what, value, list);
      }
  return QStringLiteral("Wartość \"%1\" nie występuje w wykazie dopuszczalnych wartości (%2 pozycji)").arg(value).arg(count);
}

// Compares the value itself, not the normalised text. An empty list allows everything.
void CheckEnumerations(TXSDClass* e, const QVariant& v, QStringList& messages) {
  if (e->FEnumerations.IsEmpty()) return;
  QStringList values;
  bool match = false;
  for (const auto& entry : e->FEnumerations.Items()) {
    if (!entry.Object) continue;
    values.append(VarToStr(entry.Object->Value));
    // After a match the loop goes on only to collect texts. An enumeration without a value is
    // listed but cannot match.
    if (match || VarIsClear(entry.Object->Value)) continue;
    bool comparable = true;
    if (VarSameValue(v, entry.Object->Value, comparable)) match = true;
    // A pair that cannot be compared ends the whole check, and no enumeration message is added.
    if (!comparable) throw AbortCheck();
  }
  // Exactly 20 values are still spelled out; from 21 on the short message is used.
  if (!match && values.size() > kSpelledOutEnumerations)
    messages.append(NotOnTheList(e, v, int(values.size())));
  else if (!match)
    messages.append(QStringLiteral("Element musi przyjąć jedną z wartości: %1").arg(values.join(QStringLiteral(", "))));
}

}  // namespace

std::int64_t GetXSDMaxInt(TXSDType type) {
  switch (type) {
    case txsdNonPositiveInteger: return 0;
    case txsdNegativeInteger: return -1;
    case txsdInt: return 2147483647;
    case txsdShort: return 32767;
    case txsdByte: return 127;
    case txsdUnsignedInt: return 4294967295LL;
    case txsdUnsignedShort: return 65535;
    case txsdUnsignedByte: return 255;
    // These types are capped by the 64-bit signed result, even where XSD allows more: unsignedLong
    // itself reaches 18446744073709551615.
    case txsdInteger: case txsdLong: case txsdNonNegativeInteger: case txsdUnsignedLong: case txsdPositiveInteger:
      return std::numeric_limits<std::int64_t>::max();
    default:
      throw EXSDError(QStringLiteral("Niewłaściwy typ XSD w GetXSDMaxInt"));
  }
}

std::int64_t GetXSDMinInt(TXSDType type) {
  switch (type) {
    // XSD sets no lower bound for the first three of these, so the smallest 64-bit number stands
    // in for it.
    case txsdInteger: case txsdNonPositiveInteger: case txsdNegativeInteger: case txsdLong:
      return std::numeric_limits<std::int64_t>::min();
    case txsdInt: return -2147483648LL;
    case txsdShort: return -32768;
    case txsdByte: return -128;
    case txsdNonNegativeInteger: case txsdUnsignedLong: case txsdUnsignedInt: case txsdUnsignedShort:
    case txsdUnsignedByte:
      return 0;
    case txsdPositiveInteger: return 1;
    default:
      throw EXSDError(QStringLiteral("Niewłaściwy typ XSD w GetXSDMinInt"));
  }
}

// Rounds away from zero whenever a remainder is left, not to the nearest value: 1.201 to 2
// decimals is scaled to 120.1, raised to 121 and returned as 1.21, and -1.201 gives -1.21.
double RoundToDecimals(double value, int decimals) {
  const long double scale = std::pow(10.0L, (long double)decimals);
  long double y = (long double)value * scale;
  // If scaling overflows, the value is returned unrounded.
  if (!std::isfinite(y)) return value;
  const long double whole = std::trunc(y);
  // The tolerance absorbs binary noise: a product of 115.0000000000001 counts as 115 and is not
  // pushed up to 116. Noise on the other side, 114.9999999999999, is truncated to 114 and raised
  // to 115 by the other branch.
  if (std::fabs(y - whole) < 0.000000001L)
    y = whole;
  else
    y = whole + (y < 0 ? -1 : 1);
  return double(y / scale);
}

// The same rounding away from zero on ten-thousandths, exact and so without a tolerance: raw 12010
// to 2 decimals gives 120 remainder 10, then 121, then 12100. Negative `decimals` count as 0.
Currency RoundToDecimals(Currency value, int decimals) {
  if (decimals >= 4) return value;
  const Int128 unit = Pow10(4 - std::max(decimals, 0));
  const Int128 raw = value.Raw();
  Int128 q = raw / unit;
  if (raw % unit != 0) q += raw < 0 ? -1 : 1;
  const Int128 r = q * unit;
  // Rounding up near the end of the 64-bit range can leave it; the amount is then returned
  // unchanged.
  if (r > std::numeric_limits<std::int64_t>::max() || r < std::numeric_limits<std::int64_t>::min()) return value;
  return Currency::FromRaw(std::int64_t(r));
}

QString EscapeXMLText(const QString& text) {
  QString s = text;
  // The ampersand has to go first, otherwise the entities added below would be escaped again and
  // "<" would end up as "&amp;lt;".
  s.replace(u'&', QLatin1String("&amp;"));
  s.replace(u'"', QLatin1String("&quot;"));
  s.replace(u'\'', QLatin1String("&apos;"));
  s.replace(u'<', QLatin1String("&lt;"));
  s.replace(u'>', QLatin1String("&gt;"));
  return s;
}

void ValidateElementValue(TXSDClass* element, const QVariant& value, QString& text, QStringList& messages) {
  if (!element)
    throw EXSDError(QStringLiteral("Wystąpił błąd w kodzie programu: W ValidateElementValue parametr AElement=nil"));
  TXSDClass* e = element;
  const QString valueText = VarToStr(value);
  // This text is the result for the early returns of a fixed value and of a single enumeration,
  // where no type check runs.
  text = EscapeXMLText(valueText);

  // A fixed value is the whole check.
  if (!VarIsClear(e->FFixed)) {
    bool comparable = true;
    if (!VarSameValue(value, e->FFixed, comparable))
      messages.append(QStringLiteral("Wartość elementu jest różna od wartości fixed ") + VarToStr(e->FFixed));
    return;
  }
  // So is a single enumeration.
  if (e->FEnumerations.Count() == 1) {
    const TXSDEnumeration* only = e->FEnumerations.Object(0);
    if (!only) {
      messages.append(QStringLiteral("Błąd podczas pobierania pojedyńczego elementu enumeration"));
    } else if (!VarIsClear(only->Value)) {
      bool comparable = true;
      if (!VarSameValue(value, only->Value, comparable))
        messages.append(QStringLiteral("Wartość elementu jest różna od wartości pojedyńczego elementu enumeration ") +
                        VarToStr(only->Value));
      // Only an enumeration that has a value settles the matter here; otherwise the null and type
      // checks below still run.
      return;
    }
  }

  const TXSDType bt = e->FBaseType;
  if (VarIsNull(value)) {
    QString m;
    switch (bt) {
      case txsdBoolean: m = QStringLiteral("Pole wyboru nie może być puste"); break;
      case txsdDecimal: case txsdFloat: case txsdDouble: m = QStringLiteral("Wartość musi być podana"); break;
      case txsdDateTime: m = QStringLiteral("Data i czas musza być podane"); break;
      case txsdTime: m = QStringLiteral("Czas musi być podany"); break;
      case txsdDate: m = QStringLiteral("Data musi być podana"); break;
      case txsdGYear: m = QStringLiteral("Rok musi być podany"); break;
      case txsdGMonth: m = QStringLiteral("Miesiąc musi być podany"); break;
      // Types not listed, strings among them, accept a null without a message; the text is empty
      // in every case.
      default:
        if (IsXSDIntegerType(bt)) m = QStringLiteral("Wartość musi być podana");
    }
    if (!m.isEmpty()) messages.append(m);
    text.clear();
    return;
  }

  try {
    // Works on copies: a check may replace `v`, and `t` starts as the value's text so that a check
    // which gives up early leaves something to write.
    QVariant v = value;
    QString t = valueText;
    if (IsStringType(bt)) {
      CheckStringType(e, bt, v, t, messages);
    } else if (bt == txsdBoolean) {
      CheckBoolean(v, t, messages);
    } else if (bt == txsdDecimal || bt == txsdFloat || bt == txsdDouble) {
      CheckDecimal(e, v, t, messages);
    } else if (bt == txsdDateTime || bt == txsdTime) {
      CheckDateTime(bt, v, t, messages);
    } else if (bt == txsdDate) {
      CheckDate(e, v, t, messages);
    } else if (bt == txsdGYear || bt == txsdGMonth) {
      CheckYearOrMonth(e, bt, v, t, messages);
    } else if (IsXSDIntegerType(bt)) {
      CheckInteger(e, bt, v, t, messages);
    } else {
      messages.append(QStringLiteral("Niezaimplementowany typ danej"));
      t.clear();
    }
    CheckEnumerations(e, v, messages);
    if (e->FRestriction && e->FRestriction->FWhiteSpaces == ws_collapse) t = TrimControl(t);
    // Without a restriction, a text emptied by the checks gives way to the value's own text, which
    // includes the case of an unsupported type.
    if (!e->FRestriction && t.isEmpty()) t = valueText;
    text = EscapeXMLText(t);
  } catch (...) {
    // Catches AbortCheck and every other exception alike. Messages added before it stay in the
    // list.
    text = EscapeXMLText(valueText);
  }
}
