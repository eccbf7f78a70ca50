/*
 * Tests the form that keeps send records in an INI store and feeds the send wizard. SaveData
 * writes a record into the section named by its id, packing the entry list when asked to, and
 * LoadData reads it back; with a store on disk, SaveData also marks in the parameter file whether
 * the record is still pending. WczytajDane fills the form set, which must exist before
 * WypelnijOknoWysylki can pass the list and the handlers to the wizard. The stand-alone start does
 * its loading in the constructor, so its options have to be complete beforehand. A fixed clock and
 * two fakes stand in for the time, the wizard and the file dialog.
 */
#include "ekspedonlib/sending/UStart_Form.h"

#include "ekspedonlib/sending/USendRecord.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/IniFiles.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace UStart_Form_test {

using namespace ekspedon;

namespace {

// Hour, minute and second have one digit each, so the expected time text 09:05:07 also proves the
// leading zeros.
const QDateTime kNow(QDate(2018, 4, 30), QTime(9, 5, 7));

// Keeps the handlers it is given, so a test can call them as the wizard would, and counts the
// calls to show that a second fill does nothing.
struct FakeWizard : IEkspedon3Wizard {
  TSaveDataEvent onSave;
  TLoadDataEvent onLoad;
  TCloseQueryEvent onClose;
  int connects = 0;
  int lists = 0;
  // The pointers refer to items of the form's own set; the fake neither owns nor frees them.
  std::vector<std::pair<QString, TFormulData*>> forms;

  // Turns true once ConnectDataHandlers has stored a save handler, so the fake reports its state
  // the way a connected wizard would.
  bool IsSaveDataConnected() const override { return static_cast<bool>(onSave); }
  void ConnectDataHandlers(TSaveDataEvent s, TLoadDataEvent l, TCloseQueryEvent c) override {
    ++connects;
    onSave = std::move(s);
    onLoad = std::move(l);
    onClose = std::move(c);
  }
  void SetFormulList(const std::vector<std::pair<QString, TFormulData*>>& f) override {
    ++lists;
    forms = f;
  }
};

struct FakeDialog : IOpenFileDialogHook {
  int calls = 0;
  TOpenFileDialogSettings seen;
  QString answer;  // empty: cancelled
  // Records the settings of the last call for later checks. The answer is copied even when it is
  // empty; the return value tells the caller about the cancel.
  bool Execute(const TOpenFileDialogSettings& settings, QString& fileName) override {
    ++calls;
    seen = settings;
    fileName = answer;
    return !answer.isEmpty();
  }
};

// Leaves StandAloneStart unset, so a form made from these options opens nothing by itself.
TEkspedon3StartOptions Options() {
  TEkspedon3StartOptions o;
  o.Now = [] { return kNow; };
  return o;
}

// The main road: an in-memory store, no parameter file.
std::unique_ptr<TEkspedon3_Form> MemoryForm() {
  // The store is built without a file name, which is what makes it an in-memory one. The form owns
  // it.
  auto form = std::make_unique<TEkspedon3_Form>(Options());
  form->dataFile = std::make_unique<TFastMemIniFile>();
  return form;
}

QStringList Section(TFastMemIniFileBase& ini, const QString& section) {
  QStringList lines;
  ini.ReadSectionValues(section, lines);
  return lines;
}

// ASSERT_TRUE leaves the function with a plain return, so the helper must return void, and after a
// failure the calling test goes on. The file is closed when f goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Two main forms and one that belongs to the first: Form_1_1 has MDID=1, the ID of Form_1. It has
// no name, so the wizard must show its symbol, and it is expected third although it stands second
// in the text.
const char* kFormData =
    "[Form_1]\nsymbol=PIT37_24\nID=1\nname=Zeznanie PIT-37\nType=01\np1=x\n"
    "[Form_1_1]\nsymbol=PITO_19\nID=1_1\nMDID=1\n"
    "[Form_2]\nsymbol=PIT36_25\nID=2\nType=01\n";

}  // namespace

