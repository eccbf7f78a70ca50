#include "platform/BackgroundTasks.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace {

// The program's own pool, kept for the whole process (never freed: its
// idle threads end by themselves, and nothing may wait on it at exit).
QThreadPool& HelperPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(BackgroundHelperCount());
    p->setObjectName(QStringLiteral("BackgroundTasks"));
    return p;
  }();
  return *pool;
}

}  // namespace

int BackgroundHelperCount() {
  static const int count = std::clamp(QThread::idealThreadCount() - 1, 1, 3);
  return count;
}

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
  HelperPool().start([state] { state->RunIfUnclaimed(); });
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

void RunTasksInParallel(int count, const std::function<void(int)>& task) {
  if (count <= 0) return;
  std::atomic<int> next{0};
  std::mutex errorLock;
  std::exception_ptr error;
  auto drain = [&] {
    for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      try {
        task(i);
      } catch (...) {
        std::lock_guard<std::mutex> g(errorLock);
        if (!error) error = std::current_exception();
      }
    }
  };
  std::vector<std::unique_ptr<TBackgroundTask>> helpers;
  const int helperCount = std::min(count - 1, BackgroundHelperCount());
  helpers.reserve(size_t(std::max(helperCount, 0)));
  for (int h = 0; h < helperCount; ++h) helpers.push_back(std::make_unique<TBackgroundTask>(drain));
  drain();
  // A helper that has not started by now finds nothing left to take.
  for (auto& h : helpers) h->Wait();
  if (error) std::rethrow_exception(error);
}
