#include "platform/Deferred.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

void CallLater(const QObject* context, std::function<void()> fn, int ms) {
  if (!fn) return;
  const QObject* target = context ? context : QCoreApplication::instance();
  if (!target) return;  // no application, nowhere to run it
  if (ms < 0) ms = 0;
  if (target->thread() == QThread::currentThread()) {
    QTimer::singleShot(ms, target, std::move(fn));
    return;
  }
  // From another thread the timer is started on the target's own thread, so
  // the calling thread needs no event loop; a target destroyed meanwhile
  // drops the queued call with it.
  QObject* receiver = const_cast<QObject*>(target);
  QMetaObject::invokeMethod(
      receiver,
      [target, ms, fn = std::move(fn)]() mutable { QTimer::singleShot(ms, target, std::move(fn)); },
      Qt::QueuedConnection);
}
