#pragma once

// Values and types of the binding-script language.
//
// A value is empty, Null, a 64-bit integer, an extended float, an amount
// (Currency), a date (day number since 1899-12-30), a text, a boolean, an
// array or a record. Arrays and records have value semantics: copies share
// their storage until one of them is written (copy on write).
//
// Conversions (assignment to typed variables, parameters, the host's
// argument conversion):
// - to integers: floats, amounts and dates round half to even; texts read a
//   whole number or a decimal number (rounded); booleans give -1 and 0; an
//   empty value gives 0; the target's range is checked (Byte 0..255 ...).
// - to floats: texts are read with "." or "," as the decimal point.
// - to amounts: exact from integers and texts, floats round half to even on
//   the fourth decimal.
// - to dates: numbers are day numbers; texts "yyyy-mm-dd" or "dd.mm.yyyy".
// - to booleans: numbers other than 0 are true; texts "True"/"False" (any
//   case) or a number.
// - to texts: numbers with "." ("12.5"), amounts with up to four decimals,
//   booleans "True"/"False", dates "yyyy-mm-dd"; Null and empty give "".
// Null and arrays convert to no scalar type; everything converts to Variant.
//
// Operators: "+" joins texts when either side is a text; otherwise numbers
// combine as integers (overflow is an error), amounts (with integers or
// amounts: exact), else as floats; a date plus or minus a number stays a
// date. "/" always gives a float. div and mod take integers. and, or, not
// are logical on booleans (and evaluates its right side only when needed)
// and bitwise on integers. Comparisons: numbers numerically (an amount
// against a float at double precision, as the floats scripts receive are
// doubles), texts by
// character codes, a text against a number numerically when the text reads
// as a number (else both as texts); Null equals only Null or empty, and is
// neither less nor greater than anything.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

// A failure of a running or compiling script; the message is user-facing.
// The engine adds the line of the failing statement once (`HasLine`).
class EPasScriptError : public std::runtime_error {
 public:
  explicit EPasScriptError(const QString& message, bool hasLine = false)
      : std::runtime_error(message.toStdString()), message_(message), hasLine_(hasLine) {}
  const QString& Message() const { return message_; }
  bool HasLine() const { return hasLine_; }

 private:
  QString message_;
  bool hasLine_ = false;
};

class TPasType;
using TPasTypePtr = std::shared_ptr<const TPasType>;
struct TPasArray;
struct TPasRecord;

struct TPasNullTag {};
struct TPasDate {
  long double day = 0;
};

class TPasValue {
 public:
  enum class Kind : std::uint8_t { Empty, Null, Integer, Float, Currency, Date, String, Boolean, Array, Record };

  TPasValue() = default;
  static TPasValue Null() { return TPasValue(TPasNullTag{}); }
  static TPasValue Int(std::int64_t v) { return TPasValue(v); }
  static TPasValue Float(long double v) { return TPasValue(v); }
  static TPasValue Curr(Currency v) { return TPasValue(v); }
  static TPasValue Date(long double day) { return TPasValue(TPasDate{day}); }
  static TPasValue Str(const QString& v) { return TPasValue(v); }
  static TPasValue Bool(bool v) { return TPasValue(v); }
  static TPasValue Array(std::shared_ptr<TPasArray> a) { return TPasValue(std::move(a)); }
  static TPasValue Record(std::shared_ptr<TPasRecord> r) { return TPasValue(std::move(r)); }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsEmpty() const { return kind() == Kind::Empty; }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsText() const { return kind() == Kind::String; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsRecord() const { return kind() == Kind::Record; }
  bool IsNumber() const {
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Float || k == Kind::Currency || k == Kind::Date;
  }

  std::int64_t IntValue() const { return std::get<std::int64_t>(v_); }
  long double FloatValue() const { return std::get<long double>(v_); }
  Currency CurrValue() const { return std::get<Currency>(v_); }
  long double DateValue() const { return std::get<TPasDate>(v_).day; }
  const QString& StrValue() const { return std::get<QString>(v_); }
  bool BoolValue() const { return std::get<bool>(v_); }
  const TPasArray& ArrayValue() const { return *std::get<std::shared_ptr<TPasArray>>(v_); }
  const TPasRecord& RecordValue() const { return *std::get<std::shared_ptr<TPasRecord>>(v_); }
  // Writable storage; copied first when another value shares it.
  TPasArray& MutableArray();
  TPasRecord& MutableRecord();

 private:
  template <typename T>
  explicit TPasValue(T v) : v_(std::move(v)) {}

  std::variant<std::monostate, TPasNullTag, std::int64_t, long double, Currency, TPasDate, QString, bool,
               std::shared_ptr<TPasArray>, std::shared_ptr<TPasRecord>>
      v_;
};

struct TPasArray {
  std::int64_t low = 0;
  TPasTypePtr elemType;  // none: elements of any type
  std::vector<TPasValue> items;
};

struct TPasField {
  QString name;
  QString key;  // lower case
  TPasTypePtr type;
};

// The fields of a record type. Record values refer to their layout, not to
// their type, so a type's prototype value does not keep the type alive.
struct TPasRecordLayout {
  QString name;
  std::vector<TPasField> fields;
  int FieldIndex(const QString& key) const;
};

struct TPasRecord {
  std::shared_ptr<const TPasRecordLayout> layout;
  std::vector<TPasValue> fields;
};

// A type of the language. Simple types carry their variant type code;
// arrays carry 8192 plus the element's code (Variant for records).
class TPasType {
 public:
  enum class Kind : std::uint8_t { Simple, Array, OpenArray, Record };

