/*
 * Drives a TDataTransferSet through its public calls and compares the answers with the calculation
 * set behind it, reached through Zestaw(). The form getters end in a bool that allows creation, so
 * the tests create with true and then look up with false to learn what the set holds. A form
 * handed out leaves its slot when its last holder lets go, which is why tests that look a form up
 * again keep it in a local. PowiazKwote replaces the real box bindings by a single known one, so
 * bindings can be counted and box numbers foreseen. The loading test puts a recording box into a
 * PIT-16A and reads the order of the steps through the file-wide gZapis.
 */
#include "engine/TGlobalSettings.h"
#include "engine/TPFTekst.h"
#include "forms/pit16a/uPIT16A.h"
#include "forms/pit38/UPIT38.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Limity.h"
#include "testing/taxyear/TaxyearTesting.h"
#include "transfer/tests/PITTransferTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace TDataTransferSet_test {

using namespace pit_transfer_test;

namespace {

// Binds one box of each form, its document number, as box 10 (instead of
// the form's own binding) and records which classes were bound.
void PowiazKwote(TDataTransferSet* pSet, QStringList* pZapis) {
  // Keeps the bare pointer, so the list has to outlive later bindings, the rebinding on a switch
  // of kind included. The class name is noted before the box is looked up, so a form without that
  // box still counts as bound.
  auto proc = [pZapis](TFormularz* f, TDataTransferForm* form) {
    if (pZapis) pZapis->append(form->FormClassName());
    TFormNode* pole = f ? f->FindMember(QStringLiteral("NrDokumentu")) : nullptr;
    // A null form, a missing member and a member of another type all give a null pointer here; the
    // form then simply gets no box 10.
    if (auto* kwota = dynamic_cast<TPoleFormularza*>(pole)) form->Add(10, kwota, QStringLiteral("TEST.Kwota.Kwota"));
  };
  for (const char* k : {"TDataTransferPIT36L", "TDataTransferPIT38", "TDataTransferPIT28", "TDataTransferPIT16A",
                        "TDataTransferPIT19A", "TDataTransferZAP3", "TDataTransferZAP3Old", "TDataTransferPITCFC",
                        "TDataTransferPIT11", "TDataTransferPITR", "TDataTransferPIT40A11A", "TDataTransferPIT8C",
                        "TDataTransferPITOP", "TDataTransferPITSkala", "TDataTransferUPOA",
                        "TDataTransferPITOPBIS", "TDataTransferPITWZ"}) {
    // A form is bound while it is being made, so the names must be registered before the first
    // getter call that creates.
    pSet->Powiazania().Rejestruj(QString::fromLatin1(k), proc);
  }
}

// --- kinds ---------------------------------------------------------------------------------------

struct RodzajCase {
  TDataTransfer_RodzajRozliczenia created;
  // Differs from created for rrUndefined alone: a set made with it reports rrPodatnika.
  TDataTransfer_RodzajRozliczenia reported;
  // The calculation set has its own enumeration, so the translation between the two is checked as
  // well.
  TEnumRodzajRozliczenia calc;
};

class RodzajTest : public ::testing::TestWithParam<RodzajCase> {};

TEST_P(RodzajTest, TheKindGoesBothWays) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(GetParam().created));
  EXPECT_EQ(set->GetRodzajRozliczenia(), GetParam().reported);
  EXPECT_EQ(set->Zestaw()->_RodzajRozliczenia(), GetParam().calc);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RodzajTest,
    ::testing::Values(RodzajCase{rrUndefined, rrPodatnika, rroPodatnika},
                      RodzajCase{rrPodatnika, rrPodatnika, rroPodatnika},
                      RodzajCase{rrOsobySamotnieWychowujacejDziecko, rrOsobySamotnieWychowujacejDziecko,
                                 rroOsobySamotnieWychowujacejDziecko},
                      RodzajCase{rrMalzonkowRazem, rrMalzonkowRazem, rroMalzonkowRazem},
                      RodzajCase{rrMalzonkowOsobno, rrMalzonkowOsobno, rroMalzonkowOsobno}));

