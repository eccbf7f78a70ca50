/*
 * Runs the modal pick list of a box and hands the chosen dictionary record back as an index.
 * ShowListTooltip either lets an active script answer or opens the form, which fills its tree at
 * once or polls until the needed tables are loaded. Each fill goes through BuildList, which turns
 * the flat lines of BuildTooltipList into tree items. Typing in the search box restarts a short
 * timer that calls BuildList again, while arrow keys and Enter act on the tree. AcceptClick stores
 * the record index and closes, and the caller reads it only after PostClose reports acceptance.
 */
#include "formview/tooltip/uFormulTooltipList.h"

#include "formview/uComponents.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool gListOpen = false;
// Written only when a list is accepted, so a cancelled list leaves the answer of the accepted one
// before it.
bool gOfficeLine = false;

const QString kBusyLine = QStringLiteral("Trwa wczytywanie słowników...");

// Fits the icon into 18 x 18 with its proportions kept, so a 32 x 16 image becomes 18 x 9. A
// missing image gives an empty pixmap.
QPixmap IconPixmap(const QString& name) {
  const QImage image = FormViewIcon(name);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image.scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Without a dictionary module there is nothing to wait for, so the answer is true and the build
// then yields an empty list. A type that names no background tables is ready at once too, as the
// loop has nothing to check.
bool TablesLoaded(TListType type) {
  IDictionaryModule* d = TooltipServices().Dictionaries();
  if (!d) return true;
  for (TDictionaryTable t : ListTypeTables(type))
    if (!d->IsLoaded(t)) return false;
  return true;
}

}  // namespace

bool ListTooltipOfficeLineChosen() { return gOfficeLine; }

TFormulTooltipListForm::TFormulTooltipListForm(QWidget* owner, const QString& userSymbol, const QString& value,
                                               TListType type)
    : TFormulTooltipForm(owner), FListType(type) {
  setWindowFlag(Qt::Tool);
  setWindowTitle(QStringLiteral("Lista wyboru dla pola ") + userSymbol);
  resize(601, 434);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  auto* searchRow = new QHBoxLayout;
  FSearchIcon = new QLabel(this);
  FSearchIcon->setObjectName(QStringLiteral("SearchIcon"));
  FSearchIcon->setFixedSize(22, 22);
  FSearchIcon->setAlignment(Qt::AlignCenter);
  FSearchIcon->installEventFilter(this);
  FSearch = new QLineEdit(this);
  FSearch->setObjectName(QStringLiteral("ListSearchEdit"));
  FSearch->setPlaceholderText(QStringLiteral("Wyszukaj"));
  FSearch->installEventFilter(this);
  FClearButton = new QToolButton(this);
  FClearButton->setObjectName(QStringLiteral("ClearButton"));
  FClearButton->setIcon(QIcon(IconPixmap(QStringLiteral("SearchClear"))));
  FClearButton->setAutoRaise(true);
  FClearButton->setFocusPolicy(Qt::NoFocus);
  searchRow->addWidget(FSearchIcon);
  searchRow->addWidget(FSearch, 1);
  searchRow->addWidget(FClearButton);
  layout->addLayout(searchRow);

  FTree = new TTreeView(this);
  FTree->setObjectName(QStringLiteral("ListTreeView"));
  // The tree takes no focus, so the keyboard stays with the search box and eventFilter passes the
  // arrow keys on.
  FTree->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(FTree, 1);

  auto* strip = new QHBoxLayout;
  FAcceptButton = new TTooltipButton(QStringLiteral("Wybierz"), QStringLiteral("Checked"), this);
  FCloseButton = new TTooltipButton(QStringLiteral("Zamknij"), QString(), this);
  FAcceptButton->setFixedSize(108, 24);
  FCloseButton->setFixedSize(108, 24);
  strip->addWidget(FAcceptButton);
  strip->addStretch(1);
  strip->addWidget(FCloseButton);
  layout->addLayout(strip);

  FSearchTimer = new QTimer(this);
  FSearchTimer->setSingleShot(true);
  FSearchTimer->setInterval(kSearchDelayMs);
  connect(FSearchTimer, &QTimer::timeout, this, [this] { BuildList(); });
  FMoveToSelectedTimer = new QTimer(this);
  FMoveToSelectedTimer->setSingleShot(true);
  FMoveToSelectedTimer->setInterval(1);
  // Runs one event loop turn or more after the build, when the window has its real size.
  connect(FMoveToSelectedTimer, &QTimer::timeout, this, [this] {
    FMoveToSelectedTimer->stop();
    FScrollPending = false;
    if (TTreeViewItem* s = FTree->Selected()) {
      FTree->doItemsLayout();  // the scroll range of the lines just built
      FTree->scrollToItem(s);
      s->AdjustVScrollBar();
    }
  });

  connect(FSearch, &QLineEdit::textChanged, this, [this] { SearchTextChanged(); });
  // Clearing by mouse sends no key press, so the search timer has to be started here for the full
  // list to come back.
  connect(FClearButton, &QToolButton::clicked, this, [this] {
    FSearch->clear();
    FSearchTimer->stop();
    FSearchTimer->start();
  });
  connect(FAcceptButton, &QPushButton::clicked, this, [this] { AcceptClick(); });
  connect(FCloseButton, &QPushButton::clicked, this, [this] { close(); });
  // A heading has a negative Tag and only opens or closes; a record line is accepted.
  FTree->OnDoubleClick = [this](TTreeViewItem* item) {
    if (item->Tag < 0)
      item->setExpanded(!item->isExpanded());
    else
      AcceptClick();
  };

  FSearch->setText(value);
  FSearch->setCursorPosition(int(value.size()));
  // Setting an empty text on an empty edit emits no textChanged, so the icon and the clear button
  // are brought up to date by hand.
  SearchTextChanged();
  if (TablesLoaded(type)) {
    BuildList();
  } else {
    WaitForDictionaries();
  }
  FSearch->setFocus();
  CentreOverMainWindow();
}

