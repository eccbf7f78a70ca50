// The program's dictionaries at start: the core's module slot hands the
// dictionaries' interface to the calculation side, so the statements'
// tax-office chooser offers the program's own offices.

#include "shell/uCore.h"
#include "shell/uDictionaryModules.h"
#include "shell/uOPWZServices.h"
#include "shell/uProgram.h"
#include "shell/uSettingsModule.h"
#include "shell/uTooltipServices.h"
#include "shell/core/uCalcModule.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

namespace ProgramDictionaries_test {

namespace {

// The core with the program's modules, its settings and start-up lock in `folder`.
std::unique_ptr<TCore> ProgramCore(const QString& folder) {
  const auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  TCoreModuleFactory f = ProgramModuleFactory();
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  auto core = std::make_unique<TCore>(f, o);
  return core;
}

TEST(ProgramDictionariesTest, TheStatementsOfficeChooserOffersTheProgramsOffices) {
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("dictionaries"));
  auto core = ProgramCore(folder);
  const auto* mapuk = dynamic_cast<const ICalcMapukModule*>(core->MapukModule());
  ASSERT_NE(mapuk, nullptr);
  ASSERT_NE(mapuk->AdrDictIntf(), nullptr);

  TShellOPWZServices services(nullptr, {});
  const std::vector<TUrzadSkarbowyRecord> offices = services.UrzedySkarbowe();
  ASSERT_EQ(offices.size(), 400u);  // the Ministry's code list
  const auto boleslawiec = std::find_if(offices.begin(), offices.end(),
                                        [](const TUrzadSkarbowyRecord& r) { return r.KodUS == QLatin1String("0202"); });
  ASSERT_NE(boleslawiec, offices.end());
  EXPECT_EQ(boleslawiec->Nazwa, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
  core.reset();
}

TEST(ProgramDictionariesTest, TheCoresListsAndOrganisationsComeFromTheProgram) {
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("dictionary-lists"));
  auto core = ProgramCore(folder);
  // Bound from the program's own export: no library file.
  auto* mapuk = dynamic_cast<TMapukModule*>(core->MapukModule());
  ASSERT_NE(mapuk, nullptr);
  EXPECT_TRUE(mapuk->IsLoaded());
  EXPECT_FALSE(mapuk->HoldsLibrary());

  auto* lists = dynamic_cast<TDictionaryModule*>(core->DictionaryModule());
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->AdrDictIntf(), mapuk->AdrDictIntf());
  EXPECT_EQ(lists->Wojewodztwa().size(), 16u);
  EXPECT_EQ(lists->UrzedySkarbowe().size(), 400u);
  EXPECT_EQ(lists->KrajePITTP().size(), 253u);
  EXPECT_FALSE(lists->Gminy().empty());

  auto* opp = dynamic_cast<TOPPModule*>(core->OPPModule());
  ASSERT_NE(opp, nullptr);
  ASSERT_GT(opp->Count(), 0);
  const TOPPItem* last = nullptr;
  for (int i = 0; i < 50; ++i) {
    const TOPPItem* next = opp->GetRandomRecord(last);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, last);
    EXPECT_EQ(next->KRS.size(), 10);
    last = next;
  }
  opp->SetRandomRecord();
  EXPECT_FALSE(opp->OPPRecord().Empty);
  core.reset();
}

TEST(ProgramDictionariesTest, ThePickersReadTheCoresListsAndOrganisations) {
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("picker-lists"));
  auto core = ProgramCore(folder);
  TShellTooltipServices services(nullptr);
  ASSERT_NE(CoreDictionaryModule(), nullptr);
  ASSERT_NE(CoreOPPModule(), nullptr);
  EXPECT_EQ(services.Dictionaries(), CoreDictionaryModule());
  EXPECT_EQ(services.OPPModule(), CoreOPPModule());
  // The statements' chooser offers the offices of the same list the pick
  // list shows, so that its index selects the same office.
  TShellOPWZServices statements(nullptr, {});
  EXPECT_EQ(statements.UrzedySkarbowe().size(), CoreDictionaryModule()->UrzedySkarbowe().size());
  core.reset();
  EXPECT_NE(services.Dictionaries(), nullptr) << "the calculation module's offices without the core";
}

}  // namespace

}  // namespace ProgramDictionaries_test
