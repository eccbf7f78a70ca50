#pragma once

// Pay from employment, service, cooperative work and outwork, and the
// social-insurance benefits paid by the employer: per person one domestic
// item and any number of foreign ones (one per country). Revenue, the
// statutory and actual costs with their switches, the season tickets and
// the authors' 50% costs; at home the income, loss and advance, abroad the
// country, the method of avoiding double taxation and the tax paid there.
// The statutory costs can be worked out by the work-cost guide.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <functional>
#include <memory>

class QLabel;
class IObliczenieKosztowPracySP_Form;
class TZeznawikZagranica;
class TZeznawikButtonRectangle;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace uZeznawikControls

// Abroad the tree entry is "Przychód" and the country on a second line.
class TZeznawikStosunekPracyItem : public TZeznawikZrodloItem {
 public:
  TZeznawikStosunekPracyItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikStosunekPracyItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<IStosunekPracy>& StosunekPracy() const { return FStosunekPracy; }

  // Kraj, Proporcja, Progresja and Podatek: foreign items only (nil at
  // home).
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Przychod50Proc = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* Koszty50Proc = nullptr;
  TZeznawikField* IloscSPJeden = nullptr;
  TZeznawikField* IloscSPWiele = nullptr;
  TZeznawikField* InfoDojazdZDojazdem = nullptr;
  TZeznawikField* InfoDojazdBezDojazdu = nullptr;
  TZeznawikField* DodatekZaRozlakeByl = nullptr;
  TZeznawikField* DodatekZaRozlakeNieByl = nullptr;
  TZeznawikField* KosztyBilety = nullptr;
  TZeznawikField* KosztyFaktyczne = nullptr;
  TZeznawikField* Dochod = nullptr;
  TZeznawikField* Strata = nullptr;
  TZeznawikField* Zaliczka = nullptr;

 protected:
  void ClearFieldRefs() override;

 private:
  TIntf<IStosunekPracy> FStosunekPracy;
};

class TZeznawikStosunekPracyCollection
    : public TZeznawikTopicCollectionOf<IStosunekPracyCol, IStosunekPracy, TZeznawikStosunekPracyItem> {
 public:
  TZeznawikStosunekPracyCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikStosunekPracyFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  using TLabel = uZeznawikControls::TLabel;
  using TSpeedButton = uZeznawikControls::TSpeedButton;

  explicit TZeznawikStosunekPracyFrame(QWidget* Parent = nullptr);
  ~TZeznawikStosunekPracyFrame() override;

  TZeznawikStosunekPracyItem* Item() const;
  bool IsZagranica() const { return FIsZagranica; }
  const TZeznawikZagranica& Zagranica() const { return *FZagranica; }

  // The buttons' actions.
  void ZaliczkiClick();
  void SkladkiClick();
  void PrzewodnikClick();

  QWidget* TopTextLayout;
  QLabel* TopText;
  QWidget* Layout3;
  TSpeedButton* HelpButton;
  // The foreign block.
  QWidget* lZagranica;
  QLabel* Label14;
  TEdit* Kraj;
  QLabel* Label15;
  TCheckBox* Proporcja;
  TCheckBox* Progresja;
  TSpeedButton* HelpButton1;
  TLabel* LabelUnikaniePomoc;
  QWidget* PodatekRow;
  QLabel* Label12;
  TLabel* lInfo7;
  TEdit* Podatek;
  // Both variants.
  QWidget* lPolska;
  TEdit* Przychod;
  TEdit* Koszty;
  TSpeedButton* bPrzewodnik;
  TCheckBox* IloscSPJeden;
  TCheckBox* IloscSPWiele;
  TLabel* Label25;
  TCheckBox* InfoDojazdBezDojazdu;
  TCheckBox* InfoDojazdZDojazdem;
  TLabel* Label26;
  TCheckBox* DodatekZaRozlakeNieByl;
  TCheckBox* DodatekZaRozlakeByl;
  TLabel* Label27;
  TLabel* LInfo2;
  TEdit* KosztyBilety;
  TLabel* Label4;
  TLabel* LInfo4;
  TEdit* KosztyFaktyczne;
  TLabel* LInfo3;
  TEdit* Przychod50Proc;
  TLabel* LInfo5;
  TEdit* Koszty50Proc;
  // At home.
  QWidget* LPolska2;
  QWidget* Rectangle3;
  QLabel* Label10;
  TEdit* Dochod;
  TEdit* Strata;
  TEdit* Zaliczka;
  TZeznawikButtonRectangle* RectangleSkladki;
  TSpeedButton* SpeedButton1;
  // Abroad.
  QWidget* LZaliczkiButton;
  TZeznawikButtonRectangle* RectangleZaliczki;
  TSpeedButton* SpeedButton4;
  TZeznawikButtonRectangle* RectangleSkladki2;
  TSpeedButton* SpeedButton2;

 protected:
  void FillControlList() override;
  void ZeznawikItemChanged() override;
  // A foreign item needs a country other than Poland and a method.
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateDochodLabel();
  void UpdateHeight() override;
  QWidget* FBody;
  std::unique_ptr<TZeznawikZagranica> FZagranica;
  bool FAfterCreate = false;
  bool FIsZagranica = false;
};

// The work-cost guide the employment frames open; the program installs the
// help module's window (tests a scripted one). Without one the guide
// button does nothing.
using TZeznawikKosztyPracyGuideMaker = std::function<std::unique_ptr<IObliczenieKosztowPracySP_Form>(QWidget* Owner)>;
void SetZeznawikKosztyPracyGuide(TZeznawikKosztyPracyGuideMaker Maker);

// Gives the controller the employment collections.
void RegisterZeznawikStosunekPracy();
void UnregisterZeznawikStosunekPracy();
