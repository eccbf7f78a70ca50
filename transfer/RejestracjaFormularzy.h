#pragma once

class TZestawFormularzy;

// Every form and annex class the program builds, registered with a new
// calculation set (each change of settlement kind makes a new one).
void RejestrujFormularzePIT(TZestawFormularzy* pZestaw);
