#pragma once

// Deferred work: "on the next turn of the message loop". Everything the
// program defers goes through here so tests can pump the loop with
// QCoreApplication::processEvents().

#include <QObject>

#include <functional>

// Runs `fn` after `ms` milliseconds on the thread of `context`; dropped when
// `context` is destroyed first. A null context runs on the main thread
// (the application object; dropped when there is none). Never runs `fn`
// synchronously; calls with equal delays run in the order they were made.
// May be called from any thread: the timer is started on the context's
// thread, which needs a running event loop.
void CallLater(const QObject* context, std::function<void()> fn, int ms = 1);
