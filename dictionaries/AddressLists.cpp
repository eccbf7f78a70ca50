/*
 * Builds address choice lists as text, one "name=..." line per unit, from the dictionary tables. A
 * parameter text is parsed into criteria, the matching table is walked row by row, and when the
 * counties, communes or localities found span several higher units, TTreeBuilder writes them again
 * as an indented tree. The whole street and locality lists can also be computed in the background,
 * streets first, and are kept in one shared TStreetLists for calls without criteria. Passes over
 * the locality and street tables are serialised by two mutexes, and StopStreetListThreads ends the
 * threads and drops the kept lists.
 */
#include "dictionaries/AddressLists.h"

#include "dictionaries/AdrDictIntf.h"
#include "platform/TextFormat.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <optional>
#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The unit keys ("code=name") of a filter, sorted, without duplicates, in
// the Polish order ignoring letter case.
class TUnitFilter {
 public:
  // Inserts at the lower bound, which keeps FKeys sorted for the binary searches. A key that
  // compares equal to one already there is dropped, so the first spelling stays.
  void Add(const QString& key) {
    const auto at = std::lower_bound(FKeys.begin(), FKeys.end(), key, Less());
    if (at == FKeys.end() || Collator().compare(*at, key) != 0) FKeys.insert(at, key);
  }
  // Needs both code and name to match; letter case is ignored, as in Add.
  bool Contains(const QString& key) const {
    const auto at = std::lower_bound(FKeys.begin(), FKeys.end(), key, Less());
    return at != FKeys.end() && Collator().compare(*at, key) == 0;
  }
  // Whether a key of the code is there, whatever its name.
  bool ContainsCode(const QString& code) const {
    // The "=" belongs to the prefix so that a code can't match a longer one: "02=" doesn't fit
    // "0201=X".
    const QString prefix = code + QLatin1Char('=');
    return std::any_of(FKeys.begin(), FKeys.end(), [&](const QString& k) { return k.startsWith(prefix); });
  }
  int Count() const { return static_cast<int>(FKeys.size()); }
  // Needs a filter with at least one key; Level checks Count() first.
  const QString& First() const { return FKeys.front(); }

 private:
  static const QCollator& Collator() {
    // A function-local static is built once, on first use, even when several threads arrive
    // together.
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
  // A field stays empty while its level hasn't been reached; Rows relies on that to pick the
  // narrowest code it has.
  QString Woj, KWoj, Pow, KPow, Gmi, KGmi, Mie, KMie;
};

// One unit of a level's table.
struct TRow {
  // At level 3 Code is the commune code with its kind appended, at level 4 the locality symbol.
  QString Code, Name;
};

// Writes a tree level by level, steered by one filter per level. No filter (nullopt) makes the
// level's units the final lines; an empty filter shows its units as headings; several keys limit
// the headings to those units; a single key takes the unit as given without reading its table.
// With {two voivodeships, nullopt, ...} the output is each voivodeship as a heading and its
// counties as final lines one blank deeper.
class TTreeBuilder {
 public:
  // The builder keeps a reference to out and appends to it, so out must outlive the builder and be
  // cleared by the caller when old lines shouldn't stay.
  TTreeBuilder(bool mf, QStringList& out, QString function) : FMf(mf), FOut(out), FFunction(std::move(function)) {}

