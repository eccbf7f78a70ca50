/*
 * Turns an XML form into an HTML preview by applying an XSLT stylesheet, with optional XSD
 * validation. SetXML parses and normalises the document, reads the form's codes and namespace, and
 * derives the names of the stylesheet and schema, which come from a buffer folder, shipped
 * resources or links on the namespace's page. HTML then transforms on the calling thread, while
 * RunTransform starts a worker whose result comes back through a queued OnEndTransform call. Both
 * go through Transform, under a process-wide libxslt policy that ties a stylesheet's reads to
 * registered buffer folders. SetXML must come first, since both rely on FInDataOk and FXML.
 * Messages are HTML lines in one list shared by the threads under FLock.
 */
#include "ekspedonlib/ui/model/uXmlXsltTransform.h"

#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UResourceMan.h"
#include "platform/SafeXml.h"
#include "vosk2lib/HttpTransport.h"
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <thread>

namespace ekspedon {

// ---- text helpers ------------------------------------------------------------

QString ZamienTekst(const QString& Text, const QString& Find, const QString& Replacement) {
  // An empty Find would match with length 0 at every position, so i would not advance and the loop
  // below would not end.
  if (Find.isEmpty()) return Text;
  QString out;
  qsizetype i = 0;
  while (i < Text.size()) {
    qsizetype k = 0;
    while (k < Find.size() && i + k < Text.size() && Text[i + k] == Find[k]) ++k;
    if (k == Find.size()) {
      out += Replacement;
      i += k;
    } else if (k > 0) {
      // The partial match and the character that broke it are copied through.
      out += Text.mid(i, std::min(k + 1, Text.size() - i));
      // The scan resumes after the breaking character, not one past the start of the match: with
      // Text "aab" and Find "ab" it copies "aa", then "b", and the text comes out unchanged.
      i += k + 1;
    } else {
      out += Text[i];
      ++i;
    }
  }
  return out;
}

namespace {
// Builds the common stem of the preview files. Code "PIT-37 (24)" with version "1-0E" gives
// "PIT-37(24)_v1-0E"; a version that already contains a 'v' is taken as it is, and an empty one
// becomes "_v0-0".
QString BaseName(const QString& code, const QString& wersja) {
  QString version;
  if (wersja.isEmpty())
    version = QStringLiteral("_v0-0");
  else
    version = QStringLiteral("_") + (wersja.contains(QLatin1Char('v')) ? wersja : QStringLiteral("v") + wersja);
  QString base = QString(code + version).trimmed();
  // Both values come from the document, so path separators are turned into '-' to keep the stem a
  // single file name that can be appended to a folder.
  base.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
  base.remove(QLatin1Char(' '));
  return base;
}

// Swaps or appends an extension, which must be given with its dot. "A_v1.0" has the suffix "0" and
// becomes "A_v1.xsl", while "A_v1-0" has no dot and becomes "A_v1-0.xsl".
QString WithExtension(const QString& base, const QString& ext) {
  const QFileInfo info(base);
  const QString suffix = info.suffix();
  // Only a short tail after the last dot counts as an extension ("PIT-37(24)_v1-0E" has none).
  if (!suffix.isEmpty() && suffix.size() <= 4 && !suffix.contains(QLatin1Char('-')) &&
      !suffix.contains(QLatin1Char(')')))
    return base.left(base.size() - suffix.size() - 1) + ext;
  return base + ext;
}
}  // namespace

// Derives the stylesheet and schema names from the form's codes. Without a system code the time
// given in `now` plus "_tmp" takes its place, so unnamed forms get names that differ from second
// to second. Xsd1 is built from the form code and equals Xsd when that is empty.
TPreviewFileNames PreviewFileNames(const QString& kodSystemowy, const QString& wersjaSchemy,
                                   const QString& kodFormularza, const QDateTime& now) {
  QString code = kodSystemowy;
  if (code.isEmpty()) code = now.toString(QStringLiteral("yyyy-MM-dd HHmmss")) + QStringLiteral("_tmp");
  TPreviewFileNames names;
  const QString base = BaseName(code, wersjaSchemy);
  names.Xsl = WithExtension(base, QStringLiteral(".xsl"));
  names.Xsd = WithExtension(base, QStringLiteral(".xsd"));
  names.Xsd1 = kodFormularza.isEmpty() ? names.Xsd : WithExtension(BaseName(kodFormularza, wersjaSchemy), QStringLiteral(".xsd"));
  return names;
}

// Maps a file name to its resource name, so "AB_v1-0.xsl" becomes "AB_v1_0_xsl". HTML relies on
// the resulting "_xsl" to tell a resource name from a file path.
QString PreviewResourceName(const QString& fileName) {
  return QString(fileName).replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
}

// A plain byte search, not a parse. The XML declaration must appear exactly in this spelling, so
// one with single quotes or a lower-case "utf-8" is refused, as is a sheet that uses the
// xsl:transform element alone.
bool IsStylesheetText(const QByteArray& text) {
  return text.contains("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") && text.contains("xsl:stylesheet");
}

// ---- the libxslt policy ---------------------------------------------------------

namespace {
// Guards AllowedFolders, which components change from their own threads while workers read it
// inside libxslt callbacks.
std::mutex gFoldersLock;
// Maps a canonical folder path, ending in '/', to the component that registered it. It is a
// multi-hash because two components may use the same folder, and dropping one's entry must leave
// the other's in place.
QMultiHash<QString, const void*>& AllowedFolders() {
  static QMultiHash<QString, const void*> folders;
  return folders;
}

// libxslt passes either a plain path or a file URL. The URL form goes through QUrl so that
// percent-encoded characters are decoded; any other text is returned unchanged.
QString LocalPathOf(const char* value) {
  QString path = QString::fromUtf8(value);
  if (path.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive)) path = QUrl(path).toLocalFile();
  return path;
}

// Decides whether a stylesheet may read a path. Anything that still has a scheme after LocalPathOf
// is refused.
bool ReadAllowed(const QString& path) {
  if (path.contains(QStringLiteral("://"))) return false;
  // Links and ".." are resolved before the comparison, so a path that only starts inside the
  // folder does not pass. A file that does not exist has an empty canonical path and is refused.
  const QString file = QFileInfo(path).canonicalFilePath();
  if (file.isEmpty()) return false;
  const std::lock_guard<std::mutex> lock(gFoldersLock);
  // A prefix test is enough because SetBufferDir ends each key with '/': "/tmp/xslt/" does not
  // match "/tmp/xslt2/a.xsl".
  for (auto it = AllowedFolders().cbegin(); it != AllowedFolders().cend(); ++it)
    if (file.startsWith(it.key())) return true;
  return false;
}

// The libxslt hook for file reads: 1 permits the access, 0 forbids it.
int CheckRead(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
  return ReadAllowed(LocalPathOf(value)) ? 1 : 0;
}

// Every document a stylesheet loads (imports, includes, document()): only
// files of a buffer folder, parsed without entities, DTDs or the network.
xmlDocPtr SafeDocLoader(const xmlChar* URI, xmlDictPtr dict, int, void*, xsltLoadType) {
  const QString path = LocalPathOf(reinterpret_cast<const char*>(URI));
  if (!ReadAllowed(path)) return nullptr;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kSafeXmlMaxBytes) return nullptr;
  const QByteArray bytes = file.readAll();
  if (!SafeXmlLimitError(bytes).isEmpty()) return nullptr;
  xmlParserCtxtPtr pctxt = xmlNewParserCtxt();
  if (pctxt == nullptr) return nullptr;
  // libxslt compares names by their pointers in a shared dictionary, so a loaded stylesheet must
  // use the caller's dictionary instead of the parser's own. The added reference balances the one
  // that freeing the parser context gives up.
  if (dict != nullptr) {
    if (pctxt->dict != nullptr) xmlDictFree(pctxt->dict);
    pctxt->dict = dict;
    xmlDictReference(dict);
  }
  // The URI is passed on as the document's address, so that relative imports inside it resolve
  // against its own location.
  xmlDocPtr doc = xmlCtxtReadMemory(pctxt, bytes.constData(), int(bytes.size()), reinterpret_cast<const char*>(URI),
                                    nullptr, SafeXmlParseOptions());
  xmlFreeParserCtxt(pctxt);
  return doc;
}

