#pragma once

// The dictionary pick list of a box: the dictionary of the box's list type
// as a tree with a search box. The first build preselects the line that
// matches the box's text; later builds, 250 ms after the last key, keep
// only the lines that hold the search text. Comparisons fold only the
// letters a-z to capitals, so Polish letters compare as written.

#include "formview/tooltip/uTooltipCommon.h"
#include "formview/tooltip/uTreeViewInternal.h"

#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// One line of a built list: its text, its record index (-1: a heading),
// the line it stands under (-1: the top level, always an earlier line).
struct TListLine {
  QString Text;
  int Tag = -1;
  int Parent = -1;
  bool Selected = false;
  bool Expanded = false;
  bool Hidden = false;
};

struct TListBuild {
  std::vector<TListLine> Lines;
  // The selected line is to be scrolled into view (the tax offices).
  bool ScrollToSelected = false;
};

// a-z to A-Z, every other character as it is.
QString FoldAscii(const QString& text);
// The tables the list type reads that load in the background.
std::vector<TDictionaryTable> ListTypeTables(TListType type);
// The lines of a list type: with `select` every record and the line
// matching `value` selected; otherwise the records whose filter text holds
// `value` (all for an empty one).
TListBuild BuildTooltipList(const IDictionaryModule* dictionaries, TListType type, const QString& value,
                            bool select);

// Opens the pick list; true with the chosen line's record index in `index`
// when accepted. False without a window for ltNull and while a list is
// open. Exceptions end it with the acceptance reached so far.
bool ShowListTooltip(QWidget* owner, const QString& userSymbol, const QString& value, int& index, TListType type);
// After an accepted tax-office pick: the office line (not its address
// line) was chosen.
bool ListTooltipOfficeLineChosen();

class TFormulTooltipListForm : public TFormulTooltipForm {
 public:
  static constexpr int kSearchDelayMs = 250;

  TFormulTooltipListForm(QWidget* owner, const QString& userSymbol, const QString& value, TListType type);

  TTreeView* ListTreeView() const { return FTree; }
  QLineEdit* ListSearchEdit() const { return FSearch; }
  QTimer* ListSearchTimer() const { return FSearchTimer; }
  QToolButton* ClearButton() const { return FClearButton; }
  QLabel* SearchIcon() const { return FSearchIcon; }
  TTooltipButton* AcceptButton() const { return FAcceptButton; }
  TTooltipButton* CloseButton() const { return FCloseButton; }
  // The dictionaries are still loading: the tree shows the busy line.
  bool Waiting() const { return FWaiting; }
  TListType ListType() const { return FListType; }
  // The record index of the accepted line (-1 before).
  int ChosenIndex() const { return FChosenIndex; }
  bool OfficeLineChosen() const { return FOfficeLine; }
  // Builds the list now (the search timer's work).
  void BuildList();
  void AcceptClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void WaitForDictionaries();
  void SearchTextChanged();

  TTreeView* FTree = nullptr;
  QLineEdit* FSearch = nullptr;
  QTimer* FSearchTimer = nullptr;
  QTimer* FMoveToSelectedTimer = nullptr;
  QTimer* FWaitTimer = nullptr;
  QToolButton* FClearButton = nullptr;
  QLabel* FSearchIcon = nullptr;
  TTooltipButton* FAcceptButton = nullptr;
  TTooltipButton* FCloseButton = nullptr;
  TListType FListType = ltNull;
  bool FSelect = true;
  bool FWaiting = false;
  bool FScrollPending = false;
  int FChosenIndex = -1;
  bool FOfficeLine = false;
};