void TFormulTooltipListForm::WaitForDictionaries() {
  // The tree shows the busy line and the loop keeps running; the first
  // build comes once every table of the list is there.
  FWaiting = true;
  FTree->ClearItems();
  FTree->addTopLevelItem(new TTreeViewItem(kBusyLine, -1));
  FWaitTimer = new QTimer(this);
  FWaitTimer->setInterval(50);
  connect(FWaitTimer, &QTimer::timeout, this, [this] {
    // BuildList returns early while FWaiting is set and leaves FSelect alone, so the first real
    // build still preselects, using whatever the search box holds by then. FWaiting must therefore
    // be cleared before the call below.
    if (!TablesLoaded(FListType)) return;
    FWaitTimer->stop();
    FWaiting = false;
    BuildList();
  });
  FWaitTimer->start();
}

void TFormulTooltipListForm::SearchTextChanged() {
  const bool empty = FSearch->text().isEmpty();
  FClearButton->setVisible(!empty);
  FSearchIcon->setPixmap(IconPixmap(empty ? QStringLiteral("SearchDefault") : QStringLiteral("SearchActive")));
  FSearchIcon->setProperty("IconName", empty ? QStringLiteral("SearchDefault") : QStringLiteral("SearchActive"));
}

void TFormulTooltipListForm::BuildList() {
  if (FWaiting) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FTree->setUpdatesEnabled(false);
  // Undoes the wait cursor and the frozen repaint on every way out, including an exception from
  // the build.
  struct TRestore {
    TTreeView* Tree;
    ~TRestore() {
      Tree->setUpdatesEnabled(true);
      QApplication::restoreOverrideCursor();
    }
  } restore{FTree};
  // Only the first build that gets this far preselects; from then on the search text acts as a
  // filter.
  const bool select = FSelect;
  FSelect = false;
  FTree->ClearItems();
  const TListBuild build = BuildTooltipList(TooltipServices().Dictionaries(), FListType, FSearch->text(), select);
  std::vector<TTreeViewItem*> items;
  items.reserve(build.Lines.size());
  QList<QTreeWidgetItem*> tops;
  // A parent comes before its children in Lines, so items[line.Parent] already exists when a child
  // needs it. The tree takes ownership of the items through their parents or the top-level list.
  for (const TListLine& line : build.Lines) {
    auto* item = new TTreeViewItem(line.Text, line.Tag);
    if (line.Parent >= 0)
      items[line.Parent]->addChild(item);
    else
      tops << item;
    items.push_back(item);
  }
  FTree->addTopLevelItems(tops);
  TTreeViewItem* selected = nullptr;
  // Hiding and expanding work through the view, so they wait until the items have been added to
  // the tree.
  for (std::size_t i = 0; i < build.Lines.size(); ++i) {
    const TListLine& line = build.Lines[i];
    if (line.Hidden) items[i]->setHidden(true);
    if (line.Expanded) items[i]->setExpanded(true);
    if (line.Selected) selected = items[i];
  }
  if (selected) FTree->SetSelected(selected);
  // Scrolled once the window is up and laid out.
  FScrollPending = selected && build.ScrollToSelected;
  // The build in the constructor runs before the window is visible; showEvent starts the timer for
  // that case.
  if (FScrollPending && isVisible()) FMoveToSelectedTimer->start();
}

