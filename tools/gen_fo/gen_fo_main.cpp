// gen_fo <manifest folder> <parts table> <output folder>
// Writes the field-order parts of the forms: one file <output>/fo/FO<part>
// per part of the table (the part's name without "-", upper case), each
// line an analytic identifier in braces (Windows-1250), lines ended by
// CR LF, and
// <output>/fo.qrc listing them under the program's resource folder.
//
// A part takes the boxes of its form's manifest whose printed numbers the
// table gives, of its person, in manifest order, each box followed by the
// sub-boxes under it. A sub-box whose number some line of the same form
// names is placed by that line instead. Computed boxes are
// listed too: the navigation passes over them unless the user lets the
// Tab key stop on them.

#include "platform/CodePage.h"
#include "tools/formdump/Manifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace gen_fo_main {

struct TRange {
  int First = 0;
  int Last = 0;
};

struct TPartLine {
  int LineNo = 0;
  QString Part;
  QString Form;
  bool AllBoxes = false;
  std::vector<TRange> Boxes;
  QString Person;  // "P", "M", "-" (the form's own) or "*"
  QString Member;  // the document's first member where the manifest's differs
};

bool Fail(const QString& message) {
  std::fprintf(stderr, "gen_fo: %s\n", qPrintable(message));
  return false;
}

int Stop(const QString& message) {
  Fail(message);
  return 1;
}

bool ParseRanges(const QString& text, std::vector<TRange>& out) {
  for (const QString& piece : text.split(QLatin1Char(','))) {
    const QStringList ends = piece.trimmed().split(QLatin1Char('-'));
    if (ends.isEmpty() || ends.size() > 2) return false;
    bool ok1 = false;
    bool ok2 = true;
    TRange r;
    r.First = ends[0].toInt(&ok1);
    r.Last = ends.size() == 2 ? ends[1].toInt(&ok2) : r.First;
    if (!ok1 || !ok2 || r.First <= 0 || r.Last < r.First) return false;
    out.push_back(r);
  }
  return true;
}

bool InRanges(const std::vector<TRange>& ranges, int n) {
  for (const TRange& r : ranges)
    if (n >= r.First && n <= r.Last) return true;
  return false;
}

bool ParseTable(const QString& text, std::vector<TPartLine>& out) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  QSet<QString> parts;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = lines[i].split(QLatin1Char('\t'));
    const QString where = QStringLiteral("wiersz %1: ").arg(i + 1);
    if (fields.size() != 4) return Fail(where + QStringLiteral("oczekiwano czterech pól"));
    const QStringList names = fields[0].trimmed().split(QLatin1Char(','));
    QStringList persons = fields[3].trimmed().split(QLatin1Char(','));
    if (persons.size() == 1) {
      while (persons.size() < names.size()) persons.append(persons.front());
    }
    if (persons.size() != names.size()) return Fail(where + QStringLiteral("liczba osób różna od liczby części"));
    std::vector<TRange> ranges;
    const QString boxes = fields[2].trimmed();
    const bool all = boxes == QLatin1String("*");
    if (!all && !ParseRanges(boxes, ranges)) return Fail(where + QStringLiteral("zły zakres pól ") + boxes);
    for (int k = 0; k < names.size(); ++k) {
      TPartLine p;
      p.LineNo = i + 1;
      p.Part = names[k].trimmed();
      // "form=MEMBER": the manifest's boxes are those of a form the document
      // shares with another, under that one's first member; the document
      // names them MEMBER.
      const QStringList form = fields[1].trimmed().split(QLatin1Char('='));
      if (form.size() > 2 || form[0].isEmpty()) return Fail(where + QStringLiteral("zły formularz ") + fields[1]);
      p.Form = form[0];
      if (form.size() == 2) p.Member = form[1];
      p.AllBoxes = all;
      p.Boxes = ranges;
      p.Person = persons[k].trimmed();
      if (p.Person != QLatin1String("P") && p.Person != QLatin1String("M") && p.Person != QLatin1String("-") &&
          p.Person != QLatin1String("*"))
        return Fail(where + QStringLiteral("nieznana osoba ") + p.Person);
      const QString key = p.Part.toUpper();
      if (p.Part.isEmpty() || key.contains(QRegularExpression(QStringLiteral("[^0-9A-Z_-]"))))
        return Fail(where + QStringLiteral("zła nazwa części ") + p.Part);
      if (parts.contains(key)) return Fail(where + QStringLiteral("część podana drugi raz: ") + p.Part);
      parts.insert(key);
      out.push_back(std::move(p));
    }
  }
  return true;
}

bool PersonMatches(const QString& person, const TManifestItem& item) {
  if (person == QLatin1String("*")) return true;
  if (person == QLatin1String("-")) return item.Person.isEmpty();
  return item.Person == person;
}

