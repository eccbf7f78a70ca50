/*
 * Exercises a registry kept in two files, a user hive and a machine hive, and checks how UseHKLM
 * markers decide which of them a read, write, listing or deletion reaches. RegistryTest gives each
 * test new files and captures the reports of failed machine writes. A test lays out raw content
 * through TRegistryStore, works through TRegistry or one of the INI views, then looks at the
 * stores again. The routing suite runs one fixed series of operations over the marker modes and
 * compares the result as a line of text. Reports come from a timer, so the event loop must be
 * pumped before their presence or absence is checked.
 */
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include "testing/TestEnvironment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace UVosk2LIBRegistry_test {

using namespace ekspedon;

namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the event loop for the full time, which is what a check that nothing gets shown needs. To
// wait for something to happen, PumpUntil returns sooner.
void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
}

// Runs the loop until `done` holds, at most `ms`; whether it holds.
template <typename Pred>
bool PumpUntil(Pred done, int ms) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    QCoreApplication::processEvents();
    // Asked before the time limit, so an event handled in the last round still counts on a slow
    // machine.
    if (done()) return true;
    if (t.elapsed() >= ms) return false;
    QThread::msleep(5);
  }
}

// Points both hives at files in a new temporary folder, so a test starts with empty hives and does
// not touch real settings.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString dir = koltar::testing::MakeTempDir(QStringLiteral("hive"));
    locations_.user.file = dir + QStringLiteral("/user.ini");
    locations_.machine.file = dir + QStringLiteral("/machine/registry.ini");
    locations_.machine.privateFile = false;
    shown_.clear();
    // The report list is a singleton; entries left by an earlier test would add to the text and to
    // Count().
    TRaportList::Instance().Clear();
    // The presenter captures this fixture and collects the texts that would be shown to the user.
    TRaportList::SetPresenter([this](const QString& title, const QString& text) {
      EXPECT_EQ(title, QStringLiteral("UWAGA! Ważna Informacja."));
      shown_.append(text);
    });
  }
  // The presenter holds a pointer to the fixture, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { TRaportList::SetPresenter(nullptr); }

  // What an administrator keeps on the machine side.
  TRegistryStore Machine() {
    // Changes a copy, so this store can still write after MachineReadOnly() and locations_ stays
    // as it was.
    TRegistryStore::TLocation admin = locations_.machine;
    admin.readOnly = false;
    return TRegistryStore(admin);
  }
  TRegistryStore User() { return TRegistryStore(locations_.user); }
  // A registry object on the machine hive, as the companion of a user-hive object.
  TRegistry& MachineSide() {
    // The next call replaces the object, so a returned reference must not be kept across calls.
    machineSide_ = std::make_unique<TRegistry>(KEY_READ, locations_);
    machineSide_->SetRootKey(HKEY_LOCAL_MACHINE);
    return *machineSide_;
  }
  std::unique_ptr<TRegistry> machineSide_;
  // Call it after laying out the content and before building the TRegistry whose writes should be
  // refused, as the tests below do.
  void MachineReadOnly() { locations_.machine.readOnly = true; }

  TRegistryLocations locations_;
  QStringList shown_;
};

}  // namespace

// ---- Plain access -------------------------------------------------------------

