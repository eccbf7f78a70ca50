/*
 * Builds the table of returns that can carry a UPO, one row each under a header, with reference
 * number, sending status, a UPO check box and an action button. GenerateTable discards the old
 * rows and makes new ones; each row reads its state from its form's UPO data, and the status
 * number then decides which action the button offers. Clicks go through the main form's RunCommand
 * and end in sending, a status query or a change to the UPO set. A row that grows with its status
 * text reports to the table, which resizes itself and its parent. The status query, the extraction
 * of UPO data and the clipboard copy are function members of the table, set to defaults in its
 * constructor.
 */
#include "shell/uZakonczenieTable.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uFormView.h"
#include "formview/tree/uFormulTree.h"
#include "shell/core/uCalcModule.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uMainForm.h"
#include "transfer/ISendToEDeklaracje.h"
#include "transfer/UDataTransferExports.h"
#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The least height of a row; UpdateLabels raises it when the status text wraps.
constexpr int kRowHeight = 22;
// In column order: form name, reference number, status, UPO, action. The 0 marks the status
// column, which BuildCells lets stretch.
constexpr int kColWidthAtLeast[] = {150, 250, 0, 100, 150};
// A reference number of the gateway: 32 hexadecimal digits.
constexpr int kNrRefLength = 32;
constexpr int kUpoHelpButtonWidth = 20;

QFont TableFont(bool bold) {
  QFont f = QApplication::font();
  f.setPixelSize(13);
  f.setBold(bold);
  return f;
}

// The width of a fixed column (0 for the status column, which takes what is
// left): the table's own width, widened where the row's font needs more
// room, so that a whole reference number and the bold "dołącz UPO" heading
// with its help button are never cut.
int ColWidth(int column) {
  // Measured once, at the first call, so the application object and its font must be in place by
  // then.
  static const std::array<int, 5> widths = [] {
    std::array<int, 5> w{};
    std::copy(std::begin(kColWidthAtLeast), std::end(kColWidthAtLeast), w.begin());
    const QFontMetrics plain(TableFont(false));
    const QFontMetrics bold(TableFont(true));
    int digit = 0;
    // Takes the widest hexadecimal digit in either case, so any number of that length fits. At 8
    // pixels a digit the column needs 8 * 32 + 12 = 268, which beats the least width of 250.
    for (const QChar c : QStringLiteral("0123456789abcdefABCDEF")) digit = std::max(digit, plain.horizontalAdvance(c));
    w[1] = std::max({w[1], digit * kNrRefLength + 12, bold.horizontalAdvance(QStringLiteral("Numer referencyjny")) + 12});
    w[3] = std::max(w[3], bold.horizontalAdvance(QStringLiteral("do\u0142\u0105cz UPO")) + kUpoHelpButtonWidth + 14);
    w[4] = std::max(w[4], bold.horizontalAdvance(QStringLiteral("Akcja")) + 12);
    return w;
  }();
  return widths[static_cast<size_t>(column)];
}

// Without a core or icon module the image is empty, so a label or button just stays without its
// picture.
QImage TableIcon(const char* name) {
  if (!Core || !Core->IconsModule()) return {};
  return Core->IconsModule()->ImageByName(QLatin1String(name));
}

// Drops the top byte and pads to six digits: 0xFFFFFFE0 becomes "#ffffe0" and 0xFF00AEDB becomes
// "#00aedb".
QString Argb(quint32 c) { return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

// Uses the same pixel size as TableFont, because ColWidth measures with that font. The transparent
// background lets the row's fill show through.
QLabel* TableLabel(QWidget* parent, const QString& text, bool bold) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPixelSize(13);
  f.setBold(bold);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  return l;
}

// The value of one name of a comma text ("a=1,b=\"x, y\""); "" when missing.
QString CommaTextValue(const QString& text, const QString& name) {
  // First splits the text at commas outside quotes, then searches the items for the name. Quotes
  // are dropped along the way, so b="x, y" becomes the single item b=x, y.
  QStringList items;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"') {
      // Inside quotes a doubled quote stands for one literal quote, and the second is skipped so
      // that it does not end the quoted part.
      if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
        cur += c;
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == u',' && !quoted) {
      items << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last item has no comma after it and must be added here.
  items << cur;
  for (const QString& item : items) {
    // Splits at the first equals sign only, so a value may contain more of them. Items without a
    // name are passed over, the comparison respects case, and the first match wins.
    const qsizetype eq = item.indexOf(u'=');
    if (eq > 0 && item.left(eq) == name) return item.mid(eq + 1);
  }
  return {};
}

