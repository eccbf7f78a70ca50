#pragma once

// The dictionaries' interfaces: a table (ISynDict, ISynDict2), a row object
// (IDictItem), and the territorial register's tables and rows. Each is an
// abstract class with its identifier; a reference is a std::shared_ptr and
// asking an object for another interface is a dynamic_cast.
//
// A table object is one caller's view of a loaded table: its search result
// and cursor are its own, and it serves one thread at a time. The rows under
// it are shared read-only by every view of the same table. A row object is
// a snapshot and answers from any thread.

#include "engine/uDictionaryModuleCalc.h"

#include <QString>
#include <QUuid>

#include <memory>

namespace mapuk_detail {

consteval unsigned HexDigit(char c) {
  return c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10) : unsigned(c - 'a' + 10);
}
consteval unsigned long long Hex(const char* s, int from, int digits) {
  unsigned long long v = 0;
  for (int i = 0; i < digits; ++i) v = v * 16 + HexDigit(s[from + i]);
  return v;
}

}  // namespace mapuk_detail

// An interface identifier from its registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
consteval QUuid InterfaceId(const char (&s)[39]) {
  using mapuk_detail::Hex;
  return QUuid(static_cast<uint>(Hex(s, 1, 8)), static_cast<ushort>(Hex(s, 10, 4)), static_cast<ushort>(Hex(s, 15, 4)),
               static_cast<uchar>(Hex(s, 20, 2)), static_cast<uchar>(Hex(s, 22, 2)), static_cast<uchar>(Hex(s, 25, 2)),
               static_cast<uchar>(Hex(s, 27, 2)), static_cast<uchar>(Hex(s, 29, 2)), static_cast<uchar>(Hex(s, 31, 2)),
               static_cast<uchar>(Hex(s, 33, 2)), static_cast<uchar>(Hex(s, 35, 2)));
}

