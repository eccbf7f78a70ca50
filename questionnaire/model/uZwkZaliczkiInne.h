#pragma once

// Advances on the returns other than PIT-36/PIT-37, one item per person on
// the person's own return: PIT-36L (the advances of business and special
// agricultural production, the sum of advances paid with its supplement,
// three monthly tables), PIT-38 and PIT-39 (the monthly lump-sum tax) and
// PIT-28 (the sum of lump sums paid with its supplement, the monthly lump
// sums).

#include "questionnaire/model/uZwkZaliczki.h"

#include <array>

namespace ZeznawikIID {
inline const QUuid IZaliczkiDGLiniowka{QStringLiteral("{C9AA026B-9423-4838-992D-32E69073E2F7}")};
inline const QUuid IZaliczkiPIT36L{QStringLiteral("{15AAC499-E00C-48BF-85AA-E8013B14E30E}")};
inline const QUuid IZaliczkiPIT36LCol{QStringLiteral("{CD794D52-5B2F-4F61-80F8-8D65E56DA600}")};
inline const QUuid IZaliczkiPIT38{QStringLiteral("{64777346-A55F-4223-9C39-18EAEFAA277B}")};
inline const QUuid IZaliczkiPIT38Col{QStringLiteral("{1969AF14-2C37-4D2D-AEB8-F8E625347FD7}")};
inline const QUuid IZaliczkiPIT39{QStringLiteral("{7D20B8A8-4BFE-4F31-8717-2335C2B37B6F}")};
inline const QUuid IZaliczkiPIT39Col{QStringLiteral("{B4C148B9-F2E6-4E2D-BA62-014EC14F15A3}")};
inline const QUuid IZaliczkiPIT28{QStringLiteral("{6D0E8558-4235-4F1A-B3BF-2F58D6A95433}")};
inline const QUuid IZaliczkiPIT28Col{QStringLiteral("{9005DF5A-5BAA-4185-B1EE-E578F0E21B51}")};
}  // namespace ZeznawikIID

class IZaliczkiDGLiniowka : public virtual IZaliczkiZrodloBase {
 public:
  virtual TIntf<IZezCurrency> Getpp1ZaliczkaDG() = 0;
  virtual TIntf<IZezCurrency> Getpp2ZaliczkaDG() = 0;
};

class IZaliczkiPIT36L : public virtual IZaliczki {
 public:
  virtual TIntf<IZaliczkiDGLiniowka> GetDzialGosp() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetDSPR() = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiWplacone() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() = 0;
  // nil outside months 1 to 12.
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
  virtual TIntf<IZezCurrency> GetOdsetkiArt22eUst1(TMiesiac pMiesiac) = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiArt44ust1(TMiesiac pMiesiac) = 0;
};

class IZaliczkiPIT38 : public virtual IZaliczki {
 public:
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
};

class IZaliczkiPIT39 : public virtual IZaliczki {
 public:
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
};

class IZaliczkiPIT28 : public virtual IZaliczki {
 public:
  virtual TIntf<IZezCurrency> GetZaliczkiWplacone() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() = 0;
  virtual TIntf<IZezCurrency> GetRyczalt(TMiesiac pMiesiac) = 0;
};

template <class TItemIntf>
class IZaliczkiInneCol : public virtual IZezCollection {
 public:
  virtual TIntf<TItemIntf> Add(TKogoDane pKogo) = 0;
  virtual bool Exist(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};
using IZaliczkiPIT36LCol = IZaliczkiInneCol<IZaliczkiPIT36L>;
using IZaliczkiPIT38Col = IZaliczkiInneCol<IZaliczkiPIT38>;
using IZaliczkiPIT39Col = IZaliczkiInneCol<IZaliczkiPIT39>;
using IZaliczkiPIT28Col = IZaliczkiInneCol<IZaliczkiPIT28>;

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
