#pragma once

// TFormNode: the node of a settlement tree and the calculation that runs on it.
//
// Notes for whoever builds node kinds (fields, sections, lists) on this class
// ---------------------------------------------------------------------------
// * Creating nodes. Never `new` a node directly. Children are made with
//   `TFormNode::CreateObj<TKind>(parent, ctor args...)` (normally inside the
//   parent's InitializeChilds, in a fixed order: the order fixes the
//   identifiers), a root with `TFormNode::CreateRoot<TKind>(ctor args...)`.
//   The factory constructs the node, hands it to its parent (which owns it in
//   a std::unique_ptr) and then runs AfterConstruction: InitializeChilds and
//   the invalidation of the new branch. Constructors therefore must not rely
//   on virtual calls; put such work into InitializeChilds or AfterConstruction.
//
// * Values are lazy. A node computes itself in DoCalculate by reading other
//   nodes and writing values; there are no formula lists. The engine records
//   who read and who wrote what:
//     - every getter of a value or state calls RegisterRead() first. It links
//       the node on top of the calculation stack as a reader and brings this
//       node up to date when it is marked (so a read is always current);
//     - every setter decides whether the stored value changes and then calls
//       RegisterWrite(changed, kind) (kind 0 for a value). SetEmpty below is
//       the model of a value setter: it ignores writes in the check pass,
//       refuses calculated writes while the node is locked (short lock, user
//       or program lock, CalcEnabled off), setting FAddErrorValueNotEqual, and
//       takes the synchro short-lock slot and the short lock for an edit made
//       from outside a calculation. A field kind copies those steps with its
//       own comparison and store (ClearValue resets the stored value when the
//       node is emptied).
//   InValuePass() / InCheckPass() / IsCalculatingNow() tell where a setter or
//   a computation runs. DoCalculate runs in both passes: computations that
//   may run only once return when Calculation() is false; messages are
//   attached in the check pass only (AddErr drops them otherwise). DoCheck
//   attaches the node's own messages; call the inherited DoCheck first.
//
// * Marking. SetToCalculate(true) marks a node, queues it with its nearest
//   changes-registering ancestor (forms and the set of forms) and the tree,
//   and marks its readers, writers and written nodes through the links. The
//   user interface asks GetNextModifedObject() until it answers nullptr;
//   every call first runs both passes to the end.
//
// * Field hooks. HasUserSumatorItems, IsSumatorUpdating and
//   FirstSumatorItemDescription let a field's component list take part in the
//   base setter and messages; the base answers "no sumator".
//
// * A tree is used by one thread at a time; nothing here is shared between
//   trees (all pass state is in the tree's TGlobalSettings).

#include "engine/ECalcEngineError.h"
#include "engine/TCalcLinks.h"
#include "engine/TError.h"
#include "engine/TErrorWeight.h"
#include "engine/TErrors.h"
#include "engine/TFormulDataState.h"
#include "engine/TGlobalSettings.h"
#include "engine/TKogoDane.h"
#include "engine/TMainInterfacedObject.h"
#include "engine/TUserMsg.h"
#include "engine/XmlElementTree.h"
#include "platform/Currency.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class TFormularz;
class TCustomZestawFormularzy;

// The event fired when a node is emptied (and by field setters).
using TNotifyChangeEvent = std::function<void(bool pSetEmpty, const QVariant& pSetValue)>;

