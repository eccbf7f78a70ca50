/*
 * Checks how form boxes offer values entered earlier: the search through a symbol's history, the
 * list panel, the storing of committed texts and the keyboard handling. The services double hands
 * out one history per key, and the fixture builds a PIT-37 page with two text boxes of which only
 * the first has a key. Tests fill or read that history through the services while they drive the
 * boxes by focus and keystrokes.
 */
#include "formview/uAutoCompletePanel.h"

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/FieldSymbol.h"

#include <QTest>

#include <gtest/gtest.h>

namespace uAutoCompletePanel_test {

using namespace formview_test;

class THistoryServices : public TFixtureServices {
 public:
  std::map<QString, std::shared_ptr<TFieldSymbol>> Symbols;
  bool MoreThan = true;
  int Length = 4;
  bool AutoCompleteMoreThan() override { return MoreThan; }
  int AutoCompleteLength() override { return Length; }
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& key) override {
    // The first request for a key creates its history and later ones return the same object. A
    // test can therefore fill Items before the box asks for them and see afterwards what the box
    // stored.
    auto& s = Symbols[key];
    if (!s) {
      s = std::make_shared<TFieldSymbol>();
      s->Symbol = key;
    }
    return s;
  }
};

// Installs the history services for a test's lifetime and clears the symbol cache at the end, so
// that no history reaches the next test.
struct THistoryScope {
  std::shared_ptr<THistoryServices> Services = std::make_shared<THistoryServices>();
  THistoryScope() { SetFormViewServices(Services); }
  ~THistoryScope() {
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }
  THistoryServices* operator->() const { return Services.get(); }
};

std::shared_ptr<TFieldSymbol> Symbol(const QStringList& items) {
  auto s = std::make_shared<TFieldSymbol>();
  s->Items = items;
  return s;
}

// A PIT-37 page with a text box keyed "nazwisko" and one without a key.
class AutoCompleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    IDataTransferForm* form = pit37->DataTransferForm().get();
    std::vector<TIntf<IDataTransferItem>> texts;
    // Takes the first two plain text items that can be edited, have no length limit and pass
    // "Kowalski" through their filter unchanged. With other items the typed names could arrive cut
    // or altered.
    for (int i = 0; i < form->ItemCount() && texts.size() < 2; ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      if (item && item->DataType() == dtt_Text && !item->GetSymbol().isEmpty() && item->SubfieldCount() == 0 &&
          !item->IsResultField() && item->GetEnabled() && pit37->FieldIsVisible(item->GetAnalytic()) &&
          pit37->GetIsFieldEnabled(item->GetAnalytic()) && pit37->GetFieldMaxLength(item->GetAnalytic()).Empty &&
          pit37->FilterFieldText(item->GetAnalytic(), "Kowalski") == "Kowalski")
        texts.push_back(item);
    }
    ASSERT_EQ(texts.size(), 2u);
    TBox keyed{0, texts[0]->GetSymbol(), 100, 100, 400, 40};
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // The first box carries the history key.
    QString layout = Layout({keyed, TBox{0, texts[1]->GetSymbol(), 100, 300, 400, 40}});
    // Layout writes an empty "symbol1=," for every box. Only the first occurrence, 9 characters
    // long, is replaced, so the second box stays without a key.
    layout.replace(layout.indexOf(QLatin1String("symbol1=,")), 9, QStringLiteral("symbol1=nazwisko,"));
    services->Layouts[pit37->FormulName().Symbol] = layout;
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->RefreshAllComponents(false);
    SetActivePITFormul(pit37, false);
  }
  void TearDown() override {
    // The view goes first, while the settlement whose form it shows still exists; the active form
    // is reset before the settlement is destroyed with the fixture.
    view.reset();
    SetActivePITFormul(nullptr, false);
  }
  TFormulControl* Control(int i) { return view->Formularze()[0]->StronyFormularza()[0]->ControlList()[i]; }
  TFormulEdit* Edit(int i) { return dynamic_cast<TFormulEdit*>(Control(i)->ControlInterface()); }
  // Replaces the whole text and then drops the focus, since leaving the box is what stores its
  // value.
  void Commit(int i, const QString& text) {
    TFormulEdit* e = Edit(i);
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    e->insert(text);
    e->clearFocus();
  }

  THistoryScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  std::unique_ptr<TWidokStronFormularzy> view;
};

}  // namespace uAutoCompletePanel_test
using namespace uAutoCompletePanel_test;