// The libraries' generic error output of the running thread goes to the
// message list of the preview working on it (none: dropped). The libxslt
// output is process-wide, so its one handler asks the thread's own sink.
thread_local QStringList* tGenericSink = nullptr;

// A printf-style callback. The text is cut at 2047 bytes by the buffer, trailing line ends are
// removed, and the rest is escaped because the message list is shown as HTML.
void GenericMessage(void*, const char* format, ...) {
  if (tGenericSink == nullptr) return;
  char text[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  QString line = QString::fromUtf8(text);
  while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
  if (!line.isEmpty()) tGenericSink->append(line.toHtmlEscaped() + QStringLiteral("<br>"));
}

// Sends the thread's generic error output to `sink` while alive (libxml2's
// handler is per thread and put back afterwards).
class TGenericSinkScope {
 public:
  // Keeps the previous sink and handler so that scopes can nest. Both are per-thread state, so a
  // scope must end on the thread that created it.
  explicit TGenericSinkScope(QStringList* sink)
      : prev_(tGenericSink), prevFunc_(xmlGenericError), prevCtx_(xmlGenericErrorContext) {
    tGenericSink = sink;
    xmlSetGenericErrorFunc(nullptr, GenericMessage);
  }
  // Besides restoring the former state, this keeps tGenericSink from pointing at a local list that
  // Transform is about to destroy.
  ~TGenericSinkScope() {
    tGenericSink = prev_;
    xmlSetGenericErrorFunc(prevCtx_, prevFunc_);
  }
  TGenericSinkScope(const TGenericSinkScope&) = delete;
  TGenericSinkScope& operator=(const TGenericSinkScope&) = delete;

 private:
  QStringList* prev_;
  xmlGenericErrorFunc prevFunc_;
  void* prevCtx_;
};

// Returns the security preferences and, on the first call, sets up the libraries for the whole
// process. The static initialiser runs once even when threads arrive together. The constructor and
// Transform both call this, so the loader and the policy are in place before a stylesheet is
// compiled. The preferences are kept for the life of the process.
xsltSecurityPrefsPtr Policy() {
  static xsltSecurityPrefsPtr prefs = [] {
    xsltSetGenericErrorFunc(nullptr, GenericMessage);
    EnsureXmlParserInit();
    exsltRegisterAll();
    xsltSecurityPrefsPtr p = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    // Reading is the one kind of access decided case by case; the four kinds above are forbidden
    // outright.
    xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_FILE, CheckRead);
    // The default covers contexts that get no preferences of their own, while Transform also sets
    // them on its context explicitly.
    xsltSetDefaultSecurityPrefs(p);
    xsltSetLoaderFunc(SafeDocLoader);
    return p;
  }();
  return prefs;
}

// The transform's own messages go to its component's list, one line each.
void TransformMessage(void* ctx, const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  QString line = QString::fromUtf8(text);
  while (line.endsWith(QLatin1Char('\n'))) line.chop(1);
  // ctx is the local list that Transform passes along with this handler; its lines reach the
  // component's messages after the transform has ended.
  if (!line.isEmpty()) static_cast<QStringList*>(ctx)->append(line.toHtmlEscaped() + QStringLiteral("<br>"));
}

// Owns a parsed document and frees it at the end of the scope; null is allowed. It must not be
// copied, as both copies would free the same document.
struct XmlDocGuard {
  xmlDocPtr doc = nullptr;
  ~XmlDocGuard() {
    if (doc) xmlFreeDoc(doc);
  }
};

// Keeps only elements with child nodes, indented.
const char kBlankNodeStylesheet[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:output method=\"xml\" indent=\"yes\" encoding=\"UTF-8\"/>\n"
    "<xsl:template match=\"node()|@*\"><xsl:copy><xsl:apply-templates select=\"node()|@*\"/></xsl:copy>"
    "</xsl:template>\n"
    "<xsl:template match=\"*[not(node())]\"/>\n"
    "</xsl:stylesheet>\n";

// Collapses repeated slashes after the scheme and leaves the "://" itself alone; without a scheme
// the whole text is treated.
QString NormaliseSlashes(QString url) {
  qsizetype start = url.indexOf(QStringLiteral("://"));
  start = start < 0 ? 0 : start + 3;
  // One pass may leave a pair behind, since "///" first becomes "//", so the replacement is
  // repeated until none is found.
  QString rest = url.mid(start);
  while (rest.contains(QStringLiteral("//"))) rest.replace(QStringLiteral("//"), QStringLiteral("/"));
  return url.left(start) + rest;
}
}  // namespace

// ---- the component ------------------------------------------------------------------

struct TXMLToHTML::TJob {
  // Set by StopThreads and polled by the worker between its steps; the thread is not ended by
  // force.
  std::atomic<bool> Shutdown{false};
  // Set by RunJob when the work is done but before the result is delivered, so a finished job may
  // still have a queued callback.
  std::atomic<bool> Finished{false};
  std::thread Thread;
  // The value of FGeneration at the start of the job. A result whose number no longer matches is
  // dropped on delivery.
  unsigned Generation = 0;
  // From here on the job holds copies of the component's inputs, taken in RunTransform, so a later
  // SetXML or a changed setting does not alter what a running worker uses.
  QByteArray Xml;
  QString XslName, XslUrl, Href;
  QString Settings;
  TInternetSettingsOptions Options;
  std::function<bool()> IsOnline;
  bool MakeJpkUpo = false;
  // The HTTP client of the download in progress, or null. Download publishes it here so that
  // StopThreads can abort a blocking transfer from another thread.
  std::shared_ptr<std::atomic<TMainElHTTPSClient*>> Client =
      std::make_shared<std::atomic<TMainElHTTPSClient*>>(nullptr);
};

namespace {
QString LibrarySettingsText() {
  TRegIniFile ini(QStringLiteral("Software\\Morvik"));
  return ini.ReadString(QStringLiteral("Internet"), QStringLiteral("Settings"), QString());
}
}  // namespace

// Applies the library policy first, then takes the settings saved for the library, assumes a
// working connection until IsOnline is replaced, and uses the "xslt" folder under the temporary
// directory as buffer.
TXMLToHTML::TXMLToHTML(QObject* AOwner)
    : QObject(AOwner), InternetSettingsText(LibrarySettingsText()), ClientOptions(LibraryInternetSettingsOptions()) {
  Policy();
  IsOnline = [] { return true; };
  SetBufferDir(AddBackslash(GetTempDir()).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("xslt"));
}

// The callback is removed first, so nothing is reported from here on. The workers use this object
// and its buffer folder, so they are joined before the folder's entry is withdrawn.
TXMLToHTML::~TXMLToHTML() {
  OnEndTransform = nullptr;
  StopThreads();
  const std::lock_guard<std::mutex> lock(gFoldersLock);
  for (auto it = AllowedFolders().begin(); it != AllowedFolders().end();)
    it = it.value() == this ? AllowedFolders().erase(it) : std::next(it);
}

