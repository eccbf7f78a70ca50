#pragma once

// The monthly medicines relief of PIT/O on the annex's own boxes: the value
// part writes the month's deductible box, the check part compares the month
// over every PIT/O annex of the person in the set (Tq2017_Funkcje.h holds the
// rules on plain values).
//
// A PIT/O is read by its member names: the person's column of
// PITO_OdliczeniaOdDochoduMalzonkow (the column whose person is the one
// asked, else the second column), and in it
// PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki01 ... 12 (the
// month's expense) and PITO_ppLeki01DoOdliczenia ... 12 (the deductible part).
// The returns walked are every tax-scale return and every PIT-28 of the set,
// in the set's order, each with its list of PIT/O annexes.

#include <vector>

#include "engine/TKogoDane.h"
#include "platform/Currency.h"
#include "taxyear/Tq2017_Funkcje.h"

class TFormNode;
class TPFKwotowe;
class TZestawFormularzy;

// The month's (1 to 12) expense and deductible boxes of person pKogo on
// every PIT/O annex of the set; a box an annex lacks reads as empty.
std::vector<MedicinesMonthBoxes> LekiMiesiacaWZestawie(TZestawFormularzy* pZestaw, TKogoDane pKogo, int pMiesiac);

// The number of the person's PIT/O annexes whose deductible box of the month
// is filled.
int LiczbaWypelnionychLekowMiesiaca(TZestawFormularzy* pZestaw, TKogoDane pKogo, int pMiesiac);

// The rule of a month's deductible box pDoOdliczenia, called from the box's
// value and check passes. The value pass writes the box from the month's
// expense pWydatek and the monthly limit pLimit, unless the switch
// pNieObliczajAutomatem ("Nie obliczaj automatycznie") is ticked: then the
// box becomes the user's, emptied when the calculation set it last. The
// check pass, with pCheckAllErrors on, compares the month over the person's
// annexes of the set and puts the messages on this annex's two boxes;
// pZeznanie is the annex's main return (it names the other kind of return in
// a message). Without a set only the value part runs.
void ObliczLekiMiesiacaDoOdliczenia(TPFKwotowe* pWydatek, TPFKwotowe* pDoOdliczenia, TFormNode* pNieObliczajAutomatem,
                                    Currency pLimit, TKogoDane pKogo, TZestawFormularzy* pZestaw, bool pCheckAllErrors,
                                    int pMiesiac, TFormNode* pZeznanie);
