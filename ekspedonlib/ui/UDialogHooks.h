#pragma once

// The library's windows behind the hooks its model code asks through: the
// e-form model's message box and the stand-alone start's open-file dialog,
// both on the dialog seam (vosk2lib/ui/UDialogSeam.h).

#include "ekspedonlib/engine/UMRVDialogTypes.h"
#include "ekspedonlib/sending/UStart_Form.h"

namespace ekspedon {

class TDialogMessageHook : public IModelMessageHook {
 public:
  TMessageBoxResult ShowMessageBox(const QString& text, const QString& caption, TMessageBoxType type,
                                   TMessageBoxButtons buttons) override;
};

class TDialogOpenFileHook : public IOpenFileDialogHook {
 public:
  bool Execute(const TOpenFileDialogSettings& settings, QString& fileName) override;
};

// The process-wide instances the library's windows hand to its models.
IModelMessageHook* LibraryMessageHook();
IOpenFileDialogHook* LibraryOpenFileDialog();

}  // namespace ekspedon
