#include "taxyear/Tq2017_NotaPrzypisu.h"

#include <QHash>
#include <QRegularExpression>

namespace Tq2017 {

namespace {
// The phrase every note of the footnote ends with.
QString KoniecNoty(const QString& pPrzypis) {
  return QStringLiteral("obliczono z zastosowaniem przypisu ") + pPrzypis + QLatin1Char('.');
}
}  // namespace

QString NotaPrzypisu(const QString& pPozycja, const QString& pPrzypis) {
  return QStringLiteral("Kwotę w poz. ") + pPozycja + QLatin1Char(' ') + KoniecNoty(pPrzypis);
}

QString NotaPrzypisu(const QString& pPozycja1, const QString& pPozycja2, const QString& pPrzypis) {
  return QStringLiteral("Kwoty w poz. ") + pPozycja1 + QStringLiteral(" i ") + pPozycja2 + QLatin1Char(' ') +
         KoniecNoty(pPrzypis);
}

QString UsunNotyPrzypisu(const QString& pTekst, const QString& pPrzypis) {
  // Every note ends with this phrase; a text without it (nearly always) has
  // no note to remove, and the computations ask on every recalculation.
  if (!pTekst.contains(KoniecNoty(pPrzypis))) return pTekst.trimmed();
  // A box label is one word without blanks or dots ("37", "22a") or nothing.
  // The expression of each footnote is compiled once per thread.
  thread_local QHash<QString, QRegularExpression> wyrazenia;
  auto it = wyrazenia.find(pPrzypis);
  if (it == wyrazenia.end()) {
    it = wyrazenia.insert(
        pPrzypis,
        QRegularExpression(QStringLiteral(" ?(?:Kwotę w poz\\. [^\\s.]*|Kwoty w poz\\. [^\\s.]* i [^\\s.]*) ?") +
                           QRegularExpression::escape(KoniecNoty(pPrzypis))));
  }
  QString tekst = pTekst;
  tekst.remove(*it);
  return tekst.trimmed();
}

}  // namespace Tq2017
