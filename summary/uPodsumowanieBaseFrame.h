#pragma once

// The summary's section frames: the base of every section (caption bar,
// expander, its row in the summary grid, the keyboard order of its
// controls), the registry of live sections, the one-column grid and the
// scroll box of the summary page, and two small operations the sections
// share.
//
// A section is made by TPodsumowanieBaseFrame::Create<T>(Owner, ...): T's
// constructor builds its controls (every summary edit and check box made
// meanwhile becomes the frame's control), then the frame takes its height,
// collapses to its caption bar, joins the grid and the registry
// (FrameCreated runs here, the section's own start), and finally the Tags
// of its controls move by 100 x FrameIndex.

// Qt first: the meta-object compiler reads the language level from it.
#include <QFrame>
#include <QList>
#include <QScrollArea>

#include "transfer/UDataTransferPITIntf.h"

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QScrollBar;
class TImage;
class TPITFormul;
class TSpeedButton;
class IDataTransferItem;

namespace uPodsumowanie {
class IPodsumowanieControl;
}

// The one-column grid of the summary page: its rows follow one another
// from the top, each holding one control at the row's absolute height (or
// the control's own height when the row is not absolute).
class TPodsumowanieGridPanelLayout : public QWidget {
  Q_OBJECT

 public:
  struct TRowItem {
    QWidget* Control = nullptr;
    bool Absolute = false;
    int Value = 0;
  };

  explicit TPodsumowanieGridPanelLayout(QWidget* Parent = nullptr);
  ~TPodsumowanieGridPanelLayout() override;

  // Removes every row (the controls stay where they are).
  void ResetGrid();
  // Adds the control in a new last row; answers that row.
  int AddControl(QWidget* Control);
  // Removes the control's row (nothing when it has none).
  void RemoveControl(QWidget* Control);
  int RowCount() const { return int(FRows.size()); }
  TRowItem& Row(int Index) { return FRows[std::size_t(Index)]; }
  int RowOf(const QWidget* Control) const;
  void SetRowValue(int Index, int Value);
  // The grid's height becomes the sum of its controls' heights; then
  // OnUpdateHeight.
  void UpdateHeight();
  std::function<void()> OnUpdateHeight;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Relayout();

  std::vector<TRowItem> FRows;
  bool FRelayout = false;
};

// The summary page's scroll area; a focused summary control is scrolled
// into view inside it.
class TPodsumowanieScrollBox : public QScrollArea {
  Q_OBJECT

 public:
  explicit TPodsumowanieScrollBox(QWidget* Parent = nullptr);
  QScrollBar* HScrollBar() const;
  QScrollBar* VScrollBar() const;
};

