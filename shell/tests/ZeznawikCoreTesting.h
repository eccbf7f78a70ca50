#pragma once

// A core whose questionnaire controller is the real one over the real
// model, hosted by the main window the test makes; settings in a store of
// the test's own folder.

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikClasses.h"
#include "shell/uCore.h"

#include <QDir>

#include <memory>

// The questionnaire model's root (its whole system header would bring the
// model's form names into this unit).
TIntf<IZeznawikRoot> CreateZeznawik();

namespace shell_test {

// No icons, legal basis or history; the settings in the store and the
// real questionnaire controller.
inline TCoreModuleFactory ZeznawikCoreFactory(const std::shared_ptr<TRegistryStore>& store) {
  TCoreModuleFactory f;
  f.Icons = [] { return nullptr; };
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  f.PodstawaPrawna = {};
  f.HistoryOpenFiles = {};
  f.Zeznawik = [](TCore& c) -> std::unique_ptr<IZeznawik> {
    auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
    z->Host = dynamic_cast<uZeznawik::IZeznawikHost*>(c.MainWindow);
    z->FormulSettings = c.FormulSettings();
    return std::unique_ptr<IZeznawik>(z);
  };
  return f;
}

// The start lock in the folder, given up on quickly.
inline TCoreOptions ZeznawikCoreOptions(const QString& folder) {
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  o.LockTimeoutMs = 300;
  return o;
}

}  // namespace shell_test