inline constexpr QUuid IID_ISynDict = InterfaceId("{33BAD561-8210-499C-9C66-ADEEB83E67A4}");
inline constexpr QUuid IID_ISynDict2 = InterfaceId("{6B397C9A-2C2B-4A76-98F1-146635B9BD79}");
inline constexpr QUuid IID_IDictItem = InterfaceId("{5D77B935-DA32-4982-A484-14727C337672}");
inline constexpr QUuid IID_IDictWojewodztwa = InterfaceId("{9340AACC-FAA7-4B5C-B206-C81BEFE752FB}");
inline constexpr QUuid IID_IDictPowiaty = InterfaceId("{2C2FFE9C-BC3E-417A-AFFC-AABEC78DEC0D}");
inline constexpr QUuid IID_IDictGminy = InterfaceId("{B7643817-2C17-4A7C-B632-C79FD2659883}");
inline constexpr QUuid IID_IDictMiejscowosci = InterfaceId("{0265F575-A462-4272-8A98-E4D52905410B}");
inline constexpr QUuid IID_IDictUlice = InterfaceId("{F478E57B-571B-4711-9586-A425EB16AEBC}");
inline constexpr QUuid IID_IWojewodztwo = InterfaceId("{C7E1B99D-43EF-4D8E-A093-E26D246A26E5}");
inline constexpr QUuid IID_IPowiat = InterfaceId("{616DB2D5-E335-421D-9B3C-0BFEEF74DEEB}");
inline constexpr QUuid IID_IGmina = InterfaceId("{4834C1E9-4032-43CD-AC92-366481A82166}");
inline constexpr QUuid IID_IMiejscowosc = InterfaceId("{DD7B05EB-3A42-40C7-B16E-32EC7DE1052A}");
inline constexpr QUuid IID_IUlica = InterfaceId("{843F39D4-D2B1-4514-9946-F5DFAA9A4EF9}");
// The tax offices (declared in engine/uDictionaryModuleCalc.h).
inline constexpr QUuid IID_IDictUrzadySkarbowe = InterfaceId("{AF62DF8C-441D-4F5E-8F8D-4C88E9E2EB43}");
inline constexpr QUuid IID_IDictUrzadySkarbowe1 = InterfaceId("{94AC6E50-A72D-431E-84F8-27A38663DA63}");
inline constexpr QUuid IID_IDictUrzadySkarbowe2 = InterfaceId("{A4C334F6-7EDB-4ADE-8A12-9F126E5E54D1}");
inline constexpr QUuid IID_IDictUrzadySkarbowe3 = InterfaceId("{40006559-586F-4D01-829F-680F1E7A30D5}");
inline constexpr QUuid IID_IDictUrzadySkarbowe4 = InterfaceId("{B2ABF291-CAEE-453A-BD91-90CE03D79BE8}");
inline constexpr QUuid IID_IUrzadSkarbowy = InterfaceId("{7137935B-F1FF-4516-B8DE-1FF489282B48}");
inline constexpr QUuid IID_IUrzadSkarbowy1 = InterfaceId("{7C61E72C-ADB3-4743-B617-6F9726F7E3DB}");
inline constexpr QUuid IID_IUrzadSkarbowy2 = InterfaceId("{294E0738-5BE0-445C-BC64-0FC65E31ACC3}");
inline constexpr QUuid IID_IUrzadSkarbowy3 = InterfaceId("{338948C9-B933-42A1-AC0B-C68E5CC5FF94}");
inline constexpr QUuid IID_IUrzadSkarbowy4 = InterfaceId("{759A7EE7-B5BA-4DCE-B4AD-BA1528CF1F01}");
// The code lists.
inline constexpr QUuid IID_IDictKrajeMf = InterfaceId("{63036783-231E-431E-9671-E66FA9043A8D}");
inline constexpr QUuid IID_IDictKrajeUeMf = InterfaceId("{B723E343-6A6C-494E-9784-3804FAA5D226}");
inline constexpr QUuid IID_IDictOddzialyNFZ = InterfaceId("{E5734B5E-CB41-43DE-B14F-B78912A18378}");
inline constexpr QUuid IID_IDictKodyTytUbezp = InterfaceId("{E012E59A-4D79-4F3C-AE1A-152366AF8400}");
inline constexpr QUuid IID_IDictKodyEmRent = InterfaceId("{086B4CD7-C372-4BEA-960C-B0B0CECD9A39}");
inline constexpr QUuid IID_IDictKodyStNiep = InterfaceId("{593BF459-310A-4F57-AA78-3145E7A64732}");
inline constexpr QUuid IID_IDictKodyPKD2007 = InterfaceId("{8B879A12-8EA2-4FDB-82EE-2ADA601B2E90}");
inline constexpr QUuid IID_ISourceParams = InterfaceId("{BB5B0134-FC78-4FAE-B81E-3C93BF4B30F2}");
inline constexpr QUuid IID_IKrajMf = InterfaceId("{110ADF36-5AAD-4ADE-9F37-C67EA6F3B98E}");
inline constexpr QUuid IID_IOddzialNFZ = InterfaceId("{B4A8C582-58C0-45A6-849B-9E2B8635A283}");
inline constexpr QUuid IID_IKodTytUbezp = InterfaceId("{F5EA25AC-33CC-42F9-8804-7B9D387B3543}");
inline constexpr QUuid IID_IKodEmRent = InterfaceId("{9C9762C3-6EB1-4779-9755-C61B3877FAF0}");
inline constexpr QUuid IID_IKodStNiep = InterfaceId("{BA30E727-740A-4123-980E-174BE9050BE0}");
inline constexpr QUuid IID_IKodPKD2007 = InterfaceId("{2A65A8CB-5623-467C-9AF3-EC4DDC3F85CF}");
inline constexpr QUuid IID_ISourceFileInfo = InterfaceId("{15C42CB3-8AC5-4FD0-893A-A42E19708379}");
// The dictionaries' interface (IAdrDictIntf declared in engine/uDictionaryModuleCalc.h).
inline constexpr QUuid IID_IAdrDictIntf = InterfaceId("{F7D28FF5-BF5D-467C-B055-04763719FE6B}");
inline constexpr QUuid IID_IAdrDictIntf2 = InterfaceId("{42B43433-C24F-48B9-B3B7-D379AFCD594F}");
inline constexpr QUuid IID_IAdrDictIntf2017 = InterfaceId("{E7F3E0D2-DD22-472D-A142-270DDBDAF2A3}");

