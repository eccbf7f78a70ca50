#pragma once

class TZestawFormularzy;

// Registers PIT-39 (TPIT39) with the set, so that the set creates it by its
// class name.
void RejestrujPIT39(TZestawFormularzy* pZestaw);