// ---- Save and load handlers ------------------------------------------------------------

TEST(SendRecordStoreTest, RecordKeysInOrderWithStoreDateTime) {
  auto form = MemoryForm();
  // The arguments after the sender are type, record id, entry list, states and references, as the
  // lines checked below show.
  form->SaveData(nullptr, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("idRef=a"),
                 QStringLiteral("200"), QStringLiteral("a"));
  const QStringList lines = Section(*form->dataFile, QStringLiteral("1"));
  ASSERT_EQ(lines.size(), 6);
  // The keys are compared by position, so a change in the order of writing fails the test as well
  // as a wrong value.
  EXPECT_EQ(lines[0], QStringLiteral("Type=01"));
  EXPECT_EQ(lines[1], QStringLiteral("States=200"));
  EXPECT_EQ(lines[2], QStringLiteral("IdRefs=a"));
  EXPECT_EQ(lines[3], QStringLiteral("TimeState=30-04-2018 09:05:07"));
  EXPECT_EQ(lines[4], QStringLiteral("zip=1")) << "a first write packs";
  EXPECT_EQ(lines[5], QStringLiteral("Data=") + PackRecordData(QStringLiteral("idRef=a")));

  QString back;
  form->LoadData(nullptr, QStringLiteral("1"), back);
  EXPECT_EQ(back, QStringLiteral("idRef=a"));
}

struct ZipCase {
  const char* name;
  const char* before;  // lines of the record section before the write
  bool packed;
};

class SaveZipTest : public ::testing::TestWithParam<ZipCase> {};

