#pragma once

// The box that shows the sending library's collected registry reports
// (failed machine-wide writes): one box without an owner window, on top of
// all windows, modal for the application.

#include <QString>

class QMessageBox;

namespace ekspedon {

// The box for one display of the reports (not yet shown).
QMessageBox* CreateRaportBox(const QString& title, const QString& text);

// Makes the report list show its reports in that box. Called once by the
// library's start-up on the thread of the host's main loop.
void InstallRaportMessageBox();

}  // namespace ekspedon
