/*
 * Lays out the dialog's three sections of data-bound edits and check boxes and leaves the
 * decisions to the model. The buttons first tell the model to accept or cancel and then call
 * close(), so closeEvent is where the model is asked whether the window may go and where the modal
 * loop ends. Tab moves by the Tag numbers given here, through a list that the host shares with
 * other controls. ShowFormulSettingForm builds the dialog, runs it and returns the model's result.
 */
#include "shell/settlement/uFormulSettingForm.h"

#include "formview/uColorUtils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog's background: a vertical gradient from light blue at the
// bottom to white at the middle; a click on it commits what is typed.
class TFormulSettingBackground : public QWidget {
 public:
  TFormulSettingBackground(QWidget* parent, std::function<void()> onClick)
      : QWidget(parent), FOnClick(std::move(onClick)) {
    setObjectName(QStringLiteral("rBackground"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), SetLinearGradient(0xFFE6F2FF, 0xFFFFFFFF, 0, 0.5));
  }
  // A press on a label lands here as well, because a QLabel with plain text leaves mouse presses
  // to its parent.
  void mousePressEvent(QMouseEvent* e) override {
    if (FOnClick) FOnClick();
    QWidget::mousePressEvent(e);
  }

 private:
  std::function<void()> FOnClick;
};

namespace {

const char kTag[] = "Tag";

QLabel* Label(QWidget* parent, const QString& text, bool bold = false, bool small = false) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(bold);
  if (small) f.setPointSizeF(f.pointSizeF() * 0.85);
  l->setFont(f);
  return l;
}

// The shared button gradient as a style sheet (a palette brush in object
// coordinates is not drawn by every style).
QString ButtonStyleSheet() {
  const QBrush brush = SetDefaultGradient();
  QString stops;
  if (const QGradient* g = brush.gradient()) {
    for (const QGradientStop& s : g->stops()) {
      // Each stop brings its own leading comma, since the list is put straight after "y2:0". An
      // opaque white stop at 0.5 gives ", stop:0.5 #ffffffff".
      stops += QStringLiteral(", stop:%1 %2").arg(s.first).arg(s.second.name(QColor::HexArgb));
    }
  }
  return QStringLiteral("QPushButton { background: qlineargradient(x1:0.5, y1:1, x2:0.5, y2:0%1);"
                        " border: 1px solid #8FA6C4; border-radius: 3px; padding: 4px 14px; }"
                        " QPushButton:focus { border-color: #3A6EA5; }")
      .arg(stops);
}

// Null when the widget does not implement the interface, which is how TabStopAllowed tells bound
// controls from plain buttons.
ISummaryBoundEdit* AsEdit(QWidget* w) { return dynamic_cast<ISummaryBoundEdit*>(w); }
ISummaryBoundCheckBox* AsCheckBox(QWidget* w) { return dynamic_cast<ISummaryBoundCheckBox*>(w); }

}  // namespace

