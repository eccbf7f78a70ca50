#include "dictionaries/AddressLists.h"

#include "dictionaries/AdrDictIntf.h"
#include "platform/TextFormat.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The unit keys ("code=name") of a filter, sorted, without duplicates, in
// the Polish order ignoring letter case.
class TUnitFilter {
 public:
  void Add(const QString& key) {
    const auto at = std::lower_bound(FKeys.begin(), FKeys.end(), key, Less());
    if (at == FKeys.end() || Collator().compare(*at, key) != 0) FKeys.insert(at, key);
  }
  bool Contains(const QString& key) const {
    const auto at = std::lower_bound(FKeys.begin(), FKeys.end(), key, Less());
    return at != FKeys.end() && Collator().compare(*at, key) == 0;
  }
  int Count() const { return static_cast<int>(FKeys.size()); }
  const QString& First() const { return FKeys.front(); }

 private:
  static const QCollator& Collator() {
    static const QCollator collator = [] {
      QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
      c.setCaseSensitivity(Qt::CaseInsensitive);
      return c;
    }();
    return collator;
  }
  struct Less {
    bool operator()(const QString& a, const QString& b) const { return Collator().compare(a, b) < 0; }
  };
  std::vector<QString> FKeys;
};
using TFilter = std::optional<TUnitFilter>;

// The units above a level: names and codes.
struct TUnits {
  QString Woj, KWoj, Pow, KPow, Gmi, KGmi, Mie, KMie;
};

// One unit of a level's table.
struct TRow {
  QString Code, Name;
};

class TTreeBuilder {
 public:
  TTreeBuilder(bool mf, QStringList& out, QString function) : FMf(mf), FOut(out), FFunction(std::move(function)) {}

  // Level 1 (voivodeships) to 4 (localities); level 5 (streets) writes nothing.
  void Level(int level, const QString& prefix, std::vector<TFilter>& filters, const TUnits& above) {
    if (level > 4) return;
    TFilter& f = filters[static_cast<std::size_t>(level - 1)];
    if (f && f->Count() == 1) {
      const QString& entry = f->First();
      const qsizetype eq = entry.indexOf(QLatin1Char('='));
      const TRow unit{entry.left(eq), entry.mid(eq + 1)};
      if (level >= 3) FOut << prefix + unit.Name + QLatin1Char('=');
      Level(level + 1, prefix, filters, With(level, above, unit));
      return;
    }
    for (const TRow& row : Rows(level, above)) {
      const QString key = row.Code + QLatin1Char('=') + row.Name;
      if (f && f->Count() > 0 && !f->Contains(key)) continue;
      const TUnits units = With(level, above, row);
      if (f) {
        FOut << prefix + row.Name + QLatin1Char('=');
        Level(level + 1, prefix + QLatin1Char(' '), filters, units);
      } else {
        FOut << prefix + row.Name + QLatin1Char('=') + FFunction + QLatin1Char(':') + Items(level, units);
      }
    }
  }

  // kra, kkra and the address items down to the level.
  static QString Items(int level, const TUnits& u) {
    QStringList items{TabItem(QStringLiteral("kra"), QStringLiteral("Polska")), TabItem(QStringLiteral("kkra"), QStringLiteral("PL"))};
    if (level >= 1) items << TabItem(QStringLiteral("woj"), u.Woj) << TabItem(QStringLiteral("kwoj"), u.KWoj);
    if (level >= 2) items << TabItem(QStringLiteral("pow"), u.Pow) << TabItem(QStringLiteral("kpow"), u.KPow);
    if (level >= 3) items << TabItem(QStringLiteral("gmi"), u.Gmi) << TabItem(QStringLiteral("kgmi"), u.KGmi);
    if (level >= 4) items << TabItem(QStringLiteral("mie"), u.Mie) << TabItem(QStringLiteral("kmie"), u.KMie);
    return items.join(QLatin1Char(','));
  }

