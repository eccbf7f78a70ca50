/*
 * Checks the person views a data-transfer set hands out for the taxpayer and the spouse. A test
 * builds a set through NowyZestaw, writes through a view or straight into the person node of the
 * calculation set, and reads the other side, so a value that lands on the wrong person shows up.
 * The later tests replace or destroy the calculation set while an item is still held, because an
 * item must cope with outliving the field it reads.
 */
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "transfer/tests/PITTransferTesting.h"

#include <gtest/gtest.h>

namespace TPodatnik_test {

using namespace pit_transfer_test;

namespace {

// Goes past the views to the person node itself. Fetch it anew after a change of settlement kind:
// the nodes belong to the calculation set, which that change replaces.
TCalcPodatnik* Osoba(TDataTransferSet* set, TKogoDane k) { return set->Zestaw()->Podatnicy->GetPodatnik(k); }

TEST(PodatnikTest, TwoViewsOverTheTwoPersonNodes) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IPodatnik> pod = set->GetPodatnik(kogo_podatnika);
  TIntf<IPodatnik> mal = set->GetPodatnik(kogo_malzonka);
  ASSERT_TRUE(pod && mal);
  EXPECT_NE(pod, mal);
  Osoba(set.get(), kdPod)->DaneIdentyfikacyjne->NrIdent->SetValue(QStringLiteral("44051401458"));
  Osoba(set.get(), kdMal)->DaneIdentyfikacyjne->NrIdent->SetValue(QStringLiteral("02070803628"));
  EXPECT_EQ(pod->GetNrIdent()->GetAsString(), QStringLiteral("44051401458"));
  // The spouse view exists in an individual settlement too.
  EXPECT_EQ(mal->GetNrIdent()->GetAsString(), QStringLiteral("02070803628"));
  // The same item object for the view's life; no box, no form, the set.
  EXPECT_EQ(pod->GetNrIdent(), pod->GetNrIdent());
  auto* item = dynamic_cast<TDataTransferItem*>(pod->GetNrIdent().get());
  EXPECT_EQ(item->GetnrPola(), 0);
  EXPECT_EQ(item->GetSymbol(), QString());
  EXPECT_EQ(item->GetAnalytic(), QString());
  EXPECT_EQ(item->Form(), nullptr);
  EXPECT_EQ(item->ZestawInternal(), set.get());
}

TEST(PodatnikTest, EveryValueReachesItsFieldOfThePersonChosen) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  // The temporary interface ends with this statement, so the loop below relies on the set keeping
  // its view alive.
  auto* view = dynamic_cast<TPodatnik*>(set->GetPodatnik(kogo_malzonka).get());
  for (int i = 0; i < TPodatnik::kLiczbaPol; ++i) {
    TDataTransferItemWithPF* item = view->Pole(i);
    ASSERT_NE(item->PF(), nullptr) << i;
    EXPECT_TRUE(Osoba(set.get(), kdMal)->ZawieraObiekt(item->PF())) << i;
  }
  set->GetPodatnik(kogo_malzonka)->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28()->SetAsCurr(Currency::FromUnits(300));
  EXPECT_EQ(Osoba(set.get(), kdMal)->PodzialSkladekZUSRazemPITWejsc->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Value(),
            Currency::FromUnits(300));
  // A write that reached both persons would pass the check above; the empty field on the
  // taxpayer's side rules that out.
  EXPECT_TRUE(Osoba(set.get(), kdPod)->PodzialSkladekZUSRazemPITWejsc->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Empty());
  set->GetPodatnik(kogo_podatnika)->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków()->SetAsBool(true);
  EXPECT_TRUE(Osoba(set.get(), kdPod)->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->Value());
}

TEST(PodatnikTest, AViewHeldAcrossAChangeOfKindFollowsTheNewCalculationSet) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferString> nazwisko = set->GetPodatnik(kogo_podatnika)->GetNazwisko();
  nazwisko->SetAsString(QStringLiteral("Kowalski"));
  ZmienRodzaj(set.get(), rrMalzonkowRazem);
  // The old calculation set is gone; the item reads the new one.
  EXPECT_TRUE(nazwisko->GetIsEmpty());
  nazwisko->SetAsString(QStringLiteral("Nowak"));
  EXPECT_EQ(Osoba(set.get(), kdPod)->DaneIdentyfikacyjne->Nazwisko->Value(), QStringLiteral("Nowak"));
  // Items taken before the change stay the view's current items, so a caller need not fetch them
  // again.
  EXPECT_EQ(set->GetPodatnik(kogo_podatnika)->GetNazwisko(), nazwisko);
}

TEST(PodatnikTest, AViewOutlivingItsSetReachesNoField) {
  TIntf<IPodatnik> view;
  TIntf<IDataTransferCurr> kwota;
  {
    TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
    view = set->GetPodatnik(kogo_podatnika);
    kwota = view->GetRazemKwSkladekZUSPITWejsc();
    // The item holds a changed, non-empty amount before the set goes, so the empty and unmodified
    // answers below cannot be left over from an untouched item.
    kwota->SetAsCurr(Currency::FromUnits(7));
  }
  EXPECT_TRUE(kwota->GetIsEmpty());
  EXPECT_FALSE(kwota->GetModified());
  // Reading the amount raises once there is no field, while the two queries above answer quietly.
  EXPECT_THROW(kwota->GetAsCurr(), EInvalidCast);
  view.reset();
  EXPECT_TRUE(kwota->GetIsEmpty());
}

}  // namespace

}  // namespace TPodatnik_test
