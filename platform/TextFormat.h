#pragma once

// Text formatting with the class library's semantics, which stored texts and
// message constants rely on. Every function takes its format record
// explicitly (Polish by default).

#include "platform/Currency.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

// One argument of Format: a whole number, a floating value, an amount or a text.
class TFormatArg {
 public:
  enum class Kind { Integer, Float, Money, Text };
  TFormatArg(int v) : kind_(Kind::Integer), i_(v) {}
  TFormatArg(unsigned v) : kind_(Kind::Integer), i_(v) {}
  TFormatArg(long v) : kind_(Kind::Integer), i_(v) {}
  TFormatArg(long long v) : kind_(Kind::Integer), i_(v) {}
  // Sizes and counts; values beyond the signed 64-bit range wrap.
  TFormatArg(unsigned long v) : kind_(Kind::Integer), i_(static_cast<std::int64_t>(v)) {}
  TFormatArg(unsigned long long v) : kind_(Kind::Integer), i_(static_cast<std::int64_t>(v)) {}
  TFormatArg(double v) : kind_(Kind::Float), f_(v) {}
  TFormatArg(long double v) : kind_(Kind::Float), f_(v) {}
  TFormatArg(Currency v) : kind_(Kind::Money), f_(v.ToExtended()), c_(v) {}
  TFormatArg(const QString& v) : kind_(Kind::Text), s_(v) {}
  TFormatArg(const char16_t* v) : kind_(Kind::Text), s_(QString::fromUtf16(v)) {}
  TFormatArg(const char* v) : kind_(Kind::Text), s_(QString::fromUtf8(v)) {}
  TFormatArg(QStringView v) : kind_(Kind::Text), s_(v.toString()) {}
  TFormatArg(QLatin1String v) : kind_(Kind::Text), s_(v) {}

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return i_; }
  long double floating() const { return f_; }
  Currency money() const { return c_; }
  const QString& text() const { return s_; }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  long double f_ = 0;
  Currency c_;
  QString s_;
};

// Raised when a format text does not fit its arguments, with the class
// library's wording: "Format '<fmt>' invalid or incompatible with argument".
class EFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Format("%s: %d, %.2f, %m, 100%%", {...}): specifiers
// %[index:][-][width][.prec]type with d, u, x, e, f, g, n, m, s and "%%";
// "*" takes index, width or precision from the arguments (an integer). %m
// prints an amount with the record's currency layout ("1 234,56 zł" with
// U+00A0 separators). d, u, x need an integer argument; e, f, g, n, m a
// floating value or a Currency (exact); s a text. Precision: minimum digits
// for d/u/x, decimals for f/n/m (default 2, m: CurrencyDecimals), significant
// digits for e/g (default 15), maximum length for s. Displayed digits are
// rounded half away from zero; a value shown as zero carries no sign. %u and
// %x print a negative 32-bit value as its unsigned 32-bit pattern. Anything
// else (unknown type, missing argument, wrong kind, "%" at the end) raises
// EFormatError.
QString Format(const QString& format, std::initializer_list<TFormatArg> args,
               const TFormatSettings& fs = PolishFormatSettings());
// As Format, but never throws: false (and `out` untouched) when the format
// does not fit its arguments.
bool TryFormat(const QString& format, std::initializer_list<TFormatArg> args, QString& out,
               const TFormatSettings& fs = PolishFormatSettings());

// FormatFloat with the class library's picture rules ("0.00", "0.####",
// "#,##0.00", "0.00#############", sections split by ";"): '0' a digit always
// shown, '#' a digit shown when significant, the first '.' the decimal
// separator (printed only when fraction digits follow), ',' anywhere asks for
// digit groups, "E+00"/"E-00" scientific, '...' and "..." literal text, any
// other character literal. The value is taken to 18 significant digits and
// rounded half away from zero on the decimals the picture shows. Sections:
// positive;negative;zero — an empty or missing negative section uses the
// first with a "-"; a value that rounds to zero uses the zero section when
// there is one and is never printed as "-0". An empty section, or a value of
// 18 or more integer digits, is printed by FloatToStr.
QString FormatFloat(const QString& pattern, long double value,
                    const TFormatSettings& fs = PolishFormatSettings());
