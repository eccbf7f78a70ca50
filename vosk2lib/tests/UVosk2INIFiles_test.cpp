/*
 * Checks the INI storage from its indexed string list up to locked, merged saves on disk. Text is
 * split into sections held in memory; writes and erasures stay pending until they are committed or
 * saved, and a save takes a lock file, merges the pending sections with the current file and
 * replaces it. Objects opened on one path share the loaded sections but keep their own pending
 * changes, so several tests depend on which object saves first. Helpers read and write raw bytes,
 * compare inodes to see whether a file was replaced, and hold the lock as another process would.
 * The file tests run in a temporary folder made for each of them, and a closing fuzz loop checks
 * that parsing is stable.
 */
#include "vosk2lib/UVosk2INIFiles.h"

#include "platform/CodePage.h"
#include "vosk2lib/UVosk2LibUtils.h"
#include "testing/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UVosk2INIFiles_test {

namespace {

// A missing or unreadable file gives the same empty result as an empty file, so tests for absence
// ask QFileInfo::exists instead.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncating rewrites the file in place and keeps its inode, unlike a save by the class under
// test. A failed ASSERT leaves this helper only; the calling test runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Gives 0 when the file cannot be examined, so two failures compare equal; callers check the
// content as well.
quint64 Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Holds "<file>.lock" the way another process would.
class ForeignLock {
 public:
  // flock belongs to the open file description, so a second open within this process conflicts
  // just as one from another process does. The call has no LOCK_NB and therefore waits if somebody
  // else already holds the lock.
  ForeignLock(const QString& file, bool exclusive) {
    fd_ = ::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0666);
    locked_ = fd_ >= 0 && ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) == 0;
  }
  // Closing the descriptor drops the lock. The lock file itself is not removed here.
  ~ForeignLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool locked() const { return locked_; }

 private:
  // Stays -1 when the open fails, which makes locked() false and the destructor do nothing.
  int fd_ = -1;
  bool locked_ = false;
};

class ProgramIniTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, so file names can repeat between tests and a listing of the
  // folder shows just what the test left behind.
  void SetUp() override { dir_ = koltar::testing::MakeTempDir(QStringLiteral("ini")); }
  QString Path(const QString& name) const { return dir_ + QLatin1Char('/') + name; }
  QString dir_;
};

}  // namespace

// ---- TFastStringList -------------------------------------------------------

TEST(FastStringListTest, LookupsFindTheLineAddedLastAndFollowDeletesAndReplacements) {
  // With true, a line without "=" counts as a name of its own. The list built with false further
  // down returns -1 for the same lookup.
  TFastStringList list(true);
  list.Add(QStringLiteral("k=1"));
  list.Add(QStringLiteral("Other=x"));
  list.Add(QStringLiteral("K=2"));
  list.Add(QStringLiteral("plain"));
  // "k=1" at 0 and "K=2" at 2 share one name when case is ignored; the line added last is the one
  // found.
  EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 2);
  EXPECT_EQ(list.IndexOfName(QStringLiteral("PLAIN")), 3);
  EXPECT_EQ(list.IndexOf(QStringLiteral("other=X")), 1);

  list.Delete(0);  // later positions move down
  // The deleted line was the older of the two "k" lines. "K=2" moved from 2 to 1, so stored
  // positions have to be corrected after a delete.
  EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 1);
  EXPECT_EQ(list.IndexOfName(QStringLiteral("plain")), 2);

  list.SetStrings(0, QStringLiteral("k=3"));  // re-added: now the latest "k"
  // "K=2" still stands at the higher position 1, yet 0 is returned: the latest addition wins, not
  // the last position.
  EXPECT_EQ(list.IndexOfName(QStringLiteral("k")), 0);
  // Replacing "Other=x" must also take its name out of the lookup, or the search would lead to a
  // line that now holds "k=3".
  EXPECT_EQ(list.IndexOfName(QStringLiteral("other")), -1);
  EXPECT_EQ(list.AsStrings(), (QStringList{QStringLiteral("k=3"), QStringLiteral("K=2"), QStringLiteral("plain")}));

  TFastStringList library(false);
  library.Add(QStringLiteral("plain"));
  EXPECT_EQ(library.IndexOfName(QStringLiteral("plain")), -1);
  EXPECT_EQ(library.GetName(0), QString());
  // Searching for a whole line ignores case and does not depend on the constructor flag.
  EXPECT_EQ(library.IndexOf(QStringLiteral("PLAIN")), 0);
}

