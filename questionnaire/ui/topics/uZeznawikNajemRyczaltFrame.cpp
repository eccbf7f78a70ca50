/*
 * Takes a person's rental revenue taxed as a lump sum, and holds helpers that build and check
 * similar income frames. The item turns three answers of its model node into fields, the frame
 * binds them to its controls when an item is set, and accepting first has to pass a check that a
 * described activity has some revenue. A button opens the lump-sum amounts of the node's person.
 * The functions at the end register and unregister this topic, and the whole group through each
 * topic's own function.
 */
#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"

#include "questionnaire/ui/topics/uZeznawikNajemSkalaFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT28Frame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT39Frame.h"
#include "questionnaire/ui/topics/uZeznawikZeSprzedarzyPrzetworzonychProduktowRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT38Frame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT39Frame.h"
#include "questionnaire/ui/topics/uZeznawikZwolnienieRyczaltFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uComponents.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;
using uZeznawikControls::TMemo;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Registering and unregistering both use this one constant, so the key cannot differ between them.
const QString kClassName = QStringLiteral("TZeznawikNajemRyczaltCollection");

// Spaces alone count as blank, but a typed zero does not: "  " gives true and "0" gives false.
bool Blank(const QString& S) { return S.trimmed().isEmpty(); }

}  // namespace

// --- what the group's frames share ------------------------------------------------------------------

namespace uZeznawikPrzychodFrames {

// Takes the parent from the grid, so the grid must already be installed on a widget; for a free
// layout parentWidget is null and both controls would be made without a parent. Each call uses two
// rows: one at row 0 fills rows 0 and 1, and the next free row is 2.
TEdit* EditUnder(QGridLayout* Grid, int Row, int Col, QLabel*& Label, const QString& Caption, const QString& Name,
                 int Tag) {
  QWidget* parent = Grid->parentWidget();
  Label = PlainLabel(Caption, parent);
  auto* e = new TEdit(parent);
  e->setObjectName(Name);
  e->setProperty("Tag", Tag);
  Grid->addWidget(Label, Row, Col);
  Grid->addWidget(e, Row + 1, Col);
  return e;
}

// Wrapping is on for each label made here. Where a link has to stand right after the text, the
// caller turns it off again.
QLabel* PlainLabel(const QString& Text, QWidget* Parent, bool Bold) {
  return ZeznawikPlainLabel(Text, Parent, Bold, true);
}

// The two results have different uses: the rectangle goes into the layout, while the returned
// button inside it gets the click handler and the place in the control list.
TZwkSpeedButton* GradientButton(QWidget* Parent, QWidget*& Rectangle, const QString& Caption,
                                const QString& GreenCaption) {
  auto* r = new TZeznawikButtonRectangle(Parent, Caption, GreenCaption);
  Rectangle = r;
  return r->Button();
}

void ShowKwotyRyczaltu(TZeznawikItem* Item, TKogoDane Kogo) {
  TZeznawikZaliczkiPIT28Item::ShowModal(Item, Kogo, {TZaliczkiPIT28ShowModalType::Ryczalt});
}

// Judges the typed text, not the bound fields. With an activity described and both edits empty the
// answer is refused; with "0" in either edit it passes, since Blank is false for it; with no
// activity described the edits do not matter.
bool CheckRodzajDzialalnosciPrzychod(const TZeznawikBaseFrame& Frame, TMemo* RodzajDzialalnosci, TEdit* Przychod,
                                     TEdit* PrzychodArt17) {
  if (Blank(RodzajDzialalnosci->toPlainText()) || !Blank(Przychod->text()) || !Blank(PrzychodArt17->text()))
    return true;
  // Both edits glow because filling either one is enough. Looping is switched on before the start,
  // so that the glow lasts until it is stopped below.
  for (TEdit* e : {Przychod, PrzychodArt17}) {
    e->SetLoopGlowAnimation(true);
    e->StartGlowAnimation();
  }
  if (!Frame.LoopAcceptedAnimation()) ShowNoPrzychodMessage();
  // Comes after the message call, so the glow is still on when the message appears.
  for (TEdit* e : {Przychod, PrzychodArt17}) e->StopGlowAnimation();
  return false;
}

// The grid is installed on Block before EditUnder is called, as that function takes the parent
// from it. The country fills rows 0 and 1, the tax caption with its link spans both columns of row
// 2, and the tax edit stands in row 3. The controls are children of Block, so the returned struct
// owns nothing and the caller only has to place Block.
TPodatekZagranicaBlock MakePodatekZagranicaBlock(QWidget* Parent, const QString& LinkCaption, const QString& LinkId,
                                                 int KrajTag, int PodatekTag) {
  TPodatekZagranicaBlock b;
  b.Block = new QWidget(Parent);
  auto* g = new QGridLayout(b.Block);
  g->setContentsMargins(0, 0, 0, 0);
  g->setVerticalSpacing(2);
  // Equal stretch with the edits in the first column only: each edit gets about half of the width,
  // some 200 in a block 400 wide.
  g->setColumnStretch(0, 1);
  g->setColumnStretch(1, 1);
  b.Kraj = EditUnder(g, 0, 0, b.KrajLabel, QStringLiteral("Kraj"), QStringLiteral("Kraj"), KrajTag);
  auto* h = new QHBoxLayout;
  b.PodatekLabel = PlainLabel(QStringLiteral("Podatek zapłacony za granicą od dochodów, o których mowa w"), b.Block);
  b.Link = ZeznawikLegalLink(LinkCaption, LinkId, b.Block);
  b.Link->setObjectName(QStringLiteral("LInfo8"));
  // A wrapped caption could break into several lines, and the link would no longer follow its last
  // word.
  b.PodatekLabel->setWordWrap(false);
  h->addWidget(b.PodatekLabel);
  h->addWidget(b.Link);
  h->addStretch(1);
  g->addLayout(h, 2, 0, 1, 2);
  b.Podatek = new TEdit(b.Block);
  b.Podatek->setObjectName(QStringLiteral("Podatek"));
  b.Podatek->setProperty("Tag", PodatekTag);
  g->addWidget(b.Podatek, 3, 0);
  return b;
}

}  // namespace uZeznawikPrzychodFrames

