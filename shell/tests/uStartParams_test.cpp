// The command line, the organisation number of the program's file name, and
// the start-up checks over a fake file system: the self-update copy, the
// deletion of the download and the preselected organisation.

#include "shell/uStartParams.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uParamStr.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "testing/TestEnvironment.h"

namespace uStartParams_test {

// Checks how start-up arguments and the program's own file name decide whether the program goes
// on. Two tables cover the parsing; the fixture then runs CheckStartParams over a
// TStartParamsSystem whose copying, deleting, sleeping and starting are counted fakes, while the
// files themselves are real. A true result lets the program start, and false ends it, as after a
// copy that has already started the other file. Message boxes are answered by a TMessageBoxScript,
// which has to exist before the call that may show one. Two tests put the default file operations
// to work on the temporary files.
struct ParamCase {
  QStringList Args;
  QString Name;
  bool Exists;
  QString Value;
};

class ParamStrTable : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamStrTable, FindsOnlyNameEqualsValue) {
  const ParamCase& c = GetParam();
  const TParamStr params(c.Args);
  EXPECT_EQ(params.Exists(c.Name), c.Exists);
  EXPECT_EQ(params.Values(c.Name), c.Value);
  // Count covers all arguments, switches or not, so a plain document name is counted too.
  EXPECT_EQ(params.Count(), c.Args.size());
}

// The slash is part of the name, letter case is ignored, the value starts after the first equals
// sign and may hold more of them, and the first of two equal switches wins. An empty value looks
// the same as a missing switch in Values; Exists tells them apart.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParamStrTable,
    ::testing::Values(ParamCase{{"/REMOVE"}, "/REMOVE", false, ""},  // no equals sign: no switch
                      ParamCase{{"/REMOVE="}, "/REMOVE", true, ""},
                      ParamCase{{"/remove=x"}, "/REMOVE", true, "x"},
                      ParamCase{{"/COPYANDRUN=/opt/a b/k=1"}, "/CopyAndRun", true, "/opt/a b/k=1"},
                      ParamCase{{"/DeleteFile=/a", "/deletefile=/b"}, "/DeleteFile", true, "/a"},
                      ParamCase{{"rozliczenie.pit"}, "/REMOVE", false, ""},
                      ParamCase{{"REMOVE=1"}, "/REMOVE", false, ""},
                      ParamCase{{"/home/u/dane=2017.pit"}, "/REMOVE", false, ""},
                      ParamCase{{}, "/CopyAndRun", false, ""}));

TEST(ParamStr, ItemsAndCopyMode) {
  const TParamStr params({"a.pit", "/CopyAndRun="});
  EXPECT_EQ(params.GetItems(0), "a.pit");
  EXPECT_EQ(params.GetItems(1), "/CopyAndRun=");
  // An index past the end or below zero gives an empty string, so callers need no range check.
  EXPECT_EQ(params.GetItems(2), "");
  EXPECT_EQ(params.GetItems(-1), "");
  EXPECT_TRUE(IsCopyAndRun(params));
  // Copy mode depends on the equals sign, even when no target follows it.
  EXPECT_FALSE(IsCopyAndRun(TParamStr({"/CopyAndRun"})));
}

struct ScanCase {
  const char* Name;
  const char* Number;
};

class OPPNameScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(OPPNameScan, ReadsTheNumber) {
  // The name is added to the failure text because the cases are otherwise known only by their
  // index.
  EXPECT_EQ(ScanOPPNumber(QString::fromUtf8(GetParam().Name)), QString::fromUtf8(GetParam().Number))
      << GetParam().Name;
}

// After the first sign, a digit is taken as the kind and the run after it as the number. Five
// digits are enough and four are not; shorter numbers are filled with zeros to ten, longer ones
// are kept. In "A1234-512345" the kind 1 is followed by just 234, so the scan starts over at 5 and
// reads 12345, giving 0000012345.
INSTANTIATE_TEST_SUITE_P(
    Names, OPPNameScan,
    ::testing::Values(ScanCase{"123456", ""},                 // second digit is the kind, four left
                      ScanCase{"Koltar2017", ""},             // the year is too short
                      ScanCase{"K10000012345x", "0000012345"},  // letter, kind 1, ten digits
                      ScanCase{"K1000001234567", "000001234567"},
                      ScanCase{"A61234567890", ""},  // kind 6
                      ScanCase{"A91234567890b", ""},
                      ScanCase{"A012345", "0000012345"},  // a 0 counts as kind 1 and stays
                      ScanCase{"AB1234", ""},
                      ScanCase{"A1234-512345", "0000012345"},  // a short run starts over
                      ScanCase{"X5 12345", "0000012345"},      // the kind stays over other signs
                      ScanCase{"A1234567", "0000234567"},
                      ScanCase{"A3123456z99999999", "0000123456"},  // the scan ends at a long run
                      ScanCase{"", ""}, ScanCase{"7", ""}));