// Turning the mode on switches off blank-node removal and validation; turning it off does not
// switch them back on.
void TXMLToHTML::SetMakeJpkUpo(bool value) {
  FMakeJpkUpo = value;
  if (value) RemoveBlancNode = ValidateInData = false;
}

QString TXMLToHTML::BufferDir() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return FBufferDir;
}

// Creates the folder if needed, narrows it to the owner, and falls back to the temporary directory
// when it cannot be made. The stored form is canonical and ends in '/', which ReadAllowed's prefix
// test and the plain appending of file names both need.
void TXMLToHTML::SetBufferDir(const QString& dir) {
  QString folder = dir;
  if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!QFileInfo(folder).isDir()) folder = AddBackslash(GetTempDir()).replace(QLatin1Char('\\'), QLatin1Char('/'));
  folder = QFileInfo(folder).canonicalFilePath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  {
    // The two locks are taken one after the other and never together, so no lock order arises
    // between FLock and gFoldersLock.
    const std::lock_guard<std::mutex> lock(FLock);
    FBufferDir = folder;
  }
  const std::lock_guard<std::mutex> lock(gFoldersLock);
  // The component's former entry goes before the new one is added, so files in the old folder stop
  // being readable through this component.
  for (auto it = AllowedFolders().begin(); it != AllowedFolders().end();)
    it = it.value() == this ? AllowedFolders().erase(it) : std::next(it);
  AllowedFolders().insert(folder, this);
}

QString TXMLToHTML::ReadOnlyDir() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return FReadOnlyDir;
}

// A path that is not a folder clears the setting, and users of it test for empty. The folder is
// not registered in AllowedFolders: Transform opens the main stylesheet itself, but what that
// sheet imports still has to pass ReadAllowed.
void TXMLToHTML::SetReadOnlyDir(const QString& dir) {
  const std::lock_guard<std::mutex> lock(FLock);
  FReadOnlyDir = QFileInfo(dir).isDir() ? QFileInfo(dir).canonicalFilePath() + QLatin1Char('/') : QString();
}

void TXMLToHTML::AddMessage(const QString& line) {
  const std::lock_guard<std::mutex> lock(FLock);
  FMessages.append(line);
}

// Puts a line in front of the others; used for headlines such as the transform error, which are
// known only after the details have been collected.
void TXMLToHTML::InsertMessage(const QString& line) {
  const std::lock_guard<std::mutex> lock(FLock);
  FMessages.prepend(line);
}

void TXMLToHTML::ClearMessages() {
  const std::lock_guard<std::mutex> lock(FLock);
  FMessages.clear();
}

// Counts message lines, not errors: notices count too, and so do the "<p>" and "</p>" lines that
// Validate adds.
int TXMLToHTML::ErrCount() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return int(FMessages.size());
}

QString TXMLToHTML::ErrTx() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return FMessages.join(QLatin1Char('\n'));
}

// Finished jobs stay in FJobs until StopThreads joins them, so the list's size would overstate the
// number at work.
int TXMLToHTML::RunningThreads() const {
  int n = 0;
  for (const auto& job : FJobs)
    if (!job->Finished.load()) ++n;
  return n;
}

QByteArray TXMLToHTML::XML() const { return FXML; }

// A worker passes the test copied into its job; an empty function means the component's own. The
// offline notice is added once per document, as SetXML resets the flag.
bool TXMLToHTML::Online(const std::function<bool()>& isOnline) {
  if (isOnline ? isOnline() : (IsOnline && IsOnline())) return true;
  if (!FOfflineReported) AddMessage(QStringLiteral("Brak aktywanego połączenia z internetem.<br>"));
  FOfflineReported = true;
  return false;
}

// Resets what was derived from the last document, except the form's codes, which SetXML clears
// itself. An empty fHref matters to Recognise, which takes the first matching namespace only while
// it is empty.
void TXMLToHTML::ClearInput() {
  FInDataOk = false;
  FXML.clear();
  xsl_FileName.clear();
  xsd_FileName.clear();
  xsd_FileName1.clear();
  xsl_URL.clear();
  xsd_URL.clear();
  fHref.clear();
  FNsList.clear();
}

// Signals and aborts all jobs first and joins them in a second pass, so they wind down side by
// side and the wait is not the sum of their times. It must not be called from a worker, which
// would then join itself.
void TXMLToHTML::StopThreads() {
  for (const auto& job : FJobs) {
    job->Shutdown = true;
    if (TMainElHTTPSClient* c = job->Client->load()) c->Abort();
  }
  for (const auto& job : FJobs)
    if (job->Thread.joinable()) job->Thread.join();
  FJobs.clear();
}

// FCancel stops the work in progress, and the raised generation discards results already queued.
// The messages are cleared after the workers have ended, so the cancel notice is the only line
// left. FCancel stays set until SetXML or RunTransform resets it.
void TXMLToHTML::Cancel() {
  FCancel = true;
  ++FGeneration;
  StopThreads();
  ClearInput();
  ClearMessages();
  AddMessage(QStringLiteral("Anulowano generowanie podglądu dokumentu.<br>"));
}

