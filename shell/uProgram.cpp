#include "shell/uProgram.h"

#include "document/USendToEdek.h"
#include "help/ui/uHelpSearchForm.h"
#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseForm.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikDialogs.h"
#include "questionnaire/ui/topics/uZeznawikStosunekPracyFrame.h"
#include "questionnaire/ui/topics/uZeznawikTopics.h"
#include "sending/USendToEDeklaracje.h"
#include "sending/UWypelnijUPO.h"
#include "sending/ueDeklaracjeModule.h"
#include "shell/core/uCalcModule.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uDictionaryModules.h"
#include "shell/uFieldHistoryCore.h"
#include "shell/uHelpCore.h"
#include "shell/uMainForm.h"
#include "shell/uPFRCore.h"
#include "shell/uUpdateModule.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The form-view settings' date format as the calculation module hands it to
// the engine: the core's settings once they exist.
class TCoreFormulSettings : public ICalcFormulSettings {
 public:
  QChar DateSeparator() const override { return Record().DateSeparator; }
  QString ShortDateFormat() const override { return Record().ShortDateFormat; }

 private:
  static const TFormatSettings& Record() {
    static const TFormulSettings defaults;
    return Core && Core->FormulSettings() ? Core->FormulSettings()->FormatSettings() : defaults.FormatSettings();
  }
};

void ShowBindingError(const QString& Title, const QString& Text) {
  const QImage image = Core && Core->IconsModule() ? Core->IconsModule()->Error() : QImage();
  TMessageBoxForm::Show(MessageBoxMainWindow(), Title, Text, image,
                        {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, false, true)});
}

class TProgramSendToEdekLibraries : public ISendToEdekLibraries {
 public:
  std::shared_ptr<void> LoadWENDOKLib() override {
    std::shared_ptr<TDLLBaseModule> module = TDLLBaseModule::Create<TWENDOKLib>();
    return module->HoldsLibrary() ? std::shared_ptr<void>(module, module.get()) : nullptr;
  }
  std::shared_ptr<void> LoadSendToEdekLib() override {
    QString error;
    std::shared_ptr<TLoadedLibrary> library = AcquireEkspedonLib(error);
    return library ? std::shared_ptr<void>(library, library.get()) : nullptr;
  }
};

}  // namespace

bool TProgramApplication::notify(QObject* receiver, QEvent* event) {
  return DeliverReportingErrors([&] { return QApplication::notify(receiver, event); });
}

bool DeliverReportingErrors(const std::function<bool()>& deliver) {
  QString message;
  try {
    return deliver();
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
  }
  if (message.trimmed().isEmpty()) message = QStringLiteral("Wystąpił nieoczekiwany błąd programu.");
  try {
    const QImage image = Core && Core->IconsModule() ? Core->IconsModule()->Error() : QImage();
    const QString title = Core && Core->SettingsModule() ? Core->SettingsModule()->ApplicationName
                                                         : QStringLiteral("Zeznawik PIT 2017");
    TMessageBoxForm::Show(MessageBoxMainWindow(), title, message, image,
                          {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, false, true)});
  } catch (...) {
  }
  return true;
}

ISendToEdekLibraries& ProgramSendToEdekLibraries() {
  static TProgramSendToEdekLibraries libraries;
  return libraries;
}

