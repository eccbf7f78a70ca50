#include "shell/uShellUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

class WaitCursorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    while (WaitCursorDepth() > 0) EndWaitCursor();
    SetPlatformCursor(crDefault);
  }
};

TEST_F(WaitCursorTest, NestedPairsKeepTheHourglassUntilTheOuterEnd) {
  const int before = WaitCursorDepth();
  BeginWaitCursor();
  BeginWaitCursor();
  EXPECT_EQ(GetPlatformCursor(), crHourGlass);
  EndWaitCursor();
  EXPECT_EQ(WaitCursorDepth(), before + 1);
  EXPECT_EQ(GetPlatformCursor(), crHourGlass);
  EndWaitCursor();
  EXPECT_EQ(WaitCursorDepth(), before);
  EXPECT_EQ(GetPlatformCursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WaitCursorTest, AnEndWithoutBeginStaysAtZeroAndAScopeEndsOnAThrow) {
  ASSERT_EQ(WaitCursorDepth(), 0);
  EndWaitCursor();
  EndWaitCursor();
  EXPECT_EQ(WaitCursorDepth(), 0);
  EXPECT_EQ(GetPlatformCursor(), crDefault);
  try {
    TWaitCursorScope busy;
    EXPECT_EQ(WaitCursorDepth(), 1);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(WaitCursorDepth(), 0);
  EXPECT_EQ(GetPlatformCursor(), crDefault);
}

TEST_F(WaitCursorTest, PlatformCursorIsSetChangedAndGivenBack) {
  SetPlatformCursor(crSizeAll);
  EXPECT_EQ(GetPlatformCursor(), crSizeAll);
  SetPlatformCursor(crHandPoint);
  EXPECT_EQ(GetPlatformCursor(), crHandPoint);
  SetPlatformCursor(crDefault);
  EXPECT_EQ(GetPlatformCursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ShellOpenTest, RefusesWhatItMustNotHandOn) {
  EXPECT_EQ(ShellOpen(QString()), 0);
  QTemporaryDir outside(QCoreApplication::applicationDirPath() + QStringLiteral("/shellopen-XXXXXX"));
  ASSERT_TRUE(outside.isValid());
  const QString file = outside.filePath(QStringLiteral("a.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  struct Case {
    QString name, params;
    int code;
  };
  const Case cases[] = {
      {QStringLiteral("javascript:alert(1)"), {}, kShellOpenAccessDenied},
      {QStringLiteral("ftp://example.com/x"), {}, kShellOpenAccessDenied},
      {QStringLiteral("https://example.com/"), QStringLiteral("--x"), kShellOpenAccessDenied},
      {QStringLiteral("/nonexistent/file.pdf"), {}, kShellOpenNotFound},
      {file, {}, kShellOpenAccessDenied},  // not a file of the program's own folders
      {QStringLiteral("/bin/sh"), QStringLiteral("-c true"), kShellOpenAccessDenied},
  };
  for (const Case& c : cases) EXPECT_EQ(ShellOpen(c.name, c.params), c.code) << qPrintable(c.name);
  EXPECT_EQ(WaitCursorDepth(), 0);
}

TEST(IsKeyDownTest, NothingHeldInATestAndUnknownKeysAreUp) {
  for (int key : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU, 0x41}) {
    EXPECT_FALSE(IsKeyDown(key)) << key;
  }
}

}  // namespace
