#include "taxyear/Tq2017_NotaPrzypisu.h"

#include <QRegularExpression>

namespace Tq2017 {

QString NotaPrzypisu(const QString& pPozycja, const QString& pPrzypis) {
  return QStringLiteral("Kwotę w poz. ") + pPozycja + QStringLiteral(" obliczono z zastosowaniem przypisu ") +
         pPrzypis + QLatin1Char('.');
}

QString NotaPrzypisu(const QString& pPozycja1, const QString& pPozycja2, const QString& pPrzypis) {
  return QStringLiteral("Kwoty w poz. ") + pPozycja1 + QStringLiteral(" i ") + pPozycja2 +
         QStringLiteral(" obliczono z zastosowaniem przypisu ") + pPrzypis + QLatin1Char('.');
}

QString UsunNotyPrzypisu(const QString& pTekst, const QString& pPrzypis) {
  // A box label is one word without blanks or dots ("37", "22a") or nothing.
  const QRegularExpression nota(
      QStringLiteral(" ?(?:Kwotę w poz\\. [^\\s.]*|Kwoty w poz\\. [^\\s.]* i [^\\s.]*) ?obliczono z zastosowaniem przypisu ") +
      QRegularExpression::escape(pPrzypis) + QStringLiteral("\\."));
  QString tekst = pTekst;
  tekst.remove(nota);
  return tekst.trimmed();
}

}  // namespace Tq2017
