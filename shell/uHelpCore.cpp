/*
 * Wraps the help-file module and the topics module as core modules and connects them to the rest
 * of the program. Each wrapper fills in its hooks or services when built, so the help code reaches
 * windows, legal texts and link opening through function objects. AddHelpModules registers the
 * makers, and the Core... functions later unwrap the modules from what the core holds. The last
 * two functions build on that unwrapping.
 */
#include "shell/uHelpCore.h"

#include "document/UFormul.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/uFormView.h"
#include "help/uHelpFileModule.h"
#include "help/uTematy.h"
#include "help/ui/uHelpSearchForm.h"
#include "shell/core/uPodstawaPrawnaModule.h"

#include <QApplication>
#include <QDesktopServices>

namespace {

class TCoreHelpFile : public ICoreModule {
 public:
  TCoreHelpFile() {
    THelpFileHooks& h = FModule.Hooks();
    h.ExpandHelpTextTags = [](const QString& text) { return ExpandHelpTextTags(text); };
    h.ShowWebBrowserTooltipFile = [](const QString& path, const QString& title) {
      ShowWebBrowserTooltipFile(path, title);
    };
    h.ShowWebBrowserTooltip = [](const QString& title, const QString& page) { ShowWebBrowserTooltip(title, page); };
    h.PlikiPomocy = [](const QString& elemId, const QString& guids) {
      // The legal-text module is looked up at each call and not captured, so it may be built after
      // this one; until then the answer is an empty text.
      TPodstawaPrawnaModule* m = CorePodstawaPrawnaModule();
      return m ? m->GetPlikiPomocy(elemId, guids, nullptr) : QString();
    };
    h.PodstawaPrawna = [](const QString& elemId, const QString& guids) {
      TPodstawaPrawnaModule* m = CorePodstawaPrawnaModule();
      return m ? m->GetPodstawaPrawna(elemId, guids, nullptr) : QString();
    };
    // Qt stacks override cursors, so each begin needs its matching end or the wait cursor stays.
    h.BeginWaitCursor = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    h.EndWaitCursor = [] { QApplication::restoreOverrideCursor(); };
  }
  THelpFileModule& Module() { return FModule; }

 private:
  THelpFileModule FModule;
};

class TCoreTematy : public ICoreModule {
 public:
  explicit TCoreTematy(TCore& core) {
    THelpSearchServices s;
    s.Tematy = &FModule.Tematy();
    // Holds the core by reference, so the core must outlive these services.
    s.OpenItemFromId = [&core](const QString& link) { return core.OpenItemFromId(link); };
    s.ShellOpen = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    SetHelpSearchServices(s);
  }
  ~TCoreTematy() override {
    // The services point into this module and must not outlive it. They are reset only while they
    // still name this module, so those set by another instance survive.
    if (HelpSearchServices().Tematy == &FModule.Tematy()) SetHelpSearchServices({});
  }
  TTematyModule& Module() { return FModule; }

 private:
  TTematyModule FModule;
};

}  // namespace

std::unique_ptr<ICoreModule> MakeHelpFileModule(TCore&) { return std::make_unique<TCoreHelpFile>(); }
std::unique_ptr<ICoreModule> MakeTematyModule(TCore& Core) { return std::make_unique<TCoreTematy>(Core); }

void AddHelpModules(TCoreModuleFactory& factory) {
  factory.HelpFile = MakeHelpFileModule;
  factory.Tematy = MakeTematyModule;
}

THelpFileModule* CoreHelpFileModule() {
  auto* made = Core ? dynamic_cast<TCoreHelpFile*>(Core->HelpFileModule()) : nullptr;
  return made ? &made->Module() : nullptr;
}

TTematyModule* CoreTematyModule() {
  auto* made = Core ? dynamic_cast<TCoreTematy*>(Core->TematyModule()) : nullptr;
  return made ? &made->Module() : nullptr;
}

QString CreateFormulHelpFiles(TPITFormul* formul, const QString& fieldNumber) {
  THelpFileModule* m = CoreHelpFileModule();
  if (!m || !formul) return {};
  return m->CreateHelpFiles(formul->FormulName().Symbol, fieldNumber);
}

bool CoreTopicExists(const QString& linkId) {
  const TTematyModule* m = CoreTematyModule();
  return m && m->GetIsGUIDExists(linkId);
}
