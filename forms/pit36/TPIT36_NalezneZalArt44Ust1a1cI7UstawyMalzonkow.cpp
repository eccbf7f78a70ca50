/*
 * Supplies the captions and the name prefix from which the shared monthly column builds its boxes,
 * such as PIT36_ZaliczkaInna03 for month 3.
 */
#include "forms/pit36/TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow.h"

QString TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby::PodpisMiesiaca(int pMiesiac) const {
  return QStringLiteral("Należne zaliczki, o których mowa w art. 44 ust. 1a, 1c i 7 ustawy\r\n") +
         MiesiacKwartalny(pMiesiac) + QStringLiteral("\r\n") + QStringLiteral("Należna zaliczka");
}

QString TPIT36_NalezneZalArt44Ust1a1cI7UstawyOsoby::PrzedrostekNazwy() const {
  return QStringLiteral("PIT36_ZaliczkaInna");
}
