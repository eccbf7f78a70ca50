#pragma once

// The library's data resources by their file names: "xsdFiles.hta" is the
// resource "XSDFILES_HTA" (every "." made "_", case ignored). A module is a
// folder of the Qt resource system; the library's own by default.

#include "vosk2lib/ekspedon/UVosk2ResourceMan.h"

#include <QByteArray>
#include <QString>

namespace ekspedon {

// The names of all data resources of the module, one per line.
QString GetRCDataNames(const QString& Module = QString::fromLatin1(kEkspedonResourceFolder));
bool RCDataExists(const QString& Name, const QString& Module = QString::fromLatin1(kEkspedonResourceFolder));
// Appends the resource to Stream; false, with nothing copied, when it is
// missing or empty. A null Stream raises std::logic_error.
bool CopyRCDataToStream(const QString& Name, QByteArray* Stream,
                        const QString& Module = QString::fromLatin1(kEkspedonResourceFolder));

}  // namespace ekspedon
