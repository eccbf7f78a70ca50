/*
 * Holds one process-wide factory behind a mutex and makes sending objects from a copy of it.
 */
#include "transfer/ISendToEDeklaracje.h"

#include "transfer/TDataTransferSet.h"

#include <mutex>

namespace {

// A function-local static is built on first use, so registration works even during static
// initialisation.
std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

TSendToEDeklaracjeFactory& Factory() {
  static TSendToEDeklaracjeFactory factory;
  return factory;
}

// Returning a copy lets the factory run unlocked, so it may itself register another one.
TSendToEDeklaracjeFactory CurrentFactory() {
  std::lock_guard<std::mutex> guard(FactoryLock());
  return Factory();
}

}  // namespace

void RegisterSendToEDeklaracjeFactory(TSendToEDeklaracjeFactory pFactory) {
  std::lock_guard<std::mutex> guard(FactoryLock());
  Factory() = std::move(pFactory);
}

TIntf<ISendToEDeklaracje> GetSendToEDeklaracje(const TIntf<IDataTransferSet>& DataTransferSet) {
  // A nil set fails this cast too.
  if (!dynamic_cast<TDataTransferSet*>(DataTransferSet.get())) return nullptr;
  const TSendToEDeklaracjeFactory factory = CurrentFactory();
  return factory.ForSet ? factory.ForSet(DataTransferSet) : nullptr;
}

TIntf<ISendToEDeklaracje> GetSendToEDeklaracjeInt() {
  const TSendToEDeklaracjeFactory factory = CurrentFactory();
  return factory.FromData ? factory.FromData(QString()) : nullptr;
}
