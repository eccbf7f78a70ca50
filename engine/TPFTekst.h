#pragma once

#include "engine/TPoleFormularza.h"

#include <QString>

// The text field: names, identifiers, addresses, free explanations. The
// empty string is its null value; typing the empty text stores it (the field
// is then filled but null).
class TPFTekst : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  QString Value() { return GetValue(); }
  // The input mask of the editing control; none here.
  QString Mask() { return GetMask(); }
  // The longest text the box takes; 0 = no limit.
  int MaxLen() { return GetMaxLen(); }

  virtual QString GetMask() { return QString(); }
  virtual int GetMaxLen() { return 0; }
  // The stored text; the empty text when the field is disabled.
  virtual QString GetValue();
  virtual void SetValue(const QString& v);

  // Exact, case-sensitive equality.
  static bool CompareValue(const QString& Value1, const QString& Value2) { return Value1 == Value2; }
  static QString GetNullValue() { return QString(); }
  // The text without any "-" / without any blank.
  static QString RemoveDashes(const QString& Text);
  static QString RemoveSpaces(const QString& Text);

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

  QString FLoadedValue;
  QString FValue;
};
