/*
 * Builds the program's service modules one after another under a lock file and frees them in a
 * separate fixed order. The constructor publishes the object in the global Core before building,
 * so a factory can already reach the modules made before its own. A slot whose factory is empty
 * stays null, so users of the accessors must expect nullptr. The questionnaire controller is the
 * exception: it is made on demand by InitZeznawik and can be freed and made again while the core
 * lives.
 */
#include "shell/uCore.h"

#include "shell/core/uCalcModule.h"
#include "shell/core/uDLLBaseModule.h"

#include "document/URozliczenie.h"
#include "questionnaire/ui/uZeznawik.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <cmath>
#include <malloc.h>
#ifdef KOLTAR_WITH_MIMALLOC
#include <mimalloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#ifndef KOLTAR_FILE_VERSION
// Must be a string literal, since FileVersion pastes it into QStringLiteral.
#define KOLTAR_FILE_VERSION "0.0.0.0"
#endif

TCore* Core = nullptr;

namespace {

// Qt returns an empty path when it finds no runtime folder; the temporary folder then takes its
// place.
QString RuntimeFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

// An empty `make` leaves the field untouched, which is null during start-up.
template <class T, class F>
void Build(std::unique_ptr<T>& field, const F& make, TCore& core) {
  if (make) field = make(core);
}

}  // namespace

QString TCore::DefaultLockFile() {
  return QDir(RuntimeFolder()).filePath(QStringLiteral("koltar2017-") + QLatin1String(kStartupLockName) +
                                        QStringLiteral(".lock"));
}

TCore::TCore(TCoreModuleFactory factory, TCoreOptions options)
    : FFactory(std::move(factory)), FOptions(std::move(options)) {
  Core = this;
  try {
    BuildModules();
  } catch (...) {
    // The destructor does not run when the constructor throws, so the global pointer is cleared
    // here or it would dangle. Modules already built are freed as members.
    Core = nullptr;
    throw;
  }
}

void TCore::Trace(const QString& what) {
  if (FOptions.Trace) FOptions.Trace(what);
}

// The order matters: a factory can use only modules built above it. The Dictionary factory, for
// example, reads MapukModule, so Mapuk comes first.
void TCore::BuildModules() {
  QLockFile lock(FOptions.LockFile.isEmpty() ? DefaultLockFile() : FOptions.LockFile);
  // A lock of a process that died is broken at once; a live holder is
  // waited for a bounded time, then the modules are built anyway, so a start
  // never hangs without a window.
  FStartupLockTaken = lock.tryLock(FOptions.LockTimeoutMs);
  if (!FStartupLockTaken) qWarning("koltar2017: the start-up lock was not free; building the modules anyway");
  Trace(QStringLiteral("lock"));
  // Unlocks on every way out, also when a factory throws. If the lock was never taken, unlock does
  // nothing, but "unlock" is still traced.
  struct TUnlock {
    QLockFile& lock;
    TCore& core;
    ~TUnlock() {
      lock.unlock();
      core.Trace(QStringLiteral("unlock"));
    }
  } unlock{lock, *this};

  Rozliczenie = nullptr;
  FIconsModule = FFactory.Icons ? FFactory.Icons() : nullptr;
  Trace(QStringLiteral("IconsModule"));
  FSettingsModule = FFactory.Settings ? FFactory.Settings() : nullptr;
  Trace(QStringLiteral("SettingsModule"));
  FFormulSettings = FFactory.FormulSettings ? FFactory.FormulSettings()
                                            : std::make_unique<TFormulSettings>(IsWindowsVistaOrLower());
  Trace(QStringLiteral("FormulSettings"));
  Build(FMapukModule, FFactory.Mapuk, *this);
  Trace(QStringLiteral("MapukModule"));
  Build(FCalcModule, FFactory.Calc, *this);
  Trace(QStringLiteral("CalcModule"));
  Build(FDictionaryModule, FFactory.Dictionary, *this);
  Trace(QStringLiteral("DictionaryModule"));
  Build(FPodstawaPrawnaModule, FFactory.PodstawaPrawna, *this);
  Trace(QStringLiteral("PodstawaPrawnaModule"));
  Build(FFieldHistoryModule, FFactory.FieldHistory, *this);
  Trace(QStringLiteral("FieldHistoryModule"));
  Build(FHelpFileModule, FFactory.HelpFile, *this);
  Trace(QStringLiteral("HelpFileModule"));
  Build(FUpdateModule, FFactory.Update, *this);
  Trace(QStringLiteral("UpdateModule"));
  Build(FOPPModule, FFactory.OPP, *this);
  Trace(QStringLiteral("OPPModule"));
  Build(FHistoryOpenFilesModule, FFactory.HistoryOpenFiles, *this);
  Trace(QStringLiteral("HistoryOpenFilesModule"));
  // The controller starts out empty; InitZeznawik makes it later.
  FZeznawik.reset();
  Build(FPFRModule, FFactory.PFR, *this);
  Trace(QStringLiteral("PFRModule"));
  Build(FTematyModule, FFactory.Tematy, *this);
  Trace(QStringLiteral("TematyModule"));

  // Settings without an ID get a new GUID, in braces and upper case, saved at once. The guard
  // above is still alive, so a start waiting for the lock cannot do this step at the same time.
  if (FSettingsModule && FSettingsModule->Saved().UniqueID.isEmpty()) {
    FSettingsModule->Pending().UniqueID = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    FSettingsModule->Save();
  }
  if (FFieldHistoryModule) FFieldHistoryModule->Load();
}

