/*
 * Checks that CallLater puts a call off to a later turn of the event loop, keeps the order of
 * calls, drops those whose context has died and picks the right thread. Nothing runs until a test
 * pumps the loop, so each test queues its calls, pumps through one of the two helpers and then
 * looks at what its lambdas recorded.
 */
#include "platform/Deferred.h"
#include "testing/QtPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace Deferred_test {

namespace {

// Pumps the loop until `done` holds or the time is up.
template <class Pred>
bool PumpUntil(Pred done, int timeoutMs = 2000) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the clock, so one that already holds succeeds without a turn of
  // the loop.
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// For proving that something does not happen: it pumps for the full time, giving an unwanted call
// its chance to run.
void PumpFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

}  // namespace

TEST(CallLater, RunsOnALaterTurnOfTheLoop) {
  QObject context;
  int calls = 0;
  CallLater(&context, [&] { ++calls; });
  EXPECT_EQ(calls, 0);  // never synchronously
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
  PumpFor(10);
  EXPECT_EQ(calls, 1);
}

// Mixes an explicit delay of 0 with the default one; both kinds must share one order, or "c" could
// overtake "a".
TEST(CallLater, KeepsOrderOfEqualDelays) {
  QObject context;
  QString order;
  CallLater(&context, [&] { order += QLatin1Char('a'); }, 0);
  CallLater(&context, [&] { order += QLatin1Char('b'); }, 0);
  CallLater(&context, [&] { order += QLatin1Char('c'); });
  CallLater(&context, [&] { order += QLatin1Char('d'); });
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }));
  EXPECT_EQ(order, QStringLiteral("abcd"));
}

TEST(CallLater, DroppedWhenContextDies) {
  int calls = 0;
  {
    auto context = std::make_unique<QObject>();
    CallLater(context.get(), [&] { ++calls; });
  }
  PumpFor(20);
  EXPECT_EQ(calls, 0);
}

TEST(CallLater, NullContextRunsOnMainThread) {
  std::atomic<int> calls{0};
  QThread* ranOn = nullptr;
  CallLater(nullptr, [&] {
    // Stored before the atomic counter goes up, so whoever sees the new count also sees the
    // thread.
    ranOn = QThread::currentThread();
    ++calls;
  });
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
  EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(CallLater, FromABackgroundThreadRunsOnTheContextThread) {
  QObject context;
  std::atomic<int> calls{0};
  QThread* ranOn = nullptr;
  std::thread worker([&] {
    CallLater(&context, [&] {
      ranOn = QThread::currentThread();
      ++calls;
    });
    CallLater(nullptr, [&] { ++calls; });
  });
  // The worker runs no event loop and has ended before the pumping starts, so neither call can
  // depend on it.
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
  EXPECT_EQ(ranOn, QThread::currentThread());
}

}  // namespace Deferred_test
