// The archive of schema and help files: its exact layout, the four look-up
// keys, UTF-8 entries handed out in the 8-bit code page, wrapped archives and
// damaged indexes; the resource routines over a test resource folder.

#include "EngineTestSupport.h"

#include "ekspedonlib/engine/UE3K.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UResourceMan.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace UHTAFiles_test {

using namespace ekspedon;

namespace {

// A name that a loaded archive lacks surfaces as EHTAError, while an object without a loaded
// archive simply leaves the result empty.
QByteArray Copy(const tHTAFile& hta, const QString& name) {
  QByteArray out;
  hta.CopyToStream(&out, name);
  return out;
}

// Loads the archive and then reads a.txt, because damage may show up at either step. Returns the
// error text, or an empty string when both steps succeed. Exceptions of another type pass through
// and fail the calling test.
QString ErrorOf(const QByteArray& archive) {
  tHTAFile hta;
  try {
    hta.LoadFromStream(&archive);
    Copy(hta, "a.txt");
    return {};
  } catch (const EHTAError& e) {
    return e.Message();
  }
}

}  // namespace

TEST(UHTAFiles, OneFileArchiveByteForByte) {
  // The data starts at offset 5, right after the five-byte HTA01 mark, and is 3 bytes long, hence
  // "=5,3". The index line has 9 characters plus CR LF, which makes the 11 written in the
  // six-digit trailer.
  EXPECT_EQ(MakeHtaArchive({{"a.txt", "abc"}}), QByteArray("HTA01abca.txt=5,3\r\n000011"));
  const QByteArray archive("HTA01abca.txt=5,3\r\n000011");
  tHTAFile hta;
  hta.LoadFromStream(&archive);
  EXPECT_EQ(hta.HTAList(), QStringList{"a.txt=5,3"});
  EXPECT_EQ(Copy(hta, "a.txt"), QByteArray("abc"));
}

TEST(UHTAFiles, LookUpKeys) {
  const QByteArray ansiArchive = MakeHtaArchive({{"KodyUrzedowSkarbowych_v4-0E.xsd", "<schema/>"},
                                              {"help\\strony\\Moja strona.htm", "<p>x</p>"},
                                              {"obraz_.png", "PNG"},
                                              {StringToAnsi(QStringLiteral("Zażółć.txt")), "utf"}});
  tHTAFile hta;
  hta.LoadFromStream(&ansiArchive);
  EXPECT_EQ(Copy(hta, "kodyurzedowskarbowych_v4-0e.xsd"), QByteArray("<schema/>"));
  // The request has forward slashes and %20, the stored name has backslashes and a space, so both
  // must be normalised before the names can match.
  EXPECT_EQ(Copy(hta, "help/strony/Moja%20strona.htm"), QByteArray("<p>x</p>"));
  EXPECT_EQ(Copy(hta, "obraz.png"), QByteArray("PNG")) << "the name with _ before its first dot";
  // A page link that arrives as undecoded UTF-8 bytes.
  EXPECT_EQ(Copy(hta, AnsiToString(QStringLiteral("Zażółć.txt").toUtf8())), QByteArray("utf"));
  try {
    Copy(hta, "help/brak%20pliku.htm");
    FAIL();
  } catch (const EHTAError& e) {
    // The message carries the normalised name, with the backslash and the decoded space, and not
    // the text that was asked for.
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono danych help\\brak pliku.htm."));
  }
}

TEST(UHTAFiles, Utf8EntryComesOutInTheCodePageWithoutItsMark) {
  const QByteArray text = QStringLiteral("Urząd Skarbowy w Bolesławcu").toUtf8();
  // The second entry holds just two of the three mark bytes, so it must come back untouched
  // instead of being taken for marked UTF-8.
  const QByteArray archive = MakeHtaArchive({{"a.txt", "\xEF\xBB\xBF" + text}, {"b.bin", "\xEF\xBB"}});
  tHTAFile hta;
  hta.LoadFromStream(&archive);
  EXPECT_EQ(Copy(hta, "a.txt"), StringToAnsi(QStringLiteral("Urząd Skarbowy w Bolesławcu")));
  EXPECT_EQ(Copy(hta, "b.bin"), QByteArray("\xEF\xBB"));
}

TEST(UHTAFiles, WrappedArchiveLoadsLikeTheBareOne) {
  const QByteArray archive = MakeHtaArchive({{"a.txt", "abc"}});
  // Both the plain and the packed block must be unwrapped by LoadFromStream itself, since the
  // caller passes the wrapped bytes in the same way as a bare archive.
  for (bool packed : {false, true}) {
    TE3KFile e3k(static_cast<const QByteArray*>(nullptr), true);
    e3k.AddBlock(&archive, packed, {}, true, "HTA");
    const QByteArray wrapped = e3k.SavedBytes();
    tHTAFile hta;
    hta.LoadFromStream(&wrapped);
    EXPECT_EQ(Copy(hta, "A.TXT"), QByteArray("abc"));
  }
}

