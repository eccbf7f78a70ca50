#pragma once

// Amount boxes by their role in a tax calculation. They add no behaviour to
// their kinds; a form derives its boxes from them so that a box says what it
// holds: revenue, costs, income and loss to the grosz, the advance due in
// whole złoty.

#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "taxyear/Tq2017_Pole.h"

TQ2017_POLE(TPrzychody, TKwota2Nieujemna)
TQ2017_POLE(TKoszty, TKwota2Nieujemna)
TQ2017_POLE(TDochod, TKwota2Nieujemna)
TQ2017_POLE(TStrata, TKwota2Nieujemna)
TQ2017_POLE(TPodatekWGr, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaNalezna, TKwotaCNieujemna)
TQ2017_POLE(TPodstawaObliczeniaPodatku, TKwotaCNieujemna)
TQ2017_POLE(TPodatek, TKwotaCNieujemna)
