#pragma once

// The flat-rate income tax of art. 44 ust. 1b of a PIT-36, month by month.

#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"

#include <QString>

// One person's column: twelve monthly boxes.
class TPIT36_ZryczPodDochArt44Ust1bOsoby : public TPIT36_KwotyWMiesiacachOsoby {
 public:
  using TPIT36_KwotyWMiesiacachOsoby::TPIT36_KwotyWMiesiacachOsoby;

 protected:
  QString PodpisMiesiaca(int pMiesiac) const override;
  QString PrzedrostekNazwy() const override;
};

// The pair ZryczPodDochArt44Ust1bMalzonkow.
class TPIT36_ZryczPodDochArt44Ust1bMalzonkow : public TPIT36_KwotyWMiesiacachMalzonkow<TPIT36_ZryczPodDochArt44Ust1bOsoby> {
 public:
  using TPIT36_KwotyWMiesiacachMalzonkow::TPIT36_KwotyWMiesiacachMalzonkow;

  TPIT36_ZryczPodDochArt44Ust1bOsoby* GetZryczPodDoch(int k) const { return Kolumna(k); }
  TPIT36_ZryczPodDochArt44Ust1bOsoby* ZryczPodDochOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};
