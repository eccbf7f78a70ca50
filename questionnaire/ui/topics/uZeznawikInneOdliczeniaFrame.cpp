/*
 * Edits other deductions, taken either from income or from tax, each with an amount and a
 * description for the tax scale and for the lump sum. The two topics share one item base and one
 * frame base; the derived items differ in the node interface they read, the derived frames only in
 * their heading. CreateFields gets the answers from the derived item through Answers() and wraps
 * them in fields, which the frame binds when its item changes. The person the node belongs to then
 * decides which formula requirement the editors carry.
 */
#include "questionnaire/ui/topics/uZeznawikInneOdliczeniaFrame.h"

#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"

#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both names are used to register and to unregister, so the two functions at the end of the file
// always refer to the same topics.
const QString kOdDochodu = QStringLiteral("TInneOdliczeniaOdDochoduZeznawikCollection");
const QString kOdPodatku = QStringLiteral("TInneOdliczeniaOdPodatkuZeznawikCollection");

}  // namespace

// --- items --------------------------------------------------------------------------------------------

void TInneOdliczeniaZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  const TAnswers a = Answers();
  // The scale amount stands for all four answers: a node without the expected interface gives an
  // empty TAnswers, and then no fields are made.
  if (!a.KwotaSkala) return;
  // Amounts and descriptions have different interfaces; each is turned into IZezField so that the
  // same field class can wrap them all.
  FSkala = Make<TZeznawikField>(this, TIntf<IZezField>(a.KwotaSkala));
  FRyczalt = Make<TZeznawikField>(this, TIntf<IZezField>(a.KwotaRyczalt));
  FOpisSkala = Make<TZeznawikField>(this, TIntf<IZezField>(a.OpisSkala));
  FOpisRyczalt = Make<TZeznawikField>(this, TIntf<IZezField>(a.OpisRyczalt));
}

void TInneOdliczeniaZeznawikItem::RemoveIntf() {
  // Drops the pointers before the base class gives up its interfaces, so the item no longer refers
  // to fields of a node it is leaving. Nothing is deleted here.
  FSkala = FRyczalt = FOpisSkala = FOpisRyczalt = nullptr;
  TZeznawikTopicItem::RemoveIntf();
}

TInneOdliczeniaOdDochoduZeznawikItem::TInneOdliczeniaOdDochoduZeznawikItem(TZeznawikBaseClass* Owner,
                                                                           const TIntf<IZezNode>& Node)
    : TInneOdliczeniaZeznawikItem(Owner, Node) {}

TKogoDane TInneOdliczeniaOdDochoduZeznawikItem::NodeKogo() const {
  TIntf<IInneOdliczeniaOdDochodu> n = InneOdliczeniaOdDochodu();
  // The frame compares this only with kdMal, so kdUndef leads to the same formula requirements as
  // the taxpayer.
  return n ? n->GetKogo() : kdUndef;
}

TInneOdliczeniaZeznawikItem::TAnswers TInneOdliczeniaOdDochoduZeznawikItem::Answers() const {
  TIntf<IInneOdliczeniaOdDochodu> n = InneOdliczeniaOdDochodu();
  // The empty result is what makes CreateFields stop before it wraps anything.
  if (!n) return {};
  return {n->GetKwotaSkala(), n->GetKwotaRyczalt(), n->GetOpisSkala(), n->GetOpisRyczalt()};
}

TZeznawikFrameClass TInneOdliczeniaOdDochoduZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikInneOdliczeniaOdDochoduFrame(Parent); };
}

TInneOdliczeniaOdPodatkuZeznawikItem::TInneOdliczeniaOdPodatkuZeznawikItem(TZeznawikBaseClass* Owner,
                                                                           const TIntf<IZezNode>& Node)
    : TInneOdliczeniaZeznawikItem(Owner, Node) {}

TKogoDane TInneOdliczeniaOdPodatkuZeznawikItem::NodeKogo() const {
  TIntf<IInneOdliczeniaOdPodatku> n = InneOdliczeniaOdPodatku();
  return n ? n->GetKogo() : kdUndef;
}

