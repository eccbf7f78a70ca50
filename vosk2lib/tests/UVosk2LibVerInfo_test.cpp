/*
 * Checks how version texts are parsed and compared, how language and code-page numbers are mapped,
 * and how TVersionInfo answers from a version resource. Most TVersionInfo tests pass in a loader
 * that returns a hand-built resource, so they need no real file; the later ones use
 * GetVersionInfoIntf on the test program and on fake modules. A version string wins where there is
 * one, and the numbers of the fixed block fill in where it is missing. The fake modules must have
 * been built into the directory named by KOLTAR_FAKE_SENDING_DIR.
 */
#include "vosk2lib/UVosk2LibVerInfo.h"
#include "vosk2lib/VersionSection.h"

#include "testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace UVosk2LibVerInfo_test {

namespace {

// ---- Version texts ---------------------------------------------------------------

struct CompareCase {
  const char* a;
  const char* b;
  // 1, 0 or -1 gives the order of a against b; -2 says that one of them is not a version,
  // whichever side it is on.
  int expected;
};

class CompareVersionTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareVersionTest, Compares) {
  EXPECT_EQ(CompareVersion(QString::fromLatin1(GetParam().a), QString::fromLatin1(GetParam().b)),
            GetParam().expected)
      << GetParam().a << " vs " << GetParam().b;
}

// Missing parts count as zero, a fifth part is dropped, and parts compare as numbers, so 1.10 is
// above 1.9. "$A" and "x10" are read as hexadecimal, 10 and 16. A part keeps its low 16 bits, so
// 65537 becomes 1, but 99999999999 does not fit 32 bits and fails. A blank may lead the text but
// not follow a number, and the prefix is "V_", not a bare "V".
INSTANTIATE_TEST_SUITE_P(Cases, CompareVersionTest,
                         ::testing::Values(CompareCase{"V_1.2.3.4", "1.2.3.4", 0}, CompareCase{"1.2", "1.2.0.0", 0},
                                           CompareCase{"1.2.3.4.5", "1.2.3.4", 0}, CompareCase{"1.10", "1.9", 1},
                                           CompareCase{"1.9", "1.10", -1}, CompareCase{"2017.1", "2017.0.9.9", 1},
                                           CompareCase{"1.a", "1.0", -2}, CompareCase{"1.0", "1.a", -2},
                                           CompareCase{"1..2", "1.0", -2}, CompareCase{"", "1", -2},
                                           CompareCase{" 1.$A", "1.10", 0}, CompareCase{"1.x10", "1.16", 0},
                                           CompareCase{"1.0x10", "1.16", 0}, CompareCase{"+1.2", "1.2", 0},
                                           CompareCase{"1 .2", "1.2", -2}, CompareCase{"1.65537", "1.1", 0},
                                           CompareCase{"1.99999999999", "1", -2}, CompareCase{"V1.2", "1.2", -2}));

TEST(StrToVersion, PacksTheFirstPartHighest) {
  // Starts as true so that the check below proves the call clears the flag on success.
  bool failed = true;
  EXPECT_EQ(StrToVersion(QStringLiteral("1.2.3.4"), failed), 0x0001000200030004LL);
  EXPECT_FALSE(failed);
  // Each part takes 16 bits, so 2017 and 1 fill the upper 32-bit half and the missing parts leave
  // the lower half at 0.
  EXPECT_EQ(TLongVersion::FromInt64(StrToVersion(QStringLiteral("2017.1"), failed)),
            (TLongVersion{(2017u << 16) | 1u, 0}));
}

TEST(StrToVersion, PrefixRules) {
  bool failed = false;
  StrToVersion(QStringLiteral("V_1.2"), failed, TVersionPrefix::None);
  EXPECT_TRUE(failed);
  StrToVersion(QStringLiteral("1.2"), failed, TVersionPrefix::Required);
  EXPECT_TRUE(failed);
  // The flag is still true from the call before, so this also shows that a good text resets it.
  EXPECT_EQ(StrToVersion(QStringLiteral("V_1.2"), failed, TVersionPrefix::Required), 0x0001000200000000LL);
  EXPECT_FALSE(failed);
}

