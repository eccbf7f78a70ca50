#pragma once

// The deductions from income asked per person: returned undue benefits,
// internet, new technologies, IKZE and other deductions. Each person has at
// most one item; its amounts go into the person's column of the first PIT/O
// of his scale return (PIT-36/PIT-37) and of his PIT-28, IKZE also into his
// PIT-36L. The annexes and returns apply the legal limits themselves.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <functional>
#include <vector>

class TFormularz;

namespace ZeznawikIID {
inline const QUuid IZwrotNienalezniePobranychSwiadczenCol{QStringLiteral("{4F3B90BB-BD9A-4257-8A17-AA9D4B17EA71}")};
inline const QUuid IZwrotNienalezniePobranychSwiadczen{QStringLiteral("{70972778-6E9E-48AB-8C92-2C63D1088532}")};
inline const QUuid IInternetCol{QStringLiteral("{8A6E9141-D056-4851-91E6-64554CC2CECB}")};
inline const QUuid IInternet{QStringLiteral("{C8BB8C70-1495-447E-9BAD-AAF845893330}")};
inline const QUuid INoweTechnologieCol{QStringLiteral("{D1728D42-1355-42D9-8676-ABE193D8220F}")};
inline const QUuid INoweTechnologie{QStringLiteral("{420BA864-C8E1-4C27-808D-27CEBC328BDB}")};
inline const QUuid IIKZECol{QStringLiteral("{0D9C1471-360F-4C9F-B9DD-FA95CD3142B0}")};
inline const QUuid IIKZE{QStringLiteral("{91E2D219-D8CE-4F4E-B69A-90ACE24EE9B1}")};
inline const QUuid IInneOdliczeniaOdDochoduCol{QStringLiteral("{B3794C92-3331-40EE-B881-0C940545AEF8}")};
inline const QUuid IInneOdliczeniaOdDochodu{QStringLiteral("{DF4845BD-1E36-4147-B729-B89EA0BCF8F2}")};
}  // namespace ZeznawikIID

// --- interfaces ----------------------------------------------------------------------------------

class IOdliczenieOsoby : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
};

class IZwrotNienalezniePobranychSwiadczen : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezCurrency> GetSkala() = 0;
  virtual TIntf<IZezCurrency> GetRyczalt() = 0;
};
class IInternet : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezBoolean> GetKorzystalRokPoprzedni1() = 0;
  virtual TIntf<IZezBoolean> GetKorzystalRokPoprzedni2() = 0;
  virtual TIntf<IZezCurrency> GetSkala() = 0;
  virtual TIntf<IZezCurrency> GetRyczalt() = 0;
};
class INoweTechnologie : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezCurrency> GetKwota() = 0;
};
class IIKZE : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezCurrency> GetSkala() = 0;
  virtual TIntf<IZezCurrency> GetLiniowka() = 0;
  virtual TIntf<IZezCurrency> GetRyczalt() = 0;
};
class IInneOdliczeniaOdDochodu : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezCurrency> GetKwotaSkala() = 0;
  virtual TIntf<IZezText> GetOpisSkala() = 0;
  virtual TIntf<IZezCurrency> GetKwotaRyczalt() = 0;
  virtual TIntf<IZezText> GetOpisRyczalt() = 0;
};

// A collection of per-person items: Add makes the person's item (nil when
// he has one or the root refuses it); GetItemByKogo finds it.
template <class IItem>
class IOdliczeniaOsobCol : public virtual IZezCollection {
 public:
  using IZezCollection::Add;
  virtual TIntf<IItem> Add(TKogoDane pKogo) = 0;
  virtual TIntf<IItem> GetItemByKogoIntf(TKogoDane pKogo) = 0;
};

class IZwrotNienalezniePobranychSwiadczenCol
    : public virtual IOdliczeniaOsobCol<IZwrotNienalezniePobranychSwiadczen> {};
class IInternetCol : public virtual IOdliczeniaOsobCol<IInternet> {};
class INoweTechnologieCol : public virtual IOdliczeniaOsobCol<INoweTechnologie> {};
class IIKZECol : public virtual IOdliczeniaOsobCol<IIKZE> {};
class IInneOdliczeniaOdDochoduCol : public virtual IOdliczeniaOsobCol<IInneOdliczeniaOdDochodu> {};

// --- the shared shape ----------------------------------------------------------------------------

// The return an answer goes to.
enum TCelOdliczenia { coRyczalt, coLiniowka, coSkala };

namespace zwk {
// Column c (1: the form owner's, 2: the other spouse's) of the deductions
// from income of a PIT/O (nullptr when missing).
TFormNode* KolumnaOdliczenOdDochodu(TFormularz* pPITO, int c);
}  // namespace zwk

