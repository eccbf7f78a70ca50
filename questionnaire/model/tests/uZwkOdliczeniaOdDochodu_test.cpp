// The per-person deductions from income over real returns and PIT/O.

#include "questionnaire/model/tests/ZwkDGTesting.h"

#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"
#include "questionnaire/model/uZwkStateCheck.h"

namespace uZwkOdliczeniaOdDochodu_test {

using namespace zwk_dg_test;
using zwk_test::RootTest;

// These paths start at a deduction column of PIT/O, so the same path serves column 1 and column 2
// once KolumnaOdliczenOdDochodu has picked the column.
const QString kIKZE = QStringLiteral("PITO_WplatyNaIKZE.PITO_ppWplatyNaIKZE");
const QString kInternet = QStringLiteral("PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa");
const QString kOkres1 = QStringLiteral("PITO_OkresKorzystZUlgiInternet.OkresKorzystZUlgiInternetZaRokUbiegly");
const QString kOkres2 = QStringLiteral("PITO_OkresKorzystZUlgiInternet.OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly");
const QString kInne = QStringLiteral("PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu");
// Unlike the paths above, this one is looked up on the form itself through PoleFormy, not in a
// column, so both persons of a joint return share the box.
const QString kOpis = QStringLiteral("PITO_InneUlgiOdDochodu_opis");

// Shared fixture for the deduction topics. Its getters cast the interfaces of rootIntf to the
// implementing classes, which lets a test read items and votes directly, and its form helpers look
// at what the topics wrote without creating anything.
class OdliczeniaTest : public DGTest {
 protected:
  TIKZECol* IKZE() const { return dynamic_cast<TIKZECol*>(rootIntf->GetIKZE().get()); }
  TInternetCol* Internet() const { return dynamic_cast<TInternetCol*>(rootIntf->GetInternet().get()); }
  TInneOdliczeniaOdDochoduCol* Inne() const {
    return dynamic_cast<TInneOdliczeniaOdDochoduCol*>(rootIntf->GetInneOdliczeniaOdDochodu().get());
  }
  TNoweTechnologieCol* Technologie() const { return dynamic_cast<TNoweTechnologieCol*>(rootIntf->GetNoweTechnologie().get()); }
  TZwrotNienalezniePobranychSwiadczenCol* Zwrot() const {
    return dynamic_cast<TZwrotNienalezniePobranychSwiadczenCol*>(rootIntf->GetZwrotNienalezniePobranychSwiadczen().get());
  }
  // The first PIT/O of a return of person k (the scale return or PIT-28).
  TFormularz* PITO(bool pRyczalt, TKogoDane k, int pNr = 0) const {
    // Both lookups pass false for creation, so asking for a form does not bring it into being. The
    // result is null when the return is missing and also when the return has no PIT/O with that
    // number, which lets tests use it to prove that nothing was written.
    THolder* r = pRyczalt ? static_cast<THolder*>(root->Holder()->FHolder<THPIT28>(k, false, 0))
                          : static_cast<THolder*>(root->Holder()->FHolder<THPITSkala>(k, false, 0, rp_Default));
    THolder* o = r ? r->FHolder<THPITO>(kdUndef, false, pNr) : nullptr;
    return o ? o->Form() : nullptr;
  }
  // Reads the amount at pPath in column c; an empty amount compares equal to KwotaPola().
  static KwotaPola KwPola(TFormularz* pPITO, int c, const QString& pPath) {
    return RootTest::Amount(zwk::Pole(zwk::KolumnaOdliczenOdDochodu(pPITO, c), pPath));
  }
  // True needs a box that exists, is filled and holds true. A missing or empty box answers false,
  // just like an explicit "no".
  static bool Tak(TFormularz* pPITO, int c, const QString& pPath) {
    TPoleFormularza* p = zwk::Pole(zwk::KolumnaOdliczenOdDochodu(pPITO, c), pPath);
    return p && !p->Empty() && p->GetAsVariant().toBool();
  }
  // Sets the flag directly in the taxpayers' data of the set, on the spouse's own record, rather
  // than through a questionnaire answer.
  void SpouseDeceased() {
    auto* tree = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get())->Zestaw();
    tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  }
};

