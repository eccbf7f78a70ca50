/*
 * Keeps the breakdown lines in memory and writes them to the owner item as one nested comma text.
 * Add changes only the list, so a run of adds needs a Save after it; Clear saves by itself.
 */
#include "transfer/TDataTransferSumator.h"

#include "platform/TextFormat.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/TDataTransferItem.h"

void TDataTransferSumator::Clear() {
  FSumatorItemList.clear();
  Save();
}

void TDataTransferSumator::Add(const QString& Description, const QString& Value, bool Calculated) {
  auto* line = new TDataTransferSumatorItem();
  line->SetDescription(Description);
  line->SetValue(Value);
  line->SetCalculated(Calculated);
  FSumatorItemList.emplace_back(line);
}

TIntf<IDataTransferSumatorItem> TDataTransferSumator::GetItem(int i) {
  if (i < 0 || i >= Count()) throw EListError(i);
  // The reference does not own the line: its AutoFree is off, so Clear frees it even while
  // counted.
  return TIntf<IDataTransferSumatorItem>(FSumatorItemList[static_cast<size_t>(i)].get());
}

QString TDataTransferSumator::SaveText() const {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(FSumatorItemList.size()));
  for (const auto& line : FSumatorItemList) {
    lines << ToCommaText({line->GetDescription(), line->GetValue(),
                          line->GetCalculated() ? QStringLiteral("-1") : QStringLiteral("0")});
  }
  return lines.isEmpty() ? QString() : ToCommaText(lines);
}

void TDataTransferSumator::Save() {
  if (FDataTransferItem) FDataTransferItem->SetSumatorObliczeniowki(SaveText());
}

void TDataTransferSumator::BeforeDestruction() {
  // Clear also saves, so the item's text is emptied here unless DetachItem cut the link first.
  Clear();
  TMainInterfacedObject::BeforeDestruction();
}

bool SumatorFlagToBool(const QString& Text) {
  const QString t = Text.trimmed();
  if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
  bool ok = false;
  const long long n = t.toLongLong(&ok);
  // "-1" parses to a nonzero number and reads true; "abc" leaves ok false and reads false.
  return ok && n != 0;
}
