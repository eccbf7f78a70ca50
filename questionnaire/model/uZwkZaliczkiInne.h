#pragma once

// Advances on the returns other than PIT-36/PIT-37, one item per person on
// the person's own return: PIT-36L (the advances of business and special
// agricultural production, the sum of advances paid with its supplement,
// three monthly tables), PIT-38 and PIT-39 (the monthly lump-sum tax) and
// PIT-28 (the sum of lump sums paid with its supplement, the monthly lump
// sums).

#include "questionnaire/model/uZwkZaliczki.h"

#include <array>

// Twelve monthly amounts.
using TZaliczkiMiesiace = std::array<TZezCurrency*, 12>;

class TZaliczkiDGLiniowka : public TZaliczkiZrodloBase, public virtual IZaliczkiDGLiniowka {
 public:
  using TZaliczkiZrodloBase::TZaliczkiZrodloBase;
  TZezCurrency* pp1ZaliczkaDG = nullptr;
  TZezCurrency* pp2ZaliczkaDG = nullptr;
  void CreateChilds() override;
  // Every answer rereads the box it was bound to.
  void Update() override;
  using TZezNode::Update;
  TIntf<IZezCurrency> Getpp1ZaliczkaDG() override { return TIntf<IZezCurrency>(pp1ZaliczkaDG); }
  TIntf<IZezCurrency> Getpp2ZaliczkaDG() override { return TIntf<IZezCurrency>(pp2ZaliczkaDG); }
};

// The common part of the four items: the person's own return of the
// topic's kind (found, never made) and the deceased-spouse check.
class TZaliczkiInne : public TZaliczki {
 public:
  using TZaliczki::TZaliczki;
  void CheckErrors() override;

 protected:
  THolder* Zeznanie(const THolderClass* pClass) const;
  // The month answer, nil outside 1 to 12.
  static TIntf<IZezCurrency> Miesiac(const TZaliczkiMiesiace& pTabela, TMiesiac m);
  static bool Puste(const TZaliczkiMiesiace& pTabela);
  void MakeMiesiace(TZaliczkiMiesiace& pTabela, const char* pNazwa);
};

class TZaliczkiPIT36L : public TZaliczkiInne, public virtual IZaliczkiPIT36L {
 public:
  using TZaliczkiInne::TZaliczkiInne;

  TZaliczkiDGLiniowka* DzialGosp = nullptr;
  TZaliczkiZrodlo* DSPR = nullptr;
  TZezCurrency* ZaliczkiWplacone = nullptr;
  TZezBoolean* ZaliczkiWplacone_DodatkDzialan_Tak = nullptr;
  TZezBoolean* ZaliczkiWplacone_DodatkDzialan_Nie = nullptr;
  TZaliczkiMiesiace PodatekArt44ust1b{};
  TZaliczkiMiesiace OdsetkiArt22eUst1{};
  TZaliczkiMiesiace ZaliczkiArt44ust1{};

  void CreateChilds() override;
  // "Nie" of the supplement empties the sum.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  // Refused (with a message) while the person has flat-rate income.
  void Delete() override;
  // Nothing to write: no advance, no sum, no supplement, no month.
  bool NicDoZapisania();

  TIntf<IZaliczkiDGLiniowka> GetDzialGosp() override { return TIntf<IZaliczkiDGLiniowka>(DzialGosp); }
  TIntf<IZaliczkiZrodlo> GetDSPR() override { return TIntf<IZaliczkiZrodlo>(DSPR); }
  TIntf<IZezCurrency> GetZaliczkiWplacone() override { return TIntf<IZezCurrency>(ZaliczkiWplacone); }
  TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() override {
    return TIntf<IZezBoolean>(ZaliczkiWplacone_DodatkDzialan_Tak);
  }
  TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() override {
    return TIntf<IZezBoolean>(ZaliczkiWplacone_DodatkDzialan_Nie);
  }
  TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac m) override { return Miesiac(PodatekArt44ust1b, m); }
  TIntf<IZezCurrency> GetOdsetkiArt22eUst1(TMiesiac m) override { return Miesiac(OdsetkiArt22eUst1, m); }
  TIntf<IZezCurrency> GetZaliczkiArt44ust1(TMiesiac m) override { return Miesiac(ZaliczkiArt44ust1, m); }
};

class TZaliczkiPIT38 : public TZaliczkiInne, public virtual IZaliczkiPIT38 {
 public:
  using TZaliczkiInne::TZaliczkiInne;
  TZaliczkiMiesiace PodatekArt44ust1b{};
  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac m) override { return Miesiac(PodatekArt44ust1b, m); }
};

class TZaliczkiPIT39 : public TZaliczkiInne, public virtual IZaliczkiPIT39 {
 public:
  using TZaliczkiInne::TZaliczkiInne;
  TZaliczkiMiesiace PodatekArt44ust1b{};
  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac m) override { return Miesiac(PodatekArt44ust1b, m); }
};

class TZaliczkiPIT28 : public TZaliczkiInne, public virtual IZaliczkiPIT28 {
 public:
  using TZaliczkiInne::TZaliczkiInne;
  TZezCurrency* ZaliczkiWplacone = nullptr;
  TZezBoolean* ZaliczkiWplacone_DodatkDzialan_Tak = nullptr;
  TZezBoolean* ZaliczkiWplacone_DodatkDzialan_Nie = nullptr;
  TZaliczkiMiesiace Ryczalt{};

