#include "ekspedonlib/engine/UMRVXSDXML3.h"

// Building the model from the official schema files, for binding
// definitions without a stored model. This unit is filled in with the
// schema reader; until then such a model cannot be built.

void TMRVXSDXML::ReadSchemaFiles() {
  throw EXSDError(QStringLiteral("Wybrany plik jest nieprawidlowy"));
}
