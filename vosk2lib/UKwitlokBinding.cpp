/*
 * Loads an optional library from a fixed folder on the first request for a function, checks its
 * version symbol and then hands out its exports by name. The outcome of that single attempt is
 * kept under a mutex, so a refused library is not tried again. Returned texts are copied into
 * QString and given back to the library's own free function.
 */
#include "vosk2lib/UKwitlokBinding.h"

#include "vosk2lib/UVosk2LibVerInfo.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QString KwToString(const kw_char16* text) {
  if (text == nullptr) return {};
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
}

// "UPOA_4" and "UPOA_5" pass; "UPOA_3" and an empty symbol do not. The comparison follows text
// order, not number order.
bool KwitlokSymbolAccepted(const QString& Symbol) {
  // QString compares UTF-16 code units ordinally.
  return QString::compare(Symbol, QLatin1String(TKwitlokLibrary::kMinimumSymbol), Qt::CaseSensitive) >= 0;
}

TKwitlokLibrary::TKwitlokLibrary(QString Folder) : FFolder(std::move(Folder)) {}

TKwitlokLibrary::~TKwitlokLibrary() {
  if (FHandle != nullptr) dlclose(FHandle);
}

// Runs with FLock already held by BindKwitlokFunction. FAttempted is set first so that every early
// return is final.
void TKwitlokLibrary::FirstAttempt() {
  FAttempted = true;
  if (FFolder.isEmpty() || !QDir::isAbsolutePath(FFolder)) return;
  const QString path = QDir(FFolder).absoluteFilePath(QString::fromLatin1(kFileName));
  if (!QFileInfo(path).isFile()) return;
  // RTLD_NOW makes an unresolved symbol fail here instead of in a later call; RTLD_LOCAL keeps the
  // library's names out of other modules' symbol look-up.
  FHandle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (FHandle == nullptr) return;
  const auto symbol = reinterpret_cast<KwitlokSymbolUPOA_t>(dlsym(FHandle, "SymbolUPOA"));
  FFree = reinterpret_cast<KwitlokFreeText_t>(dlsym(FHandle, "KwitlokFreeText"));
  if (symbol != nullptr && FFree != nullptr) {
    kw_char16* text = nullptr;
    symbol(&text);
    FSymbol = TakeText(text);
    FAccepted = KwitlokSymbolAccepted(FSymbol);
  }
  if (!FAccepted) {
    // FSymbol survives the unloading, so Symbol() still tells which version was refused.
    dlclose(FHandle);
    FHandle = nullptr;
    FFree = nullptr;
  }
}

void* TKwitlokLibrary::BindKwitlokFunction(const char* Name) {
  const std::lock_guard<std::mutex> guard(FLock);
  if (!FAttempted) FirstAttempt();
  if (!FAccepted || FHandle == nullptr || Name == nullptr) return nullptr;
  return dlsym(FHandle, Name);
}

bool TKwitlokLibrary::Accepted() {
  const std::lock_guard<std::mutex> guard(FLock);
  return FAccepted;
}

QString TKwitlokLibrary::Symbol() {
  const std::lock_guard<std::mutex> guard(FLock);
  return FSymbol;
}

// Takes no lock: FirstAttempt calls it while holding FLock, which is not recursive.
QString TKwitlokLibrary::TakeText(kw_char16* Text) {
  const QString out = KwToString(Text);
  if (Text != nullptr && FFree != nullptr) FFree(Text);
  return out;
}

bool TKwitlokLibrary::SchemaLookup(const char* Name, const QString& Key, const QString& SchemaText, QString& Result) {
  const auto fn = reinterpret_cast<KwitlokSchemaLookup_t>(BindKwitlokFunction(Name));
  if (fn == nullptr) return false;
  kw_char16* text = nullptr;
  fn(&text, KwText(Key), KwText(SchemaText));
  // True with an empty Result means that the function ran but gave no text.
  Result = TakeText(text);
  return true;
}

TKwitlokLibrary& KwitlokLibrary() {
  static TKwitlokLibrary library(QFileInfo(OwnModuleFileName()).absolutePath());
  return library;
}

void* BindKwitlokFunction(const char* Name) { return KwitlokLibrary().BindKwitlokFunction(Name); }
