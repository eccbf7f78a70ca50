// The personal activity topic over real returns and PIT/ZG annexes.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "engine/TPFEnum.h"
#include "questionnaire/model/uZwkDzialalnoscOsobista.h"

namespace uZwkDzialalnoscOsobista_test {

using namespace zwk_test;

// Paths such as this one are resolved in two steps: Box takes the form, this row name and a
// person, and the box paths below are then followed inside that person's block. The same kPrzychod
// therefore reaches either spouse's revenue on one return.
const QString kWiersz = QStringLiteral("DochodyDzialOsob");
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychDzialOsob.PIT36PIT37_ppKrajPrzychDzialOsob");
const QString kKoszty2 = QStringLiteral(
    "PIT36PIT37_KosztyDzialOsob.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj");
const QString kKoszty7 = QStringLiteral(
    "PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj");
// QString::arg replaces every occurrence of the marker %1, so one argument fills both places:
// Ilosc(5) names the Art13Pkt5 group and, inside it, the Art13Pkt5IloscPodm box.
QString Ilosc(int n) {
  return QStringLiteral("PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt%1.PIT36PIT37_ppKosztyDzialOsob_Art13Pkt%1IloscPodm")
      .arg(n);
}
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalDzialOsob");
// Unlike the row paths, the annex paths start at the form itself and go straight to zwk::Pole.
// Part A receives items with the Progresja method, part B those with Proporcja.
const QString kAPrzychod = QStringLiteral("PIT36.DzialOsob.PITZG_ADochodDzialOsob.PITZG_ppAPrzychDzialOsob");
const QString kBPrzychod = QStringLiteral("PIT36.DzialOsob.PITZG_BDochodDzialOsob.PITZG_ppBPrzychDzialOsob");
const QString kBKoszty9 = QStringLiteral("PIT36.DzialOsob.PITZG_BDochodDzialOsob.PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw");
const QString kBPodatek = QStringLiteral("PIT36.DzialOsob.PITZG_BPodatekDzialOsob");

// A null box or one that is not an amount box gives the default KwotaPola, the same value the
// tests expect for a part nobody filled. A check for "no amount" therefore says nothing about
// whether the path exists.
KwotaPola ZgKwota(TFormularz* f, const QString& p) {
  auto* k = dynamic_cast<TPFKwotowe*>(zwk::Pole(f, p));
  return k ? koltar::testing::Wartosc(k) : KwotaPola();
}
// An amount typed into a box.
void Ustaw(TPoleFormularza* pBox, std::int64_t z) {
  auto* k = dynamic_cast<TPFKwotowe*>(pBox);
  ASSERT_NE(k, nullptr);
  k->SetValue(koltar::testing::Zl(z));
}
// The option chosen in a choice box (-1 for none).
int Wybor(TPoleFormularza* pBox) {
  auto* e = dynamic_cast<TPFEnum*>(pBox);
  return e && !e->Empty() ? static_cast<int>(e->GetValue()) : -1;
}

// Items are mostly added through rootIntf, the public interface, while Col() reaches the topic's
// own class for its votes and its rebuilt items. The tests call Attach before using it.
class DzialOsobTest : public RootTest {
 protected:
  TDzialalnoscOsobistaCol* Col() const { return root->DzialalnoscOsobistaCol(); }
};

// --- placement over the settlement kinds ----------------------------------------------------------

struct PlaceCase {
  const char* name;
  // The settlement kind given to Attach before the item is added.
  TDataTransfer_RodzajRozliczenia kind;
  // The person the item belongs to, which selects the block on the return or the person of the
  // annex.
  TKogoDane kogo;
  // The person whose return holds the item. It differs from kogo in joint filing: the spouse's
  // item (kdMal) lies on the return of kogo_podatnika.
  TKogoDanePIT owner;
};

// Each TEST_P on this fixture runs once per PlaceCase, so its two tests and five cases make ten
// runs.
class DzialOsobPlaceTest : public DzialOsobTest, public ::testing::WithParamInterface<PlaceCase> {};

// Values are set on the item and read back from the form's boxes, with no explicit save in
// between: setting a value is enough to bring the form up to date.
TEST_P(DzialOsobPlaceTest, ADomesticItemWritesItsPersonsBlockWithTheChosenRelationships) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IDzialalnoscOsobistaPolska> item = rootIntf->GetDzialalnoscOsobista()->AddPolska(c.kogo);
  ASSERT_NE(item, nullptr);
  item->GetPrzychod()->SetAsVariant(Zl(5000));
  item->GetKosztyArt2()->SetAsVariant(Zl(300));
  item->GetKosztyArt7()->SetAsVariant(Zl(200));
  // Several relationships for point 7 clear its one-relationship answer only.
  item->GetKosztyArt7IloscStosunkowWiele()->SetAsVariant(QVariant(true));
  // The getters return interfaces, so the concrete TZezBoolean is needed to read Value(). Only the
  // point 7 answer was changed, and point 5 must still say one relationship.
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(item->GetKosztyArt7IloscStosunkowJeden().get())->Value());
  EXPECT_TRUE(dynamic_cast<TZezBoolean*>(item->GetKosztyArt5IloscStosunkowJeden().get())->Value());
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  // Domestic activity alone leaves the return a PIT-37; the foreign test below expects PIT-36
  // instead.
  EXPECT_TRUE(pit->JestPIT37());
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kPrzychod)), Kw(5000));
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kKoszty2)), Kw(300));
  EXPECT_EQ(Amount(Box(pit, kWiersz, c.kogo, kKoszty7)), Kw(200));
  // Points 5 and 9 keep their one relationship with no amount given.
  EXPECT_EQ(Wybor(Box(pit, kWiersz, c.kogo, Ilosc(5))), 0);
  // In this box option 0 stands for one relationship and option 1 for several, so the tick made
  // above for point 7 must arrive here as 1.
  EXPECT_EQ(Wybor(Box(pit, kWiersz, c.kogo, Ilosc(7))), 1);
  EXPECT_EQ(Wybor(Box(pit, kWiersz, c.kogo, Ilosc(9))), 0);
  // In joint filing both spouses have a block on the same return. For JointSpouse this checks that
  // the taxpayer's block stays empty although the return is his.
  EXPECT_EQ(Amount(Box(pit, kWiersz, zwk::Drugi(c.kogo), kPrzychod)), KwotaPola());
  // No second return may appear as a side effect. In the JointSpouse case this means that adding a
  // spouse's item creates no return for the spouse.
  const TKogoDanePIT other = c.owner == kogo_podatnika ? kogo_malzonka : kogo_podatnika;
  EXPECT_EQ(PIT(other), nullptr);
}