TEST(VersionToStr, FormatsTheFourParts) {
  EXPECT_EQ(VersionToStr(TLongVersion{(2u << 16) | 5u, 7u}), QLatin1String("2.5.0.7"));
  const TLongVersion v{(1u << 16) | 2u, (3u << 16) | 4u};
  EXPECT_EQ(v.All(), (std::array<std::uint16_t, 4>{2, 1, 4, 3}));
}

// ---- Language and character-set tables ----------------------------------------------

TEST(VersionTables, LanguagesAndCharSets) {
  EXPECT_EQ(VersionLanguageFromId(1025), TVersionLanguage::vlArabic);
  EXPECT_EQ(VersionLanguageFromId(1045), TVersionLanguage::vlPolish);
  EXPECT_EQ(VersionLanguageFromId(1057), TVersionLanguage::vlBahasa);
  EXPECT_EQ(VersionLanguageFromId(2052), TVersionLanguage::vlSimplifiedChinese);
  EXPECT_EQ(VersionLanguageFromId(4108), TVersionLanguage::vlSwissFrench);
  EXPECT_EQ(VersionLanguageFromId(0), TVersionLanguage::vlUnknown);
  // 2049 has the same low ten bits as 1025, the primary language, yet is unknown: a language is
  // not matched by its primary part alone.
  EXPECT_EQ(VersionLanguageFromId(2049), TVersionLanguage::vlUnknown);
  EXPECT_EQ(VersionCharSetFromCodePage(0), TVersionCharSet::vcsASCII);
  EXPECT_EQ(VersionCharSetFromCodePage(1250), TVersionCharSet::vcsEasternEuropean);
  EXPECT_EQ(VersionCharSetFromCodePage(1256), TVersionCharSet::vcsArabic);
  EXPECT_EQ(VersionCharSetFromCodePage(65001), TVersionCharSet::vcsUnknown);
  // Relies on vlUnknown being the last enumerator and on the values before it running from 0
  // without gaps; a language added after it would go unchecked.
  for (int i = 0; i < int(TVersionLanguage::vlUnknown); ++i)
    EXPECT_EQ(VersionLanguageFromId(VersionLanguageId(TVersionLanguage(i))), TVersionLanguage(i));
}

// ---- TVersionInfo over a given resource -----------------------------------------------

TVersionResource SampleResource(bool withFileVersionString) {
  TVersionResource r;
  r.Fixed.dwFileVersionMS = (2u << 16) | 5u;
  r.Fixed.dwFileVersionLS = 7u;
  r.Fixed.dwProductVersionMS = (3u << 16);
  r.Fixed.dwProductVersionLS = 1u;
  // Language 0x0415 and code page 1250, which is 0x04E2, form the key "041504E2"; the string table
  // below must carry exactly that key to be found.
  r.Translations.append({0x0415, 1250});
  QList<QPair<QString, QString>> values{{QStringLiteral("CompanyName"), QStringLiteral("Przykładowa firma")},
                                        {QStringLiteral("ProductName"), QStringLiteral("Próbka")}};
  if (withFileVersionString) values.append({QStringLiteral("FileVersion"), QStringLiteral("2.5 beta")});
  r.StringFileInfo.append({QStringLiteral("041504E2"), values});
  return r;
}

// The lambda holds its own copy of the resource and ignores the file name; std::nullopt plays a
// file without a resource.
TVersionResourceLoader FixedLoader(std::optional<TVersionResource> r) {
  return [r](const QString&) { return r; };
}

TEST(VersionInfo, ReadsTheStringsOfTheFirstTranslation) {
  TVersionInfo vi(QStringLiteral("/some/file"), FixedLoader(SampleResource(true)));
  ASSERT_TRUE(vi.Valid());
  EXPECT_EQ(vi.TranslationText(), QLatin1String("041504E2"));
  EXPECT_EQ(vi.VersionLanguage(), TVersionLanguage::vlPolish);
  EXPECT_EQ(vi.VersionCharSet(), TVersionCharSet::vcsEasternEuropean);
  EXPECT_EQ(vi.CompanyName(), QStringLiteral("Przykładowa firma"));
  // The stored key is "ProductName", so the look-up does not depend on case.
  EXPECT_EQ(vi.GetVerValue(QStringLiteral("productname")), QStringLiteral("Próbka"));
  EXPECT_EQ(vi.FileVersion(), QLatin1String("2.5 beta"));
  EXPECT_EQ(vi.ProductVersion(), QLatin1String("3.0.0.1"));  // no string: from the fixed block
  EXPECT_TRUE(vi.Comments().isEmpty());
  EXPECT_TRUE(vi.SpecialBuild().isEmpty());
  // VersionNum covers only the upper half, 2.5; FileLongVersion carries all four parts.
  EXPECT_EQ(vi.VersionNum(), (2u << 16) | 5u);
  EXPECT_EQ(vi.FileLongVersion(), (TLongVersion{(2u << 16) | 5u, 7u}));
  ASSERT_NE(vi.FixedFileInfo(), nullptr);
  EXPECT_EQ(vi.FixedFileInfo()->dwSignature, 0xFEEF04BDu);
}