// No form is requested here, so whatever the lookups find was put in place by the constructor.
TEST(DataTransferSetTest, CreationBindsTheTaxParameterAndTheBoxNumberLookup) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferParams> params = set->Params();
  EXPECT_DOUBLE_EQ(params->GetDouble(QStringLiteral("LimitDochodNiePowodujacyZaplatyPodatku"), 2017),
                   static_cast<double>(Tq2017::LimitPodatkowyEx(lpLimitDochodNiePowodujacyZaplatyPodatku, 2017)));
  // The comparison above would also hold with 0 on both sides; this line rules that out.
  EXPECT_GT(params->GetDouble(QStringLiteral("LimitDochodNiePowodujacyZaplatyPodatku"), 2017), 0);
  // A year without the limit and an unknown parameter name both answer exactly 0, so a caller
  // cannot tell them apart from a limit of zero.
  EXPECT_EQ(params->GetDouble(QStringLiteral("LimitDochodNiePowodujacyZaplatyPodatku"), 2016), 0);
  EXPECT_EQ(params->GetDouble(QStringLiteral("InnyLimit"), 2017), 0);
  // Stops the test here, because the next line dereferences the settings.
  ASSERT_NE(PITGlobalSettings(set->Zestaw()), nullptr);
  EXPECT_NE(PITGlobalSettings(set->Zestaw())->AnalyticFieldNumbers(), nullptr);
  // The real forms are registered with the calculation set.
  for (const char* k : {"TPITSkala", "TPIT11", "TPITR", "TPIT40A11A", "TPIT8C", "TPITO", "TPITD", "TPIT2K",
                        "TORDZU", "TPITOP"}) {
    EXPECT_FALSE(set->Zestaw()->FormularzClassByName(QString::fromLatin1(k)).IsNull()) << k;
  }
}

// Pairs each setter with two readers, the set's own getter and the calculation set's, so a value
// cached in the set without being passed on would be noticed.
TEST(DataTransferSetTest, FlagsReadAndWriteTheCalculationSet) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  struct Flag {
    std::function<void(bool)> set;
    std::function<bool()> get;
    std::function<bool()> calc;
  };
  // A bare pointer that stays valid because nothing in this test clears the set or changes its
  // kind.
  TZestawFormularzy* z = set->Zestaw();
  const Flag flags[] = {
      {[&](bool v) { set->SetBuforDanychIdentyfikacyjnychAktywny(v); },
       [&] { return set->GetBuforDanychIdentyfikacyjnychAktywny(); },
       [&] { return z->GetBuforDanychIdentyfikacyjnychAktywny(); }},
      {[&](bool v) { set->SetKomunikatyDanychIdentyfikacyjnychAktywne(v); },
       [&] { return set->GetKomunikatyDanychIdentyfikacyjnychAktywne(); },
       [&] { return z->GetKomunikatyDanychIdentyfikacyjnychAktywne(); }},
      {[&](bool v) { set->SetKomunikatyNaZakladcePodsumowaniaAktywne(v); },
       [&] { return set->GetKomunikatyNaZakladcePodsumowaniaAktywne(); },
       [&] { return z->GetKomunikatyNaZakladcePodsumowaniaAktywne(); }},
      {[&](bool v) { set->SetZeznawikAktywny(v); }, [&] { return set->GetZeznawikAktywny(); },
       [&] { return z->GetZeznawikAktywny(); }},
      {[&](bool v) { set->SetSynchronizationEnabled(v); }, [&] { return set->GetSynchronizationEnabled(); },
       [&] { return z->SynchronizationEnabled(); }},
      {[&](bool v) { set->SetAutoClearShortLock(v); }, [&] { return set->GetAutoClearShortLock(); },
       [&] { return z->AutoClearShortLock(); }},
      {[&](bool v) { set->SetCheckAllErrors(v); }, [&] { return set->GetCheckAllErrors(); },
       [&] { return z->CheckAllErrors(); }},
  };
  for (const Flag& f : flags) {
    // Writing true and then false makes at least one of the two writes a real change, whatever the
    // flag was at the start.
    for (bool v : {true, false}) {
      f.set(v);
      EXPECT_EQ(f.get(), v);
      EXPECT_EQ(f.calc(), v);
    }
  }
  set->SetOPP_DefaultKRS(QStringLiteral("0000012345"));
  set->SetOPP_DefaultName(QStringLiteral("Fundacja"));
  // The number is read on the calculation side and the name through the set's getter, so the two
  // setters are checked from opposite ends.
  EXPECT_EQ(z->OPP_DefaultKRS->Value(), QStringLiteral("0000012345"));
  EXPECT_EQ(set->GetOPP_DefaultName(), QStringLiteral("Fundacja"));
}

