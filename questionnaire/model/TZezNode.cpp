/*
 * Carries the questionnaire tree's passes and votes down by recursion: a node hands the call to
 * those of its children that have the wanted class, found with dynamic_cast, and passes over the
 * others. Votes go last child to first with a running value, while the form, message and error
 * passes go first to last. A node below the root also takes its identifier and start state from
 * the root during Construct, so the root must be reachable by then.
 */
#include "questionnaire/model/TZezNode.h"

#include "questionnaire/model/THolder.h"

// --- TZezNode ------------------------------------------------------------------------------------------

TZezNode::TZezNode(TSysNode* pParent, bool pAutoFree, const QString& pTextId)
    : TSysNode(pParent, pAutoFree), FTextId(pTextId) {}

void TZezNode::Construct() {
  TSysNode::Construct();
  // The start state for a root; TSubNode::Construct replaces it afterwards with the root's
  // reconstruction flag.
  FInitialized = false;
}

void TZezNode::CreateChilds() {
  TSysNode::CreateChilds();
  FUserMessages = Make<TUserMessages>(this);
}

void TZezNode::SetInitialized(bool /*Value*/) {
  if (FInitialized) return;
  // Set before the descent, so a call that comes back to this node meanwhile returns at once.
  FInitialized = true;
  for (std::size_t i = 0; i < Childs().size(); ++i) {
    if (auto* node = dynamic_cast<TZezNode*>(Childs()[i])) node->SetInitialized(true);
  }
}

TEnumRodzajRozliczenia TZezNode::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  for (std::size_t i = Childs().size(); i-- > 0;) {
    // Asking a child may shorten the list. An index now past the end is skipped instead of being
    // read.
    if (i >= Childs().size()) continue;
    if (auto* node = dynamic_cast<TZezNode*>(Childs()[i])) pValue = node->RequiredRodzajRozliczenia(pValue);
  }
  return pValue;
}

TPITSkalaRodzajPowiazan TZezNode::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  for (std::size_t i = Childs().size(); i-- > 0;) {
    if (i >= Childs().size()) continue;
    auto* node = dynamic_cast<TZezNode*>(Childs()[i]);
    if (!node) continue;
    // A vote taken from rp_Default only seeds the running value and does not end the loop. If the
    // last child votes rp_PIT36 and the one before it rp_PIT37, a start with rp_Default ends in
    // rp_PIT37, while a start with rp_PIT37 returns rp_PIT36 at the last child.
    if (pValue == rp_Default) {
      pValue = node->RequiredSkalaType(pKD, pValue);
      continue;
    }
    switch (node->RequiredSkalaType(pKD, pValue)) {
      case rp_PIT36:
        return rp_PIT36;
      case rp_PIT37:
        pValue = rp_PIT37;
        break;
      case rp_Default:
        break;
    }
  }
  return pValue;
}

void TZezNode::Update() { SetInitialized(true); }

namespace {

// The pass on every child of class T, first to last (the list may change
// under a pass: it is read afresh at every step).
template <class T, class Pass>
void EachChild(const std::vector<TSysNode*>& pChilds, Pass&& pPass) {
  // The size is read at every step too, so a child appended during the pass is still reached.
  for (std::size_t i = 0; i < pChilds.size(); ++i) {
    if (auto* node = dynamic_cast<T*>(pChilds[i])) pPass(node);
  }
}

}  // namespace

void TZezNode::ClearForms() {
  EachChild<TZezNode>(Childs(), [](TZezNode* n) { n->ClearForms(); });
}

void TZezNode::UpdateForms() {
  EachChild<TSubNode>(Childs(), [](TSubNode* n) { n->UpdateForms(); });
}

void TZezNode::ClearUserMessages() {
  // The list exists only once CreateChilds has run; until then the pointer is null.
  if (FUserMessages) FUserMessages->ClearMessages();
  EachChild<TZezNode>(Childs(), [](TZezNode* n) { n->ClearUserMessages(); });
}

void TZezNode::CheckErrors() {
  EachChild<TZezNode>(Childs(), [](TZezNode* n) { n->CheckErrors(); });
}

// --- TRootNode -----------------------------------------------------------------------------------------

TRootNode::TRootNode() : TZezNode(nullptr, true, QStringLiteral("Root")), FHolder(std::make_unique<THZestaw>()) {}

// Defined here because destroying the unique_ptr needs the complete THZestaw, which the header
// only declares.
TRootNode::~TRootNode() = default;

void TRootNode::SetModifiedField(TZezNode* pField) {
  // The plain pointer changes first: assigning the reference may drop the last hold on the old
  // field, and by then the root no longer points to it.
  FModifiedField = pField;
  FModifiedFieldRef = TIntf<IZezNode>(pField);
}

void TRootNode::BeforeDestruction() {
  FModifiedField = nullptr;
  FModifiedFieldRef.reset();
  FHolder.reset();
  TZezNode::BeforeDestruction();
}

// --- TSubNode ------------------------------------------------------------------------------------------

TSubNode::TSubNode(TSysNode* pParent, const QString& pTextId) : TZezNode(pParent, false, pTextId) {}

void TSubNode::Construct() {
  TZezNode::Construct();
  TRootNode* root = GetZeznawik();
  FId = root ? root->GetNextFreeId() : 0;
  // Must follow the inherited Construct, which sets the flag to false; without a root it stays
  // false.
  FInitialized = root && root->Reconstruction();
}

void TSubNode::AktualizujDaneFormularzy(bool pCzysc) {
  for (std::size_t i = Childs().size(); i-- > 0;) {
    if (i >= Childs().size()) continue;
    if (auto* node = dynamic_cast<TSubNode*>(Childs()[i])) node->AktualizujDaneFormularzy(pCzysc);
  }
}

THZestaw* TSubNode::GetHolder() const {
  TRootNode* root = GetZeznawik();
  return root ? root->Holder() : nullptr;
}

// --- TKogoNode -----------------------------------------------------------------------------------------

TKogoNode::TKogoNode(TSysNode* pParent, const QString& pTextId, TKogoDane pKogo)
    : TSubNode(pParent, pTextId), FKogoGiven(pKogo) {}

void TKogoNode::Construct() {
  TSubNode::Construct();
  FKogo = FKogoGiven;
}