TEST(ReadOPPFromExeName, MissingFileAndExtension) {
  QString number, message;
  EXPECT_FALSE(ReadOPPFromExeName(QStringLiteral("/nie/ma/K10000012345.bin"), number, message));
  EXPECT_EQ(message, QStringLiteral("Brak pliku: /nie/ma/K10000012345.bin"));
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("opp"));
  const QString file = QDir(dir).filePath(QStringLiteral("K10000012345.bin"));
  QFile f(file);
  // An empty file is enough: its name is read, not its content.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(ReadOPPFromExeName(file, number, message));
  EXPECT_EQ(number, QStringLiteral("0000012345"));
  // The message left by the failed call above is cleared on success.
  EXPECT_TRUE(message.isEmpty());
}

// A temporary program folder and data folder with real files (the checks
// resolve real paths) and counted fake file operations.
class StartParamsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = koltar::testing::MakeTempDir(QStringLiteral("start"));
    QDir(Root).mkpath(QStringLiteral("data"));
    QDir(Root).mkpath(QStringLiteral("opt"));
    Download = Make(QStringLiteral("data/NVKOLTAR"), true);
    Program = Make(QStringLiteral("opt/Koltar2017"), true);
    // By default the program runs from its normal place; CopyMode switches this to the download.
    Sys.OwnPath = Program;
    Sys.UpdateDownload = Download;
    // Copies nothing, but checks that the direction is from the download to the program. The busy
    // answer comes before the failure, so a test can set how many attempts are blocked.
    Sys.CopyFile = [this](const QString& from, const QString& to, QString& error) {
      ++Copies;
      EXPECT_EQ(from, Download);
      EXPECT_EQ(to, Program);
      // With BusyCopies at 25, calls 1 to 25 are blocked and call 26 gets through.
      if (Copies <= BusyCopies) {
        error = QStringLiteral("busy");
        return TStartFileResult::SharingViolation;
      }
      if (CopyFails) {
        error = QStringLiteral("Brak miejsca na dysku");
        return TStartFileResult::IoError;
      }
      return TStartFileResult::Ok;
    };
    // Records the path and leaves the file in place, so Deleted holds one entry per attempt.
    Sys.DeleteFile = [this](const QString& path, QString&) {
      Deleted << path;
      return DeleteBusy ? TStartFileResult::SharingViolation : TStartFileResult::Ok;
    };
    // Counts the pause instead of waiting, which keeps tests with dozens of attempts fast.
    Sys.Sleep = [this](int ms) {
      EXPECT_EQ(ms, 500);
      ++Sleeps;
    };
    Sys.FileExists = [](const QString& p) { return QFileInfo::exists(p); };
    // The real check is used here, so the refusal tests depend on actual permissions and links.
    Sys.IsReplaceableProgram = DefaultStartParamsSystem().IsReplaceableProgram;
    Sys.Start = [this](const QString& program, const QStringList& args) {
      Started << program;
      StartedArgs = args;
      return true;
    };
    // Knows a single number; changing Known makes the same file name an unknown one.
    Sys.FindOPP = [this](const QString& krs) -> std::optional<TOPPResultRecord> {
      if (krs != Known) return std::nullopt;
      return TOPPResultRecord{krs, QStringLiteral("Fundacja Testowa"), false};
    };
    Sys.SetOPPRecord = [this](const TOPPResultRecord& r) { Chosen = r; };
  }

  QString Make(const QString& relative, bool executable) {
    const QString path = QDir(Root).filePath(relative);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("program");
    f.close();
    // The owner's execute permission is what sets a program file apart from a plain one in these
    // tests.
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
  }

  // Acts as the downloaded copy, started with the path of the program it is to replace.
  bool CopyMode(const QString& target) {
    Sys.OwnPath = Download;
    return CheckStartParams(TParamStr({QStringLiteral("/CopyAndRun=") + target}), Sys);
  }

  QString Root, Download, Program, Known = QStringLiteral("0000012345");
  TStartParamsSystem Sys;
  int Copies = 0, BusyCopies = 0, Sleeps = 0;
  bool CopyFails = false, DeleteBusy = false;
  QStringList Deleted, Started, StartedArgs;
  std::optional<TOPPResultRecord> Chosen;
};

