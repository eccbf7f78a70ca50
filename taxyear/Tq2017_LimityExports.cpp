/*
 * Offers the Tq2017 limit functions with C linkage and plain C++ types. Each limit lookup runs
 * through Wyszukaj, which keeps exceptions from crossing the boundary: the caller gets a failure
 * answer and can fetch the error text afterwards. That text is kept per thread, so it must be
 * asked for on the thread that made the lookup, before its next one.
 */
#include "taxyear/Tq2017_LimityExports.h"

#include <QString>
#include <exception>

#include "platform/ExportedText.h"
#include "taxyear/Tq2017_Limity.h"

namespace {

// The error of the calling thread's last limit lookup.
thread_local QString tBladLimitu;

// Runs a lookup with the last error cleared; an exception becomes the last
// error and the lookup's failure answer.
template <typename Fn, typename R>
R Wyszukaj(Fn&& lookup, R failed) {
  tBladLimitu.clear();
  try {
    return lookup();
  } catch (const ELimitPodatkowyError& e) {
    // This handler must precede the std::exception one, its base, to take the message as the
    // original QString.
    tBladLimitu = e.Message();
  } catch (const std::exception& e) {
    tBladLimitu = QString::fromLocal8Bit(e.what());
  } catch (...) {
    tBladLimitu = QStringLiteral("Nieznany błąd wyszukania limitu");
  }
  return failed;
}

}  // namespace

extern "C" {

std::int32_t GetRokPodatkowy() { return Tq2017::GetRokPodatkowy(); }

void SetCzyKomunikatPrzekazanieDlaOPP(std::uint8_t Value) { Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(Value != 0); }

void GetOkresRozliczen(double* Od, double* Do) {
  double od = 0, d = 0;
  Tq2017::GetOkresRozliczen(od, d);
  // Either pointer may be null when only one end is wanted.
  if (Od) *Od = od;
  if (Do) *Do = d;
}

long double LimitPodatkowy(const char16_t* pLimit, std::int32_t pRok) {
  return Wyszukaj([&] { return Tq2017::LimitPodatkowy(FromExportedText(pLimit), pRok); }, LimitPodatkowyNierozpoznany);
}

long double LimitPodatkowyEx(std::uint8_t pLimit, std::int32_t pRok) {
  return Wyszukaj([&] { return Tq2017::LimitPodatkowyEx(static_cast<TLimitPodatkowy>(pLimit), pRok); },
                  LimitPodatkowyNierozpoznany);
}

void LimitPodatkowyAsText(char16_t** Result, const char16_t* pLimit, std::int32_t pRok) {
  // An unrecognised name gives an empty text without throwing, so the last error stays empty too.
  const QString text = Wyszukaj([&] { return Tq2017::LimitPodatkowyAsText(FromExportedText(pLimit), pRok); }, QString());
  if (Result) AssignExportedText(Result, text);
}

void LimitPodatkowyAsTextEx(char16_t** Result, std::uint8_t pLimit, std::int32_t pRok) {
  // Identifier 0 gives an empty text and no error; 52 gives an empty text with the error set.
  const QString text =
      Wyszukaj([&] { return Tq2017::LimitPodatkowyAsTextEx(static_cast<TLimitPodatkowy>(pLimit), pRok); }, QString());
  if (Result) AssignExportedText(Result, text);
}

void LimitPodatkowyLastError(char16_t** Result) {
  // Reading the error does not clear it; the next lookup does.
  if (Result) AssignExportedText(Result, tBladLimitu);
}

}  // extern "C"
