// The dictionaries' interface: the single instance from the program's
// export, the cache of tables, the preload threads and the stop flag, and
// the office table handed to the calculation side.

#include "dictionaries/AdrDictIntf.h"
#include "dictionaries/AdrDictIntfExports.h"
#include "dictionaries/RegisterTables.h"
#include "dictionaries/TaxOffices.h"
#include "engine/uDictionaryModuleCalcExports.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace AdrDictIntf_test {

namespace {

// Reaches the factory's table request for a table of any name.
class TOpenDictIntf : public TAdrDictIntf {
 public:
  // The one mode value fills both leading arguments of Table, so a caller here varies just the
  // table class, the mode and the resource name. That allows a request for a name that no resource
  // carries.
  template <class T>
  std::shared_ptr<T> Request(bool mode, const QString& name) {
    return Table<T>(mode, mode, name, true);
  }
};

class AdrDictIntfTest : public ::testing::Test {
 protected:
  // The stop flag outlives a test, and a table request made while it is set fails, so each test
  // starts with it cleared.
  void SetUp() override { SetDictStopRequested(false); }
  // The order matters: StopTabPreloadThreads leaves the stop flag set, so the flag is cleared
  // after it. The null table then makes the calculation side drop the offices it was handed. The
  // stop also runs after tests that started no thread.
  void TearDown() override {
    StopTabPreloadThreads();
    SetDictStopRequested(false);
    UstawUrzedySkarboweKalkulacji(nullptr);
  }
};

TEST_F(AdrDictIntfTest, TheExportHandsOutOneInstanceToEveryThread) {
  // The export is looked up by its plain name among the symbols of the running process, so the
  // test program must export it dynamically. The cast is unchecked: TGetDictionaryIntf has to
  // match the real signature.
  const auto get = reinterpret_cast<TGetDictionaryIntf>(dlsym(RTLD_DEFAULT, "GetDictionaryIntf"));
  ASSERT_NE(get, nullptr);
  std::shared_ptr<IAdrDictIntf> a, b, c;
  // The two calls may overlap, which puts the creation of the instance under contention. Each
  // thread writes its own pointer, and the joins make both readable here.
  std::thread t1([&] { get(&a); });
  std::thread t2([&] { get(&b); });
  t1.join();
  t2.join();
  get(&c);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_NE(std::dynamic_pointer_cast<IAdrDictIntf2017>(a), nullptr);
}

TEST_F(AdrDictIntfTest, TablesAreCreatedOncePerClassAndMode) {
  TAdrDictIntf dict;
  std::shared_ptr<IDictWojewodztwa> w1, w2;
  ASSERT_TRUE(dict.Wojewodztwa(true, w1));
  // The search narrows the view to one row on purpose: a second, freshly made table would show its
  // whole list, so the count read through w2 tells the two apart.
  w1->FindItems(QStringLiteral("02"), {});
  ASSERT_TRUE(dict.Wojewodztwa(true, w2));
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(w2->GetCount(), 1);  // handed out with the view its last search left
  EXPECT_EQ(dict.ChildCount(), 1);

  std::shared_ptr<IDictGminy> gus, mf;
  ASSERT_TRUE(dict.Gminy(false, {}, {}, {}, gus));
  ASSERT_TRUE(dict.Gminy(true, {}, {}, {}, mf));
  // The mode selects a different commune table, so the cache grows by two here, from 1 to 3.
  EXPECT_NE(gus, mf);
  EXPECT_EQ(gus->GetTableName(), QStringLiteral("GminyGUS"));
  EXPECT_EQ(mf->GetTableName(), QStringLiteral("GminyMf"));
  EXPECT_EQ(dict.ChildCount(), 3);
  std::shared_ptr<IDictGminy> again;
  // The code is a search argument and no part of the cache key: the same table comes back and the
  // count stays at 3.
  ASSERT_TRUE(dict.Gminy(true, QStringLiteral("0201"), {}, {}, again));
  EXPECT_EQ(again, mf);
  EXPECT_EQ(dict.ChildCount(), 3);
}

TEST_F(AdrDictIntfTest, TheCountriesAreOneTableInEitherMode) {
  TAdrDictIntf dict;
  std::shared_ptr<IDictKrajeMf> first, second, mf;
  ASSERT_TRUE(dict.KrajeMf(false, QStringLiteral("PL"), {}, first));
  ASSERT_TRUE(dict.KrajeMf(false, {}, {}, second));
  ASSERT_TRUE(dict.KrajeMf(true, QStringLiteral("DE"), {}, mf));
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, mf);
  EXPECT_EQ(dict.ChildCount(), 1);
  // All three pointers are one object, so the last request's search for DE also moved the row that
  // first and second read.
  EXPECT_EQ(mf->GetKodKraju(), QStringLiteral("DE"));
  std::shared_ptr<IDictKrajeUeMf> eu1, eu2;
  ASSERT_TRUE(dict.KrajeUeMf(false, {}, {}, eu1));
  ASSERT_TRUE(dict.KrajeUeMf(true, {}, {}, eu2));
  EXPECT_EQ(eu1, eu2);
  EXPECT_EQ(dict.ChildCount(), 2);
}

