/*
 * Builds and fills the section with the identification data and home address of the taxpayer and
 * the spouse, as two columns made by the same class. A column's constructor only creates named
 * rows, edits and check boxes; later steps find them again by object name, so those names tie
 * layout, analytic ids, data binding and address copying together. The section's FrameCreated does
 * the real set-up, and its order matters: hide the unneeded column, set the person, bind the
 * settlement, decide which rows and notices show, and measure the height last. Edits then write to
 * the settlement themselves; the column steps in when one person's address is copied to the other.
 */
#include "summary/uPodsumowanieDaneIdentyfikacyjneFrame.h"

#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "help/uLegalTextPages.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "summary/uPodsumowanieControls.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// When set, it answers the overwrite question in SpeedButton1Click in place of the message box;
// returning false cancels the copy.
std::function<bool(const QString& Text)> TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AskOverride;

namespace {

using uPodsumowanie::TCheckBox;
using uPodsumowanie::TEdit;

// Fixed width of one person's column. Two of them make 529 + 529 = 1058, the section's starting
// width; the one-pixel line between them comes on top.
constexpr int kOsobaWidth = 529;

// Object names of the address edits, which also form the middle of their analytic ids in SetKogo.
// The order matters twice: the placeholder texts in the constructor are matched by index, and
// SpeedButton1Click posts the first nine in a loop and Poczta, the last, separately.
const char* const kAdres[] = {"Kraj",  "Wojewodztwo", "Powiat",      "Gmina",       "Ulica",
                              "NrDomu", "NrLokalu",    "Miejscowosc", "KodPocztowy", "Poczta"};

// Adds a named row of fixed height. Bind shows or hides rows by this name, and CalculateHeight
// reads the height back, so a new row has to be added to that sum as well.
QWidget* Strip(QWidget* parent, QVBoxLayout* into, const char* name, int height) {
  auto* w = new QWidget(parent);
  w->setObjectName(QLatin1String(name));
  w->setFixedHeight(height);
  into->addWidget(w);
  return w;
}

// The text is set as plain text so that Qt does not look for markup in it.
QLabel* RedLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(p);
  return l;
}

// A document of a class derived from C matches too, and a null pointer gives false.
template <class C>
bool Is(TPITFormul* f) {
  return dynamic_cast<C*>(f) != nullptr;
}

// The person's first document of the class.
template <class C>
TPITFormul* FirstOf(TRozliczenie& r, TKogoDanePIT k) {
  for (TPITFormul* f : r.ALLPITFormulList())
    if (Is<C>(f) && f->Kogo() == k) return f;
  // Null is a normal result here: ItemOf accepts it, so the two calls can be nested without a
  // check.
  return nullptr;
}

// Gives an empty handle when there is no document or it has no transfer form. Bind uses that
// emptiness to decide whether the row is shown.
TIntf<IDataTransferItem> ItemOf(TPITFormul* f, const char* analytic) {
  if (!f || !f->DataTransferForm()) return {};
  return f->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic));
}