using namespace uZeznawikPrzychodFrames;

// --- collection and item ----------------------------------------------------------------------------

TZeznawikNajemRyczaltCollection::TZeznawikNajemRyczaltCollection(TZeznawikBaseClass* Owner,
                                                                 const TIntf<IZezCollection>& Collection,
                                                                 const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZeznawikNajemRyczaltItem::TZeznawikNajemRyczaltItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FNajemRyczalt(Supports<INajemRyczalt>(Node)) {}

TZeznawikNajemRyczaltItem::~TZeznawikNajemRyczaltItem() { FNajemRyczalt.reset(); }

// Asks the current node for the interface again instead of relying on the one from the
// constructor. The pointers are nulled before the early return, so without the interface the
// controls are given null fields rather than old ones.
void TZeznawikNajemRyczaltItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  Przychod = PrzychodArt17 = RodzajDzialalnosci = nullptr;
  FNajemRyczalt = Supports<INajemRyczalt>(ZezNode());
  if (!FNajemRyczalt) return;
  // A missing answer gives a null field instead of one wrapped around nothing. The parameter is
  // auto so that getters with different interface types can share the lambda.
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  Przychod = field(FNajemRyczalt->GetPrzychod());
  PrzychodArt17 = field(FNajemRyczalt->GetPrzychodArt17());
  RodzajDzialalnosci = field(FNajemRyczalt->GetRodzajDzialalnosci());
}

