#pragma once

// Rental and lease income taxed by the lump sum on recorded revenue, at home
// and abroad: the revenue at the 8.5% rate, the revenue set by the tax
// authority and the kind of activity; any number of items per person and
// variant. Also what the income frames of this group share: the acceptance
// rule of a kind of activity given without any revenue, the PIT-28 lump sums
// their "Kwoty ryczałtu" buttons open, and a few makers of their parts.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

class QGridLayout;
class QLabel;
namespace uZeznawikControls {
class TEdit;
class TLabel;
class TMemo;
class TSpeedButton;
}  // namespace uZeznawikControls

namespace uZeznawikPrzychodFrames {

// The button of a gradient rectangle (TZeznawikButtonRectangle) made in
// Parent; Rectangle is set to the rectangle.
uZeznawikControls::TSpeedButton* GradientButton(QWidget* Parent, QWidget*& Rectangle, const QString& Caption,
                                                const QString& GreenCaption = {});

// The kind of activity is given while both revenue edits are blank: both
// edits glow, the revenue warning is shown unless the frame is accepted by
// the accept-all pass, and false is returned (the frame stays open with
// everything as typed). True: the answer may be accepted.
bool CheckRodzajDzialalnosciPrzychod(const TZeznawikBaseFrame& Frame, uZeznawikControls::TMemo* RodzajDzialalnosci,
                                     uZeznawikControls::TEdit* Przychod, uZeznawikControls::TEdit* PrzychodArt17);

// An edit under its caption in one cell of a grid laid out on a widget
// (the caption at Row, the edit at Row + 1); Tag orders the focus.
uZeznawikControls::TEdit* EditUnder(QGridLayout* Grid, int Row, int Col, QLabel*& Label, const QString& Caption,
                                    const QString& Name, int Tag);
// "Kwoty ryczałtu": the PIT-28 lump-sum amounts of the person, for the
// calling topic's item.
void ShowKwotyRyczaltu(TZeznawikItem* Item, TKogoDane Kogo);
// A word-wrapped plain-text label.
QLabel* PlainLabel(const QString& Text, QWidget* Parent, bool Bold = false);

// The foreign block of the capital and property frames: the country over
// the tax paid abroad, whose caption links the article (LinkCaption,
// LinkId) that names it. KrajTag and PodatekTag order the focus.
struct TPodatekZagranicaBlock {
  QWidget* Block = nullptr;
  uZeznawikControls::TEdit* Kraj = nullptr;
  QLabel* KrajLabel = nullptr;
  QLabel* PodatekLabel = nullptr;
  uZeznawikControls::TLabel* Link = nullptr;
  uZeznawikControls::TEdit* Podatek = nullptr;
};
TPodatekZagranicaBlock MakePodatekZagranicaBlock(QWidget* Parent, const QString& LinkCaption, const QString& LinkId,
                                                 int KrajTag, int PodatekTag);

}  // namespace uZeznawikPrzychodFrames

class TZeznawikNajemRyczaltItem : public TZeznawikTopicItem {
 public:
  TZeznawikNajemRyczaltItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikNajemRyczaltItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  const TIntf<INajemRyczalt>& NajemRyczalt() const { return FNajemRyczalt; }

  TZeznawikField* Przychod = nullptr;
  TZeznawikField* PrzychodArt17 = nullptr;
  TZeznawikField* RodzajDzialalnosci = nullptr;

 private:
  TIntf<INajemRyczalt> FNajemRyczalt;
};

class TZeznawikNajemRyczaltCollection
    : public TZeznawikTopicCollectionOf<INajemRyczaltCol, INajemRyczalt, TZeznawikNajemRyczaltItem> {
 public:
  TZeznawikNajemRyczaltCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                  const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikNajemRyczaltFrame : public TZeznawikBaseFrame {
 public:
  explicit TZeznawikNajemRyczaltFrame(QWidget* Parent = nullptr);
  TZeznawikNajemRyczaltItem* Item() const;

  QWidget* LayoutTopText;
  QLabel* Label10;
  uZeznawikControls::TSpeedButton* HelpButton;
  QLabel* Label19;
  QLabel* Label3;
  uZeznawikControls::TEdit* Przychod;
  QLabel* Label1;
  uZeznawikControls::TLabel* LInfo1;
  uZeznawikControls::TEdit* PrzychodArt17;
  QLabel* Label2;
  uZeznawikControls::TMemo* RodzajDzialalnosci;
  QWidget* Layout2;
  QWidget* RectangleZaliczki;
  uZeznawikControls::TSpeedButton* SpeedButton4;

  // "Kwoty ryczałtu": the PIT-28 lump sums of the model node's person.
  void SpeedButton4Click();

 protected:
  void ZeznawikItemChanged() override;
  void AcceptButtonClick() override;
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
};

// Gives the controller the lump-sum rental collections.
void RegisterZeznawikNajemRyczalt();
void UnregisterZeznawikNajemRyczalt();

// Every topic of this group: rental on the scale and as a lump sum, capital
// income and property sale with their advances, processed products and the
// lump-sum exemption.
void RegisterZeznawikNajemIKapitaly();
void UnregisterZeznawikNajemIKapitaly();
