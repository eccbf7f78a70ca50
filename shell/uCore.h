#pragma once

// The one object that owns every service module of the program. It builds
// them in a fixed order under the start-up lock (a lock file in the runtime
// folder, waited for a bounded time) and frees them in a fixed order, the
// windows still registered last. Modules of later parts of the program sit
// behind small interfaces and stay empty until they exist.

#include "formview/uFormInternal.h"
#include "formview/uFormulSettings.h"
#include "platform/CoreModules.h"
#include "shell/uIconsModule.h"
#include "shell/uSettingsModule.h"

#include <QString>

#include <functional>
#include <memory>

class IFieldHistoryModule : public ICoreModule {
 public:
  virtual void Load() = 0;
  virtual void Save() = 0;
};

// What the core asks of the main window.
class ICoreMainWindow {
 public:
  virtual ~ICoreMainWindow() = default;
  virtual bool RozliczenieShown() const = 0;
  virtual void NoweRozliczeniePodatnika() = 0;
  virtual void SetZeznawikVisible(bool visible) = 0;
};

class TCore;
class TCalcModule;
class TRozliczenie;

// The recent-files module (shell/uHistoryOpenFilesModule).
std::unique_ptr<ICoreModule> MakeHistoryOpenFilesModule(TCore& Core);

class TPodstawaPrawnaModule;
// The legal-text module over the legal-text store, which it loads (a store
// that cannot be loaded raises ELegalTextStoreError and stops the start) and
// frees (shell/uPodstawaPrawnaCore).
std::unique_ptr<ICoreModule> MakePodstawaPrawnaModule(TCore& Core);
// The core's legal-text module; nullptr without a core or that module.
TPodstawaPrawnaModule* CorePodstawaPrawnaModule();
// Tells the user why the start stopped (the box "Błąd" with its message).
void ShowStartFailure(const QString& message);

// How each module is made; an empty entry leaves its module empty.
struct TCoreModuleFactory {
  using Later = std::function<std::unique_ptr<ICoreModule>(TCore&)>;
  std::function<std::unique_ptr<TIconsModule>()> Icons = [] { return std::make_unique<TIconsModule>(); };
  std::function<std::unique_ptr<TSettingsModule>()> Settings = [] { return std::make_unique<TSettingsModule>(); };
  std::function<std::unique_ptr<TFormulSettings>()> FormulSettings;  // default: the real settings
  Later Mapuk, Dictionary, HelpFile, Update, OPP, PFR, Tematy;
  Later PodstawaPrawna = MakePodstawaPrawnaModule;
  // The calculation module (shell/core), given the form-view settings and
  // the address-table module built before it.
  std::function<std::unique_ptr<TCalcModule>(TCore&)> Calc;
  Later HistoryOpenFiles = MakeHistoryOpenFilesModule;
  std::function<std::unique_ptr<IFieldHistoryModule>(TCore&)> FieldHistory;
  std::function<std::unique_ptr<IZeznawik>(TCore&)> Zeznawik;
};

struct TCoreOptions {
  // How long the start-up lock is waited for before the modules are built
  // anyway; a lock left by a dead process is taken at once.
  int LockTimeoutMs = 10000;
  // The lock file; empty: the runtime folder's.
  QString LockFile;
  // Each module built or freed, by its field name (tests).
  std::function<void(const QString&)> Trace;
};

class TCore {
 public:
  static constexpr char kStartupLockName[] = "{20EAE007-0D1A-4E5D-B689-ADC2A789D5A3}";

  explicit TCore(TCoreModuleFactory factory = {}, TCoreOptions options = {});
  ~TCore();
  TCore(const TCore&) = delete;
  TCore& operator=(const TCore&) = delete;

  static QString DefaultLockFile();

