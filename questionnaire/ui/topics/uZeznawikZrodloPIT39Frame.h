#pragma once

// The sale of real property and property rights for the PIT-39 return: at
// home one item per person, abroad any number, each with revenue, costs and
// the depreciation written off; a foreign one also with its country and the
// tax paid abroad.

#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

#include <memory>

class QLabel;
class TZeznawikZagranica;
namespace uZeznawikControls {
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace uZeznawikControls

// A foreign node has its country and the tax paid abroad (no method
// boxes).
class TZeznawikZrodloPIT39Item : public TZeznawikZrodloItem {
 public:
  TZeznawikZrodloPIT39Item(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IZrodloPIT39>& ZrodloPIT39() const { return FZrodloPIT39; }

  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* SumaOdpisowAmortyzacyjnych = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IZrodloPIT39> FZrodloPIT39;
};

class TZeznawikZrodloPIT39Collection
    : public TZeznawikTopicCollectionOf<IZrodloPIT39Col, IZrodloPIT39, TZeznawikZrodloPIT39Item> {
 public:
  TZeznawikZrodloPIT39Collection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                 const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZrodloPIT39Frame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;

  explicit TZeznawikZrodloPIT39Frame(QWidget* Parent = nullptr);
  ~TZeznawikZrodloPIT39Frame() override;
  TZeznawikZrodloPIT39Item* Item() const;

  QWidget* Layout2;
  QLabel* Label6;
  uZeznawikControls::TLabel* LInfo9;
  uZeznawikControls::TSpeedButton* HelpButton;
  QWidget* lZagranica;
  QLabel* Label14;
  TEdit* Kraj;
  QLabel* Label22;
  uZeznawikControls::TLabel* LInfo8;
  TEdit* Podatek;
  QWidget* lPolska;
  QLabel* Label3;
  TEdit* PrzychodPolska;
  QLabel* Label4;
  TEdit* KosztyPolska;
  QLabel* Label1;
  TEdit* SumaOdpisowAmortyzacyjnych;

 protected:
  void ZeznawikItemChanged() override;
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
  std::unique_ptr<TZeznawikZagranica> FZagranica;
  bool FAfterCreate = false;
};

// Gives the controller the property sale collections.
void RegisterZeznawikZrodloPIT39();
void UnregisterZeznawikZrodloPIT39();
