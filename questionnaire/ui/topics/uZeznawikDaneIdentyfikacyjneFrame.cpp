/*
 * Shows and edits one person's identification data, address and tax office, together with answers
 * that concern the married couple. The item turns the model node's values into fields in
 * CreateFields; the frame builds its widgets once in its constructor and binds them to the current
 * item in ZeznawikItemChanged, which also decides what is visible and then has UpdateHeights refit
 * the frame. Taxpayer and spouse live in separate collections of the controller, and
 * OtherCollection is the bridge between them for copying an address and for the tick that picks
 * the office of the joint return. The frame remembers the other person's tick from its first
 * binding, so that cancelling can put it back.
 */
#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikDialogs.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikHost.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"

#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/uComponents.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "taxyear/Tq2017_Limity.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;

namespace {

const QString kClassName = QStringLiteral("TZeznawikDaneIdentyfikacyjneCollection");
// This must stay identical, apart from letter case, to the tag written inside the captions below.
// The whole tag goes, inner words included, not just its brackets.
const QString kRokTag = QStringLiteral("<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok>");
const QString kCrLf = QStringLiteral("\r\n");

// The text comes by value because replace works in place, so the caller's template keeps its tags.
// Every occurrence is replaced: with the year 2017, the caption about a spouse's death, which
// holds the tag twice, reads "w trakcie 2017 r. lub po upływie 2017 r.".
QString WithRok(QString Text) {
  return Text.replace(kRokTag, QString::number(Tq2017::GetRokPodatkowy()), Qt::CaseInsensitive);
}

// The rectangle behind the copy button, painted with the light gradient.
class TGradientRectangle : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The gradient is rebuilt on each paint because its end point is the current height; a stored
  // one would stop short or be cut off after a resize.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xE6, 0xEE, 0xF5));
    p.fillRect(rect(), g);
  }
};

// The layout's height when shown (0 while hidden).
int ShownHeight(QWidget* W) { return W->isHidden() ? 0 : W->sizeHint().height(); }

}  // namespace

// --- collection -------------------------------------------------------------------------------------

TZeznawikDaneIdentyfikacyjneCollection::TZeznawikDaneIdentyfikacyjneCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic,
    TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item -------------------------------------------------------------------------------------------

TZeznawikDaneIdentyfikacyjneItem::TZeznawikDaneIdentyfikacyjneItem(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FDaneIdentyfikacyjne(Supports<IDaneIdentyfikacyjne>(Node)) {}

TZeznawikDaneIdentyfikacyjneItem::~TZeznawikDaneIdentyfikacyjneItem() { FDaneIdentyfikacyjne.reset(); }

// The typed reference goes first, then the inherited part lets go of its own. From here on
// DaneIdentyfikacyjne() is null, which is why the frame tests it before asking whose data it
// holds.
void TZeznawikDaneIdentyfikacyjneItem::RemoveIntf() {
  FDaneIdentyfikacyjne.reset();
  TZeznawikTopicItem::RemoveIntf();
}

// The interface is queried again here because RemoveIntf may have dropped the one taken in the
// constructor. A node that does not support it leaves the method before any field is made, so code
// using the fields has to allow for null pointers.
void TZeznawikDaneIdentyfikacyjneItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  FDaneIdentyfikacyjne = Supports<IDaneIdentyfikacyjne>(ZezNode());
  IDaneIdentyfikacyjne* d = FDaneIdentyfikacyjne.get();
  if (!d) return;
  // The parameter is generic so that one helper serves every getter, whatever interface type it
  // returns; each result is converted to the common IZezField.
  auto field = [this](auto f) { return Make<TZeznawikField>(this, TIntf<IZezField>(f)); };
  Imie = field(d->GetImie());
  Nazwisko = field(d->GetNazwisko());
  NipPesel = field(d->GetNrIdent());
  DataUrodzenia = field(d->GetDataUrodzenia());
  Kraj = field(d->GetKraj());
  Wojewodztwo = field(d->GetWojewodztwo());
  Powiat = field(d->GetPowiat());
  Gmina = field(d->GetGmina());
  Ulica = field(d->GetUlica());
  NrDomu = field(d->GetNrDomu());
  NrLokalu = field(d->GetNrLokalu());
  Miejscowosc = field(d->GetMiescowosc());
  KodPocztowy = field(d->GetKodPocztowy());
  Poczta = field(d->GetPoczta());
  UrzadSkarbowy = field(d->GetUrzadSkarbowy());
  OrzeczenieSeparacji = field(d->GetPITD_OrzeczenieSeparacji());
  NieWypelniamDanychMalzonkaNaPITO = field(d->GetPITO_NieWypelniamDanychMalzonkaNaPITO());
  WybierzTenUrzad = field(d->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków());
  PodatnikBezMalzonka = field(d->GetPodatnikBezMalzonek());
  MalzonekZmarl = field(d->GetMalzonekZmarl());
  BrakWspolnMajatkow = field(d->GetBrakWspolnMajatkow());
  AdresZamieszMalzonkTakiSamJakPodatn = field(d->GetAdresZamieszMalzonkTakiSamJakPodatn());
  // Hooked up only once all the fields exist. It is the one field here whose change reaches beyond
  // itself, to the spouse's data.
  PodatnikBezMalzonka->OnChange = [this](TZeznawikField* Sender) { PodatnikBezMalzonkaChanged(Sender); };
}