  // Level 1 (voivodeships) to 4 (localities); level 5 (streets) writes nothing.
  void Level(int level, const QString& prefix, std::vector<TFilter>& filters, const TUnits& above) {
    // Must come before the filter is read: the callers pass four filters, so level 5 would index
    // past the end.
    if (level > 4) return;
    TFilter& f = filters[static_cast<std::size_t>(level - 1)];
    // The only unit of a level is split at its first "=": "02=X" gives code 02 and name X. Levels
    // 1 and 2 then write no heading, as it would be the same for the whole list. The prefix is
    // passed on unchanged, so the next level isn't indented further.
    if (f && f->Count() == 1) {
      const QString& entry = f->First();
      const qsizetype eq = entry.indexOf(QLatin1Char('='));
      const TRow unit{entry.left(eq), entry.mid(eq + 1)};
      if (level >= 3) FOut << prefix + unit.Name + QLatin1Char('=');
      Level(level + 1, prefix, filters, With(level, above, unit));
      return;
    }
    for (const TRow& row : Rows(level, above)) {
      // The same "code=name" form that the callers put into their filters; Contains depends on the
      // two agreeing.
      const QString key = row.Code + QLatin1Char('=') + row.Name;
      // A commune is known by its code: the locality table may name it
      // otherwise than the commune table ("Bolesławiec" and "Bolesławiec -
      // miejska").
      if (f && f->Count() > 0 && !(level == 3 ? f->ContainsCode(row.Code) : f->Contains(key))) continue;
      const TUnits units = With(level, above, row);
      // A filtered level writes a heading and goes down with one more blank. An unfiltered one
      // writes complete lines, naming the function and the items of the units passed through, and
      // goes no deeper.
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
    // The items add up: level 2 gives kra, kkra, woj, kwoj, pow and kpow, joined by commas.
    QStringList items{TabItem(QStringLiteral("kra"), QStringLiteral("Polska")), TabItem(QStringLiteral("kkra"), QStringLiteral("PL"))};
    if (level >= 1) items << TabItem(QStringLiteral("woj"), u.Woj) << TabItem(QStringLiteral("kwoj"), u.KWoj);
    if (level >= 2) items << TabItem(QStringLiteral("pow"), u.Pow) << TabItem(QStringLiteral("kpow"), u.KPow);
    if (level >= 3) items << TabItem(QStringLiteral("gmi"), u.Gmi) << TabItem(QStringLiteral("kgmi"), u.KGmi);
    if (level >= 4) items << TabItem(QStringLiteral("mie"), u.Mie) << TabItem(QStringLiteral("kmie"), u.KMie);
    return items.join(QLatin1Char(','));
  }

 private:
  // Takes the units by value, so that siblings in Level's loop start from the same parents and
  // don't see each other's names.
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
    // Stays empty when the dictionary lookup fails, and the level then writes nothing.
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
        // Searches by the county code when there is one, otherwise by the voivodeship code.
        if (!dict->Gminy(FMf, u.KPow.isEmpty() ? u.KWoj : u.KPow, u.Woj, u.Pow, t)) break;
        // The code and the kind are joined here exactly as in the commune keys of TabMie, since
        // ContainsCode compares the whole code.
        for (t->First(); !t->GetEOF(); t->Next())
          rows.push_back({t->GetKodGminy() + t->GetRodzajGminy(), t->GetNazwaGminy()});
        t->ClearFilter();
        break;
      }
      default: {
        std::shared_ptr<IDictMiejscowosci> t;
        // The narrowest code known wins: commune, then county, then voivodeship.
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
  // Written after the "=" of each final line, in front of its items.
  QString FFunction;
};

// The last line gets its line end too; an empty list gives an empty text.
QString Lines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + kCrLf;
  return text;
}

}  // namespace

// Lower-cases the asked key because ParseTabParams stores keys in lower case. A missing key gives
// an empty string, so callers testing isEmpty() treat it like an empty value.
QString TTabParams::Value(const QString& aKey) const {
  const QString key = aKey.toLower();
  for (const auto& [k, v] : Items)
    if (k == key) return v;
  return {};
}

// Splits the comma-separated, optionally quoted items into key and value. For example GUS,KWoj= 24
// ,abc clears MfWorkMode, stores kwoj with value 24 and ignores abc, which has no "=".
TTabParams ParseTabParams(const QString& aText) {
  TTabParams p;
  QStringList items = aText.isEmpty() ? QStringList() : FromDelimitedText(aText, QLatin1Char(','), QLatin1Char('"'), true);
  // The mode word counts only as the first item and in this exact spelling; elsewhere it has no
  // "=" and is skipped below.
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
    // The first value of a key wins: woj=A,woj=B keeps A. Repeated kmie, uli and kuli items aren't
    // lost to TabMie, because LocalityGroups reads the raw text itself.
    if (seen) continue;
    QString value = item.mid(eq + 1).trimmed();
    // Only the four unit names change case; codes and other values stay as given.
    if (kNames.contains(key)) value = UpperCasePL(value);
    p.Items.append({key, value});
  }
  return p;
}

// Quotes the whole item and doubles quotes within the value, so a comma in a name doesn't end the
// item. The value A "B" under mie becomes "mie=A ""B""".
QString TabItem(const QString& aKey, const QString& aValue) {
  QString value = aValue;
  value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + aKey + QLatin1Char('=') + value + QLatin1Char('"');
}

