#pragma once

// The switches and limits of the form view and the undo history, and the
// number and date formats of the field controls. Not stored: every start
// begins with the defaults. Main thread only.

#include "platform/FormatSettings.h"

#include <functional>

// What a change of CheckAllErrors reaches; empty until the settlement
// document and the field controls exist.
struct TFormulSettingsHooks {
  // The open settlement, told the new value and recalculated; false when no
  // settlement is open.
  std::function<bool(bool checkAllErrors)> TellSettlement;
  // Every field control and summary control re-reads its state.
  std::function<void()> RefreshControls;
};

class TFormulSettings {
 public:
  // `windowsVistaOrLower`: the core's answer (shadows off there).
  explicit TFormulSettings(bool windowsVistaOrLower = false);

  bool CheckAllErrors() const { return FCheckAllErrors; }
  void SetCheckAllErrors(bool value);
  // The Polish record with date separator "-" and "dd-MM-yyyy" (never the
  // machine's locale).
  const TFormatSettings& FormatSettings() const { return FFormatSettings; }
  int HistoryFieldMaxItemCount() const { return FHistoryFieldMaxItemCount; }
  int UndoRedoHistoryCount() const { return FUndoRedoHistoryCount; }

  bool ColorTreeViewOnHigestError = false;
  bool FormulThreadRender = true;
  bool RenderCoreEnabled = true;
  bool EnableControlBackground = true;
  bool UpdateControlsOnCheckAllErrors = true;
  bool RefreshStronaFormularzaControlsOnTimerEnabled = true;
  bool ColorFieldOnlyActiveFormul = true;
  bool ShadowsEnabled = true;
  bool ShowPrintField = false;
  bool ZeznawikSaveUndoRedo = true;
  bool KomunikatyDanychIdentyfikacyjnychAktywne = false;
  bool KomunikatyNaZakladcePodsumowaniaAktywne = false;

  TFormulSettingsHooks Hooks;

 private:
  bool FCheckAllErrors = false;
  TFormatSettings FFormatSettings;
  int FHistoryFieldMaxItemCount = 10;
  int FUndoRedoHistoryCount = 20;
};
