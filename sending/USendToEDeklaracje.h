#pragma once

// The sending bridge: the program's one way into the sending library. It
// collects the forms of a settlement that go out with their annexes, gives
// each an ID ("1", "2", ...; "2_1", "2_2" for the annexes of form 2), loads
// the binding definition of every top-level form from the program's
// resources, writes the form-data text, opens the library's sending wizard
// and reads back each form's send record, keeping its last status, its last
// reference number and the whole record.
//
// The stand-alone forms use a bridge without a set only for the library's
// interface, a binding definition and the library's status query.
//
// Main thread only.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "sending/UEkspedonLibFile.h"
#include "transfer/ISendToEDeklaracje.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IDataTransferSet;

// Supplies a binding definition for a form symbol; leaves `Handled` false
// to let the resources answer.
using TGetDIGXEvent = std::function<void(const QString& FormSymbol, QStringList& Lines, bool& Handled)>;

class TRForms;
using TFormsList = std::vector<std::unique_ptr<TRForms>>;

// One form to send.
class TRForms {
 public:
  QString ID;
  TIntf<IDataTransferForm> Form;
  QString Formsymbol;
  QString FormAlias;
  QString FormCaption;
  QString UPOData;
  std::unique_ptr<TFormsList> ChildForms;
  QString OutNrRef;
  QString OutStatus;
  QString OutData;

  bool IsChildrens() const { return ChildForms && !ChildForms->empty(); }
  bool IsKorekta() const { return Form && Form->IsKorekta(); }
};

// The first record whose form wraps the same engine form as AForm (-1 for
// none); forms that wrap no engine form never match.
bool FindByForm(const TFormsList& list, IDataTransferForm* AForm, int& index);

struct TRError {
  int errId = 0;
  QString errText;
};

// Binding definitions by form symbol (letter case ignored).
class TDIGXList {
 public:
  struct TRDIGXList {
    QString FormSymbol;
    QString DIGXName;
    QStringList DIGX;
  };
  // Replaces the record of a symbol already present, else appends one.
  void Add(const QString& FormSymbol, const QString& DIGXName, const QStringList& Lines);
  bool FindByFormSymbol(const QString& AFormSymbol, int& Index) const;
  const std::vector<TRDIGXList>& Items() const { return FItems; }

 private:
  std::vector<TRDIGXList> FItems;
};

// The resource name of a form symbol's binding definition ("PIT37_24" gives
// "PIT37_24_DIGX"), and the other spelling of the symbol's head ("PIT" and
// "P" stand for each other): "P28_20" gives "PIT28_20_DIGX" and back.
QString DIGXResourceName(const QString& FormSymbol);
QString DIGXAlternativeResourceName(const QString& FormSymbol);

// The lines of a binding definition resource: "zipdeflate:" and a zlib
// stream, or the text itself; a byte-order mark chooses the encoding, else
// Windows-1250, and a packed text of fewer than 2 lines is read again as
// UTF-16LE. Empty for damaged data.
QStringList DIGXResourceLines(const QByteArray& resource);

class TEkspedon : public DataTransfer::TMainInterfacedObject, public virtual ISendToEDeklaracje {
 public:
  static constexpr int kErrNoLibrary = 1;
  static constexpr int kErrNoInterface = 2;
  static constexpr int kErrNoDefinition = 11;
  static constexpr int kErrNoMainForm = 12;

  // For a settlement's set.
  explicit TEkspedon(const TIntf<IDataTransferSet>& ASet);
  // For a ready form-data text (an empty one: a bridge without a set).
  explicit TEkspedon(const QString& AData);
  ~TEkspedon() override;

  bool AddForm(const TIntf<IDataTransferForm>& MainForm, const QString& FormSymbol, const QString& FormAlias,
               const QString& Caption, const QString& UPOData) override;
  bool AddChildForm(const TIntf<IDataTransferForm>& MainForm, const TIntf<IDataTransferForm>& Childform,
                    const QString& ChildFormSymbol, const QString& ChildFormAlias, const QString& Caption) override;
  bool SendToEDeklaracje(TEkspedonWindowHandle ParentWindow) override;
  QString eDekStatus(const TIntf<IDataTransferForm>& Form) override;
  QString eDekNrRef(const TIntf<IDataTransferForm>& Form) override;
  QString eDekUPOData(const TIntf<IDataTransferForm>& Form) override;
  bool GetLastError(int& errID, QString& errText) override;
  void Clear() override;
  void SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) override;
  void SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) override;
  void SetOnSaveData(const TIntf<ISendToEdeklaracje_OnSaveData>& OnSaveData) override;
  std::shared_ptr<IEkspedonLibMainExIntf> Intf() override;
  // Instance is ignored: the program's resources are one store.
  QString GetDIGX(void* Instance, const QString& FormSymbol) override;
  void* GetReadStatusProc() override;

  // The library's save callback: reads the record of the top-level form
  // whose ID is exactly ID; Data is not used.
  void OnSaveData(const QString& ID, const QString& Data);

  void SetOnGetDIGX(TGetDIGXEvent Event) { FOnGetDIGX = std::move(Event); }
  const TFormsList& Forms() const { return FForms; }
  const TDIGXList& DIGXList() const { return FDIGXList; }
  // The form-data text the last send handed over.
  const QString& LastFormData() const { return FLastFormData; }

 private:
  class TOnSaveDataAdapter;

  void AddError(int id, const QString& text);
  bool LoadDIGX(const QString& FormSymbol);
  void ReadFormStatus(TRForms& record);
  TRForms* FindRecord(const TIntf<IDataTransferForm>& Form) const;
  QString BuildFormData() const;

  std::shared_ptr<TLoadedLibrary> Flib;
  std::shared_ptr<IEkspedonLibMainExIntf> FIntf;
  TGetDIGXEvent FOnGetDIGX;
  TDIGXList FDIGXList;
  TFormsList FForms;
  TIntf<ICustomDataTransferSet> FSet;
  QString FData;
  std::vector<TRError> FErrors;
  std::shared_ptr<IEkspedonLibUPOPrint> FUPOPrint;
  std::shared_ptr<IEkspedonLibGetKwotaPop> FGetKwotaPop;
  TIntf<ISendToEdeklaracje_OnSaveData> FOnSaveData;
  QString FLastFormData;
};

// Installs the bridge as the data-transfer layer's sending object.
void InstallSendToEDeklaracjeFactory();
