/*
 * Keeps application parameters, a file history and named sections in memory and moves them between
 * memory and a store, which is either the registry or an INI file. Load fills the lists once, from
 * the registry first and then from the INI file when FToIniFile is set; Save writes them back in
 * the same two steps. Loading, saving, deletions and the history get their store from
 * CreateRegUsers or CreateReg, which fall back on the registry when no INI folder can be used. Key
 * and product name must be set before Load, because they name the registry root and the INI file.
 */
#include "ekspedonlib/engine/UApliParams.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>

namespace ekspedon {

namespace {

const QString kParams = QStringLiteral("Params");
const QString kSections = QStringLiteral("Sections");

// An empty folder stays empty, since a slash alone would turn it into the root folder.
QString WithSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
  return folder + QLatin1Char('/');
}

// "1" is the one spelling ReadFlag takes as true, so the two functions must change together.
QString BoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// A stored boolean is true only as "1"; an absent one keeps the default.
bool ReadFlag(TCustomIniFile& store, const QString& ident, bool defaultValue) {
  // Empty text stands for an absent key, so a key stored with an empty value keeps the default
  // too. Other texts, such as "true", read as false.
  const QString text = store.ReadString(kParams, ident, QString());
  if (text.isEmpty()) return defaultValue;
  return text == QStringLiteral("1");
}

// Reads only the digits at the start: "1 x" gives 1, while "x1", an empty text or a number too
// large for int gives 0.
int LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isDigit()) ++i;
  return text.left(i).toInt();
}

// Does not own the object: GetApliParams sets it, the destructor clears it, and the free list
// holds the object.
TApliParams* gApliParams = nullptr;

// The running program's file, also while the library unloads.
QString ProgramFile() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationFilePath();
  // On Linux this link leads to the running executable, and canonicalFilePath follows it to the
  // real path, so no application object is needed.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

TMemIniFile::~TMemIniFile() {
  // An exception leaving a destructor would end the program, so a failed write is only logged.
  // Without a file name there is nothing to write to.
  try {
    if (!FileName().isEmpty()) UpdateFile();
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
  }
}

// FUserIniFileDir is preset, so with ToReg false CreateRegUsers can still choose an INI file after
// FIniFileInUserAppDataFolder is switched off; clear the folder as well to stay in the registry.
TApliParams::TApliParams(const TRegistryLocations& Locations)
    : FLocations(Locations),
      FKeyName(QStringLiteral("Software\\Morvik\\")),
      FHistoryName(QStringLiteral("History")),
      FUserIniFileDir(GetUserAppDataDir()) {}

TApliParams::~TApliParams() {
  if (FAutoSave) {
    try {
      Save(false);
    } catch (const std::exception& e) {
      qWarning("%s", e.what());
    }
  }
  // Keeps GetApliParams from handing out a freed object; a later call would make a new one.
  if (gApliParams == this) gApliParams = nullptr;
}

// RootName joins key and product name without a separator, so the backslash is added here:
// "Software\A" is kept as "Software\A\".
void TApliParams::SetKeyName(const QString& Value) {
  FKeyName = Value;
  if (!FKeyName.endsWith(QLatin1Char('\\'))) FKeyName += QLatin1Char('\\');
}

// Lookup key of SectionList: "Forms\" and "forms" both give "FORMS", so a section is found in
// either spelling.
QString TApliParams::SectionKey(const QString& section) {
  QString key = section;
  while (key.endsWith(QLatin1Char('\\'))) key.chop(1);
  return key.toUpper();
}

// SaveTo and SectionNames cut one character off the end of the stored name, so an override must
// still end the result with a backslash.
QString TApliParams::FormKeyName(const QString& Root, const QString& Section) const {
  QString key = Root + Section;
  if (!key.endsWith(QLatin1Char('\\'))) key += QLatin1Char('\\');
  return key;
}

// ---- Stores ---------------------------------------------------------------------

QString TApliParams::IniFileStem() const {
  // Without a product name the program's file name is used up to its last dot, so "app.v2.exe"
  // gives "app.v2".
  if (!FProductName.isEmpty()) return FProductName;
  return QFileInfo(ProgramFile()).completeBaseName();
}