// --- tables -----------------------------------------------------------------

class ISynDict {
 public:
  virtual ~ISynDict() = default;
  virtual QString GetTableName() const = 0;
  // Elapsed time of the last load or search ("12.34ms").
  virtual QString GetQueryTime() const = 0;
  // Rows in the view: the search result when filtered, else every row.
  virtual int GetCount() const = 0;
  virtual bool GetMfWm() const = 0;
  virtual bool GetAsUpper() const = 0;
  virtual void SetAsUpper(bool aValue) = 0;
  virtual bool GetFiltered() const = 0;
  virtual QString GetFilterInf() const = 0;
  virtual bool GetEOF() const = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  // The whole table as the view.
  virtual void ClearFilter() = 0;
};

class ISynDict2 : public virtual ISynDict {
 public:
  // The cursor to a position of the view (from 0); the position, or -1.
  virtual int SetIndex(int aIndex) = 0;
  virtual int GetCurrentIndex() = 0;
  // The cursor to a position of the whole table (from 0); the position, or -1.
  virtual int SetTableID(int aIndex) = 0;
  // The record identifier under the cursor, -1 when there is none.
  virtual int GetCurrentID() = 0;
  virtual bool GetFindResultIsTree() const = 0;
  virtual void SetFindResultIsTree(bool aValue) = 0;
};

// --- row objects ------------------------------------------------------------

class IDictItem {
 public:
  virtual ~IDictItem() = default;
  virtual bool GetMfWm() const = 0;
  virtual bool GetAsUpper() const = 0;
  virtual QString GetOpis() const = 0;
};

class IWojewodztwo : public virtual IDictItem {
 public:
  virtual QString GetKodWojewodztwa() const = 0;
  virtual QString GetNazwaWojewodztwa() const = 0;
};

class IPowiat : public virtual IWojewodztwo {
 public:
  virtual QString GetNazwaPowiatu() const = 0;
  virtual QString GetKodPowiatu() const = 0;
};

class IGmina : public virtual IPowiat {
 public:
  virtual QString GetKodGminy() const = 0;
  virtual QString GetRodzajGminy() const = 0;
  virtual QString GetNazwaGminy() const = 0;
};

class IMiejscowosc : public virtual IGmina {
 public:
  virtual QString GetNazwaMiejscowosci() const = 0;
  virtual QString GetSYMMiejscowosci() const = 0;
  virtual QString GetSYMPODMiejscowosci() const = 0;
};

class IUlica : public virtual IDictItem {
 public:
  virtual QString GetKod() const = 0;
  virtual QString GetSYMMiejscowosci() const = 0;
  virtual QString GetMiejscowosc() const = 0;
  virtual QString GetCecha() const = 0;
  virtual QString GetNazwaUlicy() const = 0;
  virtual QString GetSymbolUL() const = 0;
};

// --- the territorial register's tables ---------------------------------------
//
// Every level keeps the search and the row object of the level above under
// that level's interface: through IDictWojewodztwa a commune table searches
// voivodeships (FindItems with a code and a name) and Get_Item answers a
// voivodeship object built from the cursor row. Get_Item of each interface
// calls its level's own item slot. The getters read the cursor row.

class IDictWojewodztwa : public virtual ISynDict {
 public:
  // The row object at a position of the view (from 0), nullptr outside it;
  // the cursor moves there.
  std::shared_ptr<IWojewodztwo> Get_Item(int aIndex) { return GetWojewodztwoItem(aIndex); }
  // The number of rows found; the cursor on the first (0 when none).
  virtual int FindItems(const QString& aKod, const QString& aNazwaWoj) = 0;
  virtual QString GetKodWojewodztwa() const = 0;
  virtual QString GetNazwaWojewodztwa() const = 0;
  virtual QString GetOpis() const = 0;

