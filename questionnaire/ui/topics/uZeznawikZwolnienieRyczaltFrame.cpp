/*
 * Shows whether a person used the exemption as three check boxes, each bound to a field of its own
 * in the model. The item wraps the three model fields when it gets a node and forgets them when
 * the node is removed. The frame rebinds its boxes whenever its item changes, and unbinds them
 * when there is none.
 */
#include "questionnaire/ui/topics/uZeznawikZwolnienieRyczaltFrame.h"

#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace uZeznawikPrzychodFrames;

namespace {
const QString kClassName = QStringLiteral("TZeznawikZwolnienieRyczaltCollection");
}  // namespace

TZeznawikZwolnienieRyczaltCollection::TZeznawikZwolnienieRyczaltCollection(TZeznawikBaseClass* Owner,
                                                                           const TIntf<IZezCollection>& Collection,
                                                                           const TZeznawikTopicInfo& Topic,
                                                                           TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZeznawikZwolnienieRyczaltItem::TZeznawikZwolnienieRyczaltItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FZwolnienieRyczalt(Supports<IOsobaKorzystaZeZwolnieniaArt21Ryczalt>(Node)) {}

// The model reference is let go before the base class destructor runs.
TZeznawikZwolnienieRyczaltItem::~TZeznawikZwolnienieRyczaltItem() { FZwolnienieRyczalt.reset(); }

void TZeznawikZwolnienieRyczaltItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // Cleared before the interface test, so a node that does not support the exemption leaves null
  // pointers and not those of the former node.
  TakOdCalosciPrzychodow = TakOdCzesciPrzychodow = Nie = nullptr;
  FZwolnienieRyczalt = Supports<IOsobaKorzystaZeZwolnieniaArt21Ryczalt>(ZezNode());
  if (!FZwolnienieRyczalt) return;
  // A model field that is missing becomes a null mirror, which the frame passes on to its box.
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  TakOdCalosciPrzychodow = field(FZwolnienieRyczalt->GetTakOdCalosciPrzychodow());
  TakOdCzesciPrzychodow = field(FZwolnienieRyczalt->GetTakOdCzesciPrzychodow());
  Nie = field(FZwolnienieRyczalt->GetNie());
}

void TZeznawikZwolnienieRyczaltItem::RemoveIntf() {
  FZwolnienieRyczalt.reset();
  TZeznawikTopicItem::RemoveIntf();
  // The pointers are forgotten after the base class has let go of the node, so nothing can reach a
  // field through this item afterwards.
  TakOdCalosciPrzychodow = TakOdCzesciPrzychodow = Nie = nullptr;
}

TZeznawikFrameClass TZeznawikZwolnienieRyczaltItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZwolnienieRyczaltFrame(Parent); };
}

TZeznawikZwolnienieRyczaltFrame::TZeznawikZwolnienieRyczaltFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(620, 90);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);
  Label19 = PlainLabel(QStringLiteral("Podatnik korzysta ze zwolnienia w roku podatkowym:"), FBody);
  body->addWidget(Label19);
  // Made without a parent; body takes ownership when the row is added to it below.
  auto* row = new QHBoxLayout;
  auto box = [this, row](const QString& Caption, const QString& Name, int Tag) {
    auto* b = new TCheckBox(FBody);
    b->setObjectName(Name);
    b->setText(Caption);
    // The controller reads this property when it looks for the next control, so the tags 1, 2 and
    // 3 make the focus go through the boxes from left to right.
    b->setProperty("Tag", Tag);
    row->addWidget(b);
    return b;
  };
  TakOdCalosciPrzychodow =
      box(QStringLiteral("tak, od całości przychodów"), QStringLiteral("TakOdCalosciPrzychodow"), 1);
  TakOdCzesciPrzychodow = box(QStringLiteral("tak, od części przychodów"), QStringLiteral("TakOdCzesciPrzychodow"), 2);
  Nie = box(QStringLiteral("nie"), QStringLiteral("Nie"), 3);
  // The stretch takes the spare width and keeps the boxes together on the left.
  row->addStretch(1);
  body->addLayout(row);
  UpdateHeight();
}

TZeznawikZwolnienieRyczaltItem* TZeznawikZwolnienieRyczaltFrame::Item() const {
  // Null without an item or with one of another class; ZeznawikItemChanged handles both.
  return dynamic_cast<TZeznawikZwolnienieRyczaltItem*>(ZeznawikItem());
}

void TZeznawikZwolnienieRyczaltFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZwolnienieRyczaltItem* item = Item();
  // Null is set on purpose when there is no item: otherwise the box would stay bound to a field of
  // the item shown before.
  TakOdCalosciPrzychodow->SetZeznawikField(item ? item->TakOdCalosciPrzychodow : nullptr);
  TakOdCzesciPrzychodow->SetZeznawikField(item ? item->TakOdCzesciPrzychodow : nullptr);
  Nie->SetZeznawikField(item ? item->Nie : nullptr);
  UpdateHeight();
}

void TZeznawikZwolnienieRyczaltFrame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

void TZeznawikZwolnienieRyczaltFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  // A resize only places the body for the new width; the frame's own height is fitted by the
  // constructor and on a change of item.
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

void RegisterZeznawikZwolnienieRyczalt() { RegisterZeznawikTopicOf<TZeznawikZwolnienieRyczaltCollection>(kClassName); }

void UnregisterZeznawikZwolnienieRyczalt() { UnregisterZeznawikTopic(kClassName); }
