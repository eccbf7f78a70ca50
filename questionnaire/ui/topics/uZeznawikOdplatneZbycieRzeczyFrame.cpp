/*
 * Shows one disposal of things as a questionnaire topic: an item turns the answers of a model node
 * into fields, and a frame binds its controls to them. The constructor of the frame builds all
 * blocks once, for domestic and foreign items alike. ZeznawikItemChanged then binds the edits to
 * the current item and hides the foreign blocks for a domestic one. ComputeSize measures what is
 * left visible, so visibility has to be settled before the size is updated.
 */
#include "questionnaire/ui/topics/uZeznawikOdplatneZbycieRzeczyFrame.h"

#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace uZeznawikControls;

namespace {

const QString kClassName = QStringLiteral("TZeznawikOdplatneZbycieRzeczyCollection");

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TZeznawikOdplatneZbycieRzeczyCollection::TZeznawikOdplatneZbycieRzeczyCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic,
    TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikOdplatneZbycieRzeczyItem::TZeznawikOdplatneZbycieRzeczyItem(TZeznawikBaseClass* Owner,
                                                                     const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FOdplatneZbycieRzeczy(Supports<IOdplatneZbycieRzeczyArt10>(Node)) {}

TZeznawikOdplatneZbycieRzeczyItem::~TZeznawikOdplatneZbycieRzeczyItem() { FOdplatneZbycieRzeczy.reset(); }

// Clears the pointers of this class and then those of the base class, so the base call has to stay
// in any change here.
void TZeznawikOdplatneZbycieRzeczyItem::ClearFieldRefs() {
  Przychod = Koszty = nullptr;
  TZeznawikZrodloItem::ClearFieldRefs();
}

// The pointers are cleared before the interface is checked, so a node without
// IOdplatneZbycieRzeczyArt10 leaves Przychod and Koszty null rather than pointing to earlier
// fields.
void TZeznawikOdplatneZbycieRzeczyItem::CreateFields() {
  TZeznawikZrodloItem::CreateFields();
  ClearFieldRefs();
  FOdplatneZbycieRzeczy = Supports<IOdplatneZbycieRzeczyArt10>(ZezNode());
  // Starts each run as domestic, so a node without the foreign interface cannot keep the flag of
  // an earlier run.
  SetZagranica(false);
  if (!FOdplatneZbycieRzeczy) return;
  if (TIntf<IOdplatneZbycieRzeczyArt10Zagranica> z = Supports<IOdplatneZbycieRzeczyArt10Zagranica>(ZezNode()))
    CreateZagranicaFields(*z);
  Przychod = Field(FOdplatneZbycieRzeczy->GetPrzychod());
  Koszty = Field(FOdplatneZbycieRzeczy->GetKoszty());
}

TZeznawikFrameClass TZeznawikOdplatneZbycieRzeczyItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikOdplatneZbycieRzeczyFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikOdplatneZbycieRzeczyFrame::TZeznawikOdplatneZbycieRzeczyFrame(QWidget* Parent)
    : TZeznawikZrodloFrame(Parent) {
  // The static cast relies on the base constructor having given FBody a QVBoxLayout; another
  // layout class there would make this undefined behaviour.
  auto* body = static_cast<QVBoxLayout*>(FBody->layout());

  Layout2 = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(Layout2);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    Label3 = ZeznawikPlainLabel(QStringLiteral("Odpłatne zbycie rzeczy określonych w"), Layout2, true);
    Label4 = new TLabel(Layout2);
    Label4->setText(QStringLiteral("art. 10 ust. 1 pkt 8 lit. d ustawy"));
    Label4->AddHelpMenu(htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                        QStringLiteral("{29F208A3-3586-42C8-BC51-76A91153816B}"));
    HelpButton = ZeznawikTopicHelpButton(Layout2, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
    h->addWidget(Label3);
    h->addWidget(Label4);
    h->addStretch(1);
    h->addWidget(HelpButton);
  }
  body->addWidget(Layout2);

  // HelpButton1 below is only a second name for the base class's MetodaHelpButton, copied after
  // the foreign block is made; no further button is created.
  lZagranica = MakeZagranica(FBody);
  HelpButton1 = MetodaHelpButton;
  body->addWidget(lZagranica);

  LOgolne = new QWidget(FBody);
  {
    auto* row = new QHBoxLayout(LOgolne);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The labels and edits passed here have no value yet; the call fills them in, and
    // ZeznawikItemChanged later relies on Przychod and Koszty being set.
    Layout1 = MakePrzychodKoszty(LOgolne, Label19, Label1, Przychod, Koszty);
    row->addWidget(Layout1);
    lPodatek = MakePodatek(LOgolne, Podatek, Label22, LInfo8);
    lPodatek->setFixedWidth(200);
    row->addWidget(lPodatek);
    // Binding hides this block, yet it has to be built, because FillControlList puts SpeedButton4
    // in the control list.
    LZaliczki = new QWidget(LOgolne);
    LZaliczki->setFixedWidth(100);
    auto* z = new QVBoxLayout(LZaliczki);
    z->setContentsMargins(0, 0, 0, 0);
    SpeedButton4 = MakeZaliczkiButton(LZaliczki, RectangleZaliczki);
    z->addWidget(RectangleZaliczki);
    row->addWidget(LZaliczki);
    LSkladki = new QWidget(LOgolne);
    auto* s = new QVBoxLayout(LSkladki);
    s->setContentsMargins(10, 0, 0, 0);
    SpeedButton1 = MakeSkladkiButton(LSkladki, RectangleSkladki);
    s->addWidget(RectangleSkladki);
    s->addStretch(1);
    row->addWidget(LSkladki);
  }
  body->addWidget(LOgolne);
  body->addStretch(1);
  FinishCreate();
}

TZeznawikOdplatneZbycieRzeczyFrame::~TZeznawikOdplatneZbycieRzeczyFrame() = default;

// Null when the frame has no item or one of another class, so callers check the result.
TZeznawikOdplatneZbycieRzeczyItem* TZeznawikOdplatneZbycieRzeczyFrame::Item() const {
  return dynamic_cast<TZeznawikOdplatneZbycieRzeczyItem*>(ZeznawikItem());
}

// Calls the version of TZeznawikBaseFrame directly, so an override in TZeznawikZrodloFrame would
// not run here. Without an item the bindings and visibility stay as they were.
void TZeznawikOdplatneZbycieRzeczyFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikOdplatneZbycieRzeczyItem* item = Item();
  if (!item) return;
  Przychod->SetZeznawikField(item->Przychod);
  Koszty->SetZeznawikField(item->Koszty);
  const bool zagranica = item->Zagranica();
  if (zagranica) {
    BindZagranica(item->Kraj, item->Proporcja, item->Progresja);
    Podatek->SetZeznawikField(item->Podatek);
  }
  lZagranica->setVisible(zagranica);
  HelpButton->setVisible(zagranica);
  LZaliczki->setVisible(false);
  UpdateSize();
}

// ShowPodatek comes first because the width of the tax block is counted right after it. The
// contributions block adds 20 beyond its rectangle, which leaves room for the left margin of 10
// set in the constructor. The result never goes below kMinWidth: a sum of 620 gives 680, while 750
// is used as it is.
void TZeznawikOdplatneZbycieRzeczyFrame::ComputeSize() {
  ZagranicaChecks()->ShowPodatek({lPodatek});
  int w = Layout1->width() + ShownWidth(lPodatek) + ShownWidth(LZaliczki);
  if (!LSkladki->isHidden()) w += RectangleSkladki->width() + 20;
  SetMinWidth(std::max(w, kMinWidth));
  FitBody(FBody);
}

// The two buttons join the list before NumberZrodloControls runs, so that they are already in the
// list when the controls are numbered.
void TZeznawikOdplatneZbycieRzeczyFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append({SpeedButton4, SpeedButton1});
  NumberZrodloControls();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikOdplatneZbycieRzeczy() {
  RegisterZeznawikTopicOf<TZeznawikOdplatneZbycieRzeczyCollection>(kClassName);
}
