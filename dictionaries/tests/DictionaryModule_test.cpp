// The dictionary module: the fixed lists at once, the getters waiting for
// their own list, the offices' accounts, the fallback lists without the
// dictionaries' interface, and freeing the module while it loads.

#include "dictionaries/AdrDictIntfExports.h"
#include "dictionaries/DictionaryModule.h"
#include "dictionaries/Mapuk_Intf.h"
#include "engine/CheckCRC.h"
#include "engine/uDictionaryModuleCalc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace DictionaryModule_test {

namespace {

// Loads nothing itself: GetDictionaryIntf fills the pointer, and the tests share it with a module
// or wrap it in THeldOffices.
std::shared_ptr<IAdrDictIntf> ProgramDictionaries() {
  std::shared_ptr<IAdrDictIntf> intf;
  GetDictionaryIntf(&intf);
  return intf;
}

// The program's dictionaries, the office request held until released (and
// counted), every request after it answered as usual.
class THeldOffices : public IAdrDictIntf {
 public:
  explicit THeldOffices(std::shared_ptr<IAdrDictIntf> real) : FReal(std::move(real)) {}
  // Call it once per object, as a second set_value on the same promise throws. It must come before
  // a test waits for the module to be freed, because the loader thread sits in UrzedySkarbowe
  // until then.
  void Release() { FRelease.set_value(); }
  // Atomic because the module's loader thread raises it while the test's thread polls it.
  std::atomic<int> OfficeRequests{0};

  bool KrajeMf(bool m, const QString& k, const QString& n, std::shared_ptr<IDictKrajeMf>& t) override {
    return FReal->KrajeMf(m, k, n, t);
  }
  bool KrajeUeMf(bool m, const QString& k, const QString& n, std::shared_ptr<IDictKrajeUeMf>& t) override {
    return FReal->KrajeUeMf(m, k, n, t);
  }
  bool Wojewodztwa(bool m, std::shared_ptr<IDictWojewodztwa>& t) override { return FReal->Wojewodztwa(m, t); }
  bool Powiaty(bool m, const QString& k, const QString& w, std::shared_ptr<IDictPowiaty>& t) override {
    return FReal->Powiaty(m, k, w, t);
  }
  bool Gminy(bool m, const QString& k, const QString& w, const QString& p, std::shared_ptr<IDictGminy>& t) override {
    return FReal->Gminy(m, k, w, p, t);
  }
  bool Miejscowosci(bool m, const QString& s, const QString& k, const QString& w, const QString& p, const QString& g,
                    std::shared_ptr<IDictMiejscowosci>& t) override {
    return FReal->Miejscowosci(m, s, k, w, p, g, t);
  }
  bool Ulice(bool m, const QString& s, std::shared_ptr<IDictUlice>& t) override { return FReal->Ulice(m, s, t); }
  bool UrzedySkarbowe(bool m, const QString& k, const QString& n, const QString& c,
                      std::shared_ptr<const IDictUrzadySkarbowe>& t) override {
    // Counted before the wait, so a count of 1 tells the test that the loader has reached the
    // office request and cannot get past it until Release.
    ++OfficeRequests;
    // The shared future stays ready once Release has run, so a later request would pass straight
    // through.
    FReleased.wait();
    return FReal->UrzedySkarbowe(m, k, n, c, t);
  }

