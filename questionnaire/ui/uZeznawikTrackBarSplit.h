#pragma once

// The arithmetic of the amount-split slider: one deductible amount split
// between the tax-scale return and the lump-sum return by the slider's
// position (the lump-sum share in percent, 0 to 100).

#include "platform/Currency.h"

#include <QString>

namespace uZeznawikControls {

struct TTrackBarSplit {
  Currency Ryczalt;
  Currency Skala;
};

struct TTrackBarPosition {
  bool Enabled = false;
  int Position = 50;
};

// The amount an edit of the slider shows: "Suma=" and "zł" removed and the
// rest trimmed; 0 when that is no amount.
Currency TrackBarAmount(const QString& Text);

// The position for the two amounts: disabled and centred when both are 0;
// 0 without a lump sum, 100 with only a lump sum, the lump-sum share when
// both are positive, and Current when either is negative.
TTrackBarPosition TrackBarPositionOf(Currency Skala, Currency Ryczalt, int Current);

// The split at Position (0..100): the lump sum is the share of Total to the
// grosz; above 100 zł and below 100 % it goes to whole tens of złoty (ties
// to even) while that stays below Total. The scale part is the rest, so
// the two always add up to Total.
TTrackBarSplit TrackBarSplitOf(Currency Total, int Position);

// Two decimals with the form view's decimal separator and " zł".
QString TrackBarAmountText(Currency Value);

}  // namespace uZeznawikControls
