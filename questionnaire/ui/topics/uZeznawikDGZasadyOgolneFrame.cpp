/*
 * Lets the user edit one record of business activity taxed by the scale or at the flat rate, run
 * alone or in a partnership, in Poland or abroad. The item wraps the record's values in fields and
 * decides which of them may raise messages; the frame binds its edits and check boxes to those
 * fields when an item arrives. Arrange then shows or hides the parts inside the blocks, and
 * UpdateBlocks shows or hides the blocks themselves and fits the body, so the two run in that
 * order. Both depend on whether the item is foreign and on exemption with progression, which drops
 * the questions about the form of activity. Accepting is refused, with glowing check boxes, until
 * the needed choices are made.
 */
#include "questionnaire/ui/topics/uZeznawikDGZasadyOgolneFrame.h"

#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Registration and unregistration both use this string, so the two have to stay the same.
const QString kClassName = QStringLiteral("TDGZasadyOgolneZeznawikCollection");
const QString kDochod = QStringLiteral("Dochód");
const QString kDochodStrata = QStringLiteral("Dochód / strata");

QWidget* Container(QWidget* Parent, const char* Name) {
  auto* w = new QWidget(Parent);
  w->setObjectName(QLatin1String(Name));
  return w;
}

// Reads the name as UTF-8, unlike the helpers around it, because "SpolkaUdział" holds a letter
// outside ASCII. Read as Latin-1, its two bytes would become two wrong characters and a lookup by
// name would fail.
TEdit* NamedEdit(QWidget* Parent, const char* Name) {
  auto* e = new TEdit(Parent);
  e->setObjectName(QString::fromUtf8(Name));
  return e;
}

TCheckBox* NamedCheck(QWidget* Parent, const char* Name, const QString& Caption) {
  auto* c = new TCheckBox(Parent);
  c->setObjectName(QLatin1String(Name));
  c->setText(Caption);
  return c;
}

TZwkSpeedButton* HelpIconButton(QWidget* Parent, const char* Name) {
  auto* b = new TZwkSpeedButton(Parent);
  b->setObjectName(QLatin1String(Name));
  SetZeznawikHelpButtonLook(b);
  return b;
}

// A button in its gradient rectangle: one line of caption, or the caption
// over a second line in green.
TZwkSpeedButton* RectangleButton(QWidget*& Rectangle, QWidget* Parent, const char* RectangleName,
                                 const char* ButtonName, const QString& Caption, const QString& Green = {}) {
  // The caller needs both parts: the rectangle to place and hide, handed back through the
  // reference, and the inner button to attach the click to, handed back as the result.
  auto* r = new TZeznawikButtonRectangle(Parent, Caption, Green);
  r->setObjectName(QLatin1String(RectangleName));
  r->Button()->setObjectName(QLatin1String(ButtonName));
  Rectangle = r;
  return r->Button();
}

// isHidden tells whether the widget itself was hidden, whatever its parents do. isVisible would be
// false for every part while the frame is off the screen, and the heights summed in Arrange would
// come out as 0.
int ShownHeight(QWidget* W) { return W->isHidden() ? 0 : W->sizeHint().height(); }

// A missing field counts as not ticked. Polish items rely on this, as they have no method fields.
// The value comes from the field and not from a check box, so it works without a frame.
bool Ticked(const TZeznawikField* F) { return F && F->AsVariant().toBool(); }

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TDGZasadyOgolneZeznawikCollection::TDGZasadyOgolneZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                     const TIntf<IZezCollection>& Collection,
                                                                     const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TDGZasadyOgolneZeznawikItem::TDGZasadyOgolneZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FDGZasadyOgolne(Supports<IDzialGospZasadyOgolne>(Node)) {}

TDGZasadyOgolneZeznawikItem::~TDGZasadyOgolneZeznawikItem() { FDGZasadyOgolne.reset(); }

// Forgets the pointers and deletes nothing. A new field member has to be added to this list, or it
// would keep its old address after RemoveIntf. The method fields depend on it too: CreateFields
// fills them for foreign items only, so for Polish ones they stay null from here.
void TDGZasadyOgolneZeznawikItem::ClearFieldRefs() {
  for (TZeznawikField** f :
       {&FormaOpodatSkala, &FormaOpodatLiniowka, &DzialalnoscJednoosobowa, &DzialalnoscSpolka, &Kraj, &Proporcja,
        &Progresja, &RodzajDzialalnosci, &RegonDG, &MiejsceProwadzeniaDG, &Przychod, &Koszty, &DochodStrata,
        &NazwaSpolki, &Udzial, &RegonSpolka, &MiejsceProwadzeniaSpolka, &IdentyfikatorPodatkowy, &PrzychodSpolki,
        &PrzychodSpolkiPodatnik, &KosztySpolki, &KosztySpolkiPodatnik, &DochodStrataSpolki,
        &DochodStrataSpolkiPodatnik, &IgnorujUdzialProcentPrzych, &IgnorujUdzialProcentKoszty})
    *f = nullptr;
}

// The record and the pointers go before the base class does its part, so an UpdateControls call
// arriving in between finds them null and leaves the fields alone.
void TDGZasadyOgolneZeznawikItem::RemoveIntf() {
  FDGZasadyOgolne.reset();
  ClearFieldRefs();
  TZeznawikTopicItem::RemoveIntf();
}

