#pragma once

// The sending library's version information: the shared reader over the
// library's own record.

#include "vosk2lib/UVosk2LibVerInfo.h"

#include <memory>

namespace ekspedon {

// Version information of a module file; with an empty name the library's own
// file (the module this code is linked into). Always an object: a file without
// a version record, or one that does not exist, gives Valid false.
std::shared_ptr<IVersionInfo> CreateVersionInfo(const QString& FileName = QString());

}  // namespace ekspedon