// The help texts of the five help buttons, lines joined by page breaks.
QString HelpText(const char* button, TKogoDanePIT kogo) {
  // The name of the clicked button picks the text; an unknown name leaves the list empty and
  // yields an empty string.
  QStringList lines;
  const QString b = QLatin1String(button);
  if (b == u"HelpButton1") {
    lines = {QStringLiteral("Składając zeznanie podatkowe, należy pamiętać o prawidłowym wskazaniu identyfikatora "
                            "podatkowego, tj. NIP albo numer PESEL. Numer PESEL wpisują do zeznania osoby objęte "
                            "rejestrem PESEL i które w roku podatkowym:"),
             QStringLiteral("- nie prowadziły działalności gospodarczej,"),
             QStringLiteral("- nie były zarejestrowanymi podatnikami podatku od towarów i usług,"),
             QStringLiteral("- nie były płatnikami (zarówno składek na ubezpieczenia społeczne/ubezpieczenie "
                            "zdrowotne, jak i podatku, np. z tytułu zatrudnienia pracownika)."),
             QStringLiteral("<b>Osoby, które nie spełniają chociaż jednego z powyższych warunków, wpisują NIP.</b>")};
  } else if (b == u"HelpButton2") {
    lines = {QStringLiteral("Aktualny adres zamieszkania w dniu składania zeznania rocznego."), QString(),
             QStringLiteral("Podatnicy, którzy rozliczają się tylko wg:"), QStringLiteral("   - podatku liniowego,"),
             QStringLiteral("   - karty podatkowej,"),
             QStringLiteral("   - zryczałtowanego podatku dochodowego od przychodów osób duchownych"),
             QStringLiteral("nie podają adresu zamieszkania na zeznaniu rocznym PIT.")};
  } else if (b == u"HelpButton3") {
    lines = {QStringLiteral("Urząd skarbowy, przy pomocy którego właściwy dla %s naczelnik urzędu skarbowego "
                            "wykonuje swoje zadania"),
             QString(), QStringLiteral("Podatnicy: "),
             QStringLiteral("1) mający miejsce zamieszkania na terytorium Rzeczypospolitej Polskiej (podlegający "
                            "nieograniczonemu obowiązkowi podatkowemu) - składają zeznanie do urzędu skarbowego, przy "
                            "pomocy którego naczelnik urzędu skarbowego właściwy według miejsca zamieszkania "
                            "podatnika w ostatnim dniu roku podatkowego wykonuje swoje zadania, a gdy zamieszkanie na "
                            "terytorium Rzeczypospolitej Polskiej ustało przed tym dniem – do urzędu skarbowego, przy "
                            "pomocy którego naczelnik urzędu skarbowego właściwy według ostatniego miejsca "
                            "zamieszkania na jej terytorium wykonuje swoje zadania, "),
             QStringLiteral("2) niemający miejsca zamieszkania na terytorium Rzeczypospolitej Polskiej (podlegający "
                            "ograniczonemu obowiązkowi podatkowemu) - składają zeznanie do urzędu skarbowego, przy "
                            "pomocy którego naczelnik urzędu skarbowego właściwy w sprawach opodatkowania osób "
                            "zagranicznych wykonuje swoje zadania."),
             QString(),
             QStringLiteral("W przypadku małżonków wnoszących o łączne opodatkowanie ich dochodów, zeznanie wspólne "
                            "składa się do urzędu skarbowego, przy pomocy którego naczelnik urzędu skarbowego "
                            "właściwy według miejsca zamieszkania małżonków w ostatnim dniu roku podatkowego "
                            "wykonuje swoje zadania, a jeżeli małżonkowie mają różne miejsca zamieszkania – do "
                            "urzędu skarbowego, przy pomocy którego naczelnik urzędu skarbowego właściwy według "
                            "miejsca zamieszkania jednego z małżonków wykonuje swoje zadania."),
             QString(),
             QStringLiteral("Urząd skarbowy, wykazany w tym miejscu, nie jest przenoszony na PIT-16A i PIT-19A - na "
                            "tych dwóch deklaracjach wykazuje się urząd skarbowy właściwy wg innych kryteriów niż te "
                            "wyżej wymienione.")};
    // Puts the person into the wording, in the genitive the sentence needs: "małżonka" for the
    // spouse's column, otherwise "podatnika".
    for (QString& l : lines)
      l.replace(QStringLiteral("%s"), kogo == kogo_malzonka ? QStringLiteral("małżonka") : QStringLiteral("podatnika"));
  } else if (b == u"HelpButton4") {
    lines = {QStringLiteral("W przypadku załącznika PIT/D małżonkowie, bez względu na sposób rozliczenia rocznego "
                            "(indywidualnie albo wspólnie z małżonkiem), składają jeden załącznik PIT/D, podając w "
                            "nim dane identyfikacyjne obojga małżonków. Zasada ta nie dotyczy małżonków, w stosunku "
                            "do których orzeczono separację."),
             QStringLiteral("Jeśli zaznaczono \"W stosunku do małżonków została orzeczona separacja (trwająca w "
                            "roku podatkowym)\", dane małżonka nie zostaną przeniesione na PIT/D.")};
  } else if (b == u"HelpButton5") {
    lines = {QStringLiteral("W przypadku łącznego opodatkowania dochodów małżonków składa się wspólny załącznik "
                            "PIT/O podając na nim dane identyfikacyjne obojga małżonków. Jeżeli małżonkowie "
                            "rozliczają się indywidualnie i każdy z nich korzysta z odliczeń, załącznik PIT/O "
                            "wypełnia i dołącza do swojego zeznania każdy z małżonków, podając w nim dane "
                            "identyfikacyjne obojga małżonków."),
             QStringLiteral("Jeśli zaznaczono \"Nie wypełniam danych współmałżonka na PIT/O\", dane małżonka nie "
                            "zostaną przeniesione na PIT/O.")};
  }
  // An empty entry in the list becomes a blank line, because two breaks then follow each other.
  return lines.join(QStringLiteral("<br>"));
}

}  // namespace

// When set, it receives the title and text of a clicked help button, and the browser tooltip is
// not opened.
std::function<void(const QString& Title, const QString& Text)> TPodsumowanieDaneIdentyfikacyjneOsobaFrame::ShowHelpOverride;

// ---- one person's column ----------------------------------------------------------------------

