#pragma once

// The official code lists: countries (all, and the European Union's
// members), the health fund's branches, the social insurance's title,
// pension and disability codes, the classification of activities PKD 2007,
// and the list of the sources the dictionaries were built from.

#include "dictionaries/Mapuk_Intf.h"
#include "dictionaries/SynDictionary.h"

#include <QString>

#include <memory>

// The row objects live in namespace mapuk: the form model has address and
// office field classes of the same names.
namespace mapuk {

// --- row objects ------------------------------------------------------------

// Its Opis is the name, two blanks and the code; the name upper-cased when
// AsUpper is set.
class TKrajMf : public TDictItem, public virtual IKrajMf {
 public:
  TKrajMf(bool aWmMf, const QString& aKodKraju, const QString& aNazwaKraju, bool aUpper);
  QString GetKodKraju() const override { return fKodKraju; }
  QString GetNazwaKraju() const override;

 private:
  QString fKodKraju, fNazwaKraju;
};

// Its Opis is the code, " - " and the name.
class TOddzialNFZ : public TDictItem, public virtual IOddzialNFZ {
 public:
  TOddzialNFZ(const QString& aKod, const QString& aNazwa, bool aUpper);
  QString GetKod() const override { return fKod; }
  QString GetNazwa() const override { return fNazwa; }

 private:
  QString fKod, fNazwa;
};

// A code of one of the social insurance's lists; its Opis is the list's.
template <class TRow>
class TKodZUS : public TDictItem, public virtual TRow {
 public:
  TKodZUS(const QString& aKod, double aDataOd, double aDataDo, const QString& aOpis, bool aUpper)
      : TDictItem(true, aOpis, aUpper), fKod(aKod), fDataOD(aDataOd), fDataDO(aDataDo) {}
  QString GetKod() const override { return fKod; }
  double GetData_OD() const override { return fDataOD; }
  double GetData_DO() const override { return fDataDO; }

 private:
  QString fKod;
  double fDataOD, fDataDO;
};
using TKodTytUbezp = TKodZUS<IKodTytUbezp>;
using TKodEmRent = TKodZUS<IKodEmRent>;
using TKodStNiep = TKodZUS<IKodStNiep>;

class TKodPKD2007 : public TDictItem, public virtual IKodPKD2007 {
 public:
  TKodPKD2007(const QString& aSymbol, const QString& aNazwa, int aPoziom, const QString& aOpis, bool aUpper);
  QString GetSymbol() const override { return fSymbol; }
  QString GetNazwa() const override { return fNazwa; }
  int GetPoziom() const override { return fPoziom; }

 private:
  QString fSymbol, fNazwa;
  int fPoziom;
};

// Its Opis is the owner, " - " and the file name.
class TSourceFileInfo : public TDictItem, public virtual ISourceFileInfo {
 public:
  TSourceFileInfo(bool aWmMf, const QString& aSourceOwner, const QString& aSourceName, const QString& aSourceDate,
                  const QString& aSourceSize, bool aUpper);
  QString GetSourceOwner() const override { return fSourceOwner; }
  QString GetSourceName() const override { return fSourceName; }
  QString GetSourceDate() const override { return fSourceDate; }
  QString GetSourceSize() const override { return fSourceSize; }

 private:
  QString fSourceOwner, fSourceName, fSourceDate, fSourceSize;
};

}  // namespace mapuk

// --- tables -----------------------------------------------------------------

// The search of the lists found by a code or a name.
class TDictCodeList : public TAdrDictionary {
 public:
  using TAdrDictionary::TAdrDictionary;

 protected:
  // FindResultIsTree false; a code trimmed and upper-cased searches the
  // code field exactly; else a name in search form its search field (when
  // the list has one); else every row. The number of rows found.
  int FindCodeOrName(const QString& aCodeField, const QString& aKod, const QString& aNameSearchField,
                     const QString& aNazwa);
};

// "KodKrajuMf": KODKRAJU, NAZWAKRAJU (search).
class TDictKrajeMf : public TDictCodeList, public virtual IDictKrajeMf {
 public:
  using TDictCodeList::TDictCodeList;
  // The row object gets the name as the table shows it (already cased).
  std::shared_ptr<IKrajMf> Get_Item(int aIndex) override;
  // A code trimmed and upper-cased; else the name's search form; else all.
  int FindItems(const QString& aKod, const QString& aNazwa) override;
  QString GetKodKraju() const override { return FieldText(FKodKraju); }
  QString GetNazwaKraju() const override;
  // The name, one blank and the code.
  QString GetOpis() const override;

 protected:
  void BuildFields() override;

 private:
  int FKodKraju = -1, FNazwaKraju = -1;
};

