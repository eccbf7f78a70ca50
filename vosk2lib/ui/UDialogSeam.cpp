/*
 * Opens message boxes, input boxes, file dialogs and modal dialogs, or lets a TDialogScript answer
 * in the user's place. While a script exists, each request is described in a TDialogRequest and
 * passed to Take, whose answer is turned into the function's result; without one, the real dialog
 * runs. Message boxes take a detour: MessageBoxFor calls ScriptedMessageBox first. A request for
 * which no step is left is treated as a dismissed dialog.
 */
#include "vosk2lib/ui/UDialogSeam.h"

#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>

namespace ekspedon {

namespace {
// Not owned: the script's constructor sets it and its destructor clears it, so it is valid only
// during the script's lifetime.
TDialogScript* gScript = nullptr;

// The answer of a box closed without a choice.
int ClosedAnswer(unsigned flags) {
  // The low four bits hold the button set and the icon bits lie above them: MB_YESNO with
  // MB_ICONWARNING is 0x34, which masks to 0x04 and gives IDNO.
  switch (flags & 0x0F) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    default: return IDCANCEL;
  }
}
}  // namespace

TDialogScript::TDialogScript() {
  Q_ASSERT(gScript == nullptr);
  gScript = this;
}

TDialogScript::~TDialogScript() {
  // The comparison keeps the destruction of a script that is not the active one from switching the
  // active one off.
  if (gScript == this) gScript = nullptr;
}

TDialogScript& TDialogScript::Answer(int result, const QString& value) {
  return Then([result, value](const TDialogRequest&) { return TDialogAnswer{result, value}; });
}

TDialogScript& TDialogScript::Then(TDialogStep step) {
  FSteps.append(std::move(step));
  return *this;
}

// Records the request whether or not a step is left. On false the answer is untouched and the
// caller supplies its own cancel result.
bool TDialogScript::Take(TDialogRequest& request, TDialogAnswer& answer) {
  FRequests.append(request);
  // Only the recorded copy loses the pointer, because the record can outlive the dialog; the step
  // still receives it in request.
  FRequests.last().Dialog = nullptr;
  if (FSteps.isEmpty()) {
    ++FUnanswered;
    return false;
  }
  // The step leaves the queue before it runs, so if it opens another dialog, that one gets the
  // next step.
  TDialogStep step = FSteps.takeFirst();
  answer = step(request);
  return true;
}

TDialogScript* ActiveDialogScript() { return gScript; }

int DialogMessageBox(QWidget* owner, const QString& Text, const QString& Caption, unsigned Flags) {
  return MessageBoxFor(owner, Text, Caption, Flags);
}

// Called first by MessageBoxFor.
bool ScriptedMessageBox(const QString& Text, const QString& Caption, unsigned Flags, int& result) {
  if (gScript == nullptr) return false;
  TDialogRequest request;
  request.Kind = TDialogKind::MessageBox;
  request.Caption = Caption;
  request.Text = Text;
  request.Flags = Flags;
  TDialogAnswer answer;
  result = gScript->Take(request, answer) ? answer.Result : ClosedAnswer(Flags);
  return true;
}

bool DialogInputBox(QWidget* owner, const QString& Caption, const QString& Prompt, QString& Value) {
  if (gScript != nullptr) {
    TDialogRequest request;
    request.Kind = TDialogKind::InputBox;
    request.Caption = Caption;
    request.Text = Prompt;
    request.Value = Value;
    TDialogAnswer answer;
    // Result 0 means cancelled, and Value then keeps what the caller passed in.
    if (!gScript->Take(request, answer) || answer.Result == 0) return false;
    Value = answer.Value;
    return true;
  }
  bool ok = false;
  const QString text = QInputDialog::getText(owner, Caption, Prompt, QLineEdit::Normal, Value, &ok);
  if (ok) Value = text;
  return ok;
}

QString QtNameFilters(const QString& Filter) {
  const QStringList parts = Filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

namespace {
bool FileDialog(QWidget* owner, TDialogKind kind, const QString& Title, const QString& Filter,
                const QString& DefaultExt, QString& FileName) {
  if (gScript != nullptr) {
    TDialogRequest request;
    request.Kind = kind;
    request.Caption = Title;
    request.Filter = Filter;
    request.Value = FileName;
    TDialogAnswer answer;
    // An empty name also counts as cancelled. DefaultExt is not applied on this path, so a
    // scripted name must bring its own extension.
    if (!gScript->Take(request, answer) || answer.Result == 0 || answer.Value.isEmpty()) return false;
    FileName = answer.Value;
    return true;
  }
  QFileDialog dialog(owner, Title, FileName, QtNameFilters(Filter));
  dialog.setAcceptMode(kind == TDialogKind::SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // AnyFile lets the user name a file that does not exist yet, which saving needs and opening must
  // refuse.
  dialog.setFileMode(kind == TDialogKind::SaveFile ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!DefaultExt.isEmpty()) dialog.setDefaultSuffix(DefaultExt.toLower());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = dialog.selectedFiles().constFirst();
  return true;
}
}  // namespace

bool DialogOpenFile(QWidget* owner, const QString& Title, const QString& Filter, const QString& DefaultExt,
                    QString& FileName) {
  return FileDialog(owner, TDialogKind::OpenFile, Title, Filter, DefaultExt, FileName);
}

bool DialogSaveFile(QWidget* owner, const QString& Title, const QString& Filter, const QString& DefaultExt,
                    QString& FileName) {
  return FileDialog(owner, TDialogKind::SaveFile, Title, Filter, DefaultExt, FileName);
}

int DialogExec(QDialog* Dialog) {
  if (gScript == nullptr) return Dialog->exec();
  TDialogRequest request;
  request.Kind = TDialogKind::Modal;
  request.Caption = Dialog->windowTitle();
  request.Dialog = Dialog;
  if (auto* box = qobject_cast<QMessageBox*>(Dialog)) request.Text = box->text();
  // Becomes null if the step deletes the dialog, after which Dialog must not be touched.
  QPointer<QDialog> guard(Dialog);
  Dialog->setResult(0);
  // show() returns at once, where exec() would block before the script is asked; processing events
  // lets the dialog appear before the step works on it.
  Dialog->show();
  QCoreApplication::processEvents();
  TDialogAnswer answer;
  const bool answered = gScript->Take(request, answer);
  if (guard.isNull()) return answer.Result;
  // A step may close the dialog itself, say by pressing a button. It is then hidden and its own
  // result stands; answer.Result is applied only while it is still open.
  if (Dialog->isVisible()) Dialog->done(answered ? answer.Result : QDialog::Rejected);
  return Dialog->result();
}

}  // namespace ekspedon
