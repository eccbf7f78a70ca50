#pragma once

// What the advances frames share: sections in collapsible expanders stacked
// in the frame's content, the height of the visible ones, the opened
// section scrolled into view, and the sections a modal view fixes open.

#include <array>
#include <functional>
#include <vector>

#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikClasses.h"

class QGridLayout;
class QLabel;
class TZeznawikExpander;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

// Builds one section: rows of a caption and its edit, headings, links and
// check boxes; Controls lists what "filled" looks at.
class TZaliczkiSectionBuilder {
 public:
  explicit TZaliczkiSectionBuilder(QWidget* Parent);
  QLabel* Text(const QString& Caption, bool Bold = false);
  // A legal-provision link with its help entry.
  uZeznawikControls::TLabel* Link(const QString& Caption, const QString& Id, const QString& Name);
  // A label the frame fills in (a "więcej >" link or a text with "%s").
  uZeznawikControls::TLabel* Label(const QString& Caption, const QString& Name);
  uZeznawikControls::TEdit* Edit(const QString& Caption, const QString& Name);
  // Twelve month rows (1 to 12), the quarter months named for quarterly
  // payers when Quarters is set.
  void Months(std::array<uZeznawikControls::TEdit*, 13>& Edits, const QString& Prefix, const QString& Column,
              bool Quarters);
  uZeznawikControls::TCheckBox* Check(const QString& Caption, const QString& Name);

  QWidget* Widget;
  std::vector<QWidget*> Controls;

 private:
  QGridLayout* FGrid;
  int FRow = 0;
};

namespace uZeznawik {
class TZeznawik;
}

// Shows an advances item for the calling topic's item: the focused edit is
// committed, Find gives the person's item (made on first use, nil when the
// spouse confirmation is refused), and a temporary item that Make builds
// over the same model node, owned by the caller, is shown in a modal form
// until it closes and then freed; the tree stays locked meanwhile.
void ShowZaliczkiModal(TZeznawikItem* ZeznawikItem, const std::function<TZeznawikItem*(uZeznawik::TZeznawik*)>& Find,
                       const std::function<TZeznawikItem*(TZeznawikItem* Owner, const TIntf<IZezNode>& Node)>& Make);

// The person's collection of TCollection among the settlement's advances
// (for ShowZaliczkiModal's Find): a new item while it has room, else its
// first; nullptr without one.
template <class TCollection, class TSettlement>
TZeznawikItem* PersonZaliczkiItem(TSettlement* z, TKogoDane Kogo) {
  for (TZeznawikCollection* c : z->Zaliczki)
    if (auto* col = dynamic_cast<TCollection*>(c); col && col->Kogo() == Kogo)
      return col->Count() < col->MaxCount() ? col->AddItem() : col->Item(0);
  return nullptr;
}

// Whether the model collection holds an item of interface I of person
// Kogo that passes Test (any such item without one): the advances views
// open the sections of the person's sources.
template <class I, class C, class F>
bool AnyPersonItem(const TIntf<C>& Col, TKogoDane Kogo, F Test) {
  if (!Col) return false;
  for (int i = 0; i < Col->GetItemCount(); ++i)
    if (TIntf<I> item = Supports<I>(Col->GetItem(i)); item && item->GetKogo() == Kogo && Test(*item)) return true;
  return false;
}

template <class I, class C>
bool AnyPersonItem(const TIntf<C>& Col, TKogoDane Kogo) {
  return AnyPersonItem<I>(Col, Kogo, [](I&) { return true; });
}

// ShowZaliczkiModal over the person's item of TCollection: the temporary
// item is a TItem that SetTypes gives the sections to show.
template <class TCollection, class TItem, class TTypes>
void ShowPersonZaliczkiModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo, TTypes Types,
                             void (TItem::*SetTypes)(TTypes)) {
  ShowZaliczkiModal(
      ZeznawikItem, [Kogo](uZeznawik::TZeznawik* z) { return PersonZaliczkiItem<TCollection>(z, Kogo); },
      [Types, SetTypes](TZeznawikItem* Owner, const TIntf<IZezNode>& Node) -> TZeznawikItem* {
        auto* modal = TZeznawikBaseClass::Make<TItem>(Owner, Node);
        (modal->*SetTypes)(Types);
        return modal;
      });
}

class TZeznawikZaliczkiFrameBase : public TZeznawikBaseFrame {
 public:
  explicit TZeznawikZaliczkiFrameBase(QWidget* Parent = nullptr);
  // The sections, in reading order.
  std::vector<TZeznawikExpander*> Expanders() const;
  // A section fixed open by the modal view.
  bool ShowModalActive() const { return FShowModalActive; }

 protected:
  // A section's layout moved into a new collapsed expander.
  TZeznawikExpander* AddExpander(const QString& Caption, TZaliczkiSectionBuilder& Section);
  // Expanded and fixed open.
  void ActivateExpander(TZeznawikExpander* Expander);
  // Activated when Show is set, else hidden.
  void ChooseExpander(TZeznawikExpander* Expander, bool Show);
  // Expanded when the source exists or the section holds data.
  void StartExpander(TZeznawikExpander* Expander, bool Source);
  bool SectionFilled(TZeznawikExpander* Expander) const;
  void UpdateHeight() override;
  void FinishSections();
  void FillControlList() override;
  void resizeEvent(QResizeEvent* Event) override;

  QWidget* FContent;
  bool FShowModalActive = false;

 private:
  struct TSection {
    TZeznawikExpander* Expander;
    std::vector<QWidget*> Controls;
  };
  void ExpanderChanged(TZeznawikExpander* Expander);
  std::vector<TSection> FSections;
};
