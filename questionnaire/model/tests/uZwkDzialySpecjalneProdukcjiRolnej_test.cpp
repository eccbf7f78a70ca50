// The special agricultural production topics over real PIT/DS annexes and
// the agricultural row of PIT-36.

#include "questionnaire/model/tests/ZwkDGTesting.h"

namespace uZwkDzialySpecjalneProdukcjiRolnej_test {

using namespace zwk_dg_test;

// Each entry names one individual row of the annex. Czesc picks the row, and the box names below
// are looked up inside it, so the same name serves all three rows.
const QString kIndywid[] = {QStringLiteral("PITDS_DaneDotyczaceDSPRIndywid_1"),
                            QStringLiteral("PITDS_DaneDotyczaceDSPRIndywid_2"),
                            QStringLiteral("PITDS_DaneDotyczaceDSPRIndywid_3")};
const QString kWspol1 = QStringLiteral("PITDS_DaneDotyczaceDSPRWspolLubSp_1");
const QString kPrzychIndywid = QStringLiteral("PITDS_PrzychDSPRIndywid");
const QString kRodzajIndywid = QStringLiteral("PITDS_RodzajDSPRIndywid");
const QString kBezKsiag = QStringLiteral("PIT36_PrzychDSPR.PIT36_pp1PrzychDSPR");

class DSPRTest : public DGTest {
 protected:
  // Builds a complete item: taxation form, activity form, kind and revenue. It returns null when
  // nothing was added or the object is of another class, so callers that expect an item assert on
  // the result.
  TDzialySpecjalneProdukcjiRolnej* Dzial(TKogoDane k, bool pLiniowka, bool pSpolka, const char* pRodzaj,
                                         std::int64_t pPrzychod) {
    auto* d = dynamic_cast<TDzialySpecjalneProdukcjiRolnej*>(rootIntf->GetDzialySpecjalneProdukcjiRolnej()->Add(k).get());
    if (!d) return nullptr;
    Tick(pLiniowka ? d->FormaOpodatLiniowka : d->FormaOpodatSkala);
    Tick(pSpolka ? d->DzialalnoscSpolka : d->DzialalnoscJednoosobowa);
    d->Rodzaj->SetAsVariant(QString::fromUtf8(pRodzaj));
    if (pSpolka) {
      // A partnership item carries the whole partnership's revenue plus the person's share. The
      // share is fixed at 50, so 900 of revenue should give the person 450.
      d->PrzychodSpolki->SetAsVariant(Zl(pPrzychod));
      d->Udzial->SetAsVariant(QVariant(50.0));
    } else {
      d->Przychod->SetAsVariant(Zl(pPrzychod));
    }
    return d;
  }
};

TEST_F(DSPRTest, FourScaleItemsFillTheThreeRowsOfOneAnnexAndTheFirstOfASecond) {
  Attach(rrPodatnika);
  // The temporary byte array behind constData() lives until the end of the full expression, and
  // Dzial copies the text into a QString before returning, so the pointer stays valid for the
  // call. Item i has kind "i" and revenue 100 * i, which makes its row recognisable later.
  for (int i = 1; i <= 4; ++i) ASSERT_NE(Dzial(kdPod, false, false, QString::number(i).toLatin1().constData(), 100 * i), nullptr);
  ASSERT_NE(Skala(kdPod), nullptr);
  EXPECT_TRUE(zwk::PITSkalaOf(Skala(kdPod))->JestWybranyPIT36());
  const std::vector<TFormularz*> ds = Zalaczniki<THPITDS>(Skala(kdPod), kdPod);
  // An annex has three individual rows, so four items need two annexes: items 1 to 3 fill the
  // first and item 4 opens the second.
  ASSERT_EQ(ds.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TekstBoxu(Czesc(ds[0], kIndywid[i]), kRodzajIndywid), QString::number(i + 1));
    EXPECT_EQ(KwotaBoxu(Czesc(ds[0], kIndywid[i]), kPrzychIndywid), Z(100 * (i + 1)));
  }
  EXPECT_EQ(TekstBoxu(Czesc(ds[1], kIndywid[0]), kRodzajIndywid), QStringLiteral("4"));
  EXPECT_TRUE(Czesc(ds[1], kIndywid[1])->DeepEmpty());
  // The partnership rows of the first annex are still free, yet they must not take the overflowing
  // individual item.
  EXPECT_TRUE(Czesc(ds[0], kWspol1)->DeepEmpty());
  // The computed income comes back into the item.
  EXPECT_EQ(Kw(DSPR()->Item(3)->DochodStrata->AsVariant()), Kw(400));
}

