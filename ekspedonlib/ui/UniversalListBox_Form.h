#pragma once

// The pick-list dialog: one item of a list or of an indented tree, chosen
// with incremental filtering.

#include "vosk2lib/ui/UMRVClasses2.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace ekspedon {

class TForm_UniversalListBox : public TMRVForm {
  Q_OBJECT
 public:
  explicit TForm_UniversalListBox(QWidget* owner = nullptr);

  // Copies the items; tree mode when any begins with a space.
  void SetStrings(const QStringList& items);
  const QStringList& Strings() const { return FStrings; }
  bool UseTreeView() const { return FUseTreeView; }
  // The item index of the selected entry (-1 when none) and its text.
  int SelectIndex() const;
  QString SelectString() const;
  // Selects the first item equal to the text (trimmed, any letter case).
  void SetSelectString(const QString& text);
  void SetSelectIndex(int index);
  // Runs the filter of the search box now.
  void ApplyFilter();

  QListWidget* ListBox = nullptr;
  QTreeWidget* TreeView = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* e_Szukaj = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Wybierz();
  QStringList FStrings;
  bool FUseTreeView = false;
};

// Where the dialog goes below a control (its rectangle on the screen):
// top-left at the control's bottom-left; above it when it would pass the
// work area's bottom; moved left to end at the right edge.
QPoint PlaceBelowControl(const QRect& control, const QSize& dialog, const QRect& workArea);
// Where it goes at the mouse pointer: top at the pointer, left 20 pixels
// left of it, above the pointer when it would pass the bottom, kept at 0 or
// more and inside the right edge.
QPoint PlaceAtCursor(const QPoint& cursor, const QSize& dialog, const QRect& workArea);

// The modal choice; -1 with `text` unchanged when cancelled, else the item
// index with `text` its item. Without a control: ShowUniversalListBoxAtCursor.
int ShowUniversalListBox(QWidget* control, const QString& caption, const QStringList& items, int index,
                         QString& text);
int ShowUniversalListBoxAtCursor(const QString& caption, const QStringList& items, QString& text);

}  // namespace ekspedon
