#pragma once

#include "engine/TEnumItem.h"
#include "engine/TPoleFormularza.h"

#include <QString>

#include <cstdint>
#include <vector>

// The choice: a group of "X" boxes (its options, TEnumItem children) of which
// one is ticked; the value is the index of the ticked option (0 also when
// nothing is chosen: the field is then empty). A set (IsSet) is a group of
// independent options; it is empty when none is ticked. The choice and its
// options are kept consistent both ways: setting the value ticks the option,
// ticking an option sets the value.
class TPFEnum : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  std::uint8_t Value() { return GetValue(); }
  bool IsSet() const { return FIsSet; }
  void SetIsSet(bool Value) { FIsSet = Value; }
  const TNotifyEvent& OnAfterChange() const { return FOnAfterChange; }
  void SetOnAfterChange(TNotifyEvent Value) { FOnAfterChange = std::move(Value); }

  // Creates an option of class T as a child (enabled, no caption), wires it
  // to this choice and appends it: the first option added has index 0.
  template <class T = TEnumItem>
  T* AddEnum() {
    T* item = TFormNode::CreateObj<T>(this, QString(), true);
    AppendEnum(item);
    return item;
  }
  int EnumCount() const { return static_cast<int>(FEnumItems.size()); }
  // The option at the index; nullptr outside 0..EnumCount-1.
  TEnumItem* GetItems(int index) const;

  // The chosen index; 0 when the field is disabled.
  virtual std::uint8_t GetValue();
  virtual void SetValue(std::uint8_t v);
  // Runs when an option's stored value has changed.
  virtual void EnumItemChanged(TEnumItem* pItem);

  static bool CompareValue(std::uint8_t Value1, std::uint8_t Value2) { return Value1 == Value2; }
  static std::uint8_t GetNullValue() { return 0; }
  // A negative index unticks every option without notification; any other
  // ticks the option at that index (Check).
  void SetItemsFromIndex(int index);
  // The choice or one of its options has a short lock or a calculation lock.
  bool AnyOptionLocked() const;

  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  void DoCheck() override;
  void SetEmpty(bool Value) override;
  bool GetNull() override;
  void SetNull(bool Value) override;
  void SaveValue(TXmlElement pNode) override;
  void LoadFromNode(TXmlElement pNode, int pOfset) override;
  bool SetLoadedValue() override;
  // On the field and then on every option.
  void SetIsResultField(bool Value) override;
  void SetLastUpdateBy(TEnumLastUpdateBy Value) override;
  void SetIsInitialValue(bool Value) override;
  QVariant GetAsVariant() override;
  void SetAsVariant(const QVariant& Value) override;
  bool IsEnum() override { return true; }
  void SetInitialValueAndSetLastUpdateToUndef() override;

 protected:
  void AfterConstruction() override;
  void ClearValue() override { FValue = GetNullValue(); }

  // Stores the index a text or a file gives: outside 0..255 the field keeps
  // the low 8 bits of it and is flagged out of range.
  void SetIndexFromNumber(std::int64_t n);
  void NotifyAfterChange() {
    if (FOnAfterChange) FOnAfterChange(this);
  }

  bool FIsSet = false;
  bool FInEnumOnSetValue = false;
  std::vector<TEnumItem*> FEnumItems;
  std::uint8_t FLoadedValue = 0;
  TNotifyEvent FOnAfterChange;
  std::uint8_t FValue = 0;

 private:
  friend class TEnumItem;
  void AppendEnum(TEnumItem* pItem);
};
