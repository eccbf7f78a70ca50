#pragma once

#include "engine/TPoleFormularza.h"

#include <QString>

#include <cstdint>

// The whole-number field (counts, years, numbers of annexes): a 32-bit
// signed integer, 0 its null value. A typed text may carry decimals, which
// are rounded to the nearest whole number; a text that is no number or lies
// beyond the 32-bit range stores 0 and flags the field.
class TPFNumeryczne : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  std::int32_t Value() { return GetValue(); }
  // The stored number; 0 when the field is disabled.
  std::int32_t GetValue();
  virtual void SetValue(std::int32_t v);
  virtual std::int32_t Max() { return 2147483647; }
  virtual std::int32_t Min() { return -2147483647 - 1; }
  virtual QString OutputFormat() { return QStringLiteral("0"); }

  static bool CompareValue(std::int32_t Value1, std::int32_t Value2) { return Value1 == Value2; }
  static std::int32_t GetNullValue() { return 0; }
  // A calculated write that respects the user's edit: only inside a
  // calculation, only when v differs from the stored number and the field
  // has neither a short lock nor a calculation lock.
  void SetCalculatedValue(std::int32_t v);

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

  // Stores 0 with the bad-format or out-of-range flag, or the number.
  void SetValueOrFlag(bool pBadFormat, bool pOutOfRange, std::int32_t v);

  std::int32_t FValue = 0;
  std::int32_t FLoadedValue = 0;
};
