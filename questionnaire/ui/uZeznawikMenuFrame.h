#pragma once

// The menu of one person at the top of the questionnaire tree: a header
// with the person's word and a fold arrow, and five section buttons (income
// in Poland, foreign income, deductions and reliefs, advances and
// contributions, identification data) that fold and unfold in 500 ms. The
// first four open the section's menu window with the topics ticked that hold
// the person's data; the fifth opens the person's identification data.
//
// The section menu window belongs to the program; it is reached through
// IZeznawikMenuHost, which the program installs and tests replace.

#include "questionnaire/ui/uZeznawikClasses.h"

#include "engine/TKogoDane.h"

#include <QBrush>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class TAnimatedFloat;
class TSpeedButton;
class TZeznawikTree;

namespace uZeznawik {
class TZeznawik;
}

namespace uZeznawikMenu {

// The four sections that open a menu window, in the buttons' order.
enum class TZeznawikMenuSection : std::uint8_t { PrzychodyWPolsce, PrzychodyZagraniczne, UlgiOdliczenia, Zaliczki };

enum TMenuItemAction : std::uint8_t { mi_OpenOrNew, mi_AddNew };

// One frame of the menu window: the menu frame class by name (e.g.
// "TPrzychodyMenuFrame_Pod") and the entries shown as present.
struct TZeznawikMenuRecord {
  QString CustomMenuFrameClass;
  TZeznawikMenuSection Section = TZeznawikMenuSection::PrzychodyWPolsce;
  TKogoDane Kogo = kdPod;
  std::vector<TMenuID> CheckedItems;
};

// A choice in the menu window: the person of the frame chosen in, the
// entry and the action.
using TZeznawikMenuItemClickEvent = std::function<void(TKogoDane Kogo, TMenuID Id, TMenuItemAction Action)>;

class IZeznawikMenuHost {
 public:
  virtual ~IZeznawikMenuHost() = default;
  // Shows the menu window at Anchor with one frame per record, side by
  // side; a choice calls OnClick (possibly after ShowMenu returned).
  virtual void ShowMenu(QWidget* Anchor, const std::vector<TZeznawikMenuRecord>& Records,
                        const TZeznawikMenuItemClickEvent& OnClick) = 0;
};
// Nil until the program (or a test) installs one: the section buttons then
// show nothing.
IZeznawikMenuHost* ZeznawikMenuHost();
void SetZeznawikMenuHost(std::shared_ptr<IZeznawikMenuHost> Host);

// The menu frame class of a section for a person (the spouse's for kdMal,
// the taxpayer's for any other person).
QString ZeznawikMenuFrameClass(TZeznawikMenuSection Section, TKogoDane Kogo);

// The entries to tick for a person: the menu identifiers of the
// controller's collections of the person (or of no person) that hold an
// item, then those of the person's payers' forms in the tree (a PIT-R under
// a PIT-11 does not count). An identifier may appear more than once.
std::vector<TMenuID> ZeznawikMenuCheckedItems(uZeznawik::TZeznawik* Zeznawik, TZeznawikTree* Tree, TKogoDane Kogo);

// A choice in the menu window: a payer's form is added or opened; a topic
// is added (up to its MaxCount, after the pending-edits question) or its
// entry selected in the tree. Nothing escapes.
void ZeznawikMenuItemClick(uZeznawik::TZeznawik* Zeznawik, TKogoDane Kogo, TMenuID Id, TMenuItemAction Action);

// The identification data of the person: selected in the tree when there
// is an item, else added and opened (after the pending-edits question).
void ZeznawikMenuOpenDaneIdentyfikacyjne(uZeznawik::TZeznawik* Zeznawik, TKogoDane Kogo);

// The five section rows a person's menu and the split row show, in the
// buttons' order (the four sections, then the identification): the
// rectangle's and the button's object names and the caption (UTF-8).
struct TZeznawikMenuSectionRow {
  const char* Rect;
  const char* Button;
  const char* Caption;
};
inline constexpr TZeznawikMenuSectionRow kZeznawikMenuSectionRows[] = {
    {"rPrzychodyWPolsce", "btnPrzychodyWPolsce", "Przychody w Polsce"},
    {"rPrzychodyZagraniczne", "btnPrzychodyZagraniczne", "Przychody zagraniczne"},
    {"rUlgiOdliczenia", "btnUlgiOdliczenia", "Odliczenia i ulgi"},
    {"rZaliczki", "btnZaliczki", "Zaliczki i składki"},
    {"rDaneIdentyfikacyjne", "btnDaneIdentyfikacyjne", "Dane identyfikacyjne i adres"},
};

}  // namespace uZeznawikMenu

