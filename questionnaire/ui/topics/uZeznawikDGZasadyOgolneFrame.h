#pragma once

// Non-agricultural business taxed on the general rules (the tax scale or
// the flat rate), run alone, in a partnership or both, at home or abroad.
// Per person a domestic and a foreign collection of any number of items.
// The person's own REGON, place of business, revenue, costs and income are
// one answer each, shown twice: in the sole-proprietorship block and as
// the person's share ("podatnika") in the partnership block. The frame
// opens the advances of its tax, the contributions and, for a foreign item
// with the proportional method, the tax paid abroad.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <map>
#include <memory>

class QLabel;
class TZeznawikZagranica;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
class TZeznawikGlow;
}  // namespace uZeznawikControls

class TDGZasadyOgolneZeznawikItem : public TZeznawikTopicItem {
 public:
  TDGZasadyOgolneZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TDGZasadyOgolneZeznawikItem() override;

  // The twenty-six fields in focus order (the method check boxes only for
  // a foreign item); the flat-rate check box asks about a deceased spouse.
  void CreateFields() override;
  void RemoveIntf() override;
  // Which of the doubled fields show their messages follows the ticked
  // form of activity; then the inherited refresh, not re-entered.
  void UpdateControls() override;
  TZeznawikFrameClass GetFrameClass() override;
  // A foreign item: "Przychód" and, on a second line, the country.
  QString GetTreeItemCaption() override;

  const TIntf<IDzialGospZasadyOgolne>& DGZasadyOgolne() const { return FDGZasadyOgolne; }
  // The domestic variant (the owning collection's, else the model node's).
  bool Polska() const;

  TZeznawikField* FormaOpodatSkala = nullptr;
  TZeznawikField* FormaOpodatLiniowka = nullptr;
  TZeznawikField* DzialalnoscJednoosobowa = nullptr;
  TZeznawikField* DzialalnoscSpolka = nullptr;
  TZeznawikField* Kraj = nullptr;
  TZeznawikField* Proporcja = nullptr;
  TZeznawikField* Progresja = nullptr;
  TZeznawikField* RodzajDzialalnosci = nullptr;
  TZeznawikField* RegonDG = nullptr;
  TZeznawikField* MiejsceProwadzeniaDG = nullptr;
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* DochodStrata = nullptr;
  TZeznawikField* NazwaSpolki = nullptr;
  TZeznawikField* Udzial = nullptr;
  TZeznawikField* RegonSpolka = nullptr;
  TZeznawikField* MiejsceProwadzeniaSpolka = nullptr;
  TZeznawikField* IdentyfikatorPodatkowy = nullptr;
  TZeznawikField* PrzychodSpolki = nullptr;
  TZeznawikField* PrzychodSpolkiPodatnik = nullptr;
  TZeznawikField* KosztySpolki = nullptr;
  TZeznawikField* KosztySpolkiPodatnik = nullptr;
  TZeznawikField* DochodStrataSpolki = nullptr;
  TZeznawikField* DochodStrataSpolkiPodatnik = nullptr;
  TZeznawikField* IgnorujUdzialProcentPrzych = nullptr;
  TZeznawikField* IgnorujUdzialProcentKoszty = nullptr;

 private:
  void ClearFieldRefs();
  TIntf<IDzialGospZasadyOgolne> FDGZasadyOgolne;
  bool FUpdate = false;
};