TEST(FastStringListTest, AssignCopiesOwnedListsDeeply) {
  TFastStringList sections;
  auto lines = std::make_unique<TFastStringList>();
  lines->Add(QStringLiteral("a=1"));
  // The outer list takes over the inner one, so from here on the lines are reached through
  // Objects(0); the local pointer is empty.
  sections.AddObject(QStringLiteral("S"), std::move(lines));
  TFastStringList copy;
  copy.Assign(sections);
  // Changes the copy's inner list. If Assign had shared the pointer, the original would read "a=2"
  // as well.
  copy.Objects(0)->SetStrings(0, QStringLiteral("a=2"));
  EXPECT_EQ(sections.Objects(0)->Strings(0), QStringLiteral("a=1"));
}

// ---- Text and parsing --------------------------------------------------------

TEST(ProgramIniTextTest, TextRoundTripsWithCrLfAndNoBlankLines) {
  TFastMemIniFile ini;
  EXPECT_EQ(ini.Text(), QString());
  // The input mixes LF, CRLF and a lone CR as line ends and has one blank line. Text() turns each
  // end into CRLF and leaves the blank line out.
  ini.SetText(QStringLiteral("[A]\nx=1\r\ny=2\r\n\r\n[B]\rz=3"));
  EXPECT_EQ(ini.Text(), QStringLiteral("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
  // Setting the text counts as a change, even on an object without a file.
  EXPECT_TRUE(ini.Modified());
}

struct ParseCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* expected;  // "<default>" when the read gives the default
};

class ProgramIniParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ProgramIniParseTest, ReadsValue) {
  const ParseCase& c = GetParam();
  TFastMemIniFile ini;
  ini.SetText(QString::fromUtf8(c.text));
  // The default differs from an empty string, so a key with an empty value, as in "flag", can be
  // told from a key that is not found.
  EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
            QString::fromUtf8(c.expected));
}

// Two cases depend on exact characters. "[B] " does not end in "]", so it is an ordinary line of
// section A and x=1 after it still belongs to A. " ;k=1" starts with a blank, so it is a key named
// " ;k", while ";k=1" is a comment. Blanks around a section name are removed, but those around a
// key or value are part of it. The case names become test names, for which gtest allows no blanks
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProgramIniParseTest,
    ::testing::Values(
        ParseCase{"KeyInAnyCase", "[Sek]\nKlucz=1", "sEK", "KLUCZ", "1"},
        ParseCase{"BlanksAndQuotesKept", "[A]\nk=  \"v\"  ", "A", "k", "  \"v\"  "},
        ParseCase{"LaterDuplicateWins", "[A]\nk=1\nk=2", "A", "k", "2"},
        ParseCase{"CommentSkipped", "[A]\n;k=1", "A", ";k", "<default>"},
        ParseCase{"BlankThenSemicolonIsKey", "[A]\n ;k=1", "A", " ;k", "1"},
        ParseCase{"HeaderWithTrailingBlankIsALine", "[A]\n[B] \nx=1", "A", "x", "1"},
        ParseCase{"HeaderNameTrimmed", "[  B  ]\nx=1", "B", "x", "1"},
        ParseCase{"NameNotTrimmed", "[A]\nkey = value", "A", "key", "<default>"},
        ParseCase{"NameWithBlank", "[A]\nkey = value", "A", "key ", " value"},
        ParseCase{"LineWithoutEqualsIsEmptyKey", "[A]\nflag", "A", "flag", ""},
        ParseCase{"LinesBeforeFirstSectionDropped", "x=1\n[A]", "", "x", "<default>"},
        ParseCase{"ValueAfterFirstEquals", "[A]\nk=a=b", "A", "k", "a=b"},
        ParseCase{"RepeatedSectionContinues", "[A]\nx=1\n[B]\n[a]\ny=2", "A", "x", "1"},
        ParseCase{"RepeatedSectionLaterKey", "[A]\nx=1\n[a]\nx=2", "A", "x", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramIniTextTest, WritingTheCurrentValueChangesNothing) {
  TFastMemIniFile ini;
  // The text goes into the pending sections; committing makes it loaded.
  ini.SetStrings({QStringLiteral("[A]"), QStringLiteral("x=1")});
  // The commit has to come before the flag is cleared. The test needs x=1 as a loaded value and a
  // clean flag, so that the next write can be judged alone.
  ini.UpdateSections();
  ini.ModifiedClear();
  // Same value as the loaded one, so nothing becomes pending and no later save is caused by it.
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  EXPECT_FALSE(ini.Modified());
  // "X" finds the existing "x" line, so the value is replaced under the one name instead of a
  // second key being added.
  ini.WriteString(QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("2"));
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("2"));
}

