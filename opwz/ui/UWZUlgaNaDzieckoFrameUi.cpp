/*
 * Shows three request models as Qt widgets: a check box, the frame of one child and a row of
 * numbered buttons. In the child frame a user's action first calls the model and then emits
 * Changed, while the button row just emits Clicked with the button's number. Neither redraws
 * itself after an action, so the owner has to answer these signals with Refresh. Refresh copies
 * from the model to the widgets, and the frame passes it on to its edits and check boxes. The
 * widgets hold plain pointers, so the models must outlive them.
 */
#include "opwz/ui/UWZUlgaNaDzieckoFrameUi.h"

#include "opwz/ui/UOPWZControlsUi.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* const kMiesiace[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

}  // namespace

// ---- check box ------------------------------------------------------------------------------------------

TWZCheckBoxUi::TWZCheckBoxUi(TWZCheckBox* model, const QString& text, QWidget* parent)
    : QCheckBox(text, parent), FModel(model) {
  Refresh();
}

// A non-empty ErrorTextTemp takes the place of ErrorText in the tool tip, while the red border
// depends on HasError alone. A box without TabStop is skipped by the Tab key but still takes the
// focus on a click. Signals are blocked, so writing the state cannot look like a change by the
// user.
void TWZCheckBoxUi::Refresh() {
  const QSignalBlocker block(this);
  setChecked(FModel->Checked);
  setEnabled(FModel->Enabled);
  setFocusPolicy(FModel->TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  const QString error = FModel->ErrorTextTemp.isEmpty() ? FModel->ErrorText : FModel->ErrorTextTemp;
  setToolTip(error.trimmed());
  setStyleSheet(FModel->HasError() ? QStringLiteral("QCheckBox { border: 1px solid red; }") : QString());
}

// ---- child frame ----------------------------------------------------------------------------------------

TUlgaNaDziecko_FrameUi::TUlgaNaDziecko_FrameUi(TUlgaNaDziecko_Frame* model, IOPWZServices* services,
                                               QWidget* parent)
    : QFrame(parent), FModel(model) {
  setFrameShape(QFrame::StyledPanel);
  // Lets Qt paint the palette's Window colour, which Refresh sets from BackgroundColor.
  setAutoFillBackground(true);
  auto edit = [this, services](TEditModel& m) { return new TOPWZEdit(&m, services, this); };
  ePESEL = edit(model->ePESEL);
  eNazwiskoDziecka = edit(model->eNazwiskoDziecka);
  eImieDziecka = edit(model->eImieDziecka);
  eDataUrDziecka = edit(model->eDataUrDziecka);
  eKwota = {edit(model->eKwota[0]), edit(model->eKwota[1])};

  auto* root = new QVBoxLayout(this);
  lyPesel = new QWidget(this);
  auto* pl = new QHBoxLayout(lyPesel);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->addWidget(new QLabel(QStringLiteral("PESEL"), lyPesel));
  ePESEL->setParent(lyPesel);
  pl->addWidget(ePESEL, 1);
  lPESELStatus = new QLabel(lyPesel);
  lPESELStatus->setStyleSheet(QStringLiteral("color: #8b0000;"));
  pl->addWidget(lPESELStatus, 1);
  root->addWidget(lyPesel);

  lyDane = new QWidget(this);
  auto* dl = new QHBoxLayout(lyDane);
  dl->setContentsMargins(0, 0, 0, 0);
  for (TOPWZEdit* e : {eNazwiskoDziecka, eImieDziecka, eDataUrDziecka}) {
    e->setParent(lyDane);
    dl->addWidget(e);
  }
  root->addWidget(lyDane);

  auto* months = new QGridLayout;
  months->addWidget(new QLabel(QStringLiteral("Miesiące ulgi"), this), 0, 0);
  // Grid columns: 0 the person, 1 the whole-year box, 2 the word between them and the months, 3 to
  // 14 the months, 15 the amount. January (m = 0) lands in column 3 and December (m = 11) in
  // column 14.
  for (int m = 0; m < 12; ++m) months->addWidget(new QLabel(QString::fromLatin1(kMiesiace[m]), this), 0, m + 3);
  lAlbo = new QLabel(QStringLiteral("albo"), this);
  months->addWidget(lAlbo, 0, 2);
  lyMiesMalzonka = new QWidget(this);
  lyMiesMalzonka->hide();  // a marker of the spouse's row: its boxes are enabled through it
  for (int mal = 0; mal < 2; ++mal) {
    months->addWidget(new QLabel(mal ? QStringLiteral("małżonek") : QStringLiteral("podatnik"), this), mal + 1, 0);
    cCalyRok[std::size_t(mal)] = new TWZCheckBoxUi(&model->cCalyRok[std::size_t(mal)], QStringLiteral("cały rok"), this);
    months->addWidget(cCalyRok[std::size_t(mal)], mal + 1, 1);
    for (int m = 0; m < 12; ++m) {
      auto* c = new TWZCheckBoxUi(&model->cMiesiace[std::size_t(mal)][std::size_t(m)], QString(), this);
      cMiesiace[std::size_t(mal)][std::size_t(m)] = c;
      months->addWidget(c, mal + 1, m + 3);
      // Qt emits clicked for the user's action and not for setChecked, so Refresh does not come
      // back here. The model counts months from 1, the arrays from 0: the box at index 4 reports
      // month 5.
      connect(c, &QCheckBox::clicked, this, [this, mal, m](bool checked) {
        FModel->MiesiacClick(mal, m + 1, checked);
        Q_EMIT Changed();
      });
    }
    connect(cCalyRok[std::size_t(mal)], &QCheckBox::clicked, this, [this, mal](bool checked) {
      FModel->CalyRokClick(mal, checked);
      Q_EMIT Changed();
    });
    eKwota[std::size_t(mal)]->setMaximumWidth(110);
    months->addWidget(eKwota[std::size_t(mal)], mal + 1, 15);
  }
  months->addWidget(new QLabel(QStringLiteral("Kwota ulgi"), this), 0, 15);
  root->addLayout(months);

  connect(ePESEL, &QLineEdit::textEdited, this, [this](const QString& text) {
    FModel->PeselChange(text);
    Q_EMIT Changed();
  });
  connect(ePESEL, &TOPWZEdit::Left, this, [this] {
    FModel->PeselExit();
    Q_EMIT Changed();
  });
  for (TOPWZEdit* e : {eNazwiskoDziecka, eImieDziecka, eDataUrDziecka}) {
    connect(e, &TOPWZEdit::Left, this, [this] {
      FModel->DaneExit();
      Q_EMIT Changed();
    });
    connect(e, &TOPWZEdit::EnterPressed, this, [this] {
      FModel->DaneExit();
      Q_EMIT Changed();
    });
  }
  for (TOPWZEdit* e : {ePESEL, eNazwiskoDziecka, eImieDziecka, eDataUrDziecka, eKwota[0], eKwota[1]})
    e->installEventFilter(this);
  Refresh();
}

// Reports the focus entering one of the six edits. PeselEnter runs before ControlEnter, and just
// for the PESEL edit. The event is then passed on, because the edit still needs it to take the
// focus.
bool TUlgaNaDziecko_FrameUi::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == ePESEL) FModel->PeselEnter();
    FModel->ControlEnter();
    Q_EMIT Changed();
  }
  return QFrame::eventFilter(watched, event);
}