TEST_P(SaveZipTest, RepacksOnRequestAndDropsTheRequestKeys) {
  const ZipCase& c = GetParam();
  auto form = MemoryForm();
  // Puts each "key=value" line into section "1" before the save. The value is everything after the
  // first equals sign. For "zip=0" and "savezip=1" the section starts with these two keys.
  for (const QString& line : QString::fromUtf8(c.before).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    form->dataFile->WriteString(QStringLiteral("1"), line.section(u'=', 0, 0), line.section(u'=', 1));
  // Quotes, a comma and Polish letters show that the text survives both the packed and the plain
  // way unchanged.
  const QString entries = QStringLiteral("\"idRef=a,statusTx=zażółć\"");
  form->SaveData(nullptr, QStringLiteral("01"), QStringLiteral("1"), entries, QStringLiteral("200"),
                 QStringLiteral("a"));
  TFastMemIniFile& store = *form->dataFile;
  EXPECT_EQ(store.ReadString(QStringLiteral("1"), QStringLiteral("zip"), QString()),
            c.packed ? QStringLiteral("1") : QStringLiteral("0"));
  EXPECT_EQ(store.ReadString(QStringLiteral("1"), QStringLiteral("Data"), QString()),
            c.packed ? PackRecordData(entries) : entries);
  // A request holds for one write: both keys must be gone after it, and zip alone records the form
  // in which Data is kept.
  EXPECT_FALSE(store.ValueExists(QStringLiteral("1"), QStringLiteral("savezip")));
  EXPECT_FALSE(store.ValueExists(QStringLiteral("1"), QStringLiteral("nozip")));
  QString back;
  form->LoadData(nullptr, QStringLiteral("1"), back);
  EXPECT_EQ(back, entries);
}

// Without a zip key the record is packed; otherwise it keeps its present form unless asked to
// change. savezip=1 turns packing on, nozip=1 turns it off, and savezip wins when both are set.
// Only the value 1 counts, so savezip=yes leaves a plain record plain.
INSTANTIATE_TEST_SUITE_P(
    SendRecordStore, SaveZipTest,
    ::testing::Values(ZipCase{"NoZipKey", "", true}, ZipCase{"Plain", "zip=0", false},
                      ZipCase{"Packed", "zip=1", true}, ZipCase{"PlainWithSaveZip", "zip=0\nsavezip=1", true},
                      ZipCase{"PackedWithNoZip", "zip=1\nnozip=1", false},
                      ZipCase{"SaveZipWins", "zip=0\nsavezip=1\nnozip=1", true},
                      ZipCase{"RequestOtherThanOne", "zip=0\nsavezip=yes", false}),
    [](const ::testing::TestParamInfo<ZipCase>& info) { return std::string(info.param.name); });

TEST(SendRecordStoreTest, EmptyEntryListPacksTheBomAlone) {
  auto form = MemoryForm();
  form->SaveData(nullptr, QStringLiteral("01"), QStringLiteral("1"), QString(), QString(), QString());
  const QString data = form->dataFile->ReadString(QStringLiteral("1"), QStringLiteral("Data"), QString());
  // Packed Data is the hexadecimal text of a zlib stream, so it is decoded and then inflated. What
  // remains is the three-byte mark, which LoadData must remove again to give an empty text.
  EXPECT_EQ(ZLibInflateOrThrow(QByteArray::fromHex(data.toLatin1())), QByteArray("\xEF\xBB\xBF"));
  // Starts with a value, so the check proves that LoadData overwrites it and does not merely leave
  // it alone.
  QString back = QStringLiteral("stale");
  form->LoadData(nullptr, QStringLiteral("1"), back);
  EXPECT_EQ(back, QString());
}

TEST(SendRecordStoreTest, LoadHandlerCases) {
  auto form = MemoryForm();
  TFastMemIniFile& store = *form->dataFile;
  // zip missing: plain, taken as it is.
  store.WriteString(QStringLiteral("1"), QStringLiteral("Data"), QStringLiteral("78DA00"));
  QString back;
  form->LoadData(nullptr, QStringLiteral("1"), back);
  // The text looks like packed data, yet without zip=1 it must not be inflated.
  EXPECT_EQ(back, QStringLiteral("78DA00"));
  // A missing record reads empty.
  form->LoadData(nullptr, QStringLiteral("9"), back);
  EXPECT_EQ(back, QString());
  // Packed Data that does not inflate raises.
  store.WriteString(QStringLiteral("2"), QStringLiteral("zip"), QStringLiteral("1"));
  store.WriteString(QStringLiteral("2"), QStringLiteral("Data"), QStringLiteral("78DA00"));
  // These digits are valid hexadecimal but too few for a complete stream, while XYZ further down
  // is not hexadecimal at all. Both must end in the same kind of error.
  EXPECT_THROW(form->LoadData(nullptr, QStringLiteral("2"), back), EZLibError);
  store.WriteString(QStringLiteral("2"), QStringLiteral("Data"), QStringLiteral("XYZ"));
  EXPECT_THROW(form->LoadData(nullptr, QStringLiteral("2"), back), EZLibError);
  // Without a store nothing happens.
  TEkspedon3_Form bare(Options());
  back = QStringLiteral("stale");
  bare.LoadData(nullptr, QStringLiteral("1"), back);
  // Even without a store LoadData empties the result, so the caller cannot take an old text for
  // the record.
  EXPECT_EQ(back, QString());
  bare.SaveData(nullptr, QStringLiteral("01"), QStringLiteral("1"), QString(), QString(), QString());
  // Saving without a store must not create one on the way.
  EXPECT_EQ(bare.dataFile, nullptr);
}

// ---- The parameter file of a file-backed store ----------------------------------------

struct ParamCase {
  const char* name;
  const char* typeID;
  const char* states;
  // The value expected under the record id in the section named after the store's path: "ok", or
  // "!" while something is pending.
  const char* mark;
  const char* status;  // nullptr: no status key
};

class ParamFileTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamFileTest, TracksPendingState) {
  const ParamCase& c = GetParam();
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("param"));
  const QString storePath = dir + QStringLiteral("/Ekspedon3.dta");
  // The test does not create the Morvik folder, so the write of the parameter file has to.
  const QString paramPath = dir + QStringLiteral("/Morvik/Ekspedon.dta");
  {
    // The form lives in an inner block and is gone before the files are opened again, so the
    // checks read what reached the disk and not what the form held in memory.
    TEkspedon3_Form form(Options());
    form.dataFile = std::make_unique<TFastMemIniFile>(storePath);
    form.paramFile = std::make_unique<TFastMemIniFile>(paramPath);
    // A status left by an earlier write is removed when no longer pending.
    form.paramFile->WriteString(QStringLiteral("7"), QStringLiteral("status"), QStringLiteral("repeat"));
    form.SaveData(nullptr, QString::fromUtf8(c.typeID), QStringLiteral("7"), QStringLiteral("e"),
                  QString::fromUtf8(c.states), QStringLiteral("r1,r2"));
  }
  TFastMemIniFile params(paramPath);
  // The parameter file is keyed both ways: the section "files" lists the store paths, and a
  // section named after the path lists its record ids.
  EXPECT_EQ(params.ReadString(QStringLiteral("files"), storePath, QString()), QStringLiteral("ok"));
  EXPECT_EQ(params.ReadString(QStringLiteral("7"), QStringLiteral("IdRefs"), QString()), QStringLiteral("r1,r2"));
  EXPECT_EQ(params.ReadString(storePath, QStringLiteral("7"), QString()), QString::fromUtf8(c.mark));
  if (c.status)
    EXPECT_EQ(params.ReadString(QStringLiteral("7"), QStringLiteral("status"), QString()), QString::fromUtf8(c.status));
  else
    EXPECT_FALSE(params.ValueExists(QStringLiteral("7"), QStringLiteral("status")));
  // The store was written to its file.
  TFastMemIniFile store(storePath);
  EXPECT_EQ(store.ReadString(QStringLiteral("7"), QStringLiteral("States"), QString()), QString::fromUtf8(c.states));
}

