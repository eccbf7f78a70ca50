// The forms tab of the main window over a settlement made with the document
// classes and the program's generated form pages.

#include "document/UPIT11A40A_W1State.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/tests/DocumentTesting.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uFormulSettings.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/settlement/uPIT11A40A_W1Frame.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace uMainFormTabs_test {

using namespace dokumenty;

namespace {

// Fixture for driving a real main window without a desktop session's own settings: it fixes the
// screen size, starts a core whose lock file and registry store lie in a temporary folder, and
// opens the window. Tests build a settlement, hand it over through Show, then act on the tree,
// tabs, menus or toolbar and read the result back through the helpers here. The window is created
// after the core and deleted before it, and tabs and tree are emptied before the settlement goes,
// because both point at its documents.
class MainFormTabsTest : public ::testing::Test {
 protected:
  // The core must exist before the window is constructed, and the fixed 1200x800 size within a
  // 1920x1080 screen keeps layout checks independent of the machine. ScreenOverride is static, so
  // it outlives the test unless TearDown clears it.
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TCoreModuleFactory f;
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    window = new TMainForm;
    window->resize(1200, 800);
    window->show();
  }
  // The order matters. Tabs and tree items refer to documents, so they are emptied while the
  // settlement still exists; the refresh after SetRozliczenie(nullptr) then runs with nothing to
  // show. The window is a raw pointer owned by the fixture and is deleted before the core it was
  // started under.
  void TearDown() override {
    window->UpdateFormulTree();  // settlement still there: nothing
    // The tabs go (a focused box commits its text) before the settlement.
    window->ClearFormulTabs();
    window->FormulTree()->Clear();
    window->SetRozliczenie(nullptr);
    window->UpdateFormulTree();
    delete window;
    settlement.reset();
    core.reset();
    TMainForm::ScreenOverride = {};
  }
  // Shows the settlement in the window.
  void Show(std::unique_ptr<TRozliczenie> r) {
    // Ownership moves into the window, but the settlement object itself stays where it is, so raw
    // document pointers taken before the call remain usable. The tabs come from the
    // UpdateFormulTree call that follows.
    window->SetRozliczenie(std::move(r));
    window->SetRozliczenieVisible(true);
    window->UpdateFormulTree();
  }
  // Dereferences without a check, so call it after Show, while the window still holds a
  // settlement.
  TRozliczenie& R() { return *window->Rozliczenie(); }
  QTabWidget* Tabs() const { return window->FormulTabControl(); }
  QStringList Captions() const {
    QStringList r;
    for (int i = 0; i < Tabs()->count(); ++i) r.append(Tabs()->tabText(i));
    return r;
  }
  TPITTabItem* Selected() const { return window->SelectedFormulTab(); }
  // Walks the menu bar one caption at a time: "Widok/Strony" finds "Widok" in the bar, then
  // "Strony" among its actions. Captions must match exactly. A part that is missing or has no
  // submenu gives nullptr, and tests that use the result directly count on the path being there.
  QMenu* Menu(const QString& path) const {
    QMenu* menu = nullptr;
    for (const QString& part : path.split(QLatin1Char('/'))) {
      QAction* found = nullptr;
      const QList<QAction*> actions = menu ? menu->actions() : window->menuBar()->actions();
      for (QAction* a : actions)
        if (a->text() == part) found = a;
      if (!found || !found->menu()) return nullptr;
      menu = found->menu();
    }
    return menu;
  }
  // A missing menu and an existing but empty one both give an empty list, so an emptiness check
  // proves something just when the path is known to exist.
  QStringList MenuTexts(const QString& path) const {
    QStringList r;
    if (QMenu* m = Menu(path))
      for (QAction* a : m->actions()) r.append(a->text());
    return r;
  }
  // Counts views whose Active() is set. The cast is unchecked and relies on the pages of the tab
  // control being TPITTabItem objects.
  int ActiveViews() const {
    int n = 0;
    for (int i = 0; i < Tabs()->count(); ++i)
      if (static_cast<TPITTabItem*>(Tabs()->widget(i))->FWidokStronFormularzy->Active()) ++n;
    return n;
  }

