#pragma once

// The one code-page unit: every conversion between 8-bit texts (INI files,
// resources, the older mailbox interface) and UTF-16 goes through here.

#include <QByteArray>
#include <QString>

enum class TCodePage { Windows1250, Utf8, Latin1 };

// Windows-1250 by the unit's own table; its five unassigned bytes (0x81,
// 0x83, 0x88, 0x90, 0x98) decode to the C1 controls of the same number, so
// every byte text survives a round trip. Invalid UTF-8 decodes to U+FFFD.
QString DecodeText(const QByteArray& bytes, TCodePage cp);
// Characters the code page cannot hold become '?' (one '?' for a character
// beyond U+FFFF, and for a lone surrogate).
QByteArray EncodeText(const QString& text, TCodePage cp);

inline QString Cp1250ToUnicode(const QByteArray& bytes) { return DecodeText(bytes, TCodePage::Windows1250); }
inline QByteArray UnicodeToCp1250(const QString& text) { return EncodeText(text, TCodePage::Windows1250); }

// Whether the bytes are well-formed UTF-8 (used by readers that fall back to
// Windows-1250 when a file is not UTF-8).
bool IsValidUtf8(const QByteArray& bytes);
