#pragma once

// Short pieces of CPU work (a digest, freeing a parsed tree) handed to a few
// helper threads that the process keeps. Nothing ever waits on a helper that has not started: a task that
// no helper has taken yet when its result is wanted runs on the thread that
// wants it, so a busy or empty pool costs time, never a deadlock.
//
// Tasks must not touch the calculation tree or anything else that one
// thread owns; they get their inputs by reference and must not outlive
// them (the task's owner waits before it goes).

#include <functional>
#include <memory>

// The number of helper threads the pool keeps (at most 3, one fewer than the
// processor's cores, at least 1).
int BackgroundHelperCount();

class TBackgroundTask {
 public:
  // Offers `fn` to a helper thread at once.
  explicit TBackgroundTask(std::function<void()> fn);
  // Waits (see Wait) without rethrowing.
  ~TBackgroundTask();
  TBackgroundTask(const TBackgroundTask&) = delete;
  TBackgroundTask& operator=(const TBackgroundTask&) = delete;

  // Returns once `fn` has run: on the calling thread when no helper has
  // started it yet, else after the helper has finished it. Rethrows what
  // `fn` threw (once).
  void Wait();

 private:
  struct TState;
  std::shared_ptr<TState> FState;
  bool FWaited = false;
};