// The collection decides when there is one. Without it the record is asked, and with neither the
// item counts as Polish, so no foreign questions appear for it.
bool TDGZasadyOgolneZeznawikItem::Polska() const {
  if (TZeznawikTopicCollection* c = TopicCollection()) return c->Polska();
  return !FDGZasadyOgolne || FDGZasadyOgolne->GetPolska();
}

// Wraps the values of the current node in new fields. If the node does not support the record's
// interface, the method ends with the pointers null, which UpdateControls checks for before it
// touches a field.
void TDGZasadyOgolneZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  ClearFieldRefs();
  FDGZasadyOgolne = Supports<IDzialGospZasadyOgolne>(ZezNode());
  IDzialGospZasadyOgolne* d = FDGZasadyOgolne.get();
  if (!d) return;
  // The getters return differing interface types; the generic parameter takes each of them and
  // converts it to the common field interface.
  auto field = [this](auto f) { return Make<TZeznawikField>(this, TIntf<IZezField>(f)); };
  FormaOpodatSkala = field(d->GetFormaOpodatSkala());
  FormaOpodatLiniowka = field(d->GetFormaOpodatLiniowka());
  FormaOpodatLiniowka->SetPrzelacznik0005927b(true);
  DzialalnoscJednoosobowa = field(d->GetDzialalnoscJednoosobowa());
  DzialalnoscSpolka = field(d->GetDzialalnoscSpolka());
  Kraj = field(d->GetKraj());
  // The method of avoiding double taxation exists for foreign items only. The pointers stay null
  // for Polish ones, so code that reads them has to allow for null.
  if (!d->GetPolska()) {
    Progresja = field(d->GetProgresja());
    Proporcja = field(d->GetProporcja());
  }
  RodzajDzialalnosci = field(d->GetRodzajDzialalnosci());
  // REGON, the place of business and the taxpayer's three amounts each get two fields over one
  // value of the record: one here for the sole proprietorship's block and a twin below for the
  // partnership's. Both blocks thus edit the same value, while messages can be switched for each
  // block separately.
  RegonDG = field(d->GetRegon());
  MiejsceProwadzeniaDG = field(d->GetMiejsceProwadzenia());
  Przychod = field(d->GetPrzychod());
  Koszty = field(d->GetKoszty());
  DochodStrata = field(d->GetDochodStrata());
  IgnorujUdzialProcentPrzych = field(d->GetIgnorujUdzialProcentPrzych());
  IgnorujUdzialProcentKoszty = field(d->GetIgnorujUdzialProcentKoszty());
  NazwaSpolki = field(d->GetNazwaSpolki());
  Udzial = field(d->GetUdzial());
  IdentyfikatorPodatkowy = field(d->GetIdentyfikatorPodatkowy());
  RegonSpolka = field(d->GetRegon());
  MiejsceProwadzeniaSpolka = field(d->GetMiejsceProwadzenia());
  PrzychodSpolki = field(d->GetPrzychodSpolki());
  // This is the taxpayer's own revenue, the same value that Przychod wraps. The partnership's
  // total has its own value, read by GetPrzychodSpolki; costs and income follow the same pattern.
  PrzychodSpolkiPodatnik = field(d->GetPrzychod());
  KosztySpolki = field(d->GetKosztySpolki());
  KosztySpolkiPodatnik = field(d->GetKoszty());
  DochodStrataSpolki = field(d->GetDochodStrataSpolki());
  DochodStrataSpolkiPodatnik = field(d->GetDochodStrata());
  // The tree entry of a foreign item shows the country.
  if (!d->GetPolska()) WatchZagranicaKraj(this, Kraj);
}

// Sets which fields may raise messages, then lets the base class update. The first part runs on
// every call, nested ones included; the second is guarded against re-entry.
void TDGZasadyOgolneZeznawikItem::UpdateControls() {
  // Przychod stands for the whole set of pointers, which ClearFieldRefs nulls together. Without
  // this test a call after RemoveIntf would go through null pointers.
  if (FDGZasadyOgolne && Przychod) {
    const bool progresja = Progresja && Ticked(Progresja);
    const bool spolka = Ticked(DzialalnoscSpolka);
    // Progression counts as sole activity because its amounts are entered in the sole
    // proprietorship's block. With progression ticked and the sole activity box not, this is still
    // true, and Przychod, Koszty and DochodStrata keep their messages.
    const bool jednoosobowa = Ticked(DzialalnoscJednoosobowa) || progresja;
    // These are the partnership's twins of the fields in the next loop. Switching the two sets
    // apart keeps one shared value from being reported through a block that its form of activity
    // does not call for.
    for (TZeznawikField* f : {MiejsceProwadzeniaSpolka, RegonSpolka, PrzychodSpolkiPodatnik, KosztySpolkiPodatnik,
                              DochodStrataSpolkiPodatnik})
      f->SetEnabledMessages(spolka);
    for (TZeznawikField* f : {MiejsceProwadzeniaDG, RegonDG, Przychod, Koszty, DochodStrata})
      f->SetEnabledMessages(jednoosobowa);
    // With progression the frame hides the two boxes for the form of activity, so a message about
    // them would point the user to something not on the screen.
    DzialalnoscJednoosobowa->SetEnabledMessages(!progresja);
    DzialalnoscSpolka->SetEnabledMessages(!progresja);
  }
  // A call that comes back while the base class is updating stops here; otherwise the two could
  // call each other without end.
  if (FUpdate) return;
  FUpdate = true;
  // The destructor lowers the flag on every way out, an exception included. A flag left raised
  // would block the base update for the rest of the item's life.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FUpdate};
  TZeznawikTopicItem::UpdateControls();
}

