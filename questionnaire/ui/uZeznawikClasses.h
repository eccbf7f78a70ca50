#pragma once

// The questionnaire's mirror objects: a tree of plain objects beside the
// questionnaire model, each holding a counted reference to one model node
// and adding what only the user interface needs (the frame, the messages,
// the text of an answer and the parsing of typed text, captions, the item
// snapshot that lets edits be cancelled).
//
// Mirrors are made with TZeznawikBaseClass::Make<T>(...) (the constructor,
// then AfterConstruction, where the virtual creation steps run) and freed
// with Free() (BeforeDestruction, then the destructor). The controller
// (uZeznawik::TZeznawik) is the root of the tree.

#include "questionnaire/model/ZeznawikInterfaces.h"

#include "engine/TKogoDane.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace uZeznawik {
class TZeznawik;
}

class TZeznawikBaseClass;
class TZeznawikField;
class TZeznawikItem;
class TZeznawikCollection;
class TZeznawikBaseFrame;
class TZeznawikBaseCollectionFrame;

enum TZeznawikClassState : unsigned char { acsIdle, acsCreate, acsDestroy };

enum TFieldType : unsigned char {
  ftUndef,
  ftField,
  ftText,
  ftCurrency,
  ftFloat,
  ftInteger,
  ftDate,
  ftBoolean,
  ftEnum,
};

enum TZeznawikCollectionType : unsigned char {
  actOdliczenia,
  actPrzychodyPolska,
  actPrzychodyZagranica,
  actZaliczki,
  actPodatekZaplaconyZagranica,
  actDaneIdentyfikacyjne,
};

// The menu entry of a collection; topic collections answer their own.
using TMenuID = int;
inline constexpr TMenuID item_Unknown = 0;

// The text a date field shows for a value that is no date.
inline const QString kZeznawikNoDateText = QStringLiteral("   - | | -   ");

class TZeznawikMessagesOtherFormul;
struct TZeznawikMessage;

using TZeznawikMessageNotify = std::function<void(const TZeznawikMessage* Message)>;

// One message of a mirror as the messages panel shows it. A message about
// another form (a payers' form, an amount those forms share) has no owner
// and carries the record of what to open when it is clicked
// (uZeznawikMessages.h makes both kinds).
struct TZeznawikMessage {
  QString Text;
  TZezErrorWeight Weight = err_Info;
  // The mirror the message belongs to; nil for a message about another form.
  TZeznawikBaseClass* Owner = nullptr;
  std::shared_ptr<TZeznawikMessagesOtherFormul> ZeznawikMessagesOtherFormul;

  // Whoever shows the message learns here when the next refresh frees it.
  void AddOnFreeEvent(const void* Key, TZeznawikMessageNotify Callback);
  void RemoveOnFreeEvent(const void* Key);
  // Calls every free callback in the order registered (a callback may
  // unregister itself); the owner runs it before it drops the message.
  void NotifyFree() const;

  std::vector<std::pair<const void*, TZeznawikMessageNotify>> OnFreeEventList;
};

using TZeznawikNotify = std::function<void(TZeznawikBaseClass* Sender)>;

// A control bound to a field answers to this, so that the field can give
// it a back reference (and clear it when the field goes first).
class IZeznawikFieldControl {
 public:
  virtual void SetZeznawikFieldRef(TZeznawikField* Field) = 0;

 protected:
  virtual ~IZeznawikFieldControl() = default;
};

class TZeznawikBaseClass {
 public:
  TZeznawikBaseClass(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& ZezNode);
  TZeznawikBaseClass(const TZeznawikBaseClass&) = delete;
  TZeznawikBaseClass& operator=(const TZeznawikBaseClass&) = delete;
  virtual ~TZeznawikBaseClass();

  // Constructs a mirror and runs its creation steps.
  template <class T, class... A>
  static T* Make(A&&... args) {
    T* p = new T(std::forward<A>(args)...);
    static_cast<TZeznawikBaseClass*>(p)->AfterConstruction();
    return p;
  }
  // Frees the mirror (BeforeDestruction first).
  void Free();

  // Rebuilds UserMessages from the node's messages (err_Info left out,
  // box references expanded, the item placeholder replaced by the
  // caption of the item the message belongs to).
  virtual void LoadUserMessages();
  virtual void UpdateControls();
  virtual void AssignIntf(const TIntf<IZezNode>& Node);
  virtual void RemoveIntf();

