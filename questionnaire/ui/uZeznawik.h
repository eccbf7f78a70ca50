#pragma once

// The questionnaire controller: the root of the mirror tree. It keeps the
// list of every live mirror, the menu sections of the topic collections
// and the locks that keep one refresh per user action.

#include "questionnaire/ui/uZeznawikClasses.h"

#include <QPointer>
#include <QWidget>

namespace uZeznawik {

class TZeznawik : public TZeznawikBaseItem {
 public:
  TZeznawik();
  ~TZeznawik() override;

  // The refresh of the whole tree; nothing while LockUpdateControls is set.
  void UpdateControls() override;
  void DestroyCollections() override;

  // Every live mirror of the tree, in creation order.
  const std::vector<TZeznawikBaseClass*>& ObjectList() const { return FObjectList; }
  void RegisterObject(TZeznawikBaseClass* Mirror);
  void UnregisterObject(TZeznawikBaseClass* Mirror);

  // The top-level topic collections, in creation order (owned: a
  // collection made with the controller as owner joins the list).
  const std::vector<TZeznawikCollection*>& Collections() const { return ZeznawikCollections(); }

  // Closes the frames of every top-level collection other than the one
  // holding Mirror (all of them for nil).
  void ShowSubTree(TZeznawikBaseClass* Mirror);
  // Has no effect: the advance and contribution collections are never
  // rebuilt from scratch.
  void ReloadZaliczkiInternal() {}

  // Where frames are made when no collection frame holds them.
  QWidget* OwnerComponent() const { return FOwnerComponent; }
  void SetOwnerComponent(QWidget* Value) { FOwnerComponent = Value; }

  // Rebinding after a model rebuild adds a model item for every UI item
  // left without one, instead of freeing it.
  bool AssignIntfAddMode = false;
  // Opening an item's frame opens the frames of the items after it too.
  bool CreateAllFrames = false;
  // Undo snapshots are not taken while it is above 0.
  int SaveRedoUndoLockCounter = 0;
  // The questionnaire tree does not rebuild while it is set.
  bool TreeLockUpdate = false;
  bool RodzajRozliczeniaChanged = false;
  // Set by every UpdateControls call.
  bool Updated = false;
  // Number of refreshes that walked the tree.
  int UpdateCount = 0;

  // The questionnaire tree's entry of an item: select it, rewrite its text.
  std::function<void(TZeznawikItem*)> SelectTreeItem;
  std::function<void(TZeznawikItem*)> UpdateTreeItem;

  TZeznawikCollections Zaliczki;
  TZeznawikCollections SkladkiZUS;

 protected:
  void AfterConstruction() override;

 private:
  std::vector<TZeznawikBaseClass*> FObjectList;
  QPointer<QWidget> FOwnerComponent;
};

}  // namespace uZeznawik
