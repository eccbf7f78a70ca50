#pragma once

// The sending library's form-data set: the forms the host hands over in its
// form-data text, each with its fields. (The program has an unrelated set of
// the same name; this one lives in namespace ekspedon.)
//
// The form-data text is INI-like: one section "[Form_<ID>]" per form with
// the keys symbol, ID, Alias, DigXName, DIGXNameZ, PackID, name, Type, MDID
// and Korekta, and one item line "p<symbol>=<value parts>" per field. The
// value parts are a comma list (a part holding a comma or a double quote is
// quoted, inner quotes doubled): the value, and optionally "VV=<display
// text>". Inside a value U+0163 stands for CR LF and U+02D9 for a blank.

#include "platform/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <bitset>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ekspedon {

enum TDataType {
  dt_Text,
  dt_Currency,
  dt_Percent,
  dt_Number,
  dt_Date,
  dt_Float,
  dt_Bits,
  dt_Boolean,
  dt_Unknown,
};

// A set of byte values 0..255.
using TBits = std::bitset<256>;

// Raised by the typed reads of a field whose text does not convert; the
// message is the user-facing text.
class EFormulFieldError : public std::runtime_error {
 public:
  explicit EFormulFieldError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// One field of a form.
//
// The value is unassigned, a text as read, or a typed value stored by a
// typed write. Typed reads take the value as text first; a typed value gives
// a text the same reads accept again: amounts and floating values with "."
// ("1234.5"), whole numbers in decimal, dates "dd-MM-yyyy" (with
// " hh:mm:ss" when the value has a time of day).
class TFormulField {
 public:
  explicit TFormulField(const QString& symbol = QString());

  TFormulField* BitsField() const { return FBitsField; }
  void SetBitsField(TFormulField* value);
  TDataType DataType() const { return FDataType; }
  void SetDataType(TDataType value);
  const QString& DateFormatVisible() const { return FDateFormatVisible; }
  void SetDateFormatVisible(const QString& value);
  const QString& LinkSymbols() const { return FLinkSymbols; }
  void SetLinkSymbols(const QString& value);
  const QString& Symbol() const { return FSymbol; }
  void SetSymbol(const QString& value);
  const QVariant& Value() const { return FValue; }
  void SetValue(const QVariant& value);
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }

  // The value as text ("" when unassigned).
  QString ValueSys() const;
  void SetValueSys(const QString& value) { SetValue(QVariant(value)); }
  // The display text once one different from the stored one was set, else
  // the value as text.
  QString ValueVisible() const;
  // Stores the text and marks it present only when it differs from the
  // stored display text.
  void SetValueVisible(const QString& value);

  QString AsString() const { return ValueSys(); }
  void SetAsString(const QString& value) { SetValue(QVariant(value)); }
  // True for any non-empty text; true stores "1", false "".
  bool AsBoolean() const;
  void SetAsBoolean(bool value);
  // Position k+1 of the text (k from 1 to 255) holding "1" sets bit k.
  TBits AsBits() const;
  // 0 for an empty value; the first "," is read as the decimal point.
  Currency AsCurrency() const;
  void SetAsCurrency(Currency value);
  // The date as a day number (days since 1899-12-30); 0 for no date.
  double AsDate() const;
  void SetAsDate(double value);
  double AsFloat() const;
  void SetAsFloat(double value);
  // 0 for an unassigned value; an empty text fails.
  std::int64_t AsNumber() const;
  void SetAsNumber(std::int64_t value);

  bool existValueVisible = false;

 private:
  void StoreValue(const QVariant& value);
  [[noreturn]] void Fail(const char* kind) const;

  TFormulField* FBitsField = nullptr;
  TDataType FDataType = dt_Unknown;
  QString FDateFormatVisible;
  QString FLinkSymbols;
  QString FSymbol;
  QVariant FValue;
  QString FValueVisible;
  bool FModified = false;
};

class TFormulData;

