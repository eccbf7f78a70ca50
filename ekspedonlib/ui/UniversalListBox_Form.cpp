/*
 * Lets the user pick one string from a flat list or an indented tree, narrowing it through a
 * search box. SetStrings fixes the mode and fills the view; typing restarts a timer that ends in
 * ApplyFilter, which rebuilds the view from FStrings. Each visible entry carries its index in
 * FStrings, and selection is read and set through that index, so results do not depend on the
 * filter. The ShowUniversalListBox functions place the dialog, preselect an entry and run it
 * modally; strings must be set before the selection.
 */
#include "ekspedonlib/ui/UniversalListBox_Form.h"

#include "ekspedonlib/ui/model/UniversalListFilter.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ekspedon {

namespace {
// Holds the entry's index in FStrings, which differs from its row once a filter hides items.
constexpr int kIndexRole = Qt::UserRole + 1;
}

TForm_UniversalListBox::TForm_UniversalListBox(QWidget* owner) : TMRVForm(owner) {
  setWindowFlag(Qt::Tool, true);
  ListBox = new QListWidget(this);
  TreeView = new QTreeWidget(this);
  TreeView->setHeaderHidden(true);
  TreeView->setFont(QFont(QStringLiteral("Arial"), 12));
  TreeView->setMouseTracking(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->hide();
  Label1 = new QLabel(QStringLiteral("&Szukaj"), this);
  e_Szukaj = new QLineEdit(this);
  Label1->setBuddy(e_Szukaj);
  BitBtn1 = new QPushButton(QStringLiteral("Wybierz"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Zamknij"), this);
  // An autoDefault button would react to Enter anywhere in the dialog; Enter in the search box is
  // handled by eventFilter.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  Timer1 = new QTimer(this);
  // Each change of the text restarts the 500 ms, so a quickly typed word is filtered once, after
  // the last key.
  Timer1->setSingleShot(true);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TForm_UniversalListBox::ApplyFilter);
  connect(e_Szukaj, &QLineEdit::textChanged, this, [this] { Timer1->start(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TForm_UniversalListBox::Wybierz);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox, &QListWidget::itemDoubleClicked, this, &TForm_UniversalListBox::Wybierz);
  connect(TreeView, &QTreeWidget::itemDoubleClicked, this, &TForm_UniversalListBox::Wybierz);
  e_Szukaj->installEventFilter(this);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label1);
  bottom->addWidget(e_Szukaj, 1);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox, 1);
  layout->addWidget(TreeView, 1);
  layout->addLayout(bottom);
  resize(420, 360);
}

void TForm_UniversalListBox::SetStrings(const QStringList& items) {
  FStrings = items;
  // Decided from the whole list, not from the filtered entries, so searching cannot switch views.
  FUseTreeView = IsTreeItems(items);
  ListBox->setVisible(!FUseTreeView);
  TreeView->setVisible(FUseTreeView);
  ApplyFilter();
}

void TForm_UniversalListBox::ApplyFilter() {
  // A direct call makes a pending timer run redundant.
  Timer1->stop();
  const QString search = e_Szukaj->text();
  if (!FUseTreeView) {
    ListBox->clear();
    for (const TListEntry& e : FilterListItems(FStrings, search)) {
      auto* item = new QListWidgetItem(e.Text, ListBox);
      item->setData(kIndexRole, e.Index);
    }
    // Enter can then take the first match at once; with no match nothing is current and
    // SelectIndex gives -1.
    if (ListBox->count() > 0) ListBox->setCurrentRow(0);
    return;
  }
  TreeView->clear();
  const QList<TListEntry> entries = FilterTreeItems(FStrings, search);
  QList<QTreeWidgetItem*> nodes;
  for (const TListEntry& e : entries) {
    // Parent is a position in entries, and nodes runs parallel to it, so a parent has to come
    // before its children. Parents -1, 0, 0 give one root with two children.
    QTreeWidgetItem* node =
        e.Parent < 0 ? new QTreeWidgetItem(TreeView) : new QTreeWidgetItem(nodes[e.Parent]);
    node->setText(0, e.Text);
    node->setData(0, kIndexRole, e.Index);
    nodes.append(node);
  }
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].Expanded) {
      // Ancestors are opened too, because an expanded node stays hidden under a collapsed parent.
      for (QTreeWidgetItem* n = nodes[i]; n != nullptr; n = n->parent()) n->setExpanded(true);
    }
  if (!nodes.isEmpty()) TreeView->setCurrentItem(nodes.first());
}

// Gives the index in the unfiltered list: if the filter leaves items 3 and 7, the second row
// returns 7.
int TForm_UniversalListBox::SelectIndex() const {
  if (FUseTreeView) {
    const QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, kIndexRole).toInt() : -1;
  }
  const QListWidgetItem* item = ListBox->currentItem();
  return item ? item->data(kIndexRole).toInt() : -1;
}

QString TForm_UniversalListBox::SelectString() const {
  const int index = SelectIndex();
  if (index < 0 || index >= FStrings.size()) return QString();
  // A tree item loses its first ItemDepth characters; a flat item is returned unchanged.
  return FUseTreeView ? FStrings[index].mid(ItemDepth(FStrings[index])) : FStrings[index];
}

// When the filter hides the index, or it does not exist, the current selection stays as it was.
void TForm_UniversalListBox::SetSelectIndex(int index) {
  if (FUseTreeView) {
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
      if ((*it)->data(0, kIndexRole).toInt() == index) {
        TreeView->setCurrentItem(*it);
        return;
      }
    return;
  }
  for (int row = 0; row < ListBox->count(); ++row)
    if (ListBox->item(row)->data(kIndexRole).toInt() == index) {
      ListBox->setCurrentRow(row);
      return;
    }
}