QString TApliParams::GetUserIniFileName() const { return IniFileStem() + QStringLiteral(".user.ini"); }

QString TApliParams::GetLocalIniFileName() const { return IniFileStem() + QStringLiteral(".local.ini"); }

std::unique_ptr<TCustomIniFile> TApliParams::OpenRegistry(bool machine) {
  // The machine store is the machine hive seen through the same INI view.
  TRegistryLocations locations = FLocations;
  // Only this local copy is redirected; FLocations keeps its own user hive for later calls.
  if (machine) locations.user = FLocations.machine;
  return std::make_unique<TRegistryIniFile>(RootName(), locations);
}

std::unique_ptr<TCustomIniFile> TApliParams::OpenIni(const QString& folder, const QString& fileName) {
  const QDir dir(folder);
  // One missing level is made; a folder that cannot be made means the registry.
  if (!dir.exists() && !QDir().mkdir(folder)) return nullptr;
  return std::make_unique<TMemIniFile>(dir.absoluteFilePath(fileName));
}

std::unique_ptr<TCustomIniFile> TApliParams::CreateRegUsers(bool ToWrite, const QString& Section, bool ToReg) {
  Q_UNUSED(ToWrite);
  Q_UNUSED(Section);
  // The flag for the data folder wins over FUserIniFileDir; the folder is used only when the flag
  // is off.
  if (!ToReg && (FIniFileInUserAppDataFolder || !FUserIniFileDir.isEmpty())) {
    const QString folder = FIniFileInUserAppDataFolder ? WithSlash(GetUserAppDataDir()) + QStringLiteral("Morvik")
                                                       : WithSlash(FUserIniFileDir);
    // A null result from OpenIni is no error here: control drops through to the registry below.
    if (auto ini = OpenIni(folder, GetUserIniFileName())) return ini;
  }
  return OpenRegistry(false);
}

std::unique_ptr<TCustomIniFile> TApliParams::CreateRegMachine(bool ToWrite, const QString& Section, bool ToReg) {
  Q_UNUSED(ToWrite);
  Q_UNUSED(Section);
  if (!ToReg && (FIniFileInLocalAppDataFolder || !FLocalIniFileDir.isEmpty())) {
    const QString folder = FIniFileInLocalAppDataFolder
                               ? WithSlash(GetCommonAppDataDir()) + QStringLiteral("Morvik")
                               : WithSlash(FLocalIniFileDir);
    if (auto ini = OpenIni(folder, GetLocalIniFileName())) return ini;
  }
  return OpenRegistry(true);
}

std::unique_ptr<TCustomIniFile> TApliParams::CreateReg(bool ToWrite, const QString& Section, TRegSectionType RegType,
                                                       bool ToReg) {
  return RegType == TRegSectionType::st_LocalMachine ? CreateRegMachine(ToWrite, Section, ToReg)
                                                     : CreateRegUsers(ToWrite, Section, ToReg);
}

// ---- Load and save ------------------------------------------------------------------

void TApliParams::LoadFrom(TCustomIniFile& store) {
  QStringList lines;
  store.ReadSectionValues(FHistoryName, lines);
  // Most recent first: by the entry numbers.
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    // Compared as numbers, so "10" comes after "2", which a text comparison would turn round.
    return ExtractNamePart(a).toInt() < ExtractNamePart(b).toInt();
  });
  // The history is replaced, not merged, so when Load reads two stores the second one's history
  // remains.
  History.clear();
  for (const QString& line : lines) History.append(ExtractValuePart(line));

  lines.clear();
  store.ReadSectionValues(kParams, lines);
  for (const QString& line : lines) VList.Add(ExtractNamePart(line), ExtractValuePart(line));

  lines.clear();
  store.ReadSectionValues(kSections, lines);
  for (const QString& line : lines) {
    const QString name = ExtractNamePart(line);
    if (name.isEmpty()) continue;
    // The Sections list is the index: a section's values are read only when its name stands there.
    TRSectionList& section = SectionFor(name);
    section.SectionType = LeadingNumber(ExtractValuePart(line)) == 1 ? TRegSectionType::st_LocalMachine
                                                                     : TRegSectionType::st_CurrentUser;
    QStringList values;
    store.ReadSectionValues(section.SectionName, values);
    for (const QString& value : values) section.ValueList.Add(ExtractNamePart(value), ExtractValuePart(value));
  }
}

