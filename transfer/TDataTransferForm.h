#pragma once

// A data-transfer form: one calculation form of one settlement as the rest
// of the program sees it. It owns the form's items with three indexes (by
// symbol and alias, by analytic identifier, by item identifier), knows its
// child forms and its set, the form's parts for the questionnaire and the
// boxes the last calculation changed. The binding procedures fill it
// through the adders.

#include "engine/TFormularz.h"
#include "transfer/DataTransferInterfaces.h"
#include "transfer/TDataTransfer.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TKeyIndex.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TCustomDataTransferSet;

// One record of the analytic-identifier table handed to a form.
struct TNrPola_Analytic_Record {
  std::uint16_t nrPola = 0;
  QString Symbol;
  QString UserSymbol;
  QString AnalyticID;
};

// A slice of the analytic table with its index by identifier, built once
// and then only read, so that every form bound from it (on any thread)
// shares it instead of indexing it again. A repeated identifier raises
// EStringListError when it is built.
class TTransferArray {
 public:
  explicit TTransferArray(std::vector<TNrPola_Analytic_Record> pRecords);
  const std::vector<TNrPola_Analytic_Record>& Records() const { return FRecords; }
  // The record of Analytic (any case), nullptr when there is none.
  const TNrPola_Analytic_Record* Find(const QString& Analytic) const;
  const TNrPola_Analytic_Record* Find(const TIndexKey& Analytic) const;

 private:
  std::vector<TNrPola_Analytic_Record> FRecords;
  TKeyIndex<int> FIndex;
};

// Box numbers changed by the calculation since the last query, each once,
// in the order of first addition.
class TCalcSymbolList {
 public:
  void Add(const QString& Symbol);
  // Add of the decimal text of a box number; the text itself is made only
  // when the list is asked for its texts (the recalculation hand-off adds
  // the same boxes round after round and reads them back as numbers).
  void Add(std::uint16_t nrPola);
  // Blanks the entry (its position stays); clears the whole list when no
  // entry is left.
  void Remove(const QString& Symbol);
  void Clear();
  int Count() const { return static_cast<int>(FEntries.size()); }
  const QStringList& Strings() const;
  // The box numbers of the entries not blanked, in order: a number added as
  // such, or what `SymbolNumber` reads from a text.
  std::vector<std::uint16_t> Numbers() const;

 private:
  struct Entry {
    QString Text;      // a symbol added as text (blank once removed)
    int Number = -1;   // a box number added as such, or a text that is one
  };
  std::vector<Entry> FEntries;
  int FLive = 0;
  QHash<QString, int> FSort;  // the texts that are no box number
  mutable QStringList FStrings;
  mutable bool FStringsValid = true;
  // The box numbers among the listed entries, one bit per number (grown to
  // the highest number listed).
  std::vector<std::uint64_t> FNumbers;
  bool HasNumber(std::uint16_t nr) const {
    const size_t word = nr >> 6;
    return word < FNumbers.size() && (FNumbers[word] >> (nr & 63)) & 1u;
  }
  void SetNumber(std::uint16_t nr, bool on);
  void AddNumber(std::uint16_t nr);
};

// One part of a form for the questionnaire: two captions and the analytic
// identifiers of its boxes.
class TFormPartRec : public DataTransfer::TMainInterfacedObject, public virtual IFormPart {
 public:
  // Owned by its form: not freed by the count.
  TFormPartRec(const QString& CaptionShort, const QString& CaptionLong)
      : FCaptionShort(CaptionShort), FCaptionLong(CaptionLong) {
    SetAutoFree(false);
  }
  // With the identifiers already listed.
  TFormPartRec(const QString& CaptionShort, const QString& CaptionLong, const QStringList& Analytics)
      : FCaptionShort(CaptionShort), FCaptionLong(CaptionLong), FAnalytics(Analytics) {
    SetAutoFree(false);
  }
  void Add(const QString& AAnalytics) { FAnalytics.append(AAnalytics); }
  QString GetCaptionShort() override { return FCaptionShort; }
  QString GetCaptionLong() override { return FCaptionLong; }
  int AnalyticsIDCount() override { return static_cast<int>(FAnalytics.size()); }
  QString GetAnalyticsID(int i) override { return FAnalytics.value(i); }

