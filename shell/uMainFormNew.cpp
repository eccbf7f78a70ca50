// The main window's new settlements: the start tiles and their pop-ups,
// the kind list, the questions about the taxpayer's marriage with their
// "Twórz" decision, the filing-deadline question, the stand-alone
// statements' files and the settlement made from a pre-filled return.

#include "shell/uMainForm.h"

#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uComponents.h"
#include "platform/TextFormat.h"
#include "shell/uHistoryOpenFilesModule.h"
#include "shell/uShellUtils.h"
#include "taxyear/Tq2017_Limity.h"
#include "vosk2lib/UVosk2LibUtils.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives a null image when the core or its icon module is absent, so callers pass the result on
// without a check of their own.
QImage IconOf(const QImage& (TIconsModule::*getter)() const) {
  return Core && Core->IconsModule() ? (Core->IconsModule()->*getter)() : QImage();
}

// The main window owns the frame through Qt parenthood, and Qt::Popup makes a click outside close
// it. The vertical layout installed here is the one PopupButton and the builder reach through
// popup->layout(), so it must exist before a row is added.
QFrame* MakePopup(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent, Qt::Popup);
  p->setObjectName(QLatin1String(name));
  p->setFrameShape(QFrame::Box);
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(8, 8, 8, 8);
  return p;
}

// Appends a row to the pop-up's own layout and returns it so that the caller can connect the
// click. The popup must come from MakePopup, or have a layout already, because layout() is used
// unchecked.
QPushButton* PopupButton(QFrame* popup, const QString& caption, const char* name = nullptr) {
  auto* b = new QPushButton(caption, popup);
  if (name) b->setObjectName(QLatin1String(name));
  b->setFlat(true);
  b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
  popup->layout()->addWidget(b);
  return b;
}

}  // namespace

// ---- the start page's pop-ups ----------------------------------------------------------------

