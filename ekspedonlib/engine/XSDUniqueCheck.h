#pragma once

// Uniqueness checks: the xs:unique constraints of an element, checked on the
// XML just generated for it.

#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include <QByteArray>
#include <QString>

// Evaluates every constraint on `document` (UTF-8 XML) with the namespaces
// of `namespaceList` ("prefix=URI prefix=URI ..."). True when nothing is
// violated; otherwise `message` holds one "UniqueName: ..." line per
// violated constraint, joined by CR LF.
bool CheckUniqueValues(const TXSDUniqueListInternal* constraints, const QString& namespaceList,
                       const QByteArray& document, QString& message);

// The selector as searched: kept when it begins with ".//" or "//"; a union
// a|b becomes //a|//b; anything else gets "//" in front.
QString NormaliseUniqueSelector(const QString& selector);
