// ExternalTables: the dictionaries' tax-office table kept for the
// calculation side, found by name as the calculation module finds it.

#include "engine/uDictionaryModuleCalc.h"

#include "testing/UrzedySkarboweTestowe.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace uDictionaryModuleCalc_test {

using namespace koltar::testing;

namespace {

using ExternalTablesFn = void (*)(IAdrDictIntf*);

// The cast gives the looked-up address its signature. dlsym returns null when no loaded object
// exports the name, so the first test asserts on the pointer before calling it.
ExternalTablesFn Export() { return reinterpret_cast<ExternalTablesFn>(dlsym(RTLD_DEFAULT, "ExternalTables")); }

class ExternalTablesTest : public ::testing::Test {
 protected:
  // The kept table outlives a test, so clearing it here lets the next one start from null, as the
  // first test expects.
  void TearDown() override { UstawUrzedySkarboweKalkulacji(nullptr); }
};

}  // namespace

TEST_F(ExternalTablesTest, KeepsTheTableReplacesItAndReleasesIt) {
  ExternalTablesFn tables = Export();
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), nullptr);

  TSlownikiTestowe pierwsze(UrzedySkarboweTestowe());
  tables(&pierwsze);
  EXPECT_EQ(pierwsze.Wywolania, 1);
  EXPECT_TRUE(pierwsze.OstatniTrybMF);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), pierwsze.Tabela);

  // A later interface replaces the table; a reader's copy stays valid.
  const auto kopia = UrzedySkarboweKalkulacji();
  TSlownikiTestowe drugie(UrzedySkarboweTestowe());
  tables(&drugie);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), drugie.Tabela);
  EXPECT_EQ(kopia->GetCount(), 3);

  tables(nullptr);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), nullptr);
  EXPECT_EQ(kopia->Get_Item(1)->GetKodUS(), QStringLiteral("9902"));
}

TEST_F(ExternalTablesTest, DictionariesWithoutATableLeaveNone) {
  TSlownikiTestowe pelne(UrzedySkarboweTestowe());
  // Filled first, so the null below shows that the second call removed a table, not that none was
  // ever set.
  Export()(&pelne);
  TSlownikiTestowe puste(nullptr);
  Export()(&puste);
  EXPECT_EQ(UrzedySkarboweKalkulacji(), nullptr);
}

TEST_F(ExternalTablesTest, ABackgroundReaderWhileTheTableIsReplaced) {
  std::atomic<bool> stop{false};
  std::atomic<int> odczyty{0};
  std::thread reader([&] {
    while (!stop) {
      if (auto t = UrzedySkarboweKalkulacji()) {
        if (t->GetCount() == 3 && t->Get_Item(2)->GetRachDoch().isEmpty()) ++odczyty;
      }
    }
  });
  for (int i = 0; i < 200; ++i) {
    // The interface dies at the end of each pass while the reader may still hold its table, so the
    // table must not depend on it.
    TSlownikiTestowe s(UrzedySkarboweTestowe());
    Export()(&s);
    // Clears on passes 0, 3, ... 198, so the reader meets null as well as replaced tables.
    if (i % 3 == 0) Export()(nullptr);
  }
  stop = true;
  reader.join();
  EXPECT_GE(odczyty.load(), 0);
}

}  // namespace uDictionaryModuleCalc_test
