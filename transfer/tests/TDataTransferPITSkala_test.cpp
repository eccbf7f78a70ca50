/*
 * These tests check that the transfer forms of a tax-scale return and the calculation forms behind
 * them gain and lose annexes together. Each test makes a set for one way of filing, asks it for
 * returns and asks those for annexes by person and index, where a final true allows creation.
 * Counts are then compared on both sides. Annexes are reference counted, so the order in which
 * references are taken and released is part of what is tested, as are the links that tie a PIT/Z
 * to a PIT/B and a PIT-2K to a PIT/D.
 */
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit28/TPIT28.h"
#include "forms/sser/uSSER.h"
#include "transfer/tests/PITTransferTesting.h"

#include <gtest/gtest.h>

namespace TDataTransferPITSkala_test {

using namespace pit_transfer_test;

namespace {

// Reaches the calculation form behind a return. The cast is unchecked, so this may be used only
// for tax-scale returns; the PIT-28 tests use a dynamic cast of their own.
TPITSkala* Calc(const TIntf<IDataTransferPITSkala>& p) { return static_cast<TPITSkala*>(Forma(p)->Form()); }

// Counts without setting off a calculation, so that looking does not change what is tested. A
// missing list gives -1 and cannot be mistaken for an empty one.
int Ile(TFormulDataList* l) { return l ? l->GetCountWithoutCalcInvok() : -1; }

TEST(PITSkalaTransferTest, CzyJestemAndTheKindFollowingIt) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  EXPECT_EQ(pit->GetCzyJestem(), jestem_PIT37);
  EXPECT_EQ(pit->GetShortCaption(), QStringLiteral("PIT-37"));
  // The kind once asked follows a switch, so messages name the right return.
  pit->SetCzyJestem(jestem_niewiem);
  // The undecided kind is not kept: the return settles on PIT-36, and the calculation side agrees.
  EXPECT_EQ(pit->GetCzyJestem(), jestem_PIT36);
  EXPECT_TRUE(Calc(pit)->PITSkala_CzymJestem->JestemPIT36->GetValue());
  EXPECT_EQ(pit->GetShortCaption(), QStringLiteral("PIT-36"));
  // The answer is not needed: asking for the existing return with a kind switches that same return
  // back to PIT-37.
  set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  EXPECT_EQ(pit->GetShortCaption(), QStringLiteral("PIT-37"));
}

TEST(PITSkalaTransferTest, PerPersonListsAndTheTwoGetPIT) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // Index 1 is asked for while the spouse has no PIT/DS yet, so index 0 is made along with it and
  // the count below is 2.
  TIntf<IDataTransferPITDS> ds = pit->GetDataTransferPITDS(kogo_malzonka, 1, true);
  TIntf<IDataTransferPITZG> zg = pit->GetDataTransferPITZG(kogo_malzonka, 0, true);
  ASSERT_TRUE(ds && zg);
  EXPECT_EQ(pit->PITDSCount(kogo_malzonka), 2);
  EXPECT_EQ(pit->PITZGCount(kogo_malzonka), 1);
  EXPECT_EQ(pit->PITDSCount(kogo_podatnika), 0);
  EXPECT_EQ(Ile(Calc(pit)->PITyDS->PITyDSOsoby(kdMal)), 2);
  EXPECT_EQ(Ile(Calc(pit)->PITyDS->PITyDSOsoby(kdPod)), 0);
  auto* form = dynamic_cast<TDataTransferPITForm*>(Forma(pit));
  EXPECT_EQ(form->GetPIT(PITDS, kogo_malzonka, 1, false), TIntf<IDataTransferForm>(ds));
  // Without a person the lookup does not find the PIT/DS forms that belong to the spouse.
  EXPECT_FALSE(form->GetPIT(PITDS, 0, false, urpUspDefault));
  // ORD-ZU is kept for the return and not per person, so both ways of asking, with the spouse or
  // without a person, answer the same form.
  TIntf<IDataTransferORDZU> ordzu = pit->GetDataTransferORDZU(0, true);
  EXPECT_EQ(form->GetPIT(ORDZU, kogo_malzonka, 0, false), TIntf<IDataTransferForm>(ordzu));
  EXPECT_EQ(form->GetPIT(ORDZU, 0, false, urpUspDefault), TIntf<IDataTransferForm>(ordzu));
}

