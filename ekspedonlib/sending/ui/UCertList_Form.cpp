/*
 * Shows a certificate list in a dialog and writes the row the user picks back into that list. The
 * constructor fills the lines once, certificates first and unopened files after them, so a line
 * below CertificateCount() is also the index of its certificate. Selection changes and clicks lead
 * to ShowTexts; the button, Enter and a double click lead to Wybierz, which sets CertIndex. The
 * form holds the list by reference, so the list must outlive it.
 */
#include "ekspedonlib/sending/ui/UCertList_Form.h"

#include "ekspedonlib/sending/USignDataEDeklaracje.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace ekspedon {

namespace {

// The texts end every line with CR LF; the boxes show plain lines.
QString Shown(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QPlainTextEdit* TextBox(QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  return box;
}

}  // namespace

TCertList_Form::TCertList_Form(TCertList& list, QWidget* owner) : QDialog(owner), FCertList(list) {
  setWindowTitle(QStringLiteral("Wybór certyfikatu do podpisania danych"));
  setObjectName(QStringLiteral("CertList_Form"));
  FHeader = new QLabel(QStringLiteral("  Lista dostępnych certyfikatów:"), this);
  FList = new QListWidget(this);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList rows;
  list.GetCertificationList(rows);
  FList->addItems(rows);
  // The files that could not be opened, with the reason: shown, never chosen.
  for (const TNotOpenedFile& f : list.NotOpened()) {
    // Creating the item with FList as parent appends it, so the certificate rows keep their
    // numbers.
    auto* item = new QListWidgetItem(f.Text(), FList);
    item->setFlags(Qt::NoItemFlags);
  }
  FList->setCurrentRow(-1);
  FSubject = TextBox(this);
  FIssuer = TextBox(this);
  FWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
  FAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  // Enter presses this button; Anuluj gives up autoDefault below so that focus on it cannot take
  // the default over.
  FWybierz->setDefault(true);
  FWybierz->setAutoDefault(true);
  FAnuluj->setAutoDefault(false);

  auto* texts = new QHBoxLayout;
  texts->addWidget(FSubject);
  texts->addWidget(FIssuer);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FWybierz);
  buttons->addWidget(FAnuluj);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FHeader);
  layout->addWidget(FList, 2);
  layout->addLayout(texts, 1);
  layout->addLayout(buttons);
  resize(720, 480);

  // Clicks and the keyboard both choose a line; either refreshes the texts.
  // (The list's focus alone makes a line current without choosing it.)
  connect(FList, &QListWidget::itemSelectionChanged, this, [this] { ShowTexts(ChosenRow()); });
  // A click on the line already selected changes no selection, so this signal refreshes the texts
  // in that case.
  connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ShowTexts(FList->row(item)); });
  connect(FList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { Wybierz(); });
  connect(FWybierz, &QPushButton::clicked, this, &TCertList_Form::Wybierz);
  connect(FAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TCertList_Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example on restoring a minimised window;
  // centring again would undo the user's own move.
  if (event->spontaneous()) return;
  if (const QWidget* owner = parentWidget()) {
    const QWidget* window = owner->window();
    move(window->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
}

void TCertList_Form::ShowTexts(int row) {
  // With three certificates and two unopened files, rows 3 and 4 are file lines; like -1 they
  // empty both boxes instead of indexing past the certificates.
  if (row < 0 || row >= FCertList.CertificateCount()) {
    FSubject->clear();
    FIssuer->clear();
    return;
  }
  const TCert& cert = FCertList.Cert(row);
  FSubject->setPlainText(Shown(cert.NameFull()));
  FIssuer->setPlainText(Shown(cert.IssuerFull()));
}

int TCertList_Form::ChosenRow() const {
  const QList<QListWidgetItem*> chosen = FList->selectedItems();
  return chosen.isEmpty() ? -1 : FList->row(chosen.first());
}

void TCertList_Form::Wybierz() {
  const int row = ChosenRow();
  // Checked before anything is written, so a refused choice leaves both CertIndex and the window
  // as they were.
  if (row < 0 || row >= FCertList.CertificateCount()) return;
  FCertList.CertIndex = row;
  accept();
}

bool TCertList_Form::Choose(TCertList& list, QWidget* owner) {
  // Widgets may be created only on the user-interface thread, so this check comes before the form
  // is built.
  if (!IsUserInterfaceThread()) return false;
  TCertList_Form form(list, owner);
  return DialogExec(&form) == QDialog::Accepted;
}

}  // namespace ekspedon