// Declaring that there was no spouse requires the spouse's data to be deleted. If
// DeleteMalzonekData reports that nothing was deleted, the tick is taken back and the controls are
// refreshed so the check box shows it. Clearing the tick leaves at the first line, so the reset to
// false made here cannot start a second deletion even if it raises the event again.
void TZeznawikDaneIdentyfikacyjneItem::PodatnikBezMalzonkaChanged(TZeznawikField* Sender) {
  if (!Sender->AsVariant().toBool()) return;
  if (uZeznawik::DeleteMalzonekData(Zeznawik()) == uZeznawik::dmdNoDeleted) {
    Sender->SetAsVariant(false);
    if (uZeznawik::TZeznawik* z = Zeznawik()) z->UpdateControls();
  }
}

// Hands out a factory rather than a frame: the caller decides when to build it and under which
// parent, and that parent then owns it by Qt's rules.
TZeznawikFrameClass TZeznawikDaneIdentyfikacyjneItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikDaneIdentyfikacyjneFrame(Parent); };
}

// Either part is an empty string when its field was not created, so the caller need not test for
// it.
TImieNazwiskoRecord TZeznawikDaneIdentyfikacyjneItem::ImieNazwisko() const {
  return {Imie ? Imie->AsText() : QString(), Nazwisko ? Nazwisko->AsText() : QString()};
}

// The order is a contract: KopiujAdresButtonClick pairs two of these lists by index, so a field
// added here must take the same place for both persons. Entries can be null. The tax office is
// left out on purpose of the address, so copying an address does not touch it.
std::vector<TZeznawikField*> TZeznawikDaneIdentyfikacyjneItem::AddressFields() const {
  return {Kraj, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miejscowosc, KodPocztowy, Poczta};
}

// One filled field is enough to make the address count as given, for instance a country alone with
// everything else blank. Fields that were not created count as empty.
bool TZeznawikDaneIdentyfikacyjneItem::IsAddressEmpty() const {
  for (TZeznawikField* f : AddressFields())
    if (f && !f->AsText().isEmpty()) return false;
  return true;
}

// Finds the first collection that does not own this item, which identifies the other person only
// as long as the controller keeps one collection for each of the two. Null without a controller or
// when there is no second collection.
TZeznawikCollection* TZeznawikDaneIdentyfikacyjneItem::OtherCollection() {
  uZeznawik::TZeznawik* z = Zeznawik();
  if (!z) return nullptr;
  for (TZeznawikCollection* c : z->DaneIdentyfikacyjne)
    if (c != Owner()) return c;
  return nullptr;
}

// Reads the "use this office on the joint return" tick of the other person, from the last item of
// that collection. The count is tested first because back() on an empty vector is undefined. A
// missing collection, item or field reads as not ticked.
bool TZeznawikDaneIdentyfikacyjneItem::PrzelacznikMalzonka() {
  TZeznawikCollection* c = OtherCollection();
  if (!c || c->Count() == 0) return false;
  auto* other = dynamic_cast<TZeznawikDaneIdentyfikacyjneItem*>(c->ZeznawikItems().back());
  return other && other->WybierzTenUrzad && other->WybierzTenUrzad->AsVariant().toBool();
}

// Writes to each item of the other collection, whereas the getter looks only at the last one;
// after a call the two agree.
void TZeznawikDaneIdentyfikacyjneItem::SetPrzelacznikMalzonka(bool Value) {
  TZeznawikCollection* c = OtherCollection();
  if (!c) return;
  for (TZeznawikItem* i : c->ZeznawikItems())
    if (auto* other = dynamic_cast<TZeznawikDaneIdentyfikacyjneItem*>(i); other && other->WybierzTenUrzad)
      other->WybierzTenUrzad->SetAsVariant(Value);
}

// --- frame ------------------------------------------------------------------------------------------

