#pragma once

// The variable-fields tree: the calculation tree of one settlement reduced
// to its form variables (fields whose ZmiennaFormularza answers true) and
// the nodes above them. Values, locks and messages are read live from the
// calculation nodes; the shape is a snapshot taken by Update. Every node
// holds a reference to the set it was made from, so a node kept after the
// tree and the caller's set are gone still reads a live calculation set;
// once the set has replaced its calculation set (a change of settlement
// kind) the nodes made before answer as empty nodes.

#include "transfer/TMainInterfacedObject.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <memory>
#include <vector>

class TFormNode;
class IDataTransferSet;
class TDataTransferSet;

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

// The set a tree was made from and the calculation set it then had; shared
// by the tree's nodes and message views.
class TVarFieldSource {
 public:
  explicit TVarFieldSource(const TIntf<IDataTransferSet>& pSet);
  // The calculation set of the set when it is still the one the nodes were
  // made over; nullptr otherwise.
  TFormNode* Zestaw() const;
  // pNode when the calculation set it belongs to is still the set's.
  TFormNode* Aktualny(TFormNode* pNode) const { return pNode && Zestaw() ? pNode : nullptr; }

 private:
  TIntf<IDataTransferSet> FSet;
  TDataTransferSet* FSetObj = nullptr;
  TFormNode* FZestaw = nullptr;
  // A new calculation set may take the old one's address: its GUID tells.
  QUuid FZestawGuid;
};

class TVarFieldMessages : public DataTransfer::TMainInterfacedObject, public virtual IVarFieldMessages {
 public:
  TVarFieldMessages(TFormNode* pFormNode, std::shared_ptr<const TVarFieldSource> pSource)
      : FFormNode(pFormNode), FSource(std::move(pSource)) {}
  QString GetItem(int pIdx) override;
  int Count() override;

 private:
  TFormNode* Node() const { return FSource ? FSource->Aktualny(FFormNode) : FFormNode; }
  TFormNode* FFormNode;
  std::shared_ptr<const TVarFieldSource> FSource;
};

class TVarFieldTreeNode : public DataTransfer::TMainInterfacedObject, public virtual IVarFieldTreeNode {
 public:
  // Keeps, of the node's children in order, those that have variable
  // fields; a nil node stays empty.
  explicit TVarFieldTreeNode(TFormNode* pCalcNode, std::shared_ptr<const TVarFieldSource> pSource = nullptr);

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
  // The calculation node, or nullptr when it is none or no longer live.
  TFormNode* Node() const { return FSource ? FSource->Aktualny(FCalcNode) : FCalcNode; }

  std::vector<TIntf<TVarFieldTreeNode>> FChilds;
  TFormNode* FCalcNode;
  std::shared_ptr<const TVarFieldSource> FSource;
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