TEST_F(StartParamsFixture, CopyStartsTheOldPathWithTheDeleteSwitchAsOneArgument) {
  TMessageBoxScript script;
  // False although all went well: the copy's work ends once the replaced program has been started.
  EXPECT_FALSE(CopyMode(Program));
  EXPECT_EQ(Copies, 1);
  ASSERT_EQ(Started, QStringList{Program});
  // The switch and its path form one list element, so a path with spaces is not split.
  EXPECT_EQ(StartedArgs, QStringList{QStringLiteral("/DeleteFile=") + Download});
  EXPECT_TRUE(script.Requests().isEmpty());
}

TEST_F(StartParamsFixture, BlockedCopyAsksAfterTheTwentyFirstFailureAndRetries) {
  // The first 21 attempts fail and bring up the question; after the retry, attempts 22 to 25 fail
  // and 26 succeeds.
  BusyCopies = 25;
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Spróbuj ponownie"));
  EXPECT_FALSE(CopyMode(Program));
  ASSERT_EQ(script.Requests().size(), 1);
  const TMessageBoxRequest& r = script.Requests()[0];
  EXPECT_EQ(r.Title, QStringLiteral("Uruchomienie nowej wersji Zeznawik PIT 2017."));
  EXPECT_EQ(r.Text, QStringLiteral("Czekam na zamknięcie Koltar2017."));
  EXPECT_EQ(r.Buttons, (QStringList{QStringLiteral("Spróbuj ponownie"), QStringLiteral("Anuluj")}));
  EXPECT_TRUE(r.HadImage);
  EXPECT_EQ(Copies, 26);
  // One pause for each of the 25 blocked attempts.
  EXPECT_EQ(Sleeps, 25);
  EXPECT_EQ(Started, QStringList{Program});
}

TEST_F(StartParamsFixture, CancelledWaitEndsWithoutStarting) {
  BusyCopies = 1000;
  TMessageBoxScript script;
  // The first answer grants a second round, and the second ends the wait.
  script.Answer(QStringLiteral("Spróbuj ponownie")).Answer(QStringLiteral("Anuluj"));
  EXPECT_FALSE(CopyMode(Program));
  EXPECT_EQ(script.Requests().size(), 2);
  EXPECT_EQ(Copies, 42);  // "Spróbuj ponownie" allows another 21 attempts
  EXPECT_TRUE(Started.isEmpty());
}

TEST_F(StartParamsFixture, OtherCopyFailureIsShownAndEnds) {
  CopyFails = true;
  TMessageBoxScript script;
  EXPECT_FALSE(CopyMode(Program));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Uruchomienie nowej wersji Zeznawik PIT 2017"));
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Brak miejsca na dysku"));
  EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Ok")});
  // Only a sharing violation is worth waiting for; any other error is shown with its own text
  // after a single attempt.
  EXPECT_EQ(Copies, 1);
  EXPECT_TRUE(Started.isEmpty());
}

TEST_F(StartParamsFixture, CopyOnlyFromTheDownloadOntoAProgramFile) {
  const QString plain = Make(QStringLiteral("opt/dane.txt"), false);
  const QString other = Make(QStringLiteral("data/NVKOLTAR2"), true);
  // The links test that a target is judged as the link it is, both when it leads to the download
  // and when it leads to the real program.
  QFile::link(Download, QDir(Root).filePath(QStringLiteral("opt/download-link")));
  QFile::link(Program, QDir(Root).filePath(QStringLiteral("opt/link")));
  struct Refused {
    QString Own, Target;
  };
  const std::vector<Refused> refused = {
      {Program, QDir(Root).filePath(QStringLiteral("opt/Koltar2017b"))},  // not the download
      {Download, plain},                                                  // not a program file
      {Download, QDir(Root).filePath(QStringLiteral("opt/nowy"))},        // no such file
      {other, Program},                                                   // another file beside the download
      {Download, QDir(Root).filePath(QStringLiteral("opt/download-link"))},  // the download itself
      {Download, QDir(Root).filePath(QStringLiteral("opt/link"))},        // a symbolic link
      {Download, Download},                                               // itself
  };
  for (const Refused& c : refused) {
    // A new script for each case, so the message count does not add up over the loop.
    TMessageBoxScript script;
    Sys.OwnPath = c.Own;
    EXPECT_FALSE(CheckStartParams(TParamStr({QStringLiteral("/CopyAndRun=") + c.Target}), Sys)) << qPrintable(c.Target);
    EXPECT_LE(script.Requests().size(), 1);
  }
  // The refusals come before the copy operation is reached, not from its result.
  EXPECT_EQ(Copies, 0);
  EXPECT_TRUE(Started.isEmpty());
}

