/*
 * Asks the user to remove the sumator's values, naming ANumerPola only in the form view's text.
 */
#include "engine/TErrValueNotEqual2.h"

#include "engine/TFormNode.h"

TErrValueNotEqual2::TErrValueNotEqual2(const TFormNode* PoleFormularza, const QString& ANumerPola) {
  QString prefix;
  // Stays empty for a null field or an empty description, so both texts then begin with "Chcesz".
  if (PoleFormularza) {
    const QString description = PoleFormularza->FirstSumatorItemDescription();
    if (!description.isEmpty()) prefix = QLatin1Char('"') + description + QStringLiteral("\" ");
  }
  const QString plain = prefix + QStringLiteral("Chcesz oblicze\u0144? Usu\u0144 warto\u015bci sumatora!");
  FUserMessage.Def = ANumerPola.isEmpty()
                         ? plain
                         : prefix + QStringLiteral("Chcesz oblicze\u0144 w polu ") + ANumerPola +
                               QStringLiteral("? Usu\u0144 warto\u015bci sumatora!");
  FUserMessage.Zez = plain;
  FWeight = errHigh;
}