// The chosen method decides the part of the annex: with Proporcja ticked, revenue, costs and tax
// must all land in part B, and the revenue box of part A must stay without an amount.
TEST_P(DzialOsobPlaceTest, AForeignItemWritesThePartOfItsMethodOnAnAnnexOfItsReturn) {
  const PlaceCase& c = GetParam();
  Attach(c.kind);
  TIntf<IDzialalnoscOsobistaZagranica> z = rootIntf->GetDzialalnoscOsobista()->AddZagranica(c.kogo);
  z->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
  z->GetProporcja()->SetAsVariant(QVariant(true));
  z->GetPrzychod()->SetAsVariant(Zl(900));
  z->GetKosztyArt9()->SetAsVariant(Zl(100));
  z->GetPodatek()->SetAsVariant(Zl(50));
  TPITSkala* pit = PIT(c.owner);
  ASSERT_NE(pit, nullptr);
  EXPECT_TRUE(pit->JestWybranyPIT36());
  // Two different persons are used here: the holder is the return owner's, the annexes are
  // filtered by the item's person. For JointSpouse that is the spouse's annex under the taxpayer's
  // return.
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(c.owner == kogo_podatnika ? kdPod : kdMal), c.kogo);
  // A fatal assertion is needed, because the lines below index zg[0].
  ASSERT_EQ(zg.size(), 1u);
  EXPECT_EQ(ZgKwota(zg[0], kBPrzychod), Kw(900));
  EXPECT_EQ(ZgKwota(zg[0], kBKoszty9), Kw(100));
  EXPECT_EQ(ZgKwota(zg[0], kBPodatek), Kw(50));
  EXPECT_EQ(ZgKwota(zg[0], kAPrzychod), KwotaPola());
}

