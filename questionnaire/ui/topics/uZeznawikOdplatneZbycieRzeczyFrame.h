#pragma once

// The paid disposal of things (art. 10 ust. 1 pkt 8 lit. d) of each
// person: revenue and costs, one domestic item and any number of foreign
// ones (country, method, tax paid abroad). The topic has no advances.

#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

class TZeznawikOdplatneZbycieRzeczyItem : public TZeznawikZrodloItem {
 public:
  TZeznawikOdplatneZbycieRzeczyItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikOdplatneZbycieRzeczyItem() override;

  void CreateFields() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IOdplatneZbycieRzeczyArt10>& OdplatneZbycieRzeczy() const { return FOdplatneZbycieRzeczy; }

  // Foreign first (Kraj and these), then both variants.
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IOdplatneZbycieRzeczyArt10> FOdplatneZbycieRzeczy;
};

class TZeznawikOdplatneZbycieRzeczyCollection
    : public TZeznawikTopicCollectionOf<IOdplatneZbycieRzeczyArt10Col, IOdplatneZbycieRzeczyArt10,
                                        TZeznawikOdplatneZbycieRzeczyItem> {
 public:
  TZeznawikOdplatneZbycieRzeczyCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                          const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikOdplatneZbycieRzeczyFrame : public TZeznawikZrodloFrame {
 public:
  static constexpr int kMinWidth = 680;

  explicit TZeznawikOdplatneZbycieRzeczyFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody); }
  ~TZeznawikOdplatneZbycieRzeczyFrame() override;

  TZeznawikOdplatneZbycieRzeczyItem* Item() const;

  QWidget* Layout2;
  QLabel* Label3;
  TLabel* Label4;
  TSpeedButton* HelpButton;
  QWidget* lZagranica;
  TSpeedButton* HelpButton1;
  QWidget* LOgolne;
  QWidget* Layout1;
  QLabel* Label19;
  QLabel* Label1;
  TEdit* Przychod;
  TEdit* Koszty;
  QWidget* lPodatek;
  QLabel* Label22;
  TLabel* LInfo8;
  TEdit* Podatek;
  QWidget* LZaliczki;
  QWidget* RectangleZaliczki;
  TSpeedButton* SpeedButton4;
  QWidget* LSkladki;
  QWidget* RectangleSkladki;
  TSpeedButton* SpeedButton1;

 protected:
  void ZeznawikItemChanged() override;
  void FillControlList() override;
  void ComputeSize() override;
};

// Gives the controller the sale-of-things collections.
void RegisterZeznawikOdplatneZbycieRzeczy();