// --- single-form and list getters ---------------------------------------------------------------

using TGetter = std::function<TIntf<IDataTransferForm>(TDataTransferSet*, TKogoDanePIT, int, bool)>;

struct GetterCase {
  const char* name;
  TGetter get;
  bool list;      // a list (Index counts), else a single form
  // Compared only when hasKind is true.
  TPITy kind;
  bool hasKind;   // the form has a kind
  int accepted = 3;  // forms of the list the calculation set accepts
  // The list belongs to the whole settlement, so its getter takes no person, and its forms keep
  // form index 0.
  bool setWide = false;
};

// The getter's name serves both as the call and, through #G, as the test's name, so the two cannot
// drift apart.
#define SINGLE(G, K) \
  GetterCase{#G, [](TDataTransferSet* s, TKogoDanePIT k, int, bool c) { return TIntf<IDataTransferForm>(s->G(k, c)); }, false, K, true}
#define SINGLE_NOKIND(G) \
  GetterCase{#G, [](TDataTransferSet* s, TKogoDanePIT k, int, bool c) { return TIntf<IDataTransferForm>(s->G(k, c)); }, false, PIT16A, false}
#define LIST(G, K, N) \
  GetterCase{#G, [](TDataTransferSet* s, TKogoDanePIT k, int i, bool c) { return TIntf<IDataTransferForm>(s->G(k, i, c)); }, true, K, true, N}
// Leaves the person unnamed because these getters have no such parameter, and expects 3 accepted
// forms: a request for index 2 makes 0, 1 and 2.
#define SETLIST(G, K, H) \
  GetterCase{#G, [](TDataTransferSet* s, TKogoDanePIT, int i, bool c) { return TIntf<IDataTransferForm>(s->G(i, c)); }, true, K, H, 3, true}

// Also walked by the test of Clear below, so a case added here is checked there too.
const GetterCase kGetters[] = {
    SINGLE(GetPIT36L, PIT36L), SINGLE(GetPIT38, PIT38), SINGLE(GetPIT28, PIT28), SINGLE(GetPIT16A, PIT16A),
    SINGLE(GetPIT19A, PIT19A), SINGLE_NOKIND(GetZAP3), SINGLE_NOKIND(GetZAP3Old), LIST(GetPITCFC, PITCFC, 3),
    LIST(GetPIT11, PIT11, 3), LIST(GetPITR, PITR, 3), LIST(GetPIT40A11A, PIT40A11A, 3), LIST(GetPIT8C, PIT8C, 3),
    // One PIT-OP a person: the further ones are refused, empty forms.
    LIST(GetPITOP, PITOP, 1), SETLIST(GetUPOA, UPOA, true), SETLIST(GetPITOPBIS, PIT16A, false),
    SETLIST(GetPITWZ, PIT16A, false),
};

class GetterTest : public ::testing::TestWithParam<GetterCase> {
 protected:
  void SetUp() override {
    set = NowyZestaw(rrPodatnika);
    PowiazKwote(set.get(), &zapis);
  }
  TIntf<TDataTransferSet> set;
  // The binding procedure holds a pointer to this list, so it lives in the fixture and not in
  // SetUp.
  QStringList zapis;
};

// The indexes stand for below the list, its first place and past it; a getter without an index is
// just asked three times.
TEST_P(GetterTest, WithoutCreationNothingIsMade) {
  const GetterCase& c = GetParam();
  for (int index : {-1, 0, 1}) EXPECT_FALSE(c.get(set.get(), kogo_podatnika, index, false)) << index;
  EXPECT_EQ(set->FormCount(), 0);
  EXPECT_TRUE(zapis.isEmpty());
}

// Asking for index 2 fills the list from the start. GetPIT11 gives 3 forms in the set and 3
// bindings; GetPITOP gives 1 of each, because the forms for 1 and 2 are refused and neither
// counted nor bound.
TEST_P(GetterTest, CreationFillsUpToTheIndexAndBindsEachForm) {
  const GetterCase& c = GetParam();
  const int index = c.list ? 2 : 0;
  TIntf<IDataTransferForm> form = c.get(set.get(), kogo_podatnika, index, true);
  ASSERT_TRUE(form);
  // A form lives while it is held: hold the ones made before it.
  std::vector<TIntf<IDataTransferForm>> held;
  for (int i = 0; i < index; ++i) held.push_back(c.get(set.get(), kogo_podatnika, i, false));
  const int made = c.list ? c.accepted : 1;
  EXPECT_EQ(set->FormCount(), made);
  EXPECT_EQ(zapis.size(), made);
  // Holds for a refused form too: in the GetPITOP case this is the form for index 2.
  EXPECT_TRUE(form->GetToInitValues());
  // Every form of a person's list made by one call carries the index asked for.
  EXPECT_EQ(form->GetFormIndex(), c.setWide ? 0 : index);
  if (c.list && !c.setWide) {
    // The form in place 0 answers 2 here, so GetFormIndex cannot be used as a position in the
    // list.
    EXPECT_EQ(held.front()->GetFormIndex(), index);
  }
  // The same form again, with and without creation; past the end nothing.
  EXPECT_EQ(c.get(set.get(), kogo_podatnika, index, true), form);
  EXPECT_EQ(c.get(set.get(), kogo_podatnika, index, false), form);
  if (c.list) {
    EXPECT_FALSE(c.get(set.get(), kogo_podatnika, index + 1, false));
    // A negative index is turned down even when creation is allowed, whereas an index past the end
    // would have made a form.
    EXPECT_FALSE(c.get(set.get(), kogo_podatnika, -1, true));
  }
  // The repeated requests above added nothing, the one with creation allowed included.
  EXPECT_EQ(set->FormCount(), made);
  auto* f_ = dynamic_cast<TDataTransferForm_*>(form.get());
  ASSERT_NE(f_, nullptr);
  // An out parameter without a starting value, so it is compared only in the cases where IPIT
  // should answer true.
  TPITy kind;
  EXPECT_EQ(f_->IPIT(kind), c.hasKind);
  if (c.hasKind) {
    EXPECT_EQ(kind, c.kind);
  }
}

// gtest wants parameter names that are unique and made of letters, digits and underscores; the
// getter names meet both demands.
INSTANTIATE_TEST_SUITE_P(Getters, GetterTest, ::testing::ValuesIn(kGetters),
                         [](const ::testing::TestParamInfo<GetterCase>& i) { return std::string(i.param.name); });

// PIT-36 and PIT-37 share one object for a person, and the last argument picks the kind. A
// creating call that names the other kind turns the existing object over instead of adding a
// second one.
TEST(DataTransferSetTest, PITSkalaWithItsKinds) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  QStringList zapis;
  PowiazKwote(set.get(), &zapis);
  EXPECT_FALSE(set->GetPITSkala(kogo_podatnika, false, rp_Default));
  TIntf<IDataTransferPITSkala> pit36 = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  ASSERT_TRUE(pit36);
  EXPECT_EQ(pit36->GetCzyJestem(), jestem_PIT36);
  EXPECT_EQ(zapis.size(), 1);
  // The slot is filled, but a lookup that names the other kind finds nothing and leaves the object
  // as it is.
  EXPECT_FALSE(set->GetPITSkala(kogo_podatnika, false, rp_PIT37));
  EXPECT_EQ(set->GetPITSkala(kogo_podatnika, false, rp_Default), pit36);
  EXPECT_EQ(set->GetPITSkala(kogo_podatnika, false, rp_PIT36), pit36);
  // A switch: the same object, its items released and bound again.
  TDataTransferForm* form = Forma(pit36);
  // Taken before the switch to show that the old items went away: had they stayed, the second
  // binding would leave more than this number.
  const int items = form->ItemCount();
  ASSERT_GT(items, 0);
  TIntf<IDataTransferPITSkala> pit37 = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  EXPECT_EQ(pit37, pit36);
  EXPECT_EQ(pit37->GetCzyJestem(), jestem_PIT37);
  EXPECT_EQ(form->ItemCount(), items);
  EXPECT_EQ(zapis.size(), 2);
  // rp_Default never switches.
  EXPECT_EQ(set->GetPITSkala(kogo_podatnika, true, rp_Default)->GetCzyJestem(), jestem_PIT37);
  EXPECT_EQ(zapis.size(), 2);
}

struct GetPITCase {
  TPITy kind;
  TKogoDanePIT kogo;
  int index;
  bool found;
};

class GetPITTest : public ::testing::TestWithParam<GetPITCase> {};

// Creation is allowed in these calls, so an empty answer means that the kind or the index is
// turned down. PIT28 at index 1 fails because a person has one such form, while PITCFC at index 1
// succeeds because it is a list. PIT11 has a getter of its own but cannot be had through GetPIT.
TEST_P(GetPITTest, DispatchesTheFirstNineKindsOnly) {
  // The cases for kogo_malzonka need a settlement kind in which the spouse may have forms.
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowOsobno);
  const GetPITCase& c = GetParam();
  TIntf<IDataTransferForm> form = set->GetPIT(c.kind, c.kogo, c.index, true);
  EXPECT_EQ(static_cast<bool>(form), c.found);
  // The cases that expect no form are finished at this point.
  if (!form) return;
  TPITy kind;
  ASSERT_TRUE(dynamic_cast<TDataTransferForm_*>(form.get())->IPIT(kind));
  EXPECT_EQ(kind, c.kind);
  EXPECT_EQ(form->KogoForm(), c.kogo == kogo_podatnika ? kdtPod : kdtMal);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GetPITTest,
    ::testing::Values(GetPITCase{PIT16A, kogo_podatnika, 0, true}, GetPITCase{PIT19A, kogo_malzonka, 0, true},
                      GetPITCase{PIT28, kogo_podatnika, 0, true}, GetPITCase{PIT28, kogo_podatnika, 1, false},
                      GetPITCase{PIT36, kogo_malzonka, 0, true}, GetPITCase{PIT37, kogo_podatnika, 0, true},
                      GetPITCase{PIT37, kogo_podatnika, 1, false}, GetPITCase{PIT36L, kogo_podatnika, 0, true},
                      GetPITCase{PIT38, kogo_podatnika, 0, true}, GetPITCase{PITCFC, kogo_podatnika, 1, true},
                      GetPITCase{PITB, kogo_podatnika, 0, false}, GetPITCase{PIT11, kogo_podatnika, 0, false},
                      GetPITCase{UPOA, kogo_podatnika, 0, false}));

// Spouses settling jointly have one return between them. The request for the spouse creates it in
// the taxpayer's slot, where the lookup without creation then finds the same object, with kdtPod
// as its owner.
TEST(DataTransferSetTest, JointSettlementAnswersTheTaxpayersReturnForTheSpouse) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferForm> form = set->GetPIT(PIT37, kogo_malzonka, 0, true);
  ASSERT_TRUE(form);
  EXPECT_EQ(form, TIntf<IDataTransferForm>(set->GetPITSkala(kogo_podatnika, false, rp_Default)));
  EXPECT_EQ(form->KogoForm(), kdtPod);
}

// --- refusals, Clear and the change of kind ----------------------------------------------------------------

TEST(DataTransferSetTest, ARefusedFormIsAnEmptyFormOutsideTheSet) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  QStringList zapis;
  PowiazKwote(set.get(), &zapis);
  // A refusal is not a null answer: the caller gets a real object without a calculation form,
  // boxes or bindings. Code that has to tell the two apart must look at Form() or at the error
  // left on the calculation set.
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_malzonka, true);
  ASSERT_TRUE(pit38);
  EXPECT_EQ(Forma(pit38)->Form(), nullptr);
  EXPECT_EQ(pit38->ItemCount(), 0);
  EXPECT_TRUE(zapis.isEmpty());
  // Never one of the set's forms, so never saved, shown or sent.
  EXPECT_EQ(set->FormCount(), 0);
  EXPECT_EQ(set->Zestaw()->LastError(), 2);
  EXPECT_EQ(set->Zestaw()->LastErrorMessage(),
            QStringLiteral("Niedozwolone tworzenie formularzy małżonka w rozliczeniu tego rodzaju"));
  // While somebody holds it, the refused form is still found in its slot, although FormCount
  // leaves it out.
  EXPECT_EQ(set->GetPIT38(kogo_malzonka, false), pit38);
  // Its annex lists cannot grow.
  EXPECT_FALSE(pit38->GetDataTransferPITZG(0, true));
  // Released, it leaves its slot.
  pit38.reset();
  EXPECT_FALSE(set->GetPIT38(kogo_malzonka, false));
}