// Finds the document's namespace (fHref) and reads the form's codes by XPath. It succeeds only if
// a system code was found or could be put together, since the file names depend on it.
bool TXMLToHTML::Recognise(void* docPtr) {
  auto* doc = static_cast<xmlDocPtr>(docPtr);
  xmlNodePtr root = xmlDocGetRootElement(doc);
  if (root == nullptr) {
    AddMessage(QStringLiteral("Nieprawidłowa struktura pliku xml, niednaleziono głównego elementu.<br>"));
    return false;
  }
  const QString rootName = QString::fromUtf8(reinterpret_cast<const char*>(root->name));
  // XPath 1.0 has no default namespace, so one without a prefix needs a made-up prefix, and the
  // root's name serves. A root "Deklaracja" with xmlns="urn:x" yields the line "Deklaracja=urn:x"
  // and later the query ".//Deklaracja:KodFormularza".
  const QString rootPrefix = root->ns && root->ns->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(root->ns->prefix))
                                                          : rootName;
  QStringList nsLines;
  if (xmlNsPtr* list = xmlGetNsList(doc, root)) {
    for (xmlNsPtr* ns = list; *ns != nullptr; ++ns) {
      const QString prefix =
          (*ns)->prefix ? QString::fromUtf8(reinterpret_cast<const char*>((*ns)->prefix)) : rootPrefix;
      const QString uri = QString::fromUtf8(reinterpret_cast<const char*>((*ns)->href));
      const QString line = prefix + QLatin1Char('=') + uri;
      // The same namespace may be reported more than once under one prefix; one line is enough for
      // the registration below.
      if (!nsLines.contains(line)) nsLines.append(line);
      if (prefix == rootPrefix && fHref.isEmpty()) fHref = uri;
    }
    xmlFree(list);
  }
  nsLines.sort();
  FNsList = nsLines;
  // A root named "Potwierdzenie", in upper or lower case, may go on without a namespace; other
  // documents need one, since the stylesheet is looked for at that address.
  if (fHref.isEmpty() && rootName.toUpper() != u"POTWIERDZENIE") {
    AddMessage(QStringLiteral("W pliku xml nie odnaleziono lokalizacji URL schematów xls, xsd.<br>"));
    return false;
  }
  xmlXPathContextPtr xpath = xmlXPathNewContext(doc);
  if (xpath == nullptr) return false;
  bool prefixKnown = false;
  for (const QString& line : FNsList) {
    const QByteArray prefix = line.section(QLatin1Char('='), 0, 0).toUtf8();
    // Everything after the first '=' belongs to the address, which may contain further '='
    // characters.
    const QByteArray uri = line.section(QLatin1Char('='), 1).toUtf8();
    if (xmlXPathRegisterNs(xpath, reinterpret_cast<const xmlChar*>(prefix.constData()),
                           reinterpret_cast<const xmlChar*>(uri.constData())) != 0) {
      AddMessage(QStringLiteral("Błąd rejestracji przestrzeni nazw:<br>prefix=\"%1\" href=\"%2\"<br>")
                     .arg(QString::fromUtf8(prefix), QString::fromUtf8(uri)));
      break;
    }
    if (QString::fromUtf8(prefix) == rootPrefix) prefixKnown = true;
  }
  // Without a namespace of the root prefix the elements are searched by name alone.
  const QString step = prefixKnown ? rootPrefix + QLatin1Char(':') : QString();
  // Searches all descendants of the root. The result object is freed here, but the nodes belong to
  // the document and stay valid as long as it does.
  const auto evaluate = [&](const QString& name) -> QList<xmlNodePtr> {
    QList<xmlNodePtr> nodes;
    const QByteArray expr = (QStringLiteral(".//") + step + name).toUtf8();
    xmlXPathObjectPtr result = xmlXPathNodeEval(root, reinterpret_cast<const xmlChar*>(expr.constData()), xpath);
    if (result != nullptr && result->nodesetval != nullptr)
      for (int i = 0; i < result->nodesetval->nodeNr; ++i) nodes.append(result->nodesetval->nodeTab[i]);
    if (result != nullptr) xmlXPathFreeObject(result);
    return nodes;
  };
  // The library returns a copy of the content, which has to be released after conversion.
  const auto text = [](xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    const QString s = content ? QString::fromUtf8(reinterpret_cast<const char*>(content)).trimmed() : QString();
    xmlFree(content);
    return s;
  };
  const auto attribute = [](xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const QString s = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return s;
  };
  const QList<xmlNodePtr> kod = evaluate(QStringLiteral("KodFormularza"));
  if (kod.isEmpty()) {
    xmlXPathFreeContext(xpath);
    AddMessage(QStringLiteral("W pliku xml nie odnaleziono artybutu \"KodFormularza\".<br>"));
    return false;
  }
  // With several KodFormularza elements it is unclear which form is meant: the codes stay empty
  // and the function returns false at the end.
  if (kod.size() == 1) {
    fKodFormularza = text(kod.first());
    fWersjaSchemy = attribute(kod.first(), "wersjaSchemy");
    fKodSystemowy = attribute(kod.first(), "kodSystemowy");
  }
  // Without a kodSystemowy attribute a code is put together from form and variant: "FA" and "2"
  // give "FA (2)", and BaseName later removes the blank.
  if (fKodSystemowy.isEmpty() && !fKodFormularza.isEmpty()) {
    const QList<xmlNodePtr> wariant = evaluate(QStringLiteral("WariantFormularza"));
    if (!wariant.isEmpty() && !text(wariant.first()).isEmpty())
      fKodSystemowy = QStringLiteral("%1 (%2)").arg(fKodFormularza, text(wariant.first()));
  }
  xmlXPathFreeContext(xpath);
  return !fKodSystemowy.isEmpty();
}

void TXMLToHTML::ComputeFileNames() {
  const TPreviewFileNames names = PreviewFileNames(fKodSystemowy, fWersjaSchemy, fKodFormularza);
  xsl_FileName = names.Xsl;
  xsd_FileName = names.Xsd;
  xsd_FileName1 = names.Xsd1;
}

// The program's own declarations are previewed offline: their stylesheet
// and schemas ship as the library's resources named after the last segment
// of the document's namespace. A shipped stylesheet that declares the
// document's namespace is copied into the buffer folder under the preview
// name, with its schema and the schemas that one imports, before the
// document's first preview. A file already there is kept (a form without
// shipped files is still fetched from its namespace page), unless it is a
// copy of the program's own files, which carry its label, that differs from
// what it ships now: an earlier version's copy gives way, so that after an
// update the preview and the validation follow the documents it writes.
void TXMLToHTML::CopyShippedFiles() {
  // Empty segments are skipped, so a trailing slash does no harm: "a/b/" gives "b". A name with
  // ':' comes from an address without slashes and is no usable resource name.
  const QString name = fHref.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
  if (name.isEmpty() || name.contains(QLatin1Char(':'))) return;
  QByteArray xsl;
  // Different namespaces may end in the same segment, so the shipped sheet is used only if it
  // contains the document's full namespace in quotes.
  if (!LoadPackedResource(name + QStringLiteral(".xsl"), &xsl) ||
      !xsl.contains(QByteArray(QByteArray("\"") + fHref.toUtf8() + QByteArray("\""))))
    return;
  const QString buffer = BufferDir();
  // Writes one file into the buffer folder. Names that are empty or contain '/' are skipped, which
  // keeps the target directly in that folder.
  const auto put = [&buffer](const QString& file, const QByteArray& text) {
    if (file.isEmpty() || file.contains(QLatin1Char('/'))) return;
    if (QFileInfo::exists(buffer + file)) {
      static const QByteArray label = QStringLiteral("Koltar2017: własne odwzorowanie programu").toUtf8();
      QFile had(buffer + file);
      if (!had.open(QIODevice::ReadOnly)) return;
      const QByteArray before = had.readAll();
      if (before == text || !before.contains(label)) return;
    }
    // The write goes to a temporary file that replaces the target on commit, so a failed write
    // leaves no partial file under the final name.
    QSaveFile out(buffer + file);
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size()) out.commit();
  };
  put(xsl_FileName, xsl);
  // A schema from the resources, else from the schema archive (the code
  // lists); with the schemas it imports, each once.
  const auto shipped = [](const QString& file, QByteArray& text) {
    if (LoadPackedResource(file, &text)) return true;
    QByteArray packed;
    if (!LoadPackedResource(QStringLiteral("xsdFiles.hta"), &packed)) return false;
    tHTAFile archive;
    archive.LoadFromStream(&packed);
    text.clear();
    // The archive is asked for the lower-case name; an empty stream afterwards counts as not
    // found.
    archive.CopyToStream(&text, file.toLower());
    return !text.isEmpty();
  };
  // A schema imported by its address (the Ministry's common types) is
  // shipped under the address's last segment.
  static const QRegularExpression location(QStringLiteral("schemaLocation=\"([^\"]+)\""));
  QSet<QString> done;
  // Pairs of shipped name and target name. The main schema is stored under the preview name, while
  // imported ones keep their own, since the schema refers to them by it.
  QList<std::pair<QString, QString>> todo{{name + QStringLiteral(".xsd"), xsd_FileName}};
  // `done` ends cycles of imports, and the limit of 64 schemas bounds the work in any case.
  while (!todo.isEmpty() && done.size() < 64) {
    const auto [file, target] = todo.takeFirst();
    if (done.contains(file)) continue;
    done.insert(file);
    QByteArray xsd;
    // A schema that is not shipped is passed over here; during validation LocaliseSchema can still
    // fetch it if its location is a full address.
    if (!shipped(file, xsd)) continue;
    put(target, xsd);
    for (auto it = location.globalMatch(QString::fromUtf8(xsd)); it.hasNext();) {
      // Takes the text after the last '/', so an address ending in "/types/Common.xsd" gives
      // "Common.xsd". The imports are followed even when put kept an existing file.
      const QString imported = it.next().captured(1).section(QLatin1Char('/'), -1);
      if (!imported.isEmpty() && !imported.contains(QLatin1Char('\\'))) todo.append({imported, imported});
    }
  }
}

