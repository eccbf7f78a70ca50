/*
 * Runs the PIT-WZ request dialog over a TWZ_Form that the window owns and that decides on visible
 * tabs, warnings and closing. The constructor builds the pages over the form's fields, connects
 * the signals and then draws. From then on a user's action usually takes one path: its handler
 * passes a call of the form to Step, which runs it and lets RefreshAll copy the form's state to
 * the widgets. FRefreshing stops a refresh from starting inside another, FSyncingTabs marks tab
 * changes made by the code, and a one-shot timer serves refreshes the form leaves pending.
 */
#include "opwz/ui/UWZ_FormWindow.h"

#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UWZRehabilitacjaWindow.h"
#include "opwz/ui/UWZUlgaNaDzieckoFrameUi.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The label starts hidden; RefreshAll shows it when the form's flag for that panel is set.
QLabel* Warning(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("background: #fff3b0; color: #8b0000; padding: 4px;"));
  l->hide();
  return l;
}

// Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusiveness is
// switched off for the write. This lets the window show a group with nothing chosen, and lets the
// buttons be set one after another in any order. It is switched on again for the user's own
// clicks.
void SetRadio(QRadioButton* r, bool checked, bool enabled = true) {
  const QSignalBlocker block(r);
  r->setAutoExclusive(false);
  r->setChecked(checked);
  r->setAutoExclusive(true);
  r->setEnabled(enabled);
}

// A help button "H": its hint shows on a click (and as its tool tip).
QPushButton* HelpButton(const QString& hint, QWidget* parent) {
  auto* b = new QPushButton(QStringLiteral("H"), parent);
  b->setObjectName(QStringLiteral("help"));
  // In a QDialog a push button is auto-default unless told otherwise, and Enter in an edit could
  // then press it. The same call on other buttons here has the same effect.
  b->setAutoDefault(false);
  b->setMaximumWidth(24);
  b->setToolTip(hint);
  // The hint is captured by value, since the caller's string may be gone by the time of the click.
  // The tip appears at the button's lower left corner.
  QObject::connect(b, &QPushButton::clicked, b, [b, hint] {
    QToolTip::showText(b->mapToGlobal(QPoint(0, b->height())), hint, b);
  });
  return b;
}

const QString kMiesiaceHint =
    QStringLiteral("Należy wpisać łączną liczbę miesięcy ze wszystkich stosunków pracy (stosunków pokrewnych)");

// Shared by two warnings: Panel3 on the taxpayer's page and Panel4 on the spouse's.
const QString kPanel34 =
    QStringLiteral("Jednocześnie podano liczbę(-y) miesięcy (ew. zazn. kwadraty) i kwotę za bilety - popraw dane.");

}  // namespace

// The form is created in the initializer list because the edits and check boxes built below take
// pointers to its fields. The hooks and the set factory are moved into it, while `services` is
// kept as a plain pointer and must outlive the window.
TWZ_FormWindow::TWZ_FormWindow(IOPWZServices* services, TWZFormHooks hooks, QWidget* parent,
                               TWZSetFactory setFactory)
    : QDialog(parent),
      FForm(std::make_unique<TWZ_Form>(services, std::move(hooks), std::move(setFactory))),
      FServices(services) {
  setWindowTitle(QStringLiteral("PIT-WZ"));
  auto* root = new QVBoxLayout(this);
  auto* title = new QLabel(
      QStringLiteral("<b>WNIOSEK O SPORZĄDZENIE ZEZNANIA PODATKOWEGO<br>PRZEZ URZĄD SKARBOWY</b>"), this);
  title->setAlignment(Qt::AlignCenter);
  root->addWidget(title);
  auto* yearRow = new QHBoxLayout;
  yearRow->addStretch();
  yearRow->addWidget(new QLabel(QStringLiteral("za"), this));
  eRok = new TOPWZEdit(&FForm->eRok, services, this);
  eRok->setMaximumWidth(60);
  yearRow->addWidget(eRok);
  yearRow->addWidget(new QLabel(QStringLiteral("rok"), this));
  yearRow->addStretch();
  root->addLayout(yearRow);

  Tabs = new QTabWidget(this);
  // The pages are created without a parent; addTab below hands them to the tab widget.
  Pages[tWniosek] = BuildWniosek();
  Pages[tDanePodatnika] = BuildOsoba(false);
  Pages[tDaneMalzonka] = BuildOsoba(true);
  Pages[tUlgaNaDzieci] = BuildDzieci();
  Pages[tOPP] = BuildOPP();
  Pages[tWysylanie] = BuildWysylanie();
  const char* const captions[kWZTabCount] = {"Wniosek", "Dane podatnika", "Dane małżonka",
                                             "Ulga na dzieci", "OPP", "Wyślij"};
  // Tab t holds Pages[t], so a tab index and a TWZTab value are interchangeable. SyncTabs and the
  // currentChanged handler rely on this, and the captions must follow the same order.
  for (int t = 0; t < kWZTabCount; ++t) Tabs->addTab(Pages[std::size_t(t)], QString::fromUtf8(captions[t]));
  root->addWidget(Tabs, 1);
  bDalej = new QPushButton(QStringLiteral("Dalej"), this);
  bDalej->setAutoDefault(false);
  auto* dalejRow = new QHBoxLayout;
  dalejRow->addStretch();
  dalejRow->addWidget(bDalej);
  root->addLayout(dalejRow);

  // Step starts this timer when the form has a refresh pending. The tick then runs from the event
  // loop, after the current handler has returned; starting it again before it fires just restarts
  // the wait. The tick calls RefreshAll directly and so does not rearm the timer itself.
  FTempTimer = new QTimer(this);
  FTempTimer->setSingleShot(true);
  FTempTimer->setInterval(1);
  connect(FTempTimer, &QTimer::timeout, this, [this] {
    FForm->RefreshTick();
    RefreshAll();
  });
  // Connecting needs the widgets, so the pages come first. It also comes after addTab, whose first
  // call emits currentChanged; that signal therefore does not reach the form as a choice of the
  // user.
  Connect();
  RefreshAll();
}

