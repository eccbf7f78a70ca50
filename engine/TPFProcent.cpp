/*
 * Adds a range check to the inherited ones: 0 and 100 themselves pass, -1 and 101 are reported.
 */
#include "engine/TPFProcent.h"

void TPFProcent::DoCheck() {
  TPFDouble::DoCheck();
  const long double v = GetValue();
  if (v < 0 || v > 100) {
    AddErr(errMid, TUserMsg{QStringLiteral("Wpisano nieprawid\u0142owy udzia\u0142 w procentach - powinien by\u0107 "
                                           "nie wi\u0119kszy ni\u017c 100,00 i dodatni."),
                            QString()});
  }
}
