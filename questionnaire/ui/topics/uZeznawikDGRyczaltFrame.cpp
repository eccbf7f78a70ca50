/*
 * Presents one flat-rate business income record as a questionnaire page: the form of business, its
 * descriptive data, and six collapsible sections of amounts, one per tax rate. CreateFields of the
 * item turns the node's interfaces into field objects, and ZeznawikItemChanged of the frame then
 * binds those fields to the controls. Rates, sections and captions are matched purely by index, so
 * their order has to agree everywhere. Sections that open or close report back to the frame, which
 * refits its height. Ticking neither form of business greys the section bars, and the accept step
 * asks for at least one amount once descriptive data has been entered.
 */
#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"

#include "questionnaire/ui/topics/uZeznawikDzialySpecjalneFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT28Frame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uComponents.h"
#include "platform/Deferred.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;
using uZeznawikControls::TMemo;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Key under which the collection is registered at the end of the file.
const QString kClassName = QStringLiteral("TDGRyczaltZeznawikCollection");
constexpr quint32 kGrey = 0xFF808080;

// Indexed together with the sections and names arrays in the frame constructor: entry 0 is the 3%
// section and entry 5 the 20% one. Reordering one array without the others would put a caption
// over another rate's amounts.
const char* const kStawkaCaptions[kDGRyczaltStawki] = {
    "Przychody opodatkowane wg stawki 3%",  "Przychody opodatkowane wg stawki 5,5%",
    "Przychody opodatkowane wg stawki 8,5%", "Przychody opodatkowane wg stawki 10%",
    "Przychody opodatkowane wg stawki 17%", "Przychody opodatkowane wg stawki 20%"};

// Plain text format keeps Qt from detecting markup in the string. A PixelSize of 0 leaves the font
// size the label already has.
QLabel* PlainLabel(const QString& Text, QWidget* Parent, bool Bold = false, int PixelSize = 0) {
  auto* l = new QLabel(Text, Parent);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  if (Bold) f.setBold(true);
  if (PixelSize > 0) f.setPixelSize(PixelSize);
  l->setFont(f);
  return l;
}

// A missing interface gives a null field instead of a wrapper around nothing, so code that reads
// the field pointers has to allow for null.
TZeznawikField* MakeField(TZeznawikBaseClass* Owner, const TIntf<IZezField>& Field) {
  return Field ? TZeznawikBaseClass::Make<TZeznawikField>(Owner, Field) : nullptr;
}

// Tries the two editor types in turn. A widget of another type yields an empty string, which
// AcceptButtonClick would count as blank.
QString TextOf(QWidget* W) {
  if (auto* e = dynamic_cast<TEdit*>(W)) return e->GetText();
  if (auto* m = dynamic_cast<TMemo*>(W)) return m->GetText();
  return {};
}

}  // namespace

// --- the rate record ------------------------------------------------------------------------------

void TDGRyczaltStawkaZeznawikItem::CreateFields(const TIntf<IRyczaltStawka>& RyczaltSpolka,
                                                const TIntf<IRyczaltStawka>& RyczaltStawka) {
  // Resets all six pointers first, because the lambda below skips a null rate and would otherwise
  // leave its three pointers from an earlier call in place.
  ClearFields();
  // Fills one triple in the fixed order without exemption, with exemption, art. 17. The targets
  // are passed by reference, so the same code serves the partnership and the taxpayer.
  auto three = [this](const TIntf<IRyczaltStawka>& s, TZeznawikField*& a, TZeznawikField*& b, TZeznawikField*& c) {
    if (!s) return;
    a = MakeField(OwnerItem, TIntf<IZezField>(s->GetBezZwolnienia()));
    b = MakeField(OwnerItem, TIntf<IZezField>(s->GetZeZwolnieniem()));
    c = MakeField(OwnerItem, TIntf<IZezField>(s->GetArt17()));
  };
  three(RyczaltSpolka, SpolkaPolskaNieobjety, SpolkaPolskaObjety, SpolkaPolskaArt17);
  three(RyczaltStawka, PodatnikPolskaNieobjety, PodatnikPolskaObjety, PodatnikPolskaArt17);
}

// Nulls the pointers without deleting anything. The field objects are made with the owning item as
// their owner, not with this record.
void TDGRyczaltStawkaZeznawikItem::ClearFields() {
  SpolkaPolskaNieobjety = SpolkaPolskaObjety = SpolkaPolskaArt17 = nullptr;
  PodatnikPolskaNieobjety = PodatnikPolskaObjety = PodatnikPolskaArt17 = nullptr;
}

// --- collection and item --------------------------------------------------------------------------

