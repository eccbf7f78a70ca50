#pragma once

// The column object of a tax-scale return: typed access to the contribution
// and child-relief-refund boxes of one column of the section
// DodatkowyZwrotZTytuluUlgiNaDzieci (the first column for kdPod, the second
// for kdMal). A plain object, not a node; the form owns one per column.

#include "engine/TKogoDane.h"

class TPITSkala;
class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby;
class TPIT36PIT37_SkladNaUbezpSpoleczIZdrow;
class TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow;
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37;
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L;
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT28;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A;
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A;
class TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
class TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;

class TPITSkalaPodatnik {
 public:
  // pPitPodatnik: the first column's object (kdPod), else the second's (kdMal).
  TPITSkalaPodatnik(TPITSkala* pPIT, bool pPitPodatnik) : FPIT(pPIT), FKogoDane(pPitPodatnik ? kdPod : kdMal) {}

  TPITSkala* PIT() const { return FPIT; }
  TKogoDane KogoDane() const { return FKogoDane; }

  // The column (nullptr while the section does not exist).
  TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* Kolumna() const;

  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* PIT36PIT37_SkladNaUbezpSpoleczIZdrow() const;
  TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow* PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow() const;
  TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37() const;
  TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L() const;
  TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28* PIT36PIT37_ppSkladNaUbezpSpoleczPIT28() const;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37* PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37() const;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L* PIT36PIT37_ppSkladNaUbezpZdrowPIT36L() const;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT28* PIT36PIT37_ppSkladNaUbezpZdrowPIT28() const;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A* PIT36PIT37_ppSkladNaUbezpZdrowPIT16A() const;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A* PIT36PIT37_ppSkladNaUbezpZdrowPIT19A() const;
  TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod* PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() const;
  // Only the first column's difference carries the choice (nullptr otherwise).
  TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci() const;

  // Empties the twelve boxes above in that order (those that exist).
  void ClearFields();

 private:
  TPITSkala* FPIT;
  TKogoDane FKogoDane;
};