// Compares with the full list, and trimming lets an indented tree item match its bare text. The
// search ends at the first equal item even if the filter hides it, and then the selection does not
// change.
void TForm_UniversalListBox::SetSelectString(const QString& text) {
  const QString wanted = text.trimmed();
  for (int i = 0; i < FStrings.size(); ++i)
    if (FStrings[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
      SetSelectIndex(i);
      return;
    }
}

void TForm_UniversalListBox::Wybierz() {
  // Without a current entry the choice counts as cancelled.
  if (SelectIndex() < 0)
    reject();
  else
    accept();
}

bool TForm_UniversalListBox::eventFilter(QObject* watched, QEvent* event) {
  // Focus stays in the search box while these keys drive the list or tree.
  if (watched == e_Szukaj && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* view = FUseTreeView ? static_cast<QWidget*>(TreeView) : static_cast<QWidget*>(ListBox);
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // In tree mode Ctrl+Enter opens the current node instead of choosing it.
        if (FUseTreeView && (key->modifiers() & Qt::ControlModifier)) {
          if (QTreeWidgetItem* item = TreeView->currentItem()) item->setExpanded(true);
          return true;
        }
        BitBtn1->click();
        return true;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_End:
      case Qt::Key_Home:
      case Qt::Key_Up:
      case Qt::Key_Down: {
        // sendEvent works synchronously and takes no ownership, so a copy on the stack is enough.
        // The original is consumed, so Home and End move in the view and not in the text.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(view, &copy);
        return true;
      }
      case Qt::Key_Insert:
      case Qt::Key_Plus:
      case Qt::Key_Minus:
        // In list mode, and for plus or minus typed off the keypad, the key goes on to the search
        // box as ordinary input.
        if (!FUseTreeView || (key->key() != Qt::Key_Insert && !keypad)) break;
        if (QTreeWidgetItem* item = TreeView->currentItem()) item->setExpanded(key->key() != Qt::Key_Minus);
        return true;
      default: break;
    }
  }
  return TMRVForm::eventFilter(watched, event);
}

QPoint PlaceBelowControl(const QRect& control, const QSize& dialog, const QRect& workArea) {
  // QRect::bottom() is top + height - 1, hence the + 1 here and in the work area checks.
  QPoint p(control.left(), control.bottom() + 1);
  // With a control at y 700, 20 high, a dialog 360 high and a work area ending at 768, y starts at
  // 720 and becomes 340, so the dialog ends at 700, right above the control.
  if (p.y() + dialog.height() > workArea.bottom() + 1) p.ry() -= control.height() + dialog.height();
  if (p.x() + dialog.width() > workArea.right() + 1) p.rx() = workArea.right() + 1 - dialog.width();
  return p;
}

QPoint PlaceAtCursor(const QPoint& cursor, const QSize& dialog, const QRect& workArea) {
  QPoint p(cursor.x() - 20, cursor.y());
  if (p.y() + dialog.height() > workArea.bottom() + 1) p.ry() = cursor.y() - dialog.height();
  if (p.x() + dialog.width() > workArea.right() + 1) p.rx() = workArea.right() + 1 - dialog.width();
  // Clamped last, so the zero limit wins over the shifts above: a cursor at x 10 gives -10, then
  // 0.
  p.rx() = std::max(p.x(), 0);
  p.ry() = std::max(p.y(), 0);
  return p;
}

namespace {
int RunChoice(TForm_UniversalListBox& dialog, QString& text) {
  dialog.NoExpose = true;
  // The text is written only after an accepted choice, so cancelling leaves the caller's value
  // alone.
  if (DialogExec(&dialog) != QDialog::Accepted || dialog.SelectIndex() < 0) return -1;
  text = dialog.SelectString();
  return dialog.SelectIndex();
}

QRect WorkAreaAt(const QPoint& p) {
  QScreen* screen = QGuiApplication::screenAt(p);
  // A point outside all screens falls back to the primary one, and without any screen to a fixed
  // rectangle.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

int ShowUniversalListBox(QWidget* control, const QString& caption, const QStringList& items, int index,
                         QString& text) {
  if (control == nullptr) return ShowUniversalListBoxAtCursor(caption, items, text);
  QWidget* owner = control->window() ? control->window() : QApplication::activeWindow();
  TForm_UniversalListBox dialog(owner);
  dialog.setWindowTitle(caption);
  dialog.SetStrings(items);
  const QRect rect(control->mapToGlobal(QPoint(0, 0)), control->size());
  // The constructor has already set the size, so the dialog can be placed before it is shown. The
  // work area is that of the screen under the control's bottom-left corner.
  dialog.move(PlaceBelowControl(rect, dialog.size(), WorkAreaAt(rect.bottomLeft())));
  // An index of 0 or more takes precedence over the text.
  if (index >= 0)
    dialog.SetSelectIndex(index);
  else
    dialog.SetSelectString(text);
  return RunChoice(dialog, text);
}

int ShowUniversalListBoxAtCursor(const QString& caption, const QStringList& items, QString& text) {
  // An open modal dialog is preferred as owner, so the list belongs to the window that is taking
  // input.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  TForm_UniversalListBox dialog(owner);
  dialog.setWindowTitle(caption);
  dialog.SetStrings(items);
  const QPoint cursor = GetMousePos();
  dialog.move(PlaceAtCursor(cursor, dialog.size(), WorkAreaAt(cursor)));
  dialog.SetSelectString(text);
  return RunChoice(dialog, text);
}

}  // namespace ekspedon
