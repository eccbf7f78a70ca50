#pragma once

class TFormNode;
class TGlobalSettings;

// Destroying a whole tree. While one of these lives for a root, the nodes of
// its tree that are destroyed leave its links, queues and registries as they
// are instead of taking themselves out of them one by one: everything they
// would be taken out of goes with the tree. A root that owns its settings
// makes one in its destructor; a root kind that frees its children in its
// own destructor makes one around that.
//
// A tree that ever had a link to a node of another tree is freed node by
// node as before, so that the other tree keeps no link to a freed node.
// Nothing here is shared between threads but that record of linked trees.
class TWholeTreeFreeing {
 public:
  explicit TWholeTreeFreeing(const TFormNode* pRoot);
  ~TWholeTreeFreeing();
  TWholeTreeFreeing(const TWholeTreeFreeing&) = delete;
  TWholeTreeFreeing& operator=(const TWholeTreeFreeing&) = delete;

  // The tree of pSettings is being destroyed as a whole on this thread.
  static bool Going(const TGlobalSettings* pSettings);
  // A link was recorded between nodes of the two trees (different settings).
  static void NoteLinkBetweenTrees(const TGlobalSettings* pA, const TGlobalSettings* pB);
  // The settings of a tree are destroyed: their record goes.
  static void Forget(const TGlobalSettings* pSettings);

 private:
  const TGlobalSettings* FSettings = nullptr;
};
