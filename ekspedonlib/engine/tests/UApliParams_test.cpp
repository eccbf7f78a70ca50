// The parameter store over a private registry and private data folders:
// first run, defaults, the history limit and case-blind moves, sections with
// their trailing "\", the copy in the user INI file, the served-taxpayer
// counter and the library's own instance.

#include "ekspedonlib/engine/UApliParams.h"
#include "testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace UApliParams_test {

using namespace ekspedon;

namespace {

// Gives one test its own registry files in a fresh folder. Stores made from the same object share
// those files, which is how a test saves with one and loads with another.
struct Store {
  Store() {
    const QString dir = koltar::testing::MakeTempDir();
    locations.user.file = dir + "/user.reg";
    locations.machine.file = dir + "/machine.reg";
  }
  std::unique_ptr<TApliParams> Make(const QString& product = "Produkt") const {
    auto p = std::make_unique<TApliParams>(locations);
    p->SetProductName(product);
    return p;
  }
  // Opens the registry anew, so it sees what was saved and not what a store holds in memory. The
  // default "<brak>" tells a missing value from an empty one. The key is fixed, so it fits only
  // stores made with the default product name.
  QString Value(const QString& key, const QString& ident) const {
    TRegIniFile reg(QStringLiteral("Software\\Morvik\\Produkt"), locations);
    return reg.ReadString(key, ident, QStringLiteral("<brak>"));
  }
  TRegistryLocations locations;
};

}  // namespace

TEST(TApliParams, FirstRunLoadsNothingAndTheFirstSaveCreatesTheKey) {
  Store s;
  auto p = s.Make();
  p->SetDefault("Kolor", "zielony");
  p->Load();
  EXPECT_TRUE(p->IsLoaded());
  EXPECT_EQ(p->Param("Kolor").toString(), QStringLiteral("zielony"));
  EXPECT_EQ(p->HistoryCount(), 0);
  EXPECT_TRUE(p->SectionNames().isEmpty());
  EXPECT_EQ(p->IloscObsluzonychPodatnikow(), 0);
  // Load on an empty registry must write nothing: the key appears only with Save.
  EXPECT_EQ(s.Value("Params", "AppName"), QStringLiteral("<brak>"));
  p->Save();
  EXPECT_EQ(s.Value("Params", "AppName"), QCoreApplication::applicationName());
  EXPECT_EQ(s.Value("Params", "ToIniFile"), QStringLiteral("0"));
  EXPECT_EQ(s.Value("Params", "DefUserIniFile"), QStringLiteral("1"));
  EXPECT_EQ(s.Value("Params", "LastPath"), QCoreApplication::applicationFilePath());
}

TEST(TApliParams, ValuesSurviveASaveAndLoad) {
  Store s;
  {
    // No Save is called: the values must reach the registry through AutoSave by the time this
    // block has destroyed the store.
    auto p = s.Make();
    p->SetAutoSave(true);
    p->SetParam("Okno", 3);
    p->SetSectionValue("Druk", "Marginesy", "10");
    p->SetSectionValue("Druk\\", "Kolor", "1");
    // A value without a name is dropped, so no section "Inna" appears below.
    p->SetSectionValue("Inna", "", "pominięte");
  }
  EXPECT_EQ(s.Value("Sections", "Druk"), QStringLiteral("0"));
  EXPECT_EQ(s.Value("Druk\\", "Marginesy"), QStringLiteral("10"));
  auto p = s.Make();
  // The default is set by value name alone and answers for that name in section Druk.
  p->SetSectionValueDefault("Brak", "domyślny");
  p->Load();
  EXPECT_EQ(p->Param("Okno").toString(), QStringLiteral("3"));
  EXPECT_EQ(p->SectionNames(), QStringList{"Druk"}) << "one section, one trailing \\ inside";
  EXPECT_EQ(p->SectionValue("druk", "KOLOR").toString(), QStringLiteral("1"));
  EXPECT_EQ(p->SectionValue("Druk", "Brak").toString(), QStringLiteral("domyślny"));
  EXPECT_FALSE(p->SectionValue("Druk", "Nic").isValid());
  EXPECT_TRUE(p->IsValue("Druk", "Marginesy"));
  QStringList lines;
  p->ReadSectionValues("Druk", &lines);
  EXPECT_EQ(lines, (QStringList{"Kolor=1", "Marginesy=10"}));
  EXPECT_THROW(p->ReadSectionValues("Druk", nullptr), std::logic_error);

  p->DeleteKey("Druk", "Kolor");
  EXPECT_FALSE(p->IsValue("Druk", "Kolor"));
  EXPECT_EQ(s.Value("Druk\\", "Kolor"), QStringLiteral("<brak>"));
  p->SetSectionValue("DrukA", "Y", "1");
  // "DR" begins both names but is no section itself, so Druk and DrukA stay. "druk" names a
  // section, whatever the case, and takes DrukA with it.
  p->DeleteSection("DR");
  EXPECT_EQ(p->SectionNames().size(), 2) << "an unknown section deletes nothing";
  p->DeleteSection("druk");
  EXPECT_TRUE(p->SectionNames().isEmpty()) << "every section beginning with the name goes";
  EXPECT_EQ(s.Value("Druk\\", "Marginesy"), QStringLiteral("<brak>"));
}