 private:
  friend class TBindingPlan;
  QString FCaptionShort;
  QString FCaptionLong;
  QStringList FAnalytics;
};

// One value of a form copy.
struct TRFormValue {
  QString analitics;
  std::uint16_t nrPola = 0;
  QString AsString;
  std::int32_t AsInt = 0;
  Currency AsCurr;
  long double AsFloat = 0;
  double AsDate = 0;
  TSetOfByte AsBits;
  bool AsBool = false;
  bool IsEmpty = true;
  TDataTransferType DataType = dtt_Text;
};
using TFormValues = std::vector<TRFormValue>;

// The symbol and analytic keys of a binding plan, each with the position of
// its item in a form bound by that plan; read-only, shared by those forms.
struct TSharedItemKeys {
  TKeyIndex<int> Symbols;
  TKeyIndex<int> Analytics;
};

class TBindingPlan;

class TDataTransferForm : public TDataTransfer, public virtual IDataTransferForm {
 public:
  // With a form as parent the new form becomes its child; with a set, the
  // set registers it.
  TDataTransferForm(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex);
  TDataTransferForm(TDataTransferForm* AParent, TFormularz* AFormularz, int AIndex);

  // --- adders (each answers the item it adds or finds) ----------------------------
  TDataTransferItem* Add(std::uint16_t nrPola, const QString& AUserSymbol, TPoleFormularza* APF,
                         const QString& AnalyticID);
  TDataTransferItem* Add(std::uint16_t nrPola, TPoleFormularza* APF, const QString& AnalyticID);
  // The first adder with the number's decimal text already made (NrText).
  TDataTransferItem* AddNumbered(std::uint16_t nrPola, const QString& NrText, const QString& AUserSymbol,
                                 TPoleFormularza* APF, const QString& AnalyticID);
  TDataTransferItem* Add(TPoleFormularza* APF, const QString& AnalyticID);
  // A choice field: the item already registered for it, else a new one.
  TDataTransferItem* Add(const QString& Symbol, const QString& AUserSymbol, TPFEnum* APF, const QString& AnalyticID);
  TDataTransferItem* Add(const QString& Symbol, TPFEnum* APF, const QString& AnalyticID);
  // A check box: with a symbol "P_n" it joins the choice item P, made for
  // its parent choice or for a group node of loose check boxes.
  TDataTransferItem* Add(const QString& Symbol, const QString& AUserSymbol, TPFLogiczne* APF,
                         const QString& AnalyticID);
  TDataTransferItem* Add(const QString& Symbol, TPFLogiczne* APF, const QString& AnalyticID);
  // An item without a field.
  TDataTransferItem* Add(const QString& Symbol, TDataTransferType DataType, const QString& AnalyticID);
  TDataTransferItem* Add(std::uint16_t nrPola, TDataTransferType DataType, const QString& AnalyticID);
  TDataTransferItem* Add(TDataTransferType DataType, const QString& AnalyticID);
  // An extra symbol of the item (a symbol already indexed raises).
  TDataTransferItem* AddAliasSymbolField(const QString& symbol, TDataTransferItem* item);
  TDataTransferItem* AA(const QString& symbol, TDataTransferItem* item) { return AddAliasSymbolField(symbol, item); }
  TDataTransferItem* AA(const QString& symbol, const TIntf<IDataTransferItem>& item);
  // Stores a section count in the program-wide integer list.
  void AddSectionCountInfo(int SectionCount, const QString& AnalyticID);
  // Hands a slice of the analytic table to the form (the first slice
  // refuses repeated identifiers, later ones keep the first record).
  void AddTransferArray(const std::vector<TNrPola_Analytic_Record>& TransferArray);
  // The same with a slice indexed once for all forms (kept, not copied).
  void AddTransferArray(const std::shared_ptr<const TTransferArray>& TransferArray);
  bool FindTransferRec(const QString& Analytic, TNrPola_Analytic_Record& rec) const;
  // The slice record of Analytic, nullptr when there is none (no copy).
  const TNrPola_Analytic_Record* TransferRec(const QString& Analytic) const;
  const TNrPola_Analytic_Record* TransferRec(const TIndexKey& Analytic) const;
  void FormPartBegin(const QString& CaptionShort, const QString& CaptionLong);
  void FormPartEnd() { FCurrentFormPart = nullptr; }
  // Records the item's box numbers (its sub-boxes first) as changed.
  void AddCalcItem(TDataTransferItem* Item);

