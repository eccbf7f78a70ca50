#pragma once

// Business activity taxed as a lump sum on recorded revenue, per person,
// domestic or foreign, run alone or as a share in a partnership; revenue per
// lump-sum rate in three columns. A sole proprietorship fills a PIT/28A of
// the person's PIT-28, a partnership share one of the two partnership
// sections of a PIT/28B of it.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

#include <array>

class THolder;
class TFormularz;
class TFormNode;

// The revenue of one rate.
class TRyczaltStawka : public TSubNode, public virtual IRyczaltStawka {
 public:
  using TSubNode::TSubNode;

  TZezCurrency* BezZwolnienia = nullptr;
  TZezCurrency* ZeZwolnieniem = nullptr;
  TZezCurrency* Art17 = nullptr;

  void CreateChilds() override;
  std::array<TZezCurrency*, 3> Kolumny() const { return {BezZwolnienia, ZeZwolnieniem, Art17}; }

  TIntf<IZezCurrency> GetBezZwolnienia() override { return TIntf<IZezCurrency>(BezZwolnienia); }
  TIntf<IZezCurrency> GetZeZwolnieniem() override { return TIntf<IZezCurrency>(ZeZwolnieniem); }
  TIntf<IZezCurrency> GetArt17() override { return TIntf<IZezCurrency>(Art17); }
};

// The six rates, in the order of the item's groups.
inline constexpr int kRyczaltStawki = 6;

class TDzialGospRyczalt : public TSubNode, public virtual IDzialGospRyczalt {
 public:
  TDzialGospRyczalt(TSysNode* pParent, const QString& pTextId, bool pPolska = true)
      : TSubNode(pParent, pTextId), FPolska(pPolska) {}

  TZezBoolean* DzialalnoscJednoosobowa = nullptr;
  TZezBoolean* DzialalnoscSpolka = nullptr;
  TZezText* RodzajDzialal = nullptr;
  TZezText* MiejsceDzialal = nullptr;
  TZezText* NazwaSpolki = nullptr;
  TZezText* NipSpolki = nullptr;
  TZezFloat* UdzialPodatnika = nullptr;
  // 3%, 5.5%, 8.5%, 10%, 17%, 20%.
  std::array<TRyczaltStawka*, kRyczaltStawki> Podatnik{};
  std::array<TRyczaltStawka*, kRyczaltStawki> Spolka{};

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }
  // The six groups deep-empty.
  static bool Puste(const std::array<TRyczaltStawka*, kRyczaltStawki>& pGrupy);

  void CreateChilds() override;
  // The form switches: the two forms exclude each other, the fields of the
  // other form are disabled and emptied, person amounts without a
  // partnership amount go.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;

  TKogoDane GetKogo() override { return FKogo; }
  bool GetPolska() override { return FPolska; }
  TIntf<IZezBoolean> GetDzialalnoscJednoosobowa() override { return TIntf<IZezBoolean>(DzialalnoscJednoosobowa); }
  TIntf<IZezBoolean> GetDzialalnoscSpolka() override { return TIntf<IZezBoolean>(DzialalnoscSpolka); }
  TIntf<IZezText> GetRodzajDzialal() override { return TIntf<IZezText>(RodzajDzialal); }
  TIntf<IZezText> GetMiejsceDzialal() override { return TIntf<IZezText>(MiejsceDzialal); }
  TIntf<IZezText> GetNazwaSpolki() override { return TIntf<IZezText>(NazwaSpolki); }
  TIntf<IZezText> GetNipSpolki() override { return TIntf<IZezText>(NipSpolki); }
  TIntf<IZezFloat> GetUdzialPodatnika() override { return TIntf<IZezFloat>(UdzialPodatnika); }
  TIntf<IRyczaltStawka> GetStawka3Podatnik() override { return TIntf<IRyczaltStawka>(Podatnik[0]); }
  TIntf<IRyczaltStawka> GetStawka5Podatnik() override { return TIntf<IRyczaltStawka>(Podatnik[1]); }
  TIntf<IRyczaltStawka> GetStawka8Podatnik() override { return TIntf<IRyczaltStawka>(Podatnik[2]); }
  TIntf<IRyczaltStawka> GetStawka10Podatnik() override { return TIntf<IRyczaltStawka>(Podatnik[3]); }
  TIntf<IRyczaltStawka> GetStawka17Podatnik() override { return TIntf<IRyczaltStawka>(Podatnik[4]); }
  TIntf<IRyczaltStawka> GetStawka20Podatnik() override { return TIntf<IRyczaltStawka>(Podatnik[5]); }
  TIntf<IRyczaltStawka> GetStawka3Spolka() override { return TIntf<IRyczaltStawka>(Spolka[0]); }
  TIntf<IRyczaltStawka> GetStawka5Spolka() override { return TIntf<IRyczaltStawka>(Spolka[1]); }
  TIntf<IRyczaltStawka> GetStawka8Spolka() override { return TIntf<IRyczaltStawka>(Spolka[2]); }
  TIntf<IRyczaltStawka> GetStawka10Spolka() override { return TIntf<IRyczaltStawka>(Spolka[3]); }
  TIntf<IRyczaltStawka> GetStawka17Spolka() override { return TIntf<IRyczaltStawka>(Spolka[4]); }
  TIntf<IRyczaltStawka> GetStawka20Spolka() override { return TIntf<IRyczaltStawka>(Spolka[5]); }

 private:
  TKogoDane FKogo = kdUndef;
  bool FPolska;
};

class TDzialGospRyczaltCol : public TZwkKogoCollection, public virtual IDzialGospRyczaltCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  const TZezNodeClass* GetItemClass() override;
  TDzialGospRyczalt* Item(int pIndex) const;
  TIntf<IDzialGospRyczalt> Add(TKogoDane pKogo, bool pPolska) override;
  using TZezCollection::Add;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  // A spouse's item, or a taxpayer's item of a joint settlement, gives
  // separate filing; a taxpayer's item makes a single parent's settlement
  // individual.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

  // The member paths, for the tests: below a PIT/28A and below a PIT/28B
  // (the partnership sections' paths with both section names).
  static QStringList SciezkiPIT28A();
  static QStringList SciezkiPIT28B();

 private:
  TDzialGospRyczalt* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct(THolder* pPIT28);
  void WriteJednoosobowa(TKogoDane pKogo);
  void WriteSpolka(TKogoDane pKogo);
};