// One person's item.
class TOdliczenieOsoby : public TSubNode, public virtual IOdliczenieOsoby {
 public:
  using TSubNode::TSubNode;
  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  TKogoDane GetKogo() override { return FKogo; }
  // The inherited pass, then every answer refreshed from its bound box.
  void Update() override;
  using TZezNode::Update;
  const std::vector<TZezField*>& Odpowiedzi() const { return FOdpowiedzi; }

 protected:
  template <class T>
  T* Odpowiedz() {
    T* f = Make<T>(this, QString());
    FOdpowiedzi.push_back(f);
    return f;
  }
  // M1 or M2 on the answer when it is not empty, the item is the spouse's
  // and the spouse is marked as deceased.
  void SprawdzZmarlego(TZezField* pField, bool pKwota);

 private:
  TKogoDane FKogo = kdUndef;
  std::vector<TZezField*> FOdpowiedzi;
};

// The collection of one topic: the destination rule, the reconstruction's
// case pass and the form passes over the topic's boxes, which each topic
// names through the virtuals below.
class TOdliczeniaOsobCol : public TZwkKogoCollection {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  // nil when the person has an item already or the root refuses it.
  TZezNode* AddKogo(TKogoDane pKogo) override;
  TOdliczenieOsoby* ItemOf(TKogoDane pKogo) const { return dynamic_cast<TOdliczenieOsoby*>(GetItemByKogo(pKogo)); }

  void Update() override;
  using TZezNode::Update;
  void UpdateForms() override;
  void ClearForms() override;

  // The PIT/O and its column for an answer of person k to return kind
  // pCel, created when pUtworz; false when missing. For the flat rate the
  // person's PIT-36L itself and no column.
  bool Cel(TKogoDane k, TCelOdliczenia pCel, bool pUtworz, TFormularz** pPITO, TFormNode** pKolumna);

 protected:
  virtual TOdliczenieOsoby* NowyElement() = 0;
  // Column c (1 or 2) of the topic's section of a PIT/O: the deductions
  // from income unless the topic says otherwise.
  virtual TFormNode* Kolumna(TFormularz* pPITO, int c) const { return zwk::KolumnaOdliczenOdDochodu(pPITO, c); }
  // The return kinds the topic writes, in writing order (lump sum first).
  virtual std::vector<TCelOdliczenia> Cele() const { return {coRyczalt, coSkala}; }
  // An answer of the kind is given.
  virtual bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) = 0;
  // The forms may be created for the kind (else only looked up).
  virtual bool Tworz(TOdliczenieOsoby*, TCelOdliczenia) { return true; }
  virtual void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) = 0;
  virtual bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) = 0;
  virtual void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) = 0;
  // The topic's boxes of a column (and of the PIT/O itself) emptied.
  virtual void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) = 0;
  virtual void WyczyscPITO(TFormularz*) {}
  // The reconstruction reads PIT-28 holders too.
  virtual bool CzytajPIT28() const { return true; }
  // After the case pass of the reconstruction.
  virtual void PoRekonstrukcji(const std::function<TOdliczenieOsoby*(TKogoDane)>&) {}

  TEnumRodzajRozliczenia Rodzaj() const;
};

// The interface part every topic's collection shares.
template <class IItem, class TItem>
class TOdliczeniaOsobColIntf : public TOdliczeniaOsobCol, public virtual IOdliczeniaOsobCol<IItem> {
 public:
  using TOdliczeniaOsobCol::TOdliczeniaOsobCol;
  TIntf<IZezNode> Add() override { return TZezCollection::Add(); }
  TIntf<IItem> Add(TKogoDane pKogo) override { return TIntf<IItem>(dynamic_cast<TItem*>(AddKogo(pKogo))); }
  TIntf<IItem> GetItemByKogoIntf(TKogoDane pKogo) override {
    return TIntf<IItem>(dynamic_cast<TItem*>(GetItemByKogo(pKogo)));
  }
  TItem* Item(TKogoDane pKogo) const { return dynamic_cast<TItem*>(GetItemByKogo(pKogo)); }
};

// --- the topics ----------------------------------------------------------------------------------

class TZwrotNienalezniePobranychSwiadczen : public TOdliczenieOsoby, public virtual IZwrotNienalezniePobranychSwiadczen {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  TZezCurrency* Skala = nullptr;
  TZezCurrency* Ryczalt = nullptr;
  void CreateChilds() override;
  // Also reads the amounts of the person's columns of every return's first
  // PIT/O.
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezCurrency> GetSkala() override { return TIntf<IZezCurrency>(Skala); }
  TIntf<IZezCurrency> GetRyczalt() override { return TIntf<IZezCurrency>(Ryczalt); }
};

