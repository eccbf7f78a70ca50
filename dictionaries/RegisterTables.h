#pragma once

// The territorial register's tables: voivodeships, counties, communes (the
// statistical office's register and the Ministry of Finance's list),
// localities and streets, with their display names, their searches and
// their row objects. The first four form one chain, each level adding its
// columns to those of the level above; the street table stands apart.
//
// MfWm (the Ministry's conventions) limits the commune kinds that commune
// names carry and lets a street search fall back to the parent locality.

#include "dictionaries/Mapuk_Intf.h"
#include "dictionaries/SynDictionary.h"

#include <QString>

#include <memory>

// The row objects live in namespace mapuk: the form model has address and
// office field classes of the same names.
namespace mapuk {

// --- row objects ------------------------------------------------------------

class TWojewodztwo : public TDictItem, public virtual IWojewodztwo {
 public:
  TWojewodztwo(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa, const QString& aOpis,
               bool aUpper);
  QString GetKodWojewodztwa() const override { return fKodWojewodztwa; }
  QString GetNazwaWojewodztwa() const override;

 protected:
  QString fKodWojewodztwa, fNazwaWojewodztwa;
};

class TPowiat : public TWojewodztwo, public virtual IPowiat {
 public:
  TPowiat(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa, const QString& aKodPowiatu,
          const QString& aNazwaPowiatu, const QString& aOpis, bool aUpper);
  QString GetNazwaPowiatu() const override;
  QString GetKodPowiatu() const override { return fKodPowiatu; }

 protected:
  QString fNazwaPowiatu, fKodPowiatu;
};

class TGmina : public TPowiat, public virtual IGmina {
 public:
  TGmina(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa, const QString& aKodPowiatu,
         const QString& aNazwaPowiatu, const QString& aKodGminy, const QString& aRodzajGminy,
         const QString& aNazwaGminy, const QString& aOpis, bool aUpper);
  QString GetKodGminy() const override { return fKodGminy; }
  QString GetRodzajGminy() const override { return fRodzajGminy; }
  QString GetNazwaGminy() const override;

 protected:
  QString fNazwaGminy, fKodGminy, fRodzajGminy;
};

class TMiejscowosc : public TGmina, public virtual IMiejscowosc {
 public:
  TMiejscowosc(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa,
               const QString& aKodPowiatu, const QString& aNazwaPowiatu, const QString& aKodGminy,
               const QString& aRodzajGminy, const QString& aNazwaGminy, const QString& aSYMMiejscowosci,
               const QString& aSYMPODMiejscowosci, const QString& aNazwaMiejscowosci, const QString& aOpis,
               bool aUpper);
  // The stored name, never upper-cased.
  QString GetNazwaMiejscowosci() const override { return fNazwaMiejscowosci; }
  QString GetSYMMiejscowosci() const override { return fSYMMiejscowosci; }
  QString GetSYMPODMiejscowosci() const override { return fSYMPODMiejscowosci; }

 protected:
  QString fSYMMiejscowosci, fSYMPODMiejscowosci, fNazwaMiejscowosci;
};

class TUlica : public TDictItem, public virtual IUlica {
 public:
  // Its Opis is the locality name, a blank and the street name.
  TUlica(bool aWmMf, const QString& aKod, const QString& aSYMMiejscowosci, const QString& aMiejscowosc,
         const QString& aCecha, const QString& aNazwaUlicy, const QString& aSymbolUL, bool aUpper);
  QString GetKod() const override { return fKod; }
  QString GetSYMMiejscowosci() const override { return fSYMMiejscowosci; }
  QString GetMiejscowosc() const override { return fMiejscowosc; }
  QString GetCecha() const override { return fCecha; }
  QString GetNazwaUlicy() const override;
  QString GetSymbolUL() const override { return fSymbolUL; }

 protected:
  QString fKod, fSYMMiejscowosci, fMiejscowosc, fCecha, fNazwaUlicy, fSymbolUL;
};

}  // namespace mapuk

// --- tables -----------------------------------------------------------------

// "Wojewodztwa": KODWOJEWODZTWA, NAZWAWOJEWODZTWA (search), OPIS.
class TDictWojewodztwa : public TAdrDictionary, public virtual IDictWojewodztwa {
 public:
  using TAdrDictionary::TAdrDictionary;
  using IDictWojewodztwa::Get_Item;

  // A code searches KodWojewodztwa exactly; else a name its search form;
  // else every row.
  int FindItems(const QString& aKod, const QString& aNazwaWoj) override;
  QString GetKodWojewodztwa() const override { return FieldText(FKodWojewodztwa); }
  QString GetNazwaWojewodztwa() const override;
  QString GetOpis() const override { return FieldText(FOpis); }
  std::shared_ptr<IWojewodztwo> GetWojewodztwoItem(int aIndex) override;

 protected:
  void BuildFields() override;
  // An upper-cased text when AsUpper is set.
  QString Cased(const QString& aText) const;
  // A search by a register code of 2, 4, 6 or 7 characters (voivodeship,
  // county, commune, commune with kind); any other length finds nothing.
  void FindByCode(const QString& aKod, bool aCommuneCodes);

  int FKodWojewodztwa = -1, FNazwaWojewodztwa = -1, FfxNazwaWojewodztwa = -1, FOpis = -1;
};