// A form linked to another under the other's alias.
struct TFormulLink {
  QString Alias;
  TFormulData* Form = nullptr;
};

// One form of the set: its keys and its fields. Main and child forms are
// held by reference; a form freed removes itself from the lists of every
// form linked to it.
class TFormulData {
 public:
  TFormulData();
  ~TFormulData();
  TFormulData(const TFormulData&) = delete;
  TFormulData& operator=(const TFormulData&) = delete;

  // The field of that symbol (letter case ignored), created when missing and
  // `ACreate` is set (which marks the form modified); else none. The sub
  // symbol takes no part in the look-up.
  TFormulField* GetField(const QString& ASymbol, const QString& ASubSymbol = QString(), bool ACreate = false);
  // The field's value, or an empty text when there is no such field.
  QVariant FieldValue(const QString& ASymbol, const QString& ASubSymbol = QString());
  // Creates the field when missing and sets its value.
  void SetFieldValue(const QString& ASymbol, const QString& ASubSymbol, const QVariant& value);
  // Appends a field under its symbol (a symbol already present stays found
  // first); the form takes ownership.
  TFormulField* AddField(std::unique_ptr<TFormulField> field);
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TFormulField* Fields(int index) const { return FFields[static_cast<size_t>(index)].second.get(); }
  const QString& FieldNames(int index) const { return FFields[static_cast<size_t>(index)].first; }

  // Link the other form as a main / child form under its alias and mark the
  // form modified; the new index, -1 for none.
  int AddMainData(TFormulData* other);
  int AddSubData(TFormulData* other);
  TFormulData* MainDatabyAlias(const QString& alias) const;
  TFormulData* SubDataByAlias(const QString& alias) const;
  // The first child whose ID equals the text exactly.
  TFormulData* SubDataByID(const QString& id) const;
  int MainDataCount() const { return static_cast<int>(FMainFormulData.size()); }
  int SubDataCount() const { return static_cast<int>(FSubFormulData.size()); }
  TFormulData* MainData(int index) const { return FMainFormulData[static_cast<size_t>(index)].Form; }
  TFormulData* SubData(int index) const { return FSubFormulData[static_cast<size_t>(index)].Form; }
  const QString& MainDataAlias(int index) const { return FMainFormulData[static_cast<size_t>(index)].Alias; }
  const QString& SubDataAlias(int index) const { return FSubFormulData[static_cast<size_t>(index)].Alias; }
  // Replace the reference at an index (the alias stays).
  void SetMainData(int index, TFormulData* other);
  void SetSubData(int index, TFormulData* other);

  const QString& AliasSymbol() const { return FAliasSymbol; }
  void SetAliasSymbol(const QString& value);
  const QString& ID() const { return FID; }
  void SetID(const QString& value) { FID = value; }
  const QString& MDID() const { return FMDID; }
  void SetMDID(const QString& value) { FMDID = value; }
  // Empty while BezPakietowZbiorczych is set.
  QString PackID() const;
  void SetPackID(const QString& value) { FPackID = value; }
  bool Printed() const { return FPrinted; }
  void SetPrinted(bool value) { FPrinted = value; }
  const QString& ProjectSymbol() const { return FProjectSymbol; }
  void SetProjectSymbol(const QString& value);
  const QString& ShortCaption() const { return FShortCaption; }
  void SetShortCaption(const QString& value);
  bool UpperCaseDoc() const { return FUpperCaseDoc; }
  void SetUpperCaseDoc(bool value);
  const QString& UserShortCaption() const { return FUserShortCaption; }
  void SetUserShortCaption(const QString& value);
  const QString& TypeID() const { return FTypeID; }
  void SetTypeID(const QString& value) { FTypeID = value; }
  // The stored name, or ProjectSymbol when it is empty.
  QString DigXName() const;
  void SetDigXName(const QString& value) { FDigXName = value; }
  // Empty while BezPakietowZbiorczych is set.
  QString DigXNameZ() const;
  void SetDigXNameZ(const QString& value) { FDigXNameZ = value; }
  bool BezPakietowZbiorczych() const { return FBezPakietowZbiorczych; }
  void SetBezPakietowZbiorczych(bool value) { FBezPakietowZbiorczych = value; }
  bool Korekta() const { return FKorekta; }
  void SetKorekta(bool value) { FKorekta = value; }

