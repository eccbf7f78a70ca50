/*
 * Leads the user through three frames of a wizard dialog: season tickets, months worked and
 * commuted for each job, and a summary. Each frame checks its own input and names the class of the
 * next one, while later frames and the dialog's result getters find earlier frames with
 * FindFrameByClass and read them directly. The months live in the rows step's FModel; row widgets
 * only point at their entry, change it and redraw from it. The calculated costs are handed out
 * only while the summary is the current frame. The ticket sum list is reached through one
 * replaceable set of hooks shared by the whole program.
 */
#include "help/ui/uObliczenieKosztowPracySP_Form.h"

#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/uColorUtils.h"
#include "help/ui/uPrzewodnikControls.h"
#include "help/ui/uPrzewodnikDataModule.h"
#include "platform/TextFormat.h"
#include "platform/ui/ProgramResourceImages.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace {

// The form view's sum list by default.
TSumatorHooks& SumatorHooks() {
  // Starts with the default hooks on first use; SetSumatorHooks later replaces them for every
  // tickets frame at once.
  static TSumatorHooks hooks = DefaultSumatorHooks();
  return hooks;
}

const QColor kDarkGreen(0x00, 0x64, 0x00);
const QColor kDarkMagenta(0x8B, 0x00, 0x8B);

QString MoneyText(Currency value) { return Format(QStringLiteral("%m"), {value}, ZlotyFormatSettings()); }

// Bold and underline are set on every call, so leaving them out switches them off rather than
// keeping the widget's earlier style.
void SetPixelFont(QWidget* w, int pixels, bool bold = false, bool underline = false) {
  QFont f = w->font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setUnderline(underline);
  w->setFont(f);
}

// The sum button: a grey-outlined callout pointing right at the edit, with
// the standard gradient and the sum picture at its left.
class TSumatorButton : public QToolButton {
 public:
  explicit TSumatorButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("FSumatorCalloutRectangle"));
    setCursor(Qt::PointingHandCursor);
    try {
      FSum = LoadResourceBitmap(QStringLiteral("Sum_PNG"));
    } catch (...) {
      // Without the program's icons the button shows the callout only.
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal callout = 6;
    // The half-pixel offsets put the 1-pixel outline on pixel centres, and 6 pixels at the right
    // are left for the tip. A button 28 by 24 has its body from 0.5 to 21.5 and its tip reaching
    // 27.5 at height 12.
    const QRectF body(0.5, 0.5, width() - callout - 1, height() - 1);
    QPainterPath path;
    path.addRoundedRect(body, 3, 3);
    QPainterPath tip;
    tip.moveTo(body.right(), height() / 2.0 - 4);
    tip.lineTo(width() - 0.5, height() / 2.0);
    tip.lineTo(body.right(), height() / 2.0 + 4);
    tip.closeSubpath();
    // Merging the two shapes gives one outline, with no line drawn between body and tip.
    path = path.united(tip);
    QBrush fill = SetDefaultGradient();
    if (QGradient* g = const_cast<QGradient*>(fill.gradient())) {
      // The gradient is given in the rectangle's own coordinates.
      g->setCoordinateMode(QGradient::ObjectMode);
      fill = QBrush(*g);
    }
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(fill);
    p.drawPath(path);
    // The picture is centred vertically: at a height of 24 it starts at 2.
    if (!FSum.isNull()) p.drawImage(QRectF(1, (height() - 20) / 2.0, 20, 20), FSum);
  }

 private:
  QImage FSum;
};

}  // namespace

// The first hook edits the list in place and returns whether to take it; the second turns a list
// into its total.
TSumatorHooks DefaultSumatorHooks() {
  return {[](QWidget* owner, QString& list) {
            return ShowSumatorTooltip(owner, QStringLiteral("kwota za bilety"), QStringLiteral("#,##0.00"), list);
          },
          [](const QString& list) { return GetSumatorTotal(list); }};
}

// Either hook may be empty: without Show the sum button does nothing, and without Total the list
// counts as zero.
void SetSumatorHooks(TSumatorHooks hooks) { SumatorHooks() = std::move(hooks); }

// ---- one row ------------------------------------------------------------------------------------------------

