/*
 * Checks Polish identifiers, bank account numbers, postal codes and e-mail addresses by form and,
 * where they have one, by check digit, and builds tax account numbers. The identifier checks work
 * on a trimmed copy and test length and digits before they index into it. Account numbers share
 * one path: the text is brought to IBAN form, its first four characters go to the end, letters
 * become numbers, and the remainder by 97 decides. The same remainder yields the check digits for
 * new numbers. No state is kept between calls.
 */
#include "engine/CheckCRC.h"

#include "platform/DayNumber.h"

#include <QDate>

#include <array>
#include <cmath>

namespace {

// Only the ASCII digits count, which the subtraction in DigitAt relies on; QChar::isDigit would
// let digits of other scripts through.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsLetterAZ(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool IsDigitOrDash(QChar c) { return IsDigit(c) || c == QLatin1Char('-'); }
// The index must be inside the text and the character a digit, so callers check size and
// HasNonDigit first.
int DigitAt(const QString& s, qsizetype i) { return s.at(i).unicode() - '0'; }

// The characters of `s` from `from` on are digits or dashes; `dashes` gets
// their number of dashes.
bool DigitsOrDashesFrom(const QString& s, qsizetype from, int& dashes) {
  // On a false return this holds only the dashes met so far, so callers test the result before the
  // count.
  dashes = 0;
  for (qsizetype i = from; i < s.size(); ++i) {
    if (!IsDigitOrDash(s.at(i))) return false;
    if (s.at(i) == QLatin1Char('-')) ++dashes;
  }
  return true;
}

// Deletes the dash at index `first`, or else at `second`; false when neither
// holds a dash.
bool DeleteDashAt(QString& s, qsizetype first, qsizetype second) {
  if (first < s.size() && s.at(first) == QLatin1Char('-')) {
    s.remove(first, 1);
    return true;
  }
  // A negative `second` means there is no alternative place.
  if (second >= 0 && second < s.size() && s.at(second) == QLatin1Char('-')) {
    s.remove(second, 1);
    return true;
  }
  return false;
}

}  // namespace

void TrimSpaces(QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
  if (begin != 0 || end != text.size()) text = text.mid(begin, end - begin);
}

// Empty text gives false, so callers have to check the length as well.
bool HasNonDigit(const QString& text) {
  for (QChar c : text) {
    if (!IsDigit(c)) return true;
  }
  return false;
}

bool CheckPESEL(const QString& text) {
  QString s = text;
  TrimSpaces(s);
  if (s.size() != 11 || HasNonDigit(s)) return false;
  static constexpr std::array<int, 10> kWeights = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += kWeights[i] * DigitAt(s, static_cast<qsizetype>(i));
  // The outer remainder handles sums ending in zero: 47 asks for 3, while 50 gives 10 and has to
  // become 0.
  return DigitAt(s, 10) == (10 - sum % 10) % 10;
}

// Six digits are enough and the check digit is not tested, so a partly typed number already gives
// a date. The century is coded in the month: "022715" has month 27, hence 15 July 2002. A month
// outside the listed ranges stays as it is, and QDate rejects it, giving 0.
double DataUrodzeniaZPESEL(const QString& text) {
  QString s = text;
  TrimSpaces(s);
  if (s.size() <= 5 || s.size() > 11 || HasNonDigit(s)) return 0;
  const int y = DigitAt(s, 0) * 10 + DigitAt(s, 1);
  int m = DigitAt(s, 2) * 10 + DigitAt(s, 3);
  const int d = DigitAt(s, 4) * 10 + DigitAt(s, 5);
  int year = 1900 + y;
  if (m >= 21 && m <= 32) {
    m -= 20;
    year = 2000 + y;
  } else if (m >= 41 && m <= 52) {
    m -= 40;
    year = 2100 + y;
  } else if (m >= 61 && m <= 72) {
    m -= 60;
    year = 2200 + y;
  } else if (m >= 81 && m <= 92) {
    m -= 80;
    year = 1800 + y;
  }
  const QDate date(year, m, d);
  if (!date.isValid()) return 0;
  return DateToDayNumber(date);
}

// Reports only a contradiction: a number that fails CheckPESEL counts as agreeing. Truncation
// drops the time of day.
bool CheckPESELZDataUrodzenia(const QString& pesel, double date) {
  if (!CheckPESEL(pesel)) return true;
  return std::trunc(DataUrodzeniaZPESEL(pesel)) == std::trunc(date);
}

