#pragma once

// Registration of the tax-scale return with a set of forms, so that the set
// creates it by its class name (a new return, or one read from a saved
// settlement). The settlement document calls it for every set it makes.

class TZestawFormularzy;

// Registers TPITSkala (PIT-36/PIT-37) with the set.
void RejestrujPITSkala(TZestawFormularzy* pZestaw);
