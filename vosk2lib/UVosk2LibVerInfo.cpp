/*
 * Answers version questions about a module file and converts version texts to comparable numbers.
 * GetVersionInfoIntf picks the file and gives TVersionInfo a loader; the constructor runs it
 * through Reload, and the accessors then read the one record it left in FBuffer. For the module
 * that holds this code the loader returns a record made from build constants, for another file the
 * one stored in it. StrToVersion packs up to four parts into one 64-bit number, which
 * CompareVersion and the version list use for ordering.
 */
#include "vosk2lib/UVosk2LibVerInfo.h"

#include "vosk2lib/VersionSection.h"

#include "vosk2lib/Vosk2VersionData.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <limits>

namespace {

// The position in the table is the value of the enum, so both must keep the same order; the
// assertion below checks only the length.
constexpr std::uint16_t kLanguageIds[] = {
    1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039,
    1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052, 1053, 1054,
    1055, 1056, 1057, 2052, 2055, 2057, 2058, 2060, 2064, 2067, 2068, 2070, 2074, 3084, 4108};
static_assert(std::size(kLanguageIds) == std::size_t(TVersionLanguage::vlUnknown));

// Also indexed by its enum. Zero is a genuine entry here, which is why VersionCharSetCodePage
// reports an unknown set as -1.
constexpr int kCodePages[] = {0, 932, 949, 950, 1200, 1250, 1251, 1252, 1253, 1254, 1255, 1256};
static_assert(std::size(kCodePages) == std::size_t(TVersionCharSet::vcsUnknown));

// Each half is cut to 16 bits: Pack(1, 12) gives 0x0001000C.
constexpr std::uint32_t Pack(unsigned hi, unsigned lo) { return (std::uint32_t(hi & 0xFFFF) << 16) | (lo & 0xFFFF); }

// Four hexadecimal digits each for language and code page, in capitals: 1045 and 1250 give
// "041504E2".
QString TranslationKey(const TVersionTranslation& t) {
  return QStringLiteral("%1%2").arg(t.Language, 4, 16, QLatin1Char('0')).arg(t.CodePage, 4, 16, QLatin1Char('0')).toUpper();
}

QString FixedVersionText(std::uint32_t ms, std::uint32_t ls) {
  return VersionToStr(TLongVersion{ms, ls});
}

// One whole number as the class library's Val reads it: leading blanks, an
// optional sign, decimal digits or hexadecimal after "$", "x" or "0x"; the
// whole text must be used and the value must fit 32 bits.
bool ValInt32(QStringView s, std::int32_t& value) {
  // Only leading blanks are skipped. A trailing one reaches the digit loop and makes the whole
  // text invalid, so "4 " is refused while " 4" is read.
  qsizetype i = 0;
  while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    negative = s[i] == QLatin1Char('-');
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == QLatin1Char('$')) {
    hex = true;
    ++i;
  } else if (i < s.size() && (s[i] == QLatin1Char('x') || s[i] == QLatin1Char('X'))) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == QLatin1Char('0') &&
             (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
    hex = true;
    i += 2;
  }
  // A lone sign or a bare hexadecimal prefix has no digits and is refused.
  if (i >= s.size()) return false;
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    v = v * (hex ? 16 : 10) + unsigned(digit);
    // Testing after each digit keeps the value below 2^32, so the next multiplication cannot
    // overflow 64 bits, however long the text is.
    if (v > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    // Hexadecimal may give the whole 32-bit pattern.
    std::uint32_t bits = std::uint32_t(v);
    // Negation wraps within 32 bits, so "$FFFFFFFF" and "-$1" both give -1.
    if (negative) bits = std::uint32_t(0u - bits);
    value = std::int32_t(bits);
    return true;
  }
  if (negative) {
    // The negative side reaches one further, to -2147483648. Its magnitude does not fit 32 signed
    // bits, hence the negation in 64.
    if (v > 0x80000000ull) return false;
    value = std::int32_t(-std::int64_t(v));
  } else {
    if (v > 0x7FFFFFFFull) return false;
    value = std::int32_t(v);
  }
  return true;
}