class TFormNode : public TMainInterfacedObject {
  // The members that marking and the passes touch on every node come first
  // and packed, so that a pass over a large tree reads few cache lines of
  // each node.
 private:
  TGlobalSettings* FGlobalSettings = nullptr;
  TFormNode* FParent = nullptr;
  // A node whose update queue holds this node (the last one that queued it;
  // null when none is known): queueing it there again costs no look-up.
  TFormNode* FQueuedBy = nullptr;
  // The nearest proper ancestor that keeps an update queue (a form, an annex
  // or the set of forms), fixed when the node is made: a node never changes
  // its parent, and a node takes the flag only in its constructor. The
  // searches for a form or the set follow this chain instead of every
  // ancestor.
  TFormNode* FRegisteringAncestor = nullptr;
  std::unique_ptr<std::vector<std::unique_ptr<TFormNode>>> FChilds;
  std::unique_ptr<TErrors> FErrors;
  int FID = 0;
  // How many times the node stands on the calculation stack.
  int FStackCount = 0;
  TFormulDataStates FStates = 0;
  bool FHasRegisterChanges = false;
  bool FSysObject = false;
  // The node stands in the tree-wide update queue (kept by the settings, so
  // that queueing a node again costs no look-up).
  bool FInUpdatedSet = false;
  // The node was once queued by a second queue while FQueuedBy named
  // another: it may stand in more than one, so queueing it looks it up.
  bool FQueuedInMany = false;
  // The node's construction is finished (its kind is final): context walks
  // that pass a node without it are not remembered.
  bool FConstructed = false;
  // The value pass ran the node's DoCalculate, which neither asked which
  // pass runs nor tried to attach a message: the check pass need not run it
  // again.
  bool FCheckStepSpareable = false;
  // The reader whose read was last booked here, as its identifier times two
  // plus one in the check pass (0: none). A read by the same node in the
  // same pass finds its link already there, so it is not looked up again;
  // every link this node loses forgets it. A root's identifier may repeat
  // (a root that replaced its settings numbers its children anew), so
  // roots and nodes of other trees are never kept here.
  std::int32_t FLastReader = 0;

 protected:
  bool FInSetToCalculateCall = false;
  bool FShortLock = false;
  bool FAddErrorValueNotEqual = false;
  bool FAddErrorBadFormat = false;
  bool FAddErrorOutOfRange = false;
  bool FAddErrorSumatorBadFormat = false;
  bool FAddErrorSumatorItemOutOfRange = false;
  bool FAddErrorSumatorSumOutOfRange = false;
  bool FSynchronized = true;
  bool FSynchronization = false;

 private:
  // The sets NotifyValueInvalidation walks first, then the check sets.
  TCalcLinks FParamForCalcClients;
  TCalcLinks FParamForCheckClients;
  TCalcLinks FValueProviders;
  TCalcLinks FValueClients;
  TCalcLinks FCheckProviders;
  TCalcLinks FCheckClients;
  TCalcLinks FParamForCalcProviders;
  TCalcLinks FParamForCheckProviders;