 private:
  static TUnits With(int level, TUnits u, const TRow& row) {
    switch (level) {
      case 1: u.Woj = row.Name, u.KWoj = row.Code; break;
      case 2: u.Pow = row.Name, u.KPow = row.Code; break;
      case 3: u.Gmi = row.Name, u.KGmi = row.Code; break;
      default: u.Mie = row.Name, u.KMie = row.Code; break;
    }
    return u;
  }

  // The units of a level under the units above, read before the level
  // goes down (a lower level searches other tables); levels 1 to 3 then
  // give their table its whole view back.
  std::vector<TRow> Rows(int level, const TUnits& u) {
    std::vector<TRow> rows;
    const std::shared_ptr<TAdrDictIntf> dict = DictionaryInstance();
    switch (level) {
      case 1: {
        std::shared_ptr<IDictWojewodztwa> t;
        if (!dict->Wojewodztwa(FMf, t)) break;
        for (t->First(); !t->GetEOF(); t->Next()) rows.push_back({t->GetKodWojewodztwa(), t->GetNazwaWojewodztwa()});
        t->ClearFilter();
        break;
      }
      case 2: {
        std::shared_ptr<IDictPowiaty> t;
        if (!dict->Powiaty(FMf, u.KWoj, u.Woj, t)) break;
        for (t->First(); !t->GetEOF(); t->Next()) rows.push_back({t->GetKodPowiatu(), t->GetNazwaPowiatu()});
        t->ClearFilter();
        break;
      }
      case 3: {
        std::shared_ptr<IDictGminy> t;
        if (!dict->Gminy(FMf, u.KPow.isEmpty() ? u.KWoj : u.KPow, u.Woj, u.Pow, t)) break;
        for (t->First(); !t->GetEOF(); t->Next())
          rows.push_back({t->GetKodGminy() + t->GetRodzajGminy(), t->GetNazwaGminy()});
        t->ClearFilter();
        break;
      }
      default: {
        std::shared_ptr<IDictMiejscowosci> t;
        const QString kod = !u.KGmi.isEmpty() ? u.KGmi : !u.KPow.isEmpty() ? u.KPow : u.KWoj;
        if (!dict->Miejscowosci(FMf, QString(), kod, u.Woj, u.Pow, u.Gmi, t)) break;
        for (t->First(); !t->GetEOF(); t->Next()) rows.push_back({t->GetSYMMiejscowosci(), t->GetNazwaMiejscowosci()});
        break;
      }
    }
    return rows;
  }

  bool FMf;
  QStringList& FOut;
  QString FFunction;
};

QString Lines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + kCrLf;
  return text;
}

}  // namespace

QString TTabParams::Value(const QString& aKey) const {
  const QString key = aKey.toLower();
  for (const auto& [k, v] : Items)
    if (k == key) return v;
  return {};
}

TTabParams ParseTabParams(const QString& aText) {
  TTabParams p;
  QStringList items = aText.isEmpty() ? QStringList() : FromDelimitedText(aText, QLatin1Char(','), QLatin1Char('"'), true);
  if (!items.isEmpty() && items.front() == QLatin1String("MF")) {
    items.removeFirst();
  } else if (!items.isEmpty() && items.front() == QLatin1String("GUS")) {
    items.removeFirst();
    p.MfWorkMode = false;
  }
  static const QStringList kNames = {QStringLiteral("woj"), QStringLiteral("pow"), QStringLiteral("gmi"),
                                     QStringLiteral("mie")};
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = item.left(eq).trimmed().toLower();
    bool seen = false;
    for (const auto& [k, v] : p.Items) seen |= k == key;
    if (seen) continue;
    QString value = item.mid(eq + 1).trimmed();
    if (kNames.contains(key)) value = UpperCasePL(value);
    p.Items.append({key, value});
  }
  return p;
}

QString TabItem(const QString& aKey, const QString& aValue) {
  QString value = aValue;
  value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + aKey + QLatin1Char('=') + value + QLatin1Char('"');
}