class TDGZasadyOgolneZeznawikCollection
    : public TZeznawikTopicCollectionOf<IDzialGospZasadyOgolneCol, IDzialGospZasadyOgolne,
                                        TDGZasadyOgolneZeznawikItem> {
 public:
  TDGZasadyOgolneZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                    const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikDGZasadyOgolneFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  using TSpeedButton = uZeznawikControls::TSpeedButton;

  explicit TZeznawikDGZasadyOgolneFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody); }
  ~TZeznawikDGZasadyOgolneFrame() override;

  TDGZasadyOgolneZeznawikItem* Item() const;
  // The glow of one of the eight check boxes (nil until its first pulse).
  uZeznawikControls::TZeznawikGlow* CheckBoxGlow(QWidget* Box) const;

  // The buttons: the scale advances, the flat-rate advances, the
  // contributions and the tax paid abroad (both blocks' buttons do the
  // same). Nothing without an item.
  void SpeedButton1Click();
  void SpeedButton4Click();
  void SpeedButton6Click();
  void SpeedButton7Click();

  QWidget* LayoutTopText;
  QWidget* TopLayout;
  QWidget* MainLayout;
  QWidget* DGLayout;
  QWidget* Layout5;
  QWidget* Layout6;
  QWidget* SpolkaLayout;
  QWidget* Layout3;
  QWidget* Layout4;

  QLabel* Label10;
  TSpeedButton* HelpButton;
  QLabel* Label2;
  TCheckBox* SkalaCheckBox;
  TCheckBox* LiniowkaCheckBox;
  QLabel* Label7;
  TEdit* Kraj;
  QLabel* Label8;
  uZeznawikControls::TLabel* LabelUnikaniePomoc;
  TSpeedButton* HelpButton9;
  TCheckBox* Proporcja;
  TCheckBox* Progresja;
  QLabel* Label3;
  TCheckBox* DGCheckbox;
  TCheckBox* SpolkaCheckbox;
  QWidget* RectangleSkladki2;
  TSpeedButton* SpeedButton6;
  QWidget* RectangleZaliczkiSkala;
  TSpeedButton* SpeedButton1;
  QWidget* RectangleZaliczkiLiniowka;
  TSpeedButton* SpeedButton4;

  QLabel* Label14;
  QLabel* Label1;
  TEdit* DGRodzajDzialalnosci;
  TSpeedButton* HelpButton1;
  QLabel* Label4;
  TEdit* DGRegon;
  QLabel* Label5;
  TEdit* DGMiejsceProwadzeniaDzialalnosci;
  QLabel* Label34;
  TEdit* DGPrzychod;
  QLabel* Label6;
  TEdit* DGKoszty;
  QLabel* Label11;
  TEdit* DGDochodStrata;
  QWidget* RectanglePodatekDG;
  TSpeedButton* SpeedButton7;

  QLabel* Label13;
  TSpeedButton* HelpButton5;
  QLabel* Label15;
  TEdit* SpolkaNazwa;
  QLabel* Label16;
  TEdit* SpolkaUdział;
  QLabel* Label26;
  QLabel* Label17;
  TEdit* SpolkaIdentyfikatorPodatkowy;
  QLabel* Label18;
  TEdit* SpolkaRegon;
  QLabel* Label27;
  TEdit* SpolkaMiejsceProwadzeniaDzialalnosci;
  TCheckBox* cbIgnorujUdzialProcentPrzych;
  TCheckBox* cbIgnorujUdzialProcentKoszty;
  QLabel* Label29;
  QLabel* Label19;
  TEdit* SpolkaPrzychod;
  QLabel* Label28;
  TEdit* SpolkaPrzychodPodanik;
  QLabel* Label30;
  QLabel* Label22;
  TEdit* SpolkaKoszty;
  QLabel* Label32;
  TEdit* SpolkaKosztyPodatnik;
  QLabel* Label31;
  QLabel* Label25;
  TEdit* SpolkaDochodStrata;
  QLabel* Label33;
  TEdit* SpolkaDochodStrataPodatnik;
  QWidget* RectanglePodatekSpolka;
  TSpeedButton* SpeedButton8;

 protected:
  void FillControlList() override;
  void ZeznawikItemChanged() override;
  // Every check runs; the item is accepted only when none fails.
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool Foreign() const;
  bool ProgresjaTicked() const;
  // The buttons, the exempt-with-progression rows and the blocks' heights.
  void Arrange();
  // The two blocks by the ticked form of activity, and the frame's height.
  void UpdateBlocks();
  // One pulse of a check box's glow.
  void Pulse(QWidget* Box);
  QWidget* FBody;
  std::unique_ptr<TZeznawikZagranica> FZagranica;
  std::map<QWidget*, std::unique_ptr<uZeznawikControls::TZeznawikGlow>> FGlows;
};

// Gives the controller the business collections.
void RegisterZeznawikDGZasadyOgolne();
void UnregisterZeznawikDGZasadyOgolne();