TPodsumowanieDaneIdentyfikacyjneOsobaFrame::TPodsumowanieDaneIdentyfikacyjneOsobaFrame(QWidget* Parent)
    : QWidget(Parent) {
  // Only widgets are made here. The person is still unknown, so the heading, the analytic ids and
  // the data items follow in SetKogo and Bind.
  resize(kOsobaWidth, 614);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 10, 0);
  v->setSpacing(0);
  // Holds the personal data, tax office and marital rows. CalculateHeight later fixes its height
  // to the sum of the rows that are shown.
  auto* main = new QWidget(this);
  main->setObjectName(QStringLiteral("MainLayout"));
  auto* mv = new QVBoxLayout(main);
  mv->setContentsMargins(0, 0, 0, 0);
  mv->setSpacing(0);
  v->addWidget(main);

  QWidget* l1 = Strip(main, mv, "Layout1", 84);
  auto* g1 = new QGridLayout(l1);
  g1->setContentsMargins(0, 0, 0, 0);
  FKogoLabel = new QLabel(l1);
  QFont bold = FKogoLabel->font();
  bold.setBold(true);
  FKogoLabel->setFont(bold);
  g1->addWidget(FKogoLabel, 0, 0, 1, 2);
  // The last argument is the Tag. Within a column the tags run from 1 to 21 without repeats, but
  // not in creation order: the two switches further down have 1 and 2.
  g1->addWidget(AddEdit(l1, "Imie", "Pierwsze imię", 3), 1, 0);
  g1->addWidget(AddEdit(l1, "Nazwisko", "Nazwisko", 4), 1, 1);
  g1->addWidget(AddEdit(l1, "NipPesel", "Identyfikator podatkowy NIP / numer PESEL", 5), 2, 0);
  g1->addWidget(AddEdit(l1, "DataUrodzenia", "Data urodzenia", 6), 2, 1);
  g1->addWidget(AddHelp(l1, "HelpButton1"), 2, 2);

  QWidget* l2 = Strip(main, mv, "Layout2", 53);
  auto* g2 = new QGridLayout(l2);
  g2->setContentsMargins(0, 0, 0, 0);
  g2->addWidget(new QLabel(QStringLiteral("Urząd skarbowy"), l2), 0, 0);
  g2->addWidget(AddEdit(l2, "Urzad", "Urząd skarbowy", 9), 1, 0);
  g2->addWidget(AddHelp(l2, "HelpButton3"), 1, 1);
  // Bind decides whether this notice shows, once it knows the documents of the settlement.
  QLabel* label2 = RedLabel(l2, QStringLiteral("W aktualnym zestawie PIT-ów ten U.S. nie jest wymagany"));
  label2->setObjectName(QStringLiteral("Label2"));
  g2->addWidget(label2, 0, 1);
  QWidget* l3 = Strip(main, mv, "Layout3", 20);
  (new QHBoxLayout(l3))->setContentsMargins(0, 0, 0, 0);
  // The rok tag in the text is a placeholder. Bind replaces it in the spouse's column; in the
  // taxpayer's column it stays, but Bind hides the row there.
  l3->layout()->addWidget(AddBox(l3, "BrakWspolnosciMajatkowej",
                                 QStringLiteral("Między małżonkami NIE było wspólności majątkowej przez cały "
                                                "<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r."),
                                 7));
  QWidget* l4 = Strip(main, mv, "Layout4", 27);
  (new QHBoxLayout(l4))->setContentsMargins(0, 0, 0, 0);
  l4->layout()->addWidget(AddBox(
      l4, "MalzonekZmarl",
      QStringLiteral("Zmarł(-a) w trakcie <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r. lub po upływie "
                     "<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r. przed złożeniem zeznania podatkowego"),
      8));
  QWidget* m2 = Strip(main, mv, "MainLayout2", 20);
  (new QHBoxLayout(m2))->setContentsMargins(0, 0, 0, 0);
  m2->layout()->addWidget(
      AddBox(m2, "WybierzTenUrzad", QStringLiteral("Ten urząd wykaż na wspólnym rozliczeniu małżonków."), 10));

  // Groups the PIT/D and PIT/O switches. Each row depends on its document being in the settlement,
  // and CalculateHeight hides the whole group when neither row is left.
  auto* prz = new QWidget(this);
  prz->setObjectName(QStringLiteral("PrzelacznikiLayout"));
  auto* pv = new QVBoxLayout(prz);
  pv->setContentsMargins(0, 0, 0, 0);
  pv->setSpacing(0);
  v->addWidget(prz);
  QWidget* pd = Strip(prz, pv, "LayoutPITD", 25);
  auto* pdl = new QHBoxLayout(pd);
  pdl->setContentsMargins(0, 0, 0, 0);
  pdl->addWidget(AddBox(
      pd, "OrzeczenieSeparacji",
      QStringLiteral("W stosunku do małżonków została orzeczona separacja (trwająca w roku podatkowym)"), 1));
  pdl->addWidget(AddHelp(pd, "HelpButton4"));
  QWidget* po = Strip(prz, pv, "LayoutPITO", 25);
  auto* pol = new QHBoxLayout(po);
  pol->setContentsMargins(0, 0, 0, 0);
  pol->addWidget(AddBox(po, "NieWypelniamDanychMalzonkaNaPITO",
                        QStringLiteral("Nie wypełniam danych współmałżonka na PIT/O"), 2));
  pol->addWidget(AddHelp(po, "HelpButton5"));

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("AdresHeaderLayout"));
  header->setFixedHeight(32);
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(0, 0, 0, 0);
  auto* adresLabel = new QLabel(QStringLiteral("Aktualny adres zamieszkania"), header);
  adresLabel->setFont(bold);
  hl->addWidget(adresLabel);
  hl->addWidget(AddHelp(header, "HelpButton2"));
  // The button sits in a named box of its own so that FrameCreated can hide it by name when there
  // is no second person to copy from.
  auto* copyBox = new QWidget(header);
  copyBox->setObjectName(QStringLiteral("KopiujAdresRectangle"));
  auto* cl = new QHBoxLayout(copyBox);
  cl->setContentsMargins(0, 0, 0, 0);
  FSpeedButton1 = new QToolButton(copyBox);
  FSpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  FSpeedButton1->setText(QStringLiteral("Kopiuj adres współmałżonka"));
  FSpeedButton1->setProperty("Tag", 11);
  cl->addWidget(FSpeedButton1);
  hl->addStretch(1);
  hl->addWidget(copyBox);
  v->addWidget(header);
  connect(FSpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

  auto* adres = new QWidget(this);
  adres->setObjectName(QStringLiteral("AdresLayout"));
  adres->setFixedHeight(136);
  auto* ag = new QGridLayout(adres);
  ag->setContentsMargins(0, 0, 0, 0);
  const char* const placeholders[] = {"Kraj",     "Województwo", "Powiat",      "Gmina",        "Ulica",
                                      "Nr domu",  "Nr lokalu",   "Miejscowość", "Kod pocztowy", "Poczta"};
  // Fills a grid of five rows and two columns, left to right. For i = 5, NrDomu lands in row 2,
  // column 1 with Tag 17. The bound must equal the length of both arrays.
  for (int i = 0; i < 10; ++i) ag->addWidget(AddEdit(adres, kAdres[i], placeholders[i], 12 + i), i / 2, i % 2);
  v->addWidget(adres);

  QLabel* nie = RedLabel(this, QStringLiteral("W aktualnym zestawie PIT-ów adres nie jest wymagany"));
  nie->setObjectName(QStringLiteral("LAdresNieWymagany"));
  nie->setFixedHeight(20);
  v->addWidget(nie);
  // Takes up the spare height, so the rows of the shorter column stay at the top when the other
  // column is taller.
  v->addStretch(1);

  // Tooltips, formats and the address links of the lists.
  Edit("Urzad")->UrzadSkarbowyTooltip = true;
  Edit("NipPesel")->SetDrawMaxLength(10);
  Edit("NipPesel")->Pesel = true;
  Edit("DataUrodzenia")->CalendarTooltip = true;
  Edit("DataUrodzenia")->SetDrawMaxLength(10);
  Edit("Kraj")->KrajTooltip = true;
  Edit("Wojewodztwo")->WojewodztwoTooltip = true;
  Edit("Powiat")->PowiatTooltip = true;
  Edit("Gmina")->GminaTooltip = true;
  // Each address level is linked to the levels above it: the voivodeship to the country, the
  // powiat to two edits, the gmina to three. This has to follow the creation of the edits, since
  // Edit would return null before that.
  Edit("Wojewodztwo")->Kraj = Edit("Kraj");
  Edit("Powiat")->Kraj = Edit("Kraj");
  Edit("Powiat")->Wojewodztwo = Edit("Wojewodztwo");
  Edit("Gmina")->Kraj = Edit("Kraj");
  Edit("Gmina")->Wojewodztwo = Edit("Wojewodztwo");
  Edit("Gmina")->Powiat = Edit("Powiat");
}