  // Declared ahead of store on purpose: members are initialised in declaration order, and the path
  // of reg.ini is built from this folder.
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("tabs"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  std::unique_ptr<TCore> core;
  std::unique_ptr<TRozliczenie> settlement;
  TMainForm* window = nullptr;
};

// Deletes a document the way the tree's delete button does, any question
// answered "Tak".
void DeleteInTree(TFormulTree* tree, TPITFormul* formul) {
  // The script has to be in place before the click, so that a confirmation question gets its
  // answer instead of waiting for a user. It goes out of scope with this function, leaving later
  // questions to the test's own script.
  TMessageBoxScript boxes;
  boxes.Answer(QStringLiteral("Tak"));
  // The tree takes no clicks while its list's timers run.
  for (int i = 0; i < 500 && tree->TreeView()->IsTimersEnabled(); ++i) QTest::qWait(2);
  // The click leaves the deletion pending and RunPendingDelete carries it out at once, so callers
  // can check counts and tabs right after the return. The formul pointer must not be used after
  // that.
  tree->DeleteClick(tree->ItemOf(formul));
  tree->RunPendingDelete();
}

// The optional out pointer is borrowed from the settlement's collection. It stays good when the
// returned unique_ptr is moved into the window, and dies with the settlement.
std::unique_ptr<TRozliczenie> WithPit37(TPIT37** out = nullptr) {
  auto r = document_test::NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  if (out) *out = pit37;
  return r;
}

TEST_F(MainFormTabsTest, ATabPerFormWithOnlyTheSelectedViewActiveAndItsPages) {
  TPIT37* pit37 = nullptr;
  Show(WithPit37(&pit37));
  ASSERT_EQ(Captions(), QStringList{pit37->FormulName().Name});
  EXPECT_TRUE(Tabs()->isVisible());
  ASSERT_NE(Selected(), nullptr);
  EXPECT_EQ(Selected()->FPITFormul, pit37);
  EXPECT_EQ(GetActivePITFormul(), pit37);
  EXPECT_EQ(ActiveViews(), 1);
  auto* treeItem = static_cast<TFormulTreeViewItem*>(window->FormulTree()->TreeView()->Selected());
  ASSERT_NE(treeItem, nullptr);
  EXPECT_EQ(treeItem->PITFormul(), pit37);
  EXPECT_EQ(MenuTexts(QStringLiteral("Widok/Zak\u0142adki")), QStringList{pit37->FormulName().Name});

  // One page button per page, "Strona n/c" with Ctrl+n, and the same in "Strony".
  const int c = static_cast<int>(Selected()->FWidokStronFormularzy->Formularze()[0]->StronyFormularza().size());
  ASSERT_GE(c, 2);
  const QList<TShortCutButton*> buttons = window->ShortCutButtonList();
  ASSERT_EQ(buttons.size(), c);
  QStringList expected;
  for (int n = 1; n <= c; ++n) {
    // Text() is the bare caption, while the inherited text() also carries the shortcut after a
    // gap. For the first of two pages they are "Strona 1/2" and "Strona 1/2        Ctrl+1"; the
    // repeated %1 is filled in both places by the same arg call.
    EXPECT_EQ(buttons[n - 1]->Text(), QStringLiteral("Strona %1/%2").arg(n).arg(c));
    EXPECT_EQ(buttons[n - 1]->text(), QStringLiteral("Strona %1/%2        Ctrl+%1").arg(n).arg(c));
    EXPECT_EQ(buttons[n - 1]->ShortCutShiftState(), Qt::ControlModifier);
    expected.append(QStringLiteral("Strona %1/%2").arg(n).arg(c));
  }
  EXPECT_EQ(MenuTexts(QStringLiteral("Widok/Strony")), expected);
  EXPECT_EQ(Menu(QStringLiteral("Widok/Strony"))->actions().last()->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+%1").arg(c)));

  // Ctrl+2 scrolls the view to page 2, Home back to the start.
  TWidokStronFormularzy* view = Selected()->FWidokStronFormularzy;
  QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
  // Gives the event loop a moment to carry out the scrolling before the position is read.
  QTest::qWait(20);
  const int atPage2 = view->verticalScrollBar()->value();
  EXPECT_GT(atPage2, 0);
  QTest::keyClick(window, Qt::Key_Home);
  // Being back at exactly 0 is also what makes the next check meaningful: a positive value after
  // Page Down can then come from that key alone.
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  QTest::keyClick(window, Qt::Key_PageDown);
  EXPECT_GT(view->verticalScrollBar()->value(), 0);

  // The field-number box lists the form's boxes.
  auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboFieldNumber"));
  EXPECT_TRUE(combo->isEnabled());
  EXPECT_GT(combo->count(), 10);
}

TEST_F(MainFormTabsTest, AnAnnexAddedInTheTreeGetsItsTabSelectedAndDeletingSelectsTheFirst) {
  TPIT37* pit37 = nullptr;
  Show(WithPit37(&pit37));
  // Adding to the collection changes the document but not the window; the tab appears with the
  // UpdateTree call. Its selection there shows that a new document takes over from the one
  // selected before.
  TPITO* pito = pit37->PITOCollection->Add(kogo_podatnika);
  window->FormulTree()->UpdateTree();
  ASSERT_EQ(Captions(), (QStringList{pit37->FormulName().Name, pito->FormulName().Name}));
  EXPECT_EQ(Selected()->FPITFormul, pito);
  EXPECT_EQ(ActiveViews(), 1);
  EXPECT_TRUE(static_cast<TPITTabItem*>(Tabs()->widget(1))->FWidokStronFormularzy->Active());
  EXPECT_EQ(MenuTexts(QStringLiteral("Widok/Zak\u0142adki")).size(), 2);

  // The tree's item click selects the tab of its document.
  window->FormulTreeItemClick(window->FormulTree()->ItemOf(pit37));
  EXPECT_EQ(Selected()->FPITFormul, pit37);
  // A "Zakładki" entry selects its tab.
  Menu(QStringLiteral("Widok/Zak\u0142adki"))->actions().at(1)->trigger();
  EXPECT_EQ(Selected()->FPITFormul, pito);

  // The child relief computed by the program is not in the field list.
  auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboFieldNumber"));
  IDataTransferForm* form = pito->DataTransferForm().get();
  // The item's node (its user symbol here is its box number).
  QString relief;
  // Searches the form's own items for the first whose analytic contains the relief's node name,
  // and keeps the full analytic to compare with the combo entries.
  for (int i = 0; i < form->ItemCount() && relief.isEmpty(); ++i)
    if (form->GetItem(i)->GetAnalytic().contains(QStringLiteral(".UlgaNaDzieciObliczanaPrzezProgram.")))
      relief = form->GetItem(i)->GetAnalytic();
  // Without a found item, and without entries in the combo, the loop below would pass while
  // checking nothing, so both are required first.
  ASSERT_FALSE(relief.isEmpty());
  ASSERT_GT(combo->count(), 0);
  for (int i = 0; i < combo->count(); ++i) {
    // Entries carry a TFielsListItem as item data, and its Analytic identifies the field. The
    // upper-cased comparison makes the "_PARENT" exclusion independent of letter case.
    const QString analytic = combo->itemData(i).value<TFielsListItem>().Analytic;
    EXPECT_NE(analytic, relief);
    EXPECT_FALSE(analytic.toUpper().contains(QStringLiteral("_PARENT")));
  }

  DeleteInTree(window->FormulTree(), pito);
  EXPECT_EQ(pit37->PITOCollection->Count(), 0);
  // With the annex gone its tab has gone too, and the selection falls back to the remaining first
  // tab.
  EXPECT_EQ(Captions(), QStringList{pit37->FormulName().Name});
  EXPECT_EQ(Selected()->FPITFormul, pit37);
}

TEST_F(MainFormTabsTest, APitRAttachedToAPit11IsCaptionedAsSuch) {
  Show(WithPit37());
  TPIT11* pit11 = R().PIT11Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit11, nullptr);
  // The two PIT-R documents differ in where they live: this one belongs to the PIT-11's
  // collection, the next to the settlement's. That difference is what the captions must show. Both
  // are added after Show with no tree refresh, so their tabs are opened by hand.
  TPITRZal* attached = pit11->PITRCollection->Add(kogo_podatnika);
  TPITR* alone = R().PITRCollection()->Add(kogo_podatnika);
  ASSERT_TRUE(attached && alone);
  TMessageBoxScript boxes;
  TPITTabItem* tab = window->AddFormulTab(attached);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(window->AddFormulTab(attached), nullptr);  // one tab a document
  EXPECT_EQ(tab->Text, QString(attached->FormulName().Name)
                           .replace(QStringLiteral("PIT-R"), QStringLiteral("PIT-R do PIT-11")));
  // Needed beside the comparison above: if the form's name did not contain "PIT-R", replace would
  // change nothing and an ordinary caption would still match.
  EXPECT_TRUE(tab->Text.contains(QStringLiteral("PIT-R do PIT-11")));
  EXPECT_EQ(Tabs()->tabText(Tabs()->indexOf(tab)), tab->Text);
  TPITTabItem* other = window->AddFormulTab(alone);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Text, alone->FormulName().Name);
  EXPECT_FALSE(other->Text.contains(QStringLiteral("do PIT-11")));
}

