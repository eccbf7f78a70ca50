#pragma once

// The rehabilitation expenses of one person, separately for the scale
// return (PIT-36/37) and the lump-sum return (PIT-28): the medicines of
// each month with the part deductible in that month, and the yearly amounts
// for the assistance dog, the car, the guide and the expenses deducted
// without a limit. The frame's texts name the person.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include "questionnaire/model/uZwkRehabilitacja.h"

#include <array>

class QLabel;
class QTabWidget;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
class TTrackBar;
}  // namespace uZeznawikControls

// The stems of the month edits' names, January first.
extern const std::array<const char*, 12> kRehabilitacjaMiesiace;

class TRehabilitacjaZeznawikItem : public TZeznawikTopicItem {
 public:
  using TMiesiace = std::array<TZeznawikField*, 12>;
  TRehabilitacjaZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  // The fifty-eight fields in declared order: the four monthly tables, the
  // two switches, then the yearly amounts scale before lump sum.
  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;
  TIntf<IRehabilitacjaForma> RehabilitacjaForma() const { return FRehabilitacjaForma; }

  TMiesiace FSkalaLeki{};
  TMiesiace FSkalaLekiDoOdliczenia{};
  TMiesiace FRyczaltLeki{};
  TMiesiace FRyczaltLekiDoOdliczenia{};
  TZeznawikField* FSkalaRehabNieObliczajAutomatem = nullptr;
  TZeznawikField* FRyczaltRehabNieObliczajAutomatem = nullptr;
  TZeznawikField* FPiesSkala = nullptr;
  TZeznawikField* FPiesRyczalt = nullptr;
  TZeznawikField* FSamochodSkala = nullptr;
  TZeznawikField* FSamochodRyczalt = nullptr;
  TZeznawikField* FPrzewodnikSkala = nullptr;
  TZeznawikField* FPrzewodnikRyczalt = nullptr;
  TZeznawikField* FOdliczeniaSkala = nullptr;
  TZeznawikField* FOdliczeniaRyczalt = nullptr;

 private:
  TIntf<IRehabilitacjaForma> FRehabilitacjaForma;
};

// Adding for a person who has an item already makes nothing.
class TRehabilitacjaZeznawikCollection
    : public TZeznawikTopicCollectionOf<IRehabilitacjaCol, IRehabilitacjaForma, TRehabilitacjaZeznawikItem> {
 public:
  TRehabilitacjaZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikRehabilitacjaFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TSpeedButton = uZeznawikControls::TSpeedButton;
  using TEdits = std::array<TEdit*, 12>;
  explicit TZeznawikRehabilitacjaFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody, TBodyHeight::ForWidth); }

  TRehabilitacjaZeznawikItem* Item() const;
  // "podatnika" / "małżonka" and "podatnik" / "małżonek" by the bound
  // item's person.
  QString GetKogoDopelniacz() const;
  QString GetKogoMianownik() const;
  // The text a row's "dodatkowe warunki" button shows (empty for another
  // button).
  QString ButtonText(const TSpeedButton* Button) const;
  // The list of the expenses deducted without a limit.
  QString NielimitowaneText() const;

  QLabel* Label25;
  QWidget* Layout1;
  QLabel* Label26;
  QLabel* Label2;
  QLabel* Label23;
  QLabel* Label19;
  QLabel* Label20;
  TSpeedButton* HelpButton;
  QTabWidget* TabControl1;
  QWidget* TabItem1;
  QWidget* TabItem2;
  TEdits SkalaEdits{};              // StyczenSkala .. GrudzienSkala
  TEdits SkalaOdliczeniaEdits{};    // StyczenSkalaOdliczenia ..
  TEdits RyczaltEdits{};            // StyczenRyczalt ..
  TEdits RyczaltOdliczeniaEdits{};  // StyczenRyczaltOdliczenia ..
  uZeznawikControls::TCheckBox* SkalaRehabNieObliczajAutomatem;
  uZeznawikControls::TCheckBox* RyczaltRehabNieObliczajAutomatem;
  uZeznawikControls::TLabel* Label31;
  uZeznawikControls::TLabel* Label27;
  QLabel* Label10;
  QLabel* Label17;
  QLabel* Label18;
  QLabel* Label21;
  TEdit* PiesSkala;
  TEdit* PiesRyczalt;
  TEdit* SamochodSkala;
  TEdit* SamochodRyczalt;
  TEdit* PrzewodnikSkala;
  TEdit* PrzewodnikRyczalt;
  TEdit* OdliczeniaSkala;
  TEdit* OdliczeniaRyczalt;
  uZeznawikControls::TTrackBar* PiesTrackBar;
  uZeznawikControls::TTrackBar* SamochodTrackBar;
  uZeznawikControls::TTrackBar* PrzewodnikTrackBar;
  uZeznawikControls::TTrackBar* OdliczeniaTrackBar;
  TSpeedButton* PiesButton;
  TSpeedButton* SamochodButton;
  TSpeedButton* PrzewodnikButton;
  TSpeedButton* OdliczeniaButton;
  QLabel* PiesLabel;
  QLabel* SamochodLabel;
  QLabel* PrzewodnikLabel;
  QLabel* OdliczeniaLabel;
  uZeznawikControls::TLabel* LInfo1;
  uZeznawikControls::TLabel* LInfo2;
  uZeznawikControls::TLabel* LInfo3;
  uZeznawikControls::TLabel* LInfo4;

 protected:
  // Binds the controls, marks the scale and lump-sum edits with the
  // person's returns, links the four sliders, sets the person's texts once
  // and fits the height.
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;
  // The heading's resize refits the frame's height.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetInfoTexts();
  void UpdateFrameHeight();
  QWidget* FBody;
  bool FFirstInfoLabelSet = true;
  TKogoDane FKogo = kdUndef;
  bool FAfterCreate = false;
};

void RegisterZeznawikRehabilitacja();
void UnregisterZeznawikRehabilitacja();