// The mode is the only part of the parameters used here; the list is flat, one line per
// voivodeship.
QString TabWoj(const QString& aParams) {
  const TTabParams p = ParseTabParams(aParams);
  QStringList out;
  std::shared_ptr<IDictWojewodztwa> t;
  if (!DictionaryInstance()->Wojewodztwa(p.MfWorkMode, t)) return {};
  for (t->First(); !t->GetEOF(); t->Next()) {
    TUnits u;
    u.Woj = t->GetNazwaWojewodztwa();
    u.KWoj = t->GetKodWojewodztwa();
    out << u.Woj + QStringLiteral("=GetTabWoj:") + TTreeBuilder::Items(1, u);
  }
  return Lines(out);
}

// Writes a flat list first and notes which voivodeships its rows belong to. A failed lookup gives
// an empty text.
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
  // Counties of several voivodeships need headings, so the flat lines are thrown away and the
  // builder reads the tables again. Its lines also carry woj and kwoj, which the flat ones leave
  // out. It runs after the loop because it moves the cursor of the shared county table.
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
  // The county code is narrower, so the voivodeship code is used only without it.
  const QString kod = kpow.isEmpty() ? p.Value(QStringLiteral("kwoj")) : kpow;
  const QString woj = p.Value(QStringLiteral("woj")), pow = p.Value(QStringLiteral("pow"));
  QStringList out;
  TTreeBuilder tree(p.MfWorkMode, out, QStringLiteral("GetTabGmi"));
  if (kod.isEmpty() && woj.isEmpty() && pow.isEmpty()) {
    // Without criteria the tree is certain, so the flat pass is skipped. The two empty filters let
    // through every voivodeship and county as headings, with the communes below them.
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
  // One voivodeship with several counties is enough for a tree. The builder then writes no
  // voivodeship heading: counties start at the margin and communes stand one blank in.
  if (w.Count() > 1 || pw.Count() > 1) {
    out.clear();
    std::vector<TFilter> filters{w, pw, std::nullopt, std::nullopt};
    tree.Level(1, QString(), filters, {});
  }
  return Lines(out);
}

// --- localities and streets ----------------------------------------------------------------------

namespace {

// The pause between two looks at a running flag, both for waiting calls and for
// StopStreetListThreads.
constexpr auto kWaitStep = std::chrono::milliseconds(100);

// The state shared by host calls and the two background threads. Lock guards the kept texts and
// the starting of threads; the flags and counters are atomic because passes and waiting calls read
// them without Lock.
struct TStreetLists {
  std::mutex Lock;
  QString Mie, Uli;  // the kept whole lists
  std::atomic<bool> StopMie{false}, StopUli{false};
  std::atomic<int> MieCalls{0}, UliCalls{0};
  std::atomic<bool> MieRunning{false}, UliRunning{false};
  std::thread MieThread, UliThread;
  // The dictionary's tables are shared objects with one filter and cursor
  // each: one pass over the locality table and one over the street table
  // at a time (host calls and background computation alike).
  std::mutex MieTable, UliTable;
};

// StopStreetListThreads has to join started threads before this object is destroyed at program
// end, since destroying a joinable std::thread calls std::terminate.
TStreetLists& StreetLists() {
  static TStreetLists s;
  return s;
}

// Counts a call for as long as it lives. The destructor lowers the count on early returns and
// exceptions too.
struct TCallCount {
  std::atomic<int>& Count;
  explicit TCallCount(std::atomic<int>& c) : Count(c) { ++Count; }
  ~TCallCount() { --Count; }
};

// Copies the text under Lock, so the caller's copy is unaffected when the kept one is replaced or
// cleared. An empty result means nothing is kept.
QString Kept(QString TStreetLists::*text) {
  TStreetLists& s = StreetLists();
  const std::lock_guard<std::mutex> lock(s.Lock);
  return s.*text;
}

// Set on the two background threads: their own call is one of the calls
// counted, so they must never wait for the computation they are doing.
thread_local bool tOnBackgroundThread = false;

// A call without criteria made while another call is in progress and the
// background computation runs waits until that computation has ended.
void WaitForBackground(const std::atomic<int>& calls, const std::atomic<bool>& running) {
  // The count includes the calling function's own call, so 1 means it is alone. A background pass
  // plus one host call makes 2, and the host call waits.
  if (tOnBackgroundThread || calls.load() <= 1) return;
  while (running.load()) std::this_thread::sleep_for(kWaitStep);
}

// The locality groups of a parameter text: a "kmie" item opens a group,
// "uli" and "kuli" items join it; a group nobody joined is dropped. By
// symbol, the last group given for a symbol wins.
std::map<QString, QString> LocalityGroups(const QString& aText) {
  // Takes kmie=1,uli=A,kuli=5,kmie=2 to a single entry: symbol 1 with "kmie=1","uli=A","kuli=5".
  // Symbol 2 is dropped because nothing joined it. Other keys, such as the mie item that TabUli
  // writes, are passed over without ending the group.
  std::map<QString, QString> groups;
  const QStringList items =
      aText.isEmpty() ? QStringList() : FromDelimitedText(aText, QLatin1Char(','), QLatin1Char('"'), true);
  QString symbol;
  QStringList open;
  auto close = [&] {
    // One item is the kmie alone; more than one means a street joined it.
    if (open.size() > 1) groups[symbol] = open.join(QLatin1Char(','));
    open.clear();
  };
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = item.left(eq).trimmed().toLower();
    const QString value = item.mid(eq + 1).trimmed();
    if (key == QLatin1String("kmie")) {
      close();
      symbol = value;
      open << TabItem(key, value);
    } else if ((key == QLatin1String("uli") || key == QLatin1String("kuli")) && !open.isEmpty()) {
      open << TabItem(key, value);
    }
  }
  // The last group has no following kmie to close it.
  close();
  return groups;
}

