#pragma once

// The real main window over a core of its own (settings in a temporary
// folder) for the window tests, and its settlement shown in the forms tab.

#include "document/URozliczenie.h"
#include "formview/tree/uFormulTree.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "testing/TestEnvironment.h"

#include <QDir>

#include <memory>

namespace shell_test {

class TMainWindowHost {
 public:
  explicit TMainWindowHost(const QString& name, QSize size = QSize(1200, 800))
      : FFolder(koltar::testing::MakeTempDir(name)),
        FStore(std::make_shared<TRegistryStore>(
            TRegistryStore::TLocation{QDir(FFolder).filePath(QStringLiteral("reg.ini"))})) {
    TCoreModuleFactory f;
    f.Settings = [store = FStore] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(FFolder).filePath(QStringLiteral("start.lock"));
    FCore = std::make_unique<TCore>(f, o);
    Window = new TMainForm;
    Window->resize(size);
    Window->show();
  }
  // The tabs go (a focused box commits its text) before the settlement.
  ~TMainWindowHost() {
    Window->ClearFormulTabs();
    Window->FormulTree()->Clear();
    Window->SetRozliczenie(nullptr);
    Window->UpdateFormulTree();
    delete Window;
    FCore.reset();
  }
  TMainWindowHost(const TMainWindowHost&) = delete;
  TMainWindowHost& operator=(const TMainWindowHost&) = delete;

  // Shows the settlement in the window.
  void Show(std::unique_ptr<TRozliczenie> r) {
    Window->SetRozliczenie(std::move(r));
    Window->SetRozliczenieVisible(true);
    Window->UpdateFormulTree();
  }

  TMainForm* Window = nullptr;

 private:
  QString FFolder;
  std::shared_ptr<TRegistryStore> FStore;
  std::unique_ptr<TCore> FCore;
};

}  // namespace shell_test
