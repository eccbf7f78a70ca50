// ZAP-3 and its older variant as the data-transfer set creates them: the
// program's own class, with every member its binding table walks, of the
// kind the table's type word asks.

#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/tests/BindingTestHelpers.h"

#include <gtest/gtest.h>

namespace BindZAP3_test {

using namespace binding_test;

namespace {

TEST(BindZAP3, BothVariantsHaveEveryMemberOfTheirTable) {
  for (const char* klasa : {"TZAP3", "TZAP3Old"}) {
    TIntf<TDataTransferSet> set{new TDataTransferSet(rrPodatnika)};
    TIntf<IDataTransferForm> forma = QLatin1String(klasa) == QLatin1String("TZAP3")
                                         ? TIntf<IDataTransferForm>(set->GetZAP3(kogo_podatnika, true))
                                         : TIntf<IDataTransferForm>(set->GetZAP3Old(kogo_podatnika, true));
    auto* f = dynamic_cast<TDataTransferForm*>(forma.get());
    ASSERT_TRUE(f && f->Form()) << klasa;
    EXPECT_EQ(f->Form()->ClassName(), QLatin1String(klasa));
    int sprawdzone = 0;
    SprawdzCzlony(f->Form(), QString::fromLatin1(klasa), &sprawdzone);
    EXPECT_GE(sprawdzone, 40) << klasa;
  }
}

}  // namespace

}  // namespace BindZAP3_test
