// The main window's summary tab: showing it makes the summary page and runs
// the comparison of kinds under the interface lock; leaving it during a run
// stops the worker, frees the page and gives every lock back.

#include "document/forms/UPITFormuls.h"
#include "shell/tests/MainWindowTesting.h"
#include "summary/tests/PodsumowaniePageTesting.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieFrame_2017.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

namespace uMainFormPodsumowaniePage_test {

namespace {

using podsumowanie_page_testing::TFakeConverter;

bool WaitFor(const std::function<bool()>& done, int ms = 8000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(5);
  return done();
}

class SummaryTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = std::make_unique<TRozliczenie>(rrPodatnika, host.Window->DocumentServices());
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    host.Show(std::move(r));
  }
  TPodsumowanieRowContainer* Table() {
    auto* page = dynamic_cast<TPodsumowanieFrame_2017*>(host.Window->PodsumowanieFrame());
    return page ? page->RowContainer() : nullptr;
  }
  TFakeConverter converter;
  shell_test::TMainWindowHost host{QStringLiteral("summarytab")};
};

TEST_F(SummaryTabTest, TheTabShowsThePageAndComparesTheKindsUnderTheLock) {
  host.Window->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  ASSERT_TRUE(host.Window->PodsumowanieFrame());
  ASSERT_TRUE(WaitFor([&] { return Table() && Table()->Computing(); }));
  EXPECT_GT(host.Window->LockInterfaceCount(), 0);
  EXPECT_TRUE(PodsumowanieControlsLocked());
  ASSERT_TRUE(WaitFor([&] { return !Table()->Computing(); }));
  EXPECT_EQ(Table()->Rows().size(), 4);
  for (TPodsumowanieRow* r : Table()->Rows()) EXPECT_TRUE(r->Computed()) << r->Caption().toStdString();
  EXPECT_EQ(host.Window->LockInterfaceCount(), 0);
  EXPECT_FALSE(PodsumowanieControlsLocked());
}

TEST_F(SummaryTabTest, LeavingTheTabDuringARunStopsItAndReleasesTheLocks) {
  converter.DelayMs = 80;
  host.Window->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  ASSERT_TRUE(WaitFor([&] { return Table() && Table()->Computing(); }));
  host.Window->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(host.Window->PodsumowanieFrame(), nullptr);
  EXPECT_EQ(host.Window->LockInterfaceCount(), 0);
  EXPECT_FALSE(PodsumowanieControlsLocked());
  const int made = converter.Made.load();
  QTest::qWait(200);
  EXPECT_EQ(converter.Made.load(), made);
}

}  // namespace

}  // namespace uMainFormPodsumowaniePage_test