// Entries ordered by their text in the Polish order ignoring letter case.
struct TPolishLess {
  bool operator()(const QString& a, const QString& b) const {
    static const QCollator collator = [] {
      QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
      c.setCaseSensitivity(Qt::CaseInsensitive);
      return c;
    }();
    const int r = collator.compare(a, b);
    // Texts that collate as equal fall back to plain comparison, so entries differing only in
    // letter case remain separate map keys.
    return r != 0 ? r < 0 : a < b;
  }
};

// Collects the table into nested sorted maps and then prints them, so the order doesn't depend on
// the row order. The caller must hold MieTable. With groups given, only their localities are
// listed.
QString FullLocalityList(const TTabParams& p, const std::map<QString, QString>& groups) {
  std::shared_ptr<IDictMiejscowosci> t;
  if (!DictionaryInstance()->Miejscowosci(p.MfWorkMode, QString(), QString(), QString(), QString(), QString(), t))
    return {};
  // voivodeship -> county -> commune -> locality entry -> its line
  using TGmi = std::map<QString, std::map<QString, QString, TPolishLess>, TPolishLess>;
  using TPow = std::map<QString, TGmi, TPolishLess>;
  std::map<QString, TPow, TPolishLess> tree;
  std::map<QString, QString> names;  // entry -> its display name
  const std::atomic<bool>& stop = StreetLists().StopMie;
  for (t->First(); !t->GetEOF(); t->Next()) {
    // A stop request ends the pass and the rows read so far are still printed; LocalityListThread
    // doesn't keep such a partial text.
    if (stop.load(std::memory_order_relaxed)) break;
    const QString s = t->GetSYMMiejscowosci();
    QString group;
    if (!groups.empty()) {
      const auto g = groups.find(s);
      if (g == groups.end()) continue;
      group = g->second;
    }
    const QString w = t->GetNazwaWojewodztwa(), kw = t->GetKodWojewodztwa(), pw = t->GetNazwaPowiatu(),
                  kp = t->GetKodPowiatu(), g = t->GetNazwaGminy(), kg = t->GetKodGminy() + t->GetRodzajGminy(),
                  m = t->GetNazwaMiejscowosci();
    // The name comes first so that the maps sort by name, and the code after it keeps units of the
    // same name apart.
    const QString wKey = w + QLatin1Char('=') + kw, pKey = pw + QLatin1Char('=') + kp, gKey = g + QLatin1Char('=') + kg;
    names.emplace(wKey, w);
    names.emplace(pKey, pw);
    names.emplace(gKey, g);
    const QString leafKey = m + QLatin1Char('=') + (group.isEmpty() ? s : group);
    auto& leaves = tree[wKey][pKey][gKey];
    // A second row with the same name and symbol or group adds nothing; the first line stays.
    if (leaves.count(leafKey)) continue;
    QStringList items{TabItem(QStringLiteral("kra"), QStringLiteral("Polska")), TabItem(QStringLiteral("kkra"), QStringLiteral("PL")),
                      TabItem(QStringLiteral("mie"), m)};
    // A group already begins with its own kmie item, so it stands in for the plain one and adds
    // the streets.
    if (group.isEmpty())
      items << TabItem(QStringLiteral("kmie"), s);
    else
      items << group;
    items << TabItem(QStringLiteral("woj"), w) << TabItem(QStringLiteral("kwoj"), kw) << TabItem(QStringLiteral("pow"), pw)
          << TabItem(QStringLiteral("kpow"), kp) << TabItem(QStringLiteral("gmi"), g) << TabItem(QStringLiteral("kgmi"), kg);
    // Three blanks put the locality below its headings, which have none, one and two.
    leaves.emplace(leafKey, QStringLiteral("   ") + m + QStringLiteral("=GetTabMie:") + items.join(QLatin1Char(',')));
  }
  QString text;
  for (const auto& [wKey, counties] : tree) {
    text += names[wKey] + QLatin1Char('=') + kCrLf;
    for (const auto& [pKey, communes] : counties) {
      text += QLatin1Char(' ') + names[pKey] + QLatin1Char('=') + kCrLf;
      for (const auto& [gKey, leaves] : communes) {
        text += QStringLiteral("  ") + names[gKey] + QLatin1Char('=') + kCrLf;
        for (const auto& [leafKey, line] : leaves) text += line + kCrLf;
      }
    }
  }
  return text;
}

}  // namespace

