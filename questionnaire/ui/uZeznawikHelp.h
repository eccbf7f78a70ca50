#pragma once

// Help on the questions of the topic frames: a help controller is one piece
// of help (additional help of a box, its legal basis, a help page of the
// program, a help archive's menu, a plain text); a label or a small button
// holds a list of them. With one, a click shows it; with several, a small
// menu lists them by caption. Also the context menu of the questionnaire's
// edits and memos.

#include "formview/uComponents.h"

#include <QFrame>
#include <QLabel>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TPopupMenuControl;

namespace uZeznawikControls {

enum THelpType : unsigned char { htPlikiPomocy, htPodstawaPrawna, htResourceHTML, htResourceHTML2, htText };

class THelpController {
 public:
  explicit THelpController(THelpType HelpType) : FHelpType(HelpType) {}
  THelpType HelpType() const { return FHelpType; }
  // Shows the help.
  void Run() const;

  QString Caption;
  QString Analytic;
  QString Text;
  QString HTMLIndex;

 private:
  THelpType FHelpType;
};

class TZeznawikMenu;

// A button of the questionnaire: the shared speed button with help
// controllers (a click runs its help 1 ms later).
class TSpeedButton : public ::TSpeedButton {
 public:
  explicit TSpeedButton(QWidget* Parent = nullptr);
  ~TSpeedButton() override;

  void AddHelpMenu(std::unique_ptr<THelpController> HelpController);
  void AddHelpMenu(THelpType HelpType, const QString& Caption, const QString& Analytic);
  const std::vector<std::unique_ptr<THelpController>>& HelpControllers() const { return FHelpControllerList; }
  // The menu of the entries, made when first asked for (a frame's many help
  // buttons cost no menus until one is used).
  TZeznawikMenu* ZeznawikMenu() const;
  QTimer* EventTimer() const { return FEventTimer; }
  // The button's own click (besides the inherited one).
  void Clicked();
  void DisableTimers() {}

 private:
  void RunHelp();
  mutable TZeznawikMenu* FZeznawikMenu = nullptr;
  mutable std::size_t FMenuEntries = 0;
  std::vector<std::unique_ptr<THelpController>> FHelpControllerList;
  QTimer* FEventTimer = nullptr;
};

class TZeznawikMenuItem : public TSpeedButton {
 public:
  static constexpr int kHeight = 25;
  static constexpr int kHeightTwoLines = 43;
  TZeznawikMenuItem(TZeznawikMenu* Menu, const QString& Caption);

  QString Text() const;
  QLabel* Label() const { return FLabel; }
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // Closes the menus of the chain, then runs the entry's action.
  void ItemClick();
  std::function<void()> OnItemClick;

 private:
  TZeznawikMenu* FOwnerFormulMenu;
  QLabel* FLabel;
  QLabel* FCheckedImage;
  bool FChecked = false;
};

class TZeznawikMenu : public QFrame {
 public:
  explicit TZeznawikMenu(QWidget* Owner);
  ~TZeznawikMenu() override;

  TZeznawikMenuItem* Add(const QString& Caption);
  const std::vector<TZeznawikMenuItem*>& Items() const { return FFormulMenuItemList; }
  TZeznawikMenuItem* OwnerItem = nullptr;
  // Opens under the given control (a pop-up window).
  void PopupAt(QWidget* Control);
  QFrame* Container() const { return FContainer; }

 private:
  QFrame* FContainer;
  std::vector<TZeznawikMenuItem*> FFormulMenuItemList;
};

class TLabel : public QLabel {
 public:
  explicit TLabel(QWidget* Parent = nullptr);
  ~TLabel() override;

  const QString& AdditionalInfoLink() const { return FAdditionalInfoLink; }
  void SetAdditionalInfoLink(const QString& Value);
  void AddHelpMenu(std::unique_ptr<THelpController> HelpController);
  void AddHelpMenu(THelpType HelpType, const QString& Caption, const QString& Analytic);
  void AddHelpMenu(THelpType HelpType, const QString& Caption, const QString& ResourceName,
                   const QString& HTMLIndexFileName);
  bool IsLink() const { return FIsLink; }
  const std::vector<std::unique_ptr<THelpController>>& HelpControllers() const { return FHelpControllerList; }
  // As the button's: made when first asked for.
  TZeznawikMenu* ZeznawikMenu() const;
  // The label's click.
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ApplyStyle();
  QString FAdditionalInfoLink;
  mutable TZeznawikMenu* FZeznawikMenu = nullptr;
  mutable std::size_t FMenuEntries = 0;
  std::vector<std::unique_ptr<THelpController>> FHelpControllerList;
  bool FIsLink = false;
};

// What the context menu of an edit or memo acts on.
struct TZeznawikEditMenuTarget {
  bool HasSelection = false;
  bool HasText = false;
  bool CanPaste = false;  // an edit: the clipboard holds text; a memo: always
  std::function<void()> Cut, Copy, Paste, Delete, SelectAll;
};

// Rebuilds the menu: "Wytnij", "Kopiuj", "Wklej", "Usuń", "Zaznacz
// wszystko", enabled by the target's state.
void FillZeznawikEditMenu(TPopupMenuControl& Menu, const TZeznawikEditMenuTarget& Target);

}  // namespace uZeznawikControls