TMiesiacePracyButtons::TMiesiacePracyButtons(QWidget* owner, TMiesiacePracy* marks) : QFrame(owner), FMarks(marks) {
  // The row does not own its marks; it keeps the pointer it was given, so the marks must exist for
  // as long as the row is refreshed or clicked.
  resize(566, kHeight);
  l_praca = new QLabel(QStringLiteral("miesiące pracy:"), this);
  l_praca->setObjectName(QStringLiteral("l_praca"));
  l_praca->setGeometry(0, 0, 176, 30);
  l_praca->setWordWrap(true);
  SetPixelFont(l_praca, 11, true);
  l_dojazd = new QLabel(QStringLiteral("z dojazdem z innej miejscowości:"), this);
  l_dojazd->setObjectName(QStringLiteral("l_dojazd"));
  l_dojazd->setGeometry(0, 30, 158, 30);
  l_dojazd->setWordWrap(true);
  SetPixelFont(l_dojazd, 10);
  auto* arrow = new QLabel(this);
  arrow->setGeometry(160, 36, 18, 18);
  const QImage a = PrzewodnikImage(TPrzewodnikDataModule::kArrowRight2);
  if (!a.isNull()) arrow->setPixmap(QPixmap::fromImage(a).scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* note = new QLabel(QStringLiteral("(nie było dodatku za rozłąkę)"), this);
  note->setGeometry(206, 60, 330, 18);
  SetPixelFont(note, 10);

  const auto button = [this](const QString& text, int x, int y, int w, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 26);
    // In a dialog Qt makes push buttons auto-default, so Enter could press a month; this turns
    // that off.
    b->setAutoDefault(false);
    // A mouse click does not move the focus here, but Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    b->setIconSize(QSize(18, 18));
    return b;
  };
  miesAll = button(QStringLiteral("√"), 178, 2, 26, QStringLiteral("miesAll"));
  dojazdAll = button(QStringLiteral("√"), 178, 32, 26, QStringLiteral("dojazdAll"));
  for (int m = 1; m <= 12; ++m) {
    // Columns are 27 pixels apart for buttons 26 wide. Month 1 starts at 206 and month 12 at 503,
    // ending at 529, short of the delete button at 538.
    const int x = 206 + (m - 1) * 27;
    mies[m] = button(QString(), x, 2, 26, QStringLiteral("mies%1").arg(m));
    mies[m]->setCheckable(true);
    mies[m]->setProperty("Tag", m);
    dojazd[m] = button(QString(), x, 32, 26, QStringLiteral("dojazd%1").arg(m));
    dojazd[m]->setProperty("Tag", m);
    // Qt has already flipped the checkable button when clicked arrives. The model decides what the
    // click means, and Done then sets the button to the model's state.
    connect(mies[m], &QPushButton::clicked, this, [this, m] {
      FMarks->ClickMiesiac(m);
      Done();
    });
    connect(dojazd[m], &QPushButton::clicked, this, [this, m] {
      FMarks->ClickDojazd(m);
      Done();
    });
  }
  connect(miesAll, &QPushButton::clicked, this, [this] {
    FMarks->ClickMiesiaceAll();
    Done();
  });
  connect(dojazdAll, &QPushButton::clicked, this, [this] {
    FMarks->ClickDojazdAll();
    Done();
  });
  bDelete = button(QString(), 538, 2, 26, QStringLiteral("bDelete"));
  bDelete->setIcon(PrzewodnikIcon(TPrzewodnikDataModule::kCross));
  connect(bDelete, &QPushButton::clicked, this, [this] {
    // The owner removes the row from inside this click, so it must not destroy the row before the
    // handler returns.
    if (OnDelete) OnDelete(this);
  });
  Refresh();
}

// Redraws all 24 month buttons from the marks, so no button state needs to be trusted between
// clicks. If March is worked without commuting, the upper button has a tick and the lower one
// shows "3."; with commuting both have ticks; if it is not worked, the upper shows "3." and the
// lower is blank.
void TMiesiacePracyButtons::Refresh() {
  const QIcon tick = PrzewodnikIcon(TPrzewodnikDataModule::kTick);
  for (int m = 1; m <= 12; ++m) {
    const TMiesiacePracy::TMiesiac state = FMarks->GetMiesiace(m);
    const QString number = QString::number(m) + QLatin1Char('.');
    // Setting the state in code emits no clicked signal, so Refresh does not call itself through
    // the handlers.
    mies[m]->setChecked(state.jest);
    mies[m]->setIcon(state.jest ? tick : QIcon());
    mies[m]->setText(state.jest ? QString() : number);
    QPushButton* d = dojazd[m];
    // A month not worked has a blank commuting button that does not stay
    // pressed (a press marks the month worked with commuting).
    d->setCheckable(state.jest);
    // This has to follow setCheckable, because Qt ignores setChecked on a button that is not
    // checkable.
    d->setChecked(state.dojazd);
    d->setIcon(state.dojazd ? tick : QIcon());
    d->setText(state.jest && !state.dojazd ? number : QString());
  }
}

