#pragma once

// The tax paid abroad on foreign business income: per country of the
// person's foreign business, the tax credited against the scale tax and the
// one credited against the flat-rate tax. The countries come from the
// model; the topic has no menu entry and is opened from the foreign
// business topics in a modal window.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <memory>
#include <vector>

class QLabel;
class TZeznawikPodatekZaplaconyZaGranicaKwoty;
class TZeznawikPodatekZaplaconyZaGranicaKwotyFrame;
namespace uZeznawikControls {
class TSpeedButton;
}

class TZeznawikPodatekZaplaconyZaGranicaItem : public TZeznawikTopicItem {
 public:
  TZeznawikPodatekZaplaconyZaGranicaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikPodatekZaplaconyZaGranicaItem() override;

  // The rows are made with the fields (also when the fields are made anew
  // after a rebuild of the model).
  void CreateFields() override;
  void RemoveIntf() override;
  // Without a frame the rows follow the model's countries first.
  void UpdateControls() override;
  TZeznawikFrameClass GetFrameClass() override;
  // In a modal view (no collection owns the item) the caption names the
  // person of the model node.
  QString GetCaption() override;

  const TIntf<IPodatekZaplaconyZaGranica>& PodatekZaplaconyZaGranica() const { return FPodatekZaplaconyZaGranica; }
  const std::vector<std::unique_ptr<TZeznawikPodatekZaplaconyZaGranicaKwoty>>& PodatekZaplaconyZaGranicaItems()
      const {
    return FPodatekZaplaconyZaGranicaItems;
  }
  // Frees every field and row and makes one row per country of the model
  // node, under the controller's update lock.
  void RebuildRows();

  // The country whose row takes the focus in the modal view, and whether
  // its flat-rate amount does.
  QString FocusedKraj;
  bool FocusedLiniowka = false;

 private:
  void FreeRows();
  void MakeRows();
  TIntf<IPodatekZaplaconyZaGranica> FPodatekZaplaconyZaGranica;
  std::vector<std::unique_ptr<TZeznawikPodatekZaplaconyZaGranicaKwoty>> FPodatekZaplaconyZaGranicaItems;
};

class TZeznawikPodatekZaplaconyZaGranicaCollection
    : public TZeznawikTopicCollectionOf<IPodatekZaplaconyZaGranicaCol, IPodatekZaplaconyZaGranica,
                                        TZeznawikPodatekZaplaconyZaGranicaItem> {
 public:
  TZeznawikPodatekZaplaconyZaGranicaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikPodatekZaplaconyZaGranicaFrame : public TZeznawikBaseFrame {
 public:
  explicit TZeznawikPodatekZaplaconyZaGranicaFrame(QWidget* Parent = nullptr);
  ~TZeznawikPodatekZaplaconyZaGranicaFrame() override;

  TZeznawikPodatekZaplaconyZaGranicaItem* Item() const;
  const std::vector<TZeznawikPodatekZaplaconyZaGranicaKwotyFrame*>& RowFrames() const {
    return FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList;
  }
  // In the modal view: the row whose country reads exactly FocusedKraj
  // (its flat-rate edit when FocusedLiniowka), else the first free control.
  void SetFocusFirstControl() override;

  QLabel* Label1;
  QLabel* Label2;
  uZeznawikControls::TSpeedButton* HelpButton;
  QWidget* LayoutContent;
  QWidget* GridPanelLayout1;

 protected:
  void ZeznawikItemChanged() override;
  // The focused edit is written first, then the rows are made anew from
  // the model, then the base acceptance runs.
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
  std::vector<TZeznawikPodatekZaplaconyZaGranicaKwotyFrame*> FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList;
  bool FFirstCreate = true;
};

// Gives the controller the tax-paid-abroad collections and the item class
// of its modal view.
void RegisterZeznawikPodatekZaplaconyZaGranica();
void UnregisterZeznawikPodatekZaplaconyZaGranica();