  // Removing a callback that is not there is ignored. The key is what
  // RemoveOnUpdate matches (the bound frame or control).
  void AddOnUpdate(const void* Key, TZeznawikNotify Callback);
  void RemoveOnUpdate(const void* Key);

  TZeznawikClassState ClassState() const { return FClassState; }
  TZeznawikBaseClass* Owner() const { return FOwner; }
  const std::vector<TZeznawikBaseClass*>& Childs() const { return FChilds; }
  const TIntf<IZezNode>& ZezNode() const { return FZezNode; }
  uZeznawik::TZeznawik* Zeznawik();
  std::vector<TZeznawikMessage>& UserMessages() { return FUserMessages; }
  // This mirror's messages and, depth first, every descendant's, without
  // those of fields kept out of the main list (IsMessageVisibleInMainList).
  const std::vector<const TZeznawikMessage*>& UserMessagesDeep();
  // Tells the listeners of every message that it goes, then empties
  // UserMessages.
  void FreeUserMessages();
  bool EnabledMessages() const { return FEnabledMessages; }
  void SetEnabledMessages(bool Value) { FEnabledMessages = Value; }
  bool LockUpdateControls() const { return FLockUpdateControls; }
  void SetLockUpdateControls(bool Value) { FLockUpdateControls = Value; }

 protected:
  virtual void AfterConstruction();
  virtual void BeforeDestruction();
  void SetZezNode(const TIntf<IZezNode>& Node) { FZezNode = Node; }
  void ReleaseNode() { FZezNode.reset(); }

  TZeznawikClassState FClassState = acsCreate;
  bool FLockUpdateControls = false;

 private:
  void CollectDeep(TZeznawikBaseClass* Mirror);

  TZeznawikBaseClass* FOwner;
  std::vector<TZeznawikBaseClass*> FChilds;
  TIntf<IZezNode> FZezNode;
  uZeznawik::TZeznawik* FZeznawik = nullptr;
  std::vector<TZeznawikMessage> FUserMessages;
  std::vector<const TZeznawikMessage*> FUserMessagesDeep;
  std::vector<std::pair<const void*, TZeznawikNotify>> FUpdateEventList;
  bool FEnabledMessages = true;
};

// Sets a mirror's LockUpdateControls for the scope and restores the old
// value also when the scope is left by an exception.
class TZeznawikLockScope {
 public:
  explicit TZeznawikLockScope(TZeznawikBaseClass* Mirror)
      : FMirror(Mirror), FOld(Mirror ? Mirror->LockUpdateControls() : false) {
    if (FMirror) FMirror->SetLockUpdateControls(true);
  }
  ~TZeznawikLockScope() {
    if (FMirror) FMirror->SetLockUpdateControls(FOld);
  }
  TZeznawikLockScope(const TZeznawikLockScope&) = delete;
  TZeznawikLockScope& operator=(const TZeznawikLockScope&) = delete;

 private:
  TZeznawikBaseClass* FMirror;
  bool FOld;
};

class TZeznawikValue {
 public:
  const QString& Value() const { return FValue; }
  void SetValue(const QString& Value) {
    FValue = Value;
    FAssigned = true;
  }
  bool Assigned() const { return FAssigned; }

 private:
  QString FValue;
  bool FAssigned = false;
};

using TZeznawikFieldNotify = std::function<void(TZeznawikField* Sender)>;

class TZeznawikField : public TZeznawikBaseClass {
 public:
  TZeznawikField(TZeznawikBaseClass* Owner, const TIntf<IZezField>& ZezField);
  ~TZeznawikField() override;

  void UpdateControls() override;
  // Releases the node and frees the field.
  void RemoveIntf() override;

  TFieldType FieldType() const;
  bool Enabled() const;
  bool EnabledControl() const { return FEnabledControl; }
  void SetEnabledControl(bool Value) { FEnabledControl = Value; }
  bool IsResultField() const;
  bool ReadOnly() const;
  bool IsEmpty() const;
  bool SumatorEnabled() const;

  QVariant AsVariant() const;
  // Ignored while the field has a sum.
  void SetAsVariant(const QVariant& Value);
  // The text a control shows (see the .cpp for the rules per type).
  QString AsText() const;
  // Parses what the user typed and stores it in the model; never refuses:
  // text that does not parse is stored as text.
  void SetAsText(const QString& Value);
  QString AsFormatText() const;
  QString InputValue() const;
  void SetInputValue(const QString& Value);
  QString Sumator() const;
  void SetSumator(const QString& Value);
  QString Note() const;
  void SetNote(const QString& Value);
  QString OutputFormat() const;

