/*
 * Checks how THelpFileModule finds the brochure section for a form's box, writes help pages to
 * disk, unpacks help archives and splits an HTA bundle into pages. Output goes to the folder named
 * by the page services, a global setting that HelpFileTest points at a folder of its own before a
 * test and clears afterwards. Display and look-ups run through THelpFileHooks, which the tests
 * fill with lambdas that record the calls. Refusal of bad archives is tested with ZIP files that
 * CraftedArchiveTest builds through libzip.
 */
#include "help/uHelpFileModule.h"

#include "help/uLegalTextPages.h"
#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace uHelpFileModule_test {

namespace {

using koltar::testing::TempFolder;

// The pages go into a folder of the test.
class TTempServices : public ILegalTextPageServices {
 public:
  explicit TTempServices(QString folder) : FFolder(std::move(folder)) {}
  QString TempDirectory() override { return FFolder; }

 private:
  QString FFolder;
};

class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder must exist before the services are set, as they hand its path to the module. It
    // is a member, so it outlives the test body and TearDown().
    temp = std::make_unique<TempFolder>(QStringLiteral("help"));
    // The trailing slash matters: the tests append file names straight to this string, as in
    // folder + "P37_24i.HTM".
    folder = temp->Path() + QStringLiteral("/tmp/");
    QDir().mkpath(folder);
    SetLegalTextPageServices(std::make_shared<TTempServices>(folder));
  }
  // The services outlast the fixture object, so they are cleared here; a later test would
  // otherwise get the path of this test's folder.
  void TearDown() override { SetLegalTextPageServices(nullptr); }
  // Pages are stored in windows-1250 and decoded before they are searched. A file that cannot be
  // opened reads as an empty string, which makes a check for expected text fail.
  QString Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? Cp1250ToUnicode(f.readAll()) : QString();
  }
  std::unique_ptr<TempFolder> temp;
  QString folder;
};

// --- the field map ----------------------------------------------------------------------------------
struct MapCase {
  const char* box;
  const char* anchor;
};
class MapFieldTest : public ::testing::TestWithParam<MapCase> {};

// Boxes the PIT-37 map does not list, and no box at all (every listed box:
// Brochures_test).
TEST_P(MapFieldTest, FirstLineListingTheBoxExactly) {
  EXPECT_EQ(THelpFileModule::GetMapField(QStringLiteral("P37_24"), QString::fromLatin1(GetParam().box)),
            QString::fromLatin1(GetParam().anchor))
      << GetParam().box;
}
// "1000" and "10_" both begin with the listed box 10 and must still find nothing. "6_9" is an
// option that is not listed, although 6_2 has a section.
INSTANTIATE_TEST_SUITE_P(Boxes, MapFieldTest,
                         ::testing::Values(MapCase{"6_9", ""}, MapCase{"1000", ""}, MapCase{"10_", ""},
                                           MapCase{"", ""}));

// A box is never taken for a longer number that begins with it: 10, 10_1
// and 101 stand in different sections of the PIT-37; a choice goes with
// its options.
TEST(MapField, LongerNumbersAreOtherBoxes) {
  const QString box10 = THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("10"));
  const QString box101 = THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("101"));
  // Both anchors must be non-empty first, or the comparisons that follow could be satisfied by
  // boxes that were not found.
  EXPECT_FALSE(box10.isEmpty());
  EXPECT_FALSE(box101.isEmpty());
  EXPECT_NE(box10, box101);
  EXPECT_EQ(THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("10_1")), box10);
  EXPECT_EQ(THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("6_2")),
            THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("6")));
  EXPECT_NE(THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("1")),
            THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("11")));
}

TEST(MapField, FormWithoutBrochure) {
  EXPECT_FALSE(THelpFileModule::IsFormulResourceExists(QStringLiteral("P11_23")));
  // A form without a brochure gives an empty anchor, not an exception, so callers may ask without
  // checking IsFormulResourceExists first.
  EXPECT_EQ(THelpFileModule::GetMapField(QStringLiteral("P11_23"), QStringLiteral("1")), QString());
  // These are exact resource names, so a brochure that gets a new name has to be changed here as
  // well.
  for (const char* s : {"P28_20", "P36L_14", "P36_25", "P37_24", "P38_12", "P39_8", "PD_26A", "PO_22A", "PZG_5C",
                        "SSE_5A", "USP1_3S1", "USP5_3S1"})
    EXPECT_TRUE(THelpFileModule::IsFormulResourceExists(QString::fromLatin1(s))) << s;
}

