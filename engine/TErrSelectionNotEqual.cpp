/*
 * Words the message with ANumerPola when it is given; Zez stays empty, so the questionnaire gets
 * the form view's text.
 */
#include "engine/TErrSelectionNotEqual.h"

TErrSelectionNotEqual::TErrSelectionNotEqual(const QString& ANumerPola) {
  FUserMessage.Def =
      ANumerPola.isEmpty()
          ? QStringLiteral("Warto\u015b\u0107 jest niezgodna z proponowan\u0105 przez program.")
          : QStringLiteral("W poz. ") + ANumerPola +
                QStringLiteral(" warto\u015b\u0107 jest niezgodna z proponowan\u0105 przez program.");
  FWeight = errHigh;
}
