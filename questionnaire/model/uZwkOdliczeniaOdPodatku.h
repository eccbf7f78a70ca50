/*
 * Declares, for each deduction topic, an item holding one person's answers and a collection that
 * carries those items to and from the forms. Items create their answer nodes in CreateChilds and
 * expose them through interface getters; until then the pointers are null. The two topics with a
 * single box share a pair of templates, and their subclasses supply only a path and an element
 * name. The other two topics write their own hooks because they also use boxes outside the PIT/O
 * column. All of the collections find their column through zwk::KolumnaOdliczenOdPodatku.
 */
#pragma once

// The deductions from tax asked per person: the training of pupils, the
// contributions paid under an activation contract, the abolition relief
// (also on PIT-36L, which carries it itself) and other deductions from tax.
// They follow the per-person shape of the deductions from income, in the
// PIT/O's deductions from tax.

#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"

namespace ZeznawikIID {
// Two identifiers per topic, one for the collection and one for its item. A new topic needs fresh
// values, since equal QUuids cannot be told apart.
inline const QUuid IWyszkolUczniowCol{QStringLiteral("{2D5AAA60-D274-4996-975D-2A9056B817FD}")};
inline const QUuid IWyszkolUczniow{QStringLiteral("{1130ED87-FD7F-4CBC-B6F8-9E08A23041C9}")};
inline const QUuid ISkladkiSpolGospCol{QStringLiteral("{ED2B7F94-B4B0-493C-9480-387586DB424A}")};
inline const QUuid ISkladkiSpolGosp{QStringLiteral("{91406791-1D85-438A-9265-643D59856191}")};
inline const QUuid IUlgaAbolicyjnaCol{QStringLiteral("{F6EDE485-495D-40EF-A641-5A6FB53E715F}")};
inline const QUuid IUlgaAbolicyjna{QStringLiteral("{1318D285-BD7E-4388-8C0B-311CF412F6C6}")};
inline const QUuid IInneOdliczeniaOdPodatkuCol{QStringLiteral("{6EC33B06-BE45-4EBA-8E29-57FA87844E34}")};
inline const QUuid IInneOdliczeniaOdPodatku{QStringLiteral("{F855232B-BE04-4EC1-886C-24E34668A39E}")};
}  // namespace ZeznawikIID

// Virtual inheritance keeps a single IOdliczenieOsoby subobject when an item class reaches it
// along several paths.
class IKwotaSkalaRyczalt : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezCurrency> GetSkala() = 0;
  virtual TIntf<IZezCurrency> GetRyczalt() = 0;
};
// These two add no members; they exist as separate types so that the collection templates can be
// instantiated once per topic.
class IWyszkolUczniow : public virtual IKwotaSkalaRyczalt {};
class ISkladkiSpolGosp : public virtual IKwotaSkalaRyczalt {};
class IInneOdliczeniaOdPodatku : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezCurrency> GetKwotaSkala() = 0;
  virtual TIntf<IZezText> GetOpisSkala() = 0;
  virtual TIntf<IZezCurrency> GetKwotaRyczalt() = 0;
  virtual TIntf<IZezText> GetOpisRyczalt() = 0;
};
// Three groups (scale, lump sum, linear) with four answers each: two way flags, the contributions
// and the amount. TUlgaAbolicyjna maps them onto its TGrupa members.
class IUlgaAbolicyjna : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IZezBoolean> GetSposobSkalaPrzezProgram() = 0;
  virtual TIntf<IZezBoolean> GetSposobSkalaSamodzielnie() = 0;
  virtual TIntf<IZezCurrency> GetSkladkSpolecznDotUlgArt27gSkala() = 0;
  virtual TIntf<IZezCurrency> GetKwotaSkala() = 0;
  virtual TIntf<IZezBoolean> GetSposobRyczaltPrzezProgram() = 0;
  virtual TIntf<IZezBoolean> GetSposobRyczaltSamodzielnie() = 0;
  virtual TIntf<IZezCurrency> GetSkladkSpolecznDotUlgArt27gRyczalt() = 0;
  virtual TIntf<IZezCurrency> GetKwotaRyczalt() = 0;
  virtual TIntf<IZezBoolean> GetSposobLiniowkaPrzezProgram() = 0;
  virtual TIntf<IZezBoolean> GetSposobLiniowkaSamodzielnie() = 0;
  virtual TIntf<IZezCurrency> GetSkladkSpolecznDotUlgArt27gLiniowka() = 0;
  virtual TIntf<IZezCurrency> GetKwotaLiniowka() = 0;
};

