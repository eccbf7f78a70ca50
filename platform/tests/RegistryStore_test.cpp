/*
 * Exercises a store of registry-like keys and typed values that lives in one text file. The
 * fixture gives each test its own temporary folder and a location naming the file. Several tests
 * write through one TRegistryStore and read through a second one built on the same location, so
 * the answer has to come from the file and not from the first object's memory. Others put raw text
 * into the file to check how hand-written, damaged or very large content is read. The test of the
 * default locations needs no folder and works on an environment variable, which it puts back.
 */
#include "platform/RegistryStore.h"

#include "testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "testing/FuzzMutator.h"

#include <sys/stat.h>

#include <functional>
#include <random>

namespace RegistryStore_test {

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = koltar::testing::MakeTempDir(QStringLiteral("reg"));
    // The "hive" folder does not exist yet. Tests that begin with a store write rely on the store
    // to create it; tests that begin with a raw file call mkpath first.
    location_.file = dir_ + QStringLiteral("/hive/registry.ini");
  }
  QString dir_;
  TRegistryStore::TLocation location_;
};

}  // namespace

TEST_F(RegistryStoreTest, ValuesKeepTheirTypesAndBytesAcrossObjects) {
  TRegistryStore store(location_);
  // This also creates the parent Software\Morvik, which the SetValue calls below need because
  // SetValue does not create keys.
  EXPECT_EQ(store.CreateKey(QStringLiteral("Software\\Morvik\\Internet")), RegOk);
  // The text holds a line break, ";", Polish letters and a literal "%41", which must come back as
  // these three characters and not as "A".
  EXPECT_EQ(store.SetValue(QStringLiteral("Software\\Morvik\\Internet"), QStringLiteral("Settings"), RegSz,
                           TRegistryStore::StringData(QStringLiteral("proxy=a;b\r\nzażółć %41"))),
            RegOk);
  // The key is spelled in lower case yet has to reach the one created above. The number is beyond
  // the signed 32-bit range, so a signed conversion on the way would show.
  EXPECT_EQ(store.WriteDword(QStringLiteral("software\\morvik"), QStringLiteral("Count"), 0xFFFFFFFEu), RegOk);
  // The length is given because the first byte is zero; without it the constructor would stop
  // there and make an empty array.
  const QByteArray blob("\x00\x01\xFF", 3);
  EXPECT_EQ(store.SetValue(QStringLiteral("Software\\Morvik"), QStringLiteral("Blob"), RegBinary, blob), RegOk);
  // A value of no bytes still exists: the query below must return RegOk with empty data, unlike
  // the RegFileNotFound of a missing name.
  EXPECT_EQ(store.SetValue(QStringLiteral("Software\\Morvik"), QStringLiteral("Empty"), RegBinary, QByteArray()), RegOk);
  // The empty name addresses the key's unnamed value, which is stored and listed like the named
  // ones.
  EXPECT_EQ(store.SetValue(QStringLiteral("Software\\Morvik"), QString(), RegExpandSz,
                           TRegistryStore::StringData(QStringLiteral("%TEMP%"))),
            RegOk);
  // A string value whose bytes are not a clean text keeps its bytes.
  const QByteArray odd("a\0b", 3);
  // The name contains "=", "[", "]" and ";", which also occur as syntax in the file, so it comes
  // back whole only if the writer escapes it.
  EXPECT_EQ(store.SetValue(QStringLiteral("Software\\Morvik"), QStringLiteral("Odd=[name];"), RegSz, odd), RegOk);

  TRegistryStore other(location_);
  TRegStoreValue v;
  ASSERT_EQ(other.QueryValue(QStringLiteral("SOFTWARE\\Morvik\\internet"), QStringLiteral("settings"), v), RegOk);
  EXPECT_EQ(v.type, RegSz);
  EXPECT_EQ(TRegistryStore::DataString(v.data), QStringLiteral("proxy=a;b\r\nzażółć %41"));
  quint32 count = 0;
  EXPECT_TRUE(other.ReadDword(QStringLiteral("Software\\Morvik"), QStringLiteral("COUNT"), count));
  EXPECT_EQ(count, 0xFFFFFFFEu);
  ASSERT_EQ(other.QueryValue(QStringLiteral("Software\\Morvik"), QStringLiteral("Blob"), v), RegOk);
  EXPECT_EQ(v.type, RegBinary);
  EXPECT_EQ(v.data, blob);
  ASSERT_EQ(other.QueryValue(QStringLiteral("Software\\Morvik"), QStringLiteral("Empty"), v), RegOk);
  EXPECT_TRUE(v.data.isEmpty());
  ASSERT_EQ(other.QueryValue(QStringLiteral("Software\\Morvik"), QString(), v), RegOk);
  EXPECT_EQ(v.type, RegExpandSz);
  ASSERT_EQ(other.QueryValue(QStringLiteral("Software\\Morvik"), QStringLiteral("odd=[NAME];"), v), RegOk);
  EXPECT_EQ(v.data, odd);
  EXPECT_EQ(other.QueryValue(QStringLiteral("Software\\Morvik"), QStringLiteral("missing"), v), RegFileNotFound);
  EXPECT_EQ(other.QueryValue(QStringLiteral("Software\\Nowhere"), QStringLiteral("x"), v), RegFileNotFound);

  // Values are listed in writing order; sub-keys by name.
  QList<TRegStoreValue> values;
  ASSERT_EQ(other.EnumValues(QStringLiteral("Software\\Morvik"), values), RegOk);
  QStringList names;
  for (const auto& value : values) names.append(value.name);
  // The names keep the letter case they were written with, although the queries above used other
  // spellings such as "COUNT".
  EXPECT_EQ(names, (QStringList{QStringLiteral("Count"), QStringLiteral("Blob"), QStringLiteral("Empty"), QString(),
                                QStringLiteral("Odd=[name];")}));
}