// The topics find their boxes by text paths, which the compiler cannot check. Looking up every
// path on real forms catches a misspelt or renamed one here.
TEST_F(OdliczeniaTest, EveryBoxOfTheTopicsIsOnTheRealForms) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  THolder* pit = root->Holder()->FHolder<THPITSkala>(kdPod, true, 0, rp_PIT37);
  TFormularz* pito = pit->FHolder<THPITO>(kdPod, true, 0)->Form();
  ASSERT_NE(pito, nullptr);
  // Both columns must hold the full list of paths, because the topics use the same path for either
  // person. A column number of 3 answers null.
  for (int c : {1, 2}) {
    ASSERT_NE(zwk::KolumnaOdliczenOdDochodu(pito, c), nullptr) << c;
    for (const QString& p : SciezkiOdliczenOdDochodu()) {
      EXPECT_NE(zwk::Pole(zwk::KolumnaOdliczenOdDochodu(pito, c), p), nullptr) << p.toStdString() << " " << c;
    }
  }
  EXPECT_EQ(zwk::KolumnaOdliczenOdDochodu(pito, 3), nullptr);
  EXPECT_NE(zwk::PoleFormy(pito, kOpis), nullptr);
  // PIT-36L carries the IKZE amount in a box of the return itself, so its path is checked apart
  // from the PIT/O columns.
  TFormularz* l = root->Holder()->FHolder<THPIT36L>(kdPod, true, 0)->Form();
  EXPECT_NE(zwk::PoleFormy(l, TIKZECol::SciezkaPIT36L()), nullptr);
}

// A person has at most one item per topic. The second Add answers null and leaves the count at
// one, so callers must check the result; looking up a person without an item answers null as well.
TEST_F(OdliczeniaTest, AddForAPersonWithAnItemAnswersNil) {
  Attach(rrPodatnika);
  ASSERT_NE(rootIntf->GetIKZE(), nullptr);
  EXPECT_NE(IKZE()->Add(kdPod), nullptr);
  EXPECT_EQ(IKZE()->Add(kdPod), nullptr);
  EXPECT_EQ(IKZE()->ItemCount(), 1);
  EXPECT_NE(IKZE()->GetItemByKogoIntf(kdPod), nullptr);
  EXPECT_EQ(IKZE()->GetItemByKogoIntf(kdMal), nullptr);
}

// --- destinations over the settlement kinds ----------------------------------------------------------

struct TCelCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  bool ryczalt;
  // The person whose return's first PIT/O gets the amount, and its column.
  TKogoDane zeznanie;
  // Column 2 is used for the spouse in joint filing; in the other rows the person is in column 1
  // of their own return.
  int kolumna;
};

// The same rows drive two tests in opposite directions: from answer to form, and from form to
// answer.
class OdliczeniaCelTest : public OdliczeniaTest, public ::testing::WithParamInterface<TCelCase> {};

// Enters 4000 as an answer and looks for it on the form. No explicit Update is called: setting the
// answer is enough to have the forms made and filled.
TEST_P(OdliczeniaCelTest, TheAmountReachesItsColumnOfItsReturnAndIsReadBack) {
  const TCelCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  TIntf<IIKZE> i = IKZE()->Add(c.kogo);
  ASSERT_NE(i, nullptr);
  (c.ryczalt ? i->GetRyczalt() : i->GetSkala())->SetAsVariant(Zl(4000));
  // The amount must not change the settlement kind, otherwise the expected return and column of
  // the row would no longer apply.
  ASSERT_EQ(Rodzaj(), c.kind);
  TFormularz* pito = PITO(c.ryczalt, c.zeznanie);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, c.kolumna, kIKZE), koltar::testing::Zl(4000));
  // 3 - kolumna is the other column: 1 gives 2 and 2 gives 1. It must stay empty, so an amount
  // written into both columns fails.
  EXPECT_EQ(KwPola(pito, 3 - c.kolumna, kIKZE), KwotaPola());
  // The other return kind got nothing.
  TFormularz* inny = PITO(!c.ryczalt, c.kogo);
  // A form that does not exist and a form with an empty box both count as having got nothing.
  EXPECT_TRUE(!inny || KwPola(inny, 1, kIKZE) == KwotaPola());
}

