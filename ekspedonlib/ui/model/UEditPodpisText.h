#pragma once

// The texts of the authorization-data dialog: the data line and the
// normalising of a typed amount.

#include <QString>

namespace ekspedon {

// "Imię: <b>…</b>  Nazwisko: <b>…</b>  Data urodzenia: <b>…</b>" followed by
// PESEL and NIP when they are given, from name=value lines (IMIE1, NAZWISKO,
// DATAUR, PESEL, NIP). Names and identifiers have their whitespace
// flattened; every value is escaped, so the data cannot carry markup.
QString DaneAutoryzujaceLabel(const QString& DaneAutoryzujace);

// Blanks and no-break spaces removed; scanning from the end, the first ","
// or "." becomes `decimalSeparator` when at most two digits follow it (with
// more the scan stops), every further "," or "." goes, any other character
// stops the scan. "1.234,5" gives "1234,5"; "12.345" stays.
QString NormalizeKwotaText(const QString& text, QChar decimalSeparator = u',');

}  // namespace ekspedon