// A PIT/Z cannot stand without a PIT/B, so creating one for the spouse also makes the spouse's
// PIT/B and links to it. The taxpayer gets none.
TEST(PITSkalaTransferTest, ANewPITZBelongsToTheFirstPITBOfItsPerson) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITZ> z = pit->GetDataTransferPITZ(kogo_malzonka, 0, true);
  ASSERT_TRUE(z);
  EXPECT_EQ(pit->PITBCount(kogo_malzonka), 1);
  EXPECT_EQ(pit->PITBCount(kogo_podatnika), 0);
  auto* pz = dynamic_cast<TDataTransferPITZ*>(Forma(z));
  EXPECT_EQ(pz->FPITB_DoTegoPITZ, pit->GetDataTransferPITB(kogo_malzonka, 0, false));
  // Held by the link alone, the PIT/B stays.
  TDataTransferForm* b = Forma(pit->GetDataTransferPITB(kogo_malzonka, 0, false));
  // The reference returned by the lookup has ended by now, so the one left is the link from the
  // PIT/Z.
  EXPECT_EQ(b->_RefCount(), 1);
  EXPECT_EQ(Ile(Calc(pit)->PITyB->PITyBOsoby(kdMal)), 1);
}

// The PIT/B exists before the PIT/Z here, so the new PIT/Z links to it and does not make a second
// one.
TEST(PITSkalaTransferTest, ASinglePITBLinkedFromAPITZSurvivesItsOutsideReferences) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITB> b = pit->GetDataTransferPITB(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITZ> z = pit->GetDataTransferPITZ(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITB> again = pit->GetDataTransferPITB(kogo_podatnika, 0, false);
  // Both outside references have to go before the check, since either would keep the PIT/B alive
  // and hide whether the link does.
  b.reset();
  again.reset();
  ASSERT_EQ(pit->PITBCount(kogo_podatnika), 1);
  EXPECT_EQ(dynamic_cast<TDataTransferPITZ*>(Forma(z))->FPITB_DoTegoPITZ,
            pit->GetDataTransferPITB(kogo_podatnika, 0, false));
  EXPECT_EQ(Ile(Calc(pit)->PITyB->PITyBOsoby(kdPod)), 1);
}

TEST(PITSkalaTransferTest, TheFirstOfTwoPITBGoesAndItsPITZMovesToTheNext) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITB> first = pit->GetDataTransferPITB(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITB> second = pit->GetDataTransferPITB(kogo_podatnika, 1, true);
  TIntf<IDataTransferPITZ> z = pit->GetDataTransferPITZ(kogo_podatnika, 0, true);
  auto* pz = dynamic_cast<TDataTransferPITZ*>(Forma(z));
  ASSERT_EQ(pz->FPITB_DoTegoPITZ, first);
  // Remembers the second PIT/B's calculation form, to prove later that the right one was left and
  // not just that one is left.
  TFormNode* secondCalc = Forma(second)->Form();
  // Dropping the last outside reference removes the first PIT/B even though the PIT/Z links to it,
  // because another PIT/B is there to take over the link.
  first.reset();
  EXPECT_EQ(pit->PITBCount(kogo_podatnika), 1);
  EXPECT_EQ(pit->GetDataTransferPITB(kogo_podatnika, 0, false), second);
  EXPECT_EQ(pz->FPITB_DoTegoPITZ, second);
  ASSERT_EQ(Ile(Calc(pit)->PITyB->PITyBOsoby(kdPod)), 1);
  EXPECT_EQ(Calc(pit)->PITyB->PITyBOsoby(kdPod)->GetItem(0), secondCalc);
}

// --- housing annexes ----------------------------------------------------------------------------------

TEST(PITSkalaTransferTest, APIT2KMovesTheHousingAnnexesToItsReturn) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowOsobno);
  TIntf<IDataTransferPITSkala> pod = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITSkala> mal = set->GetPITSkala(kogo_malzonka, true, rp_PIT37);
  // A PIT-2K brings its PIT/D with it, which is why the PIT/D count is 1 although none was asked
  // for.
  TIntf<IDataTransferPIT2K> staryK = mal->GetDataTransferPIT2K(0, true);
  ASSERT_TRUE(staryK);
  // Keeps the old PIT/D alive past its removal, so that its state can still be looked at below.
  TIntf<IDataTransferForm> staryD = TIntf<IDataTransferForm>(dynamic_cast<TDataTransferPIT2K*>(Forma(staryK))->FPITD_DoTegoPIT2K);
  ASSERT_EQ(mal->PITDCount(), 1);
  // The taxpayer's return gets a new pair, while the spouse's return loses both annexes on the
  // transfer side and in the calculation.
  TIntf<IDataTransferPIT2K> k = pod->GetDataTransferPIT2K(0, true);
  ASSERT_TRUE(k);
  EXPECT_EQ(mal->PIT2KCount(), 0);
  EXPECT_EQ(mal->PITDCount(), 0);
  EXPECT_EQ(Ile(Calc(mal)->PITy2K), 0);
  EXPECT_EQ(Ile(Calc(mal)->PITyD), 0);
  EXPECT_EQ(pod->PITDCount(), 1);
  EXPECT_EQ(pod->PIT2KCount(), 1);
  EXPECT_EQ(dynamic_cast<TDataTransferPIT2K*>(Forma(k))->FPITD_DoTegoPIT2K, pod->GetDataTransferPITD(0, false));
  // The annexes still held elsewhere are detached and reach no freed form.
  EXPECT_EQ(Forma(staryK)->ParentForm(), nullptr);
  EXPECT_EQ(Forma(staryK)->Form(), nullptr);
  EXPECT_EQ(Forma(staryD)->Form(), nullptr);
}