TWZ_FormWindow::~TWZ_FormWindow() {
  // The controls go while the request they show still exists; the focus
  // moving away on the way asks for no refresh any more.
  FRefreshing = true;
  hide();
  // FForm is a member and would be destroyed before the QDialog base deletes its child widgets,
  // hence the deletion by hand. The direct children take the nested widgets with them.
  qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// ---- building -------------------------------------------------------------------------------------------

QWidget* TWZ_FormWindow::BuildWniosek() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* a = new QGroupBox(QStringLiteral("A. MIEJSCE SKŁADANIA WNIOSKU"), page);
  auto* al = new QHBoxLayout(a);
  eUS = new TOPWZEdit(&FForm->eUS, FServices, a);
  al->addWidget(eUS, 1);
  bUS = new QPushButton(QStringLiteral("wybierz"), a);
  al->addWidget(bUS);
  l->addWidget(a);
  auto* b = new QGroupBox(QStringLiteral("WYBÓR SPOSOBU OPODATKOWANIA"), page);
  auto* bl = new QVBoxLayout(b);
  r_ind = new QRadioButton(QStringLiteral("indywidualnie"), b);
  r_wsp = new QRadioButton(QStringLiteral("wspólnie z małżonkiem"), b);
  r_WspZm = new QRadioButton(QStringLiteral("wspólnie z małżonkiem zmarłym"), b);
  r_samotnie = new QRadioButton(QStringLiteral("w sposób przewidziany dla osób samotnie wychowujących dzieci"), b);
  // The hints run parallel to the radio buttons in the loop below; an empty one means no help
  // button. For example, r_wsp is second and gets hints[1]. A new kind needs an entry in both
  // lists.
  const QString hints[] = {
      QString(), QStringLiteral("wspólnie z małżonkiem, zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2 ustawy"),
      QStringLiteral("wspólnie z małżonkiem, zgodnie z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy"), QString()};
  int i = 0;
  // The four buttons share the parent b, which makes them one auto-exclusive group although each
  // sits in a row layout of its own.
  for (QRadioButton* r : {r_ind, r_wsp, r_WspZm, r_samotnie}) {
    auto* row = new QHBoxLayout;
    row->addWidget(r);
    if (!hints[i].isEmpty()) row->addWidget(HelpButton(hints[i], b));
    row->addStretch();
    bl->addLayout(row);
    ++i;
  }
  auto* malzenstwo = new QHBoxLayout;
  malzenstwo->addStretch();
  malzenstwo->addWidget(HelpButton(
      QStringLiteral("Jeżeli podatnik pozostaje w związku małżeńskim wniosek może być złożony wspólnie z małżonkiem albo\n"
                     "odrębnie przez każdego z małżonków. Wspólny wniosek małżonków podpisuje jeden z małżonków, co "
                     "traktuje\nsię na równi ze złożeniem przez niego oświadczenia o upoważnieniu go przez jego "
                     "współmałżonka do\nzłożenia tego wniosku. Oświadczenie to składa się pod rygorem "
                     "odpowiedzialności karnej za fałszywe zeznania."),
      b));
  bl->addLayout(malzenstwo);
  l->addWidget(b);
  l->addStretch();
  return page;
}

