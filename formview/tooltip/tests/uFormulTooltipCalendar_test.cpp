/*
 * Drives the date, month, year, note and picture help windows through the same calls the program
 * makes, and checks what the caller's variable holds afterwards. A Show call blocks until its
 * window closes, so a test first hands WhenShown a callback, which then works the open window from
 * inside that call. The return value tells accept from cancel, and the variable passed in carries
 * the starting value in and the answer out. Windows opened from inside another window's callback
 * show which kinds share a guard and which don't.
 */
#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipNote.h"

#include "formview/tooltip/tests/TooltipTesting.h"
#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace uFormulTooltipCalendar_test {

using namespace tooltip_test;

namespace {

class SmallWindows : public ::testing::Test {
 protected:
  // As a member it is built before a test body and destroyed after it, so tests start from fresh
  // services.
  TServicesScope scope;
};

// A click on a day of the shown month.
void ClickDay(QCalendarWidget* calendar, int day) {
  auto* view = calendar->findChild<QTableView*>();
  // ASSERT returns from this helper alone; the callback that called it carries on.
  ASSERT_NE(view, nullptr);
  for (int r = 0; r < view->model()->rowCount(); ++r)
    for (int c = 0; c < view->model()->columnCount(); ++c) {
      const QModelIndex i = view->model()->index(r, c);
      // The grid also shows days of the neighbouring months, so a small number can occur twice: 3
      // May near the top and 3 June near the bottom. Looking at the first three rows picks the May
      // one. The bound suits days early in the month, and a later day can end in the failure
      // below.
      if (i.data().toString() == QString::number(day) && r < 3) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
        return;
      }
    }
  FAIL() << "no day " << day;
}