// Starts from a set that already holds the amount on a form and has no answers, then attaches it,
// so the item found afterwards can only have been rebuilt from the form.
TEST_P(OdliczeniaCelTest, AttachingRebuildsTheItemFromThatColumn) {
  const TCelCase& c = GetParam();
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  // The set's getters take TKogoDanePIT while the row holds TKogoDane, so the person is
  // translated. It is the owner of the return, not the person of the amount: for JointSpouseScale
  // that is the taxpayer.
  const TKogoDanePIT kto = c.zeznanie == kdPod ? kogo_podatnika : kogo_malzonka;
  // Declared outside the branches so that the references last to the end of the test, where pito
  // is still read.
  TIntf<IDataTransferPITO> o;
  TIntf<IDataTransferPITSkala> skala;
  TIntf<IDataTransferPIT28> ryczalt;
  if (c.ryczalt) {
    ryczalt = set->GetPIT28(kto, true);
    ASSERT_NE(ryczalt, nullptr);
    o = ryczalt->GetDataTransferPITO(0, true);
  } else {
    skala = set->GetPITSkala(kto, true, rp_PIT37);
    ASSERT_NE(skala, nullptr);
    o = skala->GetDataTransferPITO(0, true);
  }
  ASSERT_NE(o, nullptr);
  TFormularz* pito = dynamic_cast<TDataTransferForm*>(o.get())->Formularz();
  zwk::Pole(zwk::KolumnaOdliczenOdDochodu(pito, c.kolumna), kIKZE)->SetAsText(QStringLiteral("4000"));
  TFakeConversion conversion;
  Attach(set);
  // The item is looked up by c.kogo, not by the owner of the return: an amount in column 2 of the
  // taxpayer's PIT/O must come back as the spouse's item.
  TIKZE* i = IKZE()->Item(c.kogo);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(Kw((c.ryczalt ? i->Ryczalt : i->Skala)->AsVariant()), Kw(4000));
  EXPECT_TRUE((c.ryczalt ? i->Skala : i->Ryczalt)->Empty());
  // One filled column must give one item; the empty column makes none for the other person.
  EXPECT_EQ(IKZE()->ItemCount(), 1);
  // The first cycle wrote it back.
  EXPECT_EQ(KwPola(pito, c.kolumna, kIKZE), koltar::testing::Zl(4000));
}

// Only JointSpouseScale has different persons in kogo and zeznanie: the spouse's 4000 goes to the
// taxpayer's PIT/O, column 2. With separate filing the same person's amount goes to their own
// return, column 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OdliczeniaCelTest,
    ::testing::Values(TCelCase{"IndividualScale", rrPodatnika, kdPod, false, kdPod, 1},
                      TCelCase{"IndividualLumpSum", rrPodatnika, kdPod, true, kdPod, 1},
                      TCelCase{"SingleParentScale", rrOsobySamotnieWychowujacejDziecko, kdPod, false, kdPod, 1},
                      TCelCase{"JointTaxpayerScale", rrMalzonkowRazem, kdPod, false, kdPod, 1},
                      TCelCase{"JointSpouseScale", rrMalzonkowRazem, kdMal, false, kdPod, 2},
                      TCelCase{"SeparateSpouseScale", rrMalzonkowOsobno, kdMal, false, kdMal, 1},
                      TCelCase{"SeparateSpouseLumpSum", rrMalzonkowOsobno, kdMal, true, kdMal, 1}),
    [](const ::testing::TestParamInfo<TCelCase>& i) { return std::string(i.param.name); });

// The flat-rate amount goes straight to the spouse's PIT-36L. The taxpayer gets no PIT-36L, and no
// scale return with a PIT/O appears for the spouse.
TEST_F(OdliczeniaTest, IKZEOfTheFlatRateGoesToThePersonsPIT36L) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  TIntf<IIKZE> i = IKZE()->Add(kdMal);
  i->GetLiniowka()->SetAsVariant(Zl(1500));
  THolder* l = root->Holder()->FHolder<THPIT36L>(kdMal, false, 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(RootTest::Amount(zwk::PoleFormy(l->Form(), TIKZECol::SciezkaPIT36L())), koltar::testing::Zl(1500));
  EXPECT_EQ(root->Holder()->FHolder<THPIT36L>(kdPod, false, 0), nullptr);
  EXPECT_EQ(PITO(false, kdMal), nullptr);
}

