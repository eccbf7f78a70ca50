#pragma once

// A field control of a form page for tests: bound to one data-transfer
// item (or to none, with a fixed identifier), ticking it writes the item
// and then calls the change handlers, as the form view's controls do.

#include "document/UPIT11A40A_W1State.h"
#include "transfer/DataTransferInterfaces.h"

#include <QString>

#include <utility>
#include <vector>

namespace document_test {

class TFakeFormulFieldControl : public IFormulFieldControl {
 public:
  explicit TFakeFormulFieldControl(TIntf<IDataTransferItem> Item) : FItem(std::move(Item)) {}
  explicit TFakeFormulFieldControl(QString Analytic) : FAnalytic(std::move(Analytic)) {}

  QString AnalyticClassName() const override { return FItem ? FItem->GetAnalytic() : FAnalytic; }
  bool IsChecked() const override { return FItem ? FItem->GetAsBool() : FChecked; }
  void SetIsChecked(bool Value) override {
    ++Writes;
    if (FItem) {
      FItem->SetAsBool(Value);
    } else {
      FChecked = Value;
    }
    Changed();
  }
  void AddChangeHandler(const void* Key, TChangeHandler Handler) override {
    FHandlers.emplace_back(Key, std::move(Handler));
  }
  void RemoveChangeHandler(const void* Key) override {
    std::erase_if(FHandlers, [Key](const auto& h) { return h.first == Key; });
  }

  // The box changed elsewhere (another control, the questionnaire): the
  // control calls its handlers as after its own write.
  void ChangeOnForm(bool Value) {
    if (FItem) {
      FItem->SetAsBool(Value);
    } else {
      FChecked = Value;
    }
    Changed();
  }
  size_t HandlerCount() const { return FHandlers.size(); }
  int Writes = 0;

 private:
  void Changed() {
    auto handlers = FHandlers;
    for (auto& h : handlers) h.second(this);
  }
  TIntf<IDataTransferItem> FItem;
  QString FAnalytic;
  bool FChecked = false;
  std::vector<std::pair<const void*, TChangeHandler>> FHandlers;
};

}  // namespace document_test
