#pragma once

// The optional receipt library Kwitlok.dll, bound function by function. It is
// looked for only beside the deliverable's own file and used only when its
// version symbol is "UPOA_4" or greater (ordinal comparison of UTF-16 units);
// a function it does not offer is served by the built-in code. One attempt
// per run; the library stays loaded until the deliverable unloads.

#include "vosk2lib/OutsideLibrariesABI.h"

#include <QString>

#include <mutex>

class TKwitlokLibrary {
 public:
  // The library "Kwitlok.dll" in Folder (an absolute path; anything else
  // never loads).
  explicit TKwitlokLibrary(QString Folder);
  ~TKwitlokLibrary();
  TKwitlokLibrary(const TKwitlokLibrary&) = delete;
  TKwitlokLibrary& operator=(const TKwitlokLibrary&) = delete;

  // The named export, or null when the library is missing, refused or lacks
  // it. The first call decides whether the library is used.
  void* BindKwitlokFunction(const char* Name);
  // Whether the first attempt accepted the library (false before it).
  bool Accepted();
  // The version symbol the library gave ("" when none).
  QString Symbol();

  // A text returned by the library, handed back to its free function.
  QString TakeText(kw_char16* Text);
  // A schema look-up ("DajKodUrzedu", "DajNazweNaczelnikaUS",
  // "DajPelnyKodNaczelnikaUS"): false when the library does not serve it.
  bool SchemaLookup(const char* Name, const QString& Key, const QString& SchemaText, QString& Result);

  static constexpr char kFileName[] = "Kwitlok.dll";
  static constexpr char kMinimumSymbol[] = "UPOA_4";

 private:
  void FirstAttempt();

  QString FFolder;
  std::mutex FLock;
  void* FHandle = nullptr;
  bool FAttempted = false;
  bool FAccepted = false;
  QString FSymbol;
  KwitlokFreeText_t FFree = nullptr;
};

// Whether a version symbol is new enough.
bool KwitlokSymbolAccepted(const QString& Symbol);

// The deliverable's own library, beside its own file.
TKwitlokLibrary& KwitlokLibrary();
void* BindKwitlokFunction(const char* Name);

// A UTF-16 text of the outside libraries' interface.
inline const kw_char16* KwText(const QString& text) { return reinterpret_cast<const kw_char16*>(text.utf16()); }
QString KwToString(const kw_char16* text);