// Hands out a function that makes the frame and not a frame, so the caller picks the parent and
// the moment.
TZeznawikFrameClass TDGZasadyOgolneZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikDGZasadyOgolneFrame(Parent); };
}

// A foreign item is told apart by its country, so the caption is built from that field.
// CreateFields has the field watched, which keeps the entry in step with what is typed.
QString TDGZasadyOgolneZeznawikItem::GetTreeItemCaption() {
  if (Polska()) return TZeznawikTopicItem::GetTreeItemCaption();
  return ZagranicaTreeItemCaption(this, Kraj);
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikDGZasadyOgolneFrame::TZeznawikDGZasadyOgolneFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(640, 700);
  // The controls lie in this one widget and not directly in the frame, so that UpdateBlocks can
  // fit it to the shown parts and resizeEvent can place it as a whole.
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 4);
  body->setSpacing(4);

  // The heading.
  LayoutTopText = Container(FBody, "LayoutTopText");
  {
    auto* h = new QHBoxLayout(LayoutTopText);
    h->setContentsMargins(0, 0, 0, 0);
    Label10 = ZeznawikPlainLabel(QStringLiteral("Pozarolnicza działalność gospodarcza"), LayoutTopText, true);
    HelpButton = HelpIconButton(LayoutTopText, "HelpButton");
    h->addWidget(Label10);
    h->addWidget(HelpButton);
    h->addStretch(1);
  }
  body->addWidget(LayoutTopText);

  // The form of taxation, the country and its method, the form of
  // activity; the buttons on the right.
  TopLayout = Container(FBody, "TopLayout");
  {
    auto* g = new QGridLayout(TopLayout);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(3);
    Label2 = ZeznawikPlainLabel(QStringLiteral("Forma opodatkowania"), TopLayout, true);
    SkalaCheckBox = NamedCheck(TopLayout, "SkalaCheckBox", QStringLiteral("Skala podatkowa"));
    LiniowkaCheckBox = NamedCheck(TopLayout, "LiniowkaCheckBox", QStringLiteral("Podatek liniowy"));
    g->addWidget(Label2, 0, 0, 1, 2);
    g->addWidget(SkalaCheckBox, 1, 0);
    g->addWidget(LiniowkaCheckBox, 1, 1);
    Label7 = ZeznawikPlainLabel(QStringLiteral("Kraj"), TopLayout);
    Kraj = NamedEdit(TopLayout, "Kraj");
    g->addWidget(Label7, 2, 0);
    g->addWidget(Kraj, 2, 1);
    // A bare layout cannot be hidden as a widget can, so ZeznawikItemChanged hides the parts of
    // this row one by one for Polish items. A widget added here needs the same treatment there.
    auto* method = new QHBoxLayout;
    Label8 = ZeznawikPlainLabel(QStringLiteral("Metoda unikania podwójnego opodatkowania "), TopLayout, true);
    LabelUnikaniePomoc = new uZeznawikControls::TLabel(TopLayout);
    LabelUnikaniePomoc->setObjectName(QStringLiteral("LabelUnikaniePomoc"));
    LabelUnikaniePomoc->setText(QStringLiteral("Pomoc w wyborze >"));
    HelpButton9 = HelpIconButton(TopLayout, "HelpButton9");
    method->addWidget(Label8);
    method->addWidget(LabelUnikaniePomoc);
    method->addWidget(HelpButton9);
    method->addStretch(1);
    g->addLayout(method, 3, 0, 1, 2);
    Proporcja = NamedCheck(TopLayout, "Proporcja", QStringLiteral("Odliczenia proporcjonalnego"));
    Progresja = NamedCheck(TopLayout, "Progresja", QStringLiteral("Wyłączenia z progresją"));
    g->addWidget(Proporcja, 4, 0);
    g->addWidget(Progresja, 4, 1);
    Label3 = ZeznawikPlainLabel(QStringLiteral("Forma działalności gospodarczej"), TopLayout, true);
    DGCheckbox = NamedCheck(TopLayout, "DGCheckbox", QStringLiteral("Działalność jednoosobowa"));
    SpolkaCheckbox = NamedCheck(TopLayout, "SpolkaCheckbox", QStringLiteral("Spółka"));
    g->addWidget(Label3, 5, 0, 1, 2);
    g->addWidget(DGCheckbox, 6, 0);
    g->addWidget(SpolkaCheckbox, 6, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    // Both advances buttons take one place; the scale one lies on top.
    auto* advances = new QGridLayout;
    SpeedButton1 = RectangleButton(RectangleZaliczkiSkala, TopLayout, "RectangleZaliczkiSkala", "SpeedButton1",
                                   QStringLiteral("Zaliczki"));
    SpeedButton4 = RectangleButton(RectangleZaliczkiLiniowka, TopLayout, "RectangleZaliczkiLiniowka",
                                   "SpeedButton4", QStringLiteral("Zaliczki"));
    advances->addWidget(RectangleZaliczkiLiniowka, 0, 0);
    advances->addWidget(RectangleZaliczkiSkala, 0, 0);
    // The scale rectangle was created first and would lie under the flat-rate one by default. With
    // both shown, the lower button could not be clicked.
    RectangleZaliczkiSkala->raise();
    SpeedButton6 = RectangleButton(RectangleSkladki2, TopLayout, "RectangleSkladki2", "SpeedButton6",
                                   QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
    buttons->addLayout(advances);
    buttons->addWidget(RectangleSkladki2);
    buttons->addStretch(1);
    // The button column spans the seven rows, 0 to 6, that the left side uses. A further row on
    // the left means a larger span here.
    g->addLayout(buttons, 0, 2, 7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnMinimumWidth(2, 110);
  }
  body->addWidget(TopLayout);

  MainLayout = Container(FBody, "MainLayout");
  auto* main = new QVBoxLayout(MainLayout);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(4);

  // The sole proprietorship: identification, then the amounts.
  DGLayout = Container(MainLayout, "DGLayout");
  {
    auto* v = new QVBoxLayout(DGLayout);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Identification and amounts sit in separate containers because progression hides the first
    // and keeps the second. Arrange also adds up their heights separately.
    Layout5 = Container(DGLayout, "Layout5");
    auto* g5 = new QGridLayout(Layout5);
    g5->setContentsMargins(0, 0, 0, 0);
    g5->setVerticalSpacing(3);
    Label14 = ZeznawikPlainLabel(QStringLiteral("Działalność jednoosobowa"), Layout5, true);
    g5->addWidget(Label14, 0, 0, 1, 3);
    Label1 = ZeznawikPlainLabel(QStringLiteral("Rodzaj działalności"), Layout5);
    DGRodzajDzialalnosci = NamedEdit(Layout5, "DGRodzajDzialalnosci");
    HelpButton1 = HelpIconButton(Layout5, "HelpButton1");
    g5->addWidget(Label1, 1, 0);
    g5->addWidget(DGRodzajDzialalnosci, 1, 1);
    g5->addWidget(HelpButton1, 1, 2);
    Label4 = ZeznawikPlainLabel(QStringLiteral("REGON"), Layout5);
    DGRegon = NamedEdit(Layout5, "DGRegon");
    g5->addWidget(Label4, 2, 0);
    g5->addWidget(DGRegon, 2, 1);
    Label5 = ZeznawikPlainLabel(QStringLiteral("Miejsce prowadzenia działalności"), Layout5);
    DGMiejsceProwadzeniaDzialalnosci = NamedEdit(Layout5, "DGMiejsceProwadzeniaDzialalnosci");
    g5->addWidget(Label5, 3, 0);
    g5->addWidget(DGMiejsceProwadzeniaDzialalnosci, 3, 1);
    g5->setColumnMinimumWidth(0, 220);
    g5->setColumnStretch(1, 1);
    v->addWidget(Layout5);

    Layout6 = Container(DGLayout, "Layout6");
    auto* g6 = new QGridLayout(Layout6);
    g6->setContentsMargins(0, 3, 0, 3);
    g6->setVerticalSpacing(3);
    Label34 = ZeznawikPlainLabel(QStringLiteral("Przychód"), Layout6);
    DGPrzychod = NamedEdit(Layout6, "DGPrzychod");
    Label6 = ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodu"), Layout6);
    DGKoszty = NamedEdit(Layout6, "DGKoszty");
    Label11 = ZeznawikPlainLabel(kDochodStrata, Layout6);
    DGDochodStrata = NamedEdit(Layout6, "DGDochodStrata");
    g6->addWidget(Label34, 0, 0);
    g6->addWidget(DGPrzychod, 0, 1);
    g6->addWidget(Label6, 1, 0);
    g6->addWidget(DGKoszty, 1, 1);
    g6->addWidget(Label11, 2, 0);
    g6->addWidget(DGDochodStrata, 2, 1);
    SpeedButton7 = RectangleButton(RectanglePodatekDG, Layout6, "RectanglePodatekDG", "SpeedButton7",
                                   QStringLiteral("Podatek zapłacony za granicą"));
    g6->addWidget(RectanglePodatekDG, 3, 1);
    g6->setColumnMinimumWidth(0, 220);
    // The stretch goes to an empty third column, so the amount edits do not grow with the width of
    // the frame.
    g6->setColumnStretch(2, 1);
    v->addWidget(Layout6);
  }
  main->addWidget(DGLayout);

  // The partnership: its identification, then its amounts and the
  // person's share of them.
  SpolkaLayout = Container(MainLayout, "SpolkaLayout");
  {
    auto* v = new QVBoxLayout(SpolkaLayout);
    v->setContentsMargins(0, 0, 0, 0);
    // Margins and spacing are zero here and in the sole proprietorship's block because Arrange
    // sets the height of each to the bare sum of its two parts. Any space added here has to be
    // added there as well, or the contents would be squeezed.
    v->setSpacing(0);
    Layout3 = Container(SpolkaLayout, "Layout3");
    auto* g3 = new QGridLayout(Layout3);
    g3->setContentsMargins(0, 0, 0, 0);
    g3->setVerticalSpacing(3);
    Label13 = ZeznawikPlainLabel(QStringLiteral("Spółka"), Layout3, true);
    HelpButton5 = HelpIconButton(Layout3, "HelpButton5");
    g3->addWidget(Label13, 0, 0);
    g3->addWidget(HelpButton5, 0, 3);
    // Row 0 holds the heading. Each call of add fills the current row and then moves on, so
    // afterwards row is the next free one.
    int row = 1;
    auto add = [&](QLabel*& Label, const QString& Caption, TEdit*& Edit, const char* Name) {
      Label = ZeznawikPlainLabel(Caption, Layout3);
      Edit = NamedEdit(Layout3, Name);
      g3->addWidget(Label, row, 0);
      g3->addWidget(Edit, row, 1);
      ++row;
    };
    add(Label15, QStringLiteral("Nazwa spółki"), SpolkaNazwa, "SpolkaNazwa");
    add(Label16, QStringLiteral("Udział"), SpolkaUdział, "SpolkaUdział");
    Label26 = ZeznawikPlainLabel(QStringLiteral("%"), Layout3);
    // The share went into row 2 and add has already moved row to 3, so row - 1 puts the percent
    // sign back beside the share's edit. This line has to follow that call directly.
    g3->addWidget(Label26, row - 1, 2);
    add(Label17, QStringLiteral("Identyfikator podatkowy"), SpolkaIdentyfikatorPodatkowy,
        "SpolkaIdentyfikatorPodatkowy");
    add(Label18, QStringLiteral("REGON"), SpolkaRegon, "SpolkaRegon");
    add(Label27, QStringLiteral("Miejsce prowadzenia działalności"), SpolkaMiejsceProwadzeniaDzialalnosci,
        "SpolkaMiejsceProwadzeniaDzialalnosci");
    cbIgnorujUdzialProcentPrzych = NamedCheck(Layout3, "cbIgnorujUdzialProcentPrzych",
                                              QStringLiteral("Ignoruj udział procentowy w przychodzie"));
    cbIgnorujUdzialProcentKoszty =
        NamedCheck(Layout3, "cbIgnorujUdzialProcentKoszty",
                   QStringLiteral("Ignoruj udział procentowy w kosztach uzyskania przychodu"));
    g3->addWidget(cbIgnorujUdzialProcentPrzych, row++, 0, 1, 3);
    g3->addWidget(cbIgnorujUdzialProcentKoszty, row++, 0, 1, 3);
    g3->setColumnMinimumWidth(0, 220);
    g3->setColumnStretch(1, 1);
    v->addWidget(Layout3);

    Layout4 = Container(SpolkaLayout, "Layout4");
    auto* g4 = new QGridLayout(Layout4);
    g4->setContentsMargins(0, 3, 0, 3);
    g4->setVerticalSpacing(1);
    int r = 0;
    // Each call takes two rows: the small captions in row r, the row's caption and the two edits
    // in r + 1. The three calls use rows 0-1, 2-3 and 4-5, which leaves r at 6 for the foreign tax
    // button.
    auto pair = [&](QLabel*& Caption, const QString& Text, QLabel*& Spolki, TEdit*& SpolkaEdit, const char* SpolkaName,
                    QLabel*& Podatnika, TEdit*& PodatnikEdit, const char* PodatnikName) {
      Caption = ZeznawikPlainLabel(Text, Layout4);
      Spolki = ZeznawikPlainLabel(QStringLiteral("spółki"), Layout4);
      Podatnika = ZeznawikPlainLabel(QStringLiteral("podatnika"), Layout4);
      SpolkaEdit = NamedEdit(Layout4, SpolkaName);
      PodatnikEdit = NamedEdit(Layout4, PodatnikName);
      g4->addWidget(Spolki, r, 1);
      g4->addWidget(Podatnika, r, 2);
      g4->addWidget(Caption, r + 1, 0);
      g4->addWidget(SpolkaEdit, r + 1, 1);
      g4->addWidget(PodatnikEdit, r + 1, 2);
      r += 2;
    };
    pair(Label29, QStringLiteral("Przychód"), Label19, SpolkaPrzychod, "SpolkaPrzychod", Label28,
         SpolkaPrzychodPodanik, "SpolkaPrzychodPodanik");
    pair(Label30, QStringLiteral("Koszty uzyskania przychodu"), Label22, SpolkaKoszty, "SpolkaKoszty", Label32,
         SpolkaKosztyPodatnik, "SpolkaKosztyPodatnik");
    pair(Label31, kDochodStrata, Label25, SpolkaDochodStrata, "SpolkaDochodStrata", Label33,
         SpolkaDochodStrataPodatnik, "SpolkaDochodStrataPodatnik");
    SpeedButton8 = RectangleButton(RectanglePodatekSpolka, Layout4, "RectanglePodatekSpolka", "SpeedButton8",
                                   QStringLiteral("Podatek zapłacony za granicą"));
    // Column 2 is the taxpayer's, so the button stands under the taxpayer's amounts and not the
    // partnership's.
    g4->addWidget(RectanglePodatekSpolka, r, 2);
    g4->setColumnMinimumWidth(0, 220);
    g4->setColumnStretch(1, 1);
    g4->setColumnStretch(2, 1);
    v->addWidget(Layout4);
  }
  main->addWidget(SpolkaLayout);
  body->addWidget(MainLayout);

  SpolkaIdentyfikatorPodatkowy->SetDrawMaxLength(10);
  SpolkaIdentyfikatorPodatkowy->Pesel = true;

  // Help.
  using namespace uZeznawikControls;
  const QString rodzaj = QStringLiteral("PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_RodzajDG.Tekst");
  const QString spolka =
      QStringLiteral("PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_NazwaSpolki.Tekst");
  // The topic for the legal basis and the one for further information share an identifier and
  // differ only in the kind of help, so one loop serves both buttons.
  for (auto [button, id] : {std::pair{HelpButton1, rodzaj}, std::pair{HelpButton5, spolka}}) {
    button->AddHelpMenu(htPodstawaPrawna, QStringLiteral("Podstawa prawna"), id);
    button->AddHelpMenu(htPlikiPomocy, QStringLiteral("Dodatkowe informacje"), id);
  }
  HelpButton9->AddHelpMenu(htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                           QStringLiteral("{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}"));
  HelpButton->AddHelpMenu(htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                          QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
  LabelUnikaniePomoc->AddHelpMenu(htResourceHTML2, QStringLiteral("O unikaniu podwójnego opodatkowania"),
                                  QStringLiteral("UmowyOUnikaniu_ZIP"), QStringLiteral("IndexUPO.html"));

  // Buttons.
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  // Brings the mouse events of the rectangle to eventFilter, which treats a click beside the
  // button like a click on it.
  RectangleZaliczkiLiniowka->installEventFilter(this);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton7->OnClick = [this] { SpeedButton7Click(); };
  // The sole proprietorship and the partnership have a button each, but both open the same view of
  // tax paid abroad.
  SpeedButton8->OnClick = [this] { SpeedButton7Click(); };
  // Ticking a form of activity changes which blocks are shown but not what is inside them, so
  // UpdateBlocks is enough and Arrange is not needed.
  DGCheckbox->OnChange = [this](TCheckBox*) { UpdateBlocks(); };
  SpolkaCheckbox->OnChange = [this](TCheckBox*) { UpdateBlocks(); };
  // Takes the country edit and the two method boxes, so it has to be made after them. CheckBoxGlow
  // and AcceptButtonClick use it without testing for null.
  FZagranica = std::make_unique<TZeznawikZagranica>(this, Kraj, Proporcja, Progresja);
  // Arrange fixes the heights of the blocks and UpdateBlocks fits the body around them. In the
  // reverse order the body would be fitted to outdated heights.
  Arrange();
  UpdateBlocks();
}

TZeznawikDGZasadyOgolneFrame::~TZeznawikDGZasadyOgolneFrame() {
  // The glows go before the boxes they paint.
  FGlows.clear();
  // It works on the country edit and the method boxes, which are child widgets that the base class
  // destroys later, so it has to be gone before then.
  FZagranica.reset();
}

// The glows of the two method boxes belong to FZagranica, the others to FGlows. A box that has not
// pulsed yet gives null; the lookup uses find so that asking does not add an empty entry.
uZeznawikControls::TZeznawikGlow* TZeznawikDGZasadyOgolneFrame::CheckBoxGlow(QWidget* Box) const {
  if (Box == Proporcja) return FZagranica->ProporcjaGlowFloatAnimation();
  if (Box == Progresja) return FZagranica->ProgresjaGlowFloatAnimation();
  auto it = FGlows.find(Box);
  return it == FGlows.end() ? nullptr : it->second.get();
}

// The first pulse of a box inserts an empty entry and fills it through the reference; later pulses
// restart the same glow, so a box never gets two.
void TZeznawikDGZasadyOgolneFrame::Pulse(QWidget* Box) {
  std::unique_ptr<uZeznawikControls::TZeznawikGlow>& glow = FGlows[Box];
  if (!glow) glow = MakeZeznawikCheckBoxGlow(this, Box);
  glow->Start();
}

// Gives null without an item and also for an item of another type, so callers test the result
// before using it.
TDGZasadyOgolneZeznawikItem* TZeznawikDGZasadyOgolneFrame::Item() const {
  return dynamic_cast<TDGZasadyOgolneZeznawikItem*>(ZeznawikItem());
}

// Without an item the answer is false, so an empty frame is laid out as for Poland.
bool TZeznawikDGZasadyOgolneFrame::Foreign() const {
  TDGZasadyOgolneZeznawikItem* item = Item();
  return item && !item->Polska();
}

// The box is bound for foreign items only, so a tick in it means nothing for a Polish one. Testing
// Foreign first keeps such a tick from hiding the questions about the form of activity.
bool TZeznawikDGZasadyOgolneFrame::ProgresjaTicked() const { return Foreign() && Progresja->isChecked(); }

// Binds the controls to the fields of the new item. Arrange and UpdateBlocks come last because
// they read the check boxes, which show the new item's state only once bound.
void TZeznawikDGZasadyOgolneFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TDGZasadyOgolneZeznawikItem* item = Item();
  if (!item) return;
  SkalaCheckBox->SetZeznawikField(item->FormaOpodatSkala);
  LiniowkaCheckBox->SetZeznawikField(item->FormaOpodatLiniowka);
  DGCheckbox->SetZeznawikField(item->DzialalnoscJednoosobowa);
  SpolkaCheckbox->SetZeznawikField(item->DzialalnoscSpolka);
  Kraj->SetZeznawikField(item->Kraj);
  const bool foreign = Foreign();
  HelpButton9->setVisible(foreign);
  HelpButton->setVisible(foreign);
  if (foreign) {
    Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled = true;
    Kraj->ZeznawikControl()->TooltipPosition = uZeznawikControls::actpRight;
    Proporcja->SetZeznawikField(item->Proporcja);
    Progresja->SetZeznawikField(item->Progresja);
    // The box has to be bound before it is read here. With progression ticked both blocks say
    // "Dochód", otherwise "Dochód / strata".
    const QString dochod = Progresja->isChecked() ? kDochod : kDochodStrata;
    Label11->setText(dochod);
    Label31->setText(dochod);
  }
  for (QWidget* w : {static_cast<QWidget*>(Proporcja), static_cast<QWidget*>(Progresja),
                     static_cast<QWidget*>(Label8), static_cast<QWidget*>(LabelUnikaniePomoc)})
    w->setVisible(foreign);
  // The pairs tie each edit to the field of its own block. Swapping twins such as Przychod and
  // PrzychodSpolkiPodatnik would still show the right amount, but the messages would follow the
  // wrong form of activity.
  const std::pair<TEdit*, TZeznawikField*> edits[] = {
      {DGRodzajDzialalnosci, item->RodzajDzialalnosci},
      {DGRegon, item->RegonDG},
      {DGMiejsceProwadzeniaDzialalnosci, item->MiejsceProwadzeniaDG},
      {DGPrzychod, item->Przychod},
      {DGKoszty, item->Koszty},
      {DGDochodStrata, item->DochodStrata},
      {SpolkaNazwa, item->NazwaSpolki},
      {SpolkaUdział, item->Udzial},
      {SpolkaIdentyfikatorPodatkowy, item->IdentyfikatorPodatkowy},
      {SpolkaRegon, item->RegonSpolka},
      {SpolkaMiejsceProwadzeniaDzialalnosci, item->MiejsceProwadzeniaSpolka},
      {SpolkaPrzychod, item->PrzychodSpolki},
      {SpolkaPrzychodPodanik, item->PrzychodSpolkiPodatnik},
      {SpolkaKoszty, item->KosztySpolki},
      {SpolkaKosztyPodatnik, item->KosztySpolkiPodatnik},
      {SpolkaDochodStrata, item->DochodStrataSpolki},
      {SpolkaDochodStrataPodatnik, item->DochodStrataSpolkiPodatnik}};
  for (const auto& [e, f] : edits) e->SetZeznawikField(f);
  cbIgnorujUdzialProcentPrzych->SetZeznawikField(item->IgnorujUdzialProcentPrzych);
  cbIgnorujUdzialProcentKoszty->SetZeznawikField(item->IgnorujUdzialProcentKoszty);
  Arrange();
  UpdateBlocks();
}

// Decides what is shown inside the blocks and fixes their heights; UpdateBlocks decides whether a
// block is shown at all.
void TZeznawikDGZasadyOgolneFrame::Arrange() {
  // Tax paid abroad is asked for a foreign item with the proportional credit, unless the country
  // is Poland. Spaces at the ends and letter case do not matter: " Polska " becomes "POLSKA" and
  // hides the buttons. A country left empty differs from it, so the buttons show.
  const bool podatek = Foreign() && Proporcja->isChecked() &&
                       Kraj->text().trimmed().toUpper() != QStringLiteral("POLSKA");
  RectanglePodatekDG->setVisible(podatek);
  RectanglePodatekSpolka->setVisible(podatek);
  RectangleZaliczkiSkala->setVisible(SkalaCheckBox->isChecked());
  RectangleZaliczkiLiniowka->setVisible(LiniowkaCheckBox->isChecked());
  RectangleZaliczkiSkala->raise();
  // Exempt with progression: the person's amounts without identification.
  const bool progresja = ProgresjaTicked();
  for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(DGCheckbox),
                     static_cast<QWidget*>(SpolkaCheckbox), Layout3, Layout5})
    w->setVisible(!progresja);
  // Layouts cache their size hints. They are dropped here, after the visibility changes, because
  // ShownHeight reads the hints just below and could otherwise get the heights from before.
  for (QWidget* w : {Layout3, Layout4, Layout5, Layout6}) {
    w->updateGeometry();
    w->layout()->invalidate();
  }
  // A hidden part adds 0. If Layout6 asked for 90 and Layout5 for 80, the sole proprietorship's
  // block would be 170 high; with progression, which hides Layout5, it would be 90.
  SpolkaLayout->setFixedHeight(ShownHeight(Layout4) + ShownHeight(Layout3));
  DGLayout->setFixedHeight(ShownHeight(Layout6) + ShownHeight(Layout5));
}

