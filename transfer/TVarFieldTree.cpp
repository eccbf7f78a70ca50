/*
 * Builds the pruned tree of form variables and answers its queries from the calculation nodes.
 * Each node and message view shares a TVarFieldSource, which checks on every access that the set
 * still has the calculation set the tree was made over. Reads on a node that fails this check give
 * empty values and writes do nothing. Writes to a value or a lock are followed by a recalculation.
 */
#include "transfer/TVarFieldTree.h"

#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TFormNode.h"
#include "engine/TGlobalSettings.h"
#include "engine/TPoleFormularza.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

namespace {

TPoleFormularza* Pole(TFormNode* pNode) { return dynamic_cast<TPoleFormularza*>(pNode); }

// A node without global settings is left without a recalculation.
void Przelicz(TFormNode* pNode) {
  if (pNode->GlobalSettings()) pNode->GlobalSettings()->PerformCalculations();
}

}  // namespace

// FSet keeps the set alive, which keeps the raw FSetObj valid. A set of another class leaves
// FZestaw null, and Aktualny then answers nullptr for every node.
TVarFieldSource::TVarFieldSource(const TIntf<IDataTransferSet>& pSet)
    : FSet(pSet), FSetObj(dynamic_cast<TDataTransferSet*>(pSet.get())) {
  FZestaw = FSetObj ? static_cast<TFormNode*>(FSetObj->Zestaw()) : nullptr;
  if (FZestaw) FZestawGuid = FZestaw->ObjGuid();
}

// The addresses are compared first, so the remembered pointer, which may be dangling, is never
// dereferenced; the GUID is read from the current set.
TFormNode* TVarFieldSource::Zestaw() const {
  if (!FSetObj || !FZestaw) return nullptr;
  TFormNode* biezacy = FSetObj->Zestaw();
  return biezacy == FZestaw && biezacy->ObjGuid() == FZestawGuid ? FZestaw : nullptr;
}

QString TVarFieldMessages::GetItem(int pIdx) {
  TFormNode* node = Node();
  if (!node || pIdx < 0 || pIdx >= node->ErrorCount()) return QString();
  return node->Errors()->GetError(pIdx)->Text();
}

int TVarFieldMessages::Count() {
  TFormNode* node = Node();
  return node ? node->ErrorCount() : 0;
}

TVarFieldTreeNode::TVarFieldTreeNode(TFormNode* pCalcNode, std::shared_ptr<const TVarFieldSource> pSource)
    : FCalcNode(pCalcNode), FSource(std::move(pSource)) {
  DodajDzieci(pCalcNode);
}

// The child's constructor builds its whole branch first, so HasVarFields can already judge it. A
// branch without variables is released at the end of the loop pass.
void TVarFieldTreeNode::DodajDzieci(TFormNode* pNode) {
  if (!pNode) return;
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TIntf<TVarFieldTreeNode> dziecko(new TVarFieldTreeNode(pNode->GetChilds(i), FSource));
    if (dziecko->HasVarFields()) FChilds.push_back(std::move(dziecko));
  }
}

bool TVarFieldTreeNode::HasVarFields() {
  if (GetIsVarField()) return true;
  for (auto& c : FChilds) {
    if (c->HasVarFields()) return true;
  }
  return false;
}

QString TVarFieldTreeNode::GetNazwaKlasy() {
  TFormNode* node = Node();
  return node ? node->ClassName() : QStringLiteral("nil");
}

QString TVarFieldTreeNode::GetNazwaObiektu() {
  TFormNode* node = Node();
  return node ? node->Caption() : QString();
}

bool TVarFieldTreeNode::GetIsField() { return Pole(Node()) != nullptr; }

bool TVarFieldTreeNode::GetIsVarField() {
  TPoleFormularza* p = Pole(Node());
  return p && p->ZmiennaFormularza();
}

QVariant TVarFieldTreeNode::GetValue() {
  TPoleFormularza* p = Pole(Node());
  return p ? p->AsVariant() : QVariant();
}

// The value travels as text, whatever type the variant has; a node that is not a field ignores it.
void TVarFieldTreeNode::SetValue(const QVariant& Value) {
  TPoleFormularza* p = Pole(Node());
  if (!p) return;
  p->SetAsText(Value.toString());
  Przelicz(p);
}

bool TVarFieldTreeNode::GetLocked() {
  TFormNode* node = Node();
  return node && node->CalcLockByUser();
}

void TVarFieldTreeNode::SetLocked(bool Value) {
  TFormNode* node = Node();
  if (!node) return;
  node->SetCalcLockByUser(Value);
  Przelicz(node);
}

TIntf<IVarFieldTreeNode> TVarFieldTreeNode::GetItem(int pIndex) {
  if (pIndex < 0 || pIndex >= static_cast<int>(FChilds.size())) return nullptr;
  return TIntf<IVarFieldTreeNode>(FChilds[static_cast<size_t>(pIndex)].get());
}

// Passes FCalcNode unchecked because the view tests it on each call. An empty node thus still gets
// a view, with a Count of 0.
TIntf<IVarFieldMessages> TVarFieldTreeNode::GetUsrMessages() {
  return TIntf<IVarFieldMessages>(new TVarFieldMessages(FCalcNode, FSource));
}

int TVarFieldTreeNode::GetID() {
  TFormNode* node = Node();
  return node ? node->ID() : 0;
}

int TVarFieldTreeNode::ItemCount() { return static_cast<int>(FChilds.size()); }

// FSource has to be set before DodajDzieci, which hands it to the new children. Without a set
// FCalcNode becomes null too, since Node() returns it unchecked when there is no source.
void TVarFieldTree::Update(const TIntf<IDataTransferSet>& pZestaw) {
  FSource = pZestaw ? std::make_shared<const TVarFieldSource>(pZestaw) : nullptr;
  TFormNode* zestaw = FSource ? FSource->Zestaw() : nullptr;
  FCalcNode = zestaw;
  DodajDzieci(zestaw);
}

TIntf<IVarFieldTree> CreateVarFieldsTree(const TIntf<IDataTransferSet>& pZestaw) {
  TIntf<IVarFieldTree> tree(new TVarFieldTree());
  tree->Update(pZestaw);
  return tree;
}