TVersionResource MakeResource(unsigned fileType, const char* productName, const char* description,
                              const char* internalName, const char* originalFilename) {
  TVersionResource r;
  r.Fixed.dwFileVersionMS = Pack(KOLTAR_VERSION_MAJOR, KOLTAR_VERSION_MINOR);
  r.Fixed.dwFileVersionLS = Pack(KOLTAR_VERSION_RELEASE, KOLTAR_VERSION_BUILD);
  r.Fixed.dwProductVersionMS = r.Fixed.dwFileVersionMS;
  r.Fixed.dwProductVersionLS = r.Fixed.dwFileVersionLS;
  r.Fixed.dwFileType = fileType;
  const TVersionTranslation tr{KOLTAR_VERSION_LANGUAGE, KOLTAR_VERSION_CODEPAGE};
  r.Translations.append(tr);
  const auto u = [](const char* s) { return QString::fromUtf8(s); };
  // The table's key must be the one made from the first translation, because GetVerValue looks
  // strings up under exactly that key.
  r.StringFileInfo.append({TranslationKey(tr),
                           {
                               {u("CompanyName"), u(KOLTAR_COMPANY_NAME)},
                               {u("FileDescription"), u(description)},
                               {u("FileVersion"), u(KOLTAR_VERSION_TEXT)},
                               {u("InternalName"), u(internalName)},
                               {u("LegalCopyright"), u(KOLTAR_LEGAL_COPYRIGHT)},
                               {u("OriginalFilename"), u(originalFilename)},
                               {u("ProductName"), u(productName)},
                               {u("ProductVersion"), u(KOLTAR_VERSION_TEXT)},
                           }});
  return r;
}

// Exists only for its address, which lies inside whichever module this code is linked into and so
// tells dladdr which file to name.
void OwnModuleAnchor() {}

}  // namespace

std::uint16_t VersionLanguageId(TVersionLanguage language) {
  const auto i = std::size_t(language);
  // vlUnknown equals the table's length, so it fails the range test and gives 0, an id the table
  // does not hold.
  return i < std::size(kLanguageIds) ? kLanguageIds[i] : 0;
}

TVersionLanguage VersionLanguageFromId(std::uint16_t id) {
  for (std::size_t i = 0; i < std::size(kLanguageIds); ++i)
    if (kLanguageIds[i] == id) return TVersionLanguage(i);
  return TVersionLanguage::vlUnknown;
}

int VersionCharSetCodePage(TVersionCharSet charSet) {
  const auto i = std::size_t(charSet);
  return i < std::size(kCodePages) ? kCodePages[i] : -1;
}

TVersionCharSet VersionCharSetFromCodePage(int codePage) {
  for (std::size_t i = 0; i < std::size(kCodePages); ++i)
    if (kCodePages[i] == codePage) return TVersionCharSet(i);
  return TVersionCharSet::vcsUnknown;
}

// Compares both key and name without regard to case. A matching table that lacks the name does not
// end the search, and nullopt keeps a missing entry apart from an empty one.
std::optional<QString> TVersionResource::QueryString(const QString& translation, const QString& name) const {
  for (const auto& table : StringFileInfo) {
    if (table.first.compare(translation, Qt::CaseInsensitive) != 0) continue;
    for (const auto& entry : table.second)
      if (entry.first.compare(name, Qt::CaseInsensitive) == 0) return entry.second;
  }
  return std::nullopt;
}

TVersionResource BuiltInVersionResource(TVersionModule module) {
  // Any value other than SendingLibrary gets the program's record.
  if (module == TVersionModule::SendingLibrary)
    return MakeResource(2, KOLTAR_LIBRARY_PRODUCT_NAME, KOLTAR_LIBRARY_DESCRIPTION, KOLTAR_LIBRARY_INTERNAL_NAME,
                        KOLTAR_LIBRARY_ORIGINAL_FILENAME);
  return MakeResource(1, KOLTAR_PROGRAM_PRODUCT_NAME, KOLTAR_PROGRAM_DESCRIPTION, KOLTAR_PROGRAM_INTERNAL_NAME,
                      KOLTAR_PROGRAM_ORIGINAL_FILENAME);
}

