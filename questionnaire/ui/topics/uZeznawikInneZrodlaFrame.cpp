/*
 * Lets a person answer for income from other sources: revenue, costs and the advance. The item
 * turns the answers of its model node into fields in CreateFields and finds out there whether it
 * is foreign. The frame builds its controls once, in the constructor; each time an item is set it
 * binds the fields and shows the blocks of the domestic or the foreign variant, and the sizing
 * then works from what is shown. For a foreign item the advance edit gives way to a button that
 * opens the scale advances. The collection is registered under its class name.
 */
#include "questionnaire/ui/topics/uZeznawikInneZrodlaFrame.h"

#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

using namespace uZeznawikControls;

namespace {

// The key handed to the registration along with the collection type. It repeats the C++ class name
// as plain text, so renaming the class does not change it.
const QString kClassName = QStringLiteral("TZeznawikInneZrodlaCollection");
// Widths in pixels of the advance column. Its right margin takes 10, so the domestic captions and
// edit get 190 and the foreign button gets 140.
constexpr int kZaliczkiPolska = 200, kZaliczkiZagranica = 150;

}  // namespace

// Builds the whole text anew on each call; the frame's constructor calls it once and gives the
// result to the link LInfo9.
QString InneZrodlaInfo() {
  // The list's lines begin with a no-break space before the dash.
  const QString item = QString(QChar(0x00A0)) + QStringLiteral(" - ");
  // Each element is one line of the text: the commas between elements part the lines, while
  // literals that follow one another inside one QStringLiteral are a single line wrapped in the
  // source. The space at the end of such a piece must stay, or two words run together.
  const QStringList lines = {
      QStringLiteral("Inne źródła"),
      QStringLiteral("Wypełniają podatnicy, którzy:"),
      QStringLiteral("1) uzyskali przychody m.in. w postaci:"),
      item + QStringLiteral("należności z tytułu członkostwa w rolniczej spółdzielni produkcyjnej lub innej "
                            "spółdzielni zajmującej się produkcją rolną,"),
      item + QStringLiteral("zasiłków pieniężnych z ubezpieczenia społecznego,"),
      item + QStringLiteral("należności za pracę przypadających tymczasowo aresztowanym oraz skazanym,"),
      item + QStringLiteral("świadczeń wypłaconych z Funduszów: Pracy oraz Gwarantowanych Świadczeń Pracowniczych,"),
      item + QStringLiteral("stypendiów,"),
      item + QStringLiteral("świadczeń integracyjnych i motywacyjnej premii integracyjnej, przyznanych na podstawie "
                            "ustawy o zatrudnieniu socjalnym,"),
      item + QStringLiteral("należności wynikającej z umowy aktywizacyjnej,"),
      item + QStringLiteral("świadczeń pieniężnych wypłacanych z tytułu odbywania praktyk absolwenckich, o których "
                            "mowa w ustawie z dnia 17 lipca 2009 r. o praktykach absolwenckich,"),
      QStringLiteral("2) osiągnęli przychody (należne, choćby nie zostały faktycznie otrzymane) z działalności "
                     "wytwórczej w rolnictwie w zakresie wyrobu wina. Dotyczy producentów będących rolnikami "
                     "wyrabiającymi mniej niż 100 hektolitrów wina w ciągu roku podatkowego, o których mowa w art. 17 "
                     "ust. 3 ustawy z dnia 12 maja 2011 r. o wyrobie i rozlewie wyrobów winiarskich, obrocie tymi "
                     "wyrobami i organizacji rynku wina (Dz. U. z 2016 r. poz. 859). U podatników opodatkowanych "
                     "podatkiem od towarów i usług za przychód z tej sprzedaży uważa się przychód pomniejszony o "
                     "należny podatek od towarów i usług,"),
      QStringLiteral("3) są obowiązani wykazać kwoty uprzednio odliczone od dochodu z tytułu wydatków poniesionych "
                     "na własne cele mieszkaniowe lub budownictwo wielorodzinne na wynajem, do których utracili "
                     "prawo, np. w związku z otrzymaniem zwrotu uprzednio odliczonych wydatków lub zaistnienia "
                     "zdarzeń dotyczących utraty prawa do ulgi z tytułu budownictwa wielorodzinnego na wynajem, o "
                     "których mowa w art. 7 ust. 14 ustawy z dnia 9 listopada 2000 r. o zmianie ustawy o podatku "
                     "dochodowym od osób fizycznych oraz o zmianie niektórych innych ustaw (Dz. U. poz. 1104, z "
                     "późn. zm.),"),
      QStringLiteral("4) są obowiązani doliczyć do dochodu kwoty poprzednio odliczone od dochodu albo podstawy "
                     "opodatkowania w związku z otrzymaniem w roku podatkowym zwrotu (w całości lub w części) "
                     "odliczonych kwot (np. darowizny, składki na ubezpieczenia społeczne),"),
      QStringLiteral("5) uzyskali przychody ze źródeł, od których płatnik i podatnik nie miał obowiązku "
                     "odprowadzania zaliczek na podatek w ciągu roku,"),
      QStringLiteral("6) opodatkowują według skali podatkowej przychody wymienione w <a href=\"art. 29 ust. 1 "
                     "ustawy\">{DA70A303-CCAE-4CA9-89C7-4D685EF171BF}</a>, a nie zostały one zakwalifikowane do "
                     "źródeł wymienionych w innych modułach,"),
      QStringLiteral("7) osiągnęli przychody ze sprzedaży przetworzonych w sposób inny niż przemysłowy produktów "
                     "roślinnych i zwierzęcych pochodzących z własnej uprawy, hodowli lub chowu, o których mowa w <a "
                     "href=\"art. 20 ust. 1c ustawy\">{218CCFC4-8373-4493-BFE2-87192F92991E}</a>."),
  };
  // The break goes between lines only: three lines would get two breaks, and the text ends without
  // one.
  return lines.join(QStringLiteral("\r\n"));
}

