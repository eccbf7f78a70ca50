/*
 * Checks the nesting count of the wait cursor, the platform cursor, what ShellOpen refuses and
 * which modifier keys IsKeyDown reports. The cursor state belongs to the whole process, so those
 * tests share a fixture that resets it after each one. The ShellOpen cases are all refusals and
 * compare return codes, so no outside program is needed.
 */
#include "shell/uShellUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace uShellUtils_test {

namespace {

class WaitCursorTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends the test early. A Begin left open would otherwise carry its
  // depth into the next test, which may expect to start at zero.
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
  // The default shape means no override at all, so Qt must have none left on its stack.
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
    // Leaves the block by an exception; the destructor of the scope object must still bring the
    // depth from 1 back to 0.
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
  // A folder outside the program's own: next to the program, unless the
  // program itself lies in the temporary folder (one of its own).
  QString base = QCoreApplication::applicationDirPath();
  const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
  // Both paths are canonical, so symbolic links do not hide a match. The added slash keeps a
  // folder like "/tmpx" from counting as inside "/tmp".
  if (QFileInfo(base).canonicalFilePath().startsWith(temp + u'/')) base = QDir::homePath();
  QTemporaryDir outside(base + QStringLiteral("/shellopen-XXXXXX"));
  ASSERT_TRUE(outside.isValid());
  const QString file = outside.filePath(QStringLiteral("a.txt"));
  QFile f(file);
  // The file really exists, so its refusal comes from where it lies and not from being absent,
  // which has a code of its own.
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
  // Refused calls must leave no wait cursor behind either.
  EXPECT_EQ(WaitCursorDepth(), 0);
}

TEST(IsKeyDownTest, FollowsTheModifiersOfTheLastKeyEvent) {
  QWidget w;
  // The key pressed is A; Shift and Control come only from the modifiers the event carries.
  QTest::keyPress(&w, Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(IsKeyDown(VK_SHIFT));
  EXPECT_TRUE(IsKeyDown(VK_CONTROL));
  EXPECT_FALSE(IsKeyDown(VK_MENU));
  QTest::keyRelease(&w, Qt::Key_A, Qt::NoModifier);
  EXPECT_FALSE(IsKeyDown(VK_SHIFT));
  EXPECT_FALSE(IsKeyDown(VK_CONTROL));
  EXPECT_FALSE(IsKeyDown(0x41));  // a key whose state is not kept
}

}  // namespace

}  // namespace uShellUtils_test