TEST_F(AdrDictIntfTest, AMissingOrStoppedTableIsNeverCached) {
  TOpenDictIntf dict;
  EXPECT_EQ(dict.Request<TDictWojewodztwa>(true, QStringLiteral("BrakTakiejTabeli")), nullptr);
  EXPECT_EQ(dict.ChildCount(), 0);

  // With the flag set the request fails and leaves the pointer null. The same request succeeds
  // once the flag is cleared, which shows that the failure was not remembered.
  SetDictStopRequested(true);
  std::shared_ptr<IDictUlice> streets;
  EXPECT_FALSE(dict.Ulice(true, {}, streets));
  EXPECT_EQ(streets, nullptr);
  EXPECT_EQ(dict.ChildCount(), 0);
  SetDictStopRequested(false);
  EXPECT_TRUE(dict.Ulice(true, {}, streets));
  EXPECT_EQ(dict.ChildCount(), 1);
}

TEST_F(AdrDictIntfTest, TheCodeListRequests) {
  TAdrDictIntf dict;
  std::shared_ptr<IDictOddzialyNFZ> nfz;
  ASSERT_TRUE(dict.OddzialyNFZ(QStringLiteral("07r"), {}, nfz));
  EXPECT_EQ(nfz->GetKod(), QStringLiteral("07R"));
  std::shared_ptr<IDictKodyTytUbezp> titles;
  std::shared_ptr<IDictKodyEmRent> pension;
  std::shared_ptr<IDictKodyStNiep> disability;
  std::shared_ptr<IDictKodyPKD2007> pkd;
  std::shared_ptr<ISourceParams> sources;
  EXPECT_TRUE(dict.TytulyUbezpieczenZUS(QStringLiteral("0110"), titles));
  EXPECT_TRUE(dict.KodyEmRentZUS({}, pension));
  EXPECT_TRUE(dict.KodyStNiepZUS({}, disability));
  EXPECT_TRUE(dict.KodyPKD2007(QStringLiteral("A"), {}, pkd));
  EXPECT_TRUE(dict.SourceParams(sources));
  // Not searched: the whole list.
  EXPECT_GT(titles->GetCount(), 1);
  // The request passed the section A, which alone would match one row; 1651 is the size of the
  // unfiltered classification.
  EXPECT_EQ(pkd->GetCount(), 1651);
  EXPECT_EQ(dict.ChildCount(), 6);
}

