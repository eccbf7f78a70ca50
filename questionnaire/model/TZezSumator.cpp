/*
 * Keeps the terms of an answer, turns them into nested comma text and back, and adds them up as a
 * Currency. Value and SetValue mirror each other for description, value and flag; the object id is
 * not part of the text, and Add sets it to 0.
 */
#include "questionnaire/model/TZezSumator.h"

#include "engine/FieldVariant.h"
#include "engine/XmlElementTree.h"
#include "platform/TextFormat.h"

#include <QStringList>

const TZezSumator::TSumatorItem* TZezSumator::Item(int pIndex) const {
  if (pIndex < 0 || pIndex >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(pIndex)].get();
}

void TZezSumator::Add(const QString& pDescription, const QString& pValue, bool pCalculated) {
  FItems.push_back(std::make_unique<TSumatorItem>(pDescription, pValue, pCalculated, 0));
}

QString TZezSumator::Value() const {
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(FItems.size()));
  for (const auto& item : FItems) {
    // Encoded twice, cells first and entries second, so that the commas between cells are not
    // taken for those between terms.
    entries << ToCommaText({item->Description(), item->Value(),
                            item->Calculated() ? QStringLiteral("-1") : QStringLiteral("0")});
  }
  return ToCommaText(entries);
}

void TZezSumator::SetValue(const QString& pValue) {
  FItems.clear();
  const QStringList entries = FromCommaText(pValue);
  for (const QString& entry : entries) {
    // Missing cells read as empty, as the engine's own reader takes them.
    const QStringList cells = FromCommaText(entry);
    // QStringList::value gives an empty string past the end, so a short entry still makes a term.
    Add(cells.value(0), cells.value(1), TextToBool(cells.value(2)));
  }
}

bool TZezSumator::HasNotCalculated() const {
  for (const auto& item : FItems) {
    if (!item->Calculated()) return true;
  }
  return false;
}

QVariant TZezSumator::Sum() const {
  // Unassigned, not 0: no terms differs from terms that add up to 0.
  if (FItems.empty()) return QVariant();
  Currency total;
  for (const auto& item : FItems) {
    // The terms read as the engine's sum reads them (the program's number
    // format, never the machine's locale).
    Currency term;
    if (ReadAmountText(item->Value(), term) != TAmountText::Ok) return QVariant();
    std::int64_t next = 0;
    // Adds the raw 64-bit amounts exactly; on overflow the whole sum is given up, as it is for one
    // unreadable term.
    if (__builtin_add_overflow(total.Raw(), term.Raw(), &next)) return QVariant();
    total = Currency::FromRaw(next);
  }
  return CurrencyVariant(total);
}
