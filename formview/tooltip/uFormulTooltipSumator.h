#pragma once

// The sumator of an amount box: its parts, each a description, an amount
// and a locked flag, kept as one rows text (the comma text of one entry per
// part, each entry the comma text of its three elements, the flag "-1" or
// "0"), the window that edits them in a grid with their running total, and
// the totals of a rows text without a window. Totals are exact amounts.

#include "formview/tooltip/uTooltipCommon.h"
#include "platform/Currency.h"

#include <QString>

#include <stdexcept>
#include <vector>

class QLabel;
class QTableWidget;

struct TSumatorRow {
  QString Opis;
  QString Kwota;
  bool Locked = false;
};

// A rows text that cannot be opened: an entry of fewer than three elements
// or a flag that is not a Boolean text.
class ESumatorRowsError : public std::runtime_error {
 public:
  explicit ESumatorRowsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

std::vector<TSumatorRow> ReadSumatorRows(const QString& rows);
// The rows with content (description or amount not blank), every "." of
// an amount written ",".
QString WriteSumatorRows(const std::vector<TSumatorRow>& rows);

// The total of the rows the selection picks: 0 all, 1 the unlocked ones,
// 2 the locked ones. A flag that is not a Boolean counts as locked; an
// amount that does not read adds nothing.
Currency GetSumatorTotalEx(const QString& rows, int selection);
Currency GetSumatorTotal(const QString& rows);

// Opens the sumator of a box; true when it was saved (the rows text
// replaced, empty after "Usuń sumator"). Guarded. A rows text that does not
// open raises ESumatorRowsError and leaves `rows` as it was.
bool ShowSumatorTooltip(QWidget* owner, const QString& userSymbol, const QString& outputFormat, QString& rows);

class TFormulTooltipSumatorForm : public TFormulTooltipForm {
 public:
  static constexpr int kMinRows = 100;
  static constexpr QRgb kLockedFill = 0xFFF0F0F0;

  TFormulTooltipSumatorForm(QWidget* owner, const QString& userSymbol, const QString& outputFormat,
                            const QString& rows);

  // The rows as the grid holds them.
  QString RowsText() const;
  QTableWidget* Grid() const { return StringGrid1; }
  QLabel* TotalLabel() const { return FTotalLabel; }
  TTooltipButton* DeleteButton() const { return FDeleteButton; }
  TTooltipButton* SaveButton() const { return FSaveButton; }
  TTooltipButton* CancelButton() const { return FCancelButton; }
  Currency Total() const { return FTotal; }
  bool RowLocked(int row) const;
  void RefreshState();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SizeColumns();
  QTableWidget* StringGrid1 = nullptr;
  QLabel* FTotalLabel = nullptr;
  TTooltipButton* FDeleteButton = nullptr;
  TTooltipButton* FCancelButton = nullptr;
  TTooltipButton* FSaveButton = nullptr;
  QString FOutputFormat;
  std::vector<bool> FDisabledRows;
  Currency FTotal;
  int FSelectedCol = -1;
  int FSelectedRow = -1;
};
