#pragma once

// The abolition relief (art. 27g of the income-tax act) of one person,
// taken against the scale tax, the flat-rate tax and the lump sum: for each
// the way it is computed (by the program or by the user), the social
// contributions paid in the states the relief applies to and the maximum
// relief amount.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"

class QLabel;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

class TUlgaAbolicyjnaZeznawikItem : public TZeznawikTopicItem {
 public:
  TUlgaAbolicyjnaZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  // The twelve fields section by section (scale, flat rate, lump sum): the
  // amount, the contributions, the two ways of computing.
  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;
  TIntf<IUlgaAbolicyjna> UlgaAbolicyjna() const { return FUlgaAbolicyjna; }

  TZeznawikField* FSkala = nullptr;
  TZeznawikField* FLiniowka = nullptr;
  TZeznawikField* FRyczalt = nullptr;
  TZeznawikField* FSposobSkalaPrzezProgram = nullptr;
  TZeznawikField* FSposobSkalaSamodzielnie = nullptr;
  TZeznawikField* FSposobLiniowkaPrzezProgram = nullptr;
  TZeznawikField* FSposobLiniowkaSamodzielnie = nullptr;
  TZeznawikField* FSposobRyczaltPrzezProgram = nullptr;
  TZeznawikField* FSposobRyczaltSamodzielnie = nullptr;
  TZeznawikField* FSkladkSpolecznDotUlgArt27gSkala = nullptr;
  TZeznawikField* FSkladkSpolecznDotUlgArt27gLiniowka = nullptr;
  TZeznawikField* FSkladkSpolecznDotUlgArt27gRyczalt = nullptr;

 private:
  TIntf<IUlgaAbolicyjna> FUlgaAbolicyjna;
};

class TUlgaAbolicyjnaZeznawikCollection
    : public TZeznawikTopicCollectionOf<IUlgaAbolicyjnaCol, IUlgaAbolicyjna, TUlgaAbolicyjnaZeznawikItem> {
 public:
  TUlgaAbolicyjnaZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                    const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikUlgaAbolicyjnaFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  explicit TZeznawikUlgaAbolicyjnaFrame(QWidget* Parent = nullptr);

  TUlgaAbolicyjnaZeznawikItem* Item() const;

  QLabel* Label5;
  uZeznawikControls::TLabel* Label2;
  QLabel* Label6;
  QLabel* Label1;
  QLabel* Label11;
  QLabel* Label10;
  TCheckBox* SposobSkalaPrzezProgram;
  TCheckBox* SposobSkalaSamodzielnie;
  TEdit* SkladkSpolecznDotUlgArt27gSkala;
  TEdit* Skala;
  TCheckBox* SposobLiniowkaPrzezProgram;
  TCheckBox* SposobLiniowkaSamodzielnie;
  TEdit* SkladkSpolecznDotUlgArt27gLiniowka;
  TEdit* Liniowka;
  TCheckBox* SposobRyczaltPrzezProgram;
  TCheckBox* SposobRyczaltSamodzielnie;
  TEdit* SkladkSpolecznDotUlgArt27gRyczalt;
  TEdit* Ryczalt;

 protected:
  // Binds the twelve controls and marks the scale and lump-sum sections
  // with the person's returns; the flat-rate section carries only the
  // flat-rate loss message.
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;
  // The link label underlines under the pointer.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
};

void RegisterZeznawikUlgaAbolicyjna();
void UnregisterZeznawikUlgaAbolicyjna();
