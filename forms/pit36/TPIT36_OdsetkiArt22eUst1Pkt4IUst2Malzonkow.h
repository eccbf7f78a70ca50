#pragma once

// The interest computed under art. 22e ust. 1 pkt 4 and ust. 2 of a PIT-36, month by month.

#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

#include <QString>

// One person's column: twelve monthly boxes.
class TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby : public TPIT36_KwotyWMiesiacachOsoby {
 public:
  using TPIT36_KwotyWMiesiacachOsoby::TPIT36_KwotyWMiesiacachOsoby;

 protected:
  QString PodpisMiesiaca(int pMiesiac) const override;
  QString PrzedrostekNazwy() const override;
};

// The pair OdsetkiArt22eUst1Pkt4IUst2Malzonkow.
class TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow : public TPIT36_KwotyWMiesiacachMalzonkow<TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby> {
 public:
  using TPIT36_KwotyWMiesiacachMalzonkow::TPIT36_KwotyWMiesiacachMalzonkow;

  TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby* GetOdsetki(int k) const { return Kolumna(k); }
  TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby* OdsetkiOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};
