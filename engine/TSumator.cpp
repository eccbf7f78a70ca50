/*
 * Keeps the components that make up a field's value and writes their sum back to the owning field.
 * Add, ClearCalculated and SetValue change the list with FInUpdate up, so that emptying the field
 * on the way back does not clear the list. Texts that do not read as amounts are left out of sums;
 * the error flags live in the field, and while one is up Sum answers unassigned. Value and
 * SetValue carry the list as nested comma text.
 */
#include "engine/TSumator.h"

#include "engine/FieldVariant.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "platform/TextFormat.h"

#include <QStringList>

#include <limits>

namespace {

// Sets a flag for a scope and restores it at the end, also on failure (a
// computation forced from inside the list's own write must not end the
// outer write's scope).
struct UpdateScope {
  explicit UpdateScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~UpdateScope() { flag_ = before_; }
  bool& flag_;
  bool before_;
};

// a + b, clamped to the amount range.
Currency SaturatedAdd(Currency a, Currency b) {
  std::int64_t r = 0;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // end was passed: Max plus 1 stays Max.
  if (__builtin_add_overflow(a.Raw(), b.Raw(), &r)) return b.Raw() > 0 ? Currency::Max() : Currency::Min();
  return Currency::FromRaw(r);
}

}  // namespace

TSumator::TSumator(TPoleFormularza* pPole) : FPole(pPole) {}

TSumator::~TSumator() = default;

TSumatorItem* TSumator::GetItem(int pIndex) const {
  // The pointer handed out stays owned by the list and dies with its item.
  if (pIndex < 0 || pIndex >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(pIndex)].get();
}

bool TSumator::NotCalculatedExist() const {
  for (const auto& item : FItems) {
    if (!item->Calculated()) return true;
  }
  return false;
}

bool TSumator::HasComponentError() const {
  return FPole->FAddErrorSumatorBadFormat || FPole->FAddErrorSumatorItemOutOfRange ||
         FPole->FAddErrorSumatorSumOutOfRange;
}

bool TSumator::IsAmountField() const { return dynamic_cast<const TPFKwotowe*>(FPole) != nullptr; }

QVariant TSumator::ReadableSum(bool pUserOnly) const {
  // Tells "nothing readable" from a sum of zero: "5" and "-5" give 0, while "abc" alone gives an
  // unassigned variant.
  bool any = false;
  Currency total;
  for (const auto& item : FItems) {
    if (pUserOnly && item->Calculated()) continue;
    Currency c;
    if (ReadAmountText(item->Value(), c) != TAmountText::Ok) continue;
    total = SaturatedAdd(total, c);
    any = true;
  }
  return any ? CurrencyVariant(total) : QVariant();
}

QVariant TSumator::Sum() const {
  if (HasComponentError()) return QVariant();
  return ReadableSum(false);
}

QVariant TSumator::SumNotCalculated() {
  FPole->RegisterRead();  // does nothing while the tree loads data
  // A list holding only calculated components answers unassigned; the field's own value is used
  // only when there are no components.
  if (!FItems.empty()) return ReadableSum(true);
  if (auto* amount = dynamic_cast<TPFKwotowe*>(FPole)) return CurrencyVariant(amount->Value());
  return QVariant::fromValue<uchar>(0);
}

