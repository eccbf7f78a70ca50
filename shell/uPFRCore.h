#pragma once

// The core's pre-filled return module and the main window's reading of a
// pre-filled return through it: the window's handle and the Ministry's
// pre-filled return page handed to the module's window.

#include "shell/uCore.h"

#include <QString>

#include <memory>

class TMainForm;
class TPFRModule;

// The module of the core's PFR slot.
std::unique_ptr<ICoreModule> MakePFRModule(TCore& Core);
// The core's pre-filled return module; nullptr without a core or that module.
TPFRModule* CorePFRModule();
// The Ministry's pre-filled return page.
QString PFRServiceAddress();
// Sets the window's PFRServices.OpenFormAndReadXML to the core's module
// over the window (false without the module).
void InstallPFRReader(TMainForm& window);
