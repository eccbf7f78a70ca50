/*
 * Serves the model code's message-box and open-file hooks by passing each request to
 * ActiveMessageBox or DialogOpenFile and mapping the button code that comes back to a
 * TMessageBoxResult.
 */
#include "ekspedonlib/ui/UDialogHooks.h"

#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UMRVClasses2.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

namespace ekspedon {

TMessageBoxResult TDialogMessageHook::ShowMessageBox(const QString& text, const QString& caption,
                                                     TMessageBoxType type, TMessageBoxButtons buttons) {
  // Only mbb_Error changes the icon; other types share the information icon.
  unsigned flags = type == TMessageBoxType::mbb_Error ? MB_ICONERROR : MB_ICONINFORMATION;
  switch (buttons) {
    case TMessageBoxButtons::mbb_OK: flags |= MB_OK; break;
    case TMessageBoxButtons::mbb_YesNo: flags |= MB_YESNO; break;
    case TMessageBoxButtons::mbb_YesNoCancel: flags |= MB_YESNOCANCEL; break;
    case TMessageBoxButtons::mbb_OKCancel: flags |= MB_OKCANCEL; break;
  }
  // A code outside these four is resolved from the offered buttons.
  switch (ActiveMessageBox(text, caption, flags)) {
    case IDOK: return TMessageBoxResult::mbr_OK;
    case IDYES: return TMessageBoxResult::mbr_Yes;
    case IDNO: return TMessageBoxResult::mbr_No;
    case IDCANCEL: return TMessageBoxResult::mbr_Cancel;
    default: return ClosedMessageBoxResult(buttons);
  }
}

bool TDialogOpenFileHook::Execute(const TOpenFileDialogSettings& settings, QString& fileName) {
  return DialogOpenFile(nullptr, settings.Title, settings.Filter, settings.DefaultExt, fileName);
}

IModelMessageHook* LibraryMessageHook() {
  // Built on the first call and kept until the process ends, so callers must not delete the
  // returned pointer.
  static TDialogMessageHook hook;
  return &hook;
}

IOpenFileDialogHook* LibraryOpenFileDialog() {
  static TDialogOpenFileHook hook;
  return &hook;
}

}  // namespace ekspedon
