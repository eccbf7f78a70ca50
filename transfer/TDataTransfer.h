#pragma once

// The common base of data-transfer items and forms (a tag, an object
// number, messages) and the message object that carries one engine message
// to the user interface with the layer's four-level weight.

#include "engine/TErrorWeight.h"
#include "transfer/DataTransferInterfaces.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>

#include <cstdint>

class TDataTransfer : public DataTransfer::TMainInterfacedObjectWithEvents, public virtual IDataTransfer {
 public:
  void SetTag(std::uint16_t Value) override { FTag = Value; }
  std::uint16_t GetTag() override { return FTag; }
  std::uint16_t Tag() const { return FTag; }
  std::int32_t QueryInterfaceStr(const QString& iid, TIntf<IInterface>& obj) override;
  int ErrorCount() override { return 0; }
  TIntf<IDataTransferError> GetError(int i) override;

  // The object's number: taken from a program-wide counter (1, 2, 3, ...)
  // on the first request, the same number afterwards.
  int IDObj();

 private:
  std::uint16_t FTag = 0;
  int FID = 0;
};

class TDataTransferError : public DataTransfer::TMainInterfacedObject, public virtual IDataTransferError {
 public:
  QString GetText() override { return FText; }
  DataTransfer::TErrorWeight GetWeight() override { return FWeight; }
  const QString& Text() const { return FText; }
  DataTransfer::TErrorWeight Weight() const { return FWeight; }
  void SetError(const QString& Text, DataTransfer::TErrorWeight Weight) {
    FText = Text;
    FWeight = Weight;
  }

 private:
  QString FText;
  DataTransfer::TErrorWeight FWeight = DataTransfer::err_Info;
};

// The layer's weight of an engine weight; errUndef and errSys have none and
// answer false (the message then keeps err_Info).
bool MapEngineErrorWeight(::TErrorWeight engine, DataTransfer::TErrorWeight& out);
// The engine weight a field-less item records for a layer weight.
::TErrorWeight EngineErrorWeight(DataTransfer::TErrorWeight w);
