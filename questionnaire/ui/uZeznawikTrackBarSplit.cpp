/*
 * Does the slider's arithmetic on raw Currency integers, without floating point: text to amount,
 * amounts to position, position back to two parts, and amount to text. All rounding goes through
 * DivHalfEven.
 */
#include "questionnaire/ui/uZeznawikTrackBarSplit.h"

#include "document/ItemValueText.h"

#include <algorithm>
#include <cstdlib>

namespace uZeznawikControls {

namespace {

// Num / Den rounded to a whole number, ties to even (Den > 0).
std::int64_t DivHalfEven(std::int64_t Num, std::int64_t Den) {
  std::int64_t q = Num / Den;
  std::int64_t r = Num % Den;
  // Turns the truncated division into a floor, so that the remainder is not negative. For -5 / 2
  // this gives -3 with remainder 1, a tie that goes to the even -2.
  if (r < 0) {
    r += Den;
    --q;
  }
  if (2 * r > Den || (2 * r == Den && (q & 1))) ++q;
  return q;
}

constexpr std::int64_t kZloty = Currency::kScale;
// Exact only while kScale is a multiple of 100.
constexpr std::int64_t kGrosz = Currency::kScale / 100;

}  // namespace

// "Suma=12,50 zł" is read as "12,50". Empty or unreadable text gives zero rather than an error.
Currency TrackBarAmount(const QString& Text) {
  QString t = Text;
  t.remove(QStringLiteral("Suma="));
  t.remove(QStringLiteral("zł"));
  t = t.trimmed();
  Currency value;
  if (t.isEmpty() || !TryFormulTextToCurr(t, value)) return Currency();
  return value;
}

TTrackBarPosition TrackBarPositionOf(Currency Skala, Currency Ryczalt, int Current) {
  TTrackBarPosition r;
  r.Enabled = Skala.Raw() != 0 || Ryczalt.Raw() != 0;
  if (!r.Enabled) return r;
  // Stays when a negative amount makes a share meaningless. Otherwise 250 against 750 gives 25.
  r.Position = Current;
  if (Ryczalt.Raw() == 0)
    r.Position = 0;
  else if (Ryczalt.Raw() > 0 && Skala.Raw() == 0)
    r.Position = 100;
  else if (Ryczalt.Raw() > 0 && Skala.Raw() > 0)
    r.Position = int(DivHalfEven(Ryczalt.Raw() * 100, Skala.Raw() + Ryczalt.Raw()));
  return r;
}

TTrackBarSplit TrackBarSplitOf(Currency Total, int Position) {
  const int pos = std::clamp(Position, 0, 100);
  const std::int64_t total = Total.Raw();
  // The share to the grosz, so that the two parts shown with two decimals
  // add up to the total.
  std::int64_t lump = DivHalfEven(DivHalfEven(total * pos, 100), kGrosz) * kGrosz;
  // Above 100 zł the share is rounded to tens: 33% of 1234.56 is 407.40, which becomes 410 and
  // leaves 824.56. For 108 at 99 the tens would give 110, more than the total, so 106.92 stays.
  if (pos != 100 && total > 100 * kZloty && DivHalfEven(lump, kZloty) * kZloty < total) {
    const std::int64_t tens = DivHalfEven(lump, 10 * kZloty) * 10 * kZloty;
    if (tens < total) lump = tens;
  }
  return {Currency::FromRaw(lump), Currency::FromRaw(total - lump)};
}

QString TrackBarAmountText(Currency Value) {
  // The sign is taken from the rounded value, so an amount that rounds to zero shows no minus.
  const std::int64_t grosze = DivHalfEven(Value.Raw(), kGrosz);
  const std::int64_t a = std::llabs(grosze);
  QString s = QString::number(a / 100) + FormulFormatSettings().DecimalSeparator +
              QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
  if (grosze < 0) s.prepend(u'-');
  return s + QStringLiteral(" zł");
}

}  // namespace uZeznawikControls