  Kind kind = Kind::Simple;
  int code = 12;
  QString name;  // as listings show it
  std::int64_t low = 0, high = -1;  // Array
  TPasTypePtr elem;                // Array, OpenArray
  std::shared_ptr<const TPasRecordLayout> layout;  // Record
  std::int64_t valueCount = 1;     // values a variable of the type holds
  TPasValue prototype;             // the value a new variable starts with
};

// The built-in simple types by name (Integer, Byte, Word, Int64, Double,
// Currency, Date, TDateTime, Boolean, String, Variant and their kin); none
// for another name. `key` is lower case.
TPasTypePtr PasBuiltinType(const QString& key);
// The built-in type of a simple variant type code (String for text codes,
// Variant for codes without a type of their own).
TPasTypePtr PasTypeForCode(int code);
// The name of a variant type code as scripts and listings write it:
// "Integer", "String", "array of Byte", ...
QString PasTypeNameForCode(int code);

// The most values one variable may hold (arrays and records counted
// element by element).
inline constexpr std::int64_t kPasMaxValueCount = 1000000;
// The longest text a script may build.
inline constexpr qsizetype kPasMaxTextLength = 16 * 1024 * 1024;

// Type builders for the parser; they fill code, name, valueCount and
// prototype. Null when the size limit is exceeded.
TPasTypePtr PasMakeArrayType(std::int64_t low, std::int64_t high, TPasTypePtr elem);
TPasTypePtr PasMakeOpenArrayType(TPasTypePtr elem);
TPasTypePtr PasMakeRecordType(const QString& name, std::vector<TPasField> fields);
TPasTypePtr PasMakeAlias(const QString& name, TPasTypePtr target);

// The variant type code of a value: Integer (3) or Int64 (20) by size,
// Double, Currency, Date, Boolean, String (256); arrays 8192 plus their
// element code (Variant for elements of any type); records Variant.
int PasValueCode(const TPasValue& v);

// Conversions; false when the value does not convert. `out` may be `in`.
bool PasConvertToCode(const TPasValue& in, int code, TPasValue& out);
bool PasConvertToType(const TPasValue& in, const TPasType& type, TPasValue& out);

// Conversions that raise EPasScriptError.
std::int64_t PasToInt64(const TPasValue& v);
long double PasToFloat(const TPasValue& v);
bool PasToBoolean(const TPasValue& v);  // conditions: empty and Null are false
QString PasToText(const TPasValue& v);
// A short description for messages: the value's type and, for scalars, text.
QString PasDescribe(const TPasValue& v);

enum class TPasOp : std::uint8_t {
  Add, Sub, Mul, Divide, IntDiv, Mod, And, Or, Eq, Ne, Lt, Gt, Le, Ge, Neg, Pos, Not
};
TPasValue PasBinary(TPasOp op, const TPasValue& a, const TPasValue& b);
TPasValue PasUnary(TPasOp op, const TPasValue& a);
// Equality as the "=" operator and case labels use it.
bool PasEquals(const TPasValue& a, const TPasValue& b);

// The host's view of values. Scalars of a simple code come as the engine's
// variants (XSDVariant.h): integers in the code's own C++ type, floats as
// double, amounts as Currency, dates as QDateTime, texts as QString; arrays
// as QVariantList of elements; Variant (12) keeps the value's own type.
QVariant PasToQVariant(const TPasValue& v, int code = 12);
TPasValue PasFromQVariant(const QVariant& v);