TEST_F(RegistryStoreTest, KeyPathsAreDataNotFilePaths) {
  TRegistryStore store(location_);
  // Only the backslash separates keys, so this is a path of six: "..", "..", "etc/passwd", "[x]",
  // " lead and trail " with its blanks, and "a=b;c".
  const QString evil = QStringLiteral("..\\..\\etc/passwd\\[x]\\ lead and trail \\a=b;c");
  // WriteString creates the missing keys of the path itself, whereas SetValue on a missing key
  // returns RegFileNotFound.
  EXPECT_EQ(store.WriteString(evil, QStringLiteral("../v"), QStringLiteral("1")), RegOk);
  // One file, nothing else left beside it (the lock file goes after the change).
  EXPECT_EQ(QDir(dir_ + QStringLiteral("/hive")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("registry.ini")}));
  EXPECT_FALSE(QFileInfo::exists(dir_ + QStringLiteral("/etc")));
  TRegistryStore other(location_);
  QString value;
  EXPECT_TRUE(other.ReadString(evil, QStringLiteral("../V"), value));
  EXPECT_EQ(value, QStringLiteral("1"));
  QStringList subKeys;
  other.EnumKeys(QStringLiteral("..\\..\\etc/passwd\\[x]"), subKeys);
  EXPECT_EQ(subKeys, QStringList{QStringLiteral(" lead and trail ")});
  // "/" is part of a name, not a separator.
  other.EnumKeys(QStringLiteral("..\\.."), subKeys);
  // The list still held the result of the call before, so EnumKeys has to replace its contents and
  // not append to them.
  EXPECT_EQ(subKeys, QStringList{QStringLiteral("etc/passwd")});
}

TEST_F(RegistryStoreTest, KeysAreCreatedWithParentsListedAndDeletedLeafFirst) {
  TRegistryStore store(location_);
  EXPECT_FALSE(store.KeyExists(QStringLiteral("A")));
  // The empty path is the root key, which exists even before a file has been written, and which
  // DeleteKey refuses to remove further down.
  EXPECT_TRUE(store.KeyExists(QString()));
  // The trailing backslash adds no empty key below C.
  EXPECT_EQ(store.CreateKey(QStringLiteral("A\\B\\C\\")), RegOk);
  EXPECT_EQ(store.CreateKey(QStringLiteral("A\\b b")), RegOk);
  EXPECT_EQ(store.CreateKey(QStringLiteral("A\\a")), RegOk);
  EXPECT_TRUE(store.KeyExists(QStringLiteral("a\\b")));
  QStringList names;
  EXPECT_EQ(store.EnumKeys(QStringLiteral("A"), names), RegOk);
  // The order ignores letter case: by character codes "B" would come before "a", and by creation
  // "a" would come last.
  EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b b")}));
  EXPECT_EQ(store.EnumKeys(QStringLiteral("Missing"), names), RegFileNotFound);
  TRegStoreKeyInfo info;
  EXPECT_EQ(store.QueryInfo(QStringLiteral("A"), info), RegOk);
  // Only direct sub-keys count, so C below B is left out. The longest of the three names is "b b",
  // hence the 3 in the next check.
  EXPECT_EQ(info.subKeys, 3u);
  EXPECT_EQ(info.maxSubKeyLen, 3u);

  EXPECT_EQ(store.DeleteKey(QStringLiteral("A\\B")), RegAccessDenied);  // has a sub-key
  EXPECT_EQ(store.DeleteKey(QStringLiteral("A\\B\\C")), RegOk);
  EXPECT_EQ(store.DeleteKey(QStringLiteral("A\\B")), RegOk);
  EXPECT_EQ(store.DeleteKey(QStringLiteral("A\\B")), RegFileNotFound);
  EXPECT_EQ(store.DeleteKey(QString()), RegAccessDenied);
  EXPECT_EQ(store.SetValue(QStringLiteral("A\\Nope"), QStringLiteral("x"), RegDword, TRegistryStore::DwordData(1)),
            RegFileNotFound);
  EXPECT_EQ(store.WriteDword(QStringLiteral("A"), QStringLiteral("x"), 1), RegOk);
  EXPECT_EQ(store.DeleteValue(QStringLiteral("A"), QStringLiteral("X")), RegOk);
  EXPECT_EQ(store.DeleteValue(QStringLiteral("A"), QStringLiteral("X")), RegFileNotFound);
}

