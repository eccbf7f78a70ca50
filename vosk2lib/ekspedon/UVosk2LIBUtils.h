#pragma once

// The sending library's copy of the utility unit: its packed texts (best
// compression), paths, the private temporary folder and text helpers. The
// window-side functions (message box, wait cursor, shell) are in
// vosk2lib/ui/UVosk2LibUtils.h. Folders end in "/".

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace ekspedon {

// Folder of the program file of the process (for the library: the host
// program) with a trailing "/"; computed once.
QString GetProgramDir();
// The path with a trailing "/"; an empty path and one already ending in "/"
// are returned unchanged.
QString AddBackslash(const QString& path);
// Every character refused in file names (codes 0 to 31 and " * / : < > ? \ |)
// replaced by "_".
QString ValidFileName(const QString& text);
// The library's temporary folder, private to the user (0700), with a
// trailing "/": "ekspedonlib" in the user's runtime folder, else a folder
// made by mkdtemp in the system temporary folder. Made again when it has
// disappeared; "" when none can be made.
QString GetTempDir();
// The name of the last element of an existing path as stored on disk; ""
// when the path does not exist.
QString GetLongName(const QString& path);
// The path rebuilt element by element from GetLongName; elements that do not
// exist contribute an empty name, so a trailing "/" survives.
QString ExpandShortPath(const QString& path);

// Hexadecimal text to a 64-bit value: each hexadecimal digit shifts the value
// by 4 bits and adds the digit; any other character makes the result false
// and is skipped. Overflow wraps.
bool HexToInt64(const QString& text, std::int64_t& value);

// PackText at the best compression level (9), as 8-bit ASCII text.
QByteArray PackTextBase64(const QString& text);
// The reverse; damaged input raises EZLibError (vosk2lib/UVosk2ZLib.h).
QString UnpackTextBase64(const QByteArray& packed);

// One-line form of a text: CR LF, then LF, then CR become one space when
// keepSeparation is true and are removed when it is false; TAB becomes a
// space; runs of spaces are reduced to one.
QString FlattenWhitespace(const QString& text, bool keepSeparation);

}  // namespace ekspedon