// Returns the first UPO collection among the form's sub-collections. Null means that the form has
// none or that no form was given.
dokumenty::TUPOCollection* UPOCollectionOf(TPITFormul* formul) {
  if (!formul) return nullptr;
  for (TFormulCollection* c : formul->SubFormulCollectionList())
    if (auto* upo = dynamic_cast<dokumenty::TUPOCollection*>(c)) return upo;
  return nullptr;
}

// The sending library's status query (false: none or no answer).
bool LibraryReadStatus(TEkspedonWindowHandle parent, const QString& nrRef, int& statusNo, QString& statusTx) {
  if (!Core || !Core->CalcModule()) return false;
  TIntf<ISendToEDeklaracje> sending = Core->CalcModule()->GetSendToEDeklaracjeInt();
  if (!sending) return false;
  // The cast has to match the signature the library really uses, as the compiler cannot check it.
  auto read = reinterpret_cast<TEkspedonReadStatus>(sending->GetReadStatusProc());
  if (!read) return false;
  char16_t* raport = nullptr;
  char16_t* tx = nullptr;
  std::int32_t no = 0;
  // Held in a local so that the pointer passed to the library stays valid for the whole call.
  const std::u16string ref = nrRef.toStdU16String();
  const bool ok = read(parent, ref.c_str(), &raport, &no, &tx, kWordBoolFalse, kWordBoolFalse) != kWordBoolFalse;
  // The library's texts are the caller's to free, answered or not.
  const QString text = tx ? QString::fromUtf16(tx) : QString();
  // The status text was copied into a QString above, so both buffers can go now. Freeing a null
  // pointer does nothing.
  std::free(raport);
  std::free(tx);
  // The caller's variables are written only after a successful answer, so a failure leaves them as
  // they were.
  if (!ok) return false;
  statusNo = no;
  statusTx = text;
  return true;
}

}  // namespace

bool HasUPOCollection(TPITFormul* Formul) { return UPOCollectionOf(Formul) != nullptr; }

// Maps a status number to the row's action. An empty or non-numeric text counts as 0 and gives
// Send; "150" and "401" give Resend, "200" gives Done and "302" gives CheckStatus. For numbers
// outside 0 to 499, such as "500", it returns false and leaves Action unchanged.
bool ZakonczenieActionForStatus(const QString& StatusNo, TZakonczenieButtonAction& Action) {
  bool ok = false;
  int code = StatusNo.trimmed().toInt(&ok);
  if (!ok) code = 0;
  // 300 ("Brak dokumentu") is the gateway's answer for a document it has
  // taken but not registered yet: like the rest of the 3xx range it is still
  // being processed, so the row asks for its status; sending it again would
  // file the return twice.
  if (code >= 0 && code <= 99) Action = TZakonczenieButtonAction::Send;
  else if ((code >= 100 && code <= 199) || (code >= 400 && code <= 499)) Action = TZakonczenieButtonAction::Resend;
  else if (code >= 200 && code <= 299) Action = TZakonczenieButtonAction::Done;
  else if (code >= 300 && code <= 399) Action = TZakonczenieButtonAction::CheckStatus;
  else return false;
  return true;
}

// ---- the table -------------------------------------------------------------------------------

