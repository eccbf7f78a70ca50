#pragma once

// The program as main() starts it: the modules the core builds, what is
// installed before the main window exists, and the steps at exit. Kept
// here, apart from main(), so that tests run the program's own path.

#include "shell/uCore.h"

#include <QApplication>

class ISendToEdekLibraries;

// The program's application object: an exception that a window's handler
// lets out does not end the program; it is shown in the message box (the
// main window's commands report their own first).
class TProgramApplication : public QApplication {
 public:
  TProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one delivery; an exception it lets out is shown in the message box
// and the delivery counts as handled.
bool DeliverReportingErrors(const std::function<bool()>& deliver);

// The program's modules: the core's defaults, and the calculation module
// with the sending-side modules it makes on first need.
TCoreModuleFactory ProgramModuleFactory();

// The sending bridge as the data-transfer layer's sending object, the
// message boxes of module binding, and the settings written before an
// outside library runs. Before the core is built.
void InstallProgramServices();

// Qt's own texts (the file, print and colour dialogs' buttons and labels) in
// the language of the system locale, Polish when Qt has no translation for
// it; the translators stay installed on `app` until it goes. Answers the
// language installed ("pl", ...), "" when no translation could be read.
QString InstallQtTranslations(QCoreApplication& app);

// The libraries a settlement's sending run keeps loaded (the settlement
// document's SendToEdek): the tax-office address library and the sending
// library, each through its library module (TWENDOKLib, TSendToEdekLib).
ISendToEdekLibraries& ProgramSendToEdekLibraries();

// After the core is freed: the modules registered for freeing at exit, then
// the library copies left in the private folder.
void FinishProgram();