// Releases its own reference before the base class drops its part. Afterwards NajemRyczalt() is
// null, which makes SpeedButton4Click return at once.
void TZeznawikNajemRyczaltItem::RemoveIntf() {
  FNajemRyczalt.reset();
  TZeznawikTopicItem::RemoveIntf();
  Przychod = PrzychodArt17 = RodzajDzialalnosci = nullptr;
}

TZeznawikFrameClass TZeznawikNajemRyczaltItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikNajemRyczaltFrame(Parent); };
}

// --- frame ------------------------------------------------------------------------------------------

TZeznawikNajemRyczaltFrame::TZeznawikNajemRyczaltFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // Only a starting size; UpdateHeight at the end of the constructor fits the height to the body.
  resize(620, 260);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);

  LayoutTopText = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(LayoutTopText);
    h->setContentsMargins(0, 0, 0, 0);
    Label10 = PlainLabel(QStringLiteral("Przychody ewidencjonowane z najmu, podnajmu, dzierżawy, poddzierżawy lub "
                                        "innych umów o podobnym charakterze"),
                         LayoutTopText, true);
    HelpButton = ZeznawikTopicHelpButton(LayoutTopText, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"), QStringLiteral("HelpButton"));
    h->addWidget(Label10, 1);
    h->addWidget(HelpButton, 0, Qt::AlignTop);
  }
  body->addWidget(LayoutTopText);

  // Neither this row nor the grid in it sits on a widget until body takes the row further down.
  // EditUnder would find no parent here, so each control names FBody itself.
  auto* row = new QHBoxLayout;
  auto* left = new QGridLayout;
  left->setVerticalSpacing(2);
  Label19 = PlainLabel(QStringLiteral("Przychód"), FBody);
  Label3 = PlainLabel(QStringLiteral("według stawki 8,5%"), FBody);
  Przychod = new TEdit(FBody);
  Przychod->setObjectName(QStringLiteral("Przychod"));
  left->addWidget(Label19, 0, 0);
  left->addWidget(Label3, 1, 0);
  left->addWidget(Przychod, 2, 0);
  auto* art17 = new QHBoxLayout;
  Label1 = PlainLabel(QStringLiteral("Przychody określone przez organ podatkowy na podstawie"), FBody);
  LInfo1 = ZeznawikLegalLink(QStringLiteral("art. 17 ustawy"), QStringLiteral("{541647C7-8DCF-4810-98C1-546C8B8AB1A5}"), FBody);
  LInfo1->setObjectName(QStringLiteral("LInfo1"));
  Label1->setWordWrap(false);
  art17->addWidget(Label1);
  art17->addWidget(LInfo1);
  art17->addStretch(1);
  left->addLayout(art17, 3, 0);
  PrzychodArt17 = new TEdit(FBody);
  PrzychodArt17->setObjectName(QStringLiteral("PrzychodArt17"));
  left->addWidget(PrzychodArt17, 4, 0);
  Label2 = PlainLabel(QStringLiteral("Rodzaj prowadzonej działalności"), FBody);
  RodzajDzialalnosci = new TMemo(FBody);
  RodzajDzialalnosci->setObjectName(QStringLiteral("RodzajDzialalnosci"));
  RodzajDzialalnosci->setFixedHeight(54);
  left->addWidget(Label2, 5, 0);
  left->addWidget(RodzajDzialalnosci, 6, 0);
  // The stretch of 1 gives spare width to the edits, while the button column, added with 0, keeps
  // its own.
  row->addLayout(left, 1);

  Layout2 = new QWidget(FBody);
  {
    auto* v = new QVBoxLayout(Layout2);
    v->setContentsMargins(10, 0, 0, 0);
    SpeedButton4 = GradientButton(Layout2, RectangleZaliczki, QStringLiteral("Kwoty ryczałtu"));
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    v->addWidget(RectangleZaliczki);
    v->addStretch(1);
  }
  // Hidden only until ZeznawikItemChanged first runs, which shows it and does not hide it again.
  Layout2->hide();
  row->addWidget(Layout2, 0, Qt::AlignTop);
  body->addLayout(row);
  // With the frame as context, the connection ends when the frame is destroyed.
  QObject::connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  // Comes last, when the body is complete. Called from a constructor, it reaches this class's
  // version and not that of a derived class.
  UpdateHeight();
}