TZakonczenieTable::TZakonczenieTable(QWidget* owner, TMainForm* mainForm) : QFrame(owner), FMainForm(mainForm) {
  setObjectName(QStringLiteral("ZakonczenieTable"));
  setFrameShape(QFrame::NoFrame);
  FGridRow = new QVBoxLayout(this);
  FGridRow->setContentsMargins(0, 0, 0, 0);
  FGridRow->setSpacing(0);
  // One menu serves all rows. FAkcjaMenuRow tells which row opened it, and its entries do nothing
  // while that is null.
  FAkcjaMenu = new QMenu(this);
  FAkcjaMenu->setObjectName(QStringLiteral("PopupZakonczenieTableMenu"));
  connect(FAkcjaMenu->addAction(QStringLiteral("Sprawd\u017a status")), &QAction::triggered, this, [this] {
    if (FAkcjaMenuRow && FMainForm) FMainForm->RunCommand([this] { FAkcjaMenuRow->CheckStatusClick(); });
  });
  connect(FAkcjaMenu->addAction(QStringLiteral("Kopiuj numer referencyjny")), &QAction::triggered, this, [this] {
    if (FAkcjaMenuRow && FMainForm) FMainForm->RunCommand([this] { FAkcjaMenuRow->CopyNrRefClick(); });
  });
  // Uses the main form's window as parent for the library, or 0 when there is no main form.
  ReadStatus = [this](const QString& nrRef, int& no, QString& tx) {
    return LibraryReadStatus(FMainForm ? static_cast<TEkspedonWindowHandle>(FMainForm->winId()) : 0, nrRef, no, tx);
  };
  // The leading colons pick the free functions; without them the name would find the table's own
  // member.
  ExtractCurrentUPO = [](const QString& data) { return ::ExtractCurrentUPO(data); };
  ExtractLastSendState = [](const QString& data) { return ::ExtractLastSendState(data); };
  CopyToClipboard = [](const QString& text) {
    // Through a temporary edit control, as a user's copy would go.
    QLineEdit edit;
    edit.setText(text);
    edit.selectAll();
    edit.copy();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Reads the clipboard back, so success means that the text really arrived there.
    return clipboard && clipboard->text() == text;
  };
  // With no rows yet, this sets the table and its parent to height 0.
  FreeRows();
}

TZakonczenieTable::~TZakonczenieTable() { FreeRows(); }

// The menu's row is forgotten first, so the shared menu cannot reach a deleted row. Rows are
// deleted at once, so pointers to them must not be used after this call.
void TZakonczenieTable::FreeRows() {
  FAkcjaMenuRow = nullptr;
  while (!FRows.isEmpty()) {
    TZakonczenieTableRow* row = FRows.takeLast();
    FGridRow->removeWidget(row);
    delete row;
  }
  UpdateTableHeight();
}

void TZakonczenieTable::GenerateTable() {
  FreeRows();
  TRozliczenie* r = FMainForm ? FMainForm->Rozliczenie() : nullptr;
  if (!r) return;
  QList<TPITFormul*> returns;
  for (TPITFormul* f : r->ALLPITFormulList())
    if (HasUPOCollection(f)) returns << f;
  // Without a return that has a UPO collection there is no header either, and the table keeps the
  // height 0 that FreeRows gave it.
  if (returns.isEmpty()) return;
  auto* header = new TZakonczenieTableRow(this, this);
  // Each row is added to the list after its constructor, which takes its colour from the number of
  // rows so far, and before SetFormul, which may change the row's height and make the table add up
  // all listed rows.
  FRows << header;
  FGridRow->addWidget(header);
  header->SetFormul(nullptr);
  for (TPITFormul* f : returns) {
    auto* row = new TZakonczenieTableRow(this, this);
    FRows << row;
    FGridRow->addWidget(row);
    row->SetFormul(f);
  }
  FRows.last()->SetBottomLine(false);
  UpdateTableHeight();
}

// The parent gets the same fixed height, so the table is meant to be the only thing that
// determines how tall its parent is.
void TZakonczenieTable::UpdateTableHeight() {
  int h = 0;
  for (TZakonczenieTableRow* row : FRows) h += row->height();
  setFixedHeight(h);
  if (QWidget* p = parentWidget()) p->setFixedHeight(h);
}

// ---- a row -----------------------------------------------------------------------------------

TZakonczenieTableRow::TZakonczenieTableRow(QWidget* owner, TZakonczenieTable* table)
    : QFrame(owner), FZakonczenieTable(table) {
  setObjectName(QStringLiteral("ZakonczenieTableRow"));
  // The header white, then the data rows light yellow, white, ...
  FFill = table->Rows().size() % 2 == 1 ? 0xFFFFFFE0 : 0xFFFFFFFF;
  setFixedHeight(kRowHeight);
  FGridCol = new QGridLayout(this);
  // The bottom margin of 1 leaves the border line free of cells.
  FGridCol->setContentsMargins(0, 0, 0, 1);
  FGridCol->setSpacing(0);
  ApplyStyle();
}

TZakonczenieTableRow::~TZakonczenieTableRow() = default;