 public:
  // The node constructor. With a parent the node joins the parent's tree
  // (its settings); without one it becomes a root with new settings. Use
  // CreateObj / CreateRoot, which also hand the node to its owner and run
  // AfterConstruction.
  explicit TFormNode(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  ~TFormNode() override;

  // Creates a child node of kind T: T(args...) must name a parent as its
  // parent argument. The parent owns the result.
  template <class T, class... A>
  static T* CreateObj(A&&... args);
  // Creates a root node of kind T (constructed without a parent).
  template <class T, class... A>
  static std::unique_ptr<T> CreateRoot(A&&... args);
  // CreateObj that also gives the child its member name (see FindMember).
  // Normally written through KOLTAR_MEMBER, which takes the name from the
  // member pointer itself.
  template <class T, class... A>
  static T* CreateNamedObj(const QString& pMemberName, A&&... args) {
    T* node = CreateObj<T>(std::forward<A>(args)...);
    static_cast<TFormNode*>(node)->SetMemberName(pMemberName);
    return node;
  }

  // --- member names -----------------------------------------------------------
  // A node created for a named member of its parent (the pointer field that
  // keeps it, e.g. "NrIdent") answers that name; the data-transfer layer and
  // scripts reach boxes by dotted member paths from a form or section.
  const QString& MemberName() const { return FMemberName; }
  void SetMemberName(const QString& Value);
  // The descendant a dotted member path names ("NrIdent.SkreslenieNIP"),
  // one direct child per segment, nullptr when a segment is not found.
  // A segment matches a child's member name, or else (for unnamed children
  // such as the options of a choice) the child's class name without its
  // leading "T"; both without regard to ASCII case.
  TFormNode* FindMember(const QString& pPath) const;
  // The same for a path given as Latin-1 text (the rules' literal paths):
  // no text is made of it unless the answer is to be remembered.
  TFormNode* FindMember(QLatin1StringView pPath) const;
  // The first descendant (depth first, in child order) whose member name is
  // pName, without regard to ASCII case; nullptr when there is none.
  TFormNode* FindDescendantMember(const QString& pName) const;

  // --- tree and identity -----------------------------------------------------
  int ID() const { return FID; }
  TFormNode* Obj() { return this; }
  TFormNode* Parent() const { return FParent; }
  int ChildCount() const { return FChilds ? static_cast<int>(FChilds->size()) : 0; }
  // nullptr without a child list; an index out of range raises.
  TFormNode* GetChilds(int index) const;
  QString Caption() const { return GetCaption(); }
  virtual QString GetCaption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  // Class names from the root down to the node, joined by ".".
  QString ClassPath() const;
  bool IsMyChild(const TFormNode* pFormNode, bool FindInChilds) const;
  bool ZawieraObiekt(const TFormNode* pObject) const;
  // pObject is a proper ancestor of the node.
  bool IsInContextOf(const TFormNode* pObject) const;
  // The caption of the node with identifier pId in this subtree (depth
  // first, first non-empty result).
  QString GetDescription(int pId) const;
  // Made on the first read: a node's GUID is random and nothing reads it
  // before it is asked for, so a tree of thousands of nodes does not draw
  // thousands of random numbers while it is built.
  const QUuid& ObjGuid() const {
    if (FObjGuid.isNull()) FObjGuid = QUuid::createUuid();
    return FObjGuid;
  }
  TGlobalSettings* GlobalSettings() const { return FGlobalSettings; }

  // --- context lookups (all but the "self or" ones start at the parent) -------
  // The answer is remembered by the tree for the node the walk starts at
  // (so the parent's answer is shared by its children) until a node is
  // taken out or freed or a registering flag changes; a walk that passed a
  // node still under construction is not remembered.
  template <class T>
  T* GetContextClass() const {
    return FParent ? FParent->GetSelfOrContextClass<T>() : nullptr;
  }
  template <class I>
  I* GetContextInterface() const {
    return GetContextClass<I>();
  }
  // pCast(pNode) (a dynamic_cast to the class pClass as void*), asked once
  // per class of node: where the class cast to lies in an object depends
  // only on the object's class. nullptr for nullptr.
  static void* CastOncePerClass(TFormNode* pNode, const std::type_info& pClass, void* (*pCast)(TFormNode*)) {
    if (!pNode) return nullptr;
    const std::type_info* type = &typeid(*pNode);
    const TCastSlot& slot = CastSlot(type, &pClass);
    if (slot.Type != type || slot.Class != &pClass) return CastOncePerClassMissed(pNode, type, pClass, pCast);
    return slot.Offset == kNoCast ? nullptr : reinterpret_cast<char*>(pNode) + slot.Offset;
  }
  // The node itself when it is a T, else the nearest ancestor that is. The
  // answer is remembered for every node the walk passed, and whether a class
  // is a T is asked once per class.
  // A form class is only met among the nodes that keep an update queue:
  // those are the chain of registering ancestors, so the search takes a few
  // steps and needs nothing remembered; the set of forms is the root.
  template <class T>
  T* GetSelfOrContextClass() const {
    using U = std::remove_cv_t<T>;
    auto cast = [](TFormNode* n) -> void* { return dynamic_cast<U*>(n); };
    if constexpr (std::is_base_of_v<TCustomZestawFormularzy, U>) {
      // The set of forms is the root of its tree.
      return static_cast<U*>(CastOncePerClass(FGlobalSettings->Parent(), typeid(U), cast));
    } else if constexpr (std::is_base_of_v<TFormularz, U>) {
      TFormNode* n = FHasRegisterChanges ? const_cast<TFormNode*>(this) : FRegisteringAncestor;
      for (; n; n = n->FRegisteringAncestor) {
        if (void* found = CastOncePerClass(n, typeid(U), cast)) return static_cast<U*>(found);
      }
      return nullptr;
    } else {
      return static_cast<U*>(SelfOrContext(typeid(U), cast));
    }
  }
  // The node or one of its ancestors has exactly the class name.
  bool InContextOfClassName(const QString& pClassName) const;
  // The same for a name given as Latin-1 text (the class-name table's
  // entries): compared as it stands, without a text made of it.
  template <class S>
    requires std::is_same_v<S, QLatin1StringView>
  bool InContextOfClassName(const S& pClassName) const {
    for (const TFormNode* n = this; n; n = n->FParent) {
      if (n->ClassNameIs(pClassName)) return true;
    }
    return false;
  }
  TFormularz* GetContextForm() const;
  // The nearest form that is not an annex; raises when there is none.
  TFormularz* GetContextMainForm() const;
  // The same, nullptr when there is none.
  TFormularz* FindContextMainForm() const;

  // --- state ----------------------------------------------------------------
  bool Enabled();
  // A change marks the nodes that read the node (as a value write does).
  virtual void SetEnabled(bool Value);
  bool Empty() { return GetEmpty(); }
  virtual bool GetEmpty();
  bool GetIsEmptyWithoutCalculation() const { return HasState(s_IsEmpty); }
  virtual void SetEmpty(bool Value);
  bool Required();
  void SetRequired(bool Value);
  bool Null() { return GetNull(); }
  virtual bool GetNull();
  virtual void SetNull(bool Value);
  bool DeepEmpty();
  virtual void SetDeepEmpty(bool pValue);
  bool DeepNull();
  void SetDeepNull(bool Value);
  virtual bool Wypelniono() { return !Empty(); }
  virtual bool Niewypelniono() { return Empty(); }
  virtual bool BrakDanychUzytkownika();
  bool DeepShortLock() const;
  bool DeepUserLock() const;
  bool Initializing() { return GetInitializing(); }
  virtual bool GetInitializing();
  virtual void SetInitializing(bool Value);
  bool ToRecalculate() const { return FAddErrorValueNotEqual; }
  bool SysObject() const { return FSysObject; }
  void SetSysObject(bool Value) {
    if (Value != FSysObject) FGlobalSettings->LinksChanged();  // queueing follows the flag
    FSysObject = Value;
  }
  bool HasRegisterChanges() const { return FHasRegisterChanges; }
  TFormulDataStates States() const { return FStates; }
  bool HasState(TFormulDataState s) const { return (FStates & StateBit(s)) != 0; }

  // --- locks ----------------------------------------------------------------
  bool CalcLock() const { return HasState(s_CalcLock) || HasState(s_CalcLockByUser); }
  bool CalcLockByUser() const { return HasState(s_CalcLockByUser); }
  virtual void SetCalcLock(bool Value);
  virtual void SetCalcLockByUser(bool Value);
  bool ShortLock() const { return FShortLock; }
  virtual void SetShortLock(bool Value);
  bool AutoClearShortLock() const { return FGlobalSettings->AutoClearShortLock(); }
  void SetAutoClearShortLock(bool Value) { FGlobalSettings->SetAutoClearShortLock(Value); }
  bool CalcEnabled() const { return FGlobalSettings->CalcEnabled(); }
  void SetCalcEnabled(bool Value) { FGlobalSettings->SetCalcEnabled(Value); }
  bool CheckAllErrors() const { return FGlobalSettings->CheckAllErrors(); }
  void SetCheckAllErrors(bool Value) { FGlobalSettings->SetCheckAllErrors(Value); }

  // --- where a call runs ------------------------------------------------------
  bool IsCalculatingNow() const { return FGlobalSettings->TopCalculating() != nullptr; }
  bool InValuePass() const { return IsCalculatingNow() && FGlobalSettings->Calculation(); }
  bool InCheckPass() const { return IsCalculatingNow() && !FGlobalSettings->Calculation(); }
  // The same for setters, which ignore writes in the check pass: asking
  // this is not taken for a computation that behaves differently there.
  bool InValuePassQuiet() const { return IsCalculatingNow() && FGlobalSettings->CalculationQuiet(); }
  bool InCheckPassQuiet() const { return IsCalculatingNow() && !FGlobalSettings->CalculationQuiet(); }

  // --- marking and the passes -------------------------------------------------
  virtual void SetToCalculate(bool Value);
  bool ToCalculate() const { return HasState(s_ToCalculate); }
  void SetToCheckErrors(bool Value);
  bool ToCheckErrors() const { return HasState(s_ToCheckErrors); }
  bool Calculated() const { return !HasState(s_ToCalculate) && !HasState(s_Calculating); }
  bool Calculating() const { return HasState(s_Calculating); }
  bool Checked() const { return !HasState(s_ToCheckErrors) && !HasState(s_Checking); }
  virtual void NotifyProviderInvalidation(TFormNode* pProvider, bool pCalculation);
  virtual void NotifyValueInvalidation();
  virtual void NotifyCheckInvalidation();
  void InvalidateBranch();
  void SetBranchToCalculate();
  void CalculateBranch();
  virtual void Calculate(bool pForce);
  virtual void CalculateStep();
  virtual void DoCalculate() {}
  virtual void AfterCalculate() {}

  // --- bookkeeping ------------------------------------------------------------
  void RegisterRead();
  // kind: 0 value, 1 user lock, 3 required flag.
  void RegisterWrite(bool AChanged, int AKind);
  void RegisterCheck();

  // --- links ----------------------------------------------------------------
  const TCalcLinks& ParamForCalcProviders() const { return FParamForCalcProviders; }
  const TCalcLinks& ParamForCheckProviders() const { return FParamForCheckProviders; }
  const TCalcLinks& ValueProviders() const { return FValueProviders; }
  const TCalcLinks& CheckProviders() const { return FCheckProviders; }
  const TCalcLinks& ParamForCalcClients() const { return FParamForCalcClients; }
  const TCalcLinks& ParamForCheckClients() const { return FParamForCheckClients; }
  const TCalcLinks& ValueClients() const { return FValueClients; }
  const TCalcLinks& CheckClients() const { return FCheckClients; }
  // Records pClient as a value-pass reader of this node (and this node as
  // its provider), with the conditions of the read bookkeeping.
  void ParamForCalcClientAdd(TFormNode* pClient);
  virtual void ParamForCheckClientAdd(TFormNode* pClient);
  // Records pProvider as a writer of this node (and this node as its client).
  void ValueProviderAdd(TFormNode* pProvider);
  // Records pProvider as having attached messages to this node.
  void CheckProviderAdd(TFormNode* pProvider);
  // Cuts the read link "pClient reads this node" both ways.
  void RemoveParamForCalcLink(TFormNode* pClient);
  void RemoveCheckProviderLink(TFormNode* pProvider);
  void ReleaseAllReferencesTo(const TFormNode* pObject);
  virtual bool ShouldRegisterAsValueProvider(TFormNode* pClient);

  // --- update queues ----------------------------------------------------------
  virtual void AppUpdatedObject(TFormNode* pObject);
  virtual void UnregisterModifiedObject(TFormNode* pObject);
  // The nearest node at or above this one (other than pSender) that keeps an
  // update queue; the root answers itself when it keeps one.
  TFormNode* GetChangesRegisteringObject(const TFormNode* pSender);
  virtual TFormNode* GetNextModifedObject();
  TFormNode* NextModifedObject() { return GetNextModifedObject(); }
  // This node's own queue (empty when it has none).
  std::vector<TFormNode*> UpdatedObjects() const;

  // --- synchronisation --------------------------------------------------------
  bool Synchronization() const { return FSynchronization; }
  virtual void SetSynchronization(bool Value);
  virtual QString SynchroTypes() { return QString(); }
  virtual void PerformSynchro(TFormNode* pObject);
  virtual void Propagate(TFormNode* pSource, TKogoDane pKogo, const TCalcLinks* pExcept);
  bool Synchronized() const { return FSynchronized; }
  void SetSynchronized(bool Value) { FSynchronized = Value; }
  virtual QString GetContextData() { return QString(); }

  // --- messages -------------------------------------------------------------
  virtual void AddErr(std::unique_ptr<TError> Err);
  void AddErr(TErrorWeight AWeight, const TUserMsg& pUserMessage);
  void AddErr(TErrorWeight AWeight, const TUserMsg& pUserMessage, std::initializer_list<TFormatArg> Args);
  template <class ErrClass>
  void AddErr() {
    AddErr(std::unique_ptr<TError>(std::make_unique<ErrClass>()));
  }
  // The node's messages, created empty on first use.
  TErrors* Errors();
  int ErrorCount() const { return FErrors ? FErrors->Count() : 0; }
  // The message list when the node has one (no list is created).
  const TErrors* ExistingErrors() const { return FErrors.get(); }
  void ClearErrors();
  virtual std::unique_ptr<TError> GetRequiredError() { return nullptr; }
  virtual std::unique_ptr<TError> ValueNotEqualMessage();
  virtual void DoCheck();

  // --- text of a subtree ------------------------------------------------------
  // The subtree as text; each node is listed once per outermost call.
  QString AsText();
  virtual QString GetAsText();
  virtual void SetAsText(const QString& Value);
  const QString& ImputValue() const { return FImputValue; }
  virtual void SetImputValue(const QString& Value);

  // --- field hooks (the base has no component list) ---------------------------
  // The component list holds items that were not calculated.
  virtual bool HasUserSumatorItems() const { return false; }
  // The component list is writing its sum into the node right now.
  virtual bool IsSumatorUpdating() const { return false; }
  // The description of the first component that has one (empty: none).
  virtual QString FirstSumatorItemDescription() const { return QString(); }

  // --- persistence in the engine's XML element tree ---------------------------
  // An element per node: "node" + the identifier, as the last child of pNode
  // (or as the document's root when pNode is null; null with neither). Forms
  // and the set of forms name their elements after their class.
  virtual TXmlElement CreateNode(TXmlDocument* pDocument, TXmlElement pNode);
  // The one way every CreateNode makes its element: a new element named
  // pName as the last child of pNode, else as the root of pDocument, else
  // null.
  static TXmlElement CreateNamedNode(TXmlDocument* pDocument, TXmlElement pNode, const QString& pName);
  // Writes the node's value into its element (attributes); nothing here.
  virtual void SaveValue(TXmlElement pNode);
  // The node's element with "locked", its value (enabled and not empty) and
  // its children (forms only with pSaveAttachments); answers the element.
  TXmlElement SaveToNode(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments);
  virtual void SaveChilds(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments);
  // The conversion variant: "calculated" on fields written by the
  // calculation, and field values only where the user owns them.
  TXmlElement SaveToNodeConvert(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments);
  void SaveChildsConvert(TXmlDocument* pDocument, TXmlElement pNode, bool pSaveAttachments);
  // The node with all forms as an indented "1.0" document; false when the
  // file could not be written (it is replaced atomically).
  bool SaveToFile(const QString& pFileName);
  // Loads the node from its element; pOfset is added to every identifier
  // when the elements of the children are looked up.
  virtual void LoadFromNode(TXmlElement pNode, int pOfset);
  virtual void LoadChilds(TXmlElement pNode, int pOfset);
  // The identifier offset of a saved form element for a new form: the number
  // in the name of the element's first child element minus the identifier
  // of the form's first child. Raises EConversionError for a name that is
  // not "node" + a number.
  static int SavedIdOfset(TXmlElement pSaved, const TFormNode* pTarget);
  // The loaded-value memory: re-applies what was recorded while loading
  // (a text, an emptiness; field kinds add their values). Answers true.
  virtual bool SetLoadedValue();
  void SetLoadedValueBranch();
  void ClearLoadedValue();
  void ClearLoadedValueBranch();

  // --- other ----------------------------------------------------------------
  const TNotifyChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyChangeEvent Value) { FOnChange = std::move(Value); }
  int LastError() const { return FLastError; }
  const QString& LastErrorMessage() const { return FLastErrorMessage; }
  void SetLastError(int pError, const QString& pMessage) {
    FLastError = pError;
    FLastErrorMessage = pMessage;
  }
  bool GetKomunikatyDanychIdentyfikacyjnychAktywne() const;
  const QStringList& CircularReferenceLog() const { return FGlobalSettings->CircularReferenceLog(); }
  const QStringList& WriteAfterReadLog() const { return FGlobalSettings->WriteAfterReadLog(); }
  const QStringList& WriteAfterCheckLog() const { return FGlobalSettings->WriteAfterCheckLog(); }
  const QStringList& MultipleWriteLog() const { return FGlobalSettings->MultipleWriteLog(); }
  void ClearLogs() { FGlobalSettings->ClearLogs(); }