// Loads a new document and works out whether it can be previewed, leaving the answer in FInDataOk.
// On failure the general headline is inserted above the details already collected.
void TXMLToHTML::SetXML(const QByteArray& Value) {
  // A call made while another one is at work, for instance from a callback, is ignored without a
  // message.
  if (isWork) return;
  isWork = true;
  fKodFormularza.clear();
  fKodSystemowy.clear();
  fWersjaSchemy.clear();
  FCancel = false;
  FOfflineReported = false;
  ClearMessages();
  ClearInput();

  QString error;
  XmlDocGuard doc{ParseXmlSafely(Value, &error)};
  bool recognised = false;
  if (doc.doc == nullptr) {
    if (!error.isEmpty())
      InsertMessage(QStringLiteral("<font color=\"red\">Błąd parsera xml:</font><br>") + error.toHtmlEscaped() +
                    QStringLiteral("<br>"));
    InsertMessage(QStringLiteral("<font color=\"red\">Błąd przetwarzania danych wejściowych!</font><br>"));
  } else {
    recognised = Recognise(doc.doc);
    if (!recognised) {
      InsertMessage(QStringLiteral("<font color=\"red\">Błąd przetwarzania danych wejściowych!</font><br>"));
    } else {
      xmlChar* out = nullptr;
      int size = 0;
      // Writing the tree out again gives UTF-8 whatever the encoding of the input, and the later
      // steps work on that text.
      xmlDocDumpFormatMemoryEnc(doc.doc, &out, &size, "UTF-8", 0);
      const QByteArray plain(reinterpret_cast<const char*>(out), size);
      xmlFree(out);
      if (RemoveBlancNode) {
        bool ok = false;
        // An empty path marks the built-in sheet: it gets no base address, and the result is not
        // saved to a file even with SaveResToFile set. Failure shows as an empty FXML, tested
        // below.
        FXML = Transform(plain, QString(), QByteArray(kBlankNodeStylesheet), [] { return false; }, ok);
      } else {
        // libxml2 does not indent elements holding blank text nodes, so the text is parsed once
        // more without them before the formatted dump. Validate reads this text too, so its line
        // numbers refer to FXML and not to the original input.
        XmlDocGuard again{ParseXmlSafely(plain, nullptr, nullptr, XML_PARSE_NOBLANKS)};
        if (again.doc) {
          xmlDocDumpFormatMemoryEnc(again.doc, &out, &size, "UTF-8", 1);
          FXML = QByteArray(reinterpret_cast<const char*>(out), size);
          xmlFree(out);
        }
      }
      recognised = !FXML.isEmpty();
    }
  }
  if (recognised) {
    // The order matters: the names are needed to copy the shipped files, and the copies must be in
    // place before the existence checks that may make a network request needless.
    ComputeFileNames();
    CopyShippedFiles();
    const QString buffer = BufferDir();
    const bool haveXsl = QFileInfo::exists(buffer + xsl_FileName);
    if (ValidateInData) {
      if (haveXsl && QFileInfo::exists(buffer + xsd_FileName))
        FInDataOk = true;
      else
        FInDataOk = NamespacePage();
      // Validation only adds messages and leaves FInDataOk as it is, so a document with schema
      // errors can still be previewed.
      if (FInDataOk) Validate();
    } else if (haveXsl) {
      // A stylesheet in the buffer folder is enough here, and no network access is made.
      FInDataOk = true;
    } else if (FMakeJpkUpo) {
      const QString ro = ReadOnlyDir();
      FInDataOk = (!ro.isEmpty() && QFileInfo::exists(ro + xsl_FileName)) ||
                  RCDataExists(PreviewResourceName(xsl_FileName));
    } else {
      // Looks up the links only; the stylesheet itself is downloaded later, by FindStylesheet or
      // RunJob.
      FInDataOk = NamespacePage();
    }
  }
  // Cancelled in the meantime: the inputs and FInDataOk are reset, so that a later HTML or
  // RunTransform does not use half-prepared data.
  if (FCancel) {
    ClearInput();
    ClearMessages();
  }
  isWork = false;
}

// Fetches url into file and returns true only when a complete answer with status 200 has been
// stored. With a job the settings come from its copies, otherwise from the component. reportUrl is
// the address shown to the user if the connection fails.
bool TXMLToHTML::Download(const QString& url, const QString& file, const QString& reportUrl, const TJob* job) {
  if (!Online(job ? job->IsOnline : std::function<bool()>())) return false;
  const QString& settings = job ? job->Settings : InternetSettingsText;
  const TInternetSettingsOptions& options = job ? job->Options : ClientOptions;
  QStringList tries;
  if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
    tries << QStringLiteral("https://") + url.mid(7) << url;
  else
    tries << url;
  for (int i = 0; i < tries.size(); ++i) {
    const bool tls = tries[i].startsWith(QStringLiteral("https:"), Qt::CaseInsensitive);
    try {
      std::unique_ptr<TMainElHTTPSClient> client = CreateHTTPClientFromSettings(settings, tls, options);
      // Data goes to a temporary file until commit, so a failed or aborted transfer leaves an
      // existing target untouched.
      QSaveFile out(file);
      if (!out.open(QIODevice::WriteOnly)) return false;
      if (job) job->Client->store(client.get());
      // Declared after client and so destroyed before it: the published pointer is reset before
      // the client goes away, on a return as well as on an exception.
      struct TClear {
        const TJob* j;
        ~TClear() {
          if (j) j->Client->store(nullptr);
        }
      } clear{job};
      const int status = client->Get(tries[i], &out);
      if (status == 200) {
        if (!out.commit()) return false;
        IsConnected = true;
        return true;
      }
      // Another status than 200 drops what was received, so an error page does not end up as a
      // stylesheet or schema.
      out.cancelWriting();
      if (status == 202)
        AddMessage(QStringLiteral("Błąd pobierania pliku: ") + tries[i] + QStringLiteral("<br>"));
      else {
        AddMessage(QStringLiteral("Błąd połączenia z adresem: ") + reportUrl + QStringLiteral("<br>"));
        IsConnected = false;
      }
      return false;
    } catch (const EHTTPError& e) {
      // Plain http only for a host that offers no https at all; a refused
      // certificate is never retried without TLS.
      if (tls && i + 1 < tries.size() && e.Kind() == EHTTPError::TKind::Transport) continue;
      AddMessage(QStringLiteral("EHTTPError : ") + e.Message().toHtmlEscaped() + QStringLiteral("<br>"));
      IsConnected = false;
      return false;
    } catch (const std::exception& e) {
      AddMessage(QStringLiteral("Exception : ") + QString::fromUtf8(e.what()).toHtmlEscaped() + QStringLiteral("<br>"));
      return false;
    }
  }
  return false;
}

