#pragma once

// Registration of the PIT/D annex with a set of forms, so that the PIT/D
// lists of the returns create it by its class name.

class TZestawFormularzy;

// Registers TPITD with the set.
void RejestrujPITD(TZestawFormularzy* pZestaw);
