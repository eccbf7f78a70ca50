#pragma once

// The program's user settings: the saved values that everybody reads and the
// pending values that editors write, kept in the user's registry store under
// "Software\QWZ_software\R2017\". A missing value, or one stored with another
// type than its setting's, gets its default, written back at the end of the
// load.
//
// Save makes the pending values the saved ones at once; the store is
// written later, all values in one atomic replacement of its file: when the
// program is next idle, at Flush (the program calls it before the sending
// library runs, which reads the same file), when the module goes, and
// before any settings module of the program loads. A crash loses at most
// the last moment's changes, never the file. Main thread only.

#include "platform/RegistryStore.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QObject;

struct TSettingsRecord {
  qint32 WindowPosX = -1;
  qint32 WindowPosY = -1;
  qint32 Width = 950;
  qint32 Height = 780;
  bool Maximized = false;
  qint32 PrintDriverIndex = 0;
  QString HistoryFiles;
  QString UniqueID;
  QString InternetSettings;
  bool TabStopOnResultFields = false;
  bool ShowCalloutMessagesWithFormulControl = true;
  bool AutoComplete = true;
  bool AutoCompleteMoreThan = true;
  qint32 AutoCompleteLength = 4;
  bool CheckNewVersionOnStartup = true;
  bool AutoDownloadNewVersion = false;
  QString HistoryFields;
};

enum class TSettingsDataType { sdtBoolean, sdtInteger, sdtString, sdtDateTime };
enum class TSettingsModuleMode { smmIniFile, smmRegistry };

struct TSettingConfig {
  QString Key;      // registry key under the user's hive
  QString Section;  // ini section
  TSettingsDataType SettingsDataType;
  QString VarName;
  QVariant DefaultValue;
};

class TSettingsModule {
 public:
  static constexpr char kRegistryKey[] = "Software\\QWZ_software\\R2017\\";

  // `store`: the user's registry store when none is given. Loads at once.
  explicit TSettingsModule(std::shared_ptr<TRegistryStore> store = {});
  // Writes what was saved and not yet written.
  ~TSettingsModule();
  TSettingsModule(const TSettingsModule&) = delete;
  TSettingsModule& operator=(const TSettingsModule&) = delete;

  void Load();
  void Save();
  // Writes the saved values now when they have not been written yet.
  void Flush();
  // Saved values wait to be written.
  bool FlushPending() const { return FDirty; }
  void Cancel() { FTempSettingsRecord = FMainSettingsRecord; }
  // Erases the key with all its values (and drops what waits to be
  // written); errors are ignored.
  void Remove();
  void SetNoSave(bool value) { FNoSave = value; }
  bool NoSave() const { return FNoSave; }

  // Readers see the saved values; writers change the pending ones.
  const TSettingsRecord& Saved() const { return FMainSettingsRecord; }
  TSettingsRecord& Pending() { return FTempSettingsRecord; }
  const std::vector<TSettingConfig>& Configs() const { return FSettingsConfigList; }

  const QString ApplicationName = QStringLiteral("Zeznawik PIT 2017");
  const QString ApplicationSymbol = QStringLiteral("KOLTAR");
  const QString ApplicationSymbolMAC = QStringLiteral("KOLTARMAC");
  const QString DefaultExeName = QStringLiteral("Koltar2017");

  TRegistryStore& Store() { return *FStore; }

 private:
  // The stored value, or the default (then put on `defaults` to be written).
  QVariant Read(const TSettingConfig& c, std::vector<TRegStoreValue>& defaults);
  static TRegStoreValue Stored(const TSettingConfig& c, const QVariant& v);
  void WriteAll(const std::vector<TRegStoreValue>& values);
  static QVariant Get(const TSettingsRecord& r, qsizetype i);
  static void Put(TSettingsRecord& r, qsizetype i, const QVariant& v);

  TSettingsModuleMode FSettingsModuleMode = TSettingsModuleMode::smmRegistry;
  std::shared_ptr<TRegistryStore> FStore;
  TSettingsRecord FMainSettingsRecord;
  TSettingsRecord FTempSettingsRecord;
  std::vector<TSettingConfig> FSettingsConfigList;
  bool FNoSave = false;
  bool FDirty = false;
  bool FFlushScheduled = false;
  // The context of the idle write (dropped with the module).
  std::unique_ptr<QObject> FIdle;
};
