/*
 * Adds a sign check after the numeric field's own checks.
 */
#include "engine/TABSLiczba.h"

void TABSLiczba::DoCheck() {
  TPFNumeryczne::DoCheck();
  if (CheckAllErrors() && GetValue() < 0) {
    AddErr(errMid, TUserMsg{QStringLiteral("Wpisano ujemn\u0105 ilo\u015b\u0107."), QString()});
  }
}
