/*
 * Lets a host program send documents through an e-Deklaracje mailbox without knowing which library
 * serves it. Bind picks a provider once, an outside listonar.dll when GetDLLPath finds one,
 * otherwise (unless OnlyEPP is set) the functions of the api namespace, and keeps it as a set of C
 * function pointers. Both WizardExecute forms check the Listonar version, bind, empty the mailbox,
 * add documents, show the window and read the stored status back by the key AddToMailbox received.
 * Texts that come through those pointers belong to the provider, so they are copied before the
 * next call.
 */
#include "ekspedonlib/mailbox/UEDeklaracje.h"

#include "ekspedonlib/mailbox/UPocztaEDeklaracjeApi.h"
#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"
#include "platform/CodePage.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"
#include "vosk2lib/ekspedon/UVerInfo.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LIBWebBrowserForm.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

namespace ekspedon {

namespace {

const QString kWarning = QStringLiteral("UWAGA!");
const QString kNotFound = QStringLiteral(
    "Nie odnaleziono programu Listonar (listonar.DLL) ani modułu łączności z systemem e-Deklaracje (Skrytnik.dll).");

// The folder of a registry value, only when it names an absolute folder.
QString RegistryFolder(HKEY root) {
  TRegistry reg;
  reg.SetRootKey(root);
  if (!reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Morvik\\Listonar"))) return {};
  const QString path = reg.ValueExists(QStringLiteral("Path")) ? reg.ReadString(QStringLiteral("Path")) : QString();
  reg.CloseKey();
  // A missing value and a relative path both end as an empty string, which FileIn turns into "not
  // found", so GetDLLPath goes on to its next place.
  return QDir::isAbsolutePath(path) ? path : QString();
}

// Gives the cleaned absolute path only when an ordinary file of that name exists in the folder; an
// empty or relative folder, a missing file or a directory of that name gives an empty string.
QString FileIn(const QString& folder, const QString& name) {
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return {};
  const QString file = QDir(folder).absoluteFilePath(name);
  return QFileInfo(file).isFile() ? QDir::cleanPath(file) : QString();
}

QByteArray Utf8OrEmpty(const QString& s) { return s.toUtf8(); }

}  // namespace

// Replaceable, and may be set to an empty function: the callers test it first and then simply have
// no host folder to search.
std::function<QString()> TEDeklaracje::HostProgramFolder = [] { return QCoreApplication::applicationDirPath(); };

// An unreadable or invalid version record gives an empty string, which InstalledListonarAccepted
// passes on to the version comparison like any other version text.
std::function<QString(const QString&)> TEDeklaracje::ProductVersionOf = [](const QString& file) {
  std::shared_ptr<IVersionInfo> info = CreateVersionInfo(file);
  return info && info->Valid() ? info->ProductVersion() : QString();
};

TEDeklaracje::TEDeklaracje(QObject* owner) : QObject(owner) {}

TEDeklaracje::~TEDeklaracje() { Release(); }

// The pointers may lead into the library that dlclose unloads, so all of them are cleared along
// with the handle. A null FShowWizardNew is also what lets the next Bind choose again.
void TEDeklaracje::Release() {
  if (FModule) dlclose(FModule);
  FModule = nullptr;
  FModuleFile.clear();
  FProvider = TProvider::None;
  FShowWizardNew = nullptr;
  FAddXML = nullptr;
  FAddXMLEx = nullptr;
  FGetStatus = nullptr;
  FRemoveXML = nullptr;
  FSetEngineMode = nullptr;
  FExtractDaneAutoryzujace = nullptr;
}

// The current user's key goes before the machine's, and the host program's folder comes last. A
// key that names a folder without the file does not end the search: with the file missing under
// the user's path, the machine's path is still tried.
QString TEDeklaracje::GetDLLPath(const QString& dllName) const {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    const QString file = FileIn(RegistryFolder(root), dllName);
    if (!file.isEmpty()) return file;
  }
  return FileIn(HostProgramFolder ? HostProgramFolder() : QString(), dllName);
}

bool TEDeklaracje::Exists() const {
  // This library always offers the interface itself.
  return true;
}

// Overwrites FModule without closing an earlier handle, so Release must have run before it, as it
// does in Bind. On failure the fields stay as they were.
bool TEDeklaracje::LoadOutside(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
  // Cleared so that the number in the message comes from this dlopen and not from an earlier call;
  // it is read again before anything else can change it.
  errno = 0;
  // RTLD_NOW makes unresolved symbols fail here, where they can be reported, instead of in the
  // middle of a later call. RTLD_LOCAL keeps the library's plain names, such as AddXML, from
  // serving other libraries loaded afterwards.
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const int number = errno;
    const char* text = dlerror();
    // A file that vanished meanwhile is not reported.
    if (QFileInfo::exists(path))
      DialogMessageBox(nullptr,
                       QStringLiteral("Wystąpił błąd nr %1 w otwarciu biblioteki: ").arg(number) + QLatin1Char('"') +
                           QDir::toNativeSeparators(path) + QStringLiteral("\" o treści: \"") +
                           QString::fromLocal8Bit(text ? text : "") + QLatin1Char('"'),
                       kWarning, MB_OK | MB_ICONERROR);
    return false;
  }
  FModule = handle;
  FModuleFile = path;
  FProvider = TProvider::Outside;
  return true;
}