void TMainForm::BuildNewRozliczeniePopups() {
  // The kind list: its first row leads on to the marriage questions, the other four create a
  // settlement of a fixed kind at once. Those four do not hide the list themselves; the guard in
  // NoweRozliczenieKind does it once the creation is over.
  FNewRozliczenieCornerButtonPopup = MakePopup(this, "NewRozliczenieCornerButtonPopup");
  // The heading with its info button, whose hint tells which kind changes
  // keep every datum.
  auto* heading = new QWidget(FNewRozliczenieCornerButtonPopup);
  heading->setObjectName(QStringLiteral("RodzajRozliczeniaHeading"));
  auto* headingRow = new QHBoxLayout(heading);
  headingRow->setContentsMargins(0, 0, 0, 0);
  auto* header = new QLabel(QStringLiteral("Rodzaj rozliczenia"), heading);
  QFont bold = header->font();
  bold.setBold(true);
  header->setFont(bold);
  headingRow->addWidget(header);
  auto* info = new TSpeedButton(heading);
  info->setObjectName(QStringLiteral("SpeedButton22"));
  info->setAutoRaise(true);
  info->AssignBitmap(IconOf(&TIconsModule::Info));
  info->setFixedSize(20, 20);
  info->SetHint(QStringLiteral(
      "Zmianę sposobu rozliczenia można wykonać w dowolnym momencie na każdy inny, ale bez utraty "
      "danych tylko:\r\n\r\n- z rozliczenia podatnika na rozliczenie osoby samotnie wychowującej dziecko i "
      "odwrotnie,\r\n- z rozliczenia podatnika na rozliczenie małżonków osobno lub razem,\r\n- z "
      "rozliczenia małżonków osobno na rozliczenie razem i odwrotnie.\r\n\r\nMałżonkom "
      "zalecamy wykorzystanie możliwości rozliczenia razem lub osobno."));
  info->SetHintTextAlgin(Qt::AlignLeft);
  info->ShowHintOnClick = true;
  info->LeaveHintOpen = true;
  headingRow->addWidget(info);
  headingRow->addStretch(1);
  FNewRozliczenieCornerButtonPopup->layout()->addWidget(heading);
  connect(PopupButton(FNewRozliczenieCornerButtonPopup, QStringLiteral("automatycznie")), &QPushButton::clicked, this,
          Command([this] {
            // This list goes before the questions open, as both pop-ups are placed under the same
            // tile.
            FNewRozliczenieCornerButtonPopup->hide();
            CornerButton1Click();
          }));
  connect(PopupButton(FNewRozliczenieCornerButtonPopup, QStringLiteral("podatnika")), &QPushButton::clicked, this,
          Command([this] { NoweRozliczeniePodatnika(); }));
  connect(PopupButton(FNewRozliczenieCornerButtonPopup, QStringLiteral("osoby samotnie wychowującej dzieci")),
          &QPushButton::clicked, this, Command(&TMainForm::NoweRozliczenieSamotnie));
  connect(PopupButton(FNewRozliczenieCornerButtonPopup, QStringLiteral("małżonków razem")), &QPushButton::clicked,
          this, Command(&TMainForm::NoweRozliczenieRazem));
  connect(PopupButton(FNewRozliczenieCornerButtonPopup, QStringLiteral("małżonków osobno")), &QPushButton::clicked,
          this, Command(&TMainForm::NoweRozliczenieOsobno));

  // Two stand-alone statements; their click handlers hide this pop-up themselves before opening a
  // window.
  FNewWniosekPopup = MakePopup(this, "NewWniosekPopup");
  connect(PopupButton(FNewWniosekPopup, QStringLiteral("emeryta / rencisty o przekazanie 1% (PIT-OP)"),
                      "SpeedButton16"),
          &QPushButton::clicked, this, Command(&TMainForm::SpeedButton16Click));
  connect(PopupButton(FNewWniosekPopup, QStringLiteral("podatnika o rozliczenie podatku (PIT-WZ)"), "SpeedButton17"),
          &QPushButton::clicked, this, Command(&TMainForm::SpeedButton17Click));

  FNewRozliczenieSettingPopup = MakePopup(this, "NewRozliczenieSettingPopup");
  QLayout* l = FNewRozliczenieSettingPopup->layout();
  // Makes an answer box and files it in FNewCheckBoxes under its number, which is how the other
  // methods find it. The numbers are identities, not positions: 8 follows 5, and 6 is not used
  // here. The toggle handler reads boxes 1, 2, 3, 5 and 8 and FLayout32, so no box may be toggled
  // before all of them are built.
  const auto box = [this](QWidget* parent, int number, const QString& text) {
    auto* c = new QCheckBox(ReplaceRok(text), parent);
    c->setObjectName(u"CheckBox" + QString::number(number));
    FNewCheckBoxes[number] = c;
    connect(c, &QCheckBox::toggled, this, Command([this, c] { NewRozliczenieCheckBoxChange(c); }));
    return c;
  };
  auto* q = new QLabel(ReplaceRok(QStringLiteral("Czy podatnik w %ROK% roku był w prawomocnym związku małżeńskim:")),
                       FNewRozliczenieSettingPopup);
  q->setObjectName(QStringLiteral("Label72"));
  l->addWidget(q);
  // The first two answers carry an info button whose hint names the year.
  const auto withHint = [this, l](QCheckBox* c, const char* name, const QString& hint) {
    auto* row = new QWidget(FNewRozliczenieSettingPopup);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The box was created as a child of the pop-up; it moves into the row so that it stands beside
    // its info button.
    c->setParent(row);
    h->addWidget(c);
    auto* info = new QToolButton(row);
    info->setObjectName(QLatin1String(name));
    info->setAutoRaise(true);
    if (Core && Core->IconsModule()) info->setIcon(QIcon(QPixmap::fromImage(Core->IconsModule()->ImageByName(QStringLiteral("Info")))));
    info->setToolTip(ReplaceRok(hint));
    h->addWidget(info);
    h->addStretch(1);
    l->addWidget(row);
  };
  withHint(box(FNewRozliczenieSettingPopup, 1, QStringLiteral("wcale")), "SpeedButton18",
           QStringLiteral("Przez cały %ROK% rok podatnik nie miał małżonka (był kawalerem, panną, rozwodnikiem, "
                          "wdowcem - małżonek zmarł przed %ROK% rokiem)"));
  withHint(box(FNewRozliczenieSettingPopup, 2, QStringLiteral("cały rok")), "SpeedButton19",
           QStringLiteral("Związek małżeński był zawarty przed %ROK% rokiem."));
  l->addWidget(box(FNewRozliczenieSettingPopup, 3, QStringLiteral("część roku")));
  // Box 4 belongs to no exclusive group. It can be checked along with any answer, and
  // CornerButton4Click rejects the combinations that contradict it.
  QCheckBox* died = box(FNewRozliczenieSettingPopup, 4,
                        QStringLiteral("zaznacz jeśli współmałżonek zmarł w trakcie lub po upływie %ROK% r. przed "
                                       "złożeniem zeznania podatkowego"));
  died->setStyleSheet(QStringLiteral("margin-left: 16px;"));
  l->addWidget(died);
  FLayout32 = new QWidget(FNewRozliczenieSettingPopup);
  FLayout32->setObjectName(QStringLiteral("Layout32"));
  auto* g = new QVBoxLayout(FLayout32);
  g->setContentsMargins(16, 0, 0, 0);
  auto* wsp = new QLabel(QStringLiteral("Czy między małżonkami była wspólność majątkowa przez cały 2017 r."), FLayout32);
  wsp->setObjectName(QStringLiteral("Label85"));
  g->addWidget(wsp);
  // Boxes 5 and 8 are the two answers to one question; NewRozliczenieCheckBoxChange keeps them
  // from being checked together.
  g->addWidget(box(FLayout32, 5, QStringLiteral("Tak")));
  g->addWidget(box(FLayout32, 8, QStringLiteral("Nie")));
  // Matches the starting state, in which box 2 is unchecked. From then on the toggle handler
  // switches this part on and off.
  FLayout32->setEnabled(false);
  l->addWidget(FLayout32);
  l->addWidget(box(FNewRozliczenieSettingPopup, 7, QStringLiteral("Podatnik jest osobą samotnie wychowującą dziecko(-ci)")));
  auto* create = new QPushButton(QStringLiteral("Twórz"), FNewRozliczenieSettingPopup);
  create->setObjectName(QStringLiteral("CornerButton4"));
  connect(create, &QPushButton::clicked, this, Command(&TMainForm::CornerButton4Click));
  l->addWidget(create);

  // The start tiles open the pop-ups; the open tile opens a file.
  const struct {
    // Object name of the tile button, looked up among the window's children; a tile that is not
    // found is skipped.
    const char* tile;
    void (TMainForm::*run)();
  } tiles[] = {{"NoweRozliczenieTile", &TMainForm::CornerButton1Click},
               {"NowyWniosekTile", &TMainForm::CornerButton3Click},
               {"OtworzTile", &TMainForm::OpenRozliczenie}};
  for (const auto& t : tiles)
    if (auto* b = findChild<QToolButton*>(QLatin1String(t.tile))) {
      // Drops whatever was connected to the tile's click before, so that one click runs one
      // command. Without it a handler connected earlier would run as well.
      disconnect(b, &QToolButton::clicked, nullptr, nullptr);
      connect(b, &QToolButton::clicked, this, Command(t.run));
    }
}

