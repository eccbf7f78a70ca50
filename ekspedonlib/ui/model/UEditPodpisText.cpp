/*
 * Builds the HTML line of personal data from name=value lines and brings a typed amount to one
 * decimal separator. Both are pure text functions without shared state.
 */
#include "ekspedonlib/ui/model/UEditPodpisText.h"

#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include <QRegularExpression>
#include <QStringList>

namespace ekspedon {

QString DaneAutoryzujaceLabel(const QString& DaneAutoryzujace) {
  QString imie, nazwisko, dataur, pesel, nip;
  for (const QString& line : DaneAutoryzujace.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString name = line.left(eq).trimmed().toUpper();
    // Only the first "=" splits the line, so a value may contain more; a repeated name overwrites
    // the earlier value.
    const QString value = line.mid(eq + 1);
    if (name == u"IMIE1") imie = value;
    else if (name == u"NAZWISKO") nazwisko = value;
    else if (name == u"DATAUR") dataur = value;
    else if (name == u"PESEL") pesel = value;
    else if (name == u"NIP") nip = value;
  }
  const auto flat = [](const QString& v) -> QString { return FlattenWhitespace(v, true).trimmed(); };
  const auto item = [](const QString& name, const QString& value) -> QString {
    return name + QStringLiteral(": <b>") + value.toHtmlEscaped() + QStringLiteral("</b>");
  };
  // These three items appear even when empty, while PESEL and NIP are left out.
  QStringList items{item(QStringLiteral("Imię"), flat(imie)), item(QStringLiteral("Nazwisko"), flat(nazwisko)),
                    item(QStringLiteral("Data urodzenia"), dataur)};
  if (!pesel.isEmpty()) items << item(QStringLiteral("PESEL"), flat(pesel));
  if (!nip.isEmpty()) items << item(QStringLiteral("NIP"), flat(nip));
  return items.join(QStringLiteral("  "));
}

QString NormalizeKwotaText(const QString& text, QChar decimalSeparator) {
  QString s = text;
  s.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
  int digits = 0;
  bool decimalSet = false;
  // Going backwards finds the decimal mark before any grouping marks: "1,234.50" becomes "1234,50"
  // with a comma as separator.
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    const QChar c = s[i];
    if (c.isDigit()) {
      ++digits;
    } else if (c == u',' || c == u'.') {
      if (!decimalSet) {
        // Three or more digits behind the mark mean grouping, so the text keeps its marks.
        if (digits > 2) break;
        decimalSet = true;
        s[i] = decimalSeparator;
      } else {
        // Removal shifts only characters already scanned, so the falling index stays right.
        s.remove(i, 1);
      }
    } else {
      break;
    }
  }
  return s;
}

}  // namespace ekspedon