TEST(ProgramName, OnlyTheProgramsYearIsReplaced) {
  // The match is exact in case and year: of the four names in the sentence, the first and the last
  // are replaced, while "Koltar 2016" and "koltar 2017" stay.
  EXPECT_EQ(THelpFileModule::ReplaceProgramName(QStringLiteral("Koltar 2017, Koltar 2016, koltar 2017, Koltar 2017.")),
            QStringLiteral("Zeznawik PIT 2017, Koltar 2016, koltar 2017, Zeznawik PIT 2017."));
}

// --- brochures ------------------------------------------------------------------------------------------
TEST_F(HelpFileTest, BrochureAtTheBoxSectionAndWithout) {
  THelpFileModule m;
  const QString index = m.CreateHelpFiles(QStringLiteral("P37_24"), QStringLiteral("6_2"));
  // CreateHelpFiles returns the path of the "i" page, a frame that loads the main page. The main
  // page and the "s" page are written beside it.
  ASSERT_EQ(index, folder + QStringLiteral("P37_24i.HTM"));
  // The expected anchor comes from the map itself, so the test holds when the sections are
  // renamed. It must not be empty, or the link below would be checked with nothing after its '#'.
  const QString anchor = THelpFileModule::GetMapField(QStringLiteral("P37_24"), QStringLiteral("6_2"));
  ASSERT_FALSE(anchor.isEmpty());
  EXPECT_TRUE(Read(index).contains(QStringLiteral("src=\"P37_24.HTM#%1\"").arg(anchor))) << Read(index).toStdString();
  // The program name is replaced while the page is written, so the check reads the file on disk
  // and looks for both the new name and the absence of the old one.
  const QString main = Read(folder + QStringLiteral("P37_24.HTM"));
  EXPECT_TRUE(main.contains(QStringLiteral("Zeznawik PIT 2017")));
  EXPECT_FALSE(main.contains(QStringLiteral("Koltar 2017")));
  EXPECT_TRUE(main.contains(QStringLiteral("\r\n")));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("P37_24s.HTM")));

  // Without a box: no anchor; a box without a section: nothing written.
  EXPECT_FALSE(Read(m.CreateHelpFiles(QStringLiteral("P36_25"), QString())).contains(QLatin1Char('#')));
  // A box that has no section differs from no box at all: the first gives an empty path and leaves
  // no file, the second opens the brochure without an anchor.
  EXPECT_EQ(m.CreateHelpFiles(QStringLiteral("P28_20"), QStringLiteral("999")), QString());
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("P28_20i.HTM")));
  EXPECT_EQ(m.CreateHelpFiles(QStringLiteral("P11_23"), QString()), QString());
  EXPECT_FALSE(LinkTargetTop());
}

TEST_F(HelpFileTest, TreatiesStayWithThePITZGBrochureAndDeletingTwice) {
  THelpFileModule m;
  // Creating this brochure also unpacks the treaties its pages need, and the archive itself must
  // not be left in the folder.
  ASSERT_FALSE(m.CreateHelpFiles(QStringLiteral("PZG_5C"), QStringLiteral("1")).isEmpty());
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("UmowyOUnikaniu/IndexUPO.html")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("UmowyOUnikaniu.zip")));
  // Deleting removes the brochure's own pages but leaves the unpacked treaties where they are.
  m.DeleteHelpFiles();
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("PZG_5Ci.HTM")));
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("PZG_5C.HTM")));
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("UmowyOUnikaniu/IndexUPO.html")));
  // The files are already gone by now, so a second call has to accept that there is nothing left
  // to delete.
  EXPECT_NO_THROW(m.DeleteHelpFiles());
}

TEST_F(HelpFileTest, SinglePageByResourceName) {
  THelpFileModule m;
  const QString path = m.CreateHelpFilesByName(QStringLiteral("P37_24s_HTM"));
  // The whole resource name is kept and ".HTML" is added to it; the "_HTM" ending is not turned
  // into an extension.
  EXPECT_EQ(path, folder + QStringLiteral("P37_24s_HTM.HTML"));
  EXPECT_TRUE(Read(path).contains(QStringLiteral("Opracowanie programu")));
  // A missing resource throws here, whereas CreateHelpFiles and ExtractToTemp answer an unknown
  // name with an empty string.
  EXPECT_THROW(m.CreateHelpFilesByName(QStringLiteral("BRAK_HTM")), EResourceNotFound);
}

