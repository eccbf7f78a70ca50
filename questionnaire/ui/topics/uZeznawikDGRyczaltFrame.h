#pragma once

// Business activity taxed by the lump sum on recorded revenue, alone or in
// a partnership, at home or abroad: the form of activity, the partnership's
// data and the revenue split by the six lump-sum rates, each rate in a
// foldable section of two column groups (the partnership's and the
// taxpayer's) of three amounts.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikControl.h"

#include <QFrame>
#include <QMetaObject>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class TDGRyczaltZeznawikItem;
class TZeznawikButtonRectangle;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TSpeedButton;
class TZeznawikGlow;
}  // namespace uZeznawikControls

inline constexpr int kDGRyczaltStawki = 6;

// The answers of one rate: the partnership's three amounts, then the
// taxpayer's. The fields belong to the owning business item's field list.
class TDGRyczaltStawkaZeznawikItem {
 public:
  explicit TDGRyczaltStawkaZeznawikItem(TDGRyczaltZeznawikItem* Owner) : OwnerItem(Owner) {}
  void CreateFields(const TIntf<IRyczaltStawka>& RyczaltSpolka, const TIntf<IRyczaltStawka>& RyczaltStawka);
  void ClearFields();
  // In the order of the grid: partnership first.
  std::array<TZeznawikField*, 6> Fields() const {
    return {SpolkaPolskaNieobjety, SpolkaPolskaObjety, SpolkaPolskaArt17,
            PodatnikPolskaNieobjety, PodatnikPolskaObjety, PodatnikPolskaArt17};
  }

  TDGRyczaltZeznawikItem* OwnerItem;
  TZeznawikField* SpolkaPolskaNieobjety = nullptr;
  TZeznawikField* SpolkaPolskaObjety = nullptr;
  TZeznawikField* SpolkaPolskaArt17 = nullptr;
  TZeznawikField* PodatnikPolskaNieobjety = nullptr;
  TZeznawikField* PodatnikPolskaObjety = nullptr;
  TZeznawikField* PodatnikPolskaArt17 = nullptr;
};

class TDGRyczaltZeznawikItem : public TZeznawikTopicItem {
 public:
  TDGRyczaltZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TDGRyczaltZeznawikItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IDzialGospRyczalt>& DGRyczalt() const { return FDGRyczalt; }
  // The rate records in rate order (3%, 5.5%, 8.5%, 10%, 17%, 20%).
  std::array<TDGRyczaltStawkaZeznawikItem*, kDGRyczaltStawki> Stawki() {
    return {&Stawka3, &Stawka55, &Stawka85, &Stawka10, &Stawka17, &Stawka20};
  }

  TDGRyczaltStawkaZeznawikItem Stawka3{this}, Stawka55{this}, Stawka85{this}, Stawka10{this}, Stawka17{this},
      Stawka20{this};
  TZeznawikField* DzialalnoscJednoosobowa = nullptr;
  TZeznawikField* DzialalnoscSpolka = nullptr;
  TZeznawikField* RodzajDzialalnosci = nullptr;
  TZeznawikField* MiejsceProwadzeniaDG = nullptr;
  TZeznawikField* NazwaSpolki = nullptr;
  TZeznawikField* Udzial = nullptr;
  TZeznawikField* IdentyfikatorPodatkowy = nullptr;

 private:
  void ClearFieldRefs();
  TIntf<IDzialGospRyczalt> FDGRyczalt;
};

