#pragma once

// The lump-sum return's additional information: whether the person used
// the exemption of art. 21 in the tax year (of all revenue, of part of it,
// or not). One item per person, listed with the advances.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

class QLabel;
namespace uZeznawikControls {
class TCheckBox;
}

class TZeznawikZwolnienieRyczaltItem : public TZeznawikTopicItem {
 public:
  TZeznawikZwolnienieRyczaltItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikZwolnienieRyczaltItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  TZeznawikField* TakOdCalosciPrzychodow = nullptr;
  TZeznawikField* TakOdCzesciPrzychodow = nullptr;
  TZeznawikField* Nie = nullptr;

 private:
  TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> FZwolnienieRyczalt;
};

class TZeznawikZwolnienieRyczaltCollection
    : public TZeznawikTopicCollectionOf<IOsobaKorzystaZeZwolnieniaArt21RyczaltCol,
                                        IOsobaKorzystaZeZwolnieniaArt21Ryczalt, TZeznawikZwolnienieRyczaltItem> {
 public:
  TZeznawikZwolnienieRyczaltCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                       const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZwolnienieRyczaltFrame : public TZeznawikBaseFrame {
 public:
  using TCheckBox = uZeznawikControls::TCheckBox;
  explicit TZeznawikZwolnienieRyczaltFrame(QWidget* Parent = nullptr);
  TZeznawikZwolnienieRyczaltItem* Item() const;

  QLabel* Label19;
  TCheckBox* TakOdCalosciPrzychodow;
  TCheckBox* TakOdCzesciPrzychodow;
  TCheckBox* Nie;

 protected:
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
};

// Gives the controller the exemption collections.
void RegisterZeznawikZwolnienieRyczalt();
void UnregisterZeznawikZwolnienieRyczalt();
