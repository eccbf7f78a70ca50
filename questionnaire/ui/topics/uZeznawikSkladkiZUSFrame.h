#pragma once

// The social and health contributions of both persons, to be deducted
// against the scale tax, the flat-rate tax and the lump sum. One collection
// for the whole settlement; other topics open it in a modal window with the
// focus in the section of their tax.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include "questionnaire/model/uZwkSkladkiZus.h"

class QLabel;
namespace uZeznawikControls {
class TEdit;
class TSpeedButton;
}  // namespace uZeznawikControls

// The sections, persons and kinds of amount of the contribution fields, in
// the order the fields are made.
enum TSkladkiZUSSekcja : unsigned char { szSkala, szLiniowka, szRyczalt };
enum TSkladkiZUSOsoba : unsigned char { szPodatnik, szMalzonek };
enum TSkladkiZUSRodzaj : unsigned char {
  szSpolecznePolska,
  szSpoleczneZagranica,
  szZdrowotnePolska,
  szZdrowotneZagranica,
  szDochod,
  szPodatek,
};
inline constexpr int kSkladkiZUSSekcje = 3, kSkladkiZUSOsoby = 2, kSkladkiZUSRodzaje = 6;

// The name of a field and of the edit bound to it: ‹Section›‹Kind›‹Person›,
// for the example "SkalaSpolecznePolskaPodatnik".
QString SkladkiZUSFieldName(TSkladkiZUSSekcja Sekcja, TSkladkiZUSRodzaj Rodzaj, TSkladkiZUSOsoba Osoba);

class TZeznawikSkladkiZUSItem : public TZeznawikTopicItem {
 public:
  TZeznawikSkladkiZUSItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikSkladkiZUSItem() override;

  // The thirty-six fields section by section, the taxpayer's six before
  // the spouse's; the spouse's fields carry the spouse, so that a value
  // typed there asks the spouse confirmation first.
  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;
  // In a modal view (no collection owns the item) the fixed topic name.
  QString GetCaption() override;

  const TIntf<ISkladkiZusItem>& SkladkiZUS() const { return FSkladkiZUS; }
  TZeznawikField* Field(TSkladkiZUSSekcja Sekcja, TSkladkiZUSRodzaj Rodzaj, TSkladkiZUSOsoba Osoba) const {
    return FFields[Sekcja][Osoba][Rodzaj];
  }

  // The section focused when the item is shown modally.
  uZeznawik::TSkladkiZUSFocusType SkladkiZUSFocusType = uZeznawik::TSkladkiZUSFocusType::Skala;

 private:
  TIntf<ISkladkiZusItem> FSkladkiZUS;
  TZeznawikField* FFields[kSkladkiZUSSekcje][kSkladkiZUSOsoby][kSkladkiZUSRodzaje] = {};
};

class TZeznawikSkladkiZUSCollection
    : public TZeznawikTopicCollectionOf<ISkladkiZusCol, ISkladkiZusItem, TZeznawikSkladkiZUSItem> {
 public:
  TZeznawikSkladkiZUSCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikSkladkiZUSFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  explicit TZeznawikSkladkiZUSFrame(QWidget* Parent = nullptr);
  // The frame takes its body's height (a block shown or hidden).
  void UpdateHeight() override { FitBody(FBody); }

  TZeznawikSkladkiZUSItem* Item() const;
  TEdit* Edit(TSkladkiZUSSekcja Sekcja, TSkladkiZUSRodzaj Rodzaj, TSkladkiZUSOsoba Osoba) const {
    return FEdits[Sekcja][Osoba][Rodzaj];
  }
  // The column headers of a section: the taxpayer's and the spouse's.
  QLabel* Header(TSkladkiZUSSekcja Sekcja, TSkladkiZUSOsoba Osoba) const { return FHeaders[Sekcja][Osoba]; }
  // The settlement settings dialog of the taxpayer (1) or the spouse (2).
  void SpeedButton1Click();
  void SpeedButton2Click();
  // In the modal view the first editable control of the caller's section.
  void SetFocusFirstControl() override;

  QWidget* Rectangle1;
  QWidget* Rectangle2;
  QWidget* Rectangle3;
  QWidget* Rectangle4;
  QLabel* TopText;
  QWidget* lPodzialKwotPodatnik;
  QWidget* lPodzialKwotMalzonek;
  QLabel* Label18;
  QLabel* Label29;
  uZeznawikControls::TSpeedButton* SpeedButton1;
  uZeznawikControls::TSpeedButton* SpeedButton2;
  uZeznawikControls::TSpeedButton* HelpButton[kSkladkiZUSSekcje];

 protected:
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void UpdateHeights();
  void PlaceLinkButtons();
  QWidget* FBody;
  TEdit* FEdits[kSkladkiZUSSekcje][kSkladkiZUSOsoby][kSkladkiZUSRodzaje] = {};
  QLabel* FHeaders[kSkladkiZUSSekcje][kSkladkiZUSOsoby] = {};
};

// Gives the controller the contributions collection and the item class of
// its modal view.
void RegisterZeznawikSkladkiZUS();
void UnregisterZeznawikSkladkiZUS();
