#pragma once

// The typed data fields of the library's windows: amounts and numbers that
// may be typed as arithmetic expressions, rounded to a number of decimals,
// checked for negative amounts and for amounts that must be whole złoty,
// shown with or without the currency symbol; dates with a text for a
// missing date. Each field holds one value (the window's record), so the
// windows bind them to their edit boxes and tests drive them headless.
//
// The rounding kinds here are the fields' own (TRoundType of this unit),
// unrelated to the calculation engine's.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

#include "platform/Currency.h"

namespace ekspedon::fields {

enum TRoundType { rt_None, rt_Round, rt_RoundUp, rt_Trunc };
enum TErrorRange { er_None, er_Info, er_Low, er_Mid, er_High };
enum TFloatFieldErrType { ffet_none, ffet_formula, ffet_negative, ffet_currformat };

// A date or time entry error, with its message.
class EMRVFieldError : public std::runtime_error {
 public:
  explicit EMRVFieldError(const QString& message)
      : std::runtime_error(message.toStdString()), Message(message) {}
  QString Message;
};

inline constexpr char16_t kBlednaLiczba[] = u"Błędnie wpisana liczba lub działanie.";
inline constexpr char16_t kBlednaKwota[] = u"Błędnie wpisana kwota lub działanie.";
inline constexpr char16_t kKwotaUjemna[] = u"Kwota nie powinna być ujemna.";
inline constexpr char16_t kPelneZlote[] = u"Należy wpisać kwotę zaokrągloną do pełnych złotych.";

class IMRVField {
 public:
  virtual ~IMRVField() = default;
  virtual QString ErrorText() const = 0;
  virtual QString FormulaText() const = 0;
  virtual TErrorRange ErrorRange() const = 0;
};

class TMRVField : public IMRVField {
 public:
  explicit TMRVField(const QString& name) : FieldName(name) {}
  QString ErrorText() const override { return QString(); }
  QString FormulaText() const override { return QString(); }
  TErrorRange ErrorRange() const override { return er_None; }
  QString FieldName;
};

class TMRVStringField : public TMRVField {
 public:
  using TMRVField::TMRVField;
  QString Value;
};

class TMRVIntegerField : public TMRVField {
 public:
  using TMRVField::TMRVField;
  int Value = 0;
  bool IsNull = true;
};

class TMRVBooleanField : public TMRVField {
 public:
  using TMRVField::TMRVField;
  bool Value = false;
  bool IsNull = true;
};

// "0.00", "#0", ",#0.00 zł" and the like, with the Polish separators (","
// and U+00A0).
QString FormatFloatText(const QString& format, long double value);
// The plain text of a number: up to 15 significant digits, decimal comma.
QString FloatToText(long double value);
// Reads a plain number: optional sign, digits with one decimal comma, blanks
// and no-break spaces between digit groups ignored.
bool TextToFloat(const QString& text, long double& value);

class TMRVFloatField : public TMRVField {
 public:
  using TOnCalcEvent = std::function<void(TMRVFloatField* Sender, QString& formula, bool& err)>;

  explicit TMRVFloatField(const QString& name);

  QString ErrorText() const override { return FErrorText; }
  QString FormulaText() const override { return FFormulaText; }
  TErrorRange ErrorRange() const override { return FErrorRange; }
  TFloatFieldErrType Err() const { return err; }

  bool AutoCalc() const { return FAutoCalc; }
  void SetAutoCalc(bool value);
  int Decimal() const { return FDecimal; }
  virtual void SetDecimal(int value);
  bool IntFields() const { return FIntFields; }
  void SetIntFields(bool value);
  bool RoundDec = true;
  TRoundType RoundType = rt_None;
  TOnCalcEvent OnCalc;
  bool AlwaysVisibleIncorrectFormula = true;
  QString DisplayFormat;
  QString EditFormat;

  bool IsNull() const { return FNull; }
  void Clear();
  virtual void SetAsString(const QString& text);
  virtual void SetAsFloat(long double value);
  long double AsFloat() const { return FNull ? 0 : FValue; }
  QString AsFormula() const { return FFormulaText; }
  QString DisplayText() const;
  QString EditText() const;
  // Characters the edit box accepts.
  QString ValidChars() const;

