/*
 * Checks the histories of typed texts kept per field symbol: which symbols share a history, how
 * the histories are written as text, and when they are stored and read. Each test puts a history
 * module over a settings module, which sits on a store in a temporary ini file. A restart is
 * played by a second settings module over the same store, so that it sees just what was saved. The
 * stored value is Base64 text, which the tests encode and decode themselves to compare it line by
 * line.
 */
#include "shell/uFieldHistoryModule.h"

#include "shell/uOPWZServices.h"
#include "shell/uProgram.h"
#include "shell/uSettingsModule.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/UVosk2LibUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace uFieldHistoryModule_test {

namespace {

class FieldHistoryTest : public ::testing::Test {
 protected:
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("fieldhistory"));
  // The order of these members matters: the store takes its path from folder and settings takes
  // the store, and members are initialised in the order they are declared.
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  TSettingsModule settings{store};

  // Goes through a new settings module, so it gives what reached the store and not what is still
  // pending in settings. The text is still Base64 encoded.
  QString Stored() const { return TSettingsModule(store).Saved().HistoryFields; }
  // Writes raw history lines past the history module, for texts that a test wants to stand in the
  // store exactly as given.
  void Store(const QString& lines) {
    settings.Pending().HistoryFields = EncodeTextBase64(lines);
    settings.Save();
  }
};

// The symbol asked for and the symbol of the entry that has to answer, both in UTF-8.
struct GroupCase {
  const char* symbol;
  const char* history;
};

class FieldHistoryGroups : public FieldHistoryTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(FieldHistoryGroups, ASymbolUsesItsGroupsHistoryInAnyLetterCase) {
  TFieldHistoryModule h(&settings);
  auto s = h.GetFieldSymbol(QString::fromUtf8(GetParam().symbol));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Symbol, QString::fromUtf8(GetParam().history));
  EXPECT_FALSE(s->ReadOnly);
  // Asking by the history's own name must give the same object, or a group's name and its members
  // would collect separate lists.
  EXPECT_EQ(h.GetFieldSymbol(QString::fromUtf8(GetParam().history)), s);
}

// The entry bears its group's spelling and not the caller's: "nazwa" gives "NAZWA". The last case
// belongs to no group and keeps its own name.
INSTANTIATE_TEST_SUITE_P(Groups, FieldHistoryGroups,
                         ::testing::Values(GroupCase{"nip", "nridentyfikacyjny"}, GroupCase{"PESEL", "nridentyfikacyjny"},
                                           GroupCase{"nip_pesel", "nridentyfikacyjny"}, GroupCase{"imie1", "imie"},
                                           GroupCase{"osobaRepr_imie", "imie"}, GroupCase{"Nazwisko1", "nazwisko"},
                                           GroupCase{"osobaRepr_nazwisko", "nazwisko"}, GroupCase{"nazwa", "NAZWA"},
                                           GroupCase{"Adres", "ADRES"}, GroupCase{"miejscowosc", "miejscowosc"}));

TEST_F(FieldHistoryTest, OneHistoryForNipAndPeselKeepingTheFirstSpelling) {
  TFieldHistoryModule h(&settings);
  // An empty symbol gets no entry, so it does not count in the size checked at the end: one entry
  // for nip and pesel together, one for nazwisko.
  EXPECT_EQ(h.GetFieldSymbol(QString()), nullptr);
  auto nip = h.GetFieldSymbol(QStringLiteral("nip"));
  EXPECT_EQ(h.GetFieldSymbol(QStringLiteral("pesel")), nip);
  auto surname = h.GetFieldSymbol(QStringLiteral("nazwisko"));
  surname->Add(QStringLiteral("Kowalska-Łąk"));
  // Differs from the first text by letter case alone, Polish letters included, so it is dropped
  // and the first spelling stays. The empty text after it is dropped too.
  surname->Add(QStringLiteral("KOWALSKA-ŁĄK"));
  surname->Add(QString());
  surname->Add(QStringLiteral("Nowak"));
  EXPECT_EQ(surname->Items, QStringList({"Kowalska-Łąk", "Nowak"}));
  // Removing ignores letter case as adding does: "nowak" takes out "Nowak".
  surname->Remove(QStringLiteral("nowak"));
  EXPECT_EQ(surname->Items, QStringList({"Kowalska-Łąk"}));
  // Entries are made once and kept for the module's life.
  EXPECT_EQ(h.FieldSymbols().size(), 2u);
}