TEST_F(RegistryTest, WithoutMarkersTheUserHiveIsAPlainRegistry) {
  TRegistry reg(locations_);
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  // With false as its second argument OpenKey does not create the key, so it fails here; the same
  // path with true succeeds on the next line.
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Morvik\\X"), false));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Morvik\\X"), true));
  // The path is kept from the root with a leading backslash, although it was opened without one.
  EXPECT_EQ(reg.CurrentKey().FPath, QStringLiteral("\\Software\\Morvik\\X"));
  reg.WriteString(QStringLiteral("S"), QStringLiteral("tekst ż"));
  reg.WriteExpandString(QStringLiteral("E"), QStringLiteral("%TEMP%"));
  reg.WriteInteger(QStringLiteral("I"), -5);
  reg.WriteBool(QStringLiteral("B"), true);
  reg.WriteFloat(QStringLiteral("F"), 2.5);
  reg.WriteCurrency(QStringLiteral("C"), Currency::FromUnits(12, 3400));
  const QDateTime when(QDate(2017, 4, 30), QTime(12, 0));
  reg.WriteDateTime(QStringLiteral("D"), when);
  reg.WriteBinaryData(QStringLiteral("Bin"), "\x01\xAB", 2);
  reg.WriteBinaryData(QStringLiteral("Empty"), "", 0);
  EXPECT_EQ(reg.LastError(), 0);
  EXPECT_EQ(reg.LastErrorMsg(), QString());
  reg.CloseKey();

  // A second object reads the values back, so they must have reached the hive and not just the
  // first object.
  TRegistry again(locations_);
  ASSERT_TRUE(again.OpenKeyReadOnly(QStringLiteral("\\Software\\Morvik\\X")));
  // Written as "S" and read as "s": value names are matched without regard to case.
  EXPECT_EQ(again.ReadString(QStringLiteral("s")), QStringLiteral("tekst ż"));
  EXPECT_EQ(again.GetDataType(QStringLiteral("E")), rdExpandString);
  EXPECT_EQ(again.ReadInteger(QStringLiteral("I")), -5);
  EXPECT_TRUE(again.ReadBool(QStringLiteral("B")));
  EXPECT_EQ(again.ReadFloat(QStringLiteral("F")), 2.5);
  // A currency has four implied decimals: 12 × 10000 + 3400 = 123400, which is 12.34.
  EXPECT_EQ(again.ReadCurrency(QStringLiteral("C")).Raw(), 123400);
  EXPECT_EQ(again.ReadDateTime(QStringLiteral("D")), when);
  // Seven characters and the terminating zero make 8 UTF-16 units of 2 bytes, 16 in all.
  EXPECT_EQ(again.GetDataSize(QStringLiteral("S")), 16);
  EXPECT_EQ(again.GetDataSize(QStringLiteral("missing")), -1);
  char buf[4] = {};
  EXPECT_EQ(again.ReadBinaryData(QStringLiteral("Bin"), buf, 4), 2);
  EXPECT_EQ(QByteArray(buf, 2), QByteArray("\x01\xAB"));
  // The value has two bytes and the buffer room for one: the call raises instead of cutting the
  // value short.
  EXPECT_THROW(again.ReadBinaryData(QStringLiteral("Bin"), buf, 1), ERegistryException);

  // Reading the wrong type, a text as a number, a missing value.
  EXPECT_EQ(again.ReadInteger(QStringLiteral("S")), 0);
  // A missing integer raises here because no marker covers the key; under marker 1 the same read
  // gives 0, as a later test checks.
  try {
    again.ReadInteger(QStringLiteral("missing"));
    FAIL();
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Failed to get data for 'missing'"));
  }
  // Unlike an integer, a missing string does not raise but reads as empty, so a caller needs
  // ValueExists to tell the two apart.
  EXPECT_EQ(again.ReadString(QStringLiteral("missing")), QString());
  try {
    again.ReadString(QStringLiteral("I"));
    FAIL();
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid data type for 'I'"));
  }
  EXPECT_THROW(again.ReadFloat(QStringLiteral("I")), ERegistryException);

  // With true as its second argument the number is printed as unsigned hex: -5 in 32 bits is
  // 0x100000000 - 5 = FFFFFFFB.
  EXPECT_EQ(again.GetDataAsString(QStringLiteral("I"), true), QStringLiteral("dword:FFFFFFFB"));
  EXPECT_EQ(again.GetDataAsString(QStringLiteral("I")), QStringLiteral("-5"));
  EXPECT_EQ(again.GetDataAsString(QStringLiteral("Bin"), true), QStringLiteral("hex:01,AB"));
  QStringList lines;
  again.GetValueNamesAndValues(lines, false);
  EXPECT_TRUE(lines.contains(QStringLiteral("Empty=")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Bin=01,AB")));
  EXPECT_TRUE(lines.contains(QStringLiteral("S=tekst ż")));
  again.WriteString(QStringLiteral("S"), QStringLiteral("x"));  // read-only key: refused
  // A refused write does not raise; the caller learns of it from LastError() alone.
  EXPECT_EQ(again.LastError(), RegAccessDenied);
  EXPECT_EQ(again.LastErrorMsg(), QStringLiteral("Odmowa dostępu."));
}

TEST_F(RegistryTest, KeysListDeleteAndResolveRelativePaths) {
  TRegistry reg(locations_);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Morvik"), true));
  // Without a leading backslash the path continues from the current key, here \Software\Morvik.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("A\\A1"), true));
  EXPECT_EQ(reg.CurrentKey().FPath, QStringLiteral("\\Software\\Morvik\\A\\A1"));
  reg.WriteString(QStringLiteral("v"), QStringLiteral("1"));
  // The leading backslash starts from the root, although the current key is now A\A1.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Morvik\\B"), true));
  // Closing the key makes the next relative path count from the root again; otherwise
  // Software\Morvik would be looked up below B.
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Morvik"), false));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("A\\A1")));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\Software")));
  EXPECT_FALSE(reg.KeyExists(QStringLiteral("C")));
  QStringList names;
  reg.GetKeyNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  TRegKeyInfo info;
  ASSERT_TRUE(reg.GetKeyInfo(info));
  // Counts the direct sub-keys A and B; A\A1 is not among them.
  EXPECT_EQ(info.NumSubKeys, 2u);
  EXPECT_TRUE(reg.DeleteKey(QStringLiteral("A")));  // with its sub-keys
  EXPECT_FALSE(reg.KeyExists(QStringLiteral("A")));
  EXPECT_FALSE(reg.DeleteKey(QStringLiteral("A")));
  reg.GetKeyNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("B")});

  EXPECT_EQ(TRegistry::RootKeyName(HKEY_LOCAL_MACHINE), QStringLiteral("HKEY_LOCAL_MACHINE"));
  EXPECT_EQ(TRegistry::RootKeyName(HKEY_DYN_DATA), QStringLiteral("HKEY_DYN_DATA"));
  // An unknown root handle gives an empty name and no error.
  EXPECT_EQ(TRegistry::RootKeyName(0x80000010u), QString());
}