TEST_F(RegistryStoreTest, TheUserFileIsPrivateAndChangesFromElsewhereAreSeen) {
  TRegistryStore store(location_);
  EXPECT_EQ(store.WriteString(QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("1")), RegOk);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(location_.file).constData(), &st), 0);
  // The mask drops the file type bits; 0600 lets only the owner read and write.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  TRegistryStore other(location_);
  EXPECT_EQ(other.WriteString(QStringLiteral("K"), QStringLiteral("w"), QStringLiteral("2")), RegOk);
  QString value;
  // The first object had already used the file before the other one changed it, so it must notice
  // the change when reading.
  EXPECT_TRUE(store.ReadString(QStringLiteral("K"), QStringLiteral("w"), value));
  // A write re-reads first, so nothing written elsewhere is lost.
  EXPECT_EQ(store.WriteString(QStringLiteral("K"), QStringLiteral("x"), QStringLiteral("3")), RegOk);
  EXPECT_TRUE(other.ReadString(QStringLiteral("K"), QStringLiteral("w"), value));
  EXPECT_TRUE(other.ReadString(QStringLiteral("K"), QStringLiteral("x"), value));

  // An administrator's hand-written file.
  QFile f(location_.file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // A name may be indented, and data without a type prefix is a plain string. The dword digits are
  // hexadecimal, so 0000000c reads as 12. The broken line and the bad hex data are skipped without
  // losing the values around them.
  f.write("[Software\\Morvik\\X]\n  UseHKLM=2\nN=dword:0000000c\nbroken line\nB=hex:zz\n");
  f.close();
  EXPECT_TRUE(store.ReadString(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("usehklm"), value));
  EXPECT_EQ(value, QStringLiteral("2"));
  quint32 n = 0;
  EXPECT_TRUE(store.ReadDword(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("N"), n));
  EXPECT_EQ(n, 12u);
  TRegStoreValue v;
  EXPECT_EQ(store.QueryValue(QStringLiteral("Software\\Morvik\\X"), QStringLiteral("B"), v), RegFileNotFound);
}

TEST_F(RegistryStoreTest, AReadOnlyHiveRefusesChanges) {
  {
    // The file has to be made by a writable store first, since the read-only one refuses to write.
    TRegistryStore writer(location_);
    ASSERT_EQ(writer.WriteString(QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("1")), RegOk);
  }
  // The bytes are compared at the end, so a refused change may not even rewrite the file with
  // equal content.
  const QByteArray before = ReadAll(location_.file);
  location_.readOnly = true;
  TRegistryStore store(location_);
  EXPECT_FALSE(store.Writable());
  QString value;
  EXPECT_TRUE(store.ReadString(QStringLiteral("K"), QStringLiteral("v"), value));
  EXPECT_EQ(store.WriteString(QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("2")), RegAccessDenied);
  EXPECT_EQ(store.CreateKey(QStringLiteral("New")), RegAccessDenied);
  EXPECT_EQ(store.DeleteValue(QStringLiteral("K"), QStringLiteral("v")), RegAccessDenied);
  EXPECT_EQ(ReadAll(location_.file), before);
}

