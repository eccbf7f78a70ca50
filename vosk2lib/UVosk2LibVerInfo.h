#pragma once

// Version information of a program or library file, and version texts of up
// to four numbers separated by dots.
//
// On this platform a file's version resource is the record the build
// generates for each deliverable (TVersionResource); a TVersionInfo reads it
// through a loader, which answers the record of the running module's own file
// and nothing for other files.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// A four-part version as two 32-bit halves, most significant first: major
// and minor in MS (high and low 16 bits), release and build in LS.
struct TLongVersion {
  std::uint32_t MS = 0;
  std::uint32_t LS = 0;

  std::uint16_t Major() const { return std::uint16_t(MS >> 16); }
  std::uint16_t Minor() const { return std::uint16_t(MS & 0xFFFF); }
  std::uint16_t Release() const { return std::uint16_t(LS >> 16); }
  std::uint16_t Build() const { return std::uint16_t(LS & 0xFFFF); }
  // The four 16-bit words in memory order: low and high word of MS, then of LS.
  std::array<std::uint16_t, 4> All() const { return {Minor(), Major(), Build(), Release()}; }
  // Packed into 64 bits with the major part highest.
  std::int64_t AsInt64() const { return std::int64_t((std::uint64_t(MS) << 32) | LS); }
  static TLongVersion FromInt64(std::int64_t v) {
    return {std::uint32_t(std::uint64_t(v) >> 32), std::uint32_t(std::uint64_t(v) & 0xFFFFFFFFu)};
  }
  friend bool operator==(const TLongVersion&, const TLongVersion&) = default;
};

enum class TVersionLanguage {
  vlArabic, vlBulgarian, vlCatalan, vlTraditionalChinese, vlCzech, vlDanish, vlGerman, vlGreek,
  vlUSEnglish, vlCastilianSpanish, vlFinnish, vlFrench, vlHebrew, vlHungarian, vlIcelandic,
  vlItalian, vlJapanese, vlKorean, vlDutch, vlNorwegianBokmel, vlPolish, vlBrazilianPortuguese,
  vlRhaetoRomanic, vlRomanian, vlRussian, vlCroatoSerbian, vlSlovak, vlAlbanian, vlSwedish, vlThai,
  vlTurkish, vlUrdu, vlBahasa, vlSimplifiedChinese, vlSwissGerman, vlUKEnglish, vlMexicanSpanish,
  vlBelgianFrench, vlSwissItalian, vlBelgianDutch, vlNorwegianNynorsk, vlPortuguese,
  vlSerboCroatian, vlCanadianFrench, vlSwissFrench, vlUnknown
};

enum class TVersionCharSet {
  vcsASCII, vcsJapan, vcsKorea, vcsTaiwan, vcsUnicode, vcsEasternEuropean, vcsCyrillic,
  vcsMultilingual, vcsGreek, vcsTurkish, vcsHebrew, vcsArabic, vcsUnknown
};

// The Windows language identifier of a language (0 for vlUnknown) and the
// language of an identifier (vlUnknown when not listed).
std::uint16_t VersionLanguageId(TVersionLanguage language);
TVersionLanguage VersionLanguageFromId(std::uint16_t id);
// The code page of a character set (-1 for vcsUnknown) and back.
int VersionCharSetCodePage(TVersionCharSet charSet);
TVersionCharSet VersionCharSetFromCodePage(int codePage);

// The fixed block of a version resource (layout of VS_FIXEDFILEINFO).
struct TVsFixedFileInfo {
  std::uint32_t dwSignature = 0xFEEF04BD;
  std::uint32_t dwStrucVersion = 0x00010000;
  std::uint32_t dwFileVersionMS = 0;
  std::uint32_t dwFileVersionLS = 0;
  std::uint32_t dwProductVersionMS = 0;
  std::uint32_t dwProductVersionLS = 0;
  std::uint32_t dwFileFlagsMask = 0x3F;
  std::uint32_t dwFileFlags = 0;
  std::uint32_t dwFileOS = 0;
  std::uint32_t dwFileType = 0;  // 1 application, 2 library
  std::uint32_t dwFileSubtype = 0;
  std::uint32_t dwFileDateMS = 0;
  std::uint32_t dwFileDateLS = 0;
};

// One language-and-code-page pair of "\VarFileInfo\Translation".
struct TVersionTranslation {
  std::uint16_t Language = 0;
  std::uint16_t CodePage = 0;
  friend bool operator==(const TVersionTranslation&, const TVersionTranslation&) = default;
};

// A version resource: the fixed block, the translations, and per translation
// text (8 upper-case hexadecimal digits, language first) the string values.
struct TVersionResource {
  TVsFixedFileInfo Fixed;
  QList<TVersionTranslation> Translations;
  // (translation text, (value name, value)); names are matched without
  // regard to case.
  QList<QPair<QString, QList<QPair<QString, QString>>>> StringFileInfo;

  // The string at "\StringFileInfo\<translation>\<name>", nullopt when absent.
  std::optional<QString> QueryString(const QString& translation, const QString& name) const;
};

// Which deliverable's record the build generated.
enum class TVersionModule { Program, SendingLibrary };
TVersionResource BuiltInVersionResource(TVersionModule module);

