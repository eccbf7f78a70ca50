#pragma once

// Stand-ins for the amount-split dialog's partners: the program around it
// (questionnaire, main window, message box) and the summary's data-bound
// edit and check box.

#include "document/ItemValueText.h"
#include "document/UFormulSettingModel.h"
#include "document/URozliczenie.h"

#include <QStringList>

#include <vector>

namespace document_test {

// Shows and writes its item as the summary's edit does: the typed text is
// written on a post when it differs from the last written one.
class TFakeBoundEdit : public ISummaryBoundEdit {
 public:
  void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) override {
    FItem = Item;
    FText = FItem ? GetItemValueText(FItem.get()) : QString();
  }
  TIntf<IDataTransferItem> DataTransferItem() const override { return FItem; }
  QString GetText() const override { return FText; }
  void SetText(const QString& Value) override {
    FText = Value;
    FEditing = true;
  }
  void AssignLastValue() override { FLastAssigned = true; }
  void Post(bool, bool Force) override {
    FEditing = false;
    if (!FItem) return;
    if (Force || !FLastAssigned || FText != FLast) {
      SetItemValueText(FItem.get(), FText);
      FLast = FText;
      FLastAssigned = true;
    }
  }
  void SetFocus() override { ++Focused; }
  // The user types a text and leaves the edit.
  void Type(const QString& Text) {
    SetText(Text);
    Post(true, false);
  }
  // Text set and not posted since.
  bool Editing() const { return FEditing; }
  int Focused = 0;

 private:
  TIntf<IDataTransferItem> FItem;
  QString FText;
  bool FEditing = false;
  QString FLast;
  bool FLastAssigned = false;
};

class TFakeBoundCheckBox : public ISummaryBoundCheckBox {
 public:
  void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) override { FItem = Item; }
  TIntf<IDataTransferItem> DataTransferItem() const override { return FItem; }
  bool IsChecked() const override { return FItem && FItem->GetAsBool(); }
  // Only a change of the state writes the item.
  void SetIsChecked(bool Value) override {
    if (Value == IsChecked()) return;
    if (FItem) FItem->SetAsBool(Value);
    if (FPostUpdate) ++Updates;
    if (FOnChange) FOnChange();
  }
  void SetOnChange(std::function<void()> Handler) override { FOnChange = std::move(Handler); }
  void SetPostUpdate(bool Value) override { FPostUpdate = Value; }
  int Updates = 0;

 private:
  TIntf<IDataTransferItem> FItem;
  std::function<void()> FOnChange;
  bool FPostUpdate = true;
};

template <class Base = IFormulSettingHost>
class TFakeFormulSettingHostOf : public Base {
 public:
  struct TShown {
    TMessageOwner Owner;
    QString Title, Text;
    TMessageIcon Picture;
    std::vector<TMessageBoxButtonRec> Buttons;
  };
  TRozliczenie* Open = nullptr;
  bool Zeznawik = false;
  TIntf<IDataTransferSet> Zestaw;
  bool FormulInZeznawik = false;
  int OpenFrames = 0;
  QString Name;
  // Answers of the message box, in turn ('' once they run out).
  QStringList Answers;
  std::vector<TShown> Shown;
  std::vector<bool> RootLayoutFlags;
  int Updates = 0, ControlUpdates = 0, Refreshes = 0;
  // The summary controls that give up the focus on a reset.
  std::vector<TFakeBoundEdit*> Edits;

  bool ZeznawikVisible() override { return Zeznawik; }
  TRozliczenie* Rozliczenie() override { return Open; }
  void ZeznawikUpdate() override { ++Updates; }
  TIntf<IDataTransferSet> ZeznawikZestaw() override { return Zestaw; }
  bool ZeznawikIsFormulVisible() override { return FormulInZeznawik; }
  int ZeznawikOpenFrameCount() override { return OpenFrames; }
  void SetShowAllRootLayoutAfterUpdate(bool Value) override { RootLayoutFlags.push_back(Value); }
  QString ImieNazwisko0005710(TKogoDane, int) override { return Name; }
  void ZeznawikUpdateControls() override { ++ControlUpdates; }
  void RefreshFormulControls() override { ++Refreshes; }
  void ResetPodsumowanieControls() override {
    for (TFakeBoundEdit* e : Edits) {
      if (e->Editing()) e->Post(false, false);
    }
  }
  QString ApplicationName() override { return QStringLiteral("Koltar2017"); }
  QString ShowMessage(TMessageOwner Owner, const QString& Title, const QString& Text, TMessageIcon Picture,
                      const std::vector<TMessageBoxButtonRec>& Buttons) override {
    Shown.push_back({Owner, Title, Text, Picture, Buttons});
    return Answers.isEmpty() ? QString() : Answers.takeFirst();
  }
};

using TFakeFormulSettingHost = TFakeFormulSettingHostOf<>;

}  // namespace document_test
