/*
 * Checks the sumator, a small table of descriptions and amounts whose rows travel as one comma
 * text with further comma texts nested inside. The first tests read, write and total that text
 * without a window; the rest edit it in the grid and look at the text the caller gets back.
 * Reading rows is strict and throws on a broken entry, while totalling tolerates one, and the two
 * must stay apart. Grid column 0 holds row numbers, column 1 the description and column 2 the
 * amount. Locked rows are shown and counted but can't be edited.
 */
#include "formview/tooltip/uFormulTooltipSumator.h"

#include "formview/tooltip/tests/TooltipTesting.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace uFormulTooltipSumator_test {

using namespace tooltip_test;

namespace {

// Turns a braced list of rows into the stored text, so the tests need not spell out the nested
// quoting.
QString Rows(std::initializer_list<TSumatorRow> rows) { return WriteSumatorRows(std::vector<TSumatorRow>(rows)); }

// Selection 0 totals all rows, 1 the unlocked ones and 2 the locked ones.
struct TTotalCase {
  int Selection;
  Currency Total;
};

class SumatorTotals : public ::testing::TestWithParam<TTotalCase> {};

TEST_P(SumatorTotals, CountTheRowsTheSelectionPicksExactly) {
  // Flags that do not read count as locked; amounts that do not read add nothing.
  const QString rows = ToCommaText({ToCommaText({u"praca"_qs, u"10"_qs, u"0"_qs}),
                                    ToCommaText({u"zlecenie"_qs, u"5"_qs, u"-1"_qs}),
                                    ToCommaText({u"grosze"_qs, u"0,1"_qs, u"0"_qs}),
                                    ToCommaText({u"grosze"_qs, u"0,2"_qs, u"0"_qs}),
                                    ToCommaText({u"dziwne"_qs, u"1"_qs, u"może"_qs}),
                                    ToCommaText({u"zła kwota"_qs, u"12.50"_qs, u"0"_qs}), u"krótki"_qs});
  EXPECT_EQ(GetSumatorTotalEx(rows, GetParam().Selection), GetParam().Total);
}

INSTANTIATE_TEST_SUITE_P(Selections, SumatorTotals,
                         ::testing::Values(TTotalCase{0, Currency::FromUnits(16, 3000)},
                                           TTotalCase{1, Currency::FromUnits(10, 3000)},
                                           TTotalCase{2, Currency::FromUnits(6)}));

TEST(SumatorRows, ReadAndWriteTheThreeElementsAndRefuseBrokenEntries) {
  const std::vector<TSumatorRow> rows = ReadSumatorRows(
      Rows({{u"opis, z przecinkiem"_qs, u"12.50"_qs, true}, {QString(), u"3"_qs, false}, {u"  "_qs, u" "_qs, false}}));
  ASSERT_EQ(rows.size(), 2u) << "a row of blanks is dropped";
  // The comma inside the description survives because both levels of comma text quote it.
  EXPECT_EQ(rows[0].Opis, u"opis, z przecinkiem"_qs);
  // The point typed as a decimal sign comes back as a comma, the form that totalling can read.
  EXPECT_EQ(rows[0].Kwota, u"12,50"_qs);
  EXPECT_TRUE(rows[0].Locked);
  EXPECT_EQ(rows[1].Kwota, u"3"_qs) << "an amount without a description stays";
  EXPECT_TRUE(ReadSumatorRows(QString()).empty());
  // Two elements instead of three, and below a flag that is no number: totalling would pass over
  // both, reading rows refuses them.
  EXPECT_THROW(ReadSumatorRows(ToCommaText({ToCommaText({u"a"_qs, u"1"_qs})})), ESumatorRowsError);
  EXPECT_THROW(ReadSumatorRows(ToCommaText({ToCommaText({u"a"_qs, u"1"_qs, u"tak"_qs})})), ESumatorRowsError);
}

class SumatorWindow : public ::testing::Test {
 protected:
  TServicesScope scope;
};

TEST_F(SumatorWindow, KeepsEveryRowOfALongSumatorAndTotalsThemExactly) {
  std::vector<TSumatorRow> many;
  // Every third row from 0 on is locked: 50 locked and 100 unlocked rows of 0,10, so 5 and 10 make
  // up the 15 in the window.
  for (int i = 0; i < 150; ++i) many.push_back({QStringLiteral("część %1").arg(i), u"0,10"_qs, i % 3 == 0});
  QString rows = WriteSumatorRows(many);
  WhenShown<TFormulTooltipSumatorForm>([](TFormulTooltipSumatorForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sumator do pola 45"));
    // There are spare empty rows after the data, so the user can add to a long list.
    EXPECT_GT(f->Grid()->rowCount(), 150);
    EXPECT_EQ(f->TotalLabel()->text(), QStringLiteral("Razem: 15,00"));
    EXPECT_EQ(f->Total(), Currency::FromUnits(15));
    // Row 3 is locked because 3 is divisible by 3; row 4 below is the unlocked counterpart.
    EXPECT_EQ(f->Grid()->item(3, 1)->background().color(), QColor::fromRgba(TFormulTooltipSumatorForm::kLockedFill));
    EXPECT_FALSE(f->Grid()->item(3, 1)->flags() & Qt::ItemIsSelectable) << "a locked row";
    EXPECT_FALSE(f->Grid()->item(4, 0)->flags() & Qt::ItemIsSelectable) << "the numbers";
    EXPECT_TRUE(f->Grid()->item(4, 1)->flags() & Qt::ItemIsEditable);
    QTest::mouseClick(f->SaveButton(), Qt::LeftButton);
  });
  ASSERT_TRUE(ShowSumatorTooltip(nullptr, u"45"_qs, u"#,##0.00"_qs, rows));
  const std::vector<TSumatorRow> back = ReadSumatorRows(rows);
  ASSERT_EQ(back.size(), 150u);
  EXPECT_EQ(back[149].Opis, u"część 149"_qs);
  EXPECT_TRUE(back[147].Locked);
  EXPECT_EQ(GetSumatorTotalEx(rows, 1), Currency::FromUnits(10));
  EXPECT_EQ(GetSumatorTotalEx(rows, 2), Currency::FromUnits(5));
}

TEST_F(SumatorWindow, EditsTheTotalAndTheDeleteButton) {
  QString rows;
  WhenShown<TFormulTooltipSumatorForm>([](TFormulTooltipSumatorForm* f) {
    EXPECT_FALSE(f->DeleteButton()->isEnabled()) << "an empty sumator";
    // 3 * 1.4 = 4.2, and the 12.50 typed with a dot is accepted in the grid, which makes 16.7. The
    // format "0" shows that as 17, and "nic" adds nothing. With rows 3 and 4 emptied, 4.2 is shown
    // as 4.
    for (int r = 0; r < 3; ++r) f->Grid()->item(r, 2)->setText(u"1,4"_qs);
    f->Grid()->item(3, 2)->setText(u"12.50"_qs);
    f->Grid()->item(4, 2)->setText(u"nic"_qs);
    EXPECT_TRUE(f->DeleteButton()->isEnabled());
    EXPECT_EQ(f->TotalLabel()->text(), QStringLiteral("Razem: 17"));
    f->Grid()->item(3, 2)->setText(QString());
    f->Grid()->item(4, 2)->setText(QString());
    EXPECT_EQ(f->TotalLabel()->text(), QStringLiteral("Razem: 4"));
    // Blanks in both cells must not become a row when the table is saved.
    f->Grid()->item(5, 1)->setText(u"  "_qs);
    f->Grid()->item(5, 2)->setText(u" "_qs);
    QTest::keyClick(f, Qt::Key_Return);
  });
  ASSERT_TRUE(ShowSumatorTooltip(nullptr, u"7"_qs, u"0"_qs, rows));
  EXPECT_EQ(ReadSumatorRows(rows).size(), 3u);
  // The format rounds the label and nothing else; the stored rows still add up to 4.2.
  EXPECT_EQ(GetSumatorTotal(rows), Currency::FromUnits(4, 2000));
}

TEST_F(SumatorWindow, DeleteEmptiesLockedRowsTooAndEscapeKeepsTheRows) {
  QString rows = Rows({{u"z PIT-11"_qs, u"100"_qs, true}});
  const QString kept = rows;
  WhenShown<TFormulTooltipSumatorForm>([](TFormulTooltipSumatorForm* f) {
    // Locked rows from the caller don't enable the button; an entry of the user's own does.
    EXPECT_FALSE(f->DeleteButton()->isEnabled()) << "only the locked rows it got";
    f->Grid()->item(1, 2)->setText(u"5"_qs);
    EXPECT_TRUE(f->DeleteButton()->isEnabled());
    QTest::keyClick(f, Qt::Key_Escape);
  });
  EXPECT_FALSE(ShowSumatorTooltip(nullptr, u"7"_qs, QString(), rows));
  EXPECT_EQ(rows, kept);
  WhenShown<TFormulTooltipSumatorForm>([](TFormulTooltipSumatorForm* f) {
    f->Grid()->item(1, 1)->setText(u"dopisany"_qs);
    // Deleting closes the window as accepted and returns an empty text. The locked row goes too,
    // though it could not be edited.
    QTest::mouseClick(f->DeleteButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(ShowSumatorTooltip(nullptr, u"7"_qs, QString(), rows));
  EXPECT_TRUE(rows.isEmpty());
}

TEST_F(SumatorWindow, TabFromTheAmountGoesToTheNextDescriptionBeforeTheLastRow) {
  QString rows;
  WhenShown<TFormulTooltipSumatorForm>([](TFormulTooltipSumatorForm* f) {
    QTableWidget* g = f->Grid();
    // Taken from the grid, because the number of spare rows is not fixed here.
    const int last = g->rowCount() - 1;
    g->setCurrentCell(last - 2, 2);
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_EQ(g->currentRow(), last - 1);
    EXPECT_EQ(g->currentColumn(), 1);
    // One row further down the jump to the next description no longer applies, and the key is left
    // to the table.
    g->setCurrentCell(last - 1, 2);
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_FALSE(g->currentRow() == last && g->currentColumn() == 1) << "the grid's own handling";
    f->close();
  });
  EXPECT_FALSE(ShowSumatorTooltip(nullptr, u"7"_qs, QString(), rows));
}

TEST_F(SumatorWindow, OneSumatorAtATimeAndABrokenTextClearsTheGuard) {
  QString rows;
  bool second = true;
  WhenShown<TFormulTooltipSumatorForm>([&](TFormulTooltipSumatorForm* f) {
    QString other;
    // Refused while the first sumator is open, so no callback is needed to close a second window.
    second = ShowSumatorTooltip(nullptr, u"8"_qs, QString(), other);
    f->close();
  });
  EXPECT_FALSE(ShowSumatorTooltip(nullptr, u"7"_qs, QString(), rows));
  EXPECT_FALSE(second);
  // One entry with two elements, which reading the rows refuses.
  QString broken = ToCommaText({u"a,1"_qs});
  EXPECT_THROW(ShowSumatorTooltip(nullptr, u"7"_qs, QString(), broken), ESumatorRowsError);
  EXPECT_EQ(broken, ToCommaText({u"a,1"_qs}));
  int shown = 0;
  WhenShown<TFormulTooltipSumatorForm>([&](TFormulTooltipSumatorForm* f) {
    ++shown;
    f->close();
  });
  // The exception above left the call early. If the guard were still set, this call would return
  // false and open nothing.
  ShowSumatorTooltip(nullptr, u"7"_qs, QString(), rows);
  EXPECT_EQ(shown, 1) << "the guard was cleared";
}

TEST_F(SumatorWindow, TheScriptAnswersInsteadOfTheWindow) {
  TTooltipScript script;
  script.Then([](TTooltipRequest& r) {
    r.Text = Rows({{u"a"_qs, u"2"_qs, false}});
    return true;
  });
  script.Cancel();
  // Not a valid set of rows, yet the call does not throw: with a script in place the old text is
  // not read.
  QString rows = u"stare"_qs;
  EXPECT_TRUE(ShowSumatorTooltip(nullptr, u"9"_qs, u"0.00"_qs, rows));
  EXPECT_EQ(GetSumatorTotal(rows), Currency::FromUnits(2));
  const QString now = rows;
  EXPECT_FALSE(ShowSumatorTooltip(nullptr, u"9"_qs, u"0.00"_qs, rows));
  EXPECT_EQ(rows, now);
  // The third call has no answer queued. It counts as cancelled and as unanswered, and its request
  // is recorded like the others.
  EXPECT_FALSE(ShowSumatorTooltip(nullptr, u"9"_qs, u"0.00"_qs, rows));
  EXPECT_EQ(script.Unanswered(), 1);
  ASSERT_EQ(script.Requests().size(), 3);
  EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::Sumator);
  EXPECT_EQ(script.Requests()[0].UserSymbol, u"9"_qs);
  EXPECT_EQ(script.Requests()[0].OutputFormat, u"0.00"_qs);
}

}  // namespace

}  // namespace uFormulTooltipSumator_test