TEST(DataTransferSetTest, AfterClearEveryGetterAndFlagAnswersNothing) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  // Held across Clear to show that the object outlives it, but cut off from its calculation form
  // and emptied of items.
  TIntf<IDataTransferPIT11> held = set->GetPIT11(kogo_podatnika, 0, true);
  set->Clear();
  EXPECT_EQ(set->Zestaw(), nullptr);
  EXPECT_EQ(set->FormCount(), 0);
  EXPECT_EQ(Forma(held)->Form(), nullptr);
  EXPECT_EQ(held->ItemCount(), 0);
  // Creation is asked for and still nothing comes back, since there is no calculation set left to
  // make a form in.
  for (const GetterCase& c : kGetters) EXPECT_FALSE(c.get(set.get(), kogo_podatnika, 0, true)) << c.name;
  EXPECT_FALSE(set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  EXPECT_FALSE(set->GetPIT(PIT37, kogo_podatnika, 0, true));
  EXPECT_FALSE(set->GetCalcEnabled());
  EXPECT_FALSE(set->GetSynchronizationEnabled());
  EXPECT_FALSE(set->GetLoadingData());
  EXPECT_FALSE(set->GetZeznawikAktywny());
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrUndefined);
  EXPECT_EQ(set->GetOPP_DefaultKRS(), QString());
  EXPECT_EQ(set->ErrorCount(), 0);
  // These calls have no result to compare; they pass by returning normally although Zestaw() is
  // null.
  set->SetZeznawikAktywny(true);
  set->SetLoadingData(true);
  set->SetLoadingData(false);
  set->Calculate();
  set->DeepEmpty();
  // Both steps of the chain are used without a null check, so the person and the identifier must
  // still exist after Clear and merely be empty.
  EXPECT_TRUE(set->GetPodatnik(kogo_podatnika)->GetNrIdent()->GetIsEmpty());
}

