/*
 * Forwards the default services' calculation calls to the global data-transfer functions and keeps
 * one shared services object behind a mutex. DefaultDocumentServices creates that object on first
 * use unless SetDefaultDocumentServices has put another in place.
 */
#include "document/DocumentServices.h"

#include "transfer/UDataTransferExports.h"

#include <mutex>
#include <stdexcept>

QString TDefaultDocumentServices::ConvertAnalyticToFieldNumber(const QString& pAnalytic) {
  // The leading :: picks the global function; without it the method would call itself.
  return ::ConvertAnalyticToFieldNumber(pAnalytic);
}

TIntf<IDataTransferSet> TDefaultDocumentServices::CreateDataTransferSet(TDataTransfer_RodzajRozliczenia pRodzaj) {
  return ::CreateDataTransferSet(pRodzaj);
}

bool TDefaultDocumentServices::CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pSet,
                                                             TDataTransfer_RodzajRozliczenia pRodzaj, QString& pMessage) {
  return ::CheckConvertRodzajRozliczenia(pSet, pRodzaj, pMessage);
}

TIntf<IDataTransferSet> TDefaultDocumentServices::TransformZestawToRodzajRozliczenia(
    const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia pRodzaj) {
  TIntf<IDataTransferSet> converted = ::TransformZestawToRodzajRozliczenia(pSet, pRodzaj);
  if (!converted) throw std::runtime_error("Nie można zmienić rodzaju rozliczenia.");
  return converted;
}

namespace {
std::mutex gServicesLock;
std::shared_ptr<IDocumentServices> gServices;
}  // namespace

std::shared_ptr<IDocumentServices> DefaultDocumentServices() {
  std::lock_guard<std::mutex> lock(gServicesLock);
  if (!gServices) gServices = std::make_shared<TDefaultDocumentServices>();
  return gServices;
}

// Null drops the held object, and the next DefaultDocumentServices call then creates a default
// one. Callers that already hold the earlier object keep it alive.
void SetDefaultDocumentServices(std::shared_ptr<IDocumentServices> pServices) {
  std::lock_guard<std::mutex> lock(gServicesLock);
  gServices = std::move(pServices);
}
