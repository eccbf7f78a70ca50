/*
 * Filters a flat or indented list by a search text, comparing both sides in normalized form.
 * Leading blanks give an item's depth in the tree, and entries keep the index of their source
 * item.
 */
#include "ekspedonlib/ui/model/UniversalListFilter.h"

namespace ekspedon {

// "ul. Długa 5/7" becomes "ULDŁUGA57", so case and these separators do not affect a match.
QString NormalizeSearchText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text.toUpper()) {
    if (c == u' ' || c == u'"' || c == u',' || c == u'.' || c == u'/' || c == u'`') continue;
    out.append(c);
  }
  return out;
}

bool IsTreeItems(const QStringList& items) {
  for (const QString& item : items)
    if (item.startsWith(QLatin1Char(' '))) return true;
  return false;
}

int ItemDepth(const QString& item) {
  int depth = 0;
  while (depth < item.size() && item[depth] == u' ') ++depth;
  return depth;
}

QList<TListEntry> FilterListItems(const QStringList& items, const QString& search) {
  // A search of only dropped characters, such as "./", gives an empty key and keeps everything.
  const QString key = NormalizeSearchText(search);
  QList<TListEntry> out;
  for (int i = 0; i < items.size(); ++i)
    if (key.isEmpty() || NormalizeSearchText(items[i]).contains(key)) out.append({items[i], i, -1, false});
  return out;
}

QList<TListEntry> FilterTreeItems(const QStringList& items, const QString& search) {
  const QString key = NormalizeSearchText(search);
  const int n = int(items.size());
  QList<bool> matches(n, false), kept(n, false);
  int keptDepthBelow = -1;  // none kept below yet
  // Going upwards, an item shallower than the last kept one is its ancestor and is kept too.
  for (int i = n - 1; i >= 0; --i) {
    matches[i] = !key.isEmpty() && NormalizeSearchText(items[i]).contains(key);
    const int depth = ItemDepth(items[i]);
    if (key.isEmpty() || matches[i] || depth < keptDepthBelow) {
      kept[i] = true;
      keptDepthBelow = depth;
    }
  }
  // A kept top-level item brings its whole group, including siblings of the match.
  bool inKeptGroup = false;
  for (int i = 0; i < n; ++i) {
    if (ItemDepth(items[i]) == 0)
      inKeptGroup = kept[i];
    else if (inKeptGroup)
      kept[i] = true;
  }
  QList<TListEntry> out;
  QList<int> path;  // the entry at each depth of the current branch
  for (int i = 0; i < n; ++i) {
    if (!kept[i]) continue;
    const int depth = ItemDepth(items[i]);
    while (path.size() > depth) path.removeLast();
    // Skipped levels get placeholders: "  C" directly under "A" is placed below an added "->"
    // entry.
    while (path.size() < depth) {
      out.append({QStringLiteral("->"), -1, path.isEmpty() ? -1 : path.last(), false});
      path.append(int(out.size()) - 1);
    }
    const int parent = path.isEmpty() ? -1 : path.last();
    // With an empty search nothing counts as a match, so no entry is expanded.
    if (matches[i] && parent >= 0) out[parent].Expanded = true;
    out.append({items[i].mid(depth), i, parent, false});
    path.append(int(out.size()) - 1);
  }
  return out;
}

}  // namespace ekspedon
