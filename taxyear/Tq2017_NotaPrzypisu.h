#pragma once

// The footnote notes that a return writes into its additional-information
// text: "Kwotę w poz. <box> obliczono z zastosowaniem przypisu <n>)." or, for
// two boxes, "Kwoty w poz. <box> i <box> obliczono z zastosowaniem przypisu
// <n>)." The box label comes from the data-transfer layer and may have been missing
// (empty) or different when the note was written, so a note is removed
// whatever label it holds.

#include <QString>

namespace Tq2017 {

// The note for the box label and the footnote ("5)", "3)").
QString NotaPrzypisu(const QString& pPozycja, const QString& pPrzypis);
// The note for two boxes.
QString NotaPrzypisu(const QString& pPozycja1, const QString& pPozycja2, const QString& pPrzypis);
// The text without any note of the footnote (of one box or of two),
// whatever box labels it names (empty ones too), with the blank that joined each note to the text;
// the rest of the user's text is kept and the result trimmed.
QString UsunNotyPrzypisu(const QString& pTekst, const QString& pPrzypis);

}  // namespace Tq2017