  // --- core steps ------------------------------------------------------------------
  TDataTransferItem* AddItemForField(const QString& Symbol, const QString& UserSymbol, const QString& AnalyticID,
                                     const QString& ItemID, TPoleFormularza* APF);
  void RegisterItem(const QString& Symbol, const QString& UserSymbol, bool Duplicate, const QString& AnalyticID,
                    const QString& ItemID, TDataTransferItem* Item);
  void RegisterItemWithField(QString Symbol, QString UserSymbol, bool Duplicate, const QString& AnalyticID,
                             const QString& ItemID, TDataTransferItemWithPF* Item);
  void RegisterItemWithoutField(QString Symbol, QString UserSymbol, bool Duplicate, const QString& AnalyticID,
                                const QString& ItemID, TDataTransferItem* Item);
  TDataTransferBits* FindBitsByField(TPFEnum* APF) const;
  // The keys of the item-identifier index (every key with the position of
  // its item in the form's item list), sorted by key. Fills the index first.
  std::vector<std::pair<QString, int>> ItemIDIndexEntries() const;
  // Whether forms fill their item-identifier index at each registration
  // (true) or at its first use (false, the default). Both give the same
  // index; the switch is for comparing them.
  static void SetItemIDIndexAtRegistration(bool Value);
  // Whether the binder binds a form from the plan recorded for its table
  // and variant when it can (true, the default) or always call by call
  // (false). Both give the same forms; the switch is for comparing them.
  static void SetBindByPlan(bool Value);
  static bool BindByPlan();
  // The form's symbol and analytic indexes came from a plan (the keys added
  // since are its own).
  bool BoundByPlan() const { return FPlanKeys != nullptr; }
  // The keys of the symbol (and alias) index and of the analytic index,
  // each with the position of its item, sorted by key.
  std::vector<std::pair<QString, int>> SymbolIndexEntries() const;
  std::vector<std::pair<QString, int>> AnalyticIndexEntries() const;
  // Releases every item (the newest first) and empties the three indexes;
  // the form can be bound again.
  void ReleaseItems();
  // The form gives up its calculation form before that goes: its items are
  // released and the form keeps no reference into the calculation tree.
  void DetachFormularz() {
    ReleaseItems();
    FForm = nullptr;
  }

  // --- queries (class level) --------------------------------------------------------------
  TDataTransferItem* Item(int i) const;
  TDataTransferItem* FindItemObj(const QString& Symbol) const { return FItemsSort.Find(Symbol); }
  TDataTransferItem* FindItemByAnalyticObj(const QString& cn) const;
  // The same answer for a reader that goes through the items in their
  // order: the items from `next` on (past duplicates) are tried first, and
  // `next` is moved past the one found there.
  TDataTransferItem* FindItemByAnalyticInOrder(const QString& cn, std::size_t& next) const;
  TDataTransferItem* FindItemByClassName(const QString&) const { return nullptr; }
  // Own index first, then the child forms in order.
  TDataTransferItem* FindItemByItemID(const QString& AID) const;
  // FindItemByItemID with the decimal text of a node identifier, without
  // making the text.
  TDataTransferItem* FindItemByNodeID(int ID) const;
  // FindItemByItemID, then the parent form's or the set's.
  TDataTransferItem* FindItemByItemIDInSet(const QString& AID) const;
  TCustomDataTransferSet* Zestaw() const;
  // The class name of the (per-form) class, kept once asked: it prefixes
  // item-identifier keys and fills the analytic list.
  const QString& FormClassName() const {
    if (FClassName.isEmpty()) FClassName = ClassName();
    return FClassName;
  }
  TDataTransferForm* ParentForm() const { return FParentForm; }
  TFormularz* Form() const { return FForm; }
  // The calculation form with the per-form class's own type.
  virtual TFormularz* Formularz() = 0;
  TDataTransferForm* ChildForm(int i) const;
  const std::vector<TDataTransferForm*>& ChildForms() const { return FChildForms; }

