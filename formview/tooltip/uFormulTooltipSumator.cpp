/*
 * Edits a list of described amounts in a grid and adds them up. The rows text is the form in which
 * the data travels: ReadSumatorRows turns it into rows for the grid, RowsText and WriteSumatorRows
 * turn the grid back into text, and GetSumatorTotalEx sums the text directly. Reading for the
 * window is strict and throws, while summing skips what it cannot read. In the window each cell
 * change runs RefreshState, which keeps the total and the delete button up to date.
 * ShowSumatorTooltip replaces the caller's text only after an accepted close.
 */
#include "formview/tooltip/uFormulTooltipSumator.h"

#include "engine/uMRVarithmetic.h"
#include "formview/uCIFLayout.h"
#include "platform/FormatSettings.h"
#include "platform/TextFormat.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Held by the guard in ShowSumatorTooltip; while it is set, a second sumator does not open.
bool gSumatorOpen = false;

// An amount as the program's number format reads it; false when it does not.
bool ReadAmount(const QString& text, Currency& amount) {
  // The value passes through a long double and becomes a Currency before anything is added, so
  // sums are built from amounts and not from floating-point values. On failure amount is left as
  // it was.
  long double value = 0;
  if (!TryStrToFloat(text, value, PolishFormatSettings())) return false;
  amount = ExtendedToCurrency(value);
  return true;
}

// Creates the item when the cell has none; the grid then owns it. CellText is the reading
// counterpart and creates nothing, so it works on a const grid and causes no change signal.
QTableWidgetItem* Cell(QTableWidget* grid, int row, int col) {
  QTableWidgetItem* item = grid->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, col, item);
  }
  return item;
}

QString CellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

}  // namespace

// Splits twice: the text into entries, then each entry into description, amount and flag. Elements
// after the third are ignored, and the first bad entry ends the reading with an exception.
std::vector<TSumatorRow> ReadSumatorRows(const QString& rows) {
  std::vector<TSumatorRow> result;
  const QStringList entries = FromCommaText(rows);
  for (const QString& entry : entries) {
    // A lone empty entry means no rows; without this test it would be reported as an entry with
    // too few elements.
    if (entries.size() == 1 && entry.isEmpty()) break;  // an empty text
    const QStringList e = FromCommaText(entry);
    if (e.size() < 3) throw ESumatorRowsError(QStringLiteral("Nieprawidłowy wiersz sumatora: %1").arg(entry));
    bool locked = false;
    if (!TryCIFStrToBool(e.at(2), locked))
      throw ESumatorRowsError(QStringLiteral("'%1' is not a valid boolean value").arg(e.at(2)));
    result.push_back({e.at(0), e.at(1), locked});
  }
  return result;
}

// Joins twice, the elements and then the entries, as the mirror of the two splits in
// ReadSumatorRows. Blank rows are dropped even when locked, and with nothing left the result is an
// empty text.
QString WriteSumatorRows(const std::vector<TSumatorRow>& rows) {
  QStringList entries;
  for (const TSumatorRow& r : rows) {
    if (r.Opis.trimmed().isEmpty() && r.Kwota.trimmed().isEmpty()) continue;
    QString amount = r.Kwota;
    amount.replace(u'.', u',');
    entries << ToCommaText({r.Opis, amount, r.Locked ? QStringLiteral("-1") : QStringLiteral("0")});
  }
  return entries.isEmpty() ? QString() : ToCommaText(entries);
}

// With 10 unlocked and 5 locked, selection 0 gives 15, 1 gives 10 and 2 gives 5; another selection
// picks no row and gives zero. Short entries are skipped, not reported.
Currency GetSumatorTotalEx(const QString& rows, int selection) {
  Currency total;
  for (const QString& entry : FromCommaText(rows)) {
    const QStringList e = FromCommaText(entry);
    if (e.size() < 3) continue;
    bool locked = true;
    // Set again because the failed conversion may have written to locked.
    if (!TryCIFStrToBool(e.at(2), locked)) locked = true;
    if (!(selection == 0 || (selection == 1 && !locked) || (selection == 2 && locked))) continue;
    Currency amount;
    if (ReadAmount(e.at(1), amount)) total += amount;
  }
  return total;
}

