/*
 * Words the message with the caption when there is one; Zez stays empty, so TextZeznawik falls
 * back to the same text.
 */
#include "engine/TErrDataRequired.h"

TErrDataRequired::TErrDataRequired(const QString& AFieldCaption) {
  FUserMessage.Def = AFieldCaption.isEmpty()
                         ? QStringLiteral("Wymagane wype\u0142nienie.")
                         : QStringLiteral("Wymagane wype\u0142nienie poz.\"") + AFieldCaption +
                               QStringLiteral("\".");
  FWeight = errLow;
}
