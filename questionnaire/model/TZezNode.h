#pragma once

// The questionnaire node with its passes and votes, the root of a model
// tree, the nodes below the root and the nodes of one person.
//
// Every node takes part in the same passes: Update (rebuild the answers
// from the forms), UpdateForms (create the forms the answers need and
// write the boxes), ClearForms, CheckErrors (questionnaire messages) and
// the two votes, on the settlement kind and on PIT-36 or PIT-37.

#include "engine/TEnumRodzajRozliczenia.h"
#include "engine/TKogoDane.h"
#include "questionnaire/model/TSysNode.h"
#include "questionnaire/model/TUserMessage.h"
#include "transfer/UDataTransferPITIntf.h"

#include <cstdint>
#include <memory>

class THZestaw;

class TZezNode : public TSysNode, public virtual IZezNode {
 public:
  bool Initialized() const { return FInitialized; }
  // The argument is not looked at: an uninitialized node becomes
  // initialized with every TZezNode below it; an initialized node (and
  // what is below it) is left as it is.
  void SetInitialized(bool Value);
  TUserMessages* UserMessageCls() const { return FUserMessages; }
  const QString& TextId() const { return FTextId; }
  void SetTextId(const QString& Value) { FTextId = Value; }

  // The votes: the children, last first, each given the running value.
  virtual TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue);
  // From rp_Default a child's vote replaces the value; otherwise a child
  // voting rp_PIT36 decides at once (no child before it is asked), rp_PIT37
  // replaces the value and rp_Default keeps it. Callers start with rp_PIT37
  // so that any child that needs a PIT-36 decides.
  virtual TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue);

  // The passes. Update: the node becomes initialized. ClearForms and
  // CheckErrors: the same pass on every TZezNode child; UpdateForms on
  // every TSubNode child (first to last).
  virtual void Update();
  virtual void ClearForms();
  virtual void UpdateForms();
  // The node's own messages go, then the children's.
  virtual void ClearUserMessages();
  virtual void CheckErrors();

  // IZezNode
  TIntf<IUserMessagesCol> GetUserMessages() override { return TIntf<IUserMessagesCol>(FUserMessages); }
  // AutoFree on: the node dies as soon as nothing holds it, and leaving its
  // parent raises the parent's change notification.
  void Delete() override { SetAutoFree(true); }

  // The message list, then the children of the class.
  void CreateChilds() override;

 protected:
  TZezNode(TSysNode* pParent, bool pAutoFree, const QString& pTextId);
  void Construct() override;

  bool FInitialized = false;

 private:
  TUserMessages* FUserMessages = nullptr;
  QString FTextId;
};

// The root of a model tree: no parent, AutoFree on (it dies with its last
// reference), the text identifier "Root". It keeps what every node below
// it needs of the tree: the identifier counter, the reconstruction and
// own-passes flags, the answer the user changed last and the set holder of
// the attached settlement. The model root of the questionnaire derives
// from it.
class TRootNode : public TZezNode {
 public:
  TRootNode();

  // The counter plus one, stored back (the first node gets 1).
  virtual std::uint32_t GetNextFreeId() { return ++FIdCounter; }
  // True while the model is rebuilt from the forms of a settlement just
  // attached: nodes made meanwhile start initialized.
  bool Reconstruction() const { return FReconstruction; }
  void SetReconstruction(bool Value) { FReconstruction = Value; }
  // True while the root runs its own passes: changed answers then neither
  // become the ModifiedField nor take their input.
  bool InNodeUpdating() const { return FInNodesUpdating; }
  void SetInNodeUpdating(bool Value) { FInNodesUpdating = Value; }
  // The answer the user changed last, held until the root has written it
  // back.
  TZezNode* GetModifiedField() const { return FModifiedField; }
  void SetModifiedField(TZezNode* pField);
  // The set holder (owned, made with the root without a settlement).
  THZestaw* Holder() const { return FHolder.get(); }

 protected:
  ~TRootNode() override;
  // The set holder goes first (releasing every held form), then the nodes.
  void BeforeDestruction() override;

 private:
  std::uint32_t FIdCounter = 0;
  bool FReconstruction = false;
  bool FInNodesUpdating = false;
  TZezNode* FModifiedField = nullptr;
  // Keeps the ModifiedField alive while it is marked.
  TIntf<IZezNode> FModifiedFieldRef;
  std::unique_ptr<THZestaw> FHolder;
};

// Every node below the root.
class TSubNode : public TZezNode {
 public:
  // AutoFree off: the node lives until it is deleted or its parent goes.
  TSubNode(TSysNode* pParent, const QString& pTextId);

  // Unique within one model tree; 0 outside one.
  std::uint32_t Id() const { return FId; }
  // The same on every TSubNode child, last first.
  virtual void AktualizujDaneFormularzy(bool pCzysc);
  // The root's set holder (nullptr outside a model tree).
  THZestaw* GetHolder() const;

 protected:
  // After the inherited chain: the identifier from the root and the root's
  // reconstruction flag as the initialized state.
  void Construct() override;

 private:
  std::uint32_t FId = 0;
};

// A node of one person. The person is stored last in the construction
// chain: while the children are created it reads kdUndef.
class TKogoNode : public TSubNode {
 public:
  TKogoNode(TSysNode* pParent, const QString& pTextId, TKogoDane pKogo);

  TKogoDane Kogo() const { return FKogo; }

 protected:
  void Construct() override;

 private:
  TKogoDane FKogo = kdUndef;
  TKogoDane FKogoGiven;
};
