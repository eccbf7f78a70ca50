/*
 * Shows and edits one employment income source: revenue, costs, the yes/no answers behind the
 * costs, and income, loss and advance. The item takes typed fields from its model node, and the
 * frame binds its controls to them whenever the item changes. One frame serves home and foreign
 * sources, so blocks are shown or hidden by the item's Zagranica flag. The cost guide comes from a
 * maker set from outside, and its results are written back into the item and the check boxes.
 * Height is recalculated only once the body is completely built.
 */
#include "questionnaire/ui/topics/uZeznawikStosunekPracyFrame.h"

#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "engine/FieldVariant.h"
#include "formview/uComponents.h"
#include "help/uObliczenieKosztowPracySP.h"
#include "platform/TextFormat.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Registration and unregistration both use this name, so it must stay the same for the two to
// match.
const QString kClassName = QStringLiteral("TZeznawikStosunekPracyCollection");
const QString kCrLf = QStringLiteral("\r\n");

// The maker lives in a function-local static, so it is built on first use and can be set at any
// point of start-up. It is returned by reference because the setter assigns through it. Until a
// maker is set it is empty, which PrzewodnikClick tests before calling it.
TZeznawikKosztyPracyGuideMaker& GuideMaker() {
  static TZeznawikKosztyPracyGuideMaker maker;
  return maker;
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Three "więcej >" links share this one text.
const QString& CostsInfoText() {
  static const QString text =
      QStringLiteral("Informacje dotyczące kosztów uzyskania przychodów łącznie z:") + kCrLf +
      QStringLiteral("- Polski") + kCrLf +
      QStringLiteral("- zagranicy, których nie dotyczy żadna metoda unikania podwójnego opodatkowania") + kCrLf +
      QStringLiteral(
          "- zagranicy, których dotyczy <a href=\"art. 27 ust. 9 i 9a ustawy\">"
          "{7332CB54-977A-429C-AA01-CE33B9E84448}</a>");
  return text;
}

}  // namespace

// Replaces the previous maker. An empty one is allowed: the guide button then opens nothing.
void SetZeznawikKosztyPracyGuide(TZeznawikKosztyPracyGuideMaker Maker) { GuideMaker() = std::move(Maker); }

// --- collection ---------------------------------------------------------------------------------------

