#pragma once

// Window-side functions of the utility unit: the cursor behind the shared
// busy periods, and the sending library's message box, wait cursor and shell
// hand-off. The shell hand-off opens only web and e-mail addresses
// (http, https, mailto) through the desktop; no command line is ever built.

#include <QPoint>
#include <QString>

class QWidget;

// Makes BeginBusy/EndBusy (vosk2lib/UVosk2LibUtils.h) show the hourglass as
// the application's override cursor. Called once at start-up by each
// deliverable that has windows.
void InstallBusyCursor();

// True on the thread of the application's windows (a QApplication exists and
// this is its thread).
bool IsUserInterfaceThread();

// Start-up of the program's windows layer, before any window opens: the
// library's start-up settings and the busy cursor.
void InitProgramWindows();

namespace ekspedon {

// Start-up of the sending library's windows layer, when the library is
// loaded: the start-up settings, the busy cursor of its own copy of the
// utility code, the box of the collected registry reports and the box of a
// refused server certificate.
void InitLibraryWindows();

// Message-box flags and answers with the values of the Windows message box,
// which the library's callers pass and compare.
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                          MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
                          MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40,
                          MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// A modal message box with the buttons and icon of Flags (Polish captions),
// owned by `owner` (none: the application's box); the pressed button's
// identifier. Closing the box answers IDCANCEL when it has a cancel button,
// otherwise the single button's identifier (IDOK, or IDNO for Yes/No).
int MessageBoxFor(QWidget* owner, const QString& Text, const QString& Caption, unsigned Flags);
// The application's message box.
int AppMessageBox(const QString& Text, const QString& Caption, unsigned Flags);

// Nested wait cursor of the utility unit: the first Begin shows the hourglass,
// the matching last End restores the cursor; an End without a Begin does
// nothing.
void BeginWaitCursor();
void EndWaitCursor();

// The address when ShellOpen may hand it to the desktop: a valid http or
// https address with a host, or a mailto address; "" otherwise.
QString ShellOpenTarget(const QString& FileName);
// Opens a web or e-mail address in the user's program under the wait cursor.
// False for an empty name, any other kind of name (local files included),
// any Parameters (no command line is built), or when the desktop refuses.
bool ShellOpen(const QString& FileName, const QString& Parameters = QString());
// The one shell hand-off behind both units' ShellOpen, under the wait cursor
// of the caller's unit.
bool ShellOpenUnder(const QString& FileName, const QString& Parameters, void (*beginWait)(), void (*endWait)());
// Opens the folder of an existing file in the file manager (the file itself
// cannot be selected through the desktop services); false when the file does
// not exist or the desktop refuses.
bool ShowFileInExplorer(const QString& FileName);
// The mouse position on the screen.
QPoint GetMousePos();

}  // namespace ekspedon