// The selector names the row's object name, so the border and fill do not spread to the widgets
// inside. It has to run again after a change to the fill, the stroke or the bottom line.
void TZakonczenieTableRow::ApplyStyle() {
  setStyleSheet(QStringLiteral("#ZakonczenieTableRow { background: %1; border: none; border-bottom: %2px solid %3; }")
                    .arg(Argb(FFill))
                    .arg(FBottomLine ? 1 : 0)
                    .arg(Argb(FStroke)));
}

void TZakonczenieTableRow::SetBottomLine(bool value) {
  FBottomLine = value;
  ApplyStyle();
}

// A null form makes this the header row. BuildCells creates new widgets each time, so this is
// called once per row.
void TZakonczenieTableRow::SetFormul(TPITFormul* value) {
  FFormul = value;
  FUPOCollection = value ? UPOCollectionOf(value) : nullptr;
  BuildCells();
}

void TZakonczenieTableRow::BuildCells() {
  for (int c = 0; c < 5; ++c) {
    if (ColWidth(c) > 0) FGridCol->setColumnMinimumWidth(c, ColWidth(c));
    // Columns with a fixed width do not stretch, so the status column takes all the remaining
    // room.
    FGridCol->setColumnStretch(c, ColWidth(c) > 0 ? 0 : 1);
  }
  const bool header = FFormul == nullptr;
  FLabelName = TableLabel(this, header ? QStringLiteral("Formularz") : FFormul->FormulName().Name, header);
  FLabelNrRef = TableLabel(this, header ? QStringLiteral("Numer referencyjny") : QString(), header);
  FLabelStatus = TableLabel(this, header ? QStringLiteral("Status") : QString(), header);
  FLabelName->setFixedWidth(ColWidth(0));
  FLabelNrRef->setFixedWidth(ColWidth(1));
  FLabelName->setObjectName(QStringLiteral("FLabelName"));
  FLabelNrRef->setObjectName(QStringLiteral("FLabelNrRef"));
  FLabelStatus->setObjectName(QStringLiteral("FLabelStatus"));
  FGridCol->addWidget(FLabelName, 0, 0);
  FGridCol->addWidget(FLabelNrRef, 0, 1);
  FGridCol->addWidget(FLabelStatus, 0, 2, Qt::AlignTop);
  if (header) {
    FStroke = 0xFF00AEDB;
    auto* upo = new QWidget(this);
    upo->setFixedWidth(ColWidth(3));
    auto* upoLayout = new QHBoxLayout(upo);
    upoLayout->setContentsMargins(0, 0, 0, 0);
    FLabelUpo = TableLabel(upo, QStringLiteral("do\u0142\u0105cz UPO"), true);
    FLabelUpo->setObjectName(QStringLiteral("FLabelUpo"));
    upoLayout->addWidget(FLabelUpo);
    FUPOHelpButton = new QToolButton(upo);
    FUPOHelpButton->setObjectName(QStringLiteral("FUPOHelpButton"));
    FUPOHelpButton->setAutoRaise(true);
    FUPOHelpButton->setFixedWidth(kUpoHelpButtonWidth);
    FUPOHelpButton->setIcon(QIcon(QPixmap::fromImage(TableIcon("Info"))));
    FUPOHelpButton->setToolTip(
        QStringLiteral("UPO - Urz\u0119dowe Potwierdzenie Odbioru jest dokumentem potwierdzaj\u0105cym z\u0142o\u017cenie "
                       "zeznania przez podatnika.\r\n UPO zalecamy wydrukowa\u0107 i przechowywa\u0107."));
    upoLayout->addWidget(FUPOHelpButton);
    FGridCol->addWidget(upo, 0, 3);
    FLabelAkcja = TableLabel(this, QStringLiteral("Akcja"), true);
    FLabelAkcja->setFixedWidth(ColWidth(4));
    FGridCol->addWidget(FLabelAkcja, 0, 4);
    // Needed again here because the header has just changed its stroke colour.
    ApplyStyle();
    return;
  }
  // Wrapping lets a long status text grow downwards; UpdateLabels turns that into a taller row.
  FLabelStatus->setWordWrap(true);
  FUpoCheckBox = new QCheckBox(this);
  FUpoCheckBox->setObjectName(QStringLiteral("FUpoCheckBox"));
  FUpoCheckBox->setFixedWidth(ColWidth(3));
  FGridCol->addWidget(FUpoCheckBox, 0, 3);
  FAkcjaRectangle = new QWidget(this);
  FAkcjaRectangle->setObjectName(QStringLiteral("FAkcjaRectangle"));
  FAkcjaRectangle->setFixedSize(ColWidth(4), 20);
  auto* akcja = new QHBoxLayout(FAkcjaRectangle);
  akcja->setContentsMargins(0, 0, 0, 0);
  akcja->setSpacing(0);
  FAkcjaButton = new QToolButton(FAkcjaRectangle);
  FAkcjaButton->setObjectName(QStringLiteral("FAkcjaButton"));
  FAkcjaButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FAkcjaButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  akcja->addWidget(FAkcjaButton);
  // Lies on top of the button as its child. The captions set in UpdateButtonAction begin with
  // spaces to leave room for it, and mouse events pass through it so that a click on the picture
  // still presses the button.
  FSendImage = new QLabel(FAkcjaButton);
  FSendImage->setObjectName(QStringLiteral("FSendImage"));
  FSendImage->setPixmap(QPixmap::fromImage(TableIcon("Letter")).scaled(18, 18, Qt::KeepAspectRatio));
  FSendImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  FSendImage->setGeometry(3, 1, 22, 18);
  FMenuButtonAkcjaButton = new QToolButton(FAkcjaRectangle);
  FMenuButtonAkcjaButton->setObjectName(QStringLiteral("FMenuButtonAkcjaButton"));
  FMenuButtonAkcjaButton->setFixedWidth(20);
  FMenuButtonAkcjaButton->setIcon(QIcon(QPixmap::fromImage(TableIcon("ListDown"))));
  akcja->addWidget(FMenuButtonAkcjaButton);
  FGridCol->addWidget(FAkcjaRectangle, 0, 4, Qt::AlignVCenter);
  TMainForm* main = FZakonczenieTable->MainForm();
  connect(FAkcjaButton, &QToolButton::clicked, this, [this, main] {
    if (main) main->RunCommand([this] { AkcjaButtonClick(); });
  });
  connect(FMenuButtonAkcjaButton, &QToolButton::clicked, this, [this, main] {
    if (main) main->RunCommand([this] { MenuButtonAkcjaButtonClick(); });
  });
  // The order matters: UpdateButtonAction reads the status and reference number that LoadUPOData
  // fills in.
  LoadUPOData();
  InitUpoCheckBox();
  UpdateButtonAction();
  ApplyStyle();
}