TEST_F(FieldHistoryTest, TheCombinedNamesReadFirstNamesAndSurnamesAndAreNeverWritten) {
  TFieldHistoryModule h(&settings);
  auto combined = h.GetFieldSymbol(QStringLiteral("imie_i_naz"));
  ASSERT_TRUE(combined);
  EXPECT_TRUE(combined->ReadOnly);
  EXPECT_EQ(combined->Symbol, QStringLiteral("imie_i_naz"));
  ASSERT_EQ(combined->Linked.size(), 2u);
  // The linked entries must be the very objects that the single symbols give, so that a name added
  // to either field shows in the combined one at once.
  EXPECT_EQ(combined->Linked[0], h.GetFieldSymbol(QStringLiteral("imie")));
  EXPECT_EQ(combined->Linked[1], h.GetFieldSymbol(QStringLiteral("nazwisko")));
  EXPECT_EQ(h.GetFieldSymbol(QStringLiteral("IMIE_I_NAZ")), combined);
  // Another combined symbol is an entry of its own over the same histories.
  auto other = h.GetFieldSymbol(QStringLiteral("nazwisko_imie1"));
  EXPECT_NE(other, combined);
  EXPECT_EQ(other->Linked[0], combined->Linked[0]);
  combined->Linked[0]->Add(QStringLiteral("Anna"));
  // One line only: the combined entries are read-only and the surname history is empty, so neither
  // is written.
  EXPECT_EQ(h.StoredText(), QStringLiteral("imie=Anna\r\n"));
}

TEST_F(FieldHistoryTest, HistoriesAreKeptAcrossARestart) {
  const QStringList names = {QStringLiteral("Spółdzielnia \"Zgoda\""), QStringLiteral("Kowalski, Nowak i S-ka"),
                             QStringLiteral("Prosta")};
  {
    TFieldHistoryModule h(&settings);
    h.Load();
    for (const QString& n : names) h.GetFieldSymbol(QStringLiteral("nazwa"))->Add(n);
    h.GetFieldSymbol(QStringLiteral("pesel"))->Add(QStringLiteral("44051401458"));
    // Makes a combined entry before saving, to show that it leaves no line in the stored text.
    h.GetFieldSymbol(QStringLiteral("imie_i_naz"));
    h.Save();
  }
  // Lines follow the order in which the entries were made. A text with blanks, commas or quotes is
  // put in quotes with its inner quotes doubled, so "Zgoda" in quotes is stored with two on each
  // side, while Prosta stands bare.
  EXPECT_EQ(DecodeTextBase64(Stored()),
            QStringLiteral("NAZWA=\"Spółdzielnia \"\"Zgoda\"\"\",\"Kowalski, Nowak i S-ka\",Prosta\r\n"
                           "nridentyfikacyjny=44051401458\r\n"));
  TSettingsModule again(store);
  TFieldHistoryModule h(&again);
  h.Load();
  EXPECT_EQ(h.GetFieldSymbol(QStringLiteral("NAZWA"))->Items, names);
  EXPECT_EQ(h.GetFieldSymbol(QStringLiteral("nip"))->Items, QStringList({"44051401458"}));
}