// Asking for a PIT/D on the tax-scale return empties the PIT-28 of its PIT-2K as well, not only of
// the PIT/D.
TEST(PITSkalaTransferTest, EmptyingAnotherReturnsListRemovesEveryAnnex) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(kogo_podatnika, true);
  // The PIT-28 holds one PIT/D at most, with its PIT-2K.
  TIntf<IDataTransferPIT2K> k = pit28->GetDataTransferPIT2K(0, true);
  TIntf<IDataTransferPITD> d0 = pit28->GetDataTransferPITD(0, false);
  ASSERT_TRUE(k && d0);
  // A second PIT/D is refused with an empty answer even though creation is allowed.
  EXPECT_FALSE(pit28->GetDataTransferPITD(1, true));
  auto* calc28 = dynamic_cast<TPIT28*>(Forma(pit28)->Form());
  ASSERT_NE(calc28, nullptr);
  ASSERT_EQ(Ile(calc28->PIT28_PITyD), 1);
  ASSERT_EQ(Ile(calc28->PIT28_PITy2K), 1);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITD> d = pit->GetDataTransferPITD(0, true);
  ASSERT_TRUE(d);
  EXPECT_EQ(pit28->PITDCount(), 0);
  EXPECT_EQ(pit28->PIT2KCount(), 0);
  EXPECT_EQ(Ile(calc28->PIT28_PITyD), 0);
  EXPECT_EQ(Ile(calc28->PIT28_PITy2K), 0);
  // The two references taken earlier still hold the removed annexes, which must have neither a
  // parent nor a calculation form.
  for (TDataTransferForm* f : {Forma(d0), Forma(k)}) {
    EXPECT_EQ(f->ParentForm(), nullptr);
    EXPECT_EQ(f->Form(), nullptr);
  }
  EXPECT_EQ(Ile(Calc(pit)->PITyD), 1);
}

TEST(PITSkalaTransferTest, APITDOnAPIT28EmptiesOnlyTheFirstReturnThatHoldsOne) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowOsobno);
  TIntf<IDataTransferPIT28> pit28Mal = set->GetPIT28(kogo_malzonka, true);
  TIntf<IDataTransferPITD> dMal = pit28Mal->GetDataTransferPITD(0, true);
  TIntf<IDataTransferPITSkala> pod = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  // The taxpayer's return takes the housing annexes from the spouse's PIT-28.
  TIntf<IDataTransferPIT2K> k = pod->GetDataTransferPIT2K(0, true);
  ASSERT_TRUE(k);
  EXPECT_EQ(pit28Mal->PITDCount(), 0);
  // Taking the PIT/D back for the spouse's PIT-28 empties the taxpayer's return, including the
  // PIT-2K that was made there.
  TIntf<IDataTransferPITD> dMal2 = pit28Mal->GetDataTransferPITD(0, true);
  ASSERT_TRUE(dMal2);
  EXPECT_EQ(pod->PITDCount(), 0);
  EXPECT_EQ(pod->PIT2KCount(), 0);
  // Now the taxpayer's PIT-28: the spouse's PIT-28 holds the PIT/D and no
  // tax-scale return does, so that one is emptied.
  TIntf<IDataTransferPIT28> pit28Pod = set->GetPIT28(kogo_podatnika, true);
  // This return exists but holds no PIT/D, so it must be passed over when looking for the one to
  // empty.
  TIntf<IDataTransferPITSkala> mal = set->GetPITSkala(kogo_malzonka, true, rp_PIT37);
  TIntf<IDataTransferPITD> dPod = pit28Pod->GetDataTransferPITD(0, true);
  EXPECT_TRUE(dPod);
  EXPECT_EQ(pit28Mal->PITDCount(), 0);
  EXPECT_EQ(pit28Pod->PITDCount(), 1);
  // With a tax-scale return holding one, only that return is emptied.
  TIntf<IDataTransferPITD> dSkala = mal->GetDataTransferPITD(0, true);
  ASSERT_TRUE(dSkala);
  EXPECT_EQ(pit28Pod->PITDCount(), 0);
  // The holder is now the spouse's tax-scale return, so that one loses its PIT/D; the taxpayer's
  // PIT-28 had already lost its own in the step before.
  TIntf<IDataTransferPITD> dMal3 = pit28Mal->GetDataTransferPITD(0, true);
  EXPECT_TRUE(dMal3);
  EXPECT_EQ(mal->PITDCount(), 0);
  EXPECT_EQ(pit28Pod->PITDCount(), 0);
}