TEST(ProgramIniTextTest, DuplicateKeysWriteTheLaterLineAndListBoth) {
  TFastMemIniFile ini;
  ini.SetText(QStringLiteral("[A]\nk=1\nk=2"));
  // The write goes to the line that a read would find. From k=1 and k=2 the second becomes k=3,
  // while the first stays and is still listed.
  ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("3"));
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("A"), values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("k=1"), QStringLiteral("k=3")}));
  QStringList names;
  ini.ReadSection(QStringLiteral("A"), names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("k"), QStringLiteral("k")}));
}

TEST(ProgramIniTextTest, DeleteEraseAndRename) {
  TFastMemIniFile ini;
  ini.SetText(QStringLiteral("[A]\nx=1\ny=2\n[B]\n[C]\nc=3"));
  ini.DeleteKey(QStringLiteral("A"), QStringLiteral("x"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
  // Deleting x leaves the rest of the section alone, and the name is found in either case.
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("Y")));

  // A section without lines is not erased (and so stays listed).
  ini.EraseSection(QStringLiteral("B"));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_TRUE(sections.contains(QStringLiteral("B")));
  // SectionExists asks for a section with lines, whereas ReadSections lists the header of an empty
  // one too. The two answers differ for B on purpose.
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("B")));

  // The lines move with the name: c=3 is read under D afterwards and nothing remains under C.
  ini.RenameSection(QStringLiteral("C"), QStringLiteral("D"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("D"), QStringLiteral("c")), QStringLiteral("3"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("C")));
  // The names differ in case alone, so source and target are the same section. Removing the source
  // after copying would lose c=3.
  ini.RenameSection(QStringLiteral("D"), QStringLiteral("d"));  // onto itself: kept
  EXPECT_EQ(ini.ReadString(QStringLiteral("D"), QStringLiteral("c")), QStringLiteral("3"));
}

TEST(ProgramIniTextTest, WritingIntoAnErasedSectionCommitsTheErasureFirst) {
  TFastMemIniFile ini;
  ini.SetText(QStringLiteral("[A]\nold=1\n[B]\nb=1"));
  // Makes A and B loaded sections, so that the erasure below is the sole pending change.
  ini.UpdateSections();
  ini.ModifiedClear();
  ini.EraseSection(QStringLiteral("A"));
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("old"), QStringLiteral("-")), QStringLiteral("-"));
  // A is marked as erased at this moment. Unless the erasure is committed before the new line is
  // stored, old=1 could come back from the loaded section.
  ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("2"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("old"), QStringLiteral("-")), QStringLiteral("-"));
  // A now follows B: the old section was really removed and a new one was added at the end.
  EXPECT_EQ(ini.Text(), QStringLiteral("[B]\r\nb=1\r\n[A]\r\nnew=2\r\n"));
}

TEST(ProgramIniTextTest, WriteSectionValuesReplacesTheSection) {
  TFastMemIniFile ini;
  ini.SetText(QStringLiteral("[A]\nx=1\ny=2"));
  // x is not in the new list and disappears. The second "y" overwrites the first in place, so y=5
  // keeps position 0 and z=4 follows.
  ini.WriteSectionValues(QStringLiteral("A"), {QStringLiteral("y=3"), QStringLiteral("z=4"), QStringLiteral("y=5")});
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("A"), values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("y=5"), QStringLiteral("z=4")}));
}