// Picks one of three ways: the kept whole list, a fresh whole list, or a search by criteria that
// ends flat or as a tree. Groups from the parameter text narrow the last two to their own
// localities.
QString TabMie(const QString& aParams) {
  TStreetLists& s = StreetLists();
  const TCallCount count(s.MieCalls);
  const TTabParams p = ParseTabParams(aParams);
  const std::map<QString, QString> groups = LocalityGroups(aParams);
  // The narrowest code given is the one searched by: commune, county, then voivodeship.
  QString kod = p.Value(QStringLiteral("kgmi"));
  if (kod.isEmpty()) kod = p.Value(QStringLiteral("kpow"));
  if (kod.isEmpty()) kod = p.Value(QStringLiteral("kwoj"));
  const QString woj = p.Value(QStringLiteral("woj")), pow = p.Value(QStringLiteral("pow")),
                gmi = p.Value(QStringLiteral("gmi"));
  if (kod.isEmpty() && woj.isEmpty() && pow.isEmpty() && gmi.isEmpty()) {
    // The kept list covers the whole table, so it can't answer a call that asks for particular
    // localities.
    if (groups.empty()) {
      if (QString kept = Kept(&TStreetLists::Mie); !kept.isEmpty()) return kept;
      WaitForBackground(s.MieCalls, s.MieRunning);
      // Looked at again because the background thread may have stored its list during the wait. If
      // it stored none, this call computes the list itself.
      if (QString kept = Kept(&TStreetLists::Mie); !kept.isEmpty()) return kept;
    }
    // Locked only after the wait: the background computation needs this mutex to finish, so
    // waiting with it held would never end.
    const std::lock_guard<std::mutex> table(s.MieTable);
    return FullLocalityList(p, groups);
  }
  // Held to the end of the function, since the tree builder reads the locality table again at
  // level 4. The mutex isn't recursive, so the builder mustn't lock it.
  const std::lock_guard<std::mutex> table(s.MieTable);
  std::shared_ptr<IDictMiejscowosci> t;
  if (!DictionaryInstance()->Miejscowosci(p.MfWorkMode, QString(), kod, woj, pow, gmi, t)) return {};
  QStringList out;
  TUnitFilter w, pw, g;
  for (t->First(); !t->GetEOF(); t->Next()) {
    const QString sym = t->GetSYMMiejscowosci();
    QString group;
    if (!groups.empty()) {
      const auto it = groups.find(sym);
      if (it == groups.end()) continue;
      group = it->second;
    }
    w.Add(t->GetKodWojewodztwa() + QLatin1Char('=') + t->GetNazwaWojewodztwa());
    pw.Add(t->GetKodPowiatu() + QLatin1Char('=') + t->GetNazwaPowiatu());
    // Code plus kind, as Rows forms it for level 3.
    g.Add(t->GetKodGminy() + t->GetRodzajGminy() + QLatin1Char('=') + t->GetNazwaGminy());
    QStringList items{TabItem(QStringLiteral("kra"), QStringLiteral("Polska")), TabItem(QStringLiteral("kkra"), QStringLiteral("PL"))};
    // A group replaces both the mie and the kmie item.
    if (group.isEmpty())
      items << TabItem(QStringLiteral("mie"), t->GetNazwaMiejscowosci()) << TabItem(QStringLiteral("kmie"), sym);
    else
      items << group;
    out << t->GetNazwaMiejscowosci() + QStringLiteral("=GetTabMie:") + items.join(QLatin1Char(','));
  }
  // Grouped results stay flat, because the builder knows nothing of groups and would list other
  // localities and lose the street items. With one voivodeship, one county and two communes, the
  // communes become headings at the margin and their localities stand one blank in.
  if (groups.empty() && (w.Count() > 1 || pw.Count() > 1 || g.Count() > 1)) {
    out.clear();
    std::vector<TFilter> filters{w, pw, g, std::nullopt};
    TTreeBuilder(p.MfWorkMode, out, QStringLiteral("GetTabMie")).Level(1, QString(), filters, {});
  }
  return Lines(out);
}

