#include "document/DocumentServices.h"

#include "transfer/TAnalyticFieldNumbers.h"
#include "transfer/TDataTransferSet.h"

#include <mutex>
#include <stdexcept>

QString TDefaultDocumentServices::ConvertAnalyticToFieldNumber(const QString& pAnalytic) {
  auto numbers = AnalyticFieldNumbers();
  return numbers ? numbers->ConvertAnalyticToFieldNumber(pAnalytic) : QString();
}

TIntf<IDataTransferSet> TDefaultDocumentServices::CreateDataTransferSet(TDataTransfer_RodzajRozliczenia pRodzaj) {
  return TIntf<IDataTransferSet>(new TDataTransferSet(pRodzaj));
}

bool TDefaultDocumentServices::CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>&,
                                                             TDataTransfer_RodzajRozliczenia, QString& pMessage) {
  pMessage = QStringLiteral("Zmiana rodzaju rozliczenia nie jest dostępna.");
  return false;
}

TIntf<IDataTransferSet> TDefaultDocumentServices::TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>&,
                                                                                     TDataTransfer_RodzajRozliczenia) {
  throw std::runtime_error("Zmiana rodzaju rozliczenia nie jest dostępna.");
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

void SetDefaultDocumentServices(std::shared_ptr<IDocumentServices> pServices) {
  std::lock_guard<std::mutex> lock(gServicesLock);
  gServices = std::move(pServices);
}