// A painted rectangle of the menus (a brush in the rectangle's own
// coordinates).
class TZeznawikMenuRectangle : public QFrame {
  Q_OBJECT

 public:
  explicit TZeznawikMenuRectangle(QWidget* Parent);
  void SetFill(const QBrush& Fill);
  // The fills painted one over the other (the first at the bottom).
  void SetFills(const std::vector<QBrush>& Fills);
  const std::vector<QBrush>& Fills() const { return FFills; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  std::vector<QBrush> FFills;
};

class TZeznawikMenuFrame : public QFrame {
  Q_OBJECT

 public:
  using TClock = std::function<std::uint64_t()>;
  static constexpr int kAnimationMs = 500;
  static constexpr int kHeaderHeight = 30;
  static constexpr int kSectionHeight = 32;
  static constexpr int kSectionMargin = 2;

  // Clock: the fold animation's milliseconds (the steady clock when empty).
  explicit TZeznawikMenuFrame(QWidget* AOwner, uZeznawik::TZeznawik* Zeznawik = nullptr, TClock Clock = {});
  ~TZeznawikMenuFrame() override;

  uZeznawik::TZeznawik* Zeznawik() const { return FZeznawik; }
  void SetZeznawik(uZeznawik::TZeznawik* Value) { FZeznawik = Value; }
  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Expanded() const { return FExpanded; }
  // Starts the fold or unfold animation (0 ms with the animation off).
  void SetExpanded(bool Value);
  bool AnimationEnabled() const { return FAnimationEnabled; }
  void SetAnimationEnabled(bool Value) { FAnimationEnabled = Value; }
  bool AnimationRunning() const;
  TAnimatedFloat* ExpandAnimation() const { return FExpandAnimation.get(); }
  // The height with the five buttons unfolded.
  int ExpandedHeight() const;

  // The section's menu window at Anchor (the section button when nil).
  void ShowSectionMenu(uZeznawikMenu::TZeznawikMenuSection Section, QWidget* Anchor = nullptr);
  void OpenDaneIdentyfikacyjne();

  std::function<void(TZeznawikMenuFrame* Sender, int Height)> OnExpand;
  std::function<void(TZeznawikMenuFrame* Sender)> OnCollapse;
  std::function<void(TZeznawikMenuFrame* Sender)> OnAnimation;
  std::function<void(TZeznawikMenuFrame* Sender)> OnEndAnimation;

  TZeznawikMenuRectangle* Rectangle1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  QWidget* Rectangle2 = nullptr;
  TZeznawikMenuRectangle* rPrzychodyWPolsce = nullptr;
  TZeznawikMenuRectangle* rPrzychodyZagraniczne = nullptr;
  TZeznawikMenuRectangle* rUlgiOdliczenia = nullptr;
  TZeznawikMenuRectangle* rZaliczki = nullptr;
  TZeznawikMenuRectangle* rDaneIdentyfikacyjne = nullptr;
  TSpeedButton* btnPrzychodyWPolsce = nullptr;
  TSpeedButton* btnPrzychodyZagraniczne = nullptr;
  TSpeedButton* btnUlgiOdliczenia = nullptr;
  TSpeedButton* btnZaliczki = nullptr;
  TSpeedButton* btnDaneIdentyfikacyjne = nullptr;
  // The five section rectangles in the buttons' order.
  TZeznawikMenuRectangle* Section(int Index) const { return FSections[static_cast<std::size_t>(Index)]; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void AnimationStep(double Value);
  void LayoutSections();
  void SetArrow(bool Up);

  uZeznawik::TZeznawik* FZeznawik;
  TKogoDane FKogo = kdUndef;
  bool FExpanded = true;
  bool FAnimationEnabled = true;
  std::unique_ptr<TAnimatedFloat> FExpandAnimation;
  std::vector<TZeznawikMenuRectangle*> FSections;
};