// "KodKrajuUeMf": the member states, in the columns of the country table.
class TDictKrajeUeMf : public TDictKrajeMf, public virtual IDictKrajeUeMf {
 public:
  using TDictKrajeMf::TDictKrajeMf;
};

// "KodOddzNFZ": KOD, NAZWA (search).
class TDictOddzialyNFZ : public TDictCodeList, public virtual IDictOddzialyNFZ {
 public:
  using TDictCodeList::TDictCodeList;
  std::shared_ptr<IOddzialNFZ> Get_Item(int aIndex) override;
  // A code trimmed and upper-cased; else the name's search form; else all.
  int FindItems(const QString& aKod, const QString& aNazwa) override;
  QString GetKod() const override { return FieldText(FKod); }
  QString GetNazwa() const override;
  // The name, " - " and the code.
  QString GetOpis() const override;

 protected:
  void BuildFields() override;

 private:
  int FKod = -1, FNazwa = -1;
};

// The social insurance's lists: KOD, OPIS, DATA_OD, DATA_DO (dates). Once
// loaded, the whole list is the view and FindResultIsTree is set.
template <class TTable, class TRow>
class TDictKodyZUS : public TDictCodeList, public virtual TTable {
 public:
  using TDictCodeList::TDictCodeList;
  std::shared_ptr<TRow> Get_Item(int aIndex) override {
    if (!MoveToPosition(aIndex)) return nullptr;
    return std::make_shared<mapuk::TKodZUS<TRow>>(GetKod(), GetData_OD(), GetData_DO(), GetOpis(), AsUpper());
  }
  // A code trimmed and upper-cased, else every code.
  int FindItems(const QString& aKod) override { return FindCodeOrName(QStringLiteral("Kod"), aKod, {}, {}); }
  QString GetKod() const override { return FieldText(FKod); }
  double GetData_OD() const override { return FieldFloat(FDataOd); }
  double GetData_DO() const override { return FieldFloat(FDataDo); }
  QString GetOpis() const override { return FieldText(FOpis); }

 protected:
  void BuildFields() override {
    TDictCodeList::BuildFields();
    FKod = FindField("Kod");
    FOpis = FindField("Opis");
    FDataOd = FindField("Data_OD");
    FDataDo = FindField("DATA_DO");
    FFindResultIsTree = true;
  }

 private:
  int FKod = -1, FOpis = -1, FDataOd = -1, FDataDo = -1;
};

// "KodyTytUbezp": after a code search FindResultIsTree tells whether
// several titles matched.
class TDictKodyTytUbezp : public TDictKodyZUS<IDictKodyTytUbezp, IKodTytUbezp> {
 public:
  using TDictKodyZUS::TDictKodyZUS;
  int FindItems(const QString& aKod) override;
};
// "KodyEmRent".
class TDictKodyEmRent : public TDictKodyZUS<IDictKodyEmRent, IKodEmRent> {
 public:
  using TDictKodyZUS::TDictKodyZUS;
};
// "KodyStNiep".
class TDictKodyStNiep : public TDictKodyZUS<IDictKodyStNiep, IKodStNiep> {
 public:
  using TDictKodyZUS::TDictKodyZUS;
};

// "KodyPKD2007": POZIOM (integer), NAZWA (search), OPIS, SYMBOL. Once
// loaded, FindResultIsTree is set; searches leave it.
class TDictKodyPKD2007 : public TAdrDictionary, public virtual IDictKodyPKD2007 {
 public:
  using TAdrDictionary::TAdrDictionary;
  std::shared_ptr<IKodPKD2007> Get_Item(int aIndex) override;
  // A symbol exactly; else the name lower-cased (not trimmed); else all.
  int FindItems(const QString& aSymbol, const QString& aNazwa) override;
  QString GetSymbol() const override { return FieldText(FSymbol); }
  QString GetNazwa() const override { return FieldText(FNazwa); }
  int GetPoziom() const override { return static_cast<int>(FieldInteger(FPoziom)); }
  QString GetOpis() const override;

 protected:
  void BuildFields() override;

 private:
  int FSymbol = -1, FNazwa = -1, FOpis = -1, FPoziom = -1;
};

// "SourceParams": SOURCEOWNER, SOURCENAME, SOURCEDATE, SOURCESIZE; read
// whole, no search.
class TDictSourceParams : public TAdrDictionary, public virtual ISourceParams {
 public:
  using TAdrDictionary::TAdrDictionary;
  QString GetSourceOwner() const override { return FieldText(FOwner); }
  QString GetSourceName() const override { return FieldText(FName); }
  QString GetSourceDate() const override { return FieldText(FDate); }
  QString GetSourceSize() const override { return FieldText(FSize); }
  std::shared_ptr<ISourceFileInfo> Get_Item(int aIndex) override;

 protected:
  void BuildFields() override;

 private:
  int FOwner = -1, FName = -1, FDate = -1, FSize = -1;
};