  int EnumIndex() const { return 0; }
  void SetEnumIndex(int) {}
  int EnumCount() const { return 0; }
  QString EnumCaption(int) const { return {}; }

  QWidget* ZeznawikControl() const { return FZeznawikControl; }
  void SetZeznawikControl(QWidget* Control);

  const TZeznawikValue& LastValue() const { return FLastValue; }
  bool Formated() const { return FFormated; }
  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Przelacznik0005927b() const { return FPrzelacznik0005927b; }
  void SetPrzelacznik0005927b(bool Value) { FPrzelacznik0005927b = Value; }
  bool IsMessageVisibleInMainList() const { return FIsMessageVisibleInMainList; }
  void SetIsMessageVisibleInMainList(bool Value) { FIsMessageVisibleInMainList = Value; }

  const TIntf<IZezField>& ZezField() const { return FZezField; }

  // Selects the owner item's entry in the questionnaire tree.
  void SelectOnTree();
  // Test data; only in builds with KOLTAR_ZEZNAWIK_TEST_DATA.
  void SetRandomData();

  TZeznawikFieldNotify OnFree;
  TZeznawikFieldNotify OnChange;
  TZeznawikFieldNotify OnChangeInternal;
  TZeznawikFieldNotify OnChangeTrackingInternal;

 protected:
  void AfterConstruction() override;

 private:
  void ReleaseTyped();
  QString ReadText() const;

  TZeznawikValue FLastValue;
  mutable bool FFormated = false;
  TIntf<IZezField> FZezField;
  TIntf<IZezCurrency> FZezCurrency;
  TIntf<IZezText> FZezText;
  TIntf<IZezFloat> FZezFloat;
  TIntf<IZezInteger> FZezInteger;
  TIntf<IZezDate> FZezDate;
  TIntf<IZezBoolean> FZezBoolean;
  TIntf<IZezEnumeration> FZezEnum;
  QPointer<QWidget> FZeznawikControl;
  QMetaObject::Connection FControlGone;
  bool FEnabledControl = true;
  bool FIsMessageVisibleInMainList = true;
  TKogoDane FKogo = kdUndef;
  bool FPrzelacznik0005927b = false;
};

class TZeznawikBaseItem : public TZeznawikBaseClass {
 public:
  using TZeznawikBaseClass::TZeznawikBaseClass;
  ~TZeznawikBaseItem() override;

  const std::vector<TZeznawikField*>& ZeznawikFields() const { return FZeznawikFields; }
  const std::vector<TZeznawikCollection*>& ZeznawikCollections() const { return FZeznawikCollections; }

  virtual void CreateFields() {}
  virtual void CreateCollections() {}
  // Frees the sub-collections, last first.
  virtual void DestroyCollections();
  // Frees the fields, last first.
  void DestroyFields();

 protected:
  void AfterConstruction() override;
  // The creation steps of an item, run before the base's refresh rule.
  void CreateContent();

 private:
  friend class TZeznawikField;
  friend class TZeznawikCollection;
  std::vector<TZeznawikField*> FZeznawikFields;
  std::vector<TZeznawikCollection*> FZeznawikCollections;
};

// Makes the frame of an item inside a parent widget.
using TZeznawikFrameClass = std::function<TZeznawikBaseFrame*(QWidget* Parent)>;