  // --- whole form -------------------------------------------------------------------------
  int RestoreValuesFromBuffer();
  int SetCalcLockAllFields(bool ALock, bool OnlyModifiedValue, bool OnlyResultField);
  TFormValues GetFormValues();
  void SetFormValues(const TFormValues& FormValues, bool OnlyNoEmpty, bool CalcLockByDifferent);

  // --- children ---------------------------------------------------------------------------
  virtual void RequestCalculation();
  virtual void AddChildForm(TDataTransferForm* AChild);
  virtual void RemoveChildForm(TDataTransferForm* AChild);
  // Takes entry AIndex out of a per-form class's array, removes it as a
  // child and frees it when nothing else holds it.
  template <class T>
  void RemoveFromFormArray(std::vector<T>& AArray, int AIndex);
  void SetChildForm(int i, TDataTransferForm* AForm);
  // Removes the child forms, the last first.
  virtual void Clear();
  // The set's link (cleared by the set when it forgets the form).
  void DetachParent() {
    FParentSet = nullptr;
    FParentForm = nullptr;
  }

  // --- IDataTransfer / IDataTransferForm ----------------------------------------------------
  int ErrorCount() override;
  TIntf<IDataTransferError> GetError(int i) override;
  bool Modified() override;
  void ClearModified() override;
  bool GetToInitValues() override { return FToInitValues; }
  void SetToInitValues(bool Value) override { FToInitValues = Value; }
  TIntf<IDataTransferItem> GetItem(int i) override { return TIntf<IDataTransferItem>(Item(i)); }
  int ItemCount() override { return static_cast<int>(FItems.size()); }
  TIntf<IDataTransferItem> FindItem(std::uint16_t nrPola) override;
  TIntf<IDataTransferItem> FindItem(const QString& Symbol) override;
  TIntf<IDataTransferItem> FindItemByAnalytic(const QString& cn) override;
  bool GetCalcEnabled() override;
  void SetCalcEnabled(bool Value) override;
  std::vector<std::uint16_t> GetCalcNrPolList() override;
  void SetAlias(const QString& Value) override { FAlias = Value; }
  QString GetAlias() override { return FAlias; }
  TKogoDane_transfer KogoForm() override;
  void SetUserCaption(const QString& Value) override { FUserCaption = Value; }
  QString GetUserCaption() override { return FUserCaption; }
  QString GetShortCaption() override { return FFormSymbol; }
  QString GetFormSymbol() override { return FFormSymbol; }
  void SetFormSymbol(const QString& Value) override { FFormSymbol = Value; }
  int ChildFormCount() override { return static_cast<int>(FChildForms.size()); }
  // Raises EListError outside the child list.
  TIntf<IDataTransferForm> GetChildForm(int i) override;
  int GetFormIndex() override { return FIndex; }
  QString GetUPOData() override;
  // Without a calculation form a non-empty value raises.
  void SetUPOData(const QString& Value) override;
  bool IsKorekta() override;

 protected:
  void BeforeDestruction() override;
  ~TDataTransferForm() override;

 private:
  friend class TBindingPlan;

  void Init(TFormularz* AFormularz);
  // Registration steps shared by items with and without a field.
  void AppendAndIndex(const QString& Symbol, const QString& UserSymbol, const TIndexKey& AnalyticID,
                      TDataTransferItem* Item);
  void ClearModifiedOf(TDataTransferItem* item);
  void CollectValues(TDataTransferItem* item, TFormValues& out);
  TPFEnum* GroupNodeFor(TFormNode* parent, const QString& prefix);
  // The group node of the given member name under parent, made when absent.
  TPFEnum* GroupNodeNamed(TFormNode* parent, const QString& name);
  // The item identifier of a group of loose check boxes: its group node's.
  static QString GroupItemID(const TFormNode* node);
  // The item-identifier keys (and node number) of a registration.
  void RegisterItemIDs(TDataTransferItemWithPF* Item, TPoleFormularza* field, bool Duplicate, const QString& ItemID);
  std::vector<std::pair<QString, int>> EntriesOf(const TSharedKeyIndex<TDataTransferItem>& index) const;

