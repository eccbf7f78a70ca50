/*
 * Keeps the registered converter factory behind a mutex and calls a copy of it to make each
 * converter.
 */
#include "transfer/ISettlementConverter.h"

#include <mutex>

namespace {

std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

TSettlementConverterFactory& Factory() {
  static TSettlementConverterFactory factory;
  return factory;
}

}  // namespace

void RegisterSettlementConverterFactory(TSettlementConverterFactory pFactory) {
  std::lock_guard<std::mutex> guard(FactoryLock());
  Factory() = std::move(pFactory);
}

std::unique_ptr<ISettlementConverter> CreateSettlementConverter(TDataTransferSet& pSource) {
  // The inner block releases the lock before the factory runs; otherwise a factory that registers
  // another would deadlock.
  TSettlementConverterFactory factory;
  {
    std::lock_guard<std::mutex> guard(FactoryLock());
    factory = Factory();
  }
  return factory ? factory(pSource) : nullptr;
}