// The analytics of one part, in its order: each box the part takes
// followed at once by the sub-boxes it takes under it (depth first, in
// manifest order), as the form prints a box's parts beside it.
QStringList PartAnalytics(const TManifest& manifest, const TPartLine& part, const std::vector<TRange>& named) {
  const std::vector<TManifestItem>& items = manifest.Items;
  QSet<QString> taken;
  std::vector<bool> in(items.size(), false);
  // Owners come before their sub-boxes in the manifest.
  for (std::size_t k = 0; k < items.size(); ++k) {
    const TManifestItem& item = items[k];
    if (item.Parent.isEmpty()) {
      in[k] = (part.AllBoxes || InRanges(part.Boxes, item.NrPola)) && PersonMatches(part.Person, item);
    } else if (item.NrPola > 0 && InRanges(named, item.NrPola)) {
      in[k] = !part.AllBoxes && InRanges(part.Boxes, item.NrPola) && PersonMatches(part.Person, item);
    } else {
      in[k] = taken.contains(item.Parent);
    }
    if (in[k]) taken.insert(item.Symbol);
  }
  QHash<QString, std::vector<std::size_t>> children;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (in[k] && !items[k].Parent.isEmpty() && taken.contains(items[k].Parent)) children[items[k].Parent].push_back(k);

  QStringList out;
  const std::function<void(std::size_t)> visit = [&](std::size_t k) {
    const TManifestItem& item = items[k];
    if (!item.Analytic.isEmpty()) {
      QString analytic = item.Analytic;
      if (part.Member.isEmpty() || AnalyticOfMember(analytic, part.Member)) out.append(analytic);
    }
    const auto it = children.constFind(item.Symbol);
    if (it != children.constEnd())
      for (std::size_t child : *it) visit(child);
  };
  // The part's own roots: the boxes it takes whose owner it does not take.
  for (std::size_t k = 0; k < items.size(); ++k)
    if (in[k] && (items[k].Parent.isEmpty() || !taken.contains(items[k].Parent))) visit(k);
  return out;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile old(path);
  if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return true;  // unchanged: no rebuild
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace gen_fo_main

int main(int argc, char** argv) {
  using namespace gen_fo_main;
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "użycie: gen_fo <manifesty> <tabela części> <wyjście>\n");
    return 2;
  }
  const QString manifests = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[3]);
  QFile table(QString::fromLocal8Bit(argv[2]));
  if (!table.open(QIODevice::ReadOnly)) return Stop(QStringLiteral("brak tabeli części"));
  std::vector<TPartLine> parts;
  if (!ParseTable(QString::fromUtf8(table.readAll()), parts)) return 1;

  std::map<QString, TManifest> forms;
  std::map<QString, std::vector<TRange>> named;  // the numbers each form's lines name
  for (const TPartLine& p : parts) {
    if (!forms.count(p.Form)) {
      QFile f(manifests + QLatin1Char('/') + p.Form + QStringLiteral(".manifest"));
      if (!f.open(QIODevice::ReadOnly)) return Stop(QStringLiteral("brak manifestu ") + p.Form);
      QString error;
      if (!ReadManifest(QString::fromUtf8(f.readAll()), forms[p.Form], &error))
        return Stop(p.Form + QStringLiteral(": ") + error);
    }
    auto& n = named[p.Form];
    n.insert(n.end(), p.Boxes.begin(), p.Boxes.end());
  }

  QDir().mkpath(output + QStringLiteral("/fo"));
  QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/koltar/rcdata\">\n");
  int empty = 0;
  for (const TPartLine& p : parts) {
    const QStringList analytics = PartAnalytics(forms[p.Form], p, named[p.Form]);
    if (analytics.isEmpty()) {
      std::fprintf(stderr, "gen_fo: wiersz %d: część %s bez pól\n", p.LineNo, qPrintable(p.Part));
      ++empty;
    }
    QByteArray text;
    for (const QString& a : analytics) {
      // Member paths are ASCII but for a few Polish letters, written in
      // the code page the program reads its texts in.
      const QByteArray bytes = UnicodeToCp1250(a);
      if (Cp1250ToUnicode(bytes) != a || a.contains(QLatin1Char('{')) || a.contains(QLatin1Char('}')) ||
          a.trimmed() != a)
        return Stop(QStringLiteral("pole nie do zapisania: ") + a);
      text += '{' + bytes + "}\r\n";
    }
    const QString name = QStringLiteral("FO") + QString(p.Part).remove(QLatin1Char('-')).toUpper();
    if (!WriteBytes(output + QStringLiteral("/fo/") + name, text)) return Stop(QStringLiteral("nie można zapisać ") + name);
    qrc += QStringLiteral("    <file alias=\"%1\">fo/%1</file>\n").arg(name);
  }
  qrc += QStringLiteral("  </qresource>\n</RCC>\n");
  if (!WriteBytes(output + QStringLiteral("/fo.qrc"), qrc.toUtf8())) return 1;
  if (empty > 0) return 1;
  std::printf("gen_fo: %lld parts\n", static_cast<long long>(parts.size()));
  return 0;
}