// One item and where it should end up. The settlement kind before and after are separate fields
// because a linear item can force a change of kind.
struct PlaceCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  bool liniowka;
  bool spolka;
  // The person whose return carries the annex; the annex itself is always looked up by kogo. In
  // JointSpouseScale the two differ: the spouse's annex lies under the taxpayer's return.
  TKogoDane owner;
  // The kind expected once the item has been added; equal to kind where the item fits the existing
  // filing.
  TDataTransfer_RodzajRozliczenia after;
};

class DSPRPlaceTest : public DSPRTest, public ::testing::WithParamInterface<PlaceCase> {};

// The taxation form selects the return (linear or scale), and the activity form selects the group
// of rows in its annex. The two choices are checked separately below.
TEST_P(DSPRPlaceTest, AnItemFillsARowOfAPITDSOfItsPersonUnderTheReturnOfItsForm) {
  const PlaceCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  // The reply must be waiting before the item is added. JointSpouseLinear uses crdOsobne to go
  // from joint to separate filing, SingleParentLinear uses crdOk to go to individual filing.
  Dialogs().Answers.push_back(c.after == rrPodatnika ? crdOk : crdOsobne);
  ASSERT_NE(Dzial(c.kogo, c.liniowka, c.spolka, "pieczarki", 900), nullptr);
  EXPECT_EQ(Rodzaj(), c.after);
  // Liniowy and Skala give the holder of the respective return, so a null here means that the item
  // never reached the return of its form.
  THolder* ret = c.liniowka ? Liniowy(c.owner) : Skala(c.owner);
  ASSERT_NE(ret, nullptr);
  const std::vector<TFormularz*> ds = Zalaczniki<THPITDS>(ret, c.kogo);
  ASSERT_EQ(ds.size(), 1u);
  if (c.spolka) {
    EXPECT_EQ(KwotaBoxu(Czesc(ds[0], kWspol1), "PITDS_PrzychDSPRWspolLubSp"), Z(900));
    // The person's part is the form's: half of the partnership's.
    EXPECT_EQ(KwotaBoxu(Czesc(ds[0], kWspol1), "PITDS_PrzychDSPRPodatnika"), Z(450));
  } else {
    EXPECT_EQ(KwotaBoxu(Czesc(ds[0], kIndywid[0]), kPrzychIndywid), Z(900));
  }
  // A linear item must leave no scale return for either person, which also covers the cases that
  // began as joint or single-parent filing. A scale item must create no linear return for its own
  // person.
  if (c.liniowka) {
    EXPECT_EQ(Skala(kdPod), nullptr);
    EXPECT_EQ(Skala(kdMal), nullptr);
  } else {
    EXPECT_EQ(Liniowy(c.kogo), nullptr);
  }
}

// The scale cases keep their settlement kind. The two linear cases starting from a joint or
// single-parent filing must leave it: the first ends in rrMalzonkowOsobno, the second in
// rrPodatnika.
INSTANTIATE_TEST_SUITE_P(
    Filings, DSPRPlaceTest,
    ::testing::Values(PlaceCase{"Individual", rrPodatnika, kdPod, false, false, kdPod, rrPodatnika},
                      PlaceCase{"SingleParentJoint", rrOsobySamotnieWychowujacejDziecko, kdPod, false, true, kdPod,
                                rrOsobySamotnieWychowujacejDziecko},
                      PlaceCase{"JointSpouseScale", rrMalzonkowRazem, kdMal, false, false, kdPod, rrMalzonkowRazem},
                      PlaceCase{"JointSpouseLinear", rrMalzonkowRazem, kdMal, true, false, kdMal, rrMalzonkowOsobno},
                      PlaceCase{"SeparateSpouseScale", rrMalzonkowOsobno, kdMal, false, true, kdMal, rrMalzonkowOsobno},
                      PlaceCase{"SingleParentLinear", rrOsobySamotnieWychowujacejDziecko, kdPod, true, false, kdPod,
                                rrPodatnika}),
    [](const auto& info) { return std::string(info.param.name); });

