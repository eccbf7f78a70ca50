/*
 * Finds placeholder words in a guide text and puts the wording for the chosen person in their
 * place, with one table row per word and one column per kind.
 */
#include "help/uPrzewodnik.h"

namespace {

const QString kPlaceholder = QStringLiteral("%podatnik");

bool IsAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

}  // namespace

QString PodatnikWordForm(const QString& Word, TKogoPrzewodnik Kind) {
  struct TRow {
    const char* word;
    const char16_t* forms[3];
  };
  static const TRow kRows[] = {
      {"%podatnik", {u"podatnik", u"małżonek", u"małżonkowie"}},
      {"%podatnika", {u"podatnika", u"małżonka", u"małżonków"}},
      {"%podatnikowi", {u"podatnikowi", u"małżonkowi", u"małżonkom"}},
  };
  const QString word = Word.toLower();
  // Kind indexes a row of three forms, so a larger value has to stop here.
  if (Kind > pr_malzonkow) return QStringLiteral("?");
  for (const TRow& row : kRows)
    if (word == QLatin1String(row.word)) return QString::fromUtf16(row.forms[Kind]);
  return QStringLiteral("?");
}

QString ReplacePodatnikWords(QString Text, TKogoPrzewodnik Kind) {
  qsizetype at;
  // Each replacement holds no placeholder, so searching from the start ends.
  while ((at = Text.indexOf(kPlaceholder, 0, Qt::CaseInsensitive)) >= 0) {
    // Letters are taken greedily: "%Podatnika," ends at the comma and gives "małżonka" for
    // pr_malzonka, while "%podatnikiem" is replaced whole by "?".
    qsizetype end = at + kPlaceholder.size();
    while (end < Text.size() && IsAsciiLetter(Text[end])) ++end;
    Text.replace(at, end - at, PodatnikWordForm(Text.mid(at, end - at), Kind));
  }
  return Text;
}
