// The lines of the dictionary pick lists, built without a window.

#include "formview/tooltip/uFormulTooltipList.h"
#include "platform/TextFormat.h"

#include <QHash>

#include <functional>

// Subtracts 32 from a-z and leaves the rest, so "Łódź" becomes "ŁóDź". Two texts that differ in
// the case of a Polish letter stay different.
QString FoldAscii(const QString& text) {
  QString folded = text;
  for (QChar& c : folded)
    if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  return folded;
}

std::vector<TDictionaryTable> ListTypeTables(TListType type) {
  switch (type) {
    case ltUS:
    case ltUSNaczelnik:
      return {TDictionaryTable::UrzedySkarbowe};
    case ltKraj:
    case ltKrajWithoutPolska:
    case ltKodKraju:
    case ltKodKrajuPITTP:
      return {TDictionaryTable::Kraje};
    case ltWojewodztwo:
      return {TDictionaryTable::Wojewodztwa};
    case ltPowiat:
      return {TDictionaryTable::Powiaty};
    case ltGmina:
      return {TDictionaryTable::Gminy};
    default:
      // The remaining types wait for no table, so their list is built as soon as the window is
      // made.
      return {};
  }
}

namespace {

class TBuilder {
 public:
  // Keeps the text in two forms: FValue, folded for a-z and with its spaces, for matching the
  // box's text, and FWords, raised with UpperCasePL and split at spaces, for filtering.
  TBuilder(const QString& value, bool select)
      : FSelect(select), FValue(FoldAscii(value)), FWords(UpperCasePL(value).split(u' ', Qt::SkipEmptyParts)) {}

  // Whether a record passes the filter of a later build: every word typed
  // stands in the text, in any letter case (Polish letters included).
  bool Passes(const QString& filterText) const { return FSelect || FWords.isEmpty() || HasWords(filterText); }
  // The words may stand in any order and inside longer words: "war ur" finds "Urząd Warszawa".
  bool HasWords(const QString& text) const {
    const QString upper = UpperCasePL(text);
    for (const QString& w : FWords)
      if (!upper.contains(w)) return false;
    return true;
  }
  bool Contains(const QString& text) const { return FoldAscii(text).contains(FValue); }
  // False outside select mode, so the callers can test every record and a filtering build still
  // selects nothing.
  bool Equals(const QString& text) const { return FSelect && FoldAscii(text) == FValue; }

  // Returns the line's index, not a pointer, because the vector may move its lines when it grows.
  int Add(const QString& text, int tag, int parent = -1) {
    FBuild.Lines.push_back({text, tag, parent});
    return int(FBuild.Lines.size()) - 1;
  }
  // A heading among the lines under `parent` (-1: the top level), made
  // when missing.
  int Heading(const QString& text, int parent) {
    // The parent's index is part of the key, so headings of the same name under two different
    // parents stay separate. The folded text joins spellings that differ only in the case of a-z.
    const QString key = QString::number(parent) + u'\x1f' + FoldAscii(text);
    auto it = FHeadings.constFind(key);
    if (it != FHeadings.constEnd()) return it.value();
    const int at = Add(text, -1, parent);
    FHeadings.insert(key, at);
    // A heading can be preselected as well; a matching record added later takes the selection
    // over.
    if (Equals(text)) Select(at);
    return at;
  }
  // Selects the line (the last selected stays) with its branch open.
  void Select(int line) {
    // One line at most stays selected, but branches opened for an earlier selection remain open.
    if (FSelected >= 0) FBuild.Lines[FSelected].Selected = false;
    FSelected = line;
    FBuild.Lines[line].Selected = true;
    for (int p = FBuild.Lines[line].Parent; p >= 0; p = FBuild.Lines[p].Parent) FBuild.Lines[p].Expanded = true;
  }
  void ExpandHeadings() {
    // A filtered list opens its headings so that the hits are visible; the full list keeps them
    // closed apart from the branch of the selected line.
    if (FSelect || FValue.isEmpty()) return;
    for (TListLine& l : FBuild.Lines)
      if (l.Tag < 0) l.Expanded = true;
  }
  bool SelectMode() const { return FSelect; }
  const QString& Value() const { return FValue; }
  TListBuild& Build() { return FBuild; }
  int SelectedLine() const { return FSelected; }