// The buttons are redrawn before the owner is told, so a recalculation runs with the row already
// up to date.
void TMiesiacePracyButtons::Done() {
  Refresh();
  if (OnChange) OnChange();
}

// ---- steps ---------------------------------------------------------------------------------------------------

TObliczenieKosztowPracySP_Form* TObliczenieKosztowPracySP::CalculatorForm() const {
  // Gives null when the frame sits in another kind of wizard form, which callers have to check.
  return qobject_cast<TObliczenieKosztowPracySP_Form*>(PrzewodnikForm());
}

// The signals are connected only after all widgets exist, because their handlers reach across the
// whole frame. The closing Refresh then sets what is visible at the start.
TObliczenieKosztowPracySP_Bilety::TObliczenieKosztowPracySP_Bilety(QWidget* owner) : TObliczenieKosztowPracySP(owner) {
  resize(560, 339);
  Rectangle1->resize(size());
  l_Bilety = AddLabel(
      QStringLiteral("Czy %podatnik posiada imienne bilety okresowe, którymi może udokumentować koszty dojazdu?"), 20,
      16, 390, 60, 10, true);
  l_Bilety->setObjectName(QStringLiteral("l_Bilety"));
  SetPixelFont(l_Bilety, 15, true);
  l_Bilety->setWordWrap(true);
  c_MaBilety = new TSwitch(this);
  c_MaBilety->setObjectName(QStringLiteral("c_MaBilety"));
  c_MaBilety->move(420, 34);
  bInfo1 = new QToolButton(this);
  bInfo1->setObjectName(QStringLiteral("bInfo1"));
  bInfo1->setGeometry(522, 32, 28, 28);
  bInfo1->setAutoRaise(true);
  bInfo1->setIcon(PrzewodnikIcon(TPrzewodnikDataModule::kInfo));
  bInfo1->setIconSize(QSize(24, 24));
  // The hint has no click handler; eventFilter shows it while the pointer is over the button.
  bInfo1->installEventFilter(this);
  info1 = new QLabel(
      QStringLiteral("Wydatki (udokumentowane wyłącznie imiennymi biletami okresowymi) na dojazd do zakładu lub zakładów "
                     "pracy środkami transportu autobusowego, kolejowego, promowego lub komunikacji miejskiej."),
      this);
  info1->setObjectName(QStringLiteral("info1"));
  info1->setWordWrap(true);
  info1->setGeometry(180, 66, 370, 80);
  info1->setStyleSheet(QStringLiteral("background: #FFFFE8; border: 1px solid #808080; padding: 4px;"));
  info1->hide();

  l_Kwota = AddLabel(QStringLiteral("Poniesione i udokumentowane biletami imiennymi koszty dojazdów:"), 20, 104, 520, 24);
  l_Kwota->setObjectName(QStringLiteral("l_Kwota"));
  SetPixelFont(l_Kwota, 13);
  eKwotaBiletow = new QLineEdit(this);
  eKwotaBiletow->setObjectName(QStringLiteral("eKwotaBiletow"));
  eKwotaBiletow->setGeometry(300, 134, 190, 36);
  SetPixelFont(eKwotaBiletow, 18);
  eKwotaBiletow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  eKwotaBiletow->installEventFilter(this);
  l_zl = AddLabel(QStringLiteral("zł"), 496, 140, 30, 24);
  SetPixelFont(l_zl, 16);
  FSumatorCalloutRectangle = new TSumatorButton(this);
  // Sits directly left of the edit and is centred on it: x is 300 - 28 = 272 and y is 134 + (36 -
  // 24) / 2 = 140.
  FSumatorCalloutRectangle->setGeometry(eKwotaBiletow->x() - 28, eKwotaBiletow->y() + (eKwotaBiletow->height() - 24) / 2,
                                        28, 24);
  FSumatorCalloutRectangle->hide();
  // The edit keeps its focus when the button is pressed.
  FSumatorCalloutRectangle->setFocusPolicy(Qt::NoFocus);
  connect(FSumatorCalloutRectangle, &QToolButton::clicked, this, [this] { SumatorClick(); });

  l_CzyLiczyc = AddLabel(QStringLiteral("Kwota za bilety przekracza najwyższe koszty ryczałtowe.\n"
                                        "Czy mimo to kontynuować obliczanie\nkosztów ryczałtowych?"),
                         20, 206, 390, 70);
  l_CzyLiczyc->setObjectName(QStringLiteral("l_CzyLiczyc"));
  SetPixelFont(l_CzyLiczyc, 13);
  l_CzyLiczyc->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkMagenta.name()));
  cDalej = new TSwitch(this);
  cDalej->setObjectName(QStringLiteral("cDalej"));
  cDalej->move(420, 240);

  connect(c_MaBilety, &QAbstractButton::toggled, this, [this](bool on) {
    // Refresh has to come first: it enables the edit, and a disabled widget cannot take the focus.
    Refresh();
    if (on) eKwotaBiletow->setFocus();
    Changed();
  });
  connect(cDalej, &QAbstractButton::toggled, this, [this] { Changed(); });
  // textChanged also fires for text set by the program, which is why FFiltering and FOnSumator
  // exist.
  connect(eKwotaBiletow, &QLineEdit::textChanged, this, [this] { EditChanged(); });
  Refresh();
}

