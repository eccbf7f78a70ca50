#pragma once

// The donations topic: one item per donee (name and address) with, for the
// taxpayer and for the spouse, the donated amounts in four categories, kept
// apart for the tax-scale return and for PIT-28. Each item fills one donee
// block of a PIT/O of the return that claims the deduction, five blocks to
// an annex; the PIT/O sums the blocks into its donation rows and applies
// the limits itself.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

#include <array>

class THolder;

namespace UPITO {
class TPITO_InformacjaOObdarowanymIDarowiznie;
class TPITO_KwotaDarowizny;
}  // namespace UPITO

// Which return a group of amounts feeds. Kept as given; the property that
// holds a group tells which return it goes to.
enum TFormDest { fdSkala, fdRyczalt };

// One person's amounts for one return kind.
class TKwotyDarowizny : public TSubNode, public virtual IKwotyDarowizny {
 public:
  TKwotyDarowizny(TSysNode* pParent, TFormDest pFormDest, const QString& pTextId);
  TKwotyDarowizny(TSysNode* pParent, const QString& pTextId) : TKwotyDarowizny(pParent, fdSkala, pTextId) {}

  TZezCurrency* KwotaDarowizny = nullptr;
  TZezCurrency* DarowiznaLimitowanaPozytekPublicznyKw = nullptr;
  TZezCurrency* DarowiznaLimitowanaKultReligijnyKw = nullptr;
  TZezCurrency* DarowiznaLimitowanaKrwiodawstwoKw = nullptr;
  TZezCurrency* DarowiznaOdrebneUstawyKw = nullptr;

  TFormDest FormDest() const { return FFormDest; }
  // The four category answers in the order of the block's category boxes.
  std::array<TZezCurrency*, 4> Kategorie() const {
    return {DarowiznaLimitowanaPozytekPublicznyKw, DarowiznaLimitowanaKultReligijnyKw,
            DarowiznaLimitowanaKrwiodawstwoKw, DarowiznaOdrebneUstawyKw};
  }
  // The four category answers into (pZapisz) or from the category boxes of
  // one column of a block.
  void Zapisz(UPITO::TPITO_KwotaDarowizny* pKolumna);
  void Czytaj(UPITO::TPITO_KwotaDarowizny* pKolumna);

  void CreateChilds() override;

  TIntf<IZezCurrency> GetKwotaDarowizny() override { return TIntf<IZezCurrency>(KwotaDarowizny); }
  TIntf<IZezCurrency> GetDarowiznaLimitowanaPozytekPublicznyKw() override {
    return TIntf<IZezCurrency>(DarowiznaLimitowanaPozytekPublicznyKw);
  }
  TIntf<IZezCurrency> GetDarowiznaLimitowanaKultReligijnyKw() override {
    return TIntf<IZezCurrency>(DarowiznaLimitowanaKultReligijnyKw);
  }
  TIntf<IZezCurrency> GetDarowiznaLimitowanaKrwiodawstwoKw() override {
    return TIntf<IZezCurrency>(DarowiznaLimitowanaKrwiodawstwoKw);
  }
  TIntf<IZezCurrency> GetDarowiznaOdrebneUstawyKw() override { return TIntf<IZezCurrency>(DarowiznaOdrebneUstawyKw); }

 private:
  TFormDest FFormDest;
};

// One donee.
class TDarowizna : public TSubNode, public virtual IDarowizna {
 public:
  TDarowizna(TSysNode* pParent, TFormDest pFormDest, const QString& pTextId);
  TDarowizna(TSysNode* pParent, const QString& pTextId) : TDarowizna(pParent, fdSkala, pTextId) {}

  TZezText* NazwaObdarowanego = nullptr;
  TZezText* KrajObdarowanego = nullptr;
  TZezText* MiejscObdarowanego = nullptr;
  TZezText* UlicaObdarowanego = nullptr;
  TZezText* NrDomuObdarowanego = nullptr;
  TZezText* NrLokObdarowanego = nullptr;
  TZezText* KodPocztObdarowanego = nullptr;
  TZezText* PocztaObdarowanego = nullptr;
  TKwotyDarowizny* PodatnikSkala = nullptr;
  TKwotyDarowizny* PodatnikRyczalt = nullptr;
  TKwotyDarowizny* MalzonekSkala = nullptr;
  TKwotyDarowizny* MalzonekRyczalt = nullptr;

