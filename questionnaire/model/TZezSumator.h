#pragma once

// The sum of terms of an answer: the same list of terms that an engine box
// keeps (engine/TSumator.h), as its comma text, so that the two copy into
// each other.
//
// Text form: a comma text (platform/TextFormat.h) with one entry per term,
// each entry itself the comma text of three cells: description, value and
// the computed flag, written "-1" (computed) or "0" (typed). Reading takes
// the flag as the engine's TextToBool does, so the engine's "true"/"false"
// read too; an entry with fewer cells reads the missing ones as empty.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TZezField;

class TZezSumator {
 public:
  class TSumatorItem {
   public:
    TSumatorItem(const QString& pDescription, const QString& pValue, bool pCalculated, int pObjectId)
        : FValue(pValue), FDescription(pDescription), FCalculated(pCalculated), FObjectId(pObjectId) {}
    // The term as typed or computed, in the program's number format.
    const QString& Value() const { return FValue; }
    const QString& Description() const { return FDescription; }
    // Computed, not typed.
    bool Calculated() const { return FCalculated; }
    int ObjectId() const { return FObjectId; }

   private:
    QString FValue;
    QString FDescription;
    bool FCalculated;
    int FObjectId;
  };

  explicit TZezSumator(TZezField* pPole) : FPole(pPole) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  // nullptr outside 0..Count-1.
  const TSumatorItem* Item(int pIndex) const;
  void Clear() { FItems.clear(); }
  void Add(const QString& pDescription, const QString& pValue, bool pCalculated);
  TZezField* Pole() const { return FPole; }

  // The text form, term by term in order (empty without terms).
  QString Value() const;
  // Removes every term, then appends one per entry of the text.
  void SetValue(const QString& pValue);
  // A term was typed, not computed.
  bool HasNotCalculated() const;
  // The total of the terms as an amount; unassigned without terms, when a
  // term is no amount in the program's number format, or when the total
  // leaves the amount range.
  QVariant Sum() const;

 private:
  std::vector<std::unique_ptr<TSumatorItem>> FItems;
  TZezField* FPole;
};