void TZeznawikDGZasadyOgolneFrame::UpdateBlocks() {
  const bool progresja = ProgresjaTicked();
  // With progression the sole proprietorship's block appears whatever the boxes say and the
  // partnership's stays hidden even if ticked. Otherwise each follows its own box, and both can
  // show together.
  DGLayout->setVisible(progresja || DGCheckbox->isChecked());
  SpolkaLayout->setVisible(!progresja && SpolkaCheckbox->isChecked());
  // The layouts learn of the shown and hidden parts also while the frame is
  // not on the screen.
  for (QWidget* w : {TopLayout, Layout3, Layout4, Layout5, Layout6, DGLayout, SpolkaLayout, MainLayout, FBody}) {
    // The list runs from the inner parts out to FBody, so that FitBody, called after the loop,
    // measures from fresh hints at every level.
    w->updateGeometry();
    w->layout()->invalidate();
  }
  FitBody(FBody);
}

void TZeznawikDGZasadyOgolneFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

bool TZeznawikDGZasadyOgolneFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // The flat-rate advances' rectangle answers clicks as its button does.
  if (Watched == RectangleZaliczkiLiniowka && Event->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(Event);
    // Qt sends the release to the widget that took the press, even if the pointer has left it
    // since. The test of the position lets the user call off a click by dragging away before
    // letting go.
    if (m->button() == Qt::LeftButton && RectangleZaliczkiLiniowka->rect().contains(m->position().toPoint())) {
      SpeedButton4Click();
      // The event is used up here, so the rectangle does not handle the same click again. Other
      // events go on to the base class.
      return true;
    }
  }
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

void TZeznawikDGZasadyOgolneFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  // The buttons are appended whether shown or not, since their visibility changes later with the
  // item and its ticks.
  for (QWidget* b : {SpeedButton1, SpeedButton4, SpeedButton6, SpeedButton7, SpeedButton8}) FControlList.append(b);
}

// Runs through the checks without stopping at the first failure, so one attempt makes every
// missing choice glow. Without an item there is nothing to check and the base class takes over at
// once.
void TZeznawikDGZasadyOgolneFrame::AcceptButtonClick() {
  if (Item()) {
    bool ok = true;
    if (!SkalaCheckBox->isChecked() && !LiniowkaCheckBox->isChecked()) {
      Pulse(SkalaCheckBox);
      Pulse(LiniowkaCheckBox);
      ok = false;
    }
    // With progression the form of activity is not asked and its boxes are hidden, so leaving both
    // unticked is no reason to refuse.
    if (!ProgresjaTicked() && !DGCheckbox->isChecked() && !SpolkaCheckbox->isChecked()) {
      Pulse(DGCheckbox);
      Pulse(SpolkaCheckbox);
      ok = false;
    }
    // The country and the method last: the country warning comes after
    // every glow has started.
    if (Foreign()) ok = FZagranica->Check() && ok;
    // The country check stands to the left of && and so runs even when an earlier check failed;
    // the other way round its warning would be skipped. Returning here keeps the base class from
    // accepting.
    if (!ok) return;
  }
  TZeznawikBaseFrame::AcceptButtonClick();
}