// The parent widget owns the edit; FEdits only keeps it for lookup and loops. The name must be
// unique within the column, because Edit returns the first match.
TEdit* TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AddEdit(QWidget* Parent, const char* Name, const char* Placeholder,
                                                          int Tag) {
  auto* e = new TEdit(Parent);
  e->setObjectName(QLatin1String(Name));
  e->SetDefaultText(QString::fromUtf8(Placeholder));
  e->setProperty("Tag", Tag);
  FEdits.append(e);
  return e;
}

// Check boxes are listed apart from the edits: SetKogo and IsEmpty go through the edits alone,
// while AddToTabIndex handles both lists.
TCheckBox* TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AddBox(QWidget* Parent, const char* Name, const QString& Text,
                                                             int Tag) {
  auto* b = new TCheckBox(Parent);
  b->setObjectName(QLatin1String(Name));
  b->setText(Text);
  b->setProperty("Tag", Tag);
  FBoxes.append(b);
  return b;
}

QToolButton* TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AddHelp(QWidget* Parent, const char* Name) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(QLatin1String(Name));
  b->setToolTip(QStringLiteral("Pomoc"));
  b->setText(QStringLiteral("?"));
  b->setAutoRaise(true);
  // The lambda keeps its own copy of the name, so it does not depend on how long the caller's
  // pointer stays valid.
  const QByteArray name(Name);
  connect(b, &QToolButton::clicked, this, [this, name] {
    // The text is put together at the click, not here, so it uses the person set by SetKogo after
    // the button was made.
    const QString text = HelpText(name.constData(), FKogo);
    if (ShowHelpOverride) ShowHelpOverride(QStringLiteral("Pomoc"), text);
    else ShowWebBrowserTooltip(QStringLiteral("Pomoc"), text);
  });
  return b;
}

