// The pre-filled import's closing recalculation over returns with every box
// filled: each message of a box comes from one check, so that the check
// pass does not cascade, and the spouse's boxes carry the spouse-data
// message exactly while spouse data is not allowed.

#include "conversion/TTrzymanyObiekt.h"
#include "conversion/tests/PfrTesting.h"
#include "conversion/uGenerateSetFromXML.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "forms/pit36/TDaneIdentyfikacyjneMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace uGenerateSetFromXMLEveryBox_test {

// A return with every box filled, P_n holding n - 1, as the import writes
// it and closes it with its recalculation: a PIT-37 through the whole
// import, a PIT-36 (which the import does not read) through the same box
// writer and the same closing steps.
struct TEveryBoxCase {
  const char* Name;
  bool Pit36;
  int P6;  // the taxation method written into box 6 (5: individually, 2: jointly)
};

class PfrEveryBox : public ::testing::TestWithParam<TEveryBoxCase> {
 protected:
  static constexpr int kLastBox = 400;  // beyond the last box of either return

  TIntf<IDataTransferSet> Build() const {
    const TEveryBoxCase& c = GetParam();
    const auto value = [&c](int n) { return n == 6 ? c.P6 : n - 1; };
    if (!c.Pit36) {
      QString boxes;
      for (int n = 1; n <= kLastBox; ++n) boxes += QStringLiteral("<P_%1>%2</P_%1>").arg(n).arg(value(n));
      return pfr_test::Import(pfr_test::Declaration(QStringLiteral("PIT-37"), boxes));
    }
    TIntf<IDataTransferSet> set = CreateDataTransferSet(c.P6 == 2 ? rrMalzonkowRazem : rrPodatnika);
    // Held as the import holds its return: the form stays in the set after.
    const TTrzymanyObiekt<IDataTransferPITSkala> pit = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
    set->Calculate();
    set->SetinitializingValues(true);
    for (int n = 1; n <= kLastBox; ++n)
      WriteBoxByNumber(set, pit.get(), n, QString::number(value(n)), pfr_test::TestServices().Context);
    set->SetinitializingValues(false);
    set->Calculate();
    return set;
  }

  static TPITSkala* Form(TFormNode* pNode) {
    if (auto* f = dynamic_cast<TPITSkala*>(pNode)) return f;
    for (int i = 0; i < pNode->ChildCount(); ++i)
      if (TPITSkala* f = Form(pNode->GetChilds(i))) return f;
    return nullptr;
  }
  static TFormNode* Tree(const TIntf<IDataTransferSet>& pSet) {
    return dynamic_cast<TDataTransferSet*>(pSet.get())->Zestaw();
  }

  // Two checks that both give messages to several nodes: re-checking one
  // of those nodes runs the other check again over every node it gives
  // messages to, each of them runs the first one again, and so on; the work
  // multiplies with every shared node. (One shared node, such as a sub-box
  // that its box and its section both test, costs one more run.)
  static void ChecksOfNodes(TFormNode* pNode, std::map<std::pair<TFormNode*, TFormNode*>, int>& pShared) {
    const std::vector<TFormNode*> checks = pNode->CheckProviders().Items();
    for (size_t a = 0; a < checks.size(); ++a)
      for (size_t b = a + 1; b < checks.size(); ++b) ++pShared[std::minmax(checks[a], checks[b])];
    for (int i = 0; i < pNode->ChildCount(); ++i) ChecksOfNodes(pNode->GetChilds(i), pShared);
  }
  static QStringList ChecksSharingNodes(TFormNode* pTree) {
    std::map<std::pair<TFormNode*, TFormNode*>, int> shared;
    ChecksOfNodes(pTree, shared);
    QStringList found;
    for (const auto& [checks, count] : shared)
      if (count > 1)
        found << QStringLiteral("%1 and %2 share %3 nodes").arg(checks.first->ClassPath(), checks.second->ClassPath()).arg(count);
    return found;
  }

  static int SpouseDataMessages(TFormNode* pBox) {
    int count = 0;
    for (int i = 0; i < pBox->ErrorCount(); ++i)
      if (pBox->Errors()->GetError(i)->Text().startsWith(QStringLiteral("Wpisano dane ma\u0142\u017conka w poz.")))
        ++count;
    return count;
  }

  static void Fields(TFormNode* pNode, std::vector<TPoleFormularza*>& pOut) {
    for (int i = 0; i < pNode->ChildCount(); ++i) {
      TFormNode* child = pNode->GetChilds(i);
      if (auto* f = dynamic_cast<TPoleFormularza*>(child)) pOut.push_back(f);
      Fields(child, pOut);
    }
  }
};

TEST_P(PfrEveryBox, NoTwoChecksShareTheirBoxesAndTheSpousesBoxesCarryTheSpouseDataMessageOnce) {
  const TIntf<IDataTransferSet> set = Build();
  ASSERT_TRUE(set);
  TPITSkala* form = Form(Tree(set));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->JestWybranyPIT36(), GetParam().Pit36);

  const QStringList shared = ChecksSharingNodes(Tree(set));
  EXPECT_TRUE(shared.isEmpty()) << shared.join(u'\n').toStdString();

  const bool joint = GetParam().P6 == 2;
  EXPECT_EQ(form->WypelnianiePolMalzonkaDozwolone(), joint);
  std::vector<TPoleFormularza*> spouse;
  Fields(form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(2), spouse);
  int filled = 0;
  for (TPoleFormularza* box : spouse) {
    auto* check = dynamic_cast<TPFLogiczne*>(box);
    if (check ? !check->GetValue() : box->Empty()) continue;
    ++filled;
    EXPECT_EQ(SpouseDataMessages(box), joint ? 0 : 1) << box->ClassPath().toStdString();
  }
  EXPECT_GE(filled, 10);  // boxes 24 to 36 hold the spouse's data
}

INSTANTIATE_TEST_SUITE_P(Returns, PfrEveryBox,
                         ::testing::Values(TEveryBoxCase{"Pit37Individually", false, 5},
                                           TEveryBoxCase{"Pit37Jointly", false, 2},
                                           TEveryBoxCase{"Pit36Individually", true, 5},
                                           TEveryBoxCase{"Pit36Jointly", true, 2}),
                         [](const ::testing::TestParamInfo<TEveryBoxCase>& i) { return std::string(i.param.Name); });

}  // namespace uGenerateSetFromXMLEveryBox_test
