#pragma once

// The advances of the tax-scale return: per person one item with the
// revenue, costs, income or loss and advance of each source, four monthly
// tables and the total of advances paid. Shown as an ordinary topic (every
// section, those that matter for the person expanded) or, for an income
// topic's "Zaliczki" button, as a modal view of only the sections that
// topic asks for.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiFrame.h"

class TZeznawikExpander;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

enum class TZaliczkiSkalaShowModalType : unsigned char {
  StosunekPracy,
  EmeryturaKraj,
  DzialGosp,
  DSPR,
  DzialOsob,
  Najem,
  PrawaAutor,
  InneZrodla,
  PodatekArt44ust1b,
  OdsetkiArt22eUst1,
  ZaliczkiArt44ust1,
  ZaliczkiArt44ust1a,
};

// A set of the sections a modal view shows.
class TZaliczkiSkalaShowModalTypes {
 public:
  TZaliczkiSkalaShowModalTypes() = default;
  TZaliczkiSkalaShowModalTypes(std::initializer_list<TZaliczkiSkalaShowModalType> Types) {
    for (TZaliczkiSkalaShowModalType t : Types) Include(t);
  }
  void Include(TZaliczkiSkalaShowModalType T) { FBits |= Bit(T); }
  bool Contains(TZaliczkiSkalaShowModalType T) const { return (FBits & Bit(T)) != 0; }
  bool Empty() const { return FBits == 0; }
  bool operator==(const TZaliczkiSkalaShowModalTypes&) const = default;

 private:
  static std::uint16_t Bit(TZaliczkiSkalaShowModalType T) { return std::uint16_t(1u << unsigned(T)); }
  std::uint16_t FBits = 0;
};

class TZeznawikZaliczkiSkalaItem;

// The item's own source groups; the model has classes of the same names, so
// these live in the unit's namespace.
namespace uZeznawikZaliczkiSkalaFrame {

// The fields of one source group of an advances item (fields of the item
// itself).
class TZaliczkiZrodloBase {
 public:
  explicit TZaliczkiZrodloBase(TZeznawikItem* Item) : ZeznawikItem(Item) {}
  virtual ~TZaliczkiZrodloBase() = default;
  // Makes the fields from the model group (nil: none).
  virtual void CreateFields(const TIntf<IZezNode>& Group);
  void ClearFields();

  TZeznawikItem* ZeznawikItem;
  TZeznawikField* Przychod = nullptr;
  TZeznawikField* Koszty = nullptr;
  TZeznawikField* Dochod = nullptr;
  TZeznawikField* Strata = nullptr;

 protected:
  TZeznawikField* Field(const TIntf<IZezCurrency>& Answer);
};

class TZaliczkiZrodlo : public TZaliczkiZrodloBase {
 public:
  using TZaliczkiZrodloBase::TZaliczkiZrodloBase;
  void CreateFields(const TIntf<IZezNode>& Group) override;
  TZeznawikField* Zaliczka = nullptr;
};

class TZaliczkiZrodloArt22Ust9 : public TZaliczkiZrodlo {
 public:
  using TZaliczkiZrodlo::TZaliczkiZrodlo;
  void CreateFields(const TIntf<IZezNode>& Group) override;
  TZeznawikField* Przychod50Proc = nullptr;
  TZeznawikField* Koszty50Proc = nullptr;
};

class TZaliczkiDzialGosp : public TZaliczkiZrodloBase {
 public:
  using TZaliczkiZrodloBase::TZaliczkiZrodloBase;
  void CreateFields(const TIntf<IZezNode>& Group) override;
  // The same answer as Dochod.
  TZeznawikField* DochodDG = nullptr;
  TZeznawikField* Zaliczka = nullptr;
  TZeznawikField* SumaNaleznychZaliczek = nullptr;
  TZeznawikField* ZaliczkiMetodaUproszczona = nullptr;
};

}  // namespace uZeznawikZaliczkiSkalaFrame

