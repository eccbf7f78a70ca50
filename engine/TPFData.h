#pragma once

#include "engine/TPoleFormularza.h"

#include <QString>

// The date field: a date-time kept as a day number (days since
// 30 December 1899, the fraction the time of day; DayNumber.h), 0 its null
// value. Dates are typed, shown and read back with the tree's date settings
// (TGlobalSettings::DateFormatSettings); "yyyy-MM-dd" is always accepted.
// A text that is no date stores 0, flags the field and stays as its typed
// text (ImputValue). The variant is a UTC QDateTime.
class TPFData : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  double Value() { return GetValue(); }
  // The stored day number; 0 when the field is disabled.
  double GetValue();
  virtual void SetValue(double v);
  // No check uses them: the largest double and the smallest positive one.
  virtual double Max();
  virtual double Min();

  // Exact equality of the two day numbers.
  static bool CompareValue(double Value1, double Value2) { return Value1 == Value2; }
  static double GetNullValue() { return 0; }

  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  bool GetNull() override;
  void SetNull(bool Value) override;
  void SaveValue(TXmlElement pNode) override;
  void LoadFromNode(TXmlElement pNode, int pOfset) override;
  bool SetLoadedValue() override;
  QVariant GetAsVariant() override;
  void SetAsVariant(const QVariant& Value) override;

 protected:
  void ClearValue() override { FValue = GetNullValue(); }

  // A date text: "yyyy-MM-dd" first, then the tree's date settings.
  bool ReadDateText(const QString& pText, double& pDayNumber) const;

  double FValue = 0;
  double FLoadedValue = 0;
};
