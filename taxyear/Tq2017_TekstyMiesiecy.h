#pragma once

// Month texts the forms use while their boxes are made: box names and
// captions built from a month's number. Each text is made once and shared
// (a copy of a returned text allocates nothing), so making a form's twelve
// month boxes does not format the same numbers again for every form.

#include <QString>

namespace Tq2017 {

// Whether pMiesiac is a month of the year (1..12).
constexpr bool MiesiacWRoku(long long pMiesiac) { return pMiesiac >= 1 && pMiesiac <= 12; }
// The one range check of a month's number, for every monthly section and
// text: a month outside 1..12 raises ECalcEngineError.
void SprawdzMiesiac(int pMiesiac);

// Every text below raises ECalcEngineError for a month outside 1..12.

// The month pMiesiac (1 to 12) as a number: "1" ... "12".
const QString& NumerMiesiaca(int pMiesiac);

// The month pMiesiac (1 to 12) as two digits: "01" ... "12".
const QString& NumerMiesiacaDwucyfrowy(int pMiesiac);

// The caption of a PIT/O month box: "Miesiac 1" ... "Miesiac 12".
const QString& PodpisMiesiacaPITO(int pMiesiac);

// The Roman month number: "I" ... "XII".
const QString& RzymskiNumerMiesiaca(int pMiesiac);

// The Roman month number, with its quarter for the last month of each:
// "I", "II", "III / I kwartał", ... "XII / IV kwartał".
QString RzymskiNumerMiesiacaZKwartalem(int pMiesiac);

// The member name of a PIT/O monthly medicines box: "PITO_ppLeki01" ...
// "PITO_ppLeki12", or with pDoOdliczenia "PITO_ppLeki01DoOdliczenia" ...
const QString& NazwaPolaLekow(int pMiesiac, bool pDoOdliczenia);

}  // namespace Tq2017
