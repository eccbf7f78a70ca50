#pragma once

class TZestawFormularzy;

// Registers PIT/ZG (TPITZG) with the set, so that the annex lists of the
// returns create it by its class name.
void RejestrujPITZG(TZestawFormularzy* pZestaw);