// Null for a number outside 1 to 8. Callers should also expect no box for 6, since the builder
// makes none.
QCheckBox* TMainForm::NewRozliczenieCheckBox(int Number) const {
  return Number >= 1 && Number <= 8 ? FNewCheckBoxes[Number] : nullptr;
}

// Works on a copy, because QString::replace changes the string it is called on. All occurrences
// go, in any letter case: with a tax year of 2017, "%ROK% r." becomes "2017 r.".
QString TMainForm::ReplaceRok(const QString& Text) const {
  QString s = Text;
  return s.replace(QStringLiteral("%ROK%"), QString::number(Tq2017::GetRokPodatkowy()), Qt::CaseInsensitive);
}

// A call on a visible pop-up closes it, so code that needs it open has to hide it first, as
// NewRozliczenie and ReopenNewRozliczenieSettings do.
void TMainForm::TogglePopupUnder(QFrame* Popup, QWidget* Anchor, bool Centred) {
  if (Popup->isVisible()) {
    Popup->hide();
    return;
  }
  // The size is settled before the position, because centring uses the pop-up's width.
  Popup->adjustSize();
  // Global coordinates of the anchor's bottom left corner. Without an anchor the pop-up opens at
  // the window's top left corner.
  QPoint at = Anchor ? Anchor->mapToGlobal(QPoint(0, Anchor->height())) : mapToGlobal(QPoint(0, 0));
  // Half the difference in width: under a 200 pixel anchor a 120 pixel pop-up moves 40 to the
  // right, and a 300 pixel one moves 50 to the left.
  if (Anchor && Centred) at.rx() += (Anchor->width() - Popup->width()) / 2;
  Popup->move(at);
  Popup->show();
}