// Takes the reference number and status out of the form's UPO data. From
// "idRef=ab12,statusNo=302,statusTx=x" come "ab12", "302" and "x", and a missing name gives an
// empty field. A form without UPO data leaves the fields alone, and the labels are refreshed in
// either case.
void TZakonczenieTableRow::LoadUPOData() {
  if (FFormul && !FFormul->GetUPOData().isEmpty() && FZakonczenieTable->ExtractCurrentUPO) {
    QString current = FZakonczenieTable->ExtractCurrentUPO(FFormul->GetUPOData());
    // Not accepted (yet): the last state keeps the reference number shown.
    if (current.isEmpty() && FZakonczenieTable->ExtractLastSendState)
      current = FZakonczenieTable->ExtractLastSendState(FFormul->GetUPOData());
    FIdRef = CommaTextValue(current, QStringLiteral("idRef"));
    FStatusNo = CommaTextValue(current, QStringLiteral("statusNo"));
    FStatusTx = CommaTextValue(current, QStringLiteral("statusTx"));
  }
  UpdateLabels();
}

void TZakonczenieTableRow::UpdateLabels() {
  if (!FLabelStatus) return;
  // With number 302 and text "x" the label reads "302 - x"; a number alone is shown without the
  // dash.
  if (!FStatusNo.isEmpty() && !FStatusTx.isEmpty()) FLabelStatus->setText(FStatusNo + QStringLiteral(" - ") + FStatusTx);
  else if (!FStatusNo.isEmpty()) FLabelStatus->setText(FStatusNo);
  FLabelNrRef->setText(FIdRef);
  // The row follows the status text's height (a row not laid out yet
  // counts with the room its column has at the window's least width).
  const int h = std::max(kRowHeight, FLabelStatus->heightForWidth(std::max(300, FLabelStatus->width())) + 1);
  // The table is measured again only when the height really changes. A text 40 pixels high gives a
  // row of 41, while a short one stays at the least height of 22.
  if (h != height()) {
    setFixedHeight(h);
    FZakonczenieTable->UpdateTableHeight();
  }
}

