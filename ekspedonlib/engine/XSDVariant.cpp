/*
 * Reads QVariants through numeric type codes and converts, prints and compares them. VarType maps
 * the stored Qt type to a code, and the conversions and VarSameValue branch on that code. A
 * conversion reports failure by returning false, and texts are trimmed with TrimControl before
 * they are parsed. Dates are brought to UTC with their clock reading unchanged, so two dates
 * compare by what the clock shows. VarToStr and VarToDateTime call each other, but one does so for
 * dates and the other for texts, so they do not loop.
 */
#include "ekspedonlib/engine/XSDVariant.h"

#include "ekspedonlib/engine/DigXEncoding.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Wall-clock date and time of a date value, as UTC.
QDateTime AsUtcWallClock(const QDateTime& dt) {
  if (!dt.isValid()) return dt;
  // Keeps the clock reading and drops the zone: 10:30 in a UTC+2 zone becomes 10:30 UTC, not
  // 08:30, so the date cannot shift by a day.
  return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

bool ParseInt64(const QString& text, std::int64_t& out) {
  const QString s = TrimControl(text);
  if (s.isEmpty()) return false;
  bool ok = false;
  const qlonglong v = s.toLongLong(&ok, 10);
  if (!ok) return false;
  out = v;
  return true;
}

bool ParseDouble(const QString& text, double& out) {
  const QString s = TrimControl(text);
  if (s.isEmpty()) return false;
  // QLocale also accepts "inf", "nan" and group separators, so such characters are refused first:
  // "1,234" gives false instead of 1234.
  for (QChar c : s) {
    // Only plain decimal notation with an optional exponent.
    if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E')) return false;
  }
  bool ok = false;
  const double v = QLocale::c().toDouble(s, &ok);
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

QVariant VarFromCurrency(Currency c) { return QVariant::fromValue(c); }
QVariant VarFromDate(const QDate& d) { return QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)); }
QVariant VarFromDateTime(const QDateTime& dt) { return QVariant(AsUtcWallClock(dt)); }

int VarType(const QVariant& v) {
  const QMetaType mt = v.metaType();
  // The id of a custom type is assigned at run time, so Currency cannot be a case label below.
  if (mt == QMetaType::fromType<Currency>()) return varCurrency;
  switch (mt.id()) {
    case QMetaType::UnknownType: return varEmpty;
    case QMetaType::Nullptr: return varNull;
    case QMetaType::Short: return varSmallint;
    case QMetaType::Int: return varInteger;
    case QMetaType::Float: return varSingle;
    case QMetaType::Double: return varDouble;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return varDate;
    case QMetaType::Bool: return varBoolean;
    case QMetaType::SChar:
    case QMetaType::Char: return varShortInt;
    case QMetaType::UChar: return varByte;
    case QMetaType::UShort: return varWord;
    case QMetaType::UInt: return varLongWord;
    case QMetaType::Long:
    case QMetaType::LongLong: return varInt64;
    case QMetaType::ULong:
    case QMetaType::ULongLong: return varUInt64;
    case QMetaType::QByteArray: return varString;
    case QMetaType::QString: return varUString;
    default: return varUnknown;
  }
}

QString VarTypeName(int code) {
  static const char* const kNames[] = {"Empty",  "Null",     "Smallint", "Integer", "Single",  "Double",
                                       "Currency", "Date",   "OleStr",   "Dispatch", "Error",  "Boolean",
                                       "Variant", "Unknown", "Decimal",  "",         "ShortInt", "Byte",
                                       "Word",   "LongWord", "Int64",    "UInt64"};
  // Code 15 is a gap in the numbering; its empty entry in kNames keeps index and code equal from
  // 16 on.
  if (code >= 0 && code <= 21 && code != 15) return QString::fromLatin1(kNames[code]);
  if (code == varString) return QStringLiteral("String");
  if (code == varUString) return QStringLiteral("UnicodeString");
  return QStringLiteral("Unknown");
}

bool VarIsText(int code) { return code == varString || code == varUString || code == varOleStr; }

bool VarIsInteger(int code) {
  switch (code) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64: case varUInt64:
      return true;
    default:
      return false;
  }
}

bool VarIsNumber(int code) {
  return VarIsInteger(code) || code == varSingle || code == varDouble || code == varCurrency;
}