class IWyszkolUczniowCol : public virtual IOdliczeniaOsobCol<IWyszkolUczniow> {};
class ISkladkiSpolGospCol : public virtual IOdliczeniaOsobCol<ISkladkiSpolGosp> {};
class IUlgaAbolicyjnaCol : public virtual IOdliczeniaOsobCol<IUlgaAbolicyjna> {};
class IInneOdliczeniaOdPodatkuCol : public virtual IOdliczeniaOsobCol<IInneOdliczeniaOdPodatku> {};

namespace zwk {
// Column c (1: the form owner's, 2: the other spouse's) of the deductions
// from tax of a PIT/O (nullptr when missing).
TFormNode* KolumnaOdliczenOdPodatku(TFormularz* pPITO, int c);
}  // namespace zwk

// A topic of one amount for the scale and one for the lump sum in one box
// of a column of the deductions from tax.
template <class IItem>
class TKwotaSkalaRyczalt : public TOdliczenieOsoby, public virtual IItem {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  // Null until CreateChilds has run. The collection dereferences both without a check.
  TZezCurrency* Skala = nullptr;
  TZezCurrency* Ryczalt = nullptr;
  void CreateChilds() override {
    TOdliczenieOsoby::CreateChilds();
    Skala = Odpowiedz<TZezCurrency>();
    Ryczalt = Odpowiedz<TZezCurrency>();
  }
  void CheckErrors() override {
    TOdliczenieOsoby::CheckErrors();
    // Only the lump-sum amount goes through this check; Skala does not.
    SprawdzZmarlego(Ryczalt, true);
  }
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezCurrency> GetSkala() override { return TIntf<IZezCurrency>(Skala); }
  TIntf<IZezCurrency> GetRyczalt() override { return TIntf<IZezCurrency>(Ryczalt); }
};

class TWyszkolUczniow : public TKwotaSkalaRyczalt<IWyszkolUczniow> {
 public:
  using TKwotaSkalaRyczalt::TKwotaSkalaRyczalt;
};
class TSkladkiSpolGosp : public TKwotaSkalaRyczalt<ISkladkiSpolGosp> {
 public:
  using TKwotaSkalaRyczalt::TKwotaSkalaRyczalt;
};

// The collection of such a topic: pSciezka is the box below the column.
template <class IItem, class TItem, class ICol>
class TKwotaSkalaRyczaltCol : public TOdliczeniaOsobColIntf<IItem, TItem>, public virtual ICol {
 public:
  using TOdliczeniaOsobColIntf<IItem, TItem>::TOdliczeniaOsobColIntf;
  // The this-> is required: Item comes from a base that depends on the template parameters and
  // would not be found by its plain name.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override {
    TItem* m = this->Item(kdMal);
    // One filled amount of the spouse is enough. A spouse with only Ryczalt filled turns any
    // pValue into rroMalzonkowRazem; with both null, or no spouse item, pValue is returned as it
    // came.
    return m && (!m->Skala->DeepNull() || !m->Ryczalt->DeepNull()) ? rroMalzonkowRazem : pValue;
  }

 protected:
  // The path is resolved from a column node, not from the form, so it must not include the
  // column's own name.
  virtual QString Sciezka() const = 0;
  virtual QString NazwaElementu() const = 0;
  TOdliczenieOsoby* NowyElement() override { return TSysInterfaced::Make<TItem>(this, NazwaElementu()); }
  // Can return nullptr, which is why MaDane and Wyczysc test pKolumna before searching it.
  TFormNode* Kolumna(TFormularz* pPITO, int c) const override { return zwk::KolumnaOdliczenOdPodatku(pPITO, c); }
  // Every purpose except coRyczalt falls to Skala. The static_cast has no run-time check and
  // relies on the items being those made by NowyElement.
  TZezCurrency* Pole(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) const {
    auto* i = static_cast<TItem*>(pItem);
    return pCel == coRyczalt ? i->Ryczalt : i->Skala;
  }
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override { return !Pole(pItem, pCel)->DeepEmpty(); }
  // Both purposes write to the same path, so the column passed in decides where an amount lands.
  // The form is not needed because the box lies inside the column.
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) override {
    zwk::Zapisz(Pole(pItem, pCel), zwk::Pole(pKolumna, Sciezka()));
  }
  // A missing column or box counts as no data. The test here is DeepEmpty, while the two
  // hand-written collections test DeepNull.
  bool MaDane(TFormularz*, TFormNode* pKolumna) override {
    TFormNode* n = pKolumna ? pKolumna->FindMember(Sciezka()) : nullptr;
    return n && !n->DeepEmpty();
  }
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz*, TFormNode* pKolumna) override {
    zwk::Czytaj(Pole(pItem, pCel), zwk::Pole(pKolumna, Sciezka()));
  }
  void Wyczysc(TFormularz*, TFormNode* pKolumna) override {
    // Empties the box for whichever purpose filled it, and does nothing when the column or the box
    // is missing.
    if (TFormNode* n = pKolumna ? pKolumna->FindMember(Sciezka()) : nullptr) n->SetDeepEmpty(true);
  }
};