QString TabWoj(const QString& aParams) {
  const TTabParams p = ParseTabParams(aParams);
  QStringList out;
  std::shared_ptr<IDictWojewodztwa> t;
  if (!DictionaryInstance()->Wojewodztwa(p.MfWorkMode, t)) return {};
  for (t->First(); !t->GetEOF(); t->Next()) {
    const TUnits u{t->GetNazwaWojewodztwa(), t->GetKodWojewodztwa()};
    out << u.Woj + QStringLiteral("=GetTabWoj:") + TTreeBuilder::Items(1, u);
  }
  return Lines(out);
}

QString TabPow(const QString& aParams) {
  const TTabParams p = ParseTabParams(aParams);
  QStringList out;
  std::shared_ptr<IDictPowiaty> t;
  if (!DictionaryInstance()->Powiaty(p.MfWorkMode, p.Value(QStringLiteral("kwoj")), p.Value(QStringLiteral("woj")), t))
    return {};
  TUnitFilter w;
  for (t->First(); !t->GetEOF(); t->Next()) {
    w.Add(t->GetKodWojewodztwa() + QLatin1Char('=') + t->GetNazwaWojewodztwa());
    out << t->GetNazwaPowiatu() + QStringLiteral("=GetTabPow:") +
               QStringList{TabItem(QStringLiteral("kra"), QStringLiteral("Polska")),
                           TabItem(QStringLiteral("kkra"), QStringLiteral("PL")),
                           TabItem(QStringLiteral("pow"), t->GetNazwaPowiatu()),
                           TabItem(QStringLiteral("kpow"), t->GetKodPowiatu())}
                   .join(QLatin1Char(','));
  }
  if (w.Count() > 1) {
    out.clear();
    std::vector<TFilter> filters{w, std::nullopt, std::nullopt, std::nullopt};
    TTreeBuilder(p.MfWorkMode, out, QStringLiteral("GetTabPow")).Level(1, QString(), filters, {});
  }
  return Lines(out);
}

QString TabGmi(const QString& aParams) {
  const TTabParams p = ParseTabParams(aParams);
  const QString kpow = p.Value(QStringLiteral("kpow"));
  const QString kod = kpow.isEmpty() ? p.Value(QStringLiteral("kwoj")) : kpow;
  const QString woj = p.Value(QStringLiteral("woj")), pow = p.Value(QStringLiteral("pow"));
  QStringList out;
  TTreeBuilder tree(p.MfWorkMode, out, QStringLiteral("GetTabGmi"));
  if (kod.isEmpty() && woj.isEmpty() && pow.isEmpty()) {
    std::vector<TFilter> filters{TUnitFilter(), TUnitFilter(), std::nullopt, std::nullopt};
    tree.Level(1, QString(), filters, {});
    return Lines(out);
  }
  std::shared_ptr<IDictGminy> t;
  if (!DictionaryInstance()->Gminy(p.MfWorkMode, kod, woj, pow, t)) return {};
  TUnitFilter w, pw;
  for (t->First(); !t->GetEOF(); t->Next()) {
    w.Add(t->GetKodWojewodztwa() + QLatin1Char('=') + t->GetNazwaWojewodztwa());
    pw.Add(t->GetKodPowiatu() + QLatin1Char('=') + t->GetNazwaPowiatu());
    out << t->GetNazwaGminy() + QStringLiteral("=GetTabGmi:") +
               QStringList{TabItem(QStringLiteral("kra"), QStringLiteral("Polska")),
                           TabItem(QStringLiteral("kkra"), QStringLiteral("PL")),
                           TabItem(QStringLiteral("gmi"), t->GetNazwaGminy()),
                           TabItem(QStringLiteral("kgmi"), t->GetKodGminy() + t->GetRodzajGminy())}
                   .join(QLatin1Char(','));
  }
  if (w.Count() > 1 || pw.Count() > 1) {
    out.clear();
    std::vector<TFilter> filters{w, pw, std::nullopt, std::nullopt};
    tree.Level(1, QString(), filters, {});
  }
  return Lines(out);
}