TDGRyczaltZeznawikCollection::TDGRyczaltZeznawikCollection(TZeznawikBaseClass* Owner,
                                                           const TIntf<IZezCollection>& Collection,
                                                           const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// Supports gives null when the node does not offer this interface, so FDGRyczalt may be empty for
// the whole life of the item. CreateFields queries it again.
TDGRyczaltZeznawikItem::TDGRyczaltZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FDGRyczalt(Supports<IDzialGospRyczalt>(Node)) {}

TDGRyczaltZeznawikItem::~TDGRyczaltZeznawikItem() {
  ClearFieldRefs();
  FDGRyczalt.reset();
}

// Drops the references held by the item and by its rate records. It deletes nothing, and can be
// called repeatedly.
void TDGRyczaltZeznawikItem::ClearFieldRefs() {
  for (TDGRyczaltStawkaZeznawikItem* s : Stawki()) s->ClearFields();
  DzialalnoscJednoosobowa = DzialalnoscSpolka = RodzajDzialalnosci = MiejsceProwadzeniaDG = NazwaSpolki = Udzial =
      IdentyfikatorPodatkowy = nullptr;
}

// Lets go of the derived interface before the base class gives up its own, then nulls the field
// pointers so that nothing here still refers to the removed node.
void TDGRyczaltZeznawikItem::RemoveIntf() {
  FDGRyczalt.reset();
  TZeznawikTopicItem::RemoveIntf();
  ClearFieldRefs();
}

void TDGRyczaltZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // Cleared before the interface is tested: if the node does not support it, the early return
  // leaves every field null rather than pointing at fields from a previous call.
  ClearFieldRefs();
  FDGRyczalt = Supports<IDzialGospRyczalt>(ZezNode());
  IDzialGospRyczalt* d = FDGRyczalt.get();
  if (!d) return;
  DzialalnoscJednoosobowa = MakeField(this, TIntf<IZezField>(d->GetDzialalnoscJednoosobowa()));
  DzialalnoscSpolka = MakeField(this, TIntf<IZezField>(d->GetDzialalnoscSpolka()));
  RodzajDzialalnosci = MakeField(this, TIntf<IZezField>(d->GetRodzajDzialal()));
  MiejsceProwadzeniaDG = MakeField(this, TIntf<IZezField>(d->GetMiejsceDzialal()));
  NazwaSpolki = MakeField(this, TIntf<IZezField>(d->GetNazwaSpolki()));
  IdentyfikatorPodatkowy = MakeField(this, TIntf<IZezField>(d->GetNipSpolki()));
  Udzial = MakeField(this, TIntf<IZezField>(d->GetUdzialPodatnika()));
  // Each record takes the partnership side first and the taxpayer side second, matching the
  // parameters of the rate record's CreateFields. Swapping them would compile, as both have the
  // same type, and would exchange the two halves of the grid.
  Stawka3.CreateFields(d->GetStawka3Spolka(), d->GetStawka3Podatnik());
  // The getters carry the whole part of the rate only: Stawka5 feeds the 5,5% record and Stawka8
  // the 8,5% one.
  Stawka55.CreateFields(d->GetStawka5Spolka(), d->GetStawka5Podatnik());
  Stawka85.CreateFields(d->GetStawka8Spolka(), d->GetStawka8Podatnik());
  Stawka10.CreateFields(d->GetStawka10Spolka(), d->GetStawka10Podatnik());
  Stawka17.CreateFields(d->GetStawka17Spolka(), d->GetStawka17Podatnik());
  Stawka20.CreateFields(d->GetStawka20Spolka(), d->GetStawka20Podatnik());
}

// Returns a factory without captures, so it does not depend on this item staying alive. The new
// frame belongs to the parent passed in.
TZeznawikFrameClass TDGRyczaltZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikDGRyczaltFrame(Parent); };
}