// Both items belong to one person and would fit in the rows of one annex, but their returns
// differ, so each return must have its own annex with the item in the first row.
TEST_F(DSPRTest, ALinearAndAScaleItemNeverShareAnAnnexAndAnItemWithoutActivityFormMakesNone) {
  Attach(rrPodatnika);
  Dzial(kdPod, true, false, "drób", 300);
  Dzial(kdPod, false, false, "ryby", 200);
  // This item has a taxation form and a kind but no activity form, so it is unknown which group of
  // rows it belongs to. The second scale row must therefore stay empty.
  auto* bez = dynamic_cast<TDzialySpecjalneProdukcjiRolnej*>(rootIntf->GetDzialySpecjalneProdukcjiRolnej()->Add(kdPod).get());
  Tick(bez->FormaOpodatSkala);
  bez->Rodzaj->SetAsVariant(QStringLiteral("pszczoły"));
  const std::vector<TFormularz*> lin = Zalaczniki<THPITDS>(Liniowy(kdPod), kdPod);
  const std::vector<TFormularz*> ska = Zalaczniki<THPITDS>(Skala(kdPod), kdPod);
  ASSERT_EQ(lin.size(), 1u);
  ASSERT_EQ(ska.size(), 1u);
  EXPECT_EQ(TekstBoxu(Czesc(lin[0], kIndywid[0]), kRodzajIndywid), QStringLiteral("drób"));
  EXPECT_EQ(TekstBoxu(Czesc(ska[0], kIndywid[0]), kRodzajIndywid), QStringLiteral("ryby"));
  EXPECT_TRUE(Czesc(ska[0], kIndywid[1])->DeepEmpty());
  EXPECT_FALSE(DSPR()->HasData(kdPod, true) && !DSPR()->HasData(kdPod, false));
}

// Here the incomplete item is the only one, and even its revenue of 100 must not bring a return
// into being. In the previous test a scale return existed anyway because of another item.
TEST_F(DSPRTest, AnItemWithATaxationFormButNoActivityFormCreatesNoForm) {
  Attach(rrPodatnika);
  auto* d = dynamic_cast<TDzialySpecjalneProdukcjiRolnej*>(rootIntf->GetDzialySpecjalneProdukcjiRolnej()->Add(kdPod).get());
  Tick(d->FormaOpodatLiniowka);
  d->Przychod->SetAsVariant(Zl(100));
  EXPECT_EQ(Liniowy(kdPod), nullptr);
  EXPECT_EQ(Skala(kdPod), nullptr);
  EXPECT_FALSE(DSPR()->HasData(kdPod, true));
}

TEST_F(DSPRTest, TheChoicesStayExclusiveAndTheChecksAskForThem) {
  Attach(rrPodatnika, true);
  auto* d = dynamic_cast<TDzialySpecjalneProdukcjiRolnej*>(rootIntf->GetDzialySpecjalneProdukcjiRolnej()->Add(kdPod).get());
  d->Rodzaj->SetAsVariant(QStringLiteral("x"));
  // The message of each choice sits on one particular box of the pair: FormaOpodatSkala for the
  // taxation form, DzialalnoscJednoosobowa for the activity form.
  EXPECT_TRUE(d->FormaOpodatSkala->UserMessageCls()->HasText(QStringLiteral("Nie wybrano formy opodatkowania.")));
  EXPECT_TRUE(d->DzialalnoscJednoosobowa->UserMessageCls()->HasText(
      QStringLiteral("Nie wybrano formy działalności gospodarczej.")));
  // In each pair the last tick wins and clears the other: scale then linear leaves linear,
  // partnership then sole activity leaves sole activity. The first message must go away once a
  // form is chosen, whichever of the two it is.
  Tick(d->FormaOpodatSkala);
  Tick(d->FormaOpodatLiniowka);
  EXPECT_FALSE(d->Skala());
  Tick(d->DzialalnoscSpolka);
  Tick(d->DzialalnoscJednoosobowa);
  EXPECT_FALSE(d->DzialalnoscSpolka->Value());
  EXPECT_FALSE(d->FormaOpodatSkala->UserMessageCls()->HasText(QStringLiteral("Nie wybrano formy opodatkowania.")));
}