TEST(VersionInfo, FileVersionFallsBackToTheFixedVersion) {
  TVersionInfo vi(QStringLiteral("/some/file"), FixedLoader(SampleResource(false)));
  EXPECT_EQ(vi.FileVersion(), QLatin1String("2.5.0.7"));
}

TEST(VersionInfo, WithoutAResourceEverythingIsEmpty) {
  TVersionInfo vi(QStringLiteral("/no/such/file"), FixedLoader(std::nullopt));
  EXPECT_FALSE(vi.Valid());
  EXPECT_TRUE(vi.FileVersion().isEmpty());
  EXPECT_TRUE(vi.ProductVersion().isEmpty());
  EXPECT_TRUE(vi.TranslationText().isEmpty());
  EXPECT_FALSE(vi.Translation().has_value());
  EXPECT_EQ(vi.FixedFileInfo(), nullptr);
  EXPECT_EQ(vi.FileLongVersion(), TLongVersion{});
  EXPECT_EQ(vi.VersionNum(), 0u);
  EXPECT_EQ(vi.VersionLanguage(), TVersionLanguage::vlUnknown);
  EXPECT_EQ(vi.VersionCharSet(), TVersionCharSet::vcsUnknown);
  EXPECT_TRUE(vi.VerFileDate().isNull());
}

TEST(VersionInfo, UnknownTranslationGivesUnknownLanguage) {
  TVersionResource r = SampleResource(true);
  // The translation now points at a table that does not exist, while the strings stay under
  // "041504E2". They are not borrowed from there: even the stored "2.5 beta" is passed over for
  // the fixed number.
  r.Translations = {{0x0C1A, 1201}};
  TVersionInfo vi(QStringLiteral("/f"), FixedLoader(r));
  EXPECT_EQ(vi.VersionLanguage(), TVersionLanguage::vlUnknown);
  EXPECT_EQ(vi.VersionCharSet(), TVersionCharSet::vcsUnknown);
  EXPECT_TRUE(vi.CompanyName().isEmpty());  // no strings under that translation
  EXPECT_EQ(vi.FileVersion(), QLatin1String("2.5.0.7"));
}

TEST(VersionInfo, SettingTheFileNameReadsAgain) {
  int loads = 0;
  // Captures the counter by reference, so loads has to be declared before vi and outlive it.
  TVersionInfo vi(QStringLiteral("/a"), [&loads](const QString& name) -> std::optional<TVersionResource> {
    ++loads;
    if (name == QLatin1String("/b")) return SampleResource(true);
    return std::nullopt;
  });
  EXPECT_FALSE(vi.Valid());
  vi.SetFileName(QStringLiteral("/b"));
  EXPECT_TRUE(vi.Valid());
  EXPECT_EQ(vi.FileName(), QLatin1String("/b"));
  // One read per name: asking Valid() or FileName() does not call the loader again.
  EXPECT_EQ(loads, 2);
}

// ---- The build's own records ------------------------------------------------------------

