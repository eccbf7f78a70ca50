/*
 * Answers a register look-up across a C boundary, turning the optional record into a status and
 * two texts.
 */
#include "engine/uBazaKRSOPPExports.h"

#include <QString>

#include "engine/uBazaKRSOPP.h"
#include "platform/ExportedText.h"

extern "C" {

std::int16_t FindOPP(const char16_t* KRS, char16_t** Nazwa, char16_t** Miejscowosc) {
  AssignExportedText(Nazwa, QString());
  AssignExportedText(Miejscowosc, QString());
  try {
    const auto found = GetBazaKRS().Find(FromExportedText(KRS));
    if (!found) return 0;
    AssignExportedText(Nazwa, found->Nazwa);
    AssignExportedText(Miejscowosc, found->Miejscowosc);
    return -1;
  } catch (...) {
    // The throw may come after Nazwa was filled, so both are emptied again.
    AssignExportedText(Nazwa, QString());
    AssignExportedText(Miejscowosc, QString());
    return 0;
  }
}

}  // extern "C"