Currency GetSumatorTotal(const QString& rows) { return GetSumatorTotalEx(rows, 0); }

// --- the window ---------------------------------------------------------------------------------

TFormulTooltipSumatorForm::TFormulTooltipSumatorForm(QWidget* owner, const QString& userSymbol,
                                                     const QString& outputFormat, const QString& rows)
    : TFormulTooltipForm(owner), FOutputFormat(outputFormat) {
  AcceptOnEnter = true;
  setWindowFlag(Qt::Tool);
  setWindowTitle(QStringLiteral("Sumator do pola ") + userSymbol);
  resize(357, 385);
  // Parsed before the grid is built, so a bad text throws out of the constructor and no window
  // appears.
  const std::vector<TSumatorRow> received = ReadSumatorRows(rows);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  // Leaves at least one blank row to type in: 3 received rows give 100 grid rows, 100 received
  // rows give 101.
  const int rowCount = std::max<int>(kMinRows, int(received.size()) + 1);
  StringGrid1->setColumnCount(3);
  StringGrid1->setRowCount(rowCount);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Opis"), QStringLiteral("Kwota")});
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(21);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setTabKeyNavigation(true);
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  StringGrid1->setColumnWidth(0, 30);
  // Has one entry per received row, not per grid row. RowLocked treats rows beyond it as unlocked,
  // and RefreshState uses its size as the number of received rows.
  FDisabledRows.assign(received.size(), false);
  for (int r = 0; r < rowCount; ++r) {
    QTableWidgetItem* number = Cell(StringGrid1, r, 0);
    number->setText(QString::number(r + 1));
    number->setFlags(Qt::ItemIsEnabled);
    const bool locked = r < int(received.size()) && received[r].Locked;
    if (r < int(received.size())) {
      Cell(StringGrid1, r, 1)->setText(received[r].Opis);
      Cell(StringGrid1, r, 2)->setText(received[r].Kwota);
      FDisabledRows[r] = locked;
    }
    for (int c = 1; c < 3; ++c) {
      QTableWidgetItem* item = Cell(StringGrid1, r, c);
      if (locked) {
        // Without the selectable and editable flags the user cannot change the cell; code can
        // still set its text.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor::fromRgba(kLockedFill));
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      }
    }
    if (locked) number->setBackground(QColor::fromRgba(kLockedFill));
  }
  StringGrid1->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  // Connected after the grid is filled, because filling also fires itemChanged and RefreshState
  // needs the label and the delete button, which are created further down.
  connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { RefreshState(); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    if (col > 0 && !RowLocked(row)) {
      FSelectedCol = col;
      FSelectedRow = row;
    }
  });
  layout->addWidget(StringGrid1, 1);

  FTotalLabel = new QLabel(QStringLiteral("Razem: 0"), this);
  FTotalLabel->setObjectName(QStringLiteral("TotalLabel"));
  QFont bold = FTotalLabel->font();
  bold.setBold(true);
  FTotalLabel->setFont(bold);
  FTotalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(FTotalLabel);

  auto* buttons = new QHBoxLayout;
  FDeleteButton = new TTooltipButton(QStringLiteral("Usuń sumator"), QStringLiteral("Delete"), this);
  FCancelButton = new TTooltipButton(QStringLiteral("Anuluj"), QString(), this);
  FSaveButton = new TTooltipButton(QStringLiteral("Zapisz"), QStringLiteral("Checked"), this);
  for (TTooltipButton* b : {FDeleteButton, FCancelButton, FSaveButton}) b->setFixedHeight(24);
  FDeleteButton->setMinimumWidth(110);
  buttons->addWidget(FDeleteButton);
  buttons->addStretch(1);
  buttons->addWidget(FCancelButton);
  buttons->addWidget(FSaveButton);
  layout->addLayout(buttons);
  connect(FSaveButton, &QPushButton::clicked, this, [this] { AcceptClose(); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { close(); });
  connect(FDeleteButton, &QPushButton::clicked, this, [this] {
    // Clearing touches two cells in each of at least 100 rows; without the blocker every changed
    // cell would run RefreshState. Locked rows are cleared too, so RowsText then gives an empty
    // text.
    const QSignalBlocker block(StringGrid1);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
      for (int c = 1; c < 3; ++c) Cell(StringGrid1, r, c)->setText(QString());
    AcceptClose();
  });
  SizeColumns();
  RefreshState();
  CentreOverMainWindow();
}

