#pragma once

// The plain fallback lists the dictionary module reads when the program's
// dictionaries' interface is not there ("<TABLE>_ATR"): Windows-1250 comma
// text, one record per line ended by CR LF, no header, built from the same
// tables as the packed resources.

#include "tools/gen_dict/DictWriter.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace gen_dict {

// KRAJE_ATR (code, name), WOJEWODZTWA_ATR (code, name), POWIATY_ATR (code,
// name, voivodeship), GMINY_ATR (six-digit code, name, county,
// voivodeship; the Ministry's communes) and URZEDYSKARBOWE_ATR (the
// thirteen fields of an office record), each as resource name and bytes.
// Raises EGenDictError when a table they need is missing.
std::vector<std::pair<QString, QByteArray>> AtrFallbacks(const std::vector<TDictTable>& tables);

}  // namespace gen_dict
