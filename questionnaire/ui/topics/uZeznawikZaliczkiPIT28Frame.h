#pragma once

// The lump sums of the PIT-28 return: per person one item with the lump sum
// of each month (or quarter) and the lump sum paid for January to November
// with the question whether it equals the computed ones. Shown as an
// advances topic or, for the lump-sum business topic's "Kwoty ryczałtu", as
// a modal view with both sections fixed open.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiFrame.h"

#include <array>
#include <cstdint>
#include <initializer_list>

enum class TZaliczkiPIT28ShowModalType : unsigned char { Ryczalt };

class TZaliczkiPIT28ShowModalTypes {
 public:
  TZaliczkiPIT28ShowModalTypes() = default;
  TZaliczkiPIT28ShowModalTypes(std::initializer_list<TZaliczkiPIT28ShowModalType> Types) {
    for (TZaliczkiPIT28ShowModalType t : Types) FBits |= Bit(t);
  }
  bool Contains(TZaliczkiPIT28ShowModalType T) const { return (FBits & Bit(T)) != 0; }

 private:
  static std::uint8_t Bit(TZaliczkiPIT28ShowModalType T) { return std::uint8_t(1u << unsigned(T)); }
  std::uint8_t FBits = 0;
};

class TZeznawikZaliczkiPIT28Item : public TZeznawikZaliczkiItemBase {
 public:
  TZeznawikZaliczkiPIT28Item(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikZaliczkiPIT28Item() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  // The person's PIT-28 lump sums as a modal view owned by ZeznawikItem
  // (made on first use; for the spouse after both confirmations).
  static void ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo, TZaliczkiPIT28ShowModalTypes Types);

  TKogoDane ModelKogo() const;
  const TZaliczkiPIT28ShowModalTypes& ZaliczkiPIT28ShowModalTypes() const { return FZaliczkiPIT28ShowModalTypes; }
  void SetZaliczkiPIT28ShowModalTypes(TZaliczkiPIT28ShowModalTypes Value) { FZaliczkiPIT28ShowModalTypes = Value; }

  // Months 1 to 12 (index 0 unused).
  std::array<TZeznawikField*, 13> Ryczalt{};

 private:
  void ClearFieldRefs();
  TIntf<IZaliczkiPIT28> FZaliczkiPIT28;
  TZaliczkiPIT28ShowModalTypes FZaliczkiPIT28ShowModalTypes;
};

class TZeznawikZaliczkiPIT28Collection
    : public TZeznawikTopicCollectionOf<IZaliczkiPIT28Col, IZaliczkiPIT28, TZeznawikZaliczkiPIT28Item> {
 public:
  TZeznawikZaliczkiPIT28Collection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZaliczkiPIT28Frame : public TZeznawikZaliczkiFrameBase {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;

  explicit TZeznawikZaliczkiPIT28Frame(QWidget* Parent = nullptr);
  TZeznawikZaliczkiPIT28Item* Item() const;
  bool RyczaltExists() const { return FRyczaltExists; }

  TZeznawikExpander* FRyczaltExpander;
  TZeznawikExpander* FSumaWplaconychZaliczek;
  std::array<TEdit*, 13> Ryczalt{};
  TEdit* SumaWplaconychZaliczek;
  TCheckBox* ZaliczkiWplacone_DodatkDzialan_Tak;
  TCheckBox* ZaliczkiWplacone_DodatkDzialan_Nie;
  uZeznawikControls::TLabel* Label5;
  uZeznawikControls::TLabel* Label6;
  uZeznawikControls::TLabel* LInfo1;
  uZeznawikControls::TLabel* Label119;
  uZeznawikControls::TLabel* Label7;

 protected:
  void ZeznawikItemChanged() override;

 private:
  bool FFirstUpdate = true;
  bool FFirstUpdateModal = true;
  bool FRyczaltExists = false;
  QString FLabel5Text, FLabel6Text;
};

void RegisterZeznawikZaliczkiPIT28();