void TMainForm::CornerButton1Click() {
  TogglePopupUnder(FNewRozliczenieSettingPopup, findChild<QWidget*>(QStringLiteral("NoweRozliczenieTile")), false);
}

void TMainForm::CornerButton2Click() {
  TogglePopupUnder(FNewRozliczenieCornerButtonPopup, findChild<QWidget*>(QStringLiteral("NoweRozliczenieTile")),
                   false);
}

void TMainForm::CornerButton3Click() {
  TogglePopupUnder(FNewWniosekPopup, findChild<QWidget*>(QStringLiteral("NowyWniosekTile")), false);
}

// Hiding comes first because CornerButton1Click toggles: on a pop-up still visible it would close
// it. The boxes keep their marks, so the user corrects the answers instead of starting again.
void TMainForm::ReopenNewRozliczenieSettings() {
  FNewRozliczenieSettingPopup->hide();
  CornerButton1Click();
}

// Keeps boxes 1, 2 and 3 exclusive, and likewise 5 and 8, while still letting the user uncheck the
// last one. That is why plain check boxes are used and why CornerButton4Click must cope with no
// answer at all.
void TMainForm::NewRozliczenieCheckBoxChange(QCheckBox* Sender) {
  QCheckBox** c = FNewCheckBoxes;
  if (Sender && Sender->isChecked()) {
    // The boxes that may be unchecked below are silenced, so that setChecked does not call this
    // handler again from within itself. The blockers end with this block.
    const QSignalBlocker b1(c[1]), b2(c[2]), b3(c[3]), b5(c[5]), b8(c[8]);
    // Checking box 2, for example, clears 1 and 3. A sender outside the group, such as box 7,
    // matches nothing here and changes no other box.
    for (int group : {1, 2, 3})
      if (Sender == c[group])
        for (int other : {1, 2, 3})
          if (other != group) c[other]->setChecked(false);
    if (Sender == c[5]) c[8]->setChecked(false);
    if (Sender == c[8]) c[5]->setChecked(false);
  }
  // Runs for unchecking too and after the exclusions, so it sees the final state: checking box 1
  // or 3 clears box 2 and thereby disables the question on joint property.
  FLayout32->setEnabled(c[2]->isChecked());
}

// ---- the deadline ----------------------------------------------------------------------------

QDate TMainForm::Today() const { return TodayOverride ? TodayOverride() : QDate::currentDate(); }

// True means the caller may go on: the date has not passed, the kind has no deadline question, or
// the user answered "Tak". Creating a settlement and converting one both pass through here.
bool TMainForm::CheckDeadline(TDataTransfer_RodzajRozliczenia Kind) {
  // The stored number counts days from 30 December 1899, with the time of day as its fraction.
  // Floor drops the time: 43101.75 gives 43101, which is 1 January 2018.
  const QDate last = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(FDataMant0005656)));
  // The last day itself still counts as in time; the question starts on the day after.
  if (last >= Today()) return true;
  QString text;
  if (Kind == rrMalzonkowRazem)
    text = QStringLiteral(
        "Wybór i zmiana na rozliczenie małżonków razem na PIT-36 / PIT-37 nie jest możliwe po dniu "
        "<data>DataZlozeniaZeznSkalaMax</data> r. (art. 6 ust. 10 ustawy o PDoF) - z wyjątkiem składania korekt. "
        "Czy utworzyć \"Rozliczenie małżonków razem\" mimo to?");
  else if (Kind == rrOsobySamotnieWychowujacejDziecko)
    text = QStringLiteral(
        "Wybór i zmiana na rozliczenie osoby samotnie wychowującej dziecko na PIT-36 / PIT-37 nie jest możliwe po "
        "dniu <data>DataZlozeniaZeznSkalaMax</data> r. (art. 6 ust. 10 ustawy o PDoF) - z wyjątkiem składania "
        "korekt. Czy utworzyć \"Rozliczenie osoby samotnie wychowującej dziecko\" mimo to?");
  else
    return true;
  // The settlement's own date format is preferred; the Polish one stands in when the core or its
  // settings are absent.
  const TFormatSettings fs = Core && Core->FormulSettings() ? Core->FormulSettings()->FormatSettings()
                                                           : PolishFormatSettings();
  text.replace(QStringLiteral("<data>DataZlozeniaZeznSkalaMax</data>"), DateToStr(last, fs));
  // Any answer other than "Tak" counts as a refusal.
  return Ask(text, IconOf(&TIconsModule::Question), {QStringLiteral("Tak"), QStringLiteral("Nie")}) == u"Tak";
}