// State 101 gives sendData, while 400 and 301 give repeat. In "test,301,101" the 301 comes first
// among the pending ones, so repeat wins. The type is compared as a number: "1" counts like "01",
// while "02" and "x" are marked ok whatever their states are.
INSTANTIATE_TEST_SUITE_P(
    SendRecordStore, ParamFileTest,
    ::testing::Values(ParamCase{"AcceptedAndTest", "01", "200,test", "ok", nullptr},
                      ParamCase{"Waiting", "01", "200,101", "!", "sendData"},
                      ParamCase{"Rejected", "01", "400", "!", "repeat"},
                      ParamCase{"FirstPendingDecides", "1", "test,301,101", "!", "repeat"},
                      ParamCase{"NoStates", "01", "", "ok", nullptr},
                      ParamCase{"OtherType", "02", "400", "ok", nullptr},
                      ParamCase{"TypeNoNumber", "x", "101", "ok", nullptr}),
    [](const ::testing::TestParamInfo<ParamCase>& info) { return std::string(info.param.name); });

TEST(SendRecordStoreTest, MemoryStoreLeavesTheParameterFileAlone) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("param"));
  auto form = MemoryForm();
  form->paramFile = std::make_unique<TFastMemIniFile>(dir + QStringLiteral("/Ekspedon.dta"));
  // State 101 would be marked as pending with a store on disk, so the empty parameter file proves
  // that the in-memory store alone makes the difference.
  form->SaveData(nullptr, QStringLiteral("01"), QStringLiteral("1"), QString(), QStringLiteral("101"), QString());
  QStringList sections;
  form->paramFile->ReadSections(sections);
  EXPECT_TRUE(sections.isEmpty());
}