class TDGRyczaltZeznawikCollection
    : public TZeznawikTopicCollectionOf<IDzialGospRyczaltCol, IDzialGospRyczalt, TDGRyczaltZeznawikItem> {
 public:
  TDGRyczaltZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

namespace uZeznawikDGRyczaltFrame {

// The grid of one rate: the partnership's column group on the left, the
// taxpayer's on the right, each a heading over a rule, three column
// headings and three amount edits.
class TLayout : public QWidget {
 public:
  explicit TLayout(QWidget* Parent = nullptr);
  // Builds the grid; the edits take the focus-order numbers Tag + 1 to 6.
  void CreateControls(int Tag);
  void ConnectControls(TDGRyczaltStawkaZeznawikItem* DGRyczaltStawkaZeznawikItem);
  // The partnership's group enabled and the taxpayer's greyed, or the
  // reverse; the edits stay as they are.
  void SetSpolka(bool Spolka);
  // All six edits blank.
  bool IsEmpty() const;
  double HeightInternal() const { return FHeightInternal; }
  std::array<uZeznawikControls::TEdit*, 6> Edits() const {
    return {SpolkaPolskaNieobjety, SpolkaPolskaObjety, SpolkaPolskaArt17,
            PodatnikPolskaNieobjety, PodatnikPolskaObjety, PodatnikPolskaArt17};
  }
  // The partnership's (Spolka) or the taxpayer's heading, column headings,
  // help buttons and rule.
  std::vector<QWidget*> GroupParts(bool Spolka) const;

  uZeznawikControls::TEdit* SpolkaPolskaNieobjety = nullptr;
  uZeznawikControls::TEdit* SpolkaPolskaObjety = nullptr;
  uZeznawikControls::TEdit* SpolkaPolskaArt17 = nullptr;
  uZeznawikControls::TEdit* PodatnikPolskaNieobjety = nullptr;
  uZeznawikControls::TEdit* PodatnikPolskaObjety = nullptr;
  uZeznawikControls::TEdit* PodatnikPolskaArt17 = nullptr;

 private:
  double FHeightInternal = 0;
  QLabel* FSpolkaLabel1 = nullptr;
  QLabel* FSPolkaLabel2 = nullptr;
  QLabel* FSpolkaLabel3 = nullptr;
  uZeznawikControls::TLabel* FSpolkaLabel4 = nullptr;
  QLabel* FDGLabel1 = nullptr;
  QLabel* FDGLabel2 = nullptr;
  QLabel* FDGLabel3 = nullptr;
  uZeznawikControls::TLabel* FDGLabel4 = nullptr;
  uZeznawikControls::TSpeedButton* FSpolkaHelp1 = nullptr;
  uZeznawikControls::TSpeedButton* FSpolkaHelp2 = nullptr;
  uZeznawikControls::TSpeedButton* FDGHelp1 = nullptr;
  uZeznawikControls::TSpeedButton* FDGHelp2 = nullptr;
  QFrame* FSpolkaRectangle = nullptr;
  QFrame* FDGRectangle = nullptr;
};

// A rate section: a bar with the list icon and the rate's caption that
// folds the grid under it. Until CreateControls makes it a section,
// Expanded means nothing.
class TRectangle : public QFrame, public uZeznawikControls::IZeznawikSectionRectangle {
 public:
  static constexpr int kBarHeight = 25;
  explicit TRectangle(QWidget* Parent = nullptr);

  void CreateControls(int Tag);
  // The change events of the six edits go: typing no longer opens the
  // section.
  void DisctonnectEvents();
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value) override;
  bool EnabledInternal() const { return FEnabledInternal; }
  // False collapses the section and greys its bar.
  void SetEnabledInternal(bool Value);
  // The height of the expanded section by the user's font size.
  void SetFontFactor(double Value) { FFontFactor = Value; }
  // A click on the section (its bar greyed or not); empty: nothing.
  std::function<void()> OnClick;
  std::function<void()> FOnExpanded;
  void Click();

  QFrame* ExpandRectangle = nullptr;
  QLabel* ExpandImage = nullptr;
  QLabel* ExpandLabel = nullptr;
  QToolButton* ExpandButton = nullptr;
  TLayout* DGStawkaLayout = nullptr;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  void PlaceParts();
  bool FExpander = false;
  bool FExpanded = true;
  bool FEnabledInternal = true;
  double FFontFactor = 1;
  std::array<QMetaObject::Connection, 6> FEditEvents;
};

}  // namespace uZeznawikDGRyczaltFrame

class TZeznawikDGRyczaltFrame : public TZeznawikBaseFrame {
 public:
  using TRectangle = uZeznawikDGRyczaltFrame::TRectangle;
  explicit TZeznawikDGRyczaltFrame(QWidget* Parent = nullptr);
  ~TZeznawikDGRyczaltFrame() override;

  TDGRyczaltZeznawikItem* Item() const;
  // In rate order.
  std::array<TRectangle*, kDGRyczaltStawki> Sections() const {
    return {stawka3, stawka55, stawka85, stawka10, stawka17, stawka20};
  }
  // "Kwoty ryczałtu": the person's PIT-28 lump sums as a modal view.
  void SpeedButton4Click();
  // "Składki": the contributions with the lump-sum section focused.
  void SpeedButton1Click();

  uZeznawikControls::TSpeedButton* HelpButton;
  QLabel* Label10;
  QLabel* Label3;
  QWidget* Layout1;
  QWidget* Layout2;
  QWidget* DGLayout;
  QWidget* SpolkaLayout;
  uZeznawikControls::TCheckBox* DGCheckbox;
  uZeznawikControls::TCheckBox* SpolkaCheckbox;
  TZeznawikButtonRectangle* RectangleZaliczkiRyczalt;
  TZeznawikButtonRectangle* RectangleSkladki;
  uZeznawikControls::TSpeedButton* SpeedButton4;
  uZeznawikControls::TSpeedButton* SpeedButton1;
  uZeznawikControls::TEdit* DGRodzajDzialalnosci;
  uZeznawikControls::TEdit* DGMiejsceProwadzeniaDzialalnosci;
  uZeznawikControls::TMemo* SpolkaNazwa;
  uZeznawikControls::TEdit* SpolkaIdentyfikatorPodatkowy;
  uZeznawikControls::TEdit* SpolkaUdzial;
  TRectangle* stawka3;
  TRectangle* stawka55;
  TRectangle* stawka85;
  TRectangle* stawka10;
  TRectangle* stawka17;
  TRectangle* stawka20;
  // The glow cues of the two check boxes.
  std::unique_ptr<uZeznawikControls::TZeznawikGlow> DJCheckBoxGlowAnimation;
  std::unique_ptr<uZeznawikControls::TZeznawikGlow> SpolkaCheckBoxGlowAnimation;

 protected:
  void ZeznawikItemChanged() override;
  // Identification data without any revenue amount is refused.
  void AcceptButtonClick() override;
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // The blocks and sections that the ticked forms of activity allow.
  void FormaDzialalnosciChanged();
  void UpdateHeight() override;
  QWidget* FBody;
  bool FLockHeight = false;
};

// Gives the controller the lump-sum business collections and the PIT-28
// lump-sum amounts.
void RegisterZeznawikDGRyczalt();
