#pragma once

// The core's help-file module and users' questions module: the brochure
// and help-site writer of help/ bound to the form view's windows and the
// legal-text module, and the base of users' questions with its window's
// services (the core opens a topic's links).

#include "shell/uCore.h"

class THelpFileModule;
class TTematyModule;
class TPITFormul;

std::unique_ptr<ICoreModule> MakeHelpFileModule(TCore& Core);
std::unique_ptr<ICoreModule> MakeTematyModule(TCore& Core);
// Both into the factory.
void AddHelpModules(TCoreModuleFactory& factory);

// The core's modules; nullptr without a core or the module.
THelpFileModule* CoreHelpFileModule();
TTematyModule* CoreTematyModule();

// The brochure of a form document at a box ("" none), for the tooltip
// services' CreateHelpFiles.
QString CreateFormulHelpFiles(TPITFormul* formul, const QString& fieldNumber);
// Whether any topic names the link id (the form view's TopicExists).
bool CoreTopicExists(const QString& linkId);
