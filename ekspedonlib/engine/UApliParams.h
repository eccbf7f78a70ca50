#pragma once

// A small persistent parameter store: named application parameters with
// defaults, a most-recently-used history of file names and free-form named
// sections of key/value pairs. It lives in the user's registry (the
// library's registry store) or, when asked, in INI files in the user's data
// folders, and writes everything back when destroyed with AutoSave on.
//
// Layout inside a store: "Params" (parameters and the store's own settings),
// the history section ("1", "2", ... most recent first, at most 101), and
// "Sections" listing the current-user sections, each kept under its name
// with one trailing "\".

#include "vosk2lib/IniFiles.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"
#include "vosk2lib/ekspedon/UMRVIniFiles2.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

namespace ekspedon {

enum class TRegSectionType { st_CurrentUser, st_LocalMachine };

struct TRSectionList {
  TRegSectionType SectionType = TRegSectionType::st_CurrentUser;
  QString SectionName;  // with its trailing "\"
  TVariantList ValueList;
};

// The INI file of the store: written back to its file when freed.
class TMemIniFile : public TFastMemIniFile {
 public:
  explicit TMemIniFile(const QString& fileName) : TFastMemIniFile(fileName) {}
  ~TMemIniFile() override;
};

class TApliParams {
 public:
  static constexpr int kHistoryLimit = 101;

  explicit TApliParams(const TRegistryLocations& Locations = TRegistryLocations());
  virtual ~TApliParams();
  TApliParams(const TApliParams&) = delete;
  TApliParams& operator=(const TApliParams&) = delete;

  void Load(bool FromFile = false);
  void Save(bool ToFile = false);
  void Clear();
  int AddHistory(const QString& FileName);
  int HistoryCount() const { return int(History.size()); }
  QString HistoryItem(int Index) const { return History.value(Index); }
  void SetHistoryItem(int Index, const QString& Value);
  const QStringList& HistoryList() const { return History; }

  // Parameters (the stored value, else the default) and their defaults.
  QVariant Param(const QString& Key);
  void SetParam(const QString& Key, const QVariant& Value);
  QVariant Default(const QString& Key);
  void SetDefault(const QString& Key, const QVariant& Value);
  // Section values (the section's value, else the section-value default,
  // else an unassigned value) and their defaults.
  QVariant SectionValue(const QString& Section, const QString& Key);
  void SetSectionValue(const QString& Section, const QString& Key, const QVariant& Value);
  QVariant SectionValueDefault(const QString& Key);
  void SetSectionValueDefault(const QString& Key, const QVariant& Value);
  TRegSectionType SectionType(const QString& Section);
  void SetSectionType(const QString& Section, TRegSectionType Type);

  bool IsValue(const QString& Section, const QString& Key);
  // Appends "key=value" per key of the section; the list must be given.
  void ReadSectionValues(const QString& Section, QStringList* List);
  void DeleteKey(const QString& Section, const QString& Key);
  void DeleteSection(const QString& Section);

  QString GetUserIniFileName() const;
  QString GetLocalIniFileName() const;
  // The user store (registry or INI file) and the machine store; the
  // caller frees the accessor, an INI accessor writes its file when freed.
  std::unique_ptr<TCustomIniFile> CreateRegUsers(bool ToWrite, const QString& Section, bool ToReg);
  std::unique_ptr<TCustomIniFile> CreateRegMachine(bool ToWrite, const QString& Section, bool ToReg);
  std::unique_ptr<TCustomIniFile> CreateReg(bool ToWrite, const QString& Section, TRegSectionType RegType, bool ToReg);
  // A root and a section run together, with the section-name rule.
  virtual QString FormKeyName(const QString& Root, const QString& Section) const;

  QString KeyName() const { return FKeyName; }
  void SetKeyName(const QString& Value);
  QString ProductName() const { return FProductName; }
  void SetProductName(const QString& Value) { FProductName = Value; }
  QString RootName() const { return FKeyName + FProductName; }
  bool AutoSave() const { return FAutoSave; }
  void SetAutoSave(bool Value) { FAutoSave = Value; }
  QString HistoryName() const { return FHistoryName; }
  void SetHistoryName(const QString& Value) { FHistoryName = Value; }
  bool ToIniFile() const { return FToIniFile; }
  void SetToIniFile(bool Value) { FToIniFile = Value; }
  bool IniFileInUserAppDataFolder() const { return FIniFileInUserAppDataFolder; }
  void SetIniFileInUserAppDataFolder(bool Value) { FIniFileInUserAppDataFolder = Value; }
  QString UserIniFileDir() const { return FUserIniFileDir; }
  void SetUserIniFileDir(const QString& Value) { FUserIniFileDir = Value; }
  bool IniFileInLocalAppDataFolder() const { return FIniFileInLocalAppDataFolder; }
  void SetIniFileInLocalAppDataFolder(bool Value) { FIniFileInLocalAppDataFolder = Value; }
  QString LocalIniFileDir() const { return FLocalIniFileDir; }
  void SetLocalIniFileDir(const QString& Value) { FLocalIniFileDir = Value; }
  int IloscObsluzonychPodatnikow() const { return FIloscObsluzonychPodatnikow; }
  void SetIloscObsluzonychPodatnikow(int Value);
  QString LastPath() const { return FLastPath; }
  bool IsLoaded() const { return FIsLoaded; }
  // Section names as the user sees them (no trailing "\").
  QStringList SectionNames() const;

 private:
  void LoadFrom(TCustomIniFile& store);
  void SaveTo(TCustomIniFile& store, bool writeSections);
  void WriteHistory(TCustomIniFile& store);
  TRSectionList* FindSection(const QString& section);
  TRSectionList& SectionFor(const QString& section);
  static QString SectionKey(const QString& section);
  QString IniFileStem() const;
  std::unique_ptr<TCustomIniFile> OpenIni(const QString& folder, const QString& fileName);
  std::unique_ptr<TCustomIniFile> OpenRegistry(bool machine);

  TRegistryLocations FLocations;
  TVariantList VList;
  TVariantList DefaultList;
  TVariantList VDefaultList;
  std::map<QString, std::unique_ptr<TRSectionList>> SectionList;  // by upper-cased name
  QString FProductName;
  QString FKeyName;
  bool FAutoSave = false;
  QString FLastPath;
  QString FHistoryName;
  bool FToIniFile = false;
  bool FIniFileInLocalAppDataFolder = true;
  bool FIniFileInUserAppDataFolder = true;
  QString FUserIniFileDir;
  QString FLocalIniFileDir;
  int FIloscObsluzonychPodatnikow = 0;
  QStringList History;
  bool FIsLoaded = false;
};

// The library's one instance: made on first use (AutoSave on, the running
// program's name as product) and loaded; saved and freed when the library
// unloads.
TApliParams* GetApliParams();

}  // namespace ekspedon