// Callers in this class use the result without a check, so a name passed here must be one that was
// given to AddEdit.
TEdit* TPodsumowanieDaneIdentyfikacyjneOsobaFrame::Edit(const char* Name) const {
  for (TEdit* e : FEdits)
    if (e->objectName() == QLatin1String(Name)) return e;
  return nullptr;
}

TCheckBox* TPodsumowanieDaneIdentyfikacyjneOsobaFrame::Box(const char* Name) const {
  for (TCheckBox* b : FBoxes)
    if (b->objectName() == QLatin1String(Name)) return b;
  return nullptr;
}

// Searches below this column only, at any depth. Both columns use the same names, and this keeps
// them from finding each other's rows.
QWidget* TPodsumowanieDaneIdentyfikacyjneOsobaFrame::Part(const char* Name) const {
  return findChild<QWidget*>(QLatin1String(Name));
}

// Must run before SetRozliczenie, because Bind picks the person by FKogo. It is meant to run once
// per column: the analytic ids are appended, so a second call would add to the first person's ids
// rather than replace them.
void TPodsumowanieDaneIdentyfikacyjneOsobaFrame::SetKogo(TKogoDanePIT Value) {
  FKogo = Value;
  FKogoLabel->setText(Value == kogo_malzonka ? QStringLiteral("Dane identyfikacyjne małżonka")
                                             : QStringLiteral("Dane identyfikacyjne podatnika"));
  const QString p = Value == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik");
  for (TEdit* e : FEdits) e->SetKogo(Value);
  const struct {
    const char* Name;
    const char* Ids[3];
  } ids[] = {
      {"Imie", {".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst", ".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
                ".DaneIdentOsFiz.Imie.Tekst"}},
      {"Nazwisko",
       {".DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", ".DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
        ".DaneIdentOsFiz.Nazwisko.Tekst"}},
      {"NipPesel",
       {".DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst", ".DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
        ".DaneIdentOsFiz.IdPESELLubNIP.Tekst"}},
      {"DataUrodzenia",
       {".DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data", ".DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
        ".DaneIdentOsFiz.DataUrodzenia.Data"}},
  };
  // The first id gets the person in front, as in
  // "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst". The other two keep their leading dot
  // and name no person, so both columns hold the same ones and differ only in Kogo.
  for (const auto& r : ids) {
    Edit(r.Name)->AddAnalyticInternal(p + QString::fromUtf8(r.Ids[0]));
    Edit(r.Name)->AddAnalyticInternal(QString::fromUtf8(r.Ids[1]));
    Edit(r.Name)->AddAnalyticInternal(QString::fromUtf8(r.Ids[2]));
  }
  for (const char* x : kAdres) {
    // For Kraj in the spouse's column this gives "MalzonekAdresOsobyFizycznej.Kraj.Tekst" with a
    // dot after the person, and then the same tail without the person.
    const QString tail = QStringLiteral(".AdresOsobyFizycznej.%1.Tekst").arg(QLatin1String(x));
    Edit(x)->AddAnalyticInternal(p + tail);
    Edit(x)->AddAnalyticInternal(tail);
  }
  Edit("Urzad")->AddAnalyticInternal(QStringLiteral("UrzadAdresowaniaZeznRocznPIT.Tekst"));
  Edit("Urzad")->AddAnalyticInternal(QStringLiteral("UrzadAdresowaniaZeznRocznPIT.Tekst"));
  Edit("Urzad")->AddAnalyticInternal(QStringLiteral(".UrzadSkarbowy.Tekst"));
}