void TEDeklaracje::Bind(bool OnlyEPP) {
  // FShowWizardNew doubles as the "already bound" mark. A later call keeps the first choice,
  // whatever OnlyEPP it passes, until Release clears it.
  if (FShowWizardNew) return;
  Release();
  LoadOutside(GetDLLPath(QString::fromLatin1(kListonarDll)));
  // With OnlyEPP set this library's own functions are not taken, so without an outside library
  // NewWizard(true) on an unbound object returns false.
  if (!OnlyEPP && !FModule) {
    FProvider = TProvider::Own;
    FShowWizardNew = &api::ShowWizardNew;
    FAddXML = &api::AddXML;
    FAddXMLEx = nullptr;  // this library has no "_AddXMLEx"
    FGetStatus = &api::GetStatus;
    FRemoveXML = &api::RemoveXML;
    FSetEngineMode = &api::SetEngineMode;
    FExtractDaneAutoryzujace = &api::ExtractDaneAutoryzujace;
    return;
  }
  if (!OnlyEPP && !FModule)
    LoadOutside(FileIn(HostProgramFolder ? HostProgramFolder() : QString(), QString::fromLatin1(kSkrytnikDll)));
  if (FModule && !FShowWizardNew) {
    FShowWizardNew = reinterpret_cast<TShowWizardNew>(dlsym(FModule, "ShowWizardNew"));
    // The other functions are looked up only once the window function is found. Each may still be
    // null in an outside library, which is why the callers test every pointer they use.
    if (FShowWizardNew) {
      FAddXML = reinterpret_cast<TAddXML>(dlsym(FModule, "AddXML"));
      FAddXMLEx = reinterpret_cast<TAddXMLEx>(dlsym(FModule, "AddXMLEx"));
      FGetStatus = reinterpret_cast<TGetStatus>(dlsym(FModule, "GetStatus"));
      FExtractDaneAutoryzujace =
          reinterpret_cast<TExtractDaneAutoryzujace>(dlsym(FModule, "ExtractDaneAutoryzujace"));
      FRemoveXML = reinterpret_cast<TRemoveXML>(dlsym(FModule, "RemoveXML"));
      FSetEngineMode = reinterpret_cast<TSetEngineMode>(dlsym(FModule, "SetEngineMode"));
    }
  }
}

bool TEDeklaracje::NewWizard(bool OnlyEPP) {
  Bind(OnlyEPP);
  return FShowWizardNew != nullptr;
}

bool TEDeklaracje::ListonarVersionAccepted(const QString& productVersion) {
  return CompareVersions(QStringLiteral("V_") + productVersion, QStringLiteral("V_1.2.0.0")) != -1;
}

bool TEDeklaracje::InstalledListonarAccepted() {
  const QString listonar = GetDLLPath(QString::fromLatin1(kListonarDll));
  // No outside Listonar means there is no version to check, and Bind will then use this library's
  // functions.
  if (listonar.isEmpty()) return true;
  const QString version = ProductVersionOf ? ProductVersionOf(listonar) : QString();
  if (ListonarVersionAccepted(version)) return true;
  DialogMessageBox(WinControl(), QStringLiteral("Wymagana wersja Listonar to 1.2.0.0, a zainstalowana to ") + version,
                   kWarning, MB_OK | MB_ICONERROR);
  return false;
}

