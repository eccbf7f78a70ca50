/*
 * Evaluates typed arithmetic by recursive descent. Sum calls Product, Product calls Unary and
 * Unary calls Primary, so multiplication binds tighter than addition; Primary returns to Sum for
 * parentheses. The methods share one read position, and a false from one of them ends the whole
 * evaluation.
 */
#include "ekspedonlib/ui/model/UMathParser.h"

#include <cmath>

namespace ekspedon {

namespace {
class TParser {
 public:
  explicit TParser(const QString& text) {
    // Blanks go before parsing, so "1 234" reads as 1234.
    for (const QChar c : text)
      if (c != u' ' && c != QChar(0x00A0) && c != u'\t') FText.append(c);
  }

  bool Run(long double& value) {
    if (FText.isEmpty()) return false;
    if (!Sum(value, 0)) return false;
    // Leftover text is an error: "2(3)" stops after 2 and fails.
    return FPos == FText.size() && std::isfinite(value);
  }

 private:
  // Bounds the recursion: each parenthesis or unary sign adds one level, while long chains such as
  // "1+1+1" loop at the same level.
  static constexpr int kMaxDepth = 64;

  // The null character returned at the end matches no operator, so the loops stop there.
  QChar Peek() const { return FPos < FText.size() ? FText[FPos] : QChar(); }

  bool Sum(long double& value, int depth) {
    if (!Product(value, depth)) return false;
    while (Peek() == u'+' || Peek() == u'-') {
      const bool plus = Peek() == u'+';
      ++FPos;
      long double rhs = 0;
      if (!Product(rhs, depth)) return false;
      value = plus ? value + rhs : value - rhs;
    }
    return true;
  }

  bool Product(long double& value, int depth) {
    if (!Unary(value, depth)) return false;
    while (Peek() == u'*' || Peek() == u'/') {
      const bool times = Peek() == u'*';
      ++FPos;
      long double rhs = 0;
      if (!Unary(rhs, depth)) return false;
      // A zero divisor fails here instead of producing an infinity.
      if (!times && rhs == 0) return false;
      value = times ? value * rhs : value / rhs;
    }
    return true;
  }

  bool Unary(long double& value, int depth) {
    if (depth > kMaxDepth) return false;
    if (Peek() == u'-' || Peek() == u'+') {
      const bool minus = Peek() == u'-';
      ++FPos;
      if (!Unary(value, depth + 1)) return false;
      if (minus) value = -value;
      return true;
    }
    return Primary(value, depth);
  }

  // "12,34" collects whole 12, fraction 34 and scale 100, giving 12.34. ",5" and "5," are
  // accepted, a lone separator is not.
  bool Primary(long double& value, int depth) {
    if (Peek() == u'(') {
      ++FPos;
      if (!Sum(value, depth + 1) || Peek() != u')') return false;
      ++FPos;
      return true;
    }
    // Digits summed as long double, independent of the process's locale.
    long double whole = 0, fraction = 0, scale = 1;
    bool digits = false, separator = false;
    while (FPos < FText.size()) {
      const QChar c = FText[FPos];
      if (c >= u'0' && c <= u'9') {
        digits = true;
        if (separator) {
          scale *= 10;
          fraction = fraction * 10 + (c.unicode() - u'0');
        } else {
          whole = whole * 10 + (c.unicode() - u'0');
        }
      } else if ((c == u',' || c == u'.') && !separator) {
        separator = true;
      } else {
        break;
      }
      ++FPos;
    }
    if (!digits) return false;
    value = whole + fraction / scale;
    return true;
  }

  QString FText;
  qsizetype FPos = 0;
};
}  // namespace

bool EvaluateExpression(const QString& text, long double& value) {
  TParser parser(text);
  // The parser writes partial results as it goes, so the caller's value is set only on success.
  long double result = 0;
  if (!parser.Run(result)) return false;
  value = result;
  return true;
}

}  // namespace ekspedon
