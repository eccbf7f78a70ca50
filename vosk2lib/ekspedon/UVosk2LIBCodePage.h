#pragma once

// The sending library's 8-bit ("ANSI") code page: Windows-1250 (Central
// European) whatever the machine's locale, so Polish letters convert the same
// way everywhere. Every conversion between 8-bit and wide text inside the
// library goes through these two functions.

#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>

namespace ekspedon {

inline constexpr int kAnsiCodePage = 1250;
inline constexpr TCodePage kAnsiTCodePage = TCodePage::Windows1250;

// Characters Windows-1250 cannot hold become '?'.
inline QByteArray StringToAnsi(const QString& text) { return EncodeText(text, kAnsiTCodePage); }
inline QString AnsiToString(const QByteArray& bytes) { return DecodeText(bytes, kAnsiTCodePage); }

}  // namespace ekspedon
