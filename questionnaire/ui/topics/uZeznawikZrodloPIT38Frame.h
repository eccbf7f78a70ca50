#pragma once

// Capital income for the PIT-38 return: at home one item per person with
// the amounts of part F of the PIT-8C information and the other revenue and
// costs; abroad any number, each with its country and the tax paid abroad.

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
class TZeznawikZrodloPIT38Item : public TZeznawikZrodloItem {
 public:
  TZeznawikZrodloPIT38Item(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IZrodloPIT38>& ZrodloPIT38() const { return FZrodloPIT38; }

  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* Przychod2 = nullptr;
  TZeznawikField* Koszty2 = nullptr;
  TZeznawikField* Stawka = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IZrodloPIT38> FZrodloPIT38;
};

class TZeznawikZrodloPIT38Collection
    : public TZeznawikTopicCollectionOf<IZrodloPIT38Col, IZrodloPIT38, TZeznawikZrodloPIT38Item> {
 public:
  TZeznawikZrodloPIT38Collection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                 const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZrodloPIT38Frame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;

  explicit TZeznawikZrodloPIT38Frame(QWidget* Parent = nullptr);
  ~TZeznawikZrodloPIT38Frame() override;
  TZeznawikZrodloPIT38Item* Item() const;

  // The long heading of each variant.
  static QString CaptionPolska();
  static QString CaptionZagranica();

  QWidget* Layout1;
  QLabel* Label1;
  QLabel* Label5;
  TEdit* PrzychodPolska2;
  QLabel* Label6;
  TEdit* KosztyPolska2;
  QLabel* CaptionLabel;
  uZeznawikControls::TSpeedButton* HelpButton;
  QWidget* lZagranica;
  QLabel* Label14;
  TEdit* Kraj;
  QLabel* Label2;
  uZeznawikControls::TLabel* LInfo8;
  TEdit* Podatek;
  QWidget* lPolska;
  QLabel* Label3;
  TEdit* PrzychodPolska;
  QLabel* Label4;
  TEdit* KosztyPolska;
  // The rate of the person's PIT-38, asked by every item.
  QWidget* lStawka;
  QLabel* Label7;
  TEdit* StawkaPodatku;

 protected:
  void ZeznawikItemChanged() override;
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
  QTimer* FResizeTimer;
  std::unique_ptr<TZeznawikZagranica> FZagranica;
  bool FAfterCreate = false;
};

// Gives the controller the capital income collections.
void RegisterZeznawikZrodloPIT38();
void UnregisterZeznawikZrodloPIT38();
