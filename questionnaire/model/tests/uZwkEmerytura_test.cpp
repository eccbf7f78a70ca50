// The pensions topic over real returns and PIT/ZG annexes.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "questionnaire/model/uZwkEmerytura.h"

namespace uZwkEmerytura_test {

namespace {

using namespace zwk_test;

// Checks that pension answers and tax forms agree in both directions. In one direction items are
// added through the root interface, given answers, and the amounts are read back from the boxes of
// the return or its PIT/ZG annexes. In the other a form is filled first and the set is attached,
// so that the items arise from the boxes. The fixture's set and root are shared by these steps, so
// a test has to attach before it asks the topic for anything. Form choice, filing kind, messages
// and deletion are checked through the same items.
const QString kEmer = QStringLiteral("DochodyEmerytura");
const QString kInne = QStringLiteral("DochodyInneZrodla");
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychEmer");
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalEmer");
const QString kNieubr = QStringLiteral("PIT36PIT37_PrzychInneZrodla.PIT36_ppE3PrzychInneZrodla");
const QString kUbr = QStringLiteral("PIT36PIT37_PrzychInneZrodla.PIT36_ppE4PrzychInneZrodla");
// Part A takes the amount that is not grossed up of a progression item. The two part B boxes take
// both amounts of a proportional item, and kPodatek takes its tax.
const QString kA = QStringLiteral("PIT36.InneZrodla.PITZG_ADochodInneZrodlaIEmer.PITZG_pp1APrzychEmer");
const QString kB1 = QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp1BPrzychEmer");
const QString kB2 = QStringLiteral("PIT36.InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp2BPrzychEmer");
const QString kPodatek =
    QStringLiteral("PIT36.InneZrodla.PITZG_PodatekInneZrodlaIEmer.PITZG_pp1PodatekEmerytury");

// The cast yields null when the path leads to no amount box, and the result is then the same empty
// KwotaPola as for a box left unfilled. A check for emptiness therefore means something only while
// the path is right; each of the four annex paths is also compared with a real amount in one of
// the tests.
KwotaPola ZgAmount(TFormularz* f, const QString& p) {
  auto* k = dynamic_cast<TPFKwotowe*>(zwk::Pole(f, p));
  return k ? koltar::testing::Wartosc(k) : KwotaPola();
}

// Gives access to the collection itself, because ItemCount, Item, DeleteAt and the filing kind
// vote are called on it directly, while items are added through the root interface.
class PensionTest : public RootTest {
 protected:
  TEmeryturaCol* Emerytura() const { return root->Emerytura(); }
};

// --- domestic items ------------------------------------------------------------------------------------

struct PlaceCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  // The person whose return carries the block of kogo. In joint filing the two differ, as kdMal
  // sits in the return of kogo_podatnika; in separate filing kdMal has the return of
  // kogo_malzonka.
  TKogoDanePIT owner;
};

class PensionPlaceTest : public PensionTest, public ::testing::WithParamInterface<PlaceCase> {};

// Four different amounts make a swapped box visible. 3000 and 200 must land in the pension row,
// 500 and 600 in the row of other sources, all in the block of the same person.
TEST_P(PensionPlaceTest, ADomesticItemWritesThePensionRowAndTheOtherSourcesAmountsOfThePersonsBlock) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IEmeryturaPolska> item = rootIntf->GetEmerytura()->AddPolska(c.kogo);
  ASSERT_NE(item, nullptr);
  item->GetPrzychod()->SetAsVariant(Zl(3000));
  item->GetZaliczka()->SetAsVariant(Zl(200));
  item->GetNieubruttowiona()->SetAsVariant(Zl(500));
  item->GetUbruttowiona()->SetAsVariant(Zl(600));
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  // A grossed-up amount votes PIT-36.
  EXPECT_TRUE(pit->JestWybranyPIT36());
  EXPECT_EQ(Amount(Box(pit, kEmer, c.kogo, kPrzychod)), koltar::testing::Zl(3000));
  EXPECT_EQ(Amount(Box(pit, kEmer, c.kogo, kZaliczka)), koltar::testing::Zl(200));
  EXPECT_EQ(Amount(Box(pit, kInne, c.kogo, kNieubr)), koltar::testing::Zl(500));
  EXPECT_EQ(Amount(Box(pit, kInne, c.kogo, kUbr)), koltar::testing::Zl(600));
  // The other person's block of the same row must stay empty, which catches an item writing into
  // the wrong column.
  EXPECT_EQ(Amount(Box(pit, kEmer, zwk::Drugi(c.kogo), kPrzychod)), KwotaPola());
  // Writing must not open a return for the other person, so the lookup has to give null here even
  // when the filing is one of spouses.
  const TKogoDanePIT other = c.owner == kogo_podatnika ? kogo_malzonka : kogo_podatnika;
  EXPECT_EQ(PIT(other), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Filings, PensionPlaceTest,
                         ::testing::Values(PlaceCase{"Individual", rrPodatnika, kdPod, kogo_podatnika},
                                           PlaceCase{"JointSpouse", rrMalzonkowRazem, kdMal, kogo_podatnika},
                                           PlaceCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kogo_malzonka}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first three flags say which answers are given. An answer whose flag is false is left unset,
// which is not the same as setting it to zero.
struct VoteCase {
  const char* name;
  bool przychod, nieubr, ubr;
  bool pit36;
};

class PensionVoteTest : public PensionTest, public ::testing::WithParamInterface<VoteCase> {};

// Each case gives a single amount of 100. Revenue alone must leave the return off PIT-36, and each
// of the other two amounts must be enough by itself, so a vote that looks at only one of them
// fails a case.
TEST_P(PensionVoteTest, EitherGrossedUpAmountMakesTheReturnAPIT36AndTheRevenueAloneAPIT37) {
  const VoteCase& c = GetParam();
  Attach(rrPodatnika);
  TIntf<IEmeryturaPolska> item = rootIntf->GetEmerytura()->AddPolska(kdPod);
  if (c.przychod) item->GetPrzychod()->SetAsVariant(Zl(100));
  if (c.nieubr) item->GetNieubruttowiona()->SetAsVariant(Zl(100));
  if (c.ubr) item->GetUbruttowiona()->SetAsVariant(Zl(100));
  ASSERT_NE(PIT(kogo_podatnika), nullptr);
  EXPECT_EQ(PIT(kogo_podatnika)->JestWybranyPIT36(), c.pit36);
}

INSTANTIATE_TEST_SUITE_P(Amounts, PensionVoteTest,
                         ::testing::Values(VoteCase{"RevenueOnly", true, false, false, false},
                                           VoteCase{"NotGrossedUpOnly", false, true, false, true},
                                           VoteCase{"GrossedUpOnly", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PensionTest, ASpousesPensionAsksForJointFilingAndTheAnswerMakesIt) {
  TFakeConversion conversion;
  Attach(rrPodatnika);
  // With no items the topic has no demand of its own and returns the kind it was handed.
  EXPECT_EQ(Emerytura()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
  // The answer must be queued before AddPolska, because adding a spouse's item to an individual
  // filing is what raises the question. One conversion is then recorded and the filing becomes
  // joint.
  Dialogs().Answers.push_back(crdWspolne);
  TIntf<IEmeryturaPolska> mal = rootIntf->GetEmerytura()->AddPolska(kdMal);
  ASSERT_NE(mal, nullptr);
  EXPECT_EQ(Dialogs().Convert.size(), 1u);
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
  // The spouse's item turns a single parent's filing into a joint one. Separate filing already has
  // a place for the spouse, so the next check expects it back unchanged.
  EXPECT_EQ(Emerytura()->RequiredRodzajRozliczenia(rroOsobySamotnieWychowujacejDziecko), rroMalzonkowRazem);
  EXPECT_EQ(Emerytura()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
}

// --- foreign items -------------------------------------------------------------------------------------

TEST_F(PensionTest, AForeignPensionWritesOnlyTheBoxesOfItsMethod) {
  Attach(rrPodatnika);
  // Every item gets the same three amounts, so the boxes that end up filled depend on the method
  // alone. The method flags are set only when true, which lets the Austrian item stay without a
  // method.
  auto add = [this](const char* kraj, bool progresja, bool proporcja) {
    TIntf<IEmeryturaZagranica> z = rootIntf->GetEmerytura()->AddZagranica(kdPod);
    z->GetKraj()->SetAsVariant(QString::fromUtf8(kraj));
    if (progresja) z->GetProgresja()->SetAsVariant(QVariant(true));
    if (proporcja) z->GetProporcja()->SetAsVariant(QVariant(true));
    z->GetNieubruttowiona()->SetAsVariant(Zl(1000));
    z->GetUbruttowiona()->SetAsVariant(Zl(1200));
    z->GetPodatek()->SetAsVariant(Zl(90));
    return z;
  };
  TIntf<IEmeryturaZagranica> a = add("Niemcy", true, false);
  // The method pair stays exclusive.
  a->GetProporcja()->SetAsVariant(QVariant(true));
  // Choosing progression again must clear the proportional answer set just before. It also puts
  // the first item back on part A, which the annex count below relies on.
  a->GetProgresja()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(a->GetProporcja().get())->Value());
  add("Niemcy", false, true);  // part B of the same annex is free
  add("Niemcy", false, true);  // part B taken: a new annex
  add("Austria", false, false);  // no method: only the country
  EXPECT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdPod);
  // Three annexes result from four items: the progression item and the first proportional one
  // share a German annex, the second proportional one needs another, and Austria needs its own.
  ASSERT_EQ(zg.size(), 3u);
  EXPECT_EQ(ZgAmount(zg[0], kA), koltar::testing::Zl(1000));
  // The first annex holds 1000 twice, once in part A from the progression item and once in part B
  // from the proportional item beside it.
  EXPECT_EQ(ZgAmount(zg[0], kB1), koltar::testing::Zl(1000));
  EXPECT_EQ(ZgAmount(zg[0], kB2), koltar::testing::Zl(1200));
  EXPECT_EQ(ZgAmount(zg[0], kPodatek), koltar::testing::Zl(90));
  EXPECT_EQ(ZgAmount(zg[1], kA), KwotaPola());
  EXPECT_EQ(ZgAmount(zg[1], kB2), koltar::testing::Zl(1200));
  EXPECT_EQ(zwk::Pole(zg[2], "Panstwo")->GetAsVariant().toString(), QStringLiteral("Austria"));
  // Without a method neither part applies, so the 1000, 1200 and 90 given to the Austrian item
  // must not appear in its annex.
  for (const QString& p : {kA, kB1, kB2, kPodatek}) EXPECT_EQ(ZgAmount(zg[2], p), KwotaPola()) << p.toStdString();
}

// Here no proportional item shares the annex, so a filled part B or tax box could come only from
// the progression item itself.
TEST_F(PensionTest, AProgressionItemAloneLeavesTheGrossedUpAmountAndTheTaxOffTheAnnex) {
  Attach(rrPodatnika, true);
  TIntf<IEmeryturaZagranica> z = rootIntf->GetEmerytura()->AddZagranica(kdPod);
  z->GetKraj()->SetAsVariant(QStringLiteral("Polska"));
  auto* proporcja = dynamic_cast<TZezBoolean*>(z->GetProporcja().get());
  EXPECT_TRUE(proporcja->UserMessageCls()->HasText(
      QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
  EXPECT_TRUE(dynamic_cast<TZezText*>(z->GetKraj().get())->UserMessageCls()->HasText(zwk::KomunikatKrajPolska()));
  // A real foreign country and a method replace the faulty answers before the amounts are entered,
  // so the same item serves for both the messages and the boxes.
  z->GetKraj()->SetAsVariant(QStringLiteral("Czechy"));
  z->GetProgresja()->SetAsVariant(QVariant(true));
  z->GetNieubruttowiona()->SetAsVariant(Zl(700));
  z->GetUbruttowiona()->SetAsVariant(Zl(800));
  z->GetPodatek()->SetAsVariant(Zl(50));
  EXPECT_FALSE(proporcja->UserMessageCls()->HasText(
      QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdPod);
  ASSERT_EQ(zg.size(), 1u);
  // Of 700, 800 and 50 only the 700 reaches the annex, in part A.
  EXPECT_EQ(ZgAmount(zg[0], kA), koltar::testing::Zl(700));
  EXPECT_EQ(ZgAmount(zg[0], kB2), KwotaPola());
  EXPECT_EQ(ZgAmount(zg[0], kPodatek), KwotaPola());
}

// --- reading the forms ---------------------------------------------------------------------------------

struct RebuildCase {
  const char* name;
  TPITSkalaRodzajPowiazan type;
  // The number of items expected after attaching; zero means that the amounts on the form do not
  // call for an item.
  int items;
};

class PensionRebuildTest : public PensionTest, public ::testing::WithParamInterface<RebuildCase> {};

// The same two boxes, 900 grossed up and an advance of 40, are filled on both forms. On a PIT-36
// they give one item holding both amounts, and on a PIT-37 none, so the form type alone decides.
TEST_P(PensionRebuildTest, GrossedUpAmountsAloneMakeAnItemOnlyOnAPIT36) {
  const RebuildCase& c = GetParam();
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, c.type);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // The boxes have to be filled before Attach, because attaching is the step that reads them into
  // items.
  dynamic_cast<TPFKwotowe*>(Box(pit, kInne, kdPod, kUbr))->SetValue(koltar::testing::Zl(900));
  dynamic_cast<TPFKwotowe*>(Box(pit, kEmer, kdPod, kZaliczka))->SetValue(koltar::testing::Zl(40));
  Attach(set);
  ASSERT_EQ(Emerytura()->ItemCount(), c.items);
  if (c.items == 0) return;
  auto* item = dynamic_cast<TEmeryturaPolska*>(Emerytura()->Item(0));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Kw(item->Ubruttowiona->AsVariant()), Kw(900));
  EXPECT_EQ(Kw(item->Zaliczka->AsVariant()), Kw(40));
  // The revenue box was never filled, so the answer must stay without a value instead of turning
  // into zero.
  EXPECT_FALSE(item->Przychod->AsVariant().isValid());
}

INSTANTIATE_TEST_SUITE_P(Returns, PensionRebuildTest,
                         ::testing::Values(RebuildCase{"PIT36", rp_PIT36, 1}, RebuildCase{"PIT37", rp_PIT37, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One annex with data in both parts gives two foreign items, and the spouse's revenue on the joint
// return gives a domestic one, three in all.
TEST_F(PensionTest, AttachingRebuildsOneForeignItemPerPartOfAnAnnexWithData) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  dynamic_cast<TPFKwotowe*>(Box(pit, kEmer, kdMal, kPrzychod))->SetValue(koltar::testing::Zl(2500));
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Francja"));
  // The 300 in part A makes the progression item, and the tax of 15 alone is enough to make the
  // proportional one.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kA))->SetValue(koltar::testing::Zl(300));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg, kPodatek))->SetValue(koltar::testing::Zl(15));
  Attach(set);
  ASSERT_EQ(Emerytura()->ItemCount(), 3);
  // The foreign items come before the domestic one here, so the indexes depend on the order in
  // which the topic reads its forms.
  auto* a = dynamic_cast<TEmeryturaZagranica*>(Emerytura()->Item(0));
  auto* b = dynamic_cast<TEmeryturaZagranica*>(Emerytura()->Item(1));
  auto* d = dynamic_cast<TEmeryturaPolska*>(Emerytura()->Item(2));
  ASSERT_TRUE(a && b && d);
  EXPECT_TRUE(a->Progresja->Value());
  EXPECT_EQ(Kw(a->Nieubruttowiona->AsVariant()), Kw(300));
  EXPECT_EQ(a->Kraj->AsVariant().toString(), QStringLiteral("Francja"));
  EXPECT_TRUE(b->Proporcja->Value());
  EXPECT_EQ(Kw(b->Podatek->AsVariant()), Kw(15));
  EXPECT_EQ(d->Kogo(), kdMal);
  EXPECT_EQ(Kw(d->Przychod->AsVariant()), Kw(2500));
  // Written back unchanged by the cycle after the rebuild.
  EXPECT_EQ(Amount(Box(PIT(kogo_podatnika), kEmer, kdMal, kPrzychod)), koltar::testing::Zl(2500));
}

// --- the member paths and deletion --------------------------------------------------------------------

TEST_F(PensionTest, EveryMemberPathOfTheTopicNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  // Both persons are tried, since a path is resolved inside a person's block. The path is printed
  // on failure because the loop would otherwise not tell which one broke.
  for (TKogoDane k : {kdPod, kdMal}) {
    for (const QString& p : TEmeryturaCol::SciezkiEmerytura()) EXPECT_NE(Box(pit, kEmer, k, p), nullptr) << p.toStdString();
    for (const QString& p : TEmeryturaCol::SciezkiInneZrodla()) EXPECT_NE(Box(pit, kInne, k, p), nullptr) << p.toStdString();
  }
  for (const QString& p : TEmeryturaCol::SciezkiPITZG()) EXPECT_NE(zwk::Pole(zg, p), nullptr) << p.toStdString();
}

// The advances live in a separate topic, so deletion has to reach beyond the pension collection
// and still pick the right person there.
TEST_F(PensionTest, DeletingAPensionItemClearsTheDomesticPensionAdvanceOfThatPersonOnly) {
  Attach(rrMalzonkowRazem);
  rootIntf->GetEmerytura()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(100));
  rootIntf->GetEmerytura()->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(100));
  TIntf<IZaliczkiSkala> zp = Zaliczki()->Add(kdPod);
  TIntf<IZaliczkiSkala> zm = Zaliczki()->Add(kdMal);
  zp->GetEmeryturaKraj()->GetZaliczka()->SetAsVariant(Zl(15));
  zm->GetEmeryturaKraj()->GetZaliczka()->SetAsVariant(Zl(25));
  // Index 0 is the taxpayer's item, as it was added first. Its advance of 15 must lose its value,
  // while the spouse's 25 stays.
  Emerytura()->DeleteAt(0);
  EXPECT_FALSE(zp->GetEmeryturaKraj()->GetZaliczka()->GetAsVariant().isValid());
  EXPECT_EQ(Kw(zm->GetEmeryturaKraj()->GetZaliczka()->GetAsVariant()), Kw(25));
}

}  // namespace

}  // namespace uZwkEmerytura_test