void TUlgaNaDziecko_FrameUi::Refresh() {
  const TUlgaNaDziecko_Frame& m = *FModel;
  for (TOPWZEdit* e : {ePESEL, eNazwiskoDziecka, eImieDziecka, eDataUrDziecka, eKwota[0], eKwota[1]}) e->Refresh();
  for (std::size_t mal = 0; mal < 2; ++mal) {
    cCalyRok[mal]->Refresh();
    for (std::size_t i = 0; i < 12; ++i) {
      cMiesiace[mal][i]->Refresh();
      // The box's own Refresh has just set its enabling, so these flags can only narrow it. A
      // spouse's month stays enabled when its own model, the month's flag and
      // lyMiesMalzonkaEnabled agree; calling the box's Refresh later would lose the last two.
      if (!m.lMiesiaceEnabled[i]) cMiesiace[mal][i]->setEnabled(false);
    }
    if (mal == 1 && !m.lyMiesMalzonkaEnabled) {
      cCalyRok[mal]->setEnabled(false);
      for (TWZCheckBoxUi* c : cMiesiace[mal]) c->setEnabled(false);
    }
    // Comes after the edits' own Refresh, so the frame's flags have the last word on the amounts.
    eKwota[mal]->setReadOnly(m.eKwotaReadOnly[mal]);
    eKwota[mal]->setEnabled(m.eKwotaEnabled[mal]);
  }
  lyMiesMalzonka->setEnabled(m.lyMiesMalzonkaEnabled);
  lyDane->setVisible(m.lyDaneVisible);
  lyPesel->setVisible(m.lyPeselVisible);
  lAlbo->setVisible(m.lAlboVisible);
  lPESELStatus->setVisible(m.lPESELStatusVisible);
  lPESELStatus->setText(m.lPESELStatusText);
  // The model gives the colour without the leading hash sign. An empty value leaves the palette as
  // it is.
  if (!m.BackgroundColor.isEmpty()) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(QLatin1Char('#') + m.BackgroundColor));
    setPalette(p);
  }
}

// ---- child-number row -----------------------------------------------------------------------------------

TButtonsTrackBarFrameUi::TButtonsTrackBarFrameUi(TButtonsTrackBarFrame* model, QWidget* parent)
    : QWidget(parent), FModel(model) {
  setMinimumHeight(28);
  Refresh();
}

void TButtonsTrackBarFrameUi::Refresh() {
  const std::vector<TButtonsTrackBarFrame::TButton>& model = FModel->Buttons();
  bool same = model.size() == FButtons.size();
  // Buttons are compared by count and tag. While these match, the widgets are kept and just their
  // pressed state is updated.
  for (std::size_t i = 0; same && i < model.size(); ++i)
    same = FButtons[i]->property("tag").toInt() == model[i].Tag;
  if (!same) {
    qDeleteAll(FButtons);
    FButtons.clear();
    for (const TButtonsTrackBarFrame::TButton& b : model) {
      auto* p = new QPushButton(b.Caption, this);
      p->setCheckable(true);
      p->setAutoDefault(false);
      p->setProperty("tag", b.Tag);
      const int number = b.Tag;
      connect(p, &QPushButton::clicked, this, [this, number] { Q_EMIT Clicked(number); });
      // A child widget created after its parent was shown stays hidden until it is shown
      // explicitly.
      p->show();
      FButtons.push_back(p);
    }
    Place();
  }
  for (std::size_t i = 0; i < model.size(); ++i) {
    // A checkable button flips itself on a click; this puts it back to what the model says.
    const QSignalBlocker block(FButtons[i]);
    FButtons[i]->setChecked(model[i].Down);
  }
}

void TButtonsTrackBarFrameUi::Place() {
  if (FButtons.empty()) return;
  // No layout is used, so widths are whole pixels: three buttons in 100 pixels get 33 each, at 0,
  // 33 and 66. An empty row has returned already, which avoids dividing by zero.
  const int w = std::max(1, width() / int(FButtons.size()));
  for (std::size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->setGeometry(int(i) * w, 0, w, height());
}

void TButtonsTrackBarFrameUi::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}
