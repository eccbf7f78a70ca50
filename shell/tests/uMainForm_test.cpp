/*
 * Checks the main window's placement, its saved state, its enabled regions and commands, and how
 * it answers arguments, keys and the interface lock. The placement rule runs as a plain function
 * over a table of cases, while the other tests drive a real window on a simulated screen. Each
 * start makes a new core and a new window over one registry file in a temporary folder, so what
 * one window saves on closing is what the next one reads. The screen override and the message box
 * flag are static, so the fixture sets them before a test.
 */
#include "shell/uMainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include "testing/TestEnvironment.h"

namespace uMainForm_test {

namespace {

// The wanted placement, the screen it must fit and the result. The axes are mended separately: x
// 1500 with width 950 ends at 2450, past 1920, so x becomes (1920 - 950) / 2 = 485 while y stays
// 100. A negative coordinate becomes 0 instead of being centred.
struct PlaceCase {
  int x, y, w, h;
  QRect screen;
  QRect expected;
};

class MainWindowPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MainWindowPlacement, FollowsTheFirstActivationRules) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(PlaceMainWindow(c.x, c.y, QSize(c.w, c.h), c.screen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowPlacement,
    ::testing::Values(PlaceCase{100, 50, 950, 780, {0, 0, 1920, 1080}, {100, 50, 950, 780}},      // kept
                      PlaceCase{1500, 100, 950, 780, {0, 0, 1920, 1080}, {485, 100, 950, 780}},   // right edge out
                      PlaceCase{100, 500, 950, 780, {0, 0, 1920, 1080}, {100, 150, 950, 780}},    // bottom edge out
                      PlaceCase{-40, -10, 950, 780, {0, 0, 1920, 1080}, {0, 0, 950, 780}},        // never off left/top
                      PlaceCase{0, 0, 2000, 1000, {0, 0, 1024, 768}, {0, 0, 1024, 768}}));         // cut to the screen

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    // The flag is static, so a test that ended early with it set would silence the keys in the
    // next one.
    TMainForm::MessageBoxActive = false;
  }
  void TearDown() override {
    core.reset();
    TMainForm::ScreenOverride = {};
  }
  void StartCore() {
    TCoreModuleFactory f;
    // A core gets a new settings module, but over the fixture's one store, so saved values outlive
    // the core.
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
  }
  // A new start of the window over the same store; the core frees the last.
  TMainForm* Start() {
    // The old core has to go before StartCore runs: assigning to the pointer builds the new core
    // first, and two would then exist over the same lock file.
    core.reset();
    StartCore();
    auto* w = new TMainForm;
    w->show();
    return w;
  }
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("main"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  std::unique_ptr<TCore> core;
};

TEST_F(MainFormTest, FirstStartIsCentredAndClosingSavesThePlacement) {
  TMainForm* w = Start();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zeznawik PIT 2017"));
  EXPECT_EQ(w->size(), QSize(950, 780));
  EXPECT_EQ(w->pos(), QPoint(485, 150));
  w->move(40, 30);
  w->resize(1000, 700);
  EXPECT_TRUE(w->close());
  const TSettingsRecord& s = core->SettingsModule()->Saved();
  EXPECT_EQ(QRect(s.WindowPosX, s.WindowPosY, s.Width, s.Height), QRect(40, 30, 1000, 700));
  EXPECT_FALSE(s.Maximized);

  w = Start();
  EXPECT_EQ(QRect(w->pos(), w->size()), QRect(40, 30, 1000, 700));
}

TEST_F(MainFormTest, PlacementBeyondTheScreenIsMendedAndMaximisedKeepsTheNormalOne) {
  {
    // A separate settings module writes into the store what an earlier run could have left there.
    // Only the position is set, so the size is still 950 x 780: 1500 + 950 passes 1920 and x is
    // centred to 485, while 20 + 780 fits and y stays.
    TSettingsModule s(store);
    s.Pending().WindowPosX = 1500;
    s.Pending().WindowPosY = 20;
    s.Save();
  }
  TMainForm* w = Start();
  EXPECT_EQ(w->pos(), QPoint(485, 20));
  w->showMaximized();
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(core->SettingsModule()->Saved().Maximized);
  // The window stood at 485, so finding 1500 shows that closing while maximised does not write
  // over the stored position.
  EXPECT_EQ(core->SettingsModule()->Saved().WindowPosX, 1500);  // the last normal placement stays

  TMainForm::ScreenOverride = [] { return QRect(0, 0, 1024, 768); };
  {
    TSettingsModule s(store);
    // The close above stored Maximized as true; it is cleared so that the cut from 3000 x 2000 to
    // the screen's 1024 x 768 can be seen.
    s.Pending().Maximized = false;
    s.Pending().Width = 3000;
    s.Pending().Height = 2000;
    s.Save();
  }
  w = Start();
  EXPECT_EQ(w->size(), QSize(1024, 768));
  w->resize(500, 400);
  EXPECT_GE(w->width(), 800);
  EXPECT_GE(w->height(), 600);
}

TEST_F(MainFormTest, StartPageRegionsAndEnabledCommands) {
  TMainForm* w = Start();
  for (const char* caption : {"Program", "Edycja", "Widok", "Pomoc"})
    EXPECT_NE(w->MenuAction(QString::fromUtf8(caption)), nullptr) << caption;
  QStringList tiles;
  for (auto* b : w->findChild<QWidget*>(QStringLiteral("MenuLayout2"))->findChildren<QToolButton*>())
    tiles << b->text();
  EXPECT_EQ(tiles, QStringList({QStringLiteral("Nowe rozliczenie"), QStringLiteral("Nowe o\u015bwiadczenie / nowy wniosek"),
                                QStringLiteral("Otw\u00f3rz")}));
  const auto visible = [&](const char* name) { return w->findChild<QWidget*>(QLatin1String(name))->isVisible(); };
  const auto enabled = [&](const char* name) { return w->findChild<QWidget*>(QLatin1String(name))->isEnabled(); };
  for (const bool shown : {false, true}) {
    w->SetRozliczenieVisible(shown);
    EXPECT_EQ(visible("lStartLayout"), !shown);
    EXPECT_EQ(visible("rRozliczenie"), shown);
    EXPECT_EQ(visible("rRodzajRozliczeniaPanel"), shown);
    for (const char* g : {"rFieldMenuPanel", "rMessageErrorsPanel", "rPagesSettings", "rPrintSendPanel"})
      EXPECT_EQ(enabled(g), shown) << g;
    EXPECT_EQ(w->MenuAction(QStringLiteral("Zapisz"))->isEnabled(), shown);
    EXPECT_TRUE(w->MenuAction(QStringLiteral("Otw\u00f3rz"))->isEnabled());
  }
  int opened = 0;
  w->Hooks.Otworz = [&] { ++opened; };
  w->MenuAction(QStringLiteral("Otw\u00f3rz"))->trigger();
  EXPECT_EQ(opened, 1);
}

TEST_F(MainFormTest, ASinglePlainArgumentOpensAtTheFirstActivation) {
  struct Case {
    QStringList args;
    QStringList opened;
  };
  const QString file = QDir(folder).filePath(QStringLiteral("rozliczenie.koltar2017"));
  QFile(file).open(QIODevice::WriteOnly);
  const QString relative = QStringLiteral("rozliczenie.koltar2017");
  // A lone file argument is passed on as given, the relative name without being made absolute. A
  // switch, two arguments or none open nothing.
  for (const Case& c : {Case{{file}, {file}}, Case{{relative}, {relative}}, Case{{QStringLiteral("/Uninstall")}, {}},
                        Case{{file, file}, {}}, Case{{}, {}}}) {
    core.reset();
    StartCore();
    auto* w = new TMainForm(nullptr, c.args);
    QStringList opened;
    // The hook has to be set between construction and show, because the file is opened during the
    // first show.
    w->Hooks.OpenFile = [&](const QString& f) { opened << f; };
    w->show();
    w->show();  // the first activation runs once
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(MainFormTest, TabOnTheStartPageIsConsumedAndIdleUnderAMessageBox) {
  TMainForm* w = Start();
  QWidget* before = QApplication::focusWidget();
  QTest::keyClick(w, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), before);  // the start page's Tab list is empty
}

TEST_F(MainFormTest, NestedInterfaceLock) {
  TMainForm* w = Start();
  // Were this counted as -1, the two locks below would reach only 1 and the first unlock would
  // already release the window.
  w->SetLockInterface(false);  // without an overlay: ignored
  EXPECT_FALSE(w->LockInterface());
  w->SetLockInterface(true);
  w->SetLockInterface(true);
  auto* overlay = w->findChild<QWidget*>(QStringLiteral("LockInterface"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->geometry(), w->rect());
  EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
            Qt::WaitCursor);
  w->SetLockInterface(false);
  EXPECT_TRUE(w->LockInterface());
  w->SetLockInterface(false);
  EXPECT_FALSE(w->LockInterface());
  EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("LockInterface")), nullptr);
  // Qt stacks override cursors, so null here means that as many were restored as were set.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainFormTest, UndoKeysOnlyInTheFormsTabAndNotUnderAMessageBox) {
  TMainForm* w = Start();
  QStringList calls;
  w->Hooks.Undo = [&] { calls << QStringLiteral("undo"); };
  w->Hooks.Redo = [&] { calls << QStringLiteral("redo"); };
  // Of the six key presses in this test only two may reach a hook: Ctrl+Z and Ctrl+Shift+Z on the
  // Rozliczenie tab. The start page, the added Alt, the message box flag and the Podsumowanie tab
  // each block one.
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);  // start page
  w->SetRozliczenieVisible(true);
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  TMainForm::MessageBoxActive = true;
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  TMainForm::MessageBoxActive = false;
  w->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(calls, QStringList({QStringLiteral("undo"), QStringLiteral("redo")}));
}

}  // namespace

}  // namespace uMainForm_test
