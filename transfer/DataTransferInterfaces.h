/*
 * Declares the abstract interfaces through which callers walk from a set to its forms, from a form
 * to its items and child forms, and from an item to its subfields. Interfaces inherit their bases
 * virtually, so an object implementing several of them has a single IInterface part. The results
 * are handed out as TIntf holders, while the lookup by identifier at the end returns a plain
 * pointer. An interface that should be found by identifier needs a constant in DataTransferIID and
 * a row in the lookup table.
 */
#pragma once

// The interfaces of the data-transfer layer and its shared types. Every
// part of the program other than the calculation engine reads and writes
// boxes through these. Interfaces with an identifier are found by it with
// QueryInterface / QueryInterfaceStr (one table, DataTransferInterfaces.cpp).

#include "engine/uMRVarithmetic.h"
#include "platform/Currency.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>
#include <QUuid>

#include <bitset>
#include <cstdint>
#include <vector>

// A set of 0..255.
using TSetOfByte = std::bitset<256>;

// The kind an item reports from DataType(). The numbers are written out, so a new kind should take
// a free number and leave the present ones as they are.
enum TDataTransferType : std::uint8_t {
  dtt_Text = 0,
  dtt_Integer = 1,
  dtt_Float = 2,
  dtt_Currency = 3,
  dtt_DateTime = 4,
  dtt_Bits = 5,
  dtt_Bool = 6,
};

// Tells a value entered by the user from one written by the calculation; zero is neither.
enum TDataTransferValueState : std::uint8_t {
  vs_undefined = 0,
  vs_user = 1,     // the user wrote the value
  vs_default = 2,  // the calculation wrote it
};

// Whose data an item (KogoDane) or a whole form (KogoForm) holds.
enum TKogoDane_transfer : std::uint8_t {
  kdtUndef = 0,
  kdtPod = 1,  // the taxpayer
  kdtMal = 2,  // the spouse
};

// Identifiers of the interfaces, as texts ("{...}").
namespace DataTransferIID {
// These are inline variables, so the program has one object for each identifier, and the lookup
// table can refer to it by address. The constants carry the same names as the interface types:
// DataTransferIID::IDataTransferItem is a value, IDataTransferItem is a class.
inline const QUuid IInterface{QStringLiteral("{00000000-0000-0000-C000-000000000046}")};
inline const QUuid IVosk2LibInterface{QStringLiteral("{B61377B6-1AA3-4AAE-8FB6-F57E2718D28C}")};
inline const QUuid IVosk2LibInterfaceEvents{QStringLiteral("{DE523CF6-BAD8-4894-875C-6669A91042DD}")};
inline const QUuid IDataTransferSumatorItem{QStringLiteral("{253F7D0A-7FBC-4B76-BB3C-54FF5847AFD0}")};
inline const QUuid IDataTransferSumator{QStringLiteral("{F580064D-19B3-4382-8BBC-5C23E78C09FF}")};
inline const QUuid IDataTransferItem{QStringLiteral("{A869DFA3-EAB2-4122-9DEB-A2D590565E96}")};
inline const QUuid IDataTransferString{QStringLiteral("{4C03DFEC-778E-48F5-B6B2-6645A85DD3FC}")};
inline const QUuid IDataTransferInt{QStringLiteral("{DC2C941B-4C1C-4E4A-806D-25CAE5D4C085}")};
inline const QUuid IDataTransferDate{QStringLiteral("{A3BE2FF5-8471-4FF9-9530-169DCFF43EB1}")};
inline const QUuid IDataTransferFloat{QStringLiteral("{FB01C807-2686-4B6A-9261-3DE40AC5AB38}")};
inline const QUuid IDataTransferCurr{QStringLiteral("{9F0A3E83-3186-4DC7-A950-60CAB8D10532}")};
inline const QUuid IDataTransferBool{QStringLiteral("{35ADF6BA-A0C9-41FD-82B0-AD23C69124D2}")};
inline const QUuid IDataTransferBits{QStringLiteral("{38FEEE45-871C-42BA-8477-D6494BDE0348}")};
inline const QUuid IDataTransferForm{QStringLiteral("{6F204C56-A67C-42C6-9558-D763977C4A45}")};
inline const QUuid IDataTransferFormV2{QStringLiteral("{7CA7DE4D-66BD-41DC-A00E-FF4B130E4B54}")};
inline const QUuid IFormPart{QStringLiteral("{7A18421F-DAD0-4682-89E5-86900A003CEA}")};
inline const QUuid ICustomDataTransferSet{QStringLiteral("{9F0DEE25-5BE4-4CB9-AAA7-07041FB29C09}")};
}  // namespace DataTransferIID