// The order of the steps matters: the helpers below create the widgets and fill FEditWidgets and
// FSwitchWidgets, and Bind can pass them to the model only after that.
TFormulSettingForm::TFormulSettingForm(IFormulSettingWindowHost& Host, TKogoDanePIT Kogo, TOthersErrors OthersErrors)
    : TFormInternalOf<QDialog>(nullptr), FHost(Host), FModel(Host, Kogo, OthersErrors) {
  setObjectName(QStringLiteral("FormulSettingForm"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  FBackground = new TFormulSettingBackground(this, [this] { rBackgroundClick(); });
  outer->addWidget(FBackground);

  auto* grid = new QGridLayout(FBackground);
  grid->setContentsMargins(16, 12, 16, 12);
  grid->setHorizontalSpacing(12);
  grid->setColumnStretch(0, 1);
  int row = 0;
  int tag = 0;
  auto place = [&](QWidget* w) {
    // Tags count up in order of creation, so the rows must be created in the order in which Tab
    // should visit them: 1 to 4 in the first section, 5 to 8 in the second, 9 to 13 in the third,
    // then 14 for AcceptButton and 15 for CancelButton.
    w->setProperty(kTag, ++tag);
    return w;
  };
  auto edit = [&](TFormulSettingEdit e, const QString& label, const QString& note = QString()) {
    // Created with the dialog as parent, so the message callouts belong to the dialog; adding the
    // widget to the grid below moves the widget itself under FBackground.
    QWidget* w = place(FHost.CreateBoundEdit(this));
    w->setObjectName(FormulSettingEditName(e));
    FEditWidgets[e] = w;
    if (note.isEmpty()) {
      grid->addWidget(Label(FBackground, label), row, 0);
    } else {
      auto* box = new QVBoxLayout;
      box->setSpacing(0);
      box->addWidget(Label(FBackground, label, true));
      box->addWidget(Label(FBackground, note, false, true));
      grid->addLayout(box, row, 0);
    }
    grid->addWidget(w, row++, 1);
  };
  // Hands parts back unchanged, because that line belongs below the total's edit, which the caller
  // adds in between. The gap takes a row of its own: the first section fills rows 0 to 5, so the
  // second has its gap in row 6 and its header in row 7.
  auto section = [&](const QString& header, const QString& parts) {
    if (row > 0) grid->setRowMinimumHeight(row++, 10);
    grid->addWidget(Label(FBackground, header, true), row++, 0, 1, 2);
    return parts;
  };
  auto check = [&](TFormulSettingSwitch s, const QString& text) {
    QWidget* w = place(FHost.CreateBoundCheckBox(this, text));
    w->setObjectName(FormulSettingSwitchName(s));
    FSwitchWidgets[s] = w;
    grid->addWidget(w, row++, 0, 1, 2);
  };
  const QString autoText = QStringLiteral("Łączną kwotę składek podziel na kwoty \"z tego\" automatycznie");

  const QString p1 = section(QStringLiteral("Odliczenia od dochodu (przychodu)"), QStringLiteral("z tego kwota odliczana:"));
  edit(fseRazemKwOdliczenOdDochPrzychPITWejsc, QStringLiteral("Łączna kwota odliczeń od dochodu/przychodu"),
       QStringLiteral("(wykazanych na PIT-ach od płatnika np. PIT-40A/11A)"));
  grid->addWidget(Label(FBackground, p1), row++, 0, 1, 2);
  edit(fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, QStringLiteral("-> od dochodu na PIT/O do PIT-36/PIT-37"));
  edit(fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, QStringLiteral("-> od przychodu na PIT/O do PIT-28"));
  check(fssPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto,
        QStringLiteral("Łączną kwotę odliczeń podziel na kwoty \"z tego\" automatycznie"));

  const QString p2 = section(QStringLiteral("Składki na ubezpieczenia społeczne"),
                             QStringLiteral("z tego kwota składek na ubezpieczenia społeczne odliczana:"));
  edit(fseRazemKwSkladekZUSPITWejsc, QStringLiteral("Łączna kwota składek na ubezpieczenia społeczne"),
       QStringLiteral("(wykazanych na PIT-ach od płatnika np. PIT-11)"));
  grid->addWidget(Label(FBackground, p2), row++, 0, 1, 2);
  edit(fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, QStringLiteral("-> od dochodu na PIT-36/PIT-37"));
  edit(fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28, QStringLiteral("-> od przychodu na PIT-28"));
  check(fssPodzialKwSkladekZUSPITWejscObliczAuto, autoText);

  const QString p3 = section(QStringLiteral("Składki na ubezpieczenie zdrowotne"),
                             QStringLiteral("z tego kwota składek na ubezpieczenie zdrowotne odliczana:"));
  edit(fseRazemKwSkladekZdrowotnychPITWejsc, QStringLiteral("Łączna kwota składek na ubezpieczenie zdrowotne"),
       QStringLiteral("(wykazanych na PIT-ach od płatnika np. PIT-11, PIT-40A/11A)"));
  grid->addWidget(Label(FBackground, p3), row++, 0, 1, 2);
  edit(fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, QStringLiteral("-> od podatku na PIT-36/PIT-37"));
  edit(fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, QStringLiteral("-> od podatku na PIT-36L"));
  edit(fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, QStringLiteral("-> od ryczałtu na PIT-28"));
  check(fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto, autoText);

  AcceptButton = new QPushButton(FHost.Picture(QStringLiteral("Checked")), QStringLiteral("Akceptuj"), FBackground);
  AcceptButton->setObjectName(QStringLiteral("AcceptButton"));
  CancelButton = new QPushButton(FHost.Picture(QStringLiteral("No")), QStringLiteral("Anuluj"), FBackground);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  const QString buttonStyle = ButtonStyleSheet();
  for (QPushButton* b : {AcceptButton, CancelButton}) {
    place(b);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit would
    // then click one of them.
    b->setAutoDefault(false);
    b->setStyleSheet(buttonStyle);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(AcceptButton);
  buttons->addWidget(CancelButton);
  grid->setRowMinimumHeight(row++, 12);
  grid->addLayout(buttons, row++, 0, 1, 2);

  // pressed comes before clicked, so the model's BeforeButton has run by the time Accept or Cancel
  // is called. A press released outside the button runs BeforeButton alone.
  connect(AcceptButton, &QPushButton::pressed, this, [this] { AcceptButtonMouseDown(); });
  connect(CancelButton, &QPushButton::pressed, this, [this] { CancelButtonMouseDown(); });
  // Accept must come before close(), because closeEvent asks the model and reads its result. The
  // dialog can still stay open if CloseQuery refuses.
  connect(AcceptButton, &QPushButton::clicked, this, [this] {
    FModel.Accept();
    close();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    FModel.Cancel();
    close();
  });
  FHost.PodsumowanieTabControlList().append(AcceptButton);
  FHost.PodsumowanieTabControlList().append(CancelButton);

  // The enum values serve as array indexes here and in the helpers above, so they must run from 0
  // without gaps up to fseCount and fssCount.
  TFormulSettingModel::TControls controls;
  for (int e = 0; e < fseCount; ++e) controls.Edits[size_t(e)] = AsEdit(FEditWidgets[size_t(e)]);
  for (int s = 0; s < fssCount; ++s) controls.Switches[size_t(s)] = AsCheckBox(FSwitchWidgets[size_t(s)]);
  FModel.Bind(controls);
  setWindowTitle(FModel.Caption());
}

// The buttons still exist at this point, as child widgets are deleted later by the base
// destructor. Left in the host's list, they would become dangling pointers.
TFormulSettingForm::~TFormulSettingForm() {
  FHost.PodsumowanieTabControlList().removeAll(AcceptButton);
  FHost.PodsumowanieTabControlList().removeAll(CancelButton);
}

QWidget* TFormulSettingForm::rBackground() const { return FBackground; }

bool TFormulSettingForm::TabStopAllowed(QWidget* Control) {
  if (ISummaryBoundEdit* e = AsEdit(Control)) return TFormulSettingModel::TabStopAllowed(e->DataTransferItem());
  if (ISummaryBoundCheckBox* c = AsCheckBox(Control)) return TFormulSettingModel::TabStopAllowed(c->DataTransferItem());
  return true;
}

// Runs at each activation of the window, not just the first; the model decides whether there is a
// field to focus, and null leaves the focus where it is.
void TFormulSettingForm::FormActivate() {
  if (ISummaryBoundEdit* e = FModel.FirstActivation()) e->SetFocus();
}

bool TFormulSettingForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return TFormInternalOf<QDialog>::event(e);
}

void TFormulSettingForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  TFormInternalOf<QDialog>::keyPressEvent(e);
}

// Replaces Qt's own tab chain. The answer is true even when the host moved nothing, so Qt takes
// the key as handled and does not search further.
bool TFormulSettingForm::focusNextPrevChild(bool next) {
  FHost.MoveFocusByTag(next, FHost.PodsumowanieTabControlList(), focusWidget(), {&TFormulSettingForm::TabStopAllowed},
                       FBackground);
  return true;
}

void TFormulSettingForm::reject() { close(); }

// The base handler is not called, because QDialog's version calls reject(), which here leads back
// to close().
void TFormulSettingForm::closeEvent(QCloseEvent* e) {
  if (FClosed) {
    e->accept();
    return;
  }
  // A refusal keeps the window and its modal loop running; FClosed stays false, so the next
  // attempt asks again.
  if (!FModel.CloseQuery()) {
    e->ignore();
    return;
  }
  // Set before Close() and done(), so that a further close event raised while finishing is
  // accepted at once and the model is not closed twice.
  FClosed = true;
  FModel.Close();
  e->accept();
  done(FModel.Result() == fsfrPost ? QDialog::Accepted : QDialog::Rejected);
}

TFormulSettingFormResult ShowFormulSettingForm(IFormulSettingWindowHost& Host, TKogoDanePIT Kogo,
                                               TOthersErrors OthersErrors) {
  // Must come before the form is built, since the constructor already binds the controls to the
  // model.
  if (Host.ZeznawikVisible() && Host.Rozliczenie()) Host.ZeznawikUpdate();
  TFormulSettingForm form(Host, Kogo, OthersErrors);
  // Leaving here still runs the form's destructor, which takes the buttons out of the host's list.
  if (!form.Model().CheckPrecondition()) return fsfrCancel;
  form.exec();
  return form.Model().Result();
}