TZeznawikStosunekPracyCollection::TZeznawikStosunekPracyCollection(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezCollection>& Collection,
                                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikStosunekPracyItem::TZeznawikStosunekPracyItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FStosunekPracy(Supports<IStosunekPracy>(Node)) {}

TZeznawikStosunekPracyItem::~TZeznawikStosunekPracyItem() { FStosunekPracy.reset(); }

// Only the pointers are set to null here; no field is deleted. A field pointer added to the class
// must also join this list, or it would keep its old value when CreateFields stops early on a node
// without the interface.
void TZeznawikStosunekPracyItem::ClearFieldRefs() {
  for (TZeznawikField** f :
       {&Przychod, &Przychod50Proc, &Koszty, &Koszty50Proc, &IloscSPJeden, &IloscSPWiele, &InfoDojazdZDojazdem,
        &InfoDojazdBezDojazdu, &DodatekZaRozlakeByl, &DodatekZaRozlakeNieByl, &KosztyBilety, &KosztyFaktyczne, &Dochod,
        &Strata, &Zaliczka})
    *f = nullptr;
  TZeznawikZrodloItem::ClearFieldRefs();
}

// The references are cleared after the base has run and before the first assignment below;
// clearing later would wipe the new pointers. The home setting is likewise made before the test
// for a foreign node, so that the foreign branch has the last word.
void TZeznawikStosunekPracyItem::CreateFields() {
  TZeznawikZrodloItem::CreateFields();
  ClearFieldRefs();
  SetZagranica(false);
  // Asked for again although the constructor did so, because RemoveIntf may have dropped it in the
  // meantime.
  FStosunekPracy = Supports<IStosunekPracy>(ZezNode());
  IStosunekPracy* s = FStosunekPracy.get();
  // A node without this interface leaves every pointer of this class null, so code that
  // dereferences one must test it first, as PrzewodnikClick does.
  if (!s) return;
  // Foreign fields come in addition to the common ones below, not in their place: a foreign node
  // supports both interfaces.
  if (TIntf<IStosunekPracyZagranica> z = Supports<IStosunekPracyZagranica>(ZezNode())) CreateZagranicaFields(*z);
  Przychod = Field(s->GetPrzychod());
  Koszty = Field(s->GetKoszty());
  IloscSPJeden = Field(s->GetIloscSPJeden());
  IloscSPWiele = Field(s->GetIloscSPWiele());
  InfoDojazdZDojazdem = Field(s->GetInfoDojazdZDojazdem());
  InfoDojazdBezDojazdu = Field(s->GetInfoDojazdBezDojazdu());
  DodatekZaRozlakeByl = Field(s->GetDodatekZaRozlakeByl());
  DodatekZaRozlakeNieByl = Field(s->GetDodatekZaRozlakeNieByl());
  KosztyBilety = Field(s->GetKosztyBilety());
  KosztyFaktyczne = Field(s->GetKosztyFaktyczne());
  Przychod50Proc = Field(s->GetPrzychod50Proc());
  Koszty50Proc = Field(s->GetKoszty50Proc());
  Dochod = Field(s->GetDochod());
  Strata = Field(s->GetStrata());
  Zaliczka = Field(s->GetZaliczka());
}

// Drops this class's reference to the model before the base drops its own. It stays empty until
// CreateFields fetches it again.
void TZeznawikStosunekPracyItem::RemoveIntf() {
  FStosunekPracy.reset();
  TZeznawikZrodloItem::RemoveIntf();
}

// Returns a factory rather than a frame, so nothing is built until the caller has a parent for it.
// The parent widget then owns the frame.
TZeznawikFrameClass TZeznawikStosunekPracyItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikStosunekPracyFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikStosunekPracyFrame::TZeznawikStosunekPracyFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // FAfterCreate is set only at the end of the constructor. Until then UpdateHeight and
  // resizeEvent skip the fitting and placing of a body that is still half built.
  resize(640, 400);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  // The topic's description with the help button.
  TopTextLayout = new QWidget(FBody);
  auto* top = new QHBoxLayout(TopTextLayout);
  top->setContentsMargins(10, 6, 10, 4);
  TopText = ZeznawikPlainLabel(
      QStringLiteral("Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, "
                     "a także zasiłki pieniężne z ubezpieczenia społecznego wypłacone przez zakład "
                     "pracy"),
      TopTextLayout, true);
  TopText->setWordWrap(true);
  // The label wraps, so its height depends on its width. Watching its resize lets eventFilter
  // refit the frame when the number of lines changes.
  TopText->installEventFilter(this);
  top->addWidget(TopText, 1);
  Layout3 = new QWidget(TopTextLayout);
  auto* l3 = new QHBoxLayout(Layout3);
  l3->setContentsMargins(0, 0, 0, 0);
  HelpButton = ZeznawikTopicHelpButton(Layout3, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
  l3->addWidget(HelpButton);
  top->addWidget(Layout3, 0, Qt::AlignTop);
  body->addWidget(TopTextLayout);

  // The foreign block.
  TZeznawikZagranicaBlock zb = MakeZeznawikZagranicaBlock(FBody, 1);
  // The block comes back as a set of pointers. They are copied to members because the item
  // binding, the visibility switches and the checker each need single controls from it.
  lZagranica = zb.Layout;
  Label14 = zb.KrajLabel;
  Kraj = zb.Kraj;
  Label15 = zb.MetodaLabel;
  Proporcja = zb.Proporcja;
  Progresja = zb.Progresja;
  HelpButton1 = zb.HelpButton;
  LabelUnikaniePomoc = zb.LabelUnikaniePomoc;
  PodatekRow = zb.PodatekRow;
  Label12 = zb.PodatekLabel;
  lInfo7 = zb.PodatekLink;
  Podatek = zb.Podatek;
  body->addWidget(lZagranica);
  // Works on the three controls of the block just made, so it has to come after them.
  // AcceptButtonClick and ZeznawikItemChanged both call it.
  FZagranica = std::make_unique<TZeznawikZagranica>(this, Kraj, Proporcja, Progresja);

  // Revenue and costs, both variants.
  lPolska = new QWidget(FBody);
  auto* pv = new QVBoxLayout(lPolska);
  pv->setContentsMargins(10, 4, 10, 4);
  pv->setSpacing(3);
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(4);
  // Both helpers below share this counter and raise it by one for each call, so the order of the
  // calls is the order of the rows on screen.
  int row = 0;
  // Caption must really be a QBoxLayout or a class derived from it, since the cast is not checked
  // at run time. The stretch at the end keeps the edit, and the optional button beside it, at the
  // left of the column.
  auto amountRow = [&](QLayout* Caption, TEdit* Edit, QWidget* Extra = nullptr) {
    g->addLayout(static_cast<QBoxLayout*>(Caption), row, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(Edit);
    if (Extra) h->addWidget(Extra);
    h->addStretch(1);
    g->addLayout(h, row, 1);
    ++row;
  };
  // Places two check boxes for the two answers to one question. Nothing here links them: each is
  // bound to a field of its own, so code that sets one must set the other too.
  auto switchRow = [&](const QString& Caption, TCheckBox* A, TCheckBox* B, TLabel* More) {
    g->addLayout(ZeznawikLine({ZeznawikPlainLabel(Caption, lPolska)}), row, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(A);
    h->addSpacing(10);
    h->addWidget(B);
    h->addSpacing(10);
    h->addWidget(More);
    h->addStretch(1);
    g->addLayout(h, row, 1);
    ++row;
  };
  Przychod = ZeznawikAmountEdit(lPolska, 5);
  amountRow(ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("Przychód"), lPolska, true)}), Przychod);
  Koszty = ZeznawikAmountEdit(lPolska, 6);
  bPrzewodnik = new TZwkSpeedButton(lPolska);
  {
    // If the icon can't be loaded the button shows its name as text, so it never appears blank.
    const QImage glyph = FormViewIcon(QStringLiteral("Przewodnik"));
    if (!glyph.isNull())
      bPrzewodnik->AssignBitmap(glyph);
    else
      bPrzewodnik->setText(QStringLiteral("Przewodnik"));
  }
  bPrzewodnik->SetHint(QStringLiteral("Przewodnik"));
  bPrzewodnik->setCursor(Qt::PointingHandCursor);
  bPrzewodnik->OnClick = [this] { PrzewodnikClick(); };
  amountRow(ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodu (ustawowe)"), lPolska)}),
            Koszty, bPrzewodnik);
  IloscSPJeden = ZeznawikCheckBox(QStringLiteral("jeden"), lPolska, 7);
  IloscSPWiele = ZeznawikCheckBox(QStringLiteral("wiele"), lPolska, 8);
  Label25 = ZeznawikLinkLabel(QStringLiteral("więcej >"), lPolska);
  switchRow(QStringLiteral("Ilość stosunków pracy:"), IloscSPJeden, IloscSPWiele, Label25);
  InfoDojazdBezDojazdu = ZeznawikCheckBox(QStringLiteral("bez dojazdu"), lPolska, 9);
  InfoDojazdZDojazdem = ZeznawikCheckBox(QStringLiteral("z dojazdem"), lPolska, 10);
  Label26 = ZeznawikLinkLabel(QStringLiteral("więcej >"), lPolska);
  switchRow(QStringLiteral("Dojazd z innej miejscowości:"), InfoDojazdBezDojazdu, InfoDojazdZDojazdem, Label26);
  DodatekZaRozlakeNieByl = ZeznawikCheckBox(QStringLiteral("nie był wypłacany"), lPolska, 11);
  DodatekZaRozlakeByl = ZeznawikCheckBox(QStringLiteral("był wypłacany"), lPolska, 12);
  Label27 = ZeznawikLinkLabel(QStringLiteral("więcej >"), lPolska);
  switchRow(QStringLiteral("Dodatek za rozłąkę:"), DodatekZaRozlakeNieByl, DodatekZaRozlakeByl, Label27);
  LInfo2 = ZeznawikLinkLabel(QStringLiteral("więcej >"), lPolska);
  KosztyBilety = ZeznawikAmountEdit(lPolska, 13);
  amountRow(ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("Koszty imiennych biletów okresowych"), lPolska), LInfo2}),
            KosztyBilety);
  {
    // The caption is put together from three lines of separate labels, so that the two links can
    // stand inside the sentence. To the grid it is still a single row.
    auto* caption = new QVBoxLayout;
    caption->setSpacing(0);
    Label4 = ZeznawikLinkLabel(QStringLiteral("(art. 22 ust. 9 pkt 3 ustawy)"), lPolska);
    LInfo4 = ZeznawikLinkLabel(QStringLiteral("więcej >"), lPolska);
    caption->addLayout(ZeznawikLine(
        {ZeznawikPlainLabel(QStringLiteral("Faktycznie poniesione koszty uzyskania przychodów"), lPolska)}));
    caption->addLayout(
        ZeznawikLine({Label4, ZeznawikPlainLabel(QStringLiteral("z tytułu korzystania przez"), lPolska)}));
    caption->addLayout(
        ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("twórców z praw autorskich"), lPolska), LInfo4}));
    KosztyFaktyczne = ZeznawikAmountEdit(lPolska, 14);
    amountRow(caption, KosztyFaktyczne);
  }
  {
    auto* caption = new QVBoxLayout;
    caption->setSpacing(0);
    LInfo3 = ZeznawikLinkLabel(QStringLiteral("art. 22 ust. 9 pkt 3 ustawy"), lPolska);
    caption->addLayout(ZeznawikLine(
        {ZeznawikPlainLabel(QStringLiteral("Przychód, do którego stosuje się 50% koszty uzyskania"), lPolska)}));
    caption->addLayout(ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("przychodów na podstawie"), lPolska), LInfo3}));
    Przychod50Proc = ZeznawikAmountEdit(lPolska, 15);
    amountRow(caption, Przychod50Proc);
  }
  LInfo5 = ZeznawikLinkLabel(QStringLiteral("art. 22 ust. 9 pkt 3 ustawy"), lPolska);
  Koszty50Proc = ZeznawikAmountEdit(lPolska, 16);
  {
    auto* caption = new QVBoxLayout;
    caption->setSpacing(0);
    caption->addLayout(ZeznawikLine(
        {ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodu odliczane na podstawie"), lPolska)}));
    caption->addLayout(ZeznawikLine({LInfo5}));
    amountRow(caption, Koszty50Proc);
  }
  // Spare width goes to the captions, which keeps the edits of all rows in one column.
  g->setColumnStretch(0, 1);
  pv->addLayout(g);
  body->addWidget(lPolska);

  // Income, loss and advance at home.
  LPolska2 = new QWidget(FBody);
  auto* hv = new QHBoxLayout(LPolska2);
  hv->setContentsMargins(10, 4, 10, 6);
  hv->setSpacing(12);
  // Captions differ in height, from one line to a 41-pixel box. Aligning them to the bottom keeps
  // the edits under them on one level.
  auto column = [&](QWidget* Caption, TEdit* Edit) {
    auto* c = new QVBoxLayout;
    c->setSpacing(2);
    c->addWidget(Caption, 0, Qt::AlignBottom);
    c->addWidget(Edit);
    hv->addLayout(c);
  };
  // This box has no layout. UpdateDochodLabel sets the text, height and position of Label10 by
  // hand, which is why the label starts empty here.
  Rectangle3 = new QWidget(LPolska2);
  Rectangle3->setFixedSize(150, 41);
  Label10 = ZeznawikPlainLabel(QString(), Rectangle3, true);
  Label10->setWordWrap(true);
  Label10->setFixedWidth(150);
  Dochod = ZeznawikAmountEdit(LPolska2, 17);
  column(Rectangle3, Dochod);
  Strata = ZeznawikAmountEdit(LPolska2, 18);
  column(ZeznawikPlainLabel(QStringLiteral("Strata"), LPolska2, true), Strata);
  {
    auto* caption = new QWidget(LPolska2);
    auto* cv = new QVBoxLayout(caption);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    cv->addWidget(ZeznawikPlainLabel(QStringLiteral("Należna zaliczka,"), caption, true));
    cv->addWidget(ZeznawikPlainLabel(QStringLiteral("w tym zaliczka pobrana przez płatnika"), caption));
    Zaliczka = ZeznawikAmountEdit(LPolska2, 19);
    column(caption, Zaliczka);
  }
  hv->addStretch(1);
  RectangleSkladki = new TZeznawikButtonRectangle(LPolska2, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  SpeedButton1 = RectangleSkladki->Button();
  // The tags 20, 21 and 22 of the three buttons carry on from the numbers 5 to 19 given to the
  // edits and check boxes.
  SpeedButton1->setProperty("Tag", 20);
  SpeedButton1->OnClick = [this] { SkladkiClick(); };
  hv->addWidget(RectangleSkladki, 0, Qt::AlignBottom);
  body->addWidget(LPolska2);

  // The buttons of a foreign item.
  LZaliczkiButton = new QWidget(FBody);
  auto* zb2 = new QHBoxLayout(LZaliczkiButton);
  zb2->setContentsMargins(10, 4, 10, 6);
  zb2->addStretch(1);
  RectangleZaliczki = new TZeznawikButtonRectangle(LZaliczkiButton, QStringLiteral("Zaliczki"));
  SpeedButton4 = RectangleZaliczki->Button();
  SpeedButton4->setProperty("Tag", 21);
  SpeedButton4->OnClick = [this] { ZaliczkiClick(); };
  zb2->addWidget(RectangleZaliczki);
  // A second contributions button is needed because the row holding the first is hidden for a
  // foreign item. Both lead to SkladkiClick.
  RectangleSkladki2 =
      new TZeznawikButtonRectangle(LZaliczkiButton, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  SpeedButton2 = RectangleSkladki2->Button();
  SpeedButton2->setProperty("Tag", 22);
  SpeedButton2->OnClick = [this] { SkladkiClick(); };
  zb2->addWidget(RectangleSkladki2);
  body->addWidget(LZaliczkiButton);

  // Help and information links.
  LInfo2->SetAdditionalInfoLink(QStringLiteral(
      "Wydatki (udokumentowane wyłącznie imiennymi biletami okresowymi) na dojazd do zakładu lub "
      "zakładów pracy środkami transportu autobusowego, kolejowego, promowego lub komunikacji miejskiej"));
  for (TLabel* l : {LInfo3, Label4, LInfo5})
    l->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                   QStringLiteral("{3FC2C828-0929-48D7-B5F3-1563CBF02A78}"));
  for (TLabel* l : {Label25, Label26, Label27}) l->SetAdditionalInfoLink(CostsInfoText());
  LInfo4->AddHelpMenu(uZeznawikControls::htResourceHTML2, QStringLiteral("Zeznawik"), QStringLiteral("HelpHTML1_ZIP"),
                      QStringLiteral("HelpHTML1.html"));

  // The frame starts in its home form, since no item is set yet. ZeznawikItemChanged switches the
  // blocks once the kind of item is known.
  lZagranica->hide();
  LZaliczkiButton->hide();
  Layout3->hide();
  UpdateDochodLabel();
  // Must precede the call below, which would otherwise return without fitting anything.
  FAfterCreate = true;
  UpdateHeight();
}

// Defined here and not in the class, because destroying the owned TZeznawikZagranica needs its
// complete type, which this file includes.
TZeznawikStosunekPracyFrame::~TZeznawikStosunekPracyFrame() = default;

// Gives null both when no item is set and when the item is of another kind, so callers test the
// result.
TZeznawikStosunekPracyItem* TZeznawikStosunekPracyFrame::Item() const {
  return dynamic_cast<TZeznawikStosunekPracyItem*>(ZeznawikItem());
}

// Adds the buttons after the base's controls, in the order of their tags 20, 21 and 22. The
// buttons of both rows are added, whichever row is visible.
void TZeznawikStosunekPracyFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton1);
  FControlList.append(SpeedButton4);
  FControlList.append(SpeedButton2);
}

// Binds each control to its field of the new item, then shows the blocks that fit it. The country,
// method and tax controls are bound for a foreign item only; income, loss and advance for a home
// item only.
void TZeznawikStosunekPracyFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  if (TZeznawikStosunekPracyItem* item = Item()) {
    const bool zagranica = item->Zagranica();
    if (zagranica) {
      Kraj->SetZeznawikField(item->Kraj);
      Proporcja->SetZeznawikField(item->Proporcja);
      Progresja->SetZeznawikField(item->Progresja);
      Podatek->SetZeznawikField(item->Podatek);
      for (TLabel* l : {Label25, Label26, Label27}) l->hide();
    }
    Przychod->SetZeznawikField(item->Przychod);
    Przychod50Proc->SetZeznawikField(item->Przychod50Proc);
    Koszty->SetZeznawikField(item->Koszty);
    // The guide overwrites Koszty without clearing its sumator, so the button is offered only when
    // the field exists and that string is empty.
    bPrzewodnik->setVisible(item->Koszty && item->Koszty->Sumator().isEmpty());
    Koszty50Proc->SetZeznawikField(item->Koszty50Proc);
    IloscSPJeden->SetZeznawikField(item->IloscSPJeden);
    IloscSPWiele->SetZeznawikField(item->IloscSPWiele);
    InfoDojazdZDojazdem->SetZeznawikField(item->InfoDojazdZDojazdem);
    InfoDojazdBezDojazdu->SetZeznawikField(item->InfoDojazdBezDojazdu);
    DodatekZaRozlakeByl->SetZeznawikField(item->DodatekZaRozlakeByl);
    DodatekZaRozlakeNieByl->SetZeznawikField(item->DodatekZaRozlakeNieByl);
    KosztyBilety->SetZeznawikField(item->KosztyBilety);
    KosztyFaktyczne->SetZeznawikField(item->KosztyFaktyczne);
    if (!zagranica) {
      Dochod->SetZeznawikField(item->Dochod);
      Strata->SetZeznawikField(item->Strata);
      Zaliczka->SetZeznawikField(item->Zaliczka);
    }
    // Kept for PrzewodnikClick, which tells the guide from it whether the source is at home or
    // abroad.
    FIsZagranica = zagranica;
    lZagranica->setVisible(zagranica);
    LZaliczkiButton->setVisible(zagranica);
    Layout3->setVisible(zagranica);
    LPolska2->setVisible(!zagranica);
    // A foreign item gets a right margin of 35, a home item 10. The change can rewrap the
    // description, and its resize then reaches eventFilter.
    QMargins m = TopTextLayout->layout()->contentsMargins();
    m.setRight(zagranica ? 35 : 10);
    TopTextLayout->layout()->setContentsMargins(m);
  }
  // These three calls run even without an item. The height comes last because it depends on which
  // blocks are visible and on the size of the heading.
  FZagranica->ShowPodatek({PodatekRow});
  UpdateDochodLabel();
  UpdateHeight();
}