TEST_F(DSPRTest, ASpousesLinearItemOfADeceasedSpouseIsReported) {
  Attach(rrMalzonkowOsobno);
  // The concrete set is needed to reach the underlying tree, where the personal data can be set
  // directly.
  auto* tree = dynamic_cast<TDataTransferSet*>(set.get())->Zestaw();
  // The flag is set in the data of kdMal, before the items are added, so that it already applies
  // when they are checked.
  tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  TDzialySpecjalneProdukcjiRolnej* mal = Dzial(kdMal, true, false, "x", 10);
  TDzialySpecjalneProdukcjiRolnej* pod = Dzial(kdPod, true, false, "y", 10);
  // Both items are linear and differ only in person, so the second expectation shows that the
  // message depends on whose item it is and not merely on the flag.
  EXPECT_TRUE(mal->FormaOpodatLiniowka->UserMessageCls()->HasText(zwk::KomunikatLiniowkaMalzonekZmarl()));
  EXPECT_FALSE(pod->FormaOpodatLiniowka->UserMessageCls()->HasText(zwk::KomunikatLiniowkaMalzonekZmarl()));
}

// --- votes -------------------------------------------------------------------------------------------------

struct VoteCase {
  const char* name;
  // Independent switches: each one that is true adds one item, so a case can mix the taxpayer's
  // linear item with the spouse's scale item.
  bool podLin, malSkala, malLin;
  // The kind proposed to the topic and the kind it must answer with.
  TEnumRodzajRozliczenia in, out;
};

class DSPRVoteTest : public DSPRTest, public ::testing::WithParamInterface<VoteCase> {};

TEST_P(DSPRVoteTest, TheSettlementKindVote) {
  const VoteCase& c = GetParam();
  Attach(rrMalzonkowOsobno);
  // Only the taxation form is ticked here. The votes must come out right without an activity form,
  // a kind or an amount.
  auto add = [this](TKogoDane k, bool lin) {
    auto* d = dynamic_cast<TDzialySpecjalneProdukcjiRolnej*>(DSPR()->AddKogo(k));
    Tick(lin ? d->FormaOpodatLiniowka : d->FormaOpodatSkala);
  };
  if (c.podLin) add(kdPod, true);
  if (c.malSkala) add(kdMal, false);
  if (c.malLin) add(kdMal, true);
  // The proposed kind is a plain argument, independent of the kind the set was attached with,
  // which is rrMalzonkowOsobno in every case.
  EXPECT_EQ(DSPR()->RequiredRodzajRozliczenia(c.in), c.out);
}

// The answer depends on the proposal as well as on the items. With a linear taxpayer and a scale
// spouse, a joint proposal becomes separate but an individual one stays individual. A lone
// spouse's scale item turns individual into joint, yet leaves separate filing alone. With no items
// the proposal comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DSPRVoteTest,
    ::testing::Values(VoteCase{"LinearAloneIndividual", true, false, false, rroOsobySamotnieWychowujacejDziecko, rroPodatnika},
                      VoteCase{"LinearAloneUndefined", true, false, false, rroUndefined, rroPodatnika},
                      VoteCase{"SpouseScaleJoint", false, true, false, rroPodatnika, rroMalzonkowRazem},
                      VoteCase{"SpouseScaleKeepsSeparate", false, true, false, rroMalzonkowOsobno, rroMalzonkowOsobno},
                      VoteCase{"JointWithTaxpayersLinear", true, true, false, rroMalzonkowRazem, rroMalzonkowOsobno},
                      VoteCase{"SpouseLinear", false, false, true, rroPodatnika, rroMalzonkowOsobno},
                      VoteCase{"TaxpayerLinearSpouseScaleIndividual", true, true, false, rroPodatnika, rroPodatnika},
                      VoteCase{"NothingKeeps", false, false, false, rroMalzonkowRazem, rroMalzonkowRazem}),
    [](const auto& info) { return std::string(info.param.name); });

// --- reading the forms -------------------------------------------------------------------------------------