class TZeznawikItem : public TZeznawikBaseItem {
 public:
  TZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& ZezNode);
  ~TZeznawikItem() override;

  virtual void AfterCreateFrame() {}
  virtual void FrameDestroyed();
  virtual TZeznawikFrameClass GetFrameClass() = 0;
  virtual QString GetCaption();
  virtual QString GetTreeItemCaption();
  // Asks the model node to delete itself; the caller frees the mirror.
  virtual void Delete();
  virtual void OnFieldChanged(TZeznawikField* Sender);
  virtual void OnFieldTrackingChanged(TZeznawikField* Sender);
  virtual void SaveAsText();
  virtual void LoadAsText();
  virtual void Test() {}

  // The snapshot: one comma-text entry per field.
  QString AsText() const;
  // Restores a snapshot; one refresh at the end. A text with fewer entries
  // than the item has fields restores nothing.
  void SetAsText(const QString& Value);
  const QString& AsTextInternal() const { return FAsTextInternal; }
  bool IsModified() const;
  bool IsControlModified() const;
  bool LoadingFromText() const { return FLoadingFromText; }

  QString Caption() { return GetCaption(); }
  QString TreeItemCaption() { return GetTreeItemCaption(); }
  int Index() const;
  TZeznawikCollection* Collection() const;

  TZeznawikBaseFrame* ZeznawikFrame() const { return FZeznawikFrame; }
  bool ShowModalForm() const { return FShowModalForm; }
  void SetShowModalForm(bool Value) { FShowModalForm = Value; }
  TZeznawikField* FocusFieldOnShowForm() const { return FFocusFieldOnShowForm; }

  void CreateFrame(TZeznawikField* FocusedZeznawikField);
  void DestroyFrame();
  void UpdateTreeItemCaption();

  std::function<void(TZeznawikItem*)> OnFree;

 protected:
  void AfterConstruction() override;

 private:
  TZeznawikBaseFrame* FZeznawikFrame = nullptr;
  QMetaObject::Connection FFrameGone;
  bool FLockCreateFrame = false;
  bool FShowModalForm = false;
  TZeznawikField* FFocusFieldOnShowForm = nullptr;
  QString FAsTextInternal;
  bool FLoadingFromText = false;
};

class TZeznawikCollection : public TZeznawikBaseClass {
 public:
  TZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& ZezCollection);
  ~TZeznawikCollection() override;

  void AssignIntf(const TIntf<IZezNode>& Node) override;
  void RemoveIntf() override;

  virtual TZeznawikItem* CreateNewItem() = 0;
  // A UI item for the model item when it belongs here, else nil.
  virtual TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) = 0;
  virtual QString GetCaption() = 0;
  virtual QString GetItemCaption() = 0;
  virtual QString GetTreeItemCaption() { return {}; }
  virtual int GetMaxCount() = 0;
  virtual QString GetMenuPath() { return {}; }
  virtual TZeznawikCollectionType GetCollectionType() = 0;
  virtual bool GetShowInMenu() { return true; }
  virtual TMenuID GetMenuID() { return item_Unknown; }
  virtual TKogoDane GetMenuKogo() { return kdUndef; }
  virtual QString GetGUID() { return {}; }
  virtual TZeznawikItem* AddItem();

  int Count() const { return static_cast<int>(FZeznawikItems.size()); }
  int MaxCount() { return GetMaxCount(); }
  QString Caption() { return GetCaption(); }
  QString ItemCaption() { return GetItemCaption(); }
  QString MenuPath() { return GetMenuPath(); }
  TZeznawikCollectionType CollectionType() { return GetCollectionType(); }
  bool ShowInMenu() { return GetShowInMenu(); }
  TMenuID MenuID() { return GetMenuID(); }
  TKogoDane MenuKogo() { return GetMenuKogo(); }
  QString GUID() { return GetGUID(); }
  const std::vector<TZeznawikItem*>& ZeznawikItems() const { return FZeznawikItems; }
  // Raises std::out_of_range for an index outside the list.
  TZeznawikItem* Item(int Index) const { return FZeznawikItems.at(static_cast<std::size_t>(Index)); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  const TIntf<IZezCollection>& ZezCollection() const { return FZezCollection; }
  TZeznawikBaseCollectionFrame* ZeznawikBaseCollectionFrame() const { return FFrame; }

  // Frees every item, last first.
  void Clear();
  // Mirrors the model items that no UI item mirrors yet.
  void Load();
  // By TreeItemCaption, ascending, ordinal.
  void Sort();
  void CreateCollectionFrame();
  void DestroyCollectionFrame();
  void UpdateCollectionFrame();

  std::function<void(TZeznawikCollection*)> OnFree;

 protected:
  void AfterConstruction() override;

 private:
  friend class TZeznawikItem;
  TIntf<IZezCollection> FZezCollection;
  std::vector<TZeznawikItem*> FZeznawikItems;
  TZeznawikBaseCollectionFrame* FFrame = nullptr;
  QMetaObject::Connection FFrameGone;
  bool FLockCreateFrame = false;
  bool FVisible = true;
};

// The collections of one menu section; it does not own them.
class TZeznawikCollections : public std::vector<TZeznawikCollection*> {
 public:
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& Value) { FTitle = Value; }
  bool Contains(const TZeznawikCollection* c) const;

 private:
  QString FTitle;
};