using DataTransfer::IInterface;
using DataTransfer::TIntf;

// This interface has no identifier and no row in the lookup table; it is reached through the
// GetError methods.
class IDataTransferError : public virtual IInterface {
 public:
  virtual QString GetText() = 0;
  virtual DataTransfer::TErrorWeight GetWeight() = 0;
};

// The common base of items and forms: a numeric tag, a lookup by identifier text and an error
// list. It has no identifier itself, so a lookup has to ask for the item or form interface
// instead.
class IDataTransfer : public virtual IInterface {
 public:
  virtual void SetTag(std::uint16_t Value) = 0;
  virtual std::uint16_t GetTag() = 0;
  // Raises EConversionError for a text that is not an interface identifier.
  virtual std::int32_t QueryInterfaceStr(const QString& iid, TIntf<IInterface>& obj) = 0;
  virtual int ErrorCount() = 0;
  virtual TIntf<IDataTransferError> GetError(int i) = 0;
};

// One line of a breakdown. The value is held as text, so a caller that adds lines up has to
// convert it first.
class IDataTransferSumatorItem : public virtual IInterface {
 public:
  virtual void SetDescription(const QString& Value) = 0;
  virtual QString GetDescription() = 0;
  virtual void SetValue(const QString& Value) = 0;
  virtual QString GetValue() = 0;
  virtual void SetCalculated(bool Value) = 0;
  virtual bool GetCalculated() = 0;
};

// The list of lines behind an item, obtained from GetDataTransferSumator(). Add takes the same
// three parts that a line exposes. Save is a separate call from Add and Clear, so an editing
// caller has to think of it too.
class IDataTransferSumator : public virtual IInterface {
 public:
  virtual void Clear() = 0;
  virtual void Add(const QString& Description, const QString& Value, bool Calculated) = 0;
  virtual int Count() = 0;
  virtual TIntf<IDataTransferSumatorItem> GetItem(int i) = 0;
  virtual void Save() = 0;
};

// Declared ahead because items refer to forms and boolean items to bit items, while both of those
// are defined further down in terms of items.
class IDataTransferForm;
class IDataTransferBits;

