#include "platform/BackgroundTasks.h"

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The program's own helpers, kept for the whole process: the pool is never
// freed (its threads wait on it until the process ends, and nothing may wait
// for them at exit). Plain standard threads and locks, so that a thread
// checker sees every hand-over.
class THelperPool {
 public:
  void Start(std::function<void()> fn) {
    {
      std::lock_guard<std::mutex> g(FLock);
      FQueue.push_back(std::move(fn));
      // A new helper while the waiting ones cannot take every task queued.
      if (qsizetype(FQueue.size()) > FIdle && FThreads < BackgroundHelperCount()) {
        try {
          std::thread([this] { Serve(); }).detach();
          ++FThreads;
        } catch (const std::system_error&) {
          // No thread to be had now: the task is still queued for a helper
          // already there, or for the thread that waits for it.
        }
      }
    }
    FWork.notify_one();
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> g(FLock);
    for (;;) {
      ++FIdle;
      FWork.wait(g, [this] { return !FQueue.empty(); });
      --FIdle;
      std::function<void()> fn = std::move(FQueue.front());
      FQueue.pop_front();
      g.unlock();
      fn();
      g.lock();
    }
  }

  std::mutex FLock;
  std::condition_variable FWork;
  std::deque<std::function<void()>> FQueue;
  int FThreads = 0;
  qsizetype FIdle = 0;
};

THelperPool& HelperPool() {
  static THelperPool* pool = new THelperPool;
  return *pool;
}

}  // namespace

int BackgroundHelperCount() {
  static const int count = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 3);
  return count;
}

struct TBackgroundTask::TState {
  std::function<void()> Fn;
  // 0 waiting for a thread, 1 running, 2 done.
  std::atomic<int> Phase{0};
  std::mutex Lock;
  std::condition_variable DoneSignal;
  std::exception_ptr Error;
  // Runs Fn when this thread is the first to claim it; false when another
  // thread has it.
  bool RunIfUnclaimed();
};

bool TBackgroundTask::TState::RunIfUnclaimed() {
  int expected = 0;
  if (!Phase.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) return false;
  try {
    Fn();
  } catch (...) {
    Error = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> g(Lock);
    Phase.store(2, std::memory_order_release);
  }
  DoneSignal.notify_all();
  return true;
}

TBackgroundTask::TBackgroundTask(std::function<void()> fn) : FState(std::make_shared<TState>()) {
  FState->Fn = std::move(fn);
  // The helper holds the state: it may start after this object went, and
  // then finds the task claimed.
  std::shared_ptr<TState> state = FState;
  HelperPool().Start([state] { state->RunIfUnclaimed(); });
}

TBackgroundTask::~TBackgroundTask() {
  try {
    if (!FWaited) Wait();
  } catch (...) {
    // Rethrowing from a destructor would end the program; the owner that
    // wanted the error called Wait itself.
  }
}

void TBackgroundTask::Wait() {
  FWaited = true;
  TState& s = *FState;
  if (!s.RunIfUnclaimed()) {
    std::unique_lock<std::mutex> g(s.Lock);
    s.DoneSignal.wait(g, [&s] { return s.Phase.load(std::memory_order_acquire) == 2; });
  }
  if (s.Error) std::rethrow_exception(std::exchange(s.Error, nullptr));
}