 protected:
  // Runs once the node is owned: the flags of a new node, the children
  // (InitializeChilds), then InvalidateBranch. Overrides call the inherited
  // step first.
  virtual void AfterConstruction();
  virtual void InitializeChilds() {}
  // Appends an owned child and answers it.
  virtual TFormNode* AddChild(std::unique_ptr<TFormNode> Item);
  // Takes a child out of the child list; the caller frees it.
  std::unique_ptr<TFormNode> ExtractChild(TFormNode* Item);
  void FreeChilds();
  // Resets the stored value to the kind's null value when the node is emptied.
  virtual void ClearValue() {}
  // A root replaces its settings object before it has children (the set of
  // forms installs the tax-year settings); numbering starts again.
  void ReplaceGlobalSettings(std::unique_ptr<TGlobalSettings> pSettings);
  void SetHasRegisterChanges(bool Value) {
    FHasRegisterChanges = Value;
    FGlobalSettings->StructureChanged();  // the walks up to a form test only such nodes
    if (FChilds) DeriveRegisteringAncestors();
  }

  void IncludeState(TFormulDataState s) { FStates = static_cast<TFormulDataStates>(FStates | StateBit(s)); }
  void ExcludeState(TFormulDataState s) { FStates = static_cast<TFormulDataStates>(FStates & ~StateBit(s)); }
  void SetState(TFormulDataState s, bool on) { on ? IncludeState(s) : ExcludeState(s); }