void TApliParams::Load(bool FromFile) {
  // A second call does nothing until Clear resets the flag.
  if (FIsLoaded) return;
  try {
    {
      // ToReg is the opposite of FromFile, so a plain Load starts in the registry, and the
      // settings read below decide whether the INI file follows.
      auto store = CreateRegUsers(false, QString(), !FromFile);
      LoadFrom(*store);
      FLastPath = store->ReadString(kParams, QStringLiteral("LastPath"), QString());
      FIniFileInUserAppDataFolder = ReadFlag(*store, QStringLiteral("DefUserIniFile"), FIniFileInUserAppDataFolder);
      FUserIniFileDir = store->ReadString(kParams, QStringLiteral("UserIniFileDir"), FUserIniFileDir);
      FIniFileInLocalAppDataFolder =
          ReadFlag(*store, QStringLiteral("DefLocalIniFile"), FIniFileInLocalAppDataFolder);
      FLocalIniFileDir = store->ReadString(kParams, QStringLiteral("LocalIniFileDir"), FLocalIniFileDir);
      FToIniFile = ReadFlag(*store, QStringLiteral("ToIniFile"), FToIniFile);
    }
    // The second pass adds parameters and sections from the INI file; the settings themselves stay
    // as the first store gave them.
    if (FToIniFile && !FromFile) {
      auto file = CreateRegUsers(false, QString(), false);
      LoadFrom(*file);
    }
    TRegIniFile parent(FKeyName, FLocations);
    FIloscObsluzonychPodatnikow = parent.ReadInteger(FProductName, QStringLiteral("Count1"), 0);
    FIsLoaded = true;
  } catch (...) {
    // Errors do not reach the caller; IsLoaded stays false, while whatever was read before the
    // failure remains in the lists.
    FIsLoaded = false;
  }
}

void TApliParams::WriteHistory(TCustomIniFile& store) {
  // Erased first, or a shorter history would leave the old higher numbers behind. Entry 0 is
  // written as "1", and of 150 entries the first 101 are written.
  store.EraseSection(FHistoryName);
  const int count = std::min<int>(int(History.size()), kHistoryLimit);
  for (int i = 0; i < count; ++i) store.WriteString(FHistoryName, QString::number(i + 1), History[i]);
}

void TApliParams::SaveTo(TCustomIniFile& store, bool writeSections) {
  // Must come before the store's own settings at the end: LoadFrom put the whole Params section
  // into VList, so old copies of ToIniFile or LastPath are written here and then replaced by the
  // current ones.
  for (int i = 0; i < VList.Count(); ++i) store.WriteString(kParams, VList.Names(i), VList.GetVariants(i).toString());
  WriteHistory(store);
  if (writeSections) {
    store.EraseSection(kSections);
    for (const auto& [key, section] : SectionList)
      if (section->SectionType == TRegSectionType::st_CurrentUser)
        store.WriteString(kSections, section->SectionName.chopped(1), QStringLiteral("0"));
  }
  // Machine sections are skipped, because this store belongs to the user.
  for (const auto& [key, section] : SectionList) {
    if (section->SectionType != TRegSectionType::st_CurrentUser) continue;
    for (int i = 0; i < section->ValueList.Count(); ++i)
      store.WriteString(section->SectionName, section->ValueList.Names(i),
                        section->ValueList.GetVariants(i).toString());
  }
  store.WriteString(kParams, QStringLiteral("LastPath"), ProgramFile());
  store.WriteString(kParams, QStringLiteral("AppName"), QCoreApplication::applicationName());
  store.WriteString(kParams, QStringLiteral("ToIniFile"), BoolText(FToIniFile));
  store.WriteString(kParams, QStringLiteral("DefUserIniFile"), BoolText(FIniFileInUserAppDataFolder));
  store.WriteString(kParams, QStringLiteral("UserIniFileDir"), FUserIniFileDir);
  store.WriteString(kParams, QStringLiteral("DefLocalIniFile"), BoolText(FIniFileInLocalAppDataFolder));
  store.WriteString(kParams, QStringLiteral("LocalIniFileDir"), FLocalIniFileDir);
  store.UpdateFile();
}

