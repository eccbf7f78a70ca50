#pragma once

// Special branches of agricultural production: with books (any number of
// items, taxed under the scale or the flat rate, from a sole activity or a
// partnership, the taxpayer's own revenue, costs and income shown twice)
// and without books (one item per person, the revenue under the scale).

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <array>
#include <memory>

class QLabel;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TSpeedButton;
class TZeznawikGlow;
}  // namespace uZeznawikControls
class TZeznawikButtonRectangle;

// --- with books -----------------------------------------------------------------------------------

class TZeznawikDzialySpecjalneProdukcjiRolnejItem : public TZeznawikTopicItem {
 public:
  TZeznawikDzialySpecjalneProdukcjiRolnejItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikDzialySpecjalneProdukcjiRolnejItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  // The messages of the taxpayer's revenue, costs and income follow the
  // ticked form of activity: the sole activity's edits, the partnership's
  // taxpayer column, or both.
  void UpdateControls() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IDzialySpecjalneProdukcjiRolnej>& DzialySpecjalneProdukcjiRolnej() const {
    return FDzialySpecjalneProdukcjiRolnej;
  }

  TZeznawikField* FormaOpodatSkala = nullptr;
  TZeznawikField* FormaOpodatLiniowka = nullptr;
  TZeznawikField* DzialalnoscJednoosobowa = nullptr;
  TZeznawikField* DzialalnoscSpolka = nullptr;
  TZeznawikField* RodzajDzialalnosci = nullptr;
  TZeznawikField* Rozmiar = nullptr;
  TZeznawikField* MiejsceProwadzenia = nullptr;
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* DochodStrata = nullptr;
  TZeznawikField* Udzial = nullptr;
  TZeznawikField* Numer = nullptr;
  TZeznawikField* PrzychodSpolki = nullptr;
  TZeznawikField* PrzychodSpolkiPodatnik = nullptr;
  TZeznawikField* KosztySpolki = nullptr;
  TZeznawikField* KosztySpolkiPodatnik = nullptr;
  TZeznawikField* DochodStrataSpolki = nullptr;
  TZeznawikField* DochodStrataSpolkiPodatnik = nullptr;

 private:
  void ClearFieldRefs();
  TIntf<IDzialySpecjalneProdukcjiRolnej> FDzialySpecjalneProdukcjiRolnej;
  bool FUpdate = false;
};

class TZeznawikDzialySpecjalneProdukcjiRolnejCollection
    : public TZeznawikTopicCollectionOf<IDzialySpecjalneProdukcjiRolnejCol, IDzialySpecjalneProdukcjiRolnej,
                                        TZeznawikDzialySpecjalneProdukcjiRolnejItem> {
 public:
  TZeznawikDzialySpecjalneProdukcjiRolnejCollection(TZeznawikBaseClass* Owner,
                                                    const TIntf<IZezCollection>& Collection,
                                                    const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikDzialySpecjalneProdukcjiRolnejFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  explicit TZeznawikDzialySpecjalneProdukcjiRolnejFrame(QWidget* Parent = nullptr);
  ~TZeznawikDzialySpecjalneProdukcjiRolnejFrame() override;

  TZeznawikDzialySpecjalneProdukcjiRolnejItem* Item() const;
  // The scale advances, the flat-rate advances, the contributions.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton5Click();

  QWidget* TopLayout;
  QWidget* Layout3;
  QWidget* Layout2;
  QWidget* DGLayout;
  QWidget* SpolkaLayout;
  QWidget* LayoutTopText;
  QLabel* Label24;
  QLabel* Label35;
  TCheckBox* SkalaCheckBox;
  TCheckBox* LiniowkaCheckBox;
  TCheckBox* DGCheckbox;
  TCheckBox* SpolkaCheckbox;
  TEdit* Numer;
  TEdit* RodzajDzialalnosci;
  TEdit* Rozmiar;
  TEdit* MiejsceProwadzenia;
  TEdit* Udzial;
  TEdit* DGPrzychod;
  TEdit* DGKoszty;
  TEdit* DGDochodStrata;
  TEdit* SpolkaPrzychod;
  TEdit* SpolkaPrzychodPodanik;
  TEdit* SpolkaKoszty;
  TEdit* SpolkaKosztyPodatnik;
  TEdit* SpolkaDochodStrata;
  TEdit* SpolkaDochodStrataPodatnik;
  TZeznawikButtonRectangle* RectangleSkladki;
  TZeznawikButtonRectangle* RectangleZaliczkiSkala;
  TZeznawikButtonRectangle* RectangleZaliczkiLiniowka;
  uZeznawikControls::TSpeedButton* SpeedButton1;
  uZeznawikControls::TSpeedButton* SpeedButton2;
  uZeznawikControls::TSpeedButton* SpeedButton5;
  // The glow cues of SkalaCheckBox, LiniowkaCheckBox, DGCheckbox and
  // SpolkaCheckbox.
  std::array<std::unique_ptr<uZeznawikControls::TZeznawikGlow>, 4> Glows;

 protected:
  void ZeznawikItemChanged() override;
  // Without a tax form and a form of activity ticked the boxes of the
  // incomplete pair glow and the frame stays open.
  void AcceptButtonClick() override;
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateLayout();
  QWidget* FBody;
};

// --- without books --------------------------------------------------------------------------------

class TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem : public TZeznawikTopicItem {
 public:
  TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag>& DzialySpecjalneProdukcjiRolnej_BezKsiag() const {
    return FDzialySpecjalneProdukcjiRolnej_BezKsiag;
  }
  TZeznawikField* Przychod = nullptr;

 private:
  TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag> FDzialySpecjalneProdukcjiRolnej_BezKsiag;
};

class TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection
    : public TZeznawikTopicCollectionOf<IDzialySpecjalneProdukcjiRolnej_BezKsiagCol,
                                        IDzialySpecjalneProdukcjiRolnej_BezKsiag,
                                        TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem> {
 public:
  TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection(TZeznawikBaseClass* Owner,
                                                            const TIntf<IZezCollection>& Collection,
                                                            const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame : public TZeznawikBaseFrame {
 public:
  explicit TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagFrame(QWidget* Parent = nullptr);

  TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagItem* Item() const;
  // The contributions; the scale advances.
  void SpeedButton1Click();
  void SpeedButton2Click();

  QLabel* Label1;
  QLabel* Label2;
  uZeznawikControls::TEdit* Przychod;
  TZeznawikButtonRectangle* RectangleSkladki;
  TZeznawikButtonRectangle* RectangleZaliczkiSkala;
  uZeznawikControls::TSpeedButton* SpeedButton1;
  uZeznawikControls::TSpeedButton* SpeedButton2;

 protected:
  void ZeznawikItemChanged() override;
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
};

// Gives the controller both collections of special agricultural production.
void RegisterZeznawikDzialySpecjalne();
