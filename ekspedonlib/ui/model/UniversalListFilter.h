#pragma once

// The filtering of the pick-list dialog: a plain list, or a tree of items
// indented with leading spaces, narrowed by a search text.

#include <QList>
#include <QString>
#include <QStringList>

namespace ekspedon {

// The search form of a text: upper case without blanks, '"', ',', '.', '/'
// and '`', so "a.b" searches like "ab".
QString NormalizeSearchText(const QString& text);
// Tree mode: some item begins with a space.
bool IsTreeItems(const QStringList& items);
// The depth of a tree item: its number of leading spaces.
int ItemDepth(const QString& item);

// One entry shown: the text (without indentation), the index of its item
// (-1 for a "->" stand-in), its parent entry (-1 for a root) and whether it
// is expanded (a matching item's parent is).
struct TListEntry {
  QString Text;
  int Index = -1;
  int Parent = -1;
  bool Expanded = false;
};

// List mode: the items that match (all without a search text).
QList<TListEntry> FilterListItems(const QStringList& items, const QString& search);
// Tree mode: matches, their ancestors and the whole top-level group of any
// kept root; missing levels get "->" stand-ins.
QList<TListEntry> FilterTreeItems(const QStringList& items, const QString& search);

}  // namespace ekspedon