TEST(ProgramIniTextTest, TypedReadsAndWrites) {
  TFastMemIniFile ini;
  ini.SetText(QStringLiteral("[T]\nb1=true\nb2=2\nb3=0\ni1=0x1F\ni2=$10\ni3=12a\ni4=-7\nf1=abc"));
  // "true" is not a number, so the default is returned; the two reads with opposite defaults prove
  // it. Numbers work as flags: 2 gives true and 0 gives false.
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("T"), QStringLiteral("b1"), true));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("T"), QStringLiteral("b1"), false));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("T"), QStringLiteral("b2"), false));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("T"), QStringLiteral("b3"), true));
  // Both "0x" and "$" introduce hexadecimal digits: 0x1F is 31 and $10 is 16. "12a" does not
  // convert as a whole, so the default 5 is returned and not 12.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("i1"), 0), 31);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("i2"), 0), 16);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("i3"), 5), 5);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("i4"), 5), -7);
  EXPECT_EQ(ini.ReadFloat(QStringLiteral("T"), QStringLiteral("f1"), 1.5), 1.5);

  ini.WriteFloat(QStringLiteral("T"), QStringLiteral("f"), 1234.5);
  ini.WriteBool(QStringLiteral("T"), QStringLiteral("b"), true);
  ini.WriteInteger(QStringLiteral("T"), QStringLiteral("i"), -12);
  // Dates are stored as day-month-year with two-digit day and month, times with seconds. The reads
  // below must accept exactly the texts written here.
  ini.WriteDate(QStringLiteral("T"), QStringLiteral("d"), QDate(2017, 3, 4));
  ini.WriteTime(QStringLiteral("T"), QStringLiteral("t"), QTime(7, 8, 9));
  ini.WriteDateTime(QStringLiteral("T"), QStringLiteral("dt"), QDateTime(QDate(2017, 3, 4), QTime(13, 5, 6)));
  // At midnight the time part is left out of the text. Reading such a date alone must give 00:00
  // again, or the value would not survive a round trip.
  ini.WriteDateTime(QStringLiteral("T"), QStringLiteral("midnight"), QDateTime(QDate(2018, 1, 2), QTime(0, 0)));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("f")), QStringLiteral("1234.5"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("b")), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("d")), QStringLiteral("04-03-2017"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("t")), QStringLiteral("07:08:09"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("dt")), QStringLiteral("04-03-2017 13:05:06"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("midnight")), QStringLiteral("02-01-2018"));
  EXPECT_EQ(ini.ReadFloat(QStringLiteral("T"), QStringLiteral("f"), 0), 1234.5);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("i"), 0), -12);
  EXPECT_EQ(ini.ReadDate(QStringLiteral("T"), QStringLiteral("d"), QDate()), QDate(2017, 3, 4));
  EXPECT_EQ(ini.ReadTime(QStringLiteral("T"), QStringLiteral("t"), QTime()), QTime(7, 8, 9));
  EXPECT_EQ(ini.ReadDateTime(QStringLiteral("T"), QStringLiteral("dt"), QDateTime()),
            QDateTime(QDate(2017, 3, 4), QTime(13, 5, 6)));
  EXPECT_EQ(ini.ReadDateTime(QStringLiteral("T"), QStringLiteral("midnight"), QDateTime()),
            QDateTime(QDate(2018, 1, 2), QTime(0, 0)));
  EXPECT_EQ(ini.ReadDate(QStringLiteral("T"), QStringLiteral("missing"), QDate(2000, 1, 1)), QDate(2000, 1, 1));

  // The length is given because the data starts with a zero byte; without it the array would end
  // there and be empty.
  QByteArray bytes("\x00\x01\xAB\xFF", 4);
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  ini.WriteBinaryStream(QStringLiteral("T"), QStringLiteral("bin"), in);
  // Each byte becomes two upper-case hexadecimal digits, leading zero included, so four bytes make
  // eight characters.
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("bin")), QStringLiteral("0001ABFF"));
  QBuffer out;
  out.open(QIODevice::ReadWrite);
  // The result is the number of bytes decoded into the stream, not the length of the text.
  EXPECT_EQ(ini.ReadBinaryStream(QStringLiteral("T"), QStringLiteral("bin"), out), 4);
  EXPECT_EQ(out.data(), bytes);
}

// ---- Files -------------------------------------------------------------------

TEST_F(ProgramIniTest, SaveWritesTheFileAndANewObjectReadsIt) {
  // Neither "sub" nor "sub/dir" exists yet; saving has to create both before the file.
  const QString file = Path(QStringLiteral("sub/dir/a.ini"));
  {
    TFastMemIniFile ini(file);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("zażółć"));
    // In the file each section is followed by an empty line, which Text() does not produce. That
    // is why the expected bytes in these tests end in two CRLF pairs.
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
  }
  // No encoding given: the 8-bit code page, no mark.
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nx=za") + UnicodeToCp1250(QStringLiteral("żółć")) + "\r\n\r\n");
  TFastMemIniFile again(file);
  EXPECT_EQ(again.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("zażółć"));
  EXPECT_EQ(again.Encoding(), TIniEncoding::Ansi);
}