// One row of the table for the switch from PIT-36 to PIT-37. The text in what is printed with
// failures, answer is the button given to the scripted box, asked tells whether a question must
// appear, and allowed is the expected final value of the handler's flag.
struct SkalaCase {
  const char* what;
  int annex;  // 0 none, 1 PIT/ZG, 3 PIT/TP
  const char* answer;
  bool asked;
  bool allowed;
};

// Adds the table parameter to the window fixture, so SetUp and TearDown run afresh for each row.
class MainFormSkalaChange : public MainFormTabsTest, public ::testing::WithParamInterface<SkalaCase> {};

// Calls the tree's change handler directly and checks three results together: the number of
// questions, the flag and the tabs. For "PIT/ZG switched" one question is answered "Tak", the flag
// stays true and the tab count drops to 0; with "Anuluj" the flag turns false and the tabs stay as
// they were.
TEST_P(MainFormSkalaChange, AsksWhenTheSwitchWouldDeleteAnnexes) {
  const SkalaCase& c = GetParam();
  auto r = document_test::NewRozliczenie(rrPodatnika);
  TPIT36* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit36, nullptr);
  TPITFormul* annex = c.annex == 1   ? pit36->PITZGCollection->Add(kogo_podatnika)
                      : c.annex == 2 ? static_cast<TPITFormul*>(pit36->PITBRCollection->Add(kogo_podatnika))
                      : c.annex == 3 ? static_cast<TPITFormul*>(pit36->PITTPCollection->Add(kogo_podatnika))
                                     : nullptr;
  // Stops the row if a requested annex was not created; otherwise it would quietly run as the case
  // with no annex.
  ASSERT_EQ(annex != nullptr, c.annex != 0) << c.what;
  Show(std::move(r));
  // Taken after Show and before the handler, as the number that a refused switch must leave
  // unchanged.
  const int tabs = Tabs()->count();
  TMessageBoxScript boxes;
  boxes.Answer(QString::fromUtf8(c.answer));
  // Passed by reference and started as true, so a refusal has to be written by the handler, while
  // a permitted switch may leave it alone.
  bool allow = true;
  window->FormulTreeSkalaChange(nullptr, pit36, allow);
  EXPECT_EQ(boxes.Requests().size(), c.asked ? 1 : 0) << c.what;
  if (c.asked) {
    EXPECT_EQ(boxes.Requests()[0].Text,
              QStringLiteral("Zamiana formularza spowoduje usuni\u0119cie cz\u0119\u015bci za\u0142\u0105cznik\u00f3w, "
                             "kt\u00f3rych nie mo\u017ce by\u0107 na PIT-37.\r\n\r\nCzy kontynuowa\u0107?"));
  }
  EXPECT_EQ(allow, c.allowed) << c.what;
  EXPECT_EQ(Tabs()->count(), c.allowed ? 0 : tabs) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, MainFormSkalaChange,
                         ::testing::Values(SkalaCase{"no annex", 0, "", false, true},
                                           SkalaCase{"PIT/ZG kept", 1, "Anuluj", true, false},
                                           SkalaCase{"PIT/ZG switched", 1, "Tak", true, true},
                                           SkalaCase{"PIT/TP", 3, "Anuluj", true, false}));

