#pragma once

// The generic data-transfer set that every settlement's set derives from,
// the conversion of engine messages into data-transfer messages (box
// references become printed box labels), the two program-wide lists the
// binding procedures fill, and the named tax-parameter list of a set.

#include "engine/TError.h"
#include "transfer/DataTransferInterfaces.h"
#include "transfer/TDataTransfer.h"
#include "transfer/TKeyIndex.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class TDataTransferForm;
class TDataTransferItem;
class TFormulDataList;

class TCustomDataTransferSet : public DataTransfer::TMainInterfacedObjectWithEvents {
 public:
  TCustomDataTransferSet() = default;

  // --- flags --------------------------------------------------------------------
  bool initializingValues() const { return FinitializingValues; }
  void SetinitializingValues(bool Value) { FinitializingValues = Value; }
  bool NoRemoveForms() const { return FNoRemoveForms; }
  void SetNoRemoveForms(bool Value) { FNoRemoveForms = Value; }

  // --- implemented by the settlement's set ---------------------------------------------
  virtual bool GetCalcEnabled() = 0;
  virtual void SetCalcEnabled(bool Value) = 0;
  // Moves the form to the end of the list (appending it when new).
  virtual void RegisterForm(TDataTransferForm* AForm);
  // Forgets the form and clears its parent link.
  virtual void RemoveChildForm(TDataTransferForm* AChild);
  virtual void Calculate() = 0;
  virtual int ErrorCount() = 0;
  virtual TIntf<IDataTransferError> GetError(int i) = 0;
  virtual bool GetLoadingData() = 0;
  virtual TFormulDataList* GetFormulDataList() = 0;
  virtual void RemoveForm(TDataTransferForm* AForm, bool OnlyTransfer) = 0;
  virtual void RemoveFormWithoutDataTransfer() = 0;
  // Frees the top-level forms (the newest first) that nothing else holds,
  // after detaching their children.
  virtual void Clear();

  // --- forms and finders ------------------------------------------------------------------
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TDataTransferForm* Form(int i) const;
  TIntf<IDataTransferForm> GetForms(int i);
  TDataTransferItem* FindItemByItemIDObj(const QString& AID) const;
  TDataTransferItem* FindItemByAnalyticObj(const QString& cn) const;
  TIntf<IDataTransferItem> FindItemByItemID(const QString& AID);
  TIntf<IDataTransferItem> FindItemByAnalytic(const QString& cn);
  bool FindAllItemsByAnalytic(const QString& cn, std::vector<TIntf<IDataTransferItem>>& FoundItems);
  // The program-wide analytic list's symbol and form class name of cn.
  bool FindByAnalytic(const QString& cn, QString& FieldSymbol, QString& FormClassName);

 protected:
  // Clears the parent link of every registered form (they are not freed).
  ~TCustomDataTransferSet() override;

 private:
  bool FinitializingValues = false;
  bool FNoRemoveForms = false;
  std::vector<TDataTransferForm*> FForms;
};

// --- messages ------------------------------------------------------------------------------

// A new message object for an engine message: its text (the questionnaire
// wording with UseZeznawikWording) with box references expanded, its weight
// mapped. Without a set: empty text, err_Info.
TIntf<IDataTransferError> MakeDataTransferError(TCustomDataTransferSet* Set, const TError* Message,
                                                bool UseZeznawikWording, bool WithCaptions);
// Replaces every "<poz_ID>" with the label of the item that ID names in the
// set (with WithCaptions also " w " + the form's short caption and the
// person word); unknown identifiers become "<poz: ID>".
QString ExpandBoxReferences(TCustomDataTransferSet* Set, bool WithCaptions, const QString& Text);

// --- program-wide lists ------------------------------------------------------------------------
// Both are filled by every binding on the main thread and on the summary's
// background thread; a lock guards each.

struct TRAnalyticAndSymbol {
  QString Analytic;
  QString Symbol;
  QString FormClassName;
};

class TGlobalAnalyticAndSymbolList {
 public:
  // Appends the record when Analytic (any case) is not listed yet; the
  // first registration stays. Answers whether it was added.
  bool Add(const QString& Analytic, const QString& Symbol, const QString& FormSymbol);
  bool Add(const TIndexKey& Analytic, const QString& Symbol, const QString& FormSymbol);
  bool FindByAnalytic(const QString& AAnalytic, QString& ASymbol, QString& AFormClassName) const;
  QString FindSymbolByAnalytic(const QString& AAnalytic) const;
  int Count() const;

 private:
  mutable std::mutex FLock;
  std::vector<TRAnalyticAndSymbol> FList;
  TKeyIndex<int> FSortedByAnalytic;
};

class TIntegerValuesList {
 public:
  // Stores Value under Symbol, replacing an earlier value.
  void Add(const QString& Symbol, std::int32_t Value);
  bool Find(const QString& Symbol, std::int32_t& Value) const;

 private:
  mutable std::mutex FLock;
  TKeyIndex<std::int32_t> FList;
};

TGlobalAnalyticAndSymbolList& GlobalAnalyticAndSymbolList();
TIntegerValuesList& IntegerValuesList();

// --- parameters ----------------------------------------------------------------------------------

class TRDataTransferParamBase {
 public:
  virtual ~TRDataTransferParamBase() = default;
};

// One named parameter; the name and year live in the list key.
template <class T>
class TRDataTransferParam : public TRDataTransferParamBase {
 public:
  TRDataTransferParam(const QString&, std::uint16_t, const T& AValue) : FValue(AValue) {}
  void SetSymbol(const QString& Value) { FSymbol = Value; }
  void SetValue(const T& Value) { FValue = Value; }
  const QString& Symbol() const { return FSymbol; }
  const T& Value() const { return FValue; }

 private:
  QString FSymbol;
  T FValue;
};

class TCustomDataTransferParams : public DataTransfer::TMainInterfacedObject, public virtual IDataTransferParams {
 public:
  // A key (Symbol + "_" + Rok) already present raises EStringListError.
  void Add(long double Value, const QString& Symbol, std::uint16_t Rok);
  void Add(const QString& Value, const QString& Symbol, std::uint16_t Rok);
  // 0 / the empty text when absent; a parameter of the other type raises
  // EInvalidCast.
  double GetDouble(const QString& Symbol, std::uint16_t Rok) override;
  QString GetString(const QString& Symbol, std::uint16_t Rok) override;

 private:
  static QString Key(const QString& Symbol, std::uint16_t Rok) {
    return Symbol + QLatin1Char('_') + QString::number(Rok);
  }
  void AddParam(const QString& key, std::unique_ptr<TRDataTransferParamBase> param);

  TKeyIndex<int> FIndex;
  std::vector<std::unique_ptr<TRDataTransferParamBase>> FList;
};
