// Form holders over a joint settlement of the tax year's real forms.

#include "engine/EConversionError.h"
#include "engine/TFormularz.h"
#include "engine/TGlobalSettings.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace THolder_test {

namespace {

// Crosses from the transfer interface to the class that implements it, which is how the tests
// reach Form() and the engine's boxes. The result is null when the reference is empty or the
// object is of another class.
TDataTransferForm* Forma(const TIntf<IDataTransferForm>& f) { return dynamic_cast<TDataTransferForm*>(f.get()); }
// Rewraps a reference to a particular form interface as one to the base form interface, so that
// forms obtained through different getters can be compared with what a holder's Formularz()
// returns.
template <class I>
TIntf<IDataTransferForm> F(const TIntf<I>& f) {
  return TIntf<IDataTransferForm>(f);
}

// The holders below a holder that are of class T.
template <class T>
std::vector<T*> HoldersOf(const THolder* h) {
  std::vector<T*> out;
  // Looks at direct children and doesn't descend, so a PIT-R held below a PIT-11 is not counted
  // when the settlement's holder is asked. The order of the result is the order of the children.
  for (int i = 0; i < h->Count(); ++i) {
    if (auto* t = dynamic_cast<T*>(h->GetItem(i))) out.push_back(t);
  }
  return out;
}

// A joint settlement; the test holds references to the forms it makes, as
// the settlement's document does in the program.
class HolderTest : public ::testing::Test {
 protected:
  // Both members refer to the same set: set gives access to the class's own methods, setIntf is
  // the reference handed to THZestaw.
  HolderTest() : set(new TDataTransferSet(rrMalzonkowRazem)) { setIntf = TIntf<IDataTransferSet>(set.get()); }

