/*
 * Resolves a resource to a file and appends its bytes to the caller's buffer, going through
 * ZLibInflate when the leading bytes are the packed marker and copying them unchanged otherwise.
 */
#include "vosk2lib/ekspedon/UVosk2ResourceMan.h"

#include "platform/ProgramResources.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ekspedon {

namespace {
constexpr char kPackedMarker[] = {'z', 'i', 'P', '\x01'};
}

QString FindDataResource(const QString& Name, const QString& Folder) { return FindResourceFile(Folder, Name); }

bool LoadPackedResource(const QString& Name, QByteArray* Stream, const QString& Instance, qsizetype MaxSize) {
  if (Stream == nullptr) throw std::logic_error("Assertion failure");
  const QString path = FindDataResource(ProgramResourceName(Name), Instance);
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  if (data.isEmpty()) return false;
  // The marker itself is cut off before inflating, and MaxSize bounds this branch; a plain
  // resource is appended whole whatever its size.
  if (data.startsWith(QByteArrayView(kPackedMarker, sizeof kPackedMarker)))
    return ZLibInflate(QByteArrayView(data.constData() + sizeof kPackedMarker, data.size() - qsizetype(sizeof kPackedMarker)), *Stream, MaxSize) ==
           TZLibResult::Ok;
  Stream->append(data);
  return true;
}

}  // namespace ekspedon
