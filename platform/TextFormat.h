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
  TFormatArg(double v) : kind_(Kind::Float), f_(v) {}
  TFormatArg(long double v) : kind_(Kind::Float), f_(v) {}
  TFormatArg(Currency v) : kind_(Kind::Money), f_(v.ToExtended()), c_(v) {}
  TFormatArg(const QString& v) : kind_(Kind::Text), s_(v) {}
  TFormatArg(const char16_t* v) : kind_(Kind::Text), s_(QString::fromUtf16(v)) {}
  TFormatArg(const char* v) : kind_(Kind::Text), s_(QString::fromUtf8(v)) {}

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
// "*" takes width or precision from the arguments. %m prints an amount with
// the record's currency layout ("1 234,56 zł" with U+00A0 separators).
QString Format(const QString& format, std::initializer_list<TFormatArg> args,
               const TFormatSettings& fs = PolishFormatSettings());
// As Format, but never throws: false (and `out` untouched) when the format
// does not fit its arguments.
bool TryFormat(const QString& format, std::initializer_list<TFormatArg> args, QString& out,
               const TFormatSettings& fs = PolishFormatSettings());

// FormatFloat with the class library's picture rules ("0.00", "0.####",
// "#,##0.00", "0.00#############", sections split by ";").
QString FormatFloat(const QString& pattern, long double value,
                    const TFormatSettings& fs = PolishFormatSettings());
// FloatToStr: up to 15 significant digits, shortest form, record's decimal separator.
QString FloatToStr(long double value, const TFormatSettings& fs = PolishFormatSettings());
// CurrToStr and the %m layout of an amount.
QString CurrToStr(Currency value, const TFormatSettings& fs = PolishFormatSettings());
QString FormatMoney(long double value, int decimals, const TFormatSettings& fs = PolishFormatSettings());

// Reading numbers as the class library does (surrounding blanks allowed,
// record's decimal separator, no thousands separators).
bool TryStrToFloat(const QString& text, long double& value,
                   const TFormatSettings& fs = PolishFormatSettings());
bool TryStrToInt64(const QString& text, std::int64_t& value);
bool TryStrToInt(const QString& text, int& value);
// Dates: the record's short date format; ISO "yyyy-mm-dd" always accepted.
bool TryStrToDate(const QString& text, class QDate& date,
                  const TFormatSettings& fs = PolishFormatSettings());
QString DateToStr(const class QDate& date, const TFormatSettings& fs = PolishFormatSettings());

// Comma text of the class library's string list: items separated by commas
// (and, on reading, by blanks and control characters), an item quoted with
// '"' when it holds a blank, a comma, a quote or a control character, inner
// quotes doubled.
QString ToCommaText(const QStringList& items);
QStringList FromCommaText(const QString& text);
// The same with another delimiter and quote character (DelimitedText).
QString ToDelimitedText(const QStringList& items, QChar delimiter, QChar quote, bool strictDelimiter = false);
QStringList FromDelimitedText(const QString& text, QChar delimiter, QChar quote, bool strictDelimiter = false);

// Case-insensitive comparison that folds Polish letters (Ą/ą … Ż/ż) too:
// negative, 0, positive.
int CompareTextPL(const QString& a, const QString& b);
inline bool SameTextPL(const QString& a, const QString& b) { return CompareTextPL(a, b) == 0; }
QString UpperCasePL(const QString& s);
QString LowerCasePL(const QString& s);