// Matching ignores case but sorting does not: capitals come before small letters, so "ABC sp. z
// o.o." precedes "Abacki" and "abecadło" comes last, after the linked symbol's "Abramowicz".
TEST(FindHistoryItemsTest, PrefixInAnyCaseLinkedSymbolsSortedAndLimited) {
  auto own = Symbol({QStringLiteral("Abacki"), QStringLiteral("Kowalski"), QStringLiteral("abecadło"),
                     QStringLiteral("ABC sp. z o.o.")});
  own->Linked.push_back(Symbol({QStringLiteral("Abramowicz"), QStringLiteral("Nowak")}));
  QStringList list;
  FindHistoryItems(own.get(), list, QStringLiteral("ab"), 10);
  EXPECT_EQ(list, QStringList({QStringLiteral("ABC sp. z o.o."), QStringLiteral("Abacki"), QStringLiteral("Abramowicz"),
                               QStringLiteral("abecadło")}));
  // The limit cuts the sorted list. Stopping at the first two matches in stored order would give
  // "Abacki" and "abecadło" instead.
  FindHistoryItems(own.get(), list, QStringLiteral("AB"), 2);
  EXPECT_EQ(list, QStringList({QStringLiteral("ABC sp. z o.o."), QStringLiteral("Abacki")}));
  // An empty search text leaves the caller's list as it was, whereas a text without matches
  // empties it.
  list = QStringList{QStringLiteral("kept")};
  FindHistoryItems(own.get(), list, QString(), 10);
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
  FindHistoryItems(own.get(), list, QStringLiteral("zz"), 10);
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(AutoCompleteTest, ThePanelKeepsTheValuesOrderAndSelectsNothingAtFirst) {
  TAutoCompletePanel panel(Control(0));
  // This order is deliberately unsorted: sorting would put "Kowal" first.
  panel.Update({QStringLiteral("Kowalski"), QStringLiteral("Kowalska"), QStringLiteral("Kowal")});
  ASSERT_EQ(panel.Count(), 3);
  EXPECT_EQ(panel.GetValue(0), QStringLiteral("Kowalski"));
  EXPECT_EQ(panel.GetValue(2), QStringLiteral("Kowal"));
  EXPECT_THROW(panel.GetValue(3), std::out_of_range);
  EXPECT_EQ(panel.ItemIndex(), -1);
  EXPECT_LT(panel.Item(0)->y(), panel.Item(1)->y());
  // With three items, index 5 is out of range and leaves the selection at -1 rather than moving it
  // to the last item.
  panel.SetItemIndex(5);
  EXPECT_EQ(panel.ItemIndex(), -1);
  panel.SetItemIndex(1);
  EXPECT_EQ(panel.ItemIndex(), 1);
  EXPECT_TRUE(panel.Item(1)->TopSide() && panel.Item(1)->BottomSide());
  // Selecting another item deselects the previous one. The first item gets only a bottom side,
  // while one further down gets both.
  panel.SetItemIndex(0);
  EXPECT_FALSE(panel.Item(1)->Selected());
  EXPECT_TRUE(panel.Item(0)->BottomSide());
  EXPECT_FALSE(panel.Item(0)->TopSide());
  // At page scale 1 the list is drawn 1.6 times larger and as wide as the box.
  EXPECT_FLOAT_EQ(panel.Scale(), 1.6f * Control(0)->ControlInterface()->GetControlScale());
  EXPECT_EQ(panel.width(), Control(0)->ControlInterface()->GetControl()->width());
}

TEST_F(AutoCompleteTest, OnlyValuesLongerThanTheLengthAreStoredAndOnlyForKeyedBoxes) {
  Control(0)->BindFieldSymbol();
  ASSERT_TRUE(Control(0)->FieldSymbol());
  // With a length of 4, "Abcd" is not longer and is dropped, while "Abcde" with 5 characters is
  // stored.
  Commit(0, QStringLiteral("Abcd"));
  Commit(0, QStringLiteral("Abcde"));
  EXPECT_EQ(services->Symbols[QStringLiteral("nazwisko")]->Items, QStringList{QStringLiteral("Abcde")});
  // With the length condition switched off, even the two characters of "Xy" are stored.
  services->MoreThan = false;
  Commit(0, QStringLiteral("Xy"));
  EXPECT_TRUE(services->Symbols[QStringLiteral("nazwisko")]->Items.contains(QStringLiteral("Xy")));
  Commit(1, QStringLiteral("Kowalski"));
  Control(1)->BindFieldSymbol();
  EXPECT_FALSE(Control(1)->FieldSymbol());
  // Asking the services for any other key would have added an entry, so a count of 1 shows that
  // the second box asked for none.
  EXPECT_EQ(services->Symbols.size(), 1u);
}

TEST_F(AutoCompleteTest, TypingOffersMatchingValuesEnterAcceptsEmptyingCloses) {
  services->GetFieldSymbol(QStringLiteral("nazwisko"))->Items = {QStringLiteral("Kowalski"), QStringLiteral("kowalska"),
                                                                 QStringLiteral("Nowak")};
  TFormulEdit* e = Edit(0);
  e->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(e->hasFocus());
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("ko"));
  TAutoCompletePanel* panel = Control(0)->AutoCompletePanel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  ASSERT_EQ(panel->Count(), 2);
  // Typing selects the first value by itself, unlike a panel filled directly, which starts at -1.
  EXPECT_EQ(panel->ItemIndex(), 0);  // the first is selected
  // The typed text is completed inline by it, the rest selected.
  EXPECT_EQ(e->text(), QStringLiteral("ko") + panel->GetValue(0).mid(2));
  // The completion keeps the typed letters: "ko" and the value "Kowalski" give "kowalski" with
  // "walski" selected, so the next keystroke overwrites the proposal.
  EXPECT_EQ(e->selectedText(), panel->GetValue(0).mid(2));
  QTest::keyClick(e, Qt::Key_Down);
  EXPECT_EQ(Control(0)->GetAutoCompleteValue(), panel->GetValue(1));
  // The value is copied now because Return closes the panel it is read from.
  const QString chosen = panel->GetValue(1);
  QTest::keyClick(e, Qt::Key_Return);
  // Accepting puts in the stored value as it is spelt, replacing the typed letters too.
  EXPECT_EQ(e->text(), chosen);
  EXPECT_FALSE(Control(0)->AutoCompletePanel());
  // Emptying the text closes the list.
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("n"));
  ASSERT_TRUE(Control(0)->AutoCompletePanel());
  EXPECT_EQ(e->text(), QStringLiteral("nowak"));
  // The first Backspace deletes only the selected "owak" and leaves "n"; it takes a second one to
  // empty the text.
  QTest::keyClick(e, Qt::Key_Backspace);  // the completion goes, the list stays
  EXPECT_EQ(e->text(), QStringLiteral("n"));
  ASSERT_TRUE(Control(0)->AutoCompletePanel());
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_FALSE(Control(0)->AutoCompletePanel());
  // Escape closes the list with an open messages callout, keeping the
  // focus; without one it takes the focus, and the list goes with it.
  QTest::keyClicks(e, QStringLiteral("k"));
  ASSERT_TRUE(Control(0)->AutoCompletePanel());
  // Noted before the key is pressed, because Escape closes the callout as well and the expected
  // focus depends on whether one was open.
  const bool callout = Control(0)->MessagesCallout() != nullptr;
  QTest::keyClick(e, Qt::Key_Escape);
  EXPECT_FALSE(Control(0)->AutoCompletePanel());
  EXPECT_FALSE(Control(0)->MessagesCallout());
  EXPECT_EQ(e->hasFocus(), callout);
  // If the first Escape was spent on the callout, a second one has nothing left to close and takes
  // the focus.
  if (e->hasFocus()) {
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_FALSE(e->hasFocus());
  }
  // A box without a key offers nothing.
  TFormulEdit* other = Edit(1);
  other->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(other, QStringLiteral("ko"));
  EXPECT_FALSE(Control(1)->AutoCompletePanel());
}