void TZakonczenieTableRow::UpdateButtonAction() {
  if (!FAkcjaRectangle) return;
  // The result is not needed: for a number outside the known ranges the row keeps the action it
  // had.
  ZakonczenieActionForStatus(FStatusNo, FButtonAction);
  switch (FButtonAction) {
    case TZakonczenieButtonAction::Send:
      FAkcjaButton->setText(QStringLiteral("     Wy\u015blij"));
      FSendImage->setVisible(true);
      break;
    case TZakonczenieButtonAction::Resend:
      FAkcjaButton->setText(QStringLiteral("     Wy\u015blij ponownie"));
      FSendImage->setVisible(true);
      break;
    case TZakonczenieButtonAction::CheckStatus:
      FAkcjaButton->setText(QStringLiteral("Sprawd\u017a status"));
      FSendImage->setVisible(false);
      break;
    case TZakonczenieButtonAction::Done:
      break;
  }
  // Done leaves nothing to click, so the whole cell disappears, and the menu button with it. In
  // the other states the menu button appears once there is a reference number to work with.
  FAkcjaRectangle->setVisible(FButtonAction != TZakonczenieButtonAction::Done);
  FMenuButtonAkcjaButton->setVisible(!FIdRef.isEmpty());
}

bool TZakonczenieTableRow::HasUPO() const { return FUPOCollection && FUPOCollection->Count() > 0; }

// The box is set before the signal is connected, so the initial state does not run
// UpoCheckBoxChange and add or remove anything.
void TZakonczenieTableRow::InitUpoCheckBox() {
  FUpoCheckBox->setChecked(HasUPO());
  connect(FUpoCheckBox, &QCheckBox::toggled, this, [this] {
    if (TMainForm* main = FZakonczenieTable->MainForm()) main->RunCommand([this] { UpoCheckBoxChange(); });
  });
}

// Adds a UPO only to an empty collection, so a repeated call does not create a second one.
void TZakonczenieTableRow::EnsureUPO() {
  if (FUPOCollection && FUPOCollection->Count() == 0) FUPOCollection->AddExternal(kogo_podatnika);
}

void TZakonczenieTableRow::RemoveUPO() {
  if (!FUPOCollection) return;
  // Runs backwards because each deletion moves the later entries down; going forwards would skip
  // some of them.
  for (int i = FUPOCollection->Count() - 1; i >= 0; --i) FUPOCollection->Delete(FUPOCollection->GetFormul(i));
}

// The open tabs are cleared first, then the tree is emptied and filled again, so that neither goes
// on showing the forms from before the change.
void TZakonczenieTableRow::AfterUPOChange() {
  TMainForm* main = FZakonczenieTable->MainForm();
  if (!main) return;
  main->ClearFormulTabs();
  if (main->FormulTree()) {
    main->FormulTree()->Clear();
    main->FormulTree()->UpdateTree();
  }
}

// Ticking adds the UPO at once, while unticking asks first because it deletes data.
void TZakonczenieTableRow::UpoCheckBoxChange() {
  if (FUpoCheckBox->isChecked()) {
    EnsureUPO();
    AfterUPOChange();
    return;
  }
  TMainForm* main = FZakonczenieTable->MainForm();
  const QString answer = TMessageBoxForm::Show(
      main, main ? main->MessageBoxTitle() : QString(), QStringLiteral("Czy usun\u0105\u0107 UPO?"), TableIcon("Info"),
      {TMessageBoxButton::Create(QStringLiteral("Tak"), false, false, true),
       TMessageBoxButton::Create(QStringLiteral("Nie"), false, true, true)});
  // Compares with the caption of the confirming button above, so both texts must change together.
  // Any other answer keeps the UPO.
  if (answer != u"Tak") {
    // Without the blocker, ticking the box again would emit toggled and run this method a second
    // time.
    const QSignalBlocker block(FUpoCheckBox);
    FUpoCheckBox->setChecked(true);
    return;
  }
  RemoveUPO();
  AfterUPOChange();
}

