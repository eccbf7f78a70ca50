/*
 * Builds a menu whose items are matched by text and whose handlers run after the click. SetMenu
 * finds or makes an item and records its handler; a click only notes the item and starts a timer,
 * which then runs the first handler recorded for that item.
 */
#include "formview/uPopupMenuControl.h"

TPopupMenuControl::TPopupMenuControl(QWidget* parent) : QMenu(parent) {
  FEventTimer.setSingleShot(true);
  FEventTimer.setInterval(1);
  QObject::connect(&FEventTimer, &QTimer::timeout, this, [this] { EventTimerFire(); });
}

void TPopupMenuControl::ClearItems(QMenu* menu) {
  const QList<QAction*> items = menu->actions();
  for (QAction* item : items) {
    if (QMenu* sub = item->menu(); sub && sub != menu) ClearItems(sub);
    menu->removeAction(item);
    // Items made by SetMenu have this menu as parent, also those in submenus; others are only
    // taken out.
    if (item->parent() == this) delete item;
  }
}

void TPopupMenuControl::Clear() {
  FEventList.clear();
  ClearItems(this);
}

QAction* TPopupMenuControl::SetMenu(const QString& text, bool enabled, bool checked, TNotifyEvent onClick,
                                    QMenu* ownerItem, const QIcon& bitmap, const QKeySequence& shortcut) {
  QMenu* owner = ownerItem ? ownerItem : this;
  QAction* item = nullptr;
  if (text != QLatin1String("-")) {
    for (QAction* a : owner->actions())
      if (!a->isSeparator() && a->text().compare(text, Qt::CaseInsensitive) == 0) {
        item = a;
        break;
      }
  }
  if (!item) {
    item = new QAction(text, this);
    if (text == QLatin1String("-")) item->setSeparator(true);
    QObject::connect(item, &QAction::triggered, this, [this, item] { ItemClick(item); });
    owner->addAction(item);
  }
  item->setEnabled(enabled);
  // An item is checkable only while ticked, so a click does not tick a plain one.
  item->setCheckable(checked);
  item->setChecked(checked);
  item->setShortcut(shortcut);
  if (!bitmap.isNull()) item->setIcon(QIcon(bitmap));
  if (onClick) FEventList.push_back({item, std::move(onClick)});
  return item;
}

void TPopupMenuControl::ItemClick(QAction* item) {
  FEventTimer.stop();
  // A second click before the timer fires replaces the first.
  FActiveItem = item;
  FEventTimer.start();
}

void TPopupMenuControl::EventTimerFire() {
  FEventTimer.stop();
  // Null if the item was freed between the click and the timer.
  QAction* active = FActiveItem;
  if (!active) return;
  for (const TEventRecord& r : FEventList)
    if (r.pObject == active) {
      // A copy: the action may clear or rebuild this menu.
      const TNotifyEvent event = r.NotifyEvent;
      event(active);
      return;
    }
}
