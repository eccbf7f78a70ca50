#pragma once

// The program's start-up from its core to the shown main window, in one
// place: main() runs it with the process's command line, the whole-program
// tests with their own arguments and modules.

#include "shell/uCore.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TMainForm;
class TPrzewodnikDataModule;

struct TProgramStartOptions {
  // The program's arguments without its path (the files the window opens,
  // the start switches); none given: the process's own.
  std::optional<QStringList> Arguments;
  // Changes the program's modules before the core builds them (tests put
  // their stand-ins in here).
  std::function<void(TCoreModuleFactory&)> AdjustModules;
  // The core's start-up lock and tracing.
  TCoreOptions Core;
  // The main window is shown at the end of the start.
  bool ShowWindow = true;
};

// Before the first session: the program's services (InstallProgramServices)
// and the converter the settlement-kind change uses.
void InstallProgramStartServices();

// One run of the program: the core over the program's modules, the address
// tables loading in the background, and, unless the command line uninstalls
// the program or its start switches end it, the main window with every
// service installed around it and the guides' pictures. A legal text that
// cannot be loaded raises ELegalTextStoreError out of the constructor.
class TProgramSession {
 public:
  explicit TProgramSession(TProgramStartOptions options = {});
  // The guides' pictures, then the core with the window it frees last, then
  // the background loading is awaited.
  ~TProgramSession();
  TProgramSession(const TProgramSession&) = delete;
  TProgramSession& operator=(const TProgramSession&) = delete;

  TCore& Core() const { return *FCore; }
  // The main window (the core owns it); nullptr when the start made none.
  TMainForm* Window() const { return FWindow; }

 private:
  std::unique_ptr<TCore> FCore;
  TMainForm* FWindow = nullptr;
  std::unique_ptr<TPrzewodnikDataModule> FPrzewodnikData;
};
