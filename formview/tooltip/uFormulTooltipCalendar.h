#pragma once

// The calendar of a date box (a click on a day accepts) and of a month
// box, and the grid of 400 years of a year box.

#include "formview/tooltip/uTooltipCommon.h"

#include <QDate>

class QCalendarWidget;
class QTableWidget;

// The date, replaced when accepted; the calendar opens on it.
bool ShowCalendarTooltip(QWidget* owner, const QString& userSymbol, QDate& date);
// The month (1-12) of the date accepted; the calendar opens on today.
bool ShowMonthTooltip(QWidget* owner, const QString& userSymbol, int& month);
// The year accepted; the grid opens on this year.
bool ShowYearTooltip(QWidget* owner, const QString& userSymbol, quint16& year);

class TFormulTooltipCalendarForm : public TFormulTooltipForm {
 public:
  TFormulTooltipCalendarForm(QWidget* owner, const QString& userSymbol, const QDate& date);
  QCalendarWidget* Calendar() const { return FCalendar; }
  TTooltipButton* AcceptButton() const { return FAcceptButton; }
  TTooltipButton* CloseButton() const { return FCloseButton; }
  QDate Date() const;

 private:
  QCalendarWidget* FCalendar = nullptr;
  TTooltipButton* FAcceptButton = nullptr;
  TTooltipButton* FCloseButton = nullptr;
};

class TFormulTooltipYearForm : public TFormulTooltipForm {
 public:
  static constexpr int kRows = 100;
  static constexpr int kColumns = 4;

  TFormulTooltipYearForm(QWidget* owner, const QString& userSymbol, int currentYear);
  QTableWidget* Grid() const { return StringGrid2; }
  TTooltipButton* AcceptButton() const { return FAcceptButton; }
  TTooltipButton* CloseButton() const { return FCloseButton; }

 private:
  QTableWidget* StringGrid2 = nullptr;
  TTooltipButton* FAcceptButton = nullptr;
  TTooltipButton* FCloseButton = nullptr;
};
