/*
 * Exercises TFastMemIniFile mostly through real files in a fresh folder: a test writes raw bytes,
 * loads them into an instance, changes it and compares either the values read back or the exact
 * bytes saved. The behaviour rests on two layers, the loaded sections and the pending ones. Writes
 * and erasures go to the pending layer, reads see it at once, and UpdateFile carries it into the
 * file. The last tests check the parameter file's path and reload mutated input.
 */
#include "vosk2lib/ekspedon/UMRVIniFiles2.h"

#include "platform/CodePage.h"
#include "testing/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <sys/stat.h>

#include <random>

namespace UMRVIniFiles2_test {

using ekspedon::TFastMemIniFile;

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// A file that cannot be opened reads as empty, so tests about a missing file ask QFileInfo::exists
// instead.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class LibraryIniTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = koltar::testing::MakeTempDir(QStringLiteral("ini2")); }
  QString Path(const QString& name) const { return dir_ + QLatin1Char('/') + name; }
  QString dir_;
};

}  // namespace

TEST_F(LibraryIniTest, LinesAreTrimmedAndCommentsAndStrayLinesVanishOnSave) {
  const QString file = Path(QStringLiteral("p.ini"));
  // The lines end in CR LF, a lone CR or a lone LF, and each kind must split. Trimming works on
  // the whole line, not around "=", so " key = value " gives the name "key " and the value "
  // value".
  WriteAll(file,
           "stray=1\r\n; comment\r\n  [ Sek ]  \r\n\t key = value \r\nk=1\rk=2\nplain\r\n  ;x=1\r\n");
  TFastMemIniFile ini(file);
  EXPECT_EQ(ini.ReadString(QStringLiteral("sek"), QStringLiteral("key"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("sek"), QStringLiteral("key "), QStringLiteral("d")), QStringLiteral(" value"));
  // The key stands twice in the section, and the later line answers.
  EXPECT_EQ(ini.ReadString(QStringLiteral("SEK"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("2"));
  // A line without "=" has an empty name and is no key.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Sek"), QStringLiteral("plain"), QStringLiteral("d")), QStringLiteral("d"));
  QStringList names;
  ini.ReadSection(QStringLiteral("Sek"), names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("key "), QStringLiteral("k"), QStringLiteral("k"), QString()}));
  // Saving writes the file although no value was changed, which is how the input gets its mark and
  // its uniform line ends; a blank line follows the section.
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file), kBom + "[Sek]\r\nkey = value\r\nk=1\r\nk=2\r\nplain\r\n\r\n");
}

TEST_F(LibraryIniTest, WritesAlwaysMakeTheSectionPending) {
  TFastMemIniFile ini;
  ini.SetStrings({QStringLiteral("[A]"), QStringLiteral("x=1")});
  EXPECT_FALSE(ini.Modified());  // SetStrings fills the loaded sections
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  EXPECT_TRUE(ini.Modified());
  ini.ClearNew();

  // Deleting in a section that does not exist does nothing, while deleting a missing key from an
  // existing section makes that section pending.
  ini.DeleteKey(QStringLiteral("Nowhere"), QStringLiteral("x"));
  EXPECT_FALSE(ini.Modified());
  ini.DeleteKey(QStringLiteral("A"), QStringLiteral("missing"));
  EXPECT_TRUE(ini.Modified());
  ini.ClearNew();

  // Erasing marks even a section that has no lines.
  ini.EraseSection(QStringLiteral("Nowhere"));
  EXPECT_TRUE(ini.Modified());
}

TEST_F(LibraryIniTest, ErasedSectionReadsDefaultsUntilSavedAndStaysEmptyForLaterWrites) {
  const QString file = Path(QStringLiteral("erase.ini"));
  WriteAll(file, kBom + "[A]\r\nold=1\r\nkeep=1\r\n[B]\r\nb=1\r\n");
  TFastMemIniFile ini(file);
  ini.EraseSection(QStringLiteral("A"));
  // Reads see the pending erasure at once, while GetStrings further down reports the loaded
  // sections.
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("old"), QStringLiteral("-")), QStringLiteral("-"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));
  QStringList stored;
  ini.GetStrings(stored);
  EXPECT_TRUE(stored.contains(QStringLiteral("old=1")));  // the store still holds it

  // A write after the erasure starts the section afresh.
  ini.WriteString(QStringLiteral("A"), QStringLiteral("new"), QStringLiteral("2"));
  // The old lines must not come back with the write, so "keep" still gives the default. The
  // section now counts as new and is listed and saved after "B".
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("keep"), QStringLiteral("-")), QStringLiteral("-"));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file), kBom + "[B]\r\nb=1\r\n\r\n[A]\r\nnew=2\r\n\r\n");
}