TEST(RegistryStoreLocationTest, DefaultsFollowTheConfigFolderAndTheMachineSetting) {
  EXPECT_EQ(TRegistryStore::DefaultUserFile(),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QStringLiteral("/koltar2017/registry.ini"));
  // A null array means the variable was not set and an empty one that it was set to nothing; the
  // end of the test uses this to unset it or put the old value back.
  const QByteArray saved = qgetenv("KOLTAR_MACHINE_REGISTRY");
  qunsetenv("KOLTAR_MACHINE_REGISTRY");
  EXPECT_EQ(TRegistryStore::DefaultMachineFile(), QStringLiteral("/etc/xdg/koltar2017/registry.ini"));
  qputenv("KOLTAR_MACHINE_REGISTRY", "/tmp/machine.ini");
  EXPECT_EQ(TRegistryStore::DefaultLocation(TRegHive::LocalMachine).file, QStringLiteral("/tmp/machine.ini"));
  EXPECT_FALSE(TRegistryStore::DefaultLocation(TRegHive::LocalMachine).privateFile);
  if (saved.isNull())
    qunsetenv("KOLTAR_MACHINE_REGISTRY");
  else
    qputenv("KOLTAR_MACHINE_REGISTRY", saved);
}

// Fuzz driver: mutated store files from a fixed seed load without crashing,
// and what a write saves loads back the same.
TEST_F(RegistryStoreTest, FuzzMutatedFilesLoadAndRoundTrip) {
  // The seeds give the mutator valid typed values, escaped names, an empty section name, a byte
  // order mark and stray lines to start from.
  const std::vector<QByteArray> seeds = {
      "[Software\\Morvik\\X]\nUseHKLM=sz:2\nN=dword:0000002a\nB=hex:01,ff\n@=expand:%25T%25\n",
      "[a%5Bb%5D\\%20c]\n%40=sz:%0D%0A\nx=hex(7):61,00,00,00\n[]\nroot=1\n",
      "\xEF\xBB\xBF[\xC5\x81\\\\]\n k = sz: v \n=\n[=]\n;c\n#d\n"};
  // These characters carry meaning in the file, so mutations tend to hit the syntax and not just
  // the data.
  const QByteArray alphabet("[]=%\\@:\n ;,0fxz");
  koltar::testing::SeededMutator mutator(20170531u, koltar::testing::CharTokens(alphabet), seeds);
  QDir().mkpath(QFileInfo(location_.file).absolutePath());
  // Lists a key's own values and then goes down into its sub-keys, one line per value. It is a
  // std::function because the lambda has to call itself by name. At the root the path is empty, so
  // a child's path is its bare name without a leading backslash.
  std::function<void(TRegistryStore&, const QString&, QStringList&)> dump = [&](TRegistryStore& s, const QString& path,
                                                                                 QStringList& out) {
    QList<TRegStoreValue> values;
    s.EnumValues(path, values);
    for (const auto& v : values) out.append(path + u'|' + v.name + u'|' + QString::number(v.type) + u'|' + v.data.toHex());
    QStringList keys;
    s.EnumKeys(path, keys);
    for (const QString& k : keys) dump(s, path.isEmpty() ? k : path + u'\\' + k, out);
  };
  for (int run = 0; run < 400; ++run) {
    QByteArray bytes = mutator.Next();
    QFile f(location_.file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    TRegistryStore store(location_);
    QStringList before;
    dump(store, QString(), before);
    // One run in ten, 40 of the 400, goes on to write; the others only check that loading and
    // listing do not crash.
    if (run % 10 != 0) continue;
    ASSERT_EQ(store.WriteDword(QStringLiteral("Fuzz"), QStringLiteral("run"), quint32(run)), RegOk);
    // The listing is taken again because the write has added the Fuzz key; it is then compared
    // with what a new object reads from the saved file.
    before.clear();
    dump(store, QString(), before);
    TRegistryStore reread(location_);
    QStringList after;
    dump(reread, QString(), after);
    ASSERT_EQ(before, after) << bytes.toHex().constData();
  }
}

// A key of many values (a machine file that an administrator generated):
// reading it and every value costs linear time, so 40,000 values load and
// answer at once; a name written twice keeps its first place and last data,
// whatever its letter case.
TEST_F(RegistryStoreTest, AKeyOfManyValuesIsReadInLinearTime) {
  constexpr int kValues = 40000;
  QByteArray text = "[Software\\Morvik\\Many]\n";
  for (int i = 0; i < kValues; ++i) text += "Wartosc" + QByteArray::number(i) + "=dword:" + QByteArray::number(i, 16) + "\n";
  // Same name as Wartosc7 in another letter case, with a string in place of the number, so type
  // and data both change.
  text += "WARTOSC7=sz:later\n";
  QDir().mkpath(QFileInfo(location_.file).absolutePath());
  QFile f(location_.file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  f.close();

  TRegistryStore store(location_);
  const QString key = QStringLiteral("Software\\Morvik\\Many");
  for (int i = 0; i < kValues; ++i) {
    quint32 v = 0;
    // This value is a string by now and is checked on its own after the loop.
    if (i == 7) continue;
    ASSERT_TRUE(store.ReadDword(key, QStringLiteral("wartosc%1").arg(i), v)) << i;
    ASSERT_EQ(v, quint32(i));
  }
  QString later;
  EXPECT_TRUE(store.ReadString(key, QStringLiteral("Wartosc7"), later));
  EXPECT_EQ(later, QStringLiteral("later"));
  QList<TRegStoreValue> values;
  ASSERT_EQ(store.EnumValues(key, values), RegOk);
  // The repeated name adds no entry, so the count stays at 40,000 although the file has one value
  // line more.
  ASSERT_EQ(values.size(), kValues);
  EXPECT_EQ(values[7].name, QStringLiteral("Wartosc7"));

  // Deleting keeps the others found by name.
  EXPECT_EQ(store.DeleteValue(key, QStringLiteral("wartosc3")), RegOk);
  quint32 v = 0;
  EXPECT_FALSE(store.ReadDword(key, QStringLiteral("Wartosc3"), v));
  // The last value moves up one place when wartosc3 goes, so a by-name index with outdated
  // positions would miss it here.
  EXPECT_TRUE(store.ReadDword(key, QStringLiteral("Wartosc39999"), v));
  EXPECT_EQ(v, 39999u);
}

// A deep key path: every parent exists, in its own letter case, for this
// object and for one that reads the file afresh; a file whose sections name
// only the deepest key gets its parents too.
TEST_F(RegistryStoreTest, ADeepKeyPathHasAllItsParentsAfterWritingAndReading) {
  const int depth = 300;
  QStringList parts;
  for (int i = 0; i < depth; ++i) parts << QStringLiteral("Czesc%1").arg(i);
  const QString path = parts.join(QLatin1Char('\\'));
  TRegistryStore store(location_);
  ASSERT_EQ(store.WriteString(path, QStringLiteral("V"), QStringLiteral("tak")), RegOk);
  // A second branch below the middle adds only what is missing.
  const QString branch = parts.mid(0, depth / 2).join(QLatin1Char('\\')) + QStringLiteral("\\Inna");
  // Creates Inna below the first 150 keys, with the path in upper case. Those keys exist and keep
  // their own spelling; only the new one takes the spelling given, INNA.
  ASSERT_EQ(store.CreateKey(branch.toUpper()), RegOk);
  TRegistryStore other(location_);
  QString value;
  ASSERT_TRUE(other.ReadString(path.toLower(), QStringLiteral("v"), value));
  EXPECT_EQ(value, QStringLiteral("tak"));
  for (int i = 0; i + 1 < depth; ++i) {
    QStringList names;
    ASSERT_EQ(other.EnumKeys(parts.mid(0, i + 1).join(QLatin1Char('\\')), names), RegOk) << i;
    // At i = 149 the key is the last one shared with the second branch, so it has two children,
    // Czesc150 and INNA; elsewhere there is one.
    const QStringList expected = i == depth / 2 - 1 ? QStringList{parts[i + 1], QStringLiteral("INNA")}
                                                    : QStringList{parts[i + 1]};
    ASSERT_EQ(names, expected) << i;
  }

  // The file names the two deepest keys only: their parents need no
  // section of their own.
  const QByteArray written = ReadAll(location_.file);
  EXPECT_EQ(written.count('['), 2) << written.left(300).constData();
  // The path is 2,589 characters long, so the limit is 6,178 bytes. A section for each of the 300
  // levels would repeat the growing path and take hundreds of thousands.
  EXPECT_LT(written.size(), 2 * path.size() + 1000);

  QFile f(location_.file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("[" + QByteArray("A\\B\\C\\D") + "]\nx=sz:1\n");
  f.close();
  TRegistryStore fresh(location_);
  for (const char* key : {"A", "a\\b", "A\\B\\c", "A\\B\\C\\D"}) EXPECT_TRUE(fresh.KeyExists(QString::fromLatin1(key))) << key;
  // C exists only below B; filling in parents must not make it reachable from A.
  EXPECT_FALSE(fresh.KeyExists(QStringLiteral("A\\C")));
}

}  // namespace RegistryStore_test