TEST_F(MainFormTabsTest, TabsThatDoNotFitShareTheWidth) {
  TPIT37* pit37 = nullptr;
  Show(WithPit37(&pit37));
  // A narrower window than the fixture's 1200 makes the tabs overflow. Events are processed so
  // that the new width has reached the layout before tabs are added.
  window->resize(800, 600);
  QCoreApplication::processEvents();
  for (int i = 0; i < 12; ++i) pit37->PITOCollection->Add(kogo_podatnika);
  window->FormulTree()->UpdateTree();
  // The PIT-37 and twelve annexes could give 13 tabs; ten are taken as enough to overflow the bar,
  // so the test does not depend on the exact number.
  ASSERT_GE(Tabs()->count(), 10);
  QTabBar* bar = Tabs()->tabBar();
  // An unknown property reads as false in Qt, so this true value also gives weight to the false
  // one expected at the end.
  EXPECT_TRUE(bar->property("FullSize").toBool());
  EXPECT_TRUE(bar->expanding());
  EXPECT_FALSE(bar->usesScrollButtons());
  // Fewer tabs fit again at their natural width.
  while (pit37->PITOCollection->Count() > 1) DeleteInTree(window->FormulTree(), pit37->PITOCollection->GetFormul(0));
  // The loop has deleted annexes from the front until one is left, which leaves two documents: too
  // few to need the shared width.
  EXPECT_FALSE(bar->property("FullSize").toBool());
}