TEST(GetVersionInfoIntf, OwnFileCarriesTheProjectVersion) {
  auto vi = GetVersionInfoIntf();
  ASSERT_NE(vi, nullptr);
  EXPECT_EQ(vi->FileName(), OwnModuleFileName());
  // Canonical paths are compared because the two sources may spell the same file differently, for
  // instance through a symbolic link.
  EXPECT_EQ(QFileInfo(vi->FileName()).canonicalFilePath(),
            QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
  ASSERT_TRUE(vi->Valid());
  // These texts come from the record built into the test program, so a new project version must be
  // entered here too.
  EXPECT_EQ(vi->FileVersion(), QLatin1String("2017.1.0.0"));
  EXPECT_EQ(vi->ProductVersion(), QLatin1String("2017.1.0.0"));
  EXPECT_EQ(vi->ProductName(), QLatin1String("Koltar2017"));
  EXPECT_EQ(vi->CompanyName(), QLatin1String("Morvik"));
  EXPECT_EQ(vi->TranslationText(), QLatin1String("041504E2"));
  EXPECT_EQ(vi->FileLongVersion(), (TLongVersion{(2017u << 16) | 1u, 0}));
  EXPECT_FALSE(vi->VerFileDate().isNull());
  EXPECT_EQ(CompareVersion(vi->FileVersion(), QStringLiteral("2017.0.9")), 1);
}

TEST(GetVersionInfoIntf, MissingFileGivesNothingAndOtherFilesNoResource) {
  // Two outcomes to tell apart: a missing file gives a null pointer, while a file without a record
  // gives an object that is not Valid but still knows the file's date.
  EXPECT_EQ(GetVersionInfoIntf(QStringLiteral("/no/such/file.bin")), nullptr);
  const QString other = koltar::testing::MakeTempDir() + QStringLiteral("/other.bin");
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  // Closing writes the buffered byte to disk before the file is examined.
  f.close();
  auto vi = GetVersionInfoIntf(other);
  ASSERT_NE(vi, nullptr);
  EXPECT_FALSE(vi->Valid());
  EXPECT_FALSE(vi->VerFileDate().isNull());
}

TEST(BuiltInVersionResource, LibraryRecordNamesTheLibrary) {
  const TVersionResource r = BuiltInVersionResource(TVersionModule::SendingLibrary);
  EXPECT_EQ(r.QueryString(QStringLiteral("041504E2"), QStringLiteral("ProductName")),
            std::optional<QString>(QStringLiteral("EkspedonLib")));
  // 2 is VFT_DLL in the Windows version block, the type of a library.
  EXPECT_EQ(r.Fixed.dwFileType, 2u);
}

}  // namespace

// Another module's version comes from the record written into its file, so
// the minimum version of an outside sending module is checked for real.
struct ModuleVersionCase {
  const char* file;
  const char* version;
  bool atLeastMinimum;
};

class ModuleFileVersion : public ::testing::TestWithParam<ModuleVersionCase> {};

TEST_P(ModuleFileVersion, ReadFromTheModuleFile) {
  // The macro must expand to a string literal, since it is joined with "/" at compile time.
  const QString path = QStringLiteral(KOLTAR_FAKE_SENDING_DIR "/") + QString::fromLatin1(GetParam().file);
  const std::shared_ptr<IVersionInfo> info = GetVersionInfoIntf(path);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->Valid());
  EXPECT_EQ(info->FileVersion(), QString::fromLatin1(GetParam().version));
  EXPECT_EQ(info->ProductName(), QStringLiteral("Fake sending module"));
  EXPECT_EQ(info->TranslationText(), QStringLiteral("041504E2"));
  const TLongVersion minimum{(1u << 16) | 2u, 0u};
  EXPECT_EQ(info->FileLongVersion().AsInt64() >= minimum.AsInt64(), GetParam().atLeastMinimum);
}

// The second module is exactly at the minimum, which pins the comparison as "at least" and not
// "above".
INSTANTIATE_TEST_SUITE_P(Fakes, ModuleFileVersion,
                         ::testing::Values(ModuleVersionCase{"sending_old.so", "1.1.9.0", false},
                                           ModuleVersionCase{"sending_new.so", "1.2.0.0", true}));

TEST(ModuleFileVersionDamaged, FilesWithoutARecordAreNotValid) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("ver"));
  QFile f(dir + QStringLiteral("/not-elf.so"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A proper ELF start followed by 0xFF bytes, so the file passes for ELF at first but its header
  // fields are nonsense. The literal is split after \x7F because the "E" would otherwise be read
  // as another hexadecimal digit.
  f.write(QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(100, '\xFF'));
  f.close();
  EXPECT_FALSE(GetVersionInfoIntf(f.fileName())->Valid());
  // A record with a translation but no version lines is refused as a whole.
  EXPECT_FALSE(ParseVersionSection("Translation=041504E2\n").has_value());
}

}  // namespace UVosk2LibVerInfo_test
