#pragma once

// Values of the e-form engine are QVariants read with the variant type codes
// the binding scripts and value checks speak of:
//   invalid QVariant            Empty (0)      nullptr_t     Null (1)
//   short                       Smallint (2)   int           Integer (3)
//   float                       Single (4)     double        Double (5)
//   Currency                    Currency (6)   QDateTime/QDate Date (7)
//   bool                        Boolean (11)   signed char   ShortInt (16)
//   unsigned char               Byte (17)      ushort        Word (18)
//   uint                        LongWord (19)  qlonglong     Int64 (20)
//   qulonglong                  UInt64 (21)    QByteArray    String (256, 8-bit text)
//   QString                     UnicodeString (258)
// Dates are kept as QDateTime in UTC (no time-zone meaning); the day number
// of a date is the count of days since 1899-12-30.

#include "platform/DayNumber.h"
#include "platform/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

enum TVarTypeCode : int {
  varEmpty = 0,
  varNull = 1,
  varSmallint = 2,
  varInteger = 3,
  varSingle = 4,
  varDouble = 5,
  varCurrency = 6,
  varDate = 7,
  varOleStr = 8,
  varDispatch = 9,
  varError = 10,
  varBoolean = 11,
  varVariant = 12,
  varUnknown = 13,
  varDecimal = 14,
  varShortInt = 16,
  varByte = 17,
  varWord = 18,
  varLongWord = 19,
  varInt64 = 20,
  varUInt64 = 21,
  varString = 256,
  varUString = 258,
};

inline QVariant VarNull() { return QVariant::fromValue(nullptr); }
inline bool VarIsNull(const QVariant& v) { return v.metaType().id() == QMetaType::Nullptr; }
inline bool VarIsEmpty(const QVariant& v) { return !v.isValid(); }
inline bool VarIsClear(const QVariant& v) { return VarIsNull(v) || VarIsEmpty(v); }

QVariant VarFromCurrency(Currency c);
QVariant VarFromDate(const QDate& d);
QVariant VarFromDateTime(const QDateTime& dt);

// The variant type code of a value.
int VarType(const QVariant& v);
// The name of a variant type code: "Empty", "Null", "Smallint", ... "UInt64",
// "String" (256), "UnicodeString" (258); "Unknown" for other codes.
QString VarTypeName(int code);
bool VarIsText(int code);     // String, UnicodeString, OleStr
bool VarIsInteger(int code);  // the signed and unsigned integer codes
bool VarIsNumber(int code);   // integers, Single, Double, Currency

// Shortest text of a floating value with up to 15 significant digits and "."
// as decimal point ("12.5", "1E20", "1.5E-7").
QString XSDFloatToStr(double value);
// An amount with up to four decimals, trailing zeros dropped ("12.5").
QString XSDCurrToStr(Currency value);

// The text of a value: empty for Empty and Null; numbers with "."; booleans
// "True"/"False"; dates "yyyy-MM-dd" (with " hh:mm:ss" when there is a time);
// 8-bit text read as Windows-1250.
QString VarToStr(const QVariant& v);

// Conversions; false when the value cannot be converted. Texts are read
// with "." as decimal point, surrounding blanks allowed.
bool VarToDouble(const QVariant& v, double& out);
bool VarToInt64(const QVariant& v, std::int64_t& out);  // doubles round half to even
bool VarToBool(const QVariant& v, bool& out);
bool VarToDateTime(const QVariant& v, QDateTime& out);

// Compares two values as the engine does for fixed values and enumerations:
// equal type codes compare their values; otherwise `b` is converted to the
// type of `a`. Sets `comparable` false when that conversion fails.
bool VarSameValue(const QVariant& a, const QVariant& b, bool& comparable);

// Trims characters up to U+0020 at both ends (not other white space).
QString TrimControl(const QString& s);