// --- buttons ------------------------------------------------------------------------------------------

namespace {
// The record's own person comes first; the item's is the fallback when the item holds no record.
TKogoDane ModelKogo(TDGZasadyOgolneZeznawikItem* Item) {
  return Item->DGZasadyOgolne() ? Item->DGZasadyOgolne()->GetKogo() : Item->Kogo();
}
}  // namespace

void TZeznawikDGZasadyOgolneFrame::SpeedButton1Click() {
  TDGZasadyOgolneZeznawikItem* item = Item();
  if (!item) return;
  using T = TZaliczkiSkalaShowModalType;
  // The advances are opened for the person of the record, not for whoever the frame was opened by.
  // The flat-rate handler below does the same with its own item class.
  TZeznawikZaliczkiSkalaItem::ShowModal(item, ModelKogo(item), {T::DzialGosp, T::ZaliczkiArt44ust1});
}

void TZeznawikDGZasadyOgolneFrame::SpeedButton4Click() {
  TDGZasadyOgolneZeznawikItem* item = Item();
  if (!item) return;
  using T = TZaliczkiPIT36LShowModalType;
  TZeznawikZaliczkiPIT36LItem::ShowModal(item, ModelKogo(item), {T::DzialGosp, T::ZaliczkiArt44ust1});
}

