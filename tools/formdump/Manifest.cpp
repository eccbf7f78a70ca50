/*
 * Turns a manifest into tab-separated text and back, and renames analytics between forms that
 * share boxes. Writer and reader must agree on the order and number of fields, since a box line is
 * read by position alone. Cleaning before writing keeps separators inside values from shifting the
 * columns.
 */
#include "tools/formdump/Manifest.h"

namespace {

// Must equal the number of entries in `fields` in ManifestText and the highest index read in
// ReadManifest plus one.
constexpr int kFields = 11;

QString Clean(QString s) {
  for (QChar& c : s)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return s;
}

// A "|" inside an option becomes "/", so the reader splits the list where the writer joined it:
// "a|b" and "c" give "a/b|c".
QString CleanList(const QStringList& list) {
  QStringList out;
  for (const QString& s : list) {
    QString c = Clean(s);
    c.replace(QLatin1Char('|'), QLatin1Char('/'));
    out.append(c);
  }
  return out.join(QLatin1Char('|'));
}

}  // namespace

QString ManifestText(const TManifest& m) {
  QString out = QStringLiteral("form\t") + Clean(m.Symbol) + QLatin1Char('\t') + Clean(m.Name) + QLatin1Char('\n');
  for (const TManifestItem& i : m.Items) {
    const QStringList fields = {QString::number(i.NrPola), Clean(i.Symbol), Clean(i.UserSymbol), Clean(i.Analytic),
                                Clean(i.TypeWord),        Clean(i.Parent), Clean(i.Person),     Clean(i.Section),
                                Clean(i.Caption),         CleanList(i.Choices), i.Result ? QStringLiteral("1")
                                                                                          : QStringLiteral("0")};
    out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return out;
}

// Stops at the first malformed line and reports its number counted from 1. `m` is emptied at the
// start and, after a failure, holds what was read up to there.
bool ReadManifest(const QString& text, TManifest& m, QString* error) {
  auto fail = [error](int line, const QString& why) {
    if (error) *error = QStringLiteral("wiersz %1: %2").arg(line).arg(why);
    return false;
  };
  m = TManifest();
  const QStringList lines = text.split(QLatin1Char('\n'));
  bool header = false;
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // The final line break of the text leaves an empty last piece, which is passed over here.
    if (line.isEmpty()) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    if (!header) {
      if (f.size() != 3 || f[0] != QLatin1String("form") || f[1].isEmpty())
        return fail(n + 1, QStringLiteral("brak nagłówka formularza"));
      m.Symbol = f[1];
      m.Name = f[2];
      header = true;
      continue;
    }
    if (f.size() != kFields) return fail(n + 1, QStringLiteral("%1 pól zamiast %2").arg(f.size()).arg(kFields));
    TManifestItem i;
    bool ok = false;
    i.NrPola = f[0].toInt(&ok);
    if (!ok || i.NrPola < 0 || i.NrPola > 65535) return fail(n + 1, QStringLiteral("zły numer pola"));
    i.Symbol = f[1];
    i.UserSymbol = f[2];
    i.Analytic = f[3];
    i.TypeWord = f[4];
    i.Parent = f[5];
    i.Person = f[6];
    i.Section = f[7];
    i.Caption = f[8];
    // Splitting an empty field would give one empty option instead of none.
    if (!f[9].isEmpty()) i.Choices = f[9].split(QLatin1Char('|'));
    if (f[10] != QLatin1String("0") && f[10] != QLatin1String("1")) return fail(n + 1, QStringLiteral("zła flaga"));
    i.Result = f[10] == QLatin1String("1");
    m.Items.push_back(std::move(i));
  }
  if (!header) return fail(1, QStringLiteral("pusty manifest"));
  return true;
}

// With member "PIT36", "PIT37.A.Kwota" becomes "PIT36.A.Kwota", while "PIT37.PIT37_B.Kwota" gives
// false.
bool AnalyticOfMember(QString& analytic, const QString& member) {
  QStringList members = analytic.split(QLatin1Char('.'));
  if (members.front() == member) return true;  // already the document's names
  const QString other = members.front() + QLatin1Char('_');
  // All members are checked before the first is replaced, so a refusal leaves `analytic`
  // unchanged.
  for (qsizetype k = 1; k < members.size(); ++k)
    if (members[k].startsWith(other)) return false;
  members.front() = member;
  analytic = members.join(QLatin1Char('.'));
  return true;
}
