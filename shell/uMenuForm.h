#pragma once

// The questionnaire's section menus: a borderless pop-up window (TMenuForm)
// under a section button listing the section's topics as buttons, one frame
// per person (two side by side for spouses). A topic present in the
// settlement is shown pressed; a repeatable present topic carries a "+"
// button that adds another item. A choice closes the window and hands the
// topic back through the click event, one turn of the loop later.

#include <QFrame>
#include <QList>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "engine/TKogoDane.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;
class QGridLayout;

// The questionnaire names its own menu entries by number; these are the
// section menus' identifiers, kept apart from them.
class QScrollArea;

namespace zeznawik_menu {

enum TMenuID : std::uint8_t {
  item_Unknown, przych_SP, przych_Emer, przych_EmerZagr, przych_prawa, przych_PIT11, przych_PITR, przych_PIT11A40A,
  przych_PIT8C, przych_DG, przych_DzialOsob, przych_Najem, przych_dsprBezKS, przych_DSPRzKS, ryczalt_DG,
  ryczalt_Najem, ryczalt_DSPRbezKS, ryczalt_Zwolnienie, przych_rzeczy, przych_nieruchomosciIprawa, przych_kapitaly,
  przych_inne, przych_DochodyDzieci, przych_zagr_SP, przych_zagr_Emer, przych_zagr_prawa, przych_zagr_DG,
  przych_zagr_DzialOsob, przych_zagr_Najem, ryczalt_zagr_DG, ryczalt_zagr_Najem, ryczalt_zagr_DSPRbezKS,
  przych_zagr_rzeczy, przych_zagr_nieruchomosciIprawa, przych_zagr_kapitaly, przych_zagr_inne, odlicz_ulgaNaDzieci,
  odlicz_darowizny, odlicz_rehabilitacja, odlicz_internet, odlicz_ulgaAbolicyjna, odlicz_zwrotSwiadczen,
  odlicz_noweTechnologie, odlicz_ikze, odlicz_wyszkolenieUczniow, odlicz_umowaAktywizacyjna, odlicz_OdDochodu,
  odlicz_OdPodatku, skladki_ZUS_KRUS, zaliczki_skala, zaliczki_pit36L, zaliczki_pit38, zaliczki_PIT39, zaliczki_PIT28,
};
using TMenuItemIDDynArray = std::vector<TMenuID>;

enum TMenuItemAction : std::uint8_t { mi_OpenOrNew, mi_AddNew };

class TCornerButton;

struct TMenuItemInternal {
  TMenuID id = item_Unknown;
  QString c;
  std::int8_t max = 1;
  QToolButton* btn = nullptr;
  bool checked = false;
};

class TCustomMenuFrame;
using TMenuItemClickEvent =
    std::function<void(TCustomMenuFrame* Sender, TKogoDane Kogo, TMenuItemInternal Item, TMenuItemAction Action)>;

// The "+" button with its hover hint (shown 500 ms after the mouse enters).
class TCornerButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TCornerButton(QWidget* parent);
  ~TCornerButton() override;
  QString HintText() const { return FHint; }
  void SetHint(const QString& value);
  QTimer* HintTimer() const { return FHintTimer.get(); }
  QWidget* HintPopup() const { return FPopup; }
  void HintTimerTimer();

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  std::unique_ptr<QTimer> FHintTimer;
  QWidget* FPopup = nullptr;
  QLabel* FLabel = nullptr;
  QString FHint;
};

// One row of a section's topic table as the frame lays it out.
struct TMenuTopicRow {
  TMenuID id;
  const char* Caption;
  const char* Group;  // "" : the group of the row before
  std::int8_t max;
  bool Bold = false;
  bool Visible = true;
};

class TCustomMenuFrame : public QFrame {
  Q_OBJECT

 public:
  TCustomMenuFrame(QWidget* owner, const QString& baseText, const std::vector<TMenuTopicRow>& topics);
  ~TCustomMenuFrame() override;

  TMenuItemClickEvent OnClickMenu;
  TMenuItemIDDynArray CheckedItems() const;
  void SetCheckedItems(const TMenuItemIDDynArray& value);
  TKogoDane Kogo() const { return FKogo; }
  virtual void SetKogo(TKogoDane value);
  bool CanWideMode() const { return GetCanWideMode(); }
  bool WideMode() const { return FWideMode; }
  void SetWideMode(bool value);
  int WideModeHeight() const { return GetWideModeHeight(); }
  bool MultiFrame() const { return FMultiFrame; }
  void SetMultiFrame(bool value);
  int MultiIndex() const { return FMultiIndex; }
  void SetMultiIndex(int value);
  void UpdateButtons();

  const std::vector<TMenuItemInternal>& MenuItems() const { return FMenuItems; }
  // The topic's button and its "+" (nullptr: none).
  QToolButton* TopicButton(TMenuID id) const;
  TCornerButton* AddButton(TMenuID id) const;
  QLabel* Caption() const { return lCaption; }
  QLabel* MultiCaption() const { return lMultiCaption; }
  QLabel* Picture() const { return Image1; }
  QTimer* MenuButtonClickTimer() { return &FMenuButtonClickTimer; }
  QTimer* AddButtonClickTimer() { return &FAddButtonClickTimer; }

