#pragma once

// The footnote notes that a return writes into its additional-information
// text: "Kwotę w poz. <box> obliczono z zastosowaniem przypisu <n>)." The
// box label comes from the data-transfer layer and may have been missing
// (empty) or different when the note was written, so a note is removed
// whatever label it holds.

#include <QString>

namespace Tq2017 {

// The note for the box label and the footnote ("5)", "3)").
QString NotaPrzypisu(const QString& pPozycja, const QString& pPrzypis);
// The text without any note of the footnote, whatever box label it names
// (an empty one too), with the blank that joined each note to the text;
// the rest of the user's text is kept and the result trimmed.
QString UsunNotyPrzypisu(const QString& pTekst, const QString& pPrzypis);

}  // namespace Tq2017