// ---- new settlements -------------------------------------------------------------------------

void TMainForm::NewRozliczenie() {
  // Hiding the current settlement may not succeed, so the flag is read again before showing. If it
  // is still visible, the second call is skipped and the old settlement stays.
  if (FRozliczenieVisible) SetRozliczenieVisible(false);
  if (!FRozliczenieVisible) SetRozliczenieVisible(true);
  ResetRodzajPopup();
  // NoweRozliczenieKind sets the lock, since its caller has already chosen a kind. Otherwise the
  // kind pop-up is offered here.
  if (!FLockOpenAddFormulList && FRozliczenieVisible) {
    // Hidden first so that the toggle on the next line is sure to open it.
    FPopupRodzajRozliczenia->hide();
    TogglePopupUnder(FPopupRodzajRozliczenia, rRodzajRozliczeniaPanel, false);
    // After a second the pop-up begins to shrink away, unless the mouse enters it or the kind
    // button, which stops the timer.
    FStartCloseRodzajComboBoxTimer->start();
  }
}

void TMainForm::NoweRozliczenieKind(TDataTransfer_RodzajRozliczenia Kind) {
  // Asked before any state changes, so a refusal leaves the current settlement and the pop-ups as
  // they are.
  if ((Kind == rrMalzonkowRazem || Kind == rrOsobySamotnieWychowujacejDziecko) && !CheckDeadline(Kind)) return;
  // Kept just for comparing addresses in TAfter. The object may be gone by then, so it must not be
  // dereferenced.
  const TRozliczenie* before = FRozliczenieVisible ? FRozliczenie.get() : nullptr;
  // The kind and the lock have to be set before NewRozliczenie runs; TAfter puts both back.
  FNewRodzajRozliczenia = Kind;
  FLockOpenAddFormulList = true;
  struct TAfter {
    TMainForm& w;
    const TRozliczenie* before;
    // Runs on leaving the method, also by an exception, so neither the lock nor the chosen kind
    // leaks into the next creation. The answers are applied only if a different settlement is now
    // in place; when the old one stayed, its address equals `before` and its data are left alone.
    ~TAfter() {
      w.FLockOpenAddFormulList = false;
      w.FNewRodzajRozliczenia = rrPodatnika;
      if (w.FRozliczenieVisible && w.FRozliczenie && w.FRozliczenie.get() != before) w.ApplyNewRozliczenieSettings();
      w.SetZeznawikVisible(true);
      w.FNewRozliczenieCornerButtonPopup->hide();
      w.FNewRozliczenieSettingPopup->hide();
    }
  } after{*this, before};
  NewRozliczenie();
}

void TMainForm::NoweRozliczeniePodatnika() { NoweRozliczenieKind(rrPodatnika); }
void TMainForm::NoweRozliczenieSamotnie() { NoweRozliczenieKind(rrOsobySamotnieWychowujacejDziecko); }
void TMainForm::NoweRozliczenieRazem() { NoweRozliczenieKind(rrMalzonkowRazem); }
void TMainForm::NoweRozliczenieOsobno() { NoweRozliczenieKind(rrMalzonkowOsobno); }