namespace uZeznawikDGRyczaltFrame {

// --- the grid of one rate -------------------------------------------------------------------------

TLayout::TLayout(QWidget* Parent) : QWidget(Parent) { setAttribute(Qt::WA_TransparentForMouseEvents, false); }

// Tag is the base number of the section. The edits get Tag + 1 to Tag + 6, so a base of 20 gives
// 21 to 23 for the partnership and 24 to 26 for the taxpayer.
void TLayout::CreateControls(int Tag) {
  constexpr int kHeadingY = 24, kEditY = 52, kEditW = 137, kEditH = 25, kHelpY = 0, kRuleW = 441;
  // Builds one half of the grid from its left edge X. Columns are 152 apart and edits 137 wide, so
  // the third one ends at X + 304 + 137 = X + 441, which is also the width of the rule. Controls
  // are returned through references to the members, since both halves share this code.
  auto group = [&](int X, const QString& Heading, QLabel*& L1, QLabel*& L2, QLabel*& L3, TLabel*& L4,
                   TZwkSpeedButton*& H1, const QString& Target1, TZwkSpeedButton*& H2, QFrame*& Rule,
                   std::array<TEdit**, 3> Edits, int FirstTag) {
    L1 = PlainLabel(Heading, this, true, 13);
    L1->move(X, 0);
    Rule = new QFrame(this);
    Rule->setGeometry(X, 7 + L1->sizeHint().height() - 7, kRuleW, 1);
    // A plain QFrame paints no background of its own, so without this the palette colour set below
    // would not show as a line.
    Rule->setAutoFillBackground(true);
    QPalette grey = Rule->palette();
    grey.setColor(QPalette::Window, QColor::fromRgba(kGrey));
    Rule->setPalette(grey);
    L2 = PlainLabel(QStringLiteral("Nieobjęty zwolnieniem"), this, false, 13);
    L2->move(X, kHeadingY);
    L3 = PlainLabel(QStringLiteral("Objęty zwolnieniem"), this, false, 13);
    L3->move(X + 152, kHeadingY);
    L4 = new TLabel(this);
    L4->setText(QStringLiteral("art. 17 ustawy"));
    QFont f = L4->font();
    f.setPixelSize(13);
    L4->setFont(f);
    L4->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                    QStringLiteral("{541647C7-8DCF-4810-98C1-546C8B8AB1A5}"));
    L4->move(X + 304, kHeadingY);
    // Both menu entries of a button lead to the same target.
    auto help = [&](TZwkSpeedButton*& H, int HX, const QString& Target) {
      H = new TZwkSpeedButton(this);
      H->setGeometry(HX, kHelpY, 25, 25);
      H->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"), Target);
      H->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"), Target);
      SetZeznawikHelpButtonLook(H);
    };
    // The offsets line the 25 pixel buttons up with the edits below: 264 + 25 = 289 is the right
    // edge of the second column (152 + 137), and 416 + 25 = 441 that of the third.
    help(H1, X + 264, Target1);
    help(H2, X + 416, QStringLiteral("PIT28A.PIT28A_Przych30art17.Kwota"));
    for (int i = 0; i < 3; ++i) {
      auto* e = *Edits[i] = new TEdit(this);
      e->setGeometry(X + 152 * i, kEditY, kEditW, kEditH);
      e->setProperty("Tag", FirstTag + i);
    }
  };
  group(8, QStringLiteral("Spółka"), FSpolkaLabel1, FSPolkaLabel2, FSpolkaLabel3, FSpolkaLabel4, FSpolkaHelp1,
        QStringLiteral("PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych30.Kwota"),
        FSpolkaHelp2, FSpolkaRectangle, {&SpolkaPolskaNieobjety, &SpolkaPolskaObjety, &SpolkaPolskaArt17}, Tag + 1);
  // Starting at 464, the last edit ends at 464 + 441 = 905, the minimum width set at the end of
  // this method.
  group(464, QStringLiteral("Podatnik"), FDGLabel1, FDGLabel2, FDGLabel3, FDGLabel4, FDGHelp1,
        QStringLiteral("PIT28A.PIT28A_PrzychDG30.Kwota"), FDGHelp2, FDGRectangle,
        {&PodatnikPolskaNieobjety, &PodatnikPolskaObjety, &PodatnikPolskaArt17}, Tag + 4);
  // These names follow the order of Edits(), as does the pairing in ConnectControls.
  const char* const names[6] = {"SpolkaPolskaNieobjety",   "SpolkaPolskaObjety",   "SpolkaPolskaArt17",
                                "PodatnikPolskaNieobjety", "PodatnikPolskaObjety", "PodatnikPolskaArt17"};
  const auto edits = Edits();
  for (int i = 0; i < 6; ++i) edits[i]->setObjectName(QLatin1String(names[i]));
  // Height of an open section at normal font size: edits at y 52 and 25 high, plus 35, give 112.
  // SetExpanded uses it for the whole section, bar included.
  FHeightInternal = PodatnikPolskaArt17->y() + PodatnikPolskaArt17->height() + 35;
  setMinimumSize(905, int(FHeightInternal));
}

// Pairs edits and fields by index, so Edits() and Fields() must list the same six amounts in the
// same order. Null fields are handed on as they are. A null record leaves the existing bindings
// untouched.
void TLayout::ConnectControls(TDGRyczaltStawkaZeznawikItem* DGRyczaltStawkaZeznawikItem) {
  if (!DGRyczaltStawkaZeznawikItem) return;
  const auto edits = Edits();
  const auto fields = DGRyczaltStawkaZeznawikItem->Fields();
  for (int i = 0; i < 6; ++i) edits[i]->SetZeznawikField(fields[i]);
}

