#include "transfer/DataTransferInterfaces.h"

#include <functional>

namespace {

struct TInterfaceEntry {
  const QUuid* iid;
  IInterface* (*cast)(IInterface*);
};

template <class I>
IInterface* CastTo(IInterface* obj) {
  I* i = dynamic_cast<I*>(obj);
  return i ? static_cast<IInterface*>(i) : nullptr;
}

// Every interface of the layer that has an identifier, once.
const TInterfaceEntry kInterfaces[] = {
    {&DataTransferIID::IInterface, &CastTo<IInterface>},
    {&DataTransferIID::IVosk2LibInterface, &CastTo<DataTransfer::IVosk2LibInterface>},
    {&DataTransferIID::IVosk2LibInterfaceEvents, &CastTo<DataTransfer::IVosk2LibInterfaceEvents>},
    {&DataTransferIID::IDataTransferSumatorItem, &CastTo<IDataTransferSumatorItem>},
    {&DataTransferIID::IDataTransferSumator, &CastTo<IDataTransferSumator>},
    {&DataTransferIID::IDataTransferItem, &CastTo<IDataTransferItem>},
    {&DataTransferIID::IDataTransferString, &CastTo<IDataTransferString>},
    {&DataTransferIID::IDataTransferInt, &CastTo<IDataTransferInt>},
    {&DataTransferIID::IDataTransferDate, &CastTo<IDataTransferDate>},
    {&DataTransferIID::IDataTransferFloat, &CastTo<IDataTransferFloat>},
    {&DataTransferIID::IDataTransferCurr, &CastTo<IDataTransferCurr>},
    {&DataTransferIID::IDataTransferBool, &CastTo<IDataTransferBool>},
    {&DataTransferIID::IDataTransferBits, &CastTo<IDataTransferBits>},
    {&DataTransferIID::IDataTransferForm, &CastTo<IDataTransferForm>},
    {&DataTransferIID::IDataTransferFormV2, &CastTo<IDataTransferFormV2>},
    {&DataTransferIID::IFormPart, &CastTo<IFormPart>},
    {&DataTransferIID::ICustomDataTransferSet, &CastTo<ICustomDataTransferSet>},
};

}  // namespace

IInterface* FindDataTransferInterface(IInterface* obj, const QUuid& iid) {
  if (!obj) return nullptr;
  for (const TInterfaceEntry& e : kInterfaces) {
    if (*e.iid == iid) return e.cast(obj);
  }
  return nullptr;
}
