/*
 * Parses a report's XML and shows it as a modal window of stacked lines. The form's constructor
 * walks the tree and makes one TRecordLabel per visited element; the label picks its look from the
 * element's name and enters itself in the form's list and layout. A click on an amount travels
 * from the label's event filter to CopyAmount, which strips the text, copies it and shows a
 * notice. Labels use the form's container, layout and list directly, so these must exist before
 * the first AddLine and the list must outlive the last label.
 */
#include "summary/uPodsumowanieRaportForm.h"

#include "document/TRXmlNode.h"
#include "platform/FormatSettings.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "platform/ui/ProgramResourceImages.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// fromRgba reads 0xAARRGGBB, so the leading FF makes each colour opaque; kBlue is red 0, green
// 174, blue 219.
const QColor kBlue = QColor::fromRgba(0xFF00AEDBu);
const QColor kGrey = QColor::fromRgba(0xFF808080u);
const QColor kMessage = QColor::fromRgba(0xFF0000FFu);

QImage StandardIcon(QStyle::StandardPixmap which) {
  return QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
}

// The program's exit picture; the style's close icon where the program's
// resources are not linked in.
QIcon ExitIcon() {
  // An exception while the picture is looked up or loaded is swallowed here, so it costs only the
  // picture and the window still opens with the style's icon.
  try {
    if (ResourceExists(QStringLiteral("Exit_PNG")))
      return QIcon(QPixmap::fromImage(LoadResourceBitmap(QStringLiteral("Exit_PNG"))));
  } catch (...) {
  }
  return QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton);
}

// QLineEdit::copy reports nothing, so success is judged by reading the clipboard back and
// comparing the whole text.
bool DefaultCopyToClipboard(const QString& text) {
  QLineEdit edit;
  edit.setText(text);
  edit.selectAll();
  edit.copy();
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && clipboard->text() == text;
}

QFrame* Rule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setObjectName(QStringLiteral("FBottomLine"));
  rule->setFixedHeight(1);
  // Without this the child frame would not paint its Window colour and the one-pixel line would
  // not show.
  rule->setAutoFillBackground(true);
  QPalette p = rule->palette();
  p.setColor(QPalette::Window, kBlue);
  rule->setPalette(p);
  return rule;
}

void SetColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

QLabel* WrappedLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // The default format guesses, and would render report text that looks like HTML as markup.
  label->setTextFormat(Qt::PlainText);
  label->setMinimumHeight(20);
  return label;
}

// Turns the parser's null result into an exception, so callers can use the root without a check.
// The parser's own message is passed on, with a fixed text when it gives none.
std::unique_ptr<TRXmlNode> ParseRaport(const QString& xml) {
  QString error;
  std::unique_ptr<TRXmlNode> root = ParseRXml(xml, &error);
  if (!root) throw EPodsumowanieRaportError(error.isEmpty() ? std::string("report is not XML") : error.toStdString());
  return root;
}

}  // namespace

TPodsumowanieRaportSeams& PodsumowanieRaportSeams() {
  // Created on the first call and shared from then on; a change made through the returned
  // reference is seen by each later call.
  static TPodsumowanieRaportSeams seams;
  return seams;
}

// ---- TRecordLabel ----------------------------------------------------------------------------