// Loads the page at the document's namespace and picks the first schema and the first stylesheet
// link from it. Success needs the stylesheet link, and with ValidateInData the schema link too.
bool TXMLToHTML::NamespacePage() {
  if (!Online()) return false;
  const QString page = NormaliseSlashes(fHref);
  if (page.isEmpty()) return false;
  QTemporaryFile temp(BufferDir() + QStringLiteral("nspage-XXXXXX"));
  if (!temp.open()) return false;
  const QString pageFile = temp.fileName();
  // The object only reserves a unique name. It is closed so that Download can replace the file,
  // and it removes whatever lies under that name when it goes out of scope.
  temp.close();
  // Download can fail without a message, for example if the target cannot be opened; comparing the
  // counts makes sure the user gets one line.
  const int before = ErrCount();
  if (!Download(page, pageFile, page)) {
    if (ErrCount() == before) AddMessage(QStringLiteral("Błąd połączenia z adresem: ") + fHref + QStringLiteral("<br>"));
    return false;
  }
  QFile f(pageFile);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QString text = QString::fromUtf8(f.readAll());
  f.close();
  for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
    if (!xsl_URL.isEmpty() && !xsd_URL.isEmpty()) break;
    const QString line = rawLine.trimmed();
    for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
      const QString marker = QStringLiteral("href=\"") + scheme;
      const qsizetype at = line.indexOf(marker, 0, Qt::CaseInsensitive);
      if (at < 0) continue;
      // The 6 characters of href=" are skipped, so the address starts at its scheme. With the
      // marker at 3 the start is 9, and ".xsd" found at 19 gives 19 + 4 - 9 = 14 characters,
      // extension included.
      const qsizetype start = at + 6;
      const qsizetype xsd = line.indexOf(QStringLiteral(".xsd"), start, Qt::CaseInsensitive);
      const qsizetype xsl = line.indexOf(QStringLiteral(".xsl"), start, Qt::CaseInsensitive);
      // A line containing ".xsd" after the marker counts as a schema line; a stylesheet link is
      // taken only from a line without one.
      if (xsd >= 0 && xsd_URL.isEmpty())
        xsd_URL = NormaliseSlashes(line.mid(start, xsd + 4 - start).trimmed());
      else if (xsd < 0 && xsl >= 0 && xsl_URL.isEmpty())
        xsl_URL = NormaliseSlashes(line.mid(start, xsl + 4 - start).trimmed());
    }
  }
  if (FCancel) return false;
  if (xsl_URL.isEmpty())
    AddMessage(QStringLiteral("Pod adresem: ") + page + QStringLiteral("<br>nie odnalazłem wymaganego pliku \"styl.xsl\".<br>"));
  if (ValidateInData && xsd_URL.isEmpty())
    AddMessage(QStringLiteral("Pod adresem: ") + page + QStringLiteral("<br>nie odnalazłem wymaganego pliku \"schemat.xsd\".<br>"));
  return ValidateInData ? !xsl_URL.isEmpty() && !xsd_URL.isEmpty() : !xsl_URL.isEmpty();
}

// Checks a stylesheet file and deletes it if it does not look like one, so that an unusable file
// is not found again and the next attempt can fetch a new copy.
bool TXMLToHTML::CheckStylesheet(const QString& path) {
  QFile f(path);
  if (f.open(QIODevice::ReadOnly) && IsStylesheetText(f.readAll())) return true;
  f.close();
  AddMessage(QStringLiteral("Nieprawidłowy format arkusza xsl.<br>"));
  QFile::remove(path);
  return false;
}

// Sets path to the stylesheet, downloading it when it is missing and its address is known. With
// FMakeJpkUpo the read-only folder and then the resources follow, in which case path may be a
// resource name instead of a file. With ValidateInData both stylesheet and schema must be present.
bool TXMLToHTML::FindStylesheet(QString& path) {
  const QString buffer = BufferDir();
  path = buffer + xsl_FileName;
  // The result of the download is not needed: the file appears under its name only when complete,
  // so the existence test afterwards tells.
  if (!QFileInfo::exists(path) && !xsl_URL.isEmpty() && Online()) Download(xsl_URL, path, fHref);
  if (ValidateInData) {
    const QString xsd = buffer + xsd_FileName;
    if (!QFileInfo::exists(xsd) && !xsd_URL.isEmpty() && Online()) Download(xsd_URL, xsd, xsd_URL);
    return QFileInfo::exists(path) && QFileInfo::exists(xsd);
  }
  if (QFileInfo::exists(path)) return true;
  if (FMakeJpkUpo) {
    const QString ro = ReadOnlyDir();
    if (!ro.isEmpty() && QFileInfo::exists(ro + xsl_FileName)) {
      path = ro + xsl_FileName;
      return true;
    }
    if (RCDataExists(PreviewResourceName(xsl_FileName))) {
      path = PreviewResourceName(xsl_FileName);
      return true;
    }
  }
  return false;
}

// Schemas are read only from the buffer folder: every import, include and
// redefine of a schema file there is pointed at a file of the same name in
// the folder (fetched through the verified client when missing), the
// file's DTD dropped, recursively; the schema parser then never reaches the
// network or another folder.
bool TXMLToHTML::LocaliseSchema(const QString& file, QSet<QString>& done, int depth) {
  // The schema counts as handled when it was seen before or lies more than 16 levels deep. It is
  // entered in the set before its imports are followed, so schemas that include each other come to
  // an end.
  if (depth > 16 || done.contains(file)) return true;
  done.insert(file);
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  XmlDocGuard doc{ParseXmlSafely(f.readAll(), nullptr)};
  f.close();
  if (doc.doc == nullptr) return false;
  if (xmlDtdPtr dtd = xmlGetIntSubset(doc.doc)) {
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(dtd));
    xmlFreeDtd(dtd);
  }
  const QString buffer = BufferDir();
  bool ok = true;
  // Walks the tree with an explicit stack, so the nesting depth of the schema does not use up the
  // call stack.
  QList<xmlNodePtr> stack{xmlDocGetRootElement(doc.doc)};
  while (!stack.isEmpty()) {
    xmlNodePtr node = stack.takeLast();
    for (xmlNodePtr child = node ? node->children : nullptr; child != nullptr; child = child->next)
      if (child->type == XML_ELEMENT_NODE) stack.append(child);
    if (node == nullptr || node->type != XML_ELEMENT_NODE) continue;
    // The name is compared without its prefix, so xs:import and xsd:import are treated alike.
    const QByteArray name(reinterpret_cast<const char*>(node->name));
    if (name != "import" && name != "include" && name != "redefine") continue;
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("schemaLocation"));
    // An import may name just a namespace without a location; there is nothing to redirect then.
    if (value == nullptr) continue;
    const QString location = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    // Query and fragment are cut off before the last segment is taken: "../types/Common.xsd?v=2"
    // becomes "Common.xsd".
    const QString segment = location.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0)
                                .replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    if (segment.isEmpty() || segment == u"." || segment == u"..") {
      ok = false;
      continue;
    }
    const QString local = buffer + segment;
    // Only a full address can be fetched; a relative location must already have its file in the
    // buffer folder.
    if (!QFileInfo::exists(local) && location.contains(QStringLiteral("://")) && Online())
      Download(location, local, location);
    // A missing import makes the result false, but the loop goes on, so the remaining locations
    // are still redirected and fetched.
    if (!QFileInfo::exists(local) || !LocaliseSchema(local, done, depth + 1)) ok = false;
    const QByteArray url = QUrl::fromLocalFile(local).toEncoded();
    xmlSetProp(node, reinterpret_cast<const xmlChar*>("schemaLocation"), reinterpret_cast<const xmlChar*>(url.constData()));
  }
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc.doc, &out, &size, "UTF-8");
  QSaveFile save(file);
  const bool saved = save.open(QIODevice::WriteOnly) && save.write(reinterpret_cast<const char*>(out), size) == size &&
                     save.commit();
  xmlFree(out);
  return ok && saved;
}

