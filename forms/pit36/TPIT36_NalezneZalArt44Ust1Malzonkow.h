#pragma once

// The advances due under art. 44 ust. 1 of a PIT-36, month by month (quarters in
// months 3, 6, 9 and 12), checked against the advances of business activity
// and rent.

#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

#include <QString>

// One person's column: twelve monthly boxes.
class TPIT36_NalezneZalArt44Ust1Osoby : public TPIT36_KwotyWMiesiacachOsoby {
 public:
  using TPIT36_KwotyWMiesiacachOsoby::TPIT36_KwotyWMiesiacachOsoby;

 protected:
  QString PodpisMiesiaca(int pMiesiac) const override;
  QString PrzedrostekNazwy() const override;
  // Their sum against the advances of business activity and rent.
  void DoCheck() override;
};

// The pair NalezneZalArt44Ust1Malzonkow.
class TPIT36_NalezneZalArt44Ust1Malzonkow : public TPIT36_KwotyWMiesiacachMalzonkow<TPIT36_NalezneZalArt44Ust1Osoby> {
 public:
  using TPIT36_KwotyWMiesiacachMalzonkow::TPIT36_KwotyWMiesiacachMalzonkow;

  TPIT36_NalezneZalArt44Ust1Osoby* GetNalezneZaliczki(int k) const { return Kolumna(k); }
  TPIT36_NalezneZalArt44Ust1Osoby* NalezneZaliczkiOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};