TEST(TApliParams, HistoryMovesNamesAndKeeps101Entries) {
  // Kept in the INI file: a registry value is saved one by one.
  Store s;
  // The INI path is built from the product name and not from the Store's folder, so another name
  // keeps this file apart from the one of product Produkt.
  auto p = s.Make("Historia");
  p->SetToIniFile(true);
  for (int i = 0; i < 103; ++i) p->AddHistory(QStringLiteral("/dane/plik%1.e3k").arg(i));
  // Differs from plik5 only in case, so the entry moves to the front in its new spelling and the
  // count stays 103. Behind it come plik102 down to plik6, then plik4 to plik0.
  p->AddHistory("/DANE/PLIK5.E3K");
  EXPECT_EQ(p->HistoryCount(), 103);
  EXPECT_EQ(p->HistoryItem(0), QStringLiteral("/DANE/PLIK5.E3K"));
  {
    TFastMemIniFile file(GetUserAppDataDir() + "Morvik/Historia.user.ini");
    EXPECT_EQ(file.ReadString("History", "1", ""), QStringLiteral("/DANE/PLIK5.E3K"));
    // INI keys count from 1 and items from 0: key 101 is item 100, plik2. The two oldest, plik1
    // and plik0, are not written.
    EXPECT_EQ(file.ReadString("History", "101", ""), QStringLiteral("/dane/plik2.e3k"));
    EXPECT_EQ(file.ReadString("History", "102", "<brak>"), QStringLiteral("<brak>"));
  }
  auto q = s.Make("Historia");
  q->Load(true);
  ASSERT_EQ(q->HistoryCount(), 101);
  EXPECT_EQ(q->HistoryItem(1), QStringLiteral("/dane/plik102.e3k"));
  EXPECT_EQ(q->HistoryItem(100), QStringLiteral("/dane/plik2.e3k"));
}

TEST(TApliParams, KeyNameGetsOneTrailingBackslash) {
  Store s;
  auto p = s.Make("X");
  p->SetKeyName("Software\\Inny");
  EXPECT_EQ(p->KeyName(), QStringLiteral("Software\\Inny\\"));
  EXPECT_EQ(p->RootName(), QStringLiteral("Software\\Inny\\X"));
  EXPECT_EQ(p->FormKeyName("A\\", "B"), QStringLiteral("A\\B\\"));
}

TEST(TApliParams, ToIniFileSavesToTheUserIniFileAsWell) {
  Store s;
  {
    auto p = s.Make();
    p->SetToIniFile(true);
    p->SetParam("Jezyk", "pl");
    p->SetSectionValue("Okno", "X", "5");
    p->Save();
  }
  const QString ini = GetUserAppDataDir() + "Morvik/Produkt.user.ini";
  ASSERT_TRUE(QFile::exists(ini));
  TFastMemIniFile file(ini);
  EXPECT_EQ(file.ReadString("Params", "Jezyk", ""), QStringLiteral("pl"));
  EXPECT_EQ(file.ReadString("Okno\\", "X", ""), QStringLiteral("5"));
  EXPECT_EQ(file.ReadString("Sections", "Okno", ""), QStringLiteral("0"));
  EXPECT_EQ(s.Value("Params", "ToIniFile"), QStringLiteral("1"));
  EXPECT_EQ(s.Value("Sections", "Okno"), QStringLiteral("<brak>"))
      << "with the INI copy the registry keeps no section list";

  // A new store learns from ToIniFile in the registry that the sections are in the INI file.
  auto q = s.Make();
  q->Load();
  EXPECT_TRUE(q->ToIniFile());
  EXPECT_EQ(q->SectionValue("Okno", "X").toString(), QStringLiteral("5")) << "read back from the INI file";
}

TEST(TApliParams, ServedTaxpayerCounterIsCount1UnderTheProductKey) {
  Store s;
  {
    auto p = s.Make();
    p->SetIloscObsluzonychPodatnikow(7);
  }
  // Opened one level above the product, because Count1 is a value of the product key itself and
  // not of Params below it.
  TRegIniFile reg(QStringLiteral("Software\\Morvik\\"), s.locations);
  EXPECT_EQ(reg.ReadInteger("Produkt", "Count1", 0), 7);
  auto p = s.Make();
  p->Load();
  EXPECT_EQ(p->IloscObsluzonychPodatnikow(), 7);
  p->Clear();
  EXPECT_FALSE(p->IsLoaded());
}

TEST(TApliParams, TheLibrarysInstanceIsOneAndNamedAfterTheProgram) {
  TApliParams* p = GetApliParams();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GetApliParams(), p);
  EXPECT_TRUE(p->AutoSave());
  EXPECT_TRUE(p->IsLoaded());
  // The product name is the program's file name without its last extension.
  EXPECT_EQ(p->RootName(), QStringLiteral("Software\\Morvik\\") +
                               QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

}  // namespace UApliParams_test
