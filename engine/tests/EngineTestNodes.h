#pragma once

// Small node kinds for the engine tests: a node holding an integer through
// the node-level read and write bookkeeping, a set of forms, forms, annexes
// and a person-bound annex list.

#include "engine/IKogoDane.h"
#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZalacznikKogoData.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormNode.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormularz.h"

#include <functional>
#include <memory>

// A value node: Value() reads with the read bookkeeping, SetValue follows the
// write protocol of the model setter (locks refuse calculated writes).
// Compute runs in DoCalculate (both passes), Check in DoCheck.
class TTestValue : public TFormNode {
 public:
  using TFormNode::TFormNode;

  std::function<void(TTestValue&)> Compute;
  std::function<void(TTestValue&)> Check;
  int calcCount = 0;   // DoCalculate runs in the value pass
  int checkCount = 0;  // DoCheck runs

  int Value() {
    RegisterRead();
    return FValue;
  }
  int StoredValue() const { return FValue; }

  void SetValue(int v) {
    if (InCheckPassQuiet()) return;
    TGlobalSettings* gs = GlobalSettings();
    const bool calculating = IsCalculatingNow();
    const bool changed = GetIsEmptyWithoutCalculation() || v != FValue;
    if (changed) {
      bool store = true;
      if (calculating) {
        FAddErrorValueNotEqual = FShortLock || CalcLock() || !gs->CalcEnabled();
        store = !FAddErrorValueNotEqual;
      }
      if (store) {
        FValue = v;
        ExcludeState(s_IsEmpty);
      }
    } else if (calculating) {
      FAddErrorValueNotEqual = false;
    }
    if (!calculating && !gs->SynchroShortLockField() && !FInSetToCalculateCall) {
      gs->SetSynchroShortLockField(this);
      SetShortLock(true);
      gs->SetShortLockField(this);
    }
    RegisterWrite(changed, 0);
  }

  void SetBadFormat(bool v) { FAddErrorBadFormat = v; }
  void SetOutOfRange(bool v) { FAddErrorOutOfRange = v; }
  void SetSumatorFault(bool v) { FAddErrorSumatorBadFormat = v; }
  void SetShortLockDirect(bool v) { FShortLock = v; }

  // Component-list hooks for the message tests.
  bool userItems = false;
  QString firstDescription;
  bool HasUserSumatorItems() const override { return userItems; }
  QString FirstSumatorItemDescription() const override { return firstDescription; }

  QString GetAsText() override {
    if (ChildCount() > 0) return TFormNode::GetAsText();
    return Empty() ? QString() : QString::number(ID()) + QLatin1Char('=') + QString::number(Value());
  }
  void SetAsText(const QString& text) override {
    TFormNode::SetAsText(text);
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok) SetValue(v);
  }

 protected:
  void DoCalculate() override {
    if (GlobalSettings()->Calculation()) ++calcCount;
    if (Compute) Compute(*this);
  }
  void DoCheck() override {
    ++checkCount;
    TFormNode::DoCheck();
    if (ToRecalculate()) AddErr(ValueNotEqualMessage());
    if (Check) Check(*this);
  }
  void ClearValue() override { FValue = 0; }

 private:
  int FValue = 0;
};

// A plain container section.
class TTestSection : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

class TTestForm : public TFormularz {
 public:
  using TFormularz::TFormularz;
};

class TTestAnnex : public TZalacznik {
 public:
  using TZalacznik::TZalacznik;
};

class TTestPersonForm;

// The set of forms of the tests: a changes-registering root whose items are
// TTestForm nodes.
class TTestSet : public TCustomZestawFormularzy {
 public:
  explicit TTestSet(TEnumRodzajRozliczenia kind = rroPodatnika)
      : TCustomZestawFormularzy(nullptr, QString(), true), kind_(kind) {
    SetHasRegisterChanges(true);
  }
  TEnumRodzajRozliczenia _RodzajRozliczenia() override { return kind_; }
  void SetKind(TEnumRodzajRozliczenia kind) { kind_ = kind; }
  bool GetKomunikatyDanychIdentyfikacyjnychAktywne() override { return komunikaty_; }
  void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool v) override { komunikaty_ = v; }

  TFormNode* AddItem() override { return AddTTestForm(QStringLiteral("Form")); }
  using TFormulDataList::AddItem;
  TTestForm* AddTTestForm(const QString& caption) { return AddItemOf<TTestForm>(caption); }
  // A person-bound return, created the way the set creates its forms.
  TTestPersonForm* AddPersonForm(TKogoDane kd, const QString& caption);

 private:
  TEnumRodzajRozliczenia kind_;
  bool komunikaty_ = true;
};

// A person-bound return of the tests.
class TTestPersonForm : public TCustomFormularzKogoData {
 public:
  using TCustomFormularzKogoData::TCustomFormularzKogoData;
};

class TTestPersonAnnex : public TCustomZalacznikKogoData {
 public:
  using TCustomZalacznikKogoData::TCustomZalacznikKogoData;
};

// A list of person-bound annexes that takes its person from its form.
class TTestAnnexList : public TFormulDataList, public IKogoDane {
 public:
  TTestAnnexList(TFormNode* parent, const QString& caption, bool enabled)
      : TFormulDataList(parent, caption, enabled), kogo_(TFormulKogoDataPerson(parent)) {}
  TKogoDane GetKogoDane() const override { return kogo_; }
  TFormNode* AddItem() override { return AddTTestPersonAnnex(); }
  using TFormulDataList::AddItem;
  TTestPersonAnnex* AddTTestPersonAnnex() { return AddItemOf<TTestPersonAnnex>(QStringLiteral("PIT/O")); }

 private:
  static TKogoDane TFormulKogoDataPerson(TFormNode* parent) {
    auto* p = dynamic_cast<IKogoDane*>(parent);
    return p ? p->GetKogoDane() : kdUndef;
  }
  TKogoDane kogo_;
};

// A list of value nodes.
class TTestValueList : public TFormulDataList {
 public:
  using TFormulDataList::TFormulDataList;
  TFormNode* AddItem() override { return AddTTestValue(); }
  using TFormulDataList::AddItem;
  TTestValue* AddTTestValue() { return AddItemOf<TTestValue>(QStringLiteral("item")); }
};

inline TTestPersonForm* TTestSet::AddPersonForm(TKogoDane kd, const QString& caption) {
  auto* f = TFormNode::CreateObj<TTestPersonForm>(this, kd, caption, true);
  AddItem(f);
  f->InvalidateBranch();
  return f;
}
