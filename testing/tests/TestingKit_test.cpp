// The shared test kit: amounts print as the forms write them, the fuzz
// mutator repeats itself for a seed, a temporary folder is private and goes
// away with its test, the session bus is neither reached nor started.

#include "testing/FuzzMutator.h"
#include "testing/TempFolder.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <string>

namespace TestingKit_test {

namespace {

using koltar::testing::CurrencyText;

struct PrintCase {
  std::int64_t raw;
  const char* text;
};

class CurrencyPrinter : public ::testing::TestWithParam<PrintCase> {};

TEST_P(CurrencyPrinter, PrintsGroupedZlotyAndGrosze) {
  const Currency c = Currency::FromRaw(GetParam().raw);
  EXPECT_EQ(CurrencyText(c), GetParam().text);
  EXPECT_EQ(::testing::PrintToString(c), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, CurrencyPrinter,
    ::testing::Values(PrintCase{0, "0,00"}, PrintCase{12345600, "1 234,56"}, PrintCase{-500, "-0,05"},
                      PrintCase{123456, "12,3456"}, PrintCase{10000000000000, "1 000 000 000,00"},
                      PrintCase{999, "0,0999"}, PrintCase{-12345678900, "-1 234 567,89"},
                      PrintCase{INT64_MIN, "-922 337 203 685 477,5808"}));

TEST(SeededMutator, SameSeedSameInputs) {
  const std::vector<QByteArray> seeds{"<a x=\"1\">12,5</a>", "2017-05-01"};
  koltar::testing::SeededMutator a(7u, {"<", ">", "&amp;"}, seeds);
  koltar::testing::SeededMutator b(7u, {"<", ">", "&amp;"}, seeds);
  bool changed = false;
  for (int i = 0; i < 200; ++i) {
    const QByteArray x = a.Next();
    EXPECT_EQ(x, b.Next());
    changed = changed || (x != seeds[0] && x != seeds[1]);
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(a.Pick(0), 0);
  for (int i = 0; i < 50; ++i) {
    const int p = a.Pick(3);
    EXPECT_GE(p, 0);
    EXPECT_LT(p, 3);
  }
}

TEST(TempFolder, PrivateAndRemovedWithItsTest) {
  QString path;
  {
    koltar::testing::TempFolder t(QStringLiteral("kit"));
    path = t.Path();
    ASSERT_TRUE(QDir(path).exists());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup |
                                              QFileDevice::WriteOther | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    const QString file = t.Write(QStringLiteral("a.txt"), "abc");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
    EXPECT_EQ(file, t.FilePath(QStringLiteral("a.txt")));
  }
  EXPECT_FALSE(QDir(path).exists());
}

std::atomic<int> gForks{0};

// Asked for the session bus on an X display, the test program neither
// reaches the desktop's bus nor has libdbus start one (dbus-launch
// --autolaunch forks the program, which in the sanitizer build can leave
// the child stuck on an allocator lock and the asking thread waiting for
// it), and the ask fails at once.
TEST(TestEnvironment, TheSessionBusIsNeitherReachedNorStarted) {
  static const int registered = pthread_atfork(nullptr, [] { ++gForks; }, nullptr);
  ASSERT_EQ(registered, 0);
  // libdbus starts a bus only where it has a display to tie it to.
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) qputenv("DISPLAY", ":99");
  const int before = gForks.load();
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("kit-probe"));
  const int forks = gForks.load() - before;
  const bool connected = bus.isConnected();
  const QString error = bus.lastError().message();
  QDBusConnection::disconnectFromBus(QStringLiteral("kit-probe"));
  if (display.isEmpty()) qunsetenv("DISPLAY");
  EXPECT_EQ(forks, 0);
  EXPECT_FALSE(connected);
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace

}  // namespace TestingKit_test
