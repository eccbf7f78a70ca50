#pragma once

// The program's shortcuts: desktop entry files ("<name>.desktop") on the
// user's desktop and in the program's own folder "Zeznawik PIT" of the
// user's applications folder. The folders are looked up anew on every call,
// so a moved desktop folder is followed.

#include <QString>

// The desktop entry file name of a shortcut.
QString ShortcutFileName(const QString& name);
// The user's desktop folder and the program's applications folder, each
// with its trailing "/".
QString DesktopShortcutFolder();
QString StartMenuShortcutFolder();

// Creates a shortcut to `target` (working folder: the target's folder) on
// the desktop and/or in the program's applications folder. An error of the
// applications folder part is ignored. False when a requested desktop
// shortcut could not be written.
bool CreateProgramShortcuts(const QString& target, const QString& name, const QString& description, bool desktop,
                            bool startMenu);
// Deletes the requested shortcuts; the program's applications folder is
// removed too when it is then empty. Errors are ignored.
void DeleteProgramShortcuts(const QString& name, bool desktop, bool startMenu);
// Which shortcuts exist; makes the program's applications folder when it
// is missing.
void FindProgramShortcuts(const QString& name, bool& desktop, bool& startMenu);

// The desktop entry text of a shortcut (values kept on one line, the
// program path quoted for the Exec key).
QString DesktopEntryText(const QString& target, const QString& name, const QString& description);
