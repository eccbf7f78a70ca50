/*
 * Binds rental income of one person to an editing frame that switches between a domestic and a
 * foreign block. The item turns the interface its node supports into a set of field pointers and
 * leaves the other set null, and the frame attaches its editors to those pointers whenever the
 * current item changes. The country field also carries an update handler that refers to the item,
 * so the item has to detach it before it lets go of the field. The frame builds both blocks once
 * and afterwards only shows, hides and rebinds them. Registration ties the collection class to a
 * name under which it is later removed.
 */
#include "questionnaire/ui/topics/uZeznawikNajemSkalaFrame.h"

#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace uZeznawikPrzychodFrames;

namespace {
// Key of the collection in the topic registry; registering and unregistering must both use this
// value.
const QString kClassName = QStringLiteral("TZeznawikNajemSkalaCollection");
}  // namespace

// --- collection and item ----------------------------------------------------------------------------

TZeznawikNajemSkalaCollection::TZeznawikNajemSkalaCollection(TZeznawikBaseClass* Owner,
                                                             const TIntf<IZezCollection>& Collection,
                                                             const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// Supports gives an empty interface when the node is not an INajem, so FNajem can be empty and
// callers test it before use.
TZeznawikNajemItem::TZeznawikNajemItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FNajem(Supports<INajem>(Node)) {}

// The country's handler is registered with this item as its key and must not outlive it. If
// RemoveIntf has already run, Kraj is null and there is nothing left to detach.
TZeznawikNajemItem::~TZeznawikNajemItem() {
  if (Kraj) Kraj->RemoveOnUpdate(this);
  FNajem.reset();
}

// Only forgets the pointers and deletes nothing. Every field pointer belongs in this chain,
// because a null pointer is how the rest of the code tells that a field does not exist.
void TZeznawikNajemItem::ClearFieldRefs() {
  Kraj = Proporcja = Progresja = Podatek = KosztyZagranica = PrzychodZagranica = PrzychodPolska = KosztyPolska =
      nullptr;
}

// Rebuilds the field pointers from the current node, which is why FNajem is fetched again here
// although the constructor set it: RemoveIntf empties it in between.
void TZeznawikNajemItem::CreateFields() {
  // The former fields, with the country's handler, are gone already.
  TZeznawikTopicItem::CreateFields();
  // Clears both sets before one is filled, so pointers of the other variant cannot survive from an
  // earlier node.
  ClearFieldRefs();
  FNajem = Supports<INajem>(ZezNode());
  // Wraps a model field for the editors. A field the model does not supply gives a null pointer
  // instead of a wrapper around nothing.
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  // The foreign interface is tried first and the domestic one only if that fails, so at most one
  // set is filled. A node that supports neither leaves all eight pointers null.
  if (TIntf<INajemSkalaZagranica> z = Supports<INajemSkalaZagranica>(ZezNode())) {
    Kraj = field(z->GetKraj());
    Proporcja = field(z->GetProporcja());
    Progresja = field(z->GetProgresja());
    Podatek = field(z->GetPodatek());
    PrzychodZagranica = field(z->GetPrzychod());
    KosztyZagranica = field(z->GetKoszty());
    // Called after Kraj is set, with this item as the key that RemoveIntf and the destructor pass
    // to RemoveOnUpdate.
    WatchZagranicaKraj(this, Kraj);
  } else if (TIntf<INajemSkalaPolska> p = Supports<INajemSkalaPolska>(ZezNode())) {
    PrzychodPolska = field(p->GetPrzychod());
    KosztyPolska = field(p->GetKoszty());
  }
}

// The order matters: the handler is detached while Kraj still points to a live field, the base
// class then drops its part, and the pointers are cleared last. After that the destructor finds
// Kraj null and does not touch it.
void TZeznawikNajemItem::RemoveIntf() {
  if (Kraj) Kraj->RemoveOnUpdate(this);
  FNajem.reset();
  TZeznawikTopicItem::RemoveIntf();
  ClearFieldRefs();
}

// The frame class is a factory function rather than a type; the caller passes the parent widget
// and gets a new frame.
TZeznawikFrameClass TZeznawikNajemItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikNajemSkalaFrame(Parent); };
}

// The variant is read from the collection here, not from FNajem. An item outside a topic
// collection is captioned like a domestic one.
QString TZeznawikNajemItem::GetTreeItemCaption() {
  auto* c = dynamic_cast<TZeznawikTopicCollection*>(Collection());
  if (!c || c->Polska()) return TZeznawikTopicItem::GetTreeItemCaption();
  return ZagranicaTreeItemCaption(this, Kraj);
}

// --- frame ------------------------------------------------------------------------------------------

