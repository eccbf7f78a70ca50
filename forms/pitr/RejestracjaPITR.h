#pragma once

class TZestawFormularzy;

// Registers PIT-R (TPITR) as a form of the set, so that the set creates it
// by its class name. The PIT-R forms of a PIT-11 come through its own list.
void RejestrujPITR(TZestawFormularzy* pZestaw);