TEST_F(LibraryIniTest, AllSectionsErasedSavesTheMarkAloneAndEmptyFilesAreRemoved) {
  const QString file = Path(QStringLiteral("all.ini"));
  WriteAll(file, "[A]\r\na=1\r\n");
  {
    TFastMemIniFile ini(file);
    ini.EraseSection(QStringLiteral("A"));
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadAll(file), kBom);

  const QString empty = Path(QStringLiteral("empty.ini"));
  WriteAll(empty, "");
  { TFastMemIniFile ini(empty); }
  EXPECT_FALSE(QFileInfo::exists(empty));

  const QString locked = Path(QStringLiteral("folder/locked.ini"));
  {
    TFastMemIniFile ini(locked);
    // The lock succeeds although neither the folder nor the file exists beforehand. The second
    // Unlock has nothing left to release and answers false, and no file may remain afterwards.
    EXPECT_TRUE(ini.Lock());
    EXPECT_TRUE(ini.Unlock());
    EXPECT_FALSE(ini.Unlock());
  }
  EXPECT_FALSE(QFileInfo::exists(locked));
}

TEST_F(LibraryIniTest, DestructionDiscardsPendingChanges) {
  const QString file = Path(QStringLiteral("discard.ini"));
  {
    TFastMemIniFile ini(file);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
  }
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(LibraryIniTest, TwoInstancesMergeTheirSectionsAndTheLaterSaveWins) {
  const QString file = Path(QStringLiteral("two.ini"));
  WriteAll(file, kBom + "[Both]\r\nv=0\r\n[Untouched]\r\nu=1\r\n");
  // Both instances load before either of them saves, so the second save must keep "OnlyFirst",
  // which was not in the file when its instance was created. "Both" is pending in each, and the
  // later save decides its value.
  TFastMemIniFile first(file);
  TFastMemIniFile second(file);
  first.WriteString(QStringLiteral("Both"), QStringLiteral("v"), QStringLiteral("first"));
  first.WriteString(QStringLiteral("OnlyFirst"), QStringLiteral("f"), QStringLiteral("1"));
  second.WriteString(QStringLiteral("Both"), QStringLiteral("v"), QStringLiteral("second"));
  second.WriteString(QStringLiteral("OnlySecond"), QStringLiteral("s"), QStringLiteral("1"));
  first.UpdateFile();
  second.UpdateFile();
  TFastMemIniFile check(file);
  EXPECT_EQ(check.ReadString(QStringLiteral("Both"), QStringLiteral("v"), QString()), QStringLiteral("second"));
  EXPECT_EQ(check.ReadString(QStringLiteral("OnlyFirst"), QStringLiteral("f"), QString()), QStringLiteral("1"));
  EXPECT_EQ(check.ReadString(QStringLiteral("OnlySecond"), QStringLiteral("s"), QString()), QStringLiteral("1"));
  EXPECT_EQ(check.ReadString(QStringLiteral("Untouched"), QStringLiteral("u"), QString()), QStringLiteral("1"));
}

TEST_F(LibraryIniTest, DestroyingASecondInstanceLeavesTheFirstViewIntact) {
  const QString file = Path(QStringLiteral("view.ini"));
  WriteAll(file, kBom + "[A]\r\nx=1\r\n");
  TFastMemIniFile first(file);
  { TFastMemIniFile second(file); }
  EXPECT_EQ(first.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
}

TEST_F(LibraryIniTest, InstancesWithoutAFileKeepTheirOwnSections) {
  TFastMemIniFile records;
  records.WriteString(QStringLiteral("Form1"), QStringLiteral("state"), QStringLiteral("sent"));
  records.UpdateFile();  // into its loaded sections
  EXPECT_FALSE(records.Modified());
  TFastMemIniFile formData;  // another in-memory text must not empty the records
  formData.SetStrings({QStringLiteral("[Dane]"), QStringLiteral("a=1")});
  EXPECT_EQ(records.ReadString(QStringLiteral("Form1"), QStringLiteral("state"), QString()), QStringLiteral("sent"));
  EXPECT_EQ(formData.ReadString(QStringLiteral("Form1"), QStringLiteral("state"), QStringLiteral("-")), QStringLiteral("-"));
  EXPECT_EQ(records.FileName(), QString());
}

TEST_F(LibraryIniTest, ReadOnlyFileLoadsButCannotBeSaved) {
  const QString file = Path(QStringLiteral("ro.ini"));
  WriteAll(file, kBom + "[A]\r\nx=1\r\n");
  ::chmod(QFile::encodeName(file).constData(), 0444);
  TFastMemIniFile ini(file);
  ini.SetFileAccessTimeout(120);
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QStringLiteral("1"));
  ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
  try {
    ini.UpdateFile();
    FAIL() << "no exception";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nie można zapisac pliku \"%1\" ponieważ jest zablokowany!").arg(file));
  }
  // The exception names the file, while the cause stays in errNum and errTx of the instance. The
  // change is still pending after the failure, so it is not lost.
  EXPECT_EQ(ini.errNum, -20);
  EXPECT_EQ(ini.errTx, QStringLiteral("Zwyt długi czas oczekiwania na dostęp dopliku:\r\n\r\n \"%1\" !").arg(file));
  EXPECT_FALSE(ini.Lock());  // the library's Lock answers false
  EXPECT_TRUE(ini.Modified());
}

