/*
 * Passes a table reference from the dictionaries to the calculation's guarded store.
 */
#include "engine/uDictionaryModuleCalcExports.h"

extern "C" {

void ExternalTables(IAdrDictIntf* DictIntf) {
  try {
    std::shared_ptr<const IDictUrzadySkarbowe> tabela;
    // Drops whatever a refused request left in tabela.
    if (DictIntf && !DictIntf->UrzedySkarbowe(true, QString(), QString(), QString(), tabela)) tabela.reset();
    UstawUrzedySkarboweKalkulacji(std::move(tabela));
  } catch (...) {
    UstawUrzedySkarboweKalkulacji(nullptr);
  }
}

}  // extern "C"