// With a kmie it lists the streets of that locality, without one the whole street table, one line
// per name. Only the second form uses or waits for the kept list.
QString TabUli(const QString& aParams) {
  TStreetLists& s = StreetLists();
  const TCallCount count(s.UliCalls);
  const TTabParams p = ParseTabParams(aParams);
  const QString kmie = p.Value(QStringLiteral("kmie"));
  if (kmie.isEmpty()) {
    if (QString kept = Kept(&TStreetLists::Uli); !kept.isEmpty()) return kept;
    WaitForBackground(s.UliCalls, s.UliRunning);
    if (QString kept = Kept(&TStreetLists::Uli); !kept.isEmpty()) return kept;
  }
  // Taken after the wait for the same reason as in TabMie: the background pass needs it.
  const std::lock_guard<std::mutex> table(s.UliTable);
  std::shared_ptr<IDictUlice> t;
  if (!DictionaryInstance()->Ulice(p.MfWorkMode, kmie, t)) return {};
  QStringList out;
  if (kmie.isEmpty()) {
    // One line per street name (any letter case), in the order of each
    // name's first row; every further locality adds its group.
    std::unordered_map<QString, qsizetype> lineOf;
    for (t->First(); !t->GetEOF(); t->Next()) {
      if (s.StopUli.load(std::memory_order_relaxed)) break;
      const QString u = t->GetNazwaUL(), ku = t->GetSymbolUL(), sym = t->GetSYMMiejscowosci();
      const QString group =
          TabItem(QStringLiteral("kmie"), sym) + QLatin1Char(',') + TabItem(QStringLiteral("uli"), u) + QLatin1Char(',') +
          TabItem(QStringLiteral("kuli"), ku);
      const auto [at, fresh] = lineOf.try_emplace(u.toCaseFolded(), out.size());
      if (!fresh) {
        out[at->second] += QLatin1Char(',') + group;
        continue;
      }
      // The items after the function name are parameters for TabMie. They hold no unit codes or
      // names it searches by, so it goes to FullLocalityList with the groups read from them.
      out << u + QStringLiteral("=Wskaż miejscowość z ulicą: \"") + u +
                 QStringLiteral("\"=@EXTPROCIN:MAPUK2015.DLL@GetTabMie:") +
                 QStringList{TabItem(QStringLiteral("kmie"), sym), TabItem(QStringLiteral("mie"), t->GetMiejscowosc()),
                             TabItem(QStringLiteral("uli"), u), TabItem(QStringLiteral("kuli"), ku)}
                     .join(QLatin1Char(','));
    }
  } else {
    // No merging here: a street occurring in two rows gets two lines.
    for (t->First(); !t->GetEOF(); t->Next()) {
      if (s.StopUli.load(std::memory_order_relaxed)) break;
      out << t->GetNazwaUL() + QStringLiteral("=Wybierz ulicę w miejscowości: \"") + t->GetMiejscowosc() +
                 QStringLiteral("\"=") + TabItem(QStringLiteral("uli"), t->GetNazwaUL()) + QLatin1Char(',') +
                 TabItem(QStringLiteral("kuli"), t->GetSymbolUL());
    }
  }
  return Lines(out);
}