TRecordLabel::TRecordLabel(TPodsumowanieRaportForm* pForm, const TRXmlNode& pNode)
    : QWidget(pForm->FContainer), FPodsumowanieRaportForm(pForm), FElementName(pNode.Name()) {
  // An element whose name matches no branch below gets no labels, yet keeps this height, so it
  // appears as an empty line.
  setMinimumHeight(20);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QString& name = FElementName;
  if (name == QLatin1String("RAPORT")) {
    FTextLabel = new QLabel(pNode.Attribute(QStringLiteral("NAME")), this);
    FTextLabel->setTextFormat(Qt::PlainText);
    QFont f = FTextLabel->font();
    f.setPointSize(15);
    f.setBold(true);
    FTextLabel->setFont(f);
    column->addWidget(FTextLabel);
    FBottomLine = Rule(this);
    column->addWidget(FBottomLine);
  } else if (name == QLatin1String("FORMUL")) {
    column->setContentsMargins(0, 30, 0, 0);
    // In this branch FBottomLine is the coloured bar that holds the title, not a thin rule beneath
    // it.
    FBottomLine = new QFrame(this);
    FBottomLine->setObjectName(QStringLiteral("FBottomLine"));
    FBottomLine->setAutoFillBackground(true);
    QPalette p = FBottomLine->palette();
    p.setColor(QPalette::Window, kBlue);
    FBottomLine->setPalette(p);
    auto* bar = new QHBoxLayout(FBottomLine);
    bar->setContentsMargins(4, 2, 4, 2);
    FTextLabel = new QLabel(pNode.Attribute(QStringLiteral("NAME")), FBottomLine);
    FTextLabel->setTextFormat(Qt::PlainText);
    QFont f = FTextLabel->font();
    f.setPointSize(13);
    f.setBold(true);
    FTextLabel->setFont(f);
    SetColour(FTextLabel, Qt::white);
    bar->addWidget(FTextLabel);
    bar->addStretch();
    column->addWidget(FBottomLine);
  } else if (name == QLatin1String("MESSAGE") || name == QLatin1String("RECORDTEXT")) {
    FTextLabel = WrappedLabel(this, pNode.Attribute(QStringLiteral("TEXT")));
    QFont f = FTextLabel->font();
    f.setItalic(true);
    if (name == QLatin1String("RECORDTEXT")) f.setBold(true);
    else SetColour(FTextLabel, kMessage);
    FTextLabel->setFont(f);
    column->addWidget(FTextLabel);
  } else if (name == QLatin1String("RECORDCURRENCY")) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    FTextLabel = WrappedLabel(this, pNode.Attribute(QStringLiteral("DESCRIPTION")));
    // The stretch of 1 gives the description the spare width to wrap in; the amount, with 0, keeps
    // its own width.
    row->addWidget(FTextLabel, 1, Qt::AlignTop);
    QString amount = pNode.Attribute(QStringLiteral("CURRENCY"));
    // Tested on the raw attribute, before formatting replaces it, and only the exact text "0"
    // matches: "0,00" is not greyed.
    const bool zero = amount == QLatin1String("0");
    long double value = 0;
    // An amount that does not parse as a number is shown as the report has it.
    if (TryStrToFloat(amount, value, PolishFormatSettings())) amount = FormatMoney(value, 2, PolishFormatSettings());
    FAmountLabel = new QLabel(amount, this);
    FAmountLabel->setObjectName(QStringLiteral("AmountLabel"));
    FAmountLabel->setTextFormat(Qt::PlainText);
    FAmountLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    FAmountLabel->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the line watches the label's events itself, in eventFilter.
    FAmountLabel->installEventFilter(this);
    // Any non-empty value makes the amount bold, even "0".
    if (!pNode.Attribute(QStringLiteral("IMPORTANT")).isEmpty()) {
      QFont f = FAmountLabel->font();
      f.setBold(true);
      FAmountLabel->setFont(f);
    }
    if (zero) {
      SetColour(FTextLabel, kGrey);
      SetColour(FAmountLabel, kGrey);
    }
    row->addWidget(FAmountLabel, 0, Qt::AlignTop);
    column->addLayout(row);
    FBottomLine = Rule(this);
    column->addWidget(FBottomLine);
  }
  // Creation order is both the list's order and the order on screen.
  FPodsumowanieRaportForm->FRecordLabelList.push_back(this);
  FPodsumowanieRaportForm->FContainerLayout->addWidget(this);
}

