// The main window's summary tab: showing it makes the summary page and runs
// the comparison of kinds under the interface lock; leaving it during a run
// stops the worker, frees the page and gives every lock back; a message of
// a box the summary shows focuses that box there, other boxes the forms.

#include "document/forms/UPITFormuls.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "shell/tests/MainWindowTesting.h"
#include "summary/tests/PodsumowaniePageTesting.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieFrame_2017.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>

namespace uMainFormPodsumowaniePage_test {

namespace {

using podsumowanie_page_testing::TFakeConverter;

bool WaitFor(const std::function<bool()>& done, int ms = 8000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(5);
  return done();
}

// Holds the worker in its conversions until opened or stopped (10 s only
// keeps a broken run from hanging the test).
void Hold(const std::atomic<bool>& opened) {
  auto* worker = qobject_cast<TPodsumowanieConverterThread*>(QThread::currentThread());
  QElapsedTimer t;
  t.start();
  while (!opened && !(worker && worker->StopRequested()) && t.elapsed() < 10000) QThread::msleep(1);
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
  std::atomic<bool> opened{false};
  converter.WhileConverting = [&](TDataTransfer_RodzajRozliczenia) { Hold(opened); };
  host.Window->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  ASSERT_TRUE(host.Window->PodsumowanieFrame());
  ASSERT_TRUE(WaitFor([&] { return Table() && Table()->Computing(); }));
  EXPECT_GT(host.Window->LockInterfaceCount(), 0);
  EXPECT_TRUE(PodsumowanieControlsLocked());
  opened = true;
  ASSERT_TRUE(WaitFor([&] { return !Table()->Computing(); }));
  EXPECT_EQ(Table()->Rows().size(), 4);
  for (TPodsumowanieRow* r : Table()->Rows()) EXPECT_TRUE(r->Computed()) << r->Caption().toStdString();
  EXPECT_EQ(host.Window->LockInterfaceCount(), 0);
  EXPECT_FALSE(PodsumowanieControlsLocked());
}

TEST_F(SummaryTabTest, LeavingTheTabDuringARunStopsItAndReleasesTheLocks) {
  const std::atomic<bool> never{false};
  converter.WhileConverting = [&](TDataTransfer_RodzajRozliczenia) { Hold(never); };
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

// Leaving the tab, or closing the window, before the comparison's start
// (still waiting for its turn of the loop) gives the summary controls back:
// the controls of a later page or dialog are not left read-only.
TEST_F(SummaryTabTest, LeavingTheTabBeforeTheRunStartsReleasesTheControls) {
  host.Window->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  ASSERT_TRUE(Table());
  ASSERT_FALSE(Table()->Computing());
  EXPECT_TRUE(PodsumowanieControlsLocked());
  host.Window->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(host.Window->PodsumowanieFrame(), nullptr);
  EXPECT_FALSE(PodsumowanieControlsLocked());
  // The window frees the page first when it goes.
  host.Window->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  ASSERT_TRUE(Table());
  EXPECT_TRUE(PodsumowanieControlsLocked());
  host.Window->FreePodsumowaniePage();
  EXPECT_FALSE(PodsumowanieControlsLocked());
  EXPECT_EQ(host.Window->LockInterfaceCount(), 0);
}

// A form box and the summary control bound to the same item (here the
// purpose-of-filing switches); both null when there is none.
std::pair<TFormulControl*, QWidget*> SharedBox() {
  for (uPodsumowanie::IPodsumowanieControl* p : PodsumowanieControlList())
    for (TFormulControl* f : FormulControls())
      if (p->DataTransferItem() && f->DataTransferItem().get() == p->DataTransferItem().get()) return {f, p->Widget()};
  return {nullptr, nullptr};
}

TEST_F(SummaryTabTest, AMessageOfABoxTheSummaryShowsFocusesItThereAndOfAnotherBoxOpensTheForms) {
  TMainForm* w = host.Window;
  TPITFormul* pit37 = w->Rozliczenie()->PIT37Collection()->GetFormul(0);
  w->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  ASSERT_TRUE(WaitFor([&] { return Table() && !Table()->Rows().isEmpty() && Table()->Rows()[0]->Computed() &&
                                !PodsumowanieControlsLocked(); }));
  QApplication::setActiveWindow(w);
  const auto [formBox, summaryBox] = SharedBox();
  ASSERT_TRUE(formBox && summaryBox);
  TFormulControl* other = nullptr;
  for (TFormulControl* f : FormulControls()) {
    bool shown = false;
    for (uPodsumowanie::IPodsumowanieControl* p : PodsumowanieControlList())
      shown = shown || p->DataTransferItem().get() == f->DataTransferItem().get();
    if (!shown && f->DataTransferItem() && f->DataTransferItem()->DataType() == dtt_Currency) other = f;
  }
  ASSERT_TRUE(other);

  TFormulMessage m;
  m.PITFormul = pit37;
  m.FormulControl = formBox;
  w->MessageClick(nullptr, &m);
  ASSERT_TRUE(WaitFor([&] { return !w->MessageClickTimer()->isActive(); }));
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Podsumowanie);
  EXPECT_EQ(QApplication::focusWidget(), summaryBox);

  m.FormulControl = other;
  w->MessageClick(nullptr, &m);
  ASSERT_TRUE(WaitFor([&] { return !w->MessageClickTimer()->isActive(); }));
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(w->PodsumowanieFrame(), nullptr);
}

}  // namespace

}  // namespace uMainFormPodsumowaniePage_test
