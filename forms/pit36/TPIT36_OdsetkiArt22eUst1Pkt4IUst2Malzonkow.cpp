/*
 * Supplies the two texts that set the interest boxes apart: a three-line caption with the month in
 * the middle, and the name prefix.
 */
#include "forms/pit36/TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow.h"

QString TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby::PodpisMiesiaca(int pMiesiac) const {
  return QStringLiteral("Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy\r\n") +
         MiesiacRzymski(pMiesiac) + QStringLiteral("\r\n") + QStringLiteral("Kwota odsetek");
}

QString TPIT36_OdsetkiArt22eUst1Pkt4IUst2Osoby::PrzedrostekNazwy() const { return QStringLiteral("PIT36_Odsetki"); }
