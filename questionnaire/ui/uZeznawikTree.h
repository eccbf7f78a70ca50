#pragma once

// The questionnaire tree: the "add" strip, the slot of the two-person menu
// and one list of everything the user has entered, grouped by section (the
// controller's topic items and collections, then the payers' forms of both
// persons). The tree can also show one payer's form in place of the
// questionnaire content, on a temporary settlement document of the current
// set, with a snapshot for Cancel.
//
// Also here: the collapsible section of a collection frame
// (TZeznawikExpander) and the scroll box that holds the questionnaire
// content (TZeznawikScrollBox).

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"

#include "formview/uListBoxInternal.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QGridLayout;
class QLabel;
class QTimer;
class TImage;
class TPITFormul;
class TRozliczenie;
class TSpeedButton;
class TWidokStronFormularzy;
class TZeznawikExpander;

// The child relief's UI classes derive from these, so that the tree knows
// them without knowing the topic unit: the child-relief item (its first
// collection holds the children), a child item, and the children's
// collection (which has no row of its own).
class IZeznawikUlgaNaDzieciItem {
 public:
  virtual ~IZeznawikUlgaNaDzieciItem() = default;
};
class IZeznawikUlgaNaDzieciDzieckoItem {
 public:
  virtual ~IZeznawikUlgaNaDzieciDzieckoItem() = default;
};
class IZeznawikUlgaNaDzieciDzieckoCollection {
 public:
  virtual ~IZeznawikUlgaNaDzieciDzieckoCollection() = default;
};

// What the tree asks of the questionnaire's main frame, of the main window
// and of the core. Empty members do nothing (a question answers yes).
struct TZeznawikTreeServices {
  // Pending edits of the open frames are resolved; empty: the controller's
  // question, else yes.
  std::function<bool()> CheckDialog;
  // The item delete question for the row's text; empty: the
  // questionnaire's own delete question.
  std::function<bool(const QString& Caption)> ItemDeleteDialog;
  // An undo snapshot; empty: the controller's.
  std::function<void()> SaveUndoRedo;
  // The main frame shows the section of the row; the overview of all
  // sections; re-finds the shown section after a rebuild.
  std::function<void(TListBoxItemInternal* Row)> SetRootLayoutListBoxItem;
  std::function<void()> ShowAllRootLayoutInternal;
  std::function<void()> RootLayoutUpdateFromTree;
  // The main frame's guide placeholder.
  std::function<void()> ShowSamePrzewodnik;
  // The main frame's Accept/Cancel bar of a shown form.
  std::function<void(bool Visible)> SetAcceptCancelVisible;
  // The main frame's messages panel of the shown form; true from the query
  // when it holds a message other than information for the document.
  std::function<void()> ShowFormulMessagePanel;
  std::function<void()> HideFormulMessagePanel;
  std::function<bool(TPITFormul* Formul)> FormulMessagesWithoutInfo;
  // The main window's all-errors check box.
  std::function<bool()> AllErrors;
  std::function<void(bool)> SetAllErrors;
  // The user is shown the questionnaire's messages (the main window's
  // "visible by user" mark and the main frame's messages panel).
  std::function<void()> ShowMessagesVisibleByUser;
  // The core's open settlement (nullptr clears it).
  std::function<void(TRozliczenie*)> SetCoreRozliczenie;
  // The amounts-split settings of a person.
  std::function<void(TKogoDanePIT Kogo)> ShowFormulSettingForm;
  // The controller's deferred rebuild of the advances: start, stop.
  std::function<void()> ReloadZaliczki;
  std::function<void()> ReloadZaliczkiTimerStop;
  // A frame is brought into view and its first control focused.
  std::function<void(QWidget* Frame)> ShowFrame;
};

class TZeznawikTree;

// One row of the tree: an item or collection of the questionnaire, a
// section or form-kind group, or a payer's form.
class TZeznawikListViewItemInternal : public TListBoxItemInternal {
 public:
  TZeznawikListViewItemInternal(TZeznawikTree* Tree, TListBoxInternal* List);
  ~TZeznawikListViewItemInternal() override;

