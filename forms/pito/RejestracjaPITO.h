#pragma once

// Registration of the PIT/O annex with a set of forms, so that the PIT/O
// lists of the returns create it by its class name.

class TZestawFormularzy;

// Registers TPITO with the set.
void RejestrujPITO(TZestawFormularzy* pZestaw);