// --- votes -------------------------------------------------------------------------------------------

struct TGlosCase {
  const char* name;
  bool podLiniowka;
  bool malSkala;
  bool malLiniowka;
  // v is the vote handed in and wynik the vote expected back, so a row where they are equal says
  // that the topic leaves the kind alone.
  TEnumRodzajRozliczenia v;
  TEnumRodzajRozliczenia wynik;
};

// Asks the IKZE topic for its vote directly, apart from the votes of other topics.
class IKZEGlosTest : public OdliczeniaTest, public ::testing::WithParamInterface<TGlosCase> {};

TEST_P(IKZEGlosTest, TheSettlementKindVote) {
  const TGlosCase& c = GetParam();
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  // Adds an item only for a person who has some amount in the row, so "no amounts" is tested
  // without items. The ASSERT inside leaves just the lambda.
  auto ustaw = [&](TKogoDane k, bool skala, bool liniowka) {
    if (!skala && !liniowka) return;
    auto* i = dynamic_cast<TIKZE*>(IKZE()->Add(k).get());
    ASSERT_NE(i, nullptr);
    // The guard lasts to the end of the lambda and so covers both default values set below.
    zwk::TProcessingGuard guard(i);
    if (skala) i->Skala->SetDefaultValue(Zl(100));
    if (liniowka) i->Liniowka->SetDefaultValue(Zl(100));
  };
  {
    zwk::TProcessingGuard guard(IKZE());
  }
  ustaw(kdPod, false, c.podLiniowka);
  ustaw(kdMal, c.malSkala, c.malLiniowka);
  // For TaxpayerFlatRateJoint the taxpayer has 100 at the flat rate, joint filing goes in and
  // separate filing must come out.
  EXPECT_EQ(IKZE()->RequiredRodzajRozliczenia(c.v), c.wynik);
}

// A flat-rate amount rules out the shared kinds: the taxpayer's turns single parent into
// individual and joint into separate, and the spouse's turns both individual and joint into
// separate. A scale amount of the spouse needs a second person, so individual becomes joint, but
// separate filing already has room for it and stays.
INSTANTIATE_TEST_SUITE_P(
    Votes, IKZEGlosTest,
    ::testing::Values(TGlosCase{"TaxpayerFlatRateSingleParent", true, false, false, rroOsobySamotnieWychowujacejDziecko,
                                rroPodatnika},
                      TGlosCase{"TaxpayerFlatRateJoint", true, false, false, rroMalzonkowRazem, rroMalzonkowOsobno},
                      TGlosCase{"SpouseFlatRateIndividual", false, false, true, rroPodatnika, rroMalzonkowOsobno},
                      TGlosCase{"SpouseFlatRateJoint", false, false, true, rroMalzonkowRazem, rroMalzonkowOsobno},
                      TGlosCase{"SpouseFlatRateSeparate", false, false, true, rroMalzonkowOsobno, rroMalzonkowOsobno},
                      TGlosCase{"SpouseScaleIndividual", false, true, false, rroPodatnika, rroMalzonkowRazem},
                      TGlosCase{"SpouseScaleSeparateStays", false, true, false, rroMalzonkowOsobno, rroMalzonkowOsobno},
                      TGlosCase{"NothingStays", false, false, false, rroPodatnika, rroPodatnika}),
    [](const ::testing::TestParamInfo<TGlosCase>& i) { return std::string(i.param.name); });