class TPodsumowanieBaseFrame : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kDesignedWidth = 608;
  static constexpr int kDesignedHeight = 162;
  static constexpr int kTopBarHeight = 20;

  // Builds the caption bar and the content area and makes this the frame
  // whose controls are being made. Sections are made through Create.
  explicit TPodsumowanieBaseFrame(QWidget* AOwner);
  ~TPodsumowanieBaseFrame() override;

  // Makes a section of class T over AOwner (a grid takes it as its next
  // row). Should T's constructor throw, nothing stays registered and the
  // exception goes on to the caller.
  template <class T, class... A>
  static T* Create(QWidget* AOwner, A&&... Args);

  // The summary controls made while this frame was built.
  const QList<uPodsumowanie::IPodsumowanieControl*>& ControlList() const { return FControlList; }
  bool Expanded() const { return FExpanded; }
  virtual void SetExpanded(bool Value);
  int FrameIndex() const { return FFrameIndex; }
  // Some control of the frame has an item with messages.
  bool HasErrors() const;
  TKogoDanePIT Kogo() const { return FKogo; }
  virtual void SetKogo(TKogoDanePIT Value);
  // Runs after the grid took the frame's new height (empty here).
  virtual void HeightChanged() {}

  // Appends " podatnika" or " małżonka" to the caption (of the document's
  // person for the first form).
  void AddKogoToCaption(TPITFormul* Document);
  void AddKogoToCaption(TKogoDanePIT Kogo);
  void ExpanderButtonClick();

  QFrame* TopBar() const { return FTopBar; }
  QLabel* ItemCaption() const { return FItemCaption; }
  TImage* ExpanderImage() const { return FExpanderImage; }
  TSpeedButton* ExpanderButton() const { return FExpanderButton; }
  QWidget* Content() const { return FContent; }
  TPodsumowanieGridPanelLayout* GridPanelLayout() const { return FGridPanelLayout; }
  // The grid row whose height follows the frame's; -1 without a grid.
  int GridRow() const;
  int HeightInternal() const { return FHeightInternal; }
  // Sets the expanded height (a section that computes its height).
  void SetHeightInternal(int Value);

  // The registry's bookkeeping (called by the summary controls).
  void AddControl(uPodsumowanie::IPodsumowanieControl* Control);
  void RemoveControl(uPodsumowanie::IPodsumowanieControl* Control);

 protected:
  // The section's own start, once it is in its grid and registered.
  virtual void FrameCreated() {}
  void resizeEvent(QResizeEvent* Event) override;

 private:
  friend class TPodsumowanieGridPanelLayout;
  void FinishLoading();
  void AfterConstruction();
  void ShowExpanderIcon();
  void UpdateGridCell();

  bool FExpanded = false;
  int FFrameIndex = 0;
  QList<uPodsumowanie::IPodsumowanieControl*> FControlList;
  TPodsumowanieGridPanelLayout* FGridPanelLayout = nullptr;
  TKogoDanePIT FKogo = kogo_podatnika;
  int FHeightInternal = kDesignedHeight;
  bool FLoaded = false;

  QFrame* FTopBar = nullptr;
  QLabel* FItemCaption = nullptr;
  TImage* FExpanderImage = nullptr;
  TSpeedButton* FExpanderButton = nullptr;
  QWidget* FContent = nullptr;
};

// Every live section frame, in creation order.
const QList<TPodsumowanieBaseFrame*>& PodsumowanieFrameList();
// The frame being built (its controls join it), nullptr when none.
TPodsumowanieBaseFrame* CurrentPodsumowanieFrame();
// Sets it around the building of row frames of a section; answers the
// former value to put back.
TPodsumowanieBaseFrame* SetCurrentPodsumowanieFrame(TPodsumowanieBaseFrame* Frame);
// Sets the frame being built for a scope and puts the former one back.
class TCurrentPodsumowanieFrameScope {
 public:
  explicit TCurrentPodsumowanieFrameScope(TPodsumowanieBaseFrame* Frame)
      : FFormer(SetCurrentPodsumowanieFrame(Frame)) {}
  ~TCurrentPodsumowanieFrameScope() { SetCurrentPodsumowanieFrame(FFormer); }
  TCurrentPodsumowanieFrameScope(const TCurrentPodsumowanieFrameScope&) = delete;
  TCurrentPodsumowanieFrameScope& operator=(const TCurrentPodsumowanieFrameScope&) = delete;

 private:
  TPodsumowanieBaseFrame* FFormer;
};

// Frees every registered section frame, last registered first.
void FreePodsumowanieFrames();
// Scrolls the summary page so that a focused control lies 50 pixels clear
// of the visible top and bottom (nothing outside a summary scroll box).
void ScrollPodsumowanieControlIntoView(QWidget* Control);
// AnalyticMalzonek for the spouse's side of a PIT/O annex of a joint scale
// return, AnalyticPodatnik otherwise.
QString ChooseKogoAnalytic(TPITFormul* Document, TKogoDanePIT Kogo, const QString& AnalyticPodatnik,
                           const QString& AnalyticMalzonek);
// True for an item without a breakdown; with one, whether its lines marked
// disabled add up to something.
bool HasNonzeroDisabledSumator(IDataTransferItem* Item);

template <class T, class... A>
T* TPodsumowanieBaseFrame::Create(QWidget* AOwner, A&&... Args) {
  TCurrentPodsumowanieFrameScope scope(nullptr);
  T* frame = new T(AOwner, std::forward<A>(Args)...);
  TPodsumowanieBaseFrame* base = frame;
  try {
    base->FinishLoading();
    base->FrameCreated();
    base->AfterConstruction();
  } catch (...) {
    delete frame;
    throw;
  }
  return frame;
}
