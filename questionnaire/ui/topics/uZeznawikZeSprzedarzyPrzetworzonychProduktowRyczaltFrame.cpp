/*
 * Shows and edits one person's recorded income from sales of processed plant and animal products
 * taxed at a flat rate. The item wraps a model node and turns its three answers into fields; the
 * frame builds its editors once and binds them to those fields whenever its item changes. Two
 * buttons lead on to the flat-rate amounts and the ZUS / KRUS contributions, and accepting the
 * form first passes a check over the three editors. The register function makes the collection
 * known under a class-name key, and its counterpart removes it by the same key.
 */
#include "questionnaire/ui/topics/uZeznawikZeSprzedarzyPrzetworzonychProduktowRyczaltFrame.h"

#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace uZeznawikPrzychodFrames;
using uZeznawikControls::TMemo;

namespace {
// Shared by the register and unregister calls so that the two can't drift apart. It is spelled as
// the collection class is, with "Ryczal", while the two functions at the end of the file have
// "Ryczalt".
const QString kClassName = QStringLiteral("TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection");
}  // namespace

// --- collection and item ----------------------------------------------------------------------------

TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection::
    TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection(TZeznawikBaseClass* Owner,
                                                                 const TIntf<IZezCollection>& Collection,
                                                                 const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem::TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem(
    TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FSprzPrzetProdRosZwierzRyczalt(Supports<ISprzPrzetProdRosZwierzRyczalt>(Node)) {}

TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem::~TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem() {
  FSprzPrzetProdRosZwierzRyczalt.reset();
}

// Can run again after RemoveIntf: the model interface is asked for anew from the current node. The
// three pointers are cleared before the early return, so a node without this interface leaves them
// null and not pointing at earlier fields.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  Przychod = PrzychodArt17 = RodzajDzialalnosci = nullptr;
  FSprzPrzetProdRosZwierzRyczalt = Supports<ISprzPrzetProdRosZwierzRyczalt>(ZezNode());
  ISprzPrzetProdRosZwierzRyczalt* s = FSprzPrzetProdRosZwierzRyczalt.get();
  if (!s) return;
  // An answer the model doesn't supply gives a null field, so a user of the three pointers has to
  // allow for null.
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  Przychod = field(s->GetPrzychod());
  PrzychodArt17 = field(s->GetPrzychodArt17());
  RodzajDzialalnosci = field(s->GetRodzajDzialalnosci());
}

// Lets go of the model and nulls the field pointers, so nothing here refers to the old node. Until
// CreateFields runs again the interface is empty, which is why the frame tests it before use.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem::RemoveIntf() {
  FSprzPrzetProdRosZwierzRyczalt.reset();
  TZeznawikTopicItem::RemoveIntf();
  Przychod = PrzychodArt17 = RodzajDzialalnosci = nullptr;
}

// The lambda captures nothing, so the returned factory doesn't depend on this item staying alive.
TZeznawikFrameClass TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* {
    return new TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame(Parent);
  };
}

// --- frame ------------------------------------------------------------------------------------------

TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame(
    QWidget* Parent)
    : TZeznawikBaseFrame(Parent) {
  resize(640, 260);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);

  auto* top = new QHBoxLayout;
  Label10 = PlainLabel(
      QStringLiteral("Przychody ewidencjonowane ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych"), FBody,
      true);
  HelpButton = ZeznawikTopicHelpButton(FBody, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"), QStringLiteral("HelpButton"));
  top->addWidget(Label10, 1);
  top->addWidget(HelpButton, 0, Qt::AlignTop);
  body->addLayout(top);

  auto* columns = new QHBoxLayout;
  auto* left = new QGridLayout;
  left->setVerticalSpacing(2);
  Label4 = PlainLabel(QStringLiteral("Rodzaj prowadzonej działalności"), FBody);
  RodzajDzialalnosci = new TMemo(FBody);
  RodzajDzialalnosci->setObjectName(QStringLiteral("RodzajDzialalnosci"));
  RodzajDzialalnosci->setFixedHeight(54);
  // The Tag values run from 0 to 4 in reading order: this memo, the two income editors, then the
  // two buttons. A control put in between means renumbering those after it.
  RodzajDzialalnosci->setProperty("Tag", 0);
  left->addWidget(Label4, 0, 0);
  left->addWidget(RodzajDzialalnosci, 1, 0);
  Label19 = PlainLabel(QStringLiteral("Przychód"), FBody);
  Przychod = new TEdit(FBody);
  Przychod->setObjectName(QStringLiteral("Przychod"));
  Przychod->setProperty("Tag", 1);
  left->addWidget(Label19, 2, 0);
  left->addWidget(Przychod, 3, 0);
  Label1 = PlainLabel(QStringLiteral("Przychody określone przez organ podatkowy na podstawie"), FBody);
  left->addWidget(Label1, 4, 0);
  auto* art17 = new QHBoxLayout;
  LInfo1 = ZeznawikLegalLink(QStringLiteral("art. 17 ustawy"), QStringLiteral("{541647C7-8DCF-4810-98C1-546C8B8AB1A5}"), FBody);
  LInfo1->setObjectName(QStringLiteral("LInfo1"));
  Label3 = PlainLabel(QStringLiteral("według stawki 2,0%"), FBody);
  Label3->setWordWrap(false);
  art17->addWidget(LInfo1);
  art17->addWidget(Label3);
  art17->addStretch(1);
  left->addLayout(art17, 5, 0);
  PrzychodArt17 = new TEdit(FBody);
  PrzychodArt17->setObjectName(QStringLiteral("PrzychodArt17"));
  PrzychodArt17->setProperty("Tag", 2);
  left->addWidget(PrzychodArt17, 6, 0);
  columns->addLayout(left, 1);

  // The layout takes the rectangle, not the button, so GradientButton has to be called before
  // RectangleZaliczki is added. The contributions button below follows the same order.
  SpeedButton4 = GradientButton(FBody, RectangleZaliczki, QStringLiteral("Kwoty ryczałtu"));
  SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
  SpeedButton4->setProperty("Tag", 3);
  columns->addWidget(RectangleZaliczki, 0, Qt::AlignTop);
  SpeedButton1 = GradientButton(FBody, RectangleSkladki, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setProperty("Tag", 4);
  columns->addWidget(RectangleSkladki, 0, Qt::AlignTop);
  body->addLayout(columns);

  // Left blank because the wording depends on the person, who is known only once an item is set.
  Label2 = PlainLabel(QString(), FBody);
  Label2->setObjectName(QStringLiteral("Label2"));
  body->addWidget(Label2);

  QObject::connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // Hidden before the first height calculation; ZeznawikItemChanged decides later whether it is
  // shown.
  HelpButton->hide();
  UpdateHeight();
}

// Null when there is no item or it is of another type, so callers test the result.
TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem* TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::Item()
    const {
  return dynamic_cast<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem*>(ZeznawikItem());
}

void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem* item = Item();
  if (!item) return;
  Przychod->SetZeznawikField(item->Przychod);
  PrzychodArt17->SetZeznawikField(item->PrzychodArt17);
  RodzajDzialalnosci->SetZeznawikField(item->RodzajDzialalnosci);
  const TIntf<ISprzPrzetProdRosZwierzRyczalt>& node = item->SprzPrzetProdRosZwierzRyczalt();
  // Filled only while blank. The single arg call replaces both %1 markers: for kdPod the text
  // speaks of income "podatnika" and ends with "Inne źródła podatnika". The node is tested before
  // GetKogo, so an empty one takes the "małżonka" branch without being dereferenced.
  if (Label2->text().trimmed().isEmpty()) {
    const QString kogo = node && node->GetKogo() == kdPod ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
    Label2->setText(QStringLiteral("Przychody ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych %1 "
                                   "opodatkowane wg SKALI PODATKOWEJ wykaż na formatce \"Inne źródła %1\".")
                        .arg(kogo));
  }
  // Help appears only for a node whose GetPolska is false; with no node it stays hidden.
  HelpButton->setVisible(node && !node->GetPolska());
  // Has to come last, since the label text and the button's visibility can both change the height
  // needed.
  UpdateHeight();
}

// The person comes from the model node, so a click does nothing when the item or its interface is
// missing.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::SpeedButton4Click() {
  TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem* item = Item();
  if (!item || !item->SprzPrzetProdRosZwierzRyczalt()) return;
  ShowKwotyRyczaltu(item, item->SprzPrzetProdRosZwierzRyczalt()->GetKogo());
}

// The controller opens the contributions; without one the click has no effect. Ryczalt selects the
// flat-rate part as the focus.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::SpeedButton1Click() {
  if (uZeznawik::TZeznawik* z = Controller()) z->ShowSkladkiZUS(Item(), uZeznawik::TSkladkiZUSFocusType::Ryczalt);
}

// A failed check returns before the base handler, so the form isn't accepted.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::AcceptButtonClick() {
  if (!CheckRodzajDzialalnosciPrzychod(*this, RodzajDzialalnosci, Przychod, PrzychodArt17)) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

// The buttons go after whatever the base class lists, in the same order as their Tag values 3 and
// 4.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append(SpeedButton4);
  FControlList.append(SpeedButton1);
}

void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

// Resizing places the body again, while UpdateHeight fits it after a content change. Both pass
// ForWidth, because wrapped labels need more height as the frame narrows; keep the two modes the
// same.
void TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

// --- registration -----------------------------------------------------------------------------------

void RegisterZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalt() {
  RegisterZeznawikTopicOf<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(kClassName);
}

// Removal goes by the key alone, so it must equal the one used when registering.
void UnregisterZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalt() { UnregisterZeznawikTopic(kClassName); }
