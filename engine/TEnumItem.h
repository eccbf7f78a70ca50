#pragma once

#include "engine/TPFLogiczne.h"

class TPFEnum;

// One option of a choice (TPFEnum), created as its child by TPFEnum::AddEnum.
// Reading an option reads the whole choice; ticking it sets the choice and,
// for a single choice, unticks the others. A calculated write into an
// option is refused while the choice or any of its options is locked, and
// is reported on the choice.
class TEnumItem : public TPFLogiczne {
 public:
  TEnumItem(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);

  // The choice the option belongs to (nullptr for an option made elsewhere).
  TPFEnum* Enum() const { return FEnum; }
  const TNotifyEvent& OnAfterChange() const { return FOnAfterChange; }
  void SetOnAfterChange(TNotifyEvent Value) { FOnAfterChange = std::move(Value); }

  // Reads the choice (RegisterRead on it); false when disabled.
  bool GetValue() override;
  void SetValue(bool v) override;
  // Ticks the option unless it has a calculation lock while a calculation
  // is under way; while initialising, the tick is the initial value.
  virtual void Check();

  void NotifyProviderInvalidation(TFormNode* pProvider, bool pCalculation) override;
  bool SetLoadedValue() override;
  // On the option and on its choice, when the value changes.
  void SetIsResultField(bool Value) override;
  void SetLastUpdateBy(TEnumLastUpdateBy Value) override;
  void SetIsInitialValue(bool Value) override;

 protected:
  bool IsChoiceOption() const override { return true; }

 private:
  friend class TPFEnum;

  TPFEnum* FEnum;
  TNotifyEvent FOnAfterChange;
};