void TPodsumowanieDaneIdentyfikacyjneOsobaFrame::SetRozliczenie(TRozliczenie* Value) {
  FRozliczenie = Value;
  // isHidden looks at the column itself, not at its parents, so a section not yet on screen still
  // gets its data. A column that FrameCreated has hidden stays unbound and its edits have no
  // items.
  if (!isHidden() && FRozliczenie) Bind();
}

// Gives each control its item and then sets which rows show. FRozliczenie must be set. Without a
// transfer set or without this person it returns early, leaving the controls and row visibility as
// they were.
void TPodsumowanieDaneIdentyfikacyjneOsobaFrame::Bind() {
  TRozliczenie& r = *FRozliczenie;
  if (!r.DataTransferSet()) return;
  TIntf<IPodatnik> p = r.DataTransferSet()->GetPodatnik(FKogo);
  if (!p) return;
  // Generic so that it serves edits and check boxes alike, and turns the various item types into
  // the common interface handle.
  const auto bind = [](auto* c, auto item) { c->SetDataTransferItem(TIntf<IDataTransferItem>(item)); };
  bind(Edit("Imie"), p->GetImie());
  bind(Edit("Nazwisko"), p->GetNazwisko());
  bind(Edit("NipPesel"), p->GetNrIdent());
  bind(Edit("DataUrodzenia"), p->GetDataUrodzenia());
  bind(Edit("Kraj"), p->GetKraj());
  bind(Edit("Wojewodztwo"), p->GetWojewodztwo());
  bind(Edit("Powiat"), p->GetPowiat());
  bind(Edit("Gmina"), p->GetGmina());
  bind(Edit("Ulica"), p->GetUlica());
  bind(Edit("NrDomu"), p->GetNrDomu());
  bind(Edit("NrLokalu"), p->GetNrLokalu());
  bind(Edit("Miejscowosc"), p->GetMiescowosc());
  bind(Edit("KodPocztowy"), p->GetKodPocztowy());
  bind(Edit("Poczta"), p->GetPoczta());
  bind(Edit("Urzad"), p->GetUrzadSkarbowy());
  bind(Box("WybierzTenUrzad"), p->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków());
  bind(Box("MalzonekZmarl"), p->GetMalzonekZmarl());
  bind(Box("BrakWspolnosciMajatkowej"), p->GetBrakWspolnMajatkow());
  // The choice of a common tax office makes sense only when the couple files jointly.
  Part("MainLayout2")->setVisible(r.RodzajRozliczenia() == rrMalzonkowRazem);
  TIntf<IDataTransferItem> separacja =
      ItemOf(FirstOf<dokumenty::TPITD>(r, FKogo), "PITD.PITD_OrzeczenieSeparacji.Logiczny");
  // The box takes the handle even when it is empty, and the row is then hidden. The PIT/O switch
  // below works the same way, each from this person's own document.
  Box("OrzeczenieSeparacji")->SetDataTransferItem(separacja);
  Part("LayoutPITD")->setVisible(bool(separacja));
  TIntf<IDataTransferItem> pito =
      ItemOf(FirstOf<dokumenty::TPITO>(r, FKogo), "PITO.PITO_NieWypelniamDanychMalzonkaNaPITO.Logiczny");
  Box("NieWypelniamDanychMalzonkaNaPITO")->SetDataTransferItem(pito);
  Part("LayoutPITO")->setVisible(bool(pito));
  const bool spouse = FKogo == kogo_malzonka;
  Part("Layout3")->setVisible(spouse);
  Part("Layout4")->setVisible(spouse);
  // The year is put in for the spouse alone, since the two rows with these texts have just been
  // hidden for the taxpayer.
  if (spouse) {
    for (const char* b : {"BrakWspolnosciMajatkowej", "MalzonekZmarl"}) Box(b)->setText(ReplaceTaxYearTag(Box(b)->text()));
  }
  // One document outside the listed classes is enough to need the office, whoever it belongs to. A
  // settlement with just a PIT-16A shows the notice; adding a PIT-37 hides it. The help text of
  // HelpButton3 gives the reason for PIT-16A and PIT-19A: their office follows other criteria.
  bool officeNeeded = false;
  for (TPITFormul* f : r.ALLPITFormulList()) {
    if (Is<dokumenty::TPITFormulZal>(f) || Is<dokumenty::TPIT16A>(f) || Is<dokumenty::TPIT19A>(f) ||
        Is<dokumenty::TZAP3>(f))
      continue;
    officeNeeded = true;
  }
  findChild<QLabel*>(QStringLiteral("Label2"))->setVisible(!officeNeeded);
}