class TWyszkolUczniowCol : public TKwotaSkalaRyczaltCol<IWyszkolUczniow, TWyszkolUczniow, IWyszkolUczniowCol> {
 public:
  using TKwotaSkalaRyczaltCol::TKwotaSkalaRyczaltCol;

 protected:
  // Defined in the .cpp because the path constants are local to it.
  QString Sciezka() const override;
  QString NazwaElementu() const override { return QStringLiteral("TWyszkolUczniow"); }
};

class TSkladkiSpolGospCol : public TKwotaSkalaRyczaltCol<ISkladkiSpolGosp, TSkladkiSpolGosp, ISkladkiSpolGospCol> {
 public:
  using TKwotaSkalaRyczaltCol::TKwotaSkalaRyczaltCol;

 protected:
  QString Sciezka() const override;
  QString NazwaElementu() const override { return QStringLiteral("TSkladkiSpolGosp"); }
};

class TInneOdliczeniaOdPodatku : public TOdliczenieOsoby, public virtual IInneOdliczeniaOdPodatku {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  // One amount and one description per purpose. The amounts go to a column's box, but both
  // descriptions go to the same box on the form, so different texts for scale and lump sum cannot
  // both stay on one PIT/O.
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

class TInneOdliczeniaOdPodatkuCol : public TOdliczeniaOsobColIntf<IInneOdliczeniaOdPodatku, TInneOdliczeniaOdPodatku>,
                                    public virtual IInneOdliczeniaOdPodatkuCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  // Returns nullptr while a change notification is being processed; otherwise the base behaviour
  // applies.
  TZezNode* AddKogo(TKogoDane pKogo) override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  TFormNode* Kolumna(TFormularz* pPITO, int c) const override { return zwk::KolumnaOdliczenOdPodatku(pPITO, c); }
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
  // Empties the description box, which no single column owns and which Wyczysc therefore leaves
  // alone.
  void WyczyscPITO(TFormularz* pPITO) override;
};

// The abolition relief: per return kind the way of computing (by the
// program or by the user), the contributions connected with it and the
// relief amount.
class TUlgaAbolicyjna : public TOdliczenieOsoby, public virtual IUlgaAbolicyjna {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  // The pointers refer to nodes created with the item as parent, so copying a group copies
  // addresses and not answers.
  struct TGrupa {
    TZezBoolean* PrzezProgram = nullptr;
    TZezBoolean* Samodzielnie = nullptr;
    TZezCurrency* Skladki = nullptr;
    TZezCurrency* Kwota = nullptr;
    // Dana asks whether anything was given (DeepEmpty) and tolerates null pointers. Null asks
    // whether all four are DeepNull and needs them created. They are different tests, not
    // opposites.
    bool Dana() const;
    bool Null() const;
  };
  TGrupa Skala, Ryczalt, Liniowka;
  // Picks the answers for a purpose: coRyczalt gives Ryczalt, coLiniowka gives Liniowka, and
  // anything else gives Skala. The reference points into the item and is valid only as long as the
  // item lives.
  const TGrupa& Grupa(TCelOdliczenia pCel) const {
    return pCel == coRyczalt ? Ryczalt : pCel == coLiniowka ? Liniowka : Skala;
  }

