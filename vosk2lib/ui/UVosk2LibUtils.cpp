/*
 * Sets up the windows layer at start-up and provides its message box, wait cursor and shell
 * hand-off. The two Init functions install the handlers through which other units reach the
 * screen. MessageBoxFor lets a dialog script answer first; otherwise it turns Windows flags into a
 * QMessageBox and the clicked button back into an identifier. A shell request passes the address
 * filter before the cursor changes or the desktop is called.
 */
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ui/UVosk2LIBRegistry.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

namespace {

// False both without an application object and with a plain QCoreApplication, where the cursor
// calls may not be used.
bool HasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

void ShowHourglass() {
  if (HasGui()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestoreCursor() {
  if (HasGui()) QGuiApplication::restoreOverrideCursor();
}

TNestedBusy g_waitCursor;

}  // namespace

void InstallBusyCursor() { SetBusyCursorHandler({&ShowHourglass, &RestoreCursor}); }

// HasGui() comes first because it also guards instance() against being null.
bool IsUserInterfaceThread() { return HasGui() && QThread::currentThread() == QCoreApplication::instance()->thread(); }

void InitProgramWindows() {
  InitLibraryStartupSettings();
  InstallBusyCursor();
}

namespace ekspedon {

void InitLibraryWindows() {
  InitLibraryStartupSettings();
  InstallBusyCursor();
  InstallRaportMessageBox();
  InstallCertificateMessageBox();
}

// Declared here because UDialogSeam.h does not offer it.
bool ScriptedMessageBox(const QString& Text, const QString& Caption, unsigned Flags, int& result);

int MessageBoxFor(QWidget* owner, const QString& Text, const QString& Caption, unsigned Flags) {
  int scripted = 0;
  if (ScriptedMessageBox(Text, Caption, Flags, scripted)) return scripted;
  QMessageBox box(owner);
  box.setWindowTitle(Caption);
  box.setText(Text);
  // Each group of bits is read on its own. For 0x134 (MB_YESNO, MB_ICONWARNING, MB_DEFBUTTON2) the
  // icon part is 0x30, the button part 4, and the default index 1, which is "Nie".
  switch (Flags & 0xF0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Button {
    const char16_t* caption;
    int id;
    QMessageBox::ButtonRole role;
  };
  static const Button kOk{u"OK", IDOK, QMessageBox::AcceptRole};
  static const Button kCancel{u"Anuluj", IDCANCEL, QMessageBox::RejectRole};
  static const Button kAbort{u"Przerwij", IDABORT, QMessageBox::RejectRole};
  static const Button kRetry{u"Ponów próbę", IDRETRY, QMessageBox::AcceptRole};
  static const Button kIgnore{u"Ignoruj", IDIGNORE, QMessageBox::AcceptRole};
  static const Button kYes{u"Tak", IDYES, QMessageBox::YesRole};
  static const Button kNo{u"Nie", IDNO, QMessageBox::NoRole};
  QList<Button> buttons;
  switch (Flags & 0x0F) {
    case MB_OKCANCEL: buttons = {kOk, kCancel}; break;
    case MB_ABORTRETRYIGNORE: buttons = {kAbort, kRetry, kIgnore}; break;
    case MB_YESNOCANCEL: buttons = {kYes, kNo, kCancel}; break;
    case MB_YESNO: buttons = {kYes, kNo}; break;
    case MB_RETRYCANCEL: buttons = {kRetry, kCancel}; break;
    // MB_OK and any unknown button value give a single OK, so the list is never empty.
    default: buttons = {kOk}; break;
  }
  QList<QPushButton*> pushButtons;
  // Both lists keep the same order; the default, escape and result lookups below rely on sharing
  // one index.
  for (const Button& b : buttons) pushButtons.append(box.addButton(QString::fromUtf16(b.caption), b.role));
  // Limited to the last button: MB_DEFBUTTON3 asks for index 2, but a box with two buttons gets
  // index 1.
  const int defaultIndex = std::min<int>(int((Flags >> 8) & 0x0F), int(pushButtons.size()) - 1);
  box.setDefaultButton(pushButtons[defaultIndex]);
  // Escape and the close button: cancel when there is one, else the box's only sensible answer.
  int escapeIndex = -1;
  for (int i = 0; i < buttons.size(); ++i)
    if (buttons[i].id == IDCANCEL) escapeIndex = i;
  if (escapeIndex < 0 && buttons.size() == 1) escapeIndex = 0;
  // Index 1 is "Nie". Abort/Retry/Ignore matches none of these rules, so no escape button is set
  // for it and QMessageBox applies its own choice.
  if (escapeIndex < 0 && (Flags & 0x0F) == MB_YESNO) escapeIndex = 1;
  if (escapeIndex >= 0) box.setEscapeButton(pushButtons[escapeIndex]);
  DialogExec(&box);
  const auto* clicked = box.clickedButton();
  for (int i = 0; i < pushButtons.size(); ++i)
    if (clicked == pushButtons[i]) return buttons[i].id;
  // Reached when no button of the list was clicked; the box then answers as if escaped.
  return escapeIndex >= 0 ? buttons[escapeIndex].id : IDCANCEL;
}

int AppMessageBox(const QString& Text, const QString& Caption, unsigned Flags) {
  return MessageBoxFor(nullptr, Text, Caption, Flags);
}

void BeginWaitCursor() {
  // Override cursors form a stack in Qt, so one is pushed only when Begin() reports true and
  // popped only when End() does.
  if (g_waitCursor.Begin()) ShowHourglass();
}

void EndWaitCursor() {
  if (g_waitCursor.End()) RestoreCursor();
}

QString ShellOpenTarget(const QString& FileName) {
  const QString trimmed = FileName.trimmed();
  if (trimmed.isEmpty()) return {};
  // Strict parsing rejects a malformed address instead of repairing it.
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  // A bare "mailto:" is refused, while "mailto:?subject=x" passes because it has a query.
  if (scheme == QLatin1String("mailto")) return url.path().isEmpty() && url.query().isEmpty() ? QString() : trimmed;
  if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()) return trimmed;
  // Local paths end here too: "C:/a.html" parses with the scheme "c".
  return {};
}

bool ShellOpenUnder(const QString& FileName, const QString& Parameters, void (*beginWait)(), void (*endWait)()) {
  if (!Parameters.isEmpty()) return false;
  const QString target = ShellOpenTarget(FileName);
  if (target.isEmpty()) return false;
  beginWait();
  // Parsed in the same mode as in ShellOpenTarget, so what is opened is what was checked.
  const bool ok = QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
  endWait();
  return ok;
}

bool ShellOpen(const QString& FileName, const QString& Parameters) {
  return ShellOpenUnder(FileName, Parameters, &BeginWaitCursor, &EndWaitCursor);
}

bool ShowFileInExplorer(const QString& FileName) {
  const QFileInfo fi(FileName);
  if (FileName.isEmpty() || !fi.exists()) return false;
  // The parent folder is opened even when the name is itself a folder: "C:/a/b" opens "C:/a".
  const QFileInfo folder(fi.absolutePath());
  if (!folder.isDir()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

QPoint GetMousePos() { return QCursor::pos(); }

}  // namespace ekspedon