TEST_F(MainFormTabsTest, ZoomAndLayoutActOnTheSelectedView) {
  Show(WithPit37());
  TWidokStronFormularzy* view = Selected()->FWidokStronFormularzy;
  const float zoom = view->Zoom();
  window->rButtonZoomInClick();
  EXPECT_GT(view->Zoom(), zoom);
  // Two steps out are needed: the first works against the earlier step in, the second takes the
  // zoom below its starting value.
  window->rButtonZoomOutClick();
  window->rButtonZoomOutClick();
  EXPECT_LT(view->Zoom(), zoom);
  window->rWidokStronModeClick();
  // This mode is held as a zoom of 0, so code reading Zoom() cannot take the value as a plain
  // scale factor.
  EXPECT_FLOAT_EQ(view->Zoom(), 0);

  window->SetWidokStronyModeClick(wsm2Page);
  EXPECT_EQ(view->WidokStronyMode(), wsm2Page);
  // Collecting the ticked entries, instead of testing one, also proves that the previous layout
  // lost its tick.
  QStringList ticked;
  for (QAction* a : Menu(QStringLiteral("Widok/Uk\u0142ad"))->actions())
    if (a->isChecked()) ticked.append(a->text());
  EXPECT_EQ(ticked, QStringList{QStringLiteral("2 strony")});
  EXPECT_EQ(MenuTexts(QStringLiteral("Widok/Uk\u0142ad")),
            (QStringList{QStringLiteral("W linii"), QStringLiteral("1 strona"), QStringLiteral("2 strony"),
                         QStringLiteral("3 strony"), QStringLiteral("4 strony"), QStringLiteral("5 stron"),
                         QStringLiteral("6 stron")}));

  // Without a tab nothing is zoomed and the page buttons are gone.
  Core->Rozliczenie = nullptr;
  window->UpdateFormulTree();
  EXPECT_EQ(Tabs()->count(), 0);
  // No result is checked for these two calls: the point is that they return normally with no tab
  // selected.
  window->rButtonZoomInClick();
  window->SetWidokStronyModeClick(wsm3Page);
  EXPECT_TRUE(window->ShortCutButtonList().isEmpty());
  EXPECT_FALSE(Menu(QStringLiteral("Widok/Strony"))->menuAction()->isEnabled());
  EXPECT_FALSE(window->findChild<QComboBox*>(QStringLiteral("ComboFieldNumber"))->isEnabled());
}