// One box of a form. The accessors of all value kinds sit in this single interface, so having a
// method does not mean that the item supports it: DataType() should guide the choice, and
// EAbstractError is the exception for an accessor the kind does not implement.
class IDataTransferItem : public virtual IDataTransfer {
 public:
  virtual QString GetAsText() = 0;
  virtual void SetAsText(const QString& Value) = 0;
  virtual QString GetAsString() = 0;
  virtual void SetAsString(const QString& Value) = 0;
  virtual std::int32_t GetAsInt() = 0;
  virtual void SetAsInt(std::int32_t Value) = 0;
  virtual long double GetAsFloat() = 0;
  virtual void SetAsFloat(long double Value) = 0;
  virtual Currency GetAsCurr() = 0;
  virtual void SetAsCurr(Currency Value) = 0;
  // Dates travel as a double, so the compiler will not stop a date from being passed where a plain
  // number is expected.
  virtual double GetAsDate() = 0;
  virtual void SetAsDate(double Value) = 0;
  // Members of the set are the numbers 0 to 255; a larger index is outside the bitset.
  virtual TSetOfByte GetAsBits() = 0;
  virtual void SetAsBits(const TSetOfByte& Value) = 0;
  virtual bool GetAsBool() = 0;
  virtual void SetAsBool(bool Value) = 0;
  virtual bool GetModified() = 0;
  // GetSubField and SubfieldCount lead down to the parts of an item, GetParentItem leads back up.
  virtual TIntf<IDataTransferItem> GetSubField(int i) = 0;
  virtual QString GetSymbol() = 0;
  virtual QString GetUserSymbol() = 0;
  // The same 16-bit number that FindItem(nrPola) of the form takes.
  virtual std::uint16_t GetnrPola() = 0;
  // The calculation lock and the user's lock are two separate flags, each with its own getter and
  // setter; code that tests one learns nothing about the other from it.
  virtual void SetCalcLock(bool Value) = 0;
  virtual bool GetCalcLock() = 0;
  virtual void SetCalcLockByUser(bool Value) = 0;
  virtual bool GetCalcLockByUser() = 0;
  virtual void SetInputValue(const QString& Value) = 0;
  virtual QString GetInputValue() = 0;
  virtual void SetNote(const QString& Value) = 0;
  virtual QString GetNote() = 0;
  virtual TDataTransferType DataType() = 0;
  virtual TKogoDane_transfer KogoDane() = 0;
  virtual QString Caption() = 0;
  virtual void ClearModified() = 0;
  virtual int SubfieldCount() = 0;
  virtual TIntf<IDataTransferItem> GetParentItem() = 0;
  virtual bool IsResultField() = 0;
  virtual QString GetAnalytic() = 0;
  virtual bool GetEnabled() = 0;
  virtual TIntf<IDataTransferSumator> GetDataTransferSumator() = 0;
  virtual QString GetSumatorObliczeniowki() = 0;
  virtual void SetSumatorObliczeniowki(const QString& Value) = 0;
  // Emptiness is a state of its own, since a plain number such as the result of GetAsInt has no
  // spare value to mean "nothing entered".
  virtual bool GetIsEmpty() = 0;
  virtual void SetIsEmpty(bool Value) = 0;
  virtual void SetFormattedValue(const QString& Value) = 0;
  virtual QString GetFormattedValue() = 0;
  virtual TIntf<IDataTransferForm> GetMainForm() = 0;
  virtual void SetValueState(TDataTransferValueState Value) = 0;
  virtual TDataTransferValueState GetValueState() = 0;
  virtual int AliasCount() = 0;
  virtual QString GetAlias(int i) = 0;
  virtual bool GetIsDuplikat() = 0;
  virtual TIntf<IDataTransferItem> GetSourceItem() = 0;
};

// These three add no methods. They exist as distinct types, so that a lookup by identifier can
// tell a text, an integer and a date item apart.
class IDataTransferString : public virtual IDataTransferItem {};
class IDataTransferInt : public virtual IDataTransferItem {};
class IDataTransferDate : public virtual IDataTransferItem {};

// Adds how the number is rounded and written out.
class IDataTransferFloat : public virtual IDataTransferItem {
 public:
  virtual double GetDigit() = 0;
  virtual QString GetOutputFormat() = 0;
  virtual TRoundType GetRoundType() = 0;
};

// Repeats the three methods of IDataTransferFloat without deriving from it, so a currency item is
// not found as a float item through this interface, and a change to one has to be repeated in the
// other.
class IDataTransferCurr : public virtual IDataTransferItem {
 public:
  virtual double GetDigit() = 0;
  virtual QString GetOutputFormat() = 0;
  virtual TRoundType GetRoundType() = 0;
};

// A yes/no item that can be tied to a set of bits: Bits() gives the item holding the set and
// Index() the position in it.
class IDataTransferBool : public virtual IDataTransferItem {
 public:
  virtual TIntf<IDataTransferBits> Bits() = 0;
  virtual int Index() = 0;
};

// Describes the single positions of a bit set; the set itself is read with GetAsBits().
class IDataTransferBits : public virtual IDataTransferItem {
 public:
  virtual QString GetBitsCaption(int i) = 0;
  virtual QString GetBitsAnalytic(int i) = 0;
  virtual int BitsCount() = 0;
  virtual QString GetBitsUserSymbol(int i) = 0;
};

