/*
 * Builds a version reader for the named module, or the library's own, with the built-in record
 * supplied through the loader.
 */
#include "vosk2lib/ekspedon/UVerInfo.h"

namespace ekspedon {

std::shared_ptr<IVersionInfo> CreateVersionInfo(const QString& FileName) {
  const QString name = FileName.isEmpty() ? OwnModuleFileName() : FileName;
  return std::make_shared<TVersionInfo>(name,
                                        OwnModuleVersionLoader(BuiltInVersionResource(TVersionModule::SendingLibrary)));
}

}  // namespace ekspedon