// Spaces count as empty and check boxes are ignored. The drawn text is tested as well as the
// edit's own text, so a value held in either one makes the column non-empty.
bool TPodsumowanieDaneIdentyfikacyjneOsobaFrame::IsEmpty() const {
  for (TEdit* e : FEdits)
    if (!e->GetText().trimmed().isEmpty() || !e->DrawText().trimmed().isEmpty()) return false;
  return true;
}

// The notice adds to the column's height, so this has to be called before CalculateHeight.
void TPodsumowanieDaneIdentyfikacyjneOsobaFrame::SetAdresNieWymaganyVisible(bool Value) {
  Part("LAdresNieWymagany")->setVisible(Value);
}

// Adds to the present tags, so calls accumulate: with 50, Tag 3 becomes 53, and a second call
// would make it 103.
void TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AddToTabIndex(int Value) {
  for (TEdit* e : FEdits) e->setProperty("Tag", e->property("Tag").toInt() + Value);
  for (TCheckBox* b : FBoxes) b->setProperty("Tag", b->property("Tag").toInt() + Value);
}

// Also fixes the heights of the two containers, so it must run after the visibility of the rows is
// settled. An individual taxpayer without switches or notice gets 84 + 53 = 137, plus 32 and 136,
// so 305. A jointly filing spouse with both switches gets 204 + 32 + 136 + 50 = 422.
int TPodsumowanieDaneIdentyfikacyjneOsobaFrame::CalculateHeight() {
  // A hidden row counts as 0. The test again concerns the row's own state, so the sum is right
  // before the section is on screen.
  const auto h = [this](const char* n) { return Part(n)->isHidden() ? 0 : Part(n)->height(); };
  const int przelaczniki = h("LayoutPITD") + h("LayoutPITO");
  Part("PrzelacznikiLayout")->setVisible(przelaczniki > 0);
  Part("PrzelacznikiLayout")->setFixedHeight(przelaczniki);
  const int main = Part("Layout1")->height() + Part("Layout2")->height() + h("Layout4") + h("Layout3") +
                   h("MainLayout2");
  Part("MainLayout")->setFixedHeight(main);
  return main + Part("AdresHeaderLayout")->height() + Part("AdresLayout")->height() + przelaczniki +
         h("LAdresNieWymagany");
}

// Copies the other person's address into this column; the other column is only read. Without a
// linked column nothing happens.
void TPodsumowanieDaneIdentyfikacyjneOsobaFrame::SpeedButton1Click() {
  if (!FMalzonekFrame) return;
  const auto adresEmpty = [](const TPodsumowanieDaneIdentyfikacyjneOsobaFrame* f) {
    for (const char* x : kAdres)
      if (!f->Edit(x)->GetText().trimmed().isEmpty()) return false;
    return true;
  };
  // An address typed here is not overwritten by the other person's empty
  // one without a question.
  if (!adresEmpty(this) && adresEmpty(FMalzonekFrame)) {
    const QString text = QStringLiteral("Nie podano adresu zamieszkania współmałżonka. Czy nadpisać dane?");
    bool yes = false;
    if (AskOverride) {
      yes = AskOverride(text);
    } else {
      TMessageBoxButtons buttons;
      buttons.push_back({QStringLiteral("Tak")});
      buttons.push_back({QStringLiteral("Nie")});
      // Any result other than "Tak" counts as a refusal.
      yes = TMessageBoxForm::Show(this, QGuiApplication::applicationDisplayName(), text, QImage(), buttons) == u"Tak";
    }
    if (!yes) return;
  }
  // All texts are set before the first post, so the reload at the end cannot meet a half-copied
  // address.
  for (const char* x : kAdres) Edit(x)->SetText(FMalzonekFrame->Edit(x)->GetText());
  // These nine post without updating the controls. An update here would reload every summary
  // control from its item and discard the copied texts not yet posted.
  for (int i = 0; i < 9; ++i) Edit(kAdres[i])->Post(false, false);
  // Forced, so that it goes through even when Poczta itself did not change. It is the one post
  // that recalculates and reloads, once for the whole address.
  Edit("Poczta")->Post(true, true);
}

// ---- the section ---------------------------------------------------------------------------------