// The topics do not share one voting rule. Given a vote for separate filing, benefits and
// technologies change it to joint, while internet keeps it; internet changes an individual vote to
// joint.
TEST_F(OdliczeniaTest, ASpousesAmountVotesJointEvenFromSeparateForBenefitsAndTechnologies) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  auto* z = dynamic_cast<TZwrotNienalezniePobranychSwiadczen*>(Zwrot()->Add(kdMal).get());
  auto* t = dynamic_cast<TNoweTechnologie*>(Technologie()->Add(kdMal).get());
  auto* n = dynamic_cast<TInternet*>(Internet()->Add(kdMal).get());
  ASSERT_TRUE(z && t && n);
  // The spouse's item exists but has no amount yet, and it leaves the vote unchanged: the amount
  // counts, not the item.
  EXPECT_EQ(Zwrot()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
  {
    // All three items are guarded in one scope, and the votes are asked after the guards are
    // released.
    zwk::TProcessingGuard g1(z), g2(t), g3(n);
    z->Skala->SetDefaultValue(Zl(5));
    t->Kwota->SetDefaultValue(Zl(5));
    n->Ryczalt->SetDefaultValue(Zl(5));
  }
  EXPECT_EQ(Zwrot()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowRazem);
  EXPECT_EQ(Technologie()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowRazem);
  EXPECT_EQ(Internet()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
  EXPECT_EQ(Internet()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
}

// --- internet ----------------------------------------------------------------------------------------

TEST_F(OdliczeniaTest, InternetFlagsWithoutAnAmountAreReportedAndWrittenNowhere) {
  Attach(rrPodatnika);
  TIntf<IInternet> i = Internet()->Add(kdPod);
  // Only the flag is answered. The missing amount is reported on the Skala answer, although the
  // flag was the one set.
  i->GetKorzystalRokPoprzedni1()->SetAsVariant(QVariant(true));
  auto* obj = Internet()->Item(kdPod);
  EXPECT_TRUE(obj->Skala->UserMessageCls()->HasText(TInternet::KomunikatBrakKwoty()));
  // Both return kinds are checked, since a flag alone must not create a PIT/O under either of
  // them.
  EXPECT_EQ(PITO(false, kdPod), nullptr);
  EXPECT_EQ(PITO(true, kdPod), nullptr);
}

// The flag is one answer per person but is written beside each amount: 300 on the scale return and
// 200 on the lump-sum return both carry it.
TEST_F(OdliczeniaTest, InternetAmountsOfBothReturnsCarryTheFlagsIntoEachPITO) {
  Attach(rrPodatnika);
  TIntf<IInternet> i = Internet()->Add(kdPod);
  i->GetKorzystalRokPoprzedni2()->SetAsVariant(QVariant(true));
  i->GetSkala()->SetAsVariant(Zl(300));
  i->GetRyczalt()->SetAsVariant(Zl(200));
  TFormularz* skala = PITO(false, kdPod);
  TFormularz* ryczalt = PITO(true, kdPod);
  ASSERT_TRUE(skala && ryczalt);
  EXPECT_EQ(KwPola(skala, 1, kInternet), koltar::testing::Zl(300));
  EXPECT_EQ(KwPola(ryczalt, 1, kInternet), koltar::testing::Zl(200));
  // Checking the other period as well catches the two flags being swapped or written together.
  for (TFormularz* f : {skala, ryczalt}) {
    EXPECT_TRUE(Tak(f, 1, kOkres2));
    EXPECT_FALSE(Tak(f, 1, kOkres1));
  }
  // The message about the missing amount depends on the current answers and is gone once there is
  // an amount.
  EXPECT_FALSE(Internet()->Item(kdPod)->Skala->UserMessageCls()->HasText(TInternet::KomunikatBrakKwoty()));
}

TEST_F(OdliczeniaTest, ReconstructionReadsOnlyTheFirstPITOWhileClearFormsEmptiesEveryOne) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  // Two PIT/O forms are made under one return, with numbers 0 and 1, to tell reading the first
  // from clearing them all.
  TIntf<IDataTransferPITO> o1 = ref->GetDataTransferPITO(0, true);
  TIntf<IDataTransferPITO> o2 = ref->GetDataTransferPITO(1, true);
  TFormularz* f1 = dynamic_cast<TDataTransferForm*>(o1.get())->Formularz();
  TFormularz* f2 = dynamic_cast<TDataTransferForm*>(o2.get())->Formularz();
  ASSERT_TRUE(f1 && f2 && f1 != f2);
  zwk::Pole(zwk::KolumnaOdliczenOdDochodu(f1, 1), kInternet)->SetAsText(QStringLiteral("100"));
  zwk::Pole(zwk::KolumnaOdliczenOdDochodu(f2, 1), kInternet)->SetAsText(QStringLiteral("700"));
  Attach(set);
  TInternet* i = Internet()->Item(kdPod);
  ASSERT_NE(i, nullptr);
  // The answer is 100, the first form's amount, and not 800, the sum of the two.
  EXPECT_EQ(Kw(i->Skala->AsVariant()), Kw(100));
  // Changing the answer starts a new write: the first form goes from 100 to 150 and the second
  // form's 700 is emptied, so the deduction does not stay on the return twice.
  i->Skala->SetAsVariant(Zl(150));
  EXPECT_EQ(KwPola(f1, 1, kInternet), koltar::testing::Zl(150));
  EXPECT_EQ(KwPola(f2, 1, kInternet), KwotaPola());
}

// --- other deductions and the deceased spouse --------------------------------------------------------

TEST_F(OdliczeniaTest, InJointFilingTheDescriptionBoxHoldsTheSpousesText) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TIntf<IInneOdliczeniaOdDochodu> pod = Inne()->Add(kdPod);
  TIntf<IInneOdliczeniaOdDochodu> mal = Inne()->Add(kdMal);
  ASSERT_TRUE(pod && mal);
  // Both persons enter an amount and a text, so that both compete for the single description box
  // of the taxpayer's PIT/O.
  pod->GetKwotaSkala()->SetAsVariant(Zl(100));
  pod->GetOpisSkala()->SetAsVariant(QStringLiteral("podatnika"));
  mal->GetKwotaSkala()->SetAsVariant(Zl(200));
  mal->GetOpisSkala()->SetAsVariant(QStringLiteral("małżonka"));
  TFormularz* pito = PITO(false, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, 1, kInne), koltar::testing::Zl(100));
  EXPECT_EQ(KwPola(pito, 2, kInne), koltar::testing::Zl(200));
  // The amounts have a column each and both survive, 100 and 200. The description box is common to
  // the form, and the spouse's text is the one it holds.
  EXPECT_EQ(zwk::Tekst(zwk::PoleFormy(pito, kOpis)->GetAsVariant()), QStringLiteral("małżonka"));
}