// --- archives ---------------------------------------------------------------------------------------------
TEST_F(HelpFileTest, EveryShippedArchiveExtractsToItsIndexPage) {
  // The index names differ in letter case between archives, and they must match exactly on a file
  // system that tells case apart.
  const std::pair<const char*, const char*> sites[] = {
      {"PDoF_ZIP", "index.html"},         {"ZPDoF_ZIP", "index.html"},         {"UmowyOUnikaniu_ZIP", "IndexUPO.html"},
      {"UmowyOWymianie_ZIP", "Index.html"}, {"HelpHTML1_ZIP", "HelpHTML1.html"}, {"HelpHTML2_ZIP", "HelpHTML2.html"}};
  for (const auto& [res, index] : sites) {
    const QString top = THelpFileModule::ExtractToTemp(QString::fromLatin1(res));
    // The top folder is the resource name without "_ZIP", so "PDoF_ZIP" unpacks into "PDoF".
    ASSERT_EQ(top, folder + QString::fromLatin1(res).remove(QStringLiteral("_ZIP"))) << res;
    EXPECT_TRUE(QFileInfo(top + QLatin1Char('/') + QString::fromLatin1(index)).isFile()) << res;
    EXPECT_TRUE(QFileInfo(top + QStringLiteral("/obrazek.png")).isFile()) << res;
    const QString page = Read(top + QLatin1Char('/') + QString::fromLatin1(index));
    EXPECT_TRUE(page.contains(QStringLiteral("Opracowanie programu"))) << res;
    // Extraction leaves the escaped markup as it is. Expanding it is the work of ShowHelpMenuHtml,
    // tested next.
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;"))) << res;
  }
  EXPECT_EQ(THelpFileModule::ExtractToTemp(QStringLiteral("BRAK_ZIP")), QString());
}

TEST_F(HelpFileTest, MenuPageExpandedAndShownUnderItsTitle) {
  QString shownPath, shownTitle;
  // Counts open wait cursors. It must be 1 while the page is being shown and 0 after the call, so
  // the cursor covers the display too and each begin has its end.
  int waits = 0;
  THelpFileHooks hooks;
  hooks.ShowWebBrowserTooltipFile = [&](const QString& p, const QString& t) {
    shownPath = p;
    shownTitle = t;
    EXPECT_EQ(waits, 1);
  };
  hooks.BeginWaitCursor = [&] { ++waits; };
  hooks.EndWaitCursor = [&] { --waits; };
  // The lambdas refer to the locals above by reference, so those have to be declared before the
  // module and outlive it.
  THelpFileModule m(hooks);
  m.ShowHelpMenuHtml(QStringLiteral("PIT"), QStringLiteral("PDoF_ZIP"), QStringLiteral("index.html"));
  EXPECT_EQ(waits, 0);
  ASSERT_EQ(shownPath, folder + QStringLiteral("PDoF/index.html"));
  EXPECT_EQ(shownTitle, QStringLiteral("PIT"));
  const QString page = Read(shownPath);
  // The page on disk has been rewritten: escaped tags are now real ones, the program name is
  // replaced and the RokPodatkowyZa placeholder is gone.
  EXPECT_TRUE(page.contains(QStringLiteral("<b>Uwaga:</b>")));
  EXPECT_TRUE(page.contains(QStringLiteral("Zeznawik PIT 2017")));
  EXPECT_FALSE(page.contains(QStringLiteral("RokPodatkowyZa")));
  // Cleared so that the path from the first call cannot pass for a second display. A page the
  // archive does not hold must not reach the hook.
  shownPath.clear();
  m.ShowHelpMenuHtml(QStringLiteral("PIT"), QStringLiteral("PDoF_ZIP"), QStringLiteral("brak.html"));
  EXPECT_TRUE(shownPath.isEmpty());
}

TEST(HelpMenuLegal, FourLookUpsInOrderFirstPageShown) {
  QStringList asked;
  QString shown;
  THelpFileHooks hooks;
  hooks.PlikiPomocy = [&](const QString& e, const QString& g) {
    asked << QStringLiteral("P:%1:%2").arg(e, g);
    return QString();
  };
  hooks.PodstawaPrawna = [&](const QString& e, const QString& g) {
    asked << QStringLiteral("L:%1:%2").arg(e, g);
    // Only a call with the second argument set returns a page. The help texts return nothing and
    // the first legal look-up has an empty second argument, so the fourth look-up is the first to
    // succeed and its page is shown.
    return g.isEmpty() ? QString() : QStringLiteral("strona");
  };
  hooks.ShowWebBrowserTooltip = [&](const QString& t, const QString& p) { shown = t + QLatin1Char('|') + p; };
  THelpFileModule m(hooks);
  m.ShowHelpMenuPodstawaPrawna(QStringLiteral("Ulgi"), QStringLiteral("G"));
  EXPECT_EQ(asked, QStringList({QStringLiteral("P:G:"), QStringLiteral("P::G"), QStringLiteral("L:G:"), QStringLiteral("L::G")}));
  EXPECT_EQ(shown, QStringLiteral("Ulgi|strona"));
}