TEST(SendRecordStoreTest, StoreThatCannotBeWrittenRaises) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("blocked"));
  // An ordinary file stands where the store path needs a folder, so the folder cannot be made and
  // the write must fail.
  WriteFile(dir + QStringLiteral("/notadir"), "x");
  TEkspedon3_Form form(Options());
  form.dataFile = std::make_unique<TFastMemIniFile>(dir + QStringLiteral("/notadir/Ekspedon3.dta"));
  // A short limit keeps the test from waiting long for a file that can never be opened.
  form.dataFile->SetFileAccessTimeout(100);
  EXPECT_THROW(form.SaveData(nullptr, QStringLiteral("01"), QStringLiteral("1"), QString(), QString(), QString()),
               EIniFileError);
}

// ---- Form set and wizard ------------------------------------------------------------------

TEST(HiddenDataFormTest, WczytajDaneAppendsAndClearsModified) {
  TEkspedon3_Form form(Options());
  // The set does not exist until the first WczytajDane.
  EXPECT_EQ(form.zestaw, nullptr);
  form.WczytajDane(QString::fromUtf8(kFormData).split(QLatin1Char('\n')));
  ASSERT_NE(form.zestaw, nullptr);
  // The count includes the attached form: two main forms and one attachment.
  EXPECT_EQ(form.zestaw->Count(), 3);
  EXPECT_FALSE(form.zestaw->Modified());
  // A second call adds to the set instead of replacing it, so 3 forms become 4.
  form.WczytajDane(QStringList{"[Form_3]", "ID=3"});
  EXPECT_EQ(form.zestaw->Count(), 4);
}