// A form is a container of items and may have child forms of the same type, so code that must
// reach every box has to descend through ChildFormCount and GetChildForm as well.
class IDataTransferForm : public virtual IDataTransfer {
 public:
  virtual bool Modified() = 0;
  virtual void ClearModified() = 0;
  virtual bool GetToInitValues() = 0;
  virtual void SetToInitValues(bool Value) = 0;
  virtual TIntf<IDataTransferItem> GetItem(int i) = 0;
  virtual int ItemCount() = 0;
  // The argument type selects the search: FindItem(12) looks for the box number, whereas a QString
  // "12" is compared with symbols.
  virtual TIntf<IDataTransferItem> FindItem(std::uint16_t nrPola) = 0;
  virtual TIntf<IDataTransferItem> FindItem(const QString& Symbol) = 0;
  virtual TIntf<IDataTransferItem> FindItemByAnalytic(const QString& cn) = 0;
  virtual bool GetCalcEnabled() = 0;
  virtual void SetCalcEnabled(bool Value) = 0;
  // Box numbers returned by value, so changing the returned list does not alter the form's own.
  virtual std::vector<std::uint16_t> GetCalcNrPolList() = 0;
  virtual void SetAlias(const QString& Value) = 0;
  virtual QString GetAlias() = 0;
  virtual TKogoDane_transfer KogoForm() = 0;
  virtual void SetUserCaption(const QString& Value) = 0;
  virtual QString GetUserCaption() = 0;
  virtual QString GetShortCaption() = 0;
  virtual QString GetFormSymbol() = 0;
  virtual void SetFormSymbol(const QString& Value) = 0;
  virtual int ChildFormCount() = 0;
  virtual TIntf<IDataTransferForm> GetChildForm(int i) = 0;
  virtual int GetFormIndex() = 0;
  virtual QString GetUPOData() = 0;
  virtual void SetUPOData(const QString& Value) = 0;
  virtual bool IsKorekta() = 0;
};

// Derives straight from IInterface, so a part has no tag, error list or text lookup of its own.
class IFormPart : public virtual IInterface {
 public:
  virtual QString GetCaptionShort() = 0;
  virtual QString GetCaptionLong() = 0;
  virtual int AnalyticsIDCount() = 0;
  virtual QString GetAnalyticsID(int i) = 0;
};

// An extension with its own identifier: a caller holding an IDataTransferForm asks for this
// interface and has to cope with a form that lacks it.
class IDataTransferFormV2 : public virtual IDataTransferForm {
 public:
  virtual int FormPartCount() = 0;
  virtual TIntf<IFormPart> GetFormParts(int i) = 0;
};

// The container of a settlement's forms. It does not derive from IDataTransfer, which is why the
// error methods are declared again here and there is no tag.
class ICustomDataTransferSet : public virtual IInterface {
 public:
  virtual void Clear() = 0;
  virtual bool GetCheckAllErrors() = 0;
  virtual void SetCheckAllErrors(bool Value) = 0;
  virtual int FormCount() = 0;
  virtual TIntf<IDataTransferForm> GetForms(int i) = 0;
  virtual void RemoveForm(const TIntf<IDataTransferForm>& AForm, bool OnlyTransfer) = 0;
  virtual int ErrorCount() = 0;
  virtual TIntf<IDataTransferError> GetError(int i) = 0;
  virtual void SetinitializingValues(bool Value) = 0;
  virtual bool GetinitializingValues() = 0;
  virtual void SetNoRemoveForms(bool Value) = 0;
  virtual bool GetNoRemoveForms() = 0;
  virtual void RemoveFormWithoutDataTransfer() = 0;
  virtual TIntf<IDataTransferItem> FindItemByItemID(const QString& AID) = 0;
  // Yields a single item. FindAllItemsByAnalytic fills a list for an identifier that occurs in
  // several places, and FindByAnalytic gives the field symbol and form class name instead of an
  // item.
  virtual TIntf<IDataTransferItem> FindItemByAnalytic(const QString& cn) = 0;
  virtual bool FindAllItemsByAnalytic(const QString& cn, std::vector<TIntf<IDataTransferItem>>& FoundItems) = 0;
  virtual bool FindByAnalytic(const QString& cn, QString& FieldSymbol, QString& FormClassName) = 0;
};

// Both lookups take a symbol together with Rok, so one symbol can have different values for
// different Rok. It has no identifier for lookups.
class IDataTransferParams : public virtual IInterface {
 public:
  virtual double GetDouble(const QString& Symbol, std::uint16_t Rok) = 0;
  virtual QString GetString(const QString& Symbol, std::uint16_t Rok) = 0;
};

// The object as the interface with identifier iid (nullptr when it does not
// implement it or the identifier is not one of the layer's interfaces).
IInterface* FindDataTransferInterface(IInterface* obj, const QUuid& iid);

// The identifier written as text in braces ("{6F204C56-A67C-...}"); any other
// text raises EConversionError.
QUuid InterfaceIdFromText(const QString& text);