// With the switch off the amount is zero whatever the edit still holds, so turning it back on
// brings the typed amount back.
Currency TObliczenieKosztowPracySP_Bilety::KwotaBiletow() const {
  return c_MaBilety->IsChecked() ? ReadKwotaBiletow(eKwotaBiletow->text()) : Currency();
}

void TObliczenieKosztowPracySP_Bilety::Refresh() {
  const bool on = c_MaBilety->IsChecked();
  eKwotaBiletow->setEnabled(on);
  l_zl->setEnabled(on);
  l_Kwota->setEnabled(on);
  l_Kwota->setVisible(on);
  // The question about going on appears and vanishes as the amount crosses the limit. Hiding
  // cDalej does not reset it, so an earlier answer is still there when it returns.
  const bool over = BiletyPonadLimit(KwotaBiletow());
  l_CzyLiczyc->setVisible(over);
  cDalej->setVisible(over);
}

void TObliczenieKosztowPracySP_Bilety::EditChanged() {
  // Only digits and the decimal separator, typed or set by the program.
  if (FFiltering) return;
  const QString filtered = FilterKwotaText(eKwotaBiletow->text());
  if (filtered != eKwotaBiletow->text()) {
    FFiltering = true;
    // setText moves the cursor to the end, so its place is kept and capped to the shorter text.
    // With "12a" and the cursor at 3, the filtered "12" gets the cursor at 2.
    const int cursor = eKwotaBiletow->cursorPosition();
    eKwotaBiletow->setText(filtered);
    eKwotaBiletow->setCursorPosition(std::min<int>(cursor, int(filtered.size())));
    FFiltering = false;
  }
  Refresh();
  Changed();
  // An amount typed by hand no longer matches the sum list, so the list is dropped. FOnSumator
  // marks changes that come from the list or only reformat the amount.
  if (!FOnSumator) FSumator.clear();
}

// Events are only observed here and then passed to the base class, so the hint button and the edit
// still handle them normally.
bool TObliczenieKosztowPracySP_Bilety::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bInfo1) {
    if (event->type() == QEvent::Enter) {
      info1->show();
      info1->raise();
    } else if (event->type() == QEvent::Leave) {
      info1->hide();
    }
  } else if (watched == eKwotaBiletow) {
    if (event->type() == QEvent::FocusIn) {
      // The amount is left-aligned while being edited and goes back to the right when the focus
      // leaves.
      eKwotaBiletow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      FSumatorCalloutRectangle->show();
    } else if (event->type() == QEvent::FocusOut) {
      // Unreadable text is left as typed, so ValidateOK can still report it.
      if (IsReadableKwota(eKwotaBiletow->text())) {
        // The earlier value is put back instead of plain false, so a caller that had already set
        // the flag keeps it.
        const bool keep = FOnSumator;
        FOnSumator = true;  // a rewrite of the same amount keeps the sum list
        eKwotaBiletow->setText(KwotaEditText(ReadKwotaBiletow(eKwotaBiletow->text())));
        FOnSumator = keep;
      }
      eKwotaBiletow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      FSumatorCalloutRectangle->hide();
    }
  }
  return TObliczenieKosztowPracySP::eventFilter(watched, event);
}

void TObliczenieKosztowPracySP_Bilety::SumatorClick() {
  const TSumatorHooks& hooks = SumatorHooks();
  if (!hooks.Show) return;
  // Works on a copy, so the stored list survives when the editor returns false.
  QString list = FSumator;
  if (!hooks.Show(this, list)) return;
  FSumator = list;
  const Currency total = hooks.Total ? hooks.Total(list) : Currency();
  // Without the flag, the setText below would reach EditChanged and clear the list just stored.
  FOnSumator = true;
  TFormatSettings fs = PolishFormatSettings();
  // The edit accepts only digits and the decimal separator, so the amount is written without
  // thousands separators.
  fs.ThousandSeparator = QChar();
  // A zero total empties the edit instead of writing a zero, and ValidateOK then asks for an
  // amount.
  eKwotaBiletow->setText(total.IsZero() ? QString() : CurrToStr(total, fs));
  FOnSumator = false;
}