TEST_F(StartParamsFixture, DeletesOnlyTheDownloadAndRetriesABusyOne) {
  DeleteBusy = true;
  // Start-up goes on even though the file could not be deleted; a leftover download does not stop
  // the program.
  EXPECT_TRUE(CheckStartParams(TParamStr({QStringLiteral("/DeleteFile=") + Download}), Sys));
  EXPECT_EQ(Deleted.size(), 21);
  // 21 attempts with a pause between them make 20; there is none after the last.
  EXPECT_EQ(Sleeps, 20);

  Deleted.clear();
  const QString outside = Make(QStringLiteral("opt/dokument.pit"), false);
  const QString beside = Make(QStringLiteral("data/ustawienia.ini"), false);
  QFile::link(Download, QDir(Root).filePath(QStringLiteral("opt/link")));
  // Besides other files, the list has a link to the download, a path with ".." in it and a
  // relative path ending in the download's name. None of them reaches DeleteFile, and the program
  // still starts.
  for (const QString& path : {outside, beside, QDir(Root).filePath(QStringLiteral("opt/link")),
                              QDir(Root).filePath(QStringLiteral("data/../opt/dokument.pit")),
                              QStringLiteral("data/NVKOLTAR")})
    EXPECT_TRUE(CheckStartParams(TParamStr({QStringLiteral("/DeleteFile=") + path}), Sys));
  EXPECT_TRUE(Deleted.isEmpty()) << qPrintable(Deleted.join(','));
}

TEST_F(StartParamsFixture, RealDeletionRemovesTheDownload) {
  // Only the deletion is real here; the path checks before it are the same as in the other tests.
  Sys.DeleteFile = DefaultStartParamsSystem().DeleteFile;
  EXPECT_TRUE(CheckStartParams(TParamStr({QStringLiteral("/DeleteFile=") + Download}), Sys));
  EXPECT_FALSE(QFileInfo::exists(Download));
  EXPECT_TRUE(QFileInfo::exists(Program));
}

TEST_F(StartParamsFixture, RealCopyReplacesTheProgramKeepingItRunnable) {
  QFile d(Download);
  ASSERT_TRUE(d.open(QIODevice::WriteOnly));
  d.write("new version");
  d.close();
  QString error;
  // Called directly and not through CheckStartParams, to test the default copy alone: it has to
  // replace existing content and leave the target executable.
  ASSERT_EQ(DefaultStartParamsSystem().CopyFile(Download, Program, error), TStartFileResult::Ok) << qPrintable(error);
  QFile p(Program);
  ASSERT_TRUE(p.open(QIODevice::ReadOnly));
  EXPECT_EQ(p.readAll(), QByteArray("new version"));
  EXPECT_TRUE(QFileInfo(Program).isExecutable());
  // A missing source is an IoError, not a sharing violation, so start-up would report it instead
  // of waiting.
  EXPECT_EQ(DefaultStartParamsSystem().CopyFile(QDir(Root).filePath(QStringLiteral("none")), Program, error),
            TStartFileResult::IoError);
}

TEST_F(StartParamsFixture, OrganisationFromTheFileName) {
  // The 1 after the letter is the kind and 0000012345 the number, which equals Known.
  Sys.OwnPath = Make(QStringLiteral("opt/K10000012345z"), true);
  EXPECT_TRUE(CheckStartParams(TParamStr(QStringList{}), Sys));
  ASSERT_TRUE(Chosen.has_value());
  EXPECT_EQ(Chosen->KRS, Known);
  EXPECT_EQ(Chosen->Nazwa, QStringLiteral("Fundacja Testowa"));
  EXPECT_FALSE(Chosen->Empty);

  Chosen.reset();
  // The file name still gives 0000012345, but the lookup no longer finds it. The program then
  // refuses to start and leaves the chosen organisation alone.
  Known = QStringLiteral("0000099999");
  TMessageBoxScript script;
  EXPECT_FALSE(CheckStartParams(TParamStr(QStringList{}), Sys));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("UWAGA!"));
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Nieznany numer KRS: 0000012345."));
  EXPECT_FALSE(Chosen.has_value());
}

TEST_F(StartParamsFixture, PlainNameStartsAndMissingFileRefuses) {
  // "Koltar2017" holds too few digits for a number, so nothing is chosen and no message is needed;
  // the document name is not a switch and is passed over.
  EXPECT_TRUE(CheckStartParams(TParamStr({QStringLiteral("rozliczenie.pit")}), Sys));
  EXPECT_FALSE(Chosen.has_value());
  // No such file was made, so reading the number fails before any lookup, and that failure ends
  // the start with a message.
  Sys.OwnPath = QDir(Root).filePath(QStringLiteral("opt/brak"));
  TMessageBoxScript script;
  EXPECT_FALSE(CheckStartParams(TParamStr(QStringList{}), Sys));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("UWAGA!"));
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Brak pliku: ") + Sys.OwnPath);
}

}  // namespace uStartParams_test
