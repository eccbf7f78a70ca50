#pragma once

// Test helpers of the summary's sections and bound controls: a host that
// records what the controls ask of the main window, and a section with one
// edit and one check box over a real settlement's items.

#include "document/URozliczenie.h"
#include "summary/uPodsumowanieBaseFrame.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieHost.h"

#include <QWidget>

#include <memory>

namespace podsumowanie_testing {

// Installed for its lifetime; the owner window parents the callouts.
class TFakeHost : public IPodsumowanieHost {
 public:
  TFakeHost() {
    Owner.resize(900, 700);
    SetPodsumowanieHost(this);
  }
  ~TFakeHost() override {
    FreePodsumowanieFrames();
    if (PodsumowanieHost() == this) SetPodsumowanieHost(nullptr);
  }

  QWidget* PodsumowanieOwnerForm() override { return &Owner; }
  QList<QWidget*>& PodsumowanieTabControlList() override { return TabList; }
  int PodsumowanieTabFrameIndex() const override { return FrameIndex; }
  void SetPodsumowanieTabFrameIndex(int Value) override { FrameIndex = Value; }
  bool PodsumowanieZeznawikVisible() override { return ZeznawikShown; }
  void PodsumowanieZeznawikRecalculate() override { ++ZeznawikRecalculations; }
  TRozliczenie* PodsumowanieRozliczenie() override { return Rozliczenie.get(); }
  void UpdatePodsumowanieTablesKwotyNewDilay() override { ++TablesRefreshes; }
  void UpdatePodsumowanieTablesKwotyNewDilayFrame() override { ++PageTablesRefreshes; }
  void PodsumowanieBeginWaitCursor() override { ++WaitDepth; }
  void PodsumowanieEndWaitCursor() override { --WaitDepth; }

  QWidget Owner;
  QList<QWidget*> TabList;
  int FrameIndex = 0;
  bool ZeznawikShown = false;
  int ZeznawikRecalculations = 0;
  std::unique_ptr<TRozliczenie> Rozliczenie = std::make_unique<TRozliczenie>(rrPodatnika);
  int TablesRefreshes = 0;
  int PageTablesRefreshes = 0;
  int WaitDepth = 0;
};

// A section with a designed edit (Tag 5) and check box (Tag 6).
class TTestFrame : public TPodsumowanieBaseFrame {
 public:
  explicit TTestFrame(QWidget* AOwner, int DesignedHeight = 120) : TPodsumowanieBaseFrame(AOwner) {
    resize(kDesignedWidth, DesignedHeight);
    Edit = new uPodsumowanie::TEdit(Content());
    Edit->setProperty("Tag", 5);
    Edit->setGeometry(10, 10, 200, 28);
    CheckBox = new uPodsumowanie::TCheckBox(Content());
    CheckBox->setProperty("Tag", 6);
    CheckBox->setGeometry(10, 50, 200, 24);
  }
  uPodsumowanie::TEdit* Edit;
  uPodsumowanie::TCheckBox* CheckBox;
  int HeightChanges = 0;
  void HeightChanged() override { ++HeightChanges; }
};

}  // namespace podsumowanie_testing
