/*
 * Answers the questionnaire controls' questions about their surroundings. Calls that concern the
 * questionnaire find its main frame afresh through the window, and the help calls go to the core's
 * modules instead. Where a link is absent the answer is a null widget, an empty text or no action,
 * so the controls can call at any time. One host is installed per call with a window, and the
 * window's destruction takes it out again.
 */
#include "shell/uZeznawikControlsHost.h"

#include "shell/core/uPodstawaPrawnaModule.h"
#include "shell/uCore.h"
#include "shell/uHelpCore.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"

#include "help/uHelpFileModule.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include <QPointer>

namespace {

class TShellZeznawikControlsHost : public uZeznawikControls::IZeznawikControlsHost {
 public:
  explicit TShellZeznawikControlsHost(TMainForm* window) : FWindow(window) {}

  QWidget* MainWindow() override { return FWindow.data(); }
  // The callouts stay inside the visible part of the questionnaire's
  // scroll box.
  QWidget* ScrollBox() override {
    TZeznawikMainFrame* frame = MainFrame();
    return frame ? frame->ZeznawikScrollBox() : nullptr;
  }
  // Visible is the answer unless the frame's service says otherwise: no frame, or a frame whose
  // callback is not set, gives true.
  bool MessagesVisibleByUser() override {
    TZeznawikMainFrame* frame = MainFrame();
    return !frame || !frame->Services.MessagesVisibleByUser || frame->Services.MessagesVisibleByUser();
  }
  void SetMessagesVisible(bool Value) override {
    if (TZeznawikMainFrame* frame = MainFrame()) frame->SetMessagesVisible(Value);
  }
  void SetFocusedFieldClicked(TZeznawikField* Field) override {
    if (TZeznawikMainFrame* frame = MainFrame()) frame->SetFocusedFieldClicked(Field);
  }
  QString GetPlikiPomocy(const QString& pElemId, const QString& pPodstawaId) override {
    TPodstawaPrawnaModule* module = CorePodstawaPrawnaModule();
    return module ? module->GetPlikiPomocy(pElemId, pPodstawaId, nullptr) : QString();
  }
  QString GetPodstawaPrawna(const QString& pElemId, const QString& pPodstawaId) override {
    TPodstawaPrawnaModule* module = CorePodstawaPrawnaModule();
    return module ? module->GetPodstawaPrawna(pElemId, pPodstawaId, nullptr) : QString();
  }
  void ShowHelpMenuHtml(const QString& WindowTitle, const QString& ResourceName,
                        const QString& HTMLIndexFileName) override {
    if (THelpFileModule* module = CoreHelpFileModule())
      module->ShowHelpMenuHtml(WindowTitle, ResourceName, HTMLIndexFileName);
  }

 private:
  // Looked up on each call and not kept, so a frame made or replaced after the installation is
  // found. Both the window and its controls may be null here.
  TZeznawikMainFrame* MainFrame() const {
    TZeznawikControls* controls = FWindow ? FWindow->ZeznawikControls() : nullptr;
    return controls ? controls->ZeznawikMainFrame() : nullptr;
  }
  // Turns null when the window is destroyed, so a host still held elsewhere then acts as if there
  // were no frame.
  QPointer<TMainForm> FWindow;
};

}  // namespace

void InstallZeznawikControlsHost(TMainForm& window) {
  uZeznawikControls::SetZeznawikControlsHost(std::make_shared<TShellZeznawikControlsHost>(&window));
  // Runs while the QObject base is being destroyed, when the TMainForm part is already gone; the
  // lambda therefore uses nothing of the window.
  QObject::connect(&window, &QObject::destroyed, [] { uZeznawikControls::SetZeznawikControlsHost(nullptr); });
}
