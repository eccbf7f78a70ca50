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

void Przelicz(TFormNode* pNode) {
  if (pNode->GlobalSettings()) pNode->GlobalSettings()->PerformCalculations();
}

}  // namespace

QString TVarFieldMessages::GetItem(int pIdx) {
  if (!FFormNode || pIdx < 0 || pIdx >= FFormNode->ErrorCount()) return QString();
  return FFormNode->Errors()->GetError(pIdx)->Text();
}

int TVarFieldMessages::Count() { return FFormNode ? FFormNode->ErrorCount() : 0; }

TVarFieldTreeNode::TVarFieldTreeNode(TFormNode* pCalcNode) : FCalcNode(pCalcNode) { DodajDzieci(pCalcNode); }

void TVarFieldTreeNode::DodajDzieci(TFormNode* pNode) {
  if (!pNode) return;
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TIntf<TVarFieldTreeNode> dziecko(new TVarFieldTreeNode(pNode->GetChilds(i)));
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
  return FCalcNode ? FCalcNode->ClassName() : QStringLiteral("nil");
}

QString TVarFieldTreeNode::GetNazwaObiektu() { return FCalcNode ? FCalcNode->Caption() : QString(); }

bool TVarFieldTreeNode::GetIsField() { return Pole(FCalcNode) != nullptr; }

bool TVarFieldTreeNode::GetIsVarField() {
  TPoleFormularza* p = Pole(FCalcNode);
  return p && p->ZmiennaFormularza();
}

QVariant TVarFieldTreeNode::GetValue() {
  TPoleFormularza* p = Pole(FCalcNode);
  return p ? p->AsVariant() : QVariant();
}

void TVarFieldTreeNode::SetValue(const QVariant& Value) {
  TPoleFormularza* p = Pole(FCalcNode);
  if (!p) return;
  p->SetAsText(Value.toString());
  Przelicz(p);
}

bool TVarFieldTreeNode::GetLocked() { return FCalcNode && FCalcNode->CalcLockByUser(); }

void TVarFieldTreeNode::SetLocked(bool Value) {
  if (!FCalcNode) return;
  FCalcNode->SetCalcLockByUser(Value);
  Przelicz(FCalcNode);
}

TIntf<IVarFieldTreeNode> TVarFieldTreeNode::GetItem(int pIndex) {
  if (pIndex < 0 || pIndex >= static_cast<int>(FChilds.size())) return nullptr;
  return TIntf<IVarFieldTreeNode>(FChilds[static_cast<size_t>(pIndex)].get());
}

TIntf<IVarFieldMessages> TVarFieldTreeNode::GetUsrMessages() {
  return TIntf<IVarFieldMessages>(new TVarFieldMessages(FCalcNode));
}

int TVarFieldTreeNode::GetID() { return FCalcNode ? FCalcNode->ID() : 0; }

int TVarFieldTreeNode::ItemCount() { return static_cast<int>(FChilds.size()); }

void TVarFieldTree::Update(const TIntf<IDataTransferSet>& pZestaw) {
  auto* set = dynamic_cast<TDataTransferSet*>(pZestaw.get());
  TFormNode* zestaw = set ? static_cast<TFormNode*>(set->Zestaw()) : nullptr;
  FCalcNode = zestaw;
  DodajDzieci(zestaw);
}

TIntf<IVarFieldTree> CreateVarFieldsTree(const TIntf<IDataTransferSet>& pZestaw) {
  TIntf<IVarFieldTree> tree(new TVarFieldTree());
  tree->Update(pZestaw);
  return tree;
}