void TZakonczenieTableRow::AkcjaButtonClick() {
  switch (FButtonAction) {
    case TZakonczenieButtonAction::Send:
    case TZakonczenieButtonAction::Resend:
      SendRowFormul();
      break;
    case TZakonczenieButtonAction::CheckStatus:
      RefreshStatus();
      break;
    case TZakonczenieButtonAction::Done:
      break;
  }
}

// Sends the one return of this row. It stops before touching anything if a sending is already
// running, if the check of this form does not pass or if the question about saving is not
// accepted.
void TZakonczenieTableRow::SendRowFormul() {
  TMainForm* main = FZakonczenieTable->MainForm();
  TRozliczenie* r = FFormul ? FFormul->Rozliczenie() : nullptr;
  if (!main || !r || r->SendingToEdek()) return;
  if (!main->CheckRozliczenieErrors(false, FFormul)) return;
  if (!main->AskSaveBeforeSend()) return;
  // Only this return goes; afterwards every document keeps the choice it
  // had before (an excluded return stays excluded).
  std::vector<std::pair<TPITFormul*, bool>> flags;
  for (TPITFormul* f : r->ALLPITFormulList()) {
    // Forms of this type keep their flag and are neither changed nor restored here.
    if (dynamic_cast<TPITFormulZal*>(f)) continue;
    flags.emplace_back(f, f->SendFormul);
    // With flags yes, no, yes and this row holding the second return, the sending sees no, yes,
    // no, and yes, no, yes is put back afterwards.
    f->SendFormul = f == FFormul;
  }
  bool sent = false;
  try {
    sent = main->RunSendToEdek(*r);
  } catch (...) {
    // The flags belong to the document and outlive this call, so they are restored before the
    // exception travels on.
    for (auto& [f, flag] : flags) f->SendFormul = flag;
    throw;
  }
  for (auto& [f, flag] : flags) f->SendFormul = flag;
  if (sent) RefreshFormulControls();
  // Read again whether or not the sending succeeded, since a failed attempt may also have left a
  // new state in the form's data. The button's action is chosen after that, from the fresh status.
  LoadUPOData();
  UpdateLabels();
  UpdateButtonAction();
}

// Asks for the status of the row's reference number and does nothing without one. The answer goes
// into the row's own fields, not into the form's UPO data.
void TZakonczenieTableRow::RefreshStatus() {
  if (FIdRef.isEmpty() || !FZakonczenieTable->ReadStatus) return;
  TMainForm* main = FZakonczenieTable->MainForm();
  int no = 0;
  QString tx;
  bool ok = false;
  {
    // The window stays drawn and shows that it waits meanwhile.
    if (main) main->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor at the end of the block, also when the query throws. Each
    // override needs exactly one restore, or the wait cursor would remain.
    struct TRestoreCursor {
      ~TRestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    ok = FZakonczenieTable->ReadStatus(FIdRef, no, tx);
  }
  // If no answer came, the row keeps the status it showed before.
  if (ok) {
    FStatusNo = QString::number(no);
    FStatusTx = tx;
  }
  UpdateLabels();
}

void TZakonczenieTableRow::MenuButtonAkcjaButtonClick() {
  // The row must be set before the menu opens, because popup returns at once and the chosen entry
  // later looks up the row through the table.
  FZakonczenieTable->SetAkcjaMenuRow(this);
  FZakonczenieTable->AkcjaMenu()->popup(FAkcjaButton->mapToGlobal(QPoint(0, FAkcjaButton->height())));
}

void TZakonczenieTableRow::CopyNrRefClick() {
  TMainForm* main = FZakonczenieTable->MainForm();
  // A missing copy function counts as a failed copy.
  const bool copied = FZakonczenieTable->CopyToClipboard && FZakonczenieTable->CopyToClipboard(FIdRef);
  // The notice tells the truth: a failed copy is reported as such.
  TMessageBoxForm::Show(main, main ? main->MessageBoxTitle() : QString(),
                        copied ? QStringLiteral("Numer referencyjny zosta\u0142 skopiowany do schowka.")
                               : QStringLiteral("Nie uda\u0142o si\u0119 skopiowa\u0107 numeru referencyjnego do schowka."),
                        TableIcon(copied ? "Info" : "Error"),
                        {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, false, true)});
}
