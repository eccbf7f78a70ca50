#pragma once

// Income from personally performed activity (contracts of mandate and for
// specific work among them): per person one domestic item and any number of
// foreign ones (one per country). The revenue and the costs by group of
// sources, the number of legal relationships of three groups; at home the
// income and loss, abroad the country, the method of avoiding double
// taxation and the tax paid there.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <memory>

class QLabel;
class TZeznawikZagranica;
class TZeznawikButtonRectangle;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace uZeznawikControls

// Abroad the tree entry is "Przychód" and the country on a second line.
class TZeznawikDzialalnoscOsobistaItem : public TZeznawikZrodloItem {
 public:
  TZeznawikDzialalnoscOsobistaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikDzialalnoscOsobistaItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IDzialalnoscOsobista>& DzialalnoscOsobista() const { return FDzialalnoscOsobista; }

  // Kraj, Proporcja, Progresja and Podatek: foreign items only.
  // Domestic items only.
  TZeznawikField* Dochod = nullptr;
  TZeznawikField* Strata = nullptr;
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* KosztyArt2 = nullptr;
  TZeznawikField* KosztyArt5 = nullptr;
  TZeznawikField* KosztyArt7 = nullptr;
  TZeznawikField* KosztyArt9 = nullptr;
  TZeznawikField* KosztyArt5IloscStosunkowJeden = nullptr;
  TZeznawikField* KosztyArt5IloscStosunkowWiele = nullptr;
  TZeznawikField* KosztyArt7IloscStosunkowJeden = nullptr;
  TZeznawikField* KosztyArt7IloscStosunkowWiele = nullptr;
  TZeznawikField* KosztyArt9IloscStosunkowJeden = nullptr;
  TZeznawikField* KosztyArt9IloscStosunkowWiele = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IDzialalnoscOsobista> FDzialalnoscOsobista;
};

class TZeznawikDzialalnoscOsobistaCollection
    : public TZeznawikTopicCollectionOf<IDzialalnoscOsobistaCol, IDzialalnoscOsobista,
                                        TZeznawikDzialalnoscOsobistaItem> {
 public:
  TZeznawikDzialalnoscOsobistaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                         const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikDzialalnoscOsobistaFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  using TLabel = uZeznawikControls::TLabel;
  using TSpeedButton = uZeznawikControls::TSpeedButton;

  explicit TZeznawikDzialalnoscOsobistaFrame(QWidget* Parent = nullptr);
  ~TZeznawikDzialalnoscOsobistaFrame() override;

  TZeznawikDzialalnoscOsobistaItem* Item() const;
  const TZeznawikZagranica& Zagranica() const { return *FZagranica; }

  void ZaliczkiClick();
  void SkladkiClick();

  QWidget* LayoutTopText;
  TLabel* LInfo9;
  TSpeedButton* HelpButton;
  // The foreign block.
  QWidget* lZagranica;
  TEdit* Kraj;
  TCheckBox* Proporcja;
  TCheckBox* Progresja;
  TSpeedButton* HelpButton1;
  TLabel* LabelUnikaniePomoc;
  QWidget* PodatekRow;
  QLabel* PodatekLabel;
  TLabel* LInfo8;
  TEdit* Podatek;
  // Revenue and costs, both variants.
  QWidget* lPolska;
  TEdit* Przychod;
  TLabel* LInfo1;
  TEdit* KosztyArt2;
  TLabel* LInfo2;
  TEdit* KosztyArt5;
  TCheckBox* KosztyArt5IloscStosunkowJeden;
  TCheckBox* KosztyArt5IloscStosunkowWiele;
  TLabel* LInfo5;
  TLabel* LInfo3;
  TEdit* KosztyArt7;
  TCheckBox* KosztyArt7IloscStosunkowJeden;
  TCheckBox* KosztyArt7IloscStosunkowWiele;
  TLabel* LInfo6;
  TLabel* LInfo4;
  TEdit* KosztyArt9;
  TCheckBox* KosztyArt9IloscStosunkowJeden;
  TCheckBox* KosztyArt9IloscStosunkowWiele;
  TLabel* LInfo7;
  TZeznawikButtonRectangle* RectangleZaliczki;
  TSpeedButton* SpeedButton4;
  TZeznawikButtonRectangle* RectangleSkladki;
  TSpeedButton* SpeedButton2;
  // At home.
  QWidget* LPolska2;
  TEdit* Dochod;
  TEdit* Strata;
  TZeznawikButtonRectangle* Rectangle5;
  TSpeedButton* SpeedButton1;
  TZeznawikButtonRectangle* RectangleSkladki2;
  TSpeedButton* SpeedButton3;

 protected:
  void FillControlList() override;
  void ZeznawikItemChanged() override;
  // A foreign item needs a country other than Poland and a method.
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
  QWidget* FForeignButtons;
  std::unique_ptr<TZeznawikZagranica> FZagranica;
  bool FAfterCreate = false;
  bool FFirstRun = true;
  QString FTextCz2;
};

// Gives the controller the personal activity collections.
void RegisterZeznawikDzialalnoscOsobista();
void UnregisterZeznawikDzialalnoscOsobista();