TEST_F(ProgramIniTest, EncodingIsDetectedAndKeptForWriting) {
  struct Case {
    QByteArray bytes;
    TIniEncoding encoding;
  };
  // The section name holds a letter outside ASCII, so finding it as "ł" below needs case folding
  // for Polish letters too.
  const QString text = QStringLiteral("[Ł]\r\nk=ąę\r\n");
  // The same text in three encodings. The UTF-16 bytes are copied straight from memory and so
  // match the FF FE mark on a little-endian machine.
  const std::vector<Case> cases = {
      {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), TIniEncoding::Utf8},
      {UnicodeToCp1250(text), TIniEncoding::Ansi},
      {QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
       TIniEncoding::Utf16LE},
  };
  int n = 0;
  for (const Case& c : cases) {
    // n is raised here, so a failure message shows a number one higher than the file: enc0.ini is
    // reported as 1.
    const QString file = Path(QStringLiteral("enc%1.ini").arg(n++));
    WriteAll(file, c.bytes);
    TFastMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ł"), QStringLiteral("K")), QStringLiteral("ąę")) << n;
    EXPECT_EQ(ini.Encoding(), c.encoding) << n;
    // The new value has Polish letters as well, so saving in the wrong encoding would show when
    // the file is read again.
    ini.WriteString(QStringLiteral("Ł"), QStringLiteral("k"), QStringLiteral("óź"));
    ini.UpdateFile();
    TFastMemIniFile again(file);
    EXPECT_EQ(again.ReadString(QStringLiteral("Ł"), QStringLiteral("k")), QStringLiteral("óź")) << n;
  }
  // A UTF-8 file keeps its mark; a Windows-1250 file stays 8-bit.
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("enc0.ini"))).startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(ReadAll(Path(QStringLiteral("enc1.ini"))), UnicodeToCp1250(QStringLiteral("[Ł]\r\nk=óź\r\n\r\n")));
}

// A file without a byte-order mark is Windows-1250 even where its bytes are
// also well-formed UTF-8 (C5 82 is "Ĺ‚" there, not "ł"); it is rewritten
// only when a key is written, and then stays 8-bit without a mark.
TEST_F(ProgramIniTest, FileWithoutMarkIsWindows1250EvenWhenItReadsAsUtf8) {
  const QString file = Path(QStringLiteral("nomark.ini"));
  const QByteArray bytes("[A]\r\nk=\xC5\x82\r\n");
  WriteAll(file, bytes);
  // Kept for the check after the first scope. A save replaces the file by a new one, so an
  // unchanged inode means that none took place.
  const quint64 inode = Inode(file);
  {
    TFastMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("Ĺ‚"));
    EXPECT_EQ(ini.Encoding(), TIniEncoding::Ansi);
    // Writes back exactly the value just read. Nothing becomes pending, and the destructor at the
    // end of the scope has nothing to save.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("Ĺ‚"));
  }
  EXPECT_EQ(ReadAll(file), bytes);
  EXPECT_EQ(Inode(file), inode);
  {
    TFastMemIniFile ini(file);
    // A real change this time, saved by the destructor. C5 82 was read as two characters and comes
    // back as the same two bytes, while "ż" becomes the single byte BF.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("ż"));
  }
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nk=\xC5\x82\r\nn=\xBF\r\n\r\n"));
}

TEST_F(ProgramIniTest, NoWriteBomWritesUtf8WithoutMarkAndAnEmptySaveDeletesTheFile) {
  const QString file = Path(QStringLiteral("nobom.ini"));
  // With true as the second argument the file is written as UTF-8 without a mark: "ż" takes the
  // two bytes C5 BC, where the 8-bit code page would give BF.
  TFastMemIniFile ini(file, true);
  ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("ż"));
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nk=\xC5\xBC\r\n\r\n"));
  // The only section goes, so the next save has nothing to write and removes the file instead of
  // leaving an empty one.
  ini.EraseSection(QStringLiteral("A"));
  ini.UpdateFile();
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(ProgramIniTest, ObjectsOnOneFileShareTheLoadedSectionsButNotPendingChanges) {
  const QString file = Path(QStringLiteral("shared.ini"));
  WriteAll(file, "[A]\r\nx=1\r\n");
  TFastMemIniFile first(file);
  TFastMemIniFile second(file);
  first.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
  // The change is still held by the first object alone, so the second reads the shared loaded
  // value.
  EXPECT_EQ(second.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
  first.UpdateFile();
  // The save committed into the shared sections.
  EXPECT_EQ(second.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));

  // A name that differs in letter case is another file on this system.
  const QString other = Path(QStringLiteral("SHARED.ini"));
  WriteAll(other, "[A]\r\nx=9\r\n");
  TFastMemIniFile third(other);
  EXPECT_EQ(third.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("9"));
  EXPECT_EQ(first.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("2"));
}

