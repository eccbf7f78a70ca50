#pragma once

// Value and text conversions of a data-transfer item as the form view shows
// and reads its boxes. They take an item, not a control, so the settlement
// file, the summary and the form view share them. Every routine takes the
// form view's format record (decimal separator of the locale, dates
// "dd-MM-yyyy").

#include "platform/FormatSettings.h"
#include "transfer/DataTransferInterfaces.h"

#include <QDate>
#include <QString>

// The form view's format record: the Polish record with date separator "-"
// and short date format "dd-MM-yyyy".
const TFormatSettings& FormulFormatSettings();

// Every "." and every decimal separator of `fs` replaced by ",".
QString ToCommaDecimal(const QString& text, const TFormatSettings& fs);
// Every "." and "," replaced by the decimal separator of `fs`.
QString NormalizeDecimalSeparator(const QString& text, const TFormatSettings& fs);
// Without U+0020 and U+00A0.
QString RemoveFormulSpaces(const QString& text);
// A text holding one of * / : + - ( ) [ ] { } ; or a double quote evaluated
// by the formula parser with the separator of `fs`; the result written with
// `fs`, or the text unchanged when the parser reports an error. Other texts
// come back unchanged.
QString EvaluateFieldExpression(const QString& text, const TFormatSettings& fs);
// The date in the short date format of `fs` ("dd-MM-yyyy").
QString DateToFormulText(const QDate& date, const TFormatSettings& fs);
// The text as a date of `fs`; else its digits alone when there are exactly 8
// and they are not "11111111"; else no date (an invalid QDate).
QDate ParseFormulDate(const QString& text, const TFormatSettings& fs);

// The plain text of the item's value: empty for an empty item; text as is,
// bits as their text, integer in decimal, float and currency with `fs` and
// ToCommaDecimal, dates dd-MM-yyyy, Booleans "-1" or "0".
QString GetItemValueText(IDataTransferItem* item, const TFormatSettings& fs = FormulFormatSettings());
// Stores `text` by the item's data type (empty text: the item is marked
// empty); a text that does not convert is stored through AsText. Always
// answers true.
bool SetItemValueText(IDataTransferItem* item, const QString& text,
                      const TFormatSettings& fs = FormulFormatSettings());

// The text as an amount of `fs` (after the spaces are removed); false when
// it is none.
bool TryFormulTextToCurr(const QString& text, Currency& value, const TFormatSettings& fs = FormulFormatSettings());
