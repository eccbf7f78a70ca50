/*
 * Counts references and carries out destruction: the _Release that reaches 0 calls Free when
 * AutoFree is on, and Free sets the mark, runs BeforeDestruction and deletes. With AutoFree off, a
 * count of 0 frees nothing.
 */
#include "transfer/TMainInterfacedObject.h"

#include "platform/ClassName.h"
#include "transfer/DataTransferInterfaces.h"

namespace DataTransfer {

int TMainInterfacedObject::_AddRef() { return FRefCount.fetch_add(1) + 1; }

int TMainInterfacedObject::_Release() {
  if (FIsDestroyed.load()) return 0;
  const int count = FRefCount.fetch_sub(1) - 1;
  if (count == 0 && FAutoFree) Free();
  return count;
}

IInterface* TMainInterfacedObject::FindInterface(const QUuid& iid) { return FindDataTransferInterface(this, iid); }

std::int32_t TMainInterfacedObject::QueryInterface(const QUuid& iid, TIntf<IInterface>& obj) {
  obj = TIntf<IInterface>(FindInterface(iid));
  return obj ? S_OK : E_NOINTERFACE;
}

void TMainInterfacedObject::Free() {
  // The exchange lets only the first call through, so a Free from inside the destruction returns
  // here.
  if (FIsDestroyed.exchange(true)) return;
  FRefCount.store(0);
  // Called ahead of delete, since a virtual call from the base destructor would no longer reach
  // derived overrides.
  BeforeDestruction();
  delete this;
}

QString TMainInterfacedObject::ClassName() const { return ClassNameOf(typeid(*this)); }

void TMainInterfacedObjectWithEvents::BeforeDestruction() {
  // The events object may drop its own reference to this object here; the
  // destruction mark makes that release a no-op.
  if (TIntf<IVosk2LibInterfaceEvents> events = FEvents) events->ObjectDestroyed(this);
  FEvents.reset();
  TMainInterfacedObject::BeforeDestruction();
}

}  // namespace DataTransfer
