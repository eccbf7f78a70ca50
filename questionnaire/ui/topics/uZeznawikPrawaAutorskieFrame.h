#pragma once

// Authors' rights and related rights of each person: the revenue and costs,
// also those with 50% costs; one domestic item (income, loss, advance) and
// any number of foreign ones (country, method, tax paid abroad and the
// amounts for the abolition relief).

#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

class TZeznawikPrawaAutorskieItem : public TZeznawikZrodloItem {
 public:
  TZeznawikPrawaAutorskieItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikPrawaAutorskieItem() override;

  void CreateFields() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IPrawaAutorskie>& PrawaAutorskie() const { return FPrawaAutorskie; }

  // Both variants.
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Przychod50Proc = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* Koszty50Proc = nullptr;
  // Domestic.
  TZeznawikField* Dochod = nullptr;
  TZeznawikField* Strata = nullptr;
  TZeznawikField* Zaliczka = nullptr;
  // Foreign (and Kraj).
  TZeznawikField* UlgaAbolObliczanie = nullptr;
  TZeznawikField* UlgaAbolPrzychod = nullptr;
  TZeznawikField* UlgaAbolPrzychod50Proc = nullptr;
  TZeznawikField* UlgaAbolKoszty = nullptr;
  TZeznawikField* UlgaAbolKoszty50Proc = nullptr;
  TZeznawikField* UlgaAbolPodatek = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IPrawaAutorskie> FPrawaAutorskie;
};

class TZeznawikPrawaAutorskieCollection
    : public TZeznawikTopicCollectionOf<IPrawaAutorskieCol, IPrawaAutorskie, TZeznawikPrawaAutorskieItem> {
 public:
  TZeznawikPrawaAutorskieCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                    const TZeznawikTopicInfo& Topic, TKogoDane Kogo);

 protected:
  // The model answers a second domestic request with the person's node
  // there is: its item comes back instead of a second item over it.
  TZeznawikItem* WrapItem(const TIntf<IZezNode>& Node) override;
};

class TZeznawikPrawaAutorskieFrame : public TZeznawikZrodloFrame {
 public:
  explicit TZeznawikPrawaAutorskieFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody); }
  ~TZeznawikPrawaAutorskieFrame() override;

  TZeznawikPrawaAutorskieItem* Item() const;

  QWidget* lZagranica;
  QWidget* lZagranicaMain;
  QWidget* lOgolne;
  QWidget* lOgolneInternal;
  QWidget* lOgolneJakisPodatek;
  QWidget* lPolska;
  QWidget* lZagranica2;
  QWidget* lCalyDochod;
  QWidget* lZagranicaUlgaAbol;
  QWidget* lOgolneGuzicz;
  QWidget* RectangleSkladki;
  TSpeedButton* HelpButton1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton3;
  TLabel* lInfo1;
  TLabel* lInfo2;
  TLabel* lInfo3;
  TLabel* lInfo4;
  TLabel* lInfo5;
  TLabel* lInfo6;
  TLabel* lInfo7;
  TLabel* lInfo8;
  TLabel* Label2;
  QLabel* Label16;
  TEdit* Przychod;
  TEdit* Koszty;
  TEdit* Przychod50Proc;
  TEdit* Koszty50Proc;
  TEdit* Podatek;
  TEdit* Dochod;
  TEdit* Strata;
  TEdit* Zaliczka;
  TCheckBox* UlgaAbolObliczanie;
  TEdit* UlgaAbolPrzychod;
  TEdit* UlgaAbolKoszty;
  TEdit* UlgaAbolPrzychod50Proc;
  TEdit* UlgaAbolKoszty50Proc;
  TEdit* UlgaAbolPodatek;

 protected:
  void ZeznawikItemChanged() override;
  void FillControlList() override;
  void ComputeSize() override;
};

// Gives the controller the authors' rights collections.
void RegisterZeznawikPrawaAutorskie();