  TFormDest FormDest() const { return FFormDest; }
  // The eight donee answers in the order of the block's donee boxes.
  std::array<TZezText*, 8> Obdarowany() const {
    return {NazwaObdarowanego,  KrajObdarowanego,  MiejscObdarowanego,   UlicaObdarowanego,
            NrDomuObdarowanego, NrLokObdarowanego, KodPocztObdarowanego, PocztaObdarowanego};
  }
  // The eight donee answers equal the block's donee boxes.
  bool TenSamObdarowany(UPITO::TPITO_InformacjaOObdarowanymIDarowiznie* pSekcja);
  // The eight donee answers into the block's donee boxes.
  void ZapiszObdarowanego(UPITO::TPITO_InformacjaOObdarowanymIDarowiznie* pSekcja);

  void CreateChilds() override;
  using TZezNode::Update;
  // With a block: the eight donee answers read from it. Without one
  // (outside reconstruction): the answers refreshed from the boxes of the
  // last pass, the donee answers only while they are editable.
  void Update() override { Update(nullptr); }
  void Update(UPITO::TPITO_InformacjaOObdarowanymIDarowiznie* pSekcja);
  // The deceased spouse's lump-sum amounts.
  void CheckErrors() override;

  TIntf<IZezText> GetNazwaObdarowanego() override { return TIntf<IZezText>(NazwaObdarowanego); }
  TIntf<IZezText> GetKrajObdarowanego() override { return TIntf<IZezText>(KrajObdarowanego); }
  TIntf<IZezText> GetMiejscObdarowanego() override { return TIntf<IZezText>(MiejscObdarowanego); }
  TIntf<IZezText> GetUlicaObdarowanego() override { return TIntf<IZezText>(UlicaObdarowanego); }
  TIntf<IZezText> GetNrDomuObdarowanego() override { return TIntf<IZezText>(NrDomuObdarowanego); }
  TIntf<IZezText> GetNrLokObdarowanego() override { return TIntf<IZezText>(NrLokObdarowanego); }
  TIntf<IZezText> GetKodPocztObdarowanego() override { return TIntf<IZezText>(KodPocztObdarowanego); }
  TIntf<IZezText> GetPocztaObdarowanego() override { return TIntf<IZezText>(PocztaObdarowanego); }
  TIntf<IKwotyDarowizny> GetPodatnikSkala() override { return TIntf<IKwotyDarowizny>(PodatnikSkala); }
  TIntf<IKwotyDarowizny> GetPodatnikRyczalt() override { return TIntf<IKwotyDarowizny>(PodatnikRyczalt); }
  TIntf<IKwotyDarowizny> GetMalzonekSkala() override { return TIntf<IKwotyDarowizny>(MalzonekSkala); }
  TIntf<IKwotyDarowizny> GetMalzonekRyczalt() override { return TIntf<IKwotyDarowizny>(MalzonekRyczalt); }

 private:
  // A return of either person that the user made himself.
  bool ZeznanieUzytkownika() const;

  TFormDest FFormDest;
};

class TDarowiznaCol : public TZwkKogoCollection, public virtual IDarowiznaCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TDarowizna>(); }
  TDarowizna* Item(int pIndex) const { return dynamic_cast<TDarowizna*>(GetItemObject(pIndex)); }

  // A new donee at the end; nil when the root refuses it.
  TIntf<IDarowizna> AddDarowizna() override;
  TIntf<IZezNode> Add() override { return TIntf<IZezNode>(AddDarowizna().get()); }

  // Some donee with amounts of the person for the return kind.
  bool HasAmounts(TKogoDane pKogo, bool pRyczalt);
  // Some donee with amounts of the spouse.
  bool HasSpouseData();

  void Update() override;
  void UpdateForms() override;
  // The answers drop their boxes, then every donee block of every PIT/O
  // of the set is emptied.
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

  // The member paths the topic uses: below a PIT/O the donee boxes of
  // block 1 and its pair of columns; below a column the category boxes.
  static QStringList SciezkiBloku();
  static QStringList SciezkiKolumny();

 private:
  void Reconstruct();
  // The groups pGrupa picks, into blocks of the PIT/O annexes of pReturn.
  void WriteBlocks(THolder* pReturn, TKogoDane pKogo, TKwotyDarowizny* (*pGrupa)(TDarowizna*));
  void WriteJoint(THolder* pReturn);
};