  virtual std::shared_ptr<IWojewodztwo> GetWojewodztwoItem(int aIndex) = 0;
};

class IDictPowiaty : public virtual IDictWojewodztwa {
 public:
  using IDictWojewodztwa::FindItems;
  std::shared_ptr<IPowiat> Get_Item(int aIndex) { return GetPowiatItem(aIndex); }
  virtual int FindItems(const QString& aKod, const QString& aNazwaWoj, const QString& aNazwaPowiatu) = 0;
  virtual QString GetKodPowiatu() const = 0;
  virtual QString GetNazwaPowiatu() const = 0;

  virtual std::shared_ptr<IPowiat> GetPowiatItem(int aIndex) = 0;
};

class IDictGminy : public virtual IDictPowiaty {
 public:
  using IDictPowiaty::FindItems;
  std::shared_ptr<IGmina> Get_Item(int aIndex) { return GetGminaItem(aIndex); }
  virtual int FindItems(const QString& aKod, const QString& aNazwaWoj, const QString& aNazwaPowiatu,
                        const QString& aNazwaGminy) = 0;
  virtual QString GetKodGminy() const = 0;
  virtual QString GetRodzajGminy() const = 0;
  virtual QString GetNazwaGminy() const = 0;

  virtual std::shared_ptr<IGmina> GetGminaItem(int aIndex) = 0;
};

class IDictMiejscowosci : public virtual IDictGminy {
 public:
  using IDictGminy::FindItems;
  std::shared_ptr<IMiejscowosc> Get_Item(int aIndex) { return GetMiejscowoscItem(aIndex); }
  virtual int FindItems(const QString& aSYMMiejscowosci, const QString& aKod, const QString& aNazwaWoj,
                        const QString& aNazwaPowiatu, const QString& aNazwaGminy,
                        const QString& aNazwaMiejscowosci) = 0;
  virtual QString GetNazwaMiejscowosci() const = 0;
  virtual QString GetSYMMiejscowosci() const = 0;
  virtual QString GetSYMPODMiejscowosci() const = 0;

  virtual std::shared_ptr<IMiejscowosc> GetMiejscowoscItem(int aIndex) = 0;
};

class IDictUlice : public virtual ISynDict {
 public:
  virtual QString GetKod() const = 0;
  virtual QString GetSYMMiejscowosci() const = 0;
  virtual QString GetMiejscowosc() const = 0;
  virtual QString GetCecha() const = 0;
  virtual QString GetNazwaUL() const = 0;
  virtual QString GetSymbolUL() const = 0;
  virtual std::shared_ptr<IUlica> Get_Item(int aIndex) = 0;
  virtual int FindItems(const QString& aSYMMiejscowosci) = 0;
};

// --- the code lists ----------------------------------------------------------

class IKrajMf : public virtual IDictItem {
 public:
  virtual QString GetKodKraju() const = 0;
  virtual QString GetNazwaKraju() const = 0;
};

class IOddzialNFZ : public virtual IDictItem {
 public:
  virtual QString GetKod() const = 0;
  virtual QString GetNazwa() const = 0;
};

// A code of the social insurance's lists; the dates are day numbers, 0
// when the list gives none.
class IKodZUS : public virtual IDictItem {
 public:
  virtual QString GetKod() const = 0;
  virtual double GetData_OD() const = 0;
  virtual double GetData_DO() const = 0;
};
class IKodTytUbezp : public virtual IKodZUS {};
class IKodEmRent : public virtual IKodZUS {};
class IKodStNiep : public virtual IKodZUS {};

class IKodPKD2007 : public virtual IDictItem {
 public:
  virtual QString GetSymbol() const = 0;
  virtual QString GetNazwa() const = 0;
  virtual int GetPoziom() const = 0;
};