TEST_F(SmallWindows, ADayClickAcceptsTheDateAndTheCloseButtonKeepsIt) {
  QDate date(2017, 5, 10);
  // The callback must be registered before the Show call, which does not return while the window
  // is open.
  WhenShown<TFormulTooltipCalendarForm>([](TFormulTooltipCalendarForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Kalendarz"));
    EXPECT_EQ(f->Calendar()->selectedDate(), QDate(2017, 5, 10));
    // Nothing else is pressed here, so the click on the day must both accept the date and close
    // the window; otherwise the Show call below would not return.
    ClickDay(f->Calendar(), 3);
  });
  // A symbol of blanks counts as no symbol, so the title stays plain, while "12" further down adds
  // "do pola 12".
  EXPECT_TRUE(ShowCalendarTooltip(nullptr, u"  "_qs, date));
  EXPECT_EQ(date, QDate(2017, 5, 3));

  WhenShown<TFormulTooltipCalendarForm>([](TFormulTooltipCalendarForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Kalendarz do pola 12"));
    // Selecting a date from code changes the caption of the accept button but accepts nothing, so
    // the window is still there for the close button.
    f->Calendar()->setSelectedDate(QDate(2017, 6, 1));
    EXPECT_EQ(f->AcceptButton()->text(), QStringLiteral("01-06-2017"));
    QTest::mouseClick(f->CloseButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(ShowCalendarTooltip(nullptr, u"12"_qs, date));
  // 1 June was selected and then dropped, so the date is still the 3 May accepted by the first
  // window.
  EXPECT_EQ(date, QDate(2017, 5, 3));
}

TEST_F(SmallWindows, TheMonthCalendarOpensOnTodayAndSharesTheDateGuard) {
  int month = 0;
  // Both start with the value that would fail the test, so a nested call that never ran can't pass
  // unnoticed.
  bool date = true, year = false;
  WhenShown<TFormulTooltipCalendarForm>([&](TFormulTooltipCalendarForm* f) {
    QDate d(2017, 1, 1);
    // The month window is already open and shares its guard with the date window, so this returns
    // false at once and needs no callback to close anything.
    date = ShowCalendarTooltip(nullptr, QString(), d);
    // The year window has a guard of its own.
    WhenShown<TFormulTooltipYearForm>([&](TFormulTooltipYearForm* y) {
      year = true;
      y->close();
    });
    quint16 yv = 0;
    ShowYearTooltip(nullptr, QString(), yv);
    // The expected today is fixed at 15 March 2018, so it comes from the test set-up and not from
    // the machine's clock. Accepting it unchanged yields month 3.
    EXPECT_EQ(f->Calendar()->selectedDate(), QDate(2018, 3, 15));
    QTest::keyClick(f->AcceptButton(), Qt::Key_Return);
  });
  EXPECT_TRUE(ShowMonthTooltip(nullptr, u"3"_qs, month));
  EXPECT_EQ(month, 3);
  EXPECT_FALSE(date);
  EXPECT_TRUE(year);
}

TEST_F(SmallWindows, TheYearGridEndsTenYearsAheadAndADoubleClickAccepts) {
  // Year 1 lies outside the grid, which starts at 1629, so the window opens on the current year,
  // 2018.
  quint16 year = 1;
  WhenShown<TFormulTooltipYearForm>([](TFormulTooltipYearForm* f) {
    QTableWidget* g = f->Grid();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Wybierz rok do pola 7"));
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("1629"));
    // The grid has four years to a row, so a cell holds 1629 + 4 * row + column: 1629 + 4 * 99 + 3
    // = 2028, ten years after 2018. In the same way row 96, column 3 gives 2016.
    EXPECT_EQ(g->item(99, 3)->text(), QStringLiteral("2028"));
    EXPECT_EQ(g->currentItem()->text(), QStringLiteral("2018"));
    EXPECT_EQ(f->AcceptButton()->text(), QStringLiteral("2018"));
    const QTableWidgetItem* y2016 = g->item(96, 3);
    ASSERT_EQ(y2016->text(), QStringLiteral("2016"));
    // Scroll first: the item's rectangle is in viewport coordinates and changes with the scroll
    // position, so one taken earlier would send the clicks elsewhere.
    g->scrollToItem(y2016);
    const QPoint at = g->visualItemRect(y2016).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
  });
  EXPECT_TRUE(ShowYearTooltip(nullptr, u"7"_qs, year));
  EXPECT_EQ(year, 2016);
  WhenShown<TFormulTooltipYearForm>([](TFormulTooltipYearForm* f) { QTest::keyClick(f, Qt::Key_Escape); });
  EXPECT_FALSE(ShowYearTooltip(nullptr, u"7"_qs, year));
  EXPECT_EQ(year, 2016);
}

TEST_F(SmallWindows, TheNoteSavesDeletesAndKeepsEnterInTheMemo) {
  QString note = u"pierwsza"_qs;
  WhenShown<TFormulTooltipNoteForm>([](TFormulTooltipNoteForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Notatka do pola 20"));
    EXPECT_EQ(f->Memo()->toPlainText(), QStringLiteral("pierwsza"));
    // Without this the new line would go in where the cursor stands rather than after "pierwsza".
    f->Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(f->Memo(), Qt::Key_Return);
    QTest::keyClicks(f->Memo(), u"druga"_qs);
    EXPECT_TRUE(f->isVisible()) << "the memo takes Enter";
    // The request is below the minimum size, so the window must stop at 300 by 100.
    f->resize(100, 50);
    EXPECT_GE(f->width(), 300);
    EXPECT_GE(f->height(), 100);
    QTest::mouseClick(f->SaveButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(ShowNoteTooltip(u"20"_qs, note));
  EXPECT_EQ(note, QStringLiteral("pierwsza\ndruga"));
  WhenShown<TFormulTooltipNoteForm>([](TFormulTooltipNoteForm* f) { f->close(); });
  EXPECT_FALSE(ShowNoteTooltip(u"20"_qs, note));
  EXPECT_EQ(note, QStringLiteral("pierwsza\ndruga"));
  WhenShown<TFormulTooltipNoteForm>([](TFormulTooltipNoteForm* f) {
    QTest::mouseClick(f->DeleteButton(), Qt::LeftButton);
  });
  // Deleting counts as an accepted answer: the call returns true and the text comes back empty. A
  // caller tells a deleted note from a saved one by the text, not by the result.
  EXPECT_TRUE(ShowNoteTooltip(u"20"_qs, note));
  EXPECT_TRUE(note.isEmpty());
}

TEST_F(SmallWindows, PictureHelpStacksPagesAsWideAsTheWindow) {
  // An empty title and two page names; the empty title is what hides the title bar.
  TIMGRecord record{QString(), {u"Strona1.gif"_qs, u"Strona2.gif"_qs}};
  WhenShown<TFormulTooltipPDFHelpFileForm>([](TFormulTooltipPDFHelpFileForm* f) {
    ASSERT_EQ(f->Pages().size(), 2);
    // The pages follow the viewport once the window is laid out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // The viewport width is read anew on each poll, because it can change while the layout
          // settles, for instance when a scroll bar appears.
          const int width = f->ScrollBox()->viewport()->width();
          for (QLabel* page : f->Pages())
            if (page->width() != width) return false;
          return true;
        },
        10000));
    EXPECT_FALSE(f->TitleBar()->isVisible());
    const int width = f->ScrollBox()->viewport()->width();
    for (QLabel* page : f->Pages()) EXPECT_EQ(page->width(), width);
    EXPECT_LT(f->Pages()[0]->geometry().top(), f->Pages()[1]->geometry().top());
    QTest::keyClick(f, Qt::Key_Escape);
  });
  ShowPDFHelpFileTooltip(record);

  bool second = false;
  WhenShown<TFormulTooltipPDFHelpFileForm>([&](TFormulTooltipPDFHelpFileForm* f) {
    EXPECT_TRUE(f->TitleBar()->isVisible());
    // The label pads the title with one space on either side.
    EXPECT_EQ(f->TitleLabel()->text(), QStringLiteral(" Jak wypełnić ")) << "no pages: the title alone";
    EXPECT_TRUE(f->Pages().isEmpty());
    // No guard: a second one opens.
    WhenShown<TFormulTooltipPDFHelpFileForm>([&](TFormulTooltipPDFHelpFileForm* g) {
      second = true;
      g->close();
    });
    ShowPDFHelpFileTooltip({u"Drugie"_qs, {}});
    // Runs after the inner call has returned, so the second window is gone before the first one
    // closes.
    f->close();
  });
  ShowPDFHelpFileTooltip({u"Jak wypełnić"_qs, {}});
  EXPECT_TRUE(second);

  int shown = 0;
  // The hook on the base form catches whichever tooltip window appears, so the count would also
  // show a window opened by mistake.
  TFormulTooltipForm::OnShown = [&](TFormulTooltipForm* f) {
    ++shown;
    f->close();
  };
  try {
    ShowPDFHelpFileTooltip({u"x"_qs, {u"NIE.MA"_qs}});
    ADD_FAILURE() << "a missing page";
  } catch (const EResourceNotFound& e) {
    // The dot of the page name becomes two underscores in the resource name, and the message
    // quotes the converted form.
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono zasobów: NIE__MA"));
  }
  // The missing page is found before the window is shown, so the caller gets the exception and no
  // half-filled window.
  EXPECT_EQ(shown, 0);
}

}  // namespace

}  // namespace uFormulTooltipCalendar_test