TEST(HiddenDataFormTest, FillsTheWizardOnce) {
  FakeWizard wizard;
  TEkspedon3_Form form(Options());
  form.WypelnijOknoWysylki(wizard);
  EXPECT_EQ(wizard.connects, 0) << "no form set yet";

  form.dataFile = std::make_unique<TFastMemIniFile>();
  form.WczytajDane(QString::fromUtf8(kFormData).split(QLatin1Char('\n')));
  form.WypelnijOknoWysylki(wizard);
  // The repeated call is intended: the counters below must still be 1.
  form.WypelnijOknoWysylki(wizard);
  EXPECT_EQ(wizard.connects, 1);
  EXPECT_EQ(wizard.lists, 1);
  ASSERT_EQ(wizard.forms.size(), 3u);
  EXPECT_EQ(wizard.forms[0].first, QStringLiteral("Zeznanie PIT-37"));
  // The wizard gets the form's own item and not a copy, so changes made through the wizard reach
  // the set.
  EXPECT_EQ(wizard.forms[0].second, form.zestaw->Items(0));
  EXPECT_EQ(wizard.forms[2].first, QStringLiteral("PITO_19"));

  // The connected handlers reach the store.
  wizard.onSave(nullptr, QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("idRef=z"), QStringLiteral("200"),
                QStringLiteral("z"));
  QString back;
  wizard.onLoad(nullptr, QStringLiteral("2"), back);
  EXPECT_EQ(back, QStringLiteral("idRef=z"));

  // Changing a field marks the set as modified, which gives the close handler something to clear.
  form.zestaw->Items(0)->Fields(0)->SetAsString(QStringLiteral("changed"));
  EXPECT_TRUE(form.zestaw->Modified());
  // Starts as false, so the true checked below can come only from the handler.
  bool canClose = false;
  wizard.onClose(nullptr, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_FALSE(form.zestaw->Modified());
}

// ---- The stand-alone start ------------------------------------------------------------------

class StandAloneStartTest : public ::testing::Test {
 protected:
  // Prepares the options but makes no form, since the constructor acts on them at once. Each test
  // finishes the dialog answer and the parameters first and then constructs the form.
  void SetUp() override {
    dir = koltar::testing::MakeTempDir(QStringLiteral("start"));
    dataPath = dir + QStringLiteral("/1dane.dta");
    // Written with a UTF-8 mark, which must not end up in the first section name.
    WriteFile(dataPath, QByteArray("\xEF\xBB\xBF") + QByteArray(kFormData));
    options = Options();
    options.StandAloneStart = true;
    // The form gets a pointer to the fixture's dialog, which outlives the form that each test
    // creates locally.
    options.FileDialog = &dialog;
    options.ParamFilePath = dir + QStringLiteral("/Morvik/Ekspedon.dta");
    // Differs from the data folder, so the switch cases can tell which of the two a relative store
    // path was joined to.
    options.CurrentDir = dir + QStringLiteral("/cwd");
  }

  QString dir;
  QString dataPath;
  FakeDialog dialog;
  TEkspedon3StartOptions options;
};

TEST_F(StandAloneStartTest, WithoutParametersAsksForTheFile) {
  dialog.answer = dataPath;
  // The dialog is shown and the file loaded inside this constructor.
  TEkspedon3_Form form(options);
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_EQ(dialog.seen.Title, QStringLiteral("Otwórz dane do wysłania"));
  EXPECT_EQ(dialog.seen.Filter, QStringLiteral("Dane do wysłania|1*.dta|Wszystkie|*.*"));
  EXPECT_EQ(dialog.seen.DefaultExt, QStringLiteral("DTA"));
  EXPECT_TRUE(dialog.seen.HideReadOnly && dialog.seen.PathMustExist && dialog.seen.FileMustExist &&
              dialog.seen.EnableSizing);
  ASSERT_NE(form.zestaw, nullptr);
  EXPECT_EQ(form.zestaw->Count(), 3);
  EXPECT_FALSE(form.zestaw->Modified());
  ASSERT_NE(form.dataFile, nullptr);
  // With no store named, it is placed next to the chosen data file.
  EXPECT_EQ(form.dataFile->FileName(), dir + QStringLiteral("/Ekspedon3.dta"));
  ASSERT_NE(form.paramFile, nullptr);
  EXPECT_FALSE(form.StartCancelled());
}

TEST_F(StandAloneStartTest, CancelledDialogEndsTheRun) {
  // The dialog's answer is still empty, which the fake reports as a cancel.
  TEkspedon3_Form form(options);
  EXPECT_EQ(dialog.calls, 1);
  EXPECT_TRUE(form.StartCancelled());
  EXPECT_EQ(form.zestaw, nullptr);
  EXPECT_EQ(form.dataFile, nullptr);
}

struct SwitchCase {
  const char* name;
  QStringList params;  // "%D" stands for the data file's path, "%d" for the folder
  bool dialog;
  const char* store;   // relative to the test folder; nullptr: no store
};

// Takes WithParamInterface beside the fixture because TestWithParam would bring in ::testing::Test
// as a base a second time.
class StartSwitchTest : public StandAloneStartTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(StartSwitchTest, ReadsTheSwitches) {
  const SwitchCase& c = GetParam();
  // The temporary paths are not known when the cases are built, so they are filled in here. The
  // replacement is case-sensitive, which keeps "%D" and "%d" apart.
  for (const QString& p : c.params) {
    QString v = p;
    v.replace(QLatin1String("%D"), dataPath);
    v.replace(QLatin1String("%d"), dir);
    options.Params << v;
  }
  // Set for every case, also where no dialog is expected; the call count shows whether it was
  // used.
  dialog.answer = dataPath;
  TEkspedon3_Form form(options);
  EXPECT_EQ(dialog.calls, c.dialog ? 1 : 0);
  // In the server case nothing is loaded or created, yet the start does not count as cancelled.
  if (!c.store) {
    EXPECT_EQ(form.dataFile, nullptr);
    EXPECT_EQ(form.zestaw, nullptr);
    EXPECT_FALSE(form.StartCancelled());
    return;
  }
  ASSERT_NE(form.dataFile, nullptr);
  EXPECT_EQ(form.dataFile->FileName(), dir + QLatin1Char('/') + QString::fromUtf8(c.store));
  ASSERT_NE(form.zestaw, nullptr);
  EXPECT_EQ(form.zestaw->Count(), 3);
}

// The data switch works with a dash, a slash or neither, in either case of the letter. A bare
// store name joins the data folder, but one with a relative folder joins the current directory:
// sub/r.dta becomes cwd/sub/r.dta. A missing data file or an unknown parameter leads to the
// dialog.
INSTANTIATE_TEST_SUITE_P(
    HiddenDataForm, StartSwitchTest,
    ::testing::Values(SwitchCase{"DataSwitch", {"-D=%D"}, false, "Ekspedon3.dta"},
                      SwitchCase{"DataSwitchSlash", {"/d=%D"}, false, "Ekspedon3.dta"},
                      SwitchCase{"MissingDataFileAsks", {"-D=%d/none.dta"}, true, "Ekspedon3.dta"},
                      SwitchCase{"OtherParametersAsk", {"-x"}, true, "Ekspedon3.dta"},
                      SwitchCase{"StoreNameGetsDataFolder", {"D=%D", "-O=rekordy.dta"}, false, "rekordy.dta"},
                      SwitchCase{"StoreWithFolder", {"-D=%D", "-O=%d/inne/r.dta"}, false, "inne/r.dta"},
                      SwitchCase{"RelativeStoreAgainstCurrentDir", {"-D=%D", "-O=sub/r.dta"}, false, "cwd/sub/r.dta"},
                      SwitchCase{"Server", {"-serwer", "-D=%D"}, false, nullptr}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST(HiddenDataFormTest, MainRoadCreatesNothing) {
  FakeDialog dialog;
  TEkspedon3StartOptions o = Options();
  // The dialog is supplied so that a call would be counted; without the stand-alone start it must
  // stay at zero.
  o.FileDialog = &dialog;
  TEkspedon3_Form form(o);
  EXPECT_EQ(dialog.calls, 0);
  EXPECT_EQ(form.zestaw, nullptr);
  EXPECT_EQ(form.dataFile, nullptr);
  EXPECT_EQ(form.paramFile, nullptr);
}

TEST(HiddenDataFormTest, TextFileLinesByMarkOrUtf8OrWindows1250) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("lines"));
  WriteFile(dir + QStringLiteral("/a"), QByteArray("\xEF\xBB\xBFp1=\xC5\xBC\r\np2=b"));
  WriteFile(dir + QStringLiteral("/b"), QByteArray("p1=\xC5\xBC\n"));
  // The byte BF is ż in Windows-1250 and is not valid UTF-8 by itself, so the reader has to fall
  // back to that code page.
  WriteFile(dir + QStringLiteral("/c"), QByteArray("p1=\xBF\r"));
  // UTF-16 little-endian with its mark. The length of 8 is given because the text contains zero
  // bytes, at which a plain C string would end.
  WriteFile(dir + QStringLiteral("/d"), QByteArray("\xFF\xFEp\0=\0|\x01", 8));
  // The files end their lines with CR LF, LF, CR or nothing. A line end at the very end adds no
  // empty line, and a missing file gives an empty list.
  EXPECT_EQ(ReadTextFileLines(dir + QStringLiteral("/a")), (QStringList{QStringLiteral("p1=ż"), "p2=b"}));
  EXPECT_EQ(ReadTextFileLines(dir + QStringLiteral("/b")), QStringList{QStringLiteral("p1=ż")});
  EXPECT_EQ(ReadTextFileLines(dir + QStringLiteral("/c")), QStringList{QStringLiteral("p1=ż")});
  EXPECT_EQ(ReadTextFileLines(dir + QStringLiteral("/d")), QStringList{QStringLiteral("p=ż")});
  EXPECT_TRUE(ReadTextFileLines(dir + QStringLiteral("/missing")).isEmpty());
}

}  // namespace UStart_Form_test