// Dashes are removed from the back, so the positions of those further forward stay valid.
// 123-456-32-18 has them at indexes 10, 7 and 3; the weighted sum is 118, and 118 % 11 = 8 matches
// the last digit.
bool CheckNIP(const QString& text) {
  QString s = text;
  TrimSpaces(s);
  if (s.size() == 13) {
    // Dashes at 11 or 10, then (in the shortened text) 8 or 7, then 4.
    if (!DeleteDashAt(s, 10, 9)) return false;
    if (!DeleteDashAt(s, 7, 6)) return false;
    if (!DeleteDashAt(s, 3, -1)) return false;
  }
  if (s.size() != 10 || HasNonDigit(s)) return false;
  static constexpr std::array<int, 9> kWeights = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += kWeights[i] * DigitAt(s, static_cast<qsizetype>(i));
  return sum % 11 == DigitAt(s, 9);  // a remainder of 10 matches no digit
}

bool CheckREGON(const QString& text) {
  QString s = text;
  TrimSpaces(s);
  if (s.size() >= 10 && s.at(9) == QLatin1Char('-')) s.remove(9, 1);
  if (s.size() < 9 || s.size() > 14 || HasNonDigit(s)) return false;
  static constexpr std::array<int, 8> kWeights = {8, 9, 2, 3, 4, 5, 6, 7};
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += kWeights[i] * DigitAt(s, static_cast<qsizetype>(i));
  // A remainder of 10 counts as 0, unlike in CheckNIP. The sum covers the first eight digits and
  // is compared with the ninth.
  return DigitAt(s, 8) == sum % 11 % 10;
}

// Judges by shape alone, without trimming or check digits: 0 for empty text, 3 for eleven digits,
// 2 for the NIP shapes, 1 for the rest. Lengths 12 and 15 leave room for a two-character prefix,
// which is not examined.
int RozpoznajRodzajIdentyfikatora(const QString& text) {
  if (text.isEmpty()) return 0;
  if (text.size() == 11 && !HasNonDigit(text)) return 3;
  int dashes = 0;
  switch (text.size()) {
    case 10:
      if (DigitsOrDashesFrom(text, 0, dashes) && dashes == 0) return 2;
      break;
    case 13:
      if (DigitsOrDashesFrom(text, 0, dashes) && dashes == 3) return 2;
      break;
    case 12:
      if (DigitsOrDashesFrom(text, 2, dashes) && dashes == 0) return 2;
      break;
    case 15:
      if (DigitsOrDashesFrom(text, 2, dashes) && dashes == 3) return 2;
      break;
    default:
      break;
  }
  return 1;
}

// Small letters are dropped too, so the text has to be in capitals beforehand.
QString TylkoAlfanumeryczne(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (IsDigit(c) || IsLetterAZ(c)) out.append(c);
  }
  return out;
}

QString IBANLiteryNaCyfry(const QString& text) {
  QString out;
  out.reserve(text.size() * 2);
  for (QChar c : text) {
    if (IsLetterAZ(c)) {
      out.append(QString::number(c.unicode() - 'A' + 10));
    } else {
      out.append(c);
    }
  }
  return out;
}

// Reducing after each digit keeps the value at or below 96, so a number of any length fits in an
// int: "123" goes 1, 12, 26.
int Modulo97(const QString& digits) {
  int r = 0;
  for (QChar c : digits) {
    if (IsDigit(c)) r = (10 * r + (c.unicode() - '0')) % 97;
  }
  return r;
}

// The move counts raw characters before separators are filtered out, so country and check digits
// must fill the first four places.
int IBANModulo97(const QString& text) {
  const QString moved = text.mid(4) + text.left(4);
  return Modulo97(IBANLiteryNaCyfry(TylkoAlfanumeryczne(moved)));
}

// Expects capitals. Leading blanks are removed even when the answer is false. Text starting with
// digits gets "PL" if it opens with a group of two or ten digits, or consists only of digits and
// capitals, as 26 digits in a row do.
bool NormalizujIBAN(QString& text) {
  qsizetype lead = 0;
  while (lead < text.size() && (text.at(lead) == QLatin1Char(' ') || text.at(lead) == QLatin1Char('\t'))) ++lead;
  if (lead > 0) text.remove(0, lead);

  bool needsPrefix = false;
  if (!text.isEmpty() && IsDigit(text.at(0))) {
    qsizetype run = 0;
    while (run < text.size() && IsDigit(text.at(run))) ++run;
    // "12 3456 ...": two check digits, then no letter.
    const bool twoDigits = run == 2 && (text.size() < 3 || !IsLetterAZ(text.at(2)));
    // Ten digits, then no letter.
    const bool tenDigits = run == 10 && (text.size() < 11 || !IsLetterAZ(text.at(10)));
    bool alphanumeric = false;
    if (!twoDigits && !tenDigits && run >= 2) {
      alphanumeric = true;
      for (QChar c : text) {
        if (!IsDigit(c) && !IsLetterAZ(c)) {
          alphanumeric = false;
          break;
        }
      }
    }
    needsPrefix = twoDigits || tenDigits || alphanumeric;
  }
  const bool ibanForm = text.size() >= 4 && IsLetterAZ(text.at(0)) && IsLetterAZ(text.at(1)) &&
                        IsDigit(text.at(2)) && IsDigit(text.at(3));
  if (needsPrefix) text.prepend(QStringLiteral("PL"));
  return needsPrefix || ibanForm;
}

