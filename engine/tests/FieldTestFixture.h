#pragma once

// Shared pieces of the field tests: a plain integer field kind built on the
// field base's write protocol, and a fixture with a form, helpers that run a
// write inside the value pass or the check pass, and message lookups.

#include "engine/FieldVariant.h"
#include "engine/TPoleFormularza.h"
#include "engine/tests/EngineTestFixture.h"
#include "testing/NodeTesting.h"

#include <QStringList>

#include <functional>

// An integer field: the smallest kind that follows the write protocol.
class TTestIntField : public TPoleFormularza {
 public:
  using TPoleFormularza::TPoleFormularza;

  int Value() {
    RegisterRead();
    return HasState(s_Enabled) ? FValue : 0;
  }
  int StoredValue() const { return FValue; }
  void SetValue(int v) {
    FAddErrorBadFormat = false;
    const bool changed = GetIsEmptyWithoutCalculation() || v != FValue;
    WriteProtocol(changed, [&] { FValue = v; }, [&] { FLoadedValue = v; });
  }
  QVariant GetAsVariant() override { return Empty() ? QVariant() : QVariant(Value()); }
  void SetAsVariant(const QVariant& v) override {
    if (!v.isValid()) {
      SetEmpty(true);
    } else {
      SetValue(v.toInt());
    }
  }
  bool SetLoadedValue() override {
    return LoadedValueStep([this] { return FLoadedValue != Value(); }, [this] { SetValue(FLoadedValue); });
  }
  bool NotEqualPending() const { return FAddErrorValueNotEqual; }
  bool BadFormat() const { return FAddErrorBadFormat; }
  void SetBadFormat(bool v) { FAddErrorBadFormat = v; }
  void SetLockClearImput(bool v) { FLockClearImputValue = v; }

 protected:
  void ClearValue() override { FValue = 0; }

 private:
  int FValue = 0;
  int FLoadedValue = 0;
};

class FieldTest : public EngineTreeTest {
 protected:
  template <class T>
  T* Field(const QString& caption = QStringLiteral("f"), TFormNode* parent = nullptr) {
    return TFormNode::CreateObj<T>(parent ? parent : static_cast<TFormNode*>(form), caption, true);
  }

  // Runs `write` inside the value pass of a helper node, then both passes
  // to the end.
  void InValuePass(std::function<void()> write) {
    TTestValue* writer = Val(QStringLiteral("writer"));
    writer->Compute = [write](TTestValue& self) {
      if (self.GlobalSettings()->Calculation()) write();
    };
    Drain();
    writer->Compute = nullptr;
  }
  // A collector: in its value step it drops what it added before and adds
  // one calculated component to `target` (the way collector fields work).
  TTestValue* Collector(TPoleFormularza* target, Currency amount, const QString& description) {
    TTestValue* collector = Val(QStringLiteral("collector"));
    collector->Compute = [target, amount, description](TTestValue& self) {
      if (!self.GlobalSettings()->Calculation()) return;
      target->Sumator()->ClearCalculated(&self, self.ID());
      target->SumatorAdd(CurrencyVariant(amount), description, true);
    };
    Drain();
    return collector;
  }
  // Runs `write` in the check pass of a helper node.
  void InCheckPass(std::function<void()> write) {
    TTestValue* checker = Val(QStringLiteral("checker"));
    checker->Check = [write](TTestValue&) { write(); };
    Drain();
    checker->Check = nullptr;
  }
  // Every short lock released, the queues drained: the state after the
  // user's edit has been taken by the calculation.
  void Settle() {
    gs()->SetShortLockField(nullptr);
    Drain();
  }

  static QStringList Messages(TFormNode* node) { return koltar::testing::MessagesOf(node); }
  static TErrorWeight FirstWeight(TFormNode* node) {
    const TErrors* errors = node->ExistingErrors();
    return errors && errors->Count() > 0 ? errors->GetError(0)->Weight() : errUndef;
  }
  static QString NotEqualText(TPoleFormularza* f) {
    return QStringLiteral("W poz. ") + f->NumerPola() + QStringLiteral(" warto\u015b\u0107 jest niezgodna z obliczon\u0105.");
  }
};