void TSumator::ClearCalculated(TFormNode*, int pObjectId) {
  if (FItems.empty() || FInUpdate) return;
  UpdateScope scope(FInUpdate);
  if (!HasComponentError()) {
    // Runs backwards because erasing shifts the later items down.
    for (std::size_t i = FItems.size(); i-- > 0;) {
      const TSumatorItem& item = *FItems[i];
      const bool match = pObjectId != 0 ? item.ObjectId() == pObjectId : item.Calculated();
      if (match) FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // ReadableSum, unlike Sum, ignores the error flags. If only calculated components existed, the
  // result is unassigned and the field becomes empty.
  if (IsAmountField()) FPole->SetAsVariant(ReadableSum(false));
  FPole->SetIsResultField(false);
}

TSumatorItem* TSumator::Add(const QString& pValue, const QString& pDescription, bool pCalculated, int pObjectId) {
  if (pValue.isEmpty()) return nullptr;
  UpdateScope scope(FInUpdate);
  // A value already in the field becomes the first user component, so it is not lost: a field
  // holding 100 that gets "50" ends with two components and the sum 150.
  if (!FPole->GlobalSettings()->LoadingData() && FItems.empty() && !FPole->Empty()) {
    const QVariant present = FPole->AsVariant();
    if (!VariantIsZero(present)) {
      FItems.push_back(std::make_unique<TSumatorItem>(VariantToText(present), QString(), false, 0));
    }
  }
  FItems.push_back(std::make_unique<TSumatorItem>(pValue, pDescription, pCalculated, pObjectId));
  TSumatorItem* added = FItems.back().get();
  FPole->SetAsVariant(Sum());
  // Both resets must follow the write: inside a calculation the setter marks a result field and,
  // if refused, raises the not-equal flag.
  FPole->FAddErrorValueNotEqual = false;
  FPole->SetIsResultField(false);
  return added;
}

void TSumator::Clear() {
  if (FInUpdate || FPole->GlobalSettings()->LockUpdateLastMofifiedBy()) return;
  // Drops the list only; the field's value is not touched.
  FItems.clear();
}

QString TSumator::Value() const {
  if (FItems.empty()) return QString();
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(FItems.size()));
  for (const auto& item : FItems) {
    // Description comes before value, the reverse of the TSumatorItem constructor; SetValue reads
    // the parts by these positions.
    entries << ToCommaText(
        {item->Description(), item->Value(), item->Calculated() ? QStringLiteral("true") : QStringLiteral("false")});
  }
  return ToCommaText(entries);
}

void TSumator::SetValue(const QString& pValue) {
  if (FInUpdate) return;
  UpdateScope scope(FInUpdate);
  TGlobalSettings* gs = FPole->GlobalSettings();
  const bool loading = gs->LoadingData();
  FPole->FAddErrorSumatorBadFormat = false;
  FPole->FAddErrorSumatorItemOutOfRange = false;
  FPole->FAddErrorSumatorSumOutOfRange = false;
  FItems.clear();

  const QStringList entries = FromCommaText(pValue);
  for (const QString& entry : entries) {
    const QStringList parts = FromCommaText(entry);
    const bool calculated = TextToBool(parts.value(2));
    if (calculated && !loading) continue;  // the calculation adds them again
    // The object id is not part of the text, so restored components can be matched only by their
    // calculated flag.
    FItems.push_back(std::make_unique<TSumatorItem>(parts.value(1), parts.value(0), calculated, 0));
  }

  QVariant sum;
  if (IsAmountField()) {
    Currency total;
    for (const auto& item : FItems) {
      Currency c;
      switch (ReadAmountText(item->Value(), c)) {
        case TAmountText::BadFormat:
          FPole->FAddErrorSumatorBadFormat = true;
          break;
        case TAmountText::OutOfRange:
          FPole->FAddErrorSumatorItemOutOfRange = true;
          break;
        case TAmountText::Ok: {
          // After an overflow the total stays frozen, but later components are still read so that
          // their own errors are noted.
          if (FPole->FAddErrorSumatorSumOutOfRange) break;
          // Both ends of the range are guarded: a sum of large negative
          // components must not wrap either.
          std::int64_t next = 0;
          if (__builtin_add_overflow(total.Raw(), c.Raw(), &next)) {
            FPole->FAddErrorSumatorSumOutOfRange = true;
          } else {
            total = Currency::FromRaw(next);
            sum = CurrencyVariant(total);
          }
          break;
        }
      }
    }
  }

  if (!loading) {
    // Any component error empties the field, and so does a field that is not an amount, whose sum
    // is never set. The components themselves stay.
    if (!sum.isValid() || HasComponentError()) {
      FPole->SetEmpty(true);
    } else {
      FPole->SetAsVariant(sum);
    }
    FPole->FImputValue.clear();
    FPole->SetIsResultField(false);
  } else if (!pValue.isEmpty()) {
    // While loading, the sum of the readable components is written even with an error flag up; an
    // empty text leaves the loaded value alone.
    if (!FItems.empty()) {
      FPole->SetAsVariant(sum);
    } else {
      FPole->SetEmpty(true);
    }
    FPole->FImputValue.clear();
  }
}
