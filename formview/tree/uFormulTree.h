#pragma once

// The main window's panel of the open settlement's form documents: the
// returns with their annexes below them, grouped by person when the spouses
// settle separately. From it the user opens a form, adds forms and annexes
// through a menu built from the settlement's form structure, deletes them
// after a question, switches a return between PIT-36 and PIT-37 or a
// payment statement between its two variants, and moves a PIT/D annex
// (with its PIT-2K) to another return.

#include "document/UFormul.h"
#include "document/UFormulStructure.h"
#include "formview/tree/uFormulMenu.h"
#include "formview/tree/uFormulTreeHost.h"
#include "formview/uFormulComponents.h"
#include "formview/uListBoxInternal.h"

#include <QFrame>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLabel;
class TFormulTree;
class TFormulTreeViewItem;

enum TFormulTreeType { fttUndef, fttPodatnika, fttMalzonka, fttWspolnie };

// Sender, the document about to be switched, Allow (true on entry; false
// cancels the switch).
using TFormulSkalaChangeEvent = std::function<void(QObject* Sender, TPITFormul* Formul, bool& Allow)>;

// The identifiers of the legal texts behind the header link.
extern const char16_t* const kJakiFormularzIds[6];

class TFormulTree : public QFrame {
 public:
  static constexpr int kCaptionDescriptionLength = 25;

  explicit TFormulTree(QWidget* AOwner = nullptr, IFormulTreeHost* Host = nullptr);
  ~TFormulTree() override;

  TFormulTreeType FormulTreeType() const { return FFormulTreeType; }
  void SetFormulTreeType(TFormulTreeType Value) { FFormulTreeType = Value; }
  TListBoxInternal* TreeView() const { return FTreeView; }
  TFormulMenu* FormulMenu() const { return FFormulMenu; }
  IFormulTreeHost* Host() const { return FHost; }

  void UpdateTree();
  void Clear();
  void OpenAddMenu();
  void ClosePopupMenu();
  void PopupActiveItem();
  void SelectFormul(TPITFormul* Formul);
  int GetCount(TFormulTreeViewItem* Parent) const;
  TFormulTreeViewItem* GetItem(TFormulTreeViewItem* Parent, int Index) const;
  bool FormulExistsInTreeView(TFormulTreeViewItem* Parent, TPITFormul* PITFormul) const;
  void UpdateCaption(TPITFormul* PITFormul, bool UpdateHeight = false);
  void UpdateErrorColorItems();

  // The item of a document, none when it has none.
  TFormulTreeViewItem* ItemOf(TPITFormul* PITFormul) const;
  TFormulTreeViewItem* TreeViewItemPodatnika() const { return FTreeViewItemPodatnika; }
  TFormulTreeViewItem* TreeViewItemMalzonek() const { return FTreeViewItemMalzonek; }
  const QList<TFormulTreeViewItem*>& TreeViewItems() const { return FTreeViewItems; }
  const QStringList& ExpandedItemsList() const { return FExpandedItemsList; }

  // The add handler: for the add-form buttons (Sender the button's
  // rectangle) and the items' add buttons (Item set).
  void AddFormulClick(QWidget* Sender, TFormulTreeViewItem* Item = nullptr);
  // The delete button of an item.
  void DeleteClick(TFormulTreeViewItem* Item);
  // The switch of a return or a statement (deferred by 1 ms).
  void ChangeSkalaClick(TPITFormul* Formul, TFormulTreeViewItem* Item = nullptr);

  // The deferred steps at once (tests; the timers run them otherwise).
  void RunPendingDelete();
  void RunPendingSkalaChange();
  QTimer* DeleteItemTimer() const { return FDeleteItemTimer; }
  QTimer* SkalaChangeTimer() const { return FOnFormulSkalaChangeTimer; }

  TRectangle* AddFormulRectangle() const { return FAddFormulRectangle; }
  TRectangle* AddFormulRectangleMalzonek() const { return FAddFormulRectangleMalzonek; }
  QLabel* AddFormulLabel() const { return FAddFormulLabel; }
  QLabel* LabelJakiFormularz() const { return FLabelJakiFormularz; }

  std::function<void(TFormulTreeViewItem*)> OnItemClick;
  std::function<void(TFormulTree*)> OnFormulTreeUpdate;
  TFormulSkalaChangeEvent OnFormulSkalaChange;

  // Every tree of the process (the messages refresh recolours them all).
  static const QList<TFormulTree*>& Trees();

