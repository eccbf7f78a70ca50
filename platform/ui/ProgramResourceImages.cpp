/*
 * Reads a raw resource into memory and decodes it by content, singly or as a numbered series that
 * stops at the first missing number.
 */
#include "platform/ui/ProgramResourceImages.h"

#include "platform/ProgramResources.h"
#include "platform/ui/ImageDecodeError.h"

#include <QBuffer>

QImage LoadResourceBitmap(const QString& name) {
  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  LoadResourceToStream(name, stream);
  QImage image;
  if (!image.loadFromData(stream.data())) throw EImageDecodeError(name);
  return image;
}

QList<QImage> LoadResourceBitmaps(const QString& pattern) {
  QList<QImage> list;
  for (int n = 0;; ++n) {
    QString name = pattern;
    const qsizetype at = name.indexOf(QLatin1String("%s"));
    // Only the first "%s" is replaced; each round starts from a fresh copy of the pattern.
    if (at >= 0) name.replace(at, 2, QString::number(n));
    if (!ResourceExists(name)) break;
    list.append(LoadResourceBitmap(name));
    if (at < 0) break;  // no number in the pattern: one picture at most
  }
  return list;
}