TEST_F(FieldHistoryTest, StoredLinesAreReadAsTheyStand) {
  // Three lines give three entries: a normal one, one without an equals sign, and a second one for
  // a symbol that is already there.
  Store(QStringLiteral("ulica=Polna Leśna\r\nbez znaku równości\r\nulica=Druga\r\n"));
  TSettingsModule again(store);
  TFieldHistoryModule h(&again);
  h.Load();
  ASSERT_EQ(h.FieldSymbols().size(), 3u);
  // Blanks outside quotes separate texts too; the first of two lines wins.
  EXPECT_EQ(h.GetFieldSymbol(QStringLiteral("ULICA"))->Items, QStringList({"Polna", "Leśna"}));
  // Without an equals sign the symbol is empty and the whole line is taken as texts, here three
  // split at the blanks.
  EXPECT_EQ(h.FieldSymbols()[1]->Symbol, QString());
  EXPECT_EQ(h.FieldSymbols()[1]->Items, QStringList({"bez", "znaku", "równości"}));
  // The repeated line stays in the list as an entry of its own, though a lookup by symbol stops at
  // the first.
  EXPECT_EQ(h.FieldSymbols()[2]->Items, QStringList({"Druga"}));
}

TEST_F(FieldHistoryTest, SavingNothingKeepsTheStoredValueAndClearEmptiesIt) {
  Store(QStringLiteral("miasto=Radom\r\n"));
  const QString before = Stored();
  {
    // This module never loads, so it knows nothing of the stored miasto line and its own entries
    // are empty. Saving it must not overwrite the stored value with nothing.
    TFieldHistoryModule h(&settings);
    h.GetFieldSymbol(QStringLiteral("nazwisko"));
    h.GetFieldSymbol(QStringLiteral("imie_i_naz"));
    h.Save();
  }
  EXPECT_EQ(Stored(), before);
  TSettingsModule again(store);
  TFieldHistoryModule h(&again);
  h.Load();
  auto city = h.GetFieldSymbol(QStringLiteral("miasto"));
  EXPECT_EQ(city->Items, QStringList({"Radom"}));
  // Clear writes the empty value itself, with no Save after it. The entries stay and only lose
  // their texts, so a pointer taken earlier remains the one that lookups return.
  h.Clear();
  EXPECT_TRUE(city->Items.isEmpty());
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_EQ(h.GetFieldSymbol(QStringLiteral("miasto")), city);
}

// The history keeps typed NIP and PESEL numbers only Base64-encoded: the
// settings file holding them is its owner's alone, also a file that was
// readable by others before (written by an older version or by hand).
TEST_F(FieldHistoryTest, ATypedPeselIsKeptInASettingsFileOnlyItsOwnerReads) {
  // Any saved setting will do here: the file has to exist before its permissions can be widened.
  settings.Pending().AutoComplete = true;
  settings.Save();
  settings.Flush();
  const QString file = store->Location().file;
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther));
  TFieldHistoryModule h(&settings);
  h.GetFieldSymbol(QStringLiteral("pesel"))->Add(QStringLiteral("80011512345"));
  h.Save();
  settings.Flush();
  // The User flags tell what the current user may do and come on top of the Owner flags, so they
  // are masked out before comparing.
  EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_TRUE(DecodeTextBase64(Stored()).contains(QStringLiteral("nridentyfikacyjny=80011512345")));
}

TEST_F(FieldHistoryTest, TheProgramsCoreKeepsTheHistoryTheStatementsUse) {
  EXPECT_TRUE(ProgramModuleFactory().FieldHistory);
  TCoreModuleFactory f;
  // Each core gets a settings module of its own over the shared store, so the second core can
  // learn of the number only through what the first one saved.
  f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
  f.FieldHistory = MakeFieldHistoryModule;
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  {
    TCore core(f, o);
    ASSERT_TRUE(FieldHistory());
    // The services must reach the core's own history module: the entry they give for nip is the
    // object that the module gives for pesel.
    TShellOPWZServices services(nullptr, {});
    auto s = services.GetFieldSymbol(QStringLiteral("nip"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s, FieldHistory()->GetFieldSymbol(QStringLiteral("pesel")));
    s->Add(QStringLiteral("5260250995"));
  }
  // Saved when the core ends and read when the next one starts.
  TCore core(f, o);
  EXPECT_EQ(FieldHistory()->GetFieldSymbol(QStringLiteral("nip_pesel"))->Items, QStringList({"5260250995"}));
}

}  // namespace

}  // namespace uFieldHistoryModule_test