TEST_F(MainFormTabsTest, TheFieldToolbarFollowsTheActiveFieldAndLocksIt) {
  Show(WithPit37());
  auto* sum = window->findChild<QToolButton*>(QStringLiteral("rSumatorButton"));
  auto* note = window->findChild<QToolButton*>(QStringLiteral("rNoteButton"));
  auto* lock = window->findChild<QToolButton*>(QStringLiteral("rLockButton"));
  auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboFieldNumber"));
  EXPECT_FALSE(note->isEnabled());
  // A field of the selected form, a currency box when there is one.
  TFormulControl* control = nullptr;
  // FormulControls() is not limited to one form, hence the comparison with the selected document.
  // SumatorEnabled() is required because the sum button is expected to be enabled for the chosen
  // field.
  for (TFormulControl* c : FormulControls())
    if (c->PITFormul() == Selected()->FPITFormul && c->DataTransferItem() && c->SumatorEnabled()) {
      control = c;
      break;
    }
  ASSERT_NE(control, nullptr);
  SetActiveFormulControl(control);
  EXPECT_TRUE(sum->isEnabled());
  EXPECT_TRUE(note->isEnabled());
  EXPECT_TRUE(lock->isEnabled());
  // The combo follows the active field as well, showing the user symbol that the form gives to the
  // field's item.
  EXPECT_EQ(combo->currentText(), GetItemUserSymbol(control->PITFormul()->DataTransferForm().get(),
                                                   control->DataTransferItem().get()));
  // The starting state is read rather than assumed, and the second click puts it back, so the test
  // holds for a field that begins locked.
  const bool locked = control->Lock();
  lock->click();
  EXPECT_EQ(control->Lock(), !locked);
  lock->click();
  EXPECT_EQ(control->Lock(), locked);
  SetActiveFormulControl(nullptr);
  EXPECT_FALSE(sum->isEnabled() || note->isEnabled() || lock->isEnabled());
  EXPECT_TRUE(combo->currentText().isEmpty());
  QAction* fieldMenu = nullptr;
  for (QAction* a : Menu(QStringLiteral("Edycja"))->actions())
    if (a->text() == QStringLiteral("Menu edytowanego pola")) fieldMenu = a;
  ASSERT_NE(fieldMenu, nullptr);
  EXPECT_FALSE(fieldMenu->isEnabled());

  // The field's context menu lends its entries, in their order.
  QMenu context;
  // The callback captures locals by reference, so it must be removed before the test ends:
  // TearDown still works with the window after control and context are gone.
  window->FieldPopupMenu = [&](TFormulControl* c) {
    EXPECT_EQ(c, control);
    // Emptying first keeps the entries from piling up if the window asks for the menu more than
    // once.
    context.clear();
    for (const char* t : {"Wytnij", "Kopiuj", "Wklej"}) context.addAction(QString::fromLatin1(t));
    return &context;
  };
  SetActiveFormulControl(control);
  EXPECT_TRUE(fieldMenu->isEnabled());
  EXPECT_EQ(MenuTexts(QStringLiteral("Edycja/Menu edytowanego pola")),
            (QStringList{QStringLiteral("Wytnij"), QStringLiteral("Kopiuj"), QStringLiteral("Wklej")}));
  // The entries were moved into the main menu, not copied, so the context menu is empty while the
  // field is active.
  EXPECT_TRUE(context.actions().isEmpty());
  SetActiveFormulControl(nullptr);
  EXPECT_FALSE(fieldMenu->isEnabled());
  // The same path listed three entries a moment ago, so the empty list here means a cleared menu
  // and not a wrong path.
  EXPECT_TRUE(MenuTexts(QStringLiteral("Edycja/Menu edytowanego pola")).isEmpty());
  window->FieldPopupMenu = nullptr;
}

TEST_F(MainFormTabsTest, TheFieldNumberBoxGivesTheChosenFieldTheFocus) {
  Show(WithPit37());
  window->activateWindow();
  // hasFocus() in Qt is true just in an active window, so the final focus check would fail without
  // this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboFieldNumber"));
  // The entry of a box shown on the first page's controls.
  TFormulControl* target = nullptr;
  int entry = -1;
  // Looks for a text field of the selected form that has an editing control and a combo entry with
  // the same analytic. The entry index is reset after an unsuitable control, so target and entry
  // belong to the same field when the loop breaks.
  for (TFormulControl* c : FormulControls()) {
    if (c->PITFormul() != Selected()->FPITFormul || !c->DataTransferItem() || !c->ControlInterface()) continue;
    for (int i = 0; i < combo->count() && entry < 0; ++i)
      if (combo->itemData(i).value<TFielsListItem>().Analytic == c->DataTransferItem()->GetAnalytic()) entry = i;
    if (entry >= 0 && c->DataTransferItem()->DataType() == dtt_Text) {
      target = c;
      break;
    }
    entry = -1;
  }
  ASSERT_NE(target, nullptr);
  combo->setCurrentIndex(entry);
  // The page's boxes show once the page is drawn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return target->ControlInterface()->GetControl()->isVisible(); }, 10000))
      << "the chosen box never showed";
  // Called again by hand once the box is visible, since a hidden widget cannot take the focus.
  window->ComboFieldNumberChange();
  EXPECT_TRUE(target->ControlInterface()->GetControl()->hasFocus());
  // Jumping to a field must not leave the permission to focus result fields switched on.
  EXPECT_FALSE(AllowResultFieldFocus());
}

