/*
 * Gives the form view a text with ANumerPola when there is one, while the questionnaire gets the
 * plain sentence either way.
 */
#include "engine/TErrValueNotEqual.h"

TErrValueNotEqual::TErrValueNotEqual(const QString& ANumerPola) {
  const QString plain = QStringLiteral("Warto\u015b\u0107 jest niezgodna z obliczon\u0105.");
  FUserMessage.Def = ANumerPola.isEmpty()
                         ? plain
                         : QStringLiteral("W poz. ") + ANumerPola +
                               QStringLiteral(" warto\u015b\u0107 jest niezgodna z obliczon\u0105.");
  FUserMessage.Zez = plain;
  FWeight = errHigh;
}