TEST_F(AdrDictIntfTest, EveryOfficeRequestHasATableOfItsOwn) {
  TAdrDictIntf dict;
  std::shared_ptr<const IDictUrzadySkarbowe> walked, searched;
  ASSERT_TRUE(dict.UrzedySkarbowe(true, QStringLiteral("0202"), {}, {}, walked));
  ASSERT_TRUE(dict.UrzedySkarbowe(true, {}, {}, {}, searched));
  EXPECT_NE(walked, searched);
  EXPECT_EQ(dict.ChildCount(), 1);  // one row store
  // The request named the office 0202, yet the table shows 400 rows: the code does not filter what
  // is handed out.
  EXPECT_EQ(walked->GetCount(), 400);

  // A search on another thread does not narrow the walked table.
  auto own = std::const_pointer_cast<IDictUrzadySkarbowe>(searched);
  // The request gives out a const table, and FindItems needs a mutable one. The cast reaches the
  // view of searched, while walked keeps its own.
  std::atomic<bool> done{false};
  std::thread searcher([&] {
    // Even turns search for 1471 and odd ones for 0202. The last turn is 199, so the view ends on
    // the single row of 0202, which the final count checks.
    for (int i = 0; i < 200; ++i) own->FindItems(i % 2 ? QStringLiteral("0202") : QStringLiteral("1471"), {}, {});
    done = true;
  });
  int walks = 0;
  // The second condition forces one full walk even if the searcher finishes before this loop
  // starts.
  while (!done || walks == 0) {
    QStringList codes;
    for (int i = 0; i < walked->GetCount(); ++i) codes << walked->Get_Item(i)->GetKodUS();
    ASSERT_EQ(codes.size(), 400);
    ASSERT_TRUE(codes.contains(QStringLiteral("0202")));
    ++walks;
  }
  searcher.join();
  EXPECT_EQ(own->GetCount(), 1);
}

TEST_F(AdrDictIntfTest, LocalityAndStreetRequestsWaitForTheirPreloadThread) {
  StartTabPreloadThreads();
  const std::shared_ptr<TAdrDictIntf> dict = DictionaryInstance();
  std::shared_ptr<IDictMiejscowosci> localities;
  ASSERT_TRUE(dict->Miejscowosci(true, {}, {}, {}, {}, {}, localities));
  // No sleep or join stands between the request and this check: the request itself must have
  // waited for the thread to end.
  EXPECT_FALSE(MiejscowosciPreloadRunning());
  // The table the thread built.
  EXPECT_EQ(std::dynamic_pointer_cast<TCustomSynDictionary>(localities),
            dict->FindChildDictionary(typeid(TDictMiejscowosci), true));
  std::shared_ptr<IDictUlice> streets;
  ASSERT_TRUE(dict->Ulice(true, {}, streets));
  EXPECT_FALSE(UlicePreloadRunning());
  // The interface pointer is cast across to the table base so that it can be compared with the
  // cache entry for this class and mode. Equality means the request reused that entry and built no
  // second table.
  EXPECT_EQ(std::dynamic_pointer_cast<TCustomSynDictionary>(streets),
            dict->FindChildDictionary(typeid(TDictUlice), true));
  EXPECT_EQ(dict->ChildCount(), 2);
}

TEST_F(AdrDictIntfTest, ShutDownJoinsThePreloadThreadsAndReleasesTheInstance) {
  // Holding the old instance keeps its memory in use, so a new one cannot get the same address and
  // the comparison below stays meaningful.
  const std::shared_ptr<TAdrDictIntf> before = DictionaryInstance();
  StartTabPreloadThreads();
  StopTabPreloadThreads();
  EXPECT_FALSE(MiejscowosciPreloadRunning());
  EXPECT_FALSE(UlicePreloadRunning());
  EXPECT_TRUE(DictStopRequested());
  // A later start clears the flag; the released instance is not handed out
  // again.
  StartTabPreloadThreads();
  EXPECT_FALSE(DictStopRequested());
  EXPECT_NE(DictionaryInstance(), before);
  // A second start waits for both threads first.
  StartTabPreloadThreads();
  StopTabPreloadThreads();
}

TEST_F(AdrDictIntfTest, TheCalculationSideKeepsTheGeneratedOffices) {
  TAdrDictIntf dict;
  ExternalTables(&dict);
  const std::shared_ptr<const IDictUrzadySkarbowe> kept = UrzedySkarboweKalkulacji();
  ASSERT_NE(kept, nullptr);
  // Positions count from zero, so 400 rows end at 399.
  ASSERT_EQ(kept->GetCount(), 400);
  EXPECT_EQ(kept->Get_Item(0)->GetKodUS(), QStringLiteral("0202"));
  EXPECT_EQ(kept->Get_Item(399)->GetKodUS(), QStringLiteral("3271"));
  // The code list gives no accounts.
  EXPECT_TRUE(kept->Get_Item(0)->GetRachDoch().isEmpty());
}

}  // namespace

}  // namespace AdrDictIntf_test