bool TFormulTooltipSumatorForm::RowLocked(int row) const {
  return row >= 0 && row < int(FDisabledRows.size()) && FDisabledRows[row];
}

QString TFormulTooltipSumatorForm::RowsText() const {
  std::vector<TSumatorRow> rows;
  rows.reserve(StringGrid1->rowCount());
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    rows.push_back({CellText(StringGrid1, r, 1), CellText(StringGrid1, r, 2), RowLocked(r)});
  return WriteSumatorRows(rows);
}

void TFormulTooltipSumatorForm::RefreshState() {
  // The delete button: off while the grid holds just the locked rows it got.
  int filled = 0;
  for (int r = 0; r < StringGrid1->rowCount(); ++r)
    if (!CellText(StringGrid1, r, 1).isEmpty() || !CellText(StringGrid1, r, 2).isEmpty()) ++filled;
  // Stays true when no rows were received. An empty new grid thus has 0 filled rows against 0
  // received and the button is off; the first typed cell makes it 1 against 0 and turns it on.
  bool allLocked = true;
  for (bool locked : FDisabledRows) allLocked = allLocked && locked;
  FDeleteButton->setEnabled(!(filled == int(FDisabledRows.size()) && allLocked));

  Currency total;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    // Works on a copy, so a typed "12.5" counts as "12,5" while the cell keeps what the user
    // wrote.
    QString text = CellText(StringGrid1, r, 2);
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0) text[dot] = u',';
    Currency amount;
    if (ReadAmount(text, amount)) total += amount;
  }
  FTotal = total;
  const QString format = FOutputFormat.isEmpty() ? QStringLiteral("0.00") : FOutputFormat;
  FTotalLabel->setText(QStringLiteral("Razem: ") + FormatFloat(format, total.ToExtended()));
}

// Shares the width left by the 30-pixel number column. A viewport of 340 gives 155 and 154,
// together 339, one pixel less than the space there is.
void TFormulTooltipSumatorForm::SizeColumns() {
  if (StringGrid1->columnCount() < 3) return;
  const int client = StringGrid1->viewport()->width();
  const int opis = std::max(40, (client - 30) / 2);
  StringGrid1->setColumnWidth(1, opis);
  StringGrid1->setColumnWidth(2, std::max(40, client - 30 - opis - 1));
}

void TFormulTooltipSumatorForm::resizeEvent(QResizeEvent* event) {
  TFormulTooltipForm::resizeEvent(event);
  SizeColumns();
}

bool TFormulTooltipSumatorForm::eventFilter(QObject* watched, QEvent* event) {
  // The viewport also changes size when the vertical scroll bar comes or goes, which the window's
  // own resizeEvent does not report.
  if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize) SizeColumns();
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Moves from the amount straight to the next row's description, passing over the number
    // column, which cannot be edited.
    if (key->key() == Qt::Key_Tab && StringGrid1->currentColumn() == 2) {
      const int next = StringGrid1->currentRow() + 1;
      if (next < StringGrid1->rowCount() - 1) {
        StringGrid1->setCurrentCell(next, 1);
        return true;
      }
    }
  }
  return TFormulTooltipForm::eventFilter(watched, event);
}

bool ShowSumatorTooltip(QWidget* owner, const QString& userSymbol, const QString& outputFormat, QString& rows) {
  TTooltipGuard guard(gSumatorOpen);
  if (!guard.Entered()) return false;
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest request;
    request.Kind = TTooltipKind::Sumator;
    request.UserSymbol = userSymbol;
    request.OutputFormat = outputFormat;
    request.Text = rows;
    // A refused script request leaves rows unchanged, just like a cancelled window.
    if (!script->Take(request)) return false;
    rows = request.Text;
    return true;
  }
  // If the constructor throws on a bad rows text, the guard is released during unwinding and rows
  // has not been touched.
  TFormulTooltipSumatorForm form(owner, userSymbol, outputFormat, rows);
  form.ShowModal();
  if (!form.PostClose()) return false;
  rows = form.RowsText();
  return true;
}
