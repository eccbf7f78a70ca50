// The PIT-OP and PIT-WZ windows as the main window shows them, and the
// program's services behind them.

#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "opwz/UOP_Form.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "opwz/ui/UWZ_FormWindow.h"
#include "shell/tests/MessageBoxScriptGuard.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "shell/uSettingsModule.h"
#include "shell/uTooltipServices.h"
#include "summary/uPrintForm.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace uOPWZServices_test {

namespace {

class StatementWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TMainForm::TodayOverride = [] { return QDate(2018, 3, 1); };
    TCoreModuleFactory f;
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    w = new TMainForm;
    w->show();
    InstallStandaloneWindows(*w);
    InstallTooltipServices(*w);
  }
  void TearDown() override {
    TMainForm::TodayOverride = {};
    TMainForm::ScreenOverride = {};
    script.reset();
    core.reset();
  }
  // Runs `step` on the first modal window of type T once it shows, then
  // closes that window.
  template <class T>
  void OnModal(std::function<void(T&)> step) {
    // A modal window blocks the code that opens it, so this has to be called before the opening
    // call; the timer then fires inside the modal loop, every 10 ms, until a window of type T is
    // active. As a child of the main window the timer goes with it if no such window ever shows.
    auto* timer = new QTimer(w);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
      auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      // Stopped before the step runs, because a step may open a further modal loop, in which the
      // timer would otherwise fire again and repeat the step.
      timer->stop();
      timer->deleteLater();
      step(*d);
      // Ends the modal loop, so that the call which opened the window returns to the test.
      d->done(QDialog::Rejected);
    });
    timer->start();
  }

  QString folder = koltar::testing::MakeTempDir(QStringLiteral("statements"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  std::unique_ptr<TCore> core;
  // Created with the fixture, before SetUp builds the core and the window, so message boxes shown
  // during the start meet the script too.
  std::shared_ptr<void> script = ScriptMessageBoxes();
  TMainForm* w = nullptr;
};

TEST_F(StatementWindowsTest, OpeningAPitOpFileShowsItsWindowWithItsData) {
  TShellOPWZServices services(w, {});
  QString data;
  {
    // A form without a window supplies the data, so the file's content comes from the same GetData
    // that the program's form offers.
    TOP_Form form(&services);
    form.eNazwisko.SetText(QStringLiteral("Kowalska"));
    form.eImie.SetText(QStringLiteral("Żaneta"));
    data = form.GetData();
  }
  QString file = QDir(folder).filePath(QStringLiteral("oświadczenie"));
  ASSERT_TRUE(w->SavePITOPFile(file, data));
  QString nazwisko, imie, owned;
  // The step copies the values out, because the checks run only after OpenFile returns, when the
  // window has been closed.
  OnModal<TOP_FormWindow>([&](TOP_FormWindow& d) {
    nazwisko = d.eNazwisko->text();
    imie = d.eImie->text();
    owned = d.Form().FileName();
  });
  w->OpenFile(file);
  EXPECT_EQ(nazwisko, QStringLiteral("Kowalska"));
  EXPECT_EQ(imie, QStringLiteral("Żaneta"));
  EXPECT_EQ(owned, file);
  EXPECT_FALSE(w->RozliczenieVisible());
}

TEST_F(StatementWindowsTest, NewStatementAndRequestShowTheirWindows) {
  bool op = false, wz = false;
  // A new statement must hold the same data as a freshly made form, so nothing from an earlier one
  // is carried over.
  OnModal<TOP_FormWindow>([&](TOP_FormWindow& d) { op = d.Form().GetData() == TOP_Form(nullptr).GetData(); });
  w->SpeedButton16Click();
  EXPECT_TRUE(op);
  OnModal<TWZ_FormWindow>([&](TWZ_FormWindow&) { wz = true; });
  w->SpeedButton17Click();
  EXPECT_TRUE(wz);
}

TEST_F(StatementWindowsTest, ServicesTakeTheClockAndTheSettingsAndRefuseWhatIsMissing) {
  TShellOPWZServices services(w, [] { return QDate(2018, 4, 30); });
  // The clock passed to the constructor counts here, not the main window's override of 1 March
  // 2018.
  EXPECT_EQ(services.Today(), QDate(2018, 4, 30));
  core->SettingsModule()->Pending().AutoCompleteLength = 7;
  core->SettingsModule()->Pending().AutoComplete = false;
  core->SettingsModule()->Save();
  // The services were made before these settings were saved, so they read them at the time of the
  // call and keep no copy from construction.
  EXPECT_EQ(services.AutoCompleteLength(), 7);
  EXPECT_FALSE(services.AutoComplete());
  EXPECT_EQ(services.GetFieldSymbol(QStringLiteral("Nazwisko")), nullptr);
  // The statement and the receipt go to the print dialog; without a
  // printer the user is told so and no success is reported.
  PrintSeams().Printer = [] { return std::unique_ptr<QPrinter>(); };
  EXPECT_FALSE(services.PrintPITOPBISFromXML(QStringLiteral("1=x")));
  EXPECT_FALSE(services.PrintUPOFromXML(QStringLiteral("<UPO/>")));
  // The printer replacement is global and would leave later tests without a printer.
  ResetPrintSeams();
  // One message for each of the two print attempts, counted before Confirm asks its own question.
  EXPECT_EQ(ScriptedTexts(script).size(), 2);
  EXPECT_EQ(ScriptedTexts(script).value(0), QStringLiteral("Brak zainstalowanej drukarki."));
  // A closed question is no consent.
  EXPECT_FALSE(services.Confirm(QStringLiteral("Czy na pewno?")));
  // The program's suggested organisations are offered; the chosen one's
  // KRS number comes back.
  ASSERT_NE(TooltipServices().OPPModule(), nullptr);
  ASSERT_GT(TooltipServices().OPPModule()->Count(), 0);
  TTooltipScript pickers;
  // The answer has to be queued before ChooseOPP asks. It names the first organisation of the
  // module, which is why the list was required to be non-empty above.
  pickers.Then([](TTooltipRequest& r) {
    r.OPP = {TooltipServices().OPPModule()->GetItem(0)->KRS, QString(), false};
    return true;
  });
  const QString krs = services.ChooseOPP(QStringLiteral("Wybierz OPP"));
  ASSERT_EQ(pickers.Requests().size(), 1);
  EXPECT_EQ(pickers.Requests()[0].Kind, TTooltipKind::OPPList);
  EXPECT_EQ(pickers.Requests()[0].Caption, QStringLiteral("Wybierz OPP"));
  // The length check rules out that the comparison below passes with two empty strings.
  EXPECT_EQ(krs.size(), 10);
  EXPECT_EQ(krs, TooltipServices().OPPModule()->GetItem(0)->KRS);
}

TEST_F(StatementWindowsTest, ThePitWzCalculatorButtonOpensTheWorkCostGuide) {
  QString caption;
  OnModal<TWZ_FormWindow>([&](TWZ_FormWindow& d) {
    // Scheduled before the click, since the click does not return while the guide is open; the
    // shot then runs inside the guide's own modal loop. Rejecting the guide ends that loop, the
    // click returns, and OnModal closes the PIT-WZ window. If another window is active the caption
    // stays empty and the last check fails.
    QTimer::singleShot(0, [&caption, &d] {
      auto* guide = qobject_cast<TObliczenieKosztowPracySP_Form*>(QApplication::activeModalWidget());
      if (!guide) return;
      caption = guide->windowTitle();
      EXPECT_EQ(guide->parentWidget(), &d);
      guide->reject();
    });
    d.Koszty[0].bKalkulator->click();
  });
  w->SpeedButton17Click();
  EXPECT_EQ(caption, QStringLiteral("Przewodnik - koszty pracy"));
}

}  // namespace

}  // namespace uOPWZServices_test
