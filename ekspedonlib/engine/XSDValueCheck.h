#pragma once

// Value checks and formatting: every value the generator writes into an
// element is checked against the element's XSD base type and facets and
// turned into the exact text of the XML.

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

// Checks `value` for `element` and gives its XML text, escaped for element
// content. Every problem found is appended to `messages` (the generator turns
// each into an error line); no value is refused. Raises EXSDError when
// `element` is none.
void ValidateElementValue(TXSDClass* element, const QVariant& value, QString& text, QStringList& messages);

// Bounds of the integer types; EXSDError for other types.
std::int64_t GetXSDMaxInt(TXSDType type);
std::int64_t GetXSDMinInt(TXSDType type);

// Rounds away from zero unless the value already has at most `decimals`
// decimals (a remainder below 1e-9 counts as none): 12.341 gives 12.35.
double RoundToDecimals(double value, int decimals);
// The same on an amount's exact fixed-point value.
Currency RoundToDecimals(Currency value, int decimals);

// """, "&", "'", "<" and ">" as entities.
QString EscapeXMLText(const QString& text);
