#pragma once

// Revenue from the sale of processed plant and animal products taxed by the
// lump sum on recorded revenue, at home and abroad, any number of items per
// person and variant. The frame opens the person's PIT-28 lump sums and the
// contributions.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

class QLabel;
namespace uZeznawikControls {
class TEdit;
class TLabel;
class TMemo;
class TSpeedButton;
}  // namespace uZeznawikControls

class TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem : public TZeznawikTopicItem {
 public:
  TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<ISprzPrzetProdRosZwierzRyczalt>& SprzPrzetProdRosZwierzRyczalt() const {
    return FSprzPrzetProdRosZwierzRyczalt;
  }

  TZeznawikField* Przychod = nullptr;
  TZeznawikField* PrzychodArt17 = nullptr;
  TZeznawikField* RodzajDzialalnosci = nullptr;

 private:
  TIntf<ISprzPrzetProdRosZwierzRyczalt> FSprzPrzetProdRosZwierzRyczalt;
};

class TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection
    : public TZeznawikTopicCollectionOf<ISprzPrzetProdRosZwierzRyczaltCol, ISprzPrzetProdRosZwierzRyczalt,
                                        TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem> {
 public:
  TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection(TZeznawikBaseClass* Owner,
                                                               const TIntf<IZezCollection>& Collection,
                                                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TSpeedButton = uZeznawikControls::TSpeedButton;

  explicit TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame(QWidget* Parent = nullptr);
  TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalItem* Item() const;

  QLabel* Label10;
  TSpeedButton* HelpButton;
  QLabel* Label4;
  uZeznawikControls::TMemo* RodzajDzialalnosci;
  QLabel* Label19;
  TEdit* Przychod;
  QLabel* Label1;
  uZeznawikControls::TLabel* LInfo1;
  QLabel* Label3;
  TEdit* PrzychodArt17;
  QWidget* RectangleZaliczki;
  TSpeedButton* SpeedButton4;
  QWidget* RectangleSkladki;
  TSpeedButton* SpeedButton1;
  // The note naming the person, filled on the first binding.
  QLabel* Label2;

  // "Kwoty ryczałtu": the PIT-28 lump sums of the model node's person.
  void SpeedButton4Click();
  // "Składki ZUS / KRUS", focused on the lump sum.
  void SpeedButton1Click();

 protected:
  void ZeznawikItemChanged() override;
  void AcceptButtonClick() override;
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
};

// Gives the controller the processed-products collections.
void RegisterZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalt();
void UnregisterZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalt();
