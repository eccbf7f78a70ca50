#pragma once

// The advances of the flat-rate return PIT-36L: per person one item with the
// business (simplified and ordinary method) and special agricultural
// production amounts, three monthly tables and the total of advances paid.
// Shown as an ordinary topic or, for the business and agricultural topics'
// buttons, as a modal view of only the asked sections.

#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"

enum class TZaliczkiPIT36LShowModalType : unsigned char {
  DzialGosp,
  DSPR,
  PodatekArt44ust1b,
  OdsetkiArt22eUst1,
  ZaliczkiArt44ust1,
};

class TZaliczkiPIT36LShowModalTypes {
 public:
  TZaliczkiPIT36LShowModalTypes() = default;
  TZaliczkiPIT36LShowModalTypes(std::initializer_list<TZaliczkiPIT36LShowModalType> Types) {
    for (TZaliczkiPIT36LShowModalType t : Types) FBits |= Bit(t);
  }
  bool Contains(TZaliczkiPIT36LShowModalType T) const { return (FBits & Bit(T)) != 0; }

 private:
  static std::uint8_t Bit(TZaliczkiPIT36LShowModalType T) { return std::uint8_t(1u << unsigned(T)); }
  std::uint8_t FBits = 0;
};

namespace uZeznawikZaliczkiPIT36LFrame {

// The business group: the base amounts and the advance by each method.
class TZaliczkiDGLiniowka : public uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodloBase {
 public:
  using TZaliczkiZrodloBase::TZaliczkiZrodloBase;
  void CreateFields(const TIntf<IZezNode>& Group) override;
  TZeznawikField* pp1ZaliczkaDG = nullptr;
  TZeznawikField* pp2ZaliczkaDG = nullptr;
};

}  // namespace uZeznawikZaliczkiPIT36LFrame

class TZeznawikZaliczkiPIT36LItem : public TZeznawikZaliczkiMiesiaceItem {
 public:
  TZeznawikZaliczkiPIT36LItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikZaliczkiPIT36LItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  // As the scale advances' ShowModal, for the person's PIT-36L advances.
  static void ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo, TZaliczkiPIT36LShowModalTypes Types);

  TKogoDane ModelKogo() const;
  const TZaliczkiPIT36LShowModalTypes& ZaliczkiPIT36LShowModalTypes() const { return FZaliczkiPIT36LShowModalTypes; }
  void SetZaliczkiPIT36LShowModalTypes(TZaliczkiPIT36LShowModalTypes Value) { FZaliczkiPIT36LShowModalTypes = Value; }

  uZeznawikZaliczkiPIT36LFrame::TZaliczkiDGLiniowka DzialGosp{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodlo DSPR{this};

 private:
  void ClearFieldRefs();
  TIntf<IZaliczkiPIT36L> FZaliczkiPIT36L;
  TZaliczkiPIT36LShowModalTypes FZaliczkiPIT36LShowModalTypes;
};

class TZeznawikZaliczkiPIT36LCollection
    : public TZeznawikTopicCollectionOf<IZaliczkiPIT36LCol, IZaliczkiPIT36L, TZeznawikZaliczkiPIT36LItem> {
 public:
  TZeznawikZaliczkiPIT36LCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                    const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZaliczkiPIT36LFrame : public TZeznawikZaliczkiFrameBase {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;

  explicit TZeznawikZaliczkiPIT36LFrame(QWidget* Parent = nullptr);
  TZeznawikZaliczkiPIT36LItem* Item() const;

  TZeznawikExpander* FDzialalnoscGospodarczaExpander;
  TZeznawikExpander* FSumaWplaconychZaliczek;
  TZeznawikExpander* FZaliczkiArt44ust1Expander;
  TZeznawikExpander* FOdsetkiArt22eUst1Expander;
  TZeznawikExpander* FPodatekArt44ust1bExpander;
  TZeznawikExpander* FDSPRExpander;

  TEdit *DGPrzychod, *DGKoszty, *DGDochod, *DGStrata, *pp1ZaliczkaDG, *pp2ZaliczkaDG;
  TEdit *DSPRPrzychod, *DSPRKoszty, *DSPRDochod, *DSPRStrata, *DSPRZaliczka;
  std::array<TEdit*, 13> ZaliczkiArt44ust1{}, OdsetkiArt22eUst1{}, PodatekArt44ust1b{};
  TEdit* SumaWplaconychZaliczek;
  TCheckBox* ZaliczkiWplacone_DodatkDzialan_Tak;
  TCheckBox* ZaliczkiWplacone_DodatkDzialan_Nie;
  uZeznawikControls::TLabel* Label113;
  bool DzialalnoscGospodarczaExists() const { return FDzialalnoscGospodarczaExists; }
  bool DSPRExists() const { return FDSPRExists; }

 protected:
  void ZeznawikItemChanged() override;

 private:
  bool FFirstUpdate = true;
  bool FFirstUpdateModal = true;
  bool FDzialalnoscGospodarczaExists = false;
  bool FDSPRExists = false;
  QString FSumaCaption, FLabel113Text;
};

// Gives the controller the PIT-36L advances collections.
void RegisterZeznawikZaliczkiPIT36L();