// Formats one validation error. Position and file are printed only when they differ from the
// previous error, which is what `last` remembers: a second error at the same line and column
// starts straight with its value.
QString ValidationMessageLine(TValidationPosition& last, const QString& file, int line, int column,
                              const std::optional<QString>& value, const std::optional<QString>& reason,
                              const std::optional<QString>& third, const QString& message) {
  // An empty value is shown as a pair of quotes, whereas an absent one is left out altogether;
  // that is why the parameters are optional.
  const auto shown = [](const QString& t) {
    return t.isEmpty() ? QStringLiteral("\"\"") : t.toHtmlEscaped();
  };
  QString out;
  if (file != last.File || line != last.Line || column != last.Column) {
    if (file != last.File) out += QStringLiteral("Plik: ") + file.toHtmlEscaped() + QStringLiteral("<br>");
    out += QStringLiteral("<font color=\"red\">linia: %1   kolumna: %2</font> ").arg(line).arg(column);
    last.File = file;
    last.Line = line;
    last.Column = column;
  }
  if (value)
    out += (out.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("Wartość: <font color=\"red\">") +
           shown(*value) + QStringLiteral("</font>");
  if (reason) out += QStringLiteral("   Powód błędu: ") + shown(*reason);
  if (third) out += QStringLiteral("<br>  ") + third->toHtmlEscaped();
  out += (out.isEmpty() ? QString() : QStringLiteral("<br>")) + message.toHtmlEscaped();
  return out + QStringLiteral("<br>");
}

// Converts a shipped stylesheet to UTF-8 by parsing and writing it again. Empty or unreadable
// input gives an empty result, which RunJob takes as having no stylesheet.
QByteArray ResourceStylesheetText(const QByteArray& raw) {
  if (raw.isEmpty()) return QByteArray();
  xmlDocPtr doc = ParseXmlSafely(raw, nullptr);
  if (doc == nullptr) return QByteArray();
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc, &out, &size, "UTF-8");
  QByteArray text = out != nullptr ? QByteArray(reinterpret_cast<const char*>(out), size) : QByteArray();
  xmlFree(out);
  xmlFreeDoc(doc);
  return text;
}

// Checks FXML against the schema and turns the outcome into messages; it returns nothing and does
// not change FInDataOk.
void TXMLToHTML::Validate() {
  QString xslPath;
  const QString xsd = BufferDir() + xsd_FileName;
  // Called for its side effect of downloading the schema; the stylesheet path it sets is not used
  // here.
  if (!QFileInfo::exists(xsd)) FindStylesheet(xslPath);
  QSet<QString> localised;
  // Declared outside the blocks below, so the schema's tree outlives the compiled schema and is
  // freed after it.
  XmlDocGuard schemaDoc;
  // The schema file is rewritten by LocaliseSchema, so it has to be read after that call to get
  // the redirected locations.
  if (QFileInfo::exists(xsd) && LocaliseSchema(xsd, localised, 0)) {
    QFile f(xsd);
    if (f.open(QIODevice::ReadOnly)) schemaDoc.doc = ParseXmlSafely(f.readAll(), nullptr);
    if (schemaDoc.doc) {
      const QByteArray url = QUrl::fromLocalFile(xsd).toEncoded();
      xmlNodeSetBase(reinterpret_cast<xmlNodePtr>(schemaDoc.doc), reinterpret_cast<const xmlChar*>(url.constData()));
    }
  }
  xmlSchemaPtr schema = nullptr;
  if (schemaDoc.doc != nullptr) {
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewDocParserCtxt(schemaDoc.doc);
    xmlSchemaSetParserErrors(pctxt, nullptr, nullptr, nullptr);
    schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
  }
  if (schema == nullptr) {
    AddMessage(QStringLiteral("<strong>Błąd odczytu schematu xsd: ") + xsd_FileName + QStringLiteral(".<br></strong>"));
  } else {
    XmlDocGuard doc{ParseXmlSafely(FXML, nullptr)};
    if (doc.doc == nullptr) {
      AddMessage(QStringLiteral("<strong>Błąd odczytu danych xml: ") + fKodSystemowy + fWersjaSchemy +
                 QStringLiteral(".<br></strong>"));
    } else {
      xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema);
      // The error callback is a C function pointer and cannot capture the component, so it gathers
      // its lines in this local structure, and they are added once validation has ended.
      struct TCollect {
        QStringList lines;
        TValidationPosition position;
      } collect;
      xmlSchemaSetValidStructuredErrors(
          vctxt,
          [](void* data, xmlErrorPtr error) {
            auto* c = static_cast<TCollect*>(data);
            const auto text = [](const char* t) -> std::optional<QString> {
              if (t == nullptr) return std::nullopt;
              return QString::fromUtf8(t);
            };
            c->lines.append(ValidationMessageLine(c->position, QString::fromUtf8(error->file ? error->file : ""),
                                                  error->line, error->int2, text(error->str1), text(error->str2),
                                                  text(error->str3),
                                                  QString::fromUtf8(error->message ? error->message : "").trimmed()));
          },
          &collect);
      // 0 means valid, a positive value that errors were found, and a negative one that the
      // validation itself failed.
      const int result = xmlSchemaValidateDoc(vctxt, doc.doc);
      xmlSchemaFreeValidCtxt(vctxt);
      for (const QString& line : collect.lines) AddMessage(line);
      if (result > 0)
        InsertMessage(QStringLiteral("<strong><font color=\"red\">Walidacja wykazała błędy.</font><br></strong>"));
      else if (result < 0)
        AddMessage(QStringLiteral("<strong>Błąd walidacji wewnętrznej.<br></strong>"));
    }
    xmlSchemaFree(schema);
  }
  // The list is changed directly because AddMessage and InsertMessage take the same non-recursive
  // lock and would block here.
  const std::lock_guard<std::mutex> lock(FLock);
  if (!FMessages.isEmpty()) {
    FMessages.prepend(QStringLiteral("<p>"));
    FMessages.append(QStringLiteral("</p>"));
  }
}

// Applies a stylesheet to xml and returns the output. A non-empty xslText is used instead of the
// file at xslPath. `stopped` is asked between the costly steps, and a stop gives an empty result
// with ok false. Compiler and transform messages go to the component's list.
QByteArray TXMLToHTML::Transform(const QByteArray& xml, const QString& xslPath, const QByteArray& xslText,
                                 const std::function<bool()>& stopped, bool& ok) {
  ok = false;
  Policy();
  if (stopped()) return QByteArray();
  XmlDocGuard doc{ParseXmlSafely(xml, nullptr)};
  if (doc.doc == nullptr || stopped()) return QByteArray();
  QByteArray sheet = xslText;
  if (sheet.isEmpty()) {
    QFile f(xslPath);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    sheet = f.readAll();
  }
  const QByteArray base = xslPath.isEmpty() ? QByteArray() : QUrl::fromLocalFile(xslPath).toEncoded();
  // Kept as a plain pointer because a successful compile takes the tree over and frees it with the
  // stylesheet; only the failure paths free it here.
  xmlDocPtr styleDoc = ParseXmlSafely(sheet, nullptr);
  if (styleDoc == nullptr || stopped()) {
    if (styleDoc) xmlFreeDoc(styleDoc);
    return QByteArray();
  }
  // The base address lets relative imports in the stylesheet resolve next to it, where
  // SafeDocLoader then checks them.
  if (!base.isEmpty()) xmlNodeSetBase(reinterpret_cast<xmlNodePtr>(styleDoc), reinterpret_cast<const xmlChar*>(base.constData()));
  xsltStylesheetPtr style = nullptr;
  {
    QStringList compileMessages;
    {
      const TGenericSinkScope sink(&compileMessages);
      style = xsltParseStylesheetDoc(styleDoc);
    }
    for (const QString& m : compileMessages) AddMessage(m);
  }
  if (style == nullptr) {
    xmlFreeDoc(styleDoc);
    return QByteArray();
  }
  QByteArray html;
  if (!stopped()) {
    xsltTransformContextPtr ctxt = xsltNewTransformContext(style, doc.doc);
    if (ctxt != nullptr) {
      ctxt->parserOptions = SafeXmlParseOptions();
      xsltSetCtxtSecurityPrefs(Policy(), ctxt);
      QStringList messages;
      xsltSetTransformErrorFunc(ctxt, &messages, TransformMessage);
      xmlDocPtr result = nullptr;
      {
        const TGenericSinkScope sink(&messages);
        result = xsltApplyStylesheetUser(style, doc.doc, nullptr, nullptr, nullptr, ctxt);
      }
      for (const QString& m : messages) AddMessage(m);
      if (result != nullptr && !stopped()) {
        xmlChar* out = nullptr;
        int size = 0;
        if (xsltSaveResultToString(&out, &size, result, style) == 0 && out != nullptr)
          html = QByteArray(reinterpret_cast<const char*>(out), size);
        xmlFree(out);
      }
      if (result) xmlFreeDoc(result);
      // The context refers to the compiled stylesheet, so it is freed before the stylesheet is.
      xsltFreeTransformContext(ctxt);
    }
  }
  xsltFreeStylesheet(style);
  // An empty output counts as a failure, so the callers show the messages in its place.
  ok = !html.isEmpty();
  // Optionally keeps the output in the buffer folder: "A_v1-0.xsl" is saved as "A_v1-0.htm". If
  // saving fails, ok becomes false although the text is returned, and the callers then show the
  // messages.
  if (ok && SaveResToFile && !xslPath.isEmpty()) {
    QString name = QFileInfo(xslPath).fileName();
    name.replace(QStringLiteral("_xsl"), QStringLiteral(".xsl"));
    QSaveFile out(BufferDir() + QFileInfo(name).completeBaseName() + QStringLiteral(".htm"));
    ok = out.open(QIODevice::WriteOnly) && out.write(html) == html.size() && out.commit();
  }
  return html;
}

