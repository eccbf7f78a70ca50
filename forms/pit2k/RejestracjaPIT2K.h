#pragma once

// Registration of the PIT-2K annex with a set of forms, so that the PIT-2K
// lists of the returns create it by its class name.

class TZestawFormularzy;

// Registers TPIT2K with the set.
void RejestrujPIT2K(TZestawFormularzy* pZestaw);