// Reads the version resource of a file; nullopt for a file without one.
using TVersionResourceLoader = std::function<std::optional<TVersionResource>(const QString& fileName)>;
// A loader that answers `resource` for the running module's own file (the
// program, or the shared library the code is linked into) and, for any other
// file, the version record the build wrote into it (vosk2lib/VersionSection.h).
TVersionResourceLoader OwnModuleVersionLoader(TVersionResource resource);
// Full path of the module (program or shared library) this code is linked
// into; the program's path when that cannot be had.
QString OwnModuleFileName();

class IVersionInfo {
 public:
  virtual ~IVersionInfo() = default;
  // Reads the resource again.
  virtual void Reload() = 0;
  virtual QString FileName() const = 0;
  virtual void SetFileName(const QString& fileName) = 0;
  virtual std::optional<TVersionTranslation> Translation() const = 0;
  virtual const TVsFixedFileInfo* FixedFileInfo() const = 0;
  virtual TLongVersion FileLongVersion() const = 0;
  virtual TLongVersion ProductLongVersion() const = 0;
  // The first translation as 8 upper-case hexadecimal digits, language first
  // ("041504E2" for Polish with Windows-1250); "" without one.
  virtual QString TranslationText() const = 0;
  virtual QString Comments() const = 0;
  virtual QString CompanyName() const = 0;
  virtual QString FileDescription() const = 0;
  virtual QString FileVersion() const = 0;
  virtual std::uint32_t VersionNum() const = 0;
  virtual QString InternalName() const = 0;
  virtual QString LegalCopyright() const = 0;
  virtual QString LegalTrademarks() const = 0;
  virtual QString OriginalFilename() const = 0;
  virtual QString ProductVersion() const = 0;
  virtual QString ProductName() const = 0;
  virtual QString SpecialBuild() const = 0;
  virtual QString PrivateBuild() const = 0;
  virtual TVersionLanguage VersionLanguage() const = 0;
  virtual TVersionCharSet VersionCharSet() const = 0;
  // The file's last modification; a null date-time when the file does not exist.
  virtual QDateTime VerFileDate() const = 0;
  virtual bool Valid() const = 0;
  virtual QString GetVerValue(const QString& verName) const = 0;
};

class TVersionInfo final : public IVersionInfo {
 public:
  TVersionInfo(const QString& fileName, TVersionResourceLoader loader);

  void Reload() override;
  QString FileName() const override { return FFileName; }
  void SetFileName(const QString& fileName) override;
  std::optional<TVersionTranslation> Translation() const override;
  const TVsFixedFileInfo* FixedFileInfo() const override;
  TLongVersion FileLongVersion() const override;
  TLongVersion ProductLongVersion() const override;
  QString TranslationText() const override;
  QString Comments() const override { return GetVerValue(QStringLiteral("Comments")); }
  QString CompanyName() const override { return GetVerValue(QStringLiteral("CompanyName")); }
  QString FileDescription() const override { return GetVerValue(QStringLiteral("FileDescription")); }
  QString FileVersion() const override;
  std::uint32_t VersionNum() const override;
  QString InternalName() const override { return GetVerValue(QStringLiteral("InternalName")); }
  QString LegalCopyright() const override { return GetVerValue(QStringLiteral("LegalCopyright")); }
  QString LegalTrademarks() const override { return GetVerValue(QStringLiteral("LegalTrademarks")); }
  QString OriginalFilename() const override { return GetVerValue(QStringLiteral("OriginalFilename")); }
  QString ProductVersion() const override;
  QString ProductName() const override { return GetVerValue(QStringLiteral("ProductName")); }
  QString SpecialBuild() const override { return GetVerValue(QStringLiteral("SpecialBuild")); }
  QString PrivateBuild() const override { return GetVerValue(QStringLiteral("PrivateBuild")); }
  TVersionLanguage VersionLanguage() const override;
  TVersionCharSet VersionCharSet() const override;
  QDateTime VerFileDate() const override;
  bool Valid() const override { return FValid; }
  QString GetVerValue(const QString& verName) const override;

 private:
  QString FFileName;
  bool FValid = false;
  std::optional<TVersionResource> FBuffer;
  TVersionResourceLoader FLoader;
};

// The program copy's factory: with an empty name the running module's own
// file; a TVersionInfo when the file exists, otherwise nullptr. The own
// file's resource is the record of `module`.
std::shared_ptr<IVersionInfo> GetVersionInfoIntf(const QString& fileName = QString(),
                                                 TVersionModule module = TVersionModule::Program);

// "%d.%d.%d.%d" of major, minor, release and build.
QString VersionToStr(const TLongVersion& version);

// How a leading "V_" is treated when a version text is parsed.
enum class TVersionPrefix {
  Optional,  // removed when present
  None,      // not removed (a text with it does not parse)
  Required,  // must be present
};

// Up to four numbers separated by "." into 16-bit parts, the first part
// highest; parts not given are 0, text after the fourth part is ignored.
// Each part converts as a whole number (leading blanks, a sign, hexadecimal
// with "$", "x" or "0x"); its low 16 bits are used. An empty part, an empty
// text or a part that is no number sets `failed`; the value is then what was
// parsed so far.
std::int64_t StrToVersion(const QString& text, bool& failed,
                          TVersionPrefix prefix = TVersionPrefix::Optional);
// -2 when either text is not a version, else -1, 0 or 1 as A is lower than,
// equal to or higher than B (the packed values compared as signed numbers).
int CompareVersion(const QString& a, const QString& b, TVersionPrefix prefix = TVersionPrefix::Optional);
