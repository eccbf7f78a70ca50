/*
 * Opens addresses and files through the desktop, and answers key and cursor questions through Qt.
 * ShellOpen sorts its argument into an accepted address, the program's own executable or a file in
 * one of the program's folders, and answers a code for the outcome. The cursor functions share one
 * flag that tells whether this unit has an override cursor on Qt's stack, so it adds at most one
 * and removes only its own. The wait cursor sits on top of them and follows the busy depth.
 */
#include "shell/uShellUtils.h"

#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace {

// Null without an application object or with one that has no GUI; the key and cursor functions
// then answer their neutral value instead of calling QGuiApplication.
QGuiApplication* Gui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

// The folders whose files the program itself writes.
QStringList OwnFolders() {
  QStringList folders{QDir::tempPath()};
  for (auto loc : {QStandardPaths::RuntimeLocation, QStandardPaths::AppDataLocation,
                   QStandardPaths::AppLocalDataLocation, QStandardPaths::CacheLocation}) {
    const QString path = QStandardPaths::writableLocation(loc);
    if (!path.isEmpty()) folders << path;
  }
  QStringList canonical;
  for (const QString& f : folders) {
    const QString c = QFileInfo(f).canonicalFilePath();
    // A folder that does not exist has an empty canonical path. It must be left out, because
    // InsideOwnFolder would turn it into "/" and match every absolute Unix path.
    if (!c.isEmpty()) canonical << c;
  }
  return canonical;
}

bool InsideOwnFolder(const QString& canonicalFile) {
  for (const QString& folder : OwnFolders()) {
    // The added slash keeps the match to whole folder names: "/tmp/app" covers "/tmp/app/a.pdf"
    // but not "/tmp/app2/a.pdf".
    if (canonicalFile.startsWith(folder + QLatin1Char('/'))) return true;
  }
  return false;
}

// An address may be refused by the check without being meant as a file.
bool LooksLikeAddress(const QString& name) {
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  // A colon at position 1 is a drive letter, so "C:/a.pdf" is a file, while "mailto:x" with its
  // colon at 6 looks like an address. In "dir/a:b" the slash comes before the colon, so it is a
  // file too.
  return colon > 1 && !name.left(colon).contains(QLatin1Char('/'));
}

struct TCursorMap {
  int number;
  Qt::CursorShape shape;
};
constexpr TCursorMap kCursors[] = {
    {crArrow, Qt::ArrowCursor},     {crIBeam, Qt::IBeamCursor},          {crSizeNS, Qt::SizeVerCursor},
    {crSizeWE, Qt::SizeHorCursor},  {crHourGlass, Qt::WaitCursor},       {crNo, Qt::ForbiddenCursor},
    {crHandPoint, Qt::PointingHandCursor}, {crSizeAll, Qt::SizeAllCursor},
};

Qt::CursorShape ShapeOf(int number) {
  for (const auto& c : kCursors)
    if (c.number == number) return c.shape;
  return Qt::ArrowCursor;
}

int NumberOf(Qt::CursorShape shape) {
  for (const auto& c : kCursors)
    if (c.shape == shape) return c.number;
  return crDefault;
}

// Whether this unit holds an override cursor of its own on the stack.
bool g_ownOverride = false;

}  // namespace

// The order of the checks decides the result: addresses come first, then the program itself, the
// only target that may have parameters, and last the files in its own folders.
int ShellOpen(const QString& FileName, const QString& Parameters) {
  if (FileName.isEmpty()) return 0;
  TWaitCursorScope busy;
  const QString address = ekspedon::ShellOpenTarget(FileName);
  if (!address.isEmpty()) {
    if (!Parameters.isEmpty()) return kShellOpenAccessDenied;
    // Strict parsing leaves a malformed address invalid instead of repairing it, and the opening
    // then fails.
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)) ? kShellOpenOk : kShellOpenFailed;
  }
  const QString local = FileName.startsWith(QLatin1String("file:")) ? QUrl(FileName).toLocalFile() : FileName;
  // An existing file whose name merely looks like an address, such as "notes:1.txt", still goes on
  // as a file.
  if (local.isEmpty() || (LooksLikeAddress(local) && !QFileInfo::exists(local))) return kShellOpenAccessDenied;
  const QFileInfo info(local);
  if (!info.exists() || !info.isFile()) return kShellOpenNotFound;
  // Links are resolved before the comparisons, so a link is judged by the file it leads to.
  const QString canonical = info.canonicalFilePath();
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  if (!self.isEmpty() && canonical == self) {
    // splitCommand cuts at spaces and keeps quoted parts whole: two words in double quotes arrive
    // as one argument.
    return QProcess::startDetached(self, QProcess::splitCommand(Parameters)) ? kShellOpenOk : kShellOpenFailed;
  }
  if (!Parameters.isEmpty() || !InsideOwnFolder(canonical)) return kShellOpenAccessDenied;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(canonical)) ? kShellOpenOk : kShellOpenFailed;
}

// Qt's state follows the events handled so far, not the device at this instant. Keys outside the
// list answer false.
bool IsKeyDown(int VirtualKey) {
  if (!Gui()) return false;
  switch (VirtualKey) {
    case VK_LBUTTON: return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    case VK_RBUTTON: return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    case VK_MBUTTON: return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
    case VK_SHIFT: return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    case VK_CONTROL: return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    case VK_MENU: return QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    default: return false;
  }
}

void SetPlatformCursor(int Cursor) {
  if (!Gui()) return;
  if (Cursor == crDefault) {
    // The flag is cleared as it is read, so a repeated crDefault does not take another owner's
    // cursor off the stack.
    if (std::exchange(g_ownOverride, false)) QGuiApplication::restoreOverrideCursor();
    return;
  }
  if (g_ownOverride) {
    // Changes the cursor in place, so a single restore is enough however many shapes were set in
    // between.
    QGuiApplication::changeOverrideCursor(QCursor(ShapeOf(Cursor)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(ShapeOf(Cursor)));
    g_ownOverride = true;
  }
}

int GetPlatformCursor() {
  if (!Gui()) return crDefault;
  const QCursor* c = QGuiApplication::overrideCursor();
  // Reads the top override cursor whoever set it; a shape missing from the table answers
  // crDefault.
  return c ? NumberOf(c->shape()) : crDefault;
}

void BeginWaitCursor() {
  BeginBusy();
  SetPlatformCursor(crHourGlass);
}

void EndWaitCursor() {
  EndBusy();
  // The depth is read after EndBusy, so of two nested waits the inner end keeps the hourglass at
  // depth 1 and the outer one removes it at 0.
  SetPlatformCursor(BusyDepth() > 0 ? crHourGlass : crDefault);
}

int WaitCursorDepth() { return BusyDepth(); }
