/*
 * Keeps the user's settings in two records, saved and pending, and moves them to and from the
 * registry store through one table of fields. Load reads each row, collects defaults for what is
 * missing or of another type, and copies the result to both records. Save copies pending to saved,
 * marks the module dirty and schedules one Flush, which turns the saved record into store values
 * and writes them together. The modules alive share a list, so that a load first flushes what the
 * others have saved. The table's order links a row to its field, so table, Get and Put must change
 * together.
 */
#include "shell/uSettingsModule.h"

#include "platform/Deferred.h"

#include <QObject>

#include <algorithm>
#include <cstring>

namespace {

QString Key() { return QString::fromLatin1(TSettingsModule::kRegistryKey); }

// The modules alive (main thread): a load writes what any of them saved
// first, so that it reads every change saved before it.
std::vector<TSettingsModule*>& LiveModules() {
  static std::vector<TSettingsModule*> modules;
  return modules;
}

// Setting fields in table order; Get/Put below follow the same order.
struct TRow {
  const char* name;
  const char* section;
  TSettingsDataType type;
  QVariant def;
};

}  // namespace

// The table must be complete and the module listed before Load runs, as Load walks the table and
// flushes the listed modules. The new module itself has nothing to flush at that point.
TSettingsModule::TSettingsModule(std::shared_ptr<TRegistryStore> store) : FStore(std::move(store)) {
  if (!FStore) FStore = std::make_shared<TRegistryStore>(TRegistryStore::DefaultLocation(TRegHive::CurrentUser));
  using T = TSettingsDataType;
  // A row's position is its index in Get and Put: "X" is 0 and WindowPosX, "HistroyFields" is 16
  // and HistoryFields. The first text is the name in the store, so renaming it leaves the old
  // value unread and the setting starts from its default.
  const TRow rows[] = {
      {"X", "Window", T::sdtInteger, -1},
      {"Y", "Window", T::sdtInteger, -1},
      {"Width", "Window", T::sdtInteger, 950},
      {"Height", "Window", T::sdtInteger, 780},
      {"Maximized", "Window", T::sdtBoolean, false},
      {"PrintDriverIndex", "Print", T::sdtInteger, 0},
      {"HistoryFiles", "HistoryFiles", T::sdtString, QString()},
      {"UniqueID", "Application", T::sdtString, QString()},
      {"InternetSettings", "InternetSettings", T::sdtString, QString()},
      {"TabStopOnResultFields", "Window", T::sdtBoolean, false},
      {"ShowCalloutMessagesWithFormulControl", "Window", T::sdtBoolean, true},
      {"AutoComplete", "Window", T::sdtBoolean, true},
      {"AutoCompleteMoreThan", "Window", T::sdtBoolean, true},
      {"AutoCompleteLength", "Window", T::sdtInteger, 4},
      {"CheckNewVersionOnStartup", "Window", T::sdtBoolean, true},
      {"AutoDownloadNewVersion", "Window", T::sdtBoolean, false},
      {"HistroyFields", "HistoryFields", T::sdtString, QString()},
  };
  // All rows get the same key; the section is kept in the config but is not part of the path that
  // Read and WriteAll use.
  for (const TRow& r : rows)
    FSettingsConfigList.push_back({Key(), QString::fromLatin1(r.section), r.type, QString::fromLatin1(r.name), r.def});
  FIdle = std::make_unique<QObject>();
  LiveModules().push_back(this);
  Load();
}