// "Powiaty": NAZWAWOJEWODZTWA (search), KODPOWIATU, NAZWAPOWIATU (search),
// OPIS; KodWojewodztwa from the county code.
class TDictPowiaty : public TDictWojewodztwa, public virtual IDictPowiaty {
 public:
  using TDictWojewodztwa::TDictWojewodztwa;
  using TDictWojewodztwa::FindItems;
  using IDictPowiaty::Get_Item;

  int FindItems(const QString& aKod, const QString& aNazwaWoj, const QString& aNazwaPowiatu) override;
  QString GetKodPowiatu() const override { return FieldText(FKodPowiatu); }
  // "M." before a city with county rights ("M.ST." before the capital).
  QString GetNazwaPowiatu() const override;
  std::shared_ptr<IPowiat> GetPowiatItem(int aIndex) override;

 protected:
  void AddDerivedFields() override;
  void BuildFields() override;
  // The county number (characters 3-4 of KodPowiatu), 0 when not a number.
  int CountyNumber() const;

  int FKodPowiatu = -1, FNazwaPowiatu = -1, FfxNazwaPowiatu = -1;
};

// Communes: NAZWAWOJEWODZTWA, NAZWAPOWIATU, KODGMINY (split into
// KodWojewodztwa, KodPowiatu, KodGminy and RodzajGminy), NAZWAGMINY, OPIS,
// UPDATENAME.
class TDictGminy : public TDictPowiaty, public virtual IDictGminy {
 public:
  using TDictPowiaty::TDictPowiaty;
  using TDictPowiaty::FindItems;
  using IDictGminy::Get_Item;

  int FindItems(const QString& aKod, const QString& aNazwaWoj, const QString& aNazwaPowiatu,
                const QString& aNazwaGminy) override;
  QString GetKodGminy() const override { return FieldText(FKodGminy); }
  QString GetRodzajGminy() const override { return FieldText(FRodzajGminy); }
  // "M." before an urban commune of a city with county rights ("M.ST."
  // before the capital, none when the name has it already); with
  // UpdateName its kind after it (" - miejska" and the like).
  QString GetNazwaGminy() const override;
  std::shared_ptr<IGmina> GetGminaItem(int aIndex) override;

 protected:
  void AddDerivedFields() override;
  void BuildFields() override;
  // The commune kind (RodzajGminy as a number), 0 when not a number.
  int CommuneKind() const;

  int FUpdateName = -1, FKodGminy = -1, FNazwaGminy = -1, FfxNazwaGminy = -1, FRodzajGminy = -1;
};

// "GminyGUS": every unit of the statistical office's register.
class TDictGminyGus : public TDictGminy {
 public:
  using TDictGminy::TDictGminy;
};

// "GminyMf": the Ministry's list of communes (kinds 1, 2 and 3).
class TDictGminyMf : public TDictGminy {
 public:
  using TDictGminy::TDictGminy;
};

// "Miejscowosci": NAZWAWOJEWODZTWA, NAZWAPOWIATU, SYM, SYMPOD,
// NAZWAMIEJSCOWOSCI (search), KODGMINY, NAZWAGMINY, OPIS.
class TDictMiejscowosci : public TDictGminy, public virtual IDictMiejscowosci {
 public:
  using TDictGminy::TDictGminy;
  using TDictGminy::FindItems;
  using IDictMiejscowosci::Get_Item;

  // An identifier searches SYM alone; else a code as the commune table;
  // else the names given.
  int FindItems(const QString& aSYMMiejscowosci, const QString& aKod, const QString& aNazwaWoj,
                const QString& aNazwaPowiatu, const QString& aNazwaGminy, const QString& aNazwaMiejscowosci) override;
  QString GetNazwaMiejscowosci() const override { return Cased(FieldText(FNazwaMiejscowosci)); }
  QString GetSYMMiejscowosci() const override { return FieldText(FSYM); }
  QString GetSYMPODMiejscowosci() const override { return FieldText(FSYMPOD); }
  std::shared_ptr<IMiejscowosc> GetMiejscowoscItem(int aIndex) override;

 protected:
  void BuildFields() override;

  int FNazwaMiejscowosci = -1, FfxNazwaMiejscowosci = -1, FSYM = -1, FSYMPOD = -1;
};

// "Ulice": KOD, SYM, MIEJSCOWOSC, CECHA, NAZWAUL (search), SYMUL, SYMPODD.
class TDictUlice : public TAdrDictionary, public virtual IDictUlice {
 public:
  using TAdrDictionary::TAdrDictionary;

  QString GetKod() const override { return FieldText(FKod); }
  QString GetSYMMiejscowosci() const override { return FieldText(FSYM); }
  QString GetMiejscowosc() const override { return Cased(FieldText(FMiejscowosc)); }
  QString GetCecha() const override { return Cased(FieldText(FCecha)); }
  QString GetNazwaUL() const override { return Cased(FieldText(FNazwaUL)); }
  QString GetSymbolUL() const override { return FieldText(FSymUL); }
  std::shared_ptr<IUlica> Get_Item(int aIndex) override;
  // The streets of a locality (SYM); with MfWm, when none, those whose
  // parent locality it is (SymPodD). Empty: every street.
  int FindItems(const QString& aSYMMiejscowosci) override;

 protected:
  void BuildFields() override;
  QString Cased(const QString& aText) const;

  int FKod = -1, FSYM = -1, FSymPodD = -1, FMiejscowosc = -1, FCecha = -1, FNazwaUL = -1, FfxNazwaUL = -1,
      FSymUL = -1;
};