// The field history is saved first, while every module still exists. The dictionary module goes
// before Mapuk, whose interface it may have been given, and Core stays set until the end so that
// code run by these destructors can still reach it.
TCore::~TCore() {
  if (FFieldHistoryModule) FFieldHistoryModule->Save();
  const auto free = [this](auto& field, const char* name) {
    field.reset();
    Trace(QString::fromLatin1(name));
  };
  free(FPFRModule, "~PFRModule");
  free(FZeznawik, "~Zeznawik");
  free(FHistoryOpenFilesModule, "~HistoryOpenFilesModule");
  free(FOPPModule, "~OPPModule");
  free(FUpdateModule, "~UpdateModule");
  free(FIconsModule, "~IconsModule");
  free(FHelpFileModule, "~HelpFileModule");
  free(FFieldHistoryModule, "~FieldHistoryModule");
  free(FPodstawaPrawnaModule, "~PodstawaPrawnaModule");
  free(FCalcModule, "~CalcModule");
  free(FDictionaryModule, "~DictionaryModule");
  free(FMapukModule, "~MapukModule");
  free(FFormulSettings, "~FormulSettings");
  free(FSettingsModule, "~SettingsModule");
  free(FTematyModule, "~TematyModule");
  ProgramFormList().FreeAll();
  Trace(QStringLiteral("~FormList"));
  // Another core made later would have replaced the pointer, and that one must be kept.
  if (Core == this) Core = nullptr;
}

// Does nothing when a controller exists. Without a factory the field stays null, so callers test
// it afterwards.
void TCore::InitZeznawik() {
  if (!FZeznawik && FFactory.Zeznawik) FZeznawik = FFactory.Zeznawik(*this);
}

void TCore::FreeZeznawik() { FZeznawik.reset(); }

// The parameter hides the member of the same name, hence `this->` for the core's own reference.
void TCore::FreeZeznawik(std::unique_ptr<TRozliczenie>& Rozliczenie) {
  if (auto* z = dynamic_cast<uZeznawik::TZeznawik*>(FZeznawik.get()); z && z->ZeznawikIntf()) {
    // Compared before the call, because the call may replace the document and leave the core's raw
    // pointer dangling; it is then pointed at the new one.
    const bool held = Rozliczenie && this->Rozliczenie == Rozliczenie.get();
    z->FreeZeznawik(Rozliczenie);
    if (held) this->Rozliczenie = Rozliczenie.get();
  }
  FZeznawik.reset();
}

// The marker may stand anywhere in the text and all that follows it is the identifier:
// "OpenFormul{X}" passes "{X}" to CreateFormulByGUID. "OpenZeznawik" is tried first; a text with
// neither marker gives false.
bool TCore::OpenItemFromId(const QString& textId) {
  for (const QString& marker : {QStringLiteral("OpenZeznawik"), QStringLiteral("OpenFormul")}) {
    const qsizetype at = textId.indexOf(marker);
    if (at < 0) continue;
    if (MainWindow) {
      if (!MainWindow->RozliczenieShown()) MainWindow->NoweRozliczeniePodatnika();
      MainWindow->SetZeznawikVisible(true);
    }
    InitZeznawik();
    if (!FZeznawik) return false;
    const QString guid = textId.mid(at + marker.size());
    return marker == QLatin1String("OpenZeznawik") ? FZeznawik->CreateFrameByGUID(guid)
                                                   : FZeznawik->CreateFormulByGUID(guid);
  }
  return false;
}

// The scale is the first window's vertical DPI over 96, so 120 gives 1.25. With no window
// registered the stored value is returned without marking it measured, and a later call measures.
// A value from SetUserFontSize is overwritten by that measurement unless the assigned flag is set
// too.
float TCore::UserFontSize() {
  if (ProgramFormList().Count() == 0) return FUserFontSize;
  if (!FUserFontSizeAssigned) {
    const QWidget* first = ProgramFormList().Forms().first();
    const int dpi = first->logicalDpiY();
    if (dpi > 0) FUserFontSize = static_cast<float>(dpi) / 96.0f;
    FUserFontSizeAssigned = true;
  }
  return FUserFontSize;
}

// The process allocator gives its free pages back; glibc's own heap (what
// was allocated before the program's allocator, or all of it without one)
// as well.
void TCore::TrimWorkingSet() {
#ifdef KOLTAR_WITH_MIMALLOC
  mi_collect(true);
#endif
  malloc_trim(0);
}

QString TCore::TempDirectory() const { return TDLLBaseModule::GetTempDllDir(); }

QString TCore::FileVersion() const { return QStringLiteral(KOLTAR_FILE_VERSION); }
