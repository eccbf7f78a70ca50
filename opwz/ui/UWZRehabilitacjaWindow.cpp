/*
 * This dialog edits a rehabilitation model that belongs to the caller, with two amounts for each
 * month, four other amounts and a total. Each edit writes its own model on a change, after which
 * Changed() tells the form model and schedules a recalculation and a Refresh() for a moment later.
 * The confirm and abandon buttons act on the model, and the window ends only if the model then
 * reports itself closed. The close box and Escape ask the model through Close() unless it is
 * closed already.
 */
#include "opwz/ui/UWZRehabilitacjaWindow.h"

#include "opwz/ui/UOPWZControlsUi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Indexed like the model's month arrays, from 0 for January. The names are UTF-8 bytes, so they
// have to pass through QString::fromUtf8.
const char* const kMiesiace[12] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",      "czerwiec",
                                   "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

}  // namespace

// The model is neither copied nor owned, so it has to outlive the window.
TWZRehabilitacja_FormWindow::TWZRehabilitacja_FormWindow(TWZRehabilitacja_Form* model, IOPWZServices* services,
                                                         QWidget* parent)
    : QDialog(parent), FModel(model), FServices(services) {
  setWindowTitle(QStringLiteral("Rehabilitacje"));
  auto edit = [this, services](TEditModel& m) { return new TOPWZEdit(&m, services, this); };
  auto* root = new QVBoxLayout(this);
  lCaption = new QLabel(model->CaptionLine(), this);
  root->addWidget(lCaption);

  auto* leki = new QGroupBox(QStringLiteral("LEKI"), this);
  auto* ll = new QGridLayout(leki);
  ll->addWidget(new QLabel(QStringLiteral("Miesiąc"), leki), 0, 0);
  ll->addWidget(new QLabel(QStringLiteral("Kwota wydana na leki"), leki), 0, 1);
  ll->addWidget(new QLabel(QStringLiteral("Kwota do odliczenia"), leki), 0, 2);
  for (std::size_t m = 0; m < 12; ++m) {
    eWydane[m] = edit(model->eWydane[m]);
    eDoOdliczenia[m] = edit(model->eDoOdliczenia[m]);
    eWydane[m]->setParent(leki);
    eDoOdliczenia[m]->setParent(leki);
    // Row 0 holds the headings, so month m goes to row m + 1: January to row 1, December to row
    // 12.
    ll->addWidget(new QLabel(QString::fromUtf8(kMiesiace[m]), leki), int(m) + 1, 0);
    ll->addWidget(eWydane[m], int(m) + 1, 1);
    ll->addWidget(eDoOdliczenia[m], int(m) + 1, 2);
  }
  root->addWidget(leki);

  auto* inne = new QGroupBox(QStringLiteral("INNE"), this);
  auto* il = new QGridLayout(inne);
  il->addWidget(new QLabel(QStringLiteral("Kwota wydana na:"), inne), 0, 0, 1, 2);
  ePies = edit(model->ePies);
  eSamochod = edit(model->eSamochod);
  ePrzewodnik = edit(model->ePrzewodnik);
  eOdliczeniaNielimitowane = edit(model->eOdliczeniaNielimitowane);
  const std::pair<TOPWZEdit*, const char*> rows[] = {{ePies, "psa asystujacego"},
                                                     {eSamochod, "samochód osobowy"},
                                                     {ePrzewodnik, "przewodnik"},
                                                     {eOdliczeniaNielimitowane, "odliczenia nielimitowane"}};
  int r = 1;
  for (const auto& [e, label] : rows) {
    e->setParent(inne);
    il->addWidget(new QLabel(QString::fromUtf8(label), inne), r, 0);
    // r is advanced only here, after the label has used it, so label and edit share a row; the
    // four pairs fill rows 1 to 4.
    il->addWidget(e, r++, 1);
  }
  root->addWidget(inne);

  auto* total = new QHBoxLayout;
  eKwotaOgolem = edit(model->eKwotaOgolem);
  eKwotaOgolem->setReadOnly(true);
  total->addWidget(new QLabel(QStringLiteral("kwota ogółem"), this));
  total->addWidget(eKwotaOgolem);
  root->addLayout(total);
  cbNieObliczajAutomatycznie = new QCheckBox(QStringLiteral("Nie obliczaj automatycznie"), this);
  root->addWidget(cbNieObliczajAutomatycznie);

  auto* buttons = new QHBoxLayout;
  bPost = new QPushButton(QStringLiteral("Zatwierdź"), this);
  bCancel = new QPushButton(QStringLiteral("Porzuć"), this);
  bClear = new QPushButton(QStringLiteral("Wyczyść"), this);
  for (QPushButton* b : {bPost, bCancel, bClear}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  root->addLayout(buttons);

  // The search goes through the group boxes as well, so it finds the month edits and the other
  // amounts. The total is left out because it is a result and not an input. Each edit's own
  // handler was connected first, in its constructor, so its model is up to date when Changed()
  // runs.
  for (TOPWZEdit* e : findChildren<TOPWZEdit*>())
    if (e != eKwotaOgolem) connect(e, &QLineEdit::textEdited, this, [this] { Changed(); });
  // The flag must reach the model before Changed(), so that the recalculation follows the new
  // setting.
  connect(cbNieObliczajAutomatycznie, &QCheckBox::clicked, this, [this](bool on) {
    FModel->cbNieObliczajAutomatycznie = on;
    Changed();
  });
  connect(bPost, &QPushButton::clicked, this, [this] {
    FModel->Zatwierdz();
    FinishIfClosed();
  });
  connect(bCancel, &QPushButton::clicked, this, [this] {
    FModel->Porzuc();
    FinishIfClosed();
  });
  connect(bClear, &QPushButton::clicked, this, [this] {
    FModel->Wyczysc();
    Changed();
  });
  Refresh();
}

TWZRehabilitacja_FormWindow::~TWZRehabilitacja_FormWindow() {
  hide();
  // The controls' signals call Changed() and other methods of this class, so they are deleted
  // while this part of the object still exists. Each direct child takes its own children with it.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Every call queues its own timer. After three quick keystrokes three callbacks run, but each
// sends a tick only if a calculation is still pending, and each refreshes the view. The window is
// the context, so its destruction cancels those still waiting.
void TWZRehabilitacja_FormWindow::Changed() {
  FModel->FieldChanged();
  // The model's deferred recalculation runs once after a burst of changes;
  // the dialog shows its outcome.
  QTimer::singleShot(1, this, [this] {
    if (FModel->CalculatePending()) FModel->SendTimerTick();
    Refresh();
  });
}

void TWZRehabilitacja_FormWindow::Refresh() {
  for (TOPWZEdit* e : findChildren<TOPWZEdit*>()) e->Refresh();
  // The model decides month by month whether the deductible amount may be typed; a locked edit
  // stays readable.
  for (std::size_t m = 0; m < 12; ++m) eDoOdliczenia[m]->setReadOnly(!FModel->eDoOdliczeniaEnabled[m]);
  const QSignalBlocker block(cbNieObliczajAutomatycznie);
  cbNieObliczajAutomatycznie->setChecked(FModel->cbNieObliczajAutomatycznie);
}

// The refresh comes first, so if the model stays open the user sees the state it was left in.
// Confirming and abandoning both end with Accepted, so the dialog's result does not tell them
// apart.
void TWZRehabilitacja_FormWindow::FinishIfClosed() {
  Refresh();
  if (FModel->Closed()) QDialog::done(QDialog::Accepted);
}

void TWZRehabilitacja_FormWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at every show event and before the focus question, so JanuaryFocused() is answered by an
  // activated model.
  FModel->Activate();
  if (FModel->JanuaryFocused()) eWydane[0]->setFocus();
}

void TWZRehabilitacja_FormWindow::closeEvent(QCloseEvent* event) {
  // Closed() is tested first, so a model that has already ended is not asked again; otherwise a
  // false from Close() keeps the window open.
  if (FModel->Closed() || FModel->Close()) {
    Refresh();
    event->accept();
  } else {
    event->ignore();
  }
}

void TWZRehabilitacja_FormWindow::reject() {
  // Escape asks the same question as the close box.
  if (FModel->Closed() || FModel->Close()) {
    Refresh();
    QDialog::reject();
  }
}

// Blocks until the dialog ends. The window is then gone, and the outcome is to be read from the
// caller's model.
void TWZRehabilitacja_FormWindow::Run(TWZRehabilitacja_Form& model, IOPWZServices* services, QWidget* parent) {
  TWZRehabilitacja_FormWindow w(&model, services, parent);
  w.exec();
}
