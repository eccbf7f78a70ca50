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
