#pragma once

// Pictures among the program's raw-data resources.

#include <QImage>
#include <QList>
#include <QString>

// A numbered series: "%s" of `pattern` replaced by 0, 1, 2, ... up to the
// first number whose resource does not exist (frames after a gap are never
// looked at). Each frame is decoded by its content, so a "_GIF" resource may
// hold a PNG picture. A frame that cannot be decoded raises
// EImageDecodeError and no list is returned.
QList<QImage> LoadResourceBitmaps(const QString& pattern);

// One picture, decoded by its content; EResourceNotFound when missing,
// EImageDecodeError when it is no picture.
QImage LoadResourceBitmap(const QString& name);
