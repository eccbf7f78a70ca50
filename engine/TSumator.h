#pragma once

// The component list ("sumator") of a field: a list of amounts, each with a
// description and a mark whether the user entered it or a calculation added
// it. While an amount field has components its value is their sum, it is
// not empty, and it is saved as the list's text form.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TFormNode;
class TPoleFormularza;

class TSumatorItem {
 public:
  TSumatorItem(const QString& pValue, const QString& pDescription, bool pCalculated, int pObjectId)
      : FValue(pValue), FDescription(pDescription), FCalculated(pCalculated), FObjectId(pObjectId) {}

  // The amount as text in the program's number format ("1234,56").
  const QString& Value() const { return FValue; }
  const QString& Description() const { return FDescription; }
  // Added by a calculation (false: entered by the user).
  bool Calculated() const { return FCalculated; }
  // The node whose calculation added the component; 0 for the user's.
  int ObjectId() const { return FObjectId; }

 private:
  QString FValue;
  QString FDescription;
  bool FCalculated;
  int FObjectId;
};

class TSumator {
 public:
  explicit TSumator(TPoleFormularza* pPole);
  TSumator(const TSumator&) = delete;
  TSumator& operator=(const TSumator&) = delete;
  ~TSumator();

  int Count() const { return static_cast<int>(FItems.size()); }
  // nullptr for an index outside 0..Count-1.
  TSumatorItem* GetItem(int pIndex) const;
  // A component entered by the user exists.
  bool NotCalculatedExist() const;
  // The list writes the field's value right now.
  bool InUpdate() const { return FInUpdate; }

  // Unassigned while the field carries a component error; otherwise the
  // amount sum of the components that read as amounts (unassigned when
  // none does).
  QVariant Sum() const;
  // With components: the sum of the user's components (unassigned when none
  // reads); without: the field's value for an amount field, else the byte 0.
  // Runs the field's read bookkeeping (unless the tree loads data).
  QVariant SumNotCalculated();

  // Drops the components that pObjectId added (every calculated one for 0)
  // and writes the sum of the rest into an amount field.
  void ClearCalculated(TFormNode* pSender, int pObjectId);
  // Appends a component and writes the new sum into the field; nullptr for
  // an empty value text. A value the field held before its first component
  // becomes a user component first.
  TSumatorItem* Add(const QString& pValue, const QString& pDescription, bool pCalculated, int pObjectId);
  // Removes every component (not while the list writes the field, nor while
  // LockUpdateLastMofifiedBy is set).
  void Clear();

  // The text form: a comma text with one entry per component, each the
  // comma text of description, value and "true"/"false" (calculated).
  QString Value() const;
  // Replaces the list from a text form (see the class note): outside loading
  // calculated entries are skipped; bad texts set the field's component
  // errors and empty it.
  void SetValue(const QString& pValue);

 private:
  // The sum of the components that read as amounts (only the user's with
  // pUserOnly), saturated at the amount range; unassigned when none reads.
  QVariant ReadableSum(bool pUserOnly) const;
  bool HasComponentError() const;
  bool IsAmountField() const;

  std::vector<std::unique_ptr<TSumatorItem>> FItems;
  TPoleFormularza* FPole;
  bool FInUpdate = false;
};
