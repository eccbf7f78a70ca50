#pragma once

// The context menu of the boxes and of the summary frames: a QMenu whose
// items are found again by their text, so that a menu is rebuilt by making
// the same additions again, and whose item actions run from a one-shot 1 ms
// timer after the click instead of inside it (an action may then open a
// modal window or rebuild this very menu).

#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class TPopupMenuControl : public QMenu {
 public:
  using TNotifyEvent = std::function<void(QAction* sender)>;

  explicit TPopupMenuControl(QWidget* parent = nullptr);

  // Forgets every action and removes (and frees) every item made here.
  void Clear();

  // Adds the item of `text`, or reuses the first one of that text in any
  // letter case among the items of `ownerItem` (a submenu; none: the
  // menu's top level); a separator ("-") is always new. The item is
  // enabled, ticked, given `shortcut` and a copy of `bitmap` as asked;
  // `onClick` is recorded for it, and of several records of one item the
  // first runs.
  QAction* SetMenu(const QString& text, bool enabled = true, bool checked = false, TNotifyEvent onClick = {},
                   QMenu* ownerItem = nullptr, const QIcon& bitmap = QIcon(),
                   const QKeySequence& shortcut = QKeySequence());

  // The item last clicked (none before any click).
  QAction* ActiveItem() const { return FActiveItem; }
  const QTimer& EventTimer() const { return FEventTimer; }

 private:
  struct TEventRecord {
    QPointer<QAction> pObject;
    TNotifyEvent NotifyEvent;
  };

  void ItemClick(QAction* item);
  void EventTimerFire();
  void ClearItems(QMenu* menu);

  std::vector<TEventRecord> FEventList;
  QTimer FEventTimer;
  QPointer<QAction> FActiveItem;
};