void TMainForm::CornerButton4Click() {
  // Opens ApplyNewRozliczenieSettings for this one path. The guard closes it again on leaving, so
  // a settlement made later from the kind list does not take over old answers.
  FLockSetNewRozliczenieSettings = false;
  struct TRelock {
    bool& b;
    ~TRelock() { b = true; }
  } relock{FLockSetNewRozliczenieSettings};
  QCheckBox** c = FNewCheckBoxes;
  // The answers are read once, before any message or creation, and the whole decision below rests
  // on these copies.
  const bool wcale = c[1]->isChecked(), caly = c[2]->isChecked(), czesc = c[3]->isChecked();
  const bool zmarl = c[4]->isChecked(), tak = c[5]->isChecked(), nie = c[8]->isChecked();
  const bool samotnie = c[7]->isChecked();
  const QImage warning = IconOf(&TIconsModule::Warning);
  const QString ok = QStringLiteral("Ok");
  // The order of the branches matters: contradictory and incomplete answers are caught before the
  // plain cases. Box 4 presupposes a marriage lasting from the start of the year, so it does not
  // go with "wcale" or "część roku".
  if ((wcale || czesc) && zmarl) {
    Notice(ReplaceRok(QStringLiteral(
               "Popraw zaznaczenia - jeśli współmałżonek zmarł w trakcie lub po upływie %ROK% r. przed złożeniem "
               "zeznania podatkowego a małżeństwo trwało przynajmniej od początku %ROK% r. to zaznacz \"cały rok\".")),
           warning, ok);
    ReopenNewRozliczenieSettings();
  } else if (caly && samotnie && nie) {
    // Boxes 2, 8 and 7 lead here: the message tells the user to make two settlements, and the
    // first is created right after it.
    Notice(QStringLiteral("Utwórz dwa oddzielne rozliczenia dla współmałżonków. Program zaproponuje rozliczenie jako "
                          "osoba samotnie wychowująca dziecko dla jednego ze współmałżonków."),
           warning, ok);
    NoweRozliczenieSamotnie();
  } else if (caly && !tak && !nie) {
    // A full year of marriage needs the answer on joint property, because that decides between a
    // joint and a separate settlement.
    Notice(ReplaceRok(QStringLiteral("Popraw zaznaczenia - wybrano \"cały rok\" a nie podano informacji dotyczącej "
                                     "wspólności majątkowej przez cały %ROK% r.")),
           warning, ok);
    ReopenNewRozliczenieSettings();
  } else if (caly && samotnie && tak) {
    const QString answer = Ask(
        QStringLiteral("Program zaproponuje rozliczenie jako osoba samotnie wychowująca dziecko dla jednego ze "
                       "współmałżonków. Dla drugiego ze współmałżonków należy utworzyć oddzielne rozliczenie. Jeśli "
                       "chcesz rozliczyć się wspólnie z współmałżonkiem to odznacz \"Podatnik jest osobą samotnie "
                       "wychowującą dziecko\"."),
        IconOf(&TIconsModule::Question), {QStringLiteral("Twórz"), QStringLiteral("Powrót")});
    // Only "Powrót" goes back to the questions; any other answer creates the single parent's
    // settlement.
    if (answer == u"Powrót") ReopenNewRozliczenieSettings();
    else NoweRozliczenieSamotnie();
  } else if (samotnie) {
    // The full-year cases with box 7 have been dealt with above, so this one covers "wcale",
    // "część roku" or no answer about the marriage.
    NoweRozliczenieSamotnie();
  } else if (caly && tak) {
    // Box 7 is known to be unchecked from here on. A full year with joint property gives the joint
    // settlement, without it the separate one.
    NoweRozliczenieRazem();
  } else if (caly && nie) {
    NoweRozliczenieOsobno();
  } else if (czesc) {
    // Marriage for part of the year leads to separate settlement, whatever the marks in the joint
    // property boxes.
    NoweRozliczenieOsobno();
  } else if (wcale) {
    NoweRozliczeniePodatnika();
  } else {
    // Reached with no box checked, and also with just box 4 or the joint property boxes, as none
    // of them settles the kind alone.
    Notice(QStringLiteral("Nie dokonano wyboru(-ów)."), warning, ok);
    ReopenNewRozliczenieSettings();
  }
}

