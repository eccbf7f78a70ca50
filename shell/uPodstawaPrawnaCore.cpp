// The core's legal-text module: the legal-text store loaded at start-up
// (a store that cannot be loaded stops the start), the module bound to the
// program's own look-ups, and the page services of help/ answered by the
// core (its temporary folder) and the module (linked passages).

#include "help/uDataWrap.h"
#include "help/uLegalTextPages.h"
#include "shell/core/uPodstawaPrawnaModule.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uCore.h"

namespace {

class TCorePageServices : public ILegalTextPageServices {
 public:
  TCorePageServices(TCore& core, TPodstawaPrawnaModule& module) : FCore(core), FModule(module) {}
  QString TempDirectory() override { return FCore.TempDirectory(); }
  QString PodstawaPrawna(const QString& elemId) override { return FModule.GetPodstawaPrawna(elemId, {}, nullptr); }

 private:
  TCore& FCore;
  TPodstawaPrawnaModule& FModule;
};

class TCorePodstawaPrawna : public ICoreModule {
 public:
  explicit TCorePodstawaPrawna(TCore& core) {
    LoadLegalTextStore();
    FModule = TDLLBaseModule::Create<TPodstawaPrawnaModule>();
    FServices = std::make_shared<TCorePageServices>(core, *FModule);
    SetLegalTextPageServices(FServices);
  }
  ~TCorePodstawaPrawna() override {
    // Pages no window deleted go with the program.
    DeleteTempHtmlFiles();
    if (&LegalTextPageServices() == FServices.get()) SetLegalTextPageServices(nullptr);
    FModule.reset();
    FreeLegalTextStore();
  }
  TPodstawaPrawnaModule* Module() const { return FModule.get(); }

 private:
  std::unique_ptr<TPodstawaPrawnaModule> FModule;
  std::shared_ptr<TCorePageServices> FServices;
};

}  // namespace

std::unique_ptr<ICoreModule> MakePodstawaPrawnaModule(TCore& Core) { return std::make_unique<TCorePodstawaPrawna>(Core); }

TPodstawaPrawnaModule* CorePodstawaPrawnaModule() {
  auto* made = Core ? dynamic_cast<TCorePodstawaPrawna*>(Core->PodstawaPrawnaModule()) : nullptr;
  return made ? made->Module() : nullptr;
}

void ShowStartFailure(const QString& message) {
  TMessageBoxForm::Show(nullptr, QStringLiteral("Błąd"), message, {},
                        {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, true, true)});
}