  QString FCaption;
  QString FImputValue;
  bool FLoadedImputAssigned = false;
  QString FLoadedImputValue;
  bool FLoadedVarAssigned = false;
  bool FLoadedEmptyAssigned = false;
  bool FLoadedEmpty = false;
  bool FLoadedTextVarAssigned = false;
  QString FLoadedTextValue;

 private:
  // FindMember without the remembered answers, for a path as UTF-16 or as
  // Latin-1 text (defined and used in the node's own source only).
  template <class View>
  TFormNode* FindMemberUncached(View pPath) const;
  // The distance of each (class of node, class cast to) pair met lately, in
  // a small table per thread; a pair not there is looked up in the table of
  // every pair met (and cast once when it is new) by CastOncePerClassMissed.
  struct TCastSlot {
    const std::type_info* Type = nullptr;
    const std::type_info* Class = nullptr;
    std::ptrdiff_t Offset = 0;
  };
  static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
  static constexpr int kCastSlotBits = 10;
  static constexpr std::size_t kCastSlots = std::size_t(1) << kCastSlotBits;
  static thread_local TCastSlot tCastSlots[kCastSlots];
  static TCastSlot& CastSlot(const std::type_info* pType, const std::type_info* pClass) {
    // Type objects lie a few dozen bytes apart: the addresses are mixed by
    // multiplications and the slot taken from the high bits, so that
    // neighbouring classes do not share a slot.
    const auto t = reinterpret_cast<std::uintptr_t>(pType);
    const auto c = reinterpret_cast<std::uintptr_t>(pClass);
    return tCastSlots[((t ^ (c * 0x9E3779B97F4A7C15ull)) * 0xD6E8FEB86659FD93ull) >> (64 - kCastSlotBits)];
  }
  static void* CastOncePerClassMissed(TFormNode* pNode, const std::type_info* pType, const std::type_info& pClass,
                                      void* (*pCast)(TFormNode*));
  // GetSelfOrContextClass for the class pClass, which pCast casts a node to
  // (nullptr: not one).
  void* SelfOrContext(const std::type_info& pClass, void* (*pCast)(TFormNode*)) const;
  // Sets FRegisteringAncestor of every descendant anew (a node whose flag
  // changed while it had children).
  void DeriveRegisteringAncestors();
  friend class TGlobalSettings;

