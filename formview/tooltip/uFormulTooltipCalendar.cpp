/*
 * Lets the user pick a date, a month or a year in a modal window. Each entry function takes a
 * re-entry guard first, then either hands a request to the active TTooltipScript or builds a form,
 * shows it and asks PostClose() whether the choice was accepted. The caller's variable is written
 * only after acceptance, so a false return leaves it as it was. The date and month pickers share
 * one form and read its selected date, while the year picker reads its result from the accept
 * button's caption.
 */
#include "formview/tooltip/uFormulTooltipCalendar.h"

#include "platform/TextFormat.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One guard for the date and the month calendar.
bool gCalendarOpen = false;
// Kept apart from the calendar guard, so an open calendar does not by itself block the year
// picker.
bool gYearOpen = false;

// Fills only what the three pickers have in common; the caller adds Date or Number, which the
// script may replace with its answer.
TTooltipRequest Request(TTooltipKind kind, const QString& userSymbol) {
  TTooltipRequest r;
  r.Kind = kind;
  r.UserSymbol = userSymbol;
  return r;
}

// The stretch between the buttons keeps accept at the left edge and close at the right. The strip
// belongs to the given layout once added, so the caller must not delete the returned pointer.
QHBoxLayout* BottomStrip(QVBoxLayout* layout, TTooltipButton* accept, TTooltipButton* close) {
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(4, 3, 4, 3);
  strip->addWidget(accept);
  strip->addStretch(1);
  strip->addWidget(close);
  layout->addLayout(strip);
  return strip;
}

}  // namespace

// --- calendar -----------------------------------------------------------------------------------

TFormulTooltipCalendarForm::TFormulTooltipCalendarForm(QWidget* owner, const QString& userSymbol, const QDate& date)
    : TFormulTooltipForm(owner) {
  AcceptOnEnter = true;
  setWindowFlag(Qt::Tool);
  // Trimming serves only the test: a symbol made of blanks gives the plain title, any other is
  // appended unchanged.
  setWindowTitle(userSymbol.trimmed().isEmpty() ? QStringLiteral("Kalendarz")
                                                : QStringLiteral("Kalendarz do pola ") + userSymbol);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FCalendar = new QCalendarWidget(this);
  FCalendar->setObjectName(QStringLiteral("Calendar"));
  FCalendar->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  FCalendar->setFirstDayOfWeek(Qt::Monday);
  FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  FCalendar->setGridVisible(false);
  // An invalid date is skipped, which leaves the widget on its default selection, today.
  if (date.isValid()) FCalendar->setSelectedDate(date);
  layout->addWidget(FCalendar, 1);
  FAcceptButton = new TTooltipButton(QStringLiteral("Zamknij"), QStringLiteral("Checked"), this);
  FAcceptButton->setFixedSize(108, 24);
  FCloseButton = new TTooltipButton(QStringLiteral("Zamknij"), QString(), this);
  FCloseButton->setFixedSize(79, 24);
  BottomStrip(layout, FAcceptButton, FCloseButton);
  // Connected after the starting date is set, so that first selection does not touch the caption;
  // it turns into a date when the selection next changes.
  connect(FCalendar, &QCalendarWidget::selectionChanged, this,
          [this] { FAcceptButton->setText(TooltipServices().ShortDateText(FCalendar->selectedDate())); });
  // One click on a day accepts it, including the day already selected, for which selectionChanged
  // would not fire.
  connect(FCalendar, &QCalendarWidget::clicked, this, [this](const QDate&) { AcceptClose(); });
  connect(FAcceptButton, &QPushButton::clicked, this, [this] { AcceptClose(); });
  connect(FCloseButton, &QPushButton::clicked, this, [this] { close(); });
  // The extra 30 pixels hold the bottom strip: a 24-pixel button plus margins of 3 above and
  // below.
  resize(std::max(201, FCalendar->sizeHint().width()), std::max(209, FCalendar->sizeHint().height() + 30));
  CentreOverMainWindow();
}

QDate TFormulTooltipCalendarForm::Date() const { return FCalendar->selectedDate(); }

bool ShowCalendarTooltip(QWidget* owner, const QString& userSymbol, QDate& date) {
  TTooltipGuard guard(gCalendarOpen);
  if (!guard.Entered()) return false;
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r = Request(TTooltipKind::Calendar, userSymbol);
    r.Date = date;
    // A script that returns false counts as a cancelled window.
    if (!script->Take(r)) return false;
    date = r.Date;
    return true;
  }
  TFormulTooltipCalendarForm form(owner, userSymbol, date);
  form.ShowModal();
  if (!form.PostClose()) return false;
  date = form.Date();
  return true;
}