TEST_F(RegistryTest, ListingsLeaveOutMarkers) {
  TRegistryStore user = User();
  // Lays out the three marker forms: a value for the whole key, a value named A/UseHKLM for A
  // alone, and a key beside Sub. The last is in lower case, so the test also covers matching
  // without regard to case.
  user.WriteString(QStringLiteral("K"), QStringLiteral("UseHKLM"), QStringLiteral("2"));
  user.WriteString(QStringLiteral("K"), QStringLiteral("A/UseHKLM"), QStringLiteral("2"));
  user.WriteString(QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("a"));
  user.CreateKey(QStringLiteral("K\\Sub/usehklm"));
  user.CreateKey(QStringLiteral("K\\Sub"));
  TRegistry reg(locations_);
  // The markers must stay out of the listings even with the machine side switched off.
  reg.SetUseLocalMachine(false);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("K"), false));
  QStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("A")});
  reg.GetKeyNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("Sub")});
}

// ---- Redirection ----------------------------------------------------------------

TEST_F(RegistryTest, MarkerTwoServesTheKeyFromTheMachineHive) {
  TRegistryStore machine = Machine();
  machine.WriteString(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("UseHKLM"), QStringLiteral("2"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("A"), QStringLiteral("machine"));
  TRegistry reg(locations_);
  // The user hive has no such key, yet it opens because marker 2 serves it from the machine; the
  // next line checks that opening did not create it there.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Morvik\\X"), false));
  EXPECT_FALSE(User().KeyExists(QStringLiteral("Software\\Morvik\\X")));
  EXPECT_EQ(reg.ReadString(QStringLiteral("A")), QStringLiteral("machine"));
  EXPECT_TRUE(reg.ValueExists(QStringLiteral("A")));
  QStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("A")});
  // An empty name asks about the current key itself.
  EXPECT_TRUE(reg.KeyExists(QString()));

  // A writable machine hive (an administrator) takes the write.
  reg.WriteString(QStringLiteral("A"), QStringLiteral("changed"));
  QString value;
  EXPECT_TRUE(Machine().ReadString(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("A"), value));
  EXPECT_EQ(value, QStringLiteral("changed"));
  EXPECT_FALSE(User().KeyExists(QStringLiteral("Software\\Morvik\\X")));
  // Longer than the delay of about 100 ms before a report is shown, so an empty list really means
  // that nothing was reported.
  Pump(150);
  EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(RegistryTest, FailedMachineWritesAreReportedOnceTogether) {
  TRegistryStore machine = Machine();
  machine.WriteString(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("UseHKLM"), QStringLiteral("2"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("A"), QStringLiteral("same"));
  MachineReadOnly();
  // Taken once the layout is complete, so comparing the bytes later proves that the refused writes
  // left the file alone.
  const QByteArray before = ReadAll(locations_.machine.file);
  TRegistry reg(locations_);
  // Opening with creation allowed succeeds even though the machine hive is read-only; it is the
  // write that fails and gets reported.
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Morvik\\X"), true));

  reg.WriteString(QStringLiteral("A"), QStringLiteral("same"));  // already there: nothing written
  // A machine-served key the machine does not have: zero bytes count as held.
  TRegistry child(locations_);
  ASSERT_TRUE(child.OpenKey(QStringLiteral("Software\\Morvik\\X\\New"), true));
  child.WriteInteger(QStringLiteral("Zero"), 0);
  child.WriteString(QStringLiteral("Empty"), QString());
  Pump(150);
  EXPECT_TRUE(shown_.isEmpty());

  reg.WriteString(QStringLiteral("A"), QStringLiteral("other"));
  reg.WriteString(QStringLiteral("A"), QStringLiteral("other"));  // the same failure again
  EXPECT_TRUE(shown_.isEmpty());                                   // shown ~100 ms later
  // A loaded machine may run the report's timer late: wait for it, then a
  // while longer, so that a second showing of the same failure would count.
  ASSERT_TRUE(PumpUntil([&] { return !shown_.isEmpty(); }, 10000));
  Pump(200);
  // Two identical failures give one showing, because equal reports are merged.
  ASSERT_EQ(shown_.size(), 1);
  // Error 5 is the Windows code for access denied; the text also names the key and the value.
  EXPECT_EQ(shown_[0],
            QStringLiteral("Wystąpił błąd nr.\"5\" zapisu w kluczu \"Software\\Morvik\\X\" wartości \"A\". Prawdopodobnie "
                           "użytkownik nie ma uprawnień do zapisywania danych w tej lokalizacji rejestru "
                           "HKEY_LOCAL_MACHINE."));
  EXPECT_EQ(ReadAll(locations_.machine.file), before);
  EXPECT_FALSE(User().KeyExists(QStringLiteral("Software\\Morvik\\X")));

  // A new failure shows again, with the earlier one.
  EXPECT_FALSE(reg.DeleteValue(QStringLiteral("A")));
  ASSERT_TRUE(PumpUntil([&] { return shown_.size() >= 2; }, 10000));
  Pump(200);
  ASSERT_EQ(shown_.size(), 2);
  // The second showing repeats the first text, then a blank line, then the new failure, which is
  // why the test compares the beginning.
  EXPECT_TRUE(shown_[1].startsWith(shown_[0] + QStringLiteral("\n\nWystąpił błąd nr \"5\" usuwania wartości \"A\"")));
  EXPECT_EQ(TRaportList::Instance().Count(), 2);
}

TEST_F(RegistryTest, MarkerOneFallsBackToTheMachineForMissingValues) {
  TRegistryStore machine = Machine();
  machine.WriteString(QStringLiteral("Software\\Morvik\\Y"), QStringLiteral("UseHKLM"), QStringLiteral("1"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\Y"), QStringLiteral("OnlyMachine"), QStringLiteral("m"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\Y"), QStringLiteral("Both"), QStringLiteral("m"));
  User().WriteString(QStringLiteral("Software\\Morvik\\Y"), QStringLiteral("Both"), QStringLiteral("u"));
  TRegistry reg(locations_);
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Morvik\\Y")));
  // Under marker 1 the user's value wins and the machine fills the gaps: OnlyMachine comes from
  // there, while Both stays "u".
  EXPECT_EQ(reg.ReadString(QStringLiteral("OnlyMachine")), QStringLiteral("m"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Both")), QStringLiteral("u"));
  // Nothing on either side: no exception, 0.
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("Nowhere")), 0);
  // The mild treatment of missing values covers the integer read but not the float read, which
  // still raises.
  EXPECT_THROW(reg.ReadFloat(QStringLiteral("Nowhere")), ERegistryException);

  // A key only the machine has opens read-only from there.
  machine.WriteString(QStringLiteral("Software\\Morvik\\Y\\Deep"), QStringLiteral("d"), QStringLiteral("1"));
  TRegistry other(locations_);
  ASSERT_TRUE(other.OpenKeyReadOnly(QStringLiteral("Software\\Morvik\\Y\\Deep")));
  EXPECT_EQ(other.ReadString(QStringLiteral("d")), QStringLiteral("1"));
}

TEST_F(RegistryTest, MarkersApplyPerValueAndThroughAncestors) {
  TRegistryStore machine = Machine();
  // A marker for one value is named after it, A/UseHKLM, and leaves the other values of the key
  // alone.
  machine.WriteString(QStringLiteral("Software\\Morvik\\V"), QStringLiteral("A/UseHKLM"), QStringLiteral("2"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\V"), QStringLiteral("A"), QStringLiteral("machine A"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\V"), QStringLiteral("B"), QStringLiteral("machine B"));
  machine.WriteString(QStringLiteral("Software\\Corp"), QStringLiteral("UseHKLM"), QStringLiteral("2"));
  machine.WriteString(QStringLiteral("Software\\Corp\\Sub\\Deep"), QStringLiteral("x"), QStringLiteral("deep"));
  User().WriteString(QStringLiteral("Software\\Morvik\\V"), QStringLiteral("B"), QStringLiteral("user B"));

  TRegistry reg(locations_);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Morvik\\V"), false));
  EXPECT_EQ(reg.ReadString(QStringLiteral("A")), QStringLiteral("machine A"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("B")), QStringLiteral("user B"));
  // The mode is asked of an object on the machine hive, since that is where the markers are kept.
  // B exists there too, but without a marker it counts for nothing.
  EXPECT_EQ(MachineSide().GetHKLMMode(QStringLiteral("\\Software\\Morvik\\V"), QStringLiteral("A")), hmMachine);
  EXPECT_EQ(MachineSide().GetHKLMMode(QStringLiteral("\\Software\\Morvik\\V"), QStringLiteral("B")), hmNone);

  TRegistry corp(locations_);
  // The marker stands two levels up, on Software\Corp, and applies to the keys below it.
  ASSERT_TRUE(corp.OpenKey(QStringLiteral("Software\\Corp\\Sub\\Deep"), false));
  EXPECT_EQ(corp.ReadString(QStringLiteral("x")), QStringLiteral("deep"));

  // A marker that is not a number is no marker.
  machine.WriteString(QStringLiteral("Software\\Odd"), QStringLiteral("UseHKLM"), QStringLiteral("tak"));
  machine.WriteString(QStringLiteral("Software\\Odd"), QStringLiteral("v"), QStringLiteral("m"));
  TRegistry odd(locations_);
  // The user hive has no such key, and "tak" redirects nothing, so there is nowhere to open it
  // from.
  EXPECT_FALSE(odd.OpenKey(QStringLiteral("Software\\Odd"), false));
}

TEST_F(RegistryTest, MarkerTwelveSendsReadsToTheDefaultKey) {
  TRegistryStore machine = Machine();
  // The key itself is missing on the machine side; its marker key says 12.
  machine.WriteString(QStringLiteral("Software\\Morvik\\Z/UseHKLM"), QString(), QStringLiteral("12"));
  // Two keys beside the missing Z take part: Z/UseHKLM says 12 in its unnamed value, and Z/default
  // holds the values to serve. The marker 2 inside the latter makes the mode hmMachineDefault.
  machine.WriteString(QStringLiteral("Software\\Morvik\\Z/default"), QStringLiteral("UseHKLM"), QStringLiteral("2"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\Z/default"), QStringLiteral("Server"), QStringLiteral("dflt"));
  TRegistry reg(locations_);
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Morvik\\Z"), false));
  EXPECT_EQ(MachineSide().GetHKLMMode(QStringLiteral("\\Software\\Morvik\\Z"), QString()), hmMachineDefault);
  EXPECT_EQ(reg.ReadString(QStringLiteral("Server")), QStringLiteral("dflt"));
  EXPECT_EQ(reg.CurrentKey().FPath, QStringLiteral("\\Software\\Morvik\\Z"));  // restored after the repetition
  EXPECT_TRUE(reg.KeyExists(QString()));
  QStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names, QStringList{QStringLiteral("Server")});
  // The default key's value counts as held: writing it again writes nothing.
  MachineReadOnly();
  // Opened with creation allowed on a read-only hive. If the default key's value did not count as
  // held, the write would fail and a report would appear.
  TRegistry writer(locations_);
  ASSERT_TRUE(writer.OpenKey(QStringLiteral("Software\\Morvik\\Z"), true));
  writer.WriteString(QStringLiteral("Server"), QStringLiteral("dflt"));
  Pump(150);
  EXPECT_TRUE(shown_.isEmpty());
}

// Every routed operation under every redirection mode, on a key whose user
// side holds U (and sub-key UK), whose machine side holds M (and MK) and
// whose default key holds D (and DK), as each case lays them out. One line
// of observations per case: read-only and plain opening, the three values,
// the key information (values/sub-keys), the listings, KeyExists, the
// integer read of a missing value, the hive a write reaches and what a
// deletion of the written value leaves.
struct RoutingCase {
  const char* name;
  const char* marker;      // "" none, "1", "2": UseHKLM of the key; "12>1", "12>2": marker key 12, default key's marker
  bool userKey;            // the user hive has the key
  bool machineKey;         // the machine hive has the key (with M and MK)
  // The space-separated fields of Observe. When the read-only opening fails, just rw, ro, write
  // and left remain.
  const char* expected;
};

// Lay builds the hives of a case and Observe turns what the operations do into one line, so a
// changed route shows up as a difference in a named field.
class RegistryRoutingTest : public RegistryTest, public ::testing::WithParamInterface<RoutingCase> {
 protected:
  static constexpr const char* kPath = "Software\\Morvik\\R";

  void Lay(const RoutingCase& c) {
    const QString path = QString::fromLatin1(kPath);
    TRegistryStore machine = Machine();
    const QString marker = QString::fromLatin1(c.marker);
    if (c.machineKey) {
      machine.WriteString(path, QStringLiteral("M"), QStringLiteral("m"));
      machine.CreateKey(path + QStringLiteral("\\MK"));
    }
    if (marker == QLatin1String("1") || marker == QLatin1String("2") || marker == QLatin1String("12"))
      machine.WriteString(path, QStringLiteral("UseHKLM"), marker);
    // The marker here is a key beside the missing one, and mid(3) cuts off "12>": for "12>2" the
    // default key gets the marker "2".
    if (marker.startsWith(QLatin1String("12>"))) {
      machine.WriteString(path + QStringLiteral("/UseHKLM"), QString(), QStringLiteral("12"));
      machine.WriteString(path + QStringLiteral("/default"), QStringLiteral("UseHKLM"), marker.mid(3));
    }
    // Also true for a plain "12", so D exists in that case as well. It must still read as "-",
    // because the machine has the key itself and serves that.
    if (marker.startsWith(QLatin1String("12"))) {
      machine.WriteString(path + QStringLiteral("/default"), QStringLiteral("D"), QStringLiteral("d"));
      machine.CreateKey(path + QStringLiteral("/default\\DK"));
    }
    if (c.userKey) {
      TRegistryStore user = User();
      user.WriteString(path, QStringLiteral("U"), QStringLiteral("u"));
      user.CreateKey(path + QStringLiteral("\\UK"));
    }
  }

  QString Observe() {
    const QString path = QString::fromLatin1(kPath);
    const auto yes = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList out;
    {
      // Lives in its own block, so the writable opening is gone before the read-only one starts.
      TRegistry plain(locations_);
      out << QStringLiteral("rw=") + yes(plain.OpenKey(path, false));
    }
    TRegistry reg(locations_);
    const bool open = reg.OpenKeyReadOnly(path);
    out << QStringLiteral("ro=") + yes(open);
    if (open) {
      for (const char* n : {"U", "M", "D"}) {
        const QString name = QString::fromLatin1(n);
        // ReadString gives an empty text for a missing value, so ValueExists is asked first and
        // "-" stands for missing.
        out << name + u'=' + (reg.ValueExists(name) ? reg.ReadString(name) : QStringLiteral("-"));
      }
      TRegKeyInfo info;
      // The value count includes the marker, which the listing leaves out: in the Machine case it
      // is 2, for M and UseHKLM, while names shows just M.
      out << QStringLiteral("info=") +
                 (reg.GetKeyInfo(info) ? QStringLiteral("%1/%2").arg(info.NumValues).arg(info.NumSubKeys)
                                       : QStringLiteral("-"));
      QStringList list;
      reg.GetKeyNames(list);
      out << QStringLiteral("keys=") + list.join(u',');
      reg.GetValueNames(list);
      out << QStringLiteral("names=") + list.join(u',');
      reg.GetValueNamesAndValues(list, false);
      out << QStringLiteral("lines=") + list.join(u',');
      out << QStringLiteral("exists=") + yes(reg.KeyExists(QString()));
      QString integer;
      // The missing integer tells the modes apart: marker 1 gives 0, while no marker and marker 2
      // raise.
      try {
        integer = QString::number(reg.ReadInteger(QStringLiteral("Nowhere")));
      } catch (const ERegistryException&) {
        integer = QStringLiteral("raises");
      }
      out << QStringLiteral("int=") + integer;
    }
    reg.CloseKey();
    TRegistry writer(locations_);
    if (writer.OpenKey(path, true)) writer.WriteString(QStringLiteral("W"), QStringLiteral("w"));
    QString value;
    QString where;
    // Looks into both stores directly, past the routing under test, to see where the value landed.
    if (User().ReadString(path, QStringLiteral("W"), value)) where += u'u';
    if (Machine().ReadString(path, QStringLiteral("W"), value)) where += u'm';
    out << QStringLiteral("write=") + (where.isEmpty() ? QStringLiteral("-") : where);
    // The deletion takes the same side as the write.
    if (writer.CurrentKey().Opened) writer.DeleteValue(QStringLiteral("W"));
    where.clear();
    // Anything but "-" now means that the deletion did not remove what the write had put there.
    if (User().ReadString(path, QStringLiteral("W"), value)) where += u'u';
    if (Machine().ReadString(path, QStringLiteral("W"), value)) where += u'm';
    out << QStringLiteral("left=") + (where.isEmpty() ? QStringLiteral("-") : where);
    return out.join(u' ');
  }
};

TEST_P(RegistryRoutingTest, EachOperationTakesItsSide) {
  Lay(GetParam());
  // Compared as std::string so that a failure prints both lines in readable form.
  EXPECT_EQ(Observe().toStdString(), std::string(GetParam().expected));
}

// Take UserThenMachineWithoutUserKey: a plain opening needs the user's key and fails (rw=0), the
// read-only one falls back to the machine (ro=1, M=m), and the write creates the key on the user
// side (write=u). With "12>1" and no user key even the read-only opening fails, since the machine
// lacks the key itself. With a user key D is still found, though the listings show the user side
// alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, RegistryRoutingTest,
    ::testing::Values(
        RoutingCase{"NoMarker", "", true, true,
                    "rw=1 ro=1 U=u M=- D=- info=1/1 keys=UK names=U lines=U=u exists=1 int=raises write=u left=-"},
        RoutingCase{"UserThenMachine", "1", true, true,
                    "rw=1 ro=1 U=u M=m D=- info=1/1 keys=UK names=U lines=U=u exists=1 int=0 write=u left=-"},
        RoutingCase{"UserThenMachineWithoutUserKey", "1", false, true,
                    "rw=0 ro=1 U=- M=m D=- info=2/1 keys=MK names=M lines=M=m exists=1 int=0 write=u left=-"},
        RoutingCase{"Machine", "2", false, true,
                    "rw=1 ro=1 U=- M=m D=- info=2/1 keys=MK names=M lines=M=m exists=1 int=raises write=m left=-"},
        RoutingCase{"MachineDefaultDirect", "12", false, true,
                    "rw=1 ro=1 U=- M=m D=- info=2/1 keys=MK names=M lines=M=m exists=1 int=raises write=m left=-"},
        RoutingCase{"UserThenMachineDefault", "12>1", true, false,
                    "rw=1 ro=1 U=u M=- D=d info=1/1 keys=UK names=U lines=U=u exists=1 int=0 write=u left=-"},
        RoutingCase{"UserThenMachineDefaultWithoutUserKey", "12>1", false, false,
                    "rw=0 ro=0 write=u left=-"},
        // The write makes the key on the machine side, so its marker key no
        // longer applies and the deletion goes to the user side.
        RoutingCase{"MachineDefault", "12>2", false, false,
                    "rw=1 ro=1 U=- M=- D=d info=2/1 keys=DK names=D lines=D=d exists=1 int=raises write=m left=m"},
        RoutingCase{"MachineDefaultWithUserKey", "12>2", true, false,
                    "rw=1 ro=1 U=- M=- D=d info=2/1 keys=DK names=D lines=D=d exists=1 int=raises write=m left=m"}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

// ---- INI views -----------------------------------------------------------------

TEST_F(RegistryTest, RegIniFileOnAMissingKeyCreatesNothingUntilWritten) {
  // The view is built on a key that does not exist. Reads give the default, listings are empty,
  // and none of them may create the key.
  TRegIniFile ini(QStringLiteral("Software\\Morvik"), locations_);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Internet"), QStringLiteral("Settings"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Internet"), QStringLiteral("Settings"), QString()), QString());
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("Listonar"), QStringLiteral("On"), false));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_TRUE(sections.isEmpty());
  ini.EraseSection(QStringLiteral("Internet"));  // never reaches a key elsewhere
  EXPECT_FALSE(User().KeyExists(QStringLiteral("Software")));

  User().CreateKey(QStringLiteral("Internet"));  // a top-level key of the same name stays
  // Software\Morvik is missing, so a section name looked up from the root would hit this key and
  // delete it. EraseSection has to do nothing instead.
  ini.EraseSection(QStringLiteral("Internet"));
  EXPECT_TRUE(User().KeyExists(QStringLiteral("Internet")));

  ini.WriteBool(QStringLiteral("Listonar"), QStringLiteral("On"), true);
  QString text;
  EXPECT_TRUE(User().ReadString(QStringLiteral("Software\\Morvik\\Listonar"), QStringLiteral("On"), text));
  // This view stores a Boolean as the text "1", not as a number.
  EXPECT_EQ(text, QStringLiteral("1"));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Listonar"), QStringLiteral("On"), false));
  ini.WriteInteger(QStringLiteral("Listonar"), QStringLiteral("N"), 42);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Listonar"), QStringLiteral("N"), 0), 42);
  ini.ReadSections(sections);
  EXPECT_EQ(sections, QStringList{QStringLiteral("Listonar")});
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("Listonar"), values);
  // The lines come in the order of writing, On before N, and not sorted by name.
  EXPECT_EQ(values, (QStringList{QStringLiteral("On=1"), QStringLiteral("N=42")}));
  // Despite its name, DeleteKey of a view removes one value of a section; N and the section itself
  // remain.
  ini.DeleteKey(QStringLiteral("Listonar"), QStringLiteral("On"));
  ini.ReadSection(QStringLiteral("Listonar"), values);
  EXPECT_EQ(values, QStringList{QStringLiteral("N")});
  EXPECT_EQ(ini.CurrentKey().FPath, QStringLiteral("\\Software\\Morvik"));  // sections leave the selection alone
}

