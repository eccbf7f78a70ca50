#pragma once

// Income from other sources of each person: revenue, costs and the advance;
// one domestic item and any number of foreign ones (country, method, tax
// paid abroad), whose advances are answered in the scale advances.

#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

class TZeznawikInneZrodlaItem : public TZeznawikZrodloItem {
 public:
  TZeznawikInneZrodlaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikInneZrodlaItem() override;

  void CreateFields() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IInneZrodla>& InneZrodla() const { return FInneZrodla; }

  // Foreign first (Kraj and these), then both variants.
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* Zaliczka = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IInneZrodla> FInneZrodla;
};

class TZeznawikInneZrodlaCollection
    : public TZeznawikTopicCollectionOf<IInneZrodlaCol, IInneZrodla, TZeznawikInneZrodlaItem> {
 public:
  TZeznawikInneZrodlaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

// The additional information behind the "więcej >" link of the topic.
QString InneZrodlaInfo();

class TZeznawikInneZrodlaFrame : public TZeznawikZrodloFrame {
 public:
  explicit TZeznawikInneZrodlaFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody); }
  ~TZeznawikInneZrodlaFrame() override;

  TZeznawikInneZrodlaItem* Item() const;
  // The foreign "Zaliczki" button's action.
  void SpeedButton4Click();

  QWidget* LayoutTopText;
  QLabel* Label10;
  TLabel* LInfo9;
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
  QLabel* ZaliczkaLabel;
  QLabel* ZaliczkaLabel2;
  TEdit* Zaliczka;
  QWidget* RectangleZaliczki;
  TSpeedButton* SpeedButton4;
  QWidget* Layout2;
  QWidget* RectangleSkladki;
  TSpeedButton* SpeedButton1;

 protected:
  void ZeznawikItemChanged() override;
  void FillControlList() override;
  void ComputeSize() override;
};

// Gives the controller the other-sources collections.
void RegisterZeznawikInneZrodla();