TEST_F(ProgramIniTest, SaveMergesWholeSectionsWithWhatIsOnDisk) {
  const QString file = Path(QStringLiteral("merge.ini"));
  WriteAll(file, "[A]\r\na=1\r\n[B]\r\nb=1\r\n");
  TFastMemIniFile mine(file);
  TFastMemIniFile alsoMine(file);  // shares the loaded sections
  // Writing one key makes the whole of section A pending, which decides the outcome of the merge
  // below.
  mine.WriteString(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("2"));
  // Another process rewrites the file meanwhile.
  WriteAll(file, "[A]\r\na=1\r\nother=1\r\n[B]\r\nb=5\r\n[C]\r\nc=1\r\n");
  mine.UpdateFile();
  // Section A changed here replaces A on disk; B and C keep what was written there.
  const QByteArray saved = ReadAll(file);
  // The line other=1 that the other writer put into A is lost, because merging works by section
  // and not by key. B and C were not touched here and come from disk.
  EXPECT_EQ(saved, QByteArray("[A]\r\na=2\r\n\r\n[B]\r\nb=5\r\n\r\n[C]\r\nc=1\r\n\r\n"));
  // The save read the file again into the shared sections, so the second object sees C without
  // reloading anything itself.
  EXPECT_EQ(alsoMine.ReadString(QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("1"));
}

TEST_F(ProgramIniTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFiles) {
  const QString file = Path(QStringLiteral("atomic.ini"));
  WriteAll(file, "[A]\r\nx=1\r\n");
  ::chmod(QFile::encodeName(file).constData(), 0640);
  // The old file still exists while its replacement is written, so the two cannot have the same
  // inode number.
  const quint64 before = Inode(file);
  TFastMemIniFile ini(file);
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
  ini.UpdateFile();
  EXPECT_NE(Inode(file), before);
  struct stat st {};
  ::stat(QFile::encodeName(file).constData(), &st);
  // The replacement is a new file and would otherwise get default permissions; the mode of the old
  // one has to be carried over.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The lock file is gone with the last holder.
  EXPECT_EQ(QDir(dir_).entryList(QDir::Files), (QStringList{QStringLiteral("atomic.ini")}));
}

TEST_F(ProgramIniTest, FailedSaveKeepsTheFileAndThePendingChanges) {
  const QString file = Path(QStringLiteral("ro.ini"));
  WriteAll(file, "[A]\r\nx=1\r\n");
  ::chmod(QFile::encodeName(file).constData(), 0444);
  TFastMemIniFile ini(file);
  // Shortens the time UpdateFile keeps trying before it gives up, so the test does not wait for
  // the normal timeout.
  ini.SetFileAccessTimeout(150);
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
  // Static so that the lambdas can use them without a capture. They are set to zero separately
  // because a repeated run in the same process would find the old counts.
  static int shown, restored;
  shown = restored = 0;
  SetBusyCursorHandler({[] { ++shown; }, [] { ++restored; }});
  try {
    ini.UpdateFile();
    FAIL() << "no exception";
  } catch (const EIniFileError& e) {
    // The exception carries a message of its own; the reason for the failure is left in errNum and
    // errTx, checked below.
    EXPECT_EQ(e.Message(), QStringLiteral("Nie można zapisać pliku \"%1\" ponieważ jest zablokowany!").arg(file));
  }
  SetBusyCursorHandler({});
  // The busy cursor was up while waiting, and is down again.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(ini.errNum, -20);
  EXPECT_EQ(ini.errTx, QStringLiteral("Zbyt długi czas oczekiwania na dostęp dopliku:\r\n\r\n \"%1\" !").arg(file));
  // The value is still pending, which is what lets the second UpdateFile succeed without writing
  // the key again.
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nx=1\r\n"));
  ::chmod(QFile::encodeName(file).constData(), 0644);
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nx=2\r\n\r\n"));
}

TEST_F(ProgramIniTest, DestructionSavesPendingChangesAndReportsAFailureWithoutThrowing) {
  const QString file = Path(QStringLiteral("dtor.ini"));
  {
    TFastMemIniFile ini(file);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  }
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nx=1\r\n\r\n"));

  // Qt takes a plain function pointer as message handler, so the lambda cannot capture and needs a
  // static list.
  static QStringList warnings;
  warnings.clear();
  auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtWarningMsg) warnings.append(msg);
  });
  {
    // Declared before ini, so it is destroyed after it and still holds the lock while ini's
    // destructor tries to save. The optional allows the lock to be taken later, once ini has been
    // constructed.
    std::optional<ForeignLock> other;  // outlives the object
    TFastMemIniFile ini(file);
    ini.SetFileAccessTimeout(100);
    other.emplace(file, true);
    ASSERT_TRUE(other->locked());
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
  }
  qInstallMessageHandler(previous);
  // A destructor must not throw, so the failed save shows as a single warning naming the file, and
  // the disk keeps the earlier value.
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(file));
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nx=1\r\n\r\n"));
}