// A preset amount above zero switches the tickets on and overwrites the edit, also when Init runs
// again; a zero preset leaves the user's input alone.
void TObliczenieKosztowPracySP_Bilety::Init() {
  if (TObliczenieKosztowPracySP_Form* form = CalculatorForm())
    if (form->KwotaBiletow_Def() > Currency()) {
      c_MaBilety->SetIsChecked(true);
      eKwotaBiletow->setText(KwotaEditText(form->KwotaBiletow_Def()));
    }
  Refresh();
}

bool TObliczenieKosztowPracySP_Bilety::ValidateOK() {
  // The edit is judged only while the switch is on; the two messages tell an empty amount from an
  // unreadable one.
  if (!c_MaBilety->IsChecked() || IsReadableKwota(eKwotaBiletow->text())) return true;
  ShowWarning(eKwotaBiletow->text().trimmed().isEmpty() ? QStringLiteral("Proszę wpisać kwotę za bilety!")
                                                        : QStringLiteral("Nie mogę rozpoznać kwoty za bilety!"));
  return false;
}

TPrzewodnikFrameClass TObliczenieKosztowPracySP_Bilety::GetNextPrzewodnikClass() {
  // No next class means the wizard has no further step. That is so when the tickets exceed the
  // limit and the user has not asked to go on.
  if (BiletyPonadLimit(KwotaBiletow()) && !cDalej->IsChecked()) return nullptr;
  return &TObliczenieKosztowPracySP_IleNaEtacie::staticMetaObject;
}

// ---- rows step -----------------------------------------------------------------------------------------------

TObliczenieKosztowPracySP_IleNaEtacie::TObliczenieKosztowPracySP_IleNaEtacie(QWidget* owner)
    : TObliczenieKosztowPracySP(owner) {
  resize(601, 388);
  Rectangle1->resize(size());
  const QString lines[] = {QStringLiteral("Każdy %podatnik ma prawo do uwzględnienia zryczałtowanych"),
                           QStringLiteral("kosztów pracy w związku: "), QStringLiteral("- z dojazdem z innej miejscowości,"),
                           QStringLiteral("- z wieloma \"etatami\" w jednym czasie."),
                           QStringLiteral("zaznacz miesiące pracy i dojazdy:")};
  // The lines are 17 pixels apart from y = 4. The fifth, in bold, ends at 89, just above the
  // scroll area at 92.
  for (int i = 0; i < 5; ++i) {
    QLabel* l = AddLabel(lines[i], 15, 4 + i * 17, 570, 17);
    SetPixelFont(l, 13, i == 4);
  }
  VertScrollBox1 = new QScrollArea(this);
  VertScrollBox1->setObjectName(QStringLiteral("VertScrollBox1"));
  VertScrollBox1->setGeometry(5, 92, 591, 250);
  VertScrollBox1->setFrameShape(QFrame::NoFrame);
  VertScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows and the add button are children of this box, so they scroll together. The scroll area
  // takes ownership of it, and Arrange sets its height.
  FRowsBox = new QWidget;
  FRowsBox->setObjectName(QStringLiteral("rows"));
  FRowsBox->resize(576, 120);
  VertScrollBox1->setWidget(FRowsBox);
  bAddPraca = new QPushButton(QStringLiteral("Kolejna praca"), FRowsBox);
  bAddPraca->setObjectName(QStringLiteral("bAddPraca"));
  bAddPraca->setIcon(PrzewodnikIcon(TPrzewodnikDataModule::kPlus));
  bAddPraca->setAutoDefault(false);
  bAddPraca->resize(130, 26);
  connect(bAddPraca, &QPushButton::clicked, this, [this] { AddPraca(); });
  l_Obliczonakwota = AddLabel(QStringLiteral("Obliczona kwota:"), 15, 350, 430, 24);
  l_Obliczonakwota->setObjectName(QStringLiteral("l_Obliczonakwota"));
  SetPixelFont(l_Obliczonakwota, 14, true);
  l_max = AddLabel(QString(), 450, 350, 140, 24);
  l_max->setObjectName(QStringLiteral("l_max"));
  SetPixelFont(l_max, 14, true, true);
  l_max->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkMagenta.name()));
  l_max->hide();
  // The model already holds its first entry, so this row only attaches to it; later rows come from
  // FModel.Add in AddPraca.
  AddRow(0)->setObjectName(FModel.Name(0));  // MiesiacePracyButtons1, "mp1"
  Arrange();
}