TEST(DataTransferSetTest, ChangingTheKindKeepsFormsOnlyForTheSameKind) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowOsobno);
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_malzonka, true);
  TIntf<IDataTransferPIT11> pit11 = set->GetPIT11(kogo_podatnika, 1, true);
  // The spouse's PIT-38 and two PIT-11 forms, since asking for index 1 made index 0 as well.
  ASSERT_EQ(set->FormCount(), 3);
  // Good for comparing until the kind changes below; that change discards this calculation set.
  TZestawFormularzy* calc = set->Zestaw();
  set->SetRodzajRozliczenia(rrMalzonkowOsobno);
  EXPECT_EQ(set->FormCount(), 3);
  EXPECT_EQ(set->Zestaw(), calc);
  ZmienRodzaj(set.get(), rrPodatnika);
  EXPECT_EQ(set->FormCount(), 0);
  // The calculation set in use after the change starts without forms, so nothing of the old
  // settlement is carried over.
  EXPECT_EQ(set->Zestaw()->GetCountWithoutCalcInvok(), 0);
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
  EXPECT_FALSE(set->GetPIT38(kogo_malzonka, false));
  // The form still held elsewhere let go of the discarded calculation set.
  EXPECT_EQ(Forma(pit38)->Form(), nullptr);
  EXPECT_TRUE(set->GetPIT38(kogo_podatnika, true));
}