// With FToIniFile set, Save(false) writes the registry without its Sections index and then calls
// itself once for the file. The inner call has ToFile true, which ends the recursion.
void TApliParams::Save(bool ToFile) {
  {
    auto store = CreateRegUsers(true, QString(), !ToFile);
    SaveTo(*store, ToFile || !FToIniFile);
  }
  if (!ToFile && FToIniFile) Save(true);
}

// Names, folders and flags stay as they are; only the lists go, and Load may run again.
void TApliParams::Clear() {
  History.clear();
  SectionList.clear();
  VList.Clear();
  DefaultList.Clear();
  VDefaultList.Clear();
  FIsLoaded = false;
}

int TApliParams::AddHistory(const QString& FileName) {
  // Runs from the end so that a removal does not shift entries still to be checked. Adding "a" to
  // "A", "b", "a" leaves "a", "b".
  for (qsizetype i = History.size() - 1; i >= 0; --i)
    if (History[i].compare(FileName, Qt::CaseInsensitive) == 0) History.removeAt(i);
  History.prepend(FileName);
  // Writes the history at once, to the INI file or the registry as FToIniFile says, without
  // waiting for Save.
  auto store = CreateRegUsers(true, FHistoryName, !FToIniFile);
  WriteHistory(*store);  // the INI file is written when the accessor goes
  return 0;
}

void TApliParams::SetHistoryItem(int Index, const QString& Value) {
  if (Index >= 0 && Index < History.size()) History[Index] = Value;
}

// Written to the registry straight away, under the same key and name from which Load reads it.
void TApliParams::SetIloscObsluzonychPodatnikow(int Value) {
  FIloscObsluzonychPodatnikow = Value;
  TRegIniFile parent(FKeyName, FLocations);
  parent.WriteInteger(FProductName, QStringLiteral("Count1"), Value);
}

// ---- Values -------------------------------------------------------------------------

QVariant TApliParams::Param(const QString& Key) {
  const QVariant value = VList.GetVariantByName(Key);
  // The status belongs to the lookup just made, so no other VList lookup may come between the two
  // lines.
  if (VList.Status() == TVLStatus::svl_OK) return value;
  return DefaultList.GetVariantByName(Key);
}

void TApliParams::SetParam(const QString& Key, const QVariant& Value) { VList.Add(Key, Value); }

QVariant TApliParams::Default(const QString& Key) { return DefaultList.GetVariantByName(Key); }

void TApliParams::SetDefault(const QString& Key, const QVariant& Value) { DefaultList.Add(Key, Value); }

// The pointer belongs to SectionList and ends with Clear or DeleteSection; null means the section
// is unknown.
TRSectionList* TApliParams::FindSection(const QString& section) {
  const auto it = SectionList.find(SectionKey(section));
  return it == SectionList.end() ? nullptr : it->second.get();
}

TRSectionList& TApliParams::SectionFor(const QString& section) {
  if (TRSectionList* found = FindSection(section)) return *found;
  auto created = std::make_unique<TRSectionList>();
  created->SectionName = FormKeyName(QString(), section);
  // Taken before the move, which leaves created empty.
  TRSectionList& ref = *created;
  SectionList.emplace(SectionKey(section), std::move(created));
  return ref;
}

QVariant TApliParams::SectionValue(const QString& Section, const QString& Key) {
  if (TRSectionList* section = FindSection(Section)) {
    if (section->ValueList.IsKey(Key)) return section->ValueList.GetVariantByName(Key);
  }
  return VDefaultList.GetVariantByName(Key);
}

