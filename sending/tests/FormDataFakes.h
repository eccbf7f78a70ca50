#pragma once

// Small data-transfer forms and items for the tests of the form-data writer.

#include "sending/UFormDataWriter.h"

#include <QDate>

#include <memory>
#include <vector>

namespace sending_test {

struct FakeItem : IFormDataSourceItem {
  QString symbol;
  TFormDataItemType type = TFormDataItemType::Text;
  QString text;
  double date = 0;
  QString formatted;

  FakeItem(QString s, TFormDataItemType t, QString v, QString d, double day = 0)
      : symbol(std::move(s)), type(t), text(std::move(v)), date(day), formatted(std::move(d)) {}

  QString GetSymbol() const override { return symbol; }
  TFormDataItemType DataType() const override { return type; }
  QString GetAsString() const override { return text; }
  double GetAsDate() const override { return date; }
  QString FormattedValue() const override { return formatted; }
};

struct FakeForm : IFormDataSourceForm {
  std::vector<std::unique_ptr<FakeItem>> items;
  bool korekta = false;
  QString className = QStringLiteral("TDataTransferForm");

  FakeItem& Add(QString s, TFormDataItemType t, QString v, QString d = QString(), double day = 0) {
    items.push_back(std::make_unique<FakeItem>(std::move(s), t, std::move(v), std::move(d), day));
    return *items.back();
  }
  int ItemCount() const override { return static_cast<int>(items.size()); }
  const IFormDataSourceItem* GetItem(int index) const override {
    return index >= 0 && index < ItemCount() ? items[static_cast<size_t>(index)].get() : nullptr;
  }
  bool IsKorekta() const override { return korekta; }
  QString ClassName() const override { return className; }
};

inline double DayNumber(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

}  // namespace sending_test
