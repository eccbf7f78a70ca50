#pragma once

// Window-side half of the sending library's shared classes: the base of its
// windows, the placement into the work area, window ownership, the message
// box owned by the active window, and the e-mail and shell hand-offs.

#include <QDialog>
#include <QString>
#include <QStringList>

class QWindow;

namespace ekspedon {

// The base of the library's windows. Each time it is shown it is moved so
// that at least half of it lies in the work area of its screen, unless
// NoExpose is set.
class TMRVForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMRVForm(QWidget* AOwner = nullptr);

  bool NoExpose = false;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Moves a window so that at least half of it lies in the work area of its
// screen, and no edge left of or above it.
void FitFormToWorkArea(QWidget* Form);

// Makes Form's window (none: no owner) the owner of Control's window, so it
// stays above it; nothing for no control.
void SetFormOwner(QWidget* Control, QWidget* Form);
void SetOwnerWindow(QWidget* Control, QWindow* Window);

// The message box owned by the active modal window, else the active window;
// without either the application's box. The pressed button's identifier
// (vosk2lib/ui/UVosk2LibUtils.h).
int ActiveMessageBox(const QString& Text, const QString& Caption, unsigned Flags);

// Opens a new e-mail in the user's mail program (a mailto address with the
// encoded subject and body) under this unit's wait cursor; true when the
// desktop accepted it.
bool SendMailTo(const QString& Address, const QString& Subject, const QString& Body);

// The mail hand-off in place of the mail program's sending interface: a new
// e-mail to Recipient with Subject and the Body lines opens in the user's mail
// program, which always lets the user check it before sending. Attachments
// cannot travel through a mailto address and are left to the user;
// RecipientName, Interactive and Window are accepted and not used. Errors are
// swallowed.
void SendMapiMail(const QString& Recipient, const QString& RecipientName, const QString& Subject,
                  const QStringList& Body, const QString& Attachments, bool Interactive, QWidget* Window);

// This unit's own wait cursor and shell hand-off: the same rules as those of
// vosk2lib/ui/UVosk2LibUtils.h, with a nesting count of their own.
namespace mrv {
void BeginWaitCursor();
void EndWaitCursor();
bool ShellOpen(const QString& FileName, const QString& Parameters = QString());
}  // namespace mrv

}  // namespace ekspedon