TSettingsModule::~TSettingsModule() {
  // Written while the store and the records still exist; the scheduled write cannot be relied on,
  // as its context goes with the module.
  Flush();
  std::vector<TSettingsModule*>& live = LiveModules();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The default case answers for 16 and for an index beyond the table. A row added at 17 without a
// case of its own here and in Put would share HistoryFields.
QVariant TSettingsModule::Get(const TSettingsRecord& r, qsizetype i) {
  switch (i) {
    case 0: return r.WindowPosX;
    case 1: return r.WindowPosY;
    case 2: return r.Width;
    case 3: return r.Height;
    case 4: return r.Maximized;
    case 5: return r.PrintDriverIndex;
    case 6: return r.HistoryFiles;
    case 7: return r.UniqueID;
    case 8: return r.InternetSettings;
    case 9: return r.TabStopOnResultFields;
    case 10: return r.ShowCalloutMessagesWithFormulControl;
    case 11: return r.AutoComplete;
    case 12: return r.AutoCompleteMoreThan;
    case 13: return r.AutoCompleteLength;
    case 14: return r.CheckNewVersionOnStartup;
    case 15: return r.AutoDownloadNewVersion;
    default: return r.HistoryFields;
  }
}

void TSettingsModule::Put(TSettingsRecord& r, qsizetype i, const QVariant& v) {
  switch (i) {
    case 0: r.WindowPosX = v.toInt(); break;
    case 1: r.WindowPosY = v.toInt(); break;
    case 2: r.Width = v.toInt(); break;
    case 3: r.Height = v.toInt(); break;
    case 4: r.Maximized = v.toBool(); break;
    case 5: r.PrintDriverIndex = v.toInt(); break;
    case 6: r.HistoryFiles = v.toString(); break;
    case 7: r.UniqueID = v.toString(); break;
    case 8: r.InternetSettings = v.toString(); break;
    case 9: r.TabStopOnResultFields = v.toBool(); break;
    case 10: r.ShowCalloutMessagesWithFormulControl = v.toBool(); break;
    case 11: r.AutoComplete = v.toBool(); break;
    case 12: r.AutoCompleteMoreThan = v.toBool(); break;
    case 13: r.AutoCompleteLength = v.toInt(); break;
    case 14: r.CheckNewVersionOnStartup = v.toBool(); break;
    case 15: r.AutoDownloadNewVersion = v.toBool(); break;
    default: r.HistoryFields = v.toString(); break;
  }
}

// The value as stored when its type is the setting's; otherwise (missing, or
// stored with another type) the default, to be written back.
QVariant TSettingsModule::Read(const TSettingConfig& c, std::vector<TRegStoreValue>& defaults) {
  TRegStoreValue value;
  if (FStore->QueryValue(c.Key, c.VarName, value) == RegOk) {
    switch (c.SettingsDataType) {
      case TSettingsDataType::sdtBoolean:
      case TSettingsDataType::sdtInteger:
        // Type and size are both checked before the copy, so a value of another length is not read
        // past its end. A failed check leaves the switch and ends at the default below.
        if (value.type == RegDword && value.data.size() == 4) {
          qint32 n = 0;
          memcpy(&n, value.data.constData(), 4);
          // A number other than 0 counts as true, while Stored writes only 1 or 0.
          if (c.SettingsDataType == TSettingsDataType::sdtBoolean) return n != 0;
          return n;
        }
        break;
      case TSettingsDataType::sdtString:
        // Both string types are accepted, but the next Flush writes the value back as RegSz.
        if (value.type == RegSz || value.type == RegExpandSz) return TRegistryStore::DataString(value.data);
        break;
      case TSettingsDataType::sdtDateTime:
        if (value.type == RegBinary && value.data.size() == 8) {
          double d = 0;
          memcpy(&d, value.data.constData(), 8);
          return d;
        }
        break;
    }
  }
  // Only collected here; Load writes the whole list once after the last row. An AutoCompleteLength
  // stored as text, for example, is read as 4 and replaced by the number 4.
  defaults.push_back(Stored(c, c.DefaultValue));
  return c.DefaultValue;
}

TRegStoreValue TSettingsModule::Stored(const TSettingConfig& c, const QVariant& v) {
  switch (c.SettingsDataType) {
    case TSettingsDataType::sdtBoolean:
      return {c.VarName, RegDword, TRegistryStore::DwordData(v.toBool() ? 1u : 0u)};
    case TSettingsDataType::sdtInteger:
      // The cast keeps the bits of negative numbers: -1 is stored as 4294967295 and comes back as
      // -1 when Read copies the four bytes into a signed number.
      return {c.VarName, RegDword, TRegistryStore::DwordData(static_cast<quint32>(v.toInt()))};
    case TSettingsDataType::sdtString:
      return {c.VarName, RegSz, TRegistryStore::StringData(v.toString())};
    case TSettingsDataType::sdtDateTime: {
      const double d = v.toDouble();
      return {c.VarName, RegBinary, QByteArray(reinterpret_cast<const char*>(&d), 8)};
    }
  }
  return {};
}

// Every setting lives in the same key: one write of the file.
void TSettingsModule::WriteAll(const std::vector<TRegStoreValue>& values) {
  // An empty list leaves the store untouched, so a load that found every value writes nothing.
  if (!values.empty()) FStore->SetValues(FSettingsConfigList.front().Key, values);
}

void TSettingsModule::Load() {
  // What was saved and not written yet (here or by another module) is read.
  for (TSettingsModule* m : LiveModules()) m->Flush();
  std::vector<TRegStoreValue> defaults;
  for (qsizetype i = 0; i < qsizetype(FSettingsConfigList.size()); ++i)
    Put(FMainSettingsRecord, i, Read(FSettingsConfigList[i], defaults));
  WriteAll(defaults);
  // Pending edits that were not saved are lost in a load, since both records become equal.
  FTempSettingsRecord = FMainSettingsRecord;
}

void TSettingsModule::Save() {
  // With NoSave set the saved record does not change either; the edits stay in the pending one.
  if (FNoSave) return;
  FMainSettingsRecord = FTempSettingsRecord;
  FDirty = true;
  // Several saves before the idle moment share one write. Flush takes the saved record as it is
  // when it runs, so the last save's values are the ones written.
  if (FFlushScheduled) return;
  FFlushScheduled = true;
  CallLater(FIdle.get(), [this] {
    FFlushScheduled = false;
    Flush();
  }, 0);
}

void TSettingsModule::Flush() {
  // With NoSave set the dirty flag stays, so a Flush after it is switched off still writes. A
  // scheduled call that comes after an explicit Flush finds the flag clear and does nothing.
  if (!FDirty || FNoSave) return;
  FDirty = false;
  std::vector<TRegStoreValue> values;
  values.reserve(FSettingsConfigList.size());
  for (qsizetype i = 0; i < qsizetype(FSettingsConfigList.size()); ++i)
    values.push_back(Stored(FSettingsConfigList[i], Get(FMainSettingsRecord, i)));
  WriteAll(values);
}

namespace {
// Works from the deepest keys upwards, so a key is deleted after its subkeys. The results of the
// deletions are not looked at.
void DeleteTree(TRegistryStore& store, const QString& key) {
  QStringList subKeys;
  if (store.EnumKeys(key, subKeys) == RegOk)
    for (const QString& sub : subKeys) DeleteTree(store, key + QLatin1Char('\\') + sub);
  store.DeleteKey(key);
}
}  // namespace

void TSettingsModule::Remove() {
  // Cleared first, so that neither a write already scheduled nor the destructor puts the erased
  // key back. The records in memory keep their values, and a later Save would write them again.
  FDirty = false;
  // The key is given without the closing backslash of kRegistryKey, because DeleteTree adds one
  // before each subkey's name.
  DeleteTree(*FStore, QStringLiteral("Software\\QWZ_software\\R2017"));
}