QString XSDFloatToStr(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (value == 0) return QStringLiteral("0");
  // 15 significant digits in scientific form: d.dddddddddddddde[+-]xx
  const QString e = QString::number(value, 'e', 14);
  const bool negative = e.startsWith(u'-');
  const QString body = negative ? e.mid(1) : e;
  const qsizetype epos = body.indexOf(u'e');
  QString digits = body.left(epos);
  digits.remove(u'.');
  // The exponent gives the place of the point: 12.5 is written 1.25000000000000e+01, so the digits
  // shrink to "125" and exp is 1.
  const int exp = body.mid(epos + 1).toInt();
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
  QString out;
  if (exp < -5 || exp >= 15) {
    out = digits.left(1);
    if (digits.size() > 1) out += u'.' + digits.mid(1);
    out += u'E' + QString::number(exp);
  } else if (exp >= 0) {
    // Pads when the trimmed zeros belonged to the integer part: 1500 has digits "15" and exp 3, so
    // two zeros are added back.
    QString intPart = digits.left(exp + 1);
    while (intPart.size() < exp + 1) intPart += u'0';
    out = intPart;
    if (digits.size() > exp + 1) out += u'.' + digits.mid(exp + 1);
  } else {
    // exp is -5 to -1 here: 0.00012 has digits "12" and exp -4, which puts three zeros after the
    // point.
    out = QStringLiteral("0.") + QString(-exp - 1, u'0') + digits;
  }
  return negative ? u'-' + out : out;
}

QString XSDCurrToStr(Currency value) {
  const std::int64_t raw = value.Raw();
  const bool negative = raw < 0;
  // The sign is removed in unsigned arithmetic because the lowest 64-bit value has no positive
  // counterpart, and negating it as signed would overflow.
  const std::uint64_t a = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  QString out = QString::number(a / 10000);
  // Raw values count ten-thousandths, and padding to four places keeps leading zeros: raw 10005
  // gives "1.0005", while raw 125000 gives "5000", cut to "12.5".
  QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
  while (frac.endsWith(u'0')) frac.chop(1);
  if (!frac.isEmpty()) out += u'.' + frac;
  return negative ? u'-' + out : out;
}

QString VarToStr(const QVariant& v) {
  const int t = VarType(v);
  switch (t) {
    case varEmpty:
    case varNull: return QString();
    case varSingle: return XSDFloatToStr(double(v.toFloat()));
    case varDouble: return XSDFloatToStr(v.toDouble());
    case varCurrency: return XSDCurrToStr(v.value<Currency>());
    case varBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case varDate: {
      QDateTime dt;
      // The result can be ignored: a failed conversion leaves dt invalid, which gives an empty
      // text.
      VarToDateTime(v, dt);
      if (!dt.isValid()) return QString();
      if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("yyyy-MM-dd"));
      return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case varString: return AnsiToUnicode(v.toByteArray());
    case varUString: return v.toString();
    case varUInt64: return QString::number(v.toULongLong());
    default:
      if (VarIsInteger(t)) return QString::number(v.toLongLong());
      return v.toString();
  }
}

bool VarToDouble(const QVariant& v, double& out) {
  const int t = VarType(v);
  if (VarIsInteger(t)) {
    out = t == varUInt64 ? double(v.toULongLong()) : double(v.toLongLong());
    return true;
  }
  switch (t) {
    case varSingle: out = double(v.toFloat()); return true;
    case varDouble: out = v.toDouble(); return std::isfinite(out);
    case varCurrency: out = double(v.value<Currency>().Raw()) / 10000.0; return true;
    // True counts as -1, as in VarToInt64, so VarSameValue finds integer 1 and true different.
    case varBoolean: out = v.toBool() ? -1.0 : 0.0; return true;
    case varDate: {
      QDateTime dt;
      if (!VarToDateTime(v, dt)) return false;
      out = DateTimeToDayNumber(dt);
      return true;
    }
    case varString:
    case varUString: return ParseDouble(VarToStr(v), out);
    default: return false;
  }
}

bool VarToInt64(const QVariant& v, std::int64_t& out) {
  const int t = VarType(v);
  if (t == varUInt64) {
    const qulonglong u = v.toULongLong();
    if (u > qulonglong(std::numeric_limits<std::int64_t>::max())) return false;
    out = std::int64_t(u);
    return true;
  }
  if (VarIsInteger(t)) {
    out = v.toLongLong();
    return true;
  }
  switch (t) {
    case varSingle:
    case varDouble:
    case varDate: {
      double d = 0;
      if (!VarToDouble(v, d)) return false;
      const double r = std::nearbyint(d);  // round half to even
      // The negated test also refuses NaN, for which both comparisons are false. The upper bound
      // is 2 to the power 63, which itself no longer fits, hence the strict less-than.
      if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
      out = std::int64_t(r);
      return true;
    }
    case varCurrency: {
      const std::int64_t raw = v.value<Currency>().Raw();
      std::int64_t q = raw / 10000;
      const std::int64_t r = raw % 10000;
      const std::int64_t ar = r < 0 ? -r : r;
      // Rounds half to even on the exact value: 2.5 is raw 25000, so q is 2 with remainder 5000
      // and stays 2, while 3.5 goes to 4. The step takes its sign from raw because q is 0 for -0.6
      // and has no sign of its own.
      if (ar > 5000 || (ar == 5000 && (q % 2) != 0)) q += raw < 0 ? -1 : 1;
      out = q;
      return true;
    }
    case varBoolean: out = v.toBool() ? -1 : 0; return true;
    case varString:
    case varUString: return ParseInt64(VarToStr(v), out);
    default: return false;
  }
}