TInneOdliczeniaZeznawikItem::TAnswers TInneOdliczeniaOdPodatkuZeznawikItem::Answers() const {
  // The same reading as for the income deductions, from the tax interface; the order of the four
  // values must match the members of TAnswers.
  TIntf<IInneOdliczeniaOdPodatku> n = InneOdliczeniaOdPodatku();
  if (!n) return {};
  return {n->GetKwotaSkala(), n->GetKwotaRyczalt(), n->GetOpisSkala(), n->GetOpisRyczalt()};
}

TZeznawikFrameClass TInneOdliczeniaOdPodatkuZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikInneOdliczeniaOdPodatkuFrame(Parent); };
}

// --- collections --------------------------------------------------------------------------------------

TInneOdliczeniaOdDochoduZeznawikCollection::TInneOdliczeniaOdDochoduZeznawikCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TInneOdliczeniaOdPodatkuZeznawikCollection::TInneOdliczeniaOdPodatkuZeznawikCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikInneOdliczeniaFrame::TZeznawikInneOdliczeniaFrame(const QString& Heading, QWidget* Parent)
    : TZeznawikBaseFrame(Parent) {
  resize(600, 220);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  Label1 = ZeznawikNamedLabel(Heading, FBody, QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setWordWrap(true);
  body->addWidget(Label1);

  // Two columns divided by a vertical line, the slider between their
  // headings.
  auto* g = new QGridLayout;
  // Five columns: caption and amount of the scale in 0 and 1, the slider and the dividing line in
  // 2, caption and amount of the lump sum in 3 and 4. Only columns 1 and 4 stretch, and equally,
  // so the two sides share the spare width evenly.
  g->setHorizontalSpacing(8);
  Label19 = ZeznawikNamedLabel(QStringLiteral("Skala(PIT-36/37)"), FBody, QStringLiteral("Label19"));
  Label20 = ZeznawikNamedLabel(QStringLiteral("Ryczałt(PIT-28)"), FBody, QStringLiteral("Label20"));
  TrackBar = new uZeznawikControls::TTrackBar(FBody);
  TrackBar->setObjectName(QStringLiteral("TrackBar"));
  g->addWidget(Label19, 0, 0, 1, 2, Qt::AlignCenter);
  g->addWidget(TrackBar, 0, 2);
  g->addWidget(Label20, 0, 3, 1, 2, Qt::AlignCenter);
  auto* line = new QFrame(FBody);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  // Spans rows 1 to 3, below the slider, which has row 0 of the same column.
  g->addWidget(line, 1, 2, 3, 1, Qt::AlignHCenter);
  Label3 = ZeznawikNamedLabel(QStringLiteral("Kwota"), FBody, QStringLiteral("Label3"));
  Label4 = ZeznawikNamedLabel(QStringLiteral("Kwota"), FBody, QStringLiteral("Label4"));
  Skala = new uZeznawikControls::TEdit(FBody);
  Skala->setObjectName(QStringLiteral("Skala"));
  Ryczalt = new uZeznawikControls::TEdit(FBody);
  Ryczalt->setObjectName(QStringLiteral("Ryczalt"));
  g->addWidget(Label3, 1, 0);
  g->addWidget(Skala, 1, 1);
  g->addWidget(Label4, 1, 3);
  g->addWidget(Ryczalt, 1, 4);
  Label2 = ZeznawikNamedLabel(QStringLiteral("Opis"), FBody, QStringLiteral("Label2"));
  Label5 = ZeznawikNamedLabel(QStringLiteral("Opis"), FBody, QStringLiteral("Label5"));
  g->addWidget(Label2, 2, 0, 1, 2);
  g->addWidget(Label5, 2, 3, 1, 2);
  OpisSkala = new uZeznawikControls::TMemo(FBody);
  OpisSkala->setObjectName(QStringLiteral("OpisSkala"));
  OpisRyczalt = new uZeznawikControls::TMemo(FBody);
  OpisRyczalt->setObjectName(QStringLiteral("OpisRyczalt"));
  // The same fixed height keeps the two descriptions level and makes the height of the frame
  // independent of the text typed into them.
  for (auto* m : {OpisSkala, OpisRyczalt}) m->setFixedHeight(60);
  g->addWidget(OpisSkala, 3, 0, 1, 2);
  g->addWidget(OpisRyczalt, 3, 3, 1, 2);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(4, 1);
  body->addLayout(g);
  // Keyboard order: the scale column, then the lump-sum column.
  Skala->setProperty("Tag", 1);
  // The editors are created row by row, so creation order would go from the scale amount to the
  // lump-sum amount; the tags make the scale description second instead.
  OpisSkala->setProperty("Tag", 2);
  Ryczalt->setProperty("Tag", 3);
  OpisRyczalt->setProperty("Tag", 4);
  // Needs the filled layout, so it comes after the grid has been added to the body.
  UpdateHeight();
}

TInneOdliczeniaZeznawikItem* TZeznawikInneOdliczeniaFrame::Item() const {
  return dynamic_cast<TInneOdliczeniaZeznawikItem*>(ZeznawikItem());
}

void TZeznawikInneOdliczeniaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  if (TInneOdliczeniaZeznawikItem* item = Item()) {
    using namespace uZeznawikControls;
    // The fields are bound first, then the requirements are set, and the slider is updated last,
    // because it works on both amount editors as they stand by then.
    Skala->SetZeznawikField(item->FSkala);
    Ryczalt->SetZeznawikField(item->FRyczalt);
    OpisSkala->SetZeznawikField(item->FOpisSkala);
    OpisRyczalt->SetZeznawikField(item->FOpisRyczalt);
    const bool mal = item->NodeKogo() == kdMal;
    // An amount and its description always get the same requirement. For kdMal these are
    // afrSkalaMalzonek and afrRyczaltMalzonek; any other person, kdUndef included, gets the
    // Podatnik pair.
    const TZeznawikFormulRequire skala = mal ? afrSkalaMalzonek : afrSkalaPodatnik;
    const TZeznawikFormulRequire ryczalt = mal ? afrRyczaltMalzonek : afrRyczaltPodatnik;
    Skala->SetFormulRequire(skala);
    OpisSkala->ZeznawikControl()->FormulRequire = skala;
    Ryczalt->SetFormulRequire(ryczalt);
    OpisRyczalt->ZeznawikControl()->FormulRequire = ryczalt;
    TrackBar->Update(Skala, Ryczalt);
  }
  // Runs without an item too, so the height is brought up to date in either case.
  UpdateHeight();
}

