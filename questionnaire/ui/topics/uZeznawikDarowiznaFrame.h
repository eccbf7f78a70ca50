#pragma once

// The donations: one item per donee for both spouses, the donee's name and
// address and, for each of four purposes, the amounts of the taxpayer and
// of the spouse split between the scale return (PIT-36/37) and the lump-sum
// return (PIT-28), a slider moving each amount between the two. A donee
// whose data are all empty cannot be accepted.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

class QLabel;
namespace uZeznawikControls {
class TEdit;
class TLabel;
class TSpeedButton;
class TTrackBar;
}  // namespace uZeznawikControls

// The persons, returns and purposes of the amount fields, in the order the
// fields are made.
enum TDarowiznaOsoba : unsigned char { doPodatnik, doMalzonek };
enum TDarowiznaZeznanie : unsigned char { dzSkala, dzRyczalt };
enum TDarowiznaCel : unsigned char { dcOpp, dcKult, dcKrew, dcInneUstawy };
inline constexpr int kDarowiznaOsoby = 2, kDarowiznaZeznania = 2, kDarowiznaCele = 4, kDarowiznaDaneObdarowanego = 8;

// ‹Person›‹Return›‹Purpose›: "PodatnikSkalaOpp" for the field, with OPP in
// capitals for the edit ("PodatnikSkalaOPP").
QString DarowiznaFieldName(TDarowiznaOsoba Osoba, TDarowiznaZeznanie Zeznanie, TDarowiznaCel Cel, bool Edit = false);

class TDarowiznaZeznawikItem : public TZeznawikTopicItem {
 public:
  TDarowiznaZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  // The sixteen amounts (the spouse's eight carry the spouse), then the
  // eight donee fields.
  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IDarowizna>& Darowizna() const { return FDarowizna; }
  TZeznawikField* Kwota(TDarowiznaOsoba Osoba, TDarowiznaZeznanie Zeznanie, TDarowiznaCel Cel) const {
    return FKwoty[Osoba][Zeznanie][Cel];
  }

  TZeznawikField* NazwaObdarowanego = nullptr;
  TZeznawikField* KrajObdarowanego = nullptr;
  TZeznawikField* MiejscObdarowanego = nullptr;
  TZeznawikField* UlicaObdarowanego = nullptr;
  TZeznawikField* NrDomuObdarowanego = nullptr;
  TZeznawikField* NrLokObdarowanego = nullptr;
  TZeznawikField* KodPocztObdarowanego = nullptr;
  TZeznawikField* PocztaObdarowanego = nullptr;

 private:
  TIntf<IDarowizna> FDarowizna;
  TZeznawikField* FKwoty[kDarowiznaOsoby][kDarowiznaZeznania][kDarowiznaCele] = {};
};

class TDarowiznaZeznawikCollection
    : public TZeznawikTopicCollectionOf<IDarowiznaCol, IDarowizna, TDarowiznaZeznawikItem> {
 public:
  TDarowiznaZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikDarowiznaFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  explicit TZeznawikDarowiznaFrame(QWidget* Parent = nullptr);

  TDarowiznaZeznawikItem* Item() const;
  TEdit* Kwota(TDarowiznaOsoba Osoba, TDarowiznaZeznanie Zeznanie, TDarowiznaCel Cel) const {
    return FKwoty[Osoba][Zeznanie][Cel];
  }
  uZeznawikControls::TTrackBar* TrackBar(TDarowiznaOsoba Osoba, TDarowiznaCel Cel) const {
    return FTrackBars[Osoba][Cel];
  }
  // The eight donee edits in the order Accept reads them.
  std::vector<TEdit*> DaneObdarowanego() const;

  TEdit* Nazwa;
  TEdit* Kraj;
  TEdit* Miejscowosc;
  TEdit* Ulica;
  TEdit* NrDomu;
  TEdit* NrMieszkania;
  TEdit* KodPocztowy;
  TEdit* Poczta;
  QLabel* Label9;
  QLabel* Label18;
  uZeznawikControls::TSpeedButton* HelpButton[kDarowiznaCele];
  uZeznawikControls::TLabel* LInfo1;
  uZeznawikControls::TLabel* LInfo2;
  uZeznawikControls::TLabel* LInfo3;

 protected:
  void ZeznawikItemChanged() override;
  // Refused while every donee edit is blank: the edits glow and, unless
  // the controller accepts everything, a message says why.
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
  TEdit* FKwoty[kDarowiznaOsoby][kDarowiznaZeznania][kDarowiznaCele] = {};
  uZeznawikControls::TTrackBar* FTrackBars[kDarowiznaOsoby][kDarowiznaCele] = {};
};

// Gives the controller the donations collection.
void RegisterZeznawikDarowizny();
void UnregisterZeznawikDarowizny();