TZeznawikDaneIdentyfikacyjneFrame::TZeznawikDaneIdentyfikacyjneFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // The body is not in a layout of the frame. UpdateHeights and resizeEvent place it by hand below
  // the top bar, so anything that changes its size has to end in one of them.
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 4);
  body->setSpacing(2);

  auto edit = [](QWidget* parent) { return new TEdit(parent); };
  // The number counts from 1 and does double duty: it selects the case in HelpText and, less one,
  // the slot in HelpButton. Button 3, for example, sits in HelpButton[2]. It is captured by value
  // because the click comes long after this constructor has returned.
  auto help = [this](int n, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setToolTip(QStringLiteral("Pomoc"));
    b->setIcon(QIcon(QPixmap::fromImage(FormViewIcon(QStringLiteral("Question")))));
    b->setAutoRaise(true);
    QObject::connect(b, &QToolButton::clicked, this, [this, n] { HelpButtonClick(n); });
    HelpButton[n - 1] = b;
    return b;
  };

  // Names, identifier, birth date.
  Layout1 = new QWidget(FBody);
  {
    auto* g = new QGridLayout(Layout1);
    g->setContentsMargins(0, 0, 0, 0);
    Imie = edit(Layout1);
    Nazwisko = edit(Layout1);
    NipPesel = edit(Layout1);
    DataUrodzenia = edit(Layout1);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Pierwsze imię"), Layout1, false, true), 0, 0);
    g->addWidget(Imie, 0, 1);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Nazwisko"), Layout1, false, true), 1, 0);
    g->addWidget(Nazwisko, 1, 1);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Identyfikator podatkowy NIP / numer PESEL"), Layout1, false, true),
                 2, 0);
    g->addWidget(NipPesel, 2, 1);
    g->addWidget(help(1, Layout1), 2, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Data urodzenia"), Layout1, false, true), 3, 0);
    g->addWidget(DataUrodzenia, 3, 1);
  }
  body->addWidget(Layout1);

  Layout2 = new QWidget(FBody);
  auto* l2 = new QVBoxLayout(Layout2);
  l2->setContentsMargins(0, 0, 0, 0);
  l2->setSpacing(2);
  Layout3 = new QWidget(Layout2);
  {
    auto* v = new QGridLayout(Layout3);
    v->setContentsMargins(0, 0, 0, 0);
    cbPodatnikBezMalzonka = new TCheckBox(Layout3);
    cbPodatnikBezMalzonka->setText(QStringLiteral("Przez cały 2017 rok podatnik nie miał małżonka"));
    LInfoLabel = new uZeznawikControls::TLabel(Layout3);
    LInfoLabel->setText(QStringLiteral("więcej >"));
    LInfoLabel->SetAdditionalInfoLink(QStringLiteral("Przez cały 2017 rok podatnik nie miał małżonka (był kawalerem, panną, "
                                          "rozwodnikiem, wdowcem - małżonek zmarł przed 2017 rokiem)"));
    cbMalzonekZmarl = new TCheckBox(Layout3);
    // The template is kept in a member with its tags intact, and the caption is made from it anew
    // at each binding. Substituting in the caption itself would leave no tag to replace the next
    // time.
    FMalzonekZmarlText = QStringLiteral(
        "Zmarł(-a) w trakcie <rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r. lub po upływie "
        "<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r. przed złożeniem zeznania podatkowego");
    cbMalzonekZmarl->setText(FMalzonekZmarlText);
    v->addWidget(cbPodatnikBezMalzonka, 0, 0, 1, 2);
    v->addWidget(LInfoLabel, 0, 2);
    v->addWidget(cbMalzonekZmarl, 1, 0, 1, 3);
    v->addWidget(ZeznawikPlainLabel(QStringLiteral("Aktualny adres zamieszkania"), Layout3, true, true), 2, 0, 1, 2);
    v->addWidget(help(2, Layout3), 2, 2);
    v->addWidget(ZeznawikPlainLabel(QStringLiteral("Adres proponuję wypełnić na końcu wprowadzania danych."), Layout3,
                                    false, true),
                 3, 0, 1, 3);
    // The button sits inside the rectangle so that hiding the rectangle removes both, with no
    // empty painted strip left behind.
    KopiujAdresRectangle = new TGradientRectangle(Layout3);
    auto* r = new QHBoxLayout(KopiujAdresRectangle);
    r->setContentsMargins(4, 2, 4, 2);
    KopiujAdresButton = new QPushButton(QStringLiteral("Kopiuj adres współmałżonka"), KopiujAdresRectangle);
    QObject::connect(KopiujAdresButton, &QPushButton::clicked, this, [this] { KopiujAdresButtonClick(); });
    r->addWidget(KopiujAdresButton);
    r->addStretch();
    v->addWidget(KopiujAdresRectangle, 4, 0, 1, 3);
    UrzadSkarbowy = edit(Layout3);
    v->addWidget(ZeznawikPlainLabel(QStringLiteral("Urząd skarbowy"), Layout3, false, true), 5, 0);
    v->addWidget(UrzadSkarbowy, 5, 1);
    v->addWidget(help(3, Layout3), 5, 2);
    WybierzTenUrzad = new TCheckBox(Layout3);
    WybierzTenUrzad->setText(QStringLiteral("Ten urząd wykaż na wspólnym rozliczeniu małżonków."));
    v->addWidget(WybierzTenUrzad, 6, 0, 1, 3);
  }
  l2->addWidget(Layout3);
  Layout4 = new QWidget(Layout2);
  {
    auto* g = new QGridLayout(Layout4);
    g->setContentsMargins(0, 0, 0, 0);
    // The table holds addresses of the member pointers, so the loop can create each edit and store
    // it in its member in one pass. The captions are narrow literals with Polish letters, hence
    // the fromUtf8 below.
    const std::pair<TEdit**, const char*> rows[] = {
        {&Kraj, "Kraj"},           {&Wojewodztwo, "Województwo"}, {&Powiat, "Powiat"},
        {&Gmina, "Gmina"},         {&Ulica, "Ulica"},             {&NrDomu, "Nr domu"},
        {&NrLokalu, "Nr lokalu"},  {&Miejscowosc, "Miejscowość"}, {&KodPocztowy, "Kod pocztowy"},
        {&Poczta, "Poczta"}};
    int row = 0;
    for (const auto& [e, caption] : rows) {
      *e = edit(Layout4);
      g->addWidget(ZeznawikPlainLabel(QString::fromUtf8(caption), Layout4, false, true), row, 0);
      g->addWidget(*e, row, 1);
      ++row;
    }
  }
  l2->addWidget(Layout4);
  Layout5 = new QWidget(Layout2);
  {
    auto* v = new QVBoxLayout(Layout5);
    v->setContentsMargins(0, 0, 0, 0);
    AdresZamieszMalzonkTakiSamJakPodatn = new TCheckBox(Layout5);
    AdresZamieszMalzonkTakiSamJakPodatn->setText(
        QStringLiteral("Aktualny adres zamieszkania małżonka jest taki sam jak podatnika, więc nie chcę wykazywać "
                       "go jeszcze raz na wspólnym PIT-36/PIT-37."));
    v->addWidget(AdresZamieszMalzonkTakiSamJakPodatn);
  }
  l2->addWidget(Layout5);
  body->addWidget(Layout2);

  MainLayout = new QWidget(FBody);
  {
    auto* v = new QVBoxLayout(MainLayout);
    v->setContentsMargins(0, 0, 0, 0);
    cbBrakWspolnosciMajatkowej = new TCheckBox(MainLayout);
    FBrakWspolnosciText = QStringLiteral(
        "Między małżonkami NIE było wspólności majątkowej przez cały "
        "<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok> r.");
    cbBrakWspolnosciMajatkowej->setText(FBrakWspolnosciText);
    v->addWidget(cbBrakWspolnosciMajatkowej);
  }
  body->addWidget(MainLayout);

  PrzelacznikiLayout = new QWidget(FBody);
  {
    auto* v = new QVBoxLayout(PrzelacznikiLayout);
    v->setContentsMargins(0, 0, 0, 0);
    Label18 =
        ZeznawikPlainLabel(QStringLiteral("Dodatkowe informacje (dot. małżonków)"), PrzelacznikiLayout, true, true);
    v->addWidget(Label18);
    LayoutPITD = new QWidget(PrzelacznikiLayout);
    auto* d = new QHBoxLayout(LayoutPITD);
    d->setContentsMargins(0, 0, 0, 0);
    OrzeczenieSeparacji = new TCheckBox(LayoutPITD);
    OrzeczenieSeparacji->setText(
        QStringLiteral("W stosunku do małżonków została orzeczona separacja (trwająca w roku podatkowym)"));
    d->addWidget(OrzeczenieSeparacji, 1);
    d->addWidget(help(4, LayoutPITD));
    v->addWidget(LayoutPITD);
    LayoutPITO = new QWidget(PrzelacznikiLayout);
    auto* o = new QHBoxLayout(LayoutPITO);
    o->setContentsMargins(0, 0, 0, 0);
    NieWypelniamDanychMalzonkaNaPITO = new TCheckBox(LayoutPITO);
    NieWypelniamDanychMalzonkaNaPITO->setText(QStringLiteral("Nie wypełniam danych współmałżonka na PIT/O"));
    o->addWidget(NieWypelniamDanychMalzonkaNaPITO, 1);
    o->addWidget(help(5, LayoutPITO));
    v->addWidget(LayoutPITO);
  }
  body->addWidget(PrzelacznikiLayout);

  // The identifier in ten cells; the pickers, chained.
  NipPesel->SetDrawMaxLength(10);
  NipPesel->Pesel = true;
  UrzadSkarbowy->ZeznawikControl()->UrzadSkarbowyListEnabled = true;
  Kraj->ZeznawikControl()->CountryListEnabled = true;
  Wojewodztwo->ZeznawikControl()->WojewodztwoListEnabled = true;
  Powiat->ZeznawikControl()->PowiatListEnabled = true;
  Gmina->ZeznawikControl()->GminaListEnabled = true;
  // Each narrower picker is told about all the wider ones: the powiat gets country and
  // województwo, the gmina gets those two and the powiat. The edits must therefore all exist
  // before this point.
  Wojewodztwo->SetKraj(Kraj);
  Powiat->SetKraj(Kraj);
  Powiat->SetWojewodztwo(Wojewodztwo);
  Gmina->SetKraj(Kraj);
  Gmina->SetWojewodztwo(Wojewodztwo);
  Gmina->SetPowiat(Powiat);
  // The flag makes ZeznawikItemChanged take its snapshot of the other person's tick once per
  // frame, at the first item bound.
  FFirstRun = true;
  FPrzelacznikMalzonka = false;
  resize(620, 600);
  UpdateHeights();
}