TMiesiacePracyButtons* TObliczenieKosztowPracySP_IleNaEtacie::AddRow(int modelIndex) {
  // The row keeps the address of its marks, so the model must not move an entry when others are
  // added or deleted.
  auto* row = new TMiesiacePracyButtons(FRowsBox, &FModel.Row(modelIndex));
  row->setObjectName(FModel.Name(modelIndex));
  row->OnChange = [this] { Recompute(); };
  row->OnDelete = [this](TMiesiacePracyButtons* r) { DeleteRow(r); };
  row->show();
  FMiesiacePracy.append(row);
  return row;
}

// The model entry is made first, then its widget. Arrange has to run before the scroll, since it
// puts the add button below the new row.
void TObliczenieKosztowPracySP_IleNaEtacie::AddPraca() {
  AddRow(FModel.Add());
  Arrange();
  Recompute();
  VertScrollBox1->ensureWidgetVisible(bAddPraca);
}

void TObliczenieKosztowPracySP_IleNaEtacie::DeleteRow(TMiesiacePracyButtons* row) {
  const int i = FMiesiacePracy.indexOf(row);
  // A row already taken off the list is ignored, so a repeated call cannot delete another job's
  // marks.
  if (i < 0) return;
  FMiesiacePracy.removeAt(i);
  // The marks go with the row; the row itself once its button's press ends.
  row->OnChange = nullptr;
  row->OnDelete = nullptr;
  row->hide();
  row->deleteLater();
  // The entry is looked up by the row's marks rather than by its place on screen. Nothing may use
  // this row's marks afterwards, although the hidden widget lives a little longer.
  FModel.Delete(FModel.IndexOf(row->Marks()));
  Arrange();
  Recompute();
}

void TObliczenieKosztowPracySP_IleNaEtacie::Arrange() {
  int y = 0;
  for (int i = 0; i < FMiesiacePracy.size(); ++i) {
    TMiesiacePracyButtons* row = FMiesiacePracy[i];
    // Captions follow the position on screen, so deleting one job renumbers those below it.
    SetLabel(row->l_praca, TKosztyPracyRows::Caption(i));
    row->setGeometry(0, y, FRowsBox->width() - 15, TMiesiacePracyButtons::kHeight);
    y += TMiesiacePracyButtons::kHeight;
  }
  bAddPraca->move(4, y + 5);
  // The box must grow with the rows or the scroll area could not reach the button. The button is
  // 26 high, so the box ends 35 pixels below the last row.
  FRowsBox->resize(FRowsBox->width(), y + 5 + bAddPraca->height() + 4);
}

// Every change of marks or rows ends here, so the shown amount follows the model. The extra line
// at the right is hidden when its text is empty.
void TObliczenieKosztowPracySP_IleNaEtacie::Recompute() {
  const TKosztyPracyWynik w = FModel.Obliczenia(false);
  SetLabel(l_Obliczonakwota, w.obliczeniaTx);
  const QString max = MaxLineText(w);
  SetLabel(l_max, max);
  l_max->setVisible(!max.isEmpty());
}

void TObliczenieKosztowPracySP_IleNaEtacie::Init() {
  Arrange();
  Recompute();
}

bool TObliczenieKosztowPracySP_IleNaEtacie::ValidateOK() {
  if (TPrzewodnikCustomForm* form = PrzewodnikForm())
    if (auto* bilety = qobject_cast<TObliczenieKosztowPracySP_Bilety*>(
            form->FindFrameByClass(&TObliczenieKosztowPracySP_Bilety::staticMetaObject)))
      if (bilety->KwotaBiletow() > Currency()) return true;
  // One month marked in any of the jobs is enough.
  if (FModel.AnyWorked()) return true;
  ShowWarning(QStringLiteral("Nie zaznaczono żadnego miesiąca!"));
  return false;
}

TPrzewodnikFrameClass TObliczenieKosztowPracySP_IleNaEtacie::GetNextPrzewodnikClass() {
  return &TObliczenieKosztowPracySP_podsumowanie::staticMetaObject;
}

// ---- summary -------------------------------------------------------------------------------------------------