void TFormulTooltipListForm::changeEvent(QEvent* event) {
  TFormulTooltipForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FSearch->setFocus();
}

void TFormulTooltipListForm::showEvent(QShowEvent* event) {
  TFormulTooltipForm::showEvent(event);
  if (FScrollPending) FMoveToSelectedTimer->start();
}

void TFormulTooltipListForm::AcceptClick() {
  TTreeViewItem* s = FTree->Selected();
  // Headings and the busy line carry Tag -1 and cannot be accepted, so the window stays open.
  if (FWaiting || !s || s->Tag < 0) return;
  FChosenIndex = s->Tag;
  // Both lines of a tax office carry the same record index, so the Tag cannot tell them apart. The
  // line with a child is taken as the office line.
  if (FListType == ltUS) FOfficeLine = s->childCount() > 0;
  AcceptClose();
}

bool TFormulTooltipListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FSearchIcon && event->type() == QEvent::MouseButtonPress) {
    FSearch->setFocus();
    return true;
  }
  if (watched == FSearch && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
      case Qt::Key_Right:
      case Qt::Key_Down:
        FTree->HandleArrowKey(key->key());
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Drops a pending rebuild, which would otherwise clear the tree and the selection being
        // accepted.
        FSearchTimer->stop();
        FAcceptButton->setFocus();
        AcceptClick();
        return true;
      case Qt::Key_Escape:
        return false;
      default:
        // Each further key starts the 250 ms again, so a quickly typed word causes one rebuild.
        // The filter sees the key before the edit does, but the timer fires later and reads the
        // changed text.
        FSearchTimer->stop();
        FSearchTimer->start();
        return false;
    }
  }
  return TFormulTooltipForm::eventFilter(watched, event);
}

bool ShowListTooltip(QWidget* owner, const QString& userSymbol, const QString& value, int& index, TListType type) {
  if (type == ltNull) return false;
  TTooltipGuard guard(gListOpen);
  if (!guard.Entered()) return false;
  bool accepted = false;
  try {
    if (TTooltipScript* script = TTooltipScript::Active()) {
      TTooltipRequest r;
      r.Kind = TTooltipKind::List;
      r.UserSymbol = userSymbol;
      r.Text = value;
      r.ListType = type;
      // The script stands in for the window: Take fills the answer into the request, and a false
      // result counts as a cancel with index untouched.
      if (script->Take(r)) {
        index = r.Index;
        gOfficeLine = r.OfficeLine;
        accepted = true;
      }
      return accepted;
    }
    TFormulTooltipListForm form(owner, userSymbol, value, type);
    form.ShowModal();
    if (form.PostClose()) {
      index = form.ChosenIndex();
      gOfficeLine = form.OfficeLineChosen();
      accepted = true;
    }
  } catch (...) {
  }
  return accepted;
}
