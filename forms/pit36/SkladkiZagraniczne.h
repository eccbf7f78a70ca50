#pragma once

// The foreign contributions of a person column (social contributions and
// health contributions, on both returns): the box takes its typed "of which
// foreign" sub-box, capped by the domestic contributions box of the same
// column, and the sub-box is checked against the domestic sub-box.

class TPFKwotowe;

namespace skladki_zagr {

// The texts of one kind of contribution: the correction of the capped box
// (person word, the typed amount, the cap's box) and the excess of the typed
// amount over the domestic entry (person word, the domestic sub-box, the
// excess).
struct TTeksty {
  const char* Korekta;
  const char* Nadwyzka;
};

// Both passes: nothing in a column that is not open; an empty pWpis empties
// pPole; else pPole = pWpis capped by pLimit, with the correction message on
// pWpis when capped.
void Licz(TPFKwotowe* pPole, TPFKwotowe* pWpis, TPFKwotowe* pLimit, const TTeksty& pTeksty);
// Check pass, full check, open column: pWpis above pLimitWpis.
void Sprawdz(TPFKwotowe* pPole, TPFKwotowe* pWpis, TPFKwotowe* pLimitWpis, const TTeksty& pTeksty);

}  // namespace skladki_zagr