TEST_F(DSPRTest, AJointRowWhoseOnlyBoxIsTheShareIsRebuiltAndARowOfZerosIsNot) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> dsRef(ref->GetDataTransferPITDS(kogo_podatnika, 0, true));
  TFormularz* ds = dynamic_cast<TDataTransferForm*>(dsRef.get())->Form();
  // The share is the only box filled in this partnership row, and it must be enough for an item.
  dynamic_cast<TPFDouble*>(zwk::Pole(Czesc(ds, kWspol1), "PITDS_UdzialDSPRWspolLubSp"))->SetValue(25.0);
  // The box is given an explicit zero instead of being left blank, to show that a row of zeros
  // still counts as having no data.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(Czesc(ds, kIndywid[1]), kPrzychIndywid))->SetValue(Currency());
  TIntf<IDataTransferPIT36L> lref = set->GetPIT36L(kogo_podatnika, true);
  // No person is passed here, unlike the scale return's call above: the person was already chosen
  // when the PIT-36L was requested.
  TIntf<IDataTransferForm> lRef(lref->GetDataTransferPITDS(0, true));
  zwk::Pole(Czesc(dynamic_cast<TDataTransferForm*>(lRef.get())->Form(), kIndywid[0]), kRodzajIndywid)
      ->SetAsText(QStringLiteral("kury"));
  Attach(set);
  // The share row and the row with the kind "kury" give two items; the zero row gives none.
  ASSERT_EQ(DSPR()->ItemCount(), 2);
  TDzialySpecjalneProdukcjiRolnej* a = DSPR()->Item(0);
  TDzialySpecjalneProdukcjiRolnej* b = DSPR()->Item(1);
  // The test does not depend on which return is read first. After the swap a is meant to be the
  // scale item and b the linear one.
  if (a->Liniowka()) std::swap(a, b);
  // Neither choice is stored as such on the annex. The taxation form follows from the return above
  // it and the activity form from the group the row belongs to, here a partnership row under a
  // PIT-36.
  EXPECT_TRUE(a->Skala() && a->DzialalnoscSpolka->Value());
  EXPECT_DOUBLE_EQ(a->Udzial->AsVariant().toDouble(), 25.0);
  EXPECT_TRUE(b->Liniowka() && b->DzialalnoscJednoosobowa->Value());
  EXPECT_EQ(b->Rodzaj->AsVariant().toString(), QStringLiteral("kury"));
}

// --- without books -----------------------------------------------------------------------------------------

struct BezKsiagCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  // The person whose revenue box in the agricultural row is used.
  TKogoDane kogo;
  // The person whose return holds that row; for JointSpouse it is the taxpayer while kogo is the
  // spouse.
  TKogoDane owner;
};

class DSPRBezKsiagTest : public DSPRTest, public ::testing::WithParamInterface<BezKsiagCase> {
 protected:
  // Skala() takes a TKogoDane but GetPITSkala() wants a TKogoDanePIT, so the owner of a case has
  // to be translated before a return can be requested.
  static TKogoDanePIT HolderKogo(TKogoDane k) { return k == kdMal ? kogo_malzonka : kogo_podatnika; }
};

// Items without books use no annex: the amount goes straight to the person's block in the
// DochodyDSPR row, and the return must be a PIT-36.
TEST_P(DSPRBezKsiagTest, TheRevenueGoesIntoThePersonsAgriculturalRow) {
  const BezKsiagCase& c = GetParam();
  Attach(c.kind);
  TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag> item = rootIntf->GetDzialySpecjalneProdukcjiRolnejBezKsiag()->Add(c.kogo);
  ASSERT_NE(item, nullptr);
  item->GetPrzychod()->SetAsVariant(Zl(1200));
  THolder* ret = Skala(c.owner);
  ASSERT_NE(ret, nullptr);
  TPITSkala* pit = zwk::PITSkalaOf(ret);
  EXPECT_TRUE(pit->JestWybranyPIT36());
  EXPECT_EQ(Amount(Box(pit, "DochodyDSPR", c.kogo, kBezKsiag)), Z(1200));
  // Among the three cases only Individual meets this condition. JointSpouse has a different owner,
  // and SeparateSpouse is ruled out by its kind.
  if (c.owner == c.kogo && c.kind != rrMalzonkowOsobno) {
    EXPECT_EQ(Amount(Box(pit, "DochodyDSPR", zwk::Drugi(c.kogo), kBezKsiag)), KwotaPola());
  }
}

