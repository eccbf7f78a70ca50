/*
 * This dialog puts a TOP_Form on screen and owns it, while the edits and the consent box point
 * straight at the models inside that form. A user's step is passed to the form and followed by
 * RefreshAll(), which copies the whole state back, so the controls keep no state of their own that
 * matters. The form must exist before the controls are built and must outlive them, which fixes
 * the order in the constructor and the destructor. The close box, the exit button and Escape all
 * depend on the form's CloseQuery(). ShowForm() is the modal way in: it fills the form, refreshes
 * the controls and then runs the dialog.
 */
#include "opwz/ui/UOP_FormWindow.h"

#include "opwz/ui/UOPWZControlsUi.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

// The search picture beside the KRS edit: a magnifier drawn here, so it
// needs no font to hold a glyph for it.
QPixmap SearchPicture(int size) {
  QPixmap pixmap(size, size);
  // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
  pixmap.fill(Qt::transparent);
  QPainter g(&pixmap);
  g.setRenderHint(QPainter::Antialiasing);
  // The measures are fractions of the size, so the picture scales. For size 16 the ring spans 1.6
  // to 10.88 on both axes, and the handle runs diagonally from about 10.14, at the ring's outer
  // edge, to 14.4.
  const qreal d = size * 0.58;
  g.setPen(QPen(QColor(0x50, 0x50, 0x50), size * 0.12));
  g.drawEllipse(QRectF(size * 0.1, size * 0.1, d, d));
  g.setPen(QPen(QColor(0x50, 0x50, 0x50), size * 0.16, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(QPointF(size * 0.1 + d * 0.92, size * 0.1 + d * 0.92), QPointF(size * 0.9, size * 0.9));
  return pixmap;
}

}  // namespace

// The form is created in the initialiser list because every edit built below takes the address of
// one of its models. The signals are connected after the controls exist, and the closing
// RefreshAll() gives them their first contents.
TOP_FormWindow::TOP_FormWindow(IOPWZServices* services, QWidget* parent, const TBazaKRS& register_)
    : QDialog(parent), FForm(std::make_unique<TOP_Form>(services, register_)), FServices(services) {
  setWindowTitle(QStringLiteral("PIT-OP"));
  TOP_Form& f = *FForm;
  // The edits start as children of the dialog; those belonging to a section are moved into its
  // group box further down.
  auto edit = [this, services](TEditModel& m) { return new TOPWZEdit(&m, services, this); };
  eNumerIdent = edit(f.eNumerIdent);
  eRok = edit(f.eRok);
  eUS = edit(f.eUS);
  eNazwisko = edit(f.eNazwisko);
  eImie = edit(f.eImie);
  eDataUr = edit(f.eDataUr);
  eKRS = edit(f.eKRS);
  eCel = edit(f.eCel);
  eKontakt = edit(f.eKontakt);
  eNrRef = edit(f.eNrRef);
  eStatus = edit(f.eStatus);
  eStatusTx = edit(f.eStatusTx);
  eNrRef->setReadOnly(true);
  eStatus->setReadOnly(true);
  eStatusTx->setReadOnly(true);

  auto* root = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("<b>OŚWIADCZENIE O PRZEKAZANIU 1% PODATKU<br>ORGANIZACJI POŻYTKU "
                                          "PUBLICZNEGO</b>"),
                           this);
  title->setAlignment(Qt::AlignCenter);
  root->addWidget(title);
  auto* yearRow = new QHBoxLayout;
  yearRow->addStretch();
  yearRow->addWidget(new QLabel(QStringLiteral("za"), this));
  eRok->setMaximumWidth(60);
  yearRow->addWidget(eRok);
  yearRow->addWidget(new QLabel(QStringLiteral("rok"), this));
  yearRow->addStretch();
  root->addLayout(yearRow);

  // A.
  auto* a = new QGroupBox(QStringLiteral("A. MIEJSCE SKŁADANIA OŚWIADCZENIA"), this);
  auto* al = new QHBoxLayout(a);
  eUS->setParent(a);
  al->addWidget(eUS, 1);
  bUS = new QPushButton(QStringLiteral("wybierz"), a);
  al->addWidget(bUS);
  root->addWidget(a);

  // B.
  auto* b = new QGroupBox(QStringLiteral("B. DANE IDENTYFIKACYJNE PODATNIKA (emeryta / rencisty)"), this);
  auto* bl = new QGridLayout(b);
  for (TOPWZEdit* e : {eNumerIdent, eNazwisko, eImie, eDataUr}) e->setParent(b);
  bl->addWidget(eNumerIdent, 0, 0);
  // The two radio buttons get a container of their own: Qt makes radio buttons exclusive among
  // those with the same parent, and RefreshAll() can hide or disable the pair through this one
  // widget.
  lNIPPESEL = new QWidget(b);
  auto* rl = new QHBoxLayout(lNIPPESEL);
  rl->setContentsMargins(0, 0, 0, 0);
  r_nip = new QRadioButton(QStringLiteral("NIP  "), lNIPPESEL);
  r_pesel = new QRadioButton(QStringLiteral("PESEL"), lNIPPESEL);
  rl->addWidget(r_nip);
  rl->addWidget(r_pesel);
  bl->addWidget(lNIPPESEL, 0, 1);
  lNipPeselError = new QLabel(b);
  lNipPeselError->setStyleSheet(QStringLiteral("color: #8b0000;"));
  bl->addWidget(lNipPeselError, 1, 0, 1, 2);
  bl->addWidget(eNazwisko, 2, 0);
  bl->addWidget(eImie, 2, 1);
  bl->addWidget(eDataUr, 3, 0);
  root->addWidget(b);

  // C.
  // A group box title holds one line: the long caption is a wrapped label
  // at the top of the box, so it neither runs over the box's text nor is cut.
  auto* c = new QGroupBox(this);
  c->setObjectName(QStringLiteral("SectionC"));
  auto* cl = new QGridLayout(c);
  auto* cTitle = Caption(
      QStringLiteral("C. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO NA RZECZ ORGANIZACJI POŻYTKU PUBLICZNEGO (OPP)"), c);
  cTitle->setObjectName(QStringLiteral("SectionCTitle"));
  QFont bold = cTitle->font();
  bold.setBold(true);
  cTitle->setFont(bold);
  cl->addWidget(cTitle, 0, 0, 1, 3);
  eKRS->setParent(c);
  eCel->setParent(c);
  Rectangle1 = new QLabel(c);
  Rectangle1->setPixmap(SearchPicture(16));
  cl->addWidget(Rectangle1, 1, 0);
  cl->addWidget(eKRS, 1, 1);
  bOPP = new QPushButton(QStringLiteral("wybierz"), c);
  cl->addWidget(bOPP, 1, 2);
  lNazwaOPP = new QLabel(c);
  lNazwaOPP->setWordWrap(true);
  cl->addWidget(lNazwaOPP, 2, 1, 1, 2);
  cl->addWidget(eCel, 3, 0, 1, 3);
  cZgoda = new TOPWZCheckBox(&f.cZgoda,
                             QStringLiteral("Podatnik wyraża zgodę na przekazanie do OPP jego imienia, nazwiska, "
                                            "adresu oraz wysokości przekazanej kwoty 1%."),
                             c);
  cl->addWidget(cZgoda, 4, 0, 1, 3);
  root->addWidget(c);

  // D.
  auto* d = new QGroupBox(QStringLiteral("D. INFORMACJE UZUPEŁNIAJĄCE"), this);
  auto* dl = new QVBoxLayout(d);
  eKontakt->setParent(d);
  dl->addWidget(eKontakt);
  root->addWidget(d);

  // The gateway's answer.
  auto* dek = new QGroupBox(QStringLiteral("DANE ODEBRANE Z URZĘDU (e-Deklaracji)"), this);
  // The group box itself is kept, so that enabling or disabling it covers the whole panel at once.
  eDekLayout = dek;
  auto* kl = new QGridLayout(dek);
  for (TOPWZEdit* e : {eNrRef, eStatus, eStatusTx}) e->setParent(dek);
  kl->addWidget(Caption(QStringLiteral("numer referencyjny"), dek), 0, 0);
  kl->addWidget(eNrRef, 0, 1, 1, 2);
  kl->addWidget(Caption(QStringLiteral("status"), dek), 1, 0);
  kl->addWidget(eStatus, 1, 1);
  kl->addWidget(eStatusTx, 1, 2);
  bGetStatus = new QPushButton(QStringLiteral("pobierz"), dek);
  bPrintUPO = new QPushButton(QStringLiteral("UPO"), dek);
  kl->addWidget(bGetStatus, 0, 3);
  kl->addWidget(bPrintUPO, 1, 3);
  root->addWidget(dek);

  auto* buttons = new QHBoxLayout;
  bSave = new QPushButton(QStringLiteral("zapisz"), this);
  bSend = new QPushButton(QStringLiteral("wyślij"), this);
  bPrint = new QPushButton(QStringLiteral("drukuj"), this);
  bOpen = new QPushButton(QStringLiteral("otwórz\nzapisane"), this);
  bExit = new QPushButton(QStringLiteral("zamknij"), this);
  for (QPushButton* p : {bSave, bSend, bPrint, bOpen, bExit}) {
    // Push buttons in a dialog are auto-default, so Enter could press one of them; this turns it
    // off for the row.
    p->setAutoDefault(false);
    buttons->addWidget(p);
  }
  root->addLayout(buttons);
  // Has to follow the creation of the box inside section C, as siblings are looked up by parent.
  // It is the only such box there, so the list holds just its own model.
  cZgoda->JoinParentGroup();

  // The user's steps.
  auto after = [this](auto step) {
    return [this, step] {
      step(*FForm);
      RefreshAll();
    };
  };
  // Left is emitted after the edit model's own leaving steps, so IdentLeave() works on the text as
  // those steps left it. Enter runs the same rule without moving the focus.
  connect(eNumerIdent, &TOPWZEdit::Left, this, after([](TOP_Form& m) { m.IdentLeave(); }));
  connect(eNumerIdent, &TOPWZEdit::EnterPressed, this, after([](TOP_Form& m) { m.IdentLeave(); }));
  // clicked is emitted for the user's clicks and not for setChecked(), so RefreshAll() cannot
  // trigger this. Both flags are copied because checking one button unchecks the other.
  for (QRadioButton* r : {r_nip, r_pesel})
    connect(r, &QRadioButton::clicked, this, [this] {
      FForm->r_nip = r_nip->isChecked();
      FForm->r_pesel = r_pesel->isChecked();
      FForm->RadioChanged();
      RefreshAll();
    });
  connect(eKRS, &TOPWZEdit::Left, this, after([](TOP_Form& m) { m.KRSLeave(); }));
  connect(eKRS, &TOPWZEdit::EnterPressed, this, after([](TOP_Form& m) { m.KRSLeave(); }));
  // These edits have no further form step on leaving, but other controls may show something that
  // depends on them, so the window is refreshed.
  for (TOPWZEdit* e : {eNazwisko, eImie, eDataUr, eCel, eKontakt, eUS, eRok})
    connect(e, &TOPWZEdit::Left, this, [this] { RefreshAll(); });
  // The box connected its own handler in its constructor, and Qt calls slots in order of
  // connection, so the model already holds the new value when this refresh runs.
  connect(cZgoda, &QCheckBox::toggled, this, [this] { RefreshAll(); });
  connect(bOPP, &QPushButton::clicked, this, after([](TOP_Form& m) { m.ChooseOPP(); }));
  connect(bUS, &QPushButton::clicked, this, after([](TOP_Form& m) { m.ChooseOffice(); }));
  connect(bSave, &QPushButton::clicked, this, after([](TOP_Form& m) { m.Save(); }));
  connect(bPrint, &QPushButton::clicked, this, after([](TOP_Form& m) { m.Print(); }));
  // winId() is read at the click rather than now; asking for it makes Qt create the native window
  // if there is none yet.
  connect(bSend, &QPushButton::clicked, this,
          after([this](TOP_Form& m) { m.Send(static_cast<TEkspedonWindowHandle>(winId())); }));
  connect(bGetStatus, &QPushButton::clicked, this,
          after([this](TOP_Form& m) { m.GetStatus(static_cast<TEkspedonWindowHandle>(winId())); }));
  connect(bPrintUPO, &QPushButton::clicked, this, after([](TOP_Form& m) { m.PrintUPO(); }));
  connect(bExit, &QPushButton::clicked, this, &QDialog::close);
  // The filter sees a key before the edit's keyPressEvent does, so the window can take F2 and the
  // office keys for itself.
  eKRS->installEventFilter(this);
  eUS->installEventFilter(this);
  RefreshAll();
}

