#pragma once

// The identification data and address of each person: names, identifier,
// birth date, address, tax office and the switches about the spouses. One
// collection per person with at most one item; the person menus open it.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

class QLabel;
class QPushButton;
class QToolButton;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

struct TImieNazwiskoRecord {
  QString Imie;
  QString Nazwisko;
};

class TZeznawikDaneIdentyfikacyjneItem : public TZeznawikTopicItem {
 public:
  TZeznawikDaneIdentyfikacyjneItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikDaneIdentyfikacyjneItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IDaneIdentyfikacyjne>& DaneIdentyfikacyjne() const { return FDaneIdentyfikacyjne; }
  TImieNazwiskoRecord ImieNazwisko() const;
  // Every field of the address is empty.
  bool IsAddressEmpty() const;
  // The other person's "this office on the joint return" switch.
  bool PrzelacznikMalzonka();
  void SetPrzelacznikMalzonka(bool Value);
  // The other person's identification-data collection (nil: none).
  TZeznawikCollection* OtherCollection();

  TZeznawikField* Imie = nullptr;
  TZeznawikField* Nazwisko = nullptr;
  TZeznawikField* NipPesel = nullptr;
  TZeznawikField* DataUrodzenia = nullptr;
  TZeznawikField* Kraj = nullptr;
  TZeznawikField* Wojewodztwo = nullptr;
  TZeznawikField* Powiat = nullptr;
  TZeznawikField* Gmina = nullptr;
  TZeznawikField* Ulica = nullptr;
  TZeznawikField* NrDomu = nullptr;
  TZeznawikField* NrLokalu = nullptr;
  TZeznawikField* Miejscowosc = nullptr;
  TZeznawikField* KodPocztowy = nullptr;
  TZeznawikField* Poczta = nullptr;
  TZeznawikField* UrzadSkarbowy = nullptr;
  TZeznawikField* OrzeczenieSeparacji = nullptr;
  TZeznawikField* NieWypelniamDanychMalzonkaNaPITO = nullptr;
  TZeznawikField* WybierzTenUrzad = nullptr;
  TZeznawikField* PodatnikBezMalzonka = nullptr;
  TZeznawikField* MalzonekZmarl = nullptr;
  TZeznawikField* BrakWspolnMajatkow = nullptr;
  TZeznawikField* AdresZamieszMalzonkTakiSamJakPodatn = nullptr;

  // The ten address fields, in copying order.
  std::vector<TZeznawikField*> AddressFields() const;

 private:
  // Ticking "no spouse the whole year" deletes the spouse's data, or is
  // taken back when the user keeps it.
  void PodatnikBezMalzonkaChanged(TZeznawikField* Sender);
  TIntf<IDaneIdentyfikacyjne> FDaneIdentyfikacyjne;
};

class TZeznawikDaneIdentyfikacyjneCollection
    : public TZeznawikTopicCollectionOf<IDaneIdentyfikacyjneCol, IDaneIdentyfikacyjne,
                                        TZeznawikDaneIdentyfikacyjneItem> {
 public:
  TZeznawikDaneIdentyfikacyjneCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                         const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikDaneIdentyfikacyjneFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;

  explicit TZeznawikDaneIdentyfikacyjneFrame(QWidget* Parent = nullptr);
  ~TZeznawikDaneIdentyfikacyjneFrame() override;

  TZeznawikDaneIdentyfikacyjneItem* Item() const;
  // The text the help button (1 to 5) shows, the person named in it.
  QString HelpText(int Button) const;
  // Copies the other person's address into this item, asking before an
  // address is overwritten by an empty one.
  void KopiujAdresButtonClick();
  // Shows the help text of a button in the help viewer.
  void HelpButtonClick(int Button);

  TEdit* Imie;
  TEdit* Nazwisko;
  TEdit* NipPesel;
  TEdit* DataUrodzenia;
  TEdit* Kraj;
  TEdit* Wojewodztwo;
  TEdit* Powiat;
  TEdit* Gmina;
  TEdit* Ulica;
  TEdit* NrDomu;
  TEdit* NrLokalu;
  TEdit* Miejscowosc;
  TEdit* KodPocztowy;
  TEdit* Poczta;
  TEdit* UrzadSkarbowy;
  TCheckBox* OrzeczenieSeparacji;
  TCheckBox* NieWypelniamDanychMalzonkaNaPITO;
  TCheckBox* WybierzTenUrzad;
  TCheckBox* cbPodatnikBezMalzonka;
  TCheckBox* cbMalzonekZmarl;
  TCheckBox* cbBrakWspolnosciMajatkowej;
  TCheckBox* AdresZamieszMalzonkTakiSamJakPodatn;
  QPushButton* KopiujAdresButton;
  QWidget* KopiujAdresRectangle;
  uZeznawikControls::TLabel* LInfoLabel;
  QLabel* Label18;
  QToolButton* HelpButton[5];
  QWidget* Layout1;
  QWidget* Layout2;
  QWidget* Layout3;
  QWidget* Layout4;
  QWidget* Layout5;
  QWidget* MainLayout;
  QWidget* PrzelacznikiLayout;
  QWidget* LayoutPITD;
  QWidget* LayoutPITO;

 protected:
  void FillControlList() override;
  void ZeznawikItemChanged() override;
  void CancelButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeights();
  void UpdateHeight() override { UpdateHeights(); }
  QWidget* FBody;
  bool FFirstRun = true;
  bool FPrzelacznikMalzonka = false;
  QString FMalzonekZmarlText, FBrakWspolnosciText;
};

// Gives the controller the identification-data collections.
void RegisterZeznawikDaneIdentyfikacyjne();