// FloatToStr: up to 15 significant digits, shortest form, record's decimal
// separator; scientific ("1,5E-7", "1E20") below 0.00001 or beyond 15
// integer digits. Infinities and NaN print as "INF", "-INF", "NAN".
QString FloatToStr(long double value, const TFormatSettings& fs = PolishFormatSettings());
// CurrToStr: the exact amount, no digit groups, up to four decimals without
// trailing zeros ("1234,56", "1"). FormatMoney: the %m layout with `decimals`.
QString CurrToStr(Currency value, const TFormatSettings& fs = PolishFormatSettings());
// CurrToStr's text as bytes, NUL-terminated, into pOut (kCurrTextSize
// bytes); answers its length, or -1 (nothing written) when the record's
// decimal separator is not ASCII.
constexpr int kCurrTextSize = 32;
int CurrToChars(Currency value, char* pOut, const TFormatSettings& fs = PolishFormatSettings());
QString FormatMoney(long double value, int decimals, const TFormatSettings& fs = PolishFormatSettings());

// Reading numbers as the class library does. TryStrToFloat: blanks (spaces)
// around the number allowed, optional sign, the record's decimal separator,
// optional exponent ("1,5E3"), no digit groups; too large fails, too small
// reads as 0. TryStrToInt64/TryStrToInt: leading spaces, optional sign,
// decimal digits or hexadecimal after "$", "0x" or "x"; nothing may follow;
// values outside the type's range fail. On failure `value` is untouched.
bool TryStrToFloat(const QString& text, long double& value,
                   const TFormatSettings& fs = PolishFormatSettings());
bool TryStrToInt64(const QString& text, std::int64_t& value);
bool TryStrToInt(const QString& text, int& value);
// Dates: the record's short date format (its order of day, month and year;
// the record's DateSeparator or the separator written in the format; day and
// month of one or two digits, a year of three or four digits, or of one or
// two placed by the process's two-digit-year window in the hundred years
// around `currentYear`, 0: this year; see platform/FormatSettings.h); ISO
// "yyyy-mm-dd" accepted too unless the record says otherwise. DateToStr writes ShortDateFormat with the
// class library's tokens (d, dd, ddd, dddd, m/M, mm, mmm, mmmm, yy, yyyy,
// "/" for DateSeparator, quoted literals); an invalid date gives an empty
// text.
bool TryStrToDate(const QString& text, class QDate& date,
                  const TFormatSettings& fs = PolishFormatSettings(), int currentYear = 0);
// A time h:m, h:m:s or h:m:s.zzz with the record's TimeSeparator (24-hour,
// one or two digits each).
bool TryStrToTime(const QString& text, class QTime& time, const TFormatSettings& fs = PolishFormatSettings());
// The one reader of a date with an optional time after a blank (the dash
// dates "dd-MM-yyyy hh:mm:ss" of the INI files, the form data and the send
// records): the date as TryStrToDate, the time as TryStrToTime; blanks
// around the text allowed; a UTC date-time (no time zone shifts it).
bool TryStrToDateTime(const QString& text, class QDateTime& value,
                      const TFormatSettings& fs = PolishFormatSettings(), int currentYear = 0);
QString DateToStr(const class QDate& date, const TFormatSettings& fs = PolishFormatSettings());
// The date in the record's LongDateFormat.
QString DateToLongStr(const class QDate& date, const TFormatSettings& fs = PolishFormatSettings());

// The lines of a text as the class library's string list reads them: CR LF,
// LF and CR each end a line, and a break at the very end opens no further line.
QStringList TextLines(const QString& text);

// Comma text of the class library's string list.
// Writing: items joined by commas with nothing between them; an item holding
// a character of code 0..32, a comma or a quote is written in quotes with
// inner quotes doubled; a list of exactly one empty item is written as "".
// Reading: characters of code 0..32 before an item are skipped; a quoted item
// runs to the next lone quote (two quotes stand for one; an unclosed quote
// takes the rest of the text); any other item runs up to the next comma or
// character of code 0..32; after an item blanks are skipped, a comma is taken
// with the blanks after it, and a comma that ends the text adds an empty item.
QString ToCommaText(const QStringList& items);
QStringList FromCommaText(const QString& text);
// The same with another delimiter and quote character (DelimitedText). With
// strictDelimiter only the delimiter separates items: blanks are kept and
// need no quotes.
QString ToDelimitedText(const QStringList& items, QChar delimiter, QChar quote, bool strictDelimiter = false);
QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote, bool strictDelimiter = false);

// Case-insensitive comparison that folds Polish letters (Ą/ą … Ż/ż) too:
// both texts are upper-cased (one-to-one Unicode mapping, so "Łódź" equals
// "łÓDŹ") and then ordered by the code points of the upper-cased texts
// (not by a Polish collation: "Ł" sorts after "Z"). Negative, 0, positive.
int CompareTextPL(const QString& a, const QString& b);
inline bool SameTextPL(const QString& a, const QString& b) { return CompareTextPL(a, b) == 0; }
QString UpperCasePL(const QString& s);
QString LowerCasePL(const QString& s);
