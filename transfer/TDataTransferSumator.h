#pragma once

// The breakdown of an amount into its component lines, as the form view
// edits it. The lines are kept as one comma text on the item (its
// SumatorObliczeniowki): each line a comma text of description, value and
// calculated flag ("-1" or "0").

#include "transfer/DataTransferInterfaces.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>

#include <memory>
#include <vector>

class TDataTransferItem;

class TDataTransferSumatorItem : public DataTransfer::TMainInterfacedObject,
                                 public virtual IDataTransferSumatorItem {
 public:
  // Owned by its sum object: not freed by the count.
  TDataTransferSumatorItem() { SetAutoFree(false); }

  void SetDescription(const QString& Value) override { FDescription = Value; }
  QString GetDescription() override { return FDescription; }
  void SetValue(const QString& Value) override { FValue = Value; }
  QString GetValue() override { return FValue; }
  void SetCalculated(bool Value) override { FCalculated = Value; }
  bool GetCalculated() override { return FCalculated; }

 private:
  QString FDescription;
  QString FValue;
  bool FCalculated = true;
};

class TDataTransferSumator : public DataTransfer::TMainInterfacedObject, public virtual IDataTransferSumator {
 public:
  // Owned by its item: not freed by the count.
  explicit TDataTransferSumator(TDataTransferItem* AItem) : FDataTransferItem(AItem) { SetAutoFree(false); }

  // Removes every line, then saves (the empty text).
  void Clear() override;
  // Appends a line; does not save.
  void Add(const QString& Description, const QString& Value, bool Calculated) override;
  int Count() override { return static_cast<int>(FSumatorItemList.size()); }
  // Raises EListError outside the lines.
  TIntf<IDataTransferSumatorItem> GetItem(int i) override;
  // Writes the lines into the owner item's SumatorObliczeniowki.
  void Save() override;

  // The text Save writes.
  QString SaveText() const;
  // The owner is going away: nothing is written any more.
  void DetachItem() { FDataTransferItem = nullptr; }
  // Drops the lines without saving (refilling from the item's text).
  void ClearLines() { FSumatorItemList.clear(); }

 protected:
  void BeforeDestruction() override;

 private:
  TDataTransferItem* FDataTransferItem;
  std::vector<std::unique_ptr<TDataTransferSumatorItem, DataTransfer::TFreeObject>> FSumatorItemList;
};

// A Boolean text of a sum line's flag: "-1", any other number but 0 and
// "True" (any case) read true; everything else false.
bool SumatorFlagToBool(const QString& Text);