TEST_F(OdliczeniaTest, ADeceasedSpousesSeparateReturnAnswersCarryM1AndM2) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  // The flag is set before any answer is entered, so the checks made on those answers already see
  // it.
  SpouseDeceased();
  auto* inne = dynamic_cast<TInneOdliczeniaOdDochodu*>(Inne()->Add(kdMal).get());
  auto* ikze = dynamic_cast<TIKZE*>(IKZE()->Add(kdMal).get());
  ASSERT_TRUE(inne && ikze);
  inne->KwotaSkala->SetAsVariant(Zl(10));
  inne->KwotaRyczalt->SetAsVariant(Zl(10));
  inne->OpisRyczalt->SetAsVariant(QStringLiteral("opis"));
  ikze->Liniowka->SetAsVariant(Zl(10));
  ikze->Skala->SetAsVariant(Zl(10));
  const QString m1 = zwk::KomunikatKwotaMalzonkaZmarlego();
  const QString m2 = zwk::KomunikatDaneMalzonkaZmarlego();
  // The lump-sum amount carries the message about amounts and its description the one about data.
  // The flat-rate amount below is treated like the lump-sum one, while the scale amounts stay
  // without the message.
  EXPECT_TRUE(inne->KwotaRyczalt->UserMessageCls()->HasText(m1));
  EXPECT_TRUE(inne->OpisRyczalt->UserMessageCls()->HasText(m2));
  EXPECT_FALSE(inne->KwotaSkala->UserMessageCls()->HasText(m1));
  EXPECT_TRUE(ikze->Liniowka->UserMessageCls()->HasText(m1));
  EXPECT_FALSE(ikze->Skala->UserMessageCls()->HasText(m1));
  EXPECT_TRUE(m1.contains(QStringLiteral("w trakcie 2017 r. lub po upływie 2017 r.")));
  // The ##...## marker is part of the message text as it comes from the function, so it is
  // compared unexpanded.
  EXPECT_TRUE(m2.contains(QStringLiteral("podano dane na module \"##NazwaFormatkiZeznawik##\" trafiające")));
}

