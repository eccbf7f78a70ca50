#include "shell/uZeznawikControlsHost.h"

#include "shell/core/uPodstawaPrawnaModule.h"
#include "shell/uCore.h"
#include "shell/uHelpCore.h"
#include "shell/uMainForm.h"

#include "help/uHelpFileModule.h"
#include "questionnaire/ui/uZeznawikControl.h"

#include <QPointer>

namespace {

class TShellZeznawikControlsHost : public uZeznawikControls::IZeznawikControlsHost {
 public:
  explicit TShellZeznawikControlsHost(TMainForm* window) : FWindow(window) {}

  QWidget* MainWindow() override { return FWindow.data(); }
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
  QPointer<TMainForm> FWindow;
};

}  // namespace

void InstallZeznawikControlsHost(TMainForm& window) {
  uZeznawikControls::SetZeznawikControlsHost(std::make_shared<TShellZeznawikControlsHost>(&window));
  QObject::connect(&window, &QObject::destroyed, [] { uZeznawikControls::SetZeznawikControlsHost(nullptr); });
}
