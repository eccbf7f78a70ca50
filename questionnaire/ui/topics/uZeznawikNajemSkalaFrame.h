#pragma once

// Rental and lease income under the tax scale: at home one item per person
// with revenue and costs; abroad any number, each with its country, the
// method of avoiding double taxation and the tax paid abroad. Both frames
// open the scale advances and the contributions.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <memory>

class QLabel;
class TZeznawikZagranica;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace uZeznawikControls

// One item class for both variants; the fields of the other variant stay
// nil.
class TZeznawikNajemItem : public TZeznawikTopicItem {
 public:
  TZeznawikNajemItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikNajemItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;
  // Domestic: the collection's caption; foreign: "Przychód" and the
  // country on a second line.
  QString GetTreeItemCaption() override;

  const TIntf<INajem>& Najem() const { return FNajem; }
  bool Zagranica() const { return FNajem && !FNajem->GetPolska(); }

  TZeznawikField* Kraj = nullptr;
  TZeznawikField* Proporcja = nullptr;
  TZeznawikField* Progresja = nullptr;
  TZeznawikField* Podatek = nullptr;
  TZeznawikField* KosztyZagranica = nullptr;
  TZeznawikField* PrzychodZagranica = nullptr;
  TZeznawikField* PrzychodPolska = nullptr;
  TZeznawikField* KosztyPolska = nullptr;

 private:
  void ClearFieldRefs();
  TIntf<INajem> FNajem;
};

class TZeznawikNajemSkalaCollection
    : public TZeznawikTopicCollectionOf<INajemSkalaCol, INajem, TZeznawikNajemItem> {
 public:
  TZeznawikNajemSkalaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikNajemSkalaFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  using TLabel = uZeznawikControls::TLabel;
  using TSpeedButton = uZeznawikControls::TSpeedButton;

  explicit TZeznawikNajemSkalaFrame(QWidget* Parent = nullptr);
  ~TZeznawikNajemSkalaFrame() override;
  TZeznawikNajemItem* Item() const;
  TZeznawikZagranica* ZagranicaChecks() const { return FZagranica.get(); }

  QWidget* LayoutTopText;
  QLabel* Label10;
  TSpeedButton* HelpButton;

  QWidget* lZagranica;
  QLabel* Label14;
  TEdit* Kraj;
  QLabel* Label15;
  TCheckBox* Proporcja;
  TCheckBox* Progresja;
  TSpeedButton* HelpButton1;
  TLabel* LabelUnikaniePomoc;
  QLabel* Label1;
  TEdit* PrzychodZagranica;
  QLabel* Label5;
  TEdit* KosztyZagranica;
  QWidget* Layout10;
  QLabel* Label22;
  TLabel* LInfo8;
  TEdit* Podatek;
  QWidget* Rectangle1;
  TSpeedButton* SpeedButton3;
  QWidget* Rectangle2;
  TSpeedButton* SpeedButton5;

  QWidget* lPolska;
  QLabel* Label3;
  TEdit* PrzychodPolska;
  QLabel* Label4;
  TEdit* KosztyPolska;
  QWidget* RectangleZaliczki;
  TSpeedButton* SpeedButton4;
  QWidget* Rectangle3;
  TSpeedButton* SpeedButton6;

  // "Zaliczki": the scale advances of rental and of art. 44 ust. 1.
  void ZaliczkiClick();
  // "Składki ZUS / KRUS", focused on the scale.
  void SkladkiClick();

 protected:
  void ZeznawikItemChanged() override;
  void AcceptButtonClick() override;
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  void ShowPodatek();
  QWidget* FBody;
  std::unique_ptr<TZeznawikZagranica> FZagranica;
  bool FAfterCreate = false;
};

// Gives the controller the scale rental collections.
void RegisterZeznawikNajemSkala();
void UnregisterZeznawikNajemSkala();
