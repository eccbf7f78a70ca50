// The pick list: the filter's normalisation, list and tree modes, the tree
// kept with its groups and "->" stand-ins, the placement, and the dialog
// driven through the dialog seam.

#include "ekspedonlib/ui/UniversalListBox_Form.h"
#include "ekspedonlib/ui/model/UniversalListFilter.h"
#include "vosk2lib/ui/UDialogSeam.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace UniversalListBox_test {

using namespace ekspedon;

namespace {
// Entries as "text:index:parent" for a compact comparison.
QStringList Show(const QList<TListEntry>& entries) {
  QStringList out;
  for (const TListEntry& e : entries)
    out << QStringLiteral("%1:%2:%3%4").arg(e.Text).arg(e.Index).arg(e.Parent).arg(e.Expanded ? "+" : "");
  return out;
}
}  // namespace

TEST(UniversalListFilter, TheSearchFormDropsBlanksAndPunctuation) {
  EXPECT_EQ(NormalizeSearchText(QStringLiteral(" a.b/\"c`,d ")), QStringLiteral("ABCD"));
  const QStringList items{QStringLiteral("A-B"), QStringLiteral("Ab c"), QStringLiteral("x.a.b")};
  // The filter becomes "AB". "Ab c" becomes "ABC" and "x.a.b" becomes "XAB", and both contain it.
  // The hyphen is not among the dropped characters, so "A-B" does not match.
  EXPECT_EQ(Show(FilterListItems(items, QStringLiteral("a.b"))),
            (QStringList{QStringLiteral("Ab c:1:-1"), QStringLiteral("x.a.b:2:-1")}));
  EXPECT_EQ(FilterListItems(items, QString()).size(), 3);
}

TEST(UniversalListFilter, ALeadingSpaceSwitchesToATree) {
  EXPECT_FALSE(IsTreeItems({QStringLiteral("a"), QStringLiteral("b")}));
  // One indented item is enough, even when the first item has no indentation.
  EXPECT_TRUE(IsTreeItems({QStringLiteral("a"), QStringLiteral(" b")}));
}

TEST(UniversalListFilter, ATreeKeepsTheWholeGroupOfAMatchAndItsAncestors) {
  // The number of leading blanks is the level of an item.
  const QStringList items{QStringLiteral("Mazowieckie"), QStringLiteral(" Warszawa"), QStringLiteral("  Mokotów"),
                          QStringLiteral(" Radom"), QStringLiteral("Śląskie"), QStringLiteral(" Katowice")};
  // Only "Mokotów" matches. Its ancestors stay to hold it, and "Radom" stays because it belongs to
  // the same top-level group, while the "Śląskie" group goes as a whole. Of the kept rows only the
  // direct parent of the match is marked as expanded.
  EXPECT_EQ(Show(FilterTreeItems(items, QStringLiteral("moko"))),
            (QStringList{QStringLiteral("Mazowieckie:0:-1"), QStringLiteral("Warszawa:1:0+"),
                         QStringLiteral("Mokotów:2:1"), QStringLiteral("Radom:3:0")}));
  EXPECT_EQ(FilterTreeItems(items, QString()).size(), 6);
  EXPECT_TRUE(FilterTreeItems(items, QStringLiteral("brak")).isEmpty());
}

TEST(UniversalListFilter, MissingLevelsGetStandIns) {
  const QStringList items{QStringLiteral("  głęboko"), QStringLiteral("A"), QStringLiteral("   trzy")};
  EXPECT_EQ(Show(FilterTreeItems(items, QString())),
            (QStringList{QStringLiteral("->:-1:-1"), QStringLiteral("->:-1:0"), QStringLiteral("głęboko:0:1"),
                         QStringLiteral("A:1:-1"), QStringLiteral("->:-1:3"), QStringLiteral("->:-1:4"),
                         QStringLiteral("trzy:2:5")}));
}

