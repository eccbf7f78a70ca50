#pragma once

// The counted object and the tree node of the questionnaire model.
//
// Making a node
// -------------
// Every model object is made with TSysInterfaced::Make<T>(arguments): the
// C++ constructors store what they are given, then the construction chain
// runs (the virtual Construct, each class calling the inherited one first),
// and only then is the object active. So a node's children, created by the
// virtual CreateChilds inside the chain, see the most derived class's
// overrides, and what a class sets after the inherited Construct (a
// node's identifier, its person) is not yet known while the children are
// created.
//
// Counting
// --------
// A new object starts with one reference of its own, so that references
// taken and dropped while it is built cannot destroy it; the end of the
// construction gives that reference back without freeing the object. An
// object with AutoFree on dies when its last reference goes; with AutoFree
// off it stays until AutoFree is switched on while nothing holds it.

#include "questionnaire/model/ZeznawikInterfaces.h"

#include <cstddef>
#include <utility>
#include <vector>

class TRootNode;

class TSysInterfaced : public DataTransfer::TMainInterfacedObject {
 public:
  // The object of class T: constructor, construction chain, then active.
  // When the chain fails the object is freed again and the failure passed
  // on.
  template <class T, class... A>
  static T* Make(A&&... pArgs) {
    T* obj = new T(std::forward<A>(pArgs)...);
    static_cast<TSysInterfaced*>(obj)->RunConstruction();
    return obj;
  }

  TEnumObjectState State() const { return FState; }
  int RefCount() const { return _RefCount(); }
  // With true while nothing holds the object (and it is not being built
  // or destroyed), the object is destroyed at once.
  void SetAutoFree(bool Value);

  // The model's interfaces first, then the data-transfer layer's.
  IInterface* FindInterface(const QUuid& iid) override;

 protected:
  explicit TSysInterfaced(bool pAutoFree);
  ~TSysInterfaced() override = default;

  // The construction chain; overrides call the inherited one first.
  virtual void Construct() {}
  void BeforeDestruction() override;

 private:
  void RunConstruction();
  TEnumObjectState FState = osConstruction;
};

// A node of the model: a parent, children it disposes of when it goes, and
// the change notification that travels up to the root.
class TSysNode : public TSysInterfaced, public virtual ISysNode {
 public:
  TSysNode* Parent() const { return FParent; }
  const std::vector<TSysNode*>& Childs() const { return FChilds; }
  int ChildCount() const { return static_cast<int>(FChilds.size()); }
  bool ChangeNotificationProcessing() const { return FChangeNotificationProcessing; }
  // While on, the node passes no change notification up.
  virtual void SetChangeNotificationProcessing(bool Value) { FChangeNotificationProcessing = Value; }

  // Creates the node's children; runs inside the construction chain.
  virtual void CreateChilds() {}
  // Takes the child out of the list; an active node then raises a change
  // notification of its own.
  virtual void RemoveChild(TSysNode* Child);
  // Passes the notification to the parent, unless there is none, the
  // node's own processing flag is on or the node is not active. A changer
  // calls it on itself with Accept true and undoes its change when Accept
  // comes back false.
  virtual void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept);

  // Appends the node unless it is a child already.
  void AddChild(TSysNode* Item);

  // ISysNode. The deep queries ask the children that are TSubNode (first
  // to last): a node with none below it is empty and null.
  int GetChildCount() override { return ChildCount(); }
  TIntf<ISysNode> GetChild(int pIndex) override;
  bool DeepEmpty() override;
  bool DeepNull() override;
  virtual bool DeepNullNotResultFields();
  void DeepClear() override;

  // The nearest node up the parent chain (not the node itself) of class T.
  template <class T>
  T* FindParentOfClass() const {
    for (TSysNode* n = FParent; n; n = n->FParent) {
      if (T* t = dynamic_cast<T*>(n)) return t;
    }
    return nullptr;
  }
  // The root of the model tree the node hangs in (nullptr outside one).
  TRootNode* GetZeznawik() const;

 protected:
  TSysNode(TSysNode* pParent, bool pAutoFree);
  ~TSysNode() override = default;

  // Processing flag off, the node appended to its parent, the children
  // created.
  void Construct() override;
  // Destruction: the children, last first, are handed to their own
  // counting (one that nothing holds dies at once; one still held outlives
  // this node, detached from it); then the node leaves its parent.
  void BeforeDestruction() override;

  // The child leaves the list and forgets this node as its parent.
  void DetachChild(std::size_t pIndex);
  // What follows a removal: an active node raises its change notification.
  void ChildRemoved();

 private:
  TSysNode* FParent;
  std::vector<TSysNode*> FChilds;
  bool FChangeNotificationProcessing = false;
};
