#include "conversion/TKonwerterZestawu.h"
#include "dictionaries/AdrDictIntf.h"
#include "help/uDataWrap.h"
#include "help/uObliczenieKosztowPracySP.h"
#include "help/ui/uPrzewodnikDataModule.h"
#include "shell/core/uCalcModule.h"
#include "shell/uCore.h"
#include "shell/uFormulSettingWindowHost.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "shell/uPFRConversion.h"
#include "shell/uPFRCore.h"
#include "shell/uParamStr.h"
#include "shell/uProgram.h"
#include "shell/uSettingsForm.h"
#include "shell/uStartParams.h"
#include "shell/uTooltipServices.h"
#include "shell/uZeznawikControlsHost.h"
#include "shell/uZeznawikMenuHost.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

int main(int argc, char** argv) {
  TProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  InstallQtTranslations(app);
  InitProgramWindows();
  // The self-update copy builds no core: it replaces the old program file
  // with this download, starts it and ends.
  if (IsCopyAndRun()) {
    CheckStartParams();
    return 0;
  }
  InstallProgramServices();
  // The settlement-kind change converts through the data-transfer exports.
  RejestrujKonwerterZestawu();
  int result = 0;
  try {
    TCore core(ProgramModuleFactory());
    // The localities and streets load in the background from here on.
    StartTabPreloadThreads();
    if (GetParamStr().Exists(kSwitchRemove)) {
      // Uninstalling: shortcuts and settings go, no window is made.
      RemoveProgram(core.SettingsModule());
    } else if (CheckStartParams()) {
      // The window is registered with the core, which frees it last.
      auto* window = new TMainForm(nullptr, QApplication::arguments().mid(1));
      InstallStandaloneWindows(*window);
      // A pre-filled return becomes a new settlement of the kind it declares.
      InstallPFRConversion(*window);
      // The pre-filled return is read from the Ministry's page in its window.
      InstallPFRReader(*window);
      InstallTooltipServices(*window);
      // The questionnaire controls' callouts and help labels.
      InstallZeznawikControlsHost(*window);
      // The person menus' section buttons open the section menu window.
      InstallZeznawikMenuHost();
      // The amount-split dialog of a person behind the messages about the
      // shared amounts and the questionnaire tree's split button.
      InstallFormulSettingWindowHost(*window);
      InstallProgramDialogs(*window);
      // The guides' pictures, and the cost limits of the work-cost calculator
      // from the core's calculation module.
      TPrzewodnikDataModule przewodnikData;
      SetKosztyPracyLimitSource([](TLimitPodatkowy limit, long double& value) {
        TCalcModule* calc = Core ? Core->CalcModule() : nullptr;
        if (!calc) return false;
        value = calc->LimitPodatkowyEx(limit, calc->GetRokPodatkowy());
        return true;
      });
      window->show();
      result = QApplication::exec();
    }
  } catch (const ELegalTextStoreError& e) {
    // Without its legal texts the program does not start.
    ShowStartFailure(e.Message());
    result = 1;
  }
  // Loading ends and the preload threads are awaited.
  StopTabPreloadThreads();
  FinishProgram();
  return result;
}