  // Its own flag or any field's.
  bool Modified() const;
  // False clears the form's and every field's flag; true sets the form's own.
  void SetModified(bool value);

 private:
  using TLinks = std::vector<TFormulLink>;
  int AddLink(TLinks& links, TFormulData* other);
  void SetLink(TLinks& links, int index, TFormulData* other);
  static TFormulData* FindByAlias(const TLinks& links, const QString& alias);
  void Watch(TFormulData* other);
  void Unwatch(TFormulData* other);
  bool LinksTo(const TFormulData* other) const;
  // `other` is being freed.
  void Forget(TFormulData* other);
  int IndexOfField(const QString& symbol) const;

  QString FAliasSymbol;
  std::vector<std::pair<QString, std::unique_ptr<TFormulField>>> FFields;
  QHash<QString, int> FFieldIndex;  // case-folded symbol -> first field of that symbol
  QString FID;
  TLinks FMainFormulData;
  QString FMDID;
  bool FPrinted = false;
  QString FProjectSymbol;
  QString FShortCaption;
  TLinks FSubFormulData;
  bool FUpperCaseDoc = false;
  QString FUserShortCaption;
  bool FModified = false;
  QString FTypeID;
  QString FDigXName;
  QString FDigXNameZ;
  QString FPackID;
  bool FBezPakietowZbiorczych = false;
  bool FKorekta = false;
  // Forms that hold a reference to this one or to which this one holds one.
  std::multiset<TFormulData*> FWatchers;
};

// The set of forms of one sending run, in the order added.
class TZestawFormularzy {
 public:
  TZestawFormularzy() = default;
  ~TZestawFormularzy();
  TZestawFormularzy(const TZestawFormularzy&) = delete;
  TZestawFormularzy& operator=(const TZestawFormularzy&) = delete;

  // Appends the form (none gives -1). When its MDID is not empty, every
  // earlier form whose ID equals it gets the new form as a child and the new
  // form gets it as a main form. The new index. Forms are indexed by the ID
  // they hold when added, so a set of many linked forms loads in linear time.
  int AddFormulData(std::unique_ptr<TFormulData> form);
  void Clear();
  int Count() const { return static_cast<int>(FFormuls.size()); }
  TFormulData* Items(int index) const { return FFormuls[static_cast<size_t>(index)].get(); }
  // The first form whose ID equals the text exactly, or none.
  TFormulData* GetFormulDataByID(const QString& id) const;

  // Reads a form-data text and appends its forms; nothing is cleared first.
  // Content never raises: sections and entries it does not know are skipped.
  void LoadFromStrings(const QStringList& lines);

  // Its own flag or any form's.
  bool Modified() const;
  // False clears the set, every form and every field; true sets the set's own flag.
  void SetModified(bool value);

 private:
  std::vector<std::unique_ptr<TFormulData>> FFormuls;
  // ID -> the forms of that ID, in the order added.
  QHash<QString, std::vector<TFormulData*>> FByID;
  bool FModified = false;
};

// The date in the library's long date format (Polish, "15 marca 2017"),
// trailing blanks removed; empty for an invalid date.
QString FormatLongDate(const QDate& date);

// Form-data text codecs shared by the reader and its tests.
namespace formdata_text {

// The value parts of an item line (rule: a part that begins with a double
// quote runs to the closing quote, two quotes standing for one; other parts
// run to the next comma; a comma at the very end adds an empty part).
QStringList SplitValueParts(const QString& value);
// Turns U+0163 into CR LF and then U+02D9 into a blank.
QString DecodeValueText(const QString& text);

}  // namespace formdata_text

}  // namespace ekspedon