TEST_F(MainFormTabsTest, TheLeftPanelCollapsesAndStaysWithin220And500) {
  Show(WithPit37());
  QWidget* panel = window->LeftContent();
  auto* splitter = window->findChild<QSplitter*>(QStringLiteral("sLeftContentSplitter"));
  auto* expander = window->findChild<TSpeedButton*>(QStringLiteral("ExpanderButton"));
  ASSERT_TRUE(window->LeftPanelVisible());
  EXPECT_EQ(expander->Hint(), QStringLiteral("Ukryj drzewko formularzy"));
  // Pairs of requested and resulting width: 100 is raised to 220, 700 is cut to 500, and 300
  // passes unchanged. Keep 300 last, because the end of the test expects the panel to reopen at
  // that width.
  for (const auto& [asked, expected] : {std::pair{100, 220}, std::pair{700, 500}, std::pair{300, 300}}) {
    splitter->setSizes({asked, splitter->width() - asked});
    // The limits are applied by this handler, so it is called after the sizes are set, and events
    // are processed before the width is measured.
    window->rLeftContentResize();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), expected) << asked;
  }
  expander->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->LeftPanelVisible());
  // The collapsed strip is exempt from the 220 minimum; it leaves the expander button reachable
  // while the tree is hidden.
  EXPECT_EQ(panel->width(), 22);
  EXPECT_FALSE(window->FormulTree()->isVisible());
  EXPECT_EQ(expander->Hint(), QStringLiteral("Poka\u017c drzewko formularzy"));
  expander->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->FormulTree()->isVisible());
  EXPECT_EQ(panel->width(), 300);
}

TEST_F(MainFormTabsTest, TheQuestionnaireTabIsOfferedAndItsFrameWaitsForAControllersSettlement) {
  // Show is not called in this test, so the window has no settlement: the tab and its controls are
  // already there, but the main frame has not been made.
  auto* strip = window->findChild<QTabBar*>(QStringLiteral("rTabControl"));
  ASSERT_NE(window->ZeznawikControls(), nullptr);
  EXPECT_TRUE(window->ZeznawikControls()->Enabled());
  EXPECT_TRUE(strip->isTabVisible(0));
  EXPECT_EQ(window->ZeznawikControls()->ZeznawikMainFrame(), nullptr);
}

// The forms menu asks which of the two a new PIT-40A/11A is.
TEST_F(MainFormTabsTest, ThePensionFormQuestionOfTheFormsMenuAnswersTheChoice) {
  Show(WithPit37(nullptr));
  IFormulTreeHost* host = window->FormulTree()->Host();
  ASSERT_NE(host, nullptr);
  // Results by button: btn40A gives 1, btn10A gives 2 and btnCancel gives 0, so a cancelled
  // question can be told from both choices.
  for (const auto& [button, expected] : {std::pair{"btn40A", 1}, std::pair{"btn10A", 2}, std::pair{"btnCancel", 0}}) {
    const QString name = QString::fromLatin1(button);
    // Must be queued before the dialog opens, because ShowPIT40A11ADialog does not return until
    // the dialog closes. The timer fires inside the dialog's event loop and presses the button; if
    // the button is not found, the dialog is closed so that the test does not hang.
    QTimer::singleShot(0, [name] {
      QWidget* d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      if (auto* b = d->findChild<QPushButton*>(name)) b->click();
      else d->close();
    });
    EXPECT_EQ(host->ShowPIT40A11ADialog(), expected) << button;
  }
}

// A PIT-40A/11A beside a PIT-37, neither of its titles struck out, shown
// in a view of the main window with the program's services.
class MainFormTitleFrameTest : public MainFormTabsTest {
 protected:
  // The ASSERT checks leave this helper but not the calling test, which is why the tests check
  // that Pages(doc) is not empty before going on.
  void ShowPit40A11A() {
    auto r = WithPit37(&pit37);
    doc = r->PIT40A11ACollection()->Add(kogo_podatnika);
    ASSERT_NE(doc, nullptr);
    // The two strike-out items are fetched from the form's data, so tests can check the document
    // itself and not just what the widgets display.
    pit40a = doc->DataTransferForm()->FindItemByAnalytic(QString::fromUtf16(kSkresleniePIT40A));
    pit11a = doc->DataTransferForm()->FindItemByAnalytic(QString::fromUtf16(kSkresleniePIT11A));
    ASSERT_TRUE(pit40a && pit11a);
    Show(std::move(r));
    // Not on the forms tree: the payers' forms open in a view of their own.
    ASSERT_NE(window->AddFormulTab(doc), nullptr);
    window->SelectFormulTab(doc);
    ASSERT_EQ(Selected()->FPITFormul, doc);
    QCoreApplication::processEvents();
  }
  // Pages of the first form in the tab that shows this document, or an empty list when it has no
  // tab. The page pointers are borrowed from the view.
  std::vector<TStronaFormularza*> Pages(TPITFormul* f) const {
    for (int i = 0; i < Tabs()->count(); ++i) {
      auto* tab = static_cast<TPITTabItem*>(Tabs()->widget(i));
      if (tab->FPITFormul == f) return tab->FWidokStronFormularzy->Formularze().front()->StronyFormularza();
    }
    return {};
  }
  static std::vector<TPIT11A40A_W1Frame*> FramesOn(QWidget* page) {
    // findChildren also searches nested widgets, so a frame placed deeper in the page would be
    // counted; the test checks the direct parent separately.
    const QList<TPIT11A40A_W1Frame*> found = page->findChildren<TPIT11A40A_W1Frame*>();
    return {found.begin(), found.end()};
  }
  // Matches by identity of the item object, not by name or value, and gives nullptr when the page
  // has no control for it.
  static TFormulControl* ControlOf(TStronaFormularza* page, const TIntf<IDataTransferItem>& item) {
    for (TFormulControl* c : page->ControlList())
      if (c->DataTransferItem().get() == item.get()) return c;
    return nullptr;
  }