// --- removal ----------------------------------------------------------------------------------------------

struct RemoveCase {
  // Given with each RemoveForm call, whereas noRemoveForms is a switch on the whole set.
  bool onlyTransfer;
  bool noRemoveForms;
  // True only when both flags are off; either of them is enough to keep the calculation form.
  bool calcRemoved;
};

class RemoveFormTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveFormTest, TheCalculationFormGoesUnlessKept) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferZAP3Old> zap3 = set->GetZAP3Old(kogo_podatnika, true);
  TIntf<IDataTransferForm> zg = pit38->GetDataTransferPITZG(0, true);
  // Fetched before the removal and used afterwards only in the cases that keep the calculation
  // form; in the other case it is gone.
  auto* calc38 = dynamic_cast<TPIT38*>(Forma(pit38)->Form());
  ASSERT_NE(calc38, nullptr);
  ASSERT_EQ(calc38->InnePrzychody->PITyZG->GetCountWithoutCalcInvok(), 1);
  set->SetNoRemoveForms(GetParam().noRemoveForms);
  for (TDataTransferForm* f : {Forma(pit38), Forma(zap3)}) set->RemoveForm(f, GetParam().onlyTransfer);
  // The transfer side is emptied whatever the flags say, and even though pit38 and zap3 are still
  // held.
  EXPECT_EQ(set->FormCount(), 0);
  EXPECT_FALSE(set->GetZAP3Old(kogo_podatnika, false));
  EXPECT_FALSE(set->GetPIT38(kogo_podatnika, false));
  EXPECT_EQ(pit38->GetDataTransferPITZG(0, false), nullptr);
  // The annex is held here and so survives, but it no longer points at the removed return.
  EXPECT_EQ(Forma(zg)->ParentForm(), nullptr);
  // The 2 are the PIT-38 and the ZAP-3; the annex is counted in the PIT-38's own PITyZG list.
  EXPECT_EQ(set->Zestaw()->GetCountWithoutCalcInvok(), GetParam().calcRemoved ? 0 : 2);
  if (!GetParam().calcRemoved) {
    EXPECT_EQ(calc38->InnePrzychody->PITyZG->GetCountWithoutCalcInvok(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, RemoveFormTest,
                         ::testing::Values(RemoveCase{false, false, true}, RemoveCase{true, false, false},
                                           RemoveCase{false, true, false}, RemoveCase{true, true, false}));

TEST(DataTransferSetTest, ReleasingAnUnheldFormWithoutDataTransferDestroysIt) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  // Index 0 is made and never held; index 1 is held until just before.
  set->GetPIT11(kogo_podatnika, 1, true);
  TIntf<IDataTransferPIT38> held = set->GetPIT38(kogo_podatnika, true);
  // The temporary holding index 1 ended with its statement, and that form left with it. What
  // remains is PIT-11 index 0, which nobody has held yet, and the held PIT-38.
  ASSERT_EQ(set->FormCount(), 2);
  set->RemoveFormWithoutDataTransfer();
  EXPECT_EQ(set->FormCount(), 1);
  EXPECT_EQ(set->GetForms(0), TIntf<IDataTransferForm>(held));
  // The calculation form of the removed PIT-11 went too, leaving that of the PIT-38.
  EXPECT_EQ(set->Zestaw()->GetCountWithoutCalcInvok(), 1);
}

// --- the recalculation hand-off ----------------------------------------------------------------------------

TEST(DataTransferSetTest, CalculateHandsTheChangedBoxesToTheirForms) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  PowiazKwote(set.get(), nullptr);
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferPIT16A> pit16 = set->GetPIT16A(kogo_podatnika, true);
  // This calculation and the two reads use up whatever making the forms had marked as changed;
  // without them it could mix with the change made below.
  set->Calculate();
  pit38->GetCalcNrPolList();
  pit16->GetCalcNrPolList();
  auto* numer = dynamic_cast<TPFTekst*>(Forma(pit38)->Form()->FindMember(QStringLiteral("NrDokumentu")));
  ASSERT_NE(numer, nullptr);
  // Changed on the calculation form directly, so the transfer form can learn of it only through
  // Calculate.
  numer->SetValue(QStringLiteral("5"));
  set->Calculate();
  const std::vector<std::uint16_t> changed = pit38->GetCalcNrPolList();
  EXPECT_EQ(changed, std::vector<std::uint16_t>{10});
  // The PIT-16A has its own box 10 bound in the same way, so an empty list shows that changes are
  // kept per form and not per box number.
  EXPECT_TRUE(pit16->GetCalcNrPolList().empty());
  // Reading the list empties it, so a caller gets a change once and has to keep what it read.
  EXPECT_TRUE(pit38->GetCalcNrPolList().empty());
}

