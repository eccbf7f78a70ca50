#pragma once

// Helpers shared by the e-form engine tests.

#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An archive of schema and help files holding the entries in order.
QByteArray MakeHtaArchive(const QList<std::pair<QByteArray, QByteArray>>& entries);

// The bytes of a file in tests/data.
QByteArray ReadTestData(const QString& name);

// Every field of a model as text, one line per field, classes recursively:
// two models read or written alike give the same text.
QString DumpModel(const TMRVXSDXML& model);
QString DumpClass(const TXSDClass* cls, int depth = 0);

// A model loaded from a definition's bytes (fails the test on an error).
std::unique_ptr<TMRVXSDXML> LoadDefinition(const QByteArray& bytes);