  // The PIT/D move: the annex (and its return's PIT-2K) go to Target's
  // person on Target; the copies are made before the originals go, and a
  // failure keeps the originals. True when moved.
  bool MovePITD(TPITFormul* Source, TPITFormul* Target);
  // The annex's text with the taxpayer's and the spouse's paths exchanged
  // where both occur.
  static QString SwapPersons(const QString& Xml);
  // How a copy of an annex is added to a return's collection during the
  // move (a document, or none when the collection refuses).
  std::function<TPITFormul*(TFormulCollection* Collection, TKogoDanePIT Kogo)> AddMovedCopy =
      [](TFormulCollection* Collection, TKogoDanePIT Kogo) { return Collection->AddFormul(Kogo); };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TFormulTreeViewItem;
  TRectangle* MakeAddButton(const QString& Caption, QLabel*& Label);
  void AddFormuls(const std::vector<TFormulCollection*>& Collections, TFormulTreeViewItem* Parent);
  void FillMenu(TFormulMenu* Menu, const TFormulStructure& Entry, TFormulMenuItem* Owner, bool& OpSeparator,
                bool& PayerSeparator);
  void DoDeleteItem();
  void DoSkalaChange();
  void SwitchReturn(TPITFormul* Formul);
  void SwitchStatement(TPITFormul* Formul);
  void HideButtonsExcept(TFormulTreeViewItem* Keep);
  TKogoDanePIT AddButtonPerson(QWidget* Sender) const;

  IFormulTreeHost* FHost;
  TFormulTreeType FFormulTreeType = fttUndef;
  TListBoxInternal* FTreeView;
  QList<TFormulTreeViewItem*> FTreeViewItems;
  TPITFormul* FSelectedFormul = nullptr;
  TFormulTreeViewItem* FTreeViewItemPodatnika = nullptr;
  TFormulTreeViewItem* FTreeViewItemMalzonek = nullptr;
  QTimer* FDeleteItemTimer;
  TFormulTreeViewItem* FDeletingItem = nullptr;
  QTimer* FOnFormulSkalaChangeTimer;
  TPITFormul* FChangeSkalaFormul = nullptr;
  TFormulTreeViewItem* FChangeUSPWItem = nullptr;
  TRectangle* FAddFormulRectangle = nullptr;
  QLabel* FAddFormulLabel = nullptr;
  TRectangle* FAddFormulRectangleMalzonek = nullptr;
  QLabel* FAddFormulLabelMalzonek = nullptr;
  TFormulMenu* FFormulMenu;
  QWidget* FLayoutLinkLabels = nullptr;
  QLabel* FLabelJakiFormularz = nullptr;
  QStringList FExpandedItemsList;
};

class TFormulTreeViewItem : public TListBoxItemInternal {
 public:
  static constexpr int kNoKogo = 255;

  TFormulTreeViewItem(TFormulTree* Tree);
  ~TFormulTreeViewItem() override;

  TFormulTree* FormulTree() const { return FFormulTree; }
  TPITFormul* PITFormul() const { return FPITFormul; }
  void SetPITFormul(TPITFormul* Value);
  TFormulCollection* FormulCollection() const { return FFormulCollection; }
  void SetFormulCollection(TFormulCollection* Value) { FFormulCollection = Value; }
  int Kogo() const { return FKogo; }
  void SetKogo(int Value) { FKogo = Value; }

  TRectangle* ChangeSkalaButton() const { return FChangeSkalaFormul; }
  TRectangle* AddButton() const { return FAddButton; }
  TRectangle* DeleteButton() const { return FDeleteButton; }
  // The transparent button over the whole item that takes the presses while
  // the item is coloured by its errors and shows its buttons.
  TSpeedButton* StyleSpeedButton() const { return FStyleSpeedButton; }
  bool StyleSpeedButtonHitTest() const;
  TFormulMenu* MovePITDMenu() const { return FMovePITDMenu; }

  // Shows the buttons that are useful for this item (UpdateButtons) or hides
  // them all.
  void UpdateButtons();
  void HideButtons();
  // The move menu's entries, rebuilt from the tree's returns.
  void RebuildMoveMenu();
  // The move to the menu entry's return (deferred by 1 ms).
  void ChooseMoveTarget(TPITFormul* Target);
  void RunPendingMove();
  // The background under the error colouring (0 when uncoloured).
  quint32 ErrorColor() const { return FErrorColor; }
  void UpdateErrorColor();

  void DoSelect() override;
  void DoUnselect() override;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TRectangle* MakeButton(const QString& Icon, int Padding);
  // The style button takes presses exactly while the error colouring is on
  // and a button of the item is shown.
  void UpdateStyleSpeedButton();
  void StyleSpeedButtonPress(const QPoint& At);
  bool IsPITD() const;

  TFormulTree* FFormulTree;
  TPITFormul* FPITFormul = nullptr;
  TFormulCollection* FFormulCollection = nullptr;
  int FKogo = kNoKogo;
  TRectangle* FChangeSkalaFormul;
  TRectangle* FAddButton;
  TRectangle* FDeleteButton;
  TSpeedButton* FStyleSpeedButton;
  TFormulMenu* FMovePITDMenu = nullptr;
  QTimer* FMovePITDMenuTimer = nullptr;
  TPITFormul* FMovePITDSource = nullptr;
  TPITFormul* FMovePITDDesc = nullptr;
  quint32 FErrorColor = 0;
};
