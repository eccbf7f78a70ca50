/*
 * Gives the monthly columns of this tax their two own texts: a three-line box caption naming the
 * month, and the field-name prefix.
 */
#include "forms/pit36/TPIT36_ZryczPodDochArt44Ust1bMalzonkow.h"

QString TPIT36_ZryczPodDochArt44Ust1bOsoby::PodpisMiesiaca(int pMiesiac) const {
  return QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy\r\n") +
         MiesiacRzymski(pMiesiac) + QStringLiteral("\r\n") + QStringLiteral("Kwota podatku");
}

QString TPIT36_ZryczPodDochArt44Ust1bOsoby::PrzedrostekNazwy() const { return QStringLiteral("PIT36_Ryczalt"); }