TEST(UHTAFiles, DamagedArchivesAreReadErrors) {
  const QString err = tHTAFile::ReadErrorText();
  EXPECT_EQ(err, QStringLiteral("Wystapił błąd odczytu tekstu pomocy."));
  const QByteArray good("HTA01abca.txt=5,3\r\n000011");
  EXPECT_EQ(ErrorOf(good), QString());
  // From here on each archive breaks one thing. This one has another version in its mark, and the
  // next ends before a trailer could begin.
  EXPECT_EQ(ErrorOf("HTA02abca.txt=5,3\r\n000011"), err);
  EXPECT_EQ(ErrorOf("HTA01"), err);
  EXPECT_EQ(ErrorOf("HTA01abca.txt=5,3\r\n00001x"), err);
  EXPECT_EQ(ErrorOf("HTA01abca.txt=5,3\r\n999999"), err) << "index longer than the archive";
  EXPECT_EQ(ErrorOf("HTA01abca.txt=5,x\r\n000011"), err);
  EXPECT_EQ(ErrorOf("HTA01abca.txt=5;3\r\n000011"), err);
  // The trailer is 14 because the longer index line has 12 characters plus CR LF. Keeping it
  // correct makes the entry length the sole damage, and the two cases below adjust their trailers
  // for the same reason.
  EXPECT_EQ(ErrorOf("HTA01abca.txt=5,9999\r\n000014"), err) << "entry past the end is never read";
  // An offset this large does not fit in 32 bits, so it must be rejected and not wrapped into a
  // small, plausible value.
  EXPECT_EQ(ErrorOf("HTA01abca.txt=999999999999,3\r\n000022"), err);
  EXPECT_EQ(ErrorOf("HTA01abca.txt=-1,3\r\n000012"), err);
}

TEST(UHTAFiles, AddFromStreamKeepsAnExistingName) {
  const QByteArray archive = MakeHtaArchive({{"a.txt", "abc"}});
  tHTAFile hta;
  const QByteArray more("nowy");
  // Adding before a load is ignored without an exception, so a caller gets no signal that the
  // entry was dropped.
  hta.AddFromStream(&more, "x.txt");
  EXPECT_TRUE(hta.HTAList().isEmpty()) << "only a loaded archive takes entries";
  hta.LoadFromStream(&archive);
  // Names are compared without case, so this counts as the existing a.txt and the old bytes win
  // over the new ones.
  hta.AddFromStream(&more, "A.TXT");
  EXPECT_EQ(hta.HTAList().size(), 1);
  EXPECT_EQ(Copy(hta, "a.txt"), QByteArray("abc"));
  hta.AddFromStream(&more, "b.txt");
  EXPECT_EQ(Copy(hta, "b.txt"), more);
  hta.Clear();
  // After Clear the object behaves as if nothing was loaded: the copy is empty, and the not-found
  // error of a loaded archive is not raised.
  EXPECT_TRUE(Copy(hta, "b.txt").isEmpty());
}

TEST(UHTAFiles, LoadFromFile) {
  const QString dir = koltar::testing::MakeTempDir();
  tHTAFile hta;
  try {
    hta.LoadFromFile(dir + "/brak.hta");
    FAIL();
  } catch (const EHTAError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono danych %1/brak.hta.").arg(dir));
  }
  QFile f(dir + "/p.hta");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(MakeHtaArchive({{"a.txt", "abc"}}));
  // Closing flushes the buffered bytes to disk; LoadFromFile could otherwise see an incomplete
  // archive.
  f.close();
  // The same object is used again on purpose: a failed load must not prevent a later good one.
  hta.LoadFromFile(dir + "/p.hta");
  EXPECT_EQ(Copy(hta, "a.txt"), QByteArray("abc"));
}

TEST(UResourceMan, NamesWithDotsFindTheirResources) {
  const QString dir = koltar::testing::MakeTempDir();
  // The resource name xsdFiles.hta maps to this file name by turning to upper case and replacing
  // the dot with an underscore.
  QFile f(dir + "/XSDFILES_HTA");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(MakeHtaArchive({{"a.txt", "abc"}}));
  f.close();
  QFile(dir + "/EMPTY_BIN").open(QIODevice::WriteOnly);
  EXPECT_TRUE(RCDataExists("xsdFiles.hta", dir));
  EXPECT_FALSE(RCDataExists("xsdFiles.htb", dir));
  // EMPTY_BIN was created second but is listed first, so the names come out sorted and joined by
  // line feeds.
  EXPECT_EQ(GetRCDataNames(dir), QStringLiteral("EMPTY_BIN\nXSDFILES_HTA"));
  // The leading plus shows that the resource is appended to what the target already holds; mid(1)
  // below strips it again before the archive is loaded.
  QByteArray out("+");
  EXPECT_TRUE(CopyRCDataToStream("xsdfiles.hta", &out, dir));
  tHTAFile hta;
  const QByteArray archive = out.mid(1);
  hta.LoadFromStream(&archive);
  EXPECT_EQ(Copy(hta, "a.txt"), QByteArray("abc"));
  QByteArray none;
  // An empty resource gives the same false as a missing one, although its file exists. Neither
  // call touches the target.
  EXPECT_FALSE(CopyRCDataToStream("empty.bin", &none, dir));
  EXPECT_FALSE(CopyRCDataToStream("missing.bin", &none, dir));
  EXPECT_TRUE(none.isEmpty());
  EXPECT_THROW(CopyRCDataToStream("xsdFiles.hta", nullptr, dir), std::logic_error);
}

}  // namespace UHTAFiles_test
