#pragma once

// One entry of the field history: the values typed into fields of a
// symbol, in the order they were first typed. A read-only entry keeps no
// values of its own and offers those of its linked entries. The form view
// and the stand-alone forms share it; the program's field history module
// keeps the entries.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct TFieldSymbol {
  QString Symbol;
  bool ReadOnly = false;
  QStringList Items;
  std::vector<std::shared_ptr<TFieldSymbol>> Linked;
  // Adds a value unless it is empty or already there in any letter case.
  void Add(const QString& value) {
    if (!value.isEmpty() && !Items.contains(value, Qt::CaseInsensitive)) Items << value;
  }
  // Drops every value equal to this one in any letter case.
  void Remove(const QString& value) {
    Items.removeIf([&](const QString& item) { return item.compare(value, Qt::CaseInsensitive) == 0; });
  }
};
