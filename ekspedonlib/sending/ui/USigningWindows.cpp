/*
 * Builds the password dialog and hooks it, together with a yes/no box, into the signing code as
 * process-wide callbacks. InitSigningWindows registers both; a password request then runs through
 * Ask, which shows the dialog modally and copies the text out only after OK. Each callback turns a
 * call from another thread into a refusal.
 */
#include "ekspedonlib/sending/ui/USigningWindows.h"

#include "ekspedonlib/sending/PodpisElektronicznyUnit.h"
#include "ekspedonlib/sending/URootCertificates.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ekspedon {

TCertificatePasswordDialog::TCertificatePasswordDialog(const QString& file, bool wrongPassword, QWidget* owner)
    : QDialog(owner) {
  setWindowTitle(QStringLiteral("Hasło certyfikatu"));
  setObjectName(QStringLiteral("CertificatePassword"));
  FPrompt = new QLabel(wrongPassword ? QStringLiteral("Podane hasło do pliku certyfikatu „") + file +
                                           QStringLiteral("” jest nieprawidłowe.\nPodaj je ponownie albo pomiń ten plik:")
                                     : QStringLiteral("Podaj hasło do pliku certyfikatu „") + file + QStringLiteral("”:"),
                       this);
  // The file name is part of the text; as plain text, a name containing markup characters is shown
  // literally.
  FPrompt->setTextFormat(Qt::PlainText);
  FPassword = new QLineEdit(this);
  FPassword->setEchoMode(QLineEdit::Password);
  FPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  FPassword->setContextMenuPolicy(Qt::NoContextMenu);
  FOk = new QPushButton(QStringLiteral("OK"), this);
  FAnuluj = new QPushButton(wrongPassword ? QStringLiteral("Pomiń plik") : QStringLiteral("Anuluj"), this);
  FOk->setDefault(true);
  FAnuluj->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FOk);
  buttons->addWidget(FAnuluj);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPrompt);
  layout->addWidget(FPassword);
  layout->addLayout(buttons);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

// The box is a child widget, destroyed later by the base class, so it still exists here.
TCertificatePasswordDialog::~TCertificatePasswordDialog() { FPassword->clear(); }

bool TCertificatePasswordDialog::Ask(const QString& file, bool wrongPassword, QString& password, QWidget* owner) {
  // Cleared before any return, so false goes with an empty password whatever the caller passed in.
  password.clear();
  if (!IsUserInterfaceThread()) return false;
  TCertificatePasswordDialog dialog(file, wrongPassword, owner);
  const bool ok = DialogExec(&dialog) == QDialog::Accepted;
  if (ok) password = dialog.FPassword->text();
  // The text is copied first, since clearing the box would lose it; a cancelled entry is cleared
  // as well.
  dialog.FPassword->clear();
  return ok;
}

void InitSigningWindows() {
  SetCertificatePasswordPrompt([](const QString& file, bool wrongPassword, QString& password) {
    return TCertificatePasswordDialog::Ask(file, wrongPassword, password, QApplication::activeWindow());
  });
  SetRootCertificatesQuestion([](const QString& caption, const QString& text) {
    if (!IsUserInterfaceThread()) return false;
    // MB_DEFBUTTON2 puts the default on No; any result other than Yes also gives false.
    return MessageBoxFor(QApplication::activeWindow(), text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
  });
}

}  // namespace ekspedon
