/*
 * Builds the information box for registry reports and registers a presenter that creates one box
 * per display, runs it through DialogExec and deletes it afterwards.
 */
#include "vosk2lib/ui/UVosk2LIBRegistry.h"

#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include "vosk2lib/ui/UDialogSeam.h"

#include <QMessageBox>

#include <memory>

namespace ekspedon {

QMessageBox* CreateRaportBox(const QString& title, const QString& text) {
  // The box has no parent, so the caller owns it and must delete it.
  auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok);
  // Modality first: setting it afterwards drops the stay-on-top hint.
  box->setWindowModality(Qt::ApplicationModal);
  box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box;
}

void InstallRaportMessageBox() {
  TRaportList::SetPresenter([](const QString& title, const QString& text) {
    std::unique_ptr<QMessageBox> box(CreateRaportBox(title, text));
    DialogExec(box.get());
  });
}

}  // namespace ekspedon