TEST_F(RegistryTest, IntegersOfTheTwoViews) {
  // TRegistryIniFile writes a new integer as a number and reads both numbers and texts.
  // TRegIniFile works with texts alone and raises on a number.
  TRegistryIniFile view(QStringLiteral("Software\\Morvik"), locations_);
  view.WriteInteger(QStringLiteral("S"), QStringLiteral("dword"), 7);
  TRegIniFile plain(QStringLiteral("Software\\Morvik"), locations_);
  try {
    plain.ReadInteger(QStringLiteral("S"), QStringLiteral("dword"), 0);
    FAIL();
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid data type for 'dword'"));
  }
  EXPECT_EQ(view.ReadInteger(QStringLiteral("S"), QStringLiteral("dword"), 0), 7);
  plain.WriteInteger(QStringLiteral("S"), QStringLiteral("text"), 8);
  EXPECT_EQ(view.ReadInteger(QStringLiteral("S"), QStringLiteral("text"), 0), 8);
  view.WriteInteger(QStringLiteral("S"), QStringLiteral("text"), 9);  // stays a text
  // Reading through the text view proves the type: had the value become a number, this call would
  // raise as above.
  EXPECT_EQ(plain.ReadInteger(QStringLiteral("S"), QStringLiteral("text"), 0), 9);
  EXPECT_EQ(view.ReadInteger(QStringLiteral("S"), QStringLiteral("missing"), -1), -1);

  const QDateTime when(QDate(2017, 12, 31), QTime(23, 59, 58));
  view.WriteDateTime(QStringLiteral("S"), QStringLiteral("when"), when);
  EXPECT_EQ(view.ReadDateTime(QStringLiteral("S"), QStringLiteral("when"), QDateTime()), when);
  // The same stored value read as a date; the time 23:59:58 is dropped and does not round up to
  // the next day.
  EXPECT_EQ(view.ReadDate(QStringLiteral("S"), QStringLiteral("when"), QDate()), when.date());
  EXPECT_EQ(view.ReadFloat(QStringLiteral("S"), QStringLiteral("missing"), 1.25), 1.25);
  // The default covers a missing value, not one of the wrong type.
  EXPECT_THROW(view.ReadFloat(QStringLiteral("S"), QStringLiteral("text"), 0), ERegistryException);

  QByteArray bytes("\x05\x06\x07", 3);
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  // The stream is written from its current position, so the byte 05 is left out and two bytes are
  // stored.
  in.seek(1);
  view.WriteBinaryStream(QStringLiteral("S"), QStringLiteral("bin"), in);
  QBuffer out;
  out.open(QIODevice::ReadWrite);
  EXPECT_EQ(view.ReadBinaryStream(QStringLiteral("S"), QStringLiteral("bin"), out), 2);
  EXPECT_EQ(out.data(), QByteArray("\x06\x07"));
  EXPECT_TRUE(view.ValueExists(QStringLiteral("S"), QStringLiteral("BIN")));
  EXPECT_TRUE(view.SectionExists(QStringLiteral("S")));
}

