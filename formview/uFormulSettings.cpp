/*
 * Starts from Polish formats with dashes in dates, and passes a new CheckAllErrors value to the
 * open settlement before the controls re-read their state.
 */
#include "formview/uFormulSettings.h"

TFormulSettings::TFormulSettings(bool windowsVistaOrLower)
    : ShadowsEnabled(!windowsVistaOrLower), FFormatSettings(PolishFormatSettings()) {
  FFormatSettings.DateSeparator = QLatin1Char('-');
  FFormatSettings.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
}

void TFormulSettings::SetCheckAllErrors(bool value) {
  FCheckAllErrors = value;
  // The flag is already stored here; without an open settlement only the refresh is skipped.
  if (!Hooks.TellSettlement || !Hooks.TellSettlement(value)) return;
  if (UpdateControlsOnCheckAllErrors && Hooks.RefreshControls) Hooks.RefreshControls();
}