// Called once for the taxpayer (false) and once for the spouse (true); `mal` also serves as the
// index 0 or 1 into the widget and model arrays. The address box is built for the taxpayer alone,
// so its members have a single instance. The spouse's page gets an explanatory note in that place.
QWidget* TWZ_FormWindow::BuildOsoba(bool mal) {
  auto* page = new QWidget;
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget;
  scroll->setWidget(inner);
  auto* pl = new QVBoxLayout(page);
  pl->setContentsMargins(0, 0, 0, 0);
  pl->addWidget(scroll);
  auto* l = new QVBoxLayout(inner);
  TWZ_Form& f = *FForm;
  auto edit = [this](TEditModel& m, QWidget* parent) { return new TOPWZEdit(&m, FServices, parent); };

  auto* b = new QGroupBox(mal ? QStringLiteral("C. DANE IDENTYFIKACYJNE MAŁŻONKA")
                              : QStringLiteral("B. DANE IDENTYFIKACYJNE PODATNIKA"),
                          inner);
  auto* bl = new QGridLayout(b);
  eNumerIdent[mal] = edit(f.eNumerIdent[mal], b);
  bl->addWidget(eNumerIdent[mal], 0, 0);
  // The pair has its own container for two reasons: RefreshAll shows, hides and enables both
  // buttons through it, and as the only radio buttons under this parent they exclude just each
  // other.
  lyNipPesel[mal] = new QWidget(b);
  auto* rl = new QHBoxLayout(lyNipPesel[mal]);
  rl->setContentsMargins(0, 0, 0, 0);
  r_nip[mal] = new QRadioButton(QStringLiteral("NIP"), lyNipPesel[mal]);
  r_pesel[mal] = new QRadioButton(QStringLiteral("PESEL"), lyNipPesel[mal]);
  rl->addWidget(r_nip[mal]);
  rl->addWidget(r_pesel[mal]);
  bl->addWidget(lyNipPesel[mal], 0, 1);
  lIdentError[mal] = new QLabel(b);
  lIdentError[mal]->setStyleSheet(QStringLiteral("color: #8b0000;"));
  bl->addWidget(lIdentError[mal], 1, 0, 1, 2);
  eNazwisko[mal] = edit(f.eNazwisko[mal], b);
  eImie[mal] = edit(f.eImie[mal], b);
  eDataUr[mal] = edit(f.eDataUr[mal], b);
  bl->addWidget(eNazwisko[mal], 2, 0);
  bl->addWidget(eImie[mal], 2, 1);
  bl->addWidget(eDataUr[mal], 3, 0);
  l->addWidget(b);

  if (!mal) {
    auto* a = new QGroupBox(QStringLiteral("B. AKTUALNY ADRES ZAMIESZKANIA PODATNIKA"), inner);
    auto* al = new QGridLayout(a);
    eKraj = edit(f.eKraj, a);
    eWoj = edit(f.eWoj, a);
    ePow = edit(f.ePow, a);
    eGmi = edit(f.eGmi, a);
    bKraj = new QPushButton(QStringLiteral("..."), a);
    bWoj = new QPushButton(QStringLiteral("..."), a);
    bPow = new QPushButton(QStringLiteral("..."), a);
    bGmi = new QPushButton(QStringLiteral("..."), a);
    const std::pair<TOPWZEdit*, QPushButton*> picked[] = {{eKraj, bKraj}, {eWoj, bWoj}, {ePow, bPow}, {eGmi, bGmi}};
    int r = 0;
    for (const auto& [e, p] : picked) {
      p->setAutoDefault(false);
      p->setMaximumWidth(32);
      // Two pickers fit in a row, each taking a column for the edit and one for its button. The
      // fourth (r = 3) goes to row 1, columns 2 and 3.
      al->addWidget(e, r / 2, (r % 2) * 2);
      al->addWidget(p, r / 2, (r % 2) * 2 + 1);
      ++r;
    }
    eUli = edit(f.eUli, a);
    eNrD = edit(f.eNrD, a);
    eNrL = edit(f.eNrL, a);
    eMie = edit(f.eMie, a);
    eKodP = edit(f.eKodP, a);
    ePoc = edit(f.ePoc, a);
    al->addWidget(eUli, 2, 0, 1, 2);
    al->addWidget(eNrD, 2, 2);
    al->addWidget(eNrL, 2, 3);
    al->addWidget(eMie, 3, 0, 1, 2);
    al->addWidget(eKodP, 3, 2);
    al->addWidget(ePoc, 3, 3);
    l->addWidget(a);
  } else {
    auto* note = new QLabel(
        QStringLiteral("Należy wypełnić w przypadku wyboru sposobu opodatkowania \"wspólnie z małżonkiem\" lub "
                       "\"wspólnie z małżonkiem zmarłym\", lub jeżeli małżonkowie, bez względu na sposób rozliczenia "
                       "rocznego (indywidualnie albo wspólnie z małżonkiem), korzystają z odliczeń z tytułu ulgi "
                       "rehabilitacyjnej lub z ulgi na dzieci."),
        inner);
    note->setWordWrap(true);
    l->addWidget(note);
  }

  auto* k = new QGroupBox(mal ? QStringLiteral("INFORMACJE DODATKOWE (dla rozliczenia wspólnego z podatnikiem)")
                              : QStringLiteral("INFORMACJE DODATKOWE"),
                          inner);
  auto* kl = new QGridLayout(k);
  const QString kto = mal ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik");
  // From here m is this person's cost model and u the matching set of widgets; both are
  // references, so the assignments below fill the members themselves.
  TWZKoszty& m = f.Koszty[mal];
  TKosztyUi& u = Koszty[mal];
  const QString jeden = QStringLiteral("1. z jednego stosunku pracy (stosunków pokrewnych)");
  const QString wiele = QStringLiteral("2. z więcej niż jednego stosunku pracy (stosunków pokrewnych)");
  kl->addWidget(new QLabel(kto + QStringLiteral(" korzysta z kosztów uzyskania przychodów dla pracownika:"), k), 0, 0, 1,
                2);
  u.cJedenSP = new TWZCheckBoxUi(&m.cJedenSP, jeden, k);
  u.cWieleSP = new TWZCheckBoxUi(&m.cWieleSP, wiele, k);
  u.eIleSPpodstawowe = edit(m.eIleSPpodstawowe, k);
  kl->addWidget(u.cJedenSP, 1, 0);
  kl->addWidget(u.cWieleSP, 2, 0);
  kl->addWidget(u.eIleSPpodstawowe, 1, 1, 2, 1);
  kl->addWidget(HelpButton(kMiesiaceHint, k), 1, 2, 2, 1);
  kl->addWidget(new QLabel(QStringLiteral("podwyższonych w związku z zamieszkiwaniem poza miejscowością, w której "
                                          "znajduje się zakład pracy:"),
                           k),
                3, 0, 1, 2);
  u.cJedenSPdojazd = new TWZCheckBoxUi(&m.cJedenSPdojazd, jeden, k);
  u.cWieleSPdojazd = new TWZCheckBoxUi(&m.cWieleSPdojazd, wiele, k);
  u.eIleSPpodwyzszone = edit(m.eIleSPpodwyzszone, k);
  kl->addWidget(u.cJedenSPdojazd, 4, 0);
  kl->addWidget(u.cWieleSPdojazd, 5, 0);
  kl->addWidget(u.eIleSPpodwyzszone, 4, 1, 2, 1);
  kl->addWidget(HelpButton(kMiesiaceHint, k), 4, 2, 2, 1);
  kl->addWidget(new QLabel(QStringLiteral("w wysokości wydatków faktycznie poniesionych,\nudokumentowanych imiennymi "
                                          "biletami okresowymi:"),
                           k),
                6, 0);
  u.eKwotaZaBilety = edit(m.eKwotaZaBilety, k);
  kl->addWidget(u.eKwotaZaBilety, 6, 1);
  u.bKalkulator = new QPushButton(QStringLiteral("kalkulator"), k);
  kl->addWidget(u.bKalkulator, 6, 2);
  kl->addWidget(new QLabel(kto + QStringLiteral(" korzysta z ulgi rehabilitacyjnej:"), k), 7, 0);
  u.eKwotaUlgiReh = edit(m.eKwotaUlgiReh, k);
  kl->addWidget(u.eKwotaUlgiReh, 7, 1);
  u.bRehabilitacja = new QPushButton(QStringLiteral("rehabilitacja"), k);
  kl->addWidget(u.bRehabilitacja, 7, 2);
  for (QPushButton* p : {u.bKalkulator, u.bRehabilitacja}) p->setAutoDefault(false);
  l->addWidget(k);
  if (mal) {
    // Kept so that RefreshAll can hide the whole box. The two warnings have `inner` as parent, not
    // the box, so they can be seen while it is hidden.
    lyKosztyMalzonka = k;
    Panel2 = Warning(QStringLiteral("Zbędne informacje dodatkowe małżonka dla sposobu opodatkowania \"indywidualnie\" "
                                    "i \"w sposób przewidziany dla osób samotnie wychowujących dzieci\"."),
                     inner);
    Panel4 = Warning(kPanel34, inner);
    l->addWidget(Panel2);
    l->addWidget(Panel4);
  } else {
    Panel3 = Warning(kPanel34, inner);
    l->addWidget(Panel3);
  }
  l->addStretch();
  return page;
}

