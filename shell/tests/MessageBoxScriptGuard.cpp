/*
 * Hides a message-box script behind an untyped shared pointer that still destroys it fully;
 * ScriptedTexts casts it back, so it takes only that guard.
 */
#include "shell/tests/MessageBoxScriptGuard.h"

#include "shell/messagebox/uMessageBoxForm.h"

std::shared_ptr<void> ScriptMessageBoxes() { return std::make_shared<TMessageBoxScript>(); }

QStringList ScriptedTexts(const std::shared_ptr<void>& guard) {
  QStringList texts;
  for (const TMessageBoxRequest& r : static_cast<TMessageBoxScript*>(guard.get())->Requests()) texts << r.Text;
  return texts;
}
