#pragma once

class TZestawFormularzy;

// Registers PIT-40A/11A (TPIT40A11A) with the set, so that the set creates
// it by its class name.
void RejestrujPIT40A11A(TZestawFormularzy* pZestaw);