// Builds two panels, one for choosing the number of children and one for working on them; their
// visibility follows two separate flags of the form. The frames of the children are not created
// here but in SyncChildFrames, as the form's list demands.
QWidget* TWZ_FormWindow::BuildDzieci() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  l->addWidget(new QLabel(QStringLiteral("<b>D. ULGA NA DZIECI</b>"), page));
  QuickChoicePanel = new QWidget(page);
  auto* ql = new QHBoxLayout(QuickChoicePanel);
  ql->addWidget(new QLabel(QStringLiteral("Ile dzieci?"), QuickChoicePanel));
  for (std::size_t i = 0; i < bQuick.size(); ++i) {
    // Created without a caption: RefreshAll writes the current QuickNumbers on these buttons.
    bQuick[i] = new QPushButton(QuickChoicePanel);
    bQuick[i]->setAutoDefault(false);
    ql->addWidget(bQuick[i]);
  }
  bQuickMinus = new QPushButton(QStringLiteral("-"), QuickChoicePanel);
  bQuickPlus = new QPushButton(QStringLiteral("+"), QuickChoicePanel);
  ql->addWidget(bQuickMinus);
  ql->addWidget(bQuickPlus);
  l->addWidget(QuickChoicePanel);

  ChildPanel = new QWidget(page);
  auto* cl = new QGridLayout(ChildPanel);
  bAddChild = new QPushButton(QStringLiteral("+"), ChildPanel);
  bRemoveChild = new QPushButton(QStringLiteral("-"), ChildPanel);
  // The menu is not attached with setMenu; the handler of bRemoveChild in Connect opens it, so
  // removal takes a second, deliberate choice.
  RemoveMenu = new QMenu(bRemoveChild);
  RemoveMenu->addAction(QStringLiteral("Usuń edytowaną pozycję"), this, [this] {
    // The frame being removed lets go of the focus while its child exists.
    bRemoveChild->setFocus();
    Step([](TWZ_Form& f) { f.RemoveSelectedChild(); });
  });
  cl->addWidget(bAddChild, 0, 0);
  cl->addWidget(bRemoveChild, 0, 1);
  cl->addWidget(new QLabel(QStringLiteral("Kwota składek ZUS / KRUS"), ChildPanel), 0, 2);
  eKwotaSkladek[0] = new TOPWZEdit(&FForm->eKwotaSkladek[0], FServices, ChildPanel);
  eKwotaSkladek[1] = new TOPWZEdit(&FForm->eKwotaSkladek[1], FServices, ChildPanel);
  cl->addWidget(eKwotaSkladek[0], 0, 3);
  cl->addWidget(eKwotaSkladek[1], 0, 4);
  cl->addWidget(
      HelpButton(QStringLiteral(
                     "Kwota składek, o których mowa w art. 27f ust. 9 i 10 ustawy.\n"
                     " Należy wpisać kwotę składek, o których mowa w art. 26 ust. 1 pkt 2 i 2a oraz art. 27b ust. 1 i 2 "
                     "ustawy,\n tj. zapłaconych w roku podatkowym i podlegających odliczeniu (wykazanych przez płatnika "
                     "lub samodzielnie\n wpłaconych do ZUS lub zagranicznych systemów ubezpieczeń), pomniejszonych o "
                     "składki odliczone w PIT-36L, w\n PIT-28 lub wykazane jako odliczone w PIT-16A lub PIT-19A. W "
                     "przypadku obojga rodziców, opiekunów prawnych\n dziecka, rodziców zastępczych, którzy pozostają "
                     "w związku małżeńskim przez cały rok podatkowy, należy wypełnić\n zarówno poz. podatnika, jak i "
                     "poz. małżonka. Zasada ta obejmuje również podatnika, który zawarł związek\n małżeński przed "
                     "rozpoczęciem roku podatkowego, a jego małżonek zmarł w trakcie roku podatkowego."),
                 ChildPanel),
      0, 5);
  cBezObliczen = new TWZCheckBoxUi(&FForm->cBezObliczen, QStringLiteral("Kwoty ulgi obliczam samodzielnie"),
                                   ChildPanel);
  cl->addWidget(cBezObliczen, 1, 0, 1, 5);
  tbNumerDziecka = new TButtonsTrackBarFrameUi(&FForm->tbNumerDziecka, ChildPanel);
  cl->addWidget(tbNumerDziecka, 2, 0, 1, 5);
  l->addWidget(ChildPanel);

  ChildScroll = new QScrollArea(page);
  ChildScroll->setWidgetResizable(true);
  auto* inner = new QWidget;
  FChildLayout = new QVBoxLayout(inner);
  // This stretch stays the last item, since SyncChildFrames inserts the frames in front of it. It
  // keeps them at the top when they do not fill the area.
  FChildLayout->addStretch();
  ChildScroll->setWidget(inner);
  l->addWidget(ChildScroll, 1);
  return page;
}

// The name under the number is a label filled from the form, so the user enters the organisation
// by its KRS number or picks it with the button.
QWidget* TWZ_FormWindow::BuildOPP() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* e = new QGroupBox(QStringLiteral("E. WNIOSEK O PRZEKAZANIE 1% PODATKU NALEŻNEGO NA RZECZ ORGANIZACJI\n"
                                         "POŻYTKU PUBLICZNEGO (OPP)"),
                          page);
  auto* el = new QGridLayout(e);
  eKRS = new TOPWZEdit(&FForm->eKRS, FServices, e);
  bOPP = new QPushButton(QStringLiteral("wybierz"), e);
  lNazwaOPP = new QLabel(e);
  lNazwaOPP->setWordWrap(true);
  el->addWidget(eKRS, 0, 0);
  el->addWidget(bOPP, 0, 1);
  el->addWidget(HelpButton(QStringLiteral("Należy podać numer wpisu do Krajowego Rejestru Sądowego (numer KRS) "
                                          "organizacji wybranej z wykazu prowadzonego na podstawie odrębnych "
                                          "przepisów."),
                           e),
                0, 2);
  el->addWidget(lNazwaOPP, 1, 0, 1, 2);
  l->addWidget(e);
  auto* fbox = new QGroupBox(QStringLiteral("F. INFORMACJE UZUPEŁNIAJĄCE"), page);
  auto* fl = new QVBoxLayout(fbox);
  eCel = new TOPWZEdit(&FForm->eCel, FServices, fbox);
  cZgoda = new TWZCheckBoxUi(&FForm->cZgoda,
                             QStringLiteral("Wyrażam(-y) zgodę na przekazanie do OPP mojego/naszego imienia, nazwiska "
                                            "i adresu wraz z informacją o kwocie"),
                             fbox);
  auto* celRow = new QHBoxLayout;
  celRow->addWidget(eCel, 1);
  celRow->addWidget(
      HelpButton(QStringLiteral("Podatnicy, którzy wypełnili część E, mogą podać cel szczegółowy 1%."), fbox));
  fl->addLayout(celRow);
  auto* zgodaRow = new QHBoxLayout;
  zgodaRow->addWidget(cZgoda, 1);
  zgodaRow->addWidget(HelpButton(QStringLiteral("Podatnicy, którzy wypełnili część E, mogą wyrazić zgodę na "
                                                "przekazanie OPP\nswojego imienia, nazwiska i adresu wraz z informacją "
                                                "o przekazanej kwocie."),
                                 fbox));
  fl->addLayout(zgodaRow);
  l->addWidget(fbox);
  l->addStretch();
  return page;
}

