/*
 * Builds the text of a desktop entry and writes, deletes or looks for it in two places, the
 * desktop and a subfolder of the applications folder. CreateProgramShortcuts makes the text once
 * and hands it to WriteEntry for each requested place. Creating, deleting and finding derive the
 * file name through the same ShortcutFileName, so a shortcut is found again only under the name it
 * was created with.
 */
#include "shell/uShortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Deleting and finding look in this folder alone, so after a change of the name the entries
// already written under the old one are no longer reached.
const QString kStartMenuFolder = QStringLiteral("Zeznawik PIT");

// Lets callers join folder and file name by plain concatenation. An empty folder becomes "/".
QString WithSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// A value of a desktop entry: one line, with the entry format's escapes.
QString EntryValue(const QString& v) {
  QString out;
  for (QChar c : v) {
    if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
    else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
    else out += c;
  }
  return out;
}

// The program path as one quoted argument of the Exec key.
QString ExecArgument(const QString& path) {
  QString quoted = QStringLiteral("\"");
  for (QChar c : path) {
    // These four keep a special meaning inside the quotes of an Exec argument. A $ becomes \$ here
    // and \\$ after EntryValue has doubled the backslash, and a reader undoes the two layers in
    // the opposite order.
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  quoted += QLatin1Char('"');
  // A "%" of the path is a literal one; the string escapes come on top.
  return EntryValue(quoted.replace(QLatin1Char('%'), QStringLiteral("%%")));
}

bool WriteEntry(const QString& file, const QString& text) {
  // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
  // leaves an earlier entry as it was. It remembers a write error and then fails the commit, which
  // is why write is not checked.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(text.toUtf8());
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadGroup | QFileDevice::ReadOther);
  return out.commit();
}

}  // namespace

QString ShortcutFileName(const QString& name) {
  // A name is a file name, never a path.
  QString n = name;
  // The name "PIT 1/2" gives the file "PIT 1_2.desktop".
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (n == QStringLiteral(".") || n == QStringLiteral("..")) n = QStringLiteral("_");
  return n + QStringLiteral(".desktop");
}

QString DesktopShortcutFolder() { return WithSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)); }

QString StartMenuShortcutFolder() {
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)) + kStartMenuFolder + u'/';
}

QString DesktopEntryText(const QString& target, const QString& name, const QString& description) {
  QString t = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
  t += QStringLiteral("Name=") + EntryValue(name) + u'\n';
  if (!description.isEmpty()) t += QStringLiteral("Comment=") + EntryValue(description) + u'\n';
  t += QStringLiteral("Exec=") + ExecArgument(target) + u'\n';
  // For the target /opt/app/run the working folder is /opt/app.
  t += QStringLiteral("Path=") + EntryValue(QFileInfo(target).absolutePath()) + u'\n';
  t += QStringLiteral("Terminal=false\n");
  return t;
}

bool CreateProgramShortcuts(const QString& target, const QString& name, const QString& description, bool desktop,
                            bool startMenu) {
  const QString text = DesktopEntryText(target, name, description);
  bool ok = true;
  if (desktop) {
    const QString folder = DesktopShortcutFolder();
    // mkpath also succeeds when the folder is already there; if it fails, the write is skipped and
    // the result is false.
    ok = QDir().mkpath(folder) && WriteEntry(folder + ShortcutFileName(name), text);
  }
  if (startMenu) {
    const QString folder = StartMenuShortcutFolder();
    if (QDir().mkpath(folder)) WriteEntry(folder + ShortcutFileName(name), text);
  }
  return ok;
}

void DeleteProgramShortcuts(const QString& name, bool desktop, bool startMenu) {
  if (desktop) QFile::remove(DesktopShortcutFolder() + ShortcutFileName(name));
  if (startMenu) {
    const QString folder = StartMenuShortcutFolder();
    QFile::remove(folder + ShortcutFileName(name));
    QDir().rmdir(folder);  // only when empty
  }
}

void FindProgramShortcuts(const QString& name, bool& desktop, bool& startMenu) {
  const QString folder = StartMenuShortcutFolder();
  QDir().mkpath(folder);
  desktop = QFileInfo(DesktopShortcutFolder() + ShortcutFileName(name)).isFile();
  startMenu = QFileInfo(folder + ShortcutFileName(name)).isFile();
}
