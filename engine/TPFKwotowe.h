#pragma once

#include "engine/TPoleFormularza.h"
#include "engine/uMRVarithmetic.h"
#include "platform/Currency.h"

// The amount field. What the user types is stored unrounded (up to four
// decimals); every read rounds to the field's step (Digit, RoundType) and a
// calculated write stores the rounded value. While the field has components
// (its sumator) its value is their sum.
class TPFKwotowe : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  Currency Value() { return GetValue(); }
  // The stored value, unrounded, without bookkeeping.
  Currency InputValue() const { return FValue; }

  virtual Currency GetValue();
  virtual void SetValue(Currency v);
  virtual Currency MaxInclusive() { return Currency::Max(); }
  virtual Currency MinInclusive() { return Currency::FromRaw(-9223372036854775807LL); }
  // The step the value is rounded to (a power of ten).
  virtual double Digit() { return 0.01; }
  // The display pattern ("0.00": two decimals).
  virtual QString OutputFormat() { return QStringLiteral("0.00"); }
  virtual TRoundType RoundType() { return rtNearest; }

  static bool CompareValue(Currency Value1, Currency Value2) { return Value1 == Value2; }
  static Currency GetNullValue() { return Currency(); }
  // The sum of the user's components when there are components, else the
  // value.
  Currency NoInFormsValue();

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
  void SumatorChanged() override;

 protected:
  void ClearValue() override { FValue = Currency(); }

  Currency FValue;
  Currency FLoadedValue;

 private:
  struct TAmountWrite;
};