// Records the state of the calculation tree each time the calculation or
// the loaded-value mark reaches its box.
struct TStan {
  char what;  // 'c' computed, 'l' loaded-value mark set
  // The order matters: Zapisz and the expected values below fill these by position.
  bool sync, loading, lock, autoClear;
  bool operator==(const TStan&) const = default;
};
// Null means that nothing is recorded. It points at a test's local vector, so it has to be null
// again before that vector goes.
std::vector<TStan>* gZapis = nullptr;

class TPoleZapisujace : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  // Notes the state before the base class acts, so it shows the flags as they were when the mark
  // arrived.
  bool SetLoadedValue() override {
    Zapisz('l');
    return TKwota2::SetLoadedValue();
  }

 protected:
  // Notes the state after the base calculation, unlike the loaded-value mark above.
  void DoCalculate() override {
    TKwota2::DoCalculate();
    Zapisz('c');
  }

 private:
  void Zapisz(char what) {
    if (!gZapis) return;
    TGlobalSettings* g = GlobalSettings();
    gZapis->push_back({what, g->SynchronizationEnabled(), g->LoadingData(), g->LockUpdateLastMofifiedBy(),
                       g->AutoClearShortLock()});
  }
};

class TPIT16AZapisujacy : public TPIT16A {
 public:
  using TPIT16A::TPIT16A;
  TPoleZapisujace* Zapisujace = nullptr;

