// The main window's summary page: made when the summary panel shows, freed
// when it hides (which stops a running comparison of settlement kinds),
// and what the page asks of the window.

#include "document/URozliczenie.h"
#include "formview/uFormulSettings.h"
#include "platform/FormatSettings.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "summary/uPodsumowanieBaseFrame.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieFrame_2017.h"
#include "summary/uPodsumowanieRaportForm.h"

#include <QLayout>
#include <QPointer>
#include <QTimer>

#include <cmath>

class TMainFormPodsumowaniePageHost : public IPodsumowaniePageHost {
 public:
  explicit TMainFormPodsumowaniePageHost(TMainForm* Form) : F(Form) {}
  TRozliczenie* PodsumowanieRozliczenie() override { return F->Rozliczenie(); }
  std::shared_ptr<IDocumentServices> PodsumowanieDocumentServices() override {
    return F->DocumentServices() ? F->DocumentServices() : DefaultDocumentServices();
  }
  bool PodsumowaniePanelVisible() override { return F->PodsumowanieVisible(); }
  void PodsumowanieLockInterface(bool Value) override { F->SetLockInterface(Value); }
  void DeactiveAllFormulResize() override { F->DeactiveAllFormulResize(); }
  void AssignRozliczenie(const QString& Xml) override { F->AssignRozliczenie(Xml); }
  void UpdatePodsumowaniePodzialKwotFrame() override { F->UpdatePodsumowaniePodzialKwotFrame(); }
  void RefreshMessagesFromAllForm() override { F->RefreshMessagesFromAllForm(); }
  void LockPodsumowanieControls() override { ::LockPodsumowanieControls(); }
  void UnlockPodsumowanieControls() override { ::UnlockPodsumowanieControls(); }
  void FreePodsumowanieFrames() override { ::FreePodsumowanieFrames(); }
  QDate DataZlozeniaZeznSkalaMax() override {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(F->DataMant0005656())));
  }
  QDate PodsumowanieToday() override {
    return TMainForm::TodayOverride ? TMainForm::TodayOverride() : QDate::currentDate();
  }
  const TFormatSettings& PodsumowanieFormatSettings() override {
    if (Core && Core->FormulSettings()) {
      FFormat = Core->FormulSettings()->FormatSettings();
      return FFormat;
    }
    return PolishFormatSettings();
  }
  void ShowPodsumowanieRaport(const QString& RaportXML) override {
    TPodsumowanieRaportForm::ShowRaport(RaportXML, F);
  }
  void TrimWorkingSet() override {
    if (Core) Core->TrimWorkingSet();
  }

 private:
  TMainForm* F;
  TFormatSettings FFormat;
};

void TMainForm::ShowPodsumowaniePage(bool Visible) {
  if (!Visible) {
    // The page stops its comparison (waiting for the worker) and frees
    // its sections.
    delete FPodsumowanieFrame;
    FPodsumowanieFrame = nullptr;
    return;
  }
  if (!FPodsumowaniePageHost) FPodsumowaniePageHost = new TMainFormPodsumowaniePageHost(this);
  if (!FPodsumowanieFrame) {
    FPodsumowanieFrame = new TPodsumowanieFrame_2017(rPodsumowanie, FPodsumowaniePageHost);
    rPodsumowanie->layout()->addWidget(FPodsumowanieFrame);
  }
  OnUpdatePodsumowanieTablesKwotyNewDilayFrame = [this] {
    if (FPodsumowanieFrame) FPodsumowanieFrame->UpdateThreadDilay();
  };
  FPodsumowanieFrame->FreeFrames();
  FPodsumowanieFrame->CreateFrames();
  FPodsumowanieFrame->show();
  FPodsumowanieFrame->LockControls();
  FPodsumowanieFrame->CreateThread();
  // Without a comparison nothing would give the controls back.
  if (!Rozliczenie() || Rozliczenie()->ALLPITFormulList().empty()) FPodsumowanieFrame->UnlockControls();
}

void TMainForm::UpdatePodsumowaniePodzialKwotFrame() {
  if (!FPodsumowanieFrame) return;
  FPodsumowanieFrame->FreeFrames();
  FPodsumowanieFrame->CreateFrames();
}

void TMainForm::PodsumowanieSettlementChanging() {
  if (!FPodsumowanieFrame) return;
  FPodsumowanieFrame->CancelComparison();
  // The sections are bound to the settlement that goes: they are rebuilt
  // over the next one.
  FPodsumowanieFrame->FreeFrames();
  QTimer::singleShot(0, this, [this] {
    UpdatePodsumowaniePodzialKwotFrame();
    // A kind changed elsewhere (the window's kind buttons, undo) moves the tick.
    if (auto* page = dynamic_cast<TPodsumowanieFrame_2017*>(FPodsumowanieFrame)) page->UpdateCheckBoxes();
  });
}

void TMainForm::FreePodsumowaniePage() {
  delete FPodsumowanieFrame;
  FPodsumowanieFrame = nullptr;
  delete FPodsumowaniePageHost;
  FPodsumowaniePageHost = nullptr;
}