// The edits are left out on purpose of both lists, so SetSpolka greys headings, help buttons and
// the rule but does not change whether an amount can be typed.
std::vector<QWidget*> TLayout::GroupParts(bool Spolka) const {
  if (Spolka)
    return {FSpolkaLabel1, FSPolkaLabel2, FSpolkaLabel3, FSpolkaLabel4, FSpolkaHelp1, FSpolkaHelp2, FSpolkaRectangle};
  return {FDGLabel1, FDGLabel2, FDGLabel3, FDGLabel4, FDGHelp1, FDGHelp2, FDGRectangle};
}

void TLayout::SetSpolka(bool Spolka) {
  for (QWidget* w : GroupParts(true)) w->setEnabled(Spolka);
  for (QWidget* w : GroupParts(false)) w->setEnabled(!Spolka);
}

// Tests text, not value: spaces count as empty, while an entered "0" counts as an amount.
bool TLayout::IsEmpty() const {
  for (TEdit* e : Edits())
    if (!e->GetText().trimmed().isEmpty()) return false;
  return true;
}

// --- a rate section -------------------------------------------------------------------------------

TRectangle::TRectangle(QWidget* Parent) : QFrame(Parent) {}

void TRectangle::CreateControls(int Tag) {
  // Must be set before the SetExpanded call at the end, which does nothing while this flag is
  // false.
  FExpander = true;
  setObjectName(objectName().isEmpty() ? QStringLiteral("stawka") : objectName());
  ExpandRectangle = new QFrame(this);
  ExpandRectangle->setObjectName(QStringLiteral("ExpandRectangle"));
  auto* bar = new QHBoxLayout(ExpandRectangle);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);
  ExpandImage = new QLabel(ExpandRectangle);
  ExpandImage->setFixedWidth(25);
  ExpandImage->setAlignment(Qt::AlignCenter);
  ExpandImage->setPixmap(QPixmap::fromImage(FormViewIcon(QStringLiteral("ListDown"))));
  bar->addWidget(ExpandImage);
  ExpandLabel = PlainLabel(QString(), ExpandRectangle);
  bar->addWidget(ExpandLabel, 1);
  // Not added to the bar's layout: PlaceParts stretches it over the whole bar instead, so the icon
  // and the caption respond to clicks too.
  ExpandButton = new QToolButton(ExpandRectangle);
  ExpandButton->setAutoRaise(true);
  ExpandButton->setCursor(Qt::PointingHandCursor);
  ExpandButton->setFocusPolicy(Qt::NoFocus);
  // The state is toggled before Click runs, so a handler in OnClick sees the new one. While a form
  // of business is ticked the frame keeps OnClick empty and only the toggle has effect.
  QObject::connect(ExpandButton, &QToolButton::clicked, ExpandButton, [this] {
    SetExpanded(!FExpanded);
    Click();
  });
  DGStawkaLayout = new TLayout(this);
  DGStawkaLayout->setProperty("Tag", Tag);
  DGStawkaLayout->CreateControls(Tag);
  const auto edits = DGStawkaLayout->Edits();
  for (int i = 0; i < 6; ++i) {
    TEdit* e = edits[i];
    // Opens a closed section as soon as one of its edits receives text, which happens when fields
    // holding amounts are bound. Emptying an edit does not close it again. The connections are
    // kept so that DisctonnectEvents can end this behaviour after loading.
    FEditEvents[i] = QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString& Text) {
      if (!FExpanded && !Text.isEmpty()) SetExpanded(true);
    });
  }
  // SetExpanded ignores a call that changes nothing. Starting from true makes the next call really
  // apply the collapsed height, the icon and the hidden grid.
  FExpanded = true;
  SetExpanded(false);
}

void TRectangle::DisctonnectEvents() {
  for (QMetaObject::Connection& c : FEditEvents) QObject::disconnect(c);
}