TZeznawikDaneIdentyfikacyjneFrame::~TZeznawikDaneIdentyfikacyjneFrame() = default;

// Null both when no item is set and when the current item is of another type; callers have to test
// it.
TZeznawikDaneIdentyfikacyjneItem* TZeznawikDaneIdentyfikacyjneFrame::Item() const {
  return dynamic_cast<TZeznawikDaneIdentyfikacyjneItem*>(ZeznawikItem());
}

// Runs again for each item the frame is given, so everything that depends on the person is set
// both ways here, shown as well as hidden. The inherited part goes first, and nothing further is
// done without an item.
void TZeznawikDaneIdentyfikacyjneFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikDaneIdentyfikacyjneItem* item = Item();
  if (!item) return;
  // The snapshot is taken before the check boxes are bound, while the user cannot yet have changed
  // anything through this frame. Later bindings leave it alone, so a cancel goes back to the state
  // at opening and not to one in between.
  if (FFirstRun) {
    FFirstRun = false;
    FPrzelacznikMalzonka = item->PrzelacznikMalzonka();
  }
  // The pairs are built on each call because the field pointers belong to the item. A new edit has
  // to be listed here as well as created in the constructor, or it stays without a field.
  const std::pair<TEdit*, TZeznawikField*> edits[] = {
      {Imie, item->Imie},           {Nazwisko, item->Nazwisko},       {NipPesel, item->NipPesel},
      {DataUrodzenia, item->DataUrodzenia}, {Kraj, item->Kraj},       {Wojewodztwo, item->Wojewodztwo},
      {Powiat, item->Powiat},       {Gmina, item->Gmina},             {Ulica, item->Ulica},
      {NrDomu, item->NrDomu},       {NrLokalu, item->NrLokalu},       {Miejscowosc, item->Miejscowosc},
      {KodPocztowy, item->KodPocztowy}, {Poczta, item->Poczta},       {UrzadSkarbowy, item->UrzadSkarbowy}};
  for (const auto& [e, f] : edits) e->SetZeznawikField(f);
  const std::pair<TCheckBox*, TZeznawikField*> boxes[] = {
      {OrzeczenieSeparacji, item->OrzeczenieSeparacji},
      {NieWypelniamDanychMalzonkaNaPITO, item->NieWypelniamDanychMalzonkaNaPITO},
      {WybierzTenUrzad, item->WybierzTenUrzad},
      {cbPodatnikBezMalzonka, item->PodatnikBezMalzonka},
      {cbMalzonekZmarl, item->MalzonekZmarl},
      {cbBrakWspolnosciMajatkowej, item->BrakWspolnMajatkow},
      {AdresZamieszMalzonkTakiSamJakPodatn, item->AdresZamieszMalzonkTakiSamJakPodatn}};
  for (const auto& [b, f] : boxes) b->SetZeznawikField(f);

  TZeznawikCollection* other = item->OtherCollection();
  // There is nothing to copy unless the other person has at least one item.
  KopiujAdresRectangle->setVisible(other && other->Count() > 0);
  // The taxpayer is asked whether there was no spouse at all; anyone else gets the questions on
  // the spouse's death and on separate property. An item without a collection falls into the
  // second group.
  const bool podatnik = item->Collection() && item->Collection()->MenuKogo() == kdPod;
  cbPodatnikBezMalzonka->setVisible(podatnik);
  LInfoLabel->setVisible(podatnik);
  cbMalzonekZmarl->setVisible(!podatnik);
  MainLayout->setVisible(!podatnik);
  const TIntf<IDaneIdentyfikacyjne>& d = item->DaneIdentyfikacyjne();
  Layout5->setVisible(d && d->GetKogo() == kdMal);
  if (!podatnik) {
    cbMalzonekZmarl->setText(WithRok(FMalzonekZmarlText));
    cbBrakWspolnosciMajatkowej->setText(WithRok(FBrakWspolnosciText));
  }

  // The annex switches: a PIT/D on any return of either person, a PIT/O on
  // the item's own person's return.
  bool pitd = false, pito = false;
  uZeznawik::TZeznawik* z = Controller();
  // Without a controller or its model the set stays null, both flags stay false and both annex
  // rows are hidden.
  TIntf<IDataTransferSet> set = z && z->ZeznawikIntf() ? z->ZeznawikIntf()->GetZestaw() : TIntf<IDataTransferSet>();
  if (set) {
    for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka})
      if (!pitd)
        if (auto p = set->GetPITSkala(k, false, rp_PIT37); p && p->GetDataTransferPITD(0, false)) pitd = true;
    for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka})
      if (!pitd)
        if (auto p = set->GetPITSkala(k, false, rp_PIT36); p && p->GetDataTransferPITD(0, false)) pitd = true;
    for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka})
      if (!pitd)
        if (auto p = set->GetPIT28(k, false); p && p->GetDataTransferPITD(0, false)) pitd = true;
    // An item whose model node is gone is treated as the taxpayer's.
    const TKogoDanePIT own = d && d->GetKogo() == kdMal ? kogo_malzonka : kogo_podatnika;
    // The first return found decides, in the order PIT-37, PIT-36, PIT-28. If the person has a
    // PIT-37 without a PIT/O, the row stays hidden and the other two are not consulted. This
    // differs from the PIT/D search above, which goes on until some return has the annex.
    if (auto p = set->GetPITSkala(own, false, rp_PIT37)) pito = static_cast<bool>(p->GetDataTransferPITO(0, false));
    else if (auto p36 = set->GetPITSkala(own, false, rp_PIT36))
      pito = static_cast<bool>(p36->GetDataTransferPITO(0, false));
    else if (auto p28 = set->GetPIT28(own, false))
      pito = static_cast<bool>(p28->GetDataTransferPITO(0, false));
  }
  LayoutPITD->setVisible(pitd);
  LayoutPITO->setVisible(pito);
  // Has to come last, since the heights are summed from what has just been shown or hidden.
  UpdateHeights();
}