// The UTF-8 copies are named variables because the mailbox reads them through bare pointers during
// the call. An empty title goes to AddXMLEx as null but to AddXML as "". With neither function
// bound the result is false and the key empty.
bool TEDeklaracje::AddToMailbox(const QString& xml, const QString& title, QByteArray& ref) {
  const QByteArray doc = xml.toUtf8();
  const QByteArray t = title.toUtf8();
  const char* key = nullptr;
  bool added = false;
  if (FAddXMLEx)
    added = FAddXMLEx(doc.constData(), t.isEmpty() ? nullptr : t.constData(), &key, test ? -1 : 0) != 0;
  else if (FAddXML)
    added = FAddXML(doc.constData(), t.constData(), &key) != 0;
  // Copied at once, since the next added document may overwrite the mailbox's buffer; the list
  // form of WizardExecute collects one key per document this way.
  ref = QByteArray(key ? key : "");
  return added;
}

// The result is the window's answer alone; a failed status read afterwards does not change it. The
// two unnamed arguments are ignored.
bool TEDeklaracje::WizardExecute(const QString& xml, const QString&, const QString& title, bool,
                                 QString& refIdOut, QString& statusTxtOut, QString& odpowiedz) {
  refIdOut.clear();
  statusTxtOut.clear();
  if (!WinControl() || !Exists()) return false;
  if (!InstalledListonarAccepted()) return false;
  odpowiedz.clear();
  BeginWaitCursor();
  Bind(false);
  EndWaitCursor();
  if (!FShowWizardNew) return false;
  // A null reference empties the whole mailbox, so the window shows only what this call adds. It
  // has to come before AddToMailbox.
  if (FRemoveXML) FRemoveXML(nullptr);
  QByteArray ref;
  bool result = false;
  if (AddToMailbox(xml, title, ref)) {
    const quint16 bits = kSwnAutoClose | (NoWaitForStatus ? kSwnNoWaitForStatus : 0);
    result = FShowWizardNew(nullptr, WinControl()->winId(), test ? -1 : 0, bits, nullptr) != 0;
    const QString key = QString::fromLatin1(ref);
    QString keyOut, opis, http, upo;
    int num = 0;
    // Read offline, from what the mailbox stored while its window was open. The key given when
    // adding goes in, and the document's present reference number comes back in keyOut.
    GetStatus(key, keyOut, num, opis, http, upo, false);
    // Makes the next call of the short GetStatus read the stored status too; that call then sets
    // the flag back to true.
    StatusOnLine = false;
    refIdOut = keyOut;
    statusTxtOut = opis;
    odpowiedz = http;
  }
  return result;
}

bool TEDeklaracje::WizardExecute(const QStringList& xmls, const QStringList& xmlsVisible, const QStringList& titles,
                                 QList<bool>& results, QStringList& refIds, QStringList& statusTxts,
                                 QStringList& errors) {
  const qsizetype n = xmls.size();
  // The output lists are filled by index and never resized here, so the caller must hand them over
  // with one entry per document.
  if (xmlsVisible.size() != n || titles.size() != n || results.size() != n || refIds.size() != n ||
      statusTxts.size() != n || errors.size() != n)
    return false;
  for (qsizetype i = 0; i < n; ++i) results[i] = false;
  if (!WinControl() || !Exists()) return false;
  if (!InstalledListonarAccepted()) return false;
  BeginWaitCursor();
  Bind(false);
  EndWaitCursor();
  // Unlike the single-document form, which returns false here, this one throws.
  if (!FShowWizardNew) throw EEDeklaracjeError(kNotFound);
  if (FRemoveXML) FRemoveXML(nullptr);
  QList<QByteArray> keys(n);
  for (qsizetype i = 0; i < n; ++i) {
    // An empty document keeps its place: its result stays false, its key empty and its output
    // texts untouched, so the indexes of the others still match the caller's lists.
    if (xmls[i].isEmpty()) continue;
    if (!AddToMailbox(xmls[i], titles[i], keys[i])) return false;
    results[i] = true;
  }
  const quint16 bits = kSwnAutoClose | (NoWaitForStatus ? kSwnNoWaitForStatus : 0);
  const bool ok = FShowWizardNew(nullptr, WinControl()->winId(), test ? -1 : 0, bits, nullptr) != 0;
  // Being added is not enough: a result stays true only if the window was also accepted.
  if (!ok)
    for (qsizetype i = 0; i < n; ++i) results[i] = false;
  for (qsizetype i = 0; i < n; ++i) {
    if (xmls[i].isEmpty()) continue;
    QString keyOut, opis, http, upo;
    int num = 0;
    GetStatus(QString::fromLatin1(keys[i]), keyOut, num, opis, http, upo, false);
    refIds[i] = keyOut;
    statusTxts[i] = opis;
    errors[i] = http;
  }
  StatusOnLine = false;
  return ok;
}