// Sets the height, icon and grid visibility together. With a height of 112 and a font factor of
// 1.25 the open section is 140 pixels high. FOnExpanded comes last, so the frame measures the
// section after it has changed size.
void TRectangle::SetExpanded(bool Value) {
  if (!FExpander || Value == FExpanded) return;
  FExpanded = Value;
  if (Value) {
    double h = DGStawkaLayout->HeightInternal();
    if (std::abs(FFontFactor - 1.0) >= 0.00001) h *= FFontFactor;
    setFixedHeight(int(std::lround(h)));
    ExpandImage->setPixmap(QPixmap::fromImage(FormViewIcon(QStringLiteral("ListDown"))));
  } else {
    setFixedHeight(kBarHeight);
    ExpandImage->setPixmap(QPixmap::fromImage(FormViewIcon(QStringLiteral("ListUp"))));
  }
  DGStawkaLayout->setVisible(Value);
  // Called directly because Qt holds back the resize event of a widget that is not visible until
  // it is shown.
  PlaceParts();
  if (FOnExpanded) FOnExpanded();
}

// Disables the parts of the bar but never the section widget itself. Qt passes a press on a
// disabled child up to its parent, so the section still gets it in mousePressEvent and can point
// the user to the checkboxes. Disabling the whole section would lose that click. Turning it off
// also folds the section.
void TRectangle::SetEnabledInternal(bool Value) {
  if (Value == FEnabledInternal) return;
  FEnabledInternal = Value;
  if (!Value) SetExpanded(false);
  if (!ExpandRectangle) return;
  for (QWidget* w : {static_cast<QWidget*>(ExpandRectangle), static_cast<QWidget*>(ExpandImage),
                     static_cast<QWidget*>(ExpandLabel), static_cast<QWidget*>(ExpandButton)})
    w->setEnabled(Value);
}

void TRectangle::Click() {
  if (OnClick) OnClick();
}

void TRectangle::mousePressEvent(QMouseEvent* Event) {
  // A click on the greyed bar reaches the section itself.
  if (Event->button() != Qt::LeftButton) return QFrame::mousePressEvent(Event);
  Event->accept();
  Click();
}

void TRectangle::PlaceParts() {
  // A resize can arrive before CreateControls has built the parts.
  if (!ExpandRectangle) return;
  ExpandRectangle->setGeometry(0, 0, width(), kBarHeight);
  ExpandButton->setGeometry(0, 0, width(), kBarHeight);
  // Keeps the button above the icon and the caption, which share the bar with it.
  ExpandButton->raise();
  // The grid starts 7 pixels under the bar. The lower bound of 0 avoids a negative height when the
  // section is shorter than that.
  if (FExpanded) DGStawkaLayout->setGeometry(0, kBarHeight + 7, width(), std::max(0, height() - kBarHeight - 7));
}

void TRectangle::paintEvent(QPaintEvent* Event) {
  QFrame::paintEvent(Event);
  if (!FExpander) return;
  QPainter p(this);
  p.setPen(QColor::fromRgba(kGrey));
  // A one pixel pen draws the right and bottom edges one pixel beyond the rectangle given, so it
  // is shrunk by one to stay inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.drawLine(0, kBarHeight - 1, width(), kBarHeight - 1);
}

void TRectangle::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  PlaceParts();
}

}  // namespace uZeznawikDGRyczaltFrame

// --- frame ----------------------------------------------------------------------------------------

using uZeznawikDGRyczaltFrame::TRectangle;

