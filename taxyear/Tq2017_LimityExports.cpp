#include "taxyear/Tq2017_LimityExports.h"

#include <QString>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "taxyear/Tq2017_Limity.h"

namespace {

QString FromWide(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// Releases the old result and stores a malloc'ed copy of `text` (nullptr for
// an empty text).
void AssignWide(char16_t** Result, const QString& text) {
  std::free(*Result);
  *Result = nullptr;
  if (text.isEmpty()) return;
  const std::size_t bytes = (static_cast<std::size_t>(text.size()) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(std::malloc(bytes));
  if (!copy) return;
  std::memcpy(copy, text.utf16(), bytes);
  *Result = copy;
}

void EmptyWide(char16_t** Result) {
  std::free(*Result);
  *Result = nullptr;
}

constexpr long double kNoValue = std::numeric_limits<long double>::quiet_NaN();

}  // namespace

extern "C" {

std::int32_t GetRokPodatkowy() { return Tq2017::GetRokPodatkowy(); }

void SetCzyKomunikatPrzekazanieDlaOPP(std::uint8_t Value) { Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(Value != 0); }

void GetOkresRozliczen(double* Od, double* Do) {
  double od = 0, d = 0;
  Tq2017::GetOkresRozliczen(od, d);
  if (Od) *Od = od;
  if (Do) *Do = d;
}

long double LimitPodatkowy(const char16_t* pLimit, std::int32_t pRok) {
  try {
    return Tq2017::LimitPodatkowy(FromWide(pLimit), pRok);
  } catch (...) {
    return kNoValue;
  }
}

long double LimitPodatkowyEx(std::uint8_t pLimit, std::int32_t pRok) {
  try {
    return Tq2017::LimitPodatkowyEx(static_cast<TLimitPodatkowy>(pLimit), pRok);
  } catch (...) {
    return kNoValue;
  }
}

void LimitPodatkowyAsText(char16_t** Result, const char16_t* pLimit, std::int32_t pRok) {
  if (!Result) return;
  try {
    EmptyWide(Result);
    AssignWide(Result, Tq2017::LimitPodatkowyAsText(FromWide(pLimit), pRok));
  } catch (...) {
    EmptyWide(Result);
  }
}

void LimitPodatkowyAsTextEx(char16_t** Result, std::uint8_t pLimit, std::int32_t pRok) {
  if (!Result) return;
  try {
    EmptyWide(Result);
    AssignWide(Result, Tq2017::LimitPodatkowyAsTextEx(static_cast<TLimitPodatkowy>(pLimit), pRok));
  } catch (...) {
    EmptyWide(Result);
  }
}

}  // extern "C"