  // Passes the reference through and keeps a second one until the fixture is destroyed. A form
  // obtained without Hold lives only as long as local references and holders keep it, and the
  // release tests depend on that difference.
  template <class I>
  TIntf<I> Hold(TIntf<I> f) {
    EXPECT_TRUE(f);
    held.push_back(TIntf<IDataTransferForm>(f));
    return f;
  }
  TGlobalSettings* Settings() const { return set->Zestaw()->GlobalSettings(); }
  // An amount typed into the taxpayer's employment block of a return, so
  // that the return holds user data.
  static void Dane(const TIntf<IDataTransferPITSkala>& pit) {
    // Goes from the interface to the calculation form behind it, because the amount is typed into
    // a box of the engine and not through the transfer layer.
    auto* calc = dynamic_cast<TPITSkala*>(Forma(F(pit))->Form());
    auto* box = dynamic_cast<TPFKwotowe*>(calc->DochodyStosunekPracy->GetDochody(1)->FindMember(
        QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj")));
    // A fatal assertion leaves only this function: the calling test is marked as failed but goes
    // on.
    ASSERT_NE(box, nullptr);
    box->SetValue(Currency::FromUnits(1000));
  }

  // Members are destroyed in reverse order, so the forms in held are let go before the two
  // references to the set.
  TIntf<TDataTransferSet> set;
  TIntf<IDataTransferSet> setIntf;
  std::vector<TIntf<IDataTransferForm>> held;
};

// --- finding by match number -------------------------------------------------------------------------------

struct MatchCase {
  TKogoDane kogo;
  // Zero-based position among the matching holders. The cases show -1 giving the first match,
  // while -2 finds nothing.
  int index;
  int form;  // which of the three PIT-11 forms (in set order), -1 for none
};

class MatchTest : public HolderTest, public ::testing::WithParamInterface<MatchCase> {};

// Three PIT-11s of two persons are interleaved, so that counting by person and counting by
// position in the set give different answers.
TEST_P(MatchTest, AMatchNumberCountsTheHoldersOfTheClassAndPersonInSetOrder) {
  // Set order: taxpayer's first, spouse's first, taxpayer's second.
  TIntf<IDataTransferForm> forms[] = {
      F(Hold(set->GetPIT11(kogo_podatnika, 0, true))),
      F(Hold(set->GetPIT11(kogo_malzonka, 0, true))),
      F(Hold(set->GetPIT11(kogo_podatnika, 1, true))),
  };
  // A holder of another class stands among the children as well; it must not shift the count of
  // the PIT-11 holders.
  Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  THZestaw h(setIntf);
  // The second argument is the wish to create. With false, a miss has to come back as null.
  THPIT11* found = h.FHolder<THPIT11>(GetParam().kogo, false, GetParam().index);
  if (GetParam().form < 0) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Formularz(), forms[GetParam().form]);
  }
  // Searching never creates, and leaves the set's batch switch off.
  EXPECT_EQ(HoldersOf<THPIT11>(&h).size(), 3u);
  EXPECT_FALSE(set->GetinitializingValues());
}

// With kdPod and index 1 the spouse's form is passed over, so the second match is forms[2]; with
// kdUndef everyone counts and index 1 is forms[1]. Index 3 for kdUndef and index 1 for kdMal lie
// just past the last match and give null.
INSTANTIATE_TEST_SUITE_P(Matches, MatchTest,
                         ::testing::Values(MatchCase{kdUndef, -1, 0}, MatchCase{kdUndef, 1, 1}, MatchCase{kdUndef, 2, 2},
                                           MatchCase{kdUndef, 3, -1}, MatchCase{kdPod, 1, 2}, MatchCase{kdMal, 0, 1},
                                           MatchCase{kdMal, 1, -1}, MatchCase{kdPod, -2, -1}));

// --- the mirror ------------------------------------------------------------------------------------------

TEST_F(HolderTest, TheMirrorHoldsEachFormOnceWithAPITRBelowItsPIT11) {
  // Forms are created at three levels here: on the set, on the return and on the PIT-11. The two
  // PIT-R forms differ only in which of these they were asked from and in their person.
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  Hold(pit->GetDataTransferPITO(0, true));
  Hold(pit->GetDataTransferPITZG(kogo_malzonka, 0, true));
  auto pit11 = Hold(set->GetPIT11(kogo_podatnika, 0, true));
  auto attached = Hold(pit11->GetDataTransferPITR(0, true));
  auto alone = Hold(set->GetPITR(kogo_malzonka, 0, true));
  // The tree is built from the forms the set has at this moment, so the whole settlement is
  // prepared first.
  THZestaw h(setIntf);
  ASSERT_EQ(HoldersOf<THPITSkala>(&h).size(), 1u);
  THPITSkala* skala = h.PITSkala(kdPod);
  ASSERT_NE(skala, nullptr);
  EXPECT_EQ(h.PITSkala(kdMal), nullptr);
  EXPECT_EQ(HoldersOf<THPITO>(skala).size(), 1u);
  ASSERT_EQ(HoldersOf<THPITZG>(skala).size(), 1u);
  EXPECT_EQ(skala->FHolder<THPITZG>(kdMal)->Kogo(), kdMal);
  // The attached PIT-R is its PIT-11's; the set's own PIT-R is the set's.
  THPIT11* h11 = h.FHolder<THPIT11>(kdPod);
  ASSERT_NE(h11, nullptr);
  ASSERT_EQ(HoldersOf<THPITR>(h11).size(), 1u);
  EXPECT_EQ(HoldersOf<THPITR>(h11)[0]->Formularz(), F(attached));
  ASSERT_EQ(HoldersOf<THPITR>(&h).size(), 1u);
  EXPECT_EQ(HoldersOf<THPITR>(&h)[0]->Formularz(), F(alone));
  // Direct children are the return, the PIT-11 and the set's own PIT-R. The PIT/O, the PIT/ZG and
  // the attached PIT-R are counted under their parents, so the total is 3 and not 6.
  EXPECT_EQ(h.Count(), 3);
  EXPECT_EQ(h.RodzajRozliczenia(), rroMalzonkowRazem);
}

// Compares holder addresses before and after, since code that keeps a holder pointer across a
// second SetZestaw with the same set relies on the holder not being replaced.
TEST_F(HolderTest, ReattachingTheSameSetKeepsEveryHolderAndAddsOnlyTheNewForms) {
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  Hold(pit->GetDataTransferPITO(0, true));
  Hold(set->GetPIT11(kogo_podatnika, 0, true));
  THZestaw h(setIntf);
  THPITSkala* skala = h.PITSkala(kdPod);
  THPITO* pito = skala->FHolder<THPITO>(kdUndef);
  THPIT11* first = h.FHolder<THPIT11>(kdPod);
  ASSERT_TRUE(skala && pito && first);
  // One new form goes below the return and one below the set, so the second attachment has to find
  // additions at both levels.
  auto pitd = Hold(pit->GetDataTransferPITD(0, true));
  auto second = Hold(set->GetPIT11(kogo_malzonka, 0, true));
  h.SetZestaw(setIntf);
  EXPECT_EQ(h.PITSkala(kdPod), skala);
  EXPECT_EQ(skala->FHolder<THPITO>(kdUndef), pito);
  EXPECT_EQ(h.FHolder<THPIT11>(kdPod), first);
  EXPECT_EQ(HoldersOf<THPITO>(skala).size(), 1u);
  ASSERT_EQ(HoldersOf<THPITD>(skala).size(), 1u);
  EXPECT_EQ(HoldersOf<THPITD>(skala)[0]->Formularz(), F(pitd));
  ASSERT_NE(h.FHolder<THPIT11>(kdMal), nullptr);
  EXPECT_EQ(h.FHolder<THPIT11>(kdMal)->Formularz(), F(second));
  // The return and two PIT-11s; the PIT/O and the new PIT/D are children of the return.
  EXPECT_EQ(h.Count(), 3);
}

// --- creation, the switch and the releases ---------------------------------------------------------------

TEST_F(HolderTest, APIT37AskedAsPIT36IsSwitchedUnderANewHolderThatKeepsItsAnnexes) {
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  TIntf<IDataTransferPITO> pito = pit->GetDataTransferPITO(0, true);
  THZestaw h(setIntf);
  // From here only the holders hold the PIT/O.
  IDataTransferForm* pitoForm = pito.get();
  pito.reset();
  THPITSkala* old = h.PITSkala(kdPod);
  ASSERT_NE(old, nullptr);
  // Asking for rp_Default or for the kind the return already has is a plain search and gives the
  // present holder; only a different kind leads to the switch.
  EXPECT_EQ(h.FHolder<THPITSkala>(kdPod, false, -1, rp_Default), old);
  EXPECT_EQ(h.FHolder<THPITSkala>(kdPod, false, -1, rp_PIT37), old);
  // The return is switched although creation is not asked for. The form object stays the one pit
  // refers to and changes its kind, while its holder is replaced.
  THPITSkala* fresh = h.FHolder<THPITSkala>(kdPod, false, -1, rp_PIT36);
  ASSERT_NE(fresh, nullptr);
  // From here old serves for this comparison only, because the holder below h is now fresh.
  EXPECT_NE(fresh, old);
  EXPECT_EQ(pit->GetCzyJestem(), jestem_PIT36);
  EXPECT_EQ(fresh->Formularz(), F(pit));
  EXPECT_EQ(HoldersOf<THPITSkala>(&h).size(), 1u);
  // The PIT/O never lost its last reference: it is the same form, still on
  // the return.
  TIntf<IDataTransferPITO> still = pit->GetDataTransferPITO(0, false);
  ASSERT_TRUE(still);
  EXPECT_EQ(static_cast<IDataTransferForm*>(still.get()), pitoForm);
  ASSERT_EQ(HoldersOf<THPITO>(fresh).size(), 1u);
  EXPECT_EQ(HoldersOf<THPITO>(fresh)[0]->Formularz().get(), pitoForm);
}

TEST_F(HolderTest, AnAnnexOfTheWholeReturnAskedForTheOtherPersonIsTheHolderItHasNotASecondOne) {
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  Hold(pit->GetDataTransferPITO(0, true));
  THZestaw h(setIntf);
  THPITSkala* skala = h.PITSkala(kdPod);
  THPITO* pito = skala->FHolder<THPITO>(kdUndef);
  ASSERT_NE(pito, nullptr);
  // Takes whichever person the holder is not filed under, so the test does not depend on whom the
  // model assigns a PIT/O to.
  const TKogoDane other = pito->Kogo() == kdMal ? kdPod : kdMal;
  // Creation is allowed here, and the existing holder must still win over making a second one.
  EXPECT_EQ(skala->FHolder<THPITO>(other, true, 0), pito);
  EXPECT_EQ(HoldersOf<THPITO>(skala).size(), 1u);
}

TEST_F(HolderTest, FormsMadeWhileAttachedCarryTheMarkAndOnlyTheQuestionnairesOwnAnnexesAreReleased) {
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  THZestaw h(setIntf);
  // Attaching the set turns the switch on. The return was made before that, so it carries no mark,
  // unlike the two forms created below.
  EXPECT_TRUE(Settings()->ZeznawikControl());
  THPITSkala* skala = h.PITSkala(kdPod);
  EXPECT_FALSE(skala->Form()->CreatedByZeznawik());
  THPITO* pito = skala->FHolder<THPITO>(kdUndef, true, 0);
  THPIT11* pit11 = h.FHolder<THPIT11>(kdMal, true, 0);
  ASSERT_TRUE(pito && pit11);
  EXPECT_TRUE(pito->Form()->CreatedByZeznawik());
  EXPECT_TRUE(pit11->Form()->CreatedByZeznawik());
  EXPECT_FALSE(set->GetinitializingValues());
  // Keeps the PIT-11 form alive after the holders are gone, so that its mark can still be read at
  // the end.
  TIntf<IDataTransferForm> pit11Form = pit11->Formularz();
  h.ReleaseFormsCreatedByZeznawik();
  // The questionnaire's PIT/O is gone from the settlement; the PIT-11 (an
  // information form) and the user's return stay.
  EXPECT_FALSE(pit->GetDataTransferPITO(0, false));
  EXPECT_EQ(h.PITSkala(kdPod), skala);
  EXPECT_EQ(HoldersOf<THPITO>(skala).size(), 0u);
  EXPECT_EQ(h.FHolder<THPIT11>(kdMal), pit11);
  // Detaching clears the marks of what was held and the switch.
  h.SetZestaw(nullptr);
  EXPECT_EQ(h.Count(), 0);
  EXPECT_FALSE(Settings()->ZeznawikControl());
  EXPECT_FALSE(Forma(pit11Form)->Form()->CreatedByZeznawik());
}

struct EmptyCase {
  const char* name;
  bool brData;
};

class ReleaseEmptyTest : public HolderTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(ReleaseEmptyTest, APITBStaysOnlyForAPITBROfItsPersonWithData) {
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  Dane(pit);
  // The two annexes are not passed to Hold, because a reference left in held would keep them in
  // the settlement after their holders are released.
  TIntf<IDataTransferPITB> pitb = pit->GetDataTransferPITB(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITBR> pitbr = pit->GetDataTransferPITBR(kogo_podatnika, 0, true);
  ASSERT_TRUE(pitb && pitbr);
  auto* rodzaj = dynamic_cast<TPFTekst*>(
      Forma(F(pitb))->Form()->FindMember(QStringLiteral("PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_RodzajDG")));
  ASSERT_NE(rodzaj, nullptr);
  // The PIT/B gets a text of its own in both cases, so its own data cannot be what decides: with
  // an empty PIT/BR it goes all the same, with 500 entered there it stays.
  rodzaj->SetValue(QStringLiteral("handel"));
  if (GetParam().brData) {
    auto* koszt = dynamic_cast<TPFKwotowe*>(
        Forma(F(pitbr))->Form()->FindMember(QStringLiteral("PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1")));
    ASSERT_NE(koszt, nullptr);
    koszt->SetValue(Currency::FromUnits(500));
  }
  THZestaw h(setIntf);
  // The resets must follow the construction of h. Done earlier, they would drop the last
  // references and the annexes would be gone before a holder took them.
  pitb.reset();
  pitbr.reset();
  THPITSkala* skala = h.PITSkala(kdPod);
  ASSERT_EQ(HoldersOf<THPITB>(skala).size(), 1u);
  // The two annexes are judged together: they are both released or both kept.
  h.ReleaseAllEmptyForms();
  EXPECT_EQ(h.PITSkala(kdPod), skala);  // the return has data of its own
  EXPECT_EQ(HoldersOf<THPITB>(skala).size(), GetParam().brData ? 1u : 0u);
  EXPECT_EQ(HoldersOf<THPITBR>(skala).size(), GetParam().brData ? 1u : 0u);
  // A released annex leaves the settlement with its last reference.
  EXPECT_EQ(static_cast<bool>(pit->GetDataTransferPITB(kogo_podatnika, 0, false)), GetParam().brData);
}

INSTANTIATE_TEST_SUITE_P(PITBR, ReleaseEmptyTest,
                         ::testing::Values(EmptyCase{"EmptyPITBR", false}, EmptyCase{"PITBRWithData", true}),
                         [](const ::testing::TestParamInfo<EmptyCase>& i) { return std::string(i.param.name); });

TEST_F(HolderTest, EmptyInformationFormsStayAndOtherEmptyFormsGo) {
  Hold(set->GetPIT11(kogo_podatnika, 0, true));
  Hold(set->GetPIT8C(kogo_malzonka, 0, true));
  // Left out of held, so that after the reset below the holder has the last reference and
  // releasing it removes the form.
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  THZestaw h(setIntf);
  pit38.reset();
  ASSERT_EQ(h.Count(), 3);
  h.ReleaseAllEmptyForms();
  // The PIT-11 and the PIT-8C hold no data either, yet they stay; only the PIT-38 goes, which
  // takes the count from 3 to 2.
  EXPECT_EQ(h.Count(), 2);
  EXPECT_EQ(HoldersOf<THPIT38>(&h).size(), 0u);
  // The argument false asks without creating, so an empty result means that the form has left the
  // set.
  EXPECT_FALSE(set->GetPIT38(kogo_podatnika, false));
}

// --- identifiers and kinds -------------------------------------------------------------------------------

TEST_F(HolderTest, SupportsGUIDStringReadsTheTextAndAsksTheForm) {
  auto pit = Hold(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  IInterface* form = pit.get();
  EXPECT_TRUE(SupportsGUIDString(form, QStringLiteral("{ED2BB28C-252F-41E2-9403-215A04B2D74F}")));
  EXPECT_TRUE(SupportsGUIDString(form, QStringLiteral("{ed2bb28c-252f-41e2-9403-215a04b2d74f}")));
  EXPECT_FALSE(SupportsGUIDString(form, QStringLiteral("{3562875B-0BA5-4F8B-AC06-042410EAB567}")));
  TIntf<IInterface> intf;
  // This overload also hands out the interface it found, which the next line casts to compare it
  // with the form itself.
  EXPECT_TRUE(SupportsGUIDString(form, QStringLiteral("{6F204C56-A67C-42C6-9558-D763977C4A45}"), intf));
  EXPECT_EQ(dynamic_cast<IDataTransferForm*>(intf.get()), static_cast<IDataTransferForm*>(pit.get()));
  // With a well-formed identifier a null object is simply an object that does not support it, so
  // the answer is false and nothing is thrown.
  EXPECT_FALSE(SupportsGUIDString(nullptr, QStringLiteral("{ED2BB28C-252F-41E2-9403-215A04B2D74F}")));
  // Among the bad texts are one without braces, one whose last group is a digit short and one that
  // is not hexadecimal.
  for (const char* bad : {"", "ED2BB28C-252F-41E2-9403-215A04B2D74F", "{ED2BB28C-252F-41E2-9403-215A04B2D74}", "{PIT-37}"}) {
    EXPECT_THROW(SupportsGUIDString(form, QString::fromLatin1(bad)), EConversionError) << bad;
    // Null changes nothing here: the text is read before the object is looked at, so a malformed
    // identifier throws in both cases.
    EXPECT_THROW(SupportsGUIDString(nullptr, QString::fromLatin1(bad)), EConversionError) << bad;
  }
}

// A converter that allows only the kinds it is given.
class TAllowing : public ISettlementConverter {
 public:
  explicit TAllowing(std::vector<TDataTransfer_RodzajRozliczenia> pAllowed) : FAllowed(std::move(pAllowed)) {}
  QString CheckConversionTo(TDataTransfer_RodzajRozliczenia pRodzaj, bool) override {
    return std::find(FAllowed.begin(), FAllowed.end(), pRodzaj) != FAllowed.end() ? QString()
                                                                                  : QStringLiteral("nie");
  }
  // Only the check above matters to the list of available kinds, so no settlement is produced.
  TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia) override { return nullptr; }

 private:
  std::vector<TDataTransfer_RodzajRozliczenia> FAllowed;
};

TEST_F(HolderTest, TheAvailableKindsAreTheCurrentOneAndThoseTheSettlementConvertsTo) {
  // Without a set there is no current kind and nothing to convert, so none of the four kinds is
  // ruled out.
  THZestaw detached;
  detached.UpdateAvaibleRodzajRozliczenia();
  for (TEnumRodzajRozliczenia k : {rroPodatnika, rroOsobySamotnieWychowujacejDziecko, rroMalzonkowRazem, rroMalzonkowOsobno}) {
    EXPECT_TRUE(detached.AvaibleRodzajRozliczenia().Contains(k)) << int(k);
  }
  THZestaw h(setIntf);
  // Without the conversion only the current kind.
  RegisterSettlementConverterFactory({});
  h.UpdateAvaibleRodzajRozliczenia();
  TEnumRodzajRozliczeniaSet only;
  only.Include(rroMalzonkowRazem);
  EXPECT_EQ(h.AvaibleRodzajRozliczenia(), only);
  // The converter allows two kinds, one of which is the current one. The other two kinds are
  // refused with a text and must be missing from the result.
  RegisterSettlementConverterFactory(
      [](TDataTransferSet&) { return std::make_unique<TAllowing>(std::vector{rrMalzonkowOsobno, rrMalzonkowRazem}); });
  h.UpdateAvaibleRodzajRozliczenia();
  // The registration belongs to the program and not to the holder, so it is withdrawn right after
  // the update. Otherwise later tests would meet this converter.
  RegisterSettlementConverterFactory({});
  only.Include(rroMalzonkowOsobno);
  EXPECT_EQ(h.AvaibleRodzajRozliczenia(), only);
}

}  // namespace

}  // namespace THolder_test