// Builds the controls from top to bottom, then wires them. The frame's own controls carry tags 1
// to 9 and the sections start at 10, so the numbers do not collide. The fields are bound later, in
// ZeznawikItemChanged.
TZeznawikDGRyczaltFrame::TZeznawikDGRyczaltFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(930, 400);
  SetMinWidth(930);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  auto* head = new QHBoxLayout;
  head->setContentsMargins(8, 4, 8, 4);
  Label10 = PlainLabel(QStringLiteral("Przychody ewidencjonowane z działalności prowadzonej na własne nazwisko i z "
                                      "działalności prowadzonej w formie spółki (spółek) osób fizycznych"),
                       FBody, true);
  Label10->setWordWrap(true);
  // Lets eventFilter notice when the wrapped text needs a different height.
  Label10->installEventFilter(this);
  HelpButton = new TZwkSpeedButton(FBody);
  HelpButton->setFixedSize(25, 25);
  head->addWidget(Label10, 1);
  head->addWidget(HelpButton, 0, Qt::AlignTop);
  body->addLayout(head);

  Layout1 = new QWidget(FBody);
  auto* l1 = new QVBoxLayout(Layout1);
  l1->setContentsMargins(0, 0, 0, 0);
  l1->setSpacing(0);
  Layout2 = new QWidget(Layout1);
  auto* l2 = new QHBoxLayout(Layout2);
  l2->setContentsMargins(8, 4, 8, 4);
  auto* forms = new QVBoxLayout;
  Label3 = PlainLabel(QStringLiteral("Forma działalności gospodarczej"), Layout2, true);
  forms->addWidget(Label3);
  DGCheckbox = new TCheckBox(Layout2);
  DGCheckbox->setObjectName(QStringLiteral("DGCheckbox"));
  DGCheckbox->setText(QStringLiteral("Działalność jednoosobowa"));
  DGCheckbox->setProperty("Tag", 1);
  SpolkaCheckbox = new TCheckBox(Layout2);
  SpolkaCheckbox->setObjectName(QStringLiteral("SpolkaCheckbox"));
  SpolkaCheckbox->setText(QStringLiteral("Spółka"));
  SpolkaCheckbox->setProperty("Tag", 2);
  forms->addWidget(DGCheckbox);
  forms->addWidget(SpolkaCheckbox);
  l2->addLayout(forms);
  l2->addStretch(1);
  RectangleZaliczkiRyczalt = new TZeznawikButtonRectangle(Layout2, QStringLiteral("Kwoty ryczałtu"));
  RectangleZaliczkiRyczalt->setObjectName(QStringLiteral("RectangleZaliczkiRyczalt"));
  SpeedButton4 = RectangleZaliczkiRyczalt->Button();
  SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
  SpeedButton4->setProperty("Tag", 8);
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  RectangleSkladki = new TZeznawikButtonRectangle(Layout2, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  RectangleSkladki->setObjectName(QStringLiteral("RectangleSkladki"));
  SpeedButton1 = RectangleSkladki->Button();
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setProperty("Tag", 9);
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  l2->addWidget(RectangleZaliczkiRyczalt, 0, Qt::AlignVCenter);
  l2->addWidget(RectangleSkladki, 0, Qt::AlignVCenter);
  l1->addWidget(Layout2);

  auto row = [](QWidget* Parent, QGridLayout* Grid, int Row, const QString& Caption, QWidget* Control) {
    Grid->addWidget(PlainLabel(Caption, Parent), Row, 0);
    Grid->addWidget(Control, Row, 1);
  };
  DGLayout = new QWidget(Layout1);
  DGLayout->setObjectName(QStringLiteral("DGLayout"));
  auto* dg = new QGridLayout(DGLayout);
  dg->setContentsMargins(8, 2, 8, 4);
  dg->setColumnStretch(1, 1);
  DGRodzajDzialalnosci = new TEdit(DGLayout);
  DGRodzajDzialalnosci->setObjectName(QStringLiteral("DGRodzajDzialalnosci"));
  DGRodzajDzialalnosci->setProperty("Tag", 3);
  DGMiejsceProwadzeniaDzialalnosci = new TEdit(DGLayout);
  DGMiejsceProwadzeniaDzialalnosci->setObjectName(QStringLiteral("DGMiejsceProwadzeniaDzialalnosci"));
  DGMiejsceProwadzeniaDzialalnosci->setProperty("Tag", 4);
  row(DGLayout, dg, 0, QStringLiteral("Rodzaj działalności"), DGRodzajDzialalnosci);
  row(DGLayout, dg, 1, QStringLiteral("Miejsce prowadzenia działalności"), DGMiejsceProwadzeniaDzialalnosci);
  l1->addWidget(DGLayout);

  SpolkaLayout = new QWidget(Layout1);
  SpolkaLayout->setObjectName(QStringLiteral("SpolkaLayout"));
  auto* sp = new QGridLayout(SpolkaLayout);
  sp->setContentsMargins(8, 2, 8, 4);
  sp->setColumnStretch(1, 1);
  SpolkaNazwa = new TMemo(SpolkaLayout);
  SpolkaNazwa->setObjectName(QStringLiteral("SpolkaNazwa"));
  SpolkaNazwa->setProperty("Tag", 5);
  SpolkaNazwa->setFixedHeight(50);
  SpolkaIdentyfikatorPodatkowy = new TEdit(SpolkaLayout);
  SpolkaIdentyfikatorPodatkowy->setObjectName(QStringLiteral("SpolkaIdentyfikatorPodatkowy"));
  SpolkaIdentyfikatorPodatkowy->setProperty("Tag", 6);
  SpolkaIdentyfikatorPodatkowy->setFixedWidth(200);
  SpolkaUdzial = new TEdit(SpolkaLayout);
  SpolkaUdzial->setObjectName(QStringLiteral("SpolkaUdział"));
  SpolkaUdzial->setProperty("Tag", 7);
  SpolkaUdzial->setFixedWidth(80);
  row(SpolkaLayout, sp, 0, QStringLiteral("Nazwa spółki"), SpolkaNazwa);
  auto* idRow = new QHBoxLayout;
  idRow->addWidget(SpolkaIdentyfikatorPodatkowy);
  idRow->addStretch(1);
  sp->addWidget(PlainLabel(QStringLiteral("Identyfikator podatkowy"), SpolkaLayout), 1, 0);
  sp->addLayout(idRow, 1, 1);
  auto* shareRow = new QHBoxLayout;
  shareRow->addWidget(SpolkaUdzial);
  shareRow->addWidget(PlainLabel(QStringLiteral("%"), SpolkaLayout));
  shareRow->addStretch(1);
  sp->addWidget(PlainLabel(QStringLiteral("Udział"), SpolkaLayout), 2, 0);
  sp->addLayout(shareRow, 2, 1);
  l1->addWidget(SpolkaLayout);
  body->addWidget(Layout1);

  // Addresses of the members, so one loop can create all six sections. ZeznawikItemChanged later
  // walks Sections() by the same index.
  TRectangle** sections[kDGRyczaltStawki] = {&stawka3, &stawka55, &stawka85, &stawka10, &stawka17, &stawka20};
  const char* const names[kDGRyczaltStawki] = {"stawka3", "stawka55", "stawka85", "stawka10", "stawka17", "stawka20"};
  for (int i = 0; i < kDGRyczaltStawki; ++i) {
    auto* s = *sections[i] = new TRectangle(FBody);
    s->setObjectName(QLatin1String(names[i]));
    // Gives bases 10, 20 and so on up to 60. As a section uses its base plus 1 to 6, the edit tags
    // run from 11 to 66 without overlap.
    s->CreateControls(10 * (i + 1));
    s->ExpandLabel->setText(QString::fromUtf8(kStawkaCaptions[i]));
    // Assigned after CreateControls, so the initial folding inside it does not call UpdateHeight
    // while the frame is half built.
    s->FOnExpanded = [this] { UpdateHeight(); };
    body->addWidget(s);
  }

  HelpButton->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                          QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
  SetZeznawikHelpButtonLook(HelpButton);
  SpolkaIdentyfikatorPodatkowy->SetDrawMaxLength(10);
  SpolkaIdentyfikatorPodatkowy->Pesel = true;
  DJCheckBoxGlowAnimation = MakeZeznawikCheckBoxGlow(this, DGCheckbox);
  SpolkaCheckBoxGlowAnimation = MakeZeznawikCheckBoxGlow(this, SpolkaCheckbox);
  // Connected once the sections and both animations exist, because FormaDzialalnosciChanged goes
  // through all sections and its click handler starts the animations.
  DGCheckbox->OnChange = [this](TCheckBox*) { FormaDzialalnosciChanged(); };
  SpolkaCheckbox->OnChange = [this](TCheckBox*) { FormaDzialalnosciChanged(); };
  // Brings visibility, section state and height into line with the checkboxes before an item is
  // bound.
  FormaDzialalnosciChanged();
}

