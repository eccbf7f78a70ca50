#pragma once

// A small model tree for the framework's tests, standing in for the
// questionnaire's model root: a root that records every notification that
// reaches it (and can refuse them), topic items with answers, collections
// that count their hooks, and a voter whose votes are fixed and whose calls
// are counted (a canary shows that a vote was not asked).

#include "questionnaire/model/TZezCollection.h"
#include "questionnaire/model/TZezField.h"

#include <functional>
#include <vector>

namespace zwk_test {

class TTestRoot : public TRootNode {
 public:
  struct TNotice {
    TSysNode* Sender;
    TSysNode* Node;
    bool Accept;  // as it reached the root
  };

  // pBuild makes the root's children inside its construction.
  explicit TTestRoot(std::function<void(TTestRoot*)> pBuild = {}) : FBuild(std::move(pBuild)) {}

  void CreateChilds() override {
    TRootNode::CreateChilds();
    if (FBuild) FBuild(this);
  }
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override {
    Notices.push_back({Sender, Node, Accept});
    TRootNode::ChangeNotification(Sender, Node, Accept);
    if (Veto) Accept = false;
  }

  std::vector<TNotice> Notices;
  bool Veto = false;

 private:
  std::function<void(TTestRoot*)> FBuild;
};

// A topic item with two answers made in its CreateChilds; it notes what it
// knew of itself meanwhile.
class TTestItem : public TSubNode {
 public:
  using TSubNode::TSubNode;

  void CreateChilds() override {
    TSubNode::CreateChilds();
    TextIdInCreateChilds = TextId();
    IdInCreateChilds = Id();
    Kwota = Make<TZezCurrency>(this, QStringLiteral("Kwota"));
    Opis = Make<TZezText>(this, QStringLiteral("Opis"));
  }

  QString TextIdInCreateChilds;
  std::uint32_t IdInCreateChilds = 99;
  TZezCurrency* Kwota = nullptr;
  TZezText* Opis = nullptr;
};

// An item of one person; notes the person it read while its children were
// made.
class TTestKogoItem : public TKogoNode {
 public:
  using TKogoNode::TKogoNode;

  void CreateChilds() override {
    TKogoNode::CreateChilds();
    KogoInCreateChilds = Kogo();
    Make<TZezBoolean>(this, QStringLiteral("Tak"));
  }

  TKogoDane KogoInCreateChilds = kdPod;
};

// A collection of TTestItem that counts its hooks.
class TTestCollection : public TZezCollection {
 public:
  using TZezCollection::TZezCollection;

  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TTestItem>(); }
  void ItemDeleted() override { ++ItemsDeleted; }
  void ClearForms() override {
    ++FormsCleared;
    TZezCollection::ClearForms();
  }

  int ItemsDeleted = 0;
  int FormsCleared = 0;
};

// A node with fixed votes whose calls are counted.
class TVoter : public TSubNode {
 public:
  TVoter(TSysNode* pParent, TPITSkalaRodzajPowiazan pSkala, TEnumRodzajRozliczenia pRodzaj = rroUndefined)
      : TSubNode(pParent, QStringLiteral("Voter")), FSkala(pSkala), FRodzaj(pRodzaj) {}

  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane, TPITSkalaRodzajPowiazan) override {
    ++SkalaAsked;
    return FSkala;
  }
  // rroUndefined keeps the running value.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override {
    ++RodzajAsked;
    Seen = pValue;
    return FRodzaj == rroUndefined ? pValue : FRodzaj;
  }

  int SkalaAsked = 0;
  int RodzajAsked = 0;
  TEnumRodzajRozliczenia Seen = rroUndefined;

 private:
  TPITSkalaRodzajPowiazan FSkala;
  TEnumRodzajRozliczenia FRodzaj;
};

// A choice answer: no kind of answer carries the choice type, so the tests
// make one of their own.
class TZezChoice : public TZezField {
 public:
  TZezChoice(TSysNode* pParent, const QString& pTextId)
      : TZezField(pParent, TEnumFieldType::ftEnumeration, pTextId) {}
  bool GetIsNull() override { return Empty(); }
};

}  // namespace zwk_test