// The reverse of the test above: the box is filled first, and Attach must make exactly one item of
// it for the right person. The form is read again at the end because writing the items back could
// otherwise lose or double the amount.
TEST_P(DSPRBezKsiagTest, AttachingRebuildsAnItemFromThePersonsRevenueBox) {
  const BezKsiagCase& c = GetParam();
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(HolderKogo(c.owner), true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  dynamic_cast<TPFKwotowe*>(Box(pit, "DochodyDSPR", c.kogo, kBezKsiag))->SetValue(koltar::testing::Zl(1300));
  Attach(set);
  ASSERT_EQ(DSPRBezKsiag()->ItemCount(), 1);
  EXPECT_EQ(DSPRBezKsiag()->Item(0)->Kogo(), c.kogo);
  EXPECT_EQ(Kw(DSPRBezKsiag()->Item(0)->Przychod->AsVariant()), Kw(1300));
  // Written back unchanged by the cycle after the rebuild.
  EXPECT_EQ(Amount(Box(zwk::PITSkalaOf(Skala(c.owner)), "DochodyDSPR", c.kogo, kBezKsiag)), Z(1300));
}

INSTANTIATE_TEST_SUITE_P(Filings, DSPRBezKsiagTest,
                         ::testing::Values(BezKsiagCase{"Individual", rrPodatnika, kdPod, kdPod},
                                           BezKsiagCase{"JointSpouse", rrMalzonkowRazem, kdMal, kdPod},
                                           BezKsiagCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kdMal}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DSPRTest, InSeparateFilingASpousesItemWithoutBooksVotesPIT36ForTheTaxpayerToo) {
  Attach(rrMalzonkowOsobno);
  // With no items the topic has no demands, so the proposed PIT-37 comes back. This is the
  // baseline for the votes after the item is added.
  EXPECT_EQ(DSPRBezKsiag()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
  DSPRBezKsiag()->AddKogo(kdMal);
  auto* item = DSPRBezKsiag()->Item(0);
  item->Przychod->SetAsVariant(Zl(10));
  // The item is the spouse's and the filing is separate, yet the vote rises to PIT-36 for the
  // taxpayer as well as for the spouse.
  EXPECT_EQ(DSPRBezKsiag()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT36);
  EXPECT_EQ(DSPRBezKsiag()->RequiredSkalaType(kdMal, rp_PIT37), rp_PIT36);
  // The vote on the settlement kind moves only as far as needed: a spouse's item turns an
  // individual proposal into a joint one, but a separate proposal already has room for the spouse
  // and stays.
  EXPECT_EQ(DSPRBezKsiag()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
  EXPECT_EQ(DSPRBezKsiag()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
}

// --- member paths ------------------------------------------------------------------------------------------

TEST_F(DSPRTest, EveryMemberPathOfTheTopicsNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // The annex is requested for the spouse under the taxpayer's joint return.
  TIntf<IDataTransferForm> dsRef(ref->GetDataTransferPITDS(kogo_malzonka, 0, true));
  TFormularz* ds = dynamic_cast<TDataTransferForm*>(dsRef.get())->Form();
  const QStringList wiersze = TDzialySpecjalneProdukcjiRolnejCol::Wiersze();
  // The loop below indexes the list up to 5 and splits it by position, so both the size and the
  // order matter: the first three rows must be the individual ones, the last three the partnership
  // ones.
  ASSERT_EQ(wiersze.size(), 6);
  for (int i = 0; i < 6; ++i) {
    const QStringList sciezki =
        i < 3 ? TDzialySpecjalneProdukcjiRolnejCol::SciezkiIndywid() : TDzialySpecjalneProdukcjiRolnejCol::SciezkiWspol();
    for (const QString& p : sciezki) EXPECT_NE(zwk::Pole(Czesc(ds, wiersze[i]), p), nullptr) << p.toStdString();
  }
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // A joint return has both persons' blocks, so one form is enough to check the path for each of
  // them.
  for (TKogoDane k : {kdPod, kdMal}) {
    EXPECT_NE(Box(pit, "DochodyDSPR", k, TDzialySpecjalneProdukcjiRolnej_BezKsiagCol::Sciezka()), nullptr);
  }
}

}  // namespace uZwkDzialySpecjalneProdukcjiRolnej_test