class TZeznawikZaliczkiSkalaItem : public TZeznawikZaliczkiMiesiaceItem {
 public:
  TZeznawikZaliczkiSkalaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);
  ~TZeznawikZaliczkiSkalaItem() override;

  void CreateFields() override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;

  // Shows the person's advances for the calling topic's item: the person's
  // item is made on first use (the spouse only after the confirmation),
  // then a temporary item on the same model node shows the asked sections
  // in a modal form until it closes. Nothing without an item.
  static void ShowModal(TZeznawikItem* ZeznawikItem, TKogoDane Kogo, TZaliczkiSkalaShowModalTypes Types);

  const TIntf<IZaliczkiSkala>& ZaliczkiSkala() const { return FZaliczkiSkala; }
  // The model node's person.
  TKogoDane ModelKogo() const;
  const TZaliczkiSkalaShowModalTypes& ZaliczkiShowModalTypes() const { return FZaliczkiShowModalTypes; }
  void SetZaliczkiShowModalTypes(TZaliczkiSkalaShowModalTypes Value) { FZaliczkiShowModalTypes = Value; }

  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodloArt22Ust9 StosunekPracy{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodlo EmeryturaKraj{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiDzialGosp DzialGosp{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodlo DSPR{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodlo DzialOsob{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodlo Najem{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodloArt22Ust9 PrawaAutor{this};
  uZeznawikZaliczkiSkalaFrame::TZaliczkiZrodlo InneZrodla{this};
  TZaliczkiMiesiace ZaliczkiArt44ust1a{};

 private:
  void ClearFieldRefs();
  TIntf<IZaliczkiSkala> FZaliczkiSkala;
  TZaliczkiSkalaShowModalTypes FZaliczkiShowModalTypes;
};

class TZeznawikZaliczkiSkalaCollection
    : public TZeznawikTopicCollectionOf<IZaliczkiSkalaCol, IZaliczkiSkala, TZeznawikZaliczkiSkalaItem> {
 public:
  TZeznawikZaliczkiSkalaCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

// Which sources the person has, read from the model root's income topics.
struct TZaliczkiSkalaZrodla {
  bool StosunekPracy = false;
  bool Emerytura = false;
  bool EmeryturaZaliczki = false;
  bool DzialGosp = false;
  bool DSPR = false;
  bool DzialOsob = false;
  bool Najem = false;
  bool PrawaAutor = false;
  bool InneZrodla = false;
  bool OdplatneZbycie = false;
};
TZaliczkiSkalaZrodla ZaliczkiSkalaZrodla(const TIntf<IZeznawikRoot>& Root, TKogoDane Kogo);

class TZeznawikZaliczkiSkalaFrame : public TZeznawikZaliczkiFrameBase {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;

  explicit TZeznawikZaliczkiSkalaFrame(QWidget* Parent = nullptr);
  ~TZeznawikZaliczkiSkalaFrame() override;

  TZeznawikZaliczkiSkalaItem* Item() const;
  const TZaliczkiSkalaZrodla& Zrodla() const { return FZrodla; }

  // The sections, in reading order.
  TZeznawikExpander* FStosunekPracyExpander;
  TZeznawikExpander* FEmeryturaExpander;
  TZeznawikExpander* FDzialGospExpander;
  TZeznawikExpander* FDSPRExpander;
  TZeznawikExpander* FDzialOsobExpander;
  TZeznawikExpander* FNajemExpander;
  TZeznawikExpander* FPrawaAutorExpander;
  TZeznawikExpander* FInneZrodlaExpander;
  TZeznawikExpander* FOdsetkiArt22eUst1Expander;
  TZeznawikExpander* FPodatekArt44ust1bExpander;
  TZeznawikExpander* FZaliczkiArt44ust1Expander;
  TZeznawikExpander* FZaliczkiArt44ust1aExpander;
  TZeznawikExpander* FSumaWplaconychZaliczek;

  TEdit *SPPrzychod, *SPKoszty, *SPPrzychod50Proc, *SPKoszty50Proc, *SPDochod, *SPStrata, *SPZaliczki;
  TEdit *EmerPrzychod, *EmerDochod, *EmerZaliczka;
  TEdit *DGPrzychod, *DGKoszty, *DGDochod, *DGStrata, *DGZaliczka, *DGSumaNaleznychZaliczek,
      *DGZaliczkiMetodaUproszczona;
  TEdit *DSPRPrzychod, *DSPRKoszty, *DSPRDochod, *DSPRStrata, *DSPRZaliczka;
  TEdit *DOPrzychod, *DOKoszty, *DODochod, *DOStrata, *DOZaliczka;
  TEdit *NajemPrzychod, *NajemKoszty, *NajemDochod, *NajemStrata, *NajemZaliczka;
  TEdit *PrawaAutorskiePrzychod, *PrawaAutorskieKoszty, *PrawaAutorskiePrzychod50Proc, *PrawaAutorskieKoszty50Proc,
      *PrawaAutorskieDochod, *PrawaAutorskieStrata, *PrawaAutorskieZaliczka;
  TEdit *InneZrodlaPrzychod, *InneZrodlaKoszty, *InneZrodlaDochod, *InneZrodlaStrata, *InneZrodlaZaliczka;
  std::array<TEdit*, 13> OdsetkiArt22eUst1{}, PodatekArt44ust1b{}, ZaliczkiArt44ust1{}, ZaliczkiArt44ust1a{};
  TCheckBox* ZaliczkiWplacone_DodatkDzialan_Tak;
  TCheckBox* ZaliczkiWplacone_DodatkDzialan_Nie;
  TEdit* SumaWplaconychZaliczek;
  uZeznawikControls::TLabel* Label17;
  uZeznawikControls::TLabel* Label119;

 protected:
  void ZeznawikItemChanged() override;

 private:
  void ApplyStartingExpansion();
  void ApplyModalSelection();

  TZaliczkiSkalaZrodla FZrodla;
  QString FLabel17Text;
  bool FFirstUpdate = true;
  bool FFirstUpdateModal = true;
};

// Gives the controller the scale advances collections.
void RegisterZeznawikZaliczkiSkala();