class ISourceFileInfo : public virtual IDictItem {
 public:
  virtual QString GetSourceOwner() const = 0;
  virtual QString GetSourceName() const = 0;
  virtual QString GetSourceDate() const = 0;
  virtual QString GetSourceSize() const = 0;
};

class IDictKrajeMf : public virtual ISynDict {
 public:
  virtual std::shared_ptr<IKrajMf> Get_Item(int aIndex) = 0;
  virtual int FindItems(const QString& aKod, const QString& aNazwa) = 0;
  virtual QString GetKodKraju() const = 0;
  virtual QString GetNazwaKraju() const = 0;
  virtual QString GetOpis() const = 0;
};

class IDictKrajeUeMf : public virtual IDictKrajeMf {};

class IDictOddzialyNFZ : public virtual ISynDict {
 public:
  virtual std::shared_ptr<IOddzialNFZ> Get_Item(int aIndex) = 0;
  virtual int FindItems(const QString& aKod, const QString& aNazwa) = 0;
  virtual QString GetKod() const = 0;
  virtual QString GetNazwa() const = 0;
  virtual QString GetOpis() const = 0;
};

// The three lists of the social insurance share their getters; each has
// its own interface and row interface.
template <class TRow>
class IDictKodyZUS : public virtual ISynDict {
 public:
  virtual std::shared_ptr<TRow> Get_Item(int aIndex) = 0;
  virtual int FindItems(const QString& aKod) = 0;
  virtual QString GetKod() const = 0;
  virtual double GetData_OD() const = 0;
  virtual double GetData_DO() const = 0;
  virtual QString GetOpis() const = 0;
};
class IDictKodyTytUbezp : public virtual IDictKodyZUS<IKodTytUbezp> {};
class IDictKodyEmRent : public virtual IDictKodyZUS<IKodEmRent> {};
class IDictKodyStNiep : public virtual IDictKodyZUS<IKodStNiep> {};

class IDictKodyPKD2007 : public virtual ISynDict {
 public:
  virtual std::shared_ptr<IKodPKD2007> Get_Item(int aIndex) = 0;
  virtual int FindItems(const QString& aSymbol, const QString& aNazwa) = 0;
  virtual QString GetSymbol() const = 0;
  virtual QString GetNazwa() const = 0;
  virtual int GetPoziom() const = 0;
  // The explanatory note, its line breaks as line feeds.
  virtual QString GetOpis() const = 0;
};

class ISourceParams : public virtual ISynDict {
 public:
  virtual QString GetSourceOwner() const = 0;
  virtual QString GetSourceName() const = 0;
  virtual QString GetSourceDate() const = 0;
  virtual QString GetSourceSize() const = 0;
  virtual std::shared_ptr<ISourceFileInfo> Get_Item(int aIndex) = 0;
};

// --- the dictionaries' interface, its later versions ----------------------------

class IAdrDictIntf2 : public virtual IAdrDictIntf {
 public:
  virtual bool OddzialyNFZ(const QString& Kod, const QString& Nazwa, std::shared_ptr<IDictOddzialyNFZ>& Tabela) = 0;
  virtual bool TytulyUbezpieczenZUS(const QString& Kod, std::shared_ptr<IDictKodyTytUbezp>& Tabela) = 0;
  virtual bool KodyEmRentZUS(const QString& Kod, std::shared_ptr<IDictKodyEmRent>& Tabela) = 0;
  virtual bool KodyStNiepZUS(const QString& Kod, std::shared_ptr<IDictKodyStNiep>& Tabela) = 0;
  virtual bool KodyPKD2007(const QString& Symbo, const QString& Nazwa, std::shared_ptr<IDictKodyPKD2007>& Tabela) = 0;
};

class IAdrDictIntf2017 : public virtual IAdrDictIntf2 {
 public:
  virtual bool SourceParams(std::shared_ptr<ISourceParams>& Tabela) = 0;
};