 private:
  bool FSelect;
  QString FValue;
  QStringList FWords;
  TListBuild FBuild;
  QHash<QString, int> FHeadings;
  int FSelected = -1;
};

// The agricultural list: a tree by level, then the walk with the text.
void BuildDSPR(TBuilder& b, const std::vector<TNumerWyboruDSPR>& records, const QString& rawValue) {
  // Holds the latest line of each level, and a record goes under the latest line one level up.
  // Levels 0, 1, 1, 2, 0 give the parents -1, 0, 0, 2, -1. A level with no line above it yet goes
  // to the top.
  std::vector<int> lastOfLevel;
  for (int i = 0; i < int(records.size()); ++i) {
    const TNumerWyboruDSPR& r = records[i];
    const int level = std::max(0, r.Level);
    const int parent = level > 0 && level - 1 < int(lastOfLevel.size()) ? lastOfLevel[level - 1] : -1;
    // A record without a number serves as a heading and cannot be accepted.
    const int at = b.Add(r.Numer + u' ' + r.Nazwa, r.Numer.isEmpty() ? -1 : i, parent);
    if (int(lastOfLevel.size()) <= level) lastOfLevel.resize(level + 1, -1);
    lastOfLevel[level] = at;
  }
  // The trimmed text is searched as one piece, not word by word. An empty one leaves the whole
  // tree visible with nothing selected.
  const QString search = FoldAscii(rawValue.trimmed());
  if (search.isEmpty()) return;
  std::vector<TListLine>& lines = b.Build().Lines;
  std::vector<std::vector<int>> children(lines.size());
  std::vector<int> tops;
  for (int i = 0; i < int(lines.size()); ++i)
    (lines[i].Parent < 0 ? tops : children[lines[i].Parent]).push_back(i);
  const bool select = b.SelectMode();
  bool selected = false;
  // Visits children before settling the line itself. In select mode the first branch with a hit
  // ends the walk, and the deepest match on that path is selected, since a child is marked before
  // its parent. In filter mode the whole tree is walked, and a line stays visible if it or
  // something below it matches.
  std::function<bool(int)> visit = [&](int line) -> bool {
    const bool match = FoldAscii(lines[line].Text).contains(search);
    if (match)
      for (int p = lines[line].Parent; p >= 0; p = lines[p].Parent) lines[p].Expanded = true;
    bool result = match;
    for (int child : children[line]) {
      // The visit is kept apart from the ||, which would skip it once result is true and leave the
      // later children without their Hidden state.
      const bool r = visit(child);
      result = result || r;
      if (r && select) break;
    }
    if (select) {
      if (result && !selected) {
        lines[line].Selected = true;
        selected = true;
      }
    } else {
      lines[line].Hidden = !result;
    }
    return result;
  };
  for (int top : tops)
    if (visit(top) && select) break;
}

}  // namespace

