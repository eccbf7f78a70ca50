#include "engine/uDictionaryModuleCalc.h"

#include <mutex>
#include <utility>

namespace {

struct TTabelaUrzedow {
  std::mutex Lock;
  std::shared_ptr<const IDictUrzadySkarbowe> Tabela;
};

// Released at the latest when the program ends.
TTabelaUrzedow& Tabela() {
  static TTabelaUrzedow tabela;
  return tabela;
}

}  // namespace

std::shared_ptr<const IDictUrzadySkarbowe> UrzedySkarboweKalkulacji() {
  TTabelaUrzedow& t = Tabela();
  const std::lock_guard<std::mutex> lock(t.Lock);
  return t.Tabela;
}

void UstawUrzedySkarboweKalkulacji(std::shared_ptr<const IDictUrzadySkarbowe> pTabela) {
  TTabelaUrzedow& t = Tabela();
  std::shared_ptr<const IDictUrzadySkarbowe> dawna;
  {
    const std::lock_guard<std::mutex> lock(t.Lock);
    dawna = std::exchange(t.Tabela, std::move(pTabela));
  }
  // The earlier table goes outside the lock (its destructor may take time).
}