  void AddValueProviderLink(TFormNode* T);
  void LogWriteAfterRead(TFormNode* T);
  void LogWriteAfterCheck(TFormNode* T);
  void CutAllLinks();
  void CollectBranch(class TCustomObjectList& list);
  // The marking of SetBranchToCalculate, through the links node by node.
  void MarkBranchByLinks();
  // The node is the root of an idle tree that may be marked as a whole.
  bool WholeTreeMarkable() const;
  // Appends the nodes of the branch in tree order while none is marked,
  // computing or in the tree-wide queue; pIdle becomes false at the first
  // that is.
  void IdleBranch(std::vector<TFormNode*>& pNodes, bool& pIdle);
  // The whole tree marked from the root in one sweep by the kept order;
  // false when it is stale or the tree is not idle (nothing was done).
  bool SweepMarkTree();
  // The walk that marks the whole tree from the root, keeping the order it
  // queued the nodes in when the tree was idle before it.
  void WalkMarkTree();
  // The same with the branch's nodes and idleness IdleBranch has just found.
  void WalkMarkTree(const std::vector<TFormNode*>& nodes, bool idle);
  static void Adopt(TFormNode* parent, std::unique_ptr<TFormNode> node);
  static void Finish(TFormNode* node);
  static void RequireRoot(const TFormNode* node);