  TZeznawikBaseClass* ZeznawikBaseClass() const { return FZeznawikBaseClass; }
  void SetZeznawikBaseClass(TZeznawikBaseClass* Value) { FZeznawikBaseClass = Value; }
  bool FormulItem() const { return FFormulItem; }
  uZeznawik::TFormularzWejsciowyType FormularzWejsciowyType() const { return FFormularzWejsciowyType; }
  TKogoDanePIT Kogo() const { return FKogo; }
  int Index() const { return FIndex; }
  void SetFormul(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index);
  // A section group or a form-kind group: a click shows the section.
  bool SectionRow = false;

  // The row's buttons (the split button exists once needed).
  TSpeedButton* AddButton() const { return FAddButton; }
  TSpeedButton* DeleteButton() const { return FDeleteButton; }
  TSpeedButton* InputFormulButton() const { return FInputFormulButton; }
  bool AddButtonVisible() const;
  bool DeleteButtonVisible() const;
  bool InputFormulButtonVisible() const;
  // Which buttons the row offers at all.
  bool WantsAdd() const;
  bool WantsDelete() const;
  bool WantsInputFormul() const;
  // Shows the buttons the row offers, or hides them all.
  void UpdateButtons(bool Show);
  // Shown: hovered, selected or holding a selected row.
  bool HoldsSelection() const;

  void DoSelect() override;
  void DoUnselect() override;
  void DoDelayedClick() override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  friend class TZeznawikTree;
  QWidget* MakeButtonBox(const QString& Icon, const QString& Hint, TSpeedButton*& Button);
  bool ParentItemIsFormul() const;

  TZeznawikTree* FTree;
  TZeznawikBaseClass* FZeznawikBaseClass = nullptr;
  QWidget* FAddRectangle = nullptr;
  TSpeedButton* FAddButton = nullptr;
  QWidget* FDeleteRectangle = nullptr;
  TSpeedButton* FDeleteButton = nullptr;
  QWidget* FInputFormulRectangle = nullptr;
  TSpeedButton* FInputFormulButton = nullptr;
  bool FFormulItem = false;
  uZeznawik::TFormularzWejsciowyType FFormularzWejsciowyType = uZeznawik::fwtNull;
  TKogoDanePIT FKogo = kogo_podatnika;
  int FIndex = 0;
  // The form is the first PIT-11, or the first PIT-40A/11A of a person
  // without PIT-11 (the split button's rows).
  bool FSplitRow = false;
};

class TZeznawikTree : public QFrame, public uZeznawik::IZeznawikTree, public uZeznawik::IZeznawikFormulTree {
 public:
  // The tree becomes the controller's tree and payers'-form tree; the
  // controller must outlive it.
  explicit TZeznawikTree(QWidget* AOwner, uZeznawik::TZeznawik* Zeznawik);
  // Clears the controller's tree references.
  ~TZeznawikTree() override;

  uZeznawik::TZeznawik* Zeznawik() const { return FZeznawik; }
  TZeznawikTreeServices Services;

  TListBoxInternal* ListBoxInternal() const { return FListBoxInternal; }
  QWidget* Menu() const { return FMenu; }
  // Puts the two-person menu container into its slot (not owned before).
  void SetMenu(QWidget* Menu);
  bool IsMenuOpen() const { return FMenuIsOpen; }
  void SetMenuOpen(bool Value) { FMenuIsOpen = Value; }
  QLabel* AddDataLabel() const { return FAddDataLabel; }
  TSpeedButton* PrzewodnikButton() const { return FPrzewodnikButton; }

  // The rebuild does nothing while set (the controller's tree lock).
  bool LockUpdate() const;
  void SetLockUpdate(bool Value);
  bool ShowAllRootLayoutAfterUpdate = false;
  // The payers' forms per person counted by the last rebuild.
  int PIT11PodatnikCount = 0, PIT11MalzonekCount = 0, PITRPodatnikCount = 0, PITRMalzonekCount = 0;
  int PIT40A11APodatnikCount = 0, PIT40A11AMalzonekCount = 0, PIT8CPodatnikCount = 0, PIT8CMalzonekCount = 0;