TZeznawikDGRyczaltFrame::~TZeznawikDGRyczaltFrame() = default;

// Null when there is no current item or when it is of another type; callers check for it.
TDGRyczaltZeznawikItem* TZeznawikDGRyczaltFrame::Item() const {
  return dynamic_cast<TDGRyczaltZeznawikItem*>(ZeznawikItem());
}

// Derives the page state from the two checkboxes. They are independent, so both detail panels can
// be visible at once. The sections are usable as soon as one box is ticked.
void TZeznawikDGRyczaltFrame::FormaDzialalnosciChanged() {
  const bool dg = DGCheckbox->isChecked(), spolka = SpolkaCheckbox->isChecked();
  DGLayout->setVisible(dg);
  SpolkaLayout->setVisible(spolka);
  const bool any = dg || spolka;
  for (TRectangle* s : Sections()) {
    s->SetEnabledInternal(any);
    if (any)
      s->OnClick = nullptr;
    else
      s->OnClick = [this] {
        // With neither box ticked, a click on a section makes both checkboxes glow to show what
        // has to be chosen first.
        DJCheckBoxGlowAnimation->Start();
        SpolkaCheckBoxGlowAnimation->Start();
      };
  }
  UpdateHeight();
}

void TZeznawikDGRyczaltFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TDGRyczaltZeznawikItem* item = Item();
  if (!item) return;
  // The checkboxes are bound before the rest because the partnership state is read back from
  // SpolkaCheckbox further down.
  DGCheckbox->SetZeznawikField(item->DzialalnoscJednoosobowa);
  SpolkaCheckbox->SetZeznawikField(item->DzialalnoscSpolka);
  DGRodzajDzialalnosci->SetZeznawikField(item->RodzajDzialalnosci);
  DGMiejsceProwadzeniaDzialalnosci->SetZeznawikField(item->MiejsceProwadzeniaDG);
  SpolkaNazwa->SetZeznawikField(item->NazwaSpolki);
  SpolkaIdentyfikatorPodatkowy->SetZeznawikField(item->IdentyfikatorPodatkowy);
  SpolkaUdzial->SetZeznawikField(item->Udzial);
  const auto stawki = item->Stawki();
  const auto sections = Sections();
  const bool spolka = SpolkaCheckbox->isChecked();
  // Without a controller the sections keep their normal height.
  const double factor = Controller() ? double(Controller()->UserFontSize) : 1.0;
  // The sections opening one by one are measured once, at the end.
  FLockHeight = true;
  for (int i = 0; i < kDGRyczaltStawki; ++i) {
    TRectangle* s = sections[i];
    // Has to precede the binding: a section that opens while its edits are filled computes its
    // height from this factor straight away.
    s->SetFontFactor(factor);
    // While the edits take their values the sections holding amounts open.
    s->DGStawkaLayout->ConnectControls(stawki[i]);
    s->DGStawkaLayout->SetSpolka(spolka);
    // Only after ConnectControls, since these connections are what opens the sections holding
    // amounts. From here on, a change of text no longer unfolds a section.
    s->DisctonnectEvents();
  }
  // Released before FormaDzialalnosciChanged, whose UpdateHeight would otherwise return without
  // fitting the page.
  FLockHeight = false;
  HelpButton->setVisible(item->DGRyczalt() && !item->DGRyczalt()->GetPolska());
  FormaDzialalnosciChanged();
}

