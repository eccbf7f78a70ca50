#pragma once

// The one road of every modal question the sending library asks: message
// boxes, input boxes, file dialogs and its own modal windows. Normally each
// opens as a real window; while a TDialogScript is alive the script answers
// instead, on the same thread and without a nested event loop, and records
// every request, so tests drive the windows offscreen.

#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace ekspedon {

enum class TDialogKind { MessageBox, InputBox, OpenFile, SaveFile, Modal };

struct TDialogRequest {
  TDialogKind Kind = TDialogKind::MessageBox;
  QString Caption;  // the box's title (Modal: the window title)
  QString Text;     // the message, or the input box's prompt
  unsigned Flags = 0;  // message-box flags (MB_*)
  QString Value;    // the input box's text, the proposed file name
  QString Filter;   // file dialogs: "Name|*.ext|..." as the library passes it
  QDialog* Dialog = nullptr;  // Modal: the window, shown; valid only while it is answered
};

// Result: the button identifier (IDOK, IDYES, ...), for a file or input box
// nonzero when accepted, for a modal window its QDialog result (the window is
// closed with it unless the step closed it already). Value: the text typed or
// the file chosen.
struct TDialogAnswer {
  int Result = 0;
  QString Value;
};

using TDialogStep = std::function<TDialogAnswer(const TDialogRequest&)>;

// Installed for its lifetime (one at a time). Steps answer the requests in
// order; a request without a step left is answered as if the box were closed
// and counted in Unanswered().
class TDialogScript {
 public:
  TDialogScript();
  ~TDialogScript();
  TDialogScript(const TDialogScript&) = delete;
  TDialogScript& operator=(const TDialogScript&) = delete;

  TDialogScript& Answer(int result, const QString& value = QString());
  TDialogScript& Then(TDialogStep step);

  // Every request so far (Dialog pointers are cleared once answered).
  const QList<TDialogRequest>& Requests() const { return FRequests; }
  int Unanswered() const { return FUnanswered; }
  int PendingSteps() const { return int(FSteps.size()); }

  // Used by the seam.
  bool Take(TDialogRequest& request, TDialogAnswer& answer);

 private:
  QList<TDialogStep> FSteps;
  QList<TDialogRequest> FRequests;
  int FUnanswered = 0;
};

// The installed script, or none.
TDialogScript* ActiveDialogScript();

// The message box of MessageBoxFor: the pressed button's identifier.
int DialogMessageBox(QWidget* owner, const QString& Text, const QString& Caption, unsigned Flags);
// A one-line input box; true with the typed text when confirmed.
bool DialogInputBox(QWidget* owner, const QString& Caption, const QString& Prompt, QString& Value);
// File dialogs; Filter in the library's form ("Pliki html|*.html|Wszystkie pliki|*.*").
bool DialogOpenFile(QWidget* owner, const QString& Title, const QString& Filter, const QString& DefaultExt,
                    QString& FileName);
bool DialogSaveFile(QWidget* owner, const QString& Title, const QString& Filter, const QString& DefaultExt,
                    QString& FileName);
// Runs a modal window: exec() normally, the script's step under a script.
int DialogExec(QDialog* Dialog);

// The library's filter text as Qt name filters ("Pliki html (*.html);;...").
QString QtNameFilters(const QString& Filter);

}  // namespace ekspedon