// Carries the marriage answers into the settlement just made. Called from the guard in
// NoweRozliczenieKind, it does nothing unless CornerButton4Click has opened the lock.
void TMainForm::ApplyNewRozliczenieSettings() {
  if (FLockSetNewRozliczenieSettings || !FRozliczenie) return;
  QCheckBox** c = FNewCheckBoxes;
  if (c[1]->isChecked()) MarkPodatnikBezMalzonka();
  const TIntf<IDataTransferSet>& set = FRozliczenie->DataTransferSet();
  TIntf<IPodatnik> malzonek = set ? set->GetPodatnik(kogo_malzonka) : TIntf<IPodatnik>();
  // The remaining answers are stored with the spouse, so a set that gives no spouse ends the work
  // here.
  if (!malzonek) return;
  // An unchecked box 4 writes nothing and leaves the stored value as it is.
  if (c[4]->isChecked())
    if (TIntf<IDataTransferBool> b = malzonek->GetMalzonekZmarl()) b->SetAsBool(true);
  // The stored value is the reverse of the question: "Tak" (box 5) writes false and "Nie" (box 8)
  // writes true. With neither checked nothing is written, so an unanswered question is not
  // recorded as an answer.
  if (c[5]->isChecked() || c[8]->isChecked())
    if (TIntf<IDataTransferBool> b = malzonek->GetBrakWspolnMajatkow()) b->SetAsBool(c[8]->isChecked());
}

void TMainForm::MarkPodatnikBezMalzonka() {
  // The answer lives with the taxpayer's identification data of the set.
  if (FRozliczenie) FRozliczenie->SetPodatnikBezMalzonka(true);
}

// ---- PIT-OP and PIT-WZ -----------------------------------------------------------------------

void TMainForm::SpeedButton16Click() {
  FNewWniosekPopup->hide();
  // The window saves through the callback and gets the final file name back through the `name`
  // reference. The callback's last argument is ignored, as this statement has no separate "save
  // as" path.
  if (StandaloneWindows.ShowPITOP)
    StandaloneWindows.ShowPITOP(QString(), QString(),
                                [this](QString& name, const QString& d, bool) { return SavePITOPFile(name, d); });
}

void TMainForm::SpeedButton17Click() {
  FNewWniosekPopup->hide();
  // Unlike PIT-OP, the "save as" request is passed on here and makes SaveStandalone ask for a file
  // again.
  if (StandaloneWindows.ShowPITWZ)
    StandaloneWindows.ShowPITWZ(QString(), QString(), [this](QString& name, const QString& d, bool saveAs) {
      return SavePITWZFile(name, d, saveAs);
    });
}

bool TMainForm::SavePITOPFile(QString& FileName, const QString& Data) {
  return SaveStandalone(FileName, Data, false, false);
}

bool TMainForm::SavePITWZFile(QString& FileName, const QString& Data, bool SaveAs) {
  return SaveStandalone(FileName, Data, true, SaveAs);
}