// A crafted archive: entries that climb out, absolute paths, symbolic links
// and too many bytes refuse the whole archive.
class CraftedArchiveTest : public HelpFileTest {
 protected:
  // Each call replaces the same crafted.zip, so a returned path is good only until the next call.
  // Names are written as given, including ".." and absolute paths. With `linkLast` the last entry
  // is marked as a symbolic link whose content is the link target.
  QString MakeZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries, bool linkLast = false,
                  zip_int32_t method = ZIP_CM_DEFAULT) {
    const QString path = temp->FilePath(QStringLiteral("crafted.zip"));
    QFile::remove(path);
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(z, nullptr);
    std::vector<QByteArray> keep;
    for (size_t i = 0; i < entries.size(); ++i) {
      keep.push_back(entries[i].second);
      // libzip reads a buffer source only when the archive is closed, and the 0 leaves the memory
      // with the caller. `keep` therefore has to hold the bytes until zip_close has run.
      zip_source_t* s = zip_source_buffer(z, keep.back().constData(), static_cast<zip_uint64_t>(keep.back().size()), 0);
      const zip_int64_t at = zip_file_add(z, entries[i].first.constData(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
      EXPECT_GE(at, 0) << entries[i].first.constData();
      if (method != ZIP_CM_DEFAULT) zip_set_file_compression(z, static_cast<zip_uint64_t>(at), method, 0);
      // On Unix the upper 16 bits of the attributes are the file mode. Octal 0120777 is the
      // symbolic link type 0120000 with permissions 0777.
      if (linkLast && i + 1 == entries.size())
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(at), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    // The archive reaches the disk only at this point, so a failure to write it shows up here and
    // not when the entries are added.
    EXPECT_EQ(zip_close(z), 0);
    return path;
  }
};

TEST_F(CraftedArchiveTest, RefusedArchivesWriteNothing) {
  const QString out = temp->FilePath(QStringLiteral("out"));
  QDir().mkpath(out);
  const QByteArray page("<html></html>");
  // The good entry comes first, so an extractor that wrote files before checking the later names
  // would leave ok.html behind. Seen from "out", "A/../../x" leads to "x" in the parent folder,
  // which is where the next check looks.
  EXPECT_FALSE(THelpFileModule::ExtractArchive(MakeZip({{"A/ok.html", page}, {"A/../../x", page}}), out));
  EXPECT_FALSE(QFile::exists(temp->FilePath(QStringLiteral("x"))));
  EXPECT_FALSE(THelpFileModule::ExtractArchive(MakeZip({{"A/ok.html", page}, {"/tmp/koltar-abs-x", page}}), out));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/koltar-abs-x")));
  EXPECT_FALSE(THelpFileModule::ExtractArchive(MakeZip({{"A/ok.html", page}, {"A/link", "/etc/passwd"}}, true), out));
  // The last argument limits the unpacked bytes: 4096 is over 1000, although the repeated letter
  // packs into far less.
  EXPECT_FALSE(THelpFileModule::ExtractArchive(MakeZip({{"A/big", QByteArray(4096, 'x')}}), out, 1000));
  EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  // A good archive must still unpack and get its nested folders. This has to follow the check for
  // an empty folder, because it writes into the same one.
  ASSERT_TRUE(THelpFileModule::ExtractArchive(MakeZip({{"A/B/ok.html", page}}), out));
  EXPECT_TRUE(QFileInfo(out + QStringLiteral("/A/B/ok.html")).isFile());
  // A file that is not an archive gives false, like the other refusals, and no exception.
  EXPECT_FALSE(THelpFileModule::ExtractArchive(temp->Write(QStringLiteral("bad.zip"), "not a zip"), out));
}

// An archive of 100,000 empty entries passes the entry cap: it is refused
// before any entry is written.
TEST_F(CraftedArchiveTest, TooManyEntriesAreRefusedBeforeWriting) {
  const QString out = temp->FilePath(QStringLiteral("out"));
  QDir().mkpath(out);
  std::vector<std::pair<QByteArray, QByteArray>> entries;
  // The entries are empty so that the number of entries, not their size, causes the refusal. Their
  // names differ because ZIP_FL_OVERWRITE would replace an entry of the same name.
  for (int i = 0; i < 100000; ++i) entries.emplace_back("A/" + QByteArray::number(i) + ".html", QByteArray());
  // Stops the build if the cap is raised to 100,000 or more, where this archive would no longer
  // test it.
  static_assert(THelpFileModule::kMaxEntries < 100000);
  EXPECT_FALSE(THelpFileModule::ExtractArchive(MakeZip(entries), out));
  EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// An entry whose bytes were damaged after packing fails its check sum while
// it is unpacked: the files written before it are removed as well.
TEST_F(CraftedArchiveTest, ADamagedEntryLeavesNoFileOfTheArchive) {
  const QString out = temp->FilePath(QStringLiteral("out"));
  QDir().mkpath(out);
  // One copy is 25 bytes, so the entry has 500. Byte 100 begins the fifth copy and is '<', so
  // writing 'X' there really changes the data.
  const QByteArray second = QByteArray("<html>druga strona</html>").repeated(20);
  // Storing without compression keeps the page readable inside the archive, which lets the test
  // find it by its text. The damaged entry is second, so that the first has its turn before the
  // error appears.
  const QString path = MakeZip({{"A/first.html", "<html>pierwsza</html>"}, {"A/B/second.html", second}}, false,
                               ZIP_CM_STORE);
  QFile zip(path);
  ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
  QByteArray bytes = zip.readAll();
  const qsizetype at = bytes.indexOf(second);
  ASSERT_GE(at, 0);
  // One byte is exchanged and the length stays the same, so the archive's directory and offsets
  // remain valid and only the check sum is wrong.
  bytes[at + 100] = 'X';
  // readAll() has moved the position to the end of the file, and without the seek the bytes would
  // be appended instead of overwritten.
  zip.seek(0);
  zip.write(bytes);
  zip.close();
  EXPECT_FALSE(THelpFileModule::ExtractArchive(path, out));
  EXPECT_FALSE(QFile::exists(out + QStringLiteral("/A/first.html")));
  EXPECT_FALSE(QFile::exists(out + QStringLiteral("/A/B/second.html")));
}

// --- the HTA bundle ---------------------------------------------------------------------------------------
TEST_F(HelpFileTest, HTABundlePagesRenamedByLength) {
  const QByteArray a = "<html>krotka</html>";
  const QByteArray b = "<html>dluzsza strona b</html>";
  const QByteArray c = "<html>najdluzsza strona c z b.htm</html>";
  QByteArray text = a + "\r\n" + b + "\r\n" + c + "\r\n";
  // The 2 is the "\r\n" after each page. The pages are 19, 29 and 40 bytes long, so they start at
  // 0, 21 and 52, and the index line of the second reads "b.htm=21,29".
  const int sa = 0, sb = a.size() + 2, sc = sb + b.size() + 2;
  text += QByteArray("a.htm=") + QByteArray::number(sa) + "," + QByteArray::number(a.size()) + "\r\n";
  text += QByteArray("b.htm=") + QByteArray::number(sb) + "," + QByteArray::number(b.size()) + "\r\n";
  text += QByteArray("c.htm=") + QByteArray::number(sc) + "," + QByteArray::number(c.size()) + "\r\n";
  // This line has a name but no start and length, and it must not become a page.
  text += "TXT=pomijane\r\n";
  THelpFileModule m;
  m.LoadFromHTA(temp->Write(QStringLiteral("P99.hta"), text));
  ASSERT_EQ(m.Pages().size(), 3u);
  QStringList names;
  for (const THTMLPage& p : m.Pages()) names << p.Name;
  names.sort();
  // The names come from the bundle's file name and the page lengths: the longest page becomes
  // P99.htm, the middle one P99s.htm and the shortest P99i.htm. The list is sorted first, so the
  // order of Pages() does not matter.
  EXPECT_EQ(names, QStringList({QStringLiteral("P99.htm"), QStringLiteral("P99i.htm"), QStringLiteral("P99s.htm")}));
  for (const THTMLPage& p : m.Pages()) {
    if (p.Name == QStringLiteral("P99.htm")) {
      // Links follow the renaming: the longest page mentions b.htm, which must now read P99s.htm.
      EXPECT_TRUE(p.HTML.contains(QStringLiteral("P99s.htm")));
    }
  }
  // Loading a missing file must drop the pages of the previous bundle, not keep them, and must not
  // throw.
  m.LoadFromHTA(temp->FilePath(QStringLiteral("brak.hta")));
  EXPECT_TRUE(m.Pages().empty());
}

}  // namespace

}  // namespace uHelpFileModule_test