// --- returned undue benefits and new technologies ----------------------------------------------------

TEST_F(OdliczeniaTest, ABenefitsSumOfCalculatedTermsOnlyMakesNoFormButFillsAnExistingOne) {
  // Goes through three states of one person's benefits: a calculated sum with no forms present, a
  // typed sum with the user's forms present, and a typed scale amount that has to create its
  // forms.
  Attach(rrPodatnika);
  auto* z = dynamic_cast<TZwrotNienalezniePobranychSwiadczen*>(Zwrot()->Add(kdPod).get());
  ASSERT_NE(z, nullptr);
  TZezSumator sumator(z->Ryczalt);
  // The last argument marks the term as calculated. The sum is 250 here and again further down;
  // this mark is what differs.
  sumator.Add(QStringLiteral("z PIT-11"), QStringLiteral("250"), true);
  z->Ryczalt->SetSumator(sumator.Value());
  // A calculated sum by itself creates neither the lump-sum return nor a scale return with its
  // PIT/O.
  EXPECT_EQ(root->Holder()->FHolder<THPIT28>(kdPod, false, 0), nullptr);
  EXPECT_EQ(PITO(false, kdPod), nullptr);
  // The user's PIT-28 with its PIT/O.
  THolder* r = root->Holder()->FHolder<THPIT28>(kdPod, true, 0);
  THolder* o = r->FHolder<THPITO>(kdPod, true, 0);
  // Both forms are marked as not made by the questionnaire, to stand for forms that the user
  // added.
  r->Form()->SetCreatedByZeznawik(false);
  o->Form()->SetCreatedByZeznawik(false);
  // Data of their own keep them through the cycles (an internet amount the
  // internet topic, without items, leaves alone).
  zwk::PoleSkladki(r->Form(), kdPod, foRyczalt, zwk::rsSpoleczne, true)->SetAsText(QStringLiteral("10"));
  zwk::Pole(zwk::KolumnaOdliczenOdDochodu(o->Form(), 1), kInternet)->SetAsText(QStringLiteral("30"));
  // A sum with a typed term is written into them.
  TZezSumator wpisana(z->Ryczalt);
  // False marks the term as typed. A fresh sumator is built for it, so the calculated term is
  // replaced and not added to: the box below shows 250, not 500.
  wpisana.Add(QStringLiteral("wpisana"), QStringLiteral("250"), false);
  z->Ryczalt->SetSumator(wpisana.Value());
  TFormularz* pito = PITO(true, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, 1, QStringLiteral("PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen")), koltar::testing::Zl(250));
  // The 30 entered directly on the form must survive the write of the benefits into the same
  // PIT/O.
  EXPECT_EQ(KwPola(pito, 1, kInternet), koltar::testing::Zl(30));
  // A typed amount makes its forms.
  z->Skala->SetAsVariant(Zl(40));
  EXPECT_EQ(KwPola(PITO(false, kdPod), 1, QStringLiteral("PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen")),
            koltar::testing::Zl(40));
}

// The spouse's 900 in joint filing lands in column 2 of the taxpayer's scale return.
TEST_F(OdliczeniaTest, NewTechnologiesGoOnTheScaleReturnOnly) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TIntf<INoweTechnologie> t = Technologie()->Add(kdMal);
  t->GetKwota()->SetAsVariant(Zl(900));
  TFormularz* pito = PITO(false, kdPod);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, 2, QStringLiteral("PITO_Technologie.PITO_pp1Technologie")), koltar::testing::Zl(900));
  // PIT-28 is checked for both persons, as this topic has one amount and it must not create a
  // lump-sum return for either.
  EXPECT_EQ(root->Holder()->FHolder<THPIT28>(kdMal, false, 0), nullptr);
  EXPECT_EQ(root->Holder()->FHolder<THPIT28>(kdPod, false, 0), nullptr);
}

}  // namespace uZwkOdliczeniaOdDochodu_test