  TIconsModule* IconsModule() const { return FIconsModule.get(); }
  TSettingsModule* SettingsModule() const { return FSettingsModule.get(); }
  TFormulSettings* FormulSettings() const { return FFormulSettings.get(); }
  ICoreModule* MapukModule() const { return FMapukModule.get(); }
  TCalcModule* CalcModule() const { return FCalcModule.get(); }
  ICoreModule* DictionaryModule() const { return FDictionaryModule.get(); }
  ICoreModule* PodstawaPrawnaModule() const { return FPodstawaPrawnaModule.get(); }
  IFieldHistoryModule* FieldHistoryModule() const { return FFieldHistoryModule.get(); }
  ICoreModule* HelpFileModule() const { return FHelpFileModule.get(); }
  ICoreModule* UpdateModule() const { return FUpdateModule.get(); }
  ICoreModule* OPPModule() const { return FOPPModule.get(); }
  ICoreModule* HistoryOpenFilesModule() const { return FHistoryOpenFilesModule.get(); }
  ICoreModule* PFRModule() const { return FPFRModule.get(); }
  ICoreModule* TematyModule() const { return FTematyModule.get(); }
  IZeznawik* Zeznawik() const { return FZeznawik.get(); }
  TFormList& FormList() const { return ProgramFormList(); }

  // The open settlement: held here, owned by the main window.
  void* Rozliczenie = nullptr;
  ICoreMainWindow* MainWindow = nullptr;

  void InitZeznawik();
  void FreeZeznawik();
  // Closing the questionnaire over the open settlement: when the controller
  // is attached to a settlement, its set goes back into a new settlement
  // document in Rozliczenie (with the old document's modified baseline and
  // undo list, and the reference held here), then the controller is freed.
  void FreeZeznawik(std::unique_ptr<TRozliczenie>& Rozliczenie);
  bool OpenItemFromId(const QString& textId);

  // The user's text scale, measured once on the first registered window
  // (1.0 at the desktop's normal scale).
  float UserFontSize();
  void SetUserFontSize(float value) { FUserFontSize = value; }
  bool UserFontSizeAssigned() const { return FUserFontSizeAssigned; }
  void SetUserFontSizeAssigned(bool value) { FUserFontSizeAssigned = value; }
  bool UserFontSizeIsNormal() { return std::abs(UserFontSize() - 1.0f) < 0.00001f; }

  // Gives freed memory back to the system.
  void TrimWorkingSet();
  // The program's private temporary folder (0700), with its trailing "/":
  // the folder module binding extracts the carried libraries into.
  QString TempDirectory() const;
  QString FileVersion() const;
  // This platform is newer than every old Windows generation.
  bool IsWindowsXPOrLower() const { return false; }
  bool IsWindowsVistaOrLower() const { return false; }
  // Whether the start-up lock was taken (false: built after the wait).
  bool StartupLockTaken() const { return FStartupLockTaken; }

 private:
  void BuildModules();
  void Trace(const QString& what);

  TCoreModuleFactory FFactory;
  TCoreOptions FOptions;
  std::unique_ptr<TIconsModule> FIconsModule;
  std::unique_ptr<TSettingsModule> FSettingsModule;
  std::unique_ptr<TFormulSettings> FFormulSettings;
  std::unique_ptr<ICoreModule> FMapukModule;
  std::unique_ptr<TCalcModule> FCalcModule;
  std::unique_ptr<ICoreModule> FDictionaryModule, FPodstawaPrawnaModule;
  std::unique_ptr<IFieldHistoryModule> FFieldHistoryModule;
  std::unique_ptr<ICoreModule> FHelpFileModule, FUpdateModule, FOPPModule, FHistoryOpenFilesModule;
  std::unique_ptr<IZeznawik> FZeznawik;
  std::unique_ptr<ICoreModule> FPFRModule, FTematyModule;
  float FUserFontSize = 1.0f;
  bool FUserFontSizeAssigned = false;
  bool FStartupLockTaken = false;
};

// The one core of the program; none before it is made and after it is freed.
extern TCore* Core;
