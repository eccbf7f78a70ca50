#pragma once

// The windows the signing code asks through: the password of a PKCS#12
// certificate file and the question before the gateway's root certificate
// goes into the library's private trust. Both open on the user-interface
// thread only; on any other thread the prompt and the question answer "no"
// without a window (a sending thread learns of it through its error).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ekspedon {

// The password of one certificate file. The typed text is handed to the
// caller once and then wiped from the box; it is never stored. Asked again
// after a wrong password, it says that the password for the file was wrong
// and offers to skip the file ("Pomiń plik") instead of "Anuluj".
class TCertificatePasswordDialog : public QDialog {
  Q_OBJECT

 public:
  TCertificatePasswordDialog(const QString& file, bool wrongPassword = false, QWidget* owner = nullptr);
  ~TCertificatePasswordDialog() override;

  // Modal; true with the password when the user pressed "OK", false when
  // the file is to be skipped.
  static bool Ask(const QString& file, bool wrongPassword, QString& password, QWidget* owner = nullptr);

  QLabel* Prompt() const { return FPrompt; }
  QLineEdit* PasswordBox() const { return FPassword; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* AnulujButton() const { return FAnuluj; }

 private:
  QLabel* FPrompt = nullptr;
  QLineEdit* FPassword = nullptr;
  QPushButton* FOk = nullptr;
  QPushButton* FAnuluj = nullptr;
};

// Installs the password prompt and the root-certificate question (Yes/No,
// "Nie" as the default button) for the whole process. Part of the library's
// windows start-up.
void InitSigningWindows();

}  // namespace ekspedon