QWidget* TWZ_FormWindow::BuildWysylanie() {
  auto* page = new QWidget;
  auto* l = new QVBoxLayout(page);
  auto* g = new QGroupBox(QStringLiteral("G. ADRES POCZTY ELEKTRONICZNEJ"), page);
  auto* gl = new QGridLayout(g);
  eEmail = new TOPWZEdit(&FForm->eEmail, FServices, g);
  bEmailCheck = new QPushButton(QStringLiteral("Sprawdź"), g);
  auto* note = new QLabel(
      QStringLiteral("Na wskazany adres urząd skarbowy prześle informację o sporządzeniu zeznania podatkowego."), g);
  note->setWordWrap(true);
  gl->addWidget(eEmail, 0, 0);
  gl->addWidget(bEmailCheck, 0, 1);
  gl->addWidget(note, 1, 0, 1, 2);
  l->addWidget(g);

  auto* buttons = new QHBoxLayout;
  bSprawdz = new QPushButton(QStringLiteral("sprawdź"), page);
  bZapisz = new QPushButton(QStringLiteral("zapisz"), page);
  // The narrow button exists to open the menu; bZapisz beside it saves directly. Both "Zapisz" and
  // the first menu item lead to Save(false), the second item to Save(true).
  auto* bZapiszMenu = new QPushButton(QStringLiteral("▾"), page);
  bZapiszMenu->setMaximumWidth(24);
  SaveMenu = new QMenu(bZapiszMenu);
  aZapisz = SaveMenu->addAction(QStringLiteral("Zapisz"));
  aZapiszJako = SaveMenu->addAction(QStringLiteral("Zapisz jako"));
  bZapiszMenu->setMenu(SaveMenu);
  bWyslij = new QPushButton(QStringLiteral("wyślij"), page);
  bZamknij = new QPushButton(QStringLiteral("zamknij"), page);
  for (QPushButton* p : {bSprawdz, bZapisz, bZapiszMenu, bWyslij, bZamknij}) {
    p->setAutoDefault(false);
    buttons->addWidget(p);
  }
  l->addLayout(buttons);

  auto* r = new QGroupBox(QStringLiteral("DANE ODEBRANE Z URZĘDU (e-Deklaracji)"), page);
  // RefreshAll enables or disables the edits and both buttons of the receipt together through this
  // box.
  ReceiptBlock = r;
  auto* rl = new QGridLayout(r);
  eNrRef = new TOPWZEdit(&FForm->eNrRef, FServices, r);
  eStatus = new TOPWZEdit(&FForm->eStatus, FServices, r);
  eStatusTx = new TOPWZEdit(&FForm->eStatusTx, FServices, r);
  // These fields show what the form holds about the receipt and are not for typing.
  for (TOPWZEdit* e : {eNrRef, eStatus, eStatusTx}) e->setReadOnly(true);
  rl->addWidget(new QLabel(QStringLiteral("Numer referencyjny:"), r), 0, 0);
  rl->addWidget(eNrRef, 0, 1);
  rl->addWidget(new QLabel(QStringLiteral("Status:"), r), 1, 0);
  rl->addWidget(eStatus, 1, 1);
  rl->addWidget(new QLabel(QStringLiteral("Opis statusu:"), r), 2, 0);
  rl->addWidget(eStatusTx, 2, 1);
  bPobierz = new QPushButton(QStringLiteral("pobierz"), r);
  bUPO = new QPushButton(QStringLiteral("UPO"), r);
  for (QPushButton* p : {bPobierz, bUPO}) p->setAutoDefault(false);
  rl->addWidget(bPobierz, 0, 2);
  rl->addWidget(bUPO, 1, 2);
  l->addWidget(r);
  l->addStretch();
  return page;
}

// ---- the user's steps -----------------------------------------------------------------------------------

template <class F>
void TWZ_FormWindow::Step(F step) {
  // The form is changed first and the window drawn from the result, so a handler need not know
  // which widgets its step affects. If a step runs while RefreshAll is working, the form still
  // changes but the nested refresh returns at once. The pending check comes last, because the step
  // itself may have asked for the delayed refresh.
  step(*FForm);
  RefreshAll();
  if (FForm->RefreshPending()) FTempTimer->start();
}

