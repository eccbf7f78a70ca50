#pragma once

// The box of a server certificate that the sending library's HTTPS client
// refused. It is shown only on the user-interface thread: a check that fails
// on another thread (a sending thread) opens no window, and the request's
// error, which names the same reasons, goes to its caller.

#include <QString>

class QMessageBox;

namespace ekspedon {

// The box for one refusal (not yet shown): caption "Uwaga!", error icon.
QMessageBox* CreateCertificateBox(const QString& caption, const QString& text);

// Makes refused certificates show that box (modal) when the check runs on the
// user-interface thread. Part of the library's windows start-up.
void InstallCertificateMessageBox();

}  // namespace ekspedon