// Works from the inside out: the fixed heights of the inner blocks first, then the body's size
// hint, then the frame's own height with the top bar and, when visible, the accept and cancel
// strip.
void TZeznawikDaneIdentyfikacyjneFrame::UpdateHeights() {
  // ShownHeight asks isHidden rather than isVisible, so the sums are right even before the frame
  // itself is on screen. With rows of 24 and 26 and a heading of 16 the block becomes 50 + 16 + 4
  // = 70 high; with both rows hidden it is hidden too and takes 0.
  const int switches = ShownHeight(LayoutPITD) + ShownHeight(LayoutPITO);
  PrzelacznikiLayout->setVisible(switches > 0);
  PrzelacznikiLayout->setFixedHeight(switches > 0 ? switches + Label18->sizeHint().height() + 4 : 0);
  // The 6 covers the two gaps of 2 between the three blocks and leaves 2 to spare.
  Layout2->setFixedHeight(ShownHeight(Layout3) + ShownHeight(Layout4) + ShownHeight(Layout5) + 6);
  // The layout has to take in the new fixed heights before its size hint is read; otherwise the
  // frame could be fitted to the old ones.
  FBody->layout()->activate();
  const int body = FBody->sizeHint().height();
  int h = TopBar()->height() + body;
  if (AcceptCancelContentVisible()) h += AcceptCancelContent()->height();
  FBody->setGeometry(0, TopBar()->height(), width(), body);
  // Resizing leads to resizeEvent, which only places the body and does not call back here, so the
  // two cannot chase each other.
  if (height() != h) resize(width(), h);
}