// Wires one person's widgets. The lambdas capture `mal` by value, as they run long after this call
// has ended. Most of what differs between the two persons is thus just the index handed to the
// form.
void TWZ_FormWindow::ConnectOsoba(bool mal) {
  auto ident = [this, mal] { Step([mal](TWZ_Form& f) { f.CheckIdent(mal, true); }); };
  connect(eNumerIdent[mal], &TOPWZEdit::Left, this, ident);
  connect(eNumerIdent[mal], &TOPWZEdit::EnterPressed, this, ident);
  for (QRadioButton* r : {r_nip[mal], r_pesel[mal]})
    connect(r, &QRadioButton::clicked, this, [this, mal] {
      // When clicked arrives, Qt has already switched the pair. Both states are copied to the form
      // before CheckIdent, which would otherwise work with the previous choice.
      Step([this, mal](TWZ_Form& f) {
        f.r_nip[mal].Checked = r_nip[mal]->isChecked();
        f.r_pesel[mal].Checked = r_pesel[mal]->isChecked();
        f.CheckIdent(mal, false);
      });
    });
  // Qt emits textEdited for the user's typing and not for setText, so text written by a refresh
  // does not start this step again.
  connect(eImie[mal], &QLineEdit::textEdited, this, [this] { Step([](TWZ_Form& f) { f.CheckImiona(); }); });
  for (TOPWZEdit* e : {eNazwisko[mal], eImie[mal], eDataUr[mal]})
    connect(e, &TOPWZEdit::Left, this, [this] { RefreshAll(); });
  TKosztyUi& u = Koszty[mal];
  // Pairs each box with a pointer to its member in TWZKoszty. One handler can then serve the four
  // boxes and tell KosztyClick which of them was clicked, for either person.
  const std::pair<TWZCheckBoxUi*, TWZCheckBox TWZKoszty::*> boxes[] = {{u.cJedenSP, &TWZKoszty::cJedenSP},
                                                                       {u.cWieleSP, &TWZKoszty::cWieleSP},
                                                                       {u.cJedenSPdojazd, &TWZKoszty::cJedenSPdojazd},
                                                                       {u.cWieleSPdojazd, &TWZKoszty::cWieleSPdojazd}};
  for (const auto& [box, member] : boxes)
    connect(box, &QCheckBox::clicked, this, [this, mal, member = member](bool checked) {
      Step([mal, member, checked](TWZ_Form& f) { f.KosztyClick(mal, member, checked); });
    });
  // Leaving one of these amounts asks the form to restart its delayed refresh; Step then starts
  // the timer if the form reports one pending.
  for (TOPWZEdit* e : {u.eIleSPpodstawowe, u.eIleSPpodwyzszone, u.eKwotaZaBilety, u.eKwotaUlgiReh})
    connect(e, &TOPWZEdit::Left, this, [this] { Step([](TWZ_Form& f) { f.RestartRefresh(); }); });
  // Just the taxpayer's relief amount updates the view while it is being typed.
  if (!mal)
    connect(u.eKwotaUlgiReh, &QLineEdit::textEdited, this, [this] { Step([](TWZ_Form& f) { f.ViewUpdate(); }); });
  connect(u.bKalkulator, &QPushButton::clicked, this, [this, mal] {
    Step([mal](TWZ_Form& f) { f.KalkulatorClick(mal); });
  });
  connect(u.bRehabilitacja, &QPushButton::clicked, this, [this, mal] {
    // The window passes the form a callback that opens the modal dialog. Step refreshes after
    // RehabilitacjaClick returns, so amounts changed in the dialog appear when it has closed.
    Step([this, mal](TWZ_Form& f) {
      f.RehabilitacjaClick(mal, [this](TWZRehabilitacja_Form& r) { TWZRehabilitacja_FormWindow::Run(r, FServices, this); });
    });
  });
  // Lets eventFilter catch typing in the amount while the form marks it read-only.
  u.eKwotaUlgiReh->installEventFilter(this);
}

void TWZ_FormWindow::Connect() {
  const std::pair<QRadioButton*, TWZRodzajRozliczenia> kinds[] = {
      {r_ind, wzrr_podatnika}, {r_wsp, wzrr_maloznkow}, {r_WspZm, wzrr_maloznkowZmarl},
      {r_samotnie, wzrr_osobySamotnieWychDziecko}};
  // The radio buttons are redrawn from the form after KindClick, so they show the kind the form
  // has settled on even if that differs from the click.
  for (const auto& [r, kind] : kinds)
    connect(r, &QRadioButton::clicked, this, [this, kind = kind] { Step([kind](TWZ_Form& f) { f.KindClick(kind); }); });
  ConnectOsoba(false);
  ConnectOsoba(true);
  connect(eKraj, &QLineEdit::textEdited, this, [this] { Step([](TWZ_Form& f) { f.KrajChange(); }); });
  // The same field and list pairs stand in eventFilter for the F2 key; a new picker has to be
  // added in both places.
  const std::pair<QPushButton*, TAddressList> pickers[] = {{bKraj, TAddressList::Kraj},
                                                           {bWoj, TAddressList::Wojewodztwo},
                                                           {bPow, TAddressList::Powiat},
                                                           {bGmi, TAddressList::Gmina}};
  for (const auto& [b, list] : pickers)
    connect(b, &QPushButton::clicked, this, [this, list = list] { Step([list](TWZ_Form& f) { f.WybierzAdres(list); }); });
  connect(bUS, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.WybierzUS(); }); });
  connect(bOPP, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.WybierzOPP(); }); });
  auto krs = [this] { Step([](TWZ_Form& f) { f.CheckKRS(true); }); };
  connect(eKRS, &TOPWZEdit::Left, this, krs);
  connect(eKRS, &TOPWZEdit::EnterPressed, this, krs);
  // eventFilter handles F2 in the four address fields and the special keys of the office field.
  for (TOPWZEdit* e : {eKraj, eWoj, ePow, eGmi, eUS}) e->installEventFilter(this);
  // Leaving these fields runs no check of its own but redraws the window, so that whatever depends
  // on them is shown up to date.
  for (TOPWZEdit* e : {eUS, eUli, eNrD, eNrL, eMie, eKodP, ePoc, eCel, eEmail, eKwotaSkladek[0], eKwotaSkladek[1]})
    connect(e, &TOPWZEdit::Left, this, [this] { RefreshAll(); });
  connect(cZgoda, &QCheckBox::clicked, this, [this](bool on) {
    Step([on](TWZ_Form& f) { f.cZgoda.Checked = on; });
  });
  connect(cBezObliczen, &QCheckBox::clicked, this,
          [this](bool on) { Step([on](TWZ_Form& f) { f.BezObliczenClick(on); }); });

  // The lambda keeps the button's index and looks up the number at the time of the click. The
  // connection therefore stays right when QuickShift changes the numbers.
  for (std::size_t i = 0; i < bQuick.size(); ++i)
    connect(bQuick[i], &QPushButton::clicked, this,
            [this, i] { Step([i](TWZ_Form& f) { f.QuickChoice(f.QuickNumbers[i]); }); });
  connect(bQuickPlus, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.QuickShift(10); }); });
  connect(bQuickMinus, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.QuickShift(-10); }); });
  connect(bAddChild, &QPushButton::clicked, this, [this] {
    Step([](TWZ_Form& f) { f.AddChild(); });
    // By now Step has created the frame of the new child. Value counts from 1 and the frames from
    // 0, so 3 means ChildFrames[2]; the range check covers a row with no valid selection.
    const int n = FForm->tbNumerDziecka.Value();
    if (n >= 1 && n <= int(ChildFrames.size())) ChildFrames[std::size_t(n - 1)]->ePESEL->setFocus();
  });
  connect(bRemoveChild, &QPushButton::clicked, this,
          [this] { RemoveMenu->popup(bRemoveChild->mapToGlobal(QPoint(0, bRemoveChild->height()))); });
  // The form selects the child first, then the focus goes to its frame: to the PESEL edit if that
  // can take it, otherwise to the surname. Finally the scroll area brings the frame into view.
  connect(tbNumerDziecka, &TButtonsTrackBarFrameUi::Clicked, this, [this](int number) {
    Step([number](TWZ_Form& f) { f.tbNumerDziecka.Click(number); });
    const int n = FForm->tbNumerDziecka.Value();
    if (n < 1 || n > int(ChildFrames.size())) return;
    TUlgaNaDziecko_FrameUi* frame = ChildFrames[std::size_t(n - 1)];
    if (frame->lyPesel->isVisible() && frame->ePESEL->isEnabled())
      frame->ePESEL->setFocus();
    else
      frame->eNazwiskoDziecka->setFocus();
    ChildScroll->ensureWidgetVisible(frame);
  });

  connect(Tabs, &QTabWidget::currentChanged, this, [this](int index) {
    // While SyncTabs is working, the change comes from the form and must not be sent back to it.
    // Qt reports index -1 when there is no current tab.
    if (FSyncingTabs || index < 0) return;
    Step([index](TWZ_Form& f) { f.SetActiveTab(TWZTab(index)); });
  });
  connect(bDalej, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.Dalej(); }); });
  connect(bSprawdz, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.SprawdzAll(); }); });
  connect(bZapisz, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.Save(false); }); });
  connect(aZapisz, &QAction::triggered, this, [this] { Step([](TWZ_Form& f) { f.Save(false); }); });
  connect(aZapiszJako, &QAction::triggered, this, [this] { Step([](TWZ_Form& f) { f.Save(true); }); });
  connect(bWyslij, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.Wyslij(); }); });
  connect(bPobierz, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.Pobierz(); }); });
  connect(bUPO, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.DrukujUPO(); }); });
  connect(bEmailCheck, &QPushButton::clicked, this, [this] { Step([](TWZ_Form& f) { f.EmailCheck(); }); });
  // close leads to closeEvent, so this button asks the same question as the window's close box.
  connect(bZamknij, &QPushButton::clicked, this, &QDialog::close);
}