  void CreateChilds() override;
  // The supplement's answers exclude each other.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  // Refused (with a message) while the person has lump-sum modules and did
  // not answer that the exemption covers all revenue.
  void Delete() override;

  TIntf<IZezCurrency> GetZaliczkiWplacone() override { return TIntf<IZezCurrency>(ZaliczkiWplacone); }
  TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() override {
    return TIntf<IZezBoolean>(ZaliczkiWplacone_DodatkDzialan_Tak);
  }
  TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() override {
    return TIntf<IZezBoolean>(ZaliczkiWplacone_DodatkDzialan_Nie);
  }
  TIntf<IZezCurrency> GetRyczalt(TMiesiac m) override { return Miesiac(Ryczalt, m); }
};

// The collections: Add and Exist as on the scale return, the rebuild from
// the person's own return, the form pass of each person.
template <class TItem, class TItemIntf>
class TZaliczkiInneCol : public TZaliczkiCollection, public virtual IZaliczkiInneCol<TItemIntf> {
 public:
  using TZaliczkiCollection::TZaliczkiCollection;

  TIntf<TItemIntf> Add(TKogoDane pKogo) override { return TIntf<TItemIntf>(dynamic_cast<TItem*>(AddKogo(pKogo))); }
  using TZezCollection::Add;
  bool Exist(TKogoDane pKogo) override { return GetItemByKogo(pKogo) != nullptr; }
  TItem* ItemOfKogo(TKogoDane pKogo) const { return dynamic_cast<TItem*>(GetItemByKogo(pKogo)); }
  TZezNode* AddKogo(TKogoDane pKogo) override;
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TItem>(); }

  void Update() override;
  void ClearForms() override;
  void UpdateForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  // The holder class of the topic's return.
  virtual const THolderClass* KlasaZeznania() const = 0;
  virtual QString TextIdPozycji() const = 0;
  // Rebuilds person k's item from the return (nothing when it holds none of
  // the topic's boxes).
  virtual void Odbuduj(TKogoDane k, TFormularz* pZeznanie) = 0;
  virtual void Wyczysc(TFormularz* pZeznanie) = 0;
  virtual void Zapisz(TItem* pItem) = 0;
};

class TZaliczkiPIT36LCol : public TZaliczkiInneCol<TZaliczkiPIT36L, IZaliczkiPIT36L> {
 public:
  using TZaliczkiInneCol::TZaliczkiInneCol;
  // Separate filing for a spouse's live item, or for any live item of a
  // joint settlement; individual for a single parent with one.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  // An item of the person (either for kdUndef) that is not deep-null.
  bool HasLiveItem(TKogoDane pKogo);
  // The member paths on a PIT-36L, for the tests.
  static QStringList Sciezki();

 protected:
  const THolderClass* KlasaZeznania() const override;
  QString TextIdPozycji() const override { return QStringLiteral("Zaliczki - PIT-36L"); }
  void Odbuduj(TKogoDane k, TFormularz* pZeznanie) override;
  void Wyczysc(TFormularz* pZeznanie) override;
  void Zapisz(TZaliczkiPIT36L* pItem) override;
};

class TZaliczkiPIT38Col : public TZaliczkiInneCol<TZaliczkiPIT38, IZaliczkiPIT38> {
 public:
  using TZaliczkiInneCol::TZaliczkiInneCol;
  static QStringList Sciezki();

 protected:
  const THolderClass* KlasaZeznania() const override;
  QString TextIdPozycji() const override { return QStringLiteral("TZaliczkiPIT38"); }
  void Odbuduj(TKogoDane k, TFormularz* pZeznanie) override;
  void Wyczysc(TFormularz* pZeznanie) override;
  void Zapisz(TZaliczkiPIT38* pItem) override;
};

class TZaliczkiPIT39Col : public TZaliczkiInneCol<TZaliczkiPIT39, IZaliczkiPIT39> {
 public:
  using TZaliczkiInneCol::TZaliczkiInneCol;
  static QStringList Sciezki();

 protected:
  const THolderClass* KlasaZeznania() const override;
  QString TextIdPozycji() const override { return QStringLiteral("TZaliczkiPIT39"); }
  void Odbuduj(TKogoDane k, TFormularz* pZeznanie) override;
  void Wyczysc(TFormularz* pZeznanie) override;
  void Zapisz(TZaliczkiPIT39* pItem) override;
};

class TZaliczkiPIT28Col : public TZaliczkiInneCol<TZaliczkiPIT28, IZaliczkiPIT28> {
 public:
  using TZaliczkiInneCol::TZaliczkiInneCol;
  static QStringList Sciezki();

 protected:
  const THolderClass* KlasaZeznania() const override;
  QString TextIdPozycji() const override { return QStringLiteral("TZaliczkiPIT28"); }
  void Odbuduj(TKogoDane k, TFormularz* pZeznanie) override;
  void Wyczysc(TFormularz* pZeznanie) override;
  void Zapisz(TZaliczkiPIT28* pItem) override;
};
