/*
 * Holds a message in two wordings and fills its placeholders without failing on a format that does
 * not fit. FormatDefensively tries the whole text first; only if that fails does it scan the text,
 * format each placeholder alone and join the pieces. The constructor with arguments uses it for
 * Def and copies Zez unformatted.
 */
#include "engine/TError.h"

TError::TError() = default;

TError::TError(TErrorWeight AWeight, const TUserMsg& pUserMessage,
               std::initializer_list<TFormatArg> Args)
    : FWeight(AWeight) {
  // With no arguments the text is not formatted at all, so even "%%" stays as written.
  FUserMessage.Def = Args.size() > 0 ? FormatDefensively(pUserMessage.Def, Args) : pUserMessage.Def;
  FUserMessage.Zez = pUserMessage.Zez;
}

TError::TError(TErrorWeight AWeight, const TUserMsg& AMessage)
    : FUserMessage(AMessage), FWeight(AWeight) {}

std::unique_ptr<TError> TError::Duplicate() const {
  // The stored text is already formatted and is copied as it is; the result is a plain TError even
  // when made from a derived class.
  return std::make_unique<TError>(FWeight, FUserMessage);
}

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString TError::FormatDefensively(const QString& format, std::initializer_list<TFormatArg> args) {
  QString whole;
  if (TryFormat(format, args, whole)) return whole;

  // Placeholder by placeholder: "%" [index ":"] ["-"] [width] ["." prec] type.
  QString out;
  // The argument that a placeholder without an index takes.
  std::size_t next = 0;
  const qsizetype n = format.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = format[i];
    if (c != QLatin1Char('%')) {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      i += 2;
      continue;
    }
    qsizetype j = i + 1;
    int stars = 0;
    std::size_t index = next;
    bool hasIndex = false;
    // A leading number or star followed by ':' is the argument index.
    qsizetype k = j;
    while (k < n && IsDigit(format[k])) ++k;
    // Indexes count from 0: "%1:s" takes the second argument, and j moves on to the "s".
    if (k < n && k > j && format[k] == QLatin1Char(':')) {
      index = format.mid(j, k - j).toULongLong();
      hasIndex = true;
      j = k + 1;
    } else if (j + 1 < n && format[j] == QLatin1Char('*') && format[j + 1] == QLatin1Char(':')) {
      ++stars;
      hasIndex = true;
      j += 2;
    }
    const qsizetype specStart = j;
    if (j < n && format[j] == QLatin1Char('-')) ++j;
    if (j < n && format[j] == QLatin1Char('*')) {
      ++stars;
      ++j;
    } else {
      while (j < n && IsDigit(format[j])) ++j;
    }
    if (j < n && format[j] == QLatin1Char('.')) {
      ++j;
      if (j < n && format[j] == QLatin1Char('*')) {
        ++stars;
        ++j;
      } else {
        while (j < n && IsDigit(format[j])) ++j;
      }
    }
    if (j >= n || !format[j].isLetter()) {
      // Not a placeholder at all: the rest stays as written.
      out += format.mid(i);
      break;
    }
    const QString raw = format.mid(i, j - i + 1);
    // The index is left out because the placeholder is tried with a single argument: "%1:5d"
    // becomes "%5d".
    const QString placeholder = QLatin1Char('%') + format.mid(specStart, j - specStart + 1);
    QString piece;
    // A star needs a further argument, which this call does not pass, so such a placeholder stays
    // as written.
    if (stars == 0 && index < args.size() &&
        TryFormat(placeholder, {*(args.begin() + index)}, piece)) {
      out += piece;
    } else {
      out += raw;
    }
    // An explicit index moves the count, so "%2:s" is followed by argument 3. Stars use up
    // arguments too: starting from 0, "%*.*d" leads to 0 + 2 + 1 = 3.
    next = (hasIndex && stars == 0 ? index : next + static_cast<std::size_t>(stars)) + 1;
    i = j + 1;
  }
  return out;
}