TRecordLabel::~TRecordLabel() {
  // The form's destructor deletes the last entry until the list is empty; an entry left behind
  // here would be deleted twice.
  auto& list = FPodsumowanieRaportForm->FRecordLabelList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool TRecordLabel::eventFilter(QObject* watched, QEvent* event) {
  // The type is checked before the cast, which is valid only for mouse events.
  if (watched == FAmountLabel && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    FPodsumowanieRaportForm->CopyAmount(FAmountLabel->text());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- TPodsumowanieRaportForm -----------------------------------------------------------------

TPodsumowanieRaportForm::TPodsumowanieRaportForm(const QString& pRaportXML, QWidget* pParent)
    : TFormInternalOf<QDialog>(pParent), FRaportXML(pRaportXML) {
  // Parsing comes first, so bad XML throws before any child widget is made. Labels keep strings,
  // not nodes, so the tree may go when the constructor ends.
  std::unique_ptr<TRXmlNode> root = ParseRaport(pRaportXML);
  setObjectName(QStringLiteral("PodsumowanieRaportForm"));
  setWindowTitle(PodsumowanieRaportSeams().ProgramTitle);
  setModal(true);
  resize(800, 480);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  FScroll = new QScrollArea(this);
  FScroll->setObjectName(QStringLiteral("RaportLabelContainer"));
  // Lets the container follow the viewport's width, so long texts wrap instead of running out of
  // sight with the horizontal bar off.
  FScroll->setWidgetResizable(true);
  FScroll->setFrameShape(QFrame::NoFrame);
  FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FContainer = new QWidget(FScroll);
  FContainerLayout = new QVBoxLayout(FContainer);
  FContainerLayout->setContentsMargins(20, 20, 20, 20);
  FContainerLayout->setSpacing(0);
  // Keeps the lines of a short report together at the top instead of spreading them over the
  // height.
  FContainerLayout->setAlignment(Qt::AlignTop);
  FScroll->setWidget(FContainer);
  main->addWidget(FScroll, 1);

  auto* bottom = new QFrame(this);
  bottom->setObjectName(QStringLiteral("Rectangle3"));
  bottom->setFixedHeight(30);
  // The selector matches the object name set above and keeps the border off the label and button
  // inside.
  bottom->setStyleSheet(QStringLiteral("#Rectangle3 { background: white; border-top: 1px solid #D3D3D3; }"));
  auto* bar = new QHBoxLayout(bottom);
  bar->setContentsMargins(20, 3, 3, 3);
  FHintLabel = new QLabel(QStringLiteral("Kliknięcie na kwotę skopiuje ją do schowka."), bottom);
  FHintLabel->setObjectName(QStringLiteral("Label1"));
  bar->addWidget(FHintLabel);
  bar->addStretch();
  FCloseButton = new QPushButton(ExitIcon(), QStringLiteral("Zamknij"), bottom);
  FCloseButton->setObjectName(QStringLiteral("rRectangleButton"));
  FCloseButton->setFixedSize(108, 24);
  connect(FCloseButton, &QPushButton::clicked, this, &QDialog::accept);
  bar->addWidget(FCloseButton);
  main->addWidget(bottom);

  // The title, the general messages right under it, then each part with
  // its records and messages (the root's MESSAGES itself makes an empty
  // line after the last part).
  AddLine(*root);
  if (const TRXmlNode* messages = root->Child(QStringLiteral("MESSAGES")))
    for (const auto& m : messages->Children()) AddLine(*m);
  // Example: a root holding a FORMUL with two records and one message, then MESSAGES with one
  // message, gives seven lines: title, general message, header bar, two records, the part's
  // message and the empty line.
  for (const auto& child : root->Children()) {
    AddLine(*child);
    if (const TRXmlNode* records = child->Child(QStringLiteral("RECORDS")))
      for (const auto& r : records->Children()) AddLine(*r);
    if (const TRXmlNode* messages = child->Child(QStringLiteral("MESSAGES")))
      for (const auto& m : messages->Children()) AddLine(*m);
  }
  // Centred on the main window (or the given owner).
  if (QWidget* over = pParent ? pParent : MessageBoxMainWindow())
    move(over->geometry().center() - rect().center());
}

// Must happen here: left to QWidget, the labels would be destroyed after the list member is gone,
// and their destructors write to it.
TPodsumowanieRaportForm::~TPodsumowanieRaportForm() {
  // The lines leave the list as they go.
  while (!FRecordLabelList.empty()) delete FRecordLabelList.back();
}

// The pointer is not kept because the label's constructor parents it to the container and lists
// it.
void TPodsumowanieRaportForm::AddLine(const TRXmlNode& pNode) { new TRecordLabel(this, pNode); }

void TPodsumowanieRaportForm::ShowRaport(const QString& pRaportXML, QWidget* pParent) {
  if (pRaportXML.trimmed().isEmpty()) return;
  TPodsumowanieRaportForm form(pRaportXML, pParent);
  // Blocks in a nested event loop until the window closes; the local form and its lines are then
  // destroyed.
  form.exec();
}

void TPodsumowanieRaportForm::CopyAmount(const QString& pAmountText) {
  QString text = pAmountText;
  // Removes each minus, not just a leading one. Trimming comes last because dropping the currency
  // can leave a space: "-12,50 zł" becomes "12,50 " and then "12,50".
  text.remove(QLatin1Char('-')).remove(QStringLiteral("zł"));
  text = text.trimmed();
  const auto& copy = PodsumowanieRaportSeams().CopyToClipboard;
  // An unset std::function tests false, so the default copy runs until a replacement is assigned.
  const bool copied = copy ? copy(text) : DefaultCopyToClipboard(text);
  // The notice tells the truth: a copy that did not reach the clipboard is
  // reported as a failure.
  TMessageBoxForm::Show(this, PodsumowanieRaportSeams().ProgramTitle,
                        copied ? QStringLiteral("Kwota ") + text + QStringLiteral(" została skopiowana do schowka.")
                               : QStringLiteral("Nie udało się skopiować kwoty ") + text + QStringLiteral(" do schowka."),
                        StandardIcon(copied ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical),
                        {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, false, true)});
}