TObliczenieKosztowPracySP_podsumowanie::TObliczenieKosztowPracySP_podsumowanie(QWidget* owner)
    : TObliczenieKosztowPracySP(owner) {
  const QString captions[] = {QStringLiteral("Kwota \"KUP\" ustawowych %podatnika"),
                              QStringLiteral("Były dojazdy z innej miejscowości:"),
                              QStringLiteral("Wiele stosunków pracy w jednym miesiącu"),
                              QStringLiteral("Kwota wydatków na bilety imienne")};
  // The three arrays run in parallel with the captions: entry i gives the member to fill and its
  // object name. The members are set only in the loop below, at heights 24, 96, 168 and 240.
  QLabel** values[] = {&l_kwotaKosztow_value, &l_Dojazdy_value, &l_WieleEtatow_value, &l_kwotaBiletow_value};
  const char* names[] = {"l_kwotaKosztow_value", "l_Dojazdy_value", "l_WieleEtatow_value", "l_kwotaBiletow_value"};
  for (int i = 0; i < 4; ++i) {
    QLabel* caption = AddLabel(captions[i], 15, 24 + i * 72, 330, 56);
    caption->setWordWrap(true);
    SetPixelFont(caption, 18);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(kDarkGreen.name()));
    QLabel* value = AddLabel(QStringLiteral("?"), 345, 24 + i * 72, 172, 56);
    value->setObjectName(QLatin1String(names[i]));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The first and last values are money and start large and bold; the two in between hold "tak"
    // or "nie".
    const bool amount = i == 0 || i == 3;
    SetPixelFont(value, amount ? 23 : 18, amount);
    *values[i] = value;
  }
}

// Reads the earlier frames afresh on each call, so going back and changing months or tickets shows
// once Init runs again. A frame that is not found leaves "?" in its values.
void TObliczenieKosztowPracySP_podsumowanie::Init() {
  TPrzewodnikCustomForm* form = PrzewodnikForm();
  auto* rows = form ? qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(
                          form->FindFrameByClass(&TObliczenieKosztowPracySP_IleNaEtacie::staticMetaObject))
                    : nullptr;
  auto* bilety = form ? qobject_cast<TObliczenieKosztowPracySP_Bilety*>(
                            form->FindFrameByClass(&TObliczenieKosztowPracySP_Bilety::staticMetaObject))
                      : nullptr;
  // Both start at zero, so the size comparison at the end also works when a frame is not found.
  Currency koszty, biletyKwota;
  if (rows) {
    const TKosztyPracyWynik w = rows->Obliczenia(false);
    koszty = w.Przyslugujaca();
    SetLabel(l_Dojazdy_value, w.bylDojazd ? QStringLiteral("tak") : QStringLiteral("nie"));
    SetLabel(l_WieleEtatow_value, w.byloWieleEtatow ? QStringLiteral("tak") : QStringLiteral("nie"));
    SetLabel(l_kwotaKosztow_value, MoneyText(koszty));
  } else {
    for (QLabel* l : {l_Dojazdy_value, l_WieleEtatow_value, l_kwotaKosztow_value}) SetLabel(l, QStringLiteral("?"));
  }
  if (bilety) {
    biletyKwota = bilety->KwotaBiletow();
    SetLabel(l_kwotaBiletow_value, MoneyText(biletyKwota));
  } else {
    SetLabel(l_kwotaBiletow_value, QStringLiteral("?"));
  }
  // The larger amount in 23 points, the smaller in 18; equal ones both 23.
  SetPixelFont(l_kwotaKosztow_value, koszty < biletyKwota ? 18 : 23, true);
  // With costs of 300 and tickets of 500, the costs shrink to 18 and the tickets stay at 23.
  SetPixelFont(l_kwotaBiletow_value, biletyKwota < koszty ? 18 : 23, true);
}

// ---- the dialog ----------------------------------------------------------------------------------------------

TObliczenieKosztowPracySP_Form::TObliczenieKosztowPracySP_Form(QWidget* owner) : TPrzewodnikCustomForm(owner) {
  setWindowTitle(QStringLiteral("Przewodnik - koszty pracy"));
  l_TITLE->setWordWrap(true);
  l_TITLE2 = AddTitleLabel(QStringLiteral("l_TITLE2"), 14);
  l_TITLE2->setWordWrap(true);
  l_TITLE2->hide();
  // Fades the background picture to 3 percent, if it carries an opacity effect at all.
  if (auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(Image1->graphicsEffect())) opacity->setOpacity(0.03);
  resize(width(), kClientHeight);
  SetTitle(QStringLiteral("Obliczenie przysługujących kosztów pracy %podatnika"));
}