// Chooses the heading of the income amount and fits its box. The longer text appears only for a
// home item when at least one foreign employment collection has entries. For a foreign item, or
// none, the short text is used.
void TZeznawikStosunekPracyFrame::UpdateDochodLabel() {
  bool zagranica = false;
  TZeznawikStosunekPracyItem* item = Item();
  auto* own = item ? item->TopicCollection() : nullptr;
  uZeznawik::TZeznawik* z = Controller();
  // Collections being destroyed are passed over, here and in the loop, because this may run while
  // the questionnaire is being taken down.
  if (own && own->Polska() && own->ClassState() != acsDestroy && z) {
    // The list can hold collections of different topics, hence the cast to the employment type.
    // One that is not empty settles the answer, so the search stops there.
    for (TZeznawikCollection* c : z->PrzychodyZagranica)
      if (dynamic_cast<TZeznawikStosunekPracyCollection*>(c) && c->ClassState() != acsDestroy && c->Count() > 0) {
        zagranica = true;
        break;
      }
  }
  // The text is set before measuring, as heightForWidth depends on it.
  Label10->setText(zagranica ? QStringLiteral("Dochód obliczony z Polski i zagranicy")
                             : QStringLiteral("Dochód obliczony z Polski"));
  // At least the lines its text takes at the program's font ("Dochód
  // obliczony z Polski" wraps at 150 px and lost its second line at 17).
  Label10->setFixedHeight(std::max(zagranica ? 41 : 17, Label10->heightForWidth(Label10->width())));
  // The box is at least 41 high and grows with a taller label. With a label of 34 the box stays 41
  // and the label is moved down to 7; with one of 48 the box becomes 48 and the label starts at 0.
  Rectangle3->setFixedHeight(std::max(41, Label10->height()));
  // The heading stands on the underline.
  Label10->move(0, Rectangle3->height() - Label10->height());
}