// Blocks acceptance when some descriptive data is entered but no amount. For example, a share of
// "50" with all 36 amount edits empty stops here, whereas a completely blank page passes on to the
// base class. The checkboxes play no part in the test.
void TZeznawikDGRyczaltFrame::AcceptButtonClick() {
  bool blank = true;
  for (QWidget* w : std::initializer_list<QWidget*>{DGRodzajDzialalnosci, DGMiejsceProwadzeniaDzialalnosci, SpolkaNazwa,
                                                    SpolkaIdentyfikatorPodatkowy, SpolkaUdzial})
    blank = blank && TextOf(w).trimmed().isEmpty();
  if (!blank) {
    bool amount = false;
    for (TRectangle* s : Sections()) amount = amount || !s->DGStawkaLayout->IsEmpty();
    if (!amount) {
      // The message appears only if LoopAcceptedAnimation returns false. In both cases the base
      // accept is not run.
      if (!LoopAcceptedAnimation()) ShowNoPrzychodMessage();
      return;
    }
  }
  TZeznawikBaseFrame::AcceptButtonClick();
}

// Appends the two buttons after the base entries, in the order of their tags 8 and 9.
void TZeznawikDGRyczaltFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton4);
  FControlList.append(SpeedButton1);
}

// Needs the interface as well as the item, because the person the dialog is opened for comes from
// GetKogo. The Ryczalt type is the only one requested.
void TZeznawikDGRyczaltFrame::SpeedButton4Click() {
  TDGRyczaltZeznawikItem* item = Item();
  if (!item || !item->DGRyczalt()) return;
  TZeznawikZaliczkiPIT28Item::ShowModal(item, item->DGRyczalt()->GetKogo(),
                                        TZaliczkiPIT28ShowModalTypes{TZaliczkiPIT28ShowModalType::Ryczalt});
}

// Goes through the questionnaire that holds the item and does nothing if there is none.
void TZeznawikDGRyczaltFrame::SpeedButton1Click() {
  TDGRyczaltZeznawikItem* item = Item();
  if (!item) return;
  if (uZeznawik::TZeznawik* z = item->Zeznawik()) z->ShowSkladkiZUS(item, uZeznawik::TSkladkiZUSFocusType::Ryczalt);
}

// Reached from the sections, the checkboxes and the heading. While FLockHeight is set the request
// is dropped, not queued, so whoever sets the lock must cause a call after releasing it.
void TZeznawikDGRyczaltFrame::UpdateHeight() {
  if (FLockHeight) return;
  FitBody(FBody);
}

void TZeznawikDGRyczaltFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

bool TZeznawikDGRyczaltFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // The wrapped heading's new height moves everything under it.
  if (Watched == Label10 && Event->type() == QEvent::Resize) CallLater(this, [this] { UpdateHeight(); });
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

// --- registration ---------------------------------------------------------------------------------

void RegisterZeznawikDGRyczalt() {
  RegisterZeznawikTopicOf<TDGRyczaltZeznawikCollection>(kClassName);
  RegisterZeznawikZaliczkiPIT28();
  RegisterZeznawikDzialySpecjalne();
}