TEST(UniversalListBox, PlacementBelowTheControlAboveAtTheBottomAndInsideTheRightEdge) {
  const QRect work(0, 0, 1000, 800);
  // The list starts right under the control: 100 + 20 = 120.
  EXPECT_EQ(PlaceBelowControl(QRect(100, 100, 200, 20), QSize(300, 200), work), QPoint(100, 120));
  // Below, the list would end at 720 + 200 = 920, past 800, so it goes above the control: 700 -
  // 200 = 500.
  EXPECT_EQ(PlaceBelowControl(QRect(100, 700, 200, 20), QSize(300, 200), work), QPoint(100, 500));
  // From x 900 a width of 300 would reach 1200, so the left edge moves back to 1000 - 300 = 700.
  EXPECT_EQ(PlaceBelowControl(QRect(900, 100, 50, 20), QSize(300, 200), work), QPoint(700, 120));
  EXPECT_EQ(PlaceAtCursor(QPoint(10, 700), QSize(300, 200), work), QPoint(0, 500));
}

TEST(UniversalListBox, AChoiceReturnsTheItemAndCancelLeavesTheText) {
  const QStringList items{QStringLiteral("Pierwszy"), QStringLiteral("Drugi"), QStringLiteral("Trzeci")};
  QWidget control;
  control.resize(100, 20);
  // The steps answer the dialogs in the order they are opened, one step for each, so they must
  // match the two ShowUniversalListBox calls below.
  TDialogScript script;
  script.Then([](const TDialogRequest& r) {
    auto* dialog = static_cast<TForm_UniversalListBox*>(r.Dialog);
    EXPECT_EQ(dialog->SelectString(), QStringLiteral("Drugi"));  // preselected by text
    dialog->e_Szukaj->setText(QStringLiteral("trz"));
    // The filter is applied by a direct call, so the check of the count does not depend on when
    // typing would trigger it.
    dialog->ApplyFilter();
    EXPECT_EQ(dialog->ListBox->count(), 1);
    // No row is selected by hand: the single row left by the filter is taken as the choice.
    dialog->BitBtn1->click();
    return TDialogAnswer{};
  });
  script.Then([](const TDialogRequest& r) {
    static_cast<TForm_UniversalListBox*>(r.Dialog)->BitBtn2->click();
    return TDialogAnswer{};
  });
  // The blanks around the word and its small first letter do not stop the preselection of "Drugi".
  QString text = QStringLiteral(" drugi ");
  // The result is the position in items, 2, and not the row in the filtered list, which would be
  // 0.
  EXPECT_EQ(ShowUniversalListBox(&control, QStringLiteral("Wybór"), items, -1, text), 2);
  EXPECT_EQ(text, QStringLiteral("Trzeci"));
  EXPECT_EQ(ShowUniversalListBox(&control, QStringLiteral("Wybór"), items, 0, text), -1);
  EXPECT_EQ(text, QStringLiteral("Trzeci"));
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Wybór"));
}

TEST(UniversalListBox, ATreeChoiceGivesTheItemWithoutIndentationAndAStandInIsNoChoice) {
  const QStringList items{QStringLiteral("  Mokotów"), QStringLiteral("Śląskie")};
  TDialogScript script;
  script.Then([](const TDialogRequest& r) {
    auto* dialog = static_cast<TForm_UniversalListBox*>(r.Dialog);
    EXPECT_TRUE(dialog->UseTreeView());
    EXPECT_EQ(dialog->SelectIndex(), 0);
    dialog->BitBtn1->click();
    return TDialogAnswer{};
  });
  script.Then([](const TDialogRequest& r) {
    auto* dialog = static_cast<TForm_UniversalListBox*>(r.Dialog);
    dialog->TreeView->setCurrentItem(dialog->TreeView->topLevelItem(0));  // a "->" stand-in
    dialog->BitBtn1->click();
    return TDialogAnswer{};
  });
  QString text = QStringLiteral("mokotów");
  EXPECT_EQ(ShowUniversalListBoxAtCursor(QStringLiteral("Wybór"), items, text), 0);
  EXPECT_EQ(text, QStringLiteral("Mokotów"));
  EXPECT_EQ(ShowUniversalListBoxAtCursor(QStringLiteral("Wybór"), items, text), -1);
}

}  // namespace UniversalListBox_test