void TZeznawikStosunekPracyFrame::UpdateHeight() {
  if (!FAfterCreate) return;
  FitBody(FBody);
}

// Only places the body and does not refit the height, since fitting changes the frame's size and
// would lead back here. If the new width rewraps the description, eventFilter does the fitting.
void TZeznawikStosunekPracyFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  if (!FAfterCreate) return;
  PlaceBody(FBody);
}

// The event is only observed: it always goes on to the base, so the label still handles its own
// resize.
bool TZeznawikStosunekPracyFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TopText && Event->type() == QEvent::Resize) UpdateHeight();
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

// For a foreign item the checker must agree first; if it does not, the base is not called and
// nothing is accepted. A home item, or one without a collection, skips the check.
void TZeznawikStosunekPracyFrame::AcceptButtonClick() {
  TZeznawikStosunekPracyItem* item = Item();
  TZeznawikTopicCollection* own = item ? item->TopicCollection() : nullptr;
  if (own && !own->Polska() && !FZagranica->Check()) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

// Does nothing once the model interface has been dropped, since the person whose advances are
// shown is read from it.
void TZeznawikStosunekPracyFrame::ZaliczkiClick() {
  TZeznawikStosunekPracyItem* item = Item();
  if (!item || !item->StosunekPracy()) return;
  TZeznawikZaliczkiSkalaItem::ShowModal(
      item, item->StosunekPracy()->GetKogo(),
      {TZaliczkiSkalaShowModalType::StosunekPracy, TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1a});
}

// Serves the contributions button of the home row and that of the foreign row. Both open the
// window at the scale-tax section.
void TZeznawikStosunekPracyFrame::SkladkiClick() {
  if (uZeznawik::TZeznawik* z = Controller()) z->ShowSkladkiZUS(Item(), uZeznawik::TSkladkiZUSFocusType::Skala);
}

// Runs the cost guide for this item and takes over its results. Focus leaves the current control
// first, ahead of the update lock and of reading the ticket costs.
void TZeznawikStosunekPracyFrame::PrzewodnikClick() {
  TZeznawikStosunekPracyItem* item = Item();
  uZeznawik::TZeznawik* z = Controller();
  if (!item || !z) return;
  z->KillFocusControl();
  // The controls are refreshed once at the end, whatever happens.
  struct TUnlock {
    uZeznawik::TZeznawik* Z;
    // The guard is declared outside the try block, so this runs after every early return and after
    // the catch. By then the guide, which lives inside the try, is already destroyed. The lock is
    // lifted before the refresh is asked for.
    ~TUnlock() {
      Z->SetLockUpdateControls(false);
      Z->UpdateControls();
    }
  } unlock{z};
  z->SetLockUpdateControls(true);
  try {
    // With no maker set, or when the maker returns null, the method ends here with the answers
    // unchanged.
    std::unique_ptr<IObliczenieKosztowPracySP_Form> guide = GuideMaker() ? GuideMaker()(this) : nullptr;
    if (!guide) return;
    guide->CreateFirstFrame();
    guide->SetZrodlo(FIsZagranica ? zrodlo_Zagranica : zrodlo_Polska);
    // For any value other than these two the guide is not told a person and keeps its own setting.
    const TKogoDane kogo = item->Kogo();
    if (kogo == kdPod)
      guide->SetKogoPrzewodnik(pr_podatnika);
    else if (kogo == kdMal)
      guide->SetKogoPrzewodnik(pr_malzonka);
    // Holds the ticket costs handed to the guide and is compared with the guide's answer
    // afterwards. Without the field the guide gets a default amount.
    Currency bilety;
    if (item->KosztyBilety) VariantToCurrency(item->KosztyBilety->AsVariant(), bilety);
    guide->SetKwotaBiletow_Def(bilety);
    // Only the result 1 counts as accepted; after any other the item is left as it was.
    if (guide->ShowModal() != 1) return;
    const TObliczeniaKosztow o = guide->GetObliczenia();
    // Written only when the amount has changed. If 120 went in and 120 comes back, the field and
    // its sumator stay; if 150 comes back, the sumator is emptied first and 150 is entered.
    if (item->KosztyBilety && bilety != o.KwotaKosztowBiletow) {
      item->KosztyBilety->SetSumator(QString());
      item->KosztyBilety->SetAsText(CurrToStr(o.KwotaKosztowBiletow));
    }
    // The ticket costs above are taken over even when the guide has not calculated the costs.
    // Everything below depends on that calculation.
    if (!o.obliczonokoszty) return;
    if (item->Koszty) item->Koszty->SetAsVariant(CurrencyVariant(o.PrzyslugujacaKwotaKosztow));
    // The answers are set on the check boxes, not on the item's fields. Each pair gets opposite
    // values, so exactly one of the two is asked to be checked.
    InfoDojazdZDojazdem->setChecked(o.jestDojazd);
    InfoDojazdBezDojazdu->setChecked(!o.jestDojazd);
    // Without commuting the separation allowance is set to not paid. With commuting both boxes
    // keep what the user chose, as nothing here sets them.
    if (!o.jestDojazd) {
      DodatekZaRozlakeNieByl->setChecked(true);
      DodatekZaRozlakeByl->setChecked(false);
    }
    IloscSPWiele->setChecked(o.jestWieleEtatow);
    IloscSPJeden->setChecked(!o.jestWieleEtatow);
  } catch (const std::exception&) {
    // A failed guide leaves the answers as they were written so far.
  }
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikStosunekPracy() { RegisterZeznawikTopicOf<TZeznawikStosunekPracyCollection>(kClassName); }

// Takes the topic out by the same name it was registered under.
void UnregisterZeznawikStosunekPracy() { UnregisterZeznawikTopic(kClassName); }