  // --- IZeznawikTree --------------------------------------------------------------------
  void UpdateTree() override;
  void ForgetZeznawik() override { FZeznawik = nullptr; }
  // The person menus follow the settlement kind.
  void UpdateMenuToRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) override;
  // The rebuild 1 ms later with the main window's interface locked meanwhile.
  void UpdateTreeTimer();
  bool UpdatePending() const;

  // --- IZeznawikFormulTree --------------------------------------------------------------
  bool ShowsFormul(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo) override;
  bool ClickTopLevelFormul(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo) override;
  void ShowLastFormularz(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo) override;

  // --- finding and selecting -------------------------------------------------------------
  void Select(TZeznawikBaseClass* ZeznawikItem, bool Click);
  void Select(const QString& Text, bool Click);
  TZeznawikListViewItemInternal* FindTreeItem(TZeznawikBaseClass* ZeznawikItem) const;
  // The row of the shown form (nullptr when none is shown).
  TZeznawikListViewItemInternal* FindFormulItem() const;
  void SelectFormul();
  void SelectZeznawikItem();
  // Selects the shown form's row when Formul is the shown document.
  void SelectPITFormul(TPITFormul* Formul);
  void Unselect();
  bool IsSelected(TZeznawikBaseClass* ZeznawikBaseClass) const;
  // The rows in display order.
  QList<TZeznawikListViewItemInternal*> Rows() const;

  // --- a shown payer's form --------------------------------------------------------------
  void ShowFormularz(uZeznawik::TFormularzWejsciowyType ParentFormularzType, TKogoDanePIT ParentKogo,
                     int ParentIndex, uZeznawik::TFormularzWejsciowyType FormularzType, TKogoDanePIT Kogo, int Index,
                     bool ShowDialog);
  bool DeleteFormul(uZeznawik::TFormularzWejsciowyType ParentFormularzWejsciowyType, TKogoDanePIT ParentKogo,
                    int ParentIndex, uZeznawik::TFormularzWejsciowyType FormularzWejsciowyType, TKogoDanePIT Kogo,
                    int Index);
  bool CanHideFormularz() override;
  void HideFormularz(bool UpdateZeznawik) override;
  void RevertFormulXML() override;
  void FreeItemsToDelete() {}

  TWidokStronFormularzy* ActualWidokStronFormularzy() const;
  TRozliczenie* ActualRozliczenie() const { return FRozliczenie.get(); }
  TPITFormul* ActualPITFormul() const { return FPITFormul; }
  const QString& ActualFormulXML() const { return FFormulXML; }
  uZeznawik::TFormularzWejsciowyType FormularzType() const { return FFormularzType; }
  TKogoDanePIT FormularzKogo() const { return FFormularzKogo; }
  int FormularzIndex() const { return FFormularzIndex; }

  // A delete is waiting for its timer (one at a time for all rows).
  static bool DeletePending();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TZeznawikListViewItemInternal;
  TZeznawikListViewItemInternal* NewRow(TListBoxItemInternal* Parent, const QString& Text);
  TZeznawikListViewItemInternal* SectionRow(TZeznawikCollectionType Type);
  TZeznawikListViewItemInternal* FindChild(TListBoxItemInternal* Parent, TZeznawikBaseClass* Mirror) const;
  void VisitItem(TZeznawikItem* Item, TZeznawikListViewItemInternal* Parent, TZeznawikCollectionType Type);
  void VisitCollection(TZeznawikCollection* Collection, TZeznawikListViewItemInternal* Parent,
                       TZeznawikCollectionType Type);
  void AddFormulRows();
  TZeznawikListViewItemInternal* FormulGroup();
  int CountForms(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo) const;
  void StoreCount(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Count);
  TPITFormul* FindDocument(uZeznawik::TFormularzWejsciowyType ParentType, TKogoDanePIT ParentKogo, int ParentIndex,
                           uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index) const;
  std::vector<TZeznawikItem*> OpenFrameItems() const;
  void FreeOpenFrames(TZeznawikItem* Keep);
  bool AskCheckDialog();
  bool AskItemDeleteDialog(const QString& Caption);
  void ShowFrame(QWidget* Frame);
  void SaveUndoRedo();
  void SetLockInterface(bool Value);

  // Row actions.
  void SectionClick(TZeznawikListViewItemInternal* Row);
  void Activate(TZeznawikListViewItemInternal* Row);
  void AddClick(TZeznawikListViewItemInternal* Row);
  void DeleteClick(TZeznawikListViewItemInternal* Row);
  void DeleteNow(QPointer<TZeznawikListViewItemInternal> Row);
  void RowHovered(TZeznawikListViewItemInternal* Row);
  void SelectionChanging();

  uZeznawik::TZeznawik* FZeznawik;
  bool FOwnLockUpdate = false;
  bool FUpdating = false;
  QGridLayout* FGrid;
  QWidget* FAddLayout;
  TImage* FAddDataImage;
  TImage* FAddDataSmallImage;
  QLabel* FAddDataLabel;
  TSpeedButton* FPrzewodnikButton;
  QPointer<QWidget> FMenu;
  bool FMenuIsOpen = false;
  QFrame* FTreeView;
  TListBoxInternal* FListBoxInternal;
  QTimer* FUpdateTimer;
  // One rebuild's groups.
  std::map<int, TZeznawikListViewItemInternal*> FSections;
  std::map<int, TZeznawikListViewItemInternal*> FFormulKinds;

  std::unique_ptr<TRozliczenie> FRozliczenie;
  QPointer<TWidokStronFormularzy> FWidokStronFormularzy;
  TPITFormul* FPITFormul = nullptr;
  QString FFormulXML;
  bool FFormulShown = false;
  uZeznawik::TFormularzWejsciowyType FParentFormularzType = uZeznawik::fwtNull;
  TKogoDanePIT FParentFormularzKogo = kogo_podatnika;
  int FParentFormularzIndex = 0;
  uZeznawik::TFormularzWejsciowyType FFormularzType = uZeznawik::fwtNull;
  TKogoDanePIT FFormularzKogo = kogo_podatnika;
  int FFormularzIndex = 0;
};