void TZeznawikDGZasadyOgolneFrame::SpeedButton6Click() {
  TDGZasadyOgolneZeznawikItem* item = Item();
  uZeznawik::TZeznawik* z = Controller();
  if (!item || !z) return;
  // The scale wins if both forms are ticked. With neither ticked the flat-rate part gets the
  // focus, as the choice tests the scale box alone.
  z->ShowSkladkiZUS(item, SkalaCheckBox->isChecked() ? uZeznawik::TSkladkiZUSFocusType::Skala
                                                     : uZeznawik::TSkladkiZUSFocusType::Liniowka);
}

void TZeznawikDGZasadyOgolneFrame::SpeedButton7Click() {
  TDGZasadyOgolneZeznawikItem* item = Item();
  uZeznawik::TZeznawik* z = Controller();
  if (!item || !z) return;
  // The country goes over as it stands in the edit, without the trimming that Arrange uses for its
  // comparison. The last argument tells the view whether the flat rate is ticked.
  z->ShowPodatekZaplaconyZagranica(item, Kraj->text(), LiniowkaCheckBox->isChecked());
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikDGZasadyOgolne() { RegisterZeznawikTopicOf<TDGZasadyOgolneZeznawikCollection>(kClassName); }

void UnregisterZeznawikDGZasadyOgolne() { UnregisterZeznawikTopic(kClassName); }