// Wraps the statement's data in a temporary settlement with a single document and writes that as
// an ordinary settlement file. True means the file was written; FileName then holds the name
// actually used.
bool TMainForm::SaveStandalone(QString& FileName, const QString& Data, bool PITWZ, bool SaveAs) {
  // Saving under another name keeps just the file name as a suggestion: "/a/b.Koltar2017" becomes
  // "b.Koltar2017".
  if (PITWZ && SaveAs) FileName = QFileInfo(FileName).fileName();
  const bool hasFolder = FileName.contains(u'/');
  // A name without a folder is only a proposal, so the dialog asks for the place. A full path is
  // written to directly.
  if (FileName.trimmed().isEmpty() || !hasFolder || (PITWZ && SaveAs)) {
    UpdateFileDialogFilters();
    QString offered = FileName.trimmed().isEmpty() ? GetSuggestName(nullptr) : FileName;
    const QString ext = u'.' + QFileInfo(offered).suffix();
    // Just the program's own extension is taken off the proposal: "PIT.Koltar2017" is offered as
    // "PIT", while "a.b" stays whole. AddExtToFileName handles the extension once a name is
    // chosen.
    if (ext.compare(QStringLiteral(".Koltar2017"), Qt::CaseInsensitive) == 0) offered.chop(ext.size());
    const QString chosen = RunFileDialog(true, offered);
    if (chosen.isEmpty()) return false;
    FileName = AddExtToFileName(chosen);
  } else {
    // The recent-files entry names the file as it is written.
    FileName = AddExtToFileName(FileName);
  }
  // A settlement separate from FRozliczenie, so saving a statement does not touch the one open in
  // the window.
  auto r = std::make_unique<TRozliczenie>(rrPodatnika, FDocumentServices);
  // The casts bring two different collection types to their common base, which the conditional
  // expression needs.
  TFormulCollection* documents = PITWZ ? static_cast<TFormulCollection*>(r->PITWZCollection())
                                        : static_cast<TFormulCollection*>(r->PITOPBISCollection());
  documents->AddExternal(kogo_podatnika);
  if (documents->Count() == 0) return false;
  // The document just added is taken as the last of its collection.
  TPITFormul* f = documents->GetFormul(documents->Count() - 1);
  const QString analytic = PITWZ ? QStringLiteral("PITWZ.Data") : QStringLiteral("PITOP.Data");
  if (TIntf<IDataTransferItem> item = FindItemByAnalyticText(f->DataTransferForm().get(), analytic)) {
    // PIT-WZ data are stored as Base64 and PIT-OP data as they come, so whatever reads them back
    // must make the same distinction.
    QString text = PITWZ ? EncodeTextBase64(Data) : Data;
    item->SetAsString(text);
  }
  // SaveRozliczenie reports success through this flag. It is cleared first, or a true left from an
  // earlier save would pass for success.
  FSaved = false;
  SaveRozliczenie(r.get(), FileName);
  if (!FSaved) return false;
  r.reset();
  // Reached only after a successful write, so a failed or cancelled save does not enter the recent
  // files.
  if (THistoryOpenFilesModule* h = HistoryOpenFiles()) h->Add(FileName);
  UpdateHistoryFiles();
  return true;
}

// ---- the pre-filled return -------------------------------------------------------------------

void TMainForm::LoadFromPFR() {
  // The open settlement has to be closed first. If it is still visible afterwards, the import
  // stops before anything is fetched.
  SetRozliczenieVisible(false);
  if (FRozliczenieVisible) return;
  QString xml;
  bool read = false;
  // The window takes no input while the return is being fetched. Both ways out enable it again,
  // the exception path before passing the exception on.
  setEnabled(false);
  try {
    // Without the service, `read` stays false and the method ends quietly, just as when nothing
    // was fetched.
    read = PFRServices.OpenFormAndReadXML && PFRServices.OpenFormAndReadXML(xml);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
  if (!read || xml.isEmpty()) return;
  // An ordinary individual settlement is created first, which brings up the settlement view; the
  // converted one then takes its place.
  NoweRozliczeniePodatnika();
  std::unique_ptr<TRozliczenie> converted;
  try {
    if (PFRServices.Convert) converted = PFRServices.Convert(xml);
  } catch (const std::exception&) {
    // A failed conversion ends like a missing converter: the null result leads to the error
    // message below.
    converted.reset();
  }
  if (FRozliczenie && converted) {
    // The tabs go while the forms they show still exist, because SetRozliczenie replaces the
    // settlement that owns them.
    if (FormsView.Clear) FormsView.Clear();
    SetRozliczenie(std::move(converted));
    // The handler is set on the settlement object, so the replacement needs its own for the undo
    // and redo entries to follow its snapshots.
    FRozliczenie->OnUndoRedoSave = [this](TRozliczenie*) { OnUndoRedoSave(); };
    if (FormsView.Rebuild) FormsView.Rebuild();
    SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
    UpdateTabItems(FRozliczenie->RodzajRozliczenia());
    return;
  }
  // Shared by two failures: no settlement was created to be replaced, or the conversion gave
  // nothing.
  Notice(QStringLiteral("Wystąpił błąd podczas odczytu zeznania."), IconOf(&TIconsModule::Error));
  // A return that cannot be read leaves no empty settlement behind.
  if (FRozliczenieVisible) SetRozliczenieVisible(false);
}
