#pragma once

// Both persons' menus at the top of the questionnaire tree: two menus one
// above the other (only one unfolded at a time), or, for the spouses'
// settlements and whenever the panel is wider than 400, one column of five
// split buttons whose left half opens the taxpayer's section and the right
// half the spouse's (the 40-wide band between belongs to the taxpayer, and
// to nobody on the identification button). The container keeps the height
// of its row in the tree's grid equal to its own.

#include "questionnaire/ui/uZeznawikMenuFrame.h"

#include "transfer/UDataTransferPITIntf.h"

#include <QFrame>

class QGridLayout;
class QLabel;

class TZeznawikMenuContainerFrame : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kWideWidth = 400;
  static constexpr int kBandWidth = 40;
  static constexpr int kSplitHeaderHeight = 25;
  static constexpr int kSplitButtonHeight = 32;
  static constexpr int kSplitMargin = 2;

  explicit TZeznawikMenuContainerFrame(QWidget* AOwner, uZeznawik::TZeznawik* Zeznawik = nullptr,
                                       TZeznawikMenuFrame::TClock Clock = {});
  ~TZeznawikMenuContainerFrame() override;

  void UpdateMenuToRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value);
  // Unfolds the taxpayer's menu unless the split buttons are shown.
  void OpenPodatnik(bool Animation);
  // The grid whose row follows the container's height (nil: the parent's
  // grid layout holding the container, if any).
  QGridLayout* GridCellItem() const;
  void SetGridCellItem(QGridLayout* Value) { FGridCellItem = Value; }

  TDataTransfer_RodzajRozliczenia RodzajRozliczenia() const { return FRodzajRozliczenia; }
  // The half of the split button pressed last.
  TKogoDane Kogo() const { return FKogo; }
  bool SplitRowVisible() const;
  // The split row's height and the grid row's value.
  int SplitRowHeight() const;
  int GridRowHeight() const;

  QSize sizeHint() const override;

  TZeznawikMenuFrame* ZeznawikMenuFrame1 = nullptr;
  TZeznawikMenuFrame* ZeznawikMenuFrame2 = nullptr;
  QWidget* LayoutPodatnikMalzonek = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  TZeznawikMenuRectangle* rDaneIdentyfikacyjne = nullptr;
  TZeznawikMenuRectangle* rPrzychodyWPolsce = nullptr;
  TZeznawikMenuRectangle* rPrzychodyZagraniczne = nullptr;
  TZeznawikMenuRectangle* rUlgiOdliczenia = nullptr;
  TZeznawikMenuRectangle* rZaliczki = nullptr;
  TSpeedButton* btnDaneIdentyfikacyjne = nullptr;
  TSpeedButton* btnPrzychodyWPolsce = nullptr;
  TSpeedButton* btnPrzychodyZagraniczne = nullptr;
  TSpeedButton* btnUlgiOdliczenia = nullptr;
  TSpeedButton* btnZaliczki = nullptr;
  // Image1 to Image10: the odd one the taxpayer's half, the even one the
  // spouse's, in the order of the menus' sections.
  QLabel* Image(int Number) const { return FImages[static_cast<std::size_t>(Number - 1)]; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void FrameResize();
  void LayoutChildren();
  void SetSplitRowVisible(bool Value);
  void UpdateGridCellItem();
  void ApplyHeight(int Height);
  void MenuExpand(TZeznawikMenuFrame* Sender, int Height);
  void MenuCollapse(TZeznawikMenuFrame* Sender);
  void MenuEndAnimation(TZeznawikMenuFrame* Sender);
  TKogoDane HalfAt(const QWidget* Button, int X) const;
  void SplitClick(int Section);
  void SetImage(QLabel* Image, const QString& Icon);
  void HighlightWords(bool Podatnik, bool Malzonek);
  void IdentificationHover(int X);
  void SectionLeave(int Section);

  uZeznawik::TZeznawik* FZeznawik;
  TKogoDane FKogo = kdPod;
  TDataTransfer_RodzajRozliczenia FRodzajRozliczenia = rrUndefined;
  QGridLayout* FGridCellItem = nullptr;
  bool FSetHightAnimation = false;
  bool FResizeLock = false;
  bool FSplitRowVisible = false;
  std::vector<QLabel*> FImages;
  // The split buttons and rectangles in the menus' section order.
  std::vector<TSpeedButton*> FSplitButtons;
  std::vector<TZeznawikMenuRectangle*> FSplitRects;
};
