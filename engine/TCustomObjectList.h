#pragma once

#include "engine/TMainInterfacedObject.h"

#include <QHash>
#include <QString>

#include <vector>

class TFormNode;

// A set of nodes keyed by their decimal identifier: a node whose identifier
// is already present is not added again. FList keeps the nodes in the order
// they were added.
class TCustomObjectList : public TMainInterfacedObject {
 public:
  // -1 when a node with the same identifier is present, else the node's
  // position in the order of adding.
  int Add(TFormNode* obj);
  // Whether the decimal identifier SID is present; i is then the position
  // for GetItems.
  bool Find(const QString& SID, int& i) const;
  TFormNode* GetItems(int i) const;
  int Count() const { return static_cast<int>(FList.size()); }
  void Clear();

 private:
  QHash<QString, int> FSortList;
  std::vector<TFormNode*> FList;
};