TCoreModuleFactory ProgramModuleFactory() {
  TCoreModuleFactory factory;
  // The dictionaries' interface, the lists the windows read and the
  // suggested organisations.
  AddDictionaryModules(factory);
  // The brochures and help sites, and the users' questions.
  AddHelpModules(factory);
  // The texts typed into the boxes, offered again while typing.
  factory.FieldHistory = MakeFieldHistoryModule;
  // The pre-filled return window, served by the program itself.
  factory.PFR = MakePFRModule;
  // New versions: checked, downloaded and installed.
  factory.Update = MakeUpdateModule;
  factory.Calc = [](TCore& core) {
    static const TCoreFormulSettings formulSettings;
    TCalcSendingModules sending;
    sending.EFormLib = [] { return TDLLBaseModule::Create<TEFormLibModule>(); };
    sending.WENDOK = [] { return TDLLBaseModule::Create<TWENDOKModule>(); };
    // The receipt annexes of every settlement fill from their returns'
    // receipts by the program's receipt filler.
    SetDefaultUslugiUPO(CreateUslugiUPO());
    return TDLLBaseModule::Create<TCalcModule>(&formulSettings, dynamic_cast<ICalcMapukModule*>(core.MapukModule()),
                                               nullptr, std::move(sending));
  };
  // The questionnaire's controller; its model roots come from the
  // calculation module.
  factory.Zeznawik = [](TCore& core) -> std::unique_ptr<IZeznawik> {
    TCalcModule* calc = core.CalcModule();
    // The topic units' collections, before the controller makes any.
    RegisterZeznawikTopics();
    // A topic shown on its own opens in the questionnaire's modal window
    // (sized to its frame, the close question on Escape).
    InstallZeznawikBaseForm();
    // The users' questions of a topic: the button shows when the topic
    // base names the topic, and opens its search.
    ZeznawikFrameServices().IsGUIDExists = [](const QString& Id) { return CoreTopicExists(Id); };
    ZeznawikFrameServices().ShowHelpSearch = [](const QString& Text) { ShowHelpSearchForm(Text); };
    // The employment frames' work-cost guide is the help module's window.
    SetZeznawikKosztyPracyGuide([](QWidget* Owner) { return CreateObliczenieKosztowPracySP(Owner); });
    auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>(
        [calc]() -> TIntf<IZeznawikRoot> { return calc ? calc->CreateZeznawik() : nullptr; });
    // The main window answers the controller's questions about tabs, locks
    // and focus.
    z->Host = dynamic_cast<uZeznawik::IZeznawikHost*>(core.MainWindow);
    // The model's questions, the spouse confirmation, the PIT-40A or
    // PIT-11A choice and the pending-edits question, as windows.
    uZeznawik::InstallZeznawikDialogs(z);
    // Its snapshots follow the form-view settings; its frames the user's
    // font size.
    z->FormulSettings = core.FormulSettings();
    z->UserFontSize = core.UserFontSizeIsNormal() ? 1.0f : core.UserFontSize();
    // The main window's sum and note buttons act on the questionnaire's
    // last focused control in its tab.
    if (auto* main = dynamic_cast<TMainForm*>(core.MainWindow)) {
      // The documents it makes serve the program as the window's do.
      z->DocumentServices = main->DocumentServices();
      const auto controller = [] { return Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr; };
      main->OpenSumatorOnFocusedControl = [controller] {
        if (auto* c = controller()) c->OpenSumatorOnFocusedControl();
      };
      main->OpenNoteOnFocusedControl = [controller] {
        if (auto* c = controller()) c->OpenNoteOnFocusedControl();
      };
    }
    return std::unique_ptr<IZeznawik>(z);
  };
  return factory;
}

void InstallProgramServices() {
  InstallSendToEDeklaracjeFactory();
  SetDLLBaseModuleReport(ShowBindingError);
  // The sending library reads the program's settings from the same file:
  // what was saved is written before it runs.
  SetBeforeOutsideLibraryCall([] {
    if (Core && Core->SettingsModule()) Core->SettingsModule()->Flush();
  });
}

QString InstallQtTranslations(QCoreApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // "qt" loads the base module and every other module the folder holds.
  auto load = [&](const QLocale& locale) -> QString {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder) ||
        translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      app.installTranslator(translator);
      return translator->language();
    }
    delete translator;
    return QString();
  };
  const QLocale system = QLocale::system();
  if (system.language() != QLocale::C)
    if (const QString language = load(system); !language.isEmpty()) return language;
  return load(QLocale(QLocale::Polish, QLocale::Poland));
}

void FinishProgram() {
  TDLLBaseModule::FreeRegisteredModules();
  TDLLBaseModule::DeleteTempDllFiles();
  SetBeforeOutsideLibraryCall({});
  SetDLLBaseModuleReport({});
}