// Only the width follows the frame; the body's height stays at what its content asks for.
void TZeznawikDaneIdentyfikacyjneFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  FBody->setGeometry(0, TopBar()->height(), width(), FBody->sizeHint().height());
}

// The copy button is added after the inherited pass, so it comes behind whatever that pass
// collected.
void TZeznawikDaneIdentyfikacyjneFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(KopiujAdresButton);
}

// Puts the other person's tick back if it was set when the frame opened; if it was not, nothing is
// written. This precedes the inherited cancel because the current item is needed to reach the
// other collection.
void TZeznawikDaneIdentyfikacyjneFrame::CancelButtonClick() {
  if (TZeznawikDaneIdentyfikacyjneItem* item = Item(); item && FPrzelacznikMalzonka)
    item->SetPrzelacznikMalzonka(true);
  TZeznawikBaseFrame::CancelButtonClick();
}

// Goes through all items of the other person and copies each accepted one in turn, so with several
// the last one copied prevails.
void TZeznawikDaneIdentyfikacyjneFrame::KopiujAdresButtonClick() {
  TZeznawikDaneIdentyfikacyjneItem* item = Item();
  TZeznawikCollection* other = item ? item->OtherCollection() : nullptr;
  if (!other) return;
  const std::vector<TZeznawikItem*> items = other->ZeznawikItems();
  for (TZeznawikItem* i : items) {
    auto* source = dynamic_cast<TZeznawikDaneIdentyfikacyjneItem*>(i);
    if (!source || source == item) continue;
    // The question is asked only when a filled address would be replaced by a blank one. A filled
    // source overwrites at once, and two blank addresses have nothing to lose.
    if (!item->IsAddressEmpty() && source->IsAddressEmpty()) {
      uZeznawik::TZeznawik* z = Controller();
      // Title and image come from the host application when there is one, otherwise from the
      // built-in name and icon; the icon also steps in when the host supplies a null image.
      const QString title = z && z->Host ? z->Host->ApplicationName() : uZeznawik::kZeznawikApplicationName;
      QImage image = z && z->Host ? z->Host->QuestionImage() : QImage();
      if (image.isNull()) image = FormViewIcon(QStringLiteral("Question"));
      const QString answer = TMessageBoxForm::Show(
          MessageBoxMainWindow(), title, QStringLiteral("Nie podano adresu zamieszkania współmałżonka. Czy nadpisać dane?"),
          image, {TMessageBoxButton::Create(QStringLiteral("Tak"), false, false, true),
                  TMessageBoxButton::Create(QStringLiteral("Nie"), false, false, true)});
      // The message box answers with the caption of the chosen button, so this literal must match
      // the one given to Create above. Any other answer skips this source and moves on to the
      // next.
      if (answer != QLatin1String("Tak")) continue;
    }
    const std::vector<TZeznawikField*> to = item->AddressFields();
    const std::vector<TZeznawikField*> from = source->AddressFields();
    // Blank values are copied too: if the target has "5" as its flat number and the source has
    // none, the target's becomes empty. Only pairs in which either field is missing are left as
    // they are.
    for (std::size_t n = 0; n < to.size(); ++n)
      if (to[n] && from[n]) to[n]->SetAsText(from[n]->AsText());
  }
}