  TNotifyChangeEvent FOnChange;
  mutable QUuid FObjGuid;
  int FLastError = 0;
  QString FLastErrorMessage;
  QString FMemberName;
  std::unique_ptr<TGlobalSettings> FOwnedSettings;
  std::unique_ptr<TCalcLinks> FUpdatedObjectSet;
};

// Creates the child kept in member pointer `m` and names it after the
// member: KOLTAR_MEMBER(NrIdent, TNumer, this, caption, true) is
// NrIdent = CreateObj<TNumer>(this, caption, true) with member name "NrIdent".
#define KOLTAR_MEMBER(m, T, ...) (m = ::TFormNode::CreateNamedObj<T>(QStringLiteral(#m), __VA_ARGS__))

// An extended value as an amount, truncated toward zero (1.23456 is 1.2345).
Currency TruncToCurrency(long double x);

template <class T, class... A>
T* TFormNode::CreateObj(A&&... args) {
  static_assert(std::is_base_of_v<TFormNode, T>, "CreateObj makes nodes");
  std::unique_ptr<T> owned(new T(std::forward<A>(args)...));
  T* raw = owned.get();
  TFormNode* parent = static_cast<TFormNode*>(raw)->FParent;
  Adopt(parent, std::unique_ptr<TFormNode>(owned.release()));
  Finish(raw);
  return raw;
}

template <class T, class... A>
std::unique_ptr<T> TFormNode::CreateRoot(A&&... args) {
  static_assert(std::is_base_of_v<TFormNode, T>, "CreateRoot makes nodes");
  std::unique_ptr<T> owned(new T(std::forward<A>(args)...));
  RequireRoot(owned.get());
  Finish(owned.get());
  return owned;
}