  // The items go before the settlement whose boxes they stand for.
  void TearDown() override {
    pit40a.reset();
    pit11a.reset();
    MainFormTabsTest::TearDown();
  }

  // Both documents are borrowed from the settlement, whereas the items below are counted
  // references that must be released first.
  TPIT37* pit37 = nullptr;
  TPIT40A11A* doc = nullptr;
  TIntf<IDataTransferItem> pit40a, pit11a;
};

TEST_F(MainFormTitleFrameTest, TheFirstPageOfAnUnchosenPit40A11AAsksForItsTitleAndAClickStrikesOutTheOther) {
  ShowPit40A11A();
  const std::vector<TStronaFormularza*> pages = Pages(doc);
  ASSERT_FALSE(pages.empty());
  const std::vector<TPIT11A40A_W1Frame*> frames = FramesOn(pages[0]);
  ASSERT_EQ(frames.size(), 1u);
  TPIT11A40A_W1Frame* frame = frames[0];
  EXPECT_EQ(frame->parentWidget(), pages[0]);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(frame->PIT40A->isChecked());
  EXPECT_FALSE(frame->PIT11A->isChecked());
  // Placed at (340, 150) of the page's 1500-wide layout once the page is
  // drawn and lays out its controls.
  ASSERT_TRUE(QTest::qWaitFor([&] { return pages[0]->InternalScale() > 0; }, 10000));
  // Scales from the 1500-unit layout to pixels. A page 750 pixels wide gives s = 0.5, so the frame
  // is expected at (170, 75); the tolerance of one pixel allows for rounding.
  const double s = pages[0]->PageWidth() / 1500.0;
  EXPECT_NEAR(frame->x(), 340 * s, 1.0);
  EXPECT_NEAR(frame->y(), 150 * s, 1.0);
  for (size_t i = 1; i < pages.size(); ++i) EXPECT_TRUE(FramesOn(pages[i]).empty()) << "page " << i;
  for (TStronaFormularza* page : Pages(pit37)) EXPECT_TRUE(FramesOn(page).empty());

  // "PIT-11A" strikes out PIT-40A, on the form's own box too.
  TFormulControl* box = ControlOf(pages[0], pit40a);
  ASSERT_NE(box, nullptr);
  // The frame's PIT40A button sets the item pit40a and leaves pit11a clear. Once one title is
  // struck out the question is settled, so the frame hides but keeps its checked state.
  QTest::mouseClick(frame->PIT40A, Qt::LeftButton);
  EXPECT_TRUE(pit40a->GetAsBool());
  EXPECT_FALSE(pit11a->GetAsBool());
  EXPECT_TRUE(box->ControlInterface()->GetChecked());
  EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(frame->State().PIT40AChecked());
  // Clearing the box on the form brings the question back.
  box->ControlInterface()->SetChecked(false);
  EXPECT_FALSE(pit40a->GetAsBool());
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFormTitleFrameTest, WithoutBackgroundRenderingThePit40A11AHasNoFrame) {
  ASSERT_NE(core->FormulSettings(), nullptr);
  // Has to be set before ShowPit40A11A, since the view and its pages are created there.
  core->FormulSettings()->FormulThreadRender = false;
  ShowPit40A11A();
  // With no pages the loop below would pass without looking at anything.
  ASSERT_FALSE(Pages(doc).empty());
  for (TStronaFormularza* page : Pages(doc)) EXPECT_TRUE(FramesOn(page).empty());
  core->FormulSettings()->FormulThreadRender = true;
}

}  // namespace

}  // namespace uMainFormTabs_test
