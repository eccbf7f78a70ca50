#pragma once

// Pensions and annuities of each person: at most one domestic item (the
// revenue, the foreign pensions taxed only in Poland grossed up or not, the
// advance) and any number of foreign ones (country, method, the foreign
// pension grossed up or not, the tax paid abroad).

#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

class TZeznawikEmeryturaItem : public TZeznawikZrodloItem {
 public:
  TZeznawikEmeryturaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikEmeryturaItem() override;

  void CreateFields() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IEmerytura>& Emerytura() const { return FEmerytura; }
  // The sections of the scale advances the domestic "Zaliczki" button
  // shows, by which of the four amounts hold a value.
  TZaliczkiSkalaShowModalTypes ZaliczkiTypes() const;

  // Domestic.
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* NieubruttowionaPolska = nullptr;
  TZeznawikField* UbruttowionaPolska = nullptr;
  TZeznawikField* Zaliczka = nullptr;
  // Foreign (and Kraj, Proporcja, Progresja and Podatek).
  TZeznawikField* NieubruttowionaZagranica = nullptr;
  TZeznawikField* UbruttowionaZagranica = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IEmerytura> FEmerytura;
};

// The advances sections for the amounts filled: revenue (P), the foreign
// pension not grossed up (N) or grossed up (U), the advance (Z).
TZaliczkiSkalaShowModalTypes EmeryturaZaliczkiTypes(bool P, bool N, bool U, bool Z);

class TZeznawikEmeryturaCollection
    : public TZeznawikTopicCollectionOf<IEmeryturaCol, IEmerytura, TZeznawikEmeryturaItem> {
 public:
  TZeznawikEmeryturaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikEmeryturaFrame : public TZeznawikZrodloFrame {
 public:
  explicit TZeznawikEmeryturaFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody); }
  ~TZeznawikEmeryturaFrame() override;

  TZeznawikEmeryturaItem* Item() const;
  // The domestic and the foreign "Zaliczki" buttons' actions.
  void SpeedButton5Click();
  void SpeedButton4Click();

  QWidget* LayoutTopText;
  QLabel* Label2;
  TLabel* LInfo9;
  QWidget* lPolska;
  QWidget* lZagranica;
  QWidget* Layout2;
  QLabel* Label10;
  QLabel* Label7;
  QLabel* Label5;
  QLabel* Label4;
  QLabel* Label3;
  QLabel* Label12;
  QLabel* Label9;
  QLabel* Label1;
  QLabel* Label8;
  QLabel* Label22;
  TLabel* LInfo1;
  TLabel* LInfo2;
  TLabel* LInfo3;
  TLabel* LInfo4;
  TLabel* LInfo8;
  TSpeedButton* HelpButton1;
  TSpeedButton* HelpButton2;
  TSpeedButton* HelpButton3;
  TSpeedButton* HelpButton4;
  TSpeedButton* HelpButton5;
  TSpeedButton* HelpButton6;
  TSpeedButton* SpeedButton3;
  TEdit* Przychod;
  TEdit* NieubruttowionaPolska;
  TEdit* UbruttowionaPolska;
  TEdit* Zaliczka;
  TEdit* nieubruttowionaZagranica;
  TEdit* UbruttowionaZagranica;
  TEdit* Podatek;
  QWidget* Rectangle1;
  QWidget* RectangleSkladki;
  QWidget* Rectangle3;
  QWidget* RectangleZaliczki;
  QWidget* RectangleSkladki2;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton5;

 protected:
  void ZeznawikItemChanged() override;
  void FillControlList() override;
  void ComputeSize() override;

 private:
  // The foreign block's rows by "Odliczenia proporcjonalnego".
  void ApplyProporcjaLayout();
  QWidget* FNieubruttowionaCaption;
  QWidget* FUbruttowionaCaption;
  QWidget* FPodatekCaption;
};

// Gives the controller the pension collections.
void RegisterZeznawikEmerytura();