TEST_F(RegistryTest, SubSectionsAreWalkedDepthFirst) {
  TRegistryStore user = User();
  // Creating the deep keys creates the parents Sec and A on the way.
  for (const char* key : {"Root\\Sec\\A\\A1", "Root\\Sec\\A\\A2", "Root\\Sec\\B"})
    user.CreateKey(QString::fromLatin1(key));
  TRegistryIniFile view(QStringLiteral("Root"), locations_);
  QStringList list;
  view.ReadSubSections(QStringLiteral("Sec"), list, true);
  // The names are relative to the section, and a parent comes before its sub-keys.
  EXPECT_EQ(list, (QStringList{QStringLiteral("A"), QStringLiteral("A\\A1"), QStringLiteral("A\\A2"), QStringLiteral("B")}));
  view.ReadSubSections(QStringLiteral("Sec"), list, false);
  // The list is replaced and not added to: the four names from the call before are gone.
  EXPECT_EQ(list, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  view.ReadSections(QStringLiteral("Missing"), list);
  EXPECT_TRUE(list.isEmpty());
  // Removes the section together with the sub-keys below it.
  view.EraseSection(QStringLiteral("Sec"));
  EXPECT_FALSE(user.KeyExists(QStringLiteral("Root\\Sec")));
}

TEST_F(RegistryTest, ViewsFollowMachineMarkers) {
  TRegistryStore machine = Machine();
  // The user hive holds nothing at all here; the marker sits on the section's key and not on the
  // key the view is built on.
  machine.WriteString(QStringLiteral("Software\\Morvik\\Internet"), QStringLiteral("UseHKLM"), QStringLiteral("2"));
  machine.WriteString(QStringLiteral("Software\\Morvik\\Internet"), QStringLiteral("Settings"), QStringLiteral("packed"));
  TRegIniFile ini(QStringLiteral("Software\\Morvik"), locations_);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Internet"), QStringLiteral("Settings"), QString()), QStringLiteral("packed"));
  QStringList values;
  ini.ReadSectionValues(QStringLiteral("Internet"), values);
  // The marker value is in the same section but must not show up among its lines.
  EXPECT_EQ(values, QStringList{QStringLiteral("Settings=packed")});
}

TEST(RegistryDateTest, DayNumbersOfTheClassLibrary) {
  // Day 0 is 30 December 1899.
  EXPECT_EQ(TRegistry::DateTimeToDouble(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
  // Two whole days after day 0, and 18:00 is 18/24 = 0.75 of a day.
  EXPECT_EQ(TRegistry::DateTimeToDouble(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
  // Before day 0 the whole part carries the sign, but the fraction still counts forward from
  // midnight: one day back and 6/24 give -1.25 and not -0.75.
  EXPECT_EQ(TRegistry::DateTimeToDouble(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
  EXPECT_EQ(TRegistry::DoubleToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  EXPECT_EQ(TRegistry::DoubleToDateTime(42855.5), QDateTime(QDate(2017, 4, 30), QTime(12, 0)));
}

}  // namespace UVosk2LIBRegistry_test
