#pragma once

class TZestawFormularzy;

// Registers PIT-28/A (TPIT28A) with the set, so that the PIT-28 lists and a
// saved settlement create it by its class name.
void RejestrujPIT28A(TZestawFormularzy* pZestaw);
