/*
 * Keeps a date as a day number and converts it to and from text, variants and XML. Typed text,
 * variants and loaded nodes are turned into a double and written through SetValue, which leaves
 * the decision whether to store it to WriteProtocol. Typed text or a variant that is no date still
 * goes through SetValue, as 0, and is marked by FAddErrorBadFormat. SetValue may clear that flag,
 * so a caller either holds FLockClearImputValue during the write or raises the flag afterwards.
 */
#include "engine/TPFData.h"

#include "platform/DayNumber.h"
#include "engine/EConversionError.h"
#include "engine/FieldNullStep.h"
#include "platform/TextFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

// Restores a flag to false when a scope ends, also when an exception passes.
struct LockScope {
  explicit LockScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Writes false, not the earlier value, so scopes on the same flag must not be nested: the inner
  // one would end the outer one's hold.
  ~LockScope() { flag_ = false; }
  bool& flag_;
};

const TFormatSettings& IsoDateSettings() {
  static const TFormatSettings settings = [] {
    TFormatSettings fs = PolishFormatSettings();
    fs.DateSeparator = QLatin1Char('-');
    fs.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    return fs;
  }();
  return settings;
}

}  // namespace

double TPFData::Max() { return std::numeric_limits<double>::max(); }

double TPFData::Min() { return std::numeric_limits<double>::denorm_min(); }

double TPFData::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  return HasState(s_Enabled) ? FValue : GetNullValue();
}

void TPFData::SetValue(double v) {
  // Preparation: a typed date keeps its bad-format flag (SetAsText holds
  // FLockClearImputValue while it writes).
  if (!FLockClearImputValue && (!IsCalculatingNow() || (InValuePassQuiet() && !FShortLock && !CalcLock()))) {
    FAddErrorBadFormat = false;
  }
  // An empty field may already hold 0; without the emptiness test, writing 0 to it would not count
  // as a change.
  const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(FValue, v);
  WriteProtocol(changed, [&] { FValue = v; }, [&] { FLoadedValue = v; });
}

bool TPFData::ReadDateText(const QString& pText, double& pDayNumber) const {
  QDate date;
  if (!TryStrToDate(pText, date, IsoDateSettings()) &&
      !TryStrToDate(pText, date, GlobalSettings()->DateFormatSettings())) {
    return false;
  }
  // Assigned only on success, so a failed read leaves the caller's number as it was.
  pDayNumber = DateToDayNumber(date);
  return true;
}

QString TPFData::GetAsText() {
  return IdValueText([this] { return DateToStr(DayNumberToDate(FValue), GlobalSettings()->DateFormatSettings()); });
}

void TPFData::SetAsText(const QString& Value) {
  FAddErrorBadFormat = false;
  TPoleFormularza::SetAsText(Value);
  LockScope keepTypedText(FLockClearImputValue);
  SetImputValue(Value);
  if (Value.isEmpty()) {
    SetEmpty(true);
    FAddErrorBadFormat = false;
    return;
  }
  double day = 0;
  if (ReadDateText(Value, day)) {
    SetValue(day);
  } else {
    // Can be set before the write because keepTypedText stops SetValue from clearing it. For
    // example, "2023-02-30" stores 0 with the flag raised.
    FAddErrorBadFormat = true;
    SetValue(0);
  }
}

bool TPFData::GetNull() {
  RegisterRead();
  return !HasState(s_Enabled) || CompareValue(FValue, GetNullValue());
}

void TPFData::SetNull(bool Value) {
  NullWriteStep(*this, Value, !CompareValue(FValue, GetNullValue()), [this] { FValue = GetNullValue(); });
}

void TPFData::SaveValue(TXmlElement pNode) {
  SaveWithValue(pNode, [this] { return FloatToStr(FValue); });
}

// The node holds the day number as text, as SaveValue wrote it, not a formatted date.
void TPFData::LoadFromNode(TXmlElement pNode, int pOfset) {
  LoadWithValue(pNode, pOfset, [this](const QString& text) {
    long double x = 0;
    if (!TryStrToFloat(text, x)) throw EConversionError::NotAFloat(text);
    SetValue(static_cast<double>(x));
  });
}

bool TPFData::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

QVariant TPFData::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return QVariant(DayNumberToDateTime(FValue));
}

void TPFData::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  const int id = Value.metaType().id();
  double day = 0;
  bool ok = true;
  if (id == QMetaType::QDateTime) {
    const QDateTime dt = Value.toDateTime();
    ok = dt.isValid();
    day = DateTimeToDayNumber(dt);
  } else if (id == QMetaType::QDate) {
    const QDate d = Value.toDate();
    ok = d.isValid();
    day = DateToDayNumber(d);
  } else if (id == QMetaType::QString) {
    ok = ReadDateText(Value.toString(), day);
  } else if (id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int ||
             id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong) {
    // A number is taken as the day number itself: 1.5 is noon on 31 December 1899.
    day = Value.toDouble();
    ok = std::isfinite(day);
  } else {
    ok = false;
  }
  if (ok) {
    SetValue(day);
    return;
  }
  // A value that is no date is handled like a text that is none.
  SetValue(0);
  // No lock is held here, so SetValue may clear the flag; it has to be raised after the write.
  FAddErrorBadFormat = true;
  if (!InCheckPassQuiet()) SetToCheckErrors(true);
}
