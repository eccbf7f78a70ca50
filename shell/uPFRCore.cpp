/*
 * Wraps the pre-filled return module for the core's slot and gives the main window a reader that
 * looks the module up on each call.
 */
#include "shell/uPFRCore.h"

#include "shell/uMainForm.h"
#include "summary/uPFRModule.h"

namespace {

class TCorePFR : public ICoreModule {
 public:
  TCorePFR() : FModule(TDLLBaseModule::Create<TPFRModule>()) {}
  TPFRModule* Module() const { return FModule.get(); }

 private:
  std::unique_ptr<TPFRModule> FModule;
};

}  // namespace

std::unique_ptr<ICoreModule> MakePFRModule(TCore&) { return std::make_unique<TCorePFR>(); }

TPFRModule* CorePFRModule() {
  // The cast gives null both for an empty slot and for one filled by another class.
  auto* made = Core ? dynamic_cast<TCorePFR*>(Core->PFRModule()) : nullptr;
  return made ? made->Module() : nullptr;
}

QString PFRServiceAddress() { return QStringLiteral("https://pfr.mf.gov.pl/"); }

void InstallPFRReader(TMainForm& window) {
  window.PFRServices.OpenFormAndReadXML = [&window](QString& xml) {
    // Cleared first, so no old text remains when there is no module.
    xml.clear();
    TPFRModule* module = CorePFRModule();
    return module && module->OpenFormAndReadXML(std::uintptr_t(window.winId()), PFRServiceAddress(), xml);
  };
}
