#include "ekspedonlib/engine/DigXEncoding.h"

#include "platform/CodePage.h"

QByteArray DigXTextToBytes(const QString& text) { return UnicodeToCp1250(text); }

QString DigXBytesToText(const QByteArray& bytes) { return Cp1250ToUnicode(bytes); }
