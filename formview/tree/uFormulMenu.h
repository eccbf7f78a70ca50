#pragma once

// The forms tree's pop-up menu: a shadowed panel holding a column of items,
// each of which adds a form document to its collection, asks the tree to
// switch a document into another form, carries a caption line (separator)
// or opens a cascading sub-menu to its right after the pointer rests on it.

#include "document/UFormul.h"
#include "formview/tree/uFormulTreeHost.h"
#include "formview/uComponents.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

class QLabel;
class QVBoxLayout;
class TFormulMenuItem;

class TFormulMenu : public QFrame {
 public:
  static constexpr int kInitialWidth = 50;
  static constexpr int kItemHeight = 25;

  // AOwner: the widget whose window shows the menu.
  explicit TFormulMenu(QWidget* AOwner, IFormulTreeHost* Host = nullptr);
  ~TFormulMenu() override;

  TFormulMenuItem* Add(const QString& Text);
  void Clear();
  const QList<TFormulMenuItem*>& Items() const { return FFormulMenuItemList; }
  int Count() const { return int(FFormulMenuItemList.size()); }

  TFormulMenuItem* OwnerItem() const { return FOwnerItem; }
  IFormulTreeHost* Host() const { return FHost; }

  // Placed below the target (a sub-menu: to the right of its item).
  void PlaceAt(QWidget* Target, bool ToTheRight = false);
  bool IsOpen() const { return FOpen; }
  void SetIsOpen(bool Value);
  void Popup() { SetIsOpen(true); }
  void ClosePopup() { SetIsOpen(false); }
  // Closes this menu and every menu above it.
  void CloseAll();

  void SetMenuWidth(int Value);
  QFrame* Container() const { return FContainer; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TFormulMenuItem;
  void Relayout();
  bool ContainsGlobal(const QPoint& p) const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  TFormulMenuItem* FOwnerItem = nullptr;
  QFrame* FContainer;
  TShadowEffect* FShadowEffect;
  QList<TFormulMenuItem*> FFormulMenuItemList;
  IFormulTreeHost* FHost;
  QPointer<QWidget> FTarget;
  bool FToTheRight = false;
  bool FOpen = false;
};

class TFormulMenuItem : public TSpeedButton {
 public:
  static constexpr int kExpandDelayMs = 500;

  explicit TFormulMenuItem(TFormulMenu* FormulMenu);
  ~TFormulMenuItem() override;

  TFormulMenuItem* Add(const QString& Text);
  TFormulMenu* OwnerFormulMenu() const { return FOwnerFormulMenu; }
  TFormulMenu* SubMenu() const { return FFormulMenu; }

  QString Text() const;
  void SetText(const QString& Value);
  QLabel* Label() const { return FLabel; }

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool ChangeFormulEnabled() const { return FChangeFormulEnabled; }
  void SetChangeFormulEnabled(bool Value);
  bool IsSeparator() const { return FIsSeparator; }
  void SetIsSeparator(bool Value);
  QFrame* Separator() const { return FSeparator; }
  QLabel* SeparatorCaption() const { return FSeparatorCaption; }
  QLabel* CheckedImage() const { return FCheckedImage; }
  // Which icon the check image shows: "Checked", "LeftAndRight" or "".
  const QString& CheckedIcon() const { return FCheckedIcon; }

  QString FormulCaption;
  TKogoDanePIT Kogo = kogo_podatnika;
  TRozliczenie* Rozliczenie = nullptr;
  TPITFormul* PITFormul = nullptr;
  TPITFormul* PITFormulToChange = nullptr;
  TFormulCollection* PITFormulCollection = nullptr;
  // A document was added (the tree rebuilds itself).
  std::function<void(TFormulMenuItem*)> OnFormulChange;
  // A switch was chosen (the tree switches the document).
  std::function<void(TFormulMenuItem*)> OnFormulSkalaChange;

  QTimer* ExpandTimer() const { return FExpandTimer; }
  // The sub-menu timer's work: opens the sub-menu when the pointer is over
  // the item, closes it otherwise, unless the pointer is inside it.
  void ExpandTimerFired(bool PointerOverItem);
  bool PointerInSubMenu() const { return FDontCloseSubMenu; }

  // The item's click as the user's.
  void ItemClick();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowCheckIcon();
  void AddDocument();

  TFormulMenu* FOwnerFormulMenu;
  TFormulMenu* FFormulMenu = nullptr;
  QLabel* FLabel;
  QLabel* FExpandImage = nullptr;
  QLabel* FCheckedImage;
  QString FCheckedIcon;
  QTimer* FExpandTimer = nullptr;
  bool FDontCloseSubMenu = false;
  bool FChecked = false;
  bool FChangeFormulEnabled = false;
  QFrame* FSeparator = nullptr;
  QLabel* FSeparatorCaption = nullptr;
  bool FIsSeparator = false;
};