// StatusOnLine applies to one call only. After a wizard the first call reads offline, and the
// following ones ask online again.
bool TEDeklaracje::GetStatus(const QString& key, int& StatusNum, QString& StatusOpis, QString& HttpResult,
                             QString& AUPO) {
  QString keyOut;
  const bool ok = GetStatus(key, keyOut, StatusNum, StatusOpis, HttpResult, AUPO, StatusOnLine);
  StatusOnLine = true;
  return ok;
}

// The outputs are cleared before the key is read, so key and keyOut must be different strings.
bool TEDeklaracje::GetStatus(const QString& key, QString& keyOut, int& StatusNum, QString& StatusOpis,
                             QString& HttpResult, QString& AUPO, bool OnLine) {
  keyOut.clear();
  StatusNum = 0;
  StatusOpis.clear();
  HttpResult.clear();
  AUPO.clear();
  Bind(false);
  if (!FGetStatus) return false;
  const QByteArray k = key.toLatin1();
  const char *ref = nullptr, *txt = nullptr, *upo = nullptr, *errors = nullptr;
  int32_t status = 0;
  const bool ok = FGetStatus(k.constData(), &ref, &status, &txt, &upo, test ? -1 : 0, OnLine ? -1 : 0, &errors) != 0;
  const QByteArray refOut(ref ? ref : "");
  if (ok && !refOut.isEmpty()) {
    keyOut = QString::fromLatin1(refOut);
    StatusOpis = Cp1250ToUnicode(QByteArray(txt ? txt : ""));
    AUPO = QString::fromUtf8(upo ? upo : "");
  } else {
    // The caller gets its own key back and can go on asking with it. The status number and the
    // error text are passed on even when the read failed.
    keyOut = key;
  }
  StatusNum = status;
  HttpResult = QString::fromUtf8(errors ? errors : "");
  return ok && !refOut.isEmpty();
}

QString TEDeklaracje::UPOLinkUrl() {
  TRegIniFile reg(QStringLiteral("Software\\Morvik"));
  QString host = reg.ReadString(QStringLiteral("Listonar"), QStringLiteral("UPOLinkHost"), QString()).trimmed();
  if (host.isEmpty()) host = QStringLiteral("https://www.ekspedon.example");
  // The scheme is added before the trailing slashes go, so a registry value "host/" becomes the
  // https form of "host" with exactly one slash before "link".
  if (!host.contains(QStringLiteral("://"))) host = QStringLiteral("https://") + host;
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host + QStringLiteral("/link/UPOlink.php");
}

bool TEDeklaracje::OpenUPO() {
  TVosk2LIBWebProwserForm form(WinControl());
  form.setWindowTitle(QStringLiteral("strona e-Deklaracji z Urzędowym Poświadczeniem Odbioru"));
  form.SetURLStart(UPOLinkUrl());
  DialogExec(&form);
  return false;
}

TLongBool TEDeklaracje::ExtractDaneAutoryzujace(const QString& FullXML, QString& XML, QString& DaneAutoryzajace) {
  XML.clear();
  DaneAutoryzajace.clear();
  Bind(false);
  if (!FExtractDaneAutoryzujace) return 0;
  const QByteArray full = Utf8OrEmpty(FullXML);
  const char *x = nullptr, *d = nullptr;
  // The result is the provider's own, 0 or its true value. Both texts are converted straight away,
  // because the pointers refer to the provider's memory.
  const TLongBool ok = FExtractDaneAutoryzujace(full.constData(), &x, &d);
  XML = QString::fromUtf8(x ? x : "");
  DaneAutoryzajace = QString::fromUtf8(d ? d : "");
  return ok;
}

}  // namespace ekspedon