// --- collection ---------------------------------------------------------------------------------------

TZeznawikInneZrodlaCollection::TZeznawikInneZrodlaCollection(TZeznawikBaseClass* Owner,
                                                             const TIntf<IZezCollection>& Collection,
                                                             const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikInneZrodlaItem::TZeznawikInneZrodlaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FInneZrodla(Supports<IInneZrodla>(Node)) {}

// The model reference is let go here, before the base destructors run.
TZeznawikInneZrodlaItem::~TZeznawikInneZrodlaItem() { FInneZrodla.reset(); }

// Only forgets the three pointers and deletes no field; the base class then does its own clearing.
void TZeznawikInneZrodlaItem::ClearFieldRefs() {
  Przychod = Koszty = Zaliczka = nullptr;
  TZeznawikZrodloItem::ClearFieldRefs();
}

// Each run starts afresh: old pointers are dropped and the interface is asked for again from the
// current node. If the node does not support it, the method stops there and the three fields stay
// null.
void TZeznawikInneZrodlaItem::CreateFields() {
  TZeznawikZrodloItem::CreateFields();
  ClearFieldRefs();
  FInneZrodla = Supports<IInneZrodla>(ZezNode());
  // Domestic until the node shows otherwise. This stands before the early return, so an item
  // without the interface does not keep an older answer.
  SetZagranica(false);
  if (!FInneZrodla) return;
  // Supporting the foreign interface is what makes a node foreign. Its extra fields are made ahead
  // of the three common ones, which both variants get.
  if (TIntf<IInneZrodlaZagranica> z = Supports<IInneZrodlaZagranica>(ZezNode())) CreateZagranicaFields(*z);
  Przychod = Field(FInneZrodla->GetPrzychod());
  Koszty = Field(FInneZrodla->GetKoszty());
  Zaliczka = Field(FInneZrodla->GetZaliczka());
}

// The returned factory captures nothing and makes a new frame on each call, owned by its Qt
// parent. The explicit return type gives the base pointer that a frame class has to return.
TZeznawikFrameClass TZeznawikInneZrodlaItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikInneZrodlaFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikInneZrodlaFrame::TZeznawikInneZrodlaFrame(QWidget* Parent) : TZeznawikZrodloFrame(Parent) {
  // This cast is not checked at run time: the base class must already have put a QVBoxLayout on
  // FBody. The blocks stand from top to bottom in the order they are added to it.
  auto* body = static_cast<QVBoxLayout*>(FBody->layout());

  LayoutTopText = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(LayoutTopText);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    Label10 = ZeznawikPlainLabel(QStringLiteral("Inne źródła"), LayoutTopText, true);
    LInfo9 = new TLabel(LayoutTopText);
    LInfo9->setText(QStringLiteral("więcej >"));
    LInfo9->SetAdditionalInfoLink(InneZrodlaInfo());
    HelpButton = ZeznawikTopicHelpButton(LayoutTopText, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
    h->addWidget(Label10);
    h->addWidget(LInfo9);
    // Keeps the caption and the link together on the left and pushes the help button to the right
    // edge.
    h->addStretch(1);
    h->addWidget(HelpButton);
  }
  body->addWidget(LayoutTopText);

  lZagranica = MakeZagranica(FBody);
  // A second name for the base class's button, read after MakeZagranica has run.
  HelpButton1 = MetodaHelpButton;
  body->addWidget(lZagranica);

  LOgolne = new QWidget(FBody);
  {
    auto* row = new QHBoxLayout(LOgolne);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Label19, Label1, Przychod and Koszty get their controls here. Nothing may use them earlier,
    // since the class gives these pointers no starting value.
    Layout1 = MakePrzychodKoszty(LOgolne, Label19, Label1, Przychod, Koszty);
    row->addWidget(Layout1);
    lPodatek = MakePodatek(LOgolne, Podatek, Label22, LInfo8);
    lPodatek->setFixedWidth(200);
    row->addWidget(lPodatek);
    // One column serves both variants: two captions and an edit for a domestic item, the button
    // rectangle for a foreign one. All of them are made here, and ZeznawikItemChanged hides the
    // set that does not apply.
    LZaliczki = new QWidget(LOgolne);
    LZaliczki->setFixedWidth(kZaliczkiPolska);
    auto* z = new QVBoxLayout(LZaliczki);
    z->setContentsMargins(0, 0, 10, 0);
    z->setSpacing(0);
    ZaliczkaLabel = ZeznawikPlainLabel(QStringLiteral("Należna zaliczka, w tym"), LZaliczki);
    ZaliczkaLabel2 = ZeznawikPlainLabel(QStringLiteral("zaliczka pobrana przez płatnika"), LZaliczki);
    Zaliczka = new TEdit(LZaliczki);
    Zaliczka->setObjectName(QStringLiteral("Zaliczka"));
    SpeedButton4 = MakeZaliczkiButton(LZaliczki, RectangleZaliczki);
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    z->addWidget(ZaliczkaLabel);
    z->addWidget(ZaliczkaLabel2);
    z->addWidget(Zaliczka);
    z->addWidget(RectangleZaliczki);
    z->addStretch(1);
    row->addWidget(LZaliczki);
    Layout2 = new QWidget(LOgolne);
    auto* s = new QVBoxLayout(Layout2);
    s->setContentsMargins(0, 0, 0, 0);
    SpeedButton1 = MakeSkladkiButton(Layout2, RectangleSkladki);
    s->addWidget(RectangleSkladki);
    s->addStretch(1);
    row->addWidget(Layout2);
  }
  body->addWidget(LOgolne);
  // Spare height goes below the blocks, so they stay together at the top.
  body->addStretch(1);
  // Comes after the last control is made, since ComputeSize and FillControlList read pointers that
  // are unset until then.
  FinishCreate();
}

TZeznawikInneZrodlaFrame::~TZeznawikInneZrodlaFrame() = default;

// Null when no item is set or when it is of another type, so callers test the result.
TZeznawikInneZrodlaItem* TZeznawikInneZrodlaFrame::Item() const {
  return dynamic_cast<TZeznawikInneZrodlaItem*>(ZeznawikItem());
}

void TZeznawikInneZrodlaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  if (TZeznawikInneZrodlaItem* item = Item()) {
    Przychod->SetZeznawikField(item->Przychod);
    Koszty->SetZeznawikField(item->Koszty);
    // Bound in both variants: a foreign item's advance stays in its answers.
    Zaliczka->SetZeznawikField(item->Zaliczka);
    const bool zagranica = item->Zagranica();
    // Only a foreign item goes through CreateZagranicaFields, so the country, method and tax
    // controls are bound for it alone.
    if (zagranica) {
      BindZagranica(item->Kraj, item->Proporcja, item->Progresja);
      Podatek->SetZeznawikField(item->Podatek);
    }
    lZagranica->setVisible(zagranica);
    // Opposite to the three widgets below: a foreign item shows the button, a domestic one the
    // captions with the edit.
    RectangleZaliczki->setVisible(zagranica);
    HelpButton->setVisible(zagranica);
    // The casts give the list a single element type; label and edit pointers would not deduce to
    // one.
    for (QWidget* w : {static_cast<QWidget*>(ZaliczkaLabel), static_cast<QWidget*>(ZaliczkaLabel2),
                       static_cast<QWidget*>(Zaliczka)})
      w->setVisible(!zagranica);
    // Set ahead of UpdateSize, so that the sizing meets the new width. Going from a domestic to a
    // foreign item narrows the column from 200 to 150.
    LZaliczki->setFixedWidth(zagranica ? kZaliczkiZagranica : kZaliczkiPolska);
  }
  UpdateSize();
}