// The calculation set holds one PIT/D and one PIT-2K at most, and refuses
// to remove the last PIT/D while a PIT-2K exists: the return's PIT-2K goes
// first, so both sides lose both annexes together.
TEST(PITSkalaTransferTest, RemovingTheOnlyPITDTakesThePIT2KFirst) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPIT2K> k = pit->GetDataTransferPIT2K(0, true);
  ASSERT_TRUE(k);
  EXPECT_FALSE(pit->GetDataTransferPIT2K(1, true));
  ASSERT_EQ(pit->PITDCount(), 1);
  ASSERT_EQ(pit->PIT2KCount(), 1);
  // Creation is off, so this can only find the PIT/D that came with the PIT-2K.
  TIntf<IDataTransferPITD> d = pit->GetDataTransferPITD(0, false);
  ASSERT_TRUE(d);
  // The annex is removed by hand while references to both are still held, so the removal is not a
  // result of the counts reaching zero.
  Forma(pit)->RemoveChildForm(Forma(d));
  EXPECT_EQ(pit->PITDCount(), 0);
  EXPECT_EQ(pit->PIT2KCount(), 0);
  EXPECT_EQ(Ile(Calc(pit)->PITyD), 0);
  EXPECT_EQ(Ile(Calc(pit)->PITy2K), 0);
  for (TDataTransferForm* f : {Forma(k), Forma(d)}) {
    EXPECT_EQ(f->ParentForm(), nullptr);
    EXPECT_EQ(f->Form(), nullptr);
  }
  // A new pair can be made again (held, as an annex lives while referenced).
  TIntf<IDataTransferPIT2K> k2 = pit->GetDataTransferPIT2K(0, true);
  EXPECT_TRUE(k2);
  EXPECT_EQ(pit->PITDCount(), 1);
}

// An SSER has annexes of its own. Taking it off the return has to detach these too, although the
// test still holds them.
TEST(PITSkalaTransferTest, AnSSERTakesItsOwnAnnexesAlong) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferSSER> sser = pit->GetDataTransferSSER(kogo_podatnika, 0, true);
  ASSERT_TRUE(sser);
  // As with the PIT/DS above, index 1 on an empty list also makes index 0, so the calculation
  // holds two.
  TIntf<IDataTransferSSERA> a = sser->GetDataTransferSSERA(1, true);
  TIntf<IDataTransferSSEA> e = sser->GetDataTransferSSEA(0, true);
  auto* calc = dynamic_cast<TSSER*>(Forma(sser)->Form());
  ASSERT_NE(calc, nullptr);
  ASSERT_EQ(Ile(calc->SSERAy), 2);
  Forma(pit)->RemoveChildForm(Forma(sser));
  EXPECT_EQ(pit->SSERCount(kogo_podatnika), 0);
  EXPECT_EQ(Ile(Calc(pit)->SSERy->SSERyOsoby(kdPod)), 0);
  // Held annexes of the removed SSER end up without a parent and without a calculation form, as
  // the housing annexes do.
  for (TDataTransferForm* f : {Forma(a), Forma(e)}) {
    EXPECT_EQ(f->ParentForm(), nullptr);
    EXPECT_EQ(f->Form(), nullptr);
  }
}

}  // namespace

}  // namespace TDataTransferPITSkala_test