TEST_F(ProgramIniTest, WritersWaitForEachOtherThroughTheLockFile) {
  const QString file = Path(QStringLiteral("lock.ini"));
  TFastMemIniFile a(file);
  TFastMemIniFile b(file);
  b.SetFileAccessTimeout(100);
  EXPECT_TRUE(a.Lock());
  // Locking twice does not nest: the single Unlock below is enough to release the file.
  EXPECT_TRUE(a.Lock());  // already locked
  EXPECT_TRUE(a.Locked());
  b.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
  // Both objects are in one process, yet a's lock keeps b out, so the lock belongs to the object
  // and not to the process.
  EXPECT_THROW(b.UpdateFile(), EIniFileError);
  EXPECT_EQ(b.errNum, -20);
  // Lock throws on a timeout, while it returns false when the folder cannot be made, as the error
  // code test shows.
  EXPECT_THROW(b.Lock(), EIniFileError);
  // The lock holder itself may save.
  a.WriteString(QStringLiteral("S"), QStringLiteral("mine"), QStringLiteral("1"));
  a.UpdateFile();
  EXPECT_TRUE(a.Unlock());
  EXPECT_FALSE(a.Locked());
  // b's change survived the failed save. Its section S replaces the one just saved by a, so the
  // line mine=1 disappears.
  b.UpdateFile();
  EXPECT_EQ(ReadAll(file), QByteArray("[S]\r\nk=v\r\n\r\n"));  // whole section from b

  // A reader elsewhere keeps writers out too.
  ForeignLock reader(file, false);
  ASSERT_TRUE(reader.locked());
  b.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w"));
  EXPECT_THROW(b.UpdateFile(), EIniFileError);
}

TEST_F(ProgramIniTest, ErrorCodesOfFoldersAndFiles) {
  // A folder under a plain file can never be made.
  WriteAll(Path(QStringLiteral("plain")), "x");
  // "plain" is a file, so no folder can be created beneath it.
  const QString blockedFolder = Path(QStringLiteral("plain/sub/a.ini"));
  TFastMemIniFile ini(blockedFolder);
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  EXPECT_THROW(ini.UpdateFile(), EIniFileError);
  EXPECT_EQ(ini.errNum, -10);
  EXPECT_EQ(ini.errTx, QStringLiteral("Odmowa utworzenia katalogu:\r\n\r\n \"%1\" !").arg(Path(QStringLiteral("plain/sub"))));
  // Lock fails as well, because the lock file would have to lie in the same folder.
  EXPECT_FALSE(ini.Lock());
  ini.ClearNew();

  TFastMemIniFile delta(Path(QStringLiteral("d.ini")));
  delta.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  // Unlike UpdateFile, this call reports failure through its result and does not throw; the error
  // code is the same.
  EXPECT_FALSE(delta.UpdateFileNew(Path(QStringLiteral("plain/sub/delta.ini"))));
  EXPECT_EQ(delta.errNum, -10);
  // A file that cannot be created is a failure too.
  QDir().mkpath(Path(QStringLiteral("isadir")));
  // The parent folder exists here, but a folder already has the target's name. That gives -3 for
  // the file instead of -10 for the folder.
  EXPECT_FALSE(delta.UpdateFileNew(Path(QStringLiteral("isadir"))));
  EXPECT_EQ(delta.errNum, -3);
  EXPECT_EQ(delta.errTx, QStringLiteral("Błąd utworzenia pliku: \r\n\r\n \"%1\" !").arg(Path(QStringLiteral("isadir"))));
}

