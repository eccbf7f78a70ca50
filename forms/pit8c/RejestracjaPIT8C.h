#pragma once

class TZestawFormularzy;

// Registers PIT-8C (TPIT8C) with the set, so that the set creates it by its
// class name.
void RejestrujPIT8C(TZestawFormularzy* pZestaw);