TPodsumowanieDaneIdentyfikacyjneFrame::TPodsumowanieDaneIdentyfikacyjneFrame(QWidget* AOwner, TRozliczenie* Rozliczenie)
    : TPodsumowanieBaseFrame(AOwner), FRozliczenie(Rozliczenie) {
  // Builds both columns without reading the settlement; that waits for FrameCreated, which also
  // replaces this starting height.
  resize(1058, 431);
  ItemCaption()->setText(QStringLiteral("Dane identyfikacyjne i adres"));
  auto* h = new QHBoxLayout(Content());
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  FOsoba1 = new TPodsumowanieDaneIdentyfikacyjneOsobaFrame(Content());
  FOsoba1->setObjectName(QStringLiteral("PodsumowanieDaneIdentyfikacyjneOsobaFrame1"));
  FOsoba1->setFixedWidth(kOsobaWidth);
  h->addWidget(FOsoba1);
  FLine = new QWidget(Content());
  FLine->setObjectName(QStringLiteral("Line"));
  FLine->setFixedWidth(1);
  FLine->setStyleSheet(QStringLiteral("background: #a9a9a9;"));
  // Hidden until FrameCreated knows whether there are two columns to separate.
  FLine->hide();
  h->addWidget(FLine);
  FOsoba2 = new TPodsumowanieDaneIdentyfikacyjneOsobaFrame(Content());
  FOsoba2->setObjectName(QStringLiteral("PodsumowanieDaneIdentyfikacyjneOsobaFrame2"));
  FOsoba2->setFixedWidth(kOsobaWidth);
  h->addWidget(FOsoba2);
  h->addStretch(1);
}

void TPodsumowanieDaneIdentyfikacyjneFrame::FrameCreated() {
  TRozliczenie* r = FRozliczenie;
  if (!r) return;
  // PIT/D and PIT/O can carry the data of both spouses, as the help texts explain, so either of
  // them keeps the spouse's column even when the taxpayer files alone.
  bool pitdOrPito = false;
  for (TPITFormul* f : r->ALLPITFormulList())
    if (Is<dokumenty::TPITD>(f) || Is<dokumenty::TPITO>(f)) pitdOrPito = true;
  const bool individual = r->RodzajRozliczenia() == rrPodatnika ||
                          r->RodzajRozliczenia() == rrOsobySamotnieWychowujacejDziecko;
  // With just a PIT-37 filed individually, one column remains and copying an address has no use.
  // With a PIT/O in the set, both columns and their copy buttons stay. Hiding comes before the
  // loop below so that the unused column is not bound.
  if (!pitdOrPito && individual) {
    FOsoba2->hide();
    FOsoba1->Part("KopiujAdresRectangle")->hide();
    FOsoba2->Part("KopiujAdresRectangle")->hide();
  }
  // The person is set before the settlement because setting the settlement binds the column at
  // once.
  for (auto [frame, kogo] : {std::pair{FOsoba1, kogo_podatnika}, std::pair{FOsoba2, kogo_malzonka}}) {
    frame->SetMainFrame(this);
    frame->SetKogo(kogo);
    frame->SetRozliczenie(r);
  }
  FLine->setVisible(!FOsoba2->isHidden());
  FOsoba1->AddToTabIndex(0);
  // The offset keeps the tags of the edits and boxes apart: the first column stays within 1 to 21,
  // the second moves to 51 to 71.
  FOsoba2->AddToTabIndex(50);
  FOsoba1->SetMalzonekFrame(FOsoba2);
  FOsoba2->SetMalzonekFrame(FOsoba1);
  // Looks at the documents of both persons, because a joint PIT-36 or PIT-37 makes both addresses
  // necessary even though the document belongs to one of them.
  bool skala = false;
  for (TPITFormul* f : r->ALLPITFormulList())
    if (Is<dokumenty::TPIT36>(f) || Is<dokumenty::TPIT37>(f)) skala = true;
  for (auto* frame : {FOsoba1, FOsoba2}) {
    bool needed = r->RodzajRozliczenia() == rrMalzonkowRazem && skala;
    for (TPITFormul* f : r->ALLPITFormulList()) {
      // Apart from the joint case, a person's address is needed only for that person's own
      // documents. If the taxpayer files a PIT-37 individually and the spouse has none of the
      // listed forms, the notice appears in the spouse's column.
      if (f->Kogo() != frame->Kogo()) continue;
      if (Is<dokumenty::TPIT37>(f) || Is<dokumenty::TPIT36>(f) || Is<dokumenty::TPIT28>(f) ||
          Is<dokumenty::TPIT38>(f) || Is<dokumenty::TPIT39>(f) || Is<dokumenty::TPITCFC>(f) ||
          Is<dokumenty::TZAP3>(f))
        needed = true;
    }
    frame->SetAdresNieWymaganyVisible(!needed);
  }
  // The taller visible column sets the height; a hidden second column is left out. The frame adds
  // its top bar to this, while the content area gets the bare height.
  int height = FOsoba1->CalculateHeight();
  if (!FOsoba2->isHidden()) height = std::max(height, FOsoba2->CalculateHeight());
  SetHeightInternal(height + kTopBarHeight);
  Content()->resize(Content()->width(), height);
  // Opens the section when there is nothing filled in yet or when it has errors; otherwise it
  // starts collapsed. A hidden column has no items bound and so does not keep the section from
  // counting as empty.
  SetExpanded((FOsoba1->IsEmpty() && FOsoba2->IsEmpty()) || HasErrors());
}