 protected:
  virtual bool GetCanWideMode() const { return false; }
  virtual int GetWideModeHeight() const { return 0; }
  QString FBaseText;
  QWidget* TopLayout = nullptr;
  QWidget* MainLayout = nullptr;
  QList<QWidget*> FGroups;
  QGridLayout* FGroupGrid = nullptr;

 private:
  void MenuButtonClick(QObject* sender);
  void AddButtonClick(QObject* sender);
  void MenuButtonClickTimerTimer();
  void AddButtonClickTimerTimer();
  void Raise(QObject* button, TMenuItemAction action);
  void UpdateCaptions();

  TKogoDane FKogo = kdUndef;
  QTimer FMenuButtonClickTimer, FAddButtonClickTimer;
  QObject* FClickedSender = nullptr;
  std::vector<TMenuItemInternal> FMenuItems;
  bool FWideMode = false;
  QSize FOrgSize;
  bool FMultiFrame = false;
  int FMultiIndex = -1;
  QLabel* lCaption = nullptr;
  QLabel* lMultiCaption = nullptr;
  QLabel* Image1 = nullptr;
};

class TPrzychodyMenuFrame : public TCustomMenuFrame {
  Q_OBJECT
 public:
  explicit TPrzychodyMenuFrame(QWidget* owner);

 protected:
  bool GetCanWideMode() const override { return true; }
  int GetWideModeHeight() const override;
};
class TPrzychodyZagranicaMenuFrame : public TCustomMenuFrame {
  Q_OBJECT
 public:
  explicit TPrzychodyZagranicaMenuFrame(QWidget* owner);
};
class TOdliczeniaMenuFrame : public TCustomMenuFrame {
  Q_OBJECT
 public:
  explicit TOdliczeniaMenuFrame(QWidget* owner);
};
class TZaliczkiMenuFrame : public TCustomMenuFrame {
  Q_OBJECT
 public:
  explicit TZaliczkiMenuFrame(QWidget* owner);
};

// The frames of one person.
template <class Base, TKogoDane K>
class TPersonMenuFrame : public Base {
 public:
  explicit TPersonMenuFrame(QWidget* owner) : Base(owner) { this->SetKogo(K); }
};
using TPrzychodyMenuFrame_Pod = TPersonMenuFrame<TPrzychodyMenuFrame, kdPod>;
using TPrzychodyMenuFrame_Mal = TPersonMenuFrame<TPrzychodyMenuFrame, kdMal>;
using TPrzychodyZagranicaMenuFrame_Pod = TPersonMenuFrame<TPrzychodyZagranicaMenuFrame, kdPod>;
using TPrzychodyZagranicaMenuFrame_Mal = TPersonMenuFrame<TPrzychodyZagranicaMenuFrame, kdMal>;
using TOdliczeniaMenuFrame_Pod = TPersonMenuFrame<TOdliczeniaMenuFrame, kdPod>;
using TOdliczeniaMenuFrame_Mal = TPersonMenuFrame<TOdliczeniaMenuFrame, kdMal>;
using TZaliczkiMenuFrame_Pod = TPersonMenuFrame<TZaliczkiMenuFrame, kdPod>;
using TZaliczkiMenuFrame_Mal = TPersonMenuFrame<TZaliczkiMenuFrame, kdMal>;

// The frame class to show and the topics to show as present.
struct TFrameDataRecord {
  const std::type_info* CustomMenuFrameClass = nullptr;
  std::function<TCustomMenuFrame*(QWidget*)> Create;
  TMenuItemIDDynArray CheckedItems;

  template <class F>
  static TFrameDataRecord Of(TMenuItemIDDynArray checked = {}) {
    return {&typeid(F), [](QWidget* owner) -> TCustomMenuFrame* { return new F(owner); }, std::move(checked)};
  }
};

class TMenuForm : public QWidget {
  Q_OBJECT

 public:
  explicit TMenuForm(QWidget* owner);
  ~TMenuForm() override;

  // Shows the section pop-up of one or two frames under Sender (a window
  // for the same frame classes is reused). Answers the window.
  static TMenuForm* ShowMenu(QWidget* Sender, const std::vector<TFrameDataRecord>& FrameDataRecord,
                             const TMenuItemClickEvent& MenuItemClickEvent);
  // The program-wide list of menu windows.
  static QList<TMenuForm*>& MenuForms();
  // Frees every menu window (the program's end).
  static void FreeMenuForms();
  // The screen under the sender (tests set it).
  static std::function<QRect(QWidget*)> ScreenOverride;

  const QList<TCustomMenuFrame*>& MenuFrameList() const { return FMenuFrameList; }
  int OrgHeight() const { return FOrgHeight; }
  QVariantAnimation* Animation() const { return FAnimatedFloat; }
  // The frames stand in it; it scrolls when they are higher than the
  // screen leaves room for.
  QScrollArea* ScrollArea() const { return FScroll; }

 private:
  QList<TCustomMenuFrame*> FMenuFrameList;
  std::vector<const std::type_info*> FClasses;
  QVariantAnimation* FAnimatedFloat = nullptr;
  int FOrgHeight = 0;
  QWidget* rLine = nullptr;
  QScrollArea* FScroll = nullptr;
  QWidget* FContent = nullptr;
};

}  // namespace zeznawik_menu