// 0 is a correct number, -1 a wrong remainder, -2 text that has no IBAN form.
int CheckIBAN(const QString& text) {
  QString s = text.toUpper();
  if (!NormalizujIBAN(s)) return -2;
  return IBANModulo97(s) == 1 ? 0 : -1;
}

bool CheckNrRachunku(const QString& text) {
  QString s = text;
  TrimSpaces(s);
  // Refuses only a wrong remainder; text without IBAN form, empty text included, is accepted.
  return CheckIBAN(s) != -1;
}

int CyfryKontrolneRachunku(const QString& country, const QString& number) {
  const QString c = country.isEmpty() ? QStringLiteral("PL") : country;
  if (c.size() != 2) return -1;
  // "00" holds the place of the check digits. A remainder of 37 gives 61, and with 61 in that
  // place the whole number leaves 1, as CheckIBAN demands.
  return 98 - IBANModulo97((c + QStringLiteral("00") + number).toUpper());
}

QString CyfryKontrolneRachunkuTekst(const QString& number) {
  // The empty country stands for PL, so -1 cannot come back; the value lies between 2 and 98 and
  // may need the leading zero.
  const int v = CyfryKontrolneRachunku(QString(), number);
  const QString digits = QString::number(v);
  return digits.size() == 1 ? QStringLiteral("0") + digits : digits;
}

// Only the first three characters count, so "PIT-37" is treated as "PIT", while "GL" matches only
// when nothing follows it. An unknown kind gives an empty string, which MikrorachunekPodatkowy
// tests for.
QString SufiksMikrorachunku(const QString& kind, bool full) {
  const QString k = kind.left(3).toUpper();
  auto is = [&k](const char* name) { return k == QLatin1String(name); };
  if (is("CIT")) return full ? QStringLiteral("1000000") : QStringLiteral("-1");
  if (is("VAT") || is("GL") || is("POG") || is("VAI") || is("VAP"))
    return full ? QStringLiteral("2000000") : QStringLiteral("-2");
  if (is("PIT") || is("PPL") || is("PPD") || is("PPE") || is("PPW"))
    return full ? QStringLiteral("3000000") : QStringLiteral("-3");
  if (is("IND")) return full ? QStringLiteral("7000000") : QStringLiteral("-4");
  return QString();
}

QString MikrorachunekPodatkowy(const QString& base, const QString& kind, bool full) {
  const QString suffix = SufiksMikrorachunku(kind, full);
  if (suffix.isEmpty()) return base;
  if (!full) return base + suffix;
  // The check digits are computed over base and suffix together, so `base` must come without them.
  return CyfryKontrolneRachunkuTekst(base + suffix) + base + suffix;
}

bool CheckKodPocztowyFormat(const QString& text) {
  QString s = text;
  TrimSpaces(s);
  if (s.isEmpty()) return true;
  if (s.size() == 5) return !HasNonDigit(s);
  if (s.size() != 6) return false;
  const QChar sep = s.at(2);
  if (sep != QLatin1Char(' ') && sep != QLatin1Char('-')) return false;
  return !HasNonDigit(s.left(2) + s.mid(3));
}

bool CheckEmail(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= ' ') ++begin;
  while (end > begin && text.at(end - 1).unicode() <= ' ') --end;
  const QString s = text.mid(begin, end - begin);

  // The first @ divides the address; a second one lands in the domain, where `allowed` rejects it.
  const qsizetype at = s.indexOf(QLatin1Char('@'));
  if (at < 0 || !s.contains(QLatin1Char('.'))) return false;
  const QString local = s.left(at);
  const QString domain = s.mid(at + 1);
  if (local.isEmpty() || domain.isEmpty()) return false;
  // 1-based position of the first dot (0 when none); at least two characters
  // must follow it, and a part without a dot must be two characters long.
  const qsizetype dot = domain.indexOf(QLatin1Char('.')) + 1;
  if (dot > domain.size() - 2) return false;
  auto allowed = [](const QString& part) {
    for (QChar c : part) {
      const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || IsLetterAZ(c) || IsDigit(c) ||
                      c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_');
      if (!ok) return false;
    }
    return true;
  };
  return allowed(local) && allowed(domain);
}
