/*
 * Plugs the PIT-39 item type into the monthly frame shared with PIT-38: the base frame builds and
 * binds the editors, while the code here supplies the item's fields, the frame factory and the
 * topic registration.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT39Frame.h"

#include "questionnaire/ui/uZeznawik.h"

namespace {
// Shared by registration and removal, which must name the same topic.
const QString kClassName = QStringLiteral("TZeznawikZaliczkiPIT39Collection");
}  // namespace

TZeznawikZaliczkiPIT39Collection::TZeznawikZaliczkiPIT39Collection(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezCollection>& Collection,
                                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZeznawikFrameClass TZeznawikZaliczkiPIT39Item::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZaliczkiPIT39Frame(Parent); };
}

TZeznawikZaliczkiPIT39Frame::TZeznawikZaliczkiPIT39Frame(QWidget* Parent) : TZeznawikZaliczkiArt44ust1bFrame(Parent) {}

TZeznawikZaliczkiPIT39Item* TZeznawikZaliczkiPIT39Frame::Item() const {
  return dynamic_cast<TZeznawikZaliczkiPIT39Item*>(ZeznawikItem());
}

// Returns a copy of the pointers, all null when Item() finds no PIT-39 item.
TZaliczkiArt44ust1bMiesiace TZeznawikZaliczkiPIT39Frame::Fields() const {
  TZeznawikZaliczkiPIT39Item* item = Item();
  return item ? item->PodatekArt44ust1b : TZaliczkiArt44ust1bMiesiace{};
}

void RegisterZeznawikZaliczkiPIT39() { RegisterZeznawikTopicOf<TZeznawikZaliczkiPIT39Collection>(kClassName); }

void UnregisterZeznawikZaliczkiPIT39() { UnregisterZeznawikTopic(kClassName); }
