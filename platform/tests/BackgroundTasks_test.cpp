/*
 * Checks that a task's error surfaces from one Wait, that a waiting thread runs a task no helper
 * has taken, and that a task runs once whoever takes it.
 */
#include "platform/BackgroundTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace BackgroundTasks_test {

namespace {

TEST(BackgroundTaskRun, WaitRethrowsTheTasksErrorOnce) {
  TBackgroundTask t([] { throw std::invalid_argument("bad"); });
  EXPECT_THROW(t.Wait(), std::invalid_argument);
  EXPECT_NO_THROW(t.Wait());
}

// Every helper held up: the task wanted now runs on the thread that waits
// for it instead of waiting for a helper to be free.
TEST(BackgroundTaskRun, ATaskNoHelperTookRunsOnTheWaitingThread) {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  std::atomic<int> blocked{0};
  std::vector<std::unique_ptr<TBackgroundTask>> holders;
  for (int i = 0; i < BackgroundHelperCount(); ++i) {
    holders.push_back(std::make_unique<TBackgroundTask>([&] {
      blocked.fetch_add(1);
      std::unique_lock<std::mutex> g(m);
      cv.wait(g, [&] { return release; });
    }));
  }
  while (blocked.load() < BackgroundHelperCount()) std::this_thread::yield();
  std::thread::id ranOn;
  {
    TBackgroundTask t([&] { ranOn = std::this_thread::get_id(); });
    t.Wait();
  }
  // EXPECT rather than ASSERT, because returning here would skip the release below and leave the
  // helpers blocked.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  {
    // Set under the mutex, so a holder between testing the flag and going to sleep cannot miss the
    // notification.
    std::lock_guard<std::mutex> g(m);
    release = true;
  }
  cv.notify_all();
  for (auto& h : holders) h->Wait();
}

TEST(BackgroundTaskRun, TheTaskRunsOnceWhetherAHelperOrTheWaiterTakesIt) {
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> runs{0};
    {
      TBackgroundTask t([&] { runs.fetch_add(1); });
      // Odd rounds wait; even rounds go straight to the destructor, which must not return before
      // the task has run, as the count is read right after.
      if (round % 2) t.Wait();
    }
    ASSERT_EQ(runs.load(), 1) << round;
  }
}

}  // namespace

}  // namespace BackgroundTasks_test