TListBuild BuildTooltipList(const IDictionaryModule* d, TListType type, const QString& value, bool select) {
  TBuilder b(value, select);
  if (!d) return {};
  switch (type) {
    case ltUS: {
      const auto& rows = d->UrzedySkarbowe();
      for (int i = 0; i < int(rows.size()); ++i) {
        const TUrzadSkarbowyRecord& r = rows[i];
        // All words must be found in the name or all in the address; a hit in either one brings in
        // both lines.
        if (!(b.Passes(r.Nazwa) || b.Passes(r.Adres))) continue;
        const int office = b.Add(r.Nazwa, i);
        // The address line only where the table holds the office's address.
        const int address = r.Adres != r.Nazwa ? b.Add(r.Adres, i, office) : -1;
        if (b.Equals(r.Nazwa))
          b.Select(office);
        else if (address >= 0 && b.Equals(r.Adres))
          b.Select(address);
      }
      // Only the preselecting build asks for the scroll.
      b.Build().ScrollToSelected = select;
      break;
    }
    case ltUSNaczelnik: {
      const auto& rows = d->UrzedySkarbowe();
      for (int i = 0; i < int(rows.size()); ++i) {
        if (!b.Passes(rows[i].Naczelnik)) continue;
        const int at = b.Add(rows[i].Naczelnik, i);
        if (b.Equals(rows[i].Naczelnik)) b.Select(at);
      }
      break;
    }
    case ltKraj:
    case ltKrajWithoutPolska:
    case ltKodKraju:
    case ltKodKrajuPITTP: {
      // Both tables share one record layout, but the index returned belongs to the table of the
      // list type.
      const auto& rows = type == ltKodKrajuPITTP ? d->KrajePITTP() : d->Kraje();
      for (int i = 0; i < int(rows.size()); ++i) {
        const TKrajRecord& r = rows[i];
        if (type == ltKrajWithoutPolska && FoldAscii(r.NazwaKraju) == u"POLSKA") continue;
        // The filter sees code and name together, so "de niem" finds "DE - Niemcy".
        const QString text = r.KodKraju + QStringLiteral(" - ") + r.NazwaKraju;
        if (!b.Passes(text)) continue;
        const int at = b.Add(text, i);
        // The code lists preselect by the code the box receives.
        const bool code = type == ltKodKraju || type == ltKodKrajuPITTP;
        if (b.Equals(code ? r.KodKraju : r.NazwaKraju)) b.Select(at);
      }
      break;
    }
    case ltWojewodztwo: {
      const auto& rows = d->Wojewodztwa();
      for (int i = 0; i < int(rows.size()); ++i) {
        if (!b.Passes(rows[i].NazwaWojewodztwa)) continue;
        const int at = b.Add(rows[i].NazwaWojewodztwa, i);
        if (b.Equals(rows[i].NazwaWojewodztwa)) b.Select(at);
      }
      break;
    }
    case ltPowiat: {
      const auto& rows = d->Powiaty();
      for (int i = 0; i < int(rows.size()); ++i) {
        const TPowiatRecord& r = rows[i];
        if (!b.Passes(r.NazwaPowiatu)) continue;
        // The heading is made while the arguments are evaluated, so it stands before its record.
        // Records that fail the filter have already been skipped, so no heading is left empty.
        const int at = b.Add(r.NazwaPowiatu, i, b.Heading(r.NazwaWojewodztwa, -1));
        if (b.Equals(r.NazwaPowiatu)) b.Select(at);
      }
      b.ExpandHeadings();
      break;
    }
    case ltGmina: {
      const auto& rows = d->Gminy();
      for (int i = 0; i < int(rows.size()); ++i) {
        const TGminaRecord& r = rows[i];
        if (!b.Passes(r.NazwaGminy)) continue;
        // The inner call yields the province heading, under which the county heading is found or
        // made.
        const int county = b.Heading(r.NazwaPowiatu, b.Heading(r.NazwaWojewodztwa, -1));
        const int at = b.Add(r.NazwaGminy, i, county);
        if (b.Equals(r.NazwaGminy)) b.Select(at);
      }
      b.ExpandHeadings();
      break;
    }
    case ltSSE: {
      const auto& rows = d->SSEY();
      for (int i = 0; i < int(rows.size()); ++i) {
        const QString joined = rows[i].KOD + rows[i].Nazwa;
        if (!b.Passes(joined)) continue;
        const int at = b.Add(rows[i].KOD + QStringLiteral("   ") + rows[i].Nazwa, i);
        // Matches by part of the text instead of equality, and the last matching row wins. The
        // check for an empty value is needed because every text contains the empty one.
        if (select && !b.Value().isEmpty() && b.Contains(joined)) b.Select(at);
      }
      break;
    }
    case ltSSERodzajKosztu: {
      const auto& rows = d->SSERodzajKosztuRecords();
      for (int i = 0; i < int(rows.size()); ++i) {
        if (!b.Passes(rows[i].LP + rows[i].Rodzaj)) continue;
        const int at = b.Add(rows[i].LP + QStringLiteral("   ") + rows[i].Rodzaj, i);
        if (b.Equals(rows[i].LP)) b.Select(at);
      }
      break;
    }
    case ltTypIdentyfikatoraOsoby: {
      const auto& rows = d->TypIdentyfikatoraOsoby();
      for (int i = 0; i < int(rows.size()); ++i) {
        // The filter text has another order than the line shown, which makes no difference to a
        // search word by word.
        if (!b.Passes(rows[i].Nazwa + rows[i].Symbol)) continue;
        const int at = b.Add(rows[i].Symbol + QStringLiteral(" - ") + rows[i].Nazwa, i);
        if (b.Equals(rows[i].Symbol)) b.Select(at);
      }
      break;
    }
    case ltNumerWyboruDSPR:
      BuildDSPR(b, d->NumerWyboruDSPRRecords(), value);
      break;
    default:  // ltNull, ltOPP: no lines
      break;
  }
  // Build() returns a reference, so without the move the lines would be copied; the builder is not
  // used afterwards.
  return std::move(b.Build());
}
