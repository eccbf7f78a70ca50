#pragma once

class TZestawFormularzy;

// Registers PIT-38 (TPIT38) with the set, so that the set creates it by its
// class name.
void RejestrujPIT38(TZestawFormularzy* pZestaw);
