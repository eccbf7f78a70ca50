#pragma once

// A ZIP archive (PKWARE format) of one deflated entry, written over zlib:
// the batch documents of the gateway are packed this way.

#include <QByteArray>
#include <QDateTime>

namespace ekspedon {

// `data` as the one entry `name`, deflated at `level`; the entry's time is
// `time` (local wall clock, DOS resolution). Empty on a zlib failure.
QByteArray SingleEntryZip(const QByteArray& name, const QByteArray& data, int level, const QDateTime& time);

}  // namespace ekspedon
