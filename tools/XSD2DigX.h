#pragma once

// Turns an official e-declaration schema into the skeleton of a binding
// definition: the schema model read from the XSD files, written in the
// definition's stored form, with an empty value script for every element
// without element children and every attribute, and an empty condition
// script for every optional or repeatable node and choice alternative, ready
// to be filled in by hand.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TDigXSkeleton {
  QByteArray definition;  // the definition document, UTF-8
  QStringList messages;   // what the schema reader reported
  QString error;          // why there is no definition
  int valueScripts = 0;
  int conditionScripts = 0;
};

// Reads `xsdFile` (and the local files it includes or imports) and writes
// the skeleton; `dataText` fills the definition's date ("yyyy-MM-dd hh:mm").
// False with `out.error` when the schema gives no document element or the
// model cannot be written.
bool MakeDigXSkeleton(const QString& xsdFile, const QString& dataText, TDigXSkeleton& out);
