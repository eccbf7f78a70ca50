#pragma once

#include "engine/TPoleFormularza.h"

#include <QString>

// The check box: an "X" box holding a Boolean, false its null value. A box
// that is not ticked holds no data of the user. Only the text "1" ticks it.
class TPFLogiczne : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  bool Value() { return GetValue(); }
  // The stored Boolean, without bookkeeping.
  bool RawValue() const { return FValue; }
  // The stored Boolean; false when the field is disabled. (Virtual, so that
  // a choice option read through this class reads its choice too.)
  virtual bool GetValue();
  virtual void SetValue(bool v);

  static bool CompareValue(bool Value1, bool Value2) { return Value1 == Value2; }
  static bool GetNullValue() { return false; }

  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  // The choice differs from the one the program proposes.
  std::unique_ptr<TError> ValueNotEqualMessage() override;
  // Replaces the field base's step: emptying stores false; a calculated
  // change of the emptiness is refused under the locks of the protocol.
  void SetEmpty(bool Value) override;
  bool GetNull() override;
  void SetNull(bool Value) override;
  bool Wypelniono() override { return GetValue(); }
  bool Niewypelniono() override { return !Wypelniono(); }
  bool BrakDanychUzytkownika() override;
  void SaveValue(TXmlElement pNode) override;
  void LoadFromNode(TXmlElement pNode, int pOfset) override;
  bool SetLoadedValue() override;
  QVariant GetAsVariant() override;
  void SetAsVariant(const QVariant& Value) override;

  // A saved or variant text as a Boolean: "true"/"false" in any case or a
  // whole number (0 false). False when the text is neither.
  static bool TryTextToBoolean(const QString& pText, bool& pValue);

 protected:
  void ClearValue() override { FValue = GetNullValue(); }

  bool FValue = false;
  bool FLoadedValue = false;
};

// The node is a ticked check box or a chosen option (false for nullptr and
// for any other node).
bool Zaznaczone(TFormNode* pNode);
// The same for the node at a dotted member path below pRoot.
bool Zaznaczone(const TFormNode* pRoot, const QString& pPath);
