#pragma once

// The advances due under art. 44 ust. 1a, 1c and 7 of a PIT-36, month by month
// (quarters in months 3, 6, 9 and 12).

#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

#include <QString>

// One person's column: twelve monthly boxes.
class TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby : public TPIT36_KwotyWMiesiacachOsoby {
 public:
  using TPIT36_KwotyWMiesiacachOsoby::TPIT36_KwotyWMiesiacachOsoby;

 protected:
  QString PodpisMiesiaca(int pMiesiac) const override;
  QString PrzedrostekNazwy() const override;
};

// The pair NalezneZalArt44Ust1a1cI7UstawyMalzonkow.
class TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow : public TPIT36_KwotyWMiesiacachMalzonkow<TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby> {
 public:
  using TPIT36_KwotyWMiesiacachMalzonkow::TPIT36_KwotyWMiesiacachMalzonkow;

  TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby* GetNalezneZaliczki(int k) const { return Kolumna(k); }
  TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby* NalezneZaliczkiOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};