QString OwnModuleFileName() {
  Dl_info info{};
  // Only an absolute path is accepted, as a relative one would depend on the current folder. Links
  // are resolved so that the loader can compare the result with another canonical path.
  if (dladdr(reinterpret_cast<void*>(&OwnModuleAnchor), &info) != 0 && info.dli_fname != nullptr &&
      info.dli_fname[0] == '/') {
    const QFileInfo fi(QString::fromLocal8Bit(info.dli_fname));
    if (fi.exists()) return fi.canonicalFilePath();
  }
  // The program itself (dladdr names it only as it was started).
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  // Empty when the link's target no longer exists; Qt's own idea of the program path is then the
  // last resort.
  const QString target = self.canonicalFilePath();
  if (!target.isEmpty()) return target;
  return QCoreApplication::applicationFilePath();
}

TVersionResourceLoader OwnModuleVersionLoader(TVersionResource resource) {
  // The closure owns its copy of the record, so it can outlive the call that made it.
  return [resource = std::move(resource)](const QString& fileName) -> std::optional<TVersionResource> {
    if (fileName.isEmpty()) return std::nullopt;
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    // Names are compared after resolving links, so a link to this module is recognised too. An
    // empty canonical path means the file does not exist and must not count as a match.
    if (!canonical.isEmpty() && canonical == OwnModuleFileName()) return resource;
    // Another module: the record the build wrote into its file.
    return ReadVersionSection(canonical.isEmpty() ? fileName : canonical);
  };
}

// ---- TVersionInfo -------------------------------------------------------------

TVersionInfo::TVersionInfo(const QString& fileName, TVersionResourceLoader loader)
    : FFileName(fileName), FLoader(std::move(loader)) {
  Reload();
}

void TVersionInfo::Reload() {
  // The old record goes before the loader runs, so a loader that raises leaves an empty object and
  // not the data of the previous file. FValid is true only while FBuffer holds a record; the
  // accessors test it before they dereference.
  FBuffer.reset();
  FValid = false;
  if (FLoader && !FFileName.isEmpty()) FBuffer = FLoader(FFileName);
  FValid = FBuffer.has_value();
}

void TVersionInfo::SetFileName(const QString& fileName) {
  // The loader stays the same, so it must be able to answer for the new name as well.
  FFileName = fileName;
  Reload();
}

std::optional<TVersionTranslation> TVersionInfo::Translation() const {
  // Just the first translation counts; language, character set and all string lookups follow from
  // it.
  if (!FValid || FBuffer->Translations.isEmpty()) return std::nullopt;
  return FBuffer->Translations.first();
}

QString TVersionInfo::TranslationText() const {
  const auto t = Translation();
  return t ? TranslationKey(*t) : QString();
}

// The pointer leads into FBuffer, so Reload, SetFileName or the end of this object makes it
// invalid.
const TVsFixedFileInfo* TVersionInfo::FixedFileInfo() const { return FValid ? &FBuffer->Fixed : nullptr; }

TLongVersion TVersionInfo::FileLongVersion() const {
  if (!FValid) return {};
  return {FBuffer->Fixed.dwFileVersionMS, FBuffer->Fixed.dwFileVersionLS};
}

TLongVersion TVersionInfo::ProductLongVersion() const {
  if (!FValid) return {};
  return {FBuffer->Fixed.dwProductVersionMS, FBuffer->Fixed.dwProductVersionLS};
}

// No record, no translation and no such string all give the same empty text.
QString TVersionInfo::GetVerValue(const QString& verName) const {
  if (!FValid) return {};
  const QString tr = TranslationText();
  if (tr.isEmpty()) return {};
  return FBuffer->QueryString(tr, verName).value_or(QString());
}

QString TVersionInfo::FileVersion() const {
  QString v = GetVerValue(QStringLiteral("FileVersion"));
  // The text entry wins; the binary numbers step in only when it is missing or empty, for instance
  // in a record without translations.
  if (v.isEmpty() && FValid) v = FixedVersionText(FBuffer->Fixed.dwFileVersionMS, FBuffer->Fixed.dwFileVersionLS);
  return v;
}