TEST_F(LibraryIniTest, DeltaFilesCarryChangedSectionsAndErasures) {
  const QString file = Path(QStringLiteral("base.ini"));
  WriteAll(file, kBom + "[Keep]\r\nk=1\r\n[Gone]\r\ng=1\r\n[Changed]\r\nc=1\r\nd=1\r\n");
  TFastMemIniFile ini(file);
  ini.WriteString(QStringLiteral("Changed"), QStringLiteral("c"), QStringLiteral("ż"));
  ini.EraseSection(QStringLiteral("Gone"));
  EXPECT_TRUE(ini.UpdateFileNew(QString()));
  const QString delta = Path(QStringLiteral("d/delta.ini"));
  EXPECT_TRUE(ini.UpdateFileNew(delta));
  // The delta holds the whole changed section, including the untouched "d=1", and the erasure as
  // an empty section whose name has the prefix "!DEL_". "Keep" is absent because nothing touched
  // it.
  EXPECT_EQ(ReadAll(delta), kBom + "[Changed]\r\nc=\xC5\xBC\r\nd=1\r\n\r\n[!DEL_Gone]\r\n\r\n");
  // Writing a delta does not use up the pending changes.
  EXPECT_TRUE(ini.Modified());

  TFastMemIniFile other(file);
  other.LoadValuesNew(delta);
  // A missing delta file is passed over and does not disturb the one loaded before it.
  other.LoadValuesNew(Path(QStringLiteral("missing.ini")));
  EXPECT_EQ(other.ReadString(QStringLiteral("Changed"), QStringLiteral("c"), QString()), QStringLiteral("ż"));
  EXPECT_EQ(other.ReadString(QStringLiteral("Gone"), QStringLiteral("g"), QStringLiteral("-")), QStringLiteral("-"));
  other.UpdateFile();
  EXPECT_EQ(ReadAll(file), kBom + "[Keep]\r\nk=1\r\n\r\n[Changed]\r\nc=\xC5\xBC\r\nd=1\r\n\r\n");

  // A folder that cannot be made is -10, a file that cannot be written -3.
  WriteAll(Path(QStringLiteral("plain")), "x");
  // "plain" is a file, so no folder can be made below it; "adir" is a folder, so it cannot be
  // opened for writing as a file.
  EXPECT_FALSE(ini.UpdateFileNew(Path(QStringLiteral("plain/x/delta.ini"))));
  EXPECT_EQ(ini.errNum, -10);
  QDir().mkpath(Path(QStringLiteral("adir")));
  EXPECT_FALSE(ini.UpdateFileNew(Path(QStringLiteral("adir"))));
  EXPECT_EQ(ini.errNum, -3);
}

TEST_F(LibraryIniTest, Windows1250FileWithoutMarkIsReadAndSavedAsUtf8) {
  const QString file = Path(QStringLiteral("cp.ini"));
  // The bytes carry no mark and are not UTF-8, so they must be taken as Windows-1250. The lookup
  // with "URZĄD" shows that case is ignored for Polish letters too.
  WriteAll(file, UnicodeToCp1250(QStringLiteral("[Urząd]\r\nnazwa=Łódź\r\n")));
  TFastMemIniFile ini(file);
  EXPECT_EQ(ini.ReadString(QStringLiteral("URZĄD"), QStringLiteral("nazwa"), QString()), QStringLiteral("Łódź"));
  ini.UpdateFile();
  EXPECT_EQ(ReadAll(file), kBom + QStringLiteral("[Urząd]\r\nnazwa=Łódź\r\n\r\n").toUtf8());
}

