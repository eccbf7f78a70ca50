#include "engine/uBazaKRSOPPExports.h"

#include <QString>
#include <cstdlib>
#include <cstring>

#include "engine/uBazaKRSOPP.h"

namespace {

void EmptyWide(char16_t** Result) {
  if (!Result) return;
  std::free(*Result);
  *Result = nullptr;
}

// Releases the old result and stores a malloc'ed copy of `text` (nullptr for
// an empty text).
void AssignWide(char16_t** Result, const QString& text) {
  EmptyWide(Result);
  if (!Result || text.isEmpty()) return;
  const std::size_t bytes = (static_cast<std::size_t>(text.size()) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(std::malloc(bytes));
  if (!copy) return;
  std::memcpy(copy, text.utf16(), bytes);
  *Result = copy;
}

}  // namespace

extern "C" {

std::int16_t FindOPP(const char16_t* KRS, char16_t** Nazwa, char16_t** Miejscowosc) {
  EmptyWide(Nazwa);
  EmptyWide(Miejscowosc);
  try {
    const auto found = GetBazaKRS().Find(KRS ? QString::fromUtf16(KRS) : QString());
    if (!found) return 0;
    AssignWide(Nazwa, found->Nazwa);
    AssignWide(Miejscowosc, found->Miejscowosc);
    return -1;
  } catch (...) {
    EmptyWide(Nazwa);
    EmptyWide(Miejscowosc);
    return 0;
  }
}

}  // extern "C"