QString TVersionInfo::ProductVersion() const {
  QString v = GetVerValue(QStringLiteral("ProductVersion"));
  if (v.isEmpty() && FValid)
    v = FixedVersionText(FBuffer->Fixed.dwProductVersionMS, FBuffer->Fixed.dwProductVersionLS);
  return v;
}

// Carries only the major and minor numbers, so versions that differ just in release or build look
// equal here.
std::uint32_t TVersionInfo::VersionNum() const { return FValid ? FBuffer->Fixed.dwFileVersionMS : 0; }

TVersionLanguage TVersionInfo::VersionLanguage() const {
  const auto t = Translation();
  return t ? VersionLanguageFromId(t->Language) : TVersionLanguage::vlUnknown;
}

TVersionCharSet TVersionInfo::VersionCharSet() const {
  const auto t = Translation();
  return t ? VersionCharSetFromCodePage(t->CodePage) : TVersionCharSet::vcsUnknown;
}

QDateTime TVersionInfo::VerFileDate() const {
  // Comes from the file system and not from the record, so it also works for a file without
  // version data.
  const QFileInfo fi(FFileName);
  if (FFileName.isEmpty() || !fi.exists()) return {};
  return fi.lastModified();
}

// ---- Unit functions -----------------------------------------------------------

std::shared_ptr<IVersionInfo> GetVersionInfoIntf(const QString& fileName, TVersionModule module) {
  const QString name = fileName.isEmpty() ? OwnModuleFileName() : fileName;
  // Null means just that the file does not exist. A file without a record still gives an object,
  // whose texts are empty, so callers have two cases to handle. The module argument matters only
  // when the name turns out to be this module's own file.
  if (!QFileInfo::exists(name)) return nullptr;
  return std::make_shared<TVersionInfo>(name, OwnModuleVersionLoader(BuiltInVersionResource(module)));
}

QString VersionToStr(const TLongVersion& v) {
  return QStringLiteral("%1.%2.%3.%4").arg(v.Major()).arg(v.Minor()).arg(v.Release()).arg(v.Build());
}

std::int64_t StrToVersion(const QString& text, bool& failed, TVersionPrefix prefix) {
  failed = false;
  QStringView rest(text);
  const bool hasPrefix = rest.startsWith(QLatin1String("V_"));
  if (prefix == TVersionPrefix::Required && !hasPrefix) {
    failed = true;
    return 0;
  }
  // With None a leading "V_" stays in place, and the first part then fails as a number.
  if (hasPrefix && prefix != TVersionPrefix::None) rest = rest.mid(2);
  std::uint64_t result = 0;
  for (int part = 0; part < 4; ++part) {
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QStringView item = dot < 0 ? rest : rest.left(dot);
    rest = dot < 0 ? QStringView() : rest.mid(dot + 1);
    std::int32_t n = 0;
    if (item.isEmpty() || !ValInt32(item, n)) {
      // Parts read before the bad one remain in the result, so callers must look at failed before
      // using the value. "1..2" fails at its empty second part.
      failed = true;
      break;
    }
    // Shifts of 48, 32, 16 and 0. A part keeps only its low 16 bits, so 65537 counts as 1.
    result |= std::uint64_t(std::uint16_t(n)) << (48 - 16 * part);
    // Leaving here when nothing follows the dot makes "1.2." equal to "1.2". The loop ends after
    // four parts, so a fifth is ignored.
    if (dot < 0 || rest.isEmpty()) break;
  }
  return std::int64_t(result);
}

int CompareVersion(const QString& a, const QString& b, TVersionPrefix prefix) {
  bool failedA = false, failedB = false;
  const std::int64_t va = StrToVersion(a, failedA, prefix);
  const std::int64_t vb = StrToVersion(b, failedB, prefix);
  // -2 is a separate answer and not "less": callers should test for the exact value, not for the
  // sign.
  if (failedA || failedB) return -2;
  return va < vb ? -1 : (va > vb ? 1 : 0);
}