bool VarToBool(const QVariant& v, bool& out) {
  const int t = VarType(v);
  if (t == varBoolean) {
    out = v.toBool();
    return true;
  }
  if (VarIsText(t)) {
    const QString s = TrimControl(VarToStr(v));
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) { out = true; return true; }
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) { out = false; return true; }
  }
  // Other texts are read as numbers: "1" gives true, "0" gives false and "yes" fails.
  double d = 0;
  if (!VarToDouble(v, d)) return false;
  out = d != 0;
  return true;
}

bool VarToDateTime(const QVariant& v, QDateTime& out) {
  const int t = VarType(v);
  if (t == varDate) {
    if (v.metaType().id() == QMetaType::QDate) {
      const QDate d = v.toDate();
      if (!d.isValid()) return false;
      out = QDateTime(d, QTime(0, 0), Qt::UTC);
      return true;
    }
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid()) return false;
    out = AsUtcWallClock(dt);
    return true;
  }
  if (VarIsText(t)) {
    const QString s = TrimControl(VarToStr(v));
    static const char* const kFormats[] = {"yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                                           "yyyy-MM-ddTHH:mm", "yyyy-MM-dd HH:mm", "dd.MM.yyyy"};
    // The whole text must match one format, so a text with a zone suffix such as "Z" or with
    // fractions of a second is refused.
    for (const char* f : kFormats) {
      const QString fmt = QString::fromLatin1(f);
      QDateTime dt = QDateTime::fromString(s, fmt);
      if (dt.isValid()) {
        out = AsUtcWallClock(dt);
        return true;
      }
      const QDate d = QDate::fromString(s, fmt);
      if (d.isValid() && !fmt.contains(u'H')) {
        out = QDateTime(d, QTime(0, 0), Qt::UTC);
        return true;
      }
    }
    return false;
  }
  double d = 0;
  // A number is taken as a day number, 1.5 being noon on the day after day 0. A numeric text has
  // already failed above, and booleans are not numbers here.
  if (VarIsNumber(t) && VarToDouble(v, d)) {
    out = DayNumberToDateTime(d);
    return true;
  }
  return false;
}

bool VarSameValue(const QVariant& a, const QVariant& b, bool& comparable) {
  comparable = true;
  const int ta = VarType(a);
  const int tb = VarType(b);
  // Null equals only Null and Empty only Empty; one against the other is a plain difference, with
  // comparable still true.
  if (ta == varNull || ta == varEmpty || tb == varNull || tb == varEmpty) return ta == tb;
  // The type of a decides, so swapping the arguments can change the result: text "1.0" against
  // integer 1 is different, while integer 1 against text "1.0" is not comparable.
  if (VarIsText(ta)) return VarToStr(a) == VarToStr(b);
  if (ta == varBoolean) {
    bool bb = false;
    if (!VarToBool(b, bb)) { comparable = false; return false; }
    return a.toBool() == bb;
  }
  if (ta == varDate) {
    QDateTime da, db;
    if (!VarToDateTime(a, da) || !VarToDateTime(b, db)) { comparable = false; return false; }
    return da == db;
  }
  if (VarIsInteger(ta)) {
    if (ta == varUInt64 && tb == varUInt64) return a.toULongLong() == b.toULongLong();
    std::int64_t ia = 0, ib = 0;
    if (!VarToInt64(a, ia) || !VarToInt64(b, ib)) { comparable = false; return false; }
    if (tb == varDouble || tb == varSingle || tb == varCurrency) {
      double db = 0;
      VarToDouble(b, db);
      // The rounded ib only shows that b fits the integer range. The unrounded number is compared,
      // so 2 does not equal 2.4 although 2.4 rounds to 2.
      return double(ia) == db;
    }
    return ia == ib;
  }
  if (ta == varCurrency) {
    if (tb == varCurrency) return a.value<Currency>() == b.value<Currency>();
    double db = 0;
    if (!VarToDouble(b, db)) { comparable = false; return false; }
    // Rounding to ten-thousandths absorbs binary error: 12.34 becomes 123400, the raw value.
    // Further decimals are rounded away too, so 12.34001 equals 12.34.
    return std::llround(db * 10000.0) == a.value<Currency>().Raw();
  }
  if (ta == varSingle || ta == varDouble) {
    double da = 0, db = 0;
    if (!VarToDouble(a, da) || !VarToDouble(b, db)) { comparable = false; return false; }
    // Both sides are narrowed to float: single 0.1 and double 0.1 differ as doubles but agree as
    // floats.
    if (ta == varSingle) return float(da) == float(db);
    return da == db;
  }
  // Other kinds: compare their texts.
  return VarToStr(a) == VarToStr(b);
}

QString TrimControl(const QString& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s.at(begin).unicode() <= 0x20) ++begin;
  while (end > begin && s.at(end - 1).unicode() <= 0x20) --end;
  return s.mid(begin, end - begin);
}