// The row texts of the payers' forms. Name is the payer's name as the form
// holds it.
QString ZeznawikFormulRowText(uZeznawik::TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index,
                              const QString& Name);

// The collapsible section in which a collection frame shows its item frames.
class TZeznawikExpander : public QFrame, public uZeznawikControls::IZeznawikExpander {
 public:
  static constexpr int kTopBarHeight = 25;

  explicit TZeznawikExpander(QWidget* AOwner = nullptr);

  QWidget* TopBar() const { return FTopBar; }
  TSpeedButton* TriggerButton() const { return FTriggerButton; }
  TImage* ListIcon() const { return FListIcon; }
  QLabel* TextLabel() const { return FTextLabel; }
  QWidget* AddRectangle() const { return FAddRectangle; }
  QLabel* AddLabel() const { return FAddLabel; }
  TSpeedButton* AddButton() const { return FAddButton; }
  QWidget* Container() const { return FContainer; }

  TZeznawikCollection* ZeznawikCollection() const { return FZeznawikCollection; }
  void SetZeznawikCollection(TZeznawikCollection* Value) { FZeznawikCollection = Value; }
  std::function<void(TZeznawikExpander*)> OnExpand;
  // Asked to recompute the content size when the expander changes (the
  // main frame's, for an expander of a collection frame).
  std::function<void()> UpdateContentSize;

  bool IsExpanded() const { return FExpanded; }
  void SetIsExpanded(bool Value);
  QString Text() const;
  void SetText(const QString& Value);
  bool ExpanderEnabled() const;
  void SetExpanderEnabled(bool Value);
  // Focusing a control inside opens the expander.
  void ExpandForControl() override { SetIsExpanded(true); }
  // With CanExpand: the bar plus the item frames, expanded exactly when
  // there are any; else the bar, plus the frames while expanded.
  void UpdateSize(bool CanExpand);

  // The height, remembered while expanded (unscaled, see the .cpp).
  void SetHeight(int Value);
  int Height() const { return height(); }
  // The remembered height before scaling by the user's font size.
  int ExpandedHeight() const { return FExpandedHeight; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double FontFactor() const;

  bool FUpdatingSize = false;
  QWidget* FTopBar;
  TImage* FListIcon;
  TSpeedButton* FTriggerButton;
  QLabel* FTextLabel;
  QWidget* FAddRectangle;
  TImage* FAddImage;
  QLabel* FAddLabel;
  TSpeedButton* FAddButton;
  QWidget* FContainer;
  TZeznawikCollection* FZeznawikCollection = nullptr;
  bool FExpanded = false;
  int FExpandedHeight = 0;
  QString FText;
};

// The scroll box of the questionnaire content.
class TZeznawikScrollBox : public QScrollArea {
 public:
  static constexpr int kMargin = 50;

  explicit TZeznawikScrollBox(QWidget* AOwner = nullptr);
  QScrollBar* HScrollBar() const;
  QScrollBar* VScrollBar() const;
  // Scrolls so that the control shows with 50 px margins (as far as it
  // fits).
  void SetScreenToControl(QWidget* Control);
};