 protected:
  void InitializeChilds() override {
    // The base class goes first, so the ordinary PIT-16A members are in place before the recording
    // box joins them.
    TPIT16A::InitializeChilds();
    KOLTAR_MEMBER(Zapisujace, TPoleZapisujace, this, QString(), true);
  }
};

TEST(DataTransferSetTest, LoadingModeRunsItsStepsInOrder) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrPodatnika);
  set->Zestaw()->RegisterFormularzClass(FormularzClass<TPIT16AZapisujacy>());
  // The recording return answers to the PIT-16A class name.
  TFormularzClass cls = FormularzClass<TPIT16AZapisujacy>();
  cls.Name = QStringLiteral("TPIT16A");
  // Must come before GetPIT16A, which then builds the recording class under the usual name.
  set->Zestaw()->RegisterFormularzClass(cls);
  TIntf<IDataTransferPIT16A> pit = set->GetPIT16A(kogo_podatnika, true);
  // Done before recording is switched on, so that the calculation owed to the new form does not
  // appear as the first entry.
  set->Calculate();
  std::vector<TStan> zapis;
  gZapis = &zapis;
  set->SetLoadingData(true);
  EXPECT_TRUE(set->GetLoadingData());
  EXPECT_FALSE(set->GetSynchronizationEnabled());
  EXPECT_TRUE(set->Zestaw()->GlobalSettings()->LoadingData());
  // Leaving the mode does the work that is recorded: first the calculation, then the loaded-value
  // marks.
  set->SetLoadingData(false);
  // Recording stops here, so the checks that follow cannot add entries.
  gZapis = nullptr;
  EXPECT_FALSE(set->GetLoadingData());
  // Calculated with auto-clear on and the last-modified lock held, then
  // marked as loaded with auto-clear off; the lock is released and auto-clear
  // is on again at the end.
  ASSERT_FALSE(zapis.empty());
  // Synchronization is already on again and the loading flag already off when the first
  // calculation runs. Only the two ends of the record are compared, so the number of entries
  // between them is left open.
  EXPECT_EQ(zapis.front(), (TStan{'c', true, false, true, true}));
  EXPECT_EQ(zapis.back(), (TStan{'l', true, false, true, false}));
  EXPECT_FALSE(set->Zestaw()->GlobalSettings()->LockUpdateLastMofifiedBy());
  EXPECT_TRUE(set->GetAutoClearShortLock());
}

}  // namespace

}  // namespace TDataTransferSet_test