// ShowPodatek goes first because the sum depends on whether lPodatek is shown. With Layout1 at
// 300, lPodatek at 200 and the foreign column at 150 the sum is 650; a RectangleSkladki 120 wide
// adds 130 and makes it 780.
void TZeznawikInneZrodlaFrame::ComputeSize() {
  ZagranicaChecks()->ShowPodatek({lPodatek});
  int w = ShownWidth(Layout1) + ShownWidth(lPodatek) + ShownWidth(LZaliczki);
  // isHidden asks only about the rectangle itself, so it gives the right answer even before the
  // frame is on screen, when isVisible would still be false.
  if (!RectangleSkladki->isHidden()) w += RectangleSkladki->width() + 10;
  SetMinWidth(w);
  FitBody(FBody);
}

// The buttons are appended before NumberZrodloControls, so they are already in the list when it
// runs.
void TZeznawikInneZrodlaFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append({SpeedButton4, SpeedButton1});
  NumberZrodloControls();
}

void TZeznawikInneZrodlaFrame::SpeedButton4Click() {
  TZeznawikInneZrodlaItem* item = Item();
  if (!item || !item->InneZrodla()) return;
  using T = TZaliczkiSkalaShowModalType;
  // The person is read from the model node at the moment of the click, and the window is opened
  // for two kinds of advances.
  TZeznawikZaliczkiSkalaItem::ShowModal(item, item->InneZrodla()->GetKogo(), {T::InneZrodla, T::ZaliczkiArt44ust1a});
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikInneZrodla() { RegisterZeznawikTopicOf<TZeznawikInneZrodlaCollection>(kClassName); }
