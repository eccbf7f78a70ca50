#pragma once

// Data resources of a module, packed or plain. A module's data resources are
// the files of one folder of the Qt resource system (any folder path works,
// which the tests use). A resource that begins with the marker "ziP" 0x01 is
// packed: the bytes after the marker are one zlib stream of the content.

#include <QByteArray>
#include <QString>

namespace ekspedon {

// The folder of the sending library's own data resources.
inline constexpr char kEkspedonResourceFolder[] = ":/ekspedonlib/rcdata";
// Largest content a packed resource may inflate to.
inline constexpr qsizetype kPackedResourceLimit = qsizetype(256) * 1024 * 1024;

// The file of the resource `Name` in `Folder` (names matched without regard to
// case), "" when there is none.
QString FindDataResource(const QString& Name, const QString& Folder);

// Appends the content of the resource to Stream, inflating a packed one. The
// resource name is Name with its first "." replaced by "_". False when the
// resource is missing, empty, unreadable, damaged or inflates to more than
// MaxSize bytes (Stream may then
// hold part of the output). A null Stream raises std::logic_error
// ("Assertion failure").
bool LoadPackedResource(const QString& Name, QByteArray* Stream,
                        const QString& Instance = QString::fromLatin1(kEkspedonResourceFolder),
                        qsizetype MaxSize = kPackedResourceLimit);

}  // namespace ekspedon