void TApliParams::SetSectionValue(const QString& Section, const QString& Key, const QVariant& Value) {
  // Checked before SectionFor, so an empty key does not create an empty section.
  if (Key.isEmpty()) return;
  SectionFor(Section).ValueList.Add(Key, Value);
}

QVariant TApliParams::SectionValueDefault(const QString& Key) { return VDefaultList.GetVariantByName(Key); }

void TApliParams::SetSectionValueDefault(const QString& Key, const QVariant& Value) { VDefaultList.Add(Key, Value); }

// An unknown section counts as current-user and is not created by asking.
TRegSectionType TApliParams::SectionType(const QString& Section) {
  const TRSectionList* section = FindSection(Section);
  return section == nullptr ? TRegSectionType::st_CurrentUser : section->SectionType;
}

void TApliParams::SetSectionType(const QString& Section, TRegSectionType Type) { SectionFor(Section).SectionType = Type; }

bool TApliParams::IsValue(const QString& Section, const QString& Key) {
  TRSectionList* section = FindSection(Section);
  return section != nullptr && section->ValueList.IsKey(Key);
}

void TApliParams::ReadSectionValues(const QString& Section, QStringList* List) {
  if (List == nullptr) throw std::logic_error("Assertion failure");
  TRSectionList* section = FindSection(Section);
  if (section == nullptr) return;
  for (int i = 0; i < section->ValueList.Count(); ++i)
    List->append(section->ValueList.Names(i) + QLatin1Char('=') + section->ValueList.GetVariants(i).toString());
}

void TApliParams::DeleteKey(const QString& Section, const QString& Key) {
  TRSectionList* section = FindSection(Section);
  if (section == nullptr) return;
  // Both stores must lose the key, since Load reads the registry first and then the file, and a
  // copy left in either would come back.
  if (FToIniFile) {
    auto ini = CreateReg(true, section->SectionName, section->SectionType, false);
    ini->DeleteKey(section->SectionName, Key);
    ini->UpdateFile();
  }
  CreateReg(true, section->SectionName, section->SectionType, true)->DeleteKey(section->SectionName, Key);
  const int index = section->ValueList.IndexOf(Key);
  if (index >= 0) {
    // The list has no removal of one entry: rebuild it without the key.
    TVariantList kept;
    for (int i = 0; i < section->ValueList.Count(); ++i)
      if (i != index) kept.Add(section->ValueList.Names(i), section->ValueList.GetVariants(i));
    section->ValueList.Clear();
    for (int i = 0; i < kept.Count(); ++i) section->ValueList.Add(kept.Names(i), kept.GetVariants(i));
  }
}

void TApliParams::DeleteSection(const QString& Section) {
  TRSectionList* section = FindSection(Section);
  if (section == nullptr) return;
  // The stores are handled while section still points to a live entry; the loop below frees it.
  if (FToIniFile) {
    auto ini = CreateReg(true, section->SectionName, section->SectionType, false);
    ini->EraseSection(section->SectionName);
    ini->UpdateFile();
  }
  CreateReg(true, section->SectionName, section->SectionType, true)->EraseSection(section->SectionName);
  const QString prefix = SectionKey(Section);
  for (auto it = SectionList.begin(); it != SectionList.end();) {
    if (it->first.startsWith(prefix))
      it = SectionList.erase(it);
    else
      ++it;
  }
}

QStringList TApliParams::SectionNames() const {
  QStringList names;
  for (const auto& [key, section] : SectionList) names.append(section->SectionName.chopped(1));
  return names;
}

// ---- The library's instance ------------------------------------------------------------

TApliParams* GetApliParams() {
  if (gApliParams == nullptr) {
    auto params = std::make_shared<TApliParams>();
    params->SetAutoSave(true);
    params->SetKeyName(QStringLiteral("Software\\Morvik\\"));
    params->SetProductName(QFileInfo(ProgramFile()).completeBaseName());
    // Set before Load, so a nested call during loading gets this object instead of making another.
    gApliParams = params.get();
    AddToFreeList(params);
    // Comes after the names are set, as they decide which registry key is opened.
    params->Load(false);
  }
  return gApliParams;
}

}  // namespace ekspedon