TEST_F(ProgramIniTest, DeltaFilesCarryThePendingSectionsAlone) {
  const QString file = Path(QStringLiteral("base.ini"));
  WriteAll(file, "[Keep]\r\nk=1\r\n[Gone]\r\ng=1\r\n");
  TFastMemIniFile ini(file);
  ini.WriteString(QStringLiteral("New"), QStringLiteral("n"), QStringLiteral("ł"));
  ini.EraseSection(QStringLiteral("Gone"));
  const QString deltaFile = Path(QStringLiteral("delta/changes.ini"));
  EXPECT_TRUE(ini.UpdateFileNew(deltaFile));
  // The erased section Gone leaves no trace in the delta, and neither does the unchanged Keep. A
  // delta therefore cannot tell its reader about a deletion.
  EXPECT_EQ(ReadAll(deltaFile), QByteArray("[New]\r\nn=") + UnicodeToCp1250(QStringLiteral("ł")) + "\r\n\r\n");
  EXPECT_TRUE(ini.Modified());  // still pending

  TFastMemIniFile other;
  other.SetText(QStringLiteral("[New]\nold=1\nn=0"));
  // Loading a delta merges by key: n is overwritten and old=1 stays. Saving over a changed file
  // replaces whole sections instead.
  other.LoadValuesNew(deltaFile);
  EXPECT_EQ(other.ReadString(QStringLiteral("New"), QStringLiteral("n")), QStringLiteral("ł"));
  EXPECT_EQ(other.ReadString(QStringLiteral("New"), QStringLiteral("old")), QStringLiteral("1"));

  TFastMemIniFile memory;
  // An object with no file name and no changes reports success and creates nothing.
  EXPECT_TRUE(memory.UpdateFileNew(Path(QStringLiteral("never.ini"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("never.ini"))));
}

TEST_F(ProgramIniTest, RefreshAndModifiedTrueRewriteFromDisk) {
  const QString file = Path(QStringLiteral("refresh.ini"));
  WriteAll(file, "[A]\r\nx=1\r\n");
  TFastMemIniFile ini(file);
  // False means that the file has not changed since it was loaded, so nothing was read again.
  EXPECT_FALSE(ini.Refresh());
  WriteAll(file, "[A]\r\nx=22\r\n[B]\r\ny=1\r\n");
  EXPECT_TRUE(ini.Refresh());
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("22"));
  EXPECT_FALSE(ini.Refresh());
  // Sets the flag without any pending key. The save below then writes all loaded sections,
  // although the file was emptied in the meantime.
  ini.SetModified(true);
  EXPECT_TRUE(ini.Modified());
  WriteAll(file, "");
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file), QByteArray("[A]\r\nx=22\r\n\r\n[B]\r\ny=1\r\n\r\n"));
}

TEST_F(ProgramIniTest, RenameSavesUnderTheNewName) {
  const QString file = Path(QStringLiteral("old.ini"));
  TFastMemIniFile ini(file);
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  // Only the name changes at this point. The pending key moves along with the object, and the old
  // file is never created.
  ini.Rename(Path(QStringLiteral("new.ini")));
  EXPECT_EQ(ini.FileName(), Path(QStringLiteral("new.ini")));
  ini.UpdateFile();
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(ReadAll(Path(QStringLiteral("new.ini"))), QByteArray("[A]\r\nx=1\r\n\r\n"));
}

// ---- Fuzz driver ---------------------------------------------------------------
// Mutated INI texts from a fixed seed: parsing never crashes, and the text
// the object gives back parses to itself.

TEST_F(ProgramIniTest, FuzzMutatedTextsParseStably) {
  // The seeds cover odd forms such as "[]", "=", "[=]", "[A" and "[B]]". The UTF-16 one contains
  // zero bytes and so needs its length, 12, given explicitly.
  const std::vector<QByteArray> seeds = {
      "[A]\r\nx=1\r\ny=2\r\n", "[Sek]\nKlucz= v \n;c\n [B] \n[C]\nk=1\nk=2\nplain\n", "x=1\n[]\n=\n[=]\na==b\n",
      "\xEF\xBB\xBF[\xC5\x81]\r\nk=\xC4\x85\r\n", QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0", 12), "[A\r\n[B]]\n\t[C]\t\nv=\x9C\xB9\n"};
  const QByteArray alphabet("[]=;\r\n \t\xC5\x81\xB9xk0");
  // With the seed fixed, a failing run repeats with the same inputs.
  koltar::testing::SeededMutator mutator(20170101u, koltar::testing::CharTokens(alphabet), seeds);
  for (int run = 0; run < 1500; ++run) {
    QByteArray bytes = mutator.Next();
    {
      TFastMemIniFile ini;
      // Mutated bytes may be invalid UTF-8; the conversion puts replacement characters in their
      // place, so each input still yields a text to parse.
      ini.SetText(QString::fromUtf8(bytes));
      const QString text = ini.Text();
      TFastMemIniFile again;
      again.SetText(text);
      // The first pass may drop or change parts of the input, so its result is not compared with
      // the bytes. Only the second pass has to reproduce the first exactly.
      ASSERT_EQ(again.Text(), text) << bytes.toHex().constData();
    }
  }
}

}  // namespace UVosk2INIFiles_test