  void CreateChilds() override;
  // The answers refreshed in the way order, then the contributions, then
  // the amounts.
  void Update() override;
  using TZezNode::Update;
  // Covers the Ryczalt and Liniowka groups on top of the base checks.
  void CheckErrors() override;

  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IZezBoolean> GetSposobSkalaPrzezProgram() override { return TIntf<IZezBoolean>(Skala.PrzezProgram); }
  TIntf<IZezBoolean> GetSposobSkalaSamodzielnie() override { return TIntf<IZezBoolean>(Skala.Samodzielnie); }
  TIntf<IZezCurrency> GetSkladkSpolecznDotUlgArt27gSkala() override { return TIntf<IZezCurrency>(Skala.Skladki); }
  TIntf<IZezCurrency> GetKwotaSkala() override { return TIntf<IZezCurrency>(Skala.Kwota); }
  TIntf<IZezBoolean> GetSposobRyczaltPrzezProgram() override { return TIntf<IZezBoolean>(Ryczalt.PrzezProgram); }
  TIntf<IZezBoolean> GetSposobRyczaltSamodzielnie() override { return TIntf<IZezBoolean>(Ryczalt.Samodzielnie); }
  TIntf<IZezCurrency> GetSkladkSpolecznDotUlgArt27gRyczalt() override { return TIntf<IZezCurrency>(Ryczalt.Skladki); }
  TIntf<IZezCurrency> GetKwotaRyczalt() override { return TIntf<IZezCurrency>(Ryczalt.Kwota); }
  TIntf<IZezBoolean> GetSposobLiniowkaPrzezProgram() override { return TIntf<IZezBoolean>(Liniowka.PrzezProgram); }
  TIntf<IZezBoolean> GetSposobLiniowkaSamodzielnie() override { return TIntf<IZezBoolean>(Liniowka.Samodzielnie); }
  TIntf<IZezCurrency> GetSkladkSpolecznDotUlgArt27gLiniowka() override {
    return TIntf<IZezCurrency>(Liniowka.Skladki);
  }
  TIntf<IZezCurrency> GetKwotaLiniowka() override { return TIntf<IZezCurrency>(Liniowka.Kwota); }
};

class TUlgaAbolicyjnaCol : public TOdliczeniaOsobColIntf<IUlgaAbolicyjna, TUlgaAbolicyjna>,
                           public virtual IUlgaAbolicyjnaCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  // Extends the base clearing to PIT-36L, whose relief section lies outside the PIT/O and is not
  // reached by Wyczysc or WyczyscPITO.
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  // The purposes in order: lump sum, scale, linear. coLiniowka is the one that Zapisz routes to
  // PIT-36L boxes, so the three entries must match the cases handled by Grupa.
  std::vector<TCelOdliczenia> Cele() const override { return {coRyczalt, coSkala, coLiniowka}; }
  // Applies to the PIT/O purposes; the coLiniowka branch of Zapisz does not use a column.
  TFormNode* Kolumna(TFormularz* pPITO, int c) const override { return zwk::KolumnaOdliczenOdPodatku(pPITO, c); }
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
  // Empties the way elements of both persons, which sit on the form beside the columns.
  void WyczyscPITO(TFormularz* pPITO) override;
  // Fills the Liniowka answers from each PIT-36L with user data in its relief section. pItem
  // supplies the item for a person, and a null or differently typed result is skipped.
  void PoRekonstrukcji(const std::function<TOdliczenieOsoby*(TKogoDane)>& pItem) override;

 private:
  // The column's number (1 or 2) of a column of the PIT/O.
  int NumerKolumny(TFormularz* pPITO, TFormNode* pKolumna) const;
};

// The member paths of the topics' boxes, for the tests: below a column of
// the deductions from tax, on the PIT/O itself, on PIT-36L.
QStringList SciezkiOdliczenOdPodatkuKolumny();
// Covers the boxes found from the form: the description and the way boxes of both columns. Those
// inside a column are in the list above.
QStringList SciezkiOdliczenOdPodatkuPITO();
QStringList SciezkiUlgiAbolicyjnejPIT36L();