// Null without an item or for one of another type; ZeznawikItemChanged and SpeedButton4Click both
// allow for that.
TZeznawikNajemRyczaltItem* TZeznawikNajemRyczaltFrame::Item() const {
  return dynamic_cast<TZeznawikNajemRyczaltItem*>(ZeznawikItem());
}

void TZeznawikNajemRyczaltFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikNajemRyczaltItem* item = Item();
  // Without an item the controls are given null, so they are not left bound to the previous item's
  // fields.
  Przychod->SetZeznawikField(item ? item->Przychod : nullptr);
  PrzychodArt17->SetZeznawikField(item ? item->PrzychodArt17 : nullptr);
  RodzajDzialalnosci->SetZeznawikField(item ? item->RodzajDzialalnosci : nullptr);
  auto* c = item ? dynamic_cast<TZeznawikTopicCollection*>(item->Collection()) : nullptr;
  // Shown only when the item's collection is a topic collection other than the domestic one. No
  // item, no collection or a collection of another type hides the button.
  HelpButton->setVisible(c && !c->Polska());
  Layout2->setVisible(true);
  // The help button and Layout2 may just have changed visibility, and with it the height the body
  // needs.
  UpdateHeight();
}

void TZeznawikNajemRyczaltFrame::SpeedButton4Click() {
  TZeznawikNajemRyczaltItem* item = Item();
  if (!item || !item->NajemRyczalt()) return;
  ShowKwotyRyczaltu(item, item->NajemRyczalt()->GetKogo());
}

// A refused check returns before the base class's acceptance, so none of that runs.
void TZeznawikNajemRyczaltFrame::AcceptButtonClick() {
  if (!CheckRodzajDzialalnosciPrzychod(*this, RodzajDzialalnosci, Przychod, PrzychodArt17)) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

// The button goes after whatever controls the base class lists.
void TZeznawikNajemRyczaltFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton4);
}

// The height is worked out for the current width because labels wrap: the long heading may need
// one line in a wide frame and three in a narrow one.
void TZeznawikNajemRyczaltFrame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

// A new width moves the line breaks, so the body is placed again under the same height rule once
// the base class has handled the event.
void TZeznawikNajemRyczaltFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

// --- registration -----------------------------------------------------------------------------------

void RegisterZeznawikNajemRyczalt() { RegisterZeznawikTopicOf<TZeznawikNajemRyczaltCollection>(kClassName); }

void UnregisterZeznawikNajemRyczalt() { UnregisterZeznawikTopic(kClassName); }

// A topic added here must also be added to UnregisterZeznawikNajemIKapitaly, or it stays
// registered after the group is taken out.
void RegisterZeznawikNajemIKapitaly() {
  RegisterZeznawikNajemSkala();
  RegisterZeznawikNajemRyczalt();
  RegisterZeznawikZrodloPIT38();
  RegisterZeznawikZrodloPIT39();
  RegisterZeznawikZaliczkiPIT38();
  RegisterZeznawikZaliczkiPIT39();
  RegisterZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalt();
  RegisterZeznawikZwolnienieRyczalt();
}

// Takes out the same eight topics in the order they were registered, not in reverse.
void UnregisterZeznawikNajemIKapitaly() {
  UnregisterZeznawikNajemSkala();
  UnregisterZeznawikNajemRyczalt();
  UnregisterZeznawikZrodloPIT38();
  UnregisterZeznawikZrodloPIT39();
  UnregisterZeznawikZaliczkiPIT38();
  UnregisterZeznawikZaliczkiPIT39();
  UnregisterZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalt();
  UnregisterZeznawikZwolnienieRyczalt();
}
