#pragma once

class TZestawFormularzy;

// Registers PIT-11 (TPIT11) with the set, and PIT-R as a form of the set too:
// the set keys its classes by name, and PIT-R is one class in both places
// (the PIT-11's PIT-R list creates its own items).
void RejestrujPIT11(TZestawFormularzy* pZestaw);
