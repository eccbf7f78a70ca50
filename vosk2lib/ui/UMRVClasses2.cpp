/*
 * Keeps windows on the screen, sets which window owns another, and passes mail and links to the
 * desktop. A form corrects its position each time it is shown, unless it opted out. Ownership is
 * set between native window handles, so those are created first where needed. SendMailTo and
 * mrv::ShellOpen share one nesting wait-cursor counter, so every BeginWaitCursor needs its
 * EndWaitCursor.
 */
#include "vosk2lib/ui/UMRVClasses2.h"

#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <QWindow>

namespace ekspedon {

namespace {

TNestedBusy g_mrvWaitCursor;

bool HasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

TMRVForm::TMRVForm(QWidget* AOwner) : QDialog(AOwner) {}

void TMRVForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // NoExpose is read at each show, so it has to be set before the window is shown to have an
  // effect.
  if (!NoExpose) FitFormToWorkArea(this);
}

void FitFormToWorkArea(QWidget* Form) {
  if (Form == nullptr) return;
  QScreen* screen = Form->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect workArea = screen->availableGeometry();
  if (Form->isWindow()) {
    const QPoint pos = FitFormToWorkAreaPos(Form->frameGeometry(), workArea);
    if (pos != Form->frameGeometry().topLeft()) Form->move(pos);
    return;
  }
  // A child's position is relative to its parent, so it is checked in screen coordinates and
  // mapped back. With the parent's origin at (100,50), a target of (120,80) becomes move(20,30). A
  // widget that is not a window always has a parent, so parentWidget() is not null here.
  const QRect global(Form->mapToGlobal(QPoint(0, 0)), Form->size());
  const QPoint pos = FitFormToWorkAreaPos(global, workArea);
  if (pos != global.topLeft()) Form->move(Form->parentWidget()->mapFromGlobal(pos));
}

void SetOwnerWindow(QWidget* Control, QWindow* Window) {
  if (Control == nullptr) return;
  QWidget* top = Control->window();
  // Without this call windowHandle() may still be null, and the owner would silently not be set.
  top->winId();  // the native window the owner is set on
  if (QWindow* handle = top->windowHandle()) handle->setTransientParent(Window);
}

void SetFormOwner(QWidget* Control, QWidget* Form) {
  if (Control == nullptr) return;
  // Stays null when Form is null, which clears an owner set earlier.
  QWindow* owner = nullptr;
  if (Form != nullptr) {
    Form->window()->winId();
    owner = Form->window()->windowHandle();
  }
  SetOwnerWindow(Control, owner);
}

int ActiveMessageBox(const QString& Text, const QString& Caption, unsigned Flags) {
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  return MessageBoxFor(owner, Text, Caption, Flags);
}

bool SendMailTo(const QString& Address, const QString& Subject, const QString& Body) {
  const QUrl url(MailtoAddress(Address, Subject, Body), QUrl::TolerantMode);
  if (!url.isValid() || Address.trimmed().isEmpty()) return false;
  mrv::BeginWaitCursor();
  const bool ok = QDesktopServices::openUrl(url);
  mrv::EndWaitCursor();
  return ok;
}

void SendMapiMail(const QString& Recipient, const QString& RecipientName, const QString& Subject,
                  const QStringList& Body, const QString& Attachments, bool Interactive, QWidget* Window) {
  Q_UNUSED(RecipientName);
  Q_UNUSED(Attachments);
  Q_UNUSED(Interactive);
  Q_UNUSED(Window);
  try {
    const QUrl url(MailtoAddress(Recipient, Subject, Body.join(QLatin1Char('\n'))), QUrl::TolerantMode);
    if (url.isValid()) QDesktopServices::openUrl(url);
  } catch (...) {
    // Handing a mail to the mail program is best effort and has no result.
  }
}

namespace mrv {

void BeginWaitCursor() {
  // Begin() stands first so that the count also moves without a GUI application; EndWaitCursor
  // keeps the same order and the two stay in step.
  if (g_mrvWaitCursor.Begin() && HasGui()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWaitCursor() {
  if (g_mrvWaitCursor.End() && HasGui()) QGuiApplication::restoreOverrideCursor();
}

bool ShellOpen(const QString& FileName, const QString& Parameters) {
  return ShellOpenUnder(FileName, Parameters, &BeginWaitCursor, &EndWaitCursor);
}

}  // namespace mrv

}  // namespace ekspedon