// Only SeparateSpouse expects the spouse's own return; both joint cases share the taxpayer's. The
// lambda turns name into the test's suffix, so names must be unique and consist of characters
// valid in an identifier.
INSTANTIATE_TEST_SUITE_P(Filings, DzialOsobPlaceTest,
                         ::testing::Values(PlaceCase{"Individual", rrPodatnika, kdPod, kogo_podatnika},
                                           PlaceCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod,
                                                     kogo_podatnika},
                                           PlaceCase{"JointTaxpayer", rrMalzonkowRazem, kdPod, kogo_podatnika},
                                           PlaceCase{"JointSpouse", rrMalzonkowRazem, kdMal, kogo_podatnika},
                                           PlaceCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kogo_malzonka}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- annexes, votes and checks -------------------------------------------------------------------------

TEST_F(DzialOsobTest, ItemsOfOneCountryShareAnAnnexOnlyAcrossMethods) {
  Attach(rrPodatnika, true);
  // The item is returned so that a later step can change its method. All items get the same
  // country, which leaves the method as the only reason for a separate annex.
  auto add = [this](bool progresja) {
    TIntf<IDzialalnoscOsobistaZagranica> z = rootIntf->GetDzialalnoscOsobista()->AddZagranica(kdPod);
    z->GetKraj()->SetAsVariant(QStringLiteral("Czechy"));
    (progresja ? z->GetProgresja() : z->GetProporcja())->SetAsVariant(QVariant(true));
    z->GetPrzychod()->SetAsVariant(Zl(100));
    return z;
  };
  add(true);
  add(false);  // part B of the first annex is free
  TIntf<IDzialalnoscOsobistaZagranica> third = add(true);  // part A is taken: a new annex
  third->GetProporcja()->SetAsVariant(QVariant(true));  // the method pair stays exclusive
  EXPECT_FALSE(dynamic_cast<TZezBoolean*>(third->GetProgresja().get())->Value());
  third->GetProgresja()->SetAsVariant(QVariant(true));
  // Three items give two annexes: the first takes part A and the second part B of annex 0, while
  // the third needs a part A again and opens annex 1. The third item's switch to Proporcja and
  // back must not alter that result.
  const std::vector<TFormularz*> zg = Annexes(root->Holder()->PITSkala(kdPod), kdPod);
  ASSERT_EQ(zg.size(), 2u);
  EXPECT_EQ(ZgKwota(zg[0], kAPrzychod), Kw(100));
  EXPECT_EQ(ZgKwota(zg[0], kBPrzychod), Kw(100));
  EXPECT_EQ(ZgKwota(zg[1], kAPrzychod), Kw(100));
  // No method and the country "Polska": both messages.
  TIntf<IDzialalnoscOsobistaZagranica> bad = rootIntf->GetDzialalnoscOsobista()->AddZagranica(kdPod);
  // The spaces and capitals are deliberate input: the check must still recognise the country as
  // Poland.
  bad->GetKraj()->SetAsVariant(QStringLiteral(" POLSKA "));
  EXPECT_TRUE(dynamic_cast<TZezBoolean*>(bad->GetProporcja().get())
                  ->UserMessageCls()
                  ->HasText(QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania.")));
  EXPECT_TRUE(dynamic_cast<TZezText*>(bad->GetKraj().get())->UserMessageCls()->HasText(zwk::KomunikatKrajPolska()));
}

TEST_F(DzialOsobTest, ASpouseItemVotesJointFilingAndAForeignItemPIT36ForTheJointReturn) {
  TFakeConversion conversion;
  Attach(rrPodatnika);
  // The answer has to be queued before AddPolska, since adding the spouse's item is what moves the
  // settlement from individual to joint.
  Dialogs().Answers.push_back(crdWspolne);
  ASSERT_NE(rootIntf->GetDzialalnoscOsobista()->AddPolska(kdMal), nullptr);
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
  // A vote takes the type proposed so far and returns the one needed. Domestic items leave PIT-37
  // as it is; the spouse's foreign item raises it to PIT-36 even when asked about kdPod, because
  // the joint return is the taxpayer's.
  EXPECT_EQ(Col()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
  rootIntf->GetDzialalnoscOsobista()->AddZagranica(kdMal);
  EXPECT_EQ(Col()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT36);
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroOsobySamotnieWychowujacejDziecko), rroMalzonkowRazem);
}

// --- reconstruction ------------------------------------------------------------------------------------

TEST_F(DzialOsobTest, AttachingRebuildsItemsFromBlocksWithAmountsAndFromEachPartOfAnAnnex) {
  // The forms are filled before Attach, so the items can only come from what is read off the
  // boxes.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // The taxpayer's block holds only an advance: no item.
  Ustaw(Box(pit, kWiersz, kdPod, kZaliczka), 20);
  Ustaw(Box(pit, kWiersz, kdMal, kKoszty7), 70);
  TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  zwk::Pole(zg, "Panstwo")->SetAsText(QStringLiteral("Francja"));
  // One amount in each part of the same annex is enough for two items, one for each method.
  Ustaw(zwk::Pole(zg, kAPrzychod), 400);
  Ustaw(zwk::Pole(zg, kBPodatek), 15);
  Attach(set);
  // Two parts of the annex and the spouse's block make three; the block with only an advance adds
  // none. The count is asserted first because Item(0) to Item(2) follow.
  ASSERT_EQ(Col()->ItemCount(), 3);
  // The taxpayer's items (his annex) first, then the spouse's block.
  auto* a = dynamic_cast<TDzialalnoscOsobistaZagranica*>(Col()->Item(0));
  auto* b = dynamic_cast<TDzialalnoscOsobistaZagranica*>(Col()->Item(1));
  auto* mal = dynamic_cast<TDzialalnoscOsobistaPolska*>(Col()->Item(2));
  ASSERT_TRUE(mal && a && b);
  EXPECT_EQ(mal->Kogo(), kdMal);
  EXPECT_EQ(Kw(mal->KosztyArt7->AsVariant()), Kw(70));
  // The method is inferred from the part that holds the amount: 400 in part A gives Progresja, 15
  // in part B gives Proporcja.
  EXPECT_TRUE(a->Progresja->Value());
  EXPECT_EQ(Kw(a->Przychod->AsVariant()), Kw(400));
  EXPECT_EQ(a->Kraj->AsVariant().toString(), QStringLiteral("Francja"));
  EXPECT_TRUE(b->Proporcja->Value());
  EXPECT_EQ(Kw(b->Podatek->AsVariant()), Kw(15));
  // The advance is the scale-advances topic's: the cycle after the rebuild
  // leaves it to that topic.
  EXPECT_EQ(Amount(Box(PIT(kogo_podatnika), kWiersz, kdMal, kKoszty7)), Kw(70));
}

TEST_F(DzialOsobTest, EveryMemberPathOfTheTopicNamesABoxOfTheRealForms) {
  // Boxes are found by text, so a mistyped path would still compile. Both return types are tried
  // because domestic items may be written to either.
  for (TPITSkalaRodzajPowiazan typ : {rp_PIT36, rp_PIT37}) {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, typ);
    auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
    for (TKogoDane k : {kdPod, kdMal}) {
      for (const QString& p : TDzialalnoscOsobistaCol::SciezkiPITSkala()) {
        EXPECT_NE(Box(pit, kWiersz, k, p), nullptr) << p.toStdString();
      }
    }
    // The annex paths are checked only in the PIT-36 pass, the type a foreign item requires.
    if (typ != rp_PIT36) continue;
    TIntf<IDataTransferPITZG> zgRef = ref->GetDataTransferPITZG(kogo_podatnika, 0, true);
    TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
    for (const QString& p : TDzialalnoscOsobistaCol::SciezkiPITZG()) {
      EXPECT_NE(zg->FindMember(p), nullptr) << p.toStdString();
    }
  }
}

}  // namespace uZwkDzialalnoscOsobista_test
