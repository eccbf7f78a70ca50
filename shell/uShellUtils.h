#pragma once

// Small services of the program's windows: opening an address or a file
// with the desktop's handler, the state of a key, the mouse cursor and the
// nested busy cursor.

#include <QString>

// Cursor numbers of the windows layer: 0 is the default cursor.
inline constexpr int crDefault = 0;
inline constexpr int crArrow = -2;
inline constexpr int crIBeam = -4;
inline constexpr int crSizeNS = -7;
inline constexpr int crSizeWE = -9;
inline constexpr int crHourGlass = -11;
inline constexpr int crNo = -18;
inline constexpr int crHandPoint = -21;
inline constexpr int crSizeAll = -22;

// Result codes of ShellOpen: above 32 means the handler took the name.
inline constexpr int kShellOpenOk = 42;
inline constexpr int kShellOpenNotFound = 2;      // no such file
inline constexpr int kShellOpenAccessDenied = 5;  // a name the program does not hand on
inline constexpr int kShellOpenFailed = 31;       // the desktop or the process start refused

// Opens FileName with the desktop's default handler and answers a result
// code; 0 and nothing done for an empty name. Handed on are http, https and
// mailto addresses (through the address check of the utility library),
// existing files inside the program's own folders (temporary, runtime and
// data folders) and the program's own executable, which is started anew
// with Parameters split into an argument list. Parameters for anything else
// are refused: no command line is ever built.
int ShellOpen(const QString& FileName, const QString& Parameters = QString());

// Virtual-key codes IsKeyDown understands.
inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;

// True when the key or mouse button was down at the last input event the
// program received; false for keys whose state the windows layer does not
// keep and without a windows layer.
bool IsKeyDown(int VirtualKey);

// Sets the mouse cursor of the whole program by its number (crDefault gives
// the cursor back to the windows); nothing without a windows layer.
void SetPlatformCursor(int Cursor);
// The cursor number shown for the whole program; crDefault when none is
// set or there is no windows layer.
int GetPlatformCursor();

// The nested busy cursor, on the utility library's program-wide counter:
// every begin shows the hourglass, the end that closes the outermost begin
// gives the default cursor back; an end without a begin leaves the counter
// at 0.
void BeginWaitCursor();
void EndWaitCursor();
// The depth of the busy periods now open.
int WaitCursorDepth();

// Begin and end of a busy period around a block, also when it throws.
class TWaitCursorScope {
 public:
  TWaitCursorScope() { BeginWaitCursor(); }
  ~TWaitCursorScope() { EndWaitCursor(); }
  TWaitCursorScope(const TWaitCursorScope&) = delete;
  TWaitCursorScope& operator=(const TWaitCursorScope&) = delete;
};
