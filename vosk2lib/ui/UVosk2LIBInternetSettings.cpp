#include "vosk2lib/ui/UVosk2LIBInternetSettings.h"

#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include "vosk2lib/ui/UDialogSeam.h"

#include <QMessageBox>

#include <memory>

namespace ekspedon {

QMessageBox* CreateCertificateBox(const QString& caption, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::NoButton);
  box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

void InstallCertificateMessageBox() {
  SetCertificateMessageHandler([](const QString& caption, const QString& text) {
    // Widgets live on the user-interface thread only; elsewhere the failed
    // request carries the reasons to its caller.
    if (!IsUserInterfaceThread()) return;
    std::unique_ptr<QMessageBox> box(CreateCertificateBox(caption, text));
    DialogExec(box.get());
  });
}

}  // namespace ekspedon