int TObliczenieKosztowPracySP_Form::TitleBottom() const {
  // isHidden is used because isVisible would be false for every child until the dialog itself is
  // shown. QRect's bottom is one less than top plus height, hence the + 1: a label at 40 with
  // height 20 ends at 59, and the content starts at 65.
  if (l_TITLE2 && !l_TITLE2->isHidden()) return l_TITLE2->geometry().bottom() + 1 + 5;
  return TPrzewodnikCustomForm::TitleBottom();
}

void TObliczenieKosztowPracySP_Form::Layout() {
  // The base class goes first, since the second title is placed under the first one's final
  // position.
  TPrzewodnikCustomForm::Layout();
  // Covers a layout pass that comes before the second title has been created.
  if (!l_TITLE2) return;
  const int w = width() - 30;
  l_TITLE2->setGeometry(15, l_TITLE->geometry().bottom() + 3, w, l_TITLE2->heightForWidth(w));
  // While frames slide their position belongs to the animation, so the current frame is fitted
  // only when it is at rest.
  if (!Sliding() && CurrentFrame()) CurrentFrame()->setGeometry(FrameArea());
}

void TObliczenieKosztowPracySP_Form::SetZrodlo(TObliczenieKosztowPracySP_Zrodlo zrodlo) {
  FZrodlo = zrodlo;
  const QString text = ZrodloTitle2(zrodlo);
  SetPrzewodnikLabelText(l_TITLE2, text, KogoPrzewodnik());
  // A source without a second title hides the label. TitleBottom then falls back to the base
  // value, so the layout has to be run again.
  l_TITLE2->setVisible(!text.isEmpty());
  Layout();
}

void TObliczenieKosztowPracySP_Form::CreateFirstFrame() {
  ShowFrame(CreateNextFrame(&TObliczenieKosztowPracySP_Bilety::staticMetaObject));
}

void TObliczenieKosztowPracySP_Form::SetKwotaBiletow_Def(Currency value) {
  FKwotaBiletow_Def = value;
  // The tickets step reads the preset in Init, so an amount set after that frame is shown appears
  // at once. On another step this only refreshes that step.
  if (CurrentFrame()) CurrentFrame()->Init();
}

// Gives 1 for an accepted dialog and 2 for any other way of closing it, not Qt's own codes.
int TObliczenieKosztowPracySP_Form::ShowModal() { return exec() == QDialog::Accepted ? 1 : 2; }

// The ticket amount is filled in whenever the tickets frame is found, even if the user stopped
// there. The costs and the two flags are added only on the summary; otherwise obliczonokoszty is
// false and they keep their defaults.
TObliczeniaKosztow TObliczenieKosztowPracySP_Form::GetObliczenia() {
  TObliczeniaKosztow o;
  if (auto* bilety = qobject_cast<TObliczenieKosztowPracySP_Bilety*>(
          FindFrameByClass(&TObliczenieKosztowPracySP_Bilety::staticMetaObject)))
    o.KwotaKosztowBiletow = bilety->KwotaBiletow();
  o.obliczonokoszty = qobject_cast<TObliczenieKosztowPracySP_podsumowanie*>(CurrentFrame()) != nullptr;
  if (!o.obliczonokoszty) return o;
  if (auto* rows = qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(
          FindFrameByClass(&TObliczenieKosztowPracySP_IleNaEtacie::staticMetaObject))) {
    const TKosztyPracyWynik w = rows->Obliczenia(false);
    o.PrzyslugujacaKwotaKosztow = w.Przyslugujaca();
    o.jestDojazd = w.bylDojazd;
    o.jestWieleEtatow = w.byloWieleEtatow;
  }
  return o;
}

// Leaves counts untouched unless the summary is current and the rows frame is found, so the caller
// must pass it in with usable values.
void TObliczenieKosztowPracySP_Form::GetObliczenia2(TObliczeniaKosztow2& counts) {
  if (!qobject_cast<TObliczenieKosztowPracySP_podsumowanie*>(CurrentFrame())) return;
  if (auto* rows = qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(
          FindFrameByClass(&TObliczenieKosztowPracySP_IleNaEtacie::staticMetaObject)))
    counts = rows->Obliczenia2(false);
}

std::unique_ptr<IObliczenieKosztowPracySP_Form> CreateObliczenieKosztowPracySP(QWidget* owner) {
  // The caller owns the dialog. If owner is its Qt parent, it must be released before owner goes,
  // because a parent deletes its children too.
  return std::make_unique<TObliczenieKosztowPracySP_Form>(owner);
}