class TZwrotNienalezniePobranychSwiadczenCol
    : public TOdliczeniaOsobColIntf<IZwrotNienalezniePobranychSwiadczen, TZwrotNienalezniePobranychSwiadczen>,
      public virtual IZwrotNienalezniePobranychSwiadczenCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  int GetItemMax() override { return 2; }
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  bool Tworz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
};

class TInternet : public TOdliczenieOsoby, public virtual IInternet {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  TZezBoolean* KorzystalRokPoprzedni1 = nullptr;
  TZezBoolean* KorzystalRokPoprzedni2 = nullptr;
  TZezCurrency* Skala = nullptr;
  TZezCurrency* Ryczalt = nullptr;
  void CreateChilds() override;
  void CheckErrors() override;
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezBoolean> GetKorzystalRokPoprzedni1() override { return TIntf<IZezBoolean>(KorzystalRokPoprzedni1); }
  TIntf<IZezBoolean> GetKorzystalRokPoprzedni2() override { return TIntf<IZezBoolean>(KorzystalRokPoprzedni2); }
  TIntf<IZezCurrency> GetSkala() override { return TIntf<IZezCurrency>(Skala); }
  TIntf<IZezCurrency> GetRyczalt() override { return TIntf<IZezCurrency>(Ryczalt); }
  static QString KomunikatBrakKwoty();
};

class TInternetCol : public TOdliczeniaOsobColIntf<IInternet, TInternet>, public virtual IInternetCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  int GetItemMax() override { return 2; }
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
};

class TNoweTechnologie : public TOdliczenieOsoby, public virtual INoweTechnologie {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  TZezCurrency* Kwota = nullptr;
  void CreateChilds() override;
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezCurrency> GetKwota() override { return TIntf<IZezCurrency>(Kwota); }
};

class TNoweTechnologieCol : public TOdliczeniaOsobColIntf<INoweTechnologie, TNoweTechnologie>,
                            public virtual INoweTechnologieCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  std::vector<TCelOdliczenia> Cele() const override { return {coSkala}; }
  bool CzytajPIT28() const override { return false; }
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
};

class TIKZE : public TOdliczenieOsoby, public virtual IIKZE {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  TZezCurrency* Skala = nullptr;
  TZezCurrency* Liniowka = nullptr;
  TZezCurrency* Ryczalt = nullptr;
  void CreateChilds() override;
  void CheckErrors() override;
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezCurrency> GetSkala() override { return TIntf<IZezCurrency>(Skala); }
  TIntf<IZezCurrency> GetLiniowka() override { return TIntf<IZezCurrency>(Liniowka); }
  TIntf<IZezCurrency> GetRyczalt() override { return TIntf<IZezCurrency>(Ryczalt); }
};

class TIKZECol : public TOdliczeniaOsobColIntf<IIKZE, TIKZE>, public virtual IIKZECol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  TZezNode* AddKogo(TKogoDane pKogo) override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  static QString SciezkaPIT36L();

 protected:
  TOdliczenieOsoby* NowyElement() override;
  std::vector<TCelOdliczenia> Cele() const override { return {coRyczalt, coLiniowka, coSkala}; }
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
  void PoRekonstrukcji(const std::function<TOdliczenieOsoby*(TKogoDane)>& pItem) override;
};

class TInneOdliczeniaOdDochodu : public TOdliczenieOsoby, public virtual IInneOdliczeniaOdDochodu {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  TZezCurrency* KwotaSkala = nullptr;
  TZezText* OpisSkala = nullptr;
  TZezCurrency* KwotaRyczalt = nullptr;
  TZezText* OpisRyczalt = nullptr;
  void CreateChilds() override;
  void CheckErrors() override;
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezCurrency> GetKwotaSkala() override { return TIntf<IZezCurrency>(KwotaSkala); }
  TIntf<IZezText> GetOpisSkala() override { return TIntf<IZezText>(OpisSkala); }
  TIntf<IZezCurrency> GetKwotaRyczalt() override { return TIntf<IZezCurrency>(KwotaRyczalt); }
  TIntf<IZezText> GetOpisRyczalt() override { return TIntf<IZezText>(OpisRyczalt); }
};

class TInneOdliczeniaOdDochoduCol : public TOdliczeniaOsobColIntf<IInneOdliczeniaOdDochodu, TInneOdliczeniaOdDochodu>,
                                    public virtual IInneOdliczeniaOdDochoduCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  TZezNode* AddKogo(TKogoDane pKogo) override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
  void WyczyscPITO(TFormularz* pPITO) override;
};

// The member paths of the topics' boxes below a PIT/O column (and of the
// PIT/O and PIT-36L boxes), for the tests.
QStringList SciezkiOdliczenOdDochodu();
