#pragma once

#include "engine/TPoleFormularza.h"
#include "engine/uMRVarithmetic.h"

#include <QString>

// The floating-point field (shares, percentages): an extended value, 0 its
// null value. Reads and calculated writes are rounded to the field's step
// (Digit, RoundType); a step of at most 1e-9 means "not rounded". A typed
// number is rounded on typing.
class TPFDouble : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  long double Value() { return GetValue(); }
  // The stored value, unrounded, without bookkeeping.
  long double InputValue() const { return FValue; }
  // The value rounded to the step (unrounded for a step of at most 1e-9);
  // 0 when the field is disabled.
  long double GetValue();
  virtual void SetValue(long double v);
  virtual long double MaxInclusive();
  virtual long double MinInclusive();
  virtual double Digit() { return 0.01; }
  // "0.##############" when the value shows more than two decimals, else
  // "0.00#############".
  virtual QString OutputFormat();
  virtual TRoundType RoundType() { return rtNearest; }

  // Both values rounded to the step (nine decimals for the finest step) and
  // compared as doubles.
  bool CompareValue(long double Value1, long double Value2);
  static long double GetNullValue() { return 0; }

  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  void DoCheck() override;
  bool GetNull() override;
  void SetNull(bool Value) override;
  void SaveValue(TXmlElement pNode) override;
  void LoadFromNode(TXmlElement pNode, int pOfset) override;
  bool SetLoadedValue() override;
  QVariant GetAsVariant() override;
  void SetAsVariant(const QVariant& Value) override;

 protected:
  void ClearValue() override { FValue = GetNullValue(); }

  // v rounded to the step, or v itself for a step of at most 1e-9.
  long double RoundToStep(long double v);

  long double FValue = 0;
  long double FLoadedValue = 0;
};