TEST_F(LibraryIniTest, SectionValuesMergeAndTypedValues) {
  TFastMemIniFile ini;
  ini.SetStrings({QStringLiteral("[A]"), QStringLiteral("x=1"), QStringLiteral("y=2")});
  // Merging replaces "y" in its place, appends "z" and keeps "x".
  ini.WriteSectionValues(QStringLiteral("A"), {QStringLiteral("y=3"), QStringLiteral("z=4")});
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("A"), values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("x=1"), QStringLiteral("y=3"), QStringLiteral("z=4")}));
  ini.RenameSection(QStringLiteral("A"), QStringLiteral("B"));
  // The list still holds the lines of the previous read, so the equal result also shows that it is
  // refilled and not extended.
  ini.ReadSectionValues(QStringLiteral("B"), values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("x=1"), QStringLiteral("y=3"), QStringLiteral("z=4")}));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("A")));

  // Midnight is saved as the date alone and reads back as 0:00, so the round trip keeps the value.
  const QDateTime midnight(QDate(2017, 5, 31), QTime(0, 0));
  const QDateTime afternoon(QDate(2017, 5, 31), QTime(14, 3, 9));
  ini.WriteDateTime(QStringLiteral("T"), QStringLiteral("m"), midnight);
  ini.WriteDateTime(QStringLiteral("T"), QStringLiteral("a"), afternoon);
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("m"), QString()), QStringLiteral("31-05-2017"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("a"), QString()), QStringLiteral("31-05-2017 14:03:09"));
  EXPECT_EQ(ini.ReadDateTime(QStringLiteral("T"), QStringLiteral("m"), QDateTime()), midnight);
  EXPECT_EQ(ini.ReadDateTime(QStringLiteral("T"), QStringLiteral("a"), QDateTime()), afternoon);
  ini.WriteString(QStringLiteral("T"), QStringLiteral("bad"), QStringLiteral("31.05.2017 xx"));
  EXPECT_EQ(ini.ReadDateTime(QStringLiteral("T"), QStringLiteral("bad"), afternoon), afternoon);
  ini.WriteString(QStringLiteral("T"), QStringLiteral("hex"), QStringLiteral("0x10"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("hex"), 0), 16);
  ini.WriteBool(QStringLiteral("T"), QStringLiteral("b"), false);
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("T"), QStringLiteral("b"), true));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("T"), QStringLiteral("nob"), true));

  // The length is given because of the zero byte in the middle; each byte becomes two capital
  // hexadecimal digits.
  QByteArray bytes("\x7F\x00\xC3", 3);
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  ini.WriteBinaryStream(QStringLiteral("T"), QStringLiteral("bin"), in);
  EXPECT_EQ(ini.ReadString(QStringLiteral("T"), QStringLiteral("bin"), QString()), QStringLiteral("7F00C3"));
}

TEST(LibraryParamFileTest, LivesInTheSharedDataFolder) {
  const QString name = ekspedon::GetParamFileName();
  EXPECT_TRUE(name.endsWith(QStringLiteral("/Morvik/Ekspedon.dta"))) << name.toStdString();
  // A name beginning with "Morvik" would mean that the shared data folder in front of it came out
  // empty.
  EXPECT_FALSE(name.startsWith(QStringLiteral("Morvik")));
}

// Fuzz driver: mutated files from a fixed seed load without crashing, and a
// saved file loads back to the same sections.
TEST_F(LibraryIniTest, FuzzMutatedFilesRoundTrip) {
  // The seeds cover repeated keys, empty names and headers, unclosed brackets and three encodings.
  // The UTF-16 one needs its length of 12 because it contains zero bytes.
  const std::vector<QByteArray> seeds = {
      "[A]\r\nx=1\r\ny=2\r\n", "[Sek]\nKlucz= v \n;c\n [B] \n[C]\nk=1\nk=2\nplain\n", "x=1\n[]\n=\n[=]\na==b\n",
      "\xEF\xBB\xBF[\xC5\x81]\r\nk=\xC4\x85\r\n", QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0", 12), "[A\r\n[B]]\n\t[C]\t\nv=\x9C\xB9\n"};
  const QByteArray alphabet("[]=;\r\n \t\xC5\x81\xB9xk0");
  koltar::testing::SeededMutator mutator(20170101u, koltar::testing::CharTokens(alphabet), seeds);
  const QString file = Path(QStringLiteral("fuzz.ini"));
  for (int run = 0; run < 300; ++run) {
    QByteArray bytes = mutator.Next();
    {
      WriteAll(file, bytes);
      TFastMemIniFile ini(file);
      QStringList first;
      // The sections are taken before the save, then compared with what a second instance loads
      // from the saved bytes. The failure message gives the input in hexadecimal because it may
      // hold unprintable bytes.
      ini.GetStrings(first);
      ini.UpdateFile();
      TFastMemIniFile again(file);
      QStringList second;
      again.GetStrings(second);
      ASSERT_EQ(first, second) << bytes.toHex().constData();
    }
  }
}

}  // namespace UMRVIniFiles2_test