// The incoming month is not used: the calendar opens on today, and only the month of the chosen
// day is returned, so picking 14 March gives 3 whatever the year. Because the guard is shared, the
// call returns false while a date calendar is open.
bool ShowMonthTooltip(QWidget* owner, const QString& userSymbol, int& month) {
  TTooltipGuard guard(gCalendarOpen);
  if (!guard.Entered()) return false;
  const QDate today = TooltipServices().Today();
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r = Request(TTooltipKind::Month, userSymbol);
    r.Date = today;
    r.Number = today.month();
    if (!script->Take(r)) return false;
    month = r.Number;
    return true;
  }
  TFormulTooltipCalendarForm form(owner, userSymbol, today);
  form.ShowModal();
  if (!form.PostClose()) return false;
  month = form.Date().month();
  return true;
}

// --- years --------------------------------------------------------------------------------------

TFormulTooltipYearForm::TFormulTooltipYearForm(QWidget* owner, const QString& userSymbol, int currentYear)
    : TFormulTooltipForm(owner) {
  AcceptOnEnter = true;
  setWindowFlag(Qt::Tool);
  setWindowTitle(QStringLiteral("Wybierz rok do pola ") + userSymbol);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  StringGrid2 = new QTableWidget(kRows, kColumns, this);
  StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
  StringGrid2->horizontalHeader()->hide();
  StringGrid2->verticalHeader()->hide();
  StringGrid2->verticalHeader()->setDefaultSectionSize(21);
  StringGrid2->horizontalHeader()->setDefaultSectionSize(45);
  StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid2->setTabKeyNavigation(false);
  StringGrid2->setFixedHeight(185);
  // Backwards from the year ten ahead in the bottom-right cell.
  int year = currentYear + 10;
  for (int r = kRows - 1; r >= 0; --r)
    for (int c = kColumns - 1; c >= 0; --c) {
      // The grid takes ownership of the item in setItem. With a current year of 2025 the last cell
      // holds 2035, the one to its left 2034, and so on up the rows.
      auto* item = new QTableWidgetItem(QString::number(year--));
      item->setTextAlignment(Qt::AlignCenter);
      StringGrid2->setItem(r, c, item);
    }
  layout->addWidget(StringGrid2);
  FAcceptButton = new TTooltipButton(QString::number(currentYear), QStringLiteral("Checked"), this);
  FAcceptButton->setFixedSize(94, 24);
  FCloseButton = new TTooltipButton(QStringLiteral("Zamknij"), QString(), this);
  FCloseButton->setFixedSize(79, 24);
  BottomStrip(layout, FAcceptButton, FCloseButton);
  // Keeps the caption equal to the current cell's year. ShowYearTooltip parses that caption, so
  // any change to its text format changes the result too.
  connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (QTableWidgetItem* item = StringGrid2->item(row, col)) FAcceptButton->setText(item->text());
  });
  connect(StringGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) { AcceptClose(); });
  connect(FAcceptButton, &QPushButton::clicked, this, [this] { AcceptClose(); });
  connect(FCloseButton, &QPushButton::clicked, this, [this] { close(); });
  StringGrid2->setCurrentCell(kRows - 1, kColumns - 1);
  // The current year is ten cells before the last.
  const int at = kRows * kColumns - 1 - 10;
  // Cells are counted row by row, so division gives the row and the remainder the column. Ten
  // cells back from 2035 is 2025, the current year. This later call decides the starting cell and,
  // through the handler above, the caption.
  StringGrid2->setCurrentCell(at / kColumns, at % kColumns);
  // Room for four columns of 45 pixels, the vertical scroll bar and 4 spare pixels, but at least
  // 201 wide.
  resize(std::max(201, 4 * 45 + StringGrid2->verticalScrollBar()->sizeHint().width() + 4), 215);
  CentreOverMainWindow();
}

// The value passed in year does not affect the starting cell, which is always the current year.
bool ShowYearTooltip(QWidget* owner, const QString& userSymbol, quint16& year) {
  TTooltipGuard guard(gYearOpen);
  if (!guard.Entered()) return false;
  const int current = TooltipServices().Today().year();
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r = Request(TTooltipKind::Year, userSymbol);
    r.Number = current;
    if (!script->Take(r)) return false;
    year = quint16(r.Number);
    return true;
  }
  TFormulTooltipYearForm form(owner, userSymbol, current);
  form.ShowModal();
  if (!form.PostClose()) return false;
  int value = 0;
  // The range check keeps the cast to 16 bits from wrapping; 65536, for instance, would otherwise
  // become 0.
  if (TryStrToInt(form.AcceptButton()->text(), value) && value >= 0 && value <= 0xFFFF) year = quint16(value);
  return true;
}