// The heading wraps, so the height needed depends on the width. resizeEvent has to use the same
// mode, or the body would be placed by a different measure than the one it was fitted by.
void TZeznawikInneOdliczeniaFrame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

void TZeznawikInneOdliczeniaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  // The base class handles the event first; the body is then placed for the new width.
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

TZeznawikInneOdliczeniaOdDochoduFrame::TZeznawikInneOdliczeniaOdDochoduFrame(QWidget* Parent)
    : TZeznawikInneOdliczeniaFrame(QStringLiteral("Inne ulgi (niemieszkaniowe) odliczane od dochodu (przychodu)"),
                                   Parent) {}

TZeznawikInneOdliczeniaOdPodatkuFrame::TZeznawikInneOdliczeniaOdPodatkuFrame(QWidget* Parent)
    : TZeznawikInneOdliczeniaFrame(QStringLiteral("Inne ulgi (niemieszkaniowe) odliczane od podatku"), Parent) {}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikInneOdliczenia() {
  // Each collection type has to be paired with its own name: swapping them would open income
  // deductions under the name of the tax topic.
  RegisterZeznawikTopicOf<TInneOdliczeniaOdDochoduZeznawikCollection>(kOdDochodu);
  RegisterZeznawikTopicOf<TInneOdliczeniaOdPodatkuZeznawikCollection>(kOdPodatku);
}

void UnregisterZeznawikInneOdliczenia() {
  // Mirrors the registration above; a topic added there needs its line here as well.
  UnregisterZeznawikTopic(kOdDochodu);
  UnregisterZeznawikTopic(kOdPodatku);
}