 private:
  std::shared_ptr<IAdrDictIntf> FReal;
  std::promise<void> FRelease;
  // Must stay declared after FRelease: members are initialised in order of declaration, and this
  // one takes its future from that promise.
  std::shared_future<void> FReleased = FRelease.get_future().share();
};

// Polls up to 500 times with 10 ms between tries, so it gives up after about five seconds. It
// returns as soon as the condition holds, which keeps the usual run short.
template <class T>
bool Eventually(T condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

TEST(DictionaryModule, FixedListsAtOnceAndOfficesWaitForTheirArray) {
  // The test keeps its own share of the wrapper, so it can count requests and release the loader
  // while the module is using it.
  auto held = std::make_shared<THeldOffices>(ProgramDictionaries());
  TDictionaryModule module(held);
  // The zones, cost kinds, identifier kinds and choices while offices load.
  ASSERT_EQ(module.SSEY().size(), 14u);
  EXPECT_EQ(module.SSEY().front().KOD, "01");
  EXPECT_EQ(module.SSEY()[9].Nazwa, "Specjalna Strefa Ekonomiczna \"Starachowice\"");
  EXPECT_EQ(module.SSEY().back().KOD, "14");
  EXPECT_EQ(module.SSERodzajKosztuRecords().size(), 4u);
  ASSERT_EQ(module.TypIdentyfikatoraOsoby().size(), 6u);
  EXPECT_EQ(module.TypIdentyfikatoraOsoby()[2].Symbol, "P");
  const auto& dspr = module.NumerWyboruDSPRRecords();
  // Stops the test on a wrong size, because front() and back() below need a list that isn't empty.
  ASSERT_EQ(dspr.size(), 60u);
  EXPECT_EQ(dspr.front().Level, 0);
  EXPECT_TRUE(dspr.front().Numer.isEmpty());
  EXPECT_EQ(dspr.back().Numer, "85");
  EXPECT_EQ(dspr.back().Level, 2);

  // The communes come before the offices and are there while they wait.
  ASSERT_TRUE(Eventually([&] { return held->OfficeRequests.load() == 1; }));
  // This getter runs on the test's own thread while the offices are held, so if it waited for the
  // whole load instead of its own list, the test would hang here.
  EXPECT_FALSE(module.Gminy().empty());
  EXPECT_FALSE(module.IsLoaded(TDictionaryTable::UrzedySkarbowe));

  // The getter blocks until the offices are loaded, so it runs on another thread; called here, it
  // would keep Release from ever being reached. std::launch::async matters too, since a deferred
  // task would report deferred instead of timeout.
  auto offices = std::async(std::launch::async, [&] { return module.UrzedySkarbowe().size(); });
  EXPECT_EQ(offices.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  held->Release();
  const std::size_t count = offices.get();
  EXPECT_GT(count, 0u);
  // Every office the program carries has its base account; the loader
  // leaves none of the four kinds empty.
  for (const TUrzadSkarbowyRecord& r : module.UrzedySkarbowe()) {
    ASSERT_FALSE(r.KodUS.isEmpty());
    // Offices with a blank base account are passed over, since CompleteTaxOfficeAccounts has
    // nothing to build the others from.
    if (!r.RachDoch.trimmed().isEmpty()) {
      EXPECT_FALSE(r.RachCit.isEmpty()) << r.KodUS.toStdString();
    }
  }

  // The PIT/TP list in the form's order with the form's own names.
  const auto& pittp = module.KrajePITTP();
  ASSERT_EQ(pittp.size(), 253u);
  EXPECT_EQ(pittp.front().KodKraju, "AF");
  EXPECT_EQ(pittp.front().NazwaKraju, "AFGANISTAN");
  EXPECT_EQ(pittp.back().KodKraju, "CW");
  EXPECT_EQ(pittp.back().NazwaKraju, QString::fromUtf8("CURAÇAO"));
  for (const TKrajRecord& k : pittp) {
    EXPECT_FALSE(k.NazwaKraju.isEmpty()) << k.KodKraju.toStdString();
    // A name equal to its own upper-case form holds no lower-case letter, Polish and other
    // accented letters included.
    EXPECT_EQ(k.NazwaKraju, k.NazwaKraju.toUpper()) << k.KodKraju.toStdString();
  }
  EXPECT_FALSE(module.Kraje().empty());
  EXPECT_FALSE(module.Wojewodztwa().empty());
  EXPECT_FALSE(module.Powiaty().empty());
  // Polled, not checked once: having every list asked for above doesn't prove that the loader
  // thread has already ended.
  EXPECT_TRUE(Eventually([&] { return module.Finished(); }));
}

TEST(DictionaryModule, EmptyAccountsAreBuiltFromTheBaseAccount) {
  TUrzadSkarbowyRecord r;
  // The leading blank is deliberate: the expected accounts below are built from the number without
  // it, so the base account has to be trimmed first.
  r.RachDoch = QStringLiteral(" 10100071222");
  r.RachVat = QStringLiteral("kept");
  CompleteTaxOfficeAccounts(r);
  EXPECT_EQ(r.RachCit, MikrorachunekPodatkowy(QStringLiteral("10100071222"), QStringLiteral("CIT"), true));
  EXPECT_EQ(r.RachPit, MikrorachunekPodatkowy(QStringLiteral("10100071222"), QStringLiteral("PIT"), true));
  EXPECT_EQ(r.RachInD, MikrorachunekPodatkowy(QStringLiteral("10100071222"), QStringLiteral("IND"), true));
  // The three comparisons above would also pass if the tax kind made no difference to the account;
  // this one shows that CIT and PIT give different numbers.
  EXPECT_NE(r.RachCit, r.RachPit);
  EXPECT_EQ(r.RachVat, "kept");

  TUrzadSkarbowyRecord noBase;
  // Blanks alone count as no base account, so the empty accounts stay empty instead of being built
  // from nothing.
  noBase.RachDoch = QStringLiteral("  ");
  CompleteTaxOfficeAccounts(noBase);
  EXPECT_TRUE(noBase.RachCit.isEmpty());
  EXPECT_TRUE(noBase.RachPit.isEmpty());
}

TEST(DictionaryModule, WithoutTheInterfaceTheFallbackListsAreRead) {
  TDictionaryModule module(nullptr);
  EXPECT_EQ(module.Wojewodztwa().size(), 16u);
  // The PIT/TP list has no fallback, so it is empty here, while the ordinary country list below
  // still has rows.
  EXPECT_TRUE(module.KrajePITTP().empty());
  ASSERT_FALSE(module.Kraje().empty());
  ASSERT_FALSE(module.UrzedySkarbowe().empty());
  ASSERT_FALSE(module.Gminy().empty());
  EXPECT_EQ(module.Gminy().front().KodGminy.size(), 6);
  EXPECT_FALSE(module.Powiaty().front().NazwaWojewodztwa.isEmpty());

  // The same records as the interface gives (the accounts as stored).
  TDictionaryModule loaded(ProgramDictionaries());
  // Equal sizes are asserted before the loop because it uses one index for both lists.
  ASSERT_EQ(loaded.Wojewodztwa().size(), module.Wojewodztwa().size());
  for (std::size_t i = 0; i < module.Wojewodztwa().size(); ++i)
    EXPECT_EQ(module.Wojewodztwa()[i].NazwaWojewodztwa, loaded.Wojewodztwa()[i].NazwaWojewodztwa);
  ASSERT_EQ(loaded.Gminy().size(), module.Gminy().size());
  EXPECT_EQ(module.Gminy().back().NazwaGminy, loaded.Gminy().back().NazwaGminy);
  ASSERT_EQ(loaded.UrzedySkarbowe().size(), module.UrzedySkarbowe().size());
  // References into the two modules' own lists, valid here because both modules live to the end of
  // the test.
  const TUrzadSkarbowyRecord& a = module.UrzedySkarbowe().front();
  const TUrzadSkarbowyRecord& b = loaded.UrzedySkarbowe().front();
  EXPECT_EQ(a.KodUS, b.KodUS);
  EXPECT_EQ(a.Nazwa, b.Nazwa);
  EXPECT_EQ(a.Adres, b.Adres);
  // The table holds no office's address: the office reads by its official name.
  EXPECT_EQ(b.Adres, b.Nazwa);
  EXPECT_EQ(b.Nazwa, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
  EXPECT_EQ(a.RachDoch, b.RachDoch);
  ASSERT_EQ(loaded.Kraje().size(), module.Kraje().size());
}

TEST(DictionaryModule, FreeingWhileLoadingWaitsForTheThread) {
  auto held = std::make_shared<THeldOffices>(ProgramDictionaries());
  auto module = std::make_unique<TDictionaryModule>(held);
  // No getter has been called, so the count also shows that constructing the module starts the
  // loading by itself. Waiting for it makes sure the module is freed in the middle of a load.
  ASSERT_TRUE(Eventually([&] { return held->OfficeRequests.load() == 1; }));
  // Destroying the module blocks until its thread ends, so it happens on another thread, leaving
  // this one free to call Release.
  auto freed = std::async(std::launch::async, [&] { module.reset(); });
  EXPECT_EQ(freed.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  held->Release();
  // The destructor has finished once get() returns; only then is the module's share of the
  // interface certain to be gone for the use_count check.
  freed.get();
  EXPECT_EQ(held->OfficeRequests.load(), 1);
  // The module let go of the interface: only this test holds it.
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace DictionaryModule_test
