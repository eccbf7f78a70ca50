#pragma once

// What the advances frames share: sections in collapsible expanders stacked
// in the frame's content, the height of the visible ones, the opened
// section scrolled into view, and the sections a modal view fixes open.

#include <array>
#include <functional>
#include <vector>

#include "questionnaire/ui/topics/uZeznawikTopic.h"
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
  // The four rows of a source's amounts, "Przychód", "Koszty uzyskania
  // przychodów", "Dochód" and "Strata", their edits named Prefix followed
  // by Przychod, Koszty, Dochod and Strata.
  void Amounts(const QString& Prefix, uZeznawikControls::TEdit*& Przychod, uZeznawikControls::TEdit*& Koszty,
               uZeznawikControls::TEdit*& Dochod, uZeznawikControls::TEdit*& Strata);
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

// What every advances item of a return has: the total of advances paid
// with its yes/no question, and the caption "Zaliczki" in a modal view.
class TZeznawikZaliczkiItemBase : public TZeznawikTopicItem {
 public:
  using TZeznawikTopicItem::TZeznawikTopicItem;
  // "Zaliczki" while shown in a modal form.
  QString GetCaption() override;

  TZeznawikField* ZaliczkiWplacone = nullptr;
  TZeznawikField* ZaliczkiWplacone_DodatkDzialan_Tak = nullptr;
  TZeznawikField* ZaliczkiWplacone_DodatkDzialan_Nie = nullptr;

 protected:
  // The field over the model answer (nil: none).
  TZeznawikField* ZaliczkiField(const TIntf<IZezField>& Answer);
  // Clears the shared field references.
  virtual void ClearZaliczkiFields();
  // The yes/no question, then the total, of the model node Z.
  template <class Z>
  void CreateWplacone(Z& z) {
    ZaliczkiWplacone_DodatkDzialan_Tak = ZaliczkiField(z.GetZaliczkiWplacone_DodatkDzialan_Tak());
    ZaliczkiWplacone_DodatkDzialan_Nie = ZaliczkiField(z.GetZaliczkiWplacone_DodatkDzialan_Nie());
    ZaliczkiWplacone = ZaliczkiField(z.GetZaliczkiWplacone());
  }
};

using TZaliczkiMiesiace = std::array<TZeznawikField*, 13>;  // months 1 to 12; [0] unused

// The scale and the flat-rate advances add three monthly tables.
class TZeznawikZaliczkiMiesiaceItem : public TZeznawikZaliczkiItemBase {
 public:
  using TZeznawikZaliczkiItemBase::TZeznawikZaliczkiItemBase;

  TZaliczkiMiesiace PodatekArt44ust1b{};
  TZaliczkiMiesiace OdsetkiArt22eUst1{};
  TZaliczkiMiesiace ZaliczkiArt44ust1{};

 protected:
  void ClearZaliczkiFields() override;
  // The three monthly tables of the model node Z, in this order.
  template <class Z>
  void CreateMiesiace(Z& z) {
    for (int m = 1; m <= 12; ++m) PodatekArt44ust1b[m] = ZaliczkiField(z.GetPodatekArt44ust1b(m));
    for (int m = 1; m <= 12; ++m) OdsetkiArt22eUst1[m] = ZaliczkiField(z.GetOdsetkiArt22eUst1(m));
    for (int m = 1; m <= 12; ++m) ZaliczkiArt44ust1[m] = ZaliczkiField(z.GetZaliczkiArt44ust1(m));
  }
};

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
  // A section of twelve monthly amounts (column Column, edits named Prefix
  // and the month) under the bold Heading and the link to its provision,
  // in a new collapsed expander captioned Caption.
  TZeznawikExpander* AddMiesiaceSection(const QString& Heading, const QString& LinkCaption, const QString& LinkId,
                                        const QString& LinkName, std::array<uZeznawikControls::TEdit*, 13>& Edits,
                                        const QString& Prefix, const QString& Column, bool Quarters,
                                        const QString& Caption);
  // The interest of art. 22e and the flat-rate tax of art. 44 ust. 1b,
  // month by month, as both the scale and the flat-rate advances ask them.
  TZeznawikExpander* AddOdsetkiArt22eUst1Section(std::array<uZeznawikControls::TEdit*, 13>& Edits);
  TZeznawikExpander* AddPodatekArt44ust1bSection(std::array<uZeznawikControls::TEdit*, 13>& Edits);
  // Binds the month edits 1 to 12 to their fields.
  static void BindMiesiace(const std::array<uZeznawikControls::TEdit*, 13>& Edits, const TZaliczkiMiesiace& Fields);
  // In a modal view the item's messages stay out of the main list.
  static void HideMessagesInMainList(TZeznawikItem* Item);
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
