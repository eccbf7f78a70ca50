#pragma once

// The variable-fields tree: the calculation tree of one settlement reduced
// to its form variables (fields whose ZmiennaFormularza answers true) and
// the nodes above them. Values, locks and messages are read live from the
// calculation nodes; the shape is a snapshot taken by Update. The tree
// does not keep the calculation nodes alive and must not outlive the set's
// calculation set.

#include "transfer/TMainInterfacedObject.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <vector>

class TFormNode;
class IDataTransferSet;

using DataTransfer::IInterface;
using DataTransfer::TIntf;

namespace DataTransferIID {
inline const QUuid IVarFieldTreeNode{QStringLiteral("{06A309A2-6126-4A5B-BB24-FB72CA206FB1}")};
inline const QUuid IVarFieldTree{QStringLiteral("{B6983B0D-F443-4E0D-9E3A-E7839E25F2C5}")};
inline const QUuid IVarFieldMessages{QStringLiteral("{7188B334-3A89-4D7E-9EDD-9F7A44E71A0F}")};
}  // namespace DataTransferIID

class IVarFieldMessages : public virtual IInterface {
 public:
  virtual QString GetItem(int pIdx) = 0;
  virtual int Count() = 0;
};

class IVarFieldTreeNode : public virtual IInterface {
 public:
  virtual QString GetNazwaKlasy() = 0;
  virtual QString GetNazwaObiektu() = 0;
  virtual bool GetIsField() = 0;
  virtual bool GetIsVarField() = 0;
  virtual QVariant GetValue() = 0;
  virtual void SetValue(const QVariant& Value) = 0;
  virtual bool GetLocked() = 0;
  virtual void SetLocked(bool Value) = 0;
  virtual TIntf<IVarFieldTreeNode> GetItem(int pIndex) = 0;
  virtual TIntf<IVarFieldMessages> GetUsrMessages() = 0;
  virtual int GetID() = 0;
  virtual int ItemCount() = 0;
};

class IVarFieldTree : public virtual IVarFieldTreeNode {
 public:
  virtual void Update(const TIntf<IDataTransferSet>& pZestaw) = 0;
};

class TVarFieldMessages : public DataTransfer::TMainInterfacedObject, public virtual IVarFieldMessages {
 public:
  explicit TVarFieldMessages(TFormNode* pFormNode) : FFormNode(pFormNode) {}
  QString GetItem(int pIdx) override;
  int Count() override;

 private:
  TFormNode* FFormNode;
};

class TVarFieldTreeNode : public DataTransfer::TMainInterfacedObject, public virtual IVarFieldTreeNode {
 public:
  // Keeps, of the node's children in order, those that have variable
  // fields; a nil node stays empty.
  explicit TVarFieldTreeNode(TFormNode* pCalcNode);

  QString GetNazwaKlasy() override;
  QString GetNazwaObiektu() override;
  bool GetIsField() override;
  bool GetIsVarField() override;
  QVariant GetValue() override;
  void SetValue(const QVariant& Value) override;
  bool GetLocked() override;
  void SetLocked(bool Value) override;
  TIntf<IVarFieldTreeNode> GetItem(int pIndex) override;
  TIntf<IVarFieldMessages> GetUsrMessages() override;
  int GetID() override;
  int ItemCount() override;

  // The node is a variable field or one of its kept children has one.
  bool HasVarFields();

 protected:
  // Builds a node over each child of pNode and keeps those with variable fields.
  void DodajDzieci(TFormNode* pNode);

  std::vector<TIntf<TVarFieldTreeNode>> FChilds;
  TFormNode* FCalcNode;
};

class TVarFieldTree : public TVarFieldTreeNode, public virtual IVarFieldTree {
 public:
  TVarFieldTree() : TVarFieldTreeNode(nullptr) {}
  // Takes the set's calculation set as the tree's node and appends its
  // branches that have variable fields (to the children already there).
  void Update(const TIntf<IDataTransferSet>& pZestaw) override;
};

// A new tree over the set, updated once (the set's GetVarFieldTree).
TIntf<IVarFieldTree> CreateVarFieldsTree(const TIntf<IDataTransferSet>& pZestaw);
