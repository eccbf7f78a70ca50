/*
 * Builds a titled, fixed-start-size window around one centred label, which Qt's parent ownership
 * frees with it.
 */
#include "shell/MainWindow.h"

#include <QLabel>

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Koltar2017 \u2013 rozliczenie PIT za rok 2017"));
  auto* label = new QLabel(QStringLiteral("Koltar2017"), this);
  label->setAlignment(Qt::AlignCenter);
  setCentralWidget(label);
  resize(1024, 720);
}
