#pragma once

// Reads shared by the deductions from tax and the tax liability: the tax of
// the return and the health contributions and PIT/O deductions of a column,
// as amounts that may be empty (taxyear/Tq2017_Kwoty.h). For the units of these
// sections only.

#include "engine/TPFKwotowe.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Kwoty.h"

class TPITSkala;
class TPIT36_OdliczeniaOdPodatkuOsoby;

// The tax of the whole return (box 195 / 115), or nullptr outside a return.
TPFKwotowe* PIT36_PolePodatku(TPITSkala* pPIT);
// The tax T of the return, empty when its box is empty.
KwotaPola PIT36_Podatek(TPITSkala* pPIT);
// Column k (1 or 2) of the return's deductions from tax.
TPIT36_OdliczeniaOdPodatkuOsoby* PIT36_OdliczeniaOdPodatkuKolumny(TPITSkala* pPIT, int k);
// The health contributions H and the deductions from PIT/O D of column k
// as they lower the tax: the second column counts only while spouse data
// may be entered (otherwise it is empty here, whatever the boxes hold).
KwotaPola PIT36_SkladkaZdrowotna(TPITSkala* pPIT, int k);
KwotaPola PIT36_OdliczeniaOdPodatkuPITO(TPITSkala* pPIT, int k);