  std::vector<TDataTransferItem*> FItems;
  bool FToInitValues = false;
  // Of a form bound by a plan, the plan's keys with the keys added since;
  // otherwise only the own entries.
  TSharedKeyIndex<TDataTransferItem> FItemsSort{&FItems};
  TSharedKeyIndex<TDataTransferItem> FItemsSortByAnalytic{&FItems};
  std::shared_ptr<const TSharedItemKeys> FPlanKeys;
  mutable TKeyIndex<TDataTransferItem*> FItemsSortByItemID;
  // The entries of FItemsSortByItemID whose key is the decimal text of a
  // number, by that number (kept at every registration, also while the
  // keys below wait).
  TIntKeyIndex<TDataTransferItem> FItemsByNodeID;
  // Registrations of items over fields whose item-identifier keys are not
  // in FItemsSortByItemID yet. The keys carry node numbers and class names
  // and are only asked for by message texts, so they are made at the first
  // look-up, in registration order, exactly as each registration would
  // have made them.
  struct TItemIDPending {
    TDataTransferItemWithPF* Item;
    TPoleFormularza* Field;
    QString ItemID;  // an own identifier, or empty for the node number
    bool Duplicate;
    bool KeyTaken;  // its number or identifier was already a key: registration raised
  };
  // The own identifiers registered (they are keys of FItemsSortByItemID).
  TKeyIndex<int> FOwnItemIDs;
  mutable std::vector<TItemIDPending> FItemIDPending;
  mutable std::atomic<bool> FItemIDPendingSet{false};
  mutable std::mutex FItemIDLock;
  void IndexPendingItemIDs() const;
  // The item-identifier keys of one registration; the decimal node number
  // or the own identifier itself only when WithOwnKey (answers whether the
  // own identifier was added).
  bool IndexItemID(TDataTransferItem* Item, TPoleFormularza* Field, bool Duplicate, const QString& ItemID,
                   bool WithOwnKey) const;
  TFormularz* FForm = nullptr;
  std::unique_ptr<TCalcSymbolList> FCalcSymbolList;
  std::vector<TDataTransferForm*> FChildForms;
  QString FUserCaption;
  QString FFormSymbol;
  QString FAlias;
  int FIndex = 0;
  std::vector<std::unique_ptr<TFormPartRec, DataTransfer::TFreeObject>> FFormParts;
  TFormPartRec* FCurrentFormPart = nullptr;
  // The first slice when it came indexed; the records of the other slices
  // (or of a first one handed as records) and their index.
  std::shared_ptr<const TTransferArray> FTransferShared;
  std::unique_ptr<TKeyIndex<int>> FTransferArray_sort;
  std::vector<TNrPola_Analytic_Record> FTransferArray;
  void ReserveFor(int n);
  TCustomDataTransferSet* FParentSet = nullptr;
  TDataTransferForm* FParentForm = nullptr;
  // The parent nodes whose keys and ancestor keys are indexed.
  mutable std::unordered_set<const TFormNode*> FIndexedParents;
  mutable QString FClassName;

 public:
  // Parts for the questionnaire (TDataTransferFormV2 hands them out).
  int PartCount() const { return static_cast<int>(FFormParts.size()); }
  TFormPartRec* Part(int i) const;
};

class TDataTransferFormV2 : public TDataTransferForm, public virtual IDataTransferFormV2 {
 public:
  using TDataTransferForm::TDataTransferForm;
  int FormPartCount() override { return PartCount(); }
  TIntf<IFormPart> GetFormParts(int i) override { return TIntf<IFormPart>(Part(i)); }
};

template <class T>
void TDataTransferForm::RemoveFromFormArray(std::vector<T>& AArray, int AIndex) {
  if (AIndex < 0 || AIndex >= static_cast<int>(AArray.size())) return;
  T entry = std::move(AArray[static_cast<size_t>(AIndex)]);
  AArray.erase(AArray.begin() + AIndex);
  auto* form = dynamic_cast<TDataTransferForm*>(&*entry);
  if (!form) return;
  form->_AddRef();  // keeps it alive while it is detached
  entry = T();
  RemoveChildForm(form);
  form->DetachParent();
  if (!form->IsDestroyed()) {
    if (form->_RefCount() == 1) {
      form->Free();
    } else {
      form->_Release();
    }
  }
}