// ---- showing ----------------------------------------------------------------------------------------------

void TWZ_FormWindow::SyncChildFrames() {
  TWZ_Form& f = *FForm;
  // A frame belongs to a child by the address of its model, not by its number. Equal counts are
  // therefore not enough: a child replaced or moved within the list is noticed too. In the usual
  // case nothing has changed and the focus and widgets are left alone.
  bool same = int(ChildFrames.size()) == f.IleDzieci();
  for (std::size_t i = 0; same && i < ChildFrames.size(); ++i) same = &ChildFrames[i]->Model() == &f.Dziecko(int(i));
  if (same) return;
  // Frames of children still listed are kept, the others go.
  std::vector<TUlgaNaDziecko_FrameUi*> next;
  // Frames still needed move from ChildFrames to `next`, in the order of the form's list, so what
  // remains afterwards is what must go. With frames for A, B and C and children A, C and D, `next`
  // becomes A, C and a new D, and B remains.
  for (int i = 0; i < f.IleDzieci(); ++i) {
    auto it = std::find_if(ChildFrames.begin(), ChildFrames.end(),
                           [&](TUlgaNaDziecko_FrameUi* w) { return &w->Model() == &f.Dziecko(i); });
    if (it != ChildFrames.end()) {
      // The pointer is copied before erase, which invalidates the iterator.
      next.push_back(*it);
      ChildFrames.erase(it);
    } else {
      auto* w = new TUlgaNaDziecko_FrameUi(&f.Dziecko(i), FServices, ChildScroll->widget());
      // The frame has already changed its model when it emits Changed. The empty step adds just
      // the refresh of the window and the check for a pending one.
      connect(w, &TUlgaNaDziecko_FrameUi::Changed, this, [this] { Step([](TWZ_Form&) {}); });
      next.push_back(w);
    }
  }
  // Their children are gone: the frames go at once, so that nothing shows
  // them again.
  for (TUlgaNaDziecko_FrameUi* w : ChildFrames) {
    w->hide();
    delete w;
  }
  ChildFrames = std::move(next);
  // Taking each frame out and inserting it at its index makes the layout follow the list, also for
  // kept frames whose position changed. For a new frame removeWidget has nothing to do.
  for (std::size_t i = 0; i < ChildFrames.size(); ++i) {
    FChildLayout->removeWidget(ChildFrames[i]);
    FChildLayout->insertWidget(int(i), ChildFrames[i]);
  }
}

void TWZ_FormWindow::SyncTabs() {
  // Hiding the current tab makes Qt choose another and emit currentChanged. The flag keeps the
  // handler from passing that to the form as the user's choice.
  FSyncingTabs = true;
  const std::vector<TWZTab> visible = FForm->VisibleTabs();
  for (int t = 0; t < kWZTabCount; ++t)
    Tabs->setTabVisible(t, std::find(visible.begin(), visible.end(), TWZTab(t)) != visible.end());
  // Set after the visibility, so the form's active tab wins over one that Qt picked while tabs
  // were being hidden.
  Tabs->setCurrentIndex(int(FForm->ActiveTab()));
  FSyncingTabs = false;
}

