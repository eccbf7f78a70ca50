#pragma once

// Small real settlements for the report window's tests: the report of a
// separate settlement of two spouses, one paying and one overpaid.

#include "summary/uPodsumowanieRaport2017.h"
#include "transfer/TDataTransferSet.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace raport_testing {

// Writes the amounts on the form with its calculation off and the items
// locked, so that they stand as given; the form is kept in `held` (the
// settlement's documents hold their forms in the program).
template <class I>
void PutAmounts(std::vector<TIntf<IDataTransferForm>>& held, const TIntf<I>& pForm,
                std::initializer_list<std::pair<const char*, Currency>> pAmounts) {
  TIntf<IDataTransferForm> f(pForm);
  if (!f) return;
  held.push_back(f);
  f->SetCalcEnabled(false);
  for (const auto& [analytic, value] : pAmounts) {
    if (TIntf<IDataTransferItem> item = f->FindItemByAnalytic(QString::fromUtf8(analytic))) {
      item->SetCalcLock(true);
      item->SetAsCurr(value);
    }
  }
}

// The spouses settle separately: the taxpayer's PIT-37 to pay 1234 zł with
// deductions, the spouse's PIT-28 overpaid by 80 zł.
inline QString SeparateSettlementRaport() {
  std::vector<TIntf<IDataTransferForm>> held;
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrMalzonkowOsobno));
  PutAmounts(held, set->GetPITSkala(kogo_podatnika, true, rp_PIT37),
             {{"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota", Currency::FromUnits(2100, 4500)},
              {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZdrowotna.Kwota", Currency::FromUnits(512, 3000)},
              {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", Currency::FromUnits(1234)}});
  PutAmounts(held, set->GetPIT28(kogo_malzonka, true),
             {{"PIT28.PIT28_SkladkiZUS.Kwota", Currency::FromUnits(3000)},
              {"PIT28.PIT28_Nadplata.Kwota", Currency::FromUnits(80)}});
  return GetPodsumowanieRaportXML(set);
}

// A joint settlement: the joint PIT-36 overpaid, the spouse's PIT-38 to pay,
// and an individual settlement without any return.
inline QString JointSettlementRaport() {
  std::vector<TIntf<IDataTransferForm>> held;
  TIntf<IDataTransferSet> set(new TDataTransferSet(rrMalzonkowRazem));
  PutAmounts(held, set->GetPITSkala(kogo_podatnika, true, rp_PIT36),
             {{"PIT36.PIT36PIT37.PIT36_Nadplata.Kwota", Currency::FromUnits(400)}});
  PutAmounts(held, set->GetPIT38(kogo_malzonka, true), {{"PIT38.PIT38_KwotaDoZaplaty.Kwota", Currency::FromUnits(90)}});
  return GetPodsumowanieRaportXML(set);
}
inline QString EmptySettlementRaport() {
  return GetPodsumowanieRaportXML(TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika)));
}

}  // namespace raport_testing
