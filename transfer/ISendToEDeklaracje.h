#pragma once

// The sending object through which the settlement document and the
// stand-alone forms hand forms to the sending library and read back what
// it stored. The sending bridge implements it and installs its factory at
// start-up; GetSendToEDeklaracje and GetSendToEDeklaracjeInt hand out new
// objects from that factory. Tests install fakes.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "transfer/DataTransferInterfaces.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

class IDataTransferSet;

namespace DataTransferIID {
inline const QUuid ICustomSendToEDeklaracje{QStringLiteral("{5469CCDC-5E7B-4B19-AC8C-C7EB80358983}")};
inline const QUuid ISendToEDeklaracje{QStringLiteral("{28D83616-1904-4E71-95BC-03B3E7D92260}")};
}  // namespace DataTransferIID

class ICustomSendToEDeklaracje;

// The host's callback: told each time the sending object has read the send
// record of one form (the whole record in Data).
class ISendToEdeklaracje_OnSaveData : public virtual IInterface {
 public:
  virtual void OnSaveData(const TIntf<ICustomSendToEDeklaracje>& SendToEDeklaracje,
                          const TIntf<IDataTransferForm>& Form, const QString& Data) = 0;
};

class ICustomSendToEDeklaracje : public virtual IInterface {
 public:
  // Records a top-level form for sending under the next identifier ("1",
  // "2", ...); false (an error kept for GetLastError) for a nil form or a
  // form that cannot be sent.
  virtual bool AddForm(const TIntf<IDataTransferForm>& MainForm, const QString& FormSymbol, const QString& FormAlias,
                       const QString& Caption, const QString& UPOData) = 0;
  // Records an annex under a recorded top-level form.
  virtual bool AddChildForm(const TIntf<IDataTransferForm>& MainForm, const TIntf<IDataTransferForm>& Childform,
                            const QString& ChildFormSymbol, const QString& ChildFormAlias,
                            const QString& Caption) = 0;
  // Runs the sending wizard over the recorded forms, modal to ParentWindow;
  // true when a transmission took place.
  virtual bool SendToEDeklaracje(TEkspedonWindowHandle ParentWindow) = 0;
  // Status, reference number and whole send record last read for the form;
  // empty for a form not recorded or not read.
  virtual QString eDekStatus(const TIntf<IDataTransferForm>& Form) = 0;
  virtual QString eDekNrRef(const TIntf<IDataTransferForm>& Form) = 0;
  virtual QString eDekUPOData(const TIntf<IDataTransferForm>& Form) = 0;
  // Takes the newest kept error (true), or answers false with 0 and "".
  virtual bool GetLastError(int& errID, QString& errText) = 0;
  // Forgets the recorded forms and the kept errors.
  virtual void Clear() = 0;
  virtual void SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) = 0;
  virtual void SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) = 0;
  virtual void SetOnSaveData(const TIntf<ISendToEdeklaracje_OnSaveData>& OnSaveData) = 0;
  // The sending library's main interface, bound on first use; nullptr when
  // the library cannot be loaded.
  virtual std::shared_ptr<IEkspedonLibMainExIntf> Intf() = 0;
  // The binding-definition text of the form symbol, read from the module
  // Instance; empty (an error kept) when there is none.
  virtual QString GetDIGX(void* Instance, const QString& FormSymbol) = 0;
  // The address of the sending library's status query, or nullptr when the
  // library or the function is not available.
  virtual void* GetReadStatusProc() = 0;
};

// The same operations, as the program's callers hold them.
class ISendToEDeklaracje : public virtual ICustomSendToEDeklaracje {};

// How the sending bridge makes its objects: over a settlement's set, and
// without a set from a ready form-data text.
struct TSendToEDeklaracjeFactory {
  std::function<TIntf<ISendToEDeklaracje>(const TIntf<IDataTransferSet>& ASet)> ForSet;
  std::function<TIntf<ISendToEDeklaracje>(const QString& AData)> FromData;
};

// Installs the factory (empty functions remove it); safe from any thread.
void RegisterSendToEDeklaracjeFactory(TSendToEDeklaracjeFactory pFactory);

// A new sending object over the set, or nil when the interface does not
// belong to a TDataTransferSet (or no factory is installed).
TIntf<ISendToEDeklaracje> GetSendToEDeklaracje(const TIntf<IDataTransferSet>& DataTransferSet);

// A new sending object without a set, made from an empty data text (nil
// when no factory is installed).
TIntf<ISendToEDeklaracje> GetSendToEDeklaracjeInt();