void TWZ_FormWindow::RefreshAll() {
  // Rebuilding the child frames moves the focus, whose handlers ask for a
  // refresh again; the running one shows everything.
  if (FRefreshing) return;
  FRefreshing = true;
  // Clears the flag on leaving the function, also when an exception passes through. A flag left
  // set would block later refreshes for good.
  struct TEnd {
    bool& flag;
    ~TEnd() { flag = false; }
  } end{FRefreshing};
  TWZ_Form& f = *FForm;
  // Comes first, so that the searches below find the widgets of current children and none of a
  // removed one.
  SyncChildFrames();
  // The search goes through the whole window, including the child frames, so an edit or check box
  // over a model needs no entry here of its own.
  for (TOPWZEdit* e : findChildren<TOPWZEdit*>()) e->Refresh();
  for (TWZCheckBoxUi* c : findChildren<TWZCheckBoxUi*>()) c->Refresh();
  // Must follow the two loops above: they set the month boxes from their own models, and the frame
  // then disables those its month and spouse flags exclude. In the reverse order these would
  // become enabled again.
  for (TUlgaNaDziecko_FrameUi* w : ChildFrames) w->Refresh();
  // Plain radio buttons have no model-aware Refresh, so they are written one by one.
  SetRadio(r_ind, f.r_ind.Checked);
  SetRadio(r_wsp, f.r_wsp.Checked);
  SetRadio(r_WspZm, f.r_WspZm.Checked);
  SetRadio(r_samotnie, f.r_samotnie.Checked);
  for (int mal = 0; mal < 2; ++mal) {
    SetRadio(r_nip[mal], f.r_nip[mal].Checked, f.r_nip[mal].Enabled);
    SetRadio(r_pesel[mal], f.r_pesel[mal].Checked, f.r_pesel[mal].Enabled);
    lyNipPesel[mal]->setVisible(f.lyNipPeselVisible[mal]);
    lyNipPesel[mal]->setEnabled(f.lyNipPeselEnabled[mal]);
    lIdentError[mal]->setText(f.lIdentError[mal]);
    // Set after the edit's own Refresh. While the flag is on, eventFilter sends typing in this
    // field to the rehabilitation dialog.
    Koszty[mal].eKwotaUlgiReh->setReadOnly(f.Koszty[mal].eKwotaUlgiRehReadOnly);
  }
  lyKosztyMalzonka->setVisible(f.lyKosztyMalzonkaVisible);
  Panel2->setVisible(f.Panel2Visible);
  Panel3->setVisible(f.Panel3Visible);
  Panel4->setVisible(f.Panel4Visible);
  QuickChoicePanel->setVisible(f.QuickChoiceVisible);
  ChildPanel->setVisible(f.ChildPanelVisible);
  for (std::size_t i = 0; i < bQuick.size(); ++i) bQuick[i]->setText(QString::number(f.QuickNumbers[i]));
  bQuickMinus->setEnabled(f.QuickMinusEnabled);
  bRemoveChild->setEnabled(f.RemoveEnabled);
  tbNumerDziecka->Refresh();
  lNazwaOPP->setText(f.lNazwaOPP);
  ReceiptBlock->setEnabled(f.ReceiptEnabled);
  // "Zapisz jako" is offered once the request has a file name.
  aZapiszJako->setEnabled(!f.FileName().isEmpty());
  bDalej->setVisible(f.DalejVisible());
  // Runs while FRefreshing is still set, so handlers set off by switching tabs cannot start
  // another refresh.
  SyncTabs();
}

// Shows the request modally and returns when the dialog has closed; the window lives on the stack,
// so `services` and `owner` are needed just for the call. `OnSave` replaces any OnSave already
// present in `hooks`. The constructor has drawn the form before the data was loaded, hence the
// second RefreshAll.
void TWZ_FormWindow::ShowForm(QWidget* owner, IOPWZServices* services, const QString& FileName,
                              std::function<bool(QString& FileName, bool SaveAs)> OnSave, const QString& encodedData,
                              TWZFormHooks hooks) {
  hooks.OnSave = std::move(OnSave);
  TWZ_FormWindow w(services, std::move(hooks), owner);
  w.Form().SetFileName(FileName);
  w.Form().LoadEncoded(encodedData);
  w.RefreshAll();
  w.exec();
}

void TWZ_FormWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt can send a show event more than once, for instance after the window was hidden, but the
  // form's Show must run once per dialog.
  if (FShownOnce) return;
  FShownOnce = true;
  // Put off to the event loop, so the window is already showing when the form takes its first
  // step. With `this` as context the call is dropped if the dialog is destroyed earlier.
  QTimer::singleShot(1, this, [this] { Step([](TWZ_Form& f) { f.Show(); }); });
}

// The base class is not called: QDialog's own closeEvent goes through reject, which would ask
// CloseQuery a second time.
void TWZ_FormWindow::closeEvent(QCloseEvent* event) {
  if (FForm->CloseQuery())
    event->accept();
  else
    event->ignore();
}

void TWZ_FormWindow::reject() {
  // Escape goes through the same question as the close box.
  if (FForm->CloseQuery()) QDialog::reject();
}

// Handles key presses of the fields that Connect and ConnectOsoba registered. Returning true
// swallows the key; whatever is not handled goes on to the field through the base class.
bool TWZ_FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  for (bool mal : {false, true})
    if (watched == Koszty[mal].eKwotaUlgiReh && FForm->Koszty[mal].eKwotaUlgiRehReadOnly &&
        !key->text().isEmpty()) {
      // An amount the dialog holds data for is changed only through it.
      Koszty[mal].bRehabilitacja->click();
      return true;
    }
  if (key->key() == Qt::Key_F2) {
    // F2 does the same as the field's "..." button, including the refresh by Step.
    const std::pair<QObject*, TAddressList> pickers[] = {{eKraj, TAddressList::Kraj},
                                                         {eWoj, TAddressList::Wojewodztwo},
                                                         {ePow, TAddressList::Powiat},
                                                         {eGmi, TAddressList::Gmina}};
    for (const auto& [e, list] : pickers)
      if (watched == e) {
        Step([list = list](TWZ_Form& f) { f.WybierzAdres(list); });
        return true;
      }
  }
  // OfficeEditKey gets the key together with a callback into the form's OfficeKey. If it reports
  // the key as handled, the window is redrawn and the edit does not see the key, so the text comes
  // from the form alone.
  if (watched == eUS && OfficeEditKey(key, Qt::Key_Period, [this](TOPOfficeKey k, const QString& typed, bool shift) {
        return FForm->OfficeKey(k, typed, shift);
      })) {
    RefreshAll();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
