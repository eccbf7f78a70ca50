#pragma once

// The certificate chooser: one line per row of a certificate list (then
// one line, not to be chosen, per file that was not opened, with the
// reason), the chosen certificate's subject and issuer texts below it,
// "Wybierz" and "Anuluj". "Wybierz" (or a double click) with a line chosen sets the list's
// CertIndex and closes with OK; with none it does nothing.

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace ekspedon {

class TCertList;

class TCertList_Form : public QDialog {
  Q_OBJECT

 public:
  // Caption "Wybór certyfikatu do podpisania danych", centred on `owner`.
  explicit TCertList_Form(TCertList& list, QWidget* owner = nullptr);

  // Shows the chooser modally on the user-interface thread; true when a
  // certificate was chosen (the list's CertIndex is set). On any other
  // thread no window opens and the answer is false.
  static bool Choose(TCertList& list, QWidget* owner = nullptr);

  QLabel* Header() const { return FHeader; }
  QListWidget* List() const { return FList; }
  QPlainTextEdit* SubjectText() const { return FSubject; }
  QPlainTextEdit* IssuerText() const { return FIssuer; }
  QPushButton* WybierzButton() const { return FWybierz; }
  QPushButton* AnulujButton() const { return FAnuluj; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int ChosenRow() const;  // -1 when no line is chosen
  void ShowTexts(int row);
  void Wybierz();

  TCertList& FCertList;
  QLabel* FHeader = nullptr;
  QListWidget* FList = nullptr;
  QPlainTextEdit* FSubject = nullptr;
  QPlainTextEdit* FIssuer = nullptr;
  QPushButton* FWybierz = nullptr;
  QPushButton* FAnuluj = nullptr;
};

}  // namespace ekspedon