namespace {

// Computes the whole locality list through the same TabMie that host calls use, which also takes
// the table mutex for it.
void LocalityListThread() {
  TStreetLists& s = StreetLists();
  tOnBackgroundThread = true;
  // An exception leaving a thread's function would end the program. After one, nothing is kept and
  // waiting calls compute the list themselves.
  try {
    QString text = TabMie(QString());
    const std::lock_guard<std::mutex> lock(s.Lock);
    // A stopped pass may have produced only part of the list, so its text is dropped.
    if (!s.StopMie) s.Mie = std::move(text);
  } catch (...) {
  }
  s.StopMie = false;
  // Lowered last, after the text is stored, so that a call released from WaitForBackground finds
  // it.
  s.MieRunning = false;
}

// Computes the street list, then starts the locality thread, so the two background passes don't
// run side by side.
void StreetListThread() {
  TStreetLists& s = StreetLists();
  tOnBackgroundThread = true;
  try {
    QString text = TabUli(QString());
    {
      // The inner block releases Lock before it is taken again below; locking a std::mutex twice
      // on one thread is undefined.
      const std::lock_guard<std::mutex> lock(s.Lock);
      if (!s.StopUli) s.Uli = std::move(text);
    }
    const std::lock_guard<std::mutex> lock(s.Lock);
    if (!s.StopUli && !s.StopMie) {
      // Raised before the thread exists, so that whoever sees UliRunning fall already sees the
      // locality computation as running.
      s.MieRunning = true;
      s.MieThread = std::thread(LocalityListThread);
    }
  } catch (...) {
  }
  s.StopUli = false;
  // Falls only after MieThread has been assigned; StopStreetListThreads depends on this to find
  // and join that thread.
  s.UliRunning = false;
}

}  // namespace

void StartStreetListThreads() {
  // Joins earlier threads first, because assigning to a joinable std::thread calls std::terminate.
  // It also discards the lists kept so far.
  StopStreetListThreads();
  TStreetLists& s = StreetLists();
  const std::lock_guard<std::mutex> lock(s.Lock);
  // Set here and not in the thread, so that a stop or a waiting call right after the start doesn't
  // take it for finished.
  s.UliRunning = true;
  s.UliThread = std::thread(StreetListThread);
}

// Only raises the flags and returns at once; the passes notice them at their next row. Whole-list
// and street passes of host calls read the same flags and are cut short too.
void RequestStreetListStop() {
  StreetLists().StopUli = true;
  StreetLists().StopMie = true;
}

// Blocks until both threads have ended. The street thread must be finished first, since it may
// still start the locality thread, and only then is MieThread settled.
void StopStreetListThreads() {
  TStreetLists& s = StreetLists();
  RequestStreetListStop();
  while (s.UliRunning.load()) std::this_thread::sleep_for(kWaitStep);
  if (s.UliThread.joinable()) s.UliThread.join();
  while (s.MieRunning.load()) std::this_thread::sleep_for(kWaitStep);
  if (s.MieThread.joinable()) s.MieThread.join();
  const std::lock_guard<std::mutex> lock(s.Lock);
  s.Mie.clear();
  s.Uli.clear();
  // Flags left raised would end later street and whole-locality passes at their first row.
  s.StopUli = false;
  s.StopMie = false;
}

// May already be false while the locality list is still being computed, as that thread starts
// later.
bool StreetListThreadRunning() { return StreetLists().UliRunning.load(); }
bool LocalityListThreadRunning() { return StreetLists().MieRunning.load(); }
// Empty until the background pass has stored its list, and again after a stop.
QString KeptLocalityList() { return Kept(&TStreetLists::Mie); }
QString KeptStreetList() { return Kept(&TStreetLists::Uli); }