// Builds the text for help buttons 1 to 5, the numbers given out in the constructor; any other
// number yields an empty string. The lines are joined with CR LF, and a line may carry simple
// markup for the browser tooltip that shows it.
QString TZeznawikDaneIdentyfikacyjneFrame::HelpText(int Button) const {
  QStringList lines;
  switch (Button) {
    case 1:
      lines = {QStringLiteral("Składając zeznanie podatkowe, należy pamiętać o prawidłowym wskazaniu identyfikatora "
                              "podatkowego, tj. NIP albo numer PESEL. Numer PESEL wpisują do zeznania osoby objęte "
                              "rejestrem PESEL i które w roku podatkowym:"),
               QStringLiteral("- nie prowadziły działalności gospodarczej,"),
               QStringLiteral("- nie były zarejestrowanymi podatnikami podatku od towarów i usług,"),
               QStringLiteral("- nie były płatnikami (zarówno składek na ubezpieczenia społeczne/ubezpieczenie "
                              "zdrowotne, jak i podatku, np. z tytułu zatrudnienia pracownika)."),
               QStringLiteral("<b>Osoby, które nie spełniają chociaż jednego z powyższych warunków, wpisują NIP.</b>")};
      break;
    case 2:
      lines = {QStringLiteral("Aktualny adres zamieszkania w dniu składania zeznania rocznego."), QString(),
               QStringLiteral("Podatnicy, którzy rozliczają się tylko wg:"),
               QStringLiteral("   - podatku liniowego,"), QStringLiteral("   - karty podatkowej,"),
               QStringLiteral("   - zryczałtowanego podatku dochodowego od przychodów osób duchownych"),
               QStringLiteral("nie podają adresu zamieszkania na zeznaniu rocznym PIT.")};
      break;
    case 3:
      // The %s in the first line is no printf format; it is swapped for the person's word after
      // the lines are joined.
      lines = {
          QStringLiteral("Urząd skarbowy, przy pomocy którego właściwy dla %s naczelnik urzędu skarbowego wykonuje "
                         "swoje zadania"),
          QString(), QStringLiteral("Podatnicy: "),
          QStringLiteral("1) mający miejsce zamieszkania na terytorium Rzeczypospolitej Polskiej (podlegający "
                         "nieograniczonemu obowiązkowi podatkowemu) - składają zeznanie do urzędu skarbowego, przy "
                         "pomocy którego naczelnik urzędu skarbowego właściwy według miejsca zamieszkania podatnika w "
                         "ostatnim dniu roku podatkowego wykonuje swoje zadania, a gdy zamieszkanie na terytorium "
                         "Rzeczypospolitej Polskiej ustało przed tym dniem – do urzędu skarbowego, przy pomocy "
                         "którego naczelnik urzędu skarbowego właściwy według ostatniego miejsca zamieszkania na jej "
                         "terytorium wykonuje swoje zadania, "),
          QStringLiteral("2) niemający miejsca zamieszkania na terytorium Rzeczypospolitej Polskiej (podlegający "
                         "ograniczonemu obowiązkowi podatkowemu) - składają zeznanie do urzędu skarbowego, przy "
                         "pomocy którego naczelnik urzędu skarbowego właściwy w sprawach opodatkowania osób "
                         "zagranicznych wykonuje swoje zadania."),
          QString(),
          QStringLiteral("W przypadku małżonków wnoszących o łączne opodatkowanie ich dochodów, zeznanie wspólne "
                         "składa się do urzędu skarbowego, przy pomocy którego naczelnik urzędu skarbowego właściwy "
                         "według miejsca zamieszkania małżonków w ostatnim dniu roku podatkowego wykonuje swoje "
                         "zadania, a jeżeli małżonkowie mają różne miejsca zamieszkania – do urzędu skarbowego, przy "
                         "pomocy którego naczelnik urzędu skarbowego właściwy według miejsca zamieszkania jednego z "
                         "małżonków wykonuje swoje zadania."),
          QString(),
          QStringLiteral("Urząd skarbowy, wykazany w tym miejscu, nie jest przenoszony na PIT-16A i PIT-19A - na tych "
                         "dwóch deklaracjach wykazuje się urząd skarbowy właściwy wg innych kryteriów niż te wyżej "
                         "wymienione.")};
      break;
    case 4:
      lines = {QStringLiteral("W przypadku załącznika PIT/D małżonkowie, bez względu na sposób rozliczenia rocznego "
                              "(indywidualnie albo wspólnie z małżonkiem), składają jeden załącznik PIT/D, podając w "
                              "nim dane identyfikacyjne obojga małżonków. Zasada ta nie dotyczy małżonków, w "
                              "stosunku do których orzeczono separację."),
               QStringLiteral("Jeśli zaznaczono \"W stosunku do małżonków została orzeczona separacja (trwająca w "
                              "roku podatkowym)\", dane małżonka nie zostaną przeniesione na PIT/D.")};
      break;
    case 5:
      lines = {QStringLiteral("W przypadku łącznego opodatkowania dochodów małżonków składa się wspólny załącznik "
                              "PIT/O podając na nim dane identyfikacyjne obojga małżonków. Jeżeli małżonkowie "
                              "rozliczają się indywidualnie i każdy z nich korzysta z odliczeń, załącznik PIT/O "
                              "wypełnia i dołącza do swojego zeznania każdy z małżonków, podając w nim dane "
                              "identyfikacyjne obojga małżonków."),
               QStringLiteral("Jeśli zaznaczono \"Nie wypełniam danych małżonka na PIT/O\", dane małżonka nie "
                              "zostaną przeniesione na PIT/O.")};
      break;
    default:
      return {};
  }
  QString text = lines.join(kCrLf);
  if (Button == 3) {
    if (TZeznawikDaneIdentyfikacyjneItem* item = Item()) {
      // The word is in the genitive to fit the sentence: "właściwy dla małżonka" for the spouse's
      // item, "właściwy dla podatnika" for any other, including one whose model node is gone.
      const bool mal = item->DaneIdentyfikacyjne() && item->DaneIdentyfikacyjne()->GetKogo() == kdMal;
      text.replace(QStringLiteral("%s"), mal ? QStringLiteral("małżonka") : QStringLiteral("podatnika"));
    }
  }
  return text;
}

// The text is made at the click, not when the button is built, because button 3 words it for the
// item bound at that moment.
void TZeznawikDaneIdentyfikacyjneFrame::HelpButtonClick(int Button) {
  ShowWebBrowserTooltip(QStringLiteral("Pomoc"), HelpText(Button));
}

// --- registration -----------------------------------------------------------------------------------

void RegisterZeznawikDaneIdentyfikacyjne() {
  // Only the collection is registered, under its name; the frame needs no entry of its own because
  // each item supplies the factory through GetFrameClass.
  RegisterZeznawikTopicOf<TZeznawikDaneIdentyfikacyjneCollection>(kClassName);
}