// The body of the worker thread. It works on the copies in the job, finds the stylesheet,
// transforms, and posts the outcome to the component's thread.
void TXMLToHTML::RunJob(const std::shared_ptr<TJob>& job) {
  const auto stopped = [this, job] { return job->Shutdown.load() || FCancel.load(); };
  QByteArray html;
  bool ok = false;
  QString xslPath = BufferDir() + job->XslName;
  QByteArray xslText;
  bool haveSheet = false;
  if (job->MakeJpkUpo) {
    const QString ro = ReadOnlyDir();
    if (!ro.isEmpty() && QFileInfo::exists(ro + job->XslName)) {
      xslPath = ro + job->XslName;
      haveSheet = true;
    } else if (QByteArray raw; LoadPackedResource(PreviewResourceName(job->XslName), &raw)) {
      xslText = ResourceStylesheetText(raw);
      // The sheet is now held as text; the cleared path tells Transform that it has neither a file
      // nor a base address.
      xslPath.clear();
      haveSheet = !xslText.isEmpty();
    }
  } else {
    // The job is handed to Download so that its client is published and StopThreads can abort the
    // transfer.
    if (!QFileInfo::exists(xslPath) && !job->XslUrl.isEmpty() && Online(job->IsOnline))
      Download(job->XslUrl, xslPath, job->Href, job.get());
    haveSheet = QFileInfo::exists(xslPath) && CheckStylesheet(xslPath);
  }
  if (haveSheet && !stopped()) {
    html = Transform(job->Xml, xslPath, xslText, stopped, ok);
    if (!ok && !stopped())
      InsertMessage(QStringLiteral("<p><font color=\"red\">Błąd transformacji XSLT pliku:</font><br> %1</p>")
                        .arg(xslPath.toHtmlEscaped()));
    if (!ok) html = ErrTx().toUtf8();
  }
  job->Finished = true;
  if (!haveSheet || stopped()) return;
  const unsigned generation = job->Generation;
  // The callback runs in the thread this object belongs to and so needs an event loop there.
  QMetaObject::invokeMethod(
      this,
      [this, job, generation, html] {
        // Asked again on delivery, since a cancel or a newer RunTransform may have come while the
        // call was waiting in the queue.
        if (generation != FGeneration.load() || job->Shutdown.load() || FCancel.load() || !OnEndTransform) return;
        OnEndTransform(this, html, ErrTx(), ErrCount());
        ClearMessages();
      },
      Qt::QueuedConnection);
}

// Starts the transform in the background. Without usable input the callback is called at once, in
// the calling thread, with the messages as the page.
void TXMLToHTML::RunTransform() {
  if (!FInDataOk) {
    if (ErrCount() == 0)
      AddMessage(FXML.isEmpty() ? QStringLiteral("Brak danych xml do wykonania transformacji xslt.<br>")
                                : QStringLiteral("Nieprawidłowe dane xml do wykonania transformacji xslt.<br>"));
    if (OnEndTransform) {
      const QString text = ErrTx();
      OnEndTransform(this, text.toUtf8(), text, ErrCount());
      ClearMessages();
    }
    return;
  }
  ClearMessages();
  // The previous worker is joined before a new one starts, so at most one job of this component is
  // at work; the call may wait for it to notice the stop.
  StopThreads();
  FCancel = false;
  auto job = std::make_shared<TJob>();
  // The new number also invalidates a result of an earlier job that is already queued.
  job->Generation = ++FGeneration;
  job->Xml = FXML;
  job->XslName = xsl_FileName;
  // Without a link from the namespace page the stylesheet is expected directly under the namespace
  // address.
  job->XslUrl = xsl_URL.isEmpty() ? fHref + xsl_FileName : xsl_URL;
  job->Href = fHref;
  job->Settings = InternetSettingsText;
  job->Options = ClientOptions;
  // Always a callable function, so the worker asks this copy and does not fall back on the
  // component's member.
  job->IsOnline = IsOnline ? IsOnline : [] { return true; };
  job->MakeJpkUpo = FMakeJpkUpo;
  FJobs.append(job);
  job->Thread = std::thread([this, job] { RunJob(job); });
}

// Transforms in the calling thread and returns the page, or the messages as HTML if something
// failed. The result is empty while another call is at work or when the transform was cancelled
// before it began.
QByteArray TXMLToHTML::HTML() {
  if (isWork) return QByteArray();
  if (!FInDataOk) {
    if (ErrCount() == 0)
      AddMessage(FXML.isEmpty() ? QStringLiteral("Brak danych xml do wykonania transformacji xslt.<br>")
                                : QStringLiteral("Nieprawidłowe dane xml do wykonania transformacji xslt.<br>"));
    return ErrTx().toUtf8();
  }
  isWork = true;
  ClearMessages();
  QString path;
  QByteArray html;
  if (!FindStylesheet(path)) {
    html = ErrTx().toUtf8();
  } else if (!FCancel) {
    QByteArray text;
    // FindStylesheet may have returned a resource name, recognised by "_xsl" and by no such file
    // existing. Its text is loaded, and the path is cleared because it names no file.
    if (path.contains(QStringLiteral("_xsl")) && !QFileInfo::exists(path)) {
      LoadPackedResource(path, &text);
      path.clear();
    } else if (!CheckStylesheet(path)) {
      // The busy flag has to be reset on this early return too, or later calls to HTML and SetXML
      // would do nothing.
      isWork = false;
      return ErrTx().toUtf8();
    }
    bool ok = false;
    html = Transform(FXML, path, text, [this] { return FCancel.load(); }, ok);
    if (!ok) {
      InsertMessage(QStringLiteral("<p><font color=\"red\">Błąd transformacji XSLT pliku:</font><br> %1</p>")
                        .arg(path.toHtmlEscaped()));
      html = ErrTx().toUtf8();
    }
  }
  isWork = false;
  return html;
}

}  // namespace ekspedon