  // The companions (field name + "E": error text, + "F": formula) while
  // they exist; without them the texts stay in the field.
  bool HasErrorField() const { return FHasErrorField; }
  bool HasFormulaField() const { return FHasFormulaField; }
  QString ErrorFieldName() const { return FieldName + QStringLiteral("E"); }
  QString FormulaFieldName() const { return FieldName + QStringLiteral("F"); }
  // The dataset has finished loading the field.
  void Loaded();

  // Rounding at 10^(-decimal) by the kind (the fields' own rules).
  static long double RoundValue(long double value, int decimal, TRoundType kind);

 protected:
  explicit TMRVFloatField(const QString& name, bool currency);
  virtual void DoCalc();
  virtual QString ConversionErrorText() const { return QString::fromUtf16(kBlednaLiczba); }
  void SetError(const QString& text, TFloatFieldErrType type, TErrorRange range);
  void ClearError();
  void StoreNumber(long double value);

  bool FAutoCalc = false;
  int FDecimal = -1;
  bool FIntFields = true;
  bool FHasErrorField = false;
  bool FHasFormulaField = false;
  QString FErrorText;
  QString FFormulaText;
  TFloatFieldErrType err = ffet_none;
  TErrorRange FErrorRange = er_None;
  long double FValue = 0;
  bool FNull = true;
};

class TMRVCurrencyField : public TMRVFloatField {
 public:
  explicit TMRVCurrencyField(const QString& name);

  bool AcceptNegative = true;
  bool CurrAutoDisplayFormat() const { return FCurrAutoDisplayFormat; }
  void SetCurrAutoDisplayFormat(bool value);
  bool CurrAutoEditFormat() const { return FCurrAutoEditFormat; }
  void SetCurrAutoEditFormat(bool value);
  bool AddCurrSymbol() const { return FAddCurrSymbol; }
  void SetAddCurrSymbol(bool value);

  void SetDecimal(int value) override;
  void SetAsString(const QString& text) override;
  void SetAsFloat(long double value) override;
  Currency AsCurrency() const;

  virtual QString BuildDisplayFormat() const;
  virtual QString BuildEditFormat() const;

 protected:
  QString ConversionErrorText() const override { return QString::fromUtf16(kBlednaKwota); }

 private:
  void ApplyFormats();
  void WholeZlotyCheck(const QString& text);
  bool FCurrAutoDisplayFormat = false;
  bool FCurrAutoEditFormat = false;
  int FOldDecimal = -1;
  bool FAddCurrSymbol = false;
};

class TiFloatField : public TMRVFloatField {
 public:
  explicit TiFloatField(const QString& name) : TMRVFloatField(name) { FIntFields = false; }
};

class TiCurrencyField : public TMRVCurrencyField {
 public:
  explicit TiCurrencyField(const QString& name) : TMRVCurrencyField(name) { FIntFields = false; }
};

enum class TDateTimeKind { DateTime, Date, Time };

class TMRVDateTimeField : public TMRVField {
 public:
  explicit TMRVDateTimeField(const QString& name, TDateTimeKind kind = TDateTimeKind::DateTime)
      : TMRVField(name), Kind(kind) {}

  QString NullDateText = QStringLiteral("<brak daty>");
  QString NullDateValue() const { return FNullDateValue.toString(QStringLiteral("yyyy-MM-dd")); }
  // Year, one separator, month, one separator, day; else "Nieprawidłowa data".
  void SetNullDateValue(const QString& text);

  bool IsNull() const { return !FValue.isValid(); }
  QDateTime Value() const { return FValue; }
  void SetValue(const QDateTime& value) { FValue = value; }
  void Clear() { FValue = QDateTime(); }
  // Raises EMRVFieldError with the field's message for an unreadable text.
  void SetAsString(const QString& text);
  QString DisplayText() const;

  const TDateTimeKind Kind;

 private:
  QDateTime FValue;
  QDate FNullDateValue{1899, 12, 30};
};

class TMRVDateField : public TMRVDateTimeField {
 public:
  explicit TMRVDateField(const QString& name) : TMRVDateTimeField(name, TDateTimeKind::Date) {}
};

class TMRVTimeField : public TMRVDateTimeField {
 public:
  explicit TMRVTimeField(const QString& name) : TMRVDateTimeField(name, TDateTimeKind::Time) {}
};

using TiStringField = TMRVStringField;
using TiDateField = TMRVDateField;
using TiTimeField = TMRVTimeField;

}  // namespace ekspedon::fields
