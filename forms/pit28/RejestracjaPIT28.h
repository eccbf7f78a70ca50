#pragma once

class TZestawFormularzy;

// Registers PIT-28 (TPIT28) and its own annexes PIT-28/A and PIT-28/B with
// the set, so that the set creates the return by its class name and the
// return's lists create the annexes.
void RejestrujPIT28(TZestawFormularzy* pZestaw);
