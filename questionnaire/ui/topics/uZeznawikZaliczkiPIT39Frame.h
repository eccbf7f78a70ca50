#pragma once

// The flat tax of art. 44 ust. 1b paid month by month for the PIT-39
// return, in the design of the PIT-38 advances.

#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT38Frame.h"

class TZeznawikZaliczkiPIT39Item : public TZeznawikZaliczkiArt44ust1bItemOf<IZaliczkiPIT39> {
 public:
  using TZeznawikZaliczkiArt44ust1bItemOf::TZeznawikZaliczkiArt44ust1bItemOf;
  TZeznawikFrameClass GetFrameClass() override;
};

class TZeznawikZaliczkiPIT39Collection
    : public TZeznawikTopicCollectionOf<IZaliczkiPIT39Col, IZaliczkiPIT39, TZeznawikZaliczkiPIT39Item> {
 public:
  TZeznawikZaliczkiPIT39Collection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZaliczkiPIT39Frame : public TZeznawikZaliczkiArt44ust1bFrame {
 public:
  explicit TZeznawikZaliczkiPIT39Frame(QWidget* Parent = nullptr);
  TZeznawikZaliczkiPIT39Item* Item() const;

 protected:
  TZaliczkiArt44ust1bMiesiace Fields() const override;
};

// Gives the controller the PIT-39 advances collections.
void RegisterZeznawikZaliczkiPIT39();
void UnregisterZeznawikZaliczkiPIT39();