TOP_FormWindow::~TOP_FormWindow() {
  // The controls go while the statement they show still exists.
  hide();
  // Members are destroyed before the QDialog base deletes its children, so leaving this to Qt
  // would let the edits outlive the models they point at. Only direct children are listed, because
  // each deletes its own descendants; a full list would delete those twice.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Copies one way, from the form to the controls. Anything that changes the form from outside the
// connected slots has to call this afterwards, as ShowForm() does.
void TOP_FormWindow::RefreshAll() {
  const TOP_Form& f = *FForm;
  for (TOPWZEdit* e :
       {eNumerIdent, eRok, eUS, eNazwisko, eImie, eDataUr, eKRS, eCel, eKontakt, eNrRef, eStatus, eStatusTx})
    e->Refresh();
  cZgoda->Refresh();
  {
    const QSignalBlocker b1(r_nip), b2(r_pesel);
    // An auto-exclusive button that is checked cannot be unchecked by setChecked(false), so a form
    // with neither choice made could not be shown. Exclusivity is lifted for the two assignments
    // and then restored for the user's clicks.
    r_nip->setAutoExclusive(false);
    r_pesel->setAutoExclusive(false);
    r_nip->setChecked(f.r_nip);
    r_pesel->setChecked(f.r_pesel);
    r_nip->setAutoExclusive(true);
    r_pesel->setAutoExclusive(true);
  }
  lNIPPESEL->setVisible(f.NIPPESELVisible());
  lNIPPESEL->setEnabled(f.NIPPESELEnabled());
  lNipPeselError->setText(f.lNipPeselError());
  lNazwaOPP->setText(f.lNazwaOPP());
  Rectangle1->setVisible(f.KRSSearchPictureVisible());
  eDekLayout->setEnabled(f.eDekLayoutEnabled());
}

// The save handler and the file name are set before the data is loaded. The constructor has
// already refreshed the controls from the empty form, so they need a second refresh once the data
// is in. exec() returns when the dialog ends, and the window is then destroyed with its form.
void TOP_FormWindow::ShowForm(QWidget* owner, IOPWZServices* services, const QString& FileName,
                              TOP_Form::TOnSave OnSave, const QString& data) {
  TOP_FormWindow w(services, owner);
  w.Form().SetOnSave(std::move(OnSave));
  w.Form().SetFileName(FileName);
  w.Form().SetData(data);
  w.RefreshAll();
  w.exec();
}

void TOP_FormWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can receive several show events, for instance when hidden and shown again, but the
  // form's Shown() step is to run once.
  if (FShownOnce) return;
  FShownOnce = true;
  // The delay lets the show event finish before the form acts; with this window as context, the
  // call is dropped if the window is destroyed first.
  QTimer::singleShot(1, this, [this] { FForm->Shown(); });
}

// Replaces QDialog's own handler, which would call reject() and so put the question a second time.
// Ignoring the event keeps the window open.
void TOP_FormWindow::closeEvent(QCloseEvent* event) {
  if (FForm->CloseQuery())
    event->accept();
  else
    event->ignore();
}

void TOP_FormWindow::reject() {
  // Escape goes through the same question as the close box.
  if (FForm->CloseQuery()) QDialog::reject();
}

// Returning true ends the key's handling, so the edit does not also type it. F2 in eKRS does the
// same as the bOPP button. In eUS, Delete is the clearing key, and a key that the office rule does
// not use goes on to the edit as usual.
bool TOP_FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == eKRS && key->key() == Qt::Key_F2) {
    FForm->ChooseOPP();
    RefreshAll();
    return true;
  }
  if (watched == eUS && OfficeEditKey(key, Qt::Key_Delete, [this](TOPOfficeKey k, const QString& typed, bool shift) {
        return FForm->OfficeKey(k, typed, shift);
      })) {
    RefreshAll();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
