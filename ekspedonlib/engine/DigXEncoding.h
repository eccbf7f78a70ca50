#pragma once

// The outer encoding of binding definitions: a text of 16-bit characters in
// which every character stands for one byte, the byte whose Windows-1250
// character it is. The five bytes Windows-1250 leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) stand as the control characters of the same number.
// Turning every character back into its byte gives the UTF-8 XML document.
//
// The table is the platform's Windows-1250 (platform/CodePage.h); it also
// reads the 8-bit (ANSI) texts of old definitions.

#include <QByteArray>
#include <QString>

// Text to bytes. A character that stands for no byte becomes '?'.
QByteArray DigXTextToBytes(const QString& text);
// Bytes to text (every byte has a character).
QString DigXBytesToText(const QByteArray& bytes);

// The text of a definition as the program's resources keep it:
// "zipdeflate:" and a zlib stream of the text in UTF-16LE. Empty for a
// resource of another form or a damaged stream.
QString DigXResourceText(const QByteArray& resource);

// The same mapping used for 8-bit (ANSI) texts.
inline QString AnsiToUnicode(const QByteArray& bytes) { return DigXBytesToText(bytes); }
inline QByteArray UnicodeToAnsi(const QString& text) { return DigXTextToBytes(text); }
