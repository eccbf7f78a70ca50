#pragma once

// Small routines of the utility library shared by the program and the
// sending library: packed settings texts, Base64 texts in the 8-bit code
// page, the nested busy cursor and the library's start-up settings.

#include "platform/FormatSettings.h"

#include <QByteArray>
#include <QString>

// ---- Packed texts -------------------------------------------------------
// Packed form: the text's UTF-16LE bytes in one zlib stream, Base64 encoded
// (standard alphabet, "=" padding) on a single line; ASCII only. The empty
// text packs to the empty text.

inline constexpr int kPackTextDefaultLevel = -1;  // zlib's default level
inline constexpr int kPackTextBestLevel = 9;
// Ceiling for an unpacked text (bytes of UTF-16).
inline constexpr qsizetype kPackedTextInflateLimit = qsizetype(16) * 1024 * 1024;

QString PackText(const QString& text, int level = kPackTextDefaultLevel);
// The reverse of PackText; line breaks and blanks in the input are skipped.
// Damaged input (not Base64, not a zlib stream, an odd byte count, too large)
// raises EZLibError (vosk2lib/UVosk2ZLib.h).
QString UnpackText(const QString& packed);

// ---- Base64 texts ---------------------------------------------------------
// The text's bytes in the library's 8-bit code page (Windows-1250), Base64
// with CR LF after every 76 characters; the empty text gives "".
QString EncodeTextBase64(const QString& text);
// Base64 decoded (characters outside the alphabet skipped); the bytes are
// read as UTF-8 or UTF-16 (LE or BE) when they begin with that byte-order
// mark, otherwise as Windows-1250.
QString DecodeTextBase64(const QString& text);

// ---- Busy cursor ----------------------------------------------------------
// Nesting counter of a busy period. Begin reports whether it opened the first
// period (the cursor is to be switched on); End whether it closed the last
// one (the cursor is to be restored). An End without an open period does
// nothing and reports false.
class TNestedBusy {
 public:
  bool Begin() { return depth_++ == 0; }
  bool End() {
    if (depth_ == 0) return false;
    return --depth_ == 0;
  }
  int Depth() const { return depth_; }

 private:
  int depth_ = 0;
};

// What shows and restores the screen cursor; the window side installs one
// (vosk2lib/ui), so model code may open busy periods without knowing about
// windows. Without a handler the periods are only counted.
struct TBusyCursorHandler {
  void (*Show)() = nullptr;     // remember the current cursor, show the hourglass
  void (*Restore)() = nullptr;  // put the remembered cursor back
};
void SetBusyCursorHandler(TBusyCursorHandler handler);

// The library's nested busy cursor. The cursor belongs to the screen: calls
// from any thread other than the application's main thread do nothing.
void BeginBusy();
void EndBusy();
int BusyDepth();

// ---- Start-up settings ------------------------------------------------------
// Two-digit years are placed in the hundred years that begin this many years
// before the current year (in 2018: 1923 to 2022); ExpandTwoDigitYear and the
// process-wide window are in platform/FormatSettings.h.
inline constexpr int kTwoDigitYearCenturyWindow = 95;
// Floating-point rounding to nearest and the two-digit-year window of the
// date readers. Made when the unit is loaded (the program's start, the
// sending library's load); the windows start-ups repeat it for their thread.
void InitLibraryStartupSettings();
