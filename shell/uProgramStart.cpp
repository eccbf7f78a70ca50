#include "shell/uProgramStart.h"

#include "conversion/TKonwerterZestawu.h"
#include "dictionaries/AdrDictIntf.h"
#include "help/uObliczenieKosztowPracySP.h"
#include "help/ui/uPrzewodnikDataModule.h"
#include "shell/core/uCalcModule.h"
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

#include <QApplication>

void InstallProgramStartServices() {
  InstallProgramServices();
  // The settlement-kind change converts through the data-transfer exports.
  RejestrujKonwerterZestawu();
}

TProgramSession::TProgramSession(TProgramStartOptions options) {
  TCoreModuleFactory factory = ProgramModuleFactory();
  if (options.AdjustModules) options.AdjustModules(factory);
  const QStringList arguments = options.Arguments ? *options.Arguments : QApplication::arguments().mid(1);
  const TParamStr params(arguments);
  FCore = std::make_unique<TCore>(std::move(factory), std::move(options.Core));
  // The localities and streets load in the background from here on.
  StartTabPreloadThreads();
  try {
    if (params.Exists(kSwitchRemove)) {
      // Uninstalling: shortcuts and settings go, no window is made.
      RemoveProgram(FCore->SettingsModule());
      return;
    }
    if (!CheckStartParams(params, DefaultStartParamsSystem())) return;
    // The window is registered with the core, which frees it last.
    FWindow = new TMainForm(nullptr, arguments);
    InstallStandaloneWindows(*FWindow);
    // A pre-filled return becomes a new settlement of the kind it declares.
    InstallPFRConversion(*FWindow);
    // The pre-filled return is read from the Ministry's page in its window.
    InstallPFRReader(*FWindow);
    InstallTooltipServices(*FWindow);
    // The questionnaire controls' callouts and help labels.
    InstallZeznawikControlsHost(*FWindow);
    // The person menus' section buttons open the section menu window.
    InstallZeznawikMenuHost();
    // The amount-split dialog of a person behind the messages about the
    // shared amounts and the questionnaire tree's split button.
    InstallFormulSettingWindowHost(*FWindow);
    InstallProgramDialogs(*FWindow);
    // The guides' pictures, and the cost limits of the work-cost calculator
    // from the core's calculation module.
    FPrzewodnikData = std::make_unique<TPrzewodnikDataModule>();
    SetKosztyPracyLimitSource([](TLimitPodatkowy limit, long double& value) {
      TCalcModule* calc = ::Core ? ::Core->CalcModule() : nullptr;
      if (!calc) return false;
      value = calc->LimitPodatkowyEx(limit, calc->GetRokPodatkowy());
      return true;
    });
    if (options.ShowWindow) FWindow->show();
  } catch (...) {
    FPrzewodnikData.reset();
    FWindow = nullptr;
    FCore.reset();
    StopTabPreloadThreads();
    throw;
  }
}

TProgramSession::~TProgramSession() {
  FPrzewodnikData.reset();
  SetKosztyPracyLimitSource({});
  FWindow = nullptr;
  FCore.reset();
  // Loading ends and the preload threads are awaited.
  StopTabPreloadThreads();
}