TZeznawikNajemSkalaFrame::TZeznawikNajemSkalaFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(620, 300);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);
  const QString kHelp = QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}");

  LayoutTopText = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(LayoutTopText);
    h->setContentsMargins(0, 0, 0, 0);
    Label10 = PlainLabel(QStringLiteral("Najem lub dzierżawa"), LayoutTopText, true);
    HelpButton = ZeznawikTopicHelpButton(LayoutTopText, kHelp, QStringLiteral("HelpButton"));
    h->addWidget(Label10, 1);
    h->addWidget(HelpButton, 0, Qt::AlignTop);
  }
  body->addWidget(LayoutTopText);

  // The foreign block: the shared country and method block, then revenue
  // and costs, the tax paid abroad and the buttons.
  lZagranica = new QWidget(FBody);
  {
    auto* v = new QVBoxLayout(lZagranica);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // The shared helper builds the whole block. Its widgets are copied into this frame's members
    // so that the rest of the class can reach them directly.
    TZeznawikZagranicaBlock block = MakeZeznawikZagranicaBlock(lZagranica, 0);
    block.Layout->layout()->setContentsMargins(0, 0, 0, 0);
    Label14 = block.KrajLabel;
    Kraj = block.Kraj;
    Label15 = block.MetodaLabel;
    Proporcja = block.Proporcja;
    Progresja = block.Progresja;
    HelpButton1 = block.HelpButton;
    LabelUnikaniePomoc = block.LabelUnikaniePomoc;
    Layout10 = block.PodatekRow;
    Label22 = block.PodatekLabel;
    LInfo8 = block.PodatekLink;
    Podatek = block.Podatek;
    Kraj->setObjectName(QStringLiteral("Kraj"));
    Proporcja->setObjectName(QStringLiteral("Proporcja"));
    Progresja->setObjectName(QStringLiteral("Progresja"));
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    LabelUnikaniePomoc->setObjectName(QStringLiteral("LabelUnikaniePomoc"));
    Layout10->setObjectName(QStringLiteral("Layout10"));
    LInfo8->setObjectName(QStringLiteral("LInfo8"));
    Podatek->setObjectName(QStringLiteral("Podatek"));
    // The tax paid abroad goes under revenue and costs.
    block.Layout->layout()->removeWidget(Layout10);
    v->addWidget(block.Layout);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    PrzychodZagranica = EditUnder(g, 0, 0, Label1, QStringLiteral("Przychód"), QStringLiteral("PrzychodZagranica"), 4);
    KosztyZagranica =
        EditUnder(g, 0, 1, Label5, QStringLiteral("Koszty uzyskania przychodu"), QStringLiteral("KosztyZagranica"), 5);
    // removeWidget takes the row out of the layout but does not change its parent, so the row is
    // moved to the foreign block before it enters that block's layout.
    Layout10->setParent(lZagranica);
    v->addWidget(Layout10);
    auto* buttons = new QHBoxLayout;
    // GradientButton also fills in Rectangle1, the widget that holds the button, so the rectangles
    // can be added to the row only after these calls.
    SpeedButton3 = GradientButton(lZagranica, Rectangle1, QStringLiteral("Zaliczki"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton5 = GradientButton(lZagranica, Rectangle2, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    buttons->addWidget(Rectangle1);
    buttons->addWidget(Rectangle2);
    buttons->addStretch(1);
    v->addLayout(buttons);
  }
  body->addWidget(lZagranica);

  // The domestic block.
  lPolska = new QWidget(FBody);
  {
    auto* g = new QGridLayout(lPolska);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    Label3 = PlainLabel(QStringLiteral("Przychód"), lPolska);
    PrzychodPolska = new TEdit(lPolska);
    PrzychodPolska->setObjectName(QStringLiteral("PrzychodPolska"));
    Label4 = PlainLabel(QStringLiteral("Koszty uzyskania przychodu"), lPolska);
    KosztyPolska = new TEdit(lPolska);
    KosztyPolska->setObjectName(QStringLiteral("KosztyPolska"));
    g->addWidget(Label3, 0, 0);
    g->addWidget(Label4, 0, 1);
    g->addWidget(PrzychodPolska, 1, 0);
    g->addWidget(KosztyPolska, 1, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton4 = GradientButton(lPolska, RectangleZaliczki, QStringLiteral("Zaliczki"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton6 = GradientButton(lPolska, Rectangle3, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    buttons->addWidget(RectangleZaliczki);
    buttons->addWidget(Rectangle3);
    buttons->addStretch(1);
    // Row 2 lies under the captions in row 0 and the edits in row 1; the buttons span both
    // columns.
    g->addLayout(buttons, 2, 0, 1, 2);
  }
  body->addWidget(lPolska);

  // Each block has its own pair of buttons, but both pairs run the same handlers, which take the
  // person and the variant from the current item.
  for (TSpeedButton* b : {SpeedButton3, SpeedButton4})
    QObject::connect(b, &QToolButton::clicked, this, [this] { ZaliczkiClick(); });
  for (TSpeedButton* b : {SpeedButton5, SpeedButton6})
    QObject::connect(b, &QToolButton::clicked, this, [this] { SkladkiClick(); });
  // ShowPodatek dereferences FZagranica, which is created on the next line, so nothing may change
  // the check box between these two statements.
  Proporcja->OnChange = [this](uZeznawikControls::TCheckBox*) { ShowPodatek(); };
  FZagranica = std::make_unique<TZeznawikZagranica>(this, Kraj, Proporcja, Progresja);
  // The foreign block and the tax row start hidden; ZeznawikItemChanged decides what is shown once
  // there is an item.
  lZagranica->hide();
  Layout10->hide();
  // From here on UpdateHeight does its work. Earlier calls return at once, because FBody has no
  // initial value and the blocks are still being built.
  FAfterCreate = true;
  UpdateHeight();
}

// Defined here and not in the header, where TZeznawikZagranica is only forward-declared and
// unique_ptr could not delete it.
TZeznawikNajemSkalaFrame::~TZeznawikNajemSkalaFrame() = default;

// Null when no item is set or when it is of another class; callers check for that.
TZeznawikNajemItem* TZeznawikNajemSkalaFrame::Item() const {
  return dynamic_cast<TZeznawikNajemItem*>(ZeznawikItem());
}

// Hands over the tax row for its visibility to be settled, then fits the height again, since a row
// that appears or disappears changes it.
void TZeznawikNajemSkalaFrame::ShowPodatek() {
  FZagranica->ShowPodatek({Layout10});
  UpdateHeight();
}

void TZeznawikNajemSkalaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  if (TZeznawikNajemItem* item = Item()) {
    // Zagranica() is also false when the node gave no INajem, so such an item gets the domestic
    // block.
    const bool zagranica = item->Zagranica();
    if (zagranica) {
      Kraj->SetZeznawikField(item->Kraj);
      Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled = true;
      Proporcja->SetZeznawikField(item->Proporcja);
      Progresja->SetZeznawikField(item->Progresja);
      Podatek->SetZeznawikField(item->Podatek);
      KosztyZagranica->SetZeznawikField(item->KosztyZagranica);
      PrzychodZagranica->SetZeznawikField(item->PrzychodZagranica);
    }
    // Done for both variants: for a foreign item these pointers are null, which leaves the hidden
    // domestic edits without a field.
    PrzychodPolska->SetZeznawikField(item->PrzychodPolska);
    KosztyPolska->SetZeznawikField(item->KosztyPolska);
    lZagranica->setVisible(zagranica);
    // The heading's help button goes with the foreign block; a domestic item shows none in the
    // heading.
    HelpButton->setVisible(zagranica);
    lPolska->setVisible(!zagranica);
  }
  // Runs even without an item, and after the fields are bound, so that the tax row follows the new
  // item's data.
  ShowPodatek();
}

// Does nothing without an item or without rental data, as the person whose advances are opened
// comes from there.
void TZeznawikNajemSkalaFrame::ZaliczkiClick() {
  TZeznawikNajemItem* item = Item();
  if (!item || !item->Najem()) return;
  TZeznawikZaliczkiSkalaItem::ShowModal(
      item, item->Najem()->GetKogo(),
      {TZaliczkiSkalaShowModalType::Najem, TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1});
}

void TZeznawikNajemSkalaFrame::SkladkiClick() {
  if (uZeznawik::TZeznawik* z = Controller()) z->ShowSkladkiZUS(Item(), uZeznawik::TSkladkiZUSFocusType::Skala);
}

// For a foreign collection a failed Check ends the click here, so the base class does not accept.
// Domestic items, and a frame without an item, go straight to the base class.
void TZeznawikNajemSkalaFrame::AcceptButtonClick() {
  auto* c = Item() ? dynamic_cast<TZeznawikTopicCollection*>(Item()->Collection()) : nullptr;
  if (c && !c->Polska() && !FZagranica->Check()) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

// Adds the buttons of both blocks, including those of the block that is hidden at the moment.
void TZeznawikNajemSkalaFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  for (TSpeedButton* b : {SpeedButton4, SpeedButton3, SpeedButton5, SpeedButton6}) FControlList.append(b);
}

void TZeznawikNajemSkalaFrame::UpdateHeight() {
  if (!FAfterCreate) return;
  FitBody(FBody, TBodyHeight::ForWidth);
}

// The body's height depends on its width, so each resize has to fit it again.
void TZeznawikNajemSkalaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  UpdateHeight();
}

// --- registration -----------------------------------------------------------------------------------

void RegisterZeznawikNajemSkala() { RegisterZeznawikTopicOf<TZeznawikNajemSkalaCollection>(kClassName); }

void UnregisterZeznawikNajemSkala() { UnregisterZeznawikTopic(kClassName); }
